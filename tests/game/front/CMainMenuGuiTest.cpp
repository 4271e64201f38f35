#include "game/front/CMainMenuGui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/ID3DXSprite.h"
#include "game/ShellFixture.h"
#include "game/profiles/Profile.h"
#include "vorn/audio/aMusicManager.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/gfx/GfxTestSupport.h"
#include "vorn/gui/Checkbox.h"
#include "vorn/gui/GuiTestSupport.h"
#include "vorn/gui/Slider.h"

namespace {

class MainMenuTest : public game_test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        settingsWith("");
        // A music track and the options' test sound.
        vorn_test::makeToneOgg(dir, "theme.ogg", 22050, 1, 0.2);
        vorn_test::makeToneOgg(dir, "test_volume.ogg", 22050, 1, 0.1);
        ASSERT_TRUE(res->GetMusicManager()->LoadMusic(dir / "theme.ogg", ""));
        dir.write("sounds.list", "test_volume.ogg 1\n");
        res->GetSoundManager()->Load(dir / "sounds.list", "");
        loadScript();
        log->clear();
        gui.OneTimeInit();
    }

    // One frame of the menu: input, the GUI and the menu, then drawing,
    // which sets the dialogs' states back to 2.
    void frame(float dt = 0.02f, bool draw = true) {
        input->readEvents();
        gui.Update(dt);
        if (draw) render();
    }
    void render() {
        ASSERT_TRUE(graph->beginScene());
        gui.Render();
        graph->endScene();
    }
    // A click on a widget; the dialogs' states are read before the next
    // drawing.
    void click(GUI::Widget* w) {
        mouseOver(w);
        frame();
        MacSetMouseButtons(1);
        frame();
        MacSetMouseButtons(0);
        frame(0.02f, false);
    }
    GUI::Widget* menuWidget(const char* name) { return widget("MainMenu", name); }

    CMainMenuGui gui;
};

TEST_F(MainMenuTest, SelectorJumpsWhenInvisibleSlidesWhenShownAndFadesOutInPlace) {
    CDialogMainMenu& menu = gui.GetMainMenu();
    menu.Show();
    GUI::Widget* selector = menu.GetSelector();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->GetAlpha(true), 0.0f);
    EXPECT_EQ(selector->GetAreaRect().y, 262);

    // Onto Options: the invisible selector is placed there and fades in
    // over 1/7 s.
    mouseOver(menuWidget("Options"));
    frame();
    EXPECT_EQ(selector->GetAreaRect().y, 350);
    EXPECT_NEAR(selector->GetAlpha(true), 0.14f, 1e-5);
    for (int i = 0; i < 7; ++i) frame();
    EXPECT_EQ(selector->GetAlpha(true), 1.0f);

    // On to Help: it slides, by 10 times the distance per second.
    mouseOver(menuWidget("Help"));
    frame();
    EXPECT_EQ(menu.GetSelectorTargetY(), 420.0f);
    EXPECT_NEAR(menu.GetSelectorY(), 364.0f, 1e-3);  // 350 + 10 * 70 * 0.02
    EXPECT_EQ(selector->GetAreaRect().y, 364);
    frame();
    EXPECT_NEAR(menu.GetSelectorY(), 375.2f, 1e-3);  // 364 + 10 * 56 * 0.02
    // A step that would pass the target stops on it.
    frame(0.2f);
    EXPECT_EQ(menu.GetSelectorY(), 420.0f);

    // Off the buttons: it fades out where it stands.
    MacSetWindowMouse(700, 100);
    for (int i = 0; i < 8; ++i) frame();
    EXPECT_EQ(selector->GetAlpha(true), 0.0f);
    EXPECT_EQ(selector->GetAreaRect().y, 420);
}

TEST_F(MainMenuTest, EachButtonSwitchesTheStateForTheFrameOfItsClick) {
    CDialogMainMenu& menu = gui.GetMainMenu();
    EXPECT_EQ(menu.GetState(), CDialogBase::STATE_CLOSED);
    menu.Show();
    frame();
    EXPECT_EQ(menu.GetState(), CDialogBase::STATE_SHOWN);
    const struct {
        const char* button;
        int state;
    } cases[] = {{"Play", 3}, {"Options", 4}, {"Help", 5}, {"Credits", 6}, {"Exit", 7}, {"ChangeProfile", 8}};
    for (const auto& c : cases) {
        click(menuWidget(c.button));
        EXPECT_EQ(menu.GetState(), c.state) << c.button;
        render();
        EXPECT_EQ(menu.GetState(), CDialogBase::STATE_SHOWN) << c.button;
    }
    // The change-profile button carries no selector.
    MacSetWindowMouse(700, 100);
    for (int i = 0; i < 8; ++i) frame();
    click(menuWidget("ChangeProfile"));
    EXPECT_EQ(menu.GetSelector()->GetAlpha(true), 0.0f);
}

