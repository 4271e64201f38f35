// The figurine row on a close-up written at test time: selecting and
// swapping by clicks, the row test by whole-number places, the win, Solve's
// layout, the settings it reads and the record.

#include "game/puzzles/figurines/cChineseFigurinePuzzleRoom.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/investigation/CPuzzleRoomKinds.h"
#include "game/rooms/CRoomsManager.h"
#include "game/rooms/RoomPlayFixture.h"
#include "game/save/SaveBytes.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "platform/MacInput.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/aSoundManager.h"

namespace {

using game_test::bytes;
using game_test::hex;
using game_test::z;

// FIGURINE5, 4, 3, 2, 1 from the left is the one winning row: every right
// hand gives the next left hand, women at places 1 and 3, men at 2 and 4.
std::string figure(int n, int isMan, int left, int right) {
    // The number n names both the section FIGURE_n and the item FIGURINEn, so figure(2, 0, 3, 4)
    // gives a [FIGURE_2] section with isMan 0, leftHand 3, rightHand 4 and name FIGURINE2.
    const std::string i = std::to_string(n);
    return "[FIGURE_" + i + "]\nisMan = " + std::to_string(isMan) + "\nleftHand = " + std::to_string(left) +
           "\nrightHand = " + std::to_string(right) + "\nname = FIGURINE" + i + "\n";
}
// The hands chain from left to right as 5, 4, 3, 2, 1: FIGURINE5's right hand 1 meets FIGURINE4's
// left hand 1, then 2 meets 2, 3 meets 3 and 4 meets 4. FIGURINE1 stands rightmost, so its right
// hand 9 meets nothing.
const std::string kFigures = "[FIGURES]\ncount = 5\nItemToShow = Hall:NOTE\n" + figure(1, 1, 4, 9) +
                             figure(2, 0, 3, 4) + figure(3, 1, 2, 3) + figure(4, 0, 1, 2) + figure(5, 1, 0, 1);
// NOTE starts hidden, so its showing marks the win. CUP is no figurine and gives a click that
// selects nothing.
const std::string kItems =
    "[FIGURINE1]\nObject = f1\n[FIGURINE2]\nObject = f2\n[FIGURINE3]\nObject = f3\n[FIGURINE4]\nObject = f4\n"
    "[FIGURINE5]\nObject = f5\n[NOTE]\nObject = note\nVisible = 0\n[CUP]\nObject = cup\n";
const char* const kSounds[] = {"chinfigure_select", "chinfigure_swap", "chinfigure_win"};

class Figurines : public rooms_test::RoomPlayTestOf<cChineseFigurinePuzzleRoom> {
protected:
    // The room "Hall": the figurines 16 x 16 at x 10, 30, 50, 70, 90 in
    // the order 1 to 5, the note and a cup; the three sounds shared. Alice
    // may click every figurine and the cup.
    void play(const std::string& sections = kFigures, const std::string& items = kItems) {
        // The sounds are added before the room is built, so the room can find them when it loads.
        addSounds("figsounds", kSounds);
        (void)hall.release();
        build({{"f1", 10, 40}, {"f2", 30, 40}, {"f3", 50, 40}, {"f4", 70, 40}, {"f5", 90, 40}, {"note", 50, 70},
               {"cup", 10, 80}},
              items, sections);
        hall.reset();
        // The Class key makes the factory build the figurine puzzle, and the sections are appended
        // so the room reads the same FIGURES settings as the built items.
        dir.write("inv/Hall/room.ini", "[Room]\nClass = ChineseFigurinePuzzleRoom\n" + sections);
        // Cleared here so that log counts and contents in the tests hold only what loading this
        // room wrote.
        log.clear();
        CPuzzleRoomKinds::EnterIntoRoomFactory();
        load("Hall\n");
        // dynamic_cast yields null if the factory made another class, and the assert below stops
        // the test there.
        hall.reset(dynamic_cast<cChineseFigurinePuzzleRoom*>(&RoomsTest::room("Hall")));
        ASSERT_NE(hall, nullptr);
        // Alice uses on click only these names, so clicks on them reach the room.
        for (const char* name : {"FIGURINE1", "FIGURINE2", "FIGURINE3", "FIGURINE4", "FIGURINE5", "CUP"})
            alice.lines[name].useOnClick = true;
        enter();
    }
    void TearDown() override {
        // GetSound is checked for null here because TearDown may run when play() never added the
        // sounds.
        for (const char* name : kSounds)
            if (aSound* s = res->GetSoundManager()->GetSound(name, "")) s->stop();
        (void)hall.release();
        RoomPlayTestOf::TearDown();
    }

