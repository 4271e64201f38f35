// The program on the demo's data, from the main menu into play and back:
// the side panel where its script puts it, the panel's Menu saving the game
// and returning to the menu, checked in a picture of the frame, the log and
// the saved game the run leaves.
#include <gtest/gtest.h>

#include <string>

#include "support/ProgramRun.h"
#include "support/TestSupport.h"

using vorn_test::Picture;
using vorn_test::ProgramRun;

namespace {

const char* const kSavedGame = "Saved Games/Brasswick Studio/KBV/KBV_Player.save";

// How many pixels of a rectangle of the screen differ from a rectangle of
// another picture by more than the tolerance in a channel.
size_t differing(const Picture& screen, uint32_t x0, uint32_t y0, const Picture& picture, uint32_t px, uint32_t py,
                 uint32_t w, uint32_t h, int tolerance = 24) {
    size_t count = 0;
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            const uint32_t p = screen.at(x0 + x, y0 + y), q = picture.at(px + x, py + y);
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

// A demo picture as 32-bit PNG in the run's folder.
Picture demoPicture(const ProgramRun& run, const std::string& relative, const std::string& name) {
    vorn_test::run(run.folder().path(), "convert " VORN_SOURCE_DIR "/data/GameData/" + relative + " PNG32:" + name);
    return Picture::load(run.folder() / name);
}

}  // namespace

// Play from the menu starts the first investigation: the panel shows
// "Investigation 1" and five hints; its Menu saves the game and returns to
// the main menu, whose Exit then ends the program.
TEST(PlayProgram, PlayShowsThePanelAndItsMenuSavesAndReturns) {
    ProgramRun run;
    run.setScript(
        "wait 150\nkey 53\nwait 20\n"  // the menu, the first player kept
        "move 220 310\nclick\nwait 30\n"  // Play
        "move 600 400\nwait 10\n"
        "move 89 743\nclick\nwait 30\n"    // the panel's Menu
        "move 220 590\nclick\nwait 600\n");  // the menu's Exit
    run.screenshot(212, "play.png");
    run.screenshot(248, "menu.png");
    run.setTimeout(90);
    run.run();
    ASSERT_EQ(run.exitCode(), 0) << run.output();
    EXPECT_TRUE(run.hasLogLine("vorn Engine stopped")) << run.log();
    EXPECT_EQ(run.log().find("Cannot find"), std::string::npos) << run.log();
    EXPECT_EQ(run.log().find("is missing from the GUI script"), std::string::npos) << run.log();

    const Picture play = run.loadScreenshot("play.png");
    const Picture menu = run.loadScreenshot("menu.png");
    ASSERT_FALSE(play.empty());
    ASSERT_FALSE(menu.empty());
    const Picture panel = demoPicture(run, "Images/GamePanel/panel_background.png", "panel.png");
    const Picture hints = demoPicture(run, "Images/GamePanel/btn_hints.png", "hints.png");
    const Picture notepad = demoPicture(run, "Images/GamePanel/Alice_notepad.png", "notepad.png");
    ASSERT_FALSE(panel.empty());
    // The panel's wood where nothing covers it, and the notepad where its
    // holder puts it.
    EXPECT_LT(differing(play, 2, 536, panel, 2, 536, 4, 120), 480u / 20) << "the panel's edge";
    EXPECT_LT(differing(play, 30, 260, notepad, 26, 57, 120, 200), 120u * 200 / 50) << "the notepad";
    // "Investigation 1" is written over the wood of LevelNumber's rectangle,
    // and the count over the (disabled: no room allows hints) Hints button.
    EXPECT_GT(differing(play, 6, 512, panel, 6, 512, 167, 22), 167u * 22 / 10) << "the investigation's number";
    EXPECT_GT(differing(play, 46, 620, hints, 36, 3 * 36, 32, 36), 32u * 36 / 20) << "the hints count";
    EXPECT_LT(differing(play, 12, 624, hints, 2, 3 * 36 + 4, 24, 28), 24u * 28 / 20) << "the hints button";
    // The main menu again, its Play button where the panel stood.
    EXPECT_GT(differing(menu, 0, 0, panel, 0, 0, 179, 768), 179u * 768 / 2);

    const std::string dump = run.savedump(kSavedGame);
    for (const std::string line : {
             "version: 4051 (saved game)",
             "record 0: \"<RorAzirInterface>\" at 8, 21 bytes of data at 31",
             "  window-shown 1 panel-enabled 1 back 0 solve 0 map 0 clues 0 evidences 0 left-arrow 0 right-arrow 0",
             "  state 1 (closed) timed 0 time-left 0 slide 0 (still) progress 0",
             "result: loads",
         })
        EXPECT_NE(dump.find(line + "\n"), std::string::npos) << line << "\n" << dump;
    EXPECT_NE(dump.find("  hints 5 "), std::string::npos) << dump;
    EXPECT_NE(dump.find("record 1: \"<DialogMessage>\""), std::string::npos) << dump;
}
