/*
 * Tests CInventory, the strip that shows a personage's items in cells over a panel area: how cells
 * are fitted, how items are placed, scrolled by the panel's arrow state, picked or dropped by a
 * point, found by name, and saved and read back. PanelStandIn gives the area and takes the arrow
 * and enabled flags the inventory sets. RoomsStandIn maps room names to item managers, so a loaded
 * record's full names such as "Hall:A" become items again. Each test first builds its rooms with
 * room() or hallItems(), then calls init() with an area width; tests that loop call
 * inventory.Reset() before each init().
 */
#include "game/rooms/CInventory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/rooms/CInventoryPanel.h"
#include "game/rooms/PanelStandIn.h"
#include "game/save/SaveBytes.h"
#include "game/save/SaveLoadSystem.h"
#include "game/scene/CRoomItemsFinder.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyItemManager.h"
#include "game/scene/CSpyObjManager.h"
#include "game/scene/CSpyObject.h"
#include "game/scene/SceneFixture.h"
#include "support/TestSupport.h"

using game_test::bytes;
using game_test::f32;
using game_test::hex;
using game_test::readerOver;
using game_test::u32;
using game_test::written;
using game_test::z;

namespace {

using rooms_test::PanelStandIn;

// The rooms of an investigation, each an item manager.
class RoomsStandIn : public CRoomItemsFinder {
public:
    // Finds the room first. An unknown room or an unknown item gives null, and so gives false
    // here.
    bool IsItemExistInRoom(const std::string& room, const std::string& item) const override {
        return GetItemFromRoom(room, item) != nullptr;
    }
    CSpyItem* GetItemFromRoom(const std::string& room, const std::string& item) const override {
        const auto it = rooms.find(room);
        return it == rooms.end() ? nullptr : it->second->GetItem(item);
    }
    // Not owned: the managers belong to the fixture's managers vector.
    std::map<std::string, CSpyItemManager*> rooms;
};

// The area's left edge, top and height, and the size of each item's object. Items stand at y 600 +
// (50 - 20) / 2 = 615.
constexpr int kLeft = 10;
constexpr int kTop = 600;
constexpr int kHeight = 50;
constexpr int kItemWidth = 30;
constexpr int kItemHeight = 20;

class InventoryTest : public scene_test::PlainSceneTest {
protected:
    // A room whose items are `names`, each with a 30 x 20 main object.
    CSpyItemManager& room(const std::string& roomName, const std::vector<std::string>& names) {
        auto folder = std::make_unique<vorn_test::TempDir>();
        std::string objects, items;
        for (const std::string& name : names) {
            objects += "[o_" + name + "]\nClass = object\nX = 0\nY = 0\n";
            items += "[" + name + "]\nObject = o_" + name + "\n";
        }
        folder->write("objects.ini", objects);
        folder->write("items.ini", items);
        auto manager = std::make_unique<CSpyItemManager>();
        manager->CreateItems(nullptr, roomName, folder->path() + "/");
        manager->ResetAll();
        for (const std::string& name : names)
            manager->GetObjManager()
                .GetObject("o_" + name)
                ->Init("o_" + name, roomName, D3DXVECTOR2(0, 0), kItemWidth, kItemHeight);
        finder.rooms[roomName] = manager.get();
        folders.push_back(std::move(folder));
        managers.push_back(std::move(manager));
        return *managers.back();
    }
    // The items I0 .. I<count-1> of the room "Hall".
    std::vector<CSpyItem*> hallItems(int count) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) names.push_back("I" + std::to_string(i));
        CSpyItemManager& hall = room("Hall", names);
        std::vector<CSpyItem*> out;
        for (const std::string& name : names) out.push_back(hall.GetItem(name));
        return out;
    }
    // An inventory on an area `width` wide, holding `items` added in order.
    void init(int width, const std::vector<CSpyItem*>& items = {}) {
        // A new panel is made on every call, with the fixed left edge, top and height. Loops call
        // inventory.Reset() before calling this again.
        panel = std::make_unique<PanelStandIn>(aRect(kLeft, kTop, static_cast<unsigned short>(width), kHeight));
        inventory.OneTimeInit("Alice", panel.get(), &finder);
        for (CSpyItem* item : items) inventory.AddItem(item);
    }
    // Where the item in visible cell `cell` stands.
    float cellX(int cell) const {
        // With a 300-wide area, cell 2 stands at 17 + 2 * 41 = 99.
        return static_cast<float>(inventory.GetFirstCellX() + cell * CInventory::kCellPitch);
    }
    std::string strip() const {
        std::string out;
        // Full names, separated by spaces, for example "Hall:A Hall:B".
        for (const CSpyItem* item : inventory.GetItems()) out += (out.empty() ? "" : " ") + item->GetFullName();
        return out;
    }

    RoomsStandIn finder;
    std::vector<std::unique_ptr<vorn_test::TempDir>> folders;
    std::vector<std::unique_ptr<CSpyItemManager>> managers;
    std::unique_ptr<PanelStandIn> panel;
    CInventory inventory;
};

