/*
 * Reads little-endian values from a fixed byte range by moving one cursor forward. Each read first
 * asks need() whether its bytes are there. The first shortfall, or any fail() call, sets a failed
 * state that stays set. After that, every read returns false without moving the cursor or writing
 * its destination. getCount also bounds a stored count by the bytes left.
 */
#include "game/save/SaveReader.h"

#include <cstring>

SaveReader::SaveReader(const unsigned char* data, size_t size)
    : m_begin(data), m_pos(data), m_end(data + (data != nullptr ? size : 0)) {}

bool SaveReader::need(size_t count, const char* what) {
    if (m_failed) return false;
    if (count <= remaining()) return true;
    fail(std::string(what) + " of " + std::to_string(count) + " bytes at offset " + std::to_string(offset()) +
         " with " + std::to_string(remaining()) + " left");
    return false;
}

bool SaveReader::getBytes(void* out, size_t count) {
    if (!need(count, "a value")) return false;
    if (count > 0) std::memcpy(out, m_pos, count);
    m_pos += count;
    return true;
}

bool SaveReader::getU8(uint8_t& value) {
    if (!need(1, "a value")) return false;
    value = *m_pos++;
    return true;
}

bool SaveReader::getU16(uint16_t& value) {
    if (!need(2, "a value")) return false;
    value = static_cast<uint16_t>(m_pos[0] | (m_pos[1] << 8));
    m_pos += 2;
    return true;
}

bool SaveReader::getU32(uint32_t& value) {
    if (!need(4, "a value")) return false;
    value = static_cast<uint32_t>(m_pos[0]) | (static_cast<uint32_t>(m_pos[1]) << 8) |
            (static_cast<uint32_t>(m_pos[2]) << 16) | (static_cast<uint32_t>(m_pos[3]) << 24);
    m_pos += 4;
    return true;
}

bool SaveReader::getCount(uint32_t& count, size_t minElementSize) {
    const size_t at = offset();
    uint32_t stored = 0;
    if (!getU32(stored)) return false;
    // Example: with 10 bytes left after the count and 8-byte elements, at most 1 element fits, so
    // a stored 3 fails; the 4 count bytes stay consumed.
    if (minElementSize > 0 && stored > remaining() / minElementSize) {
        fail("a count of " + std::to_string(stored) + " at offset " + std::to_string(at) + " with room for at most " +
             std::to_string(remaining() / minElementSize) + " in the " + std::to_string(remaining()) + " bytes left");
        return false;
    }
    count = stored;
    return true;
}

bool SaveReader::skip(size_t count) {
    if (!need(count, "a value")) return false;
    m_pos += count;
    return true;
}

void SaveReader::fail(const std::string& why) {
    if (m_failed) return;
    m_failed = true;
    m_error = why;
}
