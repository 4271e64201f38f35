// The crane: the work lamp's light comes and goes until the control panel
// shows, then stays; the hook, once unlocked with the panel shown, falls
// under the physics engine with the side panel blocked, lands past its
// height in the picture and the reward shows half the fall's sound later;
// the mends for missing items and settings; the record.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/investigation/CPuzzleRoomKinds.h"
#include "game/puzzles/warehouse/cWarehouseRoom.h"
#include "game/rooms/CRoomsManager.h"
#include "game/rooms/RoomPlayFixture.h"
#include "game/rooms/RoomRecordPart.h"
#include "game/save/SaveBytes.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "game/save/SavedGameInspector.h"
#include "game/scene/CSpyItem.h"
#include "vorn/audio/AudioTestSupport.h"

namespace {

using game_test::bytes;
using game_test::f32;
using game_test::hex;
using game_test::u32;
using game_test::z;

constexpr float kFrame = 0.125f;
const std::string kTimers = "[Timers]\nminTime = 2\nmaxTime = 4\nminLuchTime = 1\nmaxLuchTime = 1\n";
// No air and no friction: the hook falls y = g t^2 / 2, exactly in floats
// for frames of 1/8 s.
const std::string kEngine = "[PhysEngine]\nengine.g = 1000\nengine.wind_speed.x = 0\nengine.wind_speed.y = 0\n";
const std::string kBody = "[KRUK]\nmass = 1\nfrict_kf = 0\nfriction = LINE\nangle.x = 0\nangle.y = 0\n"
                          "speed.x = 0\nspeed.y = 0\n";
const std::string kKruk = "[Kruk]\nminy = 500\n";
const std::string kAll = kTimers + kEngine + kBody + kKruk;

class Crane : public rooms_test::RoomPlayTestOf<cWarehouseRoom> {
protected:
    // The room "Hall" of class WarehouseRoom: the hook KRUK at (50, 0),
    // locked until LEVER_DOWN shows; PULT, LEVER_DOWN and LASTWIN_ITEM
    // hidden; the light LUCH, LIGHT_ON, DUST shown; a CUP to hold. The
    // fall's sound lasts 1 s. `without` leaves an item out.
    void play(const std::string& sections = kAll, const std::string& without = "") {
        std::srand(11);
        (void)hall.release();
        vorn_test::makeDirs(dir / "cranesounds");
        vorn_test::writeWav(dir / "cranesounds/warehouse_hook_falloff.wav", 44100, 1,
                            vorn_test::constantFrames(1000, 44100));
        dir.write("cranesounds/_sounds.list", "warehouse_hook_falloff.wav 1\n");
        res->GetSoundManager()->AddListToTask(dir / "cranesounds/_sounds.list", "");
        const std::vector<rooms_test::Square> squares = {{"kruk", 50, 0},  {"pult", 10, 70},  {"lever", 30, 70},
                                                         {"luch", 80, 10}, {"light", 80, 30}, {"dust", 80, 50},
                                                         {"win", 50, 80},  {"cup", 10, 40}};
        std::string items;
        auto add = [&](const std::string& name, const std::string& object, const std::string& keys) {
            if (name != without) items += "[" + name + "]\nObject = " + object + "\n" + keys;
        };
        add("KRUK", "kruk", "DependenceFromVisibleItem = LEVER_DOWN\n");
        add("PULT", "pult", "Visible = 0\n");
        add("LEVER_DOWN", "lever", "Visible = 0\n");
        add("LUCH", "luch", "");
        add("LIGHT_ON", "light", "");
        add("DUST", "dust", "");
        add("LASTWIN_ITEM", "win", "Visible = 0\n");
        add("CUP", "cup", "");
        build(squares, items, sections);
        hall.reset();
        dir.write("inv/Hall/room.ini", "[Room]\nClass = WarehouseRoom\n" + sections);
        log.clear();
        CPuzzleRoomKinds::EnterIntoRoomFactory();
        load("Hall\n");
        hall.reset(dynamic_cast<cWarehouseRoom*>(&RoomsTest::room("Hall")));
        ASSERT_NE(hall, nullptr);
        enter();
        gui.panelEnabled = true;
    }
    void TearDown() override {
        (void)hall.release();
        RoomPlayTestOf::TearDown();
    }

