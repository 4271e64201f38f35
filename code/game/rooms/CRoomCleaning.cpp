#include "game/rooms/CRoomCleaning.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <utility>

#include "game/resources/CResManager.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomPersonage.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "vorn/audio/aSound.h"
#include "vorn/input/aInputServer.h"

namespace {

const char* const kBrush = "BRUSH";
const char* const kRoller = "ROLLER";
const char* const kSand = "SAND";
const char* const kMark = "TATU";

bool isNamed(const CSpyItem* item, const char* name) { return item != nullptr && item->GetName() == name; }

bool isButtonHeld() {
    const aInputServer* input = aInputServer::GetInstance();
    return input != nullptr && input->isMouseButtonPressed(0);
}

// A layer's alpha for its remaining dirt: 255 fully dirty, 0 clean.
unsigned int alphaOf(float dirt) { return static_cast<unsigned int>(std::max(0.0f, 255.0f * dirt)); }

}  // namespace

CRoomCleaning::CRoomCleaning() { m_properties.m_solveButtonEnabled = true; }

// ---- the record

bool CRoomCleaning::ReadDirtRecord(SaveReader& in, DirtMap& dirt) {
    // An entry is at least a 0 byte and a float.
    uint32_t count = 0;
    if (!in.getCount(count, 1 + 4)) return false;
    DirtMap read;
    for (uint32_t i = 0; i < count; ++i) {
        std::string name;
        float value = 0;
        if (!GetValue(in, name) || !GetValue(in, value)) return false;
        read[std::move(name)] = value;
    }
    dirt = std::move(read);
    return true;
}

void CRoomCleaning::LoadSelf(SaveLoadSystem* system, SaveReader& in) {
    // The whole record is read on a copy of the reader first, so that a
    // record refused for its dirt leaves the room as it was.
    SaveReader probe = in;
    Record room;
    DirtMap stored;
    if (!ReadRecord(probe, m_name, room) || !ReadDirtRecord(probe, stored)) {
        in = probe;
        return;
    }
    CRoomBase::LoadSelf(system, in);
    in = probe;
    // The dirt becomes an alpha: a value that is not a number would make
    // an undefined one, and one out of 0..1 a wrapped one.
    for (auto& [name, dirt] : stored) dirt = std::isfinite(dirt) ? std::clamp(dirt, 0.0f, 1.0f) : 1.0f;
    m_dirt = std::move(stored);
}

void CRoomCleaning::SaveSelf(SaveLoadSystem* system, SaveWriter& out) {
    CRoomBase::SaveSelf(system, out);
    PutValue(out, static_cast<uint32_t>(m_dirt.size()));
    for (const auto& [name, dirt] : m_dirt) {
        PutValue(out, name);
        PutValue(out, dirt);
    }
}

// ---- the lifecycle

void CRoomCleaning::AfterLoadInit() {
    if (m_state != kQueued || m_res == nullptr || !m_res->IsResourcesLoaded()) return;
    CRoomBase::AfterLoadInit();
    // The layers start clean until the room is reset for play.
    m_dirt.clear();
    std::list<std::string> names;
    if (m_settings.goSectionByName("Clearing")) m_settings.getListFromCurrentSection(&names, "ClearingItems");
    for (const std::string& name : names) m_dirt[name] = 0.0f;
    m_scrubSound = GetSound("sand_cleaning");
}

void CRoomCleaning::Reset() {
    if (m_state == kConstructed || m_state == kWired || m_state == kQueued) return;
    CRoomBase::Reset();
    for (auto& [name, dirt] : m_dirt) dirt = 1.0f;
}

void CRoomCleaning::Entry(const std::string& investigationName, CSpyItem* entryItem) {
    CRoomBase::Entry(investigationName, entryItem);
}

void CRoomCleaning::StopAllLoopedSounds() {
    CRoomBase::StopAllLoopedSounds();
    if (m_scrubSound != nullptr && m_scrubSound->isPlaying()) m_scrubSound->stop();
}

// ---- the tools

void CRoomCleaning::SetItemOnCursor(CSpyItem* item, CSpyItem* shownItem, const D3DXVECTOR2* offset) {
    // The tools are drawn at the mouse in their own picture, in place of
    // the system cursor.
    if (isNamed(item, kBrush)) {
        m_cursorInside = false;
        const D3DXVECTOR2 brushOffset(-30, -15);
        CRoomBase::SetItemOnCursor(item, item, &brushOffset);
        item->GoFrameByNumber(kBrushRestFrame);
        item->SetAnimPause(true);
    } else if (isNamed(item, kRoller)) {
        m_cursorInside = false;
        const D3DXVECTOR2 rollerOffset(-44, -40);
        CRoomBase::SetItemOnCursor(item, item, &rollerOffset);
    } else {
        m_cursorInside = true;
        CRoomBase::SetItemOnCursor(item, shownItem, offset);
    }
}

void CRoomCleaning::ActionWithItemOnCursor(float dt) {
    const bool held = isButtonHeld();
    if (!isNamed(m_cursorItem, kBrush)) {
        CRoomBase::ActionWithItemOnCursor(dt);
        if (m_cursorItem == nullptr) return;
    } else if (!held) {
        StopAllLoopedSounds();
        m_cursorItem->SetAnimPause(true);
        m_cursorItem->GoFrameByNumber(kBrushRestFrame);
    } else {
        if (m_scrubSound != nullptr && !m_scrubSound->isPlaying()) m_scrubSound->play(true);
        m_cursorItem->SetAnimPause(false);
        if (isNamed(m_mouseOverItem, kMark)) {
            // The brush has uncovered the mark: the sand goes, the brush is
            // put down and the mark is clicked in the same frame.
            StopAllLoopedSounds();
            if (CSpyItem* sand = GetItem(kSand)) sand->SetVisible(false);
            SetItemOnCursor(nullptr, nullptr, nullptr);
            if (m_personage != nullptr) m_personage->SetFocusToItem(kMark);
            ActionOnClickItem();
            return;
        }
        Scrub(dt);
    }

    // The roller is applied by holding the button over its target, without
    // a click of its own.
    CRoomPersonage* personage = m_personage;
    if (m_mouseOverItem != nullptr && held && isNamed(m_cursorItem, kRoller) && personage != nullptr &&
        personage->GetWhatUseToItem(kRoller).second == m_mouseOverItem->GetName()) {
        personage->SetFocusToItem(m_mouseOverItem->GetName());
        ActionOnClickItemToItem();
    }
}

void CRoomCleaning::Scrub(float dt) {
    if (m_mouseOverItem == nullptr) return;
    const auto found = m_dirt.find(m_mouseOverItem->GetName());
    if (found == m_dirt.end() || found->second == 0.0f) return;
    float& dirt = found->second;
    dirt = std::max(0.0f, dirt - dt);
    const unsigned int colour = m_mouseOverItem->GetColor();
    m_mouseOverItem->SetColor((colour & 0x00FFFFFFu) | (alphaOf(dirt) << 24));
}

void CRoomCleaning::ExecuteAllAccessibleActions() {
    CRoomBase::ExecuteAllAccessibleActions();
    if (CSpyItem* sand = GetItem(kSand)) sand->SetVisible(false);
    if (m_personage != nullptr) m_personage->GetInventory().PopItem(kBrush);
}
