#include "vorn/gfx/aFont.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "vorn/file/aFile.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/gfx/aGDI.h"
#include "vorn/kernel/aLog.h"

int aFont::s_fontCount = 0;
aGDI* aFont::s_gdi = nullptr;

namespace {

D3DFORMAT mapFormat(int code) {
    switch (code) {
        case 1555: return D3DFMT_A1R5G5B5;
        case 565: return D3DFMT_R5G6B5;
        case 4444: return D3DFMT_A4R4G4B4;
        case 8888: return D3DFMT_A8R8G8B8;
        default: return D3DFMT_UNKNOWN;
    }
}

// The next number of a glyph line as "%hi" reads it (decimal, 0x hex or 0
// octal), moving `at` past it; false when there is none or it does not fit
// 16 bits.
bool readShort(const char*& at, int16_t& out) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(at, &end, 0);
    if (end == at || errno == ERANGE || value < INT16_MIN || value > INT16_MAX) return false;
    out = static_cast<int16_t>(value);
    at = end;
    return true;
}

// The next float, which must be finite.
bool readFloat(const char*& at, float& out) {
    char* end = nullptr;
    const float value = std::strtof(at, &end);
    if (end == at || !std::isfinite(value)) return false;
    out = value;
    at = end;
    return true;
}

// A character code: the whole key in hexadecimal, at most eight digits.
bool readCode(const std::string& key, unsigned long& code) {
    const size_t start = key.find_first_not_of(' ');
    if (start == std::string::npos || std::strchr("+-", key[start]) != nullptr) return false;
    const char* text = key.c_str() + start;
    char* end = nullptr;
    errno = 0;
    code = std::strtoul(text, &end, 16);
    if (end == text) return false;
    while (*end == ' ') ++end;
    // Out of range is still a number: such a code simply has no glyph.
    if (errno == ERANGE) code = static_cast<unsigned long>(-1);
    return *end == '\0';
}

}  // namespace

aFont::aFont(const std::string& fontFile) { Create(fontFile); }

aFont::~aFont() { Destroy(); }

bool aFont::Create(const std::string& fontFile) {
    m_height = 0;
    m_charSpacing = 0;
    m_underlineDY = 0;
    m_underlineColor = 0xFFFFFFFF;
    m_color = 0xFFFFFFFF;
    if (!m_counted) {
        m_counted = true;
        if (s_fontCount++ == 0) s_gdi = new aGDI();
    }
    m_chars.clear();
    m_chars.resize(kSlots);

    aOptionsFile file;
    bool ok = file.load(fontFile);
    if (!ok) a_log("aFont. Cannot read font file %s", fontFile.c_str());
    // Without a [General] section the keys are simply missing: an empty one
    // keeps the lookups from reading another section.
    if (!file.goSectionByName("General")) {
        file.createSection("General");
        file.goSectionByName("General");
    }

    const int code16 = file.getIntFromCurrentSection("Format16");
    const int code32 = file.isKeyExistInCurrentSection("Format32") ? file.getIntFromCurrentSection("Format32") : code16;
    const D3DFORMAT format16 = mapFormat(code16);
    const D3DFORMAT format32 = mapFormat(code32);
    if (format16 == D3DFMT_UNKNOWN || format32 == D3DFMT_UNKNOWN)
        a_log("aFont. Unknown texture format: %s", fontFile.c_str());

    const std::string texture = file.getFromCurrentSection("Texture");
    if (!m_texture.load(file_extractDir(fontFile) + texture, format16, format32)) ok = false;

    m_charSpacing = static_cast<float>(std::atof(file.getFromCurrentSection("CharSpacing").c_str()));
    if (!std::isfinite(m_charSpacing)) {
        a_log("aFont. Bad CharSpacing in %s", fontFile.c_str());
        m_charSpacing = 0;
    }
    if (file.isKeyExistInCurrentSection("UnderlineDY")) {
        m_underlineDY = static_cast<float>(std::atof(file.getFromCurrentSection("UnderlineDY").c_str()));
        if (!std::isfinite(m_underlineDY)) {
            a_log("aFont. Bad UnderlineDY in %s", fontFile.c_str());
            m_underlineDY = 0;
        }
    }
    if (file.isKeyExistInCurrentSection("UnderlineColor")) {
        unsigned colour = 0xFFFFFFFF;
        if (std::sscanf(file.getFromCurrentSection("UnderlineColor").c_str(), "%x", &colour) == 1)
            m_underlineColor = colour;
        else
            a_log("aFont. Bad UnderlineColor in %s", fontFile.c_str());
    }

    readCharlist(file, fontFile);
    if (m_height <= 0) {
        if (ok) a_log("aFont. No characters in %s", fontFile.c_str());
        ok = false;
    }
    setSize(1.0f);
    return ok;
}

