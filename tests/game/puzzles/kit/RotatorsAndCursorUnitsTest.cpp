// Rotators and cursor units on items made at test time, driven through the
// input server: snapping, dragging about the centre, the win tests, pieces
// placed from the cursor into holes or anywhere, and the rotator's record.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "game/puzzles/kit/controls/cAutoAddFromCursor.h"
#include "game/puzzles/kit/animation/cAutoRotator.h"
#include "game/puzzles/kit/controls/cGroupOfCursorUnits.h"
#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"
#include "game/save/SaveBytes.h"
#include "platform/MacInput.h"
#include "support/TestSupport.h"
#include "vorn/audio/AudioTestSupport.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/input/aInputServer.h"

namespace {

using game_test::bytes;
using game_test::f32;
using game_test::hex;
using game_test::u32;
using game_test::written;
using game_test::z;

// Radians in one degree. Angles are given in degrees and rotations read back in degrees through
// it.
constexpr float kDegree = 3.14159265f / 180;

class RotatorTest : public kit_test::KitTest {
protected:
    // Input is reset before the base SetUp and again after TearDown, so mouse and button state
    // cannot carry from one test to the next.
    void SetUp() override {
        MacResetInput();
        KitTest::SetUp();
        input = std::make_unique<aInputServer>();
        // A short tone is written to the test directory and loaded as the Desk room's turn sound,
        // so the tests can see when turning plays it.
        vorn_test::writeWav(dir / "snd/turn.wav", 44100, 1, vorn_test::constantFrames(8192, 1000));
        dir.write("snd/_sounds.list", "turn.wav 1\n");
        res->GetSoundManager()->Load(dir / "snd/_sounds.list", "Desk");
        turn = res->GetSoundManager()->GetSound("turn", "Desk");
        ASSERT_NE(turn, nullptr);
        // A 40 x 40 disk centred on (60, 60), and a second one; the
        // window is 160 x 120.
        r1 = &made("R1", 40, 40, 40, 40);
        // R2 is the same size at (100, 40), centred on (120, 60); R1 and R2 are the rotator's two
        // items, in that order.
        r2 = &made("R2", 100, 40, 40, 40);
        rotator.AddItem(r1);
        rotator.AddItem(r2);
        rotator.SetSound(turn);
    }
    // Stops and unloads the sound before the input server and the base fixture go, the reverse of
    // SetUp.
    void TearDown() override {
        turn->stop();
        res->GetSoundManager()->DeleteSounds(dir / "snd/_sounds.list", "Desk");
        input.reset();
        KitTest::TearDown();
        MacResetInput();
    }

    // A shown item, its reset lock lifted as a room's frame would.
    CSpyItem& made(const std::string& name, float x, float y, unsigned width, unsigned height) {
        CSpyItem& it = makeItem(name, x, y, width, height);
        it.Unlock();
        return it;
    }
    // One frame with the mouse at the point and the left button as given.
    void at(int x, int y, bool down) {
        // Sets the mouse in window coordinates, then readEvents makes the input server take it as
        // this frame's state. A press is a frame with the button down after one with it up.
        MacSetWindowMouse(x, y);
        MacSetMouseButtons(down ? 1 : 0);
        input->readEvents();
    }
    // over is the item under the mouse for Update. The return is what Update gives back, which the
    // tests expect to be the item let go on release and nullptr otherwise.
    CSpyItem* drag(int x, int y, bool down, CSpyItem* over) {
        at(x, y, down);
        return rotator.Update(over);
    }

