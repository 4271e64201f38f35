#include "game/puzzles/kit/animation/cAnimatedHiding.h"

#include <cmath>
#include <utility>

#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyObject.h"
#include "vorn/kernel/aLog.h"

void cAnimatedHiding::Fire(CSpyItem* item, float duration, float grow) {
    if (item == nullptr || !(duration > 0)) {
        m_running = false;
        a_log("cAimatedHiding::Fire null target!");
        return;
    }
    m_target = item;
    m_elapsed = 0;
    m_grow = grow;
    m_startZoom = item->GetZoom();
    m_duration = duration;
    item->SetVisible(false);
    m_running = true;
}

void cAnimatedHiding::Update(float dt) {
    if (!IsVisible()) return;
    // A record may bring a duration Fire would refuse: nothing to divide by.
    if (!(m_duration > 0)) {
        m_running = false;
        return;
    }
    m_elapsed += dt;
    const float t = m_elapsed / m_duration;
    const float scale = 1 + m_grow * t;
    m_target->SetZoom(D3DXVECTOR2(m_startZoom.x * scale, m_startZoom.y * scale), false);
    float alpha = 255 * (1 - t);
    alpha = alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha);
    m_target->SetColor((m_target->GetColor() & 0x00FFFFFFu) | (static_cast<unsigned int>(alpha) << 24));
    if (m_elapsed > m_duration) m_running = false;
}

void cAnimatedHiding::Render() {
    if (!IsVisible()) return;
    m_target->SetVisible(true);
    m_target->Render();
    m_target->SetVisible(false);
}

void cAnimatedHiding::Reset() {
    m_duration = 0;
    m_elapsed = 0;
    m_grow = 0;
    m_startZoom = D3DXVECTOR2(0, 0);
    m_running = false;
    m_target = nullptr;
}

void cAnimatedHiding::SaveSelf(SaveWriter& out, const cItemsSaver& saver) const {
    saver.PutValue(out, m_duration);
    saver.PutValue(out, m_elapsed);
    saver.PutValue(out, m_grow);
    saver.PutValue(out, m_startZoom);
    saver.PutValue(out, m_running);
    saver.PutValue(out, m_target);
}

bool cAnimatedHiding::ReadRecord(SaveReader& in, Record& record) {
    Record read;
    if (!GetValue(in, read.duration) || !GetValue(in, read.elapsed) || !GetValue(in, read.grow) ||
        !GetValue(in, read.startZoom) || !GetValue(in, read.running) || !GetValue(in, read.target))
        return false;
    // The share of the time run becomes the target's alpha byte and zoom.
    if (!std::isfinite(read.duration) || !std::isfinite(read.elapsed) || !std::isfinite(read.grow) ||
        !std::isfinite(read.startZoom.x) || !std::isfinite(read.startZoom.y)) {
        in.fail("a hiding item's duration, elapsed time, growth or zoom is not a finite number");
        return false;
    }
    // The target takes its zoom from the start zoom grown by up to the
    // growth, and its own record takes no zoom below 0 or past the largest
    // a room may have.
    if (!CSpyObject::IsSavableZoom(read.startZoom) || !CSpyObject::IsSavableZoom(read.startZoom * (1 + read.grow))) {
        in.fail("a hiding item's zoom, or the zoom it grows to, is one no scene item can be saved with");
        return false;
    }
    record = std::move(read);
    return true;
}

bool cAnimatedHiding::LoadSelf(SaveReader& in, const cItemsLoader& loader) {
    Record record;
    return ReadRecord(in, record) && TakeRecord(record, loader, in);
}

bool cAnimatedHiding::TakeRecord(const Record& record, const cItemsLoader& loader, SaveReader& in) {
    CSpyItem* target = loader.Find(record.target);
    // A name that finds nothing is a record of another scene, not "no
    // target".
    if (target == nullptr && !record.target.empty()) {
        in.fail("a hiding item's target \"" + record.target + "\" is not there");
        return false;
    }
    m_duration = record.duration;
    m_elapsed = record.elapsed;
    m_grow = record.grow;
    m_startZoom = record.startZoom;
    m_running = record.running;
    m_target = target;
    return true;
}
