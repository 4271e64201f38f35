/*
 * Loads pictures through the engine's decoder and counts the pixels of a rectangle whose colour
 * strays from an expected one.
 */
#include "support/Picture.h"

#include <algorithm>
#include <cstdlib>

#include "device/PictureDecoder.h"
#include "support/TestSupport.h"

namespace vorn_test {

Picture Picture::load(const std::string& path) {
    Picture picture;
    if (!exists(path)) return picture;
    const std::string data = readFile(path);
    // On a failed decode a fresh Picture is returned, so sizes the decoder may have written are
    // dropped.
    if (!DecodePicture(data.data(), data.size(), picture.width, picture.height, picture.pixels)) return Picture();
    return picture;
}

size_t Picture::countOff(uint32_t colour, int tolerance, uint32_t x, uint32_t y, uint32_t w, uint32_t h) const {
    // Clips to the picture: width 100, x 90, w 20 gives right 100; an x past the width scans
    // nothing.
    const uint32_t right = std::min(width, x + w);
    const uint32_t bottom = std::min(height, y + h);
    size_t off = 0;
    for (uint32_t py = y; py < bottom; ++py) {
        for (uint32_t px = x; px < right; ++px) {
            const uint32_t p = at(px, py);
            // Alpha is ignored, and a pixel counts once however many channels differ.
            for (int shift : {16, 8, 0}) {
                const int got = static_cast<int>((p >> shift) & 0xFF);
                const int want = static_cast<int>((colour >> shift) & 0xFF);
                if (std::abs(got - want) > tolerance) {
                    ++off;
                    break;
                }
            }
        }
    }
    return off;
}

}  // namespace vorn_test
