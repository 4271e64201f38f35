#include "device/ID3DXSprite.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <chrono>
#include <future>
#include <limits>

#include "device/DeviceFixture.h"
#include "support/TestSupport.h"

using namespace device_test;
using vorn_test::LogCapture;

namespace {

using ID3DXSpriteTest = SpriteFixture;

TEST_F(ID3DXSpriteTest, DrawsATintedScaledAndRotatedTexture) {
    // Quadrants: white, red on top; green, blue below.
    auto texture = makeTexture(16, 16, [](UINT x, UINT y) {
        if (y < 8) return x < 8 ? 0xFFFFFFFFu : 0xFFFF0000u;
        return x < 8 ? 0xFF00FF00u : 0xFF0000FFu;
    });
    ASSERT_NE(texture, nullptr);
    clear(0xFF404040);
    // 32 x 16 at (40, 30), a quarter turn counter-clockwise about its middle.
    const D3DXVECTOR2 scaling(2, 1);
    const D3DXVECTOR2 centre(16, 8);
    const D3DXVECTOR2 at(40, 30);
    ASSERT_EQ(sprite->Draw(texture.get(), nullptr, &scaling, &centre, 1.5707964f, &at, 0xFF80FF80), 0);
    sprite->End();
    const Frame frame;

    // Turned, the rectangle stands 16 wide and 32 high about (56, 38).
    const Box drawn = frame.box(
        [](const Rgb& p) { return std::abs(p.r - 64) > 20 || std::abs(p.g - 64) > 20 || std::abs(p.b - 64) > 20; });
    EXPECT_NEAR(drawn.left, 2 * 48, 2);
    EXPECT_NEAR(drawn.right, 2 * 64 - 1, 2);
    EXPECT_NEAR(drawn.top, 2 * 22, 2);
    EXPECT_NEAR(drawn.bottom, 2 * 54 - 1, 2);

    // Counter-clockwise: the top-left quadrant ends at the bottom left. The
    // tint halves red and blue.
    EXPECT_TRUE(near(frame.logical(52, 46), 128, 255, 128)) << "white";
    EXPECT_TRUE(near(frame.logical(52, 30), 128, 0, 0)) << "red";
    EXPECT_TRUE(near(frame.logical(60, 30), 0, 0, 128)) << "blue";
    EXPECT_TRUE(near(frame.logical(60, 46), 0, 255, 0)) << "green";
}

TEST_F(ID3DXSpriteTest, SourceRectangleAndScalingGiveTheDrawnSize) {
    // Inside the source rectangle (10, 20) - (30, 60): green above y 40,
    // blue below; red all around it.
    auto texture = makeTexture(64, 64, [](UINT x, UINT y) {
        if (x < 10 || x >= 30 || y < 20 || y >= 60) return 0xFFFF0000u;
        return y < 40 ? 0xFF00FF00u : 0xFF0000FFu;
    });
    ASSERT_NE(texture, nullptr);
    clear(0xFF000000);
    const RECT source{10, 20, 30, 60};
    const D3DXVECTOR2 scaling(2, 0.5f);
    const D3DXVECTOR2 at(20.9f, 30.6f);  // truncated to (20, 30)
    ASSERT_EQ(sprite->Draw(texture.get(), &source, &scaling, nullptr, 0, &at, 0xFFFFFFFF), 0);
    sprite->End();
    const Frame frame;

    // 40 x 20 logical pixels at (20, 30).
    const Box drawn = frame.box([](const Rgb& p) { return p.r + p.g + p.b > 40; });
    EXPECT_EQ(drawn.left, 40);
    EXPECT_EQ(drawn.top, 60);
    EXPECT_EQ(drawn.right, 119);
    EXPECT_EQ(drawn.bottom, 99);
    // Only the source texels show: away from the filtered edge no red at all.
    for (int y = 62; y <= 97; ++y)
        for (int x = 44; x <= 115; ++x) ASSERT_LT(frame.at(x, y).r, 8) << x << ", " << y;
    EXPECT_TRUE(near(frame.at(80, 70), 0, 255, 0));
    EXPECT_TRUE(near(frame.at(80, 90), 0, 0, 255));
}

// A texture of any size is sampled up to its edges and never wraps to its
// other side: a 3 x 5 picture, red in its left column and blue in its
// right, stretched ten times, shows pure red and pure blue at its edges.
TEST_F(ID3DXSpriteTest, ATextureOfAnySizeEndsAtItsOwnEdges) {
    auto texture = makeTexture(3, 5, [](UINT x, UINT) {
        return x == 0 ? 0xFFFF0000u : x == 2 ? 0xFF0000FFu : 0xFF00FF00u;
    });
    ASSERT_NE(texture, nullptr);
    clear(0xFF000000);
    const D3DXVECTOR2 scaling(10, 10);
    const D3DXVECTOR2 at(10, 10);
    ASSERT_EQ(sprite->Draw(texture.get(), nullptr, &scaling, nullptr, 0, &at, 0xFFFFFFFF), 0);
    sprite->End();
    const Frame frame;
    for (int y : {10, 30, 59}) {
        EXPECT_TRUE(near(frame.logical(10, y), 255, 0, 0)) << y;
        EXPECT_TRUE(near(frame.logical(39, y), 0, 0, 255)) << y;
        // The middle texel, filtered a little toward its neighbours.
        EXPECT_TRUE(near(frame.logical(24, y), 0, 255, 0, 24)) << y;
    }
}

// Sprites go through the device's shader while stage 0 multiplies the
// texture by the vertex colour, and through the fixed-function state when
// it is set to combine otherwise; either way no program stays current for
// what draws after them.
TEST_F(ID3DXSpriteTest, SpritesUseTheShaderOnlyWhileStageZeroModulates) {
    auto texture = makeTexture(4, 4, [](UINT, UINT) { return 0xFF8040FFu; });
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(device->spriteProgram(), 0u) << "this context has shaders";
    const D3DXVECTOR2 scaling(4, 4);
    const D3DXVECTOR2 at(8, 8);
    auto drawn = [&] {
        clear(0xFF000000);
        EXPECT_EQ(sprite->Draw(texture.get(), nullptr, &scaling, nullptr, 0, &at, 0xFF808080), 0);
        sprite->End();
        GLint current = -1;
        glGetIntegerv(GL_CURRENT_PROGRAM, &current);
        EXPECT_EQ(current, 0);
        return Frame().logical(10, 10);
    };
    // Texture times colour.
    EXPECT_TRUE(near(drawn(), 0x40, 0x20, 0x80));

    // The vertex colour alone (the second argument): no shader.
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    EXPECT_EQ(device->spriteProgram(), 0u);
    EXPECT_TRUE(near(drawn(), 0x80, 0x80, 0x80));

    // An operation the device does not take changes nothing.
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_ADD);
    EXPECT_EQ(device->spriteProgram(), 0u);

