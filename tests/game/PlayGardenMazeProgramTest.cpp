// The hedge maze of the clock tower's garden played in the program, on a
// copy of the demo's data whose second case starts in the garden: Oro walks
// into the maze, Tovah is sent into his court and he runs, court by court,
// through the gate into the centre court; she shuts the gate behind him and
// the game is saved. The next run continues there: every gate swings once,
// she goes round into the centre court and takes him; his card is taken as
// evidence. Checked in screenshots, the saved games and the log.
#include <gtest/gtest.h>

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

// The close-up fills the scene, right of the panel; the courts are 202 x
// 182 from (116, 97) of the picture, numbered row by row from the top left.
const int kSceneX = 179;
struct Court {
    int x, y;
};
Court court(int n) { return {kSceneX + 116 + (n - 1) % 3 * 202, 97 + (n - 1) / 3 * 182}; }

// A script that counts its frames, so that a screenshot is taken where the
// script has got to.
struct Script {
    std::string text;
    unsigned frame = 0;
    void wait(unsigned frames) {
        text += "wait " + std::to_string(frames) + "\n";
        frame += frames;
    }
    void click(int x, int y) { text += "move " + std::to_string(x) + " " + std::to_string(y) + "\nclick\n"; }
    // A click in the maze, the pointer then taken off it over the panel:
    // Tovah stops where she was sent, under the pointer.
    void send(int x, int y) {
        click(x, y);
        text += "move 90 450\n";
    }
};

// Tovah's mustard coat, and Oro's dark bluish coat and cap: how many of
// their pixels lie in a rectangle of the screen.
size_t coatPixels(const Picture& screen, int x0, int y0, int w, int h) {
    return countPixels(screen, static_cast<uint32_t>(x0), static_cast<uint32_t>(y0), static_cast<uint32_t>(w),
                       static_cast<uint32_t>(h), [](int r, int g, int b) {
                           return r > 140 && g * 100 > r * 60 && g * 100 < r * 85 && b * 100 < r * 30;
                       });
}
size_t oroPixels(const Picture& screen, int x0, int y0, int w, int h) {
    return countPixels(screen, static_cast<uint32_t>(x0), static_cast<uint32_t>(y0), static_cast<uint32_t>(w),
                       static_cast<uint32_t>(h),
                       [](int r, int g, int b) { return r < 64 && g < 64 && b < 72 && b > r && b > g; });
}
size_t tovahIn(const Picture& screen, int n) { return coatPixels(screen, court(n).x, court(n).y, 202, 182); }
size_t oroIn(const Picture& screen, int n) { return oroPixels(screen, court(n).x, court(n).y, 202, 182); }

// Gate 45's leaves across its opening, shut: the dark iron down the
// middle of the opening between courts 4 and 5 (open, they lie back
// against the hedge's ends).
size_t ironAcrossGate45(const Picture& screen) {
    return countPixels(screen, kSceneX + 312, 348, 12, 44, [](int r, int g, int b) { return r < 60 && g < 60 && b < 60; });
}

// The maze's record in the inspector's listing of a saved game.
std::string mazeRecord(const std::string& dump) {
    const size_t at = dump.find("GardenMazeRoom : zoom_GardenMaze");
    if (at == std::string::npos) return "";
    return dump.substr(at, dump.find("\nrecord ", at) - at);
}

void expectNoComplaints(const ProgramRun& run) {
    const std::string log = run.log();
    for (const char* complaint : {"engine failed", "Cann't calc way", "Door Find Error", "Cannot find", "Map with name",
                                  "Not find class"})
        EXPECT_TRUE(linesWith(log, complaint).empty()) << complaint << "\n" << log;
}

}  // namespace

