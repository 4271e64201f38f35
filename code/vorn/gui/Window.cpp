/*
 * Draws a window from up to three styles owned by the server and lets the left button drag the
 * window across its parent. Script properties become styles and the drag flag only in
 * EndFillProperties, and only when they were modified, so values set through the setters survive a
 * fill that leaves those properties alone. A drag runs in three steps: a press inside the parent
 * sets the anchor, each move shifts the window by the anchor's change, and the left-button release
 * ends the drag. Each mouse handler runs the base handler first and stops if the life token has
 * expired.
 */
#include "vorn/gui/Window.h"

#include <algorithm>

#include "device/D3DXCOLOR.h"

#include "vorn/gui/Server.h"
#include "vorn/gui/Style.h"

namespace GUI {

Window::Window(const std::string& name) : Widget(name) {
    AddProperty("Drag", &propDrag);
    AddProperty("NormalStyle", &propNormalStyle);
    AddProperty("HoverStyle", &propHoverStyle);
    AddProperty("DisabledStyle", &propDisabledStyle);
    AddEvent(EventDragStarted);
    AddEvent(EventDragging);
    AddEvent(EventDragFinished);
}

void Window::EndFillProperties() {
    // The base call can end with this widget destroyed, and the weak token shows it, so no member
    // may be touched after that.
    const std::weak_ptr<void> alive = GetLifeToken();
    Widget::EndFillProperties();
    if (alive.expired()) return;
    Server* server = Server::getSingletonPtr();
    const auto style = [&](const Property& property) {
        // Without a GUI server the style is null, and that look draws nothing.
        return server != nullptr ? server->GetStyle(property.Get()) : nullptr;
    };
    if (propNormalStyle.IsModified()) normalStyle = style(propNormalStyle);
    if (propHoverStyle.IsModified()) hoverStyle = style(propHoverStyle);
    if (propDisabledStyle.IsModified()) disabledStyle = style(propDisabledStyle);
    if (propDrag.IsModified()) dragEnabled = propDrag.GetBool();
}

void Window::RenderSelf() {
    aRect target = GetScreenRect();
    const float alpha = GetAlpha(false);
    const auto white = [](float a) { return static_cast<uint32_t>(D3DXCOLOR(1, 1, 1, a)); };
    // A disabled window that has a disabled style shows that style alone; without one it falls
    // through to the normal and hover looks.
    if (!IsEnabled(false) && disabledStyle != nullptr) {
        disabledStyle->Render(&target, white(alpha));
        return;
    }
    // For example, alpha 0.8 with a fade state of 0.5 draws the normal look at 0.8 and the hover
    // look at 0.4.
    if (normalStyle != nullptr) normalStyle->Render(&target, white(alpha));
    // The hover look fades in over the normal one.
    if (hoverStyle != nullptr) hoverStyle->Render(&target, white(alpha * GetFadeState()));
}

bool Window::GetOpaqueRect(aRect& area) const {
    const Style* look = !IsEnabled(false) && disabledStyle != nullptr ? disabledStyle : normalStyle;
    // Only a window at full alpha can hide what lies under it, and the hover look is never
    // counted.
    return look != nullptr && GetAlpha(false) >= 1.0f && look->GetOpaqueRect(GetScreenRect(), area);
}

void Window::OnMouseDown(MouseEventArgs& args) {
    const std::weak_ptr<void> alive = GetLifeToken();
    Widget::OnMouseDown(args);
    if (alive.expired() || !dragEnabled || args.button != 0) return;
    Widget* parent = GetParent();
    if (parent == nullptr) return;
    // Client coordinates become the parent's: with an offset of 100 and a press at x 5, the anchor
    // is 105.
    const int x = ClientToParentX() + args.x;
    const int y = ClientToParentY() + args.y;
    // Only a point that the parent holds can be dragged.
    if (!parent->Contains(x, y)) return;
    anchorX = x;
    anchorY = y;
    dragging = true;
    WidgetEventArgs dragArgs(this);
    OnDragStarted(dragArgs);
}

void Window::OnMouseMove(MouseEventArgs& args) {
    const std::weak_ptr<void> alive = GetLifeToken();
    Widget::OnMouseMove(args);
    if (alive.expired() || !dragging || (args.dx == 0 && args.dy == 0)) return;
    Widget* parent = GetParent();
    if (parent == nullptr) return;
    // The grabbed point stays on the parent: beyond its edge the window
    // waits where the point lies on the last row or column.
    const int x = std::clamp(ClientToParentX() + args.x, 0, std::max(parent->GetWidth() - 1, 0));
    // The max with 0 keeps the clamp's upper bound from falling below its lower bound when the
    // parent has zero width or height.
    const int y = std::clamp(ClientToParentY() + args.y, 0, std::max(parent->GetHeight() - 1, 0));
    // The window moves by the anchor's change: from anchor 105 to a mouse at 110 it moves 5 right,
    // and in a parent 300 wide a mouse at 320 counts as 299.
    SetPosition(GetX() + x - anchorX, GetY() + y - anchorY);
    // SetPosition can end with this widget destroyed, so the token is checked again before any
    // member is written.
    if (alive.expired()) return;
    anchorX = x;
    anchorY = y;
    WidgetEventArgs dragArgs(this);
    OnDragging(dragArgs);
}

void Window::OnMouseUp(MouseEventArgs& args) {
    const std::weak_ptr<void> alive = GetLifeToken();
    Widget::OnMouseUp(args);
    // Only a left-button release ends a drag; releasing another button leaves the drag going.
    if (alive.expired() || !dragging || args.button != 0) return;
    dragging = false;
    WidgetEventArgs dragArgs(this);
    OnDragFinished(dragArgs);
}

void Window::OnDragStarted(WidgetEventArgs& args) { LaunchEvent(EventDragStarted, args); }

void Window::OnDragging(WidgetEventArgs& args) { LaunchEvent(EventDragging, args); }

void Window::OnDragFinished(WidgetEventArgs& args) { LaunchEvent(EventDragFinished, args); }

}  // namespace GUI
