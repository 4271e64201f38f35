/*
 * Carries out the events that fire during play and answers the questions the events ask of the
 * investigation: the current room, the current personage, her inventory, the message box and the
 * room items. CheckEvents takes the one event that fires now, looks up its reaction by class name
 * in a fixed table, calls the before-dialog hook for the kinds that may open a dialog or scene,
 * marks the event past, then runs the reaction. Each reaction reads its data back through the
 * events manager's GetLastEvent. A reaction that shows a dialog or scene disables the panel and
 * enters a modal state through OpenEventState, which remembers where play was. UpdateEventState
 * steps those states and waits for the dialog to close or the scene to end. It then applies the
 * effects that were held back and returns play to the previous state or to the map.
 */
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
#include "game/rooms/CEvidenceBox.h"
#include "game/rooms/CGlobalMap.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomBase.h"
#include "game/rooms/CRoomsManager.h"
#include "game/scene/CSpyItem.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/kernel/aLog.h"

// Returns the room's own name by pointer, so the result is valid only while that room is current;
// null before any room is entered.
const std::string* CInvestigation::GetCurrentRoomName() const {
    return currentRoom != nullptr ? &currentRoom->GetName() : nullptr;
}

// Null when there is no personages manager or no current personage.
const std::string* CInvestigation::GetCurrentPersonageName() const {
    const CPersonage* current = personages != nullptr ? personages->GetCurrent() : nullptr;
    return current != nullptr ? &current->GetName() : nullptr;
}

// False when there is no current personage; otherwise only her inventory is searched, not other
// personages' inventories.
bool CInvestigation::IsItemInCurrentInventory(const std::string& item) const {
    CPersonage* current = personages != nullptr ? personages->GetCurrent() : nullptr;
    return current != nullptr && current->GetInventory().IsItemExist(item);
}

// False before a GUI is set.
bool CInvestigation::IsMessageShown() const { return gui != nullptr && gui->GetMessage().IsShow(); }

// The rooms manager serves as the item finder, so this is null until rooms is set.
const CRoomItemsFinder* CInvestigation::GetRoomItems() const { return rooms; }

const CEventPersonage* CInvestigation::GetEventPersonage(const std::string& name) const {
    return personages != nullptr ? personages->GetPersonage(name) : nullptr;
}

// At most one event is handled per call. For example, an EShowMessage event matches the fourth
// entry; its opensDialog is false, so the hook is skipped, the event is marked past and
// OnEventShowMessage shows the text. An event of a kind not in the table is still marked past and
// answers false.
bool CInvestigation::CheckEvents() {
    CSpyEventBase* event = events.CheckForEvent();
    if (event == nullptr) return false;
    using namespace SpyEvents;
    struct Reaction {
        // The kind is a function that returns the class name, compared as a string with the fired
        // event's GetClassName.
        std::string (*kind)();
        void (CInvestigation::*react)();
        // Whether the reaction may open a dialog or a scene.
        bool opensDialog;
    };
    // The kinds are told apart in this order.
    static const Reaction kReactions[] = {
        {&EChangePersonages::GetClassStaticName, &CInvestigation::OnEventChangePersonagesFired, true},
        {&ENpcItemIdent::GetClassStaticName, &CInvestigation::OnEventNpcItemIdent, true},
        {&EChangePersonageInfo::GetClassStaticName, &CInvestigation::OnEventChangePersonageInfo, false},
        {&EShowMessage::GetClassStaticName, &CInvestigation::OnEventShowMessage, false},
        {&EEventForItem::GetClassStaticName, &CInvestigation::OnEventForItemFired, true},
        {&EEventForComics::GetClassStaticName, &CInvestigation::OnEventForComics, true},
        {&EMagicStarsChanger::GetClassStaticName, &CInvestigation::OnEventMagicStarsChanger, false},
        {&ESearchFinish::GetClassStaticName, &CInvestigation::OnEventSearchFinish, true},
        {&ELocationFinish::GetClassStaticName, &CInvestigation::OnEventLocationFinish, true},
        {&EInvestigationWin::GetClassStaticName, &CInvestigation::OnEventInvestigationWin, true},
        {&EInvestigationClose::GetClassStaticName, &CInvestigation::OnEventInvestigationClose, false},
    };
    const std::string kind = event->GetClassName();
    const Reaction* found = nullptr;
    // The ternary keeps the first matching entry, so the table order decides which reaction wins
    // when two entries report the same name.
    for (const Reaction& reaction : kReactions)
        if (kind == reaction.kind()) found = found != nullptr ? found : &reaction;
    // The game as it stands before the event (not yet past) is what a save
    // made while its dialog shows can hold: continued, the event fires again.
    if (found != nullptr && found->opensDialog && beforeDialogEvent) beforeDialogEvent();
    // Whatever follows, it never fires again until the investigation is
    // reset.
    event->MarkPast();
    // A plain milestone: nothing happens.
    if (found == nullptr) return false;
    (this->*found->react)();
    // This is true even when the reaction returned early, for instance for lack of a GUI.
    return true;
}

