// The GUI server's input dispatch, driven as in a running game: the
// platform's key and mouse state is set, the input server reads it, and the
// GUI server turns it into widget events.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/MacInput.h"
#include "support/QuietApp.h"
#include "support/TestSupport.h"
#include "vorn/gui/GuiTestSupport.h"
#include "vorn/gui/Server.h"
#include "vorn/gui/Widget.h"
#include "vorn/gui/WidgetFactory.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aKeyCodes.h"

namespace {

using GUI::Server;
using GUI::Widget;

// A widget that takes the keyboard focus, as an edit box does.
class Focusable : public Widget {
public:
    using Widget::Widget;
    static Widget* Create(const std::string& name) { return new Focusable(name); }
    bool CanReceiveInputFocus() const override { return true; }
};

// Writes down the key and mouse arguments a widget gets.
struct ArgsLog {
    bool OnKey(const GUI::EventArgs& args) {
        const auto& k = static_cast<const GUI::KeybEventArgs&>(args);
        keys.push_back(std::to_string(k.keyCode) + "/" + std::to_string(k.systemKeys) + "/" +
                       (k.character != 0 ? std::string(1, static_cast<char>(k.character)) : std::string("none")));
        return false;
    }
    bool OnMouse(const GUI::EventArgs& args) {
        const auto& m = static_cast<const GUI::MouseEventArgs&>(args);
        mice.push_back(std::to_string(m.button) + " at " + std::to_string(m.x) + "," + std::to_string(m.y) + " by " +
                       std::to_string(m.dx) + "," + std::to_string(m.dy));
        return false;
    }
    std::vector<std::string> keys;
    std::vector<std::string> mice;
};

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        MacResetInput();
        GUI::WidgetFactory::Instance().RegisterWidgetClass<Focusable>("testfocusable");
    }
    void TearDown() override { MacResetInput(); }

    // Reads a script into the server and initializes the tree.
    void load(const std::string& text) {
        dir.write("input.agui", text);
        server.LoadScript(dir / "input.agui");
        server.Initialize();
    }
    Widget& widget(const std::string& name) {
        Widget* w = server.GetRoot()->GetChild(name, true);
        if (w == nullptr) throw std::runtime_error("no widget " + name);
        return *w;
    }
    // One frame of the game: the input is read, then the GUI updated.
    void frame(float dt = 0.02f) {
        input.readEvents();
        server.Update(dt);
    }
    void mouseTo(int x, int y) { MacSetWindowMouse(x, y); }
    void buttons(unsigned bits) { MacSetMouseButtons(bits); }
    void key(int code, bool down) { MacSetKeyDown(code, down); }
    // Clicks a widget that takes the focus, so that it gets the keys.
    void focus(int x, int y) {
        mouseTo(x, y);
        frame();
        buttons(1);
        frame();
        buttons(0);
        frame();
    }

    vorn_test::LogCapture log;
    vorn_test::TempDir dir;
    vorn_test::QuietApp app;
    gui_test::ClipOnlyGraphServer graph;
    aInputServer input;
    Server server{nullptr, nullptr};
    gui_test::EventRecorder recorder;
};

TEST_F(InputTest, MouseEntersAndLeavesAlongTheTree) {
    load(
        "Widget panel\n{\n  AreaRect 0 0 200 200\n"
        "  Widget left\n  {\n    AreaRect 10 10 50 50\n  }\n"
        "  Widget right\n  {\n    AreaRect 100 10 50 50\n  }\n"
        "  Widget glass\n  {\n    AreaRect 100 100 50 50\n    Static 1\n  }\n}\n"
        "Widget other\n{\n  AreaRect 300 0 100 100\n}\n"
        "Widget off\n{\n  AreaRect 500 0 100 100\n  Enabled 0\n}\n");
    for (const char* name : {"panel", "left", "right", "glass", "other", "off"})
        recorder.watch(widget(name), {"MouseEnter", "MouseLeave"});
    recorder.watch(*server.GetRoot(), {"MouseEnter", "MouseLeave"});

    const struct {
        int x, y;
        std::vector<std::string> events;
    } moves[] = {
        {20, 20, {"__root__:MouseEnter", "panel:MouseEnter", "left:MouseEnter"}},
        {30, 30, {}},
        {120, 20, {"left:MouseLeave", "right:MouseEnter"}},
        // A static widget is looked through: its parent is under the mouse.
        {120, 120, {"right:MouseLeave"}},
        {350, 50, {"panel:MouseLeave", "other:MouseEnter"}},
        // A disabled widget counts as none.
        {550, 50, {"__root__:MouseLeave", "other:MouseLeave"}},
        {20, 20, {"__root__:MouseEnter", "panel:MouseEnter", "left:MouseEnter"}},
    };
    for (const auto& m : moves) {
        mouseTo(m.x, m.y);
        frame();
        EXPECT_EQ(recorder.take(), m.events) << m.x << "," << m.y;
    }

    // Moves reach the widget under the mouse, relative to its corner.
    ArgsLog args;
    widget("left").SubscribeEvent("MouseMove", GUI::Subscriber(&ArgsLog::OnMouse, &args));
    mouseTo(25, 31);
    frame();
    frame();
    EXPECT_EQ(args.mice, (std::vector<std::string>{"3 at 15,21 by 5,11"})) << "no move, no event";

    // After Initialize nothing is under the mouse: the next frame enters again.
    server.Initialize();
    frame();
    EXPECT_EQ(recorder.take(),
              (std::vector<std::string>{"__root__:MouseEnter", "panel:MouseEnter", "left:MouseEnter"}));
}

