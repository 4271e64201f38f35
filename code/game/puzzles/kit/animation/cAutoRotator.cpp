/*
 * Turns a registered list of scene items by mouse drag or by click, snapping every rotation to a
 * whole number of steps a turn, and tests whether they all stand upright. A press on an unlocked
 * registered item makes it current. Each held frame adds the mouse's turn about the item's centre
 * to an unsnapped angle and sets the snapped rotation. The release snaps once more and hands the
 * item back. Loading accepts only the same items in the same order.
 */
#include "game/puzzles/kit/animation/cAutoRotator.h"

#include <algorithm>
#include <cmath>

#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/scene/CSpyItem.h"
#include "vorn/audio/aSound.h"
#include "vorn/input/aInputServer.h"

bool cAutoRotator::Find(const CSpyItem* item) const {
    return std::find(m_items.begin(), m_items.end(), item) != m_items.end();
}

bool cAutoRotator::SetSteps(int steps) {
    if (steps < 1) return false;
    m_steps = steps;
    return true;
}

bool cAutoRotator::IsEnabled(CSpyItem* item) const { return item != nullptr && Find(item) && !item->IsLocked(); }

void cAutoRotator::EnableItem(CSpyItem* item, bool enable) {
    if (item != nullptr) item->SetHardLock(!enable);
}

void cAutoRotator::Rotate(CSpyItem* item, float angle) {
    if (!m_enabled || item == nullptr || !std::isfinite(angle)) return;
    // The remainder brings any finite angle into one turn, however large:
    // adding turns one at a time would never end on a huge one.
    float a = std::fmod(angle, kTwoPi);
    // fmod keeps the sign of the angle, so a negative remainder is lifted into the range 0 to one
    // turn.
    if (a < 0) a += kTwoPi;
    const float step = kTwoPi / static_cast<float>(m_steps);
    // Adding 0.555555 and truncating rounds up from 0.444445 of a step. With 180 steps, 1.5 steps
    // becomes 2 and 1.44 stays 1. An angle just under a full turn can become m_steps steps, which
    // is a full turn and tests upright just as 0 does.
    const int64_t steps = static_cast<int64_t>(a / step + 0.555555f);
    item->SetRotate(static_cast<float>(steps) * step);
}

void cAutoRotator::UpdateRotatingOnClick(CSpyItem* item) {
    if (!m_enabled || item == nullptr || !Find(item)) return;
    m_current = item;
    Rotate(item, item->GetRotate() + kTwoPi / static_cast<float>(m_steps));
    // The snapped rotation becomes the drag angle, so a later drag carries on from it.
    m_angle = item->GetRotate();
}

CSpyItem* cAutoRotator::Update(CSpyItem* itemUnderMouse) {
    const aInputServer* input = aInputServer::GetInstance();
    if (!m_enabled || input == nullptr) return nullptr;
    int mx = 0;
    int my = 0;
    input->getMouseCursorPos(mx, my);
    CSpyItem* released = nullptr;
    if (input->isMouseButtonDownNow(0)) {
        if (IsEnabled(itemUnderMouse)) {
            m_current = itemUnderMouse;
            // A press on anything that is not an enabled item leaves the current item as it was.
            m_angle = m_current->GetRotate();
        }
    } else if (input->isMouseButtonPressed(0) && m_current != nullptr) {
        const D3DXVECTOR2 c = GetCenter(*m_current);
        const float before = std::atan2(static_cast<float>(m_lastX) - c.x, static_cast<float>(m_lastY) - c.y);
        const float after = std::atan2(static_cast<float>(mx) - c.x, static_cast<float>(my) - c.y);
        // The difference is not snapped; it builds up in m_angle, so a slow drag of under a step a
        // frame still adds up to whole steps.
        const float d = after - before;
        m_angle += d;
        // The item turns by the whole steps the drag has covered so far,
        // snapped as the release leaves it: what the player sees while
        // dragging is where the item stays.
        Rotate(m_current, m_angle);
        if (m_sound != nullptr) {
            // The sound loops while the mouse turns the item and stops on any frame of the drag in
            // which it does not move.
            if (d != 0) {
                if (!m_sound->isPlaying()) m_sound->play(true);
            } else {
                m_sound->stop();
            }
        }
    } else if (m_current != nullptr && input->isMouseButtonUpNow(0)) {
        released = m_current;
        Rotate(m_current, m_angle);
        m_current = nullptr;
        StopLoopedSounds();
    }
    // The mouse point is kept on every frame, pressed or not, so the first dragging frame measures
    // from where the press was.
    m_lastX = mx;
    m_lastY = my;
    return released;
}

