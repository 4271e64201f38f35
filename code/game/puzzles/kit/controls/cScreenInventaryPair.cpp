/*
 * Pairs scene item names with inventory item names in two name maps, and keeps item pointers
 * registered under those names in two item maps. InitFromIni fills the name maps through AddItem.
 * Loading reads a whole record first, checks its name maps against the pairs already built with
 * Misfit, then resolves each stored full name through the loader, so InitFromIni must run before
 * LoadSelf. The new item maps are swapped in only when every check passed.
 */
#include "game/puzzles/kit/controls/cScreenInventaryPair.h"

#include <utility>

#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/kernel/aLog.h"

void cScreenInventaryPair::InitFromIni(aOptionsFile& options) {
    if (!options.goSectionByName("ScreenInventaryPair")) {
        a_log("cScreenInventaryPair. faild init!");
        return;
    }
    // Each key is taken as the scene name and its value as the inventory name, so a pair read
    // later overrides an earlier one with either name.
    for (options.firstKeyInCurrentSection(); !options.isEndOfKeysInCurrentSection();
         options.nextKeyInCurrentSection())
        AddItem(options.getCurrentKeyNameInCurrentSection(), options.getCurrentKeyValueInCurrentSection());
    // The sizes differ when two scene names share one inventory name: A=X and B=X give two scene
    // entries but only X to B on the inventory side.
    if (!CheckSizes()) a_log("cScreenInventaryPair. identical names in screen or inventary!");
}

void cScreenInventaryPair::AddItem(const std::string& screenName, const std::string& inventoryName) {
    m_inventoryToScreen[inventoryName] = screenName;
    m_screenToInventory[screenName] = inventoryName;
}

std::string cScreenInventaryPair::GetScreenName(const std::string& inventoryName) const {
    const auto found = m_inventoryToScreen.find(inventoryName);
    return found == m_inventoryToScreen.end() ? std::string() : found->second;
}

std::string cScreenInventaryPair::GetInventoryName(const std::string& screenName) const {
    const auto found = m_screenToInventory.find(screenName);
    return found == m_screenToInventory.end() ? std::string() : found->second;
}

CSpyItem* cScreenInventaryPair::GetInventoryItem(const std::string& inventoryName) {
    // Only a paired name reaches operator[], so an unpaired name never gains an entry in the item
    // map.
    if (!IsInventoryItem(inventoryName)) return nullptr;
    return m_inventoryItems[inventoryName];
}

CSpyItem* cScreenInventaryPair::GetScreenItem(const std::string& screenName) {
    if (!IsScreenItem(screenName)) return nullptr;
    return m_screenItems[screenName];
}

void cScreenInventaryPair::SaveSelf(SaveWriter& out, const cItemsSaver& saver) const {
    // ReadRecord reads these back in this same order, the item maps as full names, so a change
    // here must be made there too.
    saver.PutValue(out, m_inventoryToScreen);
    saver.PutValue(out, m_screenToInventory);
    saver.PutValue(out, m_inventoryItems);
    saver.PutValue(out, m_screenItems);
}

std::string cScreenInventaryPair::Misfit(const Record& record) const {
    // The name maps must equal the built ones exactly, keys and values alike.
    if (record.inventoryToScreen != m_inventoryToScreen || record.screenToInventory != m_screenToInventory)
        return "the screen-inventory pairs are not the pairs built";
    // Registered names are checked on their own side only: an inventory item must sit under an
    // inventory name, a scene item under a scene name.
    for (const auto& [name, item] : record.inventoryItems)
        if (!IsInventoryItem(name)) return "an inventory item is registered under \"" + name + "\", no paired name";
    for (const auto& [name, item] : record.screenItems)
        if (!IsScreenItem(name)) return "a scene item is registered under \"" + name + "\", no paired name";
    return "";
}

bool cScreenInventaryPair::LoadSelf(SaveReader& in, const cItemsLoader& loader) {
    Record read;
    return ReadRecord(in, read) && TakeRecord(read, loader, in);
}

bool cScreenInventaryPair::TakeRecord(const Record& read, const cItemsLoader& loader, SaveReader& in) {
    if (const std::string why = Misfit(read); !why.empty()) {
        in.fail(why);
        return false;
    }
    // Each item is registered under its own name: the room looks it up by
    // the name it pairs, and a piece of another name would stand in for it.
    std::string why;
    // Only the first reason found is kept, but every entry is still resolved; an empty full name
    // is never reported as missing.
    auto resolve = [&](const NameMap& names, ItemMap& items) {
        for (const auto& [name, fullName] : names) {
            CSpyItem* item = loader.Find(fullName);
            if (!fullName.empty() && item == nullptr && why.empty())
                why = "the item \"" + fullName + "\" registered under \"" + name + "\" is not there";
            if (item != nullptr && item->GetName() != name && why.empty())
                why = "the item \"" + fullName + "\" is registered under \"" + name + "\"";
            items[name] = item;
        }
    };
    // The new maps are built apart and swapped in only after both passes succeeded, so a failed
    // load leaves the old registrations as they were.
    ItemMap inventoryItems;
    ItemMap screenItems;
    resolve(read.inventoryItems, inventoryItems);
    resolve(read.screenItems, screenItems);
    if (!why.empty()) {
        in.fail(why);
        return false;
    }
    m_inventoryItems.swap(inventoryItems);
    m_screenItems.swap(screenItems);
    return true;
}

bool cScreenInventaryPair::ReadRecord(SaveReader& in, Record& record) {
    // Item references are stored as full names: read them as strings.
    const cItemsLoader names(nullptr);
    Record read;
    if (!names.GetValue(in, read.inventoryToScreen) || !names.GetValue(in, read.screenToInventory) ||
        !names.GetValue(in, read.inventoryItems) || !names.GetValue(in, read.screenItems))
        return false;
    // The caller's record is overwritten only once all four maps were read.
    record = std::move(read);
    return true;
}
