// Static text: the layout of words into lines, the formatting, the lazy
// rebuilding and the drawing with scrolling.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "vorn/gfx/aFont.h"
#include "vorn/gfx/aImageManager.h"
#include "vorn/gui/GuiTestSupport.h"
#include "vorn/gui/Scrollbar.h"
#include "vorn/gui/Server.h"
#include "vorn/gui/SpriteRecorder.h"
#include "vorn/gui/StaticText.h"
#include "vorn/locale/aLocaleServer.h"

namespace {

using GUI::StaticText;

// A font of blocks: letters 10 wide, 'W' 30, space 5, all 20 high, nothing
// between the glyphs; 'b' has 2 before it, which counts only inside a line.
std::string blockFont() {
    // The font is an ini text: a [General] section with the texture and formats, then one
    // [Charlist] line per glyph, keyed by its character code in hex; CharSpacing 0 makes the
    // glyphs touch.
    std::string text = "[General]\nFormat16 = 8888\nFormat32 = 8888\nTexture = tex.png\nCharSpacing = 0\n[Charlist]\n";
    for (int c = 'a'; c <= 'z'; ++c) {
        char line[64];
        // Every letter gets the texture rectangle 0 0 10 20; the field after it is 2 only for 'b',
        // the before-spacing the comment above describes.
        std::snprintf(line, sizeof line, "%x = 0 0 10 20 %d 0\n", c, c == 'b' ? 2 : 0);
        text += line;
    }
    // Hex 57 is 'W' and 20 is space, giving the 30-wide and 5-wide glyphs.
    return text + "57 = 0 0 30 20 0 0\n20 = 0 0 5 20 0 0\n";
}

class StaticTextTest : public gui_test::RecordingGraphFixture {
protected:
    void SetUp() override {
        // The base SetUp runs first: it installs the recording sprite batch and makes the graph
        // server that the font's texture is later loaded on.
        RecordingGraphFixture::SetUp();
        // The texture is a 32 x 32 white picture made by the convert tool in the temporary
        // directory; every glyph reads its top-left 10 x 20, so every drawn source is 0,0,10,20.
        vorn_test::run(dir.path(), "convert -size 32x32 xc:white tex.png");
        dir.write("block.ini", blockFont());
        server = std::make_unique<GUI::Server>(&images, nullptr);
        // The font list is loaded before any text widget, since each widget script names the font
        // Block.
        dir.write("fonts.agui", "fontlist\n{\n  Block " + (dir / "block.ini") + "\n}\n");
        server->LoadScript(dir / "fonts.agui");
    }
    void TearDown() override {
        // The GUI server goes first, so its widgets are gone before the graph fixture they draw
        // through tears down.
        server.reset();
        RecordingGraphFixture::TearDown();
    }
    // A static text of the given width and height in the block font.
    StaticText& make(const std::string& name, int width, int height = 200, const std::string& extra = "") {
        // Each call writes and loads a script of its own, places the widget at 0,0 and puts any
        // extra property lines before the closing brace.
        dir.write(name + ".agui", "StaticText " + name + "\n{\n  AreaRect 0 0 " + std::to_string(width) + " " +
                                      std::to_string(height) + "\n  Font Block\n" + extra + "}\n");
        server->LoadScript(dir / (name + ".agui"));
        server->Initialize();
        // GetChild with true searches below the root as well; name must be a StaticText of the
        // loaded scripts, since the result is cast without a check.
        return *static_cast<StaticText*>(server->GetRoot()->GetChild(name, true));
    }
    // The lines as "word@x word@x", after an update.
    static std::vector<std::string> layout(StaticText& t) {
        // Updating first rebuilds a stale layout, so the lines read below follow the latest
        // setters.
        t.UpdateSelf(0);
        std::vector<std::string> out;
        for (uint32_t l = 0; l < t.GetLineCount(); ++l) {
            std::string line;
            // A line holds no words itself: it names a run of wordCount words, starting at
            // firstWord, in the widget's word list.
            const StaticText::TextLine& record = t.GetLine(l);
            for (uint32_t w = 0; w < record.wordCount; ++w) {
                const StaticText::TextWord& word = t.GetWord(record.firstWord + w);
                char x[32];
                // %g drops trailing zeros, so an x of 25.0 prints as @25.
                std::snprintf(x, sizeof x, "@%g", word.x);
                line += std::string(w > 0 ? " " : "") + WStringToString(word.text) + x;
            }
            out.push_back(line);
        }
        return out;
    }

