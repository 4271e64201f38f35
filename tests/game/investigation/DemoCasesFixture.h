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
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/investigation/CPersonagesManager.h"
#include "game/investigation/CPuzzleRoomKinds.h"
#include "game/rooms/CRoomBase.h"
#include "game/rooms/CRoomsManager.h"
#include "game/rooms/RoomFixture.h"
#include "game/save/SaveLoadSystem.h"
#include "game/shell/cMain.h"
#include "platform/MacInput.h"
#include "vorn/file/aFileServer.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/input/aInputServer.h"

namespace investigation_test {

class DemoCases : public rooms_test::RoomsTest {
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
        caseName = name;
        startAfresh();
    }
    void startAfresh() {
        std::srand(3);
        people->Reset(false);
        rooms->ResetInvestigationRooms("investigations:" + caseName + "/");
    }
    void enter(CRoomBase& room) {
        const aRect window(179, 0, 845, 768);
        room.SetScrCoord(D3DXVECTOR2(179, 0), &window);
        room.Entry(caseName, nullptr);
        frame(room);
    }
    void frame(CRoomBase& room, float dt = 0.05f) {
        input->readEvents();
        room.FrameMove(dt, false);
    }

    // The personages and the rooms saved into the file, as the game saves
    // them.
    void save(const std::string& file) {
        SaveLoadSystem system;
        system.BeginSave(file, SaveLoadSystem::SAVED_GAME_VERSION);
        system.SaveEntity(people.get());
        system.SaveEntity(rooms.get());
        ASSERT_TRUE(system.Finish());
    }
    // The file read back into them; the records refused (none when the
    // game goes on from it).
    std::vector<std::string> load(const std::string& file) {
        SaveLoadSystem system;
        EXPECT_TRUE(system.BeginLoad(file, SaveLoadSystem::SAVED_GAME_VERSION));
        EXPECT_TRUE(system.LoadEntity(people.get()));
        EXPECT_TRUE(system.LoadEntity(rooms.get()));
        std::vector<std::string> refused = system.GetRefusedRecords();
        system.Finish();
        return refused;
    }

    // The demo's data tree, a folder ending in "/".
    const std::string gameData;
    std::unique_ptr<aInputServer> input;
    std::unique_ptr<CPersonagesManager> people;
    std::string caseName;
};

}  // namespace investigation_test
