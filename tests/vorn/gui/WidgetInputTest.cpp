/*
 * Drives plain widgets with made-up input and checks the events they raise: clicks and
 * multi-clicks within a time window, hover fading by frame time, hotkeys going through the tree
 * front to back, render hooks and clip regions cut to parents, and widgets deleted inside their
 * own events. Step and play turn a list of presses, releases, moves and waits into OnMouseDown,
 * OnMouseUp, OnMouseMove and Update calls at widget-local points. EventRecorder collects
 * "name:Event" strings in order for each test to compare. The rendering tests first create a
 * QuietApp and a ClipOnlyGraphServer, then read the clip region back from the context's graph
 * server.
 */
#include "vorn/gui/Widget.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/QuietApp.h"
#include "vorn/gui/Context.h"
#include "vorn/gui/GuiTestSupport.h"

namespace {

using GUI::Widget;
using gui_test::ClipOnlyGraphServer;
using gui_test::EventRecorder;
using gui_test::mouseAt;
using gui_test::text;

// One input step given to a widget.
struct Step {
    // Kind picks which widget call play makes. The position defaults to 5,5, inside the 10 x 10
    // widgets the tests build, and only Wait reads seconds.
    enum Kind { Press, Release, Move, Wait } kind;
    int x = 5;
    int y = 5;
    int button = 0;
    float seconds = 0;
};
// A press always lands at 5,5; only the button varies, 0 being the one that clicks.
Step press(int button = 0) { return Step{Step::Press, 5, 5, button}; }
// A release can be put elsewhere: -1,5 lies just left of a widget at 0,0, and 10,10 is just past
// its far corner, so both count as outside.
Step release(int x = 5, int y = 5, int button = 0) { return Step{Step::Release, x, y, button}; }
Step move() { return Step{Step::Move}; }
// Wait only moves time on; play still builds mouse args for it at 0,0, and Update ignores them.
Step wait(float seconds) { return Step{Step::Wait, 0, 0, 0, seconds}; }

// Steps run in order on one widget. Time passes only through Wait steps, so presses with no Wait
// between them are zero seconds apart.
void play(Widget& w, const std::vector<Step>& steps) {
    for (const Step& s : steps) {
        GUI::MouseEventArgs args = mouseAt(w, s.x, s.y, s.button);
        switch (s.kind) {
            case Step::Press: w.OnMouseDown(args); break;
            case Step::Release: w.OnMouseUp(args); break;
            case Step::Move: w.OnMouseMove(args); break;
            case Step::Wait: w.Update(s.seconds); break;
        }
    }
}

// The expected lists show where events fall. Click follows MouseUp, but DoubleClick and
// TripleClick come between the second or third MouseDown and its MouseUp. A fourth press starts
// over with a plain Click.
TEST(WidgetClickTest, PressesMakeClicksAndMultiClicks) {
    const std::vector<std::string> D = {"w:MouseDown"}, U = {"w:MouseUp"};
    const struct {
        const char* name;
        bool multiClick;
        std::vector<Step> steps;
        std::vector<std::string> events;
    } cases[] = {
        {"double click",
         true,
         {press(), release(), wait(0.1f), press(), release()},
         {"w:MouseDown", "w:MouseUp", "w:Click", "w:MouseDown", "w:DoubleClick", "w:MouseUp"}},
        {"moved between the presses",
         true,
         {press(), release(), move(), press(), release()},
         {"w:MouseDown", "w:MouseUp", "w:Click", "w:MouseMove", "w:MouseDown", "w:MouseUp", "w:Click"}},
        {"too slow for the default 0.5 s",
         true,
         {press(), release(), wait(0.6f), press(), release()},
         {"w:MouseDown", "w:MouseUp", "w:Click", "w:MouseDown", "w:MouseUp", "w:Click"}},
        {"triple click, then a new sequence",
         true,
         {press(), release(), press(), release(), press(), release(), press(), release()},
         {"w:MouseDown", "w:MouseUp", "w:Click", "w:MouseDown", "w:DoubleClick", "w:MouseUp", "w:MouseDown",
          "w:TripleClick", "w:MouseUp", "w:MouseDown", "w:MouseUp", "w:Click"}},
        {"multi-click off",
         false,
         {press(), release(), press(), release()},
         {"w:MouseDown", "w:MouseUp", "w:Click", "w:MouseDown", "w:MouseUp", "w:Click"}},
        {"released outside",
         false,
         {press(), release(-1, 5), press(), release(10, 10)},
         {"w:MouseDown", "w:MouseUp", "w:MouseDown", "w:MouseUp"}},
        {"other buttons neither click nor count",
         true,
         {press(), release(), press(1), release(5, 5, 1), press(2), release(5, 5, 2), press(), release()},
         {"w:MouseDown", "w:MouseUp", "w:Click", "w:MouseDown", "w:MouseUp", "w:MouseDown", "w:MouseUp", "w:MouseDown",
          "w:DoubleClick", "w:MouseUp"}},
    };
    // A fresh widget and recorder for each case, so no click count or timer carries over from the
    // case before.
    for (const auto& c : cases) {
        EventRecorder recorder;
        Widget w("w");
        w.SetAreaRect(aRect(0, 0, 10, 10));
        w.SetMultiClickEventsEnabled(c.multiClick);
        recorder.watchAll(w);
        play(w, c.steps);
        EXPECT_EQ(recorder.take(), c.events) << c.name;
    }
}

// The double-click time is taken when the widget is built. It is 1 s while slow is made and reset
// right after, yet a 0.8 s gap still gives DoubleClick.
TEST(WidgetClickTest, MultiClickTimeComesFromTheDoubleClickSetting) {
    EXPECT_FLOAT_EQ(GUI::Context::doubleClickTime(), 0.5f);
    GUI::Context::setDoubleClickTime(1.0f);
    EventRecorder recorder;
    Widget slow("slow");
    // Put back at once, so later tests see the 0.5 s default.
    GUI::Context::setDoubleClickTime(GUI::Context::kDefaultDoubleClickTime);
    slow.SetAreaRect(aRect(0, 0, 10, 10));
    slow.SetMultiClickEventsEnabled(true);
    recorder.watch(slow, {Widget::EventClick, Widget::EventDoubleClick});
    play(slow, {press(), release(), wait(0.8f), press(), release()});
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"slow:Click", "slow:DoubleClick"}));

    // The script's MultiClickTime replaces it.
    slow.BeginFillProperties();
    // Set through the property path between BeginFillProperties and EndFillProperties. With 0.2 s,
    // a 0.3 s gap gives two plain clicks; the leading wait(1) lets the earlier sequence run out
    // first.
    slow.SetProperty("MultiClickTime", "0.2");
    slow.EndFillProperties();
    play(slow, {wait(1), press(), release(), wait(0.3f), press(), release()});
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"slow:Click", "slow:Click"}));
}

