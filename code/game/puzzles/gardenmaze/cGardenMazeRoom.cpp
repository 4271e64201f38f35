#include "game/puzzles/gardenmaze/cGardenMazeRoom.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <utility>

#include "game/puzzles/kit/IndexTemplates.h"
#include "game/puzzles/kit/PuzzleHelpers.h"
#include "game/puzzles/kit/cItemsLoader.h"
#include "game/puzzles/kit/cItemsSaver.h"
#include "game/puzzles/kit/cPuzzleSettings.h"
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
const char* const kPoseSuffixes[] = {"U",  "RU", "R",     "RD",    "D",     "LD",    "L",
                                     "LU", "OD", "CD",    "IDLEL", "IDLER", "IDLEU", "IDLED"};
// The smallest stored figure record: no knots, no frames, an empty active
// name, an empty path, no saved cells, then the fixed fields.
constexpr size_t kMinUnitRecord = 4 + 4 + 4 + 4 + 4 + 4 + 4 + 4 + 4 + 4 + 4;

bool isNoWay(const D3DXVECTOR2& p) { return p.x == -1 && p.y == -1; }

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

int16_t to16(float v) {
    if (!(v > -32768.0f)) return -32768;
    if (!(v < 32767.0f)) return 32767;
    return static_cast<int16_t>(v);
}

}  // namespace

// ---- building

cGardenMazeRoom::cGardenMazeRoom() : m_adapter(m_position, m_zoom) { m_properties.m_solveButtonEnabled = true; }

cGardenMazeRoom::~cGardenMazeRoom() {
    // A task left running owns the room's data until it returns.
    m_stop.store(true, std::memory_order_release);
    m_plannerTask.Join();
    m_playerTask.Join();
}

void cGardenMazeRoom::OneTimeInit(CRoomsManager* rooms, CRoomPersonages* personages, CRoomGui* gui) {
    CRoomBase::OneTimeInit(rooms, personages, gui);
    m_lastStarted = nullptr;
}

std::string cGardenMazeRoom::RoomLine(const std::string& fault) const {
    return "cGardenMazeRoom. Room <" + m_name + ">: " + fault;
}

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
    DOOR_INFO info;
    info.name = id;
    info.gate = m_doors.Add(opened, closed, animation, offset);
    m_doorInfos.push_back(info);
    return true;
}

void cGardenMazeRoom::AfterLoadInit() {
    if (m_state != kQueued || m_res == nullptr || !m_res->IsResourcesLoaded()) return;
    CRoomBase::AfterLoadInit();
    // What an earlier build found went with its resources.
    WaitForThreadEnd();
    m_usable = false;
    m_doors = cDoorsManager();
    m_doorInfos.clear();
    m_cells = CELLS_INFO();
    m_queue.clear();
    m_player = UNIT_INFO();
    m_suspect = UNIT_INFO();

    cPuzzleSettings settings(m_settings, m_name);
    // A cell size out of range leaves an ordinary room (below); every other
    // number is held to what the room can take.
    const auto held = [&settings](bool present, const char* section, const char* key, double low, double high,
                                  double fallback) {
        return settings.GetNumberIn("cGardenMazeRoom", present, section, key, low, high, fallback);
    };
    const bool mapInfo = settings.TryGoSection("MapInfo");
    if (mapInfo) {
        m_mapInfo.cellWidth = settings.GetInt("CellWidth");
        m_mapInfo.cellHeight = settings.GetInt("CellHeight");
        // The nearby search of a click runs a round for every cell of it.
        m_mapInfo.unitSize = static_cast<int32_t>(held(true, "MapInfo", "UnitSize", 1, CPathEngine::kMaxUnitSize, 1));
        m_mapInfo.startCell = settings.GetString("StartCell");
        m_editorMode = settings.GetInt("EditorMode") != 0;
    }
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
        for (const std::string& id : ids) AddDoor(settings, id);
    } else {
        a_log("%s", RoomLine("no section [Doors]: a maze without gates").c_str());
    }
    std::string missing;
    const auto lack = [&missing](const std::string& what) { missing += (missing.empty() ? "" : ", ") + what; };
    if (settings.TryGoSection("Cells")) {
        std::list<std::string> ids;
        settings.GetList(ids, "ids");
        for (const std::string& name : ids) {
            CELL_INFO cell;
            cell.name = name;
            cell.item = GetItem("CELL" + name);
            if (cell.item == nullptr) lack("no item CELL" + name);
            std::list<int> sides;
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
                const bool joined = id[0] == name[0] || (id.size() > 1 && id[1] == name[0]);
                if (!joined) continue;
                bool found = false;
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
            m_cells.cells.push_back(cell);
        }
    }
    m_builder.Init(&m_engine, static_cast<uint32_t>(std::max(m_mapInfo.cellWidth, 0)),
                   static_cast<uint32_t>(std::max(m_mapInfo.cellHeight, 0)));
    const bool playerFrames = LoadAnimation("1", m_player);
    const bool suspectFrames = LoadAnimation("2", m_suspect);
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
    if (!missing.empty()) {
        a_log("%s", RoomLine("no maze: " + missing).c_str());
        return;
    }
    m_usable = true;
}

