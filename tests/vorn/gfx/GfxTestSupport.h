#pragma once

// A small real graph server under Xvfb (or SDL's window-less GL) for the
// picture classes, and a reader of what was drawn.

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "device/ID3DXSprite.h"
#include "device/IDirect3DDevice8.h"
#include "platform/MacUtils.h"
#include "support/QuietApp.h"
#include "vorn/app/aApplication.h"
#include "vorn/gfx/aGraphServer.h"

namespace gfx_test {

constexpr int kScreenWidth = 128;
constexpr int kScreenHeight = 96;

using QuietApp = vorn_test::QuietApp;

struct Rgba {
    int r, g, b, a;
};

inline ::testing::AssertionResult near(const Rgba& got, int r, int g, int b, int tolerance = 3) {
    if (std::abs(got.r - r) <= tolerance && std::abs(got.g - g) <= tolerance && std::abs(got.b - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << "), expected (" << r
                                         << ", " << g << ", " << b << ") +-" << tolerance;
}

// What the back buffer holds now (the sprites gathered so far drawn first),
// rows from the top as the screen shows them.
class Screen {
public:
    explicit Screen(aGraphServer& graph) : m_width(graph.getWindowWidth()), m_height(graph.getWindowHeight()) {
        IDirect3DDevice8* device = graph.getDevice();
        IDirect3DDevice8::Scope scope(device);
        device->flushPending();
        glFinish();
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        m_rgba.resize(static_cast<size_t>(m_width) * m_height * 4);
        glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, m_rgba.data());
    }
    Rgba at(int x, int y) const {
        const size_t i = (static_cast<size_t>(m_height - 1 - y) * m_width + static_cast<size_t>(x)) * 4;
        return Rgba{m_rgba[i], m_rgba[i + 1], m_rgba[i + 2], m_rgba[i + 3]};
    }

private:
    int m_width;
    int m_height;
    std::vector<unsigned char> m_rgba;
};

// An application and a windowed 32-bit graph server of 128 x 96.
class GraphFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", std::getenv("DISPLAY") != nullptr ? "x11" : "offscreen", 0);
        graph = std::make_unique<aGraphServer>(kScreenWidth, kScreenHeight, false, true, "gfx", 101, false, false);
        ASSERT_NE(graph->getDevice(), nullptr);
        ASSERT_EQ(graph->getWindowWidth(), kScreenWidth);
    }
    void TearDown() override {
        graph.reset();
        MacShutdownPlatform();
    }

    QuietApp app;
    std::unique_ptr<aGraphServer> graph;
};

}  // namespace gfx_test
