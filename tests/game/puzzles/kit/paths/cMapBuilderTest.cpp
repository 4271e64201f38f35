// The path map builder: picture rectangles as runs of cells, cells copied
// away and back, and the closed cells drawn on a device that records them.
#include "game/puzzles/kit/paths/cMapBuilder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "game/puzzles/kit/paths/CPathEngine.h"
#include "game/puzzles/kit/PathGridText.h"
#include "game/puzzles/kit/ShapeRecording.h"

namespace {

using kit_test::picture;
using kit_test::Shape;
using kit_test::shapes;

// Narrows the arguments to the aRect fields: signed 16-bit position, unsigned 16-bit size.
aRect rect(int x, int y, int w, int h) {
    aRect r;
    r.x = static_cast<int16_t>(x);
    r.y = static_cast<int16_t>(y);
    r.w = static_cast<uint16_t>(w);
    r.h = static_cast<uint16_t>(h);
    return r;
}

// A 6 x 4 map under cells 20 pixels wide and 10 high (Init takes the row
// height first).
class MapBuilderTest : public kit_test::ShapeRecordingTest {
protected:
    void SetUp() override {
        ShapeRecordingTest::SetUp();
        engine.CreateNewPathMap(6, 4);
        builder.emplace();
        // Init takes the row height of 10 before the column width of 20, and clearing afterwards
        // keeps only each test's own drawing.
        builder->Init(&engine, 10, 20);
        shapes().clear();
    }
    void TearDown() override {
        // The builder is destroyed before the base class tears down the recording.
        builder.reset();
        KitTest::TearDown();
    }

