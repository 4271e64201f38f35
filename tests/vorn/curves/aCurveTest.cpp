#include "vorn/curves/aCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "support/TestSupport.h"
#include "vorn/curves/TrajectoryBytes.h"
#include "vorn/curves/aInterpolator.h"

using curve_test::put32;
using curve_test::trajectoryFile;
using vorn_test::LogCapture;
using vorn_test::TempDir;

namespace {

TEST(Curve, MovesAlongItsPath) {
    aCurve curve;
    curve.AddKnot(0, 0);
    curve.AddKnot(30, 40);
    EXPECT_DOUBLE_EQ(curve.GetLength(), 50.0);

    curve.StartMove();
    float x = 0, y = 0, angle = 0;
    EXPECT_EQ(curve.UpdateMove(20), 0);
    curve.GetMoveCoord(&x, &y, &angle);
    EXPECT_FLOAT_EQ(x, 12);
    EXPECT_FLOAT_EQ(y, 16);
    EXPECT_NEAR(angle, std::atan2(40.0, 30.0), 1e-6);
    EXPECT_EQ(curve.UpdateMove(40), 1);
    curve.GetMoveCoord(&x, &y, nullptr);
    EXPECT_FLOAT_EQ(x, 30);
    EXPECT_FLOAT_EQ(y, 40);
    EXPECT_EQ(curve.UpdateMove(1), 2);
}

TEST(Curve, ALongStepPassesSeveralSegments) {
    aCurve curve;
    for (auto [x, y] : {std::pair{0, 0}, {10, 0}, {10, 10}, {0, 10}}) curve.AddKnot(x, y);
    curve.StartMove();
    EXPECT_EQ(curve.UpdateMove(25), 0);
    float x = 0, y = 0;
    curve.GetMoveCoord(&x, &y, nullptr);
    EXPECT_NEAR(x, 5, 1e-4);
    EXPECT_NEAR(y, 10, 1e-4);
}

// Steps that must not move the point, and path changes in the middle of a
// move: the point never leaves the path, and a move over a changed path
// starts again from its beginning.
TEST(Curve, MoveSurvivesOddStepsAndPathChanges) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        float before;  // step taken first (on the path (0,0) (30,40) (30,100))
        std::function<void(aCurve&)> change;
        float step;  // the step after the change
        int result;
        float x, y;
    } cases[] = {
        {"negative first step", 0, nullptr, -5, 0, 0, 0},
        {"NaN first step", 0, nullptr, nan, 0, 0, 0},
        {"negative step inside a segment", 20, nullptr, -10, 0, 12, 16},
        {"NaN step inside a segment", 20, nullptr, nan, 0, 12, 16},
        {"negative step on the second segment", 60, nullptr, -30, 0, 30, 50},
        {"clear", 60, [](aCurve& c) { c.Clear(); }, 5, 2, 30, 50},
        {"another curve kind", 60, [](aCurve& c) { c.SetType(CURVTYPE_BEZIER); }, 5, 2, 30, 50},
        {"delete the last knot", 60, [](aCurve& c) { c.DelKnot(2); }, 20, 0, 12, 16},
        {"delete the first knot", 60, [](aCurve& c) { c.DelKnot(0); }, 30, 0, 30, 70},
        {"move a passed knot", 60, [](aCurve& c) { c.SetKnot(0, 30, 0); }, 10, 0, 30, 10},
        // Growing the path at its end keeps the move where it is.
        {"add a knot at the end", 60, [](aCurve& c) { c.AddKnot(0, 100); }, 70, 0, 10, 100},
        {"close the curve", 60, [](aCurve& c) { c.SetClosed(true); }, 10, 0, 30, 60},
    };
    for (const auto& c : cases) {
        aCurve curve;
        for (auto [x, y] : {std::pair{0, 0}, {30, 40}, {30, 100}}) curve.AddKnot(x, y);
        curve.StartMove();
        if (c.before > 0) {
            EXPECT_EQ(curve.UpdateMove(c.before), 0) << c.name;
        }
        if (c.change) c.change(curve);
        EXPECT_EQ(curve.UpdateMove(c.step), c.result) << c.name;
        float x = -1, y = -1;
        curve.GetMoveCoord(&x, &y, nullptr);
        EXPECT_NEAR(x, c.x, 1e-4) << c.name;
        EXPECT_NEAR(y, c.y, 1e-4) << c.name;
        // The move goes on normally afterwards.
        if (c.result == 0) {
            EXPECT_EQ(curve.UpdateMove(1000), 1) << c.name;
        }
    }
}

