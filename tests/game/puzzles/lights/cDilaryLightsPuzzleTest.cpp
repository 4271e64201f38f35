// The light box: three bulbs, items of a shelf room held by the personage,
// screwed into three sockets; the lights, bulb i burning in socket j, lie
// hidden over the sockets.
#include "game/puzzles/lights/cDilaryLightsPuzzle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <string>
#include <vector>

#include "device/ID3DXSprite.h"
#include "game/investigation/CPuzzleRoomKinds.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomsManager.h"
#include "game/rooms/RoomPlayFixture.h"
#include "game/save/SaveBytes.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "game/save/SavedGameInspector.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyItemManager.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gui/SpriteRecorder.h"

namespace {

using game_test::f32;
using game_test::hex;
using game_test::u32;
using game_test::written;
using game_test::z;

const std::string kTable =
    "[Table]\ncount = 3\noutsideLamp = BULB\nhole = SOCKET\ninsideLamp = _LIT_\n"
    "[GAME]\npagesCount = 1\nshowAfterReset = 0\n";
// The same box with two plates to turn and a cup on the bench below.
const std::string kTableAndPlates =
    "[Table]\ncount = 3\noutsideLamp = BULB\nhole = SOCKET\ninsideLamp = _LIT_\n"
    "[GAME]\npagesCount = 2\nshowAfterReset = 1\n";

class Lights : public rooms_test::RoomPlayTestOf<cDilaryLightsPuzzle> {
protected:
    // Sockets at x = 10, 40, 70; each light two pixels right of and below
    // its socket. `held` bulbs are in Alice's inventory at the entry. With
    // `plates`, two plates, BACK and NEXT below the sockets, and a cup.
    void play(int held = 3, const std::string& sections = kTable, bool plates = false) {
        // The items of an earlier play went with its rooms.
        alice.inventory.Reset();
        bulbs.clear();
        vorn_test::makeDirs(dir / "boxsounds");
        vorn_test::writeWav(dir / "boxsounds/bulb_setup.wav", 44100, 1, vorn_test::constantFrames(1000, 8192));
        dir.write("boxsounds/_sounds.list", "bulb_setup.wav 1\n");
        res->GetSoundManager()->AddListToTask(dir / "boxsounds/_sounds.list", "");
        (void)hall.release();
        std::vector<rooms_test::Square> squares;
        std::string items;
        for (int j = 1; j <= 3; ++j) {
            squares.push_back({"socket" + std::to_string(j), 10 + 30 * (j - 1), 10});
            items += "[SOCKET" + std::to_string(j) + "]\nObject = socket" + std::to_string(j) + "\n";
        }
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j) {
                const std::string name = std::to_string(i) + "_LIT_" + std::to_string(j);
                squares.push_back({"lit" + std::to_string(i) + std::to_string(j), 12 + 30 * (j - 1), 12});
                items += "[" + name + "]\nObject = lit" + std::to_string(i) + std::to_string(j) + "\nVisible = 0\n";
            }
        if (plates) {
            squares.insert(squares.end(),
                           {{"plate1", 10, 40}, {"plate2", 30, 40}, {"back", 10, 70}, {"next", 40, 70}, {"cup", 90, 70}});
            items += "[PAGE1]\nObject = plate1\n[PAGE2]\nObject = plate2\n[BACK]\nObject = back\n"
                     "[NEXT]\nObject = next\n[CUP]\nObject = cup\n";
        }
        build(squares, items, sections);
        hall.reset();
        dir.write("inv/Hall/room.ini", "[Room]\nClass = DilaryLightsPuzzle\n" + sections);
        writeRoom("Shelf", rooms_test::roomIni());
        log.clear();
        CPuzzleRoomKinds::EnterIntoRoomFactory();
        load("Hall\nShelf\n");
        hall.reset(dynamic_cast<cDilaryLightsPuzzle*>(&RoomsTest::room("Hall")));
        ASSERT_NE(hall, nullptr);
        RoomsTest::room("Shelf").Reset();
        for (int i = 1; i <= 3; ++i)
            bulbs.push_back(RoomsTest::room("Shelf").GetSpyItemManager().CreateEmptyItem(
                "BULB0" + std::to_string(i), "Shelf", D3DXVECTOR2(0, 0), 16, 16, true));
        // Made after the shelf's reset: bound to their pictures by a reset of
        // their own, and unlocked as the shelf's frames leave picked things.
        for (CSpyItem* b : bulbs) {
            b->Reset();
            b->Unlock();
        }
        for (int i = 0; i < held; ++i) alice.inventory.AddItem(bulbs[static_cast<size_t>(i)]);
        enter();
    }
    void TearDown() override {
        (void)hall.release();
        RoomPlayTestOf::TearDown();
    }
    cDilaryLightsPuzzle& box() { return *hall; }
    CSpyItem& bulb(int i) { return *bulbs[static_cast<size_t>(i - 1)]; }
    CSpyItem& light(int i, int j) { return item(std::to_string(i) + "_LIT_" + std::to_string(j)); }
    // From the inventory onto the cursor, as the side panel does.
    void carry(int i) {
        ASSERT_NE(alice.inventory.PopItem(bulb(i).GetName()), nullptr);
        box().SetItemOnCursor(&bulb(i), nullptr, nullptr);
    }
    // A click on the middle of socket j (where its light lies, when shown).
    void onSocket(int j) { click(18 + 30 * (j - 1), 18); }
    // Bulb i from the inventory into socket j.
    void put(int i, int j) {
        carry(i);
        onSocket(j);
    }
    CSpyItem* cursor() { return box().GetItemOnCursor(); }
    std::string record() {
        SaveWriter out;
        box().SaveSelf(nullptr, out);
        return written(out);
    }
    // The lights' part of a record: what follows the base room's and the
    // register's parts.
    std::string lightsPart(const std::string& saved) {
        SaveReader in = game_test::readerOver(saved);
        CRoomBase::Record base;
        cReservationsRegisterRoom::Record book;
        EXPECT_TRUE(CRoomBase::ReadRecord(in, box().GetName(), base));
        EXPECT_TRUE(cReservationsRegisterRoom::ReadRecord(in, book));
        return std::string(reinterpret_cast<const char*>(in.position()), in.remaining());
    }

