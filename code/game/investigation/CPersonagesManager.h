#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/investigation/CPersonagesLookup.h"
#include "game/rooms/CRoomPersonages.h"
#include "game/save/SaveLoadEntity.h"
#include "game/tasks/CFindItemsGroup.h"

class aOptionsFile;
class CInventory;
class CPersonage;
class CPlayGameGui;
class CRoomBase;
class CRoomsManager;

// Owns the personages of the current investigation: makes them from the
// investigation's settings, has their script files read, and keeps which of
// them the player may switch to now and which one is played. It also keeps,
// per room and difficulty level, the pool of hidden-object lines that no
// personage has drawn yet; drawing a line takes it out of the pool, so no
// two personages share a line in a room. The pool outlives investigations:
// a room shared between them keeps what its pool has left.
class CPersonagesManager : public SaveLoadEntity, public CPersonagesLookup, public CRoomPersonages {
public:
    // Lines by difficulty level, ascending.
    using LevelMap = std::map<uint32_t, std::vector<CFindItemsGroup>>;
    // Level maps by room name, in byte-wise order.
    using Pool = std::map<std::string, LevelMap>;

    CPersonagesManager();
    ~CPersonagesManager() override;
    CPersonagesManager(const CPersonagesManager&) = delete;
    CPersonagesManager& operator=(const CPersonagesManager&) = delete;

    // Reads "PersonagesList" and "StartPersonages" of the section
    // "Personages" and makes one personage per listed name, its inventory
    // wired to the panel and the rooms. A start name without a personage is
    // logged and dropped. False, logged, when no personage or no start
    // personage is left: such an investigation cannot be played.
    bool CreatePersonages(aOptionsFile& investigationSettings, CPlayGameGui* gui, CRoomsManager* rooms);
    // Every personage reads its script of the room from the folder.
    void LoadRoomAI(const std::string& folder, const std::string& room);
    // Every personage, in list order, reads its scripts of the rooms of the
    // folder's "_rooms.list" in list order, then its investigation script.
    void LoadInvestigationAI(const std::string& invFolder, const std::string& invName);

    // The first personage of that exact name, or null.
    CPersonage* GetPersonage(const std::string& name) const;
    CPersonage* GetCurrent() const { return m_current; }
    const std::list<std::string>& GetActivePersonages() const { return m_active; }
    const std::list<std::string>& GetPersonageNames() const { return m_names; }
    CRoomsManager* GetRoomsManager() const { return m_rooms; }
    // Only an active name becomes current; its inventory refreshes its view.
    void SetCurrent(const std::string& name);
    // False for a name outside the personage list; an active name stays
    // where it is.
    bool AddPersonageToActiveList(const std::string& name);
    // False when the name was not active. The current personage stays.
    bool DelPersonageFromActiveList(const std::string& name);

    // The room's level map in the pool, made empty when missing.
    LevelMap& GetUnusedISpyItemsList(const std::string& room) { return m_pool[room]; }
    const Pool& GetPool() const { return m_pool; }
    // Refills the pool from the rooms' hidden-object items. Without `full`
    // a shared room that has a level map keeps it, so what earlier
    // investigations drew stays drawn, unless the room resets fully.
    void GenerateUnusedISpyItems(bool full);
    // The pool refreshed (the shared rooms keep theirs when
    // `nextInvestigation`), every personage reset with its lists drawn in
    // list order, the start personages active and the first one current.
    void Reset(bool nextInvestigation);
    // The personages and the name lists gone; the pool stays.
    void Delete();

    // CPersonagesLookup
    std::vector<CPersonage*> GetAllPersonages() const override;
    // CRoomPersonages
    CInventory* GetPersonageInventory(const std::string& name) override;
    void EnterCurrentToRoom(const std::string& room) override;
    std::string GetCurrentSayAtEnterRoom() override;
    CInventory* GetCurrentInventory() override;
    CRoomPersonage* GetCurrentPersonage() override;

    // The record: the current name, the active names and the pool. Every
    // count is checked against the rest of the record before it sizes
    // anything; a damaged record, or one whose active list names no
    // personage, changes nothing. A saved current name that names no
    // personage is logged and the current personage stays.
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;
    // Every personage, in list order.
    void SaveChildren(SaveLoadSystem* system) override;
    void LoadChildren(SaveLoadSystem* system) override;

    // The record as stored, for the loader and the save inspector.
    struct Record {
        std::string current;
        std::list<std::string> active;
        Pool pool;
    };
    // False, with the reader failed, when it is cut short or a count cannot
    // fit in the rest of it.
    static bool ReadRecord(SaveReader& in, Record& record);

private:
    // Rebuilds a room's level map from its item manager's hidden-object
    // groups and single hidden-object items.
    static void BuildLevelMap(CRoomBase& room, LevelMap& levels);

    CRoomsManager* m_rooms = nullptr;
    Pool m_pool;
    std::vector<std::shared_ptr<CPersonage>> m_personages;
    std::list<std::string> m_names;
    std::list<std::string> m_start;
    std::list<std::string> m_active;
    CPersonage* m_current = nullptr;
};
