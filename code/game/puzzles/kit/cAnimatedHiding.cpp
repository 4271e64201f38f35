/*
 * Plays an item's vanishing. Fire hides the real item and remembers its zoom. Update grows that
 * zoom by grow times the share of the time passed and fades the colour's top byte from 255 to 0.
 * Render shows the item only for its own draw call. Update and Render do nothing unless IsVisible
 * holds.
 */
#include "game/puzzles/kit/cAnimatedHiding.h"

#include <cmath>

#include "game/scene/CSpyItem.h"
#include "vorn/kernel/aLog.h"

void cAnimatedHiding::Fire(CSpyItem* item, float duration, float grow) {
    // A zero, negative or NaN duration is refused along with a null item, since Update divides by
    // it.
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
    // Hidden so that the scene's normal drawing passes it over; Render draws it alone.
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
    // With grow 0.5 and a start zoom of (1, 1), halfway through (t 0.5) the zoom is (1.25, 1.25)
    // and alpha is 127.5, written as 127.
    const float scale = 1 + m_grow * t;
    m_target->SetZoom(D3DXVECTOR2(m_startZoom.x * scale, m_startZoom.y * scale), false);
    float alpha = 255 * (1 - t);
    // Past the end, t is above 1 and alpha would go negative, so it is held at 0.
    alpha = alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha);
    // The low three bytes of the colour are kept and only the top byte is replaced.
    m_target->SetColor((m_target->GetColor() & 0x00FFFFFFu) | (static_cast<unsigned int>(alpha) << 24));
    // The test is strict, so the last update runs past the end, with alpha 0.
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

bool cAnimatedHiding::LoadSelf(SaveReader& in, const cItemsLoader& loader) {
    float duration = 0, elapsed = 0, grow = 0;
    D3DXVECTOR2 startZoom;
    bool running = false;
    CSpyItem* target = nullptr;
    if (!loader.GetValue(in, duration) || !loader.GetValue(in, elapsed) || !loader.GetValue(in, grow) ||
        !loader.GetValue(in, startZoom) || !loader.GetValue(in, running) || !loader.GetValue(in, target))
        return false;
    // The share of the time run becomes the target's alpha byte and zoom.
    if (!std::isfinite(duration) || !std::isfinite(elapsed) || !std::isfinite(grow) || !std::isfinite(startZoom.x) ||
        !std::isfinite(startZoom.y)) {
        in.fail("a hiding item's duration, elapsed time, growth or zoom is not a finite number");
        return false;
    }
    // Fields are set only after all checks pass.
    m_duration = duration;
    m_elapsed = elapsed;
    m_grow = grow;
    m_startZoom = startZoom;
    m_running = running;
    m_target = target;
    return true;
}
