/*
 * Checks that Region reads a 1-bit bitmap file into a pixel mask in which white pixels are inside,
 * whatever the file's palette order, header size or row order. It also checks that damaged files
 * are refused with a logged reason while the mask loaded before stays as it was, and that a region
 * named in a script masks hit tests on a widget. Test pictures are made on demand with ImageMagick
 * in a temporary directory and reused by name. Helpers read and patch little-endian 32-bit header
 * fields by byte offset, and print masks as text grids so that a mismatch shows up as a picture.
 */
#include "vorn/gui/Region.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/QuietApp.h"
#include "support/TestSupport.h"
#include "vorn/gui/GuiTestSupport.h"
#include "vorn/gui/Server.h"
#include "vorn/gui/Widget.h"

namespace {

using GUI::Region;

// Builds the value from four bytes, lowest first, the way BMP header fields are stored. The
// unsigned char casts keep bytes above 127 from sign-extending into the higher bits.
uint32_t get32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

// Writes the value lowest byte first, the inverse of get32; the string must already hold four
// bytes at that offset.
void put32(std::string& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
}

// The picture of the tests, 33 x 9 pixels (so that rows need 8 bytes in the
// file): a white rectangle from (3, 1) to (30, 6) and a white pixel in the
// bottom-right corner, on black. White is inside.
constexpr int kWidth = 33;
constexpr int kHeight = 9;
// Mirrors the two shapes that kDraw paints, so expected masks come from this function rather than
// from any file.
bool inside(int x, int y) { return (x >= 3 && x <= 30 && y >= 1 && y <= 6) || (x == 32 && y == 8); }
const char* const kDraw = "-fill white -draw 'rectangle 3,1 30,6' -draw 'point 32,8'";
// The same shapes in black on white; the command that uses them negates the picture afterwards, so
// white is again inside while the palette comes out in the opposite order.
const char* const kDrawInverse = "-fill black -draw 'rectangle 3,1 30,6' -draw 'point 32,8'";

// Prints one character per pixel, top row first, with a line feed after each row; an empty region
// prints as an empty string.
std::string maskText(const Region& region) {
    std::string text;
    for (uint32_t y = 0; y < region.GetHeight(); ++y) {
        for (uint32_t x = 0; x < region.GetWidth(); ++x) text += region.GetMaskBitAt(x, y) ? '#' : '.';
        text += '\n';
    }
    return text;
}

std::string expectedText() {
    std::string text;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) text += inside(x, y) ? '#' : '.';
        text += '\n';
    }
    return text;
}

// The same picture three ways: colour 0 black with the plain 40-byte
// header; colour 0 white (the inverse picture with its colours negated,
// which reverses the palette) with ImageMagick's usual 108-byte header; and
// remapped to a palette, with a 124-byte one. Also an 8-bit grey picture.
// Each is made when a test first asks for it (a 1-bit conversion takes
// ImageMagick a second or two).
class RegionTest : public ::testing::Test {
protected:
    // Returns the cached file when it already exists, so each picture is converted at most once
    // per test directory. For the remapped picture a two-pixel black and white image is made first
    // as the palette for -remap, and +dither keeps every pixel purely black or white.
    std::string make(const std::string& name) {
        if (vorn_test::exists(dir / name)) return dir / name;
        const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
        std::string command;
        if (name == "plain.bmp")
            command = "convert -size " + size + " xc:black " + kDraw + " -type bilevel BMP3:plain.bmp";
        else if (name == "reversed.bmp")
            command = "convert -size " + size + " xc:white " + kDrawInverse + " -type bilevel -negate reversed.bmp";
        else if (name == "remapped.bmp")
            command = "convert -size 2x1 xc:black -fill white -draw 'point 1,0' bw.png && convert -size " + size +
                      " xc:black " + kDraw + " +dither -remap bw.png -type palette -colors 2 remapped.bmp";
        else if (name == "grey.bmp")
            command = "convert -size 4x4 xc:gray50 -type grayscale BMP3:grey.bmp";
        vorn_test::run(dir.path(), command);
        return dir / name;
    }
    std::string bytes(const std::string& name) { return vorn_test::readFile(make(name)); }

    vorn_test::LogCapture log;
    vorn_test::TempDir dir;
};

