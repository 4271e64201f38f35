// The puzzle rooms' settings reader: numbers read strictly, never fatally.
#include "game/puzzles/kit/common/cPuzzleSettings.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "vorn/file/aOptionsFile.h"

namespace {

// Each test gets a fresh temporary directory holding room.ini, an options file already loaded from
// it, and a log emptied after loading. Every key under [Options] tests one edge of the reader.
class PuzzleSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The keys cover several edge cases. "cols" has a leading number followed by text.
        // "win_order" separates its values with both commas and spaces. "empty" has no value.
        // "huge" is too large for a float, and "far" is too large for an int.
        dir.write("room.ini",
                  "[Room]\nClass = PiatnashkiRoom\n"
                  "[Options]\nrows = 3\ncols = 4x\nwin_order = 12, 21,22 23\n"
                  "time = 1.5\npadded =  2 \nsmall = -0.25\nsci = 1e3\n"
                  "word = abc\ntail = 1.5x\nnan = nan\nhuge = 1e60\nempty =\ncomma = 0,5\n"
                  "far = 99999999999\n");
        // A failed fatal assertion in SetUp ends the test, so no test body runs against a
        // half-loaded file.
        ASSERT_TRUE(options.load(dir / "room.ini"));
        // Lines from loading are dropped, so each test's exact log expectations see only what the
        // settings reader itself writes.
        log.clear();
    }

    vorn_test::TempDir dir;
    vorn_test::LogCapture log;
    aOptionsFile options;
};

// One expected read. The value must match exactly, and so must the log, which holds either exactly
// this one line or nothing.
struct Case {
    const char* key;
    float value;
    const char* line;  // the one log line, or "" for none
};

// Each key read by `read` gives its value and its line, or none.
template <size_t N>
void expectReads(const cPuzzleSettings& settings, float (cPuzzleSettings::*read)(const std::string&) const,
                 vorn_test::LogCapture& log, const Case (&cases)[N]) {
    // The log is cleared before each key, so a line is charged only to the key that caused it.
    for (const Case& c : cases) {
        log.clear();
        // The reader is called through a member pointer. This lets one loop serve GetFloat and
        // GetTime, and the key is printed on failure.
        EXPECT_EQ((settings.*read)(c.key), c.value) << c.key;
        // An empty expected line becomes an empty vector. Comparing whole vectors checks both "no
        // line" and "exactly one line".
        const std::vector<std::string> want =
            c.line[0] == 0 ? std::vector<std::string>{} : std::vector<std::string>{c.line};
        EXPECT_EQ(log.lines(), want) << c.key;
    }
}

// A float is accepted only when the whole text is a number. Surrounding spaces ("  2 ") and an
// exponent ("1e3" is 1000) are allowed. Trailing text ("1.5x"), "nan", a float overflow ("1e60"),
// an empty value and a decimal comma ("0,5") each read as 0 with one line.
TEST_F(PuzzleSettingsTest, FloatsAreWholeNumbersOrZeroWithOneLine) {
    // The room name given here appears only inside the log lines.
    cPuzzleSettings settings(options, "zoom_TileBox");
    // Reads are relative to the current section, so [Options] must be entered first.
    ASSERT_TRUE(settings.GoSection("Options"));
    const Case cases[] = {
        {"time", 1.5f, ""},
        {"padded", 2, ""},
        {"small", -0.25f, ""},
        {"sci", 1000, ""},
        {"missing", 0, "cPuzzleSettings. Room <zoom_TileBox>, section [Options]: no key \"missing\", read as 0"},
        {"word", 0,
         "cPuzzleSettings. Room <zoom_TileBox>, section [Options]: key \"word\" is not a number (\"abc\"), read as 0"},
        {"tail", 0,
         "cPuzzleSettings. Room <zoom_TileBox>, section [Options]: key \"tail\" is not a number (\"1.5x\"), read as 0"},
        {"nan", 0,
         "cPuzzleSettings. Room <zoom_TileBox>, section [Options]: key \"nan\" is not a number (\"nan\"), read as 0"},
        {"huge", 0,
         "cPuzzleSettings. Room <zoom_TileBox>, section [Options]: key \"huge\" is not a number (\"1e60\"), read as 0"},
        {"empty", 0,
         "cPuzzleSettings. Room <zoom_TileBox>, section [Options]: key \"empty\" is not a number (\"\"), read as 0"},
        {"comma", 0,
         "cPuzzleSettings. Room <zoom_TileBox>, section [Options]: key \"comma\" is not a number (\"0,5\"), read as 0"},
    };
    expectReads(settings, &cPuzzleSettings::GetFloat, log, cases);
}

