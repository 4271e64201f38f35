#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "device/D3DXVECTOR2.h"
#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"

class aOptionsFile;

// Point masses that fall under a constant gravity (+y, down the screen),
// drift in a constant wind and are braked by a friction law of their own.
// The engine knows no scene items: a room reads each body's coordinate in
// its frame and places its items there.
//
//   m_physics.SetRoomName(GetName());          // for the log lines
//   m_physics.ReadEngine(m_settings);          // [PhysEngine]
//   m_physics.AddItem("KRUK", m_settings);     // the body of section [KRUK]
//   m_physics.HoldUnsteppableLaws(PHYSICS::kLongestStep);
//   m_physics.Reset();                         // the bodies take their start
//   m_physics.Update(dt);                      // every frame while it moves
//   item->SetCoord(m_physics.GetItemCoord("KRUK"));
//
// What a body may hold is bounded alike in the settings, in a record and in
// play, so that whatever a room writes, its record and its items' records
// take back: a place the scene's objects can be saved at, a speed that
// crosses that range in under a second, a mass and a friction coefficient a
// step can divide and multiply by.
namespace PHYSICS {

constexpr float kMinCoord = -32768.0f;
constexpr float kMaxCoord = 32767.0f;
constexpr float kMaxSpeed = 100000.0f;
constexpr float kMinMass = 0.001f;
constexpr float kMaxMass = 1000000.0f;
constexpr float kMaxFriction = 1000000.0f;
// The surroundings: gravity must pull down (a room waits for its bodies to
// fall), the wind is bounded as a body's speed less than tenfold.
constexpr float kMinGravity = 1.0f;
constexpr float kMaxGravity = 100000.0f;
constexpr float kMaxWind = 10000.0f;
// The longest frame a room expects to step at once, in seconds.
constexpr float kLongestStep = 0.1f;

// The state of one body.
class PHOBJ {
public:
    enum FRICTION : int32_t { LINE = 0, SQR = 1, TRIPLE = 2, QWAD = 3, EXP = 4 };

    // 36 bytes: friction, mass, frict_kf, speed, angle, coord.
    virtual void SaveSelf(SaveWriter& out) const;
    // False, with the reader failed and the body unchanged, when the state is
    // cut short, its friction is none of the five laws, a number is not
    // finite, or the mass, the friction coefficient, a speed or the place lies
    // outside the bounds above.
    virtual bool LoadSelf(SaveReader& in);

    FRICTION friction = LINE;
    float mass = 5;
    float frict_kf = 0;
    D3DXVECTOR2 speed;  // units per second
    D3DXVECTOR2 angle;  // read and kept, not used by the step
    D3DXVECTOR2 coord;
};

// The surroundings every body moves in.
struct ENG_INFO {
    D3DXVECTOR2 wind_speed;  // the velocity of the air
    float g = 0;             // the acceleration along +y
};

// The braking force of a law at speed v: k v, k v^2, k v^3, k v^4 or
// k (e^v - 1); a kind outside the five gives v.
float calc_friction(PHOBJ::FRICTION kind, float k, float v);

// One step of dt seconds of one body, its friction taken from the speed at
// the start of the step. It may leave numbers that are not finite (a law run
// away); cPhysicsManager::Update holds such a body.
void CalcNextPosition(PHOBJ& body, const ENG_INFO& engine, float dt);

// A number of the current section of `ini`: its value when the section was
// found and holds the key, else `defaultValue`. A value that is not one
// finite number is logged with the room, the section and the key and gives
// the default too.
float GetValue(const std::string& key, bool sectionFound, aOptionsFile& ini, float defaultValue,
               const std::string& roomName = std::string());

// Named bodies in name order.
class cPhysicsManager {
public:
    struct ITEM_INFO {
        PHOBJ start;
        PHOBJ current;
        bool locked = false;
        // A step left it with numbers that are not finite (logged once).
        bool diverged = false;
        // The engine locked it: a step would have left it with numbers that
        // are not finite, a speed above kMaxSpeed or a place outside the
        // bounds (logged once).
        bool held = false;
    };

    // A record's bodies, in the order it holds them.
    struct Record {
        struct Body {
            std::string name;
            PHOBJ start;
            PHOBJ current;
            bool locked = false;
        };
        std::vector<Body> bodies;
    };
    // False, with the reader failed, when the record is cut short or a body's
    // state is refused (see PHOBJ::LoadSelf).
    static bool ReadRecord(SaveReader& in, Record& record);

