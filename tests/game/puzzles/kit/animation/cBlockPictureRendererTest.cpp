// Rubbing a hidden picture up: the stamps a press and a drag make, how far
// alpha rises and what counts as revealed, the canvas sent to its texture,
// and the record.
//
// The layout of the cases: a 20 x 10 canvas at (100, 100), a 10 x 5 picture
// at (105, 102), a 4 x 4 brush, strength 2, maximum alpha 200, frames of
// 0.125 s: a drag stamp adds 63, a press stamp 127.

#include "game/puzzles/kit/animation/cBlockPictureRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "game/puzzles/kit/KitFixture.h"
#include "game/save/SaveBytes.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "platform/MacInput.h"
#include "vorn/input/aInputServer.h"

namespace {

using game_test::bytes;
using game_test::f32;
using game_test::hex;
using game_test::u32;
using game_test::written;

constexpr float kFrame = 0.125f;
constexpr uint32_t kPaper = 0xFFEEDDCC;

// The picture's pixel at (x, y): its own colour, opaque.
uint32_t pictureColour(int x, int y) { return 0xFF000000u | static_cast<uint32_t>(0x100000 * (y + 1) + 0x10 * (x + 1)); }

class BlockPictureRendererTest : public kit_test::KitTest {
protected:
    void SetUp() override {
        MacResetInput();
        KitTest::SetUp();
        input = std::make_unique<aInputServer>();
        ASSERT_TRUE(picture.create(10, 5));
        aImage::LockInfo lock;
        ASSERT_TRUE(picture.lock(lock));
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 10; ++x) lock.pixels[static_cast<size_t>(y) * lock.pitch + x] = pictureColour(x, y);
        picture.unlock();
        renderer = std::make_unique<cBlockPictureRenderer>(adapter);
        build(renderer, 4, 200, 2);
    }
    void TearDown() override {
        renderer.reset();
        input.reset();
        KitTest::TearDown();
        MacResetInput();
    }
    void build(std::unique_ptr<cBlockPictureRenderer>& r, uint16_t brush, uint8_t maxAlpha, float strength) {
        r = std::make_unique<cBlockPictureRenderer>(adapter);
        r->CreateImage(aRect(100, 100, 20, 10));
        r->Init(&picture, D3DXVECTOR2(105.9f, 102.7f), brush, brush, kPaper, maxAlpha, strength);
        r->Reset();
    }
    // One frame with the mouse at (x, y) and the left button as given.
    bool frame(int x, int y, bool down, float dt = kFrame) {
        MacSetWindowMouse(x, y);
        MacSetMouseButtons(down ? 1 : 0);
        input->readEvents();
        return renderer->Update(dt);
    }
    // Canvas pixel at a room point.
    uint32_t at(int x, int y) const { return renderer->GetPixel(x - 100, y - 100); }
    unsigned alphaAt(int x, int y) const { return at(x, y) >> 24; }
    unsigned alphaSum() const {
        unsigned sum = 0;
        for (int y = 100; y < 110; ++y)
            for (int x = 100; x < 120; ++x) sum += alphaAt(x, y);
        return sum;
    }
    std::string record() const {
        SaveWriter out;
        renderer->SaveSelf(out);
        return written(out);
    }

    std::unique_ptr<aInputServer> input;
    aImage picture;
    std::unique_ptr<cBlockPictureRenderer> renderer;
};

TEST_F(BlockPictureRendererTest, ResetLaysThePictureTransparentIntoTheCanvas) {
    EXPECT_EQ(renderer->GetPictureAndBrush().x, 105) << "truncated";
    EXPECT_EQ(renderer->GetPictureAndBrush().y, 102);
    EXPECT_EQ(at(100, 100), 0x00EEDDCCu);
    EXPECT_EQ(at(105, 102), pictureColour(0, 0) & 0xFFFFFF);
    EXPECT_EQ(at(114, 106), pictureColour(9, 4) & 0xFFFFFF);
    EXPECT_EQ(at(115, 106), 0x00EEDDCCu);
    EXPECT_EQ(alphaSum(), 0u);
    EXPECT_EQ(renderer->GetMaxImageAlpha(), 200u * 50u);
}

