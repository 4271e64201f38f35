#include "vorn/kernel/aLog.h"

#include <cstdarg>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include "vorn/kernel/aException.h"
#include "vorn/kernel/aRoot.h"
#include "vorn/kernel/aTime.h"

FILE* logFile = nullptr;

namespace {

// The engine logs almost only from the main thread, but the sound and music
// threads may log too; one lock keeps lines whole.
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}

void writeLine(const char* text) {
    // One clock reading per line, so seconds and milliseconds always agree.
    a_writeLogLine(logFile, kernel_timer.getElapsedNanoseconds() / 1000000u, text);
}

}  // namespace

void a_writeLogLine(FILE* stream, uint64_t elapsedMs, const char* text) {
    const uint64_t s = elapsedMs / 1000u;
    const int ms = static_cast<int>(elapsedMs % 1000u);
    std::fprintf(stream, "%.2i:%.2i:%.2i.%.3i\t%s\n", static_cast<int>(s / 3600), static_cast<int>((s % 3600) / 60),
                 static_cast<int>((s % 3600) % 60), ms, text);
    std::fflush(stream);
}

void a_log(const char* format, ...) {
    std::lock_guard<std::mutex> lock(logMutex());
    if (logFile == nullptr) return;
    if (format == nullptr) {
        writeLine("a_log. NULL log string");
        return;
    }
    char buffer[2000];
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) {
        va_end(copy);
        return;
    }
    if (static_cast<size_t>(n) < sizeof buffer) {
        va_end(copy);
        writeLine(buffer);
        return;
    }
    // A longer text gets a buffer of its own rather than being cut. Logging
    // never fails its caller, so a text too large to hold is dropped.
    try {
        std::vector<char> big(static_cast<size_t>(n) + 1);
        std::vsnprintf(big.data(), big.size(), format, copy);
        writeLine(big.data());
    } catch (const std::bad_alloc&) {}
    va_end(copy);
}

void aRoot::writeLog(const char* text) {
    std::lock_guard<std::mutex> lock(logMutex());
    if (logFile == nullptr) return;
    writeLine(text != nullptr ? text : "");
}

const char* __a_dbg(const char* file, unsigned line) {
    static char position[300];
    const char* name = file != nullptr ? file : "";
    if (const char* slash = std::strrchr(name, '\\')) name = slash + 1;
    std::snprintf(position, sizeof position, "(%s, line %u)", name, line);
    return position;
}

bool a_soft_check(bool ok, const char* function, const char* expression, const char* file, unsigned line) {
    if (!ok) a_log("%s: %s %s", function, expression, __a_dbg(file, line));
    return ok;
}

void a_hard_check(bool ok, const char* function, const char* expression, const char* file, unsigned line) {
    if (ok) return;
    const std::string where = __a_dbg(file, line);
    a_log("%s: %s %s", function, expression, where.c_str());
    throw aException(expression, function, where.c_str());
}
