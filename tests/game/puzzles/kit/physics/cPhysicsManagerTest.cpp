// The point-mass engine: one step under each friction law, the bodies read
// from a room's settings, what the manager keeps between steps, and its
// record.
#include "game/puzzles/kit/physics/cPhysicsManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "game/save/SaveBytes.h"
#include "support/TestSupport.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/kernel/a_random.h"

namespace {

using PHYSICS::calc_friction;
using PHYSICS::CalcNextPosition;
using PHYSICS::cPhysicsManager;
using PHYSICS::ENG_INFO;
using PHYSICS::PHOBJ;
using game_test::bytes;
using game_test::f32;
using game_test::hex;
using game_test::u32;
using game_test::written;
using game_test::z;

// Sets only the law, its coefficient, the mass, the speed and the place. Every other PHOBJ field,
// such as angle, keeps its default, and the speed and place default to zero vectors.
PHOBJ body(PHOBJ::FRICTION friction, float k, float mass, D3DXVECTOR2 speed = {}, D3DXVECTOR2 coord = {}) {
    PHOBJ b;
    b.friction = friction;
    b.frict_kf = k;
    b.mass = mass;
    b.speed = speed;
    b.coord = coord;
    return b;
}

// Surroundings with only wind and gravity set, so a test controls both forces of a step and
// nothing else.
ENG_INFO air(D3DXVECTOR2 wind, float g) {
    ENG_INFO e;
    e.wind_speed = wind;
    e.g = g;
    return e;
}

// Positive y is the way gravity pulls. With dt 0.1 and g 9.81 the speed gains 0.981 and the place
// gains 0.5 * 9.81 * 0.01 = 0.04905, the exact free-fall values. The place therefore moves by v dt
// plus half of a dt squared, not by the new speed times dt (which would give 0.0981).
TEST(PhysicsStep, ABodyAtRestInStillAirFallsByHalfGTSquared) {
    PHOBJ b = body(PHOBJ::LINE, 1, 1);
    CalcNextPosition(b, air({0, 0}, 9.81f), 0.1f);
    // m is held at 0.3 and the direction term is 0: only gravity acts.
    EXPECT_FLOAT_EQ(b.coord.y, 0.04905f);
    EXPECT_FLOAT_EQ(b.speed.y, 0.981f);
    EXPECT_EQ(b.coord.x, 0.0f);
    EXPECT_EQ(b.speed.x, 0.0f);
}

// A default manager blows (10, 0) with g 9.81, so a resting body sees the air pass at 10 along +x.
// With LINE, k 0.5 and mass 2 the drag is 0.5 * 10 = 5, or 2.5 per second squared, so after 0.1 s
// speed.x is 0.25 and coord.x is 0.0125.
TEST(PhysicsStep, TheDefaultWindPushesABodyAtRestTowardsPlusX) {
    const cPhysicsManager manager;
    EXPECT_EQ(manager.engine.wind_speed.x, 10.0f);
    EXPECT_EQ(manager.engine.wind_speed.y, 0.0f);
    EXPECT_FLOAT_EQ(manager.engine.g, 9.81f);
    PHOBJ b = body(PHOBJ::LINE, 0.5f, 2);
    CalcNextPosition(b, manager.engine, 0.1f);
    const float ax = 0.5f * 10 / 2;  // k * 10 / mass
    EXPECT_FLOAT_EQ(b.speed.x, ax * 0.1f);
    EXPECT_FLOAT_EQ(b.coord.x, 0.5f * ax * 0.01f);
    EXPECT_FLOAT_EQ(b.speed.y, 9.81f * 0.1f) << "r.y is 0: no braking along y";
}

TEST(PhysicsStep, TheFiveLawsAndAnUnknownKind) {
    struct Case {
        PHOBJ::FRICTION kind;
        float force;
    };
    // Each case calls calc_friction(kind, k 0.5, speed 2), giving LINE k v = 1, SQR k v^2 = 2,
    // TRIPLE k v^3 = 4, QWAD k v^4 = 8 and EXP k (e^v - 1) = (e^2 - 1) / 2. A value outside the
    // five enumerators gives v itself.
    const Case cases[] = {
        {PHOBJ::LINE, 1},
        {PHOBJ::SQR, 2},
        {PHOBJ::TRIPLE, 4},
        {PHOBJ::QWAD, 8},
        {PHOBJ::EXP, (std::exp(2.0f) - 1) / 2},
        {static_cast<PHOBJ::FRICTION>(7), 2},  // the bare magnitude
    };
    // Streaming the kind puts the failing law's enumerator value into the message.
    for (const Case& c : cases) EXPECT_FLOAT_EQ(calc_friction(c.kind, 0.5f, 2), c.force) << c.kind;
}

// The friction of a step comes from the speed relative to the air: a body
// moving with the wind feels none, and the floor of m keeps r / m finite.
TEST(PhysicsStep, ABodyMovingWithTheAirFeelsOnlyGravity) {
    PHOBJ b = body(PHOBJ::SQR, 3, 1, {4, -2});
    // The relative speed is zero, so friction is zero whatever the law and k, and only g acts.
    // That gives speed.y = -2 + 10 * 0.5 = 3, coord.x = 4 * 0.5 = 2 and coord.y = -2 * 0.5 + 0.5 *
    // 10 * 0.25 = 0.25.
    CalcNextPosition(b, air({4, -2}, 10), 0.5f);
    EXPECT_FLOAT_EQ(b.speed.x, 4);
    EXPECT_FLOAT_EQ(b.speed.y, -2 + 10 * 0.5f);
    EXPECT_FLOAT_EQ(b.coord.x, 2);
    EXPECT_FLOAT_EQ(b.coord.y, (0.5f * 10 * 0.5f - 2) * 0.5f);
}

// Squares of 3e19 and 4e19 pass the float range; their root does not.
TEST(PhysicsStep, AHugeRelativeSpeedStillGivesAFiniteStep) {
    // With k 1e-20 and mass 1 the drag is 1e-20 * 5e19 = 0.5, tiny beside the speed itself. The
    // 0.03 change in speed.x is lost to float precision at 3e19, and coord.x is 3e19 * 0.1 = 3e18.
    PHOBJ b = body(PHOBJ::LINE, 1e-20f, 1, {3e19f, 4e19f});
    CalcNextPosition(b, air({0, 0}, 0), 0.1f);
    ASSERT_TRUE(std::isfinite(b.speed.x) && std::isfinite(b.speed.y));
    ASSERT_TRUE(std::isfinite(b.coord.x) && std::isfinite(b.coord.y));
    // |r| = 5e19, f = 0.5: a = -0.5 * (0.6, 0.8).
    EXPECT_FLOAT_EQ(b.speed.x, 3e19f - 0.03f);
    EXPECT_FLOAT_EQ(b.coord.x, 3e18f);
}

// The two axes of one step share the friction of the speed it began with.
TEST(PhysicsStep, BothAxesUseTheFrictionOfTheStartingSpeed) {
    // The friction must come from the starting speed (3, 4) for both axes. Suppose x were updated
    // first and y then used (2.25, 4). Then |r| would be about 4.59 and f = 0.1 * 21.06 = 2.11.
    // That gives a.y of about -0.92 and speed.y of about 3.08 instead of 3.
    PHOBJ b = body(PHOBJ::SQR, 0.1f, 2, {3, 4});
    CalcNextPosition(b, air({0, 0}, 0), 1);
    // m = 5, f = 2.5, a = -(2.5 / 5 / 2) * (3, 4).
    EXPECT_FLOAT_EQ(b.speed.x, 3 - 0.75f);
    EXPECT_FLOAT_EQ(b.speed.y, 4 - 1.0f);
    EXPECT_FLOAT_EQ(b.coord.x, 3 - 0.375f);
    EXPECT_FLOAT_EQ(b.coord.y, 4 - 0.5f);
}

// Each test gets a fresh temporary folder, settings file and manager. The sections cover a full
// body (KRUK), a moving EXP body (LEAF), an empty section, unparsable values (BAD), masses of 0
// and -2, an EXP body fast enough to overflow (RUNAWAY) and a LINE body for long frames (FAST).
class PhysicsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("room.ini",
                  "[PhysEngine]\nengine.g = 900\n"
                  "[KRUK]\nmass = 20\nfrict_kf = 0.05\nfriction = LINE\nangle.x = 1\nangle.y = 2\n"
                  "speed.x = 0\nspeed.y = 0\ncoord.x = 100\ncoord.y = 40\n"
                  "[LEAF]\nmass = 2\nfrict_kf = 0.5\nfriction = EXP\nangle.x = 0\nangle.y = 0\n"
                  "speed.x = 3\nspeed.y = -1\ncoord.x = 10\ncoord.y = 80\n"
                  "[EMPTY]\n"
                  "[BAD]\nmass = heavy\nfrict_kf = 0.5x\nangle.x = 0\nangle.y = 0\nspeed.x = nan\nspeed.y = 0\n"
                  "coord.x = 1e60\ncoord.y = 7\n"
                  "[ZERO]\nmass = 0\nfrict_kf = 0\nangle.x = 0\nangle.y = 0\nspeed.x = 0\nspeed.y = 0\n"
                  "[NEGATIVE]\nmass = -2\nfrict_kf = 0\nangle.x = 0\nangle.y = 0\nspeed.x = 0\nspeed.y = 0\n"
                  "[RUNAWAY]\nmass = 1\nfrict_kf = 1\nfriction = EXP\nangle.x = 0\nangle.y = 0\n"
                  "speed.x = 100\nspeed.y = 0\ncoord.x = 5\ncoord.y = 6\n"
                  "[FAST]\nmass = 1\nfrict_kf = 1\nangle.x = 0\nangle.y = 0\nspeed.x = 0\nspeed.y = 0\n");
        // A fatal failure here ends SetUp, and gtest then skips the test body.
        ASSERT_TRUE(ini.load(dir / "room.ini"));
        // The room name reaches every log line the tests match, as "Room <zoom_Test>".
        manager.SetRoomName("zoom_Test");
        // Emptied last, so each test counts only the lines written by its own calls.
        log.clear();
    }

    // On an unknown name this records a failure but still returns a reference, to one static
    // default ITEM_INFO, so callers can read fields without a null check.
    const cPhysicsManager::ITEM_INFO& item(const std::string& name) {
        const cPhysicsManager::ITEM_INFO* found = manager.GetItem(name);
        EXPECT_NE(found, nullptr) << name;
        static const cPhysicsManager::ITEM_INFO none;
        return found ? *found : none;
    }

    vorn_test::TempDir dir;
    vorn_test::LogCapture log;
    aOptionsFile ini;
    cPhysicsManager manager;
};

