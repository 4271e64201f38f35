#include "vorn/gfx/aGraphServer.h"

#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "device/IDirect3D8.h"
#include "device/IDirect3DDevice8.h"
#include "platform/MacEventLoop.h"
#include "platform/MacInput.h"
#include "platform/MacPictureRect.h"
#include "platform/MacUtils.h"
#include "platform/MacWindowRecord.h"
#include "support/QuietApp.h"
#include "support/TestSupport.h"
#include "support/WindowHints.h"
#include "vorn/app/aApplication.h"
#include "vorn/gfx/CapturedFrame.h"
#include "vorn/gfx/GfxTestSupport.h"
#include "vorn/gfx/aGDI.h"
#include "vorn/gfx/aImage.h"
#include "vorn/input/aInputServer.h"

namespace {

// What the graph server sent to the device, one text per call.
std::vector<std::string> g_calls;

// A device that only records; it touches no OpenGL.
class RecordingDevice : public IDirect3DDevice8 {
public:
    HRESULT Reset(D3DPRESENT_PARAMETERS*) override { return D3D_OK; }
    HRESULT Clear(DWORD, const RECT*, DWORD flags, D3DCOLOR colour, float, DWORD) override {
        record("Clear " + std::to_string(flags) + " " + hex(colour));
        return D3D_OK;
    }
    HRESULT Present(const RECT*, const RECT*, HWND, const void*) override {
        record("Present");
        return D3D_OK;
    }
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override {
        record("RS " + std::to_string(state) + "=" + std::to_string(value));
        return D3D_OK;
    }
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD value) override {
        record("TSS " + std::to_string(stage) + ":" + std::to_string(state) + "=" + std::to_string(value));
        return D3D_OK;
    }
    HRESULT SetViewport(const D3DVIEWPORT8* v) override {
        record("VP " + std::to_string(static_cast<int32_t>(v->X)) + "," + std::to_string(static_cast<int32_t>(v->Y)) +
               "," + std::to_string(v->Width) + "," + std::to_string(v->Height));
        return D3D_OK;
    }

private:
    static std::string hex(uint32_t v) {
        char b[16];
        std::snprintf(b, sizeof b, "%08X", v);
        return b;
    }
    static void record(const std::string& call) { g_calls.push_back(call); }
};

struct AdapterScript {
    bool makeAdapter = true;
    HRESULT deviceResult = D3D_OK;
    std::vector<D3DDISPLAYMODE> modes;
    D3DPRESENT_PARAMETERS lastParams{};
};
AdapterScript g_script;

class StandInAdapter : public IDirect3D8 {
public:
    HRESULT GetAdapterDisplayMode(UINT, D3DDISPLAYMODE* mode) override {
        *mode = D3DDISPLAYMODE{1280, 800, 60, D3DFMT_A8R8G8B8};
        return D3D_OK;
    }
    UINT GetAdapterModeCount(UINT) override { return static_cast<UINT>(g_script.modes.size()); }
    HRESULT EnumAdapterModes(UINT, UINT index, D3DDISPLAYMODE* mode) override {
        if (index >= g_script.modes.size()) return -1;
        *mode = g_script.modes[index];
        return D3D_OK;
    }
    HRESULT CreateDevice(UINT, D3DDEVTYPE, HWND window, DWORD, D3DPRESENT_PARAMETERS* params,
                         IDirect3DDevice8** device) override {
        params->hDeviceWindow = window;
        g_script.lastParams = *params;
        *device = nullptr;
        if (g_script.deviceResult < 0) return g_script.deviceResult;
        *device = new RecordingDevice;
        return D3D_OK;
    }
};

IDirect3D8* makeStandInAdapter(UINT) { return g_script.makeAdapter ? new StandInAdapter : nullptr; }

using QuietApp = vorn_test::QuietApp;

