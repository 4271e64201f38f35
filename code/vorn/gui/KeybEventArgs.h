#pragma once

#include <cstdint>

#include "vorn/gui/WidgetEventArgs.h"

namespace GUI {

// Arguments of the key events. The constructor sets only the widget; the
// sender fills the rest.
class KeybEventArgs : public WidgetEventArgs {
public:
    explicit KeybEventArgs(Widget* sender) : WidgetEventArgs(sender) {}

    // 1 shift, 2 control, 4 command, 8 caps lock.
    uint32_t systemKeys = 0;
    // The platform's virtual key code.
    int32_t keyCode = 0;
    // The character typed, 0 for none: any Unicode character when it comes
    // from the typed text (key code KeyCode::None), else the key's own
    // character on the US layout.
    wchar_t character = 0;
};

}  // namespace GUI
