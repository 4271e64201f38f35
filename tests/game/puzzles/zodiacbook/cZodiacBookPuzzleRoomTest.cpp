// The zodiac book: signs held over the clasp's empty sockets preview their
// figures, a click sets them, right ones pulse and stay, wrong ones come
// back to the cursor, the last right one opens the clasp and then the
// page; Solve; the mends for missing items and settings; the record.
// Played on a book of the demo's shape, smaller, placed away from the
// screen's corner.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/investigation/CPuzzleRoomKinds.h"
#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/puzzles/zodiacbook/cZodiacBookPuzzleRoom.h"
#include "game/rooms/CRoomsManager.h"
#include "game/rooms/RoomPlayFixture.h"
#include "game/rooms/RoomRecordPart.h"
#include "game/save/SaveBytes.h"
#include "game/save/SaveLoadEntity.h"
#include "game/save/SaveLoadSystem.h"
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
using game_test::u32;
using game_test::z;

// The three sounds the book plays. play registers them under "zodiacsounds" and stops each after
// entering, so a test sees only the sounds its own actions start.
const char* const kSounds[] = {"zodiak_item_right", "zodiak_item_wrong", "zodiak_book_open"};
// The signs in the strip. With invMask SIGN and count 4 the book pairs SIGN0n with FIGn, as the
// first test checks through GetInventoryName.
const char* const kSigns[] = {"SIGN01", "SIGN02", "SIGN03", "SIGN04"};
// count 4 sets how many sockets, figures and signs the book pairs by index. The masks name those
// three families.
const std::string kLists = "[LISTS]\ncount = 4\nroomBackMask = PLACE\nroomFigMask = FIG\ninvMask = SIGN\n";
// These numbers put the zoom at picture y 60 at 0.75. TheSettingsMends swaps this whole section
// out to test each mend.
const std::string kScaler = "[SCALER]\nminY = 20\nminZoom = 0.5\nmaxY = 80\nmaxZoom = 1.0\n";
// PLACE1, 3 and 4 sit at the middles of their 16-pixel sockets (10 + 8 = 18, 60 + 8 = 68).
// PLACE2's y of 20 is two pixels off its middle of 18. That lets a test tell a centre read from
// this section from a fallback middle.
const std::string kCentres = "[Centers]\nPLACE1 = 18 18\nPLACE2 = 58 20\nPLACE3 = 18 58\nPLACE4 = 58 68\n";
// Where the room lies on the screen.
constexpr int kRoomX = 20;
// Every screen point is this corner plus a picture point. PLACE4's centre (58, 68) lands at (78,
// 98).
constexpr int kRoomY = 30;

// hall holds the room without owning it. It is released before each rebuild and in TearDown, so
// the room is never deleted through it.
class ZodiacBook : public rooms_test::RoomPlayTestOf<cZodiacBookPuzzleRoom> {
protected:
    // The room "Hall" of class ZodiacBookPuzzleRoom: the sockets PLACE1 to
    // PLACE4 (the fourth lowest, at y 60), the figures FIG1 to
    // FIG4 and the cursor pictures SCR_FIGURE_1 to 4, OPEN_LOCKS and OPEN
    // all hidden; FOTOS and COVER shown; the signs in Alice's inventory.
    // Entered, then moved to (20, 30).
    void play(const std::string& sections = kLists + kScaler + kCentres, const std::string& without = "") {
        // Pops the signs first, so a second play in one test, as the case loops do, starts without
        // the last book's signs in the strip.
        for (const char* sign : kSigns) alice.inventory.PopItem(sign);
        addSounds("zodiacsounds", kSounds);
        (void)hall.release();
        // Each square is a name and a picture corner; the squares are 16 pixels wide. scr3's extra
        // ZoomX = 2 makes the 32-wide cursor picture the cursor test measures.
        std::vector<rooms_test::Square> squares = {{"place1", 10, 10}, {"place2", 50, 10}, {"place3", 10, 50},
                                                   {"place4", 50, 60}, {"fig1", 90, 10},  {"fig2", 90, 30},
                                                   {"fig3", 90, 50},    {"fig4", 90, 70},  {"scr1", 0, 0},
                                                   {"scr2", 0, 0},      {"scr3", 0, 0, "ZoomX = 2\n"},
                                                   {"scr4", 0, 0},      {"locks", 0, 80},  {"open", 20, 80},
                                                   {"fotos", 40, 80},   {"cover", 60, 80}, {"sign1", 100, 0},
                                                   {"sign2", 100, 20},  {"sign3", 100, 40}, {"sign4", 100, 60}};
        std::string items;
        // Writes one item section per call and skips the item named by without, which is how
        // MissingItems drops one. Hidden items get Visible = 0.
        auto add = [&](const std::string& name, const std::string& object, bool visible) {
            if (name == without) return;
            items += "[" + name + "]\nObject = " + object + "\n" + (visible ? "" : "Visible = 0\n");
        };
        for (int i = 1; i <= 4; ++i) {
            const std::string n = std::to_string(i);
            add("PLACE" + n, "place" + n, false);
            add("FIG" + n, "fig" + n, false);
            add("SCR_FIGURE_" + n, "scr" + n, false);
            add("SIGN0" + n, "sign" + n, true);
        }
        add("OPEN_LOCKS", "locks", false);
        add("OPEN", "open", false);
        add("FOTOS", "fotos", true);
        add("COVER", "cover", true);
        // The same sections go to build and to room.ini below. The book reads its settings from
        // room.ini.
        build(squares, items, sections);
        hall.reset();
        dir.write("inv/Hall/room.ini", "[Room]\nClass = ZodiacBookPuzzleRoom\n" + sections);
        // Cleared here, so each log count in a test sees only what loading and later play log.
        log.clear();
        // Registers the puzzle room kinds, so Class = ZodiacBookPuzzleRoom resolves when Hall
        // loads.
        CPuzzleRoomKinds::EnterIntoRoomFactory();
        load("Hall\n");
        // The dynamic_cast gives null if Hall was built as another class, and the ASSERT stops the
        // test there.
        hall.reset(dynamic_cast<cZodiacBookPuzzleRoom*>(&RoomsTest::room("Hall")));
        ASSERT_NE(hall, nullptr);
        for (const char* sign : kSigns)
            if (hall->GetSpyItemManager().FindItem(sign) != nullptr) alice.inventory.AddItem(&item(sign));
        enter();
        // The room is moved after entering; the zero-length frame that follows applies the move
        // before any test hovers.
        hall->SetScrCoord(D3DXVECTOR2(kRoomX, kRoomY), nullptr);
        frame(0);
        // Silenced and stopped, so nothing started on entering counts as a sound a test checks.
        silence();
        for (const char* name : kSounds) snd(name).stop();
    }
    void TearDown() override {
        (void)hall.release();
        RoomPlayTestOf::TearDown();
    }

