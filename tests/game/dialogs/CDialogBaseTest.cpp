/*
 * Checks that a dialog's state follows Show, Close, the events bound with SubscribeToStateSwitcher
 * and its window's drawing, and that missing windows and widgets are logged. TwoButtonDialog, in
 * OneTimeInit, binds its window's begin-render to STATE_SHOWN and its cancel and apply buttons to
 * states 3 and 4. The fixture loads the GUI script, clicks widgets directly and renders one frame
 * through the server.
 */
#include "game/dialogs/CDialogBase.h"

#include <gtest/gtest.h>

#include "game/ShellFixture.h"

namespace {

// A dialog of the options window whose Apply and Cancel switch to 4 and 3.
class TwoButtonDialog : public CDialogBase {
public:
    explicit TwoButtonDialog(const char* windowName) : windowName(windowName) {}
    void OneTimeInit() override {
        // Only a dialog still in STATE_NEW is set up; the base OneTimeInit at the end leaves it
        // closed, so a second call returns here.
        if (GetState() != STATE_NEW) return;
        window = FindWindow(windowName);
        if (window != nullptr) {
            // Render notification is enabled so that each drawn frame raises EventBeginRender,
            // which switches the state back to STATE_SHOWN.
            window->SetRenderNotifyEnabled(true);
            SubscribeToStateSwitcher(window, GUI::Widget::EventBeginRender, STATE_SHOWN);
        }
        cancel = FindWidget(window, "btn_cancel");
        apply = FindWidget(window, "btn_apply");
        SubscribeToStateSwitcher(cancel, GUI::Widget::EventClick, 3);
        SubscribeToStateSwitcher(apply, GUI::Widget::EventClick, 4);
        // Binds a widget the script lacks, so the test can check the missing-widget log line; with
        // no window at all only the window's miss is logged.
        SubscribeToStateSwitcher(FindWidget(window, "no_such_button"), GUI::Widget::EventClick, 5);
        CDialogBase::OneTimeInit();
    }
    const char* windowName;
    GUI::Widget* cancel = nullptr;
    GUI::Widget* apply = nullptr;
};

class DialogBaseTest : public game_test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        loadScript();
        // Cleared after the script loads, so the tests see only the lines the dialog writes.
        log->clear();
    }
    void clickAt(GUI::Widget* w) {
        // Calls the widget's click handler directly, with arguments naming that widget as the
        // source.
        GUI::MouseEventArgs args(w);
        w->OnMouseClick(args);
    }
    void draw() {
        // Render runs only inside a begun scene; a failed beginScene stops the test here.
        ASSERT_TRUE(graph->beginScene());
        server->Render();
        graph->endScene();
    }
};

TEST_F(DialogBaseTest, StatesFollowShowSwitchersDrawingAndClose) {
    TwoButtonDialog dialog("OptionsMenu");
    // Nothing before the set-up.
    dialog.Show();
    // Show before OneTimeInit changes nothing.
    EXPECT_EQ(dialog.GetState(), CDialogBase::STATE_NEW);
    dialog.OneTimeInit();
    ASSERT_NE(dialog.GetWindow(), nullptr);
    EXPECT_EQ(dialog.GetState(), CDialogBase::STATE_CLOSED);
    EXPECT_FALSE(dialog.IsShow());
    EXPECT_TRUE(
        log->contains("widget \"no_such_button\" of window \"OptionsMenu\" is missing from the GUI script "
                      "'gui:index.agui'"))
        << log->raw();

    dialog.Show();
    EXPECT_EQ(dialog.GetState(), CDialogBase::STATE_SHOWN);
    EXPECT_TRUE(dialog.IsShow());
    clickAt(dialog.apply);
    EXPECT_EQ(dialog.GetState(), 4);
    clickAt(dialog.cancel);
    EXPECT_EQ(dialog.GetState(), 3);
    draw();  // the window's drawing sets it back
    EXPECT_EQ(dialog.GetState(), CDialogBase::STATE_SHOWN);

    // A second switcher for a name that switches already is refused.
    EXPECT_FALSE(dialog.SubscribeToStateSwitcher(dialog.apply, GUI::Widget::EventClick, 9));
    clickAt(dialog.apply);
    EXPECT_EQ(dialog.GetState(), 4);

    dialog.Close();
    EXPECT_EQ(dialog.GetState(), CDialogBase::STATE_CLOSED);
    EXPECT_FALSE(dialog.IsShow());

    // Unbound, no event changes the state, and the widget binds again.
    dialog.UnsubscribeAll();
    clickAt(dialog.apply);
    EXPECT_EQ(dialog.GetState(), CDialogBase::STATE_CLOSED);
    // After UnsubscribeAll the same widget and event can be bound anew, now to 9.
    EXPECT_TRUE(dialog.SubscribeToStateSwitcher(dialog.apply, GUI::Widget::EventClick, 9));
    clickAt(dialog.apply);
    EXPECT_EQ(dialog.GetState(), 9);
}

// A dialog whose window the script lacks gets a null window, cannot be shown and reports an empty
// window rect.
TEST_F(DialogBaseTest, ADialogWithoutItsWindowIsLoggedOnceAndStaysClosed) {
    TwoButtonDialog dialog("NoSuchWindow");
    dialog.OneTimeInit();
    EXPECT_EQ(dialog.GetWindow(), nullptr);
    EXPECT_TRUE(log->contains("window \"NoSuchWindow\" is missing from the GUI script 'gui:index.agui'"));
    EXPECT_FALSE(log->contains("no_such_button"));  // the window's miss says it all
    dialog.Show();
    EXPECT_EQ(dialog.GetState(), CDialogBase::STATE_CLOSED);
    EXPECT_FALSE(dialog.IsShow());
    dialog.Close();
    EXPECT_EQ(dialog.GetWindowRect().w, 0);
}

TEST_F(DialogBaseTest, ConnectionsOfWidgetsDeletedBeforeTheDialogAreLeftAlone) {
    auto dialog = std::make_unique<TwoButtonDialog>("OptionsMenu");
    dialog->OneTimeInit();
    server.reset();  // the widgets go first, as at the game's shut-down
    // The dialog is destroyed after its widgets and must not touch their connections.
    dialog.reset();
}

}  // namespace
