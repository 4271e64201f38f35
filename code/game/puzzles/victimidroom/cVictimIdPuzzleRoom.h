#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "game/puzzles/kit/controls/cCellsManager.h"
#include "game/puzzles/kit/controls/cProgressBar.h"
#include "game/puzzles/kit/common/cPuzzleSound.h"
#include "game/puzzles/victimid/cBaseVictimIdPuzzle.h"

class CSpyItem;
class SaveReader;

// The identification bureau's computer: the victim identification report
// is completed in three steps.
//
//   enter the name           the name cannot be typed here: a message says
//                            so and the step counts as done
//   check missing persons    a table of physical features, answer cells read
//                            from the section "CellsManager"; a right table
//                            ends with "no missing person matches"
//   check the ID database    the fingerprint card ("FINGERPRINTS") put on the
//                            scanner starts a timed search ("ProgressInfo":
//                            maintimer, righttimer, lefttimer in seconds)
//                            while the scanned print sharpens and file
//                            prints flick past; it ends with "no match"
//
// With both checks done the report ("ID_REPORT") prints the next time the
// report menu shows, and the room is done. The entry menu's two look-ups
// are inert grey copies. While the search runs, the database screen cannot
// be left and Solve does nothing.
//
// Items the room lacks are logged once when it is built and skipped
// wherever they would be shown, hidden or tested.
class cVictimIdPuzzleRoom : public cBaseVictimIdPuzzle {
public:
    // Which error button the message menu shows.
    enum MESSAGE_STATE : int32_t {
        kNoMessage = 0,
        kNotEnoughInfo = 1,
        kNoMissingPersonsMatch = 2,
        kNoMatchInDb = 3,
    };
    struct FingerPrints {
        // "FINGERPRINTS", then "FINGERPRINTS1" to "FINGERPRINTS4"; the
        // missing ones left out.
        std::vector<CSpyItem*> prints;
        // "FINGERPRINTSR1" to "FINGERPRINTSR12"; the missing ones left out.
        std::vector<CSpyItem*> randomPrints;
    };

    // The buttons of each menu as built with every item, in record order:
    // entry, report, name, missing persons, message, database.
    static constexpr std::array<size_t, kMenuCount> kButtonsPerMenu = {3, 4, 2, 2, 2, 2};

    // The room's part of a saved record, item references as full names.
    struct Record {
        cBaseVictimIdPuzzle::Record base;
        cCellsManager::Record cells;
        std::string shownPrint;
        std::string randomPrint;
        std::string searchFrame;
        std::string scannerButton;
        cProgressBar::Record bar;
    };
    // Reads what follows the room base's fields: the menus as built with
    // every item first, else whatever shape reads to the end (a data tree
    // without a button item); false, with the reader failed, when it is cut
    // short.
    static bool ReadRecord(SaveReader& in, Record& record);

    cVictimIdPuzzleRoom();
    ~cVictimIdPuzzleRoom() override;

    static std::string GetClassStaticName() { return "VictimIdPuzzleRoom"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    // Read by ReadRecord, checked by CheckRecord, then taken; a refused
    // record changes nothing of the room.
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    // The base's checks, the answer cells against the table built, the
    // prints among the room's scanned and file prints, and the search
    // frame, scanner and bar area the room's own.
    bool CheckRecord(const Record& record, SaveReader& in) const;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;
    void AfterLoadInit() override;
    // The room's items go with the resources: the prints, frame, scanner,
    // cells and the bar's area are let go too.
    void DeleteRes() override;
    void Reset() override;
    STATE FrameMove(float dt, bool paused) override;
    void Render() override;
    void ExecuteAllAccessibleActions() override;
    // The report held over the report screen drops onto it.
    void ActionWithItemOnCursor(float dt) override;

    void Action(float dt) override;
    void OnEditboxDisabled() override;
    void OnEnterName() override;
    void OnEnterNameReturn() override;
    void OnEnterNameEscape() override;
    void OnEnterPhDescr() override;
    void OnCheckMissing() override;
    void OnCheckMissingReturn() override;
    void OnCheckMissingEscape() override;
    void OnCheckIDinDB() override;
    void OnCheckIDinDBReturn() override;
    void OnCheckIDinDBEscape() override;
    void OnPrintReport() override;
    void ShowMainMenu() override;
    void HideAll() override;

    void SetMessageState(MESSAGE_STATE state);
    void CheckMissingHide();
    void CheckIDinDBHide();

    // ---- what the tests and the inspector read
    cCellsManager& GetCells() { return m_cells; }
    cProgressBar& GetProgressBar() { return m_progress; }
    const FingerPrints& GetFingerPrints() const { return m_fingerPrints; }
    CSpyItem* GetShownPrint() const { return m_shownPrint; }
    CSpyItem* GetRandomPrint() const { return m_randomPrint; }
    CSpyItem* GetSearchFrame() const { return m_searchFrame; }
    CSpyItem* GetScannerButton() const { return m_scannerButton; }
    MESSAGE_STATE GetMessageState() const { return m_messageState; }

protected:
    bool HandleOnMessage(const GUI::EventArgs& args);
    bool HandleOnFingerPrintsProgressEnd(const GUI::EventArgs& args);
    bool HandleOnFingerPrintsProgressLeft(const GUI::EventArgs& args);
    bool HandleOnFingerPrintsProgressRight(const GUI::EventArgs& args);
    bool HandleEmpty(const GUI::EventArgs& args);

private:
    static bool Shown(const CSpyItem* item);
    static void Show(CSpyItem* item, bool visible);
    bool HoldsCard();

    cCellsManager m_cells;
    FingerPrints m_fingerPrints;
    CSpyItem* m_shownPrint = nullptr;
    CSpyItem* m_randomPrint = nullptr;
    cProgressBar m_progress;
    CSpyItem* m_searchFrame = nullptr;
    CSpyItem* m_scannerButton = nullptr;
    MESSAGE_STATE m_messageState = kNoMessage;

    // Found when the room is built.
    CSpyItem* m_firstPrint = nullptr;
    CSpyItem* m_barArea = nullptr;
    std::array<CSpyItem*, 4> m_errorButtons{};
    // The message menu's first button is an error button (it could be
    // added), so that the state may re-skin it.
    bool m_messageHasErrorButton = false;
    cPuzzleSound m_completeSound;
    cPuzzleSound m_failedSound;
    cPuzzleSound m_searchingSound;
};
