#include "game/hud/CDialogMessage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/ShellFixture.h"
#include "game/save/SaveValues.h"
#include "vorn/gui/StaticImage.h"
#include "vorn/locale/aLocaleServer.h"

namespace {

// The message box on the shell's script, whose "Message" window stands at
// y 600 of a 768-pixel screen.
class DialogMessageTest : public game_test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        loadScript();
        dir.write("texts.txt", "MSG_A \"A thought\"\nMSG_B \"Another thought\"\n");
        res->GetLocaleServer()->addLocaleFile("language:texts.txt", "");
        message.OneTimeInit();
        ASSERT_NE(message.GetWindow(), nullptr);
    }
    int windowY() const { return message.GetWindow()->GetY(); }

    CDialogMessage message;
};

TEST_F(DialogMessageTest, TheSameKeyNeitherRestartsNorAnotherKeyWaits) {
    message.SetTextFromLocaleServerAndShow("MSG_A", "");
    EXPECT_TRUE(message.IsShow());
    EXPECT_EQ(message.GetText(), L"A thought");
    EXPECT_EQ(windowY(), 768);  // from below the screen
    message.Update(0.2f);
    const float progress = message.GetProgress();
    EXPECT_NEAR(progress, 0.6f, 1e-5);

    // The same key again, plain or timed: the slide goes on; a timed repeat
    // only starts the countdown.
    message.SetTextFromLocaleServerAndShow("MSG_A", "");
    EXPECT_EQ(message.GetProgress(), progress);
    EXPECT_EQ(message.GetAnimState(), CDialogMessage::ANIM_APPEAR);
    message.SetTextFromLocaleServerAndShowWithTimer("MSG_A", "", 30);
    EXPECT_EQ(message.GetProgress(), progress);
    EXPECT_TRUE(message.IsAutoClose());
    EXPECT_EQ(message.GetAutoCloseTime(), 30.0f);

    // Another key replaces the text and slides in from below again.
    message.SetTextFromLocaleServerAndShow("MSG_B", "");
    EXPECT_EQ(message.GetText(), L"Another thought");
    EXPECT_EQ(message.GetProgress(), 0.0f);
    EXPECT_EQ(windowY(), 768);

    // A key the texts lack says so.
    message.SetTextFromLocaleServerAndShow("x", "");
    EXPECT_EQ(message.GetText(), L"String 'x' not found!");
}

TEST_F(DialogMessageTest, SlidesUpFadingInAndAFadeWaitsForTheSlide) {
    message.SetTextFromLocaleServerAndShow("MSG_A", "");
    message.Update(1.0f / 6);
    EXPECT_EQ(windowY(), 684);  // 768 - 0.5 * (768 - 600)
    EXPECT_NEAR(message.GetWindow()->GetAlpha(true), 0.5f, 1e-5);
    message.FadeClose();  // still appearing: nothing
    EXPECT_EQ(message.GetAnimState(), CDialogMessage::ANIM_APPEAR);
    message.Update(1.0f / 6);
    EXPECT_EQ(message.GetAnimState(), CDialogMessage::ANIM_STILL);
    EXPECT_EQ(windowY(), 600);
    message.FadeClose();
    EXPECT_EQ(message.GetAnimState(), CDialogMessage::ANIM_DISAPPEAR);
}

TEST_F(DialogMessageTest, ATimedMessageFadesOutAfterThirtySecondsAndAThird) {
    message.SetTextFromLocaleServerAndShowWithTimer("MSG_A", "", CDialogMessage::kTimedSeconds);
    for (int i = 0; i < 119; ++i) message.Update(0.25f);  // 29.75 s
    EXPECT_TRUE(message.IsShow());
    EXPECT_EQ(message.GetAnimState(), CDialogMessage::ANIM_STILL);
    message.Update(0.25f);  // 30 s: the fade starts and runs a quarter second
    EXPECT_EQ(message.GetAnimState(), CDialogMessage::ANIM_DISAPPEAR);
    EXPECT_TRUE(message.IsShow());
    message.Update(0.25f);  // past a third of a second
    EXPECT_FALSE(message.IsShow());
    EXPECT_EQ(message.GetState(), CDialogBase::STATE_CLOSED);
    EXPECT_FALSE(message.IsAutoClose());
}

