#include "game/investigation/CInvestigation.h"

#include <algorithm>

#include "game/events/EChangePersonageInfo.h"
#include "game/events/EChangePersonages.h"
#include "game/events/EEventForComics.h"
#include "game/events/EEventForItem.h"
#include "game/events/EInvestigationClose.h"
#include "game/events/EInvestigationWin.h"
#include "game/events/ELocationFinish.h"
#include "game/events/EMagicStarsChanger.h"
#include "game/events/ENpcItemIdent.h"
#include "game/events/ESearchFinish.h"
#include "game/events/EShowMessage.h"
#include "game/hud/CPlayGameGui.h"
#include "game/investigation/CPersonage.h"
#include "game/investigation/CPersonagesManager.h"
#include "game/resources/CResManager.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomBase.h"
#include "game/rooms/CRoomsManager.h"
#include "game/save/SaveLoadSystem.h"
#include "game/settings/CGameIni.h"
#include "game/scene/CSpyItem.h"
#include "vorn/file/aFileServer.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aLog.h"
#include "vorn/locale/aLocaleServer.h"

namespace {

// The game's screen is always 1024 pixels wide; the side panel takes its
// left part and the rooms the 845 pixels right of it.
constexpr short kScreenWidth = 1024;
constexpr unsigned short kGameWindowWidth = 845;
constexpr unsigned short kGameWindowHeight = 768;
const char* const kCommonText = "language:Text/Inv_common.txt";

bool fileExists(const std::string& name) {
    const aFileServer* files = aFileServer::instance();
    return files != nullptr && files->fileExists(name, true);
}

}  // namespace

CInvestigation::CInvestigation() = default;

CInvestigation::~CInvestigation() { Delete(); }

void CInvestigation::OneTimeInit(CPlayGameGui* gui, CRoomsManager* rooms, CPersonagesManager* personages) {
    if (state != STATE_NEW) return;
    this->gui = gui;
    this->rooms = rooms;
    this->personages = personages;
    res = CResManager::getSingletonPtr();
    events.OneTimeInit(this);
    gameWindow = aRect(static_cast<short>(kScreenWidth - kGameWindowWidth), 0, kGameWindowWidth, kGameWindowHeight);
    state = STATE_INITIALISED;
}

void CInvestigation::SetName(const std::string& name) {
    this->name = name;
    SetEntityName("Investigation : " + name);
}

void CInvestigation::CreateResLoadingLists(const std::string& investigationsFolder, const std::string& name) {
    if (state == STATE_NEW) return;
    Delete();
    SetName(name);
    a_log("Load investigation: %s", name.c_str());
    folder = investigationsFolder + name + "/";
    definition.clear();
    definition.load(folder + "_investigation.ini");
    startRoom = definition.isKeyExist("Main", "StartRoom") ? definition.get("Main", "StartRoom") : std::string();
    if (rooms != nullptr) rooms->AddInvestigationRooms(folder, name);
    bool internalLanguage = false;
    if (definition.isKeyExist("Main", "InternalLanguage")) {
        const CGameIni* ini = CGameIni::getSingletonPtr();
        internalLanguage = ini != nullptr && definition.get("Main", "InternalLanguage") == ini->GetLanguage();
    }
    aLocaleServer* locale = res != nullptr ? res->GetLocaleServer() : nullptr;
    if (locale != nullptr && fileExists(kCommonText)) locale->addLocaleFile(kCommonText, name);
    localeFile = internalLanguage ? folder + "Locale/investigation.txt"
                                  : "language:Investigations/" + name + "/investigation.txt";
    if (locale != nullptr && fileExists(localeFile)) locale->addLocaleFile(localeFile, name);
    if (fileExists(folder + "_events.ini")) events.AddEvents(folder + "_events.ini");
    state = STATE_LISTS_QUEUED;
}

