#pragma once

// A small window with a device whose logical screen (128 x 96) is half the
// window's size (256 x 192), so every logical pixel covers 2 x 2 window
// pixels, and a reader of the back buffer.

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "device/d3d8.h"
#include "platform/MacUtils.h"
#include "platform/MacWindow.h"

namespace device_test {

constexpr int kWindowWidth = 256;
constexpr int kWindowHeight = 192;
constexpr UINT kLogicalWidth = 128;
constexpr UINT kLogicalHeight = 96;

// Owns an object of the drawing layer and releases it.
struct Releaser {
    template <typename T>
    void operator()(T* object) const {
        if (object != nullptr) object->Release();
    }
};
template <typename T>
using Held = std::unique_ptr<T, Releaser>;

struct Rgb {
    int r, g, b;
};

// Within `tolerance` of each channel of 0xRRGGBB-style expectations.
inline ::testing::AssertionResult near(const Rgb& got, int r, int g, int b, int tolerance = 3) {
    if (std::abs(got.r - r) <= tolerance && std::abs(got.g - g) <= tolerance && std::abs(got.b - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << "), expected (" << r
                                         << ", " << g << ", " << b << ") +-" << tolerance;
}

// Inclusive box in window pixels.
struct Box {
    int left = kWindowWidth, top = kWindowHeight, right = -1, bottom = -1;
    bool empty() const { return right < left; }
};

// The back buffer, rows from the top as the screen shows them.
class Frame {
public:
    Frame() : m_rgba(static_cast<size_t>(kWindowWidth) * kWindowHeight * 4) {
        glFinish();
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        std::vector<unsigned char> upsideDown(m_rgba.size());
        glReadPixels(0, 0, kWindowWidth, kWindowHeight, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.data());
        const size_t row = static_cast<size_t>(kWindowWidth) * 4;
        for (int y = 0; y < kWindowHeight; ++y)
            std::memcpy(&m_rgba[static_cast<size_t>(y) * row],
                        &upsideDown[static_cast<size_t>(kWindowHeight - 1 - y) * row], row);
    }

    // A window pixel.
    Rgb at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * kWindowWidth + x) * 4;
        return Rgb{m_rgba[i], m_rgba[i + 1], m_rgba[i + 2]};
    }
    // The middle of a logical pixel.
    Rgb logical(int x, int y) const { return at(2 * x + 1, 2 * y + 1); }

    // The box of the window pixels for which `test` holds.
    Box box(const std::function<bool(const Rgb&)>& test) const {
        Box b;
        for (int y = 0; y < kWindowHeight; ++y)
            for (int x = 0; x < kWindowWidth; ++x)
                if (test(at(x, y))) {
                    b.left = std::min(b.left, x);
                    b.right = std::max(b.right, x);
                    b.top = std::min(b.top, y);
                    b.bottom = std::max(b.bottom, y);
                }
        return b;
    }

private:
    std::vector<unsigned char> m_rgba;
};

// One vertex of the engine's format (XYZRHW | DIFFUSE | TEX1).
struct Vertex {
    float x, y, z, rhw;
    uint32_t colour;
    float u, v;
};
constexpr DWORD kVertexFormat = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// A rectangle as four vertices of a triangle fan, texture 0..1 across it.
inline std::vector<Vertex> quad(float x, float y, float w, float h, uint32_t colour) {
    return {{x, y, 0, 1, colour, 0, 0},
            {x + w, y, 0, 1, colour, 1, 0},
            {x + w, y + h, 0, 1, colour, 1, 1},
            {x, y + h, 0, 1, colour, 0, 1}};
}

inline D3DPRESENT_PARAMETERS windowedParameters(UINT width, UINT height) {
    D3DPRESENT_PARAMETERS p{};
    p.BackBufferWidth = width;
    p.BackBufferHeight = height;
    p.BackBufferFormat = D3DFMT_A8R8G8B8;
    p.BackBufferCount = 1;
    p.SwapEffect = D3DSWAPEFFECT_COPY;
    p.Windowed = true;
    return p;
}

class DeviceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Xvfb when there is a display, else SDL's window-less GL.
        setenv("SDL_VIDEODRIVER", std::getenv("DISPLAY") != nullptr ? "x11" : "offscreen", 0);
        ASSERT_TRUE(MacInitPlatform());
        ASSERT_EQ(MacCreateWindow(0, 0, kWindowWidth, kWindowHeight, "device", nullptr, nullptr, &window), 1);
        adapter = Direct3DCreate8(D3D_SDK_VERSION);
        ASSERT_NE(adapter, nullptr);
        parameters = windowedParameters(kLogicalWidth, kLogicalHeight);
        ASSERT_EQ(
            adapter->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &parameters, &device),
            0);
        ASSERT_NE(device, nullptr);
    }

    void TearDown() override {
        if (device != nullptr) device->Release();
        if (adapter != nullptr) adapter->Release();
        MacDisposeWindow(window);
        MacShutdownPlatform();
    }

    void clear(D3DCOLOR colour) {
        const D3DVIEWPORT8 whole{0, 0, device->logicalWidth(), device->logicalHeight(), 0, 1};
        device->SetViewport(&whole);
        ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, colour, 1, 0), 0);
    }

    // A texture of `width` x `height` filled by `at(x, y)`.
    Held<IDirect3DTexture8> makeTexture(UINT width, UINT height, const std::function<uint32_t(UINT, UINT)>& at) {
        IDirect3DTexture8* made = nullptr;
        EXPECT_EQ(D3DXCreateTexture(device, width, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &made), 0);
        Held<IDirect3DTexture8> texture(made);
        if (texture == nullptr) return texture;
        D3DLOCKED_RECT locked{};
        EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), 0);
        for (UINT y = 0; y < height; ++y)
            for (UINT x = 0; x < width; ++x)
                static_cast<uint32_t*>(locked.pBits)[y * (static_cast<UINT>(locked.Pitch) / 4) + x] = at(x, y);
        texture->UnlockRect(0);
        return texture;
    }

    WindowRef window = nullptr;
    IDirect3D8* adapter = nullptr;
    IDirect3DDevice8* device = nullptr;
    D3DPRESENT_PARAMETERS parameters{};
};

// The device fixture with a sprite batch drawing with its device.
class SpriteFixture : public DeviceFixture {
protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        if (device != nullptr) {
            ASSERT_EQ(D3DXCreateSprite(device, &sprite), 0);
        }
    }
    void TearDown() override {
        if (sprite != nullptr) sprite->Release();
        DeviceFixture::TearDown();
    }

    ID3DXSprite* sprite = nullptr;
};

}  // namespace device_test
