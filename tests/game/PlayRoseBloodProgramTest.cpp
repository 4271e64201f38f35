// The climbing rose in the garden and the evidence tray in the laboratory
// played in the program, in one run on a copy of the demo's data whose
// second case starts in the garden: the chafers set on the broad leaf until
// the gust takes it and the rose falls apart over the blood on the stones;
// then by the town map to the laboratory, where the swab takes the blood on
// Oro's glove into a sealed bag. Checked in screenshots against the demo's
// own pictures, the saved game and the log.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "game/PlayProgramHelpers.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"

using namespace play_program;

namespace {

const int kSceneX = 179;
// The rose's close-up (720 x 560) and the tray's (640 x 420), centred in
// the scene.
const int kRoseX = kSceneX + 62, kRoseY = 104;
const int kTrayX = kSceneX + 102, kTrayY = 174;

std::string at(int x, int y) { return "move " + std::to_string(x) + " " + std::to_string(y) + "\n"; }

struct Script : RoomScript {
    // The panel's map; a pin rested on, then clicked, the room's line closed.
    void travel(int pinX, int pinY) {
        click(131, 558);
        wait(40);
        text += at(pinX, pinY);
        wait(25);
        text += "click\n";
        wait(40);
        closeMessage();
    }
};

// The garden's climbing rose and the laboratory's evidence tray (their
// objects.ini, and their pictures' sizes); the laboratory's pin on the map.
const int kRoseBedX = kSceneX + 736 + 48, kRoseBedY = 196 + 70;
const int kTrayItemX = kSceneX + 52 + 55, kTrayItemY = 514 + 20;
const int kLabPinX = kSceneX + 384, kLabPinY = 610;
// The strip's first cell.
const int kStripX = 46, kStripY = 692;

// In the rose's close-up (its picture's places): the chafers about it, the
// broad leaf and a place of it where no chafer sits, a place on the wall
// away from it all, the chafers' marks on the leaf, the rose and the stain.
const int kChafers[3][2] = {{112, 470}, {594, 330}, {468, 410}};
const int kLeafX = 266, kLeafY = 150;
const int kLeafClickX = kLeafX + 150, kLeafClickY = kLeafY + 80;
const int kAsideX = 650, kAsideY = 60;
const int kMarks[3][2] = {{kLeafX + 40, kLeafY + 30}, {kLeafX + 92, kLeafY + 50}, {kLeafX + 130, kLeafY + 24}};
const int kRoseFlowerX = 300, kRoseFlowerY = 200;
const uint32_t kStainX = kRoseX + 270, kStainY = kRoseY + 452, kStainW = 150, kStainH = 56;
// How far each chafer weighs the leaf down.
const int kSink = 2;

// In the tray's close-up: the swab in its dish, the blood on the glove's
// back, a plain place of the linen cloth, the sample bag.
const int kSwabX = 458, kSwabY = 84;
const int kGloveBloodX = 262 + 38, kGloveBloodY = 206 + 24;
const int kClothX = 110, kClothY = 320;
const int kBagX = 456, kBagY = 160;

// The message box, where Tovah's lines show.
const uint32_t kBoxX = 420, kBoxY = 650, kBoxW = 440, kBoxH = 70;

// A rectangle of a picture.
struct Part {
    uint32_t x = 0, y = 0, w = 0, h = 0;
};
Part whole(const Picture& picture) { return {0, 0, picture.width, picture.height}; }

bool opaqueAt(const Picture& picture, uint32_t x, uint32_t y) { return (picture.at(x, y) >> 24) == 0xFF; }

size_t opaqueIn(const Picture& picture, Part part) {
    size_t count = 0;
    for (uint32_t y = part.y; y < part.y + part.h; ++y)
        for (uint32_t x = part.x; x < part.x + part.w; ++x)
            if (opaqueAt(picture, x, y)) ++count;
    return count;
}

// How many opaque pixels of a part of a picture the screen shows
// otherwise, the part drawn with its top left corner at (x, y); those off
// the screen count as otherwise.
size_t opaqueOff(const Picture& screen, int x, int y, const Picture& picture, Part part) {
    size_t off = 0;
    for (uint32_t py = part.y; py < part.y + part.h; ++py)
        for (uint32_t px = part.x; px < part.x + part.w; ++px) {
            if (!opaqueAt(picture, px, py)) continue;
            const long sx = x + static_cast<long>(px - part.x), sy = y + static_cast<long>(py - part.y);
            if (sx < 0 || sy < 0 || sx >= static_cast<long>(screen.width) || sy >= static_cast<long>(screen.height) ||
                pixelsDiffer(screen.at(static_cast<uint32_t>(sx), static_cast<uint32_t>(sy)), picture.at(px, py), 24))
                ++off;
        }
    return off;
}

// Where about (x, y) the screen shows a picture best: the offset, within
// the ranges, with the fewest opaque pixels otherwise.
struct Found {
    int dx = 0, dy = 0;
    size_t off = std::numeric_limits<size_t>::max();
};
Found bestPlace(const Picture& screen, int x, int y, const Picture& picture, int dxFrom, int dxTo, int dyFrom,
                int dyTo) {
    Found best;
    for (int dy = dyFrom; dy <= dyTo; ++dy)
        for (int dx = dxFrom; dx <= dxTo; ++dx) {
            const size_t off = opaqueOff(screen, x + dx, y + dy, picture, whole(picture));
            if (off < best.off) best = {dx, dy, off};
        }
    return best;
}

// The log's complaints.
void expectNoComplaints(const ProgramRun& run) {
    const std::string log = run.log();
    for (const char* complaint : {"Cannot find", "Not find class", "LoadRes item not exsist", "null target"})
        EXPECT_TRUE(linesWith(log, complaint).empty()) << complaint << "\n" << log;
}

// The y of a body's present coordinate from its line in the inspector.
double bodyY(const std::string& line) {
    const size_t atWord = line.rfind(" at ");
    const size_t comma = atWord == std::string::npos ? std::string::npos : line.find(',', atWord);
    return comma == std::string::npos ? std::numeric_limits<double>::quiet_NaN() : std::atof(line.c_str() + comma + 1);
}

}  // namespace

