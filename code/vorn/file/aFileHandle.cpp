#include "vorn/file/aFileHandle.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zzip/zzip.h>

std::unique_ptr<aFileHandle> aFileHandle::fromDescriptor(int fd) {
    std::unique_ptr<aFileHandle> h(new aFileHandle());
    h->m_fd = fd;
    return h;
}

std::unique_ptr<aFileHandle> aFileHandle::fromMember(zzip_file* member) {
    std::unique_ptr<aFileHandle> h(new aFileHandle());
    h->m_member = member;
    return h;
}

aFileHandle::~aFileHandle() {
    if (m_member != nullptr) zzip_close(m_member);
    if (m_fd >= 0) ::close(m_fd);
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
        return static_cast<long long>(st.st_size);
    }
    struct stat st{};
    if (fstat(m_fd, &st) != 0) return -1;
    if (S_ISDIR(st.st_mode)) return 0;
    return static_cast<long long>(st.st_size);
}
