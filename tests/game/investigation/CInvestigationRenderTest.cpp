// The investigation's drawing on the capturing device: a close-up smaller
// than the game window framed over its darkened parent, one as large drawn
// alone, and the identified item drawn at its own size in its dialog.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/investigation/InvestigationRenderFixture.h"
#include "game/rooms/CRoomBase.h"
#include "vorn/gfx/aGDI.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gui/Server.h"
#include "vorn/gui/SpriteRecorder.h"
#include "vorn/gui/Window.h"

namespace {

using investigation_test::record;

// The parent "Office" fills the game window in red; the close-ups are blue.
class InvestigationRender : public investigation_test::InvestigationRenderFixture {
protected:
    void SetUp() override {
        InvestigationRenderFixture::SetUp();
        writeCase("[tag]\nClass = image\nImage = tag\nX = 10\nY = 10\nZoomX = 2\nZoomY = 2\n",
                  "[Tag]\nObject = tag\nVisible = 0\n", {{"tag", 40, 20, "#00FF00"}},
                  {{"Office", 845, 768, "#FF0000"},
                   {"zoom_Full", 845, 768, "#0000FF"},
                   {"zoom_Mid", 400, 300, "#0000FF"},
                   {"zoom_Small", 100, 80, "#0000FF"},
                   {"zoom_Glass", 400, 300, "#0000FF80"}});
    }
    // The frame's style: corners of the given size make its minimum size
    // twice that.
    void addStyle(int corner) {
        const std::string c = std::to_string(corner);
        dir.write("gui/frame.agui", "style didaz_style_gb\n{\n  TopLeft 0 0 " + c + " " + c + "\n  TopRight 0 0 " +
                                        c + " " + c + "\n  BottomLeft 0 0 " + c + " " + c +
                                        "\n  BottomRight 0 0 " + c + " " + c +
                                        "\n  FillType none\n  EdgeGlobal none\n}\n");
        server->LoadScript("gui:frame.agui");
    }
    std::string frameRect() {
        const GUI::Window* frame = investigation().GetCloseUpFrame();
        if (frame == nullptr) return "(none)";
        const aRect& r = frame->GetAreaRect();
        return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
               std::to_string(r.h);
    }
    std::string roomAt() {
        const D3DXVECTOR2 at = investigation().GetCurrentRoom()->GetScrCoord();
        return std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y));
    }
    static bool near(uint32_t colour, uint32_t expected) {
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((colour >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF)) > 3)
                return false;
        return true;
    }
};

TEST_F(InvestigationRender, ACloseUpAsLargeAsTheGameWindowIsDrawnAlone) {
    addStyle(5);
    startPlay();
    const std::string unplaced = frameRect();
    ASSERT_TRUE(loadRecord(record(5, 4, "", "zoom_Full", {"Office"})));
    EXPECT_EQ(drawnAt(500, 400), 0x0000FFu);
    EXPECT_EQ(frameRect(), unplaced) << "no frame is placed";
}

TEST_F(InvestigationRender, ASmallerCloseUpIsFramedOverItsDarkenedParent) {
    addStyle(5);
    startPlay();
    ASSERT_TRUE(loadRecord(record(5, 4, "", "zoom_Mid", {"Office"})));
    ASSERT_EQ(roomAt(), "401,234");
    EXPECT_EQ(drawnAt(500, 400), 0x0000FFu) << "the close-up over the shade";
    // Red at alpha 176 of black over it: 255 * 79 / 255.
    EXPECT_TRUE(near(drawnAt(200, 10), 0x4F0000)) << std::hex << drawnAt(200, 10);
    EXPECT_TRUE(near(drawnAt(1020, 760), 0x4F0000)) << std::hex << drawnAt(1020, 760);
    EXPECT_EQ(frameRect(), "396,229 410x310");
}

