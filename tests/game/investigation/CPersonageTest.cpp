/*
 * Exercises CPersonage through gtest fixtures: reading per-room ".ai" script files into item and
 * room records, answering lines by visits and item names, saving and loading the personage's
 * record byte for byte, and running item-change scripts across personages. PersonageTest writes
 * scripts into a temporary folder and reads them through LoadRoomAiData; its item and room helpers
 * report a missing record as a failure instead of dereferencing end(). PersonageRecordTest loads
 * the same scripts into alice and copy, so bytes saved from one can be loaded into the other and
 * compared. ItemScriptTest registers alice and bob in one lookup so scripts naming another
 * personage or ALL can reach them.
 */
#include "game/investigation/CPersonage.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "game/investigation/CPersonagesLookup.h"
#include "game/save/SaveBytes.h"
#include "game/save/SaveLoadSystem.h"
#include "support/TestSupport.h"

using game_test::readerOver;
using game_test::u32;
using game_test::written;
using game_test::z;

namespace {

using Key = CPersonage::Key;

// The personages of an investigation, in list order.
class PersonagesStandIn : public CPersonagesLookup {
public:
    // Returns `all` by value, so the lookup reports personages in the order the fixture pushed
    // them.
    std::vector<CPersonage*> GetAllPersonages() const override { return all; }
    // Filled by ItemScriptTest::SetUp with pointers to the fixture's own personages, which outlive
    // this object; nothing here owns them.
    std::vector<CPersonage*> all;
};

// Collects each line's task name in order, so a whole task list can be compared against a vector
// of names in one EXPECT_EQ.
std::vector<std::string> taskNames(const std::vector<CFindItemsGroup>& lines) {
    std::vector<std::string> names;
    for (const CFindItemsGroup& line : lines) names.push_back(line.GetTaskName());
    return names;
}

// Each test gets a fresh temporary folder and log capture; tests compare the captured lines so an
// unexpected warning fails them.
class PersonageTest : public ::testing::Test {
protected:
    // Writes `text` as the personage's script of `room` (in the room's own
    // folder) and reads it.
    bool script(CPersonage& personage, const std::string& room, const std::string& text) {
        // The file name is the personage's name plus ".ai" inside the room's folder;
        // MissingFilesAndEmptyNamesReadNothing writes the file an empty name would give and
        // expects nothing read.
        dir.write(room + "/" + personage.GetName() + ".ai", text);
        // The folder ends in "/" and the room name is passed apart from it, because a later file
        // may be read from another folder for the same room, as the first test does with "Again/".
        return personage.LoadRoomAiData(dir / (room + "/"), room);
    }

    // Finds the record by its (room, item) key; on a miss it adds a non-fatal failure and returns
    // a default record, so the caller's checks still run against empty fields.
    const CPersonage::CItemInfo& item(const CPersonage& personage, const std::string& room, const std::string& name) {
        const auto it = personage.GetItems().find(Key(room, name));
        if (it == personage.GetItems().end()) {
            ADD_FAILURE() << "no record of " << room << ":" << name;
            // Function-static, so the returned reference stays valid after return.
            static const CPersonage::CItemInfo none;
            return none;
        }
        return it->second;
    }

    // Same scheme as item(), keyed by room name alone.
    const CPersonage::CRoomInfo& room(const CPersonage& personage, const std::string& name) {
        const auto it = personage.GetRooms().find(name);
        if (it == personage.GetRooms().end()) {
            ADD_FAILURE() << "no record of room " << name;
            static const CPersonage::CRoomInfo none;
            return none;
        }
        return it->second;
    }

