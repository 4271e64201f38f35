/*
 * Keeps archives open, each under a folder path prefix, in one global instance used by the file
 * layer. add takes ownership of the archive and closes any different one it replaces. The
 * destructor and ClearCashe close every archive.
 */
#include "vorn/file/ZipCasheManager.h"

#include <strings.h>
#include <zzip/zzip.h>

ZipCasheManager zipCasheManager;

ZipCasheManager::~ZipCasheManager() { ClearCashe(); }

zzip_dir* ZipCasheManager::findForPath(const std::string& path, size_t& memberStart) const {
    for (const auto& [prefix, archive] : m_archives) {
        // The '/' must follow the prefix in the path, so a prefix "data/a" matches "data/a/x" but
        // not "data/ab/x". The path must be longer than the prefix.
        if (prefix.size() < path.size() && path[prefix.size()] == '/' &&
            strncasecmp(prefix.c_str(), path.c_str(), prefix.size()) == 0) {
            memberStart = prefix.size() + 1;
            return archive;
        }
    }
    return nullptr;
}

void ZipCasheManager::add(const std::string& prefix, zzip_dir* archive) {
    auto it = m_archives.find(prefix);
    if (it != m_archives.end()) {
        if (it->second != archive) zzip_dir_close(it->second);
        it->second = archive;
        return;
    }
    m_archives.emplace(prefix, archive);
}

void ZipCasheManager::ClearCashe() {
    for (auto& entry : m_archives) zzip_dir_close(entry.second);
    m_archives.clear();
}
