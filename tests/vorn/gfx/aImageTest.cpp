#include "vorn/gfx/aImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "device/IDirect3DTexture8.h"
#include "support/TestSupport.h"
#include "vorn/gfx/GfxTestSupport.h"

namespace {

using gfx_test::GraphFixture;
using gfx_test::Screen;

class ImageTest : public GraphFixture {
protected:
    // An empty image of width x height filled by `at(x, y)`.
    void fill(aImage& image, uint32_t width, uint32_t height, const std::function<uint32_t(int, int)>& at) {
        ASSERT_TRUE(image.create(width, height));
        aImage::LockInfo info;
        ASSERT_TRUE(image.lock(info));
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x) info.pixels[y * info.pitch + x] = at(int(x), int(y));
        image.unlock();
    }
    static uint32_t pixel(const aImage::ImageTexture* t, int x, int y) {
        return t->texture->pixels()[static_cast<size_t>(y) * t->texture->width() + static_cast<size_t>(x)];
    }

    vorn_test::LogCapture log;
    vorn_test::TempDir dir;
};

TEST_F(ImageTest, LoadsPngJpegAndJngFiles) {
    vorn_test::run(dir.path(), "convert -size 10x8 xc:'#FF0000' red.png");
    vorn_test::run(dir.path(), "convert -size 6x4 xc:'#0000FF' blue.jpg");
    vorn_test::run(dir.path(), "convert -size 12x5 xc:'#00FF00' -quality 95 green.jng");
    vorn_test::run(dir.path(),
                   "convert -size 7x3 xc:'rgba(255,0,0,0.5)' half.png && convert half.png -quality 95 half.jng");
    // A JNG file under a PNG name is still decoded as JNG.
    vorn_test::run(dir.path(), "cp green.jng disguised.png");

    const struct {
        const char* file;
        int width, height;
        uint32_t colour;  // expected at (1, 1), each channel within 4
    } cases[] = {
        {"red.png", 10, 8, 0xFFFF0000}, {"blue.jpg", 6, 4, 0xFF0000FF},       {"green.jng", 12, 5, 0xFF00FF00},
        {"half.jng", 7, 3, 0x80FF0000}, {"disguised.png", 12, 5, 0xFF00FF00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        aImage image(dir / c.file, D3DFMT_R5G6B5, D3DFMT_A8R8G8B8);
        EXPECT_EQ(image.getWidth(), c.width);
        EXPECT_EQ(image.getHeight(), c.height);
        EXPECT_TRUE(image.setEffect(aImage::IE_NONE));
        const uint32_t got = image.getColorAt(1, 1);
        for (int shift = 0; shift < 32; shift += 8)
            EXPECT_NEAR(int((got >> shift) & 0xFF), int((c.colour >> shift) & 0xFF), 4) << std::hex << got;
    }
    EXPECT_FALSE(log.contains("load failed"));
}

TEST_F(ImageTest, DamagedOrMissingFilesLeaveNoPicture) {
    vorn_test::run(dir.path(),
                   "convert -size 40x30 plasma:fractal -quality 90 big.jng && head -c 300 big.jng > cut.jng");
    vorn_test::run(dir.path(), "convert -size 40x30 plasma:fractal big.png && head -c 200 big.png > cut.png");
    dir.write("three.png", "\x8BJN");
    dir.write("header.jng", std::string("\x8BJNG\r\n\x1A\n", 8));

    const char* files[] = {"cut.jng", "cut.png", "three.png", "header.jng", "missing.png"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        log.clear();
        aImage image;
        EXPECT_FALSE(image.load(dir / file, D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8));
        EXPECT_TRUE(log.contains("Texture \"" + (dir / file) + "\" load failed")) << file;
        EXPECT_EQ(image.getWidth(), 0);
        EXPECT_EQ(image.getColorAt(0, 0), 0u);
        // Nothing is drawn for it later.
        ASSERT_TRUE(graph->beginScene());
        EXPECT_LT(image.draw(0, 0), 0);
        graph->endScene();
    }
}

TEST_F(ImageTest, BlurEnlargesAndSpreadsThePicture) {
    aImage image;
    fill(image, 10, 8, [](int, int) { return 0xFFFF0000u; });
    aImage::BloomParam radius3(3, 0);
    ASSERT_TRUE(image.setEffect(aImage::IE_BLUR, &radius3));
    EXPECT_EQ(image.getWidth(), 16);
    EXPECT_EQ(image.getHeight(), 14);

    const aImage::ImageTexture* blur = image.GetImageValue()->textures[aImage::TEX_BLUR];
    ASSERT_NE(blur->texture, nullptr);
    // Deep inside, every sample is the picture.
    EXPECT_EQ(pixel(blur, 8, 7), 0xFFFF0000u);
    // The first picture column of a middle row: along the row the weights
    // 1, 2, 3 fall on the transparent grey border and 4, 3, 2, 1 on red;
    // down the column every sample is alike.
    // red (6 x 128 + 10 x 255) / 16 = 207, green and blue 6 x 128 / 16 = 48,
    // alpha 10 x 255 / 16 = 159.
    EXPECT_EQ(pixel(blur, 3, 7), 0x9FCF3030u);
    // The corner: the first pass gives row 3 (the first picture row)
    // (15 x 128 + 255) / 16 = 135 red, 120 green and blue, alpha 255 / 16 =
    // 15 at column 0; the second pass weighs that row 1 in 16 against grey.
    EXPECT_EQ(pixel(blur, 0, 0), 0x00807F7Fu);

    // The same radius again rebuilds nothing; another one does.
    IDirect3DTexture8* first = blur->texture;
    image.setEffect(aImage::IE_BLUR, &radius3);
    EXPECT_EQ(blur->texture, first);
    aImage::BloomParam radius1(1, 0);
    image.setEffect(aImage::IE_BLUR, &radius1);
    EXPECT_EQ(image.getWidth(), 12);

    // Back to the picture itself.
    ASSERT_TRUE(image.setEffect(aImage::IE_NONE));
    EXPECT_EQ(image.getWidth(), 10);
    EXPECT_EQ(image.GetImageValue()->effects, std::vector<int>{aImage::IE_BLUR});
}

TEST_F(ImageTest, BlurAndBloomWithoutACopyDrawNoNullTexture) {
    aImage image;
    fill(image, 4, 4, [](int, int) { return 0xFFFFFFFFu; });
    aImage::BloomParam none(0, 0.5f);
    ASSERT_TRUE(graph->beginScene());
    // A radius of 0 on a fresh image makes no copy: the blur draws nothing.
    ASSERT_TRUE(image.setEffect(aImage::IE_BLUR, &none));
    EXPECT_EQ(image.GetImageValue()->textures[aImage::TEX_BLUR]->texture, nullptr);
    EXPECT_LT(image.draw(10, 10), 0);
    // The bloom shows the picture alone.
    ASSERT_TRUE(image.setEffect(aImage::IE_BLOOM, &none));
    EXPECT_EQ(image.draw(10, 10), 0);
    EXPECT_TRUE(gfx_test::near(Screen(*graph).at(11, 11), 255, 255, 255));
    graph->endScene();
    EXPECT_FALSE(log.contains("no OpenGL name"));

    // A bloom on an image without a picture draws nothing either.
    aImage empty;
    aImage::BloomParam four(4, 0.5f);
    EXPECT_TRUE(empty.setEffect(aImage::IE_BLOOM, &four));
    ASSERT_TRUE(graph->beginScene());
    EXPECT_LT(empty.draw(10, 10), 0);
    graph->endScene();
    EXPECT_FALSE(log.contains("no OpenGL name"));
}

TEST_F(ImageTest, GreyCopyAndGreyInPlace) {
    aImage image;
    fill(image, 3, 2, [](int x, int) { return x == 0 ? 0x80FF0000u : 0xFF102030u; });
    ASSERT_TRUE(image.setEffect(aImage::IE_GRAYSCALE));
    const aImage::ImageTexture* grey = image.GetImageValue()->textures[aImage::TEX_GRAY];
    ASSERT_NE(grey->texture, nullptr);
    EXPECT_EQ(pixel(grey, 0, 1), 0x80555555u);
    EXPECT_EQ(pixel(grey, 2, 0), 0xFF202020u);       // (16 + 32 + 48) / 3 = 32
    EXPECT_EQ(image.getColorAt(0, 1), 0x80FF0000u);  // the picture itself stays

    aImage::GrayScaleParam inPlace(true);
    ASSERT_TRUE(image.setEffect(aImage::IE_GRAYSCALE, &inPlace));
    EXPECT_EQ(image.getColorAt(0, 1), 0x80555555u);
    EXPECT_EQ(image.getWidth(), 3);
}

TEST_F(ImageTest, SharersKeepTheirPicture) {
    auto image = std::make_unique<aImage>();
    fill(*image, 5, 5, [](int x, int y) { return 0xFF000000u | uint32_t(x * 16 + y); });
    aImage::BloomParam radius2(2, 0);
    image->setEffect(aImage::IE_BLUR, &radius2);

    aImage copy(*image);
    EXPECT_EQ(copy.GetImageValue(), image->GetImageValue());
    EXPECT_EQ(copy.GetImageValue()->referenceCount, 2);
    EXPECT_EQ(copy.getEffect(), 0u);  // the copy shows the picture, not the blur
    EXPECT_EQ(copy.getWidth(), 5);

    image->clear();
    EXPECT_NE(image->GetImageValue(), copy.GetImageValue());
    EXPECT_EQ(copy.GetImageValue()->referenceCount, 1);
    EXPECT_EQ(image->getWidth(), 0);
    EXPECT_EQ(copy.getColorAt(3, 4), 0xFF000034u);

    aImage assigned;
    assigned = copy;
    assigned = assigned;
    EXPECT_EQ(copy.GetImageValue()->referenceCount, 2);
    image.reset();
    EXPECT_EQ(assigned.getColorAt(4, 1), 0xFF000041u);

    EXPECT_EQ(copy.getColorAt(5, 0), 0u);  // outside
    aRect fromCorner(2, 3, 1, 1);
    aImage::LockInfo info;
    ASSERT_TRUE(copy.lock(info, &fromCorner, true));
    EXPECT_EQ(info.pixels[0], 0xFF000023u);
    EXPECT_EQ(info.pitch, 5u);
    copy.unlock();
    aImage none;
    EXPECT_FALSE(none.lock(info));
    EXPECT_TRUE(log.contains("Image lock failed!"));
}

// Hit tests read a pixel every frame: a read leaves the texture as it is
// on the card, while a change made through a lock is uploaded at the next
// draw.
TEST_F(ImageTest, ReadingAPixelCostsNoUploadAndAChangeIsDrawn) {
    aImage image;
    fill(image, 4, 4, [](int, int) { return 0xFFFF0000u; });
    const IDirect3DTexture8* texture = image.GetImageValue()->textures[aImage::TEX_BASE]->texture;
    ASSERT_NE(texture, nullptr);
    ASSERT_TRUE(graph->beginScene());
    ASSERT_EQ(image.draw(0, 0), 0);
    EXPECT_FALSE(texture->isDirty()) << "uploaded by the draw";

    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(image.getColorAt(1, 2), 0xFFFF0000u);
        EXPECT_FALSE(texture->isDirty());
        ASSERT_EQ(image.draw(0, 0), 0);
    }
    aImage::LockInfo info;
    ASSERT_TRUE(image.lock(info, nullptr, true));
    image.unlock();
    EXPECT_FALSE(texture->isDirty());

    ASSERT_TRUE(image.lock(info));
    for (int i = 0; i < 16; ++i) info.pixels[i] = 0xFF0000FFu;
    image.unlock();
    EXPECT_TRUE(texture->isDirty());
    ASSERT_EQ(image.draw(0, 0), 0);
    EXPECT_FALSE(texture->isDirty());
    const Screen screen(*graph);
    EXPECT_TRUE(gfx_test::near(screen.at(2, 2), 0, 0, 255));
    graph->endScene();
}

