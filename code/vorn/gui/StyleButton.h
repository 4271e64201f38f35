#pragma once

#include "vorn/gui/ButtonBase.h"

namespace GUI {

class Style;

// A button drawn with one frame style per look (normal, pushed, hover,
// disabled), stretched over the button, then the caption over it. The looks
// are chosen as the image button chooses its pictures. The styles belong to
// the GUI server.
class StyleButton : public ButtonBase {
public:
    explicit StyleButton(const std::string& name);
    ~StyleButton() override = default;

    static Widget* Create(const std::string& name) { return new StyleButton(name); }

    void EndFillProperties() override;
    std::string GetClassName() const override { return "StyleButton"; }
    bool IsClassA(const std::string& name) const override {
        return name == "StyleButton" || ButtonBase::IsClassA(name);
    }
    void RenderSelf() override;

    void SetNormalStyle(Style* style) { normalStyle = style; }
    void SetDisabledStyle(Style* style) { disabledStyle = style; }
    void SetHoverStyle(Style* style) { hoverStyle = style; }
    void SetPushedStyle(Style* style) { pushedStyle = style; }
    Style* GetNormalStyle() const { return normalStyle; }
    Style* GetDisabledStyle() const { return disabledStyle; }
    Style* GetHoverStyle() const { return hoverStyle; }
    Style* GetPushedStyle() const { return pushedStyle; }

private:
    Style* normalStyle = nullptr;
    Style* disabledStyle = nullptr;
    Style* hoverStyle = nullptr;
    Style* pushedStyle = nullptr;

    Property propNormalStyle;
    Property propDisabledStyle;
    Property propHoverStyle;
    Property propPushedStyle;
};

}  // namespace GUI
