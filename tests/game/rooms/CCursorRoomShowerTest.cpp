// The cursor shower room: held items shown at the mouse as the room's own
// pictures, centred and in place of the system cursor, and the sound that
// loops from the first frame its item is visible.

#include "game/rooms/cCursorRoomShower.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/rooms/RoomFixture.h"
#include "game/scene/CSpyItem.h"
#include "platform/MacInput.h"
#include "vorn/audio/AudioTestSupport.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/input/aInputServer.h"

namespace {

// The room "Bath" (120 x 100 at the screen's top-left corner) with the
// held things Soap, Sponge and Towel (40 x 40 icons), the pictures Duck
// (24 x 12) and BigSoap (32 x 32), and the Tap, hidden at first, whose
// visibility starts the room's "drip" (a ramp, so that its playback
// position shows). Sounds mix only when pulled.
class CursorShowerTest : public rooms_test::RoomsTest {
protected:
    void SetUp() override {
        MacResetInput();
        RoomsTest::SetUp();
        input = std::make_unique<aInputServer>();
    }
    void TearDown() override {
        bath.reset();
        input.reset();
        RoomsTest::TearDown();
        MacResetInput();
    }

    void build(const std::string& options = "[Options]\nItem = Tap\nSound = drip\n") {
        const std::string objects =
            "[soap]\nClass = image\nImage = icon\nX = 4\nY = 4\n"
            "[sponge]\nClass = image\nImage = icon\nX = 4\nY = 50\n"
            "[towel]\nClass = image\nImage = icon\nX = 50\nY = 50\n"
            "[duck]\nClass = image\nImage = duck\nX = 50\nY = 4\n"
            "[bigsoap]\nClass = image\nImage = big\nX = 80\nY = 4\n"
            "[tap]\nClass = image\nImage = duck\nX = 80\nY = 60\n";
        const std::string items =
            "[Soap]\nObject = soap\n[Sponge]\nObject = sponge\n[Towel]\nObject = towel\n[Duck]\nObject = duck\n"
            "[BigSoap]\nObject = bigsoap\n[Tap]\nObject = tap\nVisible = 0\n";
        // A later Soap replaces the earlier one; Sponge names no item.
        writeRoom("Bath",
                  "[Room]\nClass = CursorRoomShower\n" + options +
                      "[CursorShower]\nSoap = BigSoap\nSponge = Nothing\nSoap = Duck\n",
                  120, 100, objects, items);
        vorn_test::run(dir / "inv/Bath/Images",
                       "convert -size 40x40 xc:white PNG32:icon.png && convert -size 24x12 xc:yellow PNG32:duck.png && "
                       "convert -size 32x32 xc:pink PNG32:big.png");
        dir.write("inv/Bath/Images/_images.list",
                  "background.png 8888 8888\nicon.png 8888 8888\nduck.png 8888 8888\nbig.png 8888 8888\n");
        vorn_test::makeDirs(dir / "inv/Bath/Sounds");
        vorn_test::writeWav(dir / "inv/Bath/Sounds/drip.wav", 44100, 1, vorn_test::rampFrames(4000));
        dir.write("inv/Bath/Sounds/_sounds.list", "drip.wav 1\n");

        dir.write("inv/_rooms.list", "");
        dir.write("inv/_SharedRooms/_rooms.list", "");
        rooms = std::make_unique<CRoomsManager>();
        rooms->OneTimeInit(&personages, &gui);
        bath = std::make_unique<cCursorRoomShower>();
        bath->OneTimeInit(rooms.get(), &personages, &gui);
        bath->CreateResLoadingLists("investigations:Bath/", "Bath", aOptionsFile("investigations:Bath/room.ini"),
                                    "language:Investigations/Case/Bath/");
        runQueue();
        bath->AfterLoadInit();
        ASSERT_EQ(bath->GetState(), CRoomBase::kBuilt);
    }
    void enter() {
        personages.currentPersonage = &alice;
        personages.current = &alice.inventory;
        bath->Reset();
        bath->SetScrCoord(D3DXVECTOR2(0, 0), nullptr);
        bath->Entry("Case", nullptr);
        frame(0);
    }

    CSpyItem& item(const std::string& name) {
        CSpyItem* found = bath->GetItem(name);
        if (found == nullptr) throw std::runtime_error("no item " + name);
        return *found;
    }
    CRoomBase::STATE frame(float dt = 0.02f) {
        input->readEvents();
        return bath->FrameMove(dt, false);
    }
    // One frame with the mouse there, then the room drawn, which shows or
    // hides the system cursor.
    void showAt(int x, int y) {
        MacSetWindowMouse(x, y);
        frame();
        bath->Render();
    }
    aSound* drip() { return res->GetSoundManager()->GetSound("drip", "Bath"); }

