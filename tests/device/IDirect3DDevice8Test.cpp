#include "device/IDirect3DDevice8.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <future>
#include <string>
#include <vector>

#include "device/DeviceFixture.h"
#include "support/TestSupport.h"

using namespace device_test;
using vorn_test::LogCapture;

namespace {

class IDirect3DDevice8Test : public DeviceFixture {
protected:
    // Draws the vertices as a triangle fan, from memory or through buffers.
    void drawFan(const std::vector<Vertex>& vertices, bool indexed) {
        ASSERT_EQ(device->SetVertexShader(kVertexFormat), 0);
        if (!indexed) {
            ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, static_cast<UINT>(vertices.size() - 2),
                                              vertices.data(), sizeof(Vertex)),
                      0);
            return;
        }
        // The vertices stored in reverse order behind two unused ones, so
        // that only the indices and the base vertex find them.
        const UINT count = static_cast<UINT>(vertices.size());
        IDirect3DVertexBuffer8* vb = nullptr;
        ASSERT_EQ(device->CreateVertexBuffer((count + 2) * sizeof(Vertex), D3DUSAGE_WRITEONLY, kVertexFormat,
                                             D3DPOOL_MANAGED, &vb),
                  0);
        const Held<IDirect3DVertexBuffer8> heldVertices(vb);
        BYTE* data = nullptr;
        ASSERT_EQ(vb->Lock(0, 0, &data, 0), 0);
        for (UINT i = 0; i < count; ++i)
            std::memcpy(data + (2 + count - 1 - i) * sizeof(Vertex), &vertices[i], sizeof(Vertex));
        vb->Unlock();
        IDirect3DIndexBuffer8* ib = nullptr;
        ASSERT_EQ(device->CreateIndexBuffer(count * 2, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib), 0);
        const Held<IDirect3DIndexBuffer8> heldIndices(ib);
        ASSERT_EQ(ib->Lock(0, 0, &data, 0), 0);
        for (UINT i = 0; i < count; ++i) {
            const uint16_t index = static_cast<uint16_t>(count - 1 - i);
            std::memcpy(data + i * 2, &index, 2);
        }
        ib->Unlock();
        device->SetStreamSource(0, vb, sizeof(Vertex));
        device->SetIndices(ib, 2);
        EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLEFAN, 0, count, 0, count - 2), 0);
        device->SetStreamSource(0, nullptr, 0);
        device->SetIndices(nullptr, 0);
    }
};

// Nothing is drawn with a depth test, and a framebuffer without a depth
// buffer lets the software rasteriser copy or blend screen-aligned
// rectangles by its quicker routes: the platform's window has none.
TEST_F(IDirect3DDevice8Test, TheWindowHasNoDepthBuffer) {
    GLint depthBits = -1;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_EQ(depthBits, 0);
}

TEST_F(IDirect3DDevice8Test, ClearFillsTheWholeTargetWhateverRectanglesAreGiven) {
    const RECT small{2, 2, 4, 4};
    struct Case {
        DWORD count;
        const RECT* rects;
        D3DCOLOR colour;
    } cases[] = {{0, nullptr, 0xFF336699}, {1, &small, 0xFFCC2010}};
    for (const Case& c : cases) {
        ASSERT_EQ(device->Clear(c.count, c.rects, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, c.colour, 1, 0), 0);
        const Frame frame;
        const int r = (c.colour >> 16) & 255, g = (c.colour >> 8) & 255, b = c.colour & 255;
        for (const auto& [x, y] :
             {std::pair{0, 0}, {kWindowWidth - 1, 0}, {128, 96}, {kWindowWidth - 1, kWindowHeight - 1}})
            EXPECT_TRUE(near(frame.at(x, y), r, g, b))
                << "at " << x << ", " << y << " of colour " << std::hex << c.colour;
    }
}

