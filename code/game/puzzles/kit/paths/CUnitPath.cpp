/*
 * Holds a path as a list of grid cells and a position in it, steps the position forward and back,
 * and saves and restores both. Loading reads a whole record with ReadRecord, lets the owner check
 * its cells against the grid with CheckCells, and only then moves it in with Take. Knot lists for
 * a curve are read, checked against the scene and handed to the curve the same way.
 */
#include "game/puzzles/kit/paths/CUnitPath.h"

#include <string>

#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/save/SaveValues.h"
#include "vorn/curves/aCurve.h"

POINT CUnitPath::GetCurrPos() const {
    // Points are read from the end, since the search appends cells walking back from the target:
    // with points A, B, C, index 0 gives C and index 2 gives A.
    if (m_index >= m_points.size()) return POINT{-1, -1};
    return m_points[m_points.size() - 1 - m_index];
}

bool CUnitPath::MoveToNextPos() {
    if (IsEndPos()) return false;
    ++m_index;
    return true;
}

bool CUnitPath::MoveToPrevPos() {
    if (m_index == 0) return false;
    --m_index;
    return true;
}

void CUnitPath::SaveSelf(SaveWriter& out) const {
    out.putU32(static_cast<uint32_t>(m_points.size()));
    for (const POINT& point : m_points) BasePutValue(out, point);
    out.putU32(m_index);
}

bool CUnitPath::ReadRecord(SaveReader& in, Record& record) {
    uint32_t count = 0;
    // A point is two 32-bit values.
    if (!in.getCount(count, 8)) return false;
    std::vector<POINT> points(count);
    for (POINT& point : points)
        if (!BaseGetValue(in, point)) return false;
    uint32_t index = 0;
    if (!in.getU32(index)) return false;
    // The position is read back by index on every step of a walk.
    if (count == 0 ? index != 0 : index >= count) {
        in.fail("the path's position " + std::to_string(index) + " is not one of its " + std::to_string(count) +
                " cells");
        return false;
    }
    record.points.swap(points);
    record.index = index;
    return true;
}

bool CUnitPath::CheckCells(SaveReader& in, const Record& record, uint32_t width, uint32_t height) {
    for (const POINT& point : record.points) {
        // The first cell outside the width x height grid fails the reader and ends the check.
        if (point.x >= 0 && point.y >= 0 && static_cast<uint32_t>(point.x) < width &&
            static_cast<uint32_t>(point.y) < height)
            continue;
        in.fail("the path's cell (" + std::to_string(point.x) + ", " + std::to_string(point.y) +
                ") lies outside the grid of " + std::to_string(width) + " x " + std::to_string(height) + " cells");
        return false;
    }
    return true;
}

bool CUnitPath::ReadKnots(SaveReader& in, std::vector<POINT>& knots) {
    uint32_t count = 0;
    // A knot is two 32-bit values.
    if (!in.getCount(count, 8)) return false;
    // A failed read leaves the knots resized and only partly filled.
    knots.resize(count);
    for (POINT& knot : knots)
        if (!BaseGetValue(in, knot)) return false;
    return true;
}

bool CUnitPath::CheckKnots(SaveReader& in, const std::vector<POINT>& knots, const std::string& whose) {
    for (const POINT& knot : knots)
        if (!kit::inScene(knot)) {
            in.fail(whose + " step knot (" + std::to_string(knot.x) + ", " + std::to_string(knot.y) +
                    ") lies outside the scene");
            return false;
        }
    return true;
}

void CUnitPath::TakeKnots(aCurve& curve, const std::vector<POINT>& knots) {
    curve.Clear();
    // A Bezier curve takes every third knot: 7 knots add knots 0, 3 and 6.
    const size_t stride = curve.GetType() == CURVTYPE_BEZIER ? 3 : 1;
    for (size_t i = 0; i < knots.size(); i += stride) curve.AddKnot(knots[i].x, knots[i].y);
    // The curve is cleared either way, but moving starts only when there was a knot to add.
    if (!knots.empty()) curve.StartMove();
}

void CUnitPath::Take(Record& record) {
    // The swap leaves the old points in the record and the clear drops them, so the record comes
    // back empty.
    m_points.swap(record.points);
    record.points.clear();
    m_index = record.index;
}

bool CUnitPath::LoadSelf(SaveReader& in) {
    Record record;
    if (!ReadRecord(in, record)) return false;
    Take(record);
    return true;
}
