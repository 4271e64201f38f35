#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "game/puzzles/kit/controls/_cMenu.h"
#include "game/puzzles/kit/records/cBoolItem.h"
#include "game/puzzles/kit/controls/cEditBox.h"
#include "game/rooms/CRoomBase.h"

class aSound;
class CSpyItem;
class SaveReader;

namespace GUI {
class EventArgs;
}

// The screen of a police computer built out of a room's own scene items:
// six menus of captions, ticks and buttons, one edit box and a report item.
// The base wires every button to a virtual step, keeps the six ticks that
// say which steps are done, switches between the two top screens (the
// entry menu and the report menu) and saves all of it. What a step does is
// the derived room's business; most steps do nothing here.
//
// Buttons react to a left click while the cursor holds no item; a button
// whose tick is set is locked and does not highlight once its menu is shown
// again. Items the room lacks are logged by the item manager and left out:
// no button, no decoration, a tick that shows nothing, an edit box that
// takes no keys.
//
// The base is never made by the room factory by itself.
class cBaseVictimIdPuzzle : public CRoomBase {
public:
    using Tick = cBoolItem<CSpyItem, CSpyItem>;

    struct Menus {
        _cMenu entry;
        _cMenu report;
        _cMenu name;
        _cMenu missingPersons;
        _cMenu message;
        _cMenu database;
    };
    struct GameState {
        Tick victimId;
        Tick phone;
        Tick name;
        Tick database;
        Tick nameEntered;
        Tick missingPersons;
    };

    // The menus in the order of the record: entry, report, name, missing
    // persons, message, database.
    static constexpr size_t kMenuCount = 6;
    // The ticks in the order of the record: victim ID, phone look-up, name
    // look-up, database, name entered, missing persons.
    static constexpr size_t kTickCount = 6;

    // The base's part of a saved record, as stored: item references as full
    // names ("" for none). The save inspector prints it.
    struct TickRecord {
        std::string item;
        std::string button;
        bool flag = false;
    };
    struct Record {
        std::string submit;
        std::string escape;
        std::string report;
        std::array<_cMenu::Record, kMenuCount> menus;
        cEditBox::Record editBox;
        std::array<TickRecord, kTickCount> ticks;
        bool done = false;
    };
    // Reads the base's part (what follows the room's); the menus hold no
    // count of their buttons, so the caller gives them in record order.
    // False, with the reader failed, when it is cut short.
    static bool ReadRecord(SaveReader& in, const std::array<size_t, kMenuCount>& buttonsPerMenu, Record& record);
    // The most buttons a menu's record is looked for with.
    static constexpr size_t kMaxButtons = 6;
    // The whole record after the room's part, when the menus' button counts
    // are not known (the save inspector has no data tree): the base's part
    // read with `usual` counts, then `rest` for what follows; when that
    // does not read, or leaves bytes over, every other count of up to
    // kMaxButtons a menu is tried, and such a shape is taken only when
    // `rest` reads the record to its end and every name is a full item name
    // or empty. A room built from a data tree that lacks a button item saves
    // that menu with a button fewer. When no shape reads whole, the result
    // is the usual counts': false with the reader failed, or true with the
    // bytes over left for the caller to tell.
    static bool ReadRecordOfAnyShape(SaveReader& in, const std::array<size_t, kMenuCount>& usual, Record& record,
                                     const std::function<bool(SaveReader&)>& rest);

    cBaseVictimIdPuzzle();
    ~cBaseVictimIdPuzzle() override;

