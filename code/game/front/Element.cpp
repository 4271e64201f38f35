#include "game/front/Element.h"

#include "vorn/curves/aCurve.h"
#include "vorn/gfx/aFont.h"
#include "vorn/gfx/aImage.h"

namespace UniversalCredits {

namespace {

// Truncated toward zero; 0 for a value that is not a number, and held
// within a range no screen comes near, so that the cast is always defined.
int wholePixels(float value) {
    if (!(value == value)) return 0;
    if (value > 1.0e8f) return 100000000;
    if (value < -1.0e8f) return -100000000;
    return static_cast<int>(value);
}

// How long a faded-out element waits before it counts as done.
constexpr float kFinalPause = 0.1f;

}  // namespace

Element::Element(const std::wstring& text) : m_text(text) {}

Element::Element(aImage* image) : m_image(image) {}

void Element::SetParameters(const tagTrajectory& trajectory, const tagStyle& style, float interval,
                            bool intervalAsPixels, TALIGN alignment) {
    m_trajectory = trajectory;
    m_style = style;
    m_interval = interval;
    m_intervalAsPixels = intervalAsPixels;
    m_alignment = alignment;
    computeSpacingLine();
}

void Element::SetSize(float size) {
    m_style.size = size;
    // The next block waits for this element's own height, so the line
    // follows a new size.
    computeSpacingLine();
}

void Element::computeSpacingLine() {
    if (!IsMoving()) return;
    int x = 0;
    int y = 0;
    if (!m_trajectory.curve->GetKnot(0, x, y)) return;
    m_spacingLine = y - GetHeight() - GetGap();
}

int Element::GetHeight() const {
    if (m_image != nullptr) return m_image->getHeight();
    if (m_style.font == nullptr) return 0;
    // A negative size asks the font for that many pixels of height.
    if (m_style.size < 0) return wholePixels(-m_style.size);
    return wholePixels(m_style.font->getFontHeight() * m_style.size);
}

int Element::GetGap() const {
    if (m_intervalAsPixels) return wholePixels(m_interval);
    return wholePixels(m_interval * static_cast<float>(GetHeight()));
}

float Element::GetX() const {
    if (!IsMoving()) return static_cast<float>(m_trajectory.x);
    float x = 0;
    m_trajectory.curve->GetMoveCoord(&x, nullptr, nullptr);
    return x;
}

float Element::GetY() const {
    if (!IsMoving()) return static_cast<float>(m_trajectory.y);
    float y = 0;
    m_trajectory.curve->GetMoveCoord(nullptr, &y, nullptr);
    return y;
}

void Element::Start() {
    m_state = STATE_RUNNING;
    m_passed = false;
    if (IsMoving()) {
        m_trajectory.curve->StartMove();
    } else {
        m_fade = FADE_IN;
        m_timer = 0;
        m_alpha = 0;
    }
}

int Element::Update(float seconds) {
    if (m_state != STATE_RUNNING && m_state != STATE_PASSED) return m_state;
    m_state = IsMoving() ? updateMoving(seconds) : updateFixed(seconds);
    return m_state;
}

int Element::updateMoving(float seconds) {
    // The end of the path finishes the element; so does a curve with no
    // path to move along (it never started), rather than holding up the
    // roll for good.
    const int result = m_trajectory.curve->UpdateMove(m_trajectory.speed * seconds);
    if (result == 1 || result == 2) return STATE_FINISHED;
    float y = 0;
    m_trajectory.curve->GetMoveCoord(nullptr, &y, nullptr);
    if (!m_passed && y < static_cast<float>(m_spacingLine)) {
        m_passed = true;
        return STATE_PASSED;
    }
    return STATE_RUNNING;
}

int Element::updateFixed(float seconds) {
    // The comparisons are written so that a time that is not a number moves
    // the element on instead of holding it in one phase.
    switch (m_fade) {
        case FADE_IN:
            m_timer += seconds;
            m_alpha = m_trajectory.fadeInTime > 0 ? m_timer * 255.0f / m_trajectory.fadeInTime : 255.0f;
            if (!(m_alpha < 255.0f)) {
                m_alpha = 255.0f;
                m_fade = FADE_HOLD;
                m_timer = m_trajectory.period;
            }
            break;
        case FADE_HOLD:
            m_timer -= seconds;
            if (!(m_timer > 0)) {
                m_fade = FADE_OUT;
                m_timer = m_trajectory.fadeOutTime;
            }
            break;
        case FADE_OUT:
            m_timer -= seconds;
            m_alpha = m_trajectory.fadeOutTime > 0 ? m_timer * 255.0f / m_trajectory.fadeOutTime : 0.0f;
            if (!(m_timer > 0)) {
                m_alpha = 0;
                m_fade = FADE_PAUSE;
                m_timer = kFinalPause;
            }
            break;
        default:
            m_timer -= seconds;
            if (!(m_timer > 0)) return STATE_FINISHED;
            break;
    }
    return STATE_RUNNING;
}

void Element::Render() {
    if (m_state != STATE_RUNNING && m_state != STATE_PASSED) return;
    if (IsMoving() && !m_trajectory.curve->IsValid()) return;

    uint32_t colour = m_style.color;
    if (!IsMoving()) {
        float alpha = m_alpha > 0 ? m_alpha : 0;
        if (!(alpha < 255.0f)) alpha = 255.0f;
        colour = (colour & 0x00FFFFFF) | (static_cast<uint32_t>(alpha) << 24);
    }
    float x = GetX();
    const float y = GetY();

    float width = 0;
    if (m_image != nullptr) {
        width = m_image->getWidth();
    } else {
        if (m_style.font == nullptr) return;
        m_style.font->setSize(m_style.size);
        m_style.font->setColor(colour);
        width = m_style.font->getTextRect(m_text).x;
    }
    if (m_alignment == TALIGN_CENTER)
        x -= width / 2;
    else if (m_alignment == TALIGN_RIGHT)
        x -= width;

    if (m_image != nullptr)
        m_image->drawf(x, y, colour, nullptr, m_angle, nullptr);
    else
        m_style.font->print(x, y, m_text, 0);
}

}  // namespace UniversalCredits
