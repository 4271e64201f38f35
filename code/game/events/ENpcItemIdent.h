#pragma once

#include <string>

#include "game/events/CSpyEventBase.h"

namespace SpyEvents {

// A person identifies an item the current personage carries, in a dialog.
class ENpcItemIdent : public CSpyEventBase {
public:
    struct ItemIdentData {
        std::string npcImage;
        std::string textId;
        // The item that must be in the current personage's inventory.
        std::string inventoryItem;
        // Full name of the scene item drawn as the identified item.
        std::string showItem;
        // The inventory item is taken out when the event fires.
        bool deleteItem = false;
        // Full name of a scene item made visible when the dialog closes.
        std::string openItem;
    };

    static std::string GetClassStaticName() { return "NpcItemIdent"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    void OneTimeInit(CEventsContext* context, CSpyEventsManager* manager) override;
    void ReadFromIniFile(aOptionsFile& file) override;
    const ItemIdentData& GetItemIdentData() const { return m_data; }

private:
    ItemIdentData m_data;
};

}  // namespace SpyEvents