    cChineseFigurinePuzzleRoom& room() { return *hall; }
    CSpyItem& fig(int n) { return item("FIGURINE" + std::to_string(n)); }
    bool playing(const char* name) { return res->GetSoundManager()->GetSound(name, "")->isPlaying(); }
    // Stopping every sound before a click means a playing sound afterwards was started by that
    // click alone.
    void hush() {
        for (const char* name : kSounds) res->GetSoundManager()->GetSound(name, "")->stop();
    }
    // The item's looks as its record keeps them.
    CSpyItem::Record looks(CSpyItem& it) {
        SaveWriter out;
        it.SaveSelf(nullptr, out);
        SaveReader in(out.data(), out.size());
        CSpyItem::Record record;
        EXPECT_TRUE(CSpyItem::ReadRecord(in, record));
        return record;
    }
    // The figurines' x from 1 to 5.
    std::string xs() {
        std::string out;
        for (int n = 1; n <= 5; ++n)
            out += (n > 1 ? " " : "") + std::to_string(static_cast<int>(fig(n).GetCoord().x));
        return out;
    }
    bool won() { return room().IsWon(); }
};

TEST_F(Figurines, ClicksSelectSwapAndDropTheSelectionUntilTheRowIsRight) {
    play();
    EXPECT_TRUE(room().IsEnableSolveBtn());
    ASSERT_EQ(room().GetFigures().size(), 5u) << log.raw();
    struct Step {
        const char* what;
        int click;  // a figurine, or 0 for the cup
        const char* selected;
        const char* sound;
        std::string xs;
        bool won;
    };
    const std::vector<Step> steps = {
        {"select the first", 1, "FIGURINE1", "chinfigure_select", "10 30 50 70 90", false},
        {"swap with the fifth", 5, "", "chinfigure_swap", "90 30 50 70 10", false},
        {"select the second", 2, "FIGURINE2", "chinfigure_select", "90 30 50 70 10", false},
        {"the selected one again", 2, "", "chinfigure_swap", "90 30 50 70 10", false},
        {"the cup only tests the row", 0, "", nullptr, "90 30 50 70 10", false},
        {"select the fourth", 4, "FIGURINE4", "chinfigure_select", "90 30 50 70 10", false},
        {"swap with the second: the row is right", 2, "", "chinfigure_win", "90 70 50 30 10", true},
    };
    // The steps run in order on one room, and each step starts from the layout the step before
    // left.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        hush();
        // A click step of 0 stands for the cup.
        click(s.click == 0 ? item("CUP") : fig(s.click));
        EXPECT_EQ(room().GetSelected() == nullptr ? "" : room().GetSelected()->GetName(), s.selected);
        // A null sound marks the cup step, where no sound is checked.
        if (s.sound != nullptr) {
            EXPECT_TRUE(playing(s.sound));
        }
        EXPECT_EQ(xs(), s.xs);
        EXPECT_EQ(won(), s.won);
        // Only the selected figurine flashes, so after a swap or a deselect no figurine flashes.
        for (int n = 1; n <= 5; ++n)
            EXPECT_EQ(looks(fig(n)).flash, room().GetSelected() == &fig(n)) << "FIGURINE" << n;
    }
    EXPECT_TRUE(item("NOTE").IsVisible());
    EXPECT_EQ(gui.messages, std::vector<std::string>{"Hall:MSG_WINORDER"});
    for (int n = 1; n <= 5; ++n) {
        EXPECT_FALSE(looks(fig(n)).highlightOnHover);
        EXPECT_TRUE(looks(fig(n)).smoothFlash);
    }
    // Won: a click reaches only the base room.
    hush();
    alice.told.clear();
    click(fig(1));
    EXPECT_EQ(room().GetSelected(), nullptr);
    EXPECT_FALSE(playing("chinfigure_select"));
    EXPECT_EQ(alice.count("click:FIGURINE1"), 1u);
}

TEST_F(Figurines, TheRowIsTestedByWholeNumberPlacesHandsAndSexes) {
    struct Case {
        const char* what;
        std::vector<float> xs;  // of FIGURINE1 to 5
        bool won;
    };
    const std::vector<Case> cases = {
        {"the winning row", {90, 70, 50, 30, 10}, true},
        {"the winning row at other places", {1000, 700.9f, 500, 300, 1}, true},
        {"the fourth at 30.9 is left of the fifth at 31", {90, 70, 50, 30.9f, 31}, false},
        {"a hand broken: 4 and 3 exchanged", {90, 50, 70, 30, 10}, false},
        {"two figurines at one whole x", {90, 70, 50, 10.2f, 10.7f}, false},
        {"one right of 1023", {1024, 70, 50, 30, 10}, false},
        {"one at 0", {90, 70, 50, 30, 0}, false},
        {"one left of the picture", {90, 70, 50, 30, -5}, false},
    };
    // play() runs again for each case, so every case starts from a fresh room.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play();
        // Whole-number places: 700.9 counts as 700, while 10.2 and 10.7 both fall on 10. The cases
        // show 0, -5 and 1024 losing, so only places from 1 to 1023 can win.
        for (int n = 1; n <= 5; ++n) fig(n).SetCoord(D3DXVECTOR2(c.xs[static_cast<size_t>(n - 1)], 40));
        EXPECT_EQ(room().CheckRow(), c.won);
    }
}

