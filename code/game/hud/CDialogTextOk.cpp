/*
 * Binds a named script window that holds a text and an Ok button, and fills that text from a
 * string or a locale key. The window's first drawing marks the dialog shown, and Ok switches it to
 * STATE_OK.
 */
#include "game/hud/CDialogTextOk.h"

#include "game/resources/CResManager.h"
#include "vorn/gui/StaticText.h"
#include "vorn/gui/Widget.h"
#include "vorn/locale/aLocaleServer.h"

CDialogTextOk::CDialogTextOk(const char* windowName) : windowName(windowName) {}

CDialogTextOk::~CDialogTextOk() = default;

void CDialogTextOk::OneTimeInit() {
    if (GetState() != STATE_NEW) return;
    window = FindWindow(windowName);
    if (window != nullptr) {
        window->SetRenderNotifyEnabled(true);
        SubscribeToStateSwitcher(window, GUI::Widget::EventBeginRender, STATE_SHOWN);
    }
    text = FindWidget(window, "text");
    SubscribeToStateSwitcher(FindWidget(window, "Ok"), GUI::Widget::EventClick, STATE_OK);
    CDialogBase::OneTimeInit();
}

void CDialogTextOk::SetText(const std::wstring& value) {
    if (text == nullptr) return;
    text->SetText(value);
    // Asking a StaticText for its text height lays the new text out now rather than at the next
    // drawing. A widget of another class only gets the text.
    if (text->IsClassA("StaticText")) text->GetPtrCast<GUI::StaticText>()->GetTextHeight();  // lays it out now
}

// Without a "text" widget the text reads as empty.
std::wstring CDialogTextOk::GetText() const { return text != nullptr ? text->GetText() : std::wstring(); }

void CDialogTextOk::SetTextFromLocaleServer(const std::string& key, const std::string& group) {
    SetText(LocalizedText(key, group));
}