    cWarehouseRoom& room() { return *hall; }
    bool lit() { return item("LUCH").IsVisible(); }
    void openPanel() { item("PULT").SetVisible(true); }
    void pullLever() { item("LEVER_DOWN").SetVisible(true); }
    D3DXVECTOR2 body() { return room().GetHook().physics.GetItemCoord("KRUK"); }
    // Frames of 1/8 s until the hook lands (hard-locked); how many, or -1.
    int fallFrames(int most = 200) {
        for (int i = 1; i <= most; ++i) {
            frame(kFrame);
            if (item("KRUK").IsHardLocked()) return i;
        }
        return -1;
    }
};

TEST_F(Crane, IsMadeByItsNameWithoutSolveAndReadsItsSettings) {
    play();
    EXPECT_EQ(room().GetClassName(), "WarehouseRoom");
    EXPECT_FALSE(room().IsEnableSolveBtn());
    EXPECT_TRUE(room().IsUsable());
    EXPECT_EQ(room().GetHook().item, &item("KRUK"));
    EXPECT_EQ(room().GetPanel(), &item("PULT"));
    EXPECT_EQ(room().GetHook().miny, 500);
    EXPECT_EQ(room().GetMinTime(), 2);
    EXPECT_EQ(room().GetMaxTime(), 4);
    EXPECT_EQ(room().GetMinLuchTime(), 1);
    EXPECT_EQ(room().GetMaxLuchTime(), 1);
    EXPECT_EQ(room().GetHook().physics.engine.g, 1000);
    const std::vector<CSpyItem*> ray(room().GetRay().GetItems().begin(), room().GetRay().GetItems().end());
    EXPECT_EQ(ray, (std::vector<CSpyItem*>{&item("LUCH"), &item("LIGHT_ON"), &item("DUST")}));
    EXPECT_FLOAT_EQ(room().GetWinTimer().GetDuration(), 0.5f) << "half the fall's sound";
    EXPECT_EQ(room().GetHook().physics.GetNames(), std::vector<std::string>{"KRUK"});
    EXPECT_EQ(body().x, 50);
    EXPECT_EQ(body().y, 0);
    EXPECT_EQ(log.raw(), "");
}

// On for 1 s by the timer every time (the same number of frames), off for
// 2 s to 4 s; the three items as one; each flip frees the side panel.
TEST_F(Crane, TheLightIsOnForOneSecondAndOffForTwoToFour) {
    play();
    std::vector<std::pair<bool, int>> runs;
    std::vector<float> offTimes;
    bool was = lit();
    int length = 0;
    for (int i = 0; i < 400; ++i) {
        gui.panelEnabled = false;
        frame(kFrame);
        EXPECT_EQ(item("LIGHT_ON").IsVisible(), lit());
        EXPECT_EQ(item("DUST").IsVisible(), lit());
        if (lit() == was) {
            EXPECT_FALSE(gui.panelEnabled) << "frame " << i;
            ++length;
            continue;
        }
        EXPECT_TRUE(gui.panelEnabled) << "frame " << i;
        runs.emplace_back(was, length);
        if (!lit()) offTimes.push_back(room().GetRayTimer().GetDuration());
        was = lit();
        length = 1;
    }
    ASSERT_GE(runs.size(), 10u);
    // The first run counts from before the first frame.
    for (size_t i = 1; i < runs.size(); ++i) {
        SCOPED_TRACE(i);
        if (runs[i].first) {
            EXPECT_EQ(runs[i].second, 10) << "1 s, then the frame that sees it over";
        } else {
            EXPECT_TRUE(runs[i].second >= 18 && runs[i].second <= 33) << runs[i].second;
        }
    }
    for (float time : offTimes) EXPECT_TRUE(time >= 2 && time < 4) << time;
    EXPECT_EQ(room().GetWinTimer().Running(), false);
}

TEST_F(Crane, ThePanelShownWhileTheLightIsOffLightsItThatFrameForGood) {
    play();
    for (int i = 0; i < 100 && lit(); ++i) frame(kFrame);
    ASSERT_FALSE(lit());
    openPanel();
    frame(kFrame);
    EXPECT_TRUE(lit());
    EXPECT_TRUE(item("DUST").IsVisible());
    for (int i = 0; i < 100; ++i) frame(kFrame);
    EXPECT_TRUE(lit());
    EXPECT_EQ(body().y, 0) << "the hook still locked";
}

TEST_F(Crane, AHookUnlockedBeforeThePanelShowsWaitsForIt) {
    play();
    pullLever();
    for (int i = 0; i < 16; ++i) frame(kFrame);
    EXPECT_FALSE(item("KRUK").IsLocked());
    EXPECT_EQ(body().y, 0);
    EXPECT_EQ(item("KRUK").GetCoord().y, 0);
    EXPECT_TRUE(gui.panelEnabled);
    openPanel();
    frame(kFrame);
    EXPECT_GT(body().y, 0);
    EXPECT_EQ(item("KRUK").GetCoord().y, body().y);
    EXPECT_FALSE(gui.panelEnabled) << "blocked while it falls";
}

// Picture y 500 after 1 s with g 1000 (8 frames): not past the landing
// height; with g 1001 it is 500.5 and lands in that frame. Landed: hard
// locked, the panel still blocked, the reward 0.5 s later.
TEST_F(Crane, TheHookLandsOncePastItsHeightAndTheRewardFollows) {
    struct Case {
        const char* g;
        int landsAt;
        float yAtEight;
    };
    for (const Case& c : {Case{"1000", 9, 500.0f}, Case{"1001", 8, 500.5f}}) {
        SCOPED_TRACE(c.g);
        play(kTimers + "[PhysEngine]\nengine.g = " + c.g + "\nengine.wind_speed.x = 0\nengine.wind_speed.y = 0\n" +
             kBody + kKruk);
        openPanel();
        pullLever();
        frame(0);
        ASSERT_FALSE(item("KRUK").IsLocked());
        for (int i = 1; i <= 8; ++i) {
            frame(kFrame);
            EXPECT_FALSE(gui.panelEnabled);
        }
        EXPECT_EQ(body().y, c.yAtEight);
        EXPECT_EQ(item("KRUK").GetCoord().y, c.yAtEight);
        EXPECT_EQ(item("KRUK").IsHardLocked(), c.landsAt == 8);
        if (c.landsAt == 9) frame(kFrame);
        ASSERT_TRUE(item("KRUK").IsHardLocked());
        EXPECT_TRUE(room().GetWinTimer().Running());
        const float landed = body().y;
        // 0.5 s by the timer: four frames, one past it, then the frame that
        // sees it over.
        for (int i = 0; i < 5; ++i) {
            frame(kFrame);
            EXPECT_FALSE(item("LASTWIN_ITEM").IsVisible()) << i;
        }
        frame(kFrame);
        EXPECT_TRUE(item("LASTWIN_ITEM").IsVisible());
        EXPECT_EQ(body().y, landed) << "no further step";
        EXPECT_FALSE(gui.panelEnabled) << "the room does not free the panel";
        EXPECT_TRUE(lit());
    }
}

// Shown shifted and at half size, the hook falls from where it is drawn:
// the body stays in picture pixels.
TEST_F(Crane, AShiftedAndZoomedRoomFallsWithoutAJump) {
    play();
    hall->SetZoom(D3DXVECTOR2(0.5f, 0.5f), false);
    hall->SetScrCoord(D3DXVECTOR2(100, 50), nullptr);
    ASSERT_EQ(item("KRUK").GetCoord().x, 125);
    ASSERT_EQ(item("KRUK").GetCoord().y, 50);
    openPanel();
    pullLever();
    frame(0);
    frame(kFrame);
    EXPECT_EQ(body().x, 50);
    EXPECT_FLOAT_EQ(body().y, 7.8125f);
    EXPECT_EQ(item("KRUK").GetCoord().x, 125);
    EXPECT_FLOAT_EQ(item("KRUK").GetCoord().y, 50 + 0.5f * 7.8125f);
    // It lands by its place in the picture, wherever the room is shown.
    EXPECT_EQ(fallFrames(), 8);
    EXPECT_FLOAT_EQ(item("KRUK").GetCoord().y, 50 + 0.5f * body().y);
}

TEST_F(Crane, ResetHangsTheHookBackAndStartsTheLightAgain) {
    play();
    openPanel();
    pullLever();
    frame(0);
    ASSERT_EQ(fallFrames(), 9);
    hall->Reset();
    hall->Entry("Case", nullptr);
    EXPECT_EQ(body().x, 50);
    EXPECT_EQ(body().y, 0);
    EXPECT_EQ(item("KRUK").GetCoord().y, 0);
    EXPECT_FALSE(item("KRUK").IsHardLocked());
    EXPECT_FALSE(room().GetRayTimer().Running());
    EXPECT_FALSE(room().GetHook().physics.IsLocked("KRUK"));
    EXPECT_FLOAT_EQ(room().GetWinTimer().GetDuration(), 0.5f);
    // The item rules lock the hook again, and the light blinks.
    frame(kFrame);
    EXPECT_TRUE(item("KRUK").IsLocked());
    EXPECT_TRUE(room().GetRayTimer().Running());
}

// Mends and settings left out: an ordinary room without the hook or the
// panel; a missing light item or reward left out; no [Timers]: the light
// stays and the reward never shows; no [PhysEngine]: the engine's own
// gravity and wind; no [Kruk]: the picture's foot; a time below 0 reads 0.
TEST_F(Crane, WhatIsMissingIsLeftOut) {
    struct Case {
        const char* what;
        std::string sections;
        const char* without;
        const char* logged;
    };
    const Case cases[] = {
        {"no hook", kAll, "KRUK", "cWarehouseRoom <Hall>: no item \"KRUK\": the crane does not work"},
        {"no panel", kAll, "PULT", "cWarehouseRoom <Hall>: no item \"PULT\": the crane does not work"},
        {"no light bulb", kAll, "LIGHT_ON", "Cannot find item: LIGHT_ON"},
        {"no reward", kAll, "LASTWIN_ITEM", "Cannot find item: LASTWIN_ITEM"},
        {"no timers", kEngine + kBody + kKruk, "", ""},
        {"no engine", kTimers + kBody + kKruk, "", ""},
        {"no landing height", kTimers + kEngine + kBody, "", ""},
        {"a time below 0", kAll + "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string sections = c.sections;
        if (std::string(c.what) == "a time below 0")
            sections.replace(sections.find("minTime = 2"), 11, "minTime = -2");
        play(sections, c.without);
        if (*c.logged != 0) {
            EXPECT_EQ(log.count(c.logged), 1u) << log.raw();
        }
        const std::string what = c.what;
        if (what == "no hook" || what == "no panel") {
            EXPECT_FALSE(room().IsUsable());
            const bool before = lit();
            for (int i = 0; i < 80; ++i) frame(kFrame);
            EXPECT_EQ(lit(), before) << "no light changes";
            EXPECT_EQ(room().GetHook().physics.GetCount(), 0u);
            if (what == "no panel") {
                pullLever();
                for (int i = 0; i < 8; ++i) frame(kFrame);
                EXPECT_EQ(item("KRUK").GetCoord().y, 0);
            }
            EXPECT_EQ(log.count(c.logged), 1u) << "told once";
            continue;
        }
        if (what == "no light bulb") {
            EXPECT_EQ(room().GetRay().GetItems().size(), 2u);
            for (int i = 0; i < 80; ++i) frame(kFrame);
            EXPECT_EQ(log.count(c.logged), 1u) << "told once";
            continue;
        }
        if (what == "a time below 0") {
            EXPECT_EQ(room().GetMinTime(), 0);
            EXPECT_EQ(log.count("minTime"), 1u) << log.raw();
            continue;
        }
        if (what == "no timers") {
            for (int i = 0; i < 80; ++i) frame(kFrame);
            EXPECT_TRUE(lit());
        }
        openPanel();
        pullLever();
        frame(0);
        const int frames = fallFrames();
        if (what == "no engine") {
            EXPECT_EQ(room().GetHook().physics.engine.g, 9.81f);
            EXPECT_EQ(room().GetHook().physics.engine.wind_speed.x, 10);
            EXPECT_EQ(frames, 81) << "about 10 s at 9.81";
        }
        if (what == "no landing height") {
            EXPECT_EQ(room().GetHook().miny, 100);
            EXPECT_EQ(frames, 4) << "past 100 after 0.5 s";
        }
        ASSERT_GT(frames, 0);
        for (int i = 0; i < 8; ++i) frame(kFrame);
        if (what != "no reward") {
            EXPECT_EQ(item("LASTWIN_ITEM").IsVisible(), what != "no timers");
        }
    }
}

// A flip of the light frees the side panel, but not while an item is held:
// Back would carry it off.
TEST_F(Crane, AFlipFreesThePanelOnlyWithAnEmptyCursor) {
    play();
    room().SetItemOnCursor(&item("CUP"), nullptr, nullptr);
    ASSERT_FALSE(gui.panelEnabled);
    const bool before = lit();
    for (int i = 0; i < 100 && lit() == before; ++i) frame(kFrame);
    ASSERT_NE(lit(), before);
    EXPECT_FALSE(gui.panelEnabled);
    room().SetItemOnCursor(nullptr, nullptr, nullptr);
    EXPECT_TRUE(gui.panelEnabled);
}

using rooms_test::ownPart;

std::string state(float x, float y, float sx, float sy) {
    // LINE, mass 1, k 0, speed, angle (0, 0), coord.
    return u32(0) + f32(1) + f32(0) + f32(sx) + f32(sy) + f32(0) + f32(0) + f32(x) + f32(y);
}
std::string u16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string timer(bool running, uint16_t count, uint16_t steps, float duration, float elapsed) {
    return bytes({running ? 1 : 0}) + u16(count) + u16(steps) + f32(duration) + f32(elapsed);
}

// ---- settings out of range, laws, holds and Reset

// Each key the crane reads has a range: a value outside it is held to it,
// one that is no number or missing takes its default, each with one line
// naming the room, the section and the key; whatever it reads, the hook
// lands, the reward shows and the record it writes is taken back.
TEST_F(Crane, SettingsOutsideTheirRangesAreHeldWithOneLine) {
    struct Case {
        const char* from;
        const char* to;
        const char* line;
        int miny;
        float g, minTime, maxTime;
    };
    const std::string ps = "cPuzzleSettings. Room <Hall>, section ";
    const Case cases[] = {
        {"miny = 500", "miny = 100000", "[Kruk]: key \"miny\" is 100000, outside 0 to 32766; held at 32766", 32766,
         1000, 2, 4},
        {"miny = 500", "miny = 1e9", "[Kruk]: key \"miny\" is 1e+09, outside 0 to 32766; held at 32766", 32766, 1000, 2,
         4},
        {"miny = 500", "miny = -3", "[Kruk]: key \"miny\" is -3, outside 0 to 32766; held at 0", 0, 1000, 2, 4},
        {"miny = 500", "miny = deep", "[Kruk]: key \"miny\" is not a number (\"deep\"), read as 100", 100, 1000, 2, 4},
        {"miny = 500", "height = 500", "[Kruk]: no key \"miny\", read as 100", 100, 1000, 2, 4},
        {"engine.g = 1000", "engine.g = 0", "[PhysEngine]: key \"engine.g\" is 0, outside 1 to 100000; held at 1", 500,
         1, 2, 4},
        {"engine.g = 1000", "engine.g = -5", "[PhysEngine]: key \"engine.g\" is -5, outside 1 to 100000; held at 1",
         500, 1, 2, 4},
        {"engine.g = 1000", "engine.g = 1e30",
         "[PhysEngine]: key \"engine.g\" is 1e+30, outside 1 to 100000; held at 100000", 500, 100000, 2, 4},
        {"minTime = 2", "minTime = -2", "[Timers]: key \"minTime\" is -2, outside 0 to 600; held at 0", 500, 1000, 0,
         4},
        {"maxTime = 4", "maxTime = 1e9", "[Timers]: key \"maxTime\" is 1e+09, outside 0 to 600; held at 600", 500, 1000,
         2, 600},
        {"minLuchTime = 1", "minLuchTime = -1", "[Timers]: key \"minLuchTime\" is -1, outside 0 to 600; held at 0", 500,
         1000, 2, 4},
        {"maxLuchTime = 1", "maxLuchTime = 1e30",
         "[Timers]: key \"maxLuchTime\" is 1e+30, outside 0 to 600; held at 600", 500, 1000, 2, 4},
        {"maxLuchTime = 1", "maxLuchTime = soon", "[Timers]: key \"maxLuchTime\" is not a number (\"soon\"), read as 0",
         500, 1000, 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        std::string sections = kAll;
        sections.replace(sections.find(c.from), std::string(c.from).size(), c.to);
        play(sections);
        EXPECT_EQ(log.count(ps + c.line), 1u) << log.raw();
        EXPECT_EQ(room().GetHook().miny, c.miny);
        EXPECT_EQ(room().GetHook().physics.engine.g, c.g);
        EXPECT_EQ(room().GetMinTime(), c.minTime);
        EXPECT_EQ(room().GetMaxTime(), c.maxTime);
        openPanel();
        pullLever();
        frame(0);
        ASSERT_GT(fallFrames(400), 0);
        EXPECT_LE(item("KRUK").GetCoord().y, 32767);
        for (int i = 0; i < 8; ++i) frame(kFrame);
        EXPECT_TRUE(item("LASTWIN_ITEM").IsVisible());
        SaveWriter out;
        room().SaveSelf(nullptr, out);
        SaveReader in(out.data(), out.size());
        room().LoadSelf(nullptr, in);
        EXPECT_FALSE(in.failed()) << in.error();
    }
    // Without [PhysEngine] the engine's own gravity and wind, said once.
    play(kTimers + kBody + kKruk);
    EXPECT_EQ(log.count("cPhysicsManager. Room <Hall>: no section [PhysEngine]: gravity 9.81 and wind 10,0"), 1u)
        << log.raw();
}

// The demo's world (g 900, mass 20, k 0.05, the boards at 430) under each
// friction law, at 30 and at 240 frames a second: the laws whose braking the
// frame-sized step overshoots are read as LINE when the room is built, and
// under every law the hook lands and the reward shows; the landed hook
// blocks the side panel no more.
TEST_F(Crane, UnderEveryLawAtEveryFrameTheHookLandsAndTheRewardShows) {
    const std::string world = "[PhysEngine]\nengine.g = 900\nengine.wind_speed.x = 0\nengine.wind_speed.y = 0\n";
    for (const char* law : {"LINE", "SQR", "TRIPLE", "QWAD", "EXP"}) {
        for (const float dt : {1.0f / 30, 1.0f / 240}) {
            SCOPED_TRACE(std::string(law) + " at " + std::to_string(dt));
            play(kTimers + world + "[KRUK]\nmass = 20\nfrict_kf = 0.05\nfriction = " + law +
                 "\nangle.x = 0\nangle.y = 0\nspeed.x = 0\nspeed.y = 0\n[Kruk]\nminy = 430\n");
            const bool refused =
                std::string(law) == "TRIPLE" || std::string(law) == "QWAD" || std::string(law) == "EXP";
            EXPECT_EQ(log.count(std::string("cPhysicsManager. Room <Hall>, body \"KRUK\": friction ") + law +
                                " with k 0.05 and mass 20 cannot be stepped in frames of up to 0.1 s; read as LINE"),
                      refused ? 1u : 0u)
                << log.raw();
            openPanel();
            pullLever();
            frame(0);
            int frames = 0;
            while (frames < static_cast<int>(10 / dt) && !item("KRUK").IsHardLocked()) {
                frame(dt);
                ++frames;
            }
            ASSERT_TRUE(item("KRUK").IsHardLocked()) << body().y;
            EXPECT_GT(body().y, 430);
            EXPECT_FALSE(room().GetHook().physics.IsHeld("KRUK"));
            for (int i = 0; i < static_cast<int>(0.6f / dt) + 2; ++i) frame(dt);
            EXPECT_TRUE(item("LASTWIN_ITEM").IsVisible());
            gui.panelEnabled = true;
            frame(dt);
            EXPECT_TRUE(gui.panelEnabled);
        }
    }
}

// A body the engine holds (here a record's law run away at the first step)
// ends the fall as a landing does: hard-locked where it was, the reward's
// timer started, the side panel no longer blocked in every frame.
TEST_F(Crane, AHookTheEngineHoldsEndsTheFallAsALanding) {
    play();
    const std::string part = ownPart(room());
    SaveWriter good;
    room().SaveSelf(nullptr, good);
    const std::string whole = game_test::written(good);
    const std::string head = whole.substr(0, whole.size() - part.size());
    // Its current state: EXP, mass 1, k 1, falling at 100: e^100 braking.
    const std::string runaway = u32(4) + f32(1) + f32(1) + f32(0) + f32(100) + f32(0) + f32(0) + f32(50) + f32(0);
    std::string changed = part;
    const size_t at = changed.find(state(50, 0, 0, 0) + bytes({0}));
    ASSERT_NE(at, std::string::npos);
    changed.replace(at, 36, runaway);
    const std::string record = head + changed;
    SaveReader in(reinterpret_cast<const unsigned char*>(record.data()), record.size());
    room().LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    openPanel();
    pullLever();
    frame(0);
    log.clear();
    frame(kFrame);
    EXPECT_TRUE(room().GetHook().physics.IsHeld("KRUK"));
    EXPECT_TRUE(item("KRUK").IsHardLocked());
    EXPECT_TRUE(room().GetWinTimer().Running());
    EXPECT_EQ(body().y, 0) << "held where it was";
    EXPECT_EQ(log.count("body \"KRUK\": a step of 0.125 s leaves no finite position or speed; held at 50,0"), 1u)
        << log.raw();
    for (int i = 0; i < 6; ++i) frame(kFrame);
    EXPECT_TRUE(item("LASTWIN_ITEM").IsVisible());
    gui.panelEnabled = true;
    frame(kFrame);
    EXPECT_TRUE(gui.panelEnabled);
}

// A case started anew after a refused continue: whatever record the room
// took before, Reset leaves it as a fresh room's, timers and bodies too.
TEST_F(Crane, ResetAfterAnyRecordLeavesTheRoomFresh) {
    play();
    hall->Reset();
    const std::string fresh = hex(rooms_test::ownPart(room()));
    // The light blinked (the timer holds a drawn time), the hook fell half
    // way; and then landed, with the reward shown.
    play();
    for (int i = 0; i < 30; ++i) frame(kFrame);
    openPanel();
    pullLever();
    frame(0);
    for (int i = 0; i < 4; ++i) frame(kFrame);
    SaveWriter midFall;
    room().SaveSelf(nullptr, midFall);
    ASSERT_GT(fallFrames(), 0);
    for (int i = 0; i < 8; ++i) frame(kFrame);
    ASSERT_TRUE(item("LASTWIN_ITEM").IsVisible());
    SaveWriter landed;
    room().SaveSelf(nullptr, landed);
    for (const SaveWriter* record : {&midFall, &landed}) {
        play();
        SaveReader in(record->data(), record->size());
        room().LoadSelf(nullptr, in);
        ASSERT_FALSE(in.failed()) << in.error();
        ASSERT_NE(hex(rooms_test::ownPart(room())), fresh);
        hall->Reset();
        EXPECT_EQ(hex(rooms_test::ownPart(room())), fresh);
    }
}

// ---- the record

// Two frames into the fall (0.25 s: y 31.25, speed 250): the body's start
// state as its section gives it (the hook's place is set on the current
// one) and its current state, the light's timer as the first frame set it (on, 1 s),
// the hook, the flag and the reward's timer waiting (0.5 s).
TEST_F(Crane, TheRecordMidFall) {
    play();
    openPanel();
    pullLever();
    frame(0);
    frame(kFrame);
    frame(kFrame);
    const std::string expected = u32(1) + z("KRUK") + state(0, 0, 0, 0) + state(50, 31.25f, 0, 250) + bytes({0}) +
                                 timer(true, 0, 1, 1, 0) + z("Hall:KRUK") + bytes({0}) + timer(false, 0, 1, 0.5f, 0);
    const std::string part = ownPart(room());
    EXPECT_EQ(hex(part), hex(expected));

    cWarehouseRoom::Record record;
    SaveReader read = game_test::readerOver(part);
    ASSERT_TRUE(cWarehouseRoom::ReadRecord(read, record));
    EXPECT_TRUE(read.atEnd());
    EXPECT_EQ(record.hook, "Hall:KRUK");
    ASSERT_EQ(record.physics.bodies.size(), 1u);
    EXPECT_EQ(record.physics.bodies[0].name, "KRUK");
    EXPECT_EQ(record.physics.bodies[0].current.coord.y, 31.25f);
    EXPECT_TRUE(record.rayTimer.running);
    EXPECT_EQ(record.winTimer.duration, 0.5f);
}

// Saved three frames into the fall, moved on, loaded: the fall goes on from
// the saved frame and lands in the ninth, as it would have.
TEST_F(Crane, ARoundTripMidFallLandsInTheSameFrame) {
    play();
    openPanel();
    pullLever();
    frame(0);
    for (int i = 0; i < 3; ++i) frame(kFrame);
    SaveWriter out;
    room().SaveSelf(nullptr, out);
    const D3DXVECTOR2 at = body();
    frame(kFrame);
    frame(kFrame);
    ASSERT_GT(body().y, at.y);
    SaveReader in(out.data(), out.size());
    room().LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    EXPECT_EQ(body().y, at.y);
    EXPECT_EQ(item("KRUK").GetCoord().y, at.y) << "drawn where its body lies";
    EXPECT_EQ(fallFrames(), 6);
}

TEST_F(Crane, ALandedHookComesBackWhereItLay) {
    play();
    openPanel();
    pullLever();
    frame(0);
    ASSERT_EQ(fallFrames(), 9);
    const float y = item("KRUK").GetCoord().y;
    SaveWriter out;
    room().SaveSelf(nullptr, out);
    hall->Reset();
    hall->Entry("Case", nullptr);
    SaveReader in(out.data(), out.size());
    room().LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    EXPECT_EQ(item("KRUK").GetCoord().y, y);
}

TEST_F(Crane, RecordsNotTheRoomsOwnAreRefused) {
    play();
    SaveWriter good;
    room().SaveSelf(nullptr, good);
    const std::string whole(reinterpret_cast<const char*>(good.data()), good.size());
    const std::string part = ownPart(room());
    const std::string head = whole.substr(0, whole.size() - part.size());
    auto swapped = [&](const std::string& from, const std::string& to) { return game_test::swapped(part, from, to); };
    struct Case {
        const char* what;
        std::string part;
    };
    const Case cases[] = {
        {"a body of another name", swapped(z("KRUK") + u32(0), z("CUP") + u32(0))},
        {"no body", u32(0) + part.substr(4 + 5 + 72 + 1)},
        {"a hook not its own", swapped(z("Hall:KRUK"), z("Hall:CUP"))},
        {"a hook that names nothing", swapped(z("Hall:KRUK"), z("Hall:GONE"))},
        {"cut short", part.substr(0, part.size() - 2)},
        // Places the items' records refuse at the next load, and a mass
        // every step divides by.
        {"a hook at x -1e9", swapped(state(50, 0, 0, 0) + bytes({0}), state(-1e9f, 0, 0, 0) + bytes({0}))},
        {"a hook at y 1e30", swapped(state(50, 0, 0, 0) + bytes({0}), state(50, 1e30f, 0, 0) + bytes({0}))},
        {"a hook falling at 1e9", swapped(state(50, 0, 0, 0) + bytes({0}), state(50, 0, 0, 1e9f) + bytes({0}))},
        {"a mass of 0", swapped(z("KRUK") + u32(0) + f32(1), z("KRUK") + u32(0) + f32(0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play();
        openPanel();
        pullLever();
        frame(0);
        frame(kFrame);
        const float y = body().y;
        const std::string record = head + c.part;
        SaveReader in(reinterpret_cast<const unsigned char*>(record.data()), record.size());
        room().LoadSelf(nullptr, in);
        EXPECT_TRUE(in.failed());
        EXPECT_EQ(body().y, y) << "nothing taken";
    }
}

// ---- what the save inspector prints

// Two frames into the fall: the body, both timers, the hook and the flag; a
// body with a friction law it does not know is refused.
TEST_F(Crane, TheSaveInspectorPrintsTheCraneAndRefusesAnUnknownLaw) {
    play();
    openPanel();
    pullLever();
    frame(0);
    frame(kFrame);
    frame(kFrame);
    const std::string file = dir / "copy.dat";
    const vorn_test::CommandRun run = game_test::inspect(VORN_SAVEDUMP, file, *hall);
    EXPECT_EQ(run.status, 0) << run.out;
    for (const std::string line :
         {"  physics: bodies 1", "  body \"KRUK\" locked 0",
          "  body \"KRUK\" start: LINE mass 1 k 0 speed 0,0 angle 0,0 at 0,0",
          "  body \"KRUK\" now: LINE mass 1 k 0 speed 0,250 angle 0,0 at 50,31.25",
          "  light timer: running 1 events fired 0 of up to 2 (steps 1) duration 1 elapsed 0",
          "  crane: hook \"Hall:KRUK\" flag 0",
          "  reward timer: running 0 events fired 0 of up to 2 (steps 1) duration 0.5 elapsed 0",
          "  not judged here (the room as built): whether the bodies and the hook are the room's own, and the hook's "
          "place as the room is shown",
          "result: loads"})
        EXPECT_TRUE(game_test::hasLine(run.out, line)) << line << "\n" << run.out;
    // Landed and the reward shown: the timer's one step fired its event at
    // the start and its last at the end, two in all, as every run does.
    ASSERT_GT(fallFrames(), 0);
    for (int i = 0; i < 8; ++i) frame(kFrame);
    ASSERT_TRUE(item("LASTWIN_ITEM").IsVisible());
    const vorn_test::CommandRun landed = game_test::inspect(VORN_SAVEDUMP, file, *hall);
    EXPECT_TRUE(game_test::hasLine(
        landed.out, "  reward timer: running 0 events fired 2 of up to 2 (steps 1) duration 0.5 elapsed 0.625"))
        << landed.out;

    SaveWriter out;
    room().SaveSelf(nullptr, out);
    std::string record = game_test::written(out);
    const size_t at = record.find(z("KRUK") + u32(0));
    ASSERT_NE(at, std::string::npos);
    record.replace(at + 5, 4, u32(7));
    game_test::RawRecord unknown(hall->GetEntityName(), record);
    const vorn_test::CommandRun refused = game_test::inspect(VORN_SAVEDUMP, file, unknown);
    EXPECT_EQ(refused.status, 1) << refused.out;
    EXPECT_NE(refused.out.find("  refused: the crane's part: "), std::string::npos) << refused.out;
}

}  // namespace
