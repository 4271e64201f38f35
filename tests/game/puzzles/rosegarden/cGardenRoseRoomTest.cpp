// The rose garden: insects set on the leaf weigh it down, the last one sets
// it flying; the rose's pieces fall once the leaf is below the mark; the
// stain flashes when every body has left the room; the swab at the mouse;
// Solve; the room without its items or settings; the record.
#include "game/puzzles/rosegarden/cGardenRoseRoom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "game/investigation/CPuzzleRoomKinds.h"
#include "game/rooms/CRoomsManager.h"
#include "game/rooms/RoomPlayFixture.h"
#include "game/rooms/RoomRecordPart.h"
#include "game/save/SaveBytes.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "game/save/SavedGameInspector.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyItemManager.h"
#include "platform/MacInput.h"
#include "support/TestSupport.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gui/SpriteRecorder.h"

namespace {

using game_test::bytes;
using game_test::f32;
using game_test::hex;
using game_test::u32;
using game_test::z;

// The one sound the garden plays, at each insect set on the leaf; play() registers it and then
// stops it, and the tests stop it again after each placement.
const char* const kSounds[] = {"leaves_bug_put"};
// The three insects that have places on the leaf, in the order setAll sets them; the i-th insect
// set leaves the leaf at y 20 + 2 (i + 1), so 22, 24 and 26.
const char* const kBugs[] = {"BUG1", "BUG2", "BUG3"};
// BUG4 is not listed, so it has no place on the leaf and stays on the cursor when clicked there.
const std::string kBugsSettings = "[BugsSettings]\nItems = BUG1, BUG2, BUG3\n";
const std::string kRose = "[Rose]\nItems = PETAL1, PETAL2\n";
// Only the leaf and the insects are listed; the rose's pieces PETAL1 and PETAL2 are still flown,
// added after these, as GetAnimatedNames shows in the first test.
const std::string kAnimation = "[Animation]\nspeed = 1\nItems = LEAF, BUG1, BUG2, BUG3\n";
// Still air and no braking: every body falls as 50 t^2 once free.
const std::string kEngine = "[PhysEngine]\nengine.g = 100\nengine.wind_speed.x = 0\nengine.wind_speed.y = 0\n";

// One physics section per body, each of mass 1 with no friction factor, no angle and no starting
// speed, so once free a body falls under gravity alone. BUG4 gets no section.
std::string bodies() {
    std::string text;
    for (const char* name : {"LEAF", "BUG1", "BUG2", "BUG3", "PETAL1", "PETAL2"})
        text += std::string("[") + name + "]\nmass = 1\nfrict_kf = 0\nfriction = LINE\nangle.x = 0\nangle.y = 0\n" +
                "speed.x = 0\nspeed.y = 0\n";
    return text;
}

// Joins the sections the garden reads; `animation` stands in for [Animation] so a case can change
// the speed or the listed bodies and keep the rest.
std::string settings(const std::string& animation = kAnimation) {
    return kBugsSettings + kRose + animation + kEngine + bodies();
}

// Each play() builds a fresh room and points `hall` at the manager's garden; `hall` is released,
// never reset, before each rebuild and at TearDown, so the room it points at is never deleted
// through it.
class RoseGarden : public rooms_test::RoomPlayTestOf<cGardenRoseRoom> {
protected:
    // The room "Hall" (120 x 100) of class GardenRoseRoom: LEAF at (40, 20)
    // with the hidden places LISTBUG1 to 3 below it at y 30, the insects
    // BUG1 to 3 (and BUG4, which has no place) in Alice's inventory, ROSE
    // with PETAL1 and PETAL2 on it, the hidden mark CENTER at y 50, the
    // hidden stain BLOOD, LEAF_SHADOW, the swab TAMPON and a STONE. A second
    // room "Bed" holds one item, PEBBLE.
    void play(const std::string& sections = settings(), const std::string& without = "") {
        // Takes out any insect a previous play() put in Alice's inventory, so each build starts
        // with none of them there; the new room's insects are added back after loading.
        for (const char* bug : {"BUG1", "BUG2", "BUG3", "BUG4"}) alice.inventory.PopItem(bug);
        addSounds("rosesounds", kSounds);
        (void)hall.release();
        // The pictures and their places in the room, each square named as the item's Object refers
        // to it.
        const std::vector<rooms_test::Square> squares = {
            {"leaf", 40, 20},   {"list1", 40, 30},   {"list2", 46, 30},  {"list3", 52, 30}, {"bug1", 0, 0},
            {"bug2", 0, 20},    {"bug3", 0, 40},     {"bug4", 0, 60},    {"rose", 80, 20},  {"center", 80, 50},
            {"petal1", 80, 24}, {"petal2", 84, 28},  {"blood", 80, 80},  {"shadow", 40, 44}, {"tampon", 100, 0},
            {"stone", 20, 80}};
        std::string items;
        // Leaves out the item named by `without`, so a case can build the room lacking one of its
        // items; a hidden item gets Visible = 0.
        auto add = [&](const std::string& name, const std::string& object, bool visible) {
            if (name == without) return;
            items += "[" + name + "]\nObject = " + object + "\n" + (visible ? "" : "Visible = 0\n");
        };
        add("LEAF", "leaf", true);
        for (const char* n : {"1", "2", "3"}) add(std::string("LISTBUG") + n, std::string("list") + n, false);
        for (const char* n : {"1", "2", "3", "4"}) add(std::string("BUG") + n, std::string("bug") + n, true);
        add("ROSE", "rose", true);
        add("CENTER", "center", false);
        add("PETAL1", "petal1", true);
        add("PETAL2", "petal2", true);
        add("BLOOD", "blood", false);
        add("LEAF_SHADOW", "shadow", true);
        add("TAMPON", "tampon", true);
        add("STONE", "stone", true);
        build(squares, items, sections);
        hall.reset();
        // The Class key names the room kind the factory builds; the kinds are entered just before
        // load.
        dir.write("inv/Hall/room.ini", "[Room]\nClass = GardenRoseRoom\n" + sections);
        // A second room whose item PEBBLE the record cases use as an item of another room.
        writeRoom("Bed", rooms_test::roomIni());
        // Cleared here so buildLog below only gathers lines written while the rooms load.
        log.clear();
        CPuzzleRoomKinds::EnterIntoRoomFactory();
        load("Hall\nBed\n");
        // PEBBLE is made empty in Bed at (0, 0), 8 by 8, and reset like the items read from files.
        room("Bed").GetSpyItemManager().CreateEmptyItem("PEBBLE", "Bed", D3DXVECTOR2(0, 0), 8, 8, true)->Reset();
        // The cast yields null if "Hall" was not built as a cGardenRoseRoom, which the assertion
        // then stops at.
        hall.reset(dynamic_cast<cGardenRoseRoom*>(&RoomsTest::room("Hall")));
        ASSERT_NE(hall, nullptr);
        // The room's own lines, and its reader's.
        buildLog.clear();
        // rfind(prefix, 0) == 0 keeps only lines that start with a prefix: the garden's own, its
        // physics reader's and its settings reader's.
        for (const std::string& line : log.lines())
            if (line.rfind("cGardenRoseRoom", 0) == 0 || line.rfind("cPhysicsManager", 0) == 0 ||
                line.rfind("cPuzzleSettings", 0) == 0)
                buildLog.push_back(line);
        // FindItem gives null for an insect the room lacks, as when `without` names it, and that
        // one is skipped.
        for (const char* bug : {"BUG1", "BUG2", "BUG3", "BUG4"})
            if (CSpyItem* found = hall->GetSpyItemManager().FindItem(bug)) alice.inventory.AddItem(found);
        enter();
        // Each test starts with no sound playing, so a later isPlaying() comes only from the
        // test's own clicks.
        silence();
        snd().stop();
    }
    void TearDown() override {
        (void)hall.release();
        RoomPlayTestOf::TearDown();
    }

