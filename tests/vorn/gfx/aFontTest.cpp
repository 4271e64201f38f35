#include "vorn/gfx/aFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/MacUtils.h"
#include "support/TestSupport.h"
#include "vorn/gfx/GfxTestSupport.h"
#include "vorn/gfx/aGDI.h"
#include "vorn/locale/aLocaleServer.h"

namespace {

using gfx_test::GraphFixture;
using gfx_test::Screen;

const std::string kFontMaker = std::string(VORN_SOURCE_DIR) + "/tools/fontmaker/fontmaker.py";

// 'A' as in the metrics example: 10 x 20, one pixel before, two after,
// three of char spacing. The texture is white everywhere, so a printed
// glyph is a plain white block wherever it is sampled.
const char* const kBlockGeneral = "[General]\nFormat16 = 4444\nFormat32 = 8888\nTexture = tex.png\nCharSpacing = 3\n";
const char* const kBlockChars = "[Charlist]\n41 = 0 0 10 20 1 2\n";

// The bounding box of the lit pixels and their number.
struct Ink {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;  // right and bottom inclusive
    int count = 0;
};

Ink inkOf(const Screen& screen, int threshold = 128) {
    Ink ink;
    for (int y = 0; y < gfx_test::kScreenHeight; ++y)
        for (int x = 0; x < gfx_test::kScreenWidth; ++x) {
            const gfx_test::Rgba p = screen.at(x, y);
            if (std::max({p.r, p.g, p.b}) < threshold) continue;
            ++ink.count;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
}

class FontTest : public GraphFixture {
protected:
    void SetUp() override {
        GraphFixture::SetUp();
        vorn_test::run(dir.path(), "convert -size 64x32 xc:white tex.png");
    }
    // A font file beside the white texture.
    std::string font(const std::string& name, const std::string& text) {
        dir.write(name, text);
        return dir / name;
    }
    std::string blockFont(const std::string& extraGeneral = "", const std::string& extraChars = "") {
        return font("block.ini", kBlockGeneral + extraGeneral + kBlockChars + extraChars);
    }
    // Opens a frame on a black screen.
    void begin() {
        graph->setBgColor(0xFF000000);
        ASSERT_TRUE(graph->beginScene());
    }

    vorn_test::LogCapture log;
    vorn_test::TempDir dir;
};

TEST_F(FontTest, MeasuresAtScaleAndPixelHeight) {
    aFont f(blockFont("", "C0 = 0 0 4 20 0 0\n"));
    EXPECT_EQ(f.getFontHeight(), 20);
    EXPECT_EQ(f.getCharSpacing(), 3);
    EXPECT_EQ(f.getColor(), 0xFFFFFFFFu);
    EXPECT_EQ(f.getSize(), 1);

    const struct {
        float size, scale, width, height;
    } cases[] = {{1, 1, 26, 20}, {2, 2, 52, 40}, {-10, 0.5f, 13, 10}, {0, 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        f.setSize(c.size);
        EXPECT_EQ(f.getSize(), c.size);
        EXPECT_FLOAT_EQ(f.getCharScale(), c.scale);
        const D3DXVECTOR2 wide = f.getTextRect(std::wstring(L"AA"));
        const D3DXVECTOR2 bytes = f.getTextRect(std::string("AA"));
        EXPECT_FLOAT_EQ(wide.x, c.width);
        EXPECT_FLOAT_EQ(wide.y, c.height);
        EXPECT_FLOAT_EQ(bytes.x, c.width);
        EXPECT_FLOAT_EQ(bytes.y, c.height);
    }

    f.setSize(1);
    const struct {
        std::wstring text;
        float width;
    } texts[] = {
        {L"", 0},
        {L"A", 10},
        // 'Z' and codes above 16 bits have no glyph and add nothing, but
        // still count as positions: the last 'A' is not the last index.
        {L"AZ", 15},
        {L"ZA", 11},
        {L"A\U0001F600A", 26},
        {L"A\x00C0", 19},  // 10 + 2 + 3, then 4
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(WStringToString(t.text));
        EXPECT_FLOAT_EQ(f.getTextRect(t.text).x, t.width);
    }
    // In 8-bit text every byte is a code 0-255.
    EXPECT_FLOAT_EQ(f.getTextRect(std::string("A\xC0")).x, 19);
    EXPECT_TRUE(f.isCharValid(0xC0));
    EXPECT_FALSE(f.isCharValid(L'Z'));
    EXPECT_FALSE(f.isCharValid(static_cast<wchar_t>(0x10041)));  // not 'A' modulo 16 bits
    EXPECT_EQ(f.getCharRect(L'A').w, 10);
    EXPECT_EQ(f.getCharRect(L'Z').w, 0);
    EXPECT_EQ(f.getCharDA(L'A'), 1);
    EXPECT_EQ(f.getCharDC(L'A'), 2);
    EXPECT_EQ(f.getCharDA(L'Z'), 0);
    EXPECT_EQ(f.getCharDC(L'Z'), 0);
}

// Glyphs are found by code up to the highest 16-bit code, and a font
// read again from another file keeps none of the first file's glyphs.
TEST_F(FontTest, FindsGlyphsAcrossTheCodeRangeAndForgetsThemWhenReadAgain) {
    aFont f(blockFont("", "0 = 0 0 4 20 0 0\nFFFF = 0 0 6 20 0 0\n"));
    const struct {
        unsigned code;
        bool first, second;  // valid after the first file, after the second
    } cases[] = {
        {0, true, false},       {0x40, false, false},  {0x41, true, true},      {0x42, false, false},
        {0xFFFE, false, false}, {0xFFFF, true, false}, {0x10000, false, false}, {0xFFFFFFFFu, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(f.isCharValid(static_cast<wchar_t>(c.code)), c.first);
    }
    EXPECT_EQ(f.getCharRect(static_cast<wchar_t>(0xFFFF)).w, 6);
    ASSERT_TRUE(f.Create(blockFont()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(f.isCharValid(static_cast<wchar_t>(c.code)), c.second);
    }
    EXPECT_FLOAT_EQ(f.getTextRect(std::wstring(L"A\xFFFF")).x, 15);  // as "AZ": a position, no glyph
}

TEST_F(FontTest, UnderscoreMarksUnderlinesOnlyWithAnOffset) {
    // Without an offset '_' is an ordinary character, or nothing without a glyph.
    aFont plain(font("plain.ini", std::string(kBlockGeneral) + kBlockChars + "5F = 20 0 6 20 0 0\n"));
    EXPECT_FLOAT_EQ(plain.getTextRect(std::wstring(L"_A")).x, 6 + 3 + 1 + 10);
    aFont none(blockFont());
    EXPECT_FLOAT_EQ(none.getTextRect(std::wstring(L"_A")).x, 11);
    EXPECT_EQ(none.getUnderlineDY(), 0);
    EXPECT_EQ(none.getUnderlineColor(), 0xFFFFFFFFu);

    // With an offset it takes no room, glyph or not.
    aFont marked(font("marked.ini", std::string(kBlockGeneral) + "UnderlineDY = 22.5\nUnderlineColor = FFFF0000\n" +
                                        kBlockChars + "5F = 20 0 6 20 0 0\n"));
    EXPECT_EQ(marked.getUnderlineDY(), 22.5f);
    EXPECT_EQ(marked.getUnderlineColor(), 0xFFFF0000u);
    // '_' at index 0 still makes 'A' the second character.
    EXPECT_FLOAT_EQ(marked.getTextRect(std::wstring(L"_A")).x, 11);
    EXPECT_FLOAT_EQ(marked.getTextRect(std::wstring(L"A_A")).x, 26);
}

// Damaged or incomplete font files: each logs its line. Those that leave no
// glyph or no texture fail; the font still measures and prints nothing.
TEST_F(FontTest, DamagedFontFiles) {
    const struct {
        const char* name;
        std::string text;
        bool loads;
        const char* logged;
    } cases[] = {
        {"missing", "", false, "aFont. Cannot read font file "},
        {"no charlist", kBlockGeneral, false, "aFont. No characters in "},
        {"no general", kBlockChars, false, "Cannot find key \"Texture\""},
        {"garbage glyphs", std::string(kBlockGeneral) + "[Charlist]\n41 = x y z\n42 = 99999 0 1 1 0 0\n", false,
         "aFont. Bad character line in "},
        {"missing texture",
         "[General]\nFormat16 = 4444\nTexture = none.png\nCharSpacing = 0\n" + std::string(kBlockChars), false,
         "none.png\" load failed"},
        {"unknown format",
         "[General]\nFormat16 = 4444\nFormat32 = 7777\nTexture = tex.png\n" + std::string(kBlockChars), true,
         "aFont. Unknown texture format: "},
        {"no formats", "[General]\nTexture = tex.png\nCharSpacing = 0\n" + std::string(kBlockChars), true,
         "Cannot find key \"Format16\""},
        {"garbage numbers", std::string(kBlockGeneral) + "UnderlineDY = inf\nUnderlineColor = zz\n" + kBlockChars, true,
         "aFont. Bad UnderlineDY in "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        const std::string file = std::string(c.name) == "missing" ? dir / "none.ini" : font("damaged.ini", c.text);
        aFont f(file);
        EXPECT_EQ(f.Create(file), c.loads);
        EXPECT_TRUE(log.contains(c.logged)) << c.logged;
        EXPECT_TRUE(std::isfinite(f.getTextRect(std::wstring(L"AB")).x));
        if (!c.loads && f.getFontHeight() == 0) {
            f.setSize(-10);  // no height to scale to
            EXPECT_EQ(f.getCharScale(), 0);
        }
        ASSERT_TRUE(graph->beginScene());
        f.print(10, 10, std::wstring(L"AB"));
        graph->endScene();
    }
    // The garbage numbers fall back to their defaults.
    log.clear();
    aFont f(font("damaged.ini", std::string(kBlockGeneral) + "UnderlineDY = inf\nUnderlineColor = zz\n" + kBlockChars));
    EXPECT_EQ(f.getUnderlineDY(), 0);
    EXPECT_EQ(f.getUnderlineColor(), 0xFFFFFFFFu);
    EXPECT_TRUE(log.contains("aFont. Bad UnderlineColor in "));
}

TEST_F(FontTest, FontsShareOneUnderlineDrawer) {
    ASSERT_EQ(aFont::getFontCount(), 0);
    EXPECT_EQ(aFont::getGDI(), nullptr);
    auto first = std::make_unique<aFont>(blockFont());
    aGDI* shared = aFont::getGDI();
    ASSERT_NE(shared, nullptr);
    auto second = std::make_unique<aFont>(blockFont());
    EXPECT_EQ(aFont::getGDI(), shared);
    EXPECT_EQ(aFont::getFontCount(), 2);
    // Reading the file again does not count the font twice.
    EXPECT_TRUE(second->Create(blockFont()));
    EXPECT_EQ(aFont::getFontCount(), 2);
    first.reset();
    EXPECT_EQ(aFont::getGDI(), shared);
    second.reset();
    EXPECT_EQ(aFont::getFontCount(), 0);
    EXPECT_EQ(aFont::getGDI(), nullptr);
    aFont third(blockFont());
    EXPECT_NE(aFont::getGDI(), nullptr);
    EXPECT_EQ(aFont::getFontCount(), 1);
}

// "AA" in white blocks: the first glyph 10 wide, then 2 + 3 + 1 of space,
// then the second; the ink must fill exactly the expected box less the gap.
TEST_F(FontTest, PrintFlagsPlaceTheText) {
    aFont f(blockFont());
    const struct {
        int flags;
        float size, x, y;
        int left, top;  // where the text's box must begin
    } cases[] = {
        {0, 1, 10, 10, 10, 10},
        {aFont::PF_CENTER_X, 1, 60, 10, 47, 10},
        {aFont::PF_RIGHT, 1, 100, 10, 74, 10},
        {aFont::PF_RIGHT | aFont::PF_CENTER_X, 1, 100, 10, 74, 10},
        {aFont::PF_CENTER_Y, 1, 10, 40, 10, 30},
        {aFont::PF_CENTER_X | aFont::PF_CENTER_Y, 1, 60, 40, 47, 30},
        {aFont::PF_BOTTOM, 1, 10, 90, 10, 70},
        {aFont::PF_BOTTOM | aFont::PF_CENTER_Y, 1, 10, 90, 10, 70},
        {aFont::PF_RIGHT | aFont::PF_PIXEL, 1, 100.3f, 10.2f, 74, 10},
        {0, 2, 5, 5, 5, 5},
        {aFont::PF_CENTER_X | aFont::PF_CENTER_Y, -10, 64, 48, 58, 43},  // 13 x 10: 57.5 .. 70.5
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("flags " + std::to_string(c.flags) + " size " + std::to_string(c.size));
        f.setSize(c.size);
        const float scale = f.getCharScale();
        const int width = int(std::lround(26 * scale)), height = int(std::lround(20 * scale));
        begin();
        f.print(c.x, c.y, std::wstring(L"AA"), c.flags);
        const Screen screen(*graph);
        graph->endScene();
        const Ink ink = inkOf(screen);
        EXPECT_NEAR(ink.left, c.left, c.size < 0 ? 1 : 0);
        EXPECT_EQ(ink.top, c.top);
        EXPECT_NEAR(ink.right, c.left + width - 1, c.size < 0 ? 1 : 0);
        EXPECT_EQ(ink.bottom, c.top + height - 1);
        // Two glyphs and the gap between them.
        EXPECT_NEAR(ink.count, 2 * int(std::lround(10 * scale)) * height, c.size < 0 ? 2 * height : 0);
        if (c.size == 1) {
            EXPECT_TRUE(gfx_test::near(screen.at(c.left + 12, c.top + 5), 0, 0, 0));
            EXPECT_TRUE(gfx_test::near(screen.at(c.left + 9, c.top + 5), 255, 255, 255));
            EXPECT_TRUE(gfx_test::near(screen.at(c.left + 16, c.top + 5), 255, 255, 255));
        }
    }
}

TEST_F(FontTest, PrintsInItsColourSkipsUnknownCharactersAndKeepsToTheClipRegion) {
    aFont f(blockFont("", "C0 = 0 0 4 20 0 0\n"));
    f.setColor(0xFF00FF00);
    begin();
    // 'Z' is skipped; the 8-bit 0xC0 is the glyph of code 0xC0.
    f.print(10, 10, std::string("ZA\xC0"));
    graph->setClipRegion(aRect(60, 0, 20, 96));
    f.print(50, 50, std::wstring(L"AA"));
    graph->setClipRegion(aRect(0, 0, gfx_test::kScreenWidth, gfx_test::kScreenHeight));
    const Screen screen(*graph);
    graph->endScene();
    // 'A' is at index 1, so its space before counts although nothing was
    // drawn before it: A at 11..20, then C0 at 11 + 15 = 26..29.
    const struct { int x, g; } row[] = {{10, 0}, {11, 255}, {20, 255}, {21, 0}, {25, 0}, {26, 255}, {29, 255}, {30, 0}};
    for (const auto& p : row) EXPECT_TRUE(gfx_test::near(screen.at(p.x, 15), 0, p.g, 0)) << p.x;
    // Clipped: the first glyph (50..59) is cut away, the second (66..75)
    // shows only up to 79.
    for (int x = 40; x < gfx_test::kScreenWidth; ++x) {
        const bool lit = x >= 66 && x < 76;
        EXPECT_TRUE(gfx_test::near(screen.at(x, 55), 0, lit ? 255 : 0, 0)) << x;
    }
}

TEST_F(FontTest, UnderlinesTheGlyphAfterTheMark) {
    const struct {
        const char* colourLine;
        int r, g, b;  // the line's colour; the text is blue
    } cases[] = {{"UnderlineColor = FFFF0000\n", 255, 0, 0}, {"UnderlineColor = 0\n", 0, 0, 255}, {"", 255, 255, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colourLine);
        aFont f(blockFont(std::string("UnderlineDY = 22.5\n") + c.colourLine, "5F = 0 0 6 20 0 0\n"));
        f.setColor(0xFF0000FF);
        begin();
        f.print(10, 10, std::wstring(L"A_A"));
        const Screen screen(*graph);
        graph->endScene();
        // The '_' is not drawn and takes no room: the second A at 26.
        EXPECT_TRUE(gfx_test::near(screen.at(12, 15), 0, 0, 255));
        EXPECT_TRUE(gfx_test::near(screen.at(30, 15), 0, 0, 255));
        EXPECT_TRUE(gfx_test::near(screen.at(22, 15), 0, 0, 0));
        // The line runs 22.5 below the top under the second A and its
        // advance: from the mark at 25 (less half a pixel) to 26 + 15 (plus half).
        for (int x : {25, 30, 40}) EXPECT_TRUE(gfx_test::near(screen.at(x, 32), c.r, c.g, c.b)) << x;
        for (int x : {12, 18, 23, 43}) EXPECT_TRUE(gfx_test::near(screen.at(x, 32), 0, 0, 0)) << x;
    }

    // At size 2 the offset scales too: the second A at 42..61, the line at
    // 10 + 45 = 55 from 40 to 72, below the glyphs' foot at 49.
    aFont f(blockFont("UnderlineDY = 22.5\nUnderlineColor = FFFF0000\n"));
    f.setColor(0xFF0000FF);
    f.setSize(2);
    begin();
    f.print(10, 10, std::wstring(L"A_A"));
    const Screen screen(*graph);
    graph->endScene();
    for (int x : {41, 50, 70}) EXPECT_TRUE(gfx_test::near(screen.at(x, 55), 255, 0, 0)) << x;
    for (int x : {20, 75}) EXPECT_TRUE(gfx_test::near(screen.at(x, 55), 0, 0, 0)) << x;
    EXPECT_TRUE(gfx_test::near(screen.at(50, 32), 0, 0, 255));
}

// A string in real glyphs made by the font maker: the ink lies inside the
// box the font measures, and there is plenty of it.
TEST_F(FontTest, PrintsReadableGlyphsInsideTheMeasuredBox) {
    vorn_test::run(dir.path(),
                   "python3 '" + kFontMaker + "' --out fonts --name Sans --size 14 --chars 'Hello Wrd' >/dev/null");
    aFont f(dir / "fonts/Sans.ini");
    ASSERT_TRUE(f.Create(dir / "fonts/Sans.ini"));
    EXPECT_GT(f.getFontHeight(), 10);
    const std::wstring text = Utf8ToUnicode("Hello World");
    const D3DXVECTOR2 box = f.getTextRect(text);
    ASSERT_GT(box.x, 50);
    ASSERT_LT(box.x, 120);

    begin();
    f.print(5, 30, text);
    const Screen screen(*graph);
    graph->endScene();
    const Ink ink = inkOf(screen, 64);
    EXPECT_GE(ink.left, 5);
    EXPECT_GE(ink.top, 30);
    EXPECT_LT(ink.right, 5 + int(std::ceil(box.x)));
    EXPECT_LT(ink.bottom, 30 + int(std::ceil(box.y)));
    // Letters, not blocks: well under a third of the box is lit, but much of it.
    EXPECT_GT(ink.count, 80);
    EXPECT_LT(ink.count, int(box.x * box.y / 3));
    // 'H' starts the line: its left stem is near the left edge and the
    // text reaches the box's far end ('d').
    EXPECT_LE(ink.left, 8);
    EXPECT_GE(ink.right, 5 + int(box.x) - 4);
    EXPECT_FALSE(log.contains("aFont."));
}

// A font made while there is no graph server has no texture and no line
// drawer to draw with: it still measures, and prints nothing once a graph
// server exists.
TEST(FontWithoutGraphServer, MeasuresAndDrawsNothing) {
    vorn_test::LogCapture log;
    vorn_test::TempDir dir;
    vorn_test::run(dir.path(), "convert -size 64x32 xc:white tex.png");
    dir.write("block.ini", std::string(kBlockGeneral) + "UnderlineDY = 22.5\n" + kBlockChars);
    {
        // No application at all.
        aFont f(dir / "block.ini");
        EXPECT_FLOAT_EQ(f.getTextRect(std::wstring(L"AA")).x, 26);
        f.print(0, 0, std::wstring(L"_AA"), aFont::PF_CENTER_X);
    }
    setenv("SDL_VIDEODRIVER", std::getenv("DISPLAY") != nullptr ? "x11" : "offscreen", 0);
    {
        gfx_test::QuietApp app;
        aFont f(dir / "block.ini");
        EXPECT_FALSE(f.Create(dir / "block.ini"));
        EXPECT_TRUE(log.contains("aGraphServer object not created"));
        auto graph = std::make_unique<aGraphServer>(gfx_test::kScreenWidth, gfx_test::kScreenHeight, false, true, "gfx",
                                                    101, false, false);
        ASSERT_NE(graph->getDevice(), nullptr);
        graph->setBgColor(0xFF000000);
        ASSERT_TRUE(graph->beginScene());
        f.print(10, 10, std::wstring(L"_AA"));
        f.print(10, 40, std::string("AA"), aFont::PF_PIXEL);
        const Screen screen(*graph);
        graph->endScene();
        EXPECT_EQ(inkOf(screen, 16).count, 0);
        graph.reset();
    }
    MacShutdownPlatform();
}

}  // namespace
