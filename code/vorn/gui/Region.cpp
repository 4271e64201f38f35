#include "vorn/gui/Region.h"

#include <cstddef>
#include <cstdint>
#include <limits>

#include "vorn/file/aFile.h"
#include "vorn/kernel/aLog.h"

namespace GUI {

namespace {

uint16_t read16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

uint32_t read32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

constexpr uint32_t kFileHeaderSize = 14;
// The smallest info header that holds the fields read here; later versions
// (52, 56, 108 and 124 bytes, the last two written by most tools) only add
// fields after them, and the palette follows whatever size the header says.
constexpr uint32_t kInfoHeaderMin = 40;

}  // namespace

void Region::Release() {
    mask.clear();
    mask.shrink_to_fit();
    width = 0;
    height = 0;
}

bool Region::GetMaskBitAt(uint32_t x, uint32_t y) const {
    if (x >= width || y >= height) return false;
    const size_t index = static_cast<size_t>(y) * width + x;
    return index < mask.size() && mask[index] != 0;
}

bool Region::LoadFromBitmap(const std::string& file) {
    aFile bitmap;
    bitmap.load(file);
    const unsigned char* data = bitmap.data();
    const uint64_t size = bitmap.getSize();
    if (data == nullptr || size <= 8 || read16(data) != 0x4D42 || size < kFileHeaderSize + kInfoHeaderMin ||
        read16(data + 28) != 1) {
        a_log("Region::LoadFromBitmap - invalid bitmap file '%s'", file.c_str());
        return false;
    }
    const auto damaged = [&](const char* why) {
        a_log("Region::LoadFromBitmap - damaged bitmap file '%s': %s", file.c_str(), why);
        return false;
    };

    const uint32_t infoSize = read32(data + 14);
    const uint64_t paletteAt = uint64_t{kFileHeaderSize} + infoSize;
    if (infoSize < kInfoHeaderMin || paletteAt + 4 > size) return damaged("the header or palette is cut off");

    const int64_t fileWidth = static_cast<int32_t>(read32(data + 18));
    const int64_t fileHeight = static_cast<int32_t>(read32(data + 22));
    if (fileWidth <= 0 || fileHeight == 0) return damaged("no width or no height");
    // A negative height stores the rows from the top.
    const bool topDown = fileHeight < 0;
    const uint64_t rows = static_cast<uint64_t>(topDown ? -fileHeight : fileHeight);
    const uint64_t columns = static_cast<uint64_t>(fileWidth);
    // Rows are padded to whole 32-bit words.
    const uint64_t rowBytes = (columns + 31) / 32 * 4;
    constexpr uint64_t kMax = std::numeric_limits<uint32_t>::max();
    if (rows > kMax || columns * rows > kMax || rowBytes * rows > kMax) return damaged("sizes too large");

    const uint64_t pixelsAt = read32(data + 10);
    if (pixelsAt > size || size - pixelsAt < rowBytes * rows) return damaged("the pixels are cut off");

    // Colour 0 black: set bits are inside; any other colour 0: clear bits
    // are (the reserved fourth byte of the entry says nothing).
    const unsigned char* colour0 = data + paletteAt;
    const bool setIsInside = colour0[0] == 0 && colour0[1] == 0 && colour0[2] == 0;

    width = static_cast<uint32_t>(columns);
    height = static_cast<uint32_t>(rows);
    mask.assign(static_cast<size_t>(columns * rows), 0);
    for (uint64_t y = 0; y < rows; ++y) {
        const uint64_t fileRow = topDown ? y : rows - 1 - y;
        const unsigned char* row = data + pixelsAt + fileRow * rowBytes;
        uint8_t* out = mask.data() + y * columns;
        for (uint64_t x = 0; x < columns; ++x) {
            const bool set = (row[x / 8] >> (7 - x % 8)) & 1;
            out[x] = set == setIsInside ? 1 : 0;
        }
    }
    return true;
}

}  // namespace GUI