// The fade state moves by frame time divided by the fade-in or fade-out time. For example, 0.1 s
// steps over 0.5 s give 0.2, 0.4, 0.6, 0.8, then 1.0, and the value stays at 1.
TEST(WidgetFadeTest, HoverFadesInAndOutWithTheFrameTime) {
    Widget parent("parent"), w("w");
    parent.AddChildWidget(&w);
    w.SetFadeInTime(0.5f);
    GUI::WidgetEventArgs args(&w);
    w.OnMouseEnter(args);
    // Updated through the parent, and while hidden too.
    parent.SetVisible(false);
    std::vector<float> in;
    for (int i = 0; i < 6; ++i) {
        parent.Update(0.1f);
        in.push_back(w.GetFadeState());
    }
    const std::vector<float> grown = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f};
    for (size_t i = 0; i < grown.size(); ++i) EXPECT_NEAR(in[i], grown[i], 1e-5) << i;

    // Fade-out time 0: gone in the first update after the mouse left.
    w.OnMouseLeave(args);
    EXPECT_FLOAT_EQ(w.GetFadeState(), 1.0f) << "nothing changes before the update";
    w.Update(0.01f);
    EXPECT_FLOAT_EQ(w.GetFadeState(), 0.0f);

    // Fade-in 0 is at once; a fade-out time fades by frame time.
    w.SetFadeInTime(0);
    w.SetFadeOutTime(0.25f);
    w.OnMouseEnter(args);
    w.Update(0.01f);
    EXPECT_FLOAT_EQ(w.GetFadeState(), 1.0f);
    w.OnMouseLeave(args);
    // 0.1 s of a 0.25 s fade-out takes 0.4 off 1.0, leaving 0.6. The next 0.2 s would take off 0.8
    // more, so the value stops at 0.
    w.Update(0.1f);
    EXPECT_NEAR(w.GetFadeState(), 0.6f, 1e-5);
    w.Update(0.2f);
    EXPECT_FLOAT_EQ(w.GetFadeState(), 0.0f);
}

