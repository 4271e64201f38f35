// The rotating-disk box on a close-up of the demo's shape written at test
// time: pieces shown on the cursor, seated from the inventory, turned by
// clicks and drags, validated by a pulse; the win and its fade, Solve, the
// settings it cannot live with, and the record.

#include "game/puzzles/diskbox/cChineseBoxPuzzleRoom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/investigation/CPuzzleRoomKinds.h"
#include "game/rooms/CRoomsManager.h"
#include "game/rooms/RoomPlayFixture.h"
#include "game/rooms/RoomRecordPart.h"
#include "game/save/SaveBytes.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyObject.h"
#include "platform/MacInput.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/aSoundManager.h"

namespace {

using game_test::hex;

constexpr float kDegree = 3.14159265f / 180;
const char* const kSounds[] = {"chinbox_itemvalidated", "chinbox_clickitem", "chinbox_putitem", "chinbox_open",
                               "chinbox_rotating"};
const std::string kAngles = "[Angles]\ndisks = 36\nelements = 4\n";
const std::string kConnections =
    "[Connections]\nDISK1 = BoxDisk1\nDISK2 = BoxDisk2\nDISK3 = BoxDisk3\nDISK4 = BoxDisk4\nDISK5 = BoxDisk5\n"
    "ELEMENT1 = BoxJade1\nELEMENT2 = BoxJade2\nELEMENT3 = BoxJade3\nELEMENT4 = BoxJade4\n";
const std::string kTimer = "[Timer]\ntimeofhide = 1.5\n";
const std::string kAutoRotate = "[AutoRotate]\nzoom1 = 1.3\nzoom2 = 1.2\n";
const std::string kSettings = kAngles + kConnections + kTimer + kAutoRotate;

std::string pieceItems() {
    std::string items;
    for (int n = 1; n <= 5; ++n)
        items += "[DISK" + std::to_string(n) + "]\nObject = disk" + std::to_string(n) + "\nVisible = 0\n[BoxDisk" +
                 std::to_string(n) + "]\nObject = card" + std::to_string(n) + "\n";
    for (int n = 1; n <= 4; ++n)
        items += "[ELEMENT" + std::to_string(n) + "]\nObject = element" + std::to_string(n) + "\nVisible = 0\n[BoxJade" +
                 std::to_string(n) + "]\nObject = card" + std::to_string(n + 5) + "\n";
    return items;
}
const std::string kItems = pieceItems() +
                           "[COVER]\nObject = cover\n[LIGHTS]\nObject = lights\n"
                           "[BOXISOPEN]\nObject = open\nVisible = 0\n";

class Box : public rooms_test::RoomPlayTestOf<cChineseBoxPuzzleRoom> {
protected:
    // The room "Hall": disks 1 to 5 hidden along the top (x 4, 24, .. 84),
    // elements 1 to 4 hidden below them (y 40), the cover and lights at the
    // right; the nine inventory cards off the picture; the sounds shared.
    void play(const std::string& sections = kSettings, const std::string& items = kItems) {
        std::srand(7);
        addSounds("boxsounds", kSounds);
        (void)hall.release();
        std::vector<rooms_test::Square> squares = {{"cover", 100, 80}, {"lights", 100, 60}, {"open", 84, 60}};
        for (int n = 1; n <= 5; ++n) squares.push_back({"disk" + std::to_string(n), 4 + 20 * (n - 1), 4});
        for (int n = 1; n <= 4; ++n) squares.push_back({"element" + std::to_string(n), 4 + 20 * (n - 1), 40});
        for (int n = 1; n <= 9; ++n) squares.push_back({"card" + std::to_string(n), 200 + 20 * n, 200});
        build(squares, items, sections);
        hall.reset();
        dir.write("inv/Hall/room.ini", "[Room]\nClass = ChineseBoxPuzzleRoom\n" + sections);
        log.clear();
        CPuzzleRoomKinds::EnterIntoRoomFactory();
        load("Hall\n");
        hall.reset(dynamic_cast<cChineseBoxPuzzleRoom*>(&RoomsTest::room("Hall")));
        ASSERT_NE(hall, nullptr);
        enter();
        hush();
    }
    void TearDown() override {
        hush();
        (void)hall.release();
        RoomPlayTestOf::TearDown();
    }
    void hush() {
        for (const char* name : kSounds)
            if (aSound* s = res->GetSoundManager()->GetSound(name, "")) s->stop();
        silence();
    }
    bool playing(const char* name) { return res->GetSoundManager()->GetSound(name, "")->isPlaying(); }

