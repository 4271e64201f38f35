/*
 * Keeps the evidence room's own state on top of the base room: a new-evidence flag saved after the
 * room's record, and the name of a clicked piece waiting to be taken. Entry and AddNewEvidence act
 * only once the room is reset or in a work state. AddNewEvidence shows a piece and makes the
 * panel's button flash until the next Entry. Hovering a shown piece asks the panel for a name
 * balloon, a press stores the piece's name, and TakeOpenedExhibit hands that name out once.
 */
#include "game/rooms/CEvidenceBox.h"

#include "game/resources/CResManager.h"
#include "game/rooms/CRoomGui.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "game/scene/CSpyItem.h"
#include "vorn/input/aInputServer.h"
#include "vorn/locale/aLocaleServer.h"

namespace {

// A piece's name balloon is never narrower than this.
constexpr int kHintMinWidth = 100;

}  // namespace

CEvidenceBox::CEvidenceBox() { m_properties.m_inventoryEnabled = false; }

void CEvidenceBox::LoadSelf(SaveLoadSystem* system, SaveReader& in) {
    CRoomBase::LoadSelf(system, in);
    // A failed base record stops here, so the flag keeps its current value.
    if (in.failed()) return;
    bool newEvidence = false;
    // The flag is assigned only on a good read, so a record that ends before it leaves
    // m_newEvidence as it was.
    if (GetValue(in, newEvidence)) m_newEvidence = newEvidence;
}

void CEvidenceBox::SaveSelf(SaveLoadSystem* system, SaveWriter& out) {
    CRoomBase::SaveSelf(system, out);
    PutValue(out, m_newEvidence);
}

void CEvidenceBox::Entry(const std::string& investigationName, CSpyItem* entryItem) {
    if (m_state != kReset && !IsWorkState()) return;
    CRoomBase::Entry(investigationName, entryItem);
    if (m_gui != nullptr) m_gui->SetFlashEvidencesButton(false);
    m_newEvidence = false;
    // A click stored on an earlier visit is dropped, so TakeOpenedExhibit never reports it.
    m_openedExhibit.clear();
}

void CEvidenceBox::Exit() {
    if (!IsWorkState()) return;
    CRoomBase::Exit();
    m_openedExhibit.clear();
    if (m_gui != nullptr) {
        m_gui->CloseHint();
        m_gui->EnableEvidencesButton(true);
    }
}

void CEvidenceBox::ActionWithoutItemOnCursor(float dt) {
    // Only a shown item is ever under the mouse: a piece not kept yet is
    // hidden.
    const CSpyItem* exhibit = m_mouseOverItem;
    if (exhibit == nullptr) {
        CRoomBase::ActionWithoutItemOnCursor(dt);
        return;
    }
    int x = 0, y = 0;
    const aInputServer* input = aInputServer::GetInstance();
    if (input != nullptr) input->getMouseCursorPos(x, y);
    // A press this frame only records the piece and closes the balloon, and the base room's click
    // handling is skipped for it.
    if (input != nullptr && input->isMouseButtonDownNow(0)) {
        m_openedExhibit = exhibit->GetName();
        if (m_gui != nullptr) m_gui->CloseHint();
        return;
    }
    if (m_gui == nullptr || !m_gui->CheckOneCanShowHint(x, y)) return;
    const aLocaleServer* locale = m_res != nullptr ? m_res->GetLocaleServer() : nullptr;
    // No balloon is shown, and nothing is logged, for a piece with no string under its name in
    // this room's group.
    if (locale != nullptr && locale->isStringExist(exhibit->GetName(), m_name) != nullptr)
        m_gui->ShowHint(x, y, kHintMinWidth, exhibit->GetName(), m_name);
}

void CEvidenceBox::Reset(bool, const std::string&) {
    CRoomBase::Reset();
    m_newEvidence = false;
    m_openedExhibit.clear();
}

bool CEvidenceBox::AddNewEvidence(const std::string& itemName) {
    if (m_state != kReset && !IsWorkState()) return false;
    // An item that is already visible is shown again, and it still flashes the button and sets the
    // flag.
    CSpyItem* item = m_items.FindItem(itemName);
    if (item == nullptr) return false;
    item->SetVisible(true);
    if (m_gui != nullptr) m_gui->SetFlashEvidencesButton(true);
    m_newEvidence = true;
    return true;
}

unsigned CEvidenceBox::GetCountNotOpenedItems() {
    unsigned hidden = 0;
    for (m_items.Begin(); !m_items.IsEndOfMap(); m_items.Next())
        if (!m_items.GetCurrItem()->IsVisible()) ++hidden;
    return hidden;
}

std::string CEvidenceBox::TakeOpenedExhibit() {
    std::string opened;
    // Swapping leaves the member empty, so a second call with no new click returns "".
    opened.swap(m_openedExhibit);
    return opened;
}
