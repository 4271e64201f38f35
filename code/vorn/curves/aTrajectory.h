#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vorn/curves/aTrajectoryFile.h"

// A list of integer knots with a curve kind, a closed flag and per-knot
// data, loadable from a trajectory file (see aTrajectoryFile).
class aTrajectory {
public:
    // Per-entry data of the knot list.
    using tParameters = aTrajectoryFile::tParameters;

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