TEST(Curve, BezierKnotsAndControlPoints) {
    aCurve curve;
    curve.SetType(CURVTYPE_BEZIER);
    curve.AddKnot(0, 0);
    curve.AddKnot(10, 20);
    ASSERT_EQ(curve.GetSize(), 4);
    int x = 0, y = 0;
    curve.GetKnot(1, x, y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 10);
    curve.GetKnot(2, x, y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 10);
    EXPECT_EQ(curve.getParameters()[1].kind, 3);

    // A third knot: the control points around the middle knot lie on a line
    // parallel to the first knot -> new knot.
    curve.AddKnot(60, 20);
    ASSERT_EQ(curve.GetSize(), 7);
    int ax, ay, bx, by;
    curve.GetKnot(2, ax, ay);
    curve.GetKnot(4, bx, by);
    EXPECT_EQ(ax + bx, 2 * 10);  // symmetric about the middle knot
    EXPECT_EQ(ay + by, 2 * 20);
    // (60, 20) - (0, 0) over 6, truncated: about (10, 3) from the middle knot.
    EXPECT_NEAR(bx, 20, 1);
    EXPECT_EQ(by, 23);
    EXPECT_TRUE(curve.SetKnot(0, 99, 99));  // a Bezier curve does not move its knots
    curve.GetKnot(0, x, y);
    EXPECT_EQ(x, 0);

    // Deleting a knot takes it with a control point on each side.
    EXPECT_TRUE(curve.DelKnot(6));
    EXPECT_EQ(curve.GetSize(), 4);
    EXPECT_TRUE(curve.DelKnot(0));
    EXPECT_EQ(curve.GetSize(), 0);
}

TEST(Curve, BezierKnotsAtTheEndsOfTheIntRangeDoNotOverflow) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    aCurve curve;
    curve.SetType(CURVTYPE_BEZIER);
    curve.AddKnot(kMax, kMax);
    curve.AddKnot(kMax - 2, kMax);
    int x = 0, y = 0;
    curve.GetKnot(1, x, y);
    EXPECT_EQ(x, kMax - 1);
    EXPECT_EQ(y, kMax);

    aCurve across;
    across.SetType(CURVTYPE_BEZIER);
    across.AddKnot(kMin, kMax);
    across.AddKnot(kMax, kMin);
    across.AddKnot(kMin, kMin);
    ASSERT_EQ(across.GetSize(), 7);
    across.GetKnot(1, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // The control points about the middle knot stay in the int range.
    across.GetKnot(4, x, y);
    EXPECT_LE(x, kMax);
    EXPECT_GE(y, kMin);
}

TEST(Curve, KnotEditing) {
    aCurve curve;
    curve.AddKnot(1, 2);
    curve.AddKnot(3, 4);
    EXPECT_TRUE(curve.IsValid());
    int x = 0, y = 0;
    EXPECT_FALSE(curve.GetKnot(2, x, y));
    EXPECT_FALSE(curve.SetKnot(2, 0, 0));
    EXPECT_FALSE(curve.DelKnot(5));
    EXPECT_TRUE(curve.SetKnot(1, 7, 8));
    EXPECT_FLOAT_EQ(curve.getPath()[1].X, 7);
    // Deleting one of two knots empties the curve.
    EXPECT_TRUE(curve.DelKnot(0));
    EXPECT_EQ(curve.GetSize(), 0);
    EXPECT_FALSE(curve.IsValid());

    curve.AddKnot(0, 0);
    curve.SetClosed(true);
    curve.SetType(CURVTYPE_BEZIER);  // another kind empties the list
    EXPECT_EQ(curve.GetSize(), 0);
    curve.Clear();
    EXPECT_FALSE(curve.IsClosed());

    aCurve copy;
    curve.SetType(CURVTYPE_SIMPLE);
    curve.AddKnot(5, 5);
    curve.AddKnot(6, 6);
    copy = curve;
    EXPECT_EQ(copy.GetSize(), 2);
    EXPECT_TRUE(copy.IsValid());
    // Without a graph server the debug drawing draws nothing.
    copy.SetDrawMode(CURVDRAWMODE_LINES);
    copy.Draw();
}

