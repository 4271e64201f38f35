#pragma once

#include <array>
#include <cstddef>
#include <list>
#include <string>

#include "game/puzzles/kit/common/cPuzzleSound.h"
#include "game/puzzles/victimid/cBaseVictimIdPuzzle.h"

class CInventory;
class CSpyItem;
class SaveReader;

// The records clerk's computer: the victim is identified by his name,
// typed once the player holds his keys.
//
//   [editbox]   name = JONAS, PELLY       the accepted words, in any order
//                                         and letter case
//   [Inventory] item = KEYRING            the key item in the current
//                                         personage's inventory; without it,
//                                         "PELLY_KEYS" of the room
//                                         "zoom_NetPuzzle", once picked
//   [WinInfo]   Report = VICTIM_FILE      the report item (else "ID_REPORT")
//               TestBack = PROFILE_BACK   the result screen's background
//
// Without the keys the name and missing-persons buttons do nothing. A name
// that matches opens the result screen (the missing-persons menu); leaving
// it prints the report: shown in front of every item, the key item taken
// from the inventory, the room done. A wrong name shows the room's text
// "MSG_ENTERWRONGNAME" when it has one, else the person-not-found screen,
// whose buttons lead back to the name. The look-ups and the database
// button are inert grey copies.
//
// A room without accepted names (no "editbox", or an empty list) is told
// when it is built and matches no name; Solve still wins it.
class cVictimId2PuzzleRoom : public cBaseVictimIdPuzzle {
public:
    static constexpr const char* kNetRoom = "zoom_NetPuzzle";
    static constexpr const char* kNetKeys = "PELLY_KEYS";
    // The buttons of each menu as built with every item, in record order:
    // entry, report, name, result (missing persons), message, database;
    // the result screen has one button fewer with "WinInfo".
    static constexpr std::array<size_t, kMenuCount> kButtonsPerMenu = {3, 4, 2, 2, 2, 2};
    static constexpr std::array<size_t, kMenuCount> kButtonsPerMenuWithWinInfo = {3, 4, 2, 1, 2, 2};

    // The room adds nothing to the base's record; which of the two shapes
    // a record has is the one that reads to its end, else any other shape
    // that does (a data tree without a button item). False, with the reader
    // failed, when none does.
    static bool ReadRecord(SaveReader& in, cBaseVictimIdPuzzle::Record& record);

    cVictimId2PuzzleRoom();
    ~cVictimId2PuzzleRoom() override;

    static std::string GetClassStaticName() { return "VictimId2PuzzleRoom"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    // Read by ReadRecord, checked against the screen as built, then taken;
    // a refused record changes nothing of the room.
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void AfterLoadInit() override;
    // The base's reset where it acts, then the entry menu in every state.
    void Reset() override;
    // The report and the key item are held at their centre.
    bool IsHeldAtItsCentre(const CSpyItem* item) const override;
    void ExecuteAllAccessibleActions() override;

    void OnEditboxDisabled() override;
    void OnEnterName() override;
    void OnEnterNameReturn() override;
    void OnEnterNameEscape() override;
    void OnEnterPhDescr() override;
    void OnCheckMissingReturn() override;
    void OnCheckMissingEscape() override;
    void OnPrintReport() override;
    void ShowMainMenu() override;

    // Whether the player holds the keys; false when the net room, its keys
    // or (for a named key item) the current personage are missing.
    bool IsKeysFound();
    void ShowEditBoxDlg();
    void OnGameWin();

    const std::string& GetKeyItemName() const { return m_keyItemName; }
    const std::list<std::string>& GetNames() const { return m_names; }

protected:
    bool HandleOnMessageEnterName(const GUI::EventArgs& args);
    bool HandleEmpty(const GUI::EventArgs& args);

private:

    std::string m_keyItemName;
    std::list<std::string> m_names;
    cPuzzleSound m_completeSound;
    cPuzzleSound m_failedSound;
};