TEST_F(PhysicsManagerTest, ABodyIsReadFromItsSectionAndTakenAtReset) {
    // AddItem fills only the start state and leaves the body unlocked. The current place stays at
    // zero until Reset sets it from the start.
    manager.AddItem("KRUK", ini);
    const PHOBJ& start = item("KRUK").start;
    EXPECT_EQ(start.mass, 20.0f);
    EXPECT_EQ(start.frict_kf, 0.05f);
    EXPECT_EQ(start.friction, PHOBJ::LINE);
    EXPECT_EQ(start.angle.x, 1.0f);
    EXPECT_EQ(start.angle.y, 2.0f);
    EXPECT_EQ(start.coord.x, 100.0f);
    EXPECT_EQ(start.coord.y, 40.0f);
    EXPECT_FALSE(manager.IsLocked("KRUK"));
    EXPECT_EQ(manager.GetItemCoord("KRUK").x, 0.0f) << "the current state waits for Reset";

    manager.Reset();
    EXPECT_EQ(manager.GetItemCoord("KRUK").x, 100.0f);
    EXPECT_EQ(manager.GetItemCoord("KRUK").y, 40.0f);
    // A well-formed section with every key writes no log line.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PhysicsManagerTest, FrictionWordsAreMatchedExactlyAndOthersAreLoggedAsLine) {
    struct Case {
        const char* word;
        PHOBJ::FRICTION kind;
        bool logged;
    };
    // Matching is exact and case-sensitive. "line" and "Exp" fail just as an unknown word or an
    // empty value does, and each failure reads as LINE with one line quoting the word.
    const Case cases[] = {
        {"LINE", PHOBJ::LINE, false},  {"SQR", PHOBJ::SQR, false},  {"TRIPLE", PHOBJ::TRIPLE, false},
        {"QWAD", PHOBJ::QWAD, false},  {"EXP", PHOBJ::EXP, false},  {"line", PHOBJ::LINE, true},
        {"Exp", PHOBJ::LINE, true},    {"CUBE", PHOBJ::LINE, true}, {"", PHOBJ::LINE, true},
    };
    // Every case reuses the fixture's manager and the name B. item("B") shows the new law each
    // time, so adding a name again replaces that body's start state.
    for (const Case& c : cases) {
        vorn_test::TempDir words;
        words.write("room.ini", std::string("[B]\nmass = 1\nfrict_kf = 1\nfriction = ") + c.word + "\n");
        aOptionsFile options;
        ASSERT_TRUE(options.load(words / "room.ini"));
        log.clear();
        manager.AddItem("B", options);
        EXPECT_EQ(item("B").start.friction, c.kind) << c.word;
        EXPECT_EQ(log.lines().size(), c.logged ? 1u : 0u) << c.word;
        if (c.logged) {
            EXPECT_TRUE(log.contains(std::string("cPhysicsManager. Room <zoom_Test>, body \"B\": friction \"") + c.word +
                                     "\" is none of LINE, SQR, TRIPLE, QWAD, EXP; read as LINE"));
        }
    }
}