void CInvestigation::AfterLoadInit() {
    if (state != STATE_LISTS_QUEUED || (res != nullptr && !res->IsResourcesLoaded())) return;
    if (personages != nullptr) {
        personages->CreatePersonages(definition, gui, rooms);
        personages->LoadRoomAI(folder + "GlobalMap.AI/", "_GlobalMap");
        personages->LoadInvestigationAI(folder, name);
    }
    if (rooms != nullptr) rooms->AfterLoadInitForInvRooms(folder);
    state = STATE_LOADED;
}

void CInvestigation::Reset(bool nextInvestigation) {
    if (gui == nullptr || state == STATE_NEW || state == STATE_INITIALISED || state == STATE_LISTS_QUEUED) return;
    currentRoom = nullptr;
    closeUpStack.clear();
    gui->CloseAll();
    // The tips' counts start over for a new game and carry on to the next
    // investigation.
    gui->GetTipManager().Reset(!nextInvestigation);
    if (personages != nullptr) personages->Reset(nextInvestigation);
    if (rooms != nullptr) {
        rooms->ResetInvestigationRooms(folder);
        for (rooms->Begin(); !rooms->IsEnd(); rooms->Next()) {
            CRoomBase* room = rooms->GetCurrentRoom();
            if (room == nullptr || room->GetClassName() == "GlobalMap") continue;
            const int width = room->GetWidth(), height = room->GetHeight();
            const int x = gameWindow.x + (static_cast<int>(gameWindow.w) - width) / 2;
            const int y = gameWindow.y + (static_cast<int>(gameWindow.h) - height) / 2;
            const aRect area(static_cast<short>(x), static_cast<short>(y), static_cast<unsigned short>(width),
                             static_cast<unsigned short>(height));
            room->SetScrCoord(D3DXVECTOR2(static_cast<float>(x), static_cast<float>(y)), &area);
        }
    }
    events.Reset();
    gui->CloseAllWithoutGamePanel();
    gui->GetPanel().Enable(true);
    gui->GetPanel().SetHintsCount(5);
    if (personages != nullptr && !personages->GetActivePersonages().empty())
        SelectPersonage(personages->GetActivePersonages().front());
    pickedItem = nullptr;
    previousState = static_cast<STATE>(-1);
    state = STATE_RESET;
}

void CInvestigation::SelectPersonage(const std::string& name) {
    if (personages == nullptr || gui == nullptr) return;
    const auto& active = personages->GetActivePersonages();
    if (std::find(active.begin(), active.end(), name) == active.end()) {
        a_log("CInvestigation:SelectPersonage: not find '%s' in active personages list!", name.c_str());
        return;
    }
    personages->SetCurrent(name);
    CPersonage* current = personages->GetCurrent();
    if (current == nullptr) return;
    gui->GetPanel().SetPersonage(name);
    gui->GetPanel().SetInventory(&current->GetInventory());
    gui->GetMessage().SetPersonageIcon(name);
    gui->GetPanel().SetInvestigationTask(current->GetInvestigationTask(), &current->GetMustFindEvidences(),
                                         this->name);
}

void CInvestigation::Entry() {
    if (state != STATE_RESET || gui == nullptr) return;
    closeUpStack.clear();
    CDialogRorAzirPanel& panel = gui->GetPanel();
    if (!panel.IsShow()) panel.Show();
    // No evidence box, clues room or global map yet.
    panel.EnableEvidencesButton(false);
    panel.EnableCluesButton(false);
    panel.EnableMapButton(false);
    if (startRoom.empty()) {
        a_log("CInvestigation::Entry(). Not exist map and not define start room!");
        return;
    }
    CRoomBase* room = rooms != nullptr && rooms->IsRoomExist(startRoom) ? rooms->GetRoom(startRoom) : nullptr;
    if (room == nullptr) {
        a_log("CInvestigation::Entry(). Not find start room '%s'.", startRoom.c_str());
        return;
    }
    currentRoom = room;
    currentRoom->Entry(name, nullptr);
    OnEnterToRoom();
    state = STATE_ROOM_PLAY;
    // Events whose conditions hold from the start fire at once.
    CheckEvents();
}

