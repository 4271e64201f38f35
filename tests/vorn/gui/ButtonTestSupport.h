#pragma once

// A GUI server on a real graph server whose sprite batch records, with
// pictures, a block font and the input server, for the tests of buttons.

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/MacInput.h"
#include "support/TestSupport.h"
#include "vorn/gfx/aImageManager.h"
#include "vorn/gui/GuiTestSupport.h"
#include "vorn/gui/Server.h"
#include "vorn/gui/SpriteRecorder.h"
#include "vorn/gui/Widget.h"
#include "vorn/input/aInputServer.h"

namespace gui_test {

// Letters 10 x 20 blocks and space 5, nothing between the glyphs.
inline std::string blockFontFile() {
    std::string text = "[General]\nFormat16 = 8888\nFormat32 = 8888\nTexture = tex.png\nCharSpacing = 0\n[Charlist]\n";
    for (int c = 'a'; c <= 'z'; ++c) {
        char line[64];
        std::snprintf(line, sizeof line, "%x = 0 0 10 20 0 0\n", c);
        text += line;
    }
    return text + "20 = 0 0 5 20 0 0\n";
}

// Pictures: "strip" 64 x 128, "wide" 128 x 32, "box" 16 x 16, "tick" 8 x 8;
// the font "Block".
class ButtonFixture : public RecordingGraphFixture {
protected:
    void SetUp() override {
        MacResetInput();
        RecordingGraphFixture::SetUp();
        vorn_test::run(dir.path(),
                       "convert -size 32x32 xc:white tex.png && convert -size 64x128 xc:red strip.png"
                       " && convert -size 128x32 xc:blue wide.png && convert -size 16x16 xc:gray box.png"
                       " && convert -size 8x8 xc:black tick.png");
        dir.write("images.list", "strip.png 8888 8888\nwide.png 8888 8888\nbox.png 8888 8888\ntick.png 8888 8888\n");
        images.Load(dir / "images.list", "");
        dir.write("block.ini", blockFontFile());
        input = std::make_unique<aInputServer>();
        server = std::make_unique<GUI::Server>(&images, nullptr);
        load("fontlist\n{\n  Block " + (dir / "block.ini") + "\n}\n");
        spriteDraws().clear();
    }
    void TearDown() override {
        server.reset();
        input.reset();
        RecordingGraphFixture::TearDown();
        MacResetInput();
    }
    void load(const std::string& text) {
        dir.write("buttons.agui", text);
        server->LoadScript(dir / "buttons.agui");
        server->Initialize();
    }
    template <class T = GUI::Widget>
    T& get(const std::string& name) {
        GUI::Widget* w = server->GetRoot()->GetChild(name, true);
        if (w == nullptr) throw std::runtime_error("no widget " + name);
        return *static_cast<T*>(w);
    }
    // One frame: input read, GUI updated.
    void frame(float dt = 0.02f) {
        input->readEvents();
        server->Update(dt);
    }
    // A left click at a point, a frame for each step.
    void click(int x, int y, float dt = 0.02f) {
        MacSetWindowMouse(x, y);
        frame(dt);
        MacSetMouseButtons(1);
        frame(dt);
        MacSetMouseButtons(0);
        frame(dt);
    }

    vorn_test::LogCapture log;
    vorn_test::TempDir dir;
    aImageManager images;
    std::unique_ptr<aInputServer> input;
    std::unique_ptr<GUI::Server> server;
    EventRecorder recorder;
};

}  // namespace gui_test
