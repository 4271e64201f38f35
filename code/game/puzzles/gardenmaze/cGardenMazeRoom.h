#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <list>
#include <random>
#include <string>
#include <vector>

#include "device/D3DXVECTOR2.h"
#include "game/puzzles/gardenmaze/cDoorsManager.h"
#include "game/puzzles/gardenmaze/cMazeTask.h"
#include "game/puzzles/kit/CPathEngine.h"
#include "game/puzzles/kit/CUnitPath.h"
#include "game/puzzles/kit/cAnimatedUnit.h"
#include "game/puzzles/kit/cMapBuilder.h"
#include "game/puzzles/kit/cPuzzleSound.h"
#include "game/puzzles/kit/cReSizeAndZoomAdapter.h"
#include "game/rooms/CRoomBase.h"
#include "vorn/curves/aCurve.h"
#include "vorn/kernel/aCriticalSection.h"
#include "vorn/kernel/aRect.h"

class CSpyItem;
class SaveReader;

// A hedge maze seen from above. Hedge cells (invisible items "CELL" +
// name) are joined by openings and by gates (cDoorsManager). Tovah walks
// where the player clicks; a click on a gate sends her there to swing it.
// When she stands in the cell of the suspect Oro while he stands still, he
// plans his escape: into a neighbouring cell, out of the maze and round it
// back in, or, cornered, through a shut gate he opens. With no way left,
// or in the cell "5", he is caught: "OroIsTaken", "WO_ORO_INFO" shown, Oro
// walks off at the bottom and then "WO_ORO_SUSPECT" shows.
//
// Every path search of play runs on a worker thread (cMazeTask): Oro's
// planner, or Tovah's walk after a click. The busy flag hands the grid,
// both figures' records, Oro's queue of legs and the gates' cells to the
// task, which clears it (release) as its last act; the main thread reads
// it (acquire) and touches none of them while it is set. The task never
// moves scene items: the main thread ends every swing before it starts
// one, and draws meanwhile. With a fixed frame time (recorded runs) a task
// is joined at the end of the frame that started it, so runs repeat.
//
// room.ini: [MapInfo] CellWidth (the height of a grid row), CellHeight
// (the width of a column), UnitSize, StartCell, EditorMode; [Timers]
// OpenDoor, CloseDoor (seconds at a gate before swinging it), OroSpeed,
// RavelleSpeed (columns a second); [Doors] ids, per id its animation
// item, per animation item its offset "x y"; [Cells] ids, per cell its
// open sides (0 left, 1 right, 2 up, 3 down), per cell "d" + name the
// pairs gate id, side. Map "garden.map" in the room's folder.
//
// A room without [MapInfo], with a cell size outside 1 to 256, without
// cells, a start cell or a figure's 14 poses is no maze: one log line, and
// it plays as an ordinary room. The other numbers are held to their
// ranges, with one line naming the room, the section and the key for a
// value outside (or no number, or a missing key, which reads as the value
// in brackets): UnitSize 1 to 32 (1), OpenDoor and CloseDoor 0 to 60 (0),
// OroSpeed and RavelleSpeed 0.1 to 1000 (0.1), a swing offset -16383 to
// 16383 (-2 -2 when it is not two numbers). No [Doors] is a line and a
// maze without gates.
class cGardenMazeRoom : public CRoomBase, public aCriticalSection {
public:
    enum Work_Type : uint32_t { kWalking = 0, kGate = 1, kIdle = 2 };
    enum ANIM_STATE : int {
        U = 0, RU, R, RD, D, LD, L, LU, OD, CD, IDLEL, IDLER, IDLEU, IDLED, kPoses
    };
    enum Side : int { kLeft = 0, kRight = 1, kUp = 2, kDown = 3, kNoSide = 4 };
    // The ranges of the settings (see the header comment).
    static constexpr float kMaxGateWait = 60.0f;
    static constexpr float kMinSpeed = 0.1f;
    static constexpr float kMaxSpeed = 1000.0f;
    // Half the scene's coordinate range, for a gate's swing offset.
    static constexpr float kMaxPlace = 16383.0f;

    using DOORS = cDoorsManager::DOORS;

    struct MAP_INFO {
        int32_t cellWidth = 0;
        int32_t cellHeight = 0;
        int32_t unitSize = 0;
        std::string startCell;
    };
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

