// List boxes made from GUI scripts, clicked through the platform's mouse and
// keys.

#include "vorn/gui/Listbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vorn/gui/KeyboardFixture.h"
#include "vorn/gui/Scrollbar.h"

namespace {

using GUI::Listbox;
constexpr unsigned kShift = 1, kControl = 2;

std::vector<std::string> g_drawn;

// A row with a number to sort by and a height; it writes down where it is
// drawn and how much time it was given.
class NumberItem : public GUI::ListboxItem {
public:
    NumberItem(int number, float height) : number(number), height(height) {}
    D3DXVECTOR2 GetSize() const override {
        ++s_asked;
        return D3DXVECTOR2(50, height);
    }
    void Render(const aRect& rect) override { g_drawn.push_back(std::to_string(number) + "@" + gui_test::text(rect)); }
    void Update(float dt) override { time += dt; }
    bool IsGreater(const ListboxItem* other) const override {
        ++s_asked;
        return number > static_cast<const NumberItem*>(other)->number;
    }
    bool IsLess(const ListboxItem* other) const override {
        ++s_asked;
        return number < static_cast<const NumberItem*>(other)->number;
    }
    // How often any item was asked its size or compared.
    static inline unsigned long s_asked = 0;
    int number;
    float height;
    float time = 0;
};

class ListboxTest : public gui_test::KeyboardFixture {
protected:
    // A list box at 0,0 of 100 x 100 with the properties, holding items
    // numbered 0 to n - 1 of the given height.
    Listbox& list(const std::string& properties, int n, float height = 20) {
        load("Listbox list\n{\n  AreaRect 0 0 100 100\n" + properties + "}\n");
        Listbox& l = static_cast<Listbox&>(widget("list"));
        for (int i = 0; i < n; ++i) {
            owned.push_back(std::make_unique<NumberItem>(i, height));
            l.AddItem(owned.back().get());
        }
        recorder.watch(l, {"SelectionChanged", "SortingModeChanged", "MultiselectModeChanged"});
        return l;
    }
    // Clicks a point with the modifier keys held.
    void clickWith(int x, int y, unsigned modifiers) {
        if (modifiers & kShift) MacSetKeyDown(KeyCode::Shift, true);
        if (modifiers & kControl) MacSetKeyDown(KeyCode::Control, true);
        click(x, y);
        MacSetKeyDown(KeyCode::Shift, false);
        MacSetKeyDown(KeyCode::Control, false);
        frame();
    }
    static std::string selected(const Listbox& l) {
        std::string out;
        for (unsigned long i = 0; i < l.GetItemsCount(); ++i)
            if (l.GetItem(i)->IsSelected()) out += std::to_string(i);
        return out;
    }
    static std::string order(const Listbox& l) {
        std::string out;
        for (unsigned long i = 0; i < l.GetItemsCount(); ++i)
            out += std::to_string(static_cast<NumberItem*>(l.GetItem(i))->number);
        return out;
    }

    std::vector<std::unique_ptr<NumberItem>> owned;
};

TEST_F(ListboxTest, AClickSelectsOneRow) {
    Listbox& l = list("", 4);
    l.SetItemSelected(1, true);
    recorder.take();
    clickWith(50, 65, 0);  // row 3: 60 to 80
    EXPECT_EQ(selected(l), "3");
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"list:SelectionChanged"}));
    clickWith(50, 65, 0);
    EXPECT_TRUE(recorder.take().empty()) << "the one selected row again";
    clickWith(50, 90, 0);  // below the last row
    EXPECT_EQ(selected(l), "3");
    EXPECT_TRUE(recorder.take().empty());
    clickWith(50, 25, kControl | kShift);
    EXPECT_EQ(selected(l), "1") << "without multiselect the keys do nothing more";

    // Out of range: logged, nothing changes.
    l.SetItemSelected(4, true);
    EXPECT_FALSE(l.IsItemSelected(9));
    EXPECT_TRUE(log.contains("Listbox::SetItemSelected - item index 4 is out of range"));
    EXPECT_TRUE(log.contains("Listbox::IsItemSelected - item index 9 is out of range"));
    EXPECT_EQ(l.GetItemAtPos(-1, 10), Listbox::kNone);
    EXPECT_EQ(l.GetItemAtPos(100, 10), Listbox::kNone);
}