    cGardenRoseRoom& garden() { return *hall; }
    aSound& snd() { return *res->GetSoundManager()->GetSound("leaves_bug_put", ""); }
    // Fails the test if the insect is not in the inventory, as after Solve has moved it to the
    // leaf.
    void take(const std::string& bug) {
        CSpyItem* taken = alice.inventory.PopItem(bug);
        ASSERT_NE(taken, nullptr) << bug;
        garden().SetItemOnCursor(taken, nullptr, nullptr);
    }
    // A click on the leaf's top, clear of the insects set on it.
    void clickLeaf() {
        // With the leaf at (40, 20) the click lands at (44, 22), above the places at y 30 where
        // the insects sit; the coordinates are truncated to whole pixels.
        const D3DXVECTOR2 at = item("LEAF").GetCoord();
        click(static_cast<int>(at.x) + 4, static_cast<int>(at.y) + 2);
    }
    void setBug(const std::string& bug) {
        take(bug);
        clickLeaf();
    }
    void setAll() {
        for (const char* bug : kBugs) setBug(bug);
    }
    // The body's place in the room's picture units, not on the screen: at zoom 2 with the room at
    // (10, 6) an item at screen (50, 26) has its body at (20, 10).
    D3DXVECTOR2 body(const std::string& name) { return garden().GetPhysics().GetItemCoord(name); }
    // Counts exact matches only, so a repeat of the stain's message shows as 2.
    size_t messages(const std::string& text) {
        size_t n = 0;
        for (const std::string& m : gui.messages) n += m == text ? 1 : 0;
        return n;
    }
    // Writes the item's own record and reads it back to get the flash flag from it; the flag is
    // read from the record, not from the item.
    bool flashing(CSpyItem& i) {
        SaveWriter out;
        i.SaveSelf(nullptr, out);
        SaveReader in(out.data(), out.size());
        CSpyItem::Record record;
        EXPECT_TRUE(CSpyItem::ReadRecord(in, record));
        return record.flash;
    }

    // The lines the garden and its readers wrote while the last play() loaded, in order.
    std::vector<std::string> buildLog;
};

TEST_F(RoseGarden, EachInsectSinksTheLeafAndTheLastSetsItFlying) {
    play();
    EXPECT_TRUE(garden().IsEnableSolveBtn());
    EXPECT_TRUE(garden().IsUsable());
    EXPECT_EQ(buildLog, std::vector<std::string>{});
    // The rose's pieces follow the listed bodies.
    EXPECT_EQ(garden().GetAnimatedNames(),
              (std::list<std::string>{"LEAF", "BUG1", "BUG2", "BUG3", "PETAL1", "PETAL2"}));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(kBugs[i]);
        setBug(kBugs[i]);
        CSpyItem& bug = item(kBugs[i]);
        // A placed insect leaves the cursor empty and the panel enabled again.
        EXPECT_EQ(garden().GetItemOnCursor(), nullptr);
        EXPECT_TRUE(gui.panelEnabled);
        EXPECT_TRUE(snd().isPlaying());
        snd().stop();
        EXPECT_EQ(garden().GetPlacedCount(), i + 1);
        // Each insect sinks the leaf by 2: after the first it is at 22, after the third at 26.
        EXPECT_EQ(item("LEAF").GetCoord().y, 20 + 2 * (i + 1));
        EXPECT_EQ(item("LISTBUG1").GetCoord().y, 30 + 2 * (i + 1)) << "the places ride on the leaf";
        EXPECT_EQ(bug.GetCoord().x, item(std::string("LIST") + kBugs[i]).GetCoord().x);
        EXPECT_EQ(bug.GetCoord().y, 30 + 2 * (i + 1)) << "set on its place, which then sank";
        EXPECT_TRUE(bug.IsVisible());
        EXPECT_TRUE(bug.IsHardLocked());
        EXPECT_FALSE(bug.IsPlaceInInventory());
        // Only the third insect starts the flight, and the leaf's shadow is hidden in the same
        // click.
        EXPECT_EQ(garden().IsAnimating(), i == 2);
        EXPECT_EQ(item("LEAF_SHADOW").IsVisible(), i != 2);
    }
    EXPECT_EQ(item("BUG1").GetCoord().y, 36) << "the first insect sank with the leaf twice more";
    // The petals stay locked while the rose is shown; the leaf flies free.
    EXPECT_TRUE(garden().GetPhysics().IsLocked("PETAL1"));
    EXPECT_FALSE(garden().GetPhysics().IsLocked("LEAF"));
}

