#pragma once

#include <cstdint>

#include "device/D3DXCOLOR.h"
#include "device/D3DXVECTOR2.h"
#include "vorn/gui/Widget.h"

class aImage;

namespace GUI {

// A part of an image stretched over the widget's rectangle, tinted and
// rotated, with a second image for the disabled state. A widget without a
// size takes the size of its normal part.
class StaticImage : public Widget {
public:
    explicit StaticImage(const std::string& name);
    ~StaticImage() override;

    static Widget* Create(const std::string& name) { return new StaticImage(name); }

    void EndFillProperties() override;
    std::string GetClassName() const override { return "StaticImage"; }
    bool IsClassA(const std::string& name) const override { return name == "StaticImage" || Widget::IsClassA(name); }
    void RenderSelf() override;

    // The widget keeps its own handle on the image (sharing its picture)
    // and the part of it, the whole image without one.
    void SetNormalImage(aImage* image, aRect* rect);
    void SetDisabledImage(aImage* image, aRect* rect);
    // Red, green and blue tint the image; its alpha is not used (the
    // widget's alpha is).
    void SetColor(uint32_t colour) { this->colour = colour; }
    void SetRotationAngle(float degrees) { angle = degrees; }
    // Null removes the centre.
    void SetRotationCenter(const D3DXVECTOR2* centre);

    aImage* GetNormalImage() const { return normalImage; }
    const aRect& GetNormalRect() const { return normalRect; }
    aImage* GetDisabledImage() const { return disabledImage; }
    const aRect& GetDisabledRect() const { return disabledRect; }

private:
    aImage* normalImage = nullptr;
    aImage* disabledImage = nullptr;
    aRect normalRect{0, 0, 0, 0};
    aRect disabledRect{0, 0, 0, 0};
    // Whether a picture that cannot be drawn has been logged, normal and
    // disabled; a new picture is told again.
    bool normalReported = false;
    bool disabledReported = false;
    D3DXCOLOR colour{1, 1, 1, 1};
    float angle = 0;
    D3DXVECTOR2 centre;
    bool hasCentre = false;

    Property propNormalImage;
    Property propNormalRect;
    Property propDisabledImage;
    Property propDisabledRect;
    Property propColor;
    Property propRotAngle;
    Property propRotCenter;
};

}  // namespace GUI
