#pragma once

#include "vorn/gui/EventArgs.h"

namespace GUI {

class Widget;

// Arguments of an event that belongs to a widget.
class WidgetEventArgs : public EventArgs {
public:
    explicit WidgetEventArgs(Widget* sender) : widget(sender) {}

    // The object itself, so that a temporary can be handed to an operation
    // that takes a non-const reference.
    WidgetEventArgs& ref() { return *this; }

    Widget* widget;
};

}  // namespace GUI
