// The crab on a close-up written at test time: where it comes out, holes
// closed under it, the twig's catch and the dropped crystal, the messages,
// Solve, the settings it cannot live with, and the record.

#include "game/puzzles/crab/cCrabPuzzleRoom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/investigation/CPuzzleRoomKinds.h"
#include "game/rooms/CRoomsManager.h"
#include "game/rooms/RoomPlayFixture.h"
#include "game/save/SaveBytes.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyItemManager.h"
#include "platform/MacInput.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gui/SpriteRecorder.h"

namespace {

using game_test::bytes;
using game_test::f32;
using game_test::hex;
using game_test::u32;
using game_test::z;

// Each name here is registered as a sound of the set "crabsounds" on every play, and hush stops
// each one by this same list, so a sound added to the room must be added here too or it can keep
// playing from one case into the next.
const char* const kSounds[] = {"crab_movement", "crab_catch", "crab_earring_drop"};
// Show time 2.0 s, hidden time 1.5 s, a random turn after 0.3 s within a range of 0.4; the timing
// tests rely on these: at 1.0 s the crab is at its path's far end, past 2.0 s it is hidden, and
// 1.5 s later it is out again.
const std::string kOptions =
    "[CrabPuzzleRoomOptions]\nDelayOfCrabShow = 2.0\nDelayOfCrabHide = 1.5\nDelayOfCrabRotate = 0.3\n"
    "CrabRotateRange = 0.4\n";
// The twig's tip 30 pixels above the cursor; each hole's path runs 20
// pixels down from under its hole item.
const std::string kCoords =
    "[CrabPuzzleRoomCoords]\npalkaScykaDx = 0\npalkaScykaDy = -30\nDrawCurve = 0\n"
    "APPLE = 4 20 4 40 0\nZIPPO = 24 20 24 40 1\nSIGARETY = 44 20 44 40 2\nPROBKA = 64 20 64 40 3\n"
    "TARGET = 84 20 84 40 0\n";
// The same text goes both into the built picture and into room.ini, so tests that change a setting
// pass their own sections and the room and scene still agree.
const std::string kSettings = kOptions + kCoords;
// The holes' items are containers that show their plug when clicked, so a
// click closes a hole within the room's frame.
const std::string kItems =
    "[CRAB]\nObject = crab\n[CRAB_BEZ_CRISTALA]\nObject = crab2\nVisible = 0\n[CRISTAL]\nObject = cristal\nVisible = 0\n"
    "[PALKA]\nObject = palka\nVisible = 0\n[PALKA1]\nObject = palka1\nVisible = 0\n"
    "[PALKA2]\nObject = palka2\nVisible = 0\n[TWIG]\nObject = twig\n"
    "[APPLE]\nObject = apple\nVisible = 0\n[ZIPPO]\nObject = zippo\nVisible = 0\n"
    "[SIGARETY]\nObject = sigarety\nVisible = 0\n[PROBKA]\nObject = probka\nVisible = 0\n"
    "[APPLE_DYR]\nClass = Container\nObject = apple_dyr\nContainerShow = APPLE\n"
    "[ZIPPO_DYR]\nClass = Container\nObject = zippo_dyr\nContainerShow = ZIPPO\n"
    "[SIGARETY_DYR]\nClass = Container\nObject = sigarety_dyr\nContainerShow = SIGARETY\n"
    "[PROBKA_DYR]\nClass = Container\nObject = probka_dyr\nContainerShow = PROBKA\n"
    "[TARGET_DYR]\nObject = target_dyr\n";
// The index into this list is the crab state the tests use: holeItem(state()) is the hole the crab
// is in, and index 4 is the target, whose hole item is no container and so cannot be closed by a
// click.
const char* const kHoleItems[] = {"APPLE_DYR", "PROBKA_DYR", "SIGARETY_DYR", "ZIPPO_DYR", "TARGET_DYR"};
// Shares indexes 0 to 3 with kHoleItems; the target has no plug here, so plug() must only be given
// states 0 to 3.
const char* const kPlugs[] = {"APPLE", "PROBKA", "SIGARETY", "ZIPPO"};

// Each test calls play() before touching the room, and may call it again to start over on a fresh
// build; hall points at a room the rooms manager owns.
class Crab : public rooms_test::RoomPlayTestOf<cCrabPuzzleRoom> {
protected:
    // The room "Hall": the hole items along the top (x 4, 24, 44, 64, 84 in
    // list order APPLE, ZIPPO, SIGARETY, PROBKA, TARGET), their plugs below
    // them, the crab, crystal and twigs lower down, TWIG off the picture.
    // Alice may click every hole item; the sounds are shared.
    void play(const std::string& sections = kSettings, const std::string& items = kItems) {
        // Seeds the C random generator before every build, so any use of rand() in the room
        // repeats from run to run and a random pick of hole or turn is the same each time.
        std::srand(11);
        cCrabPuzzleRoom::SetTurnClock(0);
        addSounds("crabsounds", kSounds);
        (void)hall.release();
        // Each square is a picture name with its x and y; the twig at (300, 300) lies away from
        // the holes, crab and crystal, so a click on the scene never lands on it.
        build({{"crab", 50, 60},      {"crab2", 50, 60},     {"cristal", 80, 80},    {"palka", 0, 80},
               {"palka1", 0, 80},     {"palka2", 0, 80},     {"twig", 300, 300},     {"apple", 4, 24},
               {"zippo", 24, 24},     {"sigarety", 44, 24},  {"probka", 64, 24},     {"apple_dyr", 4, 4},
               {"zippo_dyr", 24, 4},  {"sigarety_dyr", 44, 4}, {"probka_dyr", 64, 4}, {"target_dyr", 84, 4}, {"target", 84, 24}},
              items, sections);
        hall.reset();
        // The class key makes the factory build a cCrabPuzzleRoom, and the appended sections are
        // what the room reads its options and hole coordinates from.
        dir.write("inv/Hall/room.ini", "[Room]\nClass = CrabPuzzleRoom\n" + sections);
        // Cleared before loading so that log.count() in a test sees only the lines written by this
        // one build, which the tests expect to appear once.
        log.clear();
        // Registers the puzzle room classes, without which the class name in room.ini would not be
        // known to the factory.
        CPuzzleRoomKinds::EnterIntoRoomFactory();
        load("Hall\n");
        // The cast gives null if the room was built as some other class, which the assertion then
        // catches before any test uses room().
        hall.reset(dynamic_cast<cCrabPuzzleRoom*>(&RoomsTest::room("Hall")));
        ASSERT_NE(hall, nullptr);
        // Lets a click on a hole item use it, which shows the container's plug and closes that
        // hole.
        for (const char* name : kHoleItems) alice.lines[name].useOnClick = true;
        // On entry the crab comes out at once, so after play() a hole is already current and the
        // movement sound plays.
        enter();
    }
    void TearDown() override {
        // Sounds are stopped while the room still exists, before the pointer is dropped and the
        // base fixture tears the scene down.
        hush();
        (void)hall.release();
        RoomPlayTestOf::TearDown();
    }
    void hush() {
        // Looks each sound up and skips a name the sound manager does not return.
        for (const char* name : kSounds)
            if (aSound* s = res->GetSoundManager()->GetSound(name, "")) s->stop();
        silence();
    }
    bool playing(const char* name) { return res->GetSoundManager()->GetSound(name, "")->isPlaying(); }
    cCrabPuzzleRoom& room() { return *hall; }
    // The crab's current hole as an index into kHoleItems.
    int state() { return room().GetCrabState(); }
    CSpyItem& holeItem(int s) { return item(kHoleItems[s]); }
    // Closes the holes of the states (their plugs shown), outside a frame.
    void plug(std::initializer_list<int> states) {
        // Shows the plug directly instead of clicking, so no message is told and no frame runs;
        // the crab's hole is not changed until GenerateNewCrabPos is called.
        for (const int s : states) item(kPlugs[s]).SetVisible(true);
    }
    // An inventory item of another room, of that own name.
    CSpyItem& card(const std::string& name) {
        // Made 10 by 10 at (400, 400) in a bag, so tests can try names in any case, such as "Cork"
        // or "lighter", as items held or carried.
        return *room().GetSpyItemManager().CreateEmptyItem(name, "Bag", D3DXVECTOR2(400, 400), 10, 10, true);
    }
    size_t told(const std::string& key) {
        size_t n = 0;
        // Messages arrive prefixed with the room's name and a colon, so only "Hall:" plus the key
        // counts.
        for (const std::string& m : gui.messages) n += m == "Hall:" + key ? 1 : 0;
        return n;
    }
    // The crab caught at the target: all four holes plugged, the twig held
    // on the target's hole item.
    void catchIt() {
        // With all four plugs shown only the target is open, so the next call must put the crab
        // there.
        plug({0, 1, 2, 3});
        room().GenerateNewCrabPos();
        room().SetItemOnCursor(&item("TWIG"), nullptr, nullptr);
        // Clicking the target's hole item with the twig held is the catch; it swaps the twig for
        // PALKA1 on the cursor.
        click(holeItem(4));
    }
};

// With holes 1 and 2 plugged the crab may be in 0, 3 or 4 only; over 300 draws it never repeats
// the hole it was in and reaches all three.
TEST_F(Crab, ItNeverComesOutOfTheSameHoleTwiceWhileAnotherIsOpenNorOfAClosedOne) {
    play();
    ASSERT_TRUE(room().IsUsable()) << log.raw();
    EXPECT_TRUE(room().IsEnableSolveBtn());
    EXPECT_TRUE(item("CRAB").IsVisible());
    ASSERT_NE(room().GetCurrentHole(), nullptr) << "out at once on entry";
    EXPECT_TRUE(playing("crab_movement"));
    plug({1, 2});
    std::set<int> seen;
    int previous = state();
    for (int i = 0; i < 300; ++i) {
        room().GenerateNewCrabPos();
        ASSERT_NE(state(), previous);
        ASSERT_TRUE(state() == 0 || state() == 3 || state() == 4) << state();
        EXPECT_EQ(room().GetCurrentHole(), room().GetHole(state()));
        previous = state();
        seen.insert(state());
    }
    EXPECT_EQ(seen.size(), 3u);

    // With only the target open, the target every time.
    plug({0, 3});
    // Plugging 0 and 3 as well leaves the target alone, the one case where the draw has a single
    // answer.
    EXPECT_TRUE(room().OnlyTargetClear());
    for (int i = 0; i < 20; ++i) {
        room().GenerateNewCrabPos();
        ASSERT_EQ(state(), cCrabPuzzleRoom::kTarget);
    }
}

// Traces the clock: 1.0 s is half the 2.0 s show time and the far end; 1.0 + 1.1 = 2.1 s is past
// it, so hidden; 1.5 s more ends the hidden time and it comes out of another hole.
TEST_F(Crab, ItRunsItsPathHidesAndComesOutElsewhere) {
    play();
    const int first = state();
    cDyrka* hole = room().GetCurrentHole();
    ASSERT_NE(hole, nullptr);
    EXPECT_FLOAT_EQ(item("CRAB").GetRotate(), hole->baseAngle);
    // Past the 0.3 s turn delay, so the random turn within the 0.4 range has moved it off its
    // hole's base angle.
    frame(1.0f);
    EXPECT_NEAR(item("CRAB").GetCoord().x, hole->end.x, 1) << "the far end at half the show time";
    EXPECT_NEAR(item("CRAB").GetCoord().y, hole->end.y, 1);
    EXPECT_NE(item("CRAB").GetRotate(), hole->baseAngle) << "turned at random past 0.3 s";
    frame(1.1f);
    EXPECT_FALSE(item("CRAB").IsVisible()) << "hidden past the show time";
    EXPECT_EQ(state(), first);
    frame(1.5f);
    EXPECT_TRUE(item("CRAB").IsVisible());
    EXPECT_NE(state(), first);
    EXPECT_TRUE(playing("crab_movement"));
}

TEST_F(Crab, ClosingItsHoleSendsItElsewhereAtOnceClosingAnotherDoesNot) {
    play();
    // Another hole, not the target.
    int other = 0;
    while (other == state() || other == cCrabPuzzleRoom::kTarget) ++other;
    const int before = state();
    click(holeItem(other));
    EXPECT_TRUE(item(kPlugs[other]).IsVisible());
    EXPECT_EQ(state(), before) << "another hole closed";
    // Closing a hole the crab is not in draws one RAVELLE_BAD_CRAB message.
    EXPECT_EQ(told("RAVELLE_BAD_CRAB"), 1u);
    while (state() == cCrabPuzzleRoom::kTarget) room().GenerateNewCrabPos();
    const int own = state();
    click(holeItem(own));
    EXPECT_TRUE(item(kPlugs[own]).IsVisible());
    EXPECT_NE(state(), own) << "its own hole closed under it";
    // GetDyrka of the new state must be a hole, so it came out somewhere after its own hole
    // closed.
    EXPECT_NE(room().GetDyrka(state()), nullptr);
}

TEST_F(Crab, TheTwigOnItsHoleWhileOthersAreOpenMakesItFlee) {
    for (const bool byTip : {false, true}) {
        // The twig's tip is 30 pixels above the cursor (palkaScykaDy = -30), so a cursor 30 pixels
        // below the hole's middle puts only the tip on the hole, e.g. middle y 14 gives cursor y
        // 44.
        SCOPED_TRACE(byTip ? "only the tip over the hole" : "the cursor over the hole");
        play();
        room().SetItemOnCursor(&item("TWIG"), nullptr, nullptr);
        const int before = state();
        CSpyItem& hole = holeItem(before);
        const int x = midX(hole), y = midY(hole) + (byTip ? 30 : 0);
        moveTo(x, y);
        frame(0);
        click(x, y);
        EXPECT_NE(state(), before);
        EXPECT_EQ(told("RAVELLE_FIRSTCLK_PALKA"), 1u);
        // Scaring the crab off leaves the twig on the cursor; only a catch at the target swaps it.
        EXPECT_EQ(room().GetItemOnCursor(), &item("TWIG"));
    }
}

// Hidden here means 2.5 s, past the 2.0 s show time but within the 1.5 s hidden time, so the crab
// is still in the target's state.
TEST_F(Crab, TheTwigCatchesItAtTheTargetWhetherOutOrHidden) {
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "hidden" : "out");
        play();
        plug({0, 1, 2, 3});
        room().GenerateNewCrabPos();
        ASSERT_EQ(state(), cCrabPuzzleRoom::kTarget);
        if (hidden) frame(2.5f);
        EXPECT_EQ(item("CRAB").IsVisible(), !hidden);
        room().SetItemOnCursor(&item("TWIG"), nullptr, nullptr);
        // Stopped before the click, so the sound checks below show only what the catch started and
        // stopped.
        hush();
        click(holeItem(4));
        EXPECT_FALSE(item("CRAB").IsVisible());
        EXPECT_EQ(room().GetCurrentHole(), nullptr);
        EXPECT_EQ(room().GetItemOnCursor(), &item("PALKA1"));
        EXPECT_TRUE(playing("crab_catch"));
        EXPECT_FALSE(playing("crab_movement"));
        // The catch alone does not win; the crystal has still to fall and a further click let the
        // crab go.
        EXPECT_FALSE(room().IsWon());
    }
}

