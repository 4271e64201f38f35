// Answer cells on the kit's room: how the cells are laid out from their
// markers, what a click selects, the check of the table, building again,
// settings that do not fit, and the record with what it refuses.

#include "game/puzzles/kit/controls/cCellsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/puzzles/kit/KitFixture.h"
#include "game/save/SaveBytes.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "platform/MacInput.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/input/aInputServer.h"

namespace {

using game_test::hex;
using game_test::readerOver;
using game_test::u32;
using game_test::written;
using game_test::z;

// The value is written as two little-endian bytes, low byte first. For example, u16(3) gives 03 00
// and u16(-1) gives FF FF.
std::string u16(int v) { return game_test::bytes({v & 0xFF, (v >> 8) & 0xFF}); }

// The fixture runs on the kit's room "Desk". Tests drive the cells table through the real input
// server.
class CellsTest : public kit_test::KitTest {
protected:
    void SetUp() override {
        MacResetInput();
        KitTest::SetUp();
        // The input server is created after the kit is set up. TearDown destroys it before the
        // kit.
        input = std::make_unique<aInputServer>();
        // Two markers 8 x 6, and a plain item that is no one's marker.
        makeItem("EYES", 10, 20, 8, 6);
        makeItem("HAIR", 10, 40, 8, 6);
        makeItem("OTHER", 100, 100, 4, 4);
        log.clear();
    }
    void TearDown() override {
        input.reset();
        KitTest::TearDown();
        MacResetInput();
    }

    // The section "Cells" with the keys given (each "key=value").
    void init(const std::vector<std::pair<std::string, std::string>>& keys, bool withSection = true) {
        // A new options file is built on each call. Passing withSection false leaves it empty, so
        // Init finds no "Cells" section at all.
        aOptionsFile options;
        if (withSection) options.createSection("Cells");
        for (const auto& [key, value] : keys) options.set("Cells", key, value);
        // The counter numbers the cells. After each build it has grown by the number of cells
        // made.
        cells.Init(options, "Cells", room("Desk"), counter);
    }
    // The standard table has EYES with 3 cells and HAIR with 2. The gap is 5 across and -1 down.
    // EYES accepts index 1 and HAIR accepts index 0.
    void standard() { init({{"dx", "5"}, {"dy", "-1"}, {"groups", "EYES, 3, HAIR, 2"}, {"EYES", "1"}, {"HAIR", "0"}}); }

    CSpyItem& item(const std::string& name) { return *room("Desk").GetSpyItemManager().FindItem(name); }
    // A placement is formatted as "x,y wxh", with the coordinates truncated to ints.
    static std::string where(const CSpyItem* it) {
        const D3DXVECTOR2 at = it->GetCoord();
        return std::to_string(int(at.x)) + "," + std::to_string(int(at.y)) + " " + std::to_string(it->GetWidth()) +
               "x" + std::to_string(it->GetHeight());
    }
    // This returns the cells of every menu, in order, as "name placement" strings.
    std::vector<std::string> layout() {
        std::vector<std::string> out;
        for (const cCellsMenu& menu : cells.GetMenus())
            for (const CSpyItem* cell : menu.GetCells()) out.push_back(cell->GetName() + " " + where(cell));
        return out;
    }
    // A frame with the mouse at the point and the left button as given,
    // then the table's step.
    void at(int x, int y, bool down) {
        // The mouse position and button state are set before readEvents, so the input server
        // reports this frame's state to Update.
        MacSetWindowMouse(x, y);
        MacSetMouseButtons(down ? 1 : 0);
        input->readEvents();
        cells.Update();
    }
    void clickAt(int x, int y) {
        // The first release makes the press a fresh edge even if the button was held before.
        at(x, y, false);
        at(x, y, true);
        at(x, y, false);
    }
    std::vector<int> selections() {
        std::vector<int> out;
        // A selection of -1 means no cell is selected in that menu.
        for (const cCellsMenu& menu : cells.GetMenus()) out.push_back(menu.GetSelected());
        return out;
    }