// Nothing is placed and the leaf does not sink, so no sound plays either.
TEST_F(RoseGarden, AnInsectWithoutAPlaceStaysOnTheCursor) {
    play();
    take("BUG4");
    clickLeaf();
    EXPECT_EQ(garden().GetItemOnCursor(), &item("BUG4"));
    EXPECT_EQ(garden().GetPlacedCount(), 0);
    EXPECT_EQ(item("LEAF").GetCoord().y, 20);
    EXPECT_FALSE(snd().isPlaying());
}

// The bodies take their items' picture coordinates, so the flight starts
// where the items are, wherever the room lies and however it is zoomed.
TEST_F(RoseGarden, TheBodiesStartAtTheirItemsPictureFormAndTheItemsDoNotJump) {
    play();
    // The test's window is 160 pixels wide: the room lies near its corner.
    hall->SetZoom(D3DXVECTOR2(2, 2), false);
    hall->SetScrCoord(D3DXVECTOR2(10, 6), nullptr);
    frame(0);
    const D3DXVECTOR2 origin = hall->GetScrCoord();
    ASSERT_EQ(hall->GetZoom().y, 2);
    setBug("BUG1");
    const float leafY = item("LEAF").GetCoord().y;
    setBug("BUG2");
    // BUG2 sinks the leaf 2 picture units, 4 on the screen at zoom 2.
    EXPECT_FLOAT_EQ(item("LEAF").GetCoord().y, leafY + 4) << "2 picture units at zoom 2";
    setBug("BUG3");
    ASSERT_TRUE(garden().IsAnimating());
    std::vector<D3DXVECTOR2> before;
    for (const std::string& name : garden().GetAnimatedNames()) {
        SCOPED_TRACE(name);
        const D3DXVECTOR2 at = item(name).GetCoord();
        before.push_back(at);
        // A body's place is the item's screen place less the room's corner, over the zoom.
        EXPECT_FLOAT_EQ(body(name).x, (at.x - origin.x) / 2);
        EXPECT_FLOAT_EQ(body(name).y, (at.y - origin.y) / 2);
    }
    // A frame of no time moves no body, so no item may move either.
    frame(0);
    size_t i = 0;
    for (const std::string& name : garden().GetAnimatedNames()) {
        EXPECT_FLOAT_EQ(item(name).GetCoord().x, before[i].x) << name;
        EXPECT_FLOAT_EQ(item(name).GetCoord().y, before[i].y) << name;
        ++i;
    }
    frame(0.1f);
    // After 0.1 s a body falls 50 x 0.01 = 0.5 picture units, which at zoom 2 is 1 screen unit.
    EXPECT_FLOAT_EQ(item("LEAF").GetCoord().y, before[0].y + 2 * 0.5f) << "50 t^2 picture units, twice on the screen";
}

// The leaf starts at y 26 and falls 50 t^2: it passes the mark (y 50) in
// the seventh frame of 0.1 s. Until then the rose's pieces stand.
TEST_F(RoseGarden, ThePetalsFallOnlyOnceTheLeafIsBelowTheMark) {
    play();
    setAll();
    const D3DXVECTOR2 petal = item("PETAL1").GetCoord();
    int passedIn = 0;
    for (int f = 1; f <= 10; ++f) {
        SCOPED_TRACE(f);
        // A leaf exactly at 50 still counts as above; after 6 frames it is at 26 + 0.5 x 36 = 44,
        // after 7 at 26 + 0.5 x 49 = 50.5.
        const bool wasAbove = item("LEAF").GetCoord().y <= 50;
        const bool roseWasShown = item("ROSE").IsVisible();
        frame(0.1f);
        if (roseWasShown) {
            EXPECT_EQ(item("PETAL1").GetCoord().y, petal.y) << "held while the rose shows";
            // The petals' lock follows the rose: locked while it shows, freed once it is hidden.
            EXPECT_TRUE(garden().GetPhysics().IsLocked("PETAL1") == item("ROSE").IsVisible());
        }
        if (wasAbove && item("LEAF").GetCoord().y > 50) {
            passedIn = f;
            EXPECT_FALSE(item("ROSE").IsVisible()) << "hidden in the frame the leaf passes";
        } else if (passedIn == 0) {
            EXPECT_TRUE(item("ROSE").IsVisible());
        }
    }
    // The seventh frame is the first the leaf ends below the mark, from the worked y 50.5.
    EXPECT_EQ(passedIn, 7);
    EXPECT_GT(item("PETAL1").GetCoord().y, petal.y) << "falling after";
}

