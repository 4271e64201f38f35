// The investigation's scripted events in play: read from the case's events
// file, checked in every play frame before the room moves, and carried out
// when their reaction keeps play in the room. Each case makes its events
// ready by lighting the lamp's glow (an item hidden at the start), then
// steps one frame as the program does.

#include "game/investigation/CInvestigation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/events/CSpyEventsManager.h"
#include "game/hud/CPlayGameGui.h"
#include "game/investigation/CPersonage.h"
#include "game/investigation/CPersonagesManager.h"
#include "game/tasks/CFindItemsGroup.h"
#include "game/play/PlayFixture.h"
#include "platform/MacInput.h"
#include "vorn/gui/Widget.h"

namespace {

const char* const kObjects =
    "[safe]\nClass = image\nImage = safe\nX = 20\nY = 20\n"
    "[lamp]\nClass = image\nImage = lamp\nX = 100\nY = 20\n"
    "[glow]\nClass = image\nImage = glow\nX = 100\nY = 100\n"
    "[marks]\nClass = image\nImage = marks\nX = 200\nY = 100\n"
    "[key]\nClass = image\nImage = key\nX = 300\nY = 20\n";
const char* const kItems =
    "[Safe]\nObject = safe\n"
    "[Lamp]\nObject = lamp\n"
    "[Glow]\nObject = glow\nVisible = 0\n"
    "[Marks]\nObject = marks\nVisible = 0\n"
    "[Key]\nObject = key\nIsQuestItem = 1\n";
// The room's own lines first, then Alice's lines for its items.
const char* const kAliceLines =
    "RoomTask = task_old\n"
    "[Key]\nAbout = key_about\nUseTo = Room:Safe\n";
const char* const kRoomTexts =
    "task_old \"Search the room\"\ntask_new \"Follow the footprints\"\nkey_about \"A brass key\"\n";
const char* const kCaseTexts = "first \"The first message\"\nsecond \"The second message\"\n";

class InvestigationEvents : public play_test::PlayFixture {
protected:
    // The case with these events, and Alice's lines of the case as a whole
    // when given; play started in its room.
    void play(const std::string& events, const std::string& aliceLines = kAliceLines,
              const std::string& aliceCaseLines = "") {
        writeInvestigation({{"safe", 40, 40, "gray"},
                            {"lamp", 30, 40, "yellow"},
                            {"glow", 30, 30, "orange"},
                            {"marks", 40, 20, "brown"},
                            {"key", 16, 16, "white"}},
                           kObjects, kItems, aliceLines, kRoomTexts);
        if (!aliceCaseLines.empty()) dir.write("inv/Case/Alice.ai", aliceCaseLines);
        dir.write("Investigations/Case/investigation.txt", kCaseTexts);
        dir.write("inv/Case/_events.ini", events);
        startPlay();
    }
    CSpyEventsManager& events() { return investigation().GetEventsManager(); }
    bool past(size_t index) { return events().GetEventAt(index) != nullptr && events().GetEventAt(index)->IsPast(); }
    void light() { item("Glow").SetVisible(true); }
    std::wstring roomTask() {
        GUI::Widget* window = gui().GetPanel().GetWindow();
        GUI::Widget* notepad = window->GetChild("PersonagesNotepads", true)->GetChild("Alice", false);
        return notepad->GetChild("text2", false)->GetText();
    }
};

TEST_F(InvestigationEvents, TwoReadyMessagesFireInOneFrameAndTheRoomStillMoves) {
    play("[ShowMessage]\nVisibilityItems = Room:Glow\nTextId = first\n"
         "[ShowMessage]\nVisibilityItems = Room:Glow\nTextId = second\n");
    ASSERT_EQ(events().GetEventsCount(), 2u);
    for (int i = 0; i < 3; ++i) step();
    EXPECT_FALSE(past(0));
    EXPECT_FALSE(gui().GetMessage().IsShow());

    // The mouse goes over the lamp in the frame the events fire: the room
    // sees it in that same frame.
    const D3DXVECTOR2 lamp = item("Lamp").GetCoord();
    MacSetWindowMouse(static_cast<int>(lamp.x) + 10, static_cast<int>(lamp.y) + 10);
    light();
    step();
    EXPECT_TRUE(past(0));
    EXPECT_TRUE(past(1));
    EXPECT_TRUE(gui().GetMessage().IsShow());
    EXPECT_EQ(gui().GetMessage().GetTextKey(), "second");
    EXPECT_EQ(gui().GetMessage().GetText(), L"The second message");
    EXPECT_TRUE(gui().GetMessage().IsAutoClose());
    EXPECT_EQ(room().GetMouseOverItem(), &item("Lamp"));
    EXPECT_EQ(investigation().GetState(), CInvestigation::STATE_ROOM_PLAY);
}

TEST_F(InvestigationEvents, AMilestoneIsMarkedPastAndChangesNothing) {
    play("[EventBase]\nEventName = lit\nVisibilityItems = Room:Glow\n"
         "[ShowMessage]\nAfterEvents = lit\nTextId = first\n");
    step();
    EXPECT_FALSE(investigation().CheckEvents());
    light();
    EXPECT_FALSE(investigation().CheckEvents());
    EXPECT_TRUE(past(0));
    EXPECT_FALSE(past(1));
    EXPECT_FALSE(gui().GetMessage().IsShow());
    // The milestone opens the way for the message that waits for it.
    EXPECT_TRUE(investigation().CheckEvents());
    EXPECT_TRUE(past(1));
    EXPECT_FALSE(investigation().CheckEvents());
}

TEST_F(InvestigationEvents, ReactionsThatKeepPlayInTheRoomTakeEffectInTheFrameTheEventFires) {
    // Sparkles over an item the room has and one it lacks, without a word
    // about the missing one.
    play("[MagicStarsChanger]\nVisibilityItems = Room:Glow\nItems = Room:Safe,Room:Ghost\nShowStars = 1\n"
         "[ChangePersonageInfo]\nVisibilityItems = Room:Glow\nItem = Room:ROOM\nTypeInfo = RoomTask\n"
         "NewInfo = task_new\n"
         "[EventForItem]\nVisibilityItems = Room:Glow\nHideItem = Room:Lamp\nShowItem = Room:Marks\n");
    step();
    EXPECT_EQ(roomTask(), L"Search the room");
    EXPECT_FALSE(item("Safe").IsMagicStars());
    EXPECT_FALSE(item("Marks").IsVisible());
    log->clear();

    light();
    step();
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(past(i)) << i;
    EXPECT_TRUE(item("Safe").IsMagicStars());
    EXPECT_FALSE(item("Lamp").IsMagicStars());
    EXPECT_FALSE(item("Key").IsMagicStars());
    // The current room takes Alice's new task at once.
    EXPECT_EQ(roomTask(), L"Follow the footprints");
    // The item event without a picture hides and shows at once.
    EXPECT_FALSE(item("Lamp").IsVisible());
    EXPECT_TRUE(item("Marks").IsVisible());
    EXPECT_EQ(investigation().GetState(), CInvestigation::STATE_ROOM_PLAY);
    EXPECT_EQ(log->raw().find("Ghost"), std::string::npos) << log->raw();
}

// A task that ends without anything to pick or click (the room's puzzle
// shows its result) is struck by the event that sees the result: the item
// it names counts as done in this room's list, and nothing else of the
// room's lines changes.
TEST_F(InvestigationEvents, AnItemDoneByAnEventStrikesItsLineInTheRoomsTask) {
    play("[ChangePersonageInfo]\nVisibilityItems = Room:Glow\nItem = Room:Marks\nTypeInfo = Done\nNewInfo = 1\n",
         "RoomTask = task_old\nMustClickItems = Marks\nMustUseItems = Safe\n"
         "[Key]\nAbout = key_about\nUseTo = Room:Safe\n");
    CPersonage& alice = *play_test::PlayFixture::play->GetPersonagesManager().GetPersonage("Alice");
    const std::vector<CFindItemsGroup>& lines = alice.GetRooms().at("Room").roomTaskList;
    ASSERT_EQ(lines.size(), 2u);
    step();
    EXPECT_FALSE(lines[0].IsCompleted());

    light();
    step();
    EXPECT_TRUE(past(0));
    EXPECT_TRUE(lines[0].IsCompleted()) << "the marks' line stays unstruck";
    EXPECT_FALSE(lines[1].IsCompleted()) << "the safe's line is another item's";
    EXPECT_FALSE(alice.CheckRoomTaskCompleted("Room"));
    EXPECT_EQ(roomTask(), L"Search the room");
}

// The same result is a piece the case's list waits on, found as a pick
// finds it: the event strikes that line too, and the other pieces' lines
// stay.
TEST_F(InvestigationEvents, AnItemDoneByAnEventStrikesItsPieceInTheCasesList) {
    play("[ChangePersonageInfo]\nVisibilityItems = Room:Glow\nItem = Room:Marks\nTypeInfo = Done\nNewInfo = 1\n",
         kAliceLines, "[INVESTIGATION]\nEvidencesToFind = Marks,Key\n");
    CPersonage& alice = *play_test::PlayFixture::play->GetPersonagesManager().GetPersonage("Alice");
    const std::vector<CFindItemsGroup>& pieces = alice.GetMustFindEvidences();
    ASSERT_EQ(pieces.size(), 2u);
    step();
    EXPECT_FALSE(pieces[0].IsCompleted());

    light();
    step();
    EXPECT_TRUE(past(0));
    EXPECT_TRUE(pieces[0].IsCompleted()) << "the marks' piece stays unstruck";
    EXPECT_FALSE(pieces[1].IsCompleted()) << "the key is another piece";
}

TEST_F(InvestigationEvents, EventsThatHoldAtTheStartFireAtEntry) {
    play("[ShowMessage]\nTextId = first\n"
         "[ShowMessage]\nTextId = second\n");
    // Entry checks once: the first message is up before any play frame.
    EXPECT_TRUE(past(0));
    EXPECT_FALSE(past(1));
    EXPECT_EQ(gui().GetMessage().GetTextKey(), "first");
    step();
    EXPECT_TRUE(past(1));
}

TEST_F(InvestigationEvents, NoEventIsCheckedWhileAPickedQuestItemFlies) {
    play("[ShowMessage]\nVisibilityItems = Room:Glow\nTextId = first\n");
    step();
    clickItem(item("Key"));
    ASSERT_TRUE(room().IsWorkAnimPickQuestItem());
    light();
    int flying = 0;
    while (room().IsWorkAnimPickQuestItem() && flying < 200) {
        EXPECT_FALSE(past(0));
        step();
        ++flying;
    }
    ASSERT_FALSE(room().IsWorkAnimPickQuestItem());
    // The key's dialog holds play; once it is closed the room plays again
    // and the event fires.
    ASSERT_EQ(investigation().GetState(), CInvestigation::STATE_PICK_ITEM);
    EXPECT_FALSE(past(0));
    gui().GetPickItem().Close();
    for (int i = 0; i < 3 && !past(0); ++i) step();
    EXPECT_TRUE(past(0));
    EXPECT_EQ(gui().GetMessage().GetTextKey(), "first");
}

TEST_F(InvestigationEvents, ResetClearsThePastFlags) {
    play("[ShowMessage]\nTextId = first\n");
    ASSERT_TRUE(past(0));
    EXPECT_EQ(events().GetEntityName(), "SpyEventsManager : Case");
    investigation().Reset(false);
    EXPECT_FALSE(past(0));
}

}  // namespace
