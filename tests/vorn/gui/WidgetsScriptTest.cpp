// A GUI script of buttons and text on the screen: tests/data/gui/widgets.agui
// builds a framed panel with an image button of four glyphs and a hotkey, a
// check box and a centred caption; it is driven by the platform's mouse and
// keys as a game frame would be, and the presented frame is read back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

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
#include "vorn/gui/ButtonTestSupport.h"
#include "vorn/gui/Checkbox.h"
#include "vorn/gui/GuiTestSupport.h"
#include "vorn/gui/ImageButton.h"
#include "vorn/gui/Server.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aKeyCodes.h"

namespace {

using gfx_test::presentedAt;

struct Point {
    const char* what;
    int x, y;
    int r, g, b;
};

void expectPixels(const std::vector<Point>& points) {
    for (const Point& p : points)
        EXPECT_TRUE(gfx_test::near(presentedAt(p.x, p.y), p.r, p.g, p.b, 8)) << p.what << " at " << p.x << "," << p.y;
}

TEST(WidgetsScript, ButtonsAndTextDrivenAndDrawn) {
    setenv("SDL_VIDEODRIVER", std::getenv("DISPLAY") != nullptr ? "x11" : "offscreen", 0);
    MacResetInput();
    vorn_test::LogCapture log;
    vorn_test::TempDir dir;
    vorn_test::FakeClock clock;
    gfx_test::QuietApp app;
    aGraphServer::s_createAdapter = [](UINT) -> IDirect3D8* { return new gfx_test::CapturingAdapter; };
    auto graph = std::make_unique<aGraphServer>(gfx_test::kScreenWidth, gfx_test::kScreenHeight, false, true, "widgets",
                                                101, false, false);
    aGraphServer::s_createAdapter = &Direct3DCreate8;
    {
        // The frame of the dialog test (red corners, green edges, navy
        // inside), a strip of four glyphs, a white box, a black tick and
        // the font's white texture.
        vorn_test::run(dir.path(),
                       "convert -size 30x30 xc:lime -fill red -draw 'rectangle 0,0 9,9' -draw 'rectangle 20,0 29,9'"
                       " -draw 'rectangle 0,20 9,29' -draw 'rectangle 20,20 29,29' -fill navy"
                       " -draw 'rectangle 10,10 19,19' frame.png"
                       " && convert -size 32x64 xc:lime -fill red -draw 'rectangle 0,16 31,31'"
                       " -fill blue -draw 'rectangle 0,32 31,47' -fill gray -draw 'rectangle 0,48 31,63' glyphs.png"
                       " && convert -size 16x16 xc:white box.png && convert -size 8x8 xc:black tick.png"
                       " && convert -size 32x32 xc:white tex.png");
        dir.write("images.list", "frame.png 8888 8888\nglyphs.png 8888 8888\nbox.png 8888 8888\ntick.png 8888 8888\n");
        dir.write("block.ini", gui_test::blockFontFile());
        app.getFileServer().setAssign("fonts", dir.path() + "/");
        aImageManager images;
        images.Load(dir / "images.list", "");
        aInputServer input;
        GUI::Server server(&images, nullptr);
        log.clear();
        server.LoadScript(std::string(VORN_TEST_DATA_DIR) + "/gui/widgets.agui");
        server.Initialize();
        EXPECT_FALSE(log.contains("not found")) << log.raw();
        EXPECT_FALSE(log.contains("Error in script"));
        EXPECT_FALSE(log.contains("aFont")) << log.raw();

        auto* ok = static_cast<GUI::ImageButton*>(server.GetRoot()->GetChild("ok", true));
        auto* sound = static_cast<GUI::Checkbox*>(server.GetRoot()->GetChild("sound", true));
        ASSERT_NE(ok, nullptr);
        ASSERT_NE(sound, nullptr);
        EXPECT_TRUE(sound->IsChecked());
        gui_test::EventRecorder recorder;
        recorder.watch(*ok, {"Click"});

        const auto frame = [&]() {
            input.readEvents();
            server.Update(0.02f);
            ASSERT_TRUE(graph->beginScene());
            server.Render();
            graph->endScene();
        };
        const auto clicks = [&]() { return recorder.take().size(); };

        // The mouse rests inside the panel, away from everything.
        MacSetWindowMouse(100, 40);
        frame();
        expectPixels({
            {"panel's top-left corner", 6, 6, 255, 0, 0},
            {"panel's top edge", 60, 8, 0, 255, 0},
            {"panel's inside", 100, 50, 0, 0, 128},
            {"button, normal glyph", 30, 22, 0, 255, 0},
            {"button's far corner", 45, 29, 0, 255, 0},
            {"beside the button", 47, 22, 0, 0, 128},
            {"check box", 15, 45, 255, 255, 255},
            {"check mark", 22, 52, 0, 0, 0},
            {"caption, first letter", 57, 74, 255, 255, 0},
            {"caption, second letter", 71, 74, 255, 255, 0},
            {"left of the centred caption", 52, 74, 0, 0, 128},
            {"right of the centred caption", 76, 74, 0, 0, 128},
        });

        // Over the button: the hover glyph; pressed: the pushed one.
        MacSetWindowMouse(30, 22);
        frame();
        expectPixels({{"button, hover glyph", 30, 22, 0, 0, 255}});
        MacSetMouseButtons(1);
        frame();
        expectPixels({{"button, pushed glyph", 30, 22, 255, 0, 0}});
        EXPECT_EQ(clicks(), 0u);
        MacSetMouseButtons(0);
        frame();
        EXPECT_EQ(clicks(), 1u) << "a press and release over the button";
        expectPixels({{"button, hover again", 30, 22, 0, 0, 255}});

        // Its hotkey.
        MacSetKeyDown(KeyCode::Space, true);
        frame();
        MacSetKeyDown(KeyCode::Space, false);
        frame();
        EXPECT_EQ(clicks(), 1u) << "the hotkey";

        // Pressed on the button, released outside it.
        MacSetMouseButtons(1);
        frame();
        MacSetWindowMouse(100, 40);
        frame();
        expectPixels({{"still pushed while held outside", 30, 22, 255, 0, 0}});
        MacSetMouseButtons(0);
        frame();
        EXPECT_EQ(clicks(), 0u) << "released outside";
        expectPixels({{"normal once the mouse is gone", 30, 22, 0, 255, 0}});

        // A click on the check box takes the mark away.
        MacSetWindowMouse(40, 50);
        frame();
        MacSetMouseButtons(1);
        frame();
        MacSetMouseButtons(0);
        frame();
        EXPECT_FALSE(sound->IsChecked());
        expectPixels({{"no check mark", 22, 52, 255, 255, 255}});
    }
    graph.reset();
    MacShutdownPlatform();
    MacResetInput();
}

}  // namespace
