// Check boxes, radio buttons and option buttons: their states under clicks,
// double clicks and hotkeys, the radio groups, and their drawing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vorn/gui/ButtonTestSupport.h"
#include "vorn/gui/Checkbox.h"
#include "vorn/gui/OptionButton.h"
#include "vorn/gui/RadioButton.h"
#include "vorn/kernel/aKeyCodes.h"

namespace {

using GUI::Checkbox;
using GUI::RadioButton;
using GUI::Widget;
using gui_test::drawn;

class CheckboxTest : public gui_test::ButtonFixture {
protected:
    // A check box of 60 x 20 at x, y with a 16 x 16 box and a check mark.
    static std::string box(const std::string& name, int x, int y, const std::string& extra = "",
                           const std::string& className = "Checkbox") {
        // The mark is nested as a child named name_auto_check, the name the tests fetch it by;
        // extra lines go in before it inside the box's block.
        return className + " " + name + "\n{\n  AreaRect " + std::to_string(x) + " " + std::to_string(y) +
               " 60 20\n  NormalImage box\n" + extra + "  StaticImage " + name +
               "_auto_check\n  {\n    AreaRect 4 4 8 8\n    NormalImage tick\n  }\n}\n";
    }
};

TEST_F(CheckboxTest, ClicksToggleOncePerPressOfAQuickSequence) {
    // multi sits 30 below single, so clicks at y 10 and y 40 reach one or the other.
    load(box("single", 0, 0) + box("multi", 0, 30, "  MultiClick 1\n"));
    auto& single = get<Checkbox>("single");
    auto& multi = get<Checkbox>("multi");
    Widget& tick = get("single_auto_check");
    EXPECT_FALSE(tick.IsShown(true)) << "hidden while unchecked";
    recorder.watch(single, {"CheckChanged", "Click"});
    recorder.watch(multi, {"CheckChanged"});

    // The change is reported before the Click.
    click(30, 10);
    EXPECT_TRUE(single.IsChecked());
    EXPECT_TRUE(tick.IsShown(true));
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"single:CheckChanged", "single:Click"}));
    // Off, then on again; each click brings CheckChanged and Click, four events in all.
    click(30, 10);
    click(30, 10);
    EXPECT_TRUE(single.IsChecked()) << "each click toggles once";
    EXPECT_EQ(recorder.take().size(), 4u);

    // With multi-click events: a double click toggles twice, a triple too.
    click(30, 40);
    click(30, 40);
    EXPECT_FALSE(multi.IsChecked());
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"multi:CheckChanged", "multi:CheckChanged"}));
    MacSetWindowMouse(100, 90);
    // A one-second frame with the pointer away from the box ends the quick sequence, so the next
    // three clicks start a fresh one: two changes, unchecked again.
    frame(1.0f);
    click(30, 40);
    click(30, 40);
    click(30, 40);
    EXPECT_FALSE(multi.IsChecked());
    EXPECT_EQ(recorder.take().size(), 2u);
}

TEST_F(CheckboxTest, SetCheckedShowsTheMarkEvenWithoutAChange) {
    // bare has no StaticImage child and so no mark, which Initialize logs.
    load(box("bx", 0, 0, "  Checked 1\n") + "Checkbox bare\n{\n  NormalImage box\n}\n");
    auto& b = get<Checkbox>("bx");
    Widget& tick = get("bx_auto_check");
    EXPECT_TRUE(b.IsChecked());
    EXPECT_TRUE(tick.IsShown(true)) << "the script's state reaches the mark";
    EXPECT_TRUE(log.contains("Checkbox::Initialize - Check widget for checkbox 'bare' not found")) << log.raw();

    recorder.watch(b, {"CheckChanged"});
    // With the mark hidden by hand, setting the same state shows it again while sending no
    // CheckChanged, since the state does not change.
    tick.SetVisible(false);
    b.SetChecked(true);
    EXPECT_TRUE(tick.IsShown(true));
    EXPECT_TRUE(recorder.take().empty());
    b.SetChecked(false);
    EXPECT_FALSE(tick.IsShown(true));
    EXPECT_EQ(recorder.take(), std::vector<std::string>{"bx:CheckChanged"});

    auto& bare = get<Checkbox>("bare");
    bare.SetChecked(true);
    EXPECT_TRUE(bare.IsChecked()) << "works without a mark";
}

