#pragma once

#include <string>
#include <vector>

// The application's command line split into arguments. Argument 0 is always
// "invalid"; arguments are separated by blanks, and double quotes enclose an
// argument that holds blanks. At most 63 arguments are taken.
class aCmdLine {
public:
    // Splits the application object's command line (logs when there is no
    // application object and keeps an empty line).
    aCmdLine();
    // Splits `text`.
    explicit aCmdLine(const std::string& text);
    ~aCmdLine();

    // The number of arguments, argument 0 included.
    int getArgc() const { return static_cast<int>(argv.size()); }
    // Argument `i`, or null when there is none.
    const char* getArgv(int i) const;

    static constexpr int kMaxArgs = 64;

private:
    void split();

    std::string text;
    std::vector<std::string> argv;
};
