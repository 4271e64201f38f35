#include "vorn/gfx/aGDI.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "device/IDirect3D8.h"
#include "device/IDirect3DDevice8.h"
#include "platform/MacUtils.h"
#include "support/QuietApp.h"
#include "support/TestSupport.h"
#include "vorn/app/aApplication.h"
#include "vorn/gfx/CapturedFrame.h"
#include "vorn/gfx/aGraphServer.h"

namespace {

// One draw call as the device received it, with the states set before it.
struct Draw {
    D3DPRIMITIVETYPE type;
    UINT primitives;
    UINT stride;
    DWORD vertexFormat;
    bool textureBound;
    // Copied at draw time so the checks do not depend on the caller's buffer staying alive; its
    // length comes from vertexCount.
    std::vector<aGDI::PointVertex> vertices;
};
// Shared by every RecordingDevice; SetUp clears it, and tests clear it again before each call they
// inspect.
std::vector<Draw> g_draws;

// The number of vertices a draw call of `primitives` primitives reads.
size_t vertexCount(D3DPRIMITIVETYPE type, UINT primitives) {
    switch (type) {
        case D3DPT_POINTLIST: return primitives;
        case D3DPT_LINELIST: return 2u * primitives;
        case D3DPT_LINESTRIP: return primitives + 1u;
        case D3DPT_TRIANGLELIST: return 3u * primitives;
        // Triangle strips and fans: two vertices start it and each primitive adds one, so a
        // 49-triangle fan reads 51 vertices.
        default: return primitives + 2u;
    }
}

// A device that records the draw calls; it touches no OpenGL.
class RecordingDevice : public IDirect3DDevice8 {
public:
    HRESULT Reset(D3DPRESENT_PARAMETERS*) override { return D3D_OK; }
    HRESULT Clear(DWORD, const RECT*, DWORD, D3DCOLOR, float, DWORD) override { return D3D_OK; }
    HRESULT Present(const RECT*, const RECT*, HWND, const void*) override { return D3D_OK; }
    HRESULT SetRenderState(D3DRENDERSTATETYPE, DWORD) override { return D3D_OK; }
    HRESULT SetTextureStageState(DWORD, D3DTEXTURESTAGESTATETYPE, DWORD) override { return D3D_OK; }
    HRESULT SetViewport(const D3DVIEWPORT8*) override { return D3D_OK; }
    // Remembered so each Draw records the format in force when it was made.
    HRESULT SetVertexShader(DWORD format) override {
        m_format = format;
        return D3D_OK;
    }
    HRESULT SetTexture(DWORD stage, IDirect3DTexture8* texture) override {
        // Only stage 0 is tracked, and setting a null texture counts as unbinding it.
        if (stage == 0) m_textureBound = texture != nullptr;
        return D3D_OK;
    }
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitives, const void* vertices, UINT stride) override {
        // The buffer is read as PointVertex whatever the stride; PrimitiveKindsAndVertexCounts
        // checks that the stride is 28.
        const auto* first = static_cast<const aGDI::PointVertex*>(vertices);
        g_draws.push_back(Draw{type, primitives, stride, m_format, m_textureBound,
                               std::vector<aGDI::PointVertex>(first, first + vertexCount(type, primitives))});
        return s_result;
    }

    // Returned by every draw on every RecordingDevice; tests set it negative to see the drawer
    // pass the device's result back, and SetUp puts it back to D3D_OK.
    static inline HRESULT s_result = D3D_OK;

private:
    DWORD m_format = 0;
    bool m_textureBound = true;  // until the drawer unbinds it
};

// Reports a single 1024x768 mode and hands out RecordingDevices, so a graph server built on it
// starts without touching OpenGL.
class StandInAdapter : public IDirect3D8 {
public:
    HRESULT GetAdapterDisplayMode(UINT, D3DDISPLAYMODE* mode) override {
        *mode = D3DDISPLAYMODE{1024, 768, 60, D3DFMT_A8R8G8B8};
        return D3D_OK;
    }
    UINT GetAdapterModeCount(UINT) override { return 1; }
    HRESULT EnumAdapterModes(UINT, UINT, D3DDISPLAYMODE* mode) override { return GetAdapterDisplayMode(0, mode); }
    HRESULT CreateDevice(UINT, D3DDEVTYPE, HWND window, DWORD, D3DPRESENT_PARAMETERS* params,
                         IDirect3DDevice8** device) override {
        params->hDeviceWindow = window;
        *device = new RecordingDevice;
        return D3D_OK;
    }
};

