#include "vorn/gui/Style.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "vorn/gfx/GfxTestSupport.h"
#include "vorn/gfx/aImageManager.h"
#include "vorn/gui/GuiTestSupport.h"
#include "vorn/gui/Server.h"
#include "vorn/gui/SpriteRecorder.h"

namespace {

using GUI::Style;
using gui_test::drawn;

// The nine 10 x 10 colours of the frame picture, row by row.
const char* const kColours[3][3] = {
    {"#FF0000", "#00FF00", "#0000FF"}, {"#FFFF00", "#FFFFFF", "#00FFFF"}, {"#FF00FF", "#808080", "#FF8000"}};

// A recording graph server, an image manager with a 30 x 30 frame picture
// of nine coloured squares (and a 64 x 64 one), and a GUI server on it.
class StyleTest : public gui_test::RecordingGraphFixture {
protected:
    void SetUp() override {
        RecordingGraphFixture::SetUp();
        std::string draw;
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                draw += std::string(" -fill '") + kColours[row][column] + "' -draw 'rectangle " +
                        std::to_string(column * 10) + "," + std::to_string(row * 10) + " " +
                        std::to_string(column * 10 + 9) + "," + std::to_string(row * 10 + 9) + "'";
        vorn_test::run(dir.path(),
                       "convert -size 30x30 xc:black" + draw + " frame.png && convert -size 64x64 xc:gray big.png");
        dir.write("images.list", "frame.png 8888 8888\nbig.png 8888 8888\n");
        images.Load(dir / "images.list", "");
        ASSERT_NE(images.GetImage("frame", ""), nullptr);
        server = std::make_unique<GUI::Server>(&images, nullptr);
        gui_test::spriteDraws().clear();
        log.clear();
    }
    void TearDown() override {
        server.reset();
        GraphFixture::TearDown();
    }
    // Reads the script's styles into the server.
    void load(const std::string& text) {
        dir.write("styles.agui", text);
        server->LoadScript(dir / "styles.agui");
    }
    Style& style(const std::string& name) {
        Style* s = server->GetStyle(name);
        if (s == nullptr) throw std::runtime_error("no style " + name);
        return *s;
    }
    static std::string piece(const Style& s, Style::Piece p) { return gui_test::text(s.GetPiece(p)); }

    vorn_test::LogCapture log;
    vorn_test::TempDir dir;
    aImageManager images;
    std::unique_ptr<GUI::Server> server;
};

TEST_F(StyleTest, WithoutTypesOnlyTheCornersAreDrawn) {
    load(
        "style corners\n{\n  Image frame\n  TopLeft 0 0 10 10\n  TopRight 20 0 10 10\n"
        "  BottomLeft 0 20 10 10\n  BottomRight 20 20 10 10\n  Top 10 0 10 10\n}\n");
    const std::vector<std::string> lines = log.lines();
    for (const char* line :
         {"Style::MakeFromScript - invalid FillType = ''", "Style::MakeFromScript - invalid EdgeLeft = ''",
          "Style::MakeFromScript - invalid EdgeTop = ''", "Style::MakeFromScript - invalid EdgeRight = ''",
          "Style::MakeFromScript - invalid EdgeBottom = ''"})
        EXPECT_EQ(log.count(line), 1u) << line;
    Style& s = style("corners");
    EXPECT_EQ(s.GetFillType(), Style::TYPE_NONE);
    EXPECT_EQ(piece(s, Style::TOP), "0,0,0,0") << "an edge of type none keeps its rectangle";

    const aRect target(5, 6, 50, 40);
    s.Render(&target, 0xFFFFFFFF);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"5,6 0,0,10,10 1,1", "45,6 20,0,10,10 1,1", "5,36 0,20,10,10 1,1",
                                                 "45,36 20,20,10,10 1,1"}));
}

