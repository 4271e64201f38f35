#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "vorn/kernel/aRect.h"
#include "vorn/kernel/aRoot.h"

class aOptionsFile;

// The contents of a font file, read without loading its texture. A font
// file is an options file that names the texture and gives, for each
// character code, the glyph's rectangle in the texture and the space
// before and after it:
//
//   [General]
//   Format16 = 4444        ; texture formats: 1555, 0565 (565), 4444, 8888
//   Format32 = 8888
//   Texture = Font.png     ; beside the font file
//   CharSpacing = 1        ; extra advance after every glyph
//   UnderlineDY = 15       ; optional: '_' underlines the next glyph
//   UnderlineColor = FFFF0000 ; optional, AARRGGBB; 0 = the text colour
//   [Charlist]
//   41 = 2 0 14 20 0 1     ; code (hex) = x y width height before after
//
// Every problem is logged and skipped: a damaged number keeps its default,
// a damaged glyph line changes nothing (a glyph given before keeps its
// numbers), and a code beyond 16 bits has no glyph.
class aFontFile : public aRoot {
public:
    struct Char {
        aRect rect{0, 0, 0, 0};
        float before = 0;  // added before the glyph unless it begins the text
        float after = 0;   // added after it
    };

    // Character codes below this can have a glyph.
    static constexpr unsigned kSlots = 0x10000;

    // Replaces the contents with the file's; false when the file could not
    // be read (the values are then the defaults, with no glyph).
    bool load(const std::string& fontFile);

    // The format numbers as written (0 when missing; Format32 is Format16's
    // when missing); which of them are known is the loader's business.
    int format16 = 0;
    int format32 = 0;
    // As written: a name beside the font file.
    std::string texture;
    float charSpacing = 0;
    float underlineDY = 0;
    uint32_t underlineColor = 0xFFFFFFFF;
    // The glyphs by character code.
    std::map<uint16_t, Char> chars;
    // The greatest height of the glyph lines read, including those of
    // glyphs given again later; 0 without glyphs.
    float height = 0;

private:
    void readCharlist(aOptionsFile& file, const std::string& fontFile);
};
