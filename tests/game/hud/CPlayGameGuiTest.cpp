#include "game/hud/CPlayGameGui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ShellFixture.h"
#include "game/profiles/Profile.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gui/SpriteRecorder.h"
#include "vorn/gui/Widget.h"

namespace {

// The in-game interface on the shell's plain script, which holds a window
// for each of its dialogs (a text in the 10 x 20 block font, image buttons
// without pictures), on a graph server whose sprite batch records what it
// draws. The tips file defines three tips; the profile shows tips.
class PlayGameGuiTest : public game_test::ShellFixture {
protected:
    void SetUp() override {
        aGraphServer::s_createSprite = &gui_test::makeRecordingSprite;
        ShellFixture::SetUp();
        aGraphServer::s_createSprite = &D3DXCreateSprite;
        // The block font's glyphs: 'A' is drawn from x 50 of its texture,
        // 'B' from x 0.
        vorn_test::run(dir / "gui", "convert -size 60x20 xc:white tex.png");
        dir.write("tips.ini",
                  "[General]\nFadeTime=0.5\nCloseAnywhereTime=3\n"
                  "[free]\nX=300\nY=300\n"
                  "[once]\nX=300\nY=300\nTimesPerLevel=1\nLevelsCount=1\n"
                  "[quiet]\nTimesPerLevel=0\nLevelsCount=0\n");
        savedShowTips = Profile::Current.showTips;
        Profile::Current.showTips = 1;
        loadScript();
        gui = std::make_unique<CPlayGameGui>();
        gui->OneTimeInit();
        gui->GetTipManager().Reset(true);
        gui_test::spriteDraws().clear();
    }
    void TearDown() override {
        gui.reset();
        Profile::Current.showTips = savedShowTips;
        ShellFixture::TearDown();
    }
    void advance() override {
        input->readEvents();
        gui->Update(0.02f);
    }
    void draw() {
        ASSERT_TRUE(graph->beginScene());
        gui->Render();
        graph->endScene();
    }
    // The letters of the block font drawn since the last call, in drawing
    // order: 'A' and 'B' by the part of the texture they come from.
    std::string drawnLetters() {
        std::string letters;
        for (const gui_test::SpriteDraw& d : gui_test::spriteDraws()) {
            if (d.source.right - d.source.left != 10 || d.source.bottom - d.source.top != 20) continue;
            if (d.source.left == 50) letters += 'A';
            if (d.source.left == 0) letters += 'B';
        }
        gui_test::spriteDraws().clear();
        return letters;
    }
    bool shown(const char* window) {
        GUI::Widget* w = server->GetRoot()->GetChild(window, false);
        return w != nullptr && w->IsShown(true);
    }

