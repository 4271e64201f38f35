/*
 * Runs a garden maze puzzle in which a player figure chases a suspect figure through the maze's
 * cells and gates. AfterLoadInit reads gates, cells, map sizes, timers and pose frames from the
 * settings, and it marks the room usable only when everything it needs is present; Reset then
 * loads the path grid and builds the border lists. Each frame moves the figures, feeds the suspect
 * his queued legs, and starts a worker task: the planner when both figures stand in one cell, or a
 * player walk on a click. Tasks lock the room, and a win they find is finished on the main thread.
 * Saving writes a record, and loading reads it on a copy, checks it against the built room and
 * only then takes it.
 */
#include "game/puzzles/gardenmaze/cGardenMazeRoom.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <utility>

#include "game/puzzles/kit/records/IndexTemplates.h"
#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"
#include "game/puzzles/kit/common/cPuzzleSettings.h"
#include "game/resources/CResManager.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyObject.h"
#include "vorn/app/aApplication.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aLog.h"

namespace {

const char* const kMapName = "garden.map";
// The fourteen pose item suffixes. LoadAnimation looks each one up as "ANIMATION" + figure name +
// suffix and adds the items to the unit in this order.
const char* const kPoseSuffixes[] = {"U",  "RU", "R",     "RD",    "D",     "LD",    "L",
                                     "LU", "OD", "CD",    "IDLEL", "IDLER", "IDLEU", "IDLED"};
// The smallest stored figure record: no knots, no frames, an empty active
// name, an empty path, no saved cells, then the fixed fields.
constexpr size_t kMinUnitRecord = 4 + 4 + 4 + 4 + 4 + 4 + 4 + 4 + 4 + 4 + 4;

}  // namespace

// ---- building

cGardenMazeRoom::cGardenMazeRoom()
    : m_adapter(m_position, m_zoom),
      m_figures(m_engine, m_builder, m_adapter, m_position, m_zoom, m_doors, m_cells, m_doorInfos,
                m_worker.StopFlag()),
      m_planner(m_figures, m_cells, m_doors, m_adapter, m_worker.StopFlag()) {
    // Solve is offered from the start; Reset and TakeRecord set it back to true as well.
    m_properties.m_solveButtonEnabled = true;
}

cGardenMazeRoom::~cGardenMazeRoom() {
    // A task left running owns the figures and the planner until it
    // returns, and they go before the worker would join it.
    m_worker.Stop();
}

void cGardenMazeRoom::OneTimeInit(CRoomsManager* rooms, CRoomPersonages* personages, CRoomGui* gui) {
    CRoomBase::OneTimeInit(rooms, personages, gui);
    m_worker.Forget();
}

// Prefixes a log message with the room's name: the fault "no cells" in room "garden" gives
// "cGardenMazeRoom. Room <garden>: no cells".
std::string cGardenMazeRoom::RoomLine(const std::string& fault) const {
    return "cGardenMazeRoom. Room <" + m_name + ">: " + fault;
}

// Starts the unit afresh and adds every looked-up item, found or not. The result is false when any
// item is missing, and AfterLoadInit then leaves the room without a maze, so no later step walks a
// missing pose.
bool cGardenMazeRoom::LoadAnimation(const std::string& name, UNIT_INFO& unit) {
    unit.unit = cAnimatedUnit();
    bool all = true;
    for (const char* suffix : kPoseSuffixes) {
        CSpyItem* frame = GetItem("ANIMATION" + name + suffix);
        all = all && frame != nullptr;
        unit.unit.AddAnimation(frame);
    }
    return all;
}

// The setting under the gate id names its swing item, and a key of that name, when present, holds
// the swing offset as two numbers. "3 20000" keeps 3 and holds the second number to kMaxPlace with
// a log line; "3" alone logs and keeps -2 -2; no key keeps -2 -2 without a log line.
bool cGardenMazeRoom::AddDoor(cPuzzleSettings& settings, const std::string& id) {
    const std::string name = settings.GetString(id);
    D3DXVECTOR2 offset(-2, -2);
    if (settings.HasKey(name)) {
        D3DXVECTOR2 read = offset;
        const std::string value = settings.GetString(name);
        if (std::sscanf(value.c_str(), "%f %f", &read.x, &read.y) == 2 && std::isfinite(read.x) &&
            std::isfinite(read.y)) {
            // The offset places the swing item from the open gate's place,
            // and the scene's record holds only places within its range.
            const D3DXVECTOR2 held(std::clamp(read.x, -kMaxPlace, kMaxPlace), std::clamp(read.y, -kMaxPlace, kMaxPlace));
            if (held != read)
                a_log("%s", RoomLine("section [Doors]: key \"" + name + "\" moves the swing by \"" + value +
                                     "\", held to -16383 to 16383")
                                .c_str());
            offset = held;
        } else {
            a_log("%s", RoomLine("section [Doors]: key \"" + name + "\" is not two numbers (\"" + value +
                                 "\"), read as -2 -2")
                            .c_str());
        }
    }
    CSpyItem* animation = GetItem(name);
    CSpyItem* closed = GetItem("ZAKRVOROTA" + id);
    CSpyItem* opened = GetItem("OTKRVOROTA" + id);
    // The manager shows and hides each of the three on every swing.
    if (animation == nullptr || closed == nullptr || opened == nullptr) {
        a_log("%s", RoomLine("gate \"" + id + "\" lacks an item (\"" + name + "\", ZAKRVOROTA" + id + ", OTKRVOROTA" +
                             id + "), not added")
                        .c_str());
        return false;
    }
    // The gate pairs the settings id with the manager's gate; the cells' gate lists below are
    // matched against this id.
    DOOR_INFO info;
    info.name = id;
    info.gate = m_doors.Add(opened, closed, animation, offset);
    m_doorInfos.push_back(info);
    return true;
}

