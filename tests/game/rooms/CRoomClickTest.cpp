// The room's frame and the road of a click: what a click on each kind of
// item says and sounds like, an inventory item used on the room, the solve
// pass, paused frames, and a room without a played personage.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rooms/CInventory.h"
#include "game/rooms/RoomPlayFixture.h"
#include "game/scene/CSpyItem.h"

namespace {

using rooms_test::RoomPlayTest;
using Strings = std::vector<std::string>;

// Squares in draw order (later ones are hit first); the Hall's empty floor
// is at (60, 80), and (140, 60) is on the screen but outside the room.
const std::vector<rooms_test::Square> kSquares = {{"lamp", 4, 4},   {"cup", 24, 4},  {"gem", 44, 4},   {"chest", 64, 4},
                                                  {"idol", 84, 4},  {"vase", 4, 30}, {"door", 24, 30}, {"gate", 44, 30},
                                                  {"peek", 64, 30}, {"key", 84, 30}, {"spoon", 4, 56}};

// Builds the item sections of the Hall; keyLines lands inside the [Key] section, after its
// IsQuestItem line and before [Spoon], so items("NotVanishOnApply = 1\n") gives the key that extra
// key and no other item gets it.
std::string items(const std::string& keyLines = "") {
    return "[Lamp]\nObject = lamp\n"
           "[Cup]\nObject = cup\nIsISpyItem = 1\n"
           "[Gem]\nObject = gem\nIsQuestItem = 1\n"
           "[Chest]\nObject = chest\nUsedItem = Key\n"
           "[Idol]\nObject = idol\nIsQuestItem = 1\n"
           "[Vase]\nObject = vase\nSoundOnBadClickUse = thud\n"
           "[Door]\nClass = Door\nObject = door\nUseRoom = Cellar\nUsedItem = Key\nAutoActivateOnUnlock = 1\n"
           "[Gate]\nClass = Door\nObject = gate\nUseRoom = Yard\n"
           "[Peek]\nClass = ZoomRoom\nObject = peek\nUseRoom = Nook\n"
           "[Key]\nObject = key\nIsQuestItem = 1\n" +
           keyLines + "[Spoon]\nObject = spoon\nSoundOnBadApplyItemToItem = clank\n";
}

// Adds to RoomPlayTest the per-item lines that the personage alice answers with; each test calls
// lines() after build() and before enter().
class RoomClickTest : public RoomPlayTest {
protected:
    // The lines of the click road's items.
    void lines() {
        // Chest has a UsedItem but no line that opens it, so a plain click and a wrong tool both
        // end in this bad-use line, shown as "Hall:chest_locked".
        alice.lines["Chest"].badUse = "chest_locked";
        alice.lines["Vase"].about = "vase_about";
        alice.lines["Idol"].about = "idol_about";
        // A useTo pair names the room and the target item; the key's successApply line is shown
        // before the door's clickUse line when both fire in one click.
        alice.lines["Key"].useTo = {"Hall", "Door"};
        alice.lines["Key"].successApply = "key_used";
        alice.lines["Spoon"].useTo = {"Hall", "Lamp"};
        // Door, Gate, Peek and Lamp may be used on a plain click; the Lamp is what the solve pass
        // clicks, and switching Door off makes it hard-locked on entry.
        for (const char* opens : {"Door", "Gate", "Peek", "Lamp"}) alice.lines[opens].useOnClick = true;
        alice.lines["Door"].clickUse = "door_open";
        alice.lines["Lamp"].clickUse = "lamp_on";
    }
};

// Each row is one click from a fresh start; an item target is clicked on its square, otherwise the
// point (x, y) is clicked; the expected messages and sounds are compared in full, so an extra
// sound fails the row.
TEST_F(RoomClickTest, AClickSaysItsLineAndMakesItsSound) {
    build(kSquares, items());
    lines();
    enter();
    // Tools are held in their inventory form, out of the scene.
    item("Spoon").SetPlaceInInventory(true);
    item("Key").SetPlaceInInventory(true);

    // An empty panel or message rect leaves that GUI area off the click; a set rect covering the
    // target makes the GUI take the click, so the room neither speaks nor sounds.
    const struct {
        const char* what;
        const char* tool;    // on the cursor, or none
        const char* target;  // clicked item, or a point below
        int x, y;
        const char* before;  // a sound already playing
        aRect panel, message;
        Strings messages;
        Strings sounds;
    } cases[] = {
        {"a locked item: its bad-use line, no sound",
         nullptr,
         "Chest",
         0,
         0,
         nullptr,
         {},
         {},
         {"Hall:chest_locked"},
         {}},
        {"a quest item that may be neither picked nor used: no line, the bad click",
         nullptr,
         "Idol",
         0,
         0,
         nullptr,
         {},
         {},
         {},
         {"object_click_bad"}},
        {"any other item: its about line and its own bad click",
         nullptr,
         "Vase",
         0,
         0,
         nullptr,
         {},
         {},
         {"Hall:vase_about"},
         {"thud"}},
        {"the empty floor: the room's bad click", nullptr, nullptr, 60, 80, nullptr, {}, {}, {}, {"object_click_bad"}},
        {"outside the room: nothing", nullptr, nullptr, 140, 60, nullptr, {}, {}, {}, {}},
        {"no bad click over the message's sound",
         nullptr,
         "Idol",
         0,
         0,
         "message_appear",
         {},
         {},
         {},
         {"message_appear"}},
        {"a tool on the empty floor: its bad-apply sound", "Spoon", nullptr, 60, 80, nullptr, {}, {}, {}, {"clank"}},
        {"a tool without one: the room's bad click", "Key", nullptr, 60, 80, nullptr, {}, {}, {}, {"object_click_bad"}},
        {"a tool outside the room: nothing", "Spoon", nullptr, 140, 60, nullptr, {}, {}, {}, {}},
        {"the wrong tool: the bad-use line and the bad-apply sound",
         "Spoon",
         "Chest",
         0,
         0,
         nullptr,
         {},
         {},
         {"Hall:chest_locked"},
         {"clank"}},
        {"over the panel: not the room's click", nullptr, "Idol", 0, 0, nullptr, aRect(80, 0, 40, 30), {}, {}, {}},
        {"over the message box: not the room's click",
         nullptr,
         "Vase",
         0,
         0,
         nullptr,
         {},
         aRect(0, 26, 30, 30),
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Stops the previous row's sounds, clears its messages and resets the GUI areas and the
        // cursor item, so no row leaks into the next.
        silence();
        gui.messages.clear();
        gui.panelArea = c.panel;
        gui.messageArea = c.message;
        hall->SetItemOnCursor(c.tool != nullptr ? &item(c.tool) : nullptr, nullptr, nullptr);
        // The message sound already playing is what keeps the Idol's bad click silent in that row;
        // playing() then lists only message_appear.
        if (c.before != nullptr) sound(c.before)->play(false);
        if (c.target != nullptr)
            click(item(c.target));
        else
            click(c.x, c.y);
        EXPECT_EQ(gui.messages, c.messages);
        EXPECT_EQ(playing(), c.sounds);
        // No click in this table may change the room's state; only opening items move it out of
        // kPlaying.
        EXPECT_EQ(hall->GetState(), CRoomBase::kPlaying);
    }
    // The whole table must run without the room writing a single log line.
    EXPECT_FALSE(log.contains("CRoomBase")) << log.raw();
}

TEST_F(RoomClickTest, AKeyOpensTheLockedDoorItIsForInTheSameClick) {
    build(kSquares, items());
    lines();
    enter();
    CSpyItem& key = item("Key");
    CSpyItem& door = item("Door");
    ASSERT_TRUE(door.IsLocked());
    key.SetPlaceInInventory(true);
    hall->SetItemOnCursor(&key, nullptr, nullptr);
    EXPECT_FALSE(gui.panelEnabled) << "the panel waits while a tool is held";

    click(door);
    EXPECT_EQ(hall->GetState(), CRoomBase::kDoor);
    EXPECT_FALSE(door.IsLocked());
    // One click both applies the key, which unlocks the door, and then uses the door, so two lines
    // come out in this order, each recorded once.
    EXPECT_EQ(gui.messages, (Strings{"Hall:key_used", "Hall:door_open"}));
    EXPECT_EQ(alice.count("use:Key>Door"), 1u);
    EXPECT_EQ(alice.count("click:Door"), 1u);
    EXPECT_EQ(hall->GetItemOnCursor(), nullptr);
    EXPECT_TRUE(gui.panelEnabled);
    EXPECT_FALSE(alice.inventory.IsItemExist("Key")) << "the key vanished on use";
    EXPECT_TRUE(playing().empty());

    // Only the door's own question leaves the room.
    EXPECT_EQ(hall->GetNameZoomedArea(), "");
    // Asking the zoom question of a door leaves the state at kDoor; only GetNameJumpedRoom hands
    // out "Cellar" and resets the room, and a second call then returns "".
    EXPECT_EQ(hall->GetState(), CRoomBase::kDoor);
    EXPECT_EQ(hall->GetNameJumpedRoom(), "Cellar");
    EXPECT_EQ(hall->GetState(), CRoomBase::kReset);
    EXPECT_EQ(hall->GetNameJumpedRoom(), "");
}

// The pointers to members let one loop check both exits: the wrong question must return "" and
// keep the state, the right one returns the target room and resets to kReset.
TEST_F(RoomClickTest, AnOpenDoorOrCloseUpLeadsOnWhenClicked) {
    using Ask = std::string (CRoomBase::*)();
    const struct {
        const char* item;
        CRoomBase::STATE state;
        Ask wrong;  // the other question, which leaves the room alone
        Ask right;
        const char* target;
    } cases[] = {{"Gate", CRoomBase::kDoor, &CRoomBase::GetNameZoomedArea, &CRoomBase::GetNameJumpedRoom, "Yard"},
                 {"Peek", CRoomBase::kZoom, &CRoomBase::GetNameJumpedRoom, &CRoomBase::GetNameZoomedArea, "Nook"}};
    build(kSquares, items());
    lines();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // Re-entered for each case because the previous one left the room in kReset.
        enter();
        click(item(c.item));
        EXPECT_EQ(hall->GetState(), c.state);
        EXPECT_EQ(alice.count(std::string("click:") + c.item), 1u);
        EXPECT_EQ((hall.get()->*c.wrong)(), "");
        EXPECT_EQ(hall->GetState(), c.state);
        EXPECT_EQ((hall.get()->*c.right)(), c.target);
        EXPECT_EQ(hall->GetState(), CRoomBase::kReset);
    }
}

// With useOnClick off, the door is hard-locked: the key is not applied, there is no use event and
// no message, the room's bad click sounds, and the key stays on the cursor.
TEST_F(RoomClickTest, AnItemThePersonageMayNotUseOnItsOwnIsNotOpenedByItsKey) {
    build(kSquares, items());
    lines();
    alice.lines["Door"].useOnClick = false;
    enter();
    CSpyItem& door = item("Door");
    EXPECT_TRUE(door.IsHardLocked()) << "a door the personage may not use is hard-locked on entry";
    item("Key").SetPlaceInInventory(true);
    hall->SetItemOnCursor(&item("Key"), nullptr, nullptr);
    click(door);
    EXPECT_EQ(hall->GetState(), CRoomBase::kPlaying);
    EXPECT_EQ(alice.count("use:Key>Door"), 0u);
    EXPECT_EQ(gui.messages, Strings{}) << "the door has no bad-use line";
    EXPECT_EQ(playing(), Strings{"object_click_bad"});
    EXPECT_EQ(hall->GetItemOnCursor(), &item("Key"));
}

TEST_F(RoomClickTest, TheSolvePassStopsAfterSixteenPassesAndClicksEachItemOnce) {
    // A key that stays after use changes something in every pass.
    build(kSquares, items("NotVanishOnApply = 1\n"));
    lines();
    // Replaces the door target from lines(), so the key now opens the chest; the chest ends
    // unlocked while the key is still held.
    alice.lines["Key"].useTo = {"Hall", "Chest"};
    alice.lines["Cup"].pick = true;
    alice.lines["Gem"].pick = true;
    enter();
    // The key is put straight into the inventory; the solve pass uses inventory items on their
    // targets.
    alice.inventory.AddItem(&item("Key"));

    hall->ExecuteAllAccessibleActions();
    // The lamp in the first pass, the key on the chest in the other 15.
    EXPECT_EQ(alice.count("click:Lamp"), 1u);
    EXPECT_EQ(alice.count("use:Key>Chest"), 15u);
    EXPECT_FALSE(item("Chest").IsLocked());
    EXPECT_TRUE(alice.inventory.IsItemExist("Key"));
    // Doors and close-ups are left alone.
    for (const char* door : {"click:Door", "click:Gate", "click:Peek"}) EXPECT_EQ(alice.count(door), 0u) << door;
    EXPECT_EQ(hall->GetState(), CRoomBase::kPlaying);
    // The quest item is placed at once, the hidden object flies.
    EXPECT_TRUE(alice.inventory.IsItemExist("Gem"));
    // Cup, an I-spy item, goes to the picked list and is hidden at once; Gem, a quest item, goes
    // into the inventory.
    ASSERT_EQ(hall->GetPickedISpyList().size(), 1u);
    EXPECT_EQ(hall->GetPickedISpyList().front().item, &item("Cup"));
    EXPECT_FALSE(item("Cup").IsVisible());
}

TEST_F(RoomClickTest, PausedFramesMoveTheHeldItemsButNoFlightAndTakeNoClick) {
    build(kSquares, items());
    lines();
    alice.lines["Cup"].pick = true;
    enter();
    click(item("Cup"));
    ASSERT_EQ(hall->GetPickedISpyList().size(), 1u);
    silence();
    CSpyItem& spoon = item("Spoon");
    CSpyItem& vase = item("Vase");
    spoon.SetPlaceInInventory(true);

    hall->SetItemOnCursor(&spoon, nullptr, nullptr);
    moveTo(50, 70);
    // A paused frame still moves the held spoon to the mouse at (50, 70), but the cup's flight
    // time stays at 1.0.
    frame(0.5f, true);
    EXPECT_EQ(spoon.GetCoord().x, 50);
    EXPECT_EQ(spoon.GetCoord().y, 70);
    EXPECT_EQ(hall->GetPickedISpyList().front().time, 1.0f);

    // A shown item stands for the held one over the room, at its offset.
    const D3DXVECTOR2 offset(3, 4);
    // With a shown item and an offset of (3, 4), the mouse at (60, 75) places the vase at (63,
    // 79); the vase stays invisible and the spoon does not move.
    hall->SetItemOnCursor(&spoon, &vase, &offset);
    moveTo(60, 75);
    frame(0.5f, true);
    EXPECT_EQ(vase.GetCoord().x, 63);
    EXPECT_EQ(vase.GetCoord().y, 79);
    EXPECT_FALSE(vase.IsVisible());
    EXPECT_EQ(spoon.GetCoord().x, 50);
    // Outside the room the held spoon follows the mouse to x 140, and the vase keeps its last
    // place.
    moveTo(140, 60);
    frame(0.5f, true);
    EXPECT_EQ(spoon.GetCoord().x, 140);
    EXPECT_EQ(vase.GetCoord().x, 63);

    hall->SetItemOnCursor(nullptr, nullptr, nullptr);
    // A click on a paused frame brings no line, no sound and no change to the flight.
    click(item("Chest"), 0.5f, true);
    EXPECT_TRUE(gui.messages.empty());
    EXPECT_TRUE(playing().empty());
    EXPECT_EQ(hall->GetPickedISpyList().front().time, 1.0f);
    // Not paused, the flight goes on.
    frame(0.5f);
    EXPECT_FLOAT_EQ(hall->GetPickedISpyList().front().time, 1.65f);
}

TEST_F(RoomClickTest, WithoutAPlayedPersonageTheRoomTakesNoClickUntilOneIsSet) {
    build(kSquares, items());
    lines();
    // The personage is removed before entry, so the room enters without one.
    personages.currentPersonage = nullptr;
    hall->Reset();
    hall->SetScrCoord(D3DXVECTOR2(0, 0), nullptr);
    hall->Entry("Case", nullptr);
    gui.messages.clear();
    EXPECT_TRUE(gui.roomTask.empty());
    // Six clicks on the floor and the vase give nothing; the log line about the missing personage
    // is counted once, not once per click.
    for (int i = 0; i < 3; ++i) {
        click(60, 80, 0.1f);
        click(item("Vase"), 0.1f);
    }
    EXPECT_TRUE(playing().empty());
    EXPECT_TRUE(gui.messages.empty());
    EXPECT_EQ(log.count("CRoomBase. Room 'Hall' has no personage to play: it takes no clicks."), 1u) << log.raw();

    // Setting the personage and running one frame is enough: the room task and alice's find list
    // reach the GUI, and the next floor click sounds the room's bad click.
    personages.currentPersonage = &alice;
    frame();
    EXPECT_EQ(gui.roomTask, "Hall:task");
    EXPECT_EQ(gui.roomTaskList, &alice.findList);
    click(60, 80);
    EXPECT_EQ(playing(), Strings{"object_click_bad"});
}

}  // namespace
