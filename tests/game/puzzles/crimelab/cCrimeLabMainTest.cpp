// The crime lab: the bench played as samples, each submitted, reported and
// continued; a wrong answer that resets the same sample; the jars taken on
// entry; the data it refuses; its record. The lab's rooms as the bench's
// tests build them, with the lab's class.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "game/puzzles/crimelab/cCrimeLabMain.h"
#include "game/puzzles/testbench/LabFixture.h"
#include "game/puzzles/victimid/ComputerFixture.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"

namespace {

using lab_test::LabTest;
using Reaction = cBasePoizonPuzzle2::Reaction;

// The lab with its tables in reach of the test's ticks.
class TestCrimeLab : public cCrimeLabMain {
public:
    static std::string GetClassStaticName() { return "TestCrimeLab"; }
    std::string GetClassName() const override { return GetClassStaticName(); }
    std::vector<LINE>& ColorRows() { return m_tables.ColorRows(); }
    std::vector<LINE>& EffectRows() { return m_tables.EffectRows(); }
    uint32_t& Current() { return m_current; }
    std::vector<SAMPLEDATA>& Samples() { return m_samples; }
    std::vector<std::vector<std::wstring>>& Descriptions() { return m_sampleDescriptions; }
    std::vector<std::vector<std::wstring>>& Titles() { return m_sampleTitles; }
    // The samples' texts as a room built now reads them.
    void TextsFromData() { TakeTextsFromData(); }
    // An item of the bottle row, another room.
    CSpyItem* Foreign(const std::string& name) { return m_rooms->FindItemInRoom(kButtlesRoom, name); }
};

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

std::string labSettings(int samples, const std::string& extraSettings = "", bool secondSection = true) {
    std::string s = lab_test::benchSettings(5, "red, green, blue, yellow, white", "fizz, boil, smoke");
    s = replaced(s, "red = DISH_RED\n", "red = DISH_RED\ngreen = DISH_GREEN\nblue = DISH_BLUE\nyellow = DISH_YELLOW\n");
    s = replaced(s, "cols = 3", "cols = 5");
    s = replaced(s, "[settings]\n",
                 "[settings]\nsamples_count = " + std::to_string(samples) +
                     "\nreport = LAB_REPORT\nWinCaption = ANALYSIS_DONE\nitems_to_out = SAMPLE_GRIT, SAMPLE_INK\n"
                     "report2 = FIRST_SLIP\nSmallTarelka = SMALL_DISH\n" + extraSettings);
    s += "[sample_info1]\nwincolor = yellow\nwineffect = fizz\ntarelka = DISH1\n";
    if (secondSection) s += "[sample_info2]\nwincolor = green\nwineffect = Smoke\ntarelka = DISH2\n";
    return s;
}

std::string labTexts() {
    std::string t =
        "BLOODTEST_DATA1 \"report one\"\nBLOODTEST_DATA2 \"report two\"\nBLOODTEST_INFO1 \"info one\"\n"
        "BLOODTEST_DATA_2 \"data two\"\nTEXT_CONTINUE_ON \"continue\"\nTEXT_SUBMIT_ON \"submit\"\n"
        "TEXT_MONITOR \"screen\"\nTEXT_BLOODTEST_DATA \"data\"\nTEXT_BLOODTEST_INFO \"info\"\nNONE \"none\"\n";
    for (int i = 1; i <= 5; ++i) {
        const std::string n = std::to_string(i);
        t += "MESSAGE_ABOUT_B" + n + "_2 \"about B" + n + " second\"\nB" + n + "_2 \"title " + n + " second\"\n";
    }
    return t;
}

const char* const kLooks[] = {"DISH_NONE", "DISH_RED", "DISH_GREEN", "DISH_BLUE", "DISH_YELLOW"};

class CrimeLab : public LabTest {
protected:
    void SetUp() override {
        LabTest::SetUp();
        static const CRoomFactory::Kind kLab[] = {CRoomFactory::KindOf<TestCrimeLab>()};
        CRoomFactory::Enter(kLab);
    }

