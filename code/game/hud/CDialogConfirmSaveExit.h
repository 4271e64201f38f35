#pragma once

#include "game/dialogs/CDialogBase.h"

// Asks whether to save the game and leave to the main menu, the window
// "ConfirmSaveExit": btn_yes gives state 3, btn_no state 4, each until the
// window's next drawing sets the state back to 2.
class CDialogConfirmSaveExit : public CDialogBase {
public:
    enum { STATE_YES = 3, STATE_NO = 4 };
    static constexpr const char* kWindow = "ConfirmSaveExit";

    CDialogConfirmSaveExit();
    ~CDialogConfirmSaveExit() override;

    void OneTimeInit() override;
};
