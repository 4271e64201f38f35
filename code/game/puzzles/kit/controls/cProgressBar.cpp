/*
 * Runs a timed bar. Start zeroes the clock and sets the bar running. Each Update adds the frame
 * time, fires the periodic event handlers and, once the elapsed time has passed the duration,
 * stops and calls the end handler. Render fills the item's rectangle from its top-left edge in
 * proportion to the elapsed time, using the drawing tool whose colour is the bar colour. The
 * record holds the colour, item, direction, flags and times; ReadRecord reads it and TakeRecord
 * applies it, and events and handlers are not part of it.
 */
#include "game/puzzles/kit/controls/cProgressBar.h"

#include <cmath>

#include "game/scene/CSpyItem.h"
#include "vorn/gui/EventArgs.h"

namespace {

// A time that is no number would never fill the bar, or fill it at once.
bool usableTimes(SaveReader& in, float duration, float elapsed) {
    // A duration of 0 is accepted, and Render then draws the bar full.
    if (std::isfinite(duration) && duration >= 0 && std::isfinite(elapsed)) return true;
    in.fail("a progress bar's duration or elapsed time is not a usable time");
    return false;
}

}  // namespace

void cProgressBar::Start() {
    m_reserved = 0;
    m_elapsed = 0;
    m_running = true;
    // Event counters restart with the run, so each event first fires more than one period after
    // Start.
    for (Event& event : m_events) event.accumulated = 0;
}

// Unlike Start, this leaves the event counters and the duration as they are, and it also hides the
// bar.
void cProgressBar::Reset() {
    m_reserved = 0;
    m_running = false;
    m_visible = false;
    m_elapsed = 0;
}

void cProgressBar::Update(float dt) {
    if (!m_running) return;
    // Checked before dt is added: with duration 1 and dt 0.4, elapsed reads 0.4, 0.8 and 1.2, and
    // the fourth frame stops the bar, while an elapsed time equal to the duration does not.
    // Running is cleared first, so the end handler fires once.
    if (m_elapsed > m_duration) {
        m_running = false;
        if (m_end) (*m_end)(GUI::EventArgs());
        return;
    }
    m_elapsed += dt;
    for (Event& event : m_events) {
        event.accumulated += dt;
        // The test is strict and the counter is reset to 0, dropping any excess: with period 0.5
        // and dt 0.3 it reads 0.3, then 0.6, fires and restarts, so the event fires every second
        // frame, at most once per frame.
        if (event.accumulated > event.period) {
            event.handler(GUI::EventArgs());
            event.accumulated = 0;
        }
    }
}

void cProgressBar::Render() {
    if (!m_visible || m_item == nullptr) return;
    // The last frame of a run has passed the duration, and a bar of no
    // duration has nothing to divide by: both draw full, never more.
    float part = m_duration > 0 ? m_elapsed / m_duration : 1.0f;
    part = part < 0 ? 0 : (part > 1 ? 1 : part);
    const D3DXVECTOR2 at = m_item->GetCoord();
    const auto width = static_cast<float>(m_item->GetWidth());
    const auto height = static_cast<float>(m_item->GetHeight());
    // Worked: duration 2, elapsed 0.5 and width 200 give part 0.25 and a fill 50 wide; a vertical
    // bar grows down from its top edge.
    if (m_vertical)
        m_gdi.Rect(at.x, at.y, width, height * part, true);
    else
        m_gdi.Rect(at.x, at.y, width * part, height, true);
}

void cProgressBar::SaveSelf(SaveWriter& out, const cItemsSaver& saver) const {
    // The fill colour lives in the drawing tool and is saved from there; this order is the one
    // ReadRecord reads.
    saver.PutValue(out, m_gdi.GetColor());
    saver.PutValue(out, m_item);
    saver.PutValue(out, m_vertical);
    saver.PutValue(out, m_running);
    saver.PutValue(out, m_visible);
    saver.PutValue(out, m_reserved);
    saver.PutValue(out, m_duration);
    saver.PutValue(out, m_elapsed);
}

bool cProgressBar::ReadRecord(SaveReader& in, Record& record) {
    Record read;
    if (!GetValue(in, read.colour) || !GetValue(in, read.item) || !GetValue(in, read.vertical) ||
        !GetValue(in, read.running) || !GetValue(in, read.visible) || !GetValue(in, read.reserved) ||
        !GetValue(in, read.duration) || !GetValue(in, read.elapsed))
        return false;
    if (!usableTimes(in, read.duration, read.elapsed)) return false;
    record = read;
    return true;
}

bool cProgressBar::LoadSelf(SaveReader& in, const cItemsLoader& loader) {
    Record read;
    return ReadRecord(in, read) && TakeRecord(read, loader, in);
}

bool cProgressBar::TakeRecord(const Record& record, const cItemsLoader& loader, SaveReader& in) {
    // Checked again so a record an owner built itself is held to the same rule; nothing is set
    // when it fails.
    if (!usableTimes(in, record.duration, record.elapsed)) return false;
    m_gdi.SetColor(record.colour);
    m_item = loader.Find(record.item);
    m_vertical = record.vertical;
    m_running = record.running;
    m_visible = record.visible;
    m_reserved = record.reserved;
    m_duration = record.duration;
    m_elapsed = record.elapsed;
    return true;
}
