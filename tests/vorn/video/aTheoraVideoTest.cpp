/*
 * Tests aTheoraVideo on a QuickTime movie and an Ogg Theora movie that each fixture builds in a
 * temporary folder; both show red up to at least 0.9 s and green from 1.0 s. Each test calls Play,
 * then Update with the seconds elapsed (Update(0) brings up the first picture), and checks the
 * result by sampling the player's image, counting texture uploads, reading opacity, or reading
 * screen pixels after Draw. Stop and failing Play calls must keep the last picture shown.
 */
#include "vorn/video/aTheoraVideo.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>

#include "device/IDirect3DTexture8.h"
#include "support/TestSupport.h"
#include "vorn/file/ZipCasheManager.h"
#include "vorn/file/aFileServer.h"
#include "vorn/gfx/GfxTestSupport.h"
#include "vorn/gfx/aImage.h"
#include "vorn/video/VideoTestSupport.h"

namespace {

using video_test::Colour;

class TheoraVideoTest : public gfx_test::GraphFixture {
protected:
    void SetUp() override {
        GraphFixture::SetUp();
        // Both containers are made fresh for every test, so a test may cut, copy or pack them
        // freely.
        video_test::makeMovie(dir, "m.mov");
        video_test::makeMovie(dir, "m.ogv");
    }
    void TearDown() override {
        // Cleared before the base tear-down, so an archive read by one test is not held over into
        // the next.
        zipCasheManager.ClearCashe();
        GraphFixture::TearDown();
    }

    // The picture in the player's image, read from the texture's CPU copy.
    static ::testing::AssertionResult shows(aTheoraVideo& video, Colour colour) {
        aImage& image = video.GetImage();
        // Two opposite corners and the centre of the 32 x 24 picture; the first miss returns with
        // its position appended.
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{31, 23}, std::pair{16, 12}})
            if (auto result = video_test::is(colour, image.getColorAt(x, y)); !result)
                return result << " at (" << x << ", " << y << ")";
        return ::testing::AssertionSuccess();
    }

    vorn_test::LogCapture log;
    vorn_test::TempDir dir;
};

TEST_F(TheoraVideoTest, ShowsTheFirstPictureAtOnceAndFollowsTime) {
    for (const char* name : {"m.mov", "m.ogv"}) {
        SCOPED_TRACE(name);
        aTheoraVideo video;
        ASSERT_TRUE(video.Play(dir / name, false));
        EXPECT_EQ(video.GetWidth(), video_test::kWidth);
        EXPECT_EQ(video.GetHeight(), video_test::kHeight);
        EXPECT_EQ(video.GetImage().getWidth(), video_test::kWidth);
        video.Update(0);
        EXPECT_TRUE(shows(video, Colour::Red));
        // 0.5 s is still inside the first colour; 1.0 s must already show the second.
        video.Update(0.5f);
        EXPECT_TRUE(shows(video, Colour::Red));
        video.Update(1.0f);
        EXPECT_TRUE(shows(video, Colour::Green));
    }
}

TEST_F(TheoraVideoTest, SmallStepsAddUp) {
    // The Theora stream counts in tenths of a second, so only every sixth
    // update decodes; the updates between must still move the movie on.
    aTheoraVideo video;
    ASSERT_TRUE(video.Play(dir / "m.ogv", false));
    video.Update(0);
    EXPECT_TRUE(shows(video, Colour::Red));
    for (int i = 0; i < 54; ++i) video.Update(1.0f / 60);  // 0.9 s
    EXPECT_TRUE(shows(video, Colour::Red));
    // 54 + 12 = 66 sixtieths, 1.1 s in all; if the fractions between decodes were dropped, the
    // movie would still show red here.
    for (int i = 0; i < 12; ++i) video.Update(1.0f / 60);  // 1.1 s
    EXPECT_TRUE(shows(video, Colour::Green));
}

