/*
 * Reads an EventForItem event. After the base keys come four optional strings: the dialog's image
 * and text, and the scene items to hide and to show. A missing key leaves its string empty.
 */
#include "game/events/EEventForItem.h"

#include "vorn/file/aOptionsFile.h"

namespace SpyEvents {

void EEventForItem::ReadFromIniFile(aOptionsFile& file) {
    if (GetContext() == nullptr) return;
    CSpyEventBase::ReadFromIniFile(file);
    m_data.npcImage = ReadValueFromIni(file, "NPC_Image", CEventProperty::kOptional, "");
    m_data.textId = ReadValueFromIni(file, "TextId", CEventProperty::kOptional, "");
    m_data.hideItem = ReadValueFromIni(file, "HideItem", CEventProperty::kOptional, "");
    m_data.showItem = ReadValueFromIni(file, "ShowItem", CEventProperty::kOptional, "");
}

}  // namespace SpyEvents
