/*
 * Tests for CRoomBase, built on the RoomsTest fixture. Each test writes room files into the
 * fixture's folder with writeRoom and dir.write, then loads them with load or wires a room by
 * hand. It checks the paths the room resolves, the texts, pictures and sounds it registers and
 * drops, and how its state moves through kConstructed, kWired, kQueued, kBuilt, kReset and
 * kPlaying. Messages in the fixture's log are counted to prove that a warning is given exactly as
 * often as expected.
 */
#include "game/rooms/CRoomBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/rooms/CInventory.h"
#include "game/rooms/RoomFixture.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/ItemFixture.h"
#include "vorn/audio/AudioTestSupport.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/gfx/aImageManager.h"
#include "vorn/locale/aLocaleServer.h"

namespace {

using rooms_test::roomIni;
using scene_test::rect;

class RoomBaseTest : public rooms_test::RoomsTest {
protected:
    // Texts are grouped under the room's name, so this tells whether a room's text file is loaded
    // now. Used after a release, it shows the text went with the room.
    bool hasText(const std::string& key, const std::string& group) {
        return res->GetLocaleServer()->isStringExist(key, group) != nullptr;
    }
};

TEST_F(RoomBaseTest, ASharedRoomReadsItsFilesFromTheSharedFolders) {
    // The last argument puts the room's own files under the shared folder. Each language folder
    // gets its own room and items text, so the expectations below show which of the two is used.
    writeRoom("Vault", roomIni(), 80, 40, rect("cup"), "[Cup]\nObject = cup\n", "inv/_SharedRooms/Vault/");
    dir.write("lang/Investigations/Case/Vault/room.txt", "OWN_ROOM \"own\"\n");
    dir.write("lang/Investigations/Case/Vault/items.txt", "OWN_ITEMS \"own items\"\n");
    dir.write("lang/Investigations/_SharedRooms/Vault/room.txt", "SHARED_ROOM \"shared\"\n");
    dir.write("lang/Investigations/_SharedRooms/Vault/items.txt", "SHARED_ITEMS \"shared items\"\n");
    load("Vault\n", "Vault\n");
    CRoomBase& vault = room("Vault");
    EXPECT_TRUE(vault.IsSharedRoom());
    // Pictures, sounds and the ambient file come from the shared folder. The room text comes from
    // the case folder. Items text and the localized image list come from the shared one, and the
    // shared room text is a second file.
    EXPECT_EQ(vault.GetImageList(), "investigations:_SharedRooms/Vault/Images/_images.list");
    EXPECT_EQ(vault.GetSoundList(), "investigations:_SharedRooms/Vault/Sounds/_sounds.list");
    EXPECT_EQ(vault.GetAmbientFile(), "investigations:_SharedRooms/Vault/Sounds/ambient.ini");
    EXPECT_EQ(vault.GetRoomTextFile(), "language:Investigations/Case/Vault/room.txt");
    EXPECT_EQ(vault.GetSharedRoomTextFile(), "language:Investigations/_SharedRooms/Vault/room.txt");
    EXPECT_EQ(vault.GetItemsTextFile(), "language:Investigations/_SharedRooms/Vault/items.txt");
    EXPECT_EQ(vault.GetLocalizedImageList(), "language:Investigations/_SharedRooms/Vault/_images.list");
    // Loaded: the shared background, the room's own text and both shared
    // texts, but not the room's own items text.
    ASSERT_NE(vault.GetBackground(), nullptr);
    EXPECT_EQ(vault.GetRoomRect().w, 80);
    EXPECT_NE(vault.GetItem("Cup"), nullptr);
    EXPECT_TRUE(hasText("OWN_ROOM", "Vault"));
    EXPECT_TRUE(hasText("SHARED_ROOM", "Vault"));
    EXPECT_TRUE(hasText("SHARED_ITEMS", "Vault"));
    EXPECT_FALSE(hasText("OWN_ITEMS", "Vault"));
    // Only the sound manager's missing-sound lines may say "Cannot find". Any other missing file
    // makes the two counts differ.
    EXPECT_EQ(log.count("Cannot find"), log.count("aSoundManager. Cannot find sound")) << log.raw();
    EXPECT_FALSE(log.contains("not found")) << log.raw();

    // Released: the texts go with the room.
    vault.DeleteRes();
    // Releasing drops the room back to kWired, so it can be queued again. Its texts and background
    // go with the release.
    EXPECT_EQ(vault.GetState(), CRoomBase::kWired);
    EXPECT_FALSE(hasText("OWN_ROOM", "Vault"));
    EXPECT_FALSE(hasText("SHARED_ITEMS", "Vault"));
    EXPECT_EQ(vault.GetBackground(), nullptr);
}

TEST_F(RoomBaseTest, InternalLanguageSwitchesToTheLocaleFolderOnlyForTheGamesLanguage) {
    const struct {
        const char* key;
        bool internal;
    } cases[] = {{"InternalLanguage = English\n", true}, {"InternalLanguage = French\n", false}, {"", false}};
    for (const auto& c : cases) {
        writeRoom("Study", roomIni(c.key));
        dir.write("inv/Study/Locale/room.txt", "INNER \"inner\"\n");
        dir.write("lang/Investigations/Case/Study/room.txt", "OUTER \"outer\"\n");
        load("Study\n");
        CRoomBase& study = room("Study");
        EXPECT_EQ(study.IsInternalLanguage(), c.internal) << c.key;
        const std::string base = c.internal ? "investigations:Study/Locale/" : "language:Investigations/Case/Study/";
        EXPECT_EQ(study.GetRoomTextFile(), base + "room.txt") << c.key;
        EXPECT_EQ(study.GetItemsTextFile(), base + "items.txt") << c.key;
        EXPECT_EQ(study.GetLocalizedImageList(), base + "_images.list") << c.key;
        // A room outside the shared folders has an empty shared-text path.
        EXPECT_EQ(study.GetSharedRoomTextFile(), "") << c.key;
        EXPECT_EQ(hasText("INNER", "Study"), c.internal) << c.key;
        EXPECT_EQ(hasText("OUTER", "Study"), !c.internal) << c.key;
        // The room's pictures go with it.
        EXPECT_TRUE(res->GetImageManager()->IsImageExist("background", "Study"));
        // Destroying the manager destroys the room, which must remove its pictures. This is also
        // what lets each case start from nothing.
        rooms.reset();
        EXPECT_FALSE(res->GetImageManager()->IsImageExist("background", "Study"));
    }
}

TEST_F(RoomBaseTest, ShuffleGroupsSwapPlacesOrStay) {
    // A and B share group Pair at (10,1) and (20,2). C is alone in Solo, and Nope names no group
    // of any item.
    writeRoom("Hall", roomIni("ShuffleGroups = Pair, Solo, Nope\n"), 64, 48,
              rect("a", 10, 1) + rect("b", 20, 2) + rect("c", 30, 3),
              "[A]\nObject = a\nGroup = Pair\n[B]\nObject = b\nGroup = Pair\n[C]\nObject = c\nGroup = Solo\n");
    load("Hall\n");
    CRoomBase& hall = room("Hall");
    // The unknown group is reported once while building and left out of the list checked below.
    EXPECT_EQ(log.count("CRoomBase::AfterLoadInit(). Room 'Hall', error in Room.ini, ShuffleGroups - group 'Nope' "
                        "not exist!"),
              1u)
        << log.raw();
    EXPECT_EQ(hall.GetShuffleGroups(), (std::list<std::string>{"Pair", "Solo"}));

    // A fixed seed keeps the forty resets the same from run to run.
    std::srand(7);
    std::set<std::pair<float, float>> seen;
    for (int i = 0; i < 40; ++i) {
        hall.Reset();
        const D3DXVECTOR2 a = hall.GetItem("A")->GetCoord(), b = hall.GetItem("B")->GetCoord();
        // A reset either keeps A and B in place or swaps their whole coordinates. C, alone in its
        // group, never moves.
        EXPECT_TRUE((a.x == 10 && a.y == 1 && b.x == 20 && b.y == 2) ||
                    (a.x == 20 && a.y == 2 && b.x == 10 && b.y == 1))
            << a.x << "," << a.y << " " << b.x << "," << b.y;
        seen.insert({a.x, b.x});
        const D3DXVECTOR2 c = hall.GetItem("C")->GetCoord();
        EXPECT_TRUE(c.x == 30 && c.y == 3);
    }
    // Each entry is the pair (A.x, B.x), so two entries mean both (10,20) and (20,10) were seen.
    EXPECT_EQ(seen.size(), 2u) << "both orders, over forty resets";
}

TEST_F(RoomBaseTest, AutoPickItemsGoIntoTheInventoryAtEveryReset) {
    // "Nocolon" and ":Cup" are the two syntax errors. "Alice:Missing" names no item, and "Bob:Cup"
    // is valid syntax. Bob has no inventory, so that entry is reported at every Reset rather than
    // at load.
    writeRoom("Hall", roomIni("AutoPickItems = Alice:Cup, Nocolon, Alice:Missing, :Cup, Bob:Cup\n"), 64, 48,
              rect("cup"), "[Cup]\nObject = cup\n");
    rooms_test::PanelStandIn panel(aRect(0, 600, 300, 50));
    CInventory inventory;
    inventory.OneTimeInit("Alice", &panel, nullptr);
    personages.inventories["Alice"] = &inventory;
    load("Hall\n");
    const std::string prefix = "CRoomBase::AfterLoadInit(). Room 'Hall', error in Room.ini,";
    EXPECT_EQ(log.count(prefix + " bad syntax in key 'AutoPickItems'!"), 2u) << log.raw();
    EXPECT_EQ(log.count(prefix + " AutoPickItems - not find auto pick item 'Missing'!"), 1u) << log.raw();
    CRoomBase& hall = room("Hall");
    // The inventory is emptied before each reset. Exactly one Cup after the second pass shows the
    // pick is redone, not doubled, and the Bob message repeats each time.
    for (int reset = 0; reset < 2; ++reset) {
        inventory.Reset();
        log.clear();
        hall.Reset();
        ASSERT_EQ(inventory.GetItemsCount(), 1u) << reset;
        EXPECT_EQ(inventory.GetItems().front(), hall.GetItem("Cup"));
        EXPECT_EQ(log.count("CRoomBase::Reset(). AutoPickItems - personage 'Bob' not exist!"), 1u) << log.raw();
    }
}

TEST_F(RoomBaseTest, RoomIniFlagsAndARoomWithoutItsSection) {
    const struct {
        const char* ini;
        bool everyFullReset;
    } cases[] = {{"[Room]\nClass = RoomBase\nEveryFullReset = 0\n", false},
                 {"[Room]\nClass = RoomBase\nEveryFullReset = 2\n", true},
                 {"[Room]\nClass = RoomBase\n", false}};
    for (const auto& c : cases) {
        writeRoom("Hall", c.ini);
        load("Hall\n");
        EXPECT_EQ(room("Hall").IsEveryFullReset(), c.everyFullReset) << c.ini;
        rooms.reset();
    }

    // A room.ini without a "Room" section (made and wired by hand, since the
    // manager reads the class from that section): the room has its items
    // and background but reads nothing more.
    writeRoom("Hall", "[Other]\nEveryFullReset = 1\nSoundOnBack = knock\n", 64, 48, rect("cup"),
              "[Cup]\nObject = cup\n");
    // An empty shared list lets the manager start with no shared rooms. Hall is then built outside
    // it.
    dir.write("inv/_SharedRooms/_rooms.list", "");
    rooms = std::make_unique<CRoomsManager>();
    rooms->OneTimeInit(&personages, &gui);
    log.clear();
    // The room is made by class name and taken through the same order the manager uses: wire,
    // queue its files, run the queue, then build.
    std::unique_ptr<CRoomBase> hall(CRoomsManager::CreateRoom("RoomBase"));
    hall->OneTimeInit(rooms.get(), &personages, &gui);
    hall->CreateResLoadingLists("investigations:Hall/", "Hall", aOptionsFile("investigations:Hall/room.ini"),
                                "language:Investigations/Case/Hall/");
    runQueue();
    hall->AfterLoadInit();
    EXPECT_EQ(hall->GetState(), CRoomBase::kBuilt);
    EXPECT_NE(hall->GetItem("Cup"), nullptr);
    EXPECT_NE(hall->GetBackground(), nullptr);
    // Keys in a section other than "Room" are ignored, so EveryFullReset and SoundOnBack have no
    // effect.
    EXPECT_FALSE(hall->IsEveryFullReset());
    EXPECT_FALSE(hall->IsExistSoundOnEntry());
    EXPECT_EQ(hall->GetSoundOnClickBack(), nullptr);
    // Without the section not even the global sounds are asked for.
    EXPECT_FALSE(log.contains("object_click_bad")) << log.raw();
}

TEST_F(RoomBaseTest, SizeZoomAndScreenPlace) {
    writeRoom("Hall", roomIni(), 1023, 8, rect("cup", 10, 20) + rect("key", 5, 5),
              "[Cup]\nObject = cup\n[Key]\nObject = key\n");
    load("Hall\n");
    CRoomBase& hall = room("Hall");
    hall.Reset();
    EXPECT_EQ(hall.GetWidth(), 1023);
    hall.SetZoom(D3DXVECTOR2(0.5f, 0.5f), false);
    // 1023 × 0.5 = 511.5 is reported as 512, and 8 × 0.5 gives 4.
    EXPECT_EQ(hall.GetWidth(), 512);
    EXPECT_EQ(hall.GetHeight(), 4);
    // A zero or negative zoom is raised to 0.01 on both axes.
    hall.SetZoom(D3DXVECTOR2(0, -1), false);
    EXPECT_FLOAT_EQ(hall.GetZoom().x, 0.01f);
    EXPECT_FLOAT_EQ(hall.GetZoom().y, 0.01f);

    hall.Reset();
    hall.GetItem("Key")->SetPlaceInInventory(true);
    // After the reset the zoom is 1, so Cup moves from (10,20) to (110,70). Key, marked as placed
    // in the inventory, keeps (5,5), and the rect keeps the full 1023 × 8.
    hall.SetScrCoord(D3DXVECTOR2(100, 50), nullptr);
    EXPECT_FLOAT_EQ(hall.GetItem("Cup")->GetCoord().x, 110);
    EXPECT_FLOAT_EQ(hall.GetItem("Cup")->GetCoord().y, 70);
    EXPECT_FLOAT_EQ(hall.GetItem("Key")->GetCoord().x, 5);
    EXPECT_FLOAT_EQ(hall.GetItem("Key")->GetCoord().y, 5);
    const aRect placed = hall.GetRoomRect();
    EXPECT_EQ(placed.x, 100);
    EXPECT_EQ(placed.y, 50);
    EXPECT_EQ(placed.w, 1023);
    EXPECT_EQ(placed.h, 8);
    // With a window, Cup still moves to 90 + 10 = 100, but the rect is clipped. The left edge
    // becomes max(90,179) = 179 and the right edge min(90+1023, 179+845) = 1024, giving a width of
    // 1024 − 179 = 845.
    const aRect window(179, 0, 845, 768);
    hall.SetScrCoord(D3DXVECTOR2(90, 40), &window);
    EXPECT_FLOAT_EQ(hall.GetItem("Cup")->GetCoord().x, 100);
    EXPECT_EQ(hall.GetRoomRect().x, 179);
    EXPECT_EQ(hall.GetRoomRect().w, 845);
}

// A room built but never reset has no zoom yet: its items stand at their
// natural size, and zooming scales them from there.
TEST_F(RoomBaseTest, ZoomingARoomNeverResetScalesItsItemsFromTheirNaturalSize) {
    const std::string items = "[Cup]\nObject = cup\n";
    writeRoom("Hall", roomIni(), 100, 8, rect("cup", 10, 20), items);
    writeRoom("Attic", roomIni(), 100, 8, rect("cup", 10, 20), items);
    load("Hall\nAttic\n");
    const struct {
        const char* room;
        bool keepCentre;
        float x, y;
    } cases[] = {
        {"Hall", false, 0, 0},
        // The centre stays: the room moves by half of what it grew.
        {"Attic", true, -50, -4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        CRoomBase& room = this->room(c.room);
        ASSERT_EQ(room.GetState(), CRoomBase::kBuilt);
        const CSpyItem& cup = *room.GetItem("Cup");
        // At zoom 2, 100 × 8 becomes 200 × 16. Keeping the centre moves the corner by half the
        // growth, to (−50,−4); otherwise it stays at (0,0).
        room.SetZoom(D3DXVECTOR2(2, 2), c.keepCentre);
        EXPECT_FLOAT_EQ(room.GetZoom().x, 2);
        EXPECT_FLOAT_EQ(room.GetScrCoord().x, c.x);
        EXPECT_FLOAT_EQ(room.GetScrCoord().y, c.y);
        // The items must come out finite even though the room had no zoom of its own before this
        // call.
        EXPECT_TRUE(std::isfinite(cup.GetCoord().x) && std::isfinite(cup.GetCoord().y));
        EXPECT_TRUE(std::isfinite(cup.GetZoom().x) && std::isfinite(cup.GetZoom().y));
        // Reset places the item; the zoom is its start value again.
        room.Reset();
        EXPECT_FLOAT_EQ(room.GetZoom().x, 1);
        EXPECT_FLOAT_EQ(cup.GetCoord().x, 10);
    }
}

TEST_F(RoomBaseTest, LifecycleStepsOnlyInTheirStates) {
    writeRoom("Hall", roomIni());
    dir.write("inv/_rooms.list", "Hall\n");
    dir.write("inv/_SharedRooms/_rooms.list", "");
    rooms = std::make_unique<CRoomsManager>();
    rooms->OneTimeInit(&personages, &gui);
    // A room made directly starts unwired. Reset and Entry before OneTimeInit leave it in
    // kConstructed.
    CRoomBase fresh;
    fresh.Reset();
    fresh.Entry("Case", nullptr);
    EXPECT_EQ(fresh.GetState(), CRoomBase::kConstructed);
    // Not wired: nothing is queued.
    fresh.CreateResLoadingLists("investigations:Hall/", "Hall", aOptionsFile(), "language:Investigations/Case/Hall/");
    EXPECT_EQ(fresh.GetState(), CRoomBase::kConstructed);
    fresh.OneTimeInit(rooms.get(), &personages, &gui);
    EXPECT_EQ(fresh.GetState(), CRoomBase::kWired);
    fresh.CreateResLoadingLists("investigations:Hall/", "Hall", aOptionsFile("investigations:Hall/room.ini"),
                                "language:Investigations/Case/Hall/");
    EXPECT_EQ(fresh.GetState(), CRoomBase::kQueued);
    // Built only once the queue has run.
    fresh.AfterLoadInit();
    fresh.Reset();
    EXPECT_EQ(fresh.GetState(), CRoomBase::kQueued);
    runQueue();
    fresh.AfterLoadInit();
    EXPECT_EQ(fresh.GetState(), CRoomBase::kBuilt);
    // Entry on a built but never reset room does not start play. A reset is needed first.
    fresh.Exit();
    fresh.Entry("Case", nullptr);
    EXPECT_EQ(fresh.GetState(), CRoomBase::kBuilt);
    fresh.Reset();
    EXPECT_EQ(fresh.GetState(), CRoomBase::kReset);
    // No evidence box or cards room in this investigation.
    EXPECT_EQ(fresh.GetEvidenceBox(), nullptr);
    EXPECT_EQ(fresh.GetInvCards(), nullptr);
    // Leaving a room that was reset but never entered keeps kReset.
    fresh.Exit();
    EXPECT_EQ(fresh.GetState(), CRoomBase::kReset);
}

TEST_F(RoomBaseTest, EntryTwiceRunsTheEntryStepsAgainAndStaysPlaying) {
    writeRoom("Hall", roomIni());
    rooms_test::PanelStandIn panel(aRect(0, 600, 300, 50));
    CInventory inventory;
    inventory.OneTimeInit("Alice", &panel, nullptr);
    personages.current = &inventory;
    // Without a played personage the room would not refresh.
    rooms_test::PersonageStandIn alice;
    personages.currentPersonage = &alice;
    load("Hall\n");
    CRoomBase& hall = room("Hall");
    hall.Reset();
    hall.Entry("Case", nullptr);
    EXPECT_EQ(hall.GetState(), CRoomBase::kPlaying);
    // Entering enables the inventory panel of the current personage.
    EXPECT_TRUE(panel.enabled);
    hall.Entry("Case", nullptr);
    EXPECT_EQ(hall.GetState(), CRoomBase::kPlaying);
    EXPECT_EQ(hall.GetInvestigationName(), "Case");
    // Each Entry is reported to the personages. The first entry shows the first line, and a repeat
    // shows the entry line.
    EXPECT_EQ(personages.entered, (std::vector<std::string>{"Hall", "Hall"}));
    EXPECT_EQ(gui.messages, (std::vector<std::string>{"Hall:first_line", "Hall:entry_line"}));
    // Exit returns a playing room to kReset, from which it can be entered again.
    hall.Exit();
    EXPECT_EQ(hall.GetState(), CRoomBase::kReset);
    hall.Entry("Case", nullptr);
    EXPECT_EQ(hall.GetState(), CRoomBase::kPlaying);
}

TEST_F(RoomBaseTest, ASecondEntryLeavesAPlayingEntrySoundAlone) {
    vorn_test::PulledKit kit;
    writeRoom("Hall", roomIni("SoundOnEntry = door\n"));
    vorn_test::writeWav(dir / "inv/Hall/Sounds/door.wav", 44100, 1, vorn_test::constantFrames(8192, 1000));
    dir.write("inv/Hall/Sounds/_sounds.list", "door.wav 1\n");
    load("Hall\n");
    CRoomBase& hall = room("Hall");
    ASSERT_TRUE(hall.IsExistSoundOnEntry());
    aSound* door = res->GetSoundManager()->GetSound("door", "Hall");
    ASSERT_NE(door, nullptr);
    hall.Reset();
    hall.Entry("Case", nullptr);
    ASSERT_TRUE(door->isPlaying());
    // 600 frames in, a second Entry must leave the sound running. Only if it does not restart will
    // it end within the next 500 frames.
    kit.pull(600);
    hall.Entry("Case", nullptr);
    EXPECT_EQ(hall.GetState(), CRoomBase::kPlaying);
    // Restarted, the 1000 frames would still play after 500 more.
    kit.pull(500);
    EXPECT_FALSE(door->isPlaying());
    // Ended, the next entry plays it again; leaving stops it.
    hall.Entry("Case", nullptr);
    EXPECT_TRUE(door->isPlaying());
    hall.Exit();
    EXPECT_FALSE(door->isPlaying());
    // The room's sounds go with it, before the kit.
    rooms.reset();
    EXPECT_FALSE(res->GetSoundManager()->IsSoundExist("door", "Hall"));
}

TEST_F(RoomBaseTest, ARoomWithoutBackgroundHasNoSizeAndItsItemsWork) {
    // Zero width and height give the room no background picture, which is reported once.
    writeRoom("Bare", roomIni(), 0, 0, rect("cup", 10, 20), "[Cup]\nObject = cup\n");
    load("Bare\n");
    CRoomBase& bare = room("Bare");
    EXPECT_EQ(log.count("CRoomBase::AfterLoadInit(). Room 'Bare' has no picture \"background\"."), 1u) << log.raw();
    EXPECT_EQ(bare.GetState(), CRoomBase::kBuilt);
    EXPECT_EQ(bare.GetBackground(), nullptr);
    bare.Reset();
    EXPECT_EQ(bare.GetWidth(), 0);
    EXPECT_EQ(bare.GetHeight(), 0);
    // Zooming and placing a room of no size keeps its width at zero and does not fail.
    bare.SetZoom(D3DXVECTOR2(2, 2), true);
    bare.SetScrCoord(D3DXVECTOR2(5, 5), nullptr);
    EXPECT_EQ(bare.GetRoomRect().w, 0);
    ASSERT_NE(bare.GetItem("Cup"), nullptr);
    // The manager still finds the item in a room without a background.
    EXPECT_TRUE(rooms->IsItemExistInRoom("Bare", "Cup"));
    // Reloaded and built again: still told once.
    bare.CreateResLoadingLists(bare.GetRoomFolder(), "Bare", aOptionsFile("investigations:Bare/room.ini"),
                               "language:Investigations/Case/Bare/");
    runQueue();
    bare.AfterLoadInit();
    EXPECT_EQ(log.count("has no picture"), 1u) << log.raw();
    EXPECT_NE(bare.GetItem("Cup"), nullptr);
}

}  // namespace
