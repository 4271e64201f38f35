#pragma once

#include <string>

// What a room needs of the in-game interface, which lives on a floor above
// the rooms and answers through this. Tests stand in for it.
class CRoomGui {
public:
    virtual ~CRoomGui() = default;

    // A localized line, looked up under the group as key prefix, in the
    // message box; a timed one closes by itself.
    virtual void ShowMessage(const std::string& textKey, const std::string& group, bool withTimer) = 0;
};
