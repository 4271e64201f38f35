// Image and style buttons: their pictures from strips or one by one, the
// pushed state under the mouse, the choice of picture by look and the
// caption.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "vorn/gui/ButtonTestSupport.h"
#include "vorn/gui/ImageButton.h"
#include "vorn/gui/StyleButton.h"

namespace {

using GUI::ImageButton;
using gui_test::drawn;
using gui_test::text;

// One block per way of cutting pictures: GlyphCount strip, default count across, strip inside an
// ImageRect, bad layout, zero glyphs, images one by one.
class ButtonTest : public gui_test::ButtonFixture {};

TEST_F(ButtonTest, PicturesFromStripsAndSingleImages) {
    load(
        "ImageButton two\n{\n  AreaRect 1 2 0 0\n  Image strip\n  GlyphCount 2\n}\n"
        "ImageButton four\n{\n  Image wide\n  Layout HORIZONTAL\n}\n"
        "ImageButton part\n{\n  AreaRect 0 0 50 40\n  Image wide\n  ImageRect 0 8 96 16\n  Layout horizontal\n"
        "  GlyphCount 3\n  HoverImage box\n}\n"
        "ImageButton odd\n{\n  Image strip\n  Layout diagonal\n}\n"
        "ImageButton none\n{\n  AreaRect 0 0 30 30\n  Image strip\n  GlyphCount 0\n}\n"
        "ImageButton single\n{\n  NormalImage box\n  PushedImage wide\n  PushedRect 4 4 8 8\n}\n");

    // 128 high in 2 glyphs gives two 64 x 64 glyphs; the zero-sized AreaRect takes that size and
    // keeps its position 1, 2.
    auto& two = get<ImageButton>("two");
    EXPECT_EQ(text(two.GetNormalRect()), "0,0,64,64");
    EXPECT_EQ(text(two.GetPushedRect()), "0,64,64,64");
    EXPECT_NE(two.GetNormalImage(), nullptr);
    EXPECT_NE(two.GetPushedImage(), nullptr);
    EXPECT_EQ(two.GetHoverImage(), nullptr);
    EXPECT_EQ(two.GetDisabledImage(), nullptr);
    EXPECT_EQ(text(two.GetAreaRect()), "1,2,64,64") << "the size of the normal glyph";

    // No GlyphCount: the 128 pixels across are cut into four glyphs of 32; the layout name matches
    // in capitals here and in lower case for part.
    auto& four = get<ImageButton>("four");
    EXPECT_EQ(text(four.GetNormalRect()), "0,0,32,32");
    EXPECT_EQ(text(four.GetPushedRect()), "32,0,32,32");
    EXPECT_EQ(text(four.GetHoverRect()), "64,0,32,32");
    EXPECT_EQ(text(four.GetDisabledRect()), "96,0,32,32");

    // ImageRect 96 x 16 from y 8 in 3 glyphs gives 32 x 16 each; with only three glyphs there is
    // no disabled one.
    auto& part = get<ImageButton>("part");
    EXPECT_EQ(text(part.GetNormalRect()), "0,8,32,16");
    EXPECT_EQ(text(part.GetHoverRect()), "0,0,16,16") << "a single image wins over the strip's glyph";
    EXPECT_EQ(part.GetDisabledImage(), nullptr);
    EXPECT_EQ(text(part.GetAreaRect()), "0,0,50,40");

    // The bad layout is logged and the strip is cut down its height as by default: 128 in four
    // glyphs of 32, the pushed one at y 32.
    EXPECT_TRUE(log.contains("ImageButton::EndFillProperties - invalid layout type 'diagonal'")) << log.raw();
    EXPECT_EQ(text(get<ImageButton>("odd").GetPushedRect()), "0,32,64,32") << "vertical";

    auto& none = get<ImageButton>("none");
    EXPECT_EQ(none.GetNormalImage(), nullptr) << "a strip of no glyphs gives no picture";

    // NormalImage takes the whole 16 x 16 box; PushedRect picks a part of the pushed image.
    auto& single = get<ImageButton>("single");
    EXPECT_EQ(text(single.GetNormalRect()), "0,0,16,16");
    EXPECT_EQ(text(single.GetPushedRect()), "4,4,8,8");
}

TEST_F(ButtonTest, CaptionColours) {
    // bx gives normal and hover colours only; cx gives four, the fourth being the one used when
    // disabled.
    load(
        "ImageButton bx\n{\n  AreaRect 0 0 40 20\n  TextColor FF00FF00 FFFF0000\n  FadeInTime 1\n}\n"
        "ImageButton cx\n{\n  TextColor FF000001 FF000002 FF000003 FF000004\n  TextHoverColor FF0000FF\n}\n");
    auto& b = get<ImageButton>("bx");
    EXPECT_EQ(b.CalculateTextColor(), 0xFF00FF00u);
    GUI::WidgetEventArgs enter(&b);
    b.OnMouseEnter(enter);
    // With FadeInTime 1, half a second moves green FF00FF00 half way to red FFFF0000: 255 x 0.5
    // gives 0x7F in both red and green, alpha stays FF.
    b.UpdateSelf(0.5f);
    EXPECT_EQ(b.CalculateTextColor(), 0xFF7F7F00u) << "half way to the hover colour";
    GUI::MouseEventArgs press = gui_test::mouseAt(b, 1, 1);
    b.OnMouseDown(press);
    EXPECT_EQ(b.CalculateTextColor(), 0u) << "the pushed colour the script left out";
    b.SetEnabled(false);
    EXPECT_EQ(b.CalculateTextColor(), 0u);

    auto& c = get<ImageButton>("cx");
    GUI::WidgetEventArgs cEnter(&c);
    c.OnMouseEnter(cEnter);
    // cx has no FadeInTime, so one 0.02 s frame reaches the hover colour.
    c.UpdateSelf(0.02f);
    EXPECT_EQ(c.CalculateTextColor(), 0xFF0000FFu) << "the single colour overrides TextColor's";
    c.SetEnabled(false);
    EXPECT_EQ(c.CalculateTextColor(), 0xFF000004u);
}

TEST_F(ButtonTest, PushedWhileHeldClickedOnlyWhenReleasedOver) {
    load("ImageButton bx\n{\n  AreaRect 10 10 40 20\n  Image strip\n}\n");
    auto& b = get<ImageButton>("bx");
    recorder.watch(b, {"Click"});

    // Pointer, press and release each take a frame; Click comes on the release over the button, by
    // which time pushed is already cleared.
    gui_test::ButtonFixture::click(20, 20);
    EXPECT_EQ(recorder.take(), std::vector<std::string>{"bx:Click"});
    EXPECT_FALSE(b.IsPushed());

    // Pressed, then the pointer leaves: pushed until the release, no Click.
    MacSetMouseButtons(1);
    frame();
    EXPECT_TRUE(b.IsPushed());
    MacSetWindowMouse(100, 80);
    frame();
    EXPECT_TRUE(b.IsPushed()) << "held down outside";
    MacSetMouseButtons(0);
    frame();
    EXPECT_FALSE(b.IsPushed());
    EXPECT_TRUE(recorder.take().empty());

    // The right button does not push it.
    MacSetWindowMouse(20, 20);
    frame();
    MacSetMouseButtons(2);
    frame();
    EXPECT_FALSE(b.IsPushed());
    MacSetMouseButtons(0);
    frame();
    EXPECT_TRUE(recorder.take().empty());
}

TEST_F(ButtonTest, PictureOfEachLook) {
    // Glyphs of the 64 x 128 strip: normal 0, pushed 32, hover 64, disabled 96.
    load(
        "ImageButton plain\n{\n  AreaRect 0 0 32 16\n  Image strip\n  ImageRect 0 0 64 128\n}\n"
        "ImageButton fading\n{\n  AreaRect 0 0 32 16\n  Image strip\n  FadeInTime 1\n  Alpha 0.5\n}\n"
        "ImageButton onlytwo\n{\n  AreaRect 0 0 32 16\n  Image strip\n  GlyphCount 2\n  Enabled 0\n}\n");
    auto& plain = get<ImageButton>("plain");
    // drawn() discards earlier records, then returns what RenderSelf added: destination x,y,
    // source rectangle, then scale x,y.
    const auto look = [&](ImageButton& b) {
        drawn();
        b.RenderSelf();
        return drawn();
    };
    // plain's strip gives four 64 x 32 glyphs, drawn into the 32 x 16 area at half scale both
    // ways.
    EXPECT_EQ(look(plain), std::vector<std::string>{"0,0 0,0,64,32 0.5,0.5"});
    GUI::WidgetEventArgs enter(&plain);
    plain.OnMouseEnter(enter);
    plain.UpdateSelf(0.02f);
    EXPECT_EQ(look(plain), std::vector<std::string>{"0,0 0,64,64,32 0.5,0.5"}) << "hover, complete at once";
    GUI::MouseEventArgs press = gui_test::mouseAt(plain, 1, 1);
    // Still under the pointer after the press, the pushed glyph at y 32 is chosen over hover;
    // disabled then wins over pushed.
    plain.OnMouseDown(press);
    EXPECT_EQ(look(plain), std::vector<std::string>{"0,0 0,32,64,32 0.5,0.5"});
    plain.SetEnabled(false);
    EXPECT_EQ(look(plain), std::vector<std::string>{"0,0 0,96,64,32 0.5,0.5"});

    // A fading button draws the hover glyph over the normal one, faded.
    auto& fading = get<ImageButton>("fading");
    GUI::WidgetEventArgs fadeEnter(&fading);
    fading.OnMouseEnter(fadeEnter);
    fading.UpdateSelf(0.5f);
    EXPECT_EQ(look(fading), (std::vector<std::string>{"0,0 0,0,64,32 0.5,0.5", "0,0 0,64,64,32 0.5,0.5"}));
    // look's last drawn() emptied the record, so the button is drawn again to read the colours of
    // its two sprites.
    fading.RenderSelf();
    ASSERT_EQ(gui_test::spriteDraws().size(), 2u);
    EXPECT_EQ(gui_test::spriteDraws()[0].colour >> 24, 0x7Fu);
    EXPECT_EQ(gui_test::spriteDraws()[1].colour >> 24, 0x3Fu) << "alpha 0.5 x fade 0.5";
    // Clears that render; onlytwo's 2 glyphs are 64 x 64, hence 0.5 by 0.25 into the 32 x 16 area.
    drawn();

    // Disabled without a disabled glyph: the normal one.
    EXPECT_EQ(look(get<ImageButton>("onlytwo")), std::vector<std::string>{"0,0 0,0,64,64 0.5,0.25"});
}

TEST_F(ButtonTest, CaptionBlockAndLines) {
    load(
        "ImageButton bx\n{\n  AreaRect 10 10 100 60\n  Font Block\n  TextPushOffset 2 3\n}\n"
        "ImageButton corner\n{\n  AreaRect 0 0 100 60\n  Font Block\n  TextHorzAlign RIGHT\n"
        "  TextVertAlign bottom\n  TextExtent 4 6\n  LineSpacing 2\n}\n");
    auto& b = get<ImageButton>("bx");
    b.SetText(std::wstring(L"a\nccc"));
    // The two 20-pixel lines make 40, so the top is 10 + (60 - 40) / 2 = 20; "a" starts at 10 +
    // (100 - 10) / 2 = 55 and "ccc" at 10 + (100 - 30) / 2 = 45.
    drawn();
    b.RenderSelf();
    // A block of two 20-pixel lines centred as a whole; each line on its own width.
    EXPECT_EQ(drawn(), (std::vector<std::string>{"55,20 0,0,10,20 1,1", "45,40 0,0,10,20 1,1", "55,40 0,0,10,20 1,1",
                                                 "65,40 0,0,10,20 1,1"}));
    GUI::MouseEventArgs press = gui_test::mouseAt(b, 1, 1);
    // TextPushOffset 2 3 moves the first letter from 55, 20 to 57, 23.
    b.OnMouseDown(press);
    b.RenderSelf();
    EXPECT_EQ(drawn()[0], "57,23 0,0,10,20 1,1") << "moved by the push offset";

    // The caption fades with the button (and with a parent that passes its alpha on).
    b.SetTextNormalColor(0xFF102030);
    b.SetTextPushedColor(0xFF102030);
    for (const float alpha : {1.0f, 0.5f, 0.0f}) {
        // The top byte is lround(255 x alpha), so 0.5 gives 128; even at alpha 0 the four sprites
        // are still drawn.
        b.SetAlpha(alpha);
        b.RenderSelf();
        ASSERT_EQ(gui_test::spriteDraws().size(), 4u);
        for (const gui_test::SpriteDraw& d : gui_test::spriteDraws()) {
            EXPECT_EQ(d.colour & 0x00FFFFFFu, 0x102030u);
            EXPECT_EQ(d.colour >> 24, static_cast<uint32_t>(std::lround(255 * alpha))) << "alpha " << alpha;
        }
        drawn();
    }
    b.SetAlpha(1.0f);

    auto& corner = get<ImageButton>("corner");
    // Lines of 20 plus LineSpacing 2: the 44-high block ends at 60 - 6 = 54 and so starts at 10;
    // "aa" ends at 100 - 4 = 96 from x 76, and "c" starts at 86.
    corner.SetText(std::wstring(L"aa\nc"));
    corner.RenderSelf();
    // Lines of 22; the block's bottom 6 above the edge, each line 4 from the right.
    EXPECT_EQ(drawn(), (std::vector<std::string>{"76,10 0,0,10,20 1,1", "86,10 0,0,10,20 1,1", "86,32 0,0,10,20 1,1"}));

    corner.SetFont(nullptr);
    corner.RenderSelf();
    EXPECT_TRUE(drawn().empty()) << "no font, no caption";
}

TEST_F(ButtonTest, StyleButtonsTakeTheServersStyles) {
    load(
        "style up\n{\n  Image box\n  AutoSlice all\n}\n"
        "style down\n{\n  Image tick\n  AutoSlice all\n}\n"
        "StyleButton sx\n{\n  AreaRect 0 0 40 20\n  NormalStyle up\n  PushedStyle down\n  HoverStyle missing\n}\n");
    auto& s = get<GUI::StyleButton>("sx");
    // Equal pointers show the button holds the server's own style objects, looked up by name.
    EXPECT_EQ(s.GetNormalStyle(), server->GetStyle("up"));
    EXPECT_EQ(s.GetPushedStyle(), server->GetStyle("down"));
    EXPECT_EQ(s.GetHoverStyle(), nullptr);
    EXPECT_TRUE(log.contains("style 'missing' not found"));

    // The pushed look is drawn from the other image: its pieces are smaller.
    const auto widestPiece = [&]() {
        // Widest source width among the recorded sprites; drawn() then clears the record so each
        // call sees a single render.
        int widest = 0;
        for (const gui_test::SpriteDraw& d : gui_test::spriteDraws())
            widest = std::max(widest, static_cast<int>(d.source.right - d.source.left));
        drawn();
        return widest;
    };
    drawn();
    s.RenderSelf();
    const int normal = widestPiece();
    GUI::MouseEventArgs press = gui_test::mouseAt(s, 1, 1);
    s.OnMouseDown(press);
    s.RenderSelf();
    // down slices tick, 8 x 8, and up slices box, 16 x 16, so the pushed look's widest piece is
    // narrower.
    EXPECT_LT(widestPiece(), normal);
}

}  // namespace
