/*
 * Gives the tests temporary folders, file reading and writing, shell commands and a capture of the
 * engine log. TempDir makes a unique folder with mkdtemp and removes it whole when it goes. run()
 * first tries a per-process cache of plain ImageMagick pictures and otherwise hands the command to
 * the shell. LogCapture opens a temporary file as logFile and reads it back, keeping each line's
 * text after its first tab.
 */
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <regex>
#include <sstream>

#include "vorn/kernel/aLog.h"

namespace fs = std::filesystem;

namespace vorn_test {

TempDir::TempDir() {
    // mkdtemp fills in the six X's in place, so the template has to be a writable buffer; the
    // string's own data serves as one.
    std::string tmpl = (fs::temp_directory_path() / "vorn-test-XXXXXX").string();
    char* made = ::mkdtemp(tmpl.data());
    if (made == nullptr) throw std::runtime_error("mkdtemp failed");
    m_path = made;
}

TempDir::~TempDir() {
    std::error_code ec;
    // Folders a test made unwritable must not keep their contents alive.
    for (auto it = fs::recursive_directory_iterator(m_path, ec); !ec && it != fs::end(it); it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    // Errors land in ec, so the destructor never throws; whatever cannot be removed is left
    // behind.
    fs::remove_all(m_path, ec);
}

void TempDir::write(const std::string& relative, const std::string& contents) const {
    writeFile(*this / relative, contents);
}

void makeDirs(const std::string& path) { fs::create_directories(path); }

void writeFile(const std::string& path, const std::string& contents) {
    const fs::path p(path);
    // Creating the parent folders lets write("a/b/c.txt") work on a fresh folder.
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    // This is checked after the write, so a failed open and a failed write both throw.
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> namesOf(const std::string& value) {
    std::vector<std::string> names;
    std::string name;
    // The appended comma flushes the last name, and runs of separators give no empty names: "A,
    // B,C D" yields A, B, C and D.
    for (const char c : value + ",") {
        if (c == ',' || c == ' ') {
            if (!name.empty()) names.push_back(name);
            name.clear();
        } else {
            name += c;
        }
    }
    return names;
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

namespace {

// The fixtures make the same plain pictures ("convert -size WxH xc:COLOUR
// [PNG32:]NAME.png") over and over, and starting ImageMagick costs far more
// than the picture: each is made once a process, then copied.
bool copyPlainPicture(const std::string& dir, const std::string& command) {
    static const std::regex plain(R"(convert -size \d+x\d+ xc:[^ ]+ (PNG32:)?([A-Za-z0-9_.-]+\.png))");
    std::smatch match;
    if (!std::regex_match(command, match, plain)) return false;
    static std::mutex lock;
    static TempDir made;
    static std::map<std::string, std::string> pictures;
    const std::lock_guard<std::mutex> held(lock);
    // The recipe is the command up to the file name. "convert -size 4x4 xc:red PNG32:a.png" gives
    // "convert -size 4x4 xc:red PNG32:", so the same picture asked for under two names is rendered
    // once.
    const std::string recipe = command.substr(0, static_cast<size_t>(match.position(2)));
    auto it = pictures.find(recipe);
    if (it == pictures.end()) {
        // Numbering by the map's size gives each recipe its own file in `made`.
        const std::string name = "picture" + std::to_string(pictures.size()) + ".png";
        const std::string full = "cd '" + made.path() + "' && " + recipe + name + " >/dev/null 2>&1";
        // False sends the caller back to running the whole command in dir, where a failure is
        // reported.
        if (std::system(full.c_str()) != 0) return false;
        it = pictures.emplace(recipe, made / name).first;
    }
    std::error_code error;
    fs::copy_file(it->second, dir + "/" + match[2].str(), fs::copy_options::overwrite_existing, error);
    return !error;
}

}  // namespace

void run(const std::string& dir, const std::string& command) {
    if (copyPlainPicture(dir, command)) return;
    const std::string full = "cd '" + dir + "' && " + command + " >/dev/null 2>&1";
    const int rc = std::system(full.c_str());
    // ASSERT_EQ returns only from this function; the failure is recorded on the current test.
    ASSERT_EQ(rc, 0) << "command failed: " << command;
}

CommandRun capture(const std::string& command) {
    CommandRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    const int status = ::pclose(pipe);
    // A run ended by a signal, or whose pclose fails, reports -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

LogCapture::LogCapture() {
    std::string tmpl = (fs::temp_directory_path() / "vorn-log-XXXXXX").string();
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) throw std::runtime_error("mkstemp failed");
    m_path = tmpl;
    logFile = ::fdopen(fd, "w+");
}

LogCapture::~LogCapture() {
    if (logFile != nullptr) std::fclose(logFile);
    logFile = nullptr;
    std::remove(m_path.c_str());
}

std::string LogCapture::raw() const {
    // Flushing first makes the bytes still buffered in logFile part of what is read.
    if (logFile != nullptr) std::fflush(logFile);
    return readFile(m_path);
}

std::vector<std::string> LogCapture::lines() const {
    std::vector<std::string> out;
    std::istringstream in(raw());
    std::string line;
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        // A line without a tab is kept whole.
        out.push_back(tab == std::string::npos ? line : line.substr(tab + 1));
    }
    return out;
}

bool LogCapture::contains(const std::string& fragment) const { return count(fragment) > 0; }

size_t LogCapture::count(const std::string& fragment) const {
    size_t n = 0;
    for (const std::string& line : lines())
        if (line.find(fragment) != std::string::npos) ++n;
    return n;
}

void LogCapture::clear() {
    if (logFile != nullptr) {
        std::fflush(logFile);
        // If truncating fails, the position is left alone. After a truncation, rewinding makes the
        // next write start at 0 instead of leaving a gap before it.
        if (::ftruncate(fileno(logFile), 0) != 0) return;
        std::rewind(logFile);
    }
}

}  // namespace vorn_test

namespace vorn_test {

const std::string& sourceDir() {
    // The path is fixed at build time and copied once, on the first call.
    static const std::string dir = VORN_SOURCE_DIR;
    return dir;
}

}  // namespace vorn_test
