#include "support/ProgramRun.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace {

using vorn_test::ProgramRun;
using vorn_test::TempDir;

// A stand-in for the program: it takes the program's arguments, keeps the
// frame count where --frame-count says as the program does ("draw N"), and
// does what `body` says.
std::string standIn(const TempDir& dir, const std::string& body) {
    const std::string path = dir / "stand-in.sh";
    vorn_test::writeFile(path,
                         "#!/bin/bash\n"
                         "count=\n"
                         "while [ $# -gt 0 ]; do\n"
                         "  if [ \"$1\" = --frame-count ]; then count=$2; fi\n"
                         "  shift\n"
                         "done\n"
                         "draw() { echo \"$1 $1\" > \"$count\"; }\n"
                         "log=\"$XDG_DATA_HOME/Brasswick Studio/KBV/vorn.log\"\n"
                         "mkdir -p \"$(dirname \"$log\")\"\n" +
                             body);
    ::chmod(path.c_str(), 0755);
    return path;
}

// What the failures of a statement said, one text each.
std::vector<std::string> messages(const ::testing::TestPartResultArray& results) {
    std::vector<std::string> texts;
    for (int i = 0; i < results.size(); ++i) texts.push_back(results.GetTestPartResult(i).message());
    return texts;
}

// A run is killed when its program stops drawing, or when it draws on far
// past its time limit; one that draws slowly, or logs before its first
// frame, goes on past its time limit to its end. The failure says which
// frame the program reached.
TEST(ProgramRunWatch, KillsARunThatStopsDrawingOrNeverEndsAndLetsASlowOneEnd) {
    const struct {
        const char* name;
        std::string body;
        double timeout;
        // The fragments of the one failure; none: the run ends well.
        std::vector<std::string> failure;
    } cases[] = {
        {"stops drawing",
         "draw 1; draw 2; draw 3\nexec sleep 600\n",
         60,
         {"drew no new frame and logged nothing for 3 s", "it had reached frame 3,", "and was killed"}},
        {"hangs before its first frame", "exec sleep 600\n", 60, {"for 3 s (it had drawn no frame)"}},
        {"draws slowly", "for i in 1 2 3 4 5 6 7 8; do draw $i; sleep 1; done\n", 2, {}},
        {"logs before its first frame",
         "for i in 1 2 3 4 5 6; do echo \"step $i\" >> \"$log\"; sleep 1; done\ndraw 1\n",
         2,
         {}},
        {"draws for ever",
         "i=0\nwhile true; do i=$((i + 1)); draw $i; sleep 0.1; done\n",
         0.5,
         {"did not end within 5 s, ten times its time limit, though it went on drawing (it had reached frame "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ProgramRun run;
        run.setProgram(standIn(dir, c.body));
        run.setTimeout(c.timeout);
        run.setStallLimit(3);
        ::testing::TestPartResultArray results;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            run.run();
        }
        const std::vector<std::string> said = messages(results);
        if (c.failure.empty()) {
            EXPECT_EQ(said, std::vector<std::string>{});
            EXPECT_EQ(run.exitCode(), 0) << run.output();
            continue;
        }
        ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
        for (const std::string& fragment : c.failure)
            EXPECT_NE(said[0].find(fragment), std::string::npos) << fragment << "\nnot in\n" << said[0];
        EXPECT_EQ(run.exitCode(), -1);
    }
}

// Waiting for a file gives up, saying so, when the program stops drawing
// before it writes the file.
TEST(ProgramRunWatch, WaitingForAFileEndsWhenTheProgramStopsDrawing) {
    TempDir dir;
    ProgramRun run;
    run.setProgram(standIn(dir, "draw 1; draw 2\nexec sleep 600\n"));
    run.setTimeout(60);
    run.setStallLimit(3);
    run.start();
    ::testing::TestPartResultArray results;
    bool found = true;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        found = run.waitForFile(dir / "never.png");
    }
    EXPECT_FALSE(found);
    const std::vector<std::string> said = messages(results);
    ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
    EXPECT_NE(said[0].find("drew no new frame and logged nothing for 3 s (it had reached frame 2,"), std::string::npos)
        << said[0];
    EXPECT_NE(said[0].find(dir / "never.png"), std::string::npos) << said[0];
}

}  // namespace
