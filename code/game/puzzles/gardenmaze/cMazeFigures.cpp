/*
 * Moves the maze's two figures over the room's path grid and keeps that grid in step with them and
 * with the gates. A move is searched by the path engine from a grid cell to a screen target.
 * MoveAnimateUnit then steps the figure one grid cell per call along a two-knot curve, turns it to
 * the step's direction and, once it stands at its gate, counts the wait and swings the gate,
 * recording the swing for TakeSwing. Idle and Work close and restore the cells under a standing
 * figure, and OpenDoor and CloseDoor do the same for a gate. Screen points pass through the
 * adapter and To16 before any rectangle test.
 */
#include "game/puzzles/gardenmaze/cMazeFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/puzzles/kit/paths/CPathEngine.h"
#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/puzzles/kit/common/cReSizeAndZoomAdapter.h"
#include "game/scene/CSpyItem.h"
#include "vorn/kernel/aLog.h"

cMazeFigures::cMazeFigures(CPathEngine& engine, cMapBuilder& builder, const cReSizeAndZoomAdapter& adapter,
                           const D3DXVECTOR2& position, const D3DXVECTOR2& zoom, cDoorsManager& doors,
                           CELLS_INFO& cells, std::list<DOOR_INFO>& doorInfos, const std::atomic<bool>& stop)
    : m_engine(engine),
      m_builder(builder),
      m_adapter(adapter),
      m_position(position),
      m_zoom(zoom),
      m_doors(doors),
      m_cells(cells),
      m_doorInfos(doorInfos),
      m_stop(stop) {}

void cMazeFigures::Clear() {
    m_queue.clear();
    m_player = UNIT_INFO();
    m_suspect = UNIT_INFO();
}

// The negated tests also send NaN to -32768; inside the range the value truncates toward zero, so
// 40000.5 gives 32767 and -1.7 gives -1.
int16_t cMazeFigures::To16(float v) {
    if (!(v > -32768.0f)) return -32768;
    if (!(v < 32767.0f)) return 32767;
    return static_cast<int16_t>(v);
}

// Resetting on read means a swing is reported once, so its sound plays once.
cMazeFigures::Swing cMazeFigures::TakeSwing() {
    const Swing swing = m_swing;
    m_swing = kNoSwing;
    return swing;
}

// ---- lookups

cMazeFigures::CELL_INFO* cMazeFigures::FindCell(const std::string& name) {
    // The first match in list order wins; null when no cell has the name.
    for (CELL_INFO& cell : m_cells.cells)
        if (compare(cell.name, name)) return &cell;
    return nullptr;
}

cMazeFigures::CELL_INFO* cMazeFigures::FindCell(const D3DXVECTOR2& screen) {
    // The point is clamped to 16 bits before and after conversion, matching the rectangle's
    // coordinate type; overlapping cells resolve to the earlier one in the list.
    const D3DXVECTOR2 p = m_adapter.FromScreen(D3DXVECTOR2(To16(screen.x), To16(screen.y)));
    for (CELL_INFO& cell : m_cells.cells)
        if (GetCorectedRect(*cell.item).isPointInRect(To16(p.x), To16(p.y))) return &cell;
    return nullptr;
}

aRect cMazeFigures::GetCorectedRect(const CSpyItem& item) const {
    const D3DXVECTOR2 p = m_adapter.FromScreen(item.GetCoord());
    const D3DXVECTOR2 size = m_adapter.ZoomFromScreen(
        D3DXVECTOR2(static_cast<float>(item.GetWidth()), static_cast<float>(item.GetHeight())));
    // Sizes below zero become 0 and sizes above 65535 become 65535, so a flipped or huge zoom
    // still yields a valid rectangle.
    return aRect(To16(p.x), To16(p.y), static_cast<uint16_t>(std::clamp(size.x, 0.0f, 65535.0f)),
                 static_cast<uint16_t>(std::clamp(size.y, 0.0f, 65535.0f)));
}

POINT cMazeFigures::ScreenToMap(const D3DXVECTOR2& screen) const { return m_builder.ScreenToMap(m_adapter, screen); }

D3DXVECTOR2 cMazeFigures::MapToScreen(const POINT& cell) const { return m_builder.MapToScreen(m_adapter, cell); }