    std::vector<CSpyItem*> bulbs;
};

// The box drawn through a sprite batch that writes down every picture.
class LightsDrawn : public Lights {
protected:
    void SetUp() override {
        aGraphServer::s_createSprite = &gui_test::makeRecordingSprite;
        Lights::SetUp();
        aGraphServer::s_createSprite = &D3DXCreateSprite;
    }
    // The pictures drawn in the ghost colour by one drawing of the room.
    std::vector<gui_test::SpriteDraw> ghosts() {
        gui_test::spriteDraws().clear();
        box().RenderAllItems();
        std::vector<gui_test::SpriteDraw> out;
        for (const gui_test::SpriteDraw& d : gui_test::spriteDraws())
            if (d.colour == 0x40FFFFFFu) out.push_back(d);
        gui_test::spriteDraws().clear();
        return out;
    }
};

TEST_F(Lights, ABulbInItsOwnSocketIsLockedThereAndPulses) {
    play();
    ASSERT_FALSE(box().IsSetupPending());
    EXPECT_TRUE(box().IsEnableSolveBtn());
    put(1, 1);
    EXPECT_EQ(cursor(), nullptr);
    EXPECT_TRUE(light(1, 1).IsVisible());
    EXPECT_TRUE(light(1, 1).IsHardLocked());
    EXPECT_FALSE(bulb(1).IsVisible());
    EXPECT_FALSE(box().GetMover().GetRects().at("SOCKET1").enabled);
    ASSERT_TRUE(box().GetFirstPulse().IsRunning());
    EXPECT_TRUE(sound("bulb_setup")->isPlaying());
    frame(0.2f);
    EXPECT_NEAR(light(1, 1).GetZoom().x, 1.4f, 1e-4);
    frame(0.2f);
    EXPECT_NEAR(light(1, 1).GetZoom().x, 1.0f, 1e-4);
    EXPECT_FALSE(box().IsWon());

    // A click on the fixed light does nothing.
    onSocket(1);
    EXPECT_EQ(cursor(), nullptr);
    EXPECT_TRUE(light(1, 1).IsVisible());
}

