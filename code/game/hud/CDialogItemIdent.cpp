/*
 * Binds the item identification window once: the text is looked up inside the dialog box, and the
 * portrait and the item frame are looked up on each call. The investigation fills the text and
 * portrait, then asks each frame where to draw the item.
 */
#include "game/hud/CDialogItemIdent.h"

#include "game/resources/CResManager.h"
#include "vorn/gui/StaticImage.h"
#include "vorn/gui/Widget.h"
#include "vorn/locale/aLocaleServer.h"

void CDialogItemIdent::OneTimeInit() {
    if (GetState() != STATE_NEW) return;
    window = FindWindow(kWindow);
    if (window != nullptr) window->SetRenderNotifyEnabled(true);
    box = FindWidget(window, "DialogWindow");
    // Searching inside the box means a "text" widget elsewhere in the window is not picked up.
    text = FindWidget(box, "text");
    SubscribeToStateSwitcher(window, GUI::Widget::EventBeginRender, STATE_SHOWN);
    SubscribeToStateSwitcher(FindWidget(window, "Continue"), GUI::Widget::EventClick, STATE_CONTINUE);
    CDialogBase::OneTimeInit();
}

void CDialogItemIdent::SetText(const std::wstring& value) {
    if (text == nullptr) return;
    text->SetText(value);
    text->Update(0);
}

void CDialogItemIdent::SetTextFromLocaleServer(const std::string& key, const std::string& group) {
    SetText(LocalizedText(key, group));
}

void CDialogItemIdent::SetNPC(aImage* image) {
    // The portrait is looked up anew on each call rather than kept.
    GUI::Widget* portrait = FindWidget(window, "NPC");
    if (portrait != nullptr && portrait->IsClassA("StaticImage"))
        portrait->GetPtrCast<GUI::StaticImage>()->SetNormalImage(image, nullptr);
}

aRect CDialogItemIdent::GetRectForIdentifiedItem() {
    // The investigation asks every frame; the lookup logs a missing frame
    // once for the dialog.
    const GUI::Widget* frame = FindWidget(window, "IdentItem");
    if (frame == nullptr) return aRect(0, 0, 0, 0);
    aRect r = frame->GetAreaRect();
    // The area rectangle is relative to the window, so adding the window's position gives screen
    // coordinates: a frame at 40, 60 in a window at 100, 200 lands at 140, 260.
    r.x = static_cast<int16_t>(r.x + window->GetX());
    r.y = static_cast<int16_t>(r.y + window->GetY());
    return r;
}
