#pragma once

#include <string>

#include "game/events/CSpyEventBase.h"

namespace SpyEvents {

// Gives a personage a new line of its script for an item or a room.
class EChangePersonageInfo : public CSpyEventBase {
public:
    struct ChangePersonageInfo {
        // Empty: the current personage.
        std::string personage;
        // A full item name, or room:ROOM for the room's own lines.
        std::string item;
        // The line type that changes.
        std::string typeInfo;
        std::string newInfo;
    };

    static std::string GetClassStaticName() { return "ChangePersonageInfo"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    void OneTimeInit(CEventsContext* context, CSpyEventsManager* manager) override;
    void ReadFromIniFile(aOptionsFile& file) override;
    const ChangePersonageInfo& GetChangePersInfoData() const { return m_data; }

private:
    ChangePersonageInfo m_data;
};

}  // namespace SpyEvents
