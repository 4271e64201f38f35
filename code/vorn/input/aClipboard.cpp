/*
 * Converts wide text to UTF-8 and back, and moves text between the program and the system
 * clipboard, which is reached through UTF-8 in both directions. copyDataToClipboard first turns
 * raw bytes of one of the two text flavours into wide text, then takes the same UTF-8 route as
 * setText.
 */
#include "vorn/input/aClipboard.h"

#include <cstdint>

#include "platform/MacUtils.h"
#include "vorn/locale/aLocaleServer.h"

namespace {

void appendUtf8(std::string& out, uint32_t c) {
    // Values past Unicode, and surrogate values such as the halves of a pair stored as separate
    // units, cannot be encoded and become U+FFFD.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string aClipboard::toUtf8(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    // Each wchar_t is taken as one whole code point, and the reserve is only a lower bound of one
    // byte per character.
    for (wchar_t w : text) appendUtf8(out, static_cast<uint32_t>(w));
    return out;
}

std::wstring aClipboard::fromUtf8(const std::string& text) {
    std::wstring out;
    out.reserve(text.size());
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = 0;
        uint32_t c = 0;
        uint32_t min = 0;
        if (b < 0x80) {
            out += static_cast<wchar_t>(b);
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            // The minimum rejects overlong forms: C0 80 decodes to 0, which is below 0x80, so it
            // becomes U+FFFD.
            extra = 1, c = b & 0x1F, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, c = b & 0x0F, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, c = b & 0x07, min = 0x10000;
        } else {
            // A continuation byte, or a byte of F8 or above, cannot start a sequence, so it costs
            // one U+FFFD and one byte.
            out += L'\xFFFD';
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < extra; ++k, ++j) {
            if (j >= n || (static_cast<unsigned char>(text[j]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // For example, E2 82 AC gives 2, then 0x82, then 0x20AC.
            c = (c << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
        }
        if (!ok || c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            // Skip what was read; a byte that broke the sequence starts anew.
            out += L'\xFFFD';
            i = j;
            continue;
        }
        out += static_cast<wchar_t>(c);
        i = j;
    }
    return out;
}

void aClipboard::setText(const std::wstring& text) { MacSetClipboardText(toUtf8(text)); }

std::wstring aClipboard::getWideText() {
    std::string utf8;
    // A failed read gives empty text, the same result as an empty clipboard.
    if (!MacGetClipboardText(utf8)) return std::wstring();
    return fromUtf8(utf8);
}

void copyDataToClipboard(const void* data, unsigned long size, int flavour) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    // With no data there is nothing to read, but the clipboard is still set to empty text for
    // either text flavour.
    if (bytes == nullptr) size = 0;
    std::wstring text;
    if (flavour == kFlavourUnicodeText) {
        // UTF-16 code units, surrogate pairs joined.
        for (unsigned long i = 0; i + 1 < size; i += 2) {
            // Units are read little-endian, and an odd last byte is dropped.
            uint32_t u = bytes[i] | (static_cast<uint32_t>(bytes[i + 1]) << 8);
            if (u >= 0xD800 && u <= 0xDBFF && i + 3 < size) {
                const uint32_t low = bytes[i + 2] | (static_cast<uint32_t>(bytes[i + 3]) << 8);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    // For example, D83D followed by DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600;
                    // a high unit with no low unit after it is kept on its own, and toUtf8 later
                    // turns it into U+FFFD.
                    u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
                    i += 2;
                }
            }
            text += static_cast<wchar_t>(u);
        }
    } else if (flavour == kFlavourText) {
        text = StringToWString(std::string(reinterpret_cast<const char*>(bytes), size));
    } else {
        // Any other flavour leaves the clipboard as it was.
        return;
    }
    MacSetClipboardText(aClipboard::toUtf8(text));
}