// Over the target's hole the cursor keeps PALKA1; moved away to (10, 90) it becomes PALKA2 at the
// cursor and the crystal waits, to be shown with its drop sound on the next frame, its message
// told once.
TEST_F(Crab, DrawnAwayTheCrystalFallsOnceAndTheNextClickLetsTheCrabGo) {
    play();
    catchIt();
    frame(0);
    EXPECT_EQ(room().GetItemOnCursor(), &item("PALKA1")) << "held over the target's hole";
    EXPECT_FALSE(room().IsCrystalPending());
    hush();
    moveTo(10, 90);
    frame(0);
    EXPECT_EQ(room().GetItemOnCursor(), &item("PALKA2"));
    EXPECT_EQ(item("PALKA2").GetCoord().x, 10);
    EXPECT_TRUE(room().IsCrystalPending());
    frame(0);
    EXPECT_TRUE(item("CRISTAL").IsVisible());
    EXPECT_TRUE(playing("crab_earring_drop"));
    frame(0);
    EXPECT_EQ(told("RAVELLE_CRISTAL_DOWN"), 1u) << "once";
    hush();

    // A click away from the holes with PALKA2 held wins: the crab without a crystal goes back to
    // the target's hole and the cursor is emptied.
    click(30, 90);
    EXPECT_TRUE(room().IsWon());
    EXPECT_EQ(room().GetCrab(), &item("CRAB_BEZ_CRISTALA"));
    EXPECT_TRUE(item("CRAB_BEZ_CRISTALA").IsVisible());
    EXPECT_EQ(room().GetItemOnCursor(), nullptr);
    EXPECT_FALSE(item("PALKA2").IsVisible());
    EXPECT_EQ(room().GetCurrentHole(), room().GetHole(cCrabPuzzleRoom::kTarget));
    EXPECT_TRUE(item("CRISTAL").IsVisible()) << "shown again the frame after the win";
    EXPECT_FALSE(playing("crab_earring_drop")) << "only the first time after a reset";
    EXPECT_TRUE(playing("crab_movement"));
    // It runs home and stays.
    frame(2.1f);
    frame(2.0f);
    EXPECT_FALSE(item("CRAB_BEZ_CRISTALA").IsVisible());
    EXPECT_EQ(told("RAVELLE_CRISTAL_DOWN"), 1u);

    // A reset: the drop sounds again.
    room().Reset();
    EXPECT_EQ(room().GetCrab(), &item("CRAB"));
    EXPECT_FALSE(room().IsWon());
}

