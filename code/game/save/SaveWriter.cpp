/*
 * Appends values little-endian to a growing byte vector that starts with a 64 KiB reservation.
 * patchU32 later overwrites four bytes already appended, such as a count that is known only after
 * its elements were written.
 */
#include "game/save/SaveWriter.h"

#include <cstring>

namespace {

// Most saves are far smaller than this; larger ones double as they grow.
constexpr size_t kInitialCapacity = 64 * 1024;

}  // namespace

SaveWriter::SaveWriter() { m_bytes.reserve(kInitialCapacity); }

void SaveWriter::putBytes(const void* data, size_t count) {
    if (count == 0) return;
    const auto* bytes = static_cast<const unsigned char*>(data);
    m_bytes.insert(m_bytes.end(), bytes, bytes + count);
}

void SaveWriter::putU8(uint8_t value) { m_bytes.push_back(value); }

void SaveWriter::putU16(uint16_t value) {
    m_bytes.push_back(static_cast<unsigned char>(value & 0xFF));
    m_bytes.push_back(static_cast<unsigned char>(value >> 8));
}

void SaveWriter::putU32(uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) m_bytes.push_back(static_cast<unsigned char>((value >> shift) & 0xFF));
}

void SaveWriter::patchU32(size_t offset, uint32_t value) {
    // An offset whose four bytes are not all written yet is ignored: with 6 bytes written, offset
    // 2 works and offset 3 does nothing.
    if (offset + 4 > m_bytes.size()) return;
    for (int i = 0; i < 4; ++i) m_bytes[offset + i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
}

void SaveWriter::release() {
    m_bytes.clear();
    m_bytes.shrink_to_fit();
}