TEST_F(Lights, ABulbInAWrongSocketComesBackAndSwaps) {
    play();
    put(2, 1);
    EXPECT_TRUE(light(2, 1).IsVisible());
    EXPECT_FALSE(light(2, 1).IsLocked());
    EXPECT_FALSE(bulb(2).IsVisible());
    // Its light clicked: back on the cursor, the light hidden and remembered.
    onSocket(1);
    EXPECT_EQ(cursor(), &bulb(2));
    EXPECT_FALSE(light(2, 1).IsVisible());
    EXPECT_EQ(box().GetRememberedLight(), &light(2, 1));
    // Into socket 3, then bulb 3 into socket 2 ... and bulb 2 carried onto 3's.
    onSocket(3);
    put(3, 2);
    EXPECT_TRUE(light(2, 3).IsVisible());
    EXPECT_TRUE(light(3, 2).IsVisible());
    onSocket(3);
    ASSERT_EQ(cursor(), &bulb(2));
    onSocket(2);
    EXPECT_EQ(cursor(), nullptr);
    EXPECT_TRUE(light(2, 2).IsVisible()) << "bulb 2 in its own socket";
    EXPECT_TRUE(light(2, 2).IsHardLocked());
    EXPECT_FALSE(light(3, 2).IsVisible());
    EXPECT_TRUE(light(3, 3).IsVisible()) << "bulb 3 sent to the socket bulb 2 came from";
    EXPECT_TRUE(light(3, 3).IsHardLocked());
    // Two locked by one put: one pulse each.
    EXPECT_EQ(box().GetFirstPulse().GetItems().front(), &light(2, 2));
    EXPECT_EQ(box().GetSecondPulse().GetItems().front(), &light(3, 3));
    EXPECT_FALSE(box().IsWon());
    put(1, 1);
    EXPECT_TRUE(box().IsWon());
}

TEST_F(Lights, TheSetUpWaitsForEveryBulbAndRunsOnce) {
    play(2);
    EXPECT_TRUE(box().IsSetupPending());
    EXPECT_TRUE(box().GetMover().GetItems().empty());
    // A bulb carried over a socket stays on the cursor.
    put(1, 1);
    EXPECT_EQ(cursor(), &bulb(1));
    box().SetItemOnCursor(nullptr, nullptr, nullptr);
    alice.inventory.AddItem(&bulb(1));
    alice.inventory.AddItem(&bulb(3));
    box().Exit();
    box().Entry("Case", nullptr);
    EXPECT_FALSE(box().IsSetupPending());
    EXPECT_EQ(box().GetMover().GetItems().size(), 3u);
    box().Exit();
    box().Entry("Case", nullptr);
    EXPECT_EQ(box().GetMover().GetItems().size(), 3u);
    EXPECT_FALSE(log.contains("cann't add")) << log.raw();
}

// With no personage's inventory to take the bulbs from, the set-up waits
// and Solve takes no bulb.
TEST_F(Lights, WithoutAnInventoryTheSetUpWaitsAndSolveTakesNothing) {
    play(2);
    alice.inventory.AddItem(&bulb(3));
    personages.current = nullptr;
    box().Exit();
    box().Entry("Case", nullptr);
    EXPECT_TRUE(box().IsSetupPending());
    box().SolvePuzzle();
    EXPECT_TRUE(box().IsWon());
    EXPECT_EQ(alice.inventory.GetItemsCount(), 3u);
}

