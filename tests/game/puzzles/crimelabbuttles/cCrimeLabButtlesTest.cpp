// The bottle row: the order the bench hands it, selection and exchange
// mirrored onto the lab's shelf, the win, Solve, a whole reset, its record,
// and the orders and data it refuses.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/puzzles/testbench/LabFixture.h"
#include "game/puzzles/victimid/ComputerFixture.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"

namespace {

using lab_test::benchSettings;
using lab_test::LabTest;

const std::string kOptions = "[Options]\nOrder = B1, B2, B3, B4\nItemToShow = zoom_CrimeLabButtles:LAB_NOTE\n";

class Row : public LabTest {
protected:
    void start(int count = 4, const std::string& options = kOptions) {
        play(count, benchSettings(count), options);
        enterRow();
    }
    // Every place's tag text and expected text.
    std::vector<std::string> tags() {
        std::vector<std::string> out;
        for (const auto& place : row().GetButtles()) out.push_back(text(*place.label));
        return out;
    }
    size_t rightPlaces() {
        size_t n = 0;
        for (const auto& place : row().GetButtles()) n += place.label->GetText() == place.expected ? 1 : 0;
        return n;
    }
    // Texts of items B.. and TB.. of a room, place by place.
    std::vector<std::string> texts(bool lab, int count = 4) {
        std::vector<std::string> out;
        for (int i = 1; i <= count; ++i)
            for (const std::string prefix : {"B", "TB"}) {
                const std::string name = prefix + std::to_string(i);
                out.push_back(text(lab ? labItem(name) : rowItem(name)));
            }
        return out;
    }
    void clickBottle(int place) { click(rowItem("B" + std::to_string(place))); }
    // How an item flashes and reacts to the cursor, as its record keeps it.
    static CSpyItem::Record look(CSpyItem& item) {
        SaveWriter out;
        item.SaveSelf(nullptr, out);
        SaveReader in(out.data(), out.size());
        CSpyItem::Record record;
        EXPECT_TRUE(CSpyItem::ReadRecord(in, record));
        return record;
    }
};

TEST_F(Row, TakesTheHandedOrderAndShufflesEveryPlaceWrong) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
        std::srand(seed);
        start();
        EXPECT_EQ(row().GetOrder(), bench().GetButtlesOrder()) << seed;
        EXPECT_EQ(rightPlaces(), 0u) << seed;
        // The row shows the lab's arrangement.
        EXPECT_EQ(texts(false), texts(true)) << seed;
        // The expected tags are the lab's captions in the bench's order.
        for (size_t i = 0; i < 4; ++i) {
            const std::string want = "title " + std::to_string(row().GetOrder()[i] + 1);
            const std::wstring expected = row().GetButtles()[i].expected;
            EXPECT_EQ(std::string(expected.begin(), expected.end()), want) << seed;
        }
        // Each tag stands on its bottle.
        for (const auto& place : row().GetButtles())
            EXPECT_FLOAT_EQ(place.label->GetCoord().x, place.bottle->GetCoord().x);
    }
}

TEST_F(Row, OfOnePlaceIsSolvedAndWonAtTheFirstClick) {
    play(1, benchSettings(1), "[Options]\nOrder = B1\nItemToShow = zoom_CrimeLabButtles:LAB_NOTE\n");
    enterRow();
    EXPECT_EQ(rightPlaces(), 1u);
    EXPECT_FALSE(row().IsWon());
    click(rowItem("OTHER"));
    EXPECT_TRUE(row().IsWon());
}

