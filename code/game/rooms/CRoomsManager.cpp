/*
 * Builds and keeps the map of rooms by name. An investigation's _rooms.list is read, with repeats
 * dropped, and cached by LoadRoomsList. AddInvestigationRooms hands each listed name whose folder
 * aFolderNames may hold to AddRoom, where the factory makes the room from the class in its
 * room.ini and the room is wired and queued. The after-load, reset and delete passes reread the
 * same cached list, so each touches only the rooms that list names. The walk cursor m_cursor
 * points into the map, and every erase first moves it to end. Saving and loading hand each room to
 * the save system in map order.
 */
#include "game/rooms/CRoomsManager.h"

#include <unordered_set>

#include "game/rooms/CRoomBase.h"
#include "game/rooms/CRoomFactory.h"
#include "game/save/SaveLoadSystem.h"
#include "vorn/file/aFileServer.h"
#include "vorn/file/aFolderNames.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/kernel/aLog.h"
#include "vorn/kernel/a_random.h"

// The cursor starts at end, so IsEnd is true and GetCurrentRoom is null until Begin is called.
CRoomsManager::CRoomsManager() : m_cursor(m_rooms.end()) {}

CRoomsManager::~CRoomsManager() { DeleteAll(); }

// Must run before AddRoom, because the personages and gui stored here are passed to every room's
// OneTimeInit and are null until then. The shared names go into a set, so a name listed twice
// collapses into one.
void CRoomsManager::OneTimeInit(CRoomPersonages* personages, CRoomGui* gui) {
    m_personages = personages;
    m_gui = gui;
    aStringList shared(std::string(sharedRoomsDir) + "_rooms.list");
    for (shared.first(); !shared.isEnd(); shared.next()) m_sharedRooms.insert(shared.getCurrentElem());
}

// Gives "" for a name not in the shared list; otherwise sharedRoomsDir plus the name and a slash.
std::string CRoomsManager::GetPathToSharedRoom(const std::string& name) const {
    return CheckExistRoomInShared(name) ? sharedRoomsDir + name + "/" : "";
}

std::string CRoomsManager::GetExternalLocalePathForSharedRoom(const std::string& name) const {
    return CheckExistRoomInShared(name) ? sharedRoomsExtLocaleDir + name + "/" : "";
}

// Null for a class name the factory does not know; AddRoom then logs and gives up.
CRoomBase* CRoomsManager::CreateRoom(const std::string& className) { return CRoomFactory::Create(className); }

bool CRoomsManager::AddRoom(const std::string& name, const std::string& path, const std::string& localePath) {
    const aFileServer* files = aFileServer::instance();
    // With no file server or no folder, the same not-found line is logged as for a listed name
    // with no folder.
    if (files == nullptr || !files->dirExists(path, true)) {
        LogRoomNotFound(name);
        return false;
    }
    aOptionsFile settings(path + "room.ini");
    const std::string className = settings.get("Room", "Class");
    std::shared_ptr<CRoomBase> room(CreateRoom(className));
    if (!room) {
        a_log("CRoomsManager::LoadRooms(). Not find class '%s' for room '%s'", className.c_str(), name.c_str());
        return false;
    }
    // The room is wired to the manager, personages and gui before it builds its loading lists from
    // the same settings and paths.
    room->OneTimeInit(this, m_personages, m_gui);
    room->CreateResLoadingLists(path, name, settings, localePath);
    // The room that had the name goes; a cursor on it would dangle.
    if (m_cursor != m_rooms.end() && m_cursor->first == name) m_cursor = m_rooms.end();
    // Assigning replaces any room of that name, and the map's hold on the old room is released
    // here.
    m_rooms[name] = room;
    // This is only a warning: the room is kept even when the instance reports a class name other
    // than the one it was made from.
    if (className != room->GetClassName())
        a_log("Warning, class '%s' return difference names in methods GetClassStaticName() and GetClassName().",
              className.c_str());
    return true;
}

void CRoomsManager::AddInvestigationRooms(const std::string& invPath, const std::string& invName) {
    // The save record name carries the investigation name, so it reads "RoomsManager : " followed
    // by invName.
    SetEntityName("RoomsManager : " + invName);
    LoadRoomsList(invPath + "_rooms.list");
    // The folder is listed once: a list of many names that name no folder
    // would otherwise cost a search of the disk and the archives for each.
    const aFolderNames folders(invPath);
    for (m_roomsList.first(); !m_roomsList.isEnd(); m_roomsList.next()) {
        const std::string room = m_roomsList.getCurrentElem();
        if (!folders.mayHold(room)) {
            LogRoomNotFound(room);
            continue;
        }
        // A failure in AddRoom is logged there and the loop goes on with the next name.
        AddRoom(room, invPath + room + "/", "language:Investigations/" + invName + "/" + room + "/");
    }
}

void CRoomsManager::LogRoomNotFound(const std::string& name) {
    a_log("CRoomsManager::LoadRooms(). Room '%s' from '_rooms.list' not found.", name.c_str());
}

