/*
 * Tests SplashManager by writing splash sections into a temporary settings.ini, building a manager
 * from it, and then driving Play, Update and Render while checking the active splash, its alpha,
 * the graph's background colour and drawn pixels. The SplashTest fixture owns a 128 x 96 graph, an
 * input server and a log capture. Its step helper reads platform input before each Update, so a
 * simulated press reaches the manager in the same step. RealSplashes instead opens a 1024 x 768
 * graph server and plays the game's shipped settings to their end, expecting an empty log.
 */
#include "game/front/SplashManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/MacInput.h"
#include "support/QuietApp.h"
#include "support/TestSupport.h"
#include "vorn/audio/AudioTestSupport.h"
#include "vorn/gfx/GfxTestSupport.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aKeyCodes.h"

namespace {

// One "splash" section; `keys` are added after the times, skip and colours.
std::string section(const std::string& image, int skip, const std::string& keys = "",
                    const std::string& name = "splash", int fadeOut = 1) {
    // With the defaults a splash lasts 4 s (fade-in 1, show 2, fade-out 1) and is a centred
    // picture with no sound and no video. Only the skip mode, the fade-out time, the section name
    // and the extra keys vary.
    return "[" + name + "]\nimage = " + image + "\nsound =\nvideo = 0\ncentered = 1\nskip = " + std::to_string(skip) +
           "\nfadeintime = 1\nshowtime = 2\nfadeouttime = " + std::to_string(fadeOut) + "\n" + keys;
}

// Read as ARGB words: opaque blue while fading in and opaque green while fading out. The drawing
// test compares them as RGB 0x0000FF and 0x00FF00.
const std::string kColours = "fadeincolor = FF0000FF\nfadeoutcolor = FF00FF00\n";

// Splash pictures on a 128 x 96 screen; the input server reads the
// platform's key and button state each step, as the frame loop does.
class SplashTest : public gfx_test::GraphFixture {
protected:
    void SetUp() override {
        GraphFixture::SetUp();
        // Clearing the platform's simulated input on both set-up and tear-down keeps a press from
        // one test out of the next.
        MacResetInput();
        vorn_test::makeDirs(dir / "SplashScr");
    }
    void TearDown() override {
        MacResetInput();
        GraphFixture::TearDown();
    }

    // Every call overwrites the same file, so each manager is built right after the text it should
    // read is written.
    std::string settings(const std::string& text) const {
        dir.write("SplashScr/settings.ini", text);
        return dir / "SplashScr/settings.ini";
    }
    // readEvents must come before Update, otherwise the manager would see the previous step's
    // buttons and keys.
    void step(SplashManager& splashes, float dt = 0.5f) {
        input.readEvents();
        splashes.Update(dt);
    }
    // Draws a frame and reads the back buffer before it is presented.
    gfx_test::Rgba drawnAt(SplashManager& splashes, int x, int y) {
        // The pixel is read between beginScene and endScene, so it is what Render drew this frame.
        EXPECT_TRUE(graph->beginScene());
        splashes.Render();
        const gfx_test::Rgba pixel = gfx_test::Screen(*graph).at(x, y);
        graph->endScene();
        return pixel;
    }

