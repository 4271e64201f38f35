// The Chronicle's darkroom things played in the program, on a copy of the
// demo's data whose second case starts in the newsroom: the bookings
// register leafed through both ways. Checked in screenshots, the saved game
// and the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/PlayProgramHelpers.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"

using namespace play_program;

namespace {

const int kSceneX = 179;
std::string at(int x, int y) { return "move " + std::to_string(x) + " " + std::to_string(y) + "\n"; }
const std::string kCloseMessage = "move 600 690\nclick\nwait 30\n";
// A close-up entered, its first message closed.
std::string enter(int x, int y) { return at(x, y) + "click\nmove 600 400\nwait 40\n" + kCloseMessage; }

// The ledger on the lectern, in the newsroom (the scene from x 179).
const int kLecternX = kSceneX + 220, kLecternY = 392;
// The register's close-up (640 x 480), centred in the scene; its spread
// (520 x 368 at 60, 46) and the middles of its corner tabs.
const int kRegisterLeft = 281, kRegisterTop = 144;
const int kSpreadX = kRegisterLeft + 60, kSpreadY = kRegisterTop + 46;
const int kNextX = kRegisterLeft + 546 + 27, kNextY = kRegisterTop + 380 + 27;
const int kBackX = kRegisterLeft + 40 + 27, kBackY = kNextY;
// One page of the spread each, clear of the ribbon and the tabs.
const int kLeftPageX = 20, kRightPageX = 282, kPageY = 20, kPageW = 220, kPageH = 300;

// A turn is 0.75 s, 23 frames of 1/30 s: a wait after a click lets it end.
const std::string kTurned = "wait 30\n";

void expectNoComplaints(const ProgramRun& run) {
    const std::string log = run.log();
    for (const char* complaint : {"Cannot find", "Cann't find Section", "cann't add", "faild init"})
        EXPECT_TRUE(linesWith(log, complaint).empty()) << complaint << "\n" << log;
}

bool anyLineHas(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

}  // namespace

// Case 2 in the newsroom: the register's close-up opens at page 1. NEXT:
// 0.375 s into the turn both spreads show faintly, neither whole; a click
// on NEXT 0.2 s into the turn is ignored, so the turn ends at page 2. NEXT
// twice: page 4 with the booking of Thursday night; NEXT does nothing;
// BACK. Menu, Exit, Yes: the saved register lies at page 3 of 4, its fades
// stopped, its menu's background PAGE3.
TEST(PlayDarkroomProgram, TheRegisterIsLeafedThroughBothWays) {
    ProgramRun run;
    const std::string opened = playCase2In(run, "room_ChronicleOffice") + enter(kLecternX, kLecternY) + "wait 10\n";
    const std::string turning = opened + at(kNextX, kNextY) + "click\nwait 4\nclick\nwait 5\n";
    const std::string second = turning + kTurned;
    const std::string last = second + "click\n" + kTurned + "click\n" + kTurned;
    run.setScript(last + "click\n" + kTurned + at(kBackX, kBackY) + "click\n" + kTurned + kSaveAndQuit);
    run.screenshot(scriptFrames(opened) - 2, "page1.png");
    run.screenshot(scriptFrames(turning), "turning.png");
    run.screenshot(scriptFrames(second) - 2, "page2.png");
    run.screenshot(scriptFrames(last) - 2, "page4.png");
    run.setTimeout(300);
    run.run();
    ASSERT_EQ(run.exitCode(), 0) << run.output();
    expectNoComplaints(run);

    const std::string folder = "Language/English/Investigations/Demo2/zoom_Register/";
    const Picture page1 = demoPicture(run, folder + "page1.png", "spread1.png");
    const Picture page2 = demoPicture(run, folder + "page2.png", "spread2.png");
    const Picture page4 = demoPicture(run, folder + "page4.png", "spread4.png");
    const Picture first = run.loadScreenshot("page1.png");
    const Picture mid = run.loadScreenshot("turning.png");
    const Picture turned = run.loadScreenshot("page2.png");
    const Picture booking = run.loadScreenshot("page4.png");
    ASSERT_FALSE(page1.empty() || page2.empty() || page4.empty() || first.empty() || mid.empty() || turned.empty() ||
                 booking.empty());
    const size_t area = kPageW * kPageH;
    const auto unlike = [&](const Picture& screen, const Picture& page, int x) {
        return differing(screen, kSpreadX + x, kSpreadY + kPageY, page, x, kPageY, kPageW, kPageH);
    };
    EXPECT_LT(unlike(first, page1, kLeftPageX), area / 20) << "page 1 open";
    EXPECT_GT(unlike(mid, page1, kLeftPageX), area / 2) << "page 1 half faded";
    EXPECT_GT(unlike(mid, page2, kLeftPageX), area / 2) << "page 2 half shown";
    EXPECT_LT(unlike(turned, page2, kLeftPageX), area / 20) << "the click during the turn ignored";
    EXPECT_LT(unlike(booking, page4, kRightPageX), area / 20) << "the booking's page";

    const std::string saved = run.savedump(kSavedGame);
    ASSERT_NE(saved.find("result: loads"), std::string::npos) << saved;
    const std::vector<std::string> book = recordLines(saved, "\"ReservationsRegisterRoom : zoom_Register\"");
    ASSERT_FALSE(book.empty()) << saved;
    EXPECT_TRUE(hasLine(book, "  register: page 3 of 4 ")) << saved;
    EXPECT_TRUE(hasLine(book, "  fade-out: running 0 ")) << saved;
    EXPECT_TRUE(hasLine(book, "  fade-in: running 0 ")) << saved;
    EXPECT_TRUE(anyLineHas(book, "page menu: visible 1 background \"zoom_Register:PAGE3\"")) << saved;
}

// Case 2 in the newsroom: the four bulbs picked from the bookcase, the
// typewriter, the proof board and the editor's desk (each line closed),
// which unlocks the light box; its close-up opened; Menu, Exit, Yes. The
// saved light box is set up with the four bulbs held by Tovah, every bulb
// and socket open, not won.
TEST(PlayDarkroomProgram, TheFourBulbsPickedOpenTheLightBoxSetUp) {
    const int bulbs[4][2] = {{kSceneX + 167, 384}, {kSceneX + 473, 522}, {kSceneX + 559, 252}, {kSceneX + 728, 567}};
    ProgramRun run;
    std::string script = playCase2In(run, "room_ChronicleOffice");
    for (const auto& bulb : bulbs) script += at(bulb[0], bulb[1]) + "click\nwait 90\nmove 601 447\nclick\nwait 20\n";
    script += enter(kSceneX + 530, 420) + "wait 10\n";
    run.setScript(script + kSaveAndQuit);
    run.screenshot(scriptFrames(script) - 2, "lightbox.png");
    run.setTimeout(300);
    run.run();
    ASSERT_EQ(run.exitCode(), 0) << run.output();
    expectNoComplaints(run);

    const std::string saved = run.savedump(kSavedGame);
    ASSERT_NE(saved.find("result: loads"), std::string::npos) << saved;
    const std::vector<std::string> box = recordLines(saved, "\"DilaryLightsPuzzle : zoom_LightBox\"");
    ASSERT_FALSE(box.empty()) << saved;
    EXPECT_TRUE(hasLine(box, "  light box: set up won 0 ")) << saved;
    EXPECT_TRUE(hasLine(box, "  mover: bulbs enabled 1 1 1 1")) << saved;
    const std::vector<std::string> inventory = recordLines(saved, "\"Inventory : Tovah\"");
    for (const char* bulb : {"BULB01", "BULB02", "BULB03", "BULB04"})
        EXPECT_TRUE(anyLineHas(inventory, std::string("room_ChronicleOffice:") + bulb)) << bulb << "\n" << saved;
}