class GraphServerStates : public ::testing::Test {
protected:
    void SetUp() override {
        g_script = AdapterScript{};
        g_script.modes = {{800, 600, 60, D3DFMT_A8R8G8B8},
                          {1024, 768, 60, D3DFMT_A8R8G8B8},
                          {1024, 768, 75, D3DFMT_A8R8G8B8},
                          {1024, 768, 85, D3DFMT_A1R5G5B5}};
        aGraphServer::s_createAdapter = &makeStandInAdapter;
        g_calls.clear();
    }
    void TearDown() override {
        aGraphServer::s_createAdapter = &Direct3DCreate8;
        MacShutdownPlatform();
    }

    QuietApp app;
    vorn_test::LogCapture log;
};

TEST_F(GraphServerStates, BlendModeWordsSendOnlyWhatChanged) {
    aGraphServer graph(1024, 768, false, true, "test", 101, false, false);
    ASSERT_TRUE(graph.beginScene());
    g_calls.clear();

    EXPECT_EQ(graph.setBlendMode(0x101), 0x101);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"TSS 0:2=2", "TSS 0:3=0", "TSS 0:1=7", "RS 19=5", "RS 20=2"}));
    g_calls.clear();
    graph.setBlendMode(0x101);
    EXPECT_TRUE(g_calls.empty());

    graph.setBlendMode(0);
    g_calls.clear();
    graph.setBlendMode(5);  // no such alpha mode: nothing sent, the word is kept
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(graph.getBlendMode(), 5);
    graph.setBlendMode(0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"RS 19=5", "RS 20=6"}));

    const struct {
        int word;
        std::vector<std::string> calls;
    } colours[] = {
        {0x200, {"TSS 0:2=2", "TSS 0:3=0", "TSS 0:1=10"}}, {0x300, {"TSS 0:2=0", "TSS 0:3=2", "TSS 0:1=10"}},
        {0x400, {"TSS 0:2=0", "TSS 0:3=2", "TSS 0:1=2"}},  {0x500, {}},
        {0x000, {"TSS 0:2=0", "TSS 0:3=2", "TSS 0:1=4"}},
    };
    for (const auto& c : colours) {
        g_calls.clear();
        graph.setBlendMode(c.word);
        EXPECT_EQ(g_calls, c.calls) << std::hex << c.word;
    }
    graph.endScene();
}

TEST_F(GraphServerStates, ScenesClearAndPresent) {
    aGraphServer graph(1024, 768, false, true, "test", 101, false, false);
    graph.setBgColor(0xFF102030);
    ASSERT_TRUE(graph.beginScene());
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "Clear 1 FF102030"), g_calls.end());
    EXPECT_FALSE(graph.beginScene());
    EXPECT_TRUE(log.contains("aGraphServer::beginScene() - previous scene not finished"));
    graph.endScene();
    EXPECT_EQ(g_calls.back(), "Present");
    graph.endScene();
    EXPECT_TRUE(log.contains("aGraphServer::endScene() - scene not started"));

    graph.setBgColor(0);
    g_calls.clear();
    graph.beginScene();
    for (const std::string& call : g_calls) EXPECT_NE(call.rfind("Clear", 0), 0u) << call;
    graph.endScene();
}

TEST_F(GraphServerStates, ClipRegionIsTheViewport) {
    aGraphServer graph(1024, 768, false, true, "test", 101, false, false);
    g_calls.clear();
    graph.setClipRegion(aRect(-5, 10, 100, 50));
    EXPECT_EQ(g_calls, std::vector<std::string>{"VP -5,10,100,50"});
    EXPECT_EQ(graph.getClipRegion().x, -5);

    // A scene clears the whole screen and then restores the region.
    g_calls.clear();
    graph.beginScene();
    ASSERT_GE(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[0], "VP 0,0,1024,768");
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "VP -5,10,100,50"), g_calls.end());
    graph.endScene();
}

