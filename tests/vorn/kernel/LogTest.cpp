/*
 * Tests the kernel log: a_log and aRoot::writeLog add "hh:mm:ss.mmm<TAB>text<NEWLINE>" lines to
 * the global logFile stream, and vorn_test::LogCapture collects what is written. The helpers
 * rawLines and stampMs split the captured text into lines and read each line's stamp back as a
 * number. Later tests cover the position text from __a_dbg, soft checks that log "function:
 * expression (position)" and return false, and hard checks that log the same line and then throw
 * aException. Every test expects logFile to be null when no LogCapture is active.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "support/TestSupport.h"
#include "vorn/kernel/aException.h"
#include "vorn/kernel/aLog.h"
#include "vorn/kernel/aRoot.h"
#include "vorn/kernel/aTime.h"

namespace {

// Milliseconds of a "hh:mm:ss.mmm" stamp at the start of `line`.
uint64_t stampMs(const std::string& line) {
    unsigned h = 0, m = 0, s = 0, ms = 0;
    // sscanf returns how many fields it converted; if any of the four is missing, UINT64_MAX is
    // returned instead of a partial time.
    if (std::sscanf(line.c_str(), "%u:%u:%u.%u", &h, &m, &s, &ms) != 4) return UINT64_MAX;
    // Example: "01:02:03.500" gives ((1*60+2)*60+3)*1000+500 = 3723500.
    return ((uint64_t(h) * 60 + m) * 60 + s) * 1000 + ms;
}

// Returns each complete line without its newline; text after the last newline is dropped.
std::vector<std::string> rawLines(const vorn_test::LogCapture& log) {
    std::vector<std::string> out;
    const std::string raw = log.raw();
    size_t from = 0;
    for (size_t nl; (nl = raw.find('\n', from)) != std::string::npos; from = nl + 1)
        out.push_back(raw.substr(from, nl - from));
    return out;
}

}  // namespace

// With no log open, none of these calls may fail, including a null format and a failing soft
// check.
TEST(Log, WritesNothingWithoutALogFile) {
    // This test assumes no earlier test left the log open.
    ASSERT_EQ(logFile, nullptr);
    a_log("nothing %d", 1);
    a_log(static_cast<const char*>(nullptr));
    aRoot::writeLog("nothing");
    a_assert_named(false, "f", "x");

    // A stream that was open once is not written after the log is closed.
    vorn_test::LogCapture log;
    // Saves the capture's stream and nulls the global to act as a closed log, then restores it so
    // LogCapture can finish with its own stream.
    FILE* const open = logFile;
    logFile = nullptr;
    a_log("dropped %s", "text");
    aRoot::writeLog("dropped");
    logFile = open;
    EXPECT_EQ(log.raw(), "");
}

TEST(Log, LineFormat) {
    vorn_test::LogCapture log;
    a_log("value %d", 42);
    const std::string raw = log.raw();
    // The digits depend on elapsed time, so only the length is compared; the 12-character stamp
    // puts the tab at index 12.
    ASSERT_EQ(raw.size(), std::string("00:00:00.000\tvalue 42\n").size());
    EXPECT_EQ(raw.substr(12), "\tvalue 42\n");
}

TEST(Log, TimeStampFormatting) {
    struct Case {
        uint64_t ms;
        const char* stamp;
    };
    // Each pair crosses a carry: 999 to 1000 moves into seconds, 59999 to 60000 into minutes,
    // 3599999 to 3600000 into hours; 360000000 ms is 100 hours, so hours neither wrap at 24 nor
    // stop at two digits.
    const Case cases[] = {
        {0, "00:00:00.000"},       {999, "00:00:00.999"},      {1000, "00:00:01.000"},       {1999, "00:00:01.999"},
        {59999, "00:00:59.999"},   {60000, "00:01:00.000"},    {3599999, "00:59:59.999"},    {3600000, "01:00:00.000"},
        {3723500, "01:02:03.500"}, {86399999, "23:59:59.999"}, {360000000, "100:00:00.000"},
    };
    for (const Case& c : cases) {
        vorn_test::LogCapture log;
        // Passing the millisecond count directly makes the stamp independent of the timer.
        a_writeLogLine(logFile, c.ms, "text");
        EXPECT_EQ(log.raw(), std::string(c.stamp) + "\ttext\n") << c.ms << " ms";
    }
}

TEST(Log, TimeStampCountsFromKernelTimer) {
    vorn_test::LogCapture log;
    std::vector<std::pair<uint32_t, uint32_t>> bounds;
    for (int i = 0; i < 200; ++i) {
        // The timer is read before and after each line, so the line's stamp must fall between
        // those two readings.
        const uint32_t before = kernel_timer.getTimePeriodInTick();
        a_log("line %d", i);
        bounds.emplace_back(before, kernel_timer.getTimePeriodInTick());
    }
    const std::vector<std::string> lines = rawLines(log);
    ASSERT_EQ(lines.size(), bounds.size());
    // Two digits each for hours, minutes and seconds, three for milliseconds:
    // a line never shows a millisecond part of 1000.
    const std::regex stamp(R"(^\d{2}:[0-5]\d:[0-5]\d\.\d{3}\tline \d+$)");
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_TRUE(std::regex_match(lines[i], stamp)) << lines[i];
        const uint64_t ms = stampMs(lines[i]);
        // The tick readings go through single-precision seconds; allow them
        // one millisecond of rounding either way.
        EXPECT_GE(ms + 1, bounds[i].first) << lines[i];
        EXPECT_LE(ms, bounds[i].second + 1u) << lines[i];
    }
}

TEST(Log, NullFormatLogsAFixedText) {
    vorn_test::LogCapture log;
    // A null format writes a fixed message instead of formatting.
    a_log(static_cast<const char*>(nullptr));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"a_log. NULL log string"});
}

TEST(Log, LongTextsAreLoggedWhole) {
    // Lengths just below, at and above 2000, plus much longer ones, must all come out whole,
    // followed by their trailing arguments.
    for (size_t length : {1998u, 1999u, 2000u, 2001u, 5000u, 100000u}) {
        vorn_test::LogCapture log;
        const std::string text(length, 'x');
        // Arguments after the long part show that the second formatting pass
        // reads the same arguments again.
        a_log("%s|%d|%s", text.c_str(), 12345, "tail");
        EXPECT_EQ(log.lines(), std::vector<std::string>{text + "|12345|tail"}) << length;
    }
}

TEST(Log, FormattingFailureIsSwallowed) {
    vorn_test::LogCapture log;
    // A wide character with no 8-bit form in the "C" locale fails the
    // conversion; the line is dropped and the next one is written.
    a_log("%ls", L"\x44f");
    a_log("after");
    // Only "after" is written, so the failed call leaves no partial line behind.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"after"});
}

TEST(Log, WriteLogTakesTheTextUnchanged) {
    vorn_test::LogCapture log;
    // writeLog does no formatting; if the text were used as a printf format, %s, %d and %n would
    // read arguments that were never passed.
    aRoot::writeLog("100% %s %d %n");
    EXPECT_EQ(log.lines(), std::vector<std::string>{"100% %s %d %n"});
}

TEST(Log, LinesFromSeveralThreadsStayWhole) {
    vorn_test::LogCapture log;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            // Long lines of one letter per thread make any interleaving between threads show up as
            // a mixed line.
            for (int i = 0; i < 100; ++i) a_log("thread %d line %d %s", t, i, std::string(300, 'a' + t).c_str());
        });
    for (std::thread& th : threads) th.join();
    std::vector<std::string> lines = log.lines();
    std::vector<std::string> expected;
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 100; ++i)
            expected.push_back("thread " + std::to_string(t) + " line " + std::to_string(i) + " " +
                               std::string(300, char('a' + t)));
    // The order between threads is not fixed, so both lists are sorted and compared as sets of
    // whole lines.
    std::sort(lines.begin(), lines.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines, expected);
}

TEST(LogPosition, KeepsThePartAfterTheLastBackslash) {
    struct Case {
        const char* file;
        unsigned line;
        const char* text;
    };
    // Only backslash separates path parts: forward slashes stay, a trailing backslash leaves an
    // empty name, and the largest unsigned line number is printed in full.
    const Case cases[] = {
        {"C:\\src\\kernel\\aApplication.cpp", 120, "(aApplication.cpp, line 120)"},
        {"code/vorn/kernel/aApplication.cpp", 7, "(code/vorn/kernel/aApplication.cpp, line 7)"},
        {"/abs/path/file.cpp", 0, "(/abs/path/file.cpp, line 0)"},
        {"mixed/dir\\sub/file.cpp", 3, "(sub/file.cpp, line 3)"},
        {"file.cpp", 4294967295u, "(file.cpp, line 4294967295)"},
        {"ends\\", 5, "(, line 5)"},
        {"", 1, "(, line 1)"},
    };
    for (const Case& c : cases) EXPECT_STREQ(__a_dbg(c.file, c.line), c.text) << c.file;
}

TEST(LogPosition, LongPathIsCutToTheBuffer) {
    const std::string path(1000, 'p');
    const std::string text = __a_dbg(path.c_str(), 1);
    // The text stops at 299 characters, "(" plus 298 path letters, so neither ", line" nor the
    // closing parenthesis is included.
    EXPECT_EQ(text.size(), 299u);
    EXPECT_EQ(text, "(" + std::string(298, 'p'));
}

TEST(SoftCheck, FailureLogsFunctionExpressionAndPosition) {
    vorn_test::LogCapture log;
    // The macro records the position of its own call, which is on the next line.
    const unsigned line = __LINE__ + 1;
    const bool ok = a_assert_named(false, "aApplication", "lpSingleton == 0");
    EXPECT_FALSE(ok);
    const std::string where = std::string("(") + __FILE__ + ", line " + std::to_string(line) + ")";
    EXPECT_EQ(log.lines(), std::vector<std::string>{"aApplication: lpSingleton == 0 " + where});

    log.clear();
    // a_soft_check receives the function, expression, file and line explicitly; the D: path is cut
    // at its last backslash.
    EXPECT_FALSE(a_soft_check(false, "Load", "file != 0", "D:\\game\\src\\Loader.cpp", 55));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Load: file != 0 (Loader.cpp, line 55)"});
}

TEST(SoftCheck, AssertSpellsTheExpressionAndGoesOn) {
    vorn_test::LogCapture log;
    const int count = 2;
    EXPECT_FALSE(a_assert(count == 3));
    EXPECT_TRUE(a_assert(count == 2));
    const std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    // The function name comes from the enclosing function, which is TestBody inside a gtest body;
    // rfind at 0 tests for a prefix because the position that follows depends on the file.
    EXPECT_EQ(lines[0].rfind("TestBody: count == 3 (", 0), 0u) << lines[0];
}

TEST(HardCheck, FailureLogsAndThrows) {
    vorn_test::LogCapture log;
    try {
        a_hard_check(false, "CreatePersonages", "!personages.empty()", "C:\\game\\Personages.cpp", 77);
        // Reached only if the hard check did not throw.
        FAIL() << "no exception";
    } catch (const aException& e) {
        EXPECT_EQ(e.text(),
                  "Application generated exception!\n!personages.empty()\n\nCatch stack:\n"
                  "CreatePersonages (Personages.cpp, line 77)");
    }
    // Before throwing, the hard check logs the same line a soft check would.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"CreatePersonages: !personages.empty() (Personages.cpp, line 77)"});
}

TEST(HardCheck, PassingCheckDoesNothing) {
    vorn_test::LogCapture log;
    const int n = 1;
    EXPECT_NO_THROW(a_verify(n == 1));
    EXPECT_THROW(a_verify(n == 2), aException);
    // A passing a_verify logs nothing; the failing one logs exactly once and throws.
    EXPECT_EQ(log.count("n == 1"), 0u);
    EXPECT_EQ(log.count("TestBody: n == 2"), 1u);
}