    void playLab(int samples = 2, const std::set<std::string>& leftOut = {}, const std::string& settings = "",
                 unsigned seed = 4) {
        std::srand(seed);
        benchClass = TestCrimeLab::GetClassStaticName();
        extraBenchTexts = {"CONTINUE_ON=hidden", "SUBMIT_ON", "MONITOR=hidden", "BLOODTEST_DATA", "BLOODTEST_INFO"};
        extraBenchSquares = {"DISH_RED=hidden",  "DISH_GREEN=hidden", "DISH_BLUE=hidden",  "DISH_YELLOW=hidden",
                             "FIZZ=hidden",      "BOIL=hidden",       "SMOKE=hidden",      "BOIL_SMOKE=hidden",
                             "DISH1",            "DISH2=hidden",      "SUBST2_NONE=hidden", "ROOMDOOR",
                             "LAB_REPORT=hidden", "FIRST_SLIP=hidden", "SMALL_DISH=hidden", "ANALYSIS_DONE=hidden",
                             "SAMPLE_GRIT=hidden", "SAMPLE_INK=hidden"};
        // The dish's looks lie on one another, over the lab's info text.
        for (const char* look : kLooks) placedAt[look] = {10, 100};
        std::set<std::string> out = {"MONITOR", "SUBMIT_ON", "DISH_RED"};
        for (const std::string& s : leftOut) {
            out.insert(s);
            for (auto* list : {&extraBenchTexts, &extraBenchSquares})
                list->erase(std::remove_if(list->begin(), list->end(),
                                           [&](const std::string& e) { return e == s || e == s + "=hidden"; }),
                            list->end());
        }
        play(5, settings.empty() ? labSettings(samples) : settings, "[Options]\nOrder = B1, B2, B3, B4, B5\n", out,
             true, labTexts());
        lab = dynamic_cast<TestCrimeLab*>(benchBase);
        ASSERT_NE(lab, nullptr) << buildLog;
        alice.lines["BIG_FS"].useOnClick = true;
        alice.lines["TABLE_PIPETKA"].useOnClick = true;
        enterBench();
        silenceLab();
    }

    CSpyItem& shelf(size_t k) { return labItem(lab->GetNames()[k]); }
    size_t rowOf(const std::string& name) {
        const auto& order = lab->GetScreenOrder();
        return static_cast<size_t>(std::distance(order.begin(), std::find(order.begin(), order.end(), name)));
    }
    size_t effectColumn(cBasePoizonPuzzle2::Effects effect) {
        size_t c = 0;
        for (const std::string& e : lab->GetEffects()) {
            if (cBenchReaction::AsEffect(e) == effect) return c;
            ++c;
        }
        return c;
    }
    void tick(bool colours, size_t row, size_t column) {
        const auto& cells = colours ? lab->GetColorCells() : lab->GetEffectCells();
        const D3DXVECTOR2 at = cells[row][column];
        // Low in the cell: the cells' click margins overlap the row above.
        lab->CheckCheckerOnPC(static_cast<int>(at.x + 2), static_cast<int>(at.y + 8), cells,
                              colours ? lab->ColorRows() : lab->EffectRows());
    }
    // The k-th shelf bottle tested by clicks and its row ticked right.
    void testAndTick(size_t k) {
        const size_t tested = lab->GetReaction().GetTarelka().tested.size();
        benchClick(shelf(k));
        ASSERT_TRUE(labItem("BIG_FS").IsVisible()) << "bottle " << k;
        benchClick(labItem("TABLE_PIPETKA"));
        ASSERT_NE(lab->GetItemOnCursor(), nullptr) << "bottle " << k;
        benchClick(labItem("BIG_FS"));
        ASSERT_EQ(lab->GetItemOnCursor(), &labItem("PIPETKA_FULL")) << "bottle " << k;
        benchClick(10 + 8, 100 + 8);
        ASSERT_EQ(lab->GetReaction().GetTarelka().tested.size(), tested + 1)
            << "bottle " << k << " " << ::testing::PrintToString(gui.messages);
        const std::string name = lab->GetReaction().GetTarelka().tested.back()->GetName();
        const Reaction& reaction = lab->GetReaction().GetReactions().at(name);
        tick(true, rowOf(name), lab->AsColor(reaction.first));
        tick(false, rowOf(name), effectColumn(reaction.second));
    }
    // The down frame of a click, then the up frame.
    void down(CSpyItem& on) {
        MacSetWindowMouse(midX(on), midY(on));
        MacSetMouseButtons(1);
        benchFrame(0);
        MacSetMouseButtons(0);
    }
    void playSample() {
        for (size_t k = 0; k < 5; ++k) testAndTick(k);
        ASSERT_EQ(lab->GetReaction().GetTarelka().tested.size(), 5u);
        benchClick(labItem("SUBMIT_ON"));
    }
    std::vector<unsigned char> record() {
        SaveWriter out;
        lab->SaveSelf(nullptr, out);
        return std::vector<unsigned char>(out.data(), out.data() + out.size());
    }
    bool shown(const char* name) { return labItem(name).IsVisible(); }
    bool said(const std::string& key) {
        return std::count(gui.messages.begin(), gui.messages.end(), "zoom_CrimeLabMain:" + key) == 1;
    }