// The log says once which mode full screen uses, and nothing about a mode
// it does not need: not the 16-bit one when the 32-bit one is there, nor a
// mode of the picture's size on a screen that has none (a 1366x768 one,
// where the picture is scaled to the desktop's mode).
TEST_F(GraphServerStates, ModesAreChosenAndLogged) {
    {
        aGraphServer graph(1024, 768, false, true, "test", 101, false, false);
        EXPECT_TRUE(log.contains("aGraphServer. Detected  windowed  mode: 1280x 800  60Hz 21"));
        EXPECT_EQ(log.count("aGraphServer. Detected fullscreen mode: 1024x 768"), 3u);
        EXPECT_EQ(log.count("aGraphServer. Selected fullscreen"), 1u) << log.raw();
        EXPECT_TRUE(log.contains("aGraphServer. Selected fullscreen 32 bit mode: 1024x 768  75Hz 21"));
        EXPECT_EQ(log.count("not found"), 0u) << log.raw();
        EXPECT_TRUE(g_script.lastParams.Windowed);
        EXPECT_EQ(g_script.lastParams.BackBufferWidth, 1024u);
        EXPECT_EQ(g_script.lastParams.SwapEffect, D3DSWAPEFFECT_COPY);
    }
    // Full screen without 32-bit colour finds no 16-bit mode: it falls back
    // to the 32-bit one instead of being left without a size, and says so
    // in its one line.
    log.clear();
    {
        aGraphServer graph(1024, 768, true, false, "test", 101, false, false);
        EXPECT_FALSE(g_script.lastParams.Windowed);
        EXPECT_EQ(g_script.lastParams.BackBufferWidth, 1024u);
        EXPECT_EQ(g_script.lastParams.BackBufferHeight, 768u);
        EXPECT_EQ(g_script.lastParams.BackBufferFormat, D3DFMT_A8R8G8B8);
        EXPECT_EQ(g_script.lastParams.SwapEffect, D3DSWAPEFFECT_FLIP);
        EXPECT_EQ(log.count("aGraphServer. Selected fullscreen"), 1u) << log.raw();
        EXPECT_TRUE(log.contains("aGraphServer. Selected fullscreen 32 bit mode: 1024x 768  75Hz 21")) << log.raw();
        EXPECT_EQ(log.count("not found"), 0u) << log.raw();
    }
    EXPECT_TRUE(log.contains("aGraphServer. Average fps  0.0"));
    // A wide screen's modes: full screen works, scaled.
    log.clear();
    g_script.modes = {{1366, 768, 60, D3DFMT_A8R8G8B8}, {1280, 720, 60, D3DFMT_A8R8G8B8}};
    {
        aGraphServer graph(1024, 768, true, true, "test", 101, false, false);
        EXPECT_FALSE(g_script.lastParams.Windowed);
        EXPECT_EQ(g_script.lastParams.BackBufferWidth, 1024u);
        EXPECT_EQ(g_script.lastParams.BackBufferHeight, 768u);
        EXPECT_EQ(log.count("aGraphServer. No 1024x768 fullscreen mode: full screen scales the picture to the "
                            "desktop's mode"),
                  1u)
            << log.raw();
        EXPECT_EQ(log.count("not found"), 0u) << log.raw();
    }
}

TEST_F(GraphServerStates, StartUpFailuresThrowTheirCodes) {
    const struct {
        bool makeAdapter;
        HRESULT deviceResult;
        long thrown;
        const char* line;
    } cases[] = {
        {false, D3D_OK, 0x82000001, "aGraphServer. Error create D3D object"},
        {true, -1, 0x82000003, "aGraphServer. Error create device object (ffffffff)"},
        {true, -2087, -2087, "aGraphServer. Error create device object (fffff7d9)"},
    };
    for (const auto& c : cases) {
        g_script.makeAdapter = c.makeAdapter;
        g_script.deviceResult = c.deviceResult;
        log.clear();
        long thrown = 0;
        try {
            aGraphServer graph(1024, 768, false, true, "test", 101, false, false);
        } catch (long code) {
            thrown = code;
        }
        EXPECT_EQ(thrown, c.thrown);
        EXPECT_TRUE(log.contains(c.line)) << c.line;
    }
}

