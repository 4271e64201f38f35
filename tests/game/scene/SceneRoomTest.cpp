// The small room of tests/data/rooms/Hall on the screen: its objects.ini
// and animations.ini are read as a room reads them, with pictures, text and
// a font made at test time; the objects are stepped and drawn as an item
// draws them, and the presented frame is read back.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/scene/CSpyObjManager.h"
#include "game/scene/CSpyObject.h"
#include "game/scene/SceneFixture.h"
#include "vorn/gui/Server.h"

namespace {

const std::string kRoom = std::string(VORN_TEST_DATA_DIR) + "/rooms/Hall/";

class SceneRoomTest : public scene_test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        loadPictures(
            "convert -size 40x30 xc:'#FF0000' PNG32:poster.png && "
            "convert -size 20x20 xc:'#FF0000' xc:'#00FF00' xc:'#0000FF' xc:'#FFFF00' +append PNG32:strip.png",
            {"poster.png", "strip.png"});
        res->GetAnimManager()->LoadAnim(kRoom + "animations.ini", "Hall");
        loadText("NOTE \"A\"\n");
        // A font whose "A" is a 10 x 20 block of its white texture.
        vorn_test::makeDirs(dir / "fonts");
        vorn_test::run(dir / "fonts", "convert -size 16x32 xc:white PNG32:block.png");
        dir.write("fonts/block.ini",
                  "[General]\nFormat16 = 4444\nFormat32 = 8888\nTexture = block.png\nCharSpacing = 3\n"
                  "[Charlist]\n41 = 0 0 10 20 1 2\n");
        dir.write("fonts.agui", "fontlist\n{\n  Block " + (dir / "fonts/block.ini") + "\n}\n");
        gui = std::make_unique<GUI::Server>(res->GetImageManager(), res->GetSoundManager());
        gui->LoadScript(dir / "fonts.agui");
        gui->Initialize();
        graph->setBgColor(0xFF000000);
        log.clear();
    }
    void TearDown() override {
        objects.reset();
        gui.reset();
        SceneTest::TearDown();
    }

    std::unique_ptr<GUI::Server> gui;
    std::unique_ptr<CSpyObjManager> objects = std::make_unique<CSpyObjManager>();
};

TEST_F(SceneRoomTest, ImageTextAndAnimationObjectsOnTheScreen) {
    objects->CreateObjects("Hall", kRoom + "objects.ini");
    // The text objects have no Image key: the options file says so, nothing else.
    EXPECT_EQ(log.count("Cannot find"), log.count("aOptionsFile. Cannot find key \"Image\"")) << log.raw();
    EXPECT_FALSE(log.contains("not found")) << log.raw();
    std::vector<CSpyObject*> all;
    for (objects->Begin(); !objects->IsEndOfMap(); objects->Next()) all.push_back(objects->GetCurrObject());
    ASSERT_EQ(all.size(), 4u);
    for (CSpyObject* object : all) object->Reset();
    EXPECT_EQ(objects->GetObject("note")->GetText(), L"A");
    // One frame of the animation on: its second, green frame.
    for (CSpyObject* object : all) object->FrameMove(0.1f);

    ASSERT_TRUE(graph->beginScene());
    for (CSpyObject* object : all) object->Render();
    for (CSpyObject* object : all) object->Render2();
    graph->endScene();

    const struct {
        int x, y;
        uint32_t rgb;
        const char* what;
    } points[] = {
        {10, 10, 0xFF0000, "poster, top left"},
        {46, 36, 0xFF0000, "poster, bottom right"},
        {50, 20, 0x000000, "right of the poster"},
        {62, 12, 0xFFFFFF, "the note's card, in its border"},
        {137, 47, 0xFFFFFF, "the note's card, bottom right"},
        {75, 30, 0x0000FF, "the note's letter, inside the borders"},
        {85, 30, 0xFFFFFF, "the card right of the letter"},
        {65, 70, 0x00FF00, "the label's letter, at its corner"},
        {100, 70, 0x000000, "no card behind the label"},
        {61, 88, 0x000000, "no card below the label's letter"},
        {20, 80, 0x00FF00, "the animation's second frame"},
        {35, 80, 0x000000, "right of the animation"},
    };
    for (const auto& p : points) EXPECT_TRUE(looks(p.x, p.y, p.rgb)) << p.what;
}

}  // namespace
