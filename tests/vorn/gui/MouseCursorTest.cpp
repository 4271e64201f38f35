/*
 * Checks how cursors loaded from a script cut their animation out of an image, and how activating
 * one hands its frames and hotspot to the input server. The fixture draws a 64 x 64 picture of
 * four coloured quadrants with ImageMagick's convert, lists it in an image list, and loads that
 * list before the GUI server is built on the image manager, so the server's image lookups can find
 * it. Each test writes a one-cursor script, loads it and fetches the cursor by name. Activation is
 * then observed through the input server's hotspot and the application's cursor animation and
 * system cursor.
 */
#include "vorn/gui/MouseCursor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/MacInput.h"
#include "support/TestSupport.h"
#include "vorn/gfx/GfxTestSupport.h"
#include "vorn/gfx/aImageManager.h"
#include "vorn/gui/Server.h"
#include "vorn/input/aInputServer.h"

namespace {

using GUI::MouseCursor;

// A graph server, an input server, an image manager with a 64 x 64 picture
// of four coloured quadrants, and a GUI server on it.
class CursorTest : public gfx_test::GraphFixture {
protected:
    // Order matters here: the platform input is reset before the input server is created, and the
    // image list is loaded before the GUI server that is given the image manager.
    void SetUp() override {
        GraphFixture::SetUp();
        MacResetInput();
        input = std::make_unique<aInputServer>();
        vorn_test::run(dir.path(),
                       "convert -size 64x64 xc:red -fill lime -draw 'rectangle 32,0 63,31'"
                       " -fill blue -draw 'rectangle 0,32 31,63' -fill white -draw 'rectangle 32,32 63,63' arrows.png");
        dir.write("images.list", "arrows.png 8888 8888\n");
        images.Load(dir / "images.list", "");
        server = std::make_unique<GUI::Server>(&images, nullptr);
    }
    // Releases the GUI server and the input server before resetting the platform input and the
    // graph fixture, the reverse of SetUp.
    void TearDown() override {
        server.reset();
        input.reset();
        MacResetInput();
        GraphFixture::TearDown();
    }
    // Each call overwrites the same script file, so it declares only this one cursor. Throwing on
    // a missing cursor fails the test at the load instead of dereferencing null later.
    MouseCursor& load(const std::string& name, const std::string& body) {
        dir.write("cursor.agui", "cursor " + name + "\n{\n" + body + "}\n");
        server->LoadScript(dir / "cursor.agui");
        MouseCursor* cursor = server->GetMouseCursor(name);
        if (cursor == nullptr) throw std::runtime_error("no cursor " + name);
        return *cursor;
    }