void CInvestigation::PlayDialogShowSound() {
    if (dialogShowSound != nullptr) dialogShowSound->play(false);
}

// Without a resource manager, or for an empty name, no lookup is made at all.
aImage* CInvestigation::ImageOrNull(const std::string& imageName) const {
    return imageName.empty() || res == nullptr ? nullptr : res->GetImage(imageName, "");
}

// Checking the sound manager first means a missing sound is never requested from the resources, so
// nothing is logged for it.
aSound* CInvestigation::LoadedSound(const std::string& soundName) const {
    if (soundName.empty() || res == nullptr || res->GetSoundManager() == nullptr) return nullptr;
    if (!res->GetSoundManager()->IsSoundExist(soundName, "")) return nullptr;
    return res->GetSound(soundName, "");
}

// The state being left is kept so the closing can return to it: from room play (5) into the phone
// call (6), previousState becomes 5.
void CInvestigation::OpenEventState(STATE eventState) {
    previousState = state;
    state = eventState;
}

bool CInvestigation::EnterMapIfAny() {
    // Without a map nothing would take play anywhere: the callers then stay
    // where play was.
    if (globalMap == nullptr) return false;
    // EntryToMap may leave the state unchanged, so the state check tells the callers whether play
    // really moved.
    EntryToMap();
    return state == STATE_GLOBAL_MAP;
}

// The full name is split into room and item, and the item is fetched only after the rooms manager
// confirms it exists; an empty name or a missing item gives null.
CSpyItem* CInvestigation::FindSceneItem(const std::string& fullName) const {
    if (fullName.empty() || rooms == nullptr) return nullptr;
    std::string room, item;
    CRoomItemsFinder::ExtractRoomAndItemNames(fullName, room, item);
    if (!rooms->IsItemExistInRoom(room, item)) return nullptr;
    return rooms->GetItemFromRoom(room, item);
}

// A change without a call text happens at once. With a call text, the phone call is shown and the
// change waits for the call's closing in UpdateEventState.
void CInvestigation::OnEventChangePersonagesFired() {
    const auto* change = events.GetLastEvent<SpyEvents::EChangePersonages>();
    if (change == nullptr || gui == nullptr) return;
    const auto& data = change->GetChangePersData();
    if (data.textId.empty()) {
        OnEventChangePersonages();
        return;
    }
    // The call comes first; the change follows when it is closed.
    gui->GetPanel().Enable(false);
    CDialogPhoneCall& call = gui->GetPhoneCall();
    // The call's text is looked up with the investigation's name alongside the text id, as every
    // dialog in this file does.
    call.SetTextFromLocaleServer(data.textId, name);
    call.SetLeftPersonage(ImageOrNull(data.leftImage));
    call.SetRightPersonage(ImageOrNull(data.rightImage));
    call.Show();
    // The ringtone is stopped by OnEventChangePersonages, once the call has been closed.
    if (aSound* ringtone = LoadedSound(data.ringtone)) ringtone->play(false);
    OpenEventState(STATE_PHONE_CALL);
}

void CInvestigation::OnEventNpcItemIdent() {
    const auto* ident = events.GetLastEvent<SpyEvents::ENpcItemIdent>();
    if (ident == nullptr || gui == nullptr) return;
    const auto& data = ident->GetItemIdentData();
    gui->GetPanel().Enable(false);
    CDialogItemIdent& dialog = gui->GetItemIdent();
    dialog.SetTextFromLocaleServer(data.textId, name);
    dialog.SetNPC(ImageOrNull(data.npcImage));
    // The item is removed only when the event asks for it and there is a current personage.
    if (data.deleteItem && personages != nullptr && personages->GetCurrent() != nullptr) {
        // Out of the strip only: the item itself stays in its room.
        personages->GetCurrent()->GetInventory().PopItem(data.inventoryItem);
    }
    // This may be null when the event names no scene item or a missing one; the openItem is
    // revealed only when the dialog closes.
    identifiedItem = FindSceneItem(data.showItem);
    dialog.Show();
    PlayDialogShowSound();
    OpenEventState(STATE_ITEM_IDENT);
}

