// The rope net: a rope comes off at a click while at most one of the ropes
// listed for it still lies, and is refused otherwise; the click that takes
// the last one wins; Solve; the settings' mends; the record and what the
// save inspector prints of it. Played on a net of the demo's shape: seven
// ropes of one group, each listing the next two, over a bunch of keys that
// stays locked while any rope lies.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/investigation/CPuzzleRoomKinds.h"
#include "game/puzzles/ropenet/cNetPuzzleRoom.h"
#include "game/rooms/CRoomsManager.h"
#include "game/rooms/RoomPlayFixture.h"
#include "game/rooms/RoomRecordPart.h"
#include "game/save/SaveBytes.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "game/save/SavedGameInspector.h"
#include "game/scene/CSpyItem.h"
#include "platform/MacInput.h"
#include "support/TestSupport.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/aSoundManager.h"

namespace {

using game_test::bytes;
using game_test::f32;
using game_test::hex;
using game_test::z;

const char* const kSounds[] = {"rope_removed", "rope_wrong"};
// ROPE(i) lists ROPE(i + 1) and ROPE(i + 2); ROPE6 lists ROPE7 alone and
// ROPE7 nothing.
const std::string kDemoLines =
    "[Lines]\nROPE1 = ROPE2, ROPE3\nROPE2 = ROPE3, ROPE4\nROPE3 = ROPE4, ROPE5\nROPE4 = ROPE5, ROPE6\n"
    "ROPE5 = ROPE6, ROPE7\nROPE6 = ROPE7\nROPE7 =\n";

class RopeNet : public rooms_test::RoomPlayTestOf<cNetPuzzleRoom> {
protected:
    // The room "Hall" of class cNetPuzzleRoom with `sections` in its
    // room.ini: ROPE1 to ROPE7 (group Ropes) apart from one another, the
    // quest item PELLY_KEYS locked while a rope of the group shows, and a
    // CRATE that is no rope. Alice may pick the keys. Entered at (0, 0).
    void play(const std::string& sections = kDemoLines) {
        addSounds("netsounds", kSounds);
        (void)hall.release();
        std::vector<rooms_test::Square> squares = {{"keys", 90, 70}, {"crate", 10, 70}};
        std::string items;
        for (int i = 1; i <= 7; ++i) {
            const std::string n = std::to_string(i);
            squares.push_back({"rope" + n, 10 + 20 * ((i - 1) % 4), i <= 4 ? 10 : 40});
            items += "[ROPE" + n + "]\nObject = rope" + n + "\nGroup = Ropes\n";
        }
        items += "[PELLY_KEYS]\nObject = keys\nIsQuestItem = 1\nDependenceFromInvisibleGroup = Ropes\n";
        items += "[CRATE]\nObject = crate\n";
        build(squares, items, sections);
        hall.reset();
        dir.write("inv/Hall/room.ini", "[Room]\nClass = cNetPuzzleRoom\n" + sections);
        log.clear();
        CPuzzleRoomKinds::EnterIntoRoomFactory();
        load("Hall\n");
        hall.reset(dynamic_cast<cNetPuzzleRoom*>(&RoomsTest::room("Hall")));
        ASSERT_NE(hall, nullptr);
        alice.lines["PELLY_KEYS"].pick = true;
        enter();
        quiet();
    }
    void TearDown() override {
        (void)hall.release();
        RoomPlayTestOf::TearDown();
    }
    void quiet() {
        silence();
        for (const char* name : kSounds) snd(name).stop();
    }

