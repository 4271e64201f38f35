// The fax machine on the workshop's shelf played in the program, on a copy
// of the demo's data whose investigation starts in the workshop: the
// button pressed, the report seen half out and then out of the slot, the
// report taken as evidence; checked by pictures of the screen, the saved
// game and the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "game/PlayProgramHelpers.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"

using namespace play_program;

namespace {

// The close-up (560 x 440, centred in the scene at x 179).
const uint32_t kCloseUpX = 321, kCloseUpY = 164;
// In the close-up: the report's column (x 190, 180 wide) and its top, which
// stands on the paper slot (y 214) and rises 16 pixels a line; the waiting
// window (120 x 44 at 130, 290).
const uint32_t kReportX = kCloseUpX + 190, kReportW = 180;
const uint32_t kSlotY = kCloseUpY + 214;
const uint32_t kWindowX = kCloseUpX + 130, kWindowY = kCloseUpY + 290;

// The report's paper, pale against the gaslit wall and the brass drum.
bool paper(int r, int g, int b) { return r > 200 && g > 190 && b > 160; }
// The waiting window lit: warm amber.
bool amber(int r, int g, int b) { return r > 200 && g > 110 && b < 120; }

// How much of a band of the report's column, `from` to `to` pixels above the
// slot, is paper (the middle 140 pixels of the column, clear of the
// perforated edges). The paper drum behind the slot shows its own roll up to
// 64 pixels above it, so the bands that tell lie higher; the printed lines
// of the sheet's head make about half of a band of paper.
double paperShare(const Picture& screen, uint32_t from, uint32_t to) {
    const uint32_t h = to - from;
    return static_cast<double>(countPixels(screen, kReportX + 20, kSlotY - to, kReportW - 40, h, paper)) /
           ((kReportW - 40) * h);
}


// A line of them holds the text somewhere.
bool hasWord(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

}  // namespace

// Play from the workshop; the fax on the shelf: the close-up, its first
// line closed, the window lit and no report. The green button: 2.5 s
// later the report stands half out of the slot and the window is dark; at
// 6 s it is out, 176 pixels of it. A click on it takes it as evidence;
// Continue; Menu, Exit, Yes. The saved game holds the room won with its
// timer stopped after its 11 lines, the report taken and the panel's
// Solve off; the log complains of nothing.
TEST(PlayFaxProgram, TheButtonPrintsTheReportLineByLineAndTheReportIsTaken) {
    ProgramRun run;
    startInTheWorkshop(run);
    ASSERT_FALSE(HasFatalFailure());
    run.setScript(std::string(kPlayInTheWorkshop) + kFaxPlayed + kSaveAndQuit);
    run.screenshot(261, "workshop.png");
    run.screenshot(333, "before.png");
    run.screenshot(334 + 75, "half.png");
    run.screenshot(334 + 180, "out.png");
    run.setTimeout(240);
    run.run();
    ASSERT_EQ(run.exitCode(), 0) << run.output();

    // Before the press: the window lit, nothing of the report above the slot.
    const Picture before = run.loadScreenshot("before.png");
    ASSERT_FALSE(before.empty());
    EXPECT_GT(countPixels(before, kWindowX + 10, kWindowY + 6, 100, 32, amber), 100u * 32 / 4) << "window lit";
    EXPECT_LT(paperShare(before, 70, 170), 0.05) << "no report yet";

    // 2.5 s on: six of the eleven lines, 96 pixels out; the window dark.
    const Picture half = run.loadScreenshot("half.png");
    ASSERT_FALSE(half.empty());
    EXPECT_GT(paperShare(half, 70, 90), 0.3) << "the report's first lines out of the slot";
    EXPECT_LT(paperShare(half, 120, 170), 0.05) << "and no more";
    EXPECT_LT(countPixels(half, kWindowX + 10, kWindowY + 6, 100, 32, amber), 100u * 32 / 20) << "window dark";

    // 6 s on: all eleven lines, 176 pixels.
    const Picture out = run.loadScreenshot("out.png");
    ASSERT_FALSE(out.empty());
    EXPECT_GT(paperShare(out, 70, 170), 0.6) << "the report out";
    EXPECT_LT(paperShare(out, 182, 200), 0.05) << "no higher than its 11 lines";

    const std::string saved = run.savedump(kSavedGame);
    ASSERT_NE(saved.find("result: loads"), std::string::npos) << saved;
    const std::vector<std::string> room = recordLines(saved, "\"FaxMachinePuzzleRoom : zoom_Fax\"");
    ASSERT_FALSE(room.empty()) << saved;
    for (const char* line : {"  print timer: running 0 lines fired 11 of up to 11 (steps 10) ", "  fax machine: won 1"})
        EXPECT_TRUE(hasLine(room, line)) << line << "\n" << saved;
    EXPECT_TRUE(hasWord(room, "solve-enabled 0")) << saved;
    // Taken: in Alice's hands, off the machine; the window still dark.
    const std::vector<std::string> items = recordLines(saved, "\"SpyItemManager : zoom_Fax\"");
    for (const char* line : {"  item \"REPORT\" in-inventory 1 visible 0 ", "  item \"FAX_WAITING\" in-inventory 0 visible 0 "})
        EXPECT_TRUE(hasLine(items, line)) << line << "\n" << saved;
    const std::vector<std::string> panel = recordLines(saved, "<RorAzirInterface>");
    ASSERT_FALSE(panel.empty()) << saved;
    EXPECT_TRUE(hasWord(panel, " solve 0 ")) << saved;

    const std::string log = run.log();
    for (const char* complaint : {"Cannot find", "bad ini file", "Not find class", "Warning, class"})
        EXPECT_TRUE(linesWith(log, complaint).empty()) << complaint << "\n" << log;
}