aRect cMazeFigures::GetRectOfMaze() const {
    // With no cells the default rectangle is returned rather than one built from the INT32
    // sentinels.
    if (m_cells.cells.empty()) return aRect{};
    int left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
    for (const CELL_INFO& cell : m_cells.cells) {
        const aRect r = GetRect(*cell.item);
        // Bounds are kept in int so that x + w cannot wrap at 16 bits. For example, cells at x 100
        // and 150, both 50 wide, give left 100, right 200 and width 100.
        left = std::min<int>(left, r.x);
        top = std::min<int>(top, r.y);
        right = std::max<int>(right, r.x + r.w);
        bottom = std::max<int>(bottom, r.y + r.h);
    }
    return aRect(To16(static_cast<float>(left)), To16(static_cast<float>(top)),
                 static_cast<uint16_t>(std::clamp(right - left, 0, 65535)),
                 static_cast<uint16_t>(std::clamp(bottom - top, 0, 65535)));
}

// ---- gates

cMazeFigures::DOOR_INFO* cMazeFigures::GetDoorInfoForDoor(const DOORS* gate) {
    // Matched by pointer identity; null when the gate was never given an entry.
    for (DOOR_INFO& info : m_doorInfos)
        if (info.gate == gate) return &info;
    return nullptr;
}

aRect cMazeFigures::GetCorectedDoorRect(const DOORS* gate) const { return GetCorectedRect(*gate->closed); }

// This is the middle half of the closed frame. A 40 by 80 frame at (100,200), unzoomed, gives a 20
// by 40 strip at (110,220).
aRect cMazeFigures::GetCorectedDoorLine(const DOORS* gate) const {
    const CSpyItem& item = *gate->closed;
    const float w = static_cast<float>(item.GetWidth());
    const float h = static_cast<float>(item.GetHeight());
    const D3DXVECTOR2 p = m_adapter.FromScreen(item.GetCoord() + D3DXVECTOR2(w / 4, h / 4));
    const D3DXVECTOR2 size = m_adapter.ZoomFromScreen(D3DXVECTOR2(w, h));
    return aRect(To16(p.x), To16(p.y), static_cast<uint16_t>(std::clamp(size.x / 2, 0.0f, 65535.0f)),
                 static_cast<uint16_t>(std::clamp(size.y / 2, 0.0f, 65535.0f)));
}

void cMazeFigures::OpenDoor(const DOORS* gate) {
    // A gate without an entry leaves the grid as it is.
    if (DOOR_INFO* info = GetDoorInfoForDoor(gate)) m_builder.SetMapRect(info->saved, GetCorectedDoorRect(gate));
}

void cMazeFigures::CloseDoor(const DOORS* gate) { m_builder.FillMapRect(GetCorectedDoorLine(gate), true); }

// ---- figures

D3DXVECTOR2 cMazeFigures::UnitPoint(const UNIT_INFO& unit) {
    const CSpyItem* frame = unit.unit.GetActive();
    // With no active frame the point is (0,0). The halving is an integer shift, so a width of 33
    // adds 16.
    if (frame == nullptr) return D3DXVECTOR2(0, 0);
    // The arithmetic of UnCenter, on a copy: a task reads the point while
    // the main thread draws the frame.
    return frame->GetCoord() +
           D3DXVECTOR2(static_cast<float>(frame->GetWidth() >> 1), static_cast<float>(frame->GetHeight() >> 1));
}

void cMazeFigures::SetPose(UNIT_INFO& unit, int pose) { unit.unit.SetActive(pose, true); }

void cMazeFigures::ResetUnit(UNIT_INFO& unit) {
    unit.gate = nullptr;
    unit.cell = nullptr;
    unit.saved.clear();
    unit.gateTimer = 0;
    ClearTargetPatch(unit);
    SetPose(unit, IDLED);
    unit.unit.Show();
    // The work state is set last, after the pose and the visibility are reset.
    unit.work = kIdle;
}

void cMazeFigures::ClearTargetPatch(UNIT_INFO& unit) {
    unit.curve.Clear();
    unit.path.ClearPath();
}

void cMazeFigures::Idle(UNIT_INFO& unit) {
    const CSpyItem* frame = unit.unit.GetActive();
    if (frame == nullptr) return;
    const aRect area = GetCorectedRect(*frame);
    // The cells are kept before they are closed, so that Work can write back exactly what lay
    // there.
    m_builder.GetMapRect(unit.saved, area);
    m_builder.FillMapRect(area, true);
}

void cMazeFigures::Work(UNIT_INFO& unit) {
    const CSpyItem* frame = unit.unit.GetActive();
    if (frame == nullptr || unit.saved.empty()) return;
    // Frames differ by pose: only the cells the table and the area share
    // are written back.
    m_builder.SetMapRect(unit.saved, GetCorectedRect(*frame));
}