// A time that runs out while the box still slides in: the box ends its
// slide, then fades out and closes.
TEST_F(DialogMessageTest, ATimerShorterThanTheSlideClosesTheBoxAfterIt) {
    for (const float seconds : {0.0f, 0.1f, 0.3f}) {
        SCOPED_TRACE(seconds);
        message.SetTextFromLocaleServerAndShowWithTimer("MSG_A", "", seconds);
        bool stoodShown = false;
        for (int frame = 0; frame < 100 && message.IsShow(); ++frame) {
            message.Update(0.1f);
            stoodShown = stoodShown || (message.GetAnimState() == CDialogMessage::ANIM_STILL && windowY() == 600);
        }
        EXPECT_TRUE(stoodShown);
        EXPECT_FALSE(message.IsShow());
        EXPECT_EQ(message.GetState(), CDialogBase::STATE_CLOSED);
        EXPECT_FALSE(message.IsAutoClose());
    }
}

TEST_F(DialogMessageTest, AClickOnTheWindowClosesIt) {
    message.SetTextFromLocaleServerAndShow("MSG_A", "");
    message.Update(1.0f);
    click(widget("Message", "Close"));
    EXPECT_EQ(message.GetState(), CDialogBase::STATE_CLOSED);
    EXPECT_FALSE(message.IsShow());
}

TEST_F(DialogMessageTest, ASavedOpenMessageComesBackWhereItStood) {
    message.SetTextFromLocaleServerAndShow("MSG_B", "");
    message.SetPersonageIcon("Alice");
    message.Update(1.0f);
    SaveWriter out;
    message.SaveSelf(nullptr, out);
    message.Close();

    CDialogMessage loaded;
    loaded.OneTimeInit();
    loaded.GetWindow()->SetY(300);  // wherever a later slide left it
    SaveReader in(out.data(), out.size());
    loaded.LoadSelf(nullptr, in);
    EXPECT_TRUE(in.atEnd());
    EXPECT_TRUE(loaded.IsShow());
    EXPECT_EQ(loaded.GetText(), L"Another thought");
    EXPECT_EQ(loaded.GetTextKey(), "MSG_B");
    EXPECT_EQ(loaded.GetIconPersonage(), "Alice");
    EXPECT_EQ(windowY(), 600);
}

// Stored values are outside input: a slide state the box does not know is
// still, a time or progress that is not a number is 0.
TEST_F(DialogMessageTest, DamagedSlideValuesAreMadeSafe) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        int slide;
        float time, progress;
        CDialogMessage::ANIM_STATE wantSlide;
        float wantTime, wantProgress;
    } cases[] = {
        {7, 5, 0.5f, CDialogMessage::ANIM_STILL, 5, 0.5f},
        {-1, nan, inf, CDialogMessage::ANIM_STILL, 0, 0},
        {1, inf, nan, CDialogMessage::ANIM_APPEAR, 0, 0},
        {2, 3, 1e30f, CDialogMessage::ANIM_DISAPPEAR, 3, 1},
    };
    for (const auto& c : cases) {
        SaveWriter out;
        PutValue(out, 2);
        PutValue(out, c.time);
        PutValue(out, true);
        PutValue(out, c.progress);
        PutValue(out, c.slide);
        PutValue(out, std::wstring(L"t"));
        PutValue(out, std::string("MSG_A"));
        PutValue(out, std::string(""));
        PutValue(out, 120);
        PutValue(out, 16);
        SaveReader in(out.data(), out.size());
        message.LoadSelf(nullptr, in);
        EXPECT_EQ(message.GetAnimState(), c.wantSlide) << c.slide;
        EXPECT_EQ(message.GetAutoCloseTime(), c.wantTime) << c.slide;
        EXPECT_EQ(message.GetProgress(), c.wantProgress) << c.slide;
        message.Update(0.01f);  // the window's y comes from the progress
        EXPECT_GE(windowY(), 600) << c.slide;
        EXPECT_LE(windowY(), 768) << c.slide;
    }
}

}  // namespace
