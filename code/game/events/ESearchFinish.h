#pragma once

#include <string>

#include "game/events/CSpyEventBase.h"

namespace SpyEvents {

// Ends the search in a room with a dialog.
class ESearchFinish : public CSpyEventBase {
public:
    struct SearchFinishData {
        std::string textId;
        // After the dialog: the global map, else back to where play was.
        bool goToMap = false;
    };

    static std::string GetClassStaticName() { return "SearchFinish"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    void OneTimeInit(CEventsContext* context, CSpyEventsManager* manager) override;
    void ReadFromIniFile(aOptionsFile& file) override;
    const SearchFinishData& GetSearchFinishData() const { return m_data; }

private:
    SearchFinishData m_data;
};

}  // namespace SpyEvents
