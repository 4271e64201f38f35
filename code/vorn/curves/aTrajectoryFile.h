#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vorn/kernel/aRoot.h"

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

// The contents of a trajectory file, read without drawing anything. All
// words are little-endian 32-bit:
//
//   count                 3 in a current file
//   size x count          block sizes; the first three are used
//   header block          kind of curve, then the closed flag in one byte (8 bytes)
//   knot block            x, y per entry (8 bytes each)
//   parameter block       kind, then the locked flag in one byte (8 bytes each)
//
// The first three size words are read whatever the count says; the blocks
// follow the count's table. A header block of another size is taken up to
// 8 bytes (zeros after a short one); bytes after the last whole entry of a
// list block are ignored.
class aTrajectoryFile : public aRoot {
public:
    // Per-entry data of the knot list.
    struct tParameters {
        int32_t kind = 0;  // 0 smooth, 1 straight, 2 corner knot, 3 control point
        bool locked = false;
    };

    // Reads the file. False when it is missing or empty, and (with a log
    // line) when it is damaged; the values then stay as they were.
    bool load(const std::string& fileName);
    // Reads the bytes of a trajectory file; `fileName` only names it in the log.
    bool read(const unsigned char* data, size_t size, const std::string& fileName);
    // The bytes of a current trajectory file (count 3) holding the values,
    // as read() takes them back.
    std::vector<unsigned char> bytes() const;

    CURVTYPE type = CURVTYPE_SIMPLE;
    bool closed = false;
    std::vector<Gdiplus::Point> knots;
    std::vector<tParameters> parameters;
};
