// The demo's Office played by clicks as Alice, with the game's personages
// manager and her scripts, on a screen of the game's size with the room
// where the investigation puts it: the locked safe, the hidden objects of
// her list, the lamp, the key into the inventory and onto the safe.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/investigation/CPersonage.h"
#include "game/investigation/CPersonagesManager.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/ItemPoints.h"
#include "game/rooms/RoomFixture.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyItemManager.h"
#include "platform/MacInput.h"
#include "vorn/audio/AudioTestSupport.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/file/aFileServer.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/input/aInputServer.h"

namespace {

const std::string kGameData = std::string(VORN_SOURCE_DIR) + "/data/GameData/";
const std::string kDemo = "investigations:Demo/";

class DemoOfficePlay : public rooms_test::RoomsTest {
protected:
    void SetUp() override {
        MacResetInput();
        RoomsTest::SetUp();
        // The game's screen, so that the mouse reaches every part of the room.
        res.reset();
        graph.reset();
        graph = std::make_unique<aGraphServer>(1024, 768, false, true, "office", 101, false, false);
        ASSERT_NE(graph->getDevice(), nullptr);
        res = std::make_unique<CResManager>();
        input = std::make_unique<aInputServer>();

        aFileServer::instance()->setAssign("investigations", kGameData + "Investigations/");
        aFileServer::instance()->setAssign("language", kGameData + "Language/English/");
        aFileServer::instance()->setAssign("sounds", kGameData + "Sounds/");
        res->GetSoundManager()->AddListToTask("sounds:_sounds.list", "");
        runQueue();
        // As the investigation loads and resets its rooms and personages.
        rooms = std::make_unique<CRoomsManager>();
        rooms->OneTimeInit(&manager, &gui);
        rooms->AddInvestigationRooms(kDemo, "Demo");
        runQueue();
        aOptionsFile definition(kDemo + "_investigation.ini");
        ASSERT_TRUE(manager.CreatePersonages(definition, nullptr, rooms.get()));
        manager.LoadInvestigationAI(kDemo, "Demo");
        rooms->AfterLoadInitForInvRooms(kDemo);
        std::srand(3);
        manager.Reset(false);
        rooms->ResetInvestigationRooms(kDemo);
        office = &room("Office");
        const aRect window(179, 0, 845, 768);
        office->SetScrCoord(D3DXVECTOR2(179, 0), &window);
        office->Entry("Demo", nullptr);
        alice = manager.GetCurrent();
        ASSERT_NE(alice, nullptr);
        frame(0);
    }
    void TearDown() override {
        input.reset();
        RoomsTest::TearDown();
        MacResetInput();
    }

    void frame(float dt = 0.02f) {
        input->readEvents();
        office->FrameMove(dt, false);
    }
    void press(int x, int y) {
        MacSetWindowMouse(x, y);
        MacSetMouseButtons(1);
        frame(0);
    }
    void release() {
        MacSetMouseButtons(0);
        frame(0);
    }
    // Where the item shows nearest to its middle, or (-1, -1).
    std::pair<int, int> pointOn(const std::string& name) {
        return vorn_test::pointOnItem(*office, office->GetItem(name));
    }
    void click(const std::string& name) {
        const auto [x, y] = pointOn(name);
        ASSERT_GE(x, 0) << name << " shows nowhere";
        press(x, y);
        release();
    }
    void landFlights() {
        for (int i = 0; i < 200 && !office->GetPickedISpyList().empty(); ++i) frame(0.05f);
        ASSERT_TRUE(office->GetPickedISpyList().empty());
    }
    bool playing(const std::string& name) { return res->GetSoundManager()->GetSound(name, "")->isPlaying(); }
    void silence() {
        for (const char* name : {"object_click_bad", "object_click_good", "pick_quest_item"})
            res->GetSoundManager()->GetSound(name, "")->stop();
    }
    bool visible(const std::string& name) { return office->GetItem(name)->IsVisible(); }