TEST_F(Crab, ItsMessagesCommentOnWrongMoves) {
    play();
    // A click on empty space, with holes open and no twig held, draws RAVELLE_BAD_CRAB.
    click(10, 90);
    EXPECT_EQ(told("RAVELLE_BAD_CRAB"), 1u) << "an empty click while holes are open";
    plug({0, 1, 2, 3});
    room().GenerateNewCrabPos();
    // With only the target open the empty click adds no second RAVELLE_BAD_CRAB, and a click on
    // the target's hole item without the twig draws RAVELLE_LASKHOLECLICK instead.
    click(10, 90);
    click(holeItem(4));
    EXPECT_EQ(told("RAVELLE_BAD_CRAB"), 1u);
    EXPECT_EQ(told("RAVELLE_LASKHOLECLICK"), 1u) << "the target's hole clicked without the twig";

    play();
    // Three of the four plug items carried on entry are not enough for RAVELLE_ALLITEMSFIND; the
    // fourth, LIGHTER, added before the next entry, brings it once.
    for (const char* name : {"CORK", "APPLE", "PACKET_OF_CIGARETTES"}) alice.inventory.AddItem(&card(name));
    room().Exit();
    room().Entry("Case", nullptr);
    EXPECT_EQ(told("RAVELLE_ALLITEMSFIND"), 0u);
    alice.inventory.AddItem(&card("LIGHTER"));
    room().Exit();
    room().Entry("Case", nullptr);
    EXPECT_EQ(told("RAVELLE_ALLITEMSFIND"), 1u);
}

