#pragma once

// Tiny test movies made by the ffmpeg command: 32 x 24 pictures, ten a
// second, one second of red (255, 0, 0) and then one of green (0, 128, 0).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "support/TestSupport.h"

namespace video_test {

constexpr int kWidth = 32;
constexpr int kHeight = 24;

// Writes `name` into `dir`; the ending chooses the format: ".mov" QuickTime
// animation (lossless, with key frames at 0 s and 1.2 s only), ".ogv" Theora.
inline void makeMovie(const vorn_test::TempDir& dir, const std::string& name) {
    const bool theora = name.size() > 4 && name.compare(name.size() - 4, 4, ".ogv") == 0;
    // Theora leaves out pictures equal to the one before unless each is a
    // key frame, which would shorten the movie's end.
    const std::string codec = theora ? "-c:v libtheora -g 1 -q:v 10" : "-c:v qtrle";
    vorn_test::run(dir.path(),
                   "ffmpeg -nostdin -hide_banner -loglevel error -y"
                   " -f lavfi -i color=red:size=32x24:duration=1:rate=10"
                   " -f lavfi -i color=green:size=32x24:duration=1:rate=10"
                   " -filter_complex concat=n=2:v=1 " +
                       codec + " " + name);
}

enum class Colour { Red, Green };

// A colour word 0xAARRGGBB against red or green, opaque, each channel within
// the loss of a YUV round trip.
inline ::testing::AssertionResult is(Colour expected, uint32_t got) {
    const int a = int(got >> 24), r = int((got >> 16) & 0xFF), g = int((got >> 8) & 0xFF), b = int(got & 0xFF);
    const int er = expected == Colour::Red ? 255 : 0, eg = expected == Colour::Red ? 0 : 128;
    if (a == 255 && std::abs(r - er) <= 24 && std::abs(g - eg) <= 24 && b <= 24) return ::testing::AssertionSuccess();
    char text[16];
    std::snprintf(text, sizeof text, "%08X", got);
    return ::testing::AssertionFailure() << "got 0x" << text << ", expected "
                                         << (expected == Colour::Red ? "red" : "green");
}

}  // namespace video_test
