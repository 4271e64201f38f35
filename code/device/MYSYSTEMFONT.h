#pragma once

#include <cstdint>

#include "vorn/kernel/a_types.h"

// The built-in text face for the frame-rate and loading texts: a small
// bitmap font of our own, prepared as OpenGL display lists in the context
// current at construction. Character c is drawn by list `listBase` + c, which
// draws the glyph at the pen (on the baseline) and moves the pen on by the
// character's advance width.
class MYSYSTEMFONT {
public:
    MYSYSTEMFONT();
    ~MYSYSTEMFONT();
    MYSYSTEMFONT(const MYSYSTEMFONT&) = delete;
    MYSYSTEMFONT& operator=(const MYSYSTEMFONT&) = delete;

    void Begin();
    void End();
    // Draws `count` characters of `text` (-1: up to its terminating zero) in
    // `colour` (0xAABBGGRR) with the pen starting at the left of `rect` and
    // one ascent below its top. A word that would reach rect.right (compared
    // with the width of the line so far) goes to the next line. `format` is
    // not used. Leaves the current colour opaque white.
    void DrawTextA(const char* text, long count, tagRECT* rect, long format, long colour);

    uint32_t listBase = 0;  // 0 when the lists could not be made
    int32_t ascent = 0;
    int32_t descent = 0;
    int8_t widths[256] = {};

private:
    uint32_t texture = 0;  // the alpha texture all glyphs are cut from
};
