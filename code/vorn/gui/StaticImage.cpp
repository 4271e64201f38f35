/*
 * Shows a rectangle cut from an image, stretched over the widget, with an optional second image
 * for the disabled state. EndFillProperties applies tint and rotation first. It then fetches the
 * named images from the GUI server and passes them through SetNormalImage and SetDisabledImage,
 * which store them in the widget's own members. The destructor deletes those members. RenderSelf
 * draws the disabled image when the widget is disabled and has one, otherwise the normal image.
 */
#include "vorn/gui/StaticImage.h"

#include "vorn/gfx/aImage.h"
#include "vorn/gui/HelperFunctions.h"
#include "vorn/gui/Server.h"

namespace GUI {

StaticImage::StaticImage(const std::string& name) : Widget(name) {
    AddProperty("NormalImage", &propNormalImage);
    AddProperty("NormalRect", &propNormalRect);
    AddProperty("DisabledImage", &propDisabledImage);
    AddProperty("DisabledRect", &propDisabledRect);
    AddProperty("Color", &propColor);
    AddProperty("RotAngle", &propRotAngle);
    AddProperty("RotCenter", &propRotCenter);
}

// Deleting a null member does nothing, so an image that was never set costs nothing here.
StaticImage::~StaticImage() {
    delete normalImage;
    delete disabledImage;
}

void StaticImage::SetNormalImage(aImage* image, aRect* rect) {
    // The members are passed by address for the helper to replace.
    HelperFunctions::SetImage(image, rect, &normalImage, &normalRect);
    normalReported = false;
}

void StaticImage::SetDisabledImage(aImage* image, aRect* rect) {
    HelperFunctions::SetImage(image, rect, &disabledImage, &disabledRect);
    disabledReported = false;
}

void StaticImage::SetRotationCenter(const D3DXVECTOR2* point) {
    hasCentre = point != nullptr;
    if (point != nullptr) centre = *point;
}

void StaticImage::EndFillProperties() {
    const std::weak_ptr<void> alive = GetLifeToken();
    Widget::EndFillProperties();
    if (alive.expired()) return;
    if (propColor.IsModified()) SetColor(propColor.GetColor());
    if (propRotAngle.IsModified()) SetRotationAngle(propRotAngle.GetFloat());
    if (propRotCenter.IsModified()) {
        const D3DXVECTOR2 point = propRotCenter.GetVector();
        SetRotationCenter(&point);
    }
    Server* server = Server::getSingletonPtr();
    // A rectangle is passed only when the script gave one; null lets the setter use the whole
    // image. The image is null when there is no server or the name is not found.
    const auto take = [&](const Property& imageName, const Property& part, bool normal) {
        aImage* image = server != nullptr ? server->GetImage(imageName.Get()) : nullptr;
        aRect rect(0, 0, 0, 0);
        if (part.IsModified()) part.GetRect(rect);
        aRect* given = part.IsModified() ? &rect : nullptr;
        if (normal)
            SetNormalImage(image, given);
        else
            SetDisabledImage(image, given);
    };
    if (propNormalImage.IsModified()) take(propNormalImage, propNormalRect, true);
    if (propDisabledImage.IsModified()) take(propDisabledImage, propDisabledRect, false);

    // A widget without a size takes its normal part's, without the resize
    // handling.
    aRect area = GetAreaRect();
    // This reads normalRect as the setter left it; if only a disabled image was given, the earlier
    // normal rectangle still sets the size.
    if (area.w == 0) area.w = normalRect.w;
    if (area.h == 0) area.h = normalRect.h;
    StoreAreaRect(area);
}

void StaticImage::RenderSelf() {
    const aRect target = GetScreenRect();
    const float radians = angle * 3.1415927f / 180.0f;
    const D3DXVECTOR2* rotation = hasCentre ? &centre : nullptr;
    const float alpha = GetAlpha(false);
    // The normal draw below is made even when there is no normal image; the flag lets the helper
    // report that only once.
    if (!IsEnabled(false) && disabledImage != nullptr) {
        HelperFunctions::DrawImageIntoRect(disabledImage, disabledRect, target, D3DXCOLOR(1, 1, 1, alpha), radians,
                                           rotation, &disabledReported);
        return;
    }
    HelperFunctions::DrawImageIntoRect(normalImage, normalRect, target, D3DXCOLOR(colour.r, colour.g, colour.b, alpha),
                                       radians, rotation, &normalReported);
}

}  // namespace GUI