// A handler that counts and checks what the hotkey click carries.
struct ClickCheck {
    // Stores args.handled as it was when the Click arrived, before this handler returns false.
    bool On(const GUI::EventArgs& args) {
        ++clicks;
        handledOnArrival = args.handled;
        return false;
    }
    int clicks = 0;
    bool handledOnArrival = false;
};

// The button sits two levels below root. ProcessHotkey on root reports whether any widget took key
// 1 with system-key bits 2, and each case below changes one condition.
TEST(WidgetHotkeyTest, HotkeysReachShownEnabledWidgetsFrontToBack) {
    Widget root("root"), panel("panel"), button("button"), twin("twin"), modal("modal");
    root.AddChildWidget(&panel);
    panel.AddChildWidget(&button);
    button.SetHotkey(1, 2);  // control+s
    ClickCheck check;
    button.SubscribeEvent("Click", GUI::Subscriber(&ClickCheck::On, &check));

    const struct {
        const char* name;
        std::function<void()> setUp;
        int systemKeys;
        bool taken;
        int clicks;
    } cases[] = {
        {"shown and enabled", [] {}, 2, true, 1},
        {"caps lock does not matter", [] {}, 2 | 8, true, 1},
        {"another modifier too", [] {}, 2 | 1, false, 0},
        {"no modifier", [] {}, 0, false, 0},
        {"hidden parent", [&] { panel.SetVisible(false); }, 2, false, 0},
        {"disabled parent", [&] { panel.SetEnabled(false); }, 2, false, 0},
        {"disabled widget", [&] { button.SetEnabled(false); }, 2, false, 0},
        {"modal sibling on top",
         [&] {
             // Added after panel, the modal widget lies in front of it and blocks the hotkey. The
             // last case calls MoveToFront to put panel ahead of it again.
             root.AddChildWidget(&modal);
             modal.SetModalState(true);
         },
         2, false, 0},
        {"hidden modal sibling",
         [&] {
             root.AddChildWidget(&modal);
             modal.SetModalState(true);
             // Hidden, the modal widget no longer blocks, and the button gets its Click.
             modal.SetVisible(false);
         },
         2, true, 1},
        {"modal sibling below",
         [&] {
             root.AddChildWidget(&modal);
             modal.SetModalState(true);
             panel.MoveToFront();
         },
         2, true, 1},
    };
    // The setUp lambdas change widgets the cases share, so every change is undone after each case.
    // RemoveChildWidget is also called for modal in cases that never added it.
    for (const auto& c : cases) {
        check = ClickCheck();
        c.setUp();
        EXPECT_EQ(root.ProcessHotkey(1, c.systemKeys), c.taken) << c.name;
        EXPECT_EQ(check.clicks, c.clicks) << c.name;
        if (c.clicks > 0) {
            // A Click raised by a hotkey arrives already marked handled.
            EXPECT_TRUE(check.handledOnArrival) << c.name;
        }
        panel.SetVisible(true);
        panel.SetEnabled(true);
        button.SetEnabled(true);
        modal.SetVisible(true);
        root.RemoveChildWidget(&modal);
    }

    // The frontmost of two widgets with the same hotkey takes it.
    ClickCheck twinCheck;
    // Added after button, twin is frontmost in panel, so it takes the hotkey and button's handler
    // is not called.
    panel.AddChildWidget(&twin);
    twin.SetHotkey(1, 2);
    twin.SubscribeEvent("Click", GUI::Subscriber(&ClickCheck::On, &twinCheck));
    check = ClickCheck();
    EXPECT_TRUE(root.ProcessHotkey(1, 2));
    EXPECT_EQ(twinCheck.clicks, 1);
    EXPECT_EQ(check.clicks, 0);
}

