#pragma once

#include "device/D3DXVECTOR2.h"
#include "vorn/gfx/aAnim.h"
#include "vorn/gui/Property.h"
#include "vorn/gui/PropertySet.h"

namespace GUI {

// An animated mouse cursor with a hotspot, declared by a GUI script's
// "cursor Name" section. The GUI server activates the cursor named by the
// widget under the mouse; the active one is handed to the input server,
// which plays and places it (or shows the system arrow when the cursor has
// no frames).
class MouseCursor : public PropertySet {
public:
    MouseCursor();
    ~MouseCursor() override = default;

    // Builds the animation from Image, ImageRect, NumFrames, FrameSize and
    // FPS (when Image is given) and takes HotSpot.
    void EndFillProperties() override;

    // On: the input server shows this cursor; off: it drops the game cursor.
    void SetActive(bool on);
    bool IsActive() const { return active; }
    // Takes the new hotspot; an active cursor hands it on at once.
    void SetHotSpot(int x, int y);
    // Each coordinate truncated toward zero.
    void SetHotSpot(const D3DXVECTOR2& spot);
    int GetHotSpotX() const { return hotspotX; }
    int GetHotSpotY() const { return hotspotY; }
    const aAnim& GetAnim() const { return anim; }

private:
    bool active = false;
    aAnim anim;
    int hotspotX = 0;
    int hotspotY = 0;

    Property propImage;
    Property propImageRect;
    Property propNumFrames;
    Property propFrameSize;
    Property propFPS;
    Property propHotSpot;
};

}  // namespace GUI
