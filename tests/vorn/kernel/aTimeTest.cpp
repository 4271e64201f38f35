/*
 * Checks aTime's blocking wait and its period readers against std::chrono::steady_clock, in both
 * the high-resolution and the millisecond mode chosen by the constructor flag, along with the free
 * timeGetTime counter and the global kernel_timer. Each check either brackets the aTime calls with
 * steady_clock readings or compares aTime readings taken in sequence, so the bounds act as lower
 * limits that a loaded machine cannot break.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "vorn/kernel/aTime.h"

namespace {

using Clock = std::chrono::steady_clock;

// Gives elapsed time as a fractional millisecond count, so a wait compares against its
// whole-millisecond request without rounding: a 3.4 ms gap gives 3.4, which passes the check for
// 3.
double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

}  // namespace

TEST(aTime, WaitWaitsAtLeastTheGivenTime) {
    const aTime timer;
    for (unsigned ms : {0u, 1u, 3u, 7u}) {
        const Clock::time_point before = Clock::now();
        timer.wait(ms);
        EXPECT_GE(msSince(before), double(ms)) << ms;
    }
    // wait(0) returns at once; the bound leaves room for a busy machine.
    const Clock::time_point before = Clock::now();
    timer.wait(0);
    EXPECT_LT(msSince(before), 1000.0);
}

TEST(aTime, PeriodsGrowFromTheLastStart) {
    for (bool lowResolution : {false, true}) {
        SCOPED_TRACE(lowResolution ? "millisecond clock" : "high-resolution clock");
        aTime timer(lowResolution);
        timer.wait(5);
        // wait() does not restart the timer.
        const uint32_t ticks = timer.getTimePeriodInTick();
        const float seconds = timer.getTimePeriodInSec();
        EXPECT_GE(ticks, 5u);
        EXPECT_GE(seconds, 0.005f);
        // Ticks must be milliseconds, not a finer unit: after a 5 ms wait a reading of 5000 or
        // more would mean a wrong scale.
        EXPECT_LT(ticks, 5000u);

        timer.wait(2);
        EXPECT_GE(timer.getTimePeriodInTick(), ticks + 2);
        // Both readings keep growing from the same start; 0.0019 rather than 0.002 leaves room for
        // float rounding of the two seconds values.
        EXPECT_GE(timer.getTimePeriodInSec(), seconds + 0.0019f);

        timer.start();
        // start() moves the origin, so a reading taken at once must fall below the one taken after
        // more than 5 ms.
        EXPECT_LT(timer.getTimePeriodInTick(), ticks);
        EXPECT_LT(timer.getTimePeriodInSec(), seconds);
    }
}

TEST(aTime, SecondsAndTicksAgree) {
    for (bool lowResolution : {false, true}) {
        SCOPED_TRACE(lowResolution ? "millisecond clock" : "high-resolution clock");
        const aTime timer(lowResolution);
        timer.wait(4);
        const uint32_t ticksBefore = timer.getTimePeriodInTick();
        const float seconds = timer.getTimePeriodInSec();
        const uint32_t ticksAfter = timer.getTimePeriodInTick();
        // The seconds reading is bracketed by two tick readings, and the 1 ms slack on each side
        // covers ticks being whole milliseconds: ticks 4, 0.0047 s, ticks 4 gives 5.7 >= 4 and 4.7
        // <= 5.
        EXPECT_GE(seconds * 1000.0f + 1.0f, float(ticksBefore));
        EXPECT_LE(seconds * 1000.0f, float(ticksAfter) + 1.0f);
    }
}

TEST(aTime, MillisecondClockCountsWholeMilliseconds) {
    const aTime timer(true);
    for (unsigned i = 0; i < 5; ++i) {
        timer.wait(1);
        const float ms = timer.getTimePeriodInSec() * 1000.0f;
        // In millisecond mode seconds times 1000 must be whole to within 1e-3, e.g. 0.003 s gives
        // 3.0.
        EXPECT_NEAR(ms, std::round(ms), 1e-3) << ms;
    }
}

TEST(aTime, TimeGetTimeFollowsTheUptimeClock) {
    // The reference clock is read outside the two readings, so a thread
    // put aside between them cannot make the uptime clock look fast.
    const Clock::time_point before = Clock::now();
    const uint32_t first = timeGetTime();
    aTime(false).wait(6);
    const uint32_t second = timeGetTime();
    // The difference is taken in uint32_t, so it stays correct across a counter wrap between the
    // readings.
    EXPECT_GE(second - first, 6u);
    EXPECT_LE(double(second - first), msSince(before) + 2.0);
}

TEST(aTime, KernelTimerRunsFromStartUp) {
    // kernel_timer is already running when the test starts, so only its growth is checked.
    const uint32_t first = kernel_timer.getTimePeriodInTick();
    kernel_timer.wait(2);
    EXPECT_GE(kernel_timer.getTimePeriodInTick(), first + 2);
}
