#pragma once

// A room played by clicks: the room "Hall" (120 x 100, at the screen's
// top-left corner) written at test time with 16 x 16 square items, the
// global room sounds and two of its own, a played personage that answers
// from the test's table, and the mouse driven through the input server.
// Sounds run on a kit that mixes only when pulled, so a played sound stays
// playing until the test stops it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/rooms/CInvCards.h"
#include "game/rooms/CRoomBase.h"
#include "game/rooms/RoomFixture.h"
#include "game/scene/CSpyItem.h"
#include "platform/MacInput.h"
#include "vorn/audio/AudioTestSupport.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/input/aInputServer.h"

namespace rooms_test {

// The base room with its protected steps in reach of the tests.
class PlayRoom : public CRoomBase {
public:
    using CRoomBase::RenderPickedISpy;
    void SetHintItem(CSpyItem* item) { m_hintItem = item; }
    void SetInvCards(CInvCards* cards) { m_invCards = cards; }
    CRoomPersonage* ServedPersonage() const { return m_personage; }
};

// An object of the room: a 16 x 16 white square at (x, y); `keys` are
// more lines of its section ("ZoomY = 2\n" makes it 32 high).
struct Square {
    std::string name;
    int x;
    int y;
    std::string keys = "";
};

// The room is of the class Room (a puzzle room's tests play their own
// class); RoomPlayTest plays the base room.
template <class Room>
class RoomPlayTestOf : public RoomsTest {
protected:
    // Sounds every room takes from the global group, and the room's own.
    static constexpr const char* kGlobalSounds[] = {"object_click_bad",    "object_click_good", "pick_quest_item",
                                                    "pick_item_on_cursor", "found_clue",        "found_inv_card",
                                                    "message_appear"};
    static constexpr const char* kRoomSounds[] = {"thud", "clank", "chime"};

    void SetUp() override {
        MacResetInput();
        RoomsTest::SetUp();
        input = std::make_unique<aInputServer>();
    }
    void TearDown() override {
        hall.reset();
        input.reset();
        RoomsTest::TearDown();
        MacResetInput();
    }

    // Objects named after the items in lower case, each a 16 x 16 white
    // square at (x, y); `items` is the items.ini.
    void build(const std::vector<Square>& squares, const std::string& items, const std::string& roomKeys = "") {
        std::string objects;
        for (const Square& s : squares)
            objects += "[" + s.name + "]\nClass = image\nImage = sq\nX = " + std::to_string(s.x) +
                       "\nY = " + std::to_string(s.y) + "\n" + s.keys;
        writeRoom("Hall", roomIni(roomKeys), 120, 100, objects, items);
        vorn_test::run(dir / "inv/Hall/Images", "convert -size 16x16 xc:white PNG32:sq.png");
        dir.write("inv/Hall/Images/_images.list", "background.png 8888 8888\nsq.png 8888 8888\n");
        vorn_test::makeDirs(dir / "inv/Hall/Sounds");
        vorn_test::makeDirs(dir / "sounds");
        std::string list;
        for (const char* name : kRoomSounds) {
            vorn_test::writeWav(dir / ("inv/Hall/Sounds/" + std::string(name) + ".wav"), 44100, 1,
                                vorn_test::constantFrames(1000, 8192));
            list += std::string(name) + ".wav 1\n";
        }
        dir.write("inv/Hall/Sounds/_sounds.list", list);
        list.clear();
        for (const char* name : kGlobalSounds) {
            vorn_test::writeWav(dir / ("sounds/" + std::string(name) + ".wav"), 44100, 1,
                                vorn_test::constantFrames(1000, 8192));
            list += std::string(name) + ".wav 1\n";
        }
        dir.write("sounds/_sounds.list", list);
        res->GetSoundManager()->AddListToTask(dir / "sounds/_sounds.list", "");

        dir.write("inv/_rooms.list", "");
        dir.write("inv/_SharedRooms/_rooms.list", "");
        rooms = std::make_unique<CRoomsManager>();
        rooms->OneTimeInit(&personages, &gui);
        hall = std::make_unique<Room>();
        hall->OneTimeInit(rooms.get(), &personages, &gui);
        hall->CreateResLoadingLists("investigations:Hall/", "Hall", aOptionsFile("investigations:Hall/room.ini"),
                                    "language:Investigations/Case/Hall/");
        runQueue();
        hall->AfterLoadInit();
        ASSERT_EQ(hall->GetState(), CRoomBase::kBuilt);
    }
    // Reset, placed at the top-left corner and entered by the personage;
    // one still frame brings the items' locks up to date.
    void enter() {
        personages.currentPersonage = &alice;
        personages.current = &alice.inventory;
        hall->Reset();
        hall->SetScrCoord(D3DXVECTOR2(0, 0), nullptr);
        hall->Entry("Case", nullptr);
        frame(0);
        gui.messages.clear();
        alice.told.clear();
    }

    CSpyItem& item(const std::string& name) {
        CSpyItem* found = hall->GetItem(name);
        if (found == nullptr) throw std::runtime_error("no item " + name);
        return *found;
    }
    // The middle of an item's square.
    static int midX(CSpyItem& i) { return static_cast<int>(i.GetCoord().x) + 8; }
    static int midY(CSpyItem& i) { return static_cast<int>(i.GetCoord().y) + 8; }

    // One frame of the room after the input was read.
    CRoomBase::STATE frame(float dt = 0.02f, bool paused = false) {
        input->readEvents();
        return hall->FrameMove(dt, paused);
    }
    void moveTo(int x, int y) { MacSetWindowMouse(x, y); }
    // The left button goes down in one frame and up in the next.
    void click(int x, int y, float dt = 0.0f, bool paused = false) {
        MacSetWindowMouse(x, y);
        MacSetMouseButtons(1);
        frame(dt, paused);
        MacSetMouseButtons(0);
        frame(dt, paused);
    }
    void click(CSpyItem& on, float dt = 0.0f, bool paused = false) { click(midX(on), midY(on), dt, paused); }

    aSound* sound(const std::string& name) {
        aSoundManager* sounds = res->GetSoundManager();
        return sounds->IsSoundExist(name, "Hall") ? sounds->GetSound(name, "Hall") : sounds->GetSound(name, "");
    }
    // The names of the sounds playing now.
    std::vector<std::string> playing() {
        std::vector<std::string> names;
        for (const char* name : kGlobalSounds)
            if (sound(name)->isPlaying()) names.push_back(name);
        for (const char* name : kRoomSounds)
            if (sound(name)->isPlaying()) names.push_back(name);
        return names;
    }
    void silence() {
        for (const char* name : kGlobalSounds) sound(name)->stop();
        for (const char* name : kRoomSounds) sound(name)->stop();
    }

    vorn_test::PulledKit kit;
    std::unique_ptr<aInputServer> input;
    PersonageStandIn alice;
    std::unique_ptr<Room> hall;
};

using RoomPlayTest = RoomPlayTestOf<PlayRoom>;

}  // namespace rooms_test
