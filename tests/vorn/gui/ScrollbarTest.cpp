// Scroll bars with their thumbs and buttons, scroll containers, and the
// scroll bars a static text takes from elsewhere in the tree.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/MacInput.h"
#include "support/QuietApp.h"
#include "support/TestSupport.h"
#include "vorn/gui/GuiTestSupport.h"
#include "vorn/gui/ScrollContainer.h"
#include "vorn/gui/Scrollbar.h"
#include "vorn/gui/Server.h"
#include "vorn/gui/StaticText.h"
#include "vorn/gui/WidgetFactory.h"
#include "vorn/input/aInputServer.h"

namespace {

using GUI::Scrollbar;
using GUI::Widget;

// A scroll bar that counts how often it is initialized.
class CountingScrollbar : public Scrollbar {
public:
    using Scrollbar::Scrollbar;
    static Widget* Create(const std::string& name) { return new CountingScrollbar(name); }
    void Initialize() override {
        ++initializations;
        Scrollbar::Initialize();
    }
    int initializations = 0;
};

// The smallest container that scrolls: it draws nothing and lets the test
// give it a document.
class TestContainer : public GUI::ScrollContainer {
public:
    using ScrollContainer::ScrollContainer;
    static Widget* Create(const std::string& name) { return new TestContainer(name); }
    void RenderSelf() override {}
    using ScrollContainer::SetDocumentSize;
};

class ScrollbarTest : public ::testing::Test {
protected:
    void SetUp() override {
        MacResetInput();
        GUI::WidgetFactory::Instance().RegisterWidgetClass<CountingScrollbar>("testcountingscrollbar");
        GUI::WidgetFactory::Instance().RegisterWidgetClass<TestContainer>("testscrollcontainer");
    }
    void TearDown() override { MacResetInput(); }

    void load(const std::string& text) {
        dir.write("scroll.agui", text);
        server.LoadScript(dir / "scroll.agui");
        server.Initialize();
    }
    template <class T = Widget>
    T& get(const std::string& name) {
        Widget* w = server.GetRoot()->GetChild(name, true);
        if (w == nullptr) throw std::runtime_error("no widget " + name);
        return *static_cast<T*>(w);
    }
    void frame(float dt = 0.02f) {
        input.readEvents();
        server.Update(dt);
    }
    // A bar of 100 x 10 at 0, 0 with a 10-pixel thumb, optionally vertical.
    static std::string bar(const std::string& name, const std::string& extra = "",
                           const std::string& className = "Scrollbar") {
        return className + " " + name + "\n{\n  AreaRect 0 0 100 10\n" + extra + "  Widget " + name +
               "_auto_thumb\n  {\n    AreaRect 0 0 10 10\n  }\n  Widget " + name +
               "_auto_incbtn\n  {\n    AreaRect 100 0 10 10\n  }\n}\n";
    }