// Case 2 in the garden: the climbing rose's close-up; its three chafers
// picked; two from the strip onto the broad leaf, which sinks under them;
// the third: half a second later the leaf and the chafers drift right on
// the gust, the rose falls apart, and once all is gone below the close-up
// the blood on the stones flashes with MSG_BLOOD. Back; by the map to the
// laboratory (the run's data has its pin open and the tray out, as the
// story has them once the garden is done); the evidence tray: the swab picked; taken from the strip it
// hangs at the mouse in place of the cursor; on the plain cloth nothing
// comes of it; on the glove's blood the sealed bag shows, and is taken.
// Saved: the rose's flight over, every body below the close-up; the swab
// hidden and held by no one, the bag with Tovah.
TEST(PlayRoseBloodProgram, TovahBlowsTheLeafOffTheRoseAndTakesTheBloodSample) {
    ProgramRun run;
    Script s;
    s.text = playCase2In(run, "Garden");
    openCase2Places(run);
    s.enter(kRoseBedX, kRoseBedY);
    for (const auto& c : kChafers) s.pickQuestItem(kRoseX + c[0] + 17, kRoseY + c[1] + 15);
    // The strip holds the three; its first cell the next each time.
    for (int n = 0; n < 2; ++n) {
        s.click(kStripX, kStripY);
        s.wait(10);
        s.click(kRoseX + kLeafClickX, kRoseY + kLeafClickY);
        s.wait(20);
    }
    s.text += at(kRoseX + kAsideX, kRoseY + kAsideY);
    s.wait(5);
    const unsigned two = s.frame();
    s.click(kStripX, kStripY);
    s.wait(10);
    s.click(kRoseX + kLeafClickX, kRoseY + kLeafClickY);
    const unsigned third = s.frame();
    s.text += at(kRoseX + kAsideX, kRoseY + kAsideY);
    s.wait(14);
    const unsigned drift = s.frame();  // half a second on
    // All is down in under five seconds; the flash is lit half of each
    // second, so two frames half a second apart show it once lit, once not.
    s.wait(third + 165 - s.frame());
    const unsigned blood = s.frame();
    s.wait(15);
    const unsigned bloodLater = s.frame();
    s.closeMessage();
    s.back();
    s.travel(kLabPinX, kLabPinY);
    s.enter(kTrayItemX, kTrayItemY);
    s.pickQuestItem(kTrayX + kSwabX + 50, kTrayY + kSwabY + 50);
    s.click(kStripX, kStripY);
    s.wait(5);
    const int clothX = kTrayX + kClothX, clothY = kTrayY + kClothY;
    s.text += at(clothX, clothY);
    s.wait(5);
    const unsigned held = s.frame();
    s.text += "click\n";
    s.wait(10);
    const unsigned cloth = s.frame();
    const int stainX = kTrayX + kGloveBloodX, stainY = kTrayY + kGloveBloodY;
    s.click(stainX, stainY);
    s.wait(10);
    const unsigned sampled = s.frame();
    s.click(kTrayX + kBagX + 55, kTrayY + kBagY + 65);  // the bag: its evidence dialog
    s.wait(60);
    s.click(600, 488);
    s.wait(20);
    s.text += kSaveAndQuit;
    run.screenshot(two, "two.png");
    run.screenshot(drift, "drift.png");
    run.screenshot(blood, "blood.png");
    run.screenshot(bloodLater, "blood_later.png");
    run.screenshot(held, "held.png");
    run.screenshot(cloth, "cloth.png");
    run.screenshot(sampled, "sampled.png");
    run.setTimeout(300);
    run.setScript(s.text);
    run.run();
    ASSERT_EQ(run.exitCode(), 0) << run.output();
    expectNoComplaints(run);

    std::vector<Picture> shots;
    for (const char* name : {"two", "drift", "blood", "blood_later", "held", "cloth", "sampled"}) {
        shots.push_back(run.loadScreenshot(std::string(name) + ".png"));
        ASSERT_FALSE(shots.back().empty()) << name;
    }
    const Picture &twoShot = shots[0], &driftShot = shots[1], &bloodShot = shots[2], &bloodLaterShot = shots[3],
                  &heldShot = shots[4], &clothShot = shots[5], &sampledShot = shots[6];
    const std::string rose = "Investigations/Demo2/zoom_RoseGarden/Images/";
    const std::string tray = "Investigations/Demo2/zoom_BloodSample/Images/";
    const Picture leaf = demoPicture(run, rose + "leaf.png", "leaf.png");
    const Picture flower = demoPicture(run, rose + "rose.png", "rose.png");
    std::vector<Picture> chafers;
    for (int n = 1; n <= 3; ++n) {
        const std::string name = "bug" + std::to_string(n) + ".png";
        chafers.push_back(demoPicture(run, rose + name, name));
    }
    const Picture swab = demoPicture(run, tray + "tampon.png", "tampon.png");
    const Picture bag = demoPicture(run, tray + "paket.png", "paket.png");
    // The game's cursor, the magnifier: its first frame, drawn from its
    // hot spot at the lens's middle.
    const Picture cursor = demoPicture(run, "Images/Menu/cursor_magnifier.png", "cursor.png");
    ASSERT_FALSE(leaf.empty() || flower.empty() || swab.empty() || bag.empty() || cursor.empty());
    for (const Picture& c : chafers) ASSERT_FALSE(c.empty());
    const Part cursorFrame{0, 0, 48, 48};
    const int hotSpot = 18;

    // Two chafers on the leaf, where their marks were: the leaf and they
    // sunk by two chafers' weight.
    {
        const Found found = bestPlace(twoShot, kRoseX + kLeafX, kRoseY + kLeafY, leaf, -3, 3, -3, 2 * kSink + 3);
        EXPECT_EQ(found.dx, 0) << "the leaf";
        EXPECT_EQ(found.dy, 2 * kSink) << "the leaf sinks under two chafers";
        EXPECT_LT(found.off, opaqueIn(leaf, whole(leaf)) / 4) << "the leaf";
        for (int n = 0; n < 2; ++n) {
            const Found on =
                bestPlace(twoShot, kRoseX + kMarks[n][0], kRoseY + kMarks[n][1], chafers[n], -3, 3, -3, 2 * kSink + 3);
            EXPECT_EQ(on.dx, 0) << "chafer " << n + 1;
            EXPECT_EQ(on.dy, 2 * kSink) << "chafer " << n + 1;
            EXPECT_LT(on.off, opaqueIn(chafers[n], whole(chafers[n])) / 5) << "chafer " << n + 1;
        }
    }
    // Half a second after the third: the leaf and every chafer on it carried
    // right of where they sat (the lightest a little lower).
    {
        const int sunk = 3 * kSink;
        const Found found = bestPlace(driftShot, kRoseX + kLeafX, kRoseY + kLeafY + sunk, leaf, -2, 40, -12, 12);
        EXPECT_GE(found.dx, 8) << "the leaf drifts right";
        EXPECT_LT(found.off, opaqueIn(leaf, whole(leaf)) / 4) << "the leaf";
        for (int n = 0; n < 3; ++n) {
            const Found on =
                bestPlace(driftShot, kRoseX + kMarks[n][0], kRoseY + kMarks[n][1] + sunk, chafers[n], -2, 28, -10, 14);
            EXPECT_GE(on.dx, 4) << "chafer " << n + 1 << " drifts right";
            EXPECT_LT(on.off, opaqueIn(chafers[n], whole(chafers[n])) / 4) << "chafer " << n + 1;
        }
    }
    // All gone below: the rose fallen apart from its place; the stain
    // flashing (half a second apart, once lit and once not), her line in
    // the message box.
    EXPECT_GT(opaqueOff(bloodShot, kRoseX + kRoseFlowerX, kRoseY + kRoseFlowerY, flower, whole(flower)),
              opaqueIn(flower, whole(flower)) * 3 / 4)
        << "the rose fallen apart";
    EXPECT_GT(differing(bloodShot, bloodLaterShot, kStainX, kStainY, kStainW, kStainH), kStainW * kStainH / 10)
        << "the stain flashes";
    // (but for the magnifier, whose lens glints)
    EXPECT_LT(differing(bloodShot, bloodLaterShot, kRoseX, kRoseY, 720, 300, kRoseX + kAsideX - hotSpot,
                        kRoseY + kAsideY - hotSpot, 48, 48),
              200u)
        << "nothing else moves";
    EXPECT_GT(differing(bloodLaterShot, driftShot, kBoxX, kBoxY, kBoxW, kBoxH), kBoxW * kBoxH / 4)
        << "MSG_BLOOD in the message box";

    // The swab held over the cloth: its own picture at the mouse (the tip
    // where the mouse is), no magnifier; a click on the plain cloth leaves
    // it there, shows no bag and says nothing.
    const Part swabPart = whole(swab);
    const Part bagPart = whole(bag);
    for (const Picture* shot : {&heldShot, &clothShot}) {
        const char* what = shot == &heldShot ? "held" : "after the cloth";
        EXPECT_LT(opaqueOff(*shot, clothX, clothY, swab, swabPart), opaqueIn(swab, swabPart) / 10)
            << "the swab at the mouse, " << what;
        EXPECT_GT(opaqueOff(*shot, clothX - hotSpot, clothY - hotSpot, cursor, cursorFrame),
                  opaqueIn(cursor, cursorFrame) / 2)
            << "no cursor, " << what;
        EXPECT_GT(opaqueOff(*shot, kTrayX + kBagX, kTrayY + kBagY, bag, bagPart), opaqueIn(bag, bagPart) / 2)
            << "no bag, " << what;
    }
    EXPECT_LT(differing(clothShot, heldShot, kBoxX, kBoxY, kBoxW, kBoxH), 50u) << "nothing said";
    // On the glove's blood: the sealed bag in the tray, the swab gone, the
    // magnifier back at the mouse.
    EXPECT_LT(opaqueOff(sampledShot, kTrayX + kBagX, kTrayY + kBagY, bag, bagPart), opaqueIn(bag, bagPart) / 10)
        << "the bag";
    EXPECT_GT(opaqueOff(sampledShot, stainX, stainY, swab, swabPart), opaqueIn(swab, swabPart) / 2) << "the swab gone";
    EXPECT_LT(opaqueOff(sampledShot, stainX - hotSpot, stainY - hotSpot, cursor, cursorFrame),
              opaqueIn(cursor, cursorFrame) / 10)
        << "the cursor back";

    const std::string saved = run.savedump(kSavedGame);
    ASSERT_NE(saved.find("result: loads"), std::string::npos) << saved;
    const std::vector<std::string> garden = recordLines(saved, "\"GardenRoseRoom : zoom_RoseGarden\"");
    EXPECT_TRUE(hasLine(garden, "  rose garden: leaf \"zoom_RoseGarden:LEAF\" insects placed 3 flying 0 ")) << saved;
    EXPECT_TRUE(hasLine(garden, "  physics: bodies 9")) << saved;
    size_t bodies = 0;
    for (const std::string& line : garden)
        if (line.rfind("  body ", 0) == 0 && line.find(" now: ") != std::string::npos) {
            ++bodies;
            EXPECT_GT(bodyY(line), 560.0) << line;
        }
    EXPECT_EQ(bodies, 9u) << saved;
    const std::vector<std::string> roseItems = recordLines(saved, "\"SpyItemManager : zoom_RoseGarden\"");
    for (const char* gone : {"ROSE", "LEAF_SHADOW"})
        EXPECT_TRUE(hasLine(roseItems, std::string("  item \"") + gone + "\" in-inventory 0 visible 0 ")) << gone;

    const std::vector<std::string> trayItems = recordLines(saved, "\"SpyItemManager : zoom_BloodSample\"");
    EXPECT_TRUE(hasLine(trayItems, "  item \"TAMPON\" in-inventory 0 visible 0 ")) << saved;
    EXPECT_TRUE(hasLine(trayItems, "  item \"PAKET\" in-inventory 1 visible 0 used 1 ")) << saved;
    EXPECT_TRUE(hasLine(recordLines(saved, "\"Inventory : Tovah\""), "  items: 0")) << saved;
    EXPECT_TRUE(hasLine(recordLines(saved, "\"GettingBloodSample : zoom_BloodSample\""), "  cursor item \"\" "))
        << saved;
}
