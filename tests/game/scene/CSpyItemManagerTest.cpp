/*
 * Tests the item manager: how it turns room objects and items.ini-style sections into items, the
 * draw order it keeps, look-ups by name and group, items made, cloned or moved at run time, and
 * save records for one item and for the whole manager. Each test calls the fixture's build() with
 * object rectangles and section text, then queries the manager. order() reads the manager's one
 * shared cursor. record() captures a single item's SaveSelf bytes. load() wraps a manager body in
 * a save file and passes it through SaveLoadSystem, the same way a real load does.
 */
#include "game/scene/CSpyItemManager.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "game/save/SaveBytes.h"
#include "game/save/SaveLoadSystem.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyItemContainer.h"
#include "game/scene/CSpyItemDoor.h"
#include "game/scene/CSpyItemZoomRoom.h"
#include "game/scene/CSpyObject.h"
#include "game/scene/ItemFixture.h"

namespace {

using game_test::bytes;
using game_test::hex;
using game_test::readerOver;
using game_test::sealed;
using game_test::u32;
using game_test::written;
using game_test::z;
using scene_test::rect;

// The most memory this process has held at once so far.
size_t peakMemory() {
    // ru_maxrss is read as kilobytes, so it is scaled by 1024 to give bytes; it is a peak, so a
    // test can only see growth past the earlier high point.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<size_t>(usage.ru_maxrss) * 1024;
}

class ItemManagerTest : public scene_test::ItemsTest {
protected:
    // Walks the manager's shared Begin/Next cursor, so it leaves the cursor at the end; a test
    // that then reads GetCurrItem must call Begin again.
    std::vector<std::string> order() {
        std::vector<std::string> out;
        for (manager->Begin(); !manager->IsEndOfMap(); manager->Next())
            out.push_back(manager->GetCurrItem()->GetName() + ":" + manager->GetCurrItem()->GetObjectName());
        return out;
    }
    std::string record(CSpyItem& item) {
        SaveWriter out;
        item.SaveSelf(nullptr, out);
        return written(out);
    }
    bool load(const std::string& body) {
        // The file header names one entity, the manager, by its entity name, then gives the body's
        // byte length, so LoadEntity reads the whole body as the manager's own record.
        const std::string path = dir / "game.save";
        dir.write("game.save", sealed(u32(SaveLoadSystem::SAVED_GAME_VERSION) + u32(1) + z(manager->GetEntityName()) +
                                      u32(static_cast<uint32_t>(body.size())) + body));
        SaveLoadSystem system;
        // A file that BeginLoad refuses counts as a failed load; otherwise Finish runs after
        // LoadEntity whether or not it succeeded.
        if (!system.BeginLoad(path, SaveLoadSystem::SAVED_GAME_VERSION)) return false;
        const bool loaded = system.LoadEntity(manager.get());
        system.Finish();
        return loaded;
    }
};

TEST_F(ItemManagerTest, ObjectsAndSectionsBecomeItemsInDrawOrder) {
    build(rect("door_obj") + rect("key_obj") + rect("#s_key_obj") + rect("key_hover") + rect("cup1") + rect("cup3") +
              rect("cup2"),
          "[Note]\nUserData = x\n"
          "[Key]\nObject = key_obj\nObjectOnMouseHover = key_hover\n"
          "[Cups]\nObject = cup1, cup2 cup3,cup9\nGroup = Kitchen\nISpyGroup = Other\n"
          "[Gate]\nClass = door\nObject = \n"
          "[Exit]\nClass = Door\nUseRoom = Yard\n");
    EXPECT_EQ(manager->GetEntityName(), "SpyItemManager : Hall");
    // Objects that no section claims come first, named after themselves. Section items follow in
    // object draw order, and a list of several objects gives one item per object, named in upper
    // case. Listed objects that have no rectangle, such as cup9, give nothing. Sections without an
    // object come last. Shadow and hover objects never become items.
    EXPECT_EQ(order(), (std::vector<std::string>{"door_obj:door_obj", "Key:key_obj", "CUP1:cup1", "CUP3:cup3",
                                                 "CUP2:cup2", "Note:", "Exit:"}));
    EXPECT_TRUE(log.contains("CSpyObjManager::CreateItems(). Not find class 'door' for item 'Gate'")) << log.raw();
    EXPECT_EQ(item("Exit").GetClassName(), "Door");
    EXPECT_EQ(static_cast<CSpyItemDoor&>(item("Exit")).GetJumpRoomName(), "Yard");
    EXPECT_EQ(item("CUP3").GetISpyGroup(), "Cups");
    EXPECT_FALSE(manager->IsItemExist("Cups"));
    const auto* cups = manager->GetItemsListFromISpyGroup("Cups");
    ASSERT_NE(cups, nullptr);
    ASSERT_EQ(cups->size(), 3u);
    // The group list keeps draw order: CUP1, CUP3, CUP2.
    EXPECT_EQ((*cups)[1]->GetName(), "CUP3");
    EXPECT_EQ(manager->GetItemsListFromISpyGroup("Other"), nullptr);
    ASSERT_NE(manager->GetItemsListFromGroup("Kitchen"), nullptr);
    EXPECT_EQ(manager->GetItemsListFromGroup("Kitchen")->size(), 3u);
    log.clear();
    // "key" does not find "Key", so name look-up depends on case here.
    EXPECT_EQ(manager->GetItem("key"), nullptr);
    EXPECT_TRUE(log.contains("CSpyItemManager::GetItem(). Cannot find item: key"));
}

// Each definition is made from its own section: a large room builds in
// memory that grows with its size, not with its size squared (a copy of
// the whole items.ini per section took gigabytes for a few thousand).
TEST_F(ItemManagerTest, ALargeRoomBuildsInMemoryThatGrowsLinearly) {
    constexpr int kSections = 4000;
    std::string objects, items;
    for (int i = 0; i < kSections; ++i) {
        const std::string n = std::to_string(i);
        objects += rect("o" + n, i % 1000, i / 1000);
        items += "[Item" + n + "]\nObject = o" + n + "\nGroup = g" + std::to_string(i % 50) +
                 "\nFlash = 1\nUserData = item number " + n + "\n";
    }
    items += "[Loose]\nUserData = no object\n";
    const size_t before = peakMemory();
    build(objects, items, false);
    const size_t growth = peakMemory() - before;
    // 96 MiB of peak growth for 4000 sections; a quadratic build goes well past this.
    EXPECT_LT(growth, size_t{96} << 20) << growth;
    // 4000 section items plus Loose, which has no object but is still an item.
    ASSERT_EQ(manager->GetItemsCount(), size_t{kSections} + 1);
    EXPECT_EQ(item("Item3999").GetObjectName(), "o3999");
    EXPECT_EQ(item("Item7").GetGroupName(), "g7");
    // Each of the 50 groups gets every fiftieth section: 4000 / 50 = 80.
    EXPECT_EQ(manager->GetItemsListFromGroup("g0")->size(), size_t{kSections} / 50);
}

TEST_F(ItemManagerTest, WithoutSectionsEveryObjectButShadowsIsAnItem) {
    build(rect("a") + rect("#s_a") + rect("b"), "");
    // The "#s_" object is a shadow and becomes no item.
    EXPECT_EQ(order(), (std::vector<std::string>{"a:a", "b:b"}));
}

// A name given to both an object and a section stays two definitions: the
// plain item of the object keeps its own object.
TEST_F(ItemManagerTest, AnObjectNamedLikeASectionKeepsItsOwnItem) {
    build(rect("Key") + rect("key_obj"), "[Key]\nObject = key_obj\nUserData = section\n");
    // The plain item of the object "Key" comes before the section item in draw order.
    EXPECT_EQ(order(), (std::vector<std::string>{"Key:Key", "Key:key_obj"}));
    manager->Begin();
    // The first item has empty user data, so the section's UserData went only to the section item.
    EXPECT_EQ(manager->GetCurrItem()->GetUserData(), "");
}

TEST_F(ItemManagerTest, RunTimeItems) {
    build(rect("a", 5, 6) + rect("b") + rect("c"), "[A]\nObject = a\nUserData = u\n[B]\nObject = b\n[C]\nObject = c\n");
    manager->MoveToFrontItem("A");
    // MoveToFrontItem puts the item last in draw order.
    EXPECT_EQ(order(), (std::vector<std::string>{"B:b", "C:c", "A:a"}));
    // An unknown name changes nothing and adds no item.
    manager->MoveToFrontItem("Nobody");
    EXPECT_EQ(order().size(), 3u);

    CSpyItem* cell = manager->CreateEmptyItem("Cell_A", "Hall", D3DXVECTOR2(1, 2), 30, 40, true);
    ASSERT_NE(cell, nullptr);
    // The new item's object is named after the item, in lower case.
    EXPECT_EQ(cell->GetObjectName(), "cell_a");
    // Size and position are applied by Reset: a 30×40 item at (1,2) covers (5,5).
    cell->Reset();
    EXPECT_EQ(cell->GetWidth(), 30);
    EXPECT_TRUE(cell->IsMouseOver(5, 5));

    log.clear();
    EXPECT_EQ(manager->CloneItem("Nobody", "X", nullptr, nullptr), nullptr);
    EXPECT_TRUE(log.contains("Cannot find item: Nobody"));
    const D3DXVECTOR2 at(50, 60);
    CSpyItem* copy = manager->CloneItem("A", "Copy_A", &at, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetObjectName(), "copy_a");
    copy->Reset();
    // The clone takes the position it was given, copies the source's user data, and leaves the
    // source at x = 5.
    EXPECT_EQ(copy->GetCoord().x, 50.0f);
    EXPECT_EQ(copy->GetUserData(), "u");
    EXPECT_EQ(item("A").GetCoord().x, 5.0f);
}

// Two items may share a name: a look-up gives the first of them in draw
// order, whatever was moved or added since.
TEST_F(ItemManagerTest, ANameFindsItsFirstItemInDrawOrder) {
    build(rect("Key") + rect("key_obj") + rect("b"), "[Key]\nObject = key_obj\n");
    const auto objectOf = [&](const std::string& name) {
        const CSpyItem* found = manager->FindItem(name);
        // "none" marks a failed look-up so the expectations can compare plain strings.
        return found != nullptr ? found->GetObjectName() : std::string("none");
    };
    EXPECT_EQ(objectOf("Key"), "Key");
    // A namesake added later stands behind the first.
    ASSERT_NE(manager->CloneItem("Key", "Key", nullptr, nullptr), nullptr);
    ASSERT_NE(manager->CreateEmptyItem("Key", "Hall", D3DXVECTOR2(0, 0), 4, 4, true), nullptr);
    EXPECT_EQ(objectOf("Key"), "Key");
    // Moving the first to the end makes the next namesake the first.
    manager->MoveToFrontItem("Key");
    EXPECT_EQ(objectOf("Key"), "key_obj");
    // Then the copy (over its own object, named in lower case).
    manager->MoveToFrontItem("Key");
    EXPECT_EQ(objectOf("Key"), "key");
    // A lone item moved is still found.
    manager->MoveToFrontItem("b");
    EXPECT_EQ(objectOf("b"), "b");
    manager->Clear();
    EXPECT_EQ(manager->FindItem("Key"), nullptr);
}

// The record of an item: 16 bools, 3 floats, then the user data.
TEST_F(ItemManagerTest, TheItemRecordIsTwentyNineBytes) {
    build(rect("a"), "[A]\nObject = a\nFlash = 1\nAutoRestartAnim = 3\n");
    CSpyItem& a = item("A");
    frame(0.25f);  // unlocks it; a locked item's effects stand still
    frame(0.25f);
    a.SetHardLock(true);
    const std::string saved = record(a);
    // in inventory, visible, used, highlight, success, hover, flash, timer,
    // smooth, level, rising, stars, when locked, mouse over, hard lock twice,
    // lock, shadow, restart timer, user data.
    const std::string golden = bytes({0, 1, 1, 0, 0, 0, 1}) + bytes({0x00, 0x00, 0x80, 0x3E}) + bytes({0}) +
                               bytes({0, 0, 0, 0}) + bytes({1, 0, 0, 0, 1, 1, 0, 1}) + bytes({0x00, 0x00, 0x20, 0x40}) +
                               bytes({0});
    EXPECT_EQ(hex(saved), hex(golden));
    // 29 bytes: 16 one-byte bools, 3 four-byte floats and the single zero that ends empty user
    // data.
    EXPECT_EQ(saved.size(), 29u);

    // Round trip into another room's item of the same definition.
    a.SetUserData("Case 2");
    a.SetVisible(false);
    const std::string changed = record(a);
    // 35 = 29 + the 6 characters of "Case 2".
    EXPECT_EQ(changed.size(), 35u);
    // Rebuilding gives a fresh room whose item has not seen the changes above.
    build(rect("a"), "[A]\nObject = a\nFlash = 1\nAutoRestartAnim = 3\n");
    SaveReader in = readerOver(changed);
    item("A").LoadSelf(nullptr, in);
    // The load used exactly one record, no more and no less.
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(item("A").GetUserData(), "Case 2");
    EXPECT_FALSE(item("A").IsVisible());
    EXPECT_TRUE(item("A").IsHardLocked());
    // Saving again gives the same bytes, so the load restored every saved field.
    EXPECT_EQ(hex(record(item("A"))), hex(changed));
}

TEST_F(ItemManagerTest, ASavedGameRestoresItemsByNameAndSkipsUnknownOnes) {
    build(rect("a") + rect("b"), "[A]\nObject = a\n[B]\nObject = b\n");
    frame();
    item("A").SetUserData("from the save");
    item("A").SetVisible(false);
    const std::string recordA = record(item("A"));
    const std::string recordB = record(item("B"));
    item("A").SetUserData("");
    item("A").SetVisible(true);

    SaveWriter whole;
    manager->SaveSelf(nullptr, whole);
    // The manager's record is an item count, then for each item in draw order its zero-terminated
    // name and its record.
    EXPECT_EQ(hex(written(whole)), hex(u32(2) + z("A") + record(item("A")) + z("B") + recordB));

    log.clear();
    std::string gone = recordB;
    // Byte 1 of a record is the visible flag, as in the layout above.
    gone[1] = 0;  // not visible
    ASSERT_TRUE(load(u32(3) + z("Gone") + gone + z("A") + recordA + z("B") + recordB)) << log.raw();
    // An unknown name is skipped with a log line, and loading goes on with the next name.
    EXPECT_TRUE(log.contains("Saved item 'Gone' is not in room 'Hall': its record is skipped")) << log.raw();
    EXPECT_EQ(item("A").GetUserData(), "from the save");
    EXPECT_FALSE(item("A").IsVisible());
    // B's record says visible, so B stays visible.
    EXPECT_TRUE(item("B").IsVisible());
}

TEST_F(ItemManagerTest, ARecordThatDoesNotFitChangesNoItem) {
    build(rect("a"), "[A]\nObject = a\n");
    frame();
    const std::string good = record(item("A"));
    std::string hidden = good;
    // Visible is cleared so that any partial apply would show up as a hidden A.
    hidden[1] = 0;
    // Each body breaks the record in a different way: a count the data cannot hold, a valid first
    // record followed by a cut-off one, user data with no ending zero, and extra bytes after the
    // end. In every case no item may change, not even from the valid first record.
    const struct {
        const char* what;
        std::string body;
    } cases[] = {
        {"a count far past the record", u32(0x40000000) + z("A") + hidden},
        {"a record cut short", u32(2) + z("A") + hidden + z("A") + good.substr(0, 20)},
        {"a user data without its end", u32(1) + z("A") + hidden.substr(0, 28) + "abc"},
        {"bytes after the last item", u32(1) + z("A") + hidden + "x"},
    };
    for (const auto& c : cases) {
        log.clear();
        EXPECT_FALSE(load(c.body)) << c.what;
        EXPECT_TRUE(log.contains("refused")) << c.what << "\n" << log.raw();
        // A stays visible even where the valid hidden record came first, so the load is all or
        // nothing.
        EXPECT_TRUE(item("A").IsVisible()) << c.what;
    }
}

}  // namespace