    vorn_test::LogCapture log;
    vorn_test::TempDir dir;
    aImageManager images;
    std::unique_ptr<GUI::Server> server;
};

using Lines = std::vector<std::string>;

TEST_F(StaticTextTest, LaysWordsOutInLines) {
    const struct {
        const char* what;
        std::wstring text;
        const char* formatting;
        bool wrap;
        int width;
        Lines lines;
    } cases[] = {
        {"empty", L"", "left", true, 100, {}},
        {"a break at the end adds no line", L"aa\n", "left", true, 100, {"aa@0"}},
        {"two breaks give an empty line", L"aa\n\ncc", "left", true, 100, {"aa@0", "", "cc@0"}},
        {"CR LF is one break", L"aa\r\ncc", "left", true, 100, {"aa@0", "cc@0"}},
        {"LF CR is two", L"aa\n\rcc", "left", true, 100, {"aa@0", "", "cc@0"}},
        {"CR alone breaks", L"aa\rcc", "left", true, 100, {"aa@0", "cc@0"}},
        {"wrapped before the word that does not fit", L"aa ac cc", "left", true, 50, {"aa@0 ac@25", "cc@0"}},
        {"unwrapped, wider than the widget", L"aa ac cc", "left", false, 50, {"aa@0 ac@25 cc@50"}},
        {"a long word stands alone, unbroken", L"aaaaaaaaaa cc", "left", true, 50, {"aaaaaaaaaa@0", "cc@0"}},
        {"a long word after a short one", L"cc aaaaaaaaaa", "left", true, 50, {"cc@0", "aaaaaaaaaa@0"}},
        {"a run of spaces at a wrap is dropped", L"aa ac   cc", "left", true, 50, {"aa@0 ac@25", "cc@0"}},
        {"leading spaces of the text stay", L"  aa", "left", true, 100, {"aa@10"}},
        {"and after a break", L"aa\n  cc", "left", true, 100, {"aa@0", "cc@10"}},
        {"centred", L"aa", "center", true, 100, {"aa@40"}},
        {"right", L"aa", "right", true, 100, {"aa@80"}},
        {"justified lines stretch their gaps", L"aa cc dd ee", "width", true, 60, {"aa@0 cc@40", "dd@0 ee@25"}},
        {"every gap alike", L"aa cc dd ee ff", "width", false, 90, {"aa@0 cc@35 dd@70", "ee@0 ff@25"}},
        {"justified wraps even without word wrap",
         L"a c d e f g h",
         "width",
         false,
         40,
         {"a@0 c@15 d@30", "e@0 f@15 g@30", "h@0"}},
        {"no stretch before a break", L"aa cc\ndd", "width", true, 60, {"aa@0 cc@25", "dd@0"}},
        {"before-spacing inside a line only", L"ab b", "left", true, 100, {"ab@0 b@27"}},
        {"W is wide", L"W W W", "left", true, 65, {"W@0 W@35", "W@0"}},
    };
    StaticText& t = make("text", 100);
    // One widget serves every case, so each case sets all four inputs. Wrap example: at width 50,
    // aa spans 0 to 20, a 5-wide space puts ac at 25 ending at 45, and another space plus cc would
    // end at 70, so cc opens a new line. W W W at 65 fits two: the second W ends exactly at 65,
    // while the third would end at 100.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        t.SetSize(static_cast<unsigned>(c.width), 200);
        t.SetTextHorzFormatting(StaticText::StringToHorzFormatting(c.formatting));
        t.SetWordWrap(c.wrap);
        t.SetText(c.text);
        // Justified: aa cc is 45 wide in 60, so its one gap grows by 15 and cc lands at 40, while
        // the last line keeps its natural gap. Three words in 90 leave 20, split into two gaps of
        // 15, which puts cc at 35 and dd at 70. Centred, aa starts at (100 - 20) / 2 = 40. The
        // word ab is 10 + 2 + 10 = 22 wide, so after a space b starts at 27.
        EXPECT_EQ(layout(t), c.lines);
    }
}

