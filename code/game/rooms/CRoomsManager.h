#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "game/save/SaveLoadEntity.h"
#include "game/scene/CRoomItemsFinder.h"
#include "vorn/file/aStringList.h"

class CRoomBase;
class CRoomGui;
class CRoomPersonages;
class CSpyItem;

// Owns every room of the game: the rooms of the current investigation, read
// from its "_rooms.list", each made by the room factory from the Class of
// its room.ini, wired and queued for loading. It runs the after-load, reset
// and delete passes over an investigation's rooms, knows the rooms shared
// between investigations and where their files lie, and finds items by
// full name ("room:item") across rooms.
//
// Rooms are kept in byte-wise name order; iteration and saving follow it.
class CRoomsManager : public SaveLoadEntity, public CRoomItemsFinder {
public:
    static constexpr const char* sharedRoomsDir = "investigations:_SharedRooms/";
    static constexpr const char* sharedRoomsExtLocaleDir = "language:Investigations/_SharedRooms/";

    CRoomsManager();
    ~CRoomsManager() override;
    CRoomsManager(const CRoomsManager&) = delete;
    CRoomsManager& operator=(const CRoomsManager&) = delete;

    // Keeps what every room is wired to and reads the shared rooms list.
    void OneTimeInit(CRoomPersonages* personages, CRoomGui* gui);

    bool CheckExistRoomInShared(const std::string& name) const { return m_sharedRooms.count(name) != 0; }
    // The shared folder of a shared room, else "".
    std::string GetPathToSharedRoom(const std::string& name) const;
    std::string GetExternalLocalePathForSharedRoom(const std::string& name) const;

    // A new room of the class of that exact name, or null; the caller owns it.
    static CRoomBase* CreateRoom(const std::string& className);
    // Makes, wires and queues the room of the folder `path` (ending in "/");
    // false, logged, when the folder is missing or its class unknown.
    bool AddRoom(const std::string& name, const std::string& path, const std::string& localePath);
    void AddInvestigationRooms(const std::string& invPath, const std::string& invName);
    // Reads the list unless it is the one read last; a name listed again is
    // logged and dropped.
    void LoadRoomsList(const std::string& file);
    bool AfterLoadInitForRoom(const std::string& name);
    void AfterLoadInitForInvRooms(const std::string& invPath);
    void ResetInvestigationRooms(const std::string& invPath);
    void DeleteInvestigationRooms(const std::string& invPath);
    bool DeleteRoom(const std::string& name);
    void DeleteAll();

    // The room, or null with a log line.
    CRoomBase* GetRoom(const std::string& name) const;
    bool IsRoomExist(const std::string& name) const { return m_rooms.count(name) != 0; }
    bool IsItemExistInRoom(const std::string& room, const std::string& item) const override;
    CSpyItem* GetItemFromRoom(const std::string& room, const std::string& item) const override;
    CSpyItem* FindItemInRoom(const std::string& room, const std::string& item) const override;
    CSpyItem* GetItemFromRoom(const std::string& fullName) const;

    // One walk over every room in name order.
    void Begin() { m_cursor = m_rooms.begin(); }
    bool IsEnd() const { return m_cursor == m_rooms.end(); }
    void Next() {
        if (m_cursor != m_rooms.end()) ++m_cursor;
    }
    CRoomBase* GetCurrentRoom() const { return IsEnd() ? nullptr : m_cursor->second.get(); }
    size_t GetRoomsCount() const { return m_rooms.size(); }

    // The manager's own record is empty; its children are the rooms.
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override {}
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override {}
    void SaveChildren(SaveLoadSystem* system) override;
    void LoadChildren(SaveLoadSystem* system) override;

private:
    using RoomMap = std::map<std::string, std::shared_ptr<CRoomBase>>;

    static void LogRoomNotFound(const std::string& name);

    CRoomPersonages* m_personages = nullptr;
    CRoomGui* m_gui = nullptr;
    aStringList m_roomsList;
    std::string m_roomsListFile;
    // Whether m_roomsListFile was read at all (an empty name is a file too).
    bool m_roomsListRead = false;
    RoomMap m_rooms;
    RoomMap::iterator m_cursor;
    std::set<std::string> m_sharedRooms;
};
