/*
 * Moves a float from a minimum toward the minimum plus the span of the two bounds, driven by a
 * time that Fire rewinds and Update advances. Records are read and checked first, then taken.
 */
#include "game/puzzles/kit/animation/cAnimValueChanger.h"

#include <cmath>

void cAnimValueChanger::Update(float dt) {
    if (IsRunning())
        m_time += dt;
    else
        m_time = m_duration;
}

float cAnimValueChanger::GetValue() const {
    const float span = std::fabs(m_max - m_min);
    // A duration of zero or less, or one that is not a number, gives the end value.
    if (!(m_duration > 0)) return m_min + span;
    // After Init(1.3, 9, 6) and 3 s of updates: 1.3 + 7.7 × 3 / 6 = 5.15.
    return m_min + span * m_time / m_duration;
}

void cAnimValueChanger::SaveSelf(SaveWriter& out, const cItemsSaver& saver) const {
    saver.PutValue(out, m_min);
    saver.PutValue(out, m_max);
    saver.PutValue(out, m_duration);
    saver.PutValue(out, m_time);
}

bool cAnimValueChanger::ReadRecord(SaveReader& in, Record& record) {
    Record read;
    if (!::GetValue(in, read.minimum) || !::GetValue(in, read.maximum) || !::GetValue(in, read.duration) ||
        !::GetValue(in, read.time))
        return false;
    if (!std::isfinite(read.minimum) || !std::isfinite(read.maximum) || !std::isfinite(read.duration) ||
        !std::isfinite(read.time) || read.duration < 0 || read.time < 0 || read.minimum > read.maximum) {
        in.fail("a value animator's values are not usable (not finite, a negative time, or its minimum above its maximum)");
        return false;
    }
    // Assigned only after every check has passed.
    record = read;
    return true;
}

bool cAnimValueChanger::LoadSelf(SaveReader& in, const cItemsLoader& loader) {
    Record record;
    return ReadRecord(in, record) && TakeRecord(record, loader, in);
}

// The values were already checked by ReadRecord. There are no items to look up, so this cannot
// fail.
bool cAnimValueChanger::TakeRecord(const Record& record, const cItemsLoader&, SaveReader&) {
    m_min = record.minimum;
    m_max = record.maximum;
    m_duration = record.duration;
    m_time = record.time;
    return true;
}
