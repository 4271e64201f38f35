#pragma once

#include "vorn/gui/MenuBase.h"

namespace GUI {

// A popup menu as GUI scripts name it: a plain container that adds a class
// name and draws nothing of its own.
class PopupMenu : public MenuBase {
public:
    explicit PopupMenu(const std::string& name) : MenuBase(name) {}
    ~PopupMenu() override = default;

    static Widget* Create(const std::string& name) { return new PopupMenu(name); }

    std::string GetClassName() const override { return "PopupMenu"; }
    bool IsClassA(const std::string& name) const override { return name == "PopupMenu" || MenuBase::IsClassA(name); }
    void RenderSelf() override {}
};

}  // namespace GUI