TEST_F(Row, ExchangesTwoPlacesHereAndOnTheLabsShelf) {
    std::srand(4);
    start();
    const auto before = texts(false);
    clickBottle(1);
    EXPECT_EQ(row().GetSelected(), 0);
    EXPECT_TRUE(look(rowItem("B1")).smoothFlash);
    EXPECT_TRUE(sharedSound("buttles_select")->isPlaying());
    EXPECT_EQ(texts(false), before);
    clickBottle(3);
    EXPECT_EQ(row().GetSelected(), -1);
    EXPECT_FALSE(look(rowItem("B1")).smoothFlash);
    EXPECT_FALSE(look(rowItem("B3")).smoothFlash);
    EXPECT_TRUE(sharedSound("buttles_swap")->isPlaying());
    auto want = before;
    std::swap(want[0], want[4]);  // B1 <-> B3
    std::swap(want[1], want[5]);  // TB1 <-> TB3
    EXPECT_EQ(texts(false), want);
    EXPECT_EQ(texts(true), want);
    silenceLab();
}

TEST_F(Row, SelectedBottleClickedAgainEndsTheSelectionAndChangesNothing) {
    std::srand(8);
    start();
    const auto before = texts(false);
    clickBottle(2);
    EXPECT_EQ(row().GetSelected(), 1);
    clickBottle(2);
    EXPECT_EQ(row().GetSelected(), -1);
    EXPECT_EQ(texts(false), before);
    EXPECT_EQ(texts(true), before);
    silenceLab();
}

TEST_F(Row, WinsWhenTheLastTagGoesHomeWithTheRewardTaskFlashAndMessage) {
    std::srand(6);
    start();
    // Sort all but one exchange by hand through the room's own sort, then
    // undo one exchange so that a click finishes it.
    row().SortButtles();
    EXPECT_EQ(rightPlaces(), 4u);
    row().SwapPlaces(0, 2);
    EXPECT_FALSE(row().CheckEndOfGame());
    clickBottle(1);
    clickBottle(3);
    EXPECT_TRUE(row().IsWon());
    EXPECT_TRUE(rowItem("LAB_NOTE").IsVisible());
    EXPECT_EQ(alice.count("roomInfo:zoom_CrimeLabMain:RoomTask=ROOM_TASKAFTERSORT"), 1u);
    EXPECT_NE(std::find(gui.messages.begin(), gui.messages.end(), "zoom_CrimeLabButtles:MSG_WINORDER"),
              gui.messages.end());
    EXPECT_TRUE(sharedSound("buttles_win")->isPlaying());
    for (const auto& place : row().GetButtles()) {
        EXPECT_TRUE(look(*place.bottle).smoothFlash) << place.bottle->GetName();
        EXPECT_FALSE(look(*place.bottle).highlightOnHover) << place.bottle->GetName();
    }
    // After the win a click selects nothing.
    const auto after = texts(false);
    clickBottle(2);
    clickBottle(4);
    EXPECT_EQ(row().GetSelected(), -1);
    EXPECT_EQ(texts(false), after);
    silenceLab();
}

TEST_F(Row, ClickOnAnotherUsableItemRunsTheWinTest) {
    std::srand(6);
    start();
    row().SortButtles();
    click(rowItem("OTHER"));
    EXPECT_TRUE(row().IsWon());
}

TEST_F(Row, SolveSortsAndWinsOnceAndAResetStartsOver) {
    std::srand(12);
    start();
    clickBottle(2);
    row().ExecuteAllAccessibleActions();
    EXPECT_TRUE(row().IsWon());
    EXPECT_EQ(rightPlaces(), 4u);
    EXPECT_EQ(row().GetSelected(), -1);
    EXPECT_EQ(texts(true), texts(false));
    alice.told.clear();
    gui.messages.clear();
    row().ExecuteAllAccessibleActions();
    EXPECT_TRUE(alice.told.empty());
    EXPECT_TRUE(gui.messages.empty());
    // A whole reset hands the order again and shuffles the row.
    resetAll();
    EXPECT_FALSE(row().IsWon());
    EXPECT_EQ(rightPlaces(), 0u);
    EXPECT_EQ(texts(true), texts(false));
    for (const auto& place : row().GetButtles()) {
        EXPECT_FALSE(look(*place.bottle).smoothFlash) << place.bottle->GetName();
        EXPECT_TRUE(look(*place.bottle).highlightOnHover) << place.bottle->GetName();
    }
    silenceLab();
}

