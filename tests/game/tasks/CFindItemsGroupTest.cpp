/*
 * Tests a task line that is either one item or a named group of entries, each entry wanting a
 * pick, click or use. Table-driven cases run actions, MarkCompleted and Reset on a line, and after
 * each step compare what remains, whether the line is done, and a string of each entry's marks
 * from marks(). The save tests build expected records with the z, u32 and bytes helpers and
 * compare them as hex: a line is its group name, a two-byte count still to find, a four-byte entry
 * count and the entries; a list is a four-byte line count followed by the lines.
 */
#include "game/tasks/CFindItemsGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/save/SaveBytes.h"
#include "support/TestSupport.h"

using game_test::bytes;
using game_test::hex;
using game_test::readerOver;
using game_test::u32;
using game_test::written;
using game_test::z;

namespace {

// Their saved values are 1, 2 and 4, as the expected bytes in GoldenBytes show.
constexpr auto PICK = CFindItem::PICK;
constexpr auto CLICK = CFindItem::CLICK;
constexpr auto USE = CFindItem::USE;

// The marks of every entry of a line: "p", "c" and "u" for the marks set,
// "-" for none, entries separated by commas.
std::string marks(const CFindItemsGroup& line) {
    // Marks always come out in the order p, c, u, whatever order the actions came in, so the
    // action-3 case reads pcu after click, use, pick.
    std::string out;
    for (const CFindItem& item : line.GetFindItems()) {
        if (!out.empty()) out += ',';
        std::string one;
        if (item.IsPicked()) one += 'p';
        if (item.IsClicked()) one += 'c';
        if (item.IsUsed()) one += 'u';
        out += one.empty() ? "-" : one;
    }
    return out;
}

struct Entry {
    std::string name;
    CFindItem::REQUIRED_ACTION action;
};

// One step on a line: an action by name, or 'M' (MarkCompleted) or 'R'
// (Reset); what it returns (actions only), then remaining and the marks.
struct Step {
    // completes is compared only for the action ops; remaining and marks are checked after every
    // step.
    char op;
    std::string name;
    bool completes;
    int remaining;
    std::string marks;
};

struct LineCase {
    const char* what;
    std::string group;
    std::vector<Entry> entries;
    std::vector<Step> steps;
};

// Entries are added in table order; the group name stays empty for the single-entry cases.
CFindItemsGroup makeLine(const LineCase& c) {
    CFindItemsGroup line;
    line.SetGroupName(c.group);
    for (const Entry& e : c.entries) line.AddFindItem(e.name, e.action);
    return line;
}

TEST(FindItemsGroupTest, ActionsCheckEntriesOff) {
    // Among the cases: names match only with the same case; of two entries with one name, the
    // later is checked off first; a second click on two Bell entries returns false and leaves one
    // to find; MarkCompleted brings the count to 0 without setting marks, after which a completing
    // click leaves it at 0; and Reset clears the marks and restores the full count.
    const std::vector<LineCase> cases = {
        {"a clicked pick entry keeps the click and completes on the pick",
         "",
         {{"Key", PICK}},
         {{'c', "Key", false, 1, "c"}, {'p', "Key", true, 0, "pc"}}},
        {"a completed single pick entry is not picked twice",
         "",
         {{"Key", PICK}},
         {{'p', "Key", true, 0, "p"}, {'p', "Key", false, 0, "p"}}},
        {"an unknown name changes nothing", "", {{"Key", PICK}}, {{'p', "key", false, 1, "-"}}},
        {"two pick entries of one name complete the later first",
         "Keys",
         {{"Key", PICK}, {"Key", PICK}},
         {{'p', "Key", true, 1, "-,p"}, {'p', "Key", true, 0, "p,p"}, {'p', "Key", false, 0, "p,p"}}},
        {"two click entries of one name: the later completes, then nothing",
         "Bells",
         {{"Bell", CLICK}, {"Bell", CLICK}},
         {{'c', "Bell", true, 1, "-,c"}, {'c', "Bell", false, 1, "-,c"}}},
        {"a use entry that was picked is no longer found by name",
         "",
         {{"Lock", USE}},
         {{'p', "Lock", false, 1, "p"}, {'u', "Lock", false, 1, "p"}}},
        {"a use entry that is not picked completes on use",
         "",
         {{"Lock", USE}},
         {{'c', "Lock", false, 1, "c"}, {'u', "Lock", true, 0, "cu"}}},
        {"an action other than pick, click or use never completes",
         "",
         {{"Odd", static_cast<CFindItem::REQUIRED_ACTION>(3)}},
         {{'c', "Odd", false, 1, "c"}, {'u', "Odd", false, 1, "cu"}, {'p', "Odd", false, 1, "pcu"}}},
        {"marked completed, an entry still completes, and a reset restores all",
         "Books",
         {{"Red", PICK}, {"Blue", CLICK}},
         {{'M', "", false, 0, "-,-"},
          {'c', "Blue", true, 0, "-,c"},
          {'R', "", false, 2, "-,-"},
          {'p', "Red", true, 1, "p,-"}}},
    };
    for (const LineCase& c : cases) {
        CFindItemsGroup line = makeLine(c);
        // A fresh line still has every entry to find.
        ASSERT_EQ(line.GetCountMustFind(), c.entries.size()) << c.what;
        int index = 0;
        for (const Step& s : c.steps) {
            const std::string where = std::string(c.what) + ", step " + std::to_string(index++);
            switch (s.op) {
                case 'p': EXPECT_EQ(line.OnPickItem(s.name), s.completes) << where; break;
                case 'c': EXPECT_EQ(line.OnClickItem(s.name), s.completes) << where; break;
                case 'u': EXPECT_EQ(line.OnUseItem(s.name), s.completes) << where; break;
                case 'M': line.MarkCompleted(); break;
                case 'R': line.Reset(); break;
            }
            EXPECT_EQ(line.GetCountMustFind(), s.remaining) << where;
            // IsCompleted is exactly a count of 0 at every step.
            EXPECT_EQ(line.IsCompleted(), s.remaining == 0) << where;
            EXPECT_EQ(marks(line), s.marks) << where;
        }
        // GetCountInGroup stays the number of entries whatever was done or reset.
        EXPECT_EQ(line.GetCountInGroup(), c.entries.size()) << c.what;
    }
}

TEST(FindItemsGroupTest, NamesOfLines) {
    const CFindItemsGroup single("Key", PICK);
    // A line made from one name and one action is not a group, and its task name is the item's
    // name.
    EXPECT_FALSE(single.IsItemsGroup());
    EXPECT_EQ(single.GetTaskName(), "Key");
    EXPECT_EQ(single.GetFindItem().GetItemName(), "Key");

    CFindItemsGroup group;
    group.SetGroupName("Books");
    group.AddFindItem("Red", PICK);
    EXPECT_TRUE(group.IsItemsGroup());
    EXPECT_EQ(group.GetTaskName(), "Books");

    const CFindItemsGroup empty;
    // An empty line reads as done.
    EXPECT_EQ(empty.GetTaskName(), "");
    EXPECT_TRUE(empty.IsCompleted());
    // Only a damaged save makes a line without entries: it reads as an
    // empty entry rather than past the end.
    EXPECT_EQ(empty.GetFindItem().GetItemName(), "");
    EXPECT_FALSE(empty.GetFindItem().IsCompleted());
}

TEST(FindItemsGroupTest, LinesAreCopiedWhole) {
    CFindItemsGroup line;
    line.SetGroupName("Keys");
    line.AddFindItem("Key", PICK);
    line.AddFindItem("Key", PICK);
    ASSERT_TRUE(line.OnPickItem("Key"));
    // After one pick the later entry is marked, as marks shows below; the copy keeps that mark,
    // and the original keeps its own count.
    CFindItemsGroup copy = line;
    EXPECT_TRUE(copy.OnPickItem("Key")) << "the copy carries the mark: its pick completes the earlier entry";
    EXPECT_EQ(copy.GetCountMustFind(), 0);
    EXPECT_EQ(line.GetCountMustFind(), 1) << "the original is its own";
    EXPECT_EQ(marks(line), "-,p");
}

// --- records -------------------------------------------------------------------

std::string entryBytes(const std::string& name, uint32_t action, bool picked, bool clicked, bool used) {
    // An entry record: its name, the action as four bytes, then one byte each for the picked,
    // clicked and used marks.
    return z(name) + u32(action) + bytes({picked, clicked, used});
}

TEST(FindItemsGroupSaveTest, GoldenBytes) {
    CFindItemsGroup line;
    line.SetGroupName("Books");
    line.AddFindItem("Red", PICK);
    line.AddFindItem("Bell", CLICK);
    // The click on Red, a pick entry, only marks it; the click on Bell completes it, so the line
    // saves a count of 1.
    line.OnClickItem("Red");
    line.OnClickItem("Bell");

    const std::string red = entryBytes("Red", 1, false, true, false);
    const std::string bell = entryBytes("Bell", 2, false, true, false);
    SaveWriter entry;
    CFindItem(line.GetFindItems()[0]).SaveSelf(nullptr, entry);
    EXPECT_EQ(hex(written(entry)), hex(red));

    // z("Books"), then the count 1 as two bytes with the low byte first, then 2 entries.
    const std::string lineBytes = z("Books") + bytes({1, 0}) + u32(2) + red + bell;
    SaveWriter out;
    line.SaveSelf(nullptr, out);
    EXPECT_EQ(hex(written(out)), hex(lineBytes));

    // A list of one single-item line and the group line.
    std::vector<CFindItemsGroup> list = {CFindItemsGroup("Key", USE), line};
    SaveWriter listOut;
    SaveListFindItemsGroups(nullptr, listOut, list);
    // The single-item line saves an empty group name, a count of 1 and its one entry.
    const std::string listBytes =
        u32(2) + z("") + bytes({1, 0}) + u32(1) + entryBytes("Key", 4, false, false, false) + lineBytes;
    EXPECT_EQ(hex(written(listOut)), hex(listBytes));

    // The five lines already there are all replaced by the two that are read.
    std::vector<CFindItemsGroup> back(5, CFindItemsGroup("Old", PICK));
    SaveReader in = readerOver(listBytes);
    ASSERT_TRUE(LoadListFindItemsGroups(nullptr, in, back)) << in.error();
    EXPECT_TRUE(in.atEnd());
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].GetTaskName(), "Key");
    EXPECT_EQ(back[0].GetFindItem().GetRequiredAction(), USE);
    EXPECT_EQ(back[1].GetGroupName(), "Books");
    EXPECT_EQ(back[1].GetCountMustFind(), 1);
    EXPECT_EQ(marks(back[1]), "c,c");
    EXPECT_TRUE(back[1].OnPickItem("Red")) << "the marks came back: the pick completes the clicked pick entry";
}

