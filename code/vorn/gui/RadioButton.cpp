#include "vorn/gui/RadioButton.h"

namespace GUI {

RadioButton::RadioButton(const std::string& name) : Checkbox(name) { AddProperty("GroupID", &propGroupID); }

void RadioButton::EndFillProperties() {
    const std::weak_ptr<void> alive = GetLifeToken();
    // Checked comes first, while the group is still unknown, so a script's
    // Checked unchecks no other button.
    Checkbox::EndFillProperties();
    if (alive.expired()) return;
    if (propGroupID.IsModified()) SetGroupID(propGroupID.GetInt());
}

void RadioButton::OnMouseClick(MouseEventArgs& args) {
    const std::weak_ptr<void> alive = GetLifeToken();
    if (args.button == 0 && !IsChecked()) {
        SetChecked(true);
        if (alive.expired()) return;
    }
    // Not the check box's: a click never unchecks a radio button.
    Widget::OnMouseClick(args);
}

void RadioButton::OnMouseDoubleClick(MouseEventArgs& args) {
    const std::weak_ptr<void> alive = GetLifeToken();
    if (args.button == 0 && !IsChecked()) {
        SetChecked(true);
        if (alive.expired()) return;
    }
    Widget::OnMouseDoubleClick(args);
}

void RadioButton::OnCheckChanged(WidgetEventArgs&) {
    Widget* parent = GetParent();
    if (!IsChecked() || groupID == 0 || parent == nullptr) return;
    const std::weak_ptr<void> parentLife = parent->GetLifeToken();
    for (unsigned i = 0; i < parent->GetChildCount(); ++i) {
        Widget* sibling = parent->GetChildByIndex(i);
        if (sibling == this || !sibling->IsClassA("RadioButton")) continue;
        auto* other = static_cast<RadioButton*>(sibling);
        if (other->groupID == groupID && other->IsChecked()) {
            other->SetChecked(false);
            // Its handlers may have changed the tree.
            if (parentLife.expired()) return;
        }
    }
}

}  // namespace GUI
