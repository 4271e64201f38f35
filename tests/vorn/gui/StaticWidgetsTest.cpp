// The passive widgets of GUI scripts: static images, static animations and
// shapes.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "device/IDirect3DDevice8.h"
#include "support/TestSupport.h"
#include "vorn/gfx/CapturedFrame.h"
#include "vorn/gfx/aGDI.h"
#include "vorn/gfx/aImageManager.h"
#include "vorn/gui/GuiTestSupport.h"
#include "vorn/gui/ImageButton.h"
#include "vorn/gui/Server.h"
#include "vorn/gui/Shape.h"
#include "vorn/gui/SpriteRecorder.h"
#include "vorn/gui/StaticAnim.h"
#include "vorn/gui/StaticImage.h"

namespace {

using GUI::Widget;
using gui_test::drawn;

// One untextured primitive as the device received it.
struct Primitive {
    // The primitive type decides how many vertices the primitive count covers; see vertexCount.
    D3DPRIMITIVETYPE type;
    std::vector<aGDI::PointVertex> vertices;
};
// Shared by the recording device and the tests; SetUp clears it, and tests clear it between the
// renders they compare.
std::vector<Primitive> g_primitives;

// The vertices a primitive count uses, by Direct3D's rules: three per triangle and two per line in
// lists, one per point, one more than the count for a line strip, and two more for the triangle
// strips and fans left to the default, so a fan of 10 triangles reads 12.
size_t vertexCount(D3DPRIMITIVETYPE type, UINT primitives) {
    switch (type) {
        case D3DPT_TRIANGLELIST: return 3u * primitives;
        case D3DPT_LINELIST: return 2u * primitives;
        case D3DPT_POINTLIST: return primitives;
        case D3DPT_LINESTRIP: return primitives + 1u;
        default: return primitives + 2u;
    }
}

// The real device, writing down what the 2D drawer sends it.
class PrimitiveRecordingDevice : public IDirect3DDevice8 {
public:
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT count, const void* vertices, UINT stride) override {
        // Only calls whose stride is that of aGDI::PointVertex are recorded; vertices of any other
        // layout go unrecorded, and every call still reaches the real device.
        if (stride == sizeof(aGDI::PointVertex)) {
            const auto* first = static_cast<const aGDI::PointVertex*>(vertices);
            g_primitives.push_back(
                Primitive{type, std::vector<aGDI::PointVertex>(first, first + vertexCount(type, count))});
        }
        return IDirect3DDevice8::DrawPrimitiveUP(type, count, vertices, stride);
    }
};

// A graph server of 128 x 96 whose device and sprite batch record, an image
// manager with a 64 x 32 picture and a 64 x 64 strip of four frames, and a
// GUI server on them.
class StaticTest : public gfx_test::GraphFixture {
protected:
    void SetUp() override {
        // Both factories are replaced before the base SetUp builds the graph server and restored
        // right after, so only this fixture's server records.
        aGraphServer::s_createAdapter = [](UINT) -> IDirect3D8* {
            return new gfx_test::AdapterMaking<PrimitiveRecordingDevice>;
        };
        aGraphServer::s_createSprite = &gui_test::makeRecordingSprite;
        GraphFixture::SetUp();
        aGraphServer::s_createAdapter = &Direct3DCreate8;
        aGraphServer::s_createSprite = &D3DXCreateSprite;
        // The convert tool makes the pictures: 64 x 32 red, 64 x 64 blue and 8 x 8 gray; scripts
        // name them without the .png.
        vorn_test::run(dir.path(),
                       "convert -size 64x32 xc:red wide.png && convert -size 64x64 xc:blue frames.png"
                       " && convert -size 8x8 xc:gray grey.png");
        dir.write("images.list", "wide.png 8888 8888\nframes.png 8888 8888\ngrey.png 8888 8888\n");
        images.Load(dir / "images.list", "");
        server = std::make_unique<GUI::Server>(&images, nullptr);
        // Recordings made while the fixture set up are discarded.
        gui_test::spriteDraws().clear();
        g_primitives.clear();
    }
    void TearDown() override {
        server.reset();
        GraphFixture::TearDown();
    }
    // Each load replaces static.agui and initializes the server again.
    void load(const std::string& text) {
        dir.write("static.agui", text);
        server->LoadScript(dir / "static.agui");
        server->Initialize();
    }
    template <class T>
    T& get(const std::string& name) {
        // The search goes below the root; T must be the widget's real type, since the cast is
        // unchecked.
        Widget* w = server->GetRoot()->GetChild(name, true);
        if (w == nullptr) throw std::runtime_error("no widget " + name);
        return *static_cast<T*>(w);
    }

