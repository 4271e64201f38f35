// The word machine: how it is built from its room.ini and reset, the
// shuffle and the free letters, play (letters, coins paid out, the
// solution entry, win and loss), the coin slot, lamps and highlights, the
// ticket, Solve, and its record.

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>
#include <vector>

#include "MachineFixture.h"
#include "game/save/SaveBytes.h"
#include "vorn/gfx/CapturedFrame.h"
#include "vorn/gfx/aGDI.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gui/EventArgs.h"
#include "game/rooms/CRoomFactory.h"
#include "game/rooms/RoomRecordPart.h"
#include "game/save/SaveBytes.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "vorn/audio/aSound.h"
#include "vorn/kernel/aKeyCodes.h"

namespace {

using machine_test::kGroupNames;
using machine_test::kOptions;
using machine_test::kTests;
using Machine = machine_test::MachineTest;
using game_test::f32;
using game_test::hex;
using game_test::u32;
using game_test::z;

std::string record(cCapOJoePuzzleRoom& room) {
    SaveWriter out;
    room.SaveSelf(nullptr, out);
    return game_test::written(out);
}

// The options with one line changed.
std::string optionsWith(const std::string& line, const std::string& instead) {
    std::string options = kOptions;
    const size_t at = options.find(line);
    EXPECT_NE(at, std::string::npos) << line;
    if (at != std::string::npos) options.replace(at, line.size(), instead);
    return options;
}

// ---- building and reset

TEST_F(Machine, IsBuiltFromItsRoomIniWithRowsTestsLampsAndCoins) {
    play();
    ASSERT_TRUE(machine().IsUsable()) << log.raw();
    EXPECT_TRUE(machine().IsEnableSolveBtn());
    EXPECT_EQ(machine().GetEntityName(), "CapOJoePuzzleRoom : Hall");
    ASSERT_EQ(machine().GetTests().size(), 2u) << "Test4 follows no Test3";
    const auto& port = machine().GetTests()[1];
    EXPECT_EQ(port.words[1].word, "NEW YORK");
    EXPECT_EQ(port.words.back().word, "PORT");
    EXPECT_EQ(port.disabledStartGenWords, "OR");
    EXPECT_EQ(machine().GetTests()[0].autoshowwords, "EAN");
    EXPECT_EQ(machine().GetThemeGroupName(), "THEME");
    EXPECT_EQ(slots().GetGroupCoord("ROW5").x, 72);
    EXPECT_EQ(slots().GetGroupCoord("ROW5").y, 12);
    EXPECT_EQ(slots().GetGroupCoord("THEME").y, 34);
    EXPECT_EQ(slots().GetGroupCoord(cCapOJoePuzzleRoom::mChars).y, 46);

    // y 100, 110, 120 on each side: six lamps, LIGHT and LIGHT0 to LIGHT4,
    // each at its light's screen point.
    ASSERT_EQ(machine().GetWave(0).GetLightsCount(), 3);
    ASSERT_EQ(machine().GetWave(1).GetLightsCount(), 3);
    const auto& lamps = machine().GetSideLamps();
    ASSERT_EQ(lamps.size(), 6u);
    EXPECT_EQ(lamps[0]->GetName(), "LIGHT");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(lamps[static_cast<size_t>(i) + 1]->GetName(), "LIGHT" + std::to_string(i));
    for (int i = 0; i < 6; ++i) {
        const D3DXVECTOR2 at = lamps[static_cast<size_t>(i)]->GetCoord();
        EXPECT_EQ(at.x, i < 3 ? 140 : 150) << i;
        EXPECT_EQ(at.y, 100 + 10 * (i % 3)) << i;
    }

    // 28 coins, all in the machine, in list order, hidden.
    const auto& coins = machine().GetCoins();
    ASSERT_EQ(coins.size(), 28u);
    EXPECT_EQ(coins.front()->GetName(), "MONEY2");
    EXPECT_EQ(coins.back()->GetName(), "MONEY29");
    EXPECT_EQ(machine().GetCoinsInMachine(), coins);
    for (const CSpyItem* coin : coins) EXPECT_FALSE(coin->IsVisible()) << coin->GetName();
    EXPECT_TRUE(machine().GetShuffleTimer().Running());
    EXPECT_EQ(log.count("cCapOJoePuzzleRoom"), 0u) << log.raw();
    EXPECT_EQ(log.count("has no sound"), 0u) << log.raw();
}

// Released (state 1), the machine's Reset only clears out of tokens.
TEST_F(Machine, ResetOfAReleasedMachineOnlyClearsOutOfTokens) {
    play();
    ready(false);
    pay();
    pick('Z');
    ASSERT_TRUE(machine().IsOutOfTokens());
    machine().DeleteRes();
    ASSERT_EQ(machine().GetState(), CRoomBase::kWired);
    machine().Reset();
    EXPECT_FALSE(machine().IsOutOfTokens());
    EXPECT_TRUE(machine().IsSolutionMode());
    EXPECT_FALSE(machine().GetShuffleTimer().Running());
    EXPECT_EQ(machine().GetCoinsInMachine().size(), 28u);
}

struct Refused {
    const char* what;
    std::string sections;
    const char* logged;
};

class MachineRefuses : public Machine, public testing::WithParamInterface<Refused> {};

// A definition the machine cannot run leaves an ordinary room: one log line,
// no shuffle, a slot that takes nothing, Solve as the base room's.
TEST_P(MachineRefuses, ItsDefinitionAndStaysAnOrdinaryRoom) {
    const Refused r = GetParam();
    play(r.sections);
    EXPECT_FALSE(machine().IsUsable());
    EXPECT_EQ(log.count("cCapOJoePuzzleRoom : Hall: "), 1u) << log.raw();
    EXPECT_EQ(log.count(r.logged), 1u) << log.raw();
    EXPECT_FALSE(machine().GetShuffleTimer().Running());
    EXPECT_TRUE(machine().GetSideLamps().empty());
    for (int i = 0; i < 20; ++i) frame(0.5f);
    EXPECT_EQ(machine().GetCurrentTest(), -1);

    // What it writes, a machine made from the same data reads back.
    const std::string saved = record(machine());
    play(r.sections);
    SaveReader in = game_test::readerOver(saved);
    machine().LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(hex(record(machine())), hex(saved));

    alice.lines["CUP"].pick = true;
    machine().SolvePuzzle();
    EXPECT_FALSE(machine().IsWon());
    EXPECT_EQ(alice.count("pick:CUP"), 1u) << "the base passes ran";

    drop(item("TOKEN1"), kOverLeftCover.x, kOverLeftCover.y);
    EXPECT_EQ(machine().GetCoinInFlight(), nullptr);
    EXPECT_EQ(alice.count("badUse:MONEY_HOLE_LEFT"), 1u) << "the base road";
}

const std::string kNoLightsOptions =
    "[Options]\nentertheme.x = 300\nentertheme.y = 300\nMoneyHole.moveSpeed = 100\nTicketHole.moveSpeed = 40\n"
    "SimpleTimer.time = 3\nSimpleTimer.count = 12\nnSmblsToVinACoin = 5\nFindedSmblTime = 1.0\n"
    "Lights.x1 = 600\nLights.x2 = 620\n";

INSTANTIATE_TEST_SUITE_P(
    Table, MachineRefuses,
    testing::Values(
        Refused{"six names",
                "[GroupNames]\nNames = ROW1, ROW2, ROW3, ROW4, ROW5, THEME\nchars = AB\nwordsy = 20, 50, 80, 120, 160\n" +
                    kTests + kOptions,
                "seven different row names"},
        Refused{"a name twice",
                "[GroupNames]\nNames = ROW1, ROW1, ROW3, ROW4, ROW5, ROW6, THEME\nchars = AB\n"
                "wordsy = 20, 50, 80, 120, 160\n" +
                    kTests + kOptions,
                "seven different row names"},
        Refused{"four heights",
                "[GroupNames]\nNames = ROW1, ROW2, ROW3, ROW4, ROW5, ROW6, THEME\nchars = AB\nwordsy = 20, 50, 80, 120\n" +
                    kTests + kOptions,
                "five row heights"},
        Refused{"no test", kGroupNames + kOptions, "no section \"Test1\""},
        Refused{"a light step of 0", kGroupNames + kTests + kNoLightsOptions + "Lights.y0 = 100\nLights.yN = 130\nLights.dy = 0\n",
                "\"Lights.dy\" must be above 0"},
        Refused{"no side light", kGroupNames + kTests + kNoLightsOptions + "Lights.y0 = 130\nLights.yN = 100\nLights.dy = 10\n",
                "no side light"},
        Refused{"no options", kGroupNames + kTests, "\"Lights.dy\" must be above 0"},
        Refused{"eight names",
                "[GroupNames]\nNames = ROW1, ROW2, ROW3, ROW4, ROW5, ROW6, THEME, MORE\nchars = AB\n"
                "wordsy = 20, 50, 80, 120, 160\n" +
                    kTests + kOptions,
                "seven different row names"},
        Refused{"no coin speed", kGroupNames + kTests + optionsWith("MoneyHole.moveSpeed = 100\n", ""),
                "[Options] \"MoneyHole.moveSpeed\" is 0, it must be above 0 and at most 100000"},
        Refused{"a coin speed of 0",
                kGroupNames + kTests + optionsWith("MoneyHole.moveSpeed = 100\n", "MoneyHole.moveSpeed = 0\n"),
                "[Options] \"MoneyHole.moveSpeed\" is 0, it must be above 0"},
        Refused{"a negative coin speed",
                kGroupNames + kTests + optionsWith("MoneyHole.moveSpeed = 100\n", "MoneyHole.moveSpeed = -100\n"),
                "[Options] \"MoneyHole.moveSpeed\" is -100, it must be above 0"},
        Refused{"a huge coin speed",
                kGroupNames + kTests + optionsWith("MoneyHole.moveSpeed = 100\n", "MoneyHole.moveSpeed = 1e30\n"),
                "[Options] \"MoneyHole.moveSpeed\" is 1e+30, it must be above 0 and at most 100000"},
        Refused{"a ticket speed of 0",
                kGroupNames + kTests + optionsWith("TicketHole.moveSpeed = 40\n", "TicketHole.moveSpeed = 0\n"),
                "[Options] \"TicketHole.moveSpeed\" is 0, it must be above 0"},
        Refused{"a huge ticket speed",
                kGroupNames + kTests + optionsWith("TicketHole.moveSpeed = 40\n", "TicketHole.moveSpeed = 100001\n"),
                "[Options] \"TicketHole.moveSpeed\" is 100001, it must be above 0 and at most 100000"},
        // The glass is the whole 160 x 120 room; letters 6 high, slots 4.2
        // apart, boxes 3.9 wide.
        Refused{"a word of 100 000 letters",
                kGroupNames + "[Test1]\nROW1 = " + std::string(100000, 'a') +
                    "\nROW2 = b\nROW3 = c\nROW4 = d\nROW5 = e\nROW6 = f\nTHEME = g\n" + kOptions,
                "[Test1] \"ROW1\" has 100000 letters, its row shows at most 37"},
        Refused{"a word one letter too long in the third test",
                kGroupNames + kTests.substr(0, kTests.find("[Test4]")) +
                    "[Test3]\nROW1 = a\nROW2 = b\nROW3 = c\nROW4 = " + std::string(22, 'd') +
                    "\nROW5 = e\nROW6 = f\nTHEME = g\n" + kOptions,
                "[Test3] \"ROW4\" has 22 letters, its row shows at most 21"},
        Refused{"a theme too long for the entry panel's place",
                kGroupNames + kTests + optionsWith("entertheme.x = 2\n", "entertheme.x = 140\n"),
                "[Test1] \"THEME\" has 5 letters, its row shows at most 4"},
        Refused{"an alphabet longer than its row",
                "[GroupNames]\nNames = ROW1, ROW2, ROW3, ROW4, ROW5, ROW6, THEME\nchars = " + std::string(40, 'A') +
                    "\nwordsx = 2\nwordsdx = 70\nwordsy = 2, 12, 22, 34, 46\n" + kTests + kOptions,
                "[GroupNames] \"chars\" has 40 letters, its row shows at most 37"}));

// A negative shuffle time would be refused by the machine's own record at
// every load: it reads as 0, logged once, and the shuffle ends at once.
TEST_F(Machine, ANegativeShuffleTimeReadsAsZeroAndItsRecordLoadsIntoAFreshMachine) {
    const std::string sections =
        kGroupNames + kTests + optionsWith("SimpleTimer.time = 3\n", "SimpleTimer.time = -3\n");
    play(sections);
    ASSERT_TRUE(machine().IsUsable()) << log.raw();
    EXPECT_EQ(log.count("Room <Hall>, section [Options]: key \"SimpleTimer.time\" is a negative time (-3), read as 0"),
              1u)
        << log.raw();
    EXPECT_EQ(machine().GetShuffleTimer().GetDuration(), 0.0f);
    frame(0.1f);
    frame(0.1f);
    EXPECT_FALSE(machine().GetShuffleTimer().Running());
    EXPECT_EQ(machine().GetCurrentTest(), 0) << "the target";

    const std::string saved = record(machine());
    play(sections);
    SaveReader in = game_test::readerOver(saved);
    machine().LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    EXPECT_EQ(hex(record(machine())), hex(saved));
}

// The counts, times, radius and entry place of the data are held where they
// are read, each with one line naming the room, the section and the key, and
// the record the machine then writes loads into a machine of the same data.
TEST_F(Machine, KeysOutsideTheirRangeAreHeldWithOneLineAndTheRecordLoadsBack) {
    struct Case {
        const char* line;
        const char* instead;
        const char* key;
        float want;
        float (*saved)(const cCapOJoePuzzleRoom::Record&);
    } const cases[] = {
        {"OpenAtStartChars = 3\n", "OpenAtStartChars = -1\n", "OpenAtStartChars", 0,
         [](const cCapOJoePuzzleRoom::Record& r) { return float(r.freeLettersAtStart); }},
        {"OpenAtStartChars = 3\n", "OpenAtStartChars = 70000\n", "OpenAtStartChars", 65535,
         [](const cCapOJoePuzzleRoom::Record& r) { return float(r.freeLettersAtStart); }},
        {"SimpleTimer.count = 12\n", "SimpleTimer.count = -1\n", "SimpleTimer.count", 0,
         [](const cCapOJoePuzzleRoom::Record& r) { return float(r.shuffle.steps); }},
        {"nSmblsToVinACoin = 5\n", "nSmblsToVinACoin = -1\n", "nSmblsToVinACoin", 1,
         [](const cCapOJoePuzzleRoom::Record& r) { return float(r.lettersPerCoin); }},
        {"nSmblsToVinACoin = 5\n", "nSmblsToVinACoin = 0\n", "nSmblsToVinACoin", 1,
         [](const cCapOJoePuzzleRoom::Record& r) { return float(r.lettersPerCoin); }},
        {"FindedSmblTime = 1.0\n", "FindedSmblTime = -2\n", "FindedSmblTime", 0,
         [](const cCapOJoePuzzleRoom::Record& r) { return r.highlightTime; }},
        {"Lights.r = 4\n", "Lights.r = -4\n", "Lights.r", 0,
         [](const cCapOJoePuzzleRoom::Record& r) { return r.lightRadius; }},
        {"entertheme.y = 96\n", "entertheme.y = -50\n", "entertheme.y", 0,
         [](const cCapOJoePuzzleRoom::Record& r) { return r.themeEntry.y; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.instead);
        // The groups' lines come first: they move the options to [GroupNames].
        std::string sections = kGroupNames + kTests + kOptions;
        sections.replace(sections.find(c.line), std::string(c.line).size(), c.instead);
        play(sections);
        ASSERT_TRUE(machine().IsUsable()) << log.raw();
        EXPECT_EQ(log.count(std::string("Room <Hall>, section [")), 1u) << log.raw();
        EXPECT_EQ(log.count(std::string("key \"") + c.key + "\""), 1u) << log.raw();
        for (int i = 0; i < 10; ++i) frame(0.5f);
        const std::string saved = record(machine());
        const std::string part = rooms_test::ownPart(machine());
        SaveReader partIn = game_test::readerOver(part);
        cCapOJoePuzzleRoom::Record read;
        ASSERT_TRUE(cCapOJoePuzzleRoom::ReadRecord(partIn, 8, read)) << partIn.error();
        EXPECT_EQ(c.saved(read), c.want);

        play(sections);
        SaveReader in = game_test::readerOver(saved);
        machine().LoadSelf(nullptr, in);
        ASSERT_FALSE(in.failed()) << in.error();
        EXPECT_EQ(hex(record(machine())), hex(saved));
    }
}

TEST_F(Machine, ResetPutsEveryCoinBackHiddenAndStartsTheShuffleAgain) {
    play();
    ready();
    pay();
    pick('C');
    ASSERT_EQ(machine().GetFoundLetters(), 1);
    CSpyItem* coin = machine().GetCoins().front();
    coin->SetVisible(true);
    machine().Reset();
    EXPECT_EQ(machine().GetCoinsInMachine(), machine().GetCoins());
    EXPECT_FALSE(coin->IsVisible());
    EXPECT_EQ(machine().GetFoundLetters(), 0);
    EXPECT_EQ(machine().GetPaidLetters(), 0);
    EXPECT_TRUE(machine().GetHighlights().empty());
    EXPECT_TRUE(machine().GetShuffleTimer().Running());
    EXPECT_EQ(machine().GetCurrentTest(), 0) << "the shown test stays until the shuffle replaces it";
}

// ---- the shuffle and the start

TEST_F(Machine, TheShuffleShowsOtherTestsThenSettlesOnTheTargetWithItsFreeLetters) {
    play();
    std::vector<int> seen;
    for (int i = 0; i < 100 && machine().GetShuffleTimer().Running(); ++i) {
        const int before = machine().GetCurrentTest();
        if (machine().GetShuffleTimer().GetElapsed() < 2) {
            // The lever is disabled and neither it nor the alphabet takes a
            // click.
            clickAt(slotPoint(cCapOJoePuzzleRoom::mChars, 2));
            tap(item("SOLVE_DISABLED"));
            EXPECT_TRUE(shown("SOLVE_DISABLED"));
            EXPECT_FALSE(shown("SOLVE"));
            EXPECT_FALSE(machine().IsSolutionMode());
        }
        frame(0.1f);
        if (machine().GetCurrentTest() != before) seen.push_back(machine().GetCurrentTest());
    }
    ASSERT_GE(seen.size(), 2u);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_NE(seen[i], seen[i - 1]) << "another test each time";
    slots().SetActiveGroup(cCapOJoePuzzleRoom::mChars);
    EXPECT_TRUE(slots().IsEnabledSymbol(2)) << "C was not chosen";
    EXPECT_EQ(machine().GetCurrentTest(), 0) << "the target";
    EXPECT_TRUE(machine().GetMessages().menu.IsVisible());
    EXPECT_TRUE(shown("TEXT_5_FREE_LETTERS"));
    EXPECT_TRUE(sound("cupojoe_5_free_letters")->isPlaying());
    // E, A and N, from autoshowwords; the theme row starts empty.
    EXPECT_EQ(mask("ROW1"), "####N#");
    EXPECT_EQ(mask("ROW6"), "####E");
    EXPECT_EQ(mask("ROW2"), "#EN#####");
    EXPECT_EQ(mask("ROW3"), "#EA#");
    EXPECT_EQ(mask("ROW5"), "#AN##");
    EXPECT_EQ(mask("THEME"), "#####");
    EXPECT_TRUE(machine().GetHighlights().empty()) << "free letters show without highlight";
    EXPECT_EQ(machine().GetPaidLetters(), 0);
    EXPECT_EQ(machine().GetFoundLetters(), 0);
    slots().SetActiveGroup(cCapOJoePuzzleRoom::mChars);
    for (char c : std::string("EAN")) EXPECT_FALSE(slots().IsEnabledSymbol(c - 'A')) << c;
    EXPECT_TRUE(slots().IsEnabledSymbol('B' - 'A'));
}

TEST_F(Machine, RandomFreeLettersSkipTheDisabledOnesAndCountOnlyFoundOnes) {
    // Test2 (PORT ...) has no autoshowwords and never gives O or R: the
    // three come at random.
    play();
    for (unsigned seed = 1; seed <= 8; ++seed) {
        std::srand(seed);
        machine().StartTest(1);
        ASSERT_EQ(mask("ROW2").size(), 8u) << "NEW YORK";
        EXPECT_EQ(mask("ROW2")[3], ' ');
        EXPECT_EQ(slots().GetCharForIndex("ROW2", 3), ' ') << "a fixed space";
        int revealed = 0;
        for (const char* row : {"ROW1", "ROW2", "ROW3", "ROW4", "ROW5", "ROW6", "THEME"})
            for (char c : mask(row)) {
                EXPECT_NE(c, 'O') << seed;
                EXPECT_NE(c, 'R') << seed;
            }
        slots().SetActiveGroup(cCapOJoePuzzleRoom::mChars);
        for (int i = 0; i < 26; ++i) revealed += slots().IsEnabledSymbol(i) ? 0 : 1;
        EXPECT_EQ(revealed, 3) << "three letters found, none spent on letters found nowhere; seed " << seed;
    }
}

TEST_F(Machine, FreeLettersEndWhenTheWordsHoldFewerThanAsked) {
    std::string many = kGroupNames;
    many.replace(many.find("OpenAtStartChars = 3"), 20, "OpenAtStartChars = 30");
    play(many + kTests + kOptions);
    log.clear();
    machine().StartTest(0);
    EXPECT_EQ(log.count("gives only 16 of 30 free letters"), 1u) << log.raw();
    EXPECT_EQ(mask("THEME"), "CLOCK");
}

// The shuffle starts the tests again and again: a test that cannot give
// its free letters is logged the first time only.
TEST_F(Machine, AShortTestIsLoggedOnceHoweverOftenTheShuffleShowsIt) {
    std::string many = kGroupNames;
    many.replace(many.find("OpenAtStartChars = 3"), 20, "OpenAtStartChars = 30");
    play(many + kTests + kOptions);
    settle();
    EXPECT_EQ(log.count("cCapOJoePuzzleRoom : Hall: test 1 gives only 16 of 30 free letters"), 1u) << log.raw();
    EXPECT_EQ(log.count("cCapOJoePuzzleRoom : Hall: test 2 gives only"), 1u) << log.raw();
    EXPECT_EQ(log.count("gives only"), 2u) << log.raw();
}

// With one test a shuffle of many steps has no other test to show: each
// step shows the only one again, and the shuffle ends on it.
TEST_F(Machine, WithOneTestTheShuffleShowsItAgainAndEnds) {
    const std::string oneTest = kTests.substr(0, kTests.find("[Test2]"));
    play(kGroupNames + oneTest + kOptions);
    ASSERT_TRUE(machine().IsUsable()) << log.raw();
    settle();
    EXPECT_EQ(machine().GetCurrentTest(), 0);
    EXPECT_EQ(mask("ROW3"), "#EA#");
    EXPECT_TRUE(machine().GetMessages().menu.IsVisible());
}

// Before any test has started there is no theme word: the entry wins
// nothing.
TEST_F(Machine, WithoutAStartedTestNothingIsWon) {
    play(kGroupNames + kTests + kOptions, "COUNTINFO \"%d\"\n", false);
    ASSERT_EQ(machine().GetCurrentTest(), -1);
    slots().SetMaskForGroup("THEME", "");
    EXPECT_FALSE(machine().CheckEndOfGame());
    EXPECT_FALSE(machine().IsWon());
}

TEST_F(Machine, StartTestOutsideTheTestsIsLoggedAndChangesNothing) {
    play();
    settle();
    const std::string before = mask("ROW1");
    machine().StartTest(2);
    EXPECT_EQ(log.count("cCapOJoePuzzleRoom : Cann't start test π 2"), 1u) << log.raw();
    EXPECT_EQ(mask("ROW1"), before);
    EXPECT_EQ(machine().GetCurrentTest(), 0);
}

// ---- play

TEST_F(Machine, APaidLetterFoundNowhereIsSpentWithAMessage) {
    play();
    ready();
    pay();
    ASSERT_EQ(machine().GetPaidLetters(), 1);
    gui.messages.clear();
    pick('Z');
    EXPECT_EQ(gui.messages, std::vector<std::string>{"Hall:MSG_NotFindSymbols"});
    EXPECT_FALSE(machine().IsOutOfTokens()) << "TOKEN1 is still held";
    slots().SetActiveGroup(cCapOJoePuzzleRoom::mChars);
    EXPECT_FALSE(slots().IsEnabledSymbol('Z' - 'A'));
    EXPECT_EQ(machine().GetPaidLetters(), 0);
    EXPECT_EQ(machine().GetFoundLetters(), 0);
}

TEST_F(Machine, ALetterFoundThreeTimesInTwoRowsShowsThreeHighlightsAndCountsOnce) {
    play();
    ready();
    pay();
    pick('C');
    EXPECT_EQ(mask("ROW6"), "C###E");
    EXPECT_EQ(mask("THEME"), "C##C#");
    EXPECT_EQ(machine().GetHighlights().size(), 3u);
    EXPECT_EQ(machine().GetFoundLetters(), 1);
    EXPECT_EQ(item("COUNT_INFO").GetText(), L"Letters to the next coin: 1");
}

TEST_F(Machine, AClickBesideTheLettersOrOnAUsedLetterSpendsNothing) {
    play();
    ready();
    pay();
    click(150, 50);
    pick('E');  // free at the start, used
    EXPECT_EQ(machine().GetPaidLetters(), 1);
    EXPECT_TRUE(gui.messages.empty());
}

TEST_F(Machine, TheFifthFoundLetterPaysACoinOutWhichRollsLeftAndCanBePicked) {
    play();
    ready();
    for (char c : std::string("CLOSP")) {
        pay();
        pick(c);
    }
    EXPECT_EQ(item("COUNT_INFO").GetText(), L"Letters to the next coin: 0");
    CSpyItem* coin = machine().GetCoinInFlight();
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->GetName(), "MONEY2") << "the first coin of the list";
    EXPECT_FALSE(machine().IsMovingIn());
    EXPECT_TRUE(coin->IsVisible());
    EXPECT_EQ(coin->GetCoord().x, item("MONEY_HOLE_RIGHT").GetCoord().x);
    EXPECT_EQ(machine().GetCoinsInMachine().size(), 27u);
    EXPECT_TRUE(shown("TEXT_TOKEN_BONUS"));
    EXPECT_TRUE(sound("cupojoe_token_bonus")->isPlaying());
    roll();
    EXPECT_LE(coin->GetCoord().x, item("MONEY_HOLE_LEFT").GetCoord().x - coin->GetWidth());
    EXPECT_TRUE(coin->IsVisible()) << "it waits to be picked up";
    click(kBeside.x, kBeside.y);  // the bonus message
    tap(*coin);
    for (int i = 0; i < 100 && alice.count("pick:MONEY2") == 0; ++i) frame(0.05f);
    EXPECT_EQ(alice.count("pick:MONEY2"), 1u) << "picked with an ordinary click";
}

TEST_F(Machine, ThePayoutWithAnEmptyMachineOnlySaysSo) {
    play();
    ready();
    const_cast<std::list<CSpyItem*>&>(machine().GetCoinsInMachine()).clear();
    gui.messages.clear();
    machine().OnWinMoney();
    EXPECT_EQ(gui.messages, std::vector<std::string>{"Hall:MSG_NoManey"});
    EXPECT_EQ(machine().GetCoinInFlight(), nullptr);
    EXPECT_FALSE(machine().GetMessages().menu.IsVisible());
}

TEST_F(Machine, TheLeverOpensTheEntryAndCancelRestoresTheThemeRowExactly) {
    play();
    ready();
    pay();
    pick('C');
    ASSERT_EQ(mask("THEME"), "C##C#");
    tap(item("SOLVE"));
    ASSERT_TRUE(machine().IsSolutionMode());
    EXPECT_TRUE(machine().GetEntryMenu().IsVisible());
    EXPECT_EQ(slots().GetGroupCoord("THEME").x, 2);
    EXPECT_EQ(slots().GetGroupCoord("THEME").y, 96);
    EXPECT_TRUE(shown("SOLVE_DISABLED"));
    typeTheme(".LO");  // slot 0 is fixed
    EXPECT_EQ(mask("THEME"), "CLOC#");
    tap(item("BTN_CANCEL"));
    EXPECT_FALSE(machine().IsSolutionMode());
    EXPECT_EQ(mask("THEME"), "C##C#");
    EXPECT_EQ(slots().GetGroupCoord("THEME").y, 34);
    EXPECT_FALSE(machine().GetEntryMenu().IsVisible());
}

TEST_F(Machine, AWrongWordClosesTheEntryAndTheRightOneInAnyCaseWins) {
    play();
    ready();
    tap(item("SOLVE"));
    typeTheme("clack");
    gui.messages.clear();
    tap(item("BTN_ENTER_SOLUTION"));
    EXPECT_EQ(gui.messages, std::vector<std::string>{"Hall:MSG_WRONGANSWER"});
    EXPECT_FALSE(machine().IsSolutionMode());
    EXPECT_EQ(mask("THEME"), "#####");
    EXPECT_FALSE(machine().IsWon());

    tap(item("SOLVE"));
    typeTheme("clock");
    tap(item("BTN_ENTER_SOLUTION"));
    EXPECT_TRUE(machine().IsWon());
    EXPECT_FALSE(machine().IsSolutionMode());
    EXPECT_EQ(mask("ROW2"), "PENDULUM") << "every word revealed";
    EXPECT_TRUE(shown("TICKET"));
    EXPECT_TRUE(machine().IsTicketRising());
    EXPECT_FALSE(alice.inventory.IsItemExist("TOKEN1")) << "tokens are taken";
    EXPECT_TRUE(sound("cupojoe_won")->isPlaying());
}

// A click on a letter the machine has revealed in the entry puts the caret
// on the next open slot, as a click on that slot does: the word typed from
// there goes in whole and wins.
TEST_F(Machine, AWordTypedAfterAClickOnARevealedLetterOfTheEntryGoesIn) {
    play();
    ready();
    pay();
    pick('C');
    ASSERT_EQ(mask("THEME"), "C##C#");
    tap(item("SOLVE"));
    ASSERT_TRUE(machine().IsSolutionMode());
    clickAt(slotPoint("THEME", 0));
    for (const char letter : std::string("clock")) key(computer_test::keyFor(letter));
    EXPECT_EQ(mask("THEME"), "CLOCK");
    gui.messages.clear();
    tap(item("BTN_ENTER_SOLUTION"));
    EXPECT_TRUE(machine().IsWon());
    EXPECT_EQ(gui.messages, std::vector<std::string>{});
}

// The last paid letter without a token or coin: the out-of-tokens panel,
// concede instead of cancel, the entry open; then concede or a wrong word
// loses and restarts the machine with five coins for the player.
class MachineLoses : public Machine, public testing::WithParamInterface<bool> {};

TEST_P(MachineLoses, WhenOutOfTokensByConcedingOrAWrongWord) {
    const bool byConcede = GetParam();
    play();
    ready(false);
    alice.inventory.AddItem(&item("TOKEN6"));  // does not count
    pay();
    pick('Z');
    ASSERT_TRUE(machine().IsOutOfTokens());
    EXPECT_TRUE(machine().GetMessages().menu.IsVisible());
    EXPECT_TRUE(shown("TEXT_OUT_OF_TOKENS"));
    EXPECT_EQ(item("MESSAGE_MENU").GetColor(), 0xFFFF0000u);
    EXPECT_TRUE(machine().IsSolutionMode());
    EXPECT_EQ(machine().GetEntryMenu().GetButtons()[0].button, &item("BTN_CONCEDE_GAME"));
    click(kBeside.x, kBeside.y);  // the panel
    gui.messages.clear();
    if (byConcede) {
        tap(item("BTN_CONCEDE_GAME"));
    } else {
        typeTheme("watch");
        tap(item("BTN_ENTER_SOLUTION"));
    }
    EXPECT_FALSE(machine().IsOutOfTokens());
    EXPECT_FALSE(machine().IsSolutionMode());
    EXPECT_TRUE(machine().GetShuffleTimer().Running()) << "a fresh machine";
    EXPECT_EQ(machine().GetState(), CRoomBase::kPlaying);
    EXPECT_EQ(machine().GetScrCoord().x, 0);
    EXPECT_EQ(inventory(), (std::vector<std::string>{"MONEY2", "MONEY3", "MONEY4", "MONEY5", "MONEY6"}));
    EXPECT_EQ(machine().GetCoinsInMachine().size(), 23u);
    EXPECT_EQ(gui.messages.back(), "Hall:MSG_LOST");
    EXPECT_EQ(machine().GetEntryMenu().GetButtons()[0].button, &item("BTN_CANCEL"));
}

INSTANTIATE_TEST_SUITE_P(Table, MachineLoses, testing::Values(true, false));

TEST(WordMachineCountText, TakesOnlyItsFirstIntegerConversion) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"Next coin: %d", L"Next coin: 3"},       {L"%s and %d", L"%s and 3"},
        {L"100%% and %d", L"100%% and 3"},          {L"[%5d]", L"[    3]"},
        {L"%-3i|", L"3  |"},                         {L"%u %d", L"3 %d"},
        {L"no number", L"no number"},                {L"%", L"%"},
        {L"%ld", L"%ld"}};
    for (const auto& [format, shown] : cases)
        EXPECT_EQ(cCapOJoePuzzleRoom::FormatCount(format, 3), shown) << std::wstring(format).size();
    EXPECT_EQ(cCapOJoePuzzleRoom::FormatCount(std::wstring(300, L'x') + L"%d", 3).size(), 254u);
}