    cZodiacBookPuzzleRoom& room() { return *hall; }
    // Looks the sound up by name with an empty second argument, the same way for every sound in
    // kSounds.
    aSound& snd(const std::string& name) { return *res->GetSoundManager()->GetSound(name, ""); }
    bool inInventory(const std::string& name) { return alice.inventory.GetItem(name) != nullptr; }
    // The sign taken from the strip onto the cursor, as the investigation
    // does it.
    void take(const std::string& sign) {
        // The sign leaves the strip before reaching the cursor, so the strip and the cursor never
        // both hold it. The ASSERT fails if the sign was not in the strip.
        CSpyItem* taken = alice.inventory.PopItem(sign);
        ASSERT_NE(taken, nullptr);
        room().SetItemOnCursor(taken, nullptr, nullptr);
    }
    // A point of the place: its corner and (dx, dy) in, on the screen.
    static int at(int picture, int room, int d = 4) { return room + picture + d; }
    void hover(int x, int y) {
        // A zero-length frame lets the room react to where the mouse is without moving any pulse
        // or fade on.
        moveTo(x, y);
        frame(0);
    }
    void press(int x, int y) {
        // The button is released, pressed and released, each held for one zero-length frame. The
        // room sees it go down and come back up with the mouse still.
        moveTo(x, y);
        MacSetMouseButtons(0);
        frame(0);
        MacSetMouseButtons(1);
        frame(0);
        MacSetMouseButtons(0);
        frame(0);
    }
    // Over the socket (its corner, clear of a figure centred on it).
    void overPlace(int i) {
        // One pixel inside the socket's corner. For PLACE4 that is (71, 91) on the screen, left of
        // a figure at zoom 0.75, which spans x 72 to 84 about the centre at 78.
        const D3DXVECTOR2 c = item("PLACE" + std::to_string(i)).GetCoord();
        hover(static_cast<int>(c.x) + 1, static_cast<int>(c.y) + 1);
    }
    void pressPlace(int i) {
        const D3DXVECTOR2 c = item("PLACE" + std::to_string(i)).GetCoord();
        press(static_cast<int>(c.x) + 1, static_cast<int>(c.y) + 1);
    }
    void set(const std::string& sign, int place) {
        // Hovering before the press mirrors the player: the preview shows first, then the click
        // sets the figure.
        take(sign);
        overPlace(place);
        pressPlace(place);
    }
    // The top byte of the item's ARGB colour: 0xA0 for a preview, 0xFF once set, and 127 halfway
    // through a one-second fade.
    static unsigned alpha(const CSpyItem& i) { return i.GetColor() >> 24; }
};

TEST_F(ZodiacBook, IsBuiltWithPlaceIForFigureIAndTheCentres) {
    // PLACE3's centre is unreadable and PLACE4 has none, so both fall back.
    play(kLists + kScaler + "[Centers]\nPLACE1 = 18 18\nPLACE2 = 58 20\nPLACE3 = x\n");
    // The Solve button is on for a built book.
    EXPECT_TRUE(room().IsEnableSolveBtn());
    ASSERT_EQ(room().GetPlaces().size(), 4u);
    ASSERT_EQ(room().GetWinMap().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const std::string n = std::to_string(i + 1);
        EXPECT_EQ(room().GetPlaces()[i], &item("PLACE" + n));
        EXPECT_EQ(room().GetWinMap()[i].place, &item("PLACE" + n));
        EXPECT_EQ(room().GetWinMap()[i].win, &item("FIG" + n));
        EXPECT_EQ(room().GetWinMap()[i].placed, nullptr);
        EXPECT_EQ(room().GetPairs().GetInventoryName("FIG" + n), "SIGN0" + n);
        EXPECT_EQ(room().GetCentres()[i].first, &item("PLACE" + n)) << "in place order";
    }
    // 20 comes from the ini. The socket's middle would be 18, so this centre was read, not
    // derived.
    EXPECT_EQ(room().GetCentres()[1].second.y, 20);
    // Unreadable and missing centres take the place's middle, logged.
    EXPECT_EQ(room().GetCentres()[2].second.x, 18);
    // PLACE4 lies at picture y 60, so its fallback y is 60 + 8 = 68. This matches kCentres, which
    // gives the record tests the same numbers.
    EXPECT_EQ(room().GetCentres()[3].second.y, 68);
    EXPECT_EQ(log.count("no centre for \"PLACE3\""), 1u) << log.raw();
    EXPECT_EQ(log.count("no centre for \"PLACE4\""), 1u);
}