    vorn_test::LogCapture log;
    vorn_test::TempDir dir;
    vorn_test::QuietApp app;
    gui_test::ClipOnlyGraphServer graph;
    aInputServer input;
    GUI::Server server{nullptr, nullptr};
    gui_test::EventRecorder recorder;
};

TEST_F(ScrollbarTest, ThumbFollowsDocumentPageAndPosition) {
    load(bar("bar"));
    auto& sb = get<Scrollbar>("bar");
    Widget& thumb = get("bar_auto_thumb");
    ASSERT_EQ(sb.GetThumb(), &thumb);
    EXPECT_FALSE(thumb.IsClipByParentEnabled());
    EXPECT_FALSE(get("bar_auto_incbtn").IsClipByParentEnabled());
    recorder.watch(sb, {"PositionChanged"});

    sb.SetDocumentSize(400);
    sb.SetPageSize(100);
    EXPECT_EQ(thumb.GetWidth(), 25) << "the page's share of the bar";
    EXPECT_EQ(thumb.GetX(), 0);

    sb.SetPosition(150);
    EXPECT_EQ(sb.GetPosition(), 150);
    EXPECT_EQ(thumb.GetX(), 37) << "75 x 150 / 300, truncated";
    EXPECT_EQ(recorder.take(), std::vector<std::string>{"bar:PositionChanged"});
    sb.SetPosition(150);
    EXPECT_TRUE(recorder.take().empty()) << "no change, no event";
    sb.SetPosition(1000);
    EXPECT_EQ(sb.GetPosition(), 300);
    EXPECT_EQ(thumb.GetX(), 75);
    sb.SetPosition(-5);
    EXPECT_EQ(sb.GetPosition(), 0);
    EXPECT_EQ(thumb.GetX(), 0);
    EXPECT_EQ(recorder.take().size(), 2u);

    // A new document puts the thumb back at the start; the position stays.
    sb.SetPosition(100);
    sb.SetDocumentSize(200);
    EXPECT_EQ(thumb.GetX(), 0);
    EXPECT_EQ(thumb.GetWidth(), 50);
    EXPECT_EQ(sb.GetPosition(), 100);

    // Vertical bars work along y.
    load(bar("upright", "  Vertical 1\n  AreaRect 0 0 10 100\n"));
    auto& up = get<Scrollbar>("upright");
    Widget& upThumb = get("upright_auto_thumb");
    up.SetDocumentSize(400);
    up.SetPageSize(100);
    EXPECT_EQ(upThumb.GetHeight(), 25);
    up.SetPosition(150);
    EXPECT_EQ(upThumb.GetY(), 37);
    EXPECT_EQ(upThumb.GetX(), 0);
}

TEST_F(ScrollbarTest, ShortDocumentsHideOrFillTheBar) {
    load(bar("hiding", "  AutoHide 1\n") + bar("filling") + bar("fixed", "  Stretch 0\n"));
    auto& hiding = get<Scrollbar>("hiding");
    hiding.SetPageSize(100);
    hiding.SetDocumentSize(50);
    EXPECT_FALSE(hiding.IsShown(true));
    hiding.SetDocumentSize(400);
    EXPECT_TRUE(hiding.IsShown(true)) << "shown again once the document is longer";

    auto& filling = get<Scrollbar>("filling");
    filling.SetPageSize(100);
    filling.SetDocumentSize(50);
    EXPECT_TRUE(filling.IsShown(true));
    EXPECT_EQ(get("filling_auto_thumb").GetWidth(), 100);

    auto& fixed = get<Scrollbar>("fixed");
    fixed.SetPageSize(100);
    fixed.SetDocumentSize(50);
    EXPECT_FALSE(get("fixed_auto_thumb").IsShown(true));
    EXPECT_FALSE(get("fixed_auto_incbtn").IsEnabled(true));
    fixed.SetDocumentSize(400);
    EXPECT_EQ(get("fixed_auto_thumb").GetWidth(), 10) << "no stretch: the thumb keeps its length";
    EXPECT_TRUE(get("fixed_auto_thumb").IsShown(true)) << "somewhere to scroll again";
    EXPECT_TRUE(get("fixed_auto_incbtn").IsEnabled(true));
    fixed.SetDocumentSize(50);
    EXPECT_FALSE(get("fixed_auto_thumb").IsShown(true));
    fixed.SetDocumentSize(101);
    EXPECT_TRUE(get("fixed_auto_thumb").IsShown(true));

    // What the script hid stays hidden: only what a fitting document hid
    // comes back.
    load(bar("kept", "  Stretch 0\n"));
    auto& kept = get<Scrollbar>("kept");
    get("kept_auto_thumb").SetVisible(false);
    get("kept_auto_incbtn").SetEnabled(false);
    kept.SetDocumentSize(400);
    kept.SetPageSize(100);
    EXPECT_FALSE(get("kept_auto_thumb").IsShown(true));
    EXPECT_FALSE(get("kept_auto_incbtn").IsEnabled(true));
}

// A stretched thumb over a very long document is still long enough to grab:
// as long as a button, or as the bar is broad without buttons, but never
// longer than the bar.
TEST_F(ScrollbarTest, AStretchedThumbHasAShortestLength) {
    load(
        "Scrollbar buttons\n{\n  AreaRect 0 0 100 12\n  Widget buttons_auto_thumb\n  {\n    AreaRect 0 0 10 12\n  }\n"
        "  Widget buttons_auto_decbtn\n  {\n    AreaRect 0 12 16 12\n  }\n}\n"
        "Scrollbar plain\n{\n  AreaRect 0 0 12 100\n  Vertical 1\n"
        "  Widget plain_auto_thumb\n  {\n    AreaRect 0 0 12 10\n  }\n}\n"
        "Scrollbar stub\n{\n  AreaRect 0 0 8 12\n  Widget stub_auto_thumb\n  {\n    AreaRect 0 0 8 12\n  }\n}\n");
    const struct {
        const char* bar;
        float document;
        int length;
    } cases[] = {
        {"buttons", 400, 25}, {"buttons", 10000, 16}, {"buttons", 700, 16},  // 14 would be too short
        {"plain", 400, 25},   {"plain", 10000, 12},   {"stub", 10000, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bar) + " " + std::to_string(c.document));
        auto& sb = get<Scrollbar>(c.bar);
        sb.SetPageSize(100);
        sb.SetDocumentSize(c.document);
        Widget& thumb = get(std::string(c.bar) + "_auto_thumb");
        EXPECT_EQ(sb.IsVertical() ? thumb.GetHeight() : thumb.GetWidth(), c.length);
        // The whole track is still reached.
        sb.SetPosition(c.document);
        EXPECT_EQ(sb.IsVertical() ? thumb.GetY() : thumb.GetX(),
                  (sb.IsVertical() ? sb.GetHeight() : sb.GetWidth()) - c.length);
        sb.SetPosition(0);
    }
}

