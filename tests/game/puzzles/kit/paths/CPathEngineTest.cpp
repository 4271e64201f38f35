// The maze rooms' walking grid: the search on a small grid with a wall, the
// path walked over it, path map files and both save records.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/puzzles/kit/paths/CPathEngine.h"
#include "game/puzzles/kit/paths/CUnitPath.h"
#include "game/puzzles/kit/PathGridText.h"
#include "game/save/SaveBytes.h"
#include "support/TestSupport.h"
#include "vorn/curves/aCurve.h"

namespace {

using game_test::bytes;
using game_test::hex;
using game_test::u32;
using game_test::written;
using kit_test::picture;

// Joins the points as "x,y" separated by single spaces, so a whole path compares as one string; an
// empty list gives "".
std::string text(const std::vector<POINT>& points) {
    std::string out;
    for (const POINT& p : points) out += (out.empty() ? "" : " ") + std::to_string(p.x) + "," + std::to_string(p.y);
    return out;
}

// 10 x 8 cells with a wall down column 5 from the top to row 4 and a wall
// along row 5 from column 1 to 4, so that (4, 4) and (5, 5) touch only at
// the corner between the closed (5, 4) and (4, 5):
//
//   .....#....
//   .....#....
//   .....#....
//   .....#....
//   .....#....
//   .####.....
//   ..........
//   ..........
class PathEngineTest : public ::testing::Test {
protected:
    // Each search case calls this again, and making the map anew clears any change a previous case
    // made before the walls are closed.
    void SetUp() override {
        engine.CreateNewPathMap(10, 8);
        for (int y = 0; y <= 4; ++y) engine.SetCellStateClosed(5, y);
        for (int x = 1; x <= 4; ++x) engine.SetCellStateClosed(x, 5);
    }

    CPathEngine engine;
    CUnitPath path;
};

// Paths are stored backwards and leave out the target. For example, going from (0,0) to (3,0)
// stores "2,0 1,0 0,0". Under a bound of 5 a target 3 side steps away is found but one 4 away is
// not, and a bound of 1 fails even when the start is the target.
TEST_F(PathEngineTest, SearchesFindTheWalkBackTheWaveAllows) {
    struct Case {
        const char* what;
        POINT from;
        POINT to;
        uint32_t unitSize;
        uint16_t maxSteps;
        bool found;
        std::string path;  // stored order: next to the target first, the start last
        // Optional edit to the map, run after the grid is rebuilt and before the search.
        std::function<void(CPathEngine&)> change = nullptr;
    };
    const std::vector<Case> cases = {
        {"the start is the target", {2, 2}, {2, 2}, 1, 5, true, ""},
        {"no layer is expanded with a bound of 1", {2, 2}, {2, 2}, 1, 1, false, ""},
        {"3 layers away within a bound of 5", {0, 0}, {3, 0}, 1, 5, true, "2,0 1,0 0,0"},
        {"4 layers away beyond a bound of 5", {0, 0}, {4, 0}, 1, 5, false, ""},
        {"a closed target", {0, 0}, {5, 2}, 1, 1000, false, ""},
        {"a unit's square leaving the map by the border", {2, 2}, {0, 2}, 3, 1000, false, ""},
        {"a unit's square fitting one cell in", {2, 2}, {1, 1}, 3, 1000, true, "2,2"},
        {"round the corner, diagonally between two closed cells", {4, 4}, {6, 2}, 1, 1000, true,
         "6,3 6,4 5,5 4,4"},
        {"the long way round the walls", {4, 4}, {7, 6}, 1, 1000, true,
         "6,6 5,6 4,6 3,6 2,6 1,6 0,5 1,4 2,4 3,4 4,4"},
        {"a map value of 7 is open", {4, 2}, {6, 2}, 1, 1000, true, "5,2 4,2",
         [](CPathEngine& e) { e.SetCellValue(5, 2, 7); }},
        {"a start outside the map", {12, 3}, {2, 2}, 1, 1000, false, ""},
        {"a start at a negative cell", {-1, 0}, {2, 2}, 1, 1000, false, ""},
        {"a target outside the map", {2, 2}, {20, 2}, 1, 1000, false, ""},
    };
    // In the unit-of-3 cases the square is centred on the cell. A target at (0,2) would reach
    // column -1, so it fails. A target at (1,1) fits, and since the start (2,2) is next to it the
    // path holds only "2,2".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.change) c.change(engine);
        // No expected path contains 9,9, so a leftover point that the search did not replace would
        // show.
        path.AppendPoint(POINT{9, 9});  // a path left from an earlier search
        EXPECT_EQ(engine.CalcUnitPath(c.from, c.to, path, c.unitSize, c.maxSteps), c.found);
        EXPECT_EQ(text(path.GetPoints()), c.path);
        // The walking position starts at 0 after every search, whether it succeeds or fails.
        EXPECT_EQ(path.GetPosIndex(), 0u);
    }
}