// The lab's next sample hands the order again and starts the row over, as
// the lab does between two samples: sorting it again leaves the note taken
// at the first sort where it is (not back on the scene, not clicked into a
// second dialog) and says no win line about something behind the bottles.
TEST_F(Row, ASortForTheLabsNextSampleBringsNoTakenRewardBack) {
    std::srand(12);
    start();
    row().ExecuteAllAccessibleActions();
    ASSERT_TRUE(rowItem("LAB_NOTE").IsVisible());
    // The note taken, as a pick puts it away.
    rowItem("LAB_NOTE").SetVisible(false);
    rowItem("LAB_NOTE").SetPlaceInInventory(true);
    frame(0);

    row().SetButtlesOrder(bench().GetButtlesOrder());
    row().UserReset();
    ASSERT_FALSE(row().IsWon());
    ASSERT_EQ(rightPlaces(), 0u);
    gui.messages.clear();
    alice.told.clear();
    row().ExecuteAllAccessibleActions();
    frame(0);
    EXPECT_TRUE(row().IsWon());
    EXPECT_FALSE(rowItem("LAB_NOTE").IsVisible());
    EXPECT_EQ(std::find(gui.messages.begin(), gui.messages.end(), "zoom_CrimeLabButtles:MSG_WINORDER"),
              gui.messages.end());
    EXPECT_EQ(row().GetPickedItem(), nullptr);
    EXPECT_TRUE(row().GetPickedISpyList().empty());
    silenceLab();
}

TEST_F(Row, AWholeInvestigationResetLeavesItShuffledFromTheBenchsOrder) {
    // The investigation resets its rooms down its list, the row before the
    // lab: the row's own reset gives its tags their first texts back, and
    // the lab's reset then hands the order and the lab's texts over.
    std::srand(13);
    play(4, benchSettings(4), kOptions);
    for (int round = 0; round < 2; ++round) {
        rooms->ResetInvestigationRooms("investigations:");
        ASSERT_EQ(row().GetOrder().size(), 4u) << round;
        EXPECT_EQ(row().GetOrder(), bench().GetButtlesOrder()) << round;
        EXPECT_FALSE(row().IsWon()) << round;
        EXPECT_EQ(rightPlaces(), 0u) << round;
        EXPECT_EQ(texts(false), texts(true)) << round;
        for (const std::string& t : texts(false)) EXPECT_EQ(t.rfind("row ", 0), std::string::npos) << t;
        row().ExecuteAllAccessibleActions();
        ASSERT_TRUE(row().IsWon());
    }
    silenceLab();
}

TEST_F(Row, WinsWithoutAPersonageToTellItsTask) {
    std::srand(7);
    start();
    personages.currentPersonage = nullptr;
    row().ExecuteAllAccessibleActions();
    EXPECT_TRUE(row().IsWon());
    EXPECT_EQ(rightPlaces(), 4u);
    EXPECT_EQ(alice.count("roomInfo:zoom_CrimeLabMain:RoomTask=ROOM_TASKAFTERSORT"), 0u);
    EXPECT_TRUE(rowItem("LAB_NOTE").IsVisible());
    silenceLab();
}

TEST_F(Row, SortsTagsThatTwoPlacesExpectAndPassesOverOnesNoPlaceTakes) {
    start();
    auto set = [&](size_t place, const std::wstring& tag, const std::wstring& expected) {
        const_cast<cCrimeLabButtles::BUTTLE&>(row().GetButtles()[place]).expected = expected;
        row().GetButtles()[place].label->SetText(tag);
    };
    set(0, L"x", L"y");
    set(1, L"y", L"x");
    set(2, L"y", L"y");
    set(3, L"q", L"x");
    row().SortButtles();
    EXPECT_EQ(tags(), (std::vector<std::string>{"y", "x", "y", "q"}));
    // Nothing to take: ends at once.
    set(0, L"z", L"a");
    row().SortButtles();
    EXPECT_EQ(tags()[0], "z");
}