// A negative time would be taken by a timer and then refused by its own
// record at every load: it reads as 0, with one line as any bad float.
TEST_F(PuzzleSettingsTest, TimesAreFloatsNotBelowZero) {
    // GetTime parses like GetFloat and then refuses negatives. For example, "small" (-0.25) reads
    // as 0, and its line says "negative time" instead of "not a number".
    cPuzzleSettings settings(options, "zoom_Fax");
    ASSERT_TRUE(settings.GoSection("Options"));
    const Case cases[] = {
        {"time", 1.5f, ""},
        {"sci", 1000, ""},
        {"small", 0,
         "cPuzzleSettings. Room <zoom_Fax>, section [Options]: key \"small\" is a negative time (-0.25), read as 0"},
        {"missing", 0, "cPuzzleSettings. Room <zoom_Fax>, section [Options]: no key \"missing\", read as 0"},
        {"word", 0, "cPuzzleSettings. Room <zoom_Fax>, section [Options]: key \"word\" is not a number (\"abc\"), read as 0"},
    };
    expectReads(settings, &cPuzzleSettings::GetTime, log, cases);
}

// A number with a range: held to its nearer end, or the fallback for a
// missing key or a text that is no number, each with one line.
TEST_F(PuzzleSettingsTest, RangedFloatsAreHeldOrFallBackWithOneLine) {
    // GetFloatIn(key, lo, hi, fallback) is called here with 0, 100 and 7.
    cPuzzleSettings settings(options, "zoom_Crane");
    ASSERT_TRUE(settings.GoSection("Options"));
    // A number outside the range is clamped to its nearer end, as with 1000 held at 100. A missing
    // key or a non-number gives the fallback 7. Every correction logs exactly one line.
    const Case cases[] = {
        {"time", 1.5f, ""},
        {"padded", 2, ""},
        {"small", 0,
         "cPuzzleSettings. Room <zoom_Crane>, section [Options]: key \"small\" is -0.25, outside 0 to 100; held at 0"},
        {"sci", 100,
         "cPuzzleSettings. Room <zoom_Crane>, section [Options]: key \"sci\" is 1000, outside 0 to 100; held at 100"},
        {"missing", 7, "cPuzzleSettings. Room <zoom_Crane>, section [Options]: no key \"missing\", read as 7"},
        {"huge", 7,
         "cPuzzleSettings. Room <zoom_Crane>, section [Options]: key \"huge\" is not a number (\"1e60\"), read as 7"},
    };
    for (const Case& c : cases) {
        log.clear();
        EXPECT_EQ(settings.GetFloatIn(c.key, 0, 100, 7), c.value) << c.key;
        const std::vector<std::string> want =
            c.line[0] == 0 ? std::vector<std::string>{} : std::vector<std::string>{c.line};
        EXPECT_EQ(log.lines(), want) << c.key;
        // A key the section may leave out reads the same, and is missing
        // without a line.
        log.clear();
        // The optional variant returns the same values. It differs only in staying silent for a
        // missing key, which the next check shows.
        EXPECT_EQ(settings.GetOptionalFloatIn(c.key, 0, 100, 7), c.value) << c.key;
        EXPECT_EQ(log.lines(), std::string(c.key) == "missing" ? std::vector<std::string>{} : want) << c.key;
    }
    // A value read by the room itself is held in the same words.
    log.clear();
    // HoldIn clamps a value the caller already has, logging under the given key name. 250 is
    // clamped to 100 with a line; 50.5 is inside the range, so the log ends with exactly one line.
    EXPECT_EQ(settings.HoldIn("own", 250.0f, 0.0f, 100.0f), 100.0f);
    EXPECT_EQ(settings.HoldIn("own", 50.5f, 0.0f, 100.0f), 50.5f);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"cPuzzleSettings. Room <zoom_Crane>, section [Options]: key "
                                                    "\"own\" is 250, outside 0 to 100; held at 100"});
}

