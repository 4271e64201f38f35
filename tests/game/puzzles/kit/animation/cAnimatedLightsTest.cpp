// The running lights: one light rising and falling, the wave over ten
// lights, an empty row, Reset, and both records.
#include "game/puzzles/kit/animation/cAnimatedLights.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>
#include <string>
#include <vector>

#include "game/puzzles/kit/animation/cAnimatedLightsWave.h"
#include "game/save/SaveBytes.h"

namespace {

using game_test::bytes;
using game_test::f32;
using game_test::hex;
using game_test::u32;
using game_test::written;

// Formats with %g so whole coordinates read as "10,40" rather than with trailing zeros.
std::string xy(const D3DXVECTOR2& v) {
    char text[64];
    std::snprintf(text, sizeof text, "%g,%g", static_cast<double>(v.x), static_cast<double>(v.y));
    return text;
}

// The lights brighter than the dark value.
std::vector<int> lit(const cAnimatedLights& lights) {
    // Scans from index 0 upward, so the result is in ascending index order; a light counts only
    // when strictly above GetMinimum, so one sitting exactly at the dark value is left out.
    std::vector<int> on;
    for (int i = 0; i < lights.GetLightsCount(); ++i)
        if (lights.GetLightValue(i) > lights.GetMinimum()) on.push_back(i);
    return on;
}

// With one light, rise and fall are both 0.1 per 0.1 s step: 0.2 climbs to 1.0 in eight steps,
// drops to 0.6 after four more and to 0.2 after four more, then the next step starts a new rise at
// 0.3.
TEST(AnimatedLights, OneLightRisesToFullBrightnessFallsBackAndStartsAgain) {
    cAnimatedLights lights;
    lights.AddLight(D3DXVECTOR2(10, 40));
    lights.Start();
    ASSERT_EQ(lights.GetCurrent(), 0u);
    EXPECT_EQ(lights.GetLightValue(0), 0.2f);
    for (int i = 0; i < 8; ++i) lights.Update(0.1f);
    EXPECT_NEAR(lights.GetLightValue(0), 1.0f, 1e-5f) << "full at 0.8 s";
    for (int i = 0; i < 4; ++i) lights.Update(0.1f);
    EXPECT_NEAR(lights.GetLightValue(0), 0.6f, 1e-5f) << "falling at 1.2 s";
    for (int i = 0; i < 4; ++i) lights.Update(0.1f);
    EXPECT_EQ(lights.GetLightValue(0), 0.2f) << "dark again after 1.6 s";
    lights.Update(0.1f);
    EXPECT_NEAR(lights.GetLightValue(0), 0.3f, 1e-5f) << "and rising again";

    // However long the frame, a light that passes the top is exactly dark.
    lights.Update(5.0f);
    // Reads the stored field directly rather than through GetLightValue, so the clamp is checked
    // on the light itself; the point must stay as it was added.
    EXPECT_EQ(lights.GetLights()[0].value, 0.2f);
    EXPECT_EQ(xy(lights.GetLightCoord(0)), "10,40");
}

TEST(AnimatedLights, OneLightAtATimeHandsOverToTheNext) {
    cAnimatedLights lights;
    for (int i = 0; i < 3; ++i) lights.AddLight(D3DXVECTOR2(10.0f * i, 0));
    lights.Start();
    // The start index is read back rather than assumed, so the test holds whichever light Start
    // picks.
    const int first = static_cast<int>(lights.GetCurrent());
    // Half a second after Start, only the starting light is above the dark value.
    lights.Update(0.5f);
    EXPECT_EQ(lit(lights), std::vector<int>{first});
    for (int i = 0; i < 3; ++i) lights.Update(0.5f);
    // After 2.0 s in all, the first light has finished and handed over; the new current light
    // starts at the dark value, so nothing is lit until the following step.
    EXPECT_EQ(lights.GetCurrent(), static_cast<uint32_t>((first + 1) % 3)) << "the first passed 1.8";
    EXPECT_TRUE(lit(lights).empty());
    lights.Update(0.5f);
    EXPECT_EQ(lit(lights), std::vector<int>{(first + 1) % 3});
}

// Ten lights and a wave of 2.0: the next light starts once the current one
// has risen by more than 0.2, in the fourth 0.05 s step, and the earlier
// ones go on glowing.
TEST(AnimatedLights, TheWaveStartsTheNextLightWhileTheCurrentOneGlows) {
    cAnimatedLightsWave wave(2.0f);
    for (int i = 0; i < 10; ++i) wave.AddLight(D3DXVECTOR2(12.0f * i, 5));
    wave.Start();
    // at(k) is the k-th light after the start, wrapped by % 10; for example a start of 8 gives
    // at(2) == 0.
    const int c = static_cast<int>(wave.GetCurrent());
    const auto at = [c](int k) { return (c + k) % 10; };
    for (int i = 0; i < 3; ++i) wave.Update(0.05f);
    EXPECT_EQ(wave.GetCurrent(), static_cast<uint32_t>(c)) << "risen by 0.15";
    wave.Update(0.05f);
    EXPECT_EQ(wave.GetCurrent(), static_cast<uint32_t>(at(1))) << "risen by more than 0.2";
    // GetMark reports the 0.2 rise after which the next light starts.
    EXPECT_EQ(wave.GetMark(), 0.2f);
    // Right after the handover the new current light is still dark, so only c is lit; one step
    // later it has risen as well.
    EXPECT_EQ(lit(wave), std::vector<int>{c});
    wave.Update(0.05f);
    EXPECT_EQ(lit(wave).size(), 2u);
    for (int i = 0; i < 7; ++i) wave.Update(0.05f);
    std::vector<int> glowing = {c, at(1), at(2)};
    // lit lists indices in ascending order, so the expected three are sorted first; when c is near
    // 9, at(1) or at(2) wraps below c.
    std::sort(glowing.begin(), glowing.end());
    EXPECT_EQ(lit(wave), glowing) << "several at once after 0.6 s";
    // The earlier a light started, the brighter it is at 0.6 s.
    EXPECT_GT(wave.GetLightValue(c), wave.GetLightValue(at(1)));
    EXPECT_GT(wave.GetLightValue(at(1)), wave.GetLightValue(at(2)));

    // Reset sets every light to the dark value, the current index to 0 and stops the row; Update
    // on a stopped row changes no value.
    wave.Reset();
    EXPECT_TRUE(lit(wave).empty());
    for (const cAnimatedLights::Light& light : wave.GetLights()) EXPECT_EQ(light.value, 0.2f);
    EXPECT_EQ(wave.GetCurrent(), 0u);
    EXPECT_FALSE(wave.IsRunning());
    wave.Update(0.5f);
    EXPECT_TRUE(lit(wave).empty()) << "a reset row stands";
}

// A row without lights counts 0 and stands; asking for a light the row has
// not gives the dark value and (0, 0).
TEST(AnimatedLights, AnEmptyRowAndLightsOutsideTheRow) {
    cAnimatedLights plain;
    cAnimatedLightsWave wave(2.0f);
    // Both are cast to the base pointer so the braced list has a single element type and the loop
    // runs the same checks on each.
    for (cAnimatedLights* lights : {static_cast<cAnimatedLights*>(&plain), static_cast<cAnimatedLights*>(&wave)}) {
        lights->Start();
        EXPECT_EQ(lights->GetLightsCount(), 0);
        EXPECT_EQ(lights->GetCurrent(), 0u);
        lights->Update(0.5f);
        EXPECT_EQ(lights->GetCurrent(), 0u);
        // Index 0 is outside an empty row, so the dark value and (0, 0) come back in place of a
        // light.
        EXPECT_EQ(lights->GetLightValue(0), 0.2f);
        EXPECT_EQ(xy(lights->GetLightCoord(0)), "0,0");
    }
    plain.AddLight(D3DXVECTOR2(3, 4));
    plain.AddLight(D3DXVECTOR2(5, 6));
    // One before the start, one past the last of two, and a far index all give the same defaults,
    // while index 1 still reads its own point.
    for (int i : {-1, 2, 65535}) {
        EXPECT_EQ(plain.GetLightValue(i), 0.2f);
        EXPECT_EQ(xy(plain.GetLightCoord(i)), "0,0");
    }
    EXPECT_EQ(xy(plain.GetLightCoord(1)), "5,6");
}

// Current index, the lights (count, then point and value each), running,
// minimum; the wave adds its mark and length. Loading replaces the row.
TEST(AnimatedLights, RecordsHoldTheRowAndTheWavesEndsAndReplaceTheLights) {
    cAnimatedLightsWave wave(2.0f);
    wave.AddLight(D3DXVECTOR2(10, 40));
    wave.AddLight(D3DXVECTOR2(30, 40));
    wave.Start();
    // 0.125 s of rise leaves the current light at 0.2 + 0.125 = 0.325 and the other at 0.2; the
    // expected row follows whichever index Start chose.
    wave.Update(0.125f);
    const uint32_t c = wave.GetCurrent();
    const float on = 0.2f + 0.125f;
    const cItemsSaver saver(nullptr);
    const cItemsLoader loader(nullptr);

    // Layout: u32 current, u32 count, then x, y and value as f32 for each light, a single byte 1
    // for running, and the f32 minimum.
    const std::string row = u32(c) + u32(2) + f32(10) + f32(40) + f32(c == 0 ? on : 0.2f) + f32(30) +
                            f32(40) + f32(c == 1 ? on : 0.2f) + bytes({1}) + f32(0.2f);
    SaveWriter plainOut;
    // Called through the const base reference, SaveSelf is expected to write only the row part.
    static_cast<const cAnimatedLights&>(wave).SaveSelf(plainOut, saver);
    EXPECT_EQ(hex(written(plainOut)), hex(row));
    SaveWriter out;
    wave.SaveSelf(out, saver);
    const std::string data = written(out);
    EXPECT_EQ(hex(data), hex(row + f32(0.2f) + f32(2.0f)));

    // Three lights and a wave length of 1.0 differ from everything in the records, so a refused
    // load that changed anything would show.
    cAnimatedLightsWave read(1.0f);
    for (int i = 0; i < 3; ++i) read.AddLight(D3DXVECTOR2(1, 1));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A one-light body whose current index 2 lies past the row; the wave tail is appended where it
    // is used.
    const std::string oneLight = u32(2) + u32(1) + f32(1) + f32(2) + f32(0.3f) + bytes({1}) + f32(0.2f);
    using Bad = std::pair<const char*, std::string>;
    for (const auto& [what, bad] :
         std::vector<Bad>{{"cut short", data.substr(0, data.size() - 1)},
          {"current past the row", oneLight + f32(0.2f) + f32(2)},
          {"current in an empty row", u32(1) + u32(0) + bytes({1}) + f32(0.2f) + f32(0.2f) + f32(2)},
          {"a value that is no number", u32(0) + u32(1) + f32(1) + f32(2) + f32(nan) + bytes({1}) + f32(0.2f) +
                                            f32(0.2f) + f32(2)},
          {"a wave length that is no number", u32(0) + u32(1) + f32(1) + f32(2) + f32(0.3f) + bytes({1}) +
                                                  f32(0.2f) + f32(0.2f) + f32(nan)}}) {
        SCOPED_TRACE(what);
        SaveReader in = game_test::readerOver(bad);
        // Each bad record must be refused, leave the reader failed, and keep the old row and wave
        // length, so a load either takes everything or nothing.
        EXPECT_FALSE(read.LoadSelf(in, loader));
        EXPECT_TRUE(in.failed());
        EXPECT_EQ(read.GetLightsCount(), 3) << "refused: the row stays";
        EXPECT_EQ(read.GetWaveLength(), 1.0f);
    }

    SaveReader in = game_test::readerOver(data);
    // The good record is read to its last byte, and writing it again gives the same bytes.
    ASSERT_TRUE(read.LoadSelf(in, loader));
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(read.GetLightsCount(), 2) << "the lights read replace the row";
    EXPECT_EQ(xy(read.GetLightCoord(1)), "30,40");
    EXPECT_EQ(read.GetCurrent(), c);
    EXPECT_TRUE(read.IsRunning());
    EXPECT_EQ(read.GetWaveLength(), 2.0f);
    SaveWriter again;
    read.SaveSelf(again, saver);
    EXPECT_EQ(hex(written(again)), hex(data));

    // The plain row reads its own part only.
    cAnimatedLights plain;
    // The plain row gets the shorter record and must stop exactly at its end.
    SaveReader plainIn = game_test::readerOver(row);
    ASSERT_TRUE(plain.LoadSelf(plainIn, loader));
    EXPECT_TRUE(plainIn.atEnd());
    EXPECT_EQ(plain.GetLightsCount(), 2);
}

}  // namespace
