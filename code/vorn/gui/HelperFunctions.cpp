#include "vorn/gui/HelperFunctions.h"

#include <algorithm>
#include <limits>

#include "vorn/gfx/aAnim.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gfx/aImage.h"
#include "vorn/gui/Context.h"
#include "vorn/kernel/aLog.h"

namespace GUI {

namespace {

bool transparent(uint32_t colour) { return (colour >> 24) == 0; }

// Whether a piece that cannot be drawn is to be logged now: always without
// a flag, else only the first time, as the piece is drawn every frame.
bool reportNow(bool* reported) {
    if (reported == nullptr) return true;
    if (*reported) return false;
    *reported = true;
    return true;
}

}  // namespace

void HelperFunctions::DrawImageIntoRect(aImage* image, const aRect& source, const aRect& target, uint32_t colour,
                                        float angle, const D3DXVECTOR2* centre, bool* reported) {
    if (image == nullptr || transparent(colour)) return;
    if (source.w == 0 || source.h == 0) {
        if (reportNow(reported))
            a_log("HelperFunctions::DrawImageIntoRect - empty source rectangle %u x %u", unsigned(source.w),
                  unsigned(source.h));
        return;
    }
    const D3DXVECTOR2 scale(static_cast<float>(target.w) / source.w, static_cast<float>(target.h) / source.h);
    image->drawRect(target.x, target.y, source, colour, &scale, angle, centre);
}

void HelperFunctions::DrawAnim(aAnim* anim, const aRect& target, uint32_t colour, float angle, D3DXVECTOR2* centre,
                               bool* reported) {
    if (anim == nullptr || transparent(colour)) return;
    if (anim->getFrameCount() == 0 || anim->getWidth() == 0 || anim->getHeight() == 0) {
        if (reportNow(reported))
            a_log("HelperFunctions::DrawAnim - animation of %u frames has no frame to draw",
                  unsigned(anim->getFrameCount()));
        return;
    }
    const D3DXVECTOR2 scale(static_cast<float>(target.w) / anim->getWidth(),
                            static_cast<float>(target.h) / anim->getHeight());
    anim->drawf(static_cast<float>(target.x), static_cast<float>(target.y), colour, &scale, angle, centre);
}

void HelperFunctions::FillRectWithTexture(aImage* image, const aRect& source, const aRect& target, uint32_t colour,
                                          bool* reported) {
    if (image == nullptr || transparent(colour)) return;
    // Pieces of no size would never get across the target.
    if (source.w == 0 || source.h == 0) {
        if (reportNow(reported))
            a_log("HelperFunctions::FillRectWithTexture - empty source rectangle %u x %u", unsigned(source.w),
                  unsigned(source.h));
        return;
    }
    const int right = target.x + target.w;
    const int bottom = target.y + target.h;
    // Only the pieces that reach into the clip region are drawn: the clip
    // would cut the others away, and small pieces over a large target would
    // otherwise cost a draw each, every frame.
    int left = target.x, top = target.y, clipRight = right, clipBottom = bottom;
    if (aGraphServer* graph = Context::graphServer()) {
        const aRect& clip = graph->getClipRegion();
        left = std::max(left, static_cast<int>(clip.x));
        top = std::max(top, static_cast<int>(clip.y));
        clipRight = std::min(right, clip.x + clip.w);
        clipBottom = std::min(bottom, clip.y + clip.h);
    }
    if (left >= clipRight || top >= clipBottom) return;
    // The pieces stay where a tiling from the target's corner puts them.
    const int firstX = target.x + (left - target.x) / source.w * source.w;
    const int firstY = target.y + (top - target.y) / source.h * source.h;
    for (int y = firstY; y < clipBottom; y += source.h) {
        const auto h = static_cast<uint16_t>(std::min<int>(source.h, bottom - y));
        for (int x = firstX; x < clipRight; x += source.w) {
            const aRect piece(source.x, source.y, static_cast<uint16_t>(std::min<int>(source.w, right - x)), h);
            image->drawRectf(static_cast<float>(x), static_cast<float>(y), piece, colour);
        }
    }
}

void HelperFunctions::SetImage(aImage* image, aRect* rect, aImage** heldImage, aRect* heldRect) {
    if (heldImage == nullptr || heldRect == nullptr) return;
    if (image != *heldImage) {
        delete *heldImage;
        *heldImage = image != nullptr ? new aImage(*image) : nullptr;
    }
    if (rect != nullptr) {
        *heldRect = *rect;
        return;
    }
    heldRect->x = 0;
    heldRect->y = 0;
    if (image != nullptr) {
        heldRect->w = image->getWidth();
        heldRect->h = image->getHeight();
    }
}

int FloatToInt(float value) {
    if (!(value == value)) return 0;
    if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

float FpsToFrameTime(float fps) {
    constexpr float kShortest = 0.001f;
    // 0 frames per second: a frame that lasts for ever.
    if (fps == 0) return std::numeric_limits<float>::infinity();
    const float frameTime = 1.0f / fps;
    // Not positive (or NaN): left as it is; such an animation never moves on.
    return frameTime > 0 && frameTime < kShortest ? kShortest : frameTime;
}

int LocalizedScanCodeToChar(char character) { return character; }

}  // namespace GUI
