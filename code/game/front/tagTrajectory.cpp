/*
 * Deep-copies the credits trajectory, so each copy owns its own curve; SetVector and SetPos swap
 * the kind of motion.
 */
#include "game/front/tagTrajectory.h"

#include "vorn/curves/aCurve.h"

namespace UniversalCredits {

tagTrajectory::tagTrajectory() = default;

tagTrajectory::~tagTrajectory() = default;

// A copy made without copying the curve would share it between the named trajectory and every
// element made from it.
tagTrajectory::tagTrajectory(const tagTrajectory& other)
    : curve(other.curve ? std::make_unique<aCurve>(*other.curve) : nullptr),
      speed(other.speed),
      x(other.x),
      y(other.y),
      fadeInTime(other.fadeInTime),
      fadeOutTime(other.fadeOutTime),
      period(other.period) {}

tagTrajectory& tagTrajectory::operator=(const tagTrajectory& other) {
    if (this == &other) return *this;
    curve = other.curve ? std::make_unique<aCurve>(*other.curve) : nullptr;
    speed = other.speed;
    x = other.x;
    y = other.y;
    fadeInTime = other.fadeInTime;
    fadeOutTime = other.fadeOutTime;
    period = other.period;
    return *this;
}

void tagTrajectory::SetVector(int x1, int y1, int x2, int y2) {
    // Any earlier curve, including one loaded from a file, is replaced; x and y are left as they
    // were.
    curve = std::make_unique<aCurve>();
    curve->AddKnot(x1, y1);
    curve->AddKnot(x2, y2);
}

void tagTrajectory::SetPos(int newX, int newY) {
    // The fade times and the period keep their values.
    curve.reset();
    x = newX;
    y = newY;
}

}  // namespace UniversalCredits
