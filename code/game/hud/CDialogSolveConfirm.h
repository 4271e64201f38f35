#pragma once

#include "game/dialogs/CDialogBase.h"

// Asks whether the current puzzle is to be solved for the player, the window
// "SolveConfirm": Yes gives state 3, No state 4, each until the window's
// next drawing sets the state back to 2. The investigation closes it.
class CDialogSolveConfirm : public CDialogBase {
public:
    enum { STATE_YES = 3, STATE_NO = 4 };
    static constexpr const char* kWindow = "SolveConfirm";

    CDialogSolveConfirm();
    ~CDialogSolveConfirm() override;

    void OneTimeInit() override;
};
