// A quest item picked in play: the investigation reads Alice's lines for it
// and opens the card, evidence or pick-item dialog, or puts it away at once;
// the dialog's Continue puts it away and play goes on. While a dialog is
// open the item is drawn over it, as the presented frame shows. Driven as
// play runs: clicks on the room through the input server, the play
// controller's step and drawing each frame.

#include "game/investigation/CInvestigation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "game/hud/CPlayGameGui.h"
#include "game/investigation/CPersonage.h"
#include "game/investigation/CPersonagesManager.h"
#include "game/play/PlayFixture.h"
#include "game/rooms/CInventory.h"
#include "game/tasks/CFindItem.h"
#include "game/tasks/CFindItemsGroup.h"
#include "vorn/gui/Widget.h"

namespace {

// Four quest items and the box that those Alice keeps are meant for; a
// chest that shows a gem when clicked, which is then picked at once without
// a click of its own. The letter is drawn at twice its picture's size: as evidence it is wider than
// the pick-evidence panel (360 wide, 20 pixels margin each side) allows.
const char* const kObjects =
    "[key]\nClass = image\nImage = key\nX = 20\nY = 20\n"
    "[pen]\nClass = image\nImage = pen\nX = 60\nY = 20\n"
    "[card]\nClass = image\nImage = card\nX = 100\nY = 20\n"
    "[letter]\nClass = image\nImage = letter\nX = 20\nY = 100\nZoomX = 2\nZoomY = 2\n"
    "[box]\nClass = image\nImage = box\nX = 300\nY = 20\n"
    "[chest]\nClass = image\nImage = chest\nX = 340\nY = 20\n"
    "[gem]\nClass = image\nImage = gem\nX = 380\nY = 20\n";
const char* const kItems =
    "[Key]\nObject = key\nIsQuestItem = 1\n"
    "[Pen]\nObject = pen\nIsQuestItem = 1\n"
    "[Card]\nObject = card\nIsQuestItem = 1\n"
    "[Letter]\nObject = letter\nIsQuestItem = 1\n"
    "[Box]\nObject = box\n"
    "[Chest]\nClass = Container\nObject = chest\nContainerShow = Gem\n"
    "[Gem]\nObject = gem\nIsQuestItem = 1\nAutoPickItem = 1\nVisible = 0\n";
const char* const kAliceLines =
    "[Key]\nAbout = key_about\nUseTo = Room:Box\n"
    "[Pen]\nUseTo = Room:Box\n"
    "[Card]\nAbout = card_about\nClickUse = INVCARD\nUseTo = Room:Box\n"
    "[Letter]\nAbout = letter_about\nClickUse = EVIDENCE\nUseTo = NONE\n"
    "[Chest]\nUseTo = ONESELF\n"
    "[Gem]\nAbout = gem_about\nUseTo = Room:Box\n";
const char* const kTexts =
    "key_about \"A brass key\"\nletter_about \"A sealed letter\"\ngem_about \"A green gem\"\n";

// A vector as a pair, which the test can compare and print.
std::pair<float, float> xy(const D3DXVECTOR2& v) { return {v.x, v.y}; }

const char* const kNoCard = "CInvestigation:ShowInvCard(). Not find investigation card 'Card'.";

class InvestigationPick : public play_test::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        writeInvestigation({{"key", 16, 16, "white"},
                            {"pen", 16, 16, "yellow"},
                            {"card", 16, 16, "green"},
                            {"letter", 170, 20, "red"},
                            {"box", 30, 30, "gray"},
                            {"chest", 30, 30, "brown"},
                            {"gem", 16, 16, "lime"}},
                           kObjects, kItems, kAliceLines, kTexts);
        startPlay();
    }
    CInventory& inventory() { return play->GetPersonagesManager().GetCurrent()->GetInventory(); }
    // Frames of a tenth of a second until the picked item has landed: its
    // dialog is open or it has been put away.
    void land(CSpyItem& picked) {
        for (int i = 0; i < 100 && investigation().GetState() == CInvestigation::STATE_ROOM_PLAY &&
                        !picked.IsPlaceInInventory();
             ++i)
            step(0.1f);
    }
};