TEST_F(Figurines, AManAtAnOddPlaceOrANameBeyondTheRecordsBreaksTheRow) {
    // FIGURINE4 a man: its hands still fit.
    play("[FIGURES]\ncount = 5\nItemToShow = Hall:NOTE\n" + figure(1, 1, 4, 9) + figure(2, 0, 3, 4) +
         figure(3, 1, 2, 3) + figure(4, 1, 1, 2) + figure(5, 1, 0, 1));
    // 110 - 20n puts FIGURINE1 to 5 at 90, 70, 50, 30 and 10, which is the winning order.
    for (int n = 1; n <= 5; ++n) fig(n).SetCoord(D3DXVECTOR2(static_cast<float>(110 - 20 * n), 40));
    EXPECT_FALSE(room().CheckRow());

    // The leftmost figurine's sex is not tested: a woman there wins.
    play("[FIGURES]\ncount = 5\nItemToShow = Hall:NOTE\n" + figure(1, 1, 4, 9) + figure(2, 0, 3, 4) +
         figure(3, 1, 2, 3) + figure(4, 0, 1, 2) + figure(5, 0, 0, 1));
    for (int n = 1; n <= 5; ++n) fig(n).SetCoord(D3DXVECTOR2(static_cast<float>(110 - 20 * n), 40));
    EXPECT_TRUE(room().CheckRow());

    // FIGURE_2 is missing: FIGURINE3 ends in a number beyond the two
    // records, and the row is not won rather than read beyond the list.
    play("[FIGURES]\ncount = 3\nItemToShow = Hall:NOTE\n" + figure(1, 1, 4, 9) + figure(3, 0, 9, 3));
    ASSERT_EQ(room().GetFigures().size(), 2u) << "a missing section is skipped";
    fig(3).SetCoord(D3DXVECTOR2(5, 40));
    fig(1).SetCoord(D3DXVECTOR2(15, 40));
    EXPECT_FALSE(room().CheckRow());
}

TEST_F(Figurines, NoneOrOneFigurineWinsAtTheFirstClick) {
    // Count 256 is held to 255, but no FIGURE sections follow, so no figures are read.
    for (const std::string& sections :
         {std::string("[FIGURES]\ncount = 0\nItemToShow = Hall:NOTE\n"), std::string("[FIGURES]\ncount = 256\nItemToShow = Hall:NOTE\n"),
          "[FIGURES]\ncount = 1\nItemToShow = Hall:NOTE\n" + figure(1, 0, 1, 1)}) {
        SCOPED_TRACE(sections);
        play(sections);
        EXPECT_LE(room().GetFigures().size(), 1u) << "256 is held to 255, with no figure sections";
        EXPECT_FALSE(won());
        // won() stays false after loading; only the cup click runs the row test, and an empty or
        // one-figure row then wins.
        click(item("CUP"));
        EXPECT_TRUE(won());
        EXPECT_TRUE(item("NOTE").IsVisible());
    }
}

