#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vorn_test {

// A picture loaded for checks: colour words 0xAARRGGBB, rows top to bottom.
struct Picture {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t> pixels;

    // Loads a picture file with the engine's picture decoder; an empty
    // picture when it cannot.
    static Picture load(const std::string& path);

    bool empty() const { return pixels.empty(); }
    uint32_t at(uint32_t x, uint32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // How many pixels of the rectangle (clipped to the picture) differ from
    // `colour` by more than `tolerance` in red, green or blue.
    size_t countOff(uint32_t colour, int tolerance, uint32_t x, uint32_t y, uint32_t w, uint32_t h) const;
    size_t countOff(uint32_t colour, int tolerance) const { return countOff(colour, tolerance, 0, 0, width, height); }
};

}  // namespace vorn_test