TEST_F(InvestigationPick, APickedItemOpensTheDialogOfAlicesLinesAndContinuePutsItAway) {
    const struct {
        const char* item;
        const char* clicked;           // the item clicked to pick it
        CInvestigation::STATE during;  // once it has landed
        const char* window;            // the dialog's, shown meanwhile; null for none
        bool kept;                     // in Alice's inventory afterwards
        std::function<void(CSpyItem&)> whileShown;
    } cases[] = {
        // A card, with no cards room to show it: logged once, and the item
        // goes on into the inventory so that play goes on.
        {"Card", "Card", CInvestigation::STATE_ROOM_PLAY, nullptr, true,
         [this](CSpyItem&) {
             for (int i = 0; i < 5; ++i) step();
             EXPECT_EQ(countInLog(kNoCard), 1u) << log->raw();
         }},
        // Evidence: the window grows for it (340 + 12 + 40 = 392 against the
        // panel's 360, so 32 wider, 16 to each side), and the item, at the
        // zoom of its definition, is centred in the evidence rectangle.
        {"Letter", "Letter", CInvestigation::STATE_PICK_EVIDENCE, "PickEvidence", false,
         [this](CSpyItem& letter) {
             CDialogPickEvidence& dialog = gui().GetPickEvidence();
             EXPECT_EQ(xy(letter.GetZoom()), xy(letter.GetOrigZoom()));
             EXPECT_EQ(xy(letter.GetZoom()), std::make_pair(2.0f, 2.0f));
             ASSERT_EQ(letter.GetWidth(), 340);
             ASSERT_EQ(letter.GetHeight(), 40);
             const aRect window = dialog.GetWindowRect();
             EXPECT_EQ(window.x, 300 - 16);
             EXPECT_EQ(window.w, 400 + 32);
             const aRect area = dialog.GetEvidenceRect();
             EXPECT_EQ(area.x, 284 + 20);
             EXPECT_EQ(area.w, 392);
             EXPECT_EQ(xy(letter.GetCoord()), std::make_pair(static_cast<float>(area.x + (area.w - 340) / 2),
                                                               static_cast<float>(area.y + (area.h - 40) / 2)));
             EXPECT_EQ(letter.GetCoord().x, 330.0f);
             // Drawn over its dialog, left of the room.
             const D3DXVECTOR2 at = letter.GetCoord();
             EXPECT_EQ(drawnAt(static_cast<int>(at.x) + 4, static_cast<int>(at.y) + 20), 0xFF0000u);
             EXPECT_TRUE(letter.IsVisible());
         }},
        // No comment: straight into the inventory.
        {"Pen", "Pen", CInvestigation::STATE_ROOM_PLAY, nullptr, true, nullptr},
        // A comment: the pick-item dialog with the room's text for it, and
        // the item at its place in the window, hidden in the scene.
        {"Key", "Key", CInvestigation::STATE_PICK_ITEM, "PickItem", true,
         [this](CSpyItem& key) {
             EXPECT_EQ(widget("PickItem", "text")->GetText(), L"A brass key");
             const aRect window = gui().GetPickItem().GetWindowRect();
             EXPECT_EQ(xy(key.GetCoord()), std::make_pair(window.x + 45.0f, window.y + 50.0f));
             EXPECT_FALSE(key.IsVisible());
             // Drawn in its inventory form at that place, left of the room.
             EXPECT_EQ(drawnAt(window.x + 53, window.y + 58), 0xFFFFFFu);
         }},
        // The same for an item picked without a flight, which stays shown in
        // the scene until its dialog hides it.
        {"Gem", "Chest", CInvestigation::STATE_PICK_ITEM, "PickItem", true,
         [this](CSpyItem& gem) {
             EXPECT_EQ(widget("PickItem", "text")->GetText(), L"A green gem");
             const aRect window = gui().GetPickItem().GetWindowRect();
             EXPECT_EQ(xy(gem.GetCoord()), std::make_pair(window.x + 45.0f, window.y + 50.0f));
             EXPECT_FALSE(gem.IsVisible());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        CSpyItem& picked = item(c.item);
        clickItem(item(c.clicked));
        land(picked);
        EXPECT_EQ(investigation().GetState(), c.during);
        if (c.window != nullptr) {
            EXPECT_EQ(investigation().GetPreviousState(), CInvestigation::STATE_ROOM_PLAY);
            EXPECT_EQ(investigation().GetPickedItem(), &picked);
            EXPECT_FALSE(gui().GetPanel().IsEnabled());
            // The dialog holds the item: the room waits, it is not put away
            // while the dialog is open.
            for (int i = 0; i < 3; ++i) step(0.1f);
            EXPECT_EQ(investigation().GetState(), c.during);
            EXPECT_EQ(room().GetState(), CRoomBase::kPicked);
            EXPECT_FALSE(picked.IsPlaceInInventory());
            stepUntilShown(widget(c.window, "Continue"));
        }
        if (c.whileShown) c.whileShown(picked);
        if (c.window != nullptr) {
            click(widget(c.window, "Continue"));
            EXPECT_FALSE(server->GetRoot()->GetChild(c.window, false)->IsShown(true));
        }
        EXPECT_EQ(investigation().GetState(), CInvestigation::STATE_ROOM_PLAY);
        EXPECT_TRUE(gui().GetPanel().IsEnabled());
        EXPECT_EQ(room().GetState(), CRoomBase::kPlaying);
        EXPECT_TRUE(picked.IsPlaceInInventory());
        EXPECT_FALSE(picked.IsVisible());
        EXPECT_EQ(inventory().IsItemExist(c.item), c.kept);
    }
    EXPECT_EQ(countInLog(kNoCard), 1u);
    EXPECT_EQ(inventory().GetItemsCount(), 4u);
}

// A quest item and a hidden object that Alice's case lists twice among its
// evidences (her scripts of the room and of the case each name them).
// Picked by clicks or by the Solve pass, the quest item's pick is one pick:
// one of its evidence entries done and the other left, as one action
// completes at most one entry of a list; the room's lists done.
const char* const kTwiceListedLines =
    "ISpyItemsCount = 1\nQuestItemsToFind = Pen\n"
    "[INVESTIGATION]\nEvidencesToFind = Pen, Cup\n"
    "[Pen]\nUseTo = Room:Box\n";

class InvestigationPickOnce : public play_test::PlayFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        writeInvestigation({{"pen", 16, 16, "yellow"}, {"cup", 16, 16, "white"}, {"box", 30, 30, "gray"}},
                           "[pen]\nClass = image\nImage = pen\nX = 60\nY = 20\n"
                           "[cup]\nClass = image\nImage = cup\nX = 120\nY = 20\n"
                           "[box]\nClass = image\nImage = box\nX = 300\nY = 20\n",
                           "[Pen]\nObject = pen\nIsQuestItem = 1\n[Cup]\nObject = cup\nIsISpyItem = 1\n"
                           "[Box]\nObject = box\n",
                           kTwiceListedLines, "");
        dir.write("inv/Case/Alice.ai", "[INVESTIGATION]\nEvidencesToFind = Pen, Cup\n");
        startPlay();
    }
    CPersonage& alice() { return *play->GetPersonagesManager().GetPersonage("Alice"); }
    // How many entries of that name in the list are done.
    static size_t done(const std::vector<CFindItemsGroup>& list, const std::string& name) {
        size_t n = 0;
        for (const CFindItemsGroup& line : list)
            for (const CFindItem& entry : line.GetFindItems())
                if (entry.GetItemName() == name && entry.IsCompleted()) ++n;
        return n;
    }
};

