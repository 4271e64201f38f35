#pragma once

#include "game/dialogs/CDialogBase.h"

// The pause menu of play, the window "InGameMenu": resume (state 3),
// options (4), exit (5) and help (6). A button's state lasts until the
// window's next drawing sets it back to 2, so the play controller reads it
// in the frame of the click.
class CDialogInGameMenu : public CDialogBase {
public:
    enum { STATE_RESUME = 3, STATE_OPTIONS = 4, STATE_EXIT = 5, STATE_HELP = 6 };
    static constexpr const char* kWindow = "InGameMenu";

    CDialogInGameMenu();
    ~CDialogInGameMenu() override;

    void OneTimeInit() override;
};
