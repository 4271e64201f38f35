#include "vorn/gui/EventSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "vorn/gui/Event.h"

namespace {

using GUI::Event;
using GUI::EventArgs;
using GUI::Subscriber;

// A subscriber object with a name, an answer and something to do when called.
class Handler {
public:
    Handler(std::vector<std::string>& calls, std::string name, bool answer = false)
        : calls(calls), name(std::move(name)), answer(answer) {}
    bool On(const EventArgs&) {
        calls.push_back(name);
        if (then) then();
        return answer;
    }

    std::vector<std::string>& calls;
    std::string name;
    bool answer;
    std::function<void()> then;
};

class EventTest : public ::testing::Test {
protected:
    Handler& add(const std::string& name, bool answer = false) {
        handlers.push_back(std::make_unique<Handler>(calls, name, answer));
        return *handlers.back();
    }
    std::vector<std::unique_ptr<Handler>> handlers;
    std::vector<std::string> calls;
};

TEST_F(EventTest, HandledIsTheOrOfAllHandlersCalledInSubscriptionOrder) {
    const struct {
        std::vector<bool> answers;
        bool before;
        bool after;
    } cases[] = {
        {{true, false}, false, true},  // every handler is called after a true
        {{false, false, false}, false, false},
        {{false, false, true}, false, true},
        {{true, true, false, false}, false, true},
        {{}, false, false},  // nobody subscribed
        {{}, true, true},
        {{false, false}, true, true},  // arrived handled, stays handled
    };
    for (const auto& c : cases) {
        Event event("Click");
        handlers.clear();
        calls.clear();
        std::vector<std::pair<Subscriber, std::string>> made;
        for (size_t i = 0; i < c.answers.size(); ++i) {
            Handler& h = add("h" + std::to_string(i), c.answers[i]);
            made.emplace_back(Subscriber(&Handler::On, &h), h.name);
        }
        // Subscribed from the highest binder address down, so that the order
        // of subscription is not the order of addresses.
        std::sort(made.begin(), made.end(), [](const auto& a, const auto& b) { return b.first < a.first; });
        std::vector<std::string> expected;
        for (const auto& [handle, name] : made) {
            event.Subscribe(handle);
            expected.push_back(name);
        }
        EventArgs args;
        args.handled = c.before;
        event(args);
        EXPECT_EQ(args.handled, c.after);
        EXPECT_EQ(calls, expected);
    }
}

bool freeTrue(const EventArgs&) { return true; }

TEST_F(EventTest, HandlesAreSubscribersByTheirBinder) {
    Event event("Click");
    Handler& h = add("h");
    const Subscriber one(&Handler::On, &h);
    const Subscriber copy = one;
    Event::Connection* first = event.Subscribe(one);
    // A copy is the same subscriber: it keeps its place and its record.
    EXPECT_EQ(event.Subscribe(copy), first);
    // A handle made separately from the same function and object is another.
    Event::Connection* second = event.Subscribe(Subscriber(&Handler::On, &h));
    EXPECT_NE(second, first);
    event.Subscribe(Subscriber(&freeTrue));

    EventArgs args;
    event(args);
    EXPECT_EQ(calls, (std::vector<std::string>{"h", "h"}));
    EXPECT_TRUE(args.handled);

    // Unsubscribing by a copy ends that subscription only.
    event.Unsubscribe(copy);
    calls.clear();
    EventArgs again;
    event(again);
    EXPECT_EQ(calls, (std::vector<std::string>{"h"}));
    second->release();
    calls.clear();
    event(again);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventTest, SetMatchesNamesWithoutCaseAndLogsUnknownOnes) {
    vorn_test::LogCapture log;
    GUI::EventSet set;
    set.AddEvent("Click");
    set.AddEvent("CLICK");
    Handler& h = add("h", true);
    Event::Connection* connection = set.SubscribeEvent("click", Subscriber(&Handler::On, &h));
    ASSERT_NE(connection, nullptr);
    EXPECT_NE(connection->event, nullptr);

    EventArgs args;
    set.LaunchEvent("cLiCk", args);
    EXPECT_EQ(calls, (std::vector<std::string>{"h"}));
    EXPECT_TRUE(args.handled);

    // An unknown name gives an inert record that no event calls; releasing it
    // changes no event.
    Handler& other = add("other", true);
    Event::Connection* inert = set.SubscribeEvent("Clack", Subscriber(&Handler::On, &other));
    ASSERT_NE(inert, nullptr);
    EXPECT_EQ(inert->event, nullptr);
    EXPECT_FALSE(inert->subscriber(EventArgs()));
    inert->release();
    EventArgs unknown;
    set.LaunchEvent("Clack", unknown);
    EXPECT_FALSE(unknown.handled);
    calls.clear();
    set.LaunchEvent("Click", args);
    EXPECT_EQ(calls, (std::vector<std::string>{"h"}));

    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "EventSet::AddEvent - event CLICK already exists",
                               "EventSet::SubscribeEvent - event Clack not found",
                               "EventSet::LaunchEvent - event 'Clack' not found",
                           }));
}