    // A figure's record as stored (frames by full name, cell and gate as
    // 1-based indexes).
    struct UnitRecord {
        std::vector<POINT> knots;
        cAnimatedUnit::Record unit;
        CUnitPath::Record path;
        cMapBuilder::CellTable saved;
        uint32_t work = kIdle;
        uint32_t cell = 0;
        uint32_t gate = 0;
        float gateTimer = 0;
        float speed = 0;
    };
    // The room's own part of its record. The gates' part holds no count:
    // the reader is told how many gates the room has.
    struct Record {
        bool firstEntry = true;
        bool suspectInfoShown = false;
        float spare = 0;
        MAP_INFO map;
        std::vector<std::pair<D3DXVECTOR2, bool>> gates;
        uint32_t selectedGate = 0;
        float openDoor = 0;
        float closeDoor = 0;
        UnitRecord player;
        UnitRecord suspect;
        std::vector<UnitRecord> queue;
        bool won = false;
        bool busy = false;
        bool editorMode = false;
        std::string folder;
        CPathEngine::Record engine;
        bool stepsPlaying = false;
    };
    // False, with the reader failed, when it is cut short, a float is not
    // finite, a work state is none of the three, or a cell or gate index
    // lies beyond `cells` or `gates`.
    static bool ReadRecord(SaveReader& in, Record& record, size_t gates, size_t cells);

    cGardenMazeRoom();
    ~cGardenMazeRoom() override;

