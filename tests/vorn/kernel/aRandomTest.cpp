#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "vorn/kernel/a_random.h"

namespace {

constexpr int kDraws = 2000;

// A seed of the C library's generator whose first values include one so
// close to RAND_MAX that it rounds up to 2^31 as a float. Found by search for
// the glibc generator; the tests check that the premise holds before use.
constexpr unsigned kRoundingSeed = 187079;
constexpr int kRoundingDraws = 400;

std::vector<int> draws(int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(a_rand());
    return values;
}

bool roundingSeedHolds() {
    std::srand(kRoundingSeed);
    bool found = false;
    for (int i = 0; i < kRoundingDraws; ++i)
        if (static_cast<float>(std::rand()) >= 2147483648.0f) found = true;
    std::srand(kRoundingSeed);
    return found;
}

}  // namespace

TEST(aRandom, IntegerRanges) {
    std::srand(12345);
    std::set<unsigned> below3;
    std::set<int> from3to5, negative;
    for (int i = 0; i < kDraws; ++i) {
        EXPECT_EQ(a_rand(1u), 0u);
        below3.insert(a_rand(3u));
        from3to5.insert(a_rand(3, 5));
        negative.insert(a_rand(-2, 1));
        const int any = a_rand();
        EXPECT_GE(any, 0);
    }
    EXPECT_EQ(below3, (std::set<unsigned>{0, 1, 2}));
    EXPECT_EQ(from3to5, (std::set<int>{3, 4}));
    EXPECT_EQ(negative, (std::set<int>{-2, -1, 0}));
}

TEST(aRandom, EmptyRangesGiveTheLowBound) {
    std::srand(1);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(a_rand(0u), 0u);
        EXPECT_EQ(a_rand(7, 7), 7);
        EXPECT_EQ(a_rand(-4, -4), -4);
        EXPECT_EQ(a_rand(5, 3), 5);
    }
}

TEST(aRandom, FullIntRangeDoesNotOverflow) {
    std::srand(2);
    for (int i = 0; i < 100; ++i) {
        const int v = a_rand(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
    }
}

TEST(aRandom, FloatRanges) {
    std::srand(777);
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < kDraws; ++i) {
        EXPECT_EQ(a_randf(2.0f, 2.0f), 2.0f);
        const float unit = a_randf(1.0f);
        EXPECT_GE(unit, 0.0f);
        EXPECT_LT(unit, 1.0f);
        lowest = std::min(lowest, unit);
        highest = std::max(highest, unit);
        const float span = a_randf(-1.0f, 3.0f);
        EXPECT_GE(span, -1.0f);
        EXPECT_LT(span, 3.0f);
    }
    // Spread over the range, not stuck near one end.
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
}

TEST(aRandom, LargestValuesStayBelowTheUpperBound) {
    if (!roundingSeedHolds()) GTEST_SKIP() << "this C library's generator differs";
    for (int i = 0; i < kRoundingDraws; ++i) EXPECT_LT(a_randf(1.0f), 1.0f) << "draw " << i;
    std::srand(kRoundingSeed);
    for (int i = 0; i < kRoundingDraws; ++i) EXPECT_LT(a_randf(-1.0f, 3.0f), 3.0f) << "draw " << i;
    std::srand(kRoundingSeed);
    for (int i = 0; i < kRoundingDraws; ++i) EXPECT_LT(a_randf(10.0f), 10.0f) << "draw " << i;
}

// A start of play is dealt from the run's seed and its name alone: what the
// run drew before does not matter, another name or another run's seed deals
// otherwise, and the run's seed itself starts the generator.
TEST(aRandom, AStartOfPlayIsDealtFromTheRunsSeedAndItsNameAlone) {
    a_seedRun(41);
    EXPECT_EQ(a_runSeed(), 41u);
    const std::vector<int> fromTheRunsSeed = draws(8);
    std::srand(41);
    EXPECT_EQ(draws(8), fromTheRunsSeed);

    a_seedRun(41);
    draws(3);
    a_seedFor("Demo");
    const std::vector<int> demo = draws(16);
    const struct {
        unsigned run;
        int before;  // values drawn before the start
        const char* name;
        bool same;
    } cases[] = {
        {41, 0, "Demo", true},    {41, 250, "Demo", true}, {41, 3, "Demo2", false},
        {41, 3, "demo", false},   {42, 3, "Demo", false},  {41, 3, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in run " + std::to_string(c.run) + " after " + std::to_string(c.before));
        a_seedRun(c.run);
        draws(c.before);
        a_seedFor(c.name);
        EXPECT_EQ(draws(16) == demo, c.same);
        EXPECT_EQ(a_runSeed(), c.run);
    }
}
