// The crime laboratory's reagent shelf played in the program, on a copy of
// the demo's data whose second case starts in the laboratory: a bottle
// picked flashes, a second one changes places with it (the words on both
// labels and both tags), and the test bench's shelf shows the same
// exchange. Checked in screenshots, the saved game and the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/Case2Scripts.h"
#include "game/PlayProgramHelpers.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"

using namespace play_program;

namespace {

std::string at(int x, int y) { return "move " + std::to_string(x) + " " + std::to_string(y) + "\n"; }

// The laboratory's zoom items (objects.ini, and their pictures' sizes): the
// reagent shelf on the wall and the test bench's rack.
const std::string kShelfItem = at(179 + 590 + 88, 178 + 60);
const std::string kBenchItem = at(179 + 300 + 106, 432 + 50);
// Into a close-up and its line closed; Back to the laboratory and its
// line closed: 70 frames each.
const std::string kLookCloser = "click\nmove 600 400\nwait 40\nmove 600 690\nclick\nwait 30\n";
const std::string kBack = "move 48 558\nclick\nwait 40\nmove 600 690\nclick\nwait 30\n";

// Where a place's words stand on the screen: the label on the bottle's body
// and the tag at its neck, for each close-up (its place in the scene, the
// first bottle's place and the step between bottles).
struct Shelf {
    uint32_t x0, y0, first, step, top;
    uint32_t labelY, labelW, labelH;
    uint32_t tagY, tagW, tagH;
    uint32_t width;  // the bottle's picture

    uint32_t left(uint32_t place) const { return x0 + first + place * step; }
};
// zoom_CrimeLabButtles, 640 x 420, in the middle of the scene; bottles of
// 88 x 200 from (48, 130), 112 apart.
const Shelf kShelf{281, 174, 48, 112, 130, 114, 72, 52, 52, 64, 28, 88};
// zoom_CrimeLabMain, 845 x 600; bottles of 56 x 128 from (140, 48), 72 apart.
const Shelf kBench{179, 84, 140, 72, 48, 73, 44, 33, 33, 40, 18, 56};

// The bottle's body, clear of its tag and its label's words.
int bodyX(const Shelf& s, uint32_t place) { return static_cast<int>(s.left(place) + s.width / 2); }
int bodyY(const Shelf& s) { return static_cast<int>(s.y0 + s.top + s.labelY - 12); }

// How many pixels of place a's label (or tag) in one screen differ from
// place b's in another.
size_t labelOff(const Picture& one, uint32_t a, const Picture& other, uint32_t b, const Shelf& s) {
    const uint32_t inset = (s.width - s.labelW) / 2;
    return differing(one, s.left(a) + inset, s.y0 + s.top + s.labelY, other, s.left(b) + inset, s.y0 + s.top + s.labelY,
                     s.labelW, s.labelH);
}
size_t tagOff(const Picture& one, uint32_t a, const Picture& other, uint32_t b, const Shelf& s) {
    const uint32_t inset = (s.width - s.tagW) / 2;
    return differing(one, s.left(a) + inset, s.y0 + s.top + s.tagY, other, s.left(b) + inset, s.y0 + s.top + s.tagY,
                     s.tagW, s.tagH);
}

// The words of places 0 and 2 exchanged between two screens, place 1 as
// it was.
void expectFirstAndThirdExchanged(const Picture& before, const Picture& after, const Shelf& s, const char* where) {
    const size_t label = s.labelW * s.labelH, tag = s.tagW * s.tagH;
    // The labels carry the series, alike but for a word or two: the tags
    // tell the places apart.
    EXPECT_GT(tagOff(before, 0, before, 2, s), tag / 20) << where << ": two tags that read differently";
    EXPECT_LT(labelOff(after, 0, before, 2, s), label / 50) << where << ": the first label reads as the third did";
    EXPECT_LT(labelOff(after, 2, before, 0, s), label / 50) << where << ": the third label reads as the first did";
    EXPECT_LT(tagOff(after, 0, before, 2, s), tag / 50) << where << ": the first tag reads as the third did";
    EXPECT_LT(tagOff(after, 2, before, 0, s), tag / 50) << where << ": the third tag reads as the first did";
    EXPECT_LT(labelOff(after, 1, before, 1, s), label / 50) << where << ": the second label unchanged";
    EXPECT_LT(tagOff(after, 1, before, 1, s), tag / 50) << where << ": the second tag unchanged";
}

// The saved object line of a text object, or "".
std::string objectLine(const std::vector<std::string>& lines, const std::string& name) {
    const std::string begin = "  object \"" + name + "\" as ";
    for (const std::string& line : lines)
        if (line.rfind(begin, 0) == 0) return line;
    return "";
}

// The text of a saved text object's line, or "".
std::string textOf(const std::string& line) {
    const size_t at = line.find(" text \"");
    if (at == std::string::npos) return "";
    const size_t from = at + 7;
    return line.substr(from, line.rfind('"') - from);
}

}  // namespace

