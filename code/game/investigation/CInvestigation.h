#pragma once

#include <string>

#include "game/save/SaveLoadEntity.h"

class CPlayGameGui;

// The investigation being played. So far it holds only what play without
// rooms needs: the reset and entry of the side panel, the play-mode frame
// (the hints button, the interface's update and the panel's Menu) and the
// saved records of its interface. Rooms, personages and events join it
// later and complete these steps.
class CInvestigation : public SaveLoadEntity {
public:
    enum STATE : int32_t {
        STATE_NEW = 0,
        STATE_INITIALISED = 1,
        STATE_RESET = 4,
        STATE_ROOM_PLAY = 5,
        STATE_IN_GAME_MENU = 23,
    };

    CInvestigation();
    ~CInvestigation() override;

    void OneTimeInit(CPlayGameGui* gui);
    // The name is the investigation's line of the investigations list.
    void SetName(const std::string& name);
    // Everything closed, the panel enabled with 5 hints.
    void Reset(bool nextInvestigation);
    // The panel shown with the buttons of an investigation without a map,
    // an evidence box or a clues room; play starts.
    void Entry();
    // Refreshes the panel after a change of the current room.
    void OnEnterToRoom();
    int FrameMove(float dt);
    void Update_PlayMode(float dt);
    void Render();

    STATE GetState() const { return state; }
    const std::string& GetName() const { return name; }

    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;
    // The side panel, then the message box.
    void SaveChildren(SaveLoadSystem* system) override;
    void LoadChildren(SaveLoadSystem* system) override;

private:
    CPlayGameGui* gui = nullptr;
    std::string name;
    STATE state = STATE_NEW;
    STATE previousState = STATE_NEW;
};
