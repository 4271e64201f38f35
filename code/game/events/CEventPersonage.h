#pragma once

#include <cstdint>
#include <string>
#include <utility>

// What an event's win items ask of a personage named in them: how far it
// got with its find lists and its item lines in a room. The personages live
// on a floor above the events and answer through this; tests stand in for it.
class CEventPersonage {
public:
    // (room name, item name)
    using Key = std::pair<std::string, std::string>;

    virtual ~CEventPersonage() = default;

    // Every group of the personage's task list for the room is completed
    // (also when it has no list there).
    virtual bool CheckRoomTaskCompleted(const std::string& room) const = 0;
    // The same for its hidden-object list of the room.
    virtual bool CheckFindedISpyItems(const std::string& room) const = 0;
    // The personage's line for the item says it is used on itself.
    virtual bool IsBeCanUseItemOnClick(const Key& key) const = 0;
    virtual uint32_t GetCounterSuccessClickOnItem(const Key& key) const = 0;
    virtual uint32_t GetAllAccessItemCounter(const Key& key) const = 0;
    // What a win item "@personage:room:item" counts: the successful clicks
    // of an item used on itself, else every access. A personage that finds
    // its line once answers this in one look-up rather than two.
    virtual uint32_t GetWinItemCounter(const Key& key) const {
        return IsBeCanUseItemOnClick(key) ? GetCounterSuccessClickOnItem(key) : GetAllAccessItemCounter(key);
    }
};