// The count still to do follows from the entries and their marks: a record
// whose count says otherwise (only a damaged or hand-edited file holds one)
// is read with the count its marks give, so that the finds still open bring
// the line to 0. A saved 0 is a line marked done whatever its marks, and
// stays done.
TEST(FindItemsGroupSaveTest, ASavedCountIsRecountedFromTheMarks) {
    const std::string red = entryBytes("Red", 1, false, false, false);
    const std::string redPicked = entryBytes("Red", 1, true, false, false);
    const std::string blue = entryBytes("Blue", 2, false, false, false);
    const std::string blueClicked = entryBytes("Blue", 2, false, true, false);
    // Marks of the other actions leave each entry open.
    const std::string redClicked = entryBytes("Red", 1, false, true, true);
    const std::string bluePicked = entryBytes("Blue", 2, true, false, true);
    struct Case {
        const char* what;
        int saved;
        std::string entries;  // two entries: Red (pick) and Blue (click)
        int read;
        // One find after the load, and the count it leaves.
        char op;
        std::string name;
        int after;
    };
    // Cases: 0xFFFF with Red picked reads as 1; 3, more than the two entries, reads as 2; a
    // nonzero count with both entries done reads as 0; a saved 0 stays 0 even with both entries
    // open, and a later pick does not take it below 0.
    const std::vector<Case> cases = {
        {"65535 with one entry open", 0xFFFF, redPicked + blue, 1, 'c', "Blue", 0},
        {"more than the entries", 3, red + blue, 2, 'p', "Red", 1},
        {"too low, not 0", 1, red + blue, 2, 'c', "Blue", 1},
        {"too low, only other actions' marks", 1, redClicked + bluePicked, 2, 'p', "Red", 1},
        {"nonzero with every entry done", 2, redPicked + blueClicked, 0, 'p', "Red", 0},
        {"0 with entries open stays done", 0, red + blue, 0, 'p', "Red", 0},
        {"agreeing", 1, red + blueClicked, 1, 'p', "Red", 0},
        {"agreeing, none done", 2, red + blue, 2, 'p', "Red", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vorn_test::LogCapture log;
        // The saved count goes in as two bytes, low byte first, so 0xFFFF is the largest a record
        // can hold.
        const std::string record = z("Books") + bytes({c.saved & 0xFF, c.saved >> 8}) + u32(2) + c.entries;

        // The line's own reading, and a list's.
        CFindItemsGroup line;
        SaveReader in = readerOver(record);
        line.LoadSelf(nullptr, in);
        ASSERT_FALSE(in.failed()) << in.error();
        EXPECT_EQ(line.GetCountMustFind(), c.read);
        EXPECT_EQ(line.IsCompleted(), c.read == 0);
        // A count that differs from the marks is logged once under LoadSelf's name; one that
        // agrees is read quietly.
        EXPECT_EQ(log.count("CFindItemsGroup::LoadSelf()"), c.read == c.saved ? 0u : 1u) << log.raw();
        std::vector<CFindItemsGroup> list;
        const std::string listRecord = u32(1) + record;
        SaveReader listIn = readerOver(listRecord);
        ASSERT_TRUE(LoadListFindItemsGroups(nullptr, listIn, list)) << listIn.error();
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].GetCountMustFind(), c.read);

        // Saved again, the line reads back as it was read, without a word.
        SaveWriter out;
        line.SaveSelf(nullptr, out);
        const std::string again = written(out);
        // The first eight bytes are the six of z("Books") and the two of the count, which now
        // holds the count that was read.
        EXPECT_EQ(hex(again.substr(0, 8)), hex(z("Books") + bytes({c.read, 0}))) << "the layout is the same";
        log.clear();
        CFindItemsGroup back;
        SaveReader backIn = readerOver(again);
        back.LoadSelf(nullptr, backIn);
        ASSERT_FALSE(backIn.failed()) << backIn.error();
        EXPECT_EQ(back.GetCountMustFind(), c.read);
        EXPECT_EQ(marks(back), marks(line));
        // Reloading what was saved gives no log line, as the count now agrees with the marks.
        EXPECT_EQ(log.count("CFindItemsGroup::LoadSelf()"), 0u) << log.raw();

        // The next find takes one off the count read.
        c.op == 'p' ? line.OnPickItem(c.name) : line.OnClickItem(c.name);
        EXPECT_EQ(line.GetCountMustFind(), c.after);
        EXPECT_EQ(line.IsCompleted(), c.after == 0);
    }
}

