#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Reads values from one record (or any byte range) without ever looking
// past its end. The first read that would run past the end, or any failure
// a caller reports, marks the reader as failed: that read and every later
// one give nothing and leave their destinations unchanged, and the reason
// is kept for the log.
class SaveReader {
public:
    SaveReader(const unsigned char* data, size_t size);

    // Copies `count` bytes; false (and failed) when fewer are left.
    bool getBytes(void* out, size_t count);
    // Little-endian unsigned values of exactly 1, 2 or 4 bytes.
    bool getU8(uint8_t& value);
    bool getU16(uint16_t& value);
    bool getU32(uint32_t& value);

    // A stored 32-bit element count, accepted only when that many elements
    // of at least `minElementSize` bytes each can still follow. Checking it
    // before anything is sized by it keeps a damaged count from asking for
    // gigabytes.
    bool getCount(uint32_t& count, size_t minElementSize);

    // The unread bytes, for readers that scan for an end mark.
    const unsigned char* position() const { return m_pos; }
    size_t remaining() const { return static_cast<size_t>(m_end - m_pos); }
    // Moves past `count` bytes; false (and failed) when fewer are left.
    bool skip(size_t count);
    // Bytes read so far.
    size_t offset() const { return static_cast<size_t>(m_pos - m_begin); }
    bool atEnd() const { return m_pos == m_end; }

    // Marks the reader as failed; the first reason given is the one kept.
    void fail(const std::string& why);
    bool failed() const { return m_failed; }
    const std::string& error() const { return m_error; }

private:
    bool need(size_t count, const char* what);

    const unsigned char* m_begin;
    const unsigned char* m_pos;
    const unsigned char* m_end;
    bool m_failed = false;
    std::string m_error;
};
