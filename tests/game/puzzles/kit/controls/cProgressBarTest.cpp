// The progress bar on a device that records the shapes it is asked to
// draw: how far it is filled, its events and end, what it never draws, and
// its record.
#include "game/puzzles/kit/controls/cProgressBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game/puzzles/kit/ShapeRecording.h"
#include "game/save/SaveBytes.h"
#include "vorn/gfx/CapturedFrame.h"
#include "vorn/gui/EventArgs.h"

namespace {

using game_test::bytes;
using game_test::f32;
using game_test::hex;
using game_test::u32;
using game_test::written;
using game_test::z;

using kit_test::Shape;
using kit_test::shapes;

// The room "Desk" with a bar item 200 x 10 at (20, 30) and a column
// 10 x 200 at (5, 10); the bar is made once the graph server is up.
class ProgressBar : public kit_test::ShapeRecordingTest {
protected:
    void SetUp() override {
        ShapeRecordingTest::SetUp();
        wide = &makeItem("BAR", 20, 30, 200, 10);
        tall = &makeItem("COLUMN", 5, 10, 10, 200);
        bar.emplace();
        bar->GetGDI().SetColor(0xFF20C040);
        shapes().clear();
    }
    void TearDown() override {
        bar.reset();
        KitTest::TearDown();
    }

    // What one Render draws.
    std::vector<Shape> render() {
        shapes().clear();
        bar->Render();
        return shapes();
    }
    static testing::AssertionResult drawsBox(const std::vector<Shape>& drawn, float left, float top, float right,
                                             float bottom, uint32_t colour) {
        if (drawn.size() != 1) return testing::AssertionFailure() << drawn.size() << " shapes drawn";
        const Shape& s = drawn.front();
        if (s.left == left && s.top == top && s.right == right && s.bottom == bottom && s.colour == colour)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "(" << s.left << ", " << s.top << ") - (" << s.right << ", " << s.bottom
                                           << ") colour " << std::hex << s.colour;
    }
    void steps(int n, float dt = 0.125f) {
        for (int i = 0; i < n; ++i) bar->Update(dt);
    }

