// The garden's gates on stand-in items that note where they are put and how
// their animation is restarted: swings, their end, the gate found from a
// clicked item, distances and the record.
#include "game/puzzles/gardenmaze/cDoorsManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/save/SaveBytes.h"
#include "game/scene/CSpyItem.h"

namespace {

using game_test::bytes;
using game_test::f32;
using game_test::hex;
using game_test::u32;
using game_test::written;

// A scene item without a picture: it keeps its place and size and notes
// each restart of its animation by mode.
class StandInItem : public CSpyItem {
public:
    // The item starts visible, so all three items of each gate show until SetUp hides two of them.
    StandInItem(float x, float y, uint16_t w, uint16_t h) : m_coord(x, y), m_w(w), m_h(h) { SetVisible(true); }
    D3DXVECTOR2 GetCoord() const override { return m_coord; }
    void SetCoord(const D3DXVECTOR2& position) override { m_coord = position; }
    uint16_t GetWidth() const override { return m_w; }
    uint16_t GetHeight() const override { return m_h; }
    // The tests read the modes back: 2 when a gate shuts and 0 when it opens.
    void RestartAnimation(unsigned int mode) override { restarts.push_back(mode); }

    std::vector<unsigned> restarts;

private:
    D3DXVECTOR2 m_coord;
    uint16_t m_w;
    uint16_t m_h;
};

// Vectors are compared as text built with std::to_string, which keeps six decimals, so (90, 46)
// and (90.0000001, 46) read the same.
std::string text(const D3DXVECTOR2& v) { return std::to_string(v.x) + "," + std::to_string(v.y); }

// Two gates: A with its open item 40 x 20 at (100, 50) and the offset
// (10, 4); B 30 x 30 at (300, 200) without an offset of its own (-2, -2).
class DoorsManagerTest : public ::testing::Test {
protected:
    struct Items {
        std::unique_ptr<StandInItem> opened, closed, animation;
    };
    void SetUp() override {
        a = makeItems(100, 50, 40, 20);
        b = makeItems(300, 200, 30, 30);
        // The pointers that Add returns are the handles for every later check of the manager and
        // of IsOpened.
        gateA = doors.Add(a.opened.get(), a.closed.get(), a.animation.get(), D3DXVECTOR2(10, 4));
        gateB = doors.Add(b.opened.get(), b.closed.get(), b.animation.get(), D3DXVECTOR2(-2, -2));
        // After Reset both gates read as open; hiding the shut and animation items below makes
        // shown() start at "O" for each gate.
        doors.Reset();
        for (Items* items : {&a, &b}) {
            items->closed->SetVisible(false);
            items->animation->SetVisible(false);
        }
    }
    static Items makeItems(float x, float y, uint16_t w, uint16_t h) {
        // The animation item starts at (0, 0): the manager moves it on each swing, which lets the
        // tests check where a swing is placed.
        return Items{std::make_unique<StandInItem>(x, y, w, h), std::make_unique<StandInItem>(x, y, w, h),
                     std::make_unique<StandInItem>(0, 0, w, h)};
    }
    // Which of a gate's items show: "O" open, "C" shut, "A" animation.
    static std::string shown(const Items& items) {
        std::string out;
        // The letters are added in the fixed order O, C, A, so two items showing together give one
        // exact string such as "OA".
        if (items.opened->IsVisible()) out += 'O';
        if (items.closed->IsVisible()) out += 'C';
        if (items.animation->IsVisible()) out += 'A';
        return out;
    }

