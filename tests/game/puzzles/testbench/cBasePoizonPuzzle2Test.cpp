// The test bench as a derived room sees it: what it builds from its
// settings, the random order and reactions its reset draws and hands to the
// bottle row, its entry, its record, and the data it cannot run on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/puzzles/testbench/LabFixture.h"
#include "game/puzzles/victimid/ComputerFixture.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"

namespace {

using lab_test::benchSettings;
using lab_test::LabTest;
using lab_test::TestBench;

class Bench : public LabTest {};

const std::string kRowOptions = "[Options]\nOrder = B1, B2, B3, B4\nItemToShow = zoom_CrimeLabButtles:LAB_NOTE\n";

// Effect names are matched without regard to case, so "boil", "Smoke" and "FIZZ" all resolve. A
// combined name such as "BOIL_SMOKE" and the empty name fall back to kNone rather than failing.
TEST_F(Bench, NamesEffectsAndColoursWithoutRegardToCase) {
    // In play, the first argument is the bottle count and agrees with the count given to
    // benchSettings. The third argument carries the row's options.
    play(4, benchSettings(4), kRowOptions);
    const std::pair<const char*, cBasePoizonPuzzle2::Effects> effects[] = {
        {"boil", cBasePoizonPuzzle2::kBoil}, {"Smoke", cBasePoizonPuzzle2::kSmoke}, {"FIZZ", cBasePoizonPuzzle2::kFizz},
        {"NONE", cBasePoizonPuzzle2::kNone}, {"BOIL_SMOKE", cBasePoizonPuzzle2::kNone}, {"", cBasePoizonPuzzle2::kNone}};
    // Each failure is tagged with the name that produced it, so a wrong entry in the table is easy
    // to spot.
    for (const auto& [name, effect] : effects) EXPECT_EQ(cBenchReaction::AsEffect(name), effect) << name;
    // A colour name is looked up without regard to case. A name outside the settings' colours,
    // such as "purple", comes back as 65535.
    EXPECT_EQ(bench().AsColor("Blue"), 2);
    EXPECT_EQ(bench().AsColor("purple"), 65535);
}

// The colour table has one row per bottle and three columns. Cells step 25 to the right per column
// and 12 down per row, starting from (100, 200). For example, row 3, column 2 lies at (100 + 2*25,
// 200 + 3*12) = (150, 236).
TEST_F(Bench, BuildsItsTablesFromTheCellItem) {
    play(4, benchSettings(4), kRowOptions);
    // Building records exactly one PrepareCells call in the bench's call log and nothing else.
    EXPECT_EQ(bench().calls, std::vector<std::string>{"PrepareCells"});
    ASSERT_EQ(bench().GetColorCells().size(), 4u);
    const auto& cells = bench().GetColorCells();
    for (const auto& row : cells) EXPECT_EQ(row.size(), 3u);
    const std::vector<std::pair<size_t, size_t>> at = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {3, 2}};
    const std::vector<D3DXVECTOR2> expected = {{100, 200}, {125, 200}, {150, 200}, {100, 212}, {150, 236}};
    for (size_t i = 0; i < at.size(); ++i) {
        EXPECT_FLOAT_EQ(cells[at[i].first][at[i].second].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(cells[at[i].first][at[i].second].y, expected[i].y) << i;
    }
    // Each row of the colour table has its own clone, named after the cell item with the row
    // number appended.
    EXPECT_EQ(bench().GetColorTickNames(), (std::list<std::string>{"CCELL0", "CCELL1", "CCELL2", "CCELL3"}));
    // A clone stands where its cell stands until the room's reset puts it
    // at its own row.
    resetAll();
    for (size_t r = 0; r < 4; ++r) {
        const cBasePoizonPuzzle2::LINE& line = bench().GetColorRows()[r];
        ASSERT_NE(line.tick, nullptr);
        EXPECT_EQ(line.tick->GetName(), "CCELL" + std::to_string(r));
        // The clone's picture is named in lower case.
        EXPECT_EQ(line.tick->GetObjectName(), "ccell" + std::to_string(r));
        EXPECT_FLOAT_EQ(line.tick->GetCoord().x, 100);
        // After reset every clone sits at column 0 of its own row, so x stays 100 and y is 200 +
        // 12*r. For r = 2 that gives 224.
        EXPECT_FLOAT_EQ(line.tick->GetCoord().y, 200 + 12.0f * static_cast<float>(r));
    }
    // The effect table's rows are four cells wide, unlike the colour table's three.
    EXPECT_EQ(bench().GetEffectCells()[0].size(), 4u);
    // The build log is printed on failure so that a refused setting shows up in the test output.
    EXPECT_TRUE(bench().IsUsable()) << buildLog;
}

// Until the first reset, every bottle carries the same reaction, red with fizz. The loop below
// then checks that each reset draws a full permutation, four different colours that avoid white,
// and matching identities.
TEST_F(Bench, ExpectsTheFirstReactionUntilItsFirstResetDrawsRandomOnes) {
    play(4, benchSettings(4), kRowOptions);
    for (const auto& [name, reaction] : bench().GetReaction().GetReactions()) {
        EXPECT_EQ(reaction.first, "red") << name;
        EXPECT_EQ(reaction.second, cBasePoizonPuzzle2::kFizz) << name;
    }
    std::set<std::string> coloursSeen;
    std::set<std::vector<uint16_t>> ordersSeen;
    // Reseeding std::rand before each draw makes every round reproducible. Forty seeds give enough
    // rounds to expect more than one order and every colour at least once.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::srand(seed);
        // The reshuffle flag has to be set before each reset, otherwise the reset keeps the
        // previous draw (see the next test).
        bench().SetReshuffle();
        resetAll();
        const std::vector<uint16_t>& order = bench().GetButtlesOrder();
        std::vector<uint16_t> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        // Sorting the drawn order must give 0..3, so each bottle index appears exactly once.
        EXPECT_EQ(sorted, (std::vector<uint16_t>{0, 1, 2, 3})) << seed;
        ordersSeen.insert(order);
        std::set<std::string> colours;
        for (const auto& [name, reaction] : bench().GetReaction().GetReactions()) {
            // White is never handed out to a bottle while other colours remain. The
            // KeepsTheReactionsColours test covers the case where no other colour exists.
            EXPECT_NE(reaction.first, "white") << seed;
            colours.insert(reaction.first);
            coloursSeen.insert(reaction.first);
        }
        // Enough colours: all different.
        EXPECT_EQ(colours.size(), 4u) << seed;
        // The shelf bottles in data order meet the required order.
        const std::vector<std::string> required(bench().GetReaction().GetRequiredOrder().begin(),
                                                bench().GetReaction().GetRequiredOrder().end());
        ASSERT_EQ(required.size(), 4u);
        for (size_t k = 0; k < 4; ++k) {
            // The shelf bottle in data place k must be identified with the bottle named k-th in
            // the required order. The identities map therefore links shelf items to the bottles
            // the player has to test in that sequence.
            CSpyItem* shelf = &labItem(bench().GetNames()[k]);
            ASSERT_EQ(bench().GetReaction().GetIdentities().count(shelf), 1u);
            EXPECT_EQ(bench().GetReaction().GetIdentities().at(shelf)->GetName(), required[k]) << seed;
        }
        // Handed on to the row.
        EXPECT_EQ(row().GetOrder(), order) << seed;
    }
    EXPECT_GT(ordersSeen.size(), 1u);
    EXPECT_EQ(coloursSeen.size(), 4u);
}

