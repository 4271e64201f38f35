#include "game/front/UCredits.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/resources/CResManager.h"
#include "support/TestSupport.h"
#include "vorn/curves/aCurve.h"
#include "vorn/file/aFileServer.h"
#include "vorn/gfx/GfxTestSupport.h"
#include "vorn/gfx/aImageManager.h"

namespace {

using UniversalCredits::Element;
using Block = UCredits::SPOOL_EL;

// A font whose every printable ASCII glyph is 10 x 20 pixels of white with
// no spacing, so that a text of n characters is 10 n wide and 20 high.
std::string blockFontFile() {
    std::string text = "[General]\nFormat16 = 4444\nFormat32 = 8888\nTexture = tex.png\nCharSpacing = 0\n[Charlist]\n";
    char line[64];
    for (int c = 0x20; c < 0x7F; ++c) {
        std::snprintf(line, sizeof line, "%X = 0 0 10 20 0 0\n", c);
        text += line;
    }
    return text;
}

// A credits file of the sections every test shares (the font, a plain
// white style, a fixed trajectory "Still" at 512 300 and one "Up" moving
// 80 pixels a second from 100 300 straight up to 100 0, the texts ONE to
// FOUR) with `extra` sections and the "Main" script after them.
class CreditsTest : public gfx_test::GraphFixture {
protected:
    void SetUp() override {
        GraphFixture::SetUp();
        vorn_test::run(dir.path(), "convert -size 16x32 xc:white tex.png");
        dir.write("block.ini", blockFontFile());
        dir.write("Credits.txt", "ONE \"One\"\nTWO \"Two\"\nTHREE \"Three\"\nFOUR \"Four\"\nAB \"ab\"\n");
        res = std::make_unique<CResManager>();
    }
    void TearDown() override {
        res.reset();
        GraphFixture::TearDown();
    }

    std::string file() const { return dir / "credits.ini"; }
    std::unique_ptr<UCredits> make(const std::string& main, const std::string& extra = "") {
        dir.write("credits.ini", "[Fonts]\nBlock = " + (dir / "block.ini") +
                                     "\n[Style]\nName = Plain\nFont = Block\nSize = 1\nColor = FFFFFFFF\n"
                                     "[Trajectory]\nName = Still\nPos = 512 300\nFadeUpTime = 0.5\n"
                                     "FadeDnTime = 0.5\nPeriod = 2\n"
                                     "[Trajectory]\nName = Up\nVector = 100 300 100 0\nSpeed = 80\n" +
                                     extra + "[Loc]\nFile = " + (dir / "Credits.txt") + "\n[Main]\n" + main);
        return std::make_unique<UCredits>(file(), res->GetImageManager());
    }
    // Steps until Update reports the end; the number of calls, up to `limit`.
    static int stepsToEnd(UCredits& credits, float dt, int limit = 10000) {
        for (int i = 1; i <= limit; ++i)
            if (credits.Update(dt)) return i;
        return -1;
    }
    static std::vector<int> states(const UCredits& credits) {
        std::vector<int> out;
        for (const Block& block : credits.GetBlocks()) out.push_back(block.state);
        return out;
    }
    // Log lines of the roll.
    std::vector<std::string> creditsLines() const {
        std::vector<std::string> out;
        for (const std::string& line : log.lines())
            if (line.rfind("UCredits", 0) == 0) out.push_back(line);
        return out;
    }

