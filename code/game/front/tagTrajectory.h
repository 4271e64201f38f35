#pragma once

#include <memory>

class aCurve;

namespace UniversalCredits {

// How a credits element moves: along a curve at a speed, or (without a
// curve) not at all, fading in at a fixed place, staying and fading out.
// A copy has a curve of its own.
struct tagTrajectory {
    tagTrajectory();
    ~tagTrajectory();
    tagTrajectory(const tagTrajectory& other);
    tagTrajectory& operator=(const tagTrajectory& other);

    // Replaces the curve by a straight one from (x1, y1) to (x2, y2).
    void SetVector(int x1, int y1, int x2, int y2);
    // Drops the curve: the element stays at (x, y).
    void SetPos(int x, int y);

    std::unique_ptr<aCurve> curve;
    // Pixels along the curve per second.
    float speed = 20;
    int x = 512;
    int y = 384;
    float fadeInTime = 0.5f;
    float fadeOutTime = 0.5f;
    // Seconds fully shown between the fades.
    float period = 2.0f;
};

}  // namespace UniversalCredits
