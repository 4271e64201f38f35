#pragma once

namespace GUI {

// The character a key gives: whether shift is held, and the key code.
struct ScanToChar {
    int shift;
    int code;
};

constexpr int kScanToCharCount = 95;

// The US keyboard layout: entry i describes the character 0x20 + i (" " to
// "~"). The first entry whose key code and shift match gives the character.
extern const ScanToChar ScanToCharTable[kScanToCharCount];

// A key name of hotkey texts and its platform key code.
struct KeyNameToScanCode {
    int code;
    const char* name;
};

constexpr int kKeyNameCount = 99;

// The key names that hotkey texts may use ("ctrl|s"), looked up without
// regard to case, first match wins. The names whose code is 0 ("a",
// "scrolllock", "numlock", "insert", "pause", "ralt") give no working
// hotkey, 0 being the code of no hotkey.
extern const KeyNameToScanCode KeyNameToScanCodeTable[kKeyNameCount];

// The code of a key name, 0 for a name that is not in the table.
int KeyNameToScanCodeLookup(const char* name, int length);

}  // namespace GUI