TEST_F(MainMenuTest, HidingTheOptionsHidesTheWelcomePanelAndShowingBringsAllBack) {
    CDialogMainMenu& menu = gui.GetMainMenu();
    menu.Show();
    const char* hidden[] = {"Selector", "Play",      "Options",  "Help",    "Credits",
                            "Exit",     "GameBrand", "GameName", "Welcome", "ChangeProfile"};
    menu.SetVisibleOptions(false);
    for (const char* name : hidden) EXPECT_FALSE(menuWidget(name)->IsShown(true)) << name;
    menu.SetVisibleOptions(true);
    for (const char* name : hidden) EXPECT_TRUE(menuWidget(name)->IsShown(true)) << name;
    menu.SetVisibleProfilesPanel(false);
    EXPECT_FALSE(menuWidget("Welcome")->IsShown(true));
    EXPECT_TRUE(menuWidget("Play")->IsShown(true));

    menu.SetCurrentUserName(L"Agatha");
    EXPECT_EQ(menuWidget("UserName")->GetText(), L"Agatha");
}

TEST_F(MainMenuTest, WithoutItsParticlesMovieAndAmbienceTheMenuRunsAndDraws) {
    // The test's data has none of them; the lookups were logged at set-up.
    // (The log was cleared after the script load; OneTimeInit ran after.)
    CDialogMainMenu& menu = gui.GetMainMenu();
    EXPECT_TRUE(log->contains("Cannot find particle: Fog")) << log->raw();
    EXPECT_TRUE(log->contains("Cannot find particle: WindowsLight"));
    EXPECT_FALSE(menu.HasAmbientSounds());
    menu.Show();
    for (int i = 0; i < 3; ++i) frame();
    menu.Update(0.02f, true);
    menu.Close();
    EXPECT_FALSE(menu.IsShow());
}

TEST_F(MainMenuTest, OptionsEditTheProfileOnlyOnApplyAndCancelUndoesTheMusicPreview) {
    aMusicManager* music = res->GetMusicManager();
    CDialogOptions& options = gui.GetOptions();
    Profile::Current.soundVolume = 0.75f;
    Profile::Current.musicVolume = 0.3f;
    Profile::Current.fullScreen = 0;
    Profile::Current.showTips = 1;
    music->SetVolumeAllMusic(0.3f);

    options.Show();
    EXPECT_FLOAT_EQ(options.GetSoundSlider()->GetPosition(), 0.75f);
    EXPECT_FLOAT_EQ(options.GetMusicSlider()->GetPosition(), 0.3f);
    EXPECT_FALSE(options.GetFullScreenBox()->IsChecked());
    EXPECT_TRUE(options.GetTipsBox()->IsChecked());

    // The music is heard at the slider's level while it moves; Cancel puts
    // the profile's back and leaves the profile alone.
    options.GetMusicSlider()->SetPosition(0.9f);
    EXPECT_FLOAT_EQ(music->GetVolumeMusic("theme", ""), 0.9f);
    options.GetTipsBox()->SetChecked(false);
    click(widget("OptionsMenu", "btn_cancel"));
    EXPECT_EQ(options.GetState(), CDialogOptions::STATE_CANCEL);
    EXPECT_FLOAT_EQ(music->GetVolumeMusic("theme", ""), 0.3f);
    EXPECT_FLOAT_EQ(Profile::Current.musicVolume, 0.3f);
    EXPECT_EQ(Profile::Current.showTips, 1);
    options.Close();

    // Opened again, the controls show the profile, not what was left in them.
    options.Show();
    EXPECT_FLOAT_EQ(options.GetMusicSlider()->GetPosition(), 0.3f);
    EXPECT_TRUE(options.GetTipsBox()->IsChecked());

    // Letting go of the sound slider plays the test sound at its level; the
    // other sounds keep theirs until Apply.
    aSound* test = res->GetSound("test_volume", "");
    ASSERT_NE(test, nullptr);
    options.GetSoundSlider()->SetPosition(0.4f);
    GUI::WidgetEventArgs args(options.GetSoundSlider());
    options.GetSoundSlider()->LaunchEvent(GUI::Slider::EventThumbTrackFinished, args);
    EXPECT_FLOAT_EQ(test->getVolume(), 0.4f);
    EXPECT_FLOAT_EQ(Profile::Current.soundVolume, 0.75f);

    options.GetMusicSlider()->SetPosition(0.6f);
    options.GetTipsBox()->SetChecked(false);
    click(widget("OptionsMenu", "btn_apply"));
    EXPECT_EQ(options.GetState(), CDialogOptions::STATE_APPLY);
    EXPECT_FLOAT_EQ(Profile::Current.soundVolume, 0.4f);
    EXPECT_FLOAT_EQ(Profile::Current.musicVolume, 0.6f);
    EXPECT_EQ(Profile::Current.showTips, 0);
    EXPECT_EQ(Profile::Current.fullScreen, 0);
    EXPECT_FLOAT_EQ(music->GetVolumeMusic("theme", ""), 0.6f);
    EXPECT_FALSE(graph->getFullscreen());  // the box was left as it was
    render();
    EXPECT_EQ(options.GetState(), CDialogBase::STATE_SHOWN);
}

