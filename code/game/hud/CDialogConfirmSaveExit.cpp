/*
 * Wires the save-and-exit confirmation window to the dialog states, once, on the first call made
 * while the dialog is new.
 */
#include "game/hud/CDialogConfirmSaveExit.h"

#include "vorn/gui/Widget.h"

CDialogConfirmSaveExit::CDialogConfirmSaveExit() = default;

CDialogConfirmSaveExit::~CDialogConfirmSaveExit() = default;

void CDialogConfirmSaveExit::OneTimeInit() {
    if (GetState() != STATE_NEW) return;
    window = FindWindow(kWindow);
    if (window != nullptr) {
        // Render notifications make the window raise EventBeginRender, which switches the state to
        // STATE_SHOWN on each drawing.
        window->SetRenderNotifyEnabled(true);
        SubscribeToStateSwitcher(window, GUI::Widget::EventBeginRender, STATE_SHOWN);
    }
    SubscribeToStateSwitcher(FindWidget(window, "btn_yes"), GUI::Widget::EventClick, STATE_YES);
    SubscribeToStateSwitcher(FindWidget(window, "btn_no"), GUI::Widget::EventClick, STATE_NO);
    CDialogBase::OneTimeInit();
}
