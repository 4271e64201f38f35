// The records terminal on the workshop's bench played in the program, on a
// copy of the demo's data whose investigation starts in the workshop: both
// papers picked, a name and the three numbers they give looked up, a wrong
// number refused; checked by pictures of the screen, the saved game and the
// log.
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

// The close-up (700 x 520, centred in the scene) and its screen's glass
// (520 x 360 at 90, 42 in it).
const uint32_t kCloseUpX = 251, kCloseUpY = 124;
const uint32_t kGlassX = kCloseUpX + 90, kGlassY = kCloseUpY + 42;
const std::string kTerminal = "Investigations/Demo/zoom_Terminal/";
const std::string kWords = "Language/English/Investigations/Demo/zoom_Terminal/";

// The picture the close-up shows in a rectangle of its own: its background
// with the given pictures (demo paths and places in the close-up) over it.
struct Layer {
    std::string picture;
    int x, y;
};
Picture closeUp(const ProgramRun& run, std::vector<Layer> layers, uint32_t x, uint32_t y, uint32_t w, uint32_t h,
                const std::string& name) {
    std::string command = "convert " VORN_SOURCE_DIR "/data/GameData/" + kTerminal + "Images/background.jpg";
    for (const Layer& layer : layers)
        command += " " VORN_SOURCE_DIR "/data/GameData/" + layer.picture + " -geometry +" + std::to_string(layer.x) +
                   "+" + std::to_string(layer.y) + " -composite";
    command += " -crop " + std::to_string(w) + "x" + std::to_string(h) + "+" + std::to_string(x) + "+" +
               std::to_string(y) + " +repage PNG32:" + name;
    vorn_test::run(run.folder().path(), command);
    return Picture::load(run.folder() / name);
}

// The phosphor's bright green.
bool phosphor(int r, int g, int b) { return g > 170 && g > r + 60 && b < 210; }

// The text lines of a rectangle of the screen: runs of rows that hold
// phosphor-green pixels, a gap of a row or two (under a comma's tail)
// closing no line, and no run of fewer than four rows counting.
int greenLines(const Picture& screen, uint32_t x0, uint32_t y0, uint32_t w, uint32_t h) {
    int lines = 0;
    uint32_t runStart = 0, lastLit = 0;
    bool inRun = false;
    auto close = [&] {
        if (inRun && lastLit - runStart + 1 >= 4) ++lines;
        inRun = false;
    };
    for (uint32_t y = y0; y < y0 + h; ++y) {
        if (countPixels(screen, x0, y, w, 1, phosphor) < 2) continue;
        if (inRun && y - lastLit > 3) close();
        if (!inRun) {
            runStart = y;
            inRun = true;
        }
        lastLit = y;
    }
    close();
    return lines;
}

}  // namespace

