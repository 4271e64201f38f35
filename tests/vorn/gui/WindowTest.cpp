/*
 * Checks a GUI window on a recording graph server: dragging with the left button and the cases
 * where no drag may start, the normal, hover and disabled styles, the class names of the window
 * and menu classes, and pictures left out beneath an opaque window. Each fixture test writes a GUI
 * script into a temporary directory, loads and initializes it, then drives frames by setting the
 * platform mouse, reading input and updating the server. It then checks the events recorded on
 * watched windows or the sprite draws recorded by the graph server. A change of mouse or buttons
 * takes effect only at the next frame(), because input is read there before the update.
 */
#include "vorn/gui/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/MacInput.h"
#include "support/TestSupport.h"
#include "vorn/gfx/GfxTestSupport.h"
#include "vorn/gfx/aImageManager.h"
#include "vorn/gui/GuiTestSupport.h"
#include "vorn/gui/MainMenu.h"
#include "vorn/gui/MenuItem.h"
#include "vorn/gui/PopupMenu.h"
#include "vorn/gui/Server.h"
#include "vorn/gui/SpriteRecorder.h"
#include "vorn/gui/Tooltip.h"
#include "vorn/input/aInputServer.h"

namespace {

using GUI::Widget;
using GUI::Window;
using gui_test::drawn;

// A recording graph server of 128 x 96, the input server, an image manager
// with a 30 x 30 picture and a GUI server on them.
class WindowTest : public gui_test::RecordingGraphFixture {
protected:
    // Platform input is reset before the input server is made, so it starts with nothing held. A
    // 30 x 30 gray frame.png is generated with ImageMagick's convert and listed so that styles can
    // name it as "frame". The GUI server is made last, over the loaded images.
    void SetUp() override {
        RecordingGraphFixture::SetUp();
        MacResetInput();
        input = std::make_unique<aInputServer>();
        vorn_test::run(dir.path(), "convert -size 30x30 xc:gray frame.png");
        dir.write("images.list", "frame.png 8888 8888\n");
        images.Load(dir / "images.list", "");
        server = std::make_unique<GUI::Server>(&images, nullptr);
    }
    // Teardown runs in reverse: the GUI server goes first, then the input server, then platform
    // input is reset again so that no held button reaches the next test.
    void TearDown() override {
        server.reset();
        input.reset();
        MacResetInput();
        GraphFixture::TearDown();
    }
    // Each script is written to the same file. Initialize follows LoadScript, and widgets are
    // looked up only after both.
    void load(const std::string& text) {
        dir.write("window.agui", text);
        server->LoadScript(dir / "window.agui");
        server->Initialize();
    }
    // Searches the whole tree from the root by name. The script must have made a Window of that
    // name, since the result is cast and dereferenced without a check.
    Window& window(const std::string& name) { return *static_cast<Window*>(server->GetRoot()->GetChild(name, true)); }
    // Input is read before the update, so a move or button set before this call is what the GUI
    // sees in this frame. The step is 0.02 s unless a test needs a longer one for a fade.
    void frame(float dt = 0.02f) {
        input->readEvents();
        server->Update(dt);
    }
    // Moves only the platform mouse; the GUI sees it at the next frame().
    void mouseTo(int x, int y) { MacSetWindowMouse(x, y); }

