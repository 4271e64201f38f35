#include "vorn/gui/WidgetFactory.h"

#include "vorn/gui/Widget.h"
#include "vorn/kernel/aLog.h"

namespace GUI {

WidgetFactory& WidgetFactory::Instance() {
    static WidgetFactory factory;
    return factory;
}

WidgetFactory::WidgetFactory() { RegisterWidgetClass<Widget>("widget"); }

Widget* WidgetFactory::NewWidget(const std::string& className, const std::string& widgetName) {
    const auto found = creators.find(className);
    if (found == creators.end()) {
        a_log("WidgetFactory::NewWidget - cannot create widget '%s' of unregistered class '%s'", widgetName.c_str(),
              className.c_str());
        return nullptr;
    }
    Widget* widget = found->second(widgetName);
    a_log("Created new %s '%s'", widget->GetClassName().c_str(), widgetName.c_str());
    return widget;
}

}  // namespace GUI
