#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "device/D3DXVECTOR2.h"
#include "game/puzzles/kit/common/cReSizeAndZoomAdapter.h"
#include "game/puzzles/kit/controls/AnimButton.h"
#include "game/puzzles/kit/records/cParametricString.h"
#include "game/puzzles/testbench/cBenchReaction.h"
#include "game/puzzles/testbench/cBenchTables.h"
#include "game/puzzles/testbench/cTestBenchRecord.h"
#include "game/rooms/CRoomBase.h"

class cButtlesOrderTaker;
class CSpyItem;
class SaveReader;

// The base of the chemistry-test rooms: a laboratory bench in one picture.
// Small bottles stand on a shelf, each with a caption ("T" + its name); a
// pipette, a dish and a computer screen with two tables of tick cells, one
// row per bottle (the columns of the first are colours, of the second
// effects). The player tests the bottles in a required order and ticks
// the reaction each one gives; what a right or wrong answer leads to is the
// derived room's business.
//
// Reset draws a random bottle order (the shelf bottle named with the i-th
// "CorrectOrder" name stands for the bottle of the order[i]-th name, its
// identity) and random reactions, never the error colour; it hands the
// order to the room of labelled bottles "zoom_CrimeLabButtles". A later
// Reset keeps both until a derived room sets the reshuffle flag again.
//
// room.ini: "settings" ("Selection.deltaY", "screenbuttleorder" (the table
// rows), "CorrectOrder" (the bottles), "colors", "effects"); "ColorImages"
// (colour name = item of the dish with that colour); "ErrorEffect" ("color",
// "effect"); "ColorCells" and "EffectCells" ("cell" (the top-left cell's
// item), "cols", "dx", "dy"). Items "PIPETKA", "PIPETKA_FULL",
// "TABLE_PIPETKA", "BIG_FS", "MONITOR", "SELECTION", "SUBMIT_ON". The
// caption font is "fonts:system_ui_big.ini".
//
// Data the bench cannot run on (no colours or effects, a table row that is
// no bottle, a bottle or required item the room lacks, a missing table
// section, a table of no columns or more than kMaxColumns, cells placed
// beyond what a scene holds) is logged once, naming the room and the fault,
// when the room is built; the bench then stays an ordinary room: Reset draws
// and hands nothing and Entry prepares nothing. A "Selection.deltaY" beyond
// -32768..32767 is logged and read as 0.
//
// The bottles, the pipette and the dish are a cBenchReaction, the computer
// screen's tables a cBenchTables: the bench builds both from its settings,
// passes the player's clicks on to them, and keeps the lifecycle, the
// answer and the record whole.
//
// The bench is never made by the room factory by itself.
class cBasePoizonPuzzle2 : public CRoomBase, private cBenchReaction::Owner {
public:
    using Effects = cBenchReaction::Effects;
    using enum cBenchReaction::Effects;
    using Reaction = cBenchReaction::Reaction;
    struct ErrorEffect {
        std::string color;
        std::string effect;
    };
    using LINE = cBenchTables::Line;
    using Cells = cBenchTables::Cells;

    static constexpr const char* kButtlesRoom = "zoom_CrimeLabButtles";
    static constexpr uint16_t kNoColor = 65535;
    // The columns a result table may have.
    static constexpr int kMaxColumns = cBenchTables::kMaxColumns;

    // The bench's part of its saved record as read, before anything is
    // checked.
    using Record = cTestBenchRecord;
    // The bench's part as SaveSelf writes it after the room's fields; false,
    // with the reader failed, when it is cut short. The game and the save
    // inspector both read it here.
    static bool ReadRecord(SaveReader& in, Record& record) { return cTestBenchRecord::Read(in, record); }
    // What can be judged of a record without the room it belongs to (see
    // cTestBenchRecord::CheckShape). The fault, or "" when none.
    static std::string CheckRecordShape(const Record& record) { return record.CheckShape(); }

    cBasePoizonPuzzle2();
    ~cBasePoizonPuzzle2() override;

