#include "vorn/gfx/aFontFile.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TestSupport.h"

// The reader alone: no application, no graph server, and no texture is
// looked at (the named one does not exist).

namespace {

class FontFileTest : public ::testing::Test {
protected:
    std::string font(const std::string& text) {
        dir.write("font.ini", text);
        return dir / "font.ini";
    }
    static const aFontFile::Char* glyph(const aFontFile& file, uint16_t code) {
        const auto found = file.chars.find(code);
        return found != file.chars.end() ? &found->second : nullptr;
    }

    vorn_test::LogCapture log;
    vorn_test::TempDir dir;
};

TEST_F(FontFileTest, ReadsTheGeneralKeysAndTheGlyphs) {
    aFontFile file;
    ASSERT_TRUE(
        file.load(font("[General]\nFormat16 = 1555\nFormat32 = 0565\nTexture = glyphs/Font.png\n"
                       "CharSpacing = -1.5\nUnderlineDY = 15\nUnderlineColor = 80FF0000\n"
                       "[Charlist]\n41 = 2 0 14 20 0 1\n  e9 = 30 40 8 12 -1 0.5\n")));
    EXPECT_EQ(file.format16, 1555);
    EXPECT_EQ(file.format32, 565);
    EXPECT_EQ(file.texture, "glyphs/Font.png");
    EXPECT_EQ(file.charSpacing, -1.5f);
    EXPECT_EQ(file.underlineDY, 15.0f);
    EXPECT_EQ(file.underlineColor, 0x80FF0000u);
    EXPECT_EQ(file.height, 20.0f);
    ASSERT_EQ(file.chars.size(), 2u);
    const aFontFile::Char* e = glyph(file, 0xE9);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->rect.x, 30);
    EXPECT_EQ(e->rect.y, 40);
    EXPECT_EQ(e->rect.w, 8);
    EXPECT_EQ(e->rect.h, 12);
    EXPECT_EQ(e->before, -1.0f);
    EXPECT_EQ(e->after, 0.5f);
    EXPECT_EQ(glyph(file, 0x41)->rect.w, 14);
    EXPECT_FALSE(log.contains("aFont."));

    // Format32 defaults to Format16; the optional keys to no underline.
    // Loading again replaces everything.
    ASSERT_TRUE(
        file.load(font("[General]\nFormat16 = 4444\nTexture = t.png\nCharSpacing = 0\n"
                       "[Charlist]\n42 = 0 0 5 9 0 0\n")));
    EXPECT_EQ(file.format32, 4444);
    EXPECT_EQ(file.underlineDY, 0.0f);
    EXPECT_EQ(file.underlineColor, 0xFFFFFFFFu);
    EXPECT_EQ(file.height, 9.0f);
    EXPECT_EQ(file.chars.size(), 1u);
    EXPECT_EQ(glyph(file, 0x41), nullptr);
}

TEST_F(FontFileTest, CharlistKeysAndLines) {
    aFontFile f;
    f.load(
        font("[General]\nFormat16 = 4444\nTexture = tex.png\nCharSpacing = 3\n"
             "[Charlist]\n41 = 0 0 10 20 1 2\n"
             "1F600 = 0 0 30 30 0 0\n"  // beyond 16 bits: skipped, no height
             "42 = 0 0 5 25 0 0\n"      // after the skipped key
             "43 = 0 0 5 20 0 0\n"
             "43 = 1 2 7 8 0.5 1.5\n"     // twice: the later numbers
             "0x44 = 0x10 010 3 4 0 0\n"  // "%hi": hex and octal values
             "zz = 0 0 5 5 0 0\n"         // not a hexadecimal number
             "45 = 0 0 5\n"               // too few numbers
             "46 = 0 0 70000 5 0 0\n"     // does not fit 16 bits
             "47 = 0 0 -5 5 0 0\n"        // a negative size
             "48 = 0 0 5 5 nan 0\n"       // not a finite spacing
             "49 = a b c d e f\n"
             "41 = 1 1\n"));  // a bad line after a good one keeps the good numbers
    EXPECT_EQ(f.height, 25);
    const aFontFile::Char* c = glyph(f, 'C');
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->rect.x, 1);
    EXPECT_EQ(c->rect.y, 2);
    EXPECT_EQ(c->rect.w, 7);
    EXPECT_EQ(c->rect.h, 8);
    EXPECT_EQ(c->before, 0.5f);
    EXPECT_EQ(c->after, 1.5f);
    ASSERT_NE(glyph(f, 'D'), nullptr);
    EXPECT_EQ(glyph(f, 'D')->rect.x, 16);
    EXPECT_EQ(glyph(f, 'D')->rect.y, 8);
    ASSERT_NE(glyph(f, 'A'), nullptr);
    EXPECT_EQ(glyph(f, 'A')->rect.w, 10);
    EXPECT_NE(glyph(f, 'B'), nullptr);
    EXPECT_EQ(glyph(f, 0xF600), nullptr);  // not 0x1F600 cut to 16 bits
    for (char bad : {'E', 'F', 'G', 'H', 'I'}) EXPECT_EQ(glyph(f, bad), nullptr) << bad;
    EXPECT_EQ(f.chars.size(), 4u);
    EXPECT_TRUE(log.contains("aFont. Bad character code in " + (dir / "font.ini") + ": zz"));
    EXPECT_EQ(log.count("aFont. Bad character line in "), 6);
    EXPECT_TRUE(log.contains(": 46 = 0 0 70000 5 0 0"));
}

// A missing file leaves the defaults; damaged numbers fall back to theirs.
TEST_F(FontFileTest, DamagedFilesGiveTheDefaults) {
    aFontFile file;
    ASSERT_TRUE(file.load(font("[General]\nTexture = t.png\n[Charlist]\n41 = 0 0 1 1 0 0\n")));
    EXPECT_TRUE(log.contains("Cannot find key \"Format16\""));
    EXPECT_EQ(file.format16, 0);
    EXPECT_EQ(file.format32, 0);

    log.clear();
    EXPECT_FALSE(file.load(dir / "none.ini"));
    EXPECT_TRUE(log.contains("aFont. Cannot read font file " + (dir / "none.ini")));
    EXPECT_TRUE(file.texture.empty());
    EXPECT_TRUE(file.chars.empty());
    EXPECT_EQ(file.height, 0.0f);

    log.clear();
    ASSERT_TRUE(
        file.load(font("[General]\nFormat16 = 4444\nTexture = t.png\nCharSpacing = nan\n"
                       "UnderlineDY = inf\nUnderlineColor = zz\n")));
    EXPECT_EQ(file.charSpacing, 0.0f);
    EXPECT_EQ(file.underlineDY, 0.0f);
    EXPECT_EQ(file.underlineColor, 0xFFFFFFFFu);
    for (const char* line :
         {"aFont. Bad CharSpacing in ", "aFont. Bad UnderlineDY in ", "aFont. Bad UnderlineColor in "})
        EXPECT_TRUE(log.contains(line + (dir / "font.ini"))) << line;
    EXPECT_TRUE(file.chars.empty());
}

}  // namespace
