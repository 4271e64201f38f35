#include "game/scene/CSpyItemZoomRoom.h"

#include "vorn/file/aOptionsFile.h"

void CSpyItemZoomRoom::OneTimeInit(CRoomItemsFinder* rooms, CSpyItemManager* items, CSpyObjManager* objects,
                                   const std::string& roomFolder, const std::string& roomName,
                                   aOptionsFile& definitions, const std::string& name) {
    CSpyItem::OneTimeInit(rooms, items, objects, roomFolder, roomName, definitions, name);
    // Read without a presence test: the options file logs a missing target.
    m_zoomRoom = definitions.getFromCurrentSection("UseRoom");
    m_defHighlightOnHover = true;
    m_defMagicStars = true;
}
