#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/puzzles/kit/common/cPuzzleSound.h"
#include "game/rooms/CRoomBase.h"

class CSpyItem;
class SaveReader;

// A row of figurines, each a man or a woman holding something coded in
// each hand. A click selects a figurine (it flashes), a click on another
// swaps their places, a click on the selected one drops the selection.
// After every click on a click-usable item the row, ordered by whole-number
// x, is tested: each right hand must hold the code of its right neighbour's
// left hand, odd places (from 0 at the left) hold women and even places
// from 2 on men. A row that passes shows the reward item, the figurines
// stop highlighting and flash softly, and "MSG_WINORDER" is shown.
//
// room.ini: [FIGURES] ItemToShow (room:item), count (0 to 255);
// [FIGURE_<n>] isMan, leftHand, rightHand (0 to 255), name; a count or code
// outside 0 to 255 is held to that range with one line. Sounds
// "chinfigure_select", "chinfigure_swap", "chinfigure_win".
//
// A figurine's record is found by the number its item name ends in; a name
// whose number is not one of the records, or a row in which two figurines
// share a whole x or one stands outside 1..1023, is not won. A figure
// section whose item is missing is skipped like a missing section.
class cChineseFigurinePuzzleRoom : public CRoomBase {
public:
    struct STATUE {
        uint8_t leftHand = 0;
        uint8_t rightHand = 0;
        bool woman = false;
        CSpyItem* item = nullptr;
    };

    // The room's own part of its record: won, then the selected figurine
    // (a full name, "" for none).
    struct Record {
        bool won = false;
        std::string selected;
    };
    static bool ReadRecord(SaveReader& in, Record& record);

    cChineseFigurinePuzzleRoom();
    ~cChineseFigurinePuzzleRoom() override;

    static std::string GetClassStaticName() { return "ChineseFigurinePuzzleRoom"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    // A record whose part is refused (a selection that is no figurine)
    // changes nothing of the room.
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;
    void AfterLoadInit() override;
    void Reset() override;
    void ExecuteAllAccessibleActions() override;
    bool ActionOnClickItem() override;

    void OnGameVin();
    // The figurines ordered by whole-number x and tested as a row.
    bool CheckRow() const;

    bool IsWon() const override { return m_won; }
    CSpyItem* GetSelected() const { return m_selected; }
    const std::vector<STATUE>& GetFigures() const { return m_figures; }
    const std::string& GetRewardItem() const { return m_rewardItem; }

private:
    const STATUE* FindFigure(const CSpyItem* item) const;

    std::vector<STATUE> m_figures;
    CSpyItem* m_selected = nullptr;
    bool m_won = false;
    std::string m_rewardItem;
    cPuzzleSound m_selectSound;
    cPuzzleSound m_swapSound;
    cPuzzleSound m_winSound;
};
