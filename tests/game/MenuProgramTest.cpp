// The program on the demo's data, played from its main menu: the first
// player, a new profile, the options and leaving, checked in the files the
// runs leave, their logs and pictures of their frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TestSupport.h"

using vorn_test::Picture;
using vorn_test::ProgramRun;

namespace {

const char* const kProfiles = "Brasswick Studio/KBV/KBV_profiles.dat";

// The frames the demo takes to load its menu, and some to spare.
const char* const kToMenu = "wait 150\n";

// Where the demo's main menu script puts its buttons (their middles).
const char* const kClickOptions = "move 220 380\nclick\n";
const char* const kClickExit = "move 220 590\nclick\n";
const char* const kClickChangeProfile = "move 278 740\nclick\n";

// The line savedump prints for the profile of that label ("current",
// "profile 1"), without the label.
std::string profileLine(const std::string& dump, const std::string& label) {
    const size_t at = dump.find("  " + label + ": ");
    if (at == std::string::npos) return "(no " + label + " in)\n" + dump;
    const size_t from = at + label.size() + 4;
    return dump.substr(from, dump.find('\n', from) - from);
}

// The music volume of a savedump profile line.
double musicOf(const std::string& line) {
    const size_t at = line.find(" music ");
    return at == std::string::npos ? -1 : std::atof(line.c_str() + at + 7);
}

// How many pixels of the rectangle differ between two pictures by more
// than the tolerance in a channel.
size_t differing(const Picture& a, const Picture& b, uint32_t x0, uint32_t y0, uint32_t w, uint32_t h,
                 int tolerance = 24) {
    size_t count = 0;
    for (uint32_t y = y0; y < y0 + h; ++y)
        for (uint32_t x = x0; x < x0 + w; ++x) {
            const uint32_t p = a.at(x, y), q = b.at(x, y);
            for (int shift = 0; shift < 24; shift += 8) {
                const int d = static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF);
                if (d > tolerance || d < -tolerance) {
                    ++count;
                    break;
                }
            }
        }
    return count;
}

// A first start on an empty user folder: the menu asks for a name; Escape
// keeps "Player", whose name the menu then shows. The menu's pictures stand
// where the script puts them over the street picture.
TEST(MenuProgram, AFirstStartAsksForAPlayerAndEscapeKeepsTheDefault) {
    ProgramRun run;
    run.setScript(std::string(kToMenu) + "key 53\nwait 20\n");
    const std::string asking = run.screenshot(140, "asking.png");
    const std::string menu = run.screenshot(170, "menu.png");
    run.run();
    ASSERT_EQ(run.exitCode(), 0) << run.output();

    EXPECT_TRUE(run.hasLogLine("Created new profile \"Player\"")) << run.log();
    EXPECT_EQ(profileLine(run.savedump(kProfiles), "current"),
              "\"Player\" sound 0.75 music 0.3 tips 1 full-screen 1 reserved 0 reserved-flag 1 file-name \"Player\"");
    EXPECT_EQ(profileLine(run.savedump(kProfiles), "profile 0"), profileLine(run.savedump(kProfiles), "current"));
    // A first start's profiles file that is not there yet is no failure.
    EXPECT_EQ(run.errorLines(), std::vector<std::string>{}) << run.log();
    EXPECT_EQ(run.log().find("is missing from the GUI script"), std::string::npos) << run.log();

    const Picture before = run.loadScreenshot("asking.png");
    const Picture after = run.loadScreenshot("menu.png");
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(after.empty());
    // The name prompt covers the middle of the screen until Escape.
    EXPECT_GT(differing(before, after, 300, 260, 420, 240), 300u * 200u / 2);
    // The welcome panel with the name appears at the bottom left.
    EXPECT_GT(differing(before, after, 62, 680, 200, 28), 500u);

    // Against the street picture alone: the title, the five buttons, the
    // change-player button and the studio's mark cover it where the script
    // puts them; the sky to the right of the title is the picture's own.
    const std::string street = run.folder() / "street.png";
    vorn_test::run(run.folder().path(),
                   "convert " VORN_SOURCE_DIR "/data/GameData/Images/Menu/menu_background.jpg PNG32:street.png");
    const Picture ground = Picture::load(street);
    ASSERT_FALSE(ground.empty());
    const struct {
        const char* what;
        uint32_t x, y, w, h;
    } covered[] = {
        {"title", 40, 40, 500, 150},          {"Play", 90, 290, 260, 40},    {"Options", 90, 360, 260, 40},
        {"Help", 90, 430, 260, 40},           {"Credits", 90, 500, 260, 40}, {"Exit", 90, 570, 260, 40},
        {"Change Player", 190, 728, 176, 24}, {"studio", 780, 720, 220, 36},
    };
    for (const auto& c : covered) EXPECT_GT(differing(after, ground, c.x, c.y, c.w, c.h), c.w * c.h / 5) << c.what;
    EXPECT_LT(differing(after, ground, 620, 10, 380, 60), 380u * 60 / 50) << "the sky";
}