TEST_F(InventoryTest, CellsAreFittedAndCentredInTheArea) {
    struct Case {
        int width;
        int cells;
        int firstX;
    };
    // 300: (300 - 4) / 41 = 7 cells, remainder 9, 3 + 4.5 truncated.
    for (const Case c :
         {Case{300, 7, kLeft + 7}, Case{45, 1, kLeft + 3}, Case{85, 1, kLeft + 23}, Case{86, 2, kLeft + 3}}) {
        // For 85: (85 - 4) / 41 gives 1 cell with 40 left over, so the first cell is at 3 + 20 =
        // 23. For 45: 41 / 41 gives 1 cell with nothing left over, so it is at 3.
        init(c.width);
        EXPECT_EQ(inventory.GetCellCount(), c.cells) << c.width;
        EXPECT_EQ(inventory.GetFirstCellX(), c.firstX) << c.width;
    }
    EXPECT_EQ(inventory.GetEntityName(), "Inventory : Alice");
    // Each width here fits at least one cell, so the zero-cell warning never appears.
    EXPECT_FALSE(log.contains("no whole cell")) << log.raw();
}

// Three items fit in seven cells, so nothing scrolls, each item sits in the cell of its own index,
// and both arrows stay off.
TEST_F(InventoryTest, ItemsArePlacedInTheirCells) {
    const std::vector<CSpyItem*> items = hallItems(3);
    init(300, items);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(items[i]->IsPlaceInInventory());
        EXPECT_EQ(items[i]->GetCoord().x, cellX(i)) << i;
        EXPECT_EQ(items[i]->GetCoord().y, kTop + (kHeight - kItemHeight) / 2) << i;
    }
    EXPECT_FALSE(panel->leftArrow);
    EXPECT_FALSE(panel->rightArrow);
}

// Ten items in seven cells start at index 10 - 7 = 3, so the last item fills the last cell. The
// eleventh moves the start to 4. The left arrow is on because items lie before the view, and the
// right arrow is off because none lie after it.
TEST_F(InventoryTest, AddingPastTheLastCellScrollsTheNewItemIntoIt) {
    const std::vector<CSpyItem*> items = hallItems(11);
    init(300, std::vector<CSpyItem*>(items.begin(), items.begin() + 10));
    ASSERT_EQ(inventory.GetFirstVisibleIndex(), 3u);
    inventory.AddItem(items[10]);
    EXPECT_EQ(inventory.GetFirstVisibleIndex(), 4u);
    EXPECT_EQ(items[10]->GetCoord().x, cellX(6)) << "in the last cell";
    EXPECT_EQ(items[4]->GetCoord().x, cellX(0));
    EXPECT_TRUE(panel->leftArrow);
    EXPECT_FALSE(panel->rightArrow);
}