// Builds only when IsTimeToBuild allows, and drops everything an earlier build made first.
// m_usable stays false until every check at the end passes, so a failed build leaves an ordinary
// room.
void cGardenMazeRoom::AfterLoadInit() {
    if (!IsTimeToBuild(m_state, m_res)) return;
    CRoomBase::AfterLoadInit();
    // What an earlier build found went with its resources.
    WaitForThreadEnd();
    m_usable = false;
    m_doors = cDoorsManager();
    m_doorInfos.clear();
    m_cells = CELLS_INFO();
    m_figures.Clear();

    cPuzzleSettings settings(m_settings, m_name);
    // A cell size out of range leaves an ordinary room (below); every other
    // number is held to what the room can take.
    const auto held = [&settings](bool present, const char* section, const char* key, double low, double high,
                                  double fallback) {
        return settings.GetNumberIn("cGardenMazeRoom", present, section, key, low, high, fallback);
    };
    const bool mapInfo = settings.TryGoSection("MapInfo");
    if (mapInfo) {
        // The cell sizes are taken as given here and checked only at the end, so every reason for
        // refusing the maze is logged together.
        m_mapInfo.cellWidth = settings.GetInt("CellWidth");
        m_mapInfo.cellHeight = settings.GetInt("CellHeight");
        // The nearby search of a click runs a round for every cell of it.
        m_mapInfo.unitSize = static_cast<int32_t>(held(true, "MapInfo", "UnitSize", 1, CPathEngine::kMaxUnitSize, 1));
        m_mapInfo.startCell = settings.GetString("StartCell");
        m_editorMode = settings.GetInt("EditorMode") != 0;
    }
    // The unit size goes to the figures whether or not MapInfo was found.
    m_figures.SetUnitSize(m_mapInfo.unitSize);
    const bool timers = settings.TryGoSection("Timers");
    m_fromSettings.openDoor = static_cast<float>(held(timers, "Timers", "OpenDoor", 0, kMaxGateWait, 0));
    m_fromSettings.closeDoor = static_cast<float>(held(timers, "Timers", "CloseDoor", 0, kMaxGateWait, 0));
    m_fromSettings.oroSpeed =
        static_cast<float>(held(timers, "Timers", "OroSpeed", kMinSpeed, kMaxSpeed, kMinSpeed));
    m_fromSettings.ravelleSpeed =
        static_cast<float>(held(timers, "Timers", "RavelleSpeed", kMinSpeed, kMaxSpeed, kMinSpeed));
    if (settings.TryGoSection("Doors")) {
        std::list<std::string> ids;
        settings.GetList(ids, "ids");
        // AddDoor logs and skips a gate whose items are missing, so m_doorInfos holds only the
        // gates that were added.
        for (const std::string& id : ids) AddDoor(settings, id);
    } else {
        a_log("%s", RoomLine("no section [Doors]: a maze without gates").c_str());
    }
    std::string missing;
    // Gathers the reasons the maze cannot run, joined by commas, for example "no cells, a cell
    // size below 1".
    const auto lack = [&missing](const std::string& what) { missing += (missing.empty() ? "" : ", ") + what; };
    if (settings.TryGoSection("Cells")) {
        std::list<std::string> ids;
        settings.GetList(ids, "ids");
        for (const std::string& name : ids) {
            CELL_INFO cell;
            cell.name = name;
            cell.item = GetItem("CELL" + name);
            // A missing CELL item is only recorded here; the cell is still kept, and the whole
            // maze is refused at the end.
            if (cell.item == nullptr) lack("no item CELL" + name);
            std::list<int> sides;
            // The list under the cell's own name gives its open sides as indices 0 to 3 into open;
            // any other number is logged and skipped.
            settings.GetIntList(sides, name);
            for (const int side : sides) {
                if (side < 0 || side > 3) {
                    a_log("%s", RoomLine("cell \"" + name + "\" names side " + std::to_string(side) + ", ignored")
                                    .c_str());
                    continue;
                }
                cell.open[static_cast<size_t>(side)] = true;
            }
            std::vector<int> pairs;
            {
                std::list<int> read;
                // The list under "d" + name holds gate id and side in pairs. An odd count drops
                // the last number, so 12 1 14 reads as gate 12 on side 1.
                settings.GetIntList(read, "d" + name);
                pairs.assign(read.begin(), read.end());
            }
            if (pairs.size() % 2 != 0) {
                a_log("%s", RoomLine("gates of cell \"" + name + "\" end in a lone " + std::to_string(pairs.back()) +
                                     ", ignored")
                                .c_str());
                pairs.pop_back();
            }
            for (DOOR_INFO& info : m_doorInfos) {
                const std::string& id = info.name;
                if (name.empty() || id.empty()) continue;
                // A gate is tried for this cell only when the first or second character of its id
                // equals the first character of the cell name; gate "12" is tried for cells whose
                // names start with 1 and with 2.
                const bool joined = id[0] == name[0] || (id.size() > 1 && id[1] == name[0]);
                if (!joined) continue;
                bool found = false;
                // The pairs are searched for a number whose text equals the id. A bad side still
                // counts as found, so only the side error is logged; a gate that is tried but
                // absent from the list logs a find error.
                for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
                    if (itos(pairs[i]) != id) continue;
                    const int side = pairs[i + 1];
                    if (side < 0 || side > 3) {
                        a_log("%s", RoomLine("gate \"" + id + "\" of cell \"" + name + "\" on side " +
                                             std::to_string(side) + ", ignored")
                                        .c_str());
                        found = true;
                        break;
                    }
                    cell.gates[static_cast<size_t>(side)] = info.gate;
                    found = true;
                    break;
                }
                if (!found) a_log("Door Find Error! %s ", id.c_str());
            }
            // Cells are copied into the vector. BuildBorders takes pointers into it only after the
            // build, once the vector no longer grows and so no longer moves them.
            m_cells.cells.push_back(cell);
        }
    }
    // Negative cell sizes go in as 0 instead of wrapping round in the unsigned conversion; such a
    // room is refused below anyway.
    m_builder.Init(&m_engine, static_cast<uint32_t>(std::max(m_mapInfo.cellWidth, 0)),
                   static_cast<uint32_t>(std::max(m_mapInfo.cellHeight, 0)));
    // Both figures' frames are loaded before the checks, so a missing pose is reported alongside
    // any other reason.
    const bool playerFrames = LoadAnimation("1", m_figures.Player());
    const bool suspectFrames = LoadAnimation("2", m_figures.Suspect());
    // The waits and speeds go to the figures here and again on every Reset.
    TakeSettings();
    m_mapFile = cMapBuilder::MapFilePath(GetRoomFolder(), kMapName);
    m_steps.Find(m_res, m_name, "rosary_steps");
    m_gateOpen.Find(m_res, m_name, "rosary_gate_open");
    m_gateClose.Find(m_res, m_name, "rosary_gate_close");
    m_stepsPlaying = false;
    m_oroInfo = GetItem("WO_ORO_INFO");
    m_oroSuspect = GetItem("WO_ORO_SUSPECT");

    // Every screen-to-cell step divides by the cell sizes; the border walk
    // and the first entry read the cells' items; both figures switch poses.
    if (!mapInfo) lack("no section MapInfo");
    if (m_mapInfo.cellWidth < 1 || m_mapInfo.cellHeight < 1) lack("a cell size below 1");
    if (m_mapInfo.cellWidth > cMapBuilder::kMaxCellSize || m_mapInfo.cellHeight > cMapBuilder::kMaxCellSize)
        lack("a cell size above " + std::to_string(cMapBuilder::kMaxCellSize));
    if (m_cells.cells.empty()) lack("no cells");
    if (FindCell(m_mapInfo.startCell) == nullptr) lack("no start cell \"" + m_mapInfo.startCell + "\"");
    if (!playerFrames) lack("not all 14 pose items ANIMATION1...");
    if (!suspectFrames) lack("not all 14 pose items ANIMATION2...");
    // Any reason logs them all in one line and returns with m_usable still false; FrameMove, Entry
    // and the input handlers then act as the base room.
    if (!missing.empty()) {
        a_log("%s", RoomLine("no maze: " + missing).c_str());
        return;
    }
    m_usable = true;
}

