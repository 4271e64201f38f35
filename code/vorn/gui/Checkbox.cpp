/*
 * Gives an ImageButton a checked state. The Checked and RightAlign properties set it up,
 * Initialize finds the check-mark child, a left click or double click toggles the state, and
 * RenderSelf draws the box beside the caption. After each call that may destroy the checkbox (the
 * base handlers, the change of the check widget's visibility, the CheckChanged event), the code
 * checks the life token and stops if the checkbox has gone.
 */
#include "vorn/gui/Checkbox.h"

#include <algorithm>

#include "vorn/kernel/aLog.h"

namespace GUI {

Checkbox::Checkbox(const std::string& name) : ImageButton(name) {
    AddEvent(EventCheckChanged);
    AddProperty("Checked", &propChecked);
    AddProperty("RightAlign", &propRightAlign);
}

void Checkbox::EndFillProperties() {
    const std::weak_ptr<void> alive = GetLifeToken();
    ImageButton::EndFillProperties();
    if (alive.expired()) return;
    if (propChecked.IsModified()) {
        // SetChecked may raise CheckChanged, whose handler may destroy this widget.
        SetChecked(propChecked.GetBool());
        if (alive.expired()) return;
    }
    if (propRightAlign.IsModified()) SetRightAligned(propRightAlign.GetBool());
}

void Checkbox::Initialize() {
    ImageButton::Initialize();
    checkWidget = GetChild(GetName() + "_auto_check", true);
    // The token is kept so that SetChecked can tell when the check widget has been destroyed and
    // stop using the pointer.
    checkWidgetLife = checkWidget != nullptr ? checkWidget->GetLifeToken() : std::weak_ptr<void>();
    if (checkWidget != nullptr)
        checkWidget->SetVisible(checked);
    else
        a_log("Checkbox::Initialize - Check widget for checkbox '%s' not found", GetName().c_str());
}

void Checkbox::SetChecked(bool on) {
    // A check widget that has been destroyed is forgotten, never dereferenced.
    if (checkWidget != nullptr && checkWidgetLife.expired()) checkWidget = nullptr;
    const std::weak_ptr<void> alive = GetLifeToken();
    if (checkWidget != nullptr) {
        checkWidget->SetVisible(on);
        if (alive.expired()) return;
    }
    // The event is raised only when the state really changes, so setting the same value twice
    // raises nothing.
    if (on == checked) return;
    checked = on;
    WidgetEventArgs args(this);
    OnCheckChanged(args);
}

void Checkbox::OnCheckChanged(WidgetEventArgs& args) { LaunchEvent(EventCheckChanged, args); }

void Checkbox::OnMouseClick(MouseEventArgs& args) {
    const std::weak_ptr<void> alive = GetLifeToken();
    // Only the left button toggles; every button still goes on to the image button's handler.
    if (args.button == 0) {
        SetChecked(!checked);
        if (alive.expired()) return;
    }
    ImageButton::OnMouseClick(args);
}

void Checkbox::OnMouseDoubleClick(MouseEventArgs& args) {
    const std::weak_ptr<void> alive = GetLifeToken();
    if (args.button == 0) {
        SetChecked(!checked);
        if (alive.expired()) return;
    }
    ImageButton::OnMouseDoubleClick(args);
}

void Checkbox::RenderSelf() {
    const aRect screen = GetScreenRect();
    // The box takes the size of the normal picture's rectangle.
    const int glyphW = GetNormalRect().w;
    const int glyphH = GetNormalRect().h;
    // The box: a normal-picture-sized rectangle at the left or right edge,
    // centred vertically.
    aRect box = screen;
    if (rightAligned) box.x = static_cast<int16_t>(screen.x + screen.w - glyphW);
    box.y = static_cast<int16_t>(screen.y + (screen.h - glyphH) / 2);
    box.w = static_cast<uint16_t>(glyphW);
    box.h = static_cast<uint16_t>(glyphH);
    DrawImage(box);

    // The caption beside it; a box wider than the widget leaves it no room.
    aRect caption = screen;
    if (!rightAligned) caption.x = static_cast<int16_t>(screen.x + glyphW);
    // A box wider than the widget would make the width negative, so it is clamped to 0. When the
    // box is on the right, the caption keeps its left edge and only loses the box's width.
    caption.w = static_cast<uint16_t>(std::max(0, screen.w - glyphW));
    DrawCaption(caption);
}

}  // namespace GUI