TEST_F(RoseGarden, TheStainFlashesWithOneMessageInTheFrameTheLastBodyLeaves) {
    play();
    setAll();
    int left = 0;
    // Stops at the first frame the flight is over, at most 60 frames, 6 s.
    for (int f = 1; f <= 60 && left == 0; ++f) {
        // GetMinCoord().y is the least y of the bodies; once it passes 100, the room's height,
        // every body has left the room.
        const bool wasInside = garden().GetPhysics().GetMinCoord().y <= 100;
        frame(0.1f);
        // The stain's message comes in the very frame the flight ends and not before.
        EXPECT_EQ(messages("Hall:MSG_BLOOD"), garden().IsAnimating() ? 0u : 1u) << f;
        if (!garden().IsAnimating()) {
            EXPECT_TRUE(wasInside) << "not a frame late";
            EXPECT_GT(garden().GetPhysics().GetMinCoord().y, 100);
            left = f;
        }
    }
    ASSERT_GT(left, 0);
    EXPECT_TRUE(flashing(item("BLOOD")));
    // The flight's time is the sum of the frames' times: `left` frames of 0.1 s.
    EXPECT_NEAR(garden().GetAnimationTime(), 0.1f * static_cast<float>(left), 1e-4);
    const D3DXVECTOR2 leaf = item("LEAF").GetCoord();
    for (int f = 0; f < 5; ++f) frame(0.1f);
    EXPECT_EQ(messages("Hall:MSG_BLOOD"), 1u);
    // No body moves an item once the flight is over, though the frames run on.
    EXPECT_EQ(item("LEAF").GetCoord().y, leaf.y) << "the flight is over";
}

TEST_F(RoseGarden, SpeedScalesTheStepsButNotTheTime) {
    play(settings("[Animation]\nspeed = 2\nItems = LEAF, BUG1, BUG2, BUG3\n"));
    EXPECT_EQ(garden().GetSpeed(), 2);
    setAll();
    const float y = body("LEAF").y;
    frame(0.1f);
    // Speed 2 steps the bodies by 0.2 s in a frame of 0.1 s: 50 x 0.04 = 2 units, while the
    // flight's time grows by the frame's 0.1 s.
    EXPECT_FLOAT_EQ(body("LEAF").y, y + 50 * 0.2f * 0.2f);
    EXPECT_FLOAT_EQ(garden().GetAnimationTime(), 0.1f);
}

// A name listed twice is entered twice, the second body replacing the
// first: the item follows the body that is there, never the one replaced.
TEST_F(RoseGarden, AnItemListedTwiceFollowsTheBodyEnteredLast) {
    play(settings("[Animation]\nspeed = 1\nItems = LEAF, BUG1, LEAF, BUG2, BUG3\n"));
    // LEAF listed twice still makes one body: LEAF, BUG1, BUG2, BUG3 and the two petals are 6.
    EXPECT_EQ(garden().GetPhysics().GetCount(), 6u);
    setAll();
    const float y = item("LEAF").GetCoord().y;
    frame(0.1f);
    // One frame of 0.1 s falls 0.5 units, body and item alike.
    EXPECT_FLOAT_EQ(body("LEAF").y, y + 0.5f);
    EXPECT_FLOAT_EQ(item("LEAF").GetCoord().y, y + 0.5f);
}

// The swab's scene picture is drawn at the mouse in place of the cursor.
class RoseGardenDrawn : public RoseGarden {
protected:
    // Sprites made during the base SetUp record their draws; the default maker is put back after,
    // and draws so far are cleared so only the test's own count.
    void SetUp() override {
        aGraphServer::s_createSprite = &gui_test::makeRecordingSprite;
        RoseGarden::SetUp();
        aGraphServer::s_createSprite = &D3DXCreateSprite;
        gui_test::spriteDraws().clear();
    }
};

TEST_F(RoseGardenDrawn, TheSwabIsDrawnAtTheMouseWithoutTheSystemCursor) {
    play();
    garden().SetItemOnCursor(&item("TAMPON"), nullptr, nullptr);
    // The swab on the cursor hides the system cursor over the room and disables the panel.
    EXPECT_FALSE(garden().IsSystemCursorOverRoom());
    EXPECT_EQ(garden().GetCursorPicture(), &item("TAMPON"));
    EXPECT_FALSE(gui.panelEnabled);
    moveTo(70, 60);
    frame(0);
    gui_test::spriteDraws().clear();
    // Drawing the held item makes exactly one sprite draw, at the mouse's (70, 60).
    garden().RenderItemOnCursor();
    const std::vector<gui_test::SpriteDraw> draws = gui_test::spriteDraws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FLOAT_EQ(draws[0].position.x, 70);
    EXPECT_FLOAT_EQ(draws[0].position.y, 60);

    // An item that is not the swab gives no cursor picture and the system cursor comes back, as it
    // does with nothing held.
    garden().SetItemOnCursor(&item("STONE"), nullptr, nullptr);
    EXPECT_TRUE(garden().IsSystemCursorOverRoom());
    EXPECT_EQ(garden().GetCursorPicture(), nullptr);
    garden().SetItemOnCursor(nullptr, nullptr, nullptr);
    EXPECT_TRUE(garden().IsSystemCursorOverRoom());
}