// Collects the cells along each outer edge. A cell is on an edge when its coordinate lies within a
// third of the first cell's width of the corner found for that edge: with cells 90 wide, a cell at
// y 102 shares the top row with a corner at y 80. Corner cells land in two lists.
void cGardenMazeRoom::BuildBorders() {
    m_cells.border.assign(4, {});
    if (m_cells.cells.empty()) return;
    // Reads the first cell's item. Every cell has one, because a missing item refuses the maze and
    // Reset calls this only for a usable room.
    const float tolerance = static_cast<float>(m_cells.cells.front().item->GetWidth()) / 3;
    const D3DXVECTOR2 first = m_cells.cells.front().item->GetCoord();
    D3DXVECTOR2 tl = first, tr = first, bl = first, br = first;
    const auto near = [tolerance](float a, float b) { return std::fabs(a - b) < tolerance; };
    for (const CELL_INFO& cell : m_cells.cells) {
        const D3DXVECTOR2 c = cell.item->GetCoord();
        if (c.x <= tl.x && (c.y <= tl.y || near(c.y, tl.y))) tl = c;
        if (c.x >= tr.x && (c.y <= tr.y || near(c.y, tr.y))) tr = c;
        if (c.x <= bl.x && (c.y >= bl.y || near(c.y, bl.y))) bl = c;
        if (c.x >= br.x && (c.y >= br.y || near(c.y, br.y))) br = c;
    }
    for (CELL_INFO& cell : m_cells.cells) {
        const D3DXVECTOR2 c = cell.item->GetCoord();
        if (near(c.y, tl.y)) m_cells.border[kUp].push_back(&cell);
        if (near(c.x, tr.x)) m_cells.border[kRight].push_back(&cell);
        if (near(c.y, br.y)) m_cells.border[kDown].push_back(&cell);
        if (near(c.x, bl.x)) m_cells.border[kLeft].push_back(&cell);
    }
    // The down and left lists are reversed. With cells listed row by row from the top left, the
    // four lists then run clockwise: the top from left to right, the right side from top to
    // bottom, the bottom from right to left, and the left side from bottom to top.
    std::reverse(m_cells.border[kDown].begin(), m_cells.border[kDown].end());
    std::reverse(m_cells.border[kLeft].begin(), m_cells.border[kLeft].end());
}

// The player's speed comes from RavelleSpeed and the suspect's from OroSpeed.
void cGardenMazeRoom::TakeSettings() {
    m_figures.SetGateWaits(m_fromSettings.openDoor, m_fromSettings.closeDoor);
    m_figures.Player().speed = m_fromSettings.ravelleSpeed;
    m_figures.Suspect().speed = m_fromSettings.oroSpeed;
}

