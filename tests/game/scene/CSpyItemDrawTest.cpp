// Items drawn through a sprite batch that records what it is asked to draw
// (the picture, its colour and the blend mode at that moment), and one
// highlighted item read back from the screen.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "device/ID3DXSprite.h"
#include "device/IDirect3DDevice8.h"
#include "game/resources/CParticleManager.h"
#include "game/save/SaveBytes.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyItemManager.h"
#include "game/scene/SceneFixture.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/particles/aParticleSystem.h"

namespace {

// One sprite draw as recorded: the colour passed in and the graph server's blend mode at that
// moment.
struct Drawn {
    uint32_t colour;
    int blendMode;
};
// Filled by every Draw of the recording sprite; cleared in SetUp and at the start of each render,
// so it holds only the draws being checked.
std::vector<Drawn> g_drawn;

// Records each draw, then forwards to the base Draw so the picture still reaches the screen for
// the tests that read pixels.
class BlendRecordingSprite : public ID3DXSprite {
public:
    using ID3DXSprite::ID3DXSprite;
    HRESULT Draw(IDirect3DTexture8* texture, const RECT* source, const D3DXVECTOR2* scaling, const D3DXVECTOR2* centre,
                 float rotation, const D3DXVECTOR2* translation, D3DCOLOR colour) override {
        g_drawn.push_back(Drawn{colour, aGraphServer::GetInstance()->getBlendMode()});
        return ID3DXSprite::Draw(texture, source, scaling, centre, rotation, translation, colour);
    }
};

// Sprite factory installed on aGraphServer while the fixture sets up, so the sprite created then
// is the recording one.
HRESULT makeSprite(IDirect3DDevice8* device, ID3DXSprite** sprite) {
    *sprite = new BlendRecordingSprite(device);
    return D3D_OK;
}

// Pictures: "dark" 40 x 30 of 0x800000, "other" 40 x 30 green; the
// particle definition "MagicStars" without a group.
class ItemDrawTest : public scene_test::SceneTest {
protected:
    void SetUp() override {
        // The hook is set before SceneTest::SetUp runs, so any sprite created there records. It is
        // put back to D3DXCreateSprite right after, so later sprites are the library's own.
        aGraphServer::s_createSprite = &makeSprite;
        SceneTest::SetUp();
        aGraphServer::s_createSprite = &D3DXCreateSprite;
        loadPictures(
            "convert -size 40x30 xc:'#800000' PNG32:dark.png && convert -size 40x30 xc:'#00FF00' "
            "PNG32:other.png && convert -size 4x4 xc:white PNG32:dot.png",
            {"dark.png", "other.png"});
        // The particle systems' textures are in the group "particles".
        dir.write("gfx/_dots.list", "dot.png 8888 8888\n");
        res->GetImageManager()->Load(dir / "gfx/_dots.list", "particles");
        dir.write("fx/MagicStars.psys",
                  "fps 50\nemit_per_sec 5\nemitter_type 1\nemitter_life 0\nemitter_size 1 1\n"
                  "size 4 4 0\nparticle_life 10 10\nvelocity 0 0\nspread 0 0\ntexture dot\n");
        dir.write("fx/_particles.list", "MagicStars\n");
        res->GetParticleManager()->Load(dir / "fx/_particles.list", "");
        // A black background, so a pixel outside any item reads 0x000000.
        graph->setBgColor(0xFF000000);
        // Drops draws made during setup.
        g_drawn.clear();
    }
    void TearDown() override {
        // The items are destroyed before the scene fixture's own teardown, while the graphics and
        // resources they were built on still exist.
        items.reset();
        SceneTest::TearDown();
    }
    // Builds the room Hall with Box, whose section ends with the test's extra lines, and the
    // hidden Spare using the green picture. Each call replaces the whole manager, so an item
    // reference from an earlier call must not be used afterwards.
    CSpyItem& build(const std::string& section) {
        dir.write("objects.ini",
                  "[dark]\nClass = image\nImage = dark\nX = 8\nY = 8\n"
                  "[other]\nClass = image\nImage = other\nX = 8\nY = 8\n");
        dir.write("items.ini", "[Box]\nObject = dark\n" + section + "[Spare]\nObject = other\nVisible = 0\n");
        items = std::make_unique<CSpyItemManager>();
        items->CreateItems(nullptr, "Hall", dir.path() + "/");
        items->ResetAll();
        items->FrameMoveAll(0.0f);  // the first step unlocks it
        return *items->GetItem("Box");
    }
    // What one Render of the item asked the sprite batch to draw.
    std::vector<std::string> render(CSpyItem& item) {
        g_drawn.clear();
        item.Render();
        std::vector<std::string> out;
        char text[32];
        for (const Drawn& d : g_drawn) {
            // Each draw becomes its colour in eight hex digits and the blend mode, for example
            // 7FFFFFFF/1.
            std::snprintf(text, sizeof text, "%08X/%d", d.colour, d.blendMode);
            out.push_back(text);
        }
        return out;
    }