    cChineseBoxPuzzleRoom& room() { return *hall; }
    CSpyItem& disk(int n) { return item("DISK" + std::to_string(n)); }
    CSpyItem& element(int n) { return item("ELEMENT" + std::to_string(n)); }
    static int diskX(int n) { return 4 + 20 * (n - 1) + 8; }
    static int elementX(int n) { return 4 + 20 * (n - 1) + 8; }
    // The card on the cursor, its piece then turned to the angle, the mouse
    // brought to (x, y) and clicked there.
    void seat(const std::string& card, CSpyItem& piece, float degrees, int x, int y) {
        room().SetItemOnCursor(&item(card), nullptr, nullptr);
        piece.SetRotate(degrees * kDegree);
        moveTo(x, y);
        frame(0);
        click(x, y);
    }
    void seatDisk(int n, float degrees) { seat("BoxDisk" + std::to_string(n), disk(n), degrees, diskX(n), 12); }
    void seatElement(int n, float degrees) {
        seat("BoxJade" + std::to_string(n), element(n), degrees, elementX(n), 48);
    }
    // Every piece seated upright but disk 5, which stands at the angle.
    void seatAllBut5(float degrees) {
        for (int n = 1; n <= 4; ++n) seatDisk(n, 0);
        for (int n = 1; n <= 4; ++n) seatElement(n, 0);
        seatDisk(5, degrees);
        hush();
    }
    // A drag of disk 5 about its centre (20, 12) from straight below
    // through the angle; released unless told.
    void dragDisk5(float degrees, bool release = true) {
        const int cx = diskX(5), cy = 12;
        moveTo(cx, cy + 5);
        MacSetMouseButtons(1);
        frame(0);
        const float a = degrees * kDegree;
        // 100 pixels out, inside the 160 x 120 window.
        moveTo(cx + static_cast<int>(std::lround(100 * std::sin(a))), cy + static_cast<int>(std::lround(100 * std::cos(a))));
        frame(0);
        if (!release) return;
        MacSetMouseButtons(0);
        frame(0);
    }
    float zoomOf(CSpyItem& it) { return it.GetZoom().x; }
    static float degreesOf(CSpyItem& it) {
        float d = std::fmod(it.GetRotate() / kDegree, 360.0f);
        return d < 0 ? d + 360 : d;
    }
};

TEST_F(Box, RegistersNinePiecesWithTargetsAtTheirPlaces) {
    play();
    ASSERT_TRUE(room().IsUsable()) << log.raw();
    EXPECT_TRUE(room().IsEnableSolveBtn());
    EXPECT_EQ(room().GetDiskRotator().GetSteps(), 36);
    EXPECT_EQ(room().GetElementRotator().GetSteps(), 4);
    EXPECT_EQ(room().GetDiskRotator().GetItems().size(), 5u);
    EXPECT_EQ(room().GetElementRotator().GetItems().size(), 4u);
    EXPECT_EQ(room().GetDiskRotator().GetSound(), res->GetSoundManager()->GetSound("chinbox_rotating", ""));
    const std::list<std::string> names = {"BoxDisk1", "BoxDisk2", "BoxDisk3", "BoxDisk4", "BoxDisk5",
                                          "BoxJade1", "BoxJade2", "BoxJade3", "BoxJade4"};
    EXPECT_EQ(room().GetPieceNames(), names);
    struct Target {
        const char* name;
        int x, y;
    };
    const std::vector<Target> targets = {{"rgroup1", 4, 4},      {"rgroup5", 84, 4},     {"rect_group6", 4, 40},
                                         {"rect_group9", 64, 40}};
    for (const Target& t : targets) {
        CSpyItem* marker = room().GetSpyItemManager().FindItem(t.name);
        ASSERT_NE(marker, nullptr) << t.name;
        EXPECT_FALSE(marker->IsVisible());
        EXPECT_EQ(marker->GetWidth(), 3);
        EXPECT_EQ(marker->GetCoord().x, t.x) << t.name;
        EXPECT_EQ(marker->GetCoord().y, t.y) << t.name;
    }
    EXPECT_EQ(room().GetElementHoles().GetHoles().size(), 4u);
    EXPECT_EQ(room().GetFade().GetItems().size(), 11u) << "nine pieces, the cover and the lights";
    EXPECT_FLOAT_EQ(room().GetElementPeak(), 1.3f);
    EXPECT_FLOAT_EQ(room().GetDiskPeak(), 1.2f);
    EXPECT_FALSE(room().IsWon());
    EXPECT_FALSE(log.contains("Cann't find")) << log.raw();
}

TEST_F(Box, ACardOnTheCursorShowsItsPieceAtASnappedRandomAngleAboveTheMouse) {
    play();
    for (const char* card : {"BoxDisk2", "BoxJade3"}) {
        SCOPED_TRACE(card);
        CSpyItem& piece = card[3] == 'D' ? disk(2) : element(3);
        const float step = card[3] == 'D' ? 10 : 90;
        room().SetItemOnCursor(&item(card), nullptr, nullptr);
        const float d = degreesOf(piece);
        EXPECT_NEAR(d / step, std::round(d / step), 1e-3) << d;
        moveTo(60, 50);
        frame(0);
        EXPECT_EQ(piece.GetCoord().x, 60);
        EXPECT_EQ(piece.GetCoord().y, 42) << "half its height above the mouse";
        EXPECT_EQ(room().GetItemOnCursor(), &item(card));
        room().SetItemOnCursor(nullptr, nullptr, nullptr);
    }
    // An item that stands for no piece is the base room's.
    room().SetItemOnCursor(&item("COVER"), nullptr, nullptr);
    EXPECT_EQ(room().GetItemOnCursor(), &item("COVER"));
}

TEST_F(Box, ADiskIsSeatedFromAnywhereAndAnElementOnlyOverItsPlace) {
    play();
    room().SetItemOnCursor(&item("BoxDisk3"), nullptr, nullptr);
    disk(3).SetRotate(30 * kDegree);
    click(100, 30);
    EXPECT_TRUE(disk(3).IsVisible());
    EXPECT_EQ(disk(3).GetCoord().x, 44);
    EXPECT_EQ(disk(3).GetCoord().y, 4);
    EXPECT_FALSE(item("BoxDisk3").IsVisible());
    EXPECT_EQ(room().GetItemOnCursor(), nullptr);
    EXPECT_TRUE(playing("chinbox_putitem"));
    EXPECT_FALSE(room().GetPulse().IsRunning());
    hush();

    room().SetItemOnCursor(&item("BoxJade2"), nullptr, nullptr);
    moveTo(100, 30);
    frame(0);
    click(100, 30);
    EXPECT_FALSE(element(2).IsVisible()) << "not over its place";
    EXPECT_EQ(room().GetItemOnCursor(), &item("BoxJade2"));
    EXPECT_FALSE(playing("chinbox_putitem"));
    moveTo(elementX(1), 48);
    frame(0);
    click(elementX(1), 48);
    EXPECT_FALSE(element(2).IsVisible()) << "another element's place";
    moveTo(elementX(2), 48);
    frame(0);
    click(elementX(2), 48);
    EXPECT_TRUE(element(2).IsVisible());
    EXPECT_EQ(element(2).GetCoord().x, 24);
    EXPECT_EQ(element(2).GetCoord().y, 40);
    EXPECT_TRUE(element(2).IsHardLocked()) << "its hole is filled";
    EXPECT_EQ(room().GetItemOnCursor(), nullptr);
    EXPECT_TRUE(playing("chinbox_putitem"));
}

TEST_F(Box, AnElementOffUprightTurnsOneStepAClickAndIsPulsedWhenUpright) {
    play();
    seatElement(1, 180);
    EXPECT_FALSE(room().GetPulse().IsRunning()) << "seated off upright";
    struct Click {
        float degrees;
        bool sound;
        bool pulse;
    };
    const std::vector<Click> clicks = {{270, true, false}, {0, true, true}, {0, false, false}, {0, false, false}};
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.degrees);
        hush();
        frame(1);  // any pulse is over
        click(element(1));
        EXPECT_NEAR(degreesOf(element(1)), c.degrees, 1e-3);
        EXPECT_EQ(playing("chinbox_clickitem"), c.sound);
        EXPECT_EQ(playing("chinbox_itemvalidated"), c.pulse);
        EXPECT_EQ(room().GetPulse().IsRunning(), c.pulse);
    }
    // Seated upright, an element is pulsed at once at its own peak.
    seatElement(2, 0);
    ASSERT_TRUE(room().GetPulse().IsRunning());
    frame(0.1f);
    frame(0.1f);
    EXPECT_FLOAT_EQ(zoomOf(element(2)), 1.3f) << "the peak at 0.2 s";
    frame(0.2f);
    EXPECT_FALSE(room().GetPulse().IsRunning());
    EXPECT_FLOAT_EQ(zoomOf(element(2)), 1.0f);
}

