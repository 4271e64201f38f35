#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace GUI {

// A one-bit hit mask that a widget stretches over its rectangle, so that it
// reacts to the mouse only where the mask is set. An empty region (no mask)
// contains no point. GUI scripts declare regions in their region lists, each
// read from a monochrome bitmap file.
class Region {
public:
    Region() = default;
    virtual ~Region() = default;

    // Frees the mask; the region is empty afterwards.
    void Release();

    uint32_t GetWidth() const { return width; }
    uint32_t GetHeight() const { return height; }
    // False for an empty region and for a point outside the mask (a
    // negative coordinate, taken as unsigned, is outside).
    bool GetMaskBitAt(uint32_t x, uint32_t y) const;

    // Reads a 1-bit Windows bitmap (BMP) file: pixels of palette colour 0
    // are outside when that colour is black, inside otherwise, so a picture
    // and its copy with the palette reversed give the same region. Rows may
    // be stored bottom-up (positive height) or top-down (negative height).
    // A file that is not such a bitmap, or whose sizes do not fit in it, is
    // logged and leaves the region as it was; false then.
    bool LoadFromBitmap(const std::string& file);

protected:
    uint32_t width = 0;
    uint32_t height = 0;
    // width x height bytes, row by row from the top; non-zero is inside.
    std::vector<uint8_t> mask;
};

}  // namespace GUI