// 0x80FF0000 over a clear of (0, 0, 200) with the blend factors of each case,
// through both draw calls.
TEST_F(IDirect3DDevice8Test, BlendFactorsApplyToBothDrawCalls) {
    struct Case {
        const char* name;
        std::vector<std::pair<D3DRENDERSTATETYPE, DWORD>> states;
        Rgb expected;
    } cases[] = {
        {"alpha", {{D3DRS_SRCBLEND, D3DBLEND_SRCALPHA}, {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}}, {128, 0, 100}},
        {"additive", {{D3DRS_SRCBLEND, D3DBLEND_SRCALPHA}, {D3DRS_DESTBLEND, D3DBLEND_ONE}}, {128, 0, 200}},
        {"one over", {{D3DRS_SRCBLEND, D3DBLEND_ONE}, {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}}, {255, 0, 100}},
        // ZERO has no translation: the source factor stays ONE.
        {"untranslated factor",
         {{D3DRS_SRCBLEND, D3DBLEND_ONE}, {D3DRS_SRCBLEND, D3DBLEND_ZERO}, {D3DRS_DESTBLEND, D3DBLEND_ONE}},
         {255, 0, 200}},
        {"blending off",
         {{D3DRS_SRCBLEND, D3DBLEND_SRCALPHA}, {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}, {D3DRS_ALPHABLENDENABLE, 0}},
         {255, 0, 0}},
    };
    ASSERT_EQ(device->SetTexture(0, nullptr), 0);
    for (const Case& c : cases)
        for (bool indexed : {false, true}) {
            clear(0xFF0000C8);
            device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
            for (const auto& [state, value] : c.states) ASSERT_EQ(device->SetRenderState(state, value), 0);
            drawFan(quad(16, 16, 64, 32, 0x80FF0000), indexed);
            const Frame frame;
            EXPECT_TRUE(near(frame.logical(40, 30), c.expected.r, c.expected.g, c.expected.b))
                << c.name << (indexed ? " indexed" : " from memory");
            EXPECT_TRUE(near(frame.logical(100, 30), 0, 0, 200)) << c.name << ": outside the quad";
        }
}

