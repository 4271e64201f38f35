/*
 * Sets up and reads an NpcItemIdent event, for which the item-in-inventory condition is required.
 * The dialog's image and text and the shown scene item are required keys. Deleting the carried
 * item and opening another item are optional.
 */
#include "game/events/ENpcItemIdent.h"

#include "vorn/file/aOptionsFile.h"

namespace SpyEvents {

void ENpcItemIdent::OneTimeInit(CEventsContext* context, CSpyEventsManager* manager) {
    CSpyEventBase::OneTimeInit(context, manager);
    m_property.itemInInventory = CEventProperty::kRequired;
}

void ENpcItemIdent::ReadFromIniFile(aOptionsFile& file) {
    if (GetContext() == nullptr) return;
    CSpyEventBase::ReadFromIniFile(file);
    m_data.npcImage = ReadValueFromIni(file, "NPC_Image", CEventProperty::kRequired, "");
    m_data.textId = ReadValueFromIni(file, "TextId", CEventProperty::kRequired, "");
    // The inventory item is the base's condition value, copied after the base has read it.
    m_data.inventoryItem = m_itemInInventory;
    m_data.showItem = ReadValueFromIni(file, "ShowItem", CEventProperty::kRequired, "");
    m_data.deleteItem = ReadIntFromIni(file, "IsDelItem", CEventProperty::kOptional, 0) != 0;
    m_data.openItem = ReadValueFromIni(file, "OpenItem", CEventProperty::kOptional, "");
}

}  // namespace SpyEvents
