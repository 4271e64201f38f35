// The font maker (tools/fontmaker) run for real: the font file it writes must
// read as an options file whose texture exists and whose glyph rectangles lie
// in the texture, hold the glyphs' ink and nothing else.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "device/PictureDecoder.h"
#include "support/TestSupport.h"
#include "vorn/file/aOptionsFile.h"

namespace {

const std::string kTool = std::string(VORN_SOURCE_DIR) + "/tools/fontmaker/fontmaker.py";

struct Glyph {
    int x, y, w, h;
    float before, after;
};

struct Font {
    aOptionsFile file;
    uint32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
    std::map<unsigned, Glyph> glyphs;

    uint32_t alphaAt(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x] >> 24; }
    // Pixels with any coverage inside the glyph's rectangle.
    int ink(const Glyph& g) const {
        int n = 0;
        for (int y = g.y; y < g.y + g.h; ++y)
            for (int x = g.x; x < g.x + g.w; ++x) n += alphaAt(x, y) != 0 ? 1 : 0;
        return n;
    }
};

// Reads the font file the way the engine's font does: [General] names the
// texture beside the file, [Charlist] holds "x y w h before after" under a
// hexadecimal code. Checks everything a reader relies on as it goes.
void readFont(const std::string& dir, const std::string& name, Font& font) {
    ASSERT_TRUE(font.file.load(dir + "/" + name));
    ASSERT_TRUE(font.file.goSectionByName("General"));
    const std::string texture = font.file.getFromCurrentSection("Texture");
    ASSERT_FALSE(texture.empty());
    ASSERT_TRUE(vorn_test::exists(dir + "/" + texture)) << texture;
    const std::string png = vorn_test::readFile(dir + "/" + texture);
    ASSERT_EQ(png.compare(1, 3, "PNG"), 0);
    ASSERT_TRUE(DecodePicture(png.data(), png.size(), font.width, font.height, font.pixels));

    ASSERT_TRUE(font.file.goSectionByName("Charlist"));
    ASSERT_TRUE(font.file.firstKeyInCurrentSection());
    for (; !font.file.isEndOfKeysInCurrentSection(); font.file.nextKeyInCurrentSection()) {
        const std::string key = font.file.getCurrentKeyNameInCurrentSection();
        const std::string value = font.file.getCurrentKeyValueInCurrentSection();
        unsigned code = 0;
        int used = 0;
        ASSERT_EQ(std::sscanf(key.c_str(), "%X%n", &code, &used), 1) << key;
        ASSERT_EQ(used, static_cast<int>(key.size())) << key;
        ASSERT_LE(code, 0xFFFFu) << key;
        short x, y, w, h;
        float before, after;
        ASSERT_EQ(std::sscanf(value.c_str(), "%hi %hi %hi %hi %f %f", &x, &y, &w, &h, &before, &after), 6) << key;
        EXPECT_TRUE(font.glyphs.emplace(code, Glyph{x, y, w, h, before, after}).second) << "twice: " << key;
    }
}

void checkGlyphsInsideAndApart(const Font& font) {
    int height = -1;
    for (const auto& [code, g] : font.glyphs) {
        EXPECT_TRUE(g.x >= 0 && g.y >= 0 && g.w > 0 && g.h > 0) << std::hex << code;
        EXPECT_LE(g.x + g.w, static_cast<int>(font.width)) << std::hex << code;
        EXPECT_LE(g.y + g.h, static_cast<int>(font.height)) << std::hex << code;
        // One line: every cell has the line's height.
        if (height < 0) height = g.h;
        EXPECT_EQ(g.h, height) << std::hex << code;
    }
    for (auto a = font.glyphs.begin(); a != font.glyphs.end(); ++a)
        for (auto b = std::next(a); b != font.glyphs.end(); ++b) {
            const Glyph &p = a->second, &q = b->second;
            const bool apart = p.x + p.w <= q.x || q.x + q.w <= p.x || p.y + p.h <= q.y || q.y + q.h <= p.y;
            EXPECT_TRUE(apart) << std::hex << a->first << " overlaps " << b->first;
        }

    // Ink lies only inside the cells and is white; only its alpha varies.
    int inside = 0;
    for (const auto& [code, g] : font.glyphs) inside += font.ink(g);
    int all = 0;
    for (uint32_t p : font.pixels) {
        if ((p >> 24) == 0) continue;
        ++all;
        EXPECT_EQ(p & 0xFFFFFFu, 0xFFFFFFu);
    }
    EXPECT_EQ(inside, all);
}

