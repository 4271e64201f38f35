/*
 * Steps named point masses under gravity, a wind and a friction law of each body's own, and reads,
 * bounds, saves and loads their states. AddItem and ReadEngine take the bodies and surroundings
 * from an options file. HoldUnsteppableLaws then turns laws that the explicit step would run away
 * with into linear ones, and Reset copies each start state into the current one. Update advances
 * current states through CalcNextPosition, keeping a step only when it stays finite and in bounds,
 * and otherwise locking the body. Records pass through PHOBJ::SaveSelf and LoadSelf, and a whole
 * Record is read before SetRecord replaces every body.
 */
#include "game/puzzles/kit/physics/cPhysicsManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/puzzles/kit/common/cPuzzleSettings.h"
#include "game/save/SaveValues.h"
#include "game/scene/CSpyObject.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/kernel/aLog.h"
#include "vorn/kernel/a_random.h"

namespace PHYSICS {

namespace {

// A body's name, start and current states and locked flag take at least this.
constexpr size_t kMinBodyBytes = 1 + 36 + 36 + 1;

// Ties the bodies' coordinate bounds to the range the scene's objects are saved in; changing
// either pair without the other stops the build.
static_assert(kMinCoord == CSpyObject::kMinSavedCoordinate && kMaxCoord == CSpyObject::kMaxSavedCoordinate,
              "a body lies where the scene's objects can be saved");

// Inclusive at both ends. A NaN fails every comparison, so it lies within nothing.
bool within(float v, float lo, float hi) { return v >= lo && v <= hi; }
bool within(const D3DXVECTOR2& v, const D3DXVECTOR2& lo, const D3DXVECTOR2& hi) {
    return within(v.x, lo.x, hi.x) && within(v.y, lo.y, hi.y);
}
// Also false for a NaN component, since fabs keeps it NaN.
bool speedWithin(const D3DXVECTOR2& v) { return std::fabs(v.x) <= kMaxSpeed && std::fabs(v.y) <= kMaxSpeed; }

const char* const kLawWords[] = {"LINE", "SQR", "TRIPLE", "QWAD", "EXP"};

// The speed, relative to the air, at which the law's braking balances
// gravity `g` on a body of mass `m`; infinite without friction.
double balancingSpeed(PHOBJ::FRICTION kind, double k, double m, double g) {
    // Also catches a NaN coefficient. With m = 5, g = 9.81 and k = 2 the ratio is 24.525: LINE
    // balances at 24.5, SQR at about 4.95 and EXP at log1p(24.525), about 3.24.
    if (!(k > 0)) return HUGE_VAL;
    const double ratio = m * g / k;
    switch (kind) {
        case PHOBJ::LINE: return ratio;
        case PHOBJ::SQR: return std::sqrt(ratio);
        case PHOBJ::TRIPLE: return std::cbrt(ratio);
        case PHOBJ::QWAD: return std::sqrt(std::sqrt(ratio));
        case PHOBJ::EXP: return std::log1p(ratio);
    }
    return ratio;
}

// How fast the law's braking grows with the speed at speed v.
double brakingSlope(PHOBJ::FRICTION kind, double k, double v) {
    // Each case is the derivative in v of calc_friction's force for that law; for example SQR's k
    // v^2 gives 2 k v, and the final 1 matches calc_friction's fallback of v.
    switch (kind) {
        case PHOBJ::LINE: return k;
        case PHOBJ::SQR: return 2 * k * v;
        case PHOBJ::TRIPLE: return 3 * k * v * v;
        case PHOBJ::QWAD: return 4 * k * v * v * v;
        case PHOBJ::EXP: return k * std::exp(v);
    }
    return 1;
}

}  // namespace

void PHOBJ::SaveSelf(SaveWriter& out) const {
    ::BasePutValue(out, friction);
    ::PutValue(out, mass);
    ::PutValue(out, frict_kf);
    ::PutValue(out, speed);
    ::PutValue(out, angle);
    ::PutValue(out, coord);
}

// Every field is read into locals and checked before any is stored, so a refused state leaves the
// body as it was. The order matches SaveSelf: friction as int32, mass, coefficient, speed, angle,
// coord.
bool PHOBJ::LoadSelf(SaveReader& in) {
    int32_t kind = 0;
    float readMass = 0, readKf = 0;
    D3DXVECTOR2 readSpeed, readAngle, readCoord;
    if (!::GetValue(in, kind) || !::GetValue(in, readMass) || !::GetValue(in, readKf) || !::GetValue(in, readSpeed) ||
        !::GetValue(in, readAngle) || !::GetValue(in, readCoord))
        return false;
    // The FRICTION values run from 0 to 4 without gaps, so this test admits exactly the five laws.
    if (kind < LINE || kind > EXP) {
        in.fail("a body's friction law " + std::to_string(kind) + " is none of the five");
        return false;
    }
    if (!kit::finite(readMass) || !kit::finite(readKf) || !kit::finite(readSpeed) || !kit::finite(readAngle) ||
        !kit::finite(readCoord)) {
        in.fail("a body's state holds a number that is not finite");
        return false;
    }
    // What the settings and the steps never give: every step divides by the
    // mass, and the place reaches the scene's objects' records.
    if (!within(readMass, kMinMass, kMaxMass) || !within(readKf, 0, kMaxFriction)) {
        in.fail("a body's mass or friction coefficient is out of range");
        return false;
    }
    // The angle is only checked to be finite; the step never reads it.
    if (!speedWithin(readSpeed) || !within(readCoord, {kMinCoord, kMinCoord}, {kMaxCoord, kMaxCoord})) {
        in.fail("a body's speed or place is out of range");
        return false;
    }
    friction = static_cast<FRICTION>(kind);
    mass = readMass;
    frict_kf = readKf;
    speed = readSpeed;
    angle = readAngle;
    coord = readCoord;
    return true;
}

// CalcNextPosition passes the relative speed floored at 0.3, so v is never negative there. For
// example, QWAD with k = 2 at v = 3 brakes with 2 * 81 = 162.
float calc_friction(PHOBJ::FRICTION kind, float k, float v) {
    switch (kind) {
        case PHOBJ::LINE: return k * v;
        case PHOBJ::SQR: return k * v * v;
        case PHOBJ::TRIPLE: return k * v * v * v;
        case PHOBJ::QWAD: return k * v * v * v * v;
        case PHOBJ::EXP: return (std::exp(v) - 1) * k;
    }
    return v;
}

void CalcNextPosition(PHOBJ& body, const ENG_INFO& engine, float dt) {
    // Braking acts on the speed relative to the air, so a body at rest in a wind of (10, 0) is
    // pushed along +x.
    const D3DXVECTOR2 r = body.speed - engine.wind_speed;
    // The squares in double, and the root too: a relative speed whose
    // squares pass the float range still has a magnitude that fits.
    const double squares = static_cast<double>(r.x) * r.x + static_cast<double>(r.y) * r.y;
    // The floor keeps the direction term r / m finite when the body moves
    // with the air.
    const float m = std::max(static_cast<float>(std::sqrt(squares)), 0.3f);
    const float f = calc_friction(body.friction, body.frict_kf, m);
    // The force f points against r: r / m gives its direction (shortened when the floor applies),
    // and dividing by the mass gives the acceleration; gravity adds only along y. At rest in a
    // wind of (10, 0), LINE with k 1 and mass 5 gives r = (-10, 0), m = 10, f = 10, so ax = 2 and
    // ay = 9.81.
    const float ax = 0 - f * r.x / m / body.mass;
    const float ay = engine.g - f * r.y / m / body.mass;
    // Each coordinate uses the speed from the start of the step plus half the acceleration times
    // dt, so it must move before its speed changes. With ax = 2 and dt = 0.1, x moves by 0.01 and
    // speed.x becomes 0.2.
    body.coord.x += (0.5f * ax * dt + body.speed.x) * dt;
    body.speed.x += ax * dt;
    body.coord.y += (0.5f * ay * dt + body.speed.y) * dt;
    body.speed.y += ay * dt;
}

float GetValue(const std::string& key, bool sectionFound, aOptionsFile& ini, float defaultValue,
               const std::string& roomName) {
    // Once the section is found, the key is read with the whole float range as its bounds, so only
    // a missing key or a value that is not a finite number falls back.
    if (!sectionFound) return defaultValue;
    constexpr float kAny = std::numeric_limits<float>::max();
    return cPuzzleSettings(ini, roomName).GetOptionalFloatIn(key, -kAny, kAny, defaultValue);
}

cPhysicsManager::cPhysicsManager() {
    engine.wind_speed = D3DXVECTOR2(10, 0);
    engine.g = 9.81f;
}

void cPhysicsManager::SaveSelf(SaveWriter& out, const cItemsSaver&) const {
    // A uint32 count, then the bodies in the map's name order; the saver is not used.
    out.putU32(static_cast<uint32_t>(m_items.size()));
    for (const auto& [name, item] : m_items) {
        ::PutValue(out, name);
        item->start.SaveSelf(out);
        item->current.SaveSelf(out);
        ::PutValue(out, item->locked);
    }
}

bool cPhysicsManager::ReadRecord(SaveReader& in, Record& record) {
    uint32_t count = 0;
    if (!in.getCount(count, kMinBodyBytes)) return false;
    // The bodies fill a local record, which is moved out only after every body has been read, so
    // on failure the caller's record keeps its contents.
    Record read;
    read.bodies.resize(count);
    for (Record::Body& body : read.bodies) {
        if (!::GetValue(in, body.name) || !body.start.LoadSelf(in) || !body.current.LoadSelf(in) ||
            !::GetValue(in, body.locked))
            return false;
    }
    record = std::move(read);
    return true;
}

bool cPhysicsManager::LoadSelf(SaveReader& in, const cItemsLoader&) {
    Record record;
    if (!ReadRecord(in, record)) return false;
    // SetRecord runs only after the whole record has been read, so a refused record leaves every
    // body as it was.
    SetRecord(record);
    return true;
}

void cPhysicsManager::SetRecord(const Record& record) {
    // Each new ITEM_INFO starts with diverged and held false. A name repeated in the record keeps
    // its last body.
    m_items.clear();
    for (const Record::Body& body : record.bodies) {
        auto item = std::make_unique<ITEM_INFO>();
        item->start = body.start;
        item->current = body.current;
        item->locked = body.locked;
        m_items[body.name] = std::move(item);
    }
}

cPhysicsManager::Record cPhysicsManager::GetRecord() const {
    Record record;
    for (const auto& [name, item] : m_items) record.bodies.push_back({name, item->start, item->current, item->locked});
    return record;
}

bool cPhysicsManager::HasBodiesOf(const Record& record) const {
    // Checking the sizes first means the walk never passes the map's end. Map names are distinct
    // and sorted, so a record with a repeated or misordered name fails at the first mismatch.
    if (record.bodies.size() != m_items.size()) return false;
    auto own = m_items.begin();
    for (const Record::Body& body : record.bodies) {
        if (body.name != own->first) return false;
        ++own;
    }
    return true;
}

void cPhysicsManager::AddItem(const std::string& name, aOptionsFile& ini) {
    const bool found = ini.goSectionByName(name);
    auto item = std::make_unique<ITEM_INFO>();
    PHOBJ& body = item->start;
    const cPuzzleSettings settings(ini, m_roomName);
    // Every key of a body may be left out. The random defaults are drawn
    // whether the key is there or not, so a body takes the same numbers from
    // the generator with any section; the bounds are those a record of the
    // body is read with.
    const auto read = [&](const char* key, float lo, float hi, float fallback) {
        return found ? settings.GetOptionalFloatIn(key, lo, hi, fallback) : fallback;
    };
    constexpr float kAny = std::numeric_limits<float>::max();
    // Mass is read unbounded first, so a value at or below 0, or one that is not a number, is
    // replaced by 5 with its own line before HoldIn clamps it. For example 0 becomes 5, and 0.0001
    // is held to 0.001.
    body.mass = read("mass", -kAny, kAny, 5);
    if (!(body.mass > 0)) {
        // Every step divides by the mass.
        a_log("cPhysicsManager. Room <%s>, body \"%s\": mass %g is not above 0, read as 5", m_roomName.c_str(),
              name.c_str(), static_cast<double>(body.mass));
        body.mass = 5;
    }
    body.mass = settings.HoldIn("mass", body.mass, kMinMass, kMaxMass);
    // Each fallback's a_randf call runs as an argument before read, so these five draws happen in
    // this order for every body.
    body.frict_kf = read("frict_kf", 0, kMaxFriction, a_randf(1));
    body.angle.x = read("angle.x", -kAny, kAny, a_randf(10) - 10);
    body.angle.y = read("angle.y", -kAny, kAny, a_randf(10));
    body.speed.x = read("speed.x", -kMaxSpeed, kMaxSpeed, a_randf(10) - 10);
    body.speed.y = read("speed.y", -kMaxSpeed, kMaxSpeed, a_randf(10));
    body.coord.x = read("coord.x", kMinCoord, kMaxCoord, 0);
    body.coord.y = read("coord.y", kMinCoord, kMaxCoord, 0);
    // LINE is the default. The word must match an entry of kLawWords exactly, case included, and
    // its position gives the law.
    body.friction = PHOBJ::LINE;
    if (found && ini.isKeyExistInCurrentSection("friction")) {
        const std::string word = ini.getFromCurrentSection("friction");
        const auto at = std::find(std::begin(kLawWords), std::end(kLawWords), word);
        if (at != std::end(kLawWords)) {
            body.friction = static_cast<PHOBJ::FRICTION>(at - std::begin(kLawWords));
        } else {
            a_log("cPhysicsManager. Room <%s>, body \"%s\": friction \"%s\" is none of LINE, SQR, TRIPLE, QWAD, EXP; "
                  "read as LINE",
                  m_roomName.c_str(), name.c_str(), word.c_str());
        }
    }
    // A body of the same name is replaced, and the new item starts unlocked.
    m_items[name] = std::move(item);
}

void cPhysicsManager::ReadEngine(aOptionsFile& ini) {
    // Without the section, the constructor's values (or those of an earlier read) stay, and the
    // line reports them.
    if (!ini.goSectionByName("PhysEngine")) {
        a_log("cPhysicsManager. Room <%s>: no section [PhysEngine]: gravity %g and wind %g,%g", m_roomName.c_str(),
              static_cast<double>(engine.g), static_cast<double>(engine.wind_speed.x),
              static_cast<double>(engine.wind_speed.y));
        return;
    }
    const cPuzzleSettings settings(ini, m_roomName);
    // Each key's default is the engine's current value, so a missing key keeps it.
    engine.g = settings.GetFloatIn("engine.g", kMinGravity, kMaxGravity, engine.g);
    engine.wind_speed.x = settings.GetFloatIn("engine.wind_speed.x", -kMaxWind, kMaxWind, engine.wind_speed.x);
    engine.wind_speed.y = settings.GetFloatIn("engine.wind_speed.y", -kMaxWind, kMaxWind, engine.wind_speed.y);
}

void cPhysicsManager::HoldUnsteppableLaws(float longestStep) {
    const double step = longestStep;
    for (auto& [name, item] : m_items) {
        PHOBJ& body = item->start;
        // Only start states are examined and changed; Reset later copies them into play.
        const double mass = body.mass, k = body.frict_kf;
        const D3DXVECTOR2 relative = body.speed - engine.wind_speed;
        // The body's relative speed runs from its start towards the speed
        // where braking balances gravity: the fastest of the two is where
        // the braking grows most steeply.
        const double fastest = std::max(std::hypot(static_cast<double>(relative.x), static_cast<double>(relative.y)),
                                        balancingSpeed(body.friction, k, mass, engine.g));
        // e^v passes the float range at a speed of about 88, whatever the
        // coefficient (0 times infinity is no number either).
        const bool overflows = body.friction == PHOBJ::EXP && !(fastest < 88);
        // A step that takes away no more than the speed's own excess over
        // the balance cannot overshoot it.
        if (!overflows && (!(k > 0) || brakingSlope(body.friction, k, fastest) * step / mass <= 1)) continue;
        // Take mass 5, step 0.1, g 9.81 and a body at rest in a wind of (10, 0). SQR with k 1
        // balances at about 7, so the fastest speed is the relative speed 10, with slope 20, and
        // 20 * 0.1 / 5 = 0.4 keeps the law. With k 10 the slope is 200, giving 4, so the law turns
        // LINE.
        const PHOBJ::FRICTION law = body.friction;
        body.friction = PHOBJ::LINE;
        // A LINE body reaching here already has k * step / mass above 1, so k becomes mass / step
        // (5 / 0.1 = 50). A steeper law turned LINE keeps its k when that product is at most 1, as
        // with k 10 above (0.2).
        if (k * step / mass > 1) body.frict_kf = static_cast<float>(mass / step);
        a_log(
            "cPhysicsManager. Room <%s>, body \"%s\": friction %s with k %g and mass %g cannot be stepped in frames "
            "of up to %g s; read as LINE with k %g",
            m_roomName.c_str(), name.c_str(), kLawWords[law], k, mass, step, static_cast<double>(body.frict_kf));
    }
}

void cPhysicsManager::Reset() {
    for (auto& [name, item] : m_items) {
        // Clears all three flags, so a held body moves again and its next hold is logged.
        item->current = item->start;
        item->locked = false;
        item->diverged = false;
        item->held = false;
    }
}

void cPhysicsManager::SetBounds(const D3DXVECTOR2& least, const D3DXVECTOR2& most) {
    m_least = least;
    m_most = most;
}

void cPhysicsManager::Update(float dt) {
    for (auto& [name, item] : m_items) {
        if (item->locked) continue;
        // The step runs on a copy, so a refused step leaves the current state as the last good
        // frame left it.
        PHOBJ next = item->current;
        CalcNextPosition(next, engine, dt);
        const bool finite = kit::finite(next.coord) && kit::finite(next.speed);
        if (finite && speedWithin(next.speed) && within(next.coord, m_least, m_most)) {
            item->current = next;
            continue;
        }
        // Such numbers would reach the items' positions and records.
        item->locked = true;
        // Only Reset clears held, so a body unlocked with LockItem and then held again logs
        // nothing the second time.
        if (!item->held)
            a_log("cPhysicsManager. Room <%s>, body \"%s\": a step of %g s leaves %s; held at %g,%g",
                  m_roomName.c_str(), name.c_str(), static_cast<double>(dt),
                  !finite                    ? "no finite position or speed"
                  : !speedWithin(next.speed) ? "a speed above the engine's bounds"
                                             : "the scene's bounds",
                  static_cast<double>(item->current.coord.x), static_cast<double>(item->current.coord.y));
        item->held = true;
        // diverged stays set once a step fails to be finite; held also covers speed and bounds
        // failures.
        item->diverged = item->diverged || !finite;
    }
}

cPhysicsManager::ITEM_INFO* cPhysicsManager::Find(const std::string& name) {
    const auto at = m_items.find(name);
    return at == m_items.end() ? nullptr : at->second.get();
}

const cPhysicsManager::ITEM_INFO* cPhysicsManager::GetItem(const std::string& name) const {
    const auto at = m_items.find(name);
    return at == m_items.end() ? nullptr : at->second.get();
}

void cPhysicsManager::LockItem(const std::string& name, bool lock) {
    // A locked body is skipped by Update until it is unlocked here or by Reset.
    if (ITEM_INFO* item = Find(name)) item->locked = lock;
}

void cPhysicsManager::SetItemCoord(const std::string& name, const D3DXVECTOR2& position) {
    if (ITEM_INFO* item = Find(name)) item->current.coord = position;
}

D3DXVECTOR2 cPhysicsManager::GetItemCoord(const std::string& name) const {
    const ITEM_INFO* item = GetItem(name);
    return item ? item->current.coord : D3DXVECTOR2();
}

bool cPhysicsManager::IsLocked(const std::string& name) const {
    const ITEM_INFO* item = GetItem(name);
    return item && item->locked;
}

bool cPhysicsManager::IsHeld(const std::string& name) const {
    const ITEM_INFO* item = GetItem(name);
    return item && item->held;
}

D3DXVECTOR2 cPhysicsManager::GetMinCoord() const {
    if (m_items.empty()) return D3DXVECTOR2();
    // Starting from the first body keeps the result a real coordinate. x and y are taken
    // separately, so bodies at (1, 5) and (3, 2) give (1, 2).
    D3DXVECTOR2 least = m_items.begin()->second->current.coord;
    for (const auto& [name, item] : m_items) {
        least.x = std::min(least.x, item->current.coord.x);
        least.y = std::min(least.y, item->current.coord.y);
    }
    return least;
}

std::vector<std::string> cPhysicsManager::GetNames() const {
    std::vector<std::string> names;
    names.reserve(m_items.size());
    for (const auto& [name, item] : m_items) names.push_back(name);
    return names;
}

}  // namespace PHYSICS
