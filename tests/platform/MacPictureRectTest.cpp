#include "platform/MacPictureRect.h"

#include <gtest/gtest.h>

namespace {

// The 1024 x 768 picture in windows and screens of other shapes: it keeps
// its shape at the largest scale that fits, centred.
TEST(PictureRect, KeepsTheShapeInEveryWindow) {
    const struct {
        const char* name;
        int windowWidth, windowHeight;
        MacPictureRect picture;
    } cases[] = {
        {"16:9 full screen", 1920, 1080, {240, 0, 1440, 1080}},   {"5:4 full screen", 1280, 1024, {0, 32, 1280, 960}},
        {"the picture's own size", 1024, 768, {0, 0, 1024, 768}}, {"smaller, same shape", 800, 600, {0, 0, 800, 600}},
        {"a window made wide", 1000, 500, {166, 0, 667, 500}},    {"a window made tall", 300, 900, {0, 337, 300, 225}},
        {"twice the picture", 2048, 1536, {0, 0, 2048, 1536}},    {"no window yet", 0, 0, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const MacPictureRect r = MacFitPicture(c.windowWidth, c.windowHeight, 1024, 768);
        EXPECT_EQ(r.x, c.picture.x) << c.name;
        EXPECT_EQ(r.y, c.picture.y) << c.name;
        EXPECT_EQ(r.width, c.picture.width) << c.name;
        EXPECT_EQ(r.height, c.picture.height) << c.name;
    }
}

// The mouse goes through the same rectangle: a window pixel over the
// picture gives the logical point drawn there; pixels in the bars (and
// outside the window) clamp to the picture's edge.
TEST(PictureRect, MapsTheMouseThroughThePicture) {
    const struct {
        const char* name;
        int windowWidth, windowHeight;
        int windowX, windowY;
        int x, y;
    } cases[] = {
        {"16:9 middle", 1920, 1080, 960, 540, 512, 384},
        {"16:9 picture's top-left", 1920, 1080, 240, 0, 0, 0},
        {"16:9 picture's bottom-right", 1920, 1080, 1679, 1079, 1023, 767},
        {"16:9 left bar", 1920, 1080, 100, 540, 0, 384},
        {"16:9 right bar", 1920, 1080, 1800, 270, 1023, 192},
        {"5:4 top bar", 1280, 1024, 640, 10, 512, 0},
        {"5:4 bottom bar", 1280, 1024, 640, 1000, 512, 767},
        {"5:4 first picture row", 1280, 1024, 5, 32, 4, 0},
        {"same size", 1024, 768, 300, 200, 300, 200},
        {"twice the size: halved", 2048, 1536, 301, 201, 150, 100},
        {"outside the window", 1024, 768, -20, 900, 0, 767},
        {"wide window", 1000, 500, 166 + 333, 250, 511, 384},
    };
    for (const auto& c : cases) {
        const MacPictureRect r = MacFitPicture(c.windowWidth, c.windowHeight, 1024, 768);
        int x = -1, y = -1;
        MacWindowToLogical(r, 1024, 768, c.windowX, c.windowY, x, y);
        EXPECT_EQ(x, c.x) << c.name;
        EXPECT_EQ(y, c.y) << c.name;
    }

    // Putting the mouse on a logical point puts it inside the picture.
    int wx = -1, wy = -1;
    MacLogicalToWindow(MacFitPicture(1920, 1080, 1024, 768), 1024, 768, 512, 384, wx, wy);
    EXPECT_EQ(wx, 960);
    EXPECT_EQ(wy, 540);
    MacLogicalToWindow(MacFitPicture(1280, 1024, 1024, 768), 1024, 768, 0, 0, wx, wy);
    EXPECT_EQ(wx, 0);
    EXPECT_EQ(wy, 32);
}

}  // namespace
