#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "game/puzzles/kit/common/cPuzzleSound.h"
#include "game/puzzles/victimid/cBaseVictimIdPuzzle.h"

class CInventory;
class CSpyItem;
class SaveReader;

// A police computer on which the player looks a person up by name and by
// telephone number. The entry menu offers the two look-ups (its victim
// identification button is a grey copy that does nothing); either opens the
// name menu with the edit box, and Return or Submit compares the typed text,
// exactly, with the answers of the room's text:
//
//   "TRUE_NAME1" to "TRUE_NAME3"   a name: the result field "FIND_DLG" gets
//                                  the ten lines "NameRes1" to "NameRes10";
//                                  the name look-up's tick
//   "TRUE_PHONE1"                  the first number: the profile screen; the
//                                  number look-up's tick
//   "TRUE_PHONE2", "TRUE_PHONE3"   once the second paper is held, the two
//                                  further numbers: "MSG_PHONE2INFO" and
//                                  "MSG_PHONE3INFO" in the result field
//
// The first paper ("INFORMATION") leaves the current personage's inventory
// once the name and the first number are found, the second ("PHONE_NUMBER")
// once both further numbers are, and "TWO_NUMBERS" shows. Anything else
// shows the person-not-found screen. An answer missing from the room's
// text, or empty, matches nothing; the room logs each one once when it is
// built.
//
// A ticked look-up's button takes no click; a click on it says why, with a
// line of the room's text: "MSG_NAME_DONE" (the name is looked up),
// "MSG_NUMBER_WAITS" (the first number is, and the second paper is not
// held), "MSG_NUMBERS_DONE" (every number is).
class cCrimeSearcherRoom : public cBaseVictimIdPuzzle {
public:
    static constexpr const char* mPaper1Name = "INFORMATION";
    static constexpr const char* mPaper2Name = "PHONE_NUMBER";
    // The lines of a look-up button that takes no click.
    static constexpr const char* kNameDone = "MSG_NAME_DONE";
    static constexpr const char* kNumberWaits = "MSG_NUMBER_WAITS";
    static constexpr const char* kNumbersDone = "MSG_NUMBERS_DONE";
    static constexpr int kNameResLines = 10;
    // The buttons of each menu as the room builds them, in record order:
    // entry, report, name, profile (the missing-persons menu), message,
    // database.
    static constexpr std::array<size_t, kMenuCount> kButtonsPerMenu = {3, 4, 2, 1, 2, 2};

    // The room's part of a saved record: the base's, then its own fields.
    struct Record {
        cBaseVictimIdPuzzle::Record base;
        std::string resultField;
        bool phone1Found = false;
        bool phone2Found = false;
        bool phone3Found = false;
        bool phoneMode = false;
    };
    // Reads what follows the room's fields: the menus as built with every
    // item first, else whatever shape reads to the end (a data tree without
    // a button item; cBaseVictimIdPuzzle::ReadRecordOfAnyShape); false,
    // with the reader failed, when it is cut short.
    static bool ReadRecord(SaveReader& in, Record& record);

    cCrimeSearcherRoom();
    ~cCrimeSearcherRoom() override;

    static std::string GetClassStaticName() { return "CrimeSearcherRoom"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    // Read by ReadRecord, checked by CheckRecord, then taken; a refused
    // record changes nothing of the room.
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    // The base's checks, and the result field the room's own.
    bool CheckRecord(const Record& record, SaveReader& in) const;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;
    void AfterLoadInit() override;
    void Reset() override;
    void Entry(const std::string& investigationName, CSpyItem* entryItem) override;
    // The two papers show themselves on the cursor.
    void SetItemOnCursor(CSpyItem* item, CSpyItem* shownItem, const D3DXVECTOR2* offset) override;
    // Every look-up still open, in order: the name and the first number
    // (the first paper taken with them), then, while the second stage is
    // open, the two further numbers; none made already is made again.
    void ExecuteAllAccessibleActions() override;
    // The base's, and a click on a ticked look-up's button says why it
    // takes none.
    void ActionWithoutItemOnCursor(float dt) override;
    // The line that says why the button takes no click now, or null when
    // it is no look-up button of the entry menu on show, or takes clicks.
    const char* WhyLocked(const CSpyItem* button) const;

    void OnLookName() override;
    void OnLookPhone() override;
    void OnEnterNameReturn() override;
    void OnEnterNameEscape() override;
    // The base's entry menu, but the phone look-up answers while the second
    // paper's numbers are still to be found: its tick waits for them.
    void ShowEnterMainMenu() override;

    // The comparison of the typed text.
    void OnProgressEnd();
    void OnSucces();
    void OnWin1();
    void OnWin2();
    void OnWin3();
    // The second stage is open: the second paper is held (in the inventory
    // or on the cursor), or it is done.
    bool IsMode2();
    void TryOutPaper1();
    void TryOutPaper2();

    CSpyItem* GetResultField() const { return m_resultField; }
    bool IsPhone1Found() const { return m_phone1Found; }
    bool IsPhone2Found() const { return m_phone2Found; }
    bool IsPhone3Found() const { return m_phone3Found; }
    bool IsPhoneMode() const { return m_phoneMode; }
    // Won once all three numbers are traced.
    bool IsWon() const override { return m_phone1Found && m_phone2Found && m_phone3Found; }

protected:
    bool HandleOnBack(const GUI::EventArgs& args);
    bool HandleEmpty(const GUI::EventArgs& args);

private:
    // The answer of that key, or the empty text when the room's text lacks
    // it (told once, when the room is built).
    std::wstring Answer(const std::string& key) const;
    // Whether the typed text is that answer; an empty answer matches nothing.
    bool Matches(const std::wstring& typed, const std::string& key) const;
    void SetResultText(const std::wstring& text);
    bool CursorHolds(const char* name) const;
    void ClearCursorOf(const char* name);

    CSpyItem* m_resultField = nullptr;
    bool m_phone1Found = false;
    bool m_phone2Found = false;
    bool m_phone3Found = false;
    bool m_phoneMode = false;

    CSpyItem* m_nameCaption = nullptr;
    CSpyItem* m_phoneCaption = nullptr;
    CSpyItem* m_phone1 = nullptr;
    CSpyItem* m_twoNumbers = nullptr;
    CSpyItem* m_movieDetector = nullptr;
    cPuzzleSound m_completeSound;
};
