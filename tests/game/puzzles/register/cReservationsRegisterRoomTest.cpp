// The register book: pages turned with BACK and NEXT, each turn a
// cross-fade of 0.75 s, played in frames of 0.125 s on a book of three pages
// with a ribbon marker.
#include "game/puzzles/register/cReservationsRegisterRoom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <string>
#include <vector>

#include "game/investigation/CPuzzleRoomKinds.h"
#include "game/rooms/CRoomsManager.h"
#include "game/rooms/RoomPlayFixture.h"
#include "game/save/SaveBytes.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "vorn/audio/aSoundManager.h"

namespace {

using game_test::f32;
using game_test::hex;
using game_test::u32;
using game_test::written;
using game_test::z;

constexpr float kFrame = 0.125f;
const std::string kThreePages = "[GAME]\npagesCount = 3\nshowAfterReset = 1\n";
const std::string kPages = "[PAGE1]\nObject = page1\n[PAGE2]\nObject = page2\n[PAGE3]\nObject = page3\n";
const std::string kButtons = "[BACK]\nObject = back\n[NEXT]\nObject = next\n";
const std::string kTarget = "[TARGET]\nObject = target\n";

class Register : public rooms_test::RoomPlayTestOf<cReservationsRegisterRoom> {
protected:
    void play(const std::string& sections = kThreePages, const std::string& items = kPages + kButtons + kTarget) {
        vorn_test::makeDirs(dir / "booksounds");
        vorn_test::writeWav(dir / "booksounds/change_page.wav", 44100, 1, vorn_test::constantFrames(1000, 8192));
        dir.write("booksounds/_sounds.list", "change_page.wav 1\n");
        res->GetSoundManager()->AddListToTask(dir / "booksounds/_sounds.list", "");
        (void)hall.release();
        build({{"page1", 10, 10},
               {"page2", 30, 10},
               {"page3", 50, 10},
               {"back", 10, 60},
               {"next", 40, 60},
               {"target", 70, 60},
               {"cup", 90, 80}},
              items + "[CUP]\nObject = cup\n", sections);
        hall.reset();
        dir.write("inv/Hall/room.ini", "[Room]\nClass = ReservationsRegisterRoom\n" + sections);
        log.clear();
        CPuzzleRoomKinds::EnterIntoRoomFactory();
        load("Hall\n");
        hall.reset(dynamic_cast<cReservationsRegisterRoom*>(&RoomsTest::room("Hall")));
        ASSERT_NE(hall, nullptr);
        enter();
    }
    void TearDown() override {
        (void)hall.release();
        RoomPlayTestOf::TearDown();
    }
    cReservationsRegisterRoom& book() { return *hall; }
    unsigned alpha(const std::string& name) { return item(name).GetColor() >> 24; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame(kFrame);
    }
    // The items of a fade's group by name.
    static std::vector<std::string> names(const cAnimHidingByColor& fade) {
        std::vector<std::string> out;
        for (const CSpyItem* i : fade.GetItems()) out.push_back(i->GetName());
        return out;
    }
    // The register's part of a record: what follows the base room's part.
    std::string registerPart(const std::string& saved) {
        SaveReader in = game_test::readerOver(saved);
        CRoomBase::Record base;
        EXPECT_TRUE(CRoomBase::ReadRecord(in, book().GetName(), base));
        return std::string(reinterpret_cast<const char*>(in.position()), in.remaining());
    }
    // Whether the button is pressable and sparkles.
    void expectButton(const std::string& name, bool pressable) {
        SCOPED_TRACE(name);
        EXPECT_EQ(item(name).IsHardLocked(), !pressable);
        EXPECT_EQ(item(name).IsMagicStars(), pressable);
    }
};

TEST_F(Register, TurnsPagesWithACrossFadeAndLocksTheButtonsAtTheEnds) {
    play();
    EXPECT_TRUE(book().IsEnableSolveBtn());
    EXPECT_TRUE(book().GetPageMenu().IsVisible());
    EXPECT_EQ(book().GetPageMenu().m_background, &item("PAGE1"));
    EXPECT_EQ(book().GetCurrentPage(), 1);
    expectButton("BACK", false);
    expectButton("NEXT", true);

    click(item("NEXT"));
    EXPECT_EQ(book().GetCurrentPage(), 2);
    EXPECT_TRUE(book().GetFadeOut().IsRunning());
    EXPECT_TRUE(book().GetFadeIn().IsRunning());
    EXPECT_EQ(names(book().GetFadeOut()), (std::vector<std::string>{"BACK", "NEXT", "TARGET", "PAGE1"}));
    EXPECT_EQ(names(book().GetFadeIn()), (std::vector<std::string>{"BACK", "NEXT", "TARGET", "PAGE2"}));
    EXPECT_EQ(book().GetPageMenu().m_background, &item("PAGE2"));
    expectButton("BACK", true);
    expectButton("NEXT", true);

    frames(3);
    for (const char* name : {"PAGE1", "PAGE2", "BACK", "NEXT", "TARGET"}) {
        SCOPED_TRACE(name);
        EXPECT_NEAR(alpha(name), 0x80, 2) << "half way at 0.375 s";
    }
    // A click during the turn is ignored.
    click(item("NEXT"));
    EXPECT_EQ(book().GetCurrentPage(), 2);
    frames(3);
    for (const char* name : {"PAGE2", "BACK", "NEXT", "TARGET"}) EXPECT_EQ(alpha(name), 0xFFu) << name;
    EXPECT_EQ(alpha("PAGE1"), 0u);
    // The fades end at the frame after the one that reached their colours.
    frame(kFrame);
    EXPECT_FALSE(book().GetFadeOut().IsRunning());
    EXPECT_FALSE(book().GetFadeIn().IsRunning());
    for (const char* name : {"PAGE1", "PAGE2", "PAGE3"}) EXPECT_TRUE(item(name).IsVisible()) << name;

    click(item("NEXT"));
    frames(7);
    EXPECT_EQ(book().GetCurrentPage(), 3);
    expectButton("NEXT", false);
    click(item("NEXT"));
    EXPECT_EQ(book().GetCurrentPage(), 3);
    EXPECT_FALSE(book().GetFadeIn().IsRunning());

    click(item("BACK"));
    frames(7);
    EXPECT_EQ(book().GetCurrentPage(), 2);
    expectButton("NEXT", true);
    click(item("BACK"));
    frames(7);
    EXPECT_EQ(book().GetCurrentPage(), 1);
    expectButton("BACK", false);
    EXPECT_EQ(book().GetPageMenu().m_background, &item("PAGE1"));
}

TEST_F(Register, ABookOfOnePageKeepsNextPressableAndNeverTurns) {
    play("[GAME]\npagesCount = 1\nshowAfterReset = 1\n");
    expectButton("NEXT", true);
    click(item("NEXT"));
    EXPECT_EQ(book().GetCurrentPage(), 1);
    EXPECT_FALSE(book().GetFadeIn().IsRunning());
    EXPECT_FALSE(book().HandleNext(GUI::EventArgs()));
}

// Solve reads the book on its last page in one turn, from any page and in
// the middle of a turn: the turn under way ends first, so no page it was
// fading stays half drawn. On the last page Solve turns nothing, and a book
// whose NEXT is not shown yet stays shut.
TEST_F(Register, SolveTurnsToTheLastPageFromAnyPageAndMidTurn) {
    const struct {
        const char* what;
        int turned;
        int framesAfter;
    } cases[] = {{"on the first page", 0, 0}, {"on the second page", 1, 7}, {"half way to the second", 1, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        play();
        for (int i = 0; i < c.turned; ++i) click(item("NEXT"));
        frames(c.framesAfter);
        book().SolvePuzzle();
        EXPECT_EQ(book().GetCurrentPage(), 3);
        EXPECT_EQ(book().GetPageMenu().m_background, &item("PAGE3"));
        expectButton("BACK", true);
        expectButton("NEXT", false);
        frames(7);
        EXPECT_FALSE(book().GetFadeOut().IsRunning());
        EXPECT_FALSE(book().GetFadeIn().IsRunning());
        EXPECT_EQ(alpha("PAGE1"), 0u);
        if (c.turned > 0) {
            EXPECT_EQ(alpha("PAGE2"), 0u);
        }
        for (const char* name : {"PAGE3", "BACK", "NEXT", "TARGET"}) EXPECT_EQ(alpha(name), 0xFFu) << name;

        book().SolvePuzzle();
        EXPECT_EQ(book().GetCurrentPage(), 3);
        EXPECT_FALSE(book().GetFadeIn().IsRunning()) << "no turn on the last page";
    }

    play("[GAME]\npagesCount = 3\nshowAfterReset = 0\n",
         kPages + "[BACK]\nObject = back\n[NEXT]\nObject = next\nVisible = 0\n");
    book().SolvePuzzle();
    EXPECT_EQ(book().GetCurrentPage(), 1);
    EXPECT_FALSE(book().GetPageMenu().IsVisible());
}

// Show after reset off: the book opens at the first mouse action over an
// item once NEXT is visible. Without TARGET a turn fades the page and the
// two buttons.
TEST_F(Register, OpensOnceNextIsVisibleAndFadesWithoutATarget) {
    play("[GAME]\npagesCount = 3\nshowAfterReset = 0\n", kPages + "[BACK]\nObject = back\n[NEXT]\nObject = next\nVisible = 0\n");
    EXPECT_FALSE(book().GetPageMenu().IsVisible());
    EXPECT_EQ(book().GetTarget(), nullptr);
    moveTo(midX(item("CUP")), midY(item("CUP")));
    frame(kFrame);
    EXPECT_FALSE(book().GetPageMenu().IsVisible()) << "NEXT is hidden";
    item("NEXT").SetVisible(true);
    moveTo(0, 99);
    frame(kFrame);
    EXPECT_FALSE(book().GetPageMenu().IsVisible()) << "over no item";
    moveTo(midX(item("CUP")), midY(item("CUP")));
    frame(kFrame);
    EXPECT_TRUE(book().GetPageMenu().IsVisible());
    click(item("NEXT"));
    EXPECT_EQ(names(book().GetFadeIn()), (std::vector<std::string>{"BACK", "NEXT", "PAGE2"}));
}

// Settings the room cannot use are logged when it is built. Without BACK
// or NEXT the pages never turn and the book opens only by show after
// reset, never at a mouse action over an item.
TEST_F(Register, SettingsItCannotUseAreLogged) {
    const std::string hidden = "[GAME]\npagesCount = 3\nshowAfterReset = 0\n";
    const struct {
        const char* what;
        std::string sections;
        std::string items;
        const char* logged;
        int pages;
        bool open;
    } cases[] = {
        {"no section GAME", "", kPages + kButtons, "no section [GAME]", 0, true},
        {"a page count beyond 16 bits", "[GAME]\npagesCount = 40000\nshowAfterReset = 1\n", kPages + kButtons,
         "key \"pagesCount\" is 40000, beyond 0..32767; read as 0", 0, true},
        {"a negative page count", "[GAME]\npagesCount = -2\nshowAfterReset = 1\n", kPages + kButtons,
         "key \"pagesCount\" is -2", 0, true},
        {"no NEXT", kThreePages, kPages + "[BACK]\nObject = back\n", "no \"BACK\" or no \"NEXT\"", 3, true},
        {"no NEXT, not shown after reset", hidden, kPages + "[BACK]\nObject = back\n", "no \"BACK\" or no \"NEXT\"",
         3, false},
        {"no BACK, not shown after reset", hidden, kPages + "[NEXT]\nObject = next\n", "no \"BACK\" or no \"NEXT\"",
         3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        play(c.sections, c.items);
        EXPECT_TRUE(log.contains(c.logged)) << log.raw();
        EXPECT_EQ(book().GetPagesCount(), c.pages);
        moveTo(midX(item("CUP")), midY(item("CUP")));
        frame(kFrame);
        EXPECT_EQ(book().GetPageMenu().IsVisible(), c.open);
        EXPECT_FALSE(book().HandleNext(GUI::EventArgs()));
        EXPECT_EQ(book().GetCurrentPage(), 1);
        // The inspector's reader finds the buttons the book was built with.
        SaveWriter out;
        book().SaveSelf(nullptr, out);
        const std::string saved = written(out);
        const std::string own = registerPart(saved);
        SaveReader in = game_test::readerOver(own);
        cReservationsRegisterRoom::Record read;
        EXPECT_TRUE(cReservationsRegisterRoom::ReadRecord(in, read)) << in.error();
        EXPECT_TRUE(in.atEnd());
        const size_t buttons = (c.items.find("[BACK]") != std::string::npos ? 1u : 0u) +
                               (c.items.find("[NEXT]") != std::string::npos ? 1u : 0u);
        EXPECT_EQ(read.menu.buttons.size(), buttons);
        (void)hall.release();
    }
}

TEST_F(Register, TheRecordAsBytesAndARoundTripMidTurnFinishesTheFade) {
    play();
    click(item("NEXT"));
    frames(2);
    SaveWriter out;
    book().SaveSelf(nullptr, out);
    const std::string saved = written(out);
    // Two frames into the turn to page 2, the mouse still on NEXT.
    const auto fade = [](const char* page, uint32_t from, uint32_t to) {
        return u32(4) + z("Hall:BACK") + z("Hall:NEXT") + z("Hall:TARGET") + z(page) + game_test::bytes({1}) + u32(from) +
               u32(to) + f32(0.75f) + f32(0.25f);
    };
    const std::string part = game_test::bytes({1}) + z("Hall:PAGE2") + z("Hall:NEXT") + u32(1) + z("Hall:TARGET") +
                             z("Hall:BACK") + z("") + z("Hall:NEXT") + z("") +
                             fade("Hall:PAGE1", 0xFFFFFFFF, 0x00FFFFFF) + fade("Hall:PAGE2", 0x00FFFFFF, 0xFFFFFFFF) +
                             z("Hall:TARGET") + z("Hall:NEXT") + z("Hall:BACK") + game_test::bytes({2, 0, 3, 0, 1});
    EXPECT_EQ(hex(registerPart(saved)), hex(part));

    // Back at page 1, then the mid-turn record read back.
    book().Reset();
    EXPECT_EQ(book().GetCurrentPage(), 1);
    {
        SaveReader in = game_test::readerOver(saved);
        book().LoadSelf(nullptr, in);
        ASSERT_FALSE(in.failed()) << in.error();
        EXPECT_TRUE(in.atEnd());
    }
    EXPECT_EQ(book().GetCurrentPage(), 2);
    EXPECT_TRUE(book().GetFadeIn().IsRunning());
    frames(5);
    EXPECT_FALSE(book().GetFadeIn().IsRunning());
    EXPECT_EQ(alpha("PAGE2"), 0xFFu);
    EXPECT_EQ(alpha("PAGE1"), 0u);
    SaveWriter again;
    book().SaveSelf(nullptr, again);

    const size_t pageAt = saved.size() - 5;
    const auto pages = [&](int page, int count) {
        std::string data = saved;
        data.replace(pageAt, 4, game_test::bytes({page, 0, count, 0}));
        return data;
    };
    const size_t ownAt = saved.size() - part.size();
    const auto swapped = [&](const std::string& from, const std::string& to) {
        std::string data = saved;
        const size_t at = data.find(from, ownAt);
        EXPECT_NE(at, std::string::npos) << hex(from);
        if (at != std::string::npos) data.replace(at, from.size(), to);
        return data;
    };
    const std::string named = z("Hall:TARGET") + z("Hall:NEXT") + z("Hall:BACK") + game_test::bytes({2});
    // Whether the save inspector, without the data tree, refuses the row
    // too; the rows it reads need the book as built.
    const struct {
        const char* what;
        std::string data;
        bool inspectorRefuses;
    } bad[] = {{"page 0", pages(0, 3), true},
               {"a page past the last", pages(4, 3), true},
               {"another target", swapped(named, z("Hall:CUP") + named.substr(z("Hall:TARGET").size())), false},
               {"no target", swapped(named, z("") + named.substr(z("Hall:TARGET").size())), false},
               {"the buttons swapped",
                swapped(named, z("Hall:TARGET") + z("Hall:BACK") + z("Hall:NEXT") + game_test::bytes({2})), true},
               {"a fade of another item", swapped(z("Hall:PAGE1"), z("Hall:CUP")), false},
               {"a fade of an item not there", swapped(z("Hall:PAGE1"), z("Hall:PAGE4")), false},
               {"a fade time not a number", swapped(f32(0.75f) + f32(0.25f), f32(0.75f) + f32(NAN)), true},
               {"a menu page that is no page", swapped(z("Hall:PAGE2") + z("Hall:NEXT"), z("Hall:CUP") + z("Hall:NEXT")),
                false},
               {"a menu decoration that is no target",
                swapped(u32(1) + z("Hall:TARGET") + z("Hall:BACK"), u32(1) + z("Hall:CUP") + z("Hall:BACK")), false},
               {"a pressed look on a button",
                swapped(z("Hall:BACK") + z("") + z("Hall:NEXT") + z(""),
                        z("Hall:BACK") + z("Hall:PAGE1") + z("Hall:NEXT") + z("")),
                false},
               {"last over an item of no room", swapped(z("Hall:PAGE2") + z("Hall:NEXT"), z("Hall:PAGE2") + z("Gone:NEXT")),
                false}};
    for (const auto& b : bad) {
        SCOPED_TRACE(b.what);
        const std::string& data = b.data;
        SaveReader in = game_test::readerOver(data);
        book().LoadSelf(nullptr, in);
        EXPECT_TRUE(in.failed());
        EXPECT_EQ(book().GetCurrentPage(), 2) << "nothing changed";
        SaveWriter same;
        book().SaveSelf(nullptr, same);
        EXPECT_EQ(hex(written(same)), hex(written(again)));
        const std::string ownBytes = registerPart(data);
        SaveReader inspected = game_test::readerOver(ownBytes);
        cReservationsRegisterRoom::Record record;
        EXPECT_EQ(!cReservationsRegisterRoom::ReadRecord(inspected, record), b.inspectorRefuses);
    }
}

// The page count is the settings': a game saved when the book had other
// pages opens at its page of the book as it is now, the buttons set for
// that page (their own records hold the ends of the book that was saved);
// a page past this book's last is refused.
TEST_F(Register, ARecordOfAnotherPageCountOpensAtItsPageOfTheBookAsItIs) {
    play();
    const auto turnedTo = [&](int page) {
        while (book().GetCurrentPage() < page) {
            click(item("NEXT"));
            frames(8);
        }
        SaveWriter out;
        book().SaveSelf(nullptr, out);
        return written(out);
    };
    // The open page and the page count close the record, before the show
    // after reset.
    const auto counted = [](std::string saved, int count) {
        saved.replace(saved.size() - 3, 2, game_test::bytes({count, 0}));
        return saved;
    };
    const std::string atTwo = turnedTo(2), atThree = turnedTo(3);
    ASSERT_EQ(atTwo.substr(atTwo.size() - 5, 4), game_test::bytes({2, 0, 3, 0}));
    const struct {
        const char* what;
        std::string data;
        bool nextBefore;
        int page;
        bool next;
    } rows[] = {
        // NEXT was locked at that book's last page; here a page follows.
        {"a book of two pages open at its last", counted(atTwo, 2), false, 2, true},
        // NEXT was pressable; here the third page is the last.
        {"a book of four pages open at its third", counted(atThree, 4), true, 3, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        book().Reset();
        item("NEXT").SetHardLock(!row.nextBefore);
        item("NEXT").SetMagicStars(row.nextBefore);
        SaveReader in = game_test::readerOver(row.data);
        book().LoadSelf(nullptr, in);
        ASSERT_FALSE(in.failed()) << in.error();
        EXPECT_TRUE(in.atEnd());
        EXPECT_EQ(book().GetCurrentPage(), row.page);
        EXPECT_EQ(book().GetPagesCount(), 3);
        expectButton("BACK", true);
        expectButton("NEXT", row.next);
    }
    // Turned on, the book ends at its own last page.
    book().Reset();
    const std::string twoPages = counted(atTwo, 2);
    SaveReader in = game_test::readerOver(twoPages);
    book().LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    click(item("NEXT"));
    frames(8);
    EXPECT_EQ(book().GetCurrentPage(), 3);
    expectButton("NEXT", false);

    // A book of four open at its fourth: no page of this one.
    std::string past = counted(atThree, 4);
    past.replace(past.size() - 5, 2, game_test::bytes({4, 0}));
    SaveReader pastIn = game_test::readerOver(past);
    book().LoadSelf(nullptr, pastIn);
    EXPECT_TRUE(pastIn.failed());
    EXPECT_NE(pastIn.error().find("open at page 4, outside 1 to 3"), std::string::npos) << pastIn.error();
    EXPECT_EQ(book().GetCurrentPage(), 3);
}

}  // namespace
