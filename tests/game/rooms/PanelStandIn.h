#pragma once

// The side panel as the inventory sees it: a fixed area, and the arrows,
// the cover and the dialog state kept for the test to read and set.

#include "game/rooms/CInventoryPanel.h"
#include "vorn/kernel/aRect.h"

namespace rooms_test {

class PanelStandIn : public CInventoryPanel {
public:
    explicit PanelStandIn(const aRect& area) : area(area) {}
    aRect GetInventoryArea() override { return area; }
    void SetVisibleLeftArrow(bool visible) override { leftArrow = visible; }
    void SetVisibleRightArrow(bool visible) override { rightArrow = visible; }
    void SetInventoryEnable(bool enable) override { enabled = enable; }
    int GetState() override { return state; }

    aRect area;
    bool leftArrow = false;
    bool rightArrow = false;
    bool enabled = true;
    int state = 2;
};

}  // namespace rooms_test
