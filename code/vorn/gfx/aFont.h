#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "device/D3DXVECTOR2.h"
#include "vorn/gfx/aFontFile.h"
#include "vorn/gfx/aImage.h"
#include "vorn/kernel/aRect.h"
#include "vorn/kernel/aRoot.h"

class aGDI;

// A bitmap font: a texture holding the glyphs and a font file (see
// aFontFile) that names the texture and gives, for each character code,
// the glyph's rectangle in the texture and the space before and after it.
//
// Text is measured and printed as one line at a scale set by the size; all
// fonts share one line drawer for their underlines.
class aFont : public aRoot {
public:
    using Char = aFontFile::Char;

    // Print flags.
    enum {
        PF_CENTER_X = 1,
        PF_RIGHT = 2,  // wins over PF_CENTER_X
        PF_CENTER_Y = 4,
        PF_BOTTOM = 8,  // wins over PF_CENTER_Y
        PF_PIXEL = 16,  // glyphs at whole pixels
    };

    static constexpr unsigned kSlots = aFontFile::kSlots;

    explicit aFont(const std::string& fontFile);
    ~aFont();
    aFont(const aFont&) = delete;
    aFont& operator=(const aFont&) = delete;

    // Reads the font file. Every problem is logged and the font stays
    // usable (an unreadable file leaves it without glyphs, so it prints
    // nothing); false when the file could not be read, gave no glyph or
    // its texture did not load.
    bool Create(const std::string& fontFile);
    void Destroy();

    // 0 or more: the scale itself; negative: a pixel height for the font.
    void setSize(float size);
    float getSize() const { return m_size; }
    float getCharScale() const { return m_scale; }
    float getFontHeight() const { return m_height; }
    float getCharSpacing() const { return m_charSpacing; }
    void setColor(uint32_t colour) { m_color = colour; }
    uint32_t getColor() const { return m_color; }
    float getUnderlineDY() const { return m_underlineDY; }
    uint32_t getUnderlineColor() const { return m_underlineColor; }

    bool isCharValid(wchar_t c) const { return glyph(c) != nullptr; }
    aRect getCharRect(wchar_t c) const;
    float getCharDA(wchar_t c) const;
    float getCharDC(wchar_t c) const;

    // Width and height of the text as one line at the current scale.
    D3DXVECTOR2 getTextRect(const std::wstring& text) const;
    D3DXVECTOR2 getTextRect(const std::string& text) const;

    void print(float x, float y, const std::wstring& text, int flags = 0);
    void print(float x, float y, const std::string& text, int flags = 0);
    // As print, but only the glyphs that reach into the screen columns from
    // `left` to `right` are drawn, at the places print gives them; a text
    // far wider than the screen costs no more draws than the screen holds.
    void printBetween(float x, float y, const std::wstring& text, int flags, float left, float right);

    // The number of live fonts and their shared underline drawer (null
    // while there is no font).
    static int getFontCount() { return s_fontCount; }
    static aGDI* getGDI() { return s_gdi; }

private:
    const Char* glyph(unsigned code) const { return code < m_chars.size() ? m_chars[code].get() : nullptr; }
    template <class Text>
    D3DXVECTOR2 measure(const Text& text) const;
    template <class Text>
    void printText(float x, float y, const Text& text, int flags, float left, float right);

    aImage m_texture;
    float m_size = 1;
    uint32_t m_color = 0xFFFFFFFF;
    float m_height = 0;
    float m_charSpacing = 0;
    std::vector<std::unique_ptr<Char>> m_chars;
    float m_scale = 1;
    float m_underlineDY = 0;
    // No glyph moves the pen back (spacing, width, after and before are
    // never negative together), so a glyph past the right edge ends a print.
    bool m_forwardOnly = true;
    uint32_t m_underlineColor = 0xFFFFFFFF;
    bool m_counted = false;

    static int s_fontCount;
    static aGDI* s_gdi;
};
