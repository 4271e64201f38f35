#pragma once

// The garden maze on a close-up written at test time: nine hedge cells in
// a 3 x 3 grid filling the maze's screen rectangle, three gates ("12",
// "45", "69"), the figures' 14 poses each, and a map written by the test
// from the same hedges. Rows are 6 pixels high ("CellWidth") and columns
// 10 wide ("CellHeight"), so the two cannot be mistaken.
//
//   1 =12= 2 --- 3 ^        cell (c, r) covers picture x 300 + 200 c,
//   |             |          y 102 + 180 r, 200 x 180; hedges two cells
//   4 =45= 5 --- 6          thick on the cell edges, openings 8 cells
//          |     #69        wide in their middles; 3 opens up and 8
//   7 ---- 8     9          down out of the maze.
//          v

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/investigation/CPuzzleRoomKinds.h"
#include "game/puzzles/gardenmaze/cGardenMazeRoom.h"
#include "game/rooms/CRoomsManager.h"
#include "game/rooms/RoomPlayFixture.h"
#include "game/save/SaveBytes.h"
#include "game/scene/CSpyItem.h"
#include "platform/MacInput.h"
#include "support/TestSupport.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/input/aInputServer.h"
#include "game/resources/CResManager.h"

// The tests' door to the garden maze's parts, to set up what they check:
// the room's own interface offers them only to read.
class cGardenMazeProbe {
public:
    explicit cGardenMazeProbe(cGardenMazeRoom& room) : m_room(room) {}
    cMazeFigures& Figures() { return m_room.m_figures; }
    cEscapePlanner& Planner() { return m_room.m_planner; }
    cMazeWorker& Worker() { return m_room.m_worker; }
    cDoorsManager& Doors() { return m_room.m_doors; }
    std::list<cMazeFigures::DOOR_INFO>& DoorInfos() { return m_room.m_doorInfos; }
    cMazeFigures::CELLS_INFO& Cells() { return m_room.m_cells; }
    CPathEngine& Engine() { return m_room.m_engine; }
    // The planner's run as its task runs it, on this thread.
    void SaveOroi() { m_room.SaveOroi(); }

private:
    cGardenMazeRoom& m_room;
};