    static std::string GetClassStaticName() { return "BasePoizonPuzzle"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    // A refused record changes nothing of the room.
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;
    void AfterLoadInit() override;
    void Reset() override;
    void Entry(const std::string& investigationName, CSpyItem* entryItem) override;
    STATE FrameMove(float dt, bool paused) override;
    void Render() override;
    // A pipette is held by its lower-left corner; anything else as the base.
    void SetItemOnCursor(CSpyItem* item, CSpyItem* shownItem, const D3DXVECTOR2* offset) override;
    // Solve: a complete and right answer, bottles and pipette put away.
    void ExecuteAllAccessibleActions() override;
    void ActionWithItemOnCursor(float dt) override;
    void ActionWithoutItemOnCursor(float dt) override;
    bool ActionOnClickItem() override;
    void StopAllLoopedSounds() override;

    // ---- what a derived room supplies or overrides
    // Every playing frame, first thing of both mouse roads.
    virtual void Action(float dt);
    virtual void PrepareCells();
    // Ticks the cell under (x, y) (screen) in one table; false when no cell
    // of it is hit or the screen is covered.
    virtual bool CheckCheckerOnPC(int x, int y, const Cells& positions, std::vector<LINE>& rows);
    // Shows the error reaction and holds the answer; the bench's own play
    // never calls it.
    virtual void Show_ResetButton();
    virtual void AfterTryToSubmit(bool wrong, bool incomplete);
    virtual void OnGameFailed();
    virtual void OnTryToGameWin();
    virtual void OnGameWin();
    virtual bool CheckNeededToGameItems();
    // Shows or hides the bottles (see cBenchReaction::ShowBottles).
    virtual void PrepareForGame(bool show);
    virtual void SelectCurrentLine(size_t row);
    virtual void OnCheckInfoAboutTest();
    virtual void OnNotTested();

    // The first colour of that name, case-blind; kNoColor for none.
    uint16_t AsColor(const std::string& name) const;
    void CreateTable(const std::string& section, Cells& positions, std::list<std::string>& tickNames,
                     std::vector<LINE>& rows);
    void HideCells();
    // False when a tested bottle's row has no tick.
    bool IsLineCheckedForButtles(const std::vector<LINE>& rows) const;
    void CheckCheckersState(bool& incomplete, bool& wrong) const;
    // Whether a bottle may move or an answer be submitted now.
    bool CheckersTest();
    void TryToSubmit();

    // ---- what the derived rooms and the tests read
    bool IsUsable() const { return m_usable; }
    // The bottles, the pipette and the dish with the reaction on show.
    const cBenchReaction& GetReaction() const { return m_reaction; }
    const std::vector<uint16_t>& GetButtlesOrder() const { return m_order; }
    const std::list<std::string>& GetScreenOrder() const { return m_screenOrder; }
    const std::vector<std::string>& GetNames() const { return m_names; }
    const std::list<std::string>& GetColors() const { return m_colors; }
    const std::list<std::string>& GetEffects() const { return m_effects; }
    const Cells& GetColorCells() const { return m_tables.ColorCells(); }
    const Cells& GetEffectCells() const { return m_tables.EffectCells(); }
    const std::vector<LINE>& GetColorRows() const { return m_tables.ColorRows(); }
    const std::vector<LINE>& GetEffectRows() const { return m_tables.EffectRows(); }
    const std::list<std::string>& GetColorTickNames() const { return m_tables.ColorTickNames(); }
    const std::list<std::string>& GetEffectTickNames() const { return m_tables.EffectTickNames(); }
    const ErrorEffect& GetErrorEffect() const { return m_errorEffect; }
    CSpyItem* GetSubmitItem() const { return m_submit.GetItem(); }
    CSpyItem* GetSelection() const { return m_selection; }
    float GetSelectionLift() const { return m_selectionLift; }
    bool IsReshuffle() const { return m_reshuffle; }
    bool IsUnprepared() const { return m_unprepared; }
    bool IsWon() const override { return m_won; }
    bool IsFinished() const { return m_finished; }
    bool IsAnswerPending() const { return m_answerPending; }
    bool IsIncomplete() const { return m_incomplete; }
    cButtlesOrderTaker* GetButtlesRoom() const { return m_buttlesRoom; }

protected:
    // Each bottle's description and title from the room's texts, at
    // building and at a case's start (a loaded game's are of its build).
    virtual void TakeTextsFromData();
    // The items a record names, resolved in this room.
    struct Resolved;
    // The record checked against the room as built: every name list, table
    // and count the building made, every item reference one of this room in
    // its role (a required item is never null). Fills `resolved`; the
    // fault, or "" when the record may be taken.
    std::string CheckRecord(const Record& record, Resolved& resolved) const;
    // An item of this room by its full name; null for "" and for a name of
    // another room or of no item.
    CSpyItem* OwnItemByFullName(const std::string& fullName) const;
    // A reference of a record resolved into `item` by OwnItemByFullName:
    // false when it names something that is not an item of this room ("" is
    // none, and fine).
    bool ResolveOwn(const std::string& fullName, CSpyItem*& item) const;
    // Whether the answer key may be this item (the bench's: "SUBMIT_ON").
    virtual bool IsSubmitKey(const CSpyItem* item) const;
    // An item that may be missing: null for the empty name, nothing logged.
    CSpyItem* FindOwnItem(const std::string& name) const;
    // Logs a fault of the data and leaves the bench an ordinary room.
    void Unusable(const std::string& fault);
    std::wstring LocaleString(const std::string& key) const;

    // The bottles, the pipette and the dish: what a click on them does,
    // the tested list and the reaction on show.
    cBenchReaction m_reaction;
    std::vector<uint16_t> m_order;
    CSpyItem* m_monitor = nullptr;
    std::list<std::string> m_screenOrder;
    std::vector<std::string> m_names;
    std::vector<std::wstring> m_descriptions;
    std::vector<std::wstring> m_titles;
    std::list<std::string> m_colors;
    std::list<std::string> m_effects;
    // The computer screen's two tables: cells, ticks and chosen columns.
    cBenchTables m_tables;
    bool m_answerPending = false;
    bool m_won = false;
    bool m_incomplete = false;
    CSpyItem* m_selection = nullptr;
    float m_selectionLift = 0;
    // Saved as it is; nothing sets it.
    bool m_reserved = false;
    bool m_finished = false;
    bool m_unprepared = false;
    cReSizeAndZoomAdapter m_adapter;
    ErrorEffect m_errorEffect;
    cParametricWString m_template;
    AnimButton m_submit;
    bool m_reshuffle = true;
    cButtlesOrderTaker* m_buttlesRoom = nullptr;
    // False once building met data it cannot run on.
    bool m_usable = false;

private:
    aSound* BenchSound(const std::string& name) const override { return GetSound(name); }
    void HoldOnCursor(CSpyItem* item) override { SetItemOnCursor(item, nullptr, nullptr); }
    void SetCursorInside(bool inside) override { m_cursorInside = inside; }
    void ShowBenchMessage(const std::string& id) override { ShowMessage(id); }
    std::wstring BenchText(const std::string& key) const override { return LocaleString(key); }
    // Its row of the tables selected.
    void OnBottleTested(const std::string& name) override;
};
