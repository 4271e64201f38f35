/*
 * Tests for GUI::Widget: its parent and child tree, drawing order, alignment and size limits, the
 * events its setters raise, hit testing, hotkey parsing, script properties, localized text,
 * lifetime and class queries. Each test builds widgets on the stack and links them with
 * AddChildWidget or SetParent. Results are read through getters and through
 * gui_test::EventRecorder, which records events as "name:Event" strings; take() returns the
 * recorded list and clears it. The drawOrder helper renders a parent and reads the order of its
 * children back from their BeginRender events.
 */
#include "vorn/gui/Widget.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "vorn/gfx/aFont.h"
#include "vorn/gui/Context.h"
#include "vorn/gui/GuiTestSupport.h"
#include "vorn/locale/aLocaleServer.h"

namespace {

using GUI::Widget;
using gui_test::EventRecorder;

// The names of the children in drawing order, bottom first, as Render meets
// them.
std::vector<std::string> drawOrder(Widget& parent) {
    EventRecorder recorder;
    for (unsigned i = 0; i < parent.GetChildCount(); ++i) {
        // Each child is switched to raise BeginRender, so the recorder sees one event for each
        // child that Render draws.
        parent.GetChildByIndex(i)->SetRenderNotifyEnabled(true);
        recorder.watch(*parent.GetChildByIndex(i), {Widget::EventBeginRender});
    }
    parent.Render();
    std::vector<std::string> names;
    // The text before the colon of each "name:Event" entry is the widget's name, and the entries
    // come in the order Render drew the children, bottom first.
    for (const std::string& event : recorder.take()) names.push_back(event.substr(0, event.find(':')));
    // Notification is switched off again so that a later Render of the same widgets raises no
    // BeginRender events.
    for (unsigned i = 0; i < parent.GetChildCount(); ++i) parent.GetChildByIndex(i)->SetRenderNotifyEnabled(false);
    return names;
}

TEST(WidgetTreeTest, ChildrenMoveBetweenParentsAndAreFoundByName) {
    // a1 and b1 have names that differ only in case, so one lookup shows both case-insensitive
    // matching and depth-first order.
    Widget root("root"), a("a"), b("b"), a1("Target"), b1("target");
    root.AddChildWidget(&a);
    root.AddChildWidget(&b);
    a.AddChildWidget(&a1);
    b.AddChildWidget(&b1);
    EXPECT_EQ(a.GetParent(), &root);
    ASSERT_EQ(root.GetChildCount(), 2u);
    EXPECT_EQ(root.GetChildByIndex(1), &b);

    // Depth first: the grandchild under the first child comes before a
    // later one; names ignore case; the widget's own name is not tested.
    EXPECT_EQ(root.GetChild("TARGET", true), &a1);
    // Without recursion only root's direct children, a and b, are searched.
    EXPECT_EQ(root.GetChild("target", false), nullptr);
    EXPECT_EQ(root.GetChild("B", false), &b);
    EXPECT_EQ(root.GetChild("root", true), nullptr);

    // Adding a widget that has a parent moves it.
    b.AddChildWidget(&a1);
    EXPECT_EQ(a1.GetParent(), &b);
    EXPECT_EQ(a.GetChildCount(), 0u);
    EXPECT_TRUE(drawOrder(a).empty());
    // a1 joins b after b1 and is therefore drawn above it.
    EXPECT_EQ(drawOrder(b), (std::vector<std::string>{"target", "Target"}));

    // SetParent moves a1 back under a, and b keeps only b1.
    a1.SetParent(&a);
    EXPECT_EQ(a.GetChildCount(), 1u);
    EXPECT_EQ(b.GetChildCount(), 1u);
    a1.SetParent(nullptr);
    EXPECT_EQ(a1.GetParent(), nullptr);
    EXPECT_EQ(a.GetChildCount(), 0u);

    // Removing a widget that is not a child changes nothing.
    root.RemoveChildWidget(&a1);
    EXPECT_EQ(root.GetChildCount(), 2u);
}

TEST(WidgetTreeTest, DrawOrderKeepsAlwaysOnTopWidgetsAbove) {
    Widget parent("p"), top("top"), n1("n1"), n2("n2"), top2("top2"), late("late");
    top.SetAlwaysOnTop(true);
    parent.AddChildWidget(&top);
    parent.AddChildWidget(&n1);
    parent.AddChildWidget(&n2);
    // top was added first yet is drawn last: an always-on-top widget goes above the normal ones
    // whatever the insertion order.
    EXPECT_EQ(drawOrder(parent), (std::vector<std::string>{"n1", "n2", "top"}));

    // A normal widget rises just below the always-on-top block, an
    // always-on-top one above all.
    n1.MoveToFront();
    EXPECT_EQ(drawOrder(parent), (std::vector<std::string>{"n2", "n1", "top"}));
    top2.SetAlwaysOnTop(true);
    parent.AddChildWidget(&top2);
    // top rises from below top2 to the very top.
    top.MoveToFront();
    EXPECT_EQ(drawOrder(parent), (std::vector<std::string>{"n2", "n1", "top2", "top"}));

    // The flag alone moves nothing: the place is decided at the next insertion.
    n2.SetAlwaysOnTop(true);
    EXPECT_EQ(drawOrder(parent), (std::vector<std::string>{"n2", "n1", "top2", "top"}));
    n2.MoveToFront();
    EXPECT_EQ(drawOrder(parent), (std::vector<std::string>{"n1", "top2", "top", "n2"}));

    // At the back: a normal widget at the bottom, an always-on-top one at
    // the bottom of its block.
    parent.AddChildWidget(&late);
    // Passing true reinserts late at the back of the list instead of the front.
    parent.RemoveFromDrawList(late);
    parent.AddToDrawList(late, true);
    // By now the always-on-top block is top2 and n2, so top goes in below top2 but stays above n1.
    parent.RemoveFromDrawList(top);
    parent.AddToDrawList(top, true);
    EXPECT_EQ(drawOrder(parent), (std::vector<std::string>{"late", "n1", "top", "top2", "n2"}));

    Widget orphan("orphan");
    orphan.MoveToFront();  // no parent: nothing happens
}

TEST(WidgetTreeTest, RiseOnClickBringsMarkedAncestorsToTheFront) {
    Widget root("root"), window("window"), other("other"), button("button"), sibling("sibling");
    root.AddChildWidget(&window);
    root.AddChildWidget(&other);
    window.AddChildWidget(&button);
    window.AddChildWidget(&sibling);
    window.SetRiseOnClickEnabled(true);
    // window is marked rise-on-click, so a click on its child brings window in front of other in
    // root, while button keeps its place inside window.
    button.DoRiseOnClick();
    EXPECT_EQ(drawOrder(root), (std::vector<std::string>{"other", "window"}));
    EXPECT_EQ(drawOrder(window), (std::vector<std::string>{"button", "sibling"})) << "button does not rise itself";
}

TEST(WidgetGeometryTest, AlignmentAnchorsThePositionToTheParent) {
    // x and y are set on a widget of 80 x 30, and parentX and parentY are the expected positions
    // inside a 1024 x 768 parent. Right alignment adds x to 1024 (−100 gives 924). Centre adds to
    // half the size (512 − 40 = 472, 384 − 10 = 374). Bottom adds y to 768 (768 − 50 = 718). The
    // widget's own size is never subtracted (517, 773).
    const struct {
        GUI::HorizontalAlign horizontal;
        GUI::VerticalAlign vertical;
        int x, y;
        int parentX, parentY;
    } cases[] = {
        {GUI::HA_LEFT, GUI::VA_TOP, 10, 20, 10, 20},
        {GUI::HA_RIGHT, GUI::VA_TOP, -100, 0, 924, 0},  // left edge 924 in a 1024-wide parent
        {GUI::HA_CENTER, GUI::VA_CENTER, -40, -10, 472, 374},
        {GUI::HA_RIGHT, GUI::VA_BOTTOM, 0, -50, 1024, 718},
        {GUI::HA_CENTER, GUI::VA_BOTTOM, 5, 5, 517, 773},  // the own size does not count
    };
    Widget screen("screen"), parent("parent");
    screen.SetAreaRect(aRect(0, 0, 1200, 900));
    // The screen sits at the origin and the parent at (100, 50), so screen coordinates are the
    // parent ones plus 100 and 50.
    parent.SetAreaRect(aRect(100, 50, 1024, 768));
    screen.AddChildWidget(&parent);
    for (const auto& c : cases) {
        // A fresh widget for each case; it leaves parent when it is destroyed at the end of the
        // iteration.
        Widget w("w");
        parent.AddChildWidget(&w);
        w.SetAreaRect(aRect(static_cast<short>(c.x), static_cast<short>(c.y), 80, 30));
        w.SetHorizontalAlign(c.horizontal);
        w.SetVerticalAlign(c.vertical);
        EXPECT_EQ(w.ClientToParentX(), c.parentX) << c.x;
        EXPECT_EQ(w.ClientToParentY(), c.parentY) << c.y;
        EXPECT_EQ(w.ClientToScreenX(), c.parentX + 100);
        EXPECT_EQ(w.ClientToScreenY(), c.parentY + 50);
        const aRect s = w.GetScreenRect();
        EXPECT_EQ(s.x, c.parentX + 100);
        EXPECT_EQ(s.w, 80);
    }

    // With no parent there is no size to anchor to, so the right-aligned x stays −7 and the screen
    // y is the plain y.
    Widget lone("lone");
    lone.SetAreaRect(aRect(-7, 9, 1, 1));
    lone.SetHorizontalAlign(GUI::HA_RIGHT);
    EXPECT_EQ(lone.ClientToParentX(), -7);
    EXPECT_EQ(lone.ClientToScreenY(), 9);

    // Names compare ignoring case; unknown names and the empty string give 0, the same as left and
    // top.
    for (const auto& [text, value] :
         std::vector<std::pair<const char*, int>>{{"left", 0}, {"CENTER", 1}, {"Right", 2}, {"middle", 0}, {"", 0}})
        EXPECT_EQ(Widget::StringToHorzAlign(text), value) << text;
    for (const auto& [text, value] :
         std::vector<std::pair<const char*, int>>{{"top", 0}, {"Center", 1}, {"BOTTOM", 2}, {"right", 0}})
        EXPECT_EQ(Widget::StringToVertAlign(text), value) << text;
}

// A widget with size limits.
class Limited : public Widget {
public:
    // The minimums raise the initial 1 x 1 area to 10 x 5; no maximum height is set.
    Limited() : Widget("limited") {
        minWidth = 10;
        maxWidth = 100;
        minHeight = 5;
    }
};

TEST(WidgetGeometryTest, SetAreaRectRaisesMovedAndSizedOnChange) {
    EventRecorder recorder;
    Limited w;
    recorder.watch(w, {Widget::EventMoved, Widget::EventSized});
    const struct {
        const char* step;
        std::function<void()> call;
        aRect result;
        std::vector<std::string> events;
    } steps[] = {
        {"new position", [&] { w.SetPosition(3, 4); }, aRect(3, 4, 10, 5), {"limited:Moved", "limited:Sized"}},
        {"same position", [&] { w.SetPosition(3, 4); }, aRect(3, 4, 10, 5), {}},
        {"x only", [&] { w.SetX(-2); }, aRect(-2, 4, 10, 5), {"limited:Moved"}},
        {"size", [&] { w.SetSize(50, 60); }, aRect(-2, 4, 50, 60), {"limited:Sized"}},
        {"above the maximum", [&] { w.SetWidth(500); }, aRect(-2, 4, 100, 60), {"limited:Sized"}},
        {"below the minimum", [&] { w.SetHeight(1); }, aRect(-2, 4, 100, 5), {"limited:Sized"}},
        {"no height limit", [&] { w.SetHeight(9000); }, aRect(-2, 4, 100, 9000), {"limited:Sized"}},
        {"both", [&] { w.SetAreaRect(aRect(1, 1, 20, 20)); }, aRect(1, 1, 20, 20), {"limited:Moved", "limited:Sized"}},
        {"limited to the same", [&] { w.SetAreaRect(aRect(1, 1, 20, 20)); }, aRect(1, 1, 20, 20), {}},
    };
    // The first step moves from the initial rectangle (0, 0, 1, 1), which the
    // limits raise.
    for (const auto& s : steps) {
        // take() returns exactly the events of this step and clears them. For example,
        // SetWidth(500) is clamped to the maximum of 100 and SetHeight(1) is raised to the minimum
        // of 5.
        s.call();
        const aRect r = w.GetAreaRect();
        EXPECT_EQ(r.x, s.result.x) << s.step;
        EXPECT_EQ(r.y, s.result.y) << s.step;
        EXPECT_EQ(r.w, s.result.w) << s.step;
        EXPECT_EQ(r.h, s.result.h) << s.step;
        EXPECT_EQ(recorder.take(), s.events) << s.step;
    }

    // The script's AreaRect goes straight in: no limits, no events.
    w.BeginFillProperties();
    w.SetProperty("AreaRect", "7 8 2 300");
    w.EndFillProperties();
    EXPECT_EQ(w.GetAreaRect().w, 2);
    EXPECT_EQ(w.GetAreaRect().h, 300);
    EXPECT_EQ(w.GetAreaRect().x, 7);
    EXPECT_TRUE(recorder.take().empty());
}

TEST(WidgetStateTest, SettersRaiseTheirEventsAsTheyShould) {
    EventRecorder recorder;
    Widget parent("p"), w("w");
    parent.AddChildWidget(&w);
    // Both widgets are watched, so the test can check that an event on the parent is not passed
    // down to the child.
    recorder.watchAll(w);
    recorder.watchAll(parent);

    w.SetVisible(true);  // no change
    w.SetEnabled(true);
    EXPECT_TRUE(recorder.take().empty());

    parent.SetVisible(false);
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"p:Hide"})) << "children get no event";
    // IsShown(true) reads the widget's own flag; IsShown(false) also requires every ancestor to be
    // shown.
    EXPECT_TRUE(w.IsShown(true));
    EXPECT_FALSE(w.IsShown(false));
    w.SetVisible(false);
    w.SetVisible(true);
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"w:Hide", "w:Show"}));
    EXPECT_FALSE(w.IsShown(false)) << "the parent is still hidden";
    parent.SetVisible(true);
    EXPECT_TRUE(w.IsShown(false));
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"p:Show"}));

    parent.SetEnabled(false);
    EXPECT_FALSE(w.IsEnabled(false));
    EXPECT_TRUE(w.IsEnabled(true));
    // w raises Disabled although it already counted as disabled through its parent: the event
    // follows its own flag.
    w.SetEnabled(false);
    parent.SetEnabled(true);
    // The parent is enabled again, but w's own flag is still off.
    EXPECT_FALSE(w.IsEnabled(false));
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"p:Disabled", "w:Disabled", "p:Enabled"}));

    // Text always raises TextChanged; the font always FontChanged; the size
    // only on a change.
    w.SetText(std::wstring(L"a"));
    w.SetText(std::wstring(L"a"));
    // printf-style formatting with a wide format, so %ls takes a wide string.
    w.SetText(L"%d-%ls", 42, L"x");
    EXPECT_EQ(w.GetText(), L"42-x");
    // The font file does not exist; the font is only passed around as a pointer.
    aFont font("no-such-font.ini");
    w.SetFont(&font);
    w.SetFont(&font);
    // 1.0 is the initial font size, so this call raises nothing; the three FontChanged events come
    // from the two SetFont calls and the change to 2.0.
    w.SetFontSize(1.0f);
    w.SetFontSize(2.0f);
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"w:TextChanged", "w:TextChanged", "w:TextChanged",
                                                         "w:FontChanged", "w:FontChanged", "w:FontChanged"}));

    // Long formatted text is cut to 1999 characters.
    const std::wstring longText(3000, L'z');
    w.SetText(L"%ls", longText.c_str());
    // 3000 characters go in and 1999 come out.
    EXPECT_EQ(w.GetText(), std::wstring(1999, L'z'));
}