TEST_F(Box, DisksUprightUnderTheMouseOrAfterADragArePulsedAndLocked) {
    play();
    seatDisk(1, 0);
    EXPECT_TRUE(room().GetPulse().IsRunning());
    EXPECT_TRUE(disk(1).IsHardLocked());
    EXPECT_TRUE(playing("chinbox_itemvalidated"));
    frame(0.1f);
    frame(0.1f);
    EXPECT_FLOAT_EQ(zoomOf(disk(1)), 1.2f);
    frame(0.5f);
    hush();

    // Upright but put down away from it: not validated until dragged.
    room().SetItemOnCursor(&item("BoxDisk2"), nullptr, nullptr);
    disk(2).SetRotate(0);
    click(100, 90);
    EXPECT_TRUE(disk(2).IsVisible());
    EXPECT_FALSE(disk(2).IsHardLocked());
    EXPECT_FALSE(room().GetPulse().IsRunning());

    // Off upright: neither; a drag back and a release validate it.
    seatDisk(5, 30);
    EXPECT_FALSE(disk(5).IsHardLocked());
    EXPECT_FALSE(room().GetPulse().IsRunning());
    dragDisk5(-10);
    EXPECT_NEAR(degreesOf(disk(5)), 20, 1e-3) << "dragged, released, snapped, not upright";
    EXPECT_FALSE(disk(5).IsHardLocked());
    dragDisk5(-19);
    EXPECT_NEAR(degreesOf(disk(5)), 0, 1e-3);
    EXPECT_TRUE(disk(5).IsHardLocked());
    EXPECT_TRUE(room().GetPulse().IsRunning());
    EXPECT_FALSE(playing("chinbox_rotating"));
    // Locked: no more turning.
    dragDisk5(90);
    EXPECT_NEAR(degreesOf(disk(5)), 0, 1e-3);
}

