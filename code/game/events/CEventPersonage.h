#pragma once

#include <atomic>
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
    // What a win item "@personage:room:name" asks: the task list of the
    // room (name "TASK"), its hidden-object list ("ISPY"), or the line of
    // the item of that name.
    enum class WinAsk { kTaskList, kISpyList, kItemLine };
    // A line of the personage that a win item reads, found by name once
    // (FindWinLine) and then read (IsWinLineReached) in every frame without
    // a look-up; only the personage knows what it is. A line found stays
    // good while the generation stays (GetPersonagesGeneration): a
    // personage that removes lines (a case's start drops those that play
    // made) moves it on (NoteLinesRemoved).
    struct WinLine;

    CEventPersonage() { NotePersonagesChanged(); }
    CEventPersonage(const CEventPersonage&) { NotePersonagesChanged(); }
    CEventPersonage& operator=(const CEventPersonage&) {
        NotePersonagesChanged();
        return *this;
    }
    virtual ~CEventPersonage() { NotePersonagesChanged(); }

    // Moves on whenever a personage is made, destroyed or assigned, or
    // removes lines. Never 0.
    static unsigned long GetPersonagesGeneration() { return s_generation.load(std::memory_order_relaxed); }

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
    // The line `ask` reads of the key's room or item, or null when the
    // personage has none (or keeps no lines to hand out): the win item is
    // then asked by name.
    virtual const WinLine* FindWinLine(const Key&, WinAsk) const { return nullptr; }
    // What CheckRoomTaskCompleted, CheckFindedISpyItems or
    // GetWinItemCounter() != 0 answer, of a line this personage found.
    virtual bool IsWinLineReached(const WinLine&, WinAsk) const { return false; }

protected:
    // Every line found before may be gone: the events find theirs again.
    static void NoteLinesRemoved() { NotePersonagesChanged(); }

private:
    static void NotePersonagesChanged() { s_generation.fetch_add(1, std::memory_order_relaxed); }
    static inline std::atomic<unsigned long> s_generation{1};
};
