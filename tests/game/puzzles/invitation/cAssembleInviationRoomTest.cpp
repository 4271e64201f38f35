// The torn invitation put together: the pieces laid out on the first entry,
// a piece on the cursor turned and dropped, snapping in near its place or
// staying loose inside the room, picked up again, the letter completed by
// the last drop or by Solve, and the record. Played on a room of the
// demo's shape, smaller: four pieces of which two lie in place at first.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "game/investigation/CPuzzleRoomKinds.h"
#include "game/puzzles/invitation/cAssembleInviationRoom.h"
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

namespace {

using game_test::bytes;
using game_test::f32;
using game_test::hex;
using game_test::u32;
using game_test::z;

constexpr float kQuarter = std::numbers::pi_v<float> / 2;
const char* const kSounds[] = {"letter_assemble_grab", "letter_assemble_placeback", "letter_assemble_lock",
                               "letter_assemble_rotate", "letter_assemble_completed"};
const std::string kOptions =
    "[OPTIONS]\ncount = 4\nmPiecesToLock = 2\nprefix = PIECE\n"
    "[ScreenInventaryPair]\nPIECE1 = Scrap1\nPIECE2 = Scrap2\nPIECE3 = Scrap3\nPIECE04 = Scrap4\n";

class Invitation : public rooms_test::RoomPlayTestOf<cAssembleInviationRoom> {
protected:
    // The room "Hall" of class AssembleInviationRoom: PIECE1 to PIECE3 and
    // PIECE04 (the fourth under its 0 form) at their places, the scraps
    // Scrap1 to Scrap4 in Alice's inventory, ASSEMBLE_COMPLETE hidden; the
    // five sounds shared. Entered with the generator seeded.
    void play(const std::string& sections = kOptions, unsigned seed = 7) {
        // A case played again: the old room's scraps leave the strip before
        // the room goes.
        for (const char* scrap : {"Scrap1", "Scrap2", "Scrap3", "Scrap4"}) alice.inventory.PopItem(scrap);
        addSounds("lettersounds", kSounds);
        (void)hall.release();
        build({{"piece1", 10, 10},
               {"piece2", 30, 10},
               {"piece3", 50, 10},
               {"piece04", 70, 10},
               {"scrap1", 0, 80},
               {"scrap2", 20, 80},
               {"scrap3", 40, 80},
               {"scrap4", 60, 80},
               {"complete", 10, 40}},
              "[PIECE1]\nObject = piece1\n[PIECE2]\nObject = piece2\n[PIECE3]\nObject = piece3\n"
              "[PIECE04]\nObject = piece04\n[Scrap1]\nObject = scrap1\n[Scrap2]\nObject = scrap2\n"
              "[Scrap3]\nObject = scrap3\n[Scrap4]\nObject = scrap4\n"
              "[ASSEMBLE_COMPLETE]\nObject = complete\nVisible = 0\n",
              sections);
        hall.reset();
        dir.write("inv/Hall/room.ini", "[Room]\nClass = AssembleInviationRoom\n" + sections);
        log.clear();
        CPuzzleRoomKinds::EnterIntoRoomFactory();
        load("Hall\n");
        hall.reset(dynamic_cast<cAssembleInviationRoom*>(&RoomsTest::room("Hall")));
        ASSERT_NE(hall, nullptr);
        for (const char* scrap : {"Scrap1", "Scrap2", "Scrap3", "Scrap4"}) alice.inventory.AddItem(&item(scrap));
        std::srand(seed);
        enter();
        silence();
        for (const char* name : kSounds) snd(name).stop();
    }
    void TearDown() override {
        (void)hall.release();
        RoomPlayTestOf::TearDown();
    }