TEST(WidgetStateTest, FontSizeAndAlphaComeFromTheParentWhereAsked) {
    Widget parent("p"), w("w");
    parent.AddChildWidget(&w);
    aFont font("no-such-font.ini");
    parent.SetFont(&font);
    // With false the font falls back to the parent's; with true only the widget's own font counts,
    // and it has none.
    EXPECT_EQ(w.GetFont(false), &font);
    EXPECT_EQ(w.GetFont(true), nullptr);

    parent.SetFontSize(3.0f);
    EXPECT_FLOAT_EQ(w.GetFontSize(false), 1.0f) << "1 is a size of its own";
    // A size of 0 means the widget has no size of its own, so the parent's 3.0 is used.
    w.SetFontSize(0);
    EXPECT_FLOAT_EQ(w.GetFontSize(false), 3.0f);
    EXPECT_FLOAT_EQ(w.GetFontSize(true), 0.0f);

    parent.SetAlpha(0.5f);
    w.SetAlpha(0.5f);
    // Inherited alpha multiplies the parent's with the widget's own: 0.5 × 0.5 = 0.25. With true
    // only the widget's own 0.5 is returned.
    EXPECT_FLOAT_EQ(w.GetAlpha(false), 0.25f);
    EXPECT_FLOAT_EQ(w.GetAlpha(true), 0.5f);
    // Once inheritance is off, even GetAlpha(false) returns the widget's own alpha.
    w.SetInheritsAlpha(false);
    EXPECT_FLOAT_EQ(w.GetAlpha(false), 0.5f);
}

