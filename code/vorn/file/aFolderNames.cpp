/*
 * Lists the folder's names once into a set, then answers each query by a lower-cased look-up in
 * it.
 */
#include "vorn/file/aFolderNames.h"

#include "vorn/file/aFile.h"

aFolderNames::aFolderNames(const std::string& folder) {
    for (std::string& name : file_listFolderNames(folder)) m_names.insert(std::move(name));
}

bool aFolderNames::mayHold(const std::string& name) const {
    // Empty, dot and multi-part names are never ruled out.
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos) return true;
    std::string lower = name;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return m_names.count(lower) != 0;
}