    // Back to texture times colour, the arguments either way round.
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    EXPECT_NE(device->spriteProgram(), 0u);
    EXPECT_TRUE(near(drawn(), 0x40, 0x20, 0x80));
}

TEST_F(ID3DXSpriteTest, DrawWithoutATextureFailsAndIsLogged) {
    LogCapture log;
    EXPECT_EQ(sprite->Draw(nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0xFFFFFFFF), -1);
    EXPECT_TRUE(log.contains("ID3DXSprite::Draw(). Texture has no OpenGL name"));
}

// A sprite whose place or drawn size is no int is far off the screen or
// not a number: it is left out without a word, and the batch goes on.
TEST_F(ID3DXSpriteTest, ASpriteWhosePlaceOrSizeIsNoIntIsLeftOutQuietly) {
    auto texture = makeTexture(4, 4, [](UINT, UINT) { return 0xFFFF0000u; });
    ASSERT_NE(texture, nullptr);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        D3DXVECTOR2 at;
        D3DXVECTOR2 scaling;
    } cases[] = {
        {"far left", {-3.3e28f, 4}, {1, 1}},
        {"far right", {2147483648.0f, 4}, {1, 1}},
        {"far down", {4, 1e30f}, {1, 1}},
        {"x not a number", {nan, 4}, {1, 1}},
        {"y infinite", {4, std::numeric_limits<float>::infinity()}, {1, 1}},
        {"too wide", {4, 4}, {1e30f, 1}},
        {"a height far below 0", {4, 4}, {1, -1e30f}},
        {"a scale that is not a number", {4, 4}, {nan, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clear(0xFF000000);
        LogCapture log;
        IDirect3DDevice8::resetDrawCallCount();
        EXPECT_EQ(sprite->Draw(texture.get(), nullptr, &c.scaling, nullptr, 0, &c.at, 0xFFFFFFFF), 0);
        sprite->End();
        EXPECT_EQ(IDirect3DDevice8::drawCallCount(), 0u);
        EXPECT_TRUE(log.raw().empty()) << log.raw();
        const Frame frame;
        EXPECT_TRUE(frame.box([](const Rgb& p) { return p.r > 40; }).empty());
    }
    // The lock was never taken: a sprite in range draws as ever.
    clear(0xFF000000);
    const D3DXVECTOR2 at(4, 4);
    ASSERT_EQ(sprite->Draw(texture.get(), nullptr, nullptr, nullptr, 0, &at, 0xFFFFFFFF), 0);
    sprite->End();
    EXPECT_TRUE(near(Frame().logical(5, 5), 255, 0, 0));
}

}  // namespace

