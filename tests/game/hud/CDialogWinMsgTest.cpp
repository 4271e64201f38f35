#include "game/hud/CDialogWinMsg.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/ShellFixture.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/gfx/CapturedFrame.h"
#include "vorn/gfx/aImageManager.h"
#include "vorn/gui/SpriteRecorder.h"

namespace {

// The filled shapes the device is asked to draw: their primitive and the
// colour of their first vertex (the drawer colours all of them alike).
struct DrawnShape {
    D3DPRIMITIVETYPE type;
    uint32_t colour;
};

std::vector<DrawnShape>& drawnShapes() {
    static std::vector<DrawnShape> shapes;
    return shapes;
}

// The real device, keeping each presented frame and recording its shapes.
class ShapeRecordingDevice : public gfx_test::CapturingDevice {
public:
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT count, const void* vertices, UINT stride) override {
        if (type == D3DPT_TRIANGLESTRIP || type == D3DPT_TRIANGLEFAN || type == D3DPT_TRIANGLELIST)
            drawnShapes().push_back(DrawnShape{type, static_cast<const aGDI::PointVertex*>(vertices)->color});
        return gfx_test::CapturingDevice::DrawPrimitiveUP(type, count, vertices, stride);
    }
};

// The win picture on a 1024 x 768 screen whose device records its shapes
// and sprites and keeps what it presents. The pictures and the fanfare are
// made by each test as it needs them.
class DialogWinMsgTest : public game_test::ShellFixture {
protected:
    void SetUp() override {
        aGraphServer::s_createAdapter = [](UINT) -> IDirect3D8* {
            return new gfx_test::AdapterMaking<ShapeRecordingDevice>;
        };
        aGraphServer::s_createSprite = &gui_test::makeRecordingSprite;
        ShellFixture::SetUp();
        aGraphServer::s_createAdapter = &Direct3DCreate8;
        aGraphServer::s_createSprite = &D3DXCreateSprite;
        drawnShapes().clear();
        gui_test::spriteDraws().clear();
    }
    // A picture of 100 x 60 in one colour, in the global group.
    void makePicture(const std::string& name, const std::string& colour) {
        vorn_test::makeDirs(dir / "gfx");
        vorn_test::run(dir / "gfx", "convert -size 100x60 xc:'" + colour + "' PNG32:" + name + ".png");
        dir.write("gfx/_images.list", name + ".png 8888 8888\n");
        res->GetImageManager()->Load(dir / "gfx/_images.list", "");
    }
    void addSound(const std::string& file) {
        ASSERT_TRUE(res->GetSoundManager()->LoadFile(dir.path() + "/", file + " 1", ""));
    }
    void draw() {
        ASSERT_TRUE(graph->beginScene());
        // A white ground, to see the veil darken it.
        res->GetGDI().SetColor(0xFFFFFFFF);
        res->GetGDI().Rect(0, 0, 1024, 768, true);
        drawnShapes().clear();
        win.Render();
        graph->endScene();
    }
    // Steps of a quarter second (exact in floats) until the picture closes;
    // the times at which it first was in each state.
    static std::vector<float> run(CDialogWinMsg& shown) {
        std::vector<float> entered(5, -1);
        float time = 0;
        entered[static_cast<size_t>(shown.GetState())] = 0;
        for (int i = 0; i < 200 && shown.IsShow(); ++i) {
            shown.Update(0.25f);
            time += 0.25f;
            float& first = entered[static_cast<size_t>(shown.GetState())];
            if (first < 0) first = time;
        }
        return entered;
    }

    CDialogWinMsg win;
};

// 3.5 s zooming in, 3.5 s holding, 1 s fading out; each state is left at
// the first step past its end.
TEST_F(DialogWinMsgTest, WithoutTheFanfareItLastsEightSeconds) {
    makePicture("Investigation_complete", "#FF0000");
    win.OneTimeInit();
    EXPECT_EQ(win.GetDuration(), 7.0f);
    win.Show(false);
    const std::vector<float> entered = run(win);
    EXPECT_EQ(entered[CDialogWinMsg::STATE_ZOOM_IN], 0.0f);
    EXPECT_EQ(entered[CDialogWinMsg::STATE_HOLD], 3.75f);
    EXPECT_EQ(entered[CDialogWinMsg::STATE_FADE_OUT], 7.25f);
    EXPECT_EQ(entered[CDialogWinMsg::STATE_CLOSED], 8.25f);
    EXPECT_FALSE(win.IsShow());
}

