#include "vorn/video/aMovie.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "vorn/video/VideoTestSupport.h"

namespace {

using video_test::Colour;
using video_test::kHeight;
using video_test::kWidth;

constexpr uint32_t kUntouched = 0x12345678;

class MovieTest : public ::testing::Test {
protected:
    // Every pixel of the picture shown at `seconds`, drawn with a pitch
    // wider than the picture; the columns past it must stay as they were.
    ::testing::AssertionResult shows(aMovie& movie, double seconds, Colour colour) {
        constexpr size_t pitch = kWidth + 3;
        std::vector<uint32_t> pixels(pitch * kHeight, kUntouched);
        if (!movie.render(seconds, pixels.data(), pitch))
            return ::testing::AssertionFailure() << "no picture at " << seconds;
        for (size_t y = 0; y < kHeight; ++y)
            for (size_t x = 0; x < pitch; ++x) {
                const uint32_t got = pixels[y * pitch + x];
                if (x >= size_t(kWidth)) {
                    if (got != kUntouched) return ::testing::AssertionFailure() << "wrote past the row at " << x;
                } else if (auto result = video_test::is(colour, got); !result) {
                    return result << " at (" << x << ", " << y << "), " << seconds << " s";
                }
            }
        return ::testing::AssertionSuccess();
    }

    vorn_test::TempDir dir;
};

TEST_F(MovieTest, DrawsThePictureDueAtAnyTimeForwardAndBack) {
    for (const char* name : {"m.mov", "m.ogv"}) {
        SCOPED_TRACE(name);
        video_test::makeMovie(dir, name);
        const std::string data = vorn_test::readFile(dir / name);
        aMovie movie;
        ASSERT_TRUE(movie.open(reinterpret_cast<const unsigned char*>(data.data()), data.size()));
        EXPECT_EQ(movie.width(), kWidth);
        EXPECT_EQ(movie.height(), kHeight);
        EXPECT_NEAR(movie.duration(), 2.0, 1e-6);
        EXPECT_GT(movie.timeScale(), 0);

        // Going back from 1.5 s to 1.1 s in the QuickTime movie starts again
        // at the key frame at 0 s and decodes forward over the change of colour.
        const struct {
            double seconds;
            Colour colour;
        } steps[] = {{0, Colour::Red},     {0.95, Colour::Red},   {1.0, Colour::Green}, {1.5, Colour::Green},
                     {1.1, Colour::Green}, {0.3, Colour::Red},    {0.3, Colour::Red},   {1.25, Colour::Green},
                     {0.99, Colour::Red},  {1.95, Colour::Green}, {2.0, Colour::Green}, {50, Colour::Green},
                     {-3, Colour::Red},    {1.4, Colour::Green}};
        for (const auto& step : steps) EXPECT_TRUE(shows(movie, step.seconds, step.colour));

        std::vector<uint32_t> narrow(kWidth - 1);
        EXPECT_FALSE(movie.render(0, narrow.data(), narrow.size()));
        EXPECT_FALSE(movie.render(0, nullptr, kWidth));

        movie.close();
        EXPECT_FALSE(movie.isOpen());
        EXPECT_EQ(movie.width(), 0);
        std::vector<uint32_t> pixels(kWidth * kHeight, kUntouched);
        EXPECT_FALSE(movie.render(0, pixels.data(), kWidth));
        EXPECT_EQ(pixels[0], kUntouched);
        // A closed movie opens again.
        ASSERT_TRUE(movie.open(reinterpret_cast<const unsigned char*>(data.data()), data.size()));
        EXPECT_TRUE(shows(movie, 1.5, Colour::Green));
    }
}

TEST_F(MovieTest, DamagedDataFailsOrDecodesWhatIsThere) {
    video_test::makeMovie(dir, "m.mov");
    video_test::makeMovie(dir, "m.ogv");
    const std::string mov = vorn_test::readFile(dir / "m.mov");
    const std::string ogv = vorn_test::readFile(dir / "m.ogv");
    std::string garbage;
    for (int i = 0; i < 5000; ++i) garbage += char((i * 7919 + 13) % 251);
    // Pictures overwritten, the index at the end kept: the pictures after
    // the first are noise or lost.
    std::string stomped = mov;
    const size_t index = mov.find("moov");
    ASSERT_NE(index, std::string::npos);
    for (size_t i = 200; i + 8 < index; i += 3) stomped[i] = char(i * 31);

    const struct {
        const char* what;
        std::string data;
        bool opens;
    } cases[] = {
        {"empty", "", false},
        {"garbage", garbage, false},
        {"mov header only", mov.substr(0, 64), false},
        // The index of a QuickTime movie comes after the pictures.
        {"mov cut in half", mov.substr(0, mov.size() / 2), false},
        {"ogv headers only", ogv.substr(0, 200), false},
        // The end of an Ogg file is read for its length.
        {"ogv cut in half", ogv.substr(0, ogv.size() / 2), false},
        {"mov stomped", stomped, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        aMovie movie;
        const bool opened = movie.open(reinterpret_cast<const unsigned char*>(c.data.data()), c.data.size());
        EXPECT_EQ(opened, c.opens);
        EXPECT_EQ(movie.isOpen(), opened);
        if (!opened) {
            EXPECT_EQ(movie.width(), 0);
            continue;
        }
        // Whatever decodes is shown; the rest keeps the last picture.
        EXPECT_TRUE(shows(movie, 0, Colour::Red));
        std::vector<uint32_t> pixels(kWidth * kHeight);
        for (double t : {0.5, 1.9, 100.0, 0.2, 1.0, 1.5}) movie.render(t, pixels.data(), kWidth);
    }
}

}  // namespace