TEST_F(ListboxTest, ControlAndShiftWithMultiselect) {
    Listbox& l = list("  Multiselect 1\n", 6, 15);
    EXPECT_TRUE(l.IsMultiselectEnabled());
    // Each click: the row, the keys, then the selection, the anchor and the
    // number of SelectionChanged events.
    const struct {
        int row;
        unsigned keys;
        const char* selection;
        unsigned long anchor;
        size_t events;
    } clicks[] = {
        {2, 0, "2", 2, 1},
        {5, kShift, "2345", 2, 1},
        {0, kShift, "012", 2, 1},
        {0, kShift, "012", 2, 1},  // nothing changed, still raised
        {4, kControl, "0124", 4, 1},
        {1, kControl, "024", Listbox::kNone, 1},
        {3, kShift, "3", 3, 1},    // no anchor: the row becomes it
        {3, kControl, "3", 3, 0},  // the only selected row stays
        {5, kControl | kShift, "35", 5, 1},
        {1, 0, "1", 1, 1},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.row);
        clickWith(50, c.row * 15 + 7, c.keys);
        EXPECT_EQ(selected(l), c.selection);
        EXPECT_EQ(l.GetAnchor(), c.anchor);
        EXPECT_EQ(recorder.take().size(), c.events);
    }
    l.SetMultiselectEnabled(false);
    EXPECT_EQ(selected(l), "1") << "switching it off keeps the selection";
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"list:MultiselectModeChanged"}));
}

TEST_F(ListboxTest, SortingKeepsTheSelectionWithItsItem) {
    load("Listbox list\n{\n  AreaRect 0 0 100 100\n}\n");
    Listbox& l = static_cast<Listbox&>(widget("list"));
    recorder.watch(l, {"SortingModeChanged", "ListContentsChanged"});
    for (int n : {3, 1, 4, 0, 2}) {
        owned.push_back(std::make_unique<NumberItem>(n, 10));
        l.AddItem(owned.back().get());
    }
    EXPECT_EQ(recorder.take().size(), 5u);
    EXPECT_EQ(order(l), "31402");
    l.SetItemSelected(2, true);  // the 4
    l.SetSortingMode(Listbox::SM_ASCEND);
    EXPECT_EQ(order(l), "01234");
    EXPECT_EQ(selected(l), "4");
    l.SetSortingMode(Listbox::SM_DESCEND);
    EXPECT_EQ(order(l), "43210");
    EXPECT_EQ(selected(l), "0");
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"list:SortingModeChanged", "list:SortingModeChanged"}));
    l.SetSortingMode(Listbox::SM_DESCEND);
    EXPECT_TRUE(recorder.take().empty()) << "the same mode neither sorts nor says so";
    owned.push_back(std::make_unique<NumberItem>(7, 10));
    l.AddItem(owned.back().get());
    EXPECT_EQ(order(l), "743210") << "a new item takes its place";
    l.SetSortingMode(Listbox::SM_NONE);
    EXPECT_EQ(order(l), "743210");

    const struct {
        const char* text;
        Listbox::SortingMode mode;
    } names[] = {{"ascend", Listbox::SM_ASCEND}, {"DESCEND", Listbox::SM_DESCEND}, {"up", Listbox::SM_NONE}};
    for (const auto& n : names) EXPECT_EQ(Listbox::StringToSortingMode(n.text), n.mode) << n.text;
}

