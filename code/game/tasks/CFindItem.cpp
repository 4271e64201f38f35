/*
 * Clears, checks and stores the three action marks of a single find entry; the record holds the
 * name, the action and the marks, in the order SaveSelf writes them.
 */
#include "game/tasks/CFindItem.h"

#include "game/save/SaveValues.h"

// The item name and required action stay; only the marks go.
void CFindItem::Reset() {
    m_picked = false;
    m_clicked = false;
    m_used = false;
}

bool CFindItem::IsCompleted() const {
    switch (m_action) {
        case PICK: return m_picked;
        case CLICK: return m_clicked;
        case USE: return m_used;
    }
    // Reached for an action value outside the enum, as a save can hold, so such an entry never
    // completes.
    return false;
}

void CFindItem::LoadSelf(SaveLoadSystem*, SaveReader& in) {
    std::string name;
    REQUIRED_ACTION action = PICK;
    bool picked = false, clicked = false, used = false;
    // Every field is read into a local first, so a read that fails part-way leaves all members as
    // they were.
    if (!(GetValue(in, name) && BaseGetValue(in, action) && GetValue(in, picked) && GetValue(in, clicked) &&
          GetValue(in, used)))
        return;
    m_itemName = std::move(name);
    m_action = action;
    m_picked = picked;
    m_clicked = clicked;
    m_used = used;
}

void CFindItem::SaveSelf(SaveLoadSystem*, SaveWriter& out) {
    PutValue(out, m_itemName);
    BasePutValue(out, m_action);
    PutValue(out, m_picked);
    PutValue(out, m_clicked);
    PutValue(out, m_used);
}