TEST_F(InvestigationRender, AFrameBelowTheStylesMinimumGetsTheMinimumCentredOnTheCloseUp) {
    addStyle(64);
    startPlay();
    ASSERT_TRUE(loadRecord(record(5, 4, "", "zoom_Small", {"Office"})));
    ASSERT_EQ(roomAt(), "551,344");
    drawnAt(0, 0);
    EXPECT_EQ(frameRect(), "537,320 128x128");
}

TEST_F(InvestigationRender, WithoutTheStyleTheCloseUpIsDrawnUnframedAndTheLackLoggedOnce) {
    startPlay();
    ASSERT_TRUE(loadRecord(record(5, 4, "", "zoom_Mid", {"Office"})));
    EXPECT_EQ(drawnAt(500, 400), 0x0000FFu);
    EXPECT_TRUE(near(drawnAt(200, 10), 0x4F0000));
    EXPECT_EQ(countInLog("Style 'didaz_style_gb' not found, close-ups are drawn without a frame."), 1u);
}

TEST_F(InvestigationRender, TheIdentifiedItemIsDrawnCentredAtItsOwnSizeAndPutBack) {
    startPlay();
    ASSERT_TRUE(loadRecord(record(12, 5, "", "Room", {})));
    CSpyItem& tag = item("Tag");
    const D3DXVECTOR2 place = tag.GetCoord(), zoom = tag.GetZoom();
    CInvestigationRenderProbe::SetIdentifiedItem(investigation(), &tag);
    // The dialog's item frame is 100 x 100 at (320, 260): the 40 x 20 tag
    // stands at (350, 300).
    EXPECT_EQ(drawnAt(351, 301), 0x00FF00u);
    EXPECT_EQ(drawnAt(388, 318), 0x00FF00u);
    EXPECT_NE(drawnAt(392, 301), 0x00FF00u) << "drawn at zoom 1, not at the scene's 2";
    EXPECT_NE(drawnAt(348, 301), 0x00FF00u);
    EXPECT_EQ(tag.GetCoord().x, place.x);
    EXPECT_EQ(tag.GetCoord().y, place.y);
    EXPECT_EQ(tag.GetZoom().x, zoom.x);
    EXPECT_EQ(tag.GetZoom().y, zoom.y);
    EXPECT_FALSE(tag.IsVisible());
    CInvestigationRenderProbe::SetIdentifiedItem(investigation(), nullptr);
}

TEST_F(InvestigationRender, AStateWithoutPlayShowsTheErrorOnlyWithItsFont) {
    startPlay();
    ASSERT_TRUE(loadRecord(record(4, -1, "", "", {})));
    drawnAt(0, 0);
    drawnAt(0, 0);
    EXPECT_EQ(countInLog("Font 'sys_s' not found, the state error is not shown."), 1u);
}

TEST_F(InvestigationRender, AStateWithoutPlayShowsTheErrorInRedAtTheTopLeft) {
    // The block font with its glyphs' picture: white blocks of 10 x 20.
    vorn_test::run(dir / "gui", "convert -size 60x20 xc:white tex.png");
    dir.write("gui/fonts.agui", "fontlist\n{\n  sys_s gui:block.ini\n}\n");
    server->LoadScript("gui:fonts.agui");
    startPlay();
    for (const int32_t state : {4, 21}) {
        ASSERT_TRUE(loadRecord(record(state, -1, "", "", {})));
        int red = 0;
        drawnAt(0, 0);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 120; ++x) {
                const gfx_test::Rgba p = gfx_test::presentedAt(x, y);
                if (p.r > 200 && p.g < 50 && p.b < 50) ++red;
            }
        EXPECT_GT(red, 40) << "state " << state;
        EXPECT_EQ(drawnAt(600, 400), 0u) << "nothing else is drawn";
    }
}

}  // namespace

