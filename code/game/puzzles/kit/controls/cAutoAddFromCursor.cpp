/*
 * Maps inventory item names to the room units that stand for them, and each unit to the item whose
 * coordinates it takes. Update runs once per frame. On a fresh press of mouse button 0 with a
 * mapped item on the cursor, it takes that item out of the inventory, hides it, shows the unit and
 * moves it onto its target.
 */
#include "game/puzzles/kit/controls/cAutoAddFromCursor.h"

#include "game/scene/CSpyItem.h"
#include "vorn/input/aInputServer.h"

void cAutoAddFromCursor::AddUnits(const std::string& name, CSpyItem* unit, CSpyItem* target) {
    // A repeated name replaces its unit, but the old unit's target entry stays in m_targets.
    m_units[name] = unit;
    m_targets[unit] = target;
}

CSpyItem* cAutoAddFromCursor::GetItemForCursor(const std::string& name) const {
    const auto found = m_units.find(name);
    return found == m_units.end() ? nullptr : found->second;
}

CSpyItem* cAutoAddFromCursor::GetTarget(CSpyItem* unit) const {
    const auto found = m_targets.find(unit);
    return found == m_targets.end() ? nullptr : found->second;
}

CSpyItem* cAutoAddFromCursor::Update(CSpyItem* cursorItem, bool anywhere) {
    const aInputServer* input = aInputServer::GetInstance();
    if (input == nullptr || cursorItem == nullptr || !input->isMouseButtonDownNow(0)) return nullptr;
    CSpyItem* unit = GetItemForCursor(cursorItem->GetName());
    if (unit == nullptr) return nullptr;
    int mx = 0;
    int my = 0;
    input->getMouseCursorPos(mx, my);
    // With anywhere false, the press must land on the unit itself, which may still be hidden at
    // this point.
    if (!anywhere && !unit->IsMouseOver(mx, my)) return nullptr;
    cursorItem->SetPlaceInInventory(false);
    cursorItem->SetVisible(false);
    unit->SetVisible(true);
    if (CSpyItem* target = GetTarget(unit)) unit->SetCoord(target->GetCoord());
    return unit;
}
