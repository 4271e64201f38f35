// GUI scripts read into the server: resources, templates, widget trees,
// and what becomes of scripts with mistakes in them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/MacInput.h"
#include "support/QuietApp.h"
#include "support/TestSupport.h"
#include "vorn/gui/GuiTestSupport.h"
#include "vorn/gui/MouseCursor.h"
#include "vorn/gui/Server.h"
#include "vorn/gui/Style.h"
#include "vorn/gui/Widget.h"
#include "vorn/gui/WidgetFactory.h"
#include "vorn/gui/Window.h"
#include "vorn/input/aInputServer.h"

namespace {

using GUI::Server;
using GUI::Style;
using GUI::Widget;

// An application, a graph server of 1024 x 768 and a GUI server without
// image or sound manager; the log is captured.
class ScriptTest : public ::testing::Test {
protected:
    // Writes the script and reads it into the server; returns its path.
    std::string load(const std::string& name, const std::string& text) {
        dir.write(name, text);
        server.LoadScript(dir / name);
        return dir / name;
    }
    Widget* find(const std::string& name) { return server.GetRoot()->GetChild(name, true); }
    // The names of a widget's children, in order.
    static std::vector<std::string> childNames(const Widget& parent) {
        std::vector<std::string> names;
        for (unsigned i = 0; i < parent.GetChildCount(); ++i) names.push_back(parent.GetChildByIndex(i)->GetName());
        return names;
    }

