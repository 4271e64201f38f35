/*
 * Tells the owner which keys count this frame, for typing with a held key repeating, and runs a
 * blink clock for a caret. Update runs the clocks down once a frame and forgets the last key once
 * it is released. CheckKey is called after Update for each key the owner reads, and it restarts
 * the clocks whenever a key counts.
 */
#include "game/puzzles/kit/animation/cAutoRepeater.h"

#include <cmath>

#include "vorn/input/aInputServer.h"

void cAutoRepeater::Reset() {
    m_blink = 0;
    m_lastKey = -1;
    m_firstDelay = 0;
    m_repeat = 0;
}

void cAutoRepeater::Update(float dt) {
    const aInputServer* input = aInputServer::GetInstance();
    // Releasing the key clears the first delay as well, so the next press of any key starts its
    // own full delay.
    if (m_lastKey != -1 && input != nullptr && input->isKeyUpNow(m_lastKey)) {
        m_lastKey = -1;
        m_firstDelay = 0;
    }
    m_blink += dt;
    // With a period of 0.5 the clock climbs from -0.5 to 0.5 and then starts over, which makes one
    // cycle a second long.
    if (m_blink > m_period) m_blink = -m_period;
    if (m_repeat > 0) m_repeat -= dt;
    if (m_firstDelay > 0) m_firstDelay -= dt;
}

bool cAutoRepeater::CheckKey(int code) {
    const aInputServer* input = aInputServer::GetInstance();
    if (input == nullptr) return false;
    bool counts = false;
    if (input->isKeyDownNow(code)) {
        m_firstDelay = m_period;
        counts = true;
    }
    // Only the last key that counted can repeat, and only once both clocks are at or below 0. With
    // a period of 0.5 a held key counts at 0 s, at about 0.5 s, then every 0.05 s. On the down
    // frame the first delay has just been set, so this test fails there.
    if (input->isKeyPressed(code) && code == m_lastKey && m_repeat <= 0 && m_firstDelay <= 0) {
        m_repeat = kRepeatSeconds;
        counts = true;
    }
    if (!counts) return false;
    m_lastKey = code;
    m_blink = 0;
    return true;
}

void cAutoRepeater::SaveSelf(SaveWriter& out, const cItemsSaver& saver) const {
    saver.PutValue(out, m_blink);
    saver.PutValue(out, m_firstDelay);
    saver.PutValue(out, m_repeat);
    saver.PutValue(out, m_lastKey);
}

bool cAutoRepeater::ReadRecord(SaveReader& in, Record& record) {
    Record read;
    if (!GetValue(in, read.blink) || !GetValue(in, read.firstDelay) || !GetValue(in, read.repeat) ||
        !GetValue(in, read.lastKey))
        return false;
    // A clock that is no number never runs down: the key would never repeat.
    if (!std::isfinite(read.blink) || !std::isfinite(read.firstDelay) || !std::isfinite(read.repeat)) {
        in.fail("a key repeater's clock is not a finite number");
        return false;
    }
    record = read;
    return true;
}

bool cAutoRepeater::LoadSelf(SaveReader& in, const cItemsLoader& loader) {
    Record read;
    return ReadRecord(in, read) && TakeRecord(read, loader, in);
}

bool cAutoRepeater::TakeRecord(const Record& read, const cItemsLoader&, SaveReader&) {
    m_blink = read.blink;
    m_firstDelay = read.firstDelay;
    m_repeat = read.repeat;
    m_lastKey = read.lastKey;
    return true;
}