// A second player: the list, "New", the name typed, Return, then OK. The
// profiles file holds both, the new one current.
TEST(MenuProgram, ANewProfileIsTypedInAndStored) {
    ProgramRun first;
    first.setScript(std::string(kToMenu) + "key 53\nwait 5\n");
    first.run();
    ASSERT_EQ(first.exitCode(), 0) << first.output();

    ProgramRun run;
    run.copyDataFrom(first);
    run.setScript(std::string(kToMenu) + kClickChangeProfile +
                  "wait 10\n"
                  "move 718 322\nclick\nwait 10\n"
                  "type Bob\nkey 36\nwait 10\n"
                  "move 718 494\nclick\nwait 10\n");
    run.run();
    ASSERT_EQ(run.exitCode(), 0) << run.output();
    EXPECT_TRUE(run.hasLogLine("Created new profile \"Bob\"")) << run.log();
    EXPECT_EQ(run.errorLines(), std::vector<std::string>{}) << run.log();
    const std::string dump = run.savedump(kProfiles);
    EXPECT_NE(dump.find("  profiles: 2\n"), std::string::npos) << dump;
    EXPECT_EQ(profileLine(dump, "profile 0").substr(0, 8), "\"Player\"");
    EXPECT_EQ(profileLine(dump, "profile 1").substr(0, 5), "\"Bob\"");
    EXPECT_EQ(profileLine(dump, "current"), profileLine(dump, "profile 1"));
    EXPECT_DOUBLE_EQ(musicOf(profileLine(dump, "current")), 0.5);
}

// The music slider dragged by half its track and applied: the profile keeps
// the level, and so does the next start. Then Exit ends the program with 0.
TEST(MenuProgram, OptionsKeepTheMusicLevelAndExitEndsTheProgram) {
    ProgramRun first;
    first.setScript(std::string(kToMenu) + "key 53\nwait 5\n");
    first.run();
    ASSERT_EQ(first.exitCode(), 0) << first.output();

    // Player's music 0.3 puts the thumb's middle at 442 + 77 + 11.
    ProgramRun options;
    options.copyDataFrom(first);
    options.setScript(std::string(kToMenu) + kClickOptions +
                      "wait 10\n"
                      "move 530 350\npress\nmove 560 350\nmove 600 350\nmove 659 350\nrelease\nwait 5\n"
                      "move 412 526\nclick\nwait 10\n");
    options.run();
    ASSERT_EQ(options.exitCode(), 0) << options.output();
    EXPECT_EQ(options.errorLines(), std::vector<std::string>{}) << options.log();
    const double kept = musicOf(profileLine(options.savedump(kProfiles), "current"));
    EXPECT_NEAR(kept, (77.0 + 129.0) / 258.0, 0.01) << options.savedump(kProfiles);

    // The next start leaves by the menu's Exit, before its script ends.
    ProgramRun next;
    next.copyDataFrom(options);
    next.setScript(std::string(kToMenu) + kClickExit + "wait 600\n");
    next.setTimeout(60);
    next.run();
    EXPECT_EQ(next.exitCode(), 0) << next.output();
    EXPECT_TRUE(next.hasLogLine("vorn Engine stopped")) << next.log();
    EXPECT_DOUBLE_EQ(musicOf(profileLine(next.savedump(kProfiles), "current")), kept);
}

// The average colour's channels of a rectangle, as 0xRRGGBB.
uint32_t meanOf(const Picture& p, uint32_t x0, uint32_t y0, uint32_t w, uint32_t h) {
    uint64_t sum[3] = {0, 0, 0};
    for (uint32_t y = y0; y < y0 + h; ++y)
        for (uint32_t x = x0; x < x0 + w; ++x)
            for (int c = 0; c < 3; ++c) sum[c] += (p.at(x, y) >> (16 - 8 * c)) & 0xFF;
    const uint64_t n = static_cast<uint64_t>(w) * h;
    return static_cast<uint32_t>(((sum[0] / n) << 16) | ((sum[1] / n) << 8) | (sum[2] / n));
}

