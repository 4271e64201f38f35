#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/MacEventLoop.h"
#include "platform/MacUtils.h"
#include "support/FakeClock.h"

namespace {

using Clock = std::chrono::steady_clock;

// The loop runs until the ticks a test looks at have come; the time limit
// only ends a loop that has stopped ticking, so a busy machine that delays
// the ticks makes the run longer, never shorter of ticks.
struct Ticks {
    Clock::time_point start = Clock::now();
    std::vector<double> at;  // seconds since start
    size_t wanted = 10;
    double limit = 60.0;
    int slowTick = -1;
};

void onTick(void* p) {
    auto* t = static_cast<Ticks*>(p);
    const double now = std::chrono::duration<double>(Clock::now() - t->start).count();
    t->at.push_back(now);
    // A frame that takes as long as four periods.
    if (static_cast<int>(t->at.size()) == t->slowTick) std::this_thread::sleep_for(std::chrono::milliseconds(140));
    if (t->at.size() >= t->wanted || now >= t->limit) QuitApplicationEventLoop();
}

TEST(EventLoopTiming, FirstTickAfterHalfASecondThenThirtyASecond) {
    Ticks t;
    RunApplicationEventLoop(onTick, &t, 0.5, 1.0 / 30.0);
    ASSERT_EQ(t.at.size(), t.wanted);
    EXPECT_GE(t.at.front(), 0.49);
    // At most one tick per period: never more ticks than the time allows.
    const double span = t.at.back() - t.at.front();
    EXPECT_LE(static_cast<double>(t.at.size() - 1), span * 30.0 + 2.0);
    MacShutdownPlatform();
}

TEST(EventLoopTiming, MissedTicksAreDroppedNotReplayed) {
    Ticks t;
    t.slowTick = 3;
    RunApplicationEventLoop(onTick, &t, 0.0, 1.0 / 30.0);
    ASSERT_EQ(t.at.size(), t.wanted);
    // A loop that replayed the four missed ticks would run them back to back
    // right after the slow one; at most one late tick may follow at once.
    // (Only the ticks right after it are looked at, so that a busy machine
    // delaying some other tick does not count.)
    int bunched = 0;
    for (size_t i = 2; i < 5; ++i)
        if (t.at[i + 1] - t.at[i] < 0.010) ++bunched;
    EXPECT_LE(bunched, 1);
    MacShutdownPlatform();
}

// With a period of 0 the ticks follow one another without waiting for the
// clock: under a clock that never moves, the loop still gets its ticks.
TEST(EventLoopTiming, APeriodOfZeroRunsTheTicksBackToBack) {
    vorn_test::FakeClock clock;
    int ticks = 0;
    RunApplicationEventLoop(
        [](void* p) {
            if (++*static_cast<int*>(p) == 20) QuitApplicationEventLoop();
        },
        &ticks, 0.0, 0.0);
    EXPECT_EQ(ticks, 20);
    MacShutdownPlatform();
}

}  // namespace