void CRoomsManager::LoadRoomsList(const std::string& file) {
    // The check is by path: a second call for the same file rereads nothing. The flag lets an
    // empty path count as already read.
    if (m_roomsListRead && file == m_roomsListFile) return;
    m_roomsList.clear();
    aStringList lines(file);
    // A room listed again would be made, loaded, reset and deleted again
    // by every walk of the list; the first line stands.
    std::unordered_set<std::string> seen;
    for (lines.first(); !lines.isEnd(); lines.next()) {
        const std::string& name = lines.getCurrentElem();
        if (!seen.insert(name).second) {
            a_log("CRoomsManager: the room '%s' is listed twice in %s: the repeat is dropped", name.c_str(),
                  file.c_str());
            continue;
        }
        m_roomsList.append(name);
    }
    m_roomsListFile = file;
    m_roomsListRead = true;
}

// This goes through GetRoom, so a listed room that was never added is logged and false is
// returned.
bool CRoomsManager::AfterLoadInitForRoom(const std::string& name) {
    CRoomBase* room = GetRoom(name);
    if (room == nullptr) return false;
    room->AfterLoadInit();
    return true;
}

void CRoomsManager::AfterLoadInitForInvRooms(const std::string& invPath) {
    LoadRoomsList(invPath + "_rooms.list");
    for (m_roomsList.first(); !m_roomsList.isEnd(); m_roomsList.next())
        AfterLoadInitForRoom(m_roomsList.getCurrentElem());
}

void CRoomsManager::ResetInvestigationRooms(const std::string& invPath) {
    LoadRoomsList(invPath + "_rooms.list");
    for (m_roomsList.first(); !m_roomsList.isEnd(); m_roomsList.next()) {
        auto found = m_rooms.find(m_roomsList.getCurrentElem());
        // Listed names that are not in the map are skipped silently here, unlike the after-load
        // pass.
        if (found == m_rooms.end()) continue;
        // Each room deals from the run's seed and its own name: what one
        // room draws at its reset (a first reset may draw more than a later
        // one) never moves what the rooms after it draw.
        a_seedFor(invPath + found->first);
        found->second->Reset();
    }
}

void CRoomsManager::DeleteInvestigationRooms(const std::string& invPath) {
    LoadRoomsList(invPath + "_rooms.list");
    for (m_roomsList.first(); !m_roomsList.isEnd(); m_roomsList.next()) DeleteRoom(m_roomsList.getCurrentElem());
}

bool CRoomsManager::DeleteRoom(const std::string& name) {
    auto found = m_rooms.find(name);
    if (found == m_rooms.end()) return false;
    // The cursor is cleared before the erase so it does not dangle; a walk in progress then stops
    // at IsEnd.
    if (m_cursor == found) m_cursor = m_rooms.end();
    m_rooms.erase(found);
    return true;
}

void CRoomsManager::DeleteAll() {
    m_rooms.clear();
    // After clear, end() is the only valid iterator left, so the cursor is reset to it.
    m_cursor = m_rooms.end();
}

CRoomBase* CRoomsManager::GetRoom(const std::string& name) const {
    auto found = m_rooms.find(name);
    if (found == m_rooms.end()) {
        a_log("CRoomManager::GetRoom(). Cannot find room: %s", name.c_str());
        return nullptr;
    }
    return found->second.get();
}

bool CRoomsManager::IsItemExistInRoom(const std::string& room, const std::string& item) const {
    // Looks the room up in the map directly and stays quiet for an unknown room. The two-name
    // GetItemFromRoom goes through GetRoom and logs instead.
    auto found = m_rooms.find(room);
    return found != m_rooms.end() && found->second->GetSpyItemManager().IsItemExist(item);
}

CSpyItem* CRoomsManager::GetItemFromRoom(const std::string& room, const std::string& item) const {
    CRoomBase* found = GetRoom(room);
    return found != nullptr ? found->GetSpyItemManager().GetItem(item) : nullptr;
}

CSpyItem* CRoomsManager::FindItemInRoom(const std::string& room, const std::string& item) const {
    auto found = m_rooms.find(room);
    return found != m_rooms.end() ? found->second->GetSpyItemManager().FindItem(item) : nullptr;
}

CSpyItem* CRoomsManager::GetItemFromRoom(const std::string& fullName) const {
    std::string room, item;
    // Splits the full name into its room and item parts, then does the logged two-name lookup.
    ExtractRoomAndItemNames(fullName, room, item);
    return GetItemFromRoom(room, item);
}

void CRoomsManager::SaveChildren(SaveLoadSystem* system) {
    // Rooms go out in map order, so their records follow byte-wise name order. Each SaveEntity
    // writes a room's children before the room itself.
    for (auto& [name, room] : m_rooms) system->SaveEntity(room.get());
}

void CRoomsManager::LoadChildren(SaveLoadSystem* system) {
    for (auto& [name, room] : m_rooms) {
        // A room the saved game does not know (renamed, or added to the data
        // since the save) keeps the state it was reset to: this line is the
        // only sign of it.
        if (!system->HasRecord(room->GetEntityName()))
            a_log("CRoomsManager: the saved game \"%s\" holds no record \"%s\": room '%s' stays as at its start",
                  system->GetFileName().c_str(), room->GetEntityName().c_str(), name.c_str());
        // LoadEntity's result is not checked: a refused record shows up only in the system's
        // refused list and its log line.
        system->LoadEntity(room.get());
    }
}
