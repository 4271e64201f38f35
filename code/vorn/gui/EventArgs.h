#pragma once

namespace GUI {

// The arguments of an event, built by the sender on the stack and handed to
// every subscriber. `handled` ends true when any subscriber (or the sender
// before the launch) said so.
class EventArgs {
public:
    EventArgs() = default;
    virtual ~EventArgs() = default;

    bool handled = false;
};

}  // namespace GUI