TEST(Trajectory, Files) {
    TempDir dir;
    const std::vector<Gdiplus::Point> knots = {{0, 0}, {30, 40}, {-5, 7}};
    dir.write("good.trj", trajectoryFile(3, {8, 24, 24}, 0, true, knots, {0, 1, 2}));
    aCurve curve;
    LogCapture log;
    ASSERT_TRUE(curve.SetTrajectory(dir / "good.trj"));
    EXPECT_EQ(curve.GetSize(), 3);
    EXPECT_TRUE(curve.IsClosed());
    EXPECT_EQ(curve.getKnots()[2], Gdiplus::Point(-5, 7));
    EXPECT_EQ(curve.getParameters()[2].kind, 2);
    EXPECT_TRUE(log.lines().empty());

    // A count of 2 is logged but the file is still read (the third size
    // word is then the first word of the first block).
    dir.write("two.trj", trajectoryFile(2, {8, 24}, 0, false, knots, {}));
    ASSERT_TRUE(curve.SetTrajectory(dir / "two.trj"));
    EXPECT_TRUE(log.contains("aTrajectory. Possibly incorrect file, try converting..."));
    EXPECT_EQ(curve.GetSize(), 3);

    // An odd header size is logged; at most 8 bytes of it are taken.
    log.clear();
    std::string odd = trajectoryFile(3, {12, 8, 8}, 0, false, {}, {});
    odd.insert(4 + 12 + 8, std::string(4, '\x7f'));
    odd += std::string(16, '\0');
    dir.write("odd.trj", odd);
    EXPECT_TRUE(curve.SetTrajectory(dir / "odd.trj"));
    EXPECT_TRUE(log.contains("aTrajectory. Incorrect structure size, try converting..."));
}

TEST(Trajectory, DamagedFilesAreRefused) {
    TempDir dir;
    const std::vector<Gdiplus::Point> knots = {{1, 1}, {2, 2}};
    const std::string good = trajectoryFile(3, {8, 16, 16}, 0, false, knots, {0, 0});
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"short", good.substr(0, 10)},
        {"cut", good.substr(0, good.size() - 5)},
        {"huge block", trajectoryFile(3, {8, 0x7FFFFFF8u, 16}, 0, false, knots, {0, 0})},
        {"huge count",
         [] {
             std::string s;
             put32(s, 0x40000000u);
             return s + std::string(12, '\0');
         }()},
    };
    aCurve curve;
    curve.AddKnot(4, 4);
    curve.AddKnot(8, 8);
    for (const auto& [name, bytes] : cases) {
        dir.write(name, bytes);
        EXPECT_FALSE(curve.SetTrajectory(dir / name)) << name;
        EXPECT_EQ(curve.GetSize(), 2) << name << ": the curve is unchanged";
    }
}

TEST(Interpolation, Names) {
    EXPECT_STREQ(InterpolationTypeToString(0), "constant");
    EXPECT_STREQ(InterpolationTypeToString(3), "expinv");
    EXPECT_STREQ(InterpolationTypeToString(9), "ramp");
    EXPECT_STREQ(InterpolationTypeToString(10), "invalid");
    EXPECT_STREQ(InterpolationTypeToString(-1), "invalid");
}

}  // namespace
