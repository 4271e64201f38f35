#pragma once

#include <map>
#include <string>

#include "vorn/kernel/a_types.h"

namespace GUI {

class Widget;

// Makes widgets by the class word of a GUI script's widget section. Class
// names match without regard to case. There is one factory, made on first
// use; every widget class registers itself under its script name.
class WidgetFactory {
public:
    using Creator = Widget* (*)(const std::string& name);

    static WidgetFactory& Instance();

    virtual ~WidgetFactory() = default;
    WidgetFactory(const WidgetFactory&) = delete;
    WidgetFactory& operator=(const WidgetFactory&) = delete;

    // Registers T::Create under the name; false, changing nothing, when the
    // name (in any case) is taken.
    template <class T>
    bool RegisterWidgetClass(const std::string& name) {
        return creators.emplace(name, &T::Create).second;
    }

    // Whether a class is registered under the name (in any case).
    bool IsRegistered(const std::string& className) const { return creators.find(className) != creators.end(); }

    // A new widget of the class, owned by the caller; null (logged) for a
    // class that is not registered. The note ends the log line: where the
    // class was asked for, such as the GUI script being read.
    Widget* NewWidget(const std::string& className, const std::string& widgetName, const std::string& note = "");

private:
    WidgetFactory();

    std::map<std::string, Creator, map_nocase_compare> creators;
};

}  // namespace GUI