// Sizes 0 and 1 cover one cell, 2 and 3 a 3-wide square, 4 and 5 a 5-wide square. For size 3, half
// is 1: the square of (11,10) spans columns 10..12 and holds the closed (10,10), while (12,10)
// does not.
TEST_F(PathEngineTest, AUnitCoversAnOddSquareCentredOnItsCell) {
    // One closed cell in the middle of an open 20 x 20 map: a unit fails on
    // every centre whose square reaches it, and fits one cell further out.
    CPathEngine open;
    open.CreateNewPathMap(20, 20);
    open.SetCellStateClosed(10, 10);
    const int sides[] = {1, 1, 3, 3, 5, 5};
    for (uint32_t size = 0; size < 6; ++size) {
        SCOPED_TRACE("unit size " + std::to_string(size));
        const int half = sides[size] / 2;
        EXPECT_FALSE(open.GetRegionCellsState(10 + half, 10, size));
        EXPECT_TRUE(open.GetRegionCellsState(10 + half + 1, 10, size));
        EXPECT_FALSE(open.GetRegionCellsState(10, 10 - half, size));
        EXPECT_TRUE(open.GetRegionCellsState(10, 10 - half - 1, size));
        // The square must lie in the map.
        EXPECT_TRUE(open.GetRegionCellsState(half, 19 - half, size));
        // For sizes 0 and 1, half - 1 is -1, so here the centre cell itself is off the map.
        EXPECT_FALSE(open.GetRegionCellsState(half - 1, 5, size));
        EXPECT_FALSE(open.GetRegionCellsState(5, 20 - half, size));
    }
}

// Index 0 is the start, which is the last stored point, and moving on walks toward the target. The
// step count of 4 includes the start, and the walk from (4,4) to (5,5) is the diagonal across the
// closed corner.
TEST_F(PathEngineTest, APathIsWalkedFromTheStartToTheCellNextToTheTarget) {
    ASSERT_TRUE(engine.CalcUnitPath(POINT{4, 4}, POINT{6, 2}, path, 1, 1000));
    EXPECT_TRUE(path.IsPathSuccess());
    EXPECT_EQ(path.GetStepsCount(), 4u);
    EXPECT_FALSE(path.MoveToPrevPos()) << "no way back from the start";
    EXPECT_EQ(path.GetPosIndex(), 0u);
    std::vector<POINT> walked{path.GetCurrPos()};
    while (path.MoveToNextPos()) walked.push_back(path.GetCurrPos());
    EXPECT_EQ(text(walked), "4,4 5,5 6,4 6,3");
    EXPECT_TRUE(path.IsEndPos());
    // Index 3 of four points is the first stored point, (6,3), which is next to the target (6,2).
    EXPECT_EQ(path.GetPosIndex(), 3u);
    EXPECT_TRUE(path.MoveToPrevPos());
    EXPECT_EQ(text({path.GetCurrPos()}), "6,4");

    // A copy walks on its own.
    CUnitPath copy = path;
    copy.MoveToPrevPos();
    EXPECT_EQ(path.GetPosIndex(), 2u);
    EXPECT_EQ(copy.GetPosIndex(), 1u);

    // After clearing, the path counts as ended and not successful, and reading the current cell
    // gives (-1,-1).
    path.ClearPath();
    EXPECT_FALSE(path.IsPathSuccess());
    EXPECT_TRUE(path.IsEndPos());
    EXPECT_FALSE(path.MoveToNextPos());
    EXPECT_EQ(text({path.GetCurrPos()}), "-1,-1") << "an empty path has no cell to read";
}