    std::unique_ptr<aInputServer> input;
    cCellsManager cells;
    int counter = 0;
};

// ---- layout

TEST_F(CellsTest, CellsStepFromTheirMarkerByItsSizeAndTheGaps) {
    // A gap of 0 or more advances by the marker's size plus the gap, while a negative gap does not
    // advance along that axis. For example, dx 5 steps x by 8+5=13 (10, 23, 36), and dy 2 steps y
    // by 6+2=8 (20, 28, 36).
    const struct {
        const char* dx;
        const char* dy;
        std::vector<std::string> cells;
    } cases[] = {
        {"5",
         "-1",
         {"_cellmenu_1 10,20 8x6", "_cellmenu_2 23,20 8x6", "_cellmenu_3 36,20 8x6", "_cellmenu_4 10,40 8x6",
          "_cellmenu_5 23,40 8x6"}},
        {"-1",
         "2",
         {"_cellmenu_1 10,20 8x6", "_cellmenu_2 10,28 8x6", "_cellmenu_3 10,36 8x6", "_cellmenu_4 10,40 8x6",
          "_cellmenu_5 10,48 8x6"}},
        {"0",
         "0",
         {"_cellmenu_1 10,20 8x6", "_cellmenu_2 18,26 8x6", "_cellmenu_3 26,32 8x6", "_cellmenu_4 10,40 8x6",
          "_cellmenu_5 18,46 8x6"}},
    };
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("dx ") + c.dx + " dy " + c.dy);
        // "LONELY" has no count after it, so it forms no group.
        init({{"dx", c.dx}, {"dy", c.dy}, {"groups", "EYES, 3, HAIR, 2, LONELY"}});
        // Each table goes on numbering its cells from the room's counter.
        std::vector<std::string> expected = c.cells;
        // Index 10 is the digit after "_cellmenu_". On the second pass, made is 5, so
        // "_cellmenu_1" becomes "_cellmenu_6".
        for (std::string& cell : expected) cell.replace(10, 1, std::to_string(made + (cell[10] - '0')));
        EXPECT_EQ(layout(), expected);
        EXPECT_EQ(cells.GetGroups().size(), 2u) << "an unpaired last name is ignored";
        made += 5;
        EXPECT_EQ(counter, made);
        // Newly built cells start hidden.
        for (const cCellsMenu& menu : cells.GetMenus())
            for (const CSpyItem* cell : menu.GetCells()) EXPECT_FALSE(cell->IsVisible());
    }
}

// ---- clicks

TEST_F(CellsTest, AClickOnACellOfAShownTableSelectsItAndMovesTheMarker) {
    standard();
    EXPECT_EQ(selections(), (std::vector<int>{-1, -1}));
    // The point (25,22) lies inside EYES's second cell, which spans 23 to 31 and 20 to 26.
    clickAt(25, 22);
    EXPECT_EQ(selections(), (std::vector<int>{-1, -1})) << "a hidden table takes no click";

    cells.Show();
    EXPECT_FALSE(item("EYES").IsVisible()) << "no selection, no marker";
    clickAt(25, 22);
    EXPECT_EQ(selections(), (std::vector<int>{1, -1}));
    // The marker moves onto the selected cell's place.
    EXPECT_EQ(where(&item("EYES")), "23,20 8x6");
    EXPECT_TRUE(item("EYES").IsVisible());
    // Between two cells, and below the rows: nothing changes.
    clickAt(20, 22);
    clickAt(25, 60);
    EXPECT_EQ(selections(), (std::vector<int>{1, -1}));
    // Only a press selects: the mouse pressed elsewhere and moved onto a
    // cell does not.
    at(25, 60, true);
    at(12, 42, true);
    EXPECT_EQ(selections(), (std::vector<int>{1, -1}));
    at(12, 42, false);
    at(12, 42, true);
    EXPECT_EQ(selections(), (std::vector<int>{1, 0}));

    cells.Hide();
    EXPECT_FALSE(item("EYES").IsVisible());
    EXPECT_FALSE(item("HAIR").IsVisible());
    cells.Show();
    EXPECT_TRUE(item("EYES").IsVisible()) << "shown again over its selection";

    // Resetting clears every selection and hides each marker back on its first cell.
    cells.ResetSelection();
    EXPECT_EQ(selections(), (std::vector<int>{-1, -1}));
    EXPECT_FALSE(item("EYES").IsVisible());
    EXPECT_EQ(where(&item("EYES")), "10,20 8x6") << "hidden on the first cell";
}

