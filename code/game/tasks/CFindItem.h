#pragma once

#include <cstdint>
#include <string>

#include "game/save/SaveLoadEntity.h"

// One thing a personage must do to one scene item: pick it up, click it or
// use something on it. The item is named by its own name within its room.
// Each action leaves its mark; the entry is completed when the mark of its
// required action is set (marks of other actions may be set too). The entry
// keeps no record of its own: its line writes it inline.
class CFindItem : public SaveLoadEntity {
public:
    enum REQUIRED_ACTION : int32_t { PICK = 1, CLICK = 2, USE = 4 };

    CFindItem() = default;
    CFindItem(const std::string& itemName, REQUIRED_ACTION action) : m_itemName(itemName), m_action(action) {}
    CFindItem(const CFindItem&) = default;
    CFindItem& operator=(const CFindItem&) = default;
    ~CFindItem() override = default;

    // Clears the three marks.
    void Reset();
    // The mark of the required action is set; never for an action other
    // than pick, click or use.
    bool IsCompleted() const;

    const std::string& GetItemName() const { return m_itemName; }
    REQUIRED_ACTION GetRequiredAction() const { return m_action; }
    bool IsPicked() const { return m_picked; }
    bool IsClicked() const { return m_clicked; }
    bool IsUsed() const { return m_used; }
    void SetPicked(bool on) { m_picked = on; }
    void SetClicked(bool on) { m_clicked = on; }
    void SetUsed(bool on) { m_used = on; }

    // The record: the item name, the action (32-bit), then the picked,
    // clicked and used marks (one byte each). A failed read changes nothing.
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;

    // The fewest bytes a stored entry takes: an empty name's 0 byte, the
    // action and the three marks.
    static constexpr size_t kMinStoredSize = 1 + 4 + 3;

private:
    std::string m_itemName;
    REQUIRED_ACTION m_action = PICK;
    bool m_picked = false;
    bool m_clicked = false;
    bool m_used = false;
};