// A drag turns a disk by the steps it covers (36 to a turn here, ten
// degrees each) as it goes: round the rim a degree a frame, as a hand
// drags, the disk stands on a whole step in every frame, where a release
// leaves it, and reaches upright when the drag has covered its steps.
TEST_F(Box, ADragTurnsADiskStepByStepAsItCoversTheSteps) {
    play();
    seatAllBut5(40);
    const int cx = diskX(5), cy = 12;
    moveTo(cx, cy + 5);
    MacSetMouseButtons(1);
    frame(0);
    std::set<int> stood;
    for (int d = 0; d >= -40; --d) {
        const float a = static_cast<float>(d) * kDegree;
        moveTo(cx + static_cast<int>(std::lround(30 * std::sin(a))), cy + static_cast<int>(std::lround(30 * std::cos(a))));
        frame(0);
        const float at = degreesOf(disk(5));
        const int step = static_cast<int>(std::lround(at / 10)) % 36;
        ASSERT_NEAR(at, std::lround(at / 10) * 10.0f, 1e-2) << "a whole step at " << d << " degrees";
        stood.insert(step);
        // On the step nearest the turn the drag has covered: the disk
        // follows the mouse (whose whole pixels miss the circle by up to two
        // degrees), never more than a step behind or ahead of it.
        EXPECT_LT(std::fabs(std::remainder(at - (40.0f + static_cast<float>(d)), 360.0f)), 7.5f) << d;
    }
    EXPECT_EQ(stood, (std::set<int>{0, 1, 2, 3, 4})) << "every step on the way";
    EXPECT_NEAR(std::cos(disk(5).GetRotate()), 1, 1e-5);
    EXPECT_FALSE(disk(5).IsHardLocked()) << "validated only when let go";
    MacSetMouseButtons(0);
    frame(0);
    EXPECT_NEAR(std::cos(disk(5).GetRotate()), 1, 1e-5) << "left where it stood";
    EXPECT_TRUE(disk(5).IsHardLocked());
}

