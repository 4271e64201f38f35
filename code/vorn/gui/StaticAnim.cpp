/*
 * Turns script properties into two frame animations, one for the normal state and one for the
 * disabled state, and draws the right one over the widget. EndFillProperties runs after the base
 * class has read the script. It builds both animations from one shared mode, frame rate, frame
 * count, start frame and frame size, then applies tint and rotation. UpdateSelf advances the
 * animations every tick. RenderSelf picks the animation to draw from the enabled state. Rotation
 * is stored in degrees and turned into radians only when drawing.
 */
#include "vorn/gui/StaticAnim.h"

#include <strings.h>

#include <cstdio>

#include "vorn/gfx/aImage.h"
#include "vorn/gui/HelperFunctions.h"
#include "vorn/gui/Server.h"
#include "vorn/kernel/a_random.h"

namespace GUI {

// Each member is registered under the name a script uses for it; EndFillProperties reads only
// those whose IsModified is set.
StaticAnim::StaticAnim(const std::string& name) : Widget(name) {
    AddProperty("AnimType", &propAnimType);
    AddProperty("NumFrames", &propNumFrames);
    AddProperty("FrameSize", &propFrameSize);
    AddProperty("FPS", &propFPS);
    AddProperty("StartFrame", &propStartFrame);
    AddProperty("NormalImage", &propNormalImage);
    AddProperty("NormalRect", &propNormalRect);
    AddProperty("DisabledImage", &propDisabledImage);
    AddProperty("DisabledRect", &propDisabledRect);
    AddProperty("Color", &propColor);
    AddProperty("RotAngle", &propRotAngle);
    AddProperty("RotCenter", &propRotCenter);
}

// Clearing only the flag leaves the old centre in place, unused, until a new point is given.
void StaticAnim::SetRotationCenter(const D3DXVECTOR2* point) {
    hasCentre = point != nullptr;
    if (point != nullptr) centre = *point;
}

// "pingpong back" gives MODE_LOOP | MODE_PINGPONG | MODE_BACKWARDS; "noloop" clears the loop bit;
// unknown words are ignored.
int StaticAnim::StringToAnimMode(const std::string& text) {
    int mode = aAnim::MODE_LOOP;
    char words[3][50] = {};
    // sscanf returns the number of words read, or EOF for blank text, so the loop runs zero times
    // then; a word longer than 49 characters spills its rest into the next word.
    const int count = std::sscanf(text.c_str(), "%49s %49s %49s", words[0], words[1], words[2]);
    for (int i = 0; i < count; ++i) {
        if (strcasecmp(words[i], "noloop") == 0)
            mode &= ~aAnim::MODE_LOOP;
        else if (strcasecmp(words[i], "pingpong") == 0)
            mode |= aAnim::MODE_PINGPONG;
        else if (strcasecmp(words[i], "back") == 0)
            mode |= aAnim::MODE_BACKWARDS;
    }
    return mode;
}

void StaticAnim::EndFillProperties() {
    // The base fill may destroy this widget; the expired token is the only sign of that, and
    // members must not be touched after it.
    const std::weak_ptr<void> alive = GetLifeToken();
    Widget::EndFillProperties();
    if (alive.expired()) return;

    // Defaults for anything not given: looping, 40 frames per second, one frame, and a frame size
    // of 1 by 1.
    const int mode = propAnimType.IsModified() ? StringToAnimMode(propAnimType.Get()) : int(aAnim::MODE_LOOP);
    const float fps = propFPS.IsModified() ? propFPS.GetFloat() : 40.0f;
    const int frames = propNumFrames.IsModified() ? propNumFrames.GetInt() : 1;
    // Without a start frame each animation starts at a frame of its own.
    const int startFrame =
        propStartFrame.IsModified() ? propStartFrame.GetInt() : static_cast<int>(a_rand(static_cast<unsigned>(frames)));
    const D3DXVECTOR2 frameSize = propFrameSize.IsModified() ? propFrameSize.GetVector() : D3DXVECTOR2(1, 1);

    Server* server = Server::getSingletonPtr();
    // Both animations share every timing and frame value and differ only in image and source
    // rectangle. With no part given and no image found, the source is an empty 0 by 0 rectangle.
    const auto build = [&](aAnim& anim, const Property& imageName, const Property& part, bool& reported) {
        reported = false;
        aImage* image = server != nullptr ? server->GetImage(imageName.Get()) : nullptr;
        aRect source(0, 0, 0, 0);
        if (part.IsModified())
            part.GetRect(source);
        else if (image != nullptr)
            source = aRect(0, 0, image->getWidth(), image->getHeight());
        anim.create(image, &source, FloatToInt(frameSize.x), FloatToInt(frameSize.y), frames);
        anim.setFrameTime(FpsToFrameTime(fps));
        anim.setMode(mode);
        // A frame that does not exist (as with no frames at all) is passed over.
        if (startFrame >= 0 && startFrame <= 0xFFFF) anim.goFrameByNumber(static_cast<uint16_t>(startFrame), 0);
        anim.play();
    };
    // An animation whose image was not given keeps whatever it held before, possibly empty, and
    // RenderSelf then skips it.
    if (propNormalImage.IsModified()) build(normalAnim, propNormalImage, propNormalRect, normalReported);
    if (propDisabledImage.IsModified()) build(disabledAnim, propDisabledImage, propDisabledRect, disabledReported);

    if (propColor.IsModified()) SetColor(propColor.GetColor());
    if (propRotAngle.IsModified()) SetRotationAngle(propRotAngle.GetFloat());
    if (propRotCenter.IsModified()) {
        const D3DXVECTOR2 point = propRotCenter.GetVector();
        SetRotationCenter(&point);
    }

    // Only the normal animation sets the default size, even when only the disabled one was built.
    aRect area = GetAreaRect();
    if (area.w == 0) area.w = normalAnim.getWidth();
    if (area.h == 0) area.h = normalAnim.getHeight();
    StoreAreaRect(area);
}

void StaticAnim::UpdateSelf(float dt) {
    Widget::UpdateSelf(dt);
    // Both advance by the same dt, so the one not shown does not freeze while unseen.
    normalAnim.update(dt);
    disabledAnim.update(dt);
}

void StaticAnim::RenderSelf() {
    const aRect target = GetScreenRect();
    // Degrees to radians: 90 becomes about 1.5708.
    const float radians = angle * 3.1415927f / 180.0f;
    D3DXVECTOR2* rotation = hasCentre ? &centre : nullptr;
    const float alpha = GetAlpha(false);
    // The disabled animation is drawn untinted, in white with the widget's alpha. A disabled
    // widget without disabled frames falls through and shows the tinted normal animation.
    if (!IsEnabled(false) && !disabledAnim.isEmpty()) {
        HelperFunctions::DrawAnim(&disabledAnim, target, D3DXCOLOR(1, 1, 1, alpha), radians, rotation,
                                  &disabledReported);
        return;
    }
    if (!normalAnim.isEmpty())
        HelperFunctions::DrawAnim(&normalAnim, target, D3DXCOLOR(colour.r, colour.g, colour.b, alpha), radians,
                                  rotation, &normalReported);
}

}  // namespace GUI
