// The blood sample: the swab clicked on the stain, or Solve while the swab
// is held, takes the sample (the swab gone from cursor, strip and scene,
// the bag shown); the sample stays taken once its bag is picked; any other
// click is the ordinary room's; the held swab is drawn at the mouse in
// place of the system cursor; missing items are left out; the room keeps no
// record of its own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/investigation/CPuzzleRoomKinds.h"
#include "game/puzzles/bloodsample/cGettingBloodSample.h"
#include "game/rooms/CRoomsManager.h"
#include "game/rooms/RoomPlayFixture.h"
#include "game/rooms/RoomRecordPart.h"
#include "game/save/SavedGameInspector.h"
#include "game/scene/CSpyItem.h"

namespace {

// Where the room lies on the screen.
constexpr int kRoomX = 20;
constexpr int kRoomY = 30;

class BloodSample : public rooms_test::RoomPlayTestOf<cGettingBloodSample> {
protected:
    // The room "Hall" of class GettingBloodSample: the swab TAMPON, the
    // stain BLOOD, a plain CLOTH, a CUP the personage may pick and the bag
    // PAKET (hidden; a quest item, as the swab and the cup are); `without`
    // leaves one out. Entered, then moved to
    // (20, 30).
    void play(const std::string& without = "") {
        for (const char* name : {"TAMPON", "CUP", "PAKET"}) alice.inventory.PopItem(name);
        (void)hall.release();
        const std::vector<rooms_test::Square> squares = {
            {"tampon", 10, 10}, {"blood", 40, 10}, {"cloth", 70, 10}, {"cup", 10, 60}, {"paket", 40, 60}};
        std::string items;
        for (const char* name : {"TAMPON", "BLOOD", "CLOTH", "CUP", "PAKET"}) {
            if (name == without) continue;
            std::string object(name);
            for (char& c : object) c = static_cast<char>(c - 'A' + 'a');
            items += "[" + std::string(name) + "]\nObject = " + object + "\n";
            if (std::string(name) == "PAKET") items += "Visible = 0\n";
            if (std::string(name) != "BLOOD" && std::string(name) != "CLOTH") items += "IsQuestItem = 1\n";
        }
        build(squares, items);
        hall.reset();
        dir.write("inv/Hall/room.ini", "[Room]\nClass = GettingBloodSample\n");
        CPuzzleRoomKinds::EnterIntoRoomFactory();
        load("Hall\n");
        hall.reset(dynamic_cast<cGettingBloodSample*>(&RoomsTest::room("Hall")));
        ASSERT_NE(hall, nullptr);
        alice.lines["CUP"].pick = true;
        enter();
        hall->SetScrCoord(D3DXVECTOR2(kRoomX, kRoomY), nullptr);
        frame(0);
        silence();
        log.clear();
    }
    void TearDown() override {
        (void)hall.release();
        RoomPlayTestOf::TearDown();
    }

