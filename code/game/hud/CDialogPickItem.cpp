/*
 * Binds the "PickItem" window once: each drawing of the window reports STATE_SHOWN and a click on
 * Continue reports STATE_CONTINUE. SetText fills the "text" widget and lays it out at once.
 */
#include "game/hud/CDialogPickItem.h"

#include "vorn/gui/Widget.h"

void CDialogPickItem::OneTimeInit() {
    if (GetState() != STATE_NEW) return;
    window = FindWindow(kWindow);
    if (window != nullptr) window->SetRenderNotifyEnabled(true);
    SubscribeToStateSwitcher(window, GUI::Widget::EventBeginRender, STATE_SHOWN);
    SubscribeToStateSwitcher(FindWidget(window, "Continue"), GUI::Widget::EventClick, STATE_CONTINUE);
    text = FindWidget(window, "text");
    CDialogBase::OneTimeInit();
}

void CDialogPickItem::SetText(const std::wstring& value) {
    if (text == nullptr) return;
    text->SetText(value);
    text->Update(0);
}
