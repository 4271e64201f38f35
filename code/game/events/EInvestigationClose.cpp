/*
 * Sets up an InvestigationClose event, which takes no location, close-up or personage condition;
 * all of its reading is the base's.
 */
#include "game/events/EInvestigationClose.h"

namespace SpyEvents {

void EInvestigationClose::OneTimeInit(CEventsContext* context, CSpyEventsManager* manager) {
    CSpyEventBase::OneTimeInit(context, manager);
    m_property.location = CEventProperty::kNotUsed;
    m_property.notInCloseUp = CEventProperty::kNotUsed;
    m_property.personage = CEventProperty::kNotUsed;
}

}  // namespace SpyEvents