TEST_F(StaticTextTest, JustifiedLinesAndWidestLine) {
    StaticText& t = make("text", 60, 200, "  HorzFormatting WIDTH\n");
    t.SetText(std::wstring(L"aa cc dd ee"));
    // "aa cc" is 45 wide: the one gap takes the 15 left.
    EXPECT_EQ(layout(t), (Lines{"aa@0 cc@40", "dd@0 ee@25"}));
    // The widest line is measured before stretching: 45, not the 60 that the justified line fills.
    EXPECT_FLOAT_EQ(t.GetWidestLine(), 45);
    EXPECT_EQ(t.GetTextHorzFormatting(), StaticText::FMT_WIDTH) << "any case";
}

TEST_F(StaticTextTest, FormattingWords) {
    // Parsing ignores case, as WIDTH, Center and BOTTOM show, and the vertical parser also takes
    // the word left.
    EXPECT_EQ(StaticText::StringToHorzFormatting("WIDTH"), 5);
    EXPECT_EQ(StaticText::StringToHorzFormatting("Center"), 0);
    EXPECT_EQ(StaticText::StringToHorzFormatting("right"), 2);
    EXPECT_EQ(StaticText::StringToHorzFormatting("middle"), 1);
    EXPECT_EQ(StaticText::StringToVertFormatting("left"), 3);
    EXPECT_EQ(StaticText::StringToVertFormatting("BOTTOM"), 4);
    EXPECT_EQ(StaticText::StringToVertFormatting("center"), 0);
}

TEST_F(StaticTextTest, HeightAndStaleness) {
    StaticText& t = make("text", 100, 50, "  LineSpacing 4\n  TextNormalColor FF00FF00\n");
    t.SetText(std::wstring(L"aa\ncc\ndd"));
    // Setting the text only marks the layout stale; asking for the height lays it out again and
    // clears the flag.
    EXPECT_TRUE(t.IsLayoutStale());
    EXPECT_FLOAT_EQ(t.GetTextHeight(), 68) << "3 x 20 + 2 x 4";
    EXPECT_FALSE(t.IsLayoutStale());
    EXPECT_EQ(t.GetTextNormalColor(), 0xFF00FF00u);

    // Setting what is there already, or a colour, leaves the layout.
    t.SetLineSpacing(4);
    t.SetWordWrap(true);
    t.SetTextHorzFormatting(StaticText::FMT_LEFT);
    t.SetTextVertFormatting(StaticText::FMT_TOP);
    t.SetTextNormalColor(0xFF0000FF);
    t.SetTextDisabledColor(0xFF0000FF);
    EXPECT_FALSE(t.IsLayoutStale());
    // A real change of spacing stales the layout again; three lines of 20 with no spacing give 60.
    t.SetLineSpacing(0);
    EXPECT_TRUE(t.IsLayoutStale());
    EXPECT_FLOAT_EQ(t.GetTextHeight(), 60);
    t.SetSize(90, 50);
    EXPECT_TRUE(t.IsLayoutStale()) << "a new size";
    // Updating clears the staleness from the new size, so the next check shows that the font size
    // alone stales it.
    t.UpdateSelf(0);
    t.SetFontSize(2);
    EXPECT_TRUE(t.IsLayoutStale()) << "a new font size";
    // At font size 2 each line is 40 high: 3 x 40 = 120.
    EXPECT_FLOAT_EQ(t.GetTextHeight(), 120);
    EXPECT_EQ(layout(t), (Lines{"aa@0", "cc@0", "dd@0"}));
    // At size 2, aa is 40 wide and a space is 10, so cc starts at 50 and ends at exactly 90, the
    // widget's width; dd wraps.
    t.SetText(std::wstring(L"aa cc dd ee"));
    EXPECT_EQ(layout(t), (Lines{"aa@0 cc@50", "dd@0 ee@50"})) << "advances at twice the size";

    // The pools only grow: a shorter text reuses them.
    t.SetText(std::wstring(L"ee"));
    EXPECT_EQ(layout(t), Lines{"ee@0"});
    // Only one line counts, although the pools still hold the lines of the earlier text.
    EXPECT_EQ(t.GetLineCount(), 1u);

    // Without a font of its own the text keeps its last layout.
    t.SetFont(nullptr);
    // With no font the new text is not laid out, so the earlier ee stays.
    t.SetText(std::wstring(L"aa cc"));
    EXPECT_EQ(layout(t), Lines{"ee@0"});
}

