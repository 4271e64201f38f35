// The curve editor, driven by the platform's mouse state as in a running
// program.

#include "vorn/curves/editor/aCurvesEditor.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/MacInput.h"
#include "support/QuietApp.h"
#include "support/TestSupport.h"
#include "vorn/curves/aTrajectoryFile.h"
#include "vorn/gfx/aFont.h"
#include "vorn/gui/GuiTestSupport.h"
#include "vorn/gui/KeyboardFixture.h"
#include "vorn/gui/SpriteRecorder.h"
#include "vorn/input/aInputServer.h"

namespace {

using E = aCurvesEditor;
// Button masks for MacSetMouseButtons. kSecondary is the button that opens the menu in these
// tests, and a mask of 0 releases every button.
constexpr unsigned kPrimary = 1, kSecondary = 2;

// Every test begins and ends with the platform mouse state reset, so buttons or a position left
// over from one test cannot reach the next. The helpers turn each input change into one frame, so
// click() takes three frames: move, press, release.
class CurvesEditorTest : public ::testing::Test {
protected:
    void SetUp() override { MacResetInput(); }
    void TearDown() override { MacResetInput(); }

    // readEvents must run before Update so that the editor sees, in this same frame, the state
    // MacSet* has just written. In the other order the editor would react one frame late.
    void frame() {
        input.readEvents();
        editor.Update();
    }
    void moveTo(int x, int y) {
        MacSetWindowMouse(x, y);
        frame();
    }
    void press(unsigned buttons) {
        MacSetMouseButtons(buttons);
        frame();
    }
    // The move comes first so that the press lands at (x, y) and not wherever the mouse was
    // before.
    void click(int x, int y, unsigned button = kPrimary) {
        moveTo(x, y);
        press(button);
        press(0);
    }
    // The menu's item ids without the separators.
    std::vector<int> items() const {
        std::vector<int> out;
        for (int id : editor.GetMenuItems())
            if (id != E::ITEM_SEPARATOR) out.push_back(id);
        return out;
    }
    // Chooses an item of the open menu with a press and release over it.
    void choose(int id) {
        // The search runs over the full list, separators included, because GetItemRect counts the
        // separator rows as well. The click lands 20 pixels in from the row's left edge, at its
        // vertical centre.
        const std::vector<int>& menu = editor.GetMenuItems();
        for (size_t i = 0; i < menu.size(); ++i)
            if (menu[i] == id) {
                const aRect row = editor.GetItemRect(i);
                click(row.x + 20, row.y + row.h / 2);
                return;
            }
        // If the id is missing, a non-fatal failure is recorded and nothing is clicked, so the
        // test runs on.
        ADD_FAILURE() << "no item " << id << " in the menu";
    }
    std::vector<Gdiplus::Point> knots() const { return editor.getKnots(); }

