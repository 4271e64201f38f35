/*
 * Runs a zoom pulse over a group of scene items, and saves and loads it. Fire snapshots each
 * item's picture zoom and position and zooms the group to the start zoom. Each Update then moves
 * the zoom up to the peak at half the duration and down to the end zoom, and Stop puts the
 * snapshots back. Loading has two steps: ReadRecord parses and checks the numbers without touching
 * the object, and TakeRecord resolves names through the loader, checks with Holds that every
 * reachable zoom and place can be saved, and only then replaces the members.
 */
#include "game/puzzles/kit/animation/cAnimateItems.h"

#include <algorithm>
#include <utility>

#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/puzzles/kit/common/cReSizeAndZoomAdapter.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyObject.h"

void cAnimateItems::SaveSelf(SaveWriter& out, const cItemsSaver& saver) const {
    cItemsAsOne::SaveSelf(out, saver);
    // ReadRecord reads these five back in this same order after the item list, so both sides must
    // change together.
    for (const float value : {m_duration, m_startZoom, m_peakZoom, m_endZoom, m_elapsed}) saver.PutValue(out, value);
    saver.PutValue(out, m_running);
    out.putU32(static_cast<uint32_t>(m_states.size()));
    for (const ITEM_INFO& state : m_states) {
        saver.PutValue(out, state.zoom);
        saver.PutValue(out, state.position);
        saver.PutValue(out, state.item);
    }
}

bool cAnimateItems::ReadRecord(SaveReader& in, Record& record) {
    // Everything is read into a local record and moved out only at the end, so a refused or
    // cut-short record leaves the caller's record as it was.
    Record read;
    if (!GetListValues(in, read.items)) return false;
    for (float* value : {&read.duration, &read.startZoom, &read.peakZoom, &read.endZoom, &read.elapsed})
        if (!GetValue(in, *value)) return false;
    uint32_t count = 0;
    // A state takes at least its four floats and an empty name.
    if (!GetValue(in, read.running) || !in.getCount(count, 17)) return false;
    read.states.resize(count);
    for (Record::State& state : read.states)
        if (!GetValue(in, state.zoom) || !GetValue(in, state.position) || !GetValue(in, state.item)) return false;
    // The pulse divides by its time and zooms the items by what it reads:
    // a value that is no number would leave them nowhere.
    bool numbers = true;
    for (const float value : {read.duration, read.startZoom, read.peakZoom, read.endZoom, read.elapsed})
        numbers = numbers && kit::finite(value);
    for (const Record::State& state : read.states)
        numbers = numbers && kit::finite(state.zoom) && kit::finite(state.position);
    if (!numbers) {
        in.fail("a zoom pulse's time, zoom or position is not a finite number");
        return false;
    }
    record = std::move(read);
    return true;
}

bool cAnimateItems::LoadSelf(SaveReader& in, const cItemsLoader& loader) {
    Record read;
    return ReadRecord(in, read) && TakeRecord(read, loader, in);
}

bool cAnimateItems::TakeRecord(const Record& read, const cItemsLoader& loader, SaveReader& in) {
    // Every name is looked up before any failure is reported. Members change only after both
    // checks below pass, so a refused record leaves the pulse as it was.
    bool found = true;
    auto find = [&](const std::string& name) {
        CSpyItem* item = loader.Find(name);
        // A null lookup counts as missing only for a non-empty name; an empty name is kept as no
        // item.
        if (item == nullptr && !name.empty()) found = false;
        return item;
    };
    std::list<CSpyItem*> items;
    for (const std::string& name : read.items) items.push_back(find(name));
    std::list<ITEM_INFO> states;
    for (const Record::State& state : read.states) states.push_back(ITEM_INFO{state.zoom, state.position, find(state.item)});
    if (!found) {
        in.fail("a zoom pulse names an item that is not there");
        return false;
    }
    if (!Holds(read, items, states)) {
        in.fail("a zoom pulse would zoom or put an item where no scene item can be saved");
        return false;
    }
    m_items.swap(items);
    m_duration = read.duration;
    m_startZoom = read.startZoom;
    m_peakZoom = read.peakZoom;
    m_endZoom = read.endZoom;
    m_elapsed = read.elapsed;
    m_running = read.running;
    m_states.swap(states);
    return true;
}

