/*
 * Tests the adapter object made by Direct3DCreate8. The fixture chooses an SDL video driver,
 * starts the platform and creates the adapter, and tears them down in reverse order. The tests
 * check four things: the current display mode appears among the enumerated modes, every adapter
 * index but 0 fails, the identifier mirrors OpenGL's renderer and version strings once a context
 * is current, and CreateDevice hands out no device it cannot reset.
 */
#include "device/IDirect3D8.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "device/IDirect3DDevice8.h"
#include "platform/MacUtils.h"
#include "platform/MacWindow.h"

namespace {

class IDirect3D8Test : public ::testing::Test {
protected:
    void SetUp() override {
        // Picks x11 when DISPLAY is set and offscreen otherwise; with overwrite 0, a driver
        // already named in the environment is kept.
        setenv("SDL_VIDEODRIVER", std::getenv("DISPLAY") != nullptr ? "x11" : "offscreen", 0);
        ASSERT_TRUE(MacInitPlatform());
        adapter = Direct3DCreate8(D3D_SDK_VERSION);
        ASSERT_NE(adapter, nullptr);
    }
    void TearDown() override {
        if (adapter != nullptr) adapter->Release();
        MacShutdownPlatform();
    }

    IDirect3D8* adapter = nullptr;
};

TEST_F(IDirect3D8Test, TheCurrentModeIsOneOfTheListedModes) {
    D3DDISPLAYMODE current{};
    // This value is set first, so the test only passes if GetAdapterDisplayMode writes a format
    // from the mode list over it.
    current.Format = static_cast<D3DFORMAT>(0xABCD);
    ASSERT_EQ(adapter->GetAdapterDisplayMode(0, &current), 0);
    const UINT count = adapter->GetAdapterModeCount(0);
    ASSERT_GE(count, 1u);
    bool listed = false;
    for (UINT i = 0; i < count; ++i) {
        D3DDISPLAYMODE mode{};
        ASSERT_EQ(adapter->EnumAdapterModes(0, i, &mode), 0) << i;
        listed =
            listed || (mode.Width == current.Width && mode.Height == current.Height && mode.Format == current.Format);
    }
    EXPECT_TRUE(listed) << current.Width << "x" << current.Height << " format " << current.Format;
    D3DDISPLAYMODE beyond{};
    // An index equal to the count is one past the last mode and must fail with -1.
    EXPECT_EQ(adapter->EnumAdapterModes(0, count, &beyond), -1);
    // A display of 8 bits a channel is a 32-bit mode, whatever SDL counts.
    if (std::getenv("DISPLAY") != nullptr) {
        EXPECT_EQ(current.Format, D3DFMT_A8R8G8B8);
    }
}

TEST_F(IDirect3D8Test, OnlyAdapterZeroExists) {
    D3DDISPLAYMODE mode{};
    D3DADAPTER_IDENTIFIER8 identifier{};
    EXPECT_EQ(adapter->GetAdapterDisplayMode(1, &mode), -1);
    EXPECT_EQ(adapter->EnumAdapterModes(1, 0, &mode), -1);
    EXPECT_EQ(adapter->GetAdapterModeCount(1), 0u);
    EXPECT_EQ(adapter->GetAdapterIdentifier(1, 0, &identifier), -1);
    // Nonzero values go in first, so the next checks prove GetAdapterIdentifier zeroes these
    // fields when no window context has been made current.
    identifier.VendorId = 7;
    identifier.Description[0] = 'x';
    EXPECT_EQ(adapter->GetAdapterIdentifier(0, 0, &identifier), 0);
    EXPECT_EQ(identifier.VendorId, 0u);
    EXPECT_EQ(identifier.Description[0], '\0');

    D3DPRESENT_PARAMETERS parameters{};
    parameters.Windowed = true;
    // A non-null dummy pointer, never dereferenced, shows whether CreateDevice sets the output to
    // null on failure.
    IDirect3DDevice8* device = reinterpret_cast<IDirect3DDevice8*>(this);
    EXPECT_EQ(adapter->CreateDevice(1, D3DDEVTYPE_HAL, nullptr, 0, &parameters, &device), -1);
    EXPECT_EQ(device, nullptr);
}

// Once a window's OpenGL context is current, the adapter is named as OpenGL
// names it; the version numbers it has not stay 0.
TEST_F(IDirect3D8Test, TheAdapterIsWhatOpenGLReports) {
    WindowRef window = nullptr;
    ASSERT_EQ(MacCreateWindow(0, 0, 64, 48, "adapter", nullptr, nullptr, &window), 1);
    MacMakeCurrent(window);
    D3DADAPTER_IDENTIFIER8 identifier{};
    ASSERT_EQ(adapter->GetAdapterIdentifier(0, 0, &identifier), 0);
    const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    MacDisposeWindow(window);
    EXPECT_FALSE(renderer.empty());
    EXPECT_EQ(std::string(identifier.Description), renderer);
    // rfind from position 0 returns 0 only when Driver starts with "OpenGL " followed by the
    // version string.
    EXPECT_EQ(std::string(identifier.Driver).rfind("OpenGL " + version, 0), 0u) << identifier.Driver;
    EXPECT_EQ(identifier.DriverVersion.LowPart, 0u);
    EXPECT_EQ(identifier.DriverVersion.HighPart, 0);
}

TEST_F(IDirect3D8Test, ADeviceThatCannotResetIsNotHandedOut) {
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = 64;
    parameters.BackBufferHeight = 48;
    parameters.Windowed = true;
    IDirect3DDevice8* device = reinterpret_cast<IDirect3DDevice8*>(this);
    // The -2 result, unlike the -1 for a bad adapter index, marks this failure, where neither
    // parameters nor focus window names a window.
    EXPECT_EQ(adapter->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &parameters, &device), -2);
    EXPECT_EQ(device, nullptr);
}

}  // namespace