    Items a, b;
    cDoorsManager doors;
    cDoorsManager::DOORS* gateA = nullptr;
    cDoorsManager::DOORS* gateB = nullptr;
};

TEST_F(DoorsManagerTest, ASwingShowsOnlyTheAnimationUntilItEnds) {
    EXPECT_TRUE(cDoorsManager::IsOpened(gateA));
    EXPECT_TRUE(cDoorsManager::IsOpened(gateB));
    EXPECT_EQ(doors.GetList().size(), 2u);

    doors.SetOtherDoorState(gateA);
    EXPECT_FALSE(cDoorsManager::IsOpened(gateA));
    EXPECT_EQ(shown(a), "A");
    // A's open item is at (100, 50) and its offset is (10, 4): 100 - 10 = 90 and 50 - 4 = 46.
    EXPECT_EQ(text(a.animation->GetCoord()), text(D3DXVECTOR2(90, 46))) << "the open item's place less the offset";
    EXPECT_EQ(a.animation->restarts, std::vector<unsigned>{2}) << "shutting plays backwards";

    // Swinging another gate first ends A's swing.
    doors.SetOtherDoorState(gateB);
    EXPECT_EQ(shown(a), "C");
    EXPECT_EQ(shown(b), "A");
    // B's offset is (-2, -2), so it moves the other way: 300 + 2 = 302 and 200 + 2 = 202.
    EXPECT_EQ(text(b.animation->GetCoord()), text(D3DXVECTOR2(302, 202)));

    CSpyItem* clicked = nullptr;
    // With a null item nothing is redirected, but the swing under way still ends.
    doors.NormalizeDoors(clicked);
    EXPECT_EQ(shown(b), "C");

    doors.SetOtherDoorState(gateA);
    EXPECT_TRUE(cDoorsManager::IsOpened(gateA));
    EXPECT_EQ(shown(a), "A");
    EXPECT_EQ(a.animation->restarts, (std::vector<unsigned>{2, 0})) << "opening plays forwards";
    clicked = a.animation.get();
    doors.NormalizeDoors(clicked);
    EXPECT_EQ(shown(a), "O");
    EXPECT_EQ(clicked, a.opened.get()) << "a reference to the animation moves to the item shown in its place";
}

TEST_F(DoorsManagerTest, AClickedItemGivesItsGateInItsNewState) {
    doors.SetOtherDoorState(gateB);
    CSpyItem* clicked = b.animation.get();
    // B is shut by now, so the clicked animation item is turned into B's closed item.
    EXPECT_EQ(doors.Update(clicked), gateB);
    EXPECT_EQ(clicked, b.closed.get());
    EXPECT_EQ(shown(b), "C");

    clicked = a.opened.get();
    EXPECT_EQ(doors.Update(clicked), gateA);
    clicked = a.animation.get();
    // A is not swinging, so its animation item maps to no gate and Update returns null.
    EXPECT_EQ(doors.Update(clicked), nullptr) << "a resting gate's animation item is no gate";
    clicked = nullptr;
    EXPECT_EQ(doors.Update(clicked), nullptr);
}

TEST_F(DoorsManagerTest, DistancesAreToTheOpenItemsCentre) {
    float x = 0;
    float y = 0;
    cDoorsManager::GetCenter(x, y, gateA);
    // The centre is the open item's place plus half its size: 100 + 40 / 2 = 120 and 50 + 20 / 2 =
    // 60.
    EXPECT_EQ(text(D3DXVECTOR2(x, y)), text(D3DXVECTOR2(120, 60)));
    // From (123, 64) the differences are 3 and 4, so the distance is 5.
    EXPECT_FLOAT_EQ(cDoorsManager::CalcDistance(123, 64, gateA), 5.0f);
    EXPECT_EQ(cDoorsManager::CalcDistance(0, 0, nullptr), 1e33f);
}

TEST_F(DoorsManagerTest, TheRecordHoldsOffsetsStatesAndTheSelectedGate) {
    doors.SetOtherDoorState(gateB);
    SaveWriter out;
    doors.SaveSelf(out, cItemsSaver(nullptr));
    // Each gate writes its offset as two floats and one state byte (A open 1, B shut 0). A final
    // u32 gives the selected gate; swinging B did not select it, so it is 0.
    const std::string record = f32(10) + f32(4) + bytes({1}) + f32(-2) + f32(-2) + bytes({0}) + u32(0);
    EXPECT_EQ(hex(written(out)), hex(record));

    // A second manager over fresh items of the same gates, at rest and open.
    Items a2 = makeItems(100, 50, 40, 20);
    Items b2 = makeItems(300, 200, 30, 30);
    cDoorsManager loaded;
    // The loaded gates start with a zero offset, so the animation place (90, 46) checked below can
    // only come from the record.
    cDoorsManager::DOORS* loadedA = loaded.Add(a2.opened.get(), a2.closed.get(), a2.animation.get(), D3DXVECTOR2(0, 0));
    cDoorsManager::DOORS* loadedB = loaded.Add(b2.opened.get(), b2.closed.get(), b2.animation.get(), D3DXVECTOR2(0, 0));
    loaded.Reset();
    b2.closed->SetVisible(false);
    a2.closed->SetVisible(false);
    a2.animation->SetVisible(false);
    b2.animation->SetVisible(false);

    // The same gates with 2 in the last field, which selects the second gate, B; 3 would be past
    // the last.
    const std::string selectedB = f32(10) + f32(4) + bytes({1}) + f32(-2) + f32(-2) + bytes({0}) + u32(2);
    SaveReader in = game_test::readerOver(selectedB);
    ASSERT_TRUE(loaded.LoadSelf(in, cItemsLoader(nullptr)));
    EXPECT_TRUE(in.atEnd());
    EXPECT_TRUE(cDoorsManager::IsOpened(loadedA));
    EXPECT_FALSE(cDoorsManager::IsOpened(loadedB));
    EXPECT_EQ(loaded.GetSelected(), loadedB);
    // Every gate swings into its saved state.
    EXPECT_EQ(shown(a2), "A");
    EXPECT_EQ(shown(b2), "A");
    // A's state byte is 1 and B's is 0, so A plays forwards (0) and B plays backwards (2).
    EXPECT_EQ(a2.animation->restarts, std::vector<unsigned>{0});
    EXPECT_EQ(b2.animation->restarts, std::vector<unsigned>{2});
    EXPECT_EQ(text(a2.animation->GetCoord()), text(D3DXVECTOR2(90, 46)));

    // Reset clears the selection and opens B again.
    loaded.Reset();
    EXPECT_EQ(loaded.GetSelected(), nullptr);
    EXPECT_TRUE(cDoorsManager::IsOpened(loadedB));
}

TEST_F(DoorsManagerTest, ARecordThatDoesNotFitTheGatesIsRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::string record;
    };
    // The case list covers a selection index past the gate count, a NaN or infinite offset, and a
    // record one gate short.
    const std::vector<Case> cases = {
        {"a selected gate past the last", f32(1) + f32(1) + bytes({0}) + f32(1) + f32(1) + bytes({0}) + u32(3)},
        {"an offset that is no number", f32(nan) + f32(1) + bytes({0}) + f32(1) + f32(1) + bytes({0}) + u32(0)},
        {"an endless offset", f32(1) + f32(1) + bytes({0}) + f32(1) + f32(-inf) + bytes({0}) + u32(0)},
        {"one gate only", f32(1) + f32(1) + bytes({0}) + u32(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveReader in = game_test::readerOver(c.record);
        // Each failed load must also mark the reader as failed.
        EXPECT_FALSE(doors.LoadSelf(in, cItemsLoader(nullptr)));
        EXPECT_TRUE(in.failed());
        // Nothing from a refused record reaches gate A: its state, offset and shown items stay as
        // SetUp left them, and no animation restarts.
        EXPECT_TRUE(cDoorsManager::IsOpened(gateA));
        EXPECT_EQ(text(gateA->offset), text(D3DXVECTOR2(10, 4)));
        EXPECT_EQ(shown(a), "O");
        EXPECT_TRUE(a.animation->restarts.empty());
    }
}

}  // namespace
