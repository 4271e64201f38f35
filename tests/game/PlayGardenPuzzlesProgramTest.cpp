// The garden's three puzzle close-ups played in the program, each on a copy
// of the demo's data whose second case starts in the garden: the pavilion's
// figurines put in order, the fountain's crab robbed of its prism, the
// bronze box's pieces seated on its lid and turned upright for its key over
// two runs. Checked in screenshots, the saved games and the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "game/PlayProgramHelpers.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"

using namespace play_program;

namespace {

const int kSceneX = 179;
// The close-ups (700 x 500) centred in the scene.
const int kLeft = kSceneX + 72, kTop = 134;

std::string at(int x, int y) { return "move " + std::to_string(x) + " " + std::to_string(y) + "\n"; }
const std::string kCloseMessage = "move 600 690\nclick\nwait 30\n";
// A picked quest item's dialog, and its Continue.
const std::string kPickedDialog = "wait 90\nmove 601 447\nclick\nwait 20\n";

using Script = RoomScript;

void expectNoComplaints(const ProgramRun& run) {
    const std::string log = run.log();
    for (const char* complaint : {"Cannot find", "Cann't find section", "Can not find page", "Not find class",
                                  "cannot be opened", "has no crab"})
        EXPECT_TRUE(linesWith(log, complaint).empty()) << complaint << "\n" << log;
}

// Play in a new run continues the saved game in the garden, whose message
// of a return is closed.
const char* const kContinue =
    "wait 150\nkey 53\nwait 20\nmove 220 310\nclick\nmove 600 400\nwait 124\n"
    "move 600 690\nclick\nwait 30\n";
// The panel's Back, and the garden's message of a return closed.
const char* const kBack = "move 48 558\nclick\nwait 40\nmove 600 690\nclick\nwait 30\n";

// How many opaque pixels of a picture the screen shows otherwise, the
// picture drawn with its top left corner at (x, y); of those only where
// `unlike`, when given, is not opaque.
size_t opaqueOff(const Picture& screen, uint32_t x, uint32_t y, const Picture& picture,
                 const Picture* unlike = nullptr) {
    size_t off = 0;
    for (uint32_t py = 0; py < picture.height; ++py)
        for (uint32_t px = 0; px < picture.width; ++px) {
            if ((picture.at(px, py) >> 24) != 0xFF) continue;
            if (unlike != nullptr && (unlike->at(px, py) >> 24) == 0xFF) continue;
            if (pixelsDiffer(screen.at(x + px, y + py), picture.at(px, py), 24)) ++off;
        }
    return off;
}

// How many pixels of a picture are opaque; of those only where `unlike`,
// when given, is not.
size_t opaque(const Picture& picture, const Picture* unlike = nullptr) {
    size_t count = 0;
    for (uint32_t py = 0; py < picture.height; ++py)
        for (uint32_t px = 0; px < picture.width; ++px)
            if ((picture.at(px, py) >> 24) == 0xFF && (unlike == nullptr || (unlike->at(px, py) >> 24) != 0xFF))
                ++count;
    return count;
}

// A scene object's rotation in radians from its line in the saved game;
// NaN when the dump has no such object.
double rotationOf(const std::string& dump, const std::string& object) {
    const size_t line = dump.find("  object \"" + object + "\" as ");
    if (line == std::string::npos) return std::nan("");
    const size_t rotation = dump.find("rotation ", line);
    return rotation == std::string::npos ? std::nan("") : std::atof(dump.c_str() + rotation + 9);
}

// The strip's first cell, where every picked thing of the garden is under
// the mouse (the strip hits an item by its picture, and the lighter is
// narrow).
const int kFirstCellX = 34, kFirstCellY = 692;

// The figurines' places on the shelf (left x of each picture, 100 x 190
// from y 140), the middle of the one at a place.
int figurineX(int place) { return kLeft + 150 + place * 110 + 50; }
const int kFigurineY = kTop + 140 + 95;

}  // namespace

