/*
 * Tests the GUI server's own behaviour: a root widget the size of the screen, how far the widget
 * tree dies with the server, hover and focus tracking with their events, the mouse cursor picked
 * on mouse moves, forgetting deleted widgets, logging of missing resources, and click sounds. Most
 * tests use the ServerTest fixture, whose members are built in the order they are declared, so the
 * log capture and graph server exist before the server does. The EventRecorder keeps the events of
 * watched widgets as "name:Event" strings, and take() hands them over and empties it, so each
 * check sees only the events since the last take.
 */
#include "vorn/gui/Server.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/QuietApp.h"
#include "support/TestSupport.h"
#include "vorn/audio/AudioTestSupport.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/audio/kit/FSound.h"
#include "vorn/gui/GuiTestSupport.h"
#include "vorn/gui/MouseCursor.h"
#include "vorn/gui/Widget.h"

namespace {

using GUI::Server;
using GUI::Widget;
using gui_test::EventRecorder;
using gui_test::mouseAt;

// A widget that can take the keyboard focus.
class Focusable : public Widget {
public:
    using Widget::Widget;
    // Returning true is what lets SetInputWidget accept this widget; a plain Widget is refused and
    // the old focus stays.
    bool CanReceiveInputFocus() const override { return true; }
};

// An application, a graph server of 1024 x 768 and a GUI server without
// image or sound manager; the log is captured.
class ServerTest : public ::testing::Test {
protected:
    // Declared first, so it is already capturing when the server's constructor logs the creation
    // of '__root__'.
    vorn_test::LogCapture log;
    vorn_test::QuietApp app;
    // Built before the server; the root takes the graph server's 1024 x 768, while without one it
    // keeps a width of 1.
    gui_test::ClipOnlyGraphServer graph;
    EventRecorder recorder;
    Server server{nullptr, nullptr};
};

TEST_F(ServerTest, RootCoversTheScreen) {
    Widget* root = server.GetRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetName(), "__root__");
    EXPECT_EQ(gui_test::text(root->GetAreaRect()), "0,0,1024,768");
    EXPECT_TRUE(log.contains("Created new Widget '__root__'"));
    // The server registers itself as the singleton; once destroyed, getSingletonPtr gives null
    // again.
    EXPECT_EQ(Server::getSingletonPtr(), &server);
}

// The server deletes the root and the children deleted by their parent; the
// others are let go.
TEST(ServerLifeTest, TheTreeGoesWithTheServerAsFarAsItsFlagsSay) {
    // On the stack, outside the server's block and not flagged as deleted by its parent, so the
    // server must unlink it rather than delete it.
    Widget kept("kept");
    {
        Server server(nullptr, nullptr);
        EXPECT_EQ(server.GetRoot()->GetAreaRect().w, 1) << "no graph server: the root keeps its size";
        auto* owned = new Widget("owned");
        owned->SetDeletedByParent(true);
        server.GetRoot()->AddChildWidget(owned);
        // kept hangs under a flagged widget; owned and grand go with the server, but kept only
        // loses its parent.
        owned->AddChildWidget(&kept);
        auto* grand = new Widget("grand");
        grand->SetDeletedByParent(true);
        owned->AddChildWidget(grand);
    }
    EXPECT_EQ(kept.GetParent(), nullptr);
    EXPECT_EQ(Server::getSingletonPtr(), nullptr);
}

