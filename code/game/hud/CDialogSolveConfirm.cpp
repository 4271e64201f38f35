/*
 * Binds the SolveConfirm window once. Its first drawing switches the dialog to shown, and clicks
 * on Yes or No switch it to STATE_YES or STATE_NO.
 */
#include "game/hud/CDialogSolveConfirm.h"

#include "vorn/gui/Widget.h"

CDialogSolveConfirm::CDialogSolveConfirm() = default;

CDialogSolveConfirm::~CDialogSolveConfirm() = default;

void CDialogSolveConfirm::OneTimeInit() {
    if (GetState() != STATE_NEW) return;
    window = FindWindow(kWindow);
    if (window != nullptr) {
        window->SetRenderNotifyEnabled(true);
        SubscribeToStateSwitcher(window, GUI::Widget::EventBeginRender, STATE_SHOWN);
    }
    SubscribeToStateSwitcher(FindWidget(window, "Yes"), GUI::Widget::EventClick, STATE_YES);
    SubscribeToStateSwitcher(FindWidget(window, "No"), GUI::Widget::EventClick, STATE_NO);
    CDialogBase::OneTimeInit();
}
