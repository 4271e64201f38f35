/*
 * Opens, reads and writes files both on disk and inside archives that stand in for folders.
 * fast_openfile tries the real path first, retrying with the case of each component ignored
 * (file_findRealPathNoCase). Then findArchive walks the path's folders from the right, looking for
 * one stored as an archive with a listed extension; it caches that archive in zipCasheManager and
 * opens the rest of the path as a member. Whole reads check length, completeness and CRC. Whole
 * writes go to a temporary file that is renamed over the target. The name helpers first expand
 * paths through aFileServer when one exists.
 */
#include "vorn/file/aFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>
#include <zzip/lib.h>
#include <zzip/zzip.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

#include "vorn/file/ZipCasheManager.h"
#include "vorn/file/aFileServer.h"
#include "vorn/kernel/aLog.h"

// Extensions are tried in this order; the null ends the list. A folder present as both .zip and
// .pak uses the .zip.
const char* const a_file_ext[] = {".zip", ".pak", nullptr};

namespace {

// Paths this long are not searched in archives and fail with ENAMETOOLONG.
constexpr size_t kMaxPath = 1024;

// Without a file server, names are used unchanged.
std::string expand(const std::string& name) {
    if (aFileServer* fs = aFileServer::instance()) return fs->manglePath(name);
    return name;
}

// Opens a real file for reading, exactly as written or else ignoring case.
int openRealForReading(const std::string& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd >= 0) return fd;
    const int savedErrno = errno;
    // Only a missing path falls back to the caseless search; a permission error does not. The
    // first error is restored, because the search may overwrite errno.
    if (savedErrno == ENOENT || savedErrno == ENOTDIR) {
        const std::string found = file_findRealPathNoCase(path);
        if (!found.empty()) {
            fd = ::open(found.c_str(), flags | O_CLOEXEC);
            if (fd >= 0) return fd;
        }
    }
    errno = savedErrno;
    return -1;
}

std::unique_ptr<aFileHandle> openReal(const std::string& path, int flags) {
    const int fd = openRealForReading(path, flags);
    if (fd < 0) return nullptr;
    return aFileHandle::fromDescriptor(fd);
}

std::unique_ptr<aFileHandle> openMember(zzip_dir* archive, const std::string& member, int modes) {
    // Only the ZZIP_CASELESS bit of modes reaches zzip; the other bits belong to this layer.
    const int zmodes = modes & ZZIP_CASELESS;
    zzip_file* file = zzip_file_open(archive, member.c_str(), zmodes);
    if (file == nullptr) {
        errno = zzip_errno(zzip_error(archive));
        // A failed open always leaves a nonzero errno.
        if (errno == 0) errno = ENOENT;
        return nullptr;
    }
    return aFileHandle::fromMember(file);
}

size_t lastSeparator(const std::string& s) { return s.find_last_of("/\\"); }

}  // namespace

// An existing path is returned unchanged. Otherwise the path is rebuilt one component at a time:
// components that exist keep their spelling, and the others are replaced by a directory entry
// equal to them ignoring case. With "data/maps/A.txt" on disk, "Data/Maps/a.TXT" resolves to
// "data/maps/A.txt". The result is empty when any component has no match.
std::string file_findRealPathNoCase(const std::string& path) {
    if (path.empty()) return "";
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return path;

    std::string resolved;
    size_t pos = 0;
    if (path[0] == '/') {
        resolved = "/";
        pos = 1;
    }
    while (pos <= path.size()) {
        size_t next = path.find('/', pos);
        if (next == std::string::npos) next = path.size();
        const std::string component = path.substr(pos, next - pos);
        const bool last = next >= path.size();
        if (!component.empty()) {
            const std::string candidate = resolved + component;
            // "." and ".." are kept without a lookup.
            if (component == "." || component == ".." || ::lstat(candidate.c_str(), &st) == 0) {
                resolved = candidate;
            } else {
                DIR* dir = ::opendir(resolved.empty() ? "." : resolved.c_str());
                if (dir == nullptr) return "";
                // Several entries may differ only in case: take the first in
                // byte order, so the choice never depends on directory order.
                std::string match;
                while (dirent* entry = ::readdir(dir)) {
                    if (strcasecmp(entry->d_name, component.c_str()) == 0 &&
                        (match.empty() || std::strcmp(entry->d_name, match.c_str()) < 0))
                        match = entry->d_name;
                }
                ::closedir(dir);
                if (match.empty()) return "";
                resolved += match;
            }
        }
        if (last) {
            if (next < path.size() || (!path.empty() && path.back() == '/')) resolved += '/';
            break;
        }
        // An empty component from "//" adds no second '/', so runs of slashes collapse.
        if (!component.empty() || resolved.empty() || resolved.back() != '/') resolved += '/';
        pos = next + 1;
    }
    // The rebuilt path is stat'ed once more, so only a path that exists is returned.
    if (::stat(resolved.c_str(), &st) != 0) return "";
    return resolved;
}

