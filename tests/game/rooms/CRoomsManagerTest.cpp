/*
 * Exercises the rooms manager through the rooms fixture, which writes room folders and a rooms
 * list to disk, loads them and captures the log. The tests cover several areas. They check lookups
 * by full name (room, colon, item) and by separate names, and which of those lookups log a missing
 * room. They check how repeated, unmakeable or absent rooms are dropped during loading, and how
 * folders are found regardless of case or inside archives. The rest cover the walk order,
 * inventory records resolved through the rooms, and which class names the room factory accepts.
 * Most tests clear the log after loading, so their assertions see only the lines written by the
 * calls under test.
 */
#include "game/rooms/CRoomsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/rooms/CEvidenceBox.h"
#include "game/rooms/CGlobalMap.h"
#include "game/rooms/CInvCards.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomBase.h"
#include "game/rooms/RoomFixture.h"
#include "game/save/SaveBytes.h"
#include "game/save/SaveReader.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/ItemFixture.h"

namespace {

using rooms_test::roomIni;
using scene_test::rect;

// The empty subclass only gives TEST_F its own suite name while reusing the fixture's directory,
// log, manager and helpers.
class RoomsManagerTest : public rooms_test::RoomsTest {};

TEST_F(RoomsManagerTest, FullNamesSplitAtTheFirstColon) {
    // The item "B:C" has a colon in its own name, so "A:B:C" must split at the first colon only:
    // room "A", item "B:C".
    writeRoom("A", roomIni(), 64, 48, rect("b_c") + rect("cup"), "[B:C]\nObject = b_c\n[Cup]\nObject = cup\n");
    load("A\n");
    log.clear();
    EXPECT_EQ(rooms->GetItemFromRoom("A:B:C"), room("A").GetItem("B:C"));
    EXPECT_NE(rooms->GetItemFromRoom("A:Cup"), nullptr);
    // Without a colon the room stays empty, and there is no such room.
    EXPECT_EQ(rooms->GetItemFromRoom("Cup"), nullptr);
    // The check matches up to the colon and space, which fits the empty room name that follows in
    // the message.
    EXPECT_TRUE(log.contains("CRoomManager::GetRoom(). Cannot find room: ")) << log.raw();

    // The quiet lookup finds the same items and logs nothing for a missing
    // room or item.
    log.clear();
    EXPECT_EQ(rooms->FindItemInRoom("A", "B:C"), room("A").GetItem("B:C"));
    EXPECT_EQ(rooms->FindItemInRoom("A", "Ghost"), nullptr);
    EXPECT_EQ(rooms->FindItemInRoom("Attic", "Cup"), nullptr);
    EXPECT_TRUE(log.raw().empty()) << log.raw();

    const struct {
        const char* fullName;
        const char* room;
        const char* item;
    } cases[] = {
        {"Office:Safe", "Office", "Safe"}, {"A:B:C", "A", "B:C"}, {"Safe", "kept", "Safe"}, {":Safe", "", "Safe"},
        {"Office:", "Office", ""},
    };
    // Without a colon the room output keeps its old value and the item takes the whole name. A
    // leading or trailing colon gives an empty room or item.
    for (const auto& c : cases) {
        // The outputs start as sentinels so each case shows which output ExtractRoomAndItemNames
        // leaves untouched.
        std::string roomName = "kept", item = "old";
        CRoomsManager::ExtractRoomAndItemNames(c.fullName, roomName, item);
        EXPECT_EQ(roomName, c.room) << c.fullName;
        EXPECT_EQ(item, c.item) << c.fullName;
    }
}

TEST_F(RoomsManagerTest, LookupsOfMissingRoomsAndItems) {
    writeRoom("A", roomIni(), 64, 48, rect("cup"), "[Cup]\nObject = cup\n");
    load("A\n");
    log.clear();
    EXPECT_TRUE(rooms->IsRoomExist("A"));
    EXPECT_FALSE(rooms->IsRoomExist("Nowhere"));
    EXPECT_TRUE(rooms->IsItemExistInRoom("A", "Cup"));
    EXPECT_FALSE(rooms->IsItemExistInRoom("A", "Pen"));
    EXPECT_FALSE(rooms->IsItemExistInRoom("Nowhere", "Cup"));
    // The existence checks stay silent even for a missing room, unlike GetRoom below.
    EXPECT_TRUE(log.lines().empty()) << log.raw();

    EXPECT_EQ(rooms->GetRoom("Nowhere"), nullptr);
    // Each failed GetRoom call logs exactly one line naming the room it looked for.
    EXPECT_EQ(log.count("CRoomManager::GetRoom(). Cannot find room: Nowhere"), 1u) << log.raw();
    EXPECT_FALSE(rooms->AfterLoadInitForRoom("Nowhere"));
}

TEST_F(RoomsManagerTest, TheSameNameTwiceKeepsTheSecondRoom) {
    writeRoom("A", roomIni());
    load("A\n");
    CRoomBase* first = &room("A");
    // Adding a room under a name already held replaces it: the count stays 1 and the pointer
    // changes. The new room is only queued, since the queue is not run here. The old pointer is
    // only compared, never used.
    ASSERT_TRUE(rooms->AddRoom("A", "investigations:A/", "language:Investigations/Case/A/"));
    EXPECT_EQ(rooms->GetRoomsCount(), 1u);
    EXPECT_NE(rooms->GetRoom("A"), first);
    EXPECT_EQ(room("A").GetState(), CRoomBase::kQueued);
}

TEST_F(RoomsManagerTest, RoomsThatCannotBeMadeAreLoggedAndLeftOut) {
    writeRoom("Net", "[Room]\nClass = cBackMooverPuzzle\n");
    writeRoom("Net2", "[Room]\nClass = NetPuzzleRoom\n");
    writeRoom("Bare", "[Room]\n");
    writeRoom("Good", roomIni());
    // "Gone" has no folder, and Net, Net2 and Bare name classes the factory rejects, Bare with an
    // empty Class. Only Good is made.
    load("Net\nNet2\nGone\nBare\nGood\n");
    EXPECT_TRUE(log.contains("CRoomsManager::LoadRooms(). Not find class 'cBackMooverPuzzle' for room 'Net'"))
        << log.raw();
    EXPECT_TRUE(log.contains("CRoomsManager::LoadRooms(). Not find class 'NetPuzzleRoom' for room 'Net2'"))
        << log.raw();
    EXPECT_TRUE(log.contains("CRoomsManager::LoadRooms(). Not find class '' for room 'Bare'")) << log.raw();
    EXPECT_TRUE(log.contains("CRoomsManager::LoadRooms(). Room 'Gone' from '_rooms.list' not found.")) << log.raw();
    EXPECT_EQ(rooms->GetRoomsCount(), 1u);
    EXPECT_EQ(room("Good").GetState(), CRoomBase::kBuilt);
    // The after-load pass asks for every listed room, the missing ones too.
    EXPECT_TRUE(log.contains("CRoomManager::GetRoom(). Cannot find room: Gone")) << log.raw();
    // The unmade rooms are reported only through the LoadRooms message quoted above.
    EXPECT_FALSE(log.contains("Warning, class")) << log.raw();
}

TEST_F(RoomsManagerTest, TheRoomsListIsReadOnceForTheSameFile) {
    writeRoom("A", roomIni());
    load("A\n");
    // A changed list on disk is not read again for the same investigation.
    dir.write("inv/_rooms.list", "A\nLater\n");
    log.clear();
    rooms->AfterLoadInitForInvRooms("investigations:");
    rooms->ResetInvestigationRooms("investigations:");
    EXPECT_FALSE(log.contains("Later")) << log.raw();
    // The reset applies to the room read from the first list, so it moves from kBuilt to kReset.
    EXPECT_EQ(room("A").GetState(), CRoomBase::kReset);

    rooms->DeleteInvestigationRooms("investigations:");
    // Deleting the investigation's rooms empties the manager entirely.
    EXPECT_EQ(rooms->GetRoomsCount(), 0u);
}

TEST_F(RoomsManagerTest, RoomFoldersAreFoundIgnoringCaseAndInArchives) {
    writeRoom("Office", roomIni());
    writeRoom("WORKSHOP", roomIni());
    // A room packed into an archive of its own, its ending in capitals.
    writeRoom("Attic", roomIni());
    // The room is zipped into attic.ZIP and its folder removed, so the archive is the only place
    // it can be found.
    vorn_test::run(dir / "inv/Attic", "zip -qr ../attic.ZIP . && rm -rf ../Attic");
    // "Workshop" and "attic" differ in case from their folders, "Ghost" has no folder at all, and
    // "Office" appears twice.
    std::string list = "Office\nWorkshop\nattic\nGhost\nOffice\n";
    // Many names that name nothing cost one listing of the folder.
    for (int i = 0; i < 2000; ++i) list += "Missing" + std::to_string(i) + "\n";
    load(list);

    const struct {
        const char* name;
        bool made;
    } cases[] = {
        {"Office", true}, {"Workshop", true}, {"attic", true}, {"Ghost", false}, {"Missing1999", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rooms->IsRoomExist(c.name), c.made);
        EXPECT_EQ(
            log.count(std::string("CRoomsManager::LoadRooms(). Room '") + c.name + "' from '_rooms.list' not found."),
            c.made ? 0u : 1u)
            << log.raw();
        if (c.made) {
            EXPECT_EQ(room(c.name).GetState(), CRoomBase::kBuilt);
        }
    }
    // Three rooms are made because the repeated "Office" is dropped rather than building a second
    // room.
    EXPECT_EQ(rooms->GetRoomsCount(), 3u);
    EXPECT_EQ(log.count("CRoomsManager: the room 'Office' is listed twice in investigations:_rooms.list: the "
                        "repeat is dropped"),
              1u)
        << log.raw();
}

TEST_F(RoomsManagerTest, RoomsAreFoundInAnArchiveStandingForTheInvestigation) {
    writeRoom("Office", roomIni());
    writeRoom("Hall", roomIni());
    dir.write("inv/_rooms.list", "office\nHall\nGhost\n");
    vorn_test::makeDirs(dir / "packed");
    vorn_test::run(dir / "inv", "zip -qr ../packed/Case.pak .");
    // The investigations assign now points inside the archive Case.pak, as if it were a folder.
    aFileServer::instance()->setAssign("investigations", dir / "packed/Case/");
    rooms = std::make_unique<CRoomsManager>();
    rooms->OneTimeInit(&personages, &gui);
    // A fresh manager is set up by hand so that its rooms list is read through the new assign.
    // runQueue then performs the queued loading.
    rooms->AddInvestigationRooms("investigations:", "Case");
    runQueue();
    // The lowercase "office" in the list still finds the "Office" folder inside the archive.
    EXPECT_TRUE(rooms->IsRoomExist("office"));
    EXPECT_TRUE(rooms->IsRoomExist("Hall"));
    EXPECT_FALSE(rooms->IsRoomExist("Ghost"));
    EXPECT_TRUE(log.contains("CRoomsManager::LoadRooms(). Room 'Ghost' from '_rooms.list' not found.")) << log.raw();
}

TEST_F(RoomsManagerTest, RoomsAreWalkedInByteWiseNameOrder) {
    for (const char* name : {"alpha", "Beta", "Zed", "_Cards"}) writeRoom(name, roomIni());
    load("alpha\nBeta\nZed\n_Cards\n");
    // The entity name carries the investigation name passed when the rooms were added.
    EXPECT_EQ(rooms->GetEntityName(), "RoomsManager : Case");
    std::vector<std::string> names;
    for (rooms->Begin(); !rooms->IsEnd(); rooms->Next()) names.push_back(rooms->GetCurrentRoom()->GetName());
    // Byte-wise, 'B' (0x42) and 'Z' (0x5A) sort before '_' (0x5F), which sorts before 'a' (0x61).
    EXPECT_EQ(names, (std::vector<std::string>{"Beta", "Zed", "_Cards", "alpha"}));
    EXPECT_EQ(room("Beta").GetEntityName(), "RoomBase : Beta");
}

TEST_F(RoomsManagerTest, AnInventoryRecordFindsItsItemsThroughTheRooms) {
    using game_test::readerOver;
    using game_test::u32;
    using game_test::z;
    writeRoom("Hall", roomIni(), 64, 48, rect("a") + rect("b"), "[A]\nObject = a\n[B]\nObject = b\n");
    writeRoom("Cellar", roomIni(), 64, 48, rect("a"), "[A]\nObject = a\n");
    load("Hall\nCellar\n");
    rooms->ResetInvestigationRooms("investigations:");
    rooms_test::PanelStandIn panel(aRect(0, 600, 300, 50));
    CInventory inventory;
    // The inventory resolves the saved full names through the rooms manager it is given here.
    inventory.OneTimeInit("Alice", &panel, rooms.get());
    log.clear();
    // Of the three saved full names, "Hall:Gone" names no item. It is skipped and counted in the
    // single "Not found 1" line, and the other two keep their saved order.
    const std::string record = u32(3) + u32(3) + z("Cellar:A") + z("Hall:Gone") + z("Hall:B") + u32(0) + u32(0);
    SaveReader in = readerOver(record);
    inventory.LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    ASSERT_EQ(inventory.GetItemsCount(), 2u);
    EXPECT_EQ(inventory.GetItems()[0], room("Cellar").GetItem("A"));
    EXPECT_EQ(inventory.GetItems()[1], room("Hall").GetItem("B"));
    EXPECT_EQ(log.count("CInventory::LoadSelf(). Not found 1 saved item(s)!"), 1u) << log.raw();
}

TEST_F(RoomsManagerTest, RoomsAreMadeByTheExactNameOfTheirClass) {
    // Class names must match exactly: lower-case spellings, a prefixed name and an empty name all
    // give null.
    for (const char* name : {"cBackMooverPuzzle", "roombase", "globalmap", "Evidencebox", "invcards", ""})
        EXPECT_EQ(CRoomsManager::CreateRoom(name), nullptr) << name;
    for (const char* name : {"RoomBase", "GlobalMap", "EvidenceBox"}) {
        std::unique_ptr<CRoomBase> made(CRoomsManager::CreateRoom(name));
        ASSERT_NE(made, nullptr) << name;
        // The made room reports back the exact class name it was created under.
        EXPECT_EQ(made->GetClassName(), name);
    }
    std::unique_ptr<CRoomBase> map(CRoomsManager::CreateRoom("GlobalMap"));
    // Each name yields its concrete subclass, not just a CRoomBase.
    EXPECT_NE(dynamic_cast<CGlobalMap*>(map.get()), nullptr);
    std::unique_ptr<CRoomBase> box(CRoomsManager::CreateRoom("EvidenceBox"));
    EXPECT_NE(dynamic_cast<CEvidenceBox*>(box.get()), nullptr);
}

TEST_F(RoomsManagerTest, TheCardsRoomIsMadeByItsName) {
    std::unique_ptr<CRoomBase> cards(CRoomsManager::CreateRoom("InvCards"));
    ASSERT_NE(dynamic_cast<CInvCards*>(cards.get()), nullptr);
    EXPECT_EQ(cards->GetClassName(), "InvCards");
    // The cards room turns its inventory off through its special room properties.
    EXPECT_FALSE(cards->GetSpecialRoomPropertys().m_inventoryEnabled) << "the inventory is covered in there";
}

TEST_F(RoomsManagerTest, TheToolRoomsAreMadeByTheirExactNameAndOfferSolve) {
    // The tool rooms are matched exactly too, so case variants, prefixed names and option-section
    // names all fail.
    for (const char* name : {"roomcleaning", "cCursorRoomShower", "CursorShower"})
        EXPECT_EQ(CRoomsManager::CreateRoom(name), nullptr) << name;
    // The special rooms offer the Solve button from the start.
    const struct {
        const char* name;
        bool solve;
    } kinds[] = {{"RoomBase", false}, {"RoomCleaning", true}, {"CursorRoomShower", true}};
    for (const auto& k : kinds) {
        std::unique_ptr<CRoomBase> made(CRoomsManager::CreateRoom(k.name));
        ASSERT_NE(made, nullptr) << k.name;
        EXPECT_EQ(made->GetClassName(), k.name);
        // Only the two tool rooms enable the Solve button; a plain RoomBase does not.
        EXPECT_EQ(made->IsEnableSolveBtn(), k.solve) << k.name;
    }
}

}  // namespace
