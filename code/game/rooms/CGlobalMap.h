#pragma once

#include <string>

#include "game/rooms/CRoomBase.h"

class aSound;

// The map the player travels by between the places of an investigation.
// It is one room shared by every investigation: each of its doors is a
// place, and a door whose room is not loaded belongs to another
// investigation and stays hidden. Which places the played personage sees
// and may go to lies in the personage's UseTo line for the door: none
// hides the place, "ONESELF" lets a click take the player there, anything
// else shows it locked. Coming onto a place sounds once and shows its
// localized name in the hover balloon.
class CGlobalMap : public CRoomBase {
public:
    // The personage's inventory is covered on the map.
    CGlobalMap();

    static std::string GetClassStaticName() { return "GlobalMap"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    // The room's build, then the hover sound of the map's own group.
    void AfterLoadInit() override;
    // The panel's Map and Back buttons are off while the map is shown.
    void Entry(const std::string& investigationName, CSpyItem* entryItem) override;
    void Exit() override;
    // Sets every place for the played personage.
    void OnChangePersonage() override;
    // The click road, then the hover sound and the place's name balloon.
    void ActionWithoutItemOnCursor(float dt) override;

    // The place whose door leads to that room is locked for the current
    // personage (hide: hidden) from the next time the places are set.
    virtual void DisableLocationForCurrPersonage(const std::string& roomName, bool hide);

private:
    // The mouse is over a place: the hover sound plays on arrival only.
    bool m_hover = false;
    aSound* m_hoverSound = nullptr;
};