namespace {

// Where the archive search of a path ended.
struct ArchiveLookup {
    zzip_dir* archive = nullptr;  // the archive standing in for a folder of the path
    std::string member;           // the rest of the path inside it
    bool damaged = false;         // the first archive found could not be read (errno set)
};

// The archive that stands in for a folder of `path` (already expanded and
// shorter than kMaxPath): a cached one, else the nearest one found from the
// right, which is then cached. Neither found: no archive and not damaged.
ArchiveLookup findArchive(const std::string& path, const char* const* extensions) {
    ArchiveLookup found;
    // A path without '/' has no folder that an archive could stand in for.
    if (path.find('/') == std::string::npos) return found;
    size_t memberStart = 0;
    // Cached archives are consulted before the disk. Once an archive is cached, paths below its
    // prefix go to it without looking for real files or other archives on the way.
    if (zzip_dir* cached = zipCasheManager.findForPath(path, memberStart)) {
        found.archive = cached;
        found.member = path.substr(memberStart);
        return found;
    }
    // The search goes from the right. "data/maps/x.txt" tries "data/maps.zip" and "data/maps.pak",
    // then "data.zip" and "data.pak". A prefix left empty by a leading '/' is skipped.
    for (size_t slash = path.rfind('/'); slash != std::string::npos;
         slash = slash == 0 ? std::string::npos : path.rfind('/', slash - 1)) {
        const std::string prefix = path.substr(0, slash);
        if (prefix.empty()) continue;
        int fd = -1;
        for (const char* const* ext = extensions; ext != nullptr && *ext != nullptr; ++ext) {
            fd = openRealForReading(prefix + *ext, O_RDONLY);
            if (fd >= 0) break;
        }
        if (fd < 0) continue;

        zzip_error_t error = ZZIP_NO_ERROR;
        zzip_dir* archive =
            zzip_dir_fdopen_ext_io(fd, &error, const_cast<zzip_strings_t*>(extensions), zzip_get_default_io());
        if (archive == nullptr) {
            errno = zzip_errno(error);
            if (errno == 0) errno = EIO;
            ::close(fd);
            // An unreadable archive ends the search instead of moving on to outer folders. errno
            // is set to EIO when zzip reports no error.
            found.damaged = true;
            return found;
        }
        // Cached under the folder path without its extension, which is what findForPath matches
        // against.
        zipCasheManager.add(prefix, archive);
        // The first archive found decides, whether the member is there or not.
        found.archive = archive;
        found.member = path.substr(slash + 1);
        return found;
    }
    return found;
}

// True when some member's path lies below `folder` (which ends in '/', or is
// "" for the archive's top), ignoring case as member look-ups do.
bool archiveHasFolder(zzip_dir* archive, const std::string& folder) {
    // Rewinds because the cached archive's directory position is shared with earlier scans. A
    // member name must be strictly longer than the folder, so the folder's own entry does not
    // count.
    zzip_rewinddir(archive);
    while (const ZZIP_DIRENT* entry = zzip_readdir(archive)) {
        if (entry->d_name != nullptr && std::strlen(entry->d_name) > folder.size() &&
            strncasecmp(entry->d_name, folder.c_str(), folder.size()) == 0)
            return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<aFileHandle> fast_openfile(const std::string& path, int flags, int modes,
                                           const char* const* extensions) {
    // By default the real file comes first, then an archive. A_FILE_ARCHIVE_FIRST reverses that
    // order. A_FILE_ARCHIVE_ONLY alone never opens a real file. A damaged archive ends the attempt
    // in every mode.
    const bool archiveFirst = (modes & A_FILE_ARCHIVE_FIRST) != 0;
    const bool archiveOnly = (modes & A_FILE_ARCHIVE_ONLY) != 0;
    if (!archiveFirst && !archiveOnly) {
        if (auto real = openReal(path, flags)) return real;
    }
    // Checked only after the first real attempt, so long real paths can still open.
    if (path.size() >= kMaxPath) {
        errno = ENAMETOOLONG;
        return nullptr;
    }
    const ArchiveLookup found = findArchive(path, extensions);
    if (found.damaged) return nullptr;
    if (found.archive != nullptr) return openMember(found.archive, found.member, modes);
    if (archiveFirst) {
        if (auto real = openReal(path, flags)) return real;
        return nullptr;
    }
    errno = ENOENT;
    return nullptr;
}

unsigned char* file_readFullAndMalloc(const std::string& name, uint32_t* size) {
    // The size is zeroed first, so every failure reports 0. An empty file also returns nullptr,
    // without a log line.
    if (size != nullptr) *size = 0;
    auto handle = fast_openfile(expand(name), O_RDONLY, A_FILE_CASELESS);
    if (!handle) {
        a_log("file_readFullAndMalloc. Error open file: %s", name.c_str());
        return nullptr;
    }
    const long long length = handle->length();
    // The size is returned as 32 bits, so longer files are refused.
    if (length < 0 || length > 0xFFFFFFFFll) {
        a_log("file_readFullAndMalloc. Error read file: %s", name.c_str());
        return nullptr;
    }
    if (length == 0) return nullptr;

    // Allocated with new[]; on success the caller owns it.
    std::unique_ptr<unsigned char[]> data(new (std::nothrow) unsigned char[static_cast<size_t>(length)]);
    if (!data) {
        a_log("file_readFullAndMalloc. Error read file: %s", name.c_str());
        return nullptr;
    }
    size_t done = 0;
    // read may return fewer bytes than asked, so the loop continues until the length is filled.
    while (done < static_cast<size_t>(length)) {
        const long n = handle->read(data.get() + done, static_cast<unsigned long>(length - done));
        if (n <= 0) {
            // A damaged archive member or an I/O error: never hand out a
            // partly filled buffer.
            a_log("file_readFullAndMalloc. Error read file: %s", name.c_str());
            return nullptr;
        }
        done += static_cast<size_t>(n);
    }
    // A damaged member may still inflate (or, stored, read) without an
    // error: only its CRC against the archive's directory tells.
    uint32_t expected = 0;
    // Checked only when the handle reports a directory CRC, using zlib's crc32_z over the whole
    // buffer.
    if (handle->directoryCrc(expected) && crc32_z(0, data.get(), static_cast<size_t>(length)) != expected) {
        a_log("file_readFullAndMalloc. Error read file: %s", name.c_str());
        return nullptr;
    }
    if (size != nullptr) *size = static_cast<uint32_t>(length);
    return data.release();
}

uint32_t file_getSize(const std::string& name) {
    // Opened without A_FILE_CASELESS, unlike file_readFullAndMalloc. An open failure gives 0, the
    // same as an empty file, and sizes above 32 bits are clamped.
    auto handle = fast_openfile(expand(name), O_RDONLY, 0);
    if (!handle) {
        a_log("file_getSize. Error open file: %s", name.c_str());
        return 0;
    }
    const long long length = handle->length();
    if (length < 0) return 0;
    return static_cast<uint32_t>(std::min<long long>(length, 0xFFFFFFFFll));
}

// Writes to a temporary file in the target's own folder and renames it over the target, so readers
// see the old contents or the new, never a partly written file. "saves/a.dat" is written through
// "saves/.a.dat.XXXXXX", with the X's filled in by mkstemp; the template is copied because mkstemp
// rewrites it.
bool file_writeFull(const std::string& name, const void* buffer, uint32_t size) {
    const std::string path = expand(name);
    const size_t sep = path.rfind('/');
    const std::string dir = sep == std::string::npos ? std::string() : path.substr(0, sep + 1);
    const std::string base = sep == std::string::npos ? path : path.substr(sep + 1);
    std::string tmpl = dir + "." + base + ".XXXXXX";
    std::vector<char> tmp(tmpl.begin(), tmpl.end());
    tmp.push_back('\0');

    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        a_log("file_writeFull. Error open file: %s", name.c_str());
        return false;
    }
    // Keep the permissions of the file being replaced; a new file gets the
    // usual ones.
    struct stat old {};
    // mkstemp creates the file readable only by its owner, so the mode is set explicitly before
    // the rename.
    mode_t mode;
    if (::stat(path.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        // umask cannot be read without setting it, so it is set and put straight back.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);

    bool ok = true;
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    size_t done = 0;
    while (ok && done < size) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        // An interrupted write is retried; a write of zero bytes counts as failure, so the loop
        // cannot spin.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            ok = false;
        else
            done += static_cast<size_t>(n);
    }
    // The data is flushed before the rename, so after a crash the target name never points at
    // unwritten data.
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(tmp.data(), path.c_str()) != 0) ok = false;
    // On any failure the temporary file is removed and the original stays as it was.
    if (!ok) {
        ::unlink(tmp.data());
        a_log("file_writeFull. Error write file: %s", name.c_str());
    }
    return ok;
}

// Removes file_writeFull temporaries whose base name starts with namePrefix: a '.', the prefix,
// anything, a '.' and six letters or digits. With prefix "save", ".save1.dat.a1B2c3" matches.
// Names are collected before unlinking, so the directory is not changed while readdir walks it.
// Entries that are not regular files, symlinks included, are kept. Returns the number removed.
int file_removeWriteLeftovers(const std::string& folder, const std::string& namePrefix) {
    std::string dir = expand(folder);
    if (!dir.empty() && dir.back() != '/') dir += '/';
    DIR* listing = ::opendir(dir.empty() ? "." : dir.c_str());
    if (listing == nullptr) return 0;
    // file_writeFull's temporary: "." + base + "." + mkstemp's six characters.
    const auto isLeftover = [&](const std::string& entry) {
        constexpr size_t kRandom = 6;
        if (entry.size() < 1 + namePrefix.size() + 1 + kRandom || entry[0] != '.') return false;
        if (entry.compare(1, namePrefix.size(), namePrefix) != 0) return false;
        const size_t dot = entry.size() - kRandom - 1;
        if (entry[dot] != '.') return false;
        return std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(dot) + 1, entry.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        });
    };
    std::vector<std::string> found;
    while (const dirent* entry = ::readdir(listing))
        if (isLeftover(entry->d_name)) found.emplace_back(entry->d_name);
    ::closedir(listing);
    int removed = 0;
    for (const std::string& entry : found) {
        const std::string path = dir + entry;
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (::unlink(path.c_str()) == 0) {
            ++removed;
            a_log("file_removeWriteLeftovers. Removed \"%s\", left by an interrupted write", path.c_str());
        } else {
            a_log("file_removeWriteLeftovers. Cannot remove \"%s\", left by an interrupted write", path.c_str());
        }
    }
    return removed;
}