    TestCrimeLab* lab = nullptr;
};

TEST_F(CrimeLab, IsMadeByItsNameInTheRoomFactory) {
    std::unique_ptr<CRoomBase> room(CRoomFactory::Create("CrimeLabMain"));
    ASSERT_NE(dynamic_cast<cCrimeLabMain*>(room.get()), nullptr);
    EXPECT_EQ(room->GetClassName(), "CrimeLabMain");
    EXPECT_TRUE(room->IsEnableSolveBtn());
}

TEST_F(CrimeLab, ReadsItsSamplesWithTheirDishesAndTexts) {
    playLab();
    const auto& samples = lab->GetSamples();
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples[0].reaction, Reaction("yellow", cBasePoizonPuzzle2::kFizz));
    EXPECT_EQ(samples[0].dish, &labItem("DISH1"));
    EXPECT_EQ(samples[1].reaction, Reaction("green", cBasePoizonPuzzle2::kSmoke));
    EXPECT_EQ(samples[1].dish, &labItem("DISH2"));
    EXPECT_EQ(lab->GetReaction().GetTarelka().dish, &labItem("DISH1"));
    ASSERT_EQ(lab->GetSampleDescriptions().size(), 2u);
    EXPECT_EQ(lab->GetSampleDescriptions()[0][2], L"about B3");
    EXPECT_EQ(lab->GetSampleDescriptions()[1][2], L"about B3 second");
    EXPECT_EQ(lab->GetSampleTitles()[1][4], L"title 5 second");
    EXPECT_EQ(lab->GetItemsToOut(), (std::list<std::string>{"SAMPLE_GRIT", "SAMPLE_INK"}));
    EXPECT_FALSE(log.contains("is missing")) << buildLog;

    // Reset: the last bottle to test gives the sample's reaction, and the
    // submit key stands ready.
    EXPECT_EQ(lab->GetReaction().GetReactions().at(lab->GetReaction().GetRequiredOrder().back()), samples[0].reaction);
    EXPECT_TRUE(shown("SUBMIT_ON"));
    EXPECT_EQ(lab->GetCurrentSample(), 0u);
}

