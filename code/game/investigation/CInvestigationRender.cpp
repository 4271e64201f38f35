#include "game/investigation/CInvestigation.h"

#include "game/hud/CPlayGameGui.h"
#include "game/investigation/CPersonagesManager.h"
#include "game/rooms/CRoomBase.h"
#include "game/rooms/CRoomsManager.h"
#include "game/save/SaveLoadSystem.h"
#include "game/scene/CSpyItem.h"

void CInvestigation::Render() {
    switch (state) {
        case STATE_ROOM_PLAY:
        case STATE_TIP:
            RenderScene();
            if (gui != nullptr) gui->Render();
            if (currentRoom != nullptr) currentRoom->RenderItemOnCursor();
            break;
        case STATE_PICK_ITEM:
            // The item in its inventory form over its dialog.
            RenderScene();
            if (gui != nullptr) gui->Render();
            if (pickedItem != nullptr) pickedItem->RenderInInventoryForm();
            break;
        case STATE_PICK_EVIDENCE:
            // The evidence is drawn large over its dialog, not in the scene.
            if (pickedItem != nullptr) pickedItem->SetVisible(false);
            RenderScene();
            if (gui != nullptr) gui->Render();
            if (pickedItem != nullptr) {
                pickedItem->SetVisible(true);
                pickedItem->Render();
            }
            break;
        case STATE_COMICS:
            // The scene covers the screen.
            if (gui != nullptr) gui->Render();
            break;
        case STATE_INV_CARD:
        case STATE_IN_GAME_MENU:
            RenderScene();
            if (gui != nullptr) gui->Render();
            break;
        default:
            if (gui != nullptr) gui->Render();
            break;
    }
}

void CInvestigation::SaveChildren(SaveLoadSystem* system) {
    if (gui == nullptr) return;
    system->SaveEntity(&gui->GetTipManager());
    system->SaveEntity(&gui->GetPanel());
    system->SaveEntity(&gui->GetMessage());
    if (personages != nullptr) system->SaveEntity(personages);
    if (rooms != nullptr) system->SaveEntity(rooms);
    system->SaveEntity(&events);
}

void CInvestigation::LoadChildren(SaveLoadSystem* system) {
    if (gui == nullptr) return;
    system->LoadEntity(&gui->GetTipManager());
    system->LoadEntity(&gui->GetPanel());
    system->LoadEntity(&gui->GetMessage());
    if (personages != nullptr) system->LoadEntity(personages);
    if (rooms != nullptr) system->LoadEntity(rooms);
    system->LoadEntity(&events);
}

// The investigation's own record comes with its rooms.
void CInvestigation::SaveSelf(SaveLoadSystem*, SaveWriter&) {}

void CInvestigation::LoadSelf(SaveLoadSystem*, SaveReader&) {}

void CInvestigation::RenderScene() {
    if (currentRoom != nullptr) currentRoom->Render();
}

long CInvestigation::MsgProc(WindowRef, unsigned, unsigned, long) { return 0; }

void CInvestigation::CheckCheatKeys() {}
