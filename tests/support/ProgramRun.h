#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "support/Picture.h"
#include "support/TestSupport.h"

namespace vorn_test {

// The real program (kbv) run as the end-to-end tests run it: under the
// test run's display, in a window, on the data tree, with a temporary user
// data folder (XDG_DATA_HOME), a fixed frame time, a seed, no need of a
// focus event, and its input played back from a script (tools/mkinput).
// The program's standard output and error are kept; they show in the
// failure message when the run has to be killed.
//
// A busy machine can make a run many times slower than a quiet one, so a
// run is not ended by the clock alone: the program keeps the count of its
// frames in a file (--frame-count), and the run is killed as hung when it
// draws no new frame and logs nothing for the stall limit (a minute), or
// when it goes on for ten times its time limit. The failure says which
// frame it reached.
//
//     ProgramRun run;
//     run.ownHome().write("Game.ini", "...");
//     run.setScript("wait 30\n");
//     run.screenshot(10, "ten.png");
//     run.run();
//     EXPECT_EQ(run.exitCode(), 0);
//
// Everything it makes goes when the object does.
class ProgramRun {
public:
    ProgramRun();
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // The data tree given with --home: the source tree's data/ folder, or
    // the run's own copy of it once ownHome() has made one.
    const std::string& home() const { return m_homePath; }
    // A copy of data/ that the test may change (settings, scripts) before
    // start(); made on the first call, and the run's data tree from then on.
    const TempDir& ownHome();
    // Another data tree for --home; an empty one leaves the option out.
    void setHome(const std::string& path) { m_homePath = path; }
    // In the run's own copy of Game.ini, the line `from` becomes `to`;
    // false when the settings hold no such line.
    bool changeSetting(const std::string& from, const std::string& to);
    // Starts with the user data (profiles, saved games; not the log) that an
    // earlier run left, as the next start of the same player would.
    void copyDataFrom(const ProgramRun& earlier);
    // The input script (tools/mkinput). Its playback ends the run; without
    // one the program reads no playback and runs until it is closed.
    void setScript(const std::string& text) { m_script = text; }
    void setSeed(unsigned seed) { m_seed = seed; }
    // Saves the picture of rendered frame `frame` as `name` in the run's
    // own folder; the path it will have.
    std::string screenshot(unsigned frame, const std::string& name);
    // Further program arguments.
    void addArgument(const std::string& argument) { m_extra.push_back(argument); }
    // Leaves out --windowed, so that the settings choose the display.
    void setWindowed(bool on) { m_windowed = on; }
    // An environment variable of the program ("NAME=value"), in place of
    // this process's.
    void setEnvironment(const std::string& entry) { m_environment.push_back(entry); }
    // How long the run takes at most on a quiet machine. A run that keeps
    // drawing frames may take ten times as long (a busy machine slows it
    // that much) before it is killed and the test fails; one that stops
    // drawing is killed after the stall limit.
    void setTimeout(double seconds) { m_timeout = seconds; }
    // How long the program may draw no new frame and log nothing before it
    // is taken for hung, killed, and the test fails.
    void setStallLimit(double seconds) { m_stallLimit = seconds; }
    // Runs another program in place of kbv, with the same arguments (a
    // stand-in that tests the harness itself).
    void setProgram(const std::string& path) { m_program = path; }

    // Makes the playback file and starts the program; fails the test (and
    // starts nothing) when the script does not compile.
    void start();
    // Waits for the program to end; when it stops drawing or goes on past
    // ten times the time limit it is killed and the test fails.
    void wait();
    // start() and wait().
    void run();

    // Waits, while the program runs, until the file `path` exists (a
    // screenshot tells that the frame loop got that far); false when the
    // program ended first, and false with a failure when it stopped drawing
    // or went on past ten times the time limit (wait() then kills it).
    bool waitForFile(const std::string& path) const;

    bool started() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }
    // The exit status; -1 before the end or when a signal ended it.
    int exitCode() const { return m_exitCode; }
    // What the program wrote to its standard output and error.
    std::string output() const;

    // The temporary XDG_DATA_HOME and the files the run left there (paths
    // relative to it, sorted).
    const std::string& dataHome() const { return m_data.path(); }
    std::vector<std::string> dataFiles() const;
    // The program's log, vorn.log in its user data folder, and its lines
    // without their time stamps.
    std::string log() const;
    std::vector<std::string> logLines() const;
    // Whether the log holds this line (its text after the time).
    bool hasLogLine(const std::string& line) const;
    // Log lines that report a failure (they name an error, or say that
    // something failed or cannot be done).
    std::vector<std::string> errorLines() const;
    // What the save inspector (tools/savedump) says about a file the run
    // left in its user data folder (a path relative to dataHome()), read
    // with the run's data tree (home()).
    std::string savedump(const std::string& relative) const;
    // The run's own folder (script, playback file, screenshots by name).
    const TempDir& folder() const { return m_folder; }
    // A screenshot made with screenshot(); empty when the file is not there.
    Picture loadScreenshot(const std::string& name) const { return Picture::load(m_folder / name); }

private:
    // What a wait saw last of the run's progress, and since when: since
    // the wait began, or since the progress last grew.
    struct Seen {
        std::chrono::steady_clock::time_point since;
        unsigned drawn = 0;
        unsigned frame = 0;
        uintmax_t logSize = 0;
    };
    // Brings `last` up to what the program shows now; then why the run must
    // not go on (a stall, or the outer limit), saying which frame it
    // reached, or nothing while it may.
    std::string hung(Seen& last) const;
    std::string logPath() const;

    std::string m_homePath;
    TempDir m_home;
    bool m_ownHome = false;
    TempDir m_data;
    TempDir m_folder;
    std::string m_script;
    unsigned m_seed = 1;
    std::vector<std::string> m_extra;
    std::vector<std::string> m_environment;
    bool m_windowed = true;
    double m_timeout = 90;
    double m_stallLimit = 60;
    std::string m_program;
    // When start() started the program.
    std::chrono::steady_clock::time_point m_started;
    pid_t m_pid = -1;
    int m_exitCode = -1;
};

// How many frames the input script (tools/mkinput's language) plays, so
// that a screenshot can be asked for where the script has got to rather
// than at a frame counted by hand. Blank lines and comments play none;
// `type` counts Shift's extra frame for the characters that need it.
unsigned scriptFrames(const std::string& script);

}  // namespace vorn_test
