#pragma once

#include <map>
#include <string>

class aOptionsFile;
class cItemsLoader;
class cItemsSaver;
class CSpyItem;
class SaveReader;
class SaveWriter;

// Pairs the scene items of a puzzle with the inventory items they become
// when taken: a piece lying in the scene is one item, the same piece in the
// player's inventory another. The names come from the room.ini's section
// "ScreenInventaryPair" (each key a scene item, its value the inventory
// item); the room registers the item pointers under the names as it finds
// them. Names are exact and case-sensitive; the items are not owned.
class cScreenInventaryPair {
public:
    using NameMap = std::map<std::string, std::string>;
    using ItemMap = std::map<std::string, CSpyItem*>;

    // The record with the items as the full names it keeps of them.
    struct Record {
        NameMap inventoryToScreen;
        NameMap screenToInventory;
        NameMap inventoryItems;
        NameMap screenItems;
    };
    // False, with the reader failed, when it is cut short.
    static bool ReadRecord(SaveReader& in, Record& record);

    virtual ~cScreenInventaryPair() = default;

    // The four maps: the two name maps, then the two item maps.
    virtual void SaveSelf(SaveWriter& out, const cItemsSaver& saver) const;
    // Replaces the two item maps with the record's, checked against the
    // pairs as built (the names come from the room.ini): false, with the
    // reader failed and nothing changed, when the record is cut short, its
    // names are not the pairs built, an item is registered under a name not
    // paired on its side, or a registered item is not found or is not the
    // item of that name. An item stored as the empty name stays registered
    // as none.
    virtual bool LoadSelf(SaveReader& in, const cItemsLoader& loader);
    // LoadSelf's second step, for an owner that reads its whole record
    // first: checked and looked up as LoadSelf does.
    bool TakeRecord(const Record& record, const cItemsLoader& loader, SaveReader& in);
    // Whether a record read by ReadRecord fits the pairs as built, as
    // LoadSelf checks it before it looks up any item; the reason when not,
    // else "".
    std::string Misfit(const Record& record) const;

    // Adds the section's pairs in file order. Without the section it logs
    // "cScreenInventaryPair. faild init!" and adds none; two scene items
    // paired with one inventory item log "cScreenInventaryPair. identical
    // names in screen or inventary!" (the later one keeps the inventory
    // name).
    void InitFromIni(aOptionsFile& options);
    // A later pair with either name replaces the earlier one's entry.
    void AddItem(const std::string& screenName, const std::string& inventoryName);
    bool CheckSizes() const { return m_inventoryToScreen.size() == m_screenToInventory.size(); }

    bool IsInventoryItem(const std::string& name) const { return m_inventoryToScreen.count(name) != 0; }
    bool IsScreenItem(const std::string& name) const { return m_screenToInventory.count(name) != 0; }
    // The paired name; "" for a name that is not paired.
    std::string GetScreenName(const std::string& inventoryName) const;
    std::string GetInventoryName(const std::string& screenName) const;

    void AddInventoryItem(const std::string& inventoryName, CSpyItem* item) { m_inventoryItems[inventoryName] = item; }
    void AddScreenItem(const std::string& screenName, CSpyItem* item) { m_screenItems[screenName] = item; }
    // Null for a name that is not paired. For a paired name never
    // registered the look-up registers null under it, so it is saved.
    CSpyItem* GetInventoryItem(const std::string& inventoryName);
    CSpyItem* GetScreenItem(const std::string& screenName);
    CSpyItem* GetInventoryItemFromScreen(const std::string& screenName) {
        return GetInventoryItem(GetInventoryName(screenName));
    }
    CSpyItem* GetScreenItemFromInventory(const std::string& inventoryName) {
        return GetScreenItem(GetScreenName(inventoryName));
    }

    // Inventory name to scene name, in name order.
    const NameMap& GetInventoryNames() const { return m_inventoryToScreen; }
    const ItemMap& GetInventoryItems() const { return m_inventoryItems; }
    const ItemMap& GetScreenItems() const { return m_screenItems; }

private:
    NameMap m_inventoryToScreen;
    NameMap m_screenToInventory;
    ItemMap m_inventoryItems;
    ItemMap m_screenItems;
};