    CPathEngine engine;
    // Held in an optional so that it can be built after the map and destroyed at a chosen point.
    std::optional<cMapBuilder> builder;
};

// The starting cell is (x / 20, y / 10), and the cell count is w / 20 by h / 10, rounded down. For
// example, rect(15, 5, 40, 20) starts in cell (0,0) and covers 2 by 2, and rect(-20, -10, 60, 30)
// starts at (-1,-1) and covers 3 by 3, of which only columns and rows 0..1 are in the map.
TEST_F(MapBuilderTest, ARectangleCoversTheWholeCellsItsSizeHolds) {
    EXPECT_EQ(builder->GetCellWidth(), 20u);
    EXPECT_EQ(builder->GetCellHeight(), 10u);
    struct Case {
        const char* what;
        aRect area;
        std::string grid;
    };
    const std::vector<Case> cases = {
        {"one pixel: the cell of (45, 45), column 2 row 4, is beyond this map", rect(45, 45, 20, 10),
         "......\n......\n......\n......\n"},
        {"the cell holding the corner, column 2 row 1", rect(45, 15, 20, 10), "......\n..#...\n......\n......\n"},
        {"a pixel narrower than two cells covers one column", rect(0, 0, 39, 10), "#.....\n......\n......\n......\n"},
        {"exactly two cells wide covers two", rect(0, 0, 40, 10), "##....\n......\n......\n......\n"},
        {"starting inside a cell, the count still comes from the size", rect(15, 5, 40, 20),
         "##....\n##....\n......\n......\n"},
        {"narrower than a cell covers none", rect(0, 0, 19, 40), "......\n......\n......\n......\n"},
        {"past the right and bottom edges only the map's cells change", rect(80, 20, 100, 100),
         "......\n......\n....##\n....##\n"},
        {"left of and above the picture", rect(-20, -10, 60, 30), "##....\n##....\n......\n......\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.CreateNewPathMap(6, 4);
        builder->FillMapRect(c.area, true);
        EXPECT_EQ(picture(engine), c.grid);
    }
    // Opening takes back what closing did.
    engine.CreateNewPathMap(6, 4);
    builder->FillMapRect(rect(0, 0, 120, 40), true);
    builder->FillMapRect(rect(20, 10, 40, 20), false);
    EXPECT_EQ(picture(engine), "######\n#..###\n#..###\n######\n");
}

// The table is indexed [column][row]. The area covers columns 1..3 and rows 1..2, so (1,1) = 7
// lands at [0][0] and the closed (2,2) at [1][1].
TEST_F(MapBuilderTest, CellsCopiedAwayArePutBackExactly) {
    engine.SetCellValue(1, 1, 7);
    engine.SetCellStateClosed(2, 2);
    const aRect area = rect(20, 10, 60, 20);
    cMapBuilder::CellTable saved;
    builder->GetMapRect(saved, area);
    EXPECT_EQ(saved, (cMapBuilder::CellTable{{7, 0}, {0, 255}, {0, 0}}));
    builder->FillMapRect(area, true);
    EXPECT_EQ(picture(engine), "......\n.###..\n.###..\n......\n");
    // Writing back restores raw values, so the 7 returns and not just an open state.
    builder->SetMapRect(saved, area);
    EXPECT_EQ(engine.GetCellValue(1, 1), 7);
    EXPECT_EQ(picture(engine), "......\n......\n..#...\n......\n");
}

TEST_F(MapBuilderTest, CellsBeyondTheMapOrTheTableAreNeverWritten) {
    // Reaching past the map's corner: the cells beyond read as closed and
    // are never written back.
    cMapBuilder::CellTable table;
    // Cells (5,3) to (6,4) are read: only (5,3) is inside the map, and the three outside read as
    // 255.
    builder->GetMapRect(table, rect(100, 30, 40, 20));
    EXPECT_EQ(table, (cMapBuilder::CellTable{{0, 255}, {255, 255}}));
    table = {{255, 255}, {255, 255}};
    builder->SetMapRect(table, rect(100, 30, 40, 20));
    EXPECT_EQ(picture(engine), "......\n......\n......\n.....#\n");

    // A table taken under a smaller frame than the rectangle now covers:
    // only what the table holds is written.
    engine.CreateNewPathMap(6, 4);
    // A one-cell table under a 3 x 3 frame writes only cell (0,0).
    table = {{255}};
    builder->SetMapRect(table, rect(0, 0, 60, 30));
    EXPECT_EQ(picture(engine), "#.....\n......\n......\n......\n");
    // Column 0's two rows are written, and the empty column 1 writes nothing.
    table = {{255, 255}, {}};
    builder->SetMapRect(table, rect(0, 0, 60, 30));
    EXPECT_EQ(picture(engine), "#.....\n#.....\n......\n......\n");
}

TEST_F(MapBuilderTest, ClosedCellsAreDrawnScaledByTheZoom) {
    engine.SetCellStateClosed(0, 0);
    engine.SetCellStateClosed(3, 2);
    builder->SetColor(0x80FF0000);
    // Each closed cell is drawn 40 x 10, which is 20 x 10 scaled by (2,1), at the origin plus the
    // cell times that size. Cell (3,2) spans 220..260 by 70..80.
    builder->RenderMap(D3DXVECTOR2(100, 50), D3DXVECTOR2(2, 1));
    ASSERT_EQ(shapes().size(), 2u);
    const Shape expected[] = {{100, 50, 140, 60, 0x80FF0000}, {100 + 3 * 40, 50 + 2 * 10, 260, 80, 0x80FF0000}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(shapes()[i].left, expected[i].left);
        EXPECT_FLOAT_EQ(shapes()[i].top, expected[i].top);
        EXPECT_FLOAT_EQ(shapes()[i].right, expected[i].right);
        EXPECT_FLOAT_EQ(shapes()[i].bottom, expected[i].bottom);
        EXPECT_EQ(shapes()[i].colour, expected[i].colour);
    }
}

// With no engine, or with a zero cell height or width, no call does anything: the table keeps its
// 1, nothing is drawn, and the grid keeps only (0,0) closed.
TEST_F(MapBuilderTest, NothingHappensWithoutAnEngineOrACellSize) {
    for (const auto& [withEngine, height, width] : {std::tuple{false, 10u, 20u}, std::tuple{true, 0u, 20u},
                                                      std::tuple{true, 10u, 0u}}) {
        SCOPED_TRACE(std::to_string(withEngine) + " " + std::to_string(height) + " " + std::to_string(width));
        engine.CreateNewPathMap(6, 4);
        engine.SetCellStateClosed(0, 0);
        cMapBuilder idle;
        idle.Init(withEngine ? &engine : nullptr, height, width);
        idle.FillMapRect(rect(0, 0, 120, 40), true);
        idle.SetMapRect(cMapBuilder::CellTable{{0}}, rect(0, 0, 20, 10));
        cMapBuilder::CellTable table{{1}};
        idle.GetMapRect(table, rect(0, 0, 20, 10));
        EXPECT_EQ(table, (cMapBuilder::CellTable{{1}}));
        shapes().clear();
        idle.RenderMap(D3DXVECTOR2(0, 0), D3DXVECTOR2(1, 1));
        EXPECT_TRUE(shapes().empty());
        EXPECT_EQ(picture(engine), "#.....\n......\n......\n......\n");
    }
}

}  // namespace