// Eight items start at index 1. Picking item 7 from the last cell leaves the start at 1, so that
// cell is empty, and the item keeps its placed flag.
TEST_F(InventoryTest, TakingTheLastItemKeepsTheViewWithAnEmptyCell) {
    const std::vector<CSpyItem*> items = hallItems(8);
    init(300, items);
    ASSERT_EQ(inventory.GetFirstVisibleIndex(), 1u);
    ASSERT_TRUE(panel->leftArrow);
    const int x = static_cast<int>(items[7]->GetCoord().x) + 5;
    EXPECT_EQ(inventory.AttemptPickItem(x, kTop + 1), items[7]);
    EXPECT_EQ(inventory.GetItemsCount(), 7u);
    EXPECT_EQ(inventory.GetFirstVisibleIndex(), 1u);
    EXPECT_TRUE(panel->leftArrow);
    EXPECT_FALSE(panel->rightArrow);
    EXPECT_TRUE(items[7]->IsPlaceInInventory()) << "whoever takes the item decides its flag";

    EXPECT_EQ(inventory.AttemptPickItem(kLeft - 1, kTop + 1), nullptr) << "left of the area";
    // The bottom edge at 600 + 50 is outside the area.
    EXPECT_EQ(inventory.AttemptPickItem(x, kTop + kHeight), nullptr) << "below the area";
    // Two pixels past a 30-wide item falls in the 11-pixel gap before the next cell's 41-pixel
    // pitch, so nothing is picked.
    const int gap = static_cast<int>(items[1]->GetCoord().x) + kItemWidth + 2;
    EXPECT_EQ(inventory.AttemptPickItem(gap, kTop + 1), nullptr) << "between two items";
    EXPECT_EQ(inventory.GetItemsCount(), 7u);
}

// Nine items start at index 2. Each arrow frame moves the start by one and sets the offset a full
// cell, 41, the other way. Each 1/30-second frame then moves the offset 10 pixels toward 0,
// stopping at 0 exactly: -41 becomes -31, and 41 becomes 31.
TEST_F(InventoryTest, AnArrowScrollsOneCellAndTheStripSlidesBack) {
    const std::vector<CSpyItem*> items = hallItems(9);
    init(300, items);
    ASSERT_EQ(inventory.GetFirstVisibleIndex(), 2u);
    const float dt = 1.0f / 30;

    panel->state = CInventoryPanel::kStateArrowLeft;
    inventory.FrameMove(dt);
    EXPECT_EQ(inventory.GetFirstVisibleIndex(), 1u);
    EXPECT_NEAR(inventory.GetScrollOffset(), -31, 1e-3);
    // The state moves off the arrow state, and the four frames take the offset from -31 to -21,
    // -11, -1 and then 0.
    panel->state = 2;
    for (int i = 0; i < 4; ++i) inventory.FrameMove(dt);
    ASSERT_EQ(inventory.GetScrollOffset(), 0);
    // Item 8 is out of sight to the right of cells 1 to 7, so the right arrow is on.
    EXPECT_TRUE(panel->rightArrow);

    panel->state = CInventoryPanel::kStateArrowRight;
    inventory.FrameMove(dt);
    panel->state = 2;
    EXPECT_EQ(inventory.GetFirstVisibleIndex(), 2u);
    EXPECT_NEAR(inventory.GetScrollOffset(), 41 - 10, 1e-3);
    // The strip moves on from where it stood: the new first item one cell
    // right of its place, the one sliding out still placed left of it.
    EXPECT_NEAR(items[2]->GetCoord().x, cellX(0) + 31, 1e-3);
    EXPECT_NEAR(items[1]->GetCoord().x, cellX(0) - 10, 1e-3);
    const float expected[] = {21, 11, 1, 0};
    for (const float offset : expected) {
        inventory.FrameMove(dt);
        EXPECT_NEAR(inventory.GetScrollOffset(), offset, 1e-3);
    }
    EXPECT_EQ(inventory.GetScrollOffset(), 0) << "stops at 0, never past it";
    EXPECT_EQ(items[2]->GetCoord().x, cellX(0));
    // Cells now show items 2 to 8, the last item, so the right arrow turns off.
    EXPECT_FALSE(panel->rightArrow);

    panel->state = CInventoryPanel::kStateArrowRight;
    inventory.FrameMove(dt);
    EXPECT_EQ(inventory.GetFirstVisibleIndex(), 2u) << "nothing more to the right";
    EXPECT_EQ(inventory.GetScrollOffset(), 0);
}