TEST_F(StyleTest, AutoSliceCutsNinePieces) {
    load(
        "style all\n{\n  Image frame\n  AutoSlice ALL\n  FillType stretch\n  EdgeGlobal stretch\n  TopLeft 1 1 1 1\n}\n"
        "style part\n{\n  Image big\n  AutoSlice 0 0 32 32\n  FillType none\n  EdgeGlobal none\n}\n"
        "style empty\n{\n  AutoSlice all\n  FillType none\n  EdgeGlobal none\n}\n");
    const Style& all = style("all");
    EXPECT_EQ(piece(all, Style::TOP_LEFT), "0,0,10,10") << "the pieces' own rectangles are not read";
    EXPECT_EQ(piece(all, Style::TOP), "10,0,10,10");
    EXPECT_EQ(piece(all, Style::TOP_RIGHT), "20,0,10,10");
    EXPECT_EQ(piece(all, Style::LEFT), "0,10,10,10");
    EXPECT_EQ(piece(all, Style::INTERIOR), "10,10,10,10");
    EXPECT_EQ(piece(all, Style::RIGHT), "20,10,10,10");
    EXPECT_EQ(piece(all, Style::BOTTOM_LEFT), "0,20,10,10");
    EXPECT_EQ(piece(all, Style::BOTTOM), "10,20,10,10");
    EXPECT_EQ(piece(all, Style::BOTTOM_RIGHT), "20,20,10,10");
    // 32 / 3 is 10: the last two rows and columns belong to no piece.
    EXPECT_EQ(piece(style("part"), Style::BOTTOM_RIGHT), "20,20,10,10");
    // Without an image "all" cuts pieces of no size.
    EXPECT_EQ(piece(style("empty"), Style::INTERIOR), "0,0,0,0");
    EXPECT_TRUE(log.contains("GUI::Server::GetImage - image \"\" not found!"));
}

TEST_F(StyleTest, EdgeTypes) {
    load(
        "style global\n{\n  Image frame\n  EdgeGlobal TILE\n  EdgeLeft bogus\n  FillType none\n}\n"
        "style each\n{\n  Image frame\n  EdgeLeft stretch\n  EdgeTop tile\n  EdgeRight none\n  EdgeBottom Stretch\n"
        "  FillType tile\n}\n"
        "style bad\n{\n  Image frame\n  EdgeGlobal wavy\n  FillType stretch\n}\n");
    const Style& global = style("global");
    for (int edge = 0; edge < 4; ++edge) EXPECT_EQ(global.GetEdgeType(edge), Style::TYPE_TILE) << edge;
    EXPECT_FALSE(log.contains("bogus")) << "with EdgeGlobal the single edges are not read";
    const Style& each = style("each");
    EXPECT_EQ(each.GetEdgeType(0), Style::TYPE_STRETCH);
    EXPECT_EQ(each.GetEdgeType(1), Style::TYPE_TILE);
    EXPECT_EQ(each.GetEdgeType(2), Style::TYPE_NONE);
    EXPECT_EQ(each.GetEdgeType(3), Style::TYPE_STRETCH);
    EXPECT_EQ(each.GetFillType(), Style::TYPE_TILE);
    const Style& bad = style("bad");
    EXPECT_EQ(log.count("Style::MakeFromScript - invalid EdgeType = 'wavy'"), 1u);
    for (int edge = 0; edge < 4; ++edge) EXPECT_EQ(bad.GetEdgeType(edge), Style::TYPE_NONE) << edge;
    EXPECT_EQ(Style::StringToFillType(""), 0);
    EXPECT_EQ(Style::StringToEdgeType("NONE"), Style::TYPE_NONE);
}

