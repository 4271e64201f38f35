/*
 * Finds the pause menu's window once and ties its drawing and its four buttons to dialog states,
 * so a click shows up as a state the play controller polls, not as a callback it must handle.
 */
#include "game/hud/CDialogInGameMenu.h"

#include "vorn/gui/Widget.h"

CDialogInGameMenu::CDialogInGameMenu() = default;

CDialogInGameMenu::~CDialogInGameMenu() = default;

void CDialogInGameMenu::OneTimeInit() {
    // Only a dialog still in STATE_NEW looks up its window and subscribes.
    if (GetState() != STATE_NEW) return;
    window = FindWindow(kWindow);
    if (window != nullptr) {
        window->SetRenderNotifyEnabled(true);
        // The switch on drawing is bound only to a window that was found.
        SubscribeToStateSwitcher(window, GUI::Widget::EventBeginRender, STATE_SHOWN);
    }
    SubscribeToStateSwitcher(FindWidget(window, "resume"), GUI::Widget::EventClick, STATE_RESUME);
    SubscribeToStateSwitcher(FindWidget(window, "options"), GUI::Widget::EventClick, STATE_OPTIONS);
    SubscribeToStateSwitcher(FindWidget(window, "help"), GUI::Widget::EventClick, STATE_HELP);
    SubscribeToStateSwitcher(FindWidget(window, "exit"), GUI::Widget::EventClick, STATE_EXIT);
    CDialogBase::OneTimeInit();
}
