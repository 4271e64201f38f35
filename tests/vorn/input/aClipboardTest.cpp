/*
 * Round-trips wide text through the system clipboard with aClipboard, reads text placed there as
 * raw data in two flavours, and checks the UTF-8 conversions. In those conversions, bad or
 * out-of-range input becomes the replacement character. The tests that touch the clipboard end
 * with MacShutdownPlatform.
 */
#include "vorn/input/aClipboard.h"

#include <gtest/gtest.h>

#include "platform/MacUtils.h"

namespace {

TEST(Clipboard, WideTextRoundTrips) {
    // The empty string is included, so clearing the clipboard to nothing must round-trip too.
    const std::wstring texts[] = {L"Привет ✓", L"plain", L"émoji \U0001F50D and 中文", L""};
    for (const std::wstring& text : texts) {
        aClipboard::setText(text);
        EXPECT_EQ(aClipboard::getWideText(), text);
    }
    MacShutdownPlatform();
}

TEST(Clipboard, TextFlavours) {
    // UTF-16 with a surrogate pair, as another program would put it there.
    const unsigned char utf16[] = {0x1F, 0x04, 0x3D, 0xD8, 0x0D, 0xDD, 'x', 0};
    // copyDataToClipboard writes raw bytes under a flavour without going through setText, so
    // getWideText must decode each flavour on its own.
    copyDataToClipboard(utf16, sizeof utf16, kFlavourUnicodeText);
    EXPECT_EQ(aClipboard::getWideText(), L"П\U0001F50Dx");

    const char cp1251[] = "\xCF\xF0\xE8";  // "При" in code page 1251
    copyDataToClipboard(cp1251, 3, kFlavourText);
    EXPECT_EQ(aClipboard::getWideText(), L"При");
    MacShutdownPlatform();
}

TEST(Clipboard, Utf8Conversion) {
    const struct {
        std::string utf8;
        std::wstring wide;
    } cases[] = {
        {"abc", L"abc"},
        {"\xD0\x9F", L"П"},
        {"\xE2\x9C\x93", L"✓"},
        {"\xF0\x9F\x94\x8D", L"\U0001F50D"},
        {"\xC3", L"\xFFFD"},  // cut short
        {"\xC3\x41",
         L"\xFFFD"
         L"A"},                       // broken sequence: the A stays
        {"\xC0\xAF", L"\xFFFD"},      // overlong
        {"\xED\xA0\x80", L"\xFFFD"},  // a lone surrogate
        {"\xFF"
         "a",
         L"\xFFFD"
         L"a"},
    };
    // Each bad sequence yields one replacement character and decoding resumes at the next byte,
    // which is why a following ASCII byte survives.
    for (const auto& c : cases) EXPECT_EQ(aClipboard::fromUtf8(c.utf8), c.wide) << c.utf8;
    EXPECT_EQ(aClipboard::toUtf8(L"Привет ✓\U0001F50D"), "Привет ✓\U0001F50D");
    // A value past the Unicode range is written as the UTF-8 of the replacement character.
    EXPECT_EQ(aClipboard::toUtf8(std::wstring(1, static_cast<wchar_t>(0x110000))), "\xEF\xBF\xBD");
}

}  // namespace