TEST(WidgetHitTest, ContainsFollowsTheRectangleAndTheRegion) {
    Widget w("w");
    // Contains takes coordinates relative to the widget's top-left corner, so its position of (50,
    // 50) does not matter; the right and bottom edges are excluded.
    w.SetAreaRect(aRect(50, 50, 100, 40));
    const std::vector<std::pair<int, int>> inside = {{0, 0}, {99, 39}, {50, 20}};
    const std::vector<std::pair<int, int>> outside = {{-1, 0}, {0, -1}, {100, 0}, {0, 40}, {-5, -5}};
    for (const auto& [x, y] : inside) EXPECT_TRUE(w.Contains(x, y)) << x << "," << y;
    for (const auto& [x, y] : outside) EXPECT_FALSE(w.Contains(x, y)) << x << "," << y;

    // A 4 x 2 mask stretched over 100 x 40: each mask pixel covers 25 x 20.
    gui_test::TextRegion region({"#..#", ".##."});
    // Traced cells: (24, 19) falls in column 0, row 0, which is set; (25, 0) in column 1, row 0,
    // which is clear; (75, 10) in column 3, row 0, which is set; (99, 39) in column 3, row 1,
    // which is clear.
    w.SetRegion(&region);
    const struct {
        int x, y;
        bool in;
    } cases[] = {
        {0, 0, true},
        {24, 19, true},
        {25, 0, false},
        {75, 10, true},
        {99, 0, true},
        {0, 20, false},
        {30, 25, true},
        {74, 39, true},
        {99, 39, false},
        // Beside the widget: outside, though the mask's edge is set there.
        {-1, 0, false},
        {0, -1, false},
        {100, 0, false},
        {-20, 5, false},
    };
    // The rectangle test comes first, so points beside the widget are out whatever the mask holds.
    for (const auto& c : cases) EXPECT_EQ(w.Contains(c.x, c.y), c.in) << c.x << "," << c.y;

    // A mask with no rows leaves no point inside.
    gui_test::TextRegion empty({});
    w.SetRegion(&empty);
    EXPECT_FALSE(w.Contains(10, 10));

    Widget flat("flat");
    flat.SetAreaRect(aRect(0, 0, 0, 10));
    flat.SetRegion(&region);
    EXPECT_FALSE(flat.Contains(0, 0)) << "no point in a widget of no width";
}

