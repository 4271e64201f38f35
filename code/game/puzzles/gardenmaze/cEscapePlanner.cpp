/*
 * Plans the suspect's escape from the player's cell in the garden maze, as a queue of legs on the
 * shared maze figures. Plan finds the side the player came in from and lets GetFreeWaysForCell
 * open a shut gate when the cell has fewer than two ways. It then picks a side by GetRandomWay,
 * preferring one on the maze border. A way into another cell becomes one leg to that cell's
 * centre. A way out of the maze starts a walk round the border, cell by cell, until a border cell
 * is open on the side walked along; one circuit and the stop flag bound that walk. No way, or the
 * suspect standing in CELL5, ends in the win walk.
 */
#include "game/puzzles/gardenmaze/cEscapePlanner.h"

#include <algorithm>
#include <vector>

#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/puzzles/kit/common/cReSizeAndZoomAdapter.h"
#include "game/scene/CSpyItem.h"
#include "vorn/kernel/aLog.h"

namespace {

using Figures = cMazeFigures;
constexpr auto kLeft = Figures::kLeft;
constexpr auto kRight = Figures::kRight;
constexpr auto kUp = Figures::kUp;
constexpr auto kNoSide = Figures::kNoSide;
constexpr auto kIdle = Figures::kIdle;

// (-1, -1) is GetRandomWay's mark for no side chosen.
bool isNoWay(const D3DXVECTOR2& p) { return p.x == -1 && p.y == -1; }

}  // namespace

cEscapePlanner::cEscapePlanner(cMazeFigures& figures, CELLS_INFO& cells, cDoorsManager& doors,
                               const cReSizeAndZoomAdapter& adapter, const std::atomic<bool>& stop)
    : m_figures(figures), m_cells(cells), m_doors(doors), m_adapter(adapter), m_stop(stop) {}

// Counts the sides set; {true, false, true, true} gives 3.
int cEscapePlanner::GetFreeWaysCount(const bool ways[4]) {
    int n = 0;
    for (int s = 0; s < 4; ++s) n += ways[s] ? 1 : 0;
    return n;
}

bool cEscapePlanner::IsOutWayForCell(int side, const CELL_INFO* cell) const {
    // A side outside 0..3 is never a border side.
    if (side < 0 || side > 3) return false;
    const std::vector<CELL_INFO*>& list = m_cells.border[static_cast<size_t>(side)];
    return std::find(list.begin(), list.end(), cell) != list.end();
}

cDoorsManager::DOORS* cEscapePlanner::GetFreeWaysForCell(CELL_INFO* cell, bool ways[4], POINT& suspectCell,
                                                         D3DXVECTOR2& point, bool mayOpenGate) {
    // A side is free when the cell is open there and any gate there is open.
    for (size_t s = 0; s < 4; ++s)
        ways[s] = cell->open[s] && !(cell->gates[s] != nullptr && !cDoorsManager::IsOpened(cell->gates[s]));
    // Two free ways, or no leave to open a gate, is enough: no gate is touched and null is
    // returned.
    if (GetFreeWaysCount(ways) >= 2 || !mayOpenGate) return nullptr;
    std::vector<int> candidates;
    for (int s = 0; s < 4; ++s)
        if (cell->gates[static_cast<size_t>(s)] != nullptr &&
            !cDoorsManager::IsOpened(cell->gates[static_cast<size_t>(s)]))
            candidates.push_back(s);
    if (candidates.empty()) return nullptr;
    int chosen = -1;
    for (const int s : candidates)
        if (IsOutWayForCell(s, cell)) {
            chosen = s;
            break;
        }
    if (chosen < 0) chosen = candidates.size() > 1 ? candidates[m_random() % candidates.size()] : candidates.front();
    DOORS* gate = cell->gates[static_cast<size_t>(chosen)];
    // The chosen side counts as free for the way picked next.
    ways[chosen] = true;
    const D3DXVECTOR2 a = m_figures.Suspect().unit.GetCoord();
    const D3DXVECTOR2 b = GetCenter(*gate->closed);
    // The leg stops halfway to the gate's centre: from (100, 200) to a centre at (140, 200) it
    // stops at (120, 200).
    point = a + (b - a) * 0.5f;
    CSpyItem* item = gate->closed;
    // Update finishes earlier swings and gives the gate; the suspect holds it while the halfway
    // leg is planned and pushed, and is cleared after.
    m_figures.Suspect().gate = m_doors.Update(item);
    m_figures.OpenDoor(gate);
    m_figures.TryToMoveUnit(m_figures.Suspect(), suspectCell, point.x, point.y);
    // The gate's cells stay passable for the legs that follow.
    m_figures.OpenDoor(gate);
    // The next leg starts from the cell the halfway point lies in.
    suspectCell = m_figures.ScreenToMap(point);
    m_figures.PushSuspect();
    m_figures.Suspect().gate = nullptr;
    return gate;
}