// Case 2 in the garden, the pavilion's shelf: the figurines stand 2, 4, 1,
// 5, 3 from the left; two swaps (2 with 5, 1 with 3) make the one row that
// wins, 5, 4, 3, 2, 1. The first click's selection flashes; after the last
// swap the drawer under the shelf opens with the note and Tovah says
// MSG_WINORDER; the note is taken. Saved: the room won.
TEST(PlayGardenPuzzlesProgram, TovahPutsTheFigurinesInOrderAndTakesTheNote) {
    ProgramRun run;
    Script play;
    play.text = playCase2In(run, "Garden");
    play.enter(kSceneX + 636 + 60, 470 + 55);  // the pavilion
    const unsigned before = play.frame();
    play.click(figurineX(0), kFigurineY);  // FIGURINE2 lifted
    play.wait(6);
    const unsigned selected = play.frame();
    play.click(figurineX(3), kFigurineY);  // set in FIGURINE5's place
    play.wait(10);
    play.click(figurineX(2), kFigurineY);  // FIGURINE1
    play.wait(10);
    play.click(figurineX(4), kFigurineY);  // with FIGURINE3: the row
    play.wait(30);
    const unsigned won = play.frame();
    play.closeMessage();
    const unsigned closed = play.frame();
    play.click(kLeft + 260 + 90, kTop + 388 + 28);  // the note: its dialog
    play.wait(90);
    const unsigned dialog = play.frame();
    play.click(601, 447);
    play.wait(20);
    play.text += kSaveAndQuit;
    run.setScript(play.text);
    run.screenshot(before, "before.png");
    run.screenshot(selected, "selected.png");
    run.screenshot(won, "won.png");
    run.screenshot(closed, "closed.png");
    run.screenshot(dialog, "dialog.png");
    run.setTimeout(300);
    run.run();
    ASSERT_EQ(run.exitCode(), 0) << run.output();
    expectNoComplaints(run);

    const Picture shelf = run.loadScreenshot("before.png");
    const Picture flash = run.loadScreenshot("selected.png");
    const Picture open = run.loadScreenshot("won.png");
    ASSERT_FALSE(shelf.empty() || flash.empty() || open.empty());
    // The first place's figurine is lit while it is selected; the others are
    // as they were.
    EXPECT_GT(differing(flash, shelf, kLeft + 150, kTop + 140, 100, 190), 100u) << "the selection flashes";
    EXPECT_LT(differing(flash, shelf, kLeft + 480, kTop + 140, 100, 190), 100u);
    // The drawer under the shelf open, the note in it.
    EXPECT_GT(differing(open, shelf, kLeft + 270, kTop + 396, 150, 40), 150u * 40 / 3) << "the drawer open";
    EXPECT_GT(differing(open, flash, 420, 650, 440, 70), 440u * 70 / 4) << "her line in the message box";
    // The note's dialog shades the whole close-up: every figurine alike,
    // the one at the last place too, which stands beside the dialog's
    // panel (from x 862), the others above it (to y 284).
    const Picture plain = run.loadScreenshot("closed.png");
    const Picture shaded = run.loadScreenshot("dialog.png");
    ASSERT_FALSE(plain.empty() || shaded.empty());
    const auto light = [](const Picture& p, uint32_t x, uint32_t y, uint32_t w, uint32_t h) {
        double sum = 0;
        for (uint32_t py = y; py < y + h; ++py)
            for (uint32_t px = x; px < x + w; ++px) {
                const uint32_t c = p.at(px, py);
                sum += ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF);
            }
        return sum;
    };
    for (int place = 0; place < 5; ++place) {
        const uint32_t x = static_cast<uint32_t>(kLeft + 150 + place * 110), y = kTop + 140;
        const bool beside = place == 4;
        const uint32_t sx = beside ? 864 : x, sw = beside ? x + 100 - 864 : 100, sh = beside ? 190 : 284 - y;
        EXPECT_LT(light(shaded, sx, y, sw, sh), 0.8 * light(plain, sx, y, sw, sh)) << "the figurine at place " << place;
    }

    const std::string saved = run.savedump(kSavedGame);
    ASSERT_NE(saved.find("result: loads"), std::string::npos) << saved;
    const std::vector<std::string> room = recordLines(saved, "ChineseFigurinePuzzleRoom : zoom_Figurines");
    EXPECT_TRUE(hasLine(room, "  figurines: won 1")) << saved;
    // The row after the swaps, from the left: FIGURINE5, 4, 3, 2, 1 (the
    // close-up from x 251); the note taken.
    const std::vector<std::string> objects = recordLines(saved, "SpyObjManager : zoom_Figurines");
    for (int n = 1; n <= 5; ++n)
        EXPECT_TRUE(hasLine(objects, "  object \"figurine" + std::to_string(n) + "\" as object: at " +
                                         std::to_string(kLeft + 150 + (5 - n) * 110) + ",274 "))
            << n << "\n" << saved;
    EXPECT_TRUE(hasLine(recordLines(saved, "SpyItemManager : zoom_Figurines"), "  item \"NOTE\" in-inventory 1"))
        << saved;
}