// Nine held items start at index 2, with cells from x 17. Dropping left of the cells inserts
// before the first visible item. x 100 falls in cell 2, which starts at 99, so index 2 + 2 = 4.
// Right of the cells inserts at the end. When scrolled to start at 1, so that item 8 is hidden, it
// inserts before that hidden item. Every drop clears the scroll offset.
TEST_F(InventoryTest, DroppedItemsGoIntoTheCellUnderThePoint) {
    const std::vector<CSpyItem*> items = hallItems(14);
    const std::vector<CSpyItem*> held(items.begin(), items.begin() + 9);
    struct Case {
        const char* what;
        bool scrolledLeft;  // first visible index 1 instead of 2
        int x;
        size_t index;  // in the strip
    };
    const int right = kLeft + 300;
    const std::vector<Case> cases = {
        {"left of the cells: before the first visible item", false, kLeft + 2, 2},
        {"in the third cell", false, kLeft + 3 + 2 * CInventory::kCellPitch + 5, 4},
        {"right of the cells: after the visible cells, at the end", false, right - 2, 9},
        {"on the margin's edge: the last cell", false, right - 3, 9},
        {"right of the cells with an item out of sight after them", true, right - 2, 8},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // The strip is emptied and built again for each case, and each case drops its own item,
        // items[9 + i].
        inventory.Reset();
        init(300, held);
        if (cases[i].scrolledLeft) {
            panel->state = CInventoryPanel::kStateArrowLeft;
            // The arrow frame has no slide time, so the start is at 1 with the offset a full cell
            // when the drop happens.
            inventory.FrameMove(0);
            panel->state = 2;
        }
        ASSERT_EQ(inventory.GetFirstVisibleIndex(), cases[i].scrolledLeft ? 1u : 2u);
        CSpyItem* dropped = items[9 + i];
        // The flag is cleared first, so its being set afterwards shows that InsertItem placed the
        // item.
        dropped->SetPlaceInInventory(false);
        EXPECT_TRUE(inventory.InsertItem(cases[i].x, kTop + 10, dropped)) << cases[i].what;
        ASSERT_EQ(inventory.GetItemsCount(), 10u) << cases[i].what;
        EXPECT_EQ(inventory.GetItems()[cases[i].index], dropped) << cases[i].what;
        EXPECT_TRUE(dropped->IsPlaceInInventory()) << cases[i].what;
        EXPECT_EQ(inventory.GetScrollOffset(), 0) << cases[i].what;
    }
    inventory.Reset();
    // With an empty strip, points left of or above the area are refused and nothing is added.
    EXPECT_FALSE(inventory.InsertItem(kLeft - 1, kTop + 10, items[13])) << "outside the area";
    EXPECT_FALSE(inventory.InsertItem(kLeft + 5, kTop - 1, items[13])) << "above the area";
    EXPECT_EQ(inventory.GetItemsCount(), 0u);
}

