#include "game/hud/CDialogInGameMenu.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/hud/CDialogConfirmSaveExit.h"
#include "game/hud/CDialogHelpPers.h"
#include "game/hud/HudDialogsFixture.h"

namespace {

class MenuDialogsTest : public game_test::HudDialogsFixture {
protected:
    void SetUp() override {
        HudDialogsFixture::SetUp();
        loadDialogs();
    }
};

// Every button's number, read in the frame of the click; the next drawing
// of the window sets the state back to shown.
TEST_F(MenuDialogsTest, EachButtonGivesItsStateForTheFrameOfTheClick) {
    const struct {
        std::function<std::unique_ptr<CDialogBase>()> make;
        const char* window;
        const char* button;
        int state;
    } cases[] = {
        {[] { return std::make_unique<CDialogInGameMenu>(); }, "InGameMenu", "resume", 3},
        {[] { return std::make_unique<CDialogInGameMenu>(); }, "InGameMenu", "options", 4},
        {[] { return std::make_unique<CDialogInGameMenu>(); }, "InGameMenu", "exit", 5},
        {[] { return std::make_unique<CDialogInGameMenu>(); }, "InGameMenu", "help", 6},
        {[] { return std::make_unique<CDialogConfirmSaveExit>(); }, "ConfirmSaveExit", "btn_yes", 3},
        {[] { return std::make_unique<CDialogConfirmSaveExit>(); }, "ConfirmSaveExit", "btn_no", 4},
        {[] { return std::make_unique<CDialogHelpPers>(); }, "PersonagesHelp", "Continue", 3},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CDialogBase> dialog = c.make();
        dialog->Show();  // before OneTimeInit: nothing
        EXPECT_EQ(dialog->GetState(), CDialogBase::STATE_NEW) << c.window;
        dialog->OneTimeInit();
        EXPECT_EQ(dialog->GetState(), CDialogBase::STATE_CLOSED) << c.window;
        EXPECT_FALSE(dialog->IsShow()) << c.window;
        dialog->Show();
        draw();
        EXPECT_EQ(dialog->GetState(), CDialogBase::STATE_SHOWN) << c.window;
        click(widget(c.window, c.button));
        EXPECT_EQ(dialog->GetState(), c.state) << c.window << " " << c.button;
        draw();
        EXPECT_EQ(dialog->GetState(), CDialogBase::STATE_SHOWN) << c.window << " " << c.button;
        dialog->Close();
        EXPECT_FALSE(dialog->IsShow()) << c.window;
        EXPECT_EQ(dialog->GetState(), CDialogBase::STATE_CLOSED) << c.window;
    }
}

// A closed menu takes no clicks: its buttons keep the closed state.
TEST_F(MenuDialogsTest, AClosedMenuTakesNoClicks) {
    CDialogInGameMenu menu;
    menu.OneTimeInit();
    draw();
    click(widget("InGameMenu", "exit"));
    EXPECT_EQ(menu.GetState(), CDialogBase::STATE_CLOSED);
}

// A script without a window, or without a button, is logged once; the
// dialog stays closed, or goes on without the button.
using MenuDialogsScriptTest = game_test::HudDialogsFixture;

TEST_F(MenuDialogsScriptTest, WithoutAButtonTheOthersStillAnswer) {
    loadDialogs("    ImageButton help\n    {\n        AreaRect 60 200 180 44\n    }\n");
    CDialogInGameMenu menu;
    menu.OneTimeInit();
    CDialogHelpPers help;
    help.OneTimeInit();  // its window is there
    EXPECT_EQ(log->count("widget \"help\" of window \"InGameMenu\" is missing from the GUI script"), 1u) << log->raw();
    EXPECT_EQ(log->count("is missing"), 1u) << log->raw();
    menu.Show();
    draw();
    click(widget("InGameMenu", "exit"));
    EXPECT_EQ(menu.GetState(), CDialogInGameMenu::STATE_EXIT);
}

TEST_F(MenuDialogsScriptTest, WithoutItsWindowADialogStaysClosed) {
    loadDialogs("Window ConfirmSaveExit");  // its contents become a nameless block
    CDialogConfirmSaveExit confirm;
    confirm.OneTimeInit();
    confirm.Show();
    EXPECT_FALSE(confirm.IsShow());
    EXPECT_EQ(confirm.GetState(), CDialogBase::STATE_CLOSED);
    EXPECT_EQ(log->count("window \"ConfirmSaveExit\" is missing from the GUI script"), 1u) << log->raw();
}

}  // namespace