    vorn_test::TempDir dir;
    vorn_test::LogCapture log;
    aInputServer input;
};

// Traced at 0.5 s a step: the fade-in gives alpha 0.5 and then 1.0, the 2 s show gives four steps
// at 1.0, and the fade-out gives 0.5 and then 0.0. The background switches to the fade-out colour
// when the fade-out begins.
TEST_F(SplashTest, FadesInHoldsAndFadesOutThenTheNextSplash) {
    SplashManager splashes(settings(section("a.png", 0, kColours) + section("b.png", 0, kColours)));
    ASSERT_EQ(splashes.GetSplashes().size(), 2u);
    EXPECT_FALSE(splashes.IsPlaying());
    splashes.Play(true);
    ASSERT_TRUE(splashes.IsPlaying());
    EXPECT_EQ(graph->getBgColor(), 0xFF0000FFu);

    // Times 1, 2 and 1 s at 0.5 s a step.
    const struct {
        float alpha;
        uint32_t background;
    } steps[] = {{0.5f, 0xFF0000FF}, {1.0f, 0xFF0000FF}, {1.0f, 0xFF0000FF}, {1.0f, 0xFF0000FF},
                 {1.0f, 0xFF0000FF}, {1.0f, 0xFF0000FF}, {0.5f, 0xFF00FF00}, {0.0f, 0xFF00FF00}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        step(splashes);
        EXPECT_EQ(splashes.GetActiveSplash(), 0) << "step " << i + 1;
        EXPECT_FLOAT_EQ(splashes.GetAlpha(), steps[i].alpha) << "step " << i + 1;
        EXPECT_EQ(graph->getBgColor(), steps[i].background) << "step " << i + 1;
    }
    // The ninth step moves to the second splash, which starts at alpha 0 on its fade-in colour.
    step(splashes);
    EXPECT_EQ(splashes.GetActiveSplash(), 1);
    EXPECT_FLOAT_EQ(splashes.GetAlpha(), 0.0f);
    EXPECT_EQ(graph->getBgColor(), 0xFF0000FFu);

    // The last splash ends the sequence and leaves a black screen.
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(splashes.Update(0.5f)) << i;
    EXPECT_FALSE(splashes.Update(0.5f));
    EXPECT_FALSE(splashes.IsPlaying());
    EXPECT_EQ(graph->getBgColor(), 0xFF000000u);
}

TEST_F(SplashTest, PhasesOfNoTimeArePassedInOneStep) {
    SplashManager splashes(
        settings("[splash]\nimage = a.png\nsound =\nvideo = 0\ncentered = 0\nskip = 0\nfadeintime = 0\nshowtime = 0\n"
                 "fadeouttime = 0\nfadeincolor = FF000000\nfadeoutcolor = FF000000\n"));
    splashes.Play(true);
    // With every time 0, one Update of 0.1 s passes the fade-in, the show and the fade-out and
    // also ends the sequence.
    EXPECT_FALSE(splashes.Update(0.1f));
    // Only sections named "splash" are read, so this manager has nothing to play and Play leaves
    // it stopped.
    SplashManager none(settings("[other]\nimage = a.png\n"));
    none.Play(true);
    EXPECT_FALSE(none.IsPlaying());
}

TEST_F(SplashTest, ClicksAndKeysCutTheShowAsTheSkipModeAllows) {
    enum Input { kClick, kSpace, kEscape };
    const struct {
        int skip;
        Input input;
        bool cut;
        int after;  // the active splash once the first one is over
    } cases[] = {
        {0, kClick, false, 1}, {0, kEscape, false, 1}, {1, kEscape, true, 1}, {1, kClick, true, 1},
        {1, kSpace, true, 1},  {2, kClick, true, -1},  {2, kSpace, true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("skip " + std::to_string(c.skip) + ", input " + std::to_string(c.input));
        SplashManager splashes(settings(section("a.png", c.skip, kColours) + section("b.png", 1, kColours) +
                                        // The last splash fades out more slowly than the one cut.
                                        section("c.png", 1, kColours, "splash", 4)));
        splashes.Play(true);
        const auto press = [&](bool down) {
            if (c.input == kClick)
                MacSetMouseButtons(down ? 1 : 0);
            else
                MacSetKeyDown(c.input == kSpace ? KeyCode::Space : KeyCode::Escape, down);
        };
        // A press during the fade-in cuts nothing.
        press(true);
        step(splashes);
        press(false);
        step(splashes);
        // Two steps of 0.5 s use up the 1 s fade-in.
        EXPECT_FLOAT_EQ(splashes.GetAlpha(), 1.0f);
        // Pressed in the first step of the show.
        press(true);
        step(splashes);
        press(false);
        step(splashes);
        if (c.cut) {
            // The fade-out runs in full.
            EXPECT_FLOAT_EQ(splashes.GetAlpha(), 0.5f);
            step(splashes);
            EXPECT_FLOAT_EQ(splashes.GetAlpha(), 0.0f);
            EXPECT_TRUE(splashes.IsPlaying());
            step(splashes);
        } else {
            // Not cut: the show's last 1 s holds alpha 1, then two steps fade out and one step
            // moves to the next splash.
            for (int i = 0; i < 2; ++i) {
                EXPECT_FLOAT_EQ(splashes.GetAlpha(), 1.0f);
                step(splashes);
            }
            for (int i = 0; i < 3; ++i) step(splashes);
        }
        EXPECT_EQ(splashes.GetActiveSplash(), c.after);
        EXPECT_EQ(splashes.IsPlaying(), c.after != -1);
        // Clears the simulated input and lets the input server see it before the next case builds
        // its manager.
        MacResetInput();
        input.readEvents();
    }
}

TEST_F(SplashTest, ReadsOnlySplashSectionsAndDefaultsMissingColoursToBlack) {
    // "[Splash]" differs in case from "splash" and is skipped along with "[other]", which leaves
    // two entries. A colour that is not hexadecimal, or is missing, becomes opaque black.
    SplashManager splashes(settings(section("skipped.png", 1, kColours, "Splash") +
                                    section("a.png", 2, "fadeincolor = zz\n") + "[other]\nimage = other.png\n" +
                                    "[splash]\nimage = b.ogv\nsound = chime.ogg\nvideo = 1\ncentered = 0\nskip = 0\n"
                                    "fadeintime = 1\nshowtime = 1\nfadeouttime = 1\nfadeincolor = 80102030\n"
                                    "fadeoutcolor = 40506070\n"));
    const std::vector<SplashManager::splash>& list = splashes.GetSplashes();
    ASSERT_EQ(list.size(), 2u);
    // Image and sound names resolve against the settings file's directory, while an empty sound
    // stays empty.
    EXPECT_EQ(list[0].image, dir / "SplashScr/a.png");
    EXPECT_EQ(list[0].sound, "");
    EXPECT_EQ(list[0].skip, 2);
    EXPECT_TRUE(list[0].centered);
    EXPECT_FALSE(list[0].video);
    EXPECT_FLOAT_EQ(list[0].fadeInTime, 1.0f);
    EXPECT_FLOAT_EQ(list[0].showTime, 2.0f);
    EXPECT_FLOAT_EQ(list[0].fadeOutTime, 1.0f);
    EXPECT_EQ(list[0].fadeInColor, 0xFF000000u);   // not hexadecimal
    EXPECT_EQ(list[0].fadeOutColor, 0xFF000000u);  // missing
    EXPECT_EQ(list[1].sound, dir / "SplashScr/chime.ogg");
    EXPECT_TRUE(list[1].video);
    EXPECT_FALSE(list[1].centered);
    EXPECT_EQ(list[1].fadeInColor, 0x80102030u);
    EXPECT_EQ(list[1].fadeOutColor, 0x40506070u);

    // The first splash clears to black, not to what the screen had before.
    graph->setBgColor(0xFFFF00FF);
    splashes.Play(true);
    EXPECT_EQ(graph->getBgColor(), 0xFF000000u);
}

TEST_F(SplashTest, DrawsThePictureOrMovieCentredOrOverTheScreen) {
    // These shell commands make a 32 x 16 red picture and a one-second lime Theora movie of the
    // same size in the splash directory.
    vorn_test::run(dir / "SplashScr",
                   "convert -size 32x16 xc:red red.png && ffmpeg -nostdin -hide_banner -loglevel error -y"
                   " -f lavfi -i color=lime:size=32x16:duration=1:rate=10 -c:v libtheora -g 1 -q:v 10 lime.ogv");
    const struct {
        const char* keys;
        uint32_t centre;  // the picture's colour, RGB
        uint32_t corner;  // at 4,4: the background or the picture
    } cases[] = {
        {"image = red.png\ncentered = 1\n", 0xFF0000, 0x0000FF},
        {"image = red.png\ncentered = 0\n", 0xFF0000, 0xFF0000},
        {"image = lime.ogv\nvideo = 1\ncentered = 0\n", 0x00FF00, 0x00FF00},
        {"image = lime.ogv\nvideo = 1\ncentered = 1\n", 0x00FF00, 0x0000FF},
        // A picture that does not load shows the background alone.
        {"image = missing.png\ncentered = 0\n", 0x0000FF, 0x0000FF},
    };
    // Splits 0xRRGGBB into channels and compares each within 24, which allows for filtering and
    // video colour conversion.
    const auto rgb = [](const gfx_test::Rgba& p, uint32_t want) {
        return gfx_test::near(p, int(want >> 16), int((want >> 8) & 0xFF), int(want & 0xFF), 24);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        SplashManager splashes(settings(std::string("[splash]\n") + c.keys +
                                        "skip = 0\nfadeintime = 1\nshowtime = 1\nfadeouttime = 1\n" + kColours));
        splashes.Play(true);
        // A 1 s fade-in, so one Update of 1.0 s reaches full alpha.
        splashes.Update(1.0f);  // fully faded in
        // The centre lies inside the picture in both modes. Point 4,4 is background for a centred
        // 32 x 16 picture but is covered when the picture fills the screen.
        EXPECT_TRUE(rgb(drawnAt(splashes, 64, 48), c.centre));
        EXPECT_TRUE(rgb(drawnAt(splashes, 4, 4), c.corner));
        // Half faded out: half the picture over the fade-out colour.
        if (c.centre != 0x0000FF) {
            splashes.Update(1.0f);
            // 1.0 s ends the show and 0.5 s is half of the fade-out, whose background is green.
            splashes.Update(0.5f);
            const gfx_test::Rgba half = drawnAt(splashes, 64, 48);
            // Shifting and masking halves each channel without bits crossing channels. Red gives
            // 0x7F0000 + 0x008000 = 0x7F8000, and lime gives 0x007F00 + 0x008000 = 0x00FF00.
            const uint32_t want = ((c.centre >> 1) & 0x7F7F7F) + 0x008000;
            EXPECT_TRUE(rgb(half, want));
        }
    }
}

}  // namespace

namespace {

// The game's own splash screens in data/, on a screen of the game's size.
class RealSplashes : public ::testing::Test {
protected:
    void SetUp() override {
        // An overwrite flag of 0 keeps any video driver already set. Otherwise X11 is used when a
        // display exists, and offscreen when none does.
        setenv("SDL_VIDEODRIVER", std::getenv("DISPLAY") != nullptr ? "x11" : "offscreen", 0);
        graph = std::make_unique<aGraphServer>(1024, 768, false, true, "splash", 101, false, false);
        ASSERT_NE(graph->getDevice(), nullptr);
        ASSERT_EQ(graph->getWindowWidth(), 1024);
        log.clear();  // the graph server's start-up lines
    }
    void TearDown() override {
        // The graph server is destroyed before the platform is shut down.
        graph.reset();
        MacShutdownPlatform();
    }