// Nothing on the box says how its pieces turn or where to: its line comes
// as the last piece is seated with some off upright, and when a disk is
// clicked and let go unturned; not for a drag that turns a disk, nor when
// the pieces are seated upright.
TEST_F(Box, ItsLineSaysHowThePiecesTurnOnceAllAreSeatedAndWhenADiskIsOnlyClicked) {
    const auto told = [this] {
        return std::count(gui.messages.begin(), gui.messages.end(),
                          std::string("Hall:") + cChineseBoxPuzzleRoom::kTurnLine);
    };
    play();
    for (int n = 1; n <= 4; ++n) seatDisk(n, 0);
    for (int n = 1; n <= 3; ++n) seatElement(n, 0);
    seatDisk(5, 30);
    EXPECT_EQ(told(), 0) << "eight pieces seated";
    seatElement(4, 90);
    EXPECT_EQ(told(), 1) << "the ninth";
    gui.messages.clear();
    click(diskX(5), 12);
    EXPECT_NEAR(degreesOf(disk(5)), 30, 1e-3);
    EXPECT_EQ(told(), 1) << "a click on a disk";
    gui.messages.clear();
    dragDisk5(-10);
    EXPECT_NEAR(degreesOf(disk(5)), 20, 1e-3);
    EXPECT_EQ(told(), 0) << "a drag that turned it";
    click(diskX(1), 12);
    EXPECT_EQ(told(), 0) << "a click on a disk locked upright";

    play();
    seatAllBut5(0);
    EXPECT_EQ(told(), 0) << "all seated upright";
}

TEST_F(Box, TheBoxOpensOnlyWithTheButtonUpAndShowsItsContentAsTheFadeEnds) {
    play();
    seatAllBut5(20);
    EXPECT_FALSE(room().IsWon());
    dragDisk5(-20, false);
    EXPECT_NEAR(degreesOf(disk(5)), 0, 1.5f) << "upright while held";
    frame(0);
    EXPECT_FALSE(room().IsWon()) << "never in the middle of a drag";
    MacSetMouseButtons(0);
    frame(0);
    ASSERT_TRUE(room().IsWon());
    EXPECT_TRUE(playing("chinbox_open"));
    EXPECT_FALSE(room().GetDiskRotator().IsEnabled());
    EXPECT_FALSE(room().GetElementRotator().IsEnabled());
    ASSERT_TRUE(room().GetFade().IsRunning());
    int frames = 0;
    while (room().GetFade().IsRunning() && frames < 10) {
        EXPECT_FALSE(item("BOXISOPEN").IsVisible());
        frame(0.5f);
        ++frames;
    }
    EXPECT_EQ(frames, 4) << "1.5 s of fade, ended by the frame past it";
    EXPECT_TRUE(item("BOXISOPEN").IsVisible());
    EXPECT_EQ(item("COVER").GetColor(), 0x00FFFFFFu);
}

TEST_F(Box, SolveTakesThePiecesFromTheInventoryAndOpens) {
    play();
    for (const char* card : {"BoxDisk1", "BoxJade4", "BoxDisk5"}) alice.inventory.AddItem(&item(card));
    room().SolvePuzzle();
    EXPECT_TRUE(room().IsWon());
    EXPECT_EQ(alice.inventory.GetItemsCount(), 0u);
    EXPECT_TRUE(room().GetFade().IsRunning());
    EXPECT_TRUE(playing("chinbox_open"));
    hush();
    room().SolvePuzzle();
    EXPECT_FALSE(playing("chinbox_open")) << "after the win nothing";

    // With no personage there is no inventory to take from.
    play();
    alice.inventory.AddItem(&item("BoxDisk1"));
    personages.current = nullptr;
    personages.currentPersonage = nullptr;
    room().ExecuteAllAccessibleActions();
    EXPECT_TRUE(room().IsWon());
    EXPECT_EQ(alice.inventory.GetItemsCount(), 1u);
}

// The box Solve opens is taken for the player once the fade has shown it,
// and once, as the solve pass takes a shown thing; a box opened by hand
// waits for the player's click.
TEST_F(Box, SolveTakesTheOpenBoxOnceTheFadeShowsIt) {
    std::string items = kItems;
    items.insert(items.find("[BOXISOPEN]\nObject = open\n") + 26, "IsQuestItem = 1\n");
    alice.lines["BOXISOPEN"].pick = true;
    for (const bool bySolve : {true, false}) {
        SCOPED_TRACE(bySolve ? "opened by Solve" : "opened by hand");
        play(kSettings, items);
        ASSERT_TRUE(item("BOXISOPEN").IsQuestItem());
        if (bySolve)
            room().SolvePuzzle();
        else
            seatAllBut5(0);
        ASSERT_TRUE(room().IsWon());
        for (int frames = 0; room().GetFade().IsRunning() && frames < 10; ++frames) {
            EXPECT_EQ(alice.count("pick:BOXISOPEN"), 0u) << "not before it shows";
            frame(0.5f);
        }
        EXPECT_EQ(alice.count("pick:BOXISOPEN"), bySolve ? 1u : 0u);
        EXPECT_EQ(item("BOXISOPEN").IsPlaceInInventory(), bySolve);
        frame(0.5f);
        frame(0.5f);
        EXPECT_EQ(alice.count("pick:BOXISOPEN"), bySolve ? 1u : 0u) << "taken once";
    }
}

