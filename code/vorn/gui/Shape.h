#pragma once

#include <cstdint>

#include "device/D3DXCOLOR.h"
#include "vorn/gui/Widget.h"

class aGDI;

namespace GUI {

// A filled rectangle or ellipse with an outline of a pen width, filling the
// widget's rectangle. Its colours are drawn as they are: the widget's alpha
// and fading leave them alone.
class Shape : public Widget {
public:
    enum ShapeStyle { SS_RECTANGLE = 0, SS_ELLIPSE = 1 };

    explicit Shape(const std::string& name);
    ~Shape() override;

    static Widget* Create(const std::string& name) { return new Shape(name); }

    void EndFillProperties() override;
    std::string GetClassName() const override { return "Shape"; }
    bool IsClassA(const std::string& name) const override { return name == "Shape" || Widget::IsClassA(name); }
    void RenderSelf() override;

    void SetShapeStyle(ShapeStyle style) { shapeStyle = style; }
    ShapeStyle GetShapeStyle() const { return shapeStyle; }
    void SetPenWidth(float width) { penWidth = width; }
    void SetPenColor(uint32_t colour) { penColour = colour; }
    void SetFillColor(uint32_t colour) { fillColour = colour; }

    // "ellipse" (any case) 1, anything else 0.
    static ShapeStyle StringToShapeStyle(const char* text);

private:
    D3DXCOLOR penColour{1, 1, 1, 1};
    D3DXCOLOR fillColour{1, 1, 1, 1};
    ShapeStyle shapeStyle = SS_RECTANGLE;
    float penWidth = 1.0f;

    Property propShapeStyle;
    Property propPenWidth;
    Property propPenColor;
    Property propFillColor;

    // One drawer for all shapes, made at the first draw and kept while any
    // shape exists.
    static inline aGDI* s_gdi = nullptr;
    static inline int s_shapeCount = 0;
};

}  // namespace GUI