    vorn_test::LogCapture log;
    vorn_test::TempDir dir;
    std::unique_ptr<aInputServer> input;
    aImageManager images;
    std::unique_ptr<GUI::Server> server;
    gui_test::EventRecorder recorder;
};

// Trace: the window at 10,10 is grabbed at 20,20, which is 10,10 into it, so a move to 30,25 puts
// it at 20,15. At 120,90 the grabbed point is held at the parent's last column and row, 99,79,
// giving 89,69. At -5,40 it is held at column 0, giving -10,30, so the window itself may leave its
// parent.
TEST_F(WindowTest, DraggedWithTheLeftButtonInsideItsParent) {
    load(
        "Widget desk\n{\n  AreaRect 0 0 100 80\n"
        "  Window win\n  {\n    AreaRect 10 10 40 30\n    Drag 1\n  }\n}\n");
    Window& win = window("win");
    EXPECT_TRUE(win.IsDragEnabled());
    recorder.watch(win, {"DragStarted", "Dragging", "DragFinished", "Moved"});
    mouseTo(20, 20);
    // The first frame only brings the pointer onto the window; the press comes in the next frame
    // so that it lands on the window.
    frame();
    MacSetMouseButtons(1);
    frame();
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"win:DragStarted"}));
    EXPECT_TRUE(win.IsDragging());

    const struct {
        int x, y;
        const char* position;
        std::vector<std::string> events;
    } moves[] = {
        {30, 25, "20,15", {"win:Moved", "win:Dragging"}},
        // Beyond the parent the grabbed point stays on its last row and column.
        {120, 90, "89,69", {"win:Moved", "win:Dragging"}},
        {125, 93, "89,69", {"win:Dragging"}},
        {30, 25, "20,15", {"win:Moved", "win:Dragging"}},
        {30, 25, "20,15", {}},
        {-5, 40, "-10,30", {"win:Moved", "win:Dragging"}},
    };
    // A move that leaves the position unchanged still reports Dragging but not Moved. A frame with
    // no pointer change at all reports nothing.
    for (const auto& m : moves) {
        mouseTo(m.x, m.y);
        frame();
        EXPECT_EQ(std::to_string(win.GetX()) + "," + std::to_string(win.GetY()), m.position) << m.x << "," << m.y;
        EXPECT_EQ(recorder.take(), m.events) << m.x << "," << m.y;
    }
    MacSetMouseButtons(0);
    frame();
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"win:DragFinished"}));
    EXPECT_FALSE(win.IsDragging());
}

// Each case presses, moves 5 pixels and releases, and only MouseDown and MouseUp may come.
// "hanging" sits at 80,50, is 40 x 40 and has clipping off, so it reaches past the 100 x 80
// parent; it is grabbed at 110,60, outside that parent.
TEST_F(WindowTest, NoDragWithOtherButtonsWithoutDragOrOutsideTheParent) {
    load(
        "Widget desk\n{\n  AreaRect 0 0 100 80\n"
        "  Window free\n  {\n    AreaRect 0 0 40 30\n    Drag 1\n  }\n"
        "  Window fixed\n  {\n    AreaRect 50 0 40 30\n  }\n"
        "  Window hanging\n  {\n    AreaRect 80 50 40 40\n    Drag 1\n    ClipByParent 0\n  }\n}\n");
    for (const char* name : {"free", "fixed", "hanging"})
        recorder.watch(window(name), {"DragStarted", "Dragging", "DragFinished", "MouseDown", "MouseUp"});
    const struct {
        const char* name;
        int x, y;
        unsigned buttons;
        std::vector<std::string> events;
    } cases[] = {
        {"right button", 10, 10, 2, {"free:MouseDown", "free:MouseUp"}},
        {"drag off", 60, 10, 1, {"fixed:MouseDown", "fixed:MouseUp"}},
        {"grabbed outside the parent", 110, 60, 1, {"hanging:MouseDown", "hanging:MouseUp"}},
    };
    for (const auto& c : cases) {
        mouseTo(c.x, c.y);
        frame();
        MacSetMouseButtons(c.buttons);
        frame();
        mouseTo(c.x + 5, c.y + 5);
        frame();
        MacSetMouseButtons(0);
        frame();
        EXPECT_EQ(recorder.take(), c.events) << c.name;
    }
    // All three windows are where the script put them, so no case moved any of them.
    EXPECT_EQ(window("free").GetX(), 0);
    EXPECT_EQ(window("fixed").GetX(), 50);
    EXPECT_EQ(window("hanging").GetX(), 80);
}

