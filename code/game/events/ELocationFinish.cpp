/*
 * Sets up and reads a LocationFinish event, which must name a location and ignores the close-up
 * condition. The location is disabled on the map unless DisableOnMap is 0, and hidden only when
 * HideOnMap is nonzero. The dialog's text is optional.
 */
#include "game/events/ELocationFinish.h"

#include "vorn/file/aOptionsFile.h"

namespace SpyEvents {

void ELocationFinish::OneTimeInit(CEventsContext* context, CSpyEventsManager* manager) {
    CSpyEventBase::OneTimeInit(context, manager);
    m_property.location = CEventProperty::kRequired;
    m_property.notInCloseUp = CEventProperty::kNotUsed;
}

void ELocationFinish::ReadFromIniFile(aOptionsFile& file) {
    if (GetContext() == nullptr) return;
    CSpyEventBase::ReadFromIniFile(file);
    m_data.disableOnMap = ReadIntFromIni(file, "DisableOnMap", CEventProperty::kOptional, 1) != 0;
    m_data.hideOnMap = ReadIntFromIni(file, "HideOnMap", CEventProperty::kOptional, 0) != 0;
    m_data.textId = ReadValueFromIni(file, "TextId", CEventProperty::kOptional, "");
}

}  // namespace SpyEvents