    vorn_test::PulledKit kit;
    std::unique_ptr<aInputServer> input;
    rooms_test::PersonageStandIn alice;
    std::unique_ptr<cCursorRoomShower> bath;
};

TEST_F(CursorShowerTest, TheRoomReadsItsShowerMapSoundItemAndSound) {
    build();
    EXPECT_EQ(bath->GetShowerMap(), (cCursorRoomShower::ShowerMap{{"Soap", "Duck"}, {"Sponge", "Nothing"}}));
    EXPECT_EQ(bath->GetSoundItem(), &item("Tap"));
    EXPECT_EQ(bath->GetLoopSound(), drip());
}

// Soap is shown as the Duck; Sponge, whose picture the room lacks, as
// itself; either centred on the mouse with the system cursor hidden.
TEST_F(CursorShowerTest, AHeldItemOfTheMapIsShownCentredInPlaceOfTheSystemCursor) {
    build();
    enter();
    const struct {
        const char* held;
        const char* shown;
        float dx, dy;
    } cases[] = {{"Soap", "Duck", -12, -6}, {"Sponge", "Sponge", -20, -20}};
    for (const auto& c : cases) {
        bath->SetItemOnCursor(&item(c.held), nullptr, nullptr);
        EXPECT_FALSE(gui.panelEnabled) << c.held;
        showAt(60, 50);
        EXPECT_EQ(item(c.shown).GetCoord().x, 60 + c.dx) << c.held;
        EXPECT_EQ(item(c.shown).GetCoord().y, 50 + c.dy) << c.held;
        EXPECT_FALSE(input->isCursorShowed()) << c.held;
        // Off the room the system cursor is back.
        showAt(200, 150);
        EXPECT_TRUE(input->isCursorShowed()) << c.held;
    }
    EXPECT_EQ(item("BigSoap").GetCoord().x, 80) << "the earlier Soap entry is not used";
}

// An item the map does not name, and no item at all, leave the system
// cursor shown and the shown item and offset as given.
TEST_F(CursorShowerTest, AnItemOutsideTheMapOrNoneLeavesTheSystemCursorShown) {
    build();
    enter();
    bath->SetItemOnCursor(&item("Soap"), nullptr, nullptr);
    showAt(60, 50);
    ASSERT_FALSE(input->isCursorShowed());

    const D3DXVECTOR2 offset(3, 4);
    bath->SetItemOnCursor(&item("Towel"), &item("BigSoap"), &offset);
    showAt(60, 50);
    EXPECT_TRUE(input->isCursorShowed());
    EXPECT_EQ(item("BigSoap").GetCoord().x, 63);
    EXPECT_EQ(item("BigSoap").GetCoord().y, 54);

    bath->SetItemOnCursor(&item("Soap"), nullptr, nullptr);
    showAt(60, 50);
    ASSERT_FALSE(input->isCursorShowed());
    bath->SetItemOnCursor(nullptr, nullptr, nullptr);
    showAt(60, 50);
    EXPECT_TRUE(input->isCursorShowed());
    EXPECT_TRUE(gui.panelEnabled);
    EXPECT_EQ(bath->GetItemOnCursor(), nullptr);
}

// The loop waits for its item, then plays on from where it is: it is not
// started again while it plays, nor stopped when the item hides. Leaving
// the room stops it.
TEST_F(CursorShowerTest, TheLoopStartsWhenItsItemIsVisibleAndOnlyOnceWhileItPlays) {
    build();
    enter();
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_FALSE(drip()->isPlaying());

    item("Tap").SetVisible(true);
    frame();
    ASSERT_TRUE(drip()->isPlaying());
    const std::vector<float> first = kit.pull(100);
    const float at99 = first[2 * 99];
    ASSERT_GT(at99, 0.0f);
    frame();
    frame();
    // Started again, the ramp would begin at 0.
    EXPECT_GT(kit.pull(1)[0], at99);

    item("Tap").SetVisible(false);
    frame();
    EXPECT_TRUE(drip()->isPlaying());

    bath->Exit();
    EXPECT_FALSE(drip()->isPlaying());
}

TEST_F(CursorShowerTest, WithoutOptionsTheRoomPlaysNoLoopAndTheMapStillWorks) {
    build("");
    enter();
    EXPECT_EQ(bath->GetSoundItem(), nullptr);
    EXPECT_EQ(bath->GetLoopSound(), nullptr);
    item("Tap").SetVisible(true);
    frame();
    EXPECT_FALSE(drip()->isPlaying());
    bath->SetItemOnCursor(&item("Soap"), nullptr, nullptr);
    showAt(60, 50);
    EXPECT_FALSE(input->isCursorShowed());
    EXPECT_EQ(item("Duck").GetCoord().x, 48);
}

}  // namespace
