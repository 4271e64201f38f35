/*
 * Tests how a personage builds and marks its lists. It draws I Spy lines by difficulty from a pool
 * held by a CPersonagesManager, orders each room's task list, and marks lines when items are
 * picked, clicked, asked about or used. It also tests the counters and win lines that events read.
 * The fixture writes a room's ".ai" script, loads it, and fills the manager's pool by hand before
 * Reset(true) draws. Events are checked through a context that answers for Alice alone. The draw
 * is random, so each test seeds it, either in SetUp or per run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/events/CSpyEventsManager.h"
#include "game/events/EventsFixture.h"
#include "game/investigation/CPersonage.h"
#include "game/investigation/CPersonagesManager.h"
#include "support/TestSupport.h"

namespace {

using Key = CPersonage::Key;

// Keeps the lines' order, so callers can compare the order of a list and not just its contents.
std::vector<std::string> taskNames(const std::vector<CFindItemsGroup>& lines) {
    std::vector<std::string> names;
    for (const CFindItemsGroup& line : lines) names.push_back(line.GetTaskName());
    return names;
}

// A personage drawing from a manager's pool that the test fills by hand:
// single-item lines named "L<level>_<n>".
class PersonageListsTest : public ::testing::Test {
protected:
    // A fixed seed makes the draw the same on every run for tests that do not seed it themselves.
    void SetUp() override {
        std::srand(7);
        alice.OneTimeInit(&manager, nullptr);
        alice.GetInventory().OneTimeInit("Alice", nullptr, nullptr);
    }

    // Writes the text as "<room>/Alice.ai" in the temp dir and loads it from that room's
    // directory, whose path ends in a slash.
    void script(const std::string& room, const std::string& text) {
        dir.write(room + "/Alice.ai", text);
        ASSERT_TRUE(alice.LoadRoomAiData(dir / (room + "/"), room));
    }
    // Replaces the room's pool outright. For example, {{0, 2}, {1, 1}} leaves exactly L0_0, L0_1
    // and L1_0.
    void fill(const std::string& room, const std::map<uint32_t, int>& counts) {
        CPersonagesManager::LevelMap& levels = manager.GetUnusedISpyItemsList(room);
        levels.clear();
        for (const auto& [level, count] : counts)
            for (int i = 0; i < count; ++i)
                levels[level].emplace_back("L" + std::to_string(level) + "_" + std::to_string(i), CFindItem::PICK);
    }
    // The levels of the drawn lines, from their names, in ascending order.
    std::vector<uint32_t> drawnLevels(const std::string& room) {
        // The level is the name's second character minus '0'; "L2_5" gives 2. This only works for
        // single-digit levels.
        std::vector<uint32_t> levels;
        for (const CFindItemsGroup& line : alice.GetRooms().at(room).iSpyList)
            levels.push_back(static_cast<uint32_t>(line.GetTaskName()[1] - '0'));
        std::sort(levels.begin(), levels.end());
        return levels;
    }
    // Only valid once "Office" has a record, so after a load or Reset that made one; at() throws
    // otherwise.
    const CPersonage::CRoomInfo& office() { return alice.GetRooms().at("Office"); }

    // Holds the scripts that script() and the draw tests write.
    vorn_test::TempDir dir;
    // Records the log, so tests can count the exact warnings and errors.
    vorn_test::LogCapture log;
    // Holds the pool that alice draws from, shared with each fresh personage below.
    CPersonagesManager manager;
    CPersonage alice{"Alice"};
};

// Exact text of the warning given when the pool cannot supply the lines a room asks for.
const char* const kScarce = "CPersonage::GenItemsListToFind(). Room: Office. Warning, scarce ISpy items!";

TEST_F(PersonageListsTest, DrawsFromTheLevelsTheDifficultyGives) {
    // keys is the body of the room's [ROOM] section; drawn holds the expected levels, sorted;
    // scarce is how many times kScarce is expected.
    struct Case {
        const char* what;
        const char* keys;
        std::map<uint32_t, int> pool;
        std::vector<uint32_t> drawn;
        size_t scarce;
    };
    // Traced example: the count -1 case with two lines at each of levels 0 to 3 draws all six
    // lines at levels 0 to 2. It leaves level 3's two lines and warns once.
    const Case cases[] = {
        {"difficulty 1 always draws level 0",
         "ISpyItemsCount = 3\nISpyDiffLevel = 1",
         {{0, 3}, {1, 3}, {2, 3}},
         {0, 0, 0},
         0},
        {"level 0 empty: one level up", "ISpyItemsCount = 2\nISpyDiffLevel = 1", {{1, 3}, {2, 3}}, {1, 1}, 0},
        {"lines only at level 2 serve a drawn 0", "ISpyItemsCount = 2\nISpyDiffLevel = 1", {{2, 2}}, {2, 2}, 0},
        {"level 3 is never drawn", "ISpyItemsCount = 2\nISpyDiffLevel = 5", {{3, 4}}, {}, 1},
        {"a count of 0 draws nothing", "ISpyItemsCount = 0\nISpyDiffLevel = 1", {{0, 3}}, {}, 0},
        {"a count of -1 empties levels 0 to 2",
         "ISpyItemsCount = -1\nISpyDiffLevel = 5",
         {{0, 2}, {1, 2}, {2, 2}, {3, 2}},
         {0, 0, 1, 1, 2, 2},
         1},
        {"a difficulty of 0 draws as 1", "ISpyItemsCount = 2\nISpyDiffLevel = none", {{0, 3}, {1, 3}}, {0, 0}, 0},
    };
    // Every seed must give the same sorted levels, so each case holds whatever the draw picks.
    for (const Case& c : cases) {
        for (unsigned seed = 1; seed <= 20; ++seed) {
            // A new personage per run carries no rooms or lines from the run before. The shared
            // pool is refilled below.
            CPersonage fresh("Alice");
            fresh.OneTimeInit(&manager, nullptr);
            dir.write("Office/Alice.ai", std::string("[ROOM]\n") + c.keys + "\n");
            ASSERT_TRUE(fresh.LoadRoomAiData(dir / "Office/", "Office"));
            // Filled after the script loads and before Reset, so the draw sees exactly this pool.
            fill("Office", c.pool);
            // Cleared so the count covers only this run's draw.
            log.clear();
            std::srand(seed);
            fresh.Reset(true);
            std::vector<uint32_t> levels;
            for (const CFindItemsGroup& line : fresh.GetRooms().at("Office").iSpyList)
                levels.push_back(static_cast<uint32_t>(line.GetTaskName()[1] - '0'));
            std::sort(levels.begin(), levels.end());
            EXPECT_EQ(levels, c.drawn) << c.what << ", seed " << seed;
            EXPECT_EQ(log.count(kScarce), c.scarce) << c.what << ", seed " << seed;
            // What was drawn left the pool; level 3 stays.
            size_t left = 0, before = 0;
            // Counts what is left across all levels. For "level 3 is never drawn", 4 lines were
            // there, 0 were drawn and 4 remain.
            for (const auto& [level, lines] : manager.GetPool().at("Office")) left += lines.size();
            for (const auto& [level, count] : c.pool) before += static_cast<size_t>(count);
            EXPECT_EQ(left, before - c.drawn.size()) << c.what;
        }
    }
}

// With 300 lines at each of levels 0 to 2 and SetUp's seed, about 100 of the 300 draws should come
// from level 0. The bounds 70 and 130 leave room for chance but rule out one in two.
TEST_F(PersonageListsTest, DifficultyThreeDrawsLevelZeroOnceInThree) {
    script("Office", "[ROOM]\nISpyItemsCount = 300\nISpyDiffLevel = 3\n");
    fill("Office", {{0, 300}, {1, 300}, {2, 300}});
    alice.Reset(true);
    const std::vector<uint32_t> levels = drawnLevels("Office");
    ASSERT_EQ(levels.size(), 300u);
    const auto zeros = std::count(levels.begin(), levels.end(), 0u);
    EXPECT_GT(zeros, 70) << "one in three of 300";
    EXPECT_LT(zeros, 130) << "not one in two";
    EXPECT_EQ(std::count(levels.begin(), levels.end(), 2u), 0) << "difficulty 3 never reaches level 2";
}

// Two rooms and two Resets: the warning appears once per room, not once per Reset.
TEST_F(PersonageListsTest, ADifficultyOfZeroIsLoggedOncePerRoom) {
    script("Office", "[ROOM]\nISpyItemsCount = 1\nISpyDiffLevel = none\n");
    script("Hall", "[ROOM]\nISpyItemsCount = 1\nISpyDiffLevel = none\n");
    fill("Office", {{0, 5}});
    fill("Hall", {{0, 5}});
    alice.Reset(true);
    alice.Reset(true);
    EXPECT_EQ(log.count("ISpy difficulty 0 is read as 1"), 2u) << log.raw();
    EXPECT_EQ(log.count("[Alice] Room: Office. ISpy difficulty 0"), 1u);
    EXPECT_EQ(office().iSpyList.size(), 1u);
}

// The first four entries are the two drawn lines and the two quest items in shuffled order. The
// last three are the must-click item, then the must-use items, in script order.
TEST_F(PersonageListsTest, TheRoomTaskListIsShuffledThenClicksThenUses) {
    script("Office",
           "[ROOM]\nISpyItemsCount = 2\nISpyDiffLevel = 1\nQuestItemsToFind = Key, Letter\n"
           "MustClickItems = Lamp\nMustUseItems = Safe, Door\n");
    std::set<std::vector<std::string>> orders;
    for (unsigned seed = 1; seed <= 30; ++seed) {
        // Refilled each time because a draw takes its lines out of the pool, which holds only
        // four.
        fill("Office", {{0, 4}});
        std::srand(seed);
        alice.Reset(true);
        const std::vector<std::string> names = taskNames(office().roomTaskList);
        ASSERT_EQ(names.size(), 7u);
        EXPECT_EQ(std::vector<std::string>(names.begin() + 4, names.end()),
                  (std::vector<std::string>{"Lamp", "Safe", "Door"}));
        std::vector<std::string> head(names.begin(), names.begin() + 4);
        std::vector<std::string> expected = taskNames(office().iSpyList);
        expected.push_back("Key");
        expected.push_back("Letter");
        orders.insert(head);
        std::sort(head.begin(), head.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(head, expected) << "quest items and drawn lines, seed " << seed;
    }
    // Over 30 seeds, more than five distinct head orders shows the shuffle happens, not just a
    // reordering of the sort.
    EXPECT_GT(orders.size(), 5u) << "the head is shuffled";
}

// The "Case" script names the drawn line L0_0 as evidence, so one pick has to mark the I Spy list,
// the room task list and the evidence list.
TEST_F(PersonageListsTest, APickMarksTheThreeListsAndAClickOnlyMarksIt) {
    script("Office", "[ROOM]\nISpyItemsCount = 1\nISpyDiffLevel = 1\n");
    script("Case", "[INVESTIGATION]\nEvidencesToFind = L0_0\n");
    fill("Office", {{0, 1}});
    alice.Reset(true);
    alice.EnterToRoom("Office");
    ASSERT_FALSE(alice.CheckRoomTaskCompleted("Office"));
    ASSERT_FALSE(alice.CheckFindedISpyItems("Office"));

    alice.CheckTaskOnClickItem(Key("Office", "L0_0"));
    EXPECT_TRUE(office().iSpyList[0].GetFindItems()[0].IsClicked());
    EXPECT_FALSE(office().iSpyList[0].IsCompleted()) << "a click completes no pick entry";
    EXPECT_FALSE(alice.GetMustFindEvidences()[0].IsCompleted());

    // There is no item record for L0_0, so focusing reports false. The drawn line still lets the
    // focused name be picked.
    EXPECT_FALSE(alice.SetFocusToItem("L0_0")) << "no item record";
    EXPECT_TRUE(alice.IsBeCanPickFocusedItem()) << "a drawn line waits for it";
    alice.OnPickFocusedItem();
    EXPECT_TRUE(office().iSpyList[0].IsCompleted());
    EXPECT_TRUE(office().roomTaskList[0].IsCompleted()) << "its own copy";
    EXPECT_TRUE(alice.GetMustFindEvidences()[0].IsCompleted());
    EXPECT_TRUE(alice.CheckRoomTaskCompleted("Office"));
    EXPECT_TRUE(alice.CheckFindedISpyItems("Office"));
    EXPECT_FALSE(alice.IsBeCanPickFocusedItem()) << "picked already";

    // A room with no record counts as complete, and asking does not create one.
    EXPECT_TRUE(alice.CheckRoomTaskCompleted("Nowhere"));
    EXPECT_EQ(alice.GetRooms().count("Nowhere"), 0u) << "asking makes no record";
    // Reset(false) clears the marks but keeps the drawn lines, as the next check shows.
    alice.Reset(false);
    EXPECT_FALSE(alice.CheckRoomTaskCompleted("Office")) << "a reset without drawing unmarks";
    EXPECT_EQ(taskNames(office().iSpyList), std::vector<std::string>{"L0_0"});
}

// The two identical must-click entries show that each action completes a different entry, the last
// one first.
TEST_F(PersonageListsTest, AskingAboutAnItemCountsAClickEachTime) {
    script("Office", "[Lamp]\nAbout = lamp_about\nBadUse = lamp_bad\n");
    script("Case", "[INVESTIGATION]\nMustClickItems = Lamp, Lamp\n");
    alice.Reset(true);
    alice.EnterToRoom("Office");
    // Asking about an item returns its About text and counts as one access.
    EXPECT_EQ(alice.GetThinkAboutItem(Key("Office", "Lamp")), "lamp_about");
    EXPECT_EQ(alice.GetMustFindEvidences()[1].IsCompleted(), true) << "the last line first";
    EXPECT_FALSE(alice.GetMustFindEvidences()[0].IsCompleted()) << "one entry per list and action";
    alice.SetFocusToItem("Lamp");
    EXPECT_EQ(alice.GetSayAtBadUseItem(), "lamp_bad");
    EXPECT_TRUE(alice.GetMustFindEvidences()[0].IsCompleted());
    // Both asks counted as accesses, but neither counted as a successful click.
    EXPECT_EQ(alice.GetAllAccessItemCounter(Key("Office", "Lamp")), 2u);
    EXPECT_EQ(alice.GetCounterSuccessClickOnItem(Key("Office", "Lamp")), 0u);

    // An unknown item gives an empty answer and gets no record or counter.
    EXPECT_EQ(alice.GetThinkAboutItem(Key("Office", "Vase")), "") << "no record";
    EXPECT_EQ(alice.GetAllAccessItemCounter(Key("Office", "Vase")), 0u);
    EXPECT_EQ(alice.GetItems().count(Key("Office", "Vase")), 0u);
}

// Lamp is used on itself, Key targets Office:Safe, and Letter targets NONE. Vase has only About
// text, and Safe has no section of its own.
TEST_F(PersonageListsTest, UsesByClickAndByInventoryItem) {
    script(
        "Office",
        "[ROOM]\nMustClickItems = Lamp\nMustUseItems = Safe\n"
        "[Lamp]\nUseTo = ONESELF\nChangeItemInfoAtUse = About:lit\n"
        "[Key]\nUseTo = Office:Safe\nChangeItemInfoAtUse = BadUse:opened\n[Letter]\nUseTo = NONE\n[Vase]\nAbout = x\n");
    alice.Reset(true);
    alice.EnterToRoom("Office");
    const Key lamp("Office", "Lamp"), safe("Office", "Safe"), key("Office", "Key");

    struct Pick {
        const char* item;
        bool pickable;
        bool byClick;
    };
    // Key and Letter have a UseTo target other than ONESELF and can be picked. Lamp, used on
    // itself, can be used by a click. Vase and Safe allow neither.
    for (const Pick& p : {Pick{"Key", true, false}, Pick{"Letter", true, false}, Pick{"Lamp", false, true},
                          Pick{"Vase", false, false}, Pick{"Safe", false, false}}) {
        alice.SetFocusToItem(p.item);
        EXPECT_EQ(alice.IsBeCanPickFocusedItem(), p.pickable) << p.item;
        EXPECT_EQ(alice.IsBeCanUseFocusedItemOnClick(), p.byClick) << p.item;
    }

    // Vase has no use rule, so the click is only logged and nothing is counted.
    alice.OnOneClickUseItem(Key("Office", "Vase"));
    EXPECT_TRUE(log.contains("CPersonage::OnClickAtFocusedItem(). [Alice] Not specification use item 'Office':'Vase'"));
    EXPECT_EQ(alice.GetAllAccessItemCounter(Key("Office", "Vase")), 0u);

    alice.SetFocusToItem("Lamp");
    alice.OnOneClickUseFocusedItem();
    EXPECT_EQ(alice.GetCounterSuccessClickOnItem(lamp), 1u);
    EXPECT_EQ(alice.GetAllAccessItemCounter(lamp), 1u);
    EXPECT_TRUE(office().roomTaskList[0].IsCompleted()) << "the must-click line";
    EXPECT_EQ(alice.GetItems().at(lamp).about, "lit") << "its at-use scripts ran against the focus";

    log.clear();
    alice.SetFocusToItem("Lamp");
    // Key is meant for Safe, so using it on Lamp logs an error. Ring has no record, so it logs a
    // missing rule. Neither is counted.
    alice.OnUseInventoryItemToFocusedItem("Key");
    EXPECT_TRUE(log.contains("CPersonage::OnUseInventoryItemToFocusedItem(). [Alice] Error use item 'Key' to 'Lamp'"));
    alice.OnUseInventoryItemToFocusedItem("Ring");
    EXPECT_TRUE(log.contains("[Alice] Not specification use item 'Ring' to 'Lamp'"));
    EXPECT_EQ(alice.GetAllAccessItemCounter(key), 0u);
    EXPECT_FALSE(office().roomTaskList[1].IsCompleted());

    alice.SetFocusToItem("Safe");
    // A correct use counts a success and an access on the target but only an access on the item
    // used. The item's ChangeItemInfoAtUse applies to the target.
    alice.OnUseInventoryItemToFocusedItem("Key");
    EXPECT_TRUE(office().roomTaskList[1].IsCompleted()) << "the must-use line";
    EXPECT_EQ(alice.GetCounterSuccessClickOnItem(safe), 1u);
    EXPECT_EQ(alice.GetAllAccessItemCounter(safe), 1u);
    EXPECT_EQ(alice.GetAllAccessItemCounter(key), 1u);
    EXPECT_EQ(alice.GetCounterSuccessClickOnItem(key), 0u);
    EXPECT_EQ(alice.GetItems().at(safe).badUse, "opened") << "the key's scripts aim at the target";

    // What an event's win item counts: the success clicks of an item used
    // on itself, else every access.
    alice.GetThinkAboutItem(lamp);
    // Lamp is used on itself, so its win count is its 1 success out of 2 accesses. Key is not, so
    // its win count is its 2 accesses: one use and one ask.
    alice.GetThinkAboutItem(key);
    EXPECT_EQ(alice.GetAllAccessItemCounter(lamp), 2u);
    EXPECT_EQ(alice.GetWinItemCounter(lamp), 1u);
    EXPECT_EQ(alice.GetCounterSuccessClickOnItem(key), 0u);
    EXPECT_EQ(alice.GetWinItemCounter(key), 2u);
    EXPECT_EQ(alice.GetWinItemCounter(Key("Office", "Vase")), 0u);

    // The same answers through the lines an event keeps, which follow the
    // counters and lists as they change.
    using WinAsk = CPersonage::WinAsk;
    // FindWinLine returns null for an item with no record and for a room with no record.
    const CPersonage::WinLine* lampLine = alice.FindWinLine(lamp, WinAsk::kItemLine);
    const CPersonage::WinLine* keyLine = alice.FindWinLine(key, WinAsk::kItemLine);
    const CPersonage::WinLine* tasks = alice.FindWinLine(lamp, WinAsk::kTaskList);
    ASSERT_NE(lampLine, nullptr);
    ASSERT_NE(keyLine, nullptr);
    ASSERT_NE(tasks, nullptr);
    EXPECT_EQ(alice.FindWinLine(Key("Office", "Ring"), WinAsk::kItemLine), nullptr);
    EXPECT_EQ(alice.FindWinLine(Key("Attic", "TASK"), WinAsk::kTaskList), nullptr);
    EXPECT_TRUE(alice.IsWinLineReached(*lampLine, WinAsk::kItemLine));
    EXPECT_TRUE(alice.IsWinLineReached(*keyLine, WinAsk::kItemLine));
    EXPECT_EQ(alice.IsWinLineReached(*tasks, WinAsk::kTaskList), alice.CheckRoomTaskCompleted("Office"));
    EXPECT_EQ(alice.IsWinLineReached(*tasks, WinAsk::kISpyList), alice.CheckFindedISpyItems("Office"));
    alice.Reset(true);
    alice.EnterToRoom("Office");
    // The line pointer stays the same across Reset(true). It reads the reset counters, so it is no
    // longer reached.
    EXPECT_EQ(alice.FindWinLine(lamp, WinAsk::kItemLine), lampLine);
    EXPECT_FALSE(alice.IsWinLineReached(*lampLine, WinAsk::kItemLine));
    EXPECT_FALSE(alice.IsWinLineReached(*tasks, WinAsk::kTaskList));
    EXPECT_EQ(alice.IsWinLineReached(*tasks, WinAsk::kTaskList), alice.CheckRoomTaskCompleted("Office"));
}

// With Letter listed twice, the last one (index 2) is marked. A name not on the list returns
// false.
TEST_F(PersonageListsTest, MarkInvTaskCompletedTakesTheLastLineOfThatName) {
    script("Case", "[INVESTIGATION]\nEvidencesToFind = Letter, Map, Letter\n");
    alice.Reset(false);
    EXPECT_TRUE(alice.MarkInvTaskCompleted("Letter"));
    EXPECT_FALSE(alice.GetMustFindEvidences()[0].IsCompleted());
    EXPECT_TRUE(alice.GetMustFindEvidences()[2].IsCompleted());
    EXPECT_FALSE(alice.MarkInvTaskCompleted("Ring"));
}

// The events that wait on Alice herself, the personage they ask by name.
class AliceContext : public events_test::ContextStandIn {
public:
    // Answers only for "Alice", with the personage under test. Any other name gets null.
    explicit AliceContext(const CPersonage& alice) : alice(alice) {}
    const CEventPersonage* GetEventPersonage(const std::string& name) const override {
        return name == "Alice" ? &alice : nullptr;
    }
    const CPersonage& alice;
};

// A line that play made (a pick of an item the scripts never named, a room
// line a script set) is gone at a case's start and made anew by play after
// it: an event that waited on the old line reads the new one.
TEST_F(PersonageListsTest, AnEventFollowsALineThatACaseStartRemovedAndPlayMadeAgain) {
    AliceContext context(alice);
    CSpyEventsManager events;
    events.OneTimeInit(&context);
    // Event 0 waits on Office:Cup. Event 1 waits on Attic's task list and I Spy list.
    dir.write("events.ini",
              "[EventBase]\nWinItemsList = @Alice:Office:Cup\n"
              "[EventBase]\nWinItemsList = @Alice:Attic:TASK, @Alice:Attic:ISPY\n");
    events.AddEvents(dir / "events.ini");
    ASSERT_EQ(events.GetEventsCount(), 2u);
    const Key cup("Office", "Cup");
    // Asks the event directly, passing no extra argument.
    auto ready = [&](size_t index) { return events.GetEventAt(index)->CheckEvent(nullptr); };
    // Cup has no script record, so the pick creates its line. Setting Attic's room info creates
    // Attic's record.
    auto play = [&] {
        alice.EnterToRoom("Office");
        alice.SetFocusToItem("Cup");
        alice.OnPickFocusedItem();
        alice.SetNewRoomInfo(Key("Attic", "ROOM"), "RoomTask", "attic_task");
    };

    alice.Reset(true);
    play();
    ASSERT_EQ(alice.GetItems().count(cup), 1u) << "the pick made the line";
    // The pick alone does not reach event 0. Asking about the cup afterwards does.
    EXPECT_FALSE(ready(0));
    EXPECT_TRUE(ready(1));
    alice.GetThinkAboutItem(cup);
    EXPECT_TRUE(ready(0));

    // Running through two case starts checks that events find the recreated lines each time, not
    // only after the first reset.
    for (int start = 0; start < 2; ++start) {
        alice.Reset(true);
        ASSERT_EQ(alice.GetItems().count(cup), 0u) << "a case's start keeps nothing of play";
        ASSERT_EQ(alice.GetRooms().count("Attic"), 0u);
        play();
        EXPECT_FALSE(ready(0)) << "the new line has not been asked about";
        EXPECT_TRUE(ready(1));
        alice.GetThinkAboutItem(cup);
        EXPECT_TRUE(ready(0));
    }
}

}  // namespace
