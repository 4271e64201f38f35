#pragma once

#include "vorn/gui/Widget.h"

namespace GUI {

class Style;

// The frame of the dialogs and panels of GUI scripts: a widget drawn with a
// normal style, a hover style that fades in over it while the mouse is over
// the window, and a disabled style. With Drag set the left button drags the
// window inside its parent; the point grabbed never leaves the parent.
class Window : public Widget {
public:
    explicit Window(const std::string& name);
    ~Window() override = default;

    static Widget* Create(const std::string& name) { return new Window(name); }

    void EndFillProperties() override;
    std::string GetClassName() const override { return "Window"; }
    bool IsClassA(const std::string& name) const override { return name == "Window" || Widget::IsClassA(name); }
    void RenderSelf() override;
    // Where its look (the normal style, or the disabled one while disabled)
    // is opaque, at full alpha.
    bool GetOpaqueRect(aRect& area) const override;
    void OnMouseMove(MouseEventArgs& args) override;
    void OnMouseDown(MouseEventArgs& args) override;
    void OnMouseUp(MouseEventArgs& args) override;

    virtual void OnDragStarted(WidgetEventArgs& args);
    virtual void OnDragging(WidgetEventArgs& args);
    virtual void OnDragFinished(WidgetEventArgs& args);

    void SetDragEnabled(bool on) { dragEnabled = on; }
    bool IsDragEnabled() const { return dragEnabled; }
    bool IsDragging() const { return dragging; }
    // Styles stay owned by the GUI server; null draws nothing for that look.
    void SetNormalStyle(Style* style) { normalStyle = style; }
    void SetHoverStyle(Style* style) { hoverStyle = style; }
    void SetDisabledStyle(Style* style) { disabledStyle = style; }
    Style* GetNormalStyle() const { return normalStyle; }
    Style* GetHoverStyle() const { return hoverStyle; }
    Style* GetDisabledStyle() const { return disabledStyle; }

    static constexpr const char* EventDragStarted = "DragStarted";
    static constexpr const char* EventDragging = "Dragging";
    static constexpr const char* EventDragFinished = "DragFinished";

private:
    bool dragEnabled = false;
    bool dragging = false;
    Style* normalStyle = nullptr;
    Style* hoverStyle = nullptr;
    Style* disabledStyle = nullptr;
    // The mouse in the parent's coordinates at the last drag step.
    int anchorX = 0;
    int anchorY = 0;

    Property propDrag;
    Property propNormalStyle;
    Property propHoverStyle;
    Property propDisabledStyle;
};

}  // namespace GUI
