#pragma once

#include <cstdint>
#include <list>
#include <utility>
#include <vector>

#include "device/D3DXVECTOR2.h"
#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"

class CSpyItem;

// The gates of the garden maze. Each gate is shown by three items of the
// room: the open gate, the shut gate, and an animation that plays while the
// gate swings, placed at the open gate's position minus the gate's offset.
// During a swing only the animation shows; the next NormalizeDoors (a click,
// another swing) puts the item of the gate's new state in its place.
//
// Gates are referred to by address and never removed.
class cDoorsManager {
public:
    using DOOR = CSpyItem*;
    struct DOORS {
        DOOR opened = nullptr;
        DOOR closed = nullptr;
        DOOR animation = nullptr;
        D3DXVECTOR2 offset{0, 0};
        // No state until Reset, which opens every gate.
        bool isOpened = false;
    };
    using DoorList = std::list<DOORS>;

    DOORS* Add(DOOR opened, DOOR closed, DOOR animation, const D3DXVECTOR2& offset);
    static bool IsOpened(const DOORS* gate) { return gate->isOpened; }
    static void SetVisible(DOOR& item, bool visible);
    // The centre of the open gate's item.
    static void GetCenter(float& x, float& y, const DOORS* gate);
    // From (x, y) to the gate's centre; 1e33 for no gate.
    static float CalcDistance(float x, float y, const DOORS* gate);
    // Ends every swing still shown; a reference held on a swinging gate's
    // animation is moved to the item shown in its place.
    void NormalizeDoors(CSpyItem*& item);
    // Swings the gate to its other state.
    void SetOtherDoorState(DOORS* gate);
    // NormalizeDoors, then the gate whose open or shut item is `item`; null
    // when none is.
    DOORS* Update(CSpyItem*& item);
    // Every gate open, none selected.
    void Reset();
    DoorList& GetList() { return m_gates; }
    const DoorList& GetList() const { return m_gates; }
    DOORS* GetSelected() const { return m_selected; }

    // Per gate its offset (two floats) and open flag (one byte), then the
    // selected gate as a 1-based index (0 for none).
    void SaveSelf(SaveWriter& out, const cItemsSaver& saver) const;
    // False, the reader failed and nothing changed when the record is cut
    // short, an offset is not a finite number or the selected gate is not
    // one of the gates. Each gate loaded swings into its saved state.
    bool LoadSelf(SaveReader& in, const cItemsLoader& loader);
    // A record read and checked by its room: per gate, in order, its offset
    // and open flag (as many as the gates), and the selected gate (1-based,
    // 0 for none, at most the gate count). Each gate swings into its state.
    void Take(const std::vector<std::pair<D3DXVECTOR2, bool>>& gates, uint32_t selected);

private:
    // The swing itself, without ending the others first.
    void Swing(DOORS* gate);

    DoorList m_gates;
    DOORS* m_selected = nullptr;
};