TEST_F(TheoraVideoTest, LoopingWrapsAndOtherwiseHoldsTheLastPicture) {
    // Each row is a step's seconds and the colour then expected of the looping player and of the
    // player that plays once.
    const struct {
        float seconds;
        Colour looping, once;
    } steps[] = {
        {0, Colour::Red, Colour::Red},
        {1.5f, Colour::Green, Colour::Green},
        // 2.1 s is past the end: the last picture shows once, then a
        // looping movie begins again.
        {0.6f, Colour::Green, Colour::Green},
        {0.2f, Colour::Red, Colour::Green},
        {1.0f, Colour::Green, Colour::Green},
        {0.5f, Colour::Green, Colour::Green},
        {0.4f, Colour::Green, Colour::Green},
        {0.1f, Colour::Red, Colour::Green},
        {30.0f, Colour::Green, Colour::Green},
    };
    for (const char* name : {"m.mov", "m.ogv"}) {
        SCOPED_TRACE(name);
        aTheoraVideo looping, once;
        ASSERT_TRUE(looping.Play(dir / name, true));
        ASSERT_TRUE(once.Play(dir / name, false));
        // Kept only for the trace message; each player receives the step, not the total.
        float total = 0;
        for (const auto& step : steps) {
            total += step.seconds;
            SCOPED_TRACE("after " + std::to_string(total) + " s");
            looping.Update(step.seconds);
            once.Update(step.seconds);
            EXPECT_TRUE(shows(looping, step.looping));
            EXPECT_TRUE(shows(once, step.once));
        }
    }
}

TEST_F(TheoraVideoTest, EveryMovieStartsAtItsBeginning) {
    aTheoraVideo first, second;
    ASSERT_TRUE(first.Play(dir / "m.mov", false));
    first.Update(0);
    // The first player is moved to green so that replaying it below proves the position is reset.
    first.Update(1.5f);
    EXPECT_TRUE(shows(first, Colour::Green));
    // Another player, and the same player again, start from their start.
    ASSERT_TRUE(second.Play(dir / "m.ogv", false));
    second.Update(0);
    EXPECT_TRUE(shows(second, Colour::Red));
    // The same player now plays a different file with looping on, and must start at red.
    ASSERT_TRUE(first.Play(dir / "m.ogv", true));
    first.Update(0);
    EXPECT_TRUE(shows(first, Colour::Red));
    EXPECT_TRUE(shows(second, Colour::Red));
}

