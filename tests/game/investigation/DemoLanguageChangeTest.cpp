// A game of each demo case saved mid-case and continued under a second
// language, as a player goes on who switched Language in Game.ini (or whose
// later build mended the texts): the language is made from the English
// folder in a copy of the data tree, every text of it changed, and read by
// the program's next start. The save is taken whole (no record refused, so
// the case is not started anew), what was won and found stays so, and what
// the rooms take from the texts is the new language's.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <list>
#include <sstream>
#include <string>
#include <vector>

#include "game/investigation/CPersonagesManager.h"
#include "game/investigation/DemoCasesFixture.h"
#include "game/puzzles/microfiche/cMicrofichePuzzleRoom.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomBase.h"
#include "game/rooms/CRoomsManager.h"
#include "game/scene/CSpyItem.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Put before every text of the second language.
const std::string kPrefix = "Zz";

// A line of a language's text file with its text prefixed: the text is
// what follows the first double quote after the key, as the locale server
// reads it. Comments and blank lines stay.
std::string prefixed(const std::string& line, int& changed) {
    const size_t key = line.find_first_not_of(" \t");
    if (key == std::string::npos || line[key] == ';') return line;
    const size_t keyEnd = line.find_first_of(" =\t", key);
    const size_t open = keyEnd == std::string::npos ? std::string::npos : line.find('"', keyEnd);
    if (open == std::string::npos || line.rfind('"') == open) return line;
    // A text read from a file of its own would stay as it is.
    EXPECT_EQ(line.substr(keyEnd, open - keyEnd).find("file,"), std::string::npos) << line;
    ++changed;
    return line.substr(0, open + 1) + kPrefix + line.substr(open + 1);
}

class DemoLanguageChange : public investigation_test::DemoCases {
protected:
    DemoLanguageChange() : DemoCases(std::string(VORN_SOURCE_DIR) + "/data/GameData/") {}

    void SetUp() override {
        DemoCases::SetUp();
        // The data tree copied, and in it the language "Second": the English
        // folder with every text prefixed.
        tree = dir / "data/";
        fs::create_directories(tree);
        fs::copy(gameData, tree + "GameData", fs::copy_options::recursive);
        const fs::path second = tree + "GameData/Language/Second";
        fs::copy(tree + "GameData/Language/English", second, fs::copy_options::recursive);
        int changed = 0;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(second)) {
            if (entry.path().extension() != ".txt") continue;
            std::istringstream lines(vorn_test::readFile(entry.path().string()));
            std::string text;
            for (std::string line; std::getline(lines, line);) text += prefixed(line, changed) + "\n";
            std::ofstream(entry.path(), std::ios::binary | std::ios::trunc) << text;
        }
        ASSERT_GT(changed, 500) << "the demo's texts";
        start("English");
    }

    // The program started with Game.ini naming the language.
    void start(const std::string& language) {
        dir.write("data/Game.ini",
                  "[Graphics]\nHiColor = 0\n[Other]\nLanguage = " + language + "\nSplashScrEnabled = 0\n");
        ini.ReadFromFile(tree + "Game.ini");
        ASSERT_EQ(ini.GetLanguage(), language);
        useData(tree + "GameData/", ini.GetLanguage());
    }

    // Every room of the case entered, as a player who has been everywhere.
    void visitEveryRoom() {
        std::istringstream list(vorn_test::readFile(gameData + "Investigations/" + caseName + "/_rooms.list"));
        int visited = 0;
        for (std::string name; std::getline(list, name);) {
            if (name.empty()) continue;
            SCOPED_TRACE(name);
            enter(room(name));
            ++visited;
        }
        EXPECT_GT(visited, 10);
    }

    // The room won by Solve, pressed again while it plays on, with what the
    // personage carries in ("room:item").
    void win(const std::string& name, const std::vector<std::string>& carried = {}) {
        SCOPED_TRACE(name);
        CRoomBase& played = room(name);
        for (const std::string& full : carried) carry(full.c_str());
        enter(played);
        solve(played);
        ASSERT_TRUE(played.IsWon());
    }

    std::vector<std::string> carriedNow() {
        std::vector<std::string> names;
        for (const CSpyItem* item : people->GetCurrentInventory()->GetItems()) names.push_back(item->GetFullName());
        return names;
    }

    // The case played in English, saved mid-case, and continued in the
    // second language: the records the load refused.
    std::vector<std::string> continuedInTheSecondLanguage(const std::vector<std::string>& won,
                                                          const std::vector<std::string>& carried) {
        const std::string file = dir / "game.save";
        save(file);
        const std::string name = caseName;
        start("Second");
        open(name);
        for (const std::string& room : won) EXPECT_FALSE(DemoLanguageChange::room(room).IsWon()) << "a new game";
        const std::vector<std::string> refused = load(file);
        for (const std::string& room : won) EXPECT_TRUE(DemoLanguageChange::room(room).IsWon()) << room;
        EXPECT_EQ(carriedNow(), carried);
        return refused;
    }

    std::string tree;
};

