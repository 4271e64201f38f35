#pragma once

#include <string>
#include <vector>

#include "vorn/gui/ButtonBase.h"

namespace GUI {

// A caption button that steps through a list of option texts, one step a
// left click (after the last option comes the first), and draws the present
// option at its right edge. Before the first click no option is chosen.
class OptionButton : public ButtonBase {
public:
    explicit OptionButton(const std::string& name);
    ~OptionButton() override = default;

    static Widget* Create(const std::string& name) { return new OptionButton(name); }

    std::string GetClassName() const override { return "OptionButton"; }
    bool IsClassA(const std::string& name) const override {
        return name == "OptionButton" || ButtonBase::IsClassA(name);
    }
    void RenderSelf() override;
    void OnMouseClick(MouseEventArgs& args) override;

    virtual void OnOptionChanged(WidgetEventArgs& args);

    // Appends an option; the chosen one stays as it is.
    void AddOption(const std::wstring& option) { options.push_back(option); }
    int GetOptionsCount() const { return static_cast<int>(options.size()); }
    // The index of the chosen option, -1 for none.
    int GetCurrentOption() const { return current; }

    static constexpr const char* EventOptionChanged = "OptionChanged";

private:
    int32_t current = -1;
    std::vector<std::wstring> options;
};

}  // namespace GUI
