/*
 * Holds an object's named events in a case-insensitive map that owns them; events are added,
 * subscribed to and launched by name, and an unknown name is logged instead of failing.
 */
#include "vorn/gui/EventSet.h"

#include "vorn/kernel/aLog.h"

namespace GUI {

EventSet::~EventSet() {
    // A launch still running on a deleted event sees it gone and stops.
    for (auto& [name, event] : events) delete event;
}

void EventSet::AddEvent(const std::string& name) {
    if (events.find(name) != events.end()) {
        a_log("EventSet::AddEvent - event %s already exists", name.c_str());
        return;
    }
    events.emplace(name, new Event(name));
}

Event::Connection* EventSet::SubscribeEvent(const std::string& name, const Subscriber& subscriber) {
    const auto found = events.find(name);
    if (found == events.end()) {
        a_log("EventSet::SubscribeEvent - event %s not found", name.c_str());
        // The record has no event, so its release only deletes it.
        return new Event::Connection(nullptr, Subscriber(&subscribe_temp_func));
    }
    return found->second->Subscribe(subscriber);
}

void EventSet::LaunchEvent(const std::string& name, EventArgs& args) {
    const auto found = events.find(name);
    if (found == events.end()) {
        a_log("EventSet::LaunchEvent - event '%s' not found", name.c_str());
        return;
    }
    (*found->second)(args);
}

}  // namespace GUI