TEST_F(ServerTest, MouseEntersAndLeavesAlongTheTree) {
    Widget* root = server.GetRoot();
    Widget a("a"), a1("a1"), a2("a2"), b("b");
    root->AddChildWidget(&a);
    root->AddChildWidget(&b);
    a.AddChildWidget(&a1);
    a.AddChildWidget(&a2);
    for (Widget* w : {root, &a, &a1, &a2, &b}) recorder.watch(*w, {"MouseEnter", "MouseLeave"});

    // Each move names the widget to hover and the events expected, in order. From a2 to b, root
    // stays entered as the common ancestor, a leaves before a2, then b enters; to nothing, root
    // leaves before b.
    const struct {
        Widget* to;
        std::vector<std::string> events;
    } moves[] = {
        {&a1, {"__root__:MouseEnter", "a:MouseEnter", "a1:MouseEnter"}},
        {&a1, {}},
        {&a2, {"a1:MouseLeave", "a2:MouseEnter"}},
        {&a, {"a2:MouseLeave"}},
        {&a2, {"a2:MouseEnter"}},
        // Outermost first, on both branches.
        {&b, {"a:MouseLeave", "a2:MouseLeave", "b:MouseEnter"}},
        {nullptr, {"__root__:MouseLeave", "b:MouseLeave"}},
    };
    // Moving to the widget already hovered, as in the second move, gives no events at all.
    for (const auto& m : moves) {
        server.SetActiveWidget(m.to);
        EXPECT_EQ(server.GetActiveWidget(), m.to);
        EXPECT_EQ(recorder.take(), m.events) << (m.to != nullptr ? m.to->GetName() : "none");
    }
}

TEST_F(ServerTest, FocusGoesOnlyToWidgetsThatTakeIt) {
    Focusable edit("edit"), memo("memo");
    Widget plain("plain");
    for (Widget* w : {static_cast<Widget*>(&edit), static_cast<Widget*>(&memo), &plain})
        recorder.watch(*w, {"FocusGain", "FocusLost"});

    server.SetInputWidget(&edit);
    EXPECT_EQ(server.GetInputWidget(), &edit);
    EXPECT_TRUE(edit.HasInputFocus());
    // plain cannot take the focus, so no events are raised and edit keeps the focus.
    server.SetInputWidget(&plain);
    EXPECT_EQ(server.GetInputWidget(), &edit) << "a widget that cannot take the focus leaves it";
    server.SetInputWidget(&memo);
    // Setting the focused widget again still raises events: memo loses the focus and gains it
    // again, which is why the expected list holds memo's gain and loss twice.
    server.SetInputWidget(&memo);
    server.SetInputWidget(nullptr);
    EXPECT_EQ(server.GetInputWidget(), nullptr);
    EXPECT_FALSE(memo.HasInputFocus());
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"edit:FocusGain", "edit:FocusLost", "memo:FocusGain",
                                                         "memo:FocusLost", "memo:FocusGain", "memo:FocusLost"}));

    // A press of any button asks for the focus.
    memo.SetAreaRect(aRect(0, 0, 10, 10));
    // The last argument picks the button; a press of button 1 still moves the focus to memo.
    GUI::MouseEventArgs right = mouseAt(memo, 5, 5, 1);
    memo.OnMouseDown(right);
    EXPECT_EQ(server.GetInputWidget(), &memo);
    GUI::MouseEventArgs left = mouseAt(plain, 5, 5, 0);
    plain.OnMouseDown(left);
    EXPECT_EQ(server.GetInputWidget(), &memo);
}