// OpenGL reads the vertices in place where it can; where it cannot (data
// off its 4-byte alignment, a stride that is no multiple of 4) they go one
// by one. Both give the same pixels for every primitive type and both draw
// calls, and leave the last vertex's colour and texture coordinates current
// for a following draw of vertices that have none.
TEST_F(IDirect3DDevice8Test, ArraysDrawTheSamePixelsAsVertexByVertex) {
    auto texture = makeTexture(8, 4, [](UINT x, UINT y) { return 0xFF000080u | (x * 32) << 16 | (y * 64) << 8; });
    ASSERT_NE(texture, nullptr);
    // A star of differently coloured vertices: each primitive type makes
    // its own shapes of them.
    std::vector<Vertex> star;
    for (int i = 0; i < 12; ++i) {
        const float angle = static_cast<float>(i) * 0.52f;
        const float reach = i % 2 == 0 ? 44.0f : 20.0f;
        star.push_back({64 + reach * std::cos(angle), 48 + reach * std::sin(angle), 0, 1,
                        0xC0000000u | static_cast<uint32_t>(i * 20) << 16 | static_cast<uint32_t>(255 - i * 20),
                        static_cast<float>(i % 4) / 3.0f, static_cast<float>(i % 3) / 2.0f});
    }
    const struct {
        D3DPRIMITIVETYPE type;
        UINT primitives;
    } cases[] = {{D3DPT_POINTLIST, 12},   {D3DPT_LINELIST, 6},       {D3DPT_LINESTRIP, 11},
                 {D3DPT_TRIANGLELIST, 4}, {D3DPT_TRIANGLESTRIP, 10}, {D3DPT_TRIANGLEFAN, 10}};
    // The vertices `stride` bytes apart behind one unused vertex, reached
    // through reversed indices and a base vertex of 1.
    auto drawIndexed = [&](D3DPRIMITIVETYPE type, UINT primitives, UINT stride) {
        const UINT count = static_cast<UINT>(star.size());
        IDirect3DVertexBuffer8* vb = nullptr;
        ASSERT_EQ(device->CreateVertexBuffer((count + 1) * stride, 0, kVertexFormat, D3DPOOL_MANAGED, &vb), 0);
        const Held<IDirect3DVertexBuffer8> heldVertices(vb);
        BYTE* data = nullptr;
        ASSERT_EQ(vb->Lock(0, 0, &data, 0), 0);
        for (UINT i = 0; i < count; ++i) std::memcpy(data + (1 + i) * stride, &star[i], sizeof(Vertex));
        IDirect3DIndexBuffer8* ib = nullptr;
        ASSERT_EQ(device->CreateIndexBuffer(count * 2, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib), 0);
        const Held<IDirect3DIndexBuffer8> heldIndices(ib);
        ASSERT_EQ(ib->Lock(0, 0, &data, 0), 0);
        for (UINT i = 0; i < count; ++i) {
            const auto index = static_cast<uint16_t>(count - 1 - i);
            std::memcpy(data + 2 * i, &index, 2);
        }
        device->SetStreamSource(0, vb, stride);
        device->SetIndices(ib, 1);
        EXPECT_EQ(device->DrawIndexedPrimitive(type, 0, count, 0, primitives), 0);
        device->SetStreamSource(0, nullptr, 0);
        device->SetIndices(nullptr, 0);
    };
    auto picture = [&](D3DPRIMITIVETYPE type, UINT primitives, bool indexed, bool inPlace) {
        clear(0xFF000000);
        device->SetTexture(0, texture.get());
        device->SetVertexShader(kVertexFormat);
        if (indexed) {
            drawIndexed(type, primitives, inPlace ? 28 : 30);
        } else {
            std::vector<BYTE> bytes(star.size() * sizeof(Vertex) + 1);
            BYTE* first = bytes.data() + (inPlace ? 0 : 1);
            std::memcpy(first, star.data(), star.size() * sizeof(Vertex));
            EXPECT_EQ(device->DrawPrimitiveUP(type, primitives, first, sizeof(Vertex)), 0);
        }
        // Positions alone: the colour and texel are the last vertex's.
        const float corner[4][4] = {{0, 0, 0, 1}, {16, 0, 0, 1}, {16, 16, 0, 1}, {0, 16, 0, 1}};
        device->SetVertexShader(D3DFVF_XYZRHW);
        EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, corner, sizeof corner[0]), 0);
        device->SetTexture(0, nullptr);
        return Frame();
    };
    for (const auto& c : cases)
        for (bool indexed : {false, true}) {
            const Frame arrays = picture(c.type, c.primitives, indexed, true);
            const Frame oneByOne = picture(c.type, c.primitives, indexed, false);
            int differing = 0, lit = 0;
            for (int y = 0; y < kWindowHeight; ++y)
                for (int x = 0; x < kWindowWidth; ++x) {
                    const Rgb a = arrays.at(x, y), b = oneByOne.at(x, y);
                    if (a.r != b.r || a.g != b.g || a.b != b.b) ++differing;
                    if (a.r + a.g + a.b > 0) ++lit;
                }
            EXPECT_EQ(differing, 0) << "type " << c.type << (indexed ? " indexed" : " from memory");
            EXPECT_GT(lit, 16 * 16 * 4) << "type " << c.type << ": the star and the corner drawn";
            // The corner shows the last vertex's texel (0, 0 or 2/3, 1/2 of
            // the texture) tinted by its colour; not black.
            const Rgb inCorner = arrays.logical(8, 8);
            EXPECT_GT(inCorner.r + inCorner.g + inCorner.b, 0) << "type " << c.type;
        }
}

TEST_F(IDirect3DDevice8Test, NormalisedTextureCoordinatesCoverTheWholeTexture) {
    // Left half red, right half green: without scaling to texels the quad
    // would show only the first texel.
    auto texture = makeTexture(8, 4, [](UINT x, UINT) { return x < 4 ? 0xFFFF0000u : 0xFF00FF00u; });
    ASSERT_NE(texture, nullptr);
    clear(0xFF000000);
    ASSERT_EQ(device->SetTexture(0, texture.get()), 0);
    drawFan(quad(0, 0, 64, 32, 0xFFFFFFFF), false);
    device->SetTexture(0, nullptr);
    const Frame frame;
    EXPECT_TRUE(near(frame.logical(8, 16), 255, 0, 0));
    EXPECT_TRUE(near(frame.logical(56, 16), 0, 255, 0));
}

