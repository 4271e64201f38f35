#pragma once

// Play run in-process as the game runs it, without the shell around it: the
// play controller with its investigation, rooms, personages and in-game
// interface, a loading screen and the options dialog, on the shell's plain
// GUI script with every play dialog, on a device that keeps each presented
// frame. The investigation "Case" (made by the
// test) has one room, "Room", 450 x 200 with a plain background, which the
// investigation centres right of the side panel, and one personage, Alice.
// Each frame reads the input, steps the controller and draws it.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/ShellFixture.h"
#include "game/front/CDialogOptions.h"
#include "game/front/CResLoader.h"
#include "game/investigation/CInvestigation.h"
#include "game/play/CSpyMain.h"
#include "game/profiles/Profile.h"
#include "game/rooms/CRoomBase.h"
#include "game/scene/CSpyItem.h"
#include "platform/MacInput.h"
#include "vorn/file/aFileServer.h"
#include "vorn/gfx/CapturedFrame.h"
#include "vorn/gfx/aGraphServer.h"

namespace play_test {

// A picture of the room's: an object of the room's own images.
struct Picture {
    std::string name;
    int width;
    int height;
    std::string colour;
};

class PlayFixture : public game_test::ShellFixture {
protected:
    void SetUp() override {
        aGraphServer::s_createAdapter = [](UINT) -> IDirect3D8* {
            return new gfx_test::AdapterMaking<gfx_test::CapturingDevice>;
        };
        ShellFixture::SetUp();
        aGraphServer::s_createAdapter = &Direct3DCreate8;
        settingsWith("");
        aFileServer::instance()->setAssign("investigations", dir.path() + "/inv/");
        // The loading screen first, then the game's script, as the shell
        // loads them.
        loader = std::make_unique<CResLoader>();
        loader->OneTimeInit();
        loadScript();
        options = std::make_unique<CDialogOptions>();
        options->OneTimeInit();
    }
    void TearDown() override {
        play.reset();
        options.reset();
        loader.reset();
        ShellFixture::TearDown();
    }

    // The investigation with its room: the pictures, the objects and items
    // (an objects.ini and an items.ini), Alice's lines for the room's items
    // and the room's texts.
    void writeInvestigation(const std::vector<Picture>& pictures, const std::string& objects,
                            const std::string& items, const std::string& aliceLines, const std::string& texts) {
        dir.write("inv/_investigations.list", "Case\n");
        dir.write("inv/_SharedRooms/_rooms.list", "");
        dir.write("inv/Case/_investigation.ini",
                  "[Main]\nStartRoom = Room\n[Personages]\nPersonagesList = Alice\nStartPersonages = Alice\n");
        dir.write("inv/Case/_rooms.list", "Room\n");
        dir.write("inv/Case/Room/room.ini", "[Room]\nClass = RoomBase\n");
        dir.write("inv/Case/Room/objects.ini", objects);
        dir.write("inv/Case/Room/items.ini", items);
        dir.write("inv/Case/Room/Alice.ai", "[ROOM]\n" + aliceLines);
        dir.write("Investigations/Case/Room/room.txt", texts);
        vorn_test::makeDirs(dir / "inv/Case/Room/Images");
        std::string list = "background.png 8888 8888\n";
        vorn_test::run(dir / "inv/Case/Room/Images", "convert -size 450x200 xc:'#336699' PNG32:background.png");
        for (const Picture& p : pictures) {
            vorn_test::run(dir / "inv/Case/Room/Images", "convert -size " + std::to_string(p.width) + "x" +
                                                             std::to_string(p.height) + " xc:'" + p.colour +
                                                             "' PNG32:" + p.name + ".png");
            list += p.name + ".png 8888 8888\n";
        }
        dir.write("inv/Case/Room/Images/_images.list", list);
    }