// After the first reset the flag is down. Five more resets must leave the order, the reactions and
// the required order untouched.
TEST_F(Bench, KeepsItsDrawOverALaterResetUntilTheReshuffleFlagIsSetAgain) {
    std::srand(3);
    play(4, benchSettings(4), kRowOptions);
    resetAll();
    EXPECT_FALSE(bench().IsReshuffle());
    const auto order = bench().GetButtlesOrder();
    const auto reactions = bench().GetReaction().GetReactions();
    const auto required = bench().GetReaction().GetRequiredOrder();
    for (int i = 0; i < 5; ++i) {
        resetAll();
        EXPECT_EQ(bench().GetButtlesOrder(), order);
        EXPECT_EQ(bench().GetReaction().GetReactions(), reactions);
        EXPECT_EQ(bench().GetReaction().GetRequiredOrder(), required);
    }
    bool drewAgain = false;
    // A new draw can by chance repeat the old one, so up to ten reshuffles are tried. The test
    // only needs one of them to differ.
    for (int i = 0; i < 10 && !drewAgain; ++i) {
        bench().SetReshuffle();
        resetAll();
        drewAgain = bench().GetButtlesOrder() != order || bench().GetReaction().GetReactions() != reactions;
    }
    EXPECT_TRUE(drewAgain);
}

// Three bottles are used with no row options. The sixth argument supplies a description template
// for B1 that holds placeholders %1%, %4% and %7%.
TEST_F(Bench, FillsTheDescriptionsWithCaptionsAndIdentityTexts) {
    // Without the row, whose shuffle would move the texts on the shelf.
    std::srand(11);
    // The fifth argument, false, leaves the row's folder a plain room, so nothing moves the texts
    // after the bench sets them.
    play(3, benchSettings(3), "", {}, false, "MESSAGE_ABOUT_B1 \"first %1%, kept %4%, id %7%\"\n");
    resetAll();
    const std::vector<std::string> required(bench().GetReaction().GetRequiredOrder().begin(),
                                            bench().GetReaction().GetRequiredOrder().end());
    const auto& order = bench().GetButtlesOrder();
    // j is the data place holding bottle index 0. For example, with order {2, 0, 1}, j is 1, so
    // %7% becomes "uid one".
    const size_t j = static_cast<size_t>(std::find(order.begin(), order.end(), 0) - order.begin());
    const std::string uid[] = {"uid zero", "uid one", "uid two"};
    const std::string firstCaption = text(labItem("T" + required[0]));
    // B1's description went to the bottle the first data place stands for.
    const std::string bottle = bench().GetNames()[order[0]];
    // %1% becomes the caption of the first required bottle and %7% becomes the uid at place j. %4%
    // is left as written. The text lands on the bottle that data place 0 points to.
    EXPECT_EQ(text(labItem(bottle)), "first " + firstCaption + ", kept %4%, id " + uid[j]);
    // Captions stand on their bottles and carry the titles.
    for (size_t i = 0; i < 3; ++i) {
        CSpyItem& item = labItem(bench().GetNames()[order[i]]);
        CSpyItem& caption = labItem("T" + item.GetName());
        // Each caption carries "title n", where n is the bottle's index plus one. It shares its
        // bottle's x.
        EXPECT_EQ(text(caption), "title " + std::to_string(order[i] + 1));
        EXPECT_FLOAT_EQ(caption.GetCoord().x, item.GetCoord().x);
    }
}