TEST_F(ListboxTest, ItemBoundsShapeTheRows) {
    const struct {
        const char* bounds;
        std::vector<std::string> drawn;
        bool logged;
    } cases[] = {
        {"2 2 4 4", {"0@2,4,96,20", "1@2,32,96,20", "2@2,60,96,20", "3@2,88,96,20"}, false},
        // Hexadecimal: 10 is sixteen pixels.
        {"10 0 A 0", {"0@16,10,84,20", "1@16,40,84,20", "2@16,70,84,20", "3@16,100,84,20"}, false},
        {"2 2 4", {"0@0,0,100,20", "1@0,20,100,20", "2@0,40,100,20", "3@0,60,100,20", "4@0,80,100,20"}, true},
        {"2 2 4 4 4", {"0@0,0,100,20", "1@0,20,100,20", "2@0,40,100,20", "3@0,60,100,20", "4@0,80,100,20"}, true},
        {"2 2 4 x4", {"0@0,0,100,20", "1@0,20,100,20", "2@0,40,100,20", "3@0,60,100,20", "4@0,80,100,20"}, true},
        {"FFFFFFFF 0 0 0", {"0@0,0,100,20", "1@0,20,100,20", "2@0,40,100,20", "3@0,60,100,20", "4@0,80,100,20"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bounds);
        server.GetRoot()->DeleteChildren();
        log.clear();
        Listbox& l = list(std::string("  Bounds ") + c.bounds + "\n", 6);
        g_drawn.clear();
        l.Render();
        EXPECT_EQ(g_drawn, c.drawn) << "the rows that begin above the bottom edge";
        EXPECT_EQ(log.contains("Listbox::EndFillProperties - listbox 'list' has malformed Bounds '" +
                               std::string(c.bounds) + "'"),
                  c.logged);
    }
}

TEST_F(ListboxTest, AClickedRowScrollsIntoView) {
    load(
        "Listbox list\n{\n  AreaRect 0 0 100 100\n"
        "  Scrollbar list_auto_vscroll\n  {\n    AreaRect 100 0 10 100\n    Vertical 1\n"
        "    Widget list_auto_vscroll_auto_thumb\n    {\n      AreaRect 0 0 10 10\n    }\n  }\n}\n");
    Listbox& l = static_cast<Listbox&>(widget("list"));
    for (int i = 0; i < 8; ++i) {
        owned.push_back(std::make_unique<NumberItem>(i, 30));
        l.AddItem(owned.back().get());
    }
    EXPECT_EQ(l.GetDocumentSize().y, 240);
    clickWith(50, 95, 0);  // row 3, 90 to 120
    EXPECT_EQ(selected(l), "3");
    EXPECT_EQ(l.GetDocumentPos().y, 20);
    EXPECT_EQ(l.GetFirstVisibleRow(), 0u);
    EXPECT_EQ(l.GetFirstRowOffset(), -20);
    EXPECT_EQ(l.GetItemAtPos(50, 5), 0u);
    EXPECT_EQ(l.GetItemAtPos(50, 15), 1u);
    // The first visible row, partly hidden, scrolls back down.
    clickWith(50, 5, 0);
    EXPECT_EQ(selected(l), "0");
    EXPECT_EQ(l.GetDocumentPos().y, 0);
    EXPECT_EQ(l.GetFirstRowOffset(), 0);

    // The items are updated with the list box.
    l.Update(0.5f);
    EXPECT_GE(owned[7]->time, 0.5f);
    EXPECT_EQ(owned[0]->time, owned[7]->time);
}

// Filling a list asks each new row its size once and finds a sorted row's
// place by halving: no sum over all rows, no sort of the whole list, per row.
TEST_F(ListboxTest, FillingALongListDoesNotGoOverEveryRowPerRow) {
    for (const Listbox::SortingMode mode : {Listbox::SM_NONE, Listbox::SM_ASCEND, Listbox::SM_DESCEND}) {
        SCOPED_TRACE(static_cast<int>(mode));
        server.GetRoot()->DeleteChildren();
        owned.clear();
        load("Listbox list\n{\n  AreaRect 0 0 100 100\n}\n");
        Listbox& l = static_cast<Listbox&>(widget("list"));
        l.SetSortingMode(mode);
        constexpr int kRows = 2000;
        NumberItem::s_asked = 0;
        for (int i = 0; i < kRows; ++i) {
            // Numbers in a scrambled order, some of them twice.
            owned.push_back(std::make_unique<NumberItem>(i * 7919 % 1500, 10 + i % 3));
            l.AddItem(owned.back().get());
        }
        // A size and the first rows for each row, and some 11 comparisons
        // (log2 of 2000) each when sorted.
        EXPECT_LT(NumberItem::s_asked, 20ul * kRows);

        float height = 0;
        std::vector<int> numbers;
        for (const auto& item : owned) {
            height += item->height;
            numbers.push_back(item->number);
        }
        EXPECT_EQ(l.GetDocumentSize().y, height);
        if (mode == Listbox::SM_ASCEND) std::sort(numbers.begin(), numbers.end());
        if (mode == Listbox::SM_DESCEND) std::sort(numbers.begin(), numbers.end(), std::greater<>());
        std::vector<int> listed;
        for (unsigned long i = 0; i < l.GetItemsCount(); ++i)
            listed.push_back(static_cast<NumberItem*>(l.GetItem(i))->number);
        EXPECT_EQ(listed, numbers);

        // Taking rows out keeps the height.
        for (int i = 0; i < kRows; i += 2) {
            ASSERT_TRUE(l.RemoveItem(owned[static_cast<size_t>(i)].get()));
            height -= owned[static_cast<size_t>(i)]->height;
        }
        EXPECT_EQ(l.GetDocumentSize().y, height);
    }
}

// Rows added and taken out while the list is scrolled: the page stays at
// its position (held within the shorter document), and the rows drawn, the
// row under the pointer and the thumb all follow that position.
TEST_F(ListboxTest, RowsChangedWhileScrolledKeepThePage) {
    load(
        "Listbox list\n{\n  AreaRect 0 0 100 100\n"
        "  Scrollbar list_auto_vscroll\n  {\n    AreaRect 100 0 10 100\n    Vertical 1\n"
        "    Widget list_auto_vscroll_auto_thumb\n    {\n      AreaRect 0 0 10 10\n    }\n  }\n}\n");
    Listbox& l = static_cast<Listbox&>(widget("list"));
    auto& bar = static_cast<GUI::Scrollbar&>(widget("list_auto_vscroll"));
    GUI::Widget& thumb = widget("list_auto_vscroll_auto_thumb");
    const auto add = [&](int number) {
        owned.push_back(std::make_unique<NumberItem>(number, 20));
        l.AddItem(owned.back().get());
    };
    for (int i = 0; i < 10; ++i) add(i);
    l.SetDocumentPos(D3DXVECTOR2(0, 70));
    ASSERT_EQ(l.GetFirstVisibleRow(), 3u);

    // Each step, then the position, the first row and its offset, the
    // number of the row at 5 pixels from the top and at the bottom, and
    // the thumb's place and length.
    const struct {
        const char* step;
        std::function<void()> change;
        float position;
        unsigned long first;
        int offset;
        int top, bottom;
        int thumbY, thumbLength;
    } steps[] = {
        // 10 rows: a document of 200, a range of 100; the thumb half the bar.
        {"scrolled", [] {}, 70, 3, -10, 3, 8, 35, 50},
        // 9 rows, a range of 80: the rows move up under the page.
        {"the first row taken out", [&] { l.RemoveItem(owned[0].get()); }, 70, 3, -10, 4, 9, 39, 55},
        {"a row added at the end", [&] { add(10); }, 70, 3, -10, 4, 9, 35, 50},
        // 7 rows, a range of 40: the position comes back to the end.
        {"three rows taken out",
         [&] {
             for (int i = 7; i <= 9; ++i) l.RemoveItem(owned[static_cast<size_t>(i)].get());
         },
         40, 2, 0, 3, 10, 29, 71},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.change();
        EXPECT_EQ(l.GetDocumentPos().y, s.position);
        EXPECT_EQ(bar.GetPosition(), s.position);
        EXPECT_EQ(l.GetFirstVisibleRow(), s.first);
        EXPECT_EQ(l.GetFirstRowOffset(), s.offset);
        const unsigned long top = l.GetItemAtPos(50, 5), bottom = l.GetItemAtPos(50, 95);
        ASSERT_NE(top, Listbox::kNone);
        ASSERT_NE(bottom, Listbox::kNone);
        // The row the position implies: rows of 20 from the document's top.
        EXPECT_EQ(top, static_cast<unsigned long>((s.position + 5) / 20));
        EXPECT_EQ(static_cast<NumberItem*>(l.GetItem(top))->number, s.top);
        EXPECT_EQ(static_cast<NumberItem*>(l.GetItem(bottom))->number, s.bottom);
        EXPECT_EQ(thumb.GetY(), s.thumbY);
        EXPECT_EQ(thumb.GetHeight(), s.thumbLength);
    }
}

}  // namespace
