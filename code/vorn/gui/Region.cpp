#include "vorn/gui/Region.h"

#include <cstddef>

namespace GUI {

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

}  // namespace GUI