TEST(FindItemsGroupSaveTest, AnEmptyListIsFourBytesAndReadsBackEmpty) {
    std::vector<CFindItemsGroup> none;
    SaveWriter out;
    SaveListFindItemsGroups(nullptr, out, none);
    // An empty list is only its four-byte count of 0.
    EXPECT_EQ(hex(written(out)), hex(u32(0)));

    std::vector<CFindItemsGroup> full = {CFindItemsGroup("A", PICK), CFindItemsGroup("B", CLICK)};
    const std::string record = written(out);
    SaveReader in = readerOver(record);
    ASSERT_TRUE(LoadListFindItemsGroups(nullptr, in, full));
    // Reading replaces the two lines there with none.
    EXPECT_TRUE(full.empty());
}

// A damaged record fails the reader and leaves what was there.
TEST(FindItemsGroupSaveTest, CountsPastTheRecordAreRefused) {
    const std::string entry = entryBytes("Key", 1, false, false, false);
    struct Damaged {
        const char* what;
        std::string list;
    };
    // Each record promises more than it holds: a million lines, five entries where there is one,
    // an entry one byte short, or two lines where there is one.
    const std::vector<Damaged> cases = {
        {"a line count that the record cannot hold", u32(1000000) + z("") + bytes({1, 0}) + u32(1) + entry},
        {"an entry count past the record", u32(1) + z("") + bytes({1, 0}) + u32(5) + entry},
        {"an entry cut short", u32(1) + z("") + bytes({1, 0}) + u32(1) + entry.substr(0, entry.size() - 1)},
        {"a second line missing", u32(2) + z("") + bytes({1, 0}) + u32(1) + entry},
    };
    for (const Damaged& c : cases) {
        // The list starts with one line so the test can see that it is left untouched.
        std::vector<CFindItemsGroup> list = {CFindItemsGroup("Old", CLICK)};
        SaveReader in = readerOver(c.list);
        EXPECT_FALSE(LoadListFindItemsGroups(nullptr, in, list)) << c.what;
        EXPECT_TRUE(in.failed()) << c.what;
        ASSERT_EQ(list.size(), 1u) << c.what;
        EXPECT_EQ(list[0].GetTaskName(), "Old") << c.what;
    }

    CFindItemsGroup line("Old", CLICK);
    // Two entries promised and one given, so the read fails partway.
    const std::string record = z("New") + bytes({1, 0}) + u32(2) + entry;
    SaveReader in = readerOver(record);
    line.LoadSelf(nullptr, in);
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(line.GetTaskName(), "Old") << "a line whose entries do not fit keeps its old values";
}

}  // namespace
