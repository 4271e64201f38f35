#include "game/hud/CTipManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ShellFixture.h"
#include "game/profiles/Profile.h"
#include "game/save/SaveLoadSystem.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "game/save/SaveWriter.h"
#include "game/shell/CGame.h"
#include "game/shell/cMain.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/gui/Window.h"
#include "vorn/locale/aLocaleServer.h"

namespace {

// The tip window of a script made by the test: the balloon 300 x 100 at
// (20, 16) of a screen-wide window, its text 10 pixels down in the block
// font of 10 x 20 pixels a letter, "dont_show" 6 pixels below the text and
// 20 high. The styles have no pictures.
std::string tipScript() {
    std::string script = "fontlist\n{\n  block gui:block.ini\n}\n";
    for (int q = 0; q < 4; ++q) script += "style tip_style" + std::to_string(q) + "\n{\n    EdgeGlobal stretch\n}\n";
    script += R"(
Window ToolTip
{
    AreaRect 0 0 1024 768
    Visible 0
    Window balloon
    {
        AreaRect 20 16 300 100
        StaticText text
        {
            AreaRect 12 10 276 20
            Font block
            Static 1
        }
        ImageButton close
        {
            AreaRect 240 40 40 20
        }
        ImageButton dont_show
        {
            AreaRect 12 6 200 20
            StaticImage dont_show_auto_check
            {
                AreaRect 0 0 20 20
                Visible 0
                Static 1
            }
        }
    }
}
)";
    return script;
}

std::string text(const aRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
}

class TipManagerTest : public game_test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        dir.write("gui/index.agui", tipScript());
        server->LoadScript("gui:index.agui");
        server->Initialize();
        dir.write("texts.txt", "tip.one \"Look closer\"\ntip.fixed \"Look closer\"\n");
        res->GetLocaleServer()->addLocaleFile("language:texts.txt", "");
    }
    void init(const std::string& tipsFile) {
        dir.write("tips.ini", tipsFile);
        tips.OneTimeInit("gamedata:tips.ini");
    }
    GUI::Widget* tipWidget(const std::string& name) { return widget("ToolTip", name); }
    GUI::Widget* tipWindow() { return server->GetRoot()->GetChild("ToolTip", false); }
    const CTipManager::Tip& tip(const std::string& name) { return tips.GetTips().at(name); }
    // A click at a point of the screen.
    void clickAt(int x, int y) {
        MacSetWindowMouse(x, y);
        advance();
        MacSetMouseButtons(1);
        advance();
        MacSetMouseButtons(0);
        advance();
    }
    void updateFor(float seconds) {
        for (float t = 0; t < seconds; t += 0.25f) tips.Update(0.25f);
    }

    CTipManager tips;
};

constexpr const char* kGeneral = "[General]\nFadeTime=0.5\nCloseAnywhereTime=3\n";

