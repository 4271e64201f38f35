#pragma once

#include <string>

#include "game/front/tagStyle.h"
#include "game/front/tagTrajectory.h"

class aImage;

namespace UniversalCredits {

// One line of text or one picture of the credits. A moving element follows
// its trajectory's curve and is done at the curve's end; on the way it
// reports, once, that it has moved up past its spacing line (its own height
// and gap above the curve's start), which is when the next block may start.
// A fixed element stands at the trajectory's place, fades in, stays for the
// period, fades out and is done a tenth of a second later.
class Element {
public:
    enum STATE { STATE_IDLE = 1, STATE_RUNNING = 2, STATE_PASSED = 4, STATE_FINISHED = 8 };
    enum FADE { FADE_IN = 0, FADE_OUT = 1, FADE_HOLD = 2, FADE_PAUSE = 3 };

    // A text element.
    explicit Element(const std::wstring& text);
    // A picture element; the picture is not owned.
    explicit Element(aImage* image);

    void SetParameters(const tagTrajectory& trajectory, const tagStyle& style, float interval, bool intervalAsPixels,
                       TALIGN alignment);
    // The style's size of this element alone.
    void SetSize(float size);
    void SetAngle(float angle) { m_angle = angle; }
    // The y of a fixed element, as its block stacks it.
    void SetY(int y) { m_trajectory.y = y; }

    void Start();
    // Advances the element; the state after the step.
    int Update(float seconds);
    void Render();

    bool IsMoving() const { return m_trajectory.curve != nullptr; }
    // The text's line height at the style's size, or the picture's height.
    int GetHeight() const;
    // The space below the element before the next one.
    int GetGap() const;
    int GetState() const { return m_state; }
    int GetFadePhase() const { return m_fade; }
    float GetAlpha() const { return m_alpha; }
    int GetSpacingLine() const { return m_spacingLine; }
    // Where the element is drawn now (top-left before alignment): the fixed
    // place, or the moving point of the curve.
    float GetX() const;
    float GetY() const;
    const std::wstring& GetText() const { return m_text; }
    const tagStyle& GetStyle() const { return m_style; }
    const tagTrajectory& GetTrajectory() const { return m_trajectory; }

private:
    void computeSpacingLine();
    int updateMoving(float seconds);
    int updateFixed(float seconds);

    std::wstring m_text;
    aImage* m_image = nullptr;
    tagTrajectory m_trajectory;
    tagStyle m_style;
    bool m_intervalAsPixels = false;
    float m_interval = 0;
    float m_angle = 0;
    TALIGN m_alignment = TALIGN_LEFT;
    int m_state = STATE_IDLE;
    int m_fade = FADE_IN;
    float m_timer = 0;
    float m_alpha = 0;
    int m_spacingLine = 0;
    bool m_passed = false;
};

}  // namespace UniversalCredits
