/*
 * Sets up and reads a MagicStarsChanger event. It drops the location, close-up and closed-message
 * conditions and requires a list of item names. Sparkles are switched off for those items unless
 * ShowStars is nonzero.
 */
#include "game/events/EMagicStarsChanger.h"

#include "vorn/file/aOptionsFile.h"

namespace SpyEvents {

void EMagicStarsChanger::OneTimeInit(CEventsContext* context, CSpyEventsManager* manager) {
    CSpyEventBase::OneTimeInit(context, manager);
    m_property.location = CEventProperty::kNotUsed;
    m_property.notInCloseUp = CEventProperty::kNotUsed;
    m_property.waitCloseMessage = CEventProperty::kNotUsed;
}

void EMagicStarsChanger::ReadFromIniFile(aOptionsFile& file) {
    if (GetContext() == nullptr) return;
    CSpyEventBase::ReadFromIniFile(file);
    ReadListValuesFromIni(file, "Items", CEventProperty::kRequired, m_data.items);
    m_data.showStars = ReadIntFromIni(file, "ShowStars", CEventProperty::kOptional, 0) != 0;
}

}  // namespace SpyEvents