TEST_F(TipManagerTest, TimesPerLevelAndLevelsCountLimitTheRequests) {
    init(std::string(kGeneral) +
         "[twice]\nTimesPerLevel=2\nLevelsCount=3\n"
         "[once]\nTimesPerLevel=1\nLevelsCount=1\n"
         "[free]\n");
    tips.Reset(true);

    // Twice per level: the third request is refused; the next level allows
    // two more and has one level less.
    EXPECT_TRUE(tips.ShowTip("twice", 100, 100, L""));
    EXPECT_TRUE(tips.ShowTip("twice", 100, 100, L""));
    EXPECT_FALSE(tips.ShowTip("twice", 100, 100, L""));
    EXPECT_EQ(tip("twice").levelsLeft, 3u);
    tips.OnLevelCompleted();
    EXPECT_FALSE(tips.IsAnyTipShowed());
    EXPECT_EQ(tip("twice").levelsLeft, 2u);
    EXPECT_EQ(tip("twice").timesLeft, 2u);
    EXPECT_TRUE(tips.ShowTip("twice", 100, 100, L""));

    // One level only: never again after the level, not even after the reset
    // of the next investigation; a new game's full reset brings it back.
    EXPECT_TRUE(tips.ShowTip("once", 100, 100, L""));
    tips.OnLevelCompleted();
    EXPECT_FALSE(tips.ShowTip("once", 100, 100, L""));
    tips.Reset(false);
    EXPECT_FALSE(tips.ShowTip("once", 100, 100, L""));
    tips.Reset(true);
    EXPECT_TRUE(tips.ShowTip("once", 100, 100, L""));

    // A tip never asked for in a level keeps its levels; one without counts
    // never runs out.
    EXPECT_EQ(tip("twice").levelsLeft, 3u);
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(tips.ShowTip("free", 100, 100, L""));
    tips.OnLevelCompleted();
    EXPECT_TRUE(tips.ShowTip("free", 100, 100, L""));

    // A switched-off tip is refused until a full reset.
    tips.SetTipEnabled("free", false);
    EXPECT_FALSE(tips.ShowTip("free", 100, 100, L""));
    tips.Reset(false);
    EXPECT_FALSE(tips.ShowTip("free", 100, 100, L""));
    tips.Reset(true);
    EXPECT_TRUE(tips.ShowTip("free", 100, 100, L""));
}

TEST_F(TipManagerTest, ARequestWhileTipsAreOffUsesUpATime) {
    init(std::string(kGeneral) + "[twice]\nTimesPerLevel=2\nLevelsCount=1\n");
    tips.Reset(true);
    Profile::Current.showTips = 0;
    EXPECT_FALSE(tips.ShowTip("twice", 100, 100, L""));
    EXPECT_FALSE(tips.IsAnyTipShowed());
    EXPECT_FALSE(tipWindow()->IsShown(true));
    EXPECT_EQ(tip("twice").timesLeft, 1u);
    Profile::Current.showTips = 1;
    EXPECT_TRUE(tips.ShowTip("twice", 100, 100, L""));
    EXPECT_FALSE(tips.ShowTip("twice", 100, 100, L""));
    // It was asked for in this level, so the level counts.
    tips.OnLevelCompleted();
    EXPECT_EQ(tip("twice").levelsLeft, 0u);
}

// The balloon takes the style and the side of its quarter and grows with
// its text; the buttons follow the text.
TEST_F(TipManagerTest, TheBalloonStandsOnTheSideOfItsQuarter) {
    init(std::string(kGeneral) +
         "[one]\nX=300\nY=500\n"
         "[fixed]\nQuarter=2\nX=40\nY=700\n");
    tips.Reset(true);
    const std::wstring twoLines = L"Twenty-seven letters a line wrap there";  // 27 letters fit in 276 pixels
    const struct {
        const char* what;
        const char* name;
        int x, y;
        std::wstring text;
        int style;
        aRect balloon;
        int textY;
    } cases[] = {
        // right of 511 and above 385: quarter 1, left of the point, below it
        {"(600, 100)", "one", 600, 100, L"", 1, aRect(320, 100, 300, 100), 26},
        {"(100, 100)", "one", 100, 100, L"", 0, aRect(80, 100, 300, 100), 26},
        {"(100, 600)", "one", 100, 600, L"", 2, aRect(80, 500, 300, 100), 10},
        {"(900, 600)", "one", 900, 600, L"", 3, aRect(620, 500, 300, 100), 10},
        // the quarter comes from the point as passed: -1, -1 is quarter 0
        // at the tip's own point
        {"own point", "one", -1, -1, L"", 0, aRect(280, 500, 300, 100), 26},
        {"own quarter", "fixed", -1, -1, L"", 2, aRect(20, 600, 300, 100), 10},
        // 6 + 40 + 20 + 2 * 10 + 16 = 102 high for two lines
        {"two lines", "one", 100, 100, twoLines, 0, aRect(80, 100, 300, 102), 26},
    };
    GUI::Widget* balloon = tipWidget("balloon");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(tips.ShowTip(c.name, c.x, c.y, c.text));
        EXPECT_TRUE(tipWindow()->IsShown(true));
        EXPECT_EQ(balloon->GetPtrCast<GUI::Window>()->GetNormalStyle(),
                  server->GetStyle("tip_style" + std::to_string(c.style)));
        EXPECT_EQ(text(balloon->GetAreaRect()), text(c.balloon));
        EXPECT_EQ(balloon->GetAlpha(true), 0.0f);
        EXPECT_EQ(tipWidget("text")->GetY(), c.textY);
        const int lines = c.text.empty() ? 1 : 2;
        EXPECT_EQ(tipWidget("text")->GetHeight(), 20 * lines);
        EXPECT_EQ(tipWidget("dont_show")->GetY(), c.textY + 20 * lines + 6);
        EXPECT_EQ(tipWidget("close")->GetY(), c.textY + 20 * lines + 6);
        EXPECT_EQ(tipWidget("text")->GetText(), c.text.empty() ? L"Look closer" : c.text);
        EXPECT_EQ(tips.GetTipTime(), 0.0f);
    }
}

