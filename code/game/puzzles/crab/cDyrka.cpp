/*
 * Builds one crab hole: it finds the plug and the hole item, can clone the plug as a hidden copy
 * named with a trailing "2", and reads the hole's key into the path's start, end and base angle.
 * The base angle is taken as read, without holding, and the current angle starts equal to it.
 */
#include "game/puzzles/crab/cDyrka.h"

#include <list>
#include <vector>

#include "game/puzzles/kit/common/cPuzzleSettings.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyItemManager.h"

cDyrka::cDyrka(const std::string& name, CSpyItemManager& items, const cPuzzleSettings& settings, bool makeCopy)
    : m_name(name) {
    plug = items.FindItem(name);
    holeItem = items.FindItem(name + "_DYR");
    if (makeCopy && plug != nullptr) {
        plugCopy = items.CloneItem(name, name + "2", nullptr, nullptr);
        if (plugCopy != nullptr) plugCopy->SetVisible(false);
    }
    std::list<int> values;
    if (settings.HasKey(name)) settings.GetIntList(values, name);
    // A key of any other length, or no hole item, leaves the points and angles at zero and the
    // hole invalid, though its plug and copy are still set.
    if (values.size() != 5 || holeItem == nullptr) return;
    std::vector<int> v(values.begin(), values.end());
    // The points become the crab's place through the room's place and zoom,
    // and the scene's record holds places only within its range.
    for (int i = 0; i < 4; ++i) v[i] = settings.HoldIn(name, v[i], -kMaxPlace, kMaxPlace);
    start = D3DXVECTOR2(static_cast<float>(v[0]), static_cast<float>(v[1]));
    end = D3DXVECTOR2(static_cast<float>(v[2]), static_cast<float>(v[3]));
    baseAngle = static_cast<float>(v[4]);
    angle = baseAngle;
    m_valid = true;
}

bool cDyrka::IsOpen() const { return plug == nullptr || !plug->IsVisible(); }