// A count or hand code beyond a byte is held to 0..255 with one line naming
// the section and the key, never wrapped into another code: a hand of 260
// does not pass for 4, a count of 260 does not leave the row at 4.
TEST_F(Figurines, CountsAndHandCodesBeyondAByteAreHeldWithOneLine) {
    struct Case {
        std::string sections;
        const char* line;
        size_t figures;
        bool rowRight;
    } const cases[] = {
        {"[FIGURES]\ncount = 260\nItemToShow = Hall:NOTE\n" + figure(1, 1, 4, 9) + figure(2, 0, 3, 4) +
             figure(3, 1, 2, 3) + figure(4, 0, 1, 2) + figure(5, 1, 0, 1),
         "section [FIGURES]: key \"count\" is 260", 5, true},
        {"[FIGURES]\ncount = 5\nItemToShow = Hall:NOTE\n" + figure(1, 1, 4, 9) + figure(2, 0, 3, 260) +
             figure(3, 1, 2, 3) + figure(4, 0, 1, 2) + figure(5, 1, 0, 1),
         "section [FIGURE_2]: key \"rightHand\" is 260", 5, false},
        {"[FIGURES]\ncount = 5\nItemToShow = Hall:NOTE\n" + figure(1, 1, -252, 9) + figure(2, 0, 3, 4) +
             figure(3, 1, 2, 3) + figure(4, 0, 1, 2) + figure(5, 1, 0, 1),
         "section [FIGURE_1]: key \"leftHand\" is -252", 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        play(c.sections);
        // Each case must log exactly one line of the "section [" kind.
        EXPECT_EQ(log.count("Room <Hall>, section ["), 1u) << log.raw();
        EXPECT_EQ(log.count(c.line), 1u) << log.raw();
        ASSERT_EQ(room().GetFigures().size(), c.figures);
        for (int n = 1; n <= 5; ++n) fig(n).SetCoord(D3DXVECTOR2(static_cast<float>(110 - 20 * n), 40));
        EXPECT_EQ(room().CheckRow(), c.rowRight);
    }
}

TEST_F(Figurines, SolveLaysTheListOutFromTheRightAndWinsWithoutTheTest) {
    play();
    // Solve also drops this selection and stops its flashing.
    click(fig(3));
    room().SolvePuzzle();
    EXPECT_EQ(xs(), "90 70 50 30 10");
    EXPECT_TRUE(won());
    EXPECT_EQ(room().GetSelected(), nullptr);
    EXPECT_FALSE(looks(fig(3)).flash);
    EXPECT_TRUE(item("NOTE").IsVisible());

    // Solve after the win does nothing.
    fig(1).SetCoord(D3DXVECTOR2(10, 40));
    room().SolvePuzzle();
    EXPECT_EQ(xs(), "10 70 50 30 10");

    // A list whose layout is no winning row still wins.
    play("[FIGURES]\ncount = 2\nItemToShow = Hall:NOTE\n" + figure(1, 1, 5, 5) + figure(2, 1, 6, 6));
    room().SolvePuzzle();
    EXPECT_TRUE(won());
    EXPECT_EQ(fig(1).GetCoord().x, 30);
    EXPECT_EQ(fig(2).GetCoord().x, 10);
}

TEST_F(Figurines, MissingItemsAreSkippedAndLogged) {
    // FIGURINE2's item and the reward are missing.
    play("[FIGURES]\ncount = 2\nItemToShow = Hall:GONE\n" + figure(1, 1, 5, 5) +
         "[FIGURE_2]\nisMan = 0\nleftHand = 1\nrightHand = 1\nname = NOBODY\n");
    EXPECT_EQ(room().GetFigures().size(), 1u);
    EXPECT_TRUE(log.contains("NOBODY")) << log.raw();
    click(item("CUP"));
    EXPECT_TRUE(won()) << "one figurine left";
    EXPECT_FALSE(item("NOTE").IsVisible());
}

TEST_F(Figurines, TheRecordHoldsWonAndTheSelectionAndRefusesAnotherItem) {
    play();
    click(fig(2));
    SaveWriter out;
    room().SaveSelf(nullptr, out);
    SaveReader in(out.data(), out.size());
    CRoomBase::Record base;
    ASSERT_TRUE(CRoomBase::ReadRecord(in, "Hall", base));
    // Whatever follows the base record is the puzzle's own part: a won byte of 0, then the
    // selection's name.
    const std::string part(reinterpret_cast<const char*>(in.position()), in.remaining());
    EXPECT_EQ(hex(part), hex(bytes({0}) + z("Hall:FIGURINE2")));
    const std::string saved = game_test::written(out);

    play();
    SaveReader back = game_test::readerOver(saved);
    // The room is freshly played before the load, so the selection comes from the record alone.
    room().LoadSelf(nullptr, back);
    ASSERT_FALSE(back.failed()) << back.error();
    EXPECT_TRUE(back.atEnd());
    EXPECT_EQ(room().GetSelected(), &fig(2));
    // The loaded FIGURINE2 at 30 swaps with FIGURINE4 at 70.
    click(fig(4));
    EXPECT_EQ(xs(), "10 70 50 30 90") << "the loaded selection swaps";

    // A selection that is no figurine is refused, and nothing is taken.
    for (const std::string& selected : {std::string("Hall:CUP"), std::string("Hall:GONE")}) {
        SCOPED_TRACE(selected);
        // The puzzle's part is swapped for won = 1 and a name that is no figurine, to check that
        // neither the won flag nor the selection is taken when the load fails.
        std::string data = saved.substr(0, saved.size() - part.size()) + bytes({1}) + z(selected);
        play();
        SaveReader bad = game_test::readerOver(data);
        room().LoadSelf(nullptr, bad);
        EXPECT_TRUE(bad.failed());
        EXPECT_FALSE(won());
        EXPECT_EQ(room().GetSelected(), nullptr);
    }
}

}  // namespace
