#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vorn/curves/aTrajectory.h"

class aGDI;

enum CURVDRAWMODE : int32_t { CURVDRAWMODE_POINTS = 0, CURVDRAWMODE_LINES = 1 };

// A trajectory with a computed path (the polyline through every entry of
// the knot list), a point that moves along the path at a given distance per
// call, and debug drawing of the path and its knots.
class aCurve : public aTrajectory {
public:
    struct PointF {
        float X = 0;
        float Y = 0;
    };

    aCurve();
    ~aCurve();
    aCurve(const aCurve& other);
    aCurve& operator=(const aCurve& other);

    bool SetTrajectory(const std::string& fileName);
    void SetType(CURVTYPE t);
    void SetClosed(bool c);
    void Clear();
    bool SetKnot(unsigned i, int x, int y);
    bool DelKnot(unsigned i);
    bool AddKnot(int x, int y);

    bool IsValid() const { return !path.empty(); }
    double GetLength();
    void StartMove();
    // 0 moving, 1 reached the end in this call, 2 not moving.
    int UpdateMove(float distance);
    void GetMoveCoord(float* x, float* y, float* angle) const;

    void SetDrawMode(CURVDRAWMODE mode) { drawMode = mode; }
    CURVDRAWMODE GetDrawMode() const { return drawMode; }
    void SetShowKnots(bool show) { showKnots = show; }
    void Draw();

    const std::vector<PointF>& getPath() const { return path; }

protected:
    // Recomputes the path after the knot list changed.
    void computePath();

private:
    std::vector<PointF> path;
    std::unique_ptr<aGDI> gdi;
    double length = 0;
    float posX = 0;
    float posY = 0;
    double direction = 0;
    double segmentLength = 0;
    double segmentDistance = 0;
    int segment = -1;
    bool moving = false;
    bool showKnots = true;
    CURVDRAWMODE drawMode = CURVDRAWMODE_POINTS;
};