void cGardenMazeRoom::Reset() {
    // Any swing still pending is taken and dropped before the built check, so no gate sound from
    // before the reset plays on the next frame.
    m_figures.TakeSwing();
    if (!HasBeenBuilt(m_state)) return;
    // A running task may hold the figures and the queue. The wait also finishes a win the task
    // found, and the flags below then clear it.
    WaitForThreadEnd();
    CRoomBase::Reset();
    m_spare = 0;
    m_won = false;
    m_properties.m_solveButtonEnabled = true;
    m_winPending = false;
    m_figures.SetPlanSpent(false);
    m_firstEntry = true;
    m_suspectInfoShown = false;
    m_figures.Queue().clear();
    // A record loaded before (a refused continue) leaves its waits and
    // speeds behind: a new case starts from the settings.
    TakeSettings();
    // An unusable room keeps its cleared flags but has no grid or figures to place.
    if (!m_usable) return;
    m_figures.ResetUnit(m_figures.Suspect());
    m_figures.ResetUnit(m_figures.Player());
    m_doors.Reset();
    // The path grid is loaded before the gates' grid areas are taken from the builder.
    m_engine.LoadPathMap(m_mapFile);
    for (DOOR_INFO& info : m_doorInfos) m_builder.GetMapRect(info.saved, m_figures.GetCorectedDoorRect(info.gate));
    BuildBorders();
}

// Only the first entry into a usable room places the figures; later entries leave them where they
// stand. The player starts 20 zoomed units right of the room's left edge, at the start cell's
// height. The suspect starts at the start cell's x, 60 zoomed units above the room's bottom edge
// (y 708 for position y 0, zoom 1 and height 768), and walks to the cell's centre. FindCell cannot
// return null here, because the usable check required the start cell.
void cGardenMazeRoom::Entry(const std::string& investigationName, CSpyItem* entryItem) {
    CRoomBase::Entry(investigationName, entryItem);
    if (!m_usable || !m_firstEntry) return;
    const D3DXVECTOR2 c = GetCenter(*FindCell(m_mapInfo.startCell)->item);
    m_figures.Player().unit.SetCoord(
        D3DXVECTOR2(cMazeFigures::To16(m_position.x + 20 * m_zoom.x), cMazeFigures::To16(c.y)));
    m_figures.Suspect().unit.SetCoord(
        D3DXVECTOR2(c.x, m_position.y + static_cast<float>(GetHeight()) - 60 * m_zoom.y));
    // Outside the play frames, as the win of the Solve button: one search.
    m_figures.TryToMoveUnitToPoint(m_figures.Suspect(), c.x, c.y);
    m_firstEntry = false;
}

// ---- tasks and the frame

void cGardenMazeRoom::SaveOroi() {
    // Runs on the worker under the room's lock. A catch the plan finds is only flagged here, and
    // FrameMove or WaitForThreadEnd finishes it on the main thread.
    const Mutex lock(this);
    if (m_planner.Plan()) m_winPending = true;
}

// Never starts a second task. NormalizeDoors runs on the main thread before the task starts. The
// planner's generator is seeded here, so the task draws only from its own generator. Marking the
// plan spent first keeps UserUpdate from starting the same plan again.
void cGardenMazeRoom::StartPlanner() {
    if (IsBusy()) return;
    CSpyItem* scratch = nullptr;
    m_doors.NormalizeDoors(scratch);
    m_planner.Seed(static_cast<unsigned>(a_rand()));
    m_figures.SetPlanSpent(true);
    m_worker.Start(cMazeWorker::kPlanner, [this] { SaveOroi(); });
}

// The cursor position is copied into the task, and the player's walk is searched under the room's
// lock, off the frame.
void cGardenMazeRoom::StartPlayerTask(int mouseX, int mouseY) {
    if (IsBusy()) return;
    CSpyItem* scratch = nullptr;
    m_doors.NormalizeDoors(scratch);
    m_worker.Start(cMazeWorker::kPlayer, [this, mouseX, mouseY] {
        const Mutex lock(this);
        m_figures.OnTryMoveRavelle(mouseX, mouseY);
    });
}

// Once the worker has stopped, no task touches the room, and a win its planner found is finished
// at once; every caller therefore sees the room at rest with that win applied.
void cGardenMazeRoom::WaitForThreadEnd() {
    m_worker.Stop();
    if (m_winPending) FinishWin();
}

// Whenever the suspect is idle he takes the next queued leg. The leg's path and work replace his,
// while his live unit, position and cell stay, so the walk goes on from where he stands. If the
// leg ends at once, the function runs again with no time passed; the depth of these calls is
// bounded by the length of the queue.
void cGardenMazeRoom::UserUpdate(float dt) {
    UNIT_INFO& oro = m_figures.Suspect();
    std::deque<UNIT_INFO>& queue = m_figures.Queue();
    if (!queue.empty() && oro.work == kIdle) {
        const cAnimatedUnit kept = oro.unit;
        const D3DXVECTOR2 place = oro.unit.GetCoord();
        CELL_INFO* cell = oro.cell;
        oro = queue.front();
        queue.pop_front();
        oro.unit = kept;
        oro.cell = cell;
        oro.unit.SetCoord(place);
    }
    if (oro.work != kIdle) m_figures.MoveAnimateUnit(oro, dt);
    if (!queue.empty() && oro.work == kIdle) {
        // The nested step may start the planner, which then owns the queue
        // and the figures: nothing of them is read here after it.
        UserUpdate(0);
        return;
    }
    // A plan that moved no one is not made again until a figure steps:
    // it would plan the same nothing every frame.
    if (queue.empty() && oro.work == kIdle && !m_won && !IsBusy() && m_figures.Player().cell != nullptr &&
        oro.cell == m_figures.Player().cell && !m_figures.IsPlanSpent())
        StartPlanner();
}

// A second call does nothing once m_won is set, so WaitForThreadEnd and FrameMove may both reach
// it for the same pending flag.
void cGardenMazeRoom::FinishWin() {
    m_winPending = false;
    if (m_won) return;
    m_won = true;
    cMazeFigures::SetPose(m_figures.Player(), IDLED);
    ShowMessage("OroIsTaken");
    if (m_oroInfo != nullptr) m_oroInfo->SetVisible(true);
}