TEST_F(ServerTest, MouseMovesShowTheWidgetsCursor) {
    vorn_test::TempDir dir;
    dir.write("cursors.agui", "cursor default\n{\n}\ncursor Hand\n{\n}\n");
    server.LoadScript(dir / "cursors.agui");
    // Cursor names match without regard to case: "default" and "hand" find the script's "default"
    // and "Hand", and later "HAND" picks the hand.
    GUI::MouseCursor* arrow = server.GetMouseCursor("default");
    GUI::MouseCursor* hand = server.GetMouseCursor("hand");
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(hand, nullptr);

    Widget w("w");
    // w names no cursor, so a move over it activates the default cursor.
    GUI::MouseEventArgs args = mouseAt(w, 0, 0);
    w.OnMouseMove(args);
    EXPECT_EQ(server.GetActiveCursor(), arrow);
    EXPECT_TRUE(arrow->IsActive());
    w.SetCursorName("HAND");
    w.OnMouseMove(args);
    EXPECT_EQ(server.GetActiveCursor(), hand);
    EXPECT_FALSE(arrow->IsActive()) << "at most one cursor is active";
    EXPECT_TRUE(hand->IsActive());
    w.SetCursorName("");
    w.OnMouseMove(args);
    EXPECT_EQ(server.GetActiveCursor(), hand) << "an empty name changes nothing";

    // A name without a cursor keeps the active one and is told once, not
    // on every move.
    log.clear();
    w.SetCursorName("busy");
    // Three moves over a widget naming a missing cursor give a single log line, not three.
    for (int i = 0; i < 3; ++i) w.OnMouseMove(args);
    EXPECT_EQ(server.GetActiveCursor(), hand);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Server::GetMouseCursor - mouse cursor 'busy' not found!"}));
}

// Deleting a widget that is hovered (or holds the mouse), or has the focus,
// leaves the server pointing at nothing.
TEST_F(ServerTest, DeletedWidgetsAreForgotten) {
    // Each case hovers and/or focuses w, then deletes either w or the parent that deletes it.
    const struct {
        const char* name;
        bool hovered;
        bool focused;
        bool deleteParent;
    } cases[] = {
        {"hovered", true, false, false},
        {"focused", false, true, false},
        {"both", true, true, false},
        {"hovered, with its parent", true, false, true},
        {"focused, with its parent", false, true, true},
    };
    for (const auto& c : cases) {
        auto* parent = new Widget("parent");
        auto* w = new Focusable("w");
        // The flag makes deleting the parent delete w as well, which the deleteParent cases rely
        // on.
        w->SetDeletedByParent(true);
        server.GetRoot()->AddChildWidget(parent);
        parent->AddChildWidget(w);
        if (c.hovered) server.SetActiveWidget(w);
        if (c.focused) server.SetInputWidget(w);
        if (c.deleteParent)
            delete parent;
        else
            delete w;
        EXPECT_EQ(server.GetActiveWidget(), nullptr) << c.name;
        EXPECT_EQ(server.GetInputWidget(), nullptr) << c.name;
        // The next frame finds the widget under the mouse again from nothing.
        Widget other("other");
        server.GetRoot()->AddChildWidget(&other);
        recorder.watch(other, {"MouseEnter"});
        server.SetActiveWidget(&other);
        EXPECT_EQ(recorder.take(), (std::vector<std::string>{"other:MouseEnter"})) << c.name;
        server.SetActiveWidget(nullptr);
        // In the deleteParent cases the parent is already gone.
        if (!c.deleteParent) delete parent;
    }
}

// A handler that deletes a widget.
struct Deleter {
    // Deletes its target from inside an event handler and clears the pointer, so the test can see
    // the handler ran.
    bool On(const GUI::EventArgs&) {
        delete target;
        target = nullptr;
        return false;
    }
    Widget* target = nullptr;
};

TEST_F(ServerTest, WidgetsDeletedByFocusAndHoverHandlers) {
    // The widget losing the focus deletes the one that was to get it.
    Focusable edit("edit");
    auto* next = new Focusable("next");
    server.SetInputWidget(&edit);
    Deleter deleter;
    deleter.target = next;
    edit.SubscribeEvent("FocusLost", GUI::Subscriber(&Deleter::On, &deleter));
    // edit's FocusLost handler deletes next while the focus is moving to it; the server ends up
    // with no input widget instead of the deleted one.
    server.SetInputWidget(next);
    EXPECT_EQ(deleter.target, nullptr);
    EXPECT_EQ(server.GetInputWidget(), nullptr);

    // A leave handler deletes the widget the mouse moves to.
    Widget from("from");
    auto* to = new Widget("to");
    server.GetRoot()->AddChildWidget(&from);
    server.GetRoot()->AddChildWidget(to);
    server.SetActiveWidget(&from);
    Deleter leave;
    leave.target = to;
    from.SubscribeEvent("MouseLeave", GUI::Subscriber(&Deleter::On, &leave));
    // Likewise, from's MouseLeave handler deletes the new hover target mid-switch, and the server
    // hovers nothing.
    server.SetActiveWidget(to);
    EXPECT_EQ(leave.target, nullptr);
    EXPECT_EQ(server.GetActiveWidget(), nullptr);
}

