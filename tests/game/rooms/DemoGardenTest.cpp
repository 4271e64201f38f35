// The demo's garden of the second case, read from data/ as the game builds
// it: its close-ups open from wherever their sparkles show.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/rooms/RoomFixture.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyItemManager.h"
#include "game/scene/CSpyItemZoomRoom.h"

namespace {

namespace fs = std::filesystem;

using rooms_test::RoomsTest;

class DemoGarden : public RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        // The garden alone, as the case's list would load it.
        fs::copy(fs::path(VORN_SOURCE_DIR) / "data/GameData/Investigations/Demo2/Garden", fs::path(dir / "inv/Garden"),
                 fs::copy_options::recursive);
        load("Garden\n");
    }
};

// The fountain's rim is a thin band of stone and moss under the basin; its
// sparkles spread over the whole of its picture, and a click anywhere there
// opens the crab's close-up, left of the middle as well as right of it.
TEST_F(DemoGarden, TheFountainOpensFromAnywhereItsRimSparkles) {
    CRoomBase& garden = room("Garden");
    garden.Reset();
    CSpyItem* rim = garden.GetSpyItemManager().GetItem("Fountain");
    ASSERT_NE(rim, nullptr);
    ASSERT_EQ(rim->GetClassName(), CSpyItemZoomRoom::GetClassStaticName());
    const int left = static_cast<int>(rim->GetCoord().x), top = static_cast<int>(rim->GetCoord().y);
    const int width = rim->GetWidth(), height = rim->GetHeight();
    ASSERT_GT(width, 100);
    int missed = 0, leftMissed = 0;
    std::string first;
    for (int y = top; y < top + height; y += 2)
        for (int x = left; x < left + width; x += 3)
            if (!rim->IsMouseOver(x, y)) {
                ++missed;
                leftMissed += x < left + width / 2 ? 1 : 0;
                if (first.empty()) first = std::to_string(x) + ", " + std::to_string(y);
            }
    EXPECT_EQ(missed, 0) << leftMissed << " of them left of the middle; the first at " << first;
    // Beside it the garden is no rim.
    EXPECT_FALSE(rim->IsMouseOver(left - 3, top + height / 2));
    EXPECT_FALSE(rim->IsMouseOver(left + width / 2, top + height + 3));
}

}  // namespace
