/*
 * Wires the personages help window's Continue button and its drawing to the dialog states, once,
 * while the dialog is new.
 */
#include "game/hud/CDialogHelpPers.h"

#include "vorn/gui/Widget.h"

CDialogHelpPers::CDialogHelpPers() = default;

CDialogHelpPers::~CDialogHelpPers() = default;

void CDialogHelpPers::OneTimeInit() {
    if (GetState() != STATE_NEW) return;
    window = FindWindow(kWindow);
    if (window != nullptr) {
        // Each drawing of the window then switches the state to STATE_SHOWN.
        window->SetRenderNotifyEnabled(true);
        SubscribeToStateSwitcher(window, GUI::Widget::EventBeginRender, STATE_SHOWN);
    }
    SubscribeToStateSwitcher(FindWidget(window, "Continue"), GUI::Widget::EventClick, STATE_CONTINUE);
    CDialogBase::OneTimeInit();
}