    cGettingBloodSample& room() { return *hall; }
    CSpyItem* find(const std::string& name) { return room().GetSpyItemManager().FindItem(name); }
    // The swab collected into the strip, then maybe taken onto the cursor
    // as the investigation does it.
    void collect() { alice.inventory.AddItem(&item("TAMPON")); }
    void hold() {
        collect();
        CSpyItem* taken = alice.inventory.PopItem("TAMPON");
        ASSERT_NE(taken, nullptr);
        room().SetItemOnCursor(taken, nullptr, nullptr);
    }
};

TEST_F(BloodSample, IsMadeByItsNameWithSolve) {
    play();
    EXPECT_EQ(room().GetClassName(), "GettingBloodSample");
    EXPECT_TRUE(room().IsEnableSolveBtn());
    EXPECT_FALSE(item("PAKET").IsVisible());
}

TEST_F(BloodSample, TheSampleIsTakenOnlyByTheSwabOnTheStainOrBySolve) {
    enum Swab { kInScene, kInStrip, kHeld };
    enum Act { kOnBlood, kOnCloth, kOnNothing, kSolve };
    struct Case {
        const char* what;
        Swab swab;
        Act act;
        const char* without;
        bool taken;
    };
    const Case cases[] = {
        {"held, on the stain", kHeld, kOnBlood, "", true},
        {"held, on another item", kHeld, kOnCloth, "", false},
        {"held, on empty space", kHeld, kOnNothing, "", false},
        {"held, Solve", kHeld, kSolve, "", true},
        {"in the strip, Solve", kInStrip, kSolve, "", true},
        {"never collected, Solve", kInScene, kSolve, "", false},
        {"held, on the stain, no bag", kHeld, kOnBlood, "PAKET", true},
        {"no swab in the room, Solve", kInScene, kSolve, "TAMPON", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play(c.without);
        if (c.swab == kInStrip) collect();
        if (c.swab == kHeld) hold();
        alice.told.clear();
        switch (c.act) {
            case kOnBlood: click(item("BLOOD")); break;
            case kOnCloth: click(item("CLOTH")); break;
            case kOnNothing: click(kRoomX + 100, kRoomY + 90); break;
            case kSolve: room().SolvePuzzle(); break;
        }
        CSpyItem* swab = find("TAMPON");
        CSpyItem* bag = find("PAKET");
        if (c.taken) {
            ASSERT_NE(swab, nullptr);
            EXPECT_FALSE(swab->IsPlaceInInventory());
            EXPECT_FALSE(swab->IsVisible());
            EXPECT_EQ(room().GetItemOnCursor(), nullptr);
            EXPECT_EQ(alice.inventory.GetItem("TAMPON"), nullptr);
            EXPECT_TRUE(room().IsSystemCursorOverRoom());
            EXPECT_EQ(room().GetCursorPicture(), nullptr);
            EXPECT_TRUE(gui.panelEnabled);
            if (bag != nullptr) {
                EXPECT_TRUE(bag->IsVisible());
            }
        } else {
            if (bag != nullptr) {
                EXPECT_FALSE(bag->IsVisible());
            }
            if (c.swab == kHeld) {
                EXPECT_EQ(room().GetItemOnCursor(), swab);
                EXPECT_TRUE(swab->IsPlaceInInventory());
            }
            if (c.swab == kInScene && swab != nullptr) {
                EXPECT_TRUE(swab->IsVisible());
                EXPECT_FALSE(swab->IsPlaceInInventory());
            }
        }
        // The ordinary road is still taken around the room's own step.
        if (c.act == kOnCloth) {
            EXPECT_EQ(alice.count("badUse:CLOTH"), 1u);
        }
        if (c.act == kOnNothing) {
            EXPECT_TRUE(sound("object_click_bad")->isPlaying());
        }
        if (c.act == kSolve) {
            EXPECT_NE(alice.count("pick:CUP"), 0u) << "the base passes";
        }
        for (const char* name : {"TAMPON", "PAKET"}) {
            const std::string missing = std::string("CSpyItemManager::GetItem(). Cannot find item: ") + name;
            EXPECT_EQ(log.count(missing) > 0, c.without == std::string(name)) << name << "\n" << log.raw();
        }
    }
}

// Once taken, the sample stays taken, with no Solve to offer: the bag
// shown, then picked by a click (on its flight, in its dialog, put away),
// or shown and picked by one Solve. A room whose sample is not taken, or
// without a bag, is not won.
TEST_F(BloodSample, TheSampleStaysTakenOnceItsBagIsPicked) {
    for (const bool bySolve : {false, true}) {
        SCOPED_TRACE(bySolve ? "by Solve" : "by clicks");
        play();
        alice.lines["PAKET"].pick = true;
        EXPECT_FALSE(room().IsWon());
        hold();
        if (bySolve) {
            room().SolvePuzzle();
        } else {
            click(item("BLOOD"));
            ASSERT_TRUE(item("PAKET").IsVisible());
            EXPECT_TRUE(room().IsWon());
            click(item("PAKET"));
            EXPECT_FALSE(item("PAKET").IsVisible());
            EXPECT_TRUE(room().IsWon()) << "on its flight";
            for (int i = 0; i < 200 && room().GetPickedItem() == nullptr; ++i) frame(0.05f);
            ASSERT_EQ(room().GetPickedItem(), &item("PAKET"));
            EXPECT_TRUE(room().IsWon()) << "in its dialog";
            room().PutPickedItemToInventory();
        }
        EXPECT_FALSE(item("PAKET").IsVisible());
        EXPECT_TRUE(item("PAKET").IsPlaceInInventory());
        EXPECT_TRUE(room().IsWon());
        EXPECT_FALSE(room().IsEnableSolveBtn());
        silence();
    }
    play("PAKET");
    hold();
    click(item("BLOOD"));
    EXPECT_FALSE(room().IsWon());
}

TEST_F(BloodSample, TheHeldSwabIsDrawnAtTheMouseInPlaceOfTheSystemCursor) {
    play();
    hold();
    EXPECT_FALSE(room().IsSystemCursorOverRoom());
    EXPECT_EQ(room().GetCursorPicture(), &item("TAMPON"));
    moveTo(kRoomX + 90, kRoomY + 70);
    frame(0);
    EXPECT_EQ(item("TAMPON").GetCoord().x, kRoomX + 90);
    EXPECT_EQ(item("TAMPON").GetCoord().y, kRoomY + 70);
    EXPECT_FALSE(item("TAMPON").IsVisible()) << "drawn, never hit";
    // Any other item, or none, brings the system cursor back.
    room().SetItemOnCursor(&item("CUP"), nullptr, nullptr);
    EXPECT_TRUE(room().IsSystemCursorOverRoom());
    EXPECT_EQ(room().GetCursorPicture(), nullptr);
    room().SetItemOnCursor(&item("TAMPON"), nullptr, nullptr);
    room().SetItemOnCursor(nullptr, nullptr, nullptr);
    EXPECT_TRUE(room().IsSystemCursorOverRoom());
    EXPECT_EQ(room().GetCursorPicture(), nullptr);
}

// The result lives in the items and the inventory: the room's record is the
// base room's alone, which the save inspector reads as a whole.
TEST_F(BloodSample, TheRoomWritesNothingOfItsOwn) {
    play();
    hold();
    click(item("BLOOD"));
    ASSERT_TRUE(item("PAKET").IsVisible());
    EXPECT_EQ(rooms_test::ownPart(room()), "");
    const vorn_test::CommandRun run = game_test::inspect(VORN_SAVEDUMP, dir / "copy.dat", *hall);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(game_test::hasLine(run.out, "result: loads")) << run.out;
}

}  // namespace