TEST_F(Lights, SolveTakesTheBulbsAndShowsTheOwnLightsThenRunsTheBasePasses) {
    play();
    put(2, 1);
    box().SolvePuzzle();
    EXPECT_TRUE(box().IsWon());
    EXPECT_EQ(alice.inventory.GetItemsCount(), 0u);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(light(i, i).IsVisible()) << i;
        EXPECT_FALSE(light(i, i).IsLocked()) << i;
    }
    EXPECT_FALSE(light(2, 1).IsVisible()) << "no second bulb burns in socket 1";
}

// Tables the room cannot set up, each logged once: a socket missing, a
// count beyond two-digit bulbs (held to 99, then short of sockets), a
// negative count.
TEST_F(Lights, TablesItCannotSetUpAreLogged) {
    const auto table = [](const std::string& count) {
        return "[Table]\ncount = " + count + "\noutsideLamp = BULB\nhole = SOCKET\ninsideLamp = _LIT_\n";
    };
    const struct {
        const char* what;
        std::string sections;
        const char* logged;
    } cases[] = {
        {"a missing socket", table("4"), "cDilaryLightsPuzzle <Hall>: no item \"SOCKET4\""},
        {"a count of a typo", table("100000000"), "key \"count\" is 100000000, beyond 0..99; read as 99"},
        {"a negative count", table("-3"), "key \"count\" is -3, beyond 0..99; read as 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        play(3, c.sections);
        EXPECT_EQ(log.count(c.logged), 1u) << log.raw();
        EXPECT_EQ(box().GetLamps().count, 0);
        (void)hall.release();
    }
}

TEST_F(Lights, RecordsBeforeAndAfterTheSetUpAndARoundTripIntoAFreshRoom) {
    play(2);
    SaveWriter pending;
    box().SaveSelf(nullptr, pending);
    EXPECT_EQ(hex(written(pending).substr(written(pending).size() - 1)), "01");

    (void)hall.release();
    play();
    put(1, 1);
    put(3, 2);
    ASSERT_EQ(cursor(), nullptr);
    SaveWriter out;
    box().SaveSelf(nullptr, out);
    const std::string saved = written(out);

    // A fresh room, not yet set up: the bulbs are found in the sockets by name.
    (void)hall.release();
    std::vector<D3DXVECTOR2> placed;
    for (const CSpyItem* b : bulbs) placed.push_back(b->GetCoord());
    play(0);
    ASSERT_TRUE(box().IsSetupPending());
    for (size_t i = 0; i < placed.size(); ++i) bulbs[i]->SetCoord(placed[i]);
    SaveReader in = game_test::readerOver(saved);
    box().LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    EXPECT_FALSE(box().IsSetupPending());
    SaveWriter again;
    box().SaveSelf(nullptr, again);
    EXPECT_EQ(hex(written(again)), hex(saved));
}

// A click on a socket beside the light burning in it (on the socket's rim,
// off the light) is the puzzle's and does nothing, with or without a bulb
// carried: only the light itself gives its bulb back.
TEST_F(Lights, AClickOnASocketBesideItsLightDoesNothing) {
    for (const bool carrying : {false, true}) {
        SCOPED_TRACE(carrying ? "bulb 3 carried" : "nothing carried");
        play();
        put(2, 1);
        if (carrying) carry(3);
        CSpyItem* const carried = cursor();
        click(11, 11);
        EXPECT_EQ(cursor(), carried);
        EXPECT_TRUE(light(2, 1).IsVisible());
        EXPECT_FALSE(light(3, 1).IsVisible());
        EXPECT_FALSE(bulb(2).IsVisible());
        EXPECT_EQ(box().GetRememberedLight(), nullptr);
        (void)hall.release();
    }
}

// A swap that locks two own lights while a third own light shows unlocked:
// all three are locked by the one put; the third joins the second pulse
// and swings about the second light's centre, and the box is won.
TEST_F(Lights, AThirdLightLockedByOnePutJoinsTheSecondPulse) {
    play();
    put(2, 1);
    put(1, 2);
    onSocket(2);
    ASSERT_EQ(cursor(), &bulb(1));
    light(3, 3).SetVisible(true);
    onSocket(1);
    EXPECT_EQ(cursor(), nullptr);
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(light(i, i).IsHardLocked()) << i;
    EXPECT_FALSE(light(2, 1).IsVisible()) << "bulb 2 left socket 1";
    ASSERT_EQ(box().GetFirstPulse().GetItems(), (std::list<CSpyItem*>{&light(1, 1)}));
    ASSERT_EQ(box().GetSecondPulse().GetItems(), (std::list<CSpyItem*>{&light(2, 2), &light(3, 3)}));
    EXPECT_TRUE(box().IsWon());

    // At the peak the second light (at 42, 12, 16 wide) keeps its centre;
    // the third keeps its offset to it, grown 1.4 times.
    frame(0.2f);
    EXPECT_NEAR(light(3, 3).GetZoom().x, 1.4f, 1e-4);
    EXPECT_NEAR(light(2, 2).GetCoord().x, 42 - 0.4f * 8, 1e-3);
    EXPECT_NEAR(light(3, 3).GetCoord().x, 42 - 0.4f * 8 + 30 * 1.4f, 1e-3);
    EXPECT_NEAR(light(3, 3).GetCoord().y, 12 - 0.4f * 8, 1e-3);
    frame(0.2f);
    EXPECT_FALSE(box().GetSecondPulse().IsRunning());
    EXPECT_NEAR(light(3, 3).GetZoom().x, 1.0f, 1e-4);
    EXPECT_EQ(light(3, 3).GetCoord().x, 72.0f);
    EXPECT_EQ(light(3, 3).GetCoord().y, 12.0f);
}

// A bulb taken back out of a socket is carried: over an empty, open socket
// the room draws the bulb's light for that socket once, faintly, where the
// light lies; over an occupied or a closed socket, or over none, nothing.
TEST_F(LightsDrawn, ACarriedBulbPreviewsItsLightInAnEmptyOpenSocket) {
    play();
    put(3, 2);
    put(1, 1);
    put(2, 3);
    onSocket(3);
    ASSERT_EQ(cursor(), &bulb(2));
    const struct {
        const char* what;
        int x, y;
        bool drawn;
    } cases[] = {{"socket 3, empty", 78, 18, true},
                 {"socket 2, bulb 3 in it", 48, 18, false},
                 {"socket 1, closed", 18, 18, false},
                 {"over no socket", 100, 80, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        moveTo(c.x, c.y);
        frame();
        const std::vector<gui_test::SpriteDraw> drawn = ghosts();
        if (!c.drawn) {
            EXPECT_TRUE(drawn.empty());
            continue;
        }
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].position.x, 72.0f);
        EXPECT_EQ(drawn[0].position.y, 12.0f);
        EXPECT_FALSE(light(2, 3).IsVisible()) << "only previewed";
        EXPECT_EQ(light(2, 3).GetColor(), 0xFFFFFFFFu);
    }

    // In a fresh box, a bulb taken from the strip shows its ghost as well,
    // with no press on the room before.
    (void)hall.release();
    play();
    carry(1);
    moveTo(18, 18);
    frame();
    const std::vector<gui_test::SpriteDraw> drawn = ghosts();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].position.x, 12.0f);
    EXPECT_EQ(drawn[0].position.y, 12.0f);
}

