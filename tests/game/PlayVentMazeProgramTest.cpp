// The vent maze behind the warehouse's grille played in the program, on a
// copy of the demo's data whose second case starts in the warehouse: Tovah
// crawls by her torch while the button is held, to the harbour office's
// grille in one run, saved there; the next run continues and takes her to
// the dragon's crate. Checked in screenshots, the saved games and the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/PlayProgramHelpers.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"

using namespace play_program;

namespace {

// Play in a new run continues the saved game: the loading screen, then the
// room it was saved in.
const char* const kContinue = "wait 150\nkey 53\nwait 20\nmove 220 310\nclick\nmove 600 400\nwait 124\n";

// The close-up fills the scene, right of the panel. Tovah starts resting in
// the ducts' mouth at the right edge (picture 780, 548); the mouth runs
// left into the trunk, whose top end is the harbour office's grille; a
// short branch off the top run ends over the dragon's crate.
const int kSceneX = 179;
const int kStartX = kSceneX + 780, kStartY = 548;
const int kLeftX = kSceneX + 650, kLeftY = 548;    // on the mouth's duct, left of her
const int kExitX = kSceneX + 628, kExitY = 45;     // under the office's grille
const int kDragonX = kSceneX + 448, kDragonY = 250;  // over the crate
// The photos' places (objects.ini), and a rectangle inside their prints.
const uint32_t kFotoExitX = kSceneX + 186, kFotoExitY = 158;
const uint32_t kFotoDragoX = kSceneX + 40, kFotoDragoY = 410;
const uint32_t kPrintX = 30, kPrintY = 30, kPrintW = 150, kPrintH = 100;
// The message box, and the lines of its text.
const uint32_t kTextX = 302 + 120, kTextY = 628 + 16, kTextW = 440, kTextH = 88;

std::string at(int x, int y) { return "move " + std::to_string(x) + " " + std::to_string(y) + "\n"; }

// The warehouse's grille (96 x 60 at 470, 496): its close-up, whose first
// message is closed.
const std::string kIntoTheVent = at(kSceneX + 518, 526) + "click\nmove 600 400\nwait 40\n"
                                 "move 600 690\nclick\nwait 30\n";

void expectNoComplaints(const ProgramRun& run) {
    const std::string log = run.log();
    for (const char* complaint : {"Map with name", "Cannot find", "Not find class", "cannot be crawled"})
        EXPECT_TRUE(linesWith(log, complaint).empty()) << complaint << "\n" << log;
}

// Where Tovah's mustard coat is in the ducts' mouth and the trunk's foot
// (the right of the scene's lower half): the middle of its pixels, and how
// many there are.
struct Spot {
    double x = 0, y = 0;
    size_t pixels = 0;
};
Spot coat(const Picture& screen) {
    Spot spot;
    for (uint32_t y = 480; y < 620; ++y)
        for (uint32_t x = kSceneX + 480; x < 1024; ++x) {
            const uint32_t p = screen.at(x, y);
            const int r = static_cast<int>((p >> 16) & 0xFF), g = static_cast<int>((p >> 8) & 0xFF),
                      b = static_cast<int>(p & 0xFF);
            if (r > 90 && r < 180 && g * 100 > r * 72 && g * 100 < r * 90 && b * 100 < r * 45) {
                spot.x += x;
                spot.y += y;
                ++spot.pixels;
            }
        }
    if (spot.pixels > 0) {
        spot.x /= static_cast<double>(spot.pixels);
        spot.y /= static_cast<double>(spot.pixels);
    }
    return spot;
}

// How many pixels of the scene above the message box are more than dim,
// outside a square of `side` round a point.
size_t litOutside(const Picture& screen, double cx, double cy, int side) {
    size_t lit = 0;
    for (uint32_t y = 0; y < 620; ++y)
        for (uint32_t x = kSceneX + 8; x < 1024; ++x) {
            if (std::abs(x - cx) < side / 2.0 && std::abs(y - cy) < side / 2.0) continue;
            const uint32_t p = screen.at(x, y);
            if (std::max({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF}) > 40) ++lit;
        }
    return lit;
}

// The mean brightness of a square of `side` round a point.
double brightness(const Picture& screen, double cx, double cy, int side) {
    double sum = 0;
    size_t n = 0;
    for (int y = static_cast<int>(cy) - side / 2; y < static_cast<int>(cy) + side / 2; ++y)
        for (int x = static_cast<int>(cx) - side / 2; x < static_cast<int>(cx) + side / 2; ++x) {
            const uint32_t p = screen.at(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
            sum += (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3.0;
            ++n;
        }
    return n > 0 ? sum / static_cast<double>(n) : 0;
}

// How many pixels inside a photo's print differ from the demo's picture of
// it, drawn at (x, y) of the screen.
size_t offPrint(const Picture& screen, uint32_t x, uint32_t y, const Picture& photo) {
    return differing(screen, x + kPrintX, y + kPrintY, photo, kPrintX, kPrintY, kPrintW, kPrintH);
}
const size_t kPrintPixels = kPrintW * kPrintH;

// How many pixels of the message box's text lines have its parchment's
// colour: most of them while it is shown.
size_t parchmentOfTheMessage(const Picture& screen) {
    return countPixels(screen, kTextX, kTextY, kTextW, kTextH,
                       [](int r, int g, int b) { return r > 120 && r - b > 30 && g > b; });
}

bool anyLineHas(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

}  // namespace

// Case 2 in the warehouse, the grille's close-up: Tovah rests in the
// ducts' mouth. The button held on the duct left of her: she crawls along
// it, lit by her torch, the rest of the ducts dark. Held on the office's
// grille at the trunk's top: its photo and her line that the dragon is
// still to find; Menu, Exit, Yes. The next run continues there; held on
// the crate: the dragon's photo and her line that she knows the way out;
// Menu, Exit, Yes. The saved games hold the exit found first, then the
// room won with both finds, her path done and her steps silent, and the
// panel's Solve shown until the win.
TEST(PlayVentMazeProgram, TovahCrawlsByHerTorchToTheExitThenAfterAContinueToTheDragon) {
    ProgramRun first;
    first.setScript(playCase2In(first, "Warehouse") + kIntoTheVent + "wait 20\n"  // resting (frame 336)
                    + at(kLeftX, kLeftY) + "press\nwait 60\nrelease\nwait 10\n"    // along the mouth (frame 408)
                    + at(kExitX, kExitY) + "press\nwait 640\nrelease\nwait 20\n"   // the office's grille (frame 1070)
                    + kSaveAndQuit);
    first.screenshot(336, "resting.png");
    first.screenshot(408, "along.png");
    first.screenshot(1070, "exit.png");
    first.setTimeout(240);
    first.run();
    ASSERT_EQ(first.exitCode(), 0) << first.output();
    expectNoComplaints(first);

    const Picture resting = first.loadScreenshot("resting.png");
    const Picture along = first.loadScreenshot("along.png");
    const Picture exit = first.loadScreenshot("exit.png");
    ASSERT_FALSE(resting.empty() || along.empty() || exit.empty());
    const Spot start = coat(resting);
    ASSERT_GT(start.pixels, 30u) << "her coat in the torch's light";
    EXPECT_NEAR(start.x, kStartX, 20);
    EXPECT_NEAR(start.y, kStartY, 20);
    const Spot moved = coat(along);
    ASSERT_GT(moved.pixels, 30u);
    EXPECT_LT(moved.x, start.x - 40) << "crawled left along the duct";
    EXPECT_NEAR(moved.y, kStartY, 20);
    EXPECT_GT(brightness(along, moved.x - 30, moved.y, 20), 60) << "the tin before her lit";
    EXPECT_LT(litOutside(along, moved.x, moved.y, 300), 2000u) << "the ducts dark away from her torch";

    const Picture fotoExit = demoPicture(first, "Investigations/Demo2/zoom_VentMaze/Images/foto_exit.png", "fe.png");
    const Picture fotoDrago = demoPicture(first, "Investigations/Demo2/zoom_VentMaze/Images/foto_drago.png", "fd.png");
    EXPECT_LT(offPrint(exit, kFotoExitX, kFotoExitY, fotoExit), kPrintPixels / 20) << "the office's photo";
    EXPECT_GT(offPrint(exit, kFotoDragoX, kFotoDragoY, fotoDrago), kPrintPixels / 2) << "no dragon's photo yet";
    EXPECT_GT(parchmentOfTheMessage(exit), kTextW * kTextH / 4u) << "her line";

    const std::string firstSave = first.savedump(kSavedGame);
    ASSERT_NE(firstSave.find("result: loads"), std::string::npos) << firstSave;
    const std::vector<std::string> atExit = recordLines(firstSave, "\"VentMazePuzzleRoom : zoom_VentMaze\"");
    EXPECT_TRUE(hasLine(atExit, "  vent maze: won 0 dragon found 0 exit found 1 steps playing 0")) << firstSave;
    EXPECT_TRUE(anyLineHas(recordLines(firstSave, "\"<DialogMessage>\""), "key \"MSG_SEEEXITBEFOREDRAGON\""))
        << firstSave;
    EXPECT_TRUE(anyLineHas(recordLines(firstSave, "\"<RorAzirInterface>\""), " solve 1 ")) << "still to solve\n"
                                                                                           << firstSave;

    ProgramRun second;
    second.setHome(first.home());
    second.copyDataFrom(first);
    second.setScript(std::string(kContinue) + at(kDragonX, kDragonY) + "press\nwait 420\nrelease\nwait 20\n"  // (frame 735)
                     + kSaveAndQuit);
    second.screenshot(735, "dragon.png");
    second.setTimeout(240);
    second.run();
    ASSERT_EQ(second.exitCode(), 0) << second.output();
    expectNoComplaints(second);

    const Picture dragon = second.loadScreenshot("dragon.png");
    ASSERT_FALSE(dragon.empty());
    EXPECT_LT(offPrint(dragon, kFotoDragoX, kFotoDragoY, fotoDrago), kPrintPixels / 20) << "the dragon's photo";
    EXPECT_LT(offPrint(dragon, kFotoExitX, kFotoExitY, fotoExit), kPrintPixels / 20) << "the office's photo kept";
    EXPECT_GT(parchmentOfTheMessage(dragon), kTextW * kTextH / 4u) << "her line";

    const std::string saved = second.savedump(kSavedGame);
    ASSERT_NE(saved.find("result: loads"), std::string::npos) << saved;
    const std::vector<std::string> room = recordLines(saved, "\"VentMazePuzzleRoom : zoom_VentMaze\"");
    EXPECT_TRUE(hasLine(room, "  vent maze: won 1 dragon found 1 exit found 1 steps playing 0")) << saved;
    EXPECT_TRUE(hasLine(room, "  path: cells 0 position 0")) << saved;
    EXPECT_TRUE(anyLineHas(recordLines(saved, "\"<DialogMessage>\""), "key \"MSG_SEEDRAGONAFTEREXIT\"")) << saved;
    EXPECT_TRUE(anyLineHas(recordLines(saved, "\"<RorAzirInterface>\""), " solve 0 ")) << "won: no Solve\n" << saved;
}