namespace garden_test {

constexpr int kRoomW = 1000;
constexpr int kRoomH = 762;
constexpr int kCols = 100;  // 10 pixels each
constexpr int kRows = 127;  // 6 pixels each

inline int cellX(int c) { return 300 + 200 * c; }
inline int cellY(int r) { return 102 + 180 * r; }

// The hedges as the map's closed cells; `shut` lists openings drawn
// closed (none in the demo's map).
inline std::vector<std::vector<bool>> hedges() {
    std::vector<std::vector<bool>> closed(kCols, std::vector<bool>(kRows, false));
    const auto wallX = [&](int x, int y0, int y1) {
        for (int y = y0; y <= y1; ++y) closed[x][y] = true;
    };
    const auto wallY = [&](int y, int x0, int x1) {
        for (int x = x0; x <= x1; ++x) closed[x][y] = true;
    };
    for (const int x : {30, 31, 49, 50, 69, 70, 88, 89}) wallX(x, 17, 106);
    for (const int y : {17, 18, 46, 47, 76, 77, 105, 106}) wallY(y, 30, 89);
    // Openings: between cells side by side in row r the rows 28 + 30 r to
    // 35 + 30 r; between cells one above the other in column c the columns
    // 36 + 20 c to 43 + 20 c.
    const auto openX = [&](int x0, int x1, int r) {
        for (int x = x0; x <= x1; ++x)
            for (int y = 28 + 30 * r; y <= 35 + 30 * r; ++y) closed[x][y] = false;
    };
    const auto openY = [&](int y0, int y1, int c) {
        for (int y = y0; y <= y1; ++y)
            for (int x = 36 + 20 * c; x <= 43 + 20 * c; ++x) closed[x][y] = false;
    };
    openX(49, 50, 0);  // 1 | 2 (gate 12)
    openX(69, 70, 0);  // 2 | 3
    openY(46, 47, 0);  // 1 / 4
    openX(49, 50, 1);  // 4 | 5 (gate 45)
    openX(69, 70, 1);  // 5 | 6
    openY(46, 47, 2);  // 3 / 6
    openY(76, 77, 2);  // 6 / 9 (gate 69)
    openY(76, 77, 1);  // 5 / 8
    openX(49, 50, 2);  // 7 | 8
    openY(17, 18, 2);  // 3 out at the top
    openY(105, 106, 1);  // 8 out at the bottom
    return closed;
}

inline std::string mapFile() {
    const auto closed = hedges();
    std::string cells;
    for (int x = 0; x < kCols; ++x)
        for (int y = 0; y < kRows; ++y) cells += static_cast<char>(closed[x][y] ? 0xFF : 0);
    return game_test::bytes({0}) + game_test::u32(kCols) + game_test::u32(kRows) + cells;
}

const std::string kMapInfo =
    "[MapInfo]\nCellWidth = 6\nCellHeight = 10\nUnitSize = 3\nStartCell = 8\nEditorMode = 0\n";
const std::string kTimers = "[Timers]\nOpenDoor = 0.5\nCloseDoor = 0.5\nOroSpeed = 7\nRavelleSpeed = 8\n";
const std::string kDoors =
    "[Doors]\nids = 12, 45, 69\n12 = SWING12\n45 = SWING45\n69 = SWING69\nSWING12 = 3 4\nSWING69 = -1 2\n";
const std::string kCellsSection =
    "[Cells]\nids = 1, 2, 3, 4, 5, 6, 7, 8, 9\n1 = 1, 3\n2 = 0, 1\n3 = 0, 2, 3\n4 = 1, 2\n5 = 0, 1, 3\n"
    "6 = 0, 2, 3\n7 = 1\n8 = 0, 2, 3\n9 = 2\nd1 = 12, 1\nd2 = 12, 0\nd4 = 45, 1\nd5 = 45, 0\nd6 = 69, 3\n"
    "d9 = 69, 2\n";
inline std::string settings() { return kMapInfo + kTimers + kDoors + kCellsSection; }

const char* const kPoses[] = {"U",  "RU", "R",     "RD",    "D",     "LD",    "L",
                              "LU", "OD", "CD",    "IDLEL", "IDLER", "IDLEU", "IDLED"};

// The room's squares, one object per item: 16 x 16, zoomed where a cell
// or gate needs more.
inline std::vector<rooms_test::Square> squares() {
    std::vector<rooms_test::Square> out;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out.push_back({"cell" + std::to_string(r * 3 + c + 1), cellX(c), cellY(r),
                           "ZoomX = 12.5\nZoomY = 11.25\n"});
    // Vertical gates: 20 x 96, their middle half one column over the
    // eight rows of the opening; the horizontal one 160 x 12, its middle
    // half one row.
    struct Gate {
        const char* id;
        int x, y;
        const char* zoom;
    };
    const Gate gates[] = {{"12", 485, 28 * 6 - 24, "ZoomX = 1.25\nZoomY = 6\n"},
                          {"45", 485, 58 * 6 - 24, "ZoomX = 1.25\nZoomY = 6\n"},
                          {"69", 76 * 10 - 40, 76 * 6 - 3, "ZoomX = 10\nZoomY = 0.75\n"}};
    for (const Gate& g : gates) {
        out.push_back({std::string("open") + g.id, g.x, g.y, g.zoom});
        out.push_back({std::string("shut") + g.id, g.x, g.y, g.zoom});
        out.push_back({std::string("swing") + g.id, 0, 0});
    }
    for (const char* who : {"1", "2"})
        for (const char* pose : kPoses) out.push_back({std::string("fig") + who + pose, 0, 0});
    out.push_back({"info", 40, 40});
    out.push_back({"suspect", 60, 40});
    return out;
}

inline std::string items() {
    std::string out;
    for (int i = 1; i <= 9; ++i)
        out += "[CELL" + std::to_string(i) + "]\nObject = cell" + std::to_string(i) + "\nVisible = 0\n";
    for (const char* id : {"12", "45", "69"}) {
        out += std::string("[OTKRVOROTA") + id + "]\nObject = open" + id + "\n";
        out += std::string("[ZAKRVOROTA") + id + "]\nObject = shut" + id + "\nVisible = 0\n";
        out += std::string("[SWING") + id + "]\nObject = swing" + id + "\nVisible = 0\n";
    }
    for (const char* who : {"1", "2"})
        for (const char* pose : kPoses)
            out += std::string("[ANIMATION") + who + pose + "]\nObject = fig" + who + pose + "\nVisible = 0\n";
    out += "[WO_ORO_INFO]\nObject = info\nVisible = 0\n[WO_ORO_SUSPECT]\nObject = suspect\nVisible = 0\n";
    return out;
}

// Holds the room's lock on a thread of its own until told to let go (or
// until `until` answers true), so that a task started meanwhile waits at
// its start.
class LockHolder {
public:
    explicit LockHolder(aCriticalSection& lock, std::function<bool()> until = {}) : m_until(std::move(until)) {
        std::unique_lock<std::mutex> guard(m_mutex);
        m_thread = std::thread([this, &lock] {
            lock.Lock();
            {
                std::unique_lock<std::mutex> g(m_mutex);
                m_held = true;
                m_changed.notify_all();
                while (!m_release && !(m_until && m_until())) {
                    if (m_until)
                        m_changed.wait_for(g, std::chrono::milliseconds(1));
                    else
                        m_changed.wait(g);
                }
            }
            lock.Unlock();
        });
        m_changed.wait(guard, [this] { return m_held; });
    }
    ~LockHolder() { Release(); }
    void Release() {
        {
            std::lock_guard<std::mutex> g(m_mutex);
            m_release = true;
        }
        m_changed.notify_all();
        if (m_thread.joinable()) m_thread.join();
    }

private:
    std::function<bool()> m_until;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_held = false;
    bool m_release = false;
    std::thread m_thread;
};

class GardenMaze : public rooms_test::RoomPlayTestOf<cGardenMazeRoom> {
protected:
    // The maze is clicked all over its 1000 x 762 pixels: the mouse reaches
    // only as far as the window, so the window is the game's size.
    void SetUp() override {
        RoomPlayTestOf::SetUp();
        input.reset();
        res.reset();
        graph.reset();
        graph = std::make_unique<aGraphServer>(1024, 768, false, true, "garden", 101, false, false);
        ASSERT_NE(graph->getDevice(), nullptr);
        res = std::make_unique<CResManager>();
        input = std::make_unique<aInputServer>();
    }
    // The room "Hall" (1000 x 762) of class GardenMazeRoom made by the
    // rooms manager, with its sounds in the shared group.
    void play(const std::string& sections = settings(), const std::string& itemList = items(), bool withMap = true,
              bool doEnter = true) {
        vorn_test::makeDirs(dir / "gardensounds");
        std::string list;
        for (const char* name : {"rosary_steps", "rosary_gate_open", "rosary_gate_close"}) {
            vorn_test::writeWav(dir / ("gardensounds/" + std::string(name) + ".wav"), 44100, 1,
                                vorn_test::constantFrames(1000, 8192));
            list += std::string(name) + ".wav 1\n";
        }
        dir.write("gardensounds/_sounds.list", list);
        res->GetSoundManager()->AddListToTask(dir / "gardensounds/_sounds.list", "");
        (void)hall.release();
        writeGarden(sections, itemList);
        if (withMap) dir.write("inv/Hall/garden.map", mapFile());
        log.clear();
        CPuzzleRoomKinds::EnterIntoRoomFactory();
        load("Hall\n");
        hall.reset(dynamic_cast<cGardenMazeRoom*>(&RoomsTest::room("Hall")));
        ASSERT_NE(hall, nullptr);
        if (doEnter) enter();
    }
    void writeGarden(const std::string& sections, const std::string& itemList) {
        std::string objects;
        for (const rooms_test::Square& s : squares())
            objects += "[" + s.name + "]\nClass = image\nImage = sq\nX = " + std::to_string(s.x) +
                       "\nY = " + std::to_string(s.y) + "\n" + s.keys;
        writeRoom("Hall", "[Room]\nClass = GardenMazeRoom\n" + sections, kRoomW, kRoomH, objects,
                  itemList);
        vorn_test::run(dir / "inv/Hall/Images", "convert -size 16x16 xc:white PNG32:sq.png");
        dir.write("inv/Hall/Images/_images.list", "background.png 8888 8888\nsq.png 8888 8888\n");
        addSounds("sounds", kGlobalSounds);
    }
    void TearDown() override {
        (void)hall.release();
        RoomPlayTestOf::TearDown();
    }

