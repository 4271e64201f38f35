#pragma once

#include <string>

#include "game/dialogs/CDialogBase.h"

// Tells the player that a search is complete, the window "SearchFinish":
// a text and Ok, which gives state 3 until the window's next drawing sets
// it back to 2. The investigation closes it.
class CDialogSearchFinish : public CDialogBase {
public:
    enum { STATE_OK = 3 };
    static constexpr const char* kWindow = "SearchFinish";

    CDialogSearchFinish();
    ~CDialogSearchFinish() override;

    void OneTimeInit() override;

    // Lays the text of "text" out at once.
    void SetText(const std::wstring& text);
    // The string of the key in the group, or a line saying that it is
    // missing.
    void SetTextFromLocaleServer(const std::string& key, const std::string& group);
    std::wstring GetText() const;

private:
    GUI::Widget* text = nullptr;
};