    std::unique_ptr<CPlayGameGui> gui;
    uint8_t savedShowTips = 1;
};

// Set up once: every dialog found in the script and closed, nothing of play
// on the screen, and the tips read from the game's tips file.
TEST_F(PlayGameGuiTest, OneTimeInitLeavesEveryDialogClosedAndReadsTheTipsFile) {
    for (const char* window : {"RorAzirInterface", "Message", "PhoneCall", "PickItem", "PickEvidence", "InvCard",
                               "ItemIdent", "EventForItem", "Hint", "SearchFinish", "LocFinish", "SolveConfirm",
                               "InGameMenu", "ConfirmSaveExit", "PersonagesHelp", "Comics", "ToolTip"})
        EXPECT_FALSE(shown(window)) << window;
    EXPECT_FALSE(gui->GetScenePlayer().IsPlaying());
    EXPECT_FALSE(gui->GetTipManager().IsAnyTipShowed());
    EXPECT_FALSE(gui->GetWinMsg().IsShow());
    const auto& tips = gui->GetTipManager().GetTips();
    ASSERT_EQ(tips.size(), 3u);
    EXPECT_EQ(tips.count("free"), 1u);
    EXPECT_EQ(tips.at("once").timesPerLevel, 1);
    EXPECT_EQ(gui->GetTipManager().GetFadeTime(), 0.5f);
    EXPECT_EQ(gui->GetTipManager().GetCloseAnywhereTime(), 3.0f);
    draw();
    EXPECT_EQ(drawnLetters(), "");
}

// One Update steps the GUI and the members with their own animations, each
// once: a tip's time, a timed message's count-down, the GUI's input.
TEST_F(PlayGameGuiTest, UpdateStepsTheGuiAndEachAnimatedMember) {
    ASSERT_TRUE(gui->ShowToolTip("free", -1, -1, L"AAAA"));
    gui->GetMessage().SetText(L"BBBB");
    gui->GetMessage().ShowWithAutoCloseTimer(2.0f);
    EXPECT_EQ(gui->GetTipManager().GetTipTime(), 0.0f);
    gui->Update(0.25f);
    EXPECT_FLOAT_EQ(gui->GetTipManager().GetTipTime(), 0.25f);
    EXPECT_TRUE(gui->GetMessage().IsShow());
    // The message's two seconds run out within a few more steps, and it
    // closes by itself.
    for (int i = 0; i < 40 && gui->GetMessage().IsShow(); ++i) gui->Update(0.25f);
    EXPECT_FALSE(gui->GetMessage().IsShow());
    // The tip's time stops counting once it may be closed anywhere.
    for (int i = 0; i < 20; ++i) gui->Update(0.25f);
    EXPECT_FLOAT_EQ(gui->GetTipManager().GetTipTime(), 3.5f);

    // The GUI's input: a click on the in-game menu's Resume reaches it.
    gui->GetTipManager().HideAllTips();
    gui->GetInGameMenu().Show();
    click(widget("InGameMenu", "resume"));
    EXPECT_EQ(gui->GetInGameMenu().GetState(), CDialogInGameMenu::STATE_RESUME);
}

// CloseAll closes the side panel with every dialog, the scene and the tip;
// CloseAllWithoutGamePanel leaves the panel on the screen.
TEST_F(PlayGameGuiTest, CloseAllClosesThePanelTooAndTheOtherKeepsIt) {
    for (const bool withPanel : {true, false}) {
        SCOPED_TRACE(withPanel ? "CloseAll" : "CloseAllWithoutGamePanel");
        gui->GetPanel().Show();
        gui->GetMessage().SetText(L"AAAA");
        gui->GetMessage().Show();
        gui->GetInGameMenu().Show();
        gui->GetSearchFinish().Show();
        gui->GetConfirmSaveExit().Show();
        gui->GetTipManager().Reset(true);
        ASSERT_TRUE(gui->ShowToolTip("free", -1, -1, L"AAAA"));
        ASSERT_TRUE(shown("RorAzirInterface"));
        ASSERT_TRUE(shown("ToolTip"));

        if (withPanel)
            gui->CloseAll();
        else
            gui->CloseAllWithoutGamePanel();
        for (int i = 0; i < 60; ++i) gui->Update(0.05f);

        EXPECT_EQ(shown("RorAzirInterface"), !withPanel);
        for (const char* window : {"Message", "InGameMenu", "SearchFinish", "ConfirmSaveExit", "ToolTip"})
            EXPECT_FALSE(shown(window)) << window;
        EXPECT_FALSE(gui->GetTipManager().IsAnyTipShowed());
        EXPECT_FALSE(gui->GetMessage().IsShow());
        gui->GetPanel().Close();
        gui->EnablePanel(true);
    }
}

// A tip that is refused leaves the panel as it was; a shown one disables it
// until the tip is gone.
TEST_F(PlayGameGuiTest, ARefusedTipLeavesThePanelEnabledAndAShownOneDisablesIt) {
    struct Case {
        const char* what;
        const char* tip;
        int asksBefore;
        uint8_t showTips;
    };
    for (const Case& c : {Case{"switched off", "free", 0, 0}, Case{"used up", "once", 1, 1},
                          Case{"quiet", "quiet", 0, 1}, Case{"not defined", "nowhere", 0, 1}}) {
        SCOPED_TRACE(c.what);
        gui->GetTipManager().Reset(true);
        gui->GetPanel().Show();
        gui->EnablePanel(true);
        for (int i = 0; i < c.asksBefore; ++i) {
            ASSERT_TRUE(gui->ShowToolTip(c.tip, -1, -1, L""));
            gui->GetTipManager().HideAllTips();
            gui->EnablePanel(true);
        }
        Profile::Current.showTips = c.showTips;
        EXPECT_FALSE(gui->ShowToolTip(c.tip, -1, -1, L""));
        EXPECT_TRUE(gui->GetPanel().IsEnabled());
        EXPECT_TRUE(gui->IsPanelEnabled());
        EXPECT_FALSE(gui->GetTipManager().IsAnyTipShowed());
        EXPECT_FALSE(shown("ToolTip"));
        Profile::Current.showTips = 1;
    }

    gui->GetTipManager().Reset(true);
    EXPECT_TRUE(gui->ShowToolTip("once", -1, -1, L""));
    EXPECT_FALSE(gui->GetPanel().IsEnabled());
    EXPECT_FALSE(gui->IsPanelEnabled()) << "the rooms see the panel as it is";
    EXPECT_TRUE(gui->GetTipManager().IsAnyTipShowed());
    EXPECT_TRUE(shown("ToolTip"));
}

// Two dialogs opened in the same frame are both drawn, the one opened last
// over the other, whichever it is: the GUI's window order decides, not the
// order of the interface's members. SearchFinish and LocFinish share their
// place; their texts tell them apart.
TEST_F(PlayGameGuiTest, TwoDialogsOpenedInOneFrameAreBothDrawnInTheGuisWindowOrder) {
    gui->GetSearchFinish().SetText(L"AAAA");
    gui->GetLocFinish().SetText(L"BBBB");

    gui->GetSearchFinish().Show();
    gui->GetLocFinish().Show();
    advance();
    draw();
    EXPECT_EQ(drawnLetters(), "AAAABBBB");

    gui->CloseAll();
    advance();
    draw();
    EXPECT_EQ(drawnLetters(), "");

    gui->GetLocFinish().Show();
    gui->GetSearchFinish().Show();
    advance();
    draw();
    EXPECT_EQ(drawnLetters(), "BBBBAAAA");
}

}  // namespace