// Case 2 in the garden: the apple, the cork, the packet, the lighter and
// the twig picked; the fountain's rim: a click on the stones, "It's too
// quick"; each plug item from the strip onto its hole; the twig onto the
// last hole: the crab caught on it; the mouse off the hole: the prism falls;
// a click: the crab runs home; the prism taken. Saved: the room won, the
// prism with Tovah and no twig.
TEST(PlayGardenPuzzlesProgram, TovahPlugsTheHolesAndCatchesTheCrabForItsPrism) {
    ProgramRun run;
    Script play;
    play.text = playCase2In(run, "Garden");
    // the apple, the cork, the packet, the lighter, the twig
    const int things[5][2] = {{200 + 11, 706 + 11}, {596 + 10, 560 + 7}, {210 + 13, 580 + 10}, {600 + 8, 438 + 12},
                              {254 + 30, 640 + 8}};
    for (const auto& t : things) play.pickQuestItem(kSceneX + t[0], t[1]);
    play.enter(kSceneX + 294 + 126, 536 + 20);  // the fountain's rim
    const unsigned entered = play.frame();
    play.click(kLeft + 350, kTop + 460);         // the stones: too quick
    play.wait(20);
    const unsigned tooQuick = play.frame();
    play.closeMessage();
    // Each plug item from the strip's first cell onto its hole. The strip
    // shows three cells and has scrolled to the last picked: the packet,
    // the lighter and the twig. Once the packet is used the lighter comes
    // first; once the lighter is, the strip scrolls back to the apple, then
    // the cork, and last the twig.
    struct Hole {
        int x, y;
        const char* plug;
    };
    const Hole holes[4] = {{296, 214, "sigarety"}, {160, 204, "zippo"}, {30, 176, "apple"}, {430, 204, "probka"}};
    for (const Hole& h : holes) {
        play.click(kFirstCellX, kFirstCellY);
        play.wait(10);
        play.click(kLeft + h.x + 55, kTop + h.y + 20);
        play.wait(20);
    }
    play.text += at(kLeft + 350, kTop + 420);  // the cursor off the plugs
    play.wait(2);
    const unsigned plugged = play.frame();
    play.click(kFirstCellX, kFirstCellY);  // the twig
    play.wait(10);
    const int catchX = kLeft + 560 + 55, catchY = kTop + 176 + 20;
    play.click(catchX, catchY);  // onto the last hole
    play.wait(10);
    const unsigned caught = play.frame();
    play.text += at(kLeft + 350, kTop + 420);  // off the hole
    play.wait(30);
    play.closeMessage();
    play.click(kLeft + 350, kTop + 420);  // it lets go and runs home
    play.wait(120);
    play.pickQuestItem(kLeft + 590 + 15, kTop + 340 + 15);  // the prism
    play.text += kSaveAndQuit;
    run.setScript(play.text);
    run.screenshot(entered, "entered.png");
    run.screenshot(tooQuick, "quick.png");
    run.screenshot(plugged, "plugged.png");
    run.screenshot(caught, "caught.png");
    run.setTimeout(300);
    run.run();
    ASSERT_EQ(run.exitCode(), 0) << run.output();
    expectNoComplaints(run);
    const Picture rim = run.loadScreenshot("entered.png");
    const Picture quick = run.loadScreenshot("quick.png");
    const Picture plugs = run.loadScreenshot("plugged.png");
    const Picture catching = run.loadScreenshot("caught.png");
    ASSERT_FALSE(rim.empty() || quick.empty() || plugs.empty() || catching.empty());
    EXPECT_GT(differing(quick, rim, 420, 650, 440, 70), 440u * 70 / 4) << "her line in the message box";
    // Each plug stuck in its hole, 25, 26 into the hole's picture.
    for (const Hole& h : holes) {
        const std::string name = std::string(h.plug) + ".png";
        const Picture plug = demoPicture(run, "Investigations/Demo2/zoom_CrabPuzzle/Images/" + name, name);
        ASSERT_FALSE(plug.empty()) << name;
        EXPECT_LT(differing(plugs, kLeft + h.x + 25 + 20, kTop + h.y + 26 + 8, plug, 20, 8, 20, 14), 20u * 14 / 5)
            << h.plug;
    }
    // Caught: the crab hangs on the twig at the cursor, drawn from 31, 173
    // of its picture; the bare twig's picture would leave the crab out.
    const Picture withCrab = demoPicture(run, "Investigations/Demo2/zoom_CrabPuzzle/Images/palka1.png", "palka1.png");
    const Picture bare = demoPicture(run, "Investigations/Demo2/zoom_CrabPuzzle/Images/palka.png", "palka.png");
    ASSERT_FALSE(withCrab.empty() || bare.empty());
    const uint32_t twigX = catchX - 31, twigY = catchY - 173;
    EXPECT_LT(opaqueOff(catching, twigX, twigY, withCrab), opaque(withCrab) / 10) << "the twig at the cursor";
    EXPECT_LT(opaqueOff(catching, twigX, twigY, withCrab, &bare), opaque(withCrab, &bare) / 10)
        << "the crab on the twig";
    EXPECT_GT(opaqueOff(plugs, twigX, twigY, withCrab, &bare), opaque(withCrab, &bare) / 2) << "not before";

    const std::string saved = run.savedump(kSavedGame);
    ASSERT_NE(saved.find("result: loads"), std::string::npos) << saved;
    const std::vector<std::string> room = recordLines(saved, "CrabPuzzleRoom : zoom_CrabPuzzle");
    EXPECT_TRUE(hasLine(room, "  crab: won 1 ")) << saved;
    // The prism taken (a keepsake: it goes to no strip), the twig gone from
    // the strip with the crab on it.
    EXPECT_TRUE(hasLine(recordLines(saved, "SpyItemManager : zoom_CrabPuzzle"), "  item \"CRISTAL\" in-inventory 1"))
        << saved;
    const std::vector<std::string> strip = recordLines(saved, "Inventory : Tovah");
    EXPECT_TRUE(hasLine(strip, "  items: 0")) << saved;
}

