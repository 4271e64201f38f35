// The second press of a double click that changed the room: swallowed
// only within the double-click time, on the place of the first, once.
#include <gtest/gtest.h>

#include <limits>

#include "game/investigation/CJumpClickGuard.h"
#include "vorn/gui/Context.h"

namespace {

struct Press {
    const char* what;
    float wait;  // seconds after the press that changed the room
    int dx, dy;  // from its place
    bool swallowed;
};

}  // namespace

TEST(CJumpClickGuard, SwallowsOnlyTheSecondPressOfTheDoubleClick) {
    const float limit = GUI::Context::doubleClickTime();
    const Press presses[] = {
        {"at once, on the spot", 0.1f, 0, 0, true},
        {"a hand's wander away", 0.2f, CJumpClickGuard::kSamePlace, -CJumpClickGuard::kSamePlace, true},
        {"just within the time", limit - 0.01f, 1, 0, true},
        {"after the time", limit + 0.05f, 0, 0, false},
        {"elsewhere", 0.1f, CJumpClickGuard::kSamePlace + 1, 0, false},
        {"far away", 0.1f, 0, 200, false},
    };
    for (const Press& press : presses) {
        CJumpClickGuard guard;
        guard.Arm(600, 470);
        // Frames without a press in between, a thirtieth of a second each,
        // the last one bringing the time to the press.
        float elapsed = 0;
        while (elapsed + 1.0f / 30 < press.wait) {
            EXPECT_FALSE(guard.Swallows(1.0f / 30, false, 600, 470)) << press.what;
            elapsed += 1.0f / 30;
        }
        EXPECT_EQ(guard.Swallows(press.wait - elapsed, true, 600 + press.dx, 470 + press.dy), press.swallowed)
            << press.what;
        // One press ends the double click: a third is the room's.
        EXPECT_FALSE(guard.Swallows(0.01f, true, 600, 470)) << press.what;
        EXPECT_FALSE(guard.IsArmed()) << press.what;
    }
}

TEST(CJumpClickGuard, TakesNothingUnarmedOrDisarmedOrAfterATimeThatIsNotANumber) {
    CJumpClickGuard guard;
    EXPECT_FALSE(guard.Swallows(0.01f, true, 0, 0)) << "never armed";
    guard.Arm(10, 10);
    guard.Disarm();
    EXPECT_FALSE(guard.Swallows(0.01f, true, 10, 10)) << "disarmed by a dialog between the presses";
    guard.Arm(10, 10);
    EXPECT_FALSE(guard.Swallows(std::numeric_limits<float>::quiet_NaN(), false, 10, 10));
    EXPECT_FALSE(guard.IsArmed()) << "a time that is not a number ends it";
    guard.Arm(10, 10);
    EXPECT_FALSE(guard.Swallows(std::numeric_limits<float>::infinity(), true, 10, 10));
}