// A write outside 10 x 8 returns false and changes nothing. GetCellStateSafe is true only for an
// open cell inside the map, so (10,0) and the wall cell (5,0) both read false.
TEST_F(PathEngineTest, CellWritesStayInTheMap) {
    EXPECT_FALSE(engine.SetCellStateClosed(10, 0));
    EXPECT_FALSE(engine.SetCellStateOpen(0, 8));
    EXPECT_FALSE(engine.SetCellStateClosed(-1, 0));
    EXPECT_FALSE(engine.GetCellStateSafe(10, 0));
    EXPECT_FALSE(engine.GetCellStateSafe(5, 0));
    EXPECT_TRUE(engine.GetCellStateSafe(6, 0));
    EXPECT_TRUE(engine.SetCellStateOpen(5, 0));
    EXPECT_TRUE(engine.GetCellStateSafe(5, 0));
    // Only the top wall cell has changed: row 0 has lost its '#'.
    EXPECT_EQ(picture(engine),
              "..........\n.....#....\n.....#....\n.....#....\n.....#....\n.####.....\n..........\n..........\n");
}

// The distances a breadth-first wave over the four side neighbours gives,
// counted plainly: every cell where the unit fits, up to `last` layers out;
// the start has 0 whether the unit fits there or not.
std::vector<std::vector<uint16_t>> plainWave(const CPathEngine& engine, POINT from, uint32_t unitSize, uint16_t last) {
    // Units of size 0 or 1 check only their own cell; larger units check their whole square.
    const auto fits = [&](int32_t x, int32_t y) {
        return unitSize > 1 ? engine.GetRegionCellsState(x, y, unitSize) : engine.GetCellStateSafe(x, y);
    };
    // Indexed [x][y] with the width outermost, so that expected[x][y] lines up with GetWave(x, y).
    std::vector<std::vector<uint16_t>> wave(engine.GetWidth(),
                                            std::vector<uint16_t>(engine.GetHeight(), CPathEngine::kNotVisited));
    // The start is marked before any fit is checked, which is how a closed or unfitting start
    // still gets 0.
    wave[from.x][from.y] = 0;
    std::vector<POINT> layer{from};
    // Stops after `last` layers, or earlier once a layer adds no new cell.
    for (uint16_t step = 1; step <= last && !layer.empty(); ++step) {
        std::vector<POINT> next;
        for (const POINT& p : layer)
            for (const POINT& n : {POINT{p.x - 1, p.y}, POINT{p.x + 1, p.y}, POINT{p.x, p.y - 1}, POINT{p.x, p.y + 1}})
                if (engine.IsPointInMap(n.x, n.y) && wave[n.x][n.y] == CPathEngine::kNotVisited && fits(n.x, n.y)) {
                    wave[n.x][n.y] = step;
                    next.push_back(n);
                }
        layer.swap(next);
    }
    return wave;
}

