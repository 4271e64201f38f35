#pragma once

#include <string>

#include "game/save/SaveLoadEntity.h"

class CInvestigation;
class CPlayGameGui;

// The tutorial's tips during play: which tip is due, asked every play
// frame by the investigation, and how far the tutorial got, saved first
// among the investigation's records. Its record is one byte: whether the
// personages help was shown in this game.
class CTipEvents : public SaveLoadEntity {
public:
    static constexpr const char* kEntityName = "<TipEvents>";

    CTipEvents();

    void OneTimeInit(CPlayGameGui* gui, CInvestigation* investigation);
    // The tutorial starts over: a new game, or before a saved one is read.
    void Reset();
    // True when a tip was shown now. No trigger offers a tip yet.
    bool CheckForShowHint_Investigation(float dt);

    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;

    bool IsInitialised() const { return initialised; }
    bool IsPersonagesHelpShown() const { return personagesHelpShown; }

private:
    bool initialised = false;
    CPlayGameGui* gui = nullptr;
    CInvestigation* investigation = nullptr;
    bool personagesHelpShown = false;
    // Seconds the crab puzzle's tip has been due; not saved.
    float crabTipWait = 0;
    const std::string cluesHelpTip = "clues_help";
    const std::string notCluesTip = "not_clues";
};
