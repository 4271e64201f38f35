// Edit boxes on a text item of a room, typed into through the input server:
// one table of keys and what they leave, the disabled box, the held key's
// repeat, the blinking caret as it is printed, the manager, and the
// records.
#include "game/puzzles/kit/controls/cEditBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "device/ID3DXSprite.h"
#include "game/puzzles/kit/controls/cEditBoxManager.h"
#include "game/rooms/RoomFixture.h"
#include "game/save/SaveBytes.h"
#include "game/scene/CSpyItem.h"
#include "platform/MacInput.h"
#include "vorn/audio/AudioTestSupport.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/gfx/aFont.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gui/Server.h"
#include "vorn/gui/SpriteRecorder.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aKeyCodes.h"

namespace {

using game_test::f32;
using game_test::hex;
using game_test::u32;
using game_test::written;
using game_test::z;

// The fields' font: every glyph 10 x 20 of a white texture with a pixel
// before and two after; the caret a bar 2 wide with none.
const char* const kFont =
    "[General]\nFormat16 = 4444\nFormat32 = 8888\nTexture = tex.png\nCharSpacing = 3\n"
    "[Charlist]\n41 = 0 0 10 20 1 2\n42 = 0 0 10 20 1 2\n43 = 0 0 10 20 1 2\n44 = 0 0 10 20 1 2\n"
    "45 = 0 0 10 20 1 2\n7C = 0 0 2 20 0 0\n";

class EditBoxTest : public rooms_test::RoomsTest {
protected:
    void SetUp() override {
        MacResetInput();
        aGraphServer::s_createSprite = &gui_test::makeRecordingSprite;
        RoomsTest::SetUp();
        aGraphServer::s_createSprite = &D3DXCreateSprite;
        input = std::make_unique<aInputServer>();

        // The GUI server answers for Shift and Caps Lock and keeps the font.
        guiServer = std::make_unique<GUI::Server>(res->GetImageManager(), nullptr);
        vorn_test::makeDirs(dir / "font");
        vorn_test::run(dir / "font", "convert -size 64x32 xc:white PNG32:tex.png");
        dir.write("font/main.ini", kFont);
        dir.write("fonts.agui", "fontlist\n{\n  Main " + (dir / "font/main.ini") + "\n}\n");
        guiServer->LoadScript(dir / "fonts.agui");
        font = guiServer->GetFont("Main");
        ASSERT_NE(font, nullptr);

        writeRoom("Desk", rooms_test::roomIni(), 160, 120,
                  "[field]\nClass = text\nX = 10.25\nY = 20\nWidth = 100\nHeight = 30\nFont = Main\n"
                  "[other]\nClass = text\nX = 10\nY = 60\nWidth = 100\nHeight = 30\nFont = Main\n",
                  "[Field]\nObject = field\n[Other]\nObject = other\n");
        vorn_test::writeWav(dir / "snd/tap.wav", 44100, 1, vorn_test::constantFrames(8192, 1000));
        dir.write("snd/_sounds.list", "tap.wav 1\n");
        res->GetSoundManager()->Load(dir / "snd/_sounds.list", "Desk");
        load("Desk\n");
        room("Desk").Reset();
        tap = res->GetSoundManager()->GetSound("tap", "Desk");
        ASSERT_NE(tap, nullptr);
        log.clear();
    }
    void TearDown() override {
        tap->stop();
        res->GetSoundManager()->DeleteSounds(dir / "snd/_sounds.list", "Desk");
        input.reset();
        RoomsTest::TearDown();
        guiServer.reset();
        MacResetInput();
    }

