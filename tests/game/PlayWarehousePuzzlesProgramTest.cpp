// The warehouse's crane and dark hold played in the program, on a copy of
// the demo's data whose second case starts in the warehouse: the crane's
// key opens its control box, the lever drops the hook with its sack and the
// ledger slides out; the torch, carried down the hatch, finds the bill of
// lading on the hold's roof beam. Checked in screenshots, the saved game
// and the log.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/PlayProgramHelpers.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"

using namespace play_program;

namespace {

const int kSceneX = 179;
// The close-ups (720 x 560) centred in the scene.
const int kLeft = kSceneX + 62, kTop = 104;
// The program's frames last 1/30 s.
const unsigned kFramesPerSecond = 30;

std::string at(int x, int y) { return "move " + std::to_string(x) + " " + std::to_string(y) + "\n"; }

// The warehouse's things (objects.ini, and their pictures' sizes): the
// crane's key on its nail (its shank), the control box under the rail, the
// torch on its crate, the hatch in the floor.
const int kKeyX = kSceneX + 616 + 13, kKeyY = 236 + 35;
const int kCraneX = kSceneX + 546 + 22, kCraneY = 110 + 110;
const int kTorchX = kSceneX + 112 + 24, kTorchY = 228 + 12;
const int kHatchX = kSceneX + 282 + 95, kHatchY = 598 + 32;
// The strip's first cell.
const int kStripX = 46, kStripY = 692;
// An evidence dialog's Continue.
const int kEvidenceX = 600, kEvidenceY = 488;

// The crane's close-up, in its picture: the hook's start and the boards
// it lands past ("miny"), the control box's door, the lever's pivot, the
// ledger, and a patch well inside the lamp's shaft of light, clear of the
// hook and the box.
const int kHookX = 240, kHookY = 66, kMinY = 430;
const int kDoorX = 480, kDoorY = 178;
const int kLeverX = 545, kLeverY = 240;
const int kLedgerX = 346, kLedgerY = 488;
const uint32_t kShaftX = 110, kShaftY = 250, kShaftW = 120, kShaftH = 80;
// The hold's bill on the roof beam, and the beam's middle line.
const int kBillX = 446, kBillY = 92, kBeamY = 116;

void expectNoComplaints(const ProgramRun& run) {
    const std::string log = run.log();
    for (const char* complaint : {"Cannot find", "Not find class", "LoadRes item not exsist", "null target"})
        EXPECT_TRUE(linesWith(log, complaint).empty()) << complaint << "\n" << log;
}

// How many opaque pixels of a picture the screen shows otherwise, the
// picture drawn with its top left corner at (x, y).
size_t opaqueOff(const Picture& screen, uint32_t x, uint32_t y, const Picture& picture) {
    size_t off = 0;
    for (uint32_t py = 0; py < picture.height; ++py)
        for (uint32_t px = 0; px < picture.width; ++px)
            if ((picture.at(px, py) >> 24) == 0xFF && pixelsDiffer(screen.at(x + px, y + py), picture.at(px, py), 24))
                ++off;
    return off;
}

size_t opaque(const Picture& picture) {
    size_t count = 0;
    for (uint32_t py = 0; py < picture.height; ++py)
        for (uint32_t px = 0; px < picture.width; ++px)
            if ((picture.at(px, py) >> 24) == 0xFF) ++count;
    return count;
}

// Whether the lamp's shaft of light lies over its patch of the crane's
// wall: nearly every pixel lighter than the bare wall, or nearly none; the
// reason when it is neither.
enum class Shaft { kOn, kOff, kUnclear };
Shaft shaftIn(const Picture& screen, const Picture& wall) {
    const size_t lit = differing(screen, kLeft + kShaftX, kTop + kShaftY, wall, kShaftX, kShaftY, kShaftW, kShaftH);
    if (lit > kShaftW * kShaftH * 3 / 4) return Shaft::kOn;
    if (lit < kShaftW * kShaftH / 20) return Shaft::kOff;
    return Shaft::kUnclear;
}

// The pixels of the cursor's brass ring (the magnifying glass) in a square
// round the mouse: the torch's warm light is far less yellow.
size_t brassAround(const Picture& screen, int x, int y) {
    return countPixels(screen, static_cast<uint32_t>(x - 24), static_cast<uint32_t>(y - 24), 48, 48,
                       [](int r, int g, int b) { return r > 150 && r - b > 90 && r - g > 30; });
}

// The mean brightness of a rectangle of the screen, 0 to 255.
double brightness(const Picture& screen, uint32_t x0, uint32_t y0, uint32_t w, uint32_t h) {
    double sum = 0;
    for (uint32_t y = y0; y < y0 + h; ++y)
        for (uint32_t x = x0; x < x0 + w; ++x) {
            const uint32_t p = screen.at(x, y);
            sum += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
        }
    return sum / (3.0 * w * h);
}

}  // namespace