// A handler may end its own subscription or any other of the same event
// while it runs: nobody is skipped or called twice, and a released
// subscription is not called again.
TEST_F(EventTest, SubscriptionsEndedInsideALaunch) {
    const struct {
        const char* name;
        int releaser;               // index of the handler that releases
        std::vector<int> released;  // indices it releases
        std::vector<std::string> first;
        std::vector<std::string> second;
    } cases[] = {
        {"own", 1, {1}, {"h0", "h1", "h2"}, {"h0", "h2"}},
        {"a later one", 0, {2}, {"h0", "h1"}, {"h0", "h1"}},
        {"an earlier one", 2, {0}, {"h0", "h1", "h2"}, {"h1", "h2"}},
        {"all", 1, {0, 1, 2}, {"h0", "h1"}, {}},
    };
    for (const auto& c : cases) {
        Event event("Click");
        handlers.clear();
        calls.clear();
        std::vector<Handler*> made;
        std::vector<Event::Connection*> connections;
        for (int i = 0; i < 3; ++i) made.push_back(&add("h" + std::to_string(i)));
        for (Handler* h : made) connections.push_back(event.Subscribe(Subscriber(&Handler::On, h)));
        made[static_cast<size_t>(c.releaser)]->then = [&] {
            for (int i : c.released) connections[static_cast<size_t>(i)]->release();
            made[static_cast<size_t>(c.releaser)]->then = nullptr;
        };
        EventArgs args;
        event(args);
        EXPECT_EQ(calls, c.first) << c.name;
        calls.clear();
        event(args);
        EXPECT_EQ(calls, c.second) << c.name;
    }
}

TEST_F(EventTest, HandlersSubscribedInsideALaunchWaitForTheNext) {
    Event event("Click");
    Handler& a = add("a");
    Handler& b = add("b");
    event.Subscribe(Subscriber(&Handler::On, &a));
    a.then = [&] {
        event.Subscribe(Subscriber(&Handler::On, &b));
        a.then = nullptr;
    };
    EventArgs args;
    event(args);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    event(args);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "b"}));
}

// A subscriber object that ends its subscription when it is deleted, as
// subscribers must.
class Listener {
public:
    Listener(GUI::EventSet& set, std::vector<std::string>& calls) : calls(calls) {
        connection = set.SubscribeEvent("Click", Subscriber(&Listener::On, this));
    }
    ~Listener() { connection->release(); }
    bool On(const EventArgs&) {
        calls.push_back("listener");
        delete this;
        return true;
    }

    Event::Connection* connection;
    std::vector<std::string>& calls;
};

TEST_F(EventTest, ObjectsMayBeDeletedFromInsideTheirHandlers) {
    // The subscriber deletes itself (and so ends its subscription); the
    // handlers after it are still called, and the next launch passes it by.
    {
        GUI::EventSet set;
        set.AddEvent("Click");
        new Listener(set, calls);
        Handler& after = add("after");
        set.SubscribeEvent("Click", Subscriber(&Handler::On, &after));
        EventArgs args;
        set.LaunchEvent("Click", args);
        EXPECT_TRUE(args.handled);
        set.LaunchEvent("Click", args);
        EXPECT_EQ(calls, (std::vector<std::string>{"listener", "after", "after"}));
    }

    // The owner of the event is deleted by a handler: the launch stops there.
    calls.clear();
    auto* owner = new GUI::EventSet;
    owner->AddEvent("Click");
    Handler& deleter = add("deleter", true);
    Handler& never = add("never");
    owner->SubscribeEvent("Click", Subscriber(&Handler::On, &deleter));
    owner->SubscribeEvent("Click", Subscriber(&Handler::On, &never));
    deleter.then = [&] { delete owner; };
    EventArgs args;
    owner->LaunchEvent("Click", args);
    EXPECT_TRUE(args.handled);
    EXPECT_EQ(calls, (std::vector<std::string>{"deleter"}));
}

TEST_F(EventTest, NestedLaunchesOfOneEvent) {
    Event event("Click");
    Handler& outer = add("outer");
    Handler& inner = add("inner");
    Event::Connection* innerConnection = nullptr;
    event.Subscribe(Subscriber(&Handler::On, &outer));
    innerConnection = event.Subscribe(Subscriber(&Handler::On, &inner));
    int depth = 0;
    outer.then = [&] {
        if (depth++ > 0) return;
        EventArgs nested;
        event(nested);  // calls outer (which stops here) and inner
        innerConnection->release();
    };
    EventArgs args;
    event(args);
    // The release inside the nested launch holds for the rest of the outer one.
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "outer", "inner"}));
    calls.clear();
    depth = 1;
    event(args);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer"}));
}

}  // namespace
