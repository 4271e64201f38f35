#include "support/ProgramRun.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

extern char** environ;

namespace fs = std::filesystem;

namespace vorn_test {

namespace {

// Starts `args[0]` with `args` in the folder `dir`, with the environment
// `env` ("NAME=value" entries) and its standard output and error going to
// the file `outPath`; the child's id, or -1.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& outPath,
            const std::string& dir) {
    // Everything the child needs is made before the fork: after it only
    // calls that are safe in a forked copy of a threaded process are made.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        if (::dup2(out, 1) < 0 || ::dup2(out, 2) < 0 || ::chdir(dir.c_str()) != 0) ::_exit(127);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(out);
    return child;
}

// The environment of this process with `overrides` ("NAME=value", the
// last of a name winning) in place of the variables they name.
std::vector<std::string> environmentWith(const std::vector<std::string>& overrides) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) env.push_back(*e);
    for (const std::string& entry : overrides) {
        const std::string prefix = entry.substr(0, entry.find('=') + 1);
        std::erase_if(env, [&](const std::string& e) { return e.compare(0, prefix.size(), prefix) == 0; });
        env.push_back(entry);
    }
    return env;
}

// A run that keeps drawing may take this many times its time limit: a
// machine at a load of many times its cores slows a run about that much.
constexpr double kBusyFactor = 10;

// The file in the run's folder where the program keeps its frame count.
const char* const kFrameCount = "frame-count.txt";

std::string seconds(double value) {
    std::ostringstream text;
    text << value << " s";
    return text.str();
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

ProgramRun::ProgramRun() : m_homePath(VORN_SOURCE_DIR "/data"), m_program(VORN_PROGRAM) {}

const TempDir& ProgramRun::ownHome() {
    if (!m_ownHome) {
        std::error_code ec;
        fs::copy(m_homePath, m_home.path(), fs::copy_options::recursive, ec);
        EXPECT_FALSE(ec) << "cannot copy " << m_homePath << ": " << ec.message();
        m_homePath = m_home.path();
        m_ownHome = true;
    }
    return m_home;
}

bool ProgramRun::changeSetting(const std::string& from, const std::string& to) {
    const std::string file = ownHome() / "Game.ini";
    std::string settings = readFile(file);
    const size_t at = settings.find(from);
    if (at == std::string::npos) return false;
    writeFile(file, settings.replace(at, from.size(), to));
    return true;
}

void ProgramRun::copyDataFrom(const ProgramRun& earlier) {
    // Not the log: the program adds to it, and this run's log is its own.
    for (const std::string& file : earlier.dataFiles()) {
        if (fs::path(file).filename() == "vorn.log") continue;
        std::error_code ec;
        fs::create_directories(fs::path(m_data / file).parent_path(), ec);
        fs::copy_file(earlier.m_data / file, m_data / file, fs::copy_options::overwrite_existing, ec);
        EXPECT_FALSE(ec) << "cannot copy " << file << ": " << ec.message();
    }
}

ProgramRun::~ProgramRun() {
    if (m_pid > 0 && m_exitCode == -1) {
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &status, 0);
        }
    }
}

std::string ProgramRun::screenshot(unsigned frame, const std::string& name) {
    const std::string path = m_folder / name;
    m_extra.insert(m_extra.end(), {"--screenshot", std::to_string(frame), path});
    return path;
}

void ProgramRun::start() {
    ASSERT_FALSE(started()) << "the program runs once";
    std::vector<std::string> args = {m_program, "--frame-time",         "0.0333",
                                     "--seed",  std::to_string(m_seed), "--assume-active"};
    if (!m_homePath.empty()) args.insert(args.begin() + 1, {"--home", m_homePath});
    if (m_windowed) args.push_back("--windowed");
    if (!m_script.empty()) {
        m_folder.write("script.txt", m_script);
        const std::string playback = m_folder / "script.input";
        const pid_t tool = spawn({VORN_MKINPUT, m_folder / "script.txt", playback}, environmentWith({}),
                                 m_folder / "mkinput.txt", m_folder.path());
        ASSERT_GT(tool, 0) << "cannot start " << VORN_MKINPUT;
        int status = 0;
        ASSERT_EQ(::waitpid(tool, &status, 0), tool);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the script does not compile: " << readFile(m_folder / "mkinput.txt");
        args.insert(args.end(), {"--play", playback});
    }
    // Only the pictures a test looks at are rasterized: the rest of a run
    // computes the same but costs far less.
    args.push_back("--draw-only-screenshots");
    args.insert(args.end(), {"--frame-count", m_folder / kFrameCount});
    args.insert(args.end(), m_extra.begin(), m_extra.end());
    std::vector<std::string> overrides = {"XDG_DATA_HOME=" + m_data.path(), "VORN_ALERTS=log"};
    overrides.insert(overrides.end(), m_environment.begin(), m_environment.end());
    m_started = std::chrono::steady_clock::now();
    m_pid = spawn(args, environmentWith(overrides), m_folder / "output.txt", m_folder.path());
    ASSERT_GT(m_pid, 0) << "cannot start " << m_program;
}

