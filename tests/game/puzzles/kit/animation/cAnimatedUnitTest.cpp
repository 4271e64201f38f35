// A figure of several pose items, one shown at a time: switching poses in
// place, centring, its size and its record.
#include "game/puzzles/kit/animation/cAnimatedUnit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/puzzles/kit/KitFixture.h"
#include "game/save/SaveBytes.h"

namespace {

using game_test::hex;
using game_test::u32;
using game_test::written;
using game_test::z;

// std::to_string prints six decimals, so both sides of each comparison go through the same
// formatting; for example (0, 0) becomes "0.000000,0.000000".
std::string text(const D3DXVECTOR2& v) { return std::to_string(v.x) + "," + std::to_string(v.y); }

// Three pose items of the room "Desk", all shown where the room put them:
// LEFT 20 x 10 at (30, 40), RIGHT 21 x 11 at (50, 60), IDLE 300 x 400 at
// (5, 5).
class AnimatedUnitTest : public kit_test::KitTest {
protected:
    // The base SetUp runs first; the items are added in order, so pose indices 0, 1 and 2 are
    // LEFT, RIGHT and IDLE.
    void SetUp() override {
        KitTest::SetUp();
        left = &makeItem("LEFT", 30, 40, 20, 10);
        right = &makeItem("RIGHT", 50, 60, 21, 11);
        idle = &makeItem("IDLE", 5, 5, 300, 400);
        for (CSpyItem* frame : {left, right, idle}) unit.AddAnimation(frame);
    }

    // Every frame but the active one hidden at (0, 0).
    void expectOthersPutAway() {
        // Skips the active frame; when GetActive is nullptr, every frame is checked.
        for (CSpyItem* frame : unit.GetFrames()) {
            if (frame == unit.GetActive()) continue;
            SCOPED_TRACE(frame->GetName());
            EXPECT_FALSE(frame->IsVisible());
            EXPECT_EQ(text(frame->GetCoord()), text(D3DXVECTOR2(0, 0)));
        }
    }