using QuietApp = vorn_test::QuietApp;

class GDIRecorded : public ::testing::Test {
protected:
    void SetUp() override {
        aGraphServer::s_createAdapter = [](UINT) -> IDirect3D8* { return new StandInAdapter; };
        graph = std::make_unique<aGraphServer>(1024, 768, false, true, "test", 101, false, false);
        aGraphServer::s_createAdapter = &Direct3DCreate8;
        RecordingDevice::s_result = D3D_OK;
        // Cleared after the server is built, so each test starts with an empty record.
        g_draws.clear();
    }
    void TearDown() override {
        // The server is released first, while the platform it was created on is still up.
        graph.reset();
        MacShutdownPlatform();
    }

    static bool near(const aGDI::PointVertex& v, float x, float y) {
        // A tolerance of 1e-3 absorbs float rounding in the drawer's arithmetic, such as the sines
        // and cosines of ellipse points.
        return std::fabs(v.x - x) < 1e-3f && std::fabs(v.y - y) < 1e-3f;
    }
    // Where a point lies relative to an ellipse: 1 on its edge.
    static float ellipseRadius(const aGDI::PointVertex& v, float cx, float cy, float rx, float ry) {
        // Normalised distance: (130,50) around centre (100,50) with rx 30 gives dx 1 and dy 0, so
        // 1.
        const float dx = (v.x - cx) / rx, dy = (v.y - cy) / ry;
        return std::sqrt(dx * dx + dy * dy);
    }

    QuietApp app;
    std::unique_ptr<aGraphServer> graph;
};

TEST_F(GDIRecorded, SegmentCountIsClamped) {
    aGDI gdi;
    // 50 segments until SetSegCount is called.
    EXPECT_EQ(gdi.GetSegCount(), 50);
    // Values below 4 become 4 and values from 200 up become 199, while 5 and 199 are kept, so the
    // kept range is 4 to 199 inclusive.
    const std::pair<uint16_t, uint16_t> cases[] = {{0, 4},     {2, 4},     {4, 4},     {5, 5},
                                                   {199, 199}, {200, 199}, {500, 199}, {65535, 199}};
    for (const auto& [given, kept] : cases) {
        gdi.SetSegCount(given);
        EXPECT_EQ(gdi.GetSegCount(), kept) << given;
    }
}