// A picture shows over several frames (ten a second here, drawn at
// thirty): it is converted into the texture, and uploaded, once. A movie
// without alpha makes an opaque picture, which its image draws as such
// (without blending); one with alpha does not. (The
// QuickTime movie counts in 1/10240 s, so its every update decodes up to
// the picture due; the Theora one counts in tenths.)
TEST_F(TheoraVideoTest, EachPictureIsUploadedOnceAndOnlyAMovieWithoutAlphaIsOpaque) {
    // A 1 s, ten-a-second, half-transparent red movie with an alpha channel, beside the two opaque
    // ones.
    vorn_test::run(dir.path(),
                   "ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi"
                   " -i color=red@0.5:size=32x24:duration=1:rate=10 -vf format=argb -c:v qtrle alpha.mov");
    const struct {
        const char* file;
        bool opaque;
    } cases[] = {{"m.mov", true}, {"m.ogv", true}, {"alpha.mov", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        aTheoraVideo video;
        ASSERT_TRUE(video.Play(dir / c.file, false));
        // Opacity is known only once a picture has been decoded.
        EXPECT_FALSE(video.IsOpaque()) << "no picture yet";
        // Counting starts here, so Play's own work is not counted.
        IDirect3DTexture8::resetUploadCounts();
        // 0 to 29/30 s: the pictures of 0.0 to 0.9 s.
        for (int frame = 0; frame < 30; ++frame) {
            // Times 0, 1/30, …, 29/30 s reach the ten pictures of 0.0 to 0.9 s, each drawn three
            // times, so 10 uploads and not 30.
            video.Update(frame == 0 ? 0.0f : 1.0f / 30);
            ASSERT_TRUE(graph->beginScene());
            video.Draw(0, 0);
            graph->endScene();
        }
        EXPECT_EQ(IDirect3DTexture8::uploadCount(), 10u);
        EXPECT_EQ(video.IsOpaque(), c.opaque);
        EXPECT_EQ(video.GetImage().isOpaque(), c.opaque) << "the image draws an opaque picture without blending";
    }
}

TEST_F(TheoraVideoTest, FindsMoviesThroughAssignsAndArchives) {
    vorn_test::makeDirs(dir / "pack");
    vorn_test::run(dir.path(), "cp m.mov pack/inside.mov && cd pack && zip -q ../packed.zip inside.mov");
    // The "video" assign maps to the temporary folder; the second name reaches inside.mov through
    // packed.zip.
    aFileServer::instance()->setAssign("video", dir.path() + "/");
    for (const char* name : {"video:m.ogv", "video:packed/inside.mov"}) {
        SCOPED_TRACE(name);
        aTheoraVideo video;
        ASSERT_TRUE(video.Play(name, true));
        video.Update(0);
        EXPECT_TRUE(shows(video, Colour::Red));
    }
}

TEST_F(TheoraVideoTest, UnreadableFilesLeaveThePlayerEmpty) {
    dir.write("garbage.mov", std::string(3000, 'x'));
    // The first 700 bytes of a valid movie, so the decoder sees a real header and then runs out.
    dir.write("cut.mov", vorn_test::readFile(dir / "m.mov").substr(0, 700));
    const struct {
        const char* file;
        const char* logged;
    } cases[] = {
        {"missing.mov", "file_readFullAndMalloc. Error open file: "},
        {"garbage.mov", "aTheoraVideo::Play - cannot decode movie \""},
        {"cut.mov", "aTheoraVideo::Play - cannot decode movie \""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        log.clear();
        aTheoraVideo video;
        // A movie that played before is stopped first; its last picture stays.
        ASSERT_TRUE(video.Play(dir / "m.mov", false));
        video.Update(0);
        EXPECT_FALSE(video.Play(dir / c.file, false));
        EXPECT_TRUE(log.contains(c.logged + (dir / c.file))) << c.logged;
        // Only the missing file, whose expected message is the one starting with 'f', also logs
        // the file-open error.
        EXPECT_EQ(log.contains("File open error!"), c.logged[0] == 'f');
        // A failed Play leaves no movie loaded, so the size is zero.
        EXPECT_EQ(video.GetWidth(), 0);
        EXPECT_EQ(video.GetHeight(), 0);
        // With no movie, 1.5 s of updates cannot reach green.
        video.Update(1.5f);
        EXPECT_TRUE(shows(video, Colour::Red));
        // Drawing after a failed Play must still go through.
        ASSERT_TRUE(graph->beginScene());
        video.Draw(0, 0);
        graph->endScene();
    }
}

TEST_F(TheoraVideoTest, StopReleasesTheMovieAndKeepsThePicture) {
    aTheoraVideo video;
    ASSERT_TRUE(video.Play(dir / "m.mov", true));
    video.Update(0);
    video.Stop();
    // Stop drops the movie's size, but the image keeps its red picture.
    EXPECT_EQ(video.GetWidth(), 0);
    video.Update(1.5f);
    EXPECT_TRUE(shows(video, Colour::Red));
    // A second Stop, with nothing playing, is allowed, and a later Play works as usual.
    video.Stop();
    ASSERT_TRUE(video.Play(dir / "m.mov", true));
    video.Update(0);
    video.Update(1.5f);
    EXPECT_TRUE(shows(video, Colour::Green));
}

TEST_F(TheoraVideoTest, DrawsTheDecodedPicture) {
    aTheoraVideo video;
    ASSERT_TRUE(video.Play(dir / "m.ogv", false));
    // The left 10 x 24 part of the 32 x 24 picture.
    const aRect left(0, 0, 10, 24);
    const D3DXVECTOR2 twice(2, 2);
    // Each entry is a time and the red and green channels expected on screen; the green picture
    // reads as 128 there.
    for (const auto& [seconds, r, g] : {std::tuple{0.0f, 255, 0}, std::tuple{1.5f, 0, 128}}) {
        SCOPED_TRACE(seconds);
        video.Update(seconds);
        ASSERT_TRUE(graph->beginScene());
        // The whole picture drawn at (10, 20) covers x 10 to 41 and y 20 to 43.
        video.Draw(10, 20);
        video.Draw(60, 20, 0xFFFFFFFF, &left, &twice);
        const gfx_test::Screen screen(*graph);
        // (25, 30) lies inside that picture; (9, 30) and (42, 30) are one pixel outside on either
        // side.
        EXPECT_TRUE(gfx_test::near(screen.at(25, 30), r, g, 0, 24));
        EXPECT_TRUE(gfx_test::near(screen.at(9, 30), 0, 0, 0));
        EXPECT_TRUE(gfx_test::near(screen.at(42, 30), 0, 0, 0));
        // The part drawn twice as large: 20 x 48 from (60, 20).
        EXPECT_TRUE(gfx_test::near(screen.at(78, 66), r, g, 0, 24));
        // Past the right edge at x 80, where the doubled part ends.
        EXPECT_TRUE(gfx_test::near(screen.at(82, 30), 0, 0, 0));
        graph->endScene();
    }
}

}  // namespace
