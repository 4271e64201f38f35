#pragma once

#include <string>

class CEventPersonage;
class CRoomItemsFinder;

// What the events need of the investigation that is played: where the
// player is, who plays, what is open on the screen, and the rooms and
// personages to ask about. The investigation lives on a floor above the
// events and answers through this; tests stand in for it.
class CEventsContext {
public:
    virtual ~CEventsContext() = default;

    // The investigation's name: the events manager's record and its log
    // lines carry it.
    virtual const std::string& GetInvestigationName() const = 0;
    // The name of the room the player is in, or null when there is none.
    virtual const std::string* GetCurrentRoomName() const = 0;
    // The name of the played personage, or null when there is none.
    virtual const std::string* GetCurrentPersonageName() const = 0;
    // The played personage's inventory holds an item of that name; false
    // without a played personage.
    virtual bool IsItemInCurrentInventory(const std::string& item) const = 0;
    // At least one close-up is open over the room.
    virtual bool IsCloseUpOpen() const = 0;
    // The message box is shown.
    virtual bool IsMessageShown() const = 0;
    // The rooms of the investigation, or null when there are none.
    virtual const CRoomItemsFinder* GetRoomItems() const = 0;
    // The personage of that name, or null when the investigation has none.
    virtual const CEventPersonage* GetEventPersonage(const std::string& name) const = 0;
};