// The 14-byte file header comes first, so the info header's size sits at offset 14 and the palette
// starts right after that header. A zero first palette entry means colour 0 is black.
TEST_F(RegionTest, BitmapsOfEitherPaletteAndHeaderGiveTheSameRegion) {
    const struct {
        const char* file;
        uint32_t headerSize;
        bool colour0Black;
    } cases[] = {
        {"plain.bmp", 40, true},
        {"reversed.bmp", 108, false},
        {"remapped.bmp", 124, true},
    };
    for (const auto& c : cases) {
        // The files are what the case says they are.
        const std::string b = bytes(c.file);
        // These asserts confirm that each file has the header size and palette order its case
        // claims before the loader is judged on it.
        ASSERT_GT(b.size(), 14u + c.headerSize + 4u) << c.file;
        ASSERT_EQ(get32(b, 14), c.headerSize) << c.file;
        ASSERT_EQ(get32(b, 14 + c.headerSize) == 0, c.colour0Black) << c.file;

        Region region;
        EXPECT_TRUE(region.LoadFromBitmap(make(c.file))) << c.file;
        EXPECT_EQ(region.GetWidth(), static_cast<uint32_t>(kWidth));
        EXPECT_EQ(region.GetHeight(), static_cast<uint32_t>(kHeight));
        EXPECT_EQ(maskText(region), expectedText()) << c.file;
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(RegionTest, TopDownBitmapsAreReadTheRightWayUp) {
    // The plain file turned top-down: the height negated, the rows reversed.
    const std::string b = bytes("plain.bmp");
    // Offset 10 holds where the pixel rows start; everything before it, the headers and palette,
    // is copied unchanged.
    const uint32_t pixels = get32(b, 10);
    // 33 pixels at one bit each need 5 bytes, and BMP rows are padded to a multiple of 4 bytes,
    // giving 8.
    const size_t rowBytes = 8;
    std::string flipped = b.substr(0, pixels);
    for (int row = kHeight - 1; row >= 0; --row) flipped += b.substr(pixels + row * rowBytes, rowBytes);
    // Offset 22 holds the height; a negative height marks rows stored top row first, matching the
    // reversed copy above.
    put32(flipped, 22, static_cast<uint32_t>(-kHeight));
    dir.write("topdown.bmp", flipped);
    Region region;
    EXPECT_TRUE(region.LoadFromBitmap(dir / "topdown.bmp"));
    EXPECT_EQ(maskText(region), expectedText());
}

TEST_F(RegionTest, DamagedFilesAreRefusedAndLeaveTheRegionAsItWas) {
    const std::string good = bytes("plain.bmp");
    const uint32_t pixels = get32(good, 10);
    const auto patched = [&](size_t at, uint32_t value) {
        std::string b = good;
        put32(b, at, value);
        return b;
    };
    // Offsets 18 and 22 hold width and height. A width of 0x7FFFFFFF times a height of 9 overflows
    // the area, and a height of 1000 needs 8000 bytes of pixels that the file does not have. The
    // 40-byte cut ends inside the info header, and the 56-byte cut keeps both headers but only
    // part of the palette that starts at 54.
    const struct {
        const char* name;
        std::string contents;  // none: the file is not written
        const char* message;
    } cases[] = {
        {"missing.bmp", "", "invalid bitmap file"},
        {"eight.bmp", "BM345678", "invalid bitmap file"},
        {"grey.bmp", bytes("grey.bmp"), "invalid bitmap file"},
        {"notbm.bmp", "XY" + good.substr(2), "invalid bitmap file"},
        {"headers-cut.bmp", good.substr(0, 40), "invalid bitmap file"},
        {"palette-cut.bmp", good.substr(0, 56), "the header or palette is cut off"},
        {"header-size-huge.bmp", patched(14, 0xFFFFFFF0u), "the header or palette is cut off"},
        {"width-zero.bmp", patched(18, 0), "no width or no height"},
        {"width-negative.bmp", patched(18, static_cast<uint32_t>(-33)), "no width or no height"},
        {"height-zero.bmp", patched(22, 0), "no width or no height"},
        {"sizes-overflow.bmp", patched(22, 0x80000000u), "sizes too large"},
        {"area-overflow.bmp", patched(18, 0x7FFFFFFFu), "sizes too large"},
        {"offset-past-end.bmp", patched(10, 0xFFFFFFF0u), "the pixels are cut off"},
        {"pixels-cut.bmp", good.substr(0, pixels + 8 * kHeight - 1), "the pixels are cut off"},
        {"too-tall.bmp", patched(22, 1000), "the pixels are cut off"},
    };
    Region region;
    ASSERT_TRUE(region.LoadFromBitmap(make("plain.bmp")));
    for (const auto& c : cases) {
        // An empty content leaves the file unwritten, so missing.bmp does not exist on disk.
        if (!c.contents.empty()) dir.write(c.name, c.contents);
        // Clearing the log makes the last line belong to this load.
        log.clear();
        EXPECT_FALSE(region.LoadFromBitmap(dir / c.name)) << c.name;
        const std::vector<std::string> lines = log.lines();
        ASSERT_FALSE(lines.empty()) << c.name;
        const std::string& last = lines.back();
        EXPECT_NE(last.find("Region::LoadFromBitmap - "), std::string::npos) << last;
        EXPECT_NE(last.find("'" + (dir / c.name) + "'"), std::string::npos) << last;
        EXPECT_NE(last.find(c.message), std::string::npos) << last;
        // The region loaded from plain.bmp before the loop must still hold that mask after every
        // refused file.
        EXPECT_EQ(maskText(region), expectedText()) << c.name;
    }
    // A new region that cannot be read contains nothing.
    Region empty;
    // A region that never loaded reports width 0 and no bit set.
    EXPECT_FALSE(empty.LoadFromBitmap(make("grey.bmp")));
    EXPECT_EQ(empty.GetWidth(), 0u);
    EXPECT_FALSE(empty.GetMaskBitAt(0, 0));
}

TEST_F(RegionTest, PointsOutsideTheMaskAreOutside) {
    Region region;
    ASSERT_TRUE(region.LoadFromBitmap(make("plain.bmp")));
    EXPECT_TRUE(region.GetMaskBitAt(32, 8));
    // Coordinates are unsigned, so -1 becomes the largest value and is outside like any x at or
    // past the width; after Release no point is inside.
    EXPECT_FALSE(region.GetMaskBitAt(33, 8)) << "x equal to the width";
    EXPECT_FALSE(region.GetMaskBitAt(32, 9));
    EXPECT_FALSE(region.GetMaskBitAt(static_cast<uint32_t>(-1), 3));
    region.Release();
    EXPECT_FALSE(region.GetMaskBitAt(5, 3));
}

// A region list of a script masks a widget stretched over twice the size.
TEST_F(RegionTest, ScriptRegionsMaskTheirWidgets) {
    vorn_test::QuietApp app;
    gui_test::ClipOnlyGraphServer graph;
    GUI::Server server(nullptr, nullptr);
    // The mask comes from the reversed-palette file, so white is inside here as well. The region
    // list declares it as Mask, and the lookup below uses MASK, so region names ignore case.
    dir.write("masked.agui", "regionlist\n{\n  Mask " + make("reversed.bmp") +
                                 "\n}\nWidget masked\n{\n  AreaRect 100 100 66 18\n  Region mask\n}\n");
    server.LoadScript(dir / "masked.agui");
    GUI::Widget* masked = server.GetRoot()->GetChild("masked", false);
    ASSERT_NE(masked, nullptr);
    ASSERT_EQ(masked->GetRegion(), server.GetRegion("MASK"));
    // The widget is 66 x 18, twice the 33 x 9 mask, so widget-relative points halve onto mask
    // pixels: (10, 4) gives (5, 2), inside; (2, 4) gives (1, 2), outside; (65, 17) gives (32, 8),
    // the corner pixel; (63, 17) gives (31, 8), outside; (10, 0) gives (5, 0) in the empty top
    // row.
    const struct {
        int x, y;
        bool hit;
    } points[] = {{100 + 10, 100 + 4, true},
                  {100 + 2, 100 + 4, false},
                  {100 + 65, 100 + 17, true},
                  {100 + 63, 100 + 17, false},
                  {100 + 10, 100 + 0, false}};
    for (const auto& p : points)
        EXPECT_EQ(server.GetRoot()->GetChildAtPos(p.x, p.y, true, true) == masked, p.hit) << p.x << "," << p.y;
}

}  // namespace