// The balloon fades in over the fade time; a click closes it only on
// "close" or, once the close-anywhere time has passed, anywhere.
TEST_F(TipManagerTest, ClicksCloseTheTipOnlyWhenTheyMay) {
    init(std::string(kGeneral) + "[one]\nX=600\nY=100\n");
    tips.Reset(true);
    GUI::Widget* balloon = tipWidget("balloon");

    ASSERT_TRUE(tips.ShowTip("one", -1, -1, L""));
    tips.Update(0.25f);  // alpha 0 at t 0, then t 0.25
    tips.Update(0.25f);
    EXPECT_FLOAT_EQ(balloon->GetAlpha(true), 0.5f);
    updateFor(1.5f);  // t 2
    EXPECT_EQ(balloon->GetAlpha(true), 1.0f);
    EXPECT_EQ(tips.GetTipTime(), 2.0f);
    click(tipWindow());
    clickAt(325, 190);  // the balloon, off its parts
    EXPECT_EQ(tips.GetTipTime(), 2.0f);
    click(tipWidget("close"));
    EXPECT_EQ(tips.GetTipTime(), -0.5f);
    tips.Update(0.25f);
    EXPECT_FLOAT_EQ(balloon->GetAlpha(true), 0.5f);
    EXPECT_TRUE(tips.IsAnyTipShowed());
    tips.Update(0.25f);
    EXPECT_FALSE(tips.IsAnyTipShowed());
    EXPECT_FALSE(tipWindow()->IsShown(true));

    // After fade-in and close-anywhere time the clock stops, and a click
    // anywhere on the window closes the tip.
    ASSERT_TRUE(tips.ShowTip("one", -1, -1, L""));
    updateFor(5.0f);
    EXPECT_EQ(tips.GetTipTime(), 3.5f);
    click(tipWindow());
    EXPECT_EQ(tips.GetTipTime(), -0.5f);
    updateFor(0.5f);
    EXPECT_FALSE(tips.IsAnyTipShowed());

    // Closing halfway through the fade-in fades out from where it stood.
    ASSERT_TRUE(tips.ShowTip("one", -1, -1, L""));
    tips.Update(0.25f);
    click(tipWidget("close"));
    EXPECT_EQ(tips.GetTipTime(), -0.25f);
    tips.Update(0.125f);
    EXPECT_FLOAT_EQ(balloon->GetAlpha(true), 0.25f);
}

