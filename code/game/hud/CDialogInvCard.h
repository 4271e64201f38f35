#pragma once

#include "game/dialogs/CDialogBase.h"

class aImage;
namespace GUI {
class Widget;
}

// An investigation card shown large, the window "InvCard": the card's
// picture in "InvCardArea", with Continue (state 3). While shown, every
// drawing of the window sets the state back to 2.
class CDialogInvCard : public CDialogBase {
public:
    enum { STATE_CONTINUE = 3 };
    static constexpr const char* kWindow = "InvCard";

    void OneTimeInit() override;
    // The card area takes the picture and its size. Without a picture the
    // area is cleared, as Close leaves it.
    void SetImageInvCard(aImage* image);
    // Clears the card's picture, then closes.
    void Close() override;

    GUI::Widget* GetCardArea() const { return cardArea; }

private:
    GUI::Widget* cardArea = nullptr;
};
