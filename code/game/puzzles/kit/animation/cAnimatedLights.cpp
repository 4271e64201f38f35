/*
 * Animates a running light over a row of points. Start picks a random point. Each Update raises
 * the current point's value by the frame time; once the value passes 2 minus the minimum, it drops
 * back to the minimum and the next point takes over, wrapping at the end. GetLightValue folds the
 * value into a brightness that rises to 1 and falls again. Saving writes the row as it is, and
 * loading replaces it after ReadRecord's checks.
 */
#include "game/puzzles/kit/animation/cAnimatedLights.h"

#include <cmath>
#include <string>
#include <utility>

#include "vorn/kernel/a_random.h"

void cAnimatedLights::SetAllToMinimum() {
    for (Light& light : m_lights) light.value = m_min;
}

void cAnimatedLights::Reset() {
    m_current = 0;
    m_running = false;
    SetAllToMinimum();
}

void cAnimatedLights::Start() {
    Reset();
    // An empty row keeps point 0, and Update does nothing on it.
    if (!m_lights.empty()) m_current = a_rand(static_cast<unsigned>(m_lights.size()));
    m_running = true;
}

void cAnimatedLights::Update(float dt) {
    if (!m_running || m_lights.empty()) return;
    Light& current = m_lights[m_current];
    current.value += dt;
    // However far a long frame overshoots, the light goes exactly dark.
    if (current.value > 2 - m_min) {
        current.value = m_min;
        ++m_current;
    }
    if (m_current >= m_lights.size()) m_current = 0;
    // Every other light is forced dark each frame, so only the current point can glow.
    for (size_t i = 0; i < m_lights.size(); ++i)
        if (i != m_current) m_lights[i].value = m_min;
}

float cAnimatedLights::GetLightValue(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= m_lights.size()) return m_min;
    const float value = m_lights[static_cast<size_t>(i)].value;
    // Values above 1 mirror back down, so 1.5 reads as 0.5.
    return value > 1 ? 2 - value : value;
}

D3DXVECTOR2 cAnimatedLights::GetLightCoord(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= m_lights.size()) return D3DXVECTOR2(0, 0);
    return m_lights[static_cast<size_t>(i)].coord;
}

void cAnimatedLights::SaveSelf(SaveWriter& out, const cItemsSaver& saver) const {
    saver.PutValue(out, m_current);
    saver.PutValue(out, static_cast<uint32_t>(m_lights.size()));
    for (const Light& light : m_lights) {
        saver.PutValue(out, light.coord);
        saver.PutValue(out, light.value);
    }
    saver.PutValue(out, m_running);
    saver.PutValue(out, m_min);
}

bool cAnimatedLights::ReadRecord(SaveReader& in, Record& record) {
    Record read;
    uint32_t count = 0;
    // A light is three floats.
    if (!GetValue(in, read.current) || !in.getCount(count, 12)) return false;
    read.lights.resize(count);
    for (Light& light : read.lights)
        if (!GetValue(in, light.coord) || !GetValue(in, light.value)) return false;
    if (!GetValue(in, read.running) || !GetValue(in, read.minimum)) return false;
    // The current point is read and written by index in every frame.
    if (count == 0 ? read.current != 0 : read.current >= count) {
        in.fail("the running light's current point " + std::to_string(read.current) + " is not one of its " +
                std::to_string(count) + " lights");
        return false;
    }
    bool finite = std::isfinite(read.minimum);
    for (const Light& light : read.lights)
        finite = finite && std::isfinite(light.coord.x) && std::isfinite(light.coord.y) && std::isfinite(light.value);
    if (!finite) {
        in.fail("a running light's value or point is not a finite number");
        return false;
    }
    record = std::move(read);
    return true;
}

bool cAnimatedLights::LoadSelf(SaveReader& in, const cItemsLoader& loader) {
    Record record;
    return ReadRecord(in, record) && TakeRecord(record, loader, in);
}

// Nothing here can fail, and the loader and reader go unused.
bool cAnimatedLights::TakeRecord(const Record& record, const cItemsLoader&, SaveReader&) {
    m_current = record.current;
    m_lights = record.lights;
    m_running = record.running;
    m_min = record.minimum;
    return true;
}