    // No bodies, wind (10, 0), gravity 9.81.
    cPhysicsManager();
    cPhysicsManager(const cPhysicsManager&) = delete;
    cPhysicsManager& operator=(const cPhysicsManager&) = delete;

    // The bodies' count, then each body in name order: its name, its start
    // and current states and its locked flag. The surroundings are not kept.
    virtual void SaveSelf(SaveWriter& out, const cItemsSaver& saver) const;
    // Replaces every body by the record's; false, and nothing changed, when
    // the record is refused.
    virtual bool LoadSelf(SaveReader& in, const cItemsLoader& loader);

    // The room named in the log lines.
    void SetRoomName(const std::string& roomName) { m_roomName = roomName; }

    // Reads the body from the section `name` of `ini` (missing keys and a
    // missing section give defaults) and enters it unlocked, replacing a body
    // of that name. Only its start state is read: the body takes it at the
    // next Reset. A number outside the bounds above is held to them, with a
    // line.
    void AddItem(const std::string& name, aOptionsFile& ini);
    // Reads `engine` from the section [PhysEngine] of `ini`: "engine.g" in
    // kMinGravity..kMaxGravity, "engine.wind_speed.x" and ".y" in
    // -kMaxWind..kMaxWind. Without the section, or a key, the engine keeps
    // its own value; that, a value that is no number and one held to its
    // range each give one line naming the room, the section and the key.
    void ReadEngine(aOptionsFile& ini);
    // The explicit step brakes by the friction of the speed at the start of
    // a step: a law that grows steeply enough overshoots the speed where it
    // balances gravity and runs away within a few frames. Every body whose
    // start state cannot be stepped in frames of up to `longestStep`
    // seconds in the current engine is read as LINE, its coefficient held to
    // what such a step takes, with one line each. Call after ReadEngine and
    // the bodies' AddItem, before Reset.
    void HoldUnsteppableLaws(float longestStep);
    // Every body back to its start state, unlocked.
    void Reset();
    // One step of every unlocked body, in name order. A body that the step
    // would leave with a coordinate or speed that is not finite, a speed
    // above kMaxSpeed or a coordinate outside the bounds keeps its last
    // state and is held: locked, logged once.
    void Update(float dt);
    // Where Update keeps the bodies: from `least` to `most` on each axis; at
    // first kMinCoord to kMaxCoord. A room shown shifted or zoomed sets the
    // picture box whose screen form its items can be saved at.
    void SetBounds(const D3DXVECTOR2& least, const D3DXVECTOR2& most);

    // The following pass over names no body has.
    void LockItem(const std::string& name, bool lock);
    // Moves the body; its speed stays.
    void SetItemCoord(const std::string& name, const D3DXVECTOR2& position);
    // (0, 0) for a name no body has.
    D3DXVECTOR2 GetItemCoord(const std::string& name) const;
    // The smallest x and, apart, the smallest y of the bodies' coordinates;
    // (0, 0) with no bodies.
    D3DXVECTOR2 GetMinCoord() const;
    void ClearItems() { m_items.clear(); }

    // Null for a name no body has.
    const ITEM_INFO* GetItem(const std::string& name) const;
    bool IsLocked(const std::string& name) const;
    // Whether Update held the body (see ITEM_INFO::held).
    bool IsHeld(const std::string& name) const;
    // The names in name order.
    std::vector<std::string> GetNames() const;
    size_t GetCount() const { return m_items.size(); }
    // Whether the record holds exactly these bodies: the same names, in
    // name order, each once.
    bool HasBodiesOf(const Record& record) const;
    // Replaces every body by the record's (a later body of a name replaces
    // an earlier one).
    void SetRecord(const Record& record);
    // The bodies as a record holds them, in name order.
    Record GetRecord() const;

    ENG_INFO engine;

private:
    ITEM_INFO* Find(const std::string& name);

    std::map<std::string, std::unique_ptr<ITEM_INFO>> m_items;
    std::string m_roomName;
    D3DXVECTOR2 m_least{kMinCoord, kMinCoord};
    D3DXVECTOR2 m_most{kMaxCoord, kMaxCoord};
};

}  // namespace PHYSICS