TEST_F(Box, WithoutConnectionsTheBoxOpensInTheFirstFrameWithTheButtonUp) {
    play(kAngles + kTimer + kAutoRotate);
    EXPECT_TRUE(room().GetPieceNames().empty());
    EXPECT_TRUE(room().IsWon());
    EXPECT_FALSE(log.contains("Connections")) << log.raw();
}

struct Lack {
    const char* what;
    std::string sections;
    std::string items;
    const char* logged;  // "" for nothing
};

class BoxSettings : public Box, public testing::WithParamInterface<Lack> {};

// Built as far as it can be, logged once; what the room writes it reads
// back.
TEST_P(BoxSettings, AreLoggedAndTheRoomReadsBackWhatItWrites) {
    const Lack l = GetParam();
    play(l.sections, l.items);
    if (*l.logged != '\0') {
        EXPECT_EQ(log.count(l.logged), 1u) << log.raw();
    }
    SaveWriter out;
    room().SaveSelf(nullptr, out);
    const std::string saved = game_test::written(out);
    play(l.sections, l.items);
    SaveReader in = game_test::readerOver(saved);
    room().LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    EXPECT_TRUE(in.atEnd());
}

std::string without(const std::string& items, const std::string& section) {
    std::string out = items;
    const size_t at = out.find("[" + section + "]");
    out.erase(at, out.find('[', at + 1) == std::string::npos ? std::string::npos : out.find('[', at + 1) - at);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Table, BoxSettings,
                         testing::Values(Lack{"no angles", kConnections + kTimer + kAutoRotate, kItems,
                                              "Cann't find section \"Angles\" !"},
                                         Lack{"no step", "[Angles]\ndisks = 0\nelements = 4\n" + kConnections + kTimer,
                                              kItems, "disks = 0 is no step count; 180 kept"},
                                         Lack{"no disk 3", kSettings, without(kItems, "DISK3"), "cannot be opened: no item DISK3"},
                                         Lack{"no open box", kSettings, without(kItems, "BOXISOPEN"),
                                              "cannot be opened: no item BOXISOPEN"}));

TEST_F(Box, AMissingPieceLeavesAnOrdinaryRoom) {
    play(kSettings, without(kItems, "ELEMENT4"));
    EXPECT_FALSE(room().IsUsable());
    EXPECT_TRUE(room().GetPieceNames().empty());
    EXPECT_EQ(room().GetSpyItemManager().FindItem("rgroup1"), nullptr) << "nothing registered";
    frame(0);
    EXPECT_FALSE(room().IsWon());
    alice.inventory.AddItem(&item("BoxDisk1"));
    room().SolvePuzzle();
    EXPECT_FALSE(room().IsWon());
    EXPECT_EQ(alice.inventory.GetItemsCount(), 1u);
}

TEST_F(Box, WithoutTimerOrAutoRotateTheFadeTakesNoTimeAndThePeaksAreThePulses) {
    play(kAngles + kConnections);
    EXPECT_FLOAT_EQ(room().GetElementPeak(), 1.4f);
    EXPECT_FLOAT_EQ(room().GetDiskPeak(), 1.4f);
    EXPECT_EQ(item("COVER").GetColor(), 0xFFFFFFFFu) << "a reset tints nothing";
    seatAllBut5(0);
    EXPECT_TRUE(room().IsWon());
    EXPECT_FALSE(room().GetFade().IsRunning());
    EXPECT_TRUE(item("BOXISOPEN").IsVisible()) << "open at once";
}

