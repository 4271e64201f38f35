#include "game/investigation/CInvestigation.h"

#include "game/hud/CPlayGameGui.h"
#include "game/investigation/CPersonage.h"
#include "game/investigation/CPersonagesManager.h"
#include "game/resources/CResManager.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomBase.h"
#include "game/rooms/CRoomsManager.h"
#include "game/scene/CSpyItem.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aLog.h"

void CInvestigation::OnEnterToRoom() {
    if (gui == nullptr) return;
    // No close-up is open yet.
    gui->GetPanel().EnableBackButton(false);
    gui->GetPanel().EnableSolveButton(currentRoom != nullptr && currentRoom->IsEnableSolveBtn());
}

int CInvestigation::FrameMove(float dt) {
    switch (state) {
        case STATE_ROOM_PLAY: Update_PlayMode(dt); break;
        case STATE_IN_GAME_MENU:
            if (currentRoom != nullptr) currentRoom->FrameMove(dt, true);
            break;
        case STATE_PICK_ITEM:
        case STATE_PICK_EVIDENCE:
        case STATE_INV_CARD: UpdateModalState(dt); break;
        case STATE_TIP:
            if (gui == nullptr) break;
            gui->Update(dt);
            if (currentRoom != nullptr) currentRoom->FrameMove(dt, true);
            if (gui->GetTipManager().IsAnyTipShowed()) break;
            gui->GetPanel().Enable(true);
            state = previousState;
            break;
        case STATE_PHONE_CALL:
        case STATE_ITEM_IDENT:
        case STATE_EVENT_FOR_ITEM:
        case STATE_COMICS:
        case STATE_SEARCH_FINISH:
        case STATE_LOCATION_FINISH:
        case STATE_WIN_PICTURE: UpdateEventState(dt); break;
        default: break;
    }
    return state;
}

bool CInvestigation::ShowTip(const std::string& tipName) {
    if (gui == nullptr || state != STATE_ROOM_PLAY) return false;
    if (!gui->ShowToolTip(tipName, -1, -1, std::wstring())) return false;
    previousState = state;
    state = STATE_TIP;
    return true;
}

void CInvestigation::PlayComics(const std::string& sceneName) {
    if (gui == nullptr || state != STATE_ROOM_PLAY) return;
    if (currentRoom != nullptr) currentRoom->Exit();
    gui->GetScenePlayer().PlayScene(folder + "Comics/", sceneName, true, "", "");
    previousState = state;
    state = STATE_COMICS;
}

void CInvestigation::UpdateModalState(float dt) {
    if (gui == nullptr) return;
    gui->Update(dt);
    if (currentRoom != nullptr) currentRoom->FrameMove(dt, true);
    if (state == STATE_PICK_ITEM && pickedItem != nullptr) pickedItem->FrameMoveForInventoryForm(dt);
    CDialogBase* dialog = nullptr;
    switch (state) {
        case STATE_PICK_ITEM: dialog = &gui->GetPickItem(); break;
        case STATE_PICK_EVIDENCE: dialog = &gui->GetPickEvidence(); break;
        default: dialog = &gui->GetInvCard(); break;
    }
    // Continue gives 3; the pick dialogs close also when they were closed
    // from outside.
    const int dialogState = dialog->GetState();
    const bool closes =
        dialogState == 3 || (state != STATE_INV_CARD && dialogState == CDialogBase::STATE_CLOSED);
    if (!closes) return;
    dialog->Close();
    gui->GetPanel().Enable(true);
    if (currentRoom != nullptr && (state != STATE_INV_CARD || pickedItem != nullptr))
        currentRoom->PutPickedItemToInventory();
    state = previousState;
}