// The win of Solve. The player turns to rest, and the suspect gets one path search toward the
// design point 450, 750, mapped to the screen by the adapter. WO_ORO_INFO is shown when it exists.
// A second call does nothing once m_won is set.
void cGardenMazeRoom::OnGameVin() {
    if (m_won) return;
    m_won = true;
    cMazeFigures::SetPose(m_figures.Player(), IDLED);
    const D3DXVECTOR2 off = m_adapter.ToScreen(D3DXVECTOR2(450, 750));
    m_figures.TryToMoveUnitToPoint(m_figures.Suspect(), off.x, off.y);
    ShowMessage("OroIsTaken");
    if (m_oroInfo != nullptr) m_oroInfo->SetVisible(true);
}

CRoomBase::STATE cGardenMazeRoom::FrameMove(float dt, bool paused) {
    // Without a maze, the room is only the base room.
    if (!m_usable) return CRoomBase::FrameMove(dt, paused);
    const aApplication* app = aApplication::GetInstance();
    m_worker.BeginFrame(app != nullptr && app->getRunOptions().fixedFrameTime > 0);
    UNIT_INFO& tovah = m_figures.Player();
    UNIT_INFO& oro = m_figures.Suspect();
    // Positions before the step; they are compared after it to decide whether the steps sound
    // plays.
    const D3DXVECTOR2 player = tovah.unit.GetCoord();
    const D3DXVECTOR2 suspect = oro.unit.GetCoord();
    // A running task owns the figures, so none of them is stepped, nor a win finished, until the
    // task returns.
    if (!IsBusy()) {
        if (m_winPending) FinishWin();
        // A figure walks its curve when it has one, and its grid path otherwise.
        if (!m_figures.MoveAnimateUnitByCurve(tovah, dt)) m_figures.MoveAnimateUnit(tovah, dt);
        const CELL_INFO* previous = oro.cell;
        if (!m_figures.MoveAnimateUnitByCurve(oro, dt)) {
            UserUpdate(dt);
            if (!IsBusy() && previous == nullptr && oro.cell != nullptr && oro.cell == tovah.cell && !m_won) {
                // In from outside the maze straight into Tovah's cell: the
                // rest of the walk round is void.
                m_figures.Queue().clear();
                cMazeFigures::ClearTargetPatch(oro);
                cMazeFigures::SetPose(oro, IDLED);
                StartPlanner();
            }
        }
        // When a task started this frame, it now owns the figures, so m_working keeps the last
        // frame's value instead of reading their work.
        if (!m_worker.StartedThisFrame()) m_working = tovah.work != kIdle || oro.work != kIdle;
    }
    // The steps sound loops while either figure moved or worked this frame and stops on the first
    // still frame; the flag keeps the sound from being restarted every frame.
    const bool moving = player != tovah.unit.GetCoord() || suspect != oro.unit.GetCoord() || m_working;
    if (moving && !m_stepsPlaying) {
        m_stepsPlaying = true;
        m_steps.Play(true);
    } else if (!moving && m_stepsPlaying) {
        m_stepsPlaying = false;
        m_steps.Stop();
    }
    // The grid editor steps only between tasks, because a task also uses the grid.
    if (m_editorMode && !IsBusy()) m_builder.EditorStep(m_adapter, 0, m_mapFile);
    // A gate swung in a step of the frame (never on a task).
    switch (m_figures.TakeSwing()) {
        case cMazeFigures::kSwungOpen: m_gateOpen.Play(); break;
        case cMazeFigures::kSwungShut: m_gateClose.Play(); break;
        case cMazeFigures::kNoSwing: break;
    }
    const STATE state = CRoomBase::FrameMove(dt, paused);
    m_worker.EndFrame();
    return state;
}

void cGardenMazeRoom::Render() {
    CRoomBase::Render();
    // A running task writes the grid.
    if (m_usable && m_editorMode && !IsBusy()) m_builder.RenderMap(m_position, m_zoom);
}

void cGardenMazeRoom::DeleteRes() {
    // A running task walks the items about to go.
    WaitForThreadEnd();
    // With m_usable false, frames after the resources are gone fall through to the base room until
    // a new build.
    m_usable = false;
    CRoomBase::DeleteRes();
}

void cGardenMazeRoom::SetScrCoord(const D3DXVECTOR2& position, const aRect* rectangle) {
    // The adapter a task uses reads m_position and m_zoom, which the base changes here, so the
    // task is stopped first.
    WaitForThreadEnd();
    CRoomBase::SetScrCoord(position, rectangle);
}

void cGardenMazeRoom::ExecuteAllAccessibleActions() {
    if (!m_usable) {
        CRoomBase::ExecuteAllAccessibleActions();
        return;
    }
    // A win a running task found is finished in this wait; m_won is then set, and nothing below
    // runs.
    WaitForThreadEnd();
    // Oro is caught where he stands, also on his way in or on the run: his
    // walk ends below as the walk-off's does.
    if (m_won) return;
    // The suspect's remaining legs are dropped before the win, so none is taken afterwards.
    m_figures.Queue().clear();
    OnGameVin();
    // Both figures stop where they are: the suspect's work and both target patches are cleared.
    m_figures.Suspect().work = kIdle;
    m_figures.ClearTargetPatch(m_figures.Suspect());
    m_figures.ClearTargetPatch(m_figures.Player());
    // The suspect's card shows now, as it would once he stands still, and
    // the walk takes it; marked shown, no later frame shows it again.
    m_suspectInfoShown = true;
    if (m_oroSuspect != nullptr) m_oroSuspect->SetVisible(true);
    CRoomBase::ExecuteAllAccessibleActions();
}