    CSpyItem* item(const std::string& name) {
        CSpyItem* found = room("Desk").GetItem(name);
        if (found == nullptr) throw std::runtime_error("no item " + name);
        return found;
    }
    // A shown box on Field with the tap as its input sound.
    void make(cEditBox& box) {
        font->setSize(1);
        font->setColor(0xFF00FF00);
        box.Initialize(item("Field"), tap);
        box.Show();
    }
    void frame(cEditBox& box, float dt = 0.02f) {
        input->readEvents();
        box.Update(dt);
    }
    // Down in one frame, up in the next.
    void press(cEditBox& box, int code) {
        MacSetKeyDown(code, true);
        frame(box);
        MacSetKeyDown(code, false);
        frame(box);
    }

public:
    // Handlers are called through their binders.
    bool onReturn(const GUI::EventArgs&) {
        ++returns;
        return true;
    }
    bool onDisabledUse(const GUI::EventArgs&) {
        ++disabledUses;
        return true;
    }

protected:
    vorn_test::PulledKit kit;
    std::unique_ptr<aInputServer> input;
    std::unique_ptr<GUI::Server> guiServer;
    aFont* font = nullptr;
    aSound* tap = nullptr;
    int returns = 0;
    int disabledUses = 0;
};

// A step of a case: a key pressed (and let go), with Shift held or Caps
// Lock on around it.
struct Key {
    int code;
    bool shift = false;
    bool caps = false;
};

TEST_F(EditBoxTest, KeysEditTheTextAtTheCaret) {
    using namespace KeyCode;
    const struct {
        const char* what;
        const char* text;  // set first: the caret at 0
        std::vector<Key> keys;
        const char* result;
        int caret;
        bool sounds;  // on the last key
    } cases[] = {
        {"a letter", "", {{A}}, "a", 1, true},
        {"Shift gives capitals", "", {{A, true}}, "A", 1, true},
        {"Caps Lock turns them back", "", {{A, true, true}}, "a", 1, true},
        {"Caps Lock alone", "", {{A, false, true}}, "A", 1, true},
        {"a digit of the main row", "", {{Num8}}, "8", 1, true},
        {"keypad 8 is the main row's", "", {{Keypad8}}, "8", 1, true},
        {"keypad 0 and 9", "", {{Keypad0}, {Keypad9}}, "09", 2, true},
        {"90 is no keypad key", "", {{F20}}, "", 0, false},
        {"space and full stop", "", {{Space}, {Period}}, " .", 2, true},
        {"a comma is never typed", "AB", {{Comma}}, "AB", 0, false},
        {"nor a minus", "AB", {{Minus}}, "AB", 0, false},
        {"nor Shift's symbols", "AB", {{Num1, true}}, "AB", 0, false},
        {"a thirteenth character", "ABCDEFGHIJKL", {{End}, {A}}, "ABCDEFGHIJKL", 12, false},
        {"the twelfth", "ABCDEFGHIJK", {{End}, {A}}, "ABCDEFGHIJKa", 12, true},
        {"typed at the caret", "AC", {{RightArrow}, {B, true}}, "ABC", 2, true},
        {"Delete at 0", "AB", {{Delete}}, "AB", 0, false},
        {"Delete before the caret", "ABC", {{End}, {Delete}}, "AB", 2, true},
        {"Delete in the middle", "ABC", {{RightArrow}, {RightArrow}, {Delete}}, "AC", 1, true},
        {"forward Delete at the end", "AB", {{End}, {ForwardDelete}}, "AB", 2, false},
        {"forward Delete at the caret", "ABC", {{RightArrow}, {ForwardDelete}}, "AC", 1, true},
        {"End", "ABC", {{End}}, "ABC", 3, false},
        {"Home", "ABC", {{End}, {Home}}, "ABC", 0, false},
        {"Right stops at the end", "AB", {{RightArrow}, {RightArrow}, {RightArrow}}, "AB", 2, false},
        {"Left stops at 0", "AB", {{RightArrow}, {LeftArrow}, {LeftArrow}}, "AB", 0, false},
        {"Return types nothing", "AB", {{Return}}, "AB", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cEditBox box;
        make(box);
        box.SetText(c.text);
        EXPECT_EQ(item("Field")->GetText(), std::wstring(c.text, c.text + std::strlen(c.text)));
        frame(box);
        for (const Key& k : c.keys) {
            tap->stop();
            if (k.shift) MacSetKeyDown(KeyCode::Shift, true);
            if (k.caps) MacSetKeyDown(KeyCode::CapsLock, true);
            press(box, k.code);
            MacSetKeyDown(KeyCode::Shift, false);
            MacSetKeyDown(KeyCode::CapsLock, false);
            frame(box);
        }
        EXPECT_EQ(box.GetText(), c.result);
        EXPECT_EQ(item("Field")->GetText(), std::wstring(c.result, c.result + std::strlen(c.result)));
        EXPECT_EQ(box.GetCaretPos(), c.caret);
        EXPECT_EQ(tap->isPlaying(), c.sounds);
    }
}

TEST_F(EditBoxTest, ReturnAndKeypadEnterCallTheHandler) {
    cEditBox box;
    make(box);
    press(box, KeyCode::Return);  // no handler yet: nothing happens
    box.SetReturnEnvent(GUI::Subscriber(&EditBoxTest::onReturn, this));
    press(box, KeyCode::Return);
    EXPECT_EQ(returns, 1);
    press(box, KeyCode::KeypadEnter);
    EXPECT_EQ(returns, 2);
    // A copy of the box has its own copy of the handler.
    cEditBox copy(box);
    box.SetReturnEnvent(GUI::Subscriber(&EditBoxTest::onDisabledUse, this));
    press(copy, KeyCode::Return);
    EXPECT_EQ(returns, 3);
    EXPECT_EQ(disabledUses, 0);
}

// A disabled box reports each press and each repeat once, an editing key
// as well as a letter, and never changes its text or sounds.
TEST_F(EditBoxTest, ADisabledBoxReportsEveryPressAndRepeatOnce) {
    cEditBox box;
    make(box);
    box.SetText("AB");
    box.SetReturnEnvent(GUI::Subscriber(&EditBoxTest::onReturn, this));
    box.SetTryToUseWhenDisabledEnvent(GUI::Subscriber(&EditBoxTest::onDisabledUse, this));
    box.SetEnabled(false);
    const int keys[] = {KeyCode::A, KeyCode::LeftArrow, KeyCode::Delete, KeyCode::End, KeyCode::Return};
    for (int code : keys) {
        SCOPED_TRACE(code);
        disabledUses = 0;
        press(box, code);
        EXPECT_EQ(disabledUses, 1);
        // Held: again once 0.7 s have run down, then once a frame at the
        // repeat's pace.
        MacSetKeyDown(code, true);
        frame(box, 0.25f);
        EXPECT_EQ(disabledUses, 2);
        frame(box, 0.25f);
        frame(box, 0.25f);
        frame(box, 0.125f);
        EXPECT_EQ(disabledUses, 2);
        frame(box, 0.125f);
        EXPECT_EQ(disabledUses, 3);
        frame(box, 0.125f);
        EXPECT_EQ(disabledUses, 4);
        MacSetKeyDown(code, false);
        frame(box);
        EXPECT_EQ(disabledUses, 4);
    }
    EXPECT_EQ(box.GetText(), "AB");
    EXPECT_EQ(box.GetCaretPos(), 0);
    EXPECT_EQ(returns, 0);
    EXPECT_FALSE(tap->isPlaying());

    box.SetEnabled(true);
    press(box, KeyCode::A);
    EXPECT_EQ(box.GetText(), "aAB");
    EXPECT_EQ(disabledUses, 4);
}

TEST_F(EditBoxTest, AHeldKeyRepeatsAfterTheFirstDelayThenEveryFrame) {
    cEditBox box;
    make(box);
    box.SetText("ABCDE");
    press(box, KeyCode::End);
    ASSERT_EQ(box.GetCaretPos(), 5);
    MacSetKeyDown(KeyCode::LeftArrow, true);
    frame(box, 0.05f);
    EXPECT_EQ(box.GetCaretPos(), 4) << "at once";
    // 0.7 s of frames of 0.05 s: the caret waits out the first delay.
    int frames = 0;
    while (box.GetCaretPos() == 4 && frames < 100) {
        frame(box, 0.05f);
        ++frames;
    }
    EXPECT_EQ(box.GetCaretPos(), 3);
    EXPECT_GE(frames * 0.05f, 0.7f - 1e-4f);
    EXPECT_LE(frames * 0.05f, 0.75f + 1e-4f);
    for (int expected : {2, 1, 0, 0, 0}) {
        frame(box, 0.05f);
        EXPECT_EQ(box.GetCaretPos(), expected);
    }
    MacSetKeyDown(KeyCode::LeftArrow, false);
    frame(box, 0.05f);
    EXPECT_EQ(box.GetLastKey(), -1);
}

TEST_F(EditBoxTest, TheCaretShowsAtOnceAfterAKeyAndBlinks) {
    cEditBox box;
    make(box);
    press(box, KeyCode::A);
    // Frames of 1/8 s, exact in floats: the caret shows while its timer is
    // above 0 and turns over above 0.7.
    const bool expected[] = {true, true, true, true, true, false, false, false, false, false, false, true};
    MacSetKeyDown(KeyCode::A, true);
    frame(box, 0.125f);
    MacSetKeyDown(KeyCode::A, false);
    EXPECT_FALSE(box.IsCaretShown()) << "the key has just reset it";
    for (bool shown : expected) {
        frame(box, 0.125f);
        EXPECT_EQ(box.IsCaretShown(), shown);
    }
    // Hidden, then a key: shown again at the next frame.
    for (int i = 0; i < 6; ++i) frame(box, 0.125f);
    ASSERT_FALSE(box.IsCaretShown());
    MacSetKeyDown(KeyCode::B, true);
    frame(box, 0.125f);
    MacSetKeyDown(KeyCode::B, false);
    frame(box, 0.125f);
    EXPECT_TRUE(box.IsCaretShown());
}

// The caret bar is printed after the text before it, on whole pixels, in
// the box's colour at the box's size, and the font is left as it was.
TEST_F(EditBoxTest, TheCaretIsPrintedAfterTheTextBeforeIt) {
    cEditBox box;
    make(box);
    EXPECT_EQ(box.GetColor(), 0xFF00FF00u) << "the font's colour";
    box.SetColor(0xFFFF0000);
    box.SetText("ABC");
    press(box, KeyCode::RightArrow);
    press(box, KeyCode::RightArrow);
    frame(box, 0.1f);
    ASSERT_TRUE(box.IsCaretShown());

    const CSpyItem* field = item("Field");
    for (float size : {1.0f, 2.0f}) {
        SCOPED_TRACE(size);
        font->setSize(size);
        font->setColor(0xFF0000FF);
        const float before = font->getTextRect(std::string("AB")).x;
        ASSERT_GT(before, 0);
        gui_test::spriteDraws().clear();
        ASSERT_TRUE(graph->beginScene());
        box.Render();
        graph->endScene();
        ASSERT_EQ(gui_test::spriteDraws().size(), 1u);
        const gui_test::SpriteDraw& bar = gui_test::spriteDraws().front();
        EXPECT_EQ(bar.colour, 0xFFFF0000u);
        // At zoom (1, 1) the caret is drawn 1.111111 times the box's size.
        EXPECT_FLOAT_EQ(bar.scale.x, 0.5555555f * 2);
        EXPECT_EQ(bar.position.x, std::round(field->GetCoord().x + before));
        const float caretHeight = 20 * 0.5555555f * 2;
        EXPECT_EQ(bar.position.y, std::round(field->GetCoord().y - caretHeight * (0.5555555f * 2 - size) / 2));
        EXPECT_EQ(font->getSize(), size);
        EXPECT_EQ(font->getColor(), 0xFF0000FFu);
    }

    // Nothing while the blink hides it, the box is hidden, or without an item.
    font->setSize(1);
    for (int step = 0; step < 3; ++step) {
        gui_test::spriteDraws().clear();
        ASSERT_TRUE(graph->beginScene());
        if (step == 0) {
            frame(box, 0.65f);
            ASSERT_FALSE(box.IsCaretShown());
            box.Render();
        } else if (step == 1) {
            frame(box, 0.75f);
            ASSERT_TRUE(box.IsCaretShown());
            box.Hide();
            box.Render();
        } else {
            cEditBox bare;
            bare.Show();
            bare.Update(0.1f);
            bare.Render();
        }
        graph->endScene();
        EXPECT_TRUE(gui_test::spriteDraws().empty()) << step;
    }
}

TEST_F(EditBoxTest, ABoxWithoutItsTextItemTakesNoKeys) {
    cEditBox box;
    box.Initialize(nullptr, tap);
    box.Show();
    box.SetTryToUseWhenDisabledEnvent(GUI::Subscriber(&EditBoxTest::onDisabledUse, this));
    press(box, KeyCode::A);
    EXPECT_EQ(box.GetText(), "");
    EXPECT_EQ(box.GetLastKey(), -1);
    EXPECT_FALSE(tap->isPlaying());
    box.SetEnabled(false);
    press(box, KeyCode::A);
    EXPECT_EQ(disabledUses, 0);
}

TEST_F(EditBoxTest, TheBoxRecordIsWrittenAndReadBack) {
    cEditBox box;
    make(box);
    box.SetColor(0x80402010);
    box.SetMaxLength(20);
    box.SetText("AB");
    MacSetKeyDown(KeyCode::RightArrow, true);
    frame(box, 0.25f);  // caret 1, Right the last key, first delay 0.7
    frame(box, 0.25f);  // blink 0.25, first delay 0.45
    SaveWriter out;
    box.SaveSelf(out, cItemsSaver(rooms.get()));
    const std::string data = written(out);
    const std::string expected = std::string("|") + f32(1) + u32(0x80402010) + z("Desk:Field") + z("AB") + u32(1) +
                                 u32(KeyCode::RightArrow) + f32(0.25f) + f32(0) + f32(0.7f - 0.25f) +
                                 game_test::bytes({1, 1, 20, 0});
    EXPECT_EQ(hex(data), hex(expected));

    cEditBox::Record record;
    {
        SaveReader in = game_test::readerOver(data);
        ASSERT_TRUE(cEditBox::ReadRecord(in, record));
        EXPECT_TRUE(in.atEnd());
    }
    EXPECT_EQ(record.item, "Desk:Field");
    EXPECT_EQ(record.text, "AB");
    EXPECT_EQ(record.caretPos, 1);
    EXPECT_EQ(record.maxLength, 20);

    // Read into a fresh box: the item shows the text, the caret after it
    // (whatever caret the record holds), no key held.
    item("Field")->SetText(L"");
    cEditBox back;
    {
        SaveReader in = game_test::readerOver(data);
        ASSERT_TRUE(back.LoadSelf(in, cItemsLoader(rooms.get())));
        EXPECT_TRUE(in.atEnd());
    }
    EXPECT_EQ(back.GetItem(), item("Field"));
    EXPECT_EQ(back.GetText(), "AB");
    EXPECT_EQ(item("Field")->GetText(), L"AB");
    EXPECT_EQ(back.GetCaretPos(), 2);
    EXPECT_EQ(back.GetLastKey(), -1);
    EXPECT_EQ(back.GetColor(), 0x80402010u);
    EXPECT_EQ(back.GetMaxLength(), 20);
    EXPECT_TRUE(back.IsVisible());

    // Cut short: refused, nothing changed.
    for (size_t cut : {size_t{0}, size_t{9}, data.size() - 1}) {
        SCOPED_TRACE(cut);
        cEditBox fresh;
        const std::string part = data.substr(0, cut);
        SaveReader in = game_test::readerOver(part);
        EXPECT_FALSE(fresh.LoadSelf(in, cItemsLoader(rooms.get())));
        EXPECT_EQ(fresh.GetItem(), nullptr);
        EXPECT_EQ(fresh.GetMaxLength(), 12);
        SaveReader again = game_test::readerOver(part);
        EXPECT_FALSE(cEditBox::ReadRecord(again, record));
    }
    MacSetKeyDown(KeyCode::RightArrow, false);
}

// A box read from a record types on after its text: the next letter goes
// at the end, not in front of the name.
TEST_F(EditBoxTest, ALetterTypedAfterALoadGoesAfterTheText) {
    const std::string data = std::string("|") + f32(1) + u32(0xFF000000) + z("Desk:Field") + z("Jonas Pelly") +
                             u32(0) + u32(static_cast<uint32_t>(-1)) + f32(0) + f32(0) + f32(0) +
                             game_test::bytes({1, 1, 12, 0});
    cEditBox box;
    make(box);
    SaveReader in = game_test::readerOver(data);
    ASSERT_TRUE(box.LoadSelf(in, cItemsLoader(rooms.get())));
    EXPECT_EQ(box.GetCaretPos(), 11);
    press(box, KeyCode::X);
    EXPECT_EQ(box.GetText(), "Jonas Pellyx");
    EXPECT_EQ(item("Field")->GetText(), L"Jonas Pellyx");
}

// A record the box could not have written is refused and changes nothing:
// a box of no length takes no key, and a text longer than the box's length
// could not have been typed into it.
TEST_F(EditBoxTest, ARecordOfNoLengthOrATextBeyondItIsRefused) {
    const auto record = [](const std::string& text, int maxLength) {
        return std::string("|") + f32(1) + u32(0xFF000000) + z("Desk:Field") + z(text) + u32(0) +
               u32(static_cast<uint32_t>(-1)) + f32(0) + f32(0) + f32(0) +
               game_test::bytes({1, 1, maxLength & 0xFF, maxLength >> 8});
    };
    struct Case {
        const char* what;
        std::string data;
        bool refused;
    } const cases[] = {
        {"length 0", record("", 0), true},
        {"a text one beyond its length", record("ABCDEFGHIJKLM", 12), true},
        {"a text of its length", record("ABCDEFGHIJKL", 12), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cEditBox box;
        make(box);
        box.SetText("kept");
        SaveReader in = game_test::readerOver(c.data);
        EXPECT_EQ(box.LoadSelf(in, cItemsLoader(rooms.get())), !c.refused);
        EXPECT_EQ(in.failed(), c.refused) << in.error();
        EXPECT_EQ(box.GetText() == "kept", c.refused);
        cEditBox::Record read;
        SaveReader again = game_test::readerOver(c.data);
        EXPECT_EQ(cEditBox::ReadRecord(again, read), !c.refused) << "the save inspector judges as the game";
    }
}

// A reset box is the box as built, whatever record it read: its record
// then is a fresh box's, byte for byte.
TEST_F(EditBoxTest, AResetLeavesNothingOfALoadedRecord) {
    cEditBox fresh;
    make(fresh);
    fresh.Reset();
    fresh.Initialize(item("Field"), tap);
    SaveWriter freshOut;
    fresh.SaveSelf(freshOut, cItemsSaver(rooms.get()));

    // Another caret, font size, colour, length, held key, blink; hidden
    // and disabled.
    const std::string loaded = std::string("#") + f32(40) + u32(0x80402010) + z("Desk:Field") + z("ABC") + u32(2) +
                               u32(KeyCode::RightArrow) + f32(0.5f) + f32(0.25f) + f32(0.1f) +
                               game_test::bytes({0, 0, 30, 0});
    cEditBox box;
    make(box);
    SaveReader in = game_test::readerOver(loaded);
    ASSERT_TRUE(box.LoadSelf(in, cItemsLoader(rooms.get())));
    box.Reset();
    box.Initialize(item("Field"), tap);
    SaveWriter out;
    box.SaveSelf(out, cItemsSaver(rooms.get()));
    EXPECT_EQ(hex(written(out)), hex(written(freshOut)));
    EXPECT_EQ(item("Field")->GetText(), L"");
}

TEST_F(EditBoxTest, TheManagerGivesTheKeysToItsActiveBoxOnly) {
    cEditBoxManager manager;
    font->setSize(1);
    item("Field")->SetVisible(false);
    cEditBox* field = manager.Add(item("Field"), true);
    cEditBox* other = manager.Add(item("Other"), false);
    ASSERT_EQ(manager.Get().size(), 2u);
    EXPECT_EQ(&manager.Get().front(), other) << "the newest first";
    EXPECT_TRUE(field->IsVisible());
    EXPECT_TRUE(item("Field")->IsVisible());
    manager.SetSoundOnClick(tap);
    manager.SetReturnEnvent(GUI::Subscriber(&EditBoxTest::onReturn, this));

    const auto type = [&](int code) {
        MacSetKeyDown(code, true);
        input->readEvents();
        manager.Update(0.02f);
        MacSetKeyDown(code, false);
        input->readEvents();
        manager.Update(0.02f);
    };
    type(KeyCode::A);
    EXPECT_EQ(field->GetText(), "");
    EXPECT_EQ(other->GetText(), "");
    manager.ActionOnClick(nullptr);
    EXPECT_EQ(manager.GetActive(), nullptr);
    manager.ActionOnClick(item("Field"));
    EXPECT_EQ(manager.GetActive(), field);
    type(KeyCode::A);
    type(KeyCode::Return);
    EXPECT_EQ(field->GetText(), "a");
    EXPECT_EQ(other->GetText(), "");
    EXPECT_TRUE(tap->isPlaying());
    EXPECT_EQ(returns, 1);
    manager.ActionOnClick(item("Other"));
    type(KeyCode::B);
    EXPECT_EQ(field->GetText(), "a");
    EXPECT_EQ(other->GetText(), "b");

    // The record: each box in list order, then the active one's place.
    SaveWriter out;
    manager.SaveSelf(out, cItemsSaver(rooms.get()));
    const std::string data = written(out);
    SaveWriter boxes;
    other->SaveSelf(boxes, cItemsSaver(rooms.get()));
    field->SaveSelf(boxes, cItemsSaver(rooms.get()));
    EXPECT_EQ(hex(data), hex(written(boxes) + u32(1)));

    manager.Reset();
    EXPECT_EQ(manager.GetActive(), nullptr);
    EXPECT_EQ(field->GetText(), "");
    EXPECT_EQ(other->GetText(), "");
    EXPECT_EQ(item("Field")->GetText(), L"");

    {
        SaveReader in = game_test::readerOver(data);
        ASSERT_TRUE(manager.LoadSelf(in, cItemsLoader(rooms.get())));
        EXPECT_TRUE(in.atEnd());
    }
    EXPECT_EQ(manager.GetActive(), other);
    EXPECT_EQ(other->GetText(), "b");
    EXPECT_EQ(field->GetText(), "a");
    EXPECT_EQ(item("Field")->GetText(), L"a");
    EXPECT_EQ(other->GetCaretPos(), 1) << "after its text";
    // The boxes kept their handler and sound.
    type(KeyCode::Return);
    EXPECT_EQ(returns, 2);

    // A place beyond the list, or a record cut short, is refused whole.
    manager.Reset();
    const std::string beyond = data.substr(0, data.size() - 4) + u32(3);
    for (const std::string& bad : {beyond, data.substr(0, data.size() - 1)}) {
        SaveReader in = game_test::readerOver(bad);
        EXPECT_FALSE(manager.LoadSelf(in, cItemsLoader(rooms.get())));
        EXPECT_EQ(manager.GetActive(), nullptr);
        EXPECT_EQ(field->GetText(), "");
        EXPECT_EQ(other->GetText(), "");
    }

    // Read whole by its owner, the record is taken only by a screen of as
    // many boxes; the inspector's reader refuses the place beyond.
    cEditBoxManager::Record record;
    {
        SaveReader in = game_test::readerOver(data);
        ASSERT_TRUE(cEditBoxManager::ReadRecord(in, 2, record)) << in.error();
        EXPECT_TRUE(in.atEnd());
    }
    ASSERT_EQ(record.boxes.size(), 2u);
    EXPECT_EQ(record.boxes[0].text, "b");
    EXPECT_EQ(record.active, 1u);
    {
        SaveReader in = game_test::readerOver(beyond);
        cEditBoxManager::Record refused;
        EXPECT_FALSE(cEditBoxManager::ReadRecord(in, 2, refused));
        EXPECT_TRUE(in.failed());
    }
    cEditBoxManager single;
    cEditBox* only = single.Add(item("Field"), false);
    only->SetText("kept");
    SaveReader in = game_test::readerOver(data);
    EXPECT_FALSE(single.TakeRecord(record, cItemsLoader(rooms.get()), in));
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(only->GetText(), "kept");
}

}  // namespace