    CSpyItem* wide = nullptr;
    CSpyItem* tall = nullptr;
    std::optional<cProgressBar> bar;
};

TEST_F(ProgressBar, FillsItsItemInProportionToTheTimeInTheToolsColour) {
    bar->SetRect(wide, false);
    bar->Init(4);
    bar->Start();
    bar->Show();
    steps(16);
    EXPECT_TRUE(drawsBox(render(), 20, 30, 120, 40, 0xFF20C040)) << "half of 200 at 2 s of 4";

    // Vertical: grows downward from the item's top.
    bar->SetRect(tall, true);
    EXPECT_TRUE(drawsBox(render(), 5, 10, 15, 110, 0xFF20C040));
}

// The bar's last frame has run past the duration, and a bar of no duration
// has nothing to divide by: both draw the item's rectangle, no more.
TEST_F(ProgressBar, NeverDrawsWiderThanItsItem) {
    bar->SetRect(wide, false);
    bar->Init(4);
    bar->Start();
    bar->Show();
    steps(33);
    ASSERT_TRUE(bar->Running());
    ASSERT_GT(bar->GetElapsed(), 4.0f);
    EXPECT_TRUE(drawsBox(render(), 20, 30, 220, 40, 0xFF20C040));
    steps(1);
    EXPECT_FALSE(bar->Running());
    EXPECT_TRUE(drawsBox(render(), 20, 30, 220, 40, 0xFF20C040)) << "a full bar stays drawn";

    bar->SetRect(tall, true);
    EXPECT_TRUE(drawsBox(render(), 5, 10, 15, 210, 0xFF20C040));

    cProgressBar never;
    never.SetRect(wide, false);
    never.Show();
    shapes().clear();
    never.Render();
    EXPECT_TRUE(drawsBox(shapes(), 20, 30, 220, 40, 0xFFFFFFFF)) << "duration 0 draws full";
}

TEST_F(ProgressBar, HiddenOrWithoutAnItemDrawsNothing) {
    bar->Init(4);
    bar->Start();
    steps(8);
    bar->Show();
    EXPECT_TRUE(render().empty()) << "no item";
    bar->SetRect(wide, false);
    bar->Hide();
    EXPECT_TRUE(render().empty()) << "hidden";
    bar->SetVisible(true);
    EXPECT_EQ(render().size(), 1u);
    bar->Reset();
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_FALSE(bar->Running());
    EXPECT_TRUE(render().empty());
}

// Events of period 1 at 0.125 s steps fire once their time is past 1 s:
// at 1.125, 2.25 and 3.375 s, and none once the bar is full; the end
// handler fires once, in the step after the bar is full.
TEST_F(ProgressBar, FiresItsEventsWhileRunningAndTheEndOnce) {
    struct Listener {
        bool onTick(const GUI::EventArgs&) {
            ticks.push_back(bar->GetElapsed());
            return true;
        }
        bool onEnd(const GUI::EventArgs&) {
            ++ends;
            return true;
        }
        cProgressBar* bar;
        std::vector<float> ticks;
        int ends = 0;
    } listener{&*bar, {}, 0};
    bar->SetRect(wide, false);
    bar->Init(4);
    bar->AddEvent(1, GUI::Subscriber(&Listener::onTick, &listener));
    bar->SetEndEnvent(GUI::Subscriber(&Listener::onEnd, &listener));
    bar->Start();
    int n = 0;
    while (bar->Running() && n < 1000) {
        bar->Update(0.125f);
        ++n;
    }
    EXPECT_EQ(listener.ticks, (std::vector<float>{1.125f, 2.25f, 3.375f}));
    EXPECT_EQ(listener.ends, 1);
    EXPECT_EQ(n, 34) << "full past 4 s, in step 33; ended in the next";
    steps(20);
    EXPECT_EQ(listener.ends, 1);
    EXPECT_EQ(listener.ticks.size(), 3u);

    // Started again, the events count from 0.
    bar->Start();
    steps(8);
    EXPECT_EQ(listener.ticks.size(), 3u);
    steps(1);
    EXPECT_EQ(listener.ticks.size(), 4u);
}

// Colour, item, vertical, running, visible, the reserved number, duration,
// elapsed; loading gives the colour back to the drawing tool.
TEST_F(ProgressBar, RecordHoldsColourItemFlagsAndTimesAndRefusesTimesThatAreNoTimes) {
    bar->GetGDI().SetColor(0xFF336699);
    bar->SetRect(tall, true);
    bar->Init(4);
    bar->Start();
    bar->Show();
    steps(16);
    const cItemsSaver saver(rooms.get());
    const cItemsLoader loader(rooms.get());
    SaveWriter out;
    bar->SaveSelf(out, saver);
    const std::string data = written(out);
    const std::string head = u32(0xFF336699) + z("Desk:COLUMN") + bytes({1, 1, 1}) + u32(0);
    EXPECT_EQ(hex(data), hex(head + f32(4) + f32(2)));

    cProgressBar read;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const std::string& bad : {head + f32(nan) + f32(2), head + f32(-4) + f32(2), head + f32(inf) + f32(2),
                                   head + f32(4) + f32(nan), data.substr(0, data.size() - 1)}) {
        SaveReader in = game_test::readerOver(bad);
        EXPECT_FALSE(read.LoadSelf(in, loader));
        EXPECT_TRUE(in.failed());
        EXPECT_EQ(read.GetGDI().GetColor(), 0xFFFFFFFFu) << "refused: nothing changed";
        EXPECT_EQ(read.GetItem(), nullptr);
        EXPECT_FALSE(read.Running());
    }

    SaveReader in = game_test::readerOver(data);
    ASSERT_TRUE(read.LoadSelf(in, loader));
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(read.GetGDI().GetColor(), 0xFF336699u);
    EXPECT_EQ(read.GetItem(), tall);
    EXPECT_TRUE(read.IsVertical());
    EXPECT_TRUE(read.Running());
    shapes().clear();
    read.Render();
    EXPECT_TRUE(drawsBox(shapes(), 5, 10, 15, 110, 0xFF336699));
    SaveWriter again;
    read.SaveSelf(again, saver);
    EXPECT_EQ(hex(written(again)), hex(data));
}

}  // namespace
