#include "game/investigation/CInvestigation.h"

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
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomBase.h"
#include "game/rooms/CRoomsManager.h"
#include "game/scene/CSpyItem.h"
#include "vorn/kernel/aLog.h"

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


void CInvestigation::OnEventChangePersonages() {}

void CInvestigation::UpdateEventState(float) {}