TEST_F(CheckboxTest, HotkeysClickLikeTheMouse) {
    load(box("bx", 0, 0, "  Hotkey ctrl|c\n") + box("rx", 0, 30, "  Hotkey r\n  GroupID 1\n", "RadioButton") +
         "OptionButton ox\n{\n  AreaRect 0 60 60 20\n  Hotkey o\n}\n");
    auto& o = get<GUI::OptionButton>("ox");
    o.AddOption(L"x");
    o.AddOption(L"y");
    // Holds the key, and Control when asked, for one frame, then releases both on the next.
    const auto press = [&](int key, bool control) {
        MacSetKeyDown(KeyCode::Control, control);
        MacSetKeyDown(key, true);
        frame();
        MacSetKeyDown(key, false);
        MacSetKeyDown(KeyCode::Control, false);
        frame();
    };
    press(KeyCode::C, true);
    EXPECT_TRUE(get<Checkbox>("bx").IsChecked());
    // The same hotkey unchecks again, toggling like a click.
    press(KeyCode::C, true);
    EXPECT_FALSE(get<Checkbox>("bx").IsChecked());
    // r needs no Control; the radio button's hotkey checks it.
    press(KeyCode::R, false);
    EXPECT_TRUE(get<RadioButton>("rx").IsChecked());
    // As in the last test, the first step after adding options lands on 0, so two presses reach 1.
    press(KeyCode::O, false);
    press(KeyCode::O, false);
    EXPECT_EQ(o.GetCurrentOption(), 1);
}

TEST_F(CheckboxTest, RadioGroupsAmongSiblings) {
    // left holds four radio buttons 25 pixels apart in groups 1, 1, 2 and 0; right holds one more
    // in group 1.
    load("Widget left\n{\n  AreaRect 0 0 64 96\n" + box("ax", 0, 0, "  GroupID 1\n  Checked 1\n", "RadioButton") +
         box("bx", 0, 25, "  GroupID 1\n  Checked 1\n", "RadioButton") +
         box("cx", 0, 50, "  GroupID 2\n  Checked 1\n", "RadioButton") +
         box("dx", 0, 75, "  GroupID 0\n  Checked 1\n", "RadioButton") + "}\n" +
         "Widget right\n{\n  AreaRect 64 0 64 96\n" + box("ex", 0, 0, "  GroupID 1\n  Checked 1\n", "RadioButton") +
         "}\n");
    const auto state = [&]() {
        std::string s;
        for (const char* name : {"ax", "bx", "cx", "dx", "ex"}) s += get<RadioButton>(name).IsChecked() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(state(), "11111") << "the script's Checked comes before the group";
    for (const char* name : {"ax", "bx", "cx", "dx", "ex"}) recorder.watch(get(name), {"CheckChanged", "Click"});

    // Unchecking from code leaves group 1 with none checked.
    get<RadioButton>("ax").SetChecked(false);
    get<RadioButton>("bx").SetChecked(false);
    EXPECT_EQ(state(), "00111");
    // 30,10 falls in ax at the top of left; 30,35 in bx, 25 pixels lower.
    click(30, 10);
    EXPECT_EQ(state(), "10111") << "only siblings of the group: e, under the other parent, stays";
    click(30, 35);
    EXPECT_EQ(state(), "01111") << "b checks and a unchecks";
    click(30, 35);
    EXPECT_EQ(state(), "01111") << "a checked radio button stays checked";
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"ax:Click", "bx:Click", "bx:Click"})) << "no CheckChanged";
    // Group 0 is no group: checking d elsewhere unchecks nothing.
    get<RadioButton>("dx").SetChecked(false);
    get<RadioButton>("dx").SetChecked(true);
    EXPECT_EQ(state(), "01111");
}