// The content of a 1024 x 768 window on a desktop's usable area, with the
// window system's frame (left, top, right, bottom) around it: at the
// picture's size where frame and content fit, else shrunk keeping the
// picture's shape; centred, the frame inside the desktop too.
TEST(GraphServerWindow, WindowRectangle) {
    const struct {
        const char* name;
        RECT desktop, frame;
        int left, top, width, height;
    } cases[] = {
        {"1280 x 800, a title bar of 22", {0, 0, 1280, 800}, {0, 22, 0, 0}, 128, 27, 1024, 768},
        {"too small a desktop", {0, 0, 800, 600}, {0, 0, 0, 0}, 0, 0, 800, 600},
        {"1366 x 768, title bar and borders", {0, 0, 1366, 768}, {1, 28, 1, 1}, 190, 28, 985, 739},
        {"1366 x 768, a frame of 25", {0, 0, 1366, 768}, {0, 25, 0, 0}, 188, 25, 990, 743},
        {"1366 x 768 less a panel, a frame of 25", {0, 28, 1366, 768}, {0, 25, 0, 0}, 206, 53, 953, 715},
    };
    for (const auto& c : cases) {
        const RECT r = aGraphServer::adjustWindowRect(1024, 768, c.desktop, c.frame);
        const int w = r.right - r.left, h = r.bottom - r.top;
        EXPECT_EQ(r.left, c.left) << c.name;
        EXPECT_EQ(r.top, c.top) << c.name;
        EXPECT_EQ(w, c.width) << c.name;
        EXPECT_EQ(h, c.height) << c.name;
        EXPECT_GE(r.top - c.frame.top, c.desktop.top) << c.name;
        EXPECT_LE(r.bottom + c.frame.bottom, c.desktop.bottom) << c.name;
        EXPECT_LE(std::abs(w * 3 - h * 4), 4) << c.name << ": " << w << "x" << h;
    }
}

// With the real device: the frame is cleared to the background colour and
// the frame-rate text is drawn where asked.
TEST(GraphServerPixels, ClearAndFrameRateText) {
    QuietApp app;
    aGraphServer::s_createAdapter = [](UINT) -> IDirect3D8* { return new gfx_test::CapturingAdapter; };
    aGraphServer graph(1024, 768, false, true, "test", 101, false, false);
    aGraphServer::s_createAdapter = &Direct3DCreate8;
    graph.setBgColor(0xFF2040C0);
    graph.setDrawFPS(true, 10, 10);
    ASSERT_TRUE(graph.beginScene());
    graph.endScene();

    ASSERT_EQ(gfx_test::presentedFrame().rgba.size(), 1024u * 768u * 4u);
    auto at = [&](int x, int y) {
        const size_t i = (static_cast<size_t>(767 - y) * 1024 + static_cast<size_t>(x)) * 4;
        return std::array<int, 3>{gfx_test::presentedFrame().rgba[i], gfx_test::presentedFrame().rgba[i + 1],
                                  gfx_test::presentedFrame().rgba[i + 2]};
    };
    const auto bg = at(500, 400);
    EXPECT_NEAR(bg[0], 0x20, 2);
    EXPECT_NEAR(bg[1], 0x40, 2);
    EXPECT_NEAR(bg[2], 0xC0, 2);

    // White ink inside the text's rectangle, none below it.
    int inside = 0, outside = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x) {
            const auto p = at(x, y);
            const bool white = p[0] > 200 && p[1] > 200 && p[2] > 200;
            if (!white) continue;
            if (x >= 10 && x < 130 && y >= 10 && y < 30)
                ++inside;
            else
                ++outside;
        }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
    MacShutdownPlatform();
}