    vorn_test::TempDir dir;
    vorn_test::LogCapture log;
    std::unique_ptr<CResManager> res;
};

constexpr int kWaiting = Block::STATE_WAITING;
constexpr int kRunning = Block::STATE_RUNNING;
constexpr int kFinished = Block::STATE_FINISHED;

TEST_F(CreditsTest, StacksAFixedBlockAroundItsPlaceAndFadesItTogether) {
    auto credits = make(
        "Style = Plain\nTrajectory = Still\nIntervalAsPix = 1\nInterval = 10\nAlignV = 1\n"
        "BeginBlock = 1\nText = ONE\nText = TWO\nText = THREE\nEndBlock = 1\n");
    ASSERT_EQ(credits->GetBlocks().size(), 1u);
    const auto& elements = credits->GetBlocks()[0].elements;
    ASSERT_EQ(elements.size(), 3u);
    // Three lines of 20 with two gaps of 10: 80 high, centred on 300.
    const float ys[] = {260, 290, 320};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(elements[i]->IsMoving());
        EXPECT_EQ(elements[i]->GetHeight(), 20);
        EXPECT_FLOAT_EQ(elements[i]->GetY(), ys[i]);
        EXPECT_FLOAT_EQ(elements[i]->GetX(), 512);
    }
    EXPECT_EQ(elements[1]->GetText(), L"Two");

    credits->Start();
    credits->Update(0.25f);
    for (const auto& e : elements) EXPECT_FLOAT_EQ(e->GetAlpha(), 127.5f);
    credits->Update(0.25f);
    for (const auto& e : elements) {
        EXPECT_FLOAT_EQ(e->GetAlpha(), 255.0f);
        EXPECT_EQ(e->GetFadePhase(), Element::FADE_HOLD);
    }
    // 2 s held, 0.5 s fading out, a tenth of a second's pause; the call
    // after the block is done reports the end.
    EXPECT_EQ(stepsToEnd(*credits, 0.25f), 12);
    EXPECT_TRUE(creditsLines().empty());

    // Started again, the show plays from the beginning.
    credits->Start();
    EXPECT_EQ(states(*credits), std::vector<int>{kRunning});
    EXPECT_FALSE(credits->Update(0.25f));
    EXPECT_FLOAT_EQ(elements[0]->GetAlpha(), 127.5f);
}

TEST_F(CreditsTest, AlignsFixedBlocksFromTheTopOrTheBottom) {
    for (const auto& [align, first] : {std::pair{0, 300}, std::pair{2, 220}}) {
        auto credits = make("Style = Plain\nTrajectory = Still\nIntervalAsPix = 1\nInterval = 10\nAlignV = " +
                            std::to_string(align) + "\nBeginBlock = 1\nText = ONE\nText = TWO\nText = THREE\n");
        ASSERT_EQ(credits->GetBlocks().size(), 1u);
        EXPECT_FLOAT_EQ(credits->GetBlocks()[0].elements[0]->GetY(), static_cast<float>(first)) << align;
        EXPECT_FLOAT_EQ(credits->GetBlocks()[0].elements[2]->GetY(), static_cast<float>(first + 60)) << align;
    }
}

TEST_F(CreditsTest, MovingLinesStartOneAnotherOnceTheyHaveMovedUpByTheirHeightAndGap) {
    auto credits = make("Style = Plain\nTrajectory = Up\nIntervalAsPix = 1\nInterval = 10\nText = ONE\nText = TWO\n");
    ASSERT_EQ(credits->GetBlocks().size(), 2u);
    const Element& first = *credits->GetBlocks()[0].elements[0];
    EXPECT_TRUE(first.IsMoving());
    EXPECT_EQ(first.GetSpacingLine(), 270);

    credits->Start();
    EXPECT_EQ(states(*credits), (std::vector<int>{kRunning, kWaiting}));
    // 10 pixels a step: at y 270 the line is on its spacing line, not past it.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FALSE(credits->Update(0.125f));
        EXPECT_FLOAT_EQ(first.GetY(), 300.0f - 10.0f * i);
    }
    EXPECT_EQ(states(*credits), (std::vector<int>{kRunning, kWaiting}));
    credits->Update(0.125f);
    EXPECT_EQ(first.GetState(), Element::STATE_PASSED);
    EXPECT_EQ(states(*credits), (std::vector<int>{kRunning, kRunning}));
    credits->Update(0.125f);
    EXPECT_EQ(first.GetState(), Element::STATE_RUNNING);

    // The first line reaches y 0 after 30 steps, the second 4 steps later
    // (it moved in the step that started it); then the end is reported.
    for (int i = 6; i <= 30; ++i) credits->Update(0.125f);
    EXPECT_EQ(states(*credits), (std::vector<int>{kFinished, kRunning}));
    EXPECT_EQ(stepsToEnd(*credits, 0.125f), 4);
    EXPECT_EQ(states(*credits), (std::vector<int>{kFinished, kFinished}));
}

