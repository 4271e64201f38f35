// The one-line edit box, typed into through the platform's key state as in
// a running game.

#include "vorn/gui/Editbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/MacUtils.h"
#include "platform/WinMessages.h"
#include "vorn/gfx/aFont.h"
#include "vorn/gui/KeyboardFixture.h"
#include "vorn/gui/SpriteRecorder.h"
#include "vorn/input/aClipboard.h"
#include "vorn/locale/aLocaleServer.h"

namespace {

using GUI::Editbox;
using namespace KeyCode;
constexpr unsigned kShift = 1, kControl = 2;

class EditboxTest : public gui_test::KeyboardFixture {
protected:
    void TearDown() override {
        KeyboardFixture::TearDown();
        MacShutdownPlatform();
    }
    // One box "edit" at 0,0 of the given width with the extra properties,
    // focused by a click.
    Editbox& box(const std::string& properties, int width = 300) {
        load("Editbox edit\n{\n  AreaRect 0 0 " + std::to_string(width) + " 20\n  Font block\n" + properties + "}\n");
        click(5, 5);
        return static_cast<Editbox&>(widget("edit"));
    }
    static std::string text(const Editbox& e) { return WStringToString(e.GetText()); }
    // The window system types text: one character message a character, as
    // the platform sends them to the application.
    void typeText(const std::wstring& typed) {
        for (wchar_t c : typed) app.MsgProc(nullptr, WM_CHAR, static_cast<unsigned>(c), 0);
    }
    static std::string selection(const Editbox& e) {
        return std::to_string(e.GetSelectionStart()) + "-" + std::to_string(e.GetSelectionEnd()) + " at " +
               std::to_string(e.GetCursorPos());
    }
};

TEST_F(EditboxTest, TypedCharactersGoThroughCaseAndCharset) {
    const struct {
        const char* properties;
        const char* typed;
        const char* expected;
    } cases[] = {
        {"", "Hello, World!", "Hello, World!"},
        {"  Charset 0123456789\n", "a1b2 3", "123"},
        {"  CharCase upper\n", "abc XyZ", "ABC XYZ"},
        {"  CharCase LOWER\n", "abc XyZ", "abc xyz"},
        // The set is consulted after the case conversion.
        {"  Charset ABC\n  CharCase upper\n", "abcd", "ABC"},
        {"  CharCase sideways\n", "aB", "aB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.properties);
        server.GetRoot()->DeleteChildren();
        Editbox& e = box(c.properties);
        ASSERT_EQ(server.GetInputWidget(), &e);
        type(c.typed);
        EXPECT_EQ(text(e), c.expected);
        EXPECT_EQ(e.GetCursorPos(), std::string(c.expected).size());
    }
}

TEST_F(EditboxTest, TheDefaultCharsetAndWideCharacters) {
    Editbox e("e");
    for (int c = 0; c < 300; ++c) {
        // 255 is outside the set, but its plain letter y is in it.
        const bool accepted = (c >= 32 && c <= 127) || (c >= 192 && c <= 253) || c == 255 || c >= 256;
        EXPECT_EQ(e.ValidateInputChar(static_cast<wchar_t>(c)) != 0, accepted) << c;
    }
    e.SetCharset("0123456789");
    EXPECT_EQ(e.ValidateInputChar(L'a'), 0);
    EXPECT_EQ(e.ValidateInputChar(L'7'), L'7');
    EXPECT_EQ(e.ValidateInputChar(L'Ж'), L'Ж') << "from 256 up every character is accepted";
}

TEST_F(EditboxTest, CursorMovesAndSelections) {
    Editbox& e = box("");
    type("one two three");
    recorder.watch(e, {"PositionChanged"});
    // Each step: the key with its modifiers, then the selection and cursor.
    const struct {
        int key;
        unsigned modifiers;
        const char* after;
    } steps[] = {
        {Home, 0, "0-0 at 0"},
        {RightArrow, kShift, "0-1 at 1"},
        {RightArrow, kShift, "0-2 at 2"},
        {RightArrow, kShift | kControl, "0-4 at 4"},
        {LeftArrow, kShift, "0-3 at 3"},
        {RightArrow, 0, "4-4 at 4"},
        {RightArrow, kControl, "8-8 at 8"},
        {LeftArrow, kShift, "7-8 at 7"},
        {LeftArrow, kShift | kControl, "4-8 at 4"},
        {End, kShift, "8-13 at 13"},
        {Home, kShift, "0-8 at 0"},
        {End, 0, "13-13 at 13"},
        {LeftArrow, kControl, "8-8 at 8"},
        {LeftArrow, kControl, "4-4 at 4"},
        {LeftArrow, kControl, "0-0 at 0"},
        {LeftArrow, kControl, "0-0 at 0"},
    };
    for (const auto& s : steps) {
        press(s.key, s.modifiers);
        EXPECT_EQ(selection(e), s.after) << s.key << " with " << s.modifiers;
    }
    // Every real move raised one PositionChanged; the last move, at 0, none.
    EXPECT_EQ(recorder.take().size(), 15u);
    press(Home);
    EXPECT_TRUE(recorder.take().empty());
}

TEST_F(EditboxTest, DeletingCharactersAndWords) {
    Editbox& e = box("");
    type("one two three");
    const struct {
        int key;
        unsigned modifiers;
        const char* text;
        unsigned long cursor;
    } steps[] = {
        {ForwardDelete, 0, "one two three", 13},  // at the end: nothing
        {Delete, 0, "one two thre", 12},
        {Delete, kControl, "one two ", 8},
        {Delete, kControl, "one ", 4},
        {Home, 0, "one ", 0},
        {Delete, 0, "one ", 0},  // at 0: nothing
        {ForwardDelete, kControl, "", 0},
    };
    for (const auto& s : steps) {
        press(s.key, s.modifiers);
        EXPECT_EQ(text(e), s.text) << s.key;
        EXPECT_EQ(e.GetCursorPos(), s.cursor) << s.key;
    }
    type("ab cd");
    press(Home);
    press(ForwardDelete);
    EXPECT_EQ(text(e), "b cd");
    // A selection goes whole, whichever key deletes it.
    press(End, kShift);
    press(ForwardDelete);
    EXPECT_EQ(text(e), "");
}

TEST_F(EditboxTest, AFullBoxRefusesTypingAndSaysSo) {
    Editbox& e = box("  MaxLength 3\n  AllowCopyPaste 1\n");
    recorder.watch(e, {"EditboxFull", "TextChanged"});
    type("abcd");
    EXPECT_EQ(text(e), "abc");
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"edit:TextChanged", "edit:TextChanged", "edit:TextChanged",
                                                         "edit:EditboxFull"}));
    // Typing over a selection in a full box changes nothing.
    press(A, kControl);
    EXPECT_EQ(selection(e), "0-3 at 3");
    type("z");
    EXPECT_EQ(text(e), "abc");
    EXPECT_EQ(selection(e), "0-3 at 3");

    // Without a maximum the width limits the text: three 10-pixel
    // characters, the cursor glyph and a fourth would need 50 of 45 pixels.
    server.GetRoot()->DeleteChildren();
    Editbox& narrow = box("", 45);
    type("abcdef");
    EXPECT_EQ(text(narrow), "abc");
    EXPECT_EQ(narrow.GetTextOffset(), 0) << "a box limited by its width never scrolls";
}