// Counts the render hooks, whatever the NotifyRender setting.
class HookCounter : public Widget {
public:
    using Widget::Widget;
    // Counts, then calls the base hook. As the test below shows, the base hook raises BeginRender
    // to subscribers only when render notify is on.
    void OnBeginRender(GUI::WidgetEventArgs& args) override {
        ++begins;
        Widget::OnBeginRender(args);
    }
    void OnEndRender(GUI::WidgetEventArgs& args) override {
        ++ends;
        Widget::OnEndRender(args);
    }
    // Replaces the widget's own drawing with a counter.
    void RenderSelf() override { ++selfs; }
    int begins = 0, ends = 0, selfs = 0;
};

TEST(WidgetRenderTest, RenderEventsOnlyWhileNotifyRenderIsOn) {
    EventRecorder recorder;
    HookCounter w("w");
    recorder.watchAll(w);
    w.Render();
    EXPECT_EQ(w.begins, 1);
    EXPECT_EQ(w.selfs, 1);
    EXPECT_EQ(w.ends, 1);
    EXPECT_TRUE(recorder.take().empty());
    w.SetRenderNotifyEnabled(true);
    w.Render();
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"w:BeginRender", "w:EndRender"}));
    // Once the widget is hidden, Render stops before OnBeginRender, so begins stays at 2 from the
    // two earlier renders.
    w.SetVisible(false);
    w.Render();
    EXPECT_EQ(w.begins, 2) << "a hidden widget draws nothing";
}

// Records the clip region in force when each watched widget begins and ends
// drawing.
class ClipWatch {
public:
    // Turns on render notify and keeps one heap Entry per widget. The pointers given to Subscriber
    // then stay valid when the vector grows.
    void watch(Widget& w) {
        w.SetRenderNotifyEnabled(true);
        subscribers.push_back(std::make_unique<Entry>(*this, w.GetName()));
        w.SubscribeEvent(Widget::EventBeginRender, GUI::Subscriber(&Entry::Begin, subscribers.back().get()));
        w.SubscribeEvent(Widget::EventEndRender, GUI::Subscriber(&Entry::End, subscribers.back().get()));
    }
    std::vector<std::string> seen;

private:
    struct Entry {
        Entry(ClipWatch& o, std::string n) : owner(o), name(std::move(n)) {}
        bool Begin(const GUI::EventArgs&) {
            // Reads the clip in force from the context's graph server at the moment the event
            // fires. A leading "/" in the End line marks the end of drawing.
            owner.seen.push_back(name + " " + text(GUI::Context::graphServer()->getClipRegion()));
            return false;
        }
        bool End(const GUI::EventArgs&) {
            owner.seen.push_back("/" + name + " " + text(GUI::Context::graphServer()->getClipRegion()));
            return false;
        }
        ClipWatch& owner;
        std::string name;
    };
    std::vector<std::unique_ptr<Entry>> subscribers;
};

// c1 to c4 all use 10,10,50,50 inside win, so on screen they start at 110,110. c3 moves to x 180,
// which puts it at 280 to 330 on screen, past win's right edge at 300. g is clipped to c3
// (280,110,50,50) cut by c3's own clip (100,100,200,100), giving 280,110,20,50.
TEST(WidgetRenderTest, ChildrenAreDrawnInOrderAndCutToTheirParent) {
    vorn_test::QuietApp app;
    ClipOnlyGraphServer graph;
    ClipWatch clips;
    Widget root("root"), win("win"), c1("c1"), c2("c2"), c3("c3"), c4("c4"), g("g");
    root.SetAreaRect(aRect(0, 0, 1024, 768));
    root.AddChildWidget(&win);
    win.SetAreaRect(aRect(100, 100, 200, 100));
    for (Widget* c : {&c1, &c2, &c3, &c4}) {
        win.AddChildWidget(c);
        c->SetAreaRect(aRect(10, 10, 50, 50));
    }
    // c2 begins under the clip its parent drew with, not one cut to win.
    c2.SetClipByParentEnabled(false);
    c3.SetAreaRect(aRect(180, 10, 50, 50));  // sticks out to the right
    c3.AddChildWidget(&g);
    for (Widget* w : {&win, &c1, &c2, &c3, &c4, &g}) clips.watch(*w);

    // The root is not watched. Its children begin under root's 0,0,1024,768 cut to this clip,
    // which gives 0,0,1024,700.
    graph.setClipRegion(aRect(0, 0, 1024, 700));
    root.Render();
    EXPECT_EQ(clips.seen, (std::vector<std::string>{
                              "win 0,0,1024,700",  // the root's rectangle, cut to the clip in force
                              "c1 100,100,200,100",
                              "/c1 100,100,200,100",
                              "c2 0,0,1024,700",  // not cut
                              "/c2 0,0,1024,700",
                              "c3 100,100,200,100",
                              "g 280,110,20,50",  // cut to c3 and to what was in force for c3
                              "/g 280,110,20,50",
                              "/c3 100,100,200,100",
                              "c4 100,100,200,100",
                              "/c4 100,100,200,100",
                              "/win 0,0,1024,700",
                          }));
    EXPECT_EQ(text(graph.getClipRegion()), "0,0,1024,700") << "restored after drawing";
}

