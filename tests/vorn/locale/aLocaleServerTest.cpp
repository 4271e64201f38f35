/*
 * Exercises the free text conversions (UTF-8 to and from wide strings, an 8-bit code page to and
 * from wide strings, PlainLatinLetter) and aLocaleServer, which loads files of keys with quoted
 * values under an optional prefix and serves the strings by key. The conversion checks are tables
 * of named cases run in one loop, so a failure reports its case. The server checks share a fixture
 * holding a temporary directory, a log capture and a fresh server; each writes files, loads them
 * with addLocaleFile, then checks getString, isStringExist, delLocaleFile and the captured log.
 * getString logs when a key is absent while isStringExist returns null silently, so absence is
 * tested with the latter.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/TestSupport.h"
#include "vorn/file/aFileServer.h"
#include "vorn/locale/aLocaleServer.h"

using vorn_test::LogCapture;
using vorn_test::TempDir;

namespace {

// The UTF-8 byte order mark, expected to be skipped only at the very start of a locale file or of
// a text file it names.
const char kBom[] = "\xEF\xBB\xBF";

std::string errorLine(const std::string& file, int line) {
    return "aLocaleServer. Error in file " + file + ", line " + std::to_string(line);
}

}  // namespace

// --- conversions -----------------------------------------------------------

TEST(LocaleConversion, Utf8ToUnicodeCases) {
    // Bytes are a std::string so inputs with an embedded zero byte keep their full length.
    struct Case {
        const char* name;
        std::string bytes;
        std::wstring expected;
    };
    // The expected values show the decoder's rule: one- to three-byte sequences up to U+FFFF are
    // accepted; surrogates, overlong forms, stray continuation bytes and leads of four or more
    // bytes are refused, and the first bad byte ends the result, keeping only what came before it.
    const Case cases[] = {
        {"ascii", "Case closed", L"Case closed"},
        {"three-byte em dash", "\xE2\x80\x94", L"\x2014"},
        {"two-byte e acute", "\xC3\xA9", L"\x00E9"},
        {"bad continuation stops before it", std::string("x\xC3\x41yz"), L"x"},
        {"truncated two-byte at end", "ab\xC3", L"ab"},
        {"truncated three-byte at end", "ab\xE2\x80", L"ab"},
        {"Cyrillic", "\xD0\x90\xD1\x8F", L"\x0410\x044F"},
        {"embedded zero byte is a character", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
        {"empty", "", L""},
        // The edges of what each length may encode.
        {"lowest two-byte", "\xC2\x80", L"\x0080"},
        {"highest two-byte", "\xDF\xBF", L"\x07FF"},
        {"lowest three-byte", "\xE0\xA0\x80", L"\x0800"},
        {"below the surrogates", "\xED\x9F\xBF", L"\xD7FF"},
        {"above the surrogates", "\xEE\x80\x80", L"\xE000"},
        {"highest three-byte", "\xEF\xBF\xBF", L"\xFFFF"},
        // Malformed input ends the text like any other bad byte.
        {"stray continuation byte as lead", "a\x80\x80z", L"a"},
        {"continuation byte with bit 5 as lead", "a\xBF\x80\x80z", L"a"},
        {"overlong two-byte zero", "a\xC0\x80z", L"a"},
        {"overlong two-byte", "a\xC1\xBFz", L"a"},
        {"overlong three-byte zero", "a\xE0\x80\x80z", L"a"},
        {"overlong three-byte", "a\xE0\x9F\xBFz", L"a"},
        {"high surrogate", "a\xED\xA0\x80z", L"a"},
        {"low surrogate", "a\xED\xBF\xBFz", L"a"},
        {"overlong four-byte zero", "a\xF0\x80\x80\x80z", L"a"},
        {"four-byte sequence", "a\xF0\x9F\x98\x80z", L"a"},
        {"above U+10FFFF", "a\xF4\x90\x80\x80z", L"a"},
        {"five-byte lead", "a\xF8\x88\x80\x80\x80z", L"a"},
        {"FE and FF", "a\xFE\xFFz", L"a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToUnicode(c.bytes), c.expected) << c.name;
        // The pointer-and-length overload must agree with the string one, including for the
        // embedded zero, which only an explicit length carries through.
        EXPECT_EQ(Utf8ToUnicode(c.bytes.data(), c.bytes.size()), c.expected) << c.name;
    }
}

TEST(LocaleConversion, Utf8ToUnicodeStopsAtLength) {
    // The length cuts a sequence short even though valid bytes follow.
    const char bytes[] = "A\xE2\x80\x94";
    // Length 3 cuts the three-byte dash to two bytes, so the incomplete sequence is dropped whole
    // and only "A" remains.
    EXPECT_EQ(Utf8ToUnicode(bytes, 3), L"A");
    EXPECT_EQ(Utf8ToUnicode(bytes, 4), L"A\x2014");
    EXPECT_EQ(Utf8ToUnicode(bytes, 0), L"");
    // A null pointer gives an empty result whatever length is passed.
    EXPECT_EQ(Utf8ToUnicode(nullptr, 5), L"");
}

TEST(LocaleConversion, UnicodeToUtf8Cases) {
    struct Case {
        const char* name;
        std::wstring text;
        std::string expected;
    };
    // The encoder writes one byte up to 0x7F, two up to 0x7FF and three up to 0xFFFF; anything the
    // decoder would refuse, a negative wchar_t included, becomes the replacement character U+FFFD.
    const Case cases[] = {
        {"ascii", L"Anna", "Anna"},
        {"empty", L"", ""},
        {"zero is a character", std::wstring(L"a\0b", 3), std::string("a\0b", 3)},
        {"highest one-byte", L"\x007F", "\x7F"},
        {"lowest two-byte", L"\x0080", "\xC2\x80"},
        {"Cyrillic", L"\x0410\x044F", "\xD0\x90\xD1\x8F"},
        {"highest two-byte", L"\x07FF", "\xDF\xBF"},
        {"lowest three-byte", L"\x0800", "\xE0\xA0\x80"},
        {"highest three-byte", L"\xFFFF", "\xEF\xBF\xBF"},
        // What the decoder refuses is written as the replacement character.
        {"high surrogate", L"a\xD800z", "a\xEF\xBF\xBDz"},
        {"low surrogate", L"a\xDFFFz", "a\xEF\xBF\xBDz"},
        {"above U+FFFF", L"a\x1F600z", "a\xEF\xBF\xBDz"},
        {"negative", std::wstring(1, static_cast<wchar_t>(-1)), "\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) EXPECT_EQ(UnicodeToUtf8(c.text), c.expected) << c.name;
}

TEST(LocaleConversion, UnicodeToUtf8ReadsBackWhole) {
    // Every code unit from 1 to 0xFFFF except the surrogates, so one round trip shows encoding and
    // decoding invert each other over the whole accepted range.
    std::wstring all;
    for (wchar_t c = 1; c <= 0xFFFF; ++c)
        if (c < 0xD800 || c > 0xDFFF) all += c;
    EXPECT_EQ(Utf8ToUnicode(UnicodeToUtf8(all)), all);
}

TEST(LocaleConversion, CodePageCases) {
    struct Case {
        std::string bytes;
        std::wstring wide;
    };
    // Both directions.
    const Case roundTrip[] = {
        {"\xC0", L"\x0410"}, {"\xFF", L"\x044F"},
        {"\x98", L"\xFFFD"}, {"\x80", L"\x0402"},
        {"\x88", L"\x20AC"}, {"\xB9", L"\x2116"},
        {"plain", L"plain"}, {std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
    };
    // Each pair must map both ways; 0x98 pairs with U+FFFD, so that wide value encodes back to
    // that byte rather than to '?'.
    for (const Case& c : roundTrip) {
        EXPECT_EQ(StringToWString(c.bytes), c.wide);
        EXPECT_EQ(WStringToString(c.wide), c.bytes);
    }
    // Wide to 8-bit only.
    EXPECT_EQ(WStringToString(L"\x4E2D"), "?");
    EXPECT_EQ(WStringToString(L"\x00E9"), "?");  // not in the code page
    // Characters are taken by their low 16 bits.
    EXPECT_EQ(WStringToString(std::wstring(1, wchar_t(0x10410))), "\xC0");
    EXPECT_EQ(WStringToString(std::wstring(1, wchar_t(0x10041))), "A");
}

// Letters with diacritics and their plain letters, at the edges of both
// ranges and through them; what has no one plain letter gives 0.
TEST(LocaleConversion, PlainLatinLetters) {
    // Each entry is a letter and the plain ASCII letter expected for it; 0 marks ligatures, signs,
    // and letters outside the two ranges, such as 'e' itself, U+00BF just below and U+0180 just
    // above.
    const struct {
        wchar_t letter;
        wchar_t plain;
    } cases[] = {
        {L'\u00C0', L'A'}, {L'\u00C6', 0},    {L'\u00C7', L'C'}, {L'\u00D7', 0},    {L'\u00D8', L'O'},
        {L'\u00DD', L'Y'}, {L'\u00DF', 0},    {L'\u00E9', L'e'}, {L'\u00EB', L'e'}, {L'\u00F1', L'n'},
        {L'\u00F7', 0},    {L'\u00FE', 0},    {L'\u00FF', L'y'}, {L'\u0100', L'A'}, {L'\u0107', L'c'},
        {L'\u0131', L'i'}, {L'\u0133', 0},    {L'\u0134', L'J'}, {L'\u0141', L'L'}, {L'\u0142', L'l'},
        {L'\u0149', L'n'}, {L'\u0150', L'O'}, {L'\u0153', 0},    {L'\u0159', L'r'}, {L'\u0161', L's'},
        {L'\u0173', L'u'}, {L'\u0178', L'Y'}, {L'\u017E', L'z'}, {L'\u017F', L's'}, {L'e', 0},
        {L'\u00BF', 0},    {L'\u0180', 0},    {L'\u0416', 0},
    };
    // std::hex makes a failure show the code point in hexadecimal.
    for (const auto& c : cases) EXPECT_EQ(PlainLatinLetter(c.letter), c.plain) << std::hex << int(c.letter);
}

TEST(LocaleConversion, CodePageTableRoundTripsAllBytes) {
    std::string all;
    // All 256 byte values in order, zero included.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::wstring wide = StringToWString(all);
    ASSERT_EQ(wide.size(), 256u);
    // The lower half maps each byte to the same wide value; the round trip then also needs every
    // upper byte to map to a wide value that comes back as that same byte.
    for (int b = 0; b < 128; ++b) EXPECT_EQ(wide[size_t(b)], wchar_t(b));
    EXPECT_EQ(WStringToString(wide), all);
}

TEST(LocaleConversion, CodePageServesLongStrings) {
    // Longer than a 16-bit length could hold.
    const std::string bytes(70000, '\xC0');
    const std::wstring wide = StringToWString(bytes);
    ASSERT_EQ(wide.size(), 70000u);
    EXPECT_EQ(wide.back(), L'\x0410');
    EXPECT_EQ(WStringToString(wide), bytes);
}

// --- text files ------------------------------------------------------------

class LocaleServerTest : public ::testing::Test {
protected:
    // Returns the full path, which is also the text the server logs and that errorLine matches.
    std::string write(const std::string& name, const std::string& text) {
        dir.write(name, text);
        return dir / name;
    }

    // Members are built in this order and destroyed in reverse, so the log capture exists before
    // the server is constructed and outlives it, catching all of its messages.
    TempDir dir;
    LogCapture log;
    aLocaleServer server;
};

TEST_F(LocaleServerTest, SingletonAndSecondInstance) {
    // instance() gives the most recently constructed server.
    EXPECT_EQ(aLocaleServer::instance(), &server);
    {
        // A second server logs a notice and takes the registration; destroying it clears the
        // registration rather than restoring the first, so instance() gives null although the
        // fixture's server still lives.
        aLocaleServer second;
        EXPECT_TRUE(log.contains("aLocaleServer: Singleton==0"));
        EXPECT_EQ(aLocaleServer::instance(), &second);
    }
    EXPECT_EQ(aLocaleServer::instance(), nullptr);
}

TEST_F(LocaleServerTest, LineFormat) {
    // Covers the line grammar: a ';' after any leading blanks comments the line out, blank lines
    // are skipped, key and value may be separated by spaces, tabs or " = ", the value runs from
    // the first to the last quote so inner quotes stay, text after the last quote is dropped, only
    // \n is unescaped, and the bytes are decoded as UTF-8.
    const std::string file = write("main.txt",
                                   "; a comment\n"
                                   "   \t\n"
                                   "TITLE \"Case closed\"\n"
                                   "HELP = \"One\\nTwo\"\n"
                                   "\tINDENTED\t\"tab\"\n"
                                   "QUOTES \"say \"hi\" now\" trailing\n"
                                   "OTHER \"back\\slash \\t stays\"\n"
                                   "UTF \"\xE2\x80\x94 \xC3\xA9\"\n"
                                   "EMPTY \"\"\n"
                                   "BADUTF \"ok\xC3\x41rest\"\n"
                                   "  ;TITLE \"commented out\"\n");
    server.addLocaleFile(file);
    EXPECT_EQ(server.getString("TITLE"), L"Case closed");
    EXPECT_EQ(server.getString("HELP"), L"One\nTwo");
    EXPECT_EQ(server.getString("INDENTED"), L"tab");
    EXPECT_EQ(server.getString("QUOTES"), L"say \"hi\" now");
    EXPECT_EQ(server.getString("OTHER"), L"back\\slash \\t stays");
    EXPECT_EQ(server.getString("UTF"), L"\x2014 \x00E9");
    // An invalid UTF-8 byte cuts the value there, as Utf8ToUnicode does.
    EXPECT_EQ(server.getString("BADUTF"), L"ok");
    // isStringExist points at the stored value, which tells an empty value apart from an absent
    // key.
    ASSERT_NE(server.isStringExist("EMPTY"), nullptr);
    EXPECT_EQ(*server.isStringExist("EMPTY"), L"");
    EXPECT_FALSE(log.contains("aLocaleServer."));
}

TEST_F(LocaleServerTest, ErrorLinesAreSkippedWithTheirNumber) {
    // Empty lines are not counted: the string list drops them.
    const std::string file = write("bad.txt",
                                   "GOOD \"one\"\n"
                                   "\n"
                                   "NOQUOTE text\n"
                                   "ONEQUOTE \"text\n"
                                   "NOKEYEND\n"
                                   "\"QUOTEINKEY\"\n"
                                   "LATER \"two\"\n");
    server.addLocaleFile(file);
    EXPECT_EQ(server.getString("GOOD"), L"one");
    EXPECT_EQ(server.getString("LATER"), L"two");
    // A line without a complete quoted value stores nothing under its key.
    EXPECT_EQ(server.isStringExist("NOQUOTE"), nullptr);
    EXPECT_EQ(server.isStringExist("ONEQUOTE"), nullptr);
    EXPECT_TRUE(log.contains(errorLine(file, 2)));
    EXPECT_TRUE(log.contains(errorLine(file, 3)));
    EXPECT_TRUE(log.contains(errorLine(file, 4)));
    EXPECT_TRUE(log.contains(errorLine(file, 5)));
    EXPECT_EQ(log.count("aLocaleServer. Error in file"), 4u);
}

TEST_F(LocaleServerTest, ByteOrderMarkOnlyOnTheFirstLine) {
    const std::string withBom = write("bom.txt", std::string(kBom) + "KEY \"a\"\n" + kBom + "NEXT \"b\"\n");
    const std::string without = write("plain.txt", "KEY \"a\"\n");
    server.addLocaleFile(without, "P");
    server.addLocaleFile(withBom, "B");
    // The mark at the start is stripped, so KEY under prefix B equals the plain file's KEY under
    // P.
    EXPECT_EQ(server.getString("KEY", "B"), server.getString("KEY", "P"));
    // On a later line the mark is part of the key.
    EXPECT_EQ(server.isStringExist("NEXT", "B"), nullptr);
    // On the second line the mark's three bytes stay in the key.
    EXPECT_NE(server.isStringExist(std::string(kBom) + "NEXT", "B"), nullptr);
}

TEST_F(LocaleServerTest, PrefixesAndRepeatedLoads) {
    const std::string file = write("t.txt", "TITLE \"first\"\n");
    server.addLocaleFile(file, "Rooms");
    EXPECT_EQ(server.getString("TITLE", "Rooms"), L"first");
    // The prefix and key are joined with ':' into one stored key, so the bare key is absent.
    EXPECT_NE(server.isStringExist("Rooms:TITLE"), nullptr);
    EXPECT_EQ(server.isStringExist("TITLE"), nullptr);

    // The same pair again reads nothing: the changed text stays unseen.
    write("t.txt", "TITLE \"second\"\n");
    // Loaded files are recorded by file and prefix pair; a repeated pair is ignored even though
    // the file changed on disk.
    server.addLocaleFile(file, "Rooms");
    EXPECT_EQ(server.getString("TITLE", "Rooms"), L"first");

    // Another prefix loads again.
    server.addLocaleFile(file, "Items");
    EXPECT_EQ(server.getString("TITLE", "Items"), L"second");
    EXPECT_EQ(server.getString("TITLE", "Rooms"), L"first");
}

TEST_F(LocaleServerTest, DeleteForgetsOnlyThatFilesKeys) {
    const std::string room = write("room.txt", "DOOR \"door\"\nWALL \"wall\"\n");
    const std::string other = write("other.txt", "TABLE \"table\"\n");
    // room.txt under two prefixes plus another file under Room1, to show that a delete removes the
    // keys of one pair only.
    server.addLocaleFile(room, "Room1");
    server.addLocaleFile(room);
    server.addLocaleFile(other, "Room1");

    // delLocaleFile returns true only for a pair that is loaded: a never-loaded pair or a second
    // delete gives false.
    EXPECT_FALSE(server.delLocaleFile(room, "Room2"));
    EXPECT_TRUE(server.delLocaleFile(room, "Room1"));
    EXPECT_FALSE(server.delLocaleFile(room, "Room1"));

    log.clear();
    EXPECT_EQ(server.getString("DOOR", "Room1"), L"");
    EXPECT_TRUE(log.contains("aLocaleServer. String [DOOR] not found"));
    EXPECT_EQ(server.isStringExist("WALL", "Room1"), nullptr);
    // TABLE came from other.txt under the same prefix and survives.
    EXPECT_EQ(server.getString("TABLE", "Room1"), L"table");
    EXPECT_EQ(server.getString("DOOR"), L"door");

    // Removed from the list: adding it again loads it again.
    server.addLocaleFile(room, "Room1");
    EXPECT_EQ(server.getString("DOOR", "Room1"), L"door");
}

TEST_F(LocaleServerTest, DeleteErasesKeysSharedWithAnotherFile) {
    const std::string a = write("a.txt", "SHARED \"a\"\n");
    const std::string b = write("b.txt", "SHARED \"b\"\n");
    server.addLocaleFile(a);
    server.addLocaleFile(b);
    EXPECT_EQ(server.getString("SHARED"), L"b");
    EXPECT_TRUE(server.delLocaleFile(a));
    // Keys are not counted per file: deleting a erases SHARED even though the value stored was
    // b's, so nothing remains.
    EXPECT_EQ(server.isStringExist("SHARED"), nullptr);
}

TEST_F(LocaleServerTest, FileLines) {
    // A "file," value names a text file read whole: its mark is stripped, CRLF becomes \n, and its
    // backslashes and quotes are kept as written, unlike in a locale file.
    dir.write("Text/about.txt", std::string(kBom) + "Line one\r\nLine \\n two \"q\"\r\n");
    dir.write("Text/empty.txt", "");
    dir.write("Other/abs.txt", "absolute");
    // A relative name resolves against the locale file's own folder, Text/; an absolute path is
    // used as given.
    const std::string file = write("Text/main.txt",
                                   "ABOUT file, \"about.txt\"\n"
                                   "ABS file,\"" +
                                       (dir / "Other/abs.txt") +
                                       "\"\n"
                                       "EMPTY file, \"empty.txt\"\n"
                                       "MISSING file, \"missing.txt\"\n"
                                       "PLAIN \"file, is only text here\"\n");
    server.addLocaleFile(file);
    EXPECT_EQ(server.getString("ABOUT"), L"Line one\nLine \\n two \"q\"\n");
    EXPECT_EQ(server.getString("ABS"), L"absolute");
    ASSERT_NE(server.isStringExist("EMPTY"), nullptr);
    EXPECT_EQ(*server.isStringExist("EMPTY"), L"");
    // "file," counts only before the opening quote; inside the quotes it is plain text.
    EXPECT_EQ(server.getString("PLAIN"), L"file, is only text here");

    // A missing file: the reader names it, the line is skipped.
    EXPECT_EQ(server.isStringExist("MISSING"), nullptr);
    EXPECT_TRUE(log.contains(dir / "Text/missing.txt"));
    EXPECT_TRUE(log.contains(errorLine(file, 4)));
}

TEST_F(LocaleServerTest, FileLineRelativeToAnAssign) {
    // The aFileServer registers the "language" assign that the locale path goes through;
    // credits.txt then resolves next to main.txt inside it.
    aFileServer files;
    files.setAssign("language", dir.path() + "/");
    dir.write("Text/credits.txt", "\xD0\x90");
    write("Text/main.txt", "CREDITS file, \"credits.txt\"\n");
    server.addLocaleFile("language:Text/main.txt");
    EXPECT_EQ(server.getString("CREDITS"), L"\x0410");
}

TEST_F(LocaleServerTest, MissingFileStaysInTheList) {
    // A missing locale file logs its path but no line error, and its pair is still recorded, which
    // is why the delete succeeds.
    const std::string file = dir / "nothing.txt";
    server.addLocaleFile(file);
    EXPECT_TRUE(log.contains(file));
    EXPECT_FALSE(log.contains("aLocaleServer. Error"));
    EXPECT_TRUE(server.delLocaleFile(file));
}

TEST_F(LocaleServerTest, BadInputIsSkippedWithAnErrorLine) {
    struct Case {
        const char* name;
        std::string text;
    };
    std::string garbage;
    // Fixed bytes spread over all 256 values, the same on every run.
    for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919 + 13) % 256);
    // Each input is damaged differently: a value cut off at end of file, a bare key at end of
    // file, binary bytes, a 100000-character key, and a quote left open for 100000 characters.
    // Each is loaded under its own name as prefix, must log an error naming its path, and must
    // still be deletable.
    const Case cases[] = {
        {"truncated.txt", "GOOD \"x\"\nCUT \"half a te"},
        {"truncated_key.txt", "GOOD \"x\"\nCUTKEY"},
        {"garbage.bin", garbage},
        {"long_key.txt", "GOOD \"x\"\n" + std::string(100000, 'k') + "\n"},
        {"long_open.txt", "GOOD \"x\"\nK \"" + std::string(100000, 'v') + "\n"},
    };
    for (const Case& c : cases) {
        log.clear();
        const std::string file = write(c.name, c.text);
        server.addLocaleFile(file, c.name);
        EXPECT_TRUE(log.contains("aLocaleServer. Error in file " + file)) << c.name;
        EXPECT_TRUE(server.delLocaleFile(file, c.name)) << c.name;
    }
}

TEST_F(LocaleServerTest, LongValidLineLoadsWhole) {
    // A well-formed line of any length loads whole; its ASCII bytes widen one to one.
    const std::string text(100000, 'v');
    const std::string file = write("long.txt", "LONG \"" + text + "\"\n");
    server.addLocaleFile(file);
    EXPECT_EQ(server.getString("LONG"), std::wstring(text.begin(), text.end()));
    EXPECT_FALSE(log.contains("aLocaleServer. Error"));
}

TEST_F(LocaleServerTest, MissingKeyLogsTheKeyWithoutPrefix) {
    // The log names the bare key, [NOPE], not the prefixed one.
    EXPECT_EQ(server.getString("NOPE", "Rooms"), L"");
    EXPECT_TRUE(log.contains("aLocaleServer. String [NOPE] not found"));
    log.clear();
    EXPECT_EQ(server.isStringExist("NOPE", "Rooms"), nullptr);
    EXPECT_TRUE(log.lines().empty());
}