// 200 cells less 12 closed leave 188 open, and a unit of one cell reaches every one of them.
// Starting on the closed (4,2) adds that start as a 189th cell.
TEST(PathWaveTest, EveryCellHoldsItsDistanceFromTheStartAfterAWaveThatFindsNothing) {
    // Wider than high, with walls that units of 3 and 5 fit past only here
    // and there, so that a table read across the wrong side, a closed
    // cell's mark left from one search to the next, or a unit's square
    // judged wrongly as the wave moves it on, shows.
    CPathEngine engine;
    engine.CreateNewPathMap(20, 10);
    for (int y = 0; y < 5; ++y) engine.SetCellStateClosed(4, y);
    for (int x = 6; x < 12; ++x) engine.SetCellStateClosed(x, 3);
    engine.SetCellStateClosed(9, 6);
    engine.SetCellValue(10, 1, 7);  // open: only 255 closes a cell
    struct Case {
        const char* what;
        POINT from;
        uint32_t unitSize;
        uint16_t maxSteps;
        size_t reached;  // keeps each case a wave of some size
    };
    // One engine for the whole table: each search follows another of a
    // different unit.
    const Case cases[] = {
        {"a unit of one cell", {1, 1}, 1, 1000, 188},
        {"a unit of 3", {2, 2}, 3, 1000, 99},
        {"a unit of one cell, cut at 6 layers", {11, 5}, 1, 7, 68},
        {"a unit of 3, cut at 4 layers", {12, 1}, 3, 5, 15},
        {"a unit of 5", {13, 6}, 5, 1000, 28},
        {"a unit of 5 from a cell it does not fit", {1, 7}, 5, 1000, 6},
        {"a unit of one cell from a closed cell", {4, 2}, 1, 1000, 189},
        {"a unit of 3 from a cell it does not fit", {3, 2}, 3, 1000, 100},
        {"a unit of 3 from a closed cell", {4, 2}, 3, 1000, 1},
        {"a unit of one cell again", {15, 0}, 1, 1000, 188},
    };
    CUnitPath path;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The target (-1,-1) is off the map, so the search fails and the wave spreads as far as
        // the bound and the walls allow, leaving its table to be read.
        EXPECT_FALSE(engine.CalcUnitPath(c.from, POINT{-1, -1}, path, c.unitSize, c.maxSteps));
        // The engine's wave stops one layer short of maxSteps: a bound of 7 is checked against 6
        // plain layers.
        const auto expected = plainWave(engine, c.from, c.unitSize, static_cast<uint16_t>(c.maxSteps - 1));
        size_t reached = 0;
        for (uint32_t x = 0; x < engine.GetWidth(); ++x)
            for (uint32_t y = 0; y < engine.GetHeight(); ++y) {
                const uint16_t wave = engine.GetWave(static_cast<int32_t>(x), static_cast<int32_t>(y));
                EXPECT_EQ(wave, expected[x][y]) << "at " << x << "," << y;
                // Counts the cells the wave marked, so a case cannot pass by marking nothing.
                reached += wave != CPathEngine::kNotVisited;
            }
        EXPECT_EQ(reached, c.reached);
    }
}

class PathMapFileTest : public ::testing::Test {
protected:
    // Reads a file back from the temporary directory as raw bytes.
    std::string file(const std::string& name) const { return vorn_test::readFile(dir / name); }

    vorn_test::TempDir dir;
    // Collects log lines, so a test can check which messages a load wrote.
    vorn_test::LogCapture log;
    CPathEngine engine;
};

// The layout is one leading byte, then u32 width, then u32 height, then width x height cell bytes,
// column by column. A new 3 x 2 map is 1 + 4 + 4 + 6 = 15 bytes.
TEST_F(PathMapFileTest, MapsAreWrittenColumnAfterColumnAndReadBackByteForByte) {
    engine.CreateNewPathMap(3, 2);
    ASSERT_TRUE(engine.SavePathMap(dir / "new.map"));
    EXPECT_EQ(hex(file("new.map")), hex(bytes({0}) + u32(3) + u32(2) + std::string(6, '\0')));

    // Column 0 is 00 07, column 1 FF 01, column 2 FE FF: values below 255
    // other than 0 are open and kept as they are.
    const std::string cells = bytes({0x00, 0x07, 0xFF, 0x01, 0xFE, 0xFF});
    // A leading byte of 0x5A is accepted. Column 1 holds FF at row 0 and column 2 holds FF at row
    // 1, which gives the picture ".#." over "..#".
    dir.write("odd.map", bytes({0x5A}) + u32(3) + u32(2) + cells);
    ASSERT_TRUE(engine.LoadPathMap(dir / "odd.map"));
    EXPECT_EQ(engine.GetWidth(), 3u);
    EXPECT_EQ(engine.GetHeight(), 2u);
    EXPECT_EQ(picture(engine), ".#.\n..#\n");
    ASSERT_TRUE(engine.SavePathMap(dir / "again.map"));
    EXPECT_EQ(hex(file("again.map")), hex(bytes({0}) + u32(3) + u32(2) + cells))
        << "the first byte is written as 0, every cell as read";
    // A good load writes nothing to the log.
    EXPECT_TRUE(log.lines().empty());
}