// Solve sets the insects still in the strip too: they leave the inventory
// and its form for the leaf. One set by hand is not set again: it weighs
// the leaf down once and rides on it once.
TEST_F(RoseGarden, SolveSetsEveryInsectHidesTheRoseAndShowsTheStain) {
    play();
    // BUG2 is set by hand first, so Solve must set only BUG1 and BUG3.
    setBug("BUG2");
    snd().stop();
    garden().SolvePuzzle();
    EXPECT_FALSE(item("ROSE").IsVisible());
    EXPECT_TRUE(item("BLOOD").IsVisible());
    EXPECT_TRUE(garden().IsAnimating());
    // Three, not four: BUG2 is counted once, and the leaf sank to 26, not 28.
    EXPECT_EQ(garden().GetPlacedCount(), 3) << "the insect on the leaf is not counted again";
    EXPECT_EQ(item("LEAF").GetCoord().y, 20 + 2 * 3) << "sunk once for each insect";
    const std::list<CSpyItem*>& riding = garden().GetLeaf().group.GetItems();
    // BUG2 appears once among the items riding on the leaf.
    EXPECT_EQ(std::count(riding.begin(), riding.end(), &item("BUG2")), 1);
    EXPECT_FALSE(garden().GetPhysics().IsLocked("PETAL1")) << "freed again at once";
    for (const char* bug : kBugs) {
        SCOPED_TRACE(bug);
        EXPECT_FALSE(alice.inventory.IsItemExist(bug));
        EXPECT_FALSE(item(bug).IsPlaceInInventory());
        EXPECT_TRUE(item(bug).IsVisible());
        EXPECT_TRUE(item(bug).IsHardLocked());
    }
    // BUG4 has no place, so Solve leaves it in the inventory.
    EXPECT_TRUE(alice.inventory.IsItemExist("BUG4"));

    garden().SolvePuzzle();
    // With the rose hidden by the first Solve, the second sets nothing and the count stays 3.
    EXPECT_EQ(garden().GetPlacedCount(), 3) << "once the rose is gone Solve does nothing";
}

