// Item groups moved and zoomed as one, their zoom pulse and colour fade,
// one item's growing fade-out, and the records of all four.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <limits>
#include <list>
#include <string>
#include <vector>

#include "game/puzzles/kit/KitFixture.h"
#include "game/puzzles/kit/animation/cAnimHidingByColor.h"
#include "game/puzzles/kit/animation/cAnimateItems.h"
#include "game/puzzles/kit/animation/cAnimatedHiding.h"
#include "game/puzzles/kit/animation/cItemsAsOne.h"
#include "game/save/SaveBytes.h"

namespace {

using game_test::bytes;
using game_test::f32;
using game_test::hex;
using game_test::u32;
using game_test::written;
using game_test::z;

// Counts its drawings and whether it was shown for them.
class CountingItem : public CSpyItem {
public:
    // Adds one to the count on each call. The first time the item is drawn while hidden,
    // shownWhenDrawn becomes false and stays false, so one hidden drawing among many still shows
    // in the flag.
    void Render() override {
        ++renders;
        shownWhenDrawn = shownWhenDrawn && IsVisible();
    }
    // Number of Render calls so far. The hiding test expects 1 after the one drawing, and still 1
    // once the hiding has ended.
    int renders = 0;
    // Starts true and can only fall to false, so it reads true only if the item was shown at every
    // drawing.
    bool shownWhenDrawn = true;
};

// A room at (100, 50) zoomed twice: picture point p is screen point
// (100 + 2 p.x, 50 + 2 p.y), and an item's screen zoom 1 is picture zoom 0.5.
class ItemGroupsTest : public kit_test::KitTest {
protected:
    // The base SetUp loads the Desk room first. The room's place and zoom are set before any item
    // is made, and each screen rectangle is chosen to land on whole picture points: A at (120, 70)
    // is ((120 - 100) / 2, (70 - 50) / 2) = (10, 10).
    void SetUp() override {
        KitTest::SetUp();
        position = D3DXVECTOR2(100, 50);
        zoom = D3DXVECTOR2(2, 2);
        a = &makeItem("A", 120, 70, 20, 10);     // picture (10, 10)
        c = &makeItem("C", 160, 90, 8, 8);       // picture (30, 20)
        inv = &makeItem("Inv", 200, 100, 8, 8);  // picture (50, 25)
    }