void cGardenMazeRoom::BuildBorders() {
    m_cells.border.assign(4, {});
    if (m_cells.cells.empty()) return;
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
    std::reverse(m_cells.border[kDown].begin(), m_cells.border[kDown].end());
    std::reverse(m_cells.border[kLeft].begin(), m_cells.border[kLeft].end());
}

void cGardenMazeRoom::TakeSettings() {
    m_openDoorTime = m_fromSettings.openDoor;
    m_closeDoorTime = m_fromSettings.closeDoor;
    m_player.speed = m_fromSettings.ravelleSpeed;
    m_suspect.speed = m_fromSettings.oroSpeed;
}

void cGardenMazeRoom::Reset() {
    m_pendingSound = nullptr;
    if (m_state == kConstructed || m_state == kWired || m_state == kQueued) return;
    WaitForThreadEnd();
    CRoomBase::Reset();
    m_spare = 0;
    m_won = false;
    m_winPending = false;
    m_planSpent = false;
    m_firstEntry = true;
    m_suspectInfoShown = false;
    m_queue.clear();
    // A record loaded before (a refused continue) leaves its waits and
    // speeds behind: a new case starts from the settings.
    TakeSettings();
    if (!m_usable) return;
    ResetUnit(m_suspect);
    ResetUnit(m_player);
    m_doors.Reset();
    m_engine.LoadPathMap(m_mapFile);
    for (DOOR_INFO& info : m_doorInfos) m_builder.GetMapRect(info.saved, GetCorectedDoorRect(info.gate));
    BuildBorders();
}

void cGardenMazeRoom::Entry(const std::string& investigationName, CSpyItem* entryItem) {
    CRoomBase::Entry(investigationName, entryItem);
    if (!m_usable || !m_firstEntry) return;
    const D3DXVECTOR2 c = GetCenter(*FindCell(m_mapInfo.startCell)->item);
    m_player.unit.SetCoord(D3DXVECTOR2(to16(m_position.x + 20 * m_zoom.x), to16(c.y)));
    m_suspect.unit.SetCoord(D3DXVECTOR2(c.x, m_position.y + static_cast<float>(GetHeight()) - 60 * m_zoom.y));
    // Outside the play frames, as the win of the Solve button: one search.
    TryToMoveUnitToPoint(m_suspect, c.x, c.y);
    m_firstEntry = false;
}

// ---- lookups

cGardenMazeRoom::CELL_INFO* cGardenMazeRoom::FindCell(const std::string& name) {
    for (CELL_INFO& cell : m_cells.cells)
        if (compare(cell.name, name)) return &cell;
    return nullptr;
}

cGardenMazeRoom::CELL_INFO* cGardenMazeRoom::FindCell(const D3DXVECTOR2& screen) {
    const D3DXVECTOR2 p = m_adapter.FromScreen(D3DXVECTOR2(to16(screen.x), to16(screen.y)));
    for (CELL_INFO& cell : m_cells.cells)
        if (GetCorectedRect(*cell.item).isPointInRect(to16(p.x), to16(p.y))) return &cell;
    return nullptr;
}

aRect cGardenMazeRoom::GetCorectedRect(const CSpyItem& item) const {
    const D3DXVECTOR2 p = m_adapter.FromScreen(item.GetCoord());
    const D3DXVECTOR2 size =
        m_adapter.ZoomFromScreen(D3DXVECTOR2(static_cast<float>(item.GetWidth()), static_cast<float>(item.GetHeight())));
    return aRect(to16(p.x), to16(p.y), static_cast<uint16_t>(std::clamp(size.x, 0.0f, 65535.0f)),
                 static_cast<uint16_t>(std::clamp(size.y, 0.0f, 65535.0f)));
}

POINT cGardenMazeRoom::ScreenToMap(const D3DXVECTOR2& screen) const { return m_builder.ScreenToMap(m_adapter, screen); }

D3DXVECTOR2 cGardenMazeRoom::MapToScreen(const POINT& cell) const { return m_builder.MapToScreen(m_adapter, cell); }

aRect cGardenMazeRoom::GetRectOfMaze() const {
    if (m_cells.cells.empty()) return aRect{};
    int left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
    for (const CELL_INFO& cell : m_cells.cells) {
        const aRect r = GetRect(*cell.item);
        left = std::min<int>(left, r.x);
        top = std::min<int>(top, r.y);
        right = std::max<int>(right, r.x + r.w);
        bottom = std::max<int>(bottom, r.y + r.h);
    }
    return aRect(to16(static_cast<float>(left)), to16(static_cast<float>(top)),
                 static_cast<uint16_t>(std::clamp(right - left, 0, 65535)),
                 static_cast<uint16_t>(std::clamp(bottom - top, 0, 65535)));
}

