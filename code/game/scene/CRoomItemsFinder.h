#pragma once

#include <string>

class CSpyItem;

// What a scene item needs of the rooms of an investigation: the items of
// another room, found by the room's name and the item's name. The rooms
// manager answers it; tests stand in for it with a few item managers.
class CRoomItemsFinder {
public:
    virtual ~CRoomItemsFinder() = default;

    // The room exists and has an item of that name; nothing is logged.
    virtual bool IsItemExistInRoom(const std::string& room, const std::string& item) const = 0;
    // The item, or null (the room or its item manager logs what is missing).
    virtual CSpyItem* GetItemFromRoom(const std::string& room, const std::string& item) const = 0;
    // The item, or null with nothing logged: one lookup where asking
    // IsItemExistInRoom and then GetItemFromRoom makes two.
    virtual CSpyItem* FindItemInRoom(const std::string& room, const std::string& item) const {
        return IsItemExistInRoom(room, item) ? GetItemFromRoom(room, item) : nullptr;
    }

    // A full name is the room's name, a colon and the item's name: with a
    // colon, room is the text before the first one and item the text after
    // it; without one, item is the whole text and room is left as it was.
    static void ExtractRoomAndItemNames(const std::string& fullName, std::string& room, std::string& item) {
        const size_t colon = fullName.find(':');
        if (colon == std::string::npos) {
            item = fullName;
            return;
        }
        room = fullName.substr(0, colon);
        item = fullName.substr(colon + 1);
    }
};