// Both the walking and the standing form of a direction map to the standing form. RU and LU become
// IDLEU; D, RD, LD, OD, CD and unknown poses become IDLED.
int cMazeFigures::StandingPose(int pose) {
    switch (pose) {
        case L:
        case IDLEL: return IDLEL;
        case R:
        case IDLER: return IDLER;
        case U:
        case RU:
        case LU:
        case IDLEU: return IDLEU;
        default: return IDLED;
    }
}

int cMazeFigures::CalcAnimState(int pose, const POINT& from, const POINT& to) {
    // Grid y grows downward. A step from (3,5) to (4,4) gives RU; staying in the same cell keeps
    // the standing form of the current pose.
    if (from.x == to.x) {
        if (to.y < from.y) return U;
        if (to.y > from.y) return D;
        return StandingPose(pose);
    }
    if (to.x > from.x) return to.y < from.y ? RU : (to.y == from.y ? R : RD);
    return to.y < from.y ? LU : (to.y == from.y ? L : LD);
}

bool cMazeFigures::TryToMoveUnitToPoint(UNIT_INFO& unit, float x, float y) {
    // The search starts from the grid cell under the figure's centre.
    return TryToMoveUnit(unit, ScreenToMap(UnitPoint(unit)), x, y);
}

bool cMazeFigures::TryToMoveUnit(UNIT_INFO& unit, const POINT& from, float x, float y) {
    const bool player = &unit == &m_player;
    const bool suspectMoving = m_suspect.work != kIdle;
    D3DXVECTOR2 target(x, y);
    // The target becomes the gate's centre, raised by the zoom's y. A shut gate is opened on the
    // grid for the search, so the path may pass it, except for Tovah while Oro moves.
    if (unit.gate != nullptr) {
        if (!cDoorsManager::IsOpened(unit.gate) && !(player && suspectMoving)) OpenDoor(unit.gate);
        cDoorsManager::GetCenter(target.x, target.y, unit.gate);
        target.y -= m_zoom.y;
    }
    const bool found =
        m_engine.CalcUnitPath(from, ScreenToMap(target), unit.path, static_cast<uint32_t>(std::max(m_unitSize, 0)),
                              CPathEngine::kMazeSearchSteps);
    if (found) {
        if (unit.gate != nullptr) {
            // While Oro moves, Tovah only walks toward the gate and never gets the gate work that
            // would swing it.
            if (player && suspectMoving) {
                unit.work = kWalking;
                return true;
            }
            // A gate that is still shut gets its strip closed again, so only the search saw it
            // open.
            if (!cDoorsManager::IsOpened(unit.gate)) CloseDoor(unit.gate);
            unit.work = kGate;
            unit.gateTimer = 0;
            return true;
        }
        unit.work = kWalking;
        return true;
    }
    // On failure the gate strip is closed again and the stale path and curve are dropped.
    if (unit.gate != nullptr && !cDoorsManager::IsOpened(unit.gate)) CloseDoor(unit.gate);
    ClearTargetPatch(unit);
    return false;
}

bool cMazeFigures::LoggedTryToMoveUnit(UNIT_INFO& unit, const POINT& from, float x, float y) {
    // Tovah's own cells are open during the search and closed again afterwards, so Oro's search
    // walks round her.
    Work(m_player);
    const bool found = TryToMoveUnit(unit, from, x, y);
    Idle(m_player);
    if (!found) {
        const float column = static_cast<float>(m_builder.GetCellWidth());
        a_log("Cann't calc way to [%f,%f] from [%f,%f]!", static_cast<double>(x), static_cast<double>(y),
              static_cast<double>(static_cast<float>(from.x) * column + m_position.x),
              static_cast<double>(static_cast<float>(from.y) * column));
    }
    return found;
}

bool cMazeFigures::MoveAnimateUnitByCurve(UNIT_INFO& unit, float dt) {
    if (unit.curve.GetSize() == 0) return false;
    // The distance per call is speed times the builder's cell width times dt: speed 2, width 16
    // and dt 0.05 give 1.6. A nonzero result from UpdateMove returns false without moving the
    // frame.
    if (unit.curve.UpdateMove(unit.speed * static_cast<float>(m_builder.GetCellWidth()) * dt) != 0) return false;
    float x = 0;
    float y = 0;
    unit.curve.GetMoveCoord(&x, &y, nullptr);
    unit.unit.SetCoord(D3DXVECTOR2(x, y));
    unit.unit.Center();
    return true;
}

