#pragma once

#include <string>

#include "game/events/CSpyEventBase.h"

namespace SpyEvents {

// Switches the sparkle effect of scene items on or off.
class EMagicStarsChanger : public CSpyEventBase {
public:
    struct StarsChangerData {
        // Full item names.
        StringList items;
        bool showStars = false;
    };

    static std::string GetClassStaticName() { return "MagicStarsChanger"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    void OneTimeInit(CEventsContext* context, CSpyEventsManager* manager) override;
    void ReadFromIniFile(aOptionsFile& file) override;
    const StarsChangerData& GetStarsChangerData() const { return m_data; }

private:
    StarsChangerData m_data;
};

}  // namespace SpyEvents