TEST_F(EditboxTest, ClipboardKeys) {
    aClipboard::setText(L"");
    Editbox& e = box("  AllowCopyPaste 1\n  MaxLength 12\n  Text one two\n");
    EXPECT_EQ(selection(e), "0-7 at 7") << "the focus selects everything";
    press(C, kControl);
    EXPECT_EQ(aClipboard::getWideText(), L"one two");
    press(End);
    press(V, kControl);
    EXPECT_EQ(text(e), "one twoone t") << "the paste stops when the box is full";
    press(Home);
    press(C, kControl);
    EXPECT_EQ(aClipboard::getWideText(), L"") << "nothing selected copies an empty text";
    press(X, kControl);
    EXPECT_EQ(text(e), "twoone t") << "a cut without a selection deletes up to the next word";
    press(RightArrow, kShift);
    press(RightArrow, kShift);
    press(X, kControl);
    EXPECT_EQ(aClipboard::getWideText(), L"tw");
    EXPECT_EQ(text(e), "oone t");

    // Characters the set refuses are skipped, the rest pasted.
    server.GetRoot()->DeleteChildren();
    Editbox& digits = box("  AllowCopyPaste 1\n  Charset 0123456789\n");
    aClipboard::setText(L"a1b2c3");
    press(V, kControl);
    EXPECT_EQ(text(digits), "123");

    // Without copy and paste the keys type their letters.
    server.GetRoot()->DeleteChildren();
    Editbox& plain = box("");
    press(C, kControl);
    press(V, kControl);
    press(A, kControl);
    EXPECT_EQ(text(plain), "cva");
    EXPECT_EQ(selection(plain), "3-3 at 3");
}