// The viewport is given in logical coordinates and clips in window pixels.
TEST_F(IDirect3DDevice8Test, ViewportClipsDrawingToItsLogicalRectangle) {
    struct Case {
        D3DVIEWPORT8 viewport;
        Box expected;  // window pixels
    } cases[] = {
        {{16, 8, 32, 24, 0, 1}, {32, 16, 95, 63}},
        // X and Y are signed values in unsigned fields.
        {{static_cast<DWORD>(-8), static_cast<DWORD>(-4), 24, 12, 0, 1}, {0, 0, 31, 15}},
    };
    ASSERT_EQ(device->SetTexture(0, nullptr), 0);
    for (const Case& c : cases) {
        clear(0xFF000000);
        ASSERT_EQ(device->SetViewport(&c.viewport), 0);
        drawFan(quad(0, 0, kLogicalWidth, kLogicalHeight, 0xFFFFFFFF), false);
        const Box drawn = Frame().box([](const Rgb& p) { return p.r > 128; });
        EXPECT_EQ(drawn.left, c.expected.left);
        EXPECT_EQ(drawn.top, c.expected.top);
        EXPECT_EQ(drawn.right, c.expected.right);
        EXPECT_EQ(drawn.bottom, c.expected.bottom);
    }
}

// A blind device takes clears, viewports and draws and changes no pixel;
// seeing again, it clips to the viewport set while it was blind.
TEST_F(IDirect3DDevice8Test, BlindFramesChangeNoPixelAndTheViewportHoldsAfterThem) {
    ASSERT_EQ(device->SetTexture(0, nullptr), 0);
    clear(0xFFFF0000);
    device->setBlind(true);
    clear(0xFF00FF00);
    const D3DVIEWPORT8 viewport{16, 8, 32, 24, 0, 1};
    ASSERT_EQ(device->SetViewport(&viewport), 0);
    drawFan(quad(0, 0, kLogicalWidth, kLogicalHeight, 0xFFFFFFFF), false);
    const Box unchanged = Frame().box([](const Rgb& p) { return !near(p, 255, 0, 0); });
    EXPECT_TRUE(unchanged.empty()) << "a pixel changed at (" << unchanged.left << ", " << unchanged.top << ")";

    device->setBlind(false);
    clear(0xFF000000);
    ASSERT_EQ(device->SetViewport(&viewport), 0);
    device->setBlind(true);
    device->setBlind(false);
    drawFan(quad(0, 0, kLogicalWidth, kLogicalHeight, 0xFFFFFFFF), false);
    const Box drawn = Frame().box([](const Rgb& p) { return p.r > 128; });
    EXPECT_EQ(drawn.left, 32);
    EXPECT_EQ(drawn.top, 16);
    EXPECT_EQ(drawn.right, 95);
    EXPECT_EQ(drawn.bottom, 63);
}

TEST_F(IDirect3DDevice8Test, UnknownPrimitiveTypesFailBeforeTakingTheLock) {
    const std::vector<Vertex> vertices = quad(0, 0, 8, 8, 0xFFFFFFFF);
    IDirect3DVertexBuffer8* vb = nullptr;
    IDirect3DIndexBuffer8* ib = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(4 * sizeof(Vertex), 0, kVertexFormat, D3DPOOL_MANAGED, &vb), 0);
    ASSERT_EQ(device->CreateIndexBuffer(8, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib), 0);
    const Held<IDirect3DVertexBuffer8> heldVertices(vb);
    const Held<IDirect3DIndexBuffer8> heldIndices(ib);
    device->SetVertexShader(kVertexFormat);

    // Without a stream source or an index buffer an indexed draw fails too.
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLEFAN, 0, 4, 0, 2), -1);
    device->SetStreamSource(0, vb, sizeof(Vertex));
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLEFAN, 0, 4, 0, 2), -1);
    device->SetIndices(ib, 0);

    // Another thread's calls come back while this one holds the lock.
    IDirect3DDevice8::g_critical_region.Lock();
    auto results = std::async(std::launch::async, [&] {
        std::vector<HRESULT> r;
        for (auto type : {0u, 7u}) {
            r.push_back(device->DrawIndexedPrimitive(static_cast<D3DPRIMITIVETYPE>(type), 0, 4, 0, 2));
            r.push_back(
                device->DrawPrimitiveUP(static_cast<D3DPRIMITIVETYPE>(type), 2, vertices.data(), sizeof(Vertex)));
        }
        return r;
    });
    const bool returned = results.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    IDirect3DDevice8::g_critical_region.Unlock();
    EXPECT_TRUE(returned);
    EXPECT_EQ(results.get(), (std::vector<HRESULT>{-1, -1, -1, -1}));

    device->SetStreamSource(0, nullptr, 0);
    device->SetIndices(nullptr, 0);
}