TEST_F(Crab, APlugItemOnTheCursorShowsItsPlugCopyCentred) {
    play();
    struct Case {
        const char* card;
        const char* copy;  // "" for none
    };
    // Names match in any case ("Cork", "lighter"); each plug item has a copy with a 2 after its
    // plug's name, and the twig has none.
    const std::vector<Case> cases = {{"APPLE", "APPLE2"}, {"Cork", "PROBKA2"}, {"PACKET_OF_CIGARETTES", "SIGARETY2"},
                                     {"lighter", "ZIPPO2"}, {"TWIG", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        CSpyItem& held = std::string(c.card) == "TWIG" ? item("TWIG") : card(c.card);
        room().SetItemOnCursor(&held, nullptr, nullptr);
        moveTo(60, 70);
        frame(0);
        // The twig only has to run a frame without a copy; its case checks nothing more.
        if (*c.copy == '\0') continue;
        CSpyItem* copy = room().GetSpyItemManager().FindItem(c.copy);
        ASSERT_NE(copy, nullptr);
        // The cursor at (60, 70) puts the copy at (52, 62), 8 pixels up and left in each axis.
        EXPECT_EQ(copy->GetCoord().x, 52);
        EXPECT_EQ(copy->GetCoord().y, 62);
        // Emptied so the next case starts with no copy in place.
        room().SetItemOnCursor(nullptr, nullptr, nullptr);
    }
}

// The same close-up drawn through a sprite batch that notes every picture.
class CrabDrawn : public Crab {
protected:
    // The recording sprite is made only while the room is built, so it is the room's sprite that
    // records; the real factory is put back for later sprites, and draws made while building are
    // cleared.
    void SetUp() override {
        aGraphServer::s_createSprite = &gui_test::makeRecordingSprite;
        Crab::SetUp();
        aGraphServer::s_createSprite = &D3DXCreateSprite;
        gui_test::spriteDraws().clear();
    }
};

// The twig is held by its tip: whichever of its pictures follows the cursor
// is drawn with the tip's point (31, 173) of the picture, scaled by the
// picture's zoom, under the cursor, and is left hidden.
TEST_F(CrabDrawn, TheHeldTwigIsDrawnWithItsTipUnderTheCursor) {
    // A row gives the held item, the picture expected for it and the zoom set on that picture.
    struct Case {
        const char* held;     // the item on the cursor
        const char* picture;  // the picture drawn for it
        float zoomX, zoomY;
    };
    const std::vector<Case> cases = {
        {"TWIG", "PALKA", 1, 1}, {"TWIG", "PALKA", 0.5f, 2}, {"PALKA1", "PALKA1", 1, 1}, {"PALKA2", "PALKA2", 0.25f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.held) + " zoom " + std::to_string(c.zoomX) + "," + std::to_string(c.zoomY));
        play();
        CSpyItem& picture = item(c.picture);
        picture.SetZoom(D3DXVECTOR2(c.zoomX, c.zoomY), false);
        room().SetItemOnCursor(&item(c.held), nullptr, nullptr);
        moveTo(100, 90);
        frame(0);
        gui_test::spriteDraws().clear();
        // Only the item on the cursor is drawn here, so the one recorded draw is the twig's
        // picture.
        room().RenderItemOnCursor();
        const std::vector<gui_test::SpriteDraw> draws = gui_test::spriteDraws();
        ASSERT_EQ(draws.size(), 1u);
        // Cursor minus the tip point times zoom: at (100, 90) with zoom 0.5 by 2, x is 100 - 15.5
        // = 84.5 and y is 90 - 346 = -256.
        EXPECT_FLOAT_EQ(draws[0].position.x, 100 - 31 * c.zoomX);
        EXPECT_FLOAT_EQ(draws[0].position.y, 90 - 173 * c.zoomY);
        EXPECT_FLOAT_EQ(draws[0].scale.x, c.zoomX);
        EXPECT_FLOAT_EQ(draws[0].scale.y, c.zoomY);
        EXPECT_FALSE(picture.IsVisible());
        hush();
    }
}

