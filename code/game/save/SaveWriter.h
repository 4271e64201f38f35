#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The growing byte buffer that save records are written into. Values are
// appended at the end; the buffer grows as needed, so a save of any size
// fits (a save that outgrows what a file may hold is refused when it is
// written, not here).
class SaveWriter {
public:
    SaveWriter();

    void putBytes(const void* data, size_t count);
    // Little-endian unsigned values of exactly 1, 2 or 4 bytes.
    void putU8(uint8_t value);
    void putU16(uint16_t value);
    void putU32(uint32_t value);
    // Overwrites 4 bytes already written (a count or length left open).
    void patchU32(size_t offset, uint32_t value);

    size_t size() const { return m_bytes.size(); }
    unsigned char* data() { return m_bytes.data(); }
    const unsigned char* data() const { return m_bytes.data(); }

    // Empties the buffer and gives its memory back.
    void release();

private:
    std::vector<unsigned char> m_bytes;
};
