/*
 * Fills the button's four pictures from its properties once they are read, then sizes, rotates and
 * draws the button. The pictures come either from one strip image cut into equal glyphs or from
 * one image and rectangle per look, and the single ones are applied after the strip, so they win.
 * Each picture setter hands the image to a helper that keeps the button's own handle and
 * rectangle. It also clears that picture's logged flag, so a new failure is reported again.
 * Drawing picks one picture by priority and lets the helper stretch it over the screen rectangle,
 * rotated by the angle about the optional centre.
 */
#include "vorn/gui/ImageButton.h"

#include <strings.h>

#include "device/D3DXCOLOR.h"
#include "vorn/gfx/aImage.h"
#include "vorn/gui/HelperFunctions.h"
#include "vorn/gui/Server.h"
#include "vorn/kernel/aLog.h"

namespace GUI {

ImageButton::ImageButton(const std::string& name) : ButtonBase(name) {
    AddProperty("Image", &propImage);
    AddProperty("ImageRect", &propImageRect);
    AddProperty("Layout", &propLayout);
    AddProperty("GlyphCount", &propGlyphCount);
    AddProperty("NormalImage", &propNormalImage);
    AddProperty("DisabledImage", &propDisabledImage);
    AddProperty("HoverImage", &propHoverImage);
    AddProperty("PushedImage", &propPushedImage);
    AddProperty("NormalRect", &propNormalRect);
    AddProperty("DisabledRect", &propDisabledRect);
    AddProperty("HoverRect", &propHoverRect);
    AddProperty("PushedRect", &propPushedRect);
    AddProperty("RotAngle", &propRotAngle);
    AddProperty("RotCenter", &propRotCenter);
}

// The handles kept by the setters belong to the button and go with it.
ImageButton::~ImageButton() {
    delete normalImage;
    delete disabledImage;
    delete hoverImage;
    delete pushedImage;
}

void ImageButton::SetNormalImage(aImage* image, aRect* rect) {
    HelperFunctions::SetImage(image, rect, &normalImage, &normalRect);
    // Each setter clears the flag at the index DrawImage passes for the same picture: 0 normal, 1
    // disabled, 2 hover, 3 pushed.
    reported[0] = false;
}

void ImageButton::SetDisabledImage(aImage* image, aRect* rect) {
    HelperFunctions::SetImage(image, rect, &disabledImage, &disabledRect);
    reported[1] = false;
}

void ImageButton::SetHoverImage(aImage* image, aRect* rect) {
    HelperFunctions::SetImage(image, rect, &hoverImage, &hoverRect);
    reported[2] = false;
}

void ImageButton::SetPushedImage(aImage* image, aRect* rect) {
    HelperFunctions::SetImage(image, rect, &pushedImage, &pushedRect);
    reported[3] = false;
}

void ImageButton::SetRotationCenter(const D3DXVECTOR2* point) {
    // A null point keeps the old centre value but stops DrawImage from passing it.
    hasCentre = point != nullptr;
    if (point != nullptr) centre = *point;
}

void ImageButton::EndFillProperties() {
    // The base class's property handling may destroy the widget, so the token is taken before the
    // call and checked after it.
    const std::weak_ptr<void> alive = GetLifeToken();
    ButtonBase::EndFillProperties();
    if (alive.expired()) return;
    Server* server = Server::getSingletonPtr();
    const auto lookUp = [&](const Property& name) {
        // Without a server every name looks up as a null image.
        return server != nullptr ? server->GetImage(name.Get()) : nullptr;
    };

    if (propImage.IsModified()) {
        aImage* image = lookUp(propImage);
        aRect strip(0, 0, 0, 0);
        // ImageRect overrides the strip; otherwise it is the whole image, or empty when the image
        // is not found.
        if (propImageRect.IsModified())
            propImageRect.GetRect(strip);
        else if (image != nullptr)
            strip = aRect(0, 0, image->getWidth(), image->getHeight());
        bool horizontal = false;
        if (propLayout.IsModified()) {
            const std::string& layout = propLayout.Get();
            // The layout text is compared without regard to case; an unknown one is logged and
            // treated as vertical.
            if (strcasecmp(layout.c_str(), "horizontal") == 0)
                horizontal = true;
            else if (strcasecmp(layout.c_str(), "vertical") != 0)
                a_log("ImageButton::EndFillProperties - invalid layout type '%s'", layout.c_str());
        }
        // Without GlyphCount the strip holds four glyphs.
        const int count = propGlyphCount.IsModified() ? propGlyphCount.GetInt() : 4;
        // A strip of no glyphs cannot be divided: it gives no picture.
        if (count > 0) {
            aRect glyph = strip;
            if (horizontal)
                glyph.w = static_cast<uint16_t>(strip.w / count);
            else
                glyph.h = static_cast<uint16_t>(strip.h / count);
            // Normal, pushed, hover and disabled follow each other.
            for (int i = 0; i < count && i < 4; ++i) {
                aRect part = glyph;
                switch (i) {
                    case 0: SetNormalImage(image, &part); break;
                    case 1: SetPushedImage(image, &part); break;
                    case 2: SetHoverImage(image, &part); break;
                    default: SetDisabledImage(image, &part); break;
                }
                if (horizontal)
                    glyph.x = static_cast<int16_t>(glyph.x + glyph.w);
                else
                    glyph.y = static_cast<int16_t>(glyph.y + glyph.h);
            }
        }
    }

    // Sets one look from its own image name, with its rectangle only when that property was given;
    // otherwise the setter gets null.
    const auto single = [&](const Property& name, const Property& part, void (ImageButton::*setter)(aImage*, aRect*)) {
        if (!name.IsModified()) return;
        aRect rect(0, 0, 0, 0);
        if (part.IsModified()) part.GetRect(rect);
        (this->*setter)(lookUp(name), part.IsModified() ? &rect : nullptr);
    };
    single(propNormalImage, propNormalRect, &ImageButton::SetNormalImage);
    single(propDisabledImage, propDisabledRect, &ImageButton::SetDisabledImage);
    single(propHoverImage, propHoverRect, &ImageButton::SetHoverImage);
    single(propPushedImage, propPushedRect, &ImageButton::SetPushedImage);

    // A button without a size takes its normal part's, without the resize
    // handling.
    aRect area = GetAreaRect();
    // Each side is filled separately, so a button with only a width keeps it and takes just the
    // height of the normal part.
    if (area.w == 0) area.w = normalRect.w;
    if (area.h == 0) area.h = normalRect.h;
    // The rectangle is stored directly, without the resize handling.
    StoreAreaRect(area);

    if (propRotAngle.IsModified()) SetRotationAngle(propRotAngle.GetFloat());
    if (propRotCenter.IsModified()) {
        const D3DXVECTOR2 point = propRotCenter.GetVector();
        SetRotationCenter(&point);
    }
}

void ImageButton::DrawImage(const aRect& target) {
    const float alpha = GetAlpha(false);
    // The angle is kept in degrees and converted to radians for drawing.
    const float radians = angle * 3.1415927f / 180.0f;
    const D3DXVECTOR2* rotation = hasCentre ? &centre : nullptr;
    const auto draw = [&](aImage* image, const aRect& source, float a, bool& told) {
        HelperFunctions::DrawImageIntoRect(image, source, target, D3DXCOLOR(1, 1, 1, a), radians, rotation, &told);
    };
    // Disabled wins over pushed, pushed over hover, and each of these applies only when its
    // picture is set; otherwise the next case is tried.
    if (!IsEnabled(false) && disabledImage != nullptr) {
        draw(disabledImage, disabledRect, alpha, reported[1]);
    } else if (IsPushed() && pushedImage != nullptr) {
        draw(pushedImage, pushedRect, alpha, reported[3]);
    } else if (GetFadeInTime() != 0 || GetFadeOutTime() != 0) {
        // The hover picture fades in over the normal one.
        draw(normalImage, normalRect, alpha, reported[0]);
        // The hover picture's alpha is scaled by the fade state, so at state 0.5 and alpha 1 it is
        // drawn at half strength over the full normal picture.
        draw(hoverImage, hoverRect, alpha * GetFadeState(), reported[2]);
    } else if (GetFadeState() == 1 && hoverImage != nullptr) {
        draw(hoverImage, hoverRect, alpha, reported[2]);
    } else {
        draw(normalImage, normalRect, alpha, reported[0]);
    }
}

void ImageButton::RenderSelf() {
    const aRect target = GetScreenRect();
    // The caption is drawn after the picture, so it lies on top of it.
    DrawImage(target);
    DrawCaption(target);
}

}  // namespace GUI