    cNetPuzzleRoom& room() { return *hall; }
    aSound& snd(const std::string& name) { return *res->GetSoundManager()->GetSound(name, ""); }
    CSpyItem& rope(int i) { return item("ROPE" + std::to_string(i)); }
    bool anyRopeShown() {
        for (int i = 1; i <= 7; ++i)
            if (rope(i).IsVisible()) return true;
        return false;
    }
    static unsigned alpha(const CSpyItem& i) { return i.GetColor() >> 24; }
};

TEST_F(RopeNet, IsBuiltFromItsLinesWithTheSolveButton) {
    play();
    EXPECT_TRUE(room().IsEnableSolveBtn());
    EXPECT_EQ(room().GetClassName(), "cNetPuzzleRoom");
    ASSERT_EQ(room().GetLines().size(), 7u);
    EXPECT_EQ(room().GetLines().at(&rope(1)), (std::vector<CSpyItem*>{&rope(2), &rope(3)}));
    EXPECT_EQ(room().GetLines().at(&rope(6)), (std::vector<CSpyItem*>{&rope(7)}));
    EXPECT_TRUE(room().GetLines().at(&rope(7)).empty());
    EXPECT_EQ(log.raw(), "");
    EXPECT_TRUE(item("PELLY_KEYS").IsLocked());
}

// Each case a net and its clicks in order: a rope taken off is hidden at
// once, starts its fade and sounds "rope_removed"; a refused one stays and
// sounds "rope_wrong"; a click on anything else makes no rope sound. The
// keys stay locked while any rope of the group shows, and the click that
// takes the last rope of the net wins, its fade still to run.
TEST_F(RopeNet, ClicksTakeOffFreeRopesAndRefuseTheOthers) {
    enum Outcome { kTaken, kRefused, kIgnored };
    struct Click {
        const char* item;
        Outcome outcome;
    };
    struct Case {
        const char* what;
        std::string lines;
        std::vector<Click> clicks;
    };
    const Case cases[] = {
        {"ROPE1 first", kDemoLines, {{"ROPE1", kRefused}}},
        {"ROPE4 waits for ROPE6, which is free at once",
         kDemoLines,
         {{"ROPE4", kRefused}, {"ROPE6", kTaken}, {"ROPE4", kTaken}, {"ROPE1", kRefused}}},
        {"ROPE7 down to ROPE1",
         kDemoLines,
         {{"ROPE7", kTaken},
          {"ROPE6", kTaken},
          {"ROPE5", kTaken},
          {"ROPE4", kTaken},
          {"ROPE3", kTaken},
          {"ROPE2", kTaken},
          {"ROPE1", kTaken}}},
        {"a rope listing only itself", "[Lines]\nROPE1 = ROPE1\n", {{"ROPE1", kTaken}}},
        {"a rope listing itself and another still shown",
         "[Lines]\nROPE1 = ROPE1, ROPE2\nROPE2 =\n",
         {{"ROPE1", kRefused}, {"ROPE2", kTaken}, {"ROPE1", kTaken}}},
        {"an empty list", "[Lines]\nROPE1 =\nROPE2 = ROPE1, ROPE3, ROPE4\n", {{"ROPE1", kTaken}, {"ROPE2", kRefused}}},
        {"items that are no ropes of the net",
         "[Lines]\nROPE1 = ROPE2, ROPE3\n",
         {{"ROPE2", kIgnored}, {"CRATE", kIgnored}, {"PELLY_KEYS", kIgnored}, {"ROPE1", kRefused}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play(c.lines);
        for (const Click& k : c.clicks) {
            SCOPED_TRACE(k.item);
            CSpyItem& clicked = item(k.item);
            const bool shown = clicked.IsVisible();
            quiet();
            click(clicked);
            EXPECT_EQ(snd("rope_removed").isPlaying(), k.outcome == kTaken);
            EXPECT_EQ(snd("rope_wrong").isPlaying(), k.outcome == kRefused);
            EXPECT_EQ(clicked.IsVisible(), k.outcome == kTaken ? false : shown);
            if (k.outcome == kTaken) {
                EXPECT_EQ(room().GetHiding().GetTarget(), &clicked);
                EXPECT_TRUE(room().GetHiding().IsVisible());
            }
            bool netLeft = false;
            for (const auto& [r, listed] : room().GetLines()) netLeft = netLeft || r->IsVisible();
            EXPECT_EQ(room().IsWon(), !netLeft);
            EXPECT_EQ(item("PELLY_KEYS").IsLocked(), anyRopeShown());
        }
    }
}

TEST_F(RopeNet, ATakenRopeGrowsAndFadesForASecondWhileHidden) {
    play();
    click(rope(7));
    frame(0.5f);
    EXPECT_FLOAT_EQ(rope(7).GetZoom().x, 1.1f);
    EXPECT_FLOAT_EQ(rope(7).GetZoom().y, 1.1f);
    EXPECT_EQ(alpha(rope(7)), 127u);
    EXPECT_FALSE(rope(7).IsVisible());
    // It goes on while an item is held.
    room().SetItemOnCursor(&item("CRATE"), nullptr, nullptr);
    frame(0.25f);
    EXPECT_FLOAT_EQ(rope(7).GetZoom().x, 1.15f);
    room().SetItemOnCursor(nullptr, nullptr, nullptr);
    frame(0.3f);
    EXPECT_FALSE(room().GetHiding().IsVisible());
    EXPECT_EQ(alpha(rope(7)), 0u);
    EXPECT_FALSE(rope(7).IsVisible());
    // A second rope taken while one fades takes the effect over.
    click(rope(6));
    frame(0.25f);
    click(rope(5));
    EXPECT_EQ(room().GetHiding().GetTarget(), &rope(5));
}

TEST_F(RopeNet, AfterTheWinRopesMakeNoSound) {
    play();
    for (int i = 7; i >= 1; --i) click(rope(i));
    ASSERT_TRUE(room().IsWon());
    // A rope shown again by the story is no longer the puzzle's.
    rope(7).SetVisible(true);
    rope(1).SetVisible(true);
    for (int i : {7, 1}) {
        quiet();
        click(rope(i));
        EXPECT_FALSE(snd("rope_removed").isPlaying());
        EXPECT_FALSE(snd("rope_wrong").isPlaying());
        EXPECT_TRUE(rope(i).IsVisible());
    }
}

// Solve takes every rope off and wins before the base passes run: those
// find the keys unlocked and pick them.
TEST_F(RopeNet, SolveHidesEveryRopeWinsThenTheBasePasses) {
    play();
    room().SolvePuzzle();
    EXPECT_TRUE(room().IsWon());
    EXPECT_FALSE(anyRopeShown());
    EXPECT_FALSE(item("PELLY_KEYS").IsLocked());
    EXPECT_GE(alice.count("pick:PELLY_KEYS"), 1u);
    EXPECT_FALSE(snd("rope_removed").isPlaying()) << "no fade, no sound";
    EXPECT_FALSE(room().GetHiding().IsVisible());
}

TEST_F(RopeNet, WithoutLinesNoClickTakesARopeAndOnlySolveWins) {
    play("");
    EXPECT_TRUE(room().GetLines().empty());
    click(rope(7));
    EXPECT_TRUE(rope(7).IsVisible());
    EXPECT_FALSE(snd("rope_removed").isPlaying());
    EXPECT_FALSE(snd("rope_wrong").isPlaying());
    EXPECT_FALSE(room().IsWon());
    room().SolvePuzzle();
    EXPECT_TRUE(room().IsWon());
    EXPECT_TRUE(rope(7).IsVisible()) << "no rope of the net to hide";
}

// A key naming no item is logged and skipped; a key given twice is logged
// and adds its list; a key without a name is skipped; a listed name the room
// lacks is left out of the list.
TEST_F(RopeNet, KeysNamingNoItemOrGivenTwiceAreLogged) {
    play("[Lines]\nROPE1 = ROPE2\nROPE9 = ROPE1\nROPE1 = ROPE3\n = ROPE4\nROPE2 = ROPE8, ROPE5\n");
    EXPECT_EQ(log.count("cNetPuzzleRoom::LoadRes item not exsist or already loaded \"ROPE1\"!"), 1u) << log.raw();
    EXPECT_EQ(log.count("cNetPuzzleRoom::LoadRes item not exsist or already loaded \"ROPE9\"!"), 1u);
    EXPECT_EQ(log.count("cNetPuzzleRoom::LoadRes item not exsist or already loaded"), 2u);
    EXPECT_EQ(log.count("Cannot find item: ROPE8"), 1u);
    ASSERT_EQ(room().GetLines().size(), 2u);
    EXPECT_EQ(room().GetLines().at(&rope(1)), (std::vector<CSpyItem*>{&rope(2), &rope(3)}));
    EXPECT_EQ(room().GetLines().at(&rope(2)), (std::vector<CSpyItem*>{&rope(5)}));
    click(rope(1));
    EXPECT_TRUE(snd("rope_wrong").isPlaying());
}

TEST_F(RopeNet, ResetBringsTheRopesBackAndClearsTheWin) {
    play();
    for (int i = 7; i >= 1; --i) click(rope(i));
    ASSERT_TRUE(room().IsWon());
    room().Reset();
    EXPECT_FALSE(room().IsWon());
    EXPECT_EQ(room().GetHiding().GetTarget(), nullptr);
    EXPECT_TRUE(rope(1).IsVisible());
    EXPECT_EQ(room().GetLines().size(), 7u);
}

// ---- the record

using rooms_test::ownPart;

TEST_F(RopeNet, TheRecordHoldsTheFadingRopeThenWon) {
    play();
    EXPECT_EQ(hex(ownPart(room())), hex(f32(0) + f32(0) + f32(0) + f32(0) + f32(0) + bytes({0}) + z("") + bytes({0})));
    click(rope(7));
    frame(0.25f);
    const std::string fading = f32(1) + f32(0.25f) + f32(0.2f) + f32(1) + f32(1) + bytes({1}) + z("Hall:ROPE7");
    EXPECT_EQ(hex(ownPart(room())), hex(fading + bytes({0})));

    cNetPuzzleRoom::Record record;
    const std::string part = ownPart(room());
    SaveReader read = game_test::readerOver(part);
    ASSERT_TRUE(cNetPuzzleRoom::ReadRecord(read, record));
    EXPECT_TRUE(read.atEnd());
    EXPECT_EQ(record.fade.target, "Hall:ROPE7");
    EXPECT_FLOAT_EQ(record.fade.elapsed, 0.25f);
    EXPECT_FALSE(record.won);
}

TEST_F(RopeNet, TheRecordComesBackMidFadeAndWon) {
    play();
    for (int i = 7; i >= 1; --i) click(rope(i));
    frame(0.25f);
    SaveWriter out;
    room().SaveSelf(nullptr, out);
    room().Reset();
    ASSERT_FALSE(room().IsWon());
    SaveReader in(out.data(), out.size());
    room().LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    EXPECT_TRUE(in.atEnd());
    EXPECT_TRUE(room().IsWon());
    EXPECT_EQ(room().GetHiding().GetTarget(), &rope(1));
    ASSERT_TRUE(room().GetHiding().IsVisible());
    // The rope's own record hides it; here only the room's was read.
    rope(1).SetVisible(false);
    room().Entry("Case", nullptr);
    frame(0.25f);
    EXPECT_FLOAT_EQ(rope(1).GetZoom().x, 1.1f);
}

TEST_F(RopeNet, RecordsNotTheNetsOwnAreRefused) {
    play();
    SaveWriter good;
    room().SaveSelf(nullptr, good);
    const std::string whole = game_test::written(good);
    const std::string head = whole.substr(0, whole.size() - ownPart(room()).size());
    const std::string times = f32(1) + f32(0.25f) + f32(0.2f) + f32(1) + f32(1) + bytes({1});
    struct Case {
        const char* what;
        std::string part;
    };
    const Case cases[] = {
        {"a fading item that is no rope", times + z("Hall:CRATE") + bytes({0})},
        {"a fading rope that names no item", times + z("Hall:ROPE9") + bytes({0})},
        {"a time that is not a number",
         f32(1) + f32(NAN) + f32(0.2f) + f32(1) + f32(1) + bytes({1}) + z("Hall:ROPE7") + bytes({0})},
        {"cut short", times + z("Hall:ROPE7")},
        // Zooms the rope's own record refuses at the next load.
        {"a zoom of 1e9",
         f32(1) + f32(0.25f) + f32(0.2f) + f32(1e9f) + f32(1) + bytes({1}) + z("Hall:ROPE7") + bytes({0})},
        {"a growth of 1e9",
         f32(1) + f32(0.25f) + f32(1e9f) + f32(1) + f32(1) + bytes({1}) + z("Hall:ROPE7") + bytes({0})},
        {"a zoom of 90 grown by all of it",
         f32(1) + f32(0.25f) + f32(1) + f32(90) + f32(1) + bytes({1}) + z("Hall:ROPE7") + bytes({0})},
        {"a time run of -5",
         f32(1) + f32(-5) + f32(0.2f) + f32(1) + f32(1) + bytes({1}) + z("Hall:ROPE7") + bytes({0})},
        {"a running fade past its time",
         f32(1) + f32(1e30f) + f32(0.2f) + f32(1) + f32(1) + bytes({1}) + z("Hall:ROPE7") + bytes({0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play();
        click(rope(7));
        const std::string record = head + c.part;
        SaveReader in(reinterpret_cast<const unsigned char*>(record.data()), record.size());
        room().LoadSelf(nullptr, in);
        EXPECT_TRUE(in.failed());
        EXPECT_EQ(room().GetHiding().GetTarget(), &rope(7)) << "nothing taken";
        EXPECT_TRUE(room().GetHiding().IsVisible());
    }
}

// ---- what the save inspector prints

using game_test::hasLine;
using game_test::inspect;
using game_test::RawRecord;

TEST_F(RopeNet, TheSaveInspectorPrintsTheFadingRopeAndRefusesATimeThatIsNoNumber) {
    play();
    click(rope(7));
    frame(0.25f);
    const std::string file = dir / "copy.dat";
    const vorn_test::CommandRun run = inspect(VORN_SAVEDUMP, file, *hall);
    EXPECT_EQ(run.status, 0) << run.out;
    for (const std::string line :
         {"  rope net: won 0",
          "  fading rope \"Hall:ROPE7\": running 1 duration 1 elapsed 0.25 growth 0.2 start zoom 1,1",
          "result: loads"})
        EXPECT_TRUE(hasLine(run.out, line)) << line << "\n" << run.out;

    SaveWriter out;
    room().SaveSelf(nullptr, out);
    std::string record = game_test::written(out);
    const std::string elapsed = f32(1) + f32(0.25f);
    const size_t at = record.rfind(elapsed);
    ASSERT_NE(at, std::string::npos);
    record.replace(at + 4, 4, f32(INFINITY));
    RawRecord refusedRecord(hall->GetEntityName(), record);
    const vorn_test::CommandRun refused = inspect(VORN_SAVEDUMP, file, refusedRecord);
    EXPECT_EQ(refused.status, 1) << refused.out;
    EXPECT_NE(refused.out.find("  refused: the rope net's part: "), std::string::npos) << refused.out;
    EXPECT_EQ(refused.out.find("  rope net:"), std::string::npos) << refused.out;
}

}  // namespace