// Each primitive is one draw call of the right kind and size, untextured, in
// the 0x144 layout, every vertex in the current colour with z 0 and rhw 1.
TEST_F(GDIRecorded, PrimitiveKindsAndVertexCounts) {
    aGDI gdi;
    // An alpha of 0x80 checks that the whole 32-bit colour, alpha included, reaches each vertex.
    gdi.SetColor(0x80112233);
    // For n segments a filled ellipse is a fan of n-1 triangles over n+1 vertices (centre, then
    // the rim closed on its first point), an outline a strip of n lines over n+1 points, and a
    // ring a strip of 2n triangles over 2n+2 vertices.
    const struct {
        const char* name;
        uint16_t segments;
        std::function<HRESULT(aGDI&)> call;
        D3DPRIMITIVETYPE type;
        UINT primitives;
        size_t vertices;
    } cases[] = {
        {"pixel", 50, [](aGDI& g) { return g.SetPixel(1, 2); }, D3DPT_POINTLIST, 1, 1},
        {"line", 50, [](aGDI& g) { return g.Line(1, 2, 3, 4); }, D3DPT_LINELIST, 1, 2},
        {"filled rect", 50, [](aGDI& g) { return g.Rect(1, 2, 3, 4, true); }, D3DPT_TRIANGLESTRIP, 2, 4},
        {"outlined rect", 50, [](aGDI& g) { return g.Rect(aRect(1, 2, 3, 4), false); }, D3DPT_LINESTRIP, 4, 5},
        {"filled ellipse", 50, [](aGDI& g) { return g.Ellipse(50, 50, 10, 5, true); }, D3DPT_TRIANGLEFAN, 49, 51},
        {"outlined ellipse", 50, [](aGDI& g) { return g.Ellipse(50, 50, 10, 5, false); }, D3DPT_LINESTRIP, 50, 51},
        {"ring", 50, [](aGDI& g) { return g.Donut(50, 50, 10, 10, 50, 50, 20, 20); }, D3DPT_TRIANGLESTRIP, 100, 102},
        {"filled ellipse, 4", 4, [](aGDI& g) { return g.Ellipse(0, 0, 1, 1, true); }, D3DPT_TRIANGLEFAN, 3, 5},
        {"outlined ellipse, 4", 4, [](aGDI& g) { return g.Ellipse(0, 0, 1, 1, false); }, D3DPT_LINESTRIP, 4, 5},
        {"filled ellipse, 199", 199, [](aGDI& g) { return g.Ellipse(0, 0, 1, 1, true); }, D3DPT_TRIANGLEFAN, 198, 200},
        {"outlined ellipse, 199", 199, [](aGDI& g) { return g.Ellipse(0, 0, 1, 1, false); }, D3DPT_LINESTRIP, 199, 200},
        // The largest ring fills the 400-vertex buffer exactly.
        {"ring, 199", 199, [](aGDI& g) { return g.Donut(0, 0, 1, 1, 0, 0, 2, 2); }, D3DPT_TRIANGLESTRIP, 398, 400},
    };
    for (const auto& c : cases) {
        g_draws.clear();
        // The segment count stays set on the drawer between calls, so every case sets its own.
        gdi.SetSegCount(c.segments);
        EXPECT_EQ(c.call(gdi), D3D_OK) << c.name;
        // ASSERT ends the test on a wrong call count, since the checks below read g_draws[0].
        ASSERT_EQ(g_draws.size(), 1u) << c.name;
        const Draw& d = g_draws[0];
        EXPECT_EQ(d.type, c.type) << c.name;
        EXPECT_EQ(d.primitives, c.primitives) << c.name;
        EXPECT_EQ(d.vertices.size(), c.vertices) << c.name;
        EXPECT_EQ(d.vertexFormat, 0x144u) << c.name;
        EXPECT_EQ(d.stride, 28u) << c.name;
        // RecordingDevice starts with a texture bound, so this passes only if the drawer unbinds
        // stage 0 itself.
        EXPECT_FALSE(d.textureBound) << c.name;
        for (const aGDI::PointVertex& v : d.vertices) {
            EXPECT_EQ(v.color, 0x80112233u) << c.name;
            // Screen-space vertices: z 0 and rhw 1 on every one.
            EXPECT_EQ(v.z, 0.0f) << c.name;
            EXPECT_EQ(v.rhw, 1.0f) << c.name;
        }
    }

    // The device's result comes back to the caller.
    RecordingDevice::s_result = -7;
    // Both a single line and a fan pass the device's -7 straight back.
    EXPECT_EQ(gdi.Line(0, 0, 1, 1), -7);
    EXPECT_EQ(gdi.Ellipse(0, 0, 1, 1, true), -7);
}

TEST_F(GDIRecorded, RectangleCorners) {
    aGDI gdi;
    // A 1x1 outline collapses: all five points sit on the one pixel (10,10).
    gdi.Rect(10, 10, 1, 1, false);
    ASSERT_EQ(g_draws.size(), 1u);
    for (const aGDI::PointVertex& v : g_draws[0].vertices) EXPECT_TRUE(near(v, 10, 10)) << v.x << "," << v.y;

    // The outline runs through the outermost pixels and closes; the filled
    // rectangle spans the whole area.
    g_draws.clear();
    gdi.Rect(aRect(-2, 3, 5, 4), false);
    gdi.Rect(-2, 3, 5, 4, true);
    ASSERT_EQ(g_draws.size(), 2u);
    // Width 5 and height 4 from (-2,3): the outline uses the last pixels, x -2+5-1 = 2 and y 3+4-1
    // = 6, while the fill reaches the far edges 3 and 7.
    const float outline[][2] = {{-2, 3}, {2, 3}, {2, 6}, {-2, 6}, {-2, 3}};
    // Strip order: top-left, top-right, bottom-left, bottom-right.
    const float filled[][2] = {{-2, 3}, {3, 3}, {-2, 7}, {3, 7}};
    for (size_t i = 0; i < 5; ++i) EXPECT_TRUE(near(g_draws[0].vertices[i], outline[i][0], outline[i][1])) << i;
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(near(g_draws[1].vertices[i], filled[i][0], filled[i][1])) << i;
}