// The result keeps the trailing separator ('/' or '\\'); it is "" when there is none.
std::string file_extractDir(const std::string& name) {
    const std::string path = expand(name);
    const size_t sep = lastSeparator(path);
    return sep == std::string::npos ? std::string() : path.substr(0, sep + 1);
}

std::string file_extractName(const std::string& name) {
    const std::string path = expand(name);
    const size_t sep = lastSeparator(path);
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

// A dot inside a folder name is not an extension: "a.b/c" gives "". "x.tar.gz" gives "gz".
std::string file_extractExt(const std::string& name) {
    const std::string path = expand(name);
    const size_t sep = lastSeparator(path);
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return "";
    return path.substr(dot + 1);
}

bool isFileExistReal(const std::string& name) {
    struct stat st {};
    return ::stat(expand(name).c_str(), &st) == 0;
}

bool isDirExistReal(const std::string& name) {
    std::string path = expand(name);
    // One trailing separator is dropped, so "maps/" and "maps" behave alike.
    if (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isFileExist(const std::string& name) { return fast_openfile(expand(name), O_RDONLY, A_FILE_CASELESS) != nullptr; }

// Tries, in order, a real folder, an openable "name/" entry in an archive, and then any archive
// member under the folder. A "data.zip" holding only "maps/a.txt" makes "data/maps" exist:
// findArchive finds data.zip with member "maps/", and the member scan matches.
bool isDirExist(const std::string& name) {
    if (name.empty()) return false;
    if (isDirExistReal(name)) return true;
    const std::string folder = name.back() == '/' ? name : name + "/";
    if (isFileExist(folder)) return true;
    // Archives written without folder entries hold a folder only in the
    // paths of its members.
    const std::string path = expand(folder);
    if (path.size() >= kMaxPath) return false;
    const ArchiveLookup found = findArchive(path, a_file_ext);
    return found.archive != nullptr && archiveHasFolder(found.archive, found.member);
}

namespace {

std::string lowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

// Names come back lowercased and are not de-duplicated. An archive file is listed twice:
// "maps.zip" and "maps", the folder it stands for. Each member below the folder in an archive adds
// its first path component, so a subfolder repeats once per member.
std::vector<std::string> file_listFolderNames(const std::string& name) {
    std::vector<std::string> names;
    std::string path = expand(name);
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    if (path.empty()) return names;

    const std::string real = file_findRealPathNoCase(path);
    if (!real.empty()) {
        if (DIR* dir = ::opendir(real.c_str())) {
            while (const dirent* entry = ::readdir(dir)) {
                const std::string entryName = lowerAscii(entry->d_name);
                if (entryName == "." || entryName == "..") continue;
                names.push_back(entryName);
                for (const char* const* ext = a_file_ext; *ext != nullptr; ++ext) {
                    const size_t length = std::strlen(*ext);
                    if (entryName.size() > length &&
                        entryName.compare(entryName.size() - length, length, lowerAscii(*ext)) == 0)
                        names.push_back(entryName.substr(0, entryName.size() - length));
                }
            }
            ::closedir(dir);
        }
    }

    // The trailing '/' makes findArchive treat the whole name as a folder.
    const std::string folder = path == "/" ? path : path + "/";
    if (folder.size() >= kMaxPath) return names;
    const ArchiveLookup found = findArchive(folder, a_file_ext);
    if (found.archive == nullptr) return names;
    zzip_rewinddir(found.archive);
    while (const ZZIP_DIRENT* entry = zzip_readdir(found.archive)) {
        if (entry->d_name == nullptr) continue;
        const size_t length = std::strlen(entry->d_name);
        // A member must be longer than the folder prefix, so the folder's own entry is skipped.
        if (length <= found.member.size() || strncasecmp(entry->d_name, found.member.c_str(), found.member.size()) != 0)
            continue;
        const std::string rest(entry->d_name + found.member.size(), length - found.member.size());
        const std::string first = rest.substr(0, rest.find('/'));
        if (!first.empty()) names.push_back(lowerAscii(first));
    }
    return names;
}

size_t file_byteOrderMarkSize(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Recognises only the UTF-8 byte order mark; any other start gives 0.
    return data != nullptr && size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
}

bool aFile::load(const std::string& name) {
    uint32_t size = 0;
    m_data.reset(file_readFullAndMalloc(name, &size));
    // A failed or empty read leaves no data and size 0.
    m_size = m_data ? size : 0;
    return m_data != nullptr;
}
