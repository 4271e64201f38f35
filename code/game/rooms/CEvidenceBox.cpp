#include "game/rooms/CEvidenceBox.h"

#include "game/rooms/CRoomGui.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "game/scene/CSpyItem.h"

CEvidenceBox::CEvidenceBox() { m_properties.m_inventoryEnabled = false; }

void CEvidenceBox::LoadSelf(SaveLoadSystem* system, SaveReader& in) {
    CRoomBase::LoadSelf(system, in);
    if (in.failed()) return;
    bool newEvidence = false;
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
}

void CEvidenceBox::Exit() {
    if (!IsWorkState()) return;
    CRoomBase::Exit();
    if (m_gui != nullptr) m_gui->EnableEvidencesButton(true);
}

void CEvidenceBox::Reset(bool, const std::string&) {
    CRoomBase::Reset();
    m_newEvidence = false;
}

bool CEvidenceBox::AddNewEvidence(const std::string& itemName) {
    if (m_state != kReset && !IsWorkState()) return false;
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
