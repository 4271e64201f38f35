#pragma once

#include <string>
#include <vector>

#include "vorn/gui/EventArgs.h"
#include "vorn/gui/SubscriberTemplate.h"

namespace GUI {

// A named event: a list of subscribed handlers, called in the order they
// were subscribed when the event is launched. The event owns the connection
// records it hands out.
//
// A handler may end any subscription of the event while the event is being
// launched, its own included: a subscription ended during a launch is not
// called again, the others are each called once, and its record lives on
// until the outermost launch of the event has ended. A handler may also
// delete the object that owns the event; the launch then stops at once.
// Handlers subscribed during a launch are first called by the next launch.
class Event {
public:
    // One subscription. Its handle is a copy of the subscribed one.
    class Connection {
    public:
        // Ends the subscription (an inert record affects no event) and
        // deletes the record; do not use it afterwards.
        void release();

        // The event subscribed to; null for an inert record.
        Event* event;
        Subscriber subscriber;

    private:
        friend class Event;
        friend class EventSet;
        Connection(Event* owner, const Subscriber& handler) : event(owner), subscriber(handler) {}
        ~Connection() = default;

        // Ended during a launch; deleted when the launch is over.
        bool released = false;
    };

    explicit Event(const std::string& name);
    virtual ~Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    const std::string& GetName() const { return name; }

    // Subscribes the handle and returns its record. A handle that is
    // already subscribed keeps its place and its record, which is returned
    // again.
    Connection* Subscribe(const Subscriber& subscriber);
    // Ends the handle's subscription, if it has one.
    void Unsubscribe(const Subscriber& subscriber);
    // Calls every handler with the arguments and sets their handled flag
    // when any handler returns true; every handler is called, whatever the
    // others answered.
    void operator()(EventArgs& args);

private:
    friend class EventSet;

    // One launch in progress; launches of one event can nest.
    struct Launch {
        Launch* outer;
        bool eventGone = false;
    };
    class LaunchScope;

    Connection* findLive(const Subscriber& subscriber) const;
    // Deletes the records released during the launches just ended.
    void dropReleased();

    std::string name;
    std::vector<Connection*> subscriptions;
    Launch* launches = nullptr;
};

}  // namespace GUI