    vorn_test::LogCapture log;
    vorn_test::TempDir dir;
    vorn_test::QuietApp app;
    gui_test::ClipOnlyGraphServer graph;
    Server server{nullptr, nullptr};
};

TEST_F(ScriptTest, TemplatesApplyInHeaderOrderAndTheSectionOverridesThem) {
    load("t.agui",
         "template base\n{\n  Alpha 0.5\n  Tag 1\n  Text from base\n  Tag 3\n}\n"
         "template dark\n{\n  Tag 2\n  Visible 0\n}\n"
         "Window Main <base> <dark>\n{\n  Text \"own text\"\n}\n"
         "Widget Plain <dark> <base>\n{\n}\n");
    Widget* main = find("main");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->GetClassName(), "Window");
    EXPECT_FLOAT_EQ(main->GetAlpha(true), 0.5f);
    EXPECT_EQ(main->GetTag(), 2) << "dark comes after base";
    EXPECT_FALSE(main->IsShown(true));
    EXPECT_EQ(main->GetText(), L"own text") << "the section's own entry wins";
    // Duplicates inside a template apply in order, the last one winning.
    Widget* plain = find("Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetTag(), 3);
    EXPECT_EQ(plain->GetText(), L"from base");
    EXPECT_EQ(childNames(*server.GetRoot()), (std::vector<std::string>{"Main", "Plain"}));
    EXPECT_TRUE(main->IsDeletedByParent()) << "the tree goes with the server";
}

TEST_F(ScriptTest, UnnamedWidgetsAreNumberedAcrossScripts) {
    load("a.agui",
         "template base\n{\n  Tag 5\n}\n"
         "Window <base>\n{\n}\n"
         "Window x <base>\n{\n}\n"
         "Bogus\n{\n}\n"
         "Widget ab <> <base <x> <base>\n{\n}\n");
    EXPECT_EQ(childNames(*server.GetRoot()), (std::vector<std::string>{"auto0000", "auto0001", "ab"}));
    EXPECT_EQ(find("auto0000")->GetTag(), 5);
    EXPECT_EQ(find("auto0001")->GetTag(), 5) << "a one-character second token is no name";
    EXPECT_EQ(find("ab")->GetTag(), 5);
    EXPECT_EQ(log.count("Server - invalid template parameter 1"), 2u);
    EXPECT_EQ(log.count("Server - invalid template parameter 2"), 1u);
    EXPECT_EQ(log.count("Server::ApplyTemplate - template 'x' not found"), 1u);

    // The unknown class took auto0002; the count never starts again.
    load("b.agui", "Widget\n{\n}\n");
    EXPECT_NE(find("auto0003"), nullptr);
    EXPECT_EQ(find("auto0002"), nullptr);
}

TEST_F(ScriptTest, KeywordsDuplicatesAndNestedSections) {
    const std::string file = load("k.agui",
                                  "STYLE frame\n{\n  FillType tile\n  template inner\n  {\n    Tag 9\n  }\n}\n"
                                  "style FRAME\n{\n  FillType stretch\n}\n"
                                  "style\n{\n}\n"
                                  "fontlist\n{\n  OnlyAName\n  x\n  {\n  }\n}\n"
                                  "Window win\n{\n"
                                  "  style nested\n  {\n    Widget lost\n    {\n    }\n  }\n"
                                  "  Widget kept\n  {\n    Tag 4\n  }\n"
                                  "}\n"
                                  "cursor c\n{\n  Widget lost2\n  {\n  }\n}\n");
    Style* frame = server.GetStyle("Frame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetFillType(), Style::TYPE_TILE) << "the second style of the name was ignored";
    EXPECT_TRUE(log.contains("Server - style 'FRAME' already exists"));
    EXPECT_TRUE(log.contains("Server - style name not specified in section header"));
    // Nothing nests in a style, a font list or a cursor.
    server.ApplyTemplate("inner", nullptr);
    EXPECT_TRUE(log.contains("Server::ApplyTemplate - template 'inner' not found"));
    EXPECT_EQ(server.GetFont("OnlyAName"), nullptr) << "a font entry of one token is ignored";
    EXPECT_EQ(find("lost2"), nullptr);

    // Inside a widget, "style" is a class name like any other.
    Widget* win = find("win");
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(childNames(*win), (std::vector<std::string>{"kept"}));
    EXPECT_EQ(find("kept")->GetTag(), 4);
    EXPECT_EQ(find("lost"), nullptr);
    EXPECT_TRUE(
        log.contains("WidgetFactory::NewWidget - cannot create widget 'nested' of unregistered class 'style' "
                     "(GUI script '" +
                     file + "')"));
}

TEST_F(ScriptTest, AnEmptyDefaultCursorShowsTheSystemArrow) {
    MacResetInput();
    aInputServer input;
    load("c.agui", "cursor default\n{\n}\n");
    GUI::MouseCursor* cursor = server.GetMouseCursor("DEFAULT");
    ASSERT_NE(cursor, nullptr);
    EXPECT_TRUE(cursor->GetAnim().isEmpty());
    input.setSystemCursor(3);
    server.SetActiveCursor("default");
    EXPECT_TRUE(cursor->IsActive());
    EXPECT_EQ(app.getSystemCursor(), 0);
    EXPECT_EQ(app.getCursorAnim(), nullptr);
    // The same name again does nothing.
    input.setSystemCursor(3);
    server.SetActiveCursor("Default");
    EXPECT_EQ(app.getSystemCursor(), 3);
    MacResetInput();
}

TEST_F(ScriptTest, UnknownNamesAreToldWithTheScriptAndTheRestLoads) {
    const std::string file = load("u.agui",
                                  "Window first <nothere>\n{\n  Font Nofont\n  Region noregion\n"
                                  "  NormalStyle nostyle\n  Cursor nocursor\n}\n"
                                  "Gadget gadget\n{\n  Widget inside\n  {\n  }\n}\n"
                                  "Widget second\n{\n  Tag 8\n  Cursor late\n}\n"
                                  "cursor late\n{\n}\n");
    const std::string in = " (GUI script '" + file + "')";
    for (const std::string& line :
         {"Server::ApplyTemplate - template 'nothere' not found" + in,
          "Server::GetFont - font 'Nofont' not found!" + in, "Server::GetRegion - region 'noregion' not found!" + in,
          "Server::GetStyle - style 'nostyle' not found!" + in,
          "WidgetFactory::NewWidget - cannot create widget 'gadget' of unregistered class 'Gadget'" + in,
          "Server - mouse cursor 'nocursor' not found" + in})
        EXPECT_EQ(log.count(line), 1u) << line;
    // A cursor defined later in the same script is no miss.
    EXPECT_FALSE(log.contains("'late' not found"));
    EXPECT_EQ(log.count("unregistered class"), 1u) << "one line for an unknown class";
    EXPECT_EQ(childNames(*server.GetRoot()), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(find("second")->GetTag(), 8);
    EXPECT_EQ(find("inside"), nullptr);

    // Outside a script the misses name no script.
    log.clear();
    server.GetStyle("nostyle");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Server::GetStyle - style 'nostyle' not found!"}));
}

// A script cut short: the widgets read so far are finished with what they
// got. The last line is dropped, as it may be cut itself (and would be a
// header if a brace followed).
TEST_F(ScriptTest, ACutScriptFinishesWhatItRead) {
    const std::string file = load("cut.agui",
                                  "style s\n{\n  FillType tile\n}\n"
                                  "Window Outer\n{\n  AreaRect 10 20 300 200\n  NormalStyle s\n"
                                  "  Widget Inner\n  {\n    Tag 7\n    Visible 0\n    Alpha 0.2");
    EXPECT_EQ(log.count("Server - GUI script '" + file + "' ends inside 2 open section(s)"), 1u);
    Widget* outer = find("Outer");
    Widget* inner = find("Inner");
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(gui_test::text(outer->GetAreaRect()), "10,20,300,200");
    EXPECT_EQ(static_cast<GUI::Window*>(outer)->GetNormalStyle(), server.GetStyle("s"));
    EXPECT_EQ(inner->GetTag(), 7);
    EXPECT_FALSE(inner->IsShown(true));
    EXPECT_FLOAT_EQ(inner->GetAlpha(true), 1.0f) << "the cut last line";
    EXPECT_EQ(inner->GetParent(), outer);

    // The next script starts at the root again.
    load("next.agui", "Widget After\n{\n}\n");
    EXPECT_EQ(find("After")->GetParent(), server.GetRoot());
    EXPECT_EQ(log.count("open section"), 1u);

    // A cut style is finished too.
    load("cutstyle.agui", "style t\n{\n  FillType stretch\n");
    ASSERT_NE(server.GetStyle("t"), nullptr);
    EXPECT_EQ(server.GetStyle("t")->GetFillType(), Style::TYPE_NONE) << "the cut line is dropped; the rest applied";
    EXPECT_EQ(log.count("Server - GUI script '" + (dir / "cutstyle.agui") + "' ends inside 1 open section(s)"), 1u);
}

TEST_F(ScriptTest, TheSameScriptTwiceDoublesTheWidgetsOnly) {
    const std::string text =
        "fontlist\n{\n  Main nofont.fnt\n}\n"
        "regionlist\n{\n  Ring noring.bmp\n}\n"
        "style s\n{\n}\ncursor c\n{\n}\ntemplate t\n{\n}\n"
        "Widget same\n{\n}\n";
    load("twice.agui", text);
    log.clear();
    load("twice.agui", text);
    for (const char* line : {"Server - font with name 'Main' already exists",
                             "Server - region with name 'Ring' already exists", "Server - style 's' already exists",
                             "Server - mouse cursor 'c' already exists", "Server - template 't' already exists"})
        EXPECT_EQ(log.count(line), 1u) << line;
    EXPECT_EQ(childNames(*server.GetRoot()), (std::vector<std::string>{"same", "same"}));
    // Resources whose files cannot be read are kept all the same.
    EXPECT_NE(server.GetFont("main"), nullptr);
    ASSERT_NE(server.GetRegion("ring"), nullptr);
    EXPECT_FALSE(server.GetRegion("ring")->GetMaskBitAt(0, 0));
}

// Writes down the order in which widgets are initialized.
std::vector<std::string> g_initialized;

class Traced : public Widget {
public:
    using Widget::Widget;
    static Widget* Create(const std::string& name) { return new Traced(name); }
    void Initialize() override {
        Widget::Initialize();
        g_initialized.push_back(GetName());
    }
};

// A composite widget: a counter stepped by the clicks of its part
// "<name>_auto_incbtn", which it finds and subscribes to in Initialize.
class Stepper : public Widget {
public:
    using Widget::Widget;
    static Widget* Create(const std::string& name) { return new Stepper(name); }
    void Initialize() override {
        Widget::Initialize();
        if (Widget* button = GetChild(GetName() + "_auto_incbtn", false))
            SubscribePart(*button, EventClick, GUI::Subscriber(&Stepper::Step, this));
        // A part event that does not exist gives an inert subscription.
        SubscribePart(*this, "NoSuchEvent", GUI::Subscriber(&Stepper::Step, this));
    }
    bool Step(const GUI::EventArgs&) {
        ++value;
        return true;
    }
    int value = 0;
};

TEST_F(ScriptTest, InitializeReachesEveryWidgetParentsFirst) {
    GUI::WidgetFactory::Instance().RegisterWidgetClass<Traced>("traced");
    load("tree.agui",
         "Traced Aa\n{\n  Traced A1\n  {\n  }\n  Traced A2\n  {\n  }\n}\n"
         "Traced Bb\n{\n}\n");
    g_initialized.clear();
    server.Initialize();
    EXPECT_EQ(g_initialized, (std::vector<std::string>{"Bb", "Aa", "A2", "A1"}));
    // Every call reaches the whole tree, widgets of earlier scripts too.
    load("more.agui", "Traced Cc\n{\n}\n");
    g_initialized.clear();
    server.Initialize();
    EXPECT_EQ(g_initialized, (std::vector<std::string>{"Cc", "Bb", "Aa", "A2", "A1"}));
}

TEST_F(ScriptTest, InitializeAgainDoesNotSubscribeTwice) {
    GUI::WidgetFactory::Instance().RegisterWidgetClass<Stepper>("teststepper");
    load("stepper.agui", "TestStepper step\n{\n  Widget step_auto_incbtn\n  {\n  }\n}\n");
    server.Initialize();
    load("other.agui", "Widget other\n{\n}\n");
    server.Initialize();
    server.Initialize();
    auto* stepper = static_cast<Stepper*>(find("step"));
    Widget* button = find("step_auto_incbtn");
    ASSERT_NE(button, nullptr);
    GUI::MouseEventArgs click(button);
    button->OnMouseClick(click);
    EXPECT_EQ(stepper->value, 1) << "one step per click after three Initialize calls";
    EXPECT_TRUE(click.handled);

    // The part going first takes its subscriptions; the composite going
    // first ends them, so the part's clicks reach nothing.
    delete button;
    server.Initialize();
    load("again.agui", "TestStepper step2\n{\n  Widget step2_auto_incbtn\n  {\n  }\n}\n");
    server.Initialize();
    Widget* part = find("step2_auto_incbtn");
    Widget* composite = find("step2");
    part->SetParent(server.GetRoot());
    delete composite;
    GUI::MouseEventArgs late(part);
    part->OnMouseClick(late);
    EXPECT_FALSE(late.handled);
}

}  // namespace
