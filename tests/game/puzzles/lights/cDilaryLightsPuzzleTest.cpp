// The light box: three bulbs, items of a shelf room held by the personage,
// screwed into three sockets; the lights, bulb i burning in socket j, lie
// hidden over the sockets.
#include "game/puzzles/lights/cDilaryLightsPuzzle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/investigation/CPuzzleRoomKinds.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomsManager.h"
#include "game/rooms/RoomPlayFixture.h"
#include "game/save/SaveBytes.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyItemManager.h"
#include "vorn/audio/aSoundManager.h"

namespace {

using game_test::hex;
using game_test::written;

const std::string kTable =
    "[Table]\ncount = 3\noutsideLamp = BULB\nhole = SOCKET\ninsideLamp = _LIT_\n"
    "[GAME]\npagesCount = 1\nshowAfterReset = 0\n";

class Lights : public rooms_test::RoomPlayTestOf<cDilaryLightsPuzzle> {
protected:
    // Sockets at x = 10, 40, 70; each light two pixels right of and below
    // its socket. `held` bulbs are in Alice's inventory at the entry.
    void play(int held = 3, const std::string& sections = kTable) {
        // The items of an earlier play went with its rooms.
        alice.inventory.Reset();
        bulbs.clear();
        vorn_test::makeDirs(dir / "boxsounds");
        vorn_test::writeWav(dir / "boxsounds/bulb_setup.wav", 44100, 1, vorn_test::constantFrames(1000, 8192));
        dir.write("boxsounds/_sounds.list", "bulb_setup.wav 1\n");
        res->GetSoundManager()->AddListToTask(dir / "boxsounds/_sounds.list", "");
        (void)hall.release();
        std::vector<rooms_test::Square> squares;
        std::string items;
        for (int j = 1; j <= 3; ++j) {
            squares.push_back({"socket" + std::to_string(j), 10 + 30 * (j - 1), 10});
            items += "[SOCKET" + std::to_string(j) + "]\nObject = socket" + std::to_string(j) + "\n";
        }
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j) {
                const std::string name = std::to_string(i) + "_LIT_" + std::to_string(j);
                squares.push_back({"lit" + std::to_string(i) + std::to_string(j), 12 + 30 * (j - 1), 12});
                items += "[" + name + "]\nObject = lit" + std::to_string(i) + std::to_string(j) + "\nVisible = 0\n";
            }
        build(squares, items, sections);
        hall.reset();
        dir.write("inv/Hall/room.ini", "[Room]\nClass = DilaryLightsPuzzle\n" + sections);
        writeRoom("Shelf", rooms_test::roomIni());
        log.clear();
        CPuzzleRoomKinds::EnterIntoRoomFactory();
        load("Hall\nShelf\n");
        hall.reset(dynamic_cast<cDilaryLightsPuzzle*>(&RoomsTest::room("Hall")));
        ASSERT_NE(hall, nullptr);
        RoomsTest::room("Shelf").Reset();
        for (int i = 1; i <= 3; ++i)
            bulbs.push_back(RoomsTest::room("Shelf").GetSpyItemManager().CreateEmptyItem(
                "BULB0" + std::to_string(i), "Shelf", D3DXVECTOR2(0, 0), 16, 16, true));
        // Made after the shelf's reset: bound to their pictures by a reset of
        // their own, and unlocked as the shelf's frames leave picked things.
        for (CSpyItem* b : bulbs) {
            b->Reset();
            b->Unlock();
        }
        for (int i = 0; i < held; ++i) alice.inventory.AddItem(bulbs[static_cast<size_t>(i)]);
        enter();
    }
    void TearDown() override {
        (void)hall.release();
        RoomPlayTestOf::TearDown();
    }
    cDilaryLightsPuzzle& box() { return *hall; }
    CSpyItem& bulb(int i) { return *bulbs[static_cast<size_t>(i - 1)]; }
    CSpyItem& light(int i, int j) { return item(std::to_string(i) + "_LIT_" + std::to_string(j)); }
    // From the inventory onto the cursor, as the side panel does.
    void carry(int i) {
        ASSERT_NE(alice.inventory.PopItem(bulb(i).GetName()), nullptr);
        box().SetItemOnCursor(&bulb(i), nullptr, nullptr);
    }
    // A click on the middle of socket j (where its light lies, when shown).
    void onSocket(int j) { click(18 + 30 * (j - 1), 18); }
    // Bulb i from the inventory into socket j.
    void put(int i, int j) {
        carry(i);
        onSocket(j);
    }
    CSpyItem* cursor() { return box().GetItemOnCursor(); }

    std::vector<CSpyItem*> bulbs;
};

TEST_F(Lights, ABulbInItsOwnSocketIsLockedThereAndPulses) {
    play();
    ASSERT_FALSE(box().IsSetupPending());
    EXPECT_TRUE(box().IsEnableSolveBtn());
    put(1, 1);
    EXPECT_EQ(cursor(), nullptr);
    EXPECT_TRUE(light(1, 1).IsVisible());
    EXPECT_TRUE(light(1, 1).IsHardLocked());
    EXPECT_FALSE(bulb(1).IsVisible());
    EXPECT_FALSE(box().GetMover().GetRects().at("SOCKET1").enabled);
    ASSERT_TRUE(box().GetFirstPulse().IsRunning());
    EXPECT_TRUE(sound("bulb_setup")->isPlaying());
    frame(0.2f);
    EXPECT_NEAR(light(1, 1).GetZoom().x, 1.4f, 1e-4);
    frame(0.2f);
    EXPECT_NEAR(light(1, 1).GetZoom().x, 1.0f, 1e-4);
    EXPECT_FALSE(box().IsWon());

    // A click on the fixed light does nothing.
    onSocket(1);
    EXPECT_EQ(cursor(), nullptr);
    EXPECT_TRUE(light(1, 1).IsVisible());
}