TEST_F(IDirect3DDevice8Test, IndexedDrawRefusesIndicesBeyondTheirBuffers) {
    LogCapture log;
    IDirect3DVertexBuffer8* vb = nullptr;
    IDirect3DIndexBuffer8* ib = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(4 * sizeof(Vertex), 0, kVertexFormat, D3DPOOL_MANAGED, &vb), 0);
    ASSERT_EQ(device->CreateIndexBuffer(4 * 4, 0, D3DFMT_INDEX32, D3DPOOL_MANAGED, &ib), 0);
    const Held<IDirect3DVertexBuffer8> heldVertices(vb);
    const Held<IDirect3DIndexBuffer8> heldIndices(ib);
    BYTE* data = nullptr;
    ASSERT_EQ(ib->Lock(0, 0, &data, 0), 0);
    const uint32_t indices[4] = {0, 1, 2, 3};
    std::memcpy(data, indices, sizeof indices);
    device->SetVertexShader(kVertexFormat);
    device->SetStreamSource(0, vb, sizeof(Vertex));

    struct Case {
        const char* name;
        UINT baseVertex, startIndex, primitives;
        HRESULT expected;
    } cases[] = {
        {"all inside", 0, 0, 2, 0},
        {"one index too many", 0, 0, 3, -1},
        {"start beyond the indices", 0, 3, 2, -1},
        {"base vertex pushes past the vertices", 1, 0, 2, -1},
    };
    for (const Case& c : cases) {
        device->SetIndices(ib, c.baseVertex);
        EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLEFAN, 0, 4, c.startIndex, c.primitives), c.expected)
            << c.name;
    }
    EXPECT_EQ(log.count("IDirect3DDevice8::DrawIndexedPrimitive(). Index "), 3u);
    // A lock past the end hands out nothing.
    EXPECT_EQ(vb->Lock(4 * sizeof(Vertex) + 1, 0, &data, 0), -1);
    EXPECT_EQ(data, nullptr);

    device->SetStreamSource(0, nullptr, 0);
    device->SetIndices(nullptr, 0);
}

TEST_F(IDirect3DDevice8Test, UnsupportedRequestsAreLoggedAndTheCallGoesOn) {
    LogCapture log;
    EXPECT_EQ(device->SetRenderState(static_cast<D3DRENDERSTATETYPE>(200), 1), 0);
    EXPECT_EQ(device->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_EQUAL), 0);
    EXPECT_EQ(device->SetRenderState(D3DRS_POINTSIZE, 4), 0);
    EXPECT_EQ(device->SetRenderState(D3DRS_LIGHTING, 0), 0);
    EXPECT_EQ(device->SetStreamSource(1, nullptr, 0), 0);
    EXPECT_EQ(device->SetTexture(1, nullptr), 0);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "IDirect3DDevice8::SetRenderState(). Unsupported render state 200",
                               "IDirect3DDevice8::SetRenderState(). Unsupported stencil function 3",
                               "IDirect3DDevice8::SetStreamSource(). Unsupported stream 1",
                           }));
}

