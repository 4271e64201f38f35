#pragma once

#include "vorn/gui/Checkbox.h"

namespace GUI {

// A check box that a click only checks. Checking it unchecks the checked
// radio buttons of the same group among its siblings (group 0 is no group).
// It raises no CheckChanged: its subscribers use Click or read IsChecked.
class RadioButton : public Checkbox {
public:
    explicit RadioButton(const std::string& name);
    ~RadioButton() override = default;

    static Widget* Create(const std::string& name) { return new RadioButton(name); }

    void EndFillProperties() override;
    std::string GetClassName() const override { return "RadioButton"; }
    bool IsClassA(const std::string& name) const override { return name == "RadioButton" || Checkbox::IsClassA(name); }
    void OnMouseClick(MouseEventArgs& args) override;
    void OnMouseDoubleClick(MouseEventArgs& args) override;
    // The group rule.
    void OnCheckChanged(WidgetEventArgs& args) override;

    void SetGroupID(int id) { groupID = id; }
    int GetGroupID() const { return groupID; }

private:
    int32_t groupID = 0;

    Property propGroupID;
};

}  // namespace GUI