    CSpyItem* left = nullptr;
    CSpyItem* right = nullptr;
    CSpyItem* idle = nullptr;
    cAnimatedUnit unit;
};

TEST_F(AnimatedUnitTest, AnIndexOutsideTheFramesHidesThemAllAndLeavesNoneActive) {
    // -1 and 3 lie just outside the three poses; pose 1 is made active first, so each case starts
    // from a shown frame that must be put away.
    for (const int index : {-1, 3}) {
        SCOPED_TRACE(index);
        unit.SetActive(1, true);
        unit.SetActive(index, true);
        EXPECT_EQ(unit.GetActive(), nullptr);
        EXPECT_EQ(unit.GetActiveId(), -1);
        // With no active frame, the unit reports its place, centre and size as zero.
        EXPECT_EQ(text(unit.GetCoord()), text(D3DXVECTOR2(0, 0)));
        EXPECT_EQ(text(unit.GetCenterCoord()), text(D3DXVECTOR2(0, 0)));
        EXPECT_EQ(unit.GetSize(), 0.0f);
        for (CSpyItem* frame : {left, right, idle}) EXPECT_FALSE(frame->IsVisible()) << frame->GetName();
    }
}

TEST_F(AnimatedUnitTest, ASwitchOfPoseKeepsThePlace) {
    // None active: the first pose comes to (0, 0).
    unit.SetActive(0, true);
    EXPECT_EQ(unit.GetActiveId(), 0);
    EXPECT_TRUE(left->IsVisible());
    EXPECT_EQ(text(left->GetCoord()), text(D3DXVECTOR2(0, 0)));
    expectOthersPutAway();

    // SetCoord moves the active pose, and the switch to RIGHT hands the same place to the new
    // frame.
    unit.SetCoord(70, 80);
    unit.SetActive(1, true);
    EXPECT_EQ(unit.GetActive(), right);
    EXPECT_TRUE(right->IsVisible());
    EXPECT_EQ(text(unit.GetCoord()), text(D3DXVECTOR2(70, 80)));
    expectOthersPutAway();

    // The same pose again changes nothing, not even a hidden frame.
    unit.Hide();
    unit.SetActive(1, true);
    EXPECT_FALSE(right->IsVisible());
    unit.Show();
    EXPECT_TRUE(right->IsVisible());

    // Switched without showing, the new pose stands there hidden.
    unit.SetCoord(D3DXVECTOR2(12, 14));
    unit.SetActive(2, false);
    EXPECT_FALSE(idle->IsVisible());
    EXPECT_EQ(text(unit.GetCoord()), text(D3DXVECTOR2(12, 14)));
    expectOthersPutAway();
}

// The centre is read before Center and is (100 + 10, 200 + 5) for both poses, since 21 / 2 and 11
// / 2 give 10 and 5.
TEST_F(AnimatedUnitTest, CentringMovesByHalfTheSizeAndBackExactly) {
    for (const int pose : {0, 1}) {
        SCOPED_TRACE(pose);
        unit.SetActive(pose, true);
        unit.SetCoord(100, 200);
        const D3DXVECTOR2 centre = unit.GetCenterCoord();
        unit.Center();
        // 20 x 10 moves by 10 and 5; the odd 21 x 11 by the same, halves
        // rounded down both ways.
        EXPECT_EQ(text(unit.GetCoord()), text(D3DXVECTOR2(90, 195)));
        EXPECT_EQ(text(centre), text(D3DXVECTOR2(110, 205)));
        unit.UnCenter();
        EXPECT_EQ(text(unit.GetCoord()), text(D3DXVECTOR2(100, 200)));
    }
}

TEST_F(AnimatedUnitTest, TheSizeIsTheDiagonalEvenOfTheLargestFrame) {
    unit.SetActive(2, true);
    // IDLE is 300 x 400, whose diagonal is exactly 500.
    EXPECT_EQ(unit.GetSize(), 500.0f);
    CSpyItem& huge = makeItem("HUGE", 0, 0, 65535, 65535);
    // Appended as the fourth frame, so it takes index 3; EXPECT_FLOAT_EQ allows for the rounding
    // of 65535 * sqrt(2) in float.
    unit.AddAnimation(&huge);
    unit.SetActive(3, true);
    EXPECT_FLOAT_EQ(unit.GetSize(), static_cast<float>(65535.0 * std::sqrt(2.0)));
}

TEST_F(AnimatedUnitTest, TheRecordHoldsTheFramesAndTheActiveOne) {
    unit.SetActive(1, true);
    SaveWriter out;
    unit.SaveSelf(out, cItemsSaver(rooms.get()));
    // Layout: u32 frame count, each frame as a zero-terminated room:item name, then the name of
    // the active frame.
    const std::string record = u32(3) + z("Desk:LEFT") + z("Desk:RIGHT") + z("Desk:IDLE") + z("Desk:RIGHT");
    EXPECT_EQ(hex(written(out)), hex(record));

    cAnimatedUnit loaded;
    SaveReader in = game_test::readerOver(record);
    // A fresh unit resolves the names through the rooms back to the fixture's own items, in the
    // saved order.
    ASSERT_TRUE(loaded.LoadSelf(in, cItemsLoader(rooms.get())));
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(loaded.GetFrames(), (std::vector<CSpyItem*>{left, right, idle}));
    EXPECT_EQ(loaded.GetActiveId(), 1);

    // No pose at all is a state of its own.
    const std::string none = u32(1) + z("Desk:LEFT") + z("");
    SaveReader noneIn = game_test::readerOver(none);
    ASSERT_TRUE(loaded.LoadSelf(noneIn, cItemsLoader(rooms.get())));
    EXPECT_EQ(loaded.GetActive(), nullptr);
}

TEST_F(AnimatedUnitTest, ARecordWhoseFrameOrActiveFrameNamesNoFrameIsRefused) {
    struct Case {
        const char* what;
        std::string record;
    };
    // Each record breaks one rule: a frame name that is empty or unknown to the room, a missing
    // active name, an active name not among the listed frames, or a count larger than the names
    // that follow.
    const std::vector<Case> cases = {
        {"an empty frame name", u32(2) + z("Desk:LEFT") + z("") + z("Desk:LEFT")},
        {"a frame the room has not", u32(1) + z("Desk:GONE") + z("")},
        {"no active frame", u32(1) + z("Desk:LEFT")},
        {"an active item that is none of the frames", u32(2) + z("Desk:LEFT") + z("Desk:RIGHT") + z("Desk:IDLE")},
        {"an active frame the room has not", u32(1) + z("Desk:LEFT") + z("Desk:GONE")},
        {"a frame count beyond the record", u32(50) + z("Desk:LEFT") + z("")},
    };
    // IDLE is made active first, so every refused load can be checked to leave both the frames and
    // the active one as they were.
    unit.SetActive(2, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveReader in = game_test::readerOver(c.record);
        EXPECT_FALSE(unit.LoadSelf(in, cItemsLoader(rooms.get())));
        // A refusal also leaves the reader in its failed state.
        EXPECT_TRUE(in.failed());
        EXPECT_EQ(unit.GetFrames(), (std::vector<CSpyItem*>{left, right, idle}));
        EXPECT_EQ(unit.GetActive(), idle);
    }
}

}  // namespace
