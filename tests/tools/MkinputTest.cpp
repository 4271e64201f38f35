// The input script compiler (tools/mkinput) run for real; what it writes is
// played back through the engine's own input server.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/MacInput.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"
#include "vorn/input/aInputServer.h"

using vorn_test::TempDir;

namespace {

using ToolRun = vorn_test::CommandRun;  // output holds standard output and error

// Appends 2>&1 so standard error lands in the same captured text as standard output. The error
// tests compare that text whole, so a diagnostic counts whichever stream mkinput prints it on.
ToolRun shell(const std::string& command) { return vorn_test::capture(command + " 2>&1"); }

// Runs the compiler on one script and one output path, each wrapped in single quotes for the
// shell. The status and captured text come back from shell as they are.
ToolRun mkinput(const std::string& script, const std::string& output) {
    return shell(std::string("'") + VORN_MKINPUT + "' '" + script + "' '" + output + "'");
}

// What the input server says about one frame of a playback.
struct FrameState {
    // The per-button values the server reports. In the expected tables, 2 is the frame a button
    // goes down, 3 each frame it stays down, 1 the frame it comes up and 0 up, so a one-frame
    // click reads 2 and then 1.
    int button0 = 0, button1 = 0;
    int x = 0, y = 0;
    // Movement since the previous frame. The first move from 0,0 to 100,200 shows dx 100 and dy
    // 200, and the drag from 100,200 to 300,400 shows 200, 200. A frame without a move shows 0, 0.
    int dx = 0, dy = 0;
    // Keeping only those slots lets a frame with every key up be written as {}. Two maps compare
    // equal only when the same slots hold the same states.
    std::map<int, int> keys;  // slots not in KEY_UP
    // The defaulted comparison checks every field, the key map included, so EXPECT_EQ can compare
    // whole frames.
    bool operator==(const FrameState&) const = default;
};

// Gives gtest a readable form of a frame, so a failed comparison prints buttons, position,
// movement and held keys rather than raw bytes.
std::ostream& operator<<(std::ostream& os, const FrameState& f) {
    os << "buttons " << f.button0 << " " << f.button1 << ", at " << f.x << " " << f.y << ", moved " << f.dx << " "
       << f.dy << ", keys {";
    for (const auto& [k, s] : f.keys) os << " " << k << ":" << s;
    return os << " }";
}

// Counts calls of the playback-end callback. It is global because the callback handed over in play
// captures nothing, and play sets it back to 0 before each playback.
int g_ends = 0;

// Plays `file` to its end; the states of every frame it held.
std::vector<FrameState> play(const std::string& file) {
    // Clears the faked platform input before the server is made, and again before returning, so
    // state left by one playback or test cannot show in the next.
    MacResetInput();
    // No expected frame uses 777,555, so a frame carrying it would fail the comparison.
    MacSetWindowMouse(777, 555);  // the live mouse must not show through
    aInputServer input;
    g_ends = 0;
    input.setPlaybackEnd([] { ++g_ends; });
    std::vector<FrameState> frames;
    // If the file cannot be started, the empty vector comes back and the caller fails on the frame
    // count instead.
    if (!input.startPlaybackFromFile(file)) return frames;
    // The guard stops after 10000 reads, so a playback that never leaves the playing mode ends the
    // loop instead of hanging the test.
    for (int guard = 0; guard < 10000; ++guard) {
        input.readEvents();
        // The read that leaves the playing mode ends the loop before its state is taken. The
        // vector therefore holds only frames read while playing, and the tests expect as many as
        // mkinput reported.
        if (input.getRecordMode() != aInputServer::kPlaying) break;
        FrameState f;
        f.button0 = input.getMouseButtonState(0);
        f.button1 = input.getMouseButtonState(1);
        input.getMouseCursorPos(f.x, f.y);
        f.dx = input.getMouseDx();
        f.dy = input.getMouseDy();
        // All 256 slots are scanned and only those not in KEY_UP are kept, in line with the map's
        // rule.
        for (int k = 0; k < 256; ++k)
            if (input.getKeyState(k) != KEY_UP) f.keys[k] = input.getKeyState(k);
        frames.push_back(f);
    }
    MacResetInput();
    return frames;
}

TEST(Mkinput, ScriptsPlayBackFrameByFrame) {
    const struct {
        const char* name;
        std::string script;
        std::vector<FrameState> frames;
    } cases[] = {
        {"every command",
         "# a comment, then a blank line\n"
         "\n"
         "wait 2\n"
         "move 100 200\n"
         "click\n"
         "press\n"
         "move 300 400\n"
         "release\n"
         "rclick 3\n"
         "key 36\n"
         "keydown 56\n"
         "keyup 56\n"
         "  type aB!  \r\n",
         {
             {},
             {},
             {0, 0, 100, 200, 100, 200, {}},  // the move shows in the movement too
             {2, 0, 100, 200, 0, 0, {}},      // click: down for one frame
             {1, 0, 100, 200, 0, 0, {}},
             {2, 0, 100, 200, 0, 0, {}},  // press, then a drag
             {3, 0, 300, 400, 200, 200, {}},
             {1, 0, 300, 400, 0, 0, {}},
             {0, 2, 300, 400, 0, 0, {}},  // rclick held three frames
             {0, 3, 300, 400, 0, 0, {}},
             {0, 3, 300, 400, 0, 0, {}},
             {0, 1, 300, 400, 0, 0, {}},
             {0, 0, 300, 400, 0, 0, {{36, 2}}},  // key Return
             {0, 0, 300, 400, 0, 0, {{36, 1}}},
             {0, 0, 300, 400, 0, 0, {{56, 2}}},  // keydown, keyup Shift
             {0, 0, 300, 400, 0, 0, {{56, 1}}},
             {0, 0, 300, 400, 0, 0, {{0, 2}}},  // 'a'
             {0, 0, 300, 400, 0, 0, {{0, 1}}},
             {0, 0, 300, 400, 0, 0, {{56, 2}}},  // 'B': Shift first
             {0, 0, 300, 400, 0, 0, {{56, 3}, {11, 2}}},
             {0, 0, 300, 400, 0, 0, {{56, 1}, {11, 1}}},
             {0, 0, 300, 400, 0, 0, {{56, 2}}},  // '!': Shift and 1
             {0, 0, 300, 400, 0, 0, {{56, 3}, {18, 2}}},
             {0, 0, 300, 400, 0, 0, {{56, 1}, {18, 1}}},
         }},
        // Control with button 0 is button 1 as well, as in a live run; the
        // same key typed twice goes up in between.
        {"control-click and repeated keys",
         "keydown 59\nclick 2\nkeyup 59\ntype ll\ntype +\n",
         {
             {0, 0, 0, 0, 0, 0, {{59, 2}}},
             {2, 2, 0, 0, 0, 0, {{59, 3}}},
             {3, 3, 0, 0, 0, 0, {{59, 3}}},
             {1, 1, 0, 0, 0, 0, {{59, 3}}},
             {0, 0, 0, 0, 0, 0, {{59, 1}}},
             {0, 0, 0, 0, 0, 0, {{37, 2}}},
             {0, 0, 0, 0, 0, 0, {{37, 1}}},
             {0, 0, 0, 0, 0, 0, {{37, 2}}},
             {0, 0, 0, 0, 0, 0, {{37, 1}}},
             {0, 0, 0, 0, 0, 0, {{56, 2}}},  // '+' is Shift and '=', not the keypad
             {0, 0, 0, 0, 0, 0, {{56, 3}, {24, 2}}},
             {0, 0, 0, 0, 0, 0, {{56, 1}, {24, 1}}},
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.write("s.txt", c.script);
        // On success mkinput prints the output path and its frame count, for example 24 frames for
        // the first case (2 waits, 1 move, 2 click, 3 press-drag-release, 4 rclick, 2 key, 2
        // keydown-keyup, 2 for a, 3 for B, 3 for !).
        const ToolRun run = mkinput(dir / "s.txt", dir / "s.input");
        ASSERT_EQ(run.status, 0) << run.out;
        EXPECT_EQ(run.out, dir / "s.input" + ": " + std::to_string(c.frames.size()) + " frames\n");
        // The program runs count their scripts' frames the same way.
        EXPECT_EQ(vorn_test::scriptFrames(c.script), c.frames.size());

        const std::vector<FrameState> played = play(dir / "s.input");
        // Playing the whole file must call the end callback exactly once.
        EXPECT_EQ(g_ends, 1);
        ASSERT_EQ(played.size(), c.frames.size());
        for (size_t i = 0; i < played.size(); ++i) EXPECT_EQ(played[i], c.frames[i]) << "frame " << i;
    }
}

// Each bad script must make mkinput exit with status 1 and print one line of the form path:line:
// message, or path: message when no single line is to blame. It must also leave no output file.
TEST(Mkinput, ErrorsNameTheLineAndWriteNothing) {
    const struct {
        std::string script;
        std::string message;
    } cases[] = {
        {"wait 2\njump 3\n", ":2: unknown command \"jump\""},
        {"wait 0\n", ":1: the number of frames must be a whole number from 1 to 1000000, not \"0\""},
        {"wait 1000001\n", ":1: the number of frames must be a whole number from 1 to 1000000, not \"1000001\""},
        {"wait 3x\n", ":1: the number of frames must be a whole number from 1 to 1000000, not \"3x\""},
        {"wait\n", ":1: wait takes 1 value, not 0"},
        {"wait 1 2\n", ":1: wait takes 1 value, not 2"},
        {"move 1024 0\n", ":1: move needs X from 0 to 1023 and Y from 0 to 767, not \"1024 0\""},
        {"move 0 768\n", ":1: move needs X from 0 to 1023 and Y from 0 to 767, not \"0 768\""},
        {"move -1 5\n", ":1: move needs X from 0 to 1023 and Y from 0 to 767, not \"-1 5\""},
        {"move 10\n", ":1: move takes 2 values, not 1"},
        {"click 0\n", ":1: the number of frames held must be a whole number from 1 to 1000000, not \"0\""},
        {"rclick 1 2\n", ":1: rclick takes 0 or 1 value, not 2"},
        {"press now\n", ":1: press takes 0 values, not 1"},
        {"press\nclick\n", ":2: button 0 is down (press without release)"},
        {"press\npress\n", ":2: button 0 is already down (press without release)"},
        {"release\n", ":1: button 0 is not down (release without press)"},
        {"key 128\n", ":1: key code must be a whole number from 0 to 127, not \"128\""},
        {"key Return\n", ":1: key code must be a whole number from 0 to 127, not \"Return\""},
        {"key 58\n", ":1: key code 58 has no key state of its own (the input server does not tell it apart)"},
        {"keyup 36\n", ":1: key 36 is not down (keyup without keydown)"},
        {"keydown 36\nkey 36\n", ":2: key 36 is already down (keydown without keyup)"},
        {"keydown 0\ntype a\n", ":2: key 0 is held (keydown without keyup)"},
        {"keydown 56\ntype a\n", ":2: 'a' needs Shift up, but Shift is held"},
        {"type caf\xC3\xA9\n", ":1: no key types the character 0xC3"},
        {"type   \n", ":1: type needs the text to type"},
        {"# only a comment\n\n", ": the script makes no frames"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        dir.write("s.txt", c.script);
        const ToolRun run = mkinput(dir / "s.txt", dir / "s.input");
        EXPECT_EQ(run.status, 1) << c.script;
        EXPECT_EQ(run.out, dir / "s.txt" + c.message + "\n") << c.script;
        // The output path must not exist afterwards, even for a script that fails on a late line.
        EXPECT_FALSE(vorn_test::exists(dir / "s.input")) << c.script;
    }
}

TEST(Mkinput, StandardInputUsageAndUnwritableOutput) {
    TempDir dir;
    // A script path of - reads standard input, and its messages name (stdin) where a file's
    // messages would name its path.
    ToolRun run = shell("printf 'wait 1\\nfly\\n' | '" + std::string(VORN_MKINPUT) + "' - '" + dir / "s.input" + "'");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "(stdin):2: unknown command \"fly\"\n");

    run = shell("printf 'wait 3\\n' | '" + std::string(VORN_MKINPUT) + "' - '" + dir / "s.input" + "'");
    EXPECT_EQ(run.status, 0) << run.out;
    // wait 3 compiles to three frames, so playback yields three states.
    EXPECT_EQ(play(dir / "s.input").size(), 3u);

    dir.write("s.txt", "wait 1\n");
    // An output in a folder that does not exist fails with status 1 and a mkinput: message, as
    // does a script that cannot be read.
    run = mkinput(dir / "s.txt", dir / "no/such/folder/s.input");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "mkinput: cannot write " + dir / "no/such/folder/s.input" + "\n");
    run = mkinput(dir / "missing.txt", dir / "s.input");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "mkinput: cannot read " + dir / "missing.txt" + "\n");

    // No arguments, or three, give status 2, which differs from the status 1 of a bad script.
    // --help gives 0 and lists the type command.
    EXPECT_EQ(shell(std::string("'") + VORN_MKINPUT + "'").status, 2);
    EXPECT_EQ(shell(std::string("'") + VORN_MKINPUT + "' a b c").status, 2);
    run = shell(std::string("'") + VORN_MKINPUT + "' --help");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("type TEXT"), std::string::npos);
}

}  // namespace