    vorn_test::LogCapture log;
    vorn_test::TempDir dir;
    aImageManager images;
    std::unique_ptr<GUI::Server> server;
};

TEST_F(StaticTest, StaticImagesFillTheirRectangle) {
    // whole has AreaRect 1 2 0 0, so it takes the 64 x 32 of its picture. part draws a 16 x 16
    // corner into 64 x 32, a scale of 4 by 2, so its rotation centre 8,4 becomes 32,8.
    load(
        "StaticImage whole\n{\n  AreaRect 1 2 0 0\n  NormalImage wide\n}\n"
        "StaticImage part\n{\n  AreaRect 0 40 64 32\n  NormalImage wide\n  NormalRect 0 0 16 16\n"
        "  Color FF0000FF\n  Alpha 0.5\n  RotAngle 90\n  RotCenter 8 4\n}\n");
    auto& whole = get<GUI::StaticImage>("whole");
    EXPECT_EQ(gui_test::text(whole.GetAreaRect()), "1,2,64,32") << "the size of the normal part";
    EXPECT_EQ(gui_test::text(whole.GetNormalRect()), "0,0,64,32");

    server->Render();
    // The raw draws are copied before drawn() clears them.
    const std::vector<gui_test::SpriteDraw> draws = gui_test::spriteDraws();
    EXPECT_EQ(drawn(), (std::vector<std::string>{"1,2 0,0,64,32 1,1", "0,40 0,0,16,16 4,2"}));
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].colour, 0xFFFFFFFFu);
    EXPECT_EQ(draws[1].colour, 0x7F0000FFu) << "tinted blue at the widget's alpha, not the colour's";
    // RotAngle 90 reaches the sprite as pi / 2.
    EXPECT_NEAR(draws[1].rotation, 3.1415927f / 2, 1e-5);
    EXPECT_FLOAT_EQ(draws[1].pivot.x, 32.0f) << "the centre, scaled";
    EXPECT_FLOAT_EQ(draws[1].pivot.y, 8.0f);

    // Disabled without a disabled image: the normal one goes on.
    whole.SetEnabled(false);
    whole.Render();
    EXPECT_EQ(drawn(), (std::vector<std::string>{"1,2 0,0,64,32 1,1"}));
    // With one: that one, in white at the widget's alpha.
    auto& part = get<GUI::StaticImage>("part");
    // Properties set after loading are bracketed by BeginFillProperties and EndFillProperties.
    part.BeginFillProperties();
    part.SetProperty("DisabledImage", "grey");
    part.EndFillProperties();
    part.SetEnabled(false);
    // The 8 x 8 grey picture fills the 64 x 32 widget at a scale of 8 by 4.
    part.Render();
    ASSERT_EQ(gui_test::spriteDraws().size(), 1u);
    EXPECT_EQ(gui_test::spriteDraws()[0].colour, 0x7FFFFFFFu);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"0,40 0,0,8,8 8,4"}));
}

