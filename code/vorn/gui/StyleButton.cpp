/*
 * Draws a button as one of four frame styles stretched over its screen rectangle, then its caption
 * on top. EndFillProperties lets the base class apply its properties first, then resolves the
 * modified style names through the GUI server. RenderSelf picks disabled (the button or any
 * ancestor), then pushed, then hover faded over normal, else normal.
 */
#include "vorn/gui/StyleButton.h"

#include "device/D3DXCOLOR.h"
#include "vorn/gui/Server.h"
#include "vorn/gui/Style.h"

namespace GUI {

StyleButton::StyleButton(const std::string& name) : ButtonBase(name) {
    AddProperty("NormalStyle", &propNormalStyle);
    AddProperty("DisabledStyle", &propDisabledStyle);
    AddProperty("HoverStyle", &propHoverStyle);
    AddProperty("PushedStyle", &propPushedStyle);
}

void StyleButton::EndFillProperties() {
    const std::weak_ptr<void> alive = GetLifeToken();
    ButtonBase::EndFillProperties();
    // The base setters launch events; if a subscriber deleted the button, no member is touched.
    if (alive.expired()) return;
    Server* server = Server::getSingletonPtr();
    const auto style = [&](const Property& property) {
        // Without a server the look is cleared to null, and a null style draws nothing.
        return server != nullptr ? server->GetStyle(property.Get()) : nullptr;
    };
    if (propNormalStyle.IsModified()) SetNormalStyle(style(propNormalStyle));
    if (propDisabledStyle.IsModified()) SetDisabledStyle(style(propDisabledStyle));
    if (propHoverStyle.IsModified()) SetHoverStyle(style(propHoverStyle));
    if (propPushedStyle.IsModified()) SetPushedStyle(style(propPushedStyle));
}

void StyleButton::RenderSelf() {
    aRect target = GetScreenRect();
    const float alpha = GetAlpha(false);
    const auto draw = [&](Style* style, float a) {
        if (style != nullptr) style->Render(&target, D3DXCOLOR(1, 1, 1, a));
    };
    if (!IsEnabled(false) && disabledStyle != nullptr) {
        draw(disabledStyle, alpha);
    } else if (IsPushed() && pushedStyle != nullptr) {
        draw(pushedStyle, alpha);
    } else if (GetFadeInTime() != 0 || GetFadeOutTime() != 0) {
        // The hover look fades in over the normal one.
        draw(normalStyle, alpha);
        // With any fade time, hover is laid over normal with its alpha scaled by the fade state:
        // alpha 0.8 at fade 0.5 draws hover at 0.4.
        draw(hoverStyle, alpha * GetFadeState());
    } else if (GetFadeState() == 1 && hoverStyle != nullptr) {
        // Without fade times, hover shows only once fadeState is 1, which UpdateSelf sets at once
        // while the mouse is over.
        draw(hoverStyle, alpha);
    } else {
        draw(normalStyle, alpha);
    }
    DrawCaption(target);
}

}  // namespace GUI
