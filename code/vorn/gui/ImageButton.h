#pragma once

#include "device/D3DXVECTOR2.h"
#include "vorn/gui/ButtonBase.h"

class aImage;

namespace GUI {

// A button drawn with one picture per look (normal, pushed, hover,
// disabled), each a part of an image that is stretched over the button,
// then the caption over it. The pictures are cut from one strip of glyphs
// (Image, ImageRect, Layout, GlyphCount) or given one by one. A button that
// fades (FadeInTime or FadeOutTime set) fades its hover picture in over the
// normal one; otherwise the hover picture shows only while the hover fade
// is complete. A button without a size takes the size of its normal part.
class ImageButton : public ButtonBase {
public:
    explicit ImageButton(const std::string& name);
    ~ImageButton() override;

    static Widget* Create(const std::string& name) { return new ImageButton(name); }

    void EndFillProperties() override;
    std::string GetClassName() const override { return "ImageButton"; }
    bool IsClassA(const std::string& name) const override {
        return name == "ImageButton" || ButtonBase::IsClassA(name);
    }
    void RenderSelf() override;

    // The button keeps its own handle on the image (sharing its picture)
    // and the part of it, the whole image without one.
    void SetNormalImage(aImage* image, aRect* rect);
    void SetDisabledImage(aImage* image, aRect* rect);
    void SetHoverImage(aImage* image, aRect* rect);
    void SetPushedImage(aImage* image, aRect* rect);
    void SetRotationAngle(float degrees) { angle = degrees; }
    // Null removes the centre.
    void SetRotationCenter(const D3DXVECTOR2* centre);

    aImage* GetNormalImage() const { return normalImage; }
    aImage* GetDisabledImage() const { return disabledImage; }
    aImage* GetHoverImage() const { return hoverImage; }
    aImage* GetPushedImage() const { return pushedImage; }
    const aRect& GetNormalRect() const { return normalRect; }
    const aRect& GetDisabledRect() const { return disabledRect; }
    const aRect& GetHoverRect() const { return hoverRect; }
    const aRect& GetPushedRect() const { return pushedRect; }

protected:
    // The picture of the present look stretched over a screen rectangle.
    void DrawImage(const aRect& target);

private:
    aImage* normalImage = nullptr;
    aImage* disabledImage = nullptr;
    aImage* hoverImage = nullptr;
    aImage* pushedImage = nullptr;
    float angle = 0;
    D3DXVECTOR2 centre{0, 0};
    bool hasCentre = false;
    aRect normalRect{0, 0, 0, 0};
    aRect disabledRect{0, 0, 0, 0};
    aRect hoverRect{0, 0, 0, 0};
    aRect pushedRect{0, 0, 0, 0};
    // Whether a picture that cannot be drawn has been logged, per picture
    // (normal, disabled, hover, pushed); a new picture is told again.
    bool reported[4] = {false, false, false, false};

    Property propImage;
    Property propImageRect;
    Property propLayout;
    Property propGlyphCount;
    Property propNormalImage;
    Property propDisabledImage;
    Property propHoverImage;
    Property propPushedImage;
    Property propNormalRect;
    Property propDisabledRect;
    Property propHoverRect;
    Property propPushedRect;
    Property propRotAngle;
    Property propRotCenter;
};

}  // namespace GUI
