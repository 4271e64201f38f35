#pragma once

#include <string>

#include "game/dialogs/CDialogBase.h"

// A window of the GUI scripts with a text and Ok, which gives state 3 until
// the window's next drawing sets it back to 2. The finish dialogs are this
// with their own windows.
class CDialogTextOk : public CDialogBase {
public:
    enum { STATE_OK = 3 };

    explicit CDialogTextOk(const char* windowName);
    ~CDialogTextOk() override;

    void OneTimeInit() override;

    // Lays the text of "text" out at once.
    void SetText(const std::wstring& text);
    // The string of the key in the group, or a line saying that it is
    // missing.
    void SetTextFromLocaleServer(const std::string& key, const std::string& group);
    std::wstring GetText() const;

private:
    const char* windowName;
    GUI::Widget* text = nullptr;
};
