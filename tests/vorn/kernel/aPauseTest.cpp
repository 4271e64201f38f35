#include <gtest/gtest.h>

#include <vector>

#include "vorn/kernel/aPause.h"

namespace {

TEST(Pause, HooksHearEveryChangeInTheOrderTheyWereAdded) {
    std::vector<int> heard;
    const int first = aPause::addHook([&](bool paused) { heard.push_back(paused ? 1 : 0); });
    int second = 0;
    // A hook that removes itself while it is called is not called again,
    // and one added meanwhile hears only later changes.
    int late = 0;
    second = aPause::addHook([&](bool paused) {
        heard.push_back(paused ? 11 : 10);
        aPause::removeHook(second);
        late = aPause::addHook([&](bool p) { heard.push_back(p ? 21 : 20); });
    });

    aPause::set(true);
    EXPECT_TRUE(aPause::isPaused());
    aPause::set(false);
    EXPECT_FALSE(aPause::isPaused());
    EXPECT_EQ(heard, (std::vector<int>{1, 11, 0, 20}));

    aPause::removeHook(first);
    aPause::removeHook(late);
    heard.clear();
    aPause::set(true);
    aPause::set(false);
    EXPECT_TRUE(heard.empty());
}

}  // namespace