// Solve first gets no plug items and no useful clicks, so only the base's steps run and no hole is
// closed; then with the twig carried and all four holes closed it wins.
TEST_F(Crab, SolveClosesWhatTheInventoryHoldsAndWinsOnlyWithTheHolesClosed) {
    play();
    for (const char* name : kHoleItems) alice.lines[name].useOnClick = false;
    room().SolvePuzzle();
    EXPECT_FALSE(room().IsWon()) << "plug items missing: the base passes only";
    EXPECT_FALSE(room().OnlyTargetClear());

    play();
    alice.inventory.AddItem(&item("TWIG"));
    plug({0, 1, 2, 3});
    room().SolvePuzzle();
    EXPECT_TRUE(room().IsWon());
    EXPECT_EQ(told("RAVELLE_CRISTAL_DOWN"), 1u);
    // The win takes the twig out of the inventory and leaves none of its three pictures shown or
    // stored.
    EXPECT_FALSE(alice.inventory.IsItemExist("TWIG"));
    // The crystal drops at once, for Solve's walk to take (Alice here may
    // not pick it): nothing is left for a later frame to show again.
    EXPECT_FALSE(room().IsCrystalPending());
    EXPECT_TRUE(item("CRISTAL").IsVisible());
    for (const char* twig : {"PALKA", "PALKA1", "PALKA2"}) {
        EXPECT_FALSE(item(twig).IsVisible());
        EXPECT_FALSE(item(twig).IsPlaceInInventory());
    }
    frame(0);
    EXPECT_TRUE(item("CRISTAL").IsVisible());
    alice.inventory.AddItem(&item("TWIG"));
    // A second Solve after the win leaves the newly carried twig where it is.
    room().SolvePuzzle();
    EXPECT_TRUE(alice.inventory.IsItemExist("TWIG")) << "after the win nothing more";
}

