#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "device/D3DXVECTOR2.h"
#include "game/puzzles/kit/paths/CPathEngine.h"
#include "game/puzzles/kit/paths/CUnitPath.h"
#include "game/puzzles/kit/animation/cAnimatedUnit.h"
#include "game/puzzles/kit/paths/cMapBuilder.h"
#include "game/puzzles/kit/common/cPuzzleSound.h"
#include "game/puzzles/kit/common/cReSizeAndZoomAdapter.h"
#include "game/rooms/CRoomBase.h"
#include "vorn/curves/aCurve.h"

class CSpyItem;
class SaveReader;

// Dark ducts seen from above. Tovah crawls through them by her torch, whose
// item "LIGHT" (a black sheet with a lit hole) moves and turns with her.
// While the left button is held she walks a path of the room's path grid
// ("darkway.map" in the room's folder) towards the mouse, cell by cell, and
// the order is renewed every fourth cell. Passing over the invisible
// markers "DRAGON" and "EXIT" shows their photos ("FOTO_DRAGO",
// "FOTO_EXIT") with a message; both found win the room. Fans "FUN" + i are
// turned and moved at reset.
//
// room.ini: [MapInfo] CellWidth (the height of a grid row, and the
// horizontal step of the nearby targets of an order), CellHeight (the width
// of a column, and the vertical step), UnitSize, EditorMode; [Tovah] x, y
// (start, screen pixels), speed (columns a second), lightR (torch zoom),
// distance (an order is taken only for a path of fewer cells), keyDelta,
// state (start pose: 0 crawling, 1 resting); [Funs] count, FUN<i> = degrees
// offsetX offsetY. Pose items "ANIMATION1U" and "ANIMATION1IDLEU"; sound
// "ventilation_steps".
//
// A room without cell sizes of 1 to 256, a pose item, "LIGHT", "DRAGON" or
// "EXIT" is refused at building with one log line and plays as an ordinary
// room. The other numbers are held to their ranges, with one line naming
// the room, the section and the key for a value outside (or no number, or
// a missing key, which reads as the value in brackets): UnitSize 1 to 32
// (1), x and y -16383 to 16383 (0), speed 0.1 to 1000 (0.1), lightR 0 to
// 100 (1), distance 1 to 1000 (1000), keyDelta a 16-bit number (0), and a
// fan's offset -16383 to 16383.
//
// In editor mode the closed cells are drawn over the room and the map
// builder's editor step paints with a brush of the 3 x 3 cells under the
// mouse.
class cVentMazePuzzleRoom : public CRoomBase {
public:
    enum ANIM_STATE : int32_t { kCrawling = 0, kResting = 1 };
    // The ranges of the settings (see the header comment).
    static constexpr float kMinSpeed = 0.1f;
    static constexpr float kMaxSpeed = 1000.0f;
    // Half the scene's coordinate range: the figure, its torch and the fans
    // reach round a place.
    static constexpr float kMaxPlace = 16383.0f;

    struct FUNS_INFO {
        float angle = 0;
        D3DXVECTOR2 offset{0, 0};
    };

    // Tovah: her figure, torch, walk and start.
    struct UNIT_INFO {
        aCurve curve;
        cAnimatedUnit unit;
        uint32_t workState = 0;
        CSpyItem* light = nullptr;
        float speed = 0;
        int16_t distance = 0;
        int16_t keyDelta = 0;
        float lightR = 1;
        CUnitPath path;
        D3DXVECTOR2 startPos{0, 0};
        int32_t startState = kResting;

        // Centres the active frame on the point.
        void SetCoord(const D3DXVECTOR2& point);
        // Switches the pose in place, keeping the frame's rotation.
        void SetActive(int pose);
        // Turns the figure to face the direction a (radians; the frames face
        // up unturned) and puts the torch ahead of her.
        void SetAngle(float a);
    };

    // The room's own part of its record, as stored (items by full name).
    struct Record {
        float spare = 0;
        std::vector<POINT> knots;
        cAnimatedUnit::Record unit;
        std::string torch;
        float speed = 0;
        uint32_t workState = 0;
        int16_t distance = 0;
        int16_t keyDelta = 0;
        float lightR = 0;
        CUnitPath::Record path;
        D3DXVECTOR2 startPos{0, 0};
        int32_t startState = 0;
        bool editorMode = false;
        std::string folder;
        bool dragonFound = false;
        bool exitFound = false;
        bool won = false;
        bool stepsPlaying = false;
    };
    // False, with the reader failed, when it is cut short, a float is not
    // finite or the start pose is none of the two.
    static bool ReadRecord(SaveReader& in, Record& record);

