/*
 * Turns a script's cursor settings into an animation and a hotspot, and hands the active cursor to
 * the input server. The constructor registers the settings. After a fill, EndFillProperties
 * rebuilds the animation, but only when Image was set, and then applies HotSpot. SetActive pushes
 * the animation and hotspot to the input server. SetHotSpot pushes both again while the cursor is
 * active, so the input server keeps the current hotspot.
 */
#include "vorn/gui/MouseCursor.h"

#include "vorn/gfx/aImage.h"
#include "vorn/gui/Context.h"
#include "vorn/gui/HelperFunctions.h"
#include "vorn/gui/Server.h"
#include "vorn/input/aInputServer.h"

namespace GUI {

MouseCursor::MouseCursor() {
    anim.setMode(aAnim::MODE_LOOP);
    AddProperty("Image", &propImage);
    AddProperty("ImageRect", &propImageRect);
    AddProperty("NumFrames", &propNumFrames);
    AddProperty("FrameSize", &propFrameSize);
    AddProperty("FPS", &propFPS);
    AddProperty("HotSpot", &propHotSpot);
}

void MouseCursor::EndFillProperties() {
    PropertySet::EndFillProperties();
    // Settings the script left out fall back to one frame, 40 frames a second and a 1 by 1 frame
    // size.
    const int frames = propNumFrames.IsModified() ? propNumFrames.GetInt() : 1;
    const float fps = propFPS.IsModified() ? propFPS.GetFloat() : 40.0f;
    const D3DXVECTOR2 frameSize = propFrameSize.IsModified() ? propFrameSize.GetVector() : D3DXVECTOR2(1, 1);

    if (propImage.IsModified()) {
        Server* server = Server::getSingletonPtr();
        aImage* image = server != nullptr ? server->GetImage(propImage.Get()) : nullptr;
        // Without ImageRect the whole image is the source; with neither ImageRect nor an image,
        // the source stays an all-zero rectangle.
        aRect source(0, 0, 0, 0);
        if (propImageRect.IsModified())
            propImageRect.GetRect(source);
        else if (image != nullptr)
            source = aRect(0, 0, image->getWidth(), image->getHeight());
        // A missing image leaves no frames: the cursor shows the system arrow.
        anim.create(image, &source, FloatToInt(frameSize.x), FloatToInt(frameSize.y), frames);
        anim.setFrameTime(FpsToFrameTime(fps));
    }
    // This runs after the animation is rebuilt, so an active cursor hands the input server the new
    // animation together with the new hotspot.
    if (propHotSpot.IsModified()) SetHotSpot(propHotSpot.GetVector());
}

void MouseCursor::SetActive(bool on) {
    active = on;
    aInputServer* input = Context::inputServer();
    // Without an input server only the flag changes; a later SetActive or SetHotSpot call hands
    // the cursor on.
    if (input == nullptr) return;
    // The hotspot is narrowed to short for the input server.
    if (!on)
        input->loadMouseCursor(nullptr, 0, 0);
    else if (anim.isEmpty())
        input->setSystemCursor(0);
    else
        input->loadMouseCursor(&anim, static_cast<short>(hotspotX), static_cast<short>(hotspotY));
}

void MouseCursor::SetHotSpot(const D3DXVECTOR2& spot) { SetHotSpot(FloatToInt(spot.x), FloatToInt(spot.y)); }

void MouseCursor::SetHotSpot(int x, int y) {
    hotspotX = x;
    hotspotY = y;
    // Sending the whole cursor again is the only way the shown code passes a new hotspot to the
    // input server.
    if (active) SetActive(true);
}

}  // namespace GUI