namespace {

// Sprites are gathered, one submission for each run of one texture, until
// something else touches OpenGL; that draws them first, so the picture is
// what drawing each at once gives.
TEST_F(ID3DXSpriteTest, SpritesAreGatheredUntilSomethingElseTouchesOpenGL) {
    auto red = makeTexture(4, 4, [](UINT, UINT) { return 0xFFFF0000u; });
    auto blue = makeTexture(4, 4, [](UINT, UINT) { return 0xFF0000FFu; });
    clear(0xFF000000);
    auto at = [](float x, float y) { return D3DXVECTOR2(x, y); };
    const D3DXVECTOR2 scaling(4, 4);
    // Both on the card already: a texture's first upload would draw what
    // was gathered before it.
    device->SetTexture(0, red.get());
    device->SetTexture(0, blue.get());
    device->SetTexture(0, nullptr);

    IDirect3DDevice8::resetDrawCallCount();
    for (int i = 0; i < 5; ++i) {
        const D3DXVECTOR2 p = at(4.0f + 20.0f * static_cast<float>(i), 4);
        sprite->Draw(red.get(), nullptr, &scaling, nullptr, 0, &p, 0xFFFFFFFF);
    }
    EXPECT_EQ(IDirect3DDevice8::drawCallCount(), 0u);  // gathered
    // Another texture, over the last red one: gathered too, drawn after the reds.
    const D3DXVECTOR2 over = at(84, 4);
    sprite->Draw(blue.get(), nullptr, &scaling, nullptr, 0, &over, 0xFFFFFFFF);
    EXPECT_EQ(IDirect3DDevice8::drawCallCount(), 0u);
    // A state change in the middle of a batch splits it, in order: the
    // three runs so far go out first.
    const D3DXVECTOR2 below = at(4, 40);
    sprite->Draw(red.get(), nullptr, &scaling, nullptr, 0, &below, 0xFFFFFFFF);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    EXPECT_EQ(IDirect3DDevice8::drawCallCount(), 3u);
    const D3DXVECTOR2 additive = at(4, 40);
    sprite->Draw(blue.get(), nullptr, &scaling, nullptr, 0, &additive, 0xFFFFFFFF);
    sprite->End();
    EXPECT_EQ(IDirect3DDevice8::drawCallCount(), 4u);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);