// Without the rose's section or one of its four items the flight cannot
// run: the room says so once and the leaf takes no insects.
TEST_F(RoseGarden, WithoutTheRoseOrItsItemsTheRoomIsAnOrdinaryOne) {
    struct Case {
        std::string sections;
        const char* without;
        const char* line;
    };
    // The first case lacks the [Rose] section; the others each lack one item the flight needs.
    const Case cases[] = {
        {kBugsSettings + kAnimation + kEngine + bodies(), "", "section [Rose]"},
        {settings(), "LEAF", "item \"LEAF\""},
        {settings(), "ROSE", "item \"ROSE\""},
        {settings(), "CENTER", "item \"CENTER\""},
        {settings(), "BLOOD", "item \"BLOOD\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        play(c.sections, c.without);
        EXPECT_FALSE(garden().IsUsable());
        EXPECT_EQ(log.count(std::string("cGardenRoseRoom <Hall>: no ") + c.line + ": the leaf takes no insects"), 1u)
            << log.raw();
        // Without LEAF there is nothing to click on, so only the other cases try to set an insect.
        if (std::string(c.without) != "LEAF") {
            setBug("BUG1");
            EXPECT_EQ(garden().GetPlacedCount(), 0);
            // The refused insect stays on the cursor and is dropped before Solve.
            EXPECT_EQ(garden().GetItemOnCursor(), &item("BUG1"));
            garden().SetItemOnCursor(nullptr, nullptr, nullptr);
        }
        garden().SolvePuzzle();
        EXPECT_FALSE(garden().IsAnimating());
        EXPECT_EQ(garden().GetPlacedCount(), 0);
        // Frames still run in a room that cannot fly.
        for (int f = 0; f < 3; ++f) frame(0.1f);
    }
}

TEST_F(RoseGarden, BodiesOfNoItemAreLeftOutAndAMissingAnimationIsLogged) {
    play(settings("[Animation]\nspeed = 1\nItems = LEAF, GHOST\n"));
    // GHOST names no item, so its body is left out of both the flown names and the physics.
    EXPECT_EQ(garden().GetAnimatedNames(), (std::list<std::string>{"LEAF", "PETAL1", "PETAL2"}));
    EXPECT_EQ(garden().GetPhysics().GetNames(), (std::vector<std::string>{"LEAF", "PETAL1", "PETAL2"}));
    EXPECT_EQ(buildLog, std::vector<std::string>{"cGardenRoseRoom <Hall>: the body \"GHOST\" names no item: not added"});

    // Without [Animation] no listed body is made, yet the flight starts and never ends.
    play(kBugsSettings + kRose + kEngine);
    EXPECT_EQ(buildLog, std::vector<std::string>{
                            "cGardenRoseRoom <Hall>: no [Animation]: nothing flies and the flight never ends"});
    EXPECT_TRUE(garden().IsUsable());
    setAll();
    EXPECT_TRUE(garden().IsAnimating());
    frame(0.1f);
    // The leaf stays at 26, where the three insects sank it.
    EXPECT_EQ(item("LEAF").GetCoord().y, 26) << "no body moves it";
    EXPECT_TRUE(garden().IsAnimating());
}

// Shown near the end of the range a saved item's place may take, the bodies
// reach it before they leave the room: the engine holds each there, where
// its item can still be saved, the held bodies count as gone, and the
// flight ends as it would have.
TEST_F(RoseGarden, BodiesHeldAtTheEdgeOfTheSceneEndTheFlight) {
    play();
    // The room lies at screen y 32700, 67 units above 32767, the bound the items are checked
    // against, though the room is 100 units high.
    hall->SetScrCoord(D3DXVECTOR2(0, 32700), nullptr);
    frame(0);
    garden().SolvePuzzle();
    ASSERT_TRUE(garden().IsAnimating());
    for (int f = 0; f < 100 && garden().IsAnimating(); ++f) frame(0.1f);
    EXPECT_FALSE(garden().IsAnimating());
    EXPECT_EQ(messages("Hall:MSG_BLOOD"), 1u);
    for (const std::string& name : garden().GetAnimatedNames()) {
        SCOPED_TRACE(name);
        // Every flown body ends held, its item still at or above 32767 and the body inside the
        // room's picture.
        EXPECT_TRUE(garden().GetPhysics().IsHeld(name));
        EXPECT_LE(item(name).GetCoord().y, 32767);
        EXPECT_LT(body(name).y, 100) << "held inside the room's picture";
    }
    // A record taken with held bodies loads back without failing.
    SaveWriter out;
    garden().SaveSelf(nullptr, out);
    SaveReader in(out.data(), out.size());
    garden().LoadSelf(nullptr, in);
    EXPECT_FALSE(in.failed()) << in.error();
}

// Each key the garden reads has a range: a value outside it is held to it,
// a missing one takes its default, an insect without a place is left out,
// each with one line naming the room, the section and the key; the flight
// then runs to its end.
TEST_F(RoseGarden, SettingsOutsideTheirRangesAreHeldWithOneLine) {
    struct Case {
        std::string sections;
        const char* line;
        float speed, g;
        size_t insects;
    };
    // The [Animation] section with no speed key; substr(12) drops its 12-character "[Animation]\n"
    // so a case can put a speed line first.
    const std::string anim = "[Animation]\nItems = LEAF, BUG1, BUG2, BUG3\n";
    // The settings reader's prefix; each case's line is appended to it.
    const std::string ps = "cPuzzleSettings. Room <Hall>, section ";
    const std::string engine = "[PhysEngine]\nengine.wind_speed.x = 0\nengine.wind_speed.y = 0\nengine.g = ";
    // Speed is held to 0.05 to 5 and gravity to 1 to 100000, a missing speed is read as 1, and the
    // last case names BUG4, which has no place.
    const Case cases[] = {
        {settings("[Animation]\nspeed = 0\n" + anim.substr(12)),
         "[Animation]: key \"speed\" is 0, outside 0.05 to 5; held at 0.05", 0.05f, 100, 3},
        {settings("[Animation]\nspeed = -1\n" + anim.substr(12)),
         "[Animation]: key \"speed\" is -1, outside 0.05 to 5; held at 0.05", 0.05f, 100, 3},
        {settings("[Animation]\nspeed = 1e9\n" + anim.substr(12)),
         "[Animation]: key \"speed\" is 1e+09, outside 0.05 to 5; held at 5", 5, 100, 3},
        {settings(anim), "[Animation]: no key \"speed\", read as 1", 1, 100, 3},
        {kBugsSettings + kRose + kAnimation + engine + "0\n" + bodies(),
         "[PhysEngine]: key \"engine.g\" is 0, outside 1 to 100000; held at 1", 1, 1, 3},
        {kBugsSettings + kRose + kAnimation + engine + "-100\n" + bodies(),
         "[PhysEngine]: key \"engine.g\" is -100, outside 1 to 100000; held at 1", 1, 1, 3},
        {kBugsSettings + kRose + kAnimation + engine + "1e30\n" + bodies(),
         "[PhysEngine]: key \"engine.g\" is 1e+30, outside 1 to 100000; held at 100000", 1, 100000, 3},
        {"[BugsSettings]\nItems = BUG1, BUG2, BUG3, BUG4\n" + kRose + kAnimation + kEngine + bodies(), "", 1, 100, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        play(c.sections);
        // An empty expected line marks the BUG4 case, which the garden itself logs.
        if (*c.line != 0) {
            EXPECT_EQ(buildLog, std::vector<std::string>{ps + c.line});
        } else {
            EXPECT_EQ(buildLog,
                      std::vector<std::string>{"cGardenRoseRoom <Hall>: section [BugsSettings]: key \"Items\" "
                                               "names \"BUG4\", which has no place \"LISTBUG4\" on the leaf; "
                                               "left out"});
        }
        EXPECT_FLOAT_EQ(garden().GetSpeed(), c.speed);
        EXPECT_FLOAT_EQ(garden().GetPhysics().engine.g, c.g);
        setAll();
        ASSERT_TRUE(garden().IsAnimating());
        // Up to 2000 frames leave room for the slowest flights, at speed 0.05 or gravity 1.
        for (int f = 0; f < 2000 && garden().IsAnimating(); ++f) frame(0.1f);
        EXPECT_FALSE(garden().IsAnimating());
        EXPECT_EQ(messages("Hall:MSG_BLOOD"), 1u);
    }
    // Without [PhysEngine] the physics reader logs its defaults of gravity 9.81 and wind 10,0.
    play(kBugsSettings + kRose + kAnimation + bodies());
    EXPECT_EQ(buildLog, std::vector<std::string>{
                            "cPhysicsManager. Room <Hall>: no section [PhysEngine]: gravity 9.81 and wind 10,0"});
}

// A case started anew after a refused continue: whatever record the garden
// took, Reset leaves it as a fresh garden's, its speed and bodies too.
TEST_F(RoseGarden, ResetAfterARecordLeavesTheGardenFresh) {
    play();
    // A fresh garden's own part, reset once, is the reference the end of the test compares
    // against.
    hall->Reset();
    const std::string fresh = hex(rooms_test::ownPart(garden()));
    // Speed 2 and four frames give a record taken mid-flight that holds a speed other than the
    // fresh one.
    play(settings("[Animation]\nspeed = 2\nItems = LEAF, BUG1, BUG2, BUG3\n"));
    setAll();
    for (int f = 0; f < 4; ++f) frame(0.1f);
    SaveWriter midFlight;
    garden().SaveSelf(nullptr, midFlight);
    play();
    SaveReader in(midFlight.data(), midFlight.size());
    // The record is loaded into a freshly built garden with speed 1, which then takes the record's
    // speed 2.
    garden().LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    EXPECT_EQ(garden().GetSpeed(), 2);
    hall->Reset();
    // Reset brings the part back to the fresh bytes and the speed back to 1.
    EXPECT_EQ(hex(rooms_test::ownPart(garden())), fresh);
    EXPECT_EQ(garden().GetSpeed(), 1);
}

// ---- the record

PHYSICS::PHOBJ fallen(float x, float y, float speedY) {
    // A body of mass 1 at (x, y) moving straight down at speedY; its own SaveSelf gives the bytes
    // the expected record is built from.
    PHYSICS::PHOBJ b;
    b.mass = 1;
    b.coord = D3DXVECTOR2(x, y);
    b.speed = D3DXVECTOR2(0, speedY);
    return b;
}

// The leaf, the count, the leaf group, the flight's flag, time and speed,
// then the engine's bodies.
TEST_F(RoseGarden, ItsPartOfTheRecordHoldsLeafGroupFlightAndBodies) {
    // Speed 1.5 and only LEAF listed, so the physics holds LEAF and the two petals, 3 bodies.
    play(kBugsSettings + kRose + "[Animation]\nspeed = 1.5\nItems = LEAF\n" + kEngine + bodies());
    setBug("BUG1");
    const std::string part = rooms_test::ownPart(garden());
    auto bodyState = [](float x, float y) {
        SaveWriter out;
        fallen(x, y, 0).SaveSelf(out);
        return game_test::written(out);
    };
    // The leaf group after one insect: the leaf, its three places and BUG1, 5 items.
    const std::string group = u32(5) + z("Hall:LEAF") + z("Hall:LISTBUG1") + z("Hall:LISTBUG2") + z("Hall:LISTBUG3") +
                              z("Hall:BUG1");
    // Each body is written as its name, two states and one byte; all three are at rest at (0, 0)
    // before the flight.
    const std::string physics = u32(3) + z("LEAF") + bodyState(0, 0) + bodyState(0, 0) + bytes({0}) + z("PETAL1") +
                                bodyState(0, 0) + bodyState(0, 0) + bytes({0}) + z("PETAL2") + bodyState(0, 0) +
                                bodyState(0, 0) + bytes({0});
    // The leaf's name, one insect placed, the group, the flight flag off, time 0 and speed 1.5,
    // then the bodies.
    EXPECT_EQ(hex(part), hex(z("Hall:LEAF") + u32(1) + group + bytes({0}) + f32(0) + f32(1.5f) + physics));
}

TEST_F(RoseGarden, ARecordTakenMidFlightFliesOnTheSame) {
    play();
    setAll();
    // Eight frames, 0.8 s, leave the rose hidden and the petals falling, so the record holds freed
    // bodies.
    for (int f = 0; f < 8; ++f) frame(0.1f);
    ASSERT_FALSE(item("ROSE").IsVisible());
    SaveWriter out;
    garden().SaveSelf(nullptr, out);
    // Five more frames give the places the loaded record must reach.
    for (int f = 0; f < 5; ++f) frame(0.1f);
    std::vector<float> ahead;
    for (const std::string& name : garden().GetAnimatedNames()) ahead.push_back(item(name).GetCoord().y);

    // Reset stops the flight, so any flight after the load comes from the record.
    hall->Reset();
    ASSERT_FALSE(garden().IsAnimating());
    SaveReader in(out.data(), out.size());
    garden().LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    EXPECT_TRUE(in.atEnd());
    EXPECT_TRUE(garden().IsAnimating());
    EXPECT_FLOAT_EQ(garden().GetAnimationTime(), 0.8f);
    EXPECT_EQ(garden().GetPlacedCount(), 3);
    for (int f = 0; f < 5; ++f) frame(0.1f);
    size_t i = 0;
    // Five frames after the load each item is where it was five frames after the save.
    for (const std::string& name : garden().GetAnimatedNames()) EXPECT_FLOAT_EQ(item(name).GetCoord().y, ahead[i++]) << name;
}

TEST_F(RoseGarden, RecordsTheRoomCannotHaveWrittenAreRefused) {
    play();
    setBug("BUG1");
    SaveWriter good;
    garden().SaveSelf(nullptr, good);
    const std::string whole = game_test::written(good);
    const std::string part = rooms_test::ownPart(garden());
    // The bytes before the garden's own part; each case appends its altered part to them.
    const std::string head = whole.substr(0, whole.size() - part.size());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Replaces the bytes `from` with `to` inside the garden's part.
    auto swapped = [&](const std::string& from, const std::string& to) { return game_test::swapped(part, from, to); };
    // The leaf's name followed by the insect count, 1 after BUG1 was set.
    const std::string count = z("Hall:LEAF") + u32(1);
    // The flight's flag, time and speed as a garden at rest with speed 1 writes them.
    const std::string flight = bytes({0}) + f32(0) + f32(1);
    // A body's state: LINE, mass 1, k 0, the speed, angle (0, 0), the place.
    auto at = [](float x, float y, float speedY) {
        return u32(0) + f32(1) + f32(0) + f32(0) + f32(speedY) + f32(0) + f32(0) + f32(x) + f32(y);
    };
    // A body's state at rest at (0, 0).
    const std::string rest = at(0, 0, 0);
    struct Case {
        const char* what;
        std::string part;
    };
    const Case cases[] = {
        {"insects placed -1", swapped(count, z("Hall:LEAF") + u32(0xFFFFFFFF))},
        {"seven insects placed of three", swapped(count, z("Hall:LEAF") + u32(7))},
        {"a time that is no number", swapped(flight, bytes({0}) + f32(nan) + f32(1))},
        {"an infinite speed", swapped(flight, bytes({0}) + f32(0) + f32(inf))},
        {"a leaf group item of another room", swapped(z("Hall:BUG1"), z("Bed:PEBBLE"))},
        {"a leaf of another room", swapped(count, z("Bed:PEBBLE") + u32(1))},
        // References resolve to nothing by design: the flight would read
        // them in its first frame.
        {"a leaf that names nothing", swapped(count, z("Hall:GONE") + u32(1))},
        {"no leaf", swapped(count, z("") + u32(1))},
        {"a leaf that is not the leaf", swapped(count, z("Hall:STONE") + u32(1))},
        {"a leaf group item that names nothing", swapped(z("Hall:BUG1"), z("Hall:GONE"))},
        // Finite, but what neither the settings nor the frames give, and
        // places the items' records refuse at the next load.
        {"a time below 0", swapped(flight, bytes({0}) + f32(-1) + f32(1))},
        {"a speed of 0", swapped(flight, bytes({0}) + f32(0) + f32(0))},
        {"a speed of 1e9", swapped(flight, bytes({0}) + f32(0) + f32(1e9f))},
        {"a body at 1e30", swapped(z("PETAL2") + rest + rest, z("PETAL2") + rest + at(1e30f, 0, 0))},
        {"a body at x -1e9", swapped(z("PETAL2") + rest + rest, z("PETAL2") + rest + at(-1e9f, 0, 0))},
        {"a body flying at 1e9", swapped(z("PETAL2") + rest + rest, z("PETAL2") + rest + at(0, 0, 1e9f))},
        {"a body the room lacks", swapped(z("PETAL2"), z("PETAL3"))},
        {"a body too few", swapped(u32(6) + z("BUG1"), u32(5) + z("BUG1"))},
        {"a friction law of none", swapped(z("LEAF") + u32(0), z("LEAF") + u32(9))},
        {"cut short", part.substr(0, part.size() - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case loads into a garden with BUG2 set, not BUG1, so a record taken even in part
        // would show.
        play();
        setBug("BUG2");
        const std::string record = head + c.part;
        SaveReader in(reinterpret_cast<const unsigned char*>(record.data()), record.size());
        garden().LoadSelf(nullptr, in);
        EXPECT_TRUE(in.failed());
        // A refused record leaves the count at 1 and BUG2 last on the leaf.
        EXPECT_EQ(garden().GetPlacedCount(), 1) << "nothing taken";
        EXPECT_EQ(garden().GetLeaf().group.GetItems().back(), &item("BUG2"));
    }
    // Six placed is what Solve after three by hand leaves.
    play();
    // A count of 6 is accepted and taken.
    const std::string six = head + swapped(count, z("Hall:LEAF") + u32(6));
    SaveReader in(reinterpret_cast<const unsigned char*>(six.data()), six.size());
    garden().LoadSelf(nullptr, in);
    EXPECT_FALSE(in.failed()) << in.error();
    EXPECT_EQ(garden().GetPlacedCount(), 6);
}

// ---- what the save inspector prints

TEST_F(RoseGarden, TheSaveInspectorPrintsTheLeafTheFlightAndTheBodies) {
    play();
    setAll();
    // Half a second of flight: the leaf falls 50 x 0.25 = 12.5 from 26 to 38.5 and moves at 100 x
    // 0.5 = 50.
    frame(0.5f);
    const std::string file = dir / "copy.dat";
    const vorn_test::CommandRun run = game_test::inspect(VORN_SAVEDUMP, file, *hall);
    EXPECT_EQ(run.status, 0) << run.out;
    // %g prints 38.5 as written in the inspector's line.
    char leaf[160];
    std::snprintf(leaf, sizeof leaf, "  body \"LEAF\" now: LINE mass 1 k 0 speed 0,50 angle 0,0 at 40,%g",
                  static_cast<double>(26 + 12.5f));
    for (const std::string& line :
         {std::string("  rose garden: leaf \"Hall:LEAF\" insects placed 3 flying 1 time 0.5 speed 1"),
          std::string("  leaf group: items 7"), std::string("  leaf group item \"Hall:BUG3\""),
          std::string("  physics: bodies 6"), std::string("  body \"PETAL1\" locked 1"), std::string(leaf),
          std::string("result: loads")})
        EXPECT_TRUE(game_test::hasLine(run.out, line)) << line << "\n" << run.out;

    SaveWriter out;
    garden().SaveSelf(nullptr, out);
    std::string record = game_test::written(out);
    // The leaf body's name with its terminating zero is 5 bytes, followed by a friction law of 0,
    // which the record's layout shows as LINE.
    const size_t at = record.find(z("LEAF") + u32(0));
    ASSERT_NE(at, std::string::npos);
    // Writes 5 in place of the friction law, one the record reader refuses, so the inspector must
    // refuse the garden's part.
    record.replace(at + 5, 4, u32(5));
    game_test::RawRecord refused(hall->GetEntityName(), record);
    const vorn_test::CommandRun bad = game_test::inspect(VORN_SAVEDUMP, file, refused);
    EXPECT_EQ(bad.status, 1) << bad.out;
    EXPECT_NE(bad.out.find("  refused: the rose garden's part: "), std::string::npos) << bad.out;
}

}  // namespace
