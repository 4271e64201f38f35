#pragma once

#include <cstdint>
#include <cstdio>

// The process-wide log stream; null while no log is open. The application
// opens and closes it; everything else only writes through a_log.
extern FILE* logFile;

// Writes one time-stamped line "hh:mm:ss.mmm\t<text>\n" and flushes it.
// Does nothing while no log is open.
void a_log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes "hh:mm:ss.mmm\t<text>\n" for a moment `elapsedMs` milliseconds after
// start-up to `stream` and flushes it. a_log calls it with one reading of
// kernel_timer; it is public so that the stamp of any moment can be checked.
void a_writeLogLine(FILE* stream, uint64_t elapsedMs, const char* text);

// "(file, line N)" with the part of `file` after its last backslash. The
// result lives in a shared buffer that the next call overwrites.
const char* __a_dbg(const char* file, unsigned line);

// Logs "function: expression (file, line N)" when `ok` is false.
// Returns `ok` so that callers can branch on it.
bool a_soft_check(bool ok, const char* function, const char* expression, const char* file, unsigned line);

// Logs like a_soft_check and then throws aException when `ok` is false.
void a_hard_check(bool ok, const char* function, const char* expression, const char* file, unsigned line);

// Soft assertion: logs and goes on.
#define a_assert(expr) a_soft_check(static_cast<bool>(expr), __func__, #expr, __FILE__, __LINE__)
// Soft assertion with the function and expression texts spelled out.
#define a_assert_named(ok, function, expression) \
    a_soft_check(static_cast<bool>(ok), function, expression, __FILE__, __LINE__)
// Hard check: logs and throws aException.
#define a_verify(expr) a_hard_check(static_cast<bool>(expr), __func__, #expr, __FILE__, __LINE__)