// Text typed through the window system's text input, whatever the keyboard
// layout, reaches the box as typed, through its case and character set.
TEST_F(EditboxTest, TextFromTheWindowSystemIsTypedAsItCame) {
    const struct {
        const char* properties;
        std::wstring typed;
        std::wstring expected;
    } cases[] = {
        {"", L"Zo\u00EB", L"Zo\u00EB"},
        {"", L"\u0416\u0443\u043A", L"\u0416\u0443\u043A"},  // Cyrillic
        {"", L"\u20AC \U0001F642", L"\u20AC \U0001F642"},    // beyond 8 and 16 bits
        {"", L"\u00A0\u00B0\u00FE", L""},                    // refused by the default set
        // A letter with a diacritic the set lacks is typed as its plain
        // letter, when the set has that.
        {"", L"\u00FF", L"y"},
        {"  Charset \"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz\u0416 \"\n", L"Zo\u00EB Bront\u00EB \u0416",
         L"Zoe Bronte \u0416"},
        {"  Charset ABC\n  CharCase upper\n", L"\u00E1\u00C7\u00E9", L"AC"},
        {"  Charset 0123456789\n", L"\u00E9", L""},
        {"  CharCase upper\n", L"zo\u00EB", L"ZO\u00EB"},
        // The set speaks for the first 256 characters only.
        {"  Charset 0123456789\n", L"1\u0416\u00B2 2", L"1\u04162"},
        {"  MaxLength 2\n", L"\u0416\u0443\u043A", L"\u0416\u0443"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.properties) + " case " + std::to_string(&c - cases));
        server.GetRoot()->DeleteChildren();
        Editbox& e = box(c.properties);
        typeText(c.typed);
        EXPECT_EQ(e.GetText(), L"") << "nothing before the next frame";
        frame();
        EXPECT_EQ(e.GetText(), c.expected);
        EXPECT_EQ(e.GetCursorPos(), c.expected.size());
        frame();
        EXPECT_EQ(e.GetText(), c.expected) << "each character once";
    }
}

// Once the window system types, a key gives its code and no character of
// its own: the Q key on a Russian layout types what the text says, and the
// editing and clipboard keys work as before.
TEST_F(EditboxTest, KeysTypeNothingThemselvesOnceTextArrives) {
    aClipboard::setText(L"");
    Editbox& e = box("  AllowCopyPaste 1\n");
    struct KeyLog {
        bool On(const GUI::EventArgs& args) {
            const auto& k = static_cast<const GUI::KeybEventArgs&>(args);
            downs.push_back(std::to_string(k.keyCode) + ":" + std::to_string(static_cast<unsigned>(k.character)));
            return false;
        }
        std::vector<std::string> downs;
    } keyLog;
    e.SubscribeEvent("KeyDown", GUI::Subscriber(&KeyLog::On, &keyLog));
    std::vector<std::string>& keyDowns = keyLog.downs;
    MacSetKeyDown(Q, true);
    typeText(L"\u0439");
    frame();
    MacSetKeyDown(Q, false);
    frame();
    EXPECT_EQ(e.GetText(), L"\u0439");
    EXPECT_EQ(keyDowns, (std::vector<std::string>{std::to_string(Q) + ":0", std::to_string(KeyCode::None) + ":1081"}))
        << "the key keeps its code, the character comes without one";

    // Keys that the text does not follow type nothing at all.
    press(W);
    press(Num1, kShift);
    EXPECT_EQ(e.GetText(), L"\u0439");

    typeText(L"\u0446\u0443");
    frame();
    press(Delete);
    EXPECT_EQ(e.GetText(), L"\u0439\u0446");
    press(A, kControl);
    EXPECT_EQ(selection(e), "0-2 at 2");
    press(C, kControl);
    EXPECT_EQ(aClipboard::getWideText(), L"\u0439\u0446");
    press(LeftArrow);
    typeText(L"\u00EB");
    frame();
    EXPECT_EQ(e.GetText(), L"\u0439\u00EB\u0446");
    press(End);
    press(V, kControl);
    EXPECT_EQ(e.GetText(), L"\u0439\u00EB\u0446\u0439\u0446");
}

