#pragma once

#include <string>

#include "game/dialogs/CDialogBase.h"

class aImage;
namespace GUI {
class Widget;
}

// A character tells what an event did to an item, the window
// "EventForItem": a portrait ("NPC"), a line and Continue (state 3). While
// shown, every drawing of the window sets the state back to 2.
class CDialogEventForItem : public CDialogBase {
public:
    enum { STATE_CONTINUE = 3 };
    static constexpr const char* kWindow = "EventForItem";

    void OneTimeInit() override;

    // Lays the text out at once.
    void SetText(const std::wstring& text);
    // The localized line, or "String 'KEY' not found!".
    void SetTextFromLocaleServer(const std::string& key, const std::string& group);
    // A null image clears the portrait.
    void SetNPC(aImage* image);

    GUI::Widget* GetTextWidget() const { return text; }

private:
    GUI::Widget* text = nullptr;
};