TEST_F(InputTest, AButtonHeldCapturesTheMouse) {
    load("Widget from\n{\n  AreaRect 0 0 100 100\n}\nWidget onto\n{\n  AreaRect 200 0 100 100\n}\n");
    recorder.watchAll(widget("from"));
    recorder.watchAll(widget("onto"));
    ArgsLog args;
    widget("from").SubscribeEvent("MouseMove", GUI::Subscriber(&ArgsLog::OnMouse, &args));
    mouseTo(50, 50);
    frame();
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"from:MouseEnter", "from:MouseMove"}));
    args.mice.clear();
    buttons(1);
    frame();
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"from:MouseDown"}));

    // Dragged onto another widget: the moves stay with the first.
    mouseTo(250, 40);
    frame();
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"from:MouseMove"}));
    EXPECT_EQ(args.mice, (std::vector<std::string>{"0 at 250,40 by 200,-10"}));

    // Released there: the first gets the release (no click, it was let go
    // outside), the second the mouse in the same frame.
    buttons(0);
    frame();
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"from:MouseUp", "from:MouseLeave", "onto:MouseEnter"}));
}

TEST_F(InputTest, OnlyOneButtonAtATime) {
    load("Widget pad\n{\n  AreaRect 0 0 100 100\n}\n");
    ArgsLog args;
    for (const char* event : {"MouseDown", "MouseUp"})
        widget("pad").SubscribeEvent(event, GUI::Subscriber(&ArgsLog::OnMouse, &args));
    mouseTo(10, 10);
    frame();
    buttons(1);
    frame();
    buttons(1 | 2);
    frame();
    EXPECT_EQ(args.mice, (std::vector<std::string>{"0 at 10,10 by 0,0"}));
    buttons(2);
    frame();
    EXPECT_EQ(args.mice.back(), "0 at 10,10 by 0,0") << "the release of button 0";
    frame();
    EXPECT_EQ(args.mice.back(), "1 at 10,10 by 0,0") << "button 1, still down, pressed anew";
    EXPECT_EQ(args.mice.size(), 3u);
}

TEST_F(InputTest, KeysPressedDuringAMousePressArriveWithItsRelease) {
    load("TestFocusable edit\n{\n  AreaRect 0 0 100 20\n}\n");
    focus(10, 10);
    recorder.watch(widget("edit"), {"MouseDown", "MouseUp", "KeyDown", "KeyUp"});
    buttons(1);
    frame();
    key(KeyCode::Q, true);
    key(KeyCode::W, true);
    frame();
    key(KeyCode::W, false);
    frame();
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"edit:MouseDown"}));
    // Released with q still down: q arrives in the same frame, after the
    // mouse; w, pressed and let go meanwhile, never does.
    buttons(0);
    frame();
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"edit:MouseUp", "edit:KeyDown"}));
    key(KeyCode::Q, false);
    frame();
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"edit:KeyUp"}));
}

