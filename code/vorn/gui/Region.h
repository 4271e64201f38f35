#pragma once

#include <cstdint>
#include <vector>

namespace GUI {

// A one-bit hit mask that a widget stretches over its rectangle, so that it
// reacts to the mouse only where the mask is set. An empty region (no mask)
// contains no point.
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

protected:
    uint32_t width = 0;
    uint32_t height = 0;
    // width x height bytes, row by row from the top; non-zero is inside.
    std::vector<uint8_t> mask;
};

}  // namespace GUI
