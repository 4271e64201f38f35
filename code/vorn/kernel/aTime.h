#pragma once

#include <cstdint>

#include "vorn/kernel/aRoot.h"

// Milliseconds of the system's monotonic uptime clock (wraps after ~49 days).
uint32_t timeGetTime();

// Blocks the calling thread for `ms` milliseconds of the clock below.
void Sleep(unsigned ms);

// The clock that every timer, timeGetTime and Sleep read. The system's
// monotonic clock unless a test installs a clock of its own.
struct aClockSource {
    uint64_t (*nowNanoseconds)(void* context);
    void (*sleepMilliseconds)(void* context, unsigned ms);
    void* context;
};
// Installs `source` (copied); null puts the system clock back.
void aTime_setClockSource(const aClockSource* source);

// Frame and interval timer, in seconds or milliseconds since its last start.
class aTime : public aRoot {
public:
    // true: the millisecond clock; false: the high-resolution clock.
    explicit aTime(bool lowResolution = false);

    void start();
    float getTimePeriodInSec() const;
    uint32_t getTimePeriodInTick() const;
    // Busy-waits until `ms` milliseconds have passed since the call.
    void wait(unsigned ms) const;

    // Nanoseconds since the last start on the high-resolution clock (0 for the
    // millisecond clock's sub-millisecond part). The log uses it to read the
    // clock once per line.
    uint64_t getElapsedNanoseconds() const;

private:
    bool lowResolution;
    uint32_t startTick = 0;
    uint64_t startTime = 0;  // nanoseconds of the monotonic clock
};

// Process-wide timer started before main(); log time stamps count from it.
extern aTime kernel_timer;
