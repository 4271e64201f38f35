#pragma once

#include "game/hud/CDialogTextOk.h"

// Tells the player that a search is complete, the window "SearchFinish":
// a text and Ok. The investigation closes it.
class CDialogSearchFinish : public CDialogTextOk {
public:
    static constexpr const char* kWindow = "SearchFinish";

    CDialogSearchFinish() : CDialogTextOk(kWindow) {}
};