// Reset opens every socket and forgets the taken light and the pulses; the
// bulbs stay registered, and the box plays again from the start.
TEST_F(Lights, ResetOpensTheSocketsWithoutASecondSetUp) {
    play();
    put(2, 1);
    onSocket(1);
    onSocket(2);
    ASSERT_TRUE(light(2, 2).IsHardLocked());
    ASSERT_NE(box().GetRememberedLight(), nullptr);
    box().SolvePuzzle();
    ASSERT_TRUE(box().IsWon());
    log.clear();

    box().Reset();
    EXPECT_FALSE(box().IsWon());
    EXPECT_EQ(box().GetRememberedLight(), nullptr);
    EXPECT_FALSE(box().GetFirstPulse().IsRunning());
    for (const auto& [name, place] : box().GetMover().GetRects()) EXPECT_TRUE(place.enabled) << name;
    EXPECT_EQ(box().GetMover().GetItems().size(), 3u);
    EXPECT_FALSE(box().IsSetupPending());
    EXPECT_FALSE(light(2, 2).IsVisible());
    EXPECT_FALSE(light(2, 2).IsHardLocked());
    box().Entry("Case", nullptr);
    frame(0);
    EXPECT_EQ(box().GetMover().GetItems().size(), 3u);
    alice.inventory.AddItem(&bulb(2));
    put(2, 2);
    EXPECT_TRUE(light(2, 2).IsHardLocked());
    EXPECT_FALSE(log.contains("cann't add")) << log.raw();
}

