// The test bench played: bottles between shelf and table, the pipette, the
// drop and the reaction it shows, the ticks on the screen, the answer check
// and the bench's own outcomes. Five bottles; the clicks go through the
// input server.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "game/puzzles/testbench/LabFixture.h"
#include "vorn/gui/SpriteRecorder.h"

namespace {

using lab_test::benchSettings;
using lab_test::LabTest;
using Reaction = cBasePoizonPuzzle2::Reaction;

// A look for every colour but the error colour, and a colour column for
// every colour.
std::string withImages(std::string settings) {
    // Both markers must be in the settings: if either is absent, find returns npos and replace
    // throws std::out_of_range. The red line becomes four look lines, and white keeps no look. The
    // three colour columns become five.
    const std::string from = "red = DISH_RED\n", cols = "cols = 3";
    settings.replace(settings.find(from), from.size(),
                     "red = DISH_RED\ngreen = DISH_GREEN\nblue = DISH_BLUE\nyellow = DISH_YELLOW\n");
    settings.replace(settings.find(cols), cols.size(), "cols = 5");
    return settings;
}

// Three effects against four effect columns: the last column names none.
const std::string kSettings = withImages(benchSettings(5, "red, green, blue, yellow, white", "fizz, boil, smoke"));
// The Options section's Order lists the five bottles, B1 to B5, that the bench is built with.
const std::string kRow = "[Options]\nOrder = B1, B2, B3, B4, B5\n";
// The dish texts end in a space so that a look and an effect read as one caption. For example,
// "green " and "boil" give "green boil" in the reaction cases, while white, with no look, shows
// only "smoke".
const std::string kTexts =
    "NONE \"none\"\nFIZZ \"fizz\"\nBOIL \"boil\"\nSMOKE \"smoke\"\nDISH_NONE \"clear \"\nDISH_RED \"red \"\n"
    "DISH_GREEN \"green \"\nDISH_BLUE \"blue \"\nDISH_YELLOW \"yellow \"\n";
// These are the four dish looks besides DISH_NONE; playBench stacks them all on the clear dish.
const char* const kLooks[] = {"DISH_RED", "DISH_GREEN", "DISH_BLUE", "DISH_YELLOW"};

// The fixture builds the five-bottle bench with the settings above. Its helpers either click
// through the bench as a player would or write its tested list and tick rows directly.
class BenchPlay : public LabTest {
protected:
    // leftOut names items to drop from the build, as the missing-caption case does with TB2.
    // BIG_FS is always added to it.
    void playBench(unsigned seed = 7, const std::set<std::string>& leftOut = {}) {
        // Seeding std::rand first gives every run of a case the same rand sequence from here on.
        std::srand(seed);
        // The effect items, the steam item and the three extra dish looks are listed before play
        // is called.
        extraBenchSquares = {"FIZZ", "BOIL", "SMOKE", "BOIL_SMOKE", "DISH_GREEN", "DISH_BLUE", "DISH_YELLOW"};
        // The big bottle takes a bottle's text: a text item.
        extraBenchTexts = {"BIG_FS"};
        std::set<std::string> out = leftOut;
        out.insert("BIG_FS");
        play(5, kSettings, kRow, out, true, kTexts);
        // Both the big bottle and the table pipette act on a plain click. The pipette's badUse
        // text is what a click without a bottle on the table reports, as
        // "zoom_CrimeLabMain:NO_BOTTLE".
        alice.lines["BIG_FS"].useOnClick = true;
        alice.lines["TABLE_PIPETKA"].useOnClick = true;
        alice.lines["TABLE_PIPETKA"].badUse = "NO_BOTTLE";
        enterBench();
        // The dish's looks lie on one another, as in a painted room.
        for (const char* look : kLooks) {
            // Each look takes the clear dish's coordinate and starts hidden, so showing a look
            // puts it exactly where the clear dish was.
            labItem(look).SetCoord(labItem("DISH_NONE").GetCoord());
            labItem(look).SetVisible(false);
        }
        // Effects, monitor and both held pipettes start hidden, so the visibility checks in the
        // reaction cases see only what a reaction turned on.
        for (const char* hidden : {"FIZZ", "BOIL", "SMOKE", "BOIL_SMOKE", "MONITOR", "PIPETKA", "PIPETKA_FULL"})
            labItem(hidden).SetVisible(false);
        // Sounds are stopped and recorded calls dropped after setup, so playing() and calls report
        // only what the case itself does.
        silenceLab();
        bench().calls.clear();
    }

