/*
 * Checks the phone-call dialog: its box keeps its foot as the text grows, its veil darkens to half
 * over half a second, and a Continue press holds its state until the next drawing. Each test
 * starts from a dialog set up on the shell's script, and draw renders one whole scene through the
 * GUI server.
 */
#include "game/hud/CDialogPhoneCall.h"

#include <gtest/gtest.h>

#include "game/ShellFixture.h"
#include "vorn/gui/Widget.h"

namespace {

class DialogPhoneCallTest : public game_test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        loadScript();
        call.OneTimeInit();
        ASSERT_NE(call.GetDialogBox(), nullptr);
    }
    void draw() {
        ASSERT_TRUE(graph->beginScene());
        server->Render();
        graph->endScene();
    }

    CDialogPhoneCall call;
};

TEST_F(DialogPhoneCallTest, TheBoxGrowsUpwardsFromItsFoot) {
    call.SetText(L"Hello");
    const aRect one = call.GetDialogBox()->GetAreaRect();
    call.SetText(L"One\nTwo\nThree\nFour\nFive");
    const aRect five = call.GetDialogBox()->GetAreaRect();
    // The foot stays at 520, the script's 370 plus 150, whatever the number of lines.
    EXPECT_EQ(one.y + one.h, 370 + 150);
    EXPECT_EQ(five.y + five.h, one.y + one.h);
    EXPECT_LT(five.y, one.y);
    EXPECT_EQ(widget("PhoneCall", "over_style")->GetHeight(), five.h);
    call.SetTextFromLocaleServer("NO_SUCH_KEY", "");
    EXPECT_EQ(widget("PhoneCall", "text")->GetText(), L"String 'NO_SUCH_KEY' not found!");
}

TEST_F(DialogPhoneCallTest, TheVeilDarkensToHalfInHalfASecondAndStays) {
    call.Show();
    EXPECT_EQ(call.GetVeilAlpha(), 0u);
    call.Update(0.25f);
    // A quarter of the half second gives half of 127, with the fraction dropped.
    EXPECT_EQ(call.GetVeilAlpha(), 63u);
    call.Update(0.25f);
    EXPECT_EQ(call.GetVeilAlpha(), 127u);
    call.Update(2.0f);
    EXPECT_EQ(call.GetVeilAlpha(), 127u);
}

TEST_F(DialogPhoneCallTest, ContinueLastsUntilTheNextDrawing) {
    call.Show();
    draw();
    click(widget("PhoneCall", "Continue"));
    EXPECT_EQ(call.GetState(), CDialogPhoneCall::STATE_CONTINUE);
    draw();
    EXPECT_EQ(call.GetState(), CDialogBase::STATE_SHOWN);
}

}  // namespace