TEST_F(GDIRecorded, EllipseAndRingPointsLieOnTheirEdges) {
    aGDI gdi;
    // 12 segments keep the lists short: 13 vertices for each ellipse and 26 for the ring.
    gdi.SetSegCount(12);

    gdi.Ellipse(100, 50, 30, 10, true);
    ASSERT_EQ(g_draws.size(), 1u);
    const auto& fan = g_draws[0].vertices;
    EXPECT_TRUE(near(fan[0], 100, 50));
    EXPECT_TRUE(near(fan[1], 130, 50));  // angle 0
    EXPECT_TRUE(near(fan.back(), fan[1].x, fan[1].y));
    // Every rim point, the repeated closing one included, has normalised radius 1 within 1e-4.
    for (size_t i = 1; i < fan.size(); ++i) EXPECT_NEAR(ellipseRadius(fan[i], 100, 50, 30, 10), 1.0f, 1e-4f) << i;

    g_draws.clear();
    gdi.Ellipse(100, 50, 30, 10, false);
    const auto& strip = g_draws[0].vertices;
    EXPECT_TRUE(near(strip[0], 130, 50));
    EXPECT_TRUE(near(strip.back(), 130, 50));
    // A quarter of the way round sits at the bottom (y grows downwards).
    EXPECT_TRUE(near(strip[3], 100, 60));
    for (const auto& v : strip) EXPECT_NEAR(ellipseRadius(v, 100, 50, 30, 10), 1.0f, 1e-4f);

    // A ring alternates between the second and the first ellipse, each with
    // its own centre, and closes on its first two points.
    g_draws.clear();
    gdi.Donut(10, 20, 5, 4, 12, 22, 15, 14);
    const auto& ring = g_draws[0].vertices;
    // 12 segments give 2*12+2 = 26 vertices, the last pair repeating the first.
    ASSERT_EQ(ring.size(), 26u);
    // The closing pair is left out of the loop and compared with the first pair below.
    for (size_t i = 0; i + 2 < ring.size(); i += 2) {
        EXPECT_NEAR(ellipseRadius(ring[i], 12, 22, 15, 14), 1.0f, 1e-4f) << i;
        EXPECT_NEAR(ellipseRadius(ring[i + 1], 10, 20, 5, 4), 1.0f, 1e-4f) << i;
    }
    EXPECT_TRUE(near(ring[24], ring[0].x, ring[0].y));
    EXPECT_TRUE(near(ring[25], ring[1].x, ring[1].y));

    // Ellipses leave the pen alone.
    gdi.MoveTo(3, 4);
    gdi.Ellipse(0, 0, 1, 1, true);
    EXPECT_EQ(gdi.GetPenPos().x, 3.0f);
    EXPECT_EQ(gdi.GetPenPos().y, 4.0f);
}

TEST_F(GDIRecorded, PenAndPointRuns) {
    aGDI gdi;
    gdi.MoveTo(5, 5);
    gdi.LineTo(20, 30);
    gdi.LineTo(40, 0);
    ASSERT_EQ(g_draws.size(), 2u);
    EXPECT_TRUE(near(g_draws[0].vertices[0], 5, 5));
    EXPECT_TRUE(near(g_draws[0].vertices[1], 20, 30));
    // LineTo draws from the pen and moves it, so the second line starts where the first ended.
    EXPECT_TRUE(near(g_draws[1].vertices[0], 20, 30));
    // A single pixel also moves the pen onto it.
    gdi.SetPixel(7, 8);
    EXPECT_EQ(gdi.GetPenPos().x, 7.0f);
    EXPECT_EQ(gdi.GetPenPos().y, 8.0f);

    // 1000 points go out as 400, 400 and 200, in order.
    std::vector<float> points;
    for (int i = 0; i < 1000; ++i) {
        points.push_back(static_cast<float>(i));
        points.push_back(static_cast<float>(2 * i));
    }
    g_draws.clear();
    EXPECT_EQ(gdi.SetPixel(points.data(), 1000), D3D_OK);
    ASSERT_EQ(g_draws.size(), 3u);
    const UINT sizes[] = {400, 400, 200};
    // next runs across batch boundaries, so a point dropped or reordered between batches shows up.
    int next = 0;
    for (size_t b = 0; b < 3; ++b) {
        EXPECT_EQ(g_draws[b].type, D3DPT_POINTLIST);
        EXPECT_EQ(g_draws[b].primitives, sizes[b]);
        for (const auto& v : g_draws[b].vertices) {
            EXPECT_TRUE(near(v, static_cast<float>(next), static_cast<float>(2 * next))) << next;
            ++next;
        }
    }
    // The pen ends on the last point given, (999, 2*999).
    EXPECT_EQ(gdi.GetPenPos().x, 999.0f);
    EXPECT_EQ(gdi.GetPenPos().y, 1998.0f);

    // Exactly 400 is one batch; none draws nothing and leaves the pen.
    g_draws.clear();
    gdi.SetPixel(points.data(), 400);
    EXPECT_EQ(g_draws.size(), 1u);
    g_draws.clear();
    gdi.SetPixel(points.data(), 0);
    EXPECT_TRUE(g_draws.empty());
    // The pen still sits on the 400th point from the call before, (399,798).
    EXPECT_EQ(gdi.GetPenPos().x, 399.0f);
}

