/*
 * Loads a bitmap font through aFontFile and keeps its glyphs in a vector indexed by character
 * code. It measures and draws text one glyph at a time, moving a pen by each glyph's scaled width,
 * spacing, before and after. The first counted font creates the aGDI that all fonts draw
 * underlines with, and the last one destroyed deletes it. Printing measures the text first only
 * when it has to be aligned.
 */
#include "vorn/gfx/aFont.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "vorn/file/aFile.h"
#include "vorn/gfx/aGDI.h"
#include "vorn/kernel/aLog.h"

int aFont::s_fontCount = 0;
aGDI* aFont::s_gdi = nullptr;

namespace {

// Turns the format number written in the font file into a texture format; any other number gives
// D3DFMT_UNKNOWN.
D3DFORMAT mapFormat(int code) {
    switch (code) {
        case 1555: return D3DFMT_A1R5G5B5;
        case 565: return D3DFMT_R5G6B5;
        case 4444: return D3DFMT_A4R4G4B4;
        case 8888: return D3DFMT_A8R8G8B8;
        default: return D3DFMT_UNKNOWN;
    }
}

}  // namespace

aFont::aFont(const std::string& fontFile) { Create(fontFile); }

aFont::~aFont() { Destroy(); }

bool aFont::Create(const std::string& fontFile) {
    m_color = 0xFFFFFFFF;
    // m_counted keeps a font that is created again from being counted twice.
    if (!m_counted) {
        m_counted = true;
        if (s_fontCount++ == 0) s_gdi = new aGDI();
    }

    aFontFile file;
    bool ok = file.load(fontFile);
    const D3DFORMAT format16 = mapFormat(file.format16);
    const D3DFORMAT format32 = mapFormat(file.format32);
    // Unknown formats are only logged; the texture load still runs with them.
    if (format16 == D3DFMT_UNKNOWN || format32 == D3DFMT_UNKNOWN)
        a_log("aFont. Unknown texture format: %s", fontFile.c_str());
    if (!m_texture.load(file_extractDir(fontFile) + file.texture, format16, format32)) ok = false;

    m_charSpacing = file.charSpacing;
    m_underlineDY = file.underlineDY;
    m_underlineColor = file.underlineColor;
    m_height = file.height;
    // As long as the highest code needs, not one slot for every code a
    // file may name: a font of a few alphabets would otherwise hold half a
    // megabyte of empty slots.
    m_chars.clear();
    // The map is ordered, so its last key is the highest code: a highest code of 0x44F gives 1104
    // slots.
    m_chars.resize(file.chars.empty() ? 0 : static_cast<size_t>(file.chars.rbegin()->first) + 1);
    float leastStep = 0;
    float leastBefore = 0;
    bool first = true;
    for (const auto& [code, glyph] : file.chars) {
        m_chars[code] = std::make_unique<Char>(glyph);
        const float step = static_cast<float>(glyph.rect.w) + glyph.after;
        leastStep = first ? step : std::min(leastStep, step);
        // leastBefore starts at 0, so only negative before values lower it.
        leastBefore = std::min(leastBefore, glyph.before);
        first = false;
    }
    // Example: spacing 1, a least step of 5 and a least before of -2 give 4, so the pen only moves
    // forwards. The minima may come from different glyphs, which can only make the test stricter.
    m_forwardOnly = m_charSpacing + leastStep + leastBefore >= 0;
    if (m_height <= 0) {
        // Logged only when the file itself was read, so an unreadable file is not reported twice.
        if (ok) a_log("aFont. No characters in %s", fontFile.c_str());
        ok = false;
    }
    // Every Create sets the scale back to 1.
    setSize(1.0f);
    return ok;
}

void aFont::Destroy() {
    m_chars.clear();
    m_texture.clear();
    // m_counted makes a second Destroy, such as the destructor's after an explicit call, leave the
    // count alone.
    if (m_counted) {
        m_counted = false;
        if (--s_fontCount == 0) {
            delete s_gdi;
            s_gdi = nullptr;
        }
    }
}

void aFont::setSize(float size) {
    m_size = size;
    if (size >= 0)
        m_scale = size;
    else
        // A font without glyphs has no height to scale to.
        m_scale = m_height > 0 ? -size / m_height : 0;
}

aRect aFont::getCharRect(wchar_t c) const {
    const Char* g = glyph(static_cast<unsigned>(c));
    return g != nullptr ? g->rect : aRect(0, 0, 0, 0);
}

float aFont::getCharDA(wchar_t c) const {
    const Char* g = glyph(static_cast<unsigned>(c));
    return g != nullptr ? g->before : 0;
}

float aFont::getCharDC(wchar_t c) const {
    const Char* g = glyph(static_cast<unsigned>(c));
    return g != nullptr ? g->after : 0;
}