TEST_F(CheckboxTest, BoxBesideItsCaption) {
    load(
        "Checkbox left\n{\n  AreaRect 10 10 200 30\n  NormalImage box\n  Font Block\n  Text a\n}\n"
        "Checkbox right\n{\n  AreaRect 10 50 200 30\n  NormalImage box\n  RightAlign 1\n  Font Block\n"
        "  Text a\n  TextHorzAlign left\n}\n");
    drawn();
    // The box's y 17 is 10 + (30 - 16) / 2; the caption starts at 26 + (184 - 10) / 2 = 113, at y
    // 10 + (30 - 20) / 2 = 15.
    get<Checkbox>("left").RenderSelf();
    // The box centred vertically at the left; the caption centred in the
    // 184 pixels beside it.
    EXPECT_EQ(drawn(), (std::vector<std::string>{"10,17 0,0,16,16 1,1", "113,15 0,0,10,20 1,1"}));
    // RightAlign puts the box at 10 + 200 - 16 = 194, y 57, and the left-aligned caption at the
    // widget's own edge 10.
    auto& right = get<Checkbox>("right");
    right.RenderSelf();
    EXPECT_EQ(drawn(), (std::vector<std::string>{"194,57 0,0,16,16 1,1", "10,55 0,0,10,20 1,1"}));

    // A box wider than the widget leaves the caption no room, not 64K.
    right.SetSize(10, 30);
    // The caption's room is 10 - 16 kept at 0 from x 10, so centring the 10-wide letter gives 10 +
    // (0 - 10) / 2 = 5.
    right.SetTextHorzAlign(GUI::HA_CENTER);
    right.RenderSelf();
    const std::vector<std::string> narrow = drawn();
    ASSERT_EQ(narrow.size(), 2u);
    EXPECT_EQ(narrow[1], "5,55 0,0,10,20 1,1") << "centred in no width";
}

TEST_F(CheckboxTest, OptionButtonsStepThroughTheirOptions) {
    load(
        "OptionButton ox\n{\n  AreaRect 10 10 100 30\n  Font Block\n  Text a\n  TextExtent 4 0\n"
        "  TextPushOffset 1 1\n}\n");
    auto& o = get<GUI::OptionButton>("ox");
    recorder.watch(o, {"OptionChanged", "Click"});
    drawn();
    // TextExtent 4 0 puts the caption at 10 + 4 = 14, at y 10 + (30 - 20) / 2 = 15.
    o.RenderSelf();
    EXPECT_EQ(drawn(), std::vector<std::string>{"14,15 0,0,10,20 1,1"}) << "the caption alone";

    click(50, 20);
    EXPECT_EQ(recorder.take(), std::vector<std::string>{"ox:Click"}) << "no options, no change";
    EXPECT_EQ(o.GetCurrentOption(), -1);

    o.AddOption(L"x");
    o.AddOption(L"yy");
    o.AddOption(L"z");
    std::vector<int> steps;
    // Each click steps on, wrapping from the last option to the first, and brings OptionChanged
    // and Click: 8 events for 4 clicks.
    for (int i = 0; i < 4; ++i) {
        click(50, 20);
        steps.push_back(o.GetCurrentOption());
    }
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(recorder.take().size(), 8u);
    // A fifth click selects option 1, "yy", 20 wide, placed to the right of the caption.
    click(50, 20);
    o.RenderSelf();
    // The option ends at the right inset: 10 + 100 - 4 - 20.
    EXPECT_EQ(drawn(), (std::vector<std::string>{"14,15 0,0,10,20 1,1", "86,15 0,0,10,20 1,1", "96,15 0,0,10,20 1,1"}));
    GUI::MouseEventArgs press = gui_test::mouseAt(o, 1, 1);
    // TextPushOffset 1 1 moves the caption and the option alike.
    o.OnMouseDown(press);
    o.RenderSelf();
    EXPECT_EQ(drawn(), (std::vector<std::string>{"15,16 0,0,10,20 1,1", "87,16 0,0,10,20 1,1", "97,16 0,0,10,20 1,1"}));
}

}  // namespace