// A picture that did not load, and a strip cut into more glyphs than it has
// pixels, leave nothing to draw: each is told once, not every frame.
TEST_F(StaticTest, APieceThatCannotBeDrawnIsToldOnce) {
    // broken.png holds text, so no picture loads from it; the list adds it to the images already
    // loaded.
    dir.write("broken.png", "not a picture");
    dir.write("more.list", "broken.png 8888 8888\n");
    images.Load(dir / "more.list", "");
    load(
        "StaticImage lost\n{\n  AreaRect 0 0 10 10\n  NormalImage broken\n}\n"
        "ImageButton thin\n{\n  AreaRect 20 0 10 10\n  Image wide\n  GlyphCount 64\n}\n"
        "StaticImage fine\n{\n  AreaRect 40 0 0 0\n  NormalImage grey\n}\n");
    ASSERT_EQ(get<GUI::ImageButton>("thin").GetNormalRect().h, 0) << "32 rows cut into 64 glyphs";
    // The log is cleared after loading, so only lines from the frames below are counted.
    log.clear();
    // Over three frames, the two pieces that cannot be drawn are each reported on the first frame
    // only, while fine draws every frame.
    for (int frame = 0; frame < 3; ++frame) {
        server->Update(0.02f);
        server->Render();
    }
    EXPECT_EQ(log.count("HelperFunctions::DrawImageIntoRect - empty source rectangle"), 2u)
        << "one line for the image and one for the button";
    EXPECT_EQ(drawn(), (std::vector<std::string>{"40,0 0,0,8,8 1,1", "40,0 0,0,8,8 1,1", "40,0 0,0,8,8 1,1"}));

    // A new picture that cannot be drawn either is told again, once.
    auto& lost = get<GUI::StaticImage>("lost");
    lost.BeginFillProperties();
    // Setting the same broken picture again counts as new and adds one line over three renders.
    lost.SetProperty("NormalImage", "broken");
    lost.EndFillProperties();
    for (int frame = 0; frame < 3; ++frame) server->Render();
    EXPECT_EQ(log.count("HelperFunctions::DrawImageIntoRect - empty source rectangle"), 3u);
}

TEST_F(StaticTest, StaticAnimationsPlayTheirFrames) {
    // A fixed seed makes the random start frames below the same on every run.
    std::srand(7);
    std::string script =
        "StaticAnim fixed\n{\n  AreaRect 0 0 0 0\n  NormalImage frames\n  FrameSize 32 32\n  NumFrames 4\n"
        "  StartFrame 2\n  FPS 10\n  AnimType noloop\n}\n"
        "StaticAnim none\n{\n  NormalImage frames\n  FrameSize 32 32\n  NumFrames 0\n}\n";
    script +=
        "StaticAnim fast\n{\n  NormalImage frames\n  FrameSize 32 32\n  NumFrames 4\n  StartFrame 0\n"
        "  FPS 1e30\n}\n";
    for (int i = 0; i < 16; ++i)
        script += "StaticAnim random" + std::to_string(i) +
                  "\n{\n  NormalImage frames\n  FrameSize 16 16\n  NumFrames 8\n}\n";
    load(script);

    auto& fixed = get<GUI::StaticAnim>("fixed");
    EXPECT_EQ(gui_test::text(fixed.GetAreaRect()), "0,0,32,32") << "the size of the frames";
    // StartFrame 2 is kept, noloop gives mode 0, and the animation plays from the start.
    EXPECT_EQ(fixed.GetNormalAnim().getCurrentFrameNumber(), 2);
    EXPECT_EQ(fixed.GetNormalAnim().getMode(), 0);
    EXPECT_TRUE(fixed.GetNormalAnim().isPlaying());
    // Played while the tree updates, hidden or not.
    fixed.SetVisible(false);
    // FPS 10 makes a frame last 0.1, so one update of 0.1 steps from frame 2 to 3 although the
    // widget is hidden.
    server->Update(0.1f);
    EXPECT_EQ(fixed.GetNormalAnim().getCurrentFrameNumber(), 3);
    fixed.SetVisible(true);

    // Without a start frame each begins at a frame of its own.
    std::set<int> starts;
    // Sixteen animations of eight frames have no StartFrame; each start must be below 8, and at
    // least three must differ.
    for (int i = 0; i < 16; ++i) {
        const int frame = get<GUI::StaticAnim>("random" + std::to_string(i)).GetNormalAnim().getCurrentFrameNumber();
        EXPECT_LT(frame, 8);
        starts.insert(frame);
    }
    EXPECT_GT(starts.size(), 2u);

    // A script's absurd rate still steps frame by frame, a millisecond a
    // step at most, so an update ends.
    auto& fast = get<GUI::StaticAnim>("fast");
    // FPS 1e30 would give a frame time near zero; it is held at 0.001, so 0.0405 seconds steps 40
    // frames, and 40 % 4 is frame 0.
    EXPECT_FLOAT_EQ(fast.GetNormalAnim().getFrameTime(), 0.001f);
    server->Update(0.0405f);
    EXPECT_EQ(fast.GetNormalAnim().getCurrentFrameNumber(), 40 % 4);

    // Drawn over the widget; no frames draw nothing.
    gui_test::spriteDraws().clear();
    // fixed is at frame 3, and in the 64 x 64 strip of 32 x 32 cells that frame's cell starts at
    // 32,32.
    fixed.Render();
    get<GUI::StaticAnim>("none").Render();
    EXPECT_EQ(drawn(), (std::vector<std::string>{"0,0 32,32,32,32 1,1"}));
    EXPECT_FALSE(log.contains("has no frame to draw"));
}

