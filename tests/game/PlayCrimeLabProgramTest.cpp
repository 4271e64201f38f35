// The crime laboratory's reagent shelf played in the program, on a copy of
// the demo's data whose second case starts in the laboratory: a bottle
// picked flashes, a second one changes places with it (the words on both
// labels and both tags), and the test bench's shelf shows the same
// exchange. Checked in screenshots, the saved game and the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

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
// zoom_CrimeLabMain, 700 x 500; bottles of 56 x 128 from (170, 52), 76 apart.
const Shelf kBench{251, 134, 170, 76, 52, 73, 44, 33, 33, 40, 18, 56};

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
    EXPECT_GT(labelOff(before, 0, before, 2, s), label / 20) << where << ": two labels that read differently";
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
    // The words as the demo's texts give them: the first and third
    // bottles' (and tags') exchanged, the second's in place.
    const struct {
        const char* object;
        const char* text;
    } words[] = {{"b1", "Zinc and acid"}, {"tb1", "arsenic"}, {"b2", "Silver nitrate"},
                 {"tb2", "prints"},       {"b3", "Luminol"},  {"tb3", "blood"}};
    for (const char* roomName : {"zoom_CrimeLabButtles", "zoom_CrimeLabMain"}) {
        const std::vector<std::string> objects = recordLines(saved, std::string("\"SpyObjManager : ") + roomName + "\"");
        for (const auto& w : words) {
            const std::string line = objectLine(objects, w.object);
            EXPECT_NE(line.find(" as text: "), std::string::npos) << roomName << " " << w.object << "\n" << saved;
            EXPECT_NE(line.find(std::string(" text \"") + w.text + "\""), std::string::npos)
                << roomName << " " << w.object << "\n" << saved;
        }
    }
}
