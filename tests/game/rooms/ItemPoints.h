#pragma once

// Where a test clicks to reach a room's item as a player would: on a point
// where the item itself shows, not one covered by an item drawn over it.

#include <cstdlib>
#include <utility>

#include "game/rooms/CRoomBase.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyItemManager.h"

namespace vorn_test {

// The visible item of the room drawn on top at a point.
inline CSpyItem* topItemAt(CRoomBase& room, int x, int y) {
    CSpyItemManager& items = room.GetSpyItemManager();
    CSpyItem* top = nullptr;
    for (items.Begin(); !items.IsEndOfMap(); items.Next()) {
        CSpyItem* item = items.GetCurrItem();
        if (item->IsVisible() && item->IsMouseOver(x, y)) top = item;
    }
    return top;
}

// The point where the item shows on top nearest to its middle, or (-1, -1)
// where it shows nowhere (or is null).
inline std::pair<int, int> pointOnItem(CRoomBase& room, CSpyItem* item) {
    std::pair<int, int> found{-1, -1};
    if (item == nullptr) return found;
    const D3DXVECTOR2 at = item->GetCoord();
    const int w = item->GetWidth(), h = item->GetHeight();
    long best = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int px = static_cast<int>(at.x) + x, py = static_cast<int>(at.y) + y;
            const long d = std::labs(2L * x - w) + std::labs(2L * y - h);
            if ((best < 0 || d < best) && topItemAt(room, px, py) == item) {
                best = d;
                found = {px, py};
            }
        }
    return found;
}

}  // namespace vorn_test
