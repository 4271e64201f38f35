#include "game/puzzles/kit/animation/cSimpleTimer.h"

#include <cmath>

#include "vorn/gui/EventArgs.h"

void cSimpleTimer::Update(float dt) {
    if (!m_running) return;
    if (m_elapsed > m_duration) {
        m_running = false;
        if (m_end) (*m_end)(GUI::EventArgs());
        return;
    }
    m_elapsed += dt;
    // The threshold of the first event is 0: it fires at once.
    if (m_steps != 0 && m_elapsed > m_duration * static_cast<float>(m_count) / static_cast<float>(m_steps)) {
        ++m_count;
        if (m_work) (*m_work)(GUI::EventArgs());
    }
}

void cSimpleTimer::SaveSelf(SaveWriter& out, const cItemsSaver& saver) const {
    saver.PutValue(out, m_running);
    saver.PutValue(out, m_count);
    saver.PutValue(out, m_steps);
    saver.PutValue(out, m_duration);
    saver.PutValue(out, m_elapsed);
}

bool cSimpleTimer::ReadRecord(SaveReader& in, Record& record) {
    Record read;
    if (!GetValue(in, read.running) || !GetValue(in, read.count) || !GetValue(in, read.steps) ||
        !GetValue(in, read.duration) || !GetValue(in, read.elapsed))
        return false;
    // A time that is no number would stop the run never, or at once; a run
    // counts up from 0, and from far below it would never end.
    if (!std::isfinite(read.duration) || read.duration < 0 || !std::isfinite(read.elapsed) || read.elapsed < 0) {
        in.fail("a timer's duration or elapsed time is not a usable time");
        return false;
    }
    record = read;
    return true;
}

bool cSimpleTimer::LoadSelf(SaveReader& in, const cItemsLoader& loader) {
    Record read;
    return ReadRecord(in, read) && TakeRecord(read, loader, in);
}

bool cSimpleTimer::TakeRecord(const Record& record, const cItemsLoader&, SaveReader&) {
    SetRecord(record);
    return true;
}

void cSimpleTimer::SetRecord(const Record& record) {
    m_running = record.running;
    m_count = record.count;
    m_steps = record.steps;
    m_duration = record.duration;
    m_elapsed = record.elapsed;
}
