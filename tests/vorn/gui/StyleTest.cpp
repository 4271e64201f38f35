#include "vorn/gui/Style.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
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

// The part of a frame that is opaque: the rectangle less the picture's
// transparent margin along the outside and a few pixels more; none where a
// piece that is drawn has a transparent pixel further in, or where the
// pieces leave gaps or the interior out.
TEST_F(StyleTest, TheOpaquePartOfAFrame) {
    // "rim": the frame picture with a transparent ring 3 pixels wide;
    // "hole": with one transparent pixel in the interior piece.
    vorn_test::run(dir.path(),
                   "convert -size 30x30 xc:none \\( frame.png -crop 24x24+3+3 +repage \\) -geometry +3+3 -composite "
                   "PNG32:rim.png && convert frame.png -alpha set -region 1x1+15+15 -alpha transparent +region "
                   "PNG32:hole.png");
    dir.write("more.list", "rim.png 8888 8888\nhole.png 8888 8888\n");
    images.Load(dir / "more.list", "");
    load("style solid\n{\n  Image frame\n  AutoSlice all\n  FillType stretch\n  EdgeGlobal tile\n}\n"
         "style rim\n{\n  Image rim\n  AutoSlice all\n  FillType tile\n  EdgeGlobal stretch\n}\n"
         "style hole\n{\n  Image hole\n  AutoSlice all\n  FillType tile\n  EdgeGlobal tile\n}\n"
         "style open\n{\n  Image frame\n  AutoSlice all\n  FillType none\n  EdgeGlobal tile\n}\n"
         "style uneven\n{\n  Image frame\n  FillType tile\n  EdgeGlobal tile\n  TopLeft 0 0 10 10\n"
         "  Top 10 0 10 10\n  TopRight 20 0 10 10\n  Left 0 10 6 10\n  Interior 10 10 10 10\n"
         "  Right 20 10 10 10\n  BottomLeft 0 20 10 10\n  Bottom 10 20 10 10\n  BottomRight 20 20 10 10\n}\n");
    const struct {
        const char* style;
        aRect rect;
        const char* opaque;  // "" for none
    } cases[] = {
        {"solid", aRect(10, 10, 90, 60), "12,12,86,56"},
        {"rim", aRect(10, 10, 90, 60), "15,15,80,50"},
        {"hole", aRect(10, 10, 90, 60), ""},
        {"open", aRect(10, 10, 90, 60), ""},
        {"uneven", aRect(10, 10, 90, 60), ""},
        {"solid", aRect(10, 10, 20, 60), ""},  // no wider than its corners
    };
    for (const auto& c : cases) {
        aRect area(0, 0, 0, 0);
        const bool found = style(c.style).GetOpaqueRect(c.rect, area);
        EXPECT_EQ(found ? gui_test::text(area) : std::string(), c.opaque) << c.style << " " << gui_test::text(c.rect);
    }
}

// A piece whose pixels and those next to them are all transparent changes
// nothing where it is drawn and is left out; one with opaque pixels next to
// it (which the stretching blends in) is drawn, only at its corners when
// those are the pixels diagonally beside them. Either way the frame looks
// as every piece drawn one by one.
TEST_F(StyleTest, APieceTransparentThroughoutIsLeftOut) {
    // The frame picture with a transparent middle: "hollow" 12 x 12 (the
    // interior piece and the pixels around it), "tight" 10 x 10, "cornered"
    // as hollow but for the four pixels diagonally beside the interior.
    vorn_test::run(dir.path(),
                   "convert frame.png -alpha set -region 12x12+9+9 -alpha transparent +region PNG32:hollow.png && "
                   "convert frame.png -alpha set -region 10x10+10+10 -alpha transparent +region PNG32:tight.png && "
                   "convert hollow.png -fill '#FF00FF' -draw 'point 9,9' -draw 'point 20,9' -draw 'point 9,20' "
                   "-draw 'point 20,20' PNG32:cornered.png");
    dir.write("more.list", "hollow.png 8888 8888\ntight.png 8888 8888\ncornered.png 8888 8888\n");
    images.Load(dir / "more.list", "");
    load("style hollow\n{\n  Image hollow\n  AutoSlice all\n  FillType stretch\n  EdgeGlobal stretch\n}\n"
         "style tight\n{\n  Image tight\n  AutoSlice all\n  FillType stretch\n  EdgeGlobal stretch\n}\n"
        "style cornered\n{\n  Image cornered\n  AutoSlice all\n  FillType stretch\n  EdgeGlobal stretch\n}\n");
    const aRect target(10, 10, 90, 60);
    for (const auto& [name, interiorDrawn] : {std::pair{"hollow", 0}, std::pair{"tight", 1}, std::pair{"cornered", 4}}) {
        SCOPED_TRACE(name);
        drawn();
        ASSERT_TRUE(graph->beginScene());
        style(name).Render(&target, 0xFFFFFFFF);
        const gfx_test::Screen framed(*graph);
        graph->endScene();
        const std::vector<std::string> draws = drawn();
        EXPECT_EQ(std::count(draws.begin(), draws.end(), "20,20 10,10,10,10 7,4"), interiorDrawn);

        // Every piece, stretched as the frame stretches it.
        aImage* picture = images.GetImage(name, "");
        ASSERT_NE(picture, nullptr);
        ASSERT_TRUE(graph->beginScene());
        const struct {
            short x, y;
            aRect piece;
            D3DXVECTOR2 scale;
        } pieces[] = {
            {20, 20, aRect(10, 10, 10, 10), D3DXVECTOR2(7, 4)}, {20, 10, aRect(10, 0, 10, 10), D3DXVECTOR2(7, 1)},
            {20, 60, aRect(10, 20, 10, 10), D3DXVECTOR2(7, 1)}, {10, 20, aRect(0, 10, 10, 10), D3DXVECTOR2(1, 4)},
            {90, 20, aRect(20, 10, 10, 10), D3DXVECTOR2(1, 4)}, {10, 10, aRect(0, 0, 10, 10), D3DXVECTOR2(1, 1)},
            {90, 10, aRect(20, 0, 10, 10), D3DXVECTOR2(1, 1)},  {10, 60, aRect(0, 20, 10, 10), D3DXVECTOR2(1, 1)},
            {90, 60, aRect(20, 20, 10, 10), D3DXVECTOR2(1, 1)},
        };
        for (const auto& p : pieces) picture->drawRect(p.x, p.y, p.piece, 0xFFFFFFFF, &p.scale, 0, nullptr);
        const gfx_test::Screen whole(*graph);
        graph->endScene();
        int differing = 0;
        for (int y = 0; y < graph->getWindowHeight(); ++y)
            for (int x = 0; x < graph->getWindowWidth(); ++x) {
                const gfx_test::Rgba a = framed.at(x, y), b = whole.at(x, y);
                if (a.r != b.r || a.g != b.g || a.b != b.b) ++differing;
            }
        EXPECT_EQ(differing, 0) << "pixels unlike every piece drawn";
    }
}

}  // namespace