// Case 2 in the warehouse. The crane: its key picked from the nail; the
// close-up's work lamp flickers, its shaft of light on and off over five
// seconds; the key from the strip onto the control box's door opens it on
// the panel and lever, and the light holds; the lever lets the hook fall
// (0.4 s on, between its start and the boards), Back while it falls does
// nothing, and 1.5 s after the thud the ledger lies by the burst sack; it
// is taken as evidence. The hold: the torch picked; under the hatch the
// hold is nearly black; the torch from the strip is its disc of light at
// the mouse in place of the cursor; carried along the roof beam it finds
// the bill, which shows with the beam lit and Tovah's line, and the torch
// is spent; the bill is taken. Saved: the hook hard-locked on the boards,
// the reward's timer done, ledger and bill with Tovah, no torch.
TEST(PlayWarehousePuzzlesProgram, TovahDropsTheCraneHookAndFindsTheBillByTorchlight) {
    ProgramRun run;
    RoomScript play;
    play.text = playCase2In(run, "Warehouse");

    // ---- the crane
    play.pickQuestItem(kKeyX, kKeyY);
    play.enter(kCraneX, kCraneY);
    const unsigned flickerStep = 10, flickerShots = 16;
    const unsigned flickerFrom = play.frame();
    play.wait(flickerStep * flickerShots);
    play.click(kStripX, kStripY);  // the key
    play.wait(10);
    play.click(kLeft + kDoorX + 75, kTop + kDoorY + 100);  // onto the door: it opens
    play.wait(30);
    play.closeMessage();  // her line for the key
    const unsigned opened = play.frame();
    const unsigned steadyShots = 12;
    play.wait(flickerStep * steadyShots);
    play.click(kLeft + kLeverX + 20, kTop + kLeverY + 48);  // the lever: the hook let go
    const unsigned pulled = play.frame();
    const unsigned falling = pulled + 4 * kFramesPerSecond / 10;
    play.wait(falling - pulled + 2);
    play.click(48, 558);  // Back, mid-fall
    play.text += at(600, 690);
    // It lands about 0.9 s after the lever, the ledger shows 1.5 s later:
    // landed at 2 s, the ledger there at 2.6 s.
    const unsigned landed = pulled + 2 * kFramesPerSecond;
    const unsigned ledgerShown = pulled + 26 * kFramesPerSecond / 10;
    play.wait(ledgerShown - play.frame());
    play.click(kLeft + kLedgerX + 55, kTop + kLedgerY + 24);  // the ledger: the evidence dialog
    play.wait(60);
    play.click(kEvidenceX, kEvidenceY);
    play.wait(20);
    play.back();

    // ---- the hold
    play.pickQuestItem(kTorchX, kTorchY);
    play.enter(kHatchX, kHatchY);
    const int darkX = kLeft + 300, darkY = kTop + 350;
    play.text += at(darkX, darkY);
    play.wait(5);
    const unsigned dark = play.frame();
    play.click(kStripX, kStripY);  // the torch
    play.wait(5);
    play.text += at(darkX, darkY);
    play.wait(5);
    const unsigned lit = play.frame();
    // Along the roof beam, a step a frame, past the bill.
    for (int x = 150; x <= 620; x += 30) play.text += at(kLeft + x, kTop + kBeamY);
    const int afterX = kLeft + 600, afterY = kTop + 420;
    play.text += at(afterX, afterY);
    play.wait(30);
    const unsigned found = play.frame();
    play.closeMessage();
    play.click(kLeft + kBillX + 45, kTop + kBillY + 60);  // the bill: the evidence dialog
    play.wait(60);
    play.click(kEvidenceX, kEvidenceY);
    play.wait(20);
    play.text += kSaveAndQuit;

    run.setScript(play.text);
    for (unsigned i = 0; i < flickerShots; ++i)
        run.screenshot(flickerFrom + i * flickerStep, "flicker" + std::to_string(i) + ".png");
    for (unsigned i = 0; i < steadyShots; ++i)
        run.screenshot(opened + i * flickerStep, "steady" + std::to_string(i) + ".png");
    run.screenshot(falling, "falling.png");
    run.screenshot(landed, "landed.png");
    run.screenshot(ledgerShown, "ledger.png");
    run.screenshot(dark, "dark.png");
    run.screenshot(lit, "lit.png");
    run.screenshot(found, "found.png");
    run.setTimeout(300);
    run.run();
    ASSERT_EQ(run.exitCode(), 0) << run.output();
    expectNoComplaints(run);

    const std::string crane = "Investigations/Demo2/zoom_Crane/Images/";
    const Picture wall = demoPicture(run, crane + "background.jpg", "demo_wall.png");
    const Picture hook = demoPicture(run, crane + "kruk.png", "demo_hook.png");
    const Picture panel = demoPicture(run, crane + "pult.png", "demo_panel.png");
    const Picture lever = demoPicture(run, crane + "lever.png", "demo_lever.png");
    const Picture ledger = demoPicture(run, crane + "lastwin_item.png", "demo_ledger.png");
    ASSERT_FALSE(wall.empty() || hook.empty() || panel.empty() || lever.empty() || ledger.empty());

    // The lamp flickers: each shot has the shaft clearly on or off, and
    // five seconds show both.
    unsigned on = 0, off = 0;
    for (unsigned i = 0; i < flickerShots; ++i) {
        const Picture shot = run.loadScreenshot("flicker" + std::to_string(i) + ".png");
        ASSERT_FALSE(shot.empty()) << i;
        const Shaft shaft = shaftIn(shot, wall);
        EXPECT_NE(shaft, Shaft::kUnclear) << "flicker shot " << i;
        on += shaft == Shaft::kOn;
        off += shaft == Shaft::kOff;
    }
    EXPECT_GT(on, 0u) << "the shaft of light on";
    EXPECT_GT(off, 0u) << "the shaft of light off";
    // The box open: its panel and the lever up; from then on the light holds.
    for (unsigned i = 0; i < steadyShots; ++i) {
        const Picture shot = run.loadScreenshot("steady" + std::to_string(i) + ".png");
        ASSERT_FALSE(shot.empty()) << i;
        EXPECT_EQ(shaftIn(shot, wall), Shaft::kOn) << "steady shot " << i;
        if (i > 0) continue;
        EXPECT_LT(opaqueOff(shot, kLeft + kDoorX, kTop + kDoorY, panel), opaque(panel) / 10) << "the panel";
        EXPECT_LT(opaqueOff(shot, kLeft + kLeverX, kTop + kLeverY, lever), opaque(lever) / 10) << "the lever up";
    }

    // 0.4 s after the lever the hook hangs between its start and the
    // boards: the row where its picture fits the screen best.
    const Picture fall = run.loadScreenshot("falling.png");
    const Picture down = run.loadScreenshot("landed.png");
    const Picture shown = run.loadScreenshot("ledger.png");
    ASSERT_FALSE(fall.empty() || down.empty() || shown.empty());
    int bestY = -1;
    size_t bestOff = opaque(hook);
    for (int y = 0; y <= kMinY; ++y) {
        const size_t o = opaqueOff(fall, kLeft + kHookX, static_cast<uint32_t>(kTop + y), hook);
        if (o < bestOff) bestOff = o, bestY = y;
    }
    EXPECT_LT(bestOff, opaque(hook) / 10) << "the hook in the air";
    EXPECT_GT(bestY, kHookY + 10) << "the hook has left its place";
    EXPECT_LT(bestY, kMinY - 10) << "the hook not yet on the boards";
    // Landed, no ledger yet; 1.5 s after the thud the ledger by the sack
    // (right of the lamp's shaft, which lies over the rest of it), and the
    // close-up still there for all the Back mid-fall.
    const uint32_t ledgerX = kLeft + kLedgerX, ledgerY = kTop + kLedgerY;
    EXPECT_GT(differing(shown, down, ledgerX, ledgerY, ledger.width, ledger.height), opaque(ledger) / 3)
        << "the ledger shows";
    EXPECT_LT(differing(shown, ledgerX + 72, ledgerY + 12, ledger, 72, 12, 18, 22), 18u * 22 / 5)
        << "the ledger's cover";
    EXPECT_LT(opaqueOff(shown, kLeft + kDoorX, kTop + kDoorY, panel), opaque(panel) / 10) << "still the close-up";

    // The hold, nearly black but for the cursor.
    const Picture black = run.loadScreenshot("dark.png");
    const Picture beam = run.loadScreenshot("lit.png");
    const Picture bill = run.loadScreenshot("found.png");
    ASSERT_FALSE(black.empty() || beam.empty() || bill.empty());
    EXPECT_LT(brightness(black, kLeft + 200, kTop + 200, 500, 340), 16.0) << "the hold nearly black";
    EXPECT_GT(brassAround(black, darkX, darkY), 100u) << "the cursor over the dark";
    // The torch held: its disc of light round the mouse, where the cursor
    // was the one light before; no cursor.
    EXPECT_GT(brightness(beam, darkX - 60, darkY - 60, 120, 120),
              4 * brightness(black, darkX - 60, darkY - 60, 120, 120))
        << "the torch's light";
    EXPECT_LT(brassAround(beam, darkX, darkY), 10u) << "no cursor over the torch's light";
    // Found: the bill and the beam lit round it, her line; the torch spent,
    // the cursor back.
    EXPECT_GT(differing(bill, black, kLeft + kBillX, kTop + kBillY, 92, 118), 92u * 118 / 2) << "the bill";
    EXPECT_GT(differing(bill, black, kLeft + 340, kTop + 50, 90, 40), 90u * 40 / 2) << "the beam lit";
    EXPECT_GT(differing(bill, black, 420, 650, 440, 70), 440u * 70 / 4) << "her line in the message box";
    EXPECT_GT(brassAround(bill, afterX, afterY), 100u) << "the cursor back";
    EXPECT_LT(brightness(bill, afterX - 60, afterY - 60, 120, 120), 16.0) << "no torch's light";

    const std::string saved = run.savedump(kSavedGame);
    ASSERT_NE(saved.find("result: loads"), std::string::npos) << saved;
    const std::vector<std::string> room = recordLines(saved, "\"WarehouseRoom : zoom_Crane\"");
    ASSERT_FALSE(room.empty()) << saved;
    std::string hookNow;
    for (const std::string& line : room)
        if (line.rfind("  body \"KRUK\" now:", 0) == 0) hookNow = line;
    ASSERT_FALSE(hookNow.empty()) << saved;
    const double hookY = std::atof(hookNow.c_str() + hookNow.rfind(',') + 1);
    EXPECT_GT(hookY, kMinY) << hookNow;
    EXPECT_LT(hookY, kMinY + 60) << hookNow;
    // The reward's timer ran its 1.5 s (half the fall's sound) and stopped:
    // its one step's event at the start and its last at the end.
    EXPECT_TRUE(hasLine(room, "  reward timer: running 0 events fired 2 of up to 2 (steps 1) duration 1.5 elapsed "))
        << saved;
    const std::vector<std::string> craneItems = recordLines(saved, "\"SpyItemManager : zoom_Crane\"");
    EXPECT_TRUE(hasLine(craneItems, "  item \"KRUK\" in-inventory 0 visible 1 used 1 locked 0 hard-locked 1 "))
        << saved;
    EXPECT_TRUE(hasLine(craneItems, "  item \"LASTWIN_ITEM\" in-inventory 1 ")) << saved;
    EXPECT_TRUE(hasLine(recordLines(saved, "\"SpyItemManager : zoom_DarkHold\""), "  item \"BILL\" in-inventory 1 "))
        << saved;
    EXPECT_TRUE(hasLine(recordLines(saved, "\"SpyItemManager : zoom_DarkHold\""),
                        "  item \"BILL_GLOW\" in-inventory 0 visible 1 "))
        << saved;
    std::string carried;
    for (const std::string& line : recordLines(saved, "\"Inventory : Tovah\"")) carried += line + "\n";
    EXPECT_EQ(carried.find("TORCH"), std::string::npos) << carried;
    EXPECT_EQ(carried.find("CRANE_KEY"), std::string::npos) << carried;
}