bool cAnimateItems::Holds(const Record& read, const std::list<CSpyItem*>& items,
                          const std::list<ITEM_INFO>& states) const {
    // Stop puts the saved states back.
    for (const ITEM_INFO& state : states)
        if (!CSpyObject::IsSavableZoom(m_adapter->ZoomToScreen(state.zoom)) ||
            !kit::inScene(m_adapter->ToScreen(state.position)))
            return false;
    // With no first item, or a null one, there is no anchor to move the others around, so only the
    // states are checked.
    const CSpyItem* first = items.empty() ? nullptr : items.front();
    if (first == nullptr) return true;
    // Where an item stood as the pulse began: as saved while it runs, else
    // as it stands now, which the next Fire takes.
    const auto began = [&](const CSpyItem& item) -> ITEM_INFO {
        if (read.running)
            for (const ITEM_INFO& state : states)
                if (state.item == &item) return state;
        return ITEM_INFO{PictureZoom(item), PictureCoord(item), nullptr};
    };
    // The zoom runs in straight lines from the start through the peak to
    // the end, and every place and zoom with it: the three are the extremes.
    // The first item keeps its centre, the others keep their offsets to it
    // grown with its zoom and add its change of zoom to their own.
    const ITEM_INFO anchor = began(*first);
    const D3DXVECTOR2 now = PictureZoom(*first);
    // This is the first item's size at zoom 1 in adapter units: its width and height unzoomed,
    // then divided by its current zoom, or 0 on an axis whose zoom is not above 0. Example: a
    // width that unzooms to 100 at zoom 2 gives 50.
    const D3DXVECTOR2 size(now.x > 0 ? m_adapter->UnZoomX(first->GetWidth()) / now.x : 0.0f,
                           now.y > 0 ? m_adapter->UnZoomY(first->GetHeight()) / now.y : 0.0f);
    // Example: an item that began at (10, 20) with zoom 1 and size (50, 40) has its centre at (35,
    // 40); at zoom 2 its place below is (35 - 50, 40 - 40) = (-15, 0).
    const D3DXVECTOR2 centre(anchor.position.x + 0.5f * size.x * anchor.zoom.x,
                             anchor.position.y + 0.5f * size.y * anchor.zoom.y);
    for (const float wanted : {read.startZoom, read.peakZoom, read.endZoom}) {
        // A wanted zoom below 0.01 is checked as 0.01, the same on both axes.
        const float zoom = std::max(wanted, 0.01f);
        const D3DXVECTOR2 place(centre.x - 0.5f * size.x * zoom, centre.y - 0.5f * size.y * zoom);
        if (!CSpyObject::IsSavableZoom(m_adapter->ZoomToScreen(D3DXVECTOR2(zoom, zoom))) ||
            !kit::inScene(m_adapter->ToScreen(place)))
            return false;
        // This is the factor by which the others' offsets from the first item grow; an axis whose
        // starting zoom is not above 0 keeps the offsets unscaled.
        const D3DXVECTOR2 grown(anchor.zoom.x > 0 ? zoom / anchor.zoom.x : 1.0f,
                                anchor.zoom.y > 0 ? zoom / anchor.zoom.y : 1.0f);
        for (const CSpyItem* item : items) {
            if (item == nullptr || item == first) continue;
            const ITEM_INFO from = began(*item);
            // The change of zoom is added, not multiplied: an item at 0.5, while the first goes
            // from 1 to 2, is checked at 1.5.
            const D3DXVECTOR2 itemZoom(from.zoom.x + zoom - anchor.zoom.x, from.zoom.y + zoom - anchor.zoom.y);
            if (!CSpyObject::IsSavableZoom(m_adapter->ZoomToScreen(itemZoom))) return false;
            // An item placed in the inventory has its zoom checked but not its place in the scene.
            if (item->IsPlaceInInventory()) continue;
            const D3DXVECTOR2 itemPlace(place.x + (from.position.x - anchor.position.x) * grown.x,
                                        place.y + (from.position.y - anchor.position.y) * grown.y);
            if (!kit::inScene(m_adapter->ToScreen(itemPlace))) return false;
        }
    }
    return true;
}

void cAnimateItems::Init(float duration, float startZoom, float peakZoom, float endZoom) {
    m_duration = duration;
    m_startZoom = startZoom;
    m_peakZoom = peakZoom;
    m_endZoom = endZoom;
    // Elapsed equal to the duration marks the pulse as finished. Because m_running is left alone,
    // a pulse that is already running is stopped by the next Update.
    m_elapsed = duration;
}

void cAnimateItems::Fire() {
    m_running = true;
    m_elapsed = 0;
    // The snapshot is taken before SetTrueZoom changes anything, so Stop restores the items as
    // they were before the pulse; null items are left out.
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
    // Example: duration 2, start 1, peak 1.5, end 1. At 0.5 the rising branch gives 0.5 x 0.5 / 1
    // + 1 = 1.25, at 1.5 the falling branch gives (1 - 0.5) x 0.5 + 1 = 1.25, and at 2 the zoom is
    // the end zoom, 1.
    const float half = m_duration / 2;
    float zoom;
    if (half > m_elapsed)
        zoom = m_elapsed * (m_peakZoom - m_startZoom) / half + m_startZoom;
    else
        zoom = (1 - (m_elapsed - half) / half) * (m_peakZoom - m_endZoom) + m_endZoom;
    SetTrueZoom(zoom);
    // A frame that overshoots the duration sets a zoom past the end zoom, but Stop restores the
    // saved states in the same call.
    if (m_elapsed >= m_duration) Stop();
}

void cAnimateItems::Stop() {
    // The snapshots are kept, not cleared, so GetSavedStates still returns them; only Fire and
    // Reset drop them.
    m_running = false;
    m_elapsed = m_duration;
    for (const ITEM_INFO& state : m_states) {
        if (state.item == nullptr) continue;
        SetPictureCoord(*state.item, state.position);
        SetPictureZoom(*state.item, state.zoom);
    }
}

void cAnimateItems::Reset() {
    // Unlike Stop, this restores nothing: the items keep the zoom and place they have now.
    m_elapsed = m_duration;
    m_running = false;
    m_states.clear();
}