// ---- Solve

TEST_F(Machine, SolveDuringTheShuffleShowsTheTargetRevealedAndWonWithoutTheBasePasses) {
    play();
    alice.lines["CUP"].pick = true;
    frame(0.3f);
    machine().SolvePuzzle();
    EXPECT_TRUE(machine().IsWon());
    EXPECT_EQ(machine().GetCurrentTest(), 0);
    EXPECT_EQ(mask("THEME"), "CLOCK");
    EXPECT_EQ(mask("ROW1"), "SPRING");
    EXPECT_FALSE(machine().GetShuffleTimer().Running());
    EXPECT_EQ(alice.count("pick:CUP"), 0u);

    // A won machine is left alone.
    machine().GetSlots().SetMaskForGroup("ROW1", "######");
    machine().SolvePuzzle();
    EXPECT_EQ(mask("ROW1"), "######");
}

// Solved while the theme entry is open: won as ENTER wins, the entry closed
// and the theme row back in its place, not left over the rising ticket.
TEST_F(Machine, SolveWithTheEntryOpenClosesIt) {
    play();
    ready();
    tap(item("SOLVE"));
    typeTheme("cl");
    ASSERT_TRUE(machine().GetEntryMenu().IsVisible());
    machine().SolvePuzzle();
    EXPECT_TRUE(machine().IsWon());
    EXPECT_FALSE(machine().IsSolutionMode());
    EXPECT_FALSE(machine().GetEntryMenu().IsVisible());
    for (const char* part : {"INPUT_MESSAGE", "BTN_CANCEL", "BTN_ENTER_SOLUTION"}) EXPECT_FALSE(shown(part)) << part;
    EXPECT_EQ(mask("THEME"), "CLOCK");
    EXPECT_EQ(slots().GetGroupCoord("THEME").y, 34);
    EXPECT_TRUE(shown("TICKET"));
    EXPECT_TRUE(machine().IsTicketRising());
}

