/*
 * Runs a zoom pulse over a group of items. Fire records each item's picture zoom and position and
 * sets the start zoom. Update then raises the group's zoom to the peak over the first half of the
 * duration and brings it to the end zoom over the second half, and Stop puts every recorded item
 * back as it was. Loading reads everything into locals before it touches the object.
 */
#include "game/puzzles/kit/cAnimateItems.h"

#include <utility>

#include "game/scene/CSpyItem.h"

void cAnimateItems::SaveSelf(SaveWriter& out, const cItemsSaver& saver) const {
    cItemsAsOne::SaveSelf(out, saver);
    for (const float value : {m_duration, m_startZoom, m_peakZoom, m_endZoom, m_elapsed}) saver.PutValue(out, value);
    saver.PutValue(out, m_running);
    // The state count goes out as a raw 32-bit number, ahead of the zoom, position and item of
    // each state.
    out.putU32(static_cast<uint32_t>(m_states.size()));
    for (const ITEM_INFO& state : m_states) {
        saver.PutValue(out, state.zoom);
        saver.PutValue(out, state.position);
        saver.PutValue(out, state.item);
    }
}

bool cAnimateItems::LoadSelf(SaveReader& in, const cItemsLoader& loader) {
    std::list<CSpyItem*> items;
    // In the order SaveSelf writes them: duration, start, peak and end zoom, then elapsed time.
    float times[5] = {};
    bool running = false;
    uint32_t count = 0;
    if (!loader.GetValue(in, items)) return false;
    for (float& value : times)
        if (!loader.GetValue(in, value)) return false;
    // A state takes at least its four floats and an empty name.
    if (!loader.GetValue(in, running) || !in.getCount(count, 17)) return false;
    std::list<ITEM_INFO> states;
    for (uint32_t i = 0; i < count; ++i) {
        ITEM_INFO state;
        if (!loader.GetValue(in, state.zoom) || !loader.GetValue(in, state.position) ||
            !loader.GetValue(in, state.item))
            return false;
        states.push_back(state);
    }
    // Nothing is changed until every field has been read, so a record cut short leaves the pulse
    // as it was.
    m_items.swap(items);
    m_duration = times[0];
    m_startZoom = times[1];
    m_peakZoom = times[2];
    m_endZoom = times[3];
    m_elapsed = times[4];
    m_running = running;
    m_states.swap(states);
    return true;
}

void cAnimateItems::Init(float duration, float startZoom, float peakZoom, float endZoom) {
    m_duration = duration;
    m_startZoom = startZoom;
    m_peakZoom = peakZoom;
    m_endZoom = endZoom;
    // Elapsed equal to the duration makes the pulse read as finished until Fire.
    m_elapsed = duration;
}

void cAnimateItems::Fire() {
    m_running = true;
    m_elapsed = 0;
    m_states.clear();
    for (CSpyItem* item : m_items)
        if (item != nullptr) m_states.push_back(ITEM_INFO{PictureZoom(*item), PictureCoord(*item), item});
    SetTrueZoom(m_startZoom);
}

void cAnimateItems::Update(float dt) {
    if (!m_running) return;
    m_elapsed += dt;
    // No duration (a bad setting) has no middle to divide by: the pulse is
    // over at once.
    if (!(m_duration > 0)) {
        Stop();
        return;
    }
    const float half = m_duration / 2;
    float zoom;
    if (half > m_elapsed)
        zoom = m_elapsed * (m_peakZoom - m_startZoom) / half + m_startZoom;
    else
        zoom = (1 - (m_elapsed - half) / half) * (m_peakZoom - m_endZoom) + m_endZoom;
    SetTrueZoom(zoom);
    // Stop then puts the recorded zoom and place back, so after the last step the items show as
    // they stood before Fire.
    if (m_elapsed >= m_duration) Stop();
}

void cAnimateItems::Stop() {
    m_running = false;
    m_elapsed = m_duration;
    for (const ITEM_INFO& state : m_states) {
        // A loaded state can name an item that did not load.
        if (state.item == nullptr) continue;
        SetPictureCoord(*state.item, state.position);
        SetPictureZoom(*state.item, state.zoom);
    }
}

void cAnimateItems::Reset() {
    m_elapsed = m_duration;
    m_running = false;
    // The states are dropped without being put back, so the items keep whatever zoom and place
    // they have now.
    m_states.clear();
}
