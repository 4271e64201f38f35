#include "vorn/gui/Event.h"

#include <algorithm>

namespace GUI {

bool subscribe_temp_func(const EventArgs&) { return false; }

void Event::Connection::release() {
    if (event == nullptr) {
        delete this;
        return;
    }
    event->Unsubscribe(subscriber);
}

// Links a launch into its event for as long as it runs, also when a
// handler throws; does not touch an event that a handler has deleted.
class Event::LaunchScope {
public:
    explicit LaunchScope(Event& e) : event(e), launch{e.launches} { e.launches = &launch; }
    ~LaunchScope() {
        if (launch.eventGone) return;
        event.launches = launch.outer;
        if (event.launches == nullptr) event.dropReleased();
    }
    LaunchScope(const LaunchScope&) = delete;
    LaunchScope& operator=(const LaunchScope&) = delete;

    bool eventGone() const { return launch.eventGone; }

private:
    Event& event;
    Launch launch;
};

Event::Event(const std::string& eventName) : name(eventName) {}

Event::~Event() {
    for (Launch* launch = launches; launch != nullptr; launch = launch->outer) launch->eventGone = true;
    for (Connection* connection : subscriptions) delete connection;
}

Event::Connection* Event::findLive(const Subscriber& subscriber) const {
    for (Connection* connection : subscriptions)
        if (!connection->released && connection->subscriber == subscriber) return connection;
    return nullptr;
}

Event::Connection* Event::Subscribe(const Subscriber& subscriber) {
    if (Connection* existing = findLive(subscriber)) return existing;
    auto* connection = new Connection(this, subscriber);
    subscriptions.push_back(connection);
    return connection;
}

void Event::Unsubscribe(const Subscriber& subscriber) {
    Connection* connection = findLive(subscriber);
    if (connection == nullptr) return;
    if (launches != nullptr) {
        // A launch may be walking the list: the record stays until it ends.
        connection->released = true;
        return;
    }
    subscriptions.erase(std::find(subscriptions.begin(), subscriptions.end(), connection));
    delete connection;
}

void Event::dropReleased() {
    const auto released = std::stable_partition(subscriptions.begin(), subscriptions.end(),
                                                [](const Connection* c) { return !c->released; });
    for (auto it = released; it != subscriptions.end(); ++it) delete *it;
    subscriptions.erase(released, subscriptions.end());
}

void Event::operator()(EventArgs& args) {
    LaunchScope scope(*this);
    // Handlers subscribed from inside a handler wait for the next launch.
    const size_t count = subscriptions.size();
    for (size_t i = 0; i < count; ++i) {
        const Connection* connection = subscriptions[i];
        if (connection->released) continue;
        // The copy keeps the binder alive while its handler runs, whatever
        // the handler does to its subscription or to this event.
        const Subscriber handler = connection->subscriber;
        if (handler(args)) args.handled = true;
        if (scope.eventGone()) return;
    }
}

}  // namespace GUI
