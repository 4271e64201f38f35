// The tile box on the workshop's bench played in the program, on a copy of
// the demo's data whose investigation starts in the workshop: the lid left
// shuffled in one run, a tile slid and the rest solved in the next, checked
// in the saved games, a picture of the won box and the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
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

// The close-up (560 x 440, centred in the scene); the lid's cells of 90 x
// 90 from (145, 85) in it; the open box and the card in it.
const int kCloseUpX = 321, kCloseUpY = 164;
const int kBoxX = kCloseUpX + 130, kBoxY = kCloseUpY + 70;
const int kCardX = kCloseUpX + 205, kCardY = kCloseUpY + 189;
int cellX(int c) { return kCloseUpX + 145 + 90 * c + 45; }
int cellY(int r) { return kCloseUpY + 85 + 90 * r + 45; }

void expectNoComplaints(const ProgramRun& run) {
    const std::string log = run.log();
    for (const char* complaint : {"Cannot find", "Not find class", "Warning, class"})
        EXPECT_TRUE(linesWith(log, complaint).empty()) << complaint << "\n" << log;
}

// The tile grid the inspector prints for the tile box: item names by row.
std::vector<std::vector<std::string>> tileGrid(const std::string& dump) {
    std::vector<std::vector<std::string>> grid;
    for (const std::string& line : recordLines(dump, "\"PiatnashkiRoom : zoom_TileBox\"")) {
        if (line.rfind("  row ", 0) != 0) continue;
        std::vector<std::string> row;
        for (size_t q = line.find("\"zoom_TileBox:"); q != std::string::npos; q = line.find("\"zoom_TileBox:", q + 1)) {
            const size_t begin = q + 14;
            row.push_back(line.substr(begin, line.find('"', begin) - begin));
        }
        grid.push_back(row);
    }
    return grid;
}

// The tile box's tile that the saved items hold hidden: the empty cell.
std::string hiddenTile(const std::string& dump) {
    std::string hidden;
    for (const std::string& line : recordLines(dump, "\"SpyItemManager : zoom_TileBox\"")) {
        if (line.rfind("  item \"CELL", 0) == 0 && line.find(" visible 0 ") != std::string::npos) {
            EXPECT_TRUE(hidden.empty()) << "one hidden tile: " << line;
            hidden = line.substr(8, line.find('"', 8) - 8);
        }
    }
    return hidden;
}

}  // namespace

// Play from the workshop, the tile box's close-up opened and its first line
// closed, then Menu, Exit, Yes: the lid is saved shuffled. The next run
// continues in the close-up: a tile beside the empty cell slides into it;
// Solve and Yes open the box, whose card shows once it has faded in; the
// card is taken; Menu, Exit, Yes. The saved game holds the lid in order
// (Solve puts every tile home) and the card shown, and the log complains of
// nothing.
TEST(PlayTileBoxProgram, TheLidSavedShuffledContinuesSlidesATileAndSolveOpensTheBoxWithItsCard) {
    ProgramRun first;
    startInTheWorkshop(first);
    ASSERT_FALSE(HasFatalFailure());
    first.setScript(std::string(kPlayInTheWorkshop) + kTileBoxEntered + kSaveAndQuit);
    first.setTimeout(180);
    first.run();
    ASSERT_EQ(first.exitCode(), 0) << first.output();
    expectNoComplaints(first);
    const std::string firstSave = first.savedump(kSavedGame);
    ASSERT_NE(firstSave.find("result: loads"), std::string::npos) << firstSave;
    const std::vector<std::vector<std::string>> grid = tileGrid(firstSave);
    ASSERT_EQ(grid.size(), 3u) << firstSave;
    for (const auto& row : grid) ASSERT_EQ(row.size(), 3u) << firstSave;
    const std::string hidden = hiddenTile(firstSave);
    ASSERT_FALSE(hidden.empty()) << firstSave;
    int er = -1, ec = -1;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (grid[r][c] == hidden) er = r, ec = c;
    ASSERT_GE(er, 0) << hidden << " is in the grid";
    // The tile above the empty cell, or else the one below it.
    const int tr = er > 0 ? er - 1 : er + 1, tc = ec;

    ProgramRun second;
    second.setHome(first.home());
    second.copyDataFrom(first);
    second.setScript(std::string(kContinue) + "move " + std::to_string(cellX(tc)) + " " + std::to_string(cellY(tr)) +
                     "\nclick\nmove 1000 740\nwait 20\n"  // the tile slides
                     + kTileBoxSolved + kSaveAndQuit);
    second.screenshot(382, "won.png");
    second.setTimeout(180);
    second.run();
    ASSERT_EQ(second.exitCode(), 0) << second.output();
    expectNoComplaints(second);

    const Picture won = second.loadScreenshot("won.png");
    ASSERT_FALSE(won.empty());
    const Picture box = demoPicture(second, "Investigations/Demo/zoom_TileBox/Images/box_open.png", "box_open.png");
    const Picture card = demoPicture(second, "Investigations/Demo/zoom_TileBox/Images/card.png", "card.png");
    // The velvet left of the card, and the card's middle, where the
    // pictures have them.
    EXPECT_LT(differing(won, kBoxX + 30, kBoxY + 30, box, 30, 30, 40, 240), 40u * 240 / 20) << "the open box";
    EXPECT_LT(differing(won, kCardX + 20, kCardY + 15, card, 20, 15, 110, 60), 110u * 60 / 20) << "the card";

    const std::string saved = second.savedump(kSavedGame);
    ASSERT_NE(saved.find("result: loads"), std::string::npos) << saved;
    // Solve put the lid in order under the box, the empty cell's tile
    // hidden at its home.
    std::vector<std::vector<std::string>> home(3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) home[r].push_back("CELL" + std::to_string(r + 1) + std::to_string(c + 1));
    EXPECT_EQ(tileGrid(saved), home) << saved;
    EXPECT_EQ(hiddenTile(saved), hidden) << saved;
    EXPECT_NE(saved.find("\"PiatnashkiRoom : zoom_TileBox\""), std::string::npos) << saved;
    const std::vector<std::string> room = recordLines(saved, "\"PiatnashkiRoom : zoom_TileBox\"");
    EXPECT_NE(std::find_if(room.begin(), room.end(),
                           [](const std::string& l) { return l.find(" card shown 1") != std::string::npos; }),
              room.end())
        << saved;
    const std::vector<std::string> items = recordLines(saved, "\"SpyItemManager : zoom_TileBox\"");
    for (const std::string line : {"  item \"BOX\" in-inventory 0 visible 1 ", "  item \"CARD\" in-inventory 1 "})
        EXPECT_NE(std::find_if(items.begin(), items.end(), [&](const std::string& l) { return l.rfind(line, 0) == 0; }),
                  items.end())
            << line << "\n"
            << saved;
}
