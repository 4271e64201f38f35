// A whole GUI script on the screen: tests/data/gui/dialog.agui builds a
// framed window with a picture, an animation and a mouse cursor; it is
// updated and drawn as a game frame would, and the presented frame is read.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "device/IDirect3D8.h"
#include "platform/MacInput.h"
#include "platform/MacUtils.h"
#include "support/FakeClock.h"
#include "support/QuietApp.h"
#include "support/TestSupport.h"
#include "vorn/gfx/CapturedFrame.h"
#include "vorn/gfx/GfxTestSupport.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gfx/aImageManager.h"
#include "vorn/gui/MouseCursor.h"
#include "vorn/gui/Server.h"
#include "vorn/gui/StaticAnim.h"
#include "vorn/gui/Window.h"
#include "vorn/input/aInputServer.h"

namespace {

using gfx_test::presentedAt;

TEST(DialogScript, UpdatedAndDrawnOnTheScreen) {
    // With overwrite set to 0, setenv keeps any SDL video driver the environment already chose; it
    // falls back to the offscreen driver only when there is no X display.
    setenv("SDL_VIDEODRIVER", std::getenv("DISPLAY") != nullptr ? "x11" : "offscreen", 0);
    // Input starts reset and is reset again at the end, so the mouse position and button set below
    // do not stay for later tests.
    MacResetInput();
    vorn_test::LogCapture log;
    vorn_test::TempDir dir;
    vorn_test::FakeClock clock;
    gfx_test::QuietApp app;
    // The capturing adapter is installed only while the graph server is made, then Direct3DCreate8
    // is put back, so any graph server made later gets the usual factory.
    aGraphServer::s_createAdapter = [](UINT) -> IDirect3D8* { return new gfx_test::CapturingAdapter; };
    auto graph = std::make_unique<aGraphServer>(gfx_test::kScreenWidth, gfx_test::kScreenHeight, false, true, "dialog",
                                                101, false, false);
    aGraphServer::s_createAdapter = &Direct3DCreate8;
    {
        // The pictures the script names: a frame of red corners, green edges
        // and a navy interior; a yellow picture; four frames of animation;
        // two frames of cursor.
        vorn_test::run(
            dir.path(),
            "convert -size 30x30 xc:lime -fill red -draw 'rectangle 0,0 9,9' -draw 'rectangle 20,0 29,9'"
            " -draw 'rectangle 0,20 9,29' -draw 'rectangle 20,20 29,29' -fill navy"
            " -draw 'rectangle 10,10 19,19' frame.png"
            " && convert -size 32x24 xc:yellow picture.png"
            " && convert -size 64x16 xc:cyan -fill white -draw 'rectangle 16,0 31,15'"
            " -fill '#FF8000' -draw 'rectangle 32,0 47,15' -fill purple -draw 'rectangle 48,0 63,15' spin.png"
            " && convert -size 16x8 xc:white -fill '#C0C0C0' -draw 'rectangle 8,0 15,7' arrow.png");
        // The list names the four pictures that convert just wrote into the temporary directory,
        // for aImageManager to load.
        dir.write("images.list",
                  "frame.png 8888 8888\npicture.png 8888 8888\nspin.png 8888 8888\narrow.png 8888 8888\n");
        aImageManager images;
        images.Load(dir / "images.list", "");
        aInputServer input;
        GUI::Server server(&images, nullptr);
        // After this clear, the log checks below see only the lines from loading and initialising
        // the script.
        log.clear();  // the graph server's start-up lines
        server.LoadScript(std::string(VORN_TEST_DATA_DIR) + "/gui/dialog.agui");
        server.Initialize();
        EXPECT_FALSE(log.contains("not found")) << log.raw();
        EXPECT_FALSE(log.contains("Error in script"));

        // The cast is unchecked, so the script must declare "dialog" as a Window for the calls
        // below to be valid.
        auto* dialog = static_cast<GUI::Window*>(server.GetRoot()->GetChild("dialog", false));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetNormalStyle(), server.GetStyle("dialog"));
        EXPECT_TRUE(dialog->IsDragEnabled());
        auto* spinner = static_cast<GUI::StaticAnim*>(dialog->GetChild("spinner", false));
        ASSERT_NE(spinner, nullptr);

        // The mouse comes over the dialog; four frames of 1/8 s each.
        const auto frame = [&](float dt) {
            // Events are read before Update so the frame sees the newest mouse state. A failed
            // ASSERT inside the lambda leaves only the lambda, and the test goes on.
            input.readEvents();
            server.Update(dt);
            ASSERT_TRUE(graph->beginScene());
            server.Render();
            graph->endScene();
        };
        MacSetWindowMouse(100, 80);
        frame(0.125f);
        EXPECT_EQ(server.GetActiveCursor(), server.GetMouseCursor("default"));
        ASSERT_NE(app.getCursorAnim(), nullptr);
        EXPECT_EQ(input.getHotspotX(), 1);
        frame(0.125f);
        frame(0.125f);
        // After three updates of 0.125 s (0.375 s), the spinner is at frame number 3. That is the
        // purple fourth band of spin.png (x 48 to 63), which the table checks at 80,36.
        EXPECT_EQ(spinner->GetNormalAnim().getCurrentFrameNumber(), 3);

        // Each expected colour is one drawn by convert above: red corners, lime edges, navy
        // interior, the yellow picture and the purple band. The cursor starts at x 99 (mouse x 100
        // less hotspot 1), so x 102 is its fourth column, inside the white left half (columns 0 to
        // 7) of arrow.png.
        const struct {
            const char* what;
            int x, y;
            int r, g, b;
        } points[] = {
            {"top-left corner", 9, 9, 255, 0, 0},
            {"top edge", 60, 10, 0, 255, 0},
            {"right edge", 117, 50, 0, 255, 0},
            {"bottom-right corner", 118, 86, 255, 0, 0},
            {"interior", 40, 70, 0, 0, 128},
            {"picture", 40, 38, 255, 255, 0},
            {"picture's far corner", 59, 51, 255, 255, 0},
            {"beside the picture", 61, 38, 0, 0, 128},
            {"animation, fourth frame", 80, 36, 128, 0, 128},
            {"outside the dialog", 4, 50, 0, 0, 0},
            {"the cursor at the mouse less its hotspot", 102, 81, 255, 255, 255},
        };
        // Each point is read from the last presented frame; a failure names the point and its
        // coordinates.
        for (const auto& p : points)
            EXPECT_TRUE(gfx_test::near(presentedAt(p.x, p.y), p.r, p.g, p.b)) << p.what << " at " << p.x << "," << p.y;

        // Dragged by its frame, it comes along with its children.
        MacSetWindowMouse(60, 12);
        // Every change of position or button gets a frame of its own, so the server sees a hover,
        // a press, a move and a release in turn.
        frame(0.02f);
        MacSetMouseButtons(1);
        frame(0.02f);
        MacSetWindowMouse(50, 22);
        frame(0.02f);
        MacSetMouseButtons(0);
        frame(0.02f);
        // The mouse moved by -10 in x and +10 in y, so the dialog goes from 8,8 to -2,18. No clamp
        // keeps it on the screen.
        EXPECT_EQ(dialog->GetX(), -2);
        EXPECT_EQ(dialog->GetY(), 18);
        // The picture point checked at 40,38 has moved by the same offset, to 30,48.
        EXPECT_TRUE(gfx_test::near(presentedAt(30, 48), 255, 255, 0)) << "the picture moved along";
    }
    // The GUI server and image manager were destroyed when the block ended, before the graph
    // server they drew with.
    graph.reset();
    MacShutdownPlatform();
    MacResetInput();
}

}  // namespace
