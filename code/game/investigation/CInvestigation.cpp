#include "game/investigation/CInvestigation.h"

#include "game/hud/CPlayGameGui.h"
#include "game/save/SaveLoadSystem.h"

CInvestigation::CInvestigation() = default;

CInvestigation::~CInvestigation() = default;

void CInvestigation::OneTimeInit(CPlayGameGui* gui) {
    if (state != STATE_NEW) return;
    this->gui = gui;
    state = STATE_INITIALISED;
}

void CInvestigation::SetName(const std::string& name) {
    this->name = name;
    SetEntityName("Investigation : " + name);
}

void CInvestigation::Reset(bool) {
    if (gui == nullptr) return;
    gui->CloseAll();
    gui->CloseAllWithoutGamePanel();
    gui->GetPanel().Enable(true);
    gui->GetPanel().SetHintsCount(5);
    previousState = static_cast<STATE>(-1);
    state = STATE_RESET;
}

void CInvestigation::Entry() {
    if (state != STATE_RESET || gui == nullptr) return;
    CDialogRorAzirPanel& panel = gui->GetPanel();
    if (!panel.IsShow()) panel.Show();
    // No evidence box, clues room or global map yet.
    panel.EnableEvidencesButton(false);
    panel.EnableCluesButton(false);
    panel.EnableMapButton(false);
    OnEnterToRoom();
    state = STATE_ROOM_PLAY;
}

void CInvestigation::OnEnterToRoom() {
    if (gui == nullptr) return;
    // No close-up is open and no room offers solving yet.
    gui->GetPanel().EnableBackButton(false);
    gui->GetPanel().EnableSolveButton(false);
}

int CInvestigation::FrameMove(float dt) {
    if (state == STATE_ROOM_PLAY) Update_PlayMode(dt);
    return state;
}

void CInvestigation::Update_PlayMode(float dt) {
    if (gui == nullptr) return;
    CDialogRorAzirPanel& panel = gui->GetPanel();
    // Hints need a room that allows them; there is none yet.
    panel.EnableHintsButton(false);
    gui->Update(dt);
    if (panel.GetState() == CDialogRorAzirPanel::STATE_MENU) {
        previousState = state;
        state = STATE_IN_GAME_MENU;
    }
}

void CInvestigation::Render() {
    if (gui != nullptr) gui->Render();
}

void CInvestigation::SaveChildren(SaveLoadSystem* system) {
    if (gui == nullptr) return;
    system->SaveEntity(&gui->GetPanel());
    system->SaveEntity(&gui->GetMessage());
}

void CInvestigation::LoadChildren(SaveLoadSystem* system) {
    if (gui == nullptr) return;
    system->LoadEntity(&gui->GetPanel());
    system->LoadEntity(&gui->GetMessage());
}

// The investigation's own record comes with its rooms.
void CInvestigation::SaveSelf(SaveLoadSystem*, SaveWriter&) {}

void CInvestigation::LoadSelf(SaveLoadSystem*, SaveReader&) {}
