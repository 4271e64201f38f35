#pragma once

#include <string>

#include "game/dialogs/CDialogBase.h"
#include "vorn/kernel/aRect.h"

class aImage;
namespace GUI {
class Widget;
}

// A character identifies an item for the player, the window "ItemIdent": a
// portrait ("NPC"), a line in the dialog box ("DialogWindow") and a frame
// ("IdentItem") in which the investigation draws the identified item, with
// Continue (state 3). While shown, every drawing of the window sets the
// state back to 2, so Continue's 3 is seen in the frame of the click only.
class CDialogItemIdent : public CDialogBase {
public:
    enum { STATE_CONTINUE = 3 };
    static constexpr const char* kWindow = "ItemIdent";

    void OneTimeInit() override;

    // Lays the text out at once.
    void SetText(const std::wstring& text);
    // The localized line, or "String 'KEY' not found!".
    void SetTextFromLocaleServer(const std::string& key, const std::string& group);
    // A null image clears the portrait.
    void SetNPC(aImage* image);
    // The frame "IdentItem" on the screen: its rectangle moved by the
    // window's position. Without the frame (logged once) the rectangle is
    // empty, at 0, 0.
    aRect GetRectForIdentifiedItem();

    GUI::Widget* GetTextWidget() const { return text; }

private:
    GUI::Widget* box = nullptr;
    GUI::Widget* text = nullptr;
};
