#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "vorn/gui/EventArgs.h"
#include "vorn/gui/SubscriberInterface.h"

namespace GUI {

// The handle on a subscriber that callers pass around by value. Each
// constructor makes a new binder; copies share it, and two handles are the
// same subscriber exactly when they share a binder (two handles made
// separately from one member function and object are two subscribers).
template <typename R, typename A>
class SubscriberTemplate {
public:
    // From a free function.
    SubscriberTemplate(R (*function)(A)) : binder(std::make_shared<_freeBinder<R, A>>(function)) {}

    // From a member function of T and the object to call it on (which may
    // be of a class derived from T).
    template <typename T>
    SubscriberTemplate(R (T::*function)(A), std::type_identity_t<T>* object)
        : binder(std::make_shared<_memberBinder<T, R, A>>(function, object)) {}

    R operator()(A args) const { return (*binder)(args); }

    // Ordered by the binder's address.
    bool operator<(const SubscriberTemplate& other) const {
        return std::less<const void*>()(binder.get(), other.binder.get());
    }
    bool operator==(const SubscriberTemplate& other) const { return binder == other.binder; }

private:
    std::shared_ptr<SubscriberInterface<R, A>> binder;
};

// The handle of every event handler of the toolkit.
using Subscriber = SubscriberTemplate<bool, const EventArgs&>;

// The handler of an inert subscription: does nothing and answers false.
bool subscribe_temp_func(const EventArgs& args);

}  // namespace GUI