TEST_F(ScrollbarTest, PositionsStayNumbersWhereTheDocumentFitsOrThePageIsEmpty) {
    load(bar("bar"));
    auto& sb = get<Scrollbar>("bar");
    Widget& thumb = get("bar_auto_thumb");
    recorder.watch(sb, {"PositionChanged"});

    // A document no longer than the page has the one position 0.
    sb.SetDocumentSize(400);
    sb.SetPageSize(100);
    sb.SetPosition(200);
    recorder.take();
    sb.SetDocumentSize(100);
    EXPECT_EQ(sb.GetPosition(), 200) << "kept until it is set";
    for (float value : {50.0f, 1000.0f, -1.0f, NAN}) {
        sb.SetPosition(value);
        EXPECT_EQ(sb.GetPosition(), 0) << value;
        EXPECT_EQ(thumb.GetX(), 0) << value;
    }
    EXPECT_EQ(recorder.take(), std::vector<std::string>{"bar:PositionChanged"});
    sb.SetDocumentSize(50);
    sb.SetPosition(10);
    EXPECT_EQ(sb.GetPosition(), 0);

    // A page of 0 is reported and leaves the shortest thumb (the button's
    // length), not one of a length made from a NaN.
    log.clear();
    sb.SetPageSize(0);
    EXPECT_TRUE(log.contains("SetPageSize")) << log.raw();
    EXPECT_EQ(thumb.GetWidth(), 10);
    sb.SetDocumentSize(0);
    EXPECT_EQ(thumb.GetWidth(), 10);
    EXPECT_EQ(sb.GetPosition(), 0);

    // A thumb longer than its bar has nowhere to go: it stays at 0.
    sb.SetThumbStretchEnabled(false);
    sb.SetPageSize(100);
    sb.SetDocumentSize(400);
    thumb.SetWidth(150);
    sb.SetPosition(300);
    EXPECT_EQ(sb.GetPosition(), 300);
    EXPECT_EQ(thumb.GetX(), 0);
}

TEST_F(ScrollbarTest, DraggingTheThumb) {
    // A bar of 100 at 10, 10 with a thumb of 25 (document 400, page 100).
    load(bar("bar", "  AreaRect 10 10 100 10\n"));
    auto& sb = get<Scrollbar>("bar");
    Widget& thumb = get("bar_auto_thumb");
    sb.SetDocumentSize(400);
    sb.SetPageSize(100);
    recorder.watch(sb, {"ThumbTrackStarted", "ThumbTrackFinished"});

    // The right button starts no drag.
    MacSetWindowMouse(15, 15);
    frame();
    MacSetMouseButtons(2);
    frame();
    MacSetWindowMouse(30, 15);
    frame();
    MacSetMouseButtons(0);
    frame();
    EXPECT_TRUE(recorder.take().empty());
    EXPECT_EQ(thumb.GetX(), 0);

    // Grabbed 5 pixels into the thumb and dragged 20 to the right.
    MacSetWindowMouse(15, 15);
    frame();
    MacSetMouseButtons(1);
    frame();
    EXPECT_TRUE(sb.IsThumbTracking());
    EXPECT_EQ(recorder.take(), std::vector<std::string>{"bar:ThumbTrackStarted"});
    MacSetWindowMouse(35, 15);
    frame();
    EXPECT_EQ(thumb.GetX(), 20);
    EXPECT_FLOAT_EQ(sb.GetPosition(), 300.0f * 20 / 75);

    // Past the end of the bar the thumb stops at the end.
    MacSetWindowMouse(200, 40);
    frame();
    EXPECT_EQ(thumb.GetX(), 75);
    EXPECT_FLOAT_EQ(sb.GetPosition(), 300);
    // Coming back, it waits while the pointer is right of the grab point
    // (5 pixels into the thumb, now at 85), then follows the pointer's moves.
    MacSetWindowMouse(150, 15);
    frame();
    EXPECT_EQ(thumb.GetX(), 75);
    MacSetWindowMouse(95, 15);
    frame();
    EXPECT_EQ(thumb.GetX(), 75) << "still right of the grab point";
    MacSetWindowMouse(89, 15);
    frame();
    EXPECT_EQ(thumb.GetX(), 69);
    EXPECT_FLOAT_EQ(sb.GetPosition(), 300.0f * 69 / 75);

    MacSetMouseButtons(0);
    frame();
    EXPECT_FALSE(sb.IsThumbTracking());
    EXPECT_EQ(recorder.take(), std::vector<std::string>{"bar:ThumbTrackFinished"});
    MacSetWindowMouse(20, 15);
    frame();
    EXPECT_EQ(thumb.GetX(), 69) << "no drag without the button";

    // The buttons' clicks are taken and change nothing.
    MacSetWindowMouse(115, 15);
    frame();
    MacSetMouseButtons(1);
    frame();
    MacSetMouseButtons(0);
    frame();
    EXPECT_EQ(thumb.GetX(), 69);
}