// A pixel of the frame last presented, counted from the window's top-left.
std::array<int, 3> presentedAt(int x, int y) {
    const gfx_test::PresentedFrame& f = gfx_test::presentedFrame();
    const size_t row = static_cast<size_t>(f.height - 1 - y);
    const size_t i = (row * static_cast<size_t>(f.width) + static_cast<size_t>(x)) * 4;
    return {f.rgba[i], f.rgba[i + 1], f.rgba[i + 2]};
}

// A real graph server and input server; frames are cleared to red with a
// white rectangle over the logical screen's top-left quarter, and the
// mouse is put on window pixels as the window system would report them.
class GraphServerPicture : public ::testing::Test {
protected:
    void open(uint16_t width, uint16_t height) {
        aGraphServer::s_createAdapter = [](UINT) -> IDirect3D8* { return new gfx_test::CapturingAdapter; };
        graph = std::make_unique<aGraphServer>(width, height, false, true, "test", 101, false, false);
        aGraphServer::s_createAdapter = &Direct3DCreate8;
        graph->setBgColor(0xFFC00000);
        input = std::make_unique<aInputServer>();
    }
    void TearDown() override {
        input.reset();
        graph.reset();
        MacResetInput();
        MacShutdownPlatform();
    }

    // The window manager puts a title bar of `top` pixels around the window;
    // waits until the window system has passed the frame on to the window.
    void putTitleBar(int top) {
        ASSERT_TRUE(vorn_test::WindowHints::putFrameAround(getpid(), 0, 0, top, 0));
        int left = 0, frameTop = 0, right = 0, bottom = 0;
        for (int polls = 0; frameTop != top && polls < 100000; ++polls) {
            MacDispatchPendingEvents();
            MacGetWindowFrame(app.getWindow(), left, frameTop, right, bottom);
        }
        ASSERT_EQ(frameTop, top);
    }

    void frame() {
        ASSERT_TRUE(graph->beginScene());
        aGDI gdi;
        gdi.SetColor(0xFFFFFFFF);
        gdi.Rect(0, 0, graph->getScreenWidth() / 2.0f, graph->getScreenHeight() / 2.0f, true);
        graph->endScene();
    }
    // What the pixel shows: 'r' background, 'w' the rectangle, 'b' a bar.
    static char shown(int x, int y) {
        const auto p = presentedAt(x, y);
        if (p[0] > 200 && p[1] > 200) return 'w';
        if (p[0] > 150 && p[1] < 40) return 'r';
        if (p[0] < 20 && p[1] < 20 && p[2] < 20) return 'b';
        return '?';
    }
    std::pair<int, int> mouseAt(int windowX, int windowY) {
        MacSetWindowMouse(windowX, windowY);
        input->readEvents();
        std::pair<int, int> at;
        input->getMouseCursorPos(at.first, at.second);
        return at;
    }

    vorn_test::QuietApp app;
    std::unique_ptr<aGraphServer> graph;
    std::unique_ptr<aInputServer> input;
};

// Full screen on and off under Xvfb. Its desktop is 1024 x 768 and its
// window system grows no window, so here the picture fills the window both
// ways (other shapes are the pure rectangle's test): what is checked is
// that the switch and the way back leave drawing and mouse where they were.
TEST_F(GraphServerPicture, FullScreenOnAndOffKeepsPictureAndMouse) {
    open(1024, 768);
    const struct {
        int x, y;
        char what;
    } pixels[] = {{0, 0, 'w'}, {511, 383, 'w'}, {512, 383, 'r'}, {511, 384, 'r'}, {1023, 767, 'r'}};
    const struct {
        int windowX, windowY, x, y;
    } mice[] = {{0, 0, 0, 0}, {512, 384, 512, 384}, {1023, 767, 1023, 767}, {-5, 800, 0, 767}};
    for (const bool full : {false, true, false}) {
        graph->setFullscreen(full);
        ASSERT_EQ(graph->getFullscreen(), full);
        const MacPictureRect& picture = graph->getDevice()->picture();
        EXPECT_EQ(picture.x, 0) << full;
        EXPECT_EQ(picture.y, 0) << full;
        EXPECT_EQ(picture.width, 1024) << full;
        EXPECT_EQ(picture.height, 768) << full;
        frame();
        ASSERT_EQ(gfx_test::presentedFrame().width, 1024);
        ASSERT_EQ(gfx_test::presentedFrame().height, 768);
        for (const auto& p : pixels) EXPECT_EQ(shown(p.x, p.y), p.what) << full << " " << p.x << "," << p.y;
        for (const auto& m : mice)
            EXPECT_EQ(mouseAt(m.windowX, m.windowY), std::make_pair(m.x, m.y))
                << full << " " << m.windowX << "," << m.windowY;
    }
}