// Play from the workshop; the first line closed; the folded note and the
// torn page picked; the terminal. A name typed with its capitals and
// Return: the ten-line record. The screen's Back; a number that is no
// one's and Submit: the no-record screen; Back; the note's number: the
// subscriber's profile, and the note gone from the strip. The screen's
// Back: the number button answers while the page's numbers are left to
// look up; the page's two numbers, each looked up anew: the card of the
// two numbers on the bezel, and the page gone. Menu, Exit, Yes. The saved game
// holds the three numbers found, the name and number look-ups done and
// neither paper in Alice's inventory; the log complains of nothing.
TEST(PlayTerminalProgram, TheNameAndTheNumbersThePapersGiveAreFoundAndThePapersTaken) {
    ProgramRun run;
    startInTheWorkshop(run);
    ASSERT_FALSE(HasFatalFailure());
    const std::string toProfile = std::string(kPlayInTheWorkshop) + kTerminalToProfile;
    // The screen's Back: the entry menu, the number's tick cleared; its
    // button takes the page's numbers at once.
    const std::string toEntry = toProfile + kTerminalProfileToEntry;
    const std::string toThird = toEntry + kTerminalEntryToThird;
    run.setScript(toThird + terminal_keys::kCloseMessage + kSaveAndQuit);
    run.screenshot(569, "papers.png");
    run.screenshot(640, "record.png");
    run.screenshot(742, "not_found.png");
    run.screenshot(scriptFrames(toProfile), "profile.png");
    run.screenshot(scriptFrames(toEntry), "again.png");
    run.screenshot(scriptFrames(toThird), "third.png");
    run.setTimeout(240);
    run.run();
    ASSERT_EQ(run.exitCode(), 0) << run.output();

    // The record: ten lines in the result frame below the typed name.
    const Picture record = run.loadScreenshot("record.png");
    ASSERT_FALSE(record.empty());
    EXPECT_EQ(greenLines(record, kCloseUpX + 124, kCloseUpY + 152, 450, 192), 10);

    // The no-record screen and the profile, each over the glass as its
    // pictures lay it out (the mouse rests on the foot row, left out).
    const Picture notFound = run.loadScreenshot("not_found.png");
    ASSERT_FALSE(notFound.empty());
    const Picture notFoundShown = closeUp(run, {{kWords + "not_found.png", 90, 42}}, 90, 42, 520, 300, "nf.png");
    EXPECT_LT(differing(notFound, kGlassX, kGlassY, notFoundShown, 0, 0, 520, 300), 520u * 300 / 20) << "no record";
    const Picture profile = run.loadScreenshot("profile.png");
    ASSERT_FALSE(profile.empty());
    const Picture profileShown = closeUp(run,
                                         {{kWords + "scr_profile.png", 90, 42},
                                          {kWords + "message.png", 110, 104},
                                          {kWords + "answer.png", 110, 148},
                                          {kWords + "phone1.png", 5, 100}},
                                         0, 42, 610, 300, "profile_shown.png");
    EXPECT_LT(differing(profile, kCloseUpX, kGlassY, profileShown, 0, 0, 610, 300), 610u * 300 / 20) << "profile";

    // The strip: both papers before the profile, the page alone after it,
    // nothing once the page's numbers are found.
    const Picture papers = run.loadScreenshot("papers.png");
    const Picture third = run.loadScreenshot("third.png");
    ASSERT_FALSE(papers.empty());
    ASSERT_FALSE(third.empty());
    EXPECT_GT(differing(papers, profile, 23, 664, 127, 56), 200u) << "the note left the strip";
    EXPECT_GT(differing(profile, third, 23, 664, 127, 56), 200u) << "the page left the strip after the profile";

    // Back on the entry menu: the name's tick shown, the number's cleared
    // (its button takes clicks, as the numbers found after it show).
    const Picture again = run.loadScreenshot("again.png");
    ASSERT_FALSE(again.empty());
    EXPECT_GT(countPixels(again, kCloseUpX + 155, kCloseUpY + 217, 20, 20, phosphor), 20u) << "name's tick";
    EXPECT_LT(countPixels(again, kCloseUpX + 155, kCloseUpY + 277, 20, 20, phosphor), 5u) << "number's tick";

    // The third number: its text in the result frame, the card of the two
    // numbers on the bezel.
    EXPECT_GE(greenLines(third, kCloseUpX + 124, kCloseUpY + 152, 450, 192), 5);
    const Picture cardShown = closeUp(run, {{kWords + "two_numbers.png", 615, 100}}, 615, 100, 80, 170, "card.png");
    EXPECT_LT(differing(third, kCloseUpX + 615, kCloseUpY + 100, cardShown, 0, 0, 80, 170), 80u * 170 / 20)
        << "the card of the two numbers";

    const std::string saved = run.savedump(kSavedGame);
    ASSERT_NE(saved.find("result: loads"), std::string::npos) << saved;
    const std::vector<std::string> room = recordLines(saved, "\"CrimeSearcherRoom : zoom_Terminal\"");
    ASSERT_FALSE(room.empty()) << saved;
    for (const char* line : {"  phone 1 found: 1", "  phone 2 found: 1", "  phone 3 found: 1",
                             "  tick phone look-up: 1 ", "  tick name look-up: 1 "})
        EXPECT_TRUE(hasLine(room, line)) << line << "\n" << saved;
    const std::vector<std::string> inventory = recordLines(saved, "\"Inventory : Alice\"");
    ASSERT_FALSE(inventory.empty()) << saved;
    for (const std::string& line : inventory)
        for (const char* paper : {"INFORMATION", "PHONE_NUMBER"})
            EXPECT_EQ(line.find(paper), std::string::npos) << line;

    const std::string log = run.log();
    for (const char* complaint : {"Cannot find", "Not find class", "Warning, class"})
        EXPECT_TRUE(linesWith(log, complaint).empty()) << complaint << "\n" << log;
    // The graphics server's search for a 16-bit mode is no fault of play.
    EXPECT_TRUE(linesWith(log, "not found", {"16 bit fullscreen mode"}).empty()) << log;
}