TEST_F(CellsTest, ATableIsRightWhenEveryGroupHoldsAnAcceptedIndex) {
    // EYES accepts 0 or 2. HAIR's answer of -1 means it is right only when it has no selection, so
    // (0,0) is wrong.
    init({{"dx", "5"}, {"dy", "-1"}, {"groups", "EYES, 3, HAIR, 2"}, {"EYES", "0, 2"}, {"HAIR", "-1"}});
    const struct {
        int eyes, hair;
        bool right;
    } cases[] = {{-1, -1, false}, {0, -1, true}, {2, -1, true}, {1, -1, false}, {0, 0, false}, {2, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.eyes) + " " + std::to_string(c.hair));
        // Selections are stored as 16-bit values.
        cells.GetMenus()[0].SetSelected(static_cast<int16_t>(c.eyes));
        cells.GetMenus()[1].SetSelected(static_cast<int16_t>(c.hair));
        EXPECT_EQ(cells.CheckAnswer(), c.right);
    }
}

TEST_F(CellsTest, BuildingAgainKeepsTheSelectionsAndMakesNewCells) {
    standard();
    cells.GetMenus()[0].SetSelected(2);
    cells.GetMenus()[1].SetSelected(1);
    item("EYES").SetVisible(false);
    // Rebuilding keeps the selections but makes new cells, numbered on from the counter: 6 to 10.
    cells.Load(room("Desk"), counter);
    EXPECT_EQ(selections(), (std::vector<int>{2, 1}));
    EXPECT_EQ(cells.GetMenus()[0].GetCells().front()->GetName(), "_cellmenu_6");
    EXPECT_EQ(cells.GetMenus()[1].GetCells().back()->GetName(), "_cellmenu_10");
    EXPECT_EQ(counter, 10);
    // The marker is placed on the kept selection 2, the third EYES cell at x 36.
    EXPECT_EQ(where(&item("EYES")), "36,20 8x6") << "the marker on its kept selection";
    EXPECT_FALSE(cells.CheckAnswer()) << "EYES accepts only 1";
}

// ---- settings that do not fit

TEST_F(CellsTest, AMissingMarkerKeepsItsGroupWithoutCells) {
    // GONE matches no item. Its group keeps an empty menu, so menus and answer lists stay aligned
    // by index, and HAIR's cells are numbered from 1.
    init({{"dx", "5"}, {"dy", "-1"}, {"groups", "GONE, 3, HAIR, 2"}, {"GONE", "-1"}, {"HAIR", "1"}});
    EXPECT_EQ(log.count("GONE"), 2u) << "the item manager's line and the table's\n" << log.raw();
    ASSERT_EQ(cells.GetMenus().size(), 2u) << "menus and answer lists side by side";
    EXPECT_TRUE(cells.GetMenus()[0].GetCells().empty());
    EXPECT_EQ(cells.GetMenus()[1].GetCells().front()->GetName(), "_cellmenu_1");
    cells.Show();
    // The point (12,42) is HAIR's first cell, so the click selects index 0 in the second menu.
    clickAt(12, 42);
    cells.Update();
    EXPECT_EQ(selections(), (std::vector<int>{-1, 0}));
    cells.GetMenus()[1].SetSelected(1);
    EXPECT_TRUE(cells.CheckAnswer()) << "HAIR's answer is checked against HAIR";
}

TEST_F(CellsTest, AGroupWithoutCellsLeavesItsMarkerAlone) {
    // With a count of 0, selection changes leave the marker's visibility and place untouched.
    init({{"dx", "5"}, {"dy", "-1"}, {"groups", "EYES, 0"}});
    item("EYES").SetVisible(true);
    cells.ResetSelection();
    cells.GetMenus()[0].SetSelected(2);
    EXPECT_TRUE(item("EYES").IsVisible());
    EXPECT_EQ(where(&item("EYES")), "10,20 8x6");
}

TEST_F(CellsTest, ACountThatIsNoWholeNumberToThirtyTwoThousandIsReadAsNone) {
    // Each pass tests a count that is not a whole number from 0 to 32767. Text, a fraction, 32768,
    // a negative and an int overflow each give 0 cells with one line.
    for (const char* count : {"x", "2.5", "32768", "-1", "99999999999"}) {
        SCOPED_TRACE(count);
        log.clear();
        // A fresh manager ensures no groups carry over from the previous pass.
        cells = cCellsManager();
        init({{"dx", "5"}, {"dy", "-1"}, {"groups", std::string("EYES, ") + count}});
        ASSERT_EQ(cells.GetGroups().size(), 1u);
        EXPECT_EQ(cells.GetGroups().front().second, 0);
        EXPECT_EQ(log.count("is not a whole number from 0 to 32767"), 1u) << log.raw();
    }
    log.clear();
    // 32767 is the largest count accepted, and it is taken silently.
    init({{"dx", "5"}, {"dy", "-1"}, {"groups", "EYES, 32767"}});
    EXPECT_EQ(cells.GetGroups().front().second, 32767);
    EXPECT_EQ(log.count("whole number"), 0u);
}

