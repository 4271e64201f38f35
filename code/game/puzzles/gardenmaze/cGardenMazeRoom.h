#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "device/D3DXVECTOR2.h"
#include "game/puzzles/gardenmaze/cDoorsManager.h"
#include "game/puzzles/gardenmaze/cEscapePlanner.h"
#include "game/puzzles/gardenmaze/cMazeFigures.h"
#include "game/puzzles/gardenmaze/cMazeWorker.h"
#include "game/puzzles/kit/paths/CPathEngine.h"
#include "game/puzzles/kit/paths/CUnitPath.h"
#include "game/puzzles/kit/animation/cAnimatedUnit.h"
#include "game/puzzles/kit/paths/cMapBuilder.h"
#include "game/puzzles/kit/common/cPuzzleSound.h"
#include "game/puzzles/kit/common/cReSizeAndZoomAdapter.h"
#include "game/rooms/CRoomBase.h"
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
// The room builds the maze from its settings and items, steps the frame,
// answers clicks and keeps the record; its parts are the figures and their
// moves (cMazeFigures), Oro's escape planner (cEscapePlanner) and the
// worker tasks every path search of play runs on (cMazeWorker). The busy
// flag hands the grid, both figures, Oro's queue of legs and the gates'
// cells to the task; the main thread touches none of them while it is set.
// The task never moves scene items: the main thread ends every swing
// before it starts one, and draws meanwhile.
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
    using Work_Type = cMazeFigures::Work_Type;
    using enum cMazeFigures::Work_Type;
    using ANIM_STATE = cMazeFigures::ANIM_STATE;
    using enum cMazeFigures::ANIM_STATE;
    using Side = cMazeFigures::Side;
    using enum cMazeFigures::Side;
    // The ranges of the settings (see the header comment).
    static constexpr float kMaxGateWait = 60.0f;
    static constexpr float kMinSpeed = 0.1f;
    static constexpr float kMaxSpeed = 1000.0f;
    // Half the scene's coordinate range, for a gate's swing offset.
    static constexpr float kMaxPlace = 16383.0f;

    using DOORS = cDoorsManager::DOORS;
    using CELL_INFO = cMazeFigures::CELL_INFO;
    using CELLS_INFO = cMazeFigures::CELLS_INFO;
    using DOOR_INFO = cMazeFigures::DOOR_INFO;
    using UNIT_INFO = cMazeFigures::UNIT_INFO;

    struct MAP_INFO {
        int32_t cellWidth = 0;
        int32_t cellHeight = 0;
        int32_t unitSize = 0;
        std::string startCell;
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

    CELL_INFO* FindCell(const std::string& name) { return m_figures.FindCell(name); }
    // The first cell whose area holds the screen point; null outside.
    CELL_INFO* FindCell(const D3DXVECTOR2& screen) { return m_figures.FindCell(screen); }
    POINT ScreenToMap(const D3DXVECTOR2& screen) const { return m_figures.ScreenToMap(screen); }
    D3DXVECTOR2 MapToScreen(const POINT& cell) const { return m_figures.MapToScreen(cell); }
    void OnGameVin();
    // Stops and joins a running task; at once when none runs.
    void WaitForThreadEnd();
    bool IsBusy() const { return m_worker.IsBusy(); }
    // Whether tasks are joined at the end of the frame that started them;
    // by default when the run has a fixed frame time.
    void SetJoinInFrame(bool join) { m_worker.SetJoinInFrame(join); }

    // ---- for the tests and the tools (what they change goes through the
    // parts, reached by the friend below)
    bool IsUsable() const { return m_usable; }
    bool IsWon() const override { return m_won; }
    bool IsFirstEntry() const { return m_firstEntry; }
    bool IsSuspectInfoShown() const { return m_suspectInfoShown; }
    bool IsStepsPlaying() const { return m_stepsPlaying; }
    const cMazeFigures& GetFigures() const { return m_figures; }
    const cMazeWorker& GetWorker() const { return m_worker; }
    const CPathEngine& GetEngine() const { return m_engine; }
    const cMapBuilder& GetBuilder() const { return m_builder; }
    const MAP_INFO& GetMapInfo() const { return m_mapInfo; }

private:
    // The tests' door to the parts: the figures, the planner, the worker,
    // the gates, the cells and the grid, to set up what they check.
    friend class cGardenMazeProbe;

    bool AddDoor(class cPuzzleSettings& settings, const std::string& id);
    bool LoadAnimation(const std::string& name, UNIT_INFO& unit);
    void BuildBorders();
    void UserUpdate(float dt);
    void StartPlanner();
    void StartPlayerTask(int mouseX, int mouseY);
    // The planner's run, under the room's lock.
    void SaveOroi();
    // The main thread's part of a win the planner decided.
    void FinishWin();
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
    bool m_stepsPlaying = false;
    CPathEngine m_engine;
    cMapBuilder m_builder;
    float m_spare = 0;
    MAP_INFO m_mapInfo;
    cDoorsManager m_doors;
    // The settings as read: a record replaces the figures' waits and
    // speeds, a reset not these.
    struct Settings {
        float openDoor = 0;
        float closeDoor = 0;
        float oroSpeed = kMinSpeed;
        float ravelleSpeed = kMinSpeed;
    } m_fromSettings;
    std::list<DOOR_INFO> m_doorInfos;
    CELLS_INFO m_cells;
    bool m_firstEntry = true;
    bool m_won = false;
    bool m_editorMode = false;
    // Set by the planner when Oro is caught; the main thread finishes the
    // win once busy clears.
    bool m_winPending = false;
    // Whether a figure had work when the main thread last owned them.
    bool m_working = false;
    std::string m_mapFile;
    cReSizeAndZoomAdapter m_adapter;
    CSpyItem* m_oroInfo = nullptr;
    CSpyItem* m_oroSuspect = nullptr;
    bool m_usable = false;
    // The parts, after what they are given: the worker first, as the
    // figures and the planner read its stop flag.
    cMazeWorker m_worker;
    cMazeFigures m_figures;
    cEscapePlanner m_planner;
};
