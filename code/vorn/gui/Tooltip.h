#pragma once

#include "vorn/gui/Widget.h"

namespace GUI {

// A tooltip as GUI scripts name it: a plain container that adds a class
// name and draws nothing of its own.
class Tooltip : public Widget {
public:
    explicit Tooltip(const std::string& name) : Widget(name) {}
    ~Tooltip() override = default;

    static Widget* Create(const std::string& name) { return new Tooltip(name); }

    std::string GetClassName() const override { return "Tooltip"; }
    bool IsClassA(const std::string& name) const override { return name == "Tooltip" || Widget::IsClassA(name); }
    void RenderSelf() override {}
};

}  // namespace GUI
