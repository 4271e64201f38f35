#include "vorn/gui/HelperFunctions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "device/ID3DXSprite.h"
#include "support/TestSupport.h"
#include "vorn/gfx/GfxTestSupport.h"
#include "vorn/gfx/aAnim.h"
#include "vorn/gfx/aImage.h"
#include "vorn/gui/GuiTestSupport.h"
#include "vorn/gui/SpriteRecorder.h"

namespace {

using GUI::HelperFunctions;

using gui_test::drawn;
using gui_test::SpriteDraw;

std::vector<SpriteDraw>& g_draws = gui_test::spriteDraws();

// A 20 x 20 picture of four coloured quadrants: red, green / blue, white.
bool makeQuadrants(aImage& quads) {
    aImage::LockInfo info;
    if (!quads.create(20, 20) || !quads.lock(info)) return false;
    const uint32_t colours[2][2] = {{0xFFFF0000, 0xFF00FF00}, {0xFF0000FF, 0xFFFFFFFF}};
    for (unsigned y = 0; y < 20; ++y)
        for (unsigned x = 0; x < 20; ++x) info.pixels[y * info.pitch + x] = colours[y / 10][x / 10];
    quads.unlock();
    return true;
}

// A graph server of 128 x 96 on the real device with a recording sprite
// batch, and a 64 x 64 picture.
class HelperTest : public gui_test::RecordingGraphFixture {
protected:
    void SetUp() override {
        RecordingGraphFixture::SetUp();
        ASSERT_TRUE(picture.create(64, 64));
        log.clear();  // the graph server's start-up lines
    }
    void TearDown() override {
        picture = aImage();
        GraphFixture::TearDown();
    }

    vorn_test::LogCapture log;
    aImage picture;
};

TEST_F(HelperTest, ImageStretchedIntoARectangle) {
    const D3DXVECTOR2 centre(4, 4);
    HelperFunctions::DrawImageIntoRect(&picture, aRect(8, 4, 16, 8), aRect(10, 20, 32, 24), 0xFF112233, 0.5f, &centre);
    ASSERT_EQ(g_draws.size(), 1u);
    EXPECT_EQ(g_draws[0].colour, 0xFF112233u);
    EXPECT_FLOAT_EQ(g_draws[0].rotation, 0.5f);
    EXPECT_FLOAT_EQ(g_draws[0].pivot.x, 8.0f) << "the centre, scaled";
    EXPECT_FLOAT_EQ(g_draws[0].pivot.y, 12.0f);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"10,20 8,4,16,8 2,3"}));

    // Nothing for a transparent colour, no image or an empty source; only
    // the last is worth a log line.
    HelperFunctions::DrawImageIntoRect(&picture, aRect(0, 0, 16, 8), aRect(0, 0, 32, 32), 0x00FFFFFF, 0, nullptr);
    HelperFunctions::DrawImageIntoRect(nullptr, aRect(0, 0, 16, 8), aRect(0, 0, 32, 32), 0xFFFFFFFF, 0, nullptr);
    EXPECT_TRUE(log.lines().empty());
    HelperFunctions::DrawImageIntoRect(&picture, aRect(0, 0, 0, 8), aRect(0, 0, 32, 32), 0xFFFFFFFF, 0, nullptr);
    HelperFunctions::DrawImageIntoRect(&picture, aRect(0, 0, 8, 0), aRect(0, 0, 32, 32), 0xFFFFFFFF, 0, nullptr);
    EXPECT_TRUE(g_draws.empty());
    EXPECT_EQ(log.count("HelperFunctions::DrawImageIntoRect - empty source rectangle"), 2u);
}

TEST_F(HelperTest, AnimationFrameStretchedIntoARectangle) {
    aAnim anim;
    anim.create(&picture, nullptr, 16, 16, 4);
    anim.goFrameByNumber(2, 0);
    HelperFunctions::DrawAnim(&anim, aRect(5, 6, 32, 48), 0xFFFFFFFF, 0, nullptr);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"5,6 32,0,16,16 2,3"}));

    HelperFunctions::DrawAnim(&anim, aRect(5, 6, 32, 48), 0x00FFFFFF, 0, nullptr);
    HelperFunctions::DrawAnim(nullptr, aRect(5, 6, 32, 48), 0xFFFFFFFF, 0, nullptr);
    EXPECT_TRUE(log.lines().empty());

    // No frame, or a frame of no size: a log line, and no division by zero.
    aAnim empty;
    HelperFunctions::DrawAnim(&empty, aRect(0, 0, 10, 10), 0xFFFFFFFF, 0, nullptr);
    aAnim flat;
    flat.create(&picture, nullptr, 16, 0, 2);
    ASSERT_EQ(flat.getFrameCount(), 2);
    HelperFunctions::DrawAnim(&flat, aRect(0, 0, 10, 10), 0xFFFFFFFF, 0, nullptr);
    EXPECT_TRUE(g_draws.empty());
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"HelperFunctions::DrawAnim - animation of 0 frames has no frame to draw",
                                        "HelperFunctions::DrawAnim - animation of 2 frames has no frame to draw"}));
}