// ---- the ticket and leaving

TEST_F(Machine, AfterTheWinTheTicketRisesByItsWidthThenTheMessageAndExitTakesIt) {
    play();
    ready();
    machine().SolvePuzzle();
    const float start = item("TICKET").GetCoord().y;
    gui.messages.clear();
    for (int i = 0; i < 200 && machine().IsTicketRising(); ++i) frame(0.05f);
    EXPECT_FALSE(machine().IsTicketRising());
    EXPECT_GT(start - item("TICKET").GetCoord().y, 8) << "its width";
    EXPECT_LE(start - item("TICKET").GetCoord().y, 8 + 2);
    EXPECT_EQ(gui.messages, std::vector<std::string>{"Hall:MSG_HaveACap"});
    alice.inventory.AddItem(&item("TICKET"));
    machine().Exit();
    EXPECT_FALSE(alice.inventory.IsItemExist("TICKET"));
}

// ---- the coin slot

// The slot (60, 60), its covers at x 52 and 68, all 8 x 8; TOKEN1 (8 x 8)
// dropped with its corner at the point.
struct Drop {
    const char* what;
    int x;
    int y;
    bool accepted;
};

class MachineSlot : public Machine, public testing::WithParamInterface<Drop> {};

TEST_P(MachineSlot, TakesADropOnlyOverTheSlotsSpan) {
    const Drop d = GetParam();
    play();
    ready();
    drop(item("TOKEN1"), d.x, d.y);
    EXPECT_EQ(machine().GetCoinInFlight() != nullptr, d.accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MachineSlot,
    testing::Values(Drop{"one coin height above", 55, 52, true}, Drop{"above that", 55, 51, false},
                    Drop{"on the slot's foot", 55, 68, true}, Drop{"below it", 55, 69, false},
                    Drop{"one coin width left of the left cover", 44, 62, true},
                    Drop{"further left", 43, 62, false}, Drop{"at the right cover's right edge", 76, 62, true},
                    Drop{"right of it", 77, 62, false}));

TEST_F(Machine, TheSlotTakesNothingWhileShufflingAfterTheWinOrWithTheButtonHeld) {
    play();
    drop(item("TOKEN1"), kOverLeftCover.x, kOverLeftCover.y);
    EXPECT_EQ(machine().GetCoinInFlight(), nullptr) << "shuffling";
    EXPECT_EQ(alice.count("badUse:MONEY_HOLE_LEFT"), 1u) << "the base road";
    machine().SetItemOnCursor(nullptr, nullptr, nullptr);
    ready();
    // The button went down in an earlier frame.
    MacSetMouseButtons(1);
    frame(0);
    machine().SetItemOnCursor(&item("TOKEN1"), nullptr, nullptr);
    moveTo(kOverLeftCover.x, kOverLeftCover.y);
    frame(0);
    frame(0);
    MacSetMouseButtons(0);
    EXPECT_EQ(machine().GetCoinInFlight(), nullptr) << "held";
    drop(item("CUP"), kOverLeftCover.x, kOverLeftCover.y);
    EXPECT_EQ(machine().GetCoinInFlight(), nullptr) << "neither coin nor token";
    machine().SolvePuzzle();
    drop(item("TOKEN1"), kOverLeftCover.x, kOverLeftCover.y);
    EXPECT_EQ(machine().GetCoinInFlight(), nullptr) << "won";
}

// What the slot takes is what the machine's record names again: one of its
// own coins or a token, wherever the token lay. An item named like a coin
// that is neither (another room's MONEY7, a MONEY without a number, the
// machine's MONEY1, which only lends its image to the tokens) would roll
// in and be kept among the machine's coins, and the next load would refuse
// the record; the slot refuses it as it refuses any item that is no coin.
struct Held {
    const char* what;
    const char* room;
    const char* name;
    bool taken;
};

class MachineSlotTakes : public Machine, public testing::WithParamInterface<Held> {};

TEST_P(MachineSlotTakes, OnlyWhatItsRecordReadsBack) {
    const Held h = GetParam();
    writeWorkshop({"TOKEN2", "MONEY7", "MONEY"});
    play(kGroupNames + kTests + kOptions, "COUNTINFO \"Letters to the next coin: %d\"\n", true, "Workshop\n");
    room("Workshop").Reset();  // set out, as a room the player has been in
    ready();
    CSpyItem* held = room(h.room).GetItem(h.name);
    ASSERT_NE(held, nullptr) << h.name;
    // Picked up and held, as the player does; the machine's coin out of the
    // machine.
    if (!alice.inventory.IsItemExist(h.name)) alice.inventory.AddItem(held);
    const_cast<std::list<CSpyItem*>&>(machine().GetCoinsInMachine()).remove(held);
    const size_t coinsInMachine = machine().GetCoinsInMachine().size();
    const auto& coins = machine().GetCoins();
    const bool own = std::find(coins.begin(), coins.end(), held) != coins.end();
    alice.told.clear();
    drop(*held, kOverLeftCover.x, kOverLeftCover.y);
    EXPECT_EQ(machine().GetCoinInFlight() == held, h.taken);
    EXPECT_EQ(alice.count("badUse:MONEY_HOLE_LEFT"), h.taken ? 0u : 1u) << "the room's road for an item on the cursor";
    if (!h.taken) {
        EXPECT_EQ(machine().GetItemOnCursor(), held) << "still held";
    }

    // Saved while it rolls and once it is in, each record loads into a
    // machine reset meanwhile and is written again byte for byte.
    for (const char* when : {"rolling", "rolled in"}) {
        SCOPED_TRACE(when);
        if (std::string(when) == "rolled in") roll();
        frame(0.05f);
        const std::string saved = record(machine());
        machine().Reset();
        SaveReader in = game_test::readerOver(saved);
        machine().LoadSelf(nullptr, in);
        ASSERT_FALSE(in.failed()) << in.error();
        EXPECT_EQ(hex(record(machine())), hex(saved));
    }
    EXPECT_EQ(machine().GetCoinInFlight(), nullptr);
    // An own coin is back in the machine; a token and a refused item are
    // not among its coins.
    EXPECT_EQ(machine().GetCoinsInMachine().size(), coinsInMachine + (own ? 1 : 0));
    EXPECT_EQ(machine().GetPaidLetters(), h.taken ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, MachineSlotTakes,
                         testing::Values(Held{"its own coin", "Hall", "MONEY5", true},
                                         Held{"a token of its room", "Hall", "TOKEN1", true},
                                         Held{"a token of another room", "Workshop", "TOKEN2", true},
                                         Held{"another room's MONEY7", "Workshop", "MONEY7", false},
                                         Held{"a MONEY without a number", "Workshop", "MONEY", false},
                                         Held{"the first coin's image", "Hall", "MONEY1", false}));

TEST_F(Machine, ACoinLeftOfTheSlotsCentreRollsInTurningAndGoesBackIntoTheMachine) {
    play();
    ready();
    // A coin the player holds: out of the machine.
    auto& inMachine = const_cast<std::list<CSpyItem*>&>(machine().GetCoinsInMachine());
    CSpyItem& coin = item("MONEY5");
    inMachine.remove(&coin);
    drop(coin, 60, 62);  // centre 64, the slot's centre: from the left
    ASSERT_EQ(machine().GetCoinInFlight(), &coin);
    EXPECT_TRUE(machine().IsFromLeft());
    EXPECT_EQ(coin.GetCoord().x, 52) << "one coin width left of the slot";
    EXPECT_EQ(coin.GetCoord().y, 60);
    EXPECT_TRUE(coin.IsVisible());
    EXPECT_EQ(machine().GetItemOnCursor(), nullptr);
    const float turn = coin.GetRotate();
    frame(0.05f);
    EXPECT_EQ(coin.GetCoord().x, 57);
    EXPECT_FLOAT_EQ(coin.GetRotate() - turn, -2 * 5.0f / 8);
    // 62, 67: past 60 + 8 / 2, so it ends in the next frame.
    EXPECT_EQ(roll(), 3);
    EXPECT_EQ(coin.GetCoord().x, 67);
    EXPECT_FALSE(coin.IsVisible());
    EXPECT_EQ(machine().GetCoinsInMachine(), machine().GetCoins()) << "back in list order";
    EXPECT_EQ(machine().GetPaidLetters(), 1);
    EXPECT_TRUE(sound("cupojoe_token_putting")->isPlaying());

    // One pixel further right: from the right, rolling left.
    inMachine.remove(&coin);
    drop(coin, 61, 62);
    EXPECT_FALSE(machine().IsFromLeft());
    EXPECT_EQ(coin.GetCoord().x, 68);
    roll();
    EXPECT_LT(coin.GetCoord().x, 60 - 8 / 2.5f);
    EXPECT_EQ(machine().GetPaidLetters(), 2);
}

TEST_F(Machine, ATokenRollsTheFirstCoinsImageAndVanishesForGood) {
    play();
    ready();
    CSpyItem& token = item("TOKEN1");
    drop(token, kOverLeftCover.x, kOverLeftCover.y);
    ASSERT_EQ(machine().GetCoinInFlight(), &token);
    EXPECT_TRUE(shown("MONEY1"));
    EXPECT_EQ(item("MONEY1").GetCoord().x, 52);
    roll();
    EXPECT_FALSE(shown("MONEY1"));
    EXPECT_FALSE(token.IsVisible());
    EXPECT_FALSE(token.IsPlaceInInventory());
    EXPECT_EQ(machine().GetCoinsInMachine(), machine().GetCoins());
    EXPECT_EQ(machine().GetPaidLetters(), 1);
}

// ---- lamps, highlights and messages

TEST_F(Machine, TheLampsOfEachWaveStartRedOrangeThenGreen) {
    play();
    ready();
    machine().SolvePuzzle();  // both waves run
    frame(0.05f);
    const auto& lamps = machine().GetSideLamps();
    for (size_t first : {0u, 3u}) {
        EXPECT_EQ(lamps[first]->GetColor() & 0xFFFFFFu, 0xFF6622u) << first;
        EXPECT_EQ(lamps[first + 1]->GetColor() & 0xFFFFFFu, 0x1F8642u) << first;
        EXPECT_EQ(lamps[first + 2]->GetColor() & 0xFFFFFFu, 0x3FA662u) << first;
    }
    for (int i = 0; i < 3; ++i) {
        const uint32_t t = static_cast<uint32_t>(255 * machine().GetTokenLights().GetLightValue(i));
        EXPECT_EQ(item("ENTER_TOKEN_SL" + std::to_string(i + 1)).GetColor(), (t << 24) | 0xFFFFFFu);
        EXPECT_EQ(item("ENTER_TOKEN_SR" + std::to_string(i + 1)).GetColor(), (t << 24) | 0xFFFFFFu);
    }
}

TEST_F(Machine, LampsShuffleAndHighlightsStandStillWhileAMessageShowsAndItsClickDoesNothingElse) {
    play();
    ready();
    pay();
    pick('C');
    pay();
    ASSERT_EQ(machine().GetPaidLetters(), 1);
    // A coin paid out: the bonus message, and the coin rolling out.
    machine().OnWinMoney();
    ASSERT_TRUE(machine().GetMessages().menu.IsVisible());
    const float rolling = machine().GetHighlights().front().time;
    roll();
    EXPECT_EQ(machine().GetHighlights().front().time, rolling);
    std::vector<uint32_t> colours;
    for (const CSpyItem* lamp : machine().GetSideLamps()) colours.push_back(lamp->GetColor());
    const float age = machine().GetHighlights().front().time;
    for (int i = 0; i < 5; ++i) frame(0.1f);
    EXPECT_EQ(machine().GetHighlights().front().time, age);
    std::vector<uint32_t> now;
    for (const CSpyItem* lamp : machine().GetSideLamps()) now.push_back(lamp->GetColor());
    EXPECT_EQ(now, colours);
    // A coin dropped now is not taken, nor handed to the base.
    drop(item("TOKEN1"), kOverLeftCover.x, kOverLeftCover.y);
    EXPECT_EQ(machine().GetCoinInFlight(), nullptr);
    EXPECT_EQ(alice.count("badUse:MONEY_HOLE_LEFT"), 0u);
    machine().SetItemOnCursor(nullptr, nullptr, nullptr);
    // The click on the letter B closes the panel and chooses nothing.
    pick('B');
    EXPECT_FALSE(machine().GetMessages().menu.IsVisible());
    EXPECT_EQ(machine().GetPaidLetters(), 1);
    slots().SetActiveGroup(cCapOJoePuzzleRoom::mChars);
    EXPECT_TRUE(slots().IsEnabledSymbol(1));
    EXPECT_TRUE(sound("cupojoe_close_msg")->isPlaying());
}

// Highlights drawn on a device that records filled shapes: the colour of
// each shape, and of each rectangle of a list of them (two triangles each).
std::vector<uint32_t>& drawnColours() {
    static std::vector<uint32_t> colours;
    return colours;
}

class ColourRecordingDevice : public gfx_test::CapturingDevice {
public:
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitives, const void* data, UINT) override {
        const auto* vertices = static_cast<const aGDI::PointVertex*>(data);
        const UINT shapes = type == D3DPT_TRIANGLELIST ? primitives / 2 : 1;
        for (UINT i = 0; i < shapes; ++i) drawnColours().push_back(vertices[6 * i].color);
        return D3D_OK;
    }
};

class MachineDrawn : public Machine {
protected:
    void SetUp() override {
        aGraphServer::s_createAdapter = [](UINT) -> IDirect3D8* {
            return new gfx_test::AdapterMaking<ColourRecordingDevice>;
        };
        Machine::SetUp();
        aGraphServer::s_createAdapter = &Direct3DCreate8;
    }
    size_t drawnWith(uint32_t colour) {
        drawnColours().clear();
        machine().RenderAllItems();
        return static_cast<size_t>(std::count(drawnColours().begin(), drawnColours().end(), colour));
    }
};

TEST_F(MachineDrawn, AHighlightFadesOutOverItsTime) {
    play();
    ready();
    pay();
    pick('C');
    ASSERT_EQ(machine().GetHighlights().size(), 3u);
    frame(0.5f);
    EXPECT_EQ(drawnWith(0x7F00FF00u), 3u) << "half its time: alpha 127";
    frame(0.5f);
    EXPECT_EQ(machine().GetHighlights().size(), 3u) << "at its time still there";
    frame(0.01f);
    EXPECT_TRUE(machine().GetHighlights().empty());
    EXPECT_EQ(drawnWith(0x7F00FF00u), 0u);
}

// ---- the record

// The machine's part of its record: what follows the base room's part.
using rooms_test::ownPart;

TEST_F(Machine, ARecordMidGameBringsBackTheSameMachineAndTheSameBytes) {
    play();
    ready();
    pay();
    pick('C');
    pick('L');  // spent: nothing
    pay();
    tap(item("SOLVE"));
    ASSERT_TRUE(machine().IsSolutionMode());
    drop(item("TOKEN1"), kOverLeftCover.x, kOverLeftCover.y);
    frame(0.05f);
    ASSERT_NE(machine().GetCoinInFlight(), nullptr);
    auto& inMachine = const_cast<std::list<CSpyItem*>&>(machine().GetCoinsInMachine());
    inMachine.remove(&item("MONEY7"));
    const std::string saved = record(machine());
    const std::string themeMask = mask("THEME");

    machine().Reset();
    settle();
    ASSERT_NE(record(machine()), saved);
    SaveReader in = game_test::readerOver(saved);
    machine().LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(hex(record(machine())), hex(saved));
    EXPECT_TRUE(machine().IsSolutionMode());
    EXPECT_EQ(machine().GetCoinInFlight(), &item("TOKEN1"));
    EXPECT_EQ(machine().GetPaidLetters(), 1);
    EXPECT_EQ(machine().GetFoundLetters(), 1);
    EXPECT_EQ(mask("THEME"), themeMask);
    EXPECT_EQ(machine().GetCoinsInMachine().size(), 27u);
    // It plays on: the token ends its roll and pays a letter.
    roll();
    EXPECT_EQ(machine().GetPaidLetters(), 2);
}

TEST_F(Machine, TheRecordEndsWithTheTestsWordsAndMasks) {
    play();
    settle();
    frame(0.01f);  // a frame that starts with the free-letters message shown
    const std::string test1 = u32(7) + z("SPRING") + z("######") + z("PENDULUM") + z("########") + z("GEAR") +
                              z("####") + z("DIAL") + z("####") + z("HANDS") + z("#####") + z("CHIME") + z("#####") +
                              z("CLOCK") + z("#####") + z("EAN") + z("");
    const std::string test2 = u32(7) + z("HARBOUR") + z("#######") + z("NEW YORK") + z("### ####") + z("SHIP") +
                              z("####") + z("QUAY") + z("####") + z("CRANE") + z("#####") + z("ROPE") + z("####") +
                              z("PORT") + z("####") + z("") + z("OR");
    const std::string tests = u32(2) + test1 + test2;
    const std::string part = ownPart(machine());
    ASSERT_GE(part.size(), tests.size());
    EXPECT_EQ(hex(part.substr(part.size() - tests.size())), hex(tests));
    // Out of tokens and message shown come before them.
    EXPECT_EQ(hex(part.substr(part.size() - tests.size() - 2, 2)), hex(std::string("\0\1", 2)));
}

struct Spoil {
    const char* what;
    std::string from;
    std::string to;
    const char* reason;
};

class MachineRecordRefused : public Machine, public testing::WithParamInterface<Spoil> {};

TEST_P(MachineRecordRefused, AndChangesNothing) {
    const Spoil s = GetParam();
    play();
    ready();
    pay();
    pick('C');
    std::string data = record(machine());
    const size_t at = data.find(s.from);
    ASSERT_NE(at, std::string::npos) << s.what;
    data.replace(at, s.from.size(), s.to);
    data[3] = static_cast<char>(CRoomBase::kReset);  // the base part's state
    const std::string before = record(machine());
    SaveReader in = game_test::readerOver(data);
    machine().LoadSelf(nullptr, in);
    EXPECT_TRUE(in.failed());
    EXPECT_NE(in.error().find("Hall: "), std::string::npos) << in.error();
    EXPECT_NE(in.error().find(s.reason), std::string::npos) << in.error();
    EXPECT_EQ(machine().GetState(), CRoomBase::kPlaying) << "the base part is not taken either";
    EXPECT_EQ(hex(record(machine())), hex(before));
}

const std::string kWave1 = u32(3) + f32(140) + f32(100);

INSTANTIATE_TEST_SUITE_P(
    Table, MachineRecordRefused,
    testing::Values(
        Spoil{"a test of six words", u32(7) + z("SPRING") + z("######"), u32(6), "words"},
        Spoil{"current test 5", z("ABCDEFGHIJKLMNOPQRSTUVWXYZ") + std::string("\0\0", 2) + z("THEME"),
              z("ABCDEFGHIJKLMNOPQRSTUVWXYZ") + std::string("\5\0", 2) + z("THEME"), "current test 5"},
        Spoil{"current test -2", z("ABCDEFGHIJKLMNOPQRSTUVWXYZ") + std::string("\0\0", 2) + z("THEME"),
              z("ABCDEFGHIJKLMNOPQRSTUVWXYZ") + std::string("\xFE\xFF", 2) + z("THEME"), "current test -2"},
        Spoil{"two side lights", kWave1 + f32(0.2f), u32(2), "lights"},
        Spoil{"a row it did not build", z("ROW1"), z("ROWX"), "ROWX"},
        Spoil{"a coin that is not there", z("Hall:MONEY2"), z("Hall:MONEYZ"), "coin"},
        // What the machine found when it was built, named as another item.
        Spoil{"a coin slot that is the ticket", z("Hall:MONEY_HOLE"), z("Hall:TICKET"), "an item of its own"},
        Spoil{"a ticket that names nothing", z("Hall:TICKET_HOLE"), z("Hall:TICKET_HOLX"), "an item of its own"},
        Spoil{"a coin in the machine twice", z("Hall:MONEY2"), z("Hall:MONEY3"), "twice"},
        Spoil{"a coin in the machine that is the slot", z("Hall:MONEY2"), z("Hall:MONEY_HOLE"), "not its own"},
        Spoil{"an entry menu on another background", z("Hall:INPUT_MESSAGE"), z("Hall:TICKET"), "menu"},
        Spoil{"a message panel showing the ticket", z("Hall:TEXT_5_FREE_LETTERS"), z("Hall:TICKET"), "menu"},
        Spoil{"a letter row placed at x NaN", z("ROW1") + f32(2) + f32(2), z("ROW1") + f32(NAN) + f32(2), "place"},
        // It would roll into the machine and stay among its coins.
        Spoil{"a coin in flight that is the cup", z("Hall:MONEY_HOLE_RIGHT") + z(""),
              z("Hall:MONEY_HOLE_RIGHT") + z("Hall:CUP"), "coin in flight"},
        Spoil{"a coin in flight that is the first coin's image", z("Hall:MONEY_HOLE_RIGHT") + z(""),
              z("Hall:MONEY_HOLE_RIGHT") + z("Hall:MONEY1"), "coin in flight"}));

// The target test, the free letters a test starts with and the letters a
// coin costs are the settings': a game saved by a build whose settings gave
// others goes on by the machine's, its found letters its own, the count
// shown in the room's text (the count's own record holds the text of the
// game that saved it).
TEST_F(Machine, ARecordOfOtherCountsGoesOnByTheSettings) {
    play();
    ready();
    pay();
    pick('C');
    ASSERT_EQ(machine().GetFoundLetters(), 1);
    std::string data = record(machine());
    // After the theme row's name: the found letters, the target test, the
    // paid letters, the free letters at the start and the letters a coin
    // costs.
    const auto counts = [](int target, int free, int perCoin) {
        return z("THEME") + game_test::bytes({1, 0}) + u32(static_cast<uint32_t>(target)) +
               game_test::bytes({0, 0, free, 0, perCoin, 0});
    };
    const size_t at = data.find(counts(0, 3, 5));
    ASSERT_NE(at, std::string::npos);
    data.replace(at, counts(0, 3, 5).size(), counts(1, 9, 2));
    item("COUNT_INFO").SetText(L"Lettres avant la prochaine piece : 1");
    machine().Reset();
    settle();
    SaveReader in = game_test::readerOver(data);
    machine().LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(machine().GetTargetTest(), 0);
    EXPECT_EQ(machine().GetFreeLettersAtStart(), 3);
    EXPECT_EQ(machine().GetLettersPerCoin(), 5);
    EXPECT_EQ(machine().GetFoundLetters(), 1);
    EXPECT_EQ(machine().GetPaidLetters(), 0);
    EXPECT_EQ(item("COUNT_INFO").GetText(), L"Letters to the next coin: 1");
    // The second found letter pays no coin: five do.
    pay();
    pick('L');
    EXPECT_EQ(machine().GetFoundLetters(), 2);
    EXPECT_EQ(machine().GetCoinInFlight(), nullptr);
    EXPECT_EQ(item("COUNT_INFO").GetText(), L"Letters to the next coin: 2");
}

// A saved coin or ticket speed the settings could not give is the machine's
// own, with one line: a coin at -100000 would roll away for good.
TEST_F(Machine, ASavedSpeedOutsideTheSettingsRangeIsTheMachinesOwn) {
    play();
    ready();
    drop(item("TOKEN1"), kOverLeftCover.x, kOverLeftCover.y);
    frame(0.05f);
    ASSERT_EQ(machine().GetCoinInFlight(), &item("TOKEN1"));
    const std::string good = record(machine());
    struct Case {
        float coin;
        float ticket;
    } const cases[] = {{-100000, 40}, {100, 1e30f}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coin) + " " + std::to_string(c.ticket));
        std::string data = good;
        const size_t coinAt = data.find(z("Hall:MONEY_HOLE_RIGHT") + z("Hall:TOKEN1"));
        ASSERT_NE(coinAt, std::string::npos);
        data.replace(coinAt + z("Hall:MONEY_HOLE_RIGHT").size() + z("Hall:TOKEN1").size() + 1, 4, f32(c.coin));
        const size_t ticketAt = data.find(z("Hall:TICKET_HOLE") + f32(40));
        ASSERT_NE(ticketAt, std::string::npos);
        data.replace(ticketAt + z("Hall:TICKET_HOLE").size(), 4, f32(c.ticket));
        log.clear();
        SaveReader in = game_test::readerOver(data);
        machine().LoadSelf(nullptr, in);
        ASSERT_FALSE(in.failed()) << in.error();
        EXPECT_EQ(log.count("the saved [Options] \"MoneyHole.moveSpeed\""), c.coin != 100 ? 1u : 0u) << log.raw();
        EXPECT_EQ(log.count("the saved [Options] \"TicketHole.moveSpeed\""), c.ticket != 40 ? 1u : 0u) << log.raw();
        EXPECT_EQ(hex(record(machine())), hex(good)) << "the machine's own speeds";
        // The token still rolls in and pays a letter.
        EXPECT_LT(roll(), 1000);
        EXPECT_EQ(machine().GetPaidLetters(), 1);
    }
}

// ---- what the rooms manager asks of it

TEST_F(Machine, TheFactoryMakesItByItsExactName) {
    CPuzzleRoomKinds::EnterIntoRoomFactory();
    for (const auto& [name, made] : {std::pair{"CapOJoePuzzleRoom", true}, std::pair{"cCapOJoePuzzleRoom", false}}) {
        std::unique_ptr<CRoomBase> room(CRoomFactory::Create(name));
        EXPECT_EQ(room != nullptr, made) << name;
        if (room) {
            EXPECT_NE(dynamic_cast<cCapOJoePuzzleRoom*>(room.get()), nullptr);
        }
    }
}

}  // namespace
