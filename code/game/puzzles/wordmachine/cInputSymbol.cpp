/*
 * Draws one letter slot with the font and rectangle drawer it was given, and saves or loads its
 * character and flags as two values in that order.
 */
#include "game/puzzles/wordmachine/cInputSymbol.h"

#include <string>

#include "vorn/gfx/aFont.h"
#include "vorn/gfx/aGDI.h"

void cInputSymbol::RenderWithoutCursor(const D3DXVECTOR2& point) const {
    if (m_font != nullptr) m_font->print(point.x, point.y, std::string(1, m_char), kPrintFlags);
}

void cInputSymbol::Render(const D3DXVECTOR2& point, float height) const {
    RenderWithoutCursor(point);
    if (!HasUnderline() || m_gdi == nullptr) return;
    float box[4];
    UnderlineBox(point, height, box);
    m_gdi->Rect(box[0], box[1], box[2], box[3], true);
}

void cInputSymbol::RenderRect(const D3DXVECTOR2& point, float height) const {
    // The outline has the same width as the underline bar from UnderlineBox, 0.65 of the letter
    // height, and is 1.2 heights tall.
    if (m_gdi != nullptr) m_gdi->Rect(point.x, point.y, 0.65f * height, 1.2f * height, false);
}

void cInputSymbol::SaveSelf(SaveWriter& out, const cItemsSaver& saver) const {
    saver.PutValue(out, m_char);
    saver.PutValue(out, m_flags);
}

bool cInputSymbol::LoadSelf(SaveReader& in, const cItemsLoader& loader) {
    char c = 0;
    uint8_t flags = 0;
    // Both values are read before either is stored, so a cut-short read leaves the slot unchanged.
    if (!loader.GetValue(in, c) || !loader.GetValue(in, flags)) return false;
    m_char = c;
    m_flags = flags;
    return true;
}