TEST(StaticAnimModeTest, AnimTypeWords) {
    const struct {
        const char* text;
        int mode;
    } cases[] = {
        {"", 1},     {"loop", 1},          {"noloop", 0},      {"pingpong noloop", 4},
        {"back", 3}, {"BACK PingPong", 7}, {"wobble back", 3}, {"one two three back", 1},
    };
    // Case is ignored and unknown words such as wobble are skipped; BACK PingPong gives 7, the 3
    // of back plus the 4 of pingpong noloop, and the empty text gives 1, as loop does.
    for (const auto& c : cases) EXPECT_EQ(GUI::StaticAnim::StringToAnimMode(c.text), c.mode) << c.text;
}

// Whether every vertex lies on one of two ellipses around (cx, cy); counts
// those on each.
void onEllipses(const std::vector<aGDI::PointVertex>& vertices, float cx, float cy, float rx1, float ry1, float rx2,
                float ry2, int& first, int& second) {
    // A vertex counts for the first ellipse when its normalised distance from the centre is within
    // 1e-3 of 1, and for the second only if not the first; a vertex on neither fails the test.
    first = second = 0;
    for (const aGDI::PointVertex& v : vertices) {
        const auto radius = [&](float rx, float ry) {
            const float dx = (v.x - cx) / rx, dy = (v.y - cy) / ry;
            return std::sqrt(dx * dx + dy * dy);
        };
        if (std::fabs(radius(rx1, ry1) - 1) < 1e-3f)
            ++first;
        else if (std::fabs(radius(rx2, ry2) - 1) < 1e-3f)
            ++second;
        else
            ADD_FAILURE() << "vertex " << v.x << "," << v.y << " on neither ellipse";
    }
}

