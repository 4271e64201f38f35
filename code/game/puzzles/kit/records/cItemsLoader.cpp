#include "game/puzzles/kit/records/cItemsLoader.h"

#include "game/rooms/CRoomsManager.h"

CSpyItem* cItemsLoader::FindItem(const std::string& fullName) const {
    if (fullName.empty() || m_rooms == nullptr) return nullptr;
    // A name without a colon is looked for in a room without a name, which
    // never exists: the rooms manager logs it and the reference is null.
    std::string room;
    std::string item;
    CRoomsManager::ExtractRoomAndItemNames(fullName, room, item);
    return m_rooms->GetItemFromRoom(room, item);
}