    // Items A, C and Inv of the Desk room, made by the room's item manager in SetUp.
    CSpyItem* a = nullptr;
    CSpyItem* c = nullptr;
    CSpyItem* inv = nullptr;
};

// Checks both screen coordinates and tags a failure with the item's name, so a case over several
// items shows which one failed.
void expectAt(const CSpyItem& item, float x, float y) {
    EXPECT_FLOAT_EQ(item.GetCoord().x, x) << item.GetName();
    EXPECT_FLOAT_EQ(item.GetCoord().y, y) << item.GetName();
}

// Same as expectAt, for the item's screen zoom.
void expectZoom(const CSpyItem& item, float x, float y) {
    EXPECT_FLOAT_EQ(item.GetZoom().x, x) << item.GetName();
    EXPECT_FLOAT_EQ(item.GetZoom().y, y) << item.GetName();
}

// An empty group reads as hidden and at 0. The place and zoom set on it while empty leave no trace
// once items are added: its place is then read from A, the first item added.
TEST_F(ItemGroupsTest, AGroupMovesByItsFirstItem) {
    cItemsAsOne group(adapter);
    EXPECT_FALSE(group.IsVisible());
    EXPECT_EQ(group.GetTrueCoord().x, 0);
    group.SetTrueCoord(D3DXVECTOR2(1, 1));
    group.SetTrueZoom(3);

    group.AddItem(a);
    group.AddItem(c);
    EXPECT_EQ(group.GetTrueCoord().x, 10);
    EXPECT_EQ(group.GetTrueCoord().y, 10);
    // Moving the group to picture (0, 40) puts A there, which is screen (100 + 0, 50 + 80) = (100,
    // 130). C keeps its picture offset (20, 10) from A, so it lands at picture (20, 50), screen
    // (140, 150).
    group.SetTrueCoord(D3DXVECTOR2(0, 40));
    expectAt(*a, 100, 130);
    expectAt(*c, 140, 150);

    // Hiding and colour are passed on to each member, and the group's own visibility reads false
    // once both members are hidden.
    group.SetVisible(false);
    EXPECT_FALSE(a->IsVisible());
    EXPECT_FALSE(c->IsVisible());
    EXPECT_FALSE(group.IsVisible());
    group.SetColor(0x80FF0000u);
    EXPECT_EQ(c->GetColor(), 0x80FF0000u);
}

// Inv is marked as in inventory only after it is added, so the group still holds it but leaves its
// place alone when zooming.
TEST_F(ItemGroupsTest, AGroupZoomsAboutItsFirstItemsCentre) {
    cItemsAsOne group(adapter);
    group.AddItem(a);
    group.AddItem(c);
    group.AddItem(inv);
    inv->SetPlaceInInventory(true);
    c->SetZoom(D3DXVECTOR2(3, 3), false);  // picture zoom 1.5

    // From picture zoom 0.5 to 1: A's centre (130, 75) stays, C's offset of
    // (20, 10) doubles, the inventory item stays put.
    group.SetTrueZoom(1);
    expectAt(*a, 110, 65);
    expectZoom(*a, 2, 2);
    // C's zoom moves by the same step as A's, not by the same factor: picture 1.5 plus A's rise of
    // 0.5 gives 2, which is screen 4.
    expectAt(*c, 190, 105);
    expectZoom(*c, 4, 4);
    expectAt(*inv, 200, 100);
    expectZoom(*inv, 2, 2);

    // Nothing below 0.01, and from a zoom that is not 1 the centre stays too.
    group.SetTrueZoom(0);
    // A picture zoom of 0 is held at 0.01, which is screen 0.02. A's fall from 1 to 0.01 takes C
    // from picture 2 to 1.01, which is screen 2.02.
    EXPECT_NEAR(a->GetZoom().x, 0.02f, 1e-6);
    EXPECT_NEAR(a->GetZoom().y, 0.02f, 1e-6);
    // A's centre is its corner plus half its 20 x 10 size times its zoom, and it must still be
    // (130, 75), where it stood at the start.
    EXPECT_NEAR(a->GetCoord().x + 20 * a->GetZoom().x / 2, 130, 1e-3);
    EXPECT_NEAR(a->GetCoord().y + 10 * a->GetZoom().y / 2, 75, 1e-3);
    EXPECT_FLOAT_EQ(c->GetZoom().x, 2.02f);
    expectAt(*inv, 200, 100);
}

// Init takes the time and the start, peak and end zoom in picture units. Before Fire the pulse is
// stopped, with its elapsed time already at the full 0.4.
TEST_F(ItemGroupsTest, APulsePeaksHalfwayAndPutsEveryItemBack) {
    cAnimateItems pulse(adapter);
    pulse.AddItem(a);
    pulse.AddItem(c);
    c->SetZoom(D3DXVECTOR2(3, 3), false);
    pulse.Init(0.4f, 1.0f, 1.2f, 1.0f);
    EXPECT_FALSE(pulse.IsRunning());
    EXPECT_EQ(pulse.GetElapsed(), 0.4f);

    // Fire sets the start zoom at once: picture 1, which is screen 2 for A.
    pulse.Fire();
    expectZoom(*a, 2, 2);
    // A tenth of a second is a quarter of 0.4 and halfway to the peak at 0.2, so the zoom is
    // picture 1.1, screen 2.2.
    pulse.Update(0.1f);
    expectZoom(*a, 2.2f, 2.2f);
    pulse.Update(0.1f);
    expectZoom(*a, 2.4f, 2.4f);
    // C reads as its own 1.5 plus the 0.7 that A has risen since its saved 0.5: picture 2.2,
    // screen 4.4.
    expectZoom(*c, 4.4f, 4.4f);
    EXPECT_TRUE(pulse.IsRunning());

    // The elapsed time reaches 0.4, so the pulse stops. Each item is given back the place and zoom
    // saved at Fire, not the end zoom, so A returns to 1 and C to 3.
    pulse.Update(0.2f);
    EXPECT_FALSE(pulse.IsRunning());
    EXPECT_EQ(a->GetCoord().x, 120);
    EXPECT_EQ(a->GetCoord().y, 70);
    EXPECT_EQ(a->GetZoom().x, 1);
    EXPECT_EQ(c->GetCoord().x, 160);
    EXPECT_EQ(c->GetCoord().y, 90);
    EXPECT_EQ(c->GetZoom().y, 3);
    // An update after the end leaves the restored zoom alone.
    pulse.Update(0.1f);
    EXPECT_EQ(a->GetZoom().x, 1);

    // No duration: over at the first frame, back in place, no division.
    pulse.Init(0, 1.5f, 2, 1.5f);
    // With zero duration, Fire still shows the start zoom 1.5 (screen 3) until the next update,
    // which ends the pulse at once.
    pulse.Fire();
    expectZoom(*a, 3, 3);
    pulse.Update(0);
    EXPECT_FALSE(pulse.IsRunning());
    EXPECT_EQ(a->GetZoom().x, 1);
    EXPECT_EQ(a->GetCoord().x, 120);

    // Reset stops the pulse and empties the saved states, yet the items stay in it.
    pulse.Fire();
    pulse.Reset();
    EXPECT_FALSE(pulse.IsRunning());
    EXPECT_TRUE(pulse.GetSavedStates().empty());
    EXPECT_FALSE(pulse.IsEmpty());
}

// Init takes the time, the start colour and the end colour. Each of the four bytes moves on its
// own from its start to its end value.
TEST_F(ItemGroupsTest, AColourFadeRunsByteByByteToItsEnd) {
    cAnimHidingByColor fade(adapter);
    fade.AddItem(a);
    fade.AddItem(c);
    fade.Init(1.0f, 0xFFFFFFFFu, 0x00FFFFFFu);
    fade.Fire();
    EXPECT_EQ(c->GetColor(), 0xFFFFFFFFu);
    fade.Update(0.5f);
    // Half of 0xFF is 127.5, and the byte comes out as 0x7F, so the fraction is cut off rather
    // than rounded.
    EXPECT_EQ(a->GetColor(), 0x7FFFFFFFu);
    EXPECT_TRUE(fade.IsRunning());
    fade.Update(0.5f);
    // The time run, 1.01, passes the duration of 1, so the fade stops on the end colour for every
    // item.
    fade.Update(0.01f);
    EXPECT_FALSE(fade.IsRunning());
    EXPECT_EQ(a->GetColor(), 0x00FFFFFFu);
    EXPECT_EQ(c->GetColor(), 0x00FFFFFFu);

    // Bytes fade each on their own, up as well as down.
    fade.Init(2.0f, 0x00FF0080u, 0xFF00FF80u);
    fade.Fire();
    fade.Update(0.5f);
    // A quarter of 2 s: alpha and green rise by 63.75 to 0x3F, red falls to 255 - 63.75 = 191.25,
    // which is 0xBF, and blue, the same at both ends, stays 0x80.
    EXPECT_EQ(a->GetColor(), 0x3FBF3F80u);
    // Reset stops the fade and puts the start colour back on the items.
    fade.Reset();
    EXPECT_FALSE(fade.IsRunning());
    EXPECT_EQ(a->GetColor(), 0x00FF0080u);

    // No duration: the end colour at the first frame, even a frame of no time.
    fade.Init(0, 0x00FFFFFFu, 0xFFFFFFFFu);
    fade.Fire();
    // An update of no time is enough to end a fade of zero duration on its end colour.
    fade.Update(0);
    EXPECT_FALSE(fade.IsRunning());
    EXPECT_EQ(a->GetColor(), 0xFFFFFFFFu);
}

TEST_F(ItemGroupsTest, AHidingItemGrowsFadesAndIsDrawnOnlyByTheAnimation) {
    // Unlike the groups, the hiding is built without an adapter, and it is fired straight at an
    // item with a time and a growth.
    cAnimatedHiding hiding;
    EXPECT_FALSE(hiding.IsVisible());
    // A null target and a zero duration are both turned away with the same log line, counted as 2
    // below. A is left shown and the hiding stays hidden.
    hiding.Fire(nullptr, 1, 1);
    hiding.Fire(a, 0, 1);
    EXPECT_EQ(log.count("cAimatedHiding::Fire null target!"), 2u);
    EXPECT_TRUE(a->IsVisible());
    EXPECT_FALSE(hiding.IsVisible());

    CSpyItemManager& items = room("Desk").GetSpyItemManager();
    // The ghost's object is made first in the room's object manager. The ghost is then built by
    // hand as a CountingItem over it, so that its drawings can be counted.
    items.GetObjManager().CreateEmptyObject("ghost", "Desk", D3DXVECTOR2(10, 10), 10, 10);
    CountingItem ghost;
    ghost.OneTimeInit(nullptr, &items, &items.GetObjManager(), "Ghost", "Desk", "ghost", true);
    ghost.Reset();
    // A zoom of (2, 1) shows that both axes grow by the same factor.
    ghost.SetZoom(D3DXVECTOR2(2, 1), false);

    // Time 1 s, growth 0.5. The target is hidden from the scene and the hiding becomes the thing
    // shown.
    hiding.Fire(&ghost, 1.0f, 0.5f);
    EXPECT_TRUE(hiding.IsVisible());
    EXPECT_FALSE(ghost.IsVisible());
    hiding.Update(0.5f);
    // Half the time gives half the growth, so each axis is multiplied by 1 + 0.5 x 0.5 = 1.25,
    // giving (2.5, 1.25). Alpha falls to half, 0x7F.
    expectZoom(ghost, 2.5f, 1.25f);
    EXPECT_EQ(ghost.GetColor(), 0x7FFFFFFFu);
    // The hiding shows the target only for its own drawing, so the ghost is counted once and was
    // shown while drawn.
    hiding.Render();
    EXPECT_EQ(ghost.renders, 1);
    EXPECT_TRUE(ghost.shownWhenDrawn);
    // Hidden again for the scene's drawing and its hit tests.
    EXPECT_FALSE(ghost.IsVisible());

    // At exactly the duration the hiding is still shown, with alpha already 0. Only time past the
    // duration ends it.
    hiding.Update(0.5f);
    EXPECT_TRUE(hiding.IsVisible());
    EXPECT_EQ(ghost.GetColor() >> 24, 0u);
    hiding.Update(0.1f);
    EXPECT_FALSE(hiding.IsVisible());
    // Once ended, Render draws the target no more. The target pointer stays until Reset clears it.
    hiding.Render();
    EXPECT_EQ(ghost.renders, 1);
    EXPECT_FALSE(ghost.IsVisible());
    EXPECT_EQ(hiding.GetTarget(), &ghost);
    hiding.Reset();
    EXPECT_EQ(hiding.GetTarget(), nullptr);
}

// Each of the four classes is saved mid-run, checked against its bytes, refused when cut short,
// and then loaded whole. After that, bad numbers, out-of-range values and names of missing items
// are tried.
TEST_F(ItemGroupsTest, RecordsOfTheFourClasses) {
    const cItemsSaver saver(rooms.get());
    const cItemsLoader loader(rooms.get());
    // The group, pulse and fade records open with their item list: a count, then each name as
    // room:item.
    const std::string both = u32(2) + z("Desk:A") + z("Desk:C");

    cItemsAsOne group(adapter);
    group.AddItem(a);
    group.AddItem(c);
    cAnimateItems pulse(adapter);
    pulse.AddItem(a);
    pulse.AddItem(c);
    // Each object is saved while running: the pulse at 0.1 of 0.4 s, the fade at 0.5 of 2 s, and
    // the hiding at 0.25 of 1 s.
    pulse.Init(0.4f, 1, 1.2f, 1);
    pulse.Fire();
    pulse.Update(0.1f);
    cAnimHidingByColor fade(adapter);
    fade.AddItem(c);
    fade.Init(2, 0x00FFFFFFu, 0xFFFFFFFFu);
    fade.Fire();
    fade.Update(0.5f);
    cAnimatedHiding hiding;
    hiding.Fire(inv, 1, 0.5f);
    hiding.Update(0.25f);

    struct Case {
        const char* what;
        std::function<void(SaveWriter&)> save;
        std::string bytes;
        std::function<bool(SaveReader&)> load;
        // The object read into still holds what it had before.
        std::function<bool()> unchanged;
    };
    // The objects read into are first given state of their own, such as Inv or a running pulse on
    // Inv, so a refused load can be seen to leave it.
    cItemsAsOne groupRead(adapter);
    groupRead.AddItem(inv);
    cAnimateItems pulseRead(adapter);
    pulseRead.AddItem(inv);
    pulseRead.Init(1, 1, 1, 1);
    pulseRead.Fire();  // states that loading must replace
    cAnimHidingByColor fadeRead(adapter);
    cAnimatedHiding hidingRead;
    // Pulse record: items, duration, start, peak and end zoom, time run, running flag, then each
    // saved state as picture zoom, picture place and name. Fade record: items, running flag, from
    // and to colour, duration, time run. Hiding record: duration, time run, growth, zoom x and y,
    // running flag, target name.
    const std::vector<Case> cases = {
        {"group", [&](SaveWriter& out) { group.SaveSelf(out, saver); }, both,
         [&](SaveReader& in) { return groupRead.LoadSelf(in, loader); },
         [&] { return groupRead.GetItems() == std::list<CSpyItem*>{inv}; }},
        {"pulse", [&](SaveWriter& out) { pulse.SaveSelf(out, saver); },
         both + f32(0.4f) + f32(1) + f32(1.2f) + f32(1) + f32(0.1f) + bytes({1}) + u32(2) + f32(0.5f) + f32(0.5f) +
             f32(10) + f32(10) + z("Desk:A") + f32(0.5f) + f32(0.5f) + f32(30) + f32(20) + z("Desk:C"),
         [&](SaveReader& in) { return pulseRead.LoadSelf(in, loader); },
         [&] { return pulseRead.GetSavedStates().size() == 1 && pulseRead.GetSavedStates().front().item == inv; }},
        {"fade", [&](SaveWriter& out) { fade.SaveSelf(out, saver); },
         u32(1) + z("Desk:C") + bytes({1}) + u32(0x00FFFFFF) + u32(0xFFFFFFFF) + f32(2) + f32(0.5f),
         [&](SaveReader& in) { return fadeRead.LoadSelf(in, loader); },
         [&] { return !fadeRead.IsRunning() && fadeRead.IsEmpty(); }},
        {"hiding", [&](SaveWriter& out) { hiding.SaveSelf(out, saver); },
         f32(1) + f32(0.25f) + f32(0.5f) + f32(1) + f32(1) + bytes({1}) + z("Desk:Inv"),
         [&](SaveReader& in) { return hidingRead.LoadSelf(in, loader); },
         [&] { return hidingRead.GetTarget() == nullptr; }},
    };
    // Each record is written and then read twice into the same object: first without its last
    // byte, which must fail with no change, then whole, which must use every byte.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SaveWriter out;
        k.save(out);
        const std::string data = written(out);
        EXPECT_EQ(hex(data), hex(k.bytes));
        // Cut short: refused, and the object read into keeps what it had.
        const std::string cut = data.substr(0, data.size() - 1);
        SaveReader shortIn = game_test::readerOver(cut);
        EXPECT_FALSE(k.load(shortIn));
        EXPECT_TRUE(k.unchanged());
        // Whole: read back, it writes the same bytes again.
        SaveReader in = game_test::readerOver(data);
        ASSERT_TRUE(k.load(in));
        EXPECT_TRUE(in.atEnd());
    }
    // After the loop each object holds what its whole record gave, not its earlier state; C's
    // saved place is picture x 30.
    EXPECT_EQ(groupRead.GetItems(), (std::list<CSpyItem*>{a, c}));
    ASSERT_EQ(pulseRead.GetSavedStates().size(), 2u);
    EXPECT_EQ(pulseRead.GetSavedStates().back().item, c);
    EXPECT_EQ(pulseRead.GetSavedStates().back().position.x, 30);
    EXPECT_TRUE(pulseRead.IsRunning());
    EXPECT_EQ(pulseRead.GetElapsed(), 0.1f);
    EXPECT_EQ(fadeRead.GetToColor(), 0xFFFFFFFFu);
    EXPECT_TRUE(fadeRead.IsRunning());
    EXPECT_EQ(hidingRead.GetTarget(), inv);
    EXPECT_TRUE(hidingRead.IsVisible());

