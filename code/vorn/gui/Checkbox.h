#pragma once

#include "vorn/gui/ImageButton.h"

namespace GUI {

// An image button with a checked state. Its pictures draw the box, at the
// left edge (or the right one with RightAlign) and centred vertically, the
// caption fills the rest of the widget, and a child widget named as the
// box followed by "_auto_check" draws the check mark: it is shown only
// while the box is checked. Each left click toggles the box; with
// MultiClick on, the second press of a quick sequence (a double click)
// toggles it again and a third does not.
class Checkbox : public ImageButton {
public:
    explicit Checkbox(const std::string& name);
    ~Checkbox() override = default;

    static Widget* Create(const std::string& name) { return new Checkbox(name); }

    void EndFillProperties() override;
    std::string GetClassName() const override { return "Checkbox"; }
    bool IsClassA(const std::string& name) const override { return name == "Checkbox" || ImageButton::IsClassA(name); }
    // Finds the check widget and shows it as the state says.
    void Initialize() override;
    void RenderSelf() override;
    void OnMouseClick(MouseEventArgs& args) override;
    void OnMouseDoubleClick(MouseEventArgs& args) override;

    // Shows or hides the check widget (on every call) and, when the state
    // changes, raises CheckChanged.
    virtual void SetChecked(bool checked);
    virtual void OnCheckChanged(WidgetEventArgs& args);

    bool IsChecked() const { return checked; }
    void SetRightAligned(bool on) { rightAligned = on; }
    bool IsRightAligned() const { return rightAligned; }
    Widget* GetCheckWidget() const { return checkWidget; }

    static constexpr const char* EventCheckChanged = "CheckChanged";

private:
    Widget* checkWidget = nullptr;
    // Keeps checkWidget from pointing to a widget that has gone.
    std::weak_ptr<void> checkWidgetLife;
    bool checked = false;
    bool rightAligned = false;

    Property propChecked;
    Property propRightAlign;
};

}  // namespace GUI