// A peak the pulse reaches is kept in the room's record: one past what a
// saved item may zoom would make the game refuse its own save, so it is held
// where it is read, with one line; a peak that is no number is the pulse's.
TEST_F(Box, PulsePeaksAreHeldToWhatTheRecordKeeps) {
    struct Case {
        const char* zoom1;
        const char* zoom2;
        float element;
        float disk;
    } const cases[] = {
        {"1.3", "1.2", 1.3f, 1.2f},
        {"5000", "-2", CSpyObject::kMaxSavedZoom, 0.0f},
        {"big", "1e30", 1.4f, CSpyObject::kMaxSavedZoom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zoom1) + " " + c.zoom2);
        play(kAngles + kConnections + kTimer + "[AutoRotate]\nzoom1 = " + c.zoom1 + "\nzoom2 = " + c.zoom2 + "\n");
        EXPECT_FLOAT_EQ(room().GetElementPeak(), c.element);
        EXPECT_FLOAT_EQ(room().GetDiskPeak(), c.disk);
        const bool held = c.element != std::strtof(c.zoom1, nullptr) || c.disk != std::strtof(c.zoom2, nullptr);
        EXPECT_EQ(log.contains("[AutoRotate]"), held) << log.raw();
    }
}

TEST_F(Box, ASaveDuringTheFadeResumesIt) {
    play();
    seatAllBut5(0);
    ASSERT_TRUE(room().IsWon());
    frame(0.5f);
    frame(0.5f);
    SaveWriter out;
    room().SaveSelf(nullptr, out);
    const std::string saved = game_test::written(out);
    cChineseBoxPuzzleRoom::Record record;
    {
        SaveReader in = game_test::readerOver(saved);
        CRoomBase::Record base;
        ASSERT_TRUE(CRoomBase::ReadRecord(in, "Hall", base));
        ASSERT_TRUE(cChineseBoxPuzzleRoom::ReadRecord(in, record)) << in.error();
        EXPECT_TRUE(in.atEnd());
    }
    EXPECT_TRUE(record.won);
    EXPECT_TRUE(record.fade.running);
    EXPECT_FLOAT_EQ(record.fade.elapsed, 1.0f);
    EXPECT_EQ(record.disks.steps, 36);
    EXPECT_EQ(record.disks.items.size(), 5u);
    EXPECT_FALSE(record.disks.enabled);
    EXPECT_EQ(record.elements.items.front(), "Hall:ELEMENT1");
    EXPECT_EQ(record.fade.items.size(), 11u);

    play();
    SaveReader in = game_test::readerOver(saved);
    room().LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    EXPECT_TRUE(room().IsWon());
    EXPECT_FALSE(room().GetDiskRotator().IsEnabled());
    frame(0.5f);
    EXPECT_FALSE(item("BOXISOPEN").IsVisible());
    frame(0.5f);
    EXPECT_TRUE(item("BOXISOPEN").IsVisible());
    SaveWriter again;
    room().SaveSelf(nullptr, again);
    const std::string resaved = game_test::written(again);
    SaveReader back = game_test::readerOver(resaved);
    CRoomBase::Record base;
    ASSERT_TRUE(CRoomBase::ReadRecord(back, "Hall", base));
    ASSERT_TRUE(cChineseBoxPuzzleRoom::ReadRecord(back, record));
    EXPECT_FALSE(record.fade.running);

    // A record whose rotator names other items is refused whole.
    std::string data = saved;
    const size_t at = data.find("Hall:DISK1");
    ASSERT_NE(at, std::string::npos);
    data[at + 9] = '2';
    play();
    SaveReader bad = game_test::readerOver(data);
    room().LoadSelf(nullptr, bad);
    EXPECT_TRUE(bad.failed());
    EXPECT_FALSE(room().IsWon());
    EXPECT_TRUE(room().GetDiskRotator().IsEnabled());
}