// A press at (112, 100): rows 100 and 101 lie above the picture (flat
// colour); rows 102 and 103 start in it, so their first three pixels take
// the picture's colours and rise twice, the fourth lies past its right edge.
TEST_F(BlockPictureRendererTest, APressStampsOnceAndHoldingStillPaintsNothing) {
    EXPECT_TRUE(frame(112, 100, true));
    for (int y = 100; y < 104; ++y)
        for (int x = 112; x < 116; ++x) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            const bool overPicture = y >= 102 && x < 115;
            EXPECT_EQ(at(x, y), overPicture ? (0xC8000000u | (pictureColour(x - 105, y - 102) & 0xFFFFFF))
                                            : 0x7FEEDDCCu);
        }
    EXPECT_EQ(renderer->GetImageAlpha(), 6 * 146.0) << "2 x (200 - 127) a pixel";
    EXPECT_EQ(alphaSum(), 10 * 127u + 6 * 200u);
    EXPECT_EQ(renderer->GetPenX(), 112);

    EXPECT_FALSE(frame(112, 100, true));
    EXPECT_EQ(alphaSum(), 10 * 127u + 6 * 200u);
    EXPECT_FALSE(frame(112, 100, false));
    EXPECT_EQ(renderer->GetPenX(), -1) << "the pen goes up with the button";
    EXPECT_FALSE(frame(115, 105, false)) << "no painting with the button up";
}

// With a one-pixel brush and a step of 1 every stamp adds 1 to one pixel:
// the alphas count the stamps. A 10-pixel drag in a frame stamps every half
// pixel: 20 times.
TEST_F(BlockPictureRendererTest, ADragStampsEveryHalfPixelAlongTheLine) {
    build(renderer, 1, 255, 0.0314f);
    EXPECT_TRUE(frame(100, 108, true));
    EXPECT_EQ(alphaSum(), 2u) << "the press: twice the step";
    EXPECT_TRUE(frame(110, 108, true));
    EXPECT_EQ(alphaSum(), 22u);
    EXPECT_EQ(alphaAt(110, 108), 1u) << "the walk reaches the mouse";
    EXPECT_EQ(alphaAt(105, 108), 2u);
    EXPECT_EQ(alphaAt(111, 108), 0u);
    // Up and down again: a new press, no line from the old point.
    frame(110, 108, false);
    frame(100, 101, true);
    EXPECT_EQ(alphaSum(), 24u);
    EXPECT_EQ(alphaAt(105, 101), 0u);
}

TEST_F(BlockPictureRendererTest, NoPixelPassesTheMaximumAlpha) {
    for (int i = 0; i < 6; ++i) {
        frame(104, 101, true);
        frame(116, 106, true);
        frame(104, 101, false);
    }
    unsigned highest = 0;
    for (int y = 100; y < 110; ++y)
        for (int x = 100; x < 120; ++x) highest = std::max(highest, alphaAt(x, y));
    EXPECT_EQ(highest, 200u);
    EXPECT_LE(renderer->GetImageAlpha(), static_cast<double>(renderer->GetMaxImageAlpha()));
}

TEST_F(BlockPictureRendererTest, StampsOffTheCanvasOrThePictureRevealNothing) {
    struct Case {
        const char* what;
        int x;
        int y;
        unsigned sum;
    };
    const Case cases[] = {
        {"left of the canvas", 99, 104, 0},
        {"above the canvas", 110, 97, 0},
        {"right of the canvas", 120, 104, 0},
        {"below the canvas", 110, 110, 0},
        {"rows below the canvas are left out", 110, 108, 2 * 4 * 63},
        {"on the canvas, left of the picture", 100, 102, 4 * 4 * 63},
        {"right end cut at the canvas's edge", 118, 100, 4 * 2 * 63},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renderer->Reset();
        renderer->DrawRect(c.x, c.y, kFrame);
        EXPECT_EQ(alphaSum(), c.sum);
        EXPECT_EQ(renderer->GetImageAlpha(), 0.0);
    }
}

// strength x k x 255 = 318.75: held to a full step rather than wrapped
// round to 62 (a long frame must not paint less than a short one).
TEST_F(BlockPictureRendererTest, AStepPastAByteIsHeldToAFullStep) {
    build(renderer, 1, 255, 10);
    renderer->DrawRect(100, 100, kFrame);
    EXPECT_EQ(alphaAt(100, 100), 255u);
    build(renderer, 1, 255, std::numeric_limits<float>::infinity());
    renderer->DrawRect(100, 100, kFrame);
    EXPECT_EQ(alphaAt(100, 100), 255u);
    build(renderer, 1, 255, -3);
    renderer->DrawRect(100, 100, kFrame);
    EXPECT_EQ(alphaAt(100, 100), 0u);
}

TEST_F(BlockPictureRendererTest, TheCanvasGoesToItsTextureThroughItsLock) {
    frame(112, 100, true);
    frame(100, 108, true);
    aImage::LockInfo lock;
    ASSERT_TRUE(renderer->GetCanvas().lock(lock, nullptr, true));
    std::string mismatch;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            if (lock.pixels[static_cast<size_t>(y) * lock.pitch + x] != renderer->GetPixel(x, y))
                mismatch += std::to_string(x) + "," + std::to_string(y) + " ";
    renderer->GetCanvas().unlock();
    EXPECT_EQ(mismatch, "");
    renderer->Render();
}