TEST_F(CellsTest, ATableWithoutGroupsIsToldOnceAndNeverRight) {
    const struct {
        const char* what;
        bool section;
        std::vector<std::pair<std::string, std::string>> keys;
    } cases[] = {
        {"no section", false, {}},
        {"no groups key", true, {{"dx", "1"}, {"dy", "1"}}},
        {"empty groups", true, {{"dx", "1"}, {"dy", "1"}, {"groups", ""}}},
    };
    // Whether the section is missing, has no "groups" key, or has an empty one, the table builds
    // no menus, can never be right, and says so once.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        init(c.keys, c.section);
        EXPECT_TRUE(cells.GetMenus().empty());
        EXPECT_FALSE(cells.CheckAnswer());
        EXPECT_EQ(log.count("is never right"), 1u) << log.raw();
    }
}

// ---- the record

std::string menuBytes(const std::vector<std::string>& cellNames, const std::string& marker, int selected, bool visible,
                      bool pending) {
    // A menu record is laid out as follows: a u32 cell count, then each cell name with the "Desk:"
    // prefix (empty for a null cell), the marker's name, a u16 selection, a visible byte and a
    // pending-refresh byte.
    std::string out = u32(static_cast<uint32_t>(cellNames.size()));
    for (const std::string& name : cellNames) out += z(name.empty() ? "" : "Desk:" + name);
    return out + z(marker.empty() ? "" : "Desk:" + marker) + u16(selected) + char(visible) + char(pending);
}

std::string tableBytes(const std::string& groups, const std::string& answers, const std::string& menus, int dx = 5,
                       int dy = -1) {
    // A table record is the u16 gaps, then the groups, then the answers, then one record per menu.
    return u16(dx) + u16(dy) + groups + answers + menus;
}

// The groups section is a u32 count followed by each name and its u16 cell count.
const std::string kGroups = u32(2) + z("EYES") + u16(3) + z("HAIR") + u16(2);
// The answers here are two lists, each a u32 length followed by u32 values. EYES gets {1} and HAIR
// gets {0, 1}, unlike the standard table's {1} and {0}.
const std::string kAnswers = u32(2) + u32(1) + u32(1) + u32(2) + u32(0) + u32(1);

TEST_F(CellsTest, TheRecordHoldsTheGapsGroupsAnswersAndEachMenu) {
    standard();
    cells.Show();
    // The point (38,22) is EYES's third cell (36 to 44), so the saved selection is 2.
    clickAt(38, 22);
    SaveWriter out;
    cells.SaveSelf(out, cItemsSaver(rooms.get()));
    const std::string golden =
        tableBytes(kGroups, u32(2) + u32(1) + u32(1) + u32(1) + u32(0),
                   menuBytes({"_cellmenu_1", "_cellmenu_2", "_cellmenu_3"}, "EYES", 2, true, false) +
                       menuBytes({"_cellmenu_4", "_cellmenu_5"}, "HAIR", -1, true, false));
    EXPECT_EQ(hex(written(out)), hex(golden));

    // The inspector's reading.
    SaveReader in = readerOver(golden);
    cCellsManager::Record record;
    // ReadRecord parses the bytes without any table, which lets a record be inspected on its own.
    ASSERT_TRUE(cCellsManager::ReadRecord(in, record)) << in.error();
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(record.dy, -1);
    ASSERT_EQ(record.menus.size(), 2u);
    EXPECT_EQ(record.menus[0].cells.back(), "Desk:_cellmenu_3");
    EXPECT_EQ(record.menus[0].selected, 2);

    // A record that fits brings its selections and a pending refresh,
    // which the next step applies without taking its click. Its gaps and
    // answers are the settings' of the game that saved it: the table keeps
    // its own (an answer mended since judges the game it goes on with).
    cells.ResetSelection();
    cells.Hide();
    // This record carries gaps 9 and 7 and HAIR's answers {0, 1}. Loading takes only its
    // selections, visibility and pending flag.
    const std::string other =
        tableBytes(kGroups, kAnswers,
                   menuBytes({"_cellmenu_1", "_cellmenu_2", "_cellmenu_3"}, "EYES", 1, true, true) +
                       menuBytes({"_cellmenu_4", "_cellmenu_5"}, "HAIR", 0, false, false),
                   9, 7);
    SaveReader back = readerOver(other);
    ASSERT_TRUE(cells.LoadSelf(back, cItemsLoader(rooms.get()))) << back.error();
    EXPECT_TRUE(back.atEnd());
    EXPECT_EQ(selections(), (std::vector<int>{1, 0}));
    EXPECT_EQ(cells.GetAnswers(), (std::vector<std::list<int>>{{1}, {0}}));
    EXPECT_EQ(cells.GetDx(), 5);
    EXPECT_EQ(cells.GetDy(), -1);
    cells.GetMenus()[1].SetSelected(1);
    EXPECT_FALSE(cells.CheckAnswer()) << "HAIR accepts 0 alone, whatever the record accepted";
    cells.GetMenus()[1].SetSelected(0);
    EXPECT_FALSE(item("EYES").IsVisible());
    EXPECT_TRUE(cells.GetMenus()[0].IsRefreshPending());
    // The press lands on EYES's first cell in the step that applies the pending refresh. That step
    // shows the marker but does not take the click.
    MacSetWindowMouse(12, 22);
    MacSetMouseButtons(1);
    input->readEvents();
    cells.Update();
    EXPECT_TRUE(item("EYES").IsVisible()) << "the refresh applied";
    EXPECT_EQ(selections(), (std::vector<int>{1, 0})) << "and the click not taken";
    EXPECT_FALSE(cells.GetMenus()[0].IsRefreshPending());
}

