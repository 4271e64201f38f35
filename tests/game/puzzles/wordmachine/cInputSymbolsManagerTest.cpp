// Letter rows driven through the input server over a fixture font whose
// glyphs are 18 high, so that at zoom 1 and font scale 1 a letter is 20
// pixels high: slots every 14 pixels, boxes 13 x 24, underlines 13 x 2
// at y + 20. The device records the glyphs and shapes it is asked to draw
// and keeps the frames it presents.
#include "game/puzzles/wordmachine/cInputSymbolsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../kit/KitFixture.h"
#include "device/ID3DXSprite.h"
#include "game/puzzles/kit/animation/cAnimatedLights.h"
#include "game/save/SaveBytes.h"
#include "platform/MacInput.h"
#include "vorn/gfx/CapturedFrame.h"
#include "vorn/gui/SpriteRecorder.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aKeyCodes.h"

namespace {

using game_test::f32;
using game_test::hex;
using game_test::readerOver;
using game_test::u32;
using game_test::written;
using game_test::z;

const char* const kFont =
    "[General]\nFormat16 = 4444\nFormat32 = 8888\nTexture = tex.png\nCharSpacing = 1\n"
    "[Charlist]\n20 = 0 0 10 18 0 0\n41 = 0 0 10 18 0 0\n42 = 0 0 10 18 0 0\n43 = 0 0 10 18 0 0\n"
    "44 = 0 0 10 18 0 0\n";

using Manager = cInputSymbolsManager;

// A shape of the drawing context as the device was asked to draw it: the
// box around its vertices, whether it is filled, and its colour.
struct Shape {
    float left, top, right, bottom;
    bool filled;
    uint32_t colour;
    // The glyphs the sprite batch had been given when the shape was drawn.
    size_t glyphsBefore;
};

std::vector<Shape>& shapes() {
    static std::vector<Shape> drawn;
    return drawn;
}

class ShapeRecordingDevice : public gfx_test::CapturingDevice {
public:
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT count, const void* data, UINT stride) override {
        const auto* v = static_cast<const aGDI::PointVertex*>(data);
        // The box around vertices first .. first + n - 1.
        const auto record = [&](UINT first, UINT n, bool filled) {
            Shape s{
                v[first].x, v[first].y, v[first].x, v[first].y, filled, v[first].color, gui_test::spriteDraws().size()};
            for (UINT i = first + 1; i < first + n; ++i) {
                s.left = std::min(s.left, v[i].x);
                s.right = std::max(s.right, v[i].x);
                s.top = std::min(s.top, v[i].y);
                s.bottom = std::max(s.bottom, v[i].y);
            }
            shapes().push_back(s);
        };
        if (type == D3DPT_TRIANGLELIST) {
            // Filled rectangles, two triangles each.
            for (UINT r = 0; r + 1 < count; r += 2) record(3 * r, 6, true);
        } else {
            UINT vertices = count;
            if (type == D3DPT_TRIANGLESTRIP || type == D3DPT_TRIANGLEFAN) vertices = count + 2;
            if (type == D3DPT_LINESTRIP) vertices = count + 1;
            if (type == D3DPT_LINELIST) vertices = 2 * count;
            record(0, vertices, type == D3DPT_TRIANGLESTRIP);
        }
        return gfx_test::CapturingDevice::DrawPrimitiveUP(type, count, data, stride);
    }
};