void aFont::readCharlist(aOptionsFile& file, const std::string& fontFile) {
    if (!file.goSectionByName("Charlist") || !file.firstKeyInCurrentSection()) return;
    for (; !file.isEndOfKeysInCurrentSection(); file.nextKeyInCurrentSection()) {
        const std::string key = file.getCurrentKeyNameInCurrentSection();
        const std::string value = file.getCurrentKeyValueInCurrentSection();
        unsigned long code = 0;
        if (!readCode(key, code)) {
            a_log("aFont. Bad character code in %s: %s", fontFile.c_str(), key.c_str());
            continue;
        }
        // Codes beyond 16 bits have no slot.
        if (code >= kSlots) continue;

        // A line that does not hold six sound numbers changes nothing, so a
        // glyph defined before it keeps its numbers.
        int16_t x = 0, y = 0, w = 0, h = 0;
        float before = 0, after = 0;
        const char* at = value.c_str();
        const bool read = readShort(at, x) && readShort(at, y) && readShort(at, w) && readShort(at, h) &&
                          readFloat(at, before) && readFloat(at, after);
        if (!read || x < 0 || y < 0 || w < 0 || h < 0) {
            a_log("aFont. Bad character line in %s: %s = %s", fontFile.c_str(), key.c_str(), value.c_str());
            continue;
        }
        std::unique_ptr<Char>& slot = m_chars[code];
        if (!slot) slot = std::make_unique<Char>();
        slot->rect = aRect(x, y, static_cast<uint16_t>(w), static_cast<uint16_t>(h));
        slot->before = before;
        slot->after = after;
        if (static_cast<float>(h) > m_height) m_height = static_cast<float>(h);
    }
}

void aFont::Destroy() {
    m_chars.clear();
    m_texture.clear();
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
    const float r = v + 0.5f;
    if (!(r > -32768.0f)) return -32768;
    if (r >= 32767.0f) return 32767;
    return static_cast<short>(r);
}

// Character codes of both kinds of text: bytes count as 0-255.
unsigned codeOf(wchar_t c) { return static_cast<unsigned>(c); }
unsigned codeOf(char c) { return static_cast<unsigned char>(c); }

}  // namespace

template <class Text>
D3DXVECTOR2 aFont::measure(const Text& text) const {
    float width = 0;
    const size_t last = text.size() - 1;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned code = codeOf(text[i]);
        if (code == '_' && m_underlineDY != 0) continue;
        const Char* g = glyph(code);
        if (g == nullptr) continue;
        width += g->rect.w;
        if (i > 0) width += g->before;
        if (i != last) width += g->after + m_charSpacing;
    }
    return D3DXVECTOR2(m_scale * width, m_scale * m_height);
}

D3DXVECTOR2 aFont::getTextRect(const std::wstring& text) const { return measure(text); }
D3DXVECTOR2 aFont::getTextRect(const std::string& text) const { return measure(text); }

template <class Text>
void aFont::printText(float x, float y, const Text& text, int flags) {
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
    if (s_gdi != nullptr) s_gdi->SetColor(m_underlineColor != 0 ? m_underlineColor : m_color);

    const D3DXVECTOR2 scale(m_scale, m_scale);
    bool underline = false;
    float start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned code = codeOf(text[i]);
        if (code == '_' && m_underlineDY != 0) {
            underline = true;
            start = x;
            continue;
        }
        const Char* g = glyph(code);
        if (g == nullptr) continue;
        if (i > 0) x += m_scale * g->before;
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

void aFont::print(float x, float y, const std::wstring& text, int flags) { printText(x, y, text, flags); }
void aFont::print(float x, float y, const std::string& text, int flags) { printText(x, y, text, flags); }
