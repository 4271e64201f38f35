// The timer: when its work and end events come, what Stop and Start keep,
// and its record.
#include "game/puzzles/kit/animation/cSimpleTimer.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "game/save/SaveBytes.h"
#include "vorn/gui/EventArgs.h"

namespace {

using game_test::bytes;
using game_test::f32;
using game_test::hex;
using game_test::written;

// The steps (counted from 1) in which each event came.
struct Listener {
    // Each handler records `step`, the number of `Update` calls made through `run`, so a test can
    // check in which step an event came.
    bool onWork(const GUI::EventArgs&) {
        work.push_back(step);
        return true;
    }
    bool onEnd(const GUI::EventArgs&) {
        end.push_back(step);
        return true;
    }
    // The subscribers are bound to `this`, so the listener must outlive every `Update` of the
    // timer it is wired to.
    void wire(cSimpleTimer& timer) {
        timer.SetWorkEvent(GUI::Subscriber(&Listener::onWork, this));
        timer.SetEndEvent(GUI::Subscriber(&Listener::onEnd, this));
    }
    // Steps the timer by dt until it stops (at most `limit` steps).
    void run(cSimpleTimer& timer, float dt, int limit = 1000) {
        // `step` is raised before `Update`, so events from the first `Update` are recorded as step
        // 1. The loop ends after the `Update` that stopped the timer, and `limit` bounds it if the
        // timer never stops.
        for (int i = 0; i < limit && timer.Running(); ++i) {
            ++step;
            timer.Update(dt);
        }
    }