void cMazeFigures::MoveAnimateUnit(UNIT_INFO& unit, float dt) {
    if (unit.work == kIdle) return;
    const D3DXVECTOR2 p = unit.unit.GetCoord();
    int pose = StandingPose(unit.unit.GetActiveId());
    // Within half the figure's size of the gate, the rest of the path is dropped, so the next
    // branch starts the wait.
    if (unit.work == kGate && unit.gate != nullptr) {
        const D3DXVECTOR2 c = UnitPoint(unit);
        if (cDoorsManager::CalcDistance(c.x, c.y, unit.gate) < unit.unit.GetSize() / 2) ClearTargetPatch(unit);
    }
    if (!unit.path.IsEndPos()) {
        const POINT from = unit.path.GetCurrPos();
        unit.curve.Clear();
        const D3DXVECTOR2 c = UnitPoint(unit);
        unit.curve.AddKnot(static_cast<int>(c.x), static_cast<int>(c.y));
        unit.path.MoveToNextPos();
        // A step was taken, so a new escape plan may be made.
        m_planSpent = false;
        const POINT to = unit.path.GetCurrPos();
        const D3DXVECTOR2 corner = MapToScreen(to);
        unit.curve.AddKnot(static_cast<int>(corner.x), static_cast<int>(corner.y));
        unit.curve.StartMove();
        unit.unit.SetCoord(D3DXVECTOR2(static_cast<float>(static_cast<int>(corner.x)),
                                       static_cast<float>(static_cast<int>(corner.y))));
        unit.unit.Center();
        pose = CalcAnimState(pose, from, to);
    } else if (unit.work == kGate && unit.gate != nullptr) {
        unit.gateTimer += dt;
        // An open gate waits the open wait and a shut one the shut wait. The timer must exceed the
        // wait, so a wait of 0 swings on the first frame with dt above 0.
        const float wait = cDoorsManager::IsOpened(unit.gate) ? m_openWait : m_shutWait;
        if (unit.gateTimer > wait) {
            unit.gateTimer = 0;
            unit.work = kIdle;
            m_doors.SetOtherDoorState(unit.gate);
            // The state after SetOtherDoorState picks both the grid change and the reported swing.
            if (cDoorsManager::IsOpened(unit.gate)) {
                m_swing = kSwungOpen;
                OpenDoor(unit.gate);
            } else {
                m_swing = kSwungShut;
                CloseDoor(unit.gate);
            }
        }
    } else {
        // The path has ended and there is no gate work, so the figure stands.
        unit.work = kIdle;
    }
    // Null when the figure's centre lies outside every cell.
    if (unit.work != kIdle) unit.cell = FindCell(UnitPoint(unit));
    SetPose(unit, pose);
    // The frame ends where it began, and MoveAnimateUnitByCurve carries it along the new curve.
    unit.unit.SetCoord(p);
}

POINT cMazeFigures::CalcLastPoint(UNIT_INFO& unit) {
    // The path is kept from its target back: its first stored cell is its
    // last.
    if (unit.path.IsPathSuccess()) return unit.path.GetPoints().front();
    // With no successful path, the figure's present cell is returned.
    return ScreenToMap(UnitPoint(unit));
}

void cMazeFigures::OnTryMoveRavelle(int mouseX, int mouseY) {
    POINT p = ScreenToMap(D3DXVECTOR2(static_cast<float>(mouseX), static_cast<float>(mouseY)));
    const int size = m_unitSize;
    const uint32_t unitSize = static_cast<uint32_t>(std::max(size, 0));
    bool placed = false;
    // The figure's size may not fit the clicked cell. Rings at distances 1 to size-1 try the cell
    // itself, then right, left, down and up. With size 3, distances 1 and 2 are tried. If no ring
    // fits, if size is 1 or less, or if a stop is requested between rings, the clicked cell is
    // used unchanged.
    for (int d = 1; d < size && !placed && !m_stop.load(std::memory_order_acquire); ++d) {
        const POINT tries[] = {p, {p.x + d, p.y}, {p.x - d, p.y}, {p.x, p.y + d}, {p.x, p.y - d}};
        for (const POINT& t : tries)
            if (m_engine.GetRegionCellsState(t.x, t.y, unitSize)) {
                p = t;
                placed = true;
                break;
            }
    }
    const D3DXVECTOR2 target = MapToScreen(p);
    TryToMoveUnitToPoint(m_player, target.x, target.y);
}