// Five numbers are drawn for every body, in the same order, so a room's
// later draws do not depend on which keys its sections hold.
TEST_F(PhysicsManagerTest, AFullAndAMissingSectionDrawTheSameRandomNumbers) {
    // Each AddItem starts from seed 41 and is followed by one a_rand(). Equal results for a full
    // section, an empty one and none at all show that each consumed the same number of draws.
    std::vector<int> after;
    for (const char* name : {"KRUK", "EMPTY", "MISSING"}) {  // MISSING has no section at all
        std::srand(41);
        manager.AddItem(name, ini);
        after.push_back(a_rand());
    }
    EXPECT_EQ(after[1], after[0]);
    EXPECT_EQ(after[2], after[0]);

    // Replays from the same seed the five draws AddItem makes, in its order: frict_kf, angle.x,
    // angle.y, speed.x, speed.y, with the x parts shifted down by 10. Bodies without keys take
    // exactly these, plus mass 5, LINE and place (0, 0).
    std::srand(41);
    const float kf = a_randf(1), ax = a_randf(10) - 10, ay = a_randf(10), sx = a_randf(10) - 10, sy = a_randf(10);
    for (const char* name : {"EMPTY", "MISSING"}) {
        const PHOBJ& b = item(name).start;
        EXPECT_EQ(b.mass, 5.0f) << name;
        EXPECT_EQ(b.friction, PHOBJ::LINE) << name;
        EXPECT_EQ(b.frict_kf, kf) << name;
        EXPECT_EQ(b.angle.x, ax) << name;
        EXPECT_EQ(b.angle.y, ay) << name;
        EXPECT_EQ(b.speed.x, sx) << name;
        EXPECT_EQ(b.speed.y, sy) << name;
        EXPECT_EQ(b.coord.x, 0.0f) << name;
        EXPECT_EQ(b.coord.y, 0.0f) << name;
    }
    EXPECT_TRUE(sx >= -10 && sx < 0 && sy >= 0 && sy < 10);
    EXPECT_TRUE(log.lines().empty()) << "missing keys and sections are not logged";
}

// Builds the expected line with %g, so a default of 5 prints as "5" and 0 as "0"; the manager's
// line must read the same.
std::string notANumber(const char* key, const char* text, float value) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "cPuzzleSettings. Room <zoom_Test>, section [BAD]: key \"%s\" is not a number (\"%s\"), read as %g",
                  key, text, static_cast<double>(value));
    return line;
}

