// The side panel's Solve over every room kind of the demo's two cases, as
// the investigation builds them from data/GameData: a room whose kind
// offers Solve offers it until the room is won (here by Solve itself), and
// no longer once it is won, also after the game is saved, started afresh
// and read back; a fresh start offers it again. A lit Solve tells the
// player something is left to do.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/investigation/DemoCasesFixture.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomBase.h"
#include "game/rooms/CRoomsManager.h"
#include "game/save/SaveLoadSystem.h"
#include "game/scene/CSpyItem.h"

namespace {

class DemoSolveOffer : public investigation_test::DemoCases {
protected:
    DemoSolveOffer() : DemoCases(std::string(VORN_SOURCE_DIR) + "/data/GameData/") {}
};

TEST_F(DemoSolveOffer, AWonRoomOffersNoSolveAlsoAfterASaveAndALoad) {
    // Each room with what the personage carries in, as play would have
    // her carry it ("room:item"). Left out: the rooms that Solve alone does
    // not win from a fresh start here (the clock's case, whose task is the
    // back item Solve never presses; the records terminal, the appointment
    // book, the blood sample, the crab, the lab's bench, the light box and
    // the register), which need play before their Solve.
    const struct {
        const char* investigation;
        const char* room;
        bool offered;
        std::vector<const char*> carried;
    } cases[] = {
        {"Demo", "zoom_ClockFace", true, {"Workshop:BRUSH"}},
        {"Demo", "zoom_Plans", true, {"Workshop:Lens"}},
        {"Demo", "zoom_TileBox", true, {}},
        {"Demo", "zoom_WordMachine", true, {}},
        {"Demo", "zoom_Fax", false, {}},
        {"Demo2", "zoom_Crane", false, {}},
        {"Demo2", "zoom_CrimeLabButtles", true, {}},
        {"Demo2", "zoom_DarkHold", false, {}},
        {"Demo2", "zoom_Figurines", true, {}},
        {"Demo2", "zoom_GardenMaze", true, {}},
        {"Demo2", "zoom_IdBureau", true, {"CrimeLab:FINGERPRINTS"}},
        {"Demo2", "zoom_Invitation", true, {}},
        {"Demo2", "zoom_Microfiche", true, {}},
        {"Demo2", "zoom_NetPuzzle", true, {}},
        {"Demo2", "zoom_PuzzleBox", true, {}},
        {"Demo2", "zoom_RecordsDesk", true, {"zoom_NetPuzzle:PELLY_KEYS"}},
        {"Demo2", "zoom_RoseGarden", true, {}},
        {"Demo2", "zoom_VentMaze", true, {}},
        {"Demo2", "zoom_ZodiacBook", true, {}},
    };
    const std::string saved = dir / "solve.save";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.investigation) + "/" + c.room);
        if (caseName != c.investigation) open(c.investigation);
        CRoomBase& played = room(c.room);
        for (const char* name : c.carried) {
            CSpyItem* item = rooms->GetItemFromRoom(name);
            ASSERT_NE(item, nullptr) << name;
            item->SetPlaceInInventory(true);
            people->GetCurrentInventory()->AddItem(item);
        }
        enter(played);
        EXPECT_EQ(played.IsEnableSolveBtn(), c.offered);
        if (!c.offered) continue;

        // Solve, pressed again while the room plays on, until it is won.
        // A picked thing is put away as its dialog's Continue does, and a
        // room that sends the player elsewhere is entered again.
        for (int i = 0; i < 2000 && !played.IsWon(); ++i) {
            if (i % 20 == 0) played.SolvePuzzle();
            frame(played);
            if (played.GetPickedItem() != nullptr) played.PutPickedItemToInventory();
            if (!played.GetNameJumpedRoom().empty() || !played.GetNameZoomedArea().empty()) enter(played);
        }
        ASSERT_TRUE(played.IsWon());
        EXPECT_FALSE(played.IsEnableSolveBtn());

        SaveLoadSystem save;
        save.BeginSave(saved, SaveLoadSystem::SAVED_GAME_VERSION);
        save.SaveEntity(people.get());
        save.SaveEntity(rooms.get());
        ASSERT_TRUE(save.Finish());

        startAfresh();
        enter(played);
        EXPECT_FALSE(played.IsWon());
        EXPECT_TRUE(played.IsEnableSolveBtn());

        SaveLoadSystem load;
        ASSERT_TRUE(load.BeginLoad(saved, SaveLoadSystem::SAVED_GAME_VERSION));
        EXPECT_TRUE(load.LoadEntity(people.get()));
        EXPECT_TRUE(load.LoadEntity(rooms.get()));
        load.Finish();
        EXPECT_EQ(load.GetRefusedRecords(), std::vector<std::string>{});
        frame(played);
        EXPECT_TRUE(played.IsWon());
        EXPECT_FALSE(played.IsEnableSolveBtn());
        startAfresh();
    }
}

}  // namespace