    // Temporary folder the scripts are written into; `dir / path` gives the full path the loader
    // takes.
    vorn_test::TempDir dir;
    // Captures log output during the test; failures print raw() to show what was logged.
    vorn_test::LogCapture log;
};

// ---- scripts

TEST_F(PersonageTest, AnItemSectionReadAgainReplacesTheWholeRecord) {
    CPersonage alice("Alice");
    // Every field of Alice's Key record is set here, so the later re-read can show each one
    // cleared.
    ASSERT_TRUE(script(alice, "Office",
                       "[Key]\nAbout = first\nBadUse = locked\nUseTo = Office:Safe\n"
                       "ChangeItemInfoAtUse = About:CLS, $Lamp:ClickUse:on\nChangeStateAtUse = mood:calm\n"));
    // The two comma-separated entries of ChangeItemInfoAtUse give two scripts; this proves the
    // list was filled before it is expected empty below.
    ASSERT_EQ(item(alice, "Office", "Key").scriptsAtUse.size(), 2u);

    // In the same file...
    CPersonage bob("Bob");
    // Two [Key] sections in one file: the second replaces the first, so BadUse read in the first
    // is gone rather than merged.
    ASSERT_TRUE(script(bob, "Office", "[Key]\nAbout = first\nBadUse = locked\n[Key]\nAbout = second\n"));
    EXPECT_EQ(item(bob, "Office", "Key").aboutInitial, "second");
    EXPECT_EQ(item(bob, "Office", "Key").badUseInitial, "");

    // ...and in a later file read for the same room.
    dir.write("Again/Alice.ai", "[Key]\nAbout = second\n");
    // Read from folder "Again/" under room "Office", this file targets the same (Office, Key)
    // record as the first read and replaces it.
    ASSERT_TRUE(alice.LoadRoomAiData(dir / "Again/", "Office"));
    const CPersonage::CItemInfo& key = item(alice, "Office", "Key");
    EXPECT_EQ(key.aboutInitial, "second");
    EXPECT_EQ(key.badUseInitial, "");
    // The replaced record keeps nothing of the first: UseTo goes back to the empty key and both
    // script lists empty.
    EXPECT_EQ(key.useToInitial, Key());
    EXPECT_TRUE(key.scriptsAtUse.empty());
    EXPECT_TRUE(key.stateScriptsAtUse.empty());
    EXPECT_EQ(log.lines().size(), 0u) << log.raw();
}

TEST_F(PersonageTest, TwoRoomSectionsOverwritePresentLinesAndAppendTheLists) {
    CPersonage alice("Alice");
    ASSERT_TRUE(script(alice, "Office",
                       "[ROOM]\nFirstEnter = f1\nEnterToRoom = e1\nRoomTask = t1\nISpyItemsCount = 4\n"
                       "ISpyDiffLevel = 2\nQuestItemsToFind = Key\nMustClickItems = Lamp\n"
                       "QuestItemsGroupsToFind = Books\n"
                       "[ROOM]\nFirstEnter = f2\nQuestItemsToFind = Letter, Note\nMustUseItems = Safe\n"
                       "QuestItemsGroupsToFind = Cups\n"));
    // The second section's FirstEnter overwrites f1, lines it omits (EnterToRoom, RoomTask) keep
    // the first section's values, and the find lists append.
    const CPersonage::CRoomInfo& office = room(alice, "Office");
    EXPECT_EQ(office.firstEnterInitial, "f2");
    EXPECT_EQ(office.enterToRoomInitial, "e1");
    EXPECT_EQ(office.roomTaskInitial, "t1");
    // The second section has no ISpyItemsCount, so the 4 read before becomes 0, the same value an
    // empty [ROOM] section gives in the next test.
    EXPECT_EQ(office.iSpyItemsCount, 0u) << "every [ROOM] section sets the count";
    // Difficulty 2 becomes 3, the default an empty section gives.
    EXPECT_EQ(office.iSpyDiffLevel, 3u) << "and the difficulty";
    // "Letter, Note" splits at the comma into two lines, appended after Key from the first
    // section.
    EXPECT_EQ(taskNames(office.questItems), (std::vector<std::string>{"Key", "Letter", "Note"}));
    EXPECT_EQ(taskNames(office.mustClickItems), (std::vector<std::string>{"Lamp"}));
    EXPECT_EQ(taskNames(office.mustUseItems), (std::vector<std::string>{"Safe"}));
    EXPECT_EQ(office.questGroups, (std::list<std::string>{"Books", "Cups"}));
    // Each list carries the action its key stands for: QuestItemsToFind PICK, MustClickItems
    // CLICK, MustUseItems USE.
    EXPECT_EQ(office.questItems[0].GetFindItem().GetRequiredAction(), CFindItem::PICK);
    EXPECT_EQ(office.mustClickItems[0].GetFindItem().GetRequiredAction(), CFindItem::CLICK);
    EXPECT_EQ(office.mustUseItems[0].GetFindItem().GetRequiredAction(), CFindItem::USE);
    EXPECT_EQ(log.lines().size(), 0u) << "missing keys log nothing: " << log.raw();
}

TEST_F(PersonageTest, HiddenObjectCountAndDifficultyGoThroughAnUnsignedValue) {
    struct Case {
        std::string line;
        uint32_t count;
        uint32_t difficulty;
    };
    const uint32_t huge = std::numeric_limits<uint32_t>::max();
    // Traces: "2b" reads as 2; "-1" wraps to the largest uint32; "many" gives count 0;
    // difficulties above 5, including -1 after wrapping, come out as 5; "none" gives 0; an empty
    // section gives count 0 and difficulty 3.
    const std::vector<Case> cases = {
        {"ISpyItemsCount = 2b\nISpyDiffLevel = 9", 2, 5},
        {"ISpyItemsCount = -1\nISpyDiffLevel = -1", huge, 5},
        {"ISpyItemsCount = many\nISpyDiffLevel = 1", 0, 1},
        {"ISpyItemsCount = 6\nISpyDiffLevel = none", 6, 0},
        {"", 0, 3},
    };
    for (const Case& c : cases) {
        // A fresh personage per case, so no earlier [ROOM] section carries over.
        CPersonage alice("Alice");
        ASSERT_TRUE(script(alice, "Office", "[ROOM]\n" + c.line + "\n"));
        EXPECT_EQ(room(alice, "Office").iSpyItemsCount, c.count) << c.line;
        EXPECT_EQ(room(alice, "Office").iSpyDiffLevel, c.difficulty) << c.line;
    }
}

TEST_F(PersonageTest, UseToSplitsAtTheFirstColon) {
    struct Case {
        std::string text;
        Key target;
    };
    // "ONESELF" and "NONE" hold no colon, so the whole text is the item name with an empty room;
    // "A:B:C" splits only at its first colon.
    const std::vector<Case> cases = {
        {"Office:Safe", {"Office", "Safe"}},
        {"ONESELF", {"", "ONESELF"}},
        {"NONE", {"", "NONE"}},
        {"A:B:C", {"A", "B:C"}},
    };
    for (const Case& c : cases) {
        // The static splitter and the script reader give the same key for each text.
        EXPECT_EQ(CPersonage::ExtractRoomAndItemNames(c.text), c.target) << c.text;
        CPersonage alice("Alice");
        ASSERT_TRUE(script(alice, "Office", "[Key]\nUseTo = " + c.text + "\n"));
        EXPECT_EQ(item(alice, "Office", "Key").useToInitial, c.target) << c.text;
        // The current target stays empty after loading; Reset(false) fills it from the initial
        // line read from the script.
        EXPECT_EQ(alice.GetWhatUseToItem("Key"), Key()) << "the current target is empty until the reset";
        alice.Reset(false);
        EXPECT_EQ(alice.GetWhatUseToItem("Key"), c.target) << c.text;
    }
}

TEST_F(PersonageTest, EntryLinesDependOnTheVisits) {
    CPersonage alice("Alice");
    ASSERT_TRUE(script(alice, "Office", "[ROOM]\nFirstEnter = hello\nEnterToRoom = again\nRoomTask = search\n"));
    ASSERT_TRUE(script(alice, "Hall", "[ROOM]\nEnterToRoom = hall_again\n"));
    // Reset(false) after loading, so the current lines hold the scripts' values before the first
    // entry.
    alice.Reset(false);

    alice.EnterToRoom("Office");
    // The first entry counts one visit and says FirstEnter; the second entry says EnterToRoom
    // instead.
    EXPECT_EQ(alice.GetCounterOfVisitsRoom(), 1u);
    EXPECT_EQ(alice.GetSayAtEnterRoom(), "hello");
    EXPECT_EQ(alice.GetRoomTask(), "search");
    alice.EnterToRoom("Office");
    EXPECT_EQ(alice.GetSayAtEnterRoom(), "again");

    alice.EnterToRoom("Hall");
    // Hall has no FirstEnter line, so its first visit already says the EnterToRoom line.
    EXPECT_EQ(alice.GetSayAtEnterRoom(), "hall_again") << "no FirstEnter line";

    // A room without scripts gets an empty record.
    alice.EnterToRoom("Attic");
    EXPECT_EQ(alice.GetSayAtEnterRoom(), "");
    EXPECT_EQ(alice.GetCounterOfVisitsRoom(), 1u);

    // Reset(false) forgets visit counts, so the next Office entry is a first visit again.
    alice.Reset(false);
    alice.EnterToRoom("Office");
    EXPECT_EQ(alice.GetSayAtEnterRoom(), "hello") << "the reset forgets the visits";
}

TEST_F(PersonageTest, LookupsByItemNameAnswerFromTheRoomThatSortsFirst) {
    CPersonage alice("Alice");
    // Zeta is read before Alpha, yet Alpha answers below: a lookup by item name alone takes the
    // record whose room sorts first, not the first one read.
    ASSERT_TRUE(script(alice, "Zeta", "[Key]\nSuccessApply = from_zeta\nUseTo = Zeta:Door\n"));
    ASSERT_TRUE(script(alice, "Alpha", "[Key]\nSuccessApply = from_alpha\nUseTo = Alpha:Safe\n"));
    alice.Reset(false);
    EXPECT_EQ(alice.GetSayAtSuccessApplyItem("Key"), "from_alpha");
    EXPECT_EQ(alice.GetWhatUseToItem("Key"), Key("Alpha", "Safe"));
    // Unknown item names give an empty line and the empty key.
    EXPECT_EQ(alice.GetSayAtSuccessApplyItem("Pen"), "");
    EXPECT_EQ(alice.GetWhatUseToItem("Pen"), Key());
    EXPECT_EQ(alice.GetSayAtClickUse(Key("Beta", "Key")), "");
    // Only the two scripted records exist, so failed lookups insert nothing.
    EXPECT_EQ(alice.GetItems().size(), 2u) << "lookups create nothing";
}

TEST_F(PersonageTest, MissingFilesAndEmptyNamesReadNothing) {
    CPersonage alice("Alice");
    // No file in the folder: the load returns false and makes no record.
    EXPECT_FALSE(alice.LoadRoomAiData(dir / "Office/", "Office"));
    // The file exists for an empty name, but the nameless personage still reads nothing and
    // returns false.
    dir.write("Office/.ai", "[ROOM]\nRoomTask = nobody\n");
    CPersonage nameless("");
    EXPECT_FALSE(nameless.LoadRoomAiData(dir / "Office/", "Office"));
    EXPECT_TRUE(nameless.GetRooms().empty());
    EXPECT_TRUE(alice.GetRooms().empty());
    EXPECT_TRUE(alice.GetItems().empty());
    // Missing files are not logged.
    EXPECT_EQ(log.lines().size(), 0u) << log.raw();
}

// The files of one investigation, read as its personages are loaded: the
// global map's, each room's in list order, then the investigation's own.
// Tasks in [INVESTIGATION] sections append in that order; the files of the
// rooms and of the map keep their rooms apart.
TEST_F(PersonageTest, AnInvestigationsScriptsAddUpInReadingOrder) {
    // Read under room "_GlobalMap", the map file's [Office] section becomes an item named "Office"
    // of that room, checked at the end.
    dir.write("Demo/GlobalMap.AI/Alice.ai", "[INVESTIGATION]\nEvidencesToFind = Map\n[Office]\nUseTo = NONE\n");
    dir.write("Demo/Office/Alice.ai", "[INVESTIGATION]\nEvidencesToFind = Key\n[ROOM]\nRoomTask = office_task\n");
    dir.write("Demo/Hall/Alice.ai", "[INVESTIGATION]\nMustUseItems = Door\nMustClickItems = Bell\n");
    dir.write("Demo/Alice.ai", "[INVESTIGATION]\nInvTask = demo_task\nEvidencesToFind = Letter\n");
    CPersonage alice("Alice");
    const std::string demo = dir / "Demo/";
    EXPECT_TRUE(alice.LoadRoomAiData(demo + "GlobalMap.AI/", "_GlobalMap"));
    for (const std::string room : {"Office", "Hall"}) EXPECT_TRUE(alice.LoadRoomAiData(demo + room + "/", room));
    // The investigation's own file sits in the case folder itself and is read under the case's
    // name, last.
    EXPECT_TRUE(alice.LoadRoomAiData(demo, "Demo"));

    EXPECT_EQ(alice.GetInvestigationTask(), "demo_task");
    const std::vector<CFindItemsGroup>& tasks = alice.GetInvestigationInfo().taskList;
    // Hall's file names MustUseItems before MustClickItems, yet Bell precedes Door: within one
    // section the click list goes in before the use list.
    EXPECT_EQ(taskNames(tasks), (std::vector<std::string>{"Map", "Key", "Bell", "Door", "Letter"}));
    // Each appended line keeps its action: Bell CLICK, Door USE, Letter PICK from EvidencesToFind.
    EXPECT_EQ(tasks[2].GetFindItem().GetRequiredAction(), CFindItem::CLICK);
    EXPECT_EQ(tasks[3].GetFindItem().GetRequiredAction(), CFindItem::USE);
    EXPECT_EQ(tasks[4].GetFindItem().GetRequiredAction(), CFindItem::PICK);
    EXPECT_EQ(item(alice, "_GlobalMap", "Office").useToInitial, Key("", "NONE"));
    EXPECT_EQ(room(alice, "Office").roomTaskInitial, "office_task");
}

// ---- the record

class PersonageRecordTest : public PersonageTest {
protected:
    void SetUp() override {
        // Both personages read the same Office and case files and are reset, so a record saved
        // from one fits the other's scripts.
        dir.write("Demo/Office/Alice.ai",
                  "[ROOM]\nFirstEnter = hello\nEnterToRoom = again\nRoomTask = search\n"
                  "QuestItemsToFind = Key\n[Key]\nAbout = key_about\nUseTo = Office:Safe\n");
        dir.write("Demo/Alice.ai", "[INVESTIGATION]\nEvidencesToFind = Letter, Map\n");
        for (CPersonage* personage : {&alice, &copy}) {
            ASSERT_TRUE(personage->LoadRoomAiData(dir / "Demo/Office/", "Office"));
            ASSERT_TRUE(personage->LoadRoomAiData(dir / "Demo/", "Demo"));
            // Inventory set up before the reset; both personages get identical setup so their
            // saved bytes can match.
            personage->GetInventory().OneTimeInit("Alice", nullptr, nullptr);
            personage->Reset(false);
        }
    }