TEST_F(WindowTest, StylesForTheNormalHoverAndDisabledLooks) {
    // Each style draws its four corners only, of a size of its own.
    load(
        "style normal\n{\n  Image frame\n  AutoSlice all\n  FillType none\n  EdgeGlobal none\n}\n"
        "style hover\n{\n  Image frame\n  AutoSlice 0 0 15 15\n  FillType none\n  EdgeGlobal none\n}\n"
        "style off\n{\n  Image frame\n  AutoSlice 0 0 3 3\n  FillType none\n  EdgeGlobal none\n}\n"
        "Window styled\n{\n  AreaRect 10 10 40 30\n  NormalStyle normal\n  HoverStyle hover\n"
        "  DisabledStyle off\n  FadeInTime 0.5\n  Alpha 0.5\n}\n"
        "Window bare\n{\n  AreaRect 60 10 40 30\n  NormalStyle normal\n  HoverStyle hover\n}\n");
    // corners(size, x, y, w, h) lists the four corner draws of a w by h box at x,y, each one size
    // by size. For corners(10, 10, 10, 40, 30) they are: at 10,10 from 0,0; at 40,10 from 20,0; at
    // 10,30 from 0,20; and at 40,30 from 20,20.
    const auto corners = [](int size, int x, int y, int w, int h) {
        const auto at = [&](int px, int py, int sx, int sy) {
            return std::to_string(px) + "," + std::to_string(py) + " " + std::to_string(sx) + "," + std::to_string(sy) +
                   "," + std::to_string(size) + "," + std::to_string(size) + " 1,1";
        };
        return std::vector<std::string>{at(x, y, 0, 0), at(x + w - size, y, 2 * size, 0),
                                        at(x, y + h - size, 0, 2 * size),
                                        at(x + w - size, y + h - size, 2 * size, 2 * size)};
    };
    // Collects the colour of every sprite draw recorded, in draw order.
    const auto colours = [] {
        std::vector<uint32_t> out;
        for (const auto& d : gui_test::spriteDraws()) out.push_back(d.colour);
        return out;
    };
    Window& styled = window("styled");
    // The hover look is there at alpha 0 while the mouse is away: nothing.
    server->Render();
    // The first four colours belong to the styled window, which sets Alpha 0.5, and the next four
    // to the bare one. The hover looks add no draws.
    std::vector<uint32_t> away(4, 0x7FFFFFFF);
    away.insert(away.end(), 4, 0xFFFFFFFF);
    EXPECT_EQ(colours(), away);
    std::vector<std::string> expected = corners(10, 10, 10, 40, 30);
    const std::vector<std::string> bare = corners(10, 60, 10, 40, 30);
    expected.insert(expected.end(), bare.begin(), bare.end());
    EXPECT_EQ(drawn(), expected);

    // Half faded in: the hover look over the normal one at half the alpha.
    mouseTo(20, 20);
    // A step of 0.25 is half of FadeInTime 0.5, so the hover look is halfway in. The draws come in
    // this order: the styled window's normal corners (size 10), then its hover corners (size 5),
    // then the bare window's corners.
    frame(0.25f);
    server->Render();
    std::vector<uint32_t> halfway(4, 0x7FFFFFFF);
    halfway.insert(halfway.end(), 4, 0x3FFFFFFF);
    halfway.insert(halfway.end(), 4, 0xFFFFFFFF);
    EXPECT_EQ(colours(), halfway);
    expected = corners(10, 10, 10, 40, 30);
    const std::vector<std::string> hover = corners(5, 10, 10, 40, 30);
    expected.insert(expected.end(), hover.begin(), hover.end());
    expected.insert(expected.end(), bare.begin(), bare.end());
    EXPECT_EQ(drawn(), expected);

    // Disabled: the disabled look alone; without one, the usual looks.
    styled.SetEnabled(false);
    window("bare").SetEnabled(false);
    server->Render();
    // The styled window draws only the size 1 corners of its off style. The bare window has no
    // DisabledStyle, so it keeps drawing its normal corners.
    expected = corners(1, 10, 10, 40, 30);
    expected.insert(expected.end(), bare.begin(), bare.end());
    EXPECT_EQ(drawn(), expected);
}

// IsClassA accepts a class's own name and those of its bases, so MainMenu and PopupMenu both count
// as MenuBase, but it does not accept a sibling's name.
TEST(MenuClassesTest, NamesAndKinship) {
    GUI::MainMenu main("main");
    GUI::PopupMenu popup("popup");
    GUI::MenuItem item("item");
    GUI::Tooltip tip("tip");
    Window window("window");
    EXPECT_EQ(main.GetClassName(), "MainMenu");
    EXPECT_TRUE(main.IsClassA("MainMenu"));
    EXPECT_TRUE(main.IsClassA("MenuBase"));
    EXPECT_FALSE(main.IsClassA("PopupMenu"));
    EXPECT_EQ(popup.GetClassName(), "PopupMenu");
    EXPECT_TRUE(popup.IsClassA("MenuBase"));
    EXPECT_EQ(item.GetClassName(), "MenuItem");
    EXPECT_FALSE(item.IsClassA("MenuBase"));
    EXPECT_EQ(tip.GetClassName(), "Tooltip");
    EXPECT_TRUE(window.IsClassA("Window"));
    EXPECT_FALSE(window.IsClassA("window")) << "class names are compared exactly";
}