namespace {

// A clone is made by its source's kind and keeps what that kind read.
TEST_F(ItemManagerTest, AClonedItemKeepsWhatItsKindRead) {
    build(rect("gate") + rect("lens") + rect("box"),
          "[Gate]\nClass = Door\nObject = gate\nUseRoom = Yard\n"
          "[Lens]\nClass = ZoomRoom\nObject = lens\nUseRoom = Desk\n"
          "[Box]\nClass = Container\nObject = box\nContainerShow = Key,Coin\nContainerHide = Lid\n");
    CSpyItem* door = manager->CloneItem("Gate", "Gate2", nullptr, nullptr);
    ASSERT_NE(door, nullptr);
    // The clone keeps its source's class, so the static casts below are sound.
    ASSERT_EQ(door->GetClassName(), "Door");
    EXPECT_EQ(static_cast<CSpyItemDoor*>(door)->GetJumpRoomName(), "Yard");

    CSpyItem* zoom = manager->CloneItem("Lens", "Lens2", nullptr, nullptr);
    ASSERT_NE(zoom, nullptr);
    ASSERT_EQ(zoom->GetClassName(), "ZoomRoom");
    EXPECT_EQ(static_cast<CSpyItemZoomRoom*>(zoom)->GetZoomRoomName(), "Desk");

    CSpyItem* box = manager->CloneItem("Box", "Box2", nullptr, nullptr);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->GetClassName(), "Container");
    const auto* container = static_cast<CSpyItemContainer*>(box);
    EXPECT_EQ(container->GetShowNames(), (std::vector<std::string>{"Key", "Coin"}));
    EXPECT_EQ(container->GetHideNames(), (std::vector<std::string>{"Lid"}));
    EXPECT_EQ(box->GetName(), "Box2");
    // Like CreateEmptyItem, the clone's object is its new name in lower case.
    EXPECT_EQ(box->GetObjectName(), "box2");
}

}  // namespace
