// The game-drawn mouse cursor: an animation that the input server copies
// into the application and the graph server draws and plays at the end of
// each scene.

#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "device/IDirect3D8.h"
#include "device/IDirect3DDevice8.h"
#include "platform/MacEventLoop.h"
#include "platform/MacInput.h"
#include "support/FakeClock.h"
#include "support/TestSupport.h"
#include "vorn/gfx/CapturedFrame.h"
#include "vorn/gfx/GfxTestSupport.h"
#include "vorn/gfx/aAnim.h"
#include "vorn/gfx/aImage.h"
#include "vorn/input/aInputServer.h"

namespace {

using gfx_test::presentedAt;

TEST(GameCursor, InputServerKeepsAPlayingCopy) {
    MacResetInput();
    gfx_test::QuietApp app;
    aImage image;
    aAnim arrow;
    const aRect strip(0, 0, 30, 10);
    arrow.create(&image, &strip, 10, 10, 3);
    aAnim hand;
    hand.create(&image, &strip, 15, 10, 2);
    {
        aInputServer input;
        EXPECT_EQ(app.getCursorAnim(), nullptr);

        input.loadMouseCursor(&arrow, 3, 4);
        aAnim* cursor = app.getCursorAnim();
        ASSERT_NE(cursor, nullptr);
        EXPECT_NE(cursor, &arrow);
        EXPECT_EQ(cursor->getFrameCount(), 3);
        EXPECT_TRUE(cursor->isPlaying());
        EXPECT_FALSE(arrow.isPlaying());
        EXPECT_EQ(input.getHotspotX(), 3);
        EXPECT_EQ(input.getHotspotY(), 4);

        // The same animation again: the running copy stays, the hotspot moves.
        cursor->update(0.05f);
        const uint16_t frame = cursor->getCurrentFrameNumber();
        input.loadMouseCursor(&arrow, 5, 6);
        EXPECT_EQ(app.getCursorAnim(), cursor);
        EXPECT_EQ(cursor->getCurrentFrameNumber(), frame);
        EXPECT_EQ(input.getHotspotX(), 5);

        // Another animation replaces the copy's frames.
        input.loadMouseCursor(&hand, 0, 0);
        ASSERT_NE(app.getCursorAnim(), nullptr);
        EXPECT_EQ(app.getCursorAnim()->getFrameCount(), 2);
        EXPECT_EQ(app.getCursorAnim()->getWidth(), 15);

        input.loadMouseCursor(nullptr, 1, 2);
        EXPECT_EQ(app.getCursorAnim(), nullptr);
        EXPECT_EQ(input.getHotspotY(), 2);

        // After a removal the same animation makes a new copy.
        input.loadMouseCursor(&hand, 0, 0);
        ASSERT_NE(app.getCursorAnim(), nullptr);
        input.setSystemCursor(0);
        EXPECT_EQ(app.getCursorAnim(), nullptr);
        EXPECT_EQ(app.getSystemCursor(), 0);

        input.loadMouseCursor(&hand, 0, 0);
        ASSERT_NE(app.getCursorAnim(), nullptr);
    }
    // The input server takes the game cursor with it.
    EXPECT_EQ(app.getCursorAnim(), nullptr);
    MacResetInput();
}

TEST(GameCursor, DrawnAtTheHotspotAndPlayedEachScene) {
    setenv("SDL_VIDEODRIVER", std::getenv("DISPLAY") != nullptr ? "x11" : "offscreen", 0);
    MacResetInput();
    vorn_test::FakeClock clock;
    gfx_test::QuietApp app;
    aGraphServer::s_createAdapter = [](UINT) -> IDirect3D8* { return new gfx_test::CapturingAdapter; };
    auto graph = std::make_unique<aGraphServer>(gfx_test::kScreenWidth, gfx_test::kScreenHeight, false, true, "cursor",
                                                101, false, false);
    aGraphServer::s_createAdapter = &Direct3DCreate8;
    {
        aInputServer input;
        // Two 4 x 4 frames: red, then green.
        aImage strip;
        ASSERT_TRUE(strip.create(8, 4));
        aImage::LockInfo info;
        ASSERT_TRUE(strip.lock(info));
        for (unsigned y = 0; y < 4; ++y)
            for (unsigned x = 0; x < 8; ++x) info.pixels[y * info.pitch + x] = x < 4 ? 0xFFFF0000u : 0xFF00FF00u;
        strip.unlock();
        aAnim arrow;
        arrow.create(&strip, nullptr, 4, 4, 2);
        arrow.setFrameTime(0.1f);
        input.loadMouseCursor(&arrow, 1, 1);
        input.setMouseCursorPos(20, 30);

        auto scene = [&] {
            ASSERT_TRUE(graph->beginScene());
            graph->endScene();
        };
        scene();  // the first scene measures no time
        EXPECT_TRUE(gfx_test::near(presentedAt(19, 29), 255, 0, 0));
        EXPECT_TRUE(gfx_test::near(presentedAt(22, 32), 255, 0, 0));
        EXPECT_TRUE(gfx_test::near(presentedAt(23, 33), 0, 0, 0));
        EXPECT_TRUE(gfx_test::near(presentedAt(18, 28), 0, 0, 0));
        EXPECT_EQ(app.getCursorAnim()->getCurrentFrameNumber(), 0);

        clock.advanceMs(100);
        scene();  // drawn, then played on by the frame's time
        EXPECT_TRUE(gfx_test::near(presentedAt(20, 30), 255, 0, 0));
        EXPECT_EQ(app.getCursorAnim()->getCurrentFrameNumber(), 1);
        scene();
        EXPECT_TRUE(gfx_test::near(presentedAt(20, 30), 0, 255, 0));

        // Hidden: neither drawn nor played.
        input.hideMouseCursor();
        clock.advanceMs(100);
        scene();
        EXPECT_TRUE(gfx_test::near(presentedAt(20, 30), 0, 0, 0));
        EXPECT_EQ(app.getCursorAnim()->getCurrentFrameNumber(), 1);
    }
    graph.reset();
    MacShutdownPlatform();
    MacResetInput();
}

// The window system says the pointer has left the window: the game's cursor
// is not drawn at the picture's edge where it was last seen, until the
// pointer comes back (enters, or moves over the window).
TEST(GameCursor, NotDrawnWhileThePointerIsOutsideTheWindow) {
    struct WindowlessGraphServer : aGraphServer {
        WindowlessGraphServer() : aGraphServer(NoWindow{}, 64, 64) {}
    } graph;
    MacResetInput();
    gfx_test::QuietApp app;
    aImage image;
    aAnim arrow;
    const aRect strip(0, 0, 30, 10);
    arrow.create(&image, &strip, 10, 10, 3);
    {
        aInputServer input;
        input.loadMouseCursor(&arrow, 3, 4);
        input.readEvents();
        EXPECT_NE(graph.getGameCursor(), nullptr);
        MacSetMouseInWindow(false);
        input.readEvents();
        EXPECT_EQ(graph.getGameCursor(), nullptr) << "the pointer is outside";
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = 10;
        motion.motion.y = 12;
        MacDispatchEvent(&motion);
        EXPECT_TRUE(MacIsMouseInWindow());
        input.readEvents();
        EXPECT_NE(graph.getGameCursor(), nullptr) << "the pointer is back";
    }
    MacResetInput();
}

}  // namespace
