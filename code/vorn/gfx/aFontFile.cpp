#include "vorn/gfx/aFontFile.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "vorn/file/aOptionsFile.h"
#include "vorn/kernel/aLog.h"

namespace {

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

bool aFontFile::load(const std::string& fontFile) {
    *this = aFontFile();

    aOptionsFile file;
    const bool ok = file.load(fontFile);
    if (!ok) a_log("aFont. Cannot read font file %s", fontFile.c_str());
    // Without a [General] section the keys are simply missing: an empty one
    // keeps the lookups from reading another section.
    if (!file.goSectionByName("General")) {
        file.createSection("General");
        file.goSectionByName("General");
    }

    format16 = file.getIntFromCurrentSection("Format16");
    format32 = file.isKeyExistInCurrentSection("Format32") ? file.getIntFromCurrentSection("Format32") : format16;
    texture = file.getFromCurrentSection("Texture");

    charSpacing = static_cast<float>(std::atof(file.getFromCurrentSection("CharSpacing").c_str()));
    if (!std::isfinite(charSpacing)) {
        a_log("aFont. Bad CharSpacing in %s", fontFile.c_str());
        charSpacing = 0;
    }
    if (file.isKeyExistInCurrentSection("UnderlineDY")) {
        underlineDY = static_cast<float>(std::atof(file.getFromCurrentSection("UnderlineDY").c_str()));
        if (!std::isfinite(underlineDY)) {
            a_log("aFont. Bad UnderlineDY in %s", fontFile.c_str());
            underlineDY = 0;
        }
    }
    if (file.isKeyExistInCurrentSection("UnderlineColor")) {
        uint32_t colour = 0xFFFFFFFF;
        if (aOptionsFile::toHex(file.getFromCurrentSection("UnderlineColor"), colour))
            underlineColor = colour;
        else
            a_log("aFont. Bad UnderlineColor in %s", fontFile.c_str());
    }

    readCharlist(file, fontFile);
    return ok;
}

void aFontFile::readCharlist(aOptionsFile& file, const std::string& fontFile) {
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
        Char& glyph = chars[static_cast<uint16_t>(code)];
        glyph.rect = aRect(x, y, static_cast<uint16_t>(w), static_cast<uint16_t>(h));
        glyph.before = before;
        glyph.after = after;
        if (static_cast<float>(h) > height) height = static_cast<float>(h);
    }
}