TEST_F(CreditsTest, StartAfterTimeStartsTheNextBlockWhileThisOneStillShows) {
    auto credits =
        make("Style = Plain\nTrajectory = Still\nText = ONE\nStartAfterTime = 1.5\nText = TWO\nText = THREE\n");
    ASSERT_EQ(credits->GetBlocks().size(), 3u);
    credits->Start();
    for (int i = 0; i < 3; ++i) credits->Update(0.4f);  // 1.2 s
    EXPECT_EQ(states(*credits), (std::vector<int>{kRunning, kWaiting, kWaiting}));
    credits->Update(0.4f);  // 1.6 s
    EXPECT_EQ(states(*credits), (std::vector<int>{kRunning, kRunning, kWaiting}));
    // Without a time of its own the second block lets the third start only
    // when it is done, in the same step.
    int steps = 0;
    while (states(*credits)[1] == kRunning && steps < 100) {
        EXPECT_EQ(states(*credits)[2], kWaiting);
        credits->Update(0.4f);
        ++steps;
    }
    EXPECT_GT(steps, 5);
    EXPECT_EQ(states(*credits), (std::vector<int>{kFinished, kFinished, kRunning}));
}

TEST_F(CreditsTest, StartAfterALabelStartsWithTheLabelledBlockNotInSequence) {
    auto credits = make(
        "Style = Plain\nTrajectory = Still\nText = ONE\nText = TWO\nLabel = Names\nText = THREE\n"
        "StartAfter = Names\nText = FOUR\n");
    ASSERT_EQ(credits->GetBlocks().size(), 4u);
    EXPECT_TRUE(credits->GetBlocks()[1].labelled);
    EXPECT_EQ(credits->GetBlocks()[2].startAfter, 1);
    credits->Start();
    std::vector<int> before = states(*credits);
    int steps = 0;
    while (states(*credits)[1] == kWaiting && steps < 1000) {
        before = states(*credits);
        credits->Update(0.25f);
        ++steps;
    }
    EXPECT_EQ(before, (std::vector<int>{kRunning, kWaiting, kWaiting, kWaiting}));
    EXPECT_EQ(states(*credits), (std::vector<int>{kFinished, kRunning, kRunning, kWaiting}));
    // The fourth block follows the third, which ends with the second.
    while (states(*credits)[3] == kWaiting && steps < 1000) {
        credits->Update(0.25f);
        ++steps;
    }
    EXPECT_EQ(states(*credits), (std::vector<int>{kFinished, kFinished, kFinished, kRunning}));
    EXPECT_GT(stepsToEnd(*credits, 0.25f), 0);

    // A label on the first block: what waits for it starts with the show.
    auto first = make("Style = Plain\nTrajectory = Still\nText = ONE\nLabel = Top\nText = TWO\nStartAfter = Top\n");
    first->Start();
    EXPECT_EQ(states(*first), (std::vector<int>{kRunning, kRunning}));
    EXPECT_TRUE(creditsLines().empty());
}

TEST_F(CreditsTest, SizeChangesTheLastTextOnlyAndFontOrColourInMainDoNothing) {
    auto credits = make(
        "Style = Plain\nTrajectory = Still\nIntervalAsPix = 1\nInterval = 10\nBeginBlock = 1\nText = ONE\n"
        "Size = 2\nFont = Nothing\nColor = FFFF0000\nText = TWO\nEndBlock = 1\n"
        "Trajectory = Up\nText = THREE\nSize = 0.5\n");
    ASSERT_EQ(credits->GetBlocks().size(), 2u);
    const auto& fixed = credits->GetBlocks()[0].elements;
    EXPECT_EQ(fixed[0]->GetHeight(), 40);
    EXPECT_EQ(fixed[1]->GetHeight(), 20);
    EXPECT_FLOAT_EQ(fixed[1]->GetY(), 350);
    EXPECT_EQ(fixed[1]->GetStyle().color, 0xFFFFFFFFu);
    // A moving line's spacing line follows its new height: 300 - 10 - 10.
    EXPECT_EQ(credits->GetBlocks()[1].elements[0]->GetSpacingLine(), 280);
    EXPECT_TRUE(creditsLines().empty());
}