    // Play from the main menu: steps until the investigation plays (the
    // loading screen in between).
    void startPlay() {
        pressPlay();
        for (int i = 0; i < 500 && play->GetState() != CSpyMain::STATE_PLAYING; ++i) step();
        ASSERT_EQ(play->GetState(), CSpyMain::STATE_PLAYING);
        ASSERT_EQ(investigation().GetState(), CInvestigation::STATE_ROOM_PLAY);
        ASSERT_NE(investigation().GetCurrentRoom(), nullptr);
    }

    // The investigation with a pen and a box: a quest item that Alice keeps
    // without a word, which flies off to the inventory while the room plays
    // on.
    void writePenInvestigation() {
        writeInvestigation({{"pen", 16, 16, "yellow"}, {"box", 30, 30, "gray"}},
                           "[pen]\nClass = image\nImage = pen\nX = 60\nY = 20\n"
                           "[box]\nClass = image\nImage = box\nX = 300\nY = 20\n",
                           "[Pen]\nObject = pen\nIsQuestItem = 1\n[Box]\nObject = box\n", "[Pen]\nUseTo = Room:Box\n",
                           "");
    }

    // The controller (a new one) set up as the shell does at its start, in
    // the main menu.
    void makeController() {
        play.reset();
        play = std::make_unique<CSpyMain>();
        play->OneTimeInit(options.get());
        play->CreateResLoadingLists();
        play->AfterLoadInit();
        play->Reset();
        ASSERT_EQ(play->GetState(), CSpyMain::STATE_MAIN_MENU);
    }
    // The controller made and set up as the shell does at its start, and
    // the main menu's Play pressed.
    void pressPlay() {
        makeController();
        play->ContinuePlay();
    }

    // One frame of the program: the input, the controller's step, its
    // drawing.
    void step(float dt = 0.02f) {
        input->readEvents();
        play->FrameMove(dt);
        if (graph->beginScene()) {
            play->Render();
            graph->endScene();
        }
    }
    void advance() override { step(); }

    CInvestigation& investigation() { return play->GetInvestigation(); }
    CPlayGameGui& gui() { return play->GetInterface(); }
    CRoomBase& room() { return *investigation().GetCurrentRoom(); }
    CSpyItem& item(const std::string& name) {
        CSpyItem* found = room().GetItem(name);
        if (found == nullptr) throw std::runtime_error("no item " + name);
        return *found;
    }
    // A left click in the middle of a scene item: down in one frame, up in
    // the next.
    void clickItem(CSpyItem& on) {
        const D3DXVECTOR2 at = on.GetCoord();
        MacSetWindowMouse(static_cast<int>(at.x) + on.GetWidth() / 2, static_cast<int>(at.y) + on.GetHeight() / 2);
        step();
        MacSetMouseButtons(1);
        step();
        MacSetMouseButtons(0);
        step();
    }
    // Frames until the widget shows (at most a few).
    void stepUntilShown(GUI::Widget* w) {
        ASSERT_NE(w, nullptr);
        for (int i = 0; i < 5 && !w->IsShown(true); ++i) step();
        ASSERT_TRUE(w->IsShown(true));
    }
    // The colour (0xRRGGBB) at a screen point of a frame drawn now.
    uint32_t drawnAt(int x, int y) {
        if (!graph->beginScene()) return 0xDEAD;
        play->Render();
        graph->endScene();
        const gfx_test::Rgba p = gfx_test::presentedAt(x, y);
        return (static_cast<uint32_t>(p.r) << 16) | (static_cast<uint32_t>(p.g) << 8) | static_cast<uint32_t>(p.b);
    }
    // How often a text occurs in the captured log.
    size_t countInLog(const std::string& line) const {
        const std::string text = log->raw();
        size_t n = 0;
        for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
        return n;
    }
    // The saved game of the current player, and its path in the real file
    // system.
    std::string savedGame() const { return Profile::Current.GetFileName(); }
    std::string savedGameFile() const { return aFileServer::instance()->manglePath(savedGame()); }

    std::unique_ptr<CResLoader> loader;
    std::unique_ptr<CDialogOptions> options;
    std::unique_ptr<CSpyMain> play;
};

}  // namespace play_test
