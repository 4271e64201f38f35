#pragma once

// A double click whose first press changed the room: the player meant the
// item under the mouse in the room that was left, so the second press, when
// it comes within the double-click time and on the place of the first, is
// not the new room's. Armed with the place of the press that changed the
// room; every frame of play then asks whether a press of that frame is the
// second half, and the guard disarms itself once the time is over or a
// press elsewhere has come.
class CJumpClickGuard {
public:
    // How far from the first press the second may land, in pixels each way:
    // a hand's double click wanders by a pixel or two.
    static constexpr int kSamePlace = 3;

    // A press at (x, y) has just changed the room.
    void Arm(int x, int y);
    void Disarm() { m_armed = false; }
    bool IsArmed() const { return m_armed; }

    // Steps the guard by dt; true when a press of this frame (pressed) at
    // (x, y) is the second press of the double click that changed the room.
    // The time is the GUI's double-click time.
    bool Swallows(float dt, bool pressed, int x, int y);

private:
    bool m_armed = false;
    float m_elapsed = 0;
    int m_x = 0;
    int m_y = 0;
};