// GetItem and IsItemExist match an item's own name, not its full name. Both keys are named "Key",
// so the one added first, from the cellar, is found first, and PopItem takes them out in the order
// they were added.
TEST_F(InventoryTest, NamesMatchTheOwnNameAndFindTheEarlierItem) {
    CSpyItem* hallKey = room("Hall", {"Key", "Lamp"}).GetItem("Key");
    CSpyItem* cellarKey = room("Cellar", {"Key"}).GetItem("Key");
    init(300, {cellarKey, hallKey});
    EXPECT_EQ(inventory.GetItem("Key"), cellarKey);
    EXPECT_TRUE(inventory.IsItemExist("Key"));
    EXPECT_FALSE(inventory.IsItemExist("Cellar:Key")) << "not the full name";
    EXPECT_EQ(inventory.PopItem("Key"), cellarKey);
    EXPECT_EQ(inventory.PopItem("Key"), hallKey);
    EXPECT_EQ(inventory.PopItem("Key"), nullptr);
    EXPECT_EQ(inventory.GetItemsCount(), 0u);
}

// Disabling hides both arrows. Enabling shows the left one again, because nine items are still
// scrolled.
TEST_F(InventoryTest, EnablingCoversTheStripAndHidesTheArrows) {
    init(300, hallItems(9));
    ASSERT_TRUE(panel->leftArrow);
    inventory.Enable(false);
    EXPECT_FALSE(panel->enabled);
    EXPECT_FALSE(panel->leftArrow);
    EXPECT_FALSE(panel->rightArrow);
    inventory.Enable(true);
    EXPECT_TRUE(panel->enabled);
    EXPECT_TRUE(panel->leftArrow);
}

// An area without a whole cell (or none at all) keeps its items and never
// places, draws or scrolls them.
TEST_F(InventoryTest, AnAreaWithoutACellHoldsItemsButShowsNone) {
    const std::vector<CSpyItem*> items = hallItems(3);
    // 40 and 44 are too narrow, since (width - 4) / 41 is 0, and 0 has no area at all. Each init
    // logs the warning once. Later frames, arrow states and picks change nothing.
    for (const int width : {40, 44, 0}) {
        log.clear();
        inventory.Reset();
        init(width, items);
        EXPECT_EQ(inventory.GetCellCount(), 0) << width;
        EXPECT_EQ(log.count("no whole cell"), 1u) << log.raw();
        EXPECT_EQ(inventory.GetItemsCount(), 3u) << width;
        EXPECT_EQ(inventory.GetFirstVisibleIndex(), 0u) << width;
        EXPECT_FALSE(panel->leftArrow);
        EXPECT_FALSE(panel->rightArrow);
        panel->state = CInventoryPanel::kStateArrowRight;
        inventory.FrameMove(0.1f);
        panel->state = 2;
        EXPECT_EQ(inventory.GetFirstVisibleIndex(), 0u) << width;
        EXPECT_EQ(inventory.GetScrollOffset(), 0) << width;
        EXPECT_EQ(inventory.AttemptPickItem(kLeft + 1, kTop + 1), nullptr) << width;
        EXPECT_EQ(log.count("no whole cell"), 1u) << "logged once, not per frame";
    }
    // The x of 0 is the coordinate from the object's own setup, never changed by the inventory.
    EXPECT_EQ(items[0]->GetCoord().x, 0) << "never placed";
    // A point in the 40-pixel area still takes a dropped item, at the end.
    inventory.Reset();
    init(40, {});
    EXPECT_TRUE(inventory.InsertItem(kLeft + 20, kTop + 1, items[1]));
    EXPECT_EQ(inventory.GetItemsCount(), 1u);
}

// With no panel, adding, enabling and frames still run, and the item is kept.
TEST_F(InventoryTest, WithoutAPanelNothingIsShown) {
    const std::vector<CSpyItem*> items = hallItems(2);
    inventory.OneTimeInit("Bob", nullptr, nullptr);
    inventory.AddItem(items[0]);
    inventory.Enable(false);
    inventory.FrameMove(0.1f);
    EXPECT_EQ(inventory.GetItemsCount(), 1u);
    EXPECT_FALSE(inventory.InsertItem(0, 0, items[1])) << "an empty area holds no point";
}