    cGardenMazeRoom& room() { return *hall; }
    cGardenMazeProbe probe() { return cGardenMazeProbe(*hall); }
    cMazeFigures& figures() { return probe().Figures(); }
    cGardenMazeRoom::UNIT_INFO& tovah() { return figures().Player(); }
    cGardenMazeRoom::UNIT_INFO& oro() { return figures().Suspect(); }
    cGardenMazeRoom::CELL_INFO& cell(const std::string& name) { return *hall->FindCell(name); }
    cDoorsManager::DOORS* gate(const std::string& id) {
        for (auto& info : probe().DoorInfos())
            if (info.name == id) return info.gate;
        return nullptr;
    }
    static std::string name(const cGardenMazeRoom::CELL_INFO* c) { return c == nullptr ? "-" : c->name; }
    // The cell of a screen point, "-" outside the maze.
    std::string cellAt(const D3DXVECTOR2& p) { return name(hall->FindCell(p)); }
    std::string cellOfGrid(const POINT& p) { return cellAt(hall->MapToScreen(p) + D3DXVECTOR2(5, 3)); }
    // The centre of a cell's square, on the screen.
    static D3DXVECTOR2 centre(int n) {
        return D3DXVECTOR2(static_cast<float>(cellX((n - 1) % 3) + 100), static_cast<float>(cellY((n - 1) / 3) + 90));
    }
    // Stands a figure in the middle of the cell, resting, with its cell set.
    void standIn(cGardenMazeRoom::UNIT_INFO& unit, int n, D3DXVECTOR2 shift = D3DXVECTOR2(0, 0)) {
        unit.unit.SetCoord(centre(n) + shift);
        unit.unit.Center();
        unit.cell = hall->FindCell(std::to_string(n));
        unit.work = cGardenMazeRoom::kIdle;
        unit.curve.Clear();
        unit.path.ClearPath();
    }
    // Tovah's path as the walk into her cell left it: from the cell `from`
    // the other side of `side` into the middle of cell n.
    void arrive(int n, int side) {
        const D3DXVECTOR2 c = centre(n);
        D3DXVECTOR2 before = c;
        if (side == cGardenMazeRoom::kLeft) before.x -= 130;
        if (side == cGardenMazeRoom::kRight) before.x += 130;
        if (side == cGardenMazeRoom::kUp) before.y -= 120;
        if (side == cGardenMazeRoom::kDown) before.y += 120;
        CUnitPath path;
        path.AppendPoint(hall->ScreenToMap(c));
        path.AppendPoint(hall->ScreenToMap(before));
        path.MoveToNextPos();
        tovah().path = path;
    }
    // Frames until both figures rest and no task runs (at most `limit`);
    // every task ends in the frame that starts it.
    int settle(int limit = 3000, float dt = 1.0f / 30) {
        room().SetJoinInFrame(true);
        int frames = 0;
        while (frames < limit && (room().IsBusy() || tovah().work != cGardenMazeRoom::kIdle ||
                                  oro().work != cGardenMazeRoom::kIdle || !figures().Queue().empty())) {
            frame(dt);
            ++frames;
        }
        room().WaitForThreadEnd();
        return frames;
    }
    std::string legEnds() {
        std::string out;
        for (auto& leg : figures().Queue()) {
            const POINT last = leg.path.IsPathSuccess() ? leg.path.GetPoints().front() : POINT{-1, -1};
            out += (out.empty() ? "" : " ") + (last.x < 0 ? std::string("none") : cellOfGrid(last));
        }
        return out;
    }
};

}  // namespace garden_test