    const Frame frame;
    EXPECT_TRUE(near(frame.logical(10, 10), 255, 0, 0));
    EXPECT_TRUE(near(frame.logical(90, 10), 0, 0, 255)) << "drawn over the red one";
    EXPECT_TRUE(near(frame.logical(10, 46), 255, 0, 255)) << "blue added to red";
}

TEST_F(ID3DXSpriteTest, ChangedTextureDrawsTheGatheredSpritesWithItsOldPicture) {
    auto texture = makeTexture(4, 4, [](UINT, UINT) { return 0xFFFF0000u; });
    clear(0xFF000000);
    const D3DXVECTOR2 scaling(4, 4);
    const D3DXVECTOR2 first(4, 4), second(40, 4);
    sprite->Draw(texture.get(), nullptr, &scaling, nullptr, 0, &first, 0xFFFFFFFF);

    D3DLOCKED_RECT locked{};
    texture->LockRect(0, &locked, nullptr, 0);
    auto* pixels = static_cast<uint32_t*>(locked.pBits);
    for (int i = 0; i < 16; ++i) pixels[i] = 0xFF00FF00u;
    texture->UnlockRect(0);
    sprite->Draw(texture.get(), nullptr, &scaling, nullptr, 0, &second, 0xFFFFFFFF);
    sprite->End();

    const Frame frame;
    EXPECT_TRUE(near(frame.logical(10, 10), 255, 0, 0));
    EXPECT_TRUE(near(frame.logical(46, 10), 0, 255, 0));
}