TEST(WidgetHitTest, GetChildAtPosFindsTheFrontmostShownWidget) {
    Widget root("root"), back("back"), front("front"), inner("inner"), hidden("hidden"), still("still");
    root.SetAreaRect(aRect(0, 0, 200, 200));
    // In drawing order still lies above hidden, front and back, so it wins wherever it counts.
    for (Widget* w : {&back, &front, &hidden, &still}) root.AddChildWidget(w);
    back.SetAreaRect(aRect(0, 0, 100, 100));
    front.SetAreaRect(aRect(50, 50, 100, 100));
    hidden.SetAreaRect(aRect(0, 0, 200, 200));
    hidden.SetVisible(false);
    still.SetAreaRect(aRect(0, 0, 200, 200));
    still.SetStatic(true);
    front.AddChildWidget(&inner);
    inner.SetAreaRect(aRect(10, 10, 20, 20));

    // inner covers (60, 60) to (80, 80) on the screen, front's (50, 50) plus its own (10, 10).
    // Only the hidden widget and the static one cover (150, 20).
    const struct {
        int x, y;
        bool recursive, skipStatic;
        Widget* hit;
    } cases[] = {
        {60, 60, true, true, &inner},  // the deepest widget, inner at (60, 60) of the screen
        {60, 60, false, true, &front},  {55, 55, true, true, &front},
        {20, 20, true, true, &back},    {150, 20, true, true, nullptr},  // nobody there but the skipped ones
        {150, 20, true, false, &still},                                  // static counts unless skipped
        {60, 60, true, false, &still},                                   // and lies in front
        {250, 20, true, true, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(root.GetChildAtPos(c.x, c.y, c.recursive, c.skipStatic), c.hit)
            << c.x << "," << c.y << " " << c.recursive << c.skipStatic;

    // A hidden parent hides its subtree; a static one takes its subtree with it.
    front.SetStatic(true);
    // A skipped static parent hides its children too, so (60, 60) falls through to back.
    EXPECT_EQ(root.GetChildAtPos(60, 60, true, true), &back);
    front.SetStatic(false);
    front.SetVisible(false);
    EXPECT_EQ(root.GetChildAtPos(60, 60, true, true), &back);
    front.SetVisible(true);

    // The region masks the hit, scaled to the child: its left half is out.
    gui_test::TextRegion right({".#"});
    // ".#" stretched over front's 100 pixels masks out local x 0 to 49. (140, 140) is local (90,
    // 90) in the right half; (90, 90) is local (40, 40), which is masked out, so back is hit.
    front.SetRegion(&right);
    EXPECT_EQ(root.GetChildAtPos(140, 140, true, true), &front);
    EXPECT_EQ(root.GetChildAtPos(90, 90, true, true), &back) << "the masked-out half lets the point through";
    EXPECT_EQ(root.GetChildAtPos(60, 60, true, true), &inner) << "the child's own region does not cut its children";
}

TEST(WidgetHitTest, ModalWidgetsAndClipping) {
    Widget root("root"), below("below"), modal("modal"), part("part"), box("box"), out("out");
    root.SetAreaRect(aRect(0, 0, 300, 300));
    root.AddChildWidget(&below);
    root.AddChildWidget(&modal);
    below.SetAreaRect(aRect(0, 0, 300, 300));
    modal.SetAreaRect(aRect(100, 100, 50, 50));
    // modal is drawn above below and blocks hits on everything drawn beneath it.
    modal.SetModalState(true);
    modal.AddChildWidget(&part);
    part.SetAreaRect(aRect(0, 0, 10, 10));

    EXPECT_EQ(root.GetChildAtPos(120, 120, true, true), &modal);
    EXPECT_EQ(root.GetChildAtPos(102, 102, true, true), &part);
    EXPECT_EQ(root.GetChildAtPos(10, 10, true, true), nullptr) << "nothing below a modal widget";
    below.MoveToFront();
    EXPECT_EQ(root.GetChildAtPos(10, 10, true, true), &below) << "a modal widget below blocks nothing above it";
    modal.MoveToFront();
    modal.SetVisible(false);
    EXPECT_EQ(root.GetChildAtPos(10, 10, true, true), &below) << "a hidden modal widget blocks nothing";
    modal.SetVisible(true);
    // Removed so that the modal widget does not block the points used by the clipping checks
    // below.
    root.RemoveChildWidget(&modal);

    // A child sticking out of its parent is cut to it unless it does not clip.
    below.AddChildWidget(&box);
    box.SetAreaRect(aRect(10, 10, 40, 40));
    box.AddChildWidget(&out);
    // box covers 10 to 50 on the screen and out covers 40 to 70, so out sticks out of box.
    out.SetAreaRect(aRect(30, 30, 30, 30));
    EXPECT_EQ(root.GetChildAtPos(45, 45, true, true), &out);
    EXPECT_EQ(root.GetChildAtPos(55, 55, true, true), &below) << "(45, 45) of box lies outside box";
    out.SetClipByParentEnabled(false);
    EXPECT_EQ(root.GetChildAtPos(55, 55, true, true), &out);
    EXPECT_EQ(root.GetChildAtPos(0, 0, true, true), &below);
    // (−1, −1) lies outside below itself, so nothing is found.
    EXPECT_EQ(below.GetChildAtPos(-1, -1, true, true), nullptr);
}

// By the table, tokens may be split by spaces, tabs or '|', leading blanks and case are ignored,
// and modifiers add up: shift 1, ctrl 2, alt 4 ("shift alt f1" gives 5, "sh|c|esc" gives 3).
// Unknown tokens add nothing, a repeated ctrl still counts 2, and text with no key gives key 0.
TEST(WidgetHotkeyTest, HotkeyTexts) {
    const struct {
        const char* text;
        int key;
        int modifiers;
    } cases[] = {
        {"ctrl|s", 1, 2},        {"ctrl s", 1, 2}, {"ctrl | s", 1, 2},    {"  CTRL|S", 1, 2},  {"shift alt f1", 122, 5},
        {"alt", 0, 0},           {"ctrl|", 0, 2},  {"s", 1, 0},           {"sh|c|esc", 53, 3}, {"a|enter", 36, 4},
        {"ctrl|nokey", 0, 2},    {"win|s", 1, 0},  {"ctrl|a", 0, 2},  // "a" has the code of no hotkey
        {"\tctrl\tnum+", 69, 2}, {"", 0, 0},       {"ctrl ctrl s", 1, 2}, {"shift|\\", 42, 1},
    };
    for (const auto& c : cases) {
        // Both outputs start at −1, so every case shows that StringToHotkey writes them, even for
        // empty text.
        int key = -1, modifiers = -1;
        Widget::StringToHotkey(c.text, key, modifiers);
        EXPECT_EQ(key, c.key) << '"' << c.text << '"';
        EXPECT_EQ(modifiers, c.modifiers) << '"' << c.text << '"';
    }
}

TEST(WidgetPropertyTest, ScriptPropertiesApplyThroughTheSetters) {
    EventRecorder recorder;
    Widget parent("parent"), w("w");
    // The 400 x 300 parent gives the anchors for right and bottom alignment: 400 − 10 = 390 and
    // 300 − 20 = 280.
    parent.SetAreaRect(aRect(0, 0, 400, 300));
    parent.AddChildWidget(&w);
    recorder.watchAll(w);

    w.BeginFillProperties();
    const std::vector<std::pair<const char*, const char*>> entries = {
        {"arearect", "-10 -20 30 40"},
        {"HorizontalAlign", "right"},
        {"VerticalAlign", "bottom"},
        {"Text", "Plain text"},
        {"FontSize", "2.5"},
        {"Visible", "0"},
        {"Enabled", "0"},
        {"Alpha", "0.5"},
        {"InheritsAlpha", "0"},
        {"Tag", "0x20"},
        {"Hotkey", "ctrl|s"},
        {"Static", "1"},
        {"Parent", "someone"},
        {"Region", "ring"},
        {"Font", "main"},
        {"SoundClick", "click"},
    };
    // "arearect" is written in lower case yet takes effect, so property names are matched ignoring
    // case.
    for (const auto& [name, value] : entries) w.SetProperty(name, value);
    w.EndFillProperties();

    EXPECT_EQ(w.ClientToParentX(), 390);
    EXPECT_EQ(w.ClientToParentY(), 280);
    EXPECT_EQ(w.GetText(), L"Plain text");
    EXPECT_FLOAT_EQ(w.GetFontSize(true), 2.5f);
    EXPECT_FALSE(w.IsShown(true));
    EXPECT_FALSE(w.IsEnabled(true));
    EXPECT_FLOAT_EQ(w.GetAlpha(false), 0.5f);
    // "0x20" is read as hexadecimal, giving 32.
    EXPECT_EQ(w.GetTag(), 32);
    EXPECT_TRUE(w.IsStatic());
    EXPECT_EQ(w.GetRegion(), nullptr) << "no GUI server, no region";
    EXPECT_EQ(w.GetFont(true), nullptr);
    EXPECT_EQ(w.GetProperty("Parent"), "someone") << "kept as text only";
    EXPECT_EQ(parent.GetChildCount(), 1u);
    // The font and the text always raise their events, size, enabled and
    // visible on a change, in the order of application.
    EXPECT_EQ(recorder.take(),
              (std::vector<std::string>{"w:FontChanged", "w:FontChanged", "w:TextChanged", "w:Disabled", "w:Hide"}));

    // A second fill applies only what it sets.
    w.BeginFillProperties();
    w.SetProperty("Tag", "7");
    w.EndFillProperties();
    EXPECT_EQ(w.GetTag(), 7);
    EXPECT_EQ(w.GetText(), L"Plain text");
    // Only Tag was set, and it raises no event.
    EXPECT_TRUE(recorder.take().empty());

    // Hotkey through the property: fires Click.
    w.SetVisible(true);
    w.SetEnabled(true);
    // Discards the Show and Enabled events so that only the hotkey's events are checked.
    recorder.take();
    // Key 1 with modifiers 2 is what "ctrl|s" parses to in the hotkey test.
    EXPECT_TRUE(w.ProcessHotkey(1, 2));
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"w:Click"}));
}

