/*
 * Sets up and reads an InvestigationWin event. Like the close event, it drops the location,
 * close-up and personage conditions. It then reads two optional flags, end of game and go to map,
 * which both default to off.
 */
#include "game/events/EInvestigationWin.h"

#include "vorn/file/aOptionsFile.h"

namespace SpyEvents {

void EInvestigationWin::OneTimeInit(CEventsContext* context, CSpyEventsManager* manager) {
    CSpyEventBase::OneTimeInit(context, manager);
    m_property.location = CEventProperty::kNotUsed;
    m_property.notInCloseUp = CEventProperty::kNotUsed;
    m_property.personage = CEventProperty::kNotUsed;
}

void EInvestigationWin::ReadFromIniFile(aOptionsFile& file) {
    if (GetContext() == nullptr) return;
    CSpyEventBase::ReadFromIniFile(file);
    // Any nonzero value turns a flag on.
    m_data.endGame = ReadIntFromIni(file, "IsEndGame", CEventProperty::kOptional, 0) != 0;
    m_data.goToMap = ReadIntFromIni(file, "IsGoToMap", CEventProperty::kOptional, 0) != 0;
}

}  // namespace SpyEvents
