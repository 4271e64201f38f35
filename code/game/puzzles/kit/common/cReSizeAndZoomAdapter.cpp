#include "game/puzzles/kit/common/cReSizeAndZoomAdapter.h"

#include "vorn/gfx/aFont.h"

void cReSizeAndZoomAdapter::PrepareFont(aFont& font, float size) const {
    // The rooms' texts were laid out with this factor (a little over a
    // half, so that a zoom of (1, 1) gives 1.11 of the size).
    constexpr float kFontFactor = 0.5555555f;
    font.setSize(kFontFactor * ((m_zoom.x + m_zoom.y) * size));
}