    vorn_test::QuietApp app;
    vorn_test::PulledKit kit;
    vorn_test::LogCapture log;
    std::unique_ptr<aGraphServer> graph;
};

TEST_F(RealSplashes, ThreeSplashesPlayInTheirColoursWithoutAComplaint) {
    SplashManager splashes(VORN_SOURCE_DIR "/data/SplashScr/settings.ini");
    ASSERT_EQ(splashes.GetSplashes().size(), 3u);
    EXPECT_EQ(splashes.GetSplashes()[0].skip, 1);
    EXPECT_EQ(splashes.GetSplashes()[2].skip, 2);
    EXPECT_TRUE(splashes.GetSplashes()[2].video);

    // Each splash's background around its picture, and a bright point of
    // the picture (the gear, the rule under "vorn", the lamp's glow), in the
    // middle of its show.
    const uint32_t backgrounds[] = {0x120C08, 0x10202C, 0x05080C};
    const int probes[][2] = {{350, 384}, {512, 428}, {512, 384}};
    splashes.Play(true);
    int steps = 0;
    for (int shown = 0; shown < 3; ++shown) {
        // Advances at 30 steps a second until the wanted splash is active and fully faded in. The
        // shared count of 1000 bounds the loop if the sequence stalls or ends early.
        while (splashes.IsPlaying() && (splashes.GetActiveSplash() != shown || splashes.GetAlpha() < 1) &&
               steps < 1000) {
            splashes.Update(1 / 30.0f);
            ++steps;
        }
        ASSERT_EQ(splashes.GetActiveSplash(), shown);
        // Half a second further into the show before a frame is drawn.
        for (int i = 0; i < 15; ++i) splashes.Update(1 / 30.0f);
        steps += 15;
        ASSERT_TRUE(graph->beginScene());
        splashes.Render();
        const gfx_test::Screen screen(*graph);
        graph->endScene();
        const uint32_t bg = backgrounds[shown];
        // Tolerance 2 on each channel of the splash's background at the corner.
        EXPECT_TRUE(gfx_test::near(screen.at(4, 4), int(bg >> 16), int((bg >> 8) & 0xFF), int(bg & 0xFF), 2)) << shown;
        const gfx_test::Rgba middle = screen.at(probes[shown][0], probes[shown][1]);
        // A channel sum above 120 marks a bright point of the picture.
        EXPECT_GT(middle.r + middle.g + middle.b, 3 * 40) << shown;
    }
    while (splashes.Update(1 / 30.0f) && steps < 1000) ++steps;
    EXPECT_FALSE(splashes.IsPlaying());
    // About 2.5 s each.
    EXPECT_LT(steps, 3 * 80);
    EXPECT_TRUE(log.lines().empty()) << log.raw();
}

}  // namespace
