#pragma once

namespace GUI {

// Something that can be called with an event's arguments: a free function
// or a member function bound to one object.
template <typename R, typename A>
class SubscriberInterface {
public:
    virtual R operator()(A args) const = 0;
    virtual ~SubscriberInterface() = default;
};

// Calls a free function.
template <typename R, typename A>
class _freeBinder : public SubscriberInterface<R, A> {
public:
    using Function = R (*)(A);

    explicit _freeBinder(Function f) : function(f) {}
    R operator()(A args) const override { return function(args); }

private:
    Function function;
};

// Calls a member function of T on one object (virtual members dispatch on
// the object's class).
template <typename T, typename R, typename A>
class _memberBinder : public SubscriberInterface<R, A> {
public:
    using MemberFunction = R (T::*)(A);

    _memberBinder(MemberFunction f, T* o) : function(f), object(o) {}
    R operator()(A args) const override { return (object->*function)(args); }

private:
    MemberFunction function;
    T* object;
};

}  // namespace GUI