void CInvestigation::Exit() {
    if (state == STATE_NEW || state == STATE_INITIALISED || state == STATE_LISTS_QUEUED) return;
    if (currentRoom != nullptr) currentRoom->Exit();
    currentRoom = nullptr;
    state = STATE_LOADED;
}

void CInvestigation::Delete() {
    if (state == STATE_NEW || state == STATE_INITIALISED) return;
    Exit();
    if (rooms != nullptr) rooms->DeleteInvestigationRooms(folder);
    if (personages != nullptr) personages->Delete();
    if (gui != nullptr) gui->GetPanel().ResetAllTasks();
    aLocaleServer* locale = res != nullptr ? res->GetLocaleServer() : nullptr;
    if (locale != nullptr) {
        if (fileExists(kCommonText)) locale->delLocaleFile(kCommonText, name);
        if (!localeFile.empty()) locale->delLocaleFile(localeFile, name);
    }
    events.ClearEvents();
    closeUpStack.clear();
    currentRoom = nullptr;
    name.clear();
    state = STATE_INITIALISED;
}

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
        case STATE_INV_CARD: UpdatePickDialog(dt); break;
        case STATE_TIP:
            if (gui == nullptr) break;
            gui->Update(dt);
            if (currentRoom != nullptr) currentRoom->FrameMove(dt, true);
            if (gui->GetTipManager().IsAnyTipShowed()) break;
            gui->GetPanel().Enable(true);
            state = previousState;
            break;
        case STATE_COMICS:
            // The room does not move under the scene.
            if (gui == nullptr) break;
            gui->Update(dt);
            if (gui->GetScenePlayer().IsPlaying()) break;
            if (currentRoom != nullptr) currentRoom->Entry(name, nullptr);
            state = previousState;
            break;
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

