// The appointment book: the cup's pencil rubbed over the open page brings
// the writing up, with its looped sound; the win, the cup taken on leaving,
// Solve, the settings the room refuses, and the record with its packed
// page. Played on a small page: 4 x 3 pixels at (20, 20), a one-pixel
// pencil, the writing a 3 x 2 picture at (21, 20).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/investigation/CPuzzleRoomKinds.h"
#include "game/puzzles/appointmentbook/cAppointmentBookRoom.h"
#include "game/rooms/CRoomsManager.h"
#include "game/rooms/RoomPlayFixture.h"
#include "game/rooms/RoomRecordPart.h"
#include "game/save/SaveBytes.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "platform/MacInput.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/gfx/CapturedFrame.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gfx/aImageManager.h"
#include "vorn/gui/SpriteRecorder.h"

namespace {

using game_test::bytes;
using game_test::f32;
using game_test::hex;
using game_test::u32;

const std::string kPaint = "[TeraPaint]\npagerect = 20 20 4 3\npensize = 1\npaintspeed = 6\nmaxalpha = 220\nwinpercent = 0.5\n";
constexpr float kFrame = 0.05f;  // a drag stamp adds 76, a press 153

class Book : public rooms_test::RoomPlayTestOf<cAppointmentBookRoom> {
protected:
    void play(const std::string& sections = kPaint, bool withPicture = true) {
        vorn_test::makeDirs(dir / "booksounds");
        vorn_test::writeWav(dir / "booksounds/book_pen_use.wav", 44100, 1, vorn_test::constantFrames(1000, 8192));
        dir.write("booksounds/_sounds.list", "book_pen_use.wav 1\n");
        res->GetSoundManager()->AddListToTask(dir / "booksounds/_sounds.list", "");
        (void)hall.release();
        build({{"first", 20, 20}, {"page", 20, 20}, {"pen", 90, 10}, {"ontable", 21, 20}, {"text", 60, 60}, {"cup", 90, 70}},
              "[FIRST_PAGES]\nObject = first\n[PAGE_29]\nObject = page\n[PEN]\nObject = pen\nVisible = 0\n"
              "[HIDDEN_TEXT_ONTABLE]\nObject = ontable\nVisible = 0\n[HIDDEN_TEXT]\nObject = text\nVisible = 0\n"
              "[STAKANSKARAND]\nObject = cup\n",
              sections);
        hall.reset();
        dir.write("inv/Hall/room.ini", "[Room]\nClass = AppointmentBookRoom\n" + sections);
        if (withPicture) {
            // Paper grey, the writing dark where it dents the page.
            vorn_test::makeDirs(dir / "bookpics");
            vorn_test::run(dir / "bookpics", "convert -size 3x2 xc:'#808080' -fill '#102030' -draw 'point 1,0' "
                                             "-draw 'point 2,1' PNG32:hidden_text_ontable.png");
            dir.write("bookpics/_images.list", "hidden_text_ontable.png 8888 8888\n");
        } else {
            vorn_test::makeDirs(dir / "bookpics");
            dir.write("bookpics/_images.list", "");
        }
        res->GetImageManager()->Load(dir / "bookpics/_images.list", "Hall");
        log.clear();
        CPuzzleRoomKinds::EnterIntoRoomFactory();
        load("Hall\n");
        hall.reset(dynamic_cast<cAppointmentBookRoom*>(&RoomsTest::room("Hall")));
        ASSERT_NE(hall, nullptr);
        alice.inventory.AddItem(&item("STAKANSKARAND"));
        enter();
        rubbing().stop();
    }
    void TearDown() override {
        (void)hall.release();
        RoomPlayTestOf::TearDown();
    }