void cGardenMazeRoom::ActionWithoutItemOnCursor(float dt) {
    CRoomBase::ActionWithoutItemOnCursor(dt);
    // Clicks and the card are ignored while a task runs or while the room has no maze.
    if (!m_usable || IsBusy()) return;
    // Once the suspect stands still after the win, his card is shown, and only once.
    if (m_won && m_figures.Suspect().work == kIdle && !m_suspectInfoShown) {
        m_suspectInfoShown = true;
        if (m_oroSuspect != nullptr) m_oroSuspect->SetVisible(true);
    }
    const aInputServer* input = aInputServer::GetInstance();
    // Only a press of the first button in this frame starts a walk, and no walk starts after the
    // win.
    if (input == nullptr || !input->isMouseButtonDownNow(0) || m_won) return;
    CSpyItem* item = GetMouseOverItem();
    UNIT_INFO& tovah = m_figures.Player();
    // The manager's answer for the item under the cursor becomes the player's gate.
    tovah.gate = m_doors.Update(item);
    if (tovah.gate != nullptr && cDoorsManager::IsOpened(tovah.gate) && tovah.unit.GetActive() != nullptr) {
        const aRect line = m_figures.GetCorectedDoorLine(tovah.gate);
        const aRect area = m_figures.GetCorectedRect(*tovah.unit.GetActive());
        // The four corners of the gate's corrected line are tested against the player's area, with
        // x2 and y2 as the far corner: a line at 100, 200 of size 40 by 0 has corners at x 100 and
        // 140 on y 200.
        const int x2 = line.x + line.w;
        const int y2 = line.y + line.h;
        const auto inside = [&area](int x, int y) {
            return area.isPointInRect(static_cast<short>(x), static_cast<short>(y));
        };
        // A gate does not shut on her.
        if (inside(line.x, line.y) || inside(x2, line.y) || inside(line.x, y2) || inside(x2, y2)) return;
    }
    int x = 0;
    int y = 0;
    input->getMouseCursorPos(x, y);
    StartPlayerTask(x, y);
}

// Clearing the flag lets the next moving frame start the steps sound again.
void cGardenMazeRoom::StopAllLoopedSounds() {
    CRoomBase::StopAllLoopedSounds();
    m_stepsPlaying = false;
    m_steps.Stop();
}

// ---- the record

namespace {

// Reads one figure in the order WriteUnit writes it: the curve knots, the unit, the path, the
// saved cells as columns of byte rows, then the work, cell and gate indices, the gate timer and
// the speed. The second argument to getCount is the least number of bytes one element takes: four
// per column for its row count, one per row. Any short read returns false.
bool readUnit(SaveReader& in, cGardenMazeRoom::UnitRecord& r) {
    if (!CUnitPath::ReadKnots(in, r.knots)) return false;
    if (!cAnimatedUnit::ReadRecord(in, r.unit) || !CUnitPath::ReadRecord(in, r.path)) return false;
    uint32_t columns = 0;
    if (!in.getCount(columns, 4)) return false;
    r.saved.resize(columns);
    for (auto& column : r.saved) {
        uint32_t rows = 0;
        if (!in.getCount(rows, 1)) return false;
        column.resize(rows);
        if (rows != 0 && !in.getBytes(column.data(), rows)) return false;
    }
    if (!in.getU32(r.work) || !in.getU32(r.cell) || !in.getU32(r.gate) || !GetValue(in, r.gateTimer) ||
        !GetValue(in, r.speed))
        return false;
    return true;
}

// The work value may run from 0 through kIdle. The cell and gate are positions counted from 1, as
// WriteUnit writes them, so with 6 cells a stored 6 passes and a stored 7 is refused.
bool checkUnit(SaveReader& in, const cGardenMazeRoom::UnitRecord& r, size_t gates, size_t cells) {
    if (r.work > cGardenMazeRoom::kIdle) {
        in.fail("a garden figure's work state " + std::to_string(r.work) + " is none of the three");
        return false;
    }
    if (r.cell > cells || r.gate > gates) {
        in.fail("a garden figure's cell " + std::to_string(r.cell) + " or gate " + std::to_string(r.gate) +
                " is not one of the room's");
        return false;
    }
    if (!std::isfinite(r.gateTimer) || !std::isfinite(r.speed)) {
        in.fail("a garden figure's timer or speed is not a finite number");
        return false;
    }
    // Every step of the figure goes by its speed, as the settings hold it.
    if (r.speed < cGardenMazeRoom::kMinSpeed || r.speed > cGardenMazeRoom::kMaxSpeed) {
        in.fail("a garden figure's speed " + std::to_string(r.speed) + " lies outside what the room takes");
        return false;
    }
    return CUnitPath::CheckKnots(in, r.knots, "a garden figure's");
}

// A first-entry record stores nothing more, matching the early return in SaveSelf.
bool readHead(SaveReader& in, cGardenMazeRoom::Record& r) {
    if (!GetValue(in, r.firstEntry)) return false;
    if (r.firstEntry) return true;
    return GetValue(in, r.suspectInfoShown) && GetValue(in, r.spare) && GetValue(in, r.map.cellWidth) &&
           GetValue(in, r.map.cellHeight) && GetValue(in, r.map.unitSize) && GetValue(in, r.map.startCell);
}

// The gate count comes from the built room, not from the stream, so the stored gates must match
// the manager's count one for one; the selected gate follows them.
bool readGates(SaveReader& in, cGardenMazeRoom::Record& r, size_t gates) {
    r.gates.resize(gates);
    for (auto& [offset, opened] : r.gates)
        if (!GetValue(in, offset) || !GetValue(in, opened)) return false;
    return GetValue(in, r.selectedGate);
}

bool readBeforeEngine(SaveReader& in, cGardenMazeRoom::Record& r, size_t gates, size_t cells) {
    if (!GetValue(in, r.openDoor) || !GetValue(in, r.closeDoor) || !readUnit(in, r.player) ||
        !checkUnit(in, r.player, gates, cells) || !readUnit(in, r.suspect) || !checkUnit(in, r.suspect, gates, cells))
        return false;
    uint32_t queued = 0;
    // Each queued leg takes at least kMinUnitRecord bytes, which bounds the count against what
    // remains of the stream.
    if (!in.getCount(queued, kMinUnitRecord)) return false;
    r.queue.resize(queued);
    for (auto& leg : r.queue)
        if (!readUnit(in, leg) || !checkUnit(in, leg, gates, cells)) return false;
    if (!GetValue(in, r.won) || !GetValue(in, r.busy) || !GetValue(in, r.editorMode) || !GetValue(in, r.folder))
        return false;
    // Saving waits for the tasks: no task runs after a load.
    r.busy = false;
    return true;
}

}  // namespace

