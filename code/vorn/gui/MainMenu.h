#pragma once

#include "vorn/gui/MenuBase.h"

namespace GUI {

// A main menu as GUI scripts name it: a plain container that adds a class
// name and draws nothing of its own.
class MainMenu : public MenuBase {
public:
    explicit MainMenu(const std::string& name) : MenuBase(name) {}
    ~MainMenu() override = default;

    static Widget* Create(const std::string& name) { return new MainMenu(name); }

    std::string GetClassName() const override { return "MainMenu"; }
    bool IsClassA(const std::string& name) const override { return name == "MainMenu" || MenuBase::IsClassA(name); }
    void RenderSelf() override {}
};

}  // namespace GUI
