#include "vorn/kernel/aTime.h"

#include <time.h>

namespace {

uint64_t monotonicNanoseconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<uint64_t>(ts.tv_nsec);
}

}  // namespace

// Constructed before other static objects so that early log lines have a base.
__attribute__((init_priority(101))) aTime kernel_timer(false);

uint32_t timeGetTime() {
    return static_cast<uint32_t>(monotonicNanoseconds() / 1000000ull);
}

aTime::aTime(bool lowRes) : lowResolution(lowRes) { start(); }

void aTime::start() {
    if (lowResolution)
        startTick = timeGetTime();
    else
        startTime = monotonicNanoseconds();
}

uint64_t aTime::getElapsedNanoseconds() const {
    if (lowResolution) return static_cast<uint64_t>(timeGetTime() - startTick) * 1000000ull;
    const uint64_t now = monotonicNanoseconds();
    return now >= startTime ? now - startTime : 0;
}

float aTime::getTimePeriodInSec() const {
    if (lowResolution) return static_cast<float>(timeGetTime() - startTick) / 1000.0f;
    return static_cast<float>(static_cast<double>(getElapsedNanoseconds()) * 1e-9);
}

uint32_t aTime::getTimePeriodInTick() const {
    if (lowResolution) return timeGetTime() - startTick;
    const double ms = 1000.0 * static_cast<double>(getTimePeriodInSec());
    if (ms <= 0.0) return 0;
    if (ms >= 4294967295.0) return 4294967295u;
    return static_cast<uint32_t>(ms);
}

void aTime::wait(unsigned ms) const {
    const uint64_t until = monotonicNanoseconds() + static_cast<uint64_t>(ms) * 1000000ull;
    while (monotonicNanoseconds() < until) {
    }
}
