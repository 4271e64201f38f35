/*
 * Sets up and reads a SearchFinish event, which must name a location and ignores close-up. After
 * the dialog, play stays where it was unless IsGoToMap is nonzero. The text id is optional.
 */
#include "game/events/ESearchFinish.h"

#include "vorn/file/aOptionsFile.h"

namespace SpyEvents {

void ESearchFinish::OneTimeInit(CEventsContext* context, CSpyEventsManager* manager) {
    CSpyEventBase::OneTimeInit(context, manager);
    m_property.location = CEventProperty::kRequired;
    m_property.notInCloseUp = CEventProperty::kNotUsed;
}

void ESearchFinish::ReadFromIniFile(aOptionsFile& file) {
    if (GetContext() == nullptr) return;
    CSpyEventBase::ReadFromIniFile(file);
    m_data.goToMap = ReadIntFromIni(file, "IsGoToMap", CEventProperty::kOptional, 0) != 0;
    m_data.textId = ReadValueFromIni(file, "TextId", CEventProperty::kOptional, "");
}

}  // namespace SpyEvents
