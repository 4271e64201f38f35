#pragma once

#include <string>

#include "game/events/CSpyEventBase.h"

namespace SpyEvents {

// Hides one scene item and shows another, at once or behind a dialog.
class EEventForItem : public CSpyEventBase {
public:
    struct EventItemData {
        // Empty: no dialog, the items change at once.
        std::string npcImage;
        std::string textId;
        // Full names of the scene items made invisible and visible.
        std::string hideItem;
        std::string showItem;
    };

    static std::string GetClassStaticName() { return "EventForItem"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    void ReadFromIniFile(aOptionsFile& file) override;
    const EventItemData& GetEventItemData() const { return m_data; }

private:
    EventItemData m_data;
};

}  // namespace SpyEvents
