/*
 * Supplies the engine's clock. Every reading and sleep goes through the source in g_clock, which
 * is the system monotonic clock unless aTime_setClockSource installs another. An aTime measures
 * from its start() either in whole milliseconds through timeGetTime (low resolution) or in
 * nanoseconds. kernel_timer is the process-wide timer that stamps log lines.
 */
#include "vorn/kernel/aTime.h"

#include <time.h>

#include <atomic>

namespace {

uint64_t systemNanoseconds(void*) {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Whole seconds are scaled to nanoseconds and the fraction is added. The clock is monotonic,
    // so changes to the wall clock do not move it.
    return static_cast<uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<uint64_t>(ts.tv_nsec);
}

void systemSleep(void*, unsigned ms) {
    // Sleep until a deadline so that interruptions do not shorten the wait.
    timespec until{};
    clock_gettime(CLOCK_MONOTONIC, &until);
    until.tv_sec += ms / 1000;
    until.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
    // Carry: a tv_nsec of 900000000 plus 250 ms gives 1150000000, so one second moves into tv_sec
    // and 150000000 remains.
    if (until.tv_nsec >= 1000000000L) {
        until.tv_sec += 1;
        until.tv_nsec -= 1000000000L;
    }
    // An interrupted sleep returns nonzero. Because the deadline is absolute, the loop then sleeps
    // only for the time that remains.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) != 0) {}
}

const aClockSource kSystemClock{systemNanoseconds, systemSleep, nullptr};
aClockSource g_installed = kSystemClock;
std::atomic<const aClockSource*> g_clock{&kSystemClock};

uint64_t monotonicNanoseconds() {
    const aClockSource* c = g_clock.load(std::memory_order_acquire);
    return c->nowNanoseconds(c->context);
}

}  // namespace

void aTime_setClockSource(const aClockSource* source) {
    if (source == nullptr) {
        g_clock.store(&kSystemClock, std::memory_order_release);
        return;
    }
    // The source is copied, so the caller's struct need not outlive the call. A null source
    // restores the system clock.
    g_installed = *source;
    g_clock.store(&g_installed, std::memory_order_release);
}

void Sleep(unsigned ms) {
    const aClockSource* c = g_clock.load(std::memory_order_acquire);
    c->sleepMilliseconds(c->context, ms);
}

// Constructed before other static objects so that early log lines have a base.
__attribute__((init_priority(101))) aTime kernel_timer(false);

// The result is cut to 32 bits and wraps after about 49.7 days. The unsigned subtractions in the
// low-resolution paths still yield the right difference across one wrap.
uint32_t timeGetTime() { return static_cast<uint32_t>(monotonicNanoseconds() / 1000000ull); }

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
    // A clock reading earlier than the start, as after switching sources, yields 0 instead of a
    // wrapped huge value.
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
    // The value is clamped to the uint32_t range before converting, since converting an
    // out-of-range double is undefined.
    if (ms >= 4294967295.0) return 4294967295u;
    return static_cast<uint32_t>(ms);
}

void aTime::wait(unsigned ms) const {
    const uint64_t until = monotonicNanoseconds() + static_cast<uint64_t>(ms) * 1000000ull;
    // This busy-waits on the clock instead of sleeping, so the thread keeps the CPU for the whole
    // wait.
    while (monotonicNanoseconds() < until) {}
}