// Reads into a local record and hands it over only when every read and check passes, so a refusal
// leaves the caller's record unchanged. The reads follow the order of SaveSelf: head, gates,
// waits, figures, queue, flags, folder, grid, and the steps flag.
bool cGardenMazeRoom::ReadRecord(SaveReader& in, Record& record, size_t gates, size_t cells) {
    Record r;
    if (!readHead(in, r)) return false;
    if (r.firstEntry) {
        record = std::move(r);
        return true;
    }
    if (!readGates(in, r, gates) || !readBeforeEngine(in, r, gates, cells) ||
        !CPathEngine::ReadRecord(in, r.engine) || !GetValue(in, r.stepsPlaying))
        return false;
    bool finite = std::isfinite(r.spare) && std::isfinite(r.openDoor) && std::isfinite(r.closeDoor);
    for (const auto& gate : r.gates) finite = finite && std::isfinite(gate.first.x) && std::isfinite(gate.first.y);
    if (!finite) {
        in.fail("a value of the garden maze is not a finite number");
        return false;
    }
    // A figure waits at a gate as long as the settings may have it wait.
    if (!(r.openDoor >= 0 && r.openDoor <= kMaxGateWait && r.closeDoor >= 0 && r.closeDoor <= kMaxGateWait)) {
        in.fail("a gate's wait lies outside what the room takes");
        return false;
    }
    // A gate's offset places its swing item, which the scene's record holds
    // only within its range.
    for (const auto& gate : r.gates)
        if (std::fabs(gate.first.x) > kMaxPlace || std::fabs(gate.first.y) > kMaxPlace) {
            in.fail("a gate's offset moves its swing off the scene");
            return false;
        }
    // Counted from 1, like the figures' gates, so the room's gate count is the largest value
    // accepted.
    if (r.selectedGate > gates) {
        in.fail("the selected gate " + std::to_string(r.selectedGate) + " is not one of the room's");
        return false;
    }
    // Every step turns the next cell of a path into a screen place.
    const auto fits = [&in, &r](const UnitRecord& unit) {
        return CUnitPath::CheckCells(in, unit.path, r.engine.width, r.engine.height);
    };
    if (!fits(r.player) || !fits(r.suspect)) return false;
    for (const UnitRecord& leg : r.queue)
        if (!fits(leg)) return false;
    record = std::move(r);
    return true;
}

// Writes one figure in the order readUnit reads it. The cell and gate go as the positions
// FindPtrIndex1_N gives in the room's lists, which checkUnit bounds by the sizes of those lists.
void cGardenMazeRoom::WriteUnit(SaveWriter& out, const cItemsSaver& saver, const UNIT_INFO& unit) const {
    saver.PutValue(out, unit.curve);
    unit.unit.SaveSelf(out, saver);
    unit.path.SaveSelf(out);
    saver.PutValue(out, unit.saved);
    out.putU32(static_cast<uint32_t>(unit.work));
    out.putU32(FindPtrIndex1_N(m_cells.cells.begin(), m_cells.cells.end(), unit.cell));
    out.putU32(FindPtrIndex1_N(m_doors.GetList().begin(), m_doors.GetList().end(), unit.gate));
    saver.PutValue(out, unit.gateTimer);
    saver.PutValue(out, unit.speed);
}

// Waits first, so no task changes the figures during the save and a win a task found is already in
// the record; busy is written as it stands after the wait. The order here is the order ReadRecord
// reads.
void cGardenMazeRoom::SaveSelf(SaveLoadSystem* system, SaveWriter& out) {
    WaitForThreadEnd();
    CRoomBase::SaveSelf(system, out);
    const cItemsSaver saver(m_rooms);
    saver.PutValue(out, m_firstEntry);
    if (m_firstEntry) return;
    saver.PutValue(out, m_suspectInfoShown);
    saver.PutValue(out, m_spare);
    saver.PutValue(out, m_mapInfo.cellWidth);
    saver.PutValue(out, m_mapInfo.cellHeight);
    saver.PutValue(out, m_mapInfo.unitSize);
    saver.PutValue(out, m_mapInfo.startCell);
    m_doors.SaveSelf(out, saver);
    saver.PutValue(out, m_figures.GetOpenWait());
    saver.PutValue(out, m_figures.GetShutWait());
    WriteUnit(out, saver, m_figures.Player());
    WriteUnit(out, saver, m_figures.Suspect());
    out.putU32(static_cast<uint32_t>(m_figures.Queue().size()));
    for (const UNIT_INFO& leg : m_figures.Queue()) WriteUnit(out, saver, leg);
    saver.PutValue(out, m_won);
    saver.PutValue(out, IsBusy());
    saver.PutValue(out, m_editorMode);
    saver.PutValue(out, GetRoomFolder());
    m_engine.SaveSelf(out);
    saver.PutValue(out, m_stepsPlaying);
}