TEST(FontMaker, DefaultFontHasEveryCharacterReadable) {
    vorn_test::TempDir dir;
    vorn_test::run(dir.path(), "python3 '" + kTool + "' --out '" + (dir / "fonts") + "' --name Font_Test");
    Font font;
    readFont(dir / "fonts", "Font_Test.ini", font);
    if (HasFatalFailure()) return;

    EXPECT_EQ(font.file.get("General", "Texture"), "Font_Test.png");
    EXPECT_EQ(font.file.get("General", "Format16"), "4444");
    EXPECT_EQ(font.file.get("General", "Format32"), "8888");
    EXPECT_TRUE(font.file.isKeyExist("General", "CharSpacing"));
    EXPECT_FALSE(font.file.isKeyExist("General", "UnderlineDY"));

    // Printable ASCII and the Russian alphabet, nothing else.
    std::set<unsigned> expected;
    for (unsigned c = 0x20; c < 0x7F; ++c) expected.insert(c);
    for (unsigned c = 0x410; c < 0x450; ++c) expected.insert(c);
    expected.insert(0x401);
    expected.insert(0x451);
    std::set<unsigned> got;
    for (const auto& [code, g] : font.glyphs) got.insert(code);
    EXPECT_EQ(got, expected);

    checkGlyphsInsideAndApart(font);
    // Every glyph but the space carries ink; the space only takes room.
    for (const auto& [code, g] : font.glyphs) {
        if (code == 0x20)
            EXPECT_EQ(font.ink(g), 0);
        else
            EXPECT_GT(font.ink(g), 0) << std::hex << code;
        EXPECT_EQ(g.before, 0.0f);
        EXPECT_EQ(g.after, 0.0f);
    }
    // Wide letters get wider cells than narrow ones.
    EXPECT_GT(font.glyphs.at('W').w, font.glyphs.at('i').w);
    EXPECT_GT(font.glyphs.at(0x416).w, font.glyphs.at('l').w);
}

TEST(FontMaker, OptionsAndCharactersImageMagickWouldReadAsEscapes) {
    vorn_test::TempDir dir;
    // '%', '\' and a leading '@' mean something else to ImageMagick.
    dir.write("chars.txt", "@%\\AB Ж\nA\x01");
    vorn_test::run(dir.path(), "python3 '" + kTool +
                                   "' --out out --name Big --size 32 --chars-file chars.txt"
                                   " --underline --underline-color 80ff0000 --format16 1555"
                                   " --char-spacing 1.5 --width 128");
    Font font;
    readFont(dir / "out", "Big.ini", font);
    if (HasFatalFailure()) return;

    std::set<unsigned> got;
    for (const auto& [code, g] : font.glyphs) got.insert(code);
    EXPECT_EQ(got, (std::set<unsigned>{0x20, '%', '@', 'A', 'B', '\\', 0x416}));
    EXPECT_EQ(font.width, 128u);
    checkGlyphsInsideAndApart(font);
    for (unsigned code : {0x25u, 0x40u, 0x5Cu, 0x41u, 0x42u, 0x416u})
        EXPECT_GT(font.ink(font.glyphs.at(code)), 0) << std::hex << code;

    EXPECT_EQ(font.file.get("General", "Format16"), "1555");
    EXPECT_EQ(font.file.get("General", "CharSpacing"), "1.5");
    EXPECT_EQ(font.file.get("General", "UnderlineColor"), "80FF0000");
    // The underline sits below the letters' feet but inside the line.
    const int underline = aOptionsFile::toInt(font.file.get("General", "UnderlineDY"));
    const Glyph& a = font.glyphs.at('A');
    EXPECT_LT(underline, a.h);
    int lowestInk = 0;
    for (int y = a.y; y < a.y + a.h; ++y)
        for (int x = a.x; x < a.x + a.w; ++x)
            if (font.alphaAt(x, y) != 0) lowestInk = y - a.y;
    EXPECT_GT(underline, lowestInk);
    EXPECT_GT(a.h, 30);  // a 32-point line
}

TEST(FontMaker, MissingTrueTypeFontFails) {
    vorn_test::TempDir dir;
    const std::string command =
        "python3 '" + kTool + "' --out '" + dir.path() + "' --font '" + (dir / "none.ttf") + "' >/dev/null 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_FALSE(vorn_test::exists(dir / "Font.ini"));
    EXPECT_FALSE(vorn_test::exists(dir / "Font.png"));
}

}  // namespace