// --- the record ------------------------------------------------------------------

TEST_F(InventoryTest, SavesTheFullNamesTheIndexAndTheOffset) {
    // Hall:A and Cellar:A share the own name "A". The record keeps full names, so both come back
    // as the right items.
    CSpyItem* a = room("Hall", {"A", "B"}).GetItem("A");
    CSpyItem* b = managers[0]->GetItem("B");
    CSpyItem* cellarA = room("Cellar", {"A"}).GetItem("A");
    // A 45-wide area has one cell, so three items start at index 2. One left-arrow frame of 0.02 s
    // gives -41 + 6 = -35.
    init(45, {a, cellarA, b});
    ASSERT_EQ(inventory.GetFirstVisibleIndex(), 2u);
    panel->state = CInventoryPanel::kStateArrowLeft;
    inventory.FrameMove(0.02f);
    ASSERT_NEAR(inventory.GetScrollOffset(), -35, 1e-3);

    SaveWriter out;
    inventory.SaveSelf(nullptr, out);
    // The golden record holds two item counts of 3, the three zero-terminated full names, the
    // first visible index, and the offset as a float.
    const std::string golden =
        u32(3) + u32(3) + z("Hall:A") + z("Cellar:A") + z("Hall:B") + u32(1) + f32(inventory.GetScrollOffset());
    EXPECT_EQ(hex(written(out)), hex(golden));

    CInventory back;
    // The second inventory has its own panel over the same area and the same finder, so it must
    // rebuild the same items by full name.
    PanelStandIn otherPanel(panel->area);
    back.OneTimeInit("Alice", &otherPanel, &finder);
    SaveReader in = readerOver(golden);
    back.LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(back.GetItems(), inventory.GetItems());
    EXPECT_EQ(back.GetFirstVisibleIndex(), 1u);
    EXPECT_EQ(back.GetScrollOffset(), inventory.GetScrollOffset());
    EXPECT_FALSE(log.contains("Not found")) << log.raw();
}

// Hall:Gone is in no room, so it is dropped. The two others keep their order, and one log line
// gives the count of missing items.
TEST_F(InventoryTest, SavedItemsThatAreGoneAreDroppedWithALogLine) {
    room("Hall", {"A", "B"});
    init(300);
    const std::string record = u32(3) + u32(3) + z("Hall:A") + z("Hall:Gone") + z("Hall:B") + u32(0) + f32(0);
    SaveReader in = readerOver(record);
    inventory.LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    EXPECT_EQ(strip(), "Hall:A Hall:B");
    EXPECT_TRUE(log.contains("CInventory::LoadSelf(). Not found 1 saved item(s)!")) << log.raw();
}