TEST_F(IDirect3DDevice8Test, ResetKeepsTheLogicalScreenOverAWindowThatMustShrink) {
    int x = 0, y = 0, desktopWidth = 0, desktopHeight = 0;
    MacGetDesktopRect(x, y, desktopWidth, desktopHeight);
    D3DPRESENT_PARAMETERS big = windowedParameters(static_cast<UINT>(desktopWidth) * 2, kLogicalHeight);
    big.hDeviceWindow = nullptr;  // the window of the previous Reset
    ASSERT_EQ(device->Reset(&big), 0);
    EXPECT_EQ(big.BackBufferWidth, static_cast<UINT>(desktopWidth));
    EXPECT_EQ(big.BackBufferHeight, kLogicalHeight);
    EXPECT_EQ(device->logicalWidth(), static_cast<UINT>(desktopWidth) * 2);
    EXPECT_EQ(device->portWidth(), kWindowWidth);

    // The whole logical screen is still drawn, keeping its shape: a band
    // across the middle of the window as wide as the window. A quad over the
    // screen's left half covers the band's left half.
    ASSERT_EQ(device->BeginScene(), 0);
    clear(0xFF000000);
    device->SetTexture(0, nullptr);
    device->SetVertexShader(kVertexFormat);
    const std::vector<Vertex> left = quad(0, 0, static_cast<float>(desktopWidth), kLogicalHeight, 0xFFFFFFFF);
    ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, left.data(), sizeof(Vertex)), 0);
    const Box drawn = Frame().box([](const Rgb& p) { return p.r > 128; });
    EXPECT_EQ(drawn.left, 0);
    EXPECT_EQ(drawn.right, kWindowWidth / 2 - 1);
    const int band = kWindowWidth * static_cast<int>(kLogicalHeight) / (desktopWidth * 2);
    EXPECT_NEAR(drawn.bottom - drawn.top + 1, band, 1);
    EXPECT_NEAR(drawn.top + drawn.bottom + 1, kWindowHeight, 1) << "centred";

    D3DPRESENT_PARAMETERS none = windowedParameters(kLogicalWidth, kLogicalHeight);
    IDirect3DDevice8 fresh;
    EXPECT_EQ(fresh.Reset(&none), -2) << "no window named and none before";
    EXPECT_EQ(fresh.Reset(nullptr), -1);
}

// The window goes full screen and back as the graph server switches it; the
// texture made before still draws.
TEST_F(IDirect3DDevice8Test, TexturesSurviveAFullScreenSwitch) {
    auto texture = makeTexture(4, 4, [](UINT, UINT) { return 0xFF20C040u; });
    ASSERT_NE(texture, nullptr);
    ID3DXSprite* made = nullptr;
    ASSERT_EQ(D3DXCreateSprite(device, &made), 0);
    const Held<ID3DXSprite> sprite(made);
    clear(0xFF000000);
    ASSERT_EQ(sprite->Draw(texture.get(), nullptr, nullptr, nullptr, 0, nullptr, 0xFFFFFFFF), 0);

    MacSetWindowFullscreen(window, true);
    D3DPRESENT_PARAMETERS full = parameters;
    full.Windowed = false;
    ASSERT_EQ(device->Reset(&full), 0);
    clear(0xFF000000);
    ASSERT_EQ(sprite->Draw(texture.get(), nullptr, nullptr, nullptr, 0, nullptr, 0xFFFFFFFF), 0);

    MacSetWindowFullscreen(window, false);
    MacSetWindowContentRect(window, 0, 0, kWindowWidth, kWindowHeight);
    D3DPRESENT_PARAMETERS windowed = parameters;
    ASSERT_EQ(device->Reset(&windowed), 0);
    ASSERT_EQ(device->portWidth(), kWindowWidth);

    clear(0xFF000000);
    const D3DXVECTOR2 scaling(4, 4);
    const D3DXVECTOR2 at(10, 10);
    ASSERT_EQ(sprite->Draw(texture.get(), nullptr, &scaling, nullptr, 0, &at, 0xFFFFFFFF), 0);
    sprite->End();
    EXPECT_TRUE(near(Frame().logical(17, 17), 0x20, 0xC0, 0x40));
}

}  // namespace
