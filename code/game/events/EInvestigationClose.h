#pragma once

#include <string>

#include "game/events/CSpyEventBase.h"

namespace SpyEvents {

// Closes the investigation and hands play on to the next one; base keys only.
class EInvestigationClose : public CSpyEventBase {
public:
    static std::string GetClassStaticName() { return "InvestigationClose"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    void OneTimeInit(CEventsContext* context, CSpyEventsManager* manager) override;
};

}  // namespace SpyEvents
