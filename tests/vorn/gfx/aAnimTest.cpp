#include "vorn/gfx/aAnim.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "vorn/gfx/GfxTestSupport.h"
#include "vorn/gfx/aImage.h"

namespace {

// The frames shown after each of `steps` steps of one frame time.
std::vector<int> playSteps(aAnim& anim, int steps, std::vector<bool>* playing = nullptr) {
    std::vector<int> shown;
    for (int i = 0; i < steps; ++i) {
        anim.update(0.1f);
        shown.push_back(anim.getCurrentFrameNumber());
        if (playing != nullptr) playing->push_back(anim.isPlaying());
    }
    return shown;
}

// Three frames of a strip, frame time 0.1 s (a picture is not needed to play).
class AnimTest : public ::testing::Test {
protected:
    void SetUp() override {
        const aRect strip(0, 0, 30, 10);
        anim.create(&image, &strip, 10, 10, 3);
        anim.setFrameTime(0.1f);
    }

    vorn_test::LogCapture log;
    aImage image;
    aAnim anim;
};

TEST_F(AnimTest, LoopShowsFrameByElapsedTime) {
    EXPECT_FALSE(anim.isPlaying());
    anim.update(1.0f);  // stopped: nothing moves
    EXPECT_EQ(anim.getCurrentFrameNumber(), 0);

    anim.play();
    anim.update(0.25f);
    EXPECT_EQ(anim.getCurrentFrameNumber(), 2);
    EXPECT_NEAR(anim.getTimer(), 0.05f, 1e-5);
    anim.update(0.1f);
    EXPECT_EQ(anim.getCurrentFrameNumber(), 0);
    EXPECT_TRUE(anim.isPlaying());
}

TEST_F(AnimTest, ModesPlayTheirCourse) {
    const struct {
        int mode;
        bool fromLast;
        std::vector<int> frames;
        std::vector<bool> playing;
    } cases[] = {
        // Once forwards: stops on the last frame at the step that would leave it.
        {0, false, {1, 2, 2, 2}, {true, true, false, false}},
        {aAnim::MODE_LOOP, false, {1, 2, 0, 1}, {true, true, true, true}},
        // Ping-pong once: forwards, one step held at the end, back, stop.
        {aAnim::MODE_PINGPONG, false, {1, 2, 2, 1, 0, 0, 0}, {true, true, true, true, true, false, false}},
        {aAnim::MODE_PINGPONG | aAnim::MODE_LOOP,
         false,
         {1, 2, 2, 1, 0, 0, 1},
         {true, true, true, true, true, true, true}},
        // Backwards from the first frame: already at the end.
        {aAnim::MODE_BACKWARDS, false, {0, 0}, {false, false}},
        {aAnim::MODE_BACKWARDS, true, {1, 0, 0}, {true, true, false}},
        {aAnim::MODE_BACKWARDS | aAnim::MODE_LOOP, false, {2, 1, 0, 2}, {true, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        anim.goFirstFrame();
        if (c.fromLast) anim.goLastFrame();
        anim.setMode(c.mode);
        anim.play();
        std::vector<bool> playing;
        EXPECT_EQ(playSteps(anim, static_cast<int>(c.frames.size()), &playing), c.frames);
        EXPECT_EQ(playing, c.playing);
    }
}

TEST(SpriteTest, StepsHonourFrameDelays) {
    aSprite sprite;
    EXPECT_FALSE(sprite.goNextFrame());
    EXPECT_FALSE(sprite.isLastFrame());
    sprite.addFrame(2, nullptr, aRect(0, 0, 5, 5));
    sprite.addFrame(0, nullptr, aRect(5, 0, 6, 7));
    sprite.addFrame(1, nullptr, aRect(11, 0, 5, 5));
    EXPECT_EQ(sprite.getCurrentDelay(), 2);
    EXPECT_FALSE(sprite.goNextFrame());  // a delay of 2 holds for one more step
    EXPECT_TRUE(sprite.goNextFrame());
    EXPECT_EQ(sprite.getCurrentFrameNumber(), 1);
    EXPECT_EQ(sprite.getWidth(), 6);
    EXPECT_EQ(sprite.getHeight(), 7);
    EXPECT_TRUE(sprite.goNextFrame());  // a delay of 0 acts like 1
    EXPECT_TRUE(sprite.isLastFrame());
    EXPECT_TRUE(sprite.goNextFrame());
    EXPECT_TRUE(sprite.isFirstFrame());
    EXPECT_EQ(sprite.getCurrentDelay(), 2);
    sprite.goFrameByNumber(0, 1);
    EXPECT_TRUE(sprite.goPreviousFrame());
    EXPECT_EQ(sprite.getCurrentFrameNumber(), 2);

    sprite.goFrameByNumber(1, 5);
    EXPECT_EQ(sprite.getCurrentDelay(), 5);
    sprite.goFrameByNumber(3, 1);  // no such frame
    EXPECT_EQ(sprite.getCurrentFrameNumber(), 1);
    sprite.goFrameByNumber(0, 0);
    EXPECT_EQ(sprite.getCurrentDelay(), 2);
    EXPECT_EQ(sprite.getColorAt(0, 0), 0u);  // frames without an image
}

TEST_F(AnimTest, CopiesShareFramesAndPlayOnTheirOwn) {
    anim.play();
    anim.update(0.1f);
    aAnim copy(anim);
    EXPECT_EQ(copy.getCurrentFrameNumber(), 1);
    EXPECT_TRUE(copy.isPlaying());
    copy.update(0.1f);
    EXPECT_EQ(copy.getCurrentFrameNumber(), 2);
    EXPECT_EQ(anim.getCurrentFrameNumber(), 1);

    aAnim assigned;
    assigned = copy;
    assigned = assigned;
    EXPECT_EQ(assigned.getFrameCount(), 3);
    copy.clearFrames();
    EXPECT_TRUE(copy.isEmpty());
    EXPECT_EQ(anim.getFrameCount(), 3);
    EXPECT_EQ(assigned.getFrameCount(), 3);
    EXPECT_EQ(copy.getWidth(), 0);
    copy.update(0.5f);  // nothing to play
    EXPECT_FALSE(copy.goNextFrame());

    // Adding a frame to a playing animation goes back to its first frame.
    anim.update(0.1f);
    ASSERT_EQ(anim.getCurrentFrameNumber(), 2);
    anim.addFrame(&image, aRect(30, 0, 10, 10));
    EXPECT_EQ(anim.getCurrentFrameNumber(), 0);
    EXPECT_EQ(anim.getFrameCount(), 4);
    EXPECT_EQ(assigned.getFrameCount(), 4);  // shared
}

TEST_F(AnimTest, FramesAreCutRowByRow) {
    const aRect area(4, 6, 100, 40);
    anim.create(&image, &area, 30, 20, 5);
    ASSERT_EQ(anim.getFrameCount(), 5);
    const int expected[5][2] = {{4, 6}, {34, 6}, {64, 6}, {4, 26}, {34, 26}};
    for (int i = 0; i < 5; ++i) {
        anim.goFrameByNumber(static_cast<uint16_t>(i), 0);
        EXPECT_EQ(anim.getWidth(), 30);
        EXPECT_EQ(anim.getHeight(), 20);
    }
    // The rectangles themselves: read them through a copy of the list.
    struct Peek : aAnim {
        explicit Peek(const aAnim& a) : aAnim(a) {}
        aRect rect(int i) const { return list->frames[static_cast<size_t>(i)].rect; }
    } peek(anim);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(peek.rect(i).x, expected[i][0]) << i;
        EXPECT_EQ(peek.rect(i).y, expected[i][1]) << i;
    }
    EXPECT_FALSE(anim.isPlaying());

    // Widths that cannot cut a frame make none and say so.
    for (int width : {0, 101, -3}) {
        log.clear();
        anim.create(&image, &area, width, 20, 5);
        EXPECT_TRUE(anim.isEmpty()) << width;
        EXPECT_TRUE(log.contains("aAnim::create(). Frame width")) << width;
    }
    anim.create(nullptr, &area, 10, 10, 3);
    EXPECT_TRUE(anim.isEmpty());
}

TEST_F(AnimTest, FrameTimeMustBePositive) {
    anim.setFrameTime(0);
    EXPECT_TRUE(log.contains("setFrameTime: t>0"));
    EXPECT_EQ(anim.getFrameTime(), 0.0f);
    anim.play();
    anim.update(0.1f);  // returns instead of stepping for ever
    EXPECT_EQ(anim.getCurrentFrameNumber(), 0);
}

// An animation frame drawn and read back.
class AnimPixels : public gfx_test::GraphFixture {};

TEST_F(AnimPixels, AnimationDrawsItsCurrentFrame) {
    aImage strip;
    ASSERT_TRUE(strip.create(40, 10));
    aImage::LockInfo info;
    ASSERT_TRUE(strip.lock(info));
    const uint32_t colours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    for (unsigned y = 0; y < 10; ++y)
        for (unsigned x = 0; x < 40; ++x) info.pixels[y * info.pitch + x] = colours[x / 10];
    strip.unlock();

    aAnim anim;
    anim.create(&strip, nullptr, 10, 10, 4);
    ASSERT_EQ(anim.getFrameCount(), 4);
    anim.setFrameTime(0.1f);
    anim.play();
    anim.update(0.25f);
    ASSERT_EQ(anim.getCurrentFrameNumber(), 2);
    EXPECT_EQ(anim.getColorAt(3, 3), 0xFF0000FFu);

    ASSERT_TRUE(graph->beginScene());
    anim.draw(50, 50);
    const D3DXVECTOR2 twice(2, 2);
    anim.drawf(80.0f, 20.0f, 0xFFFFFFFF, &twice);
    const gfx_test::Screen screen(*graph);
    EXPECT_TRUE(gfx_test::near(screen.at(50, 50), 0, 0, 255));
    EXPECT_TRUE(gfx_test::near(screen.at(59, 59), 0, 0, 255));
    EXPECT_TRUE(gfx_test::near(screen.at(60, 55), 0, 0, 0));  // the next frame is not drawn
    EXPECT_TRUE(gfx_test::near(screen.at(49, 55), 0, 0, 0));
    // Scaled: 20 x 20 from (80, 20); away from the edge, where filtering
    // would take in the neighbouring frame.
    EXPECT_TRUE(gfx_test::near(screen.at(97, 37), 0, 0, 255));
    EXPECT_TRUE(gfx_test::near(screen.at(82, 22), 0, 0, 255));
    EXPECT_TRUE(gfx_test::near(screen.at(101, 30), 0, 0, 0));
    graph->endScene();
}

}  // namespace
