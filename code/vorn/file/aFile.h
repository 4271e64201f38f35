#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vorn/file/aFileHandle.h"
#include "vorn/kernel/aRoot.h"

// Modes of fast_openfile.
constexpr int A_FILE_CASELESS = 0x1000;       // archive member names ignore case
constexpr int A_FILE_ARCHIVE_FIRST = 0x4000;  // try archives before the real file
constexpr int A_FILE_ARCHIVE_ONLY = 0x10000;  // never open the real file

// The endings tried, in order, for an archive standing in for a folder.
extern const char* const a_file_ext[];

// Every function below expands its name through the file server when one
// exists (fast_openfile takes an expanded path). Names that are missing as
// written are looked for again ignoring the letter case of each path
// component; that fallback is for reading only.

// The whole file in a new array (delete[] by the caller); null when the file
// cannot be opened, read, or is empty, and for an archive member whose data
// does not match the CRC in the archive's directory. `size` gets the length (0 on failure).
unsigned char* file_readFullAndMalloc(const std::string& name, uint32_t* size = nullptr);
uint32_t file_getSize(const std::string& name);
// Replaces the whole real file. The new contents go to a temporary file in the
// same folder that is renamed over the old one, so a failed write leaves the
// old file whole.
bool file_writeFull(const std::string& name, const void* buffer, uint32_t size);
// Removes from the folder the temporary files that file_writeFull leaves
// behind when the process dies between making one and renaming it: "." +
// a name that begins with `namePrefix` + "." + six letters or digits.
// Nothing else is touched; each removal is logged. The number removed.
int file_removeWriteLeftovers(const std::string& folder, const std::string& namePrefix);

std::string file_extractDir(const std::string& name);
std::string file_extractName(const std::string& name);
std::string file_extractExt(const std::string& name);

bool isFileExistReal(const std::string& name);
bool isDirExistReal(const std::string& name);
bool isFileExist(const std::string& name);
// Also true for a folder inside an archive that has no entry of its own but
// holds members below it.
bool isDirExist(const std::string& name);

// The names, in lower case, that may name a folder directly inside the
// folder `name` for isDirExist: every entry of the real folder (found
// ignoring case), the name of each archive in it without its ending, and the
// first path component of each member below it in an archive standing in for
// it or for a folder above it. A name not among them is no such folder, so
// checking many names costs one listing instead of searches per name; a name
// among them still needs isDirExist to be sure.
std::vector<std::string> file_listFolderNames(const std::string& name);

// Text files may begin with the UTF-8 byte-order mark (EF BB BF), which is
// no part of their text: every reader of text skips it. The number of bytes
// of the mark at the start of `data`, 3 or 0.
size_t file_byteOrderMarkSize(const void* data, size_t size);

// Opens a real file or an archive member; null with errno set when neither.
std::unique_ptr<aFileHandle> fast_openfile(const std::string& path, int flags, int modes,
                                           const char* const* extensions = a_file_ext);

// The real path that `path` names when each component is matched ignoring
// case (an exact match is preferred); "" when there is none.
std::string file_findRealPathNoCase(const std::string& path);

// One whole file in memory.
class aFile : public aRoot {
public:
    aFile() = default;
    explicit aFile(const std::string& name) { load(name); }

    // Replaces the contents with the file's; false when nothing was read.
    bool load(const std::string& name);
    const unsigned char* data() const { return m_data.get(); }
    uint32_t getSize() const { return m_size; }

private:
    std::unique_ptr<unsigned char[]> m_data;
    uint32_t m_size = 0;
};