TEST_F(StaticTextTest, HeightWithAVerticalScrollBar) {
    // The bar is found by its name, the text's name followed by _auto_vscroll, with a thumb named
    // after the bar; it is loaded before the text that uses it.
    dir.write("bar.agui",
              "Scrollbar note_auto_vscroll\n{\n  Vertical 1\n  AreaRect 100 0 10 50\n"
              "  Widget note_auto_vscroll_auto_thumb\n  {\n    AreaRect 0 0 10 10\n  }\n}\n");
    server->LoadScript(dir / "bar.agui");
    StaticText& t = make("note", 100, 50);
    auto* bar = t.GetVertScrollbar();
    ASSERT_NE(bar, nullptr);
    t.SetText(std::wstring(L"aa\ncc\ndd\nee"));
    EXPECT_FLOAT_EQ(t.GetTextHeight(), 50) << "the widget's height";
    // The bar's document is the whole text, 4 x 20 = 80, against a page of the widget's 50.
    EXPECT_FLOAT_EQ(bar->GetDocumentSize(), 80);
    EXPECT_FLOAT_EQ(bar->GetPageSize(), 50);
    t.SetText(std::wstring(L"aa"));
    // A text shorter than the widget reports its own height again.
    EXPECT_FLOAT_EQ(t.GetTextHeight(), 20);
}

TEST_F(StaticTextTest, DrawsWordsWhereTheyWereLaidOut) {
    StaticText& t = make("text", 100, 100, "  HorzFormatting center\n  VertFormatting bottom\n");
    // Drawn positions add the widget's place at 10,5: the 20-wide aa, centred in 100, starts at 10
    // + 40 = 50, and its second glyph at 60.
    t.SetPosition(10, 5);
    t.SetText(std::wstring(L"aa\ncc"));
    server->Update(0);
    // Anything recorded before this render is discarded.
    gui_test::drawn();
    server->Render();
    // Two lines of 40 high at the bottom (5 + 100 - 40), centred.
    EXPECT_EQ(gui_test::drawn(), (std::vector<std::string>{"50,65 0,0,10,20 1,1", "60,65 0,0,10,20 1,1",
                                                           "50,85 0,0,10,20 1,1", "60,85 0,0,10,20 1,1"}));

    // Disabled, in the disabled colour at the widget's alpha.
    t.SetTextDisabledColor(0xFFFF0000);
    // Half alpha scales the colour's FF alpha down to 7F, as the first draw's colour shows.
    t.SetAlpha(0.5f);
    t.SetEnabled(false);
    t.SetTextVertFormatting(StaticText::FMT_CENTER);
    server->Update(0);
    server->Render();
    // The raw draws are checked before drawn() clears them.
    ASSERT_EQ(gui_test::spriteDraws().size(), 4u);
    EXPECT_EQ(gui_test::spriteDraws()[0].colour, 0x7FFF0000u);
    EXPECT_EQ(gui_test::drawn()[0], "50,35 0,0,10,20 1,1") << "centred: 5 + (100 - 40) / 2";

    // A text changed after the update is drawn as it was laid out.
    t.SetText(std::wstring(L"dd"));
    // Without an update, the four glyphs of aa and cc are drawn again instead of dd.
    server->Render();
    EXPECT_EQ(gui_test::drawn().size(), 4u);
    t.SetText(std::wstring(L""));
    // After the update an empty text has no lines.
    server->Update(0);
    server->Render();
    EXPECT_TRUE(gui_test::drawn().empty()) << "no lines, nothing drawn";
}

