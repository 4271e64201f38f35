/*
 * Reads a ChangePersonageInfo event from its section of the events file: the base keys first, then
 * the required item, line type and new text. The personage whose line changes is taken over from
 * the base's Personage condition.
 */
#include "game/events/EChangePersonageInfo.h"

#include "vorn/file/aOptionsFile.h"

namespace SpyEvents {

void EChangePersonageInfo::OneTimeInit(CEventsContext* context, CSpyEventsManager* manager) {
    CSpyEventBase::OneTimeInit(context, manager);
    // Closing a message box is no condition for this kind.
    m_property.waitCloseMessage = CEventProperty::kNotUsed;
}

void EChangePersonageInfo::ReadFromIniFile(aOptionsFile& file) {
    if (GetContext() == nullptr) return;
    CSpyEventBase::ReadFromIniFile(file);
    // The base reads Personage as a condition; it also names whose lines
    // change.
    m_data.personage = m_personage;
    m_data.item = ReadValueFromIni(file, "Item", CEventProperty::kRequired, "");
    m_data.typeInfo = ReadValueFromIni(file, "TypeInfo", CEventProperty::kRequired, "");
    m_data.newInfo = ReadValueFromIni(file, "NewInfo", CEventProperty::kRequired, "");
}

}  // namespace SpyEvents
