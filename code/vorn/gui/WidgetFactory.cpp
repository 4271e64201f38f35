/*
 * Builds the single widget factory, fills its table of script class names with the toolkit's
 * creators, and turns a class name read from a GUI script into a new widget. Instance makes the
 * factory on its first call, and the constructor registers every class before any lookup can run.
 * NewWidget then looks the name up in the case-insensitive table and calls the creator stored
 * there.
 */
#include "vorn/gui/WidgetFactory.h"

#include "vorn/gui/Checkbox.h"
#include "vorn/gui/Editbox.h"
#include "vorn/gui/ImageButton.h"
#include "vorn/gui/Listbox.h"
#include "vorn/gui/MainMenu.h"
#include "vorn/gui/Memo.h"
#include "vorn/gui/MenuItem.h"
#include "vorn/gui/OptionButton.h"
#include "vorn/gui/PopupMenu.h"
#include "vorn/gui/RadioButton.h"
#include "vorn/gui/Scrollbar.h"
#include "vorn/gui/Shape.h"
#include "vorn/gui/Slider.h"
#include "vorn/gui/Spinner.h"
#include "vorn/gui/StaticAnim.h"
#include "vorn/gui/StaticImage.h"
#include "vorn/gui/StaticText.h"
#include "vorn/gui/StyleButton.h"
#include "vorn/gui/Tooltip.h"
#include "vorn/gui/Widget.h"
#include "vorn/gui/Window.h"
#include "vorn/kernel/aLog.h"

namespace GUI {

WidgetFactory& WidgetFactory::Instance() {
    // A function-local static is built once, on the first call, and the language runs that
    // construction only once even when threads reach it together.
    static WidgetFactory factory;
    return factory;
}

// The toolkit's classes under their script names.
WidgetFactory::WidgetFactory() {
    // The return values are ignored, and none of these calls is refused because every name in this
    // list differs.
    RegisterWidgetClass<Checkbox>("checkbox");
    RegisterWidgetClass<Editbox>("editbox");
    RegisterWidgetClass<ImageButton>("imagebutton");
    RegisterWidgetClass<Listbox>("listbox");
    RegisterWidgetClass<MainMenu>("mainmenu");
    RegisterWidgetClass<Memo>("memo");
    RegisterWidgetClass<MenuItem>("menuitem");
    RegisterWidgetClass<OptionButton>("optionbutton");
    RegisterWidgetClass<PopupMenu>("popupmenu");
    RegisterWidgetClass<RadioButton>("radiobutton");
    RegisterWidgetClass<Scrollbar>("scrollbar");
    RegisterWidgetClass<Shape>("shape");
    RegisterWidgetClass<Slider>("slider");
    RegisterWidgetClass<Spinner>("spinner");
    RegisterWidgetClass<StaticAnim>("staticanim");
    RegisterWidgetClass<StaticImage>("staticimage");
    RegisterWidgetClass<StaticText>("statictext");
    RegisterWidgetClass<StyleButton>("stylebutton");
    RegisterWidgetClass<Tooltip>("tooltip");
    RegisterWidgetClass<Widget>("widget");
    RegisterWidgetClass<Window>("window");
}

Widget* WidgetFactory::NewWidget(const std::string& className, const std::string& widgetName, const std::string& note) {
    const auto found = creators.find(className);
    if (found == creators.end()) {
        a_log("WidgetFactory::NewWidget - cannot create widget '%s' of unregistered class '%s'%s", widgetName.c_str(),
              className.c_str(), note.c_str());
        return nullptr;
    }
    // The creator is the T::Create that was registered, and the caller owns the widget it returns.
    Widget* widget = found->second(widgetName);
    a_log("Created new %s '%s'", widget->GetClassName().c_str(), widgetName.c_str());
    return widget;
}

}  // namespace GUI