TEST_F(Lights, ABulbInAWrongSocketComesBackAndSwaps) {
    play();
    put(2, 1);
    EXPECT_TRUE(light(2, 1).IsVisible());
    EXPECT_FALSE(light(2, 1).IsLocked());
    EXPECT_FALSE(bulb(2).IsVisible());
    // Its light clicked: back on the cursor, the light hidden and remembered.
    onSocket(1);
    EXPECT_EQ(cursor(), &bulb(2));
    EXPECT_FALSE(light(2, 1).IsVisible());
    EXPECT_EQ(box().GetRememberedLight(), &light(2, 1));
    // Into socket 3, then bulb 3 into socket 2 ... and bulb 2 carried onto 3's.
    onSocket(3);
    put(3, 2);
    EXPECT_TRUE(light(2, 3).IsVisible());
    EXPECT_TRUE(light(3, 2).IsVisible());
    onSocket(3);
    ASSERT_EQ(cursor(), &bulb(2));
    onSocket(2);
    EXPECT_EQ(cursor(), nullptr);
    EXPECT_TRUE(light(2, 2).IsVisible()) << "bulb 2 in its own socket";
    EXPECT_TRUE(light(2, 2).IsHardLocked());
    EXPECT_FALSE(light(3, 2).IsVisible());
    EXPECT_TRUE(light(3, 3).IsVisible()) << "bulb 3 sent to the socket bulb 2 came from";
    EXPECT_TRUE(light(3, 3).IsHardLocked());
    // Two locked by one put: one pulse each.
    EXPECT_EQ(box().GetFirstPulse().GetItems().front(), &light(2, 2));
    EXPECT_EQ(box().GetSecondPulse().GetItems().front(), &light(3, 3));
    EXPECT_FALSE(box().IsWon());
    put(1, 1);
    EXPECT_TRUE(box().IsWon());
}

TEST_F(Lights, TheSetUpWaitsForEveryBulbAndRunsOnce) {
    play(2);
    EXPECT_TRUE(box().IsSetupPending());
    EXPECT_TRUE(box().GetMover().GetItems().empty());
    // A bulb carried over a socket stays on the cursor.
    put(1, 1);
    EXPECT_EQ(cursor(), &bulb(1));
    box().SetItemOnCursor(nullptr, nullptr, nullptr);
    alice.inventory.AddItem(&bulb(1));
    alice.inventory.AddItem(&bulb(3));
    box().Exit();
    box().Entry("Case", nullptr);
    EXPECT_FALSE(box().IsSetupPending());
    EXPECT_EQ(box().GetMover().GetItems().size(), 3u);
    box().Exit();
    box().Entry("Case", nullptr);
    EXPECT_EQ(box().GetMover().GetItems().size(), 3u);
    EXPECT_FALSE(log.contains("cann't add")) << log.raw();
}

TEST_F(Lights, SolveTakesTheBulbsAndShowsTheOwnLightsThenRunsTheBasePasses) {
    play();
    put(2, 1);
    box().SolvePuzzle();
    EXPECT_TRUE(box().IsWon());
    EXPECT_EQ(alice.inventory.GetItemsCount(), 0u);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(light(i, i).IsVisible()) << i;
        EXPECT_FALSE(light(i, i).IsLocked()) << i;
    }
    EXPECT_FALSE(light(2, 1).IsVisible()) << "no second bulb burns in socket 1";
}

TEST_F(Lights, AMissingLightLeavesNoBulbs) {
    play(3, "[Table]\ncount = 4\noutsideLamp = BULB\nhole = SOCKET\ninsideLamp = _LIT_\n");
    EXPECT_TRUE(log.contains("cDilaryLightsPuzzle <Hall>: no item \"SOCKET4\"")) << log.raw();
    EXPECT_EQ(box().GetLamps().count, 0);
}

TEST_F(Lights, RecordsBeforeAndAfterTheSetUpAndARoundTripIntoAFreshRoom) {
    play(2);
    SaveWriter pending;
    box().SaveSelf(nullptr, pending);
    EXPECT_EQ(hex(written(pending).substr(written(pending).size() - 1)), "01");

    (void)hall.release();
    play();
    put(1, 1);
    put(3, 2);
    ASSERT_EQ(cursor(), nullptr);
    SaveWriter out;
    box().SaveSelf(nullptr, out);
    const std::string saved = written(out);

    // A fresh room, not yet set up: the bulbs are found in the sockets by name.
    (void)hall.release();
    std::vector<D3DXVECTOR2> placed;
    for (const CSpyItem* b : bulbs) placed.push_back(b->GetCoord());
    play(0);
    ASSERT_TRUE(box().IsSetupPending());
    for (size_t i = 0; i < placed.size(); ++i) bulbs[i]->SetCoord(placed[i]);
    SaveReader in = game_test::readerOver(saved);
    box().LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    EXPECT_FALSE(box().IsSetupPending());
    SaveWriter again;
    box().SaveSelf(nullptr, again);
    EXPECT_EQ(hex(written(again)), hex(saved));
}

}  // namespace