// Case 2 in the laboratory: the test bench looked at, then the reagent
// shelf. The first bottle clicked flashes; the third clicked changes
// places with it, labels and tags. Back at the test bench its shelf shows
// the same exchange. Menu, Exit, Yes: the shelf's record has no bottle
// picked and is not won, and the words of both rooms' first and third
// bottles and tags are saved exchanged.
TEST(PlayCrimeLabProgram, TwoBottlesExchangedOnTheReagentShelfAndOnTheTestBench) {
    ProgramRun run;
    // The frames each step ends at, counted from the script: move 1,
    // click 2, wait N.
    run.setScript(playCase2In(run, "CrimeLab") + kBenchItem + kLookCloser + "wait 10\n"  // the bench (322 to 332)
                  + kBack + kShelfItem + kLookCloser + "move 300 250\nwait 10\n"        // the shelf (486 to 496)
                  // picked at 498; the cursor off it from 500, so its soft
                  // flash rises for a second from there
                  + at(bodyX(kShelf, 0), bodyY(kShelf)) + "click\nmove 300 250\nwait 30\n"  // to 530
                  + at(bodyX(kShelf, 2), bodyY(kShelf)) + "click\nmove 300 250\nwait 20\n"  // exchanged, to 554
                  + kBack + kBenchItem + kLookCloser + "wait 10\n"  // the bench again (707 to 717)
                  + kSaveAndQuit);
    run.screenshot(330, "bench_before.png");
    run.screenshot(494, "shelf_before.png");
    run.screenshot(515, "picked1.png");
    run.screenshot(527, "picked2.png");
    run.screenshot(552, "shelf_after.png");
    run.screenshot(715, "bench_after.png");
    run.setTimeout(240);
    run.run();
    ASSERT_EQ(run.exitCode(), 0) << run.output();

    const std::string log = run.log();
    for (const char* complaint : {"Cannot find", "Not find class", "bad ini file"})
        EXPECT_TRUE(linesWith(log, complaint).empty()) << complaint << "\n" << log;

    const Picture benchBefore = run.loadScreenshot("bench_before.png");
    const Picture shelfBefore = run.loadScreenshot("shelf_before.png");
    const Picture picked1 = run.loadScreenshot("picked1.png");
    const Picture picked2 = run.loadScreenshot("picked2.png");
    const Picture shelfAfter = run.loadScreenshot("shelf_after.png");
    const Picture benchAfter = run.loadScreenshot("bench_after.png");
    ASSERT_FALSE(benchBefore.empty() || shelfBefore.empty() || picked1.empty() || picked2.empty() ||
                 shelfAfter.empty() || benchAfter.empty());

    // The picked bottle flashes: in one of two moments its glass differs
    // from how it stood; its neighbour stays as it was in both.
    const auto bottleOff = [&](const Picture& screen, uint32_t place) {
        return differing(screen, shelfBefore, kShelf.left(place), kShelf.y0 + kShelf.top, kShelf.width, 200);
    };
    EXPECT_GT(std::max(bottleOff(picked1, 0), bottleOff(picked2, 0)), size_t{400}) << "the first bottle flashing";
    EXPECT_LT(std::max(bottleOff(picked1, 1), bottleOff(picked2, 1)), size_t{40}) << "the second bottle still";

    expectFirstAndThirdExchanged(shelfBefore, shelfAfter, kShelf, "the reagent shelf");
    expectFirstAndThirdExchanged(benchBefore, benchAfter, kBench, "the test bench");

    const std::string saved = run.savedump(kSavedGame);
    ASSERT_NE(saved.find("result: loads"), std::string::npos) << saved;
    const std::vector<std::string> room = recordLines(saved, "\"CrimeLabButtles : zoom_CrimeLabButtles\"");
    EXPECT_TRUE(hasLine(room, "  bottle room: places 5 selected none won 0 ")) << saved;
    // The words come from the test bench's draw: the shelf saves them on its
    // bottles and tags, and the bench the same words on its own.
    const std::vector<std::string> shelfObjects = recordLines(saved, "\"SpyObjManager : zoom_CrimeLabButtles\"");
    const std::vector<std::string> benchObjects = recordLines(saved, "\"SpyObjManager : zoom_CrimeLabMain\"");
    for (const char* object : {"b1", "tb1", "b2", "tb2", "b3", "tb3", "b4", "tb4", "b5", "tb5"}) {
        const std::string words = textOf(objectLine(shelfObjects, object));
        EXPECT_FALSE(words.empty()) << object << "\n" << saved;
        EXPECT_EQ(textOf(objectLine(benchObjects, object)), words) << object << "\n" << saved;
    }
}

