/*
 * Simulates named bodies that fall under gravity and are pushed by the air, each with its own
 * friction law. AddItem takes a body's start state from its options section, or from defaults
 * (some of them random). Reset copies every start state to the current one, and Update steps each
 * unlocked body, locking any body whose step gives a value that is not finite. Bodies are kept by
 * name in m_items; saving writes each body's start and current state and its locked flag, and
 * loading reads the whole record before replacing the bodies.
 */
#include "game/puzzles/kit/cPhysicsManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "game/puzzles/kit/cPuzzleSettings.h"
#include "game/save/SaveValues.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/kernel/aLog.h"
#include "vorn/kernel/a_random.h"

namespace PHYSICS {

namespace {

// A body's name, start and current states and locked flag take at least this.
constexpr size_t kMinBodyBytes = 1 + 36 + 36 + 1;

// NaN and infinities both fail.
bool isFinite(const D3DXVECTOR2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

// In the order LoadSelf reads them: friction law, mass, friction factor, speed, angle, position.
void PHOBJ::SaveSelf(SaveWriter& out) const {
    ::BasePutValue(out, friction);
    ::PutValue(out, mass);
    ::PutValue(out, frict_kf);
    ::PutValue(out, speed);
    ::PutValue(out, angle);
    ::PutValue(out, coord);
}

// Everything is read into locals, so a refused record leaves the body as it was.
bool PHOBJ::LoadSelf(SaveReader& in) {
    int32_t kind = 0;
    float readMass = 0, readKf = 0;
    D3DXVECTOR2 readSpeed, readAngle, readCoord;
    if (!::GetValue(in, kind) || !::GetValue(in, readMass) || !::GetValue(in, readKf) || !::GetValue(in, readSpeed) ||
        !::GetValue(in, readAngle) || !::GetValue(in, readCoord))
        return false;
    // The laws are taken as the contiguous range LINE to EXP.
    if (kind < LINE || kind > EXP) {
        in.fail("a body's friction law " + std::to_string(kind) + " is none of the five");
        return false;
    }
    if (!std::isfinite(readMass) || !std::isfinite(readKf) || !isFinite(readSpeed) || !isFinite(readAngle) ||
        !isFinite(readCoord)) {
        in.fail("a body's state holds a number that is not finite");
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

// Force against a relative speed v: with k 0.5 and v 4, LINE gives 2 and SQR gives 8.
float calc_friction(PHOBJ::FRICTION kind, float k, float v) {
    switch (kind) {
        case PHOBJ::LINE: return k * v;
        case PHOBJ::SQR: return k * v * v;
        case PHOBJ::TRIPLE: return k * v * v * v;
        case PHOBJ::QWAD: return k * v * v * v * v;
        // Less 1, so that like the powers it gives no force at rest.
        case PHOBJ::EXP: return (std::exp(v) - 1) * k;
    }
    return v;
}

void CalcNextPosition(PHOBJ& body, const ENG_INFO& engine, float dt) {
    const D3DXVECTOR2 r = body.speed - engine.wind_speed;
    // The squares in double, and the root too: a relative speed whose
    // squares pass the float range still has a magnitude that fits.
    const double squares = static_cast<double>(r.x) * r.x + static_cast<double>(r.y) * r.y;
    // The floor keeps the direction term r / m finite when the body moves
    // with the air.
    const float m = std::max(static_cast<float>(std::sqrt(squares)), 0.3f);
    const float f = calc_friction(body.friction, body.frict_kf, m);
    // The force points against r, and r / m is its direction. With r (3, 4), m 5, LINE, k 1 and
    // mass 5: f is 5, ax is -0.6 and ay is g - 0.8.
    const float ax = 0 - f * r.x / m / body.mass;
    const float ay = engine.g - f * r.y / m / body.mass;
    // A constant-acceleration step: the position uses the speed from before the step plus half the
    // acceleration, so it must come before the speed update. From rest with ay 9.81 and dt 0.1, y
    // grows by 0.04905 and the speed becomes 0.981.
    body.coord.x += (0.5f * ax * dt + body.speed.x) * dt;
    body.speed.x += ax * dt;
    body.coord.y += (0.5f * ay * dt + body.speed.y) * dt;
    body.speed.y += ay * dt;
}

float GetValue(const std::string& key, bool sectionFound, aOptionsFile& ini, float defaultValue,
               const std::string& roomName) {
    // No section, no key, or text that does not parse (which is logged) all give the default,
    // which the caller has already worked out.
    if (!sectionFound || !ini.isKeyExistInCurrentSection(key)) return defaultValue;
    const std::string text = ini.getFromCurrentSection(key);
    float value = 0;
    if (cPuzzleSettings::ParseFloat(text, value)) return value;
    a_log("cPhysicsManager. Room <%s>, section [%s]: key \"%s\" is not a number (\"%s\"), read as %g",
          roomName.c_str(), ini.getCurrentSectionName().c_str(), key.c_str(), text.c_str(),
          static_cast<double>(defaultValue));
    return defaultValue;
}

cPhysicsManager::cPhysicsManager() {
    // The engine settings are not part of the save record.
    engine.wind_speed = D3DXVECTOR2(10, 0);
    engine.g = 9.81f;
}

void cPhysicsManager::SaveSelf(SaveWriter& out, const cItemsSaver&) const {
    // The diverged flag is not written.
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
    // The count is checked against the least size of a body.
    if (!in.getCount(count, kMinBodyBytes)) return false;
    Record read;
    read.bodies.resize(count);
    for (Record::Body& body : read.bodies) {
        if (!::GetValue(in, body.name) || !body.start.LoadSelf(in) || !body.current.LoadSelf(in) ||
            !::GetValue(in, body.locked))
            return false;
    }
    // The record is changed only when every body has been read.
    record = std::move(read);
    return true;
}

bool cPhysicsManager::LoadSelf(SaveReader& in, const cItemsLoader&) {
    Record record;
    if (!ReadRecord(in, record)) return false;
    SetRecord(record);
    return true;
}

void cPhysicsManager::SetRecord(const Record& record) {
    m_items.clear();
    // Names that occur twice leave the last body of that name.
    for (const Record::Body& body : record.bodies) {
        auto item = std::make_unique<ITEM_INFO>();
        item->start = body.start;
        item->current = body.current;
        item->locked = body.locked;
        m_items[body.name] = std::move(item);
    }
}

bool cPhysicsManager::HasBodiesOf(const Record& record) const {
    // Same count, and the same names in iteration order, which is the order SaveSelf writes; the
    // states are not compared.
    if (record.bodies.size() != m_items.size()) return false;
    auto own = m_items.begin();
    for (const Record::Body& body : record.bodies) {
        if (body.name != own->first) return false;
        ++own;
    }
    return true;
}

void cPhysicsManager::AddItem(const std::string& name, aOptionsFile& ini) {
    // Selects the section that GetValue reads; with no section, every field takes its default.
    const bool found = ini.goSectionByName(name);
    auto item = std::make_unique<ITEM_INFO>();
    PHOBJ& body = item->start;
    // The random defaults are drawn whether the key is there or not, so a
    // body takes the same numbers from the generator with any section.
    body.mass = GetValue("mass", found, ini, 5, m_roomName);
    // A NaN mass fails this test too.
    if (!(body.mass > 0)) {
        // Every step divides by the mass.
        a_log("cPhysicsManager. Room <%s>, body \"%s\": mass %g is not above 0, read as 5", m_roomName.c_str(),
              name.c_str(), static_cast<double>(body.mass));
        body.mass = 5;
    }
    body.frict_kf = GetValue("frict_kf", found, ini, a_randf(1), m_roomName);
    body.angle.x = GetValue("angle.x", found, ini, a_randf(10) - 10, m_roomName);
    body.angle.y = GetValue("angle.y", found, ini, a_randf(10), m_roomName);
    body.speed.x = GetValue("speed.x", found, ini, a_randf(10) - 10, m_roomName);
    body.speed.y = GetValue("speed.y", found, ini, a_randf(10), m_roomName);
    body.coord.x = GetValue("coord.x", found, ini, 0, m_roomName);
    body.coord.y = GetValue("coord.y", found, ini, 0, m_roomName);
    body.friction = PHOBJ::LINE;
    if (found && ini.isKeyExistInCurrentSection("friction")) {
        static const char* const kWords[] = {"LINE", "SQR", "TRIPLE", "QWAD", "EXP"};
        const std::string word = ini.getFromCurrentSection("friction");
        // Matched exactly, case and all; the index in kWords is used as the enum value, so the
        // list must follow the enum's order.
        const auto at = std::find(std::begin(kWords), std::end(kWords), word);
        if (at != std::end(kWords)) {
            body.friction = static_cast<PHOBJ::FRICTION>(at - std::begin(kWords));
        } else {
            a_log("cPhysicsManager. Room <%s>, body \"%s\": friction \"%s\" is none of LINE, SQR, TRIPLE, QWAD, EXP; "
                  "read as LINE",
                  m_roomName.c_str(), name.c_str(), word.c_str());
        }
    }
    // A second body of the same name replaces the first.
    m_items[name] = std::move(item);
}

void cPhysicsManager::Reset() {
    for (auto& [name, item] : m_items) {
        item->current = item->start;
        item->locked = false;
        // Cleared, so a body that diverges again is logged again.
        item->diverged = false;
    }
}

void cPhysicsManager::Update(float dt) {
    for (auto& [name, item] : m_items) {
        if (item->locked) continue;
        // Stepped on a copy, so a bad step leaves the current state as it was.
        PHOBJ next = item->current;
        CalcNextPosition(next, engine, dt);
        if (isFinite(next.coord) && isFinite(next.speed)) {
            item->current = next;
            continue;
        }
        // Such numbers would reach the items' integer positions.
        item->locked = true;
        // A body unlocked with LockItem that fails again is locked with no second log until Reset.
        if (!item->diverged)
            a_log("cPhysicsManager. Room <%s>, body \"%s\": a step of %g s leaves no finite position or speed; held "
                  "at %g,%g",
                  m_roomName.c_str(), name.c_str(), static_cast<double>(dt), static_cast<double>(item->current.coord.x),
                  static_cast<double>(item->current.coord.y));
        item->diverged = true;
    }
}

cPhysicsManager::ITEM_INFO* cPhysicsManager::Find(const std::string& name) {
    const auto at = m_items.find(name);
    // Null for an unknown name; the setters below then do nothing.
    return at == m_items.end() ? nullptr : at->second.get();
}

const cPhysicsManager::ITEM_INFO* cPhysicsManager::GetItem(const std::string& name) const {
    const auto at = m_items.find(name);
    return at == m_items.end() ? nullptr : at->second.get();
}

void cPhysicsManager::LockItem(const std::string& name, bool lock) {
    if (ITEM_INFO* item = Find(name)) item->locked = lock;
}

void cPhysicsManager::SetItemCoord(const std::string& name, const D3DXVECTOR2& position) {
    if (ITEM_INFO* item = Find(name)) item->current.coord = position;
}

D3DXVECTOR2 cPhysicsManager::GetItemCoord(const std::string& name) const {
    const ITEM_INFO* item = GetItem(name);
    // A default vector for an unknown name.
    return item ? item->current.coord : D3DXVECTOR2();
}

bool cPhysicsManager::IsLocked(const std::string& name) const {
    const ITEM_INFO* item = GetItem(name);
    return item && item->locked;
}

// The minimum is taken per axis, so it may be no body's point: (1, 5) and (3, 2) give (1, 2).
D3DXVECTOR2 cPhysicsManager::GetMinCoord() const {
    if (m_items.empty()) return D3DXVECTOR2();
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
    // In the iteration order of m_items.
    for (const auto& [name, item] : m_items) names.push_back(name);
    return names;
}

}  // namespace PHYSICS
