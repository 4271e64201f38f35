#pragma once

#include <string>

// Wide text to and from the system clipboard.
class aClipboard {
public:
    // Replaces the clipboard's contents with `text`.
    static void setText(const std::wstring& text);
    // The clipboard's text, or an empty text when it has none or cannot be reached.
    static std::wstring getWideText();

    // Full UTF-8 conversions (all of Unicode; malformed bytes become U+FFFD).
    static std::string toUtf8(const std::wstring& text);
    static std::wstring fromUtf8(const std::string& text);
};

// Four-character clipboard flavours.
constexpr int kFlavourUnicodeText = 0x75747874;  // 'utxt', UTF-16 code units
constexpr int kFlavourText = 0x54455854;         // 'TEXT', 8-bit text

// Clears the clipboard and puts `size` bytes of `data` there under `flavour`;
// a clipboard that cannot be reached is left alone. Only the two text
// flavours exist here.
void copyDataToClipboard(const void* data, unsigned long size, int flavour);
