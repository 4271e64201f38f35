#pragma once

#include "vorn/kernel/aRect.h"

// What an inventory needs of the side panel that shows it: the strip's
// rectangle, the two scroll arrows, the cover over a disabled strip and the
// panel's dialog state, through which the arrows' clicks arrive. The side
// panel implements it; the inventory lives on a floor below the panel and
// sees only this.
class CInventoryPanel {
public:
    // The dialog states that the arrows' clicks set for one frame.
    static constexpr int kStateArrowLeft = 6;
    static constexpr int kStateArrowRight = 7;

    virtual ~CInventoryPanel() = default;

    // The screen rectangle of the strip ("InventoryArea"); empty when the
    // panel has none.
    virtual aRect GetInventoryArea() = 0;
    virtual void SetVisibleLeftArrow(bool visible) = 0;
    virtual void SetVisibleRightArrow(bool visible) = 0;
    // false covers the strip.
    virtual void SetInventoryEnable(bool enable) = 0;
    // The panel's dialog state: an arrow's state in the frame of its click.
    // A panel that is also a dialog answers with its dialog's own state (it
    // must say so, since both bases name the function).
    virtual int GetState() = 0;
};