class LetterSlotsTest : public kit_test::KitTest {
protected:
    void SetUp() override {
        MacResetInput();
        aGraphServer::s_createAdapter = [](UINT) -> IDirect3D8* {
            return new gfx_test::AdapterMaking<ShapeRecordingDevice>;
        };
        aGraphServer::s_createSprite = &gui_test::makeRecordingSprite;
        KitTest::SetUp();
        aGraphServer::s_createAdapter = &Direct3DCreate8;
        aGraphServer::s_createSprite = &D3DXCreateSprite;
        input = std::make_unique<aInputServer>();
        vorn_test::makeDirs(dir / "font");
        vorn_test::run(dir / "font", "convert -size 32x32 xc:white PNG32:tex.png");
        dir.write("font/slots.ini", kFont);
        fontFile = dir / "font/slots.ini";
        slots = std::make_unique<Manager>(fontFile, adapter);
        // Rows sort "a" < "b" < "c" by name.
        slots->AddGroup("a", D3DXVECTOR2(0, 0), "", false);
        slots->AddGroup("b", D3DXVECTOR2(100, 50), "", false);
        slots->SetMaskForGroup("a", "#B#");
        slots->SetMaskForGroup("b", "AB#D");
        frame();
    }
    void TearDown() override {
        slots.reset();
        input.reset();
        KitTest::TearDown();
        MacResetInput();
    }
    void frame(float dt = 0.05f) {
        input->readEvents();
        slots->Update(dt, out);
    }
    void key(int code) {
        MacSetKeyDown(code, true);
        frame();
        MacSetKeyDown(code, false);
        frame();
    }
    // The report of the frame the key went down in.
    Manager::ItemID type(int code) {
        MacSetKeyDown(code, true);
        frame();
        const Manager::ItemID got = out;
        MacSetKeyDown(code, false);
        frame();
        return got;
    }
    Manager::ItemID click(int x, int y) {
        MacSetWindowMouse(x, y);
        frame();
        MacSetMouseButtons(1);
        frame();
        const Manager::ItemID got = out;
        MacSetMouseButtons(0);
        frame();
        return got;
    }
    // Slot i of row b, whose first box starts at (100, 50).
    Manager::ItemID clickB(int i) { return click(100 + 14 * i + 2, 55); }
    // What one RenderGroup draws: its glyphs and its shapes.
    struct Drawn {
        std::vector<gui_test::SpriteDraw> glyphs;
        std::vector<Shape> shapes;
    };
    Drawn render(const std::string& row) {
        gui_test::spriteDraws().clear();
        shapes().clear();
        EXPECT_TRUE(graph->beginScene());
        slots->RenderGroup(row);
        graph->endScene();
        return Drawn{gui_test::spriteDraws(), shapes()};
    }
    std::string selectedAt() {
        Manager::ItemID info;
        slots->GetSelectedInfo(info);
        return info.group + ":" + std::to_string(info.index);
    }

    std::unique_ptr<aInputServer> input;
    std::string fontFile;
    std::unique_ptr<Manager> slots;
    Manager::ItemID out;
};

TEST_F(LetterSlotsTest, MaskGivesFixedAndFreeSlotsAndTypedLettersFillIt) {
    EXPECT_EQ(slots->GetMaskForGroup("b"), "AB#D");
    ASSERT_TRUE(slots->SetActiveGroup("b"));
    EXPECT_EQ(slots->GetCount(), 4);
    const Manager::ItemID picked = clickB(2);
    EXPECT_EQ(picked.group, "b");
    EXPECT_EQ(picked.index, 2);
    const Manager::ItemID typed = type(KeyCode::C);
    EXPECT_EQ(typed.group, "b");
    EXPECT_EQ(typed.index, 2);
    EXPECT_EQ(typed.character, 'c');
    EXPECT_EQ(slots->GetCharForItem(2), 'C') << "stored in capitals";
    EXPECT_EQ(slots->GetMaskForGroup("b"), "ABCD");
    // A typed space empties the slot again.
    EXPECT_EQ(type(KeyCode::Space).character, ' ');
    EXPECT_EQ(slots->GetMaskForGroup("b"), "AB#D");
    // A space in a mask is a fixed space, kept as a space.
    slots->SetMaskForGroup("b", "A #");
    EXPECT_EQ(slots->GetMaskForGroup("b"), "A #");
    EXPECT_EQ(slots->GetCharForIndex("b", 1), ' ');
    EXPECT_EQ(slots->GetGroupCoord("b").x, 100);
    EXPECT_EQ(slots->GetGroupCoord("b").y, 50);
    EXPECT_EQ(slots->GetCharForIndex("zz", 0), -1);
    EXPECT_EQ(slots->GetMaskForGroup("zz"), "");
}

namespace {

// The keys of the letters the words below use.
int letterKey(char letter) {
    switch (letter) {
        case 'c': return KeyCode::C;
        case 'l': return KeyCode::L;
        case 'o': return KeyCode::O;
        case 'k': return KeyCode::K;
        case 'x': return KeyCode::X;
        default: return KeyCode::Z;
    }
}

}  // namespace

// A word typed in one go after a click on the row's first slot: each letter
// moves the selection on to the next free slot, over the fixed letters;
// the fixed letter typed where it stands confirms it; the last free slot
// keeps the selection.
TEST_F(LetterSlotsTest, AWordIsTypedInOneGoPastTheFixedLetters) {
    const struct {
        const char* typed;
        const char* mask;
        const char* selected;
    } cases[] = {
        {"clock", "CLOCK", "b:4"},  {"clck", "CLOCK", "b:4"},  // the fixed O left out
        {"clx", "CLOX#", "b:4"},                               // another letter where the O stands goes on
        {"clockz", "CLOCZ", "b:4"},                            // past the end: the last slot again
        {"cloo", "CLOO#", "b:4"},                              // the O confirmed once only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        slots->SetMaskForGroup("b", "##O##");
        clickB(0);
        ASSERT_EQ(selectedAt(), "b:0");
        for (const char* letter = c.typed; *letter != 0; ++letter) type(letterKey(*letter));
        EXPECT_EQ(slots->GetMaskForGroup("b"), c.mask);
        EXPECT_EQ(selectedAt(), c.selected);
        EXPECT_EQ(slots->GetKeyboardPosition().symbol, slots->GetSelected()) << "the outline goes along";
    }
    // A click between the letters starts afresh: the O typed after it is a
    // letter for the clicked slot.
    slots->SetMaskForGroup("b", "##O##");
    clickB(0);
    type(KeyCode::C);
    type(KeyCode::L);
    clickB(3);
    type(KeyCode::O);
    EXPECT_EQ(slots->GetMaskForGroup("b"), "CLOO#");
}