// A windowed display opens at the picture's size where the desktop holds it
// and can be resized and maximised by the player; a full-screen one has no
// frame to resize.
TEST_F(GraphServerPicture, AWindowCanBeResizedAndMaximised) {
    open(128, 96);
    int x = 0, y = 0, w = 0, h = 0;
    MacGetWindowContentRect(app.getWindow(), x, y, w, h);
    EXPECT_EQ(w, 128);
    EXPECT_EQ(h, 96);
    const Uint32 flags = SDL_GetWindowFlags(app.getWindow()->sdl);
    EXPECT_NE(flags & SDL_WINDOW_RESIZABLE, 0u);
    EXPECT_EQ(flags & SDL_WINDOW_BORDERLESS, 0u);
}

// A window manager that frames the window only after it is shown: the
// window opened on the whole 768-pixel desktop is fitted again, once the
// frame is known, so that its 25-pixel title bar fits too, and the picture
// keeps its shape in it.
TEST_F(GraphServerPicture, AFrameKnownOnlyOnceTheWindowShowsIsFittedToo) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs the X display";
    open(1024, 768);
    WindowRef window = app.getWindow();
    int x = 0, y = 0, w = 0, h = 0;
    MacGetWindowContentRect(window, x, y, w, h);
    ASSERT_EQ(h, 768) << "without a frame the window takes the desktop's height";
    putTitleBar(25);
    if (HasFatalFailure()) return;
    frame();

    // Where it puts the framed window is the window manager's business
    // (here nobody moves it); the content and its frame fit the height.
    MacGetWindowContentRect(window, x, y, w, h);
    EXPECT_EQ(h, 743);
    EXPECT_LE(h + 25, 768);
    EXPECT_LE(std::abs(w * 3 - h * 4), 4) << w << "x" << h;
    frame();
    const MacPictureRect& picture = graph->getDevice()->picture();
    EXPECT_LE(std::abs(picture.width * 3 - picture.height * 4), 4) << picture.width << "x" << picture.height;
    EXPECT_EQ(picture.height, h);
}

// The same window manager, which first makes the window fit the desktop
// under a frame it has not passed on yet (shrinking the content to its own
// choice of size), then passes the frame on: the window is fitted to the
// same size as when the frame comes first, so that it opens at one size
// at every start.
TEST_F(GraphServerPicture, AWindowShrunkBeforeItsFrameIsKnownIsFittedToTheSameSize) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs the X display";
    open(1024, 768);
    WindowRef window = app.getWindow();
    int x = 0, y = 0, w = 0, h = 0;
    MacGetWindowContentRect(window, x, y, w, h);
    ASSERT_EQ(h, 768);
    MacSetWindowContentRect(window, x, y, 1000, 740);
    frame();
    putTitleBar(25);
    if (HasFatalFailure()) return;
    frame();
    MacGetWindowContentRect(window, x, y, w, h);
    EXPECT_EQ(h, 743);
    EXPECT_EQ(w, 990);
}