TEST_F(MainMenuTest, ApplyingAChangedFullScreenBoxSwitchesTheDisplayOnce) {
    CDialogOptions& options = gui.GetOptions();
    Profile::Current.fullScreen = 0;
    options.Show();
    options.GetFullScreenBox()->SetChecked(true);
    click(widget("OptionsMenu", "btn_apply"));
    EXPECT_EQ(Profile::Current.fullScreen, 1);
    EXPECT_TRUE(graph->getFullscreen());
    // Applying the same profile again leaves the display as it is.
    options.ApplySettings();
    EXPECT_TRUE(graph->getFullscreen());
    Profile::Current.fullScreen = 0;
    options.ApplySettings();
    EXPECT_FALSE(graph->getFullscreen());
}


// The size of each rectangle the sprite batch is asked to draw and the
// clip region it is drawn in.
struct ClippedDraw {
    long width, height;
    std::string clip;
};

std::vector<ClippedDraw>& clippedDraws() {
    static std::vector<ClippedDraw> draws;
    return draws;
}

class ClipRecordingSprite : public ID3DXSprite {
public:
    using ID3DXSprite::ID3DXSprite;
    HRESULT Draw(IDirect3DTexture8* texture, const RECT* source, const D3DXVECTOR2* scaling, const D3DXVECTOR2* centre,
                 float rotation, const D3DXVECTOR2* translation, D3DCOLOR colour) override {
        const aGraphServer* graph = aGraphServer::GetInstance();
        clippedDraws().push_back(ClippedDraw{source->right - source->left, source->bottom - source->top,
                                             graph != nullptr ? gui_test::text(graph->getClipRegion()) : ""});
        return ID3DXSprite::Draw(texture, source, scaling, centre, rotation, translation, colour);
    }
};

HRESULT makeClipRecordingSprite(IDirect3DDevice8* device, ID3DXSprite** sprite) {
    *sprite = new ClipRecordingSprite(device);
    return D3D_OK;
}

// The demo's main menu: its script and pictures, the fog and the window
// light, and the street movie (1024 x 160, without alpha) along the
// bottom of the 1024 x 768 background.
class DemoMainMenuTest : public game_test::ShellFixture {
protected:
    void SetUp() override {
        aGraphServer::s_createSprite = &makeClipRecordingSprite;
        ShellFixture::SetUp();
        aGraphServer::s_createSprite = &D3DXCreateSprite;
        if (HasFatalFailure()) return;
        settingsWith("");
        loadDemoShell();
        gui.OneTimeInit();
    }
    // The menu as drawn, read back before it is presented; with
    // `everything`, under a cover off the screen, which hides nothing and
    // keeps any other from being set: everything is drawn.
    gfx_test::Screen drawn(bool everything) {
        clippedDraws().clear();
        EXPECT_TRUE(graph->beginScene());
        if (everything) graph->setCover(aRect(-8, -8, 1, 1));
        gui.Render();
        gfx_test::Screen screen(*graph);
        graph->endScene();
        return screen;
    }
    static size_t differing(const gfx_test::Screen& a, const gfx_test::Screen& b) {
        size_t count = 0;
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x) {
                const gfx_test::Rgba p = a.at(x, y), q = b.at(x, y);
                if (p.r != q.r || p.g != q.g || p.b != q.b) ++count;
            }
        return count;
    }
    // The clip regions the rectangles of that size were drawn in.
    static std::vector<std::string> clipsOf(long width, long height) {
        std::vector<std::string> clips;
        for (const ClippedDraw& d : clippedDraws())
            if (d.width == width && d.height == height) clips.push_back(d.clip);
        return clips;
    }

    CMainMenuGui gui;
};

// The opaque movie is drawn right after the background: the background's
// rows beneath it are left out, and the picture is the same pixel for
// pixel as drawing everything.
TEST_F(DemoMainMenuTest, WhatTheStreetMovieHidesOfTheBackgroundIsNotDrawn) {
    CDialogMainMenu& menu = gui.GetMainMenu();
    menu.Show();
    MacSetWindowMouse(900, 160);
    // The fog and the light under way, the movie past its first pictures.
    for (int i = 0; i < 45; ++i) {
        input->readEvents();
        gui.Update(1.0f / 30);
    }
    const gfx_test::Screen picture = drawn(false);
    EXPECT_EQ(clipsOf(1024, 768), std::vector<std::string>{"0,0,1024,608"}) << "the background";
    EXPECT_EQ(clipsOf(1024, 160), std::vector<std::string>{"0,0,1024,768"}) << "the movie";
    const gfx_test::Screen whole = drawn(true);
    EXPECT_EQ(clipsOf(1024, 768), std::vector<std::string>{"0,0,1024,768"}) << "the background, everything drawn";
    EXPECT_EQ(differing(picture, whole), 0u) << "pixels unlike drawing everything";
    // The movie is there to hide the background: its picture is not the
    // background's.
    const gfx_test::Rgba street = picture.at(512, 700);
    EXPECT_FALSE(street.r == 0 && street.g == 0 && street.b == 0);
    EXPECT_EQ(graph->getCover().w, 0) << "the cover goes with the scene";
}

}  // namespace
