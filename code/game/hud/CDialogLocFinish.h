#pragma once

#include "game/hud/CDialogTextOk.h"

// Tells the player that a location is complete, the window "LocFinish": a
// text and Ok. The investigation closes it and goes to the global map.
class CDialogLocFinish : public CDialogTextOk {
public:
    static constexpr const char* kWindow = "LocFinish";

    CDialogLocFinish() : CDialogTextOk(kWindow) {}
};
