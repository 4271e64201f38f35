#pragma once

#include <map>
#include <string>

#include "vorn/gui/Event.h"
#include "vorn/kernel/a_types.h"

namespace GUI {

// The named events of an object; names match without regard to case. The
// set owns its events.
class EventSet {
public:
    EventSet() = default;
    virtual ~EventSet();
    EventSet(const EventSet&) = delete;
    EventSet& operator=(const EventSet&) = delete;

    // A name that exists already (in any case) keeps its event and is logged.
    void AddEvent(const std::string& name);
    // Subscribes the handle to the named event. For a name without an event
    // it logs and returns an inert record, which the caller releases like
    // any other; the caller's handle is not kept.
    Event::Connection* SubscribeEvent(const std::string& name, const Subscriber& subscriber);
    // Launches the named event; a name without an event is logged.
    void LaunchEvent(const std::string& name, EventArgs& args);

private:
    std::map<std::string, Event*, map_nocase_compare> events;
};

}  // namespace GUI