TEST_F(Row, RefusesAnOrderThatDoesNotFitItsPlaces) {
    std::srand(1);
    start();
    const auto order = row().GetOrder();
    const auto before = texts(false);
    for (const std::vector<uint16_t>& bad :
         {std::vector<uint16_t>{0, 1, 2}, std::vector<uint16_t>{0, 1, 2, 3, 0}, std::vector<uint16_t>{0, 1, 2, 4}}) {
        log.clear();
        row().SetButtlesOrder(bad);
        EXPECT_EQ(log.count("cCrimeLabButtles <zoom_CrimeLabButtles>: a bottle order of"), 1u) << log.raw();
        EXPECT_EQ(row().GetOrder(), order);
        EXPECT_EQ(texts(false), before);
    }
}

TEST_F(Row, WithoutOptionsHasNoPlacesAndTheFirstClickWins) {
    play(4, benchSettings(4), "");
    enterRow();
    EXPECT_TRUE(row().GetButtles().empty());
    click(rowItem("OTHER"));
    EXPECT_TRUE(row().IsWon());
}

// ---- the record

std::vector<unsigned char> ownPart(cCrimeLabButtles& room) { return computer_test::ownPart(room); }

TEST_F(Row, RecordHoldsSelectionExpectedTextsOrderWonAndReward) {
    std::srand(3);
    start();
    clickBottle(2);
    const auto& order = row().GetOrder();
    computer_test::Bytes want;
    want.u32(2);
    for (const auto& place : row().GetButtles()) {
        for (wchar_t c : place.expected) want.u32(static_cast<uint32_t>(c));
        want.u32(0);
    }
    want.u32(4);
    for (uint16_t i : order) want.u16(i);
    want.u8(0).str("zoom_CrimeLabButtles:LAB_NOTE");
    EXPECT_EQ(ownPart(row()), want.b);

    SaveWriter out;
    row().SaveSelf(nullptr, out);
    const std::vector<unsigned char> saved(out.data(), out.data() + out.size());
    // A record with no selection loads with none, whatever was selected.
    clickBottle(2);
    ASSERT_EQ(row().GetSelected(), -1);
    SaveWriter noneOut;
    row().SaveSelf(nullptr, noneOut);
    const std::vector<unsigned char> none(noneOut.data(), noneOut.data() + noneOut.size());
    clickBottle(3);
    ASSERT_EQ(row().GetSelected(), 2);
    SaveReader noneIn(none.data(), none.size());
    row().LoadSelf(nullptr, noneIn);
    ASSERT_FALSE(noneIn.failed()) << noneIn.error();
    EXPECT_EQ(row().GetSelected(), -1);

    SaveReader in(saved.data(), saved.size());
    row().LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    EXPECT_EQ(row().GetSelected(), 1);
    EXPECT_EQ(row().GetOrder(), order);

    // An order index beyond the places is refused; a selection beyond them
    // (or below none) loads the rest and keeps the selection the room has.
    struct Spoil {
        const char* what;
        bool selection;
        uint32_t value;
        bool refused;
    };
    for (const Spoil& c : {Spoil{"order", false, 4u, true}, Spoil{"selection beyond", true, 5u, false},
                           Spoil{"selection below none", true, 0xFFFFFFFFu, false}}) {
        std::vector<unsigned char> spoiled = saved;
        const size_t partAt = spoiled.size() - ownPart(row()).size();
        if (c.selection) {
            for (size_t b = 0; b < 4; ++b) spoiled[partAt + b] = static_cast<unsigned char>(c.value >> (8 * b));
        } else {
            // The first order index: after the count, before won and reward.
            const size_t orderAt = spoiled.size() - (1 + 30) - 8;
            spoiled[orderAt] = static_cast<unsigned char>(c.value);
        }
        log.clear();
        SaveReader badIn(spoiled.data(), spoiled.size());
        row().LoadSelf(nullptr, badIn);
        EXPECT_EQ(badIn.failed(), c.refused) << c.what << ": " << badIn.error();
        EXPECT_EQ(row().GetSelected(), 1) << c.what;
        EXPECT_EQ(row().GetOrder(), order) << c.what;
        if (!c.refused) {
            EXPECT_TRUE((log.count("is no place of 4: the selection is kept") == 1u)) << c.what << log.raw();
        }
    }
}

