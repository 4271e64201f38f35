// The key repeater driven through the input server as in a game: a held
// key counts at once, again after the first delay, then every 0.05 s; the
// blink clock; and the record.
#include "game/puzzles/kit/animation/cAutoRepeater.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/save/SaveBytes.h"
#include "platform/MacInput.h"
#include "support/QuietApp.h"
#include "vorn/gui/GuiTestSupport.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aKeyCodes.h"

namespace {

using game_test::f32;
using game_test::hex;
using game_test::u32;
using game_test::written;

class AutoRepeater : public testing::Test {
protected:
    void SetUp() override { MacResetInput(); }
    void TearDown() override { MacResetInput(); }

    // One frame: the input read, the repeater stepped, then the keys asked.
    std::vector<int> frame(std::initializer_list<int> asked, float dt = 0.05f) {
        input.readEvents();
        repeater.Update(dt);
        std::vector<int> counted;
        for (int key : asked)
            if (repeater.CheckKey(key)) counted.push_back(key);
        return counted;
    }
    // The frames (from 0) of `frames` in which the key counted.
    std::vector<int> countedFrames(int key, int frames) {
        std::vector<int> at;
        for (int i = 0; i < frames; ++i)
            if (!frame({key}).empty()) at.push_back(i);
        return at;
    }

    vorn_test::QuietApp app;
    gui_test::ClipOnlyGraphServer graph;
    aInputServer input;
    cAutoRepeater repeater{0.5f};
};

TEST_F(AutoRepeater, AHeldKeyCountsAtOnceAfterTheDelayAndThenEveryFrame) {
    MacSetKeyDown(KeyCode::A, true);
    // The first delay of 0.5 s has run down in the tenth 0.05 s step after
    // the press; then the repeat time of 0.05 s runs down each frame.
    EXPECT_EQ(countedFrames(KeyCode::A, 14), (std::vector<int>{0, 10, 11, 12, 13}));
    EXPECT_EQ(repeater.GetLastKey(), KeyCode::A);

    MacSetKeyDown(KeyCode::A, false);
    EXPECT_TRUE(frame({KeyCode::A}).empty());
    EXPECT_EQ(repeater.GetLastKey(), -1) << "a release clears the last key";

    // Pressed again: at once, and the delay starts over.
    MacSetKeyDown(KeyCode::A, true);
    EXPECT_EQ(countedFrames(KeyCode::A, 11), (std::vector<int>{0, 10}));
}

// Only the last key repeats: a second key pressed while the first is held
// takes over, and the first stays quiet while both are held.
TEST_F(AutoRepeater, OnlyTheLastKeyRepeats) {
    MacSetKeyDown(KeyCode::A, true);
    EXPECT_EQ(frame({KeyCode::A, KeyCode::B}), std::vector<int>{KeyCode::A});
    for (int i = 0; i < 5; ++i) frame({KeyCode::A, KeyCode::B});
    MacSetKeyDown(KeyCode::B, true);
    EXPECT_EQ(frame({KeyCode::A, KeyCode::B}), std::vector<int>{KeyCode::B});
    std::vector<int> counted;
    for (int i = 0; i < 12; ++i)
        for (int key : frame({KeyCode::A, KeyCode::B})) counted.push_back(key);
    EXPECT_EQ(counted, (std::vector<int>{KeyCode::B, KeyCode::B, KeyCode::B}));
}

// The clock runs up to the period, then wraps to minus the period; a key
// that counts sets it to 0.
TEST_F(AutoRepeater, TheBlinkClockWrapsToMinusThePeriod) {
    float before = 0;
    int steps = 0;
    while (repeater.GetBlink() >= 0 && steps < 100) {
        before = repeater.GetBlink();
        frame({});
        ++steps;
    }
    EXPECT_EQ(repeater.GetBlink(), -0.5f);
    EXPECT_GT(before + 0.05f, 0.5f) << "wrapped in the step that passed the period";
    EXPECT_LE(before, 0.5f);
    frame({});
    EXPECT_FLOAT_EQ(repeater.GetBlink(), -0.45f);
    MacSetKeyDown(KeyCode::Space, true);
    ASSERT_FALSE(frame({KeyCode::Space}).empty());
    EXPECT_EQ(repeater.GetBlink(), 0.0f);
}

// Blink clock, first delay, repeat time, last key; the period is not
// stored.
TEST_F(AutoRepeater, RecordHoldsTheClocksAndTheLastKeyAndRefusesClocksThatAreNoNumbers) {
    MacSetKeyDown(KeyCode::W, true);
    ASSERT_FALSE(frame({KeyCode::W}, 0).empty());
    frame({}, 0.125f);
    const cItemsSaver saver(nullptr);
    const cItemsLoader loader(nullptr);
    SaveWriter out;
    repeater.SaveSelf(out, saver);
    const std::string data = written(out);
    EXPECT_EQ(hex(data), hex(f32(0.125f) + f32(0.375f) + f32(0) + u32(KeyCode::W)));

    cAutoRepeater read(0.5f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const std::string& bad : {f32(nan) + f32(0) + f32(0) + u32(1), f32(0) + f32(inf) + f32(0) + u32(1),
                                   f32(0) + f32(0) + f32(-inf) + u32(1), data.substr(0, data.size() - 1)}) {
        SaveReader in = game_test::readerOver(bad);
        EXPECT_FALSE(read.LoadSelf(in, loader));
        EXPECT_EQ(read.GetLastKey(), -1) << "refused: nothing changed";
        EXPECT_EQ(read.GetBlink(), 0.0f);
    }

    SaveReader in = game_test::readerOver(data);
    ASSERT_TRUE(read.LoadSelf(in, loader));
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(read.GetLastKey(), KeyCode::W);
    EXPECT_EQ(read.GetBlink(), 0.125f);
    // The held key repeats once the 0.375 s left of the delay have run down.
    std::vector<int> at;
    for (int i = 0; i < 4; ++i) {
        input.readEvents();
        read.Update(0.125f);
        if (read.CheckKey(KeyCode::W)) at.push_back(i);
    }
    EXPECT_EQ(at, (std::vector<int>{2, 3}));
}

}  // namespace