    // The shelf bottle of the k-th "CorrectOrder" name; testing them in
    // this order meets the required order.
    CSpyItem& shelf(size_t k) { return labItem(bench().GetNames()[k]); }
    // The identity map is read with at, which throws std::out_of_range for a shelf bottle that has
    // no entry.
    CSpyItem& identity(size_t k) { return *bench().GetReaction().GetIdentities().at(&shelf(k)); }
    CSpyItem& dish() { return labItem("DISH_NONE"); }
    bool playing(const char* sound) { return sharedSound(sound)->isPlaying(); }
    // Every one of the four clicks is needed: without a bottle on the table the pipette is
    // refused, and an empty pipette on the dish goes to the base badUse road instead of a drop.
    void testShelf(size_t k) {
        benchClick(shelf(k));
        benchClick(labItem("TABLE_PIPETKA"));
        benchClick(labItem("BIG_FS"));
        benchClick(dish());
    }
    // A name missing from the screen order gives the order's size, one past the last row.
    size_t rowOf(const std::string& name) {
        const auto& order = bench().GetScreenOrder();
        return static_cast<size_t>(std::distance(order.begin(), std::find(order.begin(), order.end(), name)));
    }
    // This gives the index of the effect among the bench's effect names, and the count when none
    // matches. With "fizz, boil, smoke", kBoil gives 1, while kNone gives 3: the fourth column,
    // which names no effect.
    size_t effectColumn(cBasePoizonPuzzle2::Effects effect) {
        size_t c = 0;
        for (const std::string& e : bench().GetEffects()) {
            if (cBenchReaction::AsEffect(e) == effect) return c;
            ++c;
        }
        return c;
    }
    // A click `dx` pixels right of a cell's left edge, through the screen,
    // low in the cell: a cell takes clicks 5 pixels around it, which reach
    // into the row above with rows 2 pixels apart, and the first row hit is
    // taken.
    bool tickAt(bool colours, size_t row, size_t column, float dx = 2) {
        const auto& cells = colours ? bench().GetColorCells() : bench().GetEffectCells();
        auto& rows = colours ? bench().ColorRows() : bench().EffectRows();
        // The cell coordinate is its left edge. Adding 8 to y lands low in the cell, away from the
        // row above.
        const D3DXVECTOR2 at = cells[row][column];
        // CheckCheckerOnPC is called straight with the chosen table and its rows by reference, so
        // a tick it sets lands in the bench's own rows. With dx -4 the click is 4 pixels left of
        // the edge, inside the 5-pixel margin; with -6 it misses.
        return bench().CheckCheckerOnPC(static_cast<int>(at.x + dx), static_cast<int>(at.y + 8), cells, rows);
    }
    // at throws if the bottle has no expected reaction. The colour column comes from AsColor and
    // the effect column from effectColumn.
    void tickRight(const std::string& name) {
        const Reaction& reaction = bench().GetReaction().GetReactions().at(name);
        tickAt(true, rowOf(name), bench().AsColor(reaction.first));
        tickAt(false, rowOf(name), effectColumn(reaction.second));
    }
    // Every bottle tested and every row ticked right, without play.
    void allTickedRight() {
        // The tested list is rebuilt in the required order, as if every drop had been accepted in
        // turn.
        bench().Tested().clear();
        for (const std::string& name : bench().GetReaction().GetRequiredOrder())
            bench().Tested().push_back(&labItem(name));
        size_t r = 0;
        // Rows follow the screen order, which need not match the required order, so row r takes
        // the reaction of the bottle shown at screen position r.
        for (const std::string& name : bench().GetScreenOrder()) {
            const Reaction& reaction = bench().GetReaction().GetReactions().at(name);
            // Each row keeps its tick item and gets the right column; the tick is then shown,
            // since a hidden tick counts as an unticked row at submit.
            bench().ColorRows()[r] = {bench().ColorRows()[r].tick, bench().AsColor(reaction.first)};
            bench().EffectRows()[r] = {bench().EffectRows()[r].tick, static_cast<int32_t>(effectColumn(reaction.second))};
            bench().ColorRows()[r].tick->SetVisible(true);
            bench().EffectRows()[r].tick->SetVisible(true);
            ++r;
        }
    }
};

// what labels the step for SCOPED_TRACE. The steps run in sequence on one bench, so each act
// starts from the state the previous steps left.
struct Step {
    const char* what;
    std::function<void()> act;
    std::function<void()> check;
};

TEST_F(BenchPlay, ClicksMoveTheBottlesAndTakeFillAndEmptyThePipette) {
    playBench();
    CSpyItem &big = labItem("BIG_FS"), &pipette = labItem("TABLE_PIPETKA");
    CSpyItem &first = shelf(0), &second = shelf(1);
    // The texts are read before any click, because the first click copies the bottle's text and
    // caption onto the big bottle.
    const std::string firstText = text(first), firstCaption = text(labItem("T" + first.GetName()));
    const std::string secondText = text(second);
    const std::vector<Step> steps = {
        {"a shelf bottle to the table", [&] { benchClick(first); },
         [&] {
             EXPECT_TRUE(big.IsVisible());
             EXPECT_FALSE(first.IsVisible());
             EXPECT_FALSE(labItem("T" + first.GetName()).IsVisible());
             EXPECT_EQ(text(big), firstText);
             EXPECT_EQ(text(labItem("TBIG_FS")), firstCaption);
             EXPECT_TRUE(playing("lab_bottle_move"));
             // A bottle on the table unlocks the table pipette; returning it locks the pipette
             // again.
             EXPECT_FALSE(pipette.IsHardLocked());
         }},
        {"a swap", [&] { benchClick(second); },
         [&] {
             EXPECT_TRUE(first.IsVisible());
             EXPECT_TRUE(labItem("T" + first.GetName()).IsVisible());
             EXPECT_FALSE(second.IsVisible());
             EXPECT_EQ(text(big), secondText);
             // A click on another shelf bottle swaps it in: the first returns to the shelf with
             // its caption, and the second becomes the active bottle.
             EXPECT_EQ(bench().GetReaction().GetActiveButtle().shelf, &second);
             EXPECT_TRUE(playing("lab_bottle_move"));
         }},
        {"back to the shelf", [&] { benchClick(big); },
         [&] {
             EXPECT_FALSE(big.IsVisible());
             EXPECT_FALSE(labItem("TBIG_FS").IsVisible());
             EXPECT_TRUE(second.IsVisible());
             EXPECT_TRUE(playing("lab_bottle_move"));
             EXPECT_TRUE(pipette.IsHardLocked());
         }},
        {"the table pipette without a bottle", [&] { benchClick(pipette); },
         [&] {
             // Only the badUse message is shown; the pipette stays locked and nothing goes to the
             // cursor.
             EXPECT_EQ(gui.messages, std::vector<std::string>{"zoom_CrimeLabMain:NO_BOTTLE"});
             EXPECT_TRUE(pipette.IsHardLocked());
             EXPECT_EQ(bench().GetItemOnCursor(), nullptr);
         }},
        {"a bottle on the table again", [&] { benchClick(first); }, [&] { EXPECT_TRUE(big.IsVisible()); }},
        {"the table pipette with one", [&] { benchClick(pipette); },
         [&] {
             EXPECT_TRUE(bench().GetReaction().GetPipetka().inHand);
             EXPECT_EQ(bench().GetItemOnCursor(), &labItem("PIPETKA"));
             EXPECT_FALSE(pipette.IsVisible());
             EXPECT_TRUE(playing("lab_dropper_take"));
             // CursorInside reads false while the pipette is held and true again once the drop has
             // put it back.
             EXPECT_FALSE(bench().CursorInside());
             EXPECT_TRUE(gui.messages.empty());
         }},
        {"the empty pipette on the dish goes the base road", [&] { benchClick(dish()); },
         [&] {
             // The empty pipette does not test anything: the dish click falls through once to the
             // base badUse handling, and the pipette stays on the cursor.
             EXPECT_EQ(alice.count("badUse:DISH_NONE"), 1u);
             EXPECT_TRUE(bench().GetReaction().GetTarelka().tested.empty());
             EXPECT_EQ(bench().GetItemOnCursor(), &labItem("PIPETKA"));
         }},
        {"the big bottle fills it", [&] { benchClick(big); },
         [&] {
             EXPECT_EQ(bench().GetItemOnCursor(), &labItem("PIPETKA_FULL"));
             EXPECT_EQ(bench().GetReaction().GetPipetka().onCursor, &labItem("PIPETKA_FULL"));
             EXPECT_EQ(bench().GetReaction().GetPipetka().source, &first);
             EXPECT_TRUE(playing("lab_dropper_fill"));
         }},
        {"a second fill changes nothing", [&] { benchClick(big); },
         [&] {
             // A second click on the big bottle plays no fill sound and keeps the same source
             // bottle.
             EXPECT_FALSE(playing("lab_dropper_fill"));
             EXPECT_EQ(bench().GetReaction().GetPipetka().source, &first);
             EXPECT_EQ(bench().GetItemOnCursor(), &labItem("PIPETKA_FULL"));
         }},
        {"a drop in order", [&] { benchClick(dish()); },
         [&] {
             // shelf(0) holds the first name of the required order, so this drop is in order and
             // accepted.
             const std::string name = bench().GetReaction().GetRequiredOrder().front();
             ASSERT_EQ(bench().GetReaction().GetTarelka().tested, std::list<CSpyItem*>{&labItem(name)});
             EXPECT_EQ(&identity(0), &labItem(name));
             EXPECT_FALSE(big.IsVisible());
             EXPECT_FALSE(first.IsVisible());
             EXPECT_FALSE(bench().GetReaction().GetActiveButtle().IsInited());
             EXPECT_TRUE(labItem("SELECTION").IsVisible());
             // The selection marks the tested row: 200 plus 12 per row, minus 3. Row 2, for
             // example, gives 200 + 24 - 3 = 221.
             EXPECT_FLOAT_EQ(labItem("SELECTION").GetCoord().y, 200 + 12.0f * static_cast<float>(rowOf(name)) - 3);
             const Reaction expected = bench().GetReaction().GetReactions().at(name);
             EXPECT_EQ(bench().GetReaction().GetShowEffect().reaction, expected);
             ASSERT_NE(bench().GetReaction().GetEffectItem(), nullptr);
             EXPECT_TRUE(bench().GetReaction().GetEffectItem()->IsVisible());
             EXPECT_FALSE(bench().GetReaction().GetLoopSound().empty());
             EXPECT_TRUE(playing(bench().GetReaction().GetLoopSound().c_str()));
             EXPECT_TRUE(pipette.IsVisible());
             EXPECT_TRUE(pipette.IsHardLocked());
             EXPECT_EQ(bench().GetItemOnCursor(), nullptr);
             EXPECT_TRUE(bench().CursorInside());
         }},
    };
    // Sounds, messages and alice's told list are reset before each act, so a check sees only what
    // its own step caused.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        silenceLab();
        gui.messages.clear();
        alice.told.clear();
        step.act();
        step.check();
    }
    silenceLab();
}