TEST_F(Crab, ASaveWhileItRunsResumesAtTheSamePointWithItsSound) {
    play();
    frame(0.5f);
    // 0.5 + 0.25 gives the 0.75 s timer the record must hold.
    frame(0.25f);
    const D3DXVECTOR2 at = item("CRAB").GetCoord();
    SaveWriter out;
    room().SaveSelf(nullptr, out);
    const std::string saved = game_test::written(out);
    {
        SaveReader in = game_test::readerOver(saved);
        CRoomBase::Record base;
        ASSERT_TRUE(CRoomBase::ReadRecord(in, "Hall", base));
        cCrabPuzzleRoom::Record record;
        ASSERT_TRUE(cCrabPuzzleRoom::ReadRecord(in, record)) << in.error();
        EXPECT_TRUE(in.atEnd());
        EXPECT_EQ(record.crabState, state());
        EXPECT_FLOAT_EQ(record.timer, 0.75f);
        EXPECT_EQ(record.crab, "Hall:CRAB");
        EXPECT_EQ(record.twig, "Hall:PALKA");
        // Seven knots as the record test lists them: start, end and start, with two control points
        // before each knot after the first.
        EXPECT_EQ(record.knots.size(), 7u) << "three knots and their control points";
        EXPECT_TRUE(record.crabSoundOn);
    }
    const int was = state();
    play();
    // Sounds stopped after the new build, so a playing movement sound after loading shows LoadSelf
    // started it.
    hush();
    SaveReader in = game_test::readerOver(saved);
    room().LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    EXPECT_EQ(state(), was);
    EXPECT_TRUE(playing("crab_movement"));
    EXPECT_EQ(room().GetCurrentHole(), room().GetHole(was));
    // One frame places the crab from the loaded path and timer, within 0.01 of where it stood when
    // saved.
    frame(0);
    EXPECT_NEAR(item("CRAB").GetCoord().x, at.x, 0.01);
    EXPECT_NEAR(item("CRAB").GetCoord().y, at.y, 0.01);
    EXPECT_FLOAT_EQ(room().GetTimer(), 0.75f);
}