void CInvestigation::OnEventShowMessage() {
    if (const auto* message = events.GetLastEvent<SpyEvents::EShowMessage>()) ShowMessage(message->GetShowMessage());
}

// Without an NPC picture (or without a GUI) there is no dialog: the items are hidden and shown
// straight away, and the state stays as it is.
void CInvestigation::OnEventForItemFired() {
    const auto* forItem = events.GetLastEvent<SpyEvents::EEventForItem>();
    if (forItem == nullptr) return;
    const auto& data = forItem->GetEventItemData();
    if (data.npcImage.empty() || gui == nullptr) {
        OnEventForItem();
        return;
    }
    // The items change when the dialog is closed.
    gui->GetPanel().Enable(false);
    CDialogEventForItem& dialog = gui->GetEventForItem();
    dialog.SetTextFromLocaleServer(data.textId, name);
    dialog.SetNPC(ImageOrNull(data.npcImage));
    dialog.Show();
    PlayDialogShowSound();
    OpenEventState(STATE_EVENT_FOR_ITEM);
}

void CInvestigation::OnEventForComics() {
    const auto* comics = events.GetLastEvent<SpyEvents::EEventForComics>();
    if (comics == nullptr || gui == nullptr) return;
    // The room is left so that it does not step or take clicks under the scene; UpdateEventState
    // resumes it once the scene stops playing.
    if (currentRoom != nullptr) currentRoom->Exit();
    gui->GetScenePlayer().PlayScene(folder + "Comics/", comics->GetEventComicsData().comicsName, true,
                                    comics->GetMusicName(), comics->GetMusicGroup());
    OpenEventState(STATE_COMICS);
}

// An empty text id gives an empty text rather than a lookup. This helper is used by both finish
// events.
void CInvestigation::ShowFinishDialog(CDialogTextOk& dialog, const std::string& textId, STATE finishState) {
    if (textId.empty())
        dialog.SetText(std::wstring());
    else
        dialog.SetTextFromLocaleServer(textId, name);
    dialog.Show();
    gui->GetPanel().Enable(false);
    PlayDialogShowSound();
    OpenEventState(finishState);
}

void CInvestigation::OnEventSearchFinish() {
    const auto* finish = events.GetLastEvent<SpyEvents::ESearchFinish>();
    if (finish == nullptr || gui == nullptr) return;
    ShowFinishDialog(gui->GetSearchFinish(), finish->GetSearchFinishData().textId, STATE_SEARCH_FINISH);
}

void CInvestigation::OnEventLocationFinish() {
    const auto* finish = events.GetLastEvent<SpyEvents::ELocationFinish>();
    if (finish == nullptr || gui == nullptr) return;
    const auto& data = finish->GetLocationFinishData();
    // The location is the room last entered from the map, wherever the
    // player has gone from there.
    if (auto* map = dynamic_cast<CGlobalMap*>(globalMap)) {
        if (data.disableOnMap) map->DisableLocationForCurrPersonage(locationName, false);
        if (data.hideOnMap) map->DisableLocationForCurrPersonage(locationName, true);
    }
    ShowFinishDialog(gui->GetLocFinish(), data.textId, STATE_LOCATION_FINISH);
}

void CInvestigation::OnEventInvestigationWin() {
    const auto* win = events.GetLastEvent<SpyEvents::EInvestigationWin>();
    if (win == nullptr || gui == nullptr) return;
    const auto& data = win->GetInvFinishData();
    // The picture shows over the map, or over a room that has been left.
    if (!(data.goToMap && EnterMapIfAny()) && currentRoom != nullptr) currentRoom->Exit();
    gui->GetPanel().Enable(false);
    gui->GetWinMsg().Show(data.endGame);
    OpenEventState(STATE_WIN_PICTURE);
}

