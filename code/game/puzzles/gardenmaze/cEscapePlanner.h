#pragma once

#include <atomic>
#include <random>
#include <vector>

#include "device/D3DXVECTOR2.h"
#include "game/puzzles/gardenmaze/cMazeFigures.h"
#include "vorn/kernel/aRect.h"

class cReSizeAndZoomAdapter;

// The suspect's escape in the garden maze, planned when Tovah stands in
// his cell while he stands still: into a neighbouring cell, out of the
// maze and round it back in, or, cornered, through a shut gate he opens.
// The plan is a queue of legs, each his figure with a path, which the
// room walks one after the other. With no way left, or in the cell "5",
// he is caught. Runs on a worker task; its random choices come from its
// own generator, seeded by the main thread before each run.
class cEscapePlanner {
public:
    using CELL_INFO = cMazeFigures::CELL_INFO;
    using CELLS_INFO = cMazeFigures::CELLS_INFO;
    using DOORS = cMazeFigures::DOORS;

    // Everything given is the room's and outlives the planner.
    cEscapePlanner(cMazeFigures& figures, CELLS_INFO& cells, cDoorsManager& doors, const cReSizeAndZoomAdapter& adapter,
                   const std::atomic<bool>& stop);
    cEscapePlanner(const cEscapePlanner&) = delete;
    cEscapePlanner& operator=(const cEscapePlanner&) = delete;

    // Plans from the figures as they stand; true when he is caught (his
    // walk off planned; the room finishes the win on the main thread).
    bool Plan();
    // Seeds the planner's own generator, as starting the planner does.
    void Seed(unsigned seed) { m_random.seed(seed + 1u); }

    // The gate a cornered suspect opens (its leg queued), or null.
    DOORS* GetFreeWaysForCell(CELL_INFO* cell, bool ways[4], POINT& suspectCell, D3DXVECTOR2& point, bool mayOpenGate);
    static int GetFreeWaysCount(const bool ways[4]);
    bool IsOutWayForCell(int side, const CELL_INFO* cell) const;
    D3DXVECTOR2 GetRandomWay(CELL_INFO* cell, const bool ways[4]);
    void GetNextCoordForAroundWalking(const std::vector<CELL_INFO*>& list, size_t& position, int side,
                                      const aRect& maze, D3DXVECTOR2& point);

private:
    cMazeFigures& m_figures;
    CELLS_INFO& m_cells;
    cDoorsManager& m_doors;
    const cReSizeAndZoomAdapter& m_adapter;
    const std::atomic<bool>& m_stop;
    // Drawn by the planner only.
    std::minstd_rand m_random;
};