    int step = 0;
    std::vector<int> work;
    std::vector<int> end;
};

// One run: a duration split into `steps`, stepped by `dt`, with the steps in which work and end
// events are expected.
struct RunCase {
    const char* what;
    float duration;
    uint16_t steps;
    float dt;
    std::vector<int> work;
    std::vector<int> end;
};

class TimerRuns : public testing::TestWithParam<RunCase> {};

TEST_P(TimerRuns, FireWorkEventsSpreadOverTheTimeAndTheEndAlone) {
    const RunCase& k = GetParam();
    cSimpleTimer timer;
    Listener listener;
    listener.wire(timer);
    timer.Init(k.duration, k.steps);
    timer.Start();
    // Trace of the first case: work fires in step 1 (elapsed 0.125), then when elapsed passes 0.5,
    // 1.0, 1.5 and 2.0 (steps 5, 9, 13 and 17). That makes five events for four steps, and the end
    // comes alone in step 18.
    listener.run(timer, k.dt);
    EXPECT_EQ(listener.work, k.work);
    EXPECT_EQ(listener.end, k.end);
    EXPECT_FALSE(timer.Running());
    // Even with dt 3.0, where one `Update` passes every threshold, `GetCount` stays the configured
    // 4.
    EXPECT_EQ(timer.GetCount(), k.steps) << "the configured steps, not the events fired";
}

// At 0.125 s a step the thresholds 0.5, 1.0, 1.5 and 2.0 are met exactly in
// steps 4, 8, 12 and 16; an event needs elapsed past them.
INSTANTIATE_TEST_SUITE_P(Cases, TimerRuns,
                         testing::Values(RunCase{"four steps over 2 s", 2, 4, 0.125f, {1, 5, 9, 13, 17}, {18}},
                                         RunCase{"no steps: only the end", 2, 0, 0.125f, {}, {18}},
                                         RunCase{"one long frame: one event", 2, 4, 3.0f, {1}, {2}},
                                         RunCase{"no time and no steps", 0, 0, 0.125f, {}, {2}}));

// The frame times of a game are not exact in binary: at 0.1 s the timer
// still fires five work events, and ends in the step after the fifth.
TEST(SimpleTimer, AtATenthOfASecondFiresFiveWorkEventsThenTheEnd) {
    cSimpleTimer timer;
    Listener listener;
    listener.wire(timer);
    timer.Init(2, 4);
    timer.Start();
    listener.run(timer, 0.1f);
    // 0.1f is not exactly 0.1, so the step of each event is not fixed. Only the count, the first
    // step, the end straight after the last work event and the 2 s bound are checked.
    ASSERT_EQ(listener.work.size(), 5u);
    EXPECT_EQ(listener.work.front(), 1);
    ASSERT_EQ(listener.end.size(), 1u);
    EXPECT_EQ(listener.end.front(), listener.work.back() + 1);
    EXPECT_GE(listener.work.back(), 20) << "the last event comes only once 2 s have run";
}

TEST(SimpleTimer, StopKeepsCountAndTimeAndStartBeginsAgain) {
    cSimpleTimer timer;
    Listener listener;
    listener.wire(timer);
    timer.Init(2, 4);
    EXPECT_FALSE(timer.Running());
    // Before `Start`, `Update` fires nothing.
    timer.Update(0.125f);
    EXPECT_TRUE(listener.work.empty()) << "not started";

    timer.Start();
    // Elapsed goes 0.125 to 0.625: one event in step 1, one in step 5 (past 0.5), so two are
    // fired.
    for (int i = 0; i < 5; ++i) timer.Update(0.125f);
    timer.Stop();
    EXPECT_FALSE(timer.Running());
    EXPECT_EQ(timer.GetFired(), 2);
    EXPECT_EQ(timer.GetElapsed(), 0.625f);
    timer.Update(0.125f);
    EXPECT_EQ(timer.GetElapsed(), 0.625f) << "a stopped timer stands";
    EXPECT_EQ(listener.work.size(), 2u);

    // `Start` clears the fired count and elapsed time but keeps the handlers.
    timer.Start();
    EXPECT_EQ(timer.GetFired(), 0);
    EXPECT_EQ(timer.GetElapsed(), 0.0f);
    timer.Update(0.125f);
    EXPECT_EQ(listener.work.size(), 3u) << "the first event of the new run at once";

    // `Reset` stops and clears the run but keeps the steps from `Init`.
    timer.Reset();
    EXPECT_FALSE(timer.Running());
    EXPECT_EQ(timer.GetFired(), 0);
    EXPECT_EQ(timer.GetElapsed(), 0.0f);
    EXPECT_EQ(timer.GetCount(), 4);
}

// Running, count, steps, duration, elapsed; the handlers stay the reader's.
TEST(SimpleTimer, RecordHoldsTheFieldsAndRefusesTimesThatAreNoTimes) {
    cSimpleTimer timer;
    timer.Init(2, 4);
    timer.Start();
    for (int i = 0; i < 5; ++i) timer.Update(0.125f);
    // Saver and loader are null, and saving and loading still succeed.
    const cItemsSaver saver(nullptr);
    const cItemsLoader loader(nullptr);
    SaveWriter out;
    timer.SaveSelf(out, saver);
    const std::string data = written(out);
    // The record is the running flag (1 byte), fired 2 and steps 4 (2 little-endian bytes each),
    // then duration and elapsed as floats: 17 bytes.
    EXPECT_EQ(hex(data), hex(bytes({1, 2, 0, 4, 0}) + f32(2) + f32(0.625f)));

    cSimpleTimer read;
    Listener listener;
    listener.wire(read);
    // Values that every refused load must leave in place.
    read.Init(9, 9);
    // Dropping the last byte cuts the elapsed float.
    const std::string cutData = data.substr(0, data.size() - 1);
    SaveReader cut = game_test::readerOver(cutData);
    EXPECT_FALSE(read.LoadSelf(cut, loader));
    EXPECT_EQ(read.GetCount(), 9) << "a record cut short changes nothing";

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each bad float is refused with the reader marked failed, and count and running stay
    // unchanged.
    for (const auto& [what, duration, elapsed] : {std::tuple{"duration not a number", nan, 0.0f},
                                                  std::tuple{"infinite duration", inf, 0.0f},
                                                  std::tuple{"negative duration", -1.0f, 0.0f},
                                                  std::tuple{"elapsed not a number", 2.0f, nan},
                                                  std::tuple{"infinite elapsed", 2.0f, -inf},
                                                  // A run counts up from 0: from far below it never ends.
                                                  std::tuple{"elapsed below 0", 2.0f, -1e30f}}) {
        SCOPED_TRACE(what);
        const std::string badData = bytes({1, 2, 0, 4, 0}) + f32(duration) + f32(elapsed);
        SaveReader bad = game_test::readerOver(badData);
        EXPECT_FALSE(read.LoadSelf(bad, loader));
        EXPECT_TRUE(bad.failed());
        EXPECT_EQ(read.GetCount(), 9);
        EXPECT_FALSE(read.Running());
    }

    SaveReader in = game_test::readerOver(data);
    ASSERT_TRUE(read.LoadSelf(in, loader));
    EXPECT_TRUE(in.atEnd());
    EXPECT_TRUE(read.Running());
    EXPECT_EQ(read.GetFired(), 2);
    EXPECT_EQ(read.GetCount(), 4);
    EXPECT_EQ(read.GetDuration(), 2.0f);
    EXPECT_EQ(read.GetElapsed(), 0.625f);
    // It goes on where it was, with the handlers it had.
    listener.run(read, 0.125f);
    EXPECT_EQ(listener.work, (std::vector<int>{4, 8, 12}));
    EXPECT_EQ(listener.end, std::vector<int>{13});

    // `ReadRecord` parses the same bytes without a timer. Its `count` is the fired count (2),
    // while the timer's `GetCount` gives the steps (4).
    cSimpleTimer::Record record;
    SaveReader again = game_test::readerOver(data);
    ASSERT_TRUE(cSimpleTimer::ReadRecord(again, record));
    EXPECT_EQ(record.count, 2);
    EXPECT_EQ(record.steps, 4);
}

}  // namespace