// The screen as drawn so far, a colour a pixel.
std::vector<uint32_t> screenOf(aGraphServer& graph) {
    // Reads the screen row by row from the top and packs each pixel's red, green and blue into one
    // value, dropping alpha, so two screens compare equal only pixel for pixel.
    const gfx_test::Screen screen(graph);
    std::vector<uint32_t> out;
    for (int y = 0; y < graph.getWindowHeight(); ++y)
        for (int x = 0; x < graph.getWindowWidth(); ++x) {
            const gfx_test::Rgba p = screen.at(x, y);
            out.push_back(static_cast<uint32_t>(p.r) << 16 | static_cast<uint32_t>(p.g) << 8 | p.b);
        }
    return out;
}

// What the tree draws beneath an opaque window before it is left out: a
// picture wholly under the window's opaque part is not drawn, one across
// its edge is. Beneath a translucent or hidden window, or one whose look
// leaves its inside out, everything is. The picture is the same as the
// tree drawn without leaving anything out, and the cover ends with it.
TEST_F(WindowTest, WhatAnOpaqueWindowHidesIsNotDrawnBeneathIt) {
    // Two more pictures, one 8 x 8 and one 12 x 12, which the draw records tell apart by their
    // source sizes.
    vorn_test::run(dir.path(), "convert -size 8x8 xc:red under.png && convert -size 12x12 xc:lime across.png");
    dir.write("more.list", "under.png 8888 8888\nacross.png 8888 8888\n");
    images.Load(dir / "more.list", "");
    // Geometry: the dialog covers 40..90 across and 30..70 down. "under", at 60..68 by 45..53,
    // lies wholly inside it. "across", at 34..46 by 45..57, straddles its left edge at 40. The
    // shade covers the whole 128 x 96 screen beneath the dialog. "solid" fills the inside, while
    // "open" has FillType none.
    load("style solid\n{\n  Image frame\n  AutoSlice all\n  FillType tile\n  EdgeGlobal tile\n}\n"
         "style open\n{\n  Image frame\n  AutoSlice all\n  FillType none\n  EdgeGlobal tile\n}\n"
         "StaticImage under\n{\n  AreaRect 60 45 8 8\n  NormalImage under\n}\n"
         "StaticImage across\n{\n  AreaRect 34 45 12 12\n  NormalImage across\n}\n"
         "Shape shade\n{\n  AreaRect 0 0 128 96\n  FillColor 80000000\n}\n"
         "Window dialog\n{\n  AreaRect 40 30 50 40\n  NormalStyle solid\n}\n");
    Window& dialog = window("dialog");
    const struct {
        const char* name;
        const char* style;
        float alpha;
        bool visible;
        int under;
    } cases[] = {
        {"opaque", "solid", 1.0f, true, 0},
        {"translucent", "solid", 0.5f, true, 1},
        {"open inside", "open", 1.0f, true, 1},
        {"hidden", "solid", 1.0f, false, 1},
    };
    // Every case sets style, alpha and visibility again on the one dialog, so no case depends on
    // the one before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.SetNormalStyle(server->GetStyle(c.style));
        dialog.SetAlpha(c.alpha);
        dialog.SetVisible(c.visible);
        // Takes away the draws recorded so far, so that the counts below see this render alone.
        drawn();
        ASSERT_TRUE(graph->beginScene());
        server->Render();
        // A width of 0 means the cover used to leave pictures out is gone once the tree has been
        // drawn.
        EXPECT_EQ(graph->getCover().w, 0);
        const std::vector<uint32_t> picture = screenOf(*graph);
        graph->endScene();
        const std::vector<std::string> draws = drawn();
        // Counts draw records whose source rectangle, set between spaces, matches a whole picture,
        // such as " 0,0,8,8 " for the 8 x 8 one.
        const auto count = [&draws](const std::string& part) {
            return std::count_if(draws.begin(), draws.end(),
                                 [&part](const std::string& d) { return d.find(" " + part + " ") != std::string::npos; });
        };
        EXPECT_EQ(count("0,0,8,8"), c.under) << "the picture wholly under the window";
        EXPECT_EQ(count("0,0,12,12"), 1) << "the picture across its edge";

        ASSERT_TRUE(graph->beginScene());
        // Rendering the root directly draws the tree without leaving anything out; this is the
        // reference the picture must match.
        server->GetRoot()->Render();
        const std::vector<uint32_t> everything = screenOf(*graph);
        graph->endScene();
        EXPECT_TRUE(picture == everything) << "the picture differs from the tree drawn whole";
    }
}

}  // namespace