TEST_F(InputTest, HeldKeysRepeatAfterTheDelayThenAtTheRate) {
    load("TestFocusable edit\n{\n  AreaRect 0 0 100 20\n}\n");
    focus(10, 10);
    std::vector<float> times;
    struct Timer {
        bool On(const GUI::EventArgs&) {
            times->push_back(*now);
            return false;
        }
        std::vector<float>* times;
        float* now;
    };
    float now = 0;
    Timer timer{&times, &now};
    widget("edit").SubscribeEvent("KeyDown", GUI::Subscriber(&Timer::On, &timer));

    // Frames of 11 ms for 1.3 s.
    key(KeyCode::Z, true);
    const float dt = 0.011f;
    for (int i = 0; i < 120; ++i) {
        now = (i + 1) * dt;
        frame(dt);
    }
    ASSERT_GE(times.size(), 3u);
    EXPECT_FLOAT_EQ(times[0], dt) << "the press";
    EXPECT_GE(times[1], 0.3f) << "the first repeat";
    EXPECT_LT(times[1], 0.3f + dt + 1e-4f);
    // Then every 0.05 s on average, never two in one frame.
    const float span = times.back() - times[1];
    EXPECT_NEAR(span / static_cast<float>(times.size() - 2), 0.05f, 0.003f);
    for (size_t i = 1; i < times.size(); ++i) EXPECT_GT(times[i], times[i - 1]);

    // Long frames: at most one repeat each (the press's frame counts its
    // time too).
    key(KeyCode::Z, false);
    frame();
    times.clear();
    key(KeyCode::X, true);
    for (int i = 0; i < 5; ++i) frame(0.4f);
    EXPECT_EQ(times.size(), 6u) << "the press and one repeat per frame";

    // A mouse press (away from the focus, which would take it again) ends a
    // key's repeat for good.
    mouseTo(600, 600);
    frame();
    times.clear();
    buttons(1);
    frame(0.4f);
    buttons(0);
    for (int i = 0; i < 5; ++i) frame(0.4f);
    EXPECT_TRUE(times.empty()) << "x is still down but not pressed anew";
}

TEST_F(InputTest, HotkeysComeBeforeTheFocus) {
    load(
        "TestFocusable edit\n{\n  AreaRect 0 0 100 20\n}\n"
        "Widget saver\n{\n  AreaRect 0 50 100 20\n  Hotkey ctrl|s\n}\n");
    focus(10, 10);
    recorder.watch(widget("edit"), {"KeyDown", "KeyUp"});
    recorder.watch(widget("saver"), {"Click"});
    ArgsLog args;
    widget("edit").SubscribeEvent("KeyDown", GUI::Subscriber(&ArgsLog::OnKey, &args));

    key(KeyCode::Control, true);
    frame();
    key(KeyCode::S, true);
    frame();
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"edit:KeyDown", "saver:Click"}));
    // Held, the hotkey's key repeats to the focus, not to the hotkey.
    for (int i = 0; i < 20; ++i) frame(0.02f);
    std::vector<std::string> repeats = recorder.take();
    EXPECT_FALSE(repeats.empty());
    for (const std::string& e : repeats) EXPECT_EQ(e, "edit:KeyDown");
    EXPECT_EQ(args.keys.back(), "1/2/s");
    key(KeyCode::S, false);
    key(KeyCode::Control, false);
    frame();
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"edit:KeyUp", "edit:KeyUp"}));

    // Shift with the key of code 24 gives "+"; the modifiers are keys too.
    args.keys.clear();
    key(KeyCode::Shift, true);
    frame();
    key(KeyCode::Equal, true);
    frame();
    EXPECT_EQ(args.keys, (std::vector<std::string>{"56/1/none", "24/1/+"}));
}

TEST_F(InputTest, AModalWindowStopsTheMouseAndTheHotkeysBelowIt) {
    load(
        "Widget back\n{\n  AreaRect 0 0 400 400\n  Hotkey f1\n}\n"
        "Widget dialog\n{\n  AreaRect 100 100 100 100\n  Modal 1\n"
        "  Widget okay\n  {\n    AreaRect 10 10 30 20\n    Hotkey enter\n  }\n}\n");
    recorder.watch(widget("back"), {"MouseEnter", "Click"});
    recorder.watch(widget("dialog"), {"MouseEnter"});
    recorder.watch(widget("okay"), {"Click"});
    mouseTo(10, 10);
    frame();
    EXPECT_EQ(recorder.take(), std::vector<std::string>{}) << "nothing below the modal window";
    mouseTo(150, 150);
    frame();
    key(KeyCode::F1, true);
    frame();
    key(KeyCode::F1, false);
    key(KeyCode::Return, true);
    frame();
    key(KeyCode::Return, false);
    frame();
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"dialog:MouseEnter", "okay:Click"}));

    widget("dialog").SetVisible(false);
    key(KeyCode::F1, true);
    mouseTo(10, 10);
    frame();
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"back:Click", "back:MouseEnter"}));
}