    cAssembleInviationRoom& room() { return *hall; }
    aSound& snd(const std::string& name) { return *res->GetSoundManager()->GetSound(name, ""); }
    bool inInventory(const std::string& name) { return alice.inventory.GetItem(name) != nullptr; }
    // The pieces fixed in place, and the others. An item's own lock is
    // brought up to date by a frame; the hard lock is the room's.
    std::vector<CSpyItem*> locked() {
        std::vector<CSpyItem*> out;
        for (CSpyItem* p : room().GetPieces())
            if (p->IsHardLocked()) out.push_back(p);
        return out;
    }
    std::vector<CSpyItem*> waiting() {
        std::vector<CSpyItem*> out;
        for (CSpyItem* p : room().GetPieces())
            if (!p->IsHardLocked()) out.push_back(p);
        return out;
    }
    std::string scrapOf(const CSpyItem& piece) { return room().GetPairs().GetInventoryName(piece.GetName()); }
    // The piece's scrap taken from the strip onto the cursor, as the
    // investigation does it.
    void take(CSpyItem& piece) {
        CSpyItem* scrap = alice.inventory.PopItem(scrapOf(piece));
        ASSERT_NE(scrap, nullptr);
        room().SetItemOnCursor(scrap, nullptr, nullptr);
    }
    // The mouse at (x, y) for a frame, then the button down there.
    void press(int x, int y, unsigned button = 1) {
        moveTo(x, y);
        MacSetMouseButtons(0);
        frame(0);
        MacSetMouseButtons(button);
        frame(0);
        MacSetMouseButtons(0);
        frame(0);
    }
    // The piece (16 x 16, centred on the mouse) dropped with its corner at
    // (x, y) on the screen.
    void dropAt(int x, int y) { press(x + 8, y + 8); }
    void turn(int times) {
        for (int i = 0; i < times; ++i) press(60, 60, 2);
    }
    static float place(const CSpyItem& piece) { return piece.GetOrigCoord().x; }
};

TEST_F(Invitation, TheFirstEntryLaysSomePiecesInPlaceAndTheOthersWait) {
    play();
    EXPECT_TRUE(room().IsEnableSolveBtn());
    ASSERT_EQ(room().GetPieces().size(), 4u);
    EXPECT_EQ(room().GetPieces()[3]->GetName(), "PIECE04") << "in the order of their numbers";
    ASSERT_EQ(locked().size(), 2u);
    for (CSpyItem* p : locked()) {
        SCOPED_TRACE(p->GetName());
        EXPECT_TRUE(p->IsVisible());
        EXPECT_TRUE(p->IsHardLocked());
        EXPECT_EQ(p->GetColor(), 0xFFC0C0C0u);
        EXPECT_FALSE(inInventory(scrapOf(*p)));
    }
    EXPECT_TRUE(room().GetPulse().IsRunning());
    EXPECT_EQ(room().GetPulse().GetSavedStates().size(), 2u);
    for (CSpyItem* p : waiting()) {
        SCOPED_TRACE(p->GetName());
        EXPECT_FALSE(p->IsVisible());
        EXPECT_TRUE(inInventory(scrapOf(*p)));
        const float turns = p->GetRotate() / kQuarter;
        EXPECT_EQ(turns, std::round(turns));
        EXPECT_GE(turns, 0);
        EXPECT_LT(turns, 4);
        EXPECT_GE(p->GetCoord().x, 50);
        EXPECT_LT(p->GetCoord().x, 70);
        EXPECT_EQ(p->GetCoord().y, 50) << "a room 100 high leaves one row";
    }
    // A second entry changes nothing.
    const float rotation = waiting()[0]->GetRotate();
    room().Exit();
    room().Entry("Case", nullptr);
    EXPECT_EQ(locked().size(), 2u);
    EXPECT_EQ(waiting()[0]->GetRotate(), rotation);
    EXPECT_FALSE(room().IsFirstEntry());
}

TEST_F(Invitation, ResetLaysTheLetterOutAnew) {
    play();
    EXPECT_FALSE(room().IsFirstEntry());
    hall->Reset();
    EXPECT_TRUE(room().IsFirstEntry());
    for (const char* scrap : {"Scrap1", "Scrap2", "Scrap3", "Scrap4"})
        if (!inInventory(scrap)) alice.inventory.AddItem(&item(scrap));
    hall->Entry("Case", nullptr);
    EXPECT_EQ(locked().size(), 2u);
    EXPECT_FALSE(room().IsFirstEntry());
}

// The piece (16 x 16) follows the mouse, centred on it; a right click turns
// it by a quarter with its sound.
TEST_F(Invitation, APieceOnTheCursorIsCentredAndTurnsByQuarters) {
    play();
    CSpyItem& piece = *waiting()[0];
    take(piece);
    moveTo(60, 40);
    frame(0);
    EXPECT_EQ(piece.GetCoord().x, 52);
    EXPECT_EQ(piece.GetCoord().y, 32);
    const float before = piece.GetRotate();
    press(60, 40, 2);
    EXPECT_FLOAT_EQ(piece.GetRotate(), before + kQuarter);
    EXPECT_TRUE(snd("letter_assemble_rotate").isPlaying());
    EXPECT_EQ(room().GetItemOnCursor(), &item(scrapOf(piece))) << "still held";
}

// The snap: strictly within 15 pixels on both axes and upright. The room is
// moved by a tenth of a pixel so that a whole-pixel mouse drops 14.9 off.
TEST_F(Invitation, APieceDroppedNearItsPlaceUprightSnapsIn) {
    struct Case {
        const char* what;
        float roomAt;
        int off;
        int turns;
        bool fits;
    };
    const Case cases[] = {
        {"14.9 off", 0.1f, 15, 0, true},   {"15.0 off", 0.0f, 15, 0, false},  {"exactly placed", 0, 0, 0, true},
        {"three turns", 0.0f, 0, 3, false}, {"four turns", 0.0f, 0, 4, true}, {"-14.9 off", -0.1f, -15, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play();
        hall->SetScrCoord(D3DXVECTOR2(c.roomAt, c.roomAt), nullptr);
        CSpyItem& piece = *waiting()[0];
        piece.SetRotate(0);
        take(piece);
        turn(c.turns);
        const D3DXVECTOR2 placed = D3DXVECTOR2(piece.GetOrigCoord().x + c.roomAt, piece.GetOrigCoord().y + c.roomAt);
        dropAt(static_cast<int>(piece.GetOrigCoord().x) + c.off, static_cast<int>(piece.GetOrigCoord().y) + c.off);
        EXPECT_EQ(room().GetItemOnCursor(), nullptr);
        EXPECT_TRUE(piece.IsVisible());
        EXPECT_EQ(piece.IsLocked(), c.fits);
        EXPECT_EQ(snd("letter_assemble_lock").isPlaying(), c.fits);
        EXPECT_EQ(snd("letter_assemble_placeback").isPlaying(), !c.fits);
        if (c.fits) {
            EXPECT_EQ(piece.GetCoord().x, placed.x);
            EXPECT_EQ(piece.GetCoord().y, placed.y);
            EXPECT_EQ(piece.GetColor(), 0xFFC0C0C0u);
            EXPECT_TRUE(room().GetPulse().IsRunning());
            EXPECT_EQ(room().GetPulse().GetSavedStates().size(), 1u);
        }
    }
}

TEST_F(Invitation, APieceDroppedPartlyOutsideIsPulledWhollyIn) {
    play();
    CSpyItem& piece = *waiting()[0];
    take(piece);
    dropAt(108, 88);
    EXPECT_FALSE(piece.IsLocked());
    EXPECT_EQ(piece.GetCoord().x, 104) << "120 - 16";
    EXPECT_EQ(piece.GetCoord().y, 84) << "100 - 16";
    EXPECT_TRUE(snd("letter_assemble_placeback").isPlaying());
}

// Two loose pieces dropped over one another: a click takes the one drawn
// on top, the one dropped last.
TEST_F(Invitation, AClickTakesTheTopmostLoosePiece) {
    play();
    CSpyItem& under = *waiting()[1];
    CSpyItem& over = *waiting()[0];
    take(under);
    dropAt(90, 60);
    take(over);
    dropAt(92, 62);
    press(100, 70);
    EXPECT_EQ(room().GetItemOnCursor(), &item(scrapOf(over)));
    EXPECT_TRUE(snd("letter_assemble_grab").isPlaying());
    // Dropped on its place it snaps in; the other is taken next.
    dropAt(static_cast<int>(over.GetOrigCoord().x), static_cast<int>(over.GetOrigCoord().y));
    press(93, 63);
    EXPECT_EQ(room().GetItemOnCursor(), &item(scrapOf(under)));
}

TEST_F(Invitation, TheLastPieceInPlaceCompletesTheLetter) {
    play();
    for (CSpyItem* p : waiting()) p->SetRotate(0);
    for (CSpyItem* p : waiting()) {
        EXPECT_FALSE(room().IsCompleted());
        take(*p);
        dropAt(static_cast<int>(p->GetOrigCoord().x) + 3, static_cast<int>(p->GetOrigCoord().y) - 2);
    }
    EXPECT_TRUE(room().IsCompleted());
    EXPECT_TRUE(item("ASSEMBLE_COMPLETE").IsVisible());
    EXPECT_TRUE(snd("letter_assemble_completed").isPlaying());
    for (CSpyItem* p : room().GetPieces()) {
        SCOPED_TRACE(p->GetName());
        EXPECT_EQ(p->GetColor(), 0xFFFFFFFFu);
        EXPECT_EQ(p->GetRotate(), 0);
        EXPECT_EQ(p->GetCoord().x, p->GetOrigCoord().x);
        EXPECT_EQ(p->GetCoord().y, p->GetOrigCoord().y);
        EXPECT_TRUE(p->IsVisible());
    }
}

TEST_F(Invitation, SolvePopsTheWaitingScrapsAndCompletesOnce) {
    play();
    CSpyItem& loose = *waiting()[0];
    take(loose);
    dropAt(90, 60);
    room().SolvePuzzle();
    EXPECT_TRUE(room().IsCompleted());
    for (const char* scrap : {"Scrap1", "Scrap2", "Scrap3", "Scrap4"}) EXPECT_FALSE(inInventory(scrap)) << scrap;
    EXPECT_EQ(loose.GetCoord().x, loose.GetOrigCoord().x);
    EXPECT_TRUE(item("ASSEMBLE_COMPLETE").IsVisible());

    // Once complete Solve does nothing.
    item("ASSEMBLE_COMPLETE").SetVisible(false);
    snd("letter_assemble_completed").stop();
    room().SolvePuzzle();
    EXPECT_FALSE(item("ASSEMBLE_COMPLETE").IsVisible());
    EXPECT_FALSE(snd("letter_assemble_completed").isPlaying());
}

// Settings beyond their range, held with one line: one piece at least is
// always left to put in, and a count of a typo builds at once.
TEST_F(Invitation, SettingsBeyondTheirRangeAreHeldWithALine) {
    const auto options = [](const std::string& count, const std::string& toLock) {
        return "[OPTIONS]\ncount = " + count + "\nmPiecesToLock = " + toLock + "\nprefix = PIECE\n"
               "[ScreenInventaryPair]\nPIECE1 = Scrap1\nPIECE2 = Scrap2\nPIECE3 = Scrap3\nPIECE04 = Scrap4\n";
    };
    struct Case {
        const char* what;
        std::string sections;
        const char* logged;
        size_t locked;
    };
    const Case cases[] = {
        {"every piece", options("4", "4"), "key \"mPiecesToLock\" is 4, outside 0 to 3; held at 3", 3},
        {"more than every piece", options("4", "70000"), "key \"mPiecesToLock\" is 70000, outside 0 to 3; held at 3", 3},
        {"fewer than none", options("4", "-1"), "key \"mPiecesToLock\" is -1, outside 0 to 3; held at 0", 0},
        {"a count of a typo", options("100000000", "2"), "key \"count\" is 100000000, outside 0 to 99; held at 99", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play(c.sections);
        EXPECT_EQ(log.count(c.logged), 1u) << log.raw();
        EXPECT_EQ(room().GetPieces().size(), 4u);
        EXPECT_EQ(locked().size(), c.locked);
        EXPECT_FALSE(room().IsCompleted());
        // The pieces left complete the letter when put in.
        for (CSpyItem* p : waiting()) {
            p->SetRotate(0);
            take(*p);
            dropAt(static_cast<int>(p->GetOrigCoord().x), static_cast<int>(p->GetOrigCoord().y));
        }
        EXPECT_TRUE(room().IsCompleted());
    }
}

TEST_F(Invitation, WithoutOptionsThereAreNoPiecesAndSolveStillCompletes) {
    play("[ScreenInventaryPair]\nPIECE1 = Scrap1\n");
    EXPECT_TRUE(room().GetPieces().empty());
    room().SolvePuzzle();
    EXPECT_TRUE(room().IsCompleted());
    EXPECT_TRUE(inInventory("Scrap2")) << "only the pieces' scraps are taken";
}

// Without a played personage the layout registers the pieces, takes no
// scrap, and Solve pops none.
TEST_F(Invitation, WithoutAPersonageNothingIsTakenFromAnyInventory) {
    play();
    hall->Reset();
    personages.currentPersonage = nullptr;
    personages.current = nullptr;
    for (const char* scrap : {"Scrap1", "Scrap2", "Scrap3", "Scrap4"})
        if (!inInventory(scrap)) alice.inventory.AddItem(&item(scrap));
    hall->Entry("Case", nullptr);
    EXPECT_EQ(locked().size(), 2u);
    EXPECT_EQ(alice.inventory.GetItemsCount(), 4u);
    room().SolvePuzzle();
    EXPECT_EQ(alice.inventory.GetItemsCount(), 4u);
}

// ---- the record

using rooms_test::ownPart;

std::string vec(float x, float y) { return f32(x) + f32(y); }

TEST_F(Invitation, TheRecordBeforeAndAfterTheFirstEntry) {
    play();
    hall->Reset();
    EXPECT_EQ(hex(ownPart(room())), hex(bytes({1})));
    for (const char* scrap : {"Scrap1", "Scrap2", "Scrap3", "Scrap4"})
        if (!inInventory(scrap)) alice.inventory.AddItem(&item(scrap));
    std::srand(7);
    hall->Entry("Case", nullptr);
    std::string pulse = u32(2);
    std::string states = u32(2);
    for (CSpyItem* p : locked()) pulse += z("Hall:" + p->GetName());
    for (CSpyItem* p : locked())
        states += vec(1, 1) + vec(p->GetCoord().x, p->GetCoord().y) + z("Hall:" + p->GetName());
    std::string pairs = u32(4) + z("Scrap1") + z("PIECE1") + z("Scrap2") + z("PIECE2") + z("Scrap3") + z("PIECE3") +
                        z("Scrap4") + z("PIECE04");
    pairs += u32(4) + z("PIECE04") + z("Scrap4") + z("PIECE1") + z("Scrap1") + z("PIECE2") + z("Scrap2") + z("PIECE3") +
             z("Scrap3");
    pairs += u32(4);
    // Every scrap was in the strip when the pieces were laid out.
    for (const char* scrap : {"Scrap1", "Scrap2", "Scrap3", "Scrap4"}) pairs += z(scrap) + z("Hall:" + std::string(scrap));
    pairs += u32(4) + z("PIECE04") + z("Hall:PIECE04") + z("PIECE1") + z("Hall:PIECE1") + z("PIECE2") +
             z("Hall:PIECE2") + z("PIECE3") + z("Hall:PIECE3");
    const std::string expected =
        bytes({0}) + pulse + f32(0.4f) + f32(1) + f32(1.4f) + f32(1) + f32(0) + bytes({1}) + states + pairs + bytes({0});
    const std::string part = ownPart(room());
    EXPECT_EQ(hex(part), hex(expected));

    cAssembleInviationRoom::Record record;
    SaveReader read = game_test::readerOver(part);
    ASSERT_TRUE(cAssembleInviationRoom::ReadRecord(read, record));
    EXPECT_TRUE(read.atEnd());
    EXPECT_FALSE(record.firstEntry);
    EXPECT_EQ(record.pulse.items.size(), 2u);
    EXPECT_EQ(record.pairs.screenItems.at("PIECE1"), "Hall:PIECE1");
}

// Records the letter cannot take change nothing: a pulse or a pair of
// other than the letter's pieces, of an item not there, or of values that
// are not numbers, and pairs not those built.
TEST_F(Invitation, RecordsNotTheLettersOwnAreRefused) {
    play();
    SaveWriter good;
    room().SaveSelf(nullptr, good);
    const std::string whole = game_test::written(good);
    const std::string part = ownPart(room());
    const std::string head = whole.substr(0, whole.size() - part.size());
    const std::string first = "Hall:" + locked()[0]->GetName();
    const std::string firstAt = vec(locked()[0]->GetCoord().x, locked()[0]->GetCoord().y);
    auto swapped = [&](const std::string& from, const std::string& to) { return game_test::swapped(part, from, to); };
    const struct {
        const char* what;
        std::string part;
    } cases[] = {
        {"the unchanged record loads", part},
        {"a pulse of no piece", swapped(u32(2) + z(first), u32(2) + z("Hall:ASSEMBLE_COMPLETE"))},
        {"a pulse of an item not there", swapped(u32(2) + z(first), u32(2) + z("Hall:PIECE9"))},
        {"a pulse zoom not a number", swapped(f32(0.4f) + f32(1) + f32(1.4f), f32(0.4f) + f32(NAN) + f32(1.4f))},
        {"a pulse restoring a place not a number", swapped(vec(1, 1) + firstAt, vec(1, 1) + vec(INFINITY, 0))},
        {"a pulse restoring no piece", swapped(firstAt + z(first), firstAt + z("Hall:Scrap1"))},
        {"pairs not those built", swapped(z("Scrap1") + z("PIECE1"), z("Scrap1") + z("PIECE2"))},
        {"a scrap registered as another", swapped(z("Scrap1") + z("Hall:Scrap1"), z("Scrap1") + z("Hall:Scrap2"))},
        {"a scrap not there", swapped(z("Scrap1") + z("Hall:Scrap1"), z("Scrap1") + z("Hall:Scrap9"))},
        {"a piece registered as another", swapped(z("PIECE1") + z("Hall:PIECE1"), z("PIECE1") + z("Hall:PIECE2"))},
        {"a piece of none", swapped(z("PIECE1") + z("Hall:PIECE1"), z("PIECE1") + z(""))},
        {"a piece of another room", swapped(z("PIECE1") + z("Hall:PIECE1"), z("PIECE1") + z("Other:PIECE1"))},
        {"cut short", part.substr(0, part.size() - 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool loads = &c == &cases[0];
        hall->Reset();
        const std::string record = head + c.part;
        SaveReader in = game_test::readerOver(record);
        room().LoadSelf(nullptr, in);
        EXPECT_EQ(in.failed(), !loads) << in.error();
        EXPECT_EQ(room().IsFirstEntry(), !loads) << "nothing taken from a refused record";
    }
}

TEST_F(Invitation, TheRecordComesBackAndACutOneChangesNothing) {
    play();
    CSpyItem& piece = *waiting()[0];
    piece.SetRotate(0);
    take(piece);
    dropAt(static_cast<int>(piece.GetOrigCoord().x), static_cast<int>(piece.GetOrigCoord().y));
    SaveWriter out;
    room().SaveSelf(nullptr, out);
    hall->Reset();
    ASSERT_TRUE(room().IsFirstEntry());
    SaveReader in(out.data(), out.size());
    room().LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    EXPECT_FALSE(room().IsFirstEntry());
    EXPECT_EQ(room().GetPairs().GetScreenItem("PIECE1"), &item("PIECE1"));
    EXPECT_EQ(room().GetPulse().GetSavedStates().size(), 1u);

    hall->Reset();
    SaveReader cut(out.data(), out.size() - 3);
    room().LoadSelf(nullptr, cut);
    EXPECT_TRUE(cut.failed());
    EXPECT_TRUE(room().IsFirstEntry()) << "nothing taken";
}

}  // namespace