    vorn_test::LogCapture log;
    vorn_test::TempDir dir;
    std::unique_ptr<aInputServer> input;
    aImageManager images;
    std::unique_ptr<GUI::Server> server;
};

// Without FrameSize the single frame is 1 x 1 at the image's top-left, so it takes the colour of
// the first quadrant.
TEST_F(CursorTest, FramesAreCutFromTheImage) {
    MouseCursor& one = load("one", "  Image arrows\n");
    EXPECT_EQ(one.GetAnim().getFrameCount(), 1);
    EXPECT_EQ(one.GetAnim().getWidth(), 1) << "one 1 x 1 frame at the top-left";
    EXPECT_EQ(one.GetAnim().getColorAt(0, 0), 0xFFFF0000u);

    MouseCursor& four = load("four", "  Image arrows\n  FrameSize 32 32\n  NumFrames 4\n  FPS 8\n  HotSpot 3.9 -2.5\n");
    aAnim anim = four.GetAnim();
    ASSERT_EQ(anim.getFrameCount(), 4);
    EXPECT_EQ(anim.getWidth(), 32);
    // FPS 8 gives a frame time of 1 / 8 = 0.125 seconds.
    EXPECT_FLOAT_EQ(anim.getFrameTime(), 0.125f);
    EXPECT_EQ(anim.getMode(), aAnim::MODE_LOOP);
    const uint32_t quadrants[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    for (uint16_t i = 0; i < 4; ++i) {
        // With 32 x 32 frames on a 64 x 64 image, frame 0 is top-left, 1 top-right, 2 bottom-left
        // and 3 bottom-right, matching the order the quadrants were drawn.
        anim.goFrameByNumber(i, 0);
        EXPECT_EQ(anim.getColorAt(5, 5), quadrants[i]) << "left to right, then the next row: " << i;
    }
    // 3.9 becomes 3 and -2.5 becomes -2; rounding down would give -3.
    EXPECT_EQ(four.GetHotSpotX(), 3) << "truncated toward zero";
    EXPECT_EQ(four.GetHotSpotY(), -2);

    // From a part of the image.
    MouseCursor& part = load("part", "  Image arrows\n  ImageRect 32 32 32 32\n  FrameSize 16 16\n  NumFrames 2\n");
    // ImageRect 32 32 32 32 picks the bottom-right quadrant, so the first frame starts on its
    // colour.
    EXPECT_EQ(part.GetAnim().getColorAt(0, 0), 0xFFFFFFFFu);

    // No step shorter than a millisecond, whatever the script says.
    EXPECT_FLOAT_EQ(load("fast", "  Image arrows\n  FPS 1e30\n").GetAnim().getFrameTime(), 0.001f);
    EXPECT_FLOAT_EQ(load("slow", "  Image arrows\n  FPS 0.5\n").GetAnim().getFrameTime(), 2.0f);

    // A missing image leaves no frames.
    MouseCursor& missing = load("missing", "  Image nothere\n  NumFrames 3\n");
    EXPECT_TRUE(missing.GetAnim().isEmpty());
    EXPECT_TRUE(log.contains("GUI::Server::GetImage - image \"nothere\" not found!"));
}

TEST_F(CursorTest, TheActiveCursorGoesToTheInputServer) {
    MouseCursor& hand = load("hand", "  Image arrows\n  FrameSize 32 32\n  NumFrames 2\n  HotSpot 4 5\n");
    MouseCursor& plain = load("plain", "");
    // Inactive, a new hotspot leaves the input server alone.
    hand.SetHotSpot(6, 7);
    EXPECT_EQ(input->getHotspotX(), 0);
    EXPECT_EQ(app.getCursorAnim(), nullptr);

    // The name is given as HAND yet finds the cursor loaded as hand, so cursor lookup ignores
    // case. The hotspot 6, 7 set while inactive is applied on activation.
    server->SetActiveCursor("HAND");
    EXPECT_TRUE(hand.IsActive());
    ASSERT_NE(app.getCursorAnim(), nullptr);
    EXPECT_EQ(app.getCursorAnim()->getFrameCount(), 2);
    EXPECT_EQ(input->getHotspotX(), 6);
    EXPECT_EQ(input->getHotspotY(), 7);
    // Active, the new hotspot goes on at once.
    hand.SetHotSpot(D3DXVECTOR2(9.7f, 1.2f));
    // 9.7 and 1.2 are cut to 9 and 1, the same truncation as in the script.
    EXPECT_EQ(input->getHotspotX(), 9);
    EXPECT_EQ(input->getHotspotY(), 1);

    // A cursor without frames shows the system arrow; the other goes off.
    input->setSystemCursor(2);
    server->SetActiveCursor("plain");
    EXPECT_FALSE(hand.IsActive());
    EXPECT_TRUE(plain.IsActive());
    EXPECT_EQ(app.getCursorAnim(), nullptr);
    EXPECT_EQ(app.getSystemCursor(), 0);
    EXPECT_EQ(server->GetActiveCursor(), &plain);

    server->SetActiveCursor("hand");
    ASSERT_NE(app.getCursorAnim(), nullptr);
    // Deactivating the cursor directly, not through the server, also clears the application's
    // cursor animation.
    hand.SetActive(false);
    EXPECT_EQ(app.getCursorAnim(), nullptr);
}

}  // namespace