// A drawer made before its graph server exists logs the
// reason and then draws nothing, also after the graph server has come.
// Many rectangles in their own colours go as triangle lists of at most
// kRectsPerDraw each, every one covering what Rect fills; the drawer's own
// colour stays.
TEST_F(GDIRecorded, RectsGoInFewDrawsEachInItsColour) {
    aGDI gdi;
    gdi.SetColor(0xFF123456);
    std::vector<aGDI::FilledRect> rects;
    // Four more than one batch forces a second draw with 4 rectangles, that is 8 triangles.
    const size_t count = aGDI::kRectsPerDraw + 4;
    for (size_t i = 0; i < count; ++i)
        rects.push_back(aGDI::FilledRect{static_cast<float>(3 * i), 5, 2, 4, 0xFF000000u | static_cast<uint32_t>(i)});
    EXPECT_EQ(gdi.Rects(rects.data(), rects.size()), D3D_OK);
    ASSERT_EQ(g_draws.size(), 2u);
    EXPECT_EQ(g_draws[0].primitives, 2 * aGDI::kRectsPerDraw);
    EXPECT_EQ(g_draws[1].primitives, 8u);
    for (const Draw& d : g_draws) {
        EXPECT_EQ(d.type, D3DPT_TRIANGLELIST);
        EXPECT_EQ(d.vertexFormat, aGDI::kVertexFormat);
        EXPECT_FALSE(d.textureBound);
    }
    for (size_t i = 0; i < count; ++i) {
        // Rectangle i is in draw i / kRectsPerDraw at vertex 6 * (i % kRectsPerDraw), six vertices
        // per rectangle.
        const Draw& d = g_draws[i / aGDI::kRectsPerDraw];
        const size_t first = 6 * (i % aGDI::kRectsPerDraw);
        const float x = static_cast<float>(3 * i);
        // Rect's strip as two triangles: (x,y) (x+w,y) (x,y+h), then (x,y+h) (x+w,y) (x+w,y+h).
        const float corners[][2] = {{x, 5}, {x + 2, 5}, {x, 9}, {x, 9}, {x + 2, 5}, {x + 2, 9}};
        for (size_t k = 0; k < 6; ++k) {
            EXPECT_TRUE(near(d.vertices[first + k], corners[k][0], corners[k][1])) << i << " " << k;
            EXPECT_EQ(d.vertices[first + k].color, rects[i].colour) << i << " " << k;
        }
    }
    // Per-rectangle colours leave the drawer's own colour as it was.
    EXPECT_EQ(gdi.GetColor(), 0xFF123456u);

    // None, or no list, draws nothing; a failing draw is reported.
    g_draws.clear();
    EXPECT_EQ(gdi.Rects(rects.data(), 0), D3D_OK);
    // A null list counts as nothing to draw and still returns D3D_OK.
    EXPECT_EQ(gdi.Rects(nullptr, 3), D3D_OK);
    EXPECT_TRUE(g_draws.empty());
    RecordingDevice::s_result = -7;
    // One rectangle fits one draw, whose -7 comes back to the caller.
    EXPECT_EQ(gdi.Rects(rects.data(), 1), -7);
}

