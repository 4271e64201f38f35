#pragma once

#include <string>
#include <vector>

namespace vorn_test {

// A fresh folder under the temporary folder, removed with its contents.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder's path, without a trailing '/'.
    const std::string& path() const { return m_path; }
    // path() + "/" + relative
    std::string operator/(const std::string& relative) const { return m_path + "/" + relative; }

    // Writes a file below the folder, creating the folders on its way.
    void write(const std::string& relative, const std::string& contents) const;

private:
    std::string m_path;
};

void writeFile(const std::string& path, const std::string& contents);
std::string readFile(const std::string& path);

// The names of a data file's list value ("A, B,C D"), split at commas and
// blanks.
std::vector<std::string> namesOf(const std::string& value);

// The checkout the tests were built from (its data/, tools/, scripts/).
const std::string& sourceDir();
bool exists(const std::string& path);
void makeDirs(const std::string& path);

// Runs a shell command in `dir`; fails the test when it does not exit with 0.
void run(const std::string& dir, const std::string& command);

// What a shell command wrote to its standard output, and its exit status
// (-1 when it did not exit normally or could not start).
struct CommandRun {
    int status = -1;
    std::string out;
};
CommandRun capture(const std::string& command);

// Opens the engine log on a temporary file for the life of the object and
// reads back the texts of the lines written (without their time stamps).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    // The raw contents of the log file.
    std::string raw() const;
    bool contains(const std::string& fragment) const;
    size_t count(const std::string& fragment) const;
    void clear();

private:
    std::string m_path;
};

}  // namespace vorn_test
