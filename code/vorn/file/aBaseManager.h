#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <utility>

#include "vorn/file/aStringList.h"
#include "vorn/kernel/aRoot.h"

// Base of the managers that load their resources from ".list" files: one
// resource per line, named relative to the list's own folder. Entries are
// loaded at once (Load) or queued (AddListToTask) and loaded one at a time
// through the queue cursor, with a price per queued file for progress bars.
// What a line names and how it is loaded is up to each manager.
class aBaseManager : public aRoot {
public:
    // One queued list entry.
    struct ITEMINFO {
        std::string group;
        std::string file;    // folder + ExtractFileName(line)
        std::string line;    // the list line as read
        std::string folder;  // the list's folder, assign-expanded, ending in '/' ("" for none)
    };

    using FileLoadedEvent = void (*)(const std::string& file);

    // The key a manager files a resource under: the name, or the name, a
    // colon and the group.
    static std::string makeKey(const std::string& name, const std::string& group) {
        return group.empty() ? name : name + ":" + group;
    }

    aBaseManager();
    virtual ~aBaseManager();

    aBaseManager(const aBaseManager&) = delete;
    aBaseManager& operator=(const aBaseManager&) = delete;

    // Loads every entry of the list now.
    virtual void Load(const std::string& list, const std::string& group);
    // The number of lines of the list (read once while it stays the last list).
    virtual uint16_t GetCountOfFilesInList(const std::string& list);
    // Appends the file name of every entry, with the list's folder, to `names`.
    virtual void GetFileNamesList(const std::string& list, std::list<std::string>& names);
    // The file name that a list line names.
    virtual std::string ExtractFileName(const std::string& line) = 0;
    // Reads the list's lines unless they are the ones held already.
    virtual void LoadList(const std::string& list);
    // Loads the resource of one list line; calls the file-loaded event when set.
    virtual bool LoadFile(const std::string& folder, const std::string& line, const std::string& group) = 0;

    // Called by the managers with the name of each file that they loaded.
    void SetWhenFileLoadedEvent(FileLoadedEvent event) { m_whenFileLoaded = event; }

    // Queues one item per entry of the list.
    void AddListToTask(const std::string& list, const std::string& group);
    void First();
    void Next();
    bool IsEnd() const;
    // Loads the item under the cursor; the cursor stays.
    void LoadCurrent();
    // Loads every queued item, then empties the queue.
    void LoadTask();
    void ClearTask();

    // The price of files of extension `ext` (without the dot): `weight` times
    // the size, counted as at least `minimum` bytes.
    void SetPrice(const std::string& ext, float weight, uint32_t minimum);
    float GetFilePrice(const std::string& file) const;
    // Appends the price of every queued file, from the first, to `prices`.
    void GetItemsPrices(std::list<float>& prices) const;

protected:
    FileLoadedEvent m_whenFileLoaded = nullptr;
    aStringList m_lines;
    std::string m_listName;
    std::list<ITEMINFO> m_queue;
    std::list<ITEMINFO>::iterator m_cursor;
    std::map<std::string, std::pair<float, uint32_t>> m_prices;
};
