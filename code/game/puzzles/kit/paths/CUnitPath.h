#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "vorn/kernel/a_types.h"

// A path found by CPathEngine, walked cell by cell. The cells are kept from
// the target back: the first stored cell is the one next to the target (the
// target itself is not kept), the last is the start. Positions count from
// the start: position 0 is the start cell, the last position the cell next
// to the target.
class aCurve;

class CUnitPath {
public:
    void ClearPath() {
        m_points.clear();
        m_index = 0;
    }
    bool IsPathSuccess() const { return !m_points.empty(); }
    unsigned GetStepsCount() const { return static_cast<unsigned>(m_points.size()); }
    unsigned GetPosIndex() const { return m_index; }
    // The cell at the current position; (-1, -1) for an empty path.
    POINT GetCurrPos() const;
    bool IsEndPos() const { return static_cast<size_t>(m_index) + 1 >= m_points.size(); }
    // False, and nothing moves, at the last position.
    bool MoveToNextPos();
    // False, and nothing moves, at position 0.
    bool MoveToPrevPos();

    // For the search that fills the path, target side first.
    void AppendPoint(const POINT& point) { m_points.push_back(point); }
    const std::vector<POINT>& GetPoints() const { return m_points; }

    struct Record {
        std::vector<POINT> points;
        uint32_t index = 0;
    };
    // Point count, each point (x, y) in stored order, then the position.
    void SaveSelf(SaveWriter& out) const;
    // False, the reader failed and the path unchanged when the record is cut
    // short or its position is not one of its points (0 for an empty path).
    bool LoadSelf(SaveReader& in);
    static bool ReadRecord(SaveReader& in, Record& record);
    // False, with the reader failed, when a cell of the record lies outside
    // a grid of width x height cells: every step turns its cell into a
    // screen place.
    static bool CheckCells(SaveReader& in, const Record& record, uint32_t width, uint32_t height);
    // The knots of the step curve a walker follows along its path, as a
    // maze room's record holds them: a count, then each knot's (x, y).
    static bool ReadKnots(SaveReader& in, std::vector<POINT>& knots);
    // False, with the reader failed, when a knot lies outside the scene:
    // the knots are screen places, the curve takes their midpoints and the
    // walker is centred on its points. `whose` begins the reason.
    static bool CheckKnots(SaveReader& in, const std::vector<POINT>& knots, const std::string& whose);
    // The step curve rebuilt from a record's knots, its move started again
    // from the first knot. A Bezier step's record holds two control points
    // after every knot but the first: only its own knots are added again,
    // which rebuild the same list.
    static void TakeKnots(aCurve& curve, const std::vector<POINT>& knots);
    // A record read whole becomes the path (its points are moved out).
    void Take(Record& record);

private:
    std::vector<POINT> m_points;
    uint32_t m_index = 0;
};
