#include "vorn/file/aFileHandle.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zzip/lib.h>
#include <zzip/zzip.h>

// zziplib's own structures, for the member's checksum; after lib.h, which
// lets this header in without its warning.
#include <zzip/file.h>

namespace {

// zziplib never checks a member's CRC, and none of its public calls gives
// the one stored in the archive's directory: look it up in the directory
// that it parsed. A member just opened stands at its local header, which is
// where its directory entry points.
bool findDirectoryCrc(const zzip_file* member, uint32_t& crc) {
    if (member->dir == nullptr) return false;
    const zzip_dir_hdr* hdr = member->dir->hdr0;
    while (hdr != nullptr) {
        if (static_cast<zzip_off_t>(hdr->d_off) == member->offset) {
            crc = hdr->d_crc32;
            return true;
        }
        if (hdr->d_reclen == 0) break;
        hdr = reinterpret_cast<const zzip_dir_hdr*>(reinterpret_cast<const char*>(hdr) + hdr->d_reclen);
    }
    return false;
}

}  // namespace

std::unique_ptr<aFileHandle> aFileHandle::fromDescriptor(int fd) {
    std::unique_ptr<aFileHandle> h(new aFileHandle());
    h->m_fd = fd;
    return h;
}

std::unique_ptr<aFileHandle> aFileHandle::fromMember(zzip_file* member) {
    std::unique_ptr<aFileHandle> h(new aFileHandle());
    h->m_member = member;
    h->m_hasCrc = findDirectoryCrc(member, h->m_crc);
    return h;
}

aFileHandle::~aFileHandle() {
    if (m_member != nullptr) zzip_close(m_member);
    if (m_fd >= 0) ::close(m_fd);
}

bool aFileHandle::directoryCrc(uint32_t& crc) const {
    if (!m_hasCrc) return false;
    crc = m_crc;
    return true;
}

long aFileHandle::read(void* buffer, unsigned long size) {
    if (m_member != nullptr) return static_cast<long>(zzip_read(m_member, buffer, size));
    return static_cast<long>(::read(m_fd, buffer, size));
}

long long aFileHandle::seek(long long offset, int whence) {
    if (m_member != nullptr) return zzip_seek(m_member, offset, whence);
    return ::lseek(m_fd, offset, whence);
}

long long aFileHandle::tell() {
    if (m_member != nullptr) return zzip_tell(m_member);
    return ::lseek(m_fd, 0, SEEK_CUR);
}

long long aFileHandle::length() {
    if (m_member != nullptr) {
        // The directory knows the uncompressed size; seeking to the end of a
        // deflated member would inflate it all.
        ZZIP_STAT st{};
        if (zzip_fstat(m_member, &st) != 0) return -1;
        // The sizes come from the archive file, and readers allocate what
        // they say: a member's stored bytes lie inside the archive, a stored
        // member is as big as them, and deflate packs at most 1032 bytes
        // into one.
        const long long stored = static_cast<long long>(static_cast<unsigned>(st.d_csize));
        const long long size = static_cast<long long>(static_cast<unsigned>(st.st_size));
        struct stat archive {};
        ZZIP_DIR* dir = zzip_dirhandle(m_member);
        if (dir == nullptr || fstat(zzip_dirfd(dir), &archive) != 0 || stored > archive.st_size) return -1;
        if (st.d_compr == 0 ? size != stored : size > stored * 1032 + 64) return -1;
        return size;
    }
    struct stat st {};
    if (fstat(m_fd, &st) != 0) return -1;
    if (S_ISDIR(st.st_mode)) return 0;
    return static_cast<long long>(st.st_size);
}