// Case 2 in the garden: the tin opened, the nine pieces picked; the bronze
// box: each piece from the strip onto the lid, each at a random angle;
// Back; Menu, Exit, Yes. The test reads each piece's angle from the save.
// The next run continues: the box again; each jade piece clicked upright
// (it swells as it comes upright), each disk dragged round its centre by
// its angle back and let go; the lid fades (half gone 0.7 s after the
// last disk) and the open box shows the key, which is taken. Saved: the
// box won, both rotators off, the fade ended.
TEST(PlayGardenPuzzlesProgram, TovahSeatsTheBoxPiecesAndTurnsThemUprightOverTwoRuns) {
    ProgramRun first;
    Script play;
    play.text = playCase2In(first, "Garden");
    play.click(kSceneX + 24 + 22, 458 + 15);  // the tin opens
    play.wait(20);
    const int pieces[9][2] = {{70, 452}, {100, 450}, {130, 454}, {160, 452}, {190, 455},
                              {75, 484}, {102, 486}, {130, 484}, {158, 487}};
    for (const auto& p : pieces) play.pickQuestItem(kSceneX + p[0] + 13, p[1] + 13);
    const int boxX = kSceneX + 226 + 35, boxY = 372 + 30;
    play.enter(boxX, boxY);  // the box
    // Each piece from the strip's first cell: the disks onto their seats,
    // the jade pieces over their cut-outs. The strip shows three cells and
    // has scrolled to the last picked (jade 2, 3, 4); as pieces leave it, its
    // first cell holds jade 2, jade 3, disk 5, jade 1, disk 3, disk 4,
    // disk 1, disk 2 and jade 4.
    const int places[9][2] = {{270, 250}, {430, 250}, {470, 316}, {350, 184}, {350, 250},
                              {230, 316}, {230, 184}, {470, 184}, {350, 316}};
    for (const auto& p : places) {
        play.click(kFirstCellX, kFirstCellY);
        play.wait(10);
        play.click(kLeft + p[0], kTop + p[1]);
        play.wait(20);
    }
    play.text += std::string(kBack) + kSaveAndQuit;
    first.setScript(play.text);
    first.setTimeout(300);
    first.run();
    ASSERT_EQ(first.exitCode(), 0) << first.output();
    expectNoComplaints(first);
    const std::string seated = first.savedump(kSavedGame);
    ASSERT_NE(seated.find("result: loads"), std::string::npos) << seated;
    EXPECT_TRUE(hasLine(recordLines(seated, "ChineseBoxPuzzleRoom : zoom_PuzzleBox"), "  box: won 0")) << seated;
    // Every piece seated: none left in the strip.
    EXPECT_TRUE(hasLine(recordLines(seated, "Inventory : Tovah"), "  items: 0")) << seated;

    // The pieces' middles in the close-up, and their angles as seated.
    const int disks[5][2] = {{230, 184}, {470, 184}, {350, 250}, {230, 316}, {470, 316}};
    const int elements[4][2] = {{350, 184}, {270, 250}, {430, 250}, {350, 316}};
    double diskAngles[5], elementAngles[4];
    for (int i = 0; i < 5; ++i) {
        diskAngles[i] = rotationOf(seated, "disk" + std::to_string(i + 1));
        ASSERT_TRUE(std::isfinite(diskAngles[i])) << i + 1 << "\n" << seated;
    }
    for (int i = 0; i < 4; ++i) {
        elementAngles[i] = rotationOf(seated, "element" + std::to_string(i + 1));
        ASSERT_TRUE(std::isfinite(elementAngles[i])) << i + 1 << "\n" << seated;
    }

    std::string turning = std::string(kContinue);
    turning += at(boxX, boxY) + "click\nmove 600 400\nwait 40\nmove 600 690\nclick\nwait 30\n";
    // Each jade piece turns a quarter a click; the first brought upright
    // is caught at the peak of its swelling (0.2 s), and again at rest.
    unsigned swelling = 0, rested = 0;
    int swollen = -1;
    for (int i = 0; i < 4; ++i) {
        const int clicks = (4 - static_cast<int>(std::lround(elementAngles[i] / (M_PI / 2))) % 4) % 4;
        for (int c = 0; c < clicks; ++c) {
            turning += at(kLeft + elements[i][0], kTop + elements[i][1]) + "click\n";
            if (swollen < 0 && c == clicks - 1) {
                swollen = i;
                swelling = scriptFrames(turning) + 5;
                turning += "wait 30\n";
                rested = scriptFrames(turning);
            }
            turning += "wait 8\n";
        }
    }
    // Each disk not yet upright: pressed 24 pixels below its middle and
    // dragged round it the short way back to upright, a few degrees a
    // frame, then let go.
    unsigned lastLetGo = 0, beforeLast = 0;
    for (int i = 0; i < 5; ++i) {
        const double turn = std::remainder(-diskAngles[i], 2 * M_PI);
        if (std::fabs(turn) < 0.01) continue;
        beforeLast = scriptFrames(turning);
        const int cx = kLeft + disks[i][0], cy = kTop + disks[i][1];
        // The rotator's angle of a point is atan2(dx, dy): 0 straight below.
        const auto onCircle = [&](double angle) {
            return at(cx + static_cast<int>(std::lround(24 * std::sin(angle))),
                      cy + static_cast<int>(std::lround(24 * std::cos(angle))));
        };
        turning += onCircle(0) + "press\n";
        const int steps = static_cast<int>(std::ceil(std::fabs(turn) / 0.3));
        for (int k = 1; k <= steps; ++k) turning += onCircle(turn * k / steps);
        turning += "release\n";
        lastLetGo = scriptFrames(turning);
        turning += "wait 10\n";
    }
    ASSERT_GE(swollen, 0) << "no jade piece to click upright\n" << seated;
    ASSERT_GT(lastLetGo, 0u) << "no disk to turn\n" << seated;
    turning += "wait 60\n";
    std::string taking = turning;
    taking += at(kLeft + 275 + 75, kTop + 220 + 30) + "click\nwait 90\nmove 601 447\nclick\nwait 20\n";  // the key
    ProgramRun second;
    second.setHome(first.home());
    second.copyDataFrom(first);
    second.setScript(taking + kSaveAndQuit);
    second.screenshot(swelling, "swelling.png");
    second.screenshot(rested, "rested.png");
    second.screenshot(beforeLast, "shut.png");
    second.screenshot(lastLetGo + 21, "fading.png");
    second.screenshot(lastLetGo + 48, "open.png");
    second.setTimeout(300);
    second.run();
    ASSERT_EQ(second.exitCode(), 0) << second.output();
    expectNoComplaints(second);

    const Picture swell = second.loadScreenshot("swelling.png");
    const Picture rest = second.loadScreenshot("rested.png");
    const Picture shut = second.loadScreenshot("shut.png");
    const Picture fading = second.loadScreenshot("fading.png");
    const Picture open = second.loadScreenshot("open.png");
    ASSERT_FALSE(swell.empty() || rest.empty() || shut.empty() || fading.empty() || open.empty());
    // The jade piece (48 x 48) swollen past its edges, then back.
    const uint32_t ex = kLeft + elements[swollen][0] - 36, ey = kTop + elements[swollen][1] - 36;
    EXPECT_GT(differing(swell, rest, ex, ey, 72, 72, ex + 12, ey + 12, 48, 48), 200u) << "the piece swells";
    // The lid half gone: its top edge, above the pieces, neither as it was
    // nor as the open box shows it.
    const uint32_t lx = kLeft + 170, ly = kTop + 116;
    EXPECT_GT(differing(fading, shut, lx, ly, 360, 30), 360u * 30 / 3) << "the lid fading";
    EXPECT_GT(differing(fading, open, lx, ly, 360, 30), 360u * 30 / 3) << "the lid half there";
    // The key in the open box.
    const Picture key = demoPicture(second, "Investigations/Demo2/zoom_PuzzleBox/Images/boxisopen.png", "key.png");
    ASSERT_FALSE(key.empty());
    EXPECT_LT(opaqueOff(open, kLeft + 275, kTop + 220, key), opaque(key) / 10) << "the key shows";
    EXPECT_GT(opaqueOff(fading, kLeft + 275, kTop + 220, key), opaque(key) / 2) << "not before the lid has gone";

    const std::string saved = second.savedump(kSavedGame);
    ASSERT_NE(saved.find("result: loads"), std::string::npos) << saved;
    const std::vector<std::string> box = recordLines(saved, "ChineseBoxPuzzleRoom : zoom_PuzzleBox");
    EXPECT_TRUE(hasLine(box, "  box: won 1")) << saved;
    for (const char* rotator : {"  disk rotator: ", "  element rotator: "}) {
        const auto line = std::find_if(box.begin(), box.end(), [&](const std::string& l) { return l.rfind(rotator, 0) == 0; });
        ASSERT_NE(line, box.end()) << rotator << "\n" << saved;
        EXPECT_NE(line->find(" enabled 0 "), std::string::npos) << *line;
    }
    EXPECT_TRUE(hasLine(box, "  fade: running 0 ")) << saved;
    EXPECT_TRUE(hasLine(recordLines(saved, "SpyItemManager : zoom_PuzzleBox"), "  item \"BOXISOPEN\" in-inventory 1"))
        << saved;
}