// What the row takes from its record over what it built: the reward it
// shows and clicks at the win must be its own, and every expected text one
// its tags hold (none but "" before an order was handed in); another record
// is refused and changes nothing. Expected texts in another arrangement of
// the tags' texts are taken.
TEST_F(Row, RefusesARecordOfAnotherRewardOrOfTextsNoTagHolds) {
    std::srand(3);
    start();
    clickBottle(2);
    SaveWriter out;
    row().SaveSelf(nullptr, out);
    const std::vector<unsigned char> saved(out.data(), out.data() + out.size());
    const std::vector<unsigned char> base(saved.begin(), saved.end() - static_cast<long>(ownPart(row()).size()));
    std::vector<std::wstring> expected;
    for (const auto& place : row().GetButtles()) expected.push_back(place.expected);
    const std::vector<uint16_t> order = row().GetOrder();
    const auto record = [&](const std::vector<std::wstring>& texts, const std::vector<uint16_t>& indices,
                            const std::string& reward) {
        computer_test::Bytes b;
        b.b = base;
        b.u32(2);
        for (const std::wstring& text : texts) {
            for (wchar_t c : text) b.u32(static_cast<uint32_t>(c));
            b.u32(0);
        }
        b.u32(static_cast<uint32_t>(indices.size()));
        for (uint16_t i : indices) b.u16(i);
        b.u8(0).str(reward);
        return b.b;
    };
    const std::string reward = "zoom_CrimeLabButtles:LAB_NOTE";
    std::vector<std::wstring> unknown = expected;
    unknown[2] = L"title 9";
    const std::vector<std::wstring> reversed(expected.rbegin(), expected.rend());
    struct Case {
        const char* what;
        std::vector<unsigned char> data;
        const char* reason;
    } const cases[] = {
        {"a tag as the reward", record(expected, order, "zoom_CrimeLabButtles:TB1"), "names the reward"},
        {"no reward", record(expected, order, ""), "names the reward"},
        {"a text no tag holds", record(unknown, order, reward), "at place 3 a text that no tag of the row holds"},
        {"texts with no order handed in", record(expected, {}, reward), "no order handed in gives"},
        {"the tags' texts in another arrangement", record(reversed, order, reward), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        clickBottle(3);
        SaveWriter beforeOut;
        row().SaveSelf(nullptr, beforeOut);
        const std::vector<unsigned char> before(beforeOut.data(), beforeOut.data() + beforeOut.size());
        SaveReader in(c.data.data(), c.data.size());
        row().LoadSelf(nullptr, in);
        if (c.reason == nullptr) {
            ASSERT_FALSE(in.failed()) << in.error();
            EXPECT_EQ(row().GetSelected(), 1);
            EXPECT_EQ(row().GetButtles()[0].expected, reversed[0]);
            continue;
        }
        EXPECT_TRUE(in.failed());
        EXPECT_NE(in.error().find(c.reason), std::string::npos) << in.error();
        SaveWriter afterOut;
        row().SaveSelf(nullptr, afterOut);
        EXPECT_EQ(std::vector<unsigned char>(afterOut.data(), afterOut.data() + afterOut.size()), before);
        EXPECT_EQ(row().GetRewardItem(), reward);
    }
}

}  // namespace
