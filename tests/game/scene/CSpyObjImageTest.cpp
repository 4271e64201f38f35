#include "game/scene/CSpyObjImage.h"

#include <gtest/gtest.h>

#include <limits>
#include <numbers>
#include <string>

#include "game/scene/CSpyObjManager.h"
#include "game/scene/SceneFixture.h"

namespace {

// Pictures of the room, made by ImageMagick:
//   poster    100 x 50, opaque
//   half      20 x 20, the left half transparent, the right half opaque white
//   dot       20 x 20, transparent but for one opaque pixel at (10, 10)
//   bar       60 x 20, transparent but for its right third, opaque white
//   key       30 x 20 green, with the inventory form key_icon, 12 x 8 blue
//   lamp      16 x 16 red, without an inventory form
class ImageObjectTest : public scene_test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        loadPictures(
            "convert -size 100x50 xc:'#C03020' PNG32:poster.png && "
            "convert -size 10x20 xc:none -size 10x20 xc:white +append PNG32:half.png && "
            "convert -size 20x20 xc:none -fill white -draw 'point 10,10' PNG32:dot.png && "
            "convert -size 40x20 xc:none -size 20x20 xc:white +append PNG32:bar.png && "
            "convert -size 30x20 xc:'#00FF00' PNG32:key.png && convert -size 12x8 xc:'#0000FF' PNG32:key_icon.png && "
            "convert -size 16x16 xc:'#FF0000' PNG32:lamp.png",
            {"poster.png", "half.png", "dot.png", "bar.png", "key.png", "key_icon.png", "lamp.png"});
        graph->setBgColor(0xFF000000);
        log.clear();
    }
    CSpyObject* object(const std::string& name) {
        CSpyObject* found = objects.GetObject(name);
        if (found != nullptr) found->Reset();
        return found;
    }

    CSpyObjManager objects;
};

TEST_F(ImageObjectTest, ZoomAboutTheCentreOfThePicture) {
    readObjects(objects, "[poster]\nClass = image\nImage = poster\nX = 10\nY = 10\n");
    CSpyObject* poster = object("poster");
    ASSERT_NE(poster, nullptr);
    EXPECT_EQ(poster->GetWidth(), 100);
    EXPECT_EQ(poster->GetHeight(), 50);
    poster->SetZoom(D3DXVECTOR2(2, 2), true);
    EXPECT_EQ(poster->GetCoord().x, -40.0f);
    EXPECT_EQ(poster->GetCoord().y, -15.0f);
    EXPECT_EQ(poster->GetWidth(), 200);
    EXPECT_EQ(poster->GetHeight(), 100);
    // 100 x 0.333 = 33.3 and 50 x 0.333 = 16.65: sizes round to the nearest pixel.
    poster->SetZoom(D3DXVECTOR2(0.333f, 0.333f), false);
    EXPECT_EQ(poster->GetWidth(), 33);
    EXPECT_EQ(poster->GetHeight(), 17);
}

TEST_F(ImageObjectTest, AlphaClickAgainstPixelAndColourAlpha) {
    readObjects(objects,
                "[any]\nClass = image\nImage = half\nX = 0\nY = 0\nAlphaClick = 0\n"
                "[none]\nClass = image\nImage = half\nX = 0\nY = 0\nAlphaClick = 255\n"
                "[half]\nClass = image\nImage = half\nX = 0\nY = 0\nAlphaClick = 128\n"
                "[plain]\nClass = image\nImage = half\nX = 0\nY = 0\n");
    const struct {
        const char* object;
        uint32_t colour;
        int x, y;
        bool hit;
    } cases[] = {
        // AlphaClick 0: the rectangle alone decides (at 20 the probe one
        // pixel left still lies inside, at 21 none does).
        {"any", 0xFFFFFFFF, 2, 5, true},
        {"any", 0x00FFFFFF, 2, 5, true},
        {"any", 0xFFFFFFFF, 20, 5, true},
        {"any", 0xFFFFFFFF, 21, 5, false},
        // 255: nothing hits.
        {"none", 0xFFFFFFFF, 15, 5, false},
        // 128 over an opaque pixel: the colour's alpha 0x80 makes it 128, 0x7F 127.
        {"half", 0x80FFFFFF, 15, 5, true},
        {"half", 0x7FFFFFFF, 15, 5, false},
        {"half", 0xFFFFFFFF, 2, 5, false},
        // The default 1: any pixel that is not fully transparent.
        {"plain", 0xFFFFFFFF, 2, 5, false},
        {"plain", 0xFFFFFFFF, 15, 5, true},
        {"plain", 0x00FFFFFF, 15, 5, false},
    };
    for (const auto& c : cases) {
        CSpyObject* tested = object(c.object);
        ASSERT_NE(tested, nullptr) << c.object;
        tested->SetColor(c.colour);
        EXPECT_EQ(tested->IsMouseOver(c.x, c.y), c.hit)
            << c.object << " colour " << std::hex << c.colour << std::dec << " at " << c.x << ", " << c.y;
    }
}