    SaveWriter again;
    // Saving the loaded pulse gives back the original pulse's bytes, so nothing is lost between
    // saving and loading.
    pulseRead.SaveSelf(again, saver);
    EXPECT_EQ(hex(written(again)), hex(cases[1].bytes));

    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // fadeOf, hidingOf and pulseOf rebuild the records above with chosen numbers. pulseOf keeps
    // one saved state, for A, with the picture x given; hidingOf targets A.
    const auto fadeOf = [&](float duration, float elapsed) {
        return u32(1) + z("Desk:C") + bytes({1}) + u32(0x00FFFFFF) + u32(0xFFFFFFFF) + f32(duration) + f32(elapsed);
    };
    const auto hidingOf = [&](float duration, float elapsed, float grow, float zoomX) {
        return f32(duration) + f32(elapsed) + f32(grow) + f32(zoomX) + f32(1) + bytes({1}) + z("Desk:A");
    };
    const auto pulseOf = [&](float peak, float positionX) {
        return both + f32(0.4f) + f32(1) + f32(peak) + f32(1) + f32(0.1f) + bytes({1}) + u32(1) + f32(0.5f) +
               f32(0.5f) + f32(positionX) + f32(10) + z("Desk:A");
    };
    // What each object holds from its whole load above. Each refused record must leave that state
    // as it is.
    const auto fadeKept = [&] { return fadeRead.IsRunning() && fadeRead.GetElapsed() == 0.5f; };
    const auto pulseKept = [&] { return pulseRead.IsRunning() && pulseRead.GetSavedStates().size() == 2; };
    const auto hidingKept = [&] { return hidingRead.GetTarget() == inv && hidingRead.IsVisible(); };
    // Times a fade turns into colour bytes, alpha and zoom must be numbers;
    // and numbers, but zooms and places no scene item's record takes back
    // (where the pulse or the hiding would put their items, through the room
    // at (100, 50) zoomed twice), are refused too: the object read into
    // keeps what it had, and the reason says which.
    const char* const noNumber = "is not a finite number";
    const char* const unsaved = "can be saved";
    // A hiding on A, a quarter through a 1 s run, with the start zoom and the growth given.
    const auto hidingGrown = [&](float zoomX, float grow) { return hidingOf(1, 0.25f, grow, zoomX); };
    const struct {
        const char* what;
        std::string bytes;
        std::function<bool(SaveReader&)> load;
        std::function<bool()> unchanged;
        const char* why;
    } refused[] = {
        {"fade: duration and time run +inf", fadeOf(inf, inf), cases[2].load, fadeKept, noNumber},
        {"fade: duration NaN", fadeOf(nan, 0.5f), cases[2].load, fadeKept, noNumber},
        {"fade: time run -inf", fadeOf(2, -inf), cases[2].load, fadeKept, noNumber},
        {"pulse: peak zoom NaN", pulseOf(nan, 10), cases[1].load, pulseKept, noNumber},
        {"pulse: a position to restore +inf", pulseOf(1.2f, inf), cases[1].load, pulseKept, noNumber},
        {"hiding: duration NaN", hidingOf(nan, 0.25f, 0.5f, 1), cases[3].load, hidingKept, noNumber},
        {"hiding: time run +inf", hidingOf(1, inf, 0.5f, 1), cases[3].load, hidingKept, noNumber},
        {"hiding: growth +inf", hidingOf(1, 0.25f, inf, 1), cases[3].load, hidingKept, noNumber},
        {"hiding: start zoom NaN", hidingOf(1, 0.25f, 0.5f, nan), cases[3].load, hidingKept, noNumber},
        {"pulse: a peak of a million", pulseOf(1e6f, 10), cases[1].load, pulseKept, unsaved},
        {"pulse: a peak past the largest zoom once the room zooms it", pulseOf(60, 10), cases[1].load, pulseKept,
         unsaved},
        {"pulse: a position to restore off the scene", pulseOf(1.2f, 20000), cases[1].load, pulseKept, unsaved},
        // A at 16000 (on the scene) as the pulse began; C, not saved, stands
        // at 30: its offset to A doubles and more with the zoom.
        {"pulse: an item carried off the scene with the first", pulseOf(1.2f, 16000), cases[1].load, pulseKept,
         unsaved},
        {"hiding: a start zoom past the largest", hidingGrown(101, 0.5f), cases[3].load, hidingKept, unsaved},
        {"hiding: a zoom that grows past the largest", hidingGrown(90, 1), cases[3].load, hidingKept, unsaved},
        {"hiding: a zoom that shrinks below 0", hidingGrown(1, -3), cases[3].load, hidingKept, unsaved},
    };
    // Each record must fail, the reader's error must contain the expected reason, and the object
    // must keep its state.
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        SaveReader in = game_test::readerOver(r.bytes);
        EXPECT_FALSE(r.load(in));
        EXPECT_NE(in.error().find(r.why), std::string::npos) << in.error();
        EXPECT_TRUE(r.unchanged());
    }
    // At the edge of what is held: the largest zoom, reached by growing.
    {
        // 50 grown by 1 ends at 50 x (1 + 1) = 100, which is taken. 101 at the start, 90 x 2 = 180
        // and 1 x (1 - 3) = -2 are refused above. Through the room's zoom of 2, a pulse peak of 60
        // becomes 120.
        const std::string edge = hidingGrown(50, 1);
        SaveReader in = game_test::readerOver(edge);
        EXPECT_TRUE(cases[3].load(in)) << in.error();
        // The whole hiding record is read again so that hidingRead is back on Inv, which the
        // hidingKept checks below expect.
        SaveReader back = game_test::readerOver(cases[3].bytes);
        ASSERT_TRUE(cases[3].load(back));
    }

    // A name that finds no item is refused; the empty name is no item.
    const struct {
        const char* what;
        std::string bytes;
        std::function<bool(SaveReader&)> load;
        std::function<bool()> unchanged;
        bool loads;
    } names[] = {
        {"pulse: an item not there", u32(1) + z("Desk:Z") + pulseOf(1.2f, 10).substr(both.size()), cases[1].load,
         pulseKept, false},
        {"pulse: a state of an item not there",
         both + f32(0.4f) + f32(1) + f32(1.2f) + f32(1) + f32(0.1f) + bytes({1}) + u32(1) + f32(0.5f) + f32(0.5f) +
             f32(10) + f32(10) + z("Desk:Z"),
         cases[1].load, pulseKept, false},
        {"fade: an item not there", u32(1) + z("Desk:Z") + fadeOf(2, 0.5f).substr(4 + z("Desk:C").size()),
         cases[2].load, fadeKept, false},
        {"fade: no item", u32(1) + z("") + fadeOf(2, 0.25f).substr(4 + z("Desk:C").size()), cases[2].load,
         [&] { return fadeRead.GetItems() == std::list<CSpyItem*>{nullptr}; }, true},
        {"hiding: a target not there", f32(1) + f32(0.25f) + f32(0.5f) + f32(1) + f32(1) + bytes({1}) + z("Desk:Z"),
         cases[3].load, hidingKept, false},
        {"hiding: no target", f32(1) + f32(0.75f) + f32(0.5f) + f32(1) + f32(1) + bytes({0}) + z(""), cases[3].load,
         [&] { return hidingRead.GetTarget() == nullptr && !hidingRead.IsVisible(); }, true},
    };
    // A name that finds no item fails the load and marks the reader failed. An empty name loads as
    // a null item or no target, and those cases succeed and change the object. The substr calls
    // drop the first 4 count bytes and the first name from a built record, so another name can be
    // put in front.
    for (const auto& n : names) {
        SCOPED_TRACE(n.what);
        SaveReader in = game_test::readerOver(n.bytes);
        EXPECT_EQ(n.load(in), n.loads) << in.error();
        EXPECT_EQ(in.failed(), !n.loads);
        EXPECT_TRUE(n.unchanged());
    }
}

}  // namespace