D3DXVECTOR2 cEscapePlanner::GetRandomWay(CELL_INFO* cell, const bool ways[4]) {
    const int n = GetFreeWaysCount(ways);
    const aRect rect = GetRect(*cell->item);
    // k picks the k-th free side, counted from 1.
    int k = 0;
    // With no free side k stays 0, which no side matches below, so the no-way mark is returned.
    if (n == 0)
        k = 0;
    else if (cell->item->GetName() == "CELL1" && n >= 2)
        k = 1;
    else
        k = static_cast<int>(m_random() % static_cast<unsigned>(n)) + 1;
    int count = 0;
    for (int s = 0; s < 4; ++s) {
        if (!ways[s]) continue;
        ++count;
        // A free side on the border overrides the draw: with sides 0 and 2 free and side 2 on the
        // border, k becomes 2 whatever was drawn.
        if (IsOutWayForCell(s, cell)) {
            k = count;
            break;
        }
    }
    count = 0;
    for (int s = 0; s < 4; ++s) {
        if (!ways[s] || ++count != k) continue;
        switch (s) {
            case kLeft: return GetCenter(GetLeftRect(rect, 0, rect.w));
            case kRight: return GetCenter(GetRightRect(rect, 0, rect.w));
            case kUp: return GetCenter(GetUpRect(rect, 0, rect.h));
            default: return GetCenter(GetDownRect(rect, 0, rect.h));
        }
    }
    return D3DXVECTOR2(-1, -1);
}

void cEscapePlanner::GetNextCoordForAroundWalking(const std::vector<CELL_INFO*>& list, size_t& position, int side,
                                                  const aRect& maze, D3DXVECTOR2& point) {
    // Within the list only the coordinate along the border changes, so he keeps his distance
    // outside the maze.
    ++position;
    if (position < list.size()) {
        const D3DXVECTOR2 c = GetCenter(*list[position]->item);
        if (side == kLeft || side == kRight)
            point.y = c.y;
        else
            point.x = c.x;
        return;
    }
    // At the list's end he turns the corner: the point goes one frame size plus 1 past the maze's
    // edge, e.g. maze.x 100 and a frame 40 wide give x = 59 in the default case.
    position = list.size() - 1;
    const D3DXVECTOR2 c = GetCenter(*list[position]->item);
    const CSpyItem* frame = m_figures.Suspect().unit.GetActive();
    const float w = static_cast<float>(frame != nullptr ? frame->GetWidth() : 0) + 1;
    const float h = static_cast<float>(frame != nullptr ? frame->GetHeight() : 0) + 1;
    switch (side) {
        case kLeft:
            // The frame's width, as the other corners use their own side.
            point = D3DXVECTOR2(c.x, static_cast<float>(maze.y) - w);
            break;
        case kUp: point = D3DXVECTOR2(static_cast<float>(maze.x + maze.w) + w, c.y); break;
        case kRight: point = D3DXVECTOR2(c.x, static_cast<float>(maze.y + maze.h) + h); break;
        default: point = D3DXVECTOR2(static_cast<float>(maze.x) - w, c.y); break;
    }
}