TEST_F(ScrollbarTest, MissingThumbIsReported) {
    load("Scrollbar lonely\n{\n  AreaRect 0 0 100 10\n}\n");
    EXPECT_TRUE(log.contains("Scrollbar::Initialize - Thumb for scrollbar 'lonely' not found")) << log.raw();
    auto& sb = get<Scrollbar>("lonely");
    sb.SetDocumentSize(400);
    sb.SetPageSize(100);
    sb.SetPosition(50);
    EXPECT_EQ(sb.GetPosition(), 50);
}

TEST_F(ScrollbarTest, ContainersFollowAndMoveTheirScrollBars) {
    load("TestScrollContainer box\n{\n  AreaRect 0 0 100 50\n" + bar("box_auto_hscroll") +
         bar("box_auto_vscroll", "  Vertical 1\n  AreaRect 0 0 10 50\n") + "}\n");
    auto& box = get<TestContainer>("box");
    auto& horz = get<Scrollbar>("box_auto_hscroll");
    auto& vert = get<Scrollbar>("box_auto_vscroll");
    ASSERT_EQ(box.GetHorzScrollbar(), &horz);
    ASSERT_EQ(box.GetVertScrollbar(), &vert);
    EXPECT_FALSE(horz.IsClipByParentEnabled());
    recorder.watch(box, {"PositionChanged"});

    // A document smaller than the container has the one position 0, 0.
    box.SetDocumentPos(D3DXVECTOR2(30, 40));
    EXPECT_EQ(box.GetDocumentPos().x, 0);
    EXPECT_EQ(box.GetDocumentPos().y, 0);
    EXPECT_TRUE(recorder.take().empty()) << "it was there already";

    box.SetSize(100, 50);
    box.SetSize(120, 60);
    EXPECT_EQ(horz.GetPageSize(), 120);
    EXPECT_EQ(vert.GetPageSize(), 60);
    box.SetDocumentSize(D3DXVECTOR2(400, 300));
    box.SetDocumentPos(D3DXVECTOR2(500, 100));
    EXPECT_EQ(box.GetDocumentPos().x, 280) << "held within the document";
    EXPECT_EQ(box.GetDocumentPos().y, 100);
    EXPECT_EQ(horz.GetPosition(), 280);
    EXPECT_EQ(vert.GetPosition(), 100);
    EXPECT_EQ(recorder.take(), std::vector<std::string>{"box:PositionChanged"}) << "one event, not three";

    // Moving a scroll bar moves the page.
    vert.SetPosition(20);
    EXPECT_EQ(box.GetDocumentPos().y, 20);
    EXPECT_EQ(recorder.take(), std::vector<std::string>{"box:PositionChanged"});
}

TEST_F(ScrollbarTest, TextTakesItsScrollBarsFromElsewhereOnceInitialized) {
    // The bars come before and after the text, and in another branch; each
    // is initialized once per walk of the tree, and becomes the text's.
    load(bar("note_auto_vscroll", "  Vertical 1\n  AreaRect 0 0 10 40\n", "TestCountingScrollbar") +
         "Widget panel\n{\n  StaticText note\n  {\n    AreaRect 0 0 80 40\n  }\n}\n" + "Widget other\n{\n" +
         bar("note_auto_hscroll", "", "TestCountingScrollbar") + "}\n");
    auto& text = get<GUI::StaticText>("note");
    auto& vert = get<CountingScrollbar>("note_auto_vscroll");
    auto& horz = get<CountingScrollbar>("note_auto_hscroll");
    EXPECT_EQ(text.GetVertScrollbar(), &vert);
    EXPECT_EQ(text.GetHorzScrollbar(), &horz);
    EXPECT_EQ(vert.GetParent(), &text);
    EXPECT_EQ(horz.GetParent(), &text);
    EXPECT_EQ(vert.initializations, 1);
    EXPECT_EQ(horz.initializations, 1);
    EXPECT_EQ(vert.GetPageSize(), 40);
    EXPECT_EQ(horz.GetPageSize(), 80);
    EXPECT_EQ(vert.GetThumb(), &get("note_auto_vscroll_auto_thumb"));

    // Another script, another walk: once more each, and one subscription.
    server.Initialize();
    EXPECT_EQ(vert.initializations, 2);
    EXPECT_EQ(horz.initializations, 2);
    recorder.watch(text, {"Sized"});
    text.SetSize(60, 30);
    EXPECT_EQ(vert.GetPageSize(), 30);
    EXPECT_EQ(horz.GetPageSize(), 60);
}

}  // namespace