// Before the win every click over an item is the puzzle's: NEXT turns no
// plate. Solved, the plates turn, and a second Solve runs the base room's
// passes.
TEST_F(Lights, ThePlatesTurnOnlyAfterTheWin) {
    play(3, kTableAndPlates, true);
    alice.lines["CUP"].pick = true;
    click(item("NEXT"));
    EXPECT_EQ(box().GetCurrentPage(), 1);
    box().SolvePuzzle();
    ASSERT_TRUE(box().IsWon());
    EXPECT_EQ(alice.count("pick:CUP"), 0u) << "the puzzle's own Solve";
    click(item("NEXT"));
    EXPECT_EQ(box().GetCurrentPage(), 2);
    box().SolvePuzzle();
    EXPECT_EQ(alice.count("pick:CUP"), 1u) << "the base passes ran";
}

// The lights' part of a record: the set-up flag alone while pending; once
// set up, the mover's record (three bulbs, three sockets in name order),
// both pulses, won and the remembered light.
TEST_F(Lights, TheRecordsAsBytes) {
    play(2);
    EXPECT_EQ(hex(lightsPart(record())), "01");

    (void)hall.release();
    play();
    put(2, 1);
    onSocket(1);
    onSocket(2);
    frame(0.1f);
    const auto rect = [](int x) { return game_test::bytes({x, 0, 10, 0, 18, 0, 18, 0}); };
    const auto socket = [&](int x, bool open) { return rect(x) + rect(x) + game_test::bytes({open ? 1 : 0}); };
    const std::string pulseTimes = f32(0.4f) + f32(1.0f) + f32(1.4f) + f32(1.0f);
    const std::string expected =
        game_test::bytes({0}) +
        // the mover: bulbs enabled, the sockets, the flags, the ghost colour
        game_test::bytes({1, 1, 1}) + socket(10, true) + socket(40, false) + socket(70, true) +
        game_test::bytes({1, 1, 1}) + u32(0x40FFFFFF) +
        // the last action (none in the frame of the release) and what it
        // put where, the ghost shown, the active item cleared at the lock
        u32(0) + z("SOCKET2") + z("") + z("Shelf:BULB02") + game_test::bytes({1}) + f32(40) + f32(10) +
        game_test::bytes({0}) + z("") + z("") +
        // the first pulse 0.1 s in, holding the light's state at the lock
        u32(1) + z("Hall:2_LIT_2") + pulseTimes + f32(0.1f) + game_test::bytes({1}) + u32(1) + f32(1) + f32(1) +
        f32(42) + f32(12) + z("Hall:2_LIT_2") +
        // the second pulse idle, won, the light bulb 2 was taken from
        u32(0) + pulseTimes + f32(0.4f) + game_test::bytes({0}) + u32(0) + game_test::bytes({0}) +
        z("Hall:2_LIT_1");
    EXPECT_EQ(hex(lightsPart(record())), hex(expected));

    // The inspector's reader takes the box's shape from the record: three
    // bulbs and sockets, and no page buttons.
    const std::string saved = record();
    SaveReader in = game_test::readerOver(saved);
    CRoomBase::Record base;
    cDilaryLightsPuzzle::Record read;
    ASSERT_TRUE(CRoomBase::ReadRecord(in, box().GetName(), base));
    ASSERT_TRUE(cDilaryLightsPuzzle::ReadRecord(in, read)) << in.error();
    EXPECT_TRUE(in.atEnd());
    EXPECT_TRUE(read.base.menu.buttons.empty());
    EXPECT_EQ(read.mover.itemsEnabled.size(), 3u);
    EXPECT_EQ(read.mover.places.size(), 3u);
    EXPECT_EQ(read.firstPulse.items, std::list<std::string>{"Hall:2_LIT_2"});
    EXPECT_EQ(read.remembered, "Hall:2_LIT_1");
}