TEST_F(StaticTextTest, ScrollsByWholeLinesAndRestoresTheClip) {
    dir.write("bar.agui",
              "Scrollbar note_auto_vscroll\n{\n  Vertical 1\n  AreaRect 100 0 10 40\n"
              "  Widget note_auto_vscroll_auto_thumb\n  {\n    AreaRect 0 0 10 10\n  }\n}\n");
    server->LoadScript(dir / "bar.agui");
    StaticText& t = make("note", 100, 40, "  LineSpacing 4\n");
    t.SetText(std::wstring(L"aa\ncc\ndd\nee"));
    server->Update(0);
    GUI::Scrollbar* bar = t.GetVertScrollbar();
    ASSERT_NE(bar, nullptr);
    // Four lines of 20 with spacing 4 make 4 x 20 + 3 x 4 = 92.
    EXPECT_FLOAT_EQ(bar->GetDocumentSize(), 92);

    // 1.5 line heights: the second line is drawn at the top.
    bar->SetPosition(36);
    // The clip is read before rendering, so the test can tell that Render put it back.
    const aRect before = graph->getClipRegion();
    gui_test::drawn();
    // Position 36 falls inside the second line, since lines start every 24; drawing begins with
    // that whole line at the top. Lines at 0 and 24 fit in 40, the one at 48 does not: 2 lines of
    // 2 glyphs.
    t.Render();
    const std::vector<gui_test::SpriteDraw> draws = gui_test::spriteDraws();
    const std::vector<std::string> got = gui_test::drawn();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0], "0,0 0,0,10,20 1,1");
    EXPECT_EQ(got.size(), 4u) << "lines at 0 and 24; the third would start below the widget";
    EXPECT_EQ(gui_test::text(graph->getClipRegion()), gui_test::text(before)) << "the clip is restored";
}

TEST_F(StaticTextTest, DrawsOnlyTheGlyphsTheClipShows) {
    // One word of 2 000 000 letters, 10 wide each: drawn, it must cost the
    // glyphs on the screen, not the 2 000 000 off it.
    const std::wstring word(2000000, L'a');
    // Only the widget named wide gets this horizontal bar, through the same naming as the vertical
    // ones; plain has none.
    dir.write("hbar.agui",
              "Scrollbar wide_auto_hscroll\n{\n  Vertical 0\n  AreaRect 0 40 50 10\n"
              "  Widget wide_auto_hscroll_auto_thumb\n  {\n    AreaRect 0 0 10 10\n  }\n}\n");
    server->LoadScript(dir / "hbar.agui");
    const struct {
        const char* what;
        const char* name;  // "wide" is scrolled sideways
        float scroll;
        size_t count;
        const char* first;
        const char* last;
    } cases[] = {
        // Not scrolled sideways, the text is clipped to the 128-wide screen:
        // glyphs at 10, 20, ... 120.
        {"unscrolled, clipped to the screen", "plain", 0, 12, "10,0 0,0,10,20 1,1", "120,0 0,0,10,20 1,1"},
        // The widget at 10, 50 wide, scrolled by 1 000 005: the glyph at 5
        // reaches into it, the one at 65 does not.
        {"scrolled into the middle of the word", "wide", 1000005, 6, "5,0 0,0,10,20 1,1", "55,0 0,0,10,20 1,1"},
        // With a scroll bar the clip is the widget, 10 to 60: the glyph that
        // starts at its right edge is drawn too, a pixel of slack is kept.
        {"scrollable, at the start", "wide", 0, 6, "10,0 0,0,10,20 1,1", "60,0 0,0,10,20 1,1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case loads its script again and looks the widget up afresh; the same text is laid
        // out as one line.
        StaticText& t = make(c.name, 50, 40);
        t.SetPosition(10, 0);
        t.SetText(word);
        server->Update(0);
        ASSERT_EQ(t.GetLineCount(), 1u);
        // plain has no bar, so it stays unscrolled.
        if (GUI::Scrollbar* bar = t.GetHorzScrollbar()) bar->SetPosition(c.scroll);
        gui_test::drawn();
        t.Render();
        const std::vector<std::string> got = gui_test::drawn();
        // Scrolled by 1 000 005, glyph k starts at 10 + 10k - 1 000 005, so the drawn glyphs start
        // at 5, 15 ... 55: six of them.
        ASSERT_EQ(got.size(), c.count);
        EXPECT_EQ(got.front(), c.first);
        EXPECT_EQ(got.back(), c.last);
    }
}

}  // namespace