void CInvestigation::UpdatePickDialog(float dt) {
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

void CInvestigation::Render() {
    switch (state) {
        case STATE_ROOM_PLAY:
        case STATE_TIP:
            if (currentRoom != nullptr) currentRoom->Render();
            if (gui != nullptr) gui->Render();
            if (currentRoom != nullptr) currentRoom->RenderItemOnCursor();
            break;
        case STATE_PICK_ITEM:
            // The item in its inventory form over its dialog.
            if (currentRoom != nullptr) currentRoom->Render();
            if (gui != nullptr) gui->Render();
            if (pickedItem != nullptr) pickedItem->RenderInInventoryForm();
            break;
        case STATE_PICK_EVIDENCE:
            // The evidence is drawn large over its dialog, not in the scene.
            if (pickedItem != nullptr) pickedItem->SetVisible(false);
            if (currentRoom != nullptr) currentRoom->Render();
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
            if (currentRoom != nullptr) currentRoom->Render();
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

// ---- scripted events

const std::string* CInvestigation::GetCurrentRoomName() const {
    return currentRoom != nullptr ? &currentRoom->GetName() : nullptr;
}

const std::string* CInvestigation::GetCurrentPersonageName() const {
    const CPersonage* current = personages != nullptr ? personages->GetCurrent() : nullptr;
    return current != nullptr ? &current->GetName() : nullptr;
}

bool CInvestigation::IsItemInCurrentInventory(const std::string& item) const {
    CPersonage* current = personages != nullptr ? personages->GetCurrent() : nullptr;
    return current != nullptr && current->GetInventory().IsItemExist(item);
}

bool CInvestigation::IsMessageShown() const { return gui != nullptr && gui->GetMessage().IsShow(); }

const CRoomItemsFinder* CInvestigation::GetRoomItems() const { return rooms; }

const CEventPersonage* CInvestigation::GetEventPersonage(const std::string& name) const {
    return personages != nullptr ? personages->GetPersonage(name) : nullptr;
}

bool CInvestigation::CheckEvents() {
    CSpyEventBase* event = events.CheckForEvent();
    if (event == nullptr) return false;
    // Whatever follows, it never fires again until the investigation is
    // reset.
    event->MarkPast();
    const std::string kind = event->GetClassName();
    if (kind == SpyEvents::EChangePersonageInfo::GetClassStaticName()) {
        OnEventChangePersonageInfo();
        return true;
    }
    if (kind == SpyEvents::EShowMessage::GetClassStaticName()) {
        if (const auto* message = events.GetLastEvent<SpyEvents::EShowMessage>())
            ShowMessage(message->GetShowMessage());
        return true;
    }
    if (kind == SpyEvents::EEventForItem::GetClassStaticName()) {
        const auto* forItem = events.GetLastEvent<SpyEvents::EEventForItem>();
        if (forItem == nullptr) return true;
        if (!forItem->GetEventItemData().npcImage.empty()) {
            // The item event's dialog arrives with the investigation's
            // dialog states; until then its items change at once.
            a_log("CInvestigation::CheckEvents(). Event '%s' of kind '%s' has no reaction yet.",
                  event->GetName().c_str(), kind.c_str());
        }
        OnEventForItem();
        return true;
    }
    if (kind == SpyEvents::EMagicStarsChanger::GetClassStaticName()) {
        OnEventMagicStarsChanger();
        return true;
    }
    static const char* const kLater[] = {"ChangePersonages", "NpcItemIdent",   "EventForComics", "SearchFinish",
                                         "LocationFinish",   "InvestigationWin", "InvestigationClose"};
    for (const char* later : kLater) {
        if (kind != later) continue;
        a_log("CInvestigation::CheckEvents(). Event '%s' of kind '%s' has no reaction yet.", event->GetName().c_str(),
              kind.c_str());
        return true;
    }
    // A plain milestone: nothing happens.
    return false;
}

void CInvestigation::OnEventChangePersonageInfo() {
    const auto* change = events.GetLastEvent<SpyEvents::EChangePersonageInfo>();
    if (change == nullptr || personages == nullptr) return;
    const auto& data = change->GetChangePersInfoData();
    CPersonage* personage = data.personage.empty() ? personages->GetCurrent() : personages->GetPersonage(data.personage);
    if (personage == nullptr) return;
    CPersonage::Key key;
    CRoomItemsFinder::ExtractRoomAndItemNames(data.item, key.first, key.second);
    if (key.second == "ROOM")
        personage->SetNewRoomInfo(key, data.typeInfo, data.newInfo);
    else
        personage->SetNewItemInfo(key, data.typeInfo, data.newInfo);
    // The room takes the new lines into account at once.
    if (currentRoom != nullptr && key.first == currentRoom->GetName()) currentRoom->OnChangePersonage();
}

void CInvestigation::OnEventMagicStarsChanger() {
    const auto* stars = events.GetLastEvent<SpyEvents::EMagicStarsChanger>();
    if (stars == nullptr || rooms == nullptr) return;
    const auto& data = stars->GetStarsChangerData();
    for (const std::string& fullName : data.items) {
        std::string room, item;
        CRoomItemsFinder::ExtractRoomAndItemNames(fullName, room, item);
        if (!rooms->IsItemExistInRoom(room, item)) continue;
        if (CSpyItem* found = rooms->GetItemFromRoom(room, item)) found->SetMagicStars(data.showStars);
    }
}

void CInvestigation::OnEventForItem() {
    const auto* forItem = events.GetLastEvent<SpyEvents::EEventForItem>();
    if (forItem == nullptr || rooms == nullptr) return;
    const auto& data = forItem->GetEventItemData();
    const auto setVisible = [this](const std::string& fullName, bool visible) {
        if (fullName.empty()) return;
        std::string room, item;
        CRoomItemsFinder::ExtractRoomAndItemNames(fullName, room, item);
        if (!rooms->IsItemExistInRoom(room, item)) return;
        if (CSpyItem* found = rooms->GetItemFromRoom(room, item)) found->SetVisible(visible);
    };
    setVisible(data.hideItem, false);
    setVisible(data.showItem, true);
}

void CInvestigation::ShowMessage(const std::string& textId) {
    if (textId.empty() || gui == nullptr) return;
    gui->ShowMessage(textId, name, true);
}