// The selection is made visible and the caption font recoloured first, so that the reset's own
// effect on both can be seen.
TEST_F(Bench, ResetHidesTheSubmitAndSelectionLocksThePipetteAndWhitensTheCaption) {
    play(4, benchSettings(4), kRowOptions);
    labItem("SELECTION").SetVisible(true);
    bench().Probe().CaptionFont().setColor(0x12345678);
    resetAll();
    EXPECT_FALSE(labItem("SUBMIT_ON").IsVisible());
    EXPECT_EQ(bench().GetSubmitItem(), &labItem("SUBMIT_ON"));
    EXPECT_FALSE(labItem("SELECTION").IsVisible());
    EXPECT_TRUE(labItem("TABLE_PIPETKA").IsHardLocked());
    // Reset returns the caption font to opaque white (0xFFFFFFFF) whatever colour it held before.
    EXPECT_EQ(bench().Probe().CaptionFont().getColor(), 0xFFFFFFFFu);
    EXPECT_TRUE(bench().IsUnprepared());
    // Both tables are checked: every tick is hidden and has column -1, meaning no choice made.
    for (const auto* rows : {&bench().GetColorRows(), &bench().GetEffectRows()})
        for (const auto& line : *rows) {
            EXPECT_FALSE(line.tick->IsVisible());
            EXPECT_EQ(line.column, -1);
        }
}

// The first Entry after a reset checks the needed items and then prepares for play. The argument 1
// in the call log marks a ready bench. The required bottles, their captions and the table pipette
// are then shown.
TEST_F(Bench, EntryPreparesOnceAndRestartsTheReactionLoop) {
    play(4, benchSettings(4), kRowOptions);
    resetAll();
    bench().calls.clear();
    bench().Entry("Case", nullptr);
    EXPECT_EQ(bench().calls, (std::vector<std::string>{"CheckNeededToGameItems", "PrepareForGame(1)"}));
    for (const std::string& name : bench().GetReaction().GetRequiredOrder()) {
        EXPECT_TRUE(labItem(name).IsVisible());
        EXPECT_TRUE(labItem("T" + name).IsVisible());
    }
    EXPECT_TRUE(labItem("TABLE_PIPETKA").IsVisible());
    // After Exit, a second Entry finds the bench already prepared and calls nothing.
    bench().Exit();
    bench().calls.clear();
    bench().Entry("Case", nullptr);
    EXPECT_TRUE(bench().calls.empty());

    // A bench not ready hides the bottles and stays unprepared.
    bench().ready = false;
    resetAll();
    bench().calls.clear();
    bench().Entry("Case", nullptr);
    EXPECT_EQ(bench().calls, (std::vector<std::string>{"CheckNeededToGameItems", "PrepareForGame(0)"}));
    EXPECT_FALSE(labItem("BIG_FS").IsVisible());
    EXPECT_FALSE(labItem("TABLE_PIPETKA").IsVisible());
    EXPECT_TRUE(bench().IsUnprepared());

    bench().ready = true;
    // MidTest puts the bench into a state with a reaction on show. The loop is stopped by hand so
    // that only the next Entry can have restarted it.
    bench().MidTest();
    bench().StopAllLoopedSounds();
    EXPECT_FALSE(sharedSound("lab_reaction_boil")->isPlaying());
    bench().Entry("Case", nullptr);
    EXPECT_TRUE(sharedSound("lab_reaction_boil")->isPlaying());
    EXPECT_EQ(bench().GetReaction().GetLoopSound(), "lab_reaction_boil");
    silenceLab();
}

// A TestBench that never went through play has nothing to work on. Reset and Entry leave the call
// log empty, the state at kConstructed and the order empty.
TEST_F(Bench, DoesNothingBeforeItIsBuilt) {
    TestBench loose;
    loose.Reset();
    loose.Entry("Case", nullptr);
    EXPECT_TRUE(loose.calls.empty());
    EXPECT_EQ(loose.GetState(), CRoomBase::kConstructed);
    EXPECT_TRUE(loose.GetButtlesOrder().empty());
}

// The settings hold only a colour table. The missing [settings] section is logged but building
// goes on. The missing [EffectCells] section leaves the bench an ordinary room with no names, no
// cells and no draw on reset.
TEST_F(Bench, LogsMissingSectionsAndGoesOn) {
    play(4, "[ColorCells]\ncell = CCELL\ncols = 3\ndx = 5\ndy = 2\n", kRowOptions);
    EXPECT_TRUE((log.count("Can not find section \"settings\"!") == 1u)) << buildLog;
    EXPECT_TRUE((log.count("cBasePoizonPuzzle2 <zoom_CrimeLabMain>: no section [EffectCells]; the bench is left an "
                           "ordinary room") == 1u))
        << buildLog;
    EXPECT_FALSE(bench().IsUsable());
    EXPECT_TRUE(bench().GetNames().empty());
    EXPECT_TRUE(bench().GetEffectCells().empty());
    resetAll();
    EXPECT_TRUE(bench().GetButtlesOrder().empty());
}

