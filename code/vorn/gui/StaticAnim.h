#pragma once

#include <cstdint>

#include "device/D3DXCOLOR.h"
#include "device/D3DXVECTOR2.h"
#include "vorn/gfx/aAnim.h"
#include "vorn/gui/Widget.h"

namespace GUI {

// A frame animation cut from an image, played while the tree updates and
// stretched over the widget's rectangle, with a second animation for the
// disabled state. A widget without a size takes the size of its frames.
class StaticAnim : public Widget {
public:
    explicit StaticAnim(const std::string& name);
    ~StaticAnim() override = default;

    static Widget* Create(const std::string& name) { return new StaticAnim(name); }

    void EndFillProperties() override;
    std::string GetClassName() const override { return "StaticAnim"; }
    bool IsClassA(const std::string& name) const override { return name == "StaticAnim" || Widget::IsClassA(name); }
    void RenderSelf() override;
    // Also while hidden or disabled, the animations play on.
    void UpdateSelf(float dt) override;

    // Red, green and blue tint the frames; the alpha is the widget's.
    void SetColor(uint32_t colour) { this->colour = colour; }
    void SetRotationAngle(float degrees) { angle = degrees; }
    // Null removes the centre.
    void SetRotationCenter(const D3DXVECTOR2* centre);

    // The animation mode of an AnimType text: loop unless "noloop", with
    // "pingpong" and "back" (the first three words, any case).
    static int StringToAnimMode(const std::string& text);

    const aAnim& GetNormalAnim() const { return normalAnim; }
    const aAnim& GetDisabledAnim() const { return disabledAnim; }

private:
    aAnim normalAnim;
    aAnim disabledAnim;
    // Whether an animation that cannot be drawn has been logged, normal and
    // disabled; one made again is told again.
    bool normalReported = false;
    bool disabledReported = false;
    D3DXCOLOR colour{1, 1, 1, 1};
    float angle = 0;
    D3DXVECTOR2 centre;
    bool hasCentre = false;

    Property propAnimType;
    Property propNumFrames;
    Property propFrameSize;
    Property propFPS;
    Property propStartFrame;
    Property propNormalImage;
    Property propNormalRect;
    Property propDisabledImage;
    Property propDisabledRect;
    Property propColor;
    Property propRotAngle;
    Property propRotCenter;
};

}  // namespace GUI
