#pragma once

// Play over an investigation of several rooms, made by the test: rooms of
// plain colour with doors, close-ups and quest items of plain colour, and
// two personages, Alice and Bob, who may click every door and close-up.
// Rooms named "_GlobalMap", "Evidence_box" and "_InvestigationCards" are
// plain rooms here: the investigation finds them by their names.

#include <string>
#include <vector>

#include "game/play/PlayFixture.h"

namespace play_test {

// An item of a room, drawn as a rectangle of plain colour: a door
// ("Door"), a close-up ("ZoomRoom") or a plain item (class empty), leading
// to the room `target`.
struct RoomItem {
    std::string name;
    std::string itemClass;
    std::string target;
    int x;
    int y;
    std::string extra = "";  // further keys of its items.ini section
};

struct TestRoom {
    std::string name;
    int width;
    int height;
    std::vector<RoomItem> items;
    std::string aliceLines = "";  // further sections of Alice's lines
};

class InvestigationRoomsFixture : public PlayFixture {
protected:
    // The investigation "Case" with those rooms; `main` holds the keys of
    // the [Main] section, `personages` those of [Personages].
    void writeRooms(const std::vector<TestRoom>& rooms, const std::string& main,
                    const std::string& personages = "PersonagesList = Alice, Bob\nStartPersonages = Alice, Bob\n") {
        dir.write("inv/_investigations.list", "Case\n");
        dir.write("inv/_SharedRooms/_rooms.list", "");
        dir.write("inv/Case/_investigation.ini", "[Main]\n" + main + "[Personages]\n" + personages);
        std::string list;
        for (const TestRoom& room : rooms) {
            list += room.name + "\n";
            writeRoom(room);
        }
        dir.write("inv/Case/_rooms.list", list);
    }

    // Play from the main menu until the controller plays, or has gone back
    // to the main menu because the investigation could not start.
    void startPlayAnyState() {
        pressPlay();
        for (int i = 0; i < 500 && play->GetState() != CSpyMain::STATE_PLAYING &&
                        play->GetState() != CSpyMain::STATE_MAIN_MENU;
             ++i)
            step();
        ASSERT_TRUE(play->GetState() == CSpyMain::STATE_PLAYING || play->GetState() == CSpyMain::STATE_MAIN_MENU);
    }

    CRoomBase* roomNamed(const std::string& name) {
        CRoomBase* found = investigation().GetCurrentRoom();
        return found != nullptr && found->GetName() == name ? found : nullptr;
    }
    std::string currentRoomName() {
        CRoomBase* current = investigation().GetCurrentRoom();
        return current != nullptr ? current->GetName() : std::string("(none)");
    }
    std::vector<std::string> stackNames() {
        std::vector<std::string> names;
        for (CRoomBase* room : investigation().GetCloseUpStack()) names.push_back(room->GetName());
        return names;
    }
    // A click on a button of the side panel.
    void pressButton(const char* button) { click(widget("RorAzirInterface", button)); }
    // Whether the panel's button can be pressed: shown and enabled with
    // every widget above it (Back and Solve come and go, the others are
    // switched off).
    bool buttonEnabled(const char* button) {
        GUI::Widget* w = widget("RorAzirInterface", button);
        return w != nullptr && w->IsShown(false) && w->IsEnabled(false);
    }

private:
    void writeRoom(const TestRoom& room) {
        const std::string at = "inv/Case/" + room.name;
        dir.write(at + "/room.ini", "[Room]\nClass = RoomBase\n");
        std::string objects, items, alice = "[ROOM]\n";
        std::string list = "background.png 8888 8888\n";
        vorn_test::makeDirs(dir / (at + "/Images"));
        vorn_test::run(dir / (at + "/Images"), "convert -size " + std::to_string(room.width) + "x" +
                                                   std::to_string(room.height) + " xc:'#336699' PNG32:background.png");
        std::string pictures;
        for (const RoomItem& item : room.items) {
            const std::string object = "o_" + item.name;
            objects += "[" + object + "]\nClass = image\nImage = " + object + "\nX = " + std::to_string(item.x) +
                       "\nY = " + std::to_string(item.y) + "\n";
            items += "[" + item.name + "]\n";
            if (!item.itemClass.empty()) items += "Class = " + item.itemClass + "\nUseRoom = " + item.target + "\n";
            items += "Object = " + object + "\n" + item.extra;
            if (!item.itemClass.empty()) alice += "[" + item.name + "]\nUseTo = ONESELF\n";
            pictures += " \\( -size 20x20 xc:white -write PNG32:" + object + ".png +delete \\)";
            list += object + ".png 8888 8888\n";
        }
        if (!pictures.empty()) vorn_test::run(dir / (at + "/Images"), "convert xc:none" + pictures + " null:");
        dir.write(at + "/Images/_images.list", list);
        dir.write(at + "/objects.ini", objects);
        dir.write(at + "/items.ini", items);
        dir.write(at + "/Alice.ai", alice + room.aliceLines);
        dir.write(at + "/Bob.ai", alice + room.aliceLines);
    }
};

}  // namespace play_test