// ---- gates

cGardenMazeRoom::DOOR_INFO* cGardenMazeRoom::GetDoorInfoForDoor(const DOORS* gate) {
    for (DOOR_INFO& info : m_doorInfos)
        if (info.gate == gate) return &info;
    return nullptr;
}

aRect cGardenMazeRoom::GetCorectedDoorRect(const DOORS* gate) const { return GetCorectedRect(*gate->closed); }

aRect cGardenMazeRoom::GetCorectedDoorLine(const DOORS* gate) const {
    const CSpyItem& item = *gate->closed;
    const float w = static_cast<float>(item.GetWidth());
    const float h = static_cast<float>(item.GetHeight());
    const D3DXVECTOR2 p = m_adapter.FromScreen(item.GetCoord() + D3DXVECTOR2(w / 4, h / 4));
    const D3DXVECTOR2 size = m_adapter.ZoomFromScreen(D3DXVECTOR2(w, h));
    return aRect(to16(p.x), to16(p.y), static_cast<uint16_t>(std::clamp(size.x / 2, 0.0f, 65535.0f)),
                 static_cast<uint16_t>(std::clamp(size.y / 2, 0.0f, 65535.0f)));
}

void cGardenMazeRoom::OpenDoor(const DOORS* gate) {
    if (DOOR_INFO* info = GetDoorInfoForDoor(gate)) m_builder.SetMapRect(info->saved, GetCorectedDoorRect(gate));
}

void cGardenMazeRoom::CloseDoor(const DOORS* gate) { m_builder.FillMapRect(GetCorectedDoorLine(gate), true); }

// ---- figures

D3DXVECTOR2 cGardenMazeRoom::UnitPoint(const UNIT_INFO& unit) {
    const CSpyItem* frame = unit.unit.GetActive();
    if (frame == nullptr) return D3DXVECTOR2(0, 0);
    // The arithmetic of UnCenter, on a copy: a task reads the point while
    // the main thread draws the frame.
    return frame->GetCoord() +
           D3DXVECTOR2(static_cast<float>(frame->GetWidth() >> 1), static_cast<float>(frame->GetHeight() >> 1));
}

void cGardenMazeRoom::SetPose(UNIT_INFO& unit, int pose) { unit.unit.SetActive(pose, true); }

void cGardenMazeRoom::ResetUnit(UNIT_INFO& unit) {
    unit.gate = nullptr;
    unit.cell = nullptr;
    unit.saved.clear();
    unit.gateTimer = 0;
    ClearTargetPatch(unit);
    SetPose(unit, IDLED);
    unit.unit.Show();
    unit.work = kIdle;
}

void cGardenMazeRoom::ClearTargetPatch(UNIT_INFO& unit) {
    unit.curve.Clear();
    unit.path.ClearPath();
}

void cGardenMazeRoom::Idle(UNIT_INFO& unit) {
    const CSpyItem* frame = unit.unit.GetActive();
    if (frame == nullptr) return;
    const aRect area = GetCorectedRect(*frame);
    m_builder.GetMapRect(unit.saved, area);
    m_builder.FillMapRect(area, true);
}

void cGardenMazeRoom::Work(UNIT_INFO& unit) {
    const CSpyItem* frame = unit.unit.GetActive();
    if (frame == nullptr || unit.saved.empty()) return;
    // Frames differ by pose: only the cells the table and the area share
    // are written back.
    m_builder.SetMapRect(unit.saved, GetCorectedRect(*frame));
}

int cGardenMazeRoom::StandingPose(int pose) {
    switch (pose) {
        case L:
        case IDLEL:
            return IDLEL;
        case R:
        case IDLER:
            return IDLER;
        case U:
        case RU:
        case LU:
        case IDLEU:
            return IDLEU;
        default:
            return IDLED;
    }
}

int cGardenMazeRoom::CalcAnimState(int pose, const POINT& from, const POINT& to) {
    if (from.x == to.x) {
        if (to.y < from.y) return U;
        if (to.y > from.y) return D;
        return StandingPose(pose);
    }
    if (to.x > from.x) return to.y < from.y ? RU : (to.y == from.y ? R : RD);
    return to.y < from.y ? LU : (to.y == from.y ? L : LD);
}

bool cGardenMazeRoom::TryToMoveUnitToPoint(UNIT_INFO& unit, float x, float y) {
    return TryToMoveUnit(unit, ScreenToMap(UnitPoint(unit)), x, y);
}

