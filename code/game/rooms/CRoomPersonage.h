#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/tasks/CFindItemsGroup.h"

class CInventory;

// The played personage as a room asks it: what it may do with an item, what
// it says about it, and what it is told of picks and uses. The room relies
// on these answers and nothing else; the personage lives on a floor above
// the rooms. Every question about "the focused item" is about the (room,
// item) pair the last SetFocusToItem chose.
class CRoomPersonage {
public:
    // (room name, item name)
    using Key = std::pair<std::string, std::string>;

    virtual ~CRoomPersonage() = default;

    virtual const std::string& GetName() const = 0;
    // Focuses the item of the personage's current room.
    virtual bool SetFocusToItem(const std::string& item) = 0;
    virtual bool IsBeCanPickFocusedItem() = 0;
    virtual bool IsBeCanUseFocusedItemOnClick() const = 0;
    // The lines' text ids; asking the bad-use or about line counts a click
    // on the item.
    virtual std::string GetSayAtBadUseItem() = 0;
    virtual std::string GetThinkAboutItem() = 0;
    virtual std::string GetSayAtClickUse() const = 0;
    virtual std::string GetSayAtClickUse(const Key& key) const = 0;
    virtual std::string GetSayAtSuccessApplyItem(const std::string& inventoryItem) const = 0;
    // Where that item is to be used; ("", "") when nowhere.
    virtual Key GetWhatUseToItem(const std::string& item) const = 0;
    // Changes one line ("About", "ClickUse", "BadUse", "SuccessApply",
    // "UseTo") of the personage's record for the item of that room.
    virtual void SetNewItemInfo(const Key& key, const std::string& type, const std::string& value) = 0;
    // Changes one line ("FirstEnter", "EnterToRoom", "RoomTask") of the
    // personage's record for the room key.first; any other type does nothing.
    virtual void SetNewRoomInfo(const Key& key, const std::string& type, const std::string& value) = 0;
    virtual void OnPickFocusedItem() = 0;
    virtual void OnOneClickUseFocusedItem() = 0;
    virtual void OnUseInventoryItemToFocusedItem(const std::string& inventoryItem) = 0;
    // Enters the room (one visit more) and focuses it.
    virtual void EnterToRoom(const std::string& room) = 0;
    virtual std::string GetRoomTask() = 0;
    // The room task list of the focus room.
    virtual std::vector<CFindItemsGroup>& GetMustFindItemsInRoom() = 0;
    virtual CInventory& GetInventory() = 0;
};
