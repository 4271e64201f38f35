#pragma once

// The engine names keys by the classic desktop virtual key codes (Return 36,
// Escape 53, Space 49, Command 55, ...); the platform layer maps the window
// system's keys to them, and the input server keeps one state per code.
namespace KeyCode {
constexpr int A = 0, S = 1, D = 2, F = 3, H = 4, G = 5, Z = 6, X = 7, C = 8, V = 9;
constexpr int Section = 10, B = 11, Q = 12, W = 13, E = 14, R = 15, Y = 16, T = 17;
constexpr int Num1 = 18, Num2 = 19, Num3 = 20, Num4 = 21, Num6 = 22, Num5 = 23;
constexpr int Equal = 24, Num9 = 25, Num7 = 26, Minus = 27, Num8 = 28, Num0 = 29;
constexpr int RightBracket = 30, O = 31, U = 32, LeftBracket = 33, I = 34, P = 35;
constexpr int Return = 36, L = 37, J = 38, Quote = 39, K = 40, Semicolon = 41;
constexpr int Backslash = 42, Comma = 43, Slash = 44, N = 45, M = 46, Period = 47;
constexpr int Tab = 48, Space = 49, Grave = 50, Delete = 51, Escape = 53;
constexpr int RightCommand = 54, Command = 55, Shift = 56, CapsLock = 57, Option = 58;
constexpr int Control = 59, RightShift = 60, RightOption = 61, RightControl = 62;
constexpr int Function = 63, F17 = 64, KeypadDecimal = 65, KeypadMultiply = 67;
constexpr int KeypadPlus = 69, KeypadClear = 71, VolumeUp = 72, VolumeDown = 73, Mute = 74;
constexpr int KeypadDivide = 75, KeypadEnter = 76, KeypadMinus = 78, F18 = 79, F19 = 80;
constexpr int KeypadEquals = 81, Keypad0 = 82, Keypad1 = 83, Keypad2 = 84, Keypad3 = 85;
constexpr int Keypad4 = 86, Keypad5 = 87, Keypad6 = 88, Keypad7 = 89, F20 = 90;
constexpr int Keypad8 = 91, Keypad9 = 92, F5 = 96, F6 = 97, F7 = 98, F3 = 99, F8 = 100;
constexpr int F9 = 101, F11 = 103, F13 = 105, F16 = 106, F14 = 107, F10 = 109, F12 = 111;
constexpr int F15 = 113, Help = 114, Home = 115, PageUp = 116, ForwardDelete = 117;
constexpr int F4 = 118, End = 119, F2 = 120, PageDown = 121, F1 = 122;
constexpr int LeftArrow = 123, RightArrow = 124, DownArrow = 125, UpArrow = 126;
constexpr int None = -1;
}  // namespace KeyCode