    cAppointmentBookRoom& room() { return *hall; }
    aSound& rubbing() { return *res->GetSoundManager()->GetSound("book_pen_use", ""); }
    // The book at its later page and the cup on the cursor, taken from the
    // strip as the investigation does it.
    void holdCup() {
        item("FIRST_PAGES").SetVisible(false);
        CSpyItem* cup = alice.inventory.PopItem("STAKANSKARAND");
        ASSERT_NE(cup, nullptr);
        room().SetItemOnCursor(cup, nullptr, nullptr);
    }
    void at(int x, int y, bool down, float dt = kFrame) {
        moveTo(x, y);
        MacSetMouseButtons(down ? 1 : 0);
        frame(dt);
    }
    unsigned alpha(int x, int y) { return room().GetRenderer().GetPixel(x - 20, y - 20) >> 24; }
};

TEST_F(Book, RubbingWhileTheFirstPagesShowDoesNothingAndIsSilent) {
    play();
    ASSERT_TRUE(room().CanRub()) << log.raw();
    holdCup();
    item("FIRST_PAGES").SetVisible(true);
    at(21, 20, true);
    at(23, 22, true);
    EXPECT_EQ(room().GetRenderer().GetImageAlpha(), 0.0);
    EXPECT_EQ(alpha(21, 20), 0u);
    EXPECT_FALSE(rubbing().isPlaying());
}

TEST_F(Book, TheCupShowsThePencilAndRubbingPaintsWithItsLoopedSound) {
    play();
    holdCup();
    EXPECT_FALSE(room().IsSystemCursorShown());
    at(20, 22, true);
    EXPECT_EQ(alpha(20, 22), 153u) << "a press: twice the step, on the paper";
    EXPECT_TRUE(rubbing().isPlaying());
    // Holding still paints nothing and the sound stops.
    at(20, 22, true);
    EXPECT_FALSE(rubbing().isPlaying());
    EXPECT_EQ(alpha(20, 22), 153u);
    at(20, 22, false);
}

// Off the page the pen goes up: coming back starts a new stroke, with no
// line across the gap.
TEST_F(Book, LeavingThePageLiftsThePen) {
    play();
    holdCup();
    at(20, 21, true);
    at(40, 21, true);  // past the first pages' shape
    at(23, 21, true);
    EXPECT_EQ(alpha(20, 21), 153u);
    EXPECT_EQ(alpha(21, 21), 0u);
    EXPECT_EQ(alpha(22, 21), 0u);
    EXPECT_EQ(alpha(23, 21), 220u) << "a press over the writing rises twice";
}

TEST_F(Book, AnotherItemOnTheCursorStopsTheSoundAndShowsTheCursor) {
    play();
    holdCup();
    at(21, 21, true);
    ASSERT_TRUE(rubbing().isPlaying());
    room().SetItemOnCursor(&item("HIDDEN_TEXT"), nullptr, nullptr);
    EXPECT_FALSE(rubbing().isPlaying());
    EXPECT_TRUE(room().IsSystemCursorShown());
}

// The writing's six pixels at 220 make 220 x 6, half of which wins: 660.
// Only the second rise of a stamp over the writing counts, twice: a press
// 2 x (220 - 153) = 134, a drag stamp 2 x 76 = 152.
TEST_F(Book, RubbingPastTheThresholdWins) {
    play();
    EXPECT_EQ(room().GetWinThreshold(), 220.0f * 6 * 0.5f);
    holdCup();
    at(21, 20, true);
    at(23, 20, true);
    EXPECT_EQ(room().GetRenderer().GetImageAlpha(), 134.0 + 2 * 152);
    at(23, 20, false);
    at(21, 21, true);
    EXPECT_FALSE(room().IsWon());
    at(23, 21, true);
    ASSERT_TRUE(room().IsWon());
    EXPECT_EQ(gui.messages.back(), "Hall:MSG_ONFINDTEXT");
    EXPECT_NE(alice.inventory.GetItem("STAKANSKARAND"), nullptr) << "the cup back in the strip";
    EXPECT_EQ(room().GetItemOnCursor(), nullptr);
    EXPECT_FALSE(item("PEN").IsVisible());
    EXPECT_TRUE(item("PAGE_29").IsHardLocked());
    EXPECT_TRUE(item("HIDDEN_TEXT_ONTABLE").IsVisible());
    EXPECT_EQ(item("HIDDEN_TEXT_ONTABLE").GetColor(), 0u);
    EXPECT_TRUE(item("HIDDEN_TEXT").IsVisible());
    EXPECT_FALSE(rubbing().isPlaying());

    room().Exit();
    EXPECT_EQ(alice.inventory.GetItem("STAKANSKARAND"), nullptr) << "taken on leaving after the win";
}

// Every share the room accepts is won by rubbing the whole page, at any
// step a frame gives; and the share read is held to what the room accepts.
TEST_F(Book, AFullyRubbedPageWinsAtEveryShareTheRoomAccepts) {
    const auto paint = [](const std::string& speed, const std::string& win) {
        return "[TeraPaint]\npagerect = 20 20 4 3\npensize = 1\npaintspeed = " + speed + "\nmaxalpha = 220\n" + win;
    };
    struct Case {
        const char* what;
        std::string sections;
        float share;
        const char* logged;
    };
    const Case cases[] = {
        {"the least", paint("6", "winpercent = 0.01\n"), 0.01f, nullptr},
        {"nearly the whole", paint("6", "winpercent = 0.95\n"), 0.95f, nullptr},
        {"the whole", paint("6", "winpercent = 1\n"), 1.0f, nullptr},
        {"the whole, a step past the alpha", paint("1000", "winpercent = 1\n"), 1.0f, nullptr},
        {"past the whole", paint("6", "winpercent = 5\n"), 1.0f, "key \"winpercent\" is 5, outside 0.01 to 1; held at 1"},
        {"none", paint("6", "winpercent = 0\n"), 0.01f, "key \"winpercent\" is 0, outside"},
        {"missing", paint("6", ""), 0.5f, "section [TeraPaint]: no key \"winpercent\", read as 0.5"},
        // A share that is no number is no share at all, as a missing one,
        // rather than the least share a rub wins at once.
        {"not a number", paint("6", "winpercent = half\n"), 0.5f,
         "section [TeraPaint]: key \"winpercent\" is not a number (\"half\"), read as 0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play(c.sections);
        if (c.logged != nullptr) {
            EXPECT_EQ(log.count(c.logged), 1u) << log.raw();
        }
        EXPECT_FLOAT_EQ(room().GetWinThreshold(), 220.0f * 6 * c.share);
        holdCup();
        if (c.share > 0.2f) {
            // One press wins only the least share.
            at(21, 20, true);
            at(21, 20, false);
            EXPECT_FALSE(room().IsWon());
        }
        for (int y = 20; y < 23 && !room().IsWon(); ++y)
            for (int x = 20; x < 24 && !room().IsWon(); ++x)
                for (int press = 0; press < 4 && !room().IsWon(); ++press) {
                    at(x, y, true);
                    at(x, y, false);
                }
        EXPECT_TRUE(room().IsWon());
        alice.inventory.PopItem("STAKANSKARAND");
    }
}

TEST_F(Book, LeavingBeforeTheWinKeepsTheCup) {
    play();
    room().Exit();
    EXPECT_NE(alice.inventory.GetItem("STAKANSKARAND"), nullptr);
}

TEST_F(Book, SolveWinsOnlyWithTheCupInTheStrip) {
    play();
    holdCup();
    room().SolvePuzzle();
    EXPECT_FALSE(room().IsWon()) << "the cup on the cursor is not in the strip";
    room().SetItemOnCursor(nullptr, nullptr, nullptr);
    alice.inventory.AddItem(&item("STAKANSKARAND"));
    room().SolvePuzzle();
    EXPECT_TRUE(room().IsWon());
    EXPECT_TRUE(item("HIDDEN_TEXT").IsVisible());
}

// Settings the page cannot be rubbed with: one line at building; only Solve
// wins.
TEST_F(Book, RubbingAreasThatCannotBeSetUpAreLoggedAndLeftOut) {
    struct Case {
        const char* what;
        std::string sections;
        bool picture;
        const char* logged;
    };
    const Case cases[] = {
        {"no area", "[TeraPaint]\npagerect = 20 20 0 3\npensize = 1\npaintspeed = 6\nmaxalpha = 220\nwinpercent = 0.5\n",
         true, "\"pagerect\" has no area"},
        {"too large to save", "[TeraPaint]\npagerect = 0 0 1000 1000\npensize = 1\npaintspeed = 6\nmaxalpha = 220\n"
                              "winpercent = 0.5\n", true, "more than the saved page takes (999963)"},
        {"no pencil", "[TeraPaint]\npagerect = 20 20 4 3\npensize = 0\npaintspeed = 6\nmaxalpha = 220\nwinpercent = 0.5\n",
         true, "\"pensize\" is below 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play(c.sections, c.picture);
        EXPECT_FALSE(room().CanRub());
        EXPECT_EQ(log.count(c.logged), 1u) << log.raw();
        EXPECT_EQ(log.count("the page cannot be rubbed"), 1u);
        holdCup();
        at(21, 20, true);
        EXPECT_EQ(room().GetRenderer().GetImageAlpha(), 0.0);
        EXPECT_FALSE(rubbing().isPlaying());
        alice.inventory.PopItem("STAKANSKARAND");
    }
}

TEST_F(Book, WithoutThePictureThePageCannotBeRubbed) {
    play(kPaint, false);
    EXPECT_FALSE(room().CanRub());
    EXPECT_EQ(log.count("there is no image \"hidden_text_ontable\"; the page cannot be rubbed"), 1u) << log.raw();
    holdCup();
    at(21, 20, true);
    EXPECT_EQ(room().GetRenderer().GetImageAlpha(), 0.0);
    room().SolvePuzzle();
    EXPECT_FALSE(room().IsWon()) << "the cup is on the cursor";
}

// Keys beyond their range: one line each, held to the range.
TEST_F(Book, SettingsBeyondTheirRangeAreHeldWithALine) {
    const auto paint = [](const std::string& pen, const std::string& speed, const std::string& alpha) {
        return "[TeraPaint]\npagerect = 20 20 4 3\npensize = " + pen + "\npaintspeed = " + speed +
               "\nmaxalpha = " + alpha + "\nwinpercent = 0.5\n";
    };
    struct Case {
        const char* what;
        std::string sections;
        const char* logged;
        unsigned brush;
        unsigned maxAlpha;
    };
    const Case cases[] = {
        {"an alpha past a byte", paint("1", "6", "400"), "key \"maxalpha\" is 400, outside 1 to 255; held at 255", 1, 255},
        {"no alpha", paint("1", "6", "0"), "key \"maxalpha\" is 0, outside 1 to 255; held at 1", 1, 1},
        {"a pencil of a billion", paint("1000000000", "6", "220"),
         "key \"pensize\" is 1000000000, outside 1 to 256; held at 256", 256, 220},
        {"no speed", paint("1", "0", "220"), "key \"paintspeed\" is 0, outside 1 to 1000; held at 1", 1, 220},
        {"a speed backwards", paint("1", "-5", "220"), "key \"paintspeed\" is -5, outside 1 to 1000; held at 1", 1, 220},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play(c.sections);
        EXPECT_EQ(log.count(c.logged), 1u) << log.raw();
        EXPECT_TRUE(room().CanRub());
        EXPECT_EQ(room().GetRenderer().GetPictureAndBrush().w, c.brush);
        EXPECT_EQ(room().GetRenderer().GetMaxAlpha(), c.maxAlpha);
        // The pencil still darkens the page.
        holdCup();
        at(20, 22, true);
        EXPECT_GT(alpha(20, 22), 0u);
        at(20, 22, false);
        room().SetItemOnCursor(nullptr, nullptr, nullptr);
    }
}

// ---- the record

using rooms_test::ownPart;

// Won, then the page's record packed: the pen's eight 0xFF bytes and the
// twelve blank alphas are runs, the rest literal.
TEST_F(Book, TheRecordPacksThePage) {
    play();
    const std::string literal = bytes({21, 0, 20, 0, 1, 0, 1, 0, 20, 0, 20, 0, 4, 0, 3, 0}) + u32(0xFF808080) +
                                f32(6) + f32(0) + bytes({220});
    const std::string block =
        u32(8 + 14 + 29) + u32(2) + u32(0) + bytes({8, 0, 0xFF}) + u32(37) + bytes({12, 0, 0}) + literal;
    EXPECT_EQ(hex(ownPart(room())), hex(bytes({0}) + block));

    holdCup();
    at(21, 20, true);
    at(23, 20, true);
    at(23, 20, false);
    SaveWriter out;
    room().SaveSelf(nullptr, out);
    const std::string part = ownPart(room());
    cAppointmentBookRoom::Record record;
    SaveReader read = game_test::readerOver(part);
    ASSERT_TRUE(cAppointmentBookRoom::ReadRecord(read, record)) << read.error();
    EXPECT_TRUE(read.atEnd());
    EXPECT_EQ(record.packedSize, part.size() - 1);
    EXPECT_EQ(record.canvas.alpha[1], 220);

    // Back in a room reset: the rubbed pixels in the picture's colours.
    room().Exit();
    hall->Reset();
    EXPECT_EQ(alpha(22, 20), 0u);
    SaveReader in(out.data(), out.size());
    room().LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    EXPECT_EQ(room().GetRenderer().GetPixel(2, 0), 0xDC102030u);
    EXPECT_EQ(room().GetRenderer().GetPixel(1, 0), 0xDC808080u);
    EXPECT_EQ(room().GetRenderer().GetPixel(3, 0), 0x98808080u) << "one drag stamp's two rises";
    EXPECT_EQ(room().GetRenderer().GetPixel(0, 0), 0x00808080u) << "never rubbed";
    EXPECT_EQ(ownPart(room()), part);
}

TEST_F(Book, RefusedPagesChangeNothing) {
    play();
    SaveWriter out;
    room().SaveSelf(nullptr, out);
    const std::string whole(reinterpret_cast<const char*>(out.data()), out.size());
    const std::string part = ownPart(room());
    const std::string base = whole.substr(0, whole.size() - part.size());
    std::string badRun = part;
    badRun[1 + 12] = 7;  // the first run 7 long
    std::string badTotal = part;
    badTotal[1] = 60;  // past the record
    const std::string otherPage = [&] {
        std::string p = part;
        p[1 + 8 + 14 + 12] = 5;  // the canvas 5 wide: 60 alphas where 12 follow
        return p;
    }();
    struct Case {
        const char* what;
        std::string record;
    };
    const Case cases[] = {
        {"a run shorter than 8", base + badRun},
        {"a total past the record", base + badTotal},
        {"another page, its alphas cut short", base + otherPage},
        {"cut short", base + part.substr(0, part.size() - 1)},
    };
    holdCup();
    at(21, 20, true);
    const std::string rubbed = ownPart(room());
    // The page rubbed with the pen down at (21, 20), the picture at (21, 20)
    // and the brush 1 x 1, stored literally: another of each is refused.
    const std::string head = bytes({21, 0, 0, 0, 20, 0, 0, 0, 21, 0, 20, 0, 1, 0, 1, 0});
    const auto changed = [&](const std::string& to) {
        std::string p = rubbed;
        const size_t at = p.find(head);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos) p.replace(at, head.size(), to);
        return base + p;
    };
    const Case more[] = {
        {"a pen far off the page", changed(bytes({0xFF, 0xFF, 0xFF, 0x7F, 20, 0, 0, 0, 21, 0, 20, 0, 1, 0, 1, 0}))},
        {"the picture elsewhere", changed(bytes({21, 0, 0, 0, 20, 0, 0, 0, 22, 0, 20, 0, 1, 0, 1, 0}))},
        {"another brush", changed(bytes({21, 0, 0, 0, 20, 0, 0, 0, 21, 0, 20, 0, 0xFF, 0xFF, 0xFF, 0xFF}))},
    };
    for (const Case& c : more) {
        SCOPED_TRACE(c.what);
        SaveReader in = game_test::readerOver(c.record);
        room().LoadSelf(nullptr, in);
        EXPECT_TRUE(in.failed());
        EXPECT_EQ(ownPart(room()), rubbed);
    }
    // The pen lifted, and one a page's size off it, are taken.
    for (const std::string& pen : {bytes({0xFF, 0xFF, 0xFF, 0xFF, 20, 0, 0, 0}), bytes({17, 0, 0, 0, 25, 0, 0, 0})}) {
        SCOPED_TRACE(hex(pen));
        const std::string record = changed(pen + head.substr(8));
        SaveReader in = game_test::readerOver(record);
        room().LoadSelf(nullptr, in);
        EXPECT_FALSE(in.failed()) << in.error();
    }
    {
        const std::string again = base + rubbed;
        SaveReader in = game_test::readerOver(again);
        room().LoadSelf(nullptr, in);
        ASSERT_FALSE(in.failed()) << in.error();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveReader in = game_test::readerOver(c.record);
        room().LoadSelf(nullptr, in);
        EXPECT_TRUE(in.failed());
        EXPECT_EQ(ownPart(room()), rubbed);
    }
}

}  // namespace

namespace {

// The book drawn with the sprite batch recording what it is asked to draw.
class BookDrawn : public Book {
protected:
    void SetUp() override {
        aGraphServer::s_createSprite = &gui_test::makeRecordingSprite;
        Book::SetUp();
        aGraphServer::s_createSprite = &D3DXCreateSprite;
    }
    // The room drawn as a frame, as presented; with `whole` nothing is left
    // out (a cover off the screen is held while it is drawn).
    std::vector<unsigned char> drawnFrame(bool whole) {
        gui_test::spriteDraws().clear();
        EXPECT_TRUE(graph->beginScene());
        if (whole) graph->setCover(aRect(-100, -100, 1, 1));
        room().Render();
        if (whole) graph->setCover(aRect(0, 0, 0, 0));
        EXPECT_EQ(graph->getCover().w, 0) << "the cover ends with the room";
        graph->endScene();
        return gfx_test::presentedFrame().rgba;
    }
};

}  // namespace

// The largest opaque page hides what is drawn before it beneath it: the
// first pages wholly under page 29 (made large) are not drawn; across its
// edge, or under a translucent page, they are. The picture is the same as
// the room drawn whole.
TEST_F(BookDrawn, WhatThePageOnTopHidesIsNotDrawn) {
    play();
    CSpyItem& page = item("PAGE_29");
    CSpyItem& first = item("FIRST_PAGES");
    const D3DXVECTOR2 origin = page.GetCoord();
    page.SetCoord(origin - D3DXVECTOR2(10, 10));
    page.SetZoom(D3DXVECTOR2(5, 5), false);  // 80 x 80, opaque but for 2 pixels round it
    // The mouse off the pages: no hover light over them.
    moveTo(115, 95);
    frame(kFrame);
    const struct {
        const char* name;
        D3DXVECTOR2 first;  // from the page's old place
        unsigned pageColour;
        int firstDrawn;
    } cases[] = {
        {"wholly under", D3DXVECTOR2(10, 10), 0xFFFFFFFF, 0},
        {"across its edge", D3DXVECTOR2(60, 10), 0xFFFFFFFF, 1},
        {"under a translucent page", D3DXVECTOR2(10, 10), 0x80FFFFFF, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        first.SetVisible(true);
        first.SetCoord(origin + c.first);
        page.SetColor(c.pageColour);
        const std::vector<unsigned char> drawn = drawnFrame(false);
        const std::vector<std::string> draws = gui_test::drawn();
        const auto count = [&draws](const CSpyItem& item, const char* part) {
            const D3DXVECTOR2 at = item.GetCoord();
            return std::count(draws.begin(), draws.end(),
                              std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y)) +
                                  " " + part);
        };
        EXPECT_EQ(count(first, "0,0,16,16 1,1"), c.firstDrawn) << "the first pages";
        EXPECT_EQ(count(page, "0,0,16,16 5,5"), 1) << "page 29";
        EXPECT_TRUE(drawn == drawnFrame(true)) << "the picture differs from the room drawn whole";
    }
}
