#include "game/puzzles/bloodsample/cGettingBloodSample.h"

#include <algorithm>

#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomPersonages.h"
#include "game/scene/CSpyItem.h"
#include "vorn/input/aInputServer.h"

cGettingBloodSample::cGettingBloodSample() { m_properties.m_solveButtonEnabled = true; }

cGettingBloodSample::~cGettingBloodSample() = default;

void cGettingBloodSample::SetItemOnCursor(CSpyItem* item, CSpyItem* shownItem, const D3DXVECTOR2* offset) {
    if (item != nullptr && item->GetName() == kSwab) {
        // The swab itself hangs at the mouse, as its scene picture.
        m_cursorInside = false;
        CRoomBase::SetItemOnCursor(item, item, offset);
        return;
    }
    m_cursorInside = true;
    CRoomBase::SetItemOnCursor(item, shownItem, offset);
}

void cGettingBloodSample::ExecuteAllAccessibleActions() {
    // The swab taken from its dish first (the walk picks it), then the
    // sample, then the sealed bag the sample leaves on the tray.
    CRoomBase::ExecuteAllAccessibleActions();
    const CSpyItem* swab = GetItem(kSwab);
    if (IsWon() || swab == nullptr || !swab->IsPlaceInInventory()) return;
    OnGameVin();
    CRoomBase::ExecuteAllAccessibleActions();
}

void cGettingBloodSample::ActionWithItemOnCursor(float dt) {
    CRoomBase::ActionWithItemOnCursor(dt);
    const aInputServer* input = aInputServer::GetInstance();
    if (input == nullptr || !input->isMouseButtonDownNow(0)) return;
    // The base road may have emptied the cursor.
    if (m_mouseOverItem == nullptr || m_cursorItem == nullptr) return;
    if (m_cursorItem->GetName() == kSwab && m_mouseOverItem->GetName() == kStain) OnGameVin();
}

bool cGettingBloodSample::IsWon() const {
    // The bag is looked up without the item manager's log: a room without
    // one is never won, and the panel asks every frame.
    const CSpyItem* bag = m_items.FindItem(kBag);
    if (bag == nullptr) return false;
    // Taken, the bag is hidden: the sample is still taken.
    if (bag->IsVisible() || bag->IsPlaceInInventory() || bag == m_pickedItem) return true;
    return std::any_of(m_pickedISpy.begin(), m_pickedISpy.end(),
                       [bag](const CPickedISpy& flight) { return flight.item == bag; });
}

void cGettingBloodSample::OnGameVin() {
    if (CSpyItem* swab = GetItem(kSwab)) {
        swab->SetPlaceInInventory(false);
        if (swab != m_cursorItem) {
            if (CInventory* inventory = CurrentInventory())
                inventory->PopItem(kSwab);
        } else {
            SetItemOnCursor(nullptr, nullptr, nullptr);
        }
        swab->SetVisible(false);
    }
    if (CSpyItem* bag = GetItem(kBag)) bag->SetVisible(true);
}
