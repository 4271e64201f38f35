#pragma once

#include <cstdint>

#include "device/D3DXVECTOR2.h"
#include "vorn/kernel/aRect.h"

class aAnim;
class aImage;

namespace GUI {

// Drawing shared by the widget classes and styles. Colours are 0xAARRGGBB;
// a colour with alpha 0 (as six-digit script colours have) draws nothing.
class HelperFunctions {
public:
    // The source part of the image stretched over the target rectangle. An
    // empty source is logged and draws nothing. With a flag, the log comes
    // only while the flag is false, and sets it: a widget keeps one flag per
    // piece it draws, so that a piece that cannot be drawn is told once
    // rather than every frame.
    static void DrawImageIntoRect(aImage* image, const aRect& source, const aRect& target, uint32_t colour, float angle,
                                  const D3DXVECTOR2* centre, bool* reported = nullptr);
    // The animation's current frame stretched over the target rectangle. An
    // animation without frames, or with an empty frame, is logged (as above)
    // and draws nothing.
    static void DrawAnim(aAnim* anim, const aRect& target, uint32_t colour, float angle, D3DXVECTOR2* centre,
                         bool* reported = nullptr);
    // Covers the target with unscaled copies of the source part, left to
    // right and top to bottom from the target's top-left corner; the last
    // column and row show the top-left of the source, cut to the target.
    // Only the copies that reach into the graph server's clip region are
    // drawn. An empty source is logged (as above) and draws nothing.
    static void FillRectWithTexture(aImage* image, const aRect& source, const aRect& target, uint32_t colour,
                                    bool* reported = nullptr);
    // Replaces a widget's held copy of an image and its source rectangle:
    // another image is copied (the copy shares the picture) and the old copy
    // deleted; the rectangle is the given one, or the whole image from 0, 0
    // (without an image the held size stays).
    static void SetImage(aImage* image, aRect* rect, aImage** heldImage, aRect* heldRect);
};

// A script's float truncated toward zero, as the cast would, but held to
// the range of int (NaN gives 0), since scripts may write any number.
int FloatToInt(float value);

// The frame time of an animation played at a script's frames per second,
// 1 / fps, but no shorter than 1 ms: an animation steps through its frames
// one by one, and a step of next to no time would keep it stepping through
// one update for ever.
float FpsToFrameTime(float fps);

// Where a keyboard-layout translation of typed characters would go: returns
// the character unchanged.
int LocalizedScanCodeToChar(char character);

}  // namespace GUI
