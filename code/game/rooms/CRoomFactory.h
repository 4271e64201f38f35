#pragma once

#include <string>

class CRoomBase;

// Makes rooms by the Class of their room.ini. Its table holds each room
// kind under the kind's static name, compared exactly and in order; the
// rooms manager makes rooms only through it. It knows the base room and
// the special rooms; the puzzle rooms join it as they are built.
class CRoomFactory {
public:
    // A new room of the kind of that exact name, not wired; null for any
    // other name, without a log line. The caller owns it.
    static CRoomBase* Create(const std::string& className);

    // Whether the table holds a kind of that exact name (a room's record
    // is named after its kind).
    static bool Knows(const std::string& className);
};
