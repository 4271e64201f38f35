#pragma once

#include <cstdint>

class aFont;

namespace UniversalCredits {

// How a credits text is written. The font belongs to the roll's font table.
struct tagStyle {
    aFont* font = nullptr;
    // The font's size: a scale when 0 or more, a height in pixels when
    // negative (as aFont::setSize takes it).
    float size = 1.0f;
    uint32_t color = 0xFFFFFFFF;
};

// Where a credits element stands against its x.
enum TALIGN { TALIGN_LEFT = 0, TALIGN_CENTER = 1, TALIGN_RIGHT = 2 };

}  // namespace UniversalCredits
