// The inventory strip drawn on a small real window and read back.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/rooms/CInventory.h"
#include "game/rooms/PanelStandIn.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyItemManager.h"
#include "game/scene/SceneFixture.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gfx/aImageManager.h"

namespace {

// RGB values without alpha, compared with what looks() reads back at a pixel.
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kBlack = 0x000000;

// Two items of 60 x 30 red pictures, wider than a cell, in an area of two
// cells: (10, 40), 86 x 40, the cells at x 13 and 54, the items at y 45.
class InventoryDrawTest : public scene_test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The picture is 60 x 30 red, wider than a cell, so the drawing shows the clipping.
        loadPictures("convert -size 60x30 xc:'#FF0000' PNG32:wide.png", {"wide.png"});
        dir.write("objects.ini",
                  "[a]\nClass = image\nImage = wide\nX = 0\nY = 0\n[b]\nClass = image\nImage = wide\nX = 0\nY = 0\n");
        dir.write("items.ini", "[A]\nObject = a\nIsQuestItem = 1\n[B]\nObject = b\nIsQuestItem = 1\n");
        items = std::make_unique<CSpyItemManager>();
        items->CreateItems(nullptr, "Hall", dir.path() + "/");
        items->ResetAll();
        graph->setBgColor(0xFF000000);
    }
    void TearDown() override {
        items.reset();
        SceneTest::TearDown();
    }
    // Adds a 4 x 4 blue Inventory_shadow to a panel image list loaded as "GamePanel". The second
    // test skips this to show what happens when the shadow is missing.
    void loadShadow() {
        vorn_test::run(dir / "gfx", "convert -size 4x4 xc:'#0000FF' PNG32:Inventory_shadow.png");
        dir.write("gfx/_panel.list", "Inventory_shadow.png 8888 8888\n");
        res->GetImageManager()->Load(dir / "gfx/_panel.list", "GamePanel");
    }
    // ASSERT works here because the helper returns void. Render is called only between beginScene
    // and endScene.
    void draw(CInventory& inventory) {
        ASSERT_TRUE(graph->beginScene());
        inventory.Render();
        graph->endScene();
    }

    rooms_test::PanelStandIn panel{aRect(10, 40, 86, 40)};
    std::unique_ptr<CSpyItemManager> items;
};

// Worked numbers for the 86-wide area: (86 - 4) / 41 gives 2 cells with nothing left over, so the
// cells start at 10 + 3 = 13 and 13 + 41 = 54. Each item shows 39 columns, 13 to 51 and 54 to 92.
// Vertically, (40 - 30) / 2 = 5 puts the items at y 45.
TEST_F(InventoryDrawTest, EachItemIsClippedToItsCellAndTheShadowDrawnOverTheArea) {
    loadShadow();
    CInventory inventory;
    inventory.OneTimeInit("Alice", &panel, nullptr);
    inventory.AddItem(items->GetItem("A"));
    inventory.AddItem(items->GetItem("B"));
    // The clip region is saved first, so the test can check that Render gives it back unchanged.
    const aRect before = graph->getClipRegion();
    draw(inventory);

    EXPECT_TRUE(looks(12, 50, kBlack)) << "left of the first cell";
    EXPECT_TRUE(looks(13, 50, kRed));
    EXPECT_TRUE(looks(51, 50, kRed)) << "the last of the first item's 39 columns";
    EXPECT_TRUE(looks(52, 50, kBlack)) << "the rest of the first item is clipped";
    EXPECT_TRUE(looks(54, 50, kRed));
    EXPECT_TRUE(looks(92, 50, kRed));
    EXPECT_TRUE(looks(93, 50, kBlack));
    EXPECT_TRUE(looks(20, 44, kBlack)) << "above the item";
    EXPECT_TRUE(looks(20, 45, kRed)) << "centred in the area's height";
    EXPECT_TRUE(looks(11, 41, kBlue)) << "the shadow at the area's corner";
    const aRect after = graph->getClipRegion();
    EXPECT_TRUE(after.x == before.x && after.y == before.y && after.w == before.w && after.h == before.h)
        << "the clip region is given back";
}

// Three draws without the shadow picture log it only once. The area's corner stays black, and the
// item is still drawn in its cell.
TEST_F(InventoryDrawTest, AMissingShadowIsLoggedOnceAndNotDrawn) {
    CInventory inventory;
    inventory.OneTimeInit("Alice", &panel, nullptr);
    inventory.AddItem(items->GetItem("A"));
    for (int i = 0; i < 3; ++i) draw(inventory);
    EXPECT_EQ(log.count("Inventory_shadow"), 1u) << log.raw();
    EXPECT_TRUE(looks(11, 41, kBlack));
    EXPECT_TRUE(looks(20, 50, kRed));
}

}  // namespace