TEST_F(CrimeLab, TwoSamplesAreTestedReportedAndContinuedToTheWin) {
    playLab();

    // A submit before every bottle is tested does nothing.
    benchClick(labItem("SUBMIT_ON"));
    EXPECT_FALSE(lab->IsAnswerPending());

    for (size_t k = 0; k < 5; ++k) testAndTick(k);
    down(labItem("SUBMIT_ON"));
    EXPECT_TRUE(lab->IsSampleSolved());
    EXPECT_EQ(lab->GetCurrentSample(), 1u);
    EXPECT_FALSE(shown("MONITOR"));
    // The report comes in the next playing frame.
    benchFrame(0);
    EXPECT_TRUE(shown("MONITOR"));
    EXPECT_EQ(text(labItem("MONITOR")), "report one");
    EXPECT_TRUE(shown("CONTINUE_ON"));
    EXPECT_FALSE(shown("SUBMIT_ON"));
    EXPECT_TRUE(shown("ANALYSIS_DONE"));
    EXPECT_FALSE(shown("BLOODTEST_DATA"));
    EXPECT_FALSE(shown("BLOODTEST_INFO"));
    EXPECT_FALSE(shown("SELECTION"));
    // A sample is left: the room is not won.
    EXPECT_FALSE(lab->IsWon());

    // The close-up moved and zoomed stays so over the continue.
    lab->SetScrCoord(D3DXVECTOR2(6, 4), nullptr);
    lab->SetZoom(D3DXVECTOR2(0.9f, 0.9f), false);
    // The row frame stands where the moved and zoomed room shows the row.
    lab->SelectCurrentLine(2);
    EXPECT_FLOAT_EQ(labItem("SELECTION").GetCoord().y,
                    4 + 0.9f * (lab->GetColorCells()[2][0].y - lab->GetSelectionLift()));
    gui.messages.clear();
    alice.told.clear();
    benchClick(labItem("CONTINUE_ON"));
    EXPECT_TRUE(said("MESSAGE_WIN1")) << ::testing::PrintToString(gui.messages);
    EXPECT_EQ(lab->GetCurrentSample(), 1u);
    EXPECT_FALSE(lab->IsAnswerPending());
    EXPECT_FLOAT_EQ(lab->GetScrCoord().x, 6);
    EXPECT_FLOAT_EQ(lab->GetScrCoord().y, 4);
    EXPECT_FLOAT_EQ(lab->GetZoom().x, 0.9f);
    EXPECT_EQ(alice.count("roomInfo:zoom_CrimeLabMain:RoomTask=task"), 1u);
    EXPECT_EQ(lab->GetReaction().GetReactions().at(lab->GetReaction().GetRequiredOrder().back()),
              lab->GetSamples()[1].reaction);
    EXPECT_EQ(row().GetOrder(), lab->GetButtlesOrder());
    EXPECT_FALSE(row().IsWon());
    EXPECT_FALSE(shown("DISH1"));
    for (const char* item : {"DISH2", "SUBST2_NONE", "FIRST_SLIP", "SMALL_DISH", "SUBMIT_ON"}) EXPECT_TRUE(shown(item)) << item;
    EXPECT_FALSE(shown("MONITOR"));
    EXPECT_EQ(text(labItem("BLOODTEST_INFO")), "info one");
    EXPECT_EQ(text(labItem("BLOODTEST_DATA")), "data two");
    // The shelf tells the second sample's titles.
    for (size_t k = 0; k < 5; ++k)
        EXPECT_NE(text(labItem("T" + lab->GetNames()[k])).find("second"), std::string::npos) << k;

    // Back to the corner for the second sample's clicks.
    lab->SetZoom(D3DXVECTOR2(1, 1), false);
    lab->SetScrCoord(D3DXVECTOR2(0, 0), nullptr);
    playSample();
    EXPECT_EQ(text(labItem("MONITOR")), "report two");
    // The last report: the analysis is done and Solve has nothing left to
    // do.
    EXPECT_TRUE(shown("ANALYSIS_DONE"));
    EXPECT_TRUE(lab->IsWon());
    EXPECT_FALSE(lab->IsEnableSolveBtn());
    gui.messages.clear();
    benchClick(labItem("CONTINUE_ON"));
    EXPECT_TRUE(said("MESSAGE_WIN2")) << ::testing::PrintToString(gui.messages);
    EXPECT_TRUE(lab->IsWon());
    EXPECT_TRUE(lab->IsFinished());
    EXPECT_TRUE(shown("LAB_REPORT"));
    EXPECT_FALSE(shown("CONTINUE_ON")) << "nothing left for it to do";
    EXPECT_EQ(lab->GetCurrentSample(), 2u);
    // Won: the bench takes no more clicks and Solve does nothing.
    gui.messages.clear();
    benchClick(labItem("TABLE_PIPETKA"));
    benchClick(labItem("CONTINUE_ON"));
    EXPECT_EQ(lab->GetItemOnCursor(), nullptr);
    lab->ExecuteAllAccessibleActions();
    EXPECT_EQ(lab->GetCurrentSample(), 2u);
    EXPECT_TRUE(gui.messages.empty());
    silenceLab();
}