    vorn_test::PulledKit kit;
    std::unique_ptr<aInputServer> input;
    aSound* turn = nullptr;
    CSpyItem* r1 = nullptr;
    CSpyItem* r2 = nullptr;
    cAutoRotator rotator;
};

// The rotator starts with 180 steps of 2 degrees. Each case first sets R1 to 0.5 rad, so an angle
// that changes nothing still reads 0.5.
TEST_F(RotatorTest, RotateBringsTheAngleIntoATurnAndSnapsItToTheSteps) {
    struct Case {
        const char* what;
        float angle;
        float degrees;  // the expected rotation; NaN: unchanged
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 2.9 degrees is 1.45 steps of 2 and rounds to 2 steps, which is 4 degrees. -0.1 rad is 354.27
    // degrees, or 177.1 steps, and rounds to 177 steps, which is 354 degrees.
    const std::vector<Case> cases = {
        {"1.45 steps round up", 2.9f * kDegree, 4},
        {"1.4 steps round down", 2.8f * kDegree, 2},
        {"a whole step stays", 10 * kDegree, 10},
        {"-0.1 rad is 2 pi - 0.1, then snapped", -0.1f, 354},
        {"a turn and a half", 540 * kDegree, 180},
        {"no number changes nothing", nan, nan},
        {"no end changes nothing", std::numeric_limits<float>::infinity(), nan},
        {"nor minus no end", -std::numeric_limits<float>::infinity(), nan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        r1->SetRotate(0.5f);
        rotator.Rotate(r1, c.angle);
        if (std::isnan(c.degrees))
            EXPECT_EQ(r1->GetRotate(), 0.5f);
        else
            EXPECT_NEAR(r1->GetRotate() / kDegree, c.degrees, 1e-3);
    }
    // A huge angle ends, on a whole step of one turn.
    rotator.Rotate(r1, 1e30f);
    // The rotation is counted in steps of 2 pi / 180 to show it landed on a whole step within one
    // turn.
    const float steps = r1->GetRotate() / (cAutoRotator::kTwoPi / 180);
    EXPECT_TRUE(r1->GetRotate() >= 0 && r1->GetRotate() <= cAutoRotator::kTwoPi) << r1->GetRotate();
    EXPECT_NEAR(steps, std::round(steps), 1e-3);

    // No step count below one: the count stays.
    for (const int bad : {0, -4}) {
        EXPECT_FALSE(rotator.SetSteps(bad));
        EXPECT_EQ(rotator.GetSteps(), 180);
    }
    ASSERT_TRUE(rotator.SetSteps(4));
    rotator.Rotate(r1, 80 * kDegree);  // 0.89 of a quarter rounds up
    EXPECT_NEAR(r1->GetRotate() / kDegree, 90, 1e-3);
    rotator.Rotate(r1, 39 * kDegree);  // 0.43 of a quarter rounds down
    EXPECT_NEAR(r1->GetRotate() / kDegree, 0, 1e-3);
}

// With 4 steps, each click on a managed item adds a quarter turn and makes that item the current
// one, and the kept angle equals the rotation.
TEST_F(RotatorTest, AClickTurnsAManagedItemOneStepOn) {
    ASSERT_TRUE(rotator.SetSteps(4));
    rotator.UpdateRotatingOnClick(r1);
    EXPECT_NEAR(r1->GetRotate() / kDegree, 90, 1e-3);
    EXPECT_EQ(rotator.GetCurrent(), r1);
    EXPECT_FLOAT_EQ(rotator.GetAngle(), r1->GetRotate());
    for (int i = 0; i < 3; ++i) rotator.UpdateRotatingOnClick(r1);
    // Four quarters may come out as 0 or as 2 pi, so the cosine is compared instead of the angle.
    EXPECT_NEAR(std::cos(r1->GetRotate()), 1, 1e-5) << "four quarters come round";

    CSpyItem& other = makeItem("Other", 0, 0, 10, 10);
    // Other is not one of the rotator's items, so its rotation and the current item stay as they
    // were.
    rotator.UpdateRotatingOnClick(&other);
    EXPECT_EQ(other.GetRotate(), 0.0f);
    EXPECT_EQ(rotator.GetCurrent(), r1);
}

// R1's centre is (60, 60). The press at (60, 100) is 40 below it and (100, 60) is 40 to its right,
// a quarter turn of the mouse about the centre.
TEST_F(RotatorTest, DraggingTurnsTheItemAsTheMouseTurnsAboutItsCentreByTheStepsItCovers) {
    // Below the centre, then right of it: a quarter turn.
    EXPECT_EQ(drag(60, 100, true, r1), nullptr);
    EXPECT_EQ(rotator.GetCurrent(), r1);
    EXPECT_EQ(drag(100, 60, true, r1), nullptr);
    EXPECT_NEAR(r1->GetRotate(), 3.14159265f / 2, 1e-5) << "turned as much";
    // The sound plays on a frame in which the angle changes.
    EXPECT_TRUE(turn->isPlaying());
    // Held still: the sound stops, the angle stays.
    EXPECT_EQ(drag(100, 60, true, r1), nullptr);
    EXPECT_FALSE(turn->isPlaying());
    EXPECT_NEAR(r1->GetRotate(), 3.14159265f / 2, 1e-5);
    // On a little, to atan2(55, -2) = 92.08 degrees, outside the item: the
    // item stands on the step the drag has reached, and stays there.
    drag(115, 58, true, nullptr);
    EXPECT_TRUE(turn->isPlaying());
    // 92 is 46 whole steps of 2 degrees, so 92.08 rounds down to it on the item, while the rotator
    // keeps 92.08 as its angle.
    EXPECT_NEAR(r1->GetRotate() / kDegree, 92, 1e-3) << "on a whole step while dragged";
    EXPECT_NEAR(rotator.GetAngle() / kDegree, 92.08f, 0.01f) << "the drag itself is kept whole";
    EXPECT_EQ(drag(115, 58, false, nullptr), r1) << "a release anywhere lets the item go";
    EXPECT_NEAR(r1->GetRotate() / kDegree, 92, 1e-3);
    EXPECT_EQ(rotator.GetCurrent(), nullptr);
    EXPECT_FALSE(turn->isPlaying());
    // The last mouse point is taken from the release frame.
    EXPECT_EQ(rotator.GetLastX(), 115);
    EXPECT_EQ(rotator.GetLastY(), 58);
    // Moving with the button up turns nothing.
    drag(60, 100, false, r1);
    EXPECT_NEAR(r1->GetRotate() / kDegree, 92, 1e-3);
}

// EnableItem is static and works through the item's hard lock. A press on a hard-locked item takes
// nothing, so nothing turns and no item is let go.
TEST_F(RotatorTest, ALockedItemOrADisabledRotatorTurnsNothing) {
    cAutoRotator::EnableItem(r1, false);
    EXPECT_TRUE(r1->IsHardLocked());
    EXPECT_FALSE(rotator.IsEnabled(r1));
    drag(60, 100, true, r1);
    EXPECT_EQ(rotator.GetCurrent(), nullptr);
    drag(100, 60, true, r1);
    EXPECT_EQ(drag(100, 60, false, r1), nullptr);
    EXPECT_EQ(r1->GetRotate(), 0.0f);
    cAutoRotator::EnableItem(r1, true);
    EXPECT_TRUE(rotator.IsEnabled(r1));
    EXPECT_FALSE(rotator.IsEnabled(nullptr));

    // Disabling the whole rotator stops drags, direct Rotate calls and clicks alike, and no sound
    // starts.
    rotator.Enable(false);
    drag(60, 100, true, r1);
    drag(100, 60, true, r1);
    EXPECT_EQ(drag(100, 60, false, r1), nullptr);
    rotator.Rotate(r1, 1.0f);
    rotator.UpdateRotatingOnClick(r1);
    EXPECT_EQ(r1->GetRotate(), 0.0f);
    EXPECT_EQ(rotator.GetCurrent(), nullptr);
    EXPECT_FALSE(turn->isPlaying());
}

// An item counts as upright within 2 degrees either side of 0 or of a full turn: 2, 358 and 360
// pass, but 3 does not.
TEST_F(RotatorTest, TheSetIsSolvedWhenEveryItemIsShownAndUpright) {
    struct Case {
        float degrees;
        bool upright;
    };
    for (const Case& c : std::vector<Case>{{0, true}, {2, true}, {358, true}, {360, true}, {3, false}, {180, false}}) {
        r1->SetRotate(c.degrees * kDegree);
        EXPECT_EQ(cAutoRotator::CheckAngle(r1), c.upright) << c.degrees;
    }
    r1->SetRotate(0);
    EXPECT_TRUE(rotator.CheckAngles());
    r2->SetVisible(false);
    EXPECT_FALSE(rotator.CheckAngles()) << "a hidden item is not in place";
    r2->SetVisible(true);
    r2->SetRotate(4 * kDegree);
    EXPECT_FALSE(rotator.CheckAngles());
}

// Steps 36, so 10 degrees each. The drag from (60, 100) to (65, 101) leaves R1 current and the
// last mouse point at (65, 101).
TEST_F(RotatorTest, TheRecordHoldsStepsCurrentItemsMouseAngleAndEnabled) {
    ASSERT_TRUE(rotator.SetSteps(36));
    drag(60, 100, true, r1);
    drag(65, 101, true, r1);
    SaveWriter out;
    rotator.SaveSelf(out, cItemsSaver(rooms.get()));
    // Record order: steps, current item name, item count and names, last x and y, the unsnapped
    // angle, and the enabled flag.
    const std::string expected = u32(36) + z("Desk:R1") + u32(2) + z("Desk:R1") + z("Desk:R2") + u32(65) + u32(101) +
                                 f32(rotator.GetAngle()) + bytes({1});
    EXPECT_EQ(hex(written(out)), hex(expected));

    cAutoRotator back;
    back.AddItem(r1);
    back.AddItem(r2);
    std::string data = written(out);
    SaveReader in = game_test::readerOver(data);
    ASSERT_TRUE(back.LoadSelf(in, cItemsLoader(rooms.get()))) << in.error();
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(back.GetSteps(), 36);
    EXPECT_EQ(back.GetCurrent(), r1);
    EXPECT_EQ(back.GetLastX(), 65);
    EXPECT_EQ(back.GetAngle(), rotator.GetAngle());
    EXPECT_EQ(back.GetSound(), nullptr) << "the sound is the room's to set";
}

TEST_F(RotatorTest, ARecordTheRotatorCannotTakeChangesNothing) {
    // Builds a rotator record with last point (7, 8) and enabled byte 0. The steps, current name,
    // item names and angle vary by case.
    const auto record = [](int32_t steps, const std::string& current, const std::vector<std::string>& items,
                           float angle) {
        std::string r = u32(static_cast<uint32_t>(steps)) + z(current) + u32(static_cast<uint32_t>(items.size()));
        for (const std::string& item : items) r += z(item);
        return r + u32(7) + u32(8) + f32(angle) + bytes({0});
    };
    const std::vector<std::string> both = {"Desk:R1", "Desk:R2"};
    struct Case {
        const char* what;
        std::string data;
    };
    // The item names must be the rotator's own items in the same order: fewer items, the same two
    // swapped, or a missing item are all refused.
    const std::vector<Case> cases = {
        {"no step", record(0, "", both, 0)},
        {"steps below none", record(-3, "", both, 0)},
        {"an angle that is no number", record(180, "", both, std::numeric_limits<float>::quiet_NaN())},
        {"an endless angle", record(180, "", both, std::numeric_limits<float>::infinity())},
        {"a current item not among its items", record(180, "Desk:Other", both, 0)},
        {"a current item that does not exist", record(180, "Desk:Gone", both, 0)},
        {"fewer items", record(180, "", {"Desk:R1"}, 0)},
        {"other items", record(180, "", {"Desk:R2", "Desk:R1"}, 0)},
        {"an item that does not exist", record(180, "", {"Desk:R1", "Desk:Gone"}, 0)},
        {"cut short", record(180, "", both, 0).substr(0, 20)},
    };
    // Other exists in the room but is not one of the rotator's items, so that case differs from
    // the one naming no item at all.
    makeItem("Other", 0, 0, 10, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveReader in = game_test::readerOver(c.data);
        // Each case loads into a copy of the untouched rotator, then checks the copy still has its
        // defaults: 180 steps, no current item, last x 0, enabled.
        cAutoRotator copy = rotator;
        EXPECT_FALSE(copy.LoadSelf(in, cItemsLoader(rooms.get())));
        EXPECT_TRUE(in.failed());
        EXPECT_EQ(copy.GetSteps(), 180);
        EXPECT_EQ(copy.GetCurrent(), nullptr);
        EXPECT_EQ(copy.GetLastX(), 0);
        EXPECT_TRUE(copy.IsEnabled());
    }
    // The same shape with the right items is taken.
    const std::string good = record(90, "Desk:R2", both, 1.5f);
    SaveReader in = game_test::readerOver(good);
    // The same record shape with known names is taken, and its enabled byte of 0 leaves the
    // rotator disabled.
    EXPECT_TRUE(rotator.LoadSelf(in, cItemsLoader(rooms.get()))) << in.error();
    EXPECT_EQ(rotator.GetCurrent(), r2);
    EXPECT_FALSE(rotator.IsEnabled());
}

// ---- cursor units

class CursorUnitsTest : public RotatorTest {
protected:
    // Cursor units map a cursor item's name to the piece it places. AddHole gives that piece a
    // target it must be placed on.
    void SetUp() override {
        RotatorTest::SetUp();
        // A 20 x 10 piece that is its own hole, hidden away from its place:
        // its target, a 3 x 3 marker at (60, 60). The cursor item stands
        // for it.
        piece = &made("Jade", 120, 100, 20, 10);
        piece->SetVisible(false);
        target = &makeItem("Place", 60, 60, 3, 3);
        target->SetVisible(false);
        cursor = &makeItem("JadeCard", 0, 0, 10, 10);
        cursor->SetPlaceInInventory(true);
        units.AddUnits("JadeCard", piece);
        units.AddHole(piece, target);
    }
    // A frame with the button up, then one with it down, so Update sees a fresh press at the
    // point.
    CSpyItem* press(int x, int y, CSpyItem* onCursor) {
        at(x, y, false);
        at(x, y, true);
        return units.Update(onCursor, nullptr);
    }

    CSpyItem* piece = nullptr;
    CSpyItem* target = nullptr;
    CSpyItem* cursor = nullptr;
    cGroupOfCursorUnits units;
};

// The hole is the piece's 20 x 10 size laid at the target's corner (60, 60): x from 60 up to but
// not including 80, and y from 60 up to but not including 70.
TEST_F(CursorUnitsTest, AHoleTakesThePointsOfItsSizeLaidAtItsTarget) {
    struct Case {
        int x, y;
        bool inside;
    };
    const std::vector<Case> cases = {
        {60, 60, true},  {79, 69, true},  {70, 65, true},    // left and top edges in
        {80, 65, false}, {65, 70, false},                    // right and bottom edges out
        {59, 65, false}, {65, 59, false}, {125, 105, false}, // the piece's own place is not the hole
    };
    for (const Case& c : cases) {
        at(c.x, c.y, false);
        EXPECT_EQ(units.CheckHoleForItem(piece), c.inside) << c.x << "," << c.y;
    }
    at(65, 65, false);
    EXPECT_FALSE(units.CheckHoleForItem(target)) << "not a registered hole";
    // A hard-locked piece counts as already placed, so its hole no longer takes the mouse.
    piece->SetHardLock(true);
    EXPECT_FALSE(units.CheckHoleForItem(piece)) << "a filled hole";
}

TEST_F(CursorUnitsTest, APressOverTheHoleSeatsThePieceOnceAndOnlyThere) {
    EXPECT_EQ(units.GetItemForCursor("JadeCard"), piece);
    EXPECT_EQ(units.GetItemForCursor("Other"), nullptr);
    EXPECT_EQ(units.GetUnits().size(), 1u) << "a look-up adds nothing";

    // Each of these places nothing: the press is away from the hole, there is no fresh press, the
    // item is not a registered cursor, or there is no item.
    EXPECT_EQ(press(30, 30, cursor), nullptr) << "away from the hole";
    EXPECT_TRUE(cursor->IsPlaceInInventory());
    // The last frame of the press at (30, 30) left the button down, so this button-up frame is not
    // a press.
    at(65, 65, false);
    EXPECT_EQ(units.Update(cursor, nullptr), nullptr) << "no press";
    CSpyItem& stranger = makeItem("Stranger", 0, 0, 10, 10);
    EXPECT_EQ(press(65, 65, &stranger), nullptr) << "an item that no unit answers";
    EXPECT_EQ(press(65, 65, nullptr), nullptr);

    // A press over the hole with the card places the piece. The card is hidden and out of
    // inventory, and the piece is shown at the target's corner and hard-locked.
    ASSERT_EQ(press(65, 65, cursor), piece);
    EXPECT_FALSE(cursor->IsVisible());
    EXPECT_FALSE(cursor->IsPlaceInInventory());
    EXPECT_TRUE(piece->IsVisible());
    EXPECT_EQ(piece->GetCoord().x, 60);
    EXPECT_EQ(piece->GetCoord().y, 60);
    EXPECT_TRUE(piece->IsHardLocked());
    EXPECT_TRUE(units.CheckHoles());

    // The hole is filled: a second card of the name is not taken.
    CSpyItem& again = makeItem("JadeCard", 0, 0, 10, 10);
    again.SetPlaceInInventory(true);
    // A second card of the same name finds its piece already hard-locked and stays in inventory.
    EXPECT_EQ(press(65, 65, &again), nullptr);
    EXPECT_TRUE(again.IsPlaceInInventory());
}

TEST_F(CursorUnitsTest, TheGroupIsCompleteOnlyWithEveryHoleLockedShownAndInTheScene) {
    // Two pieces share one target. CheckHoles needs both hard-locked, both shown and neither in
    // inventory.
    CSpyItem& second = made("Jade2", 140, 100, 20, 10);
    units.AddHole(&second, target);
    EXPECT_FALSE(units.CheckHoles());
    piece->SetHardLock(true);
    second.SetHardLock(true);
    piece->SetVisible(true);
    EXPECT_TRUE(units.CheckHoles());
    second.SetVisible(false);
    EXPECT_FALSE(units.CheckHoles()) << "a hidden hole though all are locked";
    second.SetVisible(true);
    second.SetPlaceInInventory(true);
    EXPECT_FALSE(units.CheckHoles()) << "a hole in inventory form";
    EXPECT_TRUE(cGroupOfCursorUnits().CheckHoles()) << "no hole to fill";
}

// Each pass makes its own Disk and DiskCard. The press at (10, 110) is away from the disk, whose
// rectangle runs from 120 to 150 across and 10 to 40 down.
TEST_F(CursorUnitsTest, AutoAddPlacesTheUnitAtItsTargetAnywhereOrOnlyOverTheUnit) {
    for (const bool anywhere : {true, false}) {
        SCOPED_TRACE(anywhere ? "anywhere" : "over the unit");
        cAutoAddFromCursor add;
        CSpyItem& disk = makeItem("Disk", 120, 10, 30, 30);
        disk.SetVisible(false);
        CSpyItem& card = makeItem("DiskCard", 0, 0, 10, 10);
        card.SetPlaceInInventory(true);
        add.AddUnits("DiskCard", &disk, target);
        EXPECT_EQ(add.GetItemForCursor("Nothing"), nullptr);
        EXPECT_EQ(add.GetUnits().size(), 1u);

        at(10, 110, false);
        at(10, 110, true);
        // With anywhere, any fresh press places the unit. Without it, the press must fall on the
        // unit's own rectangle, even while the unit is hidden.
        CSpyItem* placed = add.Update(&card, anywhere);
        if (!anywhere) {
            EXPECT_EQ(placed, nullptr) << "away from the unit";
            EXPECT_TRUE(card.IsPlaceInInventory());
            at(130, 20, false);
            at(130, 20, true);
            placed = add.Update(&card, false);
        }
        ASSERT_EQ(placed, &disk);
        EXPECT_TRUE(disk.IsVisible());
        // The unit goes to its target's corner, (60, 60), not to where the mouse was.
        EXPECT_EQ(disk.GetCoord().x, 60);
        EXPECT_EQ(disk.GetCoord().y, 60);
        EXPECT_FALSE(card.IsVisible());
        EXPECT_FALSE(card.IsPlaceInInventory());
        at(10, 110, true);
        EXPECT_EQ(add.Update(&card, true), nullptr) << "the button is held, not pressed";
    }
}

}  // namespace
