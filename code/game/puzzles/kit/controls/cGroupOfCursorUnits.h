#pragma once

#include <list>
#include <map>
#include <string>

class CSpyItem;

// Units (scene items) that stand for inventory items by name, and holes to
// fill with them. A click with an inventory item over the place of the
// hole its unit fills makes the unit appear at the hole's target and locks
// the hole; the group is complete when every hole is filled. A room may
// register a unit as its own hole.
//
// The state lives in the items' visibility and locks, which they save
// themselves: the group has no record.
class cGroupOfCursorUnits {
public:
    struct HoleInfo {
        // The item to fill, which answers the mouse.
        CSpyItem* hole = nullptr;
        // The item whose position receives the unit.
        CSpyItem* target = nullptr;
    };

    // The unit for inventory items of that name; a second call replaces it.
    void AddUnits(const std::string& name, CSpyItem* unit) { m_units[name] = unit; }
    void AddHole(CSpyItem* hole, CSpyItem* target) { m_holes.push_back(HoleInfo{hole, target}); }
    // The unit registered for the name, else null.
    CSpyItem* GetItemForCursor(const std::string& name) const;
    // One frame: on a press with an item on the cursor, the first open hole
    // whose place is under the mouse takes the cursor item's unit when the
    // unit is a hole that may be filled there; the unit that appeared, else
    // null. The second item is not used.
    CSpyItem* Update(CSpyItem* cursorItem, CSpyItem* unused);
    // Registered, not locked, and the mouse inside the hole's size laid at
    // its target's place (left and top edges in, right and bottom out).
    bool CheckHoleForItem(CSpyItem* hole) const;
    // Every hole locked, visible and out of inventory form.
    bool CheckHoles() const;
    void Reset() {}

    const std::map<std::string, CSpyItem*>& GetUnits() const { return m_units; }
    const std::list<HoleInfo>& GetHoles() const { return m_holes; }

private:
    std::map<std::string, CSpyItem*> m_units;
    std::list<HoleInfo> m_holes;
};