bool cGardenMazeRoom::TryToMoveUnit(UNIT_INFO& unit, const POINT& from, float x, float y) {
    const bool player = &unit == &m_player;
    const bool suspectMoving = m_suspect.work != kIdle;
    D3DXVECTOR2 target(x, y);
    if (unit.gate != nullptr) {
        if (!cDoorsManager::IsOpened(unit.gate) && !(player && suspectMoving)) OpenDoor(unit.gate);
        cDoorsManager::GetCenter(target.x, target.y, unit.gate);
        target.y -= m_zoom.y;
    }
    const bool found = m_engine.CalcUnitPath(from, ScreenToMap(target), unit.path,
                                             static_cast<uint32_t>(std::max(m_mapInfo.unitSize, 0)), CPathEngine::kMazeSearchSteps);
    if (found) {
        if (unit.gate != nullptr) {
            if (player && suspectMoving) {
                unit.work = kWalking;
                return true;
            }
            if (!cDoorsManager::IsOpened(unit.gate)) CloseDoor(unit.gate);
            unit.work = kGate;
            unit.gateTimer = 0;
            return true;
        }
        unit.work = kWalking;
        return true;
    }
    if (unit.gate != nullptr && !cDoorsManager::IsOpened(unit.gate)) CloseDoor(unit.gate);
    ClearTargetPatch(unit);
    return false;
}

bool cGardenMazeRoom::LoggedTryToMoveUnit(UNIT_INFO& unit, const POINT& from, float x, float y) {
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

bool cGardenMazeRoom::MoveAnimateUnitByCurve(UNIT_INFO& unit, float dt) {
    if (unit.curve.GetSize() == 0) return false;
    if (unit.curve.UpdateMove(unit.speed * static_cast<float>(m_builder.GetCellWidth()) * dt) != 0) return false;
    float x = 0;
    float y = 0;
    unit.curve.GetMoveCoord(&x, &y, nullptr);
    unit.unit.SetCoord(D3DXVECTOR2(x, y));
    unit.unit.Center();
    return true;
}

void cGardenMazeRoom::MoveAnimateUnit(UNIT_INFO& unit, float dt) {
    if (unit.work == kIdle) return;
    const D3DXVECTOR2 p = unit.unit.GetCoord();
    int pose = StandingPose(unit.unit.GetActiveId());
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
        const float wait = cDoorsManager::IsOpened(unit.gate) ? m_openDoorTime : m_closeDoorTime;
        if (unit.gateTimer > wait) {
            unit.gateTimer = 0;
            unit.work = kIdle;
            m_doors.SetOtherDoorState(unit.gate);
            if (cDoorsManager::IsOpened(unit.gate)) {
                m_pendingSound = &m_gateOpen;
                OpenDoor(unit.gate);
            } else {
                m_pendingSound = &m_gateClose;
                CloseDoor(unit.gate);
            }
        }
    } else {
        unit.work = kIdle;
    }
    if (unit.work != kIdle) unit.cell = FindCell(UnitPoint(unit));
    SetPose(unit, pose);
    unit.unit.SetCoord(p);
}

POINT cGardenMazeRoom::CalcLastPoint(UNIT_INFO& unit) {
    // The path is kept from its target back: its first stored cell is its
    // last.
    if (unit.path.IsPathSuccess()) return unit.path.GetPoints().front();
    return ScreenToMap(UnitPoint(unit));
}