// Pictures drawn and read back, compared with what they must show.
TEST_F(ImageTest, DrawnTintedRotatedAndBlurred) {
    aImage bar;
    fill(bar, 20, 10, [](int, int) { return 0xFFFFFFFFu; });
    ASSERT_TRUE(graph->beginScene());
    // Tinted green and turned a quarter about its middle: 20 x 10 at (20, 20)
    // becomes 10 x 20 at (25, 15).
    ASSERT_EQ(bar.drawf(20, 20, 0xFF00FF00, nullptr, float(M_PI / 2)), 0);
    // Colour factors scale the tint: a red factor of 128 halves red.
    graph->setGamma(0.502f, 1, 1, 1);
    ASSERT_EQ(graph->getGammaRed(), 128);
    ASSERT_EQ(bar.draw(60, 10, 0xFFFFFFFF), 0);
    graph->setGamma(1, 1, 1, 1);
    // The blurred copy of a red 10 x 8 picture with radius 3 is drawn whole:
    // the picture begins 3 pixels in.
    aImage red;
    fill(red, 10, 8, [](int, int) { return 0xFFFF0000u; });
    aImage::BloomParam radius3(3, 0);
    red.setEffect(aImage::IE_BLUR, &radius3);
    ASSERT_EQ(red.draw(60, 50), 0);

    const Screen screen(*graph);
    EXPECT_TRUE(gfx_test::near(screen.at(30, 17), 0, 255, 0));
    EXPECT_TRUE(gfx_test::near(screen.at(30, 33), 0, 255, 0));
    EXPECT_TRUE(gfx_test::near(screen.at(22, 25), 0, 0, 0));  // inside the unturned bar only
    EXPECT_TRUE(gfx_test::near(screen.at(37, 25), 0, 0, 0));
    EXPECT_TRUE(gfx_test::near(screen.at(65, 15), 128, 255, 255, 2));
    // Blurred: full red in the middle, the edge column 0x9FCF3030 over black.
    EXPECT_TRUE(gfx_test::near(screen.at(68, 57), 255, 0, 0));
    EXPECT_TRUE(gfx_test::near(screen.at(63, 57), 207 * 159 / 255, 48 * 159 / 255, 48 * 159 / 255));
    EXPECT_TRUE(gfx_test::near(screen.at(59, 57), 0, 0, 0));
    graph->endScene();
}