// A value that is no number takes the key's default, as a missing key
// would; a mass not above 0 (which every step divides by) reads as 5.
TEST_F(PhysicsManagerTest, ValuesThatAreNoNumbersAndMassesNotAboveZeroAreLoggedAndDefaulted) {
    // From seed 5 the first draw is frict_kf's default. The next two belong to angle.x and angle.y
    // and are discarded, and the fourth is speed.x's. BAD gives both angles, so the draws happen
    // even for keys that are present.
    std::srand(5);
    const float kf = a_randf(1);
    a_randf(10);
    a_randf(10);
    const float sx = a_randf(10) - 10;
    std::srand(5);
    manager.AddItem("BAD", ini);
    const PHOBJ& bad = item("BAD").start;
    EXPECT_EQ(bad.mass, 5.0f);
    EXPECT_EQ(bad.frict_kf, kf);
    EXPECT_EQ(bad.speed.x, sx);
    EXPECT_EQ(bad.coord.x, 0.0f);
    EXPECT_EQ(bad.coord.y, 7.0f);
    // "heavy", "0.5x", "nan" and "1e60" (more than a float holds) each count as no number. Each
    // takes its default (5, the drawn values, 0) and logs one line in this order, while coord.y 7
    // reads normally.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{notANumber("mass", "heavy", 5), notANumber("frict_kf", "0.5x", kf),
                                                     notANumber("speed.x", "nan", sx),
                                                     notANumber("coord.x", "1e60", 0)}));

    // Masses of 0 and -2 each become 5 with one line. The step after Reset then stays finite and
    // does not lock the body.
    for (const char* name : {"ZERO", "NEGATIVE"}) {
        log.clear();
        manager.AddItem(name, ini);
        EXPECT_EQ(item(name).start.mass, 5.0f) << name;
        EXPECT_EQ(log.lines().size(), 1u) << name;
        EXPECT_TRUE(log.contains(std::string("cPhysicsManager. Room <zoom_Test>, body \"") + name + "\": mass"))
            << name;
    }
    manager.Reset();
    manager.Update(0.1f);
    EXPECT_TRUE(std::isfinite(manager.GetItemCoord("ZERO").y));
    EXPECT_FALSE(manager.IsLocked("ZERO"));
}

TEST_F(PhysicsManagerTest, GetValueReadsOnlyAFoundSectionsKeys) {
    ASSERT_TRUE(ini.goSectionByName("KRUK"));
    // GetValue reads the key from the section the file is on only when its second argument is
    // true. A false flag or an absent key gives the default 3, and neither logs.
    EXPECT_EQ(PHYSICS::GetValue("mass", true, ini, 3), 20.0f);
    EXPECT_EQ(PHYSICS::GetValue("mass", false, ini, 3), 3.0f) << "the section was not found";
    EXPECT_EQ(PHYSICS::GetValue("wind", true, ini, 3), 3.0f);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PhysicsManagerTest, LockedBodiesStandResetUnlocksAndPlacingKeepsTheSpeed) {
    // With the engine emptied and g set to 10 there is no wind. A locked KRUK keeps y 40 through a
    // 0.5 s step while LEAF, moving at 3 along x, goes on.
    manager.engine = {};
    manager.engine.g = 10;
    manager.AddItem("KRUK", ini);
    manager.AddItem("LEAF", ini);
    manager.Reset();
    manager.LockItem("KRUK", true);
    manager.Update(0.5f);
    EXPECT_EQ(manager.GetItemCoord("KRUK").y, 40.0f);
    EXPECT_GT(manager.GetItemCoord("LEAF").x, 10.0f);
    EXPECT_TRUE(manager.IsLocked("KRUK"));

    // SetItemCoord moves only the current place; the speed the step produced and the start state
    // both stay.
    const D3DXVECTOR2 leafSpeed = item("LEAF").current.speed;
    manager.SetItemCoord("LEAF", {-4, -5});
    EXPECT_EQ(manager.GetItemCoord("LEAF").x, -4.0f);
    EXPECT_EQ(item("LEAF").current.speed.x, leafSpeed.x);
    EXPECT_EQ(item("LEAF").current.speed.y, leafSpeed.y);
    EXPECT_EQ(item("LEAF").start.coord.x, 10.0f) << "the start state stays";

    // Reset clears the lock and returns LEAF to its start place and speed. The next step moves
    // KRUK down again.
    manager.Reset();
    EXPECT_FALSE(manager.IsLocked("KRUK"));
    EXPECT_EQ(manager.GetItemCoord("LEAF").x, 10.0f);
    EXPECT_EQ(item("LEAF").current.speed.x, 3.0f);
    manager.Update(0.5f);
    EXPECT_GT(manager.GetItemCoord("KRUK").y, 40.0f);
}

TEST_F(PhysicsManagerTest, NamesNeverEnteredCreateNothing) {
    // Locking or placing a name that was never added adds no body. Its place reads (0, 0), it
    // reads unlocked, and the names list holds only KRUK.
    manager.AddItem("KRUK", ini);
    manager.Reset();
    manager.LockItem("GHOST", true);
    manager.SetItemCoord("GHOST", {5, 5});
    EXPECT_EQ(manager.GetItemCoord("GHOST").x, 0.0f);
    EXPECT_EQ(manager.GetItemCoord("GHOST").y, 0.0f);
    EXPECT_FALSE(manager.IsLocked("GHOST"));
    EXPECT_EQ(manager.GetNames(), std::vector<std::string>{"KRUK"});
}

TEST_F(PhysicsManagerTest, TheLeastCoordinateTakesXAndYFromDifferentBodies) {
    // The least coordinate is taken per axis over all bodies, here x 10 from LEAF and y 40 from
    // KRUK. With no bodies, before adding or after ClearItems, it is (0, 0).
    EXPECT_EQ(manager.GetMinCoord().x, 0.0f);
    EXPECT_EQ(manager.GetMinCoord().y, 0.0f);
    manager.AddItem("KRUK", ini);  // (100, 40)
    manager.AddItem("LEAF", ini);  // (10, 80)
    manager.Reset();
    EXPECT_EQ(manager.GetMinCoord().x, 10.0f);
    EXPECT_EQ(manager.GetMinCoord().y, 40.0f);
    manager.ClearItems();
    EXPECT_EQ(manager.GetCount(), 0u);
    EXPECT_EQ(manager.GetMinCoord().x, 0.0f);
}

