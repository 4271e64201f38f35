#pragma once

#include <cstdint>

#include "vorn/gui/WidgetEventArgs.h"

namespace GUI {

// Arguments of the mouse events. The constructor sets only the widget; the
// sender fills the rest.
class MouseEventArgs : public WidgetEventArgs {
public:
    explicit MouseEventArgs(Widget* sender) : WidgetEventArgs(sender) {}

    // 1 shift, 2 control, 4 command, 8 caps lock.
    uint32_t systemKeys = 0;
    // 0 to 2, 0 the primary button; 3 for none.
    int32_t button = 0;
    float wheel = 0;
    // The mouse relative to the widget's top-left corner on the screen.
    int32_t x = 0;
    int32_t y = 0;
    // The mouse movement since the previous frame.
    int32_t dx = 0;
    int32_t dy = 0;
};

}  // namespace GUI