TEST_P(InvestigationPickOnce, EachPickCountsOnceOnTheLists) {
    const bool solve = GetParam();
    if (solve) {
        room().SolvePuzzle();
    } else {
        CSpyItem& pen = item("Pen");
        clickItem(pen);
        for (int i = 0; i < 300 && !pen.IsPlaceInInventory(); ++i) step(0.05f);
        clickItem(item("Cup"));
    }
    // The hidden object's flight ends.
    for (int i = 0; i < 300 && !room().GetPickedISpyList().empty(); ++i) step(0.05f);
    ASSERT_TRUE(room().GetPickedISpyList().empty());
    EXPECT_TRUE(alice().GetInventory().IsItemExist("Pen"));

    ASSERT_EQ(alice().GetMustFindEvidences().size(), 4u);
    EXPECT_EQ(done(alice().GetMustFindEvidences(), "Pen"), 1u);
    const CPersonage::CRoomInfo& info = alice().GetRooms().at("Room");
    EXPECT_EQ(done(info.roomTaskList, "Pen"), 1u);
    EXPECT_EQ(done(info.roomTaskList, "Cup"), 1u);
    EXPECT_EQ(done(info.iSpyList, "Cup"), 1u);
}

INSTANTIATE_TEST_SUITE_P(ByClicksAndBySolve, InvestigationPickOnce, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Solve" : "Clicks"; });

}  // namespace
