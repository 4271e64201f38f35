/*
 * Wires the item-event window (text, portrait, Continue) to the dialog states and fills its text
 * and portrait.
 */
#include "game/hud/CDialogEventForItem.h"

#include "game/resources/CResManager.h"
#include "vorn/gui/StaticImage.h"
#include "vorn/gui/Widget.h"
#include "vorn/locale/aLocaleServer.h"

void CDialogEventForItem::OneTimeInit() {
    if (GetState() != STATE_NEW) return;
    window = FindWindow(kWindow);
    if (window != nullptr) window->SetRenderNotifyEnabled(true);
    text = FindWidget(window, "text");
    // Unlike the other dialogs, this subscribes even when the window was not found.
    SubscribeToStateSwitcher(window, GUI::Widget::EventBeginRender, STATE_SHOWN);
    SubscribeToStateSwitcher(FindWidget(window, "Continue"), GUI::Widget::EventClick, STATE_CONTINUE);
    CDialogBase::OneTimeInit();
}

void CDialogEventForItem::SetText(const std::wstring& value) {
    if (text == nullptr) return;
    // Update(0) lays the new text out at once, before the next frame draws it.
    text->SetText(value);
    text->Update(0);
}

void CDialogEventForItem::SetTextFromLocaleServer(const std::string& key, const std::string& group) {
    SetText(LocalizedText(key, group));
}

void CDialogEventForItem::SetNPC(aImage* image) {
    GUI::Widget* portrait = FindWidget(window, "NPC");
    // The portrait is set only when the NPC widget is a StaticImage; otherwise SetNPC does
    // nothing.
    if (portrait != nullptr && portrait->IsClassA("StaticImage"))
        portrait->GetPtrCast<GUI::StaticImage>()->SetNormalImage(image, nullptr);
}
