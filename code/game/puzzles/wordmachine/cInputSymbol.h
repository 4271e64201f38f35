#pragma once

#include <cstdint>

#include "device/D3DXVECTOR2.h"
#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"

class aFont;
class aGDI;

// One letter slot of a row: a character drawn with the row manager's font,
// an underline bar below it, and three flags. Only a slot that is enabled
// and neither read-only nor greyed takes the keyboard.
class cInputSymbol {
public:
    static constexpr uint8_t kEnabled = 1;
    static constexpr uint8_t kReadOnly = 2;
    static constexpr uint8_t kGrayed = 4;
    static constexpr int kPrintFlags = 16;

    cInputSymbol(char c, aFont* font, aGDI* gdi) : m_font(font), m_gdi(gdi), m_char(c) {}

    char GetChar() const { return m_char; }
    void SetChar(char c) { m_char = c; }
    bool IsEnabled() const { return (m_flags & kEnabled) != 0; }
    void SetEnabled(bool on) { setFlag(kEnabled, on); }
    bool IsReadOnly() const { return (m_flags & kReadOnly) != 0; }
    void SetReadOnly(bool on) { setFlag(kReadOnly, on); }
    bool IsGrayed() const { return (m_flags & kGrayed) != 0; }
    void SetGrayed(bool on) { setFlag(kGrayed, on); }
    bool IsNotLocked() const { return m_flags == kEnabled; }
    uint8_t GetFlags() const { return m_flags; }
    void SetFlags(uint8_t flags) { m_flags = flags; }

    // The character alone, at whole pixels.
    void RenderWithoutCursor(const D3DXVECTOR2& point) const;
    // The character and its underline, except for a read-only space.
    void Render(const D3DXVECTOR2& point, float height) const;
    // Whether Render draws an underline: not for a read-only space.
    bool HasUnderline() const { return !(IsReadOnly() && m_char == ' '); }
    // The underline bar below a slot at the point, for letters `height` high.
    static void UnderlineBox(const D3DXVECTOR2& point, float height, float box[4]) {
        box[0] = point.x;
        box[1] = point.y + height;
        box[2] = 0.65f * height;
        box[3] = 0.1f * height;
    }
    // The slot's box as an outline.
    void RenderRect(const D3DXVECTOR2& point, float height) const;

    void SaveSelf(SaveWriter& out, const cItemsSaver& saver) const;
    bool LoadSelf(SaveReader& in, const cItemsLoader& loader);

private:
    void setFlag(uint8_t bit, bool on) { m_flags = on ? (m_flags | bit) : (m_flags & ~bit); }

    aFont* m_font;
    aGDI* m_gdi;
    char m_char;
    uint8_t m_flags = kEnabled;
};
