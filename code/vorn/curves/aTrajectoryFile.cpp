/*
 * Parses and writes the binary trajectory layout: a little-endian u32 count, a table of block
 * sizes, then a header block (curve kind and closed flag), a knot block and a parameter block,
 * each of 8-byte entries. read checks every size against the buffer before touching it and assigns
 * the members only after parsing, so a failed read leaves them as they were. bytes produces the
 * same layout from the current members.
 */
#include "vorn/curves/aTrajectoryFile.h"

#include <algorithm>
#include <cstring>

#include "vorn/file/aFile.h"
#include "vorn/kernel/aLog.h"

namespace {

uint32_t readU32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

int32_t readI32(const unsigned char* p) { return static_cast<int32_t>(readU32(p)); }

}  // namespace

bool aTrajectoryFile::load(const std::string& fileName) {
    aFile file(fileName);
    // An unreadable file fails without a log entry.
    if (file.data() == nullptr) return false;
    return read(file.data(), file.getSize(), fileName);
}

bool aTrajectoryFile::read(const unsigned char* data, size_t size, const std::string& fileName) {
    // Sixteen bytes cover the count and the three block sizes read below, whatever the count says.
    if (data == nullptr || size < 16) {
        a_log("aTrajectory. Damaged file: %s", fileName.c_str());
        return false;
    }

    const uint32_t count = readU32(data);
    if (count != 3) a_log("aTrajectory. Possibly incorrect file, try converting...");
    // Every size is checked against what the file really holds; the sums
    // are taken in 64 bits, where no 32-bit sizes can overflow them.
    const uint64_t tableEnd = 4 + 4ull * count;
    if (tableEnd > size) {
        a_log("aTrajectory. Damaged file: %s", fileName.c_str());
        return false;
    }
    const uint32_t size0 = readU32(data + 4), size1 = readU32(data + 8), size2 = readU32(data + 12);
    if (size0 != 8) a_log("aTrajectory. Incorrect structure size, try converting...");
    // For count 3 and sizes 8, 16 and 16 the table ends at 16, so the buffer needs at least 56
    // bytes.
    if (tableEnd + size0 + size1 + size2 > size) {
        a_log("aTrajectory. Damaged file: %s", fileName.c_str());
        return false;
    }
    const unsigned char* block = data + tableEnd;

    unsigned char header[8] = {};
    // A header shorter than 8 bytes leaves the rest zero, giving kind 0 and not closed; bytes past
    // the eighth are skipped.
    std::memcpy(header, block, size0 < 8 ? size0 : 8);
    block += size0;
    // Counted in whole entries: an offset stepping by 8 could wrap near 4 GB.
    std::vector<Gdiplus::Point> newKnots(size1 / 8);
    for (size_t i = 0; i < newKnots.size(); ++i)
        newKnots[i] = Gdiplus::Point(readI32(block + 8 * i), readI32(block + 8 * i + 4));
    block += size1;
    std::vector<tParameters> newParameters(size2 / 8);
    for (size_t i = 0; i < newParameters.size(); ++i) {
        newParameters[i].kind = readI32(block + 8 * i);
        // Bytes 5 to 7 of each parameter entry are not read.
        newParameters[i].locked = block[8 * i + 4] != 0;
    }

    type = static_cast<CURVTYPE>(readI32(header));
    closed = header[4] != 0;
    knots = std::move(newKnots);
    parameters = std::move(newParameters);
    return true;
}

std::vector<unsigned char> aTrajectoryFile::bytes() const {
    std::vector<unsigned char> out;
    const auto put = [&out](uint32_t word) {
        for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>(word >> shift));
    };
    // Only as many entries as both lists hold are written, so extra knots or parameters are
    // dropped.
    const size_t entries = std::min(knots.size(), parameters.size());
    put(3);
    put(8);
    put(static_cast<uint32_t>(8 * entries));
    put(static_cast<uint32_t>(8 * entries));
    put(static_cast<uint32_t>(type));
    put(closed ? 1u : 0u);
    for (size_t i = 0; i < entries; ++i) {
        put(static_cast<uint32_t>(knots[i].X));
        put(static_cast<uint32_t>(knots[i].Y));
    }
    for (size_t i = 0; i < entries; ++i) {
        put(static_cast<uint32_t>(parameters[i].kind));
        put(parameters[i].locked ? 1u : 0u);
    }
    return out;
}