// One cell is 41 wide. An offset from -41 to 41 is kept, and any other value, NaN or an infinity
// becomes 0. An index not below the number of items found clears both the index and the offset.
// Item coordinates stay finite in every case.
TEST_F(InventoryTest, StoredValuesAreCheckedBeforeUse) {
    room("Hall", {"A", "B"});
    init(45);
    struct Case {
        const char* what;
        uint32_t firstVisible;
        float offset;
        uint32_t wantFirst;
        float wantOffset;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Case> cases = {
        {"an offset within a cell is kept", 1, -41, 1, -41},
        {"a positive one too", 1, 20.5f, 1, 20.5f},
        {"past a cell", 1, 41.5f, 1, 0},
        {"past a cell to the left", 1, -1e9f, 1, 0},
        {"not a number", 1, nan, 1, 0},
        {"infinite", 1, -inf, 1, 0},
        {"an index past the items found clears both", 2, 20, 0, 0},
        {"a huge index too", 0xFFFFFFFF, 20, 0, 0},
    };
    for (const Case& c : cases) {
        const std::string record = u32(2) + u32(2) + z("Hall:A") + z("Hall:B") + u32(c.firstVisible) + f32(c.offset);
        SaveReader in = readerOver(record);
        inventory.LoadSelf(nullptr, in);
        ASSERT_FALSE(in.failed()) << c.what << ": " << in.error();
        EXPECT_EQ(inventory.GetFirstVisibleIndex(), c.wantFirst) << c.what;
        EXPECT_EQ(inventory.GetScrollOffset(), c.wantOffset) << c.what;
        EXPECT_TRUE(std::isfinite(managers[0]->GetItem("A")->GetCoord().x)) << c.what;
    }
}

// Either count being larger than the other refuses the record. The error names the personage, and
// the strip is left holding A.
TEST_F(InventoryTest, ARecordWhoseCountsDifferIsRefused) {
    room("Hall", {"A", "B"});
    init(300, {managers[0]->GetItem("A")});
    for (const std::string& record : {u32(2) + u32(1) + z("Hall:B") + u32(0) + f32(0),
                                      u32(1) + u32(2) + z("Hall:A") + z("Hall:B") + u32(0) + f32(0)}) {
        SaveReader in = readerOver(record);
        inventory.LoadSelf(nullptr, in);
        EXPECT_TRUE(in.failed());
        EXPECT_NE(in.error().find("Alice"), std::string::npos) << "names the personage: " << in.error();
        EXPECT_EQ(strip(), "Hall:A") << "the strip is left as it was";
    }
    // The counts agree, but the record ends before the offset, so reading fails and the strip is
    // left unchanged.
    std::string cut = u32(1) + u32(1) + z("Hall:B") + u32(0);
    SaveReader in = readerOver(cut);
    inventory.LoadSelf(nullptr, in);
    EXPECT_TRUE(in.failed()) << "the offset is missing";
    EXPECT_EQ(strip(), "Hall:A");
}

// Through the save system, as a personage loads its inventory: a refused
// record is one log line that names the personage.
TEST_F(InventoryTest, ARefusedRecordIsLoggedWithThePersonage) {
    room("Hall", {"A"});
    init(300, {managers[0]->GetItem("A")});
    const std::string file = dir / "game.save";
    CInventory writer;
    writer.OneTimeInit("Alice", nullptr, &finder);
    writer.AddItem(managers[0]->GetItem("A"));
    SaveLoadSystem system;
    system.BeginSave(file, SaveLoadSystem::SAVED_GAME_VERSION);
    system.SaveEntity(&writer);
    ASSERT_TRUE(system.Finish());

    // The first count made 2, the list still of one name: the record's
    // data starts after the header, the name and its length.
    std::string bytes = game_test::unscrambled(vorn_test::readFile(file));
    // 8 + 17 characters of "Inventory : Alice" + 1 + 4 puts the two counts at byte 30.
    const size_t data = 8 + std::string("Inventory : Alice").size() + 1 + 4;
    ASSERT_EQ(bytes.substr(data, 8), u32(1) + u32(1));
    // Only the first count becomes 2, and the file is sealed again from the bytes without their
    // last four.
    bytes.replace(data, 4, u32(2));
    vorn_test::writeFile(file, game_test::sealed(bytes.substr(0, bytes.size() - 4)));

    // The inventory is emptied first, so a count of 0 afterwards shows that the refused load added
    // nothing.
    inventory.PopItem("A");
    ASSERT_TRUE(system.BeginLoad(file, SaveLoadSystem::SAVED_GAME_VERSION));
    // The load is refused, and exactly one log line names Alice and gives both counts.
    EXPECT_FALSE(system.LoadEntity(&inventory));
    system.Finish();
    EXPECT_EQ(log.count("refused: inventory of 'Alice': item count 2 differs from the name list's count 1"), 1u)
        << log.raw();
    EXPECT_EQ(inventory.GetItemsCount(), 0u);
}

}  // namespace