TEST_F(Crab, TheRecordAsStoredAndTheRecordsItRefuses) {
    play();
    plug({0, 1, 2, 3});
    room().GenerateNewCrabPos();
    SaveWriter out;
    room().SaveSelf(nullptr, out);
    // Read straight over the writer's buffer so its position after the base record marks where the
    // crab's own part begins.
    SaveReader in(out.data(), out.size());
    CRoomBase::Record base;
    ASSERT_TRUE(CRoomBase::ReadRecord(in, "Hall", base));
    // The base record's bytes, put back in front of each altered part below.
    const std::string head = game_test::written(out).substr(0, out.size() - in.remaining());
    const std::string part(reinterpret_cast<const char*>(in.position()), in.remaining());
    const auto hole = [](float sx, float sy, float ex, float ey, float angle) {
        // Each hole is eight floats: two zeros, start x and y, end x and y, then its angle twice.
        return f32(0) + f32(0) + f32(sx) + f32(sy) + f32(ex) + f32(ey) + f32(angle) + f32(angle);
    };
    std::string knots;
    // Start, end, start, each knot after the first led by two control
    // points.
    for (const uint32_t y : {20u, 30u, 40u, 40u, 40u, 30u, 20u}) knots += u32(84) + u32(y);
    // Leads with state 4, the target after all four plugs, and a zero timer, then the two names
    // each ended by a zero byte.
    const std::string expected = u32(4) + f32(0) + bytes({0, 0, 0}) + z("Hall:CRAB") + z("Hall:PALKA") +
                                 hole(4, 20, 4, 40, 0) + hole(24, 20, 24, 40, 1) + hole(44, 20, 44, 40, 2) +
                                 hole(64, 20, 64, 40, 3) + hole(84, 20, 84, 40, 0) + u32(5) + u32(7) + knots +
                                 bytes({1});
    EXPECT_EQ(hex(part), hex(expected));

    struct Case {
        const char* what;
        size_t at;
        std::string bytes;
        // Where the room stands on the screen when the record is read.
        float roomX = 0;
    };
    // State 4 bytes, timer 4 bytes, 3 bytes, then "Hall:CRAB" with its zero (10) and "Hall:PALKA"
    // with its zero (11), giving 32 bytes before the first hole.
    const size_t holes = 4 + 4 + 3 + 10 + 11;
    // Five holes of 8 floats of 4 bytes make 160; two u32 follow, so the knots start 168 bytes
    // after the holes.
    const size_t firstKnot = holes + 160 + 4 + 4;
    const std::vector<Case> cases = {
        {"a sixth hole state", 0, u32(5)},
        {"a timer that is no number", 4, f32(std::numeric_limits<float>::quiet_NaN())},
        {"an endless start point", holes + 8, f32(std::numeric_limits<float>::infinity())},
        {"a start point no int holds", holes + 8, f32(1e30f)},
        {"an end point off the scene", holes + 4 * 32 + 20, f32(-40000)},
        {"a sixth current hole", holes + 160, u32(6)},
        {"a knot far above the scene", firstKnot + 4, u32(static_cast<uint32_t>(-40000))},
        {"a control point off the scene", firstKnot + 8, u32(40000)},
        // In the scene's range as picture points, but not once the room
        // stands 1000 pixels to the right.
        {"a knot the room's place carries off", firstKnot, u32(32000), 1000},
        {"a hole the room's place carries off", holes + 8, f32(32000), 1000},
        {"another crab", 4 + 4 + 3 + 5, "CRAb"},
    };
    // Every case must leave a failed reader and a room still in the state and hole it had before
    // the load.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string data = part;
        data.replace(c.at, c.bytes.size(), c.bytes);
        const std::string whole = head + data;
        play();
        // 32000 is in range as a picture point, but with the room moved 1000 pixels right it
        // becomes 33000, past the 32767 the other test holds the crab within.
        if (c.roomX != 0) room().SetScrCoord(D3DXVECTOR2(c.roomX, 0), nullptr);
        const int was = state();
        SaveReader bad = game_test::readerOver(whole);
        room().LoadSelf(nullptr, bad);
        EXPECT_TRUE(bad.failed());
        EXPECT_EQ(state(), was);
        EXPECT_NE(room().GetCurrentHole(), nullptr);
    }
}

// The section is cut from its header up to the next '[' or to the end; the section must be in the
// text, as erase at npos throws std::out_of_range.
std::string without(const std::string& text, const std::string& section) {
    std::string out = text;
    const size_t at = out.find("[" + section + "]");
    const size_t next = out.find('[', at + 1);
    out.erase(at, next == std::string::npos ? std::string::npos : next - at);
    return out;
}
// Changes only the first match, and `from` must be in the text.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