// what names the case, settings is the text handed to play, leftOut lists items the room is built
// without, and logged is the message that must appear exactly once.
struct BadData {
    const char* what;
    std::string settings;
    std::set<std::string> leftOut;
    const char* logged;
};

class BenchBadData : public LabTest, public testing::WithParamInterface<BadData> {};

// Every bad case must leave the bench inert. Reset draws no order and hands none to the row, B1's
// text is unchanged, and Entry calls nothing. Its record must still write and read back without a
// reader failure.
TEST_P(BenchBadData, IsLoggedAndLeavesAnOrdinaryRoom) {
    const BadData& c = GetParam();
    play(4, c.settings, kRowOptions, c.leftOut);
    EXPECT_TRUE((log.count(c.logged) == 1u)) << buildLog;
    EXPECT_FALSE(bench().IsUsable());
    const std::wstring before = labItem("B1").GetText();
    resetAll();
    EXPECT_TRUE(bench().GetButtlesOrder().empty());
    EXPECT_TRUE(row().GetOrder().empty());
    EXPECT_EQ(labItem("B1").GetText(), before);
    bench().calls.clear();
    bench().Entry("Case", nullptr);
    EXPECT_TRUE(bench().calls.empty());
    // Its record still reads back.
    SaveWriter out;
    bench().SaveSelf(nullptr, out);
    SaveReader in(out.data(), out.size());
    bench().LoadSelf(nullptr, in);
    EXPECT_FALSE(in.failed()) << in.error();
}