TEST_F(TipManagerTest, TheCheckBoxSwitchesAllTipsButNotWhileFadingOut) {
    init(std::string(kGeneral) + "[one]\nX=600\nY=100\n");
    tips.Reset(true);
    GUI::Widget* mark = tipWidget("dont_show_auto_check");
    ASSERT_TRUE(tips.ShowTip("one", -1, -1, L""));
    click(tipWidget("dont_show"));  // t 0: not yet
    EXPECT_EQ(Profile::Current.showTips, 1);
    tips.Update(0.25f);
    tips.Update(0.25f);
    click(tipWidget("dont_show"));
    EXPECT_EQ(Profile::Current.showTips, 0);
    EXPECT_TRUE(mark->IsShown(true));
    EXPECT_TRUE(tips.IsAnyTipShowed());  // the tip on screen stays
    click(tipWidget("dont_show"));
    EXPECT_EQ(Profile::Current.showTips, 1);
    EXPECT_FALSE(mark->IsShown(true));
    click(tipWidget("dont_show"));
    EXPECT_EQ(Profile::Current.showTips, 0);

    click(tipWidget("close"));
    ASSERT_LT(tips.GetTipTime(), 0.0f);
    click(tipWidget("dont_show"));
    EXPECT_EQ(Profile::Current.showTips, 0);
    EXPECT_TRUE(mark->IsShown(true));
    updateFor(0.5f);
    EXPECT_FALSE(tips.ShowTip("one", -1, -1, L""));
}

// The record: the count, then per tip in name order enabled, times left and
// levels left.
TEST_F(TipManagerTest, TheRecordKeepsEveryTipsCountersInNameOrder) {
    init(std::string(kGeneral) + "[b_tip]\n[a_tip]\nTimesPerLevel=2\nLevelsCount=3\n[c_tip]\nTimesPerLevel=1\n");
    tips.Reset(true);
    ASSERT_TRUE(tips.ShowTip("a_tip", 100, 100, L""));
    tips.SetTipEnabled("b_tip", false);
    SaveWriter out;
    tips.SaveSelf(nullptr, out);
    const std::vector<unsigned char> want = {
        3, 0, 0, 0,                                            // tips
        1, 1, 0, 0, 0, 3, 0, 0, 0,                             // a_tip
        0, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,     // b_tip
        1, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff,                 // c_tip
    };
    EXPECT_EQ(std::vector<unsigned char>(out.data(), out.data() + out.size()), want);

    tips.Reset(true);
    ASSERT_TRUE(tips.ShowTip("c_tip", 100, 100, L""));
    SaveReader in(out.data(), out.size());
    tips.LoadSelf(nullptr, in);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(tip("a_tip").timesLeft, 1u);
    EXPECT_FALSE(tip("b_tip").enabled);
    EXPECT_EQ(tip("c_tip").timesLeft, 1u);
}

TEST_F(TipManagerTest, ARecordOfOtherLengthLoadsWhatItCan) {
    init(std::string(kGeneral) + "[a_tip]\nTimesPerLevel=2\n[b_tip]\nTimesPerLevel=2\n[c_tip]\nTimesPerLevel=2\n");
    const auto record = [](unsigned count, unsigned stored) {
        SaveWriter out;
        PutValue(out, count);
        for (unsigned i = 0; i < stored; ++i) {
            PutValue(out, false);
            PutValue(out, 0u);
            PutValue(out, 7u);
        }
        return out;
    };
    // Fewer records than tips: the others keep the reset's values.
    tips.Reset(true);
    SaveWriter fewer = record(1, 1);
    SaveReader in(fewer.data(), fewer.size());
    tips.LoadSelf(nullptr, in);
    EXPECT_TRUE(in.atEnd());
    EXPECT_FALSE(tip("a_tip").enabled);
    EXPECT_EQ(tip("a_tip").levelsLeft, 7u);
    EXPECT_TRUE(tip("b_tip").enabled);
    EXPECT_EQ(tip("b_tip").timesLeft, 2u);

    // More records than tips: the extra ones are passed over.
    tips.Reset(true);
    SaveWriter more = record(5, 5);
    SaveReader inMore(more.data(), more.size());
    tips.LoadSelf(nullptr, inMore);
    EXPECT_FALSE(inMore.failed());
    EXPECT_TRUE(inMore.atEnd());
    EXPECT_EQ(tip("c_tip").levelsLeft, 7u);

    // A count the record cannot hold changes nothing.
    tips.Reset(true);
    SaveWriter cut = record(3, 2);
    SaveReader inCut(cut.data(), cut.size());
    tips.LoadSelf(nullptr, inCut);
    EXPECT_TRUE(inCut.failed());
    EXPECT_TRUE(tip("a_tip").enabled);
    EXPECT_EQ(tip("a_tip").levelsLeft, static_cast<uint32_t>(-1));
}

