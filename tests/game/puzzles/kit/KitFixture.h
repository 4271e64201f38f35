#pragma once

// One loaded room, "Desk", whose items the kit's tests make at run time as
// empty rectangles, so that item references resolve through a real rooms
// manager; and a picture-to-screen adapter over a position and zoom the
// test sets.

#include <string>

#include "game/puzzles/kit/common/cReSizeAndZoomAdapter.h"
#include "game/rooms/RoomFixture.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyItemManager.h"

namespace kit_test {

class KitTest : public rooms_test::RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        writeRoom("Desk", rooms_test::roomIni());
        load("Desk\n");
        log.clear();
    }

    // A shown item of the room, `width` x `height` at the screen point.
    CSpyItem& makeItem(const std::string& name, float x, float y, unsigned width, unsigned height) {
        CSpyItem* item =
            room("Desk").GetSpyItemManager().CreateEmptyItem(name, "Desk", D3DXVECTOR2(x, y), width, height, true);
        item->Reset();
        return *item;
    }

    D3DXVECTOR2 position{0, 0};
    D3DXVECTOR2 zoom{1, 1};
    cReSizeAndZoomAdapter adapter{position, zoom};
};

}  // namespace kit_test
