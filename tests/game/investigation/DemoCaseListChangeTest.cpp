// A game of each demo case saved by a build whose case list was shorter
// (the heroine's .ai before the pieces of the puzzle rooms joined it) and
// continued on the data as it is: the save is taken whole, and the case's
// list stands as if the game had been played under it, each piece already
// found struck.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "game/investigation/CPersonage.h"
#include "game/investigation/CPersonagesManager.h"
#include "game/investigation/DemoCasesFixture.h"
#include "game/rooms/CRoomsManager.h"
#include "game/tasks/CFindItemsGroup.h"

namespace {

namespace fs = std::filesystem;

class DemoCaseListChange : public investigation_test::DemoCases {
protected:
    DemoCaseListChange() : DemoCases(std::string(VORN_SOURCE_DIR) + "/data/GameData/") {}

    // The case's list as the current personage has it: each line's task
    // name, "+" before it when it is done.
    std::vector<std::string> caseList() const {
        std::vector<std::string> lines;
        for (const CFindItemsGroup& line : people->GetCurrent()->GetInvestigationInfo().taskList)
            lines.push_back((line.IsCompleted() ? "+" : "") + line.GetTaskName());
        return lines;
    }
};

TEST_F(DemoCaseListChange, AGameSavedUnderTheShorterListGoesOnWithItsFoundPiecesStruck) {
    const struct {
        const char* investigation;
        const char* personage;
        const char* earlierList;
        // Each room won by Solve with what the heroine carries in, and the
        // pieces she takes there, told to her as a pick tells her.
        std::vector<std::tuple<const char*, std::vector<const char*>, std::vector<const char*>>> won;
    } cases[] = {
        {"Demo",
         "Alice",
         "Letter,Watch,Ticket",
         {{"zoom_TileBox", {}, {"CARD"}},
          {"zoom_WordMachine", {}, {"TICKET"}},
          {"zoom_ClockFace", {"Workshop:BRUSH"}, {}}}},
        {"Demo2",
         "Tovah",
         "LASTWIN_ITEM,BILL,WO_ORO_SUSPECT,VICTIM_FILE,CLIPPING,FOTOS",
         {{"zoom_NetPuzzle", {}, {"PELLY_KEYS"}},
          {"zoom_Invitation", {}, {}},
          {"zoom_IdBureau", {"CrimeLab:FINGERPRINTS"}, {"ID_REPORT"}}}},
    };
    // The data tree of the earlier build: the same but the heroines' lists.
    const std::string earlier = dir / "earlier/";
    fs::create_directories(earlier);
    fs::copy(gameData, earlier, fs::copy_options::recursive);
    for (const auto& c : cases)
        dir.write(std::string("earlier/Investigations/") + c.investigation + "/" + c.personage + ".ai",
                  std::string("[INVESTIGATION]\nInvTask = ") +
                      (c.investigation == std::string("Demo") ? "demo_task" : "demo2_task") +
                      "\nEvidencesToFind = " + c.earlierList + "\n");
    const std::string file = dir / "game.save";

    for (const auto& c : cases) {
        SCOPED_TRACE(c.investigation);
        const auto play = [&] {
            open(c.investigation);
            for (const auto& [name, carried, pieces] : c.won) {
                SCOPED_TRACE(name);
                for (const char* item : carried) carry(item);
                CRoomBase& played = room(name);
                enter(played);
                solve(played);
                ASSERT_TRUE(played.IsWon());
                for (const char* piece : pieces)
                    people->GetCurrent()->CheckTaskOnPickItem(CPersonage::Key(name, piece));
            }
        };
        // The same play on the data as it is: the list it leaves.
        useData(gameData, "English");
        play();
        const std::vector<std::string> expected = caseList();
        ASSERT_GT(expected.size(), 6u);
        ASSERT_NE(std::count_if(expected.begin(), expected.end(), [](const std::string& l) { return l[0] == '+'; }), 0);

        // Played and saved by the earlier build, then continued.
        useData(earlier, "English");
        play();
        ASSERT_LT(caseList().size(), expected.size());
        save(file);
        useData(gameData, "English");
        open(c.investigation);
        EXPECT_EQ(load(file), std::vector<std::string>{});
        EXPECT_EQ(caseList(), expected);
    }
}

}  // namespace
