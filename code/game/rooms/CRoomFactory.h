#pragma once

#include <span>
#include <string>
#include <vector>

class CRoomBase;

// Makes rooms by the Class of their room.ini. Its table holds each room
// kind under the kind's static name, compared exactly and in order; the
// rooms manager makes rooms only through it. It knows the base room and
// the special rooms itself; the puzzle rooms live on floors above it and
// are entered by an explicit call from there (a self-registering static
// object would be dropped with its unused object file by the linker).
class CRoomFactory {
public:
    // A room kind: the name its room.ini gives and how to make one.
    struct Kind {
        std::string (*name)();
        CRoomBase* (*create)();
    };

    template <class T>
    static constexpr Kind KindOf() {
        return {&T::GetClassStaticName, []() -> CRoomBase* { return new T(); }};
    }

    // A new room of the kind of that exact name, not wired; null for any
    // other name, without a log line. The caller owns it.
    static CRoomBase* Create(const std::string& className);

    // Enters kinds of a higher floor, compared after the factory's own in
    // the order entered. A name the factory already knows keeps its first
    // kind, so entering the same table again changes nothing.
    static void Enter(std::span<const Kind> kinds);

    // Whether the table holds a kind of that exact name (a room's record
    // is named after its kind).
    static bool Knows(const std::string& className);

    // Every kind the factory makes: its own, then those entered, in order.
    static std::vector<Kind> Kinds();
};
