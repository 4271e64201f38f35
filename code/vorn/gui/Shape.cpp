/*
 * Draws a filled rectangle or ellipse with an outline of the pen width inside the widget's
 * rectangle, using colours taken from the script in EndFillProperties. All shapes share one aGDI
 * drawer. The first RenderSelf creates it, and s_shapeCount, counted up in each constructor and
 * down in each destructor, deletes it when the last shape goes. The outline is drawn over the
 * fill, and the fill is inset by the pen width.
 */
#include "vorn/gui/Shape.h"

#include <strings.h>

#include "vorn/gfx/aGDI.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gui/Context.h"

namespace GUI {

Shape::Shape(const std::string& name) : Widget(name) {
    ++s_shapeCount;
    AddProperty("ShapeStyle", &propShapeStyle);
    AddProperty("PenWidth", &propPenWidth);
    AddProperty("PenColor", &propPenColor);
    AddProperty("FillColor", &propFillColor);
}

Shape::~Shape() {
    // The drawer is deleted when the last shape is destroyed. A shape made later creates a new one
    // at its first draw.
    if (--s_shapeCount == 0) {
        delete s_gdi;
        s_gdi = nullptr;
    }
}

Shape::ShapeStyle Shape::StringToShapeStyle(const char* text) {
    return strcasecmp(text, "ellipse") == 0 ? SS_ELLIPSE : SS_RECTANGLE;
}

void Shape::EndFillProperties() {
    const std::weak_ptr<void> alive = GetLifeToken();
    Widget::EndFillProperties();
    // Widget::EndFillProperties can delete this widget. The life token tells, so no member is
    // touched after that.
    if (alive.expired()) return;
    if (propShapeStyle.IsModified()) SetShapeStyle(StringToShapeStyle(propShapeStyle.Get().c_str()));
    if (propPenWidth.IsModified()) SetPenWidth(propPenWidth.GetFloat());
    if (propPenColor.IsModified()) SetPenColor(propPenColor.GetColor());
    if (propFillColor.IsModified()) SetFillColor(propFillColor.GetColor());
}

void Shape::RenderSelf() {
    if (s_gdi == nullptr) s_gdi = new aGDI();
    const float x = static_cast<float>(ClientToScreenX());
    const float y = static_cast<float>(ClientToScreenY());
    const float w = GetWidth();
    const float h = GetHeight();
    const float pw = penWidth;
    const float cx = x + w / 2, cy = y + h / 2;
    const float rx = w / 2, ry = h / 2;

    const uint32_t fill = fillColour;
    // The fill is skipped when the top byte of the packed colour (its alpha) is zero, so a
    // transparent fill costs nothing.
    if ((fill >> 24) != 0) {
        s_gdi->SetColor(fill);
        if (shapeStyle == SS_ELLIPSE)
            s_gdi->Ellipse(cx, cy, rx - pw, ry - pw, true);
        else if (aGraphServer* graph = Context::graphServer())
            // A shade over the screen is left out where an opaque picture
            // drawn later will lie.
            graph->drawUncovered(x + pw, y + pw, x + w - pw, y + h - pw,
                                 [&] { return s_gdi->Rect(x + pw, y + pw, w - 2 * pw, h - 2 * pw, true); });
        else
            s_gdi->Rect(x + pw, y + pw, w - 2 * pw, h - 2 * pw, true);
    }
    s_gdi->SetColor(penColour);
    if (shapeStyle == SS_ELLIPSE) {
        // The ring runs from the inner radii (rx - pw, ry - pw) out to the outer radii. For w =
        // 100 and pw = 2, it is the band between radius 48 and radius 50.
        s_gdi->Donut(cx, cy, rx - pw, ry - pw, cx, cy, rx, ry);
    } else {
        // The outline is four strips: left, top, right, bottom. For x = 10, w = 100 and pw = 2,
        // the right strip starts at 108. The corners are painted twice.
        s_gdi->Rect(x, y, pw, h, true);
        s_gdi->Rect(x, y, w, pw, true);
        s_gdi->Rect(x + w - pw, y, pw, h, true);
        s_gdi->Rect(x, y + h - pw, w, pw, true);
    }
}

}  // namespace GUI