// Takes a stored figure over a live one. The active pose is found by the frame's full name, and
// the last match wins. The player and suspect switch to that pose and keep the place where its
// item stands. Queued legs, with mayMoveFrames false, take only the rest, since UserUpdate gives
// each leg the suspect's live unit anyway. The cell and gate are cleared and then looked up by
// their stored positions. Always returns true.
bool cGardenMazeRoom::TakeUnit(UnitRecord& record, UNIT_INFO& unit, bool mayMoveFrames) {
    CUnitPath::TakeKnots(unit.curve, record.knots);
    // The frames are the room's own: only which one is active is taken.
    int index = -1;
    const std::vector<CSpyItem*>& frames = unit.unit.GetFrames();
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i] != nullptr && frames[i]->GetFullName() == record.unit.active) index = static_cast<int>(i);
    if (mayMoveFrames && index >= 0 && index != unit.unit.GetActiveId()) {
        // The items' record put the stored pose where the figure stood; the
        // pose the room had is elsewhere (or nowhere), and switching moves
        // every frame.
        const D3DXVECTOR2 place = frames[static_cast<size_t>(index)]->GetCoord();
        unit.unit.SetActive(index, true);
        unit.unit.SetCoord(place);
    }
    unit.path.Take(record.path);
    unit.saved = std::move(record.saved);
    unit.work = static_cast<Work_Type>(record.work);
    unit.cell = nullptr;
    GetItemByPtrIndex1_N(m_cells.cells.begin(), m_cells.cells.end(), record.cell, unit.cell);
    unit.gate = nullptr;
    GetItemByPtrIndex1_N(m_doors.GetList().begin(), m_doors.GetList().end(), record.gate, unit.gate);
    unit.gateTimer = record.gateTimer;
    unit.speed = record.speed;
    return true;
}

// Returns an empty string when the record fits the built room, and the reason otherwise; a
// first-entry record always fits.
std::string cGardenMazeRoom::CheckRecord(const Record& record) const {
    if (record.firstEntry) return "";
    if (!m_usable) return "the room has no maze to take it";
    // A figure whose frames are not the room's pose items would walk items
    // the room does not move.
    const auto same = [](const UnitRecord& r, const UNIT_INFO& u) {
        // The frames are not null here, because a usable room found every pose item.
        const std::vector<CSpyItem*>& frames = u.unit.GetFrames();
        if (r.unit.frames.size() != frames.size()) return false;
        for (size_t i = 0; i < frames.size(); ++i)
            if (r.unit.frames[i] != frames[i]->GetFullName()) return false;
        return true;
    };
    bool fits = same(record.player, m_figures.Player()) && same(record.suspect, m_figures.Suspect());
    for (const UnitRecord& leg : record.queue) fits = fits && same(leg, m_figures.Suspect());
    if (!fits) return "a figure's frames are not the room's pose items";
    // The gates' kept cells and the figures' areas were laid over the grid
    // the room was built with.
    const CPathEngine::Record& grid = record.engine;
    // The grid sizes are compared only once the room's engine has a grid, that is, a width above
    // 0.
    if (m_engine.GetWidth() > 0 && (grid.width != m_engine.GetWidth() || grid.height != m_engine.GetHeight()))
        return "its grid of " + std::to_string(grid.width) + " x " + std::to_string(grid.height) +
               " cells is not the room's of " + std::to_string(m_engine.GetWidth()) + " x " +
               std::to_string(m_engine.GetHeight());
    return "";
}

void cGardenMazeRoom::TakeRecord(Record& record) {
    m_suspectInfoShown = record.suspectInfoShown;
    m_spare = record.spare;
    // The cell sizes and unit size come from the settings: the builder was
    // made with them.
    m_doors.Take(record.gates, record.selectedGate);
    m_figures.SetGateWaits(record.openDoor, record.closeDoor);
    TakeUnit(record.player, m_figures.Player(), true);
    TakeUnit(record.suspect, m_figures.Suspect(), true);
    m_figures.Queue().clear();
    // Each leg starts as a copy of the suspect just taken, so it carries his frames, and the
    // stored leg is then taken over it without moving frames.
    for (UnitRecord& leg : record.queue) {
        m_figures.Queue().push_back(m_figures.Suspect());
        TakeUnit(leg, m_figures.Queue().back(), false);
    }
    m_won = record.won;
    // Games saved after the win by an older build stored Solve off: the
    // maze always offers it, and the room base hides it while it is won.
    m_properties.m_solveButtonEnabled = true;
    m_winPending = false;
    // No task runs after a load, so the worker's busy mark is cleared.
    m_worker.ClearBusy();
    m_engine.Take(record.engine);
    m_stepsPlaying = record.stepsPlaying;
    // The steps sound resumes if it was playing when the game was saved.
    if (m_stepsPlaying) m_steps.Play(true);
}

void cGardenMazeRoom::LoadSelf(SaveLoadSystem* system, SaveReader& in) {
    WaitForThreadEnd();
    // Read on a copy first, by the reader savedump uses, then checked
    // against the room as built: a refused part leaves the room as it was.
    SaveReader probe = in;
    if (!ReadBaseOnCopy(in, probe)) return;
    Record record;
    const std::string refused = ReadRecord(probe, record, m_doors.GetList().size(), m_cells.cells.size())
                                    ? CheckRecord(record)
                                    : probe.error();
    if (!refused.empty()) {
        in.fail(m_name + ": the garden maze's part of the record does not fit (" + refused + ")");
        return;
    }
    // Only after the record fits does the base room load for real from in; in then takes the
    // position of probe, past the maze's part already read.
    CRoomBase::LoadSelf(system, in);
    in = probe;
    m_firstEntry = record.firstEntry;
    // A first-entry record takes nothing more, and Entry places the figures later.
    if (!record.firstEntry) TakeRecord(record);
}
