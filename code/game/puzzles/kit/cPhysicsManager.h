#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "device/D3DXVECTOR2.h"
#include "game/puzzles/kit/cItemsLoader.h"
#include "game/puzzles/kit/cItemsSaver.h"

class aOptionsFile;

// Point masses that fall under a constant gravity (+y, down the screen),
// drift in a constant wind and are braked by a friction law of their own.
// The engine knows no scene items: a room reads each body's coordinate in
// its frame and places its items there.
//
//   m_physics.SetRoomName(GetName());          // for the log lines
//   m_physics.engine.g = 900;
//   m_physics.AddItem("KRUK", m_settings);     // the body of section [KRUK]
//   m_physics.Reset();                         // the bodies take their start
//   m_physics.Update(dt);                      // every frame while it moves
//   item->SetCoord(m_physics.GetItemCoord("KRUK"));
namespace PHYSICS {

// The state of one body.
class PHOBJ {
public:
    enum FRICTION : int32_t { LINE = 0, SQR = 1, TRIPLE = 2, QWAD = 3, EXP = 4 };

    // 36 bytes: friction, mass, frict_kf, speed, angle, coord.
    virtual void SaveSelf(SaveWriter& out) const;
    // False, with the reader failed and the body unchanged, when the state is
    // cut short, its friction is none of the five laws or a number is not
    // finite.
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
    // next Reset.
    void AddItem(const std::string& name, aOptionsFile& ini);
    // Every body back to its start state, unlocked.
    void Reset();
    // One step of every unlocked body, in name order. A body that the step
    // would leave with a coordinate or speed that is not finite keeps its
    // last state and is locked.
    void Update(float dt);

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
    // The names in name order.
    std::vector<std::string> GetNames() const;
    size_t GetCount() const { return m_items.size(); }
    // Whether the record holds exactly these bodies: the same names, in
    // name order, each once.
    bool HasBodiesOf(const Record& record) const;
    // Replaces every body by the record's (a later body of a name replaces
    // an earlier one).
    void SetRecord(const Record& record);

    ENG_INFO engine;

private:
    ITEM_INFO* Find(const std::string& name);

    std::map<std::string, std::unique_ptr<ITEM_INFO>> m_items;
    std::string m_roomName;
};

}  // namespace PHYSICS
