/*
 * Runs a light along a row. Each update adds dt to every lit light and to the current one, wraps
 * any light that passes 2 - m_min back to m_min, and moves the current index on once the current
 * light has climbed far enough above the mark.
 */
#include "game/puzzles/kit/cAnimatedLightsWave.h"

#include <cmath>

void cAnimatedLightsWave::Reset() {
    cAnimatedLights::Reset();
    m_mark = m_min;
}

void cAnimatedLightsWave::Update(float dt) {
    if (!m_running || m_lights.empty()) return;
    for (size_t i = 0; i < m_lights.size(); ++i) {
        Light& light = m_lights[i];
        // A dark light stays dark unless it is current; lit lights keep climbing.
        if (light.value == m_min && i != m_current) continue;
        light.value += dt;
        // Dark until it is current again.
        if (light.value > 2 - m_min) light.value = m_min;
    }
    const float current = m_lights[m_current].value;
    // With 4 lights, wave length 2 and m_min 0, the wave steps on once the current light is 0.5
    // above the mark; a current light that has just wrapped to m_min steps it on at once.
    if (current == m_min || current - m_mark > m_waveLength / static_cast<float>(m_lights.size())) {
        m_mark = m_min;
        ++m_current;
        if (m_current >= m_lights.size()) m_current = 0;
    }
}

void cAnimatedLightsWave::SaveSelf(SaveWriter& out, const cItemsSaver& saver) const {
    cAnimatedLights::SaveSelf(out, saver);
    saver.PutValue(out, m_mark);
    saver.PutValue(out, m_waveLength);
}

bool cAnimatedLightsWave::LoadSelf(SaveReader& in, const cItemsLoader& loader) {
    // Read into a copy, so that a wave part that does not fit leaves the
    // row as it was too.
    cAnimatedLights row(*this);
    float mark = 0, waveLength = 0;
    if (!row.LoadSelf(in, loader) || !loader.GetValue(in, mark) || !loader.GetValue(in, waveLength)) return false;
    if (!std::isfinite(mark) || !std::isfinite(waveLength)) {
        in.fail("a light wave's mark or length is not a finite number");
        return false;
    }
    // Only the base part is copied back; the wave's own two fields follow.
    static_cast<cAnimatedLights&>(*this) = row;
    m_mark = mark;
    m_waveLength = waveLength;
    return true;
}