    // An investigation task list as stored: one line per item, each to be
    // picked unless its name says "click:", done when it ends in "*".
    static std::string taskList(const std::vector<std::string>& items) {
        std::vector<CFindItemsGroup> lines;
        for (std::string name : items) {
            // rfind from position 0 tests only for the prefix; "click:" is six characters, hence
            // substr(6).
            const bool click = name.rfind("click:", 0) == 0;
            if (click) name = name.substr(6);
            // A trailing "*" marks the line done: "Letter*" becomes line "Letter" marked picked,
            // "click:Map*" line "Map" marked clicked.
            const bool done = !name.empty() && name.back() == '*';
            if (done) name.pop_back();
            lines.emplace_back(name, click ? CFindItem::CLICK : CFindItem::PICK);
            // Marks go through OnClickItem or OnPickItem by the line's action, the same calls play
            // would make.
            if (done) click ? lines.back().OnClickItem(name) : lines.back().OnPickItem(name);
        }
        SaveWriter out;
        // Written with the same saver and null first argument the record tests use, so the bytes
        // stand where a saved task list stands.
        SaveListFindItemsGroups(nullptr, out, lines);
        return written(out);
    }
    // The personage's whole record as bytes, for byte-for-byte comparison after a load.
    std::string saved(CPersonage& personage) {
        SaveWriter out;
        personage.SaveSelf(nullptr, out);
        return written(out);
    }

