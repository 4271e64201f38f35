/*
 * Binds a text and an Ok button in the location-finish window and fills the text from the locale
 * server. Asking a StaticText for its height makes it lay the text out at once.
 */
#include "game/hud/CDialogLocFinish.h"

#include "game/resources/CResManager.h"
#include "vorn/gui/StaticText.h"
#include "vorn/gui/Widget.h"
#include "vorn/locale/aLocaleServer.h"

CDialogLocFinish::CDialogLocFinish() = default;

CDialogLocFinish::~CDialogLocFinish() = default;

void CDialogLocFinish::OneTimeInit() {
    if (GetState() != STATE_NEW) return;
    window = FindWindow(kWindow);
    if (window != nullptr) {
        window->SetRenderNotifyEnabled(true);
        SubscribeToStateSwitcher(window, GUI::Widget::EventBeginRender, STATE_SHOWN);
    }
    text = FindWidget(window, "text");
    SubscribeToStateSwitcher(FindWidget(window, "Ok"), GUI::Widget::EventClick, STATE_OK);
    CDialogBase::OneTimeInit();
}

void CDialogLocFinish::SetText(const std::wstring& value) {
    if (text == nullptr) return;
    text->SetText(value);
    // GetTextHeight is called for its side effect only; its result is not used.
    if (text->IsClassA("StaticText")) text->GetPtrCast<GUI::StaticText>()->GetTextHeight();  // lays it out now
}

// With no text widget the result is an empty string.
std::wstring CDialogLocFinish::GetText() const { return text != nullptr ? text->GetText() : std::wstring(); }

void CDialogLocFinish::SetTextFromLocaleServer(const std::string& key, const std::string& group) {
    std::wstring value;
    // Both a missing resource manager and a missing key leave the value empty.
    if (CResManager* resources = CResManager::getSingletonPtr())
        if (const std::wstring* found = resources->GetLocaleServer()->isStringExist(key, group)) value = *found;
    // An empty localized string also gets the fallback. The key is widened one byte per character,
    // so only ASCII keys read back correctly, e.g. "loc_end" becomes L"String 'loc_end' not
    // found!".
    if (value.empty()) value = L"String '" + std::wstring(key.begin(), key.end()) + L"' not found!";
    SetText(value);
}
