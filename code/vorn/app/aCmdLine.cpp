/*
 * Splits a command line, taken from the application object or given as a string, into a vector of
 * arguments behind a placeholder argument 0, and hands them out by index with a bounds check.
 */
#include "vorn/app/aCmdLine.h"

#include "vorn/app/aApplication.h"
#include "vorn/kernel/aLog.h"

aCmdLine::aCmdLine() {
    if (aApplication* app = aApplication::GetInstance()) {
        if (const char* line = app->getCommandLine()) text = line;
    } else {
        a_log("aCmdLine. Error, aApplication object not created!");
    }
    split();
}

aCmdLine::aCmdLine(const std::string& line) : text(line) { split(); }

aCmdLine::~aCmdLine() = default;

const char* aCmdLine::getArgv(int i) const {
    if (i < 0 || i >= getArgc()) return nullptr;
    return argv[static_cast<size_t>(i)].c_str();
}

void aCmdLine::split() {
    argv.clear();
    // The placeholder counts toward kMaxArgs, so at most 63 real arguments are kept; an empty line
    // leaves only the placeholder, with getArgc() at 1.
    argv.emplace_back("invalid");
    const size_t end = text.size();
    size_t p = 0;
    while (getArgc() < kMaxArgs && p < end) {
        while (p < end && (text[p] == ' ' || text[p] == '\t')) ++p;

        if (p < end && text[p] == '"') {
            const size_t close = text.find('"', p + 1);
            if (close != std::string::npos) {
                // For run "my file" -v the arguments are run, my file and -v, without the quotes.
                argv.push_back(text.substr(p + 1, close - p - 1));
                p = close + 1;
                continue;
            }
            ++p;  // a quote that is never closed is dropped
        }
        // Blanks at the end of the line still give one (empty) last argument.
        const size_t sep = text.find_first_of(" \r\n\t", p);
        if (sep == std::string::npos) {
            argv.push_back(text.substr(p));
            break;
        }
        argv.push_back(text.substr(p, sep - p));
        p = sep + 1;
    }
}
