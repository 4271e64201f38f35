/*
 * Builds two lookup tables: SDL scancodes to the engine's key codes, made on the first lookup, and
 * key codes 0–127 to Win32 virtual-key codes, made during static initialization.
 * KeyCodeFromScancode reads the first. KeyCharacter reads the second to spot letters, row digits
 * and keypad digits, and falls back to a switch on the key code for space, control keys and
 * punctuation, giving the US-layout character. Scancodes left out of the list map to
 * KeyCode::None, and key codes left out translate to 0.
 */
#include "platform/KeyTable.h"

#include <SDL.h>

namespace {

// One row of the scancode list: an SDL scancode and the engine key code it produces.
struct ScancodeKey {
    SDL_Scancode scancode;
    int key;
};

// Left Alt and left Super both act as Command, so that Alt+Return toggles
// full screen on PC keyboards as Command+Return does on others.
constexpr ScancodeKey kScancodes[] = {
    {SDL_SCANCODE_A, KeyCode::A},
    {SDL_SCANCODE_S, KeyCode::S},
    {SDL_SCANCODE_D, KeyCode::D},
    {SDL_SCANCODE_F, KeyCode::F},
    {SDL_SCANCODE_H, KeyCode::H},
    {SDL_SCANCODE_G, KeyCode::G},
    {SDL_SCANCODE_Z, KeyCode::Z},
    {SDL_SCANCODE_X, KeyCode::X},
    {SDL_SCANCODE_C, KeyCode::C},
    {SDL_SCANCODE_V, KeyCode::V},
    {SDL_SCANCODE_NONUSBACKSLASH, KeyCode::Section},
    {SDL_SCANCODE_B, KeyCode::B},
    {SDL_SCANCODE_Q, KeyCode::Q},
    {SDL_SCANCODE_W, KeyCode::W},
    {SDL_SCANCODE_E, KeyCode::E},
    {SDL_SCANCODE_R, KeyCode::R},
    {SDL_SCANCODE_Y, KeyCode::Y},
    {SDL_SCANCODE_T, KeyCode::T},
    {SDL_SCANCODE_1, KeyCode::Num1},
    {SDL_SCANCODE_2, KeyCode::Num2},
    {SDL_SCANCODE_3, KeyCode::Num3},
    {SDL_SCANCODE_4, KeyCode::Num4},
    {SDL_SCANCODE_6, KeyCode::Num6},
    {SDL_SCANCODE_5, KeyCode::Num5},
    {SDL_SCANCODE_EQUALS, KeyCode::Equal},
    {SDL_SCANCODE_9, KeyCode::Num9},
    {SDL_SCANCODE_7, KeyCode::Num7},
    {SDL_SCANCODE_MINUS, KeyCode::Minus},
    {SDL_SCANCODE_8, KeyCode::Num8},
    {SDL_SCANCODE_0, KeyCode::Num0},
    {SDL_SCANCODE_RIGHTBRACKET, KeyCode::RightBracket},
    {SDL_SCANCODE_O, KeyCode::O},
    {SDL_SCANCODE_U, KeyCode::U},
    {SDL_SCANCODE_LEFTBRACKET, KeyCode::LeftBracket},
    {SDL_SCANCODE_I, KeyCode::I},
    {SDL_SCANCODE_P, KeyCode::P},
    {SDL_SCANCODE_RETURN, KeyCode::Return},
    {SDL_SCANCODE_L, KeyCode::L},
    {SDL_SCANCODE_J, KeyCode::J},
    {SDL_SCANCODE_APOSTROPHE, KeyCode::Quote},
    {SDL_SCANCODE_K, KeyCode::K},
    {SDL_SCANCODE_SEMICOLON, KeyCode::Semicolon},
    {SDL_SCANCODE_BACKSLASH, KeyCode::Backslash},
    {SDL_SCANCODE_COMMA, KeyCode::Comma},
    {SDL_SCANCODE_SLASH, KeyCode::Slash},
    {SDL_SCANCODE_N, KeyCode::N},
    {SDL_SCANCODE_M, KeyCode::M},
    {SDL_SCANCODE_PERIOD, KeyCode::Period},
    {SDL_SCANCODE_TAB, KeyCode::Tab},
    {SDL_SCANCODE_SPACE, KeyCode::Space},
    {SDL_SCANCODE_GRAVE, KeyCode::Grave},
    {SDL_SCANCODE_BACKSPACE, KeyCode::Delete},
    {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
    {SDL_SCANCODE_RGUI, KeyCode::RightCommand},
    {SDL_SCANCODE_LGUI, KeyCode::Command},
    {SDL_SCANCODE_LALT, KeyCode::Command},
    {SDL_SCANCODE_LSHIFT, KeyCode::Shift},
    {SDL_SCANCODE_CAPSLOCK, KeyCode::CapsLock},
    {SDL_SCANCODE_LCTRL, KeyCode::Control},
    {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},
    {SDL_SCANCODE_RALT, KeyCode::RightOption},
    {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
    {SDL_SCANCODE_F17, KeyCode::F17},
    {SDL_SCANCODE_KP_PERIOD, KeyCode::KeypadDecimal},
    {SDL_SCANCODE_KP_MULTIPLY, KeyCode::KeypadMultiply},
    {SDL_SCANCODE_KP_PLUS, KeyCode::KeypadPlus},
    {SDL_SCANCODE_NUMLOCKCLEAR, KeyCode::KeypadClear},
    {SDL_SCANCODE_VOLUMEUP, KeyCode::VolumeUp},
    {SDL_SCANCODE_VOLUMEDOWN, KeyCode::VolumeDown},
    {SDL_SCANCODE_MUTE, KeyCode::Mute},
    {SDL_SCANCODE_KP_DIVIDE, KeyCode::KeypadDivide},
    {SDL_SCANCODE_KP_ENTER, KeyCode::KeypadEnter},
    {SDL_SCANCODE_KP_MINUS, KeyCode::KeypadMinus},
    {SDL_SCANCODE_F18, KeyCode::F18},
    {SDL_SCANCODE_F19, KeyCode::F19},
    {SDL_SCANCODE_KP_EQUALS, KeyCode::KeypadEquals},
    {SDL_SCANCODE_KP_0, KeyCode::Keypad0},
    {SDL_SCANCODE_KP_1, KeyCode::Keypad1},
    {SDL_SCANCODE_KP_2, KeyCode::Keypad2},
    {SDL_SCANCODE_KP_3, KeyCode::Keypad3},
    {SDL_SCANCODE_KP_4, KeyCode::Keypad4},
    {SDL_SCANCODE_KP_5, KeyCode::Keypad5},
    {SDL_SCANCODE_KP_6, KeyCode::Keypad6},
    {SDL_SCANCODE_KP_7, KeyCode::Keypad7},
    {SDL_SCANCODE_F20, KeyCode::F20},
    {SDL_SCANCODE_KP_8, KeyCode::Keypad8},
    {SDL_SCANCODE_KP_9, KeyCode::Keypad9},
    {SDL_SCANCODE_F5, KeyCode::F5},
    {SDL_SCANCODE_F6, KeyCode::F6},
    {SDL_SCANCODE_F7, KeyCode::F7},
    {SDL_SCANCODE_F3, KeyCode::F3},
    {SDL_SCANCODE_F8, KeyCode::F8},
    {SDL_SCANCODE_F9, KeyCode::F9},
    {SDL_SCANCODE_F11, KeyCode::F11},
    {SDL_SCANCODE_F13, KeyCode::F13},
    {SDL_SCANCODE_F16, KeyCode::F16},
    {SDL_SCANCODE_F14, KeyCode::F14},
    {SDL_SCANCODE_F10, KeyCode::F10},
    {SDL_SCANCODE_F12, KeyCode::F12},
    {SDL_SCANCODE_F15, KeyCode::F15},
    {SDL_SCANCODE_INSERT, KeyCode::Help},
    {SDL_SCANCODE_HELP, KeyCode::Help},
    {SDL_SCANCODE_HOME, KeyCode::Home},
    {SDL_SCANCODE_PAGEUP, KeyCode::PageUp},
    {SDL_SCANCODE_DELETE, KeyCode::ForwardDelete},
    {SDL_SCANCODE_F4, KeyCode::F4},
    {SDL_SCANCODE_END, KeyCode::End},
    {SDL_SCANCODE_F2, KeyCode::F2},
    {SDL_SCANCODE_PAGEDOWN, KeyCode::PageDown},
    {SDL_SCANCODE_F1, KeyCode::F1},
    {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
    {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
    {SDL_SCANCODE_DOWN, KeyCode::DownArrow},
    {SDL_SCANCODE_UP, KeyCode::UpArrow},
};

// A flat array indexed by scancode, so a lookup is one bounds check and one read.
struct ScancodeMap {
    // One slot for every SDL scancode; slots the list does not name hold KeyCode::None.
    int keys[SDL_NUM_SCANCODES];
    ScancodeMap() {
        // Everything is filled with None first, so scancodes absent from kScancodes give no key.
        for (int& k : keys) k = KeyCode::None;
        // Several scancodes may share one key code: both left GUI and left Alt give Command, and
        // both Insert and Help give Help.
        for (const ScancodeKey& e : kScancodes) keys[e.scancode] = e.key;
    }
};

}  // namespace

// Built by an immediately invoked lambda; the zero-initialized array leaves 0 for every key code
// not assigned below.
const std::array<uint32_t, 128> TranslatedCodes = [] {
    std::array<uint32_t, 128> codes{};
    {
        using namespace KeyCode;
        const int letters[26] = {A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z};
        // Letters get consecutive codes, so A gives 'A', B gives 'B' and so on to 'Z', whatever
        // the order of the key codes themselves.
        for (int i = 0; i < 26; ++i) codes[letters[i]] = 'A' + i;
        const int digits[10] = {Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9};
        // The row digits likewise get '0' to '9'.
        for (int i = 0; i < 10; ++i) codes[digits[i]] = '0' + i;
        const int keypad[10] = {Keypad0, Keypad1, Keypad2, Keypad3, Keypad4,
                                Keypad5, Keypad6, Keypad7, Keypad8, Keypad9};
        // Keypad digits take a run starting at 0x60, kept apart from the row digits, so
        // KeyCharacter can tell them apart.
        for (int i = 0; i < 10; ++i) codes[keypad[i]] = 0x60 + i;
        const int fkeys[12] = {F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12};
        // F1 to F12 take a run starting at 0x70; F13 and above keep 0.
        for (int i = 0; i < 12; ++i) codes[fkeys[i]] = 0x70 + i;
        codes[Return] = 0x0D;
        // Both Return keys report the same code, so the game cannot tell them apart.
        codes[KeypadEnter] = 0x0D;
        codes[Tab] = 0x09;
        codes[Space] = 0x20;
        codes[Delete] = 0x08;
        codes[Escape] = 0x1B;
        // Backspace (KeyCode::Delete) and the forward Delete key get distinct codes.
        codes[ForwardDelete] = 0x2E;
        codes[Home] = 0x24;
        codes[End] = 0x23;
        codes[PageUp] = 0x21;
        codes[PageDown] = 0x22;
        codes[LeftArrow] = 0x25;
        codes[UpArrow] = 0x26;
        codes[RightArrow] = 0x27;
        codes[DownArrow] = 0x28;
        codes[KeypadPlus] = 0x6B;
        codes[KeypadMinus] = 0x6D;
        codes[KeypadDivide] = 0x6F;
        codes[CapsLock] = 0x14;
        // Left and right Shift, and left and right Control, get distinct codes; only Command is
        // given one here, so RightCommand and RightOption translate to 0.
        codes[Shift] = 0xA0;
        codes[RightShift] = 0xA1;
        codes[Control] = 0xA2;
        codes[RightControl] = 0xA3;
        codes[Command] = 0xA4;
        codes[Semicolon] = 0xBA;
        codes[Comma] = 0xBC;
        codes[Minus] = 0xBD;
        codes[Period] = 0xBE;
        codes[Slash] = 0xBF;
        codes[Grave] = 0xC0;
        codes[LeftBracket] = 0xDB;
        codes[Backslash] = 0xDC;
        codes[RightBracket] = 0xDD;
        codes[Quote] = 0xDE;
        // KeypadMultiply and KeypadDecimal get no code here and translate to 0, yet KeyCharacter
        // still gives them a character from its switch.
        codes[Equal] = 0x3D;
    }
    return codes;
}();

// The map is a function-local static, built on the first call and read-only after that.
int KeyCodeFromScancode(int scancode) {
    static const ScancodeMap map;
    // Negative or too-large scancodes give None instead of indexing outside the array.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return KeyCode::None;
    return map.keys[scancode];
}

// Goes by the key's translated code first, then by the key code itself; Caps Lock and other
// modifiers play no part, only the shift flag.
unsigned char KeyCharacter(int keyCode, bool shift) {
    // Outside the 128-entry table no character can be looked up.
    if (keyCode < 0 || keyCode >= 128) return 0;
    const uint32_t vk = TranslatedCodes[keyCode];
    // Letters come out lowercase unless shift is set: A gives 'a', or 'A' with shift.
    if (vk >= 'A' && vk <= 'Z') return static_cast<unsigned char>(shift ? vk : vk - 'A' + 'a');
    if (vk >= '0' && vk <= '9' && keyCode < 82) {
        static const char shifted[] = ")!@#$%^&*(";
        // Shifted row digits follow the US row: Num2 with shift gives '@', Num0 with shift gives
        // ')'.
        return static_cast<unsigned char>(shift ? shifted[vk - '0'] : vk);
    }
    // Keypad digits give their digit whether or not shift is set: Keypad7 gives '7'.
    if (vk >= 0x60 && vk <= 0x69) return static_cast<unsigned char>('0' + (vk - 0x60));
    switch (keyCode) {
        case KeyCode::Space: return ' ';
        case KeyCode::Return:
        case KeyCode::KeypadEnter: return '\r';
        case KeyCode::Tab: return '\t';
        case KeyCode::Delete: return 8;
        case KeyCode::Escape: return 27;
        case KeyCode::Semicolon: return shift ? ':' : ';';
        case KeyCode::Comma: return shift ? '<' : ',';
        case KeyCode::Minus: return shift ? '_' : '-';
        case KeyCode::Period: return shift ? '>' : '.';
        case KeyCode::Slash: return shift ? '?' : '/';
        case KeyCode::Grave: return shift ? '~' : '`';
        case KeyCode::LeftBracket: return shift ? '{' : '[';
        case KeyCode::Backslash: return shift ? '|' : '\\';
        case KeyCode::RightBracket: return shift ? '}' : ']';
        case KeyCode::Quote: return shift ? '"' : '\'';
        case KeyCode::Equal: return shift ? '+' : '=';
        // Keypad operators give the same character with or without shift.
        case KeyCode::KeypadPlus: return '+';
        case KeyCode::KeypadMinus: return '-';
        case KeyCode::KeypadDivide: return '/';
        case KeyCode::KeypadMultiply: return '*';
        case KeyCode::KeypadDecimal: return '.';
        // Function keys, arrows, modifiers and every other key give no character.
        default: return 0;
    }
}
