#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Gdiplus {
// An integer point: a knot of a trajectory.
struct Point {
    int32_t X = 0;
    int32_t Y = 0;
    Point() = default;
    Point(int32_t x, int32_t y) : X(x), Y(y) {}
    bool operator==(const Point&) const = default;
};
}  // namespace Gdiplus

// 0: straight segments from knot to knot; 1: Bezier curve, where two control
// points lie between every two knots (knot, control, control, knot, ...).
enum CURVTYPE : int32_t { CURVTYPE_SIMPLE = 0, CURVTYPE_BEZIER = 1 };

// A list of integer knots with a curve kind, a closed flag and per-knot
// data, loadable from a trajectory file.
class aTrajectory {
public:
    // Per-entry data of the knot list.
    struct tParameters {
        int32_t kind = 0;  // 0 smooth, 1 straight, 2 corner knot, 3 control point
        bool locked = false;
    };

    aTrajectory() = default;
    aTrajectory(const aTrajectory&) = default;
    aTrajectory& operator=(const aTrajectory&) = default;

    // Reads a trajectory file; false when it cannot be read (nothing changes then).
    bool Load(const std::string& fileName);

    int GetSize() const { return static_cast<int>(knots.size()); }
    bool GetKnot(unsigned i, int& x, int& y) const;
    bool SetKnot(unsigned i, int x, int y);
    bool AddKnot(int x, int y);
    bool DelKnot(unsigned i);
    // A new kind empties the knot list: the two kinds lay it out differently.
    void SetType(CURVTYPE t);
    CURVTYPE GetType() const { return type; }
    void SetClosed(bool c) { closed = c; }
    bool IsClosed() const { return closed; }
    void Clear();

    const std::vector<Gdiplus::Point>& getKnots() const { return knots; }
    const std::vector<tParameters>& getParameters() const { return parameters; }

protected:
    Gdiplus::Point scratch;
    CURVTYPE type = CURVTYPE_SIMPLE;
    bool closed = false;
    std::vector<Gdiplus::Point> knots;
    std::vector<tParameters> parameters;
};