// With splash screens on, the first one shows on its own ground colour; a
// click cuts each short (the last one ends the sequence) and the menu
// follows.
TEST(MenuProgram, SplashScreensComeFirstAndClicksCutThemShort) {
    ProgramRun run;
    ASSERT_TRUE(run.changeSetting("SplashScrEnabled = 0", "SplashScrEnabled = 1"));
    run.setScript(
        "wait 40\nmove 512 384\nclick\n"  // the first splash's show
        "wait 40\nclick\n"                // the second's
        "wait 40\nclick\n" +              // the movie's, which ends them all
        std::string(kToMenu) +
        "key 53\nwait 10\n");
    const std::string splash = run.screenshot(30, "splash.png");
    run.run();
    ASSERT_EQ(run.exitCode(), 0) << run.output();
    const Picture first = run.loadScreenshot("splash.png");
    ASSERT_FALSE(first.empty());
    // The studio's dark brown ground around its centred picture.
    EXPECT_EQ(first.countOff(0xFF120C08, 3, 0, 0, 1024, 60), 0u);
    EXPECT_GT(first.countOff(0xFF120C08, 3, 312, 234, 400, 300), 1000u) << "the picture in the middle";
    // The menu came: its first player was made.
    EXPECT_TRUE(run.hasLogLine("Created new profile \"Player\"")) << run.log();
    EXPECT_EQ(run.errorLines(), std::vector<std::string>{}) << run.log();
}

// The game steps by the fixed frame time, not by the clock: at a
// thousandth of a second a frame, frame 300 is a third of a second into the
// first splash screen's half-second fade-in, on that splash's ground.
TEST(MenuProgram, TheFixedFrameTimeStepsTheSplashScreens) {
    ProgramRun run;
    ASSERT_TRUE(run.changeSetting("SplashScrEnabled = 0", "SplashScrEnabled = 1"));
    run.addArgument("--frame-time");
    run.addArgument("0.001");
    run.setScript("wait 310\n");
    run.screenshot(300, "splash.png");
    run.run();
    ASSERT_EQ(run.exitCode(), 0) << run.output();
    const Picture first = run.loadScreenshot("splash.png");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.countOff(0xFF120C08, 3, 0, 0, 1024, 60), 0u);
}

// Credits from the menu roll over the darkened menu, on a dark band over
// the lit shop window; a click brings the menu back.
TEST(MenuProgram, CreditsRollOverTheMenuAndAClickEndsThem) {
    ProgramRun run;
    run.setScript(std::string(kToMenu) +
                  "key 53\nwait 5\n"
                  "move 220 520\nclick\nwait 420\n"
                  "click\nwait 30\n");
    run.screenshot(560, "credits.png");
    run.screenshot(605, "menu.png");
    run.run();
    ASSERT_EQ(run.exitCode(), 0) << run.output();
    EXPECT_EQ(run.log().find("UCredits"), std::string::npos) << run.log();
    const Picture credits = run.loadScreenshot("credits.png");
    const Picture menu = run.loadScreenshot("menu.png");
    ASSERT_FALSE(credits.empty());
    ASSERT_FALSE(menu.empty());
    // The sky right of the title: half as bright under the credits.
    const uint32_t dark = meanOf(credits, 640, 10, 360, 40), light = meanOf(menu, 640, 10, 360, 40);
    for (int shift : {16, 8, 0}) {
        const double d = (dark >> shift) & 0xFF, l = (light >> shift) & 0xFF;
        EXPECT_NEAR(d, l / 2, 3) << std::hex << dark << " " << light;
    }
    // The lit shop window lies under the band: far darker than the rest.
    const uint32_t window = meanOf(credits, 610, 440, 90, 140), lit = meanOf(menu, 610, 440, 90, 140);
    for (int shift : {16, 8}) {
        const double w = (window >> shift) & 0xFF, l = (lit >> shift) & 0xFF;
        EXPECT_LT(w, 0.35 * l) << std::hex << window << " " << lit;
    }
    // The buttons are hidden while the roll runs and back after it.
    EXPECT_GT(differing(credits, menu, 90, 290, 260, 300), 260u * 300 / 5);
}

}  // namespace
