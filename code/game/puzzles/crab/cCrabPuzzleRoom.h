#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "device/D3DXVECTOR2.h"
#include "game/puzzles/crab/cDyrka.h"
#include "game/puzzles/kit/common/cPuzzleSound.h"
#include "game/puzzles/kit/common/cReSizeAndZoomAdapter.h"
#include "game/rooms/CRoomBase.h"
#include "vorn/curves/aCurve.h"

class CSpyItem;
class SaveReader;
class cPuzzleSettings;

// A crab with a crystal lives in five holes. Again and again it comes out
// of a random open hole, runs out and back along a short path, turning at
// random, and hides. Four holes are closed by applying found things to
// their hole items (the base room's item use shows the plug); the crab
// flees a hole being closed. With only the target hole open it shows only
// there: the twig clicked on the hole catches it, drawing it away drops
// the crystal, and a further click lets the crab run home without it.
//
// room.ini: [CrabPuzzleRoomOptions] DelayOfCrabShow, DelayOfCrabHide,
// DelayOfCrabRotate (seconds), CrabRotateRange (radians, 0 to kMaxTurn);
// [CrabPuzzleRoomCoords] palkaScykaDx, palkaScykaDy (the twig's tip from the
// cursor, within cDyrka::kMaxPlace), DrawCurve, and APPLE, ZIPPO, SIGARETY,
// PROBKA, TARGET: start x, start y, end x, end y (within cDyrka::kMaxPlace)
// and base angle of each hole's path. A number outside its range is held
// to it with one line naming the room, the section and the key. Items: the
// plugs named like the holes, the hole items "<hole>_DYR", "CRAB",
// "CRAB_BEZ_CRISTALA", "CRISTAL", "PALKA", "PALKA1", "PALKA2". Sounds
// "crab_movement" (looped), "crab_catch", "crab_earring_drop".
//
// A room that lacks one of its crab, crystal or twig items, a hole item, or
// whose hole key is not five integers, is logged once when it is built and
// plays as an ordinary room. A missing plug leaves its hole open for good.
class cCrabPuzzleRoom : public CRoomBase {
public:
    enum CRABSTATE : int32_t { kApple = 0, kProbka = 1, kSigarety = 2, kZippo = 3, kTarget = 4 };
    static constexpr int kHoles = 5;
    // Where the twig picture's tip lies in it.
    static constexpr float kTwigTipX = 31;
    static constexpr float kTwigTipY = 173;
    // The widest turn either way (radians) CrabRotateRange may give.
    static constexpr float kMaxTurn = 3.14159265f;

    // One hole's part of the record.
    struct HoleRecord {
        D3DXVECTOR2 reserved{0, 0};
        D3DXVECTOR2 start{0, 0};
        D3DXVECTOR2 end{0, 0};
        float angle = 0;
        float baseAngle = 0;
    };
    // The room's own part of its record (items by full name).
    struct Record {
        int32_t crabState = 0;
        float timer = 0;
        bool won = false;
        bool crystalPending = false;
        bool crystalSoundPlayed = false;
        std::string crab;
        std::string twig;
        HoleRecord holes[kHoles];
        uint32_t currentHole = 0;
        std::vector<POINT> knots;
        bool crabSoundOn = false;
    };
    // False, with the reader failed, when it is cut short, the crab's state
    // is above 4, the current hole above 5, a time, point or angle is not a
    // finite number, or a hole's start or end or a knot of the path lies
    // outside the scene.
    static bool ReadRecord(SaveReader& in, Record& record);
    // Why the record does not fit the room as built ("" when it does): a
    // crab or twig that is not the room's, a current hole not built, or a
    // hole's points or the path rebuilt from its knots that would put the
    // crab, through the room's place and zoom, where the scene's record
    // cannot hold it.
    std::string CheckRecord(const Record& record) const;

    cCrabPuzzleRoom();
    ~cCrabPuzzleRoom() override;

