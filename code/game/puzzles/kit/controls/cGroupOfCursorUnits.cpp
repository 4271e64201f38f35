/*
 * Puts inventory items into holes by click. Update takes the unit registered under the cursor
 * item's name and looks for an open hole whose area, laid at its target, is under the mouse. It
 * then asks CheckHoleForItem whether that unit may fill a hole there. A fill hides the cursor
 * item, shows the unit at the target and hard-locks the hole. CheckHoles then reports whether the
 * whole group is filled.
 */
#include "game/puzzles/kit/controls/cGroupOfCursorUnits.h"

#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/scene/CSpyItem.h"
#include "vorn/input/aInputServer.h"

CSpyItem* cGroupOfCursorUnits::GetItemForCursor(const std::string& name) const {
    const auto found = m_units.find(name);
    return found == m_units.end() ? nullptr : found->second;
}

CSpyItem* cGroupOfCursorUnits::Update(CSpyItem* cursorItem, CSpyItem*) {
    const aInputServer* input = aInputServer::GetInstance();
    if (input == nullptr || cursorItem == nullptr || !input->isMouseButtonDownNow(0)) return nullptr;
    // Only a unit registered under the cursor item's exact name can be placed; any other item gets
    // null.
    CSpyItem* unit = GetItemForCursor(cursorItem->GetName());
    if (unit == nullptr) return nullptr;
    int mx = 0;
    int my = 0;
    input->getMouseCursorPos(mx, my);
    for (const HoleInfo& entry : m_holes) {
        if (entry.hole == nullptr || entry.target == nullptr) continue;
        // Shifting the mouse by hole minus target tests the hole's own shape as if it lay at the
        // target: a hole at (100,50) and a target at (300,200) give (-200,-150), so a click at
        // (310,210) is tested at (110,60).
        const D3DXVECTOR2 offset = entry.hole->GetCoord() - entry.target->GetCoord();
        if (entry.hole->IsLocked() ||
            !entry.hole->IsMouseOver(static_cast<int>(static_cast<float>(mx) + offset.x),
                                     static_cast<int>(static_cast<float>(my) + offset.y)))
            continue;
        // The click is this hole's: the unit goes in only when it is the
        // piece that fills a hole here.
        if (!CheckHoleForItem(unit)) return nullptr;
        cursorItem->SetPlaceInInventory(false);
        cursorItem->SetVisible(false);
        unit->SetVisible(true);
        unit->SetCoord(entry.target->GetCoord());
        // This entry's hole is the one locked, so later clicks over this place are skipped at the
        // IsLocked test.
        entry.hole->SetHardLock(true);
        return unit;
    }
    return nullptr;
}

bool cGroupOfCursorUnits::CheckHoleForItem(CSpyItem* hole) const {
    const aInputServer* input = aInputServer::GetInstance();
    if (hole == nullptr || input == nullptr || hole->IsLocked()) return false;
    int mx = 0;
    int my = 0;
    input->getMouseCursorPos(mx, my);
    for (const HoleInfo& entry : m_holes) {
        // The unit counts only where it is registered as a hole; any entry with it as its hole may
        // match, whichever entry Update was looking at.
        if (entry.hole != hole || entry.target == nullptr) continue;
        const D3DXVECTOR2 at = entry.target->GetCoord();
        if (isPointInRect(at.x, at.y, static_cast<float>(hole->GetWidth()), static_cast<float>(hole->GetHeight()),
                          static_cast<float>(mx), static_cast<float>(my)))
            return true;
    }
    return false;
}

bool cGroupOfCursorUnits::CheckHoles() const {
    // With no holes registered the loop never runs and the group counts as complete.
    for (const HoleInfo& entry : m_holes)
        if (entry.hole == nullptr || !entry.hole->IsLocked() || !entry.hole->IsVisible() ||
            entry.hole->IsPlaceInInventory())
            return false;
    return true;
}
