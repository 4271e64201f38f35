#pragma once

#include <string>

#include "game/dialogs/CDialogBase.h"

namespace GUI {
class Widget;
}

// The personage's line about a quest item just picked, the window
// "PickItem", with Continue (state 3). The investigation draws the item in
// its inventory form over the window (at the window's x + 45, y + 50) while
// the dialog is open. While shown, every drawing of the window sets the
// state back to 2.
class CDialogPickItem : public CDialogBase {
public:
    enum { STATE_CONTINUE = 3 };
    static constexpr const char* kWindow = "PickItem";
    // Where the item's inventory picture stands, from the window's corner.
    static constexpr int kItemX = 45;
    static constexpr int kItemY = 50;

    void OneTimeInit() override;
    // The text of "text" (at any depth in the window), laid out at once.
    void SetText(const std::wstring& text);

    GUI::Widget* GetTextWidget() const { return text; }

private:
    GUI::Widget* text = nullptr;
};