// A game saved when the tips file had fewer tips: its records go to the
// first tips in name order, the rest keep the reset's values, and the game
// takes the record.
TEST_F(TipManagerTest, ASavedGameWithFewerTipsLoadsIntoTheFirstTips) {
    const std::string file = savesDir() + "/KBV_Anna.save";
    {
        dir.write("old_tips.ini", std::string(kGeneral) + "[a_tip]\nTimesPerLevel=3\n[b_tip]\nTimesPerLevel=3\n");
        CTipManager old;
        old.OneTimeInit("gamedata:old_tips.ini");
        old.Reset(true);
        old.ShowTip("a_tip", 100, 100, L"");
        old.ShowTip("b_tip", 100, 100, L"");
        old.ShowTip("b_tip", 100, 100, L"");
        old.SetTipEnabled("b_tip", false);
        SaveLoadSystem system;
        system.BeginSave(file, SaveLoadSystem::SAVED_GAME_VERSION);
        system.SaveEntity(&old);
        ASSERT_TRUE(system.Finish());
    }
    init(std::string(kGeneral) + "[a_tip]\nTimesPerLevel=3\n[b_tip]\nTimesPerLevel=3\n[c_tip]\nTimesPerLevel=3\n");
    tips.Reset(true);
    ASSERT_TRUE(tips.ShowTip("c_tip", 100, 100, L""));
    log->clear();
    SaveLoadSystem system;
    ASSERT_TRUE(system.BeginLoad(file, SaveLoadSystem::SAVED_GAME_VERSION));
    EXPECT_TRUE(system.LoadEntity(&tips));
    EXPECT_FALSE(log->contains("refused")) << log->raw();
    EXPECT_EQ(tip("a_tip").timesLeft, 2u);
    EXPECT_EQ(tip("b_tip").timesLeft, 1u);
    EXPECT_FALSE(tip("b_tip").enabled);
    EXPECT_EQ(tip("c_tip").timesLeft, 2u);
    EXPECT_TRUE(tip("c_tip").enabled);
}

TEST_F(TipManagerTest, WithoutAFadeTimeClosingHidesTheTipAtOnce) {
    init("[General]\nCloseAnywhereTime=3\n[one]\n");
    EXPECT_TRUE(log->contains("Cannot find key: [General].FadeTime"));
    EXPECT_EQ(tips.GetFadeTime(), 0.0f);
    tips.Reset(true);
    ASSERT_TRUE(tips.ShowTip("one", 100, 100, L""));
    tips.Update(0.25f);
    EXPECT_EQ(tipWidget("balloon")->GetAlpha(true), 1.0f);
    click(tipWidget("close"));
    EXPECT_FALSE(tips.IsAnyTipShowed());
    EXPECT_FALSE(tipWindow()->IsShown(true));
}