TEST(WidgetPropertyTest, TextIsLocalizedWhenItIsAKey) {
    vorn_test::TempDir dir;
    // A locale file with one key, GREETING, whose quoted value is written as UTF-8 bytes.
    dir.write("text.txt", "GREETING \"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\"\n");
    Widget w("w");
    const struct {
        const char* property;
        std::wstring text;
    } cases[] = {
        {"GREETING", L"\x041F\x0440\x0438\x0432\x0435\x0442"},
        {"greeting", L"greeting"},                // keys match exactly
        {"\xC3\xA9t\xC3\xA9", L"\x00E9t\x00E9"},  // not a key: the text itself, from UTF-8
    };
    {
        // The locale server lives only inside this block; the last lookup after the block runs
        // without it.
        aLocaleServer locale;
        locale.addLocaleFile(dir / "text.txt");
        for (const auto& c : cases) {
            w.BeginFillProperties();
            // During a fill the Text value is looked up as a locale key; when no key matches, the
            // value itself is decoded from UTF-8.
            w.SetProperty("Text", c.property);
            w.EndFillProperties();
            EXPECT_EQ(w.GetText(), c.text) << c.property;
        }
    }
    // Without a locale server the text is shown as written.
    w.BeginFillProperties();
    w.SetProperty("Text", "GREETING");
    w.EndFillProperties();
    EXPECT_EQ(w.GetText(), L"GREETING");
}