TEST_F(CrimeLab, AWrongAnswerResetsTheSameSample) {
    playLab();
    // The first sample solved at once, reported and continued.
    lab->ExecuteAllAccessibleActions();
    benchFrame(0);
    benchClick(labItem("CONTINUE_ON"));
    ASSERT_EQ(lab->GetCurrentSample(), 1u);
    const auto order = lab->GetButtlesOrder();
    const auto reactions = lab->GetReaction().GetReactions();

    // A wrong answer cannot come from the submit (its check refuses wrong
    // ticks): the outcome is called as a derived room's own play would.
    gui.messages.clear();
    lab->OnGameFailed();
    EXPECT_TRUE(said("MESSAGE_CheckData"));
    EXPECT_TRUE(lab->IsAnswerPending());
    benchFrame(0);
    EXPECT_TRUE(said("MESSAGE_AutoReset"));
    EXPECT_FALSE(lab->IsAnswerPending());
    EXPECT_EQ(lab->GetCurrentSample(), 1u);
    EXPECT_EQ(lab->GetButtlesOrder(), order);
    EXPECT_EQ(lab->GetReaction().GetReactions(), reactions);
    // The second sample's texts (the bottle room's shuffle moves them
    // about the shelf).
    for (size_t k = 0; k < 5; ++k) EXPECT_NE(text(shelf(k)).find("second"), std::string::npos) << k;
    EXPECT_TRUE(shown("DISH2"));
    EXPECT_FALSE(shown("DISH1"));
    silenceLab();
}

// The reset of a case's start, after a game whose first sample was solved
// and its report still pending: the first sample again with a new draw, as
// a start of a room never played deals it; the draw follows the generator
// alone.
TEST_F(CrimeLab, AResetAfterAGameLeftWithAnAnswerPendingStartsTheFirstSampleAsAFreshResetDoes) {
    for (int samples : {1, 2}) {
        SCOPED_TRACE(samples);
        playLab(samples);
        std::srand(21);
        lab->Reset();
        const auto fresh = record();
        const auto order = lab->GetButtlesOrder();
        lab->ExecuteAllAccessibleActions();
        ASSERT_TRUE(lab->IsAnswerPending());
        const auto pending = record();
        SaveReader in(pending.data(), pending.size());
        lab->LoadSelf(nullptr, in);
        ASSERT_FALSE(in.failed()) << in.error();
        std::srand(21);
        lab->Reset();
        EXPECT_EQ(lab->GetCurrentSample(), 0u);
        EXPECT_FALSE(lab->IsAnswerPending());
        EXPECT_EQ(lab->GetButtlesOrder(), order);
        EXPECT_EQ(lab->GetReaction().GetReactions().at(lab->GetReaction().GetRequiredOrder().back()),
                  lab->GetSamples()[0].reaction);
        EXPECT_EQ(record(), fresh);
        silenceLab();
    }
}

// The room is won for Solve once the last sample's report shows ("ANALYSIS
// DONE", waiting for its continue), not at an earlier sample's; the record
// of a lab so left, read into one started afresh, is won too.
TEST_F(CrimeLab, TheLastReportWinsTheRoomAlsoInItsRecord) {
    for (int samples : {1, 2}) {
        SCOPED_TRACE(samples);
        playLab(samples);
        for (int sample = 1; sample <= samples; ++sample) {
            if (sample > 1) benchClick(labItem("CONTINUE_ON"));
            lab->ExecuteAllAccessibleActions();
            benchFrame(0);
            ASSERT_TRUE(shown("ANALYSIS_DONE")) << sample;
            EXPECT_EQ(lab->IsWon(), sample == samples) << sample;
            EXPECT_EQ(lab->IsEnableSolveBtn(), sample < samples) << sample;
        }
        EXPECT_FALSE(lab->IsFinished());
        const auto done = record();
        lab->Reset();
        EXPECT_TRUE(lab->IsEnableSolveBtn());
        SaveReader in(done.data(), done.size());
        lab->LoadSelf(nullptr, in);
        ASSERT_FALSE(in.failed()) << in.error();
        EXPECT_TRUE(lab->IsWon());
        EXPECT_FALSE(lab->IsEnableSolveBtn());
        silenceLab();
    }
}