// Gathering touches no OpenGL: the batch holds the device's lock from its
// first sprite until it is drawn, so another thread's OpenGL work waits
// for the batch and never sees it half made.
TEST_F(ID3DXSpriteTest, TheBatchHoldsTheDevicesLockUntilItIsDrawn) {
    auto texture = makeTexture(4, 4, [](UINT, UINT) { return 0xFFFF0000u; });
    clear(0xFF000000);
    const D3DXVECTOR2 first(4, 4), second(20, 4);
    ASSERT_EQ(sprite->Draw(texture.get(), nullptr, nullptr, nullptr, 0, &first, 0xFFFFFFFF), 0);
    auto other = std::async(std::launch::async, [] {
        IDirect3DDevice8::g_critical_region.Lock();
        IDirect3DDevice8::g_critical_region.Unlock();
    });
    EXPECT_EQ(other.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    ASSERT_EQ(sprite->Draw(texture.get(), nullptr, nullptr, nullptr, 0, &second, 0xFFFFFFFF), 0);
    EXPECT_EQ(other.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    sprite->End();
    EXPECT_EQ(other.wait_for(std::chrono::seconds(60)), std::future_status::ready);

    const Frame frame;
    EXPECT_TRUE(near(frame.logical(5, 5), 255, 0, 0));
    EXPECT_TRUE(near(frame.logical(21, 5), 255, 0, 0));
}

}  // namespace

namespace {

// On a picture the size of the logical screen, a sprite drawn 1:1 (its
// texels at the window's pixels) samples its texture nearest, and one
// tinted white skips the multiplication by its colour; the pixels must be
// those of the same rectangle drawn by the device's own textured
// primitives, which filter bilinearly and multiply by the vertex colour:
// over a grainy picture, with pictures opaque and translucent, tinted or
// not, blended, added or not blended.
TEST_F(ID3DXSpriteTest, ASpriteDrawnOneToOneGivesThePixelsOfTheFilteredDraw) {
    parameters = windowedParameters(kWindowWidth, kWindowHeight);
    ASSERT_EQ(device->Reset(&parameters), 0);
    uint32_t grain = 12345;
    const auto noise = [&grain] {
        grain = grain * 1103515245u + 12345u;
        return grain >> 8;
    };
    auto ground = makeTexture(kWindowWidth, kWindowHeight, [&](UINT, UINT) { return 0xFF000000u | noise(); });
    // Every alpha from clear to opaque.
    auto translucent = makeTexture(61, 37, [&](UINT, UINT) { return noise() << 8 | noise() % 251; });
    auto opaque = makeTexture(61, 37, [&](UINT, UINT) { return 0xFF000000u | noise(); });
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(translucent, nullptr);
    ASSERT_NE(opaque, nullptr);
    struct Case {
        const char* what;
        IDirect3DTexture8* texture;
        D3DCOLOR tint;
        bool blended;
        DWORD destination;
    };
    const Case cases[] = {
        {"opaque, white, not blended", opaque.get(), 0xFFFFFFFF, false, D3DBLEND_INVSRCALPHA},
        {"opaque, grey, not blended", opaque.get(), 0xFFC0C0C0, false, D3DBLEND_INVSRCALPHA},
        {"opaque, white, blended", opaque.get(), 0xFFFFFFFF, true, D3DBLEND_INVSRCALPHA},
        {"translucent, white, blended", translucent.get(), 0xFFFFFFFF, true, D3DBLEND_INVSRCALPHA},
        {"translucent, half faded, blended", translucent.get(), 0x80FFFFFF, true, D3DBLEND_INVSRCALPHA},
        {"translucent, tinted, added", translucent.get(), 0xC0FF8040, true, D3DBLEND_ONE},
    };
    // Over the grainy picture (alone without a case): a part of the
    // picture at (97, 41) and the whole picture at (20, 120), as 1:1
    // sprites or as the device's filtered primitives.
    const auto draw = [&](const Case* c, bool sprites) {
        clear(0xFF000000);
        const D3DXVECTOR2 corner(0, 0);
        sprite->Draw(ground.get(), nullptr, nullptr, nullptr, 0, &corner, 0xFFFFFFFF);
        sprite->End();
        if (c == nullptr) return Frame();
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, c->blended ? 1 : 0);
        device->SetRenderState(D3DRS_DESTBLEND, c->destination);
        if (sprites) {
            const RECT part{7, 5, 50, 31};
            const D3DXVECTOR2 at(97, 41), whole(20, 120);
            sprite->Draw(c->texture, &part, nullptr, nullptr, 0, &at, c->tint);
            sprite->Draw(c->texture, nullptr, nullptr, nullptr, 0, &whole, c->tint);
            sprite->End();
        } else {
            const Vertex fan[] = {
                {97, 41, 0, 1, c->tint, 7 / 61.0f, 5 / 37.0f},
                {140, 41, 0, 1, c->tint, 50 / 61.0f, 5 / 37.0f},
                {140, 67, 0, 1, c->tint, 50 / 61.0f, 31 / 37.0f},
                {97, 67, 0, 1, c->tint, 7 / 61.0f, 31 / 37.0f},
            };
            device->SetVertexShader(kVertexFormat);
            device->SetTexture(0, c->texture);
            device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, fan, sizeof(Vertex));
            const std::vector<Vertex> whole = quad(20, 120, 61, 37, c->tint);
            device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, whole.data(), sizeof(Vertex));
            device->SetTexture(0, nullptr);
        }
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
        device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        return Frame();
    };
    const auto differing = [](const Frame& a, const Frame& b) {
        int count = 0;
        for (int y = 0; y < kWindowHeight; ++y)
            for (int x = 0; x < kWindowWidth; ++x) {
                const Rgb p = a.at(x, y), q = b.at(x, y);
                if (p.r != q.r || p.g != q.g || p.b != q.b) ++count;
            }
        return count;
    };
    const Frame bare = draw(nullptr, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Frame filtered = draw(&c, false);
        const Frame sprites = draw(&c, true);
        EXPECT_EQ(differing(filtered, sprites), 0);
        // Both pictures are there, over most of their 43 x 26 and 61 x 37 pixels.
        EXPECT_GT(differing(bare, sprites), 3000);
    }
}

}  // namespace