void CInvestigation::Update_PlayMode(float dt) {
    if (gui == nullptr) return;
    CDialogRorAzirPanel& panel = gui->GetPanel();
    panel.EnableHintsButton(currentRoom != nullptr && currentRoom->IsEnableHintsBtn());
    gui->Update(dt);
    CPersonage* personage = personages != nullptr ? personages->GetCurrent() : nullptr;
    if (personage != nullptr) personage->GetInventory().FrameMove(dt);
    switch (panel.GetState()) {
        case CDialogRorAzirPanel::STATE_MENU:
            previousState = state;
            state = STATE_IN_GAME_MENU;
            return;
        case CDialogRorAzirPanel::STATE_HINTS:
            if (currentRoom != nullptr) currentRoom->ShowPlaceRandQuestItem();
            break;
        default: break;
    }
    if (currentRoom == nullptr) return;

    const aInputServer* input = aInputServer::GetInstance();
    int x = 0, y = 0;
    if (input != nullptr) input->getMouseCursorPos(x, y);

    // Scripted events, before the room moves; after one fires the next may
    // be ready in the same frame, as long as play stays in the room.
    if (!currentRoom->IsWorkAnimPickQuestItem()) {
        while (CheckEvents())
            if (state != STATE_ROOM_PLAY) return;
        if (currentRoom == nullptr) return;
    }

    switch (currentRoom->FrameMove(dt, false)) {
        case CRoomBase::kPicked:
            OnPickedItem();
            return;
        case CRoomBase::kZoom:
        case CRoomBase::kDoor: {
            // No door or close-up leads anywhere yet: the room is left and
            // entered again, so that play goes on where it was.
            const bool door = currentRoom->GetState() == CRoomBase::kDoor;
            const std::string target = door ? currentRoom->GetNameJumpedRoom() : currentRoom->GetNameZoomedArea();
            a_log("CInvestigation: %s '%s' of room '%s' leads nowhere yet", door ? "door to" : "close-up",
                  target.c_str(), currentRoom->GetName().c_str());
            currentRoom->Entry(name, nullptr);
            OnEnterToRoom();
            return;
        }
        default: break;
    }

    // The inventory press: an item taken onto the cursor, a quest item put
    // back by a press over the strip.
    if (personage == nullptr || input == nullptr || !currentRoom->GetSpecialRoomPropertys().m_inventoryEnabled ||
        currentRoom->IsWorkAnimPickQuestItem() || !input->isMouseButtonDownNow(0))
        return;
    CInventory& inventory = personage->GetInventory();
    CSpyItem* onCursor = currentRoom->GetItemOnCursor();
    if (onCursor == nullptr) {
        if (CSpyItem* item = inventory.AttemptPickItem(x, y)) currentRoom->SetItemOnCursor(item, nullptr, nullptr);
    } else if (onCursor->IsQuestItem() && inventory.IsMouseOverInventory(x, y)) {
        inventory.InsertItem(x, y, onCursor);
        currentRoom->SetItemOnCursor(nullptr, nullptr, nullptr);
    }
}

void CInvestigation::OnPickedItem() {
    pickedItem = currentRoom->GetPickedItem();
    CPersonage* personage = personages != nullptr ? personages->GetCurrent() : nullptr;
    if (pickedItem == nullptr || personage == nullptr || gui == nullptr) return;
    // Reading the comment counts as a click on the item for the personage's
    // click tasks.
    personage->SetFocusToItem(pickedItem->GetName());
    const std::string comment = personage->GetThinkAboutItem();
    const std::string clickLine = personage->GetSayAtClickUse();
    CDialogRorAzirPanel& panel = gui->GetPanel();

    if (clickLine == "INVCARD") {
        // Without its card the item would stay reported as picked and the
        // attempt would repeat every frame: it is put away instead.
        if (!ShowInvCard(pickedItem->GetName())) currentRoom->PutPickedItemToInventory();
        return;
    }
    if (clickLine == "EVIDENCE") {
        panel.Enable(false);
        CDialogPickEvidence& dialog = gui->GetPickEvidence();
        dialog.Show();
        dialog.ResizeWindowForEvidenceRect(pickedItem->GetWidth() + 12u, pickedItem->GetHeight() + 12u);
        pickedItem->SetZoom(pickedItem->GetOrigZoom(), false);
        const aRect area = dialog.GetEvidenceRect();
        pickedItem->SetCoord(
            D3DXVECTOR2(static_cast<float>(area.x + (static_cast<int>(area.w) - pickedItem->GetWidth()) / 2),
                        static_cast<float>(area.y + (static_cast<int>(area.h) - pickedItem->GetHeight()) / 2)));
        previousState = state;
        state = STATE_PICK_EVIDENCE;
        return;
    }
    if (comment.empty()) {
        currentRoom->PutPickedItemToInventory();
        return;
    }
    CDialogPickItem& dialog = gui->GetPickItem();
    dialog.SetText(res != nullptr ? res->GetString(currentRoom->GetName() + ":" + comment, "") : std::wstring());
    panel.Enable(false);
    dialog.Show();
    const aRect window = dialog.GetWindowRect();
    pickedItem->SetCoord(D3DXVECTOR2(static_cast<float>(window.x + CDialogPickItem::kItemX),
                                     static_cast<float>(window.y + CDialogPickItem::kItemY)));
    pickedItem->SetVisible(false);
    previousState = state;
    state = STATE_PICK_ITEM;
}

bool CInvestigation::ShowInvCard(const std::string& cardName) {
    // The cards room, which holds the cards' pictures, comes with the
    // special rooms; until then no card can be shown.
    a_log("CInvestigation:ShowInvCard(). Not find investigation card '%s'.", cardName.c_str());
    return false;
}

void CInvestigation::ResumeGame() {
    if (state == STATE_IN_GAME_MENU) state = previousState;
}

void CInvestigation::EntryToMap() {}

void CInvestigation::BackToParentRoom() {}

bool CInvestigation::EntryToInvCardsRoom() { return false; }

bool CInvestigation::EntryToEvidenceBox() { return false; }