TEST_F(TipManagerTest, AQuarterOutsideTheStylesIsLoggedAndChosenFromThePoint) {
    init(std::string(kGeneral) + "[seven]\nQuarter=7\n[minus]\nQuarter=-2\n[three]\nQuarter=3\n");
    EXPECT_EQ(tip("seven").quarter, -1);
    EXPECT_EQ(tip("minus").quarter, -1);
    EXPECT_EQ(tip("three").quarter, 3);
    EXPECT_EQ(log->count("has Quarter"), 2u);
    EXPECT_TRUE(log->contains("tip 'seven' has Quarter 7"));
    tips.Reset(true);
    ASSERT_TRUE(tips.ShowTip("seven", 600, 100, L""));
    EXPECT_EQ(tipWidget("balloon")->GetPtrCast<GUI::Window>()->GetNormalStyle(), server->GetStyle("tip_style1"));
}

TEST_F(TipManagerTest, AnUndefinedTipAskedEveryFrameIsLoggedOnce) {
    init(std::string(kGeneral) + "[one]\n");
    tips.Reset(true);
    for (int frame = 0; frame < 30; ++frame) {
        EXPECT_FALSE(tips.ShowTip("missing", 100, 100, L""));
        tips.Update(0.04f);
    }
    tips.SetTipEnabled("other", false);
    EXPECT_EQ(log->count("not defined"), 2u);
    EXPECT_EQ(log->count("CTipManager::FindTip - tip 'missing' not defined"), 1u);
    EXPECT_FALSE(tips.IsAnyTipShowed());
}

// The demo's own data: the tip window with its parts, the four styles, the
// sound and a section with a text for every tip the tutorial asks for.
class DemoTipsTest : public game_test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        loadDemoShell();
    }
};

TEST_F(DemoTipsTest, TheDataHoldsTheWindowTheStylesTheSoundAndEveryTip) {
    GUI::Widget* window = server->GetRoot()->GetChild("ToolTip", false);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->IsShown(true));
    for (const char* name : {"balloon", "text", "close", "dont_show", "dont_show_auto_check"})
        EXPECT_NE(window->GetChild(name, true), nullptr) << name;
    for (int q = 0; q < 4; ++q) EXPECT_NE(server->GetStyle("tip_style" + std::to_string(q)), nullptr) << q;
    EXPECT_TRUE(res->GetSoundManager()->IsSoundExist("show_tip", ""));

    CTipManager tips;
    tips.OneTimeInit("gamedata:tips.ini");
    EXPECT_GT(tips.GetFadeTime(), 0.0f);
    EXPECT_GT(tips.GetCloseAnywhereTime(), 0.0f);
    const char* asked[] = {"start_inv",     "clues_help",   "not_clues",         "evidences_help",
                           "room_task",     "inv_task",     "use_hints",         "inventory",
                           "crab_puzzle",   "click_disabled_hints", "click_hints_on_map", "id_report_view",
                           "inventory2",    "inventory3"};
    aOptionsFile file("gamedata:tips.ini");
    for (const char* name : asked) {
        SCOPED_TRACE(name);
        ASSERT_EQ(tips.GetTips().count(name), 1u);
        ASSERT_TRUE(file.goSectionByName(name));
        EXPECT_TRUE(file.isKeyExistInCurrentSection("TimesPerLevel"));
        EXPECT_TRUE(file.isKeyExistInCurrentSection("LevelsCount"));
        EXPECT_NE(res->GetLocaleServer()->isStringExist(std::string("tip.") + name, ""), nullptr);
    }
    // The tips the demo shows once, in its one investigation: the clue
    // board and the evidence box that the panel opens.
    for (const char* name : {"clues_help", "not_clues", "evidences_help"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(tips.GetTips().at(name).timesPerLevel, 1);
        EXPECT_EQ(tips.GetTips().at(name).levelsCount, 1);
    }

    // The evidence box's tip shows in its own quarter with every part found.
    tips.Reset(true);
    EXPECT_TRUE(tips.ShowTip("evidences_help", -1, -1, L""));
    EXPECT_TRUE(window->IsShown(true));
    EXPECT_FALSE(log->contains("Cannot find"));
    EXPECT_FALSE(log->contains("missing"));
    EXPECT_FALSE(log->contains("not found"));
}

}  // namespace
