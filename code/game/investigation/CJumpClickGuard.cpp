#include "game/investigation/CJumpClickGuard.h"

#include <cstdlib>

#include "vorn/gui/Context.h"

void CJumpClickGuard::Arm(int x, int y) {
    m_armed = true;
    m_elapsed = 0;
    m_x = x;
    m_y = y;
}

bool CJumpClickGuard::Swallows(float dt, bool pressed, int x, int y) {
    if (!m_armed) return false;
    // Written so that a time that is not a number disarms too.
    m_elapsed += dt;
    if (!(m_elapsed <= GUI::Context::doubleClickTime())) {
        m_armed = false;
        return false;
    }
    if (!pressed) return false;
    // Whatever this press is, the double click is over with it.
    m_armed = false;
    return std::abs(x - m_x) <= kSamePlace && std::abs(y - m_y) <= kSamePlace;
}