TEST_F(ImageObjectTest, FiveProbesReachOnePixelAside) {
    readObjects(objects, "[dot]\nClass = image\nImage = dot\nX = 0\nY = 0\n");
    CSpyObject* dot = object("dot");
    ASSERT_NE(dot, nullptr);
    for (const auto& [x, y] : {std::pair{10, 10}, {11, 10}, {9, 10}, {10, 11}, {10, 9}})
        EXPECT_TRUE(dot->IsMouseOver(x, y)) << x << ", " << y;
    for (const auto& [x, y] : {std::pair{12, 10}, {8, 10}, {10, 12}, {10, 8}, {11, 11}, {9, 9}})
        EXPECT_FALSE(dot->IsMouseOver(x, y)) << x << ", " << y;
    // The probes aside of a point at the ends of the int range (a figure
    // flung off by a damaged record) miss without overflowing.
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    for (const auto& [x, y] : {std::pair{kMin, 10}, {10, kMin}, {kMax, 10}, {10, kMax}, {kMin, kMax}})
        EXPECT_FALSE(dot->IsMouseOver(x, y)) << x << ", " << y;
}

// The bar's opaque third lies right of its centre; turned by a quarter turn
// it is drawn above the centre, and that is where it is hit.
TEST_F(ImageObjectTest, ARotatedObjectIsHitWhereItIsDrawn) {
    readObjects(objects, "[bar]\nClass = image\nImage = bar\nX = 40\nY = 50\n");
    CSpyObject* bar = object("bar");
    ASSERT_NE(bar, nullptr);
    // Centre (70, 60). Unturned, the opaque part is right of it.
    EXPECT_TRUE(bar->IsMouseOver(90, 60));
    EXPECT_FALSE(bar->IsMouseOver(70, 38));

    bar->SetRotate(std::numbers::pi_v<float> / 2);
    ASSERT_TRUE(graph->beginScene());
    bar->Render();
    graph->endScene();
    const struct {
        int x, y;
        bool drawn;
    } points[] = {{70, 38, true}, {70, 45, true}, {70, 80, false}, {90, 60, false}, {50, 60, false}};
    for (const auto& p : points) {
        const bool drawn = pixel(p.x, p.y)[0] > 128;
        EXPECT_EQ(drawn, p.drawn) << p.x << ", " << p.y;
        EXPECT_EQ(bar->IsMouseOver(p.x, p.y), drawn) << p.x << ", " << p.y;
    }
}

TEST_F(ImageObjectTest, InventoryFormWithAndWithoutACompanion) {
    readObjects(objects,
                "[key]\nClass = image\nImage = key\nX = 5\nY = 5\n"
                "[lamp]\nClass = image\nImage = lamp\nX = 60\nY = 60\n");
    // Only the missing "lamp_icon" was asked without a log line.
    EXPECT_FALSE(log.contains("Cannot find image")) << log.raw();
    CSpyObject* key = object("key");
    CSpyObject* lamp = object("lamp");
    ASSERT_TRUE(key && lamp);
    for (CSpyObject* o : {key, lamp}) {
        o->SetZoom(D3DXVECTOR2(2, 2), false);
        o->SetColor(0x2000FFFF);
        o->SetRotate(std::numbers::pi_v<float>);
        o->SetPlaceInInventory(true);
    }
    EXPECT_EQ(key->GetWidth(), 12);
    EXPECT_EQ(key->GetHeight(), 8);
    EXPECT_EQ(lamp->GetWidth(), 16);
    EXPECT_EQ(lamp->GetHeight(), 16);
    // The companion is tested unscaled, unturned, and without the colour's alpha.
    EXPECT_TRUE(key->IsMouseOver(16, 12));
    EXPECT_FALSE(key->IsMouseOver(18, 5));

    ASSERT_TRUE(graph->beginScene());
    key->RenderInInventoryType();
    lamp->RenderInInventoryType();
    graph->endScene();
    // The companion at its own size, untinted; the lamp unscaled and untinted
    // (a half turn leaves a square where it was).
    EXPECT_TRUE(looks(6, 6, 0x0000FF));
    EXPECT_TRUE(looks(16, 12, 0x0000FF));
    EXPECT_TRUE(looks(18, 6, 0x000000));
    EXPECT_TRUE(looks(61, 61, 0xFF0000));
    EXPECT_TRUE(looks(74, 74, 0xFF0000));
    EXPECT_TRUE(looks(78, 78, 0x000000));

    key->SetPlaceInInventory(false);
    EXPECT_EQ(key->GetWidth(), 60);
}

TEST_F(ImageObjectTest, AMissingPictureDrawsNothingAndIsNeverHit) {
    readObjects(objects, "[ghost]\nClass = image\nImage = nothing_here\nX = 0\nY = 0\nAlphaClick = 0\n");
    EXPECT_TRUE(log.contains("aImageManager. Cannot find image: nothing_here : Hall")) << log.raw();
    CSpyObject* ghost = object("ghost");
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->GetWidth(), 0);
    EXPECT_FALSE(ghost->IsMouseOver(0, 0));
    ghost->SetPlaceInInventory(true);
    EXPECT_EQ(ghost->GetWidth(), 0);
    ASSERT_TRUE(graph->beginScene());
    ghost->Render();
    ghost->RenderInInventoryType();
    graph->endScene();
    EXPECT_TRUE(looks(1, 1, 0x000000));
}

}  // namespace
