#pragma once

#include "game/save/SaveLoadEntity.h"

class CInvestigation;
class CPlayGameGui;

// The tutorial's tips during play: which tip is due, asked every play
// frame by the investigation, and how far the tutorial got, saved first
// among the investigation's records.
class CTipEvents : public SaveLoadEntity {
public:
    CTipEvents() { SetEntityName("<TipEvents>"); }

    void OneTimeInit(CPlayGameGui* gui, CInvestigation* investigation) {
        this->gui = gui;
        this->investigation = investigation;
    }
    // The tutorial starts over.
    void Reset() {}
    // True when a tip was shown now.
    bool CheckForShowHint_Investigation(float) { return false; }

    void LoadSelf(SaveLoadSystem*, SaveReader&) override {}
    void SaveSelf(SaveLoadSystem*, SaveWriter&) override {}

private:
    CPlayGameGui* gui = nullptr;
    CInvestigation* investigation = nullptr;
};