    std::unique_ptr<CSpyItemManager> items;
};

using Draws = std::vector<std::string>;

TEST_F(ItemDrawTest, HighlightIsASecondAdditivePassAtHalfAlpha) {
    CSpyItem& box = build("HighlightOnMouseHover = 1\n");
    // Without the mouse over it, one pass at blend mode 0.
    EXPECT_EQ(render(box), Draws{"FFFFFFFF/0"});
    ASSERT_TRUE(box.IsMouseOver(10, 10));
    // Under the mouse a second pass follows at blend mode 1 with the alpha halved, FF to 7F; the
    // item's colour and the blend mode are restored afterwards.
    EXPECT_EQ(render(box), (Draws{"FFFFFFFF/0", "7FFFFFFF/1"}));
    EXPECT_EQ(box.GetColor(), 0xFFFFFFFFu) << "the colour is given back";
    EXPECT_EQ(aGraphServer::GetInstance()->getBlendMode(), 0);
    box.SetColor(0x80FFFFFF);
    // The halving follows the item's own alpha: 0x80 gives 0x40.
    EXPECT_EQ(render(box), (Draws{"80FFFFFF/0", "40FFFFFF/1"}));
    box.SetHardLock(true);
    EXPECT_EQ(render(box), Draws{"80FFFFFF/0"}) << "a locked item is not lit";
    box.SetHiglightForLocked(true);
    // SetHiglightForLocked lets the locked item be lit again.
    EXPECT_EQ(render(box).size(), 2u);
    EXPECT_FALSE(box.IsMouseOver(100, 100));
    // The mouse has moved off and a frame has passed, yet SetHighlight(true) still gives the
    // second pass.
    items->FrameMoveAll(0.0f);
    box.SetHighlight(true);
    EXPECT_EQ(render(box).size(), 2u) << "forced on";
}

TEST_F(ItemDrawTest, ADoorLightsUpUnderTheMouseWhateverItsSectionSays) {
    CSpyItem& door = build("Class = Door\nUseRoom = Yard\nHighlightOnMouseHover = 0\n");
    ASSERT_EQ(door.GetClassName(), "Door");
    ASSERT_TRUE(door.IsMouseOver(10, 10));
    // The Door class gets the second pass under the mouse although HighlightOnMouseHover is 0.
    EXPECT_EQ(render(door), (Draws{"FFFFFFFF/0", "7FFFFFFF/1"}));
}

TEST_F(ItemDrawTest, TheHoverObjectIsNeverLit) {
    CSpyItem& box = build("HighlightOnMouseHover = 1\nObjectOnMouseHover = other\n");
    ASSERT_TRUE(box.IsMouseOver(10, 10));
    // One draw at blend mode 0 and no highlight pass, even though highlight on hover is set.
    EXPECT_EQ(render(box), Draws{"FFFFFFFF/0"});
}

TEST_F(ItemDrawTest, FlashBlinksAndSmoothFlashPulses) {
    CSpyItem& box = build("Flash = 1\n");
    const struct {
        float dt;
        size_t draws;
    } flash[] = {{0.3f, 1}, {0.3f, 2}, {0.3f, 2}, {0.2f, 1}};
    for (const auto& step : flash) {
        items->FrameMoveAll(step.dt);
        EXPECT_EQ(render(box).size(), step.draws);
    }
    // The mouse over a flashing item with highlight on hover holds the blink.
    box.SetHighlightOnCursorHover(true);
    items->FrameMoveAll(0.6f);
    box.IsMouseOver(10, 10);
    items->FrameMoveAll(0.1f);
    EXPECT_EQ(render(box).size(), 1u) << "the blink starts over when the mouse leaves";

    // This build replaces the manager, so box is not used after it.
    CSpyItem& pulse = build("SmoothFlash = 1\n");
    const struct {
        float dt;
        const char* lit;
    } smooth[] = {{0.25f, "1FFFFFFF/1"}, {0.75f, "7FFFFFFF/1"}, {0.5f, "3FFFFFFF/1"}};
    for (const auto& step : smooth) {
        items->FrameMoveAll(step.dt);
        const Draws drawn = render(pulse);
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_EQ(drawn[1], step.lit);
    }
    items->FrameMoveAll(0.5f);
    EXPECT_EQ(render(pulse).size(), 1u) << "back at 0 after two seconds";
}

// A saved game's flash timer, smooth-flash level and restart timer come
// back into their ranges: the level becomes the alpha of the highlight pass.
TEST_F(ItemDrawTest, SavedFlashValuesOutOfRangeAreBroughtBackIntoRange) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Offsets in the item's record.
    constexpr size_t flashTimerAt = 7, levelAt = 12, restartTimerAt = 24;
    const auto putFloat = [](std::string& record, size_t at, float value) { std::memcpy(&record[at], &value, 4); };
    const auto getFloat = [](const std::string& record, size_t at) {
        float value = 0;
        std::memcpy(&value, &record[at], 4);
        return value;
    };
    // NaN and negative values give no highlight pass and a saved flash timer of 0; 0.5 lights at
    // 0x3F; 5 and infinity are held at full 0x7F with the flash timer saved as 1.
    const struct {
        float value;
        const char* lit;  // the highlight pass, or none
        float flashTimer;
    } cases[] = {
        {nan, nullptr, 0.0f}, {-1.0f, nullptr, 0.0f}, {-inf, nullptr, 0.0f},
        {0.5f, "3FFFFFFF/1", 0.5f}, {5.0f, "7FFFFFFF/1", 1.0f}, {inf, "7FFFFFFF/1", 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        CSpyItem& pulse = build("SmoothFlash = 1\nFlash = 1\n");
        SaveWriter out;
        pulse.SaveSelf(nullptr, out);
        std::string record = game_test::written(out);
        // The record is 29 bytes, so every offset above lies inside it.
        ASSERT_EQ(record.size(), 29u);
        // The same value goes into all three floats before loading.
        putFloat(record, flashTimerAt, c.value);
        putFloat(record, levelAt, c.value);
        putFloat(record, restartTimerAt, c.value);
        SaveReader in = game_test::readerOver(record);
        pulse.LoadSelf(nullptr, in);
        // Loading must consume exactly the 29 bytes, patched values included.
        ASSERT_TRUE(in.atEnd());

        const Draws drawn = render(pulse);
        if (c.lit == nullptr) {
            EXPECT_EQ(drawn, Draws{"FFFFFFFF/0"});
        } else {
            EXPECT_EQ(drawn, (Draws{"FFFFFFFF/0", c.lit}));
        }
        SaveWriter again;
        pulse.SaveSelf(nullptr, again);
        const std::string kept = game_test::written(again);
        EXPECT_EQ(getFloat(kept, flashTimerAt), c.flashTimer);
        // The restart timer has no fixed expected value here, only that it is finite.
        EXPECT_TRUE(std::isfinite(getFloat(kept, restartTimerAt)));
    }
}

TEST_F(ItemDrawTest, MagicStarsSparkleOverTheItem) {
    CSpyItem& box = build("MagicStars = 1\n");
    const auto& stars = box.GetMagicStarsSystem();
    ASSERT_TRUE(stars);
    // The emitter covers half of the 40 by 30 item.
    EXPECT_EQ(stars->emitterSize[0], 20.0f);
    EXPECT_EQ(stars->emitterSize[1], 15.0f);
    EXPECT_EQ(stars->particlesPerSec, 12u) << "20 x 15 / 400, raised to 12";
    items->FrameMoveAll(0.5f);
    EXPECT_GT(stars->GetParticlesAlive(), 0u);
    // Pixels of the item's rectangle that are not its dark red.
    const auto lit = [&] {
        // An ASSERT inside this lambda ends only the lambda, not the test.
        ASSERT_TRUE(graph->beginScene());
        box.Render();
        graph->endScene();
    };
    const auto changed = [&] {
        // Counts pixels of the item's rectangle, x 8 to 47 and y 8 to 37, that are not its dark
        // red.
        int count = 0;
        for (int y = 8; y < 38; ++y)
            for (int x = 8; x < 48; ++x)
                if (!looks(x, y, 0x800000)) ++count;
        return count;
    };
    lit();
    EXPECT_GT(changed(), 0) << "the stars are drawn over the item";
    box.SetMagicStars(false);
    lit();
    // With the stars off, every pixel of the item shows its own colour again.
    EXPECT_EQ(changed(), 0);
    box.SetMagicStars(true);
    EXPECT_EQ(box.GetMagicStarsSystem(), stars) << "switched on again, the same system";

    box.SetZoom(D3DXVECTOR2(10, 10), false);
    // A zoom of 10 makes the item 400 by 300 and the emitter 200 by 150.
    EXPECT_EQ(stars->particlesPerSec, 75u) << "200 x 150 / 400";
}

// Dark red under the highlight pass: 0x80 + 0x80 x 0.5 in red.
TEST_F(ItemDrawTest, AHighlightedItemOnTheScreen) {
    CSpyItem& box = build("");
    box.SetHighlight(true);
    ASSERT_TRUE(graph->beginScene());
    items->RenderAll();
    graph->endScene();
    EXPECT_TRUE(looks(20, 20, 0xC00000));
    // Outside the item the black background is untouched.
    EXPECT_TRUE(looks(4, 4, 0x000000));
    box.SetHighlight(false);
    ASSERT_TRUE(graph->beginScene());
    items->RenderAll();
    graph->endScene();
    // Without the highlight only the picture's own 0x800000 shows.
    EXPECT_TRUE(looks(20, 20, 0x800000));
}

}  // namespace