// The close opens no dialog. It sets STATE_CLOSED directly rather than through OpenEventState, so
// previousState keeps its value.
void CInvestigation::OnEventInvestigationClose() {
    if (auto* box = dynamic_cast<CEvidenceBox*>(evidenceBox)) {
        const unsigned remaining = box->GetCountNotOpenedItems();
        if (remaining > 0) a_log("Warning, remain not opened '%u' items in evidence box!", remaining);
    }
    Exit();
    state = STATE_CLOSED;
}

void CInvestigation::OnEventChangePersonageInfo() {
    const auto* change = events.GetLastEvent<SpyEvents::EChangePersonageInfo>();
    if (change == nullptr || personages == nullptr) return;
    const auto& data = change->GetChangePersInfoData();
    // An empty personage name means the current personage; an unknown name leaves everything
    // unchanged.
    CPersonage* personage = data.personage.empty() ? personages->GetCurrent() : personages->GetPersonage(data.personage);
    if (personage == nullptr) return;
    CPersonage::Key key;
    CRoomItemsFinder::ExtractRoomAndItemNames(data.item, key.first, key.second);
    personage->TakeInfoChange(key, data.typeInfo, data.newInfo);
    // The room takes the new lines into account at once.
    if (currentRoom != nullptr && key.first == currentRoom->GetName()) currentRoom->OnChangePersonage();
}

// Each listed item found in its room takes the event's stars flag; items that cannot be found are
// skipped without a log.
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
    if (forItem == nullptr) return;
    const auto& data = forItem->GetEventItemData();
    // The hiding runs first, so an item named both to hide and to show ends up visible.
    if (CSpyItem* hidden = FindSceneItem(data.hideItem)) hidden->SetVisible(false);
    if (CSpyItem* shown = FindSceneItem(data.showItem)) shown->SetVisible(true);
}

void CInvestigation::ShowMessage(const std::string& textId) {
    if (textId.empty() || gui == nullptr) return;
    gui->ShowMessageOverAll(textId, name);
}

// The order matters. The room is left first, then departing personages are removed before new ones
// are added (a name in both lists ends up active). Items move next, then tasks are marked, the
// ringtone stops, a personage is selected, and finally the map or the room is entered.
void CInvestigation::OnEventChangePersonages() {
    const auto* change = events.GetLastEvent<SpyEvents::EChangePersonages>();
    if (change == nullptr || personages == nullptr) return;
    const auto& data = change->GetChangePersData();
    if (currentRoom != nullptr) currentRoom->Exit();
    for (const std::string& quit : data.quitPersonages) personages->DelPersonageFromActiveList(quit);
    for (const std::string& added : data.newPersonages) personages->AddPersonageToActiveList(added);

    const auto findPersonage = [this](const std::string& personageName) {
        CPersonage* found = personages->GetPersonage(personageName);
        if (found == nullptr)
            a_log("CInvestigation::OnEventChangePersonages(). Personage '%s' not exist!", personageName.c_str());
        return found;
    };
    for (const auto& send : data.sendItems) {
        CPersonage* giver = findPersonage(send.giver);
        CPersonage* receiver = findPersonage(send.receiver);
        if (giver == nullptr || receiver == nullptr) continue;
        // An item moves only when the giver actually holds it; otherwise it is logged and the
        // receiver is left unchanged.
        if (CSpyItem* item = giver->GetInventory().PopItem(send.item))
            receiver->GetInventory().AddItem(item);
        else
            a_log("CInvestigation::FrameMove(). Change personage event, item '%s' not exist!", send.item.c_str());
    }
    for (const std::string& entry : data.finishedTasks) {
        // Each entry reads "personage:task". For example, "P1:T2" marks task T2 for P1, while "P1"
        // without a colon marks an empty task name, which is logged if P1 has no such task.
        const size_t colon = entry.find(':');
        const std::string personageName = entry.substr(0, colon);
        const std::string task = colon == std::string::npos ? std::string() : entry.substr(colon + 1);
        CPersonage* personage = findPersonage(personageName);
        if (personage != nullptr && !personage->MarkInvTaskCompleted(task))
            a_log("CInvestigation::OnEventChangePersonages(). Personage '%s', task '%s' not exist!",
                  personageName.c_str(), task.c_str());
    }
    if (aSound* ringtone = LoadedSound(data.ringtone)) ringtone->stop();

    if (!data.newPersonages.empty()) {
        // The first newly added personage always takes over, even when the current one stays
        // active.
        SelectPersonage(data.newPersonages.front());
    } else {
        // Nobody named: the current personage plays on while she is still
        // active, else the first active one takes over.
        const auto& active = personages->GetActivePersonages();
        const CPersonage* current = personages->GetCurrent();
        const bool currentActive =
            current != nullptr && std::find(active.begin(), active.end(), current->GetName()) != active.end();
        if (currentActive)
            SelectPersonage(current->GetName());
        else if (!active.empty())
            SelectPersonage(active.front());
    }

    // Once the map has been entered, the room is not resumed and the state is not restored; the
    // map entry has already set the state.
    if (data.goToMap && EnterMapIfAny()) return;
    // The room again, now seen by the new personage; the one who made the
    // call never left it.
    if (currentRoom != nullptr) currentRoom->Resume(name);
    if (gui != nullptr) gui->GetPanel().Enable(true);
    // Only when this runs from the closing of the call. A change made at once, without a call,
    // leaves the state untouched.
    if (state == STATE_PHONE_CALL) state = previousState;
}