// A handler that deletes a widget when its event comes.
struct Deleter {
    // Deletes the target inside the event and clears the pointer, so a second call would delete
    // nothing. It counts calls so the test can check it fired once.
    bool On(const GUI::EventArgs&) {
        delete target;
        target = nullptr;
        ++calls;
        return true;
    }
    Widget* target = nullptr;
    int calls = 0;
};

// A subscriber may delete the widget whose event it handles: the widget's
// hooks, drawing and updating stop without touching it again, and the parent
// forgets it.
TEST(WidgetLifeTest, WidgetsDeletedFromInsideTheirOwnEvents) {
    const struct {
        const char* event;
        std::function<void(Widget& parent, Widget& w)> drive;
    } cases[] = {
        {"Click",
         [](Widget&, Widget& w) {
             play(w, {press(), release()});
         }},
        {"MouseDown", [](Widget&, Widget& w) { play(w, {press()}); }},
        {"DoubleClick",
         [](Widget&, Widget& w) {
             play(w, {press(), release(), press()});
         }},
        {"MouseMove", [](Widget&, Widget& w) { play(w, {move()}); }},
        {"Moved", [](Widget&, Widget& w) { w.SetAreaRect(aRect(5, 5, 40, 40)); }},
        {"BeginRender", [](Widget& parent, Widget&) { parent.Render(); }},
        {"EndRender", [](Widget& parent, Widget&) { parent.Render(); }},
        {"TextChanged",
         [](Widget&, Widget& w) {
             w.BeginFillProperties();
             w.SetProperty("Text", "x");
             w.SetProperty("Enabled", "0");
             w.EndFillProperties();
         }},
    };
    // Each case builds its own app, graph server and tree. w is made with new because the handler
    // deletes it, while parent and the siblings live on the stack.
    for (const auto& c : cases) {
        vorn_test::QuietApp app;
        ClipOnlyGraphServer graph;
        EventRecorder recorder;
        Widget parent("parent"), before("before"), after("after");
        parent.SetAreaRect(aRect(0, 0, 100, 100));
        auto* w = new Widget("w");
        parent.AddChildWidget(&before);
        parent.AddChildWidget(w);
        parent.AddChildWidget(&after);
        w->SetAreaRect(aRect(0, 0, 10, 10));
        // Needed for the DoubleClick case, whose second press must raise DoubleClick.
        w->SetMultiClickEventsEnabled(true);
        // Render notify is on for all four, so w raises the render events its cases subscribe to,
        // and the siblings and parent raise the ones recorded.
        for (Widget* x : {&parent, &before, w, &after}) x->SetRenderNotifyEnabled(true);
        recorder.watch(before, {Widget::EventBeginRender});
        recorder.watch(after, {Widget::EventBeginRender});
        recorder.watch(parent, {Widget::EventEndRender});
        Deleter deleter;
        deleter.target = w;
        // Subscribed by event name string, such as "Click", rather than by the Event constants.
        w->SubscribeEvent(c.event, GUI::Subscriber(&Deleter::On, &deleter));
        graph.setClipRegion(aRect(0, 0, 640, 480));

        c.drive(parent, *w);
        EXPECT_EQ(deleter.calls, 1) << c.event;
        // parent started with before, w and after; once w is deleted it holds 2.
        EXPECT_EQ(parent.GetChildCount(), 2u) << c.event;
        // In the render cases, after is still drawn and parent still ends its drawing, although w
        // vanished partway through the walk over the children.
        if (std::string(c.event).find("Render") != std::string::npos) {
            EXPECT_EQ(recorder.take(),
                      (std::vector<std::string>{"before:BeginRender", "after:BeginRender", "parent:EndRender"}))
                << c.event << ": the siblings are still drawn";
        }
        // The clip is back to its value before the drive, in the render cases and the others
        // alike.
        EXPECT_EQ(text(graph.getClipRegion()), "0,0,640,480") << c.event;
    }
}