    vorn_test::PulledKit kit;
    std::unique_ptr<aInputServer> input;
    CPersonagesManager manager;
    CPersonage* alice = nullptr;
    CRoomBase* office = nullptr;
};

TEST_F(DemoOfficePlay, AliceFindsHerObjectsAndOpensTheSafeWithTheKey) {
    EXPECT_EQ(gui.roomTask, "Office:office_task");
    EXPECT_EQ(gui.messages, std::vector<std::string>{"Office:office_first"});

    // The shut safe: its bad-use line, no sound.
    click("Safe");
    EXPECT_EQ(gui.messages.back(), "Office:safe_locked");
    EXPECT_FALSE(playing("object_click_bad"));

    // Her hidden objects fly and each line is done as its flight ends.
    const std::vector<CFindItemsGroup>& lines = alice->GetRooms().at("Office").iSpyList;
    ASSERT_EQ(lines.size(), 5u);
    std::vector<std::string> drawn;
    for (const CFindItemsGroup& line : lines)
        for (const CFindItem& find : line.GetFindItems()) drawn.push_back(find.GetItemName());
    for (const std::string& name : drawn) {
        SCOPED_TRACE(name);
        silence();
        click(name);
        EXPECT_FALSE(visible(name));
        EXPECT_TRUE(playing("object_click_good"));
    }
    landFlights();
    for (const CFindItemsGroup& line : lines) EXPECT_TRUE(line.IsCompleted()) << line.GetTaskName();
    for (const std::string& name : drawn) EXPECT_TRUE(office->GetItem(name)->IsPlaceInInventory()) << name;
    // The one hidden object not on her list stays where it is.
    for (const char* name : {"Cup", "Pen", "Hat", "Magnifier", "Pipe"}) {
        if (std::find(drawn.begin(), drawn.end(), name) != drawn.end()) continue;
        silence();
        click(name);
        EXPECT_TRUE(visible(name)) << name;
        EXPECT_TRUE(playing("object_click_bad")) << name;
    }

    // The lamp lights, and then says that it is lit.
    click("Lamp");
    EXPECT_TRUE(visible("LampGlow"));
    EXPECT_EQ(gui.messages.back(), "Office:lamp_on");
    click("Lamp");
    EXPECT_EQ(gui.messages.back(), "Office:lamp_lit");

    // The key has only an about line: the room waits for its flight.
    click("Key");
    EXPECT_EQ(office->GetState(), CRoomBase::kPickFlight);
    EXPECT_FALSE(gui.panelEnabled);
    landFlights();
    EXPECT_EQ(office->GetState(), CRoomBase::kPicked);
    EXPECT_TRUE(gui.panelEnabled);
    office->PutPickedItemToInventory();
    CInventory& inventory = alice->GetInventory();
    ASSERT_TRUE(inventory.IsItemExist("Key"));

    // Taken from the strip and used on the safe: the safe opens in the
    // frame after the click.
    office->SetItemOnCursor(inventory.PopItem("Key"), nullptr, nullptr);
    CSpyItem* safe = office->GetItem("Safe");
    const auto [x, y] = pointOn("Safe");
    press(x, y);
    EXPECT_EQ(gui.messages.back(), "Office:key_used");
    EXPECT_TRUE(safe->IsLocked());
    EXPECT_EQ(office->GetItemOnCursor(), nullptr);
    release();
    EXPECT_FALSE(safe->IsLocked());
    EXPECT_TRUE(safe->IsWinActionSuccess());
    EXPECT_FALSE(visible("Safe"));
    EXPECT_TRUE(visible("SafeOpen"));
    EXPECT_TRUE(visible("Letter"));
    EXPECT_EQ(inventory.GetItemsCount(), 0u) << "the key vanished on use";
    EXPECT_EQ(office->GetState(), CRoomBase::kPlaying);
    // The letter came out by the safe's own step, not by a pick or a change
    // of personage: the hints point at it all the same.
    EXPECT_EQ(office->GetHintCandidates(), std::vector<std::string>{"Letter"});
    EXPECT_TRUE(office->IsEnableHintsBtn());

    for (const char* complaint : {"Not specification use item", "Error use item", "CRoomBase"})
        EXPECT_FALSE(log.contains(complaint)) << log.raw();
}

}  // namespace