namespace {

// The test bench (845 x 600) in the scene, and where its things are
// clicked: a shelf bottle's body, the big bottle, the pipette lying on the
// slate, the liquid in the dish, a tick cell of the analysis screen (18 x
// 18, 24 apart, rows 32 apart), the keys, the report card.
const int kLabX = 179, kLabY = 84;
int shelfBottleX(int place) { return kLabX + 140 + place * 72 + 28; }
const int kShelfBottleY = kLabY + 48 + 90;
const int kBigBottleX = kLabX + 210, kBigBottleY = kLabY + 490;
const int kPipetteX = kLabX + 77, kPipetteY = kLabY + 533;
const int kDishX = kLabX + 455, kDishY = kLabY + 455;
int colourCellX(int column) { return kLabX + 602 + 9 + 24 * column; }
int effectCellX(int column) { return kLabX + 734 + 9 + 24 * column; }
int cellY(int row) { return kLabY + 92 + 9 + 32 * row; }
const int kSubmitX = kLabX + 615, kContinueX = kLabX + 745, kKeysY = kLabY + 342;
const int kReportX = kLabX + 568, kReportY = kLabY + 503;

struct Script : RoomScript {
    // The shelf bottle at `place` onto the slate, the pipette, filled from
    // it, emptied into the dish.
    void test(int place) {
        click(shelfBottleX(place), kShelfBottleY);
        wait(8);
        click(kPipetteX, kPipetteY);
        wait(8);
        click(kBigBottleX, kBigBottleY);
        wait(8);
        click(kDishX, kDishY);
        wait(20);
    }
    void tick(int row, int colour, int effect) {
        click(colourCellX(colour), cellY(row));
        wait(4);
        click(effectCellX(effect), cellY(row));
        wait(4);
    }
};

// What the inspector shows of the bench's draw (per shelf place the row of
// its bottle's identity and the columns of the reaction it gives, and the
// exchanges that sort the reagent shelf, as pairs of places), read as the
// whole case's run reads it, with the bench's record lines.
struct Draw {
    using Place = case2_script::BenchDraw::Place;
    std::vector<Place> places;
    std::vector<std::pair<int, int>> exchanges;
    std::vector<std::string> lines;
};

Draw readDraw(const std::string& dump) {
    const case2_script::BenchDraw bench = case2_script::readBenchDraw(dump);
    return {bench.places, bench.exchanges, recordLines(dump, "\"CrimeLabMain : zoom_CrimeLabMain\"")};
}

}  // namespace

