#pragma once

#include <string>

#include "game/puzzles/kit/animation/cItemsAsOne.h"
#include "game/puzzles/kit/physics/cPhysicsManager.h"
#include "game/puzzles/kit/common/cReSizeAndZoomAdapter.h"
#include "game/puzzles/kit/animation/cSimpleTimer.h"
#include "game/rooms/CRoomBase.h"

class CSpyItem;
class SaveReader;

// A crane's rail. The hook ("KRUK") hangs over the scene; a work lamp's
// light (the items "LUCH", "LIGHT_ON" and "DUST", shown and hidden as one)
// comes and goes at random until the control panel ("PULT") shows, and then
// stays on. Once the room's item rules unlock the hook (the panel showing),
// it falls under the physics engine while the side panel is blocked; past
// the landing height it is hard-locked, and half the length of the sound
// "warehouse_hook_falloff" later the reward "LASTWIN_ITEM" shows. The panel,
// the lever and the hook's unlocking are the items' own rules; the room adds
// no win message and no Solve of its own.
//
// room.ini: [Timers] "minTime", "maxTime" (seconds the light stays off),
// "minLuchTime", "maxLuchTime" (seconds it stays on), each 0 to 600; [Kruk]
// "miny", the landing height in picture pixels, 0 to 32766;
// [PhysEngine] (cPhysicsManager::ReadEngine); the section named as the hook
// item holds its body (mass, friction, start speed), and a friction law the
// step cannot integrate reads as LINE. A value outside its range is held to
// it, and a missing or unreadable one takes its default, with one line
// naming the room, the section and the key.
//
// The hook's body lives in picture pixels: it starts where the hook is
// drawn in the picture, and the hook is drawn at the screen form of the
// body, so a room shown shifted or zoomed does not make the hook jump; the
// hook lands once its picture y passes "miny", or once the engine holds its
// body (a step run away, or the edge of the scene). Without [Timers] the
// light never changes and the reward never shows; without [Kruk] the hook
// lands at the picture's foot; without [PhysEngine] the engine's own gravity
// and wind hold. A room without "KRUK" or "PULT" is an ordinary room (logged
// once when built); a missing light or reward item is left out.
class cWarehouseRoom : public CRoomBase {
public:
    static constexpr const char* kHook = "KRUK";
    static constexpr const char* kPanel = "PULT";
    static constexpr const char* kReward = "LASTWIN_ITEM";
    static constexpr const char* kFallSound = "warehouse_hook_falloff";
    // The longest time [Timers] may give, in seconds.
    static constexpr float kLongestTime = 600.0f;

    // The hook and where it lands.
    struct KRUCK {
        CSpyItem* item = nullptr;
        // Picture pixels.
        int miny = 0;
        PHYSICS::cPhysicsManager physics;
    };

    // The room's own part of a record, the hook as its full name.
    struct Record {
        PHYSICS::cPhysicsManager::Record physics;
        cSimpleTimer::Record rayTimer;
        std::string hook;
        bool flag = false;
        cSimpleTimer::Record winTimer;
    };
    // False, with the reader failed, when it is cut short or a body or a
    // timer is refused.
    static bool ReadRecord(SaveReader& in, Record& record);

    cWarehouseRoom();
    ~cWarehouseRoom() override;

    static std::string GetClassStaticName() { return "WarehouseRoom"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    // A record whose part is refused changes nothing of the room: bodies
    // other than the hook's, or a hook that is not the room's own.
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;
    void AfterLoadInit() override;
    void Reset() override;
    STATE FrameMove(float dt, bool paused) override;

    bool HandleOnEndTimer(const GUI::EventArgs& args);
    bool HandleOnEndWinTimer(const GUI::EventArgs& args);

    bool IsUsable() const { return m_usable; }
    const cSimpleTimer& GetRayTimer() const { return m_rayTimer; }
    const cSimpleTimer& GetWinTimer() const { return m_winTimer; }
    const cItemsAsOne& GetRay() const { return m_ray; }
    const KRUCK& GetHook() const { return m_hook; }
    CSpyItem* GetPanel() const { return m_panel; }
    float GetMinTime() const { return m_minTime; }
    float GetMaxTime() const { return m_maxTime; }
    float GetMinLuchTime() const { return m_minLuchTime; }
    float GetMaxLuchTime() const { return m_maxLuchTime; }

private:
    // Keeps the hook's body where the hook's screen form can be saved.
    void KeepInScene();
    // Why a record ReadRecord read cannot be this room's, or "": bodies
    // other than the hook's, a hook reference that is not the room's hook
    // (one that names nothing included), a body drawn outside the scene.
    std::string CheckRecord(const Record& record) const;

    // Kept in the record and cleared at Reset; nothing else reads it.
    bool m_flag = false;
    bool m_hasTimers = false;
    // The hook's body as the first Reset read it, which every Reset restores.
    PHYSICS::cPhysicsManager::Record m_builtBodies;
    bool m_firstReset = true;
    // Built with the hook and the panel; without either the crane is an
    // ordinary room.
    bool m_usable = false;
    cSimpleTimer m_rayTimer;
    cSimpleTimer m_winTimer;
    cReSizeAndZoomAdapter m_adapter;
    cItemsAsOne m_ray;
    CSpyItem* m_panel = nullptr;
    CSpyItem* m_reward = nullptr;
    KRUCK m_hook;
    float m_minTime = 0;
    float m_maxTime = 0;
    float m_minLuchTime = 0;
    float m_maxLuchTime = 0;
    // Seconds of the fall's sound; 0 without it.
    float m_fallLength = 0;
};