    // Two personages with the same name and scripts; loads go into copy and are checked against
    // alice.
    CPersonage alice{"Alice"};
    CPersonage copy{"Alice"};
};

TEST_F(PersonageRecordTest, ARoundTripRestoresVisitsLinesAndLists) {
    alice.EnterToRoom("Office");
    alice.SetFocusToItem("Key");
    // Changed lines, including a Hall:Door record no script made, all must survive the round trip.
    alice.SetNewItemInfo(Key("Office", "Key"), "About", "changed");
    alice.SetNewItemInfo(Key("Hall", "Door"), "UseTo", "Hall:Lock");
    alice.SetNewRoomInfo(Key("Office", ""), "RoomTask", "new_task");
    // Nothing here marks the lists yet: one mark set by hand.
    ASSERT_EQ(alice.GetInvestigationInfo().taskList.size(), 2u);
    // GetInvestigationInfo returns a const reference, so the cast is needed to mark Map picked in
    // place.
    const_cast<CFindItemsGroup&>(alice.GetInvestigationInfo().taskList[1]).OnPickItem("Map");
    const std::string data = saved(alice);

    SaveReader in = readerOver(data);
    // The load must consume every byte without failure, and saving copy again must give identical
    // bytes.
    copy.LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(game_test::hex(saved(copy)), game_test::hex(data));
    EXPECT_EQ(copy.GetFocus(), Key("Office", "Key"));
    EXPECT_EQ(copy.GetCounterOfVisitsRoom(), 1u);
    copy.EnterToRoom("Office");
    // The visit count came with the record, so this entry is a repeat visit and says EnterToRoom.
    EXPECT_EQ(copy.GetSayAtEnterRoom(), "again") << "visited before the save";
    EXPECT_EQ(copy.GetRoomTask(), "new_task");
    EXPECT_EQ(item(copy, "Office", "Key").about, "changed");
    // Initial lines are not in the record; copy's come from its own scripts.
    EXPECT_EQ(item(copy, "Office", "Key").aboutInitial, "key_about") << "initial lines come from the scripts";
    EXPECT_EQ(item(copy, "Hall", "Door").useTo, Key("Hall", "Lock")) << "a record the scripts did not make";
    EXPECT_TRUE(copy.GetInvestigationInfo().taskList[1].IsCompleted());
    EXPECT_FALSE(copy.GetInvestigationInfo().taskList[0].IsCompleted());
}

// Puzzle rooms change a room's lines through the personage the room is given.
TEST_F(PersonageRecordTest, ARoomChangesItsLinesThroughTheRoomsInterface) {
    // CPersonage converts to CRoomPersonage&, the interface a room works through.
    CRoomPersonage& asRoom = alice;
    asRoom.SetNewRoomInfo(Key("Office", ""), "FirstEnter", "first_new");
    asRoom.SetNewRoomInfo(Key("Office", ""), "EnterToRoom", "again_new");
    asRoom.SetNewRoomInfo(Key("Office", ""), "RoomTask", "task_new");
    const std::string before = saved(alice);
    // "About" is not a room line, so this call leaves the saved bytes unchanged.
    asRoom.SetNewRoomInfo(Key("Office", ""), "About", "ignored");
    EXPECT_EQ(game_test::hex(saved(alice)), game_test::hex(before));
    alice.EnterToRoom("Office");
    // The changed lines answer the entry and task: first visit gives FirstEnter, the next
    // EnterToRoom.
    EXPECT_EQ(alice.GetSayAtEnterRoom(), "first_new");
    EXPECT_EQ(alice.GetRoomTask(), "task_new");
    alice.EnterToRoom("Office");
    EXPECT_EQ(alice.GetSayAtEnterRoom(), "again_new");
}

// No operation writes the state values, but a saved game may hold them:
// they are read, written back as read, and emptied by the reset.
TEST_F(PersonageRecordTest, StateValuesLiveInTheRecordAndGoWithTheReset) {
    // Layout used by the record tests: two strings, a count of state pairs with the pairs, an item
    // count, a room count, then the task list; here two pairs, written "door" before "mood".
    const std::string states = z("Office") + z("Key") + u32(2) + z("door") + z("open") + z("mood") + z("calm");
    const std::string data = states + u32(0) + u32(0) + taskList({"Letter", "Map"});
    SaveReader in = readerOver(data);
    copy.LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    EXPECT_EQ(copy.GetStateValues().size(), 2u);
    EXPECT_EQ(copy.GetStateValues().at("mood"), "calm");
    // Saving back writes the same prefix, so the pairs go out in ascending key order.
    EXPECT_EQ(saved(copy).substr(0, states.size()), states) << "keys in ascending order";
    // Reset(false) empties the state values read from the save.
    copy.Reset(false);
    EXPECT_TRUE(copy.GetStateValues().empty());
}

// The task list's lines are the scripts' (Letter, Map), as a new game has
// them; a saved game keeps what play marked. A game of an earlier build of
// the case, whose list had other lines, goes on: each line of the scripts
// takes the marks of a saved line of the same entries, a line the save
// lacks starts as a new game's, and a saved line the scripts no longer have
// is dropped. A case's start takes the scripts' lines again, whatever a
// loaded game brought.
TEST_F(PersonageRecordTest, ASavedTaskListOfOtherLinesGoesOnByTheScriptsLinesWithTheSavedMarks) {
    // Two strings and zero states, items and rooms, so only the case's task list differs between
    // cases.
    const std::string head = z("Office") + z("") + u32(0) + u32(0) + u32(0);
    const struct {
        std::vector<std::string> saved;
        bool letter, map;
    } cases[] = {
        {{}, false, false},
        {{"Letter*"}, true, false},
        {{"Letter*", "Map*"}, true, true},
        {{"Map*", "Letter"}, false, true},
        {{"Letter*", "Ring*"}, true, false},
        {{"Letter", "click:Map*"}, false, false},
        {{"Ring*", "Map*", "Letter*", "Key*"}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved.size());
        // Reset before each load, so one case's marks cannot leak into the next.
        alice.Reset(false);
        const std::string data = head + taskList(c.saved);
        SaveReader in = readerOver(data);
        alice.LoadSelf(nullptr, in);
        ASSERT_FALSE(in.failed()) << in.error();
        const std::vector<CFindItemsGroup>& tasks = alice.GetInvestigationInfo().taskList;
        ASSERT_EQ(taskNames(tasks), (std::vector<std::string>{"Letter", "Map"}));
        EXPECT_EQ(tasks[0].IsCompleted(), c.letter);
        EXPECT_EQ(tasks[1].IsCompleted(), c.map);
        // What the next save writes, the next load reads back the same.
        const std::string again = saved(alice);
        SaveReader back = readerOver(again);
        copy.LoadSelf(nullptr, back);
        ASSERT_FALSE(back.failed()) << back.error();
        // The merged list saves and reloads to the same bytes.
        EXPECT_EQ(game_test::hex(saved(copy)), game_test::hex(again));
    }

    // Marks Letter and drops Map in place, then Reset(true) must bring back both script lines
    // unmarked.
    auto& tasks = const_cast<std::vector<CFindItemsGroup>&>(alice.GetInvestigationInfo().taskList);
    tasks[0].OnPickItem("Letter");
    tasks.pop_back();
    alice.Reset(true);
    EXPECT_EQ(taskNames(alice.GetInvestigationInfo().taskList), (std::vector<std::string>{"Letter", "Map"}));
    EXPECT_FALSE(alice.GetInvestigationInfo().taskList[0].IsCompleted());
}

// A line the scripts added since the game was saved is done at once when
// the game shows its item done in a room's list, as play would have marked
// it: the Office's key, picked before the key joined the case's list.
TEST_F(PersonageRecordTest, ALineNewToTheSaveIsDoneWhenARoomsListShowsItsItemDone) {
    alice.Reset(true);
    alice.EnterToRoom("Office");
    // In a new case the Office's room task stays open until its key is picked.
    ASSERT_FALSE(alice.CheckRoomTaskCompleted("Office"));
    alice.CheckTaskOnPickItem(Key("Office", "Key"));
    ASSERT_TRUE(alice.CheckRoomTaskCompleted("Office"));
    // Two saves, both with case list Letter, Map: one after picking the key, one from a fresh
    // start.
    const std::string picked = saved(alice);
    alice.Reset(true);
    const std::string unpicked = saved(alice);

    // The later case file puts Key between Letter and Map; neither save has a Key line in its case
    // list.
    dir.write("Later/Alice.ai", "[INVESTIGATION]\nEvidencesToFind = Letter, Key, Map\n");
    for (const bool keyPicked : {true, false}) {
        SCOPED_TRACE(keyPicked);
        CPersonage later("Alice");
        ASSERT_TRUE(later.LoadRoomAiData(dir / "Demo/Office/", "Office"));
        // Read from "Later/" under the case's name "Demo", as a later build's file would be.
        ASSERT_TRUE(later.LoadRoomAiData(dir / "Later/", "Demo"));
        later.GetInventory().OneTimeInit("Alice", nullptr, nullptr);
        later.Reset(true);
        SaveReader in = readerOver(keyPicked ? picked : unpicked);
        later.LoadSelf(nullptr, in);
        ASSERT_FALSE(in.failed()) << in.error();
        const std::vector<CFindItemsGroup>& tasks = later.GetInvestigationInfo().taskList;
        ASSERT_EQ(taskNames(tasks), (std::vector<std::string>{"Letter", "Key", "Map"}));
        EXPECT_FALSE(tasks[0].IsCompleted());
        // The new Key line takes its mark from the Office's room list in the save: done only when
        // the key had been picked there.
        EXPECT_EQ(tasks[1].IsCompleted(), keyPicked);
        EXPECT_FALSE(tasks[2].IsCompleted());
    }
}

// A saved line's count still to do is the one its marks give, in a room's
// list and in the case's list alike, and a saved 0 stays done. Only a
// damaged or hand-edited file says otherwise: with 65535 saved, the pick
// would have left 65534 and the line open for good.
TEST_F(PersonageRecordTest, ASavedLineCountIsRecountedInTheRoomsListsAndTheCaseList) {
    struct Case {
        const char* what;
        int saved;
        bool picked;
        int read;
    };
    // Each case: count saved, whether the item was picked before saving, count expected after
    // load. Traces: 65535 or 2 open reload as 1, the one unmarked entry; 3 picked as 0; saved 0
    // stays 0.
    const std::vector<Case> cases = {
        {"65535, open", 0xFFFF, false, 1},
        {"2, open", 2, false, 1},
        {"3, picked", 3, true, 0},
        {"0, open: marked done", 0, false, 0},
        {"1, open: as play saves it", 1, false, 1},
    };
    struct Where {
        const char* what;
        std::string item;
        std::function<const CFindItemsGroup&(const CPersonage&)> line;
    };
    // The Office's room list has the single line Key; the case's first line is Letter.
    const std::vector<Where> lists = {
        {"the Office's room task list", "Key",
         [this](const CPersonage& p) -> const CFindItemsGroup& { return room(p, "Office").roomTaskList.at(0); }},
        {"the case's list", "Letter",
         [](const CPersonage& p) -> const CFindItemsGroup& { return p.GetInvestigationInfo().taskList.at(0); }},
    };
    for (const Where& where : lists)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(where.what) + ", " + c.what);
            alice.Reset(true);
            alice.EnterToRoom("Office");
            // Picked cases mark the item before saving, so the saved line holds the mark the
            // recount reads.
            if (c.picked) alice.CheckTaskOnPickItem(Key("Office", where.item));
            const std::string tail = u32(1) + z(where.item);
            // The saved record's line count, written as the 0 or 1 this state saves, is replaced
            // by c.saved split into low and high byte, with the empty string and the item entry
            // around it pinning the line.
            const std::string data =
                game_test::swapped(saved(alice), z("") + game_test::bytes({c.picked ? 0 : 1, 0}) + tail,
                                   z("") + game_test::bytes({c.saved & 0xFF, c.saved >> 8}) + tail);
            log.clear();
            SaveReader in = readerOver(data);
            copy.LoadSelf(nullptr, in);
            ASSERT_FALSE(in.failed()) << in.error();
            EXPECT_EQ(where.line(copy).GetCountMustFind(), c.read);
            // A recount that differs from the saved count is logged once; a matching count logs
            // nothing.
            EXPECT_EQ(log.count("CFindItemsGroup::LoadSelf()"), c.read == c.saved ? 0u : 1u) << log.raw();