TEST_F(ServerTest, MissingResourcesAreLogged) {
    EXPECT_EQ(server.GetFont("Main"), nullptr);
    EXPECT_EQ(server.GetRegion("ring"), nullptr);
    EXPECT_EQ(server.NewSound("click"), nullptr);
    server.DeleteSound(nullptr);
    EXPECT_TRUE(log.contains("Server::GetFont - font 'Main' not found!"));
    EXPECT_TRUE(log.contains("Server::GetRegion - region 'ring' not found!"));
    EXPECT_TRUE(log.contains("Server::NewSound - sound 'click' not found!"));

    // Widgets ask the server for what their properties name.
    Widget w("w");
    log.clear();
    // Region, font and sound are looked up by name during the fill; the font's miss is logged
    // after the sound's although its property was set first.
    w.BeginFillProperties();
    w.SetProperty("Region", "ring");
    w.SetProperty("Font", "Main");
    w.SetProperty("SoundClick", "click");
    w.EndFillProperties();
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Server::GetRegion - region 'ring' not found!",
                                                     "Server::NewSound - sound 'click' not found!",
                                                     "Server::GetFont - font 'Main' not found!"}));
}

TEST(ServerSoundTest, ClicksPlayACopyOfTheClickSound) {
    vorn_test::LogCapture log;
    vorn_test::TempDir dir;
    vorn_test::PulledKit kit;
    vorn_test::writeWav(dir / "sfx/click.wav", 44100, 1, vorn_test::constantFrames(8192, 4410));
    dir.write("sfx/sounds.list", "click.wav 1\n");
    aSoundManager sounds;
    sounds.Load(dir / "sfx/sounds.list", "");
    ASSERT_NE(sounds.GetSound("click", ""), nullptr);
    // Unlike the fixture, this server gets a sound manager, so widgets can find "click".
    Server server(nullptr, &sounds);

    auto* w = new Widget("w");
    w->SetAreaRect(aRect(0, 0, 10, 10));
    w->BeginFillProperties();
    // "CLICK" finds the loaded "click" sound, as no "not found" line is logged.
    w->SetProperty("SoundClick", "CLICK");
    w->SetProperty("SoundMove", "click");
    w->EndFillProperties();
    // A second fill gives the first copies back before it takes new ones.
    w->BeginFillProperties();
    w->SetProperty("SoundClick", "click");
    w->EndFillProperties();
    EXPECT_EQ(FSOUND_GetChannelsPlaying(), 0);

    GUI::MouseEventArgs down = mouseAt(*w, 5, 5), up = mouseAt(*w, 5, 5);
    // A press and release inside the widget's rect make a click, which plays only the click sound
    // on one channel.
    w->OnMouseDown(down);
    w->OnMouseUp(up);
    EXPECT_EQ(FSOUND_GetChannelsPlaying(), 1) << "the click, not the move sound";
    // The manager's own sound stays idle; what plays is the widget's copy.
    EXPECT_FALSE(sounds.GetSound("click", "")->isPlaying()) << "a copy plays, not the loaded sound";
    // Pulling from the kit mixes the playing channel, and a non-zero peak shows the click reached
    // the output.
    const std::vector<float> mix = kit.pull(441);
    EXPECT_GT(vorn_test::peak(mix, 0), 0.0f);
    delete w;
    EXPECT_FALSE(log.contains("not found"));
}

}  // namespace
