#pragma once

#include <string>
#include <vector>

#include "game/events/CSpyEventBase.h"

namespace SpyEvents {

// Changes who plays: personages leave and join, items and finished tasks
// are handed between them, optionally announced by a phone call first.
class EChangePersonages : public CSpyEventBase {
public:
    struct ChangePersData {
        // One item handed over: written giver:item>receiver in the file.
        struct CSendItem {
            std::string giver;
            std::string receiver;
            // The item's own name, as the inventory knows it.
            std::string item;
        };

        StringList quitPersonages;
        // The first of them becomes the current personage.
        StringList newPersonages;
        std::vector<CSendItem> sendItems;
        // Entries personage:task.
        StringList finishedTasks;
        // Empty: no phone call.
        std::string textId;
        std::string leftImage;
        std::string rightImage;
        std::string ringtone;
        bool goToMap = true;
    };

    static std::string GetClassStaticName() { return "ChangePersonages"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    void ReadFromIniFile(aOptionsFile& file) override;

    const ChangePersData& GetChangePersData() const { return m_data; }

private:
    ChangePersData m_data;
};

}  // namespace SpyEvents
