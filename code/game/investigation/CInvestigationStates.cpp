#include "game/investigation/CInvestigation.h"

#include "game/hud/CPlayGameGui.h"
#include "game/investigation/CPersonage.h"
#include "game/investigation/CPersonagesManager.h"
#include "game/resources/CResManager.h"
#include "game/rooms/CEvidenceBox.h"
#include "game/rooms/CInvCards.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomBase.h"
#include "game/rooms/CRoomsManager.h"
#include "game/scene/CSpyItem.h"
#include "vorn/audio/aSound.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aLog.h"

namespace {

void playOnce(aSound* sound) {
    if (sound != nullptr) sound->play(false);
}

}  // namespace

void CInvestigation::OnEnterToRoom() {
    // Items listed for the cheat keys belong to the room that was left.
    listedItems.clear();
    if (gui == nullptr) return;
    gui->GetPanel().EnableBackButton(!closeUpStack.empty());
    gui->GetPanel().EnableSolveButton(currentRoom != nullptr && currentRoom->IsEnableSolveBtn());
}

int CInvestigation::FrameMove(float dt) {
    switch (state) {
        case STATE_ROOM_PLAY:
        case STATE_EVIDENCE_BOX:
        case STATE_CLUES_ROOM:
        case STATE_GLOBAL_MAP: Update_PlayMode(dt); return state;
        default: break;
    }
    // A dialog or the menu between the two presses ends the double click.
    jumpClickGuard.Disarm();
    switch (state) {
        case STATE_IN_GAME_MENU:
            // The menu itself is the play controller's.
            if (currentRoom != nullptr) currentRoom->FrameMove(dt, true);
            break;
        case STATE_PICK_ITEM:
        case STATE_PICK_EVIDENCE:
        case STATE_INV_CARD:
        case STATE_PERSONAGES_HELP:
        case STATE_SOLVE_CONFIRM: UpdateModalState(dt); break;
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

void CInvestigation::UpdateModalState(float dt) {
    if (gui == nullptr) return;
    gui->Update(dt);
    if (currentRoom != nullptr) currentRoom->FrameMove(dt, true);
    if (state == STATE_PICK_ITEM && pickedItem != nullptr) pickedItem->FrameMoveForInventoryForm(dt);
    CDialogRorAzirPanel& panel = gui->GetPanel();
    switch (state) {
        case STATE_PICK_ITEM:
        case STATE_PICK_EVIDENCE: {
            // Continue gives 3; the pick dialogs close also when they were
            // closed from outside.
            CDialogBase& dialog = state == STATE_PICK_ITEM ? static_cast<CDialogBase&>(gui->GetPickItem())
                                                           : static_cast<CDialogBase&>(gui->GetPickEvidence());
            const int closing = dialog.GetState();
            if (closing != 3 && closing != CDialogBase::STATE_CLOSED) return;
            ClosePickDialog();
            panel.Enable(true);
            break;
        }
        case STATE_INV_CARD:
            if (gui->GetInvCard().GetState() != 3) return;
            ClosePickDialog();
            panel.Enable(true);
            break;
        case STATE_PERSONAGES_HELP:
            if (gui->GetHelpPers().GetState() != CDialogHelpPers::STATE_CONTINUE) return;
            panel.Enable(true);
            gui->GetHelpPers().Close();
            break;
        case STATE_SOLVE_CONFIRM: {
            const int answer = gui->GetSolveConfirm().GetState();
            if (answer != CDialogSolveConfirm::STATE_YES && answer != CDialogSolveConfirm::STATE_NO) return;
            if (answer == CDialogSolveConfirm::STATE_YES && currentRoom != nullptr) currentRoom->SolvePuzzle();
            panel.Enable(true);
            gui->GetSolveConfirm().Close();
            break;
        }
        default: return;
    }
    state = previousState;
}

void CInvestigation::Update_PlayMode(float dt) {
    if (gui == nullptr) return;
    CDialogRorAzirPanel& panel = gui->GetPanel();
    panel.EnableHintsButton(currentRoom != nullptr && currentRoom->IsEnableHintsBtn());
    // A room that is won offers no solving any more: Solve follows the
    // room's flag in play, not only as the room is entered.
    panel.EnableSolveButton(currentRoom != nullptr && currentRoom->IsEnableSolveBtn());
    gui->Update(dt);
    if (CPersonage* current = personages != nullptr ? personages->GetCurrent() : nullptr)
        current->GetInventory().FrameMove(dt);
    // In the frame that opens the Solve confirmation nothing else may open
    // a dialog: that dialog would take the confirmation as the state to
    // return to, and play would stay there for good. Events, a picked
    // item's report and tips wait until the confirmation is answered (the
    // room keeps reporting its picked item until it is placed).
    bool solveOpened = false;
    switch (panel.GetState()) {
        case CDialogRorAzirPanel::STATE_BACK: BackToParentRoom(); break;
        case CDialogRorAzirPanel::STATE_MAP: EntryToMap(); break;
        case CDialogRorAzirPanel::STATE_MENU:
            previousState = state;
            state = STATE_IN_GAME_MENU;
            return;
        case CDialogRorAzirPanel::STATE_CLUES: EntryToInvCardsRoom(); break;
        case CDialogRorAzirPanel::STATE_EVIDENCES: EntryToEvidenceBox(); break;
        case CDialogRorAzirPanel::STATE_HINTS:
            if (currentRoom != nullptr) currentRoom->ShowPlaceRandQuestItem();
            break;
        case CDialogRorAzirPanel::STATE_SOLVE:
            // The confirmation opens over a room that goes on moving in this
            // frame.
            panel.Enable(false);
            gui->GetSolveConfirm().Show();
            previousState = state;
            state = STATE_SOLVE_CONFIRM;
            solveOpened = true;
            break;
        default: break;
    }
    if (currentRoom == nullptr) return;

    const aInputServer* input = aInputServer::GetInstance();
    int x = 0, y = 0;
    if (input != nullptr) input->getMouseCursorPos(x, y);
    CPersonage* personage = personages != nullptr ? personages->GetCurrent() : nullptr;

    // Scripted events, before the room moves; after one fires the next may
    // be ready in the same frame, as long as play stays in the room or on
    // the map. The evidence box and the clues room are no place for them.
    if (!solveOpened && currentRoom != evidenceBox && currentRoom != invCardsRoom &&
        !currentRoom->IsWorkAnimPickQuestItem()) {
        while (CheckEvents())
            if (state != STATE_ROOM_PLAY && state != STATE_GLOBAL_MAP) return;
        if (currentRoom == nullptr) return;
    }

    // The second press of a double click that has just changed the room
    // belongs to the room that was left: the new room moves without input.
    const bool pressed = input != nullptr && input->isMouseButtonDownNow(0);
    const bool swallowed = jumpClickGuard.Swallows(dt, pressed, x, y);
    switch (currentRoom->FrameMove(dt, swallowed)) {
        case CRoomBase::kPicked:
            if (!solveOpened) OnPickedItem();
            return;
        case CRoomBase::kZoom: OnJumpReported(true); return;
        case CRoomBase::kDoor: OnJumpReported(false); return;
        default: break;
    }
    if (currentRoom == evidenceBox) {
        auto* box = dynamic_cast<CEvidenceBox*>(evidenceBox);
        const std::string opened = box != nullptr ? box->TakeOpenedExhibit() : std::string();
        if (!opened.empty() && !solveOpened) {
            ShowExhibit(opened);
            return;
        }
    }

    // The inventory press: an item taken onto the cursor, a quest item put
    // back by a press over the strip. Other items stay on the cursor.
    if (personage != nullptr && input != nullptr && currentRoom->GetSpecialRoomPropertys().m_inventoryEnabled &&
        !currentRoom->IsWorkAnimPickQuestItem() && pressed && !swallowed) {
        CInventory& inventory = personage->GetInventory();
        CSpyItem* onCursor = currentRoom->GetItemOnCursor();
        if (onCursor == nullptr) {
            if (CSpyItem* item = inventory.AttemptPickItem(x, y)) currentRoom->SetItemOnCursor(item, nullptr, nullptr);
        } else if (onCursor->IsQuestItem() && inventory.IsMouseOverInventory(x, y)) {
            inventory.InsertItem(x, y, onCursor);
            currentRoom->SetItemOnCursor(nullptr, nullptr, nullptr);
        }
    }

    // The tutorial's tips: the personages help has its own state.
    if (!solveOpened && tipEvents.CheckForShowHint_Investigation(dt)) {
        previousState = state;
        state = gui->GetHelpPers().IsShow() ? STATE_PERSONAGES_HELP : STATE_TIP;
    }

    // The cheat keys check the settings themselves.
    CheckCheatKeys();
}

void CInvestigation::OnJumpReported(bool closeUp) {
    CRoomBase* from = currentRoom;
    // A press of this frame led away; its double click's second press
    // must not act in the room it leads to.
    if (const aInputServer* input = aInputServer::GetInstance(); input != nullptr && input->isMouseButtonDownNow(0)) {
        int x = 0, y = 0;
        input->getMouseCursorPos(x, y);
        jumpClickGuard.Arm(x, y);
    }
    // Asking the room for its target makes it leave itself.
    const std::string target = closeUp ? from->GetNameZoomedArea() : from->GetNameJumpedRoom();
    if (!closeUp && target == "_BACK") {
        BackToParentRoom();
        return;
    }
    CRoomBase* to = rooms != nullptr && rooms->IsRoomExist(target) ? rooms->GetRoom(target) : nullptr;
    if (to == nullptr) {
        // Play needs a room: the one that reported the jump is entered
        // again, as if the click had led nowhere.
        a_log("CInvestigation: %s '%s' of room '%s' names no room of the investigation.",
              closeUp ? "close-up" : "door to", target.c_str(), from->GetName().c_str());
        from->Entry(name, nullptr);
        OnEnterToRoom();
        return;
    }
    if (closeUp) {
        if (gui != nullptr) gui->GetPanel().EnableMapButton(false);
        closeUpStack.push_back(from);
        if (!to->IsExistSoundOnEntry()) playOnce(zoomInSound);
    }
    // No room brings an item along into the next one.
    currentRoom = to;
    currentRoom->Entry(name, nullptr);
    OnEnterToRoom();
    if (!closeUp && state == STATE_GLOBAL_MAP) {
        locationName = to->GetName();
        if (gui != nullptr) gui->GetPanel().EnableMapButton(true);
        state = STATE_ROOM_PLAY;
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
    // The personage's line about the item, in whichever dialog shows it.
    const std::wstring line =
        comment.empty() || res == nullptr ? std::wstring() : res->GetString(currentRoom->GetName() + ":" + comment, "");

    if (currentRoom == invCardsRoom || clickLine == "INVCARD") {
        // A thumbnail on the board without a line of its own shows its card
        // with the line the card was found with.
        std::wstring cardLine = line;
        if (currentRoom == invCardsRoom && cardLine.empty()) {
            const std::string thumb = pickedItem->GetName();
            const std::string prefix = "ICO_";
            cardLine = KeptItemLine(thumb.size() > prefix.size() && thumb.compare(0, prefix.size(), prefix) == 0
                                        ? thumb.substr(prefix.size())
                                        : thumb);
        }
        // Without its card the item would stay reported as picked and the
        // attempt would repeat every frame: it is put away instead.
        if (!ShowInvCard(pickedItem->GetName(), cardLine)) currentRoom->PutPickedItemToInventory();
        return;
    }
    if (clickLine == "EVIDENCE") {
        panel.Enable(false);
        CDialogPickEvidence& dialog = gui->GetPickEvidence();
        dialog.SetText(line);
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
    dialog.SetText(line);
    panel.Enable(false);
    dialog.Show();
    const aRect window = dialog.GetWindowRect();
    pickedItem->SetCoord(D3DXVECTOR2(static_cast<float>(window.x + CDialogPickItem::kItemX),
                                     static_cast<float>(window.y + CDialogPickItem::kItemY)));
    pickedItem->SetVisible(false);
    previousState = state;
    state = STATE_PICK_ITEM;
}

void CInvestigation::ShowExhibit(const std::string& itemName) {
    CSpyItem* exhibit = evidenceBox != nullptr ? evidenceBox->GetSpyItemManager().FindItem(itemName) : nullptr;
    CPersonage* personage = personages != nullptr ? personages->GetCurrent() : nullptr;
    if (exhibit == nullptr || personage == nullptr || gui == nullptr) return;
    const std::wstring line = KeptItemLine(itemName);
    gui->GetPanel().Enable(false);
    CDialogPickEvidence& dialog = gui->GetPickEvidence();
    dialog.SetText(line);
    dialog.Show();
    dialog.ResizeWindowForEvidenceRect(exhibit->GetWidth() + 12u, exhibit->GetHeight() + 12u);
    shownExhibit = exhibit;
    // The dialog's state draws its picked item too: the last one is long
    // put away.
    pickedItem = nullptr;
    previousState = state;
    state = STATE_PICK_EVIDENCE;
}

std::wstring CInvestigation::KeptItemLine(const std::string& itemName) const {
    const CPersonage* personage = personages != nullptr ? personages->GetCurrent() : nullptr;
    if (personage == nullptr || res == nullptr) return std::wstring();
    for (const auto& [key, info] : personage->GetItems())
        if (key.second == itemName && !info.about.empty()) return res->GetString(key.first + ":" + info.about, "");
    return std::wstring();
}

bool CInvestigation::ShowInvCard(const std::string& cardName, const std::wstring& line) {
    auto* cards = dynamic_cast<CInvCards*>(invCardsRoom);
    std::shared_ptr<aImage> image = cards != nullptr ? cards->GetInvCardImage(cardName) : nullptr;
    if (!image || gui == nullptr) {
        a_log("CInvestigation:ShowInvCard(). Not find investigation card '%s'.", cardName.c_str());
        return false;
    }
    invCardImage = std::move(image);
    gui->GetPanel().Enable(false);
    gui->GetInvCard().SetImageInvCard(invCardImage.get());
    gui->GetInvCard().SetText(line);
    gui->GetInvCard().Show();
    previousState = state;
    state = STATE_INV_CARD;
    return true;
}

bool CInvestigation::PauseForSave() {
    pausedForSave = false;
    switch (state) {
        case STATE_IN_GAME_MENU: return true;
        case STATE_ROOM_PLAY:
        case STATE_EVIDENCE_BOX:
        case STATE_CLUES_ROOM:
        case STATE_GLOBAL_MAP:
            stateBeforePause = state;
            previousBeforePause = previousState;
            pausedForSave = true;
            previousState = state;
            state = STATE_IN_GAME_MENU;
            return true;
        default: return false;
    }
}

void CInvestigation::EndPauseForSave() {
    if (!pausedForSave) return;
    pausedForSave = false;
    if (state != STATE_IN_GAME_MENU) return;
    state = stateBeforePause;
    previousState = previousBeforePause;
}

void CInvestigation::ClosePickDialog() {
    switch (state) {
        case STATE_PICK_ITEM: gui->GetPickItem().Close(); break;
        case STATE_PICK_EVIDENCE:
            gui->GetPickEvidence().Close();
            // A piece shown again from the box is no pick: it stays there.
            if (shownExhibit != nullptr) {
                shownExhibit = nullptr;
                return;
            }
            break;
        case STATE_INV_CARD:
            gui->GetInvCard().Close();
            invCardImage.reset();
            // A card shown by an event has no item on its way.
            if (pickedItem == nullptr) return;
            break;
        default: return;
    }
    if (currentRoom != nullptr) currentRoom->PutPickedItemToInventory();
}

bool CInvestigation::CloseDialogForSave() {
    if (gui == nullptr) return false;
    CDialogRorAzirPanel& panel = gui->GetPanel();
    switch (state) {
        case STATE_PICK_ITEM:
        case STATE_PICK_EVIDENCE:
        case STATE_INV_CARD: ClosePickDialog(); break;
        case STATE_PERSONAGES_HELP: gui->GetHelpPers().Close(); break;
        case STATE_SOLVE_CONFIRM: gui->GetSolveConfirm().Close(); break;
        case STATE_TIP: gui->GetTipManager().HideAllTips(); break;
        default: return false;
    }
    panel.Enable(true);
    state = previousState;
    return true;
}

bool CInvestigation::IsInEventState() const {
    switch (state) {
        case STATE_PHONE_CALL:
        case STATE_ITEM_IDENT:
        case STATE_EVENT_FOR_ITEM:
        case STATE_COMICS:
        case STATE_SEARCH_FINISH:
        case STATE_LOCATION_FINISH:
        case STATE_WIN_PICTURE: return true;
        default: return false;
    }
}

void CInvestigation::ResumeGame() {
    if (state == STATE_IN_GAME_MENU) state = previousState;
}

void CInvestigation::EnterRoom(CRoomBase* room) {
    currentRoom = room;
    currentRoom->Entry(name, nullptr);
    OnEnterToRoom();
}

void CInvestigation::EntryToMap() {
    if (globalMap == nullptr) return;
    closeUpStack.clear();
    if (currentRoom != nullptr) currentRoom->Exit();
    EnterRoom(globalMap);
    if (gui != nullptr) {
        if (!gui->IsMessageKept()) gui->GetMessage().Close();
        CDialogRorAzirPanel& panel = gui->GetPanel();
        panel.EnableMapButton(false);
        panel.EnableEvidencesButton(evidenceBox != nullptr);
        panel.EnableCluesButton(invCardsRoom != nullptr);
    }
    state = STATE_GLOBAL_MAP;
}

void CInvestigation::BackToParentRoom() {
    if (gui != nullptr && !gui->IsMessageKept()) gui->GetMessage().Close();
    CRoomBase* left = currentRoom;
    if (left != nullptr) {
        left->Exit();
        if (aSound* back = left->GetSoundOnClickBack())
            playOnce(back);
        else
            playOnce(zoomOutSound);
    }
    if (!closeUpStack.empty()) {
        // Looked up again by its name: the stacked room must still be one
        // the rooms manager holds.
        const std::string parentName = closeUpStack.back()->GetName();
        closeUpStack.pop_back();
        CRoomBase* parent = rooms != nullptr && rooms->IsRoomExist(parentName) ? rooms->GetRoom(parentName) : nullptr;
        if (parent == nullptr)
            a_log("CInvestigation::BackToParentRoom(). Room '%s' is gone; back to the map.", parentName.c_str());
        if (parent != nullptr && parent != globalMap) {
            EnterRoom(parent);
            if (closeUpStack.empty() && gui != nullptr) gui->GetPanel().EnableMapButton(globalMap != nullptr);
            state = STATE_ROOM_PLAY;
            return;
        }
    }
    if (globalMap != nullptr) {
        EntryToMap();
    } else if (left != nullptr) {
        // Nowhere to go back to: play stays in the room it was in.
        EnterRoom(left);
    }
}

bool CInvestigation::EntryToInvCardsRoom() {
    if (invCardsRoom == nullptr ||
        (state != STATE_RESET && state != STATE_ROOM_PLAY && state != STATE_EVIDENCE_BOX && state != STATE_GLOBAL_MAP))
        return false;
    // Back from the clues room returns past the evidence box.
    if ((state == STATE_ROOM_PLAY || state == STATE_GLOBAL_MAP) && currentRoom != nullptr)
        closeUpStack.push_back(currentRoom);
    if (currentRoom != nullptr) currentRoom->Exit();
    EnterRoom(invCardsRoom);
    if (gui != nullptr) gui->GetPanel().EnableEvidencesButton(evidenceBox != nullptr);
    state = STATE_CLUES_ROOM;
    return true;
}

bool CInvestigation::EntryToEvidenceBox() {
    if (evidenceBox == nullptr ||
        (state != STATE_RESET && state != STATE_ROOM_PLAY && state != STATE_CLUES_ROOM && state != STATE_GLOBAL_MAP))
        return false;
    if ((state == STATE_ROOM_PLAY || state == STATE_GLOBAL_MAP) && currentRoom != nullptr)
        closeUpStack.push_back(currentRoom);
    if (currentRoom != nullptr) currentRoom->Exit();
    EnterRoom(evidenceBox);
    if (gui != nullptr) {
        gui->GetPanel().EnableEvidencesButton(false);
        gui->GetPanel().EnableCluesButton(invCardsRoom != nullptr);
    }
    state = STATE_EVIDENCE_BOX;
    return true;
}