// Numbers of room.ini beyond what the crab can be saved with are held, each
// with one line naming the key: the crab runs, and what the room writes it
// reads back, its crab on the scene.
TEST_F(Crab, SettingsBeyondTheirRangesAreHeldAndItsSaveReadsBack) {
    struct Case {
        const char* what;
        std::string from;
        std::string to;
        const char* key;
    };
    const Case cases[] = {
        {"a hole far right", "APPLE = 4 20 4 40 0", "APPLE = 40053 20 4 40 0", "\"APPLE\" is 40053"},
        {"a hole far above", "TARGET = 84 20 84 40 0", "TARGET = 84 -90000 84 40 0", "\"TARGET\" is -90000"},
        {"a turn past any angle", "CrabRotateRange = 0.4", "CrabRotateRange = 1e38", "\"CrabRotateRange\""},
        {"a twig's tip far off", "palkaScykaDy = -30", "palkaScykaDy = 99999", "\"palkaScykaDy\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string sections = replaced(kSettings, c.from, c.to);
        // The target closable too, so that one hole alone can be left open.
        const std::string items = kItems + "[TARGET]\nObject = target\nVisible = 0\n";
        play(sections, items);
        // Each value out of range is logged once, by a line holding its key or value.
        EXPECT_EQ(log.count(c.key), 1u) << log.raw();
        ASSERT_TRUE(room().IsUsable());
        // Out of every hole in turn (the others closed), the whole run,
        // with a click beside it that the twig's tip takes.
        for (int s = 0; s < cCrabPuzzleRoom::kHoles; ++s) {
            // All plugs but the one of state s shown, and TARGET shown unless s is the target, so
            // the draw must land on s.
            for (int p = 0; p < 4; ++p) item(kPlugs[p]).SetVisible(p != s);
            item("TARGET").SetVisible(s != cCrabPuzzleRoom::kTarget);
            room().GenerateNewCrabPos();
            ASSERT_EQ(state(), s);
            for (int i = 0; i < 8; ++i) {
                click(500, 500, 0.25f);
                const D3DXVECTOR2 at = item("CRAB").GetCoord();
                // After each click the crab's point stays within ±32767 and its turn a finite
                // number, however far the setting lay.
                ASSERT_TRUE(std::fabs(at.x) <= 32767 && std::fabs(at.y) <= 32767) << at.x << " " << at.y;
                ASSERT_TRUE(std::isfinite(item("CRAB").GetRotate()));
            }
        }
        SaveWriter out;
        room().SaveSelf(nullptr, out);
        const std::string saved = game_test::written(out);
        play(sections, items);
        SaveReader in = game_test::readerOver(saved);
        room().LoadSelf(nullptr, in);
        EXPECT_FALSE(in.failed()) << in.error();
    }
}

// A row of settings or items the room cannot work with, and the line it must log once.
struct Lack {
    const char* what;
    std::string sections;
    std::string items;
    const char* logged;
};

class CrabSettings : public Crab, public testing::WithParamInterface<Lack> {};

// Logged once when built, an ordinary room; what it writes it reads back.
TEST_P(CrabSettings, LeaveAnOrdinaryRoomThatReadsBackWhatItWrites) {
    const Lack l = GetParam();
    // Each row leaves a room that is not usable and has no current hole; clicks, frames and Solve
    // then do nothing of the crab's own.
    play(l.sections, l.items);
    EXPECT_EQ(log.count(l.logged), 1u) << log.raw();
    EXPECT_FALSE(room().IsUsable());
    EXPECT_EQ(room().GetCurrentHole(), nullptr);
    click(10, 90);
    frame(5);
    EXPECT_TRUE(gui.messages.empty());
    room().SolvePuzzle();
    EXPECT_FALSE(room().IsWon());
    SaveWriter out;
    room().SaveSelf(nullptr, out);
    const std::string saved = game_test::written(out);
    play(l.sections, l.items);
    SaveReader in = game_test::readerOver(saved);
    room().LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    // The whole record is read, so what such a room writes is exactly what it reads.
    EXPECT_TRUE(in.atEnd());
}

INSTANTIATE_TEST_SUITE_P(
    Table, CrabSettings,
    testing::Values(Lack{"no crab", kSettings, without(kItems, "CRAB"), "no item CRAB"},
                    Lack{"no fallen-crystal twig", kSettings, without(kItems, "PALKA2"), "no item PALKA2"},
                    Lack{"no hole item", kSettings, without(kItems, "ZIPPO_DYR"), "no item ZIPPO_DYR"},
                    Lack{"a hole of four integers", replaced(kSettings, "PROBKA = 64 20 64 40 3", "PROBKA = 64 20 64 40"),
                         kItems, "five integers in PROBKA"},
                    Lack{"a hole key missing", replaced(kSettings, "APPLE = 4 20 4 40 0\n", ""), kItems,
                         "five integers in APPLE"}));

TEST_F(Crab, WithoutOptionsItStandsAtItsPathsStart) {
    // Only the coordinates page: with no show time the crab comes out and hides in each frame and
    // is always at its path's start.
    play(kCoords);
    ASSERT_TRUE(room().IsUsable());
    // No show time: out and hidden again in every frame, always at the
    // start of the hole it came out of.
    for (int i = 0; i < 3; ++i) {
        frame(0.5f);
        cDyrka* hole = room().GetCurrentHole();
        ASSERT_NE(hole, nullptr);
        EXPECT_EQ(item("CRAB").GetCoord().x, hole->start.x);
        EXPECT_EQ(item("CRAB").GetCoord().y, hole->start.y);
    }
}

TEST_F(Crab, WithNoOpenHoleItStaysInAndSaysSoOnce) {
    // The target plugged by an item of its name, the others closed.
    play(kSettings, kItems + "[TARGET]\nObject = target\n");
    plug({0, 1, 2, 3});
    // All five holes count as locked.
    EXPECT_EQ(room().GetLockedDyrkiCount(), 5);
    log.clear();
    room().GenerateNewCrabPos();
    // Two draws with no open hole log the line only once and leave the crab hidden with no hole.
    room().GenerateNewCrabPos();
    EXPECT_EQ(log.count("no open hole for the crab"), 1u) << log.raw();
    EXPECT_EQ(room().GetCurrentHole(), nullptr);
    EXPECT_FALSE(item("CRAB").IsVisible());

    // Only its own hole open: it comes out of it again.
    play(kSettings, kItems + "[TARGET]\nObject = target\n");
    const int own = state();
    for (int s = 0; s < 4; ++s)
        if (s != own) item(kPlugs[s]).SetVisible(true);
    // Its own hole as the one left open: the rule of never the same hole twice gives way and it
    // comes out of it again.
    room().GenerateNewCrabPos();
    EXPECT_EQ(state(), own);
    EXPECT_TRUE(item("CRAB").IsVisible());

    // No holes built.
    play(kOptions, kItems);
    EXPECT_EQ(log.count("Can not find page CrabPuzzleRoomCoords"), 1u) << log.raw();
    EXPECT_EQ(room().GetCurrentHole(), nullptr);
    frame(5);
}

}  // namespace