// Case 2 in the laboratory, two runs. The first: the two sample jars
// picked, the test bench entered (it takes the jars from the strip), Back,
// saved. The inspector shows the bench's draw: which bottle each shelf
// bottle stands for, the analysis screen's rows and the reaction each
// gives, and the reagent shelf's tags. The second continues: the shelf
// sorted by the exchanges those give; at the bench the first bottle is
// tested (the dish takes its colour, the caption grows over it), the
// second refused before its row is ticked and again with a wrong colour
// ticked, the rest tested and ticked in shelf order, the answer submitted
// (the report on the screen), continued to the second sample (its watch
// glass), solved, continued to the end, and the report card taken.
TEST(PlayCrimeLabProgram, TovahTestsBothSamplesOnTheBenchAndTakesTheReport) {
    ProgramRun first;
    Script open;
    open.text = playCase2In(first, "CrimeLab");
    open.pickQuestItem(kLabX + 612 + 15, 482 + 20);  // the jar of grit
    open.pickQuestItem(kLabX + 648 + 15, 484 + 20);  // the jar of ink
    open.enter(kLabX + 300 + 106, 432 + 50);  // the bench
    open.back();
    open.text += kSaveAndQuit;
    first.setScript(open.text);
    first.setTimeout(240);
    first.run();
    ASSERT_EQ(first.exitCode(), 0) << first.output();
    const std::string opened = first.savedump(kSavedGame);
    ASSERT_NE(opened.find("result: loads"), std::string::npos) << opened;
    const Draw draw = readDraw(opened);
    EXPECT_TRUE(hasLine(draw.lines, "  items taken out: \"SAMPLE_GRIT\" \"SAMPLE_INK\"")) << opened;
    EXPECT_TRUE(hasLine(draw.lines, "  crime lab: current sample 0 solved 0 samples 2 room task \"bench_task\""))
        << opened;
    for (const Draw::Place& place : draw.places) {
        ASSERT_TRUE(place.row >= 0 && place.row < 5 && place.colour >= 0 && place.colour < 4 && place.effect >= 0 &&
                    place.effect < 3)
            << opened;
    }
    // The jars were picked (their own flag says so, and they are off the
    // desk), and the bench took them from the strip.
    EXPECT_TRUE(hasLine(recordLines(opened, "\"Inventory : Tovah\""), "  items: 0")) << opened;
    const std::vector<std::string> labItems = recordLines(opened, "\"SpyItemManager : CrimeLab\"");
    for (const char* jar : {"SAMPLE_GRIT", "SAMPLE_INK"}) {
        const std::string begin = std::string("  item \"") + jar + "\" in-inventory 1 visible 0 ";
        EXPECT_TRUE(std::any_of(labItems.begin(), labItems.end(),
                                [&](const std::string& line) { return line.rfind(begin, 0) == 0; }))
            << jar << "\n" << opened;
    }
    const std::vector<std::pair<int, int>>& exchanges = draw.exchanges;

    ProgramRun second;
    second.setHome(first.home());
    second.copyDataFrom(first);
    Script play;
    play.text = "wait 150\nkey 53\nwait 20\nmove 220 310\nclick\nmove 600 400\nwait 124\n";
    play.closeMessage();
    // the reagent shelf sorted
    play.enter(kLabX + 590 + 88, 178 + 60);
    for (const auto& [a, b] : exchanges) {
        play.click(bodyX(kShelf, static_cast<uint32_t>(a)), bodyY(kShelf));
        play.wait(10);
        play.click(bodyX(kShelf, static_cast<uint32_t>(b)), bodyY(kShelf));
        play.wait(20);
    }
    play.wait(20);
    const unsigned sorted = play.frame();
    play.closeMessage();
    play.back();
    play.enter(kLabX + 300 + 106, 432 + 50);
    const unsigned bench = play.frame();
    play.test(0);
    const unsigned dropped = play.frame();
    play.wait(30);
    const unsigned grown = play.frame();
    // the next bottle before the row is ticked: refused
    play.click(shelfBottleX(1), kShelfBottleY);
    play.wait(20);
    const unsigned unticked = play.frame();
    play.closeMessage();
    const Draw::Place& tested = draw.places[0];
    play.tick(tested.row, (tested.colour + 1) % 4, tested.effect);
    play.click(shelfBottleX(1), kShelfBottleY);
    play.wait(20);
    const unsigned wrong = play.frame();
    play.closeMessage();
    play.click(colourCellX(tested.colour), cellY(tested.row));
    play.wait(4);
    for (int place = 1; place < 5; ++place) {
        play.test(place);
        play.tick(draw.places[place].row, draw.places[place].colour, draw.places[place].effect);
    }
    const unsigned ticked = play.frame();
    play.click(kSubmitX, kKeysY);
    play.wait(10);
    const unsigned reported = play.frame();
    play.click(kContinueX, kKeysY);
    play.wait(20);
    const unsigned secondSample = play.frame();
    play.closeMessage();
    play.click(131, 638);  // Solve: the question
    play.wait(20);
    play.click(411, 466);  // Yes
    play.wait(20);
    const unsigned solved = play.frame();
    play.click(kContinueX, kKeysY);
    play.wait(20);
    const unsigned won = play.frame();
    play.closeMessage();
    play.pickQuestItem(kReportX, kReportY);
    play.wait(40);  // its flight to the strip
    play.text += kSaveAndQuit;
    second.setScript(play.text);
    second.screenshot(sorted, "sorted.png");
    second.screenshot(bench, "bench.png");
    second.screenshot(dropped, "dropped.png");
    second.screenshot(grown, "grown.png");
    second.screenshot(unticked, "unticked.png");
    second.screenshot(wrong, "wrong.png");
    second.screenshot(ticked, "ticked.png");
    second.screenshot(reported, "reported.png");
    second.screenshot(secondSample, "second_sample.png");
    second.screenshot(solved, "solved.png");
    second.screenshot(won, "won.png");
    second.setTimeout(300);
    second.run();
    ASSERT_EQ(second.exitCode(), 0) << second.output();

    const std::string log = second.log();
    for (const char* complaint : {"Cannot find", "can not find", "can't find section"})
        EXPECT_TRUE(linesWith(log, complaint).empty()) << complaint << "\n" << log;

    const std::string saved = second.savedump(kSavedGame);
    ASSERT_NE(saved.find("result: loads"), std::string::npos) << saved;
    const std::vector<std::string> lab = recordLines(saved, "\"CrimeLabMain : zoom_CrimeLabMain\"");
    EXPECT_TRUE(hasLine(lab, "  test bench: won 1 finished 1 answer pending 0 incomplete 0 unprepared 0 reshuffle 1"))
        << saved;
    EXPECT_NE(saved.find("  crime lab: current sample 2 solved 0 samples 2 "), std::string::npos) << saved;
    // The report card with Tovah, no jar.
    std::string carried;
    for (const std::string& line : recordLines(saved, "\"Inventory : Tovah\"")) carried += line + "\n";
    EXPECT_NE(carried.find("LAB_REPORT"), std::string::npos) << carried;
    EXPECT_EQ(carried.find("SAMPLE_"), std::string::npos) << carried;
    const std::vector<std::string> benchItems = recordLines(saved, "\"SpyItemManager : zoom_CrimeLabMain\"");
    EXPECT_TRUE(std::any_of(benchItems.begin(), benchItems.end(), [](const std::string& line) {
        return line.rfind("  item \"LAB_REPORT\" in-inventory 1 visible 0 ", 0) == 0;
    })) << saved;
    EXPECT_TRUE(hasLine(recordLines(saved, "\"CrimeLabButtles : zoom_CrimeLabButtles\""),
                        "  bottle room: places 5 selected none won 0 reward \"zoom_CrimeLabButtles:LAB_NOTE\""))
        << saved;

    std::map<std::string, Picture> shot;
    for (const char* name : {"sorted", "bench", "dropped", "grown", "unticked", "wrong", "ticked", "reported",
                             "second_sample"}) {
        shot[name] = second.loadScreenshot(std::string(name) + ".png");
        ASSERT_FALSE(shot[name].empty()) << name;
    }
    // Her line in the message box: the shelf sorted, the unticked row, the
    // wrong tick, the first sample's win.
    const auto saidLine = [&](const char* name, const char* quiet) {
        EXPECT_GT(differing(shot[name], shot[quiet], 420, 650, 440, 70), 440u * 70 / 4) << name;
    };
    saidLine("sorted", "bench");
    saidLine("unticked", "grown");
    saidLine("wrong", "grown");
    saidLine("second_sample", "reported");
    // The dish takes the first bottle's colour (the liquid over the
    // porcelain shows between the caption's letters), and another colour
    // much less; the caption grows over it.
    const uint32_t liquids[] = {0xA81818, 0x2A8A3A, 0x2A4AB0, 0xD09020};
    const auto liquid = [&](const Picture& screen, int colour) {
        uint32_t mixed = 0xFF000000u;
        for (int shift : {16, 8, 0}) {
            const uint32_t c = (liquids[colour] >> shift) & 0xFF;
            mixed |= ((c * 878 + ((0xD8D6D0u >> shift) & 0xFF) * 122) / 1000) << shift;
        }
        return size_t{68} * 12 - screen.countOff(mixed, 30, kDishX - 34, kDishY - 6, 68, 12);
    };
    const int colour = draw.places[0].colour;
    EXPECT_GT(liquid(shot["dropped"], colour), 40u) << "the liquid's colour";
    EXPECT_GT(liquid(shot["dropped"], colour), 3 * liquid(shot["dropped"], (colour + 1) % 4));
    EXPECT_GT(differing(shot["grown"], shot["dropped"], kDishX - 200, kDishY - 60, 400, 120), 400u * 120 / 20)
        << "the caption grows";
    // Refused with a wrong tick: no bottle on the slate.
    EXPECT_LT(differing(shot["wrong"], shot["bench"], kLabX + 150, kLabY + 346, 120, 180), 120u * 180 / 50)
        << "the big bottle stays off the slate";
    // The report on the screen; the second sample's watch glass.
    EXPECT_GT(differing(shot["reported"], shot["ticked"], kLabX + 546, kLabY + 54, 250, 180), 250u * 180 / 10)
        << "the report";
    EXPECT_GT(differing(shot["second_sample"], shot["reported"], kLabX + 380, kLabY + 430, 150, 60), 150u * 60 / 10)
        << "the watch glass";
}