TEST_F(DemoLanguageChange, ACaseOneGameGoesOn) {
    open("Demo");
    visitEveryRoom();
    const std::vector<std::string> won = {"zoom_TileBox", "zoom_WordMachine", "zoom_ClockFace"};
    win("zoom_TileBox");
    win("zoom_WordMachine");
    win("zoom_ClockFace", {"Workshop:BRUSH"});
    // Mid-case: the fax, the terminal and the clock's case are not played.
    EXPECT_FALSE(room("zoom_Fax").IsWon());
    const std::vector<std::string> carried = carriedNow();
    EXPECT_EQ(continuedInTheSecondLanguage(won, carried), std::vector<std::string>{});
    EXPECT_FALSE(room("zoom_Fax").IsWon());
    EXPECT_EQ(res->GetString("office_enter", "Office").rfind(L"Zz", 0), 0u) << "the second language's texts";
}

TEST_F(DemoLanguageChange, ACaseTwoGameWithEveryPlaceVisitedGoesOn) {
    open("Demo2");
    visitEveryRoom();
    // The reader laid out when Tovah came in; its index searched by the
    // English words, its reels not yet sorted.
    auto* reader = dynamic_cast<cMicrofichePuzzleRoom*>(&room("zoom_Microfiche"));
    ASSERT_NE(reader, nullptr);
    ASSERT_FALSE(reader->GetTable().notPrepared);
    searchTheIndex(*reader, "clock", "tower");
    ASSERT_FALSE(reader->GetTable().sorted);

    const std::vector<std::string> won = {"zoom_Figurines", "zoom_ZodiacBook",      "zoom_Invitation",
                                          "zoom_IdBureau",  "zoom_CrimeLabButtles", "zoom_NetPuzzle"};
    win("zoom_Figurines");
    win("zoom_ZodiacBook");
    win("zoom_Invitation");
    win("zoom_IdBureau", {"CrimeLab:FINGERPRINTS"});
    win("zoom_CrimeLabButtles");
    win("zoom_NetPuzzle");
    EXPECT_FALSE(reader->IsWon());
    const std::vector<std::string> carried = carriedNow();
    EXPECT_EQ(continuedInTheSecondLanguage(won, carried), std::vector<std::string>{});

    // The reader as it was left, searching by the second language's words.
    reader = dynamic_cast<cMicrofichePuzzleRoom*>(&room("zoom_Microfiche"));
    ASSERT_NE(reader, nullptr);
    EXPECT_FALSE(reader->IsWon());
    EXPECT_FALSE(reader->GetTable().notPrepared);
    EXPECT_FALSE(reader->GetTable().sorted);
    EXPECT_TRUE(reader->GetSearch().IsSearched());
    EXPECT_EQ(reader->GetProector().toFind, reader->FilmOfYear("1906"));
    EXPECT_EQ(reader->GetSearch().GetTrueAnswers(), (std::list<std::string>{"ZzCLOCK", "ZzTOWER"}));
    ASSERT_FALSE(reader->GetSearch().GetWrongResults().empty());
    EXPECT_EQ(reader->GetSearch().GetWrongResults().front().rfind(L"Zz", 0), 0u);
}

}  // namespace
