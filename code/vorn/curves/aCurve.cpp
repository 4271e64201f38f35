/*
 * Keeps a float polyline in step with the knot list and moves a point along it. Every knot-editing
 * override runs the base edit and then computePath, which copies the knots into the path and then
 * either resets the point to the path's start or, during a move, decides whether the move may go
 * on. StartMove and UpdateMove advance the point by distance, segment by segment, and GetMoveCoord
 * reads where it is. Draw renders the path and the knot boxes through the aGDI that each curve
 * owns.
 */
#include "vorn/curves/aCurve.h"

#include <algorithm>
#include <cmath>

#include "vorn/gfx/aGDI.h"
#include "vorn/kernel/aRect.h"

aCurve::aCurve() : gdi(std::make_unique<aGDI>()) {}

aCurve::~aCurve() = default;

// Each copy gets its own aGDI, since the unique_ptr cannot be shared; every other member is
// copied.
aCurve::aCurve(const aCurve& other)
    : aTrajectory(other),
      path(other.path),
      gdi(std::make_unique<aGDI>()),
      length(other.length),
      posX(other.posX),
      posY(other.posY),
      direction(other.direction),
      segmentLength(other.segmentLength),
      segmentDistance(other.segmentDistance),
      segment(other.segment),
      moving(other.moving),
      showKnots(other.showKnots),
      drawMode(other.drawMode) {}

aCurve& aCurve::operator=(const aCurve& other) {
    if (this == &other) return *this;
    aTrajectory::operator=(other);
    // Assignment keeps this object's own aGDI and copies everything else.
    path = other.path;
    length = other.length;
    posX = other.posX;
    posY = other.posY;
    direction = other.direction;
    segmentLength = other.segmentLength;
    segmentDistance = other.segmentDistance;
    segment = other.segment;
    moving = other.moving;
    showKnots = other.showKnots;
    drawMode = other.drawMode;
    return *this;
}

void aCurve::computePath() {
    // The old path is kept only to compare against; path is cleared after the move because a
    // moved-from vector is left in an unspecified state.
    const std::vector<PointF> previous = std::move(path);
    length = 0;
    path.clear();
    // A single knot yields no path, so a non-empty path always has at least two points, which the
    // atan2 below relies on.
    if (knots.size() > 1)
        for (const Gdiplus::Point& k : knots) path.push_back(PointF{static_cast<float>(k.X), static_cast<float>(k.Y)});
    if (moving) {
        // A move goes on over a path that only grew at its end. Any other
        // change leaves the current segment naming points that moved or are
        // gone, so the move starts again on the new path (or stops when no
        // path is left).
        const bool grewAtEnd = path.size() >= previous.size() &&
                               std::equal(previous.begin(), previous.end(), path.begin(),
                                          [](const PointF& a, const PointF& b) { return a.X == b.X && a.Y == b.Y; });
        // StartMove returns early on a path of fewer than two points, so with moving already false
        // the move ends there.
        if (!grewAtEnd) {
            moving = false;
            StartMove();
        }
        return;
    }
    if (path.empty()) return;
    posX = path[0].X;
    posY = path[0].Y;
    direction = std::atan2(static_cast<double>(path[1].Y) - path[0].Y, static_cast<double>(path[1].X) - path[0].X);
}

bool aCurve::SetTrajectory(const std::string& fileName) {
    if (!Load(fileName)) return false;
    computePath();
    return true;
}

void aCurve::SetType(CURVTYPE t) {
    aTrajectory::SetType(t);
    computePath();
}

void aCurve::SetClosed(bool c) {
    aTrajectory::SetClosed(c);
    computePath();
}

void aCurve::Clear() {
    aTrajectory::Clear();
    computePath();
}

bool aCurve::SetKnot(unsigned i, int x, int y) {
    const bool result = aTrajectory::SetKnot(i, x, y);
    computePath();
    return result;
}

bool aCurve::DelKnot(unsigned i) {
    const bool result = aTrajectory::DelKnot(i);
    computePath();
    return result;
}

bool aCurve::AddKnot(int x, int y) {
    const bool result = aTrajectory::AddKnot(x, y);
    computePath();
    return result;
}

// Recomputed on every call as the sum of the segment lengths; for (0,0), (3,4), (3,10) it gives 5
// + 6 = 11.
double aCurve::GetLength() {
    length = 0;
    for (size_t i = 1; i < path.size(); ++i)
        length +=
            std::hypot(static_cast<double>(path[i].X) - path[i - 1].X, static_cast<double>(path[i].Y) - path[i - 1].Y);
    return length;
}

void aCurve::StartMove() {
    if (path.size() < 2) return;
    moving = true;
    // Segment -1 with segmentLength 0 makes the first UpdateMove, even with a zero step, enter the
    // loop and step onto segment 0.
    segment = -1;
    segmentDistance = 0;
    segmentLength = 0;
    posX = path[0].X;
    posY = path[0].Y;
    direction = std::atan2(static_cast<double>(path[1].Y) - path[0].Y, static_cast<double>(path[1].X) - path[0].X);
}

int aCurve::UpdateMove(float distance) {
    if (!moving) return 2;
    // A negative or undefined step would carry the point back before its
    // segment (or, on the first step, before the path); it moves nothing.
    if (!(distance >= 0)) return 0;
    segmentDistance += distance;
    // Leftover distance carries into the next segment, and zero-length segments are passed at
    // once. For (0,0), (10,0), (10,5) after StartMove, a step of 12 passes segment 0 with 2 left
    // and lands at (10,2); a further step of 3 reaches the end.
    while (segmentDistance >= segmentLength) {
        segmentDistance -= segmentLength;
        segment += 1;
        // Landing exactly on the last point also ends the move and returns 1.
        if (segment >= static_cast<int>(path.size()) - 1) {
            posX = path.back().X;
            posY = path.back().Y;
            moving = false;
            return 1;
        }
        const PointF& a = path[static_cast<size_t>(segment)];
        const PointF& b = path[static_cast<size_t>(segment) + 1];
        direction = std::atan2(static_cast<double>(b.Y) - a.Y, static_cast<double>(b.X) - a.X);
        segmentLength = std::hypot(static_cast<double>(b.X) - a.X, static_cast<double>(b.Y) - a.Y);
    }
    const PointF& start = path[static_cast<size_t>(segment)];
    // The point lies segmentDistance along the segment's direction from its first point.
    posX = static_cast<float>(start.X + segmentDistance * std::cos(direction));
    posY = static_cast<float>(start.Y + segmentDistance * std::sin(direction));
    return 0;
}

// Null outputs are skipped; the angle is in radians, as atan2 gives it.
void aCurve::GetMoveCoord(float* x, float* y, float* angle) const {
    if (x != nullptr) *x = posX;
    if (y != nullptr) *y = posY;
    if (angle != nullptr) *angle = static_cast<float>(direction);
}

void aCurve::Draw() {
    if (path.empty()) return;
    gdi->SetColor(0xFFFFFFFF);
    if (drawMode == CURVDRAWMODE_POINTS) {
        for (const PointF& p : path) gdi->SetPixel(p.X, p.Y);
    } else {
        gdi->MoveTo(path[0].X, path[0].Y);
        for (size_t i = 1; i < path.size(); ++i) gdi->LineTo(path[i].X, path[i].Y);
    }
    if (!showKnots) return;
    // Each box is 6 by 6 with its corner 3 units left of and above its knot.
    for (size_t i = knots.size(); i-- > 0;)
        gdi->Rect(aRect(static_cast<short>(knots[i].X - 3), static_cast<short>(knots[i].Y - 3), 6, 6), false);
}