namespace {

// A whole-pixel position, kept in the range the integer drawing takes.
short pixel(float v) {
    // Adds 0.5 and truncates toward zero, so 2.5 gives 3 and -1.7 gives -1. NaN fails the first
    // test and gives -32768.
    const float r = v + 0.5f;
    if (!(r > -32768.0f)) return -32768;
    if (r >= 32767.0f) return 32767;
    return static_cast<short>(r);
}

// Character codes of both kinds of text: bytes count as 0-255.
unsigned codeOf(wchar_t c) { return static_cast<unsigned>(c); }
// The cast goes through unsigned char so that bytes above 127 do not become huge codes.
unsigned codeOf(char c) { return static_cast<unsigned char>(c); }

}  // namespace

template <class Text>
D3DXVECTOR2 aFont::measure(const Text& text) const {
    float width = 0;
    const size_t last = text.size() - 1;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned code = codeOf(text[i]);
        // '_' is an underline mark only when the font has an underline offset; otherwise it is an
        // ordinary character.
        if (code == '_' && m_underlineDY != 0) continue;
        const Char* g = glyph(code);
        if (g == nullptr) continue;
        width += g->rect.w;
        if (i > 0) width += g->before;
        // Example: glyphs 10 and 12 wide, each with after 1 and spacing 1, measure 10 + 1 + 1 + 12
        // = 24, which is 48 at scale 2.
        if (i != last) width += g->after + m_charSpacing;
    }
    return D3DXVECTOR2(m_scale * width, m_scale * m_height);
}

D3DXVECTOR2 aFont::getTextRect(const std::wstring& text) const { return measure(text); }
D3DXVECTOR2 aFont::getTextRect(const std::string& text) const { return measure(text); }

template <class Text>
void aFont::printText(float x, float y, const Text& text, int flags, float left, float right) {
    if (flags & (PF_CENTER_X | PF_RIGHT | PF_CENTER_Y | PF_BOTTOM)) {
        const D3DXVECTOR2 size = measure(text);
        if (flags & PF_RIGHT)
            x -= size.x;
        else if (flags & PF_CENTER_X)
            x -= size.x / 2;
        if (flags & PF_BOTTOM)
            y -= size.y;
        else if (flags & PF_CENTER_Y)
            y -= size.y / 2;
    }
    // One colour serves every underline of the print; an underline colour of 0 means the text
    // colour is used.
    if (s_gdi != nullptr) s_gdi->SetColor(m_underlineColor != 0 ? m_underlineColor : m_color);

    const D3DXVECTOR2 scale(m_scale, m_scale);
    bool underline = false;
    float start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned code = codeOf(text[i]);
        if (code == '_' && m_underlineDY != 0) {
            underline = true;
            // The underline runs from the pen here to the pen after the next drawn glyph.
            start = x;
            continue;
        }
        const Char* g = glyph(code);
        if (g == nullptr) continue;
        if (i > 0) x += m_scale * g->before;
        // A pixel of slack each side: whole-pixel placement and the
        // underline may reach that far beyond the glyph.
        if (x - 1 > right) {
            // When no glyph can move the pen back, nothing after this glyph can come into view.
            if (m_forwardOnly) break;
            // Skipped glyphs still advance the pen, so the drawn ones keep the places print gives
            // them; a pending underline is dropped.
            x += m_scale * (m_charSpacing + g->rect.w + g->after);
            underline = false;
            continue;
        }
        if (x + m_scale * static_cast<float>(g->rect.w) + 1 < left) {
            x += m_scale * (m_charSpacing + g->rect.w + g->after);
            underline = false;
            continue;
        }
        if (flags & PF_PIXEL)
            m_texture.drawRect(pixel(x), pixel(y), g->rect, m_color, &scale);
        else
            m_texture.drawRectf(x, y, g->rect, m_color, &scale);
        x += m_scale * (m_charSpacing + g->rect.w + g->after);
        if (underline) {
            const float lineY = y + m_underlineDY * m_scale;
            if (s_gdi != nullptr) s_gdi->Line(start - 0.5f, lineY, x + 0.5f, lineY);
            underline = false;
        }
    }
}

namespace {
// Infinite bounds never cull a glyph, so print draws every glyph it has.
constexpr float kEverywhere = std::numeric_limits<float>::infinity();
}  // namespace

void aFont::print(float x, float y, const std::wstring& text, int flags) {
    printText(x, y, text, flags, -kEverywhere, kEverywhere);
}
void aFont::print(float x, float y, const std::string& text, int flags) {
    printText(x, y, text, flags, -kEverywhere, kEverywhere);
}
void aFont::printBetween(float x, float y, const std::wstring& text, int flags, float left, float right) {
    printText(x, y, text, flags, left, right);
}