void cGardenMazeRoom::OnTryMoveRavelle(int mouseX, int mouseY) {
    POINT p = ScreenToMap(D3DXVECTOR2(static_cast<float>(mouseX), static_cast<float>(mouseY)));
    const int size = m_mapInfo.unitSize;
    const uint32_t unitSize = static_cast<uint32_t>(std::max(size, 0));
    bool placed = false;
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

// ---- the planner

void cGardenMazeRoom::PushSuspect() { m_queue.push_back(m_suspect); }

int cGardenMazeRoom::GetFreeWaysCount(const bool ways[4]) {
    int n = 0;
    for (int s = 0; s < 4; ++s) n += ways[s] ? 1 : 0;
    return n;
}

bool cGardenMazeRoom::IsOutWayForCell(int side, const CELL_INFO* cell) const {
    if (side < 0 || side > 3) return false;
    const std::vector<CELL_INFO*>& list = m_cells.border[static_cast<size_t>(side)];
    return std::find(list.begin(), list.end(), cell) != list.end();
}

cDoorsManager::DOORS* cGardenMazeRoom::GetFreeWaysForCell(CELL_INFO* cell, bool ways[4], POINT& suspectCell,
                                                          D3DXVECTOR2& point, bool mayOpenGate) {
    for (size_t s = 0; s < 4; ++s)
        ways[s] = cell->open[s] && !(cell->gates[s] != nullptr && !cDoorsManager::IsOpened(cell->gates[s]));
    if (GetFreeWaysCount(ways) >= 2 || !mayOpenGate) return nullptr;
    std::vector<int> candidates;
    for (int s = 0; s < 4; ++s)
        if (cell->gates[static_cast<size_t>(s)] != nullptr && !cDoorsManager::IsOpened(cell->gates[static_cast<size_t>(s)]))
            candidates.push_back(s);
    if (candidates.empty()) return nullptr;
    int chosen = -1;
    for (const int s : candidates)
        if (IsOutWayForCell(s, cell)) {
            chosen = s;
            break;
        }
    if (chosen < 0)
        chosen = candidates.size() > 1 ? candidates[m_plannerRandom() % candidates.size()] : candidates.front();
    DOORS* gate = cell->gates[static_cast<size_t>(chosen)];
    ways[chosen] = true;
    const D3DXVECTOR2 a = m_suspect.unit.GetCoord();
    const D3DXVECTOR2 b = GetCenter(*gate->closed);
    point = a + (b - a) * 0.5f;
    CSpyItem* item = gate->closed;
    m_suspect.gate = m_doors.Update(item);
    OpenDoor(gate);
    TryToMoveUnit(m_suspect, suspectCell, point.x, point.y);
    // The gate's cells stay passable for the legs that follow.
    OpenDoor(gate);
    suspectCell = ScreenToMap(point);
    PushSuspect();
    m_suspect.gate = nullptr;
    return gate;
}

D3DXVECTOR2 cGardenMazeRoom::GetRandomWay(CELL_INFO* cell, const bool ways[4]) {
    const int n = GetFreeWaysCount(ways);
    const aRect rect = GetRect(*cell->item);
    int k = 0;
    if (n == 0)
        k = 0;
    else if (cell->item->GetName() == "CELL1" && n >= 2)
        k = 1;
    else
        k = static_cast<int>(m_plannerRandom() % static_cast<unsigned>(n)) + 1;
    int count = 0;
    for (int s = 0; s < 4; ++s) {
        if (!ways[s]) continue;
        ++count;
        if (IsOutWayForCell(s, cell)) {
            k = count;
            break;
        }
    }
    count = 0;
    for (int s = 0; s < 4; ++s) {
        if (!ways[s] || ++count != k) continue;
        switch (s) {
            case kLeft:
                return GetCenter(GetLeftRect(rect, 0, rect.w));
            case kRight:
                return GetCenter(GetRightRect(rect, 0, rect.w));
            case kUp:
                return GetCenter(GetUpRect(rect, 0, rect.h));
            default:
                return GetCenter(GetDownRect(rect, 0, rect.h));
        }
    }
    return D3DXVECTOR2(-1, -1);
}

void cGardenMazeRoom::GetNextCoordForAroundWalking(const std::vector<CELL_INFO*>& list, size_t& position, int side,
                                                   const aRect& maze, D3DXVECTOR2& point) {
    ++position;
    if (position < list.size()) {
        const D3DXVECTOR2 c = GetCenter(*list[position]->item);
        if (side == kLeft || side == kRight)
            point.y = c.y;
        else
            point.x = c.x;
        return;
    }
    position = list.size() - 1;
    const D3DXVECTOR2 c = GetCenter(*list[position]->item);
    const CSpyItem* frame = m_suspect.unit.GetActive();
    const float w = static_cast<float>(frame != nullptr ? frame->GetWidth() : 0) + 1;
    const float h = static_cast<float>(frame != nullptr ? frame->GetHeight() : 0) + 1;
    switch (side) {
        case kLeft:
            // The frame's width, as the other corners use their own side.
            point = D3DXVECTOR2(c.x, static_cast<float>(maze.y) - w);
            break;
        case kUp:
            point = D3DXVECTOR2(static_cast<float>(maze.x + maze.w) + w, c.y);
            break;
        case kRight:
            point = D3DXVECTOR2(c.x, static_cast<float>(maze.y + maze.h) + h);
            break;
        default:
            point = D3DXVECTOR2(static_cast<float>(maze.x) - w, c.y);
            break;
    }
}

void cGardenMazeRoom::SaveOroi() {
    const Mutex lock(this);
    CELL_INFO* playerCell = m_player.cell;
    if (playerCell == nullptr) return;
    // Tovah came in from the side of her path's cell before the last. With
    // no path (she stopped at a gate, or a click found no way) she came in
    // from no side: planning nothing would leave him standing for good.
    int entry = kNoSide;
    if (m_player.path.IsPathSuccess()) {
        m_player.path.MoveToPrevPos();
        const D3DXVECTOR2 corner = MapToScreen(m_player.path.GetCurrPos());
        entry = FindPointState(GetRect(*playerCell->item), corner.x, corner.y);
    }
    POINT suspectCell = ScreenToMap(UnitPoint(m_suspect));
    bool ways[4] = {false, false, false, false};
    D3DXVECTOR2 point(0, 0);
    const size_t queued = m_queue.size();
    DOORS* opened = GetFreeWaysForCell(playerCell, ways, suspectCell, point, true);
    if (entry != kNoSide) ways[entry] = false;
    const D3DXVECTOR2 way = GetRandomWay(playerCell, ways);
    if (isNoWay(way) || (m_suspect.cell != nullptr && m_suspect.cell->item->GetName() == "CELL5")) {
        // Caught where he stands: a gate leg planned on the way would walk
        // him through a gate that is still shut and swing it after the win.
        m_queue.resize(queued, m_suspect);
        if (opened != nullptr) CloseDoor(opened);
        m_suspect.gate = nullptr;
        m_suspect.work = kIdle;
        ClearTargetPatch(m_suspect);
        // The win's walk off needs only the figures; its items and message
        // wait for the main thread.
        TryToMoveUnitToPoint(m_suspect, m_adapter.ToScreen(D3DXVECTOR2(450, 750)).x,
                             m_adapter.ToScreen(D3DXVECTOR2(450, 750)).y);
        m_winPending = true;
        return;
    }
    Idle(m_player);
    const auto leg = [this, &suspectCell](const D3DXVECTOR2& target) {
        LoggedTryToMoveUnit(m_suspect, suspectCell, target.x, target.y);
        suspectCell = CalcLastPoint(m_suspect);
        PushSuspect();
    };
    if (CELL_INFO* next = FindCell(way)) {
        leg(GetCenter(GetRect(*next->item)));
    } else {
        leg(way);
        point = way;
        CELL_INFO* current = playerCell;
        // One full circuit of the border is the longest walk that can find
        // a way back in; a maze with none open towards him ends there.
        size_t circuit = 4;
        for (const auto& list : m_cells.border) circuit += list.size();
        const aRect maze = GetRectOfMaze();
        for (size_t turns = 0;; ++turns) {
            if (m_stop.load(std::memory_order_acquire)) break;
            const int side = FindPointState(maze, to16(point.x), to16(point.y));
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
            GetFreeWaysForCell(current, ways, suspectCell, scratch, false);
            leg(point);
            if (ways[side]) {
                leg(GetCenter(*current->item));
                m_suspect.work = kIdle;
                break;
            }
        }
    }
    m_suspect.work = kIdle;
    Work(m_player);
}

// ---- tasks and the frame

void cGardenMazeRoom::StartPlanner() {
    if (IsBusy()) return;
    m_plannerTask.Join();
    m_playerTask.Join();
    CSpyItem* scratch = nullptr;
    m_doors.NormalizeDoors(scratch);
    m_stop.store(false, std::memory_order_release);
    SeedPlanner(static_cast<unsigned>(a_rand()));
    m_busy.store(true, std::memory_order_release);
    m_planSpent = true;
    m_lastStarted = &m_plannerTask;
    m_startedThisFrame = true;
    m_plannerTask.Start([this] {
        const double start = threadCpuMs();
        SaveOroi();
        m_lastPlanCpuMs = threadCpuMs() - start;
        m_busy.store(false, std::memory_order_release);
    });
}

void cGardenMazeRoom::StartPlayerTask(int mouseX, int mouseY) {
    if (IsBusy()) return;
    m_plannerTask.Join();
    m_playerTask.Join();
    CSpyItem* scratch = nullptr;
    m_doors.NormalizeDoors(scratch);
    m_stop.store(false, std::memory_order_release);
    m_busy.store(true, std::memory_order_release);
    m_lastStarted = &m_playerTask;
    m_startedThisFrame = true;
    m_playerTask.Start([this, mouseX, mouseY] {
        {
            const Mutex lock(this);
            OnTryMoveRavelle(mouseX, mouseY);
        }
        m_busy.store(false, std::memory_order_release);
    });
}

void cGardenMazeRoom::WaitForThreadEnd() {
    if (IsBusy()) {
        m_stop.store(true, std::memory_order_release);
        if (m_lastStarted != nullptr) m_lastStarted->Join();
    }
    m_plannerTask.Join();
    m_playerTask.Join();
    m_lastStarted = nullptr;
    m_busy.store(false, std::memory_order_release);
    if (m_winPending) FinishWin();
}

void cGardenMazeRoom::UserUpdate(float dt) {
    if (!m_queue.empty() && m_suspect.work == kIdle) {
        const cAnimatedUnit kept = m_suspect.unit;
        const D3DXVECTOR2 place = m_suspect.unit.GetCoord();
        CELL_INFO* cell = m_suspect.cell;
        m_suspect = m_queue.front();
        m_queue.pop_front();
        m_suspect.unit = kept;
        m_suspect.cell = cell;
        m_suspect.unit.SetCoord(place);
    }
    if (m_suspect.work != kIdle) MoveAnimateUnit(m_suspect, dt);
    if (!m_queue.empty() && m_suspect.work == kIdle) {
        // The nested step may start the planner, which then owns the queue
        // and the figures: nothing of them is read here after it.
        UserUpdate(0);
        return;
    }
    // A plan that moved no one is not made again until a figure steps:
    // it would plan the same nothing every frame.
    if (m_queue.empty() && m_suspect.work == kIdle && !m_won && !IsBusy() && m_player.cell != nullptr &&
        m_suspect.cell == m_player.cell && !m_planSpent)
        StartPlanner();
}

void cGardenMazeRoom::FinishWin() {
    m_winPending = false;
    if (m_won) return;
    m_won = true;
    SetPose(m_player, IDLED);
    ShowMessage("OroIsTaken");
    if (m_oroInfo != nullptr) m_oroInfo->SetVisible(true);
}

void cGardenMazeRoom::OnGameVin() {
    if (m_won) return;
    m_won = true;
    SetPose(m_player, IDLED);
    const D3DXVECTOR2 off = m_adapter.ToScreen(D3DXVECTOR2(450, 750));
    TryToMoveUnitToPoint(m_suspect, off.x, off.y);
    ShowMessage("OroIsTaken");
    if (m_oroInfo != nullptr) m_oroInfo->SetVisible(true);
}

CRoomBase::STATE cGardenMazeRoom::FrameMove(float dt, bool paused) {
    if (!m_usable) return CRoomBase::FrameMove(dt, paused);
    if (const aApplication* app = aApplication::GetInstance())
        m_joinInFrame = m_joinInFrame || app->getRunOptions().fixedFrameTime > 0;
    m_startedThisFrame = false;
    const D3DXVECTOR2 player = m_player.unit.GetCoord();
    const D3DXVECTOR2 suspect = m_suspect.unit.GetCoord();
    if (!IsBusy()) {
        if (m_winPending) FinishWin();
        if (!MoveAnimateUnitByCurve(m_player, dt)) MoveAnimateUnit(m_player, dt);
        const CELL_INFO* previous = m_suspect.cell;
        if (!MoveAnimateUnitByCurve(m_suspect, dt)) {
            UserUpdate(dt);
            if (!IsBusy() && previous == nullptr && m_suspect.cell != nullptr && m_suspect.cell == m_player.cell &&
                !m_won) {
                // In from outside the maze straight into Tovah's cell: the
                // rest of the walk round is void.
                m_queue.clear();
                ClearTargetPatch(m_suspect);
                SetPose(m_suspect, IDLED);
                StartPlanner();
            }
        }
        if (!m_startedThisFrame) m_working = m_player.work != kIdle || m_suspect.work != kIdle;
    }
    const bool moving = player != m_player.unit.GetCoord() || suspect != m_suspect.unit.GetCoord() || m_working;
    if (moving && !m_stepsPlaying) {
        m_stepsPlaying = true;
        m_steps.Play(true);
    } else if (!moving && m_stepsPlaying) {
        m_stepsPlaying = false;
        m_steps.Stop();
    }
    if (m_editorMode && !IsBusy()) m_builder.EditorStep(m_adapter, 0, m_mapFile);
    if (m_pendingSound != nullptr) {
        m_pendingSound->Play();
        m_pendingSound = nullptr;
    }
    const STATE state = CRoomBase::FrameMove(dt, paused);
    if (m_joinInFrame && m_startedThisFrame && m_lastStarted != nullptr) {
        // Recorded runs count frames: the task ends in the frame that
        // started it, whatever the machine.
        m_lastStarted->Join();
        ++m_frameWaits;
    }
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
    m_usable = false;
    CRoomBase::DeleteRes();
}

void cGardenMazeRoom::SetScrCoord(const D3DXVECTOR2& position, const aRect* rectangle) {
    WaitForThreadEnd();
    CRoomBase::SetScrCoord(position, rectangle);
}

void cGardenMazeRoom::ExecuteAllAccessibleActions() {
    if (!m_usable) {
        CRoomBase::ExecuteAllAccessibleActions();
        return;
    }
    WaitForThreadEnd();
    if (m_won || m_suspect.work != kIdle) return;
    m_queue.clear();
    OnGameVin();
    m_suspect.work = kIdle;
    ClearTargetPatch(m_suspect);
    ClearTargetPatch(m_player);
}

void cGardenMazeRoom::ActionWithoutItemOnCursor(float dt) {
    CRoomBase::ActionWithoutItemOnCursor(dt);
    if (!m_usable || IsBusy()) return;
    if (m_won && m_suspect.work == kIdle && !m_suspectInfoShown) {
        m_suspectInfoShown = true;
        if (m_oroSuspect != nullptr) m_oroSuspect->SetVisible(true);
    }
    const aInputServer* input = aInputServer::GetInstance();
    if (input == nullptr || !input->isMouseButtonDownNow(0) || m_won) return;
    CSpyItem* item = GetMouseOverItem();
    m_player.gate = m_doors.Update(item);
    if (m_player.gate != nullptr && cDoorsManager::IsOpened(m_player.gate) && m_player.unit.GetActive() != nullptr) {
        const aRect line = GetCorectedDoorLine(m_player.gate);
        const aRect area = GetCorectedRect(*m_player.unit.GetActive());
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

void cGardenMazeRoom::StopAllLoopedSounds() {
    CRoomBase::StopAllLoopedSounds();
    m_stepsPlaying = false;
    m_steps.Stop();
}

// ---- the record

namespace {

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

bool readHead(SaveReader& in, cGardenMazeRoom::Record& r) {
    if (!GetValue(in, r.firstEntry)) return false;
    if (r.firstEntry) return true;
    return GetValue(in, r.suspectInfoShown) && GetValue(in, r.spare) && GetValue(in, r.map.cellWidth) &&
           GetValue(in, r.map.cellHeight) && GetValue(in, r.map.unitSize) && GetValue(in, r.map.startCell);
}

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
    saver.PutValue(out, m_openDoorTime);
    saver.PutValue(out, m_closeDoorTime);
    WriteUnit(out, saver, m_player);
    WriteUnit(out, saver, m_suspect);
    out.putU32(static_cast<uint32_t>(m_queue.size()));
    for (const UNIT_INFO& leg : m_queue) WriteUnit(out, saver, leg);
    saver.PutValue(out, m_won);
    saver.PutValue(out, IsBusy());
    saver.PutValue(out, m_editorMode);
    saver.PutValue(out, GetRoomFolder());
    m_engine.SaveSelf(out);
    saver.PutValue(out, m_stepsPlaying);
}

bool cGardenMazeRoom::TakeUnit(UnitRecord& record, UNIT_INFO& unit, bool mayMoveFrames) {
    unit.curve.Clear();
    for (const POINT& knot : record.knots) unit.curve.AddKnot(knot.x, knot.y);
    if (!record.knots.empty()) unit.curve.StartMove();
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

std::string cGardenMazeRoom::CheckRecord(const Record& record) const {
    if (record.firstEntry) return "";
    if (!m_usable) return "the room has no maze to take it";
    // A figure whose frames are not the room's pose items would walk items
    // the room does not move.
    const auto same = [](const UnitRecord& r, const UNIT_INFO& u) {
        const std::vector<CSpyItem*>& frames = u.unit.GetFrames();
        if (r.unit.frames.size() != frames.size()) return false;
        for (size_t i = 0; i < frames.size(); ++i)
            if (r.unit.frames[i] != frames[i]->GetFullName()) return false;
        return true;
    };
    bool fits = same(record.player, m_player) && same(record.suspect, m_suspect);
    for (const UnitRecord& leg : record.queue) fits = fits && same(leg, m_suspect);
    if (!fits) return "a figure's frames are not the room's pose items";
    // The gates' kept cells and the figures' areas were laid over the grid
    // the room was built with.
    const CPathEngine::Record& grid = record.engine;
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
    m_openDoorTime = record.openDoor;
    m_closeDoorTime = record.closeDoor;
    TakeUnit(record.player, m_player, true);
    TakeUnit(record.suspect, m_suspect, true);
    m_queue.clear();
    for (UnitRecord& leg : record.queue) {
        m_queue.push_back(m_suspect);
        TakeUnit(leg, m_queue.back(), false);
    }
    m_won = record.won;
    m_winPending = false;
    m_busy.store(false, std::memory_order_release);
    m_engine.Take(record.engine);
    m_stepsPlaying = record.stepsPlaying;
    if (m_stepsPlaying) m_steps.Play(true);
}

void cGardenMazeRoom::LoadSelf(SaveLoadSystem* system, SaveReader& in) {
    WaitForThreadEnd();
    // Read on a copy first, by the reader savedump uses, then checked
    // against the room as built: a refused part leaves the room as it was.
    SaveReader probe = in;
    CRoomBase::Record base;
    if (!CRoomBase::ReadRecord(probe, m_name, base)) {
        in = probe;
        return;
    }
    Record record;
    const std::string refused = ReadRecord(probe, record, m_doors.GetList().size(), m_cells.cells.size())
                                    ? CheckRecord(record)
                                    : probe.error();
    if (!refused.empty()) {
        in.fail(m_name + ": the garden maze's part of the record does not fit (" + refused + ")");
        return;
    }
    CRoomBase::LoadSelf(system, in);
    in = probe;
    m_firstEntry = record.firstEntry;
    if (!record.firstEntry) TakeRecord(record);
}