// A click on a fixed letter of a row open to typing puts the selection on
// the next free slot after it, as a click there would, or on the last one
// before it when none follows; the word typed from there goes in as typed
// from the row's start, its fixed letters (the clicked one first) confirmed
// where they stand, the ones after the row's last free slot too.
TEST_F(LetterSlotsTest, AClickOnAFixedLetterSelectsTheFreeSlotNextToIt) {
    const struct {
        const char* mask;
        int clicked;
        const char* selected;
        const char* typed;
        const char* after;
    } cases[] = {
        {"C##C#", 0, "b:1", "clock", "CLOCK"}, {"C##C#", 0, "b:1", "lok", "CLOCK"},
        {"C##C#", 3, "b:4", "ck", "C##CK"},    {"C##CK", 4, "b:2", "o", "C#OCK"},
        {"C##CK", 0, "b:1", "clock", "CLOCK"}, {"C##CK", 3, "b:2", "l", "C#LCK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " at " + std::to_string(c.clicked) + ", " + c.typed);
        slots->SetMaskForGroup("b", c.mask);
        const Manager::ItemID got = clickB(c.clicked);
        EXPECT_EQ(got.group + ":" + std::to_string(got.index), c.selected);
        EXPECT_EQ(selectedAt(), c.selected);
        EXPECT_EQ(slots->GetKeyboardPosition().symbol, slots->GetSelected()) << "the outline goes along";
        for (const char* letter = c.typed; *letter != 0; ++letter) type(letterKey(*letter));
        EXPECT_EQ(slots->GetMaskForGroup("b"), c.after);
    }
    // A row of fixed letters alone has no slot to select.
    slots->SetMaskForGroup("b", "CLOCK");
    clickB(1);
    EXPECT_EQ(slots->GetSelected(), nullptr);
}

TEST_F(LetterSlotsTest, ClicksOnLockedSlotsMoveNothing) {
    clickB(2);
    ASSERT_EQ(selectedAt(), "b:2");
    // The fixed letters about the only free slot lead to it, selected
    // already.
    for (int i : {0, 1, 3}) {
        SCOPED_TRACE(i);
        const Manager::ItemID got = clickB(i);
        EXPECT_EQ(got.group, "");
        EXPECT_EQ(got.index, -1);
        EXPECT_EQ(selectedAt(), "b:2");
        EXPECT_EQ(slots->GetKeyboardPosition().symbol, slots->GetSelected());
    }
    slots->SetGroupGrayed("a", true);
    click(2, 5);
    EXPECT_EQ(selectedAt(), "b:2") << "a greyed slot is not picked";
    // A key typed with nothing selected is ignored.
    slots->SetMaskForGroup("b", "AB#D");
    EXPECT_EQ(slots->GetSelected(), nullptr) << "a new mask drops the selection";
    const Manager::ItemID typed = type(KeyCode::C);
    EXPECT_EQ(typed.character, 0);
    EXPECT_EQ(typed.index, -1);
}

TEST_F(LetterSlotsTest, ArrowKeysWalkTheRowAndStopAtItsEnds) {
    struct Case {
        const char* what;
        const char* row;
        const char* mask;
        int start;
        int arrow;
        int keyboardAfter;  // the keyboard slot's index
        bool selected;      // whether it is selected after
    };
    const Case cases[] = {
        {"right at the last slot", "b", "AB##", 3, KeyCode::RightArrow, 3, true},
        {"right onto a free slot", "b", "A##D", 1, KeyCode::RightArrow, 2, true},
        {"left onto a free first slot", "b", "##CD", 1, KeyCode::LeftArrow, 0, true},
        {"left onto a fixed first slot", "b", "A#CD", 1, KeyCode::LeftArrow, 0, false},
        {"left at the first slot", "b", "#BCD", 0, KeyCode::LeftArrow, 0, true},
        {"left in the first row by name", "a", "##B", 1, KeyCode::LeftArrow, 0, true},
        {"left onto a fixed first slot of the first row", "a", "A##", 1, KeyCode::LeftArrow, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        slots->SetMaskForGroup(c.row, c.mask);
        const bool first = std::string(c.row) == "a";
        click((first ? 0 : 100) + 14 * c.start + 2, (first ? 0 : 50) + 5);
        ASSERT_NE(slots->GetSelected(), nullptr);
        key(c.arrow);
        const Manager::SEL_ITEM& kb = slots->GetKeyboardPosition();
        ASSERT_NE(kb.group, nullptr);
        EXPECT_EQ(kb.symbol, kb.group->symbols[static_cast<size_t>(c.keyboardAfter)]);
        EXPECT_EQ(slots->GetSelected() != nullptr, c.selected);
        if (c.selected) {
            EXPECT_EQ(slots->GetSelected(), kb.symbol);
        }
        slots->Reset();
    }
    // From a fixed slot reached by the arrows the next press goes on.
    slots->SetMaskForGroup("b", "A#CD");
    clickB(1);
    key(KeyCode::LeftArrow);
    EXPECT_EQ(slots->GetSelected(), nullptr);
    key(KeyCode::RightArrow);
    EXPECT_EQ(selectedAt(), "b:1");
}

TEST_F(LetterSlotsTest, ActiveRowQueriesAndTheirNeutralResults) {
    EXPECT_EQ(slots->GetCount(), 65535);
    EXPECT_EQ(slots->GetItem(1, 1), -2);
    EXPECT_EQ(slots->GetCharForItem(0), 0);
    EXPECT_FALSE(slots->SetActiveGroup("zz"));
    // Within the 160 x 120 window: a click further down is held at its edge.
    slots->AddGroup("c", D3DXVECTOR2(10, 80), "abcde", false);
    ASSERT_TRUE(slots->SetActiveGroup("c"));
    EXPECT_EQ(slots->GetItemCoord(5).x, -1);
    EXPECT_EQ(slots->GetItemCoord(5).y, -1);
    EXPECT_FLOAT_EQ(slots->GetItemCoord(2).x, 10 + 0.7f * 2 * 20.0f);
    // Indices outside the row give the neutral result and change nothing.
    for (int i : {-1, 5, 1000}) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(slots->IsEnabledSymbol(i));
        EXPECT_EQ(slots->GetCharForItem(i), 0);
        slots->SetCharForItem('Z', i, true);
        slots->SetEnabledSymbol(i, false);
        EXPECT_EQ(slots->GetCharForIndex("c", i), -1);
    }
    EXPECT_EQ(slots->GetMaskForGroup("c"), "abcde");
    // Boxes half a letter wide for GetItem, 0.65 for the click.
    EXPECT_EQ(slots->GetItem(10 + 14 + 1, 81), 1);
    EXPECT_EQ(slots->GetItem(10 + 14 + 11, 81), -1);
    const Manager::ItemID got = click(10 + 14 + 11, 81);
    EXPECT_EQ(got.group, "c");
    EXPECT_EQ(got.index, 1);
    slots->SetGroupGrayed("c", true);
    EXPECT_EQ(slots->GetItem(10 + 14 + 1, 81), -1);
    EXPECT_EQ(slots->GetFirstIndexOfChar("c", 'c'), 2);
    EXPECT_EQ(slots->GetFirstIndexOfChar("c", 'C'), -1);
    EXPECT_EQ(slots->GetFirstIndexOfChar("zz", 'c'), -1);
}

TEST_F(LetterSlotsTest, SelectedUnderlineStaysHiddenThenBlinks) {
    clickB(2);
    EXPECT_FALSE(slots->GetBlinkPhase());
    float t = 0;
    while (!slots->GetBlinkPhase() && t < 2) {
        frame(0.05f);
        t += 0.05f;
    }
    // Hidden from the click's frame until more than 0.7 s have run.
    EXPECT_GT(t + 0.05f, 0.69f);
    EXPECT_LT(t + 0.05f, 0.81f);

    // As drawn, in frames of 1/8 s from a new selection (the click helper
    // leaves 0.05 s run): hidden until more than 0.7 s have run, then
    // shown and hidden in turns of 0.75 s; the letter is always drawn.
    slots->SetMaskForGroup("b", "AB#D");
    clickB(2);
    ASSERT_EQ(selectedAt(), "b:2");
    std::string seen;
    for (int i = 0; i < 18; ++i) {
        frame(0.125f);
        const Drawn d = render("b");
        EXPECT_EQ(d.glyphs.size(), 4u);
        const bool underline = std::any_of(d.shapes.begin(), d.shapes.end(), [](const Shape& s) {
            return s.filled && s.left == 128 && s.top == 70 && s.right == 141 && s.bottom == 72;
        });
        seen += underline ? 's' : '-';
    }
    EXPECT_EQ(seen, "-----ssssss------s");
}

// One slot at (0, 0) in each state: the colour of its letter and of its
// underline (13 x 2 at y 20), whether the underline is drawn, and the
// outline box (13 x 24) of the keyboard slot.
TEST_F(LetterSlotsTest, ColoursFollowTheSlotState) {
    enum Setup { None, Disable, GreyAndDisable, Select };
    struct Case {
        const char* what;
        const char* mask;
        Setup setup;
        uint32_t colour;
        bool underline;
        bool outline;
    };
    const Case cases[] = {
        {"normal", "#", None, 0xFF00FF00, true, false},
        {"read-only", "A", None, 0xFF00A000, true, false},
        {"read-only space", " ", None, 0xFF00A000, false, false},
        {"disabled", "#", Disable, 0xFFD0D0D0, true, false},
        {"greyed over disabled", "#", GreyAndDisable, 0xFF808080, true, false},
        {"selected, underline not yet shown", "#", Select, 0xFFFF0000, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        slots->SetMaskForGroup("a", c.mask);
        ASSERT_TRUE(slots->SetActiveGroup("a"));
        if (c.mask[0] == '#') slots->SetCharForItem('A', 0, false);
        if (c.setup == Disable || c.setup == GreyAndDisable) slots->SetEnabledSymbol(0, false);
        if (c.setup == GreyAndDisable) slots->SetGroupGrayed("a", true);
        if (c.setup == Select) {
            click(2, 5);
            ASSERT_EQ(selectedAt(), "a:0");
        }
        const Drawn d = render("a");
        ASSERT_EQ(d.glyphs.size(), 1u);
        EXPECT_EQ(d.glyphs[0].colour, c.colour);
        EXPECT_EQ(d.glyphs[0].position.x, 0);
        EXPECT_EQ(d.glyphs[0].position.y, 0);
        EXPECT_EQ(slots->GetFont().getColor(), c.colour);
        EXPECT_EQ(slots->GetGDI().GetColor(), c.colour);
        std::vector<Shape> underlines;
        std::vector<Shape> outlines;
        for (const Shape& shape : d.shapes) (shape.filled ? underlines : outlines).push_back(shape);
        ASSERT_EQ(underlines.size(), c.underline ? 1u : 0u);
        if (c.underline) {
            const Shape& u = underlines[0];
            EXPECT_EQ(u.colour, c.colour);
            EXPECT_FLOAT_EQ(u.left, 0);
            EXPECT_FLOAT_EQ(u.top, 20);
            EXPECT_FLOAT_EQ(u.right, 13);
            EXPECT_FLOAT_EQ(u.bottom, 22);
        }
        ASSERT_EQ(outlines.size(), c.outline ? 1u : 0u);
        if (c.outline) {
            // An outline through the box's edge pixels.
            const Shape& o = outlines[0];
            EXPECT_EQ(o.colour, c.colour);
            EXPECT_FLOAT_EQ(o.left, 0);
            EXPECT_FLOAT_EQ(o.top, 0);
            EXPECT_FLOAT_EQ(o.right, 12);
            EXPECT_FLOAT_EQ(o.bottom, 23);
        }
    }
}

// In the alphabet row an enabled letter stands alone, a used (disabled)
// one keeps its underline; the selected slot's underline follows the blink
// unless the slot is disabled.
TEST_F(LetterSlotsTest, TheAlphabetRowUnderlinesOnlyItsDisabledLetters) {
    slots->AddGroup("c", D3DXVECTOR2(10, 80), "ABC", true);
    ASSERT_TRUE(slots->SetActiveGroup("c"));
    slots->SetEnabledSymbol(1, false);
    auto underlinedSlots = [](const Drawn& d) {
        std::string at;
        for (const Shape& shape : d.shapes)
            if (shape.filled && std::lround(shape.top) == 100)
                at += std::to_string(std::lround((shape.left - 10) / 14));
        return at;
    };
    Drawn d = render("c");
    ASSERT_EQ(d.glyphs.size(), 3u);
    EXPECT_EQ(d.glyphs[0].colour, 0xFF00FF00u);
    EXPECT_EQ(d.glyphs[1].colour, 0xFFD0D0D0u);
    EXPECT_EQ(d.glyphs[2].colour, 0xFF00FF00u);
    EXPECT_EQ(underlinedSlots(d), "1");

    click(10 + 28 + 2, 85);
    ASSERT_EQ(selectedAt(), "c:2");
    d = render("c");
    EXPECT_EQ(d.glyphs[2].colour, 0xFFFF0000u);
    EXPECT_EQ(underlinedSlots(d), "1") << "the blink hides it";
    slots->SetEnabledSymbol(2, false);
    d = render("c");
    EXPECT_EQ(underlinedSlots(d), "12") << "a disabled selected slot shows it";

    // A row without the flag underlines its enabled letters too.
    slots->AddGroup("c", D3DXVECTOR2(10, 80), "ABC", false);
    EXPECT_EQ(underlinedSlots(render("c")), "012");
}

// On the screen: the mask row "#B#" at (0, 0), row "AB#D" greyed at
// (100, 50), an alphabet row at (10, 80) with its third slot selected, and
// five lamps of a running light drawn 8 x 8 in yellow as bright as the
// light, over a black ground.
TEST_F(LetterSlotsTest, RowsAndLightsOnTheScreen) {
    slots->SetGroupGrayed("b", true);
    slots->AddGroup("c", D3DXVECTOR2(10, 80), "ABCDE", true);
    click(10 + 28 + 2, 85);
    ASSERT_EQ(selectedAt(), "c:2");
    cAnimatedLights lights;
    for (int i = 0; i < 5; ++i) lights.AddLight(D3DXVECTOR2(10.0f + 24 * i, 104));
    lights.Start();
    for (int i = 0; i < 4; ++i) lights.Update(0.125f);
    float brightest = 0;
    for (int i = 0; i < 5; ++i) brightest = std::max(brightest, lights.GetLightValue(i));
    ASSERT_GT(brightest, 0.6f);

    ASSERT_TRUE(graph->beginScene());
    aGDI& gdi = slots->GetGDI();
    gdi.SetColor(0xFF000000);
    gdi.Rect(0, 0, 160, 120, true);
    slots->Render();
    for (int i = 0; i < lights.GetLightsCount(); ++i) {
        const auto level = static_cast<uint32_t>(255 * lights.GetLightValue(i));
        gdi.SetColor(0xFF000000 | level << 16 | level << 8);
        const D3DXVECTOR2 at = lights.GetLightCoord(i);
        gdi.Rect(at.x, at.y, 8, 8, true);
    }
    graph->endScene();

    using gfx_test::near;
    using gfx_test::presentedAt;
    const int tolerance = 8;
    // The mask row: a fixed B in the read-only colour, the free slot's
    // underline in the normal one, nothing between the slots.
    EXPECT_TRUE(near(presentedAt(14 + 3, 5), 0x00, 0xA0, 0x00, tolerance));
    EXPECT_TRUE(near(presentedAt(5, 21), 0x00, 0xFF, 0x00, tolerance));
    EXPECT_TRUE(near(presentedAt(12, 5), 0, 0, 0, tolerance));
    // The greyed row, letter and underline.
    EXPECT_TRUE(near(presentedAt(100 + 3, 55), 0x80, 0x80, 0x80, tolerance));
    EXPECT_TRUE(near(presentedAt(100 + 5, 71), 0x80, 0x80, 0x80, tolerance));
    // The alphabet row: enabled letters without underline, the selected one
    // in red.
    EXPECT_TRUE(near(presentedAt(10 + 3, 85), 0x00, 0xFF, 0x00, tolerance));
    EXPECT_TRUE(near(presentedAt(10 + 5, 101), 0, 0, 0, tolerance));
    EXPECT_TRUE(near(presentedAt(10 + 28 + 3, 85), 0xFF, 0x00, 0x00, tolerance));
    // Each lamp as bright as its light, the ground around them black.
    for (int i = 0; i < lights.GetLightsCount(); ++i) {
        SCOPED_TRACE(i);
        const int level = static_cast<int>(255 * lights.GetLightValue(i));
        const D3DXVECTOR2 at = lights.GetLightCoord(i);
        const int x = static_cast<int>(at.x);
        const int y = static_cast<int>(at.y);
        EXPECT_TRUE(near(presentedAt(x + 4, y + 4), level, level, 0, tolerance));
        EXPECT_TRUE(near(presentedAt(x + 12, y + 4), 0, 0, 0, tolerance));
    }
}

// With a glass, a row draws only the slots whose letters reach into it, and
// however long it is; a row shows whole as many slots as fit the glass.
TEST_F(LetterSlotsTest, OnlySlotsOnTheGlassAreDrawn) {
    struct Case {
        const char* what;
        float x, y;
        size_t letters;
        bool glass;
        size_t firstDrawn;  // the first slot drawn
        size_t drawn;
        size_t fit;  // SlotsThatFit at the row's place
    };
    // The glass 160 x 120 at (0, 0); slots 14 apart, boxes 13 wide, letters
    // 20 high.
    const Case cases[] = {
        {"a short row inside", 10, 10, 3, true, 0, 3, 10},
        {"a long row: the slots up to the right edge", 100, 50, 100000, true, 0, 5, 4},
        {"from left of the glass", -49, 50, 20, true, 3, 12, 0},
        {"below the glass", 10, 130, 100000, true, 0, 0, 0},
        {"above it, its boxes just off", 10, -24, 5, true, 0, 0, 0},
        {"its boxes reaching below the glass", 10, 100, 5, true, 0, 5, 0},
        {"no glass: every slot", 100, 50, 40, false, 0, 40, SIZE_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        slots = std::make_unique<Manager>(fontFile, adapter);
        if (c.glass) slots->SetGlass(D3DXVECTOR2(0, 0), D3DXVECTOR2(160, 120));
        slots->AddGroup("row", D3DXVECTOR2(c.x, c.y), std::string(c.letters, 'A'), false);
        frame();
        EXPECT_EQ(slots->SlotsThatFit(D3DXVECTOR2(c.x, c.y)), c.fit);
        const Drawn d = render("row");
        ASSERT_EQ(d.glyphs.size(), c.drawn);
        ASSERT_EQ(d.shapes.size(), c.drawn) << "an underline each";
        if (c.drawn > 0) {
            EXPECT_NEAR(d.glyphs[0].position.x, c.x + 14.0f * static_cast<float>(c.firstDrawn), 1.0);
            EXPECT_NEAR(d.shapes.back().left, c.x + 14.0f * static_cast<float>(c.firstDrawn + c.drawn - 1), 0.01);
        }
    }
}

// The underlines of every row go in one draw after the letters, which
// stay one run of the sprite batch; the keyboard box comes last.
TEST_F(LetterSlotsTest, TheRowsUnderlinesGoInOneDrawAfterTheLetters) {
    clickB(2);
    key(KeyCode::RightArrow);
    gui_test::spriteDraws().clear();
    shapes().clear();
    ASSERT_TRUE(graph->beginScene());
    slots->Render();
    graph->endScene();
    // Rows a "#B#" and b "AB#D": seven letters, seven underlines, a box.
    EXPECT_EQ(gui_test::spriteDraws().size(), 7u);
    ASSERT_EQ(shapes().size(), 8u);
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_TRUE(shapes()[i].filled) << i;
        EXPECT_EQ(shapes()[i].glyphsBefore, 7u) << i;
    }
    EXPECT_FALSE(shapes()[7].filled);
    EXPECT_FLOAT_EQ(shapes()[7].left, 100 + 14 * 3);
}

TEST_F(LetterSlotsTest, RecordOfTwoRows) {
    clickB(2);
    slots->SetActiveGroup("b");
    slots->SetColor(0xFF112233);
    SaveWriter w;
    cItemsSaver saver(nullptr);
    slots->SaveSelf(w, saver);
    const float size = slots->GetFont().getSize();
    const std::string expected = u32(0xFF112233) + f32(size) + u32(0xFF112233) +
                                 // row a: "#B#", nothing selected there
                                 z("a") + f32(0) + f32(0) + u32(3) + std::string(" \x01", 2) + "B\x03" +
                                 std::string(" \x01", 2) + u32(0) + u32(0) + z("#B#") + std::string(1, '\0') +
                                 // row b: "AB#D", slot 3 (1-based) selected and the keyboard's
                                 z("b") + f32(100) + f32(50) + u32(4) + "A\x03" + "B\x03" + std::string(" \x01", 2) +
                                 "D\x03" + u32(3) + u32(3) + z("AB#D") + std::string(1, '\0') +
                                 f32(slots->GetBlinkTime()) + std::string(1, '\0') + u32(2) + u32(2);
    const std::string data = written(w);
    ASSERT_EQ(data.size(), expected.size() + 16) << "the arrow repeater's record follows";
    EXPECT_EQ(hex(data.substr(0, expected.size())), hex(expected));
    cAutoRepeater::Record arrows;
    const std::string arrowBytes = data.substr(expected.size());
    SaveReader r = readerOver(arrowBytes);
    ASSERT_TRUE(cAutoRepeater::ReadRecord(r, arrows));
    EXPECT_EQ(arrows.lastKey, -1);

    // The inspector's reading of the same bytes, told the number of rows.
    Manager::Record record;
    SaveReader all = readerOver(data);
    ASSERT_TRUE(Manager::ReadRecord(all, 2, record));
    EXPECT_TRUE(all.atEnd());
    EXPECT_EQ(record.fontColour, 0xFF112233u);
    ASSERT_EQ(record.groups.size(), 2u);
    EXPECT_EQ(record.groups[0].name, "a");
    EXPECT_EQ(record.groups[0].selected, 0u);
    const Manager::GroupRecord& b = record.groups[1];
    EXPECT_EQ(b.name, "b");
    EXPECT_EQ(b.position.x, 100);
    ASSERT_EQ(b.slots.size(), 4u);
    EXPECT_EQ(b.slots[0].character, 'A');
    EXPECT_EQ(b.slots[0].flags, cInputSymbol::kEnabled | cInputSymbol::kReadOnly);
    EXPECT_EQ(b.selected, 3u);
    EXPECT_EQ(b.keyboard, 3u);
    EXPECT_EQ(b.mask, "AB#D");
    EXPECT_EQ(record.active, 2u);
    EXPECT_EQ(record.keyboardGroup, 2u);
    EXPECT_EQ(record.arrows.lastKey, -1);
}

TEST_F(LetterSlotsTest, RoundTripKeepsSelectionKeyboardBlinkAndSlots) {
    clickB(2);
    type(KeyCode::C);
    slots->SetActiveGroup("b");
    slots->SetEnabledSymbol(3, false);
    slots->SetGroupGrayed("a", true);
    for (int i = 0; i < 17; ++i) frame(0.05f);
    SaveWriter w;
    slots->SaveSelf(w, cItemsSaver(nullptr));
    const std::string data = written(w);

    Manager back(fontFile, adapter);
    back.AddGroup("a", D3DXVECTOR2(0, 0), "", false);
    back.AddGroup("b", D3DXVECTOR2(0, 0), "", false);
    SaveReader r = readerOver(data);
    ASSERT_TRUE(back.LoadSelf(r, cItemsLoader(nullptr)));
    EXPECT_TRUE(r.atEnd());
    SaveWriter again;
    back.SaveSelf(again, cItemsSaver(nullptr));
    EXPECT_EQ(hex(written(again)), hex(data));
    Manager::ItemID info;
    back.GetSelectedInfo(info);
    EXPECT_EQ(info.group, "b");
    EXPECT_EQ(info.index, 2);
    EXPECT_EQ(back.GetKeyboardPosition().symbol, back.GetSelected());
    EXPECT_EQ(back.GetBlinkTime(), slots->GetBlinkTime());
    EXPECT_EQ(back.GetBlinkPhase(), slots->GetBlinkPhase());
    EXPECT_EQ(back.GetMaskForGroup("b"), "ABCD");
    EXPECT_EQ(back.GetCount(), 4);
    EXPECT_FALSE(back.IsEnabledSymbol(3));
}

TEST_F(LetterSlotsTest, RecordsThatDoNotFitAreRefused) {
    clickB(2);
    SaveWriter w;
    slots->SaveSelf(w, cItemsSaver(nullptr));
    const std::string good = written(w);
    // Offsets into the record: colour, size, colour = 12; row a's name 2,
    // position 8, count at 22; its 3 slots, then selected at 32.
    struct Case {
        const char* what;
        size_t offset;
        uint32_t value;
    };
    const size_t rowB = 12 + 2 + 8 + 4 + 6 + 4 + 4 + 4 + 1;
    const size_t tail = rowB + 2 + 8 + 4 + 8 + 4 + 4 + 5 + 1 + 4 + 1;
    const Case cases[] = {
        {"slot count beyond the record", 22, 1000000}, {"selected index beyond the slots", 32, 4},
        {"keyboard index beyond the slots", 36, 4},    {"active row beyond the rows", tail, 3},
        {"keyboard row beyond the rows", tail + 4, 3},
        // Sizes and places the letters are drawn and hit-tested at.
        {"a letter size that is no number", 4, 0x7FC00000u},
        {"a letter size below 0", 4, 0xBF800000u},
        {"row a placed at an endless x", 14, 0x7F800000u},
    };
    std::vector<std::pair<std::string, std::string>> bads;
    for (const Case& c : cases) bads.emplace_back(c.what, std::string(good).replace(c.offset, 4, u32(c.value)));
    // Row b recorded under row a's name would be rebuilt over row a.
    bads.emplace_back("a row recorded twice", std::string(good).replace(rowB, 1, "a"));
    for (const auto& [what, bad] : bads) {
        SCOPED_TRACE(what);
        Manager::Record record;
        SaveReader inspected = readerOver(bad);
        EXPECT_FALSE(Manager::ReadRecord(inspected, 2, record));
        EXPECT_TRUE(inspected.failed());
        Manager back(fontFile, adapter);
        back.AddGroup("a", D3DXVECTOR2(7, 7), "xy", false);
        back.AddGroup("b", D3DXVECTOR2(0, 0), "", false);
        SaveReader r = readerOver(bad);
        EXPECT_FALSE(back.LoadSelf(r, cItemsLoader(nullptr)));
        EXPECT_EQ(back.GetMaskForGroup("a"), "xy") << "nothing changed";
    }
    // Cut short anywhere.
    for (size_t n : {size_t{4}, size_t{30}, good.size() - 1}) {
        Manager back(fontFile, adapter);
        back.AddGroup("a", D3DXVECTOR2(0, 0), "", false);
        back.AddGroup("b", D3DXVECTOR2(0, 0), "", false);
        const std::string cut = good.substr(0, n);
        SaveReader r = readerOver(cut);
        EXPECT_FALSE(back.LoadSelf(r, cItemsLoader(nullptr))) << n;
    }
}

}  // namespace
