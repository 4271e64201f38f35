// The multi-line memo and its edit history, typed into through the
// platform's key state.

#include "vorn/gui/Memo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/MacUtils.h"
#include "platform/WinMessages.h"
#include "vorn/gfx/aFont.h"
#include "vorn/gui/KeyboardFixture.h"
#include "vorn/gui/Scrollbar.h"
#include "vorn/gui/SpriteRecorder.h"
#include "vorn/input/aClipboard.h"
#include "vorn/locale/aLocaleServer.h"

namespace {

using GUI::Memo;
using namespace KeyCode;
constexpr unsigned kShift = 1, kControl = 2;

class MemoTest : public gui_test::KeyboardFixture {
protected:
    void TearDown() override {
        KeyboardFixture::TearDown();
        MacShutdownPlatform();
    }
    // A memo "memo" at 0,0 with the size and extra properties, focused by a
    // click. Lines of the 10 x 20 font: 9 characters fit into 100 pixels.
    Memo& memo(const std::string& properties, int width = 100, int height = 100) {
        server.GetRoot()->DeleteChildren();
        load("Memo memo\n{\n  AreaRect 0 0 " + std::to_string(width) + " " + std::to_string(height) +
             "\n  Font block\n" + properties + "}\n");
        click(5, 5);
        return static_cast<Memo&>(widget("memo"));
    }
    static std::string text(const Memo& m) { return WStringToString(m.GetText()); }
    static std::vector<std::string> lines(const Memo& m) {
        std::vector<std::string> out;
        for (const Memo::LineInfo& l : m.GetLines()) out.push_back(WStringToString(l.text));
        return out;
    }
    static std::string selection(const Memo& m) {
        return std::to_string(m.GetSelectionStart()) + "-" + std::to_string(m.GetSelectionEnd()) + " at " +
               std::to_string(m.GetCursorPos());
    }
};

TEST_F(MemoTest, LinesBreakAtLineFeedsAndWrapAfterSpaces) {
    const struct {
        const char* text;
        bool wrap;
        std::vector<std::string> lines;
    } cases[] = {
        {"hello world", true, {"hello ", "world"}},
        {"abcdefghijkl", true, {"abcdefghi", "jkl"}},
        // The space that does not fit starts the next line.
        {"abcdefghi jk", true, {"abcdefghi", " jk"}},
        {"a\nb\n", true, {"a\n", "b\n", ""}},
        {"abcdefghijkl", false, {"abcdefghijkl"}},
        {"one two three four", true, {"one two ", "three ", "four"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Memo& m = memo(c.wrap ? "" : "  WordWrap 0\n");
        m.SetText(StringToWString(c.text));
        m.Update(0);
        EXPECT_EQ(lines(m), c.lines);
        EXPECT_EQ(text(m), c.text);
        EXPECT_EQ(m.GetTextHeight(), 20.0f * (c.lines.size() + 1)) << "one line taller than its lines";
    }
}

TEST_F(MemoTest, CharactersTheFontLacksLeaveTheText) {
    Memo& m = memo("");
    type("abcd");
    EXPECT_EQ(m.GetCursorPos(), 4u);
    m.SetText(std::wstring(L"a\u00e9\u20acb"));
    m.Update(0);
    EXPECT_EQ(text(m), "ab");
    EXPECT_EQ(m.GetCursorPos(), 2u) << "clamped to the new length";
}

TEST_F(MemoTest, ANarrowMemoStillEndsItsLayout) {
    for (int width : {5, 0}) {
        SCOPED_TRACE(width);
        Memo& m = memo("", width);
        m.SetText(std::wstring(L"ab c"));
        m.Update(0);
        EXPECT_EQ(lines(m), (std::vector<std::string>{"a", "b", " ", "c"})) << "a character a line";
    }
}

TEST_F(MemoTest, TypingReturnAndMovingByLines) {
    Memo& m = memo("  FontSize 1.5\n", 300, 100);  // lines 30 high, 20 characters wide
    type("abcdefghij");
    press(Return);
    type("xy");
    press(Return);
    type("last");
    EXPECT_EQ(text(m), "abcdefghij\nxy\nlast");
    // Each step: the key with its modifiers, then the selection and cursor.
    const struct {
        int key;
        unsigned modifiers;
        const char* after;
    } steps[] = {
        {UpArrow, 0, "13-13 at 13"},                                  // column 4 onto "xy\n": before its line feed
        {UpArrow, 0, "2-2 at 2"},                                     // column 2 of the first line
        {RightArrow, 0, "3-3 at 3"},        {End, 0, "10-10 at 10"},  // before the line feed
        {DownArrow, kShift, "10-13 at 13"}, {DownArrow, kShift, "10-16 at 16"},  // column 2 of the last line
        {Home, 0, "14-14 at 14"},           {End, 0, "18-18 at 18"},             // the last line ends the text
        {Home, kControl, "0-0 at 0"},                                            // the start of the text
        {End, kControl, "18-18 at 18"},     {PageUp, 0, "4-4 at 4"},  // 100 / 30: three lines up, held at the first
        {PageDown, 0, "17-17 at 17"},
    };
    for (const auto& s : steps) {
        press(s.key, s.modifiers);
        EXPECT_EQ(selection(m), s.after) << s.key << " with " << s.modifiers;
    }
}

TEST_F(MemoTest, UndoAndRedoWithinTheHistorySize) {
    Memo& m = memo("  HistorySize 2\n");
    type("abc");
    press(Z, kControl);
    press(Z, kControl);
    press(Z, kControl);
    EXPECT_EQ(text(m), "a") << "the first record was dropped";
    press(Y, kControl);
    EXPECT_EQ(text(m), "ab");
    EXPECT_EQ(m.GetCursorPos(), 2u);
    type("x");
    EXPECT_EQ(m.GetHistory()->GetRedoCount(), 0u) << "a new edit ends the redo chain";
    press(Y, kControl);
    EXPECT_EQ(text(m), "abx");

    // A deleted selection comes back selected, one deleted character
    // unselected with the cursor after it.
    m.SetHistorySize(10);
    type("12345");
    for (int i = 0; i < 5; ++i) press(LeftArrow, kShift);
    recorder.watch(m, {"TextChanged"});
    press(Delete);
    EXPECT_EQ(text(m), "abx");
    EXPECT_EQ(recorder.take().size(), 2u) << "once from the record, once from the edit";
    press(Z, kControl);
    EXPECT_EQ(text(m), "abx12345");
    EXPECT_EQ(selection(m), "3-8 at 8");
    press(End);
    press(Delete);
    press(Z, kControl);
    EXPECT_EQ(text(m), "abx12345");
    EXPECT_EQ(selection(m), "8-8 at 8");

    // Without a history control with z types z.
    m.SetHistorySize(0);
    EXPECT_EQ(m.GetHistory(), nullptr);
    press(Z, kControl);
    EXPECT_EQ(text(m), "abx12345z");
}

// Text from the window system goes in character by character with its
// history records; Return breaks the line as a key; a character the font
// lacks stays out.
TEST_F(MemoTest, TextFromTheWindowSystemIsTypedWithItsHistory) {
    dir.write("block.ini", gui_test::monospaceFontFile() + "EB = 0 0 10 20 0 0\n416 = 10 0 10 20 0 0\n");
    Memo& m = memo("  HistorySize 10\n");
    const auto typeText = [&](const std::wstring& typed) {
        for (wchar_t c : typed) app.MsgProc(nullptr, WM_CHAR, static_cast<unsigned>(c), 0);
        frame();
    };
    typeText(L"Zo\u00EB");
    MacSetKeyDown(Return, true);
    app.MsgProc(nullptr, WM_CHAR, '\r', 0);  // Return's own character is no text
    frame();
    MacSetKeyDown(Return, false);
    frame();
    typeText(L"\u0416\u0443");
    EXPECT_EQ(m.GetText(), L"Zo\u00EB\n\u0416") << "U+0443 is not in the font";
    EXPECT_EQ(m.GetLines().size(), 2u);
    press(Z, kControl);
    press(Z, kControl);
    EXPECT_EQ(m.GetText(), L"Zo\u00EB");
    press(Y, kControl);
    EXPECT_EQ(m.GetText(), L"Zo\u00EB\n");
}

TEST_F(MemoTest, APasteIsOneEdit) {
    Memo& m = memo("  HistorySize 8\n  AllowCopyPaste 1\n  CharCase upper\n");
    type("ab");
    // The font has no e acute: the paste skips it, and the history never
    // holds it, so undo and redo land where the text really changed.
    aClipboard::setText(L"x\u00e9y\nz");
    press(V, kControl);
    EXPECT_EQ(text(m), "ABXY\nZ");
    press(Z, kControl);
    EXPECT_EQ(text(m), "AB");
    EXPECT_EQ(selection(m), "2-2 at 2");
    press(Y, kControl);
    EXPECT_EQ(text(m), "ABXY\nZ");
    EXPECT_EQ(selection(m), "2-6 at 6") << "redone, the paste comes back selected";

    // A character the font lacks is refused before it is recorded.
    const size_t undoable = m.GetHistory()->GetUndoCount();
    EXPECT_TRUE(m.InsertChar(L'\u00e9'));
    EXPECT_EQ(m.GetHistory()->GetUndoCount(), undoable);
    EXPECT_EQ(text(m), "ABXY\nZ");
}

// A paste sends each character in with its events, but lays the text out
// (and scrolls to the cursor) once, with or without a history.
TEST_F(MemoTest, APasteIsLaidOutOnce) {
    for (const char* history : {"", "  HistorySize 8\n"}) {
        SCOPED_TRACE(history);
        server.GetRoot()->DeleteChildren();
        load(std::string("Memo memo\n{\n  AreaRect 0 0 100 100\n  Font block\n  AllowCopyPaste 1\n") + history +
             "  Scrollbar memo_auto_vscroll\n  {\n    AreaRect 100 0 10 100\n    Vertical 1\n"
             "    Widget memo_auto_vscroll_auto_thumb\n    {\n      AreaRect 0 0 10 10\n    }\n  }\n}\n");
        Memo& m = static_cast<Memo&>(widget("memo"));
        auto& bar = static_cast<GUI::Scrollbar&>(widget("memo_auto_vscroll"));
        click(5, 5);
        type("ab");
        const std::wstring paste = L"one two three\nfour\nfive six\nseven\neight nine ten\n";
        aClipboard::setText(paste);
        recorder.watch(m, {"TextChanged", "PositionChanged", Memo::EventRebuildLayout});
        press(V, kControl);
        const std::vector<std::string> events = recorder.take();
        const auto count = [&](const std::string& event) { return std::count(events.begin(), events.end(), event); };
        EXPECT_EQ(count("memo:RebuildLayout"), 1);
        EXPECT_EQ(count("memo:TextChanged"), static_cast<long>(paste.size()));
        EXPECT_EQ(count("memo:PositionChanged"), static_cast<long>(paste.size()));
        EXPECT_EQ(text(m), "ab" + WStringToString(paste));
        EXPECT_EQ(lines(m), (std::vector<std::string>{"abone two", " three\n", "four\n", "five six\n", "seven\n",
                                                      "eight ", "nine ten\n", ""}));
        // Eight lines of 20 and one more: the cursor's last line at the bottom.
        EXPECT_EQ(bar.GetPosition(), 80);
        if (m.GetHistory() != nullptr) {
            press(Z, kControl);
            EXPECT_EQ(text(m), "ab") << "one record for the whole paste";
        }
    }
}

TEST_F(MemoTest, TextSetFromOutsideKeepsEditsAndHistoryInside) {
    Memo& m = memo("  HistorySize 8\n");
    type("hello world");
    m.SetText(std::wstring(L"hi"));
    EXPECT_EQ(m.GetCursorPos(), 2u);
    press(Delete);
    EXPECT_EQ(text(m), "h");
    // The older records point past the new text: they apply at its end.
    for (int i = 0; i < 6; ++i) press(Z, kControl);
    EXPECT_LE(m.GetCursorPos(), m.GetText().size());
    for (int i = 0; i < 6; ++i) press(Y, kControl);
    EXPECT_LE(m.GetCursorPos(), m.GetText().size());
    EXPECT_LE(m.GetSelectionEnd(), m.GetText().size());
    const size_t length = m.GetText().size();
    type("!");
    EXPECT_EQ(m.GetText().size(), length + 1);
    EXPECT_NE(m.GetText().find(L'!'), std::wstring::npos);
}

TEST_F(MemoTest, ScrollBarsFollowTheCursorAndTheWheel) {
    server.GetRoot()->DeleteChildren();
    load(
        "Memo memo\n{\n  AreaRect 0 0 100 100\n  Font block\n"
        "  Scrollbar memo_auto_vscroll\n  {\n    AreaRect 100 0 10 100\n    Vertical 1\n"
        "    Widget memo_auto_vscroll_auto_thumb\n    {\n      AreaRect 0 0 10 10\n    }\n  }\n}\n");
    Memo& m = static_cast<Memo&>(widget("memo"));
    auto& bar = static_cast<GUI::Scrollbar&>(widget("memo_auto_vscroll"));
    EXPECT_EQ(bar.GetParent(), &m);
    EXPECT_EQ(bar.GetPageSize(), 100);
    click(5, 5);
    for (int i = 0; i < 8; ++i) {
        type("x");
        press(Return);
    }
    // Nine lines of 20 and one more: a document of 200; the cursor on the
    // last line keeps the bar at its end.
    EXPECT_EQ(m.GetLines().size(), 9u);
    EXPECT_EQ(bar.GetDocumentSize(), 200);
    EXPECT_EQ(bar.GetPosition(), 100);
    EXPECT_EQ(m.GetVertOffset(), 100);

    press(UpArrow, kControl);
    EXPECT_EQ(bar.GetPosition(), 80) << "control with up scrolls up a line";
    press(DownArrow, kControl);
    EXPECT_EQ(bar.GetPosition(), 100);
    press(Home, kControl);
    EXPECT_EQ(bar.GetPosition(), 0) << "the cursor's line at the top";

    MacSetWindowMouse(50, 50);
    frame();
    MacAddWheelDelta(-120);
    frame();
    EXPECT_EQ(bar.GetPosition(), 20) << "wheel down, a line down";
}

// Drawn on the real device: the glyph rectangles of the lines.
class MemoDrawTest : public gui_test::BlockFontGraphFixture {
protected:
    static size_t glyphs(const std::wstring& text) {
        return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](wchar_t c) { return c != L'\n'; }));
    }
};