TEST_F(ZodiacBook, AHeldSignHangsItsPictureInPlaceOfTheSystemCursor) {
    play();
    // SIGN03 maps to SCR_FIGURE_3, the picture widened to 32 by ZoomX = 2.
    take("SIGN03");
    EXPECT_FALSE(room().IsSystemCursorOverRoom());
    EXPECT_EQ(room().GetCursorPicture(), &item("SCR_FIGURE_3"));
    // -16 is half of 16 × 2. The picture is centred across the mouse but hangs from it in y.
    EXPECT_EQ(room().GetCursorOffset().x, -16) << "a picture 32 wide";
    EXPECT_EQ(room().GetCursorOffset().y, 0);
    // Any other item: the system cursor, and nothing looked up loudly.
    log.clear();
    // COVER is no sign, so it has no cursor picture.
    room().SetItemOnCursor(&item("COVER"), nullptr, nullptr);
    EXPECT_TRUE(room().IsSystemCursorOverRoom());
    EXPECT_EQ(room().GetCursorPicture(), nullptr);
    // Looking up a picture for a non-sign logs nothing.
    EXPECT_EQ(log.raw(), "");
    room().SetItemOnCursor(nullptr, nullptr, nullptr);
    EXPECT_TRUE(room().IsSystemCursorOverRoom());
}

TEST_F(ZodiacBook, TheFigurePreviewsFaintOnEmptySocketsOnly) {
    play();
    take("SIGN02");
    // SIGN02 over PLACE1 is the wrong sign, yet it still previews. Rightness is only judged on the
    // click.
    overPlace(1);
    EXPECT_EQ(room().GetPreview().place, &item("PLACE1"));
    EXPECT_EQ(room().GetPreview().figure, &item("FIG2"));
    EXPECT_FALSE(item("FIG2").IsVisible()) << "drawn, never hit";
    EXPECT_FALSE(item("PLACE1").IsVisible());
    // The figure and its empty socket both take alpha 0xA0 while previewed.
    EXPECT_EQ(alpha(item("FIG2")), 0xA0u);
    EXPECT_EQ(alpha(item("PLACE1")), 0xA0u);
    EXPECT_EQ(item("FIG2").GetColor() & 0xFFFFFF, 0xFFFFFFu) << "the colour kept";
    // It moves to another empty socket, and clears off them all.
    overPlace(3);
    EXPECT_EQ(room().GetPreview().place, &item("PLACE3"));
    // The point (130, 125) lies over no socket, so the preview clears.
    hover(kRoomX + 110, kRoomY + 95);
    EXPECT_EQ(room().GetPreview().place, nullptr);
    EXPECT_EQ(room().GetPreview().figure, nullptr);
    // A socket showing a figure takes no preview.
    item("PLACE3").SetVisible(true);
    overPlace(3);
    EXPECT_EQ(room().GetPreview().place, nullptr);
}

// The socket at picture y 60: 0.5 + 0.5 * 40 / 80 (the slope divided by
// maxY, not by maxY - minY), centred on the socket's centre on the screen.
TEST_F(ZodiacBook, ThePreviewIsScaledByHowLowTheSocketSits) {
    play();
    take("SIGN01");
    // PLACE4 is the lowest socket, at picture y 60.
    overPlace(4);
    ASSERT_EQ(room().GetPreview().place, &item("PLACE4"));
    CSpyItem& fig = item("FIG1");
    EXPECT_FLOAT_EQ(fig.GetZoom().x, 0.75f);
    EXPECT_FLOAT_EQ(fig.GetZoom().y, 0.75f);
    // GetCoord is the figure's corner. Adding half the scaled width, 0.75 × 16 / 2 = 6, gives its
    // centre, which should lie on (78, 98).
    EXPECT_NEAR(fig.GetCoord().x + 0.75f * 16 / 2, kRoomX + 58, 1.0f);
    EXPECT_NEAR(fig.GetCoord().y + 0.75f * 16 / 2, kRoomY + 68, 1.0f);
    // ScaledZoom gives the same number straight from the picture y, without a hover.
    EXPECT_FLOAT_EQ(room().ScaledZoom(60), 0.75f);
}

