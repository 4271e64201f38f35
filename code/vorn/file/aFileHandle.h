#pragma once

#include <cstdint>
#include <memory>

struct zzip_file;

// An open file for reading: either a real file or a member of a zip archive.
// Reads, seeks, tells and closes the same way for both.
class aFileHandle {
public:
    static std::unique_ptr<aFileHandle> fromDescriptor(int fd);
    static std::unique_ptr<aFileHandle> fromMember(zzip_file* member);
    ~aFileHandle();

    aFileHandle(const aFileHandle&) = delete;
    aFileHandle& operator=(const aFileHandle&) = delete;

    bool isArchiveMember() const { return m_member != nullptr; }
    // The CRC-32 that the archive's directory gives for a member; false for
    // a real file (or a member whose directory entry was not found).
    bool directoryCrc(uint32_t& crc) const;

    // Bytes read, 0 at the end, -1 on an error (a damaged member, say).
    long read(void* buffer, unsigned long size);
    // As lseek: the new position, or -1.
    long long seek(long long offset, int whence);
    long long tell();
    // The whole length in bytes (uncompressed for a member), or -1.
    long long length();

private:
    aFileHandle() = default;
    int m_fd = -1;
    zzip_file* m_member = nullptr;
    bool m_hasCrc = false;
    uint32_t m_crc = 0;
};