// A record the box's reader takes but that does not fit the box as built
// (the items it pulses or fades, places and zooms no scene item can be
// saved with) is refused whole; one the reader refuses, savedump refuses
// too, as it reads by the same reader.
TEST_F(Box, RecordsThatDoNotFitTheBoxAreRefused) {
    using game_test::bytes;
    using game_test::f32;
    using game_test::u32;
    using game_test::z;
    play();
    seatElement(1, 0);  // pulsed: the pulse holds the element and its state
    ASSERT_TRUE(room().GetPulse().IsRunning());
    SaveWriter out;
    room().SaveSelf(nullptr, out);
    const std::string whole = game_test::written(out);
    const std::string own = rooms_test::ownPart(room());
    const std::string head = whole.substr(0, whole.size() - own.size());
    // The rotators' bytes as the room wrote them, then the pulse, the fade
    // and won as each case gives them.
    SaveReader parts = game_test::readerOver(own);
    cAutoRotator::Record rotator;
    ASSERT_TRUE(cAutoRotator::ReadRecord(parts, rotator));
    ASSERT_TRUE(cAutoRotator::ReadRecord(parts, rotator));
    const std::string rotators = own.substr(0, own.size() - parts.remaining());
    const auto pulse = [](const std::string& item, float peak, const std::string& stateItem, float x, float zoom) {
        return u32(1) + z(item) + f32(0.4f) + f32(1) + f32(peak) + f32(1) + f32(0) + bytes({1}) + u32(1) + f32(zoom) +
               f32(zoom) + f32(x) + f32(40) + z(stateItem);
    };
    std::string pieces;
    for (const char* name : {"DISK1", "DISK2", "DISK3", "DISK4", "DISK5", "ELEMENT1", "ELEMENT2", "ELEMENT3", "ELEMENT4"})
        pieces += z(std::string("Hall:") + name);
    const std::string allFaded = pieces + z("Hall:COVER") + z("Hall:LIGHTS");
    const auto fade = [](uint32_t count, const std::string& items) {
        return u32(count) + items + bytes({1}) + u32(0xFFFFFFFF) + u32(0x00FFFFFF) + f32(1.5f) + f32(0.5f);
    };
    const std::string goodPulse = pulse("Hall:ELEMENT1", 1.3f, "Hall:ELEMENT1", 4, 1);
    const std::string goodFade = fade(11, allFaded);
    struct Case {
        const char* what;
        std::string part;
        // Refused by the reader savedump shares, not only against the room.
        bool readerRefuses;
    };
    const std::vector<Case> cases = {
        {"a pulse of the cover", pulse("Hall:COVER", 1.3f, "Hall:ELEMENT1", 4, 1) + goodFade, false},
        {"a pulse state of the lights", pulse("Hall:ELEMENT1", 1.3f, "Hall:LIGHTS", 4, 1) + goodFade, false},
        {"a pulse of an item that is not there", pulse("Hall:ELEMENT9", 1.3f, "Hall:ELEMENT1", 4, 1) + goodFade, false},
        {"a pulse peak of 1e6", pulse("Hall:ELEMENT1", 1e6f, "Hall:ELEMENT1", 4, 1) + goodFade, false},
        {"a pulse putting its piece back at x 1e9", pulse("Hall:ELEMENT1", 1.3f, "Hall:ELEMENT1", 1e9f, 1) + goodFade,
         false},
        {"a pulse putting its piece back at zoom -2", pulse("Hall:ELEMENT1", 1.3f, "Hall:ELEMENT1", 4, -2) + goodFade,
         false},
        {"a pulse peak that is no number", pulse("Hall:ELEMENT1", NAN, "Hall:ELEMENT1", 4, 1) + goodFade, true},
        {"a fade of the cover alone", goodPulse + fade(1, z("Hall:COVER")), false},
        {"a fade of its items in another order", goodPulse + fade(11, pieces + z("Hall:LIGHTS") + z("Hall:COVER")),
         false},
        {"a fade of a time that is no number",
         goodPulse + u32(11) + allFaded + bytes({1}) + u32(0xFFFFFFFF) + u32(0x00FFFFFF) + f32(INFINITY) + f32(0.5f),
         true},
    };
    // The good parts are taken: the cases differ from a record that fits by
    // what they name only.
    {
        play();
        const std::string record = head + rotators + goodPulse + goodFade + bytes({1});
        SaveReader in = game_test::readerOver(record);
        room().LoadSelf(nullptr, in);
        ASSERT_FALSE(in.failed()) << in.error();
        EXPECT_TRUE(room().IsWon());
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string part = rotators + c.part + bytes({1});
        SaveReader dump = game_test::readerOver(part);
        cChineseBoxPuzzleRoom::Record read;
        EXPECT_EQ(!cChineseBoxPuzzleRoom::ReadRecord(dump, read), c.readerRefuses) << dump.error();
        play();
        const std::string record = head + part;
        SaveReader in = game_test::readerOver(record);
        room().LoadSelf(nullptr, in);
        EXPECT_TRUE(in.failed());
        EXPECT_FALSE(room().IsWon()) << "nothing taken";
        EXPECT_FALSE(room().GetPulse().IsRunning());
        EXPECT_EQ(room().GetFade().GetItems().size(), 11u);
    }
}

}  // namespace
