/*
 * Checks the platform's key tables against fixed expectations: SDL scancodes to the engine's key
 * codes, engine codes to Win32 virtual-key codes in TranslatedCodes, the TranslatedDIKCodes table
 * that keeps each code or sends it to 254, and the character KeyCharacter gives with and without
 * shift.
 */
#include "platform/KeyTable.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "vorn/input/aInputServer.h"

namespace {

// Exactly the 35 codes that TranslatedDIKCodes sends to 254, since the count below is 35 and each
// of these is checked to be one of them.
const int kNoSlotKeys[] = {10, 52, 54, 58, 61, 63, 64,  65,  66,  67,  68,  70,  71,  72,  73,  74,  77, 79,
                           80, 81, 90, 93, 94, 95, 102, 104, 105, 106, 107, 108, 110, 112, 113, 114, 127};

TEST(KeyTables, ScancodesReachTheEngineKeyCodes) {
    // Left GUI and left Alt both give 55, while right GUI and right Alt give 54 and 61, which are
    // two of kNoSlotKeys and so have no Win32 code.
    const struct {
        SDL_Scancode scancode;
        int key;
    } cases[] = {
        {SDL_SCANCODE_RETURN, 36},
        {SDL_SCANCODE_ESCAPE, 53},
        {SDL_SCANCODE_SPACE, 49},
        {SDL_SCANCODE_TAB, 48},
        {SDL_SCANCODE_BACKSPACE, 51},
        {SDL_SCANCODE_LGUI, 55},
        {SDL_SCANCODE_LALT, 55},
        {SDL_SCANCODE_RALT, 61},
        {SDL_SCANCODE_RGUI, 54},
        {SDL_SCANCODE_LSHIFT, 56},
        {SDL_SCANCODE_RSHIFT, 60},
        {SDL_SCANCODE_CAPSLOCK, 57},
        {SDL_SCANCODE_LCTRL, 59},
        {SDL_SCANCODE_RCTRL, 62},
        {SDL_SCANCODE_LEFT, 123},
        {SDL_SCANCODE_RIGHT, 124},
        {SDL_SCANCODE_DOWN, 125},
        {SDL_SCANCODE_UP, 126},
        {SDL_SCANCODE_A, 0},
        {SDL_SCANCODE_Z, 6},
        {SDL_SCANCODE_1, 18},
        {SDL_SCANCODE_0, 29},
        {SDL_SCANCODE_F1, 122},
        {SDL_SCANCODE_F12, 111},
        {SDL_SCANCODE_KP_ENTER, 76},
        {SDL_SCANCODE_KP_0, 82},
        {SDL_SCANCODE_DELETE, 117},
        {SDL_SCANCODE_UNKNOWN, KeyCode::None},
        {SDL_SCANCODE_AC_BACK, KeyCode::None},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyCodeFromScancode(c.scancode), c.key) << SDL_GetScancodeName(c.scancode);
    // Out-of-range scancodes at either end also give KeyCode::None.
    EXPECT_EQ(KeyCodeFromScancode(-1), KeyCode::None);
    EXPECT_EQ(KeyCodeFromScancode(SDL_NUM_SCANCODES), KeyCode::None);
}

TEST(KeyTables, Win32Codes) {
    // Return and KeypadEnter share 0x0D; Delete gives 0x08, the Win32 backspace code, and
    // ForwardDelete gives 0x2E.
    const struct {
        int key;
        uint32_t vk;
    } cases[] = {
        {KeyCode::A, 'A'},
        {KeyCode::Z, 'Z'},
        {KeyCode::Num0, '0'},
        {KeyCode::Num9, '9'},
        {KeyCode::Return, 0x0D},
        {KeyCode::KeypadEnter, 0x0D},
        {KeyCode::Tab, 0x09},
        {KeyCode::Space, 0x20},
        {KeyCode::Delete, 0x08},
        {KeyCode::Escape, 0x1B},
        {KeyCode::ForwardDelete, 0x2E},
        {KeyCode::Home, 0x24},
        {KeyCode::End, 0x23},
        {KeyCode::PageUp, 0x21},
        {KeyCode::PageDown, 0x22},
        {KeyCode::LeftArrow, 0x25},
        {KeyCode::UpArrow, 0x26},
        {KeyCode::RightArrow, 0x27},
        {KeyCode::DownArrow, 0x28},
        {KeyCode::F1, 0x70},
        {KeyCode::F12, 0x7B},
        {KeyCode::Keypad0, 0x60},
        {KeyCode::Keypad9, 0x69},
        {KeyCode::KeypadPlus, 0x6B},
        {KeyCode::KeypadMinus, 0x6D},
        {KeyCode::KeypadDivide, 0x6F},
        {KeyCode::CapsLock, 0x14},
        {KeyCode::Shift, 0xA0},
        {KeyCode::RightShift, 0xA1},
        {KeyCode::Control, 0xA2},
        {KeyCode::RightControl, 0xA3},
        {KeyCode::Command, 0xA4},
        {KeyCode::Semicolon, 0xBA},
        {KeyCode::Comma, 0xBC},
        {KeyCode::Minus, 0xBD},
        {KeyCode::Period, 0xBE},
        {KeyCode::Slash, 0xBF},
        {KeyCode::Grave, 0xC0},
        {KeyCode::LeftBracket, 0xDB},
        {KeyCode::Backslash, 0xDC},
        {KeyCode::RightBracket, 0xDD},
        {KeyCode::Quote, 0xDE},
        {KeyCode::Equal, 0x3D},
    };
    // TranslatedCodes is indexed directly by the engine key code.
    for (const auto& c : cases) EXPECT_EQ(TranslatedCodes[c.key], c.vk) << c.key;
}

TEST(KeyTables, KeysWithoutAWin32CounterpartShareSlot254) {
    int shared = 0;
    for (int code = 0; code < 128; ++code) {
        // Each code keeps its own value unless it is 254; the loop covers 0 to 127.
        if (TranslatedDIKCodes[code] == 254)
            ++shared;
        else
            EXPECT_EQ(TranslatedDIKCodes[code], code);
    }
    EXPECT_EQ(shared, 35);
    for (int code : kNoSlotKeys) {
        EXPECT_EQ(TranslatedDIKCodes[code], 254) << code;
        // Shared codes also have no entry in TranslatedCodes.
        EXPECT_EQ(TranslatedCodes[code], 0u) << code;
    }
}

TEST(KeyTables, Characters) {
    // Shift chooses between the two characters, as 2 to @ and = to + show; the keypad gives
    // digits, and an arrow key or a code of 200 gives 0.
    EXPECT_EQ(KeyCharacter(KeyCode::A, false), 'a');
    EXPECT_EQ(KeyCharacter(KeyCode::A, true), 'A');
    EXPECT_EQ(KeyCharacter(KeyCode::Num2, true), '@');
    EXPECT_EQ(KeyCharacter(KeyCode::Keypad7, false), '7');
    EXPECT_EQ(KeyCharacter(KeyCode::Equal, true), '+');
    EXPECT_EQ(KeyCharacter(KeyCode::LeftArrow, false), 0);
    EXPECT_EQ(KeyCharacter(200, false), 0);
}

}  // namespace