std::string ProgramRun::hung(Seen& last) const {
    const auto now = std::chrono::steady_clock::now();
    // Looked at before judging: a watcher that a busy machine kept waiting
    // sees the frames drawn meanwhile first.
    std::istringstream counts(readFile(m_folder / kFrameCount));
    unsigned frame = 0, drawn = 0;
    // A count read while the program writes it may come out short: only a
    // count that reads whole and grew is taken.
    if (counts >> frame >> drawn && drawn > last.drawn) {
        last.frame = frame;
        last.drawn = drawn;
        last.since = now;
    }
    std::error_code ec;
    const uintmax_t logSize = fs::file_size(logPath(), ec);
    if (!ec && logSize != last.logSize) {
        // Lines logged are progress too: the start before the first frame
        // draws nothing for seconds.
        last.logSize = logSize;
        last.since = now;
    }
    const std::string reached = last.drawn == 0 ? "it had drawn no frame"
                                                : "it had reached frame " + std::to_string(last.frame) + ", " +
                                                      std::to_string(last.drawn) + " frames drawn in all";
    if (now - last.since > std::chrono::duration<double>(m_stallLimit))
        return "the program drew no new frame and logged nothing for " + seconds(m_stallLimit) + " (" + reached + ")";
    if (now - m_started > std::chrono::duration<double>(kBusyFactor * m_timeout))
        return "the program did not end within " + seconds(kBusyFactor * m_timeout) + ", ten times its time limit, " +
               "though it went on drawing (" + reached + ")";
    return "";
}

void ProgramRun::wait() {
    ASSERT_TRUE(started()) << "the program was not started";
    if (m_exitCode != -1) return;
    Seen seen{std::chrono::steady_clock::now()};
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
        ASSERT_GE(done, 0) << "waitpid failed";
        if (done == m_pid) break;
        const std::string why = hung(seen);
        if (!why.empty()) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &status, 0);
            m_pid = -m_pid;  // gone: the destructor has nothing to end
            FAIL() << why << " and was killed; its output:\n" << output() << "\nits log:\n" << log();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (WIFEXITED(status))
        m_exitCode = WEXITSTATUS(status);
    else
        ADD_FAILURE() << "the program ended by signal " << WTERMSIG(status) << "; its output:\n" << output();
}

bool ProgramRun::waitForFile(const std::string& path) const {
    if (!started()) return false;
    Seen seen{std::chrono::steady_clock::now()};
    for (;;) {
        if (exists(path)) return true;
        // Whether it has ended, leaving it to wait() to collect.
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(m_pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0)
            return false;
        const std::string why = hung(seen);
        if (!why.empty()) {
            ADD_FAILURE() << why << " while " << path << " was awaited; its output:\n" << output();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void ProgramRun::run() {
    start();
    if (::testing::Test::HasFatalFailure()) return;
    wait();
}

std::string ProgramRun::savedump(const std::string& relative) const {
    const std::string out = m_folder / "savedump.txt";
    // The run's data tree gives the scene objects their kinds, as the program
    // read them.
    std::vector<std::string> command{VORN_SAVEDUMP};
    if (fs::is_directory(fs::path(m_homePath) / "GameData")) command.insert(command.end(), {"--data", m_homePath});
    command.push_back(m_data / relative);
    const pid_t tool = spawn(command, environmentWith({}), out, m_folder.path());
    if (tool <= 0) return "cannot start " VORN_SAVEDUMP;
    int status = 0;
    ::waitpid(tool, &status, 0);
    return readFile(out);
}

std::string ProgramRun::output() const { return readFile(m_folder / "output.txt"); }

std::vector<std::string> ProgramRun::dataFiles() const {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(m_data.path(), ec); !ec && it != fs::end(it); it.increment(ec))
        if (it->is_regular_file()) files.push_back(fs::relative(it->path(), m_data.path()).string());
    std::sort(files.begin(), files.end());
    return files;
}

std::string ProgramRun::logPath() const { return m_data / "Brasswick Studio/KBV/vorn.log"; }

std::string ProgramRun::log() const { return readFile(logPath()); }

std::vector<std::string> ProgramRun::logLines() const {
    std::vector<std::string> lines;
    std::istringstream in(log());
    for (std::string line; std::getline(in, line);) {
        const size_t tab = line.find('\t');
        lines.push_back(tab == std::string::npos ? line : line.substr(tab + 1));
    }
    return lines;
}

bool ProgramRun::hasLogLine(const std::string& line) const {
    const std::vector<std::string> lines = logLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::vector<std::string> ProgramRun::errorLines() const {
    std::vector<std::string> errors;
    for (const std::string& line : logLines()) {
        const std::string text = lower(line);
        for (const char* word : {"error", "fail", "cannot", "could not"}) {
            if (text.find(word) != std::string::npos) {
                errors.push_back(line);
                break;
            }
        }
    }
    return errors;
}

unsigned scriptFrames(const std::string& script) {
    static const std::string kShifted = "~!@#$%^&*()_+{}|:\"<>?";
    unsigned frames = 0;
    bool shiftHeld = false;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        std::istringstream words(line.substr(start));
        std::string command;
        words >> command;
        if (command == "type") {
            std::string text = line.substr(start + command.size());
            text.erase(0, text.find_first_not_of(" \t"));
            while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
                text.pop_back();
            for (unsigned char c : text) {
                const bool shift = std::isupper(c) || kShifted.find(static_cast<char>(c)) != std::string::npos;
                frames += shift && !shiftHeld ? 3 : 2;
            }
            continue;
        }
        unsigned n = 0;
        std::string argument;
        if (command == "wait") {
            words >> n;
        } else if (command == "click" || command == "rclick") {
            n = 1;
            words >> n;
            ++n;  // the frame the button comes up
        } else if (command == "key") {
            n = 2;
        } else if (command == "keydown" || command == "keyup") {
            n = 1;
            if (words >> argument && argument == "56") shiftHeld = command == "keydown";
        } else {
            n = 1;  // move, press, release
        }
        frames += n;
    }
    return frames;
}

}  // namespace vorn_test
