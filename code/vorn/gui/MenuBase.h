#pragma once

#include "vorn/gui/Widget.h"

namespace GUI {

// The base of the main menu and the popup menu. Like them it is a plain
// container for scripts: it adds a class name and draws nothing of its own.
class MenuBase : public Widget {
public:
    explicit MenuBase(const std::string& name) : Widget(name) {}
    ~MenuBase() override = default;

    std::string GetClassName() const override { return "MenuBase"; }
    bool IsClassA(const std::string& name) const override { return name == "MenuBase" || Widget::IsClassA(name); }
    void RenderSelf() override {}
};

}  // namespace GUI
