/*
 * Runs the light row as a wave. Update advances every light that is lit or current, so each one
 * rises and falls on its own and goes dark past 2 minus the minimum. The current index passes to
 * the next point once the current light has risen far enough or gone dark. Saving and loading
 * extend the row's record with the mark and the wave length.
 */
#include "game/puzzles/kit/animation/cAnimatedLightsWave.h"

#include <cmath>
#include <utility>

void cAnimatedLightsWave::Reset() {
    cAnimatedLights::Reset();
    m_mark = m_min;
}

void cAnimatedLightsWave::Update(float dt) {
    if (!m_running || m_lights.empty()) return;
    for (size_t i = 0; i < m_lights.size(); ++i) {
        Light& light = m_lights[i];
        if (light.value == m_min && i != m_current) continue;
        light.value += dt;
        // Dark until it is current again.
        if (light.value > 2 - m_min) light.value = m_min;
    }
    const float current = m_lights[m_current].value;
    // Example: a wave length of 4 over 8 lights hands over after a rise of 0.5, so with minimum
    // 0.2 the next point starts once the current one passes 0.7.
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

bool cAnimatedLightsWave::ReadRecord(SaveReader& in, Record& record) {
    Record read;
    if (!cAnimatedLights::ReadRecord(in, read.row) || !GetValue(in, read.mark) || !GetValue(in, read.waveLength))
        return false;
    if (!std::isfinite(read.mark) || !std::isfinite(read.waveLength)) {
        in.fail("a light wave's mark or length is not a finite number");
        return false;
    }
    record = std::move(read);
    return true;
}

bool cAnimatedLightsWave::LoadSelf(SaveReader& in, const cItemsLoader& loader) {
    Record record;
    return ReadRecord(in, record) && TakeRecord(record, loader, in);
}

bool cAnimatedLightsWave::TakeRecord(const Record& record, const cItemsLoader& loader, SaveReader& in) {
    if (!cAnimatedLights::TakeRecord(record.row, loader, in)) return false;
    m_mark = record.mark;
    m_waveLength = record.waveLength;
    return true;
}
