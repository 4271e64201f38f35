#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "device/D3DXVECTOR2.h"
#include "game/save/SaveLoadEntity.h"
#include "game/scene/CSpyObjManager.h"

class aOptionsFile;
class CRoomItemsFinder;
class CSpyItem;

// The scene items of one room and, as a member, the room's object manager.
// CreateItems builds the items from the room's objects.ini and items.ini:
// a section that names one object (key Object) is one item, a section that
// lists several objects is one item per object (named after the object in
// upper case, with the section as its ISpyGroup), an object that no section
// names is a plain item of its own name, and a section without an object is
// an item without one. Objects named only as a hover or locked object, and
// shadows ("#s_" names), become no items.
//
// The queue is the draw order: items with objects in the order of their
// objects, then those without, in the order of items.ini. Later items are
// drawn over earlier ones and hit first. Items are found by name through an
// index of the first item of each name in that order: rooms look names up
// in their frames and for every item they reset.
//
// Its save record (entity "SpyItemManager : " and the room's name) holds the
// number of items, then each item's name followed at once by the item's
// record, in draw order. The object manager is its child, saved before it.
class CSpyItemManager : public SaveLoadEntity {
public:
    using ItemList = std::deque<CSpyItem*>;
    using GroupMap = std::map<std::string, ItemList>;

    CSpyItemManager() = default;
    ~CSpyItemManager() override;
    CSpyItemManager(const CSpyItemManager&) = delete;
    CSpyItemManager& operator=(const CSpyItemManager&) = delete;

    // roomFolder ends in "/".
    void CreateItems(CRoomItemsFinder* rooms, const std::string& roomName, const std::string& roomFolder);
    // A new item of the kind of that exact name ("Item", "Container",
    // "ZoomRoom", "Door"), neither set up nor held; null for any other name.
    static CSpyItem* CreateItem(const std::string& className);

    bool IsItemExist(const std::string& name) const;
    // The first item of the name in draw order, or null (logged).
    CSpyItem* GetItem(const std::string& name) const;
    // The same, or null with nothing logged.
    CSpyItem* FindItem(const std::string& name) const;
    ItemList* GetItemsListFromGroup(const std::string& name) { return PGetItemsListFromGroup(m_groups, name); }
    ItemList* GetItemsListFromISpyGroup(const std::string& name) { return PGetItemsListFromGroup(m_iSpyGroups, name); }
    static ItemList* PGetItemsListFromGroup(GroupMap& map, const std::string& name);
    GroupMap& GetMapISpyGroupsItems() { return m_iSpyGroups; }

    // One walk over the queue; saving uses the same cursor.
    void Begin() { m_cursor = 0; }
    void End() { m_cursor = m_items.size(); }
    void Next() {
        if (m_cursor < m_items.size()) ++m_cursor;
    }
    void Prev() {
        if (m_cursor > 0) --m_cursor;
    }
    bool IsEndOfMap() const { return m_cursor >= m_items.size(); }
    bool IsFirstOfMap() const { return m_cursor == 0; }
    CSpyItem* GetCurrItem() const { return IsEndOfMap() ? nullptr : m_items[m_cursor].get(); }

    void ResetAll();
    void FrameMoveAll(float dt);
    void RenderAll();

    // The first item of the name moves to the end of the queue.
    void MoveToFrontItem(const std::string& name);
    // An item over a new empty object named after it in lower case.
    CSpyItem* CreateEmptyItem(const std::string& name, const std::string& roomName, const D3DXVECTOR2& coordinate,
                              unsigned int width, unsigned int height, bool visible);
    // A copy of the source under the new name, over a copy of its main
    // object (named newName in lower case); null when the source is missing.
    CSpyItem* CloneItem(const std::string& sourceName, const std::string& newName, const D3DXVECTOR2* coordinate,
                        const unsigned int* colour);
    // Deletes every item.
    void Clear();

    CSpyObjManager& GetObjManager() { return m_objects; }
    size_t GetItemsCount() const { return m_items.size(); }
    // Grows whenever an item is added, moved or removed, so that whoever
    // keeps items found by name knows when to find them again.
    uint64_t GetQueueChanges() const { return m_queueChanges; }
    // How many held names the look-ups by name have compared with so far
    // (one for a look-up through the index): the cost of finding items, for
    // tests and benches.
    uint64_t GetLookupSteps() const { return m_lookupSteps; }

    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;
    // Reads the whole record before an item takes a value from it: a count
    // or a record that does not fit what is left fails the reader and no
    // item changes. A saved name that no item has is logged and its record
    // passed over.
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveChildren(SaveLoadSystem* system) override;
    void LoadChildren(SaveLoadSystem* system) override;

private:
    // Appends the item; it becomes the one its name finds only when no item
    // of that name comes before it.
    void Append(std::unique_ptr<CSpyItem> item);
    // Logs items that wait on each other to be unlocked: none of them ever
    // unlocks. Only the author can mend that.
    void LogAccessCycles() const;

    CRoomItemsFinder* m_rooms = nullptr;
    std::string m_roomName;
    CSpyObjManager m_objects;
    std::deque<std::unique_ptr<CSpyItem>> m_items;
    // The first item of each name in draw order.
    std::unordered_map<std::string, CSpyItem*> m_firstByName;
    uint64_t m_queueChanges = 0;
    mutable uint64_t m_lookupSteps = 0;
    size_t m_cursor = 0;
    GroupMap m_groups;
    GroupMap m_iSpyGroups;
};
