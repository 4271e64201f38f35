#pragma once

// The demo's cases as the investigation builds them from a data tree: the
// rooms and the personages of a case, loaded, built and reset as a new game
// does, entered and stepped as play does, saved and read back as a saved
// game is. The data tree is the checkout's data/GameData, which the test
// names (only a source that names the checkout's path is given it), in
// English unless the test reads another (useData):
//
//   class DemoThing : public investigation_test::DemoCases {
//   protected:
//       DemoThing() : DemoCases(std::string(VORN_SOURCE_DIR) + "/data/GameData/") {}
//   };

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/events/CEventsContext.h"
#include "game/events/CSpyEventsManager.h"
#include "game/events/EChangePersonageInfo.h"
#include "game/events/EEventForItem.h"
#include "game/investigation/CPersonage.h"
#include "game/investigation/CPersonagesManager.h"
#include "game/investigation/CPuzzleRoomKinds.h"
#include "game/puzzles/kit/controls/cEditBox.h"
#include "game/puzzles/microfiche/cMicrofichePuzzleRoom.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomBase.h"
#include "game/rooms/CRoomsManager.h"
#include "game/rooms/ItemPoints.h"
#include "game/rooms/RoomFixture.h"
#include "game/save/SaveLoadSystem.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyItemManager.h"
#include "game/shell/cMain.h"
#include "platform/MacInput.h"
#include "vorn/file/aFileServer.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gui/EventArgs.h"
#include "vorn/input/aInputServer.h"

namespace investigation_test {

class DemoCases : public rooms_test::RoomsTest, public CEventsContext {
protected:
    explicit DemoCases(std::string demoData) : gameData(std::move(demoData)) {}

    void SetUp() override {
        MacResetInput();
        RoomsTest::SetUp();
        res.reset();
        graph.reset();
        graph = std::make_unique<aGraphServer>(1024, 768, false, true, "demo", 101, false, false);
        ASSERT_NE(graph->getDevice(), nullptr);
        input = std::make_unique<aInputServer>();
        useData(gameData, "English");
        CPuzzleRoomKinds::EnterIntoRoomFactory();
    }
    void TearDown() override {
        events.reset();
        rooms.reset();
        people.reset();
        input.reset();
        RoomsTest::TearDown();
        MacResetInput();
    }

    // The program's assigns over the data tree (a folder ending in "/") in
    // the language's folder, with resources of their own, as a new run of
    // the program reads them: the case open before is gone.
    void useData(const std::string& gameData, const std::string& language) {
        events.reset();
        rooms.reset();
        people.reset();
        caseName.clear();
        res.reset();
        res = std::make_unique<CResManager>();
        cMain::SetDataAssigns(*aFileServer::instance(), gameData, language);
        res->GetSoundManager()->AddListToTask("sounds:_sounds.list", "");
        runQueue();
    }

    // The case's rooms and personages, loaded and reset as the
    // investigation does.
    void open(const std::string& name) {
        const std::string folder = "investigations:" + name + "/";
        rooms.reset();
        people = std::make_unique<CPersonagesManager>();
        rooms = std::make_unique<CRoomsManager>();
        rooms->OneTimeInit(people.get(), &gui);
        rooms->AddInvestigationRooms(folder, name);
        runQueue();
        aOptionsFile definition(folder + "_investigation.ini");
        ASSERT_TRUE(people->CreatePersonages(definition, nullptr, rooms.get()));
        people->LoadInvestigationAI(folder, name);
        rooms->AfterLoadInitForInvRooms(folder);
        events = std::make_unique<CSpyEventsManager>();
        events->OneTimeInit(this);
        events->AddEvents(folder + "_events.ini");
        caseName = name;
        startAfresh();
    }
    void startAfresh() {
        std::srand(3);
        hiddenByEvents.clear();
        people->Reset(false);
        rooms->ResetInvestigationRooms("investigations:" + caseName + "/");
        events->Reset();
    }
    void enter(CRoomBase& room) {
        const aRect window(179, 0, 845, 768);
        room.SetScrCoord(D3DXVECTOR2(179, 0), &window);
        room.Entry(caseName, nullptr);
        playing = &room;
        frame(room);
    }
    // A frame of the room, then the case's events that fire.
    void frame(CRoomBase& room, float dt = 0.05f) {
        input->readEvents();
        room.FrameMove(dt, false);
        fireEvents();
    }