TEST_F(HelperTest, TextureTiledOverARectangle) {
    const struct {
        const char* name;
        aRect source;
        aRect target;
        std::vector<std::string> pieces;
    } cases[] = {
        {"100 x 50 with 40 x 40: three columns, two rows",
         aRect(0, 0, 40, 40),
         aRect(5, 6, 100, 50),
         {"5,6 0,0,40,40 1,1", "45,6 0,0,40,40 1,1", "85,6 0,0,20,40 1,1", "5,46 0,0,40,10 1,1", "45,46 0,0,40,10 1,1",
          "85,46 0,0,20,10 1,1"}},
        {"the pieces start at the source's corner",
         aRect(3, 2, 30, 20),
         aRect(0, 0, 45, 20),
         {"0,0 3,2,30,20 1,1", "30,0 3,2,15,20 1,1"}},
        {"a source larger than the target is cut", aRect(0, 0, 64, 64), aRect(-4, 7, 10, 5), {"-4,7 0,0,10,5 1,1"}},
        {"an exact fit", aRect(0, 0, 10, 10), aRect(0, 0, 20, 10), {"0,0 0,0,10,10 1,1", "10,0 0,0,10,10 1,1"}},
        {"no target width", aRect(0, 0, 10, 10), aRect(0, 0, 0, 30), {}},
        {"no target height", aRect(0, 0, 10, 10), aRect(0, 0, 30, 0), {}},
    };
    for (const auto& c : cases) {
        HelperFunctions::FillRectWithTexture(&picture, c.source, c.target, 0xFFFFFFFF);
        EXPECT_EQ(drawn(), c.pieces) << c.name;
    }
    EXPECT_TRUE(log.lines().empty());

    // A source of no size would never advance: logged, nothing drawn.
    HelperFunctions::FillRectWithTexture(&picture, aRect(0, 0, 0, 10), aRect(0, 0, 30, 30), 0xFFFFFFFF);
    HelperFunctions::FillRectWithTexture(&picture, aRect(0, 0, 10, 0), aRect(0, 0, 30, 30), 0xFFFFFFFF);
    HelperFunctions::FillRectWithTexture(&picture, aRect(0, 0, 10, 10), aRect(0, 0, 30, 30), 0x00FFFFFF);
    HelperFunctions::FillRectWithTexture(nullptr, aRect(0, 0, 10, 10), aRect(0, 0, 30, 30), 0xFFFFFFFF);
    EXPECT_TRUE(g_draws.empty());
    EXPECT_EQ(log.count("HelperFunctions::FillRectWithTexture - empty source rectangle"), 2u);
}

TEST_F(HelperTest, TiledPictureOnTheScreen) {
    aImage quads;
    ASSERT_TRUE(makeQuadrants(quads));

    ASSERT_TRUE(graph->beginScene());
    HelperFunctions::FillRectWithTexture(&quads, aRect(0, 0, 20, 20), aRect(10, 10, 50, 30), 0xFFFFFFFF);
    const gfx_test::Screen screen(*graph);
    graph->endScene();

    const struct {
        int x, y;
        int r, g, b;
    } points[] =
        {
            {15, 15, 255, 0, 0},     {25, 15, 0, 255, 0}, {15, 25, 0, 0, 255},
            {25, 25, 255, 255, 255}, {35, 15, 255, 0, 0}, {45, 25, 255, 255, 255},
            {55, 15, 255, 0, 0},     {55, 25, 0, 0, 255},  // the cut last column: the source's left half
            {15, 35, 255, 0, 0},     {45, 35, 0, 255, 0},  // the cut last row: its top half
            {55, 35, 255, 0, 0},     {62, 15, 0, 0, 0},   {15, 42, 0, 0, 0},
            {8, 8, 0, 0, 0},  // nothing outside the target
        };
    for (const auto& p : points) EXPECT_TRUE(gfx_test::near(screen.at(p.x, p.y), p.r, p.g, p.b)) << p.x << "," << p.y;
}

