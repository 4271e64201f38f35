#pragma once

#include <string>

#include "game/dialogs/CDialogBase.h"

class aImage;
namespace GUI {
class Widget;
}

// An investigation card shown large, the window "InvCard": the card's
// picture in "InvCardArea", the personage's line about it in "text" (when
// the script has one), with Continue (state 3). While shown, every drawing
// of the window sets the state back to 2.
class CDialogInvCard : public CDialogBase {
public:
    enum { STATE_CONTINUE = 3 };
    static constexpr const char* kWindow = "InvCard";

    void OneTimeInit() override;
    // The card area takes the picture and its size. Without a picture the
    // area is cleared, as Close leaves it.
    void SetImageInvCard(aImage* image);
    // The line of "text", laid out at once; nothing without the widget.
    void SetText(const std::wstring& value);
    // Clears the card's picture, then closes.
    void Close() override;

    GUI::Widget* GetCardArea() const { return cardArea; }
    GUI::Widget* GetTextWidget() const { return text; }

private:
    GUI::Widget* cardArea = nullptr;
    GUI::Widget* text = nullptr;
};