    cVentMazePuzzleRoom();
    ~cVentMazePuzzleRoom() override;

    static std::string GetClassStaticName() { return "VentMazePuzzleRoom"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    // A record whose part is refused changes nothing of the room; the folder
    // and the editor flag it holds are not taken.
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;
    void AfterLoadInit() override;
    void Reset() override;
    STATE FrameMove(float dt, bool paused) override;
    void Render() override;
    void ExecuteAllAccessibleActions() override;
    void ActionWithoutItemOnCursor(float dt) override;
    void StopAllLoopedSounds() override;

    void OnFindDrago();
    void OnFindExit();
    void OnGameVin();
    void CheckEndOfGame(int x, int y);
    // Orders a walk to the screen point, or to the first of eight nearby
    // points that has a path; false, and Tovah stops, when none has.
    bool MoveToPos(int x, int y);
    // A path from the screen point `from` to (x, y) of fewer cells than
    // "distance"; false, with the path empty, when there is none.
    bool TryCalcPatch(const D3DXVECTOR2& from, int x, int y, CUnitPath& path);
    bool MoveByStepTovah();
    bool MoveAnimateUnitByCurve(float dt);
    // The cell under a screen point; points left of or above the picture
    // count as its first column or row.
    POINT ScreenToMap(const D3DXVECTOR2& screen) const;
    // The top-left corner of a cell, in screen pixels.
    D3DXVECTOR2 MapToScreen(const POINT& cell) const;

    bool IsUsable() const { return m_usable; }
    bool IsWon() const override { return m_won; }
    bool IsDragonFound() const { return m_dragonFound; }
    bool IsExitFound() const { return m_exitFound; }
    bool IsStepsPlaying() const { return m_stepsPlaying; }
    bool IsEditorMode() const { return m_editorMode; }
    const std::string& GetMapFile() const { return m_mapFile; }
    CPathEngine& GetEngine() { return m_engine; }
    const cMapBuilder& GetBuilder() const { return m_builder; }
    UNIT_INFO& GetTovah() { return m_tovah; }
    const std::list<std::pair<CSpyItem*, FUNS_INFO>>& GetFuns() const { return m_funs; }

private:
    void LoadAnimation(const std::string& name, UNIT_INFO& unit);
    // Tovah's values from the settings, as a reset gives them back.
    void TakeSettings();
    // Why a record read whole does not fit the room as built (Tovah's
    // frames and torch, the path's cells against the map); "" when it does.
    std::string CheckRecord(const Record& record) const;
    // A record read and checked becomes the room's state.
    void TakeRecord(Record& record);
    // A find: its photo shown, and its message, the one for a find after
    // the other when the other was found, which wins the room.
    void OnFind(bool& found, CSpyItem* photo, bool otherFound, const std::string& after, const std::string& before);

    CPathEngine m_engine;
    cMapBuilder m_builder;
    float m_spare = 0;
    int32_t m_cellWidth = 0;
    int32_t m_cellHeight = 0;
    int32_t m_unitSize = 1;
    std::list<std::pair<CSpyItem*, FUNS_INFO>> m_funs;
    UNIT_INFO m_tovah;
    // Tovah's settings as read: a record replaces hers, a reset not these.
    struct Settings {
        float speed = kMinSpeed;
        int16_t distance = CPathEngine::kMazeSearchSteps;
        int16_t keyDelta = 0;
        float lightR = 1;
        D3DXVECTOR2 startPos{0, 0};
        int32_t startState = kResting;
    } m_fromSettings;
    bool m_editorMode = false;
    cPuzzleSound m_steps;
    bool m_stepsPlaying = false;
    std::string m_mapFile;
    cReSizeAndZoomAdapter m_adapter;
    CSpyItem* m_dragon = nullptr;
    CSpyItem* m_exit = nullptr;
    CSpyItem* m_dragonPhoto = nullptr;
    CSpyItem* m_exitPhoto = nullptr;
    bool m_dragonFound = false;
    bool m_exitFound = false;
    bool m_won = false;
    // Whether the room was built with everything it walks on.
    bool m_usable = false;
};