TEST_F(StaticTest, ShapeRadiiAndBands) {
    load(
        "Shape oval\n{\n  AreaRect 10 20 100 50\n  ShapeStyle Ellipse\n  PenWidth 2\n"
        "  PenColor FF112233\n  FillColor 80445566\n  Alpha 0.25\n}\n"
        "Shape box\n{\n  AreaRect 5 6 30 20\n  PenWidth 3\n  FillColor 00FFFFFF\n}\n"
        "Shape thin\n{\n  AreaRect 0 0 10 10\n  PenWidth 0\n  ShapeStyle square\n}\n");
    auto& oval = get<GUI::Shape>("oval");
    EXPECT_EQ(oval.GetShapeStyle(), GUI::Shape::SS_ELLIPSE);
    oval.Render();
    // oval spans 10 to 110 by 20 to 70: centre 60,45 and outer radii 50 and 25, and the 2-wide pen
    // leaves inner radii 48 and 23 for the fill.
    ASSERT_EQ(g_primitives.size(), 2u);
    // The fill inside the pen: radii 48 and 23 around (60, 45).
    const Primitive& fill = g_primitives[0];
    EXPECT_EQ(fill.type, D3DPT_TRIANGLEFAN);
    // The fan starts at the centre; the rest of its vertices must lie on the inner ellipse.
    EXPECT_FLOAT_EQ(fill.vertices[0].x, 60.0f);
    EXPECT_FLOAT_EQ(fill.vertices[0].y, 45.0f);
    int inner = 0, outer = 0;
    onEllipses({fill.vertices.begin() + 1, fill.vertices.end()}, 60, 45, 48, 23, 50, 25, inner, outer);
    EXPECT_GT(inner, 0);
    EXPECT_EQ(outer, 0);
    // The ring between radii (48, 23) and (50, 25).
    const Primitive& ring = g_primitives[1];
    EXPECT_EQ(ring.type, D3DPT_TRIANGLESTRIP);
    onEllipses(ring.vertices, 60, 45, 48, 23, 50, 25, inner, outer);
    EXPECT_GT(inner, 0);
    // The strip alternates between the two ellipses, so both get the same count.
    EXPECT_EQ(inner, outer);
    // The colours as given, whatever the widget's alpha.
    for (const aGDI::PointVertex& v : fill.vertices) EXPECT_EQ(v.color, 0x80445566u);
    for (const aGDI::PointVertex& v : ring.vertices) EXPECT_EQ(v.color, 0xFF112233u);

    // A transparent fill draws the four bands only.
    g_primitives.clear();
    get<GUI::Shape>("box").Render();
    std::vector<std::string> bands;
    for (const Primitive& p : g_primitives) {
        // The sentinels start each box outside any vertex, so the first vertex sets all four
        // sides.
        float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
        for (const aGDI::PointVertex& v : p.vertices) {
            left = std::min(left, v.x);
            top = std::min(top, v.y);
            right = std::max(right, v.x);
            bottom = std::max(bottom, v.y);
        }
        bands.push_back(std::to_string(int(left)) + "," + std::to_string(int(top)) + " " +
                        std::to_string(int(right - left)) + "x" + std::to_string(int(bottom - top)));
    }
    EXPECT_EQ(bands, (std::vector<std::string>{"5,6 3x20", "5,6 30x3", "32,6 3x20", "5,23 30x3"}));

    // Pen width 0: a filled inside and bands of no width.
    g_primitives.clear();
    // thin, with no FillColor and pen 0, draws five primitives: the inside first, then four bands,
    // each flat in one direction.
    get<GUI::Shape>("thin").Render();
    ASSERT_EQ(g_primitives.size(), 5u);
    for (size_t i = 1; i < 5; ++i) {
        float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
        for (const aGDI::PointVertex& v : g_primitives[i].vertices) {
            left = std::min(left, v.x);
            right = std::max(right, v.x);
            top = std::min(top, v.y);
            bottom = std::max(bottom, v.y);
        }
        EXPECT_TRUE(left == right || top == bottom) << i;
    }
    EXPECT_EQ(GUI::Shape::StringToShapeStyle("ELLIPSE"), GUI::Shape::SS_ELLIPSE);
    // Case is ignored, and an unknown word such as circle gives the rectangle.
    EXPECT_EQ(GUI::Shape::StringToShapeStyle("circle"), GUI::Shape::SS_RECTANGLE);
}

}  // namespace