// The table is built with EYES selected at 1. Every refused record must leave that selection and
// the answers as they were.
TEST_F(CellsTest, ARecordThatDoesNotFitTheTableBuiltIsRefused) {
    standard();
    cells.GetMenus()[0].SetSelected(1);
    const std::string eyes = menuBytes({"_cellmenu_1", "_cellmenu_2", "_cellmenu_3"}, "EYES", 2, true, false);
    const std::string hair = menuBytes({"_cellmenu_4", "_cellmenu_5"}, "HAIR", 1, true, false);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"other groups", tableBytes(u32(2) + z("EYES") + u16(3) + z("HAIR") + u16(3), kAnswers, eyes + hair)},
        {"one group", tableBytes(u32(1) + z("EYES") + u16(3), u32(1) + u32(0), eyes)},
        {"an answer list short", tableBytes(kGroups, u32(1) + u32(0), eyes + hair)},
        {"an answer list more", tableBytes(kGroups, kAnswers + u32(0), eyes + hair)},
        {"a cell short",
         tableBytes(kGroups, kAnswers, menuBytes({"_cellmenu_1", "_cellmenu_2"}, "EYES", 1, 1, 0) + hair)},
        {"a null cell",
         tableBytes(kGroups, kAnswers, menuBytes({"_cellmenu_1", "", "_cellmenu_3"}, "EYES", 1, 1, 0) + hair)},
        {"another group's cell",
         tableBytes(kGroups, kAnswers,
                    menuBytes({"_cellmenu_1", "_cellmenu_4", "_cellmenu_3"}, "EYES", 1, 1, 0) + hair)},
        {"another marker",
         tableBytes(kGroups, kAnswers, eyes + menuBytes({"_cellmenu_4", "_cellmenu_5"}, "OTHER", 1, 1, 0))},
        {"a selection past the cells",
         tableBytes(kGroups, kAnswers, eyes + menuBytes({"_cellmenu_4", "_cellmenu_5"}, "HAIR", 2, 1, 0))},
        {"a selection below -1",
         tableBytes(kGroups, kAnswers, eyes + menuBytes({"_cellmenu_4", "_cellmenu_5"}, "HAIR", -2, 1, 0))},
        {"cut short", tableBytes(kGroups, kAnswers, eyes + hair).substr(0, 60)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SaveReader in = readerOver(c.bytes);
        EXPECT_FALSE(cells.LoadSelf(in, cItemsLoader(rooms.get())));
        EXPECT_TRUE(in.failed());
        EXPECT_EQ(selections(), (std::vector<int>{1, -1})) << "nothing changed";
        EXPECT_EQ(cells.GetAnswers(), (std::vector<std::list<int>>{{1}, {0}}));
    }
    // The edge values fit.
    const std::string fits = tableBytes(kGroups, kAnswers, eyes + hair);
    SaveReader in = readerOver(fits);
    EXPECT_TRUE(cells.LoadSelf(in, cItemsLoader(rooms.get()))) << in.error();
    EXPECT_EQ(selections(), (std::vector<int>{2, 1}));
}

}  // namespace
