#pragma once

#include "vorn/gui/Widget.h"

namespace GUI {

// A menu item as GUI scripts name it: a plain container that adds a class
// name and draws nothing of its own.
class MenuItem : public Widget {
public:
    explicit MenuItem(const std::string& name) : Widget(name) {}
    ~MenuItem() override = default;

    static Widget* Create(const std::string& name) { return new MenuItem(name); }

    std::string GetClassName() const override { return "MenuItem"; }
    bool IsClassA(const std::string& name) const override { return name == "MenuItem" || Widget::IsClassA(name); }
    void RenderSelf() override {}
};

}  // namespace GUI
