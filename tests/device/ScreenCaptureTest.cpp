/*
 * Each test draws on the fixture's device, reads it back with CapturePicture and checks the
 * capture's size, where a filled rectangle lands and the colours around it. One test also writes
 * the capture with WritePngFile and decodes the file with DecodePicture, so a PNG round trip must
 * give back the same words. The fixture's fill and boxOf helpers do the drawing and the measuring,
 * and BeginScene comes before any drawing. A last test shows that a device without a window cannot
 * be captured.
 */
#include "device/ScreenCapture.h"

#include <gtest/gtest.h>

#include "DeviceFixture.h"
#include "device/PictureDecoder.h"
#include "support/TestSupport.h"

namespace {

using namespace device_test;

class ScreenCapture : public DeviceFixture {
protected:
    void fill(float x, float y, float w, float h, uint32_t colour) {
        // With no texture bound, the quad takes its colour from the vertices alone, so the capture
        // can be matched against `colour` exactly.
        device->SetTexture(0, nullptr);
        device->SetVertexShader(kVertexFormat);
        const std::vector<Vertex> q = quad(x, y, w, h, colour);
        ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, q.data(), sizeof(Vertex)), 0);
    }

    // The box of the captured pixels equal to `colour`.
    static Box boxOf(const std::vector<uint32_t>& pixels, uint32_t width, uint32_t colour) {
        Box b;
        for (size_t i = 0; i < pixels.size(); ++i) {
            if (pixels[i] != colour) continue;
            // Pixels are row-major: with width 256, index 515 is x 3, y 2.
            const int x = static_cast<int>(i % width), y = static_cast<int>(i / width);
            b.left = std::min(b.left, x);
            b.right = std::max(b.right, x);
            b.top = std::min(b.top, y);
            b.bottom = std::max(b.bottom, y);
        }
        return b;
    }
};

// The capture is the window's picture at the window's scale, top row first.
TEST_F(ScreenCapture, ReadsTheSceneAsTheWindowShowsIt) {
    ASSERT_EQ(device->BeginScene(), 0);
    clear(0xFF000000);
    fill(10, 5, 20, 10, 0xFFFF0000);
    uint32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(CapturePicture(*device, width, height, pixels));
    EXPECT_EQ(width, static_cast<uint32_t>(kWindowWidth));
    EXPECT_EQ(height, static_cast<uint32_t>(kWindowHeight));
    ASSERT_EQ(pixels.size(), static_cast<size_t>(width) * height);
    const Box red = boxOf(pixels, width, 0xFFFF0000);
    // The logical rectangle at 10,5 of size 20 x 10 shows at 20..59 and 10..29, so the window here
    // is at twice the logical scale, and the count below is 40 x 20.
    EXPECT_EQ(red.left, 20);
    EXPECT_EQ(red.top, 10);
    EXPECT_EQ(red.right, 59);
    EXPECT_EQ(red.bottom, 29);
    EXPECT_EQ(pixels[0], 0xFF000000u);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0xFFFF0000u), 40 * 20);
}

// A logical screen of another shape than the window is drawn between black
// bars; only the picture between them is captured.
TEST_F(ScreenCapture, LeavesOutTheBarsBesideThePicture) {
    D3DPRESENT_PARAMETERS tall = windowedParameters(kLogicalWidth, kLogicalHeight * 2);
    ASSERT_EQ(device->Reset(&tall), 0);
    // A 128 x 192 picture scaled to fit 256 x 192 is 128 wide, so its bar on the left is 64
    // pixels.
    ASSERT_EQ(device->picture().x, kWindowWidth / 4);  // 128 x 192 in 256 x 192
    ASSERT_EQ(device->BeginScene(), 0);
    clear(0xFF00FF00);
    fill(0, 0, 10, 4, 0xFFFFFFFF);
    uint32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(CapturePicture(*device, width, height, pixels));
    EXPECT_EQ(width, kLogicalWidth);
    EXPECT_EQ(height, kLogicalHeight * 2);
    const Box white = boxOf(pixels, width, 0xFFFFFFFF);
    EXPECT_EQ(white.left, 0);
    EXPECT_EQ(white.top, 0);
    EXPECT_EQ(white.right, 9);
    EXPECT_EQ(white.bottom, 3);
    // Only the 10 x 4 white pixels differ from the green, so no bar pixel got into the capture.
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0xFF00FF00u), static_cast<long>(pixels.size()) - 40);
}

TEST_F(ScreenCapture, PngFilesDecodeToTheCapturedPixels) {
    ASSERT_EQ(device->BeginScene(), 0);
    clear(0xFF123456);
    fill(3, 7, 50, 30, 0xFFFFC020);
    uint32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(CapturePicture(*device, width, height, pixels));

    vorn_test::TempDir dir;
    ASSERT_TRUE(WritePngFile(dir / "shot.png", width, height, pixels));
    const std::string data = vorn_test::readFile(dir / "shot.png");
    uint32_t w = 0, h = 0;
    std::vector<uint32_t> decoded;
    ASSERT_TRUE(DecodePicture(data.data(), data.size(), w, h, decoded));
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    // Equality is exact, so the write and the decode must both be lossless.
    EXPECT_TRUE(decoded == pixels);

    // Nothing is left behind when the file cannot be made or the words do
    // not fill the picture.
    EXPECT_FALSE(WritePngFile(dir / "missing/shot.png", width, height, pixels));
    // One row more than the words hold leaves the picture short.
    EXPECT_FALSE(WritePngFile(dir / "short.png", width, height + 1, pixels));
    EXPECT_FALSE(WritePngFile(dir / "empty.png", 0, 0, {}));
    EXPECT_FALSE(vorn_test::exists(dir / "short.png"));
    EXPECT_FALSE(vorn_test::exists(dir / "empty.png"));
}

TEST(ScreenCaptureAlone, NeedsADeviceWithAWindow) {
    // A device made without a window gives CapturePicture nothing to read.
    IDirect3DDevice8 standIn;
    uint32_t width = 7, height = 7;
    std::vector<uint32_t> pixels;
    EXPECT_FALSE(CapturePicture(standIn, width, height, pixels));
    EXPECT_TRUE(pixels.empty());
}

}  // namespace
