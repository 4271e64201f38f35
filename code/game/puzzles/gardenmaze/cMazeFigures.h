#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <list>
#include <string>
#include <vector>

#include "device/D3DXVECTOR2.h"
#include "game/puzzles/gardenmaze/cDoorsManager.h"
#include "game/puzzles/kit/paths/CUnitPath.h"
#include "game/puzzles/kit/animation/cAnimatedUnit.h"
#include "game/puzzles/kit/paths/cMapBuilder.h"
#include "vorn/curves/aCurve.h"
#include "vorn/kernel/aRect.h"

class CPathEngine;
class CSpyItem;
class cReSizeAndZoomAdapter;

// The garden maze's two figures on the room's grid: Tovah, who walks where
// the player clicks, and the suspect Oro with his queue of planned legs.
// A figure walks a path cell by cell along a short curve a step, turns to
// the pose of its direction, closes the cells under it while it stands
// (so the other walks round it) and swings a gate it was sent to. The
// hedge cells and the gates' kept cells it walks through are the room's;
// the figures only look them up.
class cMazeFigures {
public:
    enum Work_Type : uint32_t { kWalking = 0, kGate = 1, kIdle = 2 };
    enum ANIM_STATE : int { U = 0, RU, R, RD, D, LD, L, LU, OD, CD, IDLEL, IDLER, IDLEU, IDLED, kPoses };
    enum Side : int { kLeft = 0, kRight = 1, kUp = 2, kDown = 3, kNoSide = 4 };
    // What the last gate swing did, for the room's sound.
    enum Swing { kNoSwing, kSwungOpen, kSwungShut };

    using DOORS = cDoorsManager::DOORS;

    struct CELL_INFO {
        std::string name;
        CSpyItem* item = nullptr;
        std::vector<DOORS*> gates = std::vector<DOORS*>(4, nullptr);
        std::vector<bool> open = std::vector<bool>(4, false);
    };
    struct CELLS_INFO {
        std::list<CELL_INFO> cells;
        std::vector<std::vector<CELL_INFO*>> border = std::vector<std::vector<CELL_INFO*>>(4);
    };
    struct DOOR_INFO {
        std::string name;
        DOORS* gate = nullptr;
        cMapBuilder::CellTable saved;
    };
    struct UNIT_INFO {
        aCurve curve;
        cAnimatedUnit unit;
        CUnitPath path;
        cMapBuilder::CellTable saved;
        Work_Type work = kIdle;
        CELL_INFO* cell = nullptr;
        DOORS* gate = nullptr;
        float gateTimer = 0;
        float speed = 0;
    };

    // Everything given is the room's and outlives the figures.
    cMazeFigures(CPathEngine& engine, cMapBuilder& builder, const cReSizeAndZoomAdapter& adapter,
                 const D3DXVECTOR2& position, const D3DXVECTOR2& zoom, cDoorsManager& doors, CELLS_INFO& cells,
                 std::list<DOOR_INFO>& doorInfos, const std::atomic<bool>& stop);
    cMazeFigures(const cMazeFigures&) = delete;
    cMazeFigures& operator=(const cMazeFigures&) = delete;

    // Both figures and the queue as a new build finds them.
    void Clear();
    void SetUnitSize(int32_t size) { m_unitSize = size; }
    // How long a figure stands at a gate before it swings it open, or shut.
    void SetGateWaits(float open, float shut) {
        m_openWait = open;
        m_shutWait = shut;
    }
    float GetOpenWait() const { return m_openWait; }
    float GetShutWait() const { return m_shutWait; }

    UNIT_INFO& Player() { return m_player; }
    UNIT_INFO& Suspect() { return m_suspect; }
    std::deque<UNIT_INFO>& Queue() { return m_queue; }
    const UNIT_INFO& Player() const { return m_player; }
    const UNIT_INFO& Suspect() const { return m_suspect; }
    const std::deque<UNIT_INFO>& Queue() const { return m_queue; }

    // ---- lookups
    CELL_INFO* FindCell(const std::string& name);
    // The first cell whose area holds the screen point; null outside.
    CELL_INFO* FindCell(const D3DXVECTOR2& screen);
    // The screen rectangle the cells cover together: the walk round the
    // maze runs beside it, wherever and however large the maze is drawn.
    aRect GetRectOfMaze() const;
    aRect GetCorectedRect(const CSpyItem& item) const;
    POINT ScreenToMap(const D3DXVECTOR2& screen) const;
    D3DXVECTOR2 MapToScreen(const POINT& cell) const;
    // A coordinate as the scene's 16-bit places hold it, clamped.
    static int16_t To16(float v);

    // ---- gates on the grid
    DOOR_INFO* GetDoorInfoForDoor(const DOORS* gate);
    aRect GetCorectedDoorRect(const DOORS* gate) const;
    aRect GetCorectedDoorLine(const DOORS* gate) const;
    // The gate's kept cells back on the grid, or a strip across its passage
    // closed.
    void OpenDoor(const DOORS* gate);
    void CloseDoor(const DOORS* gate);

    // ---- figures and their moves
    // The point a figure stands on: the centre of its active frame.
    static D3DXVECTOR2 UnitPoint(const UNIT_INFO& unit);
    static void SetPose(UNIT_INFO& unit, int pose);
    void ResetUnit(UNIT_INFO& unit);
    static void ClearTargetPatch(UNIT_INFO& unit);
    // Closes the cells under the figure, keeping them; Work puts them back.
    void Idle(UNIT_INFO& unit);
    void Work(UNIT_INFO& unit);
    static int CalcAnimState(int pose, const POINT& from, const POINT& to);
    static int StandingPose(int pose);
    bool TryToMoveUnitToPoint(UNIT_INFO& unit, float x, float y);
    bool TryToMoveUnit(UNIT_INFO& unit, const POINT& from, float x, float y);
    bool LoggedTryToMoveUnit(UNIT_INFO& unit, const POINT& from, float x, float y);
    bool MoveAnimateUnitByCurve(UNIT_INFO& unit, float dt);
    void MoveAnimateUnit(UNIT_INFO& unit, float dt);
    POINT CalcLastPoint(UNIT_INFO& unit);
    // Tovah's walk to the cell of the mouse point, or to her gate.
    void OnTryMoveRavelle(int mouseX, int mouseY);
    // Oro as he is now, queued as a leg of his plan.
    void PushSuspect() { m_queue.push_back(m_suspect); }

    // A plan was started and no figure has stepped since: the same plan is
    // not made again.
    bool IsPlanSpent() const { return m_planSpent; }
    void SetPlanSpent(bool spent) { m_planSpent = spent; }
    // The last swing since this was asked, and forgotten.
    Swing TakeSwing();

private:
    CPathEngine& m_engine;
    cMapBuilder& m_builder;
    const cReSizeAndZoomAdapter& m_adapter;
    const D3DXVECTOR2& m_position;
    const D3DXVECTOR2& m_zoom;
    cDoorsManager& m_doors;
    CELLS_INFO& m_cells;
    std::list<DOOR_INFO>& m_doorInfos;
    const std::atomic<bool>& m_stop;
    int32_t m_unitSize = 0;
    float m_openWait = 0;
    float m_shutWait = 0;
    UNIT_INFO m_player;
    UNIT_INFO m_suspect;
    std::deque<UNIT_INFO> m_queue;
    bool m_planSpent = false;
    Swing m_swing = kNoSwing;
};
