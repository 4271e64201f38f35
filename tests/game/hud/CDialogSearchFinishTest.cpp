/*
 * Tests the search-finish, location-finish and solve-confirm dialogs against GUI scripts loaded by
 * the fixture. Each dialog is built, given OneTimeInit, shown and drawn before its buttons are
 * clicked, and the state it reports is checked before and after the next frame. Its text is
 * checked both from a locale key and when the key is unknown. A script lacking the dialog's window
 * or one of its buttons is checked to be logged once.
 */
#include "game/hud/CDialogSearchFinish.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/hud/CDialogLocFinish.h"
#include "game/hud/CDialogSolveConfirm.h"
#include "game/hud/HudDialogsFixture.h"
#include "vorn/gui/StaticText.h"
#include "vorn/locale/aLocaleServer.h"

namespace {

class DialogFinishAndSolveTest : public game_test::HudDialogsFixture {
protected:
    // The base SetUp runs first because it provides dir and res. The texts are then registered
    // under "Demo", the group the text test reads from.
    void SetUp() override {
        HudDialogsFixture::SetUp();
        loadDialogs();
        dir.write("texts.txt", "SEARCH_DONE \"You have searched the whole study\"\n");
        res->GetLocaleServer()->addLocaleFile(dir / "texts.txt", "Demo");
    }
};

// Each button's number holds for the frame of the click only: the next
// drawing of the window sets the state back to shown.
TEST_F(DialogFinishAndSolveTest, EachButtonGivesItsStateForTheFrameOfTheClick) {
    // One row per button: make builds a fresh dialog, so no state carries over from the previous
    // row.
    const struct {
        std::function<std::unique_ptr<CDialogBase>()> make;
        const char* window;
        const char* button;
        int state;
    } cases[] = {
        {[] { return std::make_unique<CDialogSearchFinish>(); }, "SearchFinish", "Ok", CDialogSearchFinish::STATE_OK},
        {[] { return std::make_unique<CDialogLocFinish>(); }, "LocFinish", "Ok", CDialogLocFinish::STATE_OK},
        {[] { return std::make_unique<CDialogSolveConfirm>(); }, "SolveConfirm", "Yes", CDialogSolveConfirm::STATE_YES},
        {[] { return std::make_unique<CDialogSolveConfirm>(); }, "SolveConfirm", "No", CDialogSolveConfirm::STATE_NO},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CDialogBase> dialog = c.make();
        dialog->OneTimeInit();
        // OneTimeInit alone leaves the dialog closed and hidden; only Show opens it.
        EXPECT_EQ(dialog->GetState(), CDialogBase::STATE_CLOSED) << c.window;
        EXPECT_FALSE(dialog->IsShow()) << c.window;
        dialog->Show();
        // The window is drawn once, so the click lands on a laid-out widget.
        draw();
        EXPECT_EQ(dialog->GetState(), CDialogBase::STATE_SHOWN) << c.window;
        click(widget(c.window, c.button));
        EXPECT_EQ(dialog->GetState(), c.state) << c.window << " " << c.button;
        draw();
        EXPECT_EQ(dialog->GetState(), CDialogBase::STATE_SHOWN) << c.window << " " << c.button;
        dialog->Close();
        EXPECT_FALSE(dialog->IsShow()) << c.window;
    }
}

TEST_F(DialogFinishAndSolveTest, TheTextComesFromTheKeyAndIsLaidOutAtOnce) {
    CDialogSearchFinish search;
    search.OneTimeInit();
    search.SetTextFromLocaleServer("SEARCH_DONE", "Demo");
    EXPECT_EQ(search.GetText(), L"You have searched the whole study");
    auto* text = widget("SearchFinish", "text")->GetPtrCast<GUI::StaticText>();
    // Setting the text from a key lays the static text out at once, without waiting for a draw.
    EXPECT_FALSE(text->IsLayoutStale());
    // A search finished without a text key shows an empty text.
    search.SetText(L"");
    search.Show();
    EXPECT_TRUE(search.IsShow());
    EXPECT_EQ(search.GetText(), L"");

    CDialogLocFinish location;
    location.OneTimeInit();
    // An unknown key does not leave the text empty; the dialog shows the locale server's not-found
    // message instead.
    location.SetTextFromLocaleServer("NO_SUCH", "Demo");
    EXPECT_EQ(location.GetText(), L"String 'NO_SUCH' not found!");
}

// A script without the window, or without a button, is logged once; the
// dialog stays closed, or goes on without the button.
using DialogFinishAndSolveScriptTest = game_test::HudDialogsFixture;

TEST_F(DialogFinishAndSolveScriptTest, WithoutItsWindowADialogStaysClosed) {
    loadDialogs("Window LocFinish");  // its contents become a nameless block
    CDialogLocFinish location;
    location.OneTimeInit();
    location.SetTextFromLocaleServer("NO_SUCH", "Demo");
    location.Show();
    // With no window to show, Show leaves both the visibility and the state closed.
    EXPECT_FALSE(location.IsShow());
    EXPECT_EQ(location.GetState(), CDialogBase::STATE_CLOSED);
    // The missing window is logged exactly once, across OneTimeInit, SetTextFromLocaleServer and
    // Show.
    EXPECT_EQ(log->count("window \"LocFinish\" is missing from the GUI script"), 1u) << log->raw();
}

TEST_F(DialogFinishAndSolveScriptTest, WithoutAButtonTheOtherStillAnswers) {
    loadDialogs("    ImageButton No\n    {\n        AreaRect 210 140 170 44\n    }\n");
    CDialogSolveConfirm solve;
    solve.OneTimeInit();
    // The missing button is reported during OneTimeInit, before the dialog is ever shown.
    EXPECT_EQ(log->count("widget \"No\" of window \"SolveConfirm\" is missing from the GUI script"), 1u) << log->raw();
    solve.Show();
    draw();
    click(widget("SolveConfirm", "Yes"));
    EXPECT_EQ(solve.GetState(), CDialogSolveConfirm::STATE_YES);
}

}  // namespace