TEST_F(CreditsTest, UnknownNamesAreLoggedWithTheFileAndTheKeyAndTheRollStillEnds) {
    const struct {
        const char* main;
        const char* extra;
        const char* logged;
        size_t blocks;
    } cases[] = {
        {"Jump = 1\nText = ONE\n", "", "key 'Jump' not found!", 1},
        {"Style = Bad\nTrajectory = Still\nText = ONE\n", "[Style]\nName = Bad\nFont = Nope\n",
         "font 'Nope' not found!", 1},
        {"Style = Nope\nTrajectory = Still\nText = ONE\n", "", "style 'Nope' not found!", 1},
        {"Style = Plain\nTrajectory = Nope\nText = ONE\n", "", "trajectory 'Nope' not found!", 1},
        {"Style = Plain\nTrajectory = Still\nText = NOKEY\nText = ONE\n", "", "text 'NOKEY' not found!", 2},
        {"Size = 2\nStyle = Plain\nTrajectory = Still\nText = ONE\n", "", "'Size' before any element is ignored", 1},
        {"Trajectory = Still\nText = ONE\nStartAfter = Nope\n", "", "label 'Nope' not found!", 1},
        {"Trajectory = Still\nText = ONE\nLabel = Self\nStartAfter = Self\nText = TWO\n", "",
         "label 'Self' names this block itself; ignored", 2},
        {"AlignH = 7\nTrajectory = Still\nText = ONE\n", "", "'AlignH' 7 is not 0, 1 or 2; ignored", 1},
        {"AlignV = -1\nTrajectory = Still\nText = ONE\n", "", "'AlignV' -1 is not 0, 1 or 2; ignored", 1},
        {"Trajectory = Stuck\nText = ONE\n", "[Trajectory]\nName = Stuck\nVector = 0 100 0 0\nSpeed = 0\n",
         "trajectory 'Stuck': speed '0' does not move; 20 is used", 1},
        {"Trajectory = Lost\nText = ONE\nTrajectory = Still\nText = TWO\n",
         "[Trajectory]\nName = Lost\nCurve = missing.trj\n", "trajectory 'missing.trj' not found!", 2},
        {"Trajectory = Still\nImage = nothing\nText = ONE\n", "", "image 'nothing' of group '' not found!", 1},
        {"", "", "section 'Main' makes no element: nothing to show", 0},
        {"Style = Plain\n", "", "section 'Main' makes no element: nothing to show", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.main);
        log.clear();
        auto credits = make(c.main, c.extra);
        const std::vector<std::string> lines = creditsLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], "UCredits: " + file() + ": " + c.logged);
        EXPECT_EQ(credits->GetBlocks().size(), c.blocks);
        credits->Start();
        if (c.blocks == 0) {
            EXPECT_TRUE(credits->Update(0.1f));
        } else {
            const int steps = stepsToEnd(*credits, 0.1f, 400);
            EXPECT_GT(steps, 0);
        }
    }
}

TEST_F(CreditsTest, UnknownStyleOrTrajectoryInMainKeepsTheCurrentOne) {
    auto credits = make("Style = Plain\nTrajectory = Up\nTrajectory = Nope\nStyle = Nope\nText = ONE\n");
    ASSERT_EQ(credits->GetBlocks().size(), 1u);
    const Element& element = *credits->GetBlocks()[0].elements[0];
    EXPECT_TRUE(element.IsMoving());
    EXPECT_NE(element.GetStyle().font, nullptr);
    EXPECT_EQ(element.GetHeight(), 20);
}

