#include "game/hud/CDialogHint.h"

#include <gtest/gtest.h>

#include <string>

#include "game/hud/HudDialogsFixture.h"
#include "vorn/locale/aLocaleServer.h"

namespace {

// The balloon of the script: 200 x 60 with its text 10 pixels in, on a
// 1024 x 768 screen, in the block font of 10 x 20 pixels a letter.
class DialogHintTest : public game_test::HudDialogsFixture {
protected:
    void SetUp() override {
        HudDialogsFixture::SetUp();
        loadDialogs();
        std::string tall;
        for (int i = 0; i < 20; ++i) tall += "Line\\n";
        dir.write("texts.txt",
                  "SHORT \"Desk\"\n"
                  "TWO \"The study of the clockmaker\"\n"
                  "TALL \"" +
                      tall + "end\"\n");
        res->GetLocaleServer()->addLocaleFile(dir / "texts.txt", "Map");
        hint.OneTimeInit();
        ASSERT_NE(hint.GetWindow(), nullptr);
    }
    // A frame with the mouse at the point.
    void frame(int x, int y, float seconds) {
        MacSetWindowMouse(x, y);
        input->readEvents();
        hint.Update(seconds);
    }
    // The mouse comes to the point and rests there long enough.
    void restAt(int x, int y) {
        frame(x, y, 0.25f);
        frame(x, y, 0.25f);
        frame(x, y, 0.25f);
    }
    aRect window() const { return hint.GetWindow()->GetAreaRect(); }

    CDialogHint hint;
};

TEST_F(DialogHintTest, TheBalloonStaysOnTheScreenAndFitsItsText) {
    const struct {
        const char* what;
        int x, y, width;
        const char* key;
        aRect want;
    } cases[] = {
        {"above the point", 500, 400, 100, "SHORT", aRect(400, 358, 200, 40)},
        {"near the top: below the cursor", 500, 10, 100, "SHORT", aRect(400, 34, 200, 40)},
        {"near the left edge", 20, 400, 100, "SHORT", aRect(0, 358, 200, 40)},
        {"near the right edge", 1010, 400, 100, "SHORT", aRect(824, 358, 200, 40)},
        {"wider than the script", 500, 400, 300, "SHORT", aRect(350, 358, 300, 40)},
        {"a text that wraps", 500, 400, 100, "TWO", aRect(400, 338, 200, 60)},
        // 21 lines fit neither above nor below the point: the balloon ends
        // at the screen's bottom edge.
        {"too tall for either side", 500, 400, 100, "TALL", aRect(500 - 100, 768 - 440, 200, 440)},
    };
    for (const auto& c : cases) {
        hint.SetAndShow(c.x, c.y, c.width, c.key, "Map");
        EXPECT_TRUE(hint.IsShow()) << c.what;
        const aRect got = window();
        EXPECT_EQ(got.x, c.want.x) << c.what;
        EXPECT_EQ(got.y, c.want.y) << c.what;
        EXPECT_EQ(got.w, c.want.w) << c.what;
        EXPECT_EQ(got.h, c.want.h) << c.what;
        // The text keeps its margin on every side.
        EXPECT_EQ(widget("Hint", "text")->GetWidth(), c.want.w - 20) << c.what;
        EXPECT_EQ(widget("Hint", "text")->GetHeight(), c.want.h - 20) << c.what;
        hint.Close();
    }
    hint.SetAndShow(500, 400, 100, "NO_SUCH", "Map");
    EXPECT_EQ(hint.GetText(), L"String 'NO_SUCH' not found!");
}

TEST_F(DialogHintTest, ItNeedsHalfASecondAtRestAndFadesInOverAFifth) {
    frame(500, 400, 0.25f);  // the mouse arrives
    frame(500, 400, 0.125f);
    EXPECT_FALSE(hint.CheckOneCanShowHint(500, 400));  // 0.125 s at rest
    frame(500, 400, 0.25f);
    EXPECT_FALSE(hint.CheckOneCanShowHint(500, 400));  // 0.375 s
    frame(500, 400, 0.125f);
    EXPECT_TRUE(hint.CheckOneCanShowHint(500, 400));  // 0.5 s

    hint.SetAndShow(500, 400, 100, "SHORT", "Map");
    EXPECT_FALSE(hint.CheckOneCanShowHint(500, 400));
    EXPECT_EQ(hint.GetWindow()->GetAlpha(false), 0.0f);
    frame(500, 400, 0.125f);
    EXPECT_NEAR(hint.GetWindow()->GetAlpha(false), 0.625f, 1e-6);
    frame(500, 400, 0.125f);
    EXPECT_EQ(hint.GetWindow()->GetAlpha(false), 1.0f);
    EXPECT_TRUE(hint.IsShow());
}

TEST_F(DialogHintTest, ItClosesOnAMoveAButtonHeldOrAfterTwentySeconds) {
    const struct {
        const char* what;
        int x, y;
        unsigned buttons;
    } cases[] = {
        {"the mouse moves", 501, 400, 0},
        {"the left button held", 500, 400, 1},
        {"the right button held", 500, 400, 2},
    };
    for (const auto& c : cases) {
        restAt(500, 400);
        hint.SetAndShow(500, 400, 100, "SHORT", "Map");
        frame(500, 400, 0.02f);
        ASSERT_TRUE(hint.IsShow()) << c.what;
        MacSetMouseButtons(c.buttons);
        frame(c.x, c.y, 0.02f);
        MacSetMouseButtons(0);
        EXPECT_FALSE(hint.IsShow()) << c.what;
        EXPECT_EQ(hint.GetState(), CDialogBase::STATE_CLOSED) << c.what;
        frame(700, 100, 0.02f);  // away from the point for the next case
    }

    restAt(500, 400);
    hint.SetAndShow(500, 400, 100, "SHORT", "Map");
    for (int i = 0; i < 39; ++i) frame(500, 400, 0.5f);
    EXPECT_TRUE(hint.IsShow());  // 19.5 s
    frame(500, 400, 0.5f);
    EXPECT_FALSE(hint.IsShow());  // 20 s
}

// A balloon that closed by itself does not come back while the mouse rests
// on the same point; resting somewhere else shows it again.
TEST_F(DialogHintTest, HeldStillWhereItClosedItDoesNotShowAgain) {
    restAt(500, 400);
    ASSERT_TRUE(hint.CheckOneCanShowHint(500, 400));
    hint.SetAndShow(500, 400, 100, "SHORT", "Map");
    for (int i = 0; i < 40; ++i) frame(500, 400, 0.5f);
    ASSERT_FALSE(hint.IsShow());
    for (int i = 0; i < 10; ++i) frame(500, 400, 0.5f);
    EXPECT_GE(hint.GetRestTime(), 0.5f);
    EXPECT_TRUE(hint.CheckWithLastShowCoord(500, 400));
    EXPECT_FALSE(hint.CheckOneCanShowHint(500, 400));
    restAt(520, 410);
    EXPECT_TRUE(hint.CheckOneCanShowHint(520, 410));
}

TEST_F(DialogHintTest, TheWindowGetsItsScriptSizeBack) {
    {
        CDialogHint other;
        other.OneTimeInit();
        other.SetAndShow(500, 400, 300, "TALL", "Map");
        EXPECT_EQ(window().w, 300);
    }
    EXPECT_EQ(window().w, 200);
    EXPECT_EQ(window().h, 60);
}

}  // namespace