            // Saved again, it reads back the same.
            const std::string again = saved(copy);
            SaveReader back = readerOver(again);
            alice.LoadSelf(nullptr, back);
            ASSERT_FALSE(back.failed()) << back.error();
            EXPECT_EQ(game_test::hex(saved(alice)), game_test::hex(again));

            // One pick completes the line.
            copy.CheckTaskOnPickItem(Key("Office", where.item));
            EXPECT_TRUE(where.line(copy).IsCompleted());
        }
}

// Every count of the record is checked against the bytes left before
// anything is sized by it; a damaged record changes nothing.
TEST_F(PersonageRecordTest, ACountTheRecordCannotHoldRefusesIt) {
    alice.EnterToRoom("Office");
    const std::string head = z("Office") + z("");
    const std::string noItems = u32(0);
    const std::string noRooms = u32(0);
    const std::string noTasks = u32(0);
    struct Case {
        std::string what;
        std::string data;
    };
    // Counts with too few bytes after them: 1000 state pairs with none, 2 items with 16 zero
    // bytes, 0x40000000 rooms, 3 task lines with none, and a room list count of 0xFFFFFFFF.
    const std::vector<Case> cases = {
        {"state values", head + u32(1000) + noItems + noRooms + noTasks},
        {"items", head + u32(0) + u32(2) + std::string(16, '\0') + noRooms + noTasks},
        {"rooms", head + u32(0) + noItems + u32(0x40000000) + noTasks},
        {"investigation task list", head + u32(0) + noItems + noRooms + u32(3)},
        {"a room's lists", head + u32(0) + noItems + u32(1) + z("Office") + u32(5) + z("") + z("") + z("") +
                               u32(0xFFFFFFFF) + u32(0) + noTasks},
    };
    // Snapshot taken before the bad loads, to show each refusal leaves the record as it was.
    const std::string before = saved(alice);
    for (const Case& c : cases) {
        SaveReader in = readerOver(c.data);
        alice.LoadSelf(nullptr, in);
        EXPECT_TRUE(in.failed()) << c.what;
        EXPECT_EQ(saved(alice), before) << c.what;
        CPersonage::Record record;
        SaveReader again = readerOver(c.data);
        // The static reader refuses the same bytes into a fresh record on its own.
        EXPECT_FALSE(CPersonage::ReadRecord(again, record)) << c.what;
    }
}

