// The investigation's cheat keys, as the settings switch them on: Control+Z
// lists the room's items, a right click takes one off the list, a middle
// click writes a listed item's room and name into the item log beside the
// program's log.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/investigation/InvestigationRenderFixture.h"
#include "game/rooms/CRoomBase.h"
#include "platform/MacInput.h"

namespace {

using investigation_test::record;

constexpr int kControl = 59;
constexpr int kZ = 6;
constexpr int kQ = 12;

// Cup and Plate overlap between x 40 and 60 of the room; Hidden is not
// shown and #Marker is a helper item: neither is listed.
const char* const kObjects =
    "[cup]\nClass = image\nImage = cup\nX = 20\nY = 20\n"
    "[plate]\nClass = image\nImage = plate\nX = 40\nY = 20\n"
    "[spoon]\nClass = image\nImage = spoon\nX = 200\nY = 20\n"
    "[hidden]\nClass = image\nImage = spoon\nX = 300\nY = 20\n"
    "[marker]\nClass = image\nImage = spoon\nX = 300\nY = 100\n"
    "[key]\nClass = image\nImage = spoon\nX = 400\nY = 100\n";
const char* const kItems =
    "[Cup]\nObject = cup\n[Plate]\nObject = plate\n[Spoon]\nObject = spoon\n"
    "[Hidden]\nObject = hidden\nVisible = 0\n[#Marker]\nObject = marker\n"
    "[Key]\nObject = key\nIsQuestItem = 1\n";
// Alice may pick the key: Control+Q picks it for her.
const char* const kAliceLines = "[Key]\nUseTo = NONE\n";

class InvestigationCheats : public investigation_test::InvestigationRenderFixture {
protected:
    void SetUp() override {
        InvestigationRenderFixture::SetUp();
        settingsWith("EnableCheatKeys=1");
        writeCase(kObjects, kItems,
                  {{"cup", 40, 40, "white"}, {"plate", 40, 40, "yellow"}, {"spoon", 20, 20, "green"}},
                  {{"Office", 300, 200, "white"}}, kAliceLines);
        startPlay();
    }
    // One frame of input read and the cheat keys checked, as the end of a
    // play frame checks them.
    void frame() {
        input->readEvents();
        CInvestigationRenderProbe::CheckCheatKeys(investigation());
    }
    void controlZ() {
        MacSetKeyDown(kControl, true);
        frame();
        MacSetKeyDown(kZ, true);
        frame();
        MacSetKeyDown(kZ, false);
        MacSetKeyDown(kControl, false);
        frame();
    }
    // A press of the mouse button (1 right, 2 middle) at a point of the
    // room, in one frame, and its release in the next.
    void clickAt(CSpyItem& on, int dx, int dy, unsigned button) {
        const D3DXVECTOR2 at = on.GetCoord();
        MacSetWindowMouse(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
        frame();
        MacSetMouseButtons(1u << button);
        frame();
        MacSetMouseButtons(0);
        frame();
    }
    std::vector<std::string> listed() {
        std::vector<std::string> names;
        for (CSpyItem* i : investigation().GetListedItems()) names.push_back(i->GetName());
        return names;
    }
    std::string itemLog() {
        const std::string file = appDataDir() + "/items.log";
        return std::filesystem::exists(file) ? vorn_test::readFile(file) : std::string("(none)");
    }
};

TEST_F(InvestigationCheats, ControlZFillsTheListAndEmptiesItAgain) {
    controlZ();
    EXPECT_EQ(listed(), (std::vector<std::string>{"Cup", "Plate", "Spoon", "Key"}));
    controlZ();
    EXPECT_TRUE(listed().empty());
}

TEST_F(InvestigationCheats, ARoomChangeEmptiesTheList) {
    controlZ();
    ASSERT_FALSE(listed().empty());
    ASSERT_TRUE(loadRecord(record(5, 4, "", "Office", {})));
    frame();
    EXPECT_TRUE(listed().empty());
}

TEST_F(InvestigationCheats, NoKeyWorksUnlessTheSettingsEnableThem) {
    settingsWith("EnableCheatKeys=0");
    controlZ();
    EXPECT_TRUE(listed().empty());
}

TEST_F(InvestigationCheats, EachMiddleClickOnAListedItemWritesItsRoomAndName) {
    controlZ();
    clickAt(item("Spoon"), 5, 5, 2);
    EXPECT_EQ(itemLog(), "Room:Spoon\n") << "the first click opens the log and writes";
    clickAt(item("Spoon"), 5, 5, 2);
    clickAt(item("Cup"), 5, 5, 2);
    EXPECT_EQ(itemLog(), "Room:Spoon\nRoom:Spoon\nRoom:Cup\n");
    // Off the list, nothing is written.
    clickAt(item("Spoon"), 5, 5, 1);
    ASSERT_EQ(listed(), (std::vector<std::string>{"Cup", "Plate", "Key"}));
    clickAt(item("Spoon"), 5, 5, 2);
    EXPECT_EQ(itemLog(), "Room:Spoon\nRoom:Spoon\nRoom:Cup\n");
}

TEST_F(InvestigationCheats, ARightClickInsideTwoListedItemsTakesOffTheFirst) {
    controlZ();
    clickAt(item("Plate"), 10, 10, 1);
    EXPECT_EQ(listed(), (std::vector<std::string>{"Plate", "Spoon", "Key"}));
    // Outside every listed item, nothing changes.
    clickAt(item("Spoon"), 30, 30, 1);
    EXPECT_EQ(listed(), (std::vector<std::string>{"Plate", "Spoon", "Key"}));
}

TEST_F(InvestigationCheats, ControlQDoesWhatTheRoomAllowsAndAnItemInTheInventoryIsNotListed) {
    MacSetKeyDown(kControl, true);
    frame();
    MacSetKeyDown(kQ, true);
    frame();
    MacSetKeyDown(kQ, false);
    MacSetKeyDown(kControl, false);
    frame();
    EXPECT_TRUE(item("Key").IsPlaceInInventory());
    controlZ();
    EXPECT_EQ(listed(), (std::vector<std::string>{"Cup", "Plate", "Spoon"}));
}

}  // namespace