TEST_F(CreditsTest, ANamedCurveFileCarriesItsLines) {
    aCurve curve;
    curve.AddKnot(40, 200);
    curve.AddKnot(40, 100);
    curve.AddKnot(60, 50);
    // Written in the trajectory file format through its own writer.
    aTrajectoryFile trajectory;
    trajectory.knots = curve.getKnots();
    trajectory.parameters.resize(trajectory.knots.size());
    const std::vector<unsigned char> bytes = trajectory.bytes();
    dir.write("roll.trj", std::string(bytes.begin(), bytes.end()));

    auto credits = make("Style = Plain\nTrajectory = Roll\nInterval = 0.5\nText = ONE\n",
                        "[Trajectory]\nName = Roll\nCurve = " + (dir / "roll.trj") + "\n");
    ASSERT_EQ(credits->GetBlocks().size(), 1u);
    const Element& element = *credits->GetBlocks()[0].elements[0];
    ASSERT_TRUE(element.IsMoving());
    EXPECT_EQ(element.GetSpacingLine(), 200 - 20 - 10);
    credits->Start();
    // 20 pixels a second, the default speed: 5 s to y 100.
    for (int i = 0; i < 10; ++i) credits->Update(0.5f);
    EXPECT_FLOAT_EQ(element.GetY(), 100);
    EXPECT_FLOAT_EQ(element.GetX(), 40);
    EXPECT_GT(stepsToEnd(*credits, 0.5f), 0);
    EXPECT_TRUE(creditsLines().empty());
}

TEST_F(CreditsTest, DrawsTextsAlignedInTheirStyleColour) {
    auto credits = make(
        "Trajectory = Centre\nStyle = Red\nAlignH = 1\nBeginBlock = 1\nText = AB\n"
        "EndBlock = 1\nTrajectory = Rise\nAlignH = 2\nText = AB\n",
        "[Style]\nName = Red\nFont = Block\nColor = FFFF0000\n"
        "[Trajectory]\nName = Centre\nPos = 64 10\nFadeUpTime = 0.5\n"
        "[Trajectory]\nName = Rise\nVector = 120 90 120 0\nSpeed = 80\n");
    ASSERT_EQ(credits->GetBlocks().size(), 2u);
    credits->Start();
    credits->Update(0.25f);  // the fixed text half faded in
    const auto drawn = [&](int x, int y) {
        EXPECT_TRUE(graph->beginScene());
        credits->Render();
        const gfx_test::Rgba pixel = gfx_test::Screen(*graph).at(x, y);
        graph->endScene();
        return pixel;
    };
    // "ab" is 20 wide: centred on 64 it covers x 54 to 73.
    EXPECT_TRUE(gfx_test::near(drawn(56, 20), 128, 0, 0, 4));
    credits->Update(0.25f);
    EXPECT_TRUE(gfx_test::near(drawn(56, 20), 255, 0, 0));
    EXPECT_TRUE(gfx_test::near(drawn(72, 20), 255, 0, 0));
    EXPECT_TRUE(gfx_test::near(drawn(51, 20), 0, 0, 0));
    EXPECT_TRUE(gfx_test::near(drawn(76, 20), 0, 0, 0));
    // The second block waits: nothing at the right edge yet.
    EXPECT_TRUE(gfx_test::near(drawn(110, 85), 0, 0, 0));
    // Then it rises from y 90, 10 pixels in the step that starts it, in the
    // colour as it is, its right edge on x 120.
    for (int i = 0; i < 100 && credits->GetBlocks()[1].state == kWaiting; ++i) credits->Update(0.125f);
    EXPECT_FLOAT_EQ(credits->GetBlocks()[1].elements[0]->GetY(), 80);
    EXPECT_TRUE(gfx_test::near(drawn(110, 85), 255, 0, 0));
    EXPECT_TRUE(gfx_test::near(drawn(101, 85), 255, 0, 0));
    EXPECT_TRUE(gfx_test::near(drawn(122, 85), 0, 0, 0));
    EXPECT_TRUE(gfx_test::near(drawn(97, 85), 0, 0, 0));
}

}  // namespace