bool cAutoRotator::CheckAngle(const CSpyItem* item) { return item != nullptr && std::cos(item->GetRotate()) > 0.999f; }

bool cAutoRotator::CheckAngles() const {
    // An empty list passes, and a hidden item fails.
    return std::all_of(m_items.begin(), m_items.end(),
                       [](const CSpyItem* item) { return item != nullptr && item->IsVisible() && CheckAngle(item); });
}

void cAutoRotator::StopLoopedSounds() {
    if (m_sound != nullptr) m_sound->stop();
}

// ---- the record

bool cAutoRotator::ReadRecord(SaveReader& in, Record& record) {
    Record r;
    uint32_t count = 0;
    // Everything is read into a local record and checked before it replaces the caller's record,
    // which a failure leaves untouched.
    if (!GetValue(in, r.steps) || !GetValue(in, r.current) || !in.getCount(count, 1)) return false;
    r.items.resize(count);
    for (std::string& item : r.items)
        if (!GetValue(in, item)) return false;
    if (!GetValue(in, r.lastX) || !GetValue(in, r.lastY) || !GetValue(in, r.angle) || !GetValue(in, r.enabled))
        return false;
    if (r.steps < 1) {
        in.fail("a rotator of " + std::to_string(r.steps) + " steps to a turn");
        return false;
    }
    if (!std::isfinite(r.angle)) {
        in.fail("a rotator's angle is not a finite number");
        return false;
    }
    record = std::move(r);
    return true;
}

void cAutoRotator::SaveSelf(SaveWriter& out, const cItemsSaver& saver) const {
    saver.PutValue(out, m_steps);
    saver.PutValue(out, m_current);
    saver.PutValue(out, m_items);
    saver.PutValue(out, m_lastX);
    saver.PutValue(out, m_lastY);
    saver.PutValue(out, m_angle);
    saver.PutValue(out, m_enabled);
}

bool cAutoRotator::LoadSelf(SaveReader& in, const cItemsLoader& loader) {
    Record record;
    return ReadRecord(in, record) && TakeRecord(record, loader, in);
}

bool cAutoRotator::TakeRecord(const Record& record, const cItemsLoader& loader, SaveReader& in) {
    // The names are looked up one by one and compared with the registered list as a whole, so both
    // the count and the order matter.
    std::list<CSpyItem*> items;
    for (const std::string& name : record.items) items.push_back(loader.Find(name));
    // The room registered its items when it was built: a record of other
    // items (or of items that no longer exist) would turn what the room
    // does not test.
    if (items != m_items) {
        in.fail("a rotator's items are not the ones its room holds");
        return false;
    }
    CSpyItem* current = loader.Find(record.current);
    if (current != nullptr && !Find(current)) {
        in.fail("a rotator's current item is not one of its items");
        return false;
    }
    // An empty name means there is no current item; a name that the loader turns into null is
    // refused.
    if (!record.current.empty() && current == nullptr) {
        in.fail("a rotator's current item \"" + record.current + "\" does not exist");
        return false;
    }
    // Every check has passed before the first field is written, so a refused record leaves the
    // rotator unchanged. The item list is not written, since it already equals the record's.
    m_steps = record.steps;
    m_current = current;
    m_lastX = record.lastX;
    m_lastY = record.lastY;
    m_angle = record.angle;
    m_enabled = record.enabled;
    return true;
}
