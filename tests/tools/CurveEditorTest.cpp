// The curve editor program, run under Xvfb on a played-back recording of
// the mouse: a simple curve is drawn, a knot dragged and one deleted, and
// the trajectory saved and read back.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/MacInput.h"
#include "support/QuietApp.h"
#include "support/TestSupport.h"
#include "vorn/curves/aCurve.h"
#include "vorn/input/aInputServer.h"

namespace {

using vorn_test::TempDir;

// Records mouse frames as the program will play them back, one per frame.
class Script {
public:
    Script() { input.startRecording(); }
    void frame(int x, int y, unsigned buttons) {
        MacSetWindowMouse(x, y);
        MacSetMouseButtons(buttons);
        input.readEvents();
    }
    void click(int x, int y, unsigned button = 1) {
        frame(x, y, 0);
        frame(x, y, button);
        frame(x, y, 0);
    }
    bool save(const std::string& path) { return input.saveRecording(path); }

private:
    vorn_test::QuietApp app;
    aInputServer input;
};

TEST(CurveEditorProgram, EditsWithTheMouseAndSaves) {
    TempDir dir;
    MacResetInput();
    {
        Script s;
        for (int i = 0; i < 3; ++i) s.frame(0, 0, 0);
        // The menu of an empty curve at 400,300: its first row (from y 303)
        // adds a simple curve.
        s.click(400, 300, 2);
        s.click(420, 310);
        s.click(100, 100);
        s.click(200, 150);
        s.click(300, 100);
        // The middle knot dragged by 20, 30.
        s.frame(200, 150, 0);
        s.frame(200, 150, 1);
        s.frame(210, 165, 1);
        s.frame(220, 180, 1);
        s.frame(220, 180, 0);
        // The first knot's menu: "Fixed" from y 103, "Delete knot" from 119.
        s.click(100, 100, 2);
        s.click(120, 125);
        // The curve's menu, 179 high, moved up to end at 600 (from y 421):
        // Save is its eleventh entry, from y 560; Exit the last, from 584.
        s.click(500, 500, 2);
        s.click(520, 568);
        s.click(500, 500, 2);
        s.click(520, 590);
        for (int i = 0; i < 3; ++i) s.frame(0, 0, 0);
        ASSERT_TRUE(s.save(dir / "edit.input"));
    }
    MacResetInput();

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        ::setenv("VORN_ALERTS", "log", 1);
        const std::string play = dir / "edit.input";
        const std::string file = dir / "drawn.trj";
        execl(VORN_CURVE_EDITOR, VORN_CURVE_EDITOR, "--assume-active", "--play", play.c_str(), file.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);

    aCurve curve;
    ASSERT_TRUE(curve.SetTrajectory(dir / "drawn.trj"));
    EXPECT_EQ(curve.GetType(), CURVTYPE_SIMPLE);
    EXPECT_EQ(curve.getKnots(), (std::vector<Gdiplus::Point>{{220, 180}, {300, 100}}));
    EXPECT_EQ(curve.getParameters().size(), 2u);
}

TEST(CurveEditorProgram, SaysHowToUseIt) {
    TempDir dir;
    const std::string out = dir / "usage.txt";
    const std::string command = std::string(VORN_CURVE_EDITOR) + " --help 2> " + out;
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_NE(vorn_test::readFile(out).find("usage: curve-editor"), std::string::npos);
    const std::string bare = std::string(VORN_CURVE_EDITOR) + " 2> /dev/null";
    EXPECT_NE(std::system(bare.c_str()), 0) << "a trajectory file is needed";
}

}  // namespace