TEST_F(PersonageRecordTest, ARefusedRecordIsLoggedWithThePersonage) {
    const std::string file = dir / "game.save";
    {
        SaveLoadSystem system;
        // A full save and a load through the save system first, so the file is known good before
        // it is damaged.
        system.BeginSave(file, SaveLoadSystem::SAVED_GAME_VERSION);
        system.SaveEntity(&alice);
        ASSERT_TRUE(system.Finish());
    }
    {
        SaveLoadSystem system;
        ASSERT_TRUE(system.BeginLoad(file, SaveLoadSystem::SAVED_GAME_VERSION));
        EXPECT_TRUE(system.LoadEntity(&copy)) << log.raw();
        system.Finish();
    }
    // The room count of the record made huge: the bytes of "Office"'s room
    // name follow it.
    std::string bytes = game_test::unscrambled(vorn_test::readFile(file));
    // rfind takes the last match of count 1, "Office" and 0, the rooms part of Alice's record.
    const size_t at = bytes.rfind(u32(1) + z("Office") + u32(0));
    ASSERT_NE(at, std::string::npos);
    // Four bytes from `at` are overwritten with the count 0x10000000; the file's last four bytes
    // are dropped before it is sealed again.
    bytes.replace(at, 4, u32(0x10000000));
    vorn_test::writeFile(file, game_test::sealed(bytes.substr(0, bytes.size() - 4)));

    SaveLoadSystem system;
    ASSERT_TRUE(system.BeginLoad(file, SaveLoadSystem::SAVED_GAME_VERSION));
    EXPECT_FALSE(system.LoadEntity(&copy));
    system.Finish();
    // The log names the entity and the count in decimal: 0x10000000 is 268435456.
    EXPECT_EQ(log.count("record \"<Personage:Alice\" refused: a count of 268435456"), 1u) << log.raw();
}