// Case 2 in the garden, the bench's close-up of the maze: Oro walks in
// from the bottom and stands in court 8 while Tovah waits outside on the
// left. Sent round to the arch into his court, she makes him run left into
// court 7; after her into 7 he runs up into 4, after her into 4 through
// gate 45 into the centre court; sent to the gate she shuts it behind him.
// Saved there (Menu, Exit, Yes). The next run continues: the gates swing
// once as the room comes back; sent into the centre court she goes round
// by the bottom and gate 69 and takes him there: "OroIsTaken", the card
// over the maze, Oro walking off at the bottom, then his suspect card,
// taken as evidence. Saved again: the room won with no task running, no
// leg queued and gate 45 shut.
TEST(PlayGardenMazeProgram, TovahChasesOroThroughTheHedgesShutsAGateAndAfterAContinueTakesHim) {
    ProgramRun first;
    Script chase;
    chase.text = playCase2In(first, "Garden");
    chase.frame = 246;
    chase.click(kSceneX + 735, 417);  // the bench's seat: the close-up
    chase.text += "move 600 400\n";
    chase.wait(40);
    chase.click(600, 690);  // its first message closed
    chase.wait(90);
    const unsigned standing = chase.frame;
    chase.send(court(8).x + 101, 610);  // inside the arch of court 8: round the maze and in
    chase.wait(370);
    const unsigned fleeing = chase.frame;
    chase.wait(60);
    chase.send(court(7).x + 170, court(7).y + 91);  // court 7, by the way from 8
    chase.wait(200);
    chase.send(court(4).x + 101, court(4).y + 140);  // court 4, low
    chase.wait(200);
    const unsigned inFive = chase.frame;
    chase.send(kSceneX + 318, 330);  // gate 45
    chase.wait(100);
    const unsigned shut = chase.frame;
    chase.text += kSaveAndQuit;
    first.setScript(chase.text);
    first.screenshot(standing, "standing.png");
    first.screenshot(fleeing, "fleeing.png");
    first.screenshot(inFive, "in5.png");
    first.screenshot(shut, "shut.png");
    first.setTimeout(300);
    first.run();
    ASSERT_EQ(first.exitCode(), 0) << first.output();
    expectNoComplaints(first);

    const Picture atStart = first.loadScreenshot("standing.png");
    const Picture running = first.loadScreenshot("fleeing.png");
    const Picture inCentre = first.loadScreenshot("in5.png");
    const Picture gateShut = first.loadScreenshot("shut.png");
    ASSERT_FALSE(atStart.empty() || running.empty() || inCentre.empty() || gateShut.empty());
    EXPECT_GT(oroIn(atStart, 8), 60u) << "Oro standing in court 8";
    EXPECT_GT(coatPixels(atStart, kSceneX, 480, 110, 160), 60u) << "Tovah outside on the left";
    EXPECT_GT(tovahIn(running, 8), 60u) << "Tovah in his court";
    EXPECT_GT(oroIn(running, 7) + oroPixels(running, court(7).x + 170, court(7).y, 80, 182), 60u) << "Oro running left";
    EXPECT_GT(oroIn(inCentre, 5), 60u) << "Oro in the centre court";
    EXPECT_GT(tovahIn(inCentre, 4), 60u) << "Tovah left behind in court 4";
    EXPECT_LT(ironAcrossGate45(inCentre), 40u) << "gate 45 open";
    EXPECT_GT(ironAcrossGate45(gateShut), 100u) << "gate 45 shut";
    EXPECT_GT(oroIn(gateShut, 5), 60u) << "Oro still in the centre court";

    const std::string midChase = first.savedump(kSavedGame);
    ASSERT_NE(midChase.find("result: loads"), std::string::npos) << midChase;
    const std::string chased = mazeRecord(midChase);
    ASSERT_FALSE(chased.empty()) << midChase;
    EXPECT_NE(chased.find("won 0 busy 0"), std::string::npos) << chased;
    EXPECT_NE(chased.find("gate 2 shut"), std::string::npos) << chased;

    ProgramRun second;
    second.setHome(first.home());
    second.copyDataFrom(first);
    Script taking;
    taking.text = kContinue;
    taking.frame = 294;
    const unsigned swinging = taking.frame + 2;
    taking.wait(30);
    taking.send(court(5).x + 150, court(5).y + 40);  // into the centre court, the long way round
    taking.wait(600);
    const unsigned taken = taking.frame;
    taking.click(600, 690);  // the message closed
    taking.wait(420);
    const unsigned walkedOff = taking.frame;
    taking.click(kSceneX + 596 + 110, 560 + 80);  // his suspect card
    taking.wait(90);
    const unsigned evidence = taking.frame;
    taking.click(600, 522);  // the evidence dialog's Continue
    taking.wait(40);
    taking.text += kSaveAndQuit;
    second.setScript(taking.text);
    second.screenshot(swinging, "swinging.png");
    second.screenshot(taken, "taken.png");
    second.screenshot(walkedOff, "off.png");
    second.screenshot(evidence, "evidence.png");
    second.setTimeout(300);
    second.run();
    ASSERT_EQ(second.exitCode(), 0) << second.output();
    expectNoComplaints(second);

    const Picture swing = second.loadScreenshot("swinging.png");
    const Picture caught = second.loadScreenshot("taken.png");
    const Picture off = second.loadScreenshot("off.png");
    const Picture card = second.loadScreenshot("evidence.png");
    ASSERT_FALSE(swing.empty() || caught.empty() || off.empty() || card.empty());
    EXPECT_GT(oroIn(swing, 5), 60u) << "Oro where he was saved";
    EXPECT_GT(oroIn(caught, 5) + oroIn(caught, 6), 60u) << "Oro taken by the centre court";
    EXPECT_GT(tovahIn(caught, 5) + tovahIn(caught, 6), 60u) << "Tovah at him";
    const Picture info =
        demoPicture(second, "Language/English/Investigations/Demo2/zoom_GardenMaze/oro_info.png", "info.png");
    ASSERT_FALSE(info.empty());
    EXPECT_LT(differing(caught, kSceneX + 270 + 20, 6 + 15, info, 20, 15, 260, 40), 260u * 40 / 10) << "Oro is taken";
    // Her line's window over the bottom of the maze, gone once closed.
    EXPECT_GT(differing(caught, off, 302 + 120, 628 + 16, 440, 88), 440u * 88 / 2) << "her line";
    EXPECT_GT(oroPixels(off, kSceneX + 300, 650, 320, 118), 60u) << "Oro walked off at the bottom";
    EXPECT_EQ(oroIn(off, 5), 0u);
    const Picture suspect = demoPicture(
        second, "Language/English/Investigations/Demo2/zoom_GardenMaze/oro_suspect.png", "suspect.png");
    ASSERT_FALSE(suspect.empty());
    EXPECT_LT(differing(off, kSceneX + 596 + 60, 560 + 50, suspect, 60, 50, 100, 60), 100u * 60 / 10)
        << "his suspect card shown";
    EXPECT_GT(differing(card, off, 179, 0, 845, 768), 845u * 768 / 10) << "the evidence dialog";

    const std::string saved = second.savedump(kSavedGame);
    ASSERT_NE(saved.find("result: loads"), std::string::npos) << saved;
    const std::string won = mazeRecord(saved);
    ASSERT_FALSE(won.empty()) << saved;
    EXPECT_NE(won.find("won 1 busy 0"), std::string::npos) << won;
    EXPECT_NE(won.find("queue: 0"), std::string::npos) << won;
    EXPECT_NE(won.find("gate 2 shut"), std::string::npos) << won;
}