// A load succeeds only when the file is exactly 9 header bytes plus width x height cells. Every
// refusal, even a wrong length, logs one "not found" line and keeps the 2 x 1 grid with (1,0)
// closed.
TEST_F(PathMapFileTest, AMapFileOfTheWrongLengthIsRefusedAndTheGridKept) {
    const std::string header = bytes({0}) + u32(3) + u32(2);
    struct Case {
        const char* what;
        std::string contents;
    };
    const std::vector<Case> cases = {
        {"missing", ""},
        {"shorter than its header", bytes({0, 3, 0, 0, 0, 2, 0})},
        {"a cell short", header + std::string(5, '\0')},
        {"a cell too many", header + std::string(7, '\0')},
        {"a header asking for gigabytes", bytes({0}) + u32(0x10000) + u32(0x10000) + std::string(6, '\0')},
        {"a size whose product wraps round in 32 bits", bytes({0}) + u32(0x10000) + u32(0x10000)},
        // Nine bytes match any width times a height of 0: the grid would
        // still be sized by the width.
        {"a height of 0 under a width of four billion", bytes({0}) + u32(0xFFFFFFFF) + u32(0)},
        {"a width of 0", bytes({0}) + u32(0) + u32(5)},
        {"a side longer than a grid may be", bytes({0}) + u32(CPathEngine::kMaxSide + 1) + u32(1) +
                                                 std::string(CPathEngine::kMaxSide + 1, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.CreateNewPathMap(2, 1);
        engine.SetCellStateClosed(1, 0);
        log.clear();
        if (!c.contents.empty()) dir.write("bad.map", c.contents);
        // In the missing case the name points at none.map, which is never written, while bad.map
        // still holds an earlier case's bytes.
        const std::string name = c.contents.empty() ? dir / "none.map" : dir / "bad.map";
        EXPECT_FALSE(engine.LoadPathMap(name));
        EXPECT_EQ(log.count("Map with name"), 1u) << log.raw();
        EXPECT_TRUE(log.contains("Map with name \"" + name + "\" not found")) << log.raw();
        EXPECT_EQ(engine.GetWidth(), 2u);
        EXPECT_EQ(picture(engine), ".#\n");
    }
}

// The record is a u32 column count, then each column as a u32 length and its bytes, then u32 width
// and height. Column 0 here is 00 FF 00 because (0,1) is closed.
TEST(PathRecordsTest, TheGridIsSavedByColumnsWithoutItsDistances) {
    CPathEngine engine;
    engine.CreateNewPathMap(2, 3);
    engine.SetCellStateClosed(0, 1);
    SaveWriter out;
    engine.SaveSelf(out);
    const std::string record = u32(2) + u32(3) + bytes({0x00, 0xFF, 0x00}) + u32(3) + bytes({0, 0, 0}) + u32(2) + u32(3);
    EXPECT_EQ(hex(written(out)), hex(record));

    CPathEngine loaded;
    SaveReader in = game_test::readerOver(record);
    ASSERT_TRUE(loaded.LoadSelf(in));
    // Loading consumes the whole record and nothing more.
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(picture(loaded), "..\n#.\n..\n");
}

// The distance table must match the loaded 10 x 8 shape rather than the old 3 x 2. From (9,7),
// cell (0,0) is 9 + 7 = 16 side steps, and the single closed (5,5) does not lengthen that.
TEST(PathRecordsTest, AGridLoadedOverASmallerOneIsSearchedWhole) {
    CPathEngine large;
    large.CreateNewPathMap(10, 8);
    large.SetCellStateClosed(5, 5);
    SaveWriter out;
    large.SaveSelf(out);
    const std::string record = written(out);

    CPathEngine engine;
    engine.CreateNewPathMap(3, 2);
    CUnitPath path;
    SaveReader in = game_test::readerOver(record);
    ASSERT_TRUE(engine.LoadSelf(in));
    // The distance table takes the loaded shape before the search writes it.
    EXPECT_TRUE(engine.CalcUnitPath(POINT{9, 7}, POINT{0, 0}, path, 1, 1000));
    ASSERT_TRUE(path.IsPathSuccess());
    EXPECT_EQ(text({path.GetPoints().back()}), "9,7");
    // The first stored point is (1,1), the cell diagonal to the target (0,0).
    EXPECT_EQ(text({path.GetPoints().front()}), "1,1");
    EXPECT_EQ(engine.GetWave(0, 0), 16);
}

// Each refused record leaves the reader failed and the 1 x 1 open grid as it was, whether the
// columns disagree with each other or with the trailing size.
TEST(PathRecordsTest, AGridRecordThatMakesNoGridIsRefused) {
    const std::string grid = u32(2) + u32(3) + bytes({0, 0xFF, 0}) + u32(3) + bytes({0, 0, 0});
    struct Case {
        const char* what;
        std::string record;
    };
    const std::vector<Case> cases = {
        {"columns of different lengths", u32(2) + u32(3) + bytes({0, 0, 0}) + u32(2) + bytes({0, 0}) + u32(2) + u32(3)},
        {"a width other than the columns'", grid + u32(3) + u32(3)},
        {"a height other than the columns'", grid + u32(2) + u32(4)},
        {"no size after the columns", grid},
        {"a column cut short", u32(2) + u32(3) + bytes({0, 0})},
        {"a column count beyond the record", u32(0x40000000) + u32(0)},
        {"no columns and a height", u32(0) + u32(0) + u32(7)},
        {"a column longer than a grid may be",
         u32(1) + u32(CPathEngine::kMaxSide + 1) + std::string(CPathEngine::kMaxSide + 1, '\0') + u32(1) +
             u32(CPathEngine::kMaxSide + 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPathEngine engine;
        engine.CreateNewPathMap(1, 1);
        SaveReader in = game_test::readerOver(c.record);
        EXPECT_FALSE(engine.LoadSelf(in));
        EXPECT_TRUE(in.failed());
        EXPECT_EQ(engine.GetWidth(), 1u);
        EXPECT_EQ(engine.GetHeight(), 1u);
        EXPECT_EQ(picture(engine), ".\n");
    }
}

// The record is a u32 point count, then x and y for each point in stored order, then the u32
// position. Position 1 of three points reads from the stored end: 0,0 is index 0, so 1,0 is
// current.
TEST(PathRecordsTest, APathIsSavedInStoredOrderWithItsPosition) {
    CPathEngine engine;
    engine.CreateNewPathMap(4, 1);
    CUnitPath path;
    ASSERT_TRUE(engine.CalcUnitPath(POINT{0, 0}, POINT{3, 0}, path, 1, 1000));
    path.MoveToNextPos();
    SaveWriter out;
    path.SaveSelf(out);
    const std::string record = u32(3) + u32(2) + u32(0) + u32(1) + u32(0) + u32(0) + u32(0) + u32(1);
    EXPECT_EQ(hex(written(out)), hex(record));

    CUnitPath loaded;
    SaveReader in = game_test::readerOver(record);
    ASSERT_TRUE(loaded.LoadSelf(in));
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(text(loaded.GetPoints()), "2,0 1,0 0,0");
    EXPECT_EQ(text({loaded.GetCurrPos()}), "1,0");
}

// Against width 4 and height 3, x must lie in 0..3 and y in 0..2. A refusal marks the reader
// failed; an empty list passes.
TEST(PathRecordsTest, APathWithACellOutsideTheGridIsRefused) {
    struct Case {
        const char* what;
        std::vector<POINT> cells;
        bool fits;
    };
    const std::vector<Case> cases = {
        {"every cell inside", {{0, 0}, {3, 2}}, true},
        {"no cells", {}, true},
        {"one column too far", {{0, 0}, {4, 2}}, false},
        {"one row too far", {{3, 3}}, false},
        {"left of the grid", {{-1, 0}}, false},
        {"far off", {{1, 1}, {2147483647, -2147483647 - 1}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CUnitPath::Record record;
        record.points = c.cells;
        const std::string nothing;
        SaveReader in = game_test::readerOver(nothing);
        EXPECT_EQ(CUnitPath::CheckCells(in, record, 4, 3), c.fits);
        EXPECT_EQ(in.failed(), !c.fits);
    }
}

// A position must name one of the points, except 0 for an empty path. A refused record keeps the
// old single point (7,7) at index 0.
TEST(PathRecordsTest, APathRecordWhosePositionIsNoneOfItsCellsIsRefused) {
    struct Case {
        const char* what;
        std::string record;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"an empty path at position 0", u32(0) + u32(0), true},
        {"an empty path at position 1", u32(0) + u32(1), false},
        {"the last position", u32(2) + u32(1) + u32(1) + u32(0) + u32(0) + u32(1), true},
        {"a position past the last", u32(2) + u32(1) + u32(1) + u32(0) + u32(0) + u32(2), false},
        {"a point count beyond the record", u32(1000) + u32(0), false},
        {"no position", u32(1) + u32(1) + u32(1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CUnitPath path;
        path.AppendPoint(POINT{7, 7});
        SaveReader in = game_test::readerOver(c.record);
        EXPECT_EQ(path.LoadSelf(in), c.taken);
        // An accepted record has replaced the path, so only refusals are checked further.
        if (c.taken) continue;
        EXPECT_EQ(text(path.GetPoints()), "7,7") << "a refused record changes nothing";
        EXPECT_EQ(path.GetPosIndex(), 0u);
    }
}

}  // namespace

// A walker's step curve saved as its knots (a Bezier curve's with their
// control points) and rebuilt from them is the same curve, its move started
// again; knots outside the scene are refused.
TEST(PathRecordsTest, AStepCurveIsRebuiltFromItsSavedKnots) {
    for (const CURVTYPE type : {CURVTYPE_SIMPLE, CURVTYPE_BEZIER}) {
        SCOPED_TRACE(type == CURVTYPE_BEZIER ? "Bezier" : "simple");
        aCurve step;
        step.SetType(type);
        step.AddKnot(10, 20);
        step.AddKnot(40, 20);
        step.AddKnot(40, 80);
        std::vector<POINT> knots;
        for (int i = 0; i < step.GetSize(); ++i) {
            int x = 0;
            int y = 0;
            step.GetKnot(static_cast<unsigned>(i), x, y);
            knots.push_back(POINT{x, y});
        }
        aCurve rebuilt;
        rebuilt.SetType(type);
        // A stray knot is added first; the equal sizes checked below show that TakeKnots replaced
        // it rather than appending.
        rebuilt.AddKnot(0, 0);
        CUnitPath::TakeKnots(rebuilt, knots);
        ASSERT_EQ(rebuilt.GetSize(), step.GetSize());
        for (int i = 0; i < step.GetSize(); ++i) {
            int x = 0, y = 0, rx = 0, ry = 0;
            step.GetKnot(static_cast<unsigned>(i), x, y);
            rebuilt.GetKnot(static_cast<unsigned>(i), rx, ry);
            EXPECT_EQ(rx, x) << i;
            EXPECT_EQ(ry, y) << i;
        }
        float x = 0;
        float y = 0;
        // The move restarts at the first knot, (10,20).
        rebuilt.GetMoveCoord(&x, &y, nullptr);
        EXPECT_EQ(x, 10);
        EXPECT_EQ(y, 20);
    }
    const std::string nothing;
    SaveReader in = game_test::readerOver(nothing);
    // Coordinates from -32768 to 32767 pass. 32768 fails, and the reader's error names the knot
    // after the given prefix.
    EXPECT_TRUE(CUnitPath::CheckKnots(in, {{-32768, 32767}}, "a walker's"));
    EXPECT_FALSE(CUnitPath::CheckKnots(in, {{0, 0}, {0, 32768}}, "a walker's"));
    EXPECT_EQ(in.error(), "a walker's step knot (0, 32768) lies outside the scene");
}
