#include <gtest/gtest.h>

#include <string>

#include "platform/MacUtils.h"

namespace {

// The alert's text broken into lines that fit the screen: at the last blank
// that fits, inside a word only when no blank does; line breaks of the text
// stay, and a character of several bytes counts once and is never split.
TEST(AlertText, WrapsAtBlanksToTheColumnsGiven) {
    const struct {
        const char* name;
        const char* text;
        int columns;
        const char* wrapped;
    } cases[] = {
        {"short enough", "Close it.", 20, "Close it."},
        {"exactly full", "abcde fghij", 11, "abcde fghij"},
        {"at the last blank that fits", "one two three four", 9, "one two\nthree\nfour"},
        {"a blank where the line is full", "abcde fghij", 5, "abcde\nfghij"},
        {"a word longer than a line", "abcdefghij", 4, "abcd\nefgh\nij"},
        {"a path without blanks after a word", "in /home/someone/x", 8, "in\n/home/so\nmeone/x"},
        {"the text's own breaks stay", "ab cd\nef gh", 5, "ab cd\nef gh"},
        {"two bytes, one character", "Zo\xc3\xab und Zo\xc3\xab", 7, "Zo\xc3\xab und\nZo\xc3\xab"},
        {"no columns: as it is", "one two", 0, "one two"},
    };
    for (const auto& c : cases) EXPECT_EQ(MacWrapAlertText(c.text, c.columns), c.wrapped) << c.name;
}

// The second copy's message, 180 characters, on a 1024-pixel screen: every
// line within the columns, which leave half the screen at 8 pixels a
// character.
TEST(AlertText, TheSecondCopysMessageFitsA1024PixelScreen) {
    const std::string message =
        "The game is already running: another copy uses the same player folder (/home/player/.local/share/"
        "Brasswick Studio/KBV/). Close it before you start again.";
    const int columns = MacAlertColumns(1024);
    EXPECT_LE(columns * 8, 1024 / 2);
    EXPECT_GE(columns, 40);
    const std::string wrapped = MacWrapAlertText(message, columns);
    size_t lines = 0;
    for (size_t start = 0; start <= wrapped.size();) {
        const size_t end = std::min(wrapped.find('\n', start), wrapped.size());
        EXPECT_LE(end - start, static_cast<size_t>(columns)) << wrapped.substr(start, end - start);
        ++lines;
        start = end + 1;
    }
    EXPECT_GE(lines, 3u) << wrapped;
    // Nothing lost but the blanks the breaks took.
    std::string joined = wrapped;
    for (char& ch : joined)
        if (ch == '\n') ch = ' ';
    EXPECT_EQ(joined, message);
}

}  // namespace
