/*
 * Tests aCmdLine, which splits a command line into arguments after a fixed first entry "invalid".
 * It takes the text from its constructor or, when given none, from the running aApplication
 * instance. The args helper collects every entry as strings for comparison. CommandLineApp sets
 * the application's command line directly, without calling Create.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "vorn/app/aApplication.h"
#include "vorn/app/aCmdLine.h"

using vorn_test::LogCapture;

namespace {

// Reads every entry through getArgc and getArgv, including the placeholder at index 0.
std::vector<std::string> args(const aCmdLine& line) {
    std::vector<std::string> out;
    for (int i = 0; i < line.getArgc(); ++i) out.emplace_back(line.getArgv(i));
    return out;
}

// The application object with a command line set directly, without creating
// the user folders and the log.
class CommandLineApp : public aApplication {
public:
    void setCommandLine(char* line) { commandLine = line; }
};

}  // namespace

TEST(CmdLine, Splitting) {
    struct Case {
        std::string text;
        std::vector<std::string> expected;
    };
    // Spaces, tabs, CR and LF all separate arguments. Two separators in a row, or two at the end,
    // yield one empty argument, while a single trailing separator yields none. A quote groups only
    // when it opens an argument, and an unclosed quote runs to the end.
    const Case cases[] = {
        {"", {"invalid"}},
        {"a \"b c\" d", {"invalid", "a", "b c", "d"}},
        {"a  ", {"invalid", "a", ""}},
        {"a ", {"invalid", "a"}},
        {"\"abc", {"invalid", "abc"}},
        {"x \"abc", {"invalid", "x", "abc"}},
        {"\t  lead\ttab", {"invalid", "lead", "tab"}},
        {"one\r\ntwo", {"invalid", "one", "", "two"}},
        {"\"\" e", {"invalid", "", "e"}},
        {"pre\"q r\"", {"invalid", "pre\"q", "r\""}},
        {"\"a b\"c", {"invalid", "a b", "c"}},
    };
    for (const Case& c : cases) EXPECT_EQ(args(aCmdLine(c.text)), c.expected) << "[" << c.text << "]";
}

TEST(CmdLine, AtMostSixtyThreeArguments) {
    std::string text;
    // Builds seventy arguments, a1 to a70; only the first 63 are kept after the placeholder, so
    // getArgc is 64.
    for (int i = 1; i <= 70; ++i) text += "a" + std::to_string(i) + " ";
    const aCmdLine line(text);
    ASSERT_EQ(line.getArgc(), 64);
    EXPECT_STREQ(line.getArgv(63), "a63");
    // Indexes outside 0 to getArgc()-1 give nullptr.
    EXPECT_EQ(line.getArgv(64), nullptr);
    EXPECT_EQ(line.getArgv(-1), nullptr);
}

TEST(CmdLine, WithoutApplicationLogsAndKeepsAnEmptyLine) {
    // No application object may exist here, so this test relies on no earlier test leaving one
    // alive.
    ASSERT_EQ(aApplication::GetInstance(), nullptr);
    LogCapture log;
    const aCmdLine line;
    EXPECT_TRUE(log.contains("aCmdLine. Error, aApplication object not created!"));
    EXPECT_EQ(args(line), std::vector<std::string>{"invalid"});
}

TEST(CmdLine, TakesTheApplicationsCommandLine) {
    LogCapture log;
    CommandLineApp app;
    {
        // The application exists but its command line is unset, so only the placeholder remains
        // and nothing is logged, as the last check shows.
        const aCmdLine line;  // no command line at all
        EXPECT_EQ(line.getArgc(), 1);
    }
    std::string text = "-w \"my file\"";
    app.setCommandLine(text.data());
    const aCmdLine line;
    // The line is copied: changing the application's text later changes nothing.
    text[1] = 'x';
    EXPECT_EQ(args(line), (std::vector<std::string>{"invalid", "-w", "my file"}));
    EXPECT_FALSE(log.contains("aCmdLine."));
}