// A window that the window system sizes to another shape shows the picture
// the same way, and the mouse stays with it: 128 x 96 in a 256 x 96 window
// is drawn at its own size in the middle.
TEST_F(GraphServerPicture, AResizedWindowKeepsThePictureAndTheMouseTogether) {
    open(128, 96);
    int x = 0, y = 0, w = 0, h = 0;
    MacGetWindowContentRect(app.getWindow(), x, y, w, h);
    MacSetWindowContentRect(app.getWindow(), x, y, 256, 96);
    frame();
    ASSERT_EQ(gfx_test::presentedFrame().width, 256);
    const struct {
        int x, y;
        char what;
    } pixels[] = {{63, 10, 'b'}, {64, 10, 'w'}, {127, 47, 'w'}, {128, 47, 'r'}, {191, 95, 'r'}, {192, 95, 'b'}};
    for (const auto& p : pixels) EXPECT_EQ(shown(p.x, p.y), p.what) << p.x << "," << p.y;
    EXPECT_EQ(mouseAt(64, 0), std::make_pair(0, 0));
    EXPECT_EQ(mouseAt(128, 48), std::make_pair(64, 48));
    EXPECT_EQ(mouseAt(10, 30), std::make_pair(0, 30));
    EXPECT_EQ(mouseAt(250, 95), std::make_pair(127, 95));

    // A clip region reaching past the screen stops at the picture's edge:
    // even a clear leaves the bars black.
    ASSERT_TRUE(graph->beginScene());
    aRect beyond(-20, -20, 200, 200);
    graph->setClipRegion(beyond);
    graph->getDevice()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1, 0);
    graph->endScene();
    for (const auto& p : {std::pair{63, 0}, {0, 95}, {192, 0}, {255, 95}}) EXPECT_EQ(shown(p.first, p.second), 'b');
    EXPECT_EQ(shown(64, 0), 'w');
    EXPECT_EQ(shown(191, 95), 'w');
}

// The colour-operation bits of the blend word are not carried out: 0x101
// draws a tinted picture exactly like 0x001 (additive, texture times tint).
using GraphServerBlendPixels = gfx_test::GraphFixture;

TEST_F(GraphServerBlendPixels, ColourBitsOfTheWordDrawLikeNone) {
    aImage picture;
    ASSERT_TRUE(picture.create(16, 16));
    aImage::LockInfo info;
    ASSERT_TRUE(picture.lock(info));
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x) info.pixels[y * info.pitch + x] = 0x80C08040u;
    picture.unlock();
    graph->setBgColor(0xFF204060);
    ASSERT_TRUE(graph->beginScene());
    graph->setBlendMode(0x001);
    ASSERT_EQ(picture.draw(10, 10, 0xFF80FF80), 0);
    graph->setBlendMode(0x101);
    ASSERT_EQ(picture.draw(40, 10, 0xFF80FF80), 0);
    graph->setBlendMode(0);
    const gfx_test::Screen screen(*graph);
    graph->endScene();

    const gfx_test::Rgba plain = screen.at(18, 18), marked = screen.at(48, 18);
    EXPECT_TRUE(gfx_test::near(marked, plain.r, plain.g, plain.b, 1));
    // Background plus texture x tint x alpha (0x80 of 0xFF).
    EXPECT_TRUE(gfx_test::near(plain, 0x20 + 0xC0 * 0x80 / 255 * 0x80 / 255, 0x40 + 0x80 * 0x80 / 255,
                               0x60 + 0x40 * 0x80 / 255 * 0x80 / 255, 3));
}

}  // namespace

namespace {

// Only the clip region and the cover: no window, no device.
class CoverOnlyGraphServer : public aGraphServer {
public:
    CoverOnlyGraphServer() : aGraphServer(NoWindow{}, 1024, 768) {}
};

std::string parts(const aGraphServer& graph, float left, float top, float right, float bottom) {
    aRect found[4];
    const int count = graph.uncoveredParts(left, top, right, bottom, found);
    std::string out = std::to_string(count);
    for (int i = 0; i < count; ++i)
        out += " " + std::to_string(found[i].x) + "," + std::to_string(found[i].y) + "," + std::to_string(found[i].w) +
               "," + std::to_string(found[i].h);
    return out;
}

}  // namespace