    static std::string GetClassStaticName() { return "BaseVictimIdPuzzle"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    // A record cut short is refused (the reader fails naming the room) and
    // nothing of the room changes.
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;
    void AfterLoadInit() override;
    // The screen lets go of the room's items with them: empty menus, a box
    // without its text, ticks without marks (their flags kept).
    void DeleteRes() override;
    void Reset() override;
    void Entry(const std::string& investigationName, CSpyItem* entryItem) override;
    STATE FrameMove(float dt, bool paused) override;
    void Render() override;
    // What IsHeldAtItsCentre names is held at its centre, in its size in
    // the scene, and shows itself.
    void SetItemOnCursor(CSpyItem* item, CSpyItem* shownItem, const D3DXVECTOR2* offset) override;
    // "REPORT_TEXT".
    virtual bool IsHeldAtItsCentre(const CSpyItem* item) const;
    void ActionWithItemOnCursor(float dt) override;
    void ActionWithoutItemOnCursor(float dt) override;

    // ---- the steps
    // Every playing frame in which the mouse is over neither the side panel
    // nor the message box.
    virtual void Action(float dt);
    virtual void OnVictimID();
    virtual void OnLookName();
    virtual void OnLookPhone();
    virtual void OnMainEscape();
    virtual void OnEditboxDisabled();
    virtual void OnEnterName();
    virtual void OnEnterNameReturn();
    virtual void OnEnterNameEscape();
    virtual void OnEnterPhDescr();
    virtual void OnCheckMissing();
    virtual void OnCheckMissingReturn();
    virtual void OnCheckMissingEscape();
    virtual void OnCheckIDinDB();
    virtual void OnCheckIDinDBReturn();
    virtual void OnCheckIDinDBEscape();
    virtual void OnPrintReport();
    // The report menu alone, its ticks shown and their buttons locked.
    virtual void ShowMainMenu();
    // The entry menu alone, its ticks shown and their buttons locked.
    virtual void ShowEnterMainMenu();
    // The edit box and every menu hidden.
    virtual void HideAll();

    // ---- what the rooms and the tests read
    Menus& GetMenus() { return m_menus; }
    cEditBox& GetEditBox() { return m_editBox; }
    GameState& GetTicks() { return m_ticks; }
    bool IsDone() const { return m_done; }
    bool IsWon() const override { return m_done; }
    CSpyItem* GetSubmitButton() const { return m_submit; }
    CSpyItem* GetEscapeButton() const { return m_escape; }
    CSpyItem* GetReportItem() const { return m_report; }

protected:
    // The button handlers: each calls its step, so a derived room's runs.
    bool HandleOnVictimID(const GUI::EventArgs& args);
    bool HandleOnLookName(const GUI::EventArgs& args);
    bool HandleOnLookPhone(const GUI::EventArgs& args);
    bool HandleOnMainEscape(const GUI::EventArgs& args);
    bool HandleOnEnterName(const GUI::EventArgs& args);
    bool HandleOnEnterNameReturn(const GUI::EventArgs& args);
    bool HandleOnEnterNameEscape(const GUI::EventArgs& args);
    bool HandleOnEnterPhDescr(const GUI::EventArgs& args);
    bool HandleOnCheckMissingReturn(const GUI::EventArgs& args);
    bool HandleOnCheckMissingEscape(const GUI::EventArgs& args);
    bool HandleOnCheckIDinDB(const GUI::EventArgs& args);
    bool HandleOnCheckIDinDBReturn(const GUI::EventArgs& args);
    bool HandleOnCheckIDinDBEscape(const GUI::EventArgs& args);
    bool HandleOnEditboxDisabled(const GUI::EventArgs& args);

    // The buttons of each menu as the screen was built, in record order.
    std::array<size_t, kMenuCount> BuiltButtons() const;
    // The base's part against the screen as built; false, with `in` failed
    // saying why, when a menu holds another number of buttons, a name is
    // no item of this room, the submit, escape or report button, a tick's
    // mark or button or the box's text item is another than the screen's.
    bool CheckBaseRecord(const Record& record, SaveReader& in) const;
    // Takes a checked part: the menus, the box and the ticks each from
    // their own record.
    void TakeBaseRecord(const Record& record, SaveReader& in);
    // The room's record, then `read` for the rest, `check` and `take`, each
    // on the record read whole: nothing of the room changes unless all
    // three pass, and `in` is failed naming `what` when one does not.
    template <typename R, typename Read, typename Check, typename Take>
    void LoadRecord(SaveLoadSystem* system, SaveReader& in, const char* what, Read read, Check check, Take take);

    // Empty menus, box and ticks (flags kept), no submit, escape or report.
    void DropScreenItems();

    // Each tick's button enabled exactly when its tick is clear, in that
    // menu.
    static void LockDoneButtons(_cMenu& menu, std::initializer_list<Tick*> ticks);
    // The menus and the ticks in the order of the record.
    std::array<_cMenu*, kMenuCount> RecordMenus();
    std::array<const _cMenu*, kMenuCount> RecordMenus() const;
    std::array<Tick*, kTickCount> RecordTicks();
    std::array<const Tick*, kTickCount> RecordTicks() const;

    CSpyItem* m_submit = nullptr;
    CSpyItem* m_escape = nullptr;
    Menus m_menus;
    cEditBox m_editBox;
    // The box has its text item and caret of this build.
    bool m_boxBuilt = false;
    GameState m_ticks;
    bool m_done = false;
    CSpyItem* m_report = nullptr;
    aSound* m_clickSound = nullptr;
    aSound* m_hoverSound = nullptr;
};

template <typename R, typename Read, typename Check, typename Take>
void cBaseVictimIdPuzzle::LoadRecord(SaveLoadSystem* system, SaveReader& in, const char* what, Read read, Check check,
                                     Take take) {
    SaveReader probe = in;
    if (!ReadBaseOnCopy(in, probe)) return;
    R record;
    if (!read(probe, record)) {
        in.fail(m_name + ": " + what + " part of the record does not read (" + probe.error() + ")");
        return;
    }
    if (!check(record, probe)) {
        in.fail(m_name + ": " + what + " part of the record is refused (" + probe.error() + ")");
        return;
    }
    CRoomBase::LoadSelf(system, in);
    in = probe;
    take(record, in);
}