TEST(WidgetLifeTest, DeletingWidgetsLeavesNoPointerToThem) {
    // A deleted child leaves its parent.
    Widget parent("parent");
    auto* child = new Widget("child");
    parent.AddChildWidget(child);
    // The child's destructor removes it from its parent's child list and draw list.
    delete child;
    EXPECT_EQ(parent.GetChildCount(), 0u);
    EXPECT_TRUE(drawOrder(parent).empty());

    // Children deleted by their parent go with it; the others are detached.
    auto* owner = new Widget("owner");
    auto* owned = new Widget("owned");
    Widget kept("kept");
    // owned is marked to be deleted by its parent, so deleting owner also deletes it, while kept,
    // which lives on the stack, is only detached.
    owned->SetDeletedByParent(true);
    owner->AddChildWidget(owned);
    owner->AddChildWidget(&kept);
    parent.AddChildWidget(owner);
    delete owner;
    EXPECT_EQ(kept.GetParent(), nullptr);
    // owner removed itself from parent as it was destroyed.
    EXPECT_EQ(parent.GetChildCount(), 0u);
}

TEST(WidgetClassTest, NamesAndInitialState) {
    Widget w("w");
    EXPECT_EQ(w.GetClassName(), "Widget");
    EXPECT_TRUE(w.IsClassA("Widget"));
    EXPECT_FALSE(w.IsClassA("widget")) << "class names compare exactly";
    EXPECT_FALSE(w.IsClassA("StaticText"));
    // GetPtrCast to the widget's own class returns the widget itself.
    EXPECT_EQ(w.GetPtrCast<Widget>(), &w);
    EXPECT_FALSE(w.IsDeletedByParent());

    const aRect r = w.GetAreaRect();
    // A new widget starts at 1 x 1, which is why Limited's minimums raise it to 10 x 5.
    EXPECT_EQ(r.w, 1);
    EXPECT_EQ(r.h, 1);
    EXPECT_FLOAT_EQ(w.GetAutoRepeatDelay(), 0.3f);
    EXPECT_FLOAT_EQ(w.GetAutoRepeatRate(), 0.05f);
    EXPECT_TRUE(w.IsClipByParentEnabled());
    EXPECT_FLOAT_EQ(w.GetFontSize(true), 1.0f);
}

}  // namespace