TEST_F(ImageTest, BloomGlowsUnderAndOverThePicture) {
    aImage dot;
    fill(dot, 8, 8, [](int, int) { return 0xFF404040u; });
    aImage::BloomParam bloom(4, 0.5f);
    ASSERT_TRUE(dot.setEffect(aImage::IE_BLOOM, &bloom));
    EXPECT_EQ(dot.getWidth(), 8);  // the bloom draws the picture itself
    ASSERT_TRUE(graph->beginScene());
    const int blend = graph->getBlendMode();
    ASSERT_EQ(dot.draw(40, 40), 0);
    EXPECT_EQ(graph->getBlendMode(), blend);
    const Screen screen(*graph);
    // The glow in the middle: along the row and down the column 24/25 of
    // the weights fall on the picture and 1/25 on the grey border, so
    // grey (24 x 66 + 128) / 25 = 68 with alpha 24 x 244 / 25 = 234
    // (66 and 244 after the first pass). Drawn with alpha 127 it is hidden
    // under the opaque picture and added over it.
    const int added = 0x40 + 68 * (234 * 127 / 255) / 255;
    EXPECT_TRUE(gfx_test::near(screen.at(44, 44), added, added, added, 3));
    // Outside the picture only the glow shows.
    const gfx_test::Rgba outside = screen.at(38, 44);
    EXPECT_GT(outside.r, 0);
    EXPECT_LT(outside.r, 0x40);
    EXPECT_TRUE(gfx_test::near(screen.at(30, 44), 0, 0, 0));
    graph->endScene();
}

}  // namespace
