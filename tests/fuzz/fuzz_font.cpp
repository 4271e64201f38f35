// Reads arbitrary bytes as a font file and checks the glyph table and the
// numbers the reader promises; no texture is loaded.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "vorn/gfx/aFontFile.h"

namespace {

const vorn_fuzz::InputFile& input() {
    static const vorn_fuzz::InputFile file("font.ini");
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    input().write(data, size);
    aFontFile font;
    font.load(input().path());

    if (!std::isfinite(font.charSpacing) || !std::isfinite(font.underlineDY)) __builtin_trap();
    if (!(font.height >= 0.0f)) __builtin_trap();
    float tallest = 0;
    for (const auto& [code, glyph] : font.chars) {
        // Every number of a glyph fits 16 bits and none is negative.
        if (glyph.rect.x < 0 || glyph.rect.y < 0 || glyph.rect.w > INT16_MAX || glyph.rect.h > INT16_MAX)
            __builtin_trap();
        if (!std::isfinite(glyph.before) || !std::isfinite(glyph.after)) __builtin_trap();
        if (glyph.rect.h > tallest) tallest = glyph.rect.h;
    }
    // The height counts glyph lines given again later too, so it may exceed
    // the glyphs kept, but never falls short of them; with no glyph it is 0.
    if (font.height < tallest) __builtin_trap();
    if (font.chars.empty() && font.height != 0.0f) __builtin_trap();

    // Reading again gives the same.
    aFontFile again;
    again.load(input().path());
    if (again.chars.size() != font.chars.size() || again.texture != font.texture || again.height != font.height ||
        again.format16 != font.format16 || again.format32 != font.format32 ||
        again.underlineColor != font.underlineColor)
        __builtin_trap();
    return 0;
}
