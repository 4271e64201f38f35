/*
 * Keeps the maze's gates, each drawn by three items of which one shows at a time, and their open
 * flags. Swing flips a gate's flag, hides both still items, places the animation and restarts it
 * forwards or backwards. NormalizeDoors later puts the item of the gate's current state in place
 * of any animation still showing, so SetOtherDoorState and Update first finish earlier swings.
 * LoadSelf checks the whole record into a local vector before Take applies it, so a bad record
 * changes nothing.
 */
#include "game/puzzles/gardenmaze/cDoorsManager.h"

#include <cmath>
#include <string>
#include <vector>

#include "game/puzzles/kit/records/IndexTemplates.h"
#include "game/scene/CSpyItem.h"

namespace {

// Modes for RestartAnimation: opening plays forwards, shutting backwards.
constexpr unsigned kAnimateForwards = 0;
constexpr unsigned kAnimateBackwards = 2;

}  // namespace

cDoorsManager::DOORS* cDoorsManager::Add(DOOR opened, DOOR closed, DOOR animation, const D3DXVECTOR2& offset) {
    DOORS gate;
    gate.opened = opened;
    gate.closed = closed;
    gate.animation = animation;
    gate.offset = offset;
    m_gates.push_back(gate);
    // The list keeps this address valid as more gates are added.
    return &m_gates.back();
}

void cDoorsManager::SetVisible(DOOR& item, bool visible) { item->SetVisible(visible); }

void cDoorsManager::GetCenter(float& x, float& y, const DOORS* gate) {
    const D3DXVECTOR2 position = gate->opened->GetCoord();
    // For example, an item at (100, 40) sized 60 by 30 gives the centre (130, 55).
    x = position.x + static_cast<float>(gate->opened->GetWidth()) / 2;
    y = position.y + static_cast<float>(gate->opened->GetHeight()) / 2;
}

float cDoorsManager::CalcDistance(float x, float y, const DOORS* gate) {
    // A huge distance, so a missing gate loses any nearest-gate comparison.
    if (gate == nullptr) return 1e33f;
    float cx = 0;
    float cy = 0;
    GetCenter(cx, cy, gate);
    return std::sqrt((cx - x) * (cx - x) + (cy - y) * (cy - y));
}

void cDoorsManager::NormalizeDoors(CSpyItem*& item) {
    for (DOORS& gate : m_gates) {
        DOOR shown = gate.isOpened ? gate.opened : gate.closed;
        // Only gates whose animation shows while their state item is hidden count as mid-swing;
        // others are skipped.
        if (!gate.animation->IsVisible() || shown->IsVisible()) continue;
        SetVisible(gate.animation, false);
        SetVisible(shown, true);
        // A caller holding the clicked animation goes on with the item now standing in for it.
        if (item == gate.animation) item = shown;
    }
}

void cDoorsManager::SetOtherDoorState(DOORS* gate) {
    // No caller reference needs moving here.
    CSpyItem* scratch = nullptr;
    NormalizeDoors(scratch);
    Swing(gate);
}

void cDoorsManager::Swing(DOORS* gate) {
    const bool wasOpen = gate->isOpened;
    SetVisible(gate->opened, !wasOpen);
    SetVisible(gate->closed, wasOpen);
    // Taken from the open item, which holds the gate's place whether shown or not.
    const D3DXVECTOR2 position = gate->opened->GetCoord() - gate->offset;
    gate->isOpened = !wasOpen;
    // Both still items end hidden, whichever state the gate swung to, so only the animation shows.
    SetVisible(gate->isOpened ? gate->opened : gate->closed, false);
    gate->animation->SetCoord(position);
    SetVisible(gate->animation, true);
    // Restarting plays the animation's start sound.
    gate->animation->RestartAnimation(gate->isOpened ? kAnimateForwards : kAnimateBackwards);
}

cDoorsManager::DOORS* cDoorsManager::Update(CSpyItem*& item) {
    NormalizeDoors(item);
    for (DOORS& gate : m_gates)
        if (gate.opened == item || gate.closed == item) return &gate;
    return nullptr;
}

void cDoorsManager::Reset() {
    // Only the flags change; each item's visibility is left as it is.
    for (DOORS& gate : m_gates) gate.isOpened = true;
    m_selected = nullptr;
}

void cDoorsManager::SaveSelf(SaveWriter& out, const cItemsSaver& saver) const {
    for (const DOORS& gate : m_gates) {
        saver.PutValue(out, gate.offset);
        saver.PutValue(out, gate.isOpened);
    }
    // 0 when nothing is selected, otherwise the selected gate's place counted from 1.
    saver.PutValue(out, FindPtrIndex1_N(m_gates.begin(), m_gates.end(), m_selected));
}

bool cDoorsManager::LoadSelf(SaveReader& in, const cItemsLoader& loader) {
    // One entry per built gate: the record carries no gate count, so it must match the room's
    // gates.
    std::vector<std::pair<D3DXVECTOR2, bool>> read(m_gates.size());
    for (auto& [offset, opened] : read) {
        if (!loader.GetValue(in, offset) || !loader.GetValue(in, opened)) return false;
        // The offset places the animation item on every swing.
        if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
            in.fail("a gate's offset is not a finite number");
            return false;
        }
    }
    uint32_t selected = 0;
    if (!loader.GetValue(in, selected)) return false;
    // Up to the gate count is allowed: with 3 gates, 0 to 3.
    if (selected > m_gates.size()) {
        in.fail("the selected gate " + std::to_string(selected) + " is not one of the " +
                std::to_string(m_gates.size()) + " gates");
        return false;
    }
    Take(read, selected);
    return true;
}

void cDoorsManager::Take(const std::vector<std::pair<D3DXVECTOR2, bool>>& gates, uint32_t selected) {
    size_t i = 0;
    for (DOORS& gate : m_gates) {
        if (i >= gates.size()) break;
        gate.offset = gates[i].first;
        // Stored inverted because Swing flips it: a gate saved open is set shut, then swings open.
        gate.isOpened = !gates[i].second;
        // Every gate is left swinging into its state: a swing here would
        // end the swings of the gates before it.
        Swing(&gate);
        ++i;
    }
    // Cleared first, so a selection the lookup does not set stays none.
    m_selected = nullptr;
    GetItemByPtrIndex1_N(m_gates.begin(), m_gates.end(), selected, m_selected);
}
