#pragma once

#include "game/dialogs/CDialogBase.h"

// The help page about the personages that the tutorial opens once, the
// window "PersonagesHelp": Continue gives state 3 until the window's next
// drawing sets it back to 2.
class CDialogHelpPers : public CDialogBase {
public:
    enum { STATE_CONTINUE = 3 };
    static constexpr const char* kWindow = "PersonagesHelp";

    CDialogHelpPers();
    ~CDialogHelpPers() override;

    void OneTimeInit() override;
};