    // Members are built in declaration order, so the log capture, the app, the graph server and
    // the input server all exist before the editor and are destroyed after it.
    vorn_test::LogCapture log;
    vorn_test::QuietApp app;
    gui_test::ClipOnlyGraphServer graph;
    aInputServer input;
    aCurvesEditor editor;
};

TEST_F(CurvesEditorTest, TheMenuShowsWhatFitsTheKnotUnderTheMouse) {
    // On an empty curve the menu has four items. The draw test below names them Add simple curve,
    // Add Bezier curve, Load and Exit.
    click(400, 300, kSecondary);
    ASSERT_TRUE(editor.IsMenuOpen());
    EXPECT_EQ(items(), (std::vector<int>{6, 7, 15, 16})) << "an empty curve";
    // The menu was opened at (400, 300), so a primary press at (10, 10) falls outside it.
    click(10, 10);
    EXPECT_FALSE(editor.IsMenuOpen()) << "a press outside closes the menu";

    // A Bezier curve of two knots: knot, control, control, knot.
    editor.SetType(CURVTYPE_BEZIER);
    // Two Bezier knots make four entries: knots at indices 0 and 3, with both control points at
    // their midpoint (200, 100).
    editor.AddKnot(100, 100);
    editor.AddKnot(300, 100);
    ASSERT_EQ(editor.GetSize(), 4);
    // A press on a knot gives the knot's items. A press on the control points gives no menu at
    // all. A press on empty space gives the items for the whole curve.
    const struct {
        int x, y;
        std::vector<int> items;
    } cases[] = {
        {100, 100, {1, 2, 3, 4, 5}},
        {200, 100, {}},  // the control points at the midpoint
        {500, 400, {12, 11, 8, 9, 10, 13, 15, 14, 16}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        click(c.x, c.y, kSecondary);
        EXPECT_EQ(editor.IsMenuOpen(), !c.items.empty());
        if (editor.IsMenuOpen()) {
            EXPECT_EQ(items(), c.items);
        }
        // The menu is closed after each case so that the next secondary click opens it fresh.
        editor.CloseMenu();
    }
    // Changing the kind empties the list, so the two knots added next are the only ones. (70, 80)
    // is index 1, and the secondary click also selects it.
    editor.SetType(CURVTYPE_SIMPLE);
    editor.AddKnot(50, 60);
    editor.AddKnot(70, 80);
    click(70, 80, kSecondary);
    EXPECT_EQ(items(), (std::vector<int>{4, 5})) << "a knot of a simple curve";
    EXPECT_EQ(editor.GetSelected(), 1);
}

TEST_F(CurvesEditorTest, MenuRowsAndItsPlaceOnTheScreen) {
    click(790, 590, kSecondary);
    ASSERT_TRUE(editor.IsMenuOpen());
    // Four rows of 16 and two separators of 8 under a margin of 3.
    const aRect menu = editor.GetMenuRect();
    // 83 = a margin of 3 + 4 rows × 16 + 2 separators × 8. The rectangle ends at 800 and 600 (620
    // + 180, 517 + 83), so the menu is pushed left and up from the press point at (790, 590).
    EXPECT_EQ(gui_test::text(menu), "620,517,180,83");
    EXPECT_EQ(gui_test::text(editor.GetItemRect(0)), "620,520,180,16");
    EXPECT_EQ(gui_test::text(editor.GetItemRect(2)), "620,552,180,8");
    // Item 2 is the first separator (552 to 560), so row 3 starts 8 lower, at 560.
    EXPECT_EQ(gui_test::text(editor.GetItemRect(3)), "620,560,180,16");
    for (int id = 1; id <= 16; ++id) EXPECT_STRNE(E::ItemLabel(id), "") << id;
}

TEST_F(CurvesEditorTest, AKnotAddedMovedAndDeletedWithTheMouse) {
    click(400, 300, kSecondary);
    // Choosing a kind closes the menu, and from then on each primary click appends a knot.
    choose(E::ITEM_ADD_SIMPLE);
    EXPECT_FALSE(editor.IsMenuOpen());
    click(100, 100);
    click(200, 150);
    click(300, 100);
    EXPECT_EQ(knots(), (std::vector<Gdiplus::Point>{{100, 100}, {200, 150}, {300, 100}}));

    // Dragged by its square, a few pixels off the centre.
    moveTo(201, 148);
    press(kPrimary);
    moveTo(215, 170);
    moveTo(221, 178);
    press(0);
    moveTo(400, 400);
    // The knot moves by the mouse's travel, not to the cursor. From (201, 148) to (221, 178) is
    // (+20, +30), so (200, 150) becomes (220, 180). The move to (400, 400) after the release must
    // leave it there.
    EXPECT_EQ(knots(), (std::vector<Gdiplus::Point>{{100, 100}, {220, 180}, {300, 100}}));

    // Fixed, it stays where it is.
    click(220, 180, kSecondary);
    choose(E::ITEM_FIXED);
    EXPECT_TRUE(editor.getParameters()[1].locked);
    moveTo(220, 180);
    press(kPrimary);
    moveTo(250, 250);
    press(0);
    EXPECT_EQ(knots()[1], Gdiplus::Point(220, 180));

    click(220, 180, kSecondary);
    choose(E::ITEM_DELETE);
    EXPECT_EQ(knots(), (std::vector<Gdiplus::Point>{{100, 100}, {300, 100}}));
    // Deleting the selected knot also clears the selection to -1.
    EXPECT_EQ(editor.GetSelected(), -1);

    // The requests for the owner.
    click(500, 500, kSecondary);
    choose(E::ITEM_SAVE);
    EXPECT_EQ(editor.TakeRequest(), E::REQUEST_SAVE);
    // A request is handed out once; after it is taken, REQUEST_NONE comes back.
    EXPECT_EQ(editor.TakeRequest(), E::REQUEST_NONE);
    click(500, 500, kSecondary);
    choose(E::ITEM_EXIT);
    EXPECT_EQ(editor.TakeRequest(), E::REQUEST_EXIT);
}

TEST_F(CurvesEditorTest, SwitchesOfTheWholeCurve) {
    editor.AddKnot(10, 10);
    editor.AddKnot(20, 20);
    click(500, 500, kSecondary);
    choose(E::ITEM_SHOW_NONE);
    // Because this item leaves the menu open, the next two choose() calls act on the same menu
    // without a new secondary click. ITEM_SHOW_PATH then closes it.
    EXPECT_TRUE(editor.IsMenuOpen()) << "the knot display keeps the menu open";
    EXPECT_EQ(editor.GetKnotDisplay(), E::SHOW_NONE);
    EXPECT_TRUE(editor.IsItemChecked(E::ITEM_SHOW_NONE));
    choose(E::ITEM_SHOW_SELECTED);
    EXPECT_EQ(editor.GetKnotDisplay(), E::SHOW_SELECTED);
    choose(E::ITEM_SHOW_PATH);
    EXPECT_FALSE(editor.IsMenuOpen());
    EXPECT_EQ(editor.GetDrawMode(), CURVDRAWMODE_LINES);
    click(500, 500, kSecondary);
    choose(E::ITEM_CLOSED);
    EXPECT_TRUE(editor.IsClosed());
    click(500, 500, kSecondary);
    choose(E::ITEM_CLEAR);
    EXPECT_EQ(editor.GetSize(), 0);
    click(500, 500);
    EXPECT_EQ(editor.GetSize(), 0) << "a cleared curve takes knots only once a kind is chosen";
}

TEST_F(CurvesEditorTest, ABezierKnotTakesItsControlPointsAlong) {
    click(400, 300, kSecondary);
    choose(E::ITEM_ADD_BEZIER);
    click(100, 100);
    click(300, 100);
    click(300, 300);
    // Three Bezier knots give seven entries: knots at 0, 3 and 6, with two control points between
    // each pair.
    ASSERT_EQ(editor.GetSize(), 7);
    const std::vector<Gdiplus::Point> before = knots();
    click(300, 100, kSecondary);
    EXPECT_EQ(editor.GetSelected(), 3);
    choose(E::ITEM_CORNER);
    EXPECT_EQ(editor.getParameters()[3].kind, 2);

    moveTo(300, 100);
    press(kPrimary);
    moveTo(310, 90);
    press(0);
    // The drag is (+10, -10). The middle knot at index 3 moves together with its control points at
    // 2 and 4, and every other entry stays where it was.
    const std::vector<Gdiplus::Point> after = knots();
    for (int i : {2, 3, 4}) {
        EXPECT_EQ(after[i].X, before[i].X + 10) << i;
        EXPECT_EQ(after[i].Y, before[i].Y - 10) << i;
    }
    for (int i : {0, 1, 5, 6}) EXPECT_EQ(after[i], before[i]) << i;
    EXPECT_EQ(editor.getPath().size(), 7u) << "the path follows";
    EXPECT_EQ(editor.getPath()[3].X, 310);
}

TEST_F(CurvesEditorTest, ASavedTrajectoryReadsBackEqual) {
    click(400, 300, kSecondary);
    choose(E::ITEM_ADD_BEZIER);
    for (const auto& p : {std::pair{50, 60}, {250, 80}, {400, 300}}) click(p.first, p.second);
    click(250, 80, kSecondary);
    // The secondary click on (250, 80) selects index 3, the middle knot, so only parameters[3]
    // comes back locked.
    choose(E::ITEM_FIXED);
    editor.SetClosed(true);

    aTrajectoryFile out;
    out.type = editor.GetType();
    out.closed = editor.IsClosed();
    out.knots = editor.getKnots();
    out.parameters = editor.getParameters();
    const std::vector<unsigned char> bytes = out.bytes();
    // 4 bytes of count, 12 bytes for the three-word size table, an 8-byte header, and 7 entries in
    // each of the two blocks at 8 bytes per entry.
    EXPECT_EQ(bytes.size(), 4u + 12u + 8u + 2 * 8u * 7u);

    vorn_test::TempDir dir;
    dir.write("curve.trj", std::string(bytes.begin(), bytes.end()));
    aCurve back;
    ASSERT_TRUE(back.SetTrajectory(dir / "curve.trj"));
    EXPECT_EQ(back.GetType(), CURVTYPE_BEZIER);
    EXPECT_TRUE(back.IsClosed());
    EXPECT_EQ(back.getKnots(), editor.getKnots());
    ASSERT_EQ(back.getParameters().size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(back.getParameters()[i].kind, editor.getParameters()[i].kind) << i;
        EXPECT_EQ(back.getParameters()[i].locked, i == 3) << i;
    }
    EXPECT_FALSE(log.contains("aTrajectory.")) << "nothing to complain about";
}

}  // namespace

namespace {

// Drawn on the real device: the menu's labels, row by row.
class CurvesEditorDrawTest : public gui_test::RecordingGraphFixture {
protected:
    // A 60x20 white tex.png is created in the same folder, by an external convert command, before
    // the font is loaded from mono.ini.
    void SetUp() override {
        RecordingGraphFixture::SetUp();
        dir.write("mono.ini", gui_test::monospaceFontFile());
        vorn_test::run(dir.path(), "convert -size 60x20 xc:white tex.png");
        font = std::make_unique<aFont>(dir / "mono.ini");
    }
    // The font is released before the recording fixture's own teardown runs.
    void TearDown() override {
        font.reset();
        RecordingGraphFixture::TearDown();
    }
    vorn_test::TempDir dir;
    std::unique_ptr<aFont> font;
};

TEST_F(CurvesEditorDrawTest, TheMenuPrintsItsLabelsInItsRows) {
    aCurvesEditor editor;
    editor.SetFont(font.get());
    editor.OpenMenu(100, 200);
    // Zeros in the list are separators: the same ids that items() removes in the fixture above.
    ASSERT_EQ(editor.GetMenuItems(), (std::vector<int>{6, 7, 0, 15, 0, 16}));
    ASSERT_TRUE(graph->beginScene());
    editor.Render();
    graph->endScene();
    // Every glyph of a label, 14 in from the menu's edge and one down from
    // its row's top, at the scale that makes the font 14 pixels high.
    std::map<std::string, int> glyphsAt;
    for (const gui_test::SpriteDraw& d : gui_test::spriteDraws()) {
        EXPECT_FLOAT_EQ(d.scale.y, 0.7f);
        ++glyphsAt[std::to_string(static_cast<int>(d.position.y))];
        EXPECT_GE(d.position.x, 114);
    }
    // Rows start at 200 + 3 = 203, and glyphs sit one lower, at 204. The next row is at 204 + 16 =
    // 220. A separator adds 8, giving 244 = 220 + 16 + 8 and 268 = 244 + 16 + 8. The counts are
    // the label lengths in characters. A scale of 0.7 gives 14 pixels from a font 20 pixels high.
    EXPECT_EQ(glyphsAt, (std::map<std::string, int>{{"204", 16}, {"220", 16}, {"244", 4}, {"268", 4}}))
        << "Add simple curve, Add Bezier curve, Load, Exit";
}

}  // namespace
