/*
 * Checks the colour type's conversions to and from 32-bit 0xAARRGGBB words and its arithmetic on
 * each channel.
 */
#include "device/D3DXCOLOR.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(D3DXCOLORTest, ConvertsToAColourWordWithoutClamping) {
    struct Case {
        D3DXCOLOR colour;
        uint32_t word;
    } cases[] = {
        {D3DXCOLOR(1.0f, 0.5f, 0.0f, 1.0f), 0xFFFF7F00},  // 127.5 truncates
        {D3DXCOLOR(1.2f, 0, 0, 1), 0xFF320000},           // 306 & 255 = 50
        {D3DXCOLOR(0, -0.1f, 0, 1), 0xFF00E700},          // -25 & 255 = 231
        {D3DXCOLOR(), 0xFF000000},                        // opaque black
        {D3DXCOLOR(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e30f, 1),
         0xFF000000},
    };
    for (const Case& c : cases) EXPECT_EQ(static_cast<uint32_t>(c.colour), c.word) << std::hex << c.word;
}

TEST(D3DXCOLORTest, TakesItsChannelsFromAColourWord) {
    D3DXCOLOR colour(0.3f, 0.3f, 0.3f, 0.3f);
    // Assigning a word replaces all four channels with its bytes divided by 255, whatever they
    // held before.
    colour = 0x80FF0000u;
    EXPECT_FLOAT_EQ(colour.r, 1.0f);
    EXPECT_FLOAT_EQ(colour.g, 0.0f);
    EXPECT_FLOAT_EQ(colour.b, 0.0f);
    EXPECT_FLOAT_EQ(colour.a, 128.0f / 255.0f);
    // Every word comes back unchanged.
    for (uint32_t word : {0x00000000u, 0xFFFFFFFFu, 0x80FF0000u, 0x12345678u, 0xFEDCBA98u}) {
        // The round trip must give every byte back despite the truncation on the way out.
        colour = word;
        EXPECT_EQ(static_cast<uint32_t>(colour), word) << std::hex << word;
    }
}

TEST(D3DXCOLORTest, ArithmeticWorksOnAllFourChannels) {
    const D3DXCOLOR a(0.1f, 0.2f, 0.3f, 0.4f);
    const D3DXCOLOR b(0.4f, 0.3f, 0.2f, 0.1f);
    auto expect = [](const D3DXCOLOR& c, float r, float g, float bl, float al) {
        EXPECT_FLOAT_EQ(c.r, r);
        EXPECT_FLOAT_EQ(c.g, g);
        EXPECT_FLOAT_EQ(c.b, bl);
        EXPECT_FLOAT_EQ(c.a, al);
    };
    expect(a + b, 0.5f, 0.5f, 0.5f, 0.5f);
    // Subtraction does not clamp: channels may go negative.
    expect(a - b, -0.3f, -0.1f, 0.1f, 0.3f);
    expect(a * 2.0f, 0.2f, 0.4f, 0.6f, 0.8f);
    expect(a / 2.0f, 0.05f, 0.1f, 0.15f, 0.2f);
    D3DXCOLOR c = a;
    c += b;
    expect(c, 0.5f, 0.5f, 0.5f, 0.5f);
}

}  // namespace
