#include "game/investigation/CTipEvents.h"

#include "game/save/SaveValues.h"

CTipEvents::CTipEvents() : SaveLoadEntity(kEntityName) {}

void CTipEvents::OneTimeInit(CPlayGameGui* gui, CInvestigation* investigation) {
    this->gui = gui;
    this->investigation = investigation;
    initialised = true;
}

void CTipEvents::Reset() { personagesHelpShown = false; }

bool CTipEvents::CheckForShowHint_Investigation(float) { return false; }

void CTipEvents::SaveSelf(SaveLoadSystem*, SaveWriter& out) { PutValue(out, personagesHelpShown); }

void CTipEvents::LoadSelf(SaveLoadSystem*, SaveReader& in) {
    bool shown = false;
    if (GetValue(in, shown)) personagesHelpShown = shown;
}