// What is drawn under an opaque cover is left out: a box wholly under it
// not at all, one mostly under it in the bands around it (which must show
// every pixel the clip region showed of it, and none twice), the rest as
// it is.
TEST(GraphServerCover, BoxesAreDrawnAroundTheCover) {
    QuietApp app;
    CoverOnlyGraphServer graph;
    const float nan = std::nanf("");
    const aRect screen(0, 0, 1024, 768), gameWindow(179, 0, 845, 768);
    const char* const inGameWindow = "4 179,0,845,200 179,500,845,268 179,200,121,300 700,200,324,300";
    const struct {
        aRect cover;
        aRect clip;
        float left, top, right, bottom;
        const char* expected;
    } cases[] = {
        // Without a cover, everything as it is.
        {{0, 0, 0, 0}, screen, 0, 0, 1024, 768, "-1"},
        // Wholly under it, also by fractions of a pixel within it.
        {{300, 200, 400, 300}, screen, 310, 210, 690, 490, "0"},
        {{300, 200, 400, 300}, screen, 300, 200, 700, 500, "0"},
        {{300, 200, 400, 300}, screen, 300.5f, 200.25f, 699.5f, 499.9f, "0"},
        // A pixel beyond it on any side is drawn, as it is (too little hidden to split).
        {{300, 200, 400, 300}, screen, 299.5f, 210, 400, 300, "-1"},
        {{300, 200, 400, 300}, screen, 310, 210, 700.5f, 250, "-1"},
        // Off it, or barely under it.
        {{300, 200, 400, 300}, screen, 0, 0, 300, 200, "-1"},
        {{300, 200, 400, 300}, screen, 250, 150, 350, 250, "-1"},
        // The whole screen: above, below, left and right of it.
        {{300, 200, 400, 300}, screen, 0, 0, 1024, 768, "4 0,0,1024,200 0,500,1024,268 0,200,300,300 700,200,324,300"},
        // Over one side only: the one band beside it.
        {{300, 200, 400, 300}, screen, 100, 250, 500, 450, "1 100,250,200,200"},
        // The clip region bounds the bands; what it hides counts as hidden.
        {{300, 200, 400, 300}, gameWindow, 0, 0, 1024, 768, inGameWindow},
        {{300, 200, 400, 300}, {300, 0, 400, 768}, 250, 250, 750, 450, "0"},
        // Nothing of it seen: as it is, whatever the cover.
        {{300, 200, 400, 300}, {0, 0, 100, 100}, 310, 210, 690, 490, "-1"},
        // Not a number, or off any screen.
        {{300, 200, 400, 300}, screen, nan, 210, 690, 490, "-1"},
        {{300, 200, 400, 300}, screen, 310, 210, 1e30f, 490, "-1"},
    };
    for (const auto& c : cases) {
        graph.setCover(c.cover);
        graph.setClipRegion(c.clip);
        EXPECT_EQ(parts(graph, c.left, c.top, c.right, c.bottom), c.expected)
            << c.left << "," << c.top << " to " << c.right << "," << c.bottom << " under " << c.cover.x << ","
            << c.cover.y << "," << c.cover.w << "," << c.cover.h;
    }
    // drawUncovered draws in each part with the clip region narrowed to it,
    // and puts the clip region back.
    graph.setCover(aRect(300, 200, 400, 300));
    graph.setClipRegion(screen);
    std::vector<std::string> clips;
    const auto draw = [&] {
        const aRect& r = graph.getClipRegion();
        clips.push_back(std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) + "," +
                        std::to_string(r.h));
        return D3D_OK;
    };
    graph.drawUncovered(100, 250, 500, 450, draw);
    graph.drawUncovered(310, 210, 690, 490, draw);
    graph.drawUncovered(0, 0, 10, 10, draw);
    EXPECT_EQ(clips, (std::vector<std::string>{"100,250,200,200", "0,0,1024,768"}));
    const aRect& after = graph.getClipRegion();
    EXPECT_EQ(after.x + after.y + after.w + after.h, 1024 + 768);
}