// Settings the book mends or holds to their range, each with one line.
TEST_F(ZodiacBook, TheSettingsMends) {
    struct Case {
        const char* what;
        std::string lists;
        std::string scaler;
        float zoomAt60;
        const char* logged;
    };
    const std::string lists1000 = "[LISTS]\ncount = 1000\nroomBackMask = PLACE\nroomFigMask = FIG\ninvMask = SIGN\n";
    // Worked values at y 60. maxZoom held at 16 gives 0.5 + 15.5 × 40 / 80 = 8.25. minZoom held at
    // 0.01 gives 0.01 + 0.99 × 0.5 = 0.505. A maxY of 0 leaves minZoom, 0.5, and no SCALER section
    // leaves 1.0. A minY held at -32767 reads 16 here. count 1000 is held at 99, and the zoom
    // stays 0.75.
    const Case cases[] = {
        {"no section", kLists, "", 1.0f, "cZodiacBookPuzzleRoom. SCALER section not exsist!"},
        {"maxY 0", kLists, "[SCALER]\nminY = 20\nminZoom = 0.5\nmaxY = 0\nmaxZoom = 1.0\n", 0.5f, "maxY is 0"},
        {"maxY unreadable", kLists, "[SCALER]\nminY = 20\nminZoom = 0.5\nmaxY = far\nmaxZoom = 1.0\n", 0.5f, "maxY is 0"},
        {"a zoom past 16", kLists, "[SCALER]\nminY = 20\nminZoom = 0.5\nmaxY = 80\nmaxZoom = 100\n", 8.25f,
         "section [SCALER]: key \"maxZoom\" is 100, outside 0.01 to 16; held at 16"},
        {"a zoom below nothing", kLists, "[SCALER]\nminY = 20\nminZoom = -1\nmaxY = 80\nmaxZoom = 1.0\n", 0.505f,
         "section [SCALER]: key \"minZoom\" is -1, outside 0.01 to 16; held at 0.01"},
        {"a height off any picture", kLists, "[SCALER]\nminY = -1e9\nminZoom = 0.5\nmaxY = 80\nmaxZoom = 1.0\n",
         16.0f, "section [SCALER]: key \"minY\" is -1e+09, outside -32767 to 32767; held at -32767"},
        {"a count of a thousand", lists1000, kScaler, 0.75f,
         "section [LISTS]: key \"count\" is 1000, outside 0 to 99; held at 99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case builds a fresh book, so no log line or setting carries over from the case
        // before.
        play(c.lists + c.scaler + kCentres);
        EXPECT_EQ(log.count(c.logged), 1u) << log.raw();
        EXPECT_FLOAT_EQ(room().ScaledZoom(60), c.zoomAt60);
        // A book the room cannot use takes no preview, so only usable books are hovered.
        if (!room().IsUsable()) continue;
        take("SIGN01");
        overPlace(4);
        EXPECT_FLOAT_EQ(item("FIG1").GetZoom().x, c.zoomAt60);
        // The cursor is emptied before the next case rebuilds the room.
        room().SetItemOnCursor(nullptr, nullptr, nullptr);
    }
}

TEST_F(ZodiacBook, AWrongFigureStaysUntilClickedAndGivesItsSignBack) {
    play();
    set("SIGN02", 1);
    // The wrong sound plays and the right one does not.
    EXPECT_TRUE(snd("zodiak_item_wrong").isPlaying());
    EXPECT_FALSE(snd("zodiak_item_right").isPlaying());
    EXPECT_TRUE(item("FIG2").IsVisible());
    EXPECT_TRUE(item("PLACE1").IsVisible());
    // A set figure and its socket take full alpha, not the preview's 0xA0.
    EXPECT_EQ(alpha(item("FIG2")), 0xFFu);
    EXPECT_EQ(alpha(item("PLACE1")), 0xFFu);
    EXPECT_FALSE(item("SIGN02").IsVisible());
    EXPECT_EQ(room().GetItemOnCursor(), nullptr);
    // placed records the figure actually set, right or wrong.
    EXPECT_EQ(room().GetWinMap()[0].placed, &item("FIG2"));
    EXPECT_EQ(room().GetPreview().place, nullptr);
    // Only a right figure starts the pulse.
    EXPECT_FALSE(room().GetPulse().IsRunning());

    // Clicking a wrongly filled socket puts the sign back on the cursor and hides the figure and
    // its socket again.
    pressPlace(1);
    EXPECT_EQ(room().GetItemOnCursor(), &item("SIGN02"));
    EXPECT_TRUE(item("SIGN02").IsVisible());
    EXPECT_FALSE(item("FIG2").IsVisible());
    EXPECT_FALSE(item("PLACE1").IsVisible());
}

// A wrong figure is taken back by a click anywhere on it, not only on the
// rim of its socket around it: here its very centre.
TEST_F(ZodiacBook, AClickOnAWrongFigureTakesItBack) {
    play();
    set("SIGN02", 1);
    CSpyItem& fig = item("FIG2");
    ASSERT_TRUE(fig.IsVisible());
    // The figure's middle lies inside the figure but clear of its socket's rim.
    const D3DXVECTOR2 centre = GetCenter(fig);
    press(static_cast<int>(centre.x), static_cast<int>(centre.y));
    EXPECT_EQ(room().GetItemOnCursor(), &item("SIGN02"));
    EXPECT_FALSE(fig.IsVisible());
    EXPECT_FALSE(item("PLACE1").IsVisible());
}

// The quick mouse: a wrong figure taken back, its sign previewing on the
// socket it left, then dropped straight into the strip (where the room sees
// no mouse). The preview goes with it, and the next sign set on that socket
// is drawn where the record puts it.
TEST_F(ZodiacBook, ASignPutBackInTheStripLeavesNoPreview) {
    play();
    set("SIGN02", 1);
    // After the take-back the mouse is still over PLACE1, so SIGN02 previews there at once.
    pressPlace(1);
    ASSERT_EQ(room().GetItemOnCursor(), &item("SIGN02"));
    ASSERT_EQ(room().GetPreview().place, &item("PLACE1"));
    // This mimics a drop into the strip: the cursor is emptied and the sign re-added, with no
    // mouse event reaching the room.
    room().SetItemOnCursor(nullptr, nullptr, nullptr);
    alice.inventory.AddItem(&item("SIGN02"));
    EXPECT_EQ(room().GetPreview().place, nullptr);
    EXPECT_EQ(room().GetPreview().figure, nullptr);

    take("SIGN01");
    overPlace(1);
    EXPECT_EQ(room().GetPreview().figure, &item("FIG1"));
    pressPlace(1);
    // The earlier wrong placement leaves no trace: PLACE1 now holds FIG1.
    EXPECT_EQ(room().GetWinMap()[0].placed, &item("FIG1"));
    // FIG1 centred on PLACE1's centre (18, 18) on the screen, as set.
    const D3DXVECTOR2 at = GetCenter(item("FIG1"));
    EXPECT_NEAR(at.x, kRoomX + 18, 1.0f);
    EXPECT_NEAR(at.y, kRoomY + 18, 1.0f);
    EXPECT_TRUE(item("FIG1").IsVisible());
    EXPECT_EQ(room().GetPreview().place, nullptr);
}

TEST_F(ZodiacBook, ARightFigurePulsesAndStays) {
    play();
    set("SIGN02", 2);
    // SIGN02 on PLACE2 is the paired sign, so the right sound plays.
    EXPECT_TRUE(snd("zodiak_item_right").isPlaying());
    EXPECT_TRUE(item("FIG2").IsVisible());
    EXPECT_EQ(alpha(item("FIG2")), 0xFFu);
    EXPECT_EQ(room().GetItemOnCursor(), nullptr);
    EXPECT_FALSE(item("SIGN02").IsVisible());
    ASSERT_TRUE(room().GetPulse().IsRunning());
    // The resting zoom for PLACE2, whose picture y is 10.
    const float seated = room().ScaledZoom(10);
    frame(0.2f);
    // Halfway through the pulse's 0.4 seconds the figure stands at 1.4.
    EXPECT_NEAR(item("FIG2").GetZoom().x, 1.4f, 1e-4);
    frame(0.2f);
    EXPECT_FALSE(room().GetPulse().IsRunning());
    // When the pulse ends the figure returns to its seated zoom.
    EXPECT_FLOAT_EQ(item("FIG2").GetZoom().x, seated);
    // One right figure of four does not win.
    EXPECT_FALSE(room().IsWon());
    // Clicked, a right one never comes off.
    pressPlace(2);
    EXPECT_EQ(room().GetItemOnCursor(), nullptr);
    EXPECT_TRUE(item("FIG2").IsVisible());
}

TEST_F(ZodiacBook, TheLastRightFigureOpensTheClaspThenThePage) {
    play();
    set("SIGN01", 1);
    set("SIGN02", 2);
    set("SIGN03", 3);
    // The sounds from the three earlier sets are stopped, so the checks below see only what the
    // fourth set starts.
    for (const char* name : kSounds) snd(name).stop();
    take("SIGN04");
    overPlace(4);
    pressPlace(4);
    EXPECT_TRUE(snd("zodiak_item_right").isPlaying());
    EXPECT_TRUE(snd("zodiak_book_open").isPlaying());
    // Winning and the last pulse start together, and the clasp fades in while the page waits.
    EXPECT_TRUE(room().GetPulse().IsRunning());
    EXPECT_TRUE(room().IsWon());
    EXPECT_TRUE(item("OPEN_LOCKS").IsVisible());
    EXPECT_TRUE(room().GetFade().IsRunning());
    EXPECT_FALSE(item("OPEN").IsVisible());
    frame(0.5f);
    // The clasp fades over one second: 255 × 0.5 shows as 127.
    EXPECT_EQ(alpha(item("OPEN_LOCKS")), 127u);
    EXPECT_FALSE(item("OPEN").IsVisible());
    float run = 0.5f;
    // Steps of 0.1 s up to 20 steps. run counts the time until the page shows.
    for (int i = 0; i < 20 && !item("OPEN").IsVisible(); ++i) {
        frame(0.1f);
        run += 0.1f;
    }
    // The page only once the clasp's fade is through.
    EXPECT_GE(run, 0.99f);
    EXPECT_EQ(alpha(item("OPEN_LOCKS")), 0xFFu);
    EXPECT_TRUE(item("OPEN").IsVisible());
    // The page appears at alpha 0 and fades in the same way, at 127 after 0.5 s.
    EXPECT_EQ(alpha(item("OPEN")), 0u);
    EXPECT_FALSE(room().IsOpenPending());
    frame(0.5f);
    EXPECT_EQ(alpha(item("OPEN")), 127u);
    // A press while the page shows brings the photographs to the front.
    press(kRoomX + 5, kRoomY + 5);
    CSpyItemManager& items = room().GetSpyItemManager();
    // Stepping back once from the end of the manager's list finds FOTOS there, so the press
    // reordered the items.
    items.End();
    items.Prev();
    EXPECT_EQ(items.GetCurrItem(), &item("FOTOS"));
}

TEST_F(ZodiacBook, AfterTheWinNothingIsSetOrTaken) {
    play();
    room().SolvePuzzle();
    ASSERT_TRUE(room().IsWon());
    // Solving clears every sign from the strip.
    for (const char* sign : kSigns) EXPECT_FALSE(inInventory(sign)) << sign;
    // SIGN01 is no longer in the strip, so it is put on the cursor directly rather than through
    // take.
    room().SetItemOnCursor(&item("SIGN01"), nullptr, nullptr);
    overPlace(1);
    EXPECT_EQ(room().GetPreview().place, nullptr);
    pressPlace(1);
    // After the win a click sets nothing and keeps the sign on the cursor.
    EXPECT_FALSE(item("PLACE1").IsVisible());
    EXPECT_EQ(room().GetItemOnCursor(), &item("SIGN01"));
}

TEST_F(ZodiacBook, SolveOpensOnceWithoutSettingFigures) {
    play();
    room().SolvePuzzle();
    EXPECT_TRUE(room().IsWon());
    EXPECT_TRUE(snd("zodiak_book_open").isPlaying());
    EXPECT_TRUE(item("OPEN_LOCKS").IsVisible());
    // Solve opens the book without seating any figure or recording one as placed.
    EXPECT_FALSE(item("FIG1").IsVisible());
    EXPECT_EQ(room().GetWinMap()[0].placed, nullptr);
    snd("zodiak_book_open").stop();
    // A second Solve does not play the opening sound again.
    room().SolvePuzzle();
    EXPECT_FALSE(snd("zodiak_book_open").isPlaying());
}

// A missing place or figure leaves an ordinary room; a missing page,
// clasp or photograph is logged and skipped.
TEST_F(ZodiacBook, MissingItems) {
    // Without FIG3 the book cannot pair its four places, so the room runs as an ordinary one.
    play(kLists + kScaler + kCentres, "FIG3");
    EXPECT_FALSE(room().IsUsable());
    EXPECT_EQ(log.count("no item \"FIG3\""), 1u) << log.raw();
    take("SIGN01");
    overPlace(1);
    EXPECT_EQ(room().GetPreview().place, nullptr);
    pressPlace(1);
    EXPECT_FALSE(item("PLACE1").IsVisible());
    room().SetItemOnCursor(nullptr, nullptr, nullptr);
    alice.inventory.AddItem(&item("SIGN01"));
    // Solve on an unusable book does not win and leaves the sign in the strip.
    room().SolvePuzzle();
    EXPECT_FALSE(room().IsWon());
    EXPECT_TRUE(inInventory("SIGN01"));

    // Each of the page, clasp and photographs missing is logged once. Solve, the frames through
    // both fades and the press still run, and the book counts as won.
    for (const char* missing : {"OPEN", "OPEN_LOCKS", "FOTOS"}) {
        SCOPED_TRACE(missing);
        play(kLists + kScaler + kCentres, missing);
        EXPECT_EQ(log.count("no item \"" + std::string(missing) + "\""), 1u) << log.raw();
        room().SolvePuzzle();
        for (int i = 0; i < 4; ++i) frame(0.5f);
        press(kRoomX + 5, kRoomY + 5);
        EXPECT_TRUE(room().IsWon());
    }
}

TEST_F(ZodiacBook, ATakenBackFigureWithoutASignIsLogged) {
    play();
    set("SIGN02", 1);
    // The sign's record dropped: the pairs no longer know it.
    item("FIG2").SetVisible(true);
    // The cast reaches the pair table the room shows only as const. Mapping SIGN02 to null leaves
    // the take-back without a sign to return.
    const_cast<cScreenInventaryPair&>(room().GetPairs()).AddInventoryItem("SIGN02", nullptr);
    log.clear();
    pressPlace(1);
    // The error is logged once; the figure and socket still hide, and the cursor stays empty.
    EXPECT_EQ(log.count("cZodiacBookPuzzleRoom. inventory error!"), 1u);
    EXPECT_FALSE(item("FIG2").IsVisible());
    EXPECT_FALSE(item("PLACE1").IsVisible());
    EXPECT_EQ(room().GetItemOnCursor(), nullptr);
}

// ---- the record

using rooms_test::ownPart;

// A point is written as its x then its y, each a 32-bit float.
std::string vec(float x, float y) { return f32(x) + f32(y); }

TEST_F(ZodiacBook, TheRecordAfterAWrongAndARightFigure) {
    play();
    set("SIGN02", 1);
    set("SIGN04", 4);
    // SIGN03 is held over PLACE2 unset, so the record carries a preview.
    take("SIGN03");
    overPlace(2);
    // Sign-to-figure pairs with their count, then the same pairs figure-to-sign.
    std::string pairs = u32(4) + z("SIGN01") + z("FIG1") + z("SIGN02") + z("FIG2") + z("SIGN03") + z("FIG3") +
                        z("SIGN04") + z("FIG4");
    pairs += u32(4) + z("FIG1") + z("SIGN01") + z("FIG2") + z("SIGN02") + z("FIG3") + z("SIGN03") + z("FIG4") +
             z("SIGN04");
    // Only the two signs set into sockets are listed with their room-qualified items, SIGN02 and
    // SIGN04.
    pairs += u32(2) + z("SIGN02") + z("Hall:SIGN02") + z("SIGN04") + z("Hall:SIGN04");
    pairs += u32(4) + z("FIG1") + z("Hall:FIG1") + z("FIG2") + z("Hall:FIG2") + z("FIG3") + z("Hall:FIG3") +
             z("FIG4") + z("Hall:FIG4");
    const std::string centres = u32(4) + z("Hall:PLACE1") + vec(18, 18) + z("Hall:PLACE2") + vec(58, 20) +
                                z("Hall:PLACE3") + vec(18, 58) + z("Hall:PLACE4") + vec(58, 68);
    // For each place: the place, the figure it wants, and the figure it holds, "" for none. PLACE1
    // holds the wrong FIG2.
    const std::string wins = u32(4) + z("Hall:PLACE1") + z("Hall:FIG1") + z("Hall:FIG2") + z("Hall:PLACE2") +
                             z("Hall:FIG2") + z("") + z("Hall:PLACE3") + z("Hall:FIG3") + z("") + z("Hall:PLACE4") +
                             z("Hall:FIG4") + z("Hall:FIG4");
    // FIG4 seated right on PLACE4 pulses with its socket, as they were:
    // the figure at zoom 0.75, 12 pixels wide about the centre (58, 68).
    const std::string pulse = u32(2) + z("Hall:FIG4") + z("Hall:PLACE4") + f32(0.4f) + f32(1) + f32(1.4f) + f32(1) +
                              f32(0) + bytes({1}) + u32(2) + vec(0.75f, 0.75f) + vec(52, 62) + z("Hall:FIG4") +
                              vec(1, 1) + vec(50, 60) + z("Hall:PLACE4");
    // The fade has no items and is not running, with its two colours, a time of 1 and an elapsed
    // of 0.
    const std::string fade = u32(0) + bytes({0}) + u32(0x00FFFFFF) + u32(0xFFFFFFFF) + f32(1) + f32(0);
    // Three flag bytes lead. The pairs follow, then the previewed place and figure, the centres,
    // the wins, the pulse and the fade, in that order.
    const std::string expected = bytes({0, 1, 0}) + pairs + z("Hall:PLACE2") + z("Hall:FIG3") + centres + wins +
                                 pulse + fade;
    const std::string part = ownPart(room());
    EXPECT_EQ(hex(part), hex(expected));

    // ReadRecord parses the part on its own. atEnd confirms that every byte written is read back.
    cZodiacBookPuzzleRoom::Record record;
    SaveReader read = game_test::readerOver(part);
    ASSERT_TRUE(cZodiacBookPuzzleRoom::ReadRecord(read, record));
    EXPECT_TRUE(read.atEnd());
    EXPECT_EQ(record.previewPlace, "Hall:PLACE2");
    ASSERT_EQ(record.winMap.size(), 4u);
    EXPECT_EQ(record.winMap[3].placed, "Hall:FIG4");
    EXPECT_EQ(record.centres[3].second.y, 68);
    EXPECT_EQ(record.pulse.states.size(), 2u);
}

TEST_F(ZodiacBook, TheRecordComesBackMidFade) {
    play();
    set("SIGN02", 1);
    room().SolvePuzzle();
    // This stops 0.3 s into the clasp's one-second fade.
    frame(0.3f);
    SaveWriter out;
    room().SaveSelf(nullptr, out);
    // Reset clears the win, so the load below has to restore it.
    hall->Reset();
    ASSERT_FALSE(room().IsWon());
    SaveReader in(out.data(), out.size());
    room().LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    EXPECT_TRUE(room().IsWon());
    EXPECT_TRUE(room().GetFade().IsRunning());
    // The fade resumes from its saved elapsed time, not from the start.
    EXPECT_FLOAT_EQ(room().GetFade().GetElapsed(), 0.3f);
    EXPECT_EQ(room().GetWinMap()[0].placed, &item("FIG2"));
    // The pair table gets back the live SIGN02 item from its saved name.
    EXPECT_EQ(room().GetPairs().GetInventoryItems().at("SIGN02"), &item("SIGN02"));
    // The clasp's fade goes on to its end, then the page follows.
    for (int i = 0; i < 20 && !item("OPEN").IsVisible(); ++i) frame(0.1f);
    EXPECT_TRUE(item("OPEN").IsVisible());
}

// A record saved with FIG2 seated right and pulsing, changed, read into a
// fresh book: refused, nothing taken.
TEST_F(ZodiacBook, RecordsNotTheRoomsOwnAreRefused) {
    play();
    set("SIGN02", 2);
    SaveWriter good;
    room().SaveSelf(nullptr, good);
    const std::string whole(reinterpret_cast<const char*>(good.data()), good.size());
    const std::string part = ownPart(room());
    // head is everything SaveSelf writes before the room's own part. Each case changes only the
    // part and keeps head as written.
    const std::string head = whole.substr(0, whole.size() - part.size());
    const std::string centres = u32(4) + z("Hall:PLACE1") + vec(18, 18) + z("Hall:PLACE2") + vec(58, 20) +
                                z("Hall:PLACE3") + vec(18, 58) + z("Hall:PLACE4") + vec(58, 68);
    const std::string pulse = u32(2) + z("Hall:FIG2") + z("Hall:PLACE2") + f32(0.4f) + f32(1) + f32(1.4f);
    const std::string fade = u32(0) + bytes({0}) + u32(0x00FFFFFF) + u32(0xFFFFFFFF) + f32(1) + f32(0);
    // Returns the part with from replaced by to.
    auto swapped = [&](const std::string& from, const std::string& to) { return game_test::swapped(part, from, to); };
    struct Case {
        const char* what;
        std::string part;
    };
    // Cases that change the record. In "three centres" the count is rewritten to 3 and the last
    // centre is cut: "Hall:PLACE4" with its end zero is 12 bytes and its point is 8.
    const Case cases[] = {
        {"the unchanged record loads", part},
        {"a centre not a number", swapped(z("Hall:PLACE2") + vec(58, 20), z("Hall:PLACE2") + vec(NAN, 20))},
        {"a centre of another item", swapped(z("Hall:PLACE2") + vec(58, 20), z("Hall:COVER") + vec(58, 20))},
        {"three centres", swapped(centres, u32(3) + centres.substr(4, centres.size() - 4 - 12 - 8))},
        {"a win figure not a figure", swapped(z("Hall:PLACE1") + z("Hall:FIG1"), z("Hall:PLACE1") + z("Hall:COVER"))},
        {"a preview of another item", swapped(z("") + z("") + u32(4), z("Hall:COVER") + z("Hall:FIG1") + u32(4))},
        {"pairs not those built", swapped(z("SIGN01") + z("FIG1"), z("SIGN01") + z("FIG2"))},
        {"a figure paired as another", swapped(z("FIG1") + z("Hall:FIG1"), z("FIG1") + z("Hall:FIG3"))},
        {"a figure paired with none", swapped(z("FIG1") + z("Hall:FIG1"), z("FIG1") + z(""))},
        {"a sign not there", swapped(z("SIGN02") + z("Hall:SIGN02"), z("SIGN02") + z("Hall:SIGN09"))},
        {"a pulse of another item", swapped(pulse, u32(2) + z("Hall:COVER") + z("Hall:PLACE2") + f32(0.4f) + f32(1) +
                                                       f32(1.4f))},
        {"a pulse of an item not there", swapped(pulse, u32(2) + z("Hall:FIG9") + z("Hall:PLACE2") + f32(0.4f) +
                                                            f32(1) + f32(1.4f))},
        {"a pulse zoom not a number", swapped(pulse, u32(2) + z("Hall:FIG2") + z("Hall:PLACE2") + f32(0.4f) +
                                                         f32(1) + f32(INFINITY))},
        // A number, but one that zooms the figure past what its record
        // takes and carries it far off the scene about its centre.
        {"a pulse zoom no saved figure holds", swapped(pulse, u32(2) + z("Hall:FIG2") + z("Hall:PLACE2") +
                                                                  f32(0.4f) + f32(1) + f32(1e6f))},
        {"a fade of another item", swapped(fade, u32(1) + z("Hall:COVER") + fade.substr(4))},
        {"a fade of none", swapped(fade, u32(1) + z("") + fade.substr(4))},
        {"a fade time not a number", swapped(fade, fade.substr(0, fade.size() - 4) + f32(NAN))},
        {"cut short", part.substr(0, part.size() - 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the first, unchanged case is expected to load.
        const bool loads = &c == &cases[0];
        play();
        const std::string record = head + c.part;
        SaveReader in(reinterpret_cast<const unsigned char*>(record.data()), record.size());
        room().LoadSelf(nullptr, in);
        EXPECT_EQ(in.failed(), !loads) << in.error();
        // A refused record must leave the fresh book as it was: no figure placed and no pulse
        // running.
        EXPECT_EQ(room().GetWinMap()[1].placed, loads ? &item("FIG2") : nullptr) << "nothing taken when refused";
        EXPECT_EQ(room().GetPulse().IsRunning(), loads);
    }
}

// ---- what the save inspector prints

using game_test::hasLine;
using game_test::inspect;
using game_test::RawRecord;

// A wrong and a right figure set, a third previewed: the flags, each
// place's wanted and set figure, the centres, the pulse and the fade. A
// centre count the record cannot hold is refused.
TEST_F(ZodiacBook, TheSaveInspectorPrintsTheBookAndRefusesACountItCannotHold) {
    play();
    set("SIGN02", 1);
    set("SIGN04", 4);
    take("SIGN03");
    // The same state as the record test, so the printed lines match its bytes.
    overPlace(2);
    const std::string file = dir / "copy.dat";
    // Runs the save dump tool on a save written from the live room.
    const vorn_test::CommandRun run = inspect(VORN_SAVEDUMP, file, *hall);
    EXPECT_EQ(run.status, 0) << run.out;
    for (const std::string line :
         {"  zodiac book: won 0 open page pending 1 preview \"Hall:FIG3\" on \"Hall:PLACE2\"",
          "  place \"Hall:PLACE1\" wants \"Hall:FIG1\" holds \"Hall:FIG2\"",
          "  place \"Hall:PLACE2\" wants \"Hall:FIG2\" holds \"\"",
          "  place \"Hall:PLACE4\" wants \"Hall:FIG4\" holds \"Hall:FIG4\"", "  centre \"Hall:PLACE4\" 58,68",
          "  pulse: running 1 elapsed 0 items 2", "  fade: running 0 elapsed 0 items 0", "result: loads"})
        EXPECT_TRUE(hasLine(run.out, line)) << line << "\n" << run.out;

    SaveWriter out;
    room().SaveSelf(nullptr, out);
    std::string record = game_test::written(out);
    // The centre count is found as the count followed by the first centre's name, which occurs
    // once in the record.
    const std::string centres = u32(4) + z("Hall:PLACE1");
    const size_t at = record.find(centres);
    ASSERT_NE(at, std::string::npos);
    // The count's four bytes become 0x10000000, more centres than the record's remaining bytes
    // could hold.
    record.replace(at, 4, u32(0x10000000));
    // The bytes go in unparsed under the room's entity name, so the inspector alone judges them.
    RawRecord tooMany(hall->GetEntityName(), record);
    const vorn_test::CommandRun refused = inspect(VORN_SAVEDUMP, file, tooMany);
    // The refused record makes the tool exit with 1. It names the failing part and prints no book
    // line.
    EXPECT_EQ(refused.status, 1) << refused.out;
    EXPECT_NE(refused.out.find("  refused: the zodiac book's part: "), std::string::npos) << refused.out;
    EXPECT_EQ(refused.out.find("  zodiac book:"), std::string::npos) << refused.out;
}

}  // namespace
