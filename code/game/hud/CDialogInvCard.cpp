/*
 * Binds the card window's picture area, optional text line and Continue button once; the caller
 * then puts a card picture and a line into them, and Close empties the picture before the base
 * class closes the window.
 */
#include "game/hud/CDialogInvCard.h"

#include "vorn/gfx/aImage.h"
#include "vorn/gui/StaticImage.h"
#include "vorn/gui/Widget.h"

void CDialogInvCard::OneTimeInit() {
    if (GetState() != STATE_NEW) return;
    window = FindWindow(kWindow);
    if (window != nullptr) window->SetRenderNotifyEnabled(true);
    SubscribeToStateSwitcher(window, GUI::Widget::EventBeginRender, STATE_SHOWN);
    SubscribeToStateSwitcher(FindWidget(window, "Continue"), GUI::Widget::EventClick, STATE_CONTINUE);
    cardArea = FindWidget(window, "InvCardArea");
    // Only a static image can hold the card.
    if (cardArea != nullptr && !cardArea->IsClassA("StaticImage")) cardArea = nullptr;
    // The line is the script's choice: a window without it shows none.
    if (window != nullptr) text = window->GetChild("text", true);
    CDialogBase::OneTimeInit();
}

void CDialogInvCard::SetImageInvCard(aImage* image) {
    if (cardArea == nullptr) return;
    // The cast holds because OneTimeInit keeps the area only when it is a StaticImage.
    cardArea->GetPtrCast<GUI::StaticImage>()->SetNormalImage(image, nullptr);
    // The area takes the picture's own pixel size; a null picture keeps the size it had.
    if (image != nullptr) cardArea->SetSize(image->getWidth(), image->getHeight());
}

void CDialogInvCard::SetText(const std::wstring& value) {
    if (text == nullptr) return;
    text->SetText(value);
    // Update(0) lays the new text out now, before the next drawing.
    text->Update(0);
}

void CDialogInvCard::Close() {
    // The same cast rule as in SetImageInvCard applies; the area is only bound once OneTimeInit
    // has run.
    if (GetState() != STATE_NEW && cardArea != nullptr)
        cardArea->GetPtrCast<GUI::StaticImage>()->SetNormalImage(nullptr, nullptr);
    CDialogBase::Close();
}