// first's BeginRender handler deletes its own parent during root's walk. Afterwards root has no
// children and first has no parent. The later Render and Update calls then run over the emptied
// tree.
TEST(WidgetLifeTest, ParentDeletedWhileItsChildrenAreDrawnOrUpdated) {
    vorn_test::QuietApp app;
    ClipOnlyGraphServer graph;
    Widget root("root");
    auto* parent = new Widget("parent");
    Widget first("first"), second("second");
    root.AddChildWidget(parent);
    parent->AddChildWidget(&first);
    parent->AddChildWidget(&second);
    first.SetRenderNotifyEnabled(true);
    Deleter deleter;
    deleter.target = parent;
    first.SubscribeEvent(Widget::EventBeginRender, GUI::Subscriber(&Deleter::On, &deleter));
    graph.setClipRegion(aRect(0, 0, 300, 200));
    root.Render();
    EXPECT_EQ(deleter.calls, 1);
    EXPECT_EQ(root.GetChildCount(), 0u);
    EXPECT_EQ(first.GetParent(), nullptr);
    EXPECT_EQ(text(graph.getClipRegion()), "0,0,300,200");
    root.Render();
    root.Update(0.1f);
}

// A child's handler may draw another tree while its parent walks its
// children (the panel draws its entries and the strip from its own end of
// drawing): the inner walk, however large, leaves the outer one whole.
TEST(WidgetLifeTest, AWalkInsideAWalkLeavesTheOuterOneWhole) {
    // Draws a separate tree from inside second's BeginRender, so one walk over children runs while
    // another is still going on.
    struct Nested {
        bool On(const GUI::EventArgs&) {
            other->Render();
            ++calls;
            return true;
        }
        Widget* other = nullptr;
        int calls = 0;
    };
    vorn_test::QuietApp app;
    ClipOnlyGraphServer graph;
    graph.setClipRegion(aRect(0, 0, 300, 200));
    Widget other("other");
    std::vector<std::unique_ptr<Widget>> many;
    // 2000 children make the inner walk large. The outer walk over root's three children must
    // still reach third afterwards.
    for (int i = 0; i < 2000; ++i) {
        many.push_back(std::make_unique<Widget>("many" + std::to_string(i)));
        other.AddChildWidget(many.back().get());
    }
    Widget root("root"), first("first"), second("second"), third("third");
    for (Widget* w : {&first, &second, &third}) {
        root.AddChildWidget(w);
        w->SetRenderNotifyEnabled(true);
    }
    // Only the last of the many children raises BeginRender, which proves the inner walk reached
    // its end.
    many.back()->SetRenderNotifyEnabled(true);
    EventRecorder recorder;
    recorder.watch(first, {Widget::EventBeginRender});
    recorder.watch(second, {Widget::EventBeginRender});
    recorder.watch(third, {Widget::EventBeginRender});
    recorder.watch(*many.back(), {Widget::EventBeginRender});
    Nested nested;
    nested.other = &other;
    second.SubscribeEvent(Widget::EventBeginRender, GUI::Subscriber(&Nested::On, &nested));

    // A second round shows the nested walk also leaves everything ready for the next full render.
    for (int round = 0; round < 2; ++round) {
        root.Render();
        EXPECT_EQ(nested.calls, round + 1);
        EXPECT_EQ(recorder.take(), (std::vector<std::string>{"first:BeginRender", "second:BeginRender",
                                                             "many1999:BeginRender", "third:BeginRender"}))
            << round;
    }
    // Detaches every child from other before the vector frees them.
    for (auto& w : many) other.RemoveChildWidget(w.get());
}

}  // namespace
