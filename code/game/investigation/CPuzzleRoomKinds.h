#pragma once

#include <string>
#include <vector>

// The puzzle rooms an investigation may list, one row each. They live on
// floors above the room factory, which cannot name them; the investigation
// enters them before it makes any room.
class CPuzzleRoomKinds {
public:
    // Enters every puzzle room kind into the room factory; again, nothing
    // changes.
    static void EnterIntoRoomFactory();
    // The names of the puzzle room kinds, as a room.ini's Class gives them.
    static std::vector<std::string> Names();
};
