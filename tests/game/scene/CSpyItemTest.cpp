/*
 * Tests one item's behaviour: defaults, how keys are read, locks and applied items, dependences on
 * other items and groups, win kinds, auto pick, containers, and how linked objects move. Every
 * test builds a room with the shared fixture and then steps it with frame(). Locks are worked out
 * again on each frame, so many checks come in pairs, one before a frame step and one after. Doors,
 * zoom rooms and containers are reached by static casts on items whose Class key names them.
 */
#include "game/scene/CSpyItem.h"

#include <gtest/gtest.h>

#include <string>

#include "game/scene/CSpyItemContainer.h"
#include "game/scene/CSpyItemDoor.h"
#include "game/scene/CSpyItemZoomRoom.h"
#include "game/scene/CSpyObject.h"
#include "game/scene/ItemFixture.h"

namespace {

using scene_test::rect;

class ItemTest : public scene_test::ItemsTest {};

TEST_F(ItemTest, ASectionWithOnlyAnObjectGivesThePlainDefaults) {
    build(rect("lamp"), "[Lamp]\nObject = lamp\n");
    CSpyItem& lamp = item("Lamp");
    EXPECT_TRUE(lamp.IsVisible());
    EXPECT_FALSE(lamp.IsISpyItem());
    EXPECT_EQ(lamp.GetDiffLevel(), 1);
    EXPECT_EQ(lamp.GetSoundOnPick(), nullptr);
    EXPECT_TRUE(lamp.IsLocked()) << "locked from the reset until the first frame step";
    frame();
    EXPECT_FALSE(lamp.IsLocked());
    EXPECT_FALSE(lamp.ApplyItem("")) << "used from the start: refuses every apply";
    // The full name is the room name, a colon, then the item name.
    EXPECT_EQ(lamp.GetFullName(), "Hall:Lamp");
}

TEST_F(ItemTest, KeysReadAsTheirTypesSay) {
    build(rect("a") + rect("b") + rect("c"),
          "[A]\nObject = a\nIsQuestItem = 3\nDiffLevel = 258\nAutoRestartAnim = 2/6\n"
          "[B]\nObject = b\nIsQuestItem = 2\nIsISpyItem = 1\n"
          "[C]\nObject = c\nAutoRestartAnim = x\n");
    EXPECT_TRUE(item("A").IsQuestItem());
    // IsQuestItem = 3 sets both quest and pick-on-cursor; 2 sets only pick-on-cursor.
    EXPECT_TRUE(item("A").IsPickItemOnCursor());
    EXPECT_EQ(item("A").GetDiffLevel(), 2) << "the low 8 bits of 258";
    EXPECT_FALSE(item("B").IsQuestItem());
    EXPECT_TRUE(item("B").IsPickItemOnCursor());
    // IsISpyItem together with a pick-on-cursor value is reported as a conflict.
    EXPECT_TRUE(log.contains("item 'B' have two mutually exclusive flags")) << log.raw();
}

// The door and its key, step by step.
TEST_F(ItemTest, ADoorOpensWithItsKey) {
    build(rect("door"), "[Door]\nClass = Door\nObject = door\nUsedItem = Key\nUseRoom = Cellar\n");
    CSpyItem& door = item("Door");
    frame();
    EXPECT_TRUE(door.IsLocked()) << "used is false until the key is applied";
    // A click is refused while the door is locked.
    EXPECT_FALSE(door.OnMouseClick());
    // Only the name given in UsedItem is accepted.
    EXPECT_FALSE(door.ApplyItem("Spoon"));
    EXPECT_TRUE(door.IsLocked());
    EXPECT_TRUE(door.ApplyItem("Key"));
    EXPECT_TRUE(door.IsLocked()) << "the next frame step unlocks it";
    frame();
    EXPECT_FALSE(door.IsLocked());
    EXPECT_FALSE(door.ApplyItem("Key")) << "a second apply is refused";
    EXPECT_TRUE(door.OnMouseClick());
    EXPECT_EQ(static_cast<CSpyItemDoor&>(door).GetJumpRoomName(), "Cellar");
}

TEST_F(ItemTest, AutoActivateClicksTheItemAsItUnlocks) {
    build(rect("door"), "[Door]\nObject = door\nUsedItem = Key\nAutoActivateOnUnlock = 1\nIsWinItem = CLICKUSE\n");
    frame();
    EXPECT_TRUE(item("Door").ApplyItem("Key"));
    // Success does not come at the apply; it comes with the frame that unlocks the item.
    EXPECT_FALSE(item("Door").IsWinActionSuccess());
    frame();
    EXPECT_TRUE(item("Door").IsWinActionSuccess()) << "clicked by itself on unlocking";
}

TEST_F(ItemTest, AHardLockHoldsUntilCleared) {
    build(rect("box"), "[Box]\nObject = box\nUsedItem = Key\n");
    CSpyItem& box = item("Box");
    box.SetHardLock(true);
    // A hard lock refuses an apply.
    EXPECT_FALSE(box.ApplyItem("Key"));
    frame();
    EXPECT_TRUE(box.IsLocked());
    box.SetHardLock(false);
    // With the hard lock cleared, the item is still locked but the apply is accepted.
    EXPECT_TRUE(box.ApplyItem("Key")) << "the own lock does not refuse an apply";
    box.SetHardLock(true);
    // While the hard lock holds, frames do not unlock the item even though its key was applied.
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_TRUE(box.IsLocked());
    EXPECT_TRUE(box.IsHardLocked());
    EXPECT_FALSE(box.OnMouseClick());
    box.SetHardLock(false);
    frame();
    // One frame after the hard lock is cleared, the key applied earlier unlocks the item.
    EXPECT_FALSE(box.IsLocked());
}

TEST_F(ItemTest, DependencesAreDecidedEveryFrame) {
    build(rect("x") + rect("v") + rect("g1") + rect("g2") + rect("a") + rect("i"),
          "[X]\nObject = x\n"
          "[V]\nObject = v\nDependenceFromVisibleItem = X\n"
          "[G1]\nObject = g1\nGroup = G\n"
          "[G2]\nObject = g2\nGroup = G\nUsedItem = Key\n"
          "[A]\nObject = a\nDependenceFromAccessGroup = G\nDependenceFromAccessItem = Nowhere\n"
          "[I]\nObject = i\nDependenceFromInvisibleItem = X\nDependenceFromInvisibleGroup = Missing\n");
    // The missing group is reported while the room is built.
    EXPECT_TRUE(log.contains("Item 'I' - not exist dependence group with name 'Missing'")) << log.raw();
    item("X").SetVisible(false);
    frame();
    EXPECT_TRUE(item("V").IsLocked()) << "X is hidden";
    EXPECT_FALSE(item("I").IsLocked()) << "X is hidden; the missing group was dropped";
    EXPECT_TRUE(item("A").IsLocked()) << "G2 of the group is locked; an unknown item never blocks";
    item("X").SetVisible(true);
    frame();
    EXPECT_FALSE(item("V").IsLocked());
    EXPECT_TRUE(item("I").IsLocked());
    item("G2").ApplyItem("Key");
    frame();
    EXPECT_FALSE(item("G2").IsLocked());
    // A is stepped after G2 in the same frame, so it follows at once.
    EXPECT_FALSE(item("A").IsLocked());
    item("X").SetVisible(false);
    frame();
    EXPECT_TRUE(item("V").IsLocked());
}

TEST_F(ItemTest, AutoLockAfterOneUse) {
    build(rect("bell") + rect("safe"),
          "[Bell]\nObject = bell\nAutoLockAfterOneUse = 1\n"
          "[Safe]\nObject = safe\nAutoLockAfterOneUse = 1\nUsedItem = Code\n");
    frame();
    EXPECT_TRUE(item("Bell").OnMouseClick());
    EXPECT_TRUE(item("Bell").IsLocked());
    frame();
    // Bell has no UsedItem, so the lock set by its click is lifted on the next frame.
    EXPECT_FALSE(item("Bell").IsLocked()) << "nothing holds it locked";
    ASSERT_TRUE(item("Safe").ApplyItem("Code"));
    frame();
    EXPECT_TRUE(item("Safe").OnMouseClick());
    frame();
    // With a UsedItem, the relock needs the item to be applied again.
    EXPECT_TRUE(item("Safe").IsLocked()) << "the lock asks for the code again";
    EXPECT_TRUE(item("Safe").ApplyItem("Code"));
    frame();
    EXPECT_FALSE(item("Safe").IsLocked());
}

TEST_F(ItemTest, WinKinds) {
    build(rect("e") + rect("h") + rect("n") + rect("c") + rect("u"),
          "[Shown]\nObject = e\nIsWinItem = EXAMINE\n"
          "[Hidden]\nObject = h\nIsWinItem = EXAMINE\nVisible = 0\n"
          "[Inv]\nObject = n\nIsWinItem = IN_INVENTORY\n"
          "[Click]\nObject = c\nIsWinItem = CLICKUSE\n"
          "[Unl]\nObject = u\nIsWinItem = UNLOCKED\n");
    frame();
    EXPECT_FALSE(item("Shown").IsWinActionSuccess()) << "visible from the start";
    item("Shown").SetVisible(false);
    item("Shown").SetVisible(true);
    // EXAMINE succeeds only when the item becomes visible again after the start.
    EXPECT_TRUE(item("Shown").IsWinActionSuccess());
    item("Hidden").SetVisible(true);
    EXPECT_TRUE(item("Hidden").IsWinActionSuccess());

    item("Inv").SetPlaceInInventory(true);
    EXPECT_TRUE(item("Inv").IsWinActionSuccess());
    // Going into the inventory hides the item and marks its main object as in the inventory.
    EXPECT_FALSE(item("Inv").IsVisible());
    EXPECT_TRUE(item("Inv").GetMainObject()->IsPlaceInInventory());
    item("Inv").SetPlaceInInventory(false);
    // Leaving the inventory clears the success and shows the item again.
    EXPECT_FALSE(item("Inv").IsWinActionSuccess());
    EXPECT_TRUE(item("Inv").IsVisible());

    EXPECT_TRUE(item("Click").OnMouseClick());
    EXPECT_TRUE(item("Click").IsWinActionSuccess());
    item("Click").SetPlaceInInventory(true);
    EXPECT_FALSE(item("Click").IsWinActionSuccess()) << "the inventory assigns every kind's success";

    EXPECT_TRUE(item("Unl").IsWinActionSuccess());
    item("Unl").Lock();
    // UNLOCKED success follows the lock state directly.
    EXPECT_FALSE(item("Unl").IsWinActionSuccess());
}

TEST_F(ItemTest, AutoPickOnlyForAVisibleUnlockedQuestItemInTheScene) {
    build(rect("a") + rect("b"),
          "[A]\nObject = a\nAutoPickItem = 1\nIsQuestItem = 1\n[B]\nObject = b\nAutoPickItem = 1\n");
    // Checked before the first frame, while the item is still locked.
    EXPECT_FALSE(item("A").IsAutoPickItemNow()) << "locked";
    frame();
    EXPECT_TRUE(item("A").IsAutoPickItemNow());
    EXPECT_FALSE(item("B").IsAutoPickItemNow()) << "not a quest item";
    item("A").SetPlaceInInventory(true);
    // An item in the inventory is no longer in the scene.
    EXPECT_FALSE(item("A").IsAutoPickItemNow());
}

TEST_F(ItemTest, ContainersShowAndHideTheirLists) {
    build(rect("box") + rect("a") + rect("b") + rect("c") + rect("lid"),
          "[Box]\nClass = Container\nObject = box\nContainerShow = A, B,C\nContainerHide = C\n"
          "[A]\nObject = a\nVisible = 0\n[B]\nObject = b\nVisible = 0\n[C]\nObject = c\nVisible = 0\n"
          "[Lid]\nClass = Container\nObject = lid\nContainerShow = A,Gone\nUsedItem = Key\n");
    auto& box = static_cast<CSpyItemContainer&>(item("Box"));
    EXPECT_EQ(box.GetShowNames(), (std::vector<std::string>{"A", "B", "C"})) << "blanks around names are trimmed";
    // An unknown name in a list is reported while the room is built.
    EXPECT_TRUE(log.contains("Container 'Lid' names no item 'Gone'")) << log.raw();
    frame();
    item("B").SetPlaceInInventory(true);
    item("B").SetVisible(false);
    EXPECT_FALSE(item("Lid").OnMouseClick()) << "locked";
    EXPECT_FALSE(item("A").IsVisible());
    EXPECT_TRUE(box.OnMouseClick());
    EXPECT_TRUE(item("A").IsVisible());
    // B's inventory flag stops the container from showing it.
    EXPECT_FALSE(item("B").IsVisible()) << "in an inventory: stays there";
    EXPECT_FALSE(item("C").IsVisible()) << "shown, then hidden";
}

TEST_F(ItemTest, ContainerNamesAreCutAtCommas) {
    const struct {
        const char* value;
        std::vector<std::string> names;
    } cases[] = {{"A,B", {"A", "B"}},
                 {"A, B", {"A", "B"}},
                 {" A ,\tB ", {"A", "B"}},
                 {"A,", {"A", ""}},
                 {"Kitchen:Cup", {"Kitchen:Cup"}}};
    // Names are split only at commas, with spaces and tabs trimmed; a trailing comma gives an
    // empty name, and colons are kept.
    for (const auto& c : cases) EXPECT_EQ(CSpyItemContainer::SplitNames(c.value), c.names) << c.value;
}

TEST_F(ItemTest, DoorsAndZoomRoomsForceTheirEffects) {
    build(rect("door") + rect("zoom"),
          "[Door]\nClass = Door\nObject = door\nHighlightOnMouseHover = 0\nUseRoom = Hall2\n"
          "[Zoom]\nClass = ZoomRoom\nObject = zoom\nMagicStars = 0\n");
    // The zoom room has no UseRoom key, so it gets a logged miss and an empty room name.
    EXPECT_TRUE(log.contains("aOptionsFile. Cannot find key \"UseRoom\"")) << log.raw();
    auto& zoom = static_cast<CSpyItemZoomRoom&>(item("Zoom"));
    EXPECT_EQ(zoom.GetZoomRoomName(), "");
    // MagicStars = 0 is overridden, because a zoom room always shows its stars.
    EXPECT_TRUE(zoom.IsMagicStars());
    EXPECT_EQ(zoom.GetClassName(), "ZoomRoom");
}

TEST_F(ItemTest, ObjectsMoveTogether) {
    build(rect("main", 100, 50) + rect("hover", 90, 50) + rect("#s_main", 104, 54) + rect("lone_h", 5, 5),
          "[Item]\nObject = main\nObjectOnMouseHover = hover\n[Lone]\nObjectOnMouseHover = lone_h\n");
    item("Item").SetCoord(D3DXVECTOR2(10, 20));
    CSpyObjManager& objects = manager->GetObjManager();
    // The hover object keeps its 10-pixel offset from the main object, so it lands at 10 − 10 = 0.
    EXPECT_EQ(objects.GetObject("hover")->GetCoord().x, 0.0f) << "keeps its 10 pixels";
    // The shadow keeps its (+4, +4) offset, so it lands at (14, 24).
    EXPECT_EQ(objects.GetObject("#s_main")->GetCoord().x, 14.0f);
    EXPECT_EQ(objects.GetObject("#s_main")->GetCoord().y, 24.0f);
    item("Lone").SetCoord(D3DXVECTOR2(7, 8));
    EXPECT_EQ(objects.GetObject("lone_h")->GetCoord().x, 7.0f) << "without a main object: exactly there";
    EXPECT_EQ(item("Lone").GetCoord().x, 0.0f);
    // With no main object, the item's own position and size stay at zero.
    EXPECT_EQ(item("Lone").GetWidth(), 0);
}

}  // namespace
