#include "vorn/curves/aTrajectory.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

// Summed in 64 bits: knots far apart (a damaged record) must not overflow.
int half(int a, int b) { return static_cast<int>((static_cast<int64_t>(a) + b) / 2); }

Gdiplus::Point midpoint(const Gdiplus::Point& a, const Gdiplus::Point& b) {
    return Gdiplus::Point(half(a.X, b.X), half(a.Y, b.Y));
}

// a + d, held to the int range.
int offset(int a, int d) {
    const int64_t v = static_cast<int64_t>(a) + d;
    return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

bool aTrajectory::Load(const std::string& fileName) {
    aTrajectoryFile file;
    if (!file.load(fileName)) return false;
    type = file.type;
    closed = file.closed;
    knots = std::move(file.knots);
    parameters = std::move(file.parameters);
    return true;
}

bool aTrajectory::GetKnot(unsigned i, int& x, int& y) const {
    if (i >= knots.size()) return false;
    x = knots[i].X;
    y = knots[i].Y;
    return true;
}

bool aTrajectory::SetKnot(unsigned i, int x, int y) {
    if (i >= knots.size()) return false;
    if (type == CURVTYPE_BEZIER) return true;
    knots[i] = Gdiplus::Point(x, y);
    return true;
}

bool aTrajectory::AddKnot(int x, int y) {
    if (type != CURVTYPE_BEZIER || knots.empty()) {
        knots.emplace_back(x, y);
        parameters.push_back(tParameters{0, false});
        return true;
    }
    knots.emplace_back(0, 0);
    knots.emplace_back(0, 0);
    knots.emplace_back(x, y);
    parameters.push_back(tParameters{3, false});
    parameters.push_back(tParameters{3, false});
    parameters.push_back(tParameters{0, false});

    const size_t n = knots.size() - 1;
    if (n == 3) {
        knots[1] = knots[2] = midpoint(knots[0], knots[3]);
        return true;
    }
    // The control points around the previous knot lie on a line parallel to
    // the one from the knot before it to the new knot.
    const Gdiplus::Point k = knots[n], p = knots[n - 6], m = knots[n - 3];
    const float dx = static_cast<float>(static_cast<int64_t>(k.X) - p.X);
    const float dy = static_cast<float>(static_cast<int64_t>(k.Y) - p.Y);
    const float a = std::atan2(dy, dx);
    const float d = std::sqrt(dx * dx + dy * dy) / 6.0f;
    // |cos a * d| is at most a sixth of the distance: within the int range.
    const int cx = static_cast<int>(std::cos(a) * d), cy = static_cast<int>(std::sin(a) * d);
    knots[n - 2] = Gdiplus::Point(offset(m.X, cx), offset(m.Y, cy));
    knots[n - 4] = Gdiplus::Point(offset(m.X, -cx), offset(m.Y, -cy));
    knots[n - 1] = midpoint(knots[n - 2], k);
    return true;
}

bool aTrajectory::DelKnot(unsigned i) {
    if (i >= knots.size()) return false;
    if (type != CURVTYPE_BEZIER) {
        knots.erase(knots.begin() + i);
        // A file may hold fewer parameter entries than knots.
        if (i < parameters.size()) parameters.erase(parameters.begin() + i);
        if (knots.size() == 1) {
            knots.clear();
            parameters.clear();
        }
        return true;
    }
    if (i == knots.size() - 1) --i;
    if (i > 0) --i;
    const size_t end = std::min<size_t>(i + 3, knots.size());
    knots.erase(knots.begin() + i, knots.begin() + end);
    if (i < parameters.size())
        parameters.erase(parameters.begin() + i, parameters.begin() + std::min(end, parameters.size()));
    if (knots.size() < 4) {
        knots.clear();
        parameters.clear();
    }
    return true;
}

void aTrajectory::SetType(CURVTYPE t) {
    if (t == type) return;
    type = t;
    knots.clear();
    parameters.clear();
}

void aTrajectory::Clear() {
    knots.clear();
    parameters.clear();
    closed = false;
}