// Only the first occurrence of from is replaced. If from is absent, find yields npos and
// std::string::replace throws std::out_of_range, so a mistyped pattern stops the test instead of
// quietly using the unchanged settings.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BenchBadData,
    testing::Values(
        BadData{"no colours", benchSettings(4, ""), {}, "section [settings] has no \"colors\""},
        BadData{"no effects", benchSettings(4, "red, green", ""), {}, "section [settings] has no \"effects\""},
        BadData{"a row that is no bottle",
                replaced(benchSettings(4), "screenbuttleorder = B4", "screenbuttleorder = B9"),
                {},
                "table row \"B9\" of \"screenbuttleorder\" is no bottle"},
        BadData{"a bottle without item",
                replaced(benchSettings(4), "CorrectOrder = B1", "CorrectOrder = B7, B1"),
                {},
                "bottle \"B7\" has no item"},
        BadData{"no pipette", benchSettings(4), {"PIPETKA"}, "item \"PIPETKA\" is missing"},
        BadData{"no full pipette", benchSettings(4), {"PIPETKA_FULL"}, "item \"PIPETKA_FULL\" is missing"},
        BadData{"no table pipette", benchSettings(4), {"TABLE_PIPETKA"}, "item \"TABLE_PIPETKA\" is missing"},
        BadData{"no big bottle", benchSettings(4), {"BIG_FS"}, "item \"BIG_FS\" is missing"},
        BadData{"no monitor", benchSettings(4), {"MONITOR"}, "item \"MONITOR\" is missing"},
        BadData{"no selection", benchSettings(4), {"SELECTION"}, "item \"SELECTION\" is missing"},
        BadData{"no submit", benchSettings(4), {"SUBMIT_ON"}, "item \"SUBMIT_ON\" is missing"},
        BadData{"no cell", benchSettings(4), {"CCELL"}, "section [ColorCells]: cell item \"CCELL\" is missing"},
        BadData{"no columns",
                replaced(benchSettings(4), "cols = 3", "cols = 0"),
                {},
                "section [ColorCells]: \"cols\" is 0, below 1"},
        // Submit would pass with that table unticked.
        BadData{"no colour table",
                replaced(benchSettings(4), "[ColorCells]", "[Other]"),
                {},
                "no section [ColorCells]; the bench is left an ordinary room"},
        BadData{"no effect table",
                replaced(benchSettings(4), "[EffectCells]", "[Other]"),
                {},
                "no section [EffectCells]; the bench is left an ordinary room"},
        BadData{"columns beyond any screen",
                replaced(benchSettings(4), "cols = 4", "cols = 100000"),
                {},
                "section [EffectCells]: \"cols\" is 100000, above 64"},
        BadData{"cells beyond the scene",
                replaced(benchSettings(4), "dx = 5\ndy = 2\n[EffectCells]", "dx = 5\ndy = 40000\n[EffectCells]"),
                {},
                "section [ColorCells]: \"dx\" or \"dy\" places a cell beyond -32768..32767"}),
    [](const testing::TestParamInfo<BadData>& info) {
        // gtest test names may hold only letters, digits and underscores, so every other character
        // of what becomes '_'. For example, "no colours" becomes "no_colours".
        std::string name;
        for (const char* c = info.param.what; *c != 0; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// Unlike a cell placed out of range, an out-of-range selection lift does not disable the bench. It
// is logged with its value, read as 0, and the bench stays usable.
TEST_F(Bench, ASelectionLiftBeyondTheSceneIsLoggedAndReadAsNone) {
    play(4, replaced(benchSettings(4), "Selection.deltaY = 3", "Selection.deltaY = -1e9"), kRowOptions);
    EXPECT_TRUE((log.count("cBasePoizonPuzzle2 <zoom_CrimeLabMain>: section [settings] key \"Selection.deltaY\" is "
                           "-1e+09, beyond -32768..32767; read as 0") == 1u))
        << buildLog;
    EXPECT_EQ(bench().GetSelectionLift(), 0.0f);
    EXPECT_TRUE(bench().IsUsable());
}

// When white is the only colour given, the reactions keep white, and the reset still draws a
// four-bottle order.
TEST_F(Bench, KeepsTheReactionsColoursWhenNoColourIsLeftButTheErrorColour) {
    play(4, benchSettings(4, "white"), kRowOptions);
    resetAll();
    for (const auto& [name, reaction] : bench().GetReaction().GetReactions())
        EXPECT_EQ(reaction.first, "white") << name;
    EXPECT_EQ(bench().GetButtlesOrder().size(), 4u);
}

// With false as the fifth argument, the row's folder is a plain room, so the bench finds no row to
// hand its order to. It still draws its own order on reset.
TEST_F(Bench, HandsNoOrderToARowOfAnotherClass) {
    // The row's folder is a plain room.
    play(4, benchSettings(4), kRowOptions, {}, false);
    EXPECT_EQ(bench().GetButtlesRoom(), nullptr);
    resetAll();
    EXPECT_EQ(bench().GetButtlesOrder().size(), 4u);
}

// ---- the record

std::vector<unsigned char> record(cBasePoizonPuzzle2& room) {
    // The helper returns the complete record that SaveSelf writes, as a byte vector that tests can
    // compare and edit.
    SaveWriter out;
    room.SaveSelf(nullptr, out);
    return std::vector<unsigned char>(out.data(), out.data() + out.size());
}

// The record is taken mid-test: one bottle tested, a full pipette in hand holding the second data
// bottle's liquid, columns chosen in both tables, and green boil on show with its loop playing.
TEST_F(Bench, RecordMidTestRestoresThePlayAndPlaysTheReactionAgain) {
    std::srand(5);
    play(4, benchSettings(4), kRowOptions);
    resetAll();
    bench().Entry("Case", nullptr);
    bench().MidTest();
    const auto saved = record(bench());
    const std::string tested = bench().GetReaction().GetTarelka().tested.front()->GetName();
    const auto order = bench().GetButtlesOrder();
    const auto reactions = bench().GetReaction().GetReactions();

    // Play on, then load the record back.
    bench().SetReshuffle();
    resetAll();
    silenceLab();
    SaveReader in(saved.data(), saved.size());
    bench().LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    // atEnd shows that the load read the whole record and left nothing behind.
    EXPECT_TRUE(in.atEnd());
    ASSERT_EQ(bench().GetReaction().GetTarelka().tested.size(), 1u);
    EXPECT_EQ(bench().GetReaction().GetTarelka().tested.front()->GetName(), tested);
    EXPECT_EQ(bench().GetReaction().GetPipetka().source, &labItem(bench().GetNames()[1]));
    EXPECT_EQ(bench().GetReaction().GetPipetka().onCursor, &labItem("PIPETKA_FULL"));
    EXPECT_FLOAT_EQ(bench().GetReaction().GetPipetka().takeUp.x, 12.5f);
    EXPECT_TRUE(bench().GetReaction().GetPipetka().inHand);
    EXPECT_EQ(bench().GetColorRows()[0].column, 2);
    EXPECT_EQ(bench().GetEffectRows()[0].column, 1);
    EXPECT_EQ(bench().GetReaction().GetShowEffect().reaction,
              cBasePoizonPuzzle2::Reaction("green", cBasePoizonPuzzle2::kBoil));
    EXPECT_EQ(bench().GetReaction().GetCaption(), L"green boil");
    EXPECT_EQ(bench().GetButtlesOrder(), order);
    EXPECT_EQ(bench().GetReaction().GetReactions(), reactions);
    EXPECT_FALSE(bench().IsReshuffle());
    EXPECT_TRUE(sharedSound("lab_reaction_boil")->isPlaying());
    // Saving again after the load must reproduce the record byte for byte.
    EXPECT_EQ(record(bench()), saved);
    silenceLab();
}

// A game saved by an earlier build holds that build's texts: continued, it
// shows them; a case's start takes the room's texts again, on the bottles
// and their captions.
TEST_F(Bench, ACaseStartTakesTheTextsOfTheDataOverThoseOfALoadedGame) {
    // The texts are overwritten, recorded, and then put back. The record therefore holds old texts
    // while the bench's live copies hold the data's texts.
    std::srand(3);
    play(3, benchSettings(3), "");
    resetAll();
    const std::vector<std::wstring> descriptions = bench().Descriptions(), titles = bench().Titles();
    ASSERT_EQ(descriptions.size(), 3u);
    for (std::wstring& d : bench().Descriptions()) d = L"an old description";
    for (std::wstring& t : bench().Titles()) t = L"an old title";
    const auto saved = record(bench());
    bench().Descriptions() = descriptions;
    bench().Titles() = titles;

    SaveReader in(saved.data(), saved.size());
    bench().LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    // Loading really brings the old texts in. Only the reset that follows is expected to replace
    // them with the data's texts.
    ASSERT_EQ(bench().Descriptions()[0], L"an old description");
    resetAll();
    EXPECT_EQ(bench().Descriptions(), descriptions);
    EXPECT_EQ(bench().Titles(), titles);
    const auto& order = bench().GetButtlesOrder();
    for (size_t i = 0; i < 3; ++i) {
        CSpyItem& bottle = labItem(bench().GetNames()[order[i]]);
        EXPECT_EQ(text(labItem("T" + bottle.GetName())), "title " + std::to_string(order[i] + 1));
        // No bottle description may still contain the word "old" once the case has restarted.
        EXPECT_EQ(text(bottle).find("old"), std::string::npos) << text(bottle);
    }
}

TEST_F(Bench, RecordOfAFreshResetHoldsTheDrawnPartAsWritten) {
    std::srand(9);
    play(2, benchSettings(2, "red, green", "fizz"), "[Options]\nOrder = B1, B2\n");
    resetAll();
    const auto all = record(bench());
    SaveReader in(all.data(), all.size());
    CRoomBase::Record base;
    ASSERT_TRUE(CRoomBase::ReadRecord(in, bench().GetName(), base));
    // part holds what follows the base room record that ReadRecord consumes, which is the bench's
    // own section of the record.
    const std::vector<unsigned char> part(in.position(), in.position() + in.remaining());

    const auto& order = bench().GetButtlesOrder();
    ASSERT_EQ(order.size(), 2u);
    const std::string b0 = bench().GetNames()[order[0]], b1 = bench().GetNames()[order[1]];
    computer_test::Bytes expected;
    // An item is written as the room-qualified name "zoom_CrimeLabMain:NAME", or as an empty
    // string when there is none.
    auto ref = [&](const std::string& item) { expected.str(item.empty() ? "" : "zoom_CrimeLabMain:" + item); };
    // A wide text is written as one u32 per character followed by a 0 terminator.
    auto wide = [&](const std::wstring& w) {
        for (wchar_t c : w) expected.u32(static_cast<uint32_t>(c));
        expected.u32(0);
    };
    ref("");                                       // the dish
    expected.u32(0);                               // nothing tested
    for (const char* item : {"", "PIPETKA_FULL", "PIPETKA", "TABLE_PIPETKA", ""}) ref(item);
    expected.f32(0).f32(0).u8(0);                  // take-up place, not in hand
    expected.u32(2);                               // identities, by shelf name
    ref("B1");
    ref(b0);
    ref("B2");
    ref(b1);
    // The required order and the bottle order both follow the draw made under seed 9, so they are
    // built from order rather than written as literals.
    expected.u32(2).str(b0).str(b1);               // the required order
    expected.u32(2).u16(order[0]).u16(order[1]);   // the bottle order
    for (const char* item : {"DISH_NONE", "", ""}) ref(item);
    expected.str("").u32(0).f32(0);                // no reaction on show
    for (const char* item : {"MONITOR", "ECELL", "BIG_FS"}) ref(item);
    expected.u32(2).str("CCELL0").str("CCELL1");
    expected.u32(2).str("ECELL0").str("ECELL1");
    expected.u32(2).str("B2").str("B1");           // the screen order
    expected.u32(2).str("B1").str("B2");           // data order
    expected.u32(2);
    wide(L"about B1");
    wide(L"about B2");
    expected.u32(2);
    wide(L"title 1");
    wide(L"title 2");
    expected.u32(2).str("red").str("green");
    expected.u32(1).str("fizz");
    // A cell table is written as its row count, then for each row its cell count followed by x,y
    // pairs. Two colour rows of three cells sit at y 200 and 212. Two effect rows of four cells
    // sit at y 250 and 262.
    expected.u32(2).u32(3).f32(100).f32(200).f32(125).f32(200).f32(150).f32(200);
    expected.u32(3).f32(100).f32(212).f32(125).f32(212).f32(150).f32(212);
    expected.u32(2).u32(4).f32(100).f32(250).f32(125).f32(250).f32(150).f32(250).f32(175).f32(250);
    expected.u32(4).f32(100).f32(262).f32(125).f32(262).f32(150).f32(262).f32(175).f32(262);
    for (const char* tick : {"CCELL0", "CCELL1", "ECELL0", "ECELL1"}) {
        ref(tick);
        expected.u32(0xFFFFFFFF);                  // no column chosen
    }
    expected.u8(0).u8(0).u8(0);                    // pending, won, incomplete
    ref("SELECTION");
    expected.f32(3);
    wide(L"");                                     // no caption
    ref("");                                       // no effect on show
    expected.f32(1.3f).f32(9.0f).f32(6.0f).f32(6.0f);
    expected.u8(0).u8(0).u8(1);                    // reserved, finished, unprepared
    expected.str("white").str("smoke");
    // The template holds the last bottle of the required order's text,
    // the second description, which has no parameter.
    expected.u32(1);
    wide(L"about B2");
    ref("SUBMIT_ON");
    expected.u8(0);                                // drawn: no reshuffle
    expected.u32(2);
    // The reactions are written in the order their container iterates, each as bottle name, colour
    // and effect number. The settings allow only fizz, so every effect must be kFizz.
    for (const auto& [name, reaction] : bench().GetReaction().GetReactions()) {
        EXPECT_EQ(reaction.second, cBasePoizonPuzzle2::kFizz);
        expected.str(name).str(reaction.first).u32(reaction.second);
    }
    expected.str("");                              // no looped sound
    EXPECT_EQ(part, expected.b);
}

// Each case changes the bench with spoil, so that the record written next breaks one rule the
// loader checks. The reason text must then appear in the reader's error.
struct BadRecord {
    const char* what;
    void (*spoil)(TestBench&);
    const char* reason;
    // Puts back what the record is checked against, once it is written.
    void (*undo)(TestBench&) = nullptr;
};

class BenchBadRecord : public LabTest, public testing::WithParamInterface<BadRecord> {};

// The kept record is loaded first, then the spoiled one. The failed load must leave the bench
// writing exactly the kept record, so a refused load changes nothing.
TEST_P(BenchBadRecord, IsRefusedAndChangesNothing) {
    std::srand(2);
    play(4, benchSettings(4), kRowOptions);
    resetAll();
    const auto kept = record(bench());
    GetParam().spoil(bench());
    const auto spoiled = record(bench());
    // undo restores what the spoil changed outside the record, so the spoiled record is judged
    // against the room as it was built.
    if (GetParam().undo != nullptr) GetParam().undo(bench());
    // Back to the kept state, then offer the spoiled record.
    SaveReader back(kept.data(), kept.size());
    bench().LoadSelf(nullptr, back);
    ASSERT_FALSE(back.failed()) << back.error();
    SaveReader in(spoiled.data(), spoiled.size());
    bench().LoadSelf(nullptr, in);
    EXPECT_TRUE(in.failed());
    EXPECT_NE(in.error().find(GetParam().reason), std::string::npos) << in.error();
    EXPECT_EQ(record(bench()), kept);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BenchBadRecord,
    testing::Values(
        BadRecord{"a column beyond the table", [](TestBench& b) { b.ColorRows()[1].column = 3; },
                  "a chosen column lies outside its table"},
        BadRecord{"a column below none", [](TestBench& b) { b.ColorRows()[1].column = -2; },
                  "a chosen column lies outside its table"},
        BadRecord{"an order index twice", [](TestBench& b) { b.Order()[0] = b.Order()[1]; },
                  "its bottle order is not an order of the bottles"},
        BadRecord{"an order too short", [](TestBench& b) { b.Order().pop_back(); },
                  "its bottle order is not an order of the bottles"},
        BadRecord{"cells of another shape",
                  [](TestBench& b) {
                      // The cells as built are kept in builtCells, so undo can put them back after
                      // the shortened row has been written.
                      b.builtCells = b.EffectCells();
                      b.EffectCells()[1].pop_back();
                  },
                  "its cells are of another shape than the tables built",
                  [](TestBench& b) { b.EffectCells() = b.builtCells; }},
        BadRecord{"one row of cells more",
                  [](TestBench& b) {
                      // Adding a whole row of cells and a matching tick row keeps the two
                      // consistent with each other. Only the shape differs from what was built.
                      b.builtCells = b.EffectCells();
                      b.EffectCells().push_back(b.EffectCells()[0]);
                      b.EffectRows().push_back(b.EffectRows()[0]);
                  },
                  "its cells are of another shape than the tables built",
                  [](TestBench& b) {
                      b.EffectCells() = b.builtCells;
                      b.EffectRows().pop_back();
                  }},
        BadRecord{"an endless reaction time",
                  [](TestBench& b) { b.ShowEffect().timer = std::numeric_limits<float>::infinity(); },
                  "a place or time in it is not a finite number"},
        BadRecord{"a cell place that is no number",
                  [](TestBench& b) { b.EffectCells()[0][2].y = std::numeric_limits<float>::quiet_NaN(); },
                  "a place or time in it is not a finite number"},
        BadRecord{"a required order of other bottles",
                  [](TestBench& b) { std::swap(b.RequiredOrder().front(), b.RequiredOrder().back()); },
                  "its required order or identities do not match"},
        // Item references: each must name an item of this room in its role.
        BadRecord{"a table pipette that names nothing", [](TestBench& b) { b.Pipetka().table = nullptr; },
                  "its pipettes are not the room's"},
        BadRecord{"a pipette in hand that is no pipette",
                  [](TestBench& b) { b.Pipetka().onCursor = b.Own("MONITOR"); },
                  "the pipette it has in hand is none of the room's pipettes"},
        BadRecord{"liquid from another room's bottle", [](TestBench& b) { b.Pipetka().source = b.Foreign("B1"); },
                  "the pipette's liquid is of no bottle of the room"},
        BadRecord{"a tested bottle that names nothing", [](TestBench& b) { b.Tested().push_back(nullptr); },
                  "its tested bottles are not the first ones of its required order"},
        BadRecord{"a bottle on the table that is the monitor",
                  [](TestBench& b) { b.Active().Set(b.Own("MONITOR"), b.Own("B1")); },
                  "the bottle on its table is none of the room's"},
        BadRecord{"a shelf bottle on the table that names nothing",
                  [](TestBench& b) { b.Active().Set(b.Own("BIG_FS"), nullptr); },
                  "the bottle on its table is none of the room's"},
        BadRecord{"an effect on show that is no effect", [](TestBench& b) { b.EffectItem() = b.Own("DISH_RED"); },
                  "its effect on show is none of the room's"},
        BadRecord{"a colour image that is none", [](TestBench& b) { b.ColorImage() = b.Own("MONITOR"); },
                  "its colour image is none of the room's"},
        BadRecord{"an answer key that is the monitor", [](TestBench& b) { b.Submit().Start(b.Own("MONITOR")); },
                  "its answer key is none of the room's"},
        BadRecord{"a tick of another item",
                  [](TestBench& b) {
                      // The original tick is kept in builtItem, so undo restores it once the
                      // record naming the monitor has been written.
                      b.builtItem = b.ColorRows()[1].tick;
                      b.ColorRows()[1].tick = b.Own("MONITOR");
                  },
                  "a tick of its tables is not the room's", [](TestBench& b) { b.ColorRows()[1].tick = b.builtItem; }},
        // Names, texts and counts: the building's, one text per bottle.
        BadRecord{"a bottle named B9",
                  [](TestBench& b) { b.Names()[3] = "B9"; },
                  "its required order or identities do not match its bottle order",
                  [](TestBench& b) { b.Names()[3] = "B4"; }},
        BadRecord{"table rows of other bottles",
                  [](TestBench& b) { std::swap(b.ScreenOrder().front(), b.ScreenOrder().back()); },
                  "its bottles or table rows are not the room's",
                  [](TestBench& b) { std::swap(b.ScreenOrder().front(), b.ScreenOrder().back()); }},
        BadRecord{"fewer texts than bottles", [](TestBench& b) { b.Descriptions().pop_back(); },
                  "its descriptions or titles are not one per bottle"},
        BadRecord{"a reaction of no bottle",
                  [](TestBench& b) { b.Reactions()["B9"] = cBasePoizonPuzzle2::Reaction("red", cBasePoizonPuzzle2::kFizz); },
                  "its reactions are not one per bottle of the room", [](TestBench& b) { b.Reactions().erase("B9"); }},
        BadRecord{"a reaction's effect of no kind",
                  [](TestBench& b) { b.Reactions()["B1"].second = static_cast<cBasePoizonPuzzle2::Effects>(7); },
                  "an effect in it is none of 0 to 3"},
        BadRecord{"a cell beyond any scene", [](TestBench& b) { b.EffectCells()[0][1].x = 1e6f; },
                  "a place in it lies outside what a scene can hold"},
        BadRecord{"a selection lift beyond any scene", [](TestBench& b) { b.SelectionLift() = -1e7f; },
                  "a place in it lies outside what a scene can hold"},
        // The caption's fading is worked out from its animator.
        BadRecord{"a caption that shrinks", [](TestBench& b) { b.CaptionAnim().Init(9.0f, 1.3f, 6.0f); },
                  "its minimum above its maximum"},
        BadRecord{"a caption from before its start",
                  [](TestBench& b) {
                      // Firing the animator and then updating by -1e30 drives its time negative,
                      // which the loader must refuse.
                      b.CaptionAnim().Fire();
                      b.CaptionAnim().Update(-1e30f);
                  },
                  "a negative time"}),
    [](const testing::TestParamInfo<BadRecord>& info) {
        // The same rule as the bad-data names: characters that are not letters or digits become
        // '_'.
        std::string name;
        for (const char* c = info.param.what; *c != 0; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// The sound name is the last text in the record, ending in a 0 byte. Replacing the empty name with
// "xyz" leaves the record otherwise intact. The load succeeds, logs that the sound is none of the
// room's, and leaves the loop sound empty instead of playing it.
TEST_F(Bench, RecordWithASoundOfNoneOfTheRoomsIsLoggedAndNotPlayed) {
    play(4, benchSettings(4), kRowOptions);
    resetAll();
    auto data = record(bench());
    // The looped sound's name is the record's last text: "" becomes "xyz".
    ASSERT_EQ(data.back(), 0);
    data.pop_back();
    for (char c : std::string("xyz")) data.push_back(static_cast<unsigned char>(c));
    data.push_back(0);
    // The log is cleared first, so the count below sees only messages written by this load.
    log.clear();
    SaveReader in(data.data(), data.size());
    bench().LoadSelf(nullptr, in);
    EXPECT_FALSE(in.failed()) << in.error();
    EXPECT_TRUE((log.count("the saved reaction sound \"xyz\" is none of the room's: not played") == 1u));
    EXPECT_EQ(bench().GetReaction().GetLoopSound(), "");
}

}  // namespace