TEST_F(CrimeLab, OneSampleWinsAtItsFirstContinue) {
    playLab(1);
    ASSERT_EQ(lab->GetSamples().size(), 1u);
    lab->ExecuteAllAccessibleActions();
    benchFrame(0);
    EXPECT_EQ(text(labItem("MONITOR")), "report one");
    gui.messages.clear();
    benchClick(labItem("CONTINUE_ON"));
    EXPECT_TRUE(said("MESSAGE_WIN1"));
    EXPECT_TRUE(lab->IsWon());
    EXPECT_TRUE(shown("LAB_REPORT"));
    EXPECT_FALSE(shown("FIRST_SLIP"));
    silenceLab();
}

TEST_F(CrimeLab, SolveMidTestAnswersTheSampleOnceAndNotWithAnItemOnTheCursor) {
    playLab();
    testAndTick(0);
    benchClick(shelf(1));
    benchClick(labItem("TABLE_PIPETKA"));
    lab->ExecuteAllAccessibleActions();
    EXPECT_EQ(lab->GetCurrentSample(), 0u);
    benchClick(50, 50, 2);
    ASSERT_EQ(lab->GetItemOnCursor(), nullptr);

    lab->ExecuteAllAccessibleActions();
    EXPECT_EQ(lab->GetCurrentSample(), 1u);
    EXPECT_FALSE(shown("ROOMDOOR"));
    EXPECT_EQ(lab->GetReaction().GetShowEffect().reaction, lab->GetSamples()[0].reaction);
    EXPECT_FALSE(shown("MONITOR"));
    benchFrame(0);
    EXPECT_TRUE(shown("MONITOR"));
    // Under the report Solve continues to the second sample first, then
    // answers it on its own dish: the first is not answered again.
    gui.messages.clear();
    lab->ExecuteAllAccessibleActions();
    EXPECT_TRUE(said("MESSAGE_WIN1")) << ::testing::PrintToString(gui.messages);
    EXPECT_EQ(lab->GetCurrentSample(), 2u);
    EXPECT_TRUE(lab->IsWon());
    EXPECT_FALSE(shown("DISH1"));
    EXPECT_TRUE(shown("DISH2"));
    EXPECT_EQ(lab->GetReaction().GetShowEffect().reaction, lab->GetSamples()[1].reaction);
    benchFrame(0);
    EXPECT_EQ(text(labItem("MONITOR")), "report two");
    EXPECT_TRUE(shown("CONTINUE_ON"));
    silenceLab();
}

TEST_F(CrimeLab, TakesTheJarsFromTheInventoryOnEntry) {
    playLab();
    for (const char* name : {"SAMPLE_GRIT", "SAMPLE_INK", "OTHER"}) {
        CSpyItem* item = lab->GetSpyItemManager().FindItem(name);
        if (item == nullptr) item = row().GetSpyItemManager().FindItem(name);
        alice.inventory.AddItem(item);
    }
    lab->Exit();
    lab->Entry("Case", nullptr);
    EXPECT_FALSE(alice.inventory.IsItemExist("SAMPLE_GRIT"));
    EXPECT_FALSE(alice.inventory.IsItemExist("SAMPLE_INK"));
    EXPECT_TRUE(alice.inventory.IsItemExist("OTHER"));

    EXPECT_EQ(lab->GetRoomTask(), "task");

    // Without a personage nothing is taken.
    alice.inventory.AddItem(&labItem("SAMPLE_INK"));
    personages.currentPersonage = nullptr;
    lab->Exit();
    lab->Entry("Case", nullptr);
    EXPECT_TRUE(alice.inventory.IsItemExist("SAMPLE_INK"));
    personages.currentPersonage = &alice;
}