namespace {

// The game's own credits in data/, with the data assigns the game sets.
class RealCredits : public gfx_test::GraphFixture {
protected:
    void SetUp() override {
        GraphFixture::SetUp();
        aFileServer& files = app.getFileServer();
        files.setAssign("gamedata", std::string(VORN_SOURCE_DIR) + "/data/GameData/");
        files.setAssign("language", "gamedata:Language/English/");
        files.setAssign("fonts", "language:Fonts/");
        files.setAssign("images", "gamedata:Images/");
        res = std::make_unique<CResManager>();
        // The band under the roll is one of the menu's pictures.
        res->GetImageManager()->Load("images:Menu/_images.list", "Menu");
        log.clear();  // the graph server's start-up lines
    }
    void TearDown() override {
        res.reset();
        GraphFixture::TearDown();
    }

    vorn_test::LogCapture log;
    std::unique_ptr<CResManager> res;
};

TEST_F(RealCredits, ReadWithoutAComplaintAndRollToTheirEnd) {
    UCredits credits("language:credits.ini", res->GetImageManager());
    EXPECT_TRUE(log.lines().empty()) << log.raw();
    const std::vector<Block>& blocks = credits.GetBlocks();
    ASSERT_GT(blocks.size(), 10u);
    // Fixed cards first and last, rolling lines between them, and last of
    // all (drawn under them) the band, a picture.
    const size_t closing = blocks.size() - 2;
    const Block& band = blocks.back();
    EXPECT_FALSE(blocks.front().elements.front()->IsMoving());
    EXPECT_FALSE(blocks[closing].elements.front()->IsMoving());
    EXPECT_TRUE(blocks[1].elements.front()->IsMoving());
    ASSERT_EQ(band.elements.size(), 1u);
    EXPECT_FALSE(band.elements.front()->IsMoving());
    EXPECT_TRUE(band.elements.front()->GetText().empty());
    for (const Block& block : blocks)
        for (const auto& element : block.elements) {
            if (&block == &band) continue;
            EXPECT_NE(element->GetStyle().font, nullptr);
            if (element->IsMoving()) {
                EXPECT_TRUE(element->GetTrajectory().curve->IsValid());
            }
        }

    credits.Start();
    EXPECT_EQ(band.state, Block::STATE_RUNNING) << "the band starts with the opening card";
    int steps = 0;
    int closingEnd = -1, bandEnd = -1;
    const int limit = 30 * 300;  // five minutes at 30 frames a second
    while (steps < limit && !credits.Update(1 / 30.0f)) {
        if (closingEnd < 0 && blocks[closing].state == Block::STATE_FINISHED) closingEnd = steps;
        if (bandEnd < 0 && band.state == Block::STATE_FINISHED) bandEnd = steps;
        // Every line rolls over the band.
        for (size_t i = 0; i < closing; ++i)
            if (blocks[i].state == Block::STATE_RUNNING && band.state != Block::STATE_RUNNING)
                ADD_FAILURE() << "block " << i << " runs without the band at step " << steps;
        // The closing card never shows while a line still rolls.
        if (blocks[closing].state == Block::STATE_RUNNING)
            for (size_t i = 1; i < closing; ++i)
                for (const auto& element : blocks[i].elements)
                    if (element->GetState() != Element::STATE_FINISHED && !element->GetText().empty())
                        ADD_FAILURE() << "block " << i << " still rolls at step " << steps;
        if (steps % 60 == 0) {
            ASSERT_TRUE(graph->beginScene());
            credits.Render();
            graph->endScene();
        }
        ++steps;
    }
    EXPECT_LT(steps, limit);
    EXPECT_GT(steps, 30 * 30);
    if (bandEnd < 0) bandEnd = steps;
    // The band outlasts the closing card, by less than a second.
    ASSERT_GE(closingEnd, 0);
    EXPECT_GE(bandEnd, closingEnd);
    EXPECT_LE(bandEnd, closingEnd + 30);
    EXPECT_TRUE(log.lines().empty()) << log.raw();
}

}  // namespace
