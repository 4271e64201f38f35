#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/save/SaveLoadEntity.h"
#include "game/tasks/CFindItem.h"

// One line of a find list: a single scene item (no group name) or a named
// hidden-object group whose members are all to be found. Lines are values,
// copied whole with their marks and their remaining count.
//
// The remaining count is kept, not derived from the marks: it grows with
// each added entry, drops by one when an action completes an entry (never
// below 0), is set to the entry count by Reset and to 0 by MarkCompleted.
// So in play it is 0 or the number of entries the marks leave open, and a
// saved line is read that way: a count that says otherwise (only a damaged
// or hand-edited file holds one) would keep the line open for good, or end
// it early, since the line is done only at 0 and each find takes one off.
class CFindItemsGroup : public SaveLoadEntity {
public:
    CFindItemsGroup() = default;
    CFindItemsGroup(const std::string& itemName, CFindItem::REQUIRED_ACTION action);
    CFindItemsGroup(const CFindItemsGroup&) = default;
    CFindItemsGroup& operator=(const CFindItemsGroup&) = default;
    ~CFindItemsGroup() override = default;

    // Appends an entry without marks; one more remains to be done.
    void AddFindItem(const std::string& itemName, CFindItem::REQUIRED_ACTION action);
    // Sets the group name (empty for a single-item line).
    void SetGroupName(const std::string& name) { m_groupName = name; }

    uint16_t GetCountInGroup() const { return static_cast<uint16_t>(m_items.size()); }
    uint16_t GetCountMustFind() const { return m_remaining; }
    bool IsItemsGroup() const { return !m_groupName.empty(); }
    bool IsCompleted() const { return m_remaining == 0; }
    const std::string& GetGroupName() const { return m_groupName; }
    // The group name; for a single-item line its item's name; "" for a line
    // with neither.
    std::string GetTaskName() const;
    // The first entry, for single-item lines. A line without entries (only a
    // damaged save makes one) gives an empty entry.
    const CFindItem& GetFindItem() const;
    const std::vector<CFindItem>& GetFindItems() const { return m_items; }

    // The last entry of that name (exact case) that has not been picked, or
    // null. Skipping picked entries lets a line that names one item twice
    // complete the later entry on the first pick and the earlier on the
    // second.
    CFindItem* GetFindItemIfExistInList(const std::string& itemName);

    // Sets the action's mark on the entry found by name; true when that
    // completed it. An entry already completed, or none, changes nothing.
    bool OnPickItem(const std::string& itemName);
    bool OnClickItem(const std::string& itemName);
    bool OnUseItem(const std::string& itemName);

    // Clears every mark; everything remains to be done again.
    void Reset();
    // Nothing remains; the marks stay as they are.
    void MarkCompleted() { m_remaining = 0; }

    // The record: the group name, remaining (16-bit), the entry count
    // (32-bit) and the entries. The entry count is believed only when that
    // many entries fit in the rest of the record; a failed read changes
    // nothing. A saved remaining of 0 is taken as it is (a line marked
    // completed keeps its marks); any other is taken as the number of
    // entries not completed by their marks, and when that differs the line
    // is logged and the saved count kept for GetRecountedFrom.
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;

    // The remaining count the record held when the last reading took
    // another in its place; empty when it took the saved one or the line
    // was never read. For tools that show a record as the game reads it.
    std::optional<uint16_t> GetRecountedFrom() const { return m_recountedFrom; }

    // The fewest bytes a stored line takes: an empty name, remaining and a
    // count of 0.
    static constexpr size_t kMinStoredSize = 1 + 2 + 4;

private:
    enum class Mark { PICKED, CLICKED, USED };
    bool OnAction(const std::string& itemName, Mark mark);

    std::string m_groupName;
    std::vector<CFindItem> m_items;
    uint16_t m_remaining = 0;
    std::optional<uint16_t> m_recountedFrom;
};

// A list of lines: a 32-bit line count, then each line's record. Reading
// replaces the whole list and returns true, or changes nothing and returns
// false when the record is damaged (a count that the rest of the record
// cannot hold fails the reader).
void SaveListFindItemsGroups(SaveLoadSystem* system, SaveWriter& out, std::vector<CFindItemsGroup>& lines);
bool LoadListFindItemsGroups(SaveLoadSystem* system, SaveReader& in, std::vector<CFindItemsGroup>& lines);
