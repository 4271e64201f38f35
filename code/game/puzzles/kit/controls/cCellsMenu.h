#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"

class CRoomBase;
class CSpyItem;

// One group of answer cells: a row or column of invisible hit boxes that the
// menu makes in the room, one of which the player picks with the mouse; the
// group's marker item is moved over the picked cell and shown.
//
// Cells are laid out from the marker's place at the marker's size: after
// each cell the next one steps right by the marker's width plus dx when dx
// is 0 or more, and down by its height plus dy when dy is 0 or more. The
// cells are named "_cellmenu_" and a counter the room keeps for all its
// groups, so that their names stay unique in the room.
//
// A menu without a marker has no cells and selects nothing.
class cCellsMenu {
public:
    // A menu's record as stored, item references as full names.
    struct Record {
        std::vector<std::string> cells;
        std::string marker;
        int16_t selected = -1;
        bool visible = false;
        bool refreshPending = false;
    };
    // False, with the reader failed, when the record is cut short.
    static bool ReadRecord(SaveReader& in, Record& record);

    cCellsMenu() = default;
    cCellsMenu(CSpyItem* marker, int16_t dx, int16_t dy, int16_t count, CRoomBase& room, int& counter);

    // -1 hides the marker on the first cell; an index of an existing cell
    // shows the marker on it. Without cells only the index is kept.
    void SetSelected(int16_t index);
    int16_t GetSelected() const { return m_selected; }
    // The marker shows only while the menu is visible and a cell selected.
    void SetVisible(bool visible);
    bool IsVisible() const { return m_visible; }
    bool IsRefreshPending() const { return m_refreshPending; }

    // The input step: a pending visibility refresh takes the frame;
    // otherwise a left click on a cell of a visible menu selects it.
    void Update();

    const std::vector<CSpyItem*>& GetCells() const { return m_cells; }
    CSpyItem* GetMarker() const { return m_marker; }

    void SaveSelf(SaveWriter& out, const cItemsSaver& saver) const;
    // Refused (false, the reader failed, nothing changed) when the record is
    // cut short, its cells are not this menu's own in number and order, its
    // marker is not this menu's, or its selection is outside -1 to the
    // last cell. ReadRecord, then TakeRecord.
    bool LoadSelf(SaveReader& in, const cItemsLoader& loader);
    // LoadSelf's checks alone, for an owner that checks its whole record
    // before it takes any: false, with the reader failed, when refused.
    bool CheckRecord(const Record& record, const cItemsLoader& loader, SaveReader& in) const;
    // LoadSelf's second step, for an owner that reads its whole record
    // first: CheckRecord, then the selection and flags taken.
    bool TakeRecord(const Record& record, const cItemsLoader& loader, SaveReader& in);

private:
    std::vector<CSpyItem*> m_cells;
    CSpyItem* m_marker = nullptr;
    int16_t m_selected = -1;
    bool m_visible = false;
    bool m_refreshPending = false;
};