// Only the pieces that reach into the clip region are drawn, where the
// tiling of the whole target puts them.
TEST_F(HelperTest, TilingDrawsOnlyThePiecesInTheClip) {
    const aRect saved = graph->getClipRegion();
    const struct {
        const char* name;
        aRect source;
        aRect clip;
        std::vector<std::string> pieces;
    } cases[] = {
        {"40 x 40 pieces, a clip inside one", aRect(0, 0, 40, 40), aRect(50, 10, 20, 20), {"45,6 0,0,40,40 1,1"}},
        {"a clip over four, at the cut last column and row",
         aRect(0, 0, 40, 40),
         aRect(84, 45, 3, 3),
         {"45,6 0,0,40,40 1,1", "85,6 0,0,20,40 1,1", "45,46 0,0,40,10 1,1", "85,46 0,0,20,10 1,1"}},
        {"a clip beside the target", aRect(0, 0, 40, 40), aRect(106, 0, 20, 90), {}},
        {"an empty clip", aRect(0, 0, 40, 40), aRect(50, 10, 0, 0), {}},
    };
    for (const auto& c : cases) {
        graph->setClipRegion(c.clip);
        HelperFunctions::FillRectWithTexture(&picture, c.source, aRect(5, 6, 100, 50), 0xFFFFFFFF);
        EXPECT_EQ(drawn(), c.pieces) << c.name;
    }

    // Pieces of one pixel over a whole screen of 1024 x 768: the clip's 35.
    graph->setClipRegion(aRect(10, 20, 7, 5));
    HelperFunctions::FillRectWithTexture(&picture, aRect(3, 3, 1, 1), aRect(0, 0, 1024, 768), 0xFFFFFFFF);
    const std::vector<std::string> pieces = drawn();
    ASSERT_EQ(pieces.size(), 35u);
    EXPECT_EQ(pieces.front(), "10,20 3,3,1,1 1,1");
    EXPECT_EQ(pieces.back(), "16,24 3,3,1,1 1,1");
    graph->setClipRegion(saved);
}

// The same pixels within the clip as the whole tiling draws there, and none
// outside it.
TEST_F(HelperTest, AClippedTilingLooksTheSame) {
    aImage quads;
    ASSERT_TRUE(makeQuadrants(quads));
    // From off the screen's corner, so that the clip meets cut pieces.
    const aRect target(-7, -3, 1024, 768);

    ASSERT_TRUE(graph->beginScene());
    HelperFunctions::FillRectWithTexture(&quads, aRect(0, 0, 20, 20), target, 0xFFFFFFFF);
    const gfx_test::Screen whole(*graph);
    graph->endScene();
    drawn();

    ASSERT_TRUE(graph->beginScene());
    const aRect saved = graph->getClipRegion();
    const aRect clip(33, 21, 30, 25);
    graph->setClipRegion(clip);
    HelperFunctions::FillRectWithTexture(&quads, aRect(0, 0, 20, 20), target, 0xFFFFFFFF);
    EXPECT_EQ(drawn().size(), 4u) << "two columns and two rows of pieces reach into the clip";
    graph->setClipRegion(saved);
    const gfx_test::Screen clipped(*graph);
    graph->endScene();

    int differing = 0;
    for (int y = 0; y < gfx_test::kScreenHeight; ++y)
        for (int x = 0; x < gfx_test::kScreenWidth; ++x) {
            const bool inside = x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
            const gfx_test::Rgba got = clipped.at(x, y), want = inside ? whole.at(x, y) : gfx_test::Rgba{0, 0, 0, 0};
            if (!gfx_test::near(got, want.r, want.g, want.b, 0)) ++differing;
        }
    EXPECT_EQ(differing, 0);
}

TEST_F(HelperTest, HeldImageCopies) {
    aImage other;
    ASSERT_TRUE(other.create(8, 4));
    aImage* held = nullptr;
    aRect heldRect(1, 2, 3, 4);

    HelperFunctions::SetImage(&picture, nullptr, &held, &heldRect);
    ASSERT_NE(held, nullptr);
    EXPECT_NE(held, &picture) << "a copy";
    EXPECT_EQ(held->GetImageValue(), picture.GetImageValue()) << "sharing the picture";
    EXPECT_EQ(gui_test::text(heldRect), "0,0,64,64");

    // The held image again: the same copy, a new rectangle.
    aImage* const first = held;
    aRect part(4, 5, 6, 7);
    HelperFunctions::SetImage(held, &part, &held, &heldRect);
    EXPECT_EQ(held, first);
    EXPECT_EQ(gui_test::text(heldRect), "4,5,6,7");

    // Another image: a copy of it replaces the held one. (The new copy may
    // well live where the old one did, so only what it holds is checked.)
    HelperFunctions::SetImage(&other, nullptr, &held, &heldRect);
    ASSERT_NE(held, nullptr);
    EXPECT_NE(held, &other) << "a copy";
    EXPECT_EQ(held->GetImageValue(), other.GetImageValue()) << "sharing the other picture";
    EXPECT_NE(held->GetImageValue(), picture.GetImageValue());
    EXPECT_EQ(gui_test::text(heldRect), "0,0,8,4");

    // No image: the copy goes, the rectangle keeps its size.
    heldRect = aRect(9, 9, 30, 40);
    HelperFunctions::SetImage(nullptr, nullptr, &held, &heldRect);
    EXPECT_EQ(held, nullptr);
    EXPECT_EQ(gui_test::text(heldRect), "0,0,30,40");

    // Nowhere to hold it: nothing happens.
    HelperFunctions::SetImage(&picture, nullptr, nullptr, &heldRect);
    HelperFunctions::SetImage(&picture, nullptr, &held, nullptr);
    EXPECT_EQ(held, nullptr);
    EXPECT_EQ(GUI::LocalizedScanCodeToChar('q'), 'q');
    EXPECT_EQ(GUI::LocalizedScanCodeToChar(static_cast<char>(0xE9)), static_cast<char>(0xE9));
}

}  // namespace
