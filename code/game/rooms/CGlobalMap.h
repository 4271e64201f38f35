#pragma once

#include <string>

#include "game/rooms/CRoomBase.h"

// The investigation's map of places, entered from the panel's Map button,
// whose doors lead to the rooms. Only what the investigation calls on it so
// far: its doors per personage and its page are still to be built, and the
// room factory does not make it yet.
class CGlobalMap : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "GlobalMap"; }
    std::string GetClassName() const override { return GetClassStaticName(); }
    // Locks (or hides) the door to that room for the current personage;
    // nothing until the map has its doors.
    virtual void DisableLocationForCurrPersonage(const std::string& roomName, bool hide);
};
