// The Chronicle's darkroom things played in the program, on a copy of the
// demo's data whose second case starts in the newsroom: the bookings
// register leafed through both ways, and the light box's bulbs fitted over
// two runs until it lights and its plates turn. Checked in screenshots, the
// saved games and the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/NewsroomScripts.h"
#include "game/PlayProgramHelpers.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"

using namespace newsroom_script;
using namespace play_program;

namespace {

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

// Play in a new run continues the saved game in the newsroom, whose
// message of a return is closed.
const std::string kContinue =
    "wait 150\nkey 53\nwait 20\nmove 220 310\nclick\nmove 600 400\nwait 124\n" + kCloseMessage;

// The light box in the newsroom, and the bulbs on the bookcase, by the
// typewriter, on the proof board and on the editor's desk.
const int kLightBoxX = kSceneX + 530, kLightBoxY = 420;
const int kBulbs[4][2] = {{kSceneX + 167, 384}, {kSceneX + 473, 522}, {kSceneX + 559, 252}, {kSceneX + 728, 567}};
// The light box's close-up (640 x 480, centred like the register's): the
// sockets' middles, the glass of the bulb burning in each (each light a
// 96 x 150 picture, its bulb 52 x 78 at 22, 12), the lit glass and its
// plates (316 x 216 with their mounts), and NEXT beside the glass.
const int kBoxLeft = 281, kBoxTop = 144;
int socketX(int j) { return kBoxLeft + 140 + 100 * (j - 1) + 32; }
const int kSocketY = kBoxTop + 382;
const int kBulbGlassY = kBoxTop + 306;
int lightLeft(int j) { return socketX(j) - 48; }
const int kLightTop = kBoxTop + 256, kLightW = 96, kLightH = 150;
const int kBulbX = 22, kBulbY = 12, kBulbW = 52, kBulbH = 78;
const int kPlateX = kBoxLeft + 162, kPlateY = kBoxTop + 53, kPlateW = 316, kPlateH = 216;
const int kBoxNextX = kBoxLeft + 557, kBoxNextY = kBoxTop + 161;
std::string onSocket(int j) { return at(socketX(j), kSocketY) + "click\nwait 20\n"; }
std::string onLight(int j) { return at(socketX(j), kBulbGlassY) + "click\nwait 20\n"; }

// Pixels of a light's rectangle in a tint: amber, green, or a daylight white.
size_t tinted(const Picture& screen, int socket, bool (*tint)(int, int, int)) {
    return countPixels(screen, lightLeft(socket), kLightTop, kLightW, kLightH, tint);
}
bool amber(int r, int g, int b) { return r > 200 && g > 100 && g < 210 && b < 110; }
bool green(int r, int g, int b) { return g > 170 && r < 150 && b < 170; }
bool whiteLight(int r, int g, int b) { return r > 220 && g > 210 && b > 180; }
// The bulb's own rectangle of a light in two screens, or in one screen at
// two sockets.
size_t bulbChanged(const Picture& a, int socketA, const Picture& b, int socketB) {
    return differing(a, lightLeft(socketA) + kBulbX, kLightTop + kBulbY, b, lightLeft(socketB) + kBulbX,
                     kLightTop + kBulbY, kBulbW, kBulbH);
}

void expectNoComplaints(const ProgramRun& run) {
    const std::string log = run.log();
    for (const char* complaint : {"Cannot find", "Cann't find Section", "cann't add", "faild init"})
        EXPECT_TRUE(linesWith(log, complaint).empty()) << complaint << "\n" << log;
}

bool anyLineHas(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// The save inspector's line of a saved item, "" when there is none.
std::string itemLine(const std::string& dump, const std::string& item) {
    const size_t at = dump.find("  item \"" + item + "\" ");
    return at == std::string::npos ? "" : dump.substr(at, dump.find('\n', at) - at);
}
// A light shown and locked for good (no dependence lifts a hard lock).
bool fixed(const std::string& dump, const std::string& light) {
    const std::string line = itemLine(dump, light);
    return line.find(" visible 1 ") != std::string::npos && line.find(" hard-locked 1") != std::string::npos;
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
// which unlocks the light box; its close-up: the amber bulb into the ruby
// socket burns there; its light pressed: the bulb back on the cursor, and
// released over the amber socket: the light's faint ghost there; a click:
// fixed. The green bulb into the daylight socket, the daylight bulb into
// the green one; Back; Menu, Exit, Yes. The saved box is set up, not won,
// the ruby bulb with Tovah. The next run continues: the green bulb's light
// clicked, then the daylight bulb's: swapped, both fixed and pulsing; the
// ruby bulb into its socket: won, the glass lights and its arrow shows;
// the mouse over the glass: the first plate; NEXT: the second. The saved
// box is won at plate 2 with every socket closed and every own light hard
// locked, and Tovah holds no bulb.
TEST(PlayDarkroomProgram, TheFourBulbsLightTheLightBoxOverTwoRuns) {
    ProgramRun first;
    std::string picked = playCase2In(first, "room_ChronicleOffice");
    // Picked daylight, amber, green, ruby: the strip shows its last three,
    // and a bulb taken from its first cell leaves the next one there; with
    // two left it scrolls back to the first. (Its icons overlap the next
    // cell, so only the first cell's middle is clear to click.)
    for (const int bulb : {3, 1, 2, 0})
        picked += at(kBulbs[bulb][0], kBulbs[bulb][1]) + "click\nwait 90\nmove 601 447\nclick\nwait 20\n";
    const std::string opened = picked + enter(kLightBoxX, kLightBoxY) + "wait 10\n";
    const std::string wrong = opened + kFromTheStrip + onSocket(1);
    // The box previews the bulb it saw carried at the last press or release
    // over an item: the light pressed, the button released over the socket.
    const std::string ghost = wrong + at(socketX(1), kBulbGlassY) + "press\nwait 2\n" + at(socketX(2), kSocketY) +
                              "wait 2\nrelease\nwait 5\n";
    const std::string placed = ghost + "click\nwait 20\n" + kFromTheStrip + onSocket(4) + kFromTheStrip + onSocket(3);
    first.setScript(placed + kBack + kSaveAndQuit);
    first.screenshot(scriptFrames(opened) - 2, "lightbox.png");
    first.screenshot(scriptFrames(wrong) - 2, "wrong.png");
    first.screenshot(scriptFrames(ghost) - 2, "ghost.png");
    first.setTimeout(300);
    first.run();
    ASSERT_EQ(first.exitCode(), 0) << first.output();
    expectNoComplaints(first);

    const Picture dark = first.loadScreenshot("lightbox.png");
    const Picture burning = first.loadScreenshot("wrong.png");
    const Picture faint = first.loadScreenshot("ghost.png");
    ASSERT_FALSE(dark.empty() || burning.empty() || faint.empty());
    const size_t bulbArea = kBulbW * kBulbH;
    EXPECT_LT(tinted(dark, 1, amber), bulbArea / 20) << "the sockets dark";
    EXPECT_GT(tinted(burning, 1, amber), bulbArea / 4) << "amber burning in the ruby socket";
    EXPECT_GT(bulbChanged(faint, 2, dark, 2), bulbArea / 8) << "the ghost drawn in the amber socket";
    EXPECT_GT(bulbChanged(faint, 2, burning, 1), bulbArea / 3) << "faintly, not burning";

    const std::string firstSave = first.savedump(kSavedGame);
    ASSERT_NE(firstSave.find("result: loads"), std::string::npos) << firstSave;
    const std::vector<std::string> setUp = recordLines(firstSave, "\"DilaryLightsPuzzle : zoom_LightBox\"");
    ASSERT_FALSE(setUp.empty()) << firstSave;
    EXPECT_TRUE(hasLine(setUp, "  light box: set up won 0 ")) << firstSave;
    EXPECT_TRUE(hasLine(setUp, "  mover: bulbs enabled 1 1 1 1")) << firstSave;
    EXPECT_TRUE(fixed(firstSave, "2_LIT_2")) << firstSave;
    EXPECT_FALSE(fixed(firstSave, "1_LIT_1")) << firstSave;
    const std::vector<std::string> held = recordLines(firstSave, "\"Inventory : Tovah\"");
    EXPECT_TRUE(anyLineHas(held, "room_ChronicleOffice:BULB01")) << firstSave;
    for (const char* bulb : {"BULB02", "BULB03", "BULB04"}) EXPECT_FALSE(anyLineHas(held, bulb)) << bulb;

    ProgramRun second;
    second.setHome(first.home());
    second.copyDataFrom(first);
    const std::string taken = kContinue + enter(kLightBoxX, kLightBoxY) + "wait 10\n" + onLight(4);
    const std::string swapped = taken + at(socketX(3), kBulbGlassY) + "click\nwait 6\n";
    const std::string settled = swapped + "wait 20\n";
    const std::string lit = settled + kFromTheStrip + onSocket(1) + "wait 40\n" + kCloseMessage;
    const std::string plate1 = lit + at(kPlateX + kPlateW / 2, kPlateY + kPlateH / 2) + "wait 10\n";
    const std::string plate2 = plate1 + at(kBoxNextX, kBoxNextY) + "click\n" + kTurned;
    second.setScript(plate2 + kSaveAndQuit);
    second.screenshot(scriptFrames(swapped) - 1, "swapped.png");
    second.screenshot(scriptFrames(settled) - 1, "settled.png");
    second.screenshot(scriptFrames(plate1) - 1, "plate1.png");
    second.screenshot(scriptFrames(plate2) - 1, "plate2.png");
    second.setTimeout(300);
    second.run();
    ASSERT_EQ(second.exitCode(), 0) << second.output();
    expectNoComplaints(second);

    const Picture pulsing = second.loadScreenshot("swapped.png");
    const Picture still = second.loadScreenshot("settled.png");
    const Picture firstPlate = second.loadScreenshot("plate1.png");
    const Picture secondPlate = second.loadScreenshot("plate2.png");
    ASSERT_FALSE(pulsing.empty() || still.empty() || firstPlate.empty() || secondPlate.empty());
    EXPECT_GT(tinted(still, 3, green), bulbArea / 4) << "green burning in its socket";
    EXPECT_GT(tinted(still, 4, whiteLight), bulbArea / 4) << "daylight burning in its socket";
    EXPECT_GT(differing(pulsing, still, lightLeft(3), kLightTop, kLightW * 2, kLightH), bulbArea / 4)
        << "both lights grown in their pulses";
    const std::string plates = "Investigations/Demo2/zoom_LightBox/Images/";
    const Picture tower = demoPicture(second, plates + "plate1.png", "tower.png");
    const Picture door = demoPicture(second, plates + "plate2.png", "door.png");
    ASSERT_FALSE(tower.empty() || door.empty());
    const size_t plateArea = kPlateW * kPlateH;
    const auto unlike = [&](const Picture& screen, const Picture& plate) {
        return differing(screen, kPlateX, kPlateY, plate, 0, 0, kPlateW, kPlateH);
    };
    EXPECT_LT(unlike(firstPlate, tower), plateArea / 10) << "the clock tower on the lit glass";
    EXPECT_LT(unlike(secondPlate, door), plateArea / 10) << "NEXT: the man at the tower door";
    EXPECT_GT(unlike(secondPlate, tower), plateArea / 5) << "the clock tower turned away";

    const std::string saved = second.savedump(kSavedGame);
    ASSERT_NE(saved.find("result: loads"), std::string::npos) << saved;
    const std::vector<std::string> box = recordLines(saved, "\"DilaryLightsPuzzle : zoom_LightBox\"");
    ASSERT_FALSE(box.empty()) << saved;
    EXPECT_TRUE(hasLine(box, "  light box: set up won 1 ")) << saved;
    EXPECT_TRUE(hasLine(box, "  register: page 2 of 3 ")) << saved;
    EXPECT_TRUE(hasLine(box, "  mover: bulbs enabled 1 1 1 1")) << saved;
    EXPECT_EQ(std::count_if(box.begin(), box.end(),
                            [](const std::string& l) {
                                return l.rfind("  mover place ", 0) == 0 && l.find(" closed") != std::string::npos;
                            }),
              4)
        << saved;
    for (const char* own : {"1_LIT_1", "2_LIT_2", "3_LIT_3", "4_LIT_4"})
        EXPECT_TRUE(fixed(saved, own)) << own << "\n" << saved;
    EXPECT_FALSE(anyLineHas(recordLines(saved, "\"Inventory : Tovah\""), "BULB")) << saved;
}
