/*
 * Adds two things to the base room: a cursor picture for each held item, and a looping sound.
 * AfterLoadInit reads both from the room settings once the resources are loaded. FrameMove starts
 * the sound while its item is visible, and SetItemOnCursor swaps the picture. StopAllLoopedSounds
 * stops the loop after the base sounds.
 */
#include "game/rooms/cCursorRoomShower.h"

#include "game/resources/CResManager.h"
#include "game/scene/CSpyItem.h"
#include "vorn/audio/aSound.h"

cCursorRoomShower::cCursorRoomShower() { m_properties.m_solveButtonEnabled = true; }

void cCursorRoomShower::AfterLoadInit() {
    // Runs only for a queued room whose resources are loaded; otherwise nothing happens, not even
    // the base initialisation.
    if (m_state != kQueued || m_res == nullptr || !m_res->IsResourcesLoaded()) return;
    CRoomBase::AfterLoadInit();
    m_soundItem = nullptr;
    m_sound = nullptr;
    m_shower.clear();
    // A missing key is told by the options file.
    if (m_settings.goSectionByName("Options")) {
        m_soundItem = GetItem(m_settings.getFromCurrentSection("Item"));
        m_sound = GetSound(m_settings.getFromCurrentSection("Sound"));
    }
    if (m_settings.goSectionByName("CursorShower") && m_settings.firstKeyInCurrentSection()) {
        // A key repeated in the section keeps its last value, because each assignment overwrites
        // the one before.
        for (; !m_settings.isEndOfKeysInCurrentSection(); m_settings.nextKeyInCurrentSection())
            m_shower[m_settings.getCurrentKeyNameInCurrentSection()] = m_settings.getCurrentKeyValueInCurrentSection();
    }
}

CRoomBase::STATE cCursorRoomShower::FrameMove(float dt, bool paused) {
    // The isPlaying check keeps play from being called again on every frame once the loop runs.
    if (m_sound != nullptr && m_soundItem != nullptr && m_soundItem->IsVisible() && !m_sound->isPlaying())
        m_sound->play(true);
    return CRoomBase::FrameMove(dt, paused);
}

void cCursorRoomShower::SetItemOnCursor(CSpyItem* item, CSpyItem* shownItem, const D3DXVECTOR2* offset) {
    const auto found = item != nullptr ? m_shower.find(item->GetName()) : m_shower.end();
    if (found == m_shower.end()) {
        // A null item, or one with no entry, goes to the base with the caller's offset.
        m_cursorInside = true;
        CRoomBase::SetItemOnCursor(item, shownItem, offset);
        return;
    }
    // Without the named item the held item itself stands in; either is
    // centred on the mouse in place of the system cursor.
    CSpyItem* shown = m_items.IsItemExist(found->second) ? m_items.GetItem(found->second) : item;
    m_cursorInside = false;
    // The offset is minus half the size: a 64 by 32 item gets (-32, -16), which puts its centre on
    // the mouse.
    const D3DXVECTOR2 centred(-static_cast<float>(shown->GetWidth()) / 2, -static_cast<float>(shown->GetHeight()) / 2);
    CRoomBase::SetItemOnCursor(item, shown, &centred);
}

void cCursorRoomShower::StopAllLoopedSounds() {
    CRoomBase::StopAllLoopedSounds();
    if (m_sound != nullptr && m_sound->isPlaying()) m_sound->stop();
}