TEST_F(BenchPlay, ADropOutOfOrderIsRefusedAndARightClickPutsThePipetteBack) {
    playBench();
    // shelf(1) is second in the required order, so dropping it first is refused with
    // WrongUseButtle. The bottle stays on the table, and the pipette goes back to the table.
    testShelf(1);
    EXPECT_EQ(gui.messages, std::vector<std::string>{"zoom_CrimeLabMain:WrongUseButtle"});
    EXPECT_TRUE(bench().GetReaction().GetTarelka().tested.empty());
    EXPECT_TRUE(labItem("BIG_FS").IsVisible());
    EXPECT_EQ(bench().GetReaction().GetActiveButtle().shelf, &shelf(1));
    EXPECT_EQ(bench().GetItemOnCursor(), nullptr);
    EXPECT_TRUE(labItem("TABLE_PIPETKA").IsVisible());

    benchClick(labItem("TABLE_PIPETKA"));
    ASSERT_EQ(bench().GetItemOnCursor(), &labItem("PIPETKA"));
    // The click with 2 as its last argument, the right click of the case's name, returns the held
    // pipette to the table and leaves the big bottle where it is.
    benchClick(50, 50, 2);
    EXPECT_EQ(bench().GetItemOnCursor(), nullptr);
    EXPECT_FALSE(bench().GetReaction().GetPipetka().inHand);
    EXPECT_TRUE(labItem("TABLE_PIPETKA").IsVisible());
    EXPECT_TRUE(labItem("BIG_FS").IsVisible());
    silenceLab();
}