// ---- item scripts

class ItemScriptTest : public PersonageTest {
protected:
    void SetUp() override {
        // Alice gets eight item records: Key, Lamp, Book1, Book2, Books1 and Book in Office, Key
        // and Book3 in Hall; the pattern case below counts them.
        ASSERT_TRUE(script(alice, "Office",
                           "[ROOM]\nRoomTask = office_task\n[Key]\nAbout = key_about\nUseTo = Office:Safe\n"
                           "[Lamp]\nAbout = lamp_about\n[Book1]\nAbout = b1\n[Book2]\nAbout = b2\n"
                           "[Books1]\nAbout = bs\n[Book]\nAbout = b\n"));
        ASSERT_TRUE(script(alice, "Hall", "[Key]\nAbout = hall_key\n[Book3]\nAbout = b3\n"));
        ASSERT_TRUE(script(bob, "Office", "[Key]\nAbout = bob_key\n"));
        for (CPersonage* personage : {&alice, &bob}) {
            // Each personage gets the shared lookup before joining it; Bob's records start with
            // Office's Key only.
            personage->OneTimeInit(nullptr, &everyone);
            everyone.all.push_back(personage);
            personage->Reset(false);
        }
        // Focus on Office:Key, so scripts naming neither room nor item change Office:Key.
        alice.EnterToRoom("Office");
        alice.SetFocusToItem("Key");
    }

    // Parses entries as a ChangeItemInfo key's values and applies them at once against Alice's
    // focus.
    void run(const std::list<std::string>& entries) {
        std::vector<CPersonage::CChangeInfoScript> scripts;
        alice.ParseKey_ChangeItemInfo(entries, scripts);
        alice.ApplyItemScripts(scripts);
    }

    // Every current line of every record equals its initial one.
    static bool allAsRead(const CPersonage& personage) {
        // Compares the five current item lines and three current room lines with their initial
        // ones; any difference returns false.
        for (const auto& [key, info] : personage.GetItems())
            if (info.about != info.aboutInitial || info.clickUse != info.clickUseInitial ||
                info.useTo != info.useToInitial || info.successApply != info.successApplyInitial ||
                info.badUse != info.badUseInitial)
                return false;
        for (const auto& [name, info] : personage.GetRooms())
            if (info.firstEnter != info.firstEnterInitial || info.enterToRoom != info.enterToRoomInitial ||
                info.roomTask != info.roomTaskInitial)
                return false;
        return true;
    }

    // Holds Alice and Bob in push order, for scripts that name a personage or ALL.
    PersonagesStandIn everyone;
    CPersonage alice{"Alice"};
    CPersonage bob{"Bob"};
};

