#pragma once

#include <sys/types.h>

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
    // How long the run may take before it is killed and the test fails.
    void setTimeout(double seconds) { m_timeout = seconds; }

    // Makes the playback file and starts the program; fails the test (and
    // starts nothing) when the script does not compile.
    void start();
    // Waits for the program to end; past the timeout it is killed and the
    // test fails.
    void wait();
    // start() and wait().
    void run();

    // Waits, while the program runs, until the file `path` exists (a
    // screenshot tells that the frame loop got that far); false when the
    // program ended first or the timeout passed.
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
    // left in its user data folder (a path relative to dataHome()).
    std::string savedump(const std::string& relative) const;
    // The run's own folder (script, playback file, screenshots by name).
    const TempDir& folder() const { return m_folder; }
    // A screenshot made with screenshot(); empty when the file is not there.
    Picture loadScreenshot(const std::string& name) const { return Picture::load(m_folder / name); }

private:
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
    pid_t m_pid = -1;
    int m_exitCode = -1;
};

}  // namespace vorn_test