bool cEscapePlanner::Plan() {
    CELL_INFO* playerCell = m_figures.Player().cell;
    if (playerCell == nullptr) return false;
    // Tovah came in from the side of her path's cell before the last. With
    // no path (she stopped at a gate, or a click found no way) she came in
    // from no side: planning nothing would leave him standing for good.
    int entry = kNoSide;
    if (m_figures.Player().path.IsPathSuccess()) {
        // Stepped back one place, so the current position is the corner he came from;
        // FindPointState gives which side of the player's cell it lies on.
        m_figures.Player().path.MoveToPrevPos();
        const D3DXVECTOR2 corner = m_figures.MapToScreen(m_figures.Player().path.GetCurrPos());
        entry = FindPointState(GetRect(*playerCell->item), corner.x, corner.y);
    }
    POINT suspectCell = m_figures.ScreenToMap(m_figures.UnitPoint(m_figures.Suspect()));
    bool ways[4] = {false, false, false, false};
    D3DXVECTOR2 point(0, 0);
    // Queue size noted, so a caught result can drop the legs pushed from here on.
    const size_t queued = m_figures.Queue().size();
    DOORS* opened = GetFreeWaysForCell(playerCell, ways, suspectCell, point, true);
    // The side entered from is struck out after gate opening, which still counts it.
    if (entry != kNoSide) ways[entry] = false;
    const D3DXVECTOR2 way = GetRandomWay(playerCell, ways);
    if (isNoWay(way) || (m_figures.Suspect().cell != nullptr && m_figures.Suspect().cell->item->GetName() == "CELL5")) {
        // Caught where he stands: a gate leg planned on the way would walk
        // him through a gate that is still shut and swing it after the win.
        m_figures.Queue().resize(queued, m_figures.Suspect());
        // Shuts again the gate opened above.
        if (opened != nullptr) m_figures.CloseDoor(opened);
        m_figures.Suspect().gate = nullptr;
        m_figures.Suspect().work = kIdle;
        m_figures.ClearTargetPatch(m_figures.Suspect());
        // The win's walk off needs only the figures; its items and message
        // wait for the main thread.
        m_figures.TryToMoveUnitToPoint(m_figures.Suspect(), m_adapter.ToScreen(D3DXVECTOR2(450, 750)).x,
                                       m_adapter.ToScreen(D3DXVECTOR2(450, 750)).y);
        return true;
    }
    m_figures.Idle(m_figures.Player());
    // Each leg is planned from the end cell of the leg before and pushed onto the queue.
    const auto leg = [this, &suspectCell](const D3DXVECTOR2& target) {
        m_figures.LoggedTryToMoveUnit(m_figures.Suspect(), suspectCell, target.x, target.y);
        suspectCell = m_figures.CalcLastPoint(m_figures.Suspect());
        m_figures.PushSuspect();
    };
    // A way landing in a cell is one leg to its centre; otherwise the point lies outside the maze
    // and the border walk begins.
    if (CELL_INFO* next = m_figures.FindCell(way)) {
        leg(GetCenter(GetRect(*next->item)));
    } else {
        leg(way);
        point = way;
        CELL_INFO* current = playerCell;
        // One full circuit of the border is the longest walk that can find
        // a way back in; a maze with none open towards him ends there.
        size_t circuit = 4;
        // Borders of 5, 5, 4 and 4 cells give 22 turns.
        for (const auto& list : m_cells.border) circuit += list.size();
        const aRect maze = m_figures.GetRectOfMaze();
        for (size_t turns = 0;; ++turns) {
            if (m_stop.load(std::memory_order_acquire)) break;
            const int side = FindPointState(maze, cMazeFigures::To16(point.x), cMazeFigures::To16(point.y));
            if (side == kNoSide || turns >= circuit) {
                a_log("cGardenMazeRoom engine failed[2]: %s", current->item->GetName().c_str());
                break;
            }
            const std::vector<CELL_INFO*>& list = m_cells.border[static_cast<size_t>(side)];
            const auto at = std::find(list.begin(), list.end(), current);
            if (at == list.end()) {
                a_log("cGardenMazeRoom engine failed[3]: %s", playerCell->item->GetName().c_str());
                break;
            }
            size_t position = static_cast<size_t>(at - list.begin());
            GetNextCoordForAroundWalking(list, position, side, maze, point);
            current = list[position];
            D3DXVECTOR2 scratch = point;
            // With gate opening off this only fills ways.
            GetFreeWaysForCell(current, ways, suspectCell, scratch, false);
            leg(point);
            // The cell is open on the side walked along, so he goes in to its centre and the walk
            // ends.
            if (ways[side]) {
                leg(GetCenter(*current->item));
                m_figures.Suspect().work = kIdle;
                break;
            }
        }
    }
    m_figures.Suspect().work = kIdle;
    m_figures.Work(m_figures.Player());
    // False: the suspect was not caught and the planned legs stand.
    return false;
}