// EXP friction overflows past a speed of about 88; the body keeps its last
// finite state, is held, and says so once.
TEST_F(PhysicsManagerTest, AStepThatLeavesFiniteNumbersHoldsTheBodyOnce) {
    manager.AddItem("RUNAWAY", ini);
    manager.AddItem("KRUK", ini);
    manager.Reset();
    // RUNAWAY's first step already fails, so after three updates its place is still (5, 6) and its
    // speed still 100. A failing step changes nothing, while KRUK keeps falling.
    for (int i = 0; i < 3; ++i) manager.Update(0.1f);
    EXPECT_TRUE(manager.IsLocked("RUNAWAY"));
    EXPECT_EQ(manager.GetItemCoord("RUNAWAY").x, 5.0f);
    EXPECT_EQ(manager.GetItemCoord("RUNAWAY").y, 6.0f);
    EXPECT_EQ(item("RUNAWAY").current.speed.x, 100.0f);
    EXPECT_GT(manager.GetItemCoord("KRUK").y, 40.0f) << "the others go on";
    // Unlocking by hand and stepping again fails once more, yet the line is written only the first
    // time, one line in all.
    manager.LockItem("RUNAWAY", false);
    manager.Update(0.1f);
    EXPECT_EQ(log.count("body \"RUNAWAY\": a step of 0.1 s leaves no finite position or speed; held at 5,6"), 1u);
    EXPECT_EQ(log.lines().size(), 1u);

    // A long frame runs a law away too: LINE with k dt / mass far past 2.
    cPhysicsManager wild;
    wild.AddItem("FAST", ini);
    wild.Reset();
    // With k 1 and mass 1 a 50 s LINE step scales the relative speed by about 1 - 50 = -49. Its
    // size grows roughly 49-fold each step, so the body is soon held at its last finite place.
    for (int i = 0; i < 200; ++i) wild.Update(50);
    EXPECT_TRUE(wild.IsLocked("FAST"));
    EXPECT_TRUE(std::isfinite(wild.GetItemCoord("FAST").x));
    EXPECT_TRUE(std::isfinite(wild.GetItemCoord("FAST").y));
}

// Count, then per body in name order: name, start state, current state,
// locked flag; the surroundings are not kept.
TEST_F(PhysicsManagerTest, TheRecordHoldsEveryBodyAndReplacesTheReadersBodies) {
    // LEAF is added before KRUK, yet the record lists KRUK first, because bodies are written in
    // name order. No step runs before the save, so KRUK's current state still equals its start,
    // and LEAF's differs only in the place set by hand.
    manager.AddItem("LEAF", ini);
    manager.AddItem("KRUK", ini);
    manager.Reset();
    manager.SetItemCoord("LEAF", {12, 81});
    manager.LockItem("KRUK", true);
    const cItemsSaver saver(nullptr);
    SaveWriter out;
    manager.SaveSelf(out, saver);
    const std::string zeros = f32(0) + f32(0);
    const std::string kruk = u32(0) + f32(20) + f32(0.05f) + zeros + f32(1) + f32(2) + f32(100) + f32(40);
    const std::string leafStart = u32(4) + f32(2) + f32(0.5f) + f32(3) + f32(-1) + zeros + f32(10) + f32(80);
    const std::string leafNow = u32(4) + f32(2) + f32(0.5f) + f32(3) + f32(-1) + zeros + f32(12) + f32(81);
    const std::string data =
        u32(2) + z("KRUK") + kruk + kruk + bytes({1}) + z("LEAF") + leafStart + leafNow + bytes({0});
    EXPECT_EQ(hex(written(out)), hex(data));

    cPhysicsManager read;
    // The reader starts with its own g 5 and a body OTHER. Loading replaces OTHER with the
    // record's bodies, keeps g 5 and consumes every byte, and saving again gives the same bytes.
    read.engine.g = 5;
    read.AddItem("OTHER", ini);
    SaveReader in = game_test::readerOver(data);
    const cItemsLoader loader(nullptr);
    ASSERT_TRUE(read.LoadSelf(in, loader));
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(read.GetNames(), (std::vector<std::string>{"KRUK", "LEAF"}));
    EXPECT_TRUE(read.IsLocked("KRUK"));
    EXPECT_EQ(read.GetItemCoord("LEAF").x, 12.0f);
    EXPECT_EQ(read.GetItem("LEAF")->start.coord.x, 10.0f);
    EXPECT_EQ(read.GetItem("LEAF")->current.friction, PHOBJ::EXP);
    EXPECT_EQ(read.engine.g, 5.0f) << "the surroundings stay the reader's";
    SaveWriter again;
    read.SaveSelf(again, saver);
    EXPECT_EQ(hex(written(again)), hex(data));
}

