/*
 * Drives the shared travel map. Once the resources are loaded it fetches a hover sound, and it
 * turns the panel's Map and Back buttons off while the map is shown. On each change of personage
 * it decides every door's visibility and lock from two things: whether the door's room is loaded,
 * and the personage's UseTo line for that door. Hovering a door plays the sound once on arrival
 * and shows the door's localized name. DisableLocationForCurrPersonage writes that UseTo line, and
 * OnChangePersonage reads it the next time it runs.
 */
#include "game/rooms/CGlobalMap.h"

#include "game/resources/CResManager.h"
#include "game/rooms/CRoomGui.h"
#include "game/rooms/CRoomPersonage.h"
#include "game/rooms/CRoomPersonages.h"
#include "game/rooms/CRoomsManager.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyItemDoor.h"
#include "vorn/audio/aSound.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aLog.h"
#include "vorn/locale/aLocaleServer.h"

namespace {

// The place's name balloon is never narrower than this.
constexpr int kHintMinWidth = 100;

// Doors are recognized by their exact class name, so any item whose GetClassName differs is not
// treated as a door; null gives null.
CSpyItemDoor* asDoor(CSpyItem* item) {
    return item != nullptr && item->GetClassName() == CSpyItemDoor::GetClassStaticName()
               ? static_cast<CSpyItemDoor*>(item)
               : nullptr;
}

}  // namespace

CGlobalMap::CGlobalMap() { m_properties.m_inventoryEnabled = false; }

void CGlobalMap::AfterLoadInit() {
    // Until the queue has loaded everything this returns without building, so it can be called
    // again later.
    if (m_state != kQueued || m_res == nullptr || !m_res->IsResourcesLoaded()) return;
    CRoomBase::AfterLoadInit();
    // A map without the sound stays silent; the resource manager logs it.
    m_hoverSound = m_res->GetSound("cursor_hover_icon", m_name);
}

void CGlobalMap::Entry(const std::string& investigationName, CSpyItem* entryItem) {
    if (m_state != kReset && !IsWorkState()) return;
    CRoomBase::Entry(investigationName, entryItem);
    if (m_gui != nullptr) {
        m_gui->EnableMapButton(false);
        m_gui->EnableBackButton(false);
    }
    // Cleared so that the first door hovered after entering plays the sound.
    m_hover = false;
}

void CGlobalMap::Exit() {
    if (!IsWorkState()) return;
    CRoomBase::Exit();
    if (m_gui != nullptr) {
        m_gui->CloseHint();
        m_gui->EnableMapButton(true);
    }
}

void CGlobalMap::OnChangePersonage() {
    CRoomBase::OnChangePersonage();
    CRoomPersonage* personage = m_personage;
    if (personage == nullptr) return;
    for (m_items.Begin(); !m_items.IsEndOfMap(); m_items.Next()) {
        CSpyItem* item = m_items.GetCurrItem();
        // Every item is focused in turn, because the door test below reads the focused item
        // through IsBeCanUseFocusedItemOnClick.
        personage->SetFocusToItem(item->GetName());
        CSpyItemDoor* door = asDoor(item);
        if (door == nullptr) continue;
        // Another investigation's place.
        door->SetVisible(m_rooms != nullptr && m_rooms->IsRoomExist(door->GetJumpRoomName()));
        if (!door->IsVisible()) continue;
        // An empty UseTo value hides the place. DisableLocationForCurrPersonage writes "" with
        // hide and "NONE" without; "NONE" is not empty, so the place stays shown and its lock
        // follows IsBeCanUseFocusedItemOnClick.
        if (personage->GetWhatUseToItem(door->GetName()).second.empty())
            door->SetVisible(false);
        else
            door->SetHardLock(!personage->IsBeCanUseFocusedItemOnClick());
    }
}

void CGlobalMap::ActionWithoutItemOnCursor(float dt) {
    CRoomBase::ActionWithoutItemOnCursor(dt);
    int x = 0, y = 0;
    if (const aInputServer* input = aInputServer::GetInstance()) input->getMouseCursorPos(x, y);
    CSpyItemDoor* door = asDoor(m_mouseOverItem);
    if (door == nullptr) {
        m_hover = false;
        return;
    }
    // The sound plays only when m_hover was false. Moving straight from one door onto another
    // keeps it true and stays silent, while passing over anything else first resets it.
    if (!m_hover && m_hoverSound != nullptr) m_hoverSound->play(false);
    m_hover = true;
    if (m_gui == nullptr || !m_gui->CheckOneCanShowHint(x, y)) return;
    const aLocaleServer* locale = m_res != nullptr ? m_res->GetLocaleServer() : nullptr;
    if (locale != nullptr && locale->isStringExist(door->GetName(), m_name) != nullptr)
        m_gui->ShowHint(x, y, kHintMinWidth, door->GetName(), m_name);
}

void CGlobalMap::DisableLocationForCurrPersonage(const std::string& roomName, bool hide) {
    if (m_state != kReset && !IsWorkState()) return;
    CSpyItemDoor* found = nullptr;
    // The first door whose jump room matches is taken, and the loop ends as soon as one is found.
    for (m_items.Begin(); !m_items.IsEndOfMap() && found == nullptr; m_items.Next()) {
        CSpyItemDoor* door = asDoor(m_items.GetCurrItem());
        if (door != nullptr && door->GetJumpRoomName() == roomName) found = door;
    }
    if (found == nullptr) {
        a_log("CGlobalMap::DisableLocationForCurrPersonage(). Not exist location with name '%s'", roomName.c_str());
        return;
    }
    CRoomPersonage* personage = m_personages != nullptr ? m_personages->GetCurrentPersonage() : nullptr;
    if (personage == nullptr) return;
    // The line is keyed by this map's name and the door's name. Only the current personage is
    // changed, and nothing shows until OnChangePersonage runs.
    personage->SetNewItemInfo(CRoomPersonage::Key(m_name, found->GetName()), "UseTo", hide ? "" : "NONE");
}