// An integer with a range is the text's leading number, held to its nearer
// end, or the fallback for a missing key or a text with no number: each with
// one line, never a second one from the options file.
TEST_F(PuzzleSettingsTest, RangedIntegersAreHeldOrFallBackWithOneLine) {
    // GetIntIn reads the leading integer. So "4x" gives 4 silently here, while GetFloat refuses
    // "1.5x".
    cPuzzleSettings settings(options, "zoom_Book");
    ASSERT_TRUE(settings.GoSection("Options"));
    struct IntCase {
        const char* key;
        int lo, hi;
        int value;
        const char* line;
    };
    // The cases check three boundaries. A one-point range (3 to 3) accepts 3. "far" saturates to
    // the int maximum before being held at 9. An empty value counts as not a number and gives the
    // fallback 6.
    const IntCase cases[] = {
        {"rows", 1, 9, 3, ""},
        {"rows", 3, 3, 3, ""},
        {"cols", 1, 9, 4, ""},
        {"rows", 5, 9, 5, "cPuzzleSettings. Room <zoom_Book>, section [Options]: key \"rows\" is 3, outside 5 to 9; held at 5"},
        {"rows", -9, 2, 2,
         "cPuzzleSettings. Room <zoom_Book>, section [Options]: key \"rows\" is 3, outside -9 to 2; held at 2"},
        {"missing", 1, 9, 6, "cPuzzleSettings. Room <zoom_Book>, section [Options]: no key \"missing\", read as 6"},
        {"word", 1, 9, 6,
         "cPuzzleSettings. Room <zoom_Book>, section [Options]: key \"word\" is not a number (\"abc\"), read as 6"},
        {"empty", 1, 9, 6,
         "cPuzzleSettings. Room <zoom_Book>, section [Options]: key \"empty\" is not a number (\"\"), read as 6"},
        {"far", 1, 9, 9,
         "cPuzzleSettings. Room <zoom_Book>, section [Options]: key \"far\" is 2147483647, outside 1 to 9; held at 9"},
    };
    for (const IntCase& c : cases) {
        log.clear();
        EXPECT_EQ(settings.GetIntIn(c.key, c.lo, c.hi, 6), c.value) << c.key << " " << c.lo << ".." << c.hi;
        const std::vector<std::string> want =
            c.line[0] == 0 ? std::vector<std::string>{} : std::vector<std::string>{c.line};
        EXPECT_EQ(log.lines(), want) << c.key << " " << c.lo << ".." << c.hi;
    }
    log.clear();
    // The int overload of HoldIn clamps -70000 to the lower end, 0, with one line.
    EXPECT_EQ(settings.HoldIn("own", -70000, 0, 99), 0);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"cPuzzleSettings. Room <zoom_Book>, section [Options]: key "
                                                    "\"own\" is -70000, outside 0 to 99; held at 0"});
}

TEST_F(PuzzleSettingsTest, IntegersTextsAndListsAsTheOptionsFileGivesThem) {
    cPuzzleSettings settings(options, "zoom_TileBox");
    // GoSection logs a missing section. TryGoSection, just below, fails in the same way but writes
    // nothing.
    EXPECT_FALSE(settings.GoSection("Grid"));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Cann't find Section \"Grid\" in room <zoom_TileBox>"});
    log.clear();
    EXPECT_FALSE(settings.TryGoSection("Grid"));
    EXPECT_TRUE(log.lines().empty());

    // A failed section switch leaves the reader usable, and [Options] can still be entered.
    ASSERT_TRUE(settings.TryGoSection("Options"));
    // Plain GetInt goes through the options file's own parsing, so "4x" also gives 4 here.
    EXPECT_EQ(settings.GetInt("rows"), 3);
    EXPECT_EQ(settings.GetInt("cols"), 4);
    EXPECT_TRUE(settings.HasKey("rows"));
    EXPECT_FALSE(settings.HasKey("depth"));
    // Neither HasKey call logs, even for the absent "depth".
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(settings.GetInt("depth"), 0);
    // A missing key in GetInt is reported by aOptionsFile, not by cPuzzleSettings. So only
    // containment is checked here.
    EXPECT_TRUE(log.contains("aOptionsFile. Cannot find key \"depth\" in current section!"));

    // The list is seeded with "kept" to show that GetList appends to it rather than replacing it.
    std::list<std::string> order = {"kept"};
    settings.GetList(order, "win_order");
    EXPECT_EQ(order, (std::list<std::string>{"kept", "12", "21", "22", "23"}));
    std::list<int> numbers;
    // The same mixed comma and space separators split into integers.
    settings.GetIntList(numbers, "win_order");
    EXPECT_EQ(numbers, (std::list<int>{12, 21, 22, 23}));
    EXPECT_EQ(settings.GetString("word"), "abc");
}

}  // namespace