    static std::string GetClassStaticName() { return "GardenMazeRoom"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;
    void OneTimeInit(CRoomsManager* rooms, CRoomPersonages* personages, CRoomGui* gui) override;
    void AfterLoadInit() override;
    void Reset() override;
    void Entry(const std::string& investigationName, CSpyItem* entryItem) override;
    STATE FrameMove(float dt, bool paused) override;
    void Render() override;
    // Waits for a running task first: it walks the room's items.
    void DeleteRes() override;
    void SetScrCoord(const D3DXVECTOR2& position, const aRect* rectangle) override;
    void ExecuteAllAccessibleActions() override;
    void ActionWithoutItemOnCursor(float dt) override;
    void StopAllLoopedSounds() override;

    // ---- the room (lookups, win)
    CELL_INFO* FindCell(const std::string& name);
    // The first cell whose area holds the screen point; null outside.
    CELL_INFO* FindCell(const D3DXVECTOR2& screen);
    // The screen rectangle the cells cover together: the walk round the
    // maze runs beside it, wherever and however large the maze is drawn.
    aRect GetRectOfMaze() const;
    void OnGameVin();

    // ---- gates
    DOOR_INFO* GetDoorInfoForDoor(const DOORS* gate);
    aRect GetCorectedDoorRect(const DOORS* gate) const;
    aRect GetCorectedDoorLine(const DOORS* gate) const;
    void OpenDoor(const DOORS* gate);
    void CloseDoor(const DOORS* gate);

    // ---- figures
    aRect GetCorectedRect(const CSpyItem& item) const;
    POINT ScreenToMap(const D3DXVECTOR2& screen) const;
    D3DXVECTOR2 MapToScreen(const POINT& cell) const;
    // The point a figure stands on: the centre of its active frame.
    static D3DXVECTOR2 UnitPoint(const UNIT_INFO& unit);
    void ResetUnit(UNIT_INFO& unit);
    static void ClearTargetPatch(UNIT_INFO& unit);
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

    // ---- the planner
    void SaveOroi();
    // The gate a cornered suspect opens (its leg queued), or null.
    DOORS* GetFreeWaysForCell(CELL_INFO* cell, bool ways[4], POINT& suspectCell, D3DXVECTOR2& point,
                              bool mayOpenGate);
    static int GetFreeWaysCount(const bool ways[4]);
    bool IsOutWayForCell(int side, const CELL_INFO* cell) const;
    D3DXVECTOR2 GetRandomWay(CELL_INFO* cell, const bool ways[4]);
    void GetNextCoordForAroundWalking(const std::vector<CELL_INFO*>& list, size_t& position, int side,
                                      const aRect& maze, D3DXVECTOR2& point);

    // ---- tasks
    void UserUpdate(float dt);
    // Stops and joins a running task; at once when none runs.
    void WaitForThreadEnd();
    bool IsBusy() const { return m_busy.load(std::memory_order_acquire); }

    // ---- for the tests and the tools
    bool IsUsable() const { return m_usable; }
    bool IsWon() const { return m_won; }
    bool IsFirstEntry() const { return m_firstEntry; }
    bool IsSuspectInfoShown() const { return m_suspectInfoShown; }
    bool IsStepsPlaying() const { return m_stepsPlaying; }
    bool IsStopRequested() const { return m_stop.load(std::memory_order_acquire); }
    UNIT_INFO& GetPlayer() { return m_player; }
    UNIT_INFO& GetSuspect() { return m_suspect; }
    std::deque<UNIT_INFO>& GetQueue() { return m_queue; }
    CELLS_INFO& GetCells() { return m_cells; }
    cDoorsManager& GetDoors() { return m_doors; }
    std::list<DOOR_INFO>& GetDoorInfos() { return m_doorInfos; }
    CPathEngine& GetEngine() { return m_engine; }
    const cMapBuilder& GetBuilder() const { return m_builder; }
    const MAP_INFO& GetMapInfo() const { return m_mapInfo; }
    // Tasks started since the room was made, of each kind.
    unsigned GetPlannerStarts() const { return m_plannerTask.GetStarts(); }
    unsigned GetPlayerTaskStarts() const { return m_playerTask.GetStarts(); }
    // Frames in which the main thread waited for a task (fixed frame time).
    unsigned GetFrameWaits() const { return m_frameWaits; }
    // Whether tasks are joined at the end of the frame that started them;
    // by default when the run has a fixed frame time.
    void SetJoinInFrame(bool join) { m_joinInFrame = join; }
    // The CPU time of the planner's last run on its thread, in ms; read
    // once busy has cleared.
    double GetLastPlanCpuMs() const { return m_lastPlanCpuMs; }
    // Seeds the planner's own generator, as starting the planner does.
    void SeedPlanner(unsigned seed) { m_plannerRandom.seed(seed + 1u); }

private:
    bool AddDoor(class cPuzzleSettings& settings, const std::string& id);
    bool LoadAnimation(const std::string& name, UNIT_INFO& unit);
    void BuildBorders();
    void StartPlanner();
    void StartPlayerTask(int mouseX, int mouseY);
    void PushSuspect();
    // The main thread's part of a win the planner decided.
    void FinishWin();
    void SetPose(UNIT_INFO& unit, int pose);
    void WriteUnit(SaveWriter& out, const class cItemsSaver& saver, const UNIT_INFO& unit) const;
    bool TakeUnit(UnitRecord& record, UNIT_INFO& unit, bool mayMoveFrames);
    // The gates' waits and the figures' speeds from the settings, as a
    // reset gives them back.
    void TakeSettings();
    // Why a record read whole does not fit the room as built (its figures'
    // frames, its grid's shape); "" when it does.
    std::string CheckRecord(const Record& record) const;
    // A record read and checked becomes the room's state (its cells and
    // paths are moved out).
    void TakeRecord(Record& record);
    std::string RoomLine(const std::string& fault) const;

    bool m_suspectInfoShown = false;
    cPuzzleSound m_steps;
    cPuzzleSound m_gateOpen;
    cPuzzleSound m_gateClose;
    const cPuzzleSound* m_pendingSound = nullptr;
    bool m_stepsPlaying = false;
    CPathEngine m_engine;
    cMapBuilder m_builder;
    float m_spare = 0;
    MAP_INFO m_mapInfo;
    cDoorsManager m_doors;
    float m_openDoorTime = 0;
    float m_closeDoorTime = 0;
    // The settings as read: a record replaces the values above, a reset
    // not these.
    struct Settings {
        float openDoor = 0;
        float closeDoor = 0;
        float oroSpeed = kMinSpeed;
        float ravelleSpeed = kMinSpeed;
    } m_fromSettings;
    std::list<DOOR_INFO> m_doorInfos;
    CELLS_INFO m_cells;
    UNIT_INFO m_player;
    UNIT_INFO m_suspect;
    std::deque<UNIT_INFO> m_queue;
    bool m_firstEntry = true;
    bool m_won = false;
    std::atomic<bool> m_busy{false};
    bool m_editorMode = false;
    cMazeTask m_plannerTask;
    cMazeTask m_playerTask;
    cMazeTask* m_lastStarted = nullptr;
    std::atomic<bool> m_stop{false};
    // Drawn by the planner only; seeded by the main thread at each start.
    std::minstd_rand m_plannerRandom;
    // Set by the planner when Oro is caught; the main thread finishes the
    // win once busy clears.
    bool m_winPending = false;
    bool m_joinInFrame = false;
    bool m_startedThisFrame = false;
    // Whether a figure had work when the main thread last owned them.
    bool m_working = false;
    // A plan was started and no figure has stepped since.
    bool m_planSpent = false;
    unsigned m_frameWaits = 0;
    double m_lastPlanCpuMs = 0;
    std::string m_mapFile;
    cReSizeAndZoomAdapter m_adapter;
    CSpyItem* m_oroInfo = nullptr;
    CSpyItem* m_oroSuspect = nullptr;
    bool m_usable = false;
};