TEST(GDIWithoutGraphServer, DrawsNothing) {
    // The capture starts before the drawer is made, since the drawer reports the missing server
    // while it is constructed.
    vorn_test::LogCapture log;
    g_draws.clear();
    auto drawAll = [](aGDI& gdi) {
        const HRESULT results[] = {gdi.Line(0, 0, 5, 5),
                                   gdi.LineTo(1, 1),
                                   gdi.SetPixel(2, 2),
                                   gdi.Rect(0, 0, 4, 4, true),
                                   gdi.Rect(aRect(0, 0, 4, 4), false),
                                   gdi.Ellipse(5, 5, 3, 3, true),
                                   gdi.Ellipse(5, 5, 3, 3, false),
                                   gdi.Donut(5, 5, 2, 2, 5, 5, 4, 4)};
        // Every call fails with a negative result, since this drawer has no server to draw
        // through.
        for (HRESULT r : results) EXPECT_LT(r, 0);
        const float points[] = {1, 2, 3, 4};
        EXPECT_LT(gdi.SetPixel(points, 2), 0);
    };

    // This test has no fixture, so no graph server is alive yet.
    aGDI early;
    EXPECT_TRUE(log.contains("aGDI. Error, aGraphServer object not created!"));
    drawAll(early);
    // The last call, a two-point SetPixel, leaves the pen on (3,4) although nothing was drawn.
    EXPECT_EQ(early.GetPenPos().x, 3.0f);  // the pen still follows

    aGraphServer::s_createAdapter = [](UINT) -> IDirect3D8* { return new StandInAdapter; };
    {
        aGraphServer graph(1024, 768, false, true, "test", 101, false, false);
        aGraphServer::s_createAdapter = &Direct3DCreate8;
        // A server now exists and hands out a RecordingDevice, but the early drawer still reaches
        // no device, so g_draws stays empty.
        drawAll(early);
        EXPECT_TRUE(g_draws.empty());
    }
    // The server has already left scope before the platform shuts down.
    MacShutdownPlatform();
}

// With the real device: a filled rectangle and a line land on their pixels in
// their colours.
TEST(GDIPixels, FilledRectangleAndLine) {
    QuietApp app;
    // CapturingAdapter renders for real and keeps the presented frame for reading back.
    aGraphServer::s_createAdapter = [](UINT) -> IDirect3D8* { return new gfx_test::CapturingAdapter; };
    aGraphServer graph(1024, 768, false, true, "test", 101, false, false);
    aGraphServer::s_createAdapter = &Direct3DCreate8;
    graph.setBgColor(0xFF000040);
    aGDI gdi;
    ASSERT_TRUE(graph.beginScene());
    gdi.SetColor(0xFFE02010);
    gdi.Rect(100, 100, 50, 40, true);
    gdi.SetColor(0xFF10E030);
    gdi.Line(300, 200.5f, 400, 200.5f);
    graph.endScene();

    ASSERT_EQ(gfx_test::presentedFrame().rgba.size(), 1024u * 768u * 4u);
    auto at = [&](int x, int y) {
        // Frame rows are stored bottom-up, so window row y is stored row 767 - y; each pixel takes
        // four bytes, red first.
        const size_t i = (static_cast<size_t>(767 - y) * 1024 + static_cast<size_t>(x)) * 4;
        return std::array<int, 3>{gfx_test::presentedFrame().rgba[i], gfx_test::presentedFrame().rgba[i + 1],
                                  gfx_test::presentedFrame().rgba[i + 2]};
    };
    auto is = [&](int x, int y, std::array<int, 3> colour) {
        const auto p = at(x, y);
        for (int c = 0; c < 3; ++c)
            if (std::abs(p[c] - colour[c]) > 3) return false;
        return true;
    };
    const std::array<int, 3> red{0xE0, 0x20, 0x10}, green{0x10, 0xE0, 0x30}, bg{0x00, 0x00, 0x40};
    // A 50x40 fill from (100,100) covers x up to 149 and y up to 139; its four corners and centre
    // are checked.
    for (const auto& [x, y] : {std::pair{100, 100}, {149, 100}, {100, 139}, {149, 139}, {125, 120}})
        EXPECT_TRUE(is(x, y, red)) << x << "," << y;
    // Two pixels outside each edge keep the background.
    for (const auto& [x, y] : {std::pair{98, 120}, {151, 120}, {125, 98}, {125, 141}})
        EXPECT_TRUE(is(x, y, bg)) << x << "," << y;

    // The line covers its row from end to end and nothing above or below.
    int lit = 0;
    // x from 302 to 397 stays two pixels clear of each end, 96 pixels that must all be green; y
    // 200.5 lies mid-row 200.
    for (int x = 302; x < 398; ++x) lit += is(x, 200, green) ? 1 : 0;
    EXPECT_EQ(lit, 96);
    for (int x = 302; x < 398; x += 8) {
        // Rows two above and two below stay background, sampled every 8 pixels.
        EXPECT_TRUE(is(x, 198, bg)) << x;
        EXPECT_TRUE(is(x, 202, bg)) << x;
    }
    MacShutdownPlatform();
}

}  // namespace