// The fanfare's decoded length sets the time; one that has no length, or
// whose length cannot be read, lasts as long as none (and divides nothing
// by zero).
TEST_F(DialogWinMsgTest, TheFanfaresLengthSetsTheTime) {
    const struct {
        const char* what;
        const char* file;
        void (*make)(const vorn_test::TempDir& dir, const std::string& file);
        float duration;
        float closedAt;
    } cases[] = {
        {"two seconds of Ogg", "investigation_completed.ogg",
         [](const vorn_test::TempDir& d, const std::string& f) { vorn_test::makeToneOgg(d, f, 44100, 1, 2.0); }, 2.0f,
         3.25f},
        {"not a sound", "investigation_completed.ogg",
         [](const vorn_test::TempDir& d, const std::string& f) { d.write(f, "not a sound at all"); }, 7.0f, 8.25f},
        {"no frames", "investigation_completed.wav",
         [](const vorn_test::TempDir& d, const std::string& f) { vorn_test::writeWav(d / f, 44100, 1, {}); }, 7.0f,
         8.25f},
    };
    for (const auto& c : cases) {
        c.make(dir, c.file);
        addSound(c.file);
        CDialogWinMsg shown;
        shown.OneTimeInit();
        EXPECT_NEAR(shown.GetDuration(), c.duration, 0.01f) << c.what;
        shown.Show(false);
        // At the start the zoom is the smallest and the veil clear: numbers,
        // not zero divided by zero.
        const CDialogWinMsg::Looks looks = shown.GetLooks();
        EXPECT_EQ(looks.zoom.x, CDialogWinMsg::minZoom.x) << c.what;
        EXPECT_EQ(looks.veilAlpha, 0.0f) << c.what;
        EXPECT_EQ(run(shown)[CDialogWinMsg::STATE_CLOSED], c.closedAt) << c.what;
        // The next case loads its own fanfare under the name.
        dir.write("fanfare.list", std::string(c.file) + " 1\n");
        res->GetSoundManager()->DeleteSounds(dir / "fanfare.list", "");
    }
}

TEST_F(DialogWinMsgTest, ShowStopsEverySoundAndPlaysTheFanfare) {
    vorn_test::makeToneOgg(dir, "investigation_completed.ogg", 44100, 1, 2.0);
    vorn_test::makeToneWav(dir, "rain.wav", 44100, 1, 1.0);
    addSound("investigation_completed.ogg");
    addSound("rain.wav");
    aSound* rain = res->GetSound("rain", "");
    aSound* fanfare = res->GetSound("investigation_completed", "");
    win.OneTimeInit();
    rain->play(true);
    ASSERT_TRUE(rain->isPlaying());
    EXPECT_FALSE(fanfare->isPlaying());
    win.Show(true);
    EXPECT_FALSE(rain->isPlaying());
    EXPECT_TRUE(fanfare->isPlaying());
    rain->stop();
    fanfare->stop();
}

TEST_F(DialogWinMsgTest, ShowBeforeOneTimeInitDoesNothingAndCloseEndsItAtOnce) {
    makePicture("Investigation_complete", "#FF0000");
    win.Show(false);
    EXPECT_FALSE(win.IsShow());
    EXPECT_EQ(win.GetState(), CDialogWinMsg::STATE_NEW);
    draw();
    EXPECT_TRUE(drawnShapes().empty());
    EXPECT_TRUE(gui_test::spriteDraws().empty());

    win.OneTimeInit();
    EXPECT_EQ(win.GetState(), CDialogWinMsg::STATE_CLOSED);
    win.Show(false);
    win.Update(0.25f);
    EXPECT_TRUE(win.IsShow());
    win.Close();
    EXPECT_FALSE(win.IsShow());
    EXPECT_EQ(win.GetState(), CDialogWinMsg::STATE_CLOSED);
    draw();
    EXPECT_TRUE(drawnShapes().empty());
}

