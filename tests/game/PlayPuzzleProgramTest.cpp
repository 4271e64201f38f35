// The program on a copy of the demo's data whose investigation starts in
// the workshop, so that its puzzle close-ups are reached without playing
// the study first (a player reaches the workshop through the map): each
// close-up played by clicks, checked in pictures of frames, the log and
// the saved game the run leaves.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/PlayProgramHelpers.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"

using namespace play_program;

namespace {

// The scene above the message box, and the clock case's close-up (560 x
// 440, centred in the scene) with its drawer.
const uint32_t kSceneX = 179, kSceneW = 845, kSceneH = 600;
const uint32_t kCloseUpX = 321, kCloseUpY = 164;
const uint32_t kDrawerX = kCloseUpX + 165, kDrawerY = kCloseUpY + 344;

void expectNoComplaints(const ProgramRun& run) {
    const std::string log = run.log();
    for (const char* complaint : {"Cannot find", "Not find class", "Warning, class"})
        EXPECT_TRUE(linesWith(log, complaint).empty()) << complaint << "\n" << log;
}

}  // namespace

// The bracket clock on the bench opens its close-up; a double click on the
// pendulum lets the drawer out and leads straight back to the workshop,
// where its second press does not open the word machine under the mouse.
// The clock entered again shows the drawer open; the panel's Back leaves
// it. Entered once more, the drawer's note and key are taken, each shown
// in the evidence dialog, and kept in the evidence box. The saved game holds
// the drawer shown, in the close-up's items, the note and key in the box,
// and the bracket clock in the workshop no longer sparkling, while the
// close-ups not yet played still do.
TEST(PlayPuzzleProgram, TheClockCasesPendulumOpensItsDrawerAndLeadsBackToTheWorkshop) {
    ProgramRun run;
    startInTheWorkshop(run);
    ASSERT_FALSE(HasFatalFailure());
    run.setScript(std::string(kPlayInTheWorkshop) + kClockCasePlayed + kSaveAndQuit);
    run.screenshot(249, "workshop.png");
    run.screenshot(324, "closeup.png");
    run.screenshot(364, "back.png");
    run.screenshot(404, "drawer.png");
    run.screenshot(444, "left.png");
    run.setTimeout(180);
    run.run();
    ASSERT_EQ(run.exitCode(), 0) << run.output();
    expectNoComplaints(run);

    const Picture workshop = run.loadScreenshot("workshop.png"), closeUp = run.loadScreenshot("closeup.png"),
                  back = run.loadScreenshot("back.png"), drawer = run.loadScreenshot("drawer.png"),
                  left = run.loadScreenshot("left.png");
    for (const Picture* shot : {&workshop, &closeUp, &back, &drawer, &left}) ASSERT_FALSE(shot->empty());
    EXPECT_GT(differing(closeUp, workshop, kCloseUpX, kCloseUpY, 560, 440), 560u * 440 / 2) << "the close-up";
    // Only the sparkles and the cursor differ from the workshop before.
    EXPECT_LT(differing(back, workshop, kSceneX, 0, kSceneW, kSceneH), kSceneW * kSceneH / 50)
        << "the pendulum leads back to the workshop";
    EXPECT_GT(differing(drawer, closeUp, kDrawerX, kDrawerY, 230, 96), 230u * 96 / 3) << "the drawer is out";
    const Picture notePicture = demoPicture(run, "Investigations/Demo/zoom_ClockCase/Images/note.png", "note.png");
    EXPECT_LT(differing(drawer, kDrawerX + 40 + 10, kDrawerY + 4 + 8, notePicture, 10, 8, 80, 30), 80u * 30 / 20)
        << "the note in the drawer, where the picture has it";
    EXPECT_LT(differing(left, workshop, kSceneX, 0, kSceneW, kSceneH), kSceneW * kSceneH / 50)
        << "Back leads to the workshop";

    const std::string saved = run.savedump(kSavedGame);
    for (const std::string line : {"\"SpyItemManager : zoom_ClockCase\"", "\"BackMooverPuzzle : zoom_ClockCase\"",
                                   "  item \"DRAWER_OPEN\" in-inventory 0 visible 1 ",
                                   "  item \"CLOCK_NOTE\" in-inventory 1 visible 0 ",
                                   "  item \"CLOCK_KEY\" in-inventory 1 visible 0 ", "result: loads"})
        EXPECT_NE(saved.find(line), std::string::npos) << line << "\n" << saved;
    const struct {
        const char* item;
        bool sparkles;
    } workshopItems[] = {{"ClockCase", false}, {"TileBox", true}, {"WordMachine", true}, {"ClockZoom", true}};
    const std::vector<std::string> box = recordLines(saved, "\"SpyItemManager : Evidence_box\"");
    for (const char* piece : {"CLOCK_NOTE", "CLOCK_KEY"})
        EXPECT_TRUE(hasLine(box, std::string("  item \"") + piece + "\" in-inventory 0 visible 1")) << piece << "\n" << saved;
    for (const auto& expected : workshopItems) {
        const std::vector<std::string> lines = linesWith(saved, std::string("  item \"") + expected.item + "\" ");
        ASSERT_EQ(lines.size(), 1u) << expected.item << "\n" << saved;
        EXPECT_EQ(lines[0].ends_with(" sparkles"), expected.sparkles) << lines[0];
    }
}