// A recording keeps key states only: played back, its key presses type on
// the US layout, with Shift and Caps Lock, and a stray character from the
// window system does not get in. Control with a key types nothing.
TEST_F(EditboxTest, PlayedKeyPressesTypeAsTheyDidWhenRecorded) {
    Editbox& e = box("  AllowCopyPaste 1\n");
    input.startRecording();
    type("Bob");
    press(A, kControl);
    type("Al!");
    MacSetKeyDown(CapsLock, true);
    type("x");
    MacSetKeyDown(CapsLock, false);
    frame();
    const std::vector<uint8_t> recording = input.getRecording();
    ASSERT_EQ(text(e), "Al!X") << "typed from the keys while recording";

    for (const bool strayText : {false, true}) {
        SCOPED_TRACE(strayText ? "with stray text" : "");
        server.GetRoot()->DeleteChildren();
        Editbox& played = box("  AllowCopyPaste 1\n");
        input.startPlayback(recording);
        std::vector<std::string> seen;
        while (input.getRecordMode() == aInputServer::kPlaying) {
            if (strayText) typeText(L"z");
            frame();
            if (seen.empty() || seen.back() != text(played)) seen.push_back(text(played));
        }
        EXPECT_EQ(text(played), "Al!X");
        EXPECT_NE(std::find(seen.begin(), seen.end(), "Bob"), seen.end()) << "Bob was typed before Control+A";
        if (strayText) typeText(L"z");
        frame();
        EXPECT_EQ(text(played), strayText ? "Al!Xz" : "Al!X") << "after the playback the window system types again";
    }
}

TEST_F(EditboxTest, TextSetFromOutsideKeepsEditingInsideIt) {
    Editbox& e = box("  AllowCopyPaste 1\n");
    type("hello world");
    press(Home, kShift);
    EXPECT_EQ(selection(e), "0-11 at 0");
    press(End);
    press(LeftArrow, kShift);
    EXPECT_EQ(selection(e), "10-11 at 10");
    e.SetText(std::wstring(L"hi"));
    EXPECT_EQ(selection(e), "2-2 at 2");
    press(Delete);
    EXPECT_EQ(text(e), "h");
    e.SetText(std::wstring(L""));
    type("x");
    press(Delete, kControl);
    press(ForwardDelete, kControl);
    press(End, kShift);
    EXPECT_EQ(text(e), "");
    EXPECT_EQ(selection(e), "0-0 at 0");
}

TEST_F(EditboxTest, TheCursorBlinksAndShowsOnEveryKey) {
    Editbox& e = box("  CursorOnTime 0.5\n  CursorOffTime 0.3\n");
    const struct {
        float dt;
        bool shown;
    } steps[] = {{0.2f, true}, {0.2f, true}, {0.05f, false}, {0.25f, false}, {0.05f, true}, {0.8f, true}};
    // The key's three frames leave the timer at 0.06 s.
    press(Home);
    for (const auto& s : steps) {
        e.Update(s.dt);
        EXPECT_EQ(e.IsCursorShown(), s.shown) << s.dt;
    }
    e.Update(0.5f);
    ASSERT_FALSE(e.IsCursorShown());
    MacSetKeyDown(KeyCode::A, true);
    input.readEvents();
    server.Update(0);
    EXPECT_TRUE(e.IsCursorShown()) << "a key-down shows the cursor at once";
}

TEST_F(EditboxTest, LongTextScrollsToKeepTheCursorInView) {
    // 50 pixels show four characters and the cursor glyph.
    Editbox& e = box("  MaxLength 10\n", 50);
    type("abcdefgh");
    EXPECT_EQ(e.GetTextOffset(), 50 - 80 - 10);
    press(LeftArrow);
    EXPECT_EQ(e.GetTextOffset(), -40) << "the cursor is still in view";
    press(Home);
    EXPECT_EQ(e.GetTextOffset(), 0);
    press(End);
    EXPECT_EQ(e.GetTextOffset(), -40);
}

// Drawn on the real device: the glyph rectangles of the text and the cursor.
using EditboxDrawTest = gui_test::BlockFontGraphFixture;

TEST_F(EditboxDrawTest, TextCentredVerticallyAndTheCursorAfterIt) {
    Editbox e("e");
    e.SetAreaRect(aRect(10, 10, 100, 30));
    e.SetFont(font.get());
    e.SetText(std::wstring(L"ab"));
    e.SetCenteredAlign(true);
    e.Render();
    EXPECT_EQ(gui_test::drawn(), (std::vector<std::string>{"50,15 10,0,10,20 1,1", "60,15 20,0,10,20 1,1"}))
        << "centred: (100 - 20) / 2 from the left, (30 - 20) / 2 from the top";

    GUI::WidgetEventArgs focus(&e);
    e.OnFocusGain(focus);
    e.SetCenteredAlign(false);
    e.Render();
    const std::vector<std::string> draws = gui_test::drawn();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[2], "30,15 40,0,10,20 1,1") << "the cursor glyph '|' (code 124) after the two letters";
}

}  // namespace