// Records that do not fit the box are refused and change nothing: into the
// set-up box, and into a fresh box that would set itself up to read one.
TEST_F(Lights, RecordsThatDoNotFitAreRefused) {
    play();
    put(2, 1);
    onSocket(1);
    onSocket(2);
    const std::string saved = record();
    const size_t own = saved.size() - lightsPart(saved).size();
    const size_t actionAt = own + 1 + 3 + 3 * 17 + 3 + 4;
    const size_t rememberedAt = saved.size() - z("Hall:2_LIT_1").size();
    std::string badAction = saved;
    badAction.replace(actionAt, 4, u32(4));
    const std::string pulseTimes = f32(0.4f) + f32(1.0f) + f32(1.4f);
    auto swapped = [&](const std::string& from, const std::string& to) {
        return game_test::swapped(saved, from, to, own);
    };
    // `judged`: the save inspector, without the rooms, refuses it too;
    // else it says what it could not judge.
    const struct {
        const char* what;
        std::string data;
        bool judged;
    } bad[] = {{"a remembered socket", saved.substr(0, rememberedAt) + z("Hall:SOCKET1"), false},
               {"a remembered light not there", saved.substr(0, rememberedAt) + z("Hall:2_LIT_9"), false},
               {"a bulb put last that is not there", swapped(z("Shelf:BULB02"), z("Shelf:BULB09")), false},
               {"a last action of 4", badAction, true},
               {"a pulse of a socket", swapped(u32(1) + z("Hall:2_LIT_2") + pulseTimes, u32(1) + z("Hall:SOCKET1") + pulseTimes), false},
               {"a pulse of an item not there", swapped(u32(1) + z("Hall:2_LIT_2") + pulseTimes, u32(1) + z("Hall:9_LIT_9") + pulseTimes), false},
               {"a pulse zoom not a number", swapped(pulseTimes, f32(0.4f) + f32(NAN) + f32(1.4f)), true},
               {"cut short", saved.substr(0, saved.size() - 1), true}};
    box().Reset();
    frame(0);
    const std::string before = record();
    const std::string file = dir / "copy.dat";
    for (const auto& b : bad) {
        SCOPED_TRACE(b.what);
        SaveReader in = game_test::readerOver(b.data);
        box().LoadSelf(nullptr, in);
        EXPECT_TRUE(in.failed());
        EXPECT_EQ(hex(record()), hex(before));
        game_test::RawRecord raw(box().GetEntityName(), b.data);
        const vorn_test::CommandRun dump = inspect(VORN_SAVEDUMP, file, raw);
        if (b.judged) {
            EXPECT_EQ(dump.status, 1) << dump.out;
            EXPECT_NE(dump.out.find("  refused: the light box's part: "), std::string::npos) << dump.out;
        } else {
            EXPECT_EQ(dump.status, 0) << dump.out;
            EXPECT_NE(dump.out.find("  not judged here (the room as built): "), std::string::npos) << dump.out;
        }
    }

    (void)hall.release();
    play(0);
    ASSERT_TRUE(box().IsSetupPending());
    const std::string fresh = record();
    for (const auto& b : bad) {
        SCOPED_TRACE(b.what);
        SaveReader in = game_test::readerOver(b.data);
        box().LoadSelf(nullptr, in);
        EXPECT_TRUE(in.failed());
        EXPECT_TRUE(box().IsSetupPending());
        EXPECT_TRUE(box().GetMover().GetItems().empty());
        EXPECT_EQ(hex(record()), hex(fresh));
    }
}

}  // namespace