TEST_F(StyleTest, StretchedAndTiledPieces) {
    load(
        "style stretched\n{\n  Image frame\n  AutoSlice all\n  FillType stretch\n  EdgeGlobal stretch\n}\n"
        "style tiled\n{\n  Image frame\n  AutoSlice all\n  FillType tile\n  EdgeGlobal tile\n}\n");
    const aRect target(5, 6, 50, 40);
    style("stretched").Render(&target, 0x80FFFFFF);
    const std::vector<gui_test::SpriteDraw> draws = gui_test::spriteDraws();
    EXPECT_EQ(drawn(), (std::vector<std::string>{"15,16 10,10,10,10 3,2",  // interior, then top, bottom, left, right
                                                 "15,6 10,0,10,10 3,1", "15,36 10,20,10,10 3,1", "5,16 0,10,10,10 1,2",
                                                 "45,16 20,10,10,10 1,2",  // and the corners over them
                                                 "5,6 0,0,10,10 1,1", "45,6 20,0,10,10 1,1", "5,36 0,20,10,10 1,1",
                                                 "45,36 20,20,10,10 1,1"}));
    for (const auto& d : draws) EXPECT_EQ(d.colour, 0x80FFFFFFu);

    const aRect small(0, 0, 35, 30);
    style("tiled").Render(&small, 0xFFFFFFFF);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"10,10 10,10,10,10 1,1", "20,10 10,10,5,10 1,1",  // interior 15 x 10
                                                 "10,0 10,0,10,10 1,1", "20,0 10,0,5,10 1,1",      // top
                                                 "10,20 10,20,10,10 1,1", "20,20 10,20,5,10 1,1",  // bottom
                                                 "0,10 0,10,10,10 1,1", "25,10 20,10,10,10 1,1",   // left, right
                                                 "0,0 0,0,10,10 1,1", "25,0 20,0,10,10 1,1", "0,20 0,20,10,10 1,1",
                                                 "25,20 20,20,10,10 1,1"}));
}

TEST_F(StyleTest, NarrowRectanglesAndTransparentColours) {
    load("style frame\n{\n  Image frame\n  AutoSlice all\n  FillType stretch\n  EdgeGlobal stretch\n}\n");
    Style& s = style("frame");
    // Narrower than the two top corners: no top, bottom or interior; the
    // corners overlap.
    const aRect narrow(0, 0, 15, 40);
    s.Render(&narrow, 0xFFFFFFFF);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"0,10 0,10,10,10 1,2", "5,10 20,10,10,10 1,2", "0,0 0,0,10,10 1,1",
                                                 "5,0 20,0,10,10 1,1", "0,30 0,20,10,10 1,1", "5,30 20,20,10,10 1,1"}));
    const aRect wide(0, 0, 60, 60);
    s.Render(&wide, 0x00FFFFFF);
    s.Render(nullptr, 0xFFFFFFFF);
    EXPECT_TRUE(drawn().empty());
}

TEST_F(StyleTest, MinimumSizeOfTheCorners) {
    load(
        "style sizes\n{\n  Image frame\n  FillType none\n  EdgeGlobal none\n"
        "  TopLeft 0 0 8 3\n  TopRight 0 0 10 5\n  BottomLeft 0 0 12 7\n  BottomRight 0 0 4 1\n}\n");
    EXPECT_EQ(style("sizes").GetMinWidth(), 18);
    EXPECT_EQ(style("sizes").GetMinHeight(), 10);
}

// A style on the screen: every piece where the frame puts it.
TEST_F(StyleTest, DrawnFrameOnTheScreen) {
    load("style frame\n{\n  Image frame\n  AutoSlice all\n  FillType stretch\n  EdgeGlobal tile\n}\n");
    ASSERT_TRUE(graph->beginScene());
    const aRect target(10, 10, 90, 60);
    style("frame").Render(&target, 0xFFFFFFFF);
    const gfx_test::Screen screen(*graph);
    graph->endScene();
    const struct {
        int x, y;
        int r, g, b;
    } points[] = {
        {12, 12, 255, 0, 0},   {55, 12, 0, 255, 0},     {97, 12, 0, 0, 255},    // top row
        {12, 40, 255, 255, 0}, {55, 40, 255, 255, 255}, {97, 40, 0, 255, 255},  // middle
        {12, 67, 255, 0, 255}, {55, 67, 128, 128, 128}, {97, 67, 255, 128, 0},  // bottom
        {8, 40, 0, 0, 0},      {101, 40, 0, 0, 0},      {55, 71, 0, 0, 0},      // outside
    };
    for (const auto& p : points) EXPECT_TRUE(gfx_test::near(screen.at(p.x, p.y), p.r, p.g, p.b)) << p.x << "," << p.y;
}

}  // namespace
