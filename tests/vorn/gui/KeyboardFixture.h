#pragma once

// A GUI server driven by the platform's key and mouse state, as in a running
// game, with a font whose every printable ASCII glyph is 10 x 20 pixels and
// has no spacing, so that a text of n characters is 10 n wide.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/MacInput.h"
#include "support/QuietApp.h"
#include "support/TestSupport.h"
#include "vorn/gui/GuiTestSupport.h"
#include "vorn/gfx/aFont.h"
#include "vorn/gui/KeyTables.h"
#include "vorn/gui/Server.h"
#include "vorn/gui/SpriteRecorder.h"
#include "vorn/gui/Widget.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aKeyCodes.h"

namespace gui_test {

// The font file of the 10 x 20 font, its texture named tex.png.
inline std::string monospaceFontFile() {
    std::string text = "[General]\nFormat16 = 4444\nFormat32 = 8888\nTexture = tex.png\nCharSpacing = 0\n[Charlist]\n";
    char line[64];
    for (int c = 0x20; c < 0x7F; ++c) {
        std::snprintf(line, sizeof line, "%X = %d 0 10 20 0 0\n", c, (c % 6) * 10);
        text += line;
    }
    return text;
}

// The recording graph server with the 10 x 20 font loaded, for tests that
// check where text is drawn.
class BlockFontGraphFixture : public RecordingGraphFixture {
protected:
    void SetUp() override {
        RecordingGraphFixture::SetUp();
        dir.write("block.ini", monospaceFontFile());
        vorn_test::run(dir.path(), "convert -size 60x20 xc:white tex.png");
        font = std::make_unique<aFont>(dir / "block.ini");
    }
    void TearDown() override {
        font.reset();
        RecordingGraphFixture::TearDown();
    }
    vorn_test::TempDir dir;
    std::unique_ptr<aFont> font;
};

class KeyboardFixture : public ::testing::Test {
protected:
    void SetUp() override {
        MacResetInput();
        dir.write("block.ini", monospaceFontFile());
    }
    void TearDown() override { MacResetInput(); }

    // Reads a script, with the font "block" defined first, and initializes
    // the tree.
    void load(const std::string& text) {
        dir.write("keys.agui", "fontlist\n{\n  block " + (dir / "block.ini") + "\n}\n" + text);
        server.LoadScript(dir / "keys.agui");
        server.Initialize();
    }
    GUI::Widget& widget(const std::string& name) {
        GUI::Widget* w = server.GetRoot()->GetChild(name, true);
        if (w == nullptr) throw std::runtime_error("no widget " + name);
        return *w;
    }
    void frame(float dt = 0.02f) {
        input.readEvents();
        server.Update(dt);
    }
    // Clicks a point, so that the widget there takes the focus.
    void click(int x, int y) {
        MacSetWindowMouse(x, y);
        frame();
        MacSetMouseButtons(1);
        frame();
        MacSetMouseButtons(0);
        frame();
    }
    // Presses and lets go a key, with the modifier keys (1 shift, 2 control,
    // 4 command) held around it.
    void press(int code, unsigned modifiers = 0) {
        const int mods[] = {KeyCode::Shift, KeyCode::Control, KeyCode::Command};
        for (int i = 0; i < 3; ++i)
            if ((modifiers & (1u << i)) != 0) MacSetKeyDown(mods[i], true);
        MacSetKeyDown(code, true);
        frame();
        MacSetKeyDown(code, false);
        frame();
        for (int i = 0; i < 3; ++i)
            if ((modifiers & (1u << i)) != 0) MacSetKeyDown(mods[i], false);
        frame();
    }
    // Types printable ASCII text key by key, with shift where the US
    // layout needs it.
    void type(const std::string& text) {
        for (char c : text) {
            const GUI::ScanToChar& key = GUI::ScanToCharTable[c - 0x20];
            press(key.code, key.shift != 0 ? 1u : 0u);
        }
    }

    vorn_test::LogCapture log;
    vorn_test::TempDir dir;
    vorn_test::QuietApp app;
    ClipOnlyGraphServer graph;
    aInputServer input;
    GUI::Server server{nullptr, nullptr};
    EventRecorder recorder;
};

}  // namespace gui_test
