#pragma once

#include <string>

#include "game/events/CSpyEventBase.h"

namespace SpyEvents {

// The investigation is won: the win picture is shown wherever the player is.
class EInvestigationWin : public CSpyEventBase {
public:
    struct InvFinishData {
        // The picture for the end of the whole game.
        bool endGame = false;
        // The global map is entered behind the picture, else the room is left.
        bool goToMap = false;
    };

    static std::string GetClassStaticName() { return "InvestigationWin"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    void OneTimeInit(CEventsContext* context, CSpyEventsManager* manager) override;
    void ReadFromIniFile(aOptionsFile& file) override;
    const InvFinishData& GetInvFinishData() const { return m_data; }

private:
    InvFinishData m_data;
};

}  // namespace SpyEvents