// The GUI steps every frame, whatever the event state.
void CInvestigation::UpdateEventState(float dt) {
    if (gui == nullptr) return;
    gui->Update(dt);
    CDialogRorAzirPanel& panel = gui->GetPanel();
    if (state == STATE_COMICS) {
        // The room does not move under the scene.
        if (gui->GetScenePlayer().IsPlaying()) return;
        if (currentRoom != nullptr) currentRoom->Resume(name);
        state = previousState;
        // Play is checked for events again at once, so the event that follows the comic, if any,
        // fires straight away.
        CheckEvents();
        return;
    }
    // Unlike under a comic, the room keeps stepping under a dialog and under the win picture.
    if (currentRoom != nullptr) currentRoom->FrameMove(dt, true);
    if (state == STATE_WIN_PICTURE) {
        if (gui->GetWinMsg().IsShow()) return;
        panel.Enable(true);
        state = previousState;
        // The room left for the picture is entered again before the events,
        // as after a comic: one that fires now (a message, a change, a
        // dialog) would otherwise leave play in a room that takes no click.
        if (currentRoom != nullptr) currentRoom->Resume(name);
        CheckEvents();
        return;
    }

    // Only the five dialog states are left here; the comic and the win picture have already
    // returned above.
    CDialogBase* dialog = nullptr;
    switch (state) {
        case STATE_PHONE_CALL: dialog = &gui->GetPhoneCall(); break;
        case STATE_ITEM_IDENT: dialog = &gui->GetItemIdent(); break;
        case STATE_EVENT_FOR_ITEM: dialog = &gui->GetEventForItem(); break;
        case STATE_SEARCH_FINISH: dialog = &gui->GetSearchFinish(); break;
        case STATE_LOCATION_FINISH: dialog = &gui->GetLocFinish(); break;
        default: return;
    }
    // Each of them closes on its Continue or Ok, which is 3.
    if (dialog->GetState() != 3) return;
    dialog->Close();
    if (state == STATE_PHONE_CALL) {
        // The change sets the state: the map, or back where the call came.
        OnEventChangePersonages();
        // The panel is enabled again here even when the change returned early.
        panel.Enable(true);
        return;
    }
    panel.Enable(true);
    switch (state) {
        case STATE_ITEM_IDENT:
            if (const auto* ident = events.GetLastEvent<SpyEvents::ENpcItemIdent>()) {
                if (CSpyItem* opened = FindSceneItem(ident->GetItemIdentData().openItem)) opened->SetVisible(true);
            }
            // The identification dialog no longer shows an item, so the accessor answers null
            // again.
            identifiedItem = nullptr;
            state = previousState;
            break;
        case STATE_EVENT_FOR_ITEM:
            OnEventForItem();
            state = previousState;
            break;
        case STATE_SEARCH_FINISH: {
            const auto* finish = events.GetLastEvent<SpyEvents::ESearchFinish>();
            // The search leads to the map only when its event asks for it and a map exists;
            // otherwise play goes back where it was.
            if (finish == nullptr || !finish->GetSearchFinishData().goToMap || !EnterMapIfAny()) state = previousState;
            break;
        }
        // Only STATE_LOCATION_FINISH reaches this case, since any other state returned at the
        // first switch.
        default:
            // A finished location always leads to the map.
            if (!EnterMapIfAny()) state = previousState;
            break;
    }
}
