// Sliders and spinners made from GUI scripts and driven by the platform's
// mouse and keys.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/MacUtils.h"
#include "vorn/gui/Editbox.h"
#include "vorn/gui/KeyboardFixture.h"
#include "vorn/gui/Slider.h"
#include "vorn/gui/Spinner.h"
#include "vorn/locale/aLocaleServer.h"

namespace {

using GUI::Slider;
using GUI::Spinner;

class SliderTest : public gui_test::KeyboardFixture {
protected:
    // The extra script lines go before the thumb so they set properties of the slider. With a
    // 200-wide slider and a 20-wide thumb, the thumb travels 180 pixels: position 0.5 puts it at x
    // 90.
    Slider& slider(const std::string& extra = "") {
        load("Slider vol\n{\n  AreaRect 0 0 200 20\n" + extra +
             "  Widget vol_auto_thumb\n  {\n    AreaRect 0 0 20 20\n  }\n}\n");
        return static_cast<Slider&>(widget("vol"));
    }
    // Sets the platform's mouse position and buttons, then runs a frame so the GUI sees them;
    // button value 1 is the left button.
    void mouse(int x, int y, unsigned buttons) {
        MacSetWindowMouse(x, y);
        MacSetMouseButtons(buttons);
        frame();
    }
};

TEST_F(SliderTest, PositionPlacesTheThumb) {
    Slider& s = slider();
    GUI::Widget& thumb = widget("vol_auto_thumb");
    recorder.watch(s, {"PositionChanged"});
    const struct {
        float set, position;
        int x;
    } cases[] = {{0.5f, 0.5f, 90}, {0.5f, 0.5f, 90}, {2, 1, 180}, {-1, 0, 0}, {0.25f, 0.25f, 45}};
    for (const auto& c : cases) {
        s.SetPosition(c.set);
        EXPECT_EQ(s.GetPosition(), c.position) << c.set;
        EXPECT_EQ(thumb.GetX(), c.x) << c.set;
        EXPECT_EQ(recorder.take(), (std::vector<std::string>{"vol:PositionChanged"})) << "every call raises it";
    }
}

TEST_F(SliderTest, DraggingTheThumb) {
    Slider& s = slider();
    recorder.watch(s, {"ThumbTrackStarted", "ThumbTrackFinished", "PositionChanged"});
    mouse(5, 10, 0);
    // A press of button 2 starts no drag.
    mouse(5, 10, 2);
    mouse(5, 10, 0);
    EXPECT_FALSE(s.IsThumbTracking()) << "only the left button drags";
    // The left press at x 5 grips the thumb 5 pixels from its left edge.
    mouse(5, 10, 1);
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"vol:ThumbTrackStarted"}));
    // Pointer at 95 minus the 5-pixel grip puts the thumb at 90, and 90 / 180 gives 0.5.
    mouse(95, 10, 1);
    EXPECT_FLOAT_EQ(s.GetPosition(), 0.5f);
    mouse(95, 30, 1);  // across, not along: nothing
    mouse(400, 10, 1);
    EXPECT_EQ(s.GetPosition(), 1.0f);
    EXPECT_EQ(widget("vol_auto_thumb").GetX(), 180);
    // Far past the end and back: the thumb's grip comes back under the
    // pointer, not the whole way the pointer went.
    mouse(150, 10, 1);
    EXPECT_EQ(widget("vol_auto_thumb").GetX(), 145);
    EXPECT_FLOAT_EQ(s.GetPosition(), 145.0f / 180.0f);
    mouse(140, 10, 1);
    EXPECT_EQ(widget("vol_auto_thumb").GetX(), 135);
    mouse(140, 10, 0);
    // Four changes for the four moves along the slider (95, 400, 150, 140); the move across it
    // changed nothing.
    EXPECT_EQ(recorder.take(),
              (std::vector<std::string>{"vol:PositionChanged", "vol:PositionChanged", "vol:PositionChanged",
                                        "vol:PositionChanged", "vol:ThumbTrackFinished"}));

    // Vertical, the thumb runs along y; one longer than the slider stays
    // at 0 whatever the position.
    server.GetRoot()->DeleteChildren();
    // The vertical slider's thumb travels 100 - 10 = 90, so 0.5 puts it at y 45; the short
    // slider's thumb is wider than the slider itself and stays at x 0.
    load(
        "Slider tall\n{\n  AreaRect 0 0 20 100\n  Vertical 1\n"
        "  Widget tall_auto_thumb\n  {\n    AreaRect 0 0 20 10\n  }\n}\n"
        "Slider short\n{\n  AreaRect 300 0 10 20\n"
        "  Widget short_auto_thumb\n  {\n    AreaRect 0 0 30 20\n  }\n}\n");
    static_cast<Slider&>(widget("tall")).SetPosition(0.5f);
    EXPECT_EQ(widget("tall_auto_thumb").GetY(), 45);
    static_cast<Slider&>(widget("short")).SetPosition(0.5f);
    EXPECT_EQ(widget("short_auto_thumb").GetX(), 0);
}

TEST_F(SliderTest, AMissingThumbIsLogged) {
    load("Slider bare\n{\n  AreaRect 0 0 100 20\n}\n");
    EXPECT_TRUE(log.contains("Slider::Initialize - Thumb for slider 'bare' not found"));
    // Without a thumb the slider still keeps the position it is given.
    auto& s = static_cast<Slider&>(widget("bare"));
    s.SetPosition(0.5f);
    EXPECT_EQ(s.GetPosition(), 0.5f);
}