TEST_F(PhysicsManagerTest, RecordsThatCannotBeTheGamesAreRefusedWholeAndChangeNothing) {
    // Fills one state with the given law, mass and place x and zeros elsewhere, so each case
    // varies one field.
    const auto state = [](uint32_t friction, float mass, float x) {
        return u32(friction) + f32(mass) + f32(0) + f32(0) + f32(0) + f32(0) + f32(0) + f32(x) + f32(0);
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::string good = z("A") + state(1, 1, 0) + state(1, 1, 0) + bytes({0});
    struct Case {
        const char* what;
        std::string data;
    };
    // Where the count is 2 the first body A is valid. A record is refused whole, so not even A is
    // taken.
    const Case cases[] = {
        {"friction 5", u32(2) + good + z("B") + state(5, 1, 0) + state(1, 1, 0) + bytes({0})},
        {"friction -1", u32(1) + z("B") + state(1, 1, 0) + state(0xFFFFFFFF, 1, 0) + bytes({0})},
        {"a mass of NaN", u32(1) + z("B") + state(1, nan, 0) + state(1, 1, 0) + bytes({0})},
        {"an infinite coordinate", u32(2) + good + z("B") + state(1, 1, 0) + state(1, 1, inf) + bytes({0})},
        // Finite, but what neither the settings nor a step can give: a mass
        // every step divides by, places and speeds past the scene's range
        // (which the scene objects' records refuse at the next load).
        {"a mass of 0", u32(1) + z("B") + state(1, 0, 0) + state(1, 1, 0) + bytes({0})},
        {"a mass of -1", u32(1) + z("B") + state(1, 1, 0) + state(1, -1, 0) + bytes({0})},
        {"a friction factor of -1", u32(1) + z("B") + state(1, 1, 0) + u32(1) + f32(1) + f32(-1) + f32(0) + f32(0) +
                                        f32(0) + f32(0) + f32(0) + f32(0) + bytes({0})},
        {"a speed of 1e9", u32(1) + z("B") + state(1, 1, 0) + u32(1) + f32(1) + f32(0) + f32(0) + f32(1e9f) + f32(0) +
                               f32(0) + f32(0) + f32(0) + bytes({0})},
        {"a place at x -1e9", u32(1) + z("B") + state(1, 1, 0) + state(1, 1, -1e9f) + bytes({0})},
        {"a start at x 1e30", u32(1) + z("B") + state(1, 1, 1e30f) + state(1, 1, 0) + bytes({0})},
        {"a place at x 32768", u32(1) + z("B") + state(1, 1, 0) + state(1, 1, 32768) + bytes({0})},
        {"cut short", (u32(1) + good).substr(0, 50)},
        {"a count past the bytes", u32(3) + good},
        {"no count", bytes({1, 0})},
    };
    const cItemsLoader loader(nullptr);
    // A refused record must leave the manager as it was, so KRUK stays its only name.
    for (const Case& c : cases) {
        cPhysicsManager read;
        read.AddItem("KRUK", ini);
        SaveReader in = game_test::readerOver(c.data);
        EXPECT_FALSE(read.LoadSelf(in, loader)) << c.what;
        EXPECT_TRUE(in.failed()) << c.what;
        EXPECT_EQ(read.GetNames(), std::vector<std::string>{"KRUK"}) << c.what;
    }
    // The ends of the scene's range are places.
    cPhysicsManager read;
    // -32768 and 32767 are inclusive ends, while 32768 above was refused.
    const std::string ends = u32(1) + z("B") + state(1, 1, -32768) + state(1, 1, 32767) + bytes({0});
    SaveReader in = game_test::readerOver(ends);
    EXPECT_TRUE(read.LoadSelf(in, loader)) << in.error();
}

// A body that a step would carry out of the scene's range (or the bounds a
// room sets) keeps its last place, is held and says so once; Reset frees it.
TEST_F(PhysicsManagerTest, ABodyLeavingTheScenesRangeIsHeldOnce) {
    struct Case {
        const char* what;
        D3DXVECTOR2 least, most;  // the bounds set, or none when equal
        float startY, g;
    };
    // The first case falls from y 32000 past the upper end, 32767, under g 1000. The second falls
    // from 0 past the room's y bound of 300. The third starts at -32000 under g 100000, leaving
    // room for the speed limit to be reached before the place limit.
    const Case cases[] = {
        {"the scene's range", {}, {}, 32000, 1000},
        {"a room's bounds", {-100, -100}, {500, 300}, 0, 1000},
        {"a speed past the engine's", {}, {}, -32000, 100000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cPhysicsManager bodies;
        bodies.SetRoomName("zoom_Test");
        bodies.engine = air({0, 0}, c.g);
        // Equal least and most x stand for no bounds, leaving only the scene's range.
        if (c.least.x != c.most.x) bodies.SetBounds(c.least, c.most);
        bodies.AddItem("KRUK", ini);
        bodies.Reset();
        bodies.SetItemCoord("KRUK", {100, c.startY});
        log.clear();
        float last = c.startY;
        int steps = 0;
        // last holds y from before each step, so once locked the body must sit where it was before
        // the step that would have left. The 400-step cap ends the loop if it never locks.
        for (; steps < 400 && !bodies.IsLocked("KRUK"); ++steps) {
            last = bodies.GetItemCoord("KRUK").y;
            bodies.Update(0.1f);
        }
        ASSERT_TRUE(bodies.IsLocked("KRUK"));
        EXPECT_TRUE(bodies.IsHeld("KRUK"));
        EXPECT_EQ(bodies.GetItemCoord("KRUK").y, last) << "its last state kept";
        const float most = c.least.x != c.most.x ? c.most.y : PHYSICS::kMaxCoord;
        EXPECT_LE(bodies.GetItemCoord("KRUK").y, most);
        EXPECT_LE(std::fabs(bodies.GetItem("KRUK")->current.speed.y), PHYSICS::kMaxSpeed);
        // Unlocking and stepping again fails again, without a second line.
        bodies.LockItem("KRUK", false);
        bodies.Update(0.1f);
        EXPECT_EQ(log.lines().size(), 1u) << log.raw();
        EXPECT_TRUE(log.contains("cPhysicsManager. Room <zoom_Test>, body \"KRUK\": a step of 0.1 s leaves "))
            << log.raw();
        // What it holds, a record takes back.
        const cItemsSaver saver(nullptr);
        // The held state lies inside the record's limits, so a fresh manager loads it.
        SaveWriter out;
        bodies.SaveSelf(out, saver);
        cPhysicsManager again;
        SaveReader in(out.data(), out.size());
        EXPECT_TRUE(again.LoadSelf(in, cItemsLoader(nullptr))) << in.error();
        // Reset clears both held and locked.
        bodies.Reset();
        EXPECT_FALSE(bodies.IsHeld("KRUK"));
        EXPECT_FALSE(bodies.IsLocked("KRUK"));
    }
}

// A law whose braking grows so steeply that the explicit step overshoots the
// speed where it balances gravity, at the longest frame, reads as LINE, and
// so does EXP at any speed where e^v passes the float range (with k 0 too:
// 0 times infinity); a coefficient that LINE itself cannot take is held.
// The demo's crane world: g 900, mass 20, k 0.05.
TEST_F(PhysicsManagerTest, LawsTheStepCannotIntegrateAreReadAsLine) {
    struct Case {
        const char* law;
        float k, mass;
        PHOBJ::FRICTION read;
        float readK;
        bool logged;
    };
    // read and readK are the law and coefficient expected after HoldUnsteppableLaws, and logged
    // says whether it writes one line. SQR at k 0.05 and at 0.0001 stays as it is. LINE at k 1000
    // keeps its law but has k held at 200.
    const Case cases[] = {
        {"LINE", 0.05f, 20, PHOBJ::LINE, 0.05f, false},  {"SQR", 0.05f, 20, PHOBJ::SQR, 0.05f, false},
        {"TRIPLE", 0.05f, 20, PHOBJ::LINE, 0.05f, true}, {"QWAD", 0.05f, 20, PHOBJ::LINE, 0.05f, true},
        {"EXP", 0.05f, 20, PHOBJ::LINE, 0.05f, true},    {"EXP", 0, 20, PHOBJ::LINE, 0, true},
        {"LINE", 1000, 20, PHOBJ::LINE, 200, true},      {"SQR", 0.0001f, 20, PHOBJ::SQR, 0.0001f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.law) + " k " + std::to_string(c.k));
        vorn_test::TempDir laws;
        laws.write("room.ini", "[B]\nmass = " + std::to_string(c.mass) + "\nfrict_kf = " + std::to_string(c.k) +
                                   "\nfriction = " + c.law + "\nspeed.x = 0\nspeed.y = 0\n");
        aOptionsFile options;
        ASSERT_TRUE(options.load(laws / "room.ini"));
        cPhysicsManager bodies;
        bodies.SetRoomName("zoom_Test");
        bodies.engine = air({0, 0}, 900);
        bodies.AddItem("B", options);
        log.clear();
        // Runs on start states after AddItem and before any Reset, so the Resets below step the
        // rewritten law.
        bodies.HoldUnsteppableLaws(PHYSICS::kLongestStep);
        EXPECT_EQ(bodies.GetItem("B")->start.friction, c.read);
        EXPECT_FLOAT_EQ(bodies.GetItem("B")->start.frict_kf, c.readK);
        EXPECT_EQ(log.lines().size(), c.logged ? 1u : 0u) << log.raw();
        if (c.logged) {
            EXPECT_TRUE(log.contains(std::string("cPhysicsManager. Room <zoom_Test>, body \"B\": friction ") + c.law))
                << log.raw();
        }
        // Read so, the body falls for 2 s at every frame up to the longest.
        for (const float frame : {PHYSICS::kLongestStep, 1.0f / 30, 1.0f / 240}) {
            bodies.Reset();
            // The cast truncates 2 / frame to whole steps, so each run covers about 2 s. The body
            // must not be held and must have fallen below y 0.
            for (int i = 0; i < static_cast<int>(2 / frame); ++i) bodies.Update(frame);
            EXPECT_FALSE(bodies.IsHeld("B")) << frame;
            EXPECT_GT(bodies.GetItemCoord("B").y, 0) << frame;
        }
    }
}

// One reader for [PhysEngine]: each key held to its range, a missing one
// keeping the engine's own value, each with one line; no section: the
// engine's own gravity and wind, with a line.
TEST_F(PhysicsManagerTest, TheEngineIsReadWithinItsRanges) {
    struct Case {
        const char* section;
        float g, windX, windY;
        const char* line;
    };
    // g is held to 1 to 100000 and each wind part to -10000 to 10000. %g prints 1e30 as "1e+30". A
    // value that is no number reads as the default 9.81. Cases after the second give both wind
    // keys, so only the g line shows.
    const Case cases[] = {
        {"[PhysEngine]\nengine.g = 900\nengine.wind_speed.x = 5\nengine.wind_speed.y = -5\n", 900, 5, -5, ""},
        {"[Other]\n", 9.81f, 10, 0,
         "cPhysicsManager. Room <zoom_Test>: no section [PhysEngine]: gravity 9.81 and wind 10,0"},
        {"[PhysEngine]\nengine.wind_speed.x = 0\nengine.wind_speed.y = 0\n", 9.81f, 0, 0,
         "cPuzzleSettings. Room <zoom_Test>, section [PhysEngine]: no key \"engine.g\", read as 9.81"},
        {"[PhysEngine]\nengine.g = 0\nengine.wind_speed.x = 0\nengine.wind_speed.y = 0\n", 1, 0, 0,
         "cPuzzleSettings. Room <zoom_Test>, section [PhysEngine]: key \"engine.g\" is 0, outside 1 to 100000; held at "
         "1"},
        {"[PhysEngine]\nengine.g = -900\nengine.wind_speed.x = 0\nengine.wind_speed.y = 0\n", 1, 0, 0,
         "cPuzzleSettings. Room <zoom_Test>, section [PhysEngine]: key \"engine.g\" is -900, outside 1 to 100000; held "
         "at 1"},
        {"[PhysEngine]\nengine.g = 1e30\nengine.wind_speed.x = 0\nengine.wind_speed.y = 0\n", 100000, 0, 0,
         "cPuzzleSettings. Room <zoom_Test>, section [PhysEngine]: key \"engine.g\" is 1e+30, outside 1 to 100000; "
         "held "
         "at 100000"},
        {"[PhysEngine]\nengine.g = down\nengine.wind_speed.x = 0\nengine.wind_speed.y = 0\n", 9.81f, 0, 0,
         "cPuzzleSettings. Room <zoom_Test>, section [PhysEngine]: key \"engine.g\" is not a number (\"down\"), read "
         "as "
         "9.81"},
        {"[PhysEngine]\nengine.g = 900\nengine.wind_speed.x = 1e9\nengine.wind_speed.y = 0\n", 900, 10000, 0,
         "cPuzzleSettings. Room <zoom_Test>, section [PhysEngine]: key \"engine.wind_speed.x\" is 1e+09, outside "
         "-10000 to "
         "10000; held at 10000"},
        {"[PhysEngine]\nengine.g = 900\nengine.wind_speed.x = 0\nengine.wind_speed.y = -1e9\n", 900, 0, -10000,
         "cPuzzleSettings. Room <zoom_Test>, section [PhysEngine]: key \"engine.wind_speed.y\" is -1e+09, outside "
         "-10000 "
         "to 10000; held at -10000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        vorn_test::TempDir engine;
        engine.write("room.ini", c.section);
        aOptionsFile options;
        ASSERT_TRUE(options.load(engine / "room.ini"));
        cPhysicsManager read;
        read.SetRoomName("zoom_Test");
        log.clear();
        read.ReadEngine(options);
        EXPECT_FLOAT_EQ(read.engine.g, c.g);
        EXPECT_FLOAT_EQ(read.engine.wind_speed.x, c.windX);
        EXPECT_FLOAT_EQ(read.engine.wind_speed.y, c.windY);
        // An empty line text means no log line at all.
        const std::vector<std::string> want =
            *c.line == 0 ? std::vector<std::string>{} : std::vector<std::string>{c.line};
        EXPECT_EQ(log.lines(), want);
    }
}

// A body's keys are held to what its record takes back.
TEST_F(PhysicsManagerTest, ABodysNumbersAreHeldToWhatItsRecordTakes) {
    struct Case {
        const char* key;
        const char* value;
        const char* line;
    };
    // Ranges are mass 0.001 to 1e6, frict_kf 0 to 1e6, each speed part within 100000 either way,
    // and places -32768 to 32767. Each value outside is held at the nearer end with one line.
    const Case cases[] = {
        {"mass", "1e9", "key \"mass\" is 1e+09, outside 0.001 to 1e+06; held at 1e+06"},
        {"mass", "1e-9", "key \"mass\" is 1e-09, outside 0.001 to 1e+06; held at 0.001"},
        {"frict_kf", "-1", "key \"frict_kf\" is -1, outside 0 to 1e+06; held at 0"},
        {"speed.x", "1e9", "key \"speed.x\" is 1e+09, outside -100000 to 100000; held at 100000"},
        {"speed.y", "-1e9", "key \"speed.y\" is -1e+09, outside -100000 to 100000; held at -100000"},
        {"coord.x", "-1e9", "key \"coord.x\" is -1e+09, outside -32768 to 32767; held at -32768"},
        {"coord.y", "1e30", "key \"coord.y\" is 1e+30, outside -32768 to 32767; held at 32767"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::string section = "[B]\n";
        // All six keys are written, mass 1 and the rest 0, with only the case's key replaced, so
        // the clamped key is the only source of a line. friction and the angles are left out,
        // which logs nothing.
        for (const char* key : {"mass", "frict_kf", "speed.x", "speed.y", "coord.x", "coord.y"})
            section += std::string(key) + " = " +
                       (std::string(key) == c.key ? c.value
                        : key[0] == 'm'           ? "1"
                                                  : "0") +
                       "\n";
        vorn_test::TempDir keys;
        keys.write("room.ini", section);
        aOptionsFile options;
        ASSERT_TRUE(options.load(keys / "room.ini"));
        log.clear();
        manager.AddItem("B", options);
        EXPECT_EQ(log.lines(),
                  std::vector<std::string>{std::string("cPuzzleSettings. Room <zoom_Test>, section [B]: ") + c.line});
        manager.Reset();
        const cItemsSaver saver(nullptr);
        SaveWriter out;
        manager.SaveSelf(out, saver);
        cPhysicsManager again;
        SaveReader in(out.data(), out.size());
        // The saved record must load, so every clamped value lies within what LoadSelf accepts.
        EXPECT_TRUE(again.LoadSelf(in, cItemsLoader(nullptr))) << in.error();
    }
}

// A room takes a record only when it holds exactly its own bodies.
TEST_F(PhysicsManagerTest, ARecordHoldsTheBodiesOfAManagerOnlyWithTheSameNames) {
    manager.AddItem("KRUK", ini);
    manager.AddItem("LEAF", ini);
    cPhysicsManager::Record record;
    record.bodies.resize(2);
    record.bodies[0].name = "KRUK";
    record.bodies[1].name = "LEAF";
    // Only names are set here, and a match needs nothing more. The comparison is exact and in
    // order, so a subset, the reverse order, a duplicate, an extra name, a change of case and an
    // empty record each fail.
    EXPECT_TRUE(manager.HasBodiesOf(record));
    const std::vector<std::vector<std::string>> others = {
        {"KRUK"}, {"LEAF", "KRUK"}, {"KRUK", "KRUK"}, {"KRUK", "LEAF", "ROSE"}, {"KRUK", "Leaf"}, {}};
    for (const auto& names : others) {
        cPhysicsManager::Record other;
        for (const std::string& name : names) other.bodies.push_back({name, {}, {}, false});
        EXPECT_FALSE(manager.HasBodiesOf(other)) << testing::PrintToString(names);
    }
}

}  // namespace