// Halfway through the zoom (1.75 s of 3.5) the picture is drawn centred at
// zoom 1.15 with alpha 0.8 over a veil of alpha 0.5.
TEST_F(DialogWinMsgTest, HalfwayThroughTheZoomOnTheDeviceAndOnTheScreen) {
    makePicture("Investigation_complete", "#FF0000");
    win.OneTimeInit();
    win.Show(false);
    for (int i = 0; i < 7; ++i) win.Update(0.25f);
    ASSERT_EQ(win.GetState(), CDialogWinMsg::STATE_ZOOM_IN);
    gui_test::spriteDraws().clear();
    draw();

    ASSERT_EQ(drawnShapes().size(), 1u);
    EXPECT_EQ(drawnShapes()[0].colour, 127u << 24);  // black, 255 x 0.5
    ASSERT_EQ(gui_test::spriteDraws().size(), 1u);
    const gui_test::SpriteDraw& picture = gui_test::spriteDraws()[0];
    EXPECT_NEAR(picture.scale.x, 1.15f, 1e-5);
    EXPECT_NEAR(picture.scale.y, 1.15f, 1e-5);
    EXPECT_NEAR(picture.position.x, (1024 - 115) / 2.0f, 1e-3);
    EXPECT_NEAR(picture.position.y, (768 - 69) / 2.0f, 1e-3);
    EXPECT_NEAR(static_cast<double>(picture.colour >> 24), 204, 1);  // 255 x 0.8
    EXPECT_EQ(picture.colour & 0x00FFFFFFu, 0x00FFFFFFu);

    // On the screen: the white ground darkened to half, and the red picture
    // at 0.8 over it, from x 454.5 to 569.5 and y 349.5 to 418.5.
    EXPECT_TRUE(gfx_test::near(gfx_test::presentedAt(10, 10), 128, 128, 128));
    EXPECT_TRUE(gfx_test::near(gfx_test::presentedAt(512, 384), 230, 26, 26));
    EXPECT_TRUE(gfx_test::near(gfx_test::presentedAt(460, 384), 230, 26, 26));
    EXPECT_TRUE(gfx_test::near(gfx_test::presentedAt(448, 384), 128, 128, 128));
    EXPECT_TRUE(gfx_test::near(gfx_test::presentedAt(512, 355), 230, 26, 26));
    EXPECT_TRUE(gfx_test::near(gfx_test::presentedAt(512, 343), 128, 128, 128));
}

// The end of the game shows "The_end"; at the end of the fade-out the
// picture is clear over an opaque veil.
TEST_F(DialogWinMsgTest, TheEndOfTheGameFadesOutOverAnOpaqueVeil) {
    makePicture("The_end", "#FF0000");
    win.OneTimeInit();
    win.Show(true);
    ASSERT_NE(win.GetPicture(), nullptr);
    for (int i = 0; i < 30; ++i) win.Update(0.25f);  // 7.5 s: halfway through the fade
    ASSERT_EQ(win.GetState(), CDialogWinMsg::STATE_FADE_OUT);
    draw();
    ASSERT_EQ(gui_test::spriteDraws().size(), 1u);
    EXPECT_EQ(gui_test::spriteDraws()[0].colour >> 24, 127u);
    EXPECT_EQ(gui_test::spriteDraws()[0].scale.x, CDialogWinMsg::maxZoom.x);
    EXPECT_EQ(drawnShapes()[0].colour, 0xFF000000u);
    win.Update(0.25f);
    win.Update(0.25f);  // 8 s
    ASSERT_EQ(win.GetState(), CDialogWinMsg::STATE_FADE_OUT);
    gui_test::spriteDraws().clear();
    draw();
    ASSERT_EQ(gui_test::spriteDraws().size(), 1u);
    EXPECT_EQ(gui_test::spriteDraws()[0].colour >> 24, 0u);
    EXPECT_EQ(drawnShapes()[0].colour, 0xFF000000u);
}

// Without its picture the win picture logs it once, when shown, and draws
// the veil alone for the same time.
TEST_F(DialogWinMsgTest, WithoutThePictureTheVeilIsDrawnAloneForTheSameTime) {
    win.OneTimeInit();
    log->clear();
    win.Show(false);
    EXPECT_EQ(log->count("no picture \"Investigation_complete\""), 1u) << log->raw();
    EXPECT_EQ(win.GetPicture(), nullptr);
    for (int i = 0; i < 7; ++i) win.Update(0.25f);
    gui_test::spriteDraws().clear();
    draw();
    draw();
    EXPECT_EQ(drawnShapes().size(), 1u);
    EXPECT_TRUE(gui_test::spriteDraws().empty());
    EXPECT_EQ(log->count("no picture"), 1u) << log->raw();
    EXPECT_EQ(log->count("Cannot find"), 0u) << log->raw();
    EXPECT_EQ(run(win)[CDialogWinMsg::STATE_CLOSED], 8.25f - 1.75f);
}

}  // namespace
