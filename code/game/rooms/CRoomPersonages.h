#pragma once

#include <string>

class CInventory;
class CRoomPersonage;

// What a room needs of the personages of the investigation: the personages
// manager lives on a floor above the rooms and answers through this. Tests
// stand in for it.
class CRoomPersonages {
public:
    virtual ~CRoomPersonages() = default;

    // The inventory of the personage of that name, or null when the
    // investigation has no such personage.
    virtual CInventory* GetPersonageInventory(const std::string& name) = 0;
    // The current personage enters the room: it becomes its focus room and
    // counts one visit more.
    virtual void EnterCurrentToRoom(const std::string& room) = 0;
    // The current personage's line on entering its focus room (the
    // first-visit line or the entry line); empty when there is none.
    virtual std::string GetCurrentSayAtEnterRoom() = 0;
    // The current personage's inventory, or null without a current one.
    virtual CInventory* GetCurrentInventory() = 0;
    // The played personage, or null when none could be set up.
    virtual CRoomPersonage* GetCurrentPersonage() = 0;
};