// A text set from outside is laid out at the next update; drawn before it,
// the old lines must not reach past the new, shorter text (a selection
// running over lines the text no longer has once ended the program).
TEST_F(MemoDrawTest, AShorterTextDrawnBeforeTheNextUpdate) {
    const struct {
        const wchar_t* text;
        unsigned long from, to;
        const wchar_t* shorter;
    } cases[] = {
        {L"aaaa\nbbbb\ncccc", 0, 14, L"x"},            // all selected, one character left
        {L"aaaa\nbbbb\ncccc", 6, 13, L"aaaa\nb"},      // from the second line into the third
        {L"aaaa\nbbbb\ncccc", 10, 14, L"aaaa\nbbbb"},  // the selected line is gone
        {L"aaaa\nbbbb\ncccc", 2, 12, L""},             // nothing left
        {L"aaaa bbbb cccc dddd", 5, 19, L"aaaa bb"},   // wrapped lines
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(WStringToString(c.text) + " -> " + WStringToString(c.shorter));
        GUI::Memo m("m");
        m.SetAreaRect(aRect(0, 0, 100, 90));
        m.SetFont(font.get());
        m.SetCopyPasteAllowed(true);
        m.SetCursorChar('\0');
        GUI::WidgetEventArgs focus(&m);
        m.OnFocusGain(focus);
        m.SetText(std::wstring(c.text));
        m.Update(0.02f);
        m.SetSelection(c.from, c.to);
        m.SetCursorPos(c.to);
        m.Render();
        ASSERT_EQ(gui_test::drawn().size(), glyphs(c.text));

        m.SetText(std::wstring(c.shorter));
        EXPECT_NO_THROW(m.Render());
        EXPECT_EQ(gui_test::drawn().size(), glyphs(c.shorter)) << "only what the new text holds";
        m.Update(0.02f);
        m.Render();
        EXPECT_EQ(gui_test::drawn().size(), glyphs(c.shorter));
    }
}

}  // namespace