class SpinnerTest : public gui_test::KeyboardFixture {
protected:
    // The fixture's teardown runs first, then the platform is shut down.
    void TearDown() override {
        KeyboardFixture::TearDown();
        MacShutdownPlatform();
    }
    Spinner& spinner(const std::string& extra = "") {
        // The extra lines set spinner properties ahead of its parts. The edit box covers x 0 to
        // 60, the increment button 60 to 80 and the decrement button 80 to 100, so clicks at x 10,
        // 65 and 85 hit them.
        load("Spinner count\n{\n  AreaRect 0 0 100 20\n" + extra +
             "  Editbox count_auto_editbox\n  {\n    AreaRect 0 0 60 20\n    Font block\n  }\n"
             "  Widget count_auto_incbtn\n  {\n    AreaRect 60 0 20 20\n  }\n"
             "  Widget count_auto_decbtn\n  {\n    AreaRect 80 0 20 20\n  }\n}\n");
        return static_cast<Spinner&>(widget("count"));
    }
    std::string shown() { return WStringToString(widget("count_auto_editbox").GetText()); }
};

TEST_F(SpinnerTest, ButtonsStepWithinTheRange) {
    Spinner& s = spinner();
    recorder.watch(s, {"ValueChanged"});
    s.SetCurrentValue(99);
    EXPECT_EQ(shown(), "99");
    recorder.take();
    click(65, 10);
    EXPECT_EQ(shown(), "100");
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"count:ValueChanged"}));
    // Stepping 100 up asks for 101, which is held at 100; the event is still raised, while setting
    // the value it already has raises none.
    click(65, 10);
    EXPECT_EQ(shown(), "100");
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"count:ValueChanged"})) << "101 was asked for";
    s.SetCurrentValue(100);
    EXPECT_TRUE(recorder.take().empty()) << "the value it has";

    // A number typed into the edit box is stepped from.
    click(10, 10);
    for (int i = 0; i < 3; ++i) press(KeyCode::Delete);
    type("42");
    click(85, 10);
    EXPECT_EQ(shown(), "41");
    EXPECT_EQ(s.GetCurrentValue(), 41);

    // Held down, the button keeps stepping after its repeat delay.
    MacSetWindowMouse(65, 10);
    frame();
    MacSetMouseButtons(1);
    for (int i = 0; i < 25; ++i) frame();
    MacSetMouseButtons(0);
    frame();
    EXPECT_GT(s.GetCurrentValue(), 43);
}

TEST_F(SpinnerTest, InputModesReadAndWrite) {
    Spinner& s = spinner();
    auto& box = static_cast<GUI::Editbox&>(widget("count_auto_editbox"));
    const struct {
        int mode;
        float value;
        const char* written;
        const char* text;
        float read;
    } cases[] = {
        {0, 37.9f, "37", "12abc", 12}, {0, -5, "-5", "abc", 0},         {1, 255, "FF", "ff", 255},
        {1, 10, "A", "zz", 0},         {2, 0.25f, "0.25", "1.5e1", 15}, {2, 33.3333f, "33.3333", "x", 0},
    };
    // The range is widened so 255 and -5 are not clamped.
    s.SetMinimumValue(-100);
    s.SetMaximumValue(1000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        s.SetInputMode(c.mode);
        s.SetCurrentValue(c.value);
        EXPECT_EQ(WStringToString(s.ValueToString()), c.written);
        EXPECT_EQ(shown(), c.written);
        box.SetText(StringToWString(c.text));
        EXPECT_EQ(s.StringToValue(), c.read);
    }
    // An input mode outside these three writes an empty string.
    s.SetInputMode(7);
    EXPECT_EQ(s.ValueToString(), L"");
}

TEST_F(SpinnerTest, ScriptSettingsTakeEffect) {
    // Value 20 is clamped to the maximum 10, shown as "A" in mode 1. Each decrement steps by 2: 8,
    // 6, then 4 clamped to 5, then 5 again.
    Spinner& s = spinner("  Minimum 5\n  Maximum 10\n  Step 2\n  InputMode 1\n  Value 20\n");
    EXPECT_EQ(s.GetCurrentValue(), 10);
    EXPECT_EQ(shown(), "A");
    click(85, 10);
    EXPECT_EQ(shown(), "8");
    for (int i = 0; i < 3; ++i) click(85, 10);
    EXPECT_EQ(shown(), "5");
}

TEST_F(SpinnerTest, MissingPartsAreLogged) {
    load("Spinner bare\n{\n  AreaRect 0 0 100 20\n}\n");
    for (const char* part : {"Editbox", "Increment button", "Decrement button"})
        EXPECT_TRUE(log.contains(std::string("Spinner::Initialize - ") + part + " for spinner 'bare' not found"))
            << part;
    auto& s = static_cast<Spinner&>(widget("bare"));
    s.SetCurrentValue(7);
    EXPECT_EQ(s.GetCurrentValue(), 7);
    // Without an edit box, StringToValue returns the current value.
    EXPECT_EQ(s.StringToValue(), 7) << "without an edit box the value is its own";
}

}  // namespace