TEST_F(BenchPlay, TheHeldPipetteHangsByItsLowerLeftCorner) {
    playBench();
    benchClick(shelf(0));
    benchClick(labItem("TABLE_PIPETKA"));
    for (const char* held : {"PIPETKA", "PIPETKA_FULL"}) {
        SCOPED_TRACE(held);
        // The second pass fills the held pipette first, so the same placement is checked for the
        // full one.
        if (std::string(held) == "PIPETKA_FULL") benchClick(labItem("BIG_FS"));
        ASSERT_EQ(bench().GetItemOnCursor(), &labItem(held));
        moveTo(60, 50);
        benchFrame(0);
        EXPECT_FLOAT_EQ(labItem(held).GetCoord().x, 60);
        // With the cursor at (60, 50), the held item sits at (60, 34).
        EXPECT_FLOAT_EQ(labItem(held).GetCoord().y, 50 - 16);
        EXPECT_FALSE(bench().CursorInside());
    }
    silenceLab();
}

TEST_F(BenchPlay, AReactionShowsItsDishLookEffectLoopAndCaption) {
    playBench();
    struct Case {
        Reaction reaction;
        const char* look;    // "" for none
        const char* effect;  // "" for none
        bool steam;
        const char* loop;
        const char* caption;
    };
    const Case cases[] = {
        {{"red", cBasePoizonPuzzle2::kNone}, "DISH_RED", "", false, "", "red none"},
        {{"green", cBasePoizonPuzzle2::kBoil}, "DISH_GREEN", "BOIL", true, "lab_reaction_boil", "green boil"},
        {{"blue", cBasePoizonPuzzle2::kFizz}, "DISH_BLUE", "FIZZ", false, "lab_reaction_fizz", "blue fizz"},
        // A colour without a look: logged; the effect and its text show.
        {{"white", cBasePoizonPuzzle2::kSmoke}, "", "SMOKE", false, "lab_reaction_smoke", "smoke"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        log.clear();
        // StartEffect is called directly, so each case shows one reaction without playing through
        // a drop.
        bench().Bench().StartEffect(c.reaction, true);
        for (const char* look : {"DISH_NONE", "DISH_RED", "DISH_GREEN", "DISH_BLUE", "DISH_YELLOW"})
            EXPECT_EQ(labItem(look).IsVisible(), std::string(look) == c.look) << look;
        for (const char* effect : {"FIZZ", "BOIL", "SMOKE"})
            EXPECT_EQ(labItem(effect).IsVisible(), std::string(effect) == c.effect) << effect;
        // Only the boil case turns on the steam item.
        EXPECT_EQ(labItem("BOIL_SMOKE").IsVisible(), c.steam);
        EXPECT_EQ(bench().GetReaction().GetLoopSound(), c.loop);
        for (const char* loop : {"lab_reaction_boil", "lab_reaction_fizz", "lab_reaction_smoke"})
            EXPECT_EQ(playing(loop), std::string(loop) == c.loop) << loop;
        EXPECT_EQ(bench().GetReaction().GetCaption(),
                  std::wstring(c.caption, c.caption + std::string(c.caption).size()));
        EXPECT_TRUE(bench().GetReaction().GetCaptionAnimator().IsRunning());
        // Only the white case, whose look string is empty, logs the missing image, once.
        EXPECT_EQ(log.count("OnAddFromPipetkaToTarelka can not find image white"), *c.look == 0 ? 1u : 0u);
    }
    // The error reaction with the wrong sound; the answer is held.
    bench().Show_ResetButton();
    EXPECT_TRUE(bench().IsAnswerPending());
    EXPECT_TRUE(playing("lab_reaction_wrong"));
    // The error reaction shown is white with smoke, the same colour that has no look.
    EXPECT_EQ(bench().GetReaction().GetShowEffect().reaction, Reaction("white", cBasePoizonPuzzle2::kSmoke));
    silenceLab();
}

TEST_F(BenchPlay, ABottleWithoutReactionIsLoggedAndStillCountsAsTested) {
    playBench();
    const std::string name = bench().GetReaction().GetRequiredOrder().front();
    // The first required bottle loses its expected reaction. Its drop is still recorded and clears
    // the big bottle, but it shows no effect item and no caption.
    bench().Reactions().erase(name);
    testShelf(0);
    EXPECT_EQ(log.count("OnAddFromPipetkaToTarelka can not find color " + name), 1u);
    EXPECT_EQ(bench().GetReaction().GetTarelka().tested.size(), 1u);
    EXPECT_FALSE(labItem("BIG_FS").IsVisible());
    EXPECT_EQ(bench().GetReaction().GetEffectItem(), nullptr);
    EXPECT_FALSE(bench().GetReaction().GetCaptionAnimator().IsRunning());
}

TEST_F(BenchPlay, ABottleWithoutCaptionIsPlacedWithoutCaptionText) {
    // B2's caption item TB2 is left out: the build logs that once and the bench stays usable.
    playBench(7, {"TB2"});
    EXPECT_EQ(log.count("bottle \"B2\" has no caption \"TB2\""), 1u) << buildLog;
    EXPECT_TRUE(bench().IsUsable());
    benchClick(shelf(0));
    const std::string caption = text(labItem("TBIG_FS"));
    benchClick(labItem("B2"));
    EXPECT_TRUE(labItem("BIG_FS").IsVisible());
    EXPECT_FALSE(labItem("B2").IsVisible());
    // B2 brings no caption text, so the table caption keeps what the previous bottle put there.
    EXPECT_EQ(text(labItem("TBIG_FS")), caption);
    silenceLab();
}

// ---- the caption drawn

class BenchDrawn : public BenchPlay {
protected:
    // The recording sprite factory is in place only while the base SetUp builds the lab, and the
    // default is put back afterwards. Draws are cleared, so only renders made in the case count.
    void SetUp() override {
        aGraphServer::s_createSprite = &gui_test::makeRecordingSprite;
        BenchPlay::SetUp();
        aGraphServer::s_createSprite = &D3DXCreateSprite;
        gui_test::spriteDraws().clear();
    }
    // The colours of the glyphs drawn at that scale.
    std::vector<uint32_t> drawnAt(float scale) {
        gui_test::spriteDraws().clear();
        bench().Render();
        std::vector<uint32_t> colours;
        for (const gui_test::SpriteDraw& d : gui_test::spriteDraws())
            if (std::abs(d.scale.x - scale) < 1e-4f) colours.push_back(d.colour);
        return colours;
    }
};

TEST_F(BenchDrawn, TheCaptionGrowsAndFadesOverTheDish) {
    playBench();
    bench().Bench().StartEffect(Reaction("red", cBasePoizonPuzzle2::kBoil), true);
    // No dish set: nowhere to draw.
    EXPECT_TRUE(drawnAt(1.3f).empty());
    bench().SetDish(&dish());
    struct Case {
        float dt;
        float scale;
        uint32_t colour;
    };
    // benchFrame times add up: at 0 s the caption is drawn at scale 1.3, opaque white; at 3 s it
    // is at 5.15 with alpha 0x7F.
    for (const Case& c : {Case{0, 1.3f, 0xFFFFFFFFu}, Case{3, 5.15f, 0x7FFFFFFFu}}) {
        SCOPED_TRACE(c.scale);
        benchFrame(c.dt);
        const std::vector<uint32_t> colours = drawnAt(c.scale);
        ASSERT_FALSE(colours.empty());
        for (uint32_t colour : colours) EXPECT_EQ(colour, c.colour);
    }
    // At 6 s the animator has stopped. Scale 9.0 is where the 3-second step from 1.3 to 5.15 would
    // reach at 6 s, and nothing is drawn there.
    benchFrame(3);
    EXPECT_FALSE(bench().GetReaction().GetCaptionAnimator().IsRunning());
    EXPECT_TRUE(drawnAt(9.0f).empty());

    // Leaving stops the loop; entering again keeps the caption's time.
    bench().Bench().StartEffect(Reaction("red", cBasePoizonPuzzle2::kBoil), true);
    benchFrame(2);
    // Exit stops the loop sound. Entry starts it again, and the animator's time stays at the 2 s
    // it had reached.
    bench().Exit();
    EXPECT_FALSE(playing("lab_reaction_boil"));
    bench().Entry("Case", nullptr);
    EXPECT_FLOAT_EQ(bench().GetReaction().GetCaptionAnimator().GetTime(), 2);
    EXPECT_TRUE(playing("lab_reaction_boil"));
    silenceLab();
}

// ---- the screen

TEST_F(BenchPlay, OnlyTheRowOfTheBottleTestedLastTakesATick) {
    playBench();
    const std::vector<std::string> rows(bench().GetScreenOrder().begin(), bench().GetScreenOrder().end());
    // Row 1 tested first, row 0 last; row 2 not yet.
    bench().Tested() = {&labItem(rows[1]), &labItem(rows[0])};
    struct Case {
        const char* what;
        bool colours;
        size_t row, column;
        float dx;
        bool hit;
        int32_t chosen;  // the row's column afterwards
        const char* message;
        bool sound;
    };
    const Case cases[] = {
        {"6 pixels left misses", true, 0, 0, -6, false, -1, "", false},
        {"4 pixels left ticks", true, 0, 0, -4, true, 0, "", true},
        {"another column moves the tick", true, 0, 2, 2, true, 2, "", true},
        {"a row not yet tested", true, 2, 1, 2, true, -1, "zoom_CrimeLabMain:MESSAGE_NOTTESTEED", false},
        {"a row tested earlier", true, 1, 1, 2, true, -1, "", false},
        {"the effect table", false, 0, 3, 2, true, 3, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        silenceLab();
        gui.messages.clear();
        // A click can hit a row and still set no tick: the untested row only shows a message, and
        // the earlier row does nothing.
        EXPECT_EQ(tickAt(c.colours, c.row, c.column, c.dx), c.hit);
        const cBasePoizonPuzzle2::LINE& line = (c.colours ? bench().GetColorRows() : bench().GetEffectRows())[c.row];
        EXPECT_EQ(line.column, c.chosen);
        EXPECT_EQ(line.tick->IsVisible(), c.chosen != -1);
        if (c.chosen != -1) {
            const D3DXVECTOR2 cell = (c.colours ? bench().GetColorCells() : bench().GetEffectCells())[c.row][c.column];
            EXPECT_FLOAT_EQ(line.tick->GetCoord().x, cell.x);
            EXPECT_FLOAT_EQ(line.tick->GetCoord().y, cell.y);
        }
        // An empty message string stands for no message at all.
        EXPECT_EQ(gui.messages, *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        EXPECT_EQ(playing("lab_pc_checkbox_set"), c.sound);
    }

    // The report on the screen covers the cells.
    bench().HideCells();
    labItem("MONITOR").SetVisible(true);
    EXPECT_FALSE(tickAt(true, 0, 0));
    EXPECT_EQ(bench().GetColorRows()[0].column, -1);
    labItem("MONITOR").SetVisible(false);

    // Without rows every click is logged.
    bench().ScreenOrder().clear();
    log.clear();
    EXPECT_FALSE(tickAt(true, 0, 0));
    EXPECT_FALSE(tickAt(false, 0, 0));
    EXPECT_EQ(log.count("CheckCheckerOnPC. empty test order!!!"), 2u);
    silenceLab();
}

TEST_F(BenchPlay, AClickTicksOnlyWithTheTableEmptyAndTheGameOpen) {
    playBench();
    // The room shifted up so that the colour table's first row is on the
    // test screen, at y 100.
    bench().SetScrCoord(D3DXVECTOR2(0, -100), nullptr);
    const std::string row0 = bench().GetScreenOrder().front();
    bench().Tested() = {&labItem(row0)};
    struct Case {
        const char* what;
        std::function<void()> setUp;
        bool ticks;
    };
    const Case cases[] = {
        {"an empty table", [] {}, true},
        {"a bottle on the table", [&] { bench().PlaceOnTable(&shelf(4)); }, false},
        {"the game won", [&] { bench().OnGameWin(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The ticks are hidden before each case, so a tick from an earlier case cannot satisfy a
        // later one.
        bench().HideCells();
        c.setUp();
        benchClick(105, 104);
        // A bottle on the table or a won game leaves row 0 unticked; only the empty table with the
        // game open takes the tick.
        EXPECT_EQ(bench().GetColorRows()[0].column, c.ticks ? 0 : -1);
    }
    silenceLab();
}

// ---- the answer check

TEST_F(BenchPlay, ABottleMovesOnlyOnceTheTestedRowsAreTickedRight) {
    playBench();
    const std::string name = bench().GetReaction().GetRequiredOrder().front();
    testShelf(0);
    ASSERT_EQ(bench().GetReaction().GetTarelka().tested.size(), 1u);
    CSpyItem& next = shelf(1);

    bench().calls.clear();
    // While the tested row is not ticked right, clicking the next bottle only calls
    // OnCheckInfoAboutTest, and the bottle stays on the shelf.
    benchClick(next);
    EXPECT_EQ(bench().calls, std::vector<std::string>{"OnCheckInfoAboutTest"});
    EXPECT_TRUE(next.IsVisible());
    EXPECT_FALSE(labItem("BIG_FS").IsVisible());

    // A wrong colour with the right effect: refused, the caption again.
    const Reaction reaction = bench().GetReaction().GetReactions().at(name);
    // Adding one and wrapping at 4 always gives a column other than the right one, for any right
    // column from 0 to 4; 4 gives 1.
    const size_t wrongColour = (bench().AsColor(reaction.first) + 1) % 4;
    tickAt(true, rowOf(name), wrongColour);
    tickAt(false, rowOf(name), effectColumn(reaction.second));
    // Advancing the caption by a second first shows that the refusal restarts it, at time 0.
    benchFrame(1);
    gui.messages.clear();
    benchClick(next);
    EXPECT_EQ(gui.messages, std::vector<std::string>{"zoom_CrimeLabMain:NOTCORRECTREACTION"});
    EXPECT_FLOAT_EQ(bench().GetReaction().GetCaptionAnimator().GetTime(), 0);
    EXPECT_TRUE(next.IsVisible());

    tickRight(name);
    benchClick(next);
    EXPECT_FALSE(next.IsVisible());
    EXPECT_TRUE(labItem("BIG_FS").IsVisible());

    // A pending answer holds every bottle.
    bench().SetAnswerPending();
    gui.messages.clear();
    benchClick(labItem("BIG_FS"));
    EXPECT_TRUE(labItem("BIG_FS").IsVisible());
    EXPECT_TRUE(gui.messages.empty());
    silenceLab();
}

TEST_F(BenchPlay, ASubmitLeadsToTheOutcomeOnlyWhenCompleteAndChecked) {
    playBench();
    struct Case {
        const char* what;
        std::function<void()> spoil;
        bool incomplete;
        std::vector<std::string> calls;
        bool won;
    };
    const std::string row0 = bench().GetScreenOrder().front();
    const Case cases[] = {
        {"complete and right", [] {}, false, {"OnTryToGameWin"}, true},
        {"a row unticked", [&] { bench().EffectRows()[2].tick->SetVisible(false); }, true, {}, false},
        {"a bottle untested", [&] { bench().Tested().pop_back(); }, false, {}, false},
        {"a wrong colour",
         [&] { bench().ColorRows()[1].column = (bench().ColorRows()[1].column + 1) % 4; },
         false,
         {"OnGameFailed"},
         false},
        // Four effect columns, three effects: the last names nothing.
        {"a column past the effects", [&] { bench().EffectRows()[0].column = 3; }, false, {"OnGameFailed"}, false},
        {"a row without an expected reaction", [&] { bench().Reactions().erase(row0); }, false, {"OnGameFailed"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case enters again and starts from the full right state. Then one thing is spoiled,
        // so each outcome follows from that change alone.
        enterBench();
        allTickedRight();
        c.spoil();
        bench().calls.clear();
        // An unticked row marks the answer incomplete and calls nothing. An untested bottle calls
        // nothing either, without the incomplete mark. A wrong column, or a row with no expected
        // reaction, calls OnGameFailed.
        bench().TryToSubmit();
        EXPECT_EQ(bench().IsIncomplete(), c.incomplete);
        EXPECT_EQ(bench().calls, c.calls);
        EXPECT_EQ(bench().IsWon(), c.won);
        EXPECT_FALSE(bench().IsAnswerPending());
        if (c.won) {
            // Winning hides every tick in both tables.
            for (const auto* rows : {&bench().GetColorRows(), &bench().GetEffectRows()})
                for (const auto& line : *rows) EXPECT_FALSE(line.tick->IsVisible());
        }
    }
    // The look-up added nothing.
    EXPECT_EQ(bench().GetReaction().GetReactions().count(row0), 0u);
}

// A bottle taken down to the table before the row of labelled bottles is
// sorted reads, back at the bench, the bottle text and tag that the sort
// gave its shelf bottle: no two bottles read alike.
TEST_F(BenchPlay, ABottleOnTheTableReadsWhatTheRowsSortGaveItsShelfBottle) {
    playBench();
    CSpyItem& first = shelf(0);
    benchClick(first);
    ASSERT_TRUE(labItem("BIG_FS").IsVisible());
    const std::string tagBefore = text(labItem("T" + first.GetName()));
    ASSERT_EQ(text(labItem("TBIG_FS")), tagBefore);

    // The row, entered without a reset as play goes there, sorted by Solve.
    hall->SetScrCoord(D3DXVECTOR2(0, 0), nullptr);
    // The bottle row is entered as play reaches it, without a reset, then solved. Solving changes
    // the caption of the bottle still on the table.
    hall->Entry("Case", nullptr);
    frame(0);
    hall->SolvePuzzle();
    ASSERT_TRUE(hall->IsWon());
    ASSERT_NE(text(labItem("T" + first.GetName())), tagBefore) << "the sort moved no tag of the bottle taken down";

    // Entering the bench again makes the big bottle and its caption read what the sort now gives
    // the shelf bottle.
    benchBase->Entry("Case", nullptr);
    benchFrame(0);
    EXPECT_EQ(text(labItem("BIG_FS")), text(first));
    EXPECT_EQ(text(labItem("TBIG_FS")), text(labItem("T" + first.GetName())));
    // Every tag on show, the table's and the shelf's, reads differently.
    std::set<std::string> shown;
    for (const std::string& name : bench().GetNames()) {
        // Only visible shelf tags are compared, since the bottle on the table has its shelf tag
        // hidden; its table tag is added last.
        if (labItem("T" + name).IsVisible()) {
            EXPECT_TRUE(shown.insert(text(labItem("T" + name))).second) << name;
        }
    }
    EXPECT_TRUE(shown.insert(text(labItem("TBIG_FS"))).second);
}

TEST_F(BenchPlay, SolvePutsTheBenchAwayAndWinsButNotWithAnItemOnTheCursor) {
    playBench();
    benchClick(shelf(0));
    benchClick(labItem("TABLE_PIPETKA"));
    // With the pipette on the cursor, the solver does nothing: it neither wins nor tests a bottle.
    bench().ExecuteAllAccessibleActions();
    EXPECT_FALSE(bench().IsWon());
    EXPECT_TRUE(bench().GetReaction().GetTarelka().tested.empty());

    // After the right click clears the cursor, one run tests all five bottles, calls
    // OnTryToGameWin exactly once and hides the bottles, tags, big bottle and pipette.
    benchClick(50, 50, 2);
    ASSERT_EQ(bench().GetItemOnCursor(), nullptr);
    bench().calls.clear();
    bench().ExecuteAllAccessibleActions();
    EXPECT_TRUE(bench().IsWon());
    EXPECT_EQ(bench().GetReaction().GetTarelka().tested.size(), 5u);
    EXPECT_EQ(std::count(bench().calls.begin(), bench().calls.end(), "OnTryToGameWin"), 1);
    for (const std::string& name : bench().GetReaction().GetRequiredOrder()) {
        EXPECT_FALSE(labItem(name).IsVisible()) << name;
        EXPECT_FALSE(labItem("T" + name).IsVisible()) << name;
    }
    EXPECT_FALSE(labItem("BIG_FS").IsVisible());
    EXPECT_FALSE(labItem("TABLE_PIPETKA").IsVisible());
    // Won: nothing more.
    bench().calls.clear();
    // Once the bench is won, a further run records no call.
    bench().ExecuteAllAccessibleActions();
    EXPECT_TRUE(bench().calls.empty());
    silenceLab();
}

}  // namespace