TEST_F(ItemScriptTest, ScriptsChangeTheLinesTheyName) {
    struct Case {
        std::string what;
        std::list<std::string> entries;
        std::function<void()> check;
        std::string logged;
    };
    // Entries read "@personage:#room:$item:Type:value", each part optional; ROOM as the item
    // targets the room's lines.
    const std::vector<Case> cases = {
        {"CLS empties the focused item's line",
         {"About:CLS"},
         [&] { EXPECT_EQ(item(alice, "Office", "Key").about, ""); },
         ""},
        {"ALL and ROOM change every personage's room line",
         {"@ALL:$ROOM:RoomTask:x"},
         [&] {
             EXPECT_EQ(room(alice, "Office").roomTask, "x");
             // Bob had no Office room record; the script creates it.
             EXPECT_EQ(room(bob, "Office").roomTask, "x") << "created";
             EXPECT_EQ(item(alice, "Office", "Key").about, "key_about");
         },
         ""},
        {"room and item given: whatever the focus",
         {"#Hall:$Key:About:x"},
         [&] {
             EXPECT_EQ(item(alice, "Hall", "Key").about, "x");
             EXPECT_EQ(item(alice, "Office", "Key").about, "key_about");
         },
         ""},
        {"only the item given: in the focus room",
         {"$Lamp:About:x"},
         [&] {
             EXPECT_EQ(item(alice, "Office", "Lamp").about, "x");
             EXPECT_EQ(item(alice, "Office", "Key").about, "key_about");
         },
         ""},
        {"a pattern changes names of its length in the target room",
         {"$Book?:About:x"},
         [&] {
             EXPECT_EQ(item(alice, "Office", "Book1").about, "x");
             EXPECT_EQ(item(alice, "Office", "Book2").about, "x");
             EXPECT_EQ(item(alice, "Office", "Books1").about, "bs");
             EXPECT_EQ(item(alice, "Office", "Book").about, "b");
             EXPECT_EQ(item(alice, "Hall", "Book3").about, "b3");
             // The pattern itself never becomes a record.
             EXPECT_EQ(alice.GetItems().count(Key("Office", "Book?")), 0u);
         },
         ""},
        {"a pattern without a match creates nothing",
         {"$Pen?:About:x"},
         [&] { EXPECT_EQ(alice.GetItems().size(), 8u); },
         ""},
        {"UseTo ONESELF",
         {"UseTo:ONESELF"},
         [&] { EXPECT_EQ(item(alice, "Office", "Key").useTo, Key("", "ONESELF")); },
         ""},
        {"a personage part without its colon reads the rest from the start",
         {"About:x@Bob"},
         [&] {
             // "@Bob" after the value still selects Bob; with no colon after it the entry is read
             // again from its start, so Bob's key gets the whole "x@Bob" and Alice's is untouched.
             EXPECT_EQ(item(bob, "Office", "Key").about, "x@Bob");
             EXPECT_EQ(item(alice, "Office", "Key").about, "key_about");
         },
         ""},
        {"an unknown personage logs and the next script still runs",
         {"@Carol:About:x", "About:y"},
         [&] { EXPECT_EQ(item(alice, "Office", "Key").about, "y"); },
         "CPersonage::ApplyItemScripts(). [Alice] Not found dest item '' for personage 'Carol'"},
        {"an empty entry drops itself and the rest",
         {"About:a", "", "About:b"},
         [&] { EXPECT_EQ(item(alice, "Office", "Key").about, "a"); },
         ""},
        {"a type without its colon changes nothing",
         {"Aboutx"},
         [&] { EXPECT_TRUE(allAsRead(alice)); },
         "CPersonage::ParseKey_ChangeItemInfo(). [Alice] Not found type in script 'Aboutx'"},
        {"an unknown type changes and creates nothing",
         {"$Pen:Colour:red", "$ROOM:Colour:red"},
         [&] {
             EXPECT_TRUE(allAsRead(alice));
             EXPECT_EQ(alice.GetItems().count(Key("Office", "Pen")), 0u);
         },
         ""},
    };
    // Both personages are reset and the log cleared, so each case starts from the script values.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        alice.Reset(false);
        bob.Reset(false);
        log.clear();
        run(c.entries);
        c.check();
        if (c.logged.empty()) {
            EXPECT_EQ(log.lines().size(), 0u) << log.raw();
        } else {
            EXPECT_EQ(log.count(c.logged), 1u) << log.raw();
            EXPECT_EQ(log.lines().size(), 1u) << log.raw();
        }
    }
}

TEST_F(ItemScriptTest, TheResetBringsBackEveryChangedLine) {
    // Changes cover item lines, room lines, another personage, a pattern and a record only a
    // script makes.
    run({"About:x", "@ALL:$ROOM:RoomTask:x", "@Bob:#Hall:$Key:UseTo:Hall:Door", "$Book?:BadUse:y",
         "$ROOM:FirstEnter:z"});
    ASSERT_FALSE(allAsRead(alice));
    ASSERT_FALSE(allAsRead(bob));
    alice.Reset(false);
    bob.Reset(false);
    EXPECT_TRUE(allAsRead(alice));
    EXPECT_TRUE(allAsRead(bob));
    // A record that only a script made has empty initial lines.
    EXPECT_EQ(item(bob, "Hall", "Key").useTo, Key());
}

TEST_F(ItemScriptTest, ScriptsFromTheFileRunAgainstTheFocus) {
    ASSERT_TRUE(script(alice, "Attic",
                       "[Lamp]\nUseTo = ONESELF\nChangeItemInfoAtUse = ClickUse:lamp_lit, @Bob:$ROOM:EnterToRoom:lit\n"
                       "ChangeItemInfoAtPick = About:CLS\n"));
    alice.Reset(false);
    alice.EnterToRoom("Attic");
    alice.SetFocusToItem("Lamp");
    // Runs the Lamp's at-use scripts with focus on Attic:Lamp: the first changes Alice's focused
    // lamp, the second Bob's Attic entry line.
    alice.ApplyItemScripts(item(alice, "Attic", "Lamp").scriptsAtUse);
    EXPECT_EQ(alice.GetSayAtClickUse(), "lamp_lit");
    EXPECT_EQ(room(bob, "Attic").enterToRoom, "lit");
    // The at-pick script is read and kept but not run here.
    EXPECT_EQ(item(alice, "Attic", "Lamp").scriptsAtPick.size(), 1u);
}

TEST_F(ItemScriptTest, StateScriptsAreKeptAndChangeNothing) {
    std::vector<CPersonage::CChangeStateScript> scripts;
    // State entries split like item ones, but an empty entry is kept and CLS is plain text; "flag"
    // lacks a colon, so its type is empty and it is logged.
    alice.ParseKey_ChangeState({"@Bob:mood:happy", "flag", "", "door:CLS"}, scripts);
    ASSERT_EQ(scripts.size(), 4u) << "an empty entry does not end the key";
    EXPECT_EQ(scripts[0].personage, "Bob");
    EXPECT_EQ(scripts[0].type, "mood");
    EXPECT_EQ(scripts[0].value, "happy");
    EXPECT_EQ(scripts[1].type, "");
    EXPECT_EQ(scripts[1].value, "flag");
    EXPECT_EQ(scripts[3].value, "CLS") << "no special meaning here";
    EXPECT_EQ(log.count("CPersonage::ChangeState(). [Alice] Not found type in script 'flag'"), 1u) << log.raw();

    ASSERT_TRUE(script(alice, "Attic", "[Lamp]\nChangeStateAtUse = mood:calm, @Bob:door:open\n"));
    EXPECT_EQ(item(alice, "Attic", "Lamp").stateScriptsAtUse.size(), 2u);
    // Storing state scripts in a record sets no state values for either personage.
    EXPECT_TRUE(alice.GetStateValues().empty());
    EXPECT_TRUE(bob.GetStateValues().empty());
}

}  // namespace
