#pragma once

#include <map>
#include <string>

class CSpyItem;

// Inventory items that, clicked into the room, make the unit that stands
// for them appear at the unit's target: anywhere in the room, or only over
// the unit. No record: the units save their own visibility and place.
class cAutoAddFromCursor {
public:
    void AddUnits(const std::string& name, CSpyItem* unit, CSpyItem* target);
    // The unit registered for the name, else null.
    CSpyItem* GetItemForCursor(const std::string& name) const;
    // One frame: on a press with a registered item on the cursor (over its
    // unit unless `anywhere`), the cursor item is hidden out of inventory
    // form and the unit shown at its target; the unit, else null.
    CSpyItem* Update(CSpyItem* cursorItem, bool anywhere);

    const std::map<std::string, CSpyItem*>& GetUnits() const { return m_units; }
    CSpyItem* GetTarget(CSpyItem* unit) const;

private:
    std::map<std::string, CSpyItem*> m_units;
    std::map<CSpyItem*, CSpyItem*> m_targets;
};