TEST_F(CrimeLab, ARoomWithoutSamplesIsLoggedAndPlaysTheBenchAlone) {
    for (const std::string& settings : {replaced(labSettings(2), "samples_count = 2", "samples_count = 0"),
                                       replaced(labSettings(2), "[settings]", "[lab]")}) {
        SCOPED_TRACE(settings.substr(0, 40));
        playLab(2, {}, settings);
        EXPECT_EQ(log.count("no sample to test"), 1u) << buildLog;
        EXPECT_FALSE(lab->HasSamples());
        EXPECT_FALSE(shown("SUBMIT_ON"));
        lab->ExecuteAllAccessibleActions();
        EXPECT_TRUE(lab->IsWon() || !lab->IsUsable());
        EXPECT_FALSE(lab->IsFinished());
        benchFrame(0);
        EXPECT_FALSE(shown("MONITOR"));
        silenceLab();
    }
}

TEST_F(CrimeLab, MissingItemsAndSectionsAreLoggedOnceAndSkipped) {
    playLab(2, {"ROOMDOOR", "SUBST2_NONE"}, labSettings(2, "", false));
    EXPECT_EQ(log.count("item \"ROOMDOOR\" is missing"), 1u) << buildLog;
    EXPECT_EQ(log.count("item \"SUBST2_NONE\" is missing"), 1u) << buildLog;
    EXPECT_EQ(log.count("cCrimeLabMain. can't find section sample_info2!"), 1u) << buildLog;
    EXPECT_EQ(lab->GetSamples()[1].dish, nullptr);
    EXPECT_EQ(lab->GetSamples()[1].reaction, Reaction("", cBasePoizonPuzzle2::kNone));
    // The second sample begins without its dish, its bottle room part and
    // its door.
    lab->ExecuteAllAccessibleActions();
    benchFrame(0);
    benchClick(labItem("CONTINUE_ON"));
    EXPECT_EQ(lab->GetCurrentSample(), 1u);
    EXPECT_FALSE(shown("DISH1"));
    EXPECT_EQ(log.count("is missing"), 2u);
    silenceLab();
}

// ---- the record

TEST_F(CrimeLab, ARecordMidSampleReadsBackToTheSameRoomAndBytes) {
    playLab();
    lab->ExecuteAllAccessibleActions();
    benchFrame(0);
    benchClick(labItem("CONTINUE_ON"));
    testAndTick(0);
    const auto saved = record();
    const auto order = lab->GetButtlesOrder();

    lab->ExecuteAllAccessibleActions();
    benchFrame(0);
    SaveReader in(saved.data(), saved.size());
    lab->LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(lab->GetCurrentSample(), 1u);
    EXPECT_FALSE(lab->IsSampleSolved());
    EXPECT_EQ(lab->GetButtlesOrder(), order);
    EXPECT_EQ(record(), saved);
    silenceLab();
}

// The samples' texts are the room's: a game saved under another language,
// or before a text was mended, goes on to the second sample in the room's
// words, the shelf's titles the second sample's.
TEST_F(CrimeLab, TheNextSampleAfterALoadIsToldInTheRoomsTexts) {
    playLab();
    lab->ExecuteAllAccessibleActions();
    benchFrame(0);
    ASSERT_TRUE(lab->IsSampleSolved());
    // The game that saved it read other texts.
    for (auto* texts : {&lab->Descriptions(), &lab->Titles()})
        for (std::vector<std::wstring>& sample : *texts)
            for (std::wstring& text : sample) text = L"autre " + text;
    const auto saved = record();
    lab->TextsFromData();
    SaveReader in(saved.data(), saved.size());
    lab->LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(lab->GetSampleTitles()[1][4], L"title 5 second");
    benchClick(labItem("CONTINUE_ON"));
    ASSERT_EQ(lab->GetCurrentSample(), 1u);
    ASSERT_FALSE(lab->IsAnswerPending());
    for (size_t k = 0; k < 5; ++k) {
        const std::string title = text(labItem("T" + lab->GetNames()[k]));
        EXPECT_EQ(title.rfind("title ", 0), 0u) << k << " " << title;
        EXPECT_NE(title.find("second"), std::string::npos) << k << " " << title;
    }
    silenceLab();
}