namespace {

// The Office holds two pictures: "inner" (42 x 22) wholly where the 400 x
// 300 close-ups lie (401, 234 on the screen), "edge" (62 x 42) across their
// left side; the sprite batch records what it is asked to draw.
class InvestigationRenderCover : public InvestigationRender {
protected:
    void SetUp() override {
        aGraphServer::s_createSprite = &gui_test::makeRecordingSprite;
        InvestigationRender::SetUp();
        aGraphServer::s_createSprite = &D3DXCreateSprite;
        // The Office stands at 179, 0: its own places are 179 to the left.
        dir.write("inv/Case/Office/objects.ini",
                  "[inner]\nClass = image\nImage = inner\nX = 321\nY = 300\n"
                  "[edge]\nClass = image\nImage = edge\nX = 201\nY = 300\n");
        vorn_test::run(dir / "inv/Case/Office/Images", "convert -size 42x22 xc:'#FFFF00' PNG32:inner.png");
        vorn_test::run(dir / "inv/Case/Office/Images", "convert -size 62x42 xc:'#00FF00' PNG32:edge.png");
        dir.write("inv/Case/Office/Images/_images.list",
                  "background.png 8888 8888\ninner.png 8888 8888\nedge.png 8888 8888\n");
    }
    // The scene drawn as the investigation draws it, as presented.
    std::vector<unsigned char> sceneDrawn() {
        gui_test::spriteDraws().clear();
        EXPECT_TRUE(graph->beginScene());
        investigation().RenderScene();
        graph->endScene();
        return gfx_test::presentedFrame().rgba;
    }
    // The scene with everything drawn: the parent, the shade over the game
    // window, the close-up (no frame without its style).
    std::vector<unsigned char> everythingDrawn() {
        EXPECT_TRUE(graph->beginScene());
        investigation().GetCloseUpStack().back()->Render();
        aGDI& gdi = res->GetGDI();
        const uint32_t colour = gdi.GetColor();
        gdi.SetColor(0xB0000000);
        gdi.Rect(investigation().GetGameWindow(), true);
        gdi.SetColor(colour);
        investigation().GetCurrentRoom()->Render();
        graph->endScene();
        return gfx_test::presentedFrame().rgba;
    }
};

}  // namespace

// Under an opaque close-up nothing of its parent that it hides is drawn:
// not a sprite wholly under it, while one partly under it is; the parent's
// background is drawn in the bands around it. Under a translucent one
// everything is. The picture is the same pixel for pixel as drawing all.
TEST_F(InvestigationRenderCover, WhatAnOpaqueCloseUpHidesOfItsParentIsNotDrawn) {
    startPlay();
    const struct {
        const char* closeUp;
        int inner, edge, background;
    } cases[] = {{"zoom_Mid", 0, 1, 4}, {"zoom_Glass", 1, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closeUp);
        ASSERT_TRUE(loadRecord(record(5, 4, "", c.closeUp, {"Office"})));
        ASSERT_EQ(roomAt(), "401,234");
        const std::vector<unsigned char> drawn = sceneDrawn();
        const std::vector<std::string> draws = gui_test::drawn();
        const auto count = [&draws](const std::string& part) {
            int n = 0;
            for (const std::string& d : draws)
                if (d.find(" " + part + " ") != std::string::npos) ++n;
            return n;
        };
        EXPECT_EQ(count("0,0,42,22"), c.inner) << "the sprite wholly under the close-up";
        EXPECT_EQ(count("0,0,62,42"), c.edge) << "the sprite across its side";
        EXPECT_EQ(count("0,0,845,768"), c.background) << "the parent's background";
        EXPECT_EQ(count("0,0,400,300"), 1) << "the close-up";
        // The edge sprite shaded beside the close-up, the close-up over it.
        EXPECT_TRUE(near(drawnAt(395, 320), 0x004F00)) << std::hex << drawnAt(395, 320);
        EXPECT_TRUE(drawn == everythingDrawn()) << "the picture differs from drawing everything";
    }
}
