#pragma once

#include <string>

#include "game/save/SaveLoadEntity.h"

class CInvestigation;
class CPlayGameGui;

// The tutorial's tips during play: which tip is due, asked every play
// frame by the investigation, and how far the tutorial got, saved first
// among the investigation's records. Its record is one byte: whether the
// personages help was shown in this game.
//
// It holds the triggers only: whether a tip offered now really shows, and
// how often, is the tip manager's business, so a trigger may hold in many
// frames and the tip shows only as often as the tips file allows.
class CTipEvents : public SaveLoadEntity {
public:
    static constexpr const char* kEntityName = "<TipEvents>";

    // The game's content that the triggers look for: the tutorial
    // investigation, its personages, rooms and items, and the puzzle rooms
    // that have a tip, by the class name the room answers. Compared exactly.
    struct Content {
        static constexpr const char* kTutorialInvestigation = "1. Golden Gate";
        static constexpr const char* kHelpPersonage = "Mirabel";
        static constexpr const char* kCrabPersonage = "Ravelle";
        static constexpr const char* kCrabRoom = "room_GoldenGate";
        static constexpr const char* kCrabPuzzleZoom = "zoom_CrabPuzzle";
        static constexpr const char* kCrabPuzzleStartItem = "FOTO_SYMBOLS";
        static constexpr const char* kReportWindowItem = "TESTWINDOW";
        static constexpr const char* kReportItem = "REPORT_TEXT";
        static constexpr const char* kOrphanageRoom = "room_LotusFlowerOrphanage";
        static constexpr const char* kVictimIdClass = "VictimIdPuzzleRoom";
        static constexpr const char* kChineseBoxClass = "ChineseBoxPuzzleRoom";
        // Seconds in the crab room, task done, before its tip is offered.
        static constexpr float kCrabTipDelay = 20.0f;
        // Where the report's tip points, from the report in the inventory.
        static constexpr int kReportTipDx = 35;
        static constexpr int kReportTipDy = 20;
    };

    CTipEvents();

    void OneTimeInit(CPlayGameGui* gui, CInvestigation* investigation);
    // The tutorial starts over: a new game, or before a saved one is read.
    void Reset();
    // True when a tip or the personages help was shown now. The triggers
    // are tried in a fixed order and the first tip that shows ends the
    // check. Without a current room nothing is due.
    bool CheckForShowHint_Investigation(float dt);

    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;

    bool IsInitialised() const { return initialised; }
    bool IsPersonagesHelpShown() const { return personagesHelpShown; }

private:
    bool Offer(const std::string& tip, int x = -1, int y = -1);

    bool initialised = false;
    CPlayGameGui* gui = nullptr;
    CInvestigation* investigation = nullptr;
    bool personagesHelpShown = false;
    // Seconds the crab puzzle's tip has been due; not saved.
    float crabTipWait = 0;
    const std::string cluesHelpTip = "clues_help";
    const std::string notCluesTip = "not_clues";
};
