#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "game/puzzles/kit/controls/cCellsMenu.h"
#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"

class aOptionsFile;
class CRoomBase;

// A table of answer cells read from a section of the room's settings:
//
//   [CellsManager]
//   dx = 6                      gap between cells across (negative: a column)
//   dy = -1                     gap between cells down (negative: a row)
//   groups = EYES, 4, HAIR, 3   marker item and cell count of each group
//   EYES = 1                    accepted cell indexes of a group, from 0
//   HAIR = 0, 2
//
// One cCellsMenu per group, in order. The table is right when every group's
// selection is one of its accepted indexes (no selection is -1). A table
// without any group is never right: submitting it would pass with nothing
// filled.
class cCellsManager {
public:
    using Group = std::pair<std::string, int16_t>;

    struct Record {
        int16_t dx = 0;
        int16_t dy = 0;
        std::list<Group> groups;
        std::vector<std::list<int>> answers;
        // One per group, in order.
        std::vector<cCellsMenu::Record> menus;
    };
    // False, with the reader failed, when the record is cut short.
    static bool ReadRecord(SaveReader& in, Record& record);

    // Reads the section and builds the menus; a missing section, or one
    // without groups, is logged once and leaves no menus. A count that is
    // not a whole number from 0 to 32767 is logged and read as 0.
    void Init(aOptionsFile& options, const std::string& section, CRoomBase& room, int& counter);
    // The menus built anew on their markers (reset first), each keeping the
    // selection of the menu it replaces; new cells get new numbers. A
    // missing marker is logged; its group keeps a menu without cells.
    void Load(CRoomBase& room, int& counter);

    void Update();
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    void ResetSelection();
    bool CheckAnswer() const;
    // The menus go; their cell items stay in the room.
    void ClearCells() { m_menus.clear(); }

    int16_t GetDx() const { return m_dx; }
    int16_t GetDy() const { return m_dy; }
    const std::list<Group>& GetGroups() const { return m_groups; }
    const std::vector<std::list<int>>& GetAnswers() const { return m_answers; }
    std::vector<cCellsMenu>& GetMenus() { return m_menus; }
    const std::vector<cCellsMenu>& GetMenus() const { return m_menus; }

    void SaveSelf(SaveWriter& out, const cItemsSaver& saver) const;
    // Refused (false, the reader failed, nothing changed) when the record is
    // cut short, names other groups than those built, holds other than one
    // answer list per group, or a menu's record does not fit its menu.
    // ReadRecord, then TakeRecord.
    bool LoadSelf(SaveReader& in, const cItemsLoader& loader);
    // LoadSelf's checks alone, for an owner that checks its whole record
    // before it takes any: false, with the reader failed, when refused.
    bool CheckRecord(const Record& record, const cItemsLoader& loader, SaveReader& in) const;
    // LoadSelf's second step, for an owner that reads its whole record
    // first: CheckRecord, then each menu taking its own record. The gaps and
    // the answers the record holds are read, not taken: they are the
    // settings', and the table keeps those it was built with.
    bool TakeRecord(const Record& record, const cItemsLoader& loader, SaveReader& in);

private:
    int16_t m_dx = 0;
    int16_t m_dy = 0;
    std::list<Group> m_groups;
    std::vector<std::list<int>> m_answers;
    std::vector<cCellsMenu> m_menus;
};
