#pragma once

#include <string>

#include "game/events/CSpyEventBase.h"

namespace SpyEvents {

// Ends a location: a dialog, then the location last entered from the global
// map is disabled or hidden there for the current personage.
class ELocationFinish : public CSpyEventBase {
public:
    struct LocationFinishData {
        std::string textId;
        bool disableOnMap = true;
        bool hideOnMap = false;
    };

    static std::string GetClassStaticName() { return "LocationFinish"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    void OneTimeInit(CEventsContext* context, CSpyEventsManager* manager) override;
    void ReadFromIniFile(aOptionsFile& file) override;
    const LocationFinishData& GetLocationFinishData() const { return m_data; }

private:
    LocationFinishData m_data;
};

}  // namespace SpyEvents