    // What the events ask of the investigation: the played close-up open,
    // no message up.
    const std::string& GetInvestigationName() const override { return caseName; }
    const std::string* GetCurrentRoomName() const override {
        return playing != nullptr ? &playing->GetName() : nullptr;
    }
    const std::string* GetCurrentPersonageName() const override {
        const CPersonage* current = people != nullptr ? people->GetCurrent() : nullptr;
        return current != nullptr ? &current->GetName() : nullptr;
    }
    bool IsItemInCurrentInventory(const std::string& item) const override {
        CPersonage* current = people != nullptr ? people->GetCurrent() : nullptr;
        return current != nullptr && current->GetInventory().IsItemExist(item);
    }
    bool IsCloseUpOpen() const override { return true; }
    bool IsMessageShown() const override { return false; }
    const CRoomItemsFinder* GetRoomItems() const override { return rooms.get(); }
    const CEventPersonage* GetEventPersonage(const std::string& name) const override {
        return people != nullptr ? people->GetPersonage(name) : nullptr;
    }
    // The events that fire now, with the investigation's reactions to the
    // kinds that change the rooms' play: an item shown or hidden, and a
    // personage's lines (a deed done strikes the item's task lines, as
    // found, used and clicked). The others (lines, sparkles, a place
    // finished) change nothing here.
    void fireEvents() {
        while (CSpyEventBase* event = events->CheckForEvent()) {
            event->MarkPast();
            if (const auto* forItem = dynamic_cast<const SpyEvents::EEventForItem*>(event)) {
                const auto& data = forItem->GetEventItemData();
                if (CSpyItem* hidden = sceneItem(data.hideItem)) {
                    hidden->SetVisible(false);
                    hiddenByEvents.insert(hidden);
                }
                if (CSpyItem* shown = sceneItem(data.showItem)) {
                    shown->SetVisible(true);
                    hiddenByEvents.erase(shown);
                }
            } else if (const auto* change = dynamic_cast<const SpyEvents::EChangePersonageInfo*>(event)) {
                const auto& data = change->GetChangePersInfoData();
                CPersonage* personage =
                    data.personage.empty() ? people->GetCurrent() : people->GetPersonage(data.personage);
                if (personage == nullptr) continue;
                CPersonage::Key key;
                CRoomItemsFinder::ExtractRoomAndItemNames(data.item, key.first, key.second);
                personage->TakeInfoChange(key, data.typeInfo, data.newInfo);
                if (playing != nullptr && key.first == playing->GetName()) playing->OnChangePersonage();
            }
        }
    }
    CSpyItem* sceneItem(const std::string& fullName) const {
        std::string room, item;
        CRoomItemsFinder::ExtractRoomAndItemNames(fullName, room, item);
        return fullName.empty() ? nullptr : rooms->FindItemInRoom(room, item);
    }

    // The played personage carries a thing in, as play would have her
    // carry it ("room:item").
    void carry(const char* name) {
        CSpyItem* item = rooms->GetItemFromRoom(name);
        ASSERT_NE(item, nullptr) << name;
        item->SetPlaceInInventory(true);
        people->GetCurrentInventory()->AddItem(item);
    }
    CSpyItem* own(CRoomBase& room, const std::string& name) { return room.GetSpyItemManager().FindItem(name); }
    bool shown(CRoomBase& room, const std::string& name) {
        const CSpyItem* item = own(room, name);
        return item != nullptr && item->IsVisible();
    }
    // A click (the button down in one frame, up in the next) where the
    // room's item shows nearest to its middle.
    void click(CRoomBase& room, const std::string& name) {
        CSpyItem* item = own(room, name);
        ASSERT_NE(item, nullptr) << name;
        const std::pair<int, int> found = vorn_test::pointOnItem(room, item);
        ASSERT_GE(found.first, 0) << name << " shows nowhere";
        MacSetWindowMouse(found.first, found.second);
        MacSetMouseButtons(1);
        frame(room);
        MacSetMouseButtons(0);
        frame(room);
    }
    // A quest item clicked, picked after its flight and put away as its
    // dialog's Continue does.
    void take(CRoomBase& room, const std::string& name) {
        click(room, name);
        for (int i = 0; i < 200 && room.GetPickedItem() == nullptr; ++i) frame(room);
        ASSERT_NE(room.GetPickedItem(), nullptr) << name;
        EXPECT_EQ(room.GetPickedItem()->GetName(), name);
        room.PutPickedItemToInventory();
        frame(room);
    }
    // Solve, pressed again while the room plays on, until it is won. A
    // picked thing is put away as its dialog's Continue does, and a room
    // that sends the player elsewhere is entered again.
    void solve(CRoomBase& room) {
        for (int i = 0; i < 2000 && !room.IsWon(); ++i) {
            if (i % 20 == 0) room.SolvePuzzle();
            frame(room);
            if (room.GetPickedItem() != nullptr) room.PutPickedItemToInventory();
            if (!room.GetNameJumpedRoom().empty() || !room.GetNameZoomedArea().empty()) enter(room);
        }
    }
    // The microfilm reader's index asked for two words, one in each box,
    // as Return sends them.
    void searchTheIndex(cMicrofichePuzzleRoom& reader, const char* first, const char* second) {
        std::list<cEditBox>& boxes = reader.GetSearch().GetBoxes().Get();
        ASSERT_EQ(boxes.size(), 2u);
        boxes.front().SetText(first);
        boxes.back().SetText(second);
        reader.HandleOnEnter(GUI::EventArgs());
        ASSERT_TRUE(reader.GetSearch().IsSearched());
    }
    void frames(CRoomBase& room, int count) {
        for (int i = 0; i < count; ++i) frame(room);
    }

    // The personages, the rooms and the events saved into the file, as the
    // game saves them.
    void save(const std::string& file) {
        SaveLoadSystem system;
        system.BeginSave(file, SaveLoadSystem::SAVED_GAME_VERSION);
        system.SaveEntity(people.get());
        system.SaveEntity(rooms.get());
        system.SaveEntity(events.get());
        ASSERT_TRUE(system.Finish());
    }
    // The file read back into them; the records refused (none when the
    // game goes on from it).
    std::vector<std::string> load(const std::string& file) {
        SaveLoadSystem system;
        EXPECT_TRUE(system.BeginLoad(file, SaveLoadSystem::SAVED_GAME_VERSION));
        EXPECT_TRUE(system.LoadEntity(people.get()));
        EXPECT_TRUE(system.LoadEntity(rooms.get()));
        EXPECT_TRUE(system.LoadEntity(events.get()));
        std::vector<std::string> refused = system.GetRefusedRecords();
        system.Finish();
        return refused;
    }

    // The demo's data tree, a folder ending in "/".
    const std::string gameData;
    std::unique_ptr<aInputServer> input;
    std::unique_ptr<CPersonagesManager> people;
    std::unique_ptr<CSpyEventsManager> events;
    // The room entered last, the one the events see as current.
    CRoomBase* playing = nullptr;
    // The items an event hid and no event has shown since.
    std::set<CSpyItem*> hiddenByEvents;
    std::string caseName;
};

}  // namespace investigation_test