    static std::string GetClassStaticName() { return "CrabPuzzleRoom"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    // A record whose part is refused (also one whose crab or twig is not
    // the room's) changes nothing of the room.
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;
    void OneTimeInit(CRoomsManager* rooms, CRoomPersonages* personages, CRoomGui* gui) override;
    void AfterLoadInit() override;
    void Reset() override;
    void Entry(const std::string& investigationName, CSpyItem* entryItem) override;
    void Exit() override;
    STATE FrameMove(float dt, bool paused) override;
    void Render() override;
    void RenderItemOnCursor() override;
    void SetItemOnCursor(CSpyItem* item, CSpyItem* shownItem, const D3DXVECTOR2* offset) override;
    void ExecuteAllAccessibleActions() override;
    void ActionWithoutItemOnCursor(float dt) override;
    void StopAllLoopedSounds() override;

    // The hole of the state when it is open, else none.
    cDyrka* GetDyrka(int state) const;
    cDyrka* GheckDyrka(cDyrka* hole) const;
    int GetLockedDyrkiCount() const;
    bool OnlyTargetClear() const { return GetLockedDyrkiCount() == 4; }
    void GenerateNewCrabPos();
    void SetCentered(CSpyItem* item, cDyrka* hole);
    void StartCrabMoveSound();
    CSpyItem* GetCrabMouseOverItem(const D3DXVECTOR2& offset);
    void OnGameVin();

    bool IsUsable() const { return m_usable; }
    bool IsWon() const override { return m_won; }
    CRABSTATE GetCrabState() const { return m_crabState; }
    CSpyItem* GetCrab() const { return m_crab; }
    cDyrka* GetCurrentHole() const { return m_current; }
    cDyrka* GetHole(int state) const;
    // In list order (APPLE, ZIPPO, SIGARETY, PROBKA, TARGET); none where
    // the hole was not built.
    cDyrka* GetListedHole(int index) const { return m_holes[index].get(); }
    aCurve& GetPath() { return m_path; }
    float GetTimer() const { return m_timer; }
    float GetShowTime() const { return m_showTime; }
    bool IsCrystalPending() const { return m_crystalPending; }
    bool IsCrabSoundOn() const { return m_crabSoundOn; }
    static float GetTurnClock() { return s_turnClock; }
    static void SetTurnClock(float clock) { s_turnClock = clock; }

private:
    // The path's point reached after `distance`, through the adapter onto
    // the crab.
    void PlaceCrabOnPath();
    void PutOnCursor(CSpyItem* item);
    cDyrka* MakeHole(int index, const char* name, CRABSTATE state, bool makeCopy, const cPuzzleSettings& settings);

    static float s_turnClock;

    CRABSTATE m_crabState = kApple;
    CSpyItem* m_crab = nullptr;
    CSpyItem* m_twig = nullptr;
    CSpyItem* m_twigCrab = nullptr;
    CSpyItem* m_twigDropped = nullptr;
    cDyrka* m_current = nullptr;
    // By state, and in list order (APPLE, ZIPPO, SIGARETY, PROBKA, TARGET);
    // the list owns them; none where a hole was not built.
    cDyrka* m_byState[kHoles] = {};
    std::unique_ptr<cDyrka> m_holes[kHoles];
    aCurve m_path;
    bool m_drawPath = false;
    float m_showTime = 0;
    float m_hideTime = 0;
    float m_turnTime = 0;
    float m_turnRange = 0;
    float m_timer = 0;
    bool m_won = false;
    cReSizeAndZoomAdapter m_adapter;
    bool m_crystalPending = false;
    bool m_crystalSoundPlayed = false;
    bool m_crabSoundOn = false;
    int m_tipDx = 0;
    int m_tipDy = 0;
    bool m_usable = false;
    bool m_noHoleLogged = false;
    CSpyItem* m_crabWithCrystal = nullptr;
    CSpyItem* m_crabWithout = nullptr;
    CSpyItem* m_crystal = nullptr;
    cPuzzleSound m_moveSound;
    cPuzzleSound m_catchSound;
    cPuzzleSound m_dropSound;
};