TEST_F(InputTest, HeldButtonsRepeatOnlyOverWidgetsThatAskForIt) {
    load(
        "Widget arrow\n{\n  AreaRect 0 0 50 50\n  MouseAutoRepeat 1\n}\n"
        "Widget plain\n{\n  AreaRect 100 0 50 50\n}\n");
    recorder.watch(widget("arrow"), {"MouseDown"});
    recorder.watch(widget("plain"), {"MouseDown"});
    mouseTo(10, 10);
    frame();
    buttons(1);
    frame(0.11f);
    const auto downs = [&](int frames) {
        size_t count = 0;
        for (int i = 0; i < frames; ++i) {
            frame(0.11f);
            count += recorder.take().size();
        }
        return count;
    };
    EXPECT_EQ(recorder.take().size(), 1u);
    EXPECT_EQ(downs(1), 0u);
    EXPECT_EQ(downs(1), 1u) << "at 0.33 s";
    EXPECT_EQ(downs(3), 3u) << "then every frame of 0.11 s, one at most";
    // Outside the widget the repeats stop, and go on when it comes back.
    mouseTo(80, 10);
    EXPECT_EQ(downs(3), 0u);
    mouseTo(20, 10);
    EXPECT_EQ(downs(2), 2u);
    buttons(0);
    frame();

    mouseTo(110, 10);
    frame();
    buttons(1);
    frame();
    EXPECT_EQ(downs(10), 1u) << "the press only";
    buttons(0);
    frame();
}

TEST_F(InputTest, AFocusChangeTakesHeldKeysAsNewPresses) {
    load("TestFocusable first\n{\n  AreaRect 0 0 100 20\n}\nTestFocusable second\n{\n  AreaRect 0 50 100 20\n}\n");
    focus(10, 10);
    // Tab moves the focus on; the keys still down go to the new focus from
    // the next frame on.
    struct Mover {
        bool On(const GUI::EventArgs& args) {
            if (static_cast<const GUI::KeybEventArgs&>(args).keyCode == KeyCode::Tab) server->SetInputWidget(next);
            return false;
        }
        Server* server;
        Widget* next;
    };
    recorder.watch(widget("first"), {"KeyDown", "FocusLost"});
    recorder.watch(widget("second"), {"KeyDown", "FocusGain"});
    Mover mover{&server, &widget("second")};
    widget("first").SubscribeEvent("KeyDown", GUI::Subscriber(&Mover::On, &mover));
    key(KeyCode::Tab, true);
    key(KeyCode::Space, true);
    frame();
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"first:KeyDown", "first:FocusLost", "second:FocusGain"}));
    frame();
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"second:KeyDown", "second:KeyDown"}));
}

TEST(KeyCharacterTest, TheUsLayoutWithShiftAndCapsLock) {
    // Every printable character comes back from its key and shift state.
    const std::string keys = "`1234567890-=qwertyuiop[]\\asdfghjkl;'zxcvbnm,./ ";
    const std::string shifted = "~!@#$%^&*()_+QWERTYUIOP{}|ASDFGHJKL:\"ZXCVBNM<>?";
    for (size_t i = 0; i < keys.size(); ++i) {
        int code = -1;
        for (int k = 0; k < 128 && code < 0; ++k) {
            if (Server::ScanCodeToChar(k, 0) == keys[i]) code = k;
        }
        ASSERT_GE(code, 0) << keys[i];
        if (i < shifted.size()) {
            EXPECT_EQ(Server::ScanCodeToChar(code, 1), shifted[i]) << keys[i];
        }
    }
    EXPECT_EQ(Server::ScanCodeToChar(KeyCode::Equal, 0), '=');
    EXPECT_EQ(Server::ScanCodeToChar(KeyCode::Equal, 1), '+');
    EXPECT_EQ(Server::ScanCodeToChar(KeyCode::A, 8), 'A');
    EXPECT_EQ(Server::ScanCodeToChar(KeyCode::A, 9), 'a');
    EXPECT_EQ(Server::ScanCodeToChar(KeyCode::Num1, 8), '1');
    EXPECT_EQ(Server::ScanCodeToChar(KeyCode::Space, 1), 0) << "no shifted space";
    EXPECT_EQ(Server::ScanCodeToChar(KeyCode::Return, 0), 0);
}

TEST_F(InputTest, SystemKeysIncludeTheCapsLockState) {
    const struct {
        std::vector<int> down;
        unsigned keys;
    } cases[] = {
        {{}, 0},
        {{KeyCode::Shift}, 1},
        {{KeyCode::RightShift, KeyCode::RightControl}, 3},
        {{KeyCode::Command}, 4},
        {{KeyCode::Command, KeyCode::Shift}, 5},
        {{KeyCode::Control, KeyCode::Command}, 6},
        // The platform holds Caps Lock "down" while the lock is on.
        {{KeyCode::CapsLock}, 8},
        {{KeyCode::CapsLock, KeyCode::Shift, KeyCode::Control, KeyCode::Command}, 15},
    };
    for (const auto& c : cases) {
        MacResetInput();
        for (int code : c.down) key(code, true);
        input.readEvents();
        EXPECT_EQ(server.GetSystemKeysState(), c.keys) << c.keys;
    }
}

}  // namespace