// ---- the record

TEST_F(BlockPictureRendererTest, TheRecordHoldsTheStateThenOneAlphaAPixel) {
    const std::string head = u32(0xFFFFFFFF) + u32(0xFFFFFFFF) + bytes({105, 0, 102, 0, 4, 0, 4, 0}) +
                             bytes({100, 0, 100, 0, 20, 0, 10, 0}) + u32(kPaper) + f32(2) + f32(0) + bytes({200});
    EXPECT_EQ(hex(record()), hex(head + std::string(200, '\0')));

    frame(112, 100, true);
    std::string alpha(200, '\0');
    for (int y = 0; y < 4; ++y)
        for (int x = 12; x < 16; ++x) alpha[static_cast<size_t>(y) * 20 + x] = static_cast<char>(alphaAt(100 + x, 100 + y));
    const std::string stroked = u32(112) + u32(100) + head.substr(8, 20) + f32(2) + f32(876) + bytes({200}) + alpha;
    EXPECT_EQ(hex(record()), hex(stroked));

    // Back after a reset: each pixel its alpha, in the colours laid.
    const std::string saved = record();
    renderer->Reset();
    SaveReader in = game_test::readerOver(saved);
    ASSERT_TRUE(renderer->LoadSelf(in)) << in.error();
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(at(112, 102), 0xC8000000u | (pictureColour(7, 0) & 0xFFFFFF));
    EXPECT_EQ(at(115, 100), 0x7FEEDDCCu);
    EXPECT_EQ(renderer->GetImageAlpha(), 876.0);
    EXPECT_EQ(record(), saved);
}

TEST_F(BlockPictureRendererTest, RecordsForAnotherCanvasOrWithoutCountsAreRefused) {
    frame(112, 100, true);
    const std::string good = record();
    const std::string tail = good.substr(37);
    const std::string pen = good.substr(0, 16);
    const std::string canvas = good.substr(16, 8);
    const std::string colour = good.substr(24, 4);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::string record;
    };
    const Case cases[] = {
        {"another canvas", pen + bytes({100, 0, 100, 0, 10, 0, 20, 0}) + colour + f32(2) + f32(876) + bytes({200}) + tail},
        {"a canvas moved", pen + bytes({101, 0, 100, 0, 20, 0, 10, 0}) + colour + f32(2) + f32(876) + bytes({200}) + tail},
        {"no strength", pen + canvas + colour + f32(nan) + f32(876) + bytes({200}) + tail},
        {"an endless strength", pen + canvas + colour + f32(inf) + f32(876) + bytes({200}) + tail},
        {"no revealed amount", pen + canvas + colour + f32(2) + f32(nan) + bytes({200}) + tail},
        {"a negative revealed amount", pen + canvas + colour + f32(2) + f32(-2) + bytes({200}) + tail},
        {"an endless revealed amount", pen + canvas + colour + f32(2) + f32(inf) + bytes({200}) + tail},
        {"too few alpha bytes", good.substr(0, good.size() - 1)},
        {"cut in its head", good.substr(0, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveReader in = game_test::readerOver(c.record);
        EXPECT_FALSE(renderer->LoadSelf(in));
        EXPECT_TRUE(in.failed());
        EXPECT_EQ(record(), good) << "nothing changed";
    }
}

// Past 2^24 a float no longer grows by 2: the amount is summed exactly. A
// record at 2^24 with every pixel at 198 and a step of 1: the first pass
// takes a pixel to 199, the second to 200 and counts 2.
TEST_F(BlockPictureRendererTest, TheRevealedAmountGrowsPastTwoToTheTwentyFour) {
    build(renderer, 1, 200, 0.0314f);
    const std::string saved = record();
    const std::string big = saved.substr(0, 32) + f32(16777216.0f) + saved.substr(36, 1) + std::string(200, '\xC6');
    SaveReader in = game_test::readerOver(big);
    ASSERT_TRUE(renderer->LoadSelf(in)) << in.error();
    EXPECT_EQ(renderer->GetImageAlpha(), 16777216.0);
    renderer->DrawRect(105, 102, kFrame);
    EXPECT_EQ(renderer->GetImageAlpha(), 16777218.0);
    renderer->DrawRect(106, 102, kFrame);
    EXPECT_EQ(renderer->GetImageAlpha(), 16777220.0);
}

}  // namespace