TEST_F(CrimeLab, RecordEndsWithTheLabsPartAsWritten) {
    playLab();
    const auto all = record();
    computer_test::Bytes expected;
    auto ref = [&](const std::string& item) { expected.str("zoom_CrimeLabMain:" + item); };
    auto wide = [&](const std::wstring& w) {
        for (wchar_t c : w) expected.u32(static_cast<uint32_t>(c));
        expected.u32(0);
    };
    expected.u32(0).u8(0);                                    // current sample, not solved
    expected.u32(2).str("SAMPLE_GRIT").str("SAMPLE_INK");      // items to take out
    for (const char* item : {"LAB_REPORT", "FIRST_SLIP", "MONITOR", "ANALYSIS_DONE"}) ref(item);
    expected.str("task");                                     // the room task of the first entry
    ref("DISH1");
    expected.str("yellow").u32(1);
    ref("DISH2");
    expected.str("green").u32(3);
    for (const std::wstring& kind : {std::wstring(L"about B"), std::wstring(L"title ")}) {
        expected.u32(2);
        for (const std::wstring& suffix : {std::wstring(), std::wstring(L" second")}) {
            expected.u32(5);
            for (int i = 1; i <= 5; ++i) wide(kind + std::to_wstring(i) + suffix);
        }
    }
    ASSERT_GE(all.size(), expected.b.size());
    EXPECT_EQ(std::vector<unsigned char>(all.end() - static_cast<long>(expected.b.size()), all.end()), expected.b);
}

struct BadPart {
    const char* what;
    void (*spoil)(TestCrimeLab&);
    const char* reason;
};

class CrimeLabBadRecord : public CrimeLab, public testing::WithParamInterface<BadPart> {};

TEST_P(CrimeLabBadRecord, IsRefusedAndChangesNothing) {
    playLab();
    testAndTick(0);
    const auto kept = record();
    GetParam().spoil(*lab);
    const auto spoiled = record();
    SaveReader back(kept.data(), kept.size());
    lab->LoadSelf(nullptr, back);
    ASSERT_FALSE(back.failed()) << back.error();
    // The samples' texts are the room's, not the record's: the spoiled
    // ones stay after the load of the kept record, and the refused load
    // changes nothing of what is there.
    const auto before = record();
    SaveReader in(spoiled.data(), spoiled.size());
    lab->LoadSelf(nullptr, in);
    EXPECT_TRUE(in.failed());
    EXPECT_NE(in.error().find(GetParam().reason), std::string::npos) << in.error();
    EXPECT_EQ(record(), before);
    silenceLab();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CrimeLabBadRecord,
    testing::Values(
        BadPart{"a current sample above the count", [](TestCrimeLab& l) { l.Current() = 3; },
                "its current sample 3 is above 2"},
        BadPart{"an effect outside the four",
                [](TestCrimeLab& l) { l.Samples()[1].reaction.second = static_cast<cBasePoizonPuzzle2::Effects>(7); },
                "a sample's effect is none of 0 to 3"},
        BadPart{"descriptions of one sample only", [](TestCrimeLab& l) { l.Descriptions().pop_back(); },
                "its descriptions or titles are not one per sample and bottle"},
        BadPart{"a title short in a sample", [](TestCrimeLab& l) { l.Titles()[1].pop_back(); },
                "its descriptions or titles are not one per sample and bottle"},
        BadPart{"a sample's dish of another room", [](TestCrimeLab& l) { l.Samples()[1].dish = l.Foreign("B1"); },
                "it names an item not the lab's own"}),
    [](const testing::TestParamInfo<BadPart>& info) {
        std::string name;
        for (const char* c = info.param.what; *c != 0; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

}  // namespace
