#pragma once

// A word machine of the demo's shape in the room "Hall" (160 x 120, the
// whole screen), made
// by the rooms manager from its class so that item references resolve by
// full name: seven rows ROW1 to ROW6 and THEME, the alphabet A to Z, three
// free letters, five found letters to a coin, and the tests of
// kTests (Test1: SPRING PENDULUM GEAR DIAL HANDS CHIME, theme CLOCK, free
// letters E, A and N). Every item is an 8 x 8 square but the count text;
// the font's glyphs are 6 high, so that the alphabet fits the screen. The
// generator is seeded; clicks and keys go through the input server.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/investigation/CPuzzleRoomKinds.h"
#include "game/puzzles/victimid/ComputerFixture.h"
#include "game/puzzles/wordmachine/cCapOJoePuzzleRoom.h"
#include "game/rooms/RoomPlayFixture.h"
#include "vorn/file/aFileServer.h"

namespace machine_test {

inline const char* const kMachineSounds[] = {
    "cupojoe_type_letter",       "cupojoe_token_putting",  "cupojoe_token_bonus",    "cupojoe_solve",
    "cupojoe_shuffling_letters", "cupojoe_5_free_letters", "cupojoe_close_msg",      "cupojoe_out_of_tockens",
    "cupojoe_lost",              "cupojoe_won"};

inline const std::string kGroupNames =
    "[GroupNames]\nNames = ROW1, ROW2, ROW3, ROW4, ROW5, ROW6, THEME\nchars = ABCDEFGHIJKLMNOPQRSTUVWXYZ\n"
    "OpenAtStartChars = 3\nwordsx = 2\nwordsdx = 70\nwordsy = 2, 12, 22, 34, 46\n";
inline const std::string kTests =
    "[Test1]\nROW1 = spring\nROW2 = pendulum\nROW3 = gear\nROW4 = dial\nROW5 = hands\nROW6 = chime\nTHEME = clock\n"
    "autoshowwords = ean\n"
    "[Test2]\nROW1 = harbour\nROW2 = new york\nROW3 = ship\nROW4 = quay\nROW5 = crane\nROW6 = rope\nTHEME = port\n"
    "disabledStartGenWords = OR\n"
    "[Test4]\nROW1 = a\nROW2 = b\nROW3 = c\nROW4 = d\nROW5 = e\nROW6 = f\nTHEME = g\n";
inline const std::string kOptions =
    "[Options]\nentertheme.x = 2\nentertheme.y = 96\nMoneyHole.moveSpeed = 100\nTicketHole.moveSpeed = 40\n"
    "SimpleTimer.time = 3\nSimpleTimer.count = 12\nnTargetTest = 0\nnSmblsToVinACoin = 5\nFindedSmblTime = 1.0\n"
    "Lights.y0 = 100\nLights.yN = 130\nLights.dy = 10\nLights.x1 = 140\nLights.x2 = 150\nLights.r = 4\n";

struct Place {
    const char* name;
    int x;
    int y;
    bool hidden;
};

// The machine's items, 8 x 8 each, inside the 160 x 120 screen; the menus'
// items start hidden as the data has them.
inline const std::vector<Place> kPlaces = {
    {"TICKET", 120, 100, true},       {"TICKET_HOLE", 120, 104, false},
    {"SOLVE", 2, 60, false},          {"SOLVE_PUSHED", 2, 60, true},
    {"SOLVE_DISABLED", 2, 60, true},  {"MONEY_HOLE", 60, 60, false},
    {"MONEY_HOLE_LEFT", 52, 60, false}, {"MONEY_HOLE_RIGHT", 68, 60, false},
    {"ENTER_TOKEN", 90, 58, false},   {"ENTER_TOKEN_SL1", 100, 58, false},
    {"ENTER_TOKEN_SL2", 110, 58, false}, {"ENTER_TOKEN_SL3", 120, 58, false},
    {"ENTER_TOKEN_SR1", 130, 58, false}, {"ENTER_TOKEN_SR2", 140, 58, false},
    {"ENTER_TOKEN_SR3", 150, 58, false}, {"MONEY1", 100, 110, true},
    {"DISABLED_SCREEN", 110, 110, true}, {"LIGHT", 150, 2, false},
    {"TEXT_BUY_A_LETTER", 2, 72, false}, {"TEXT_WORDS", 12, 72, false},
    {"TEXT_COMMON_THEME", 22, 72, false}, {"INPUT_MESSAGE", 90, 72, true},
    {"INPUT_STAR1", 100, 72, true},   {"INPUT_STAR2", 110, 72, true},
    {"INPUT_CAPTION", 120, 72, true}, {"INPUT_CAPTION1", 130, 72, true},
    {"BTN_CANCEL", 90, 84, true},     {"BTN_CANCEL_PRESSED", 90, 84, true},
    {"BTN_ENTER_SOLUTION", 110, 84, true}, {"BTN_ENTER_SOLUTION_PRESSED", 110, 84, true},
    {"BTN_CONCEDE_GAME", 90, 84, true}, {"BTN_CONCEDE_GAME_PRESSED", 90, 84, true},
    {"MESSAGE_MENU", 40, 96, true},   {"TEXT_TOKEN_BONUS", 50, 96, true},
    {"TEXT_5_FREE_LETTERS", 60, 96, true}, {"TEXT_OUT_OF_TOKENS", 70, 96, true},
    {"MAINWINDOW_CAPTION", 2, 108, false}, {"TOKEN1", 20, 108, true},
    {"TOKEN6", 30, 108, true},        {"CUP", 80, 108, false}};

class MachineTest : public rooms_test::RoomPlayTestOf<cCapOJoePuzzleRoom> {
protected:
    struct Point {
        int x;
        int y;
    };
    // Over no item: a click there only closes a message.
    static constexpr Point kBeside{85, 116};
    // A drop point over the slot's left cover.
    static constexpr Point kOverLeftCover{54, 62};

    using Base = rooms_test::RoomPlayTestOf<cCapOJoePuzzleRoom>;

    void SetUp() override {
        Base::SetUp();
        std::srand(7);
        vorn_test::makeDirs(dir / "fonts");
        vorn_test::run(dir / "fonts", "convert -size 32x32 xc:white PNG32:tex.png");
        std::string font = "[General]\nFormat16 = 4444\nFormat32 = 8888\nTexture = tex.png\nCharSpacing = 1\n[Charlist]\n";
        char code[8];
        for (int c = 0x20; c <= 0x5A; ++c) {
            std::snprintf(code, sizeof code, "%X", c);
            font += std::string(code) + " = 0 0 4 6 0 0\n";
        }
        dir.write("fonts/Font_CapOJoe.ini", font);
        aFileServer::instance()->setAssign("fonts", dir / "fonts/");
    }
    void TearDown() override {
        // The rooms manager owns the room.
        (void)hall.release();
        Base::TearDown();
    }

    // The machine made, built, reset and entered by Alice; `text` is the
    // room's text; `otherRooms` (lines of the rooms list, already written)
    // are loaded after it.
    void play(const std::string& sections = kGroupNames + kTests + kOptions,
              const std::string& text = "COUNTINFO \"Letters to the next coin: %d\"\n", bool enterIt = true,
              const std::string& otherRooms = "") {
        std::string objects, items;
        for (const Place& p : kPlaces) {
            const std::string object = computer_test::lower(p.name);
            objects += "[" + object + "]\nClass = image\nImage = sq\nX = " + std::to_string(p.x) +
                       "\nY = " + std::to_string(p.y) + "\n";
            items += "[" + std::string(p.name) + "]\nObject = " + object + "\n" + (p.hidden ? "Visible = 0\n" : "");
            // The coins are quest items, so that one paid out can be picked up.
            if (std::string(p.name) == "MONEY1") items += "IsQuestItem = 1\n";
        }
        objects += "[count_info]\nClass = text\nX = 40\nY = 84\nWidth = 40\nHeight = 8\n";
        items += "[COUNT_INFO]\nObject = count_info\n";
        writeRoom("Hall", "[Room]\nClass = CapOJoePuzzleRoom\n" + sections, 160, 120, objects, items);
        vorn_test::run(dir / "inv/Hall/Images", "convert -size 8x8 xc:white PNG32:sq.png");
        dir.write("inv/Hall/Images/_images.list", "background.png 8888 8888\nsq.png 8888 8888\n");
        dir.write("lang/Investigations/Case/Hall/room.txt", text);
        vorn_test::makeDirs(dir / "sounds");
        std::string list;
        auto addSound = [&](const std::string& name) {
            vorn_test::writeWav(dir / ("sounds/" + name + ".wav"), 44100, 1, vorn_test::constantFrames(1000, 8192));
            list += name + ".wav 1\n";
        };
        for (const char* name : kGlobalSounds) addSound(name);
        for (const char* name : kMachineSounds) addSound(name);
        dir.write("sounds/_sounds.list", list);
        res->GetSoundManager()->AddListToTask(dir / "sounds/_sounds.list", "");
        (void)hall.release();
        CPuzzleRoomKinds::EnterIntoRoomFactory();
        log.clear();
        load("Hall\n" + otherRooms);
        hall.reset(dynamic_cast<cCapOJoePuzzleRoom*>(&room("Hall")));
        ASSERT_NE(hall, nullptr) << log.raw();
        ASSERT_EQ(hall->GetState(), CRoomBase::kBuilt);
        for (int n = 2; n <= 29; ++n) alice.lines["MONEY" + std::to_string(n)].pick = true;
        if (enterIt) enter();
    }

    // A room "Workshop" of the base class whose items, 8 x 8 squares beside
    // one another, are named as given (for play's otherRooms).
    void writeWorkshop(const std::vector<std::string>& names) {
        std::string objects, items;
        int x = 0;
        for (const std::string& name : names) {
            const std::string object = computer_test::lower(name);
            objects += "[" + object + "]\nClass = image\nImage = sq\nX = " + std::to_string(x) + "\nY = 0\n";
            items += "[" + name + "]\nObject = " + object + "\nIsQuestItem = 1\n";
            x += 10;
        }
        writeRoom("Workshop", rooms_test::roomIni(), 64, 48, objects, items);
        vorn_test::run(dir / "inv/Workshop/Images", "convert -size 8x8 xc:white PNG32:sq.png");
        dir.write("inv/Workshop/Images/_images.list", "background.png 8888 8888\nsq.png 8888 8888\n");
    }

    cCapOJoePuzzleRoom& machine() { return *hall; }
    cInputSymbolsManager& slots() { return hall->GetSlots(); }

    // The shuffle run to its end (the free-letters panel shows).
    void settle(float dt = 0.1f) {
        for (int i = 0; i < 100 && machine().GetShuffleTimer().Running(); ++i) frame(dt);
        ASSERT_FALSE(machine().GetShuffleTimer().Running());
    }
    // Settled and the free-letters panel closed by a click beside it; TOKEN1
    // held in the inventory unless told (so that the player is never out of
    // means to pay).
    void ready(bool holdToken = true) {
        if (holdToken) alice.inventory.AddItem(&item("TOKEN1"));
        settle();
        click(kBeside.x, kBeside.y);
        ASSERT_FALSE(machine().GetMessages().menu.IsVisible());
    }
    // The screen point inside slot i of a row (a letter is H high, slots
    // 0.7 H apart, the alphabet's boxes 0.5 H wide).
    D3DXVECTOR2 slotPoint(const std::string& row, int i) {
        const D3DXVECTOR2 at = slots().GetGroupCoord(row);
        const float h = slots().GetFont().getSize() * slots().GetFont().getFontHeight();
        return D3DXVECTOR2(at.x + 0.7f * h * static_cast<float>(i) + 0.2f * h, at.y + 0.5f * h);
    }
    // A click on the middle of an item.
    void tap(CSpyItem& on) {
        click(static_cast<int>(on.GetCoord().x) + on.GetWidth() / 2, static_cast<int>(on.GetCoord().y) + on.GetHeight() / 2);
    }
    void clickAt(const D3DXVECTOR2& p) { click(static_cast<int>(p.x), static_cast<int>(p.y)); }
    // A click on the letter on the alphabet row.
    void pick(char letter) { clickAt(slotPoint(cCapOJoePuzzleRoom::mChars, letter - 'A')); }
    // A token or coin dropped with its top-left corner at the point.
    void drop(CSpyItem& what, int x, int y) {
        machine().SetItemOnCursor(&what, nullptr, nullptr);
        moveTo(x, y);
        frame(0);
        MacSetMouseButtons(1);
        frame(0);
        MacSetMouseButtons(0);
    }
    // Steps until the coin in flight has ended its roll.
    int roll(float dt = 0.05f) {
        int frames = 0;
        while (machine().GetCoinInFlight() != nullptr && frames < 1000) {
            frame(dt);
            ++frames;
        }
        return frames;
    }
    // One paid letter: a token rolled in, the bonus message (if any) left.
    void pay() {
        CSpyItem& token = item("TOKEN1");
        drop(token, kOverLeftCover.x, kOverLeftCover.y);
        roll();
    }
    void key(int code) {
        MacSetKeyDown(code, true);
        frame();
        MacSetKeyDown(code, false);
        frame();
    }
    // Types the word into the theme row, slot by slot through clicks; a
    // "." passes a slot over.
    void typeTheme(const std::string& word) {
        for (size_t i = 0; i < word.size(); ++i) {
            if (word[i] == '.') continue;
            clickAt(slotPoint("THEME", static_cast<int>(i)));
            key(computer_test::keyFor(static_cast<char>(word[i] | 0x20)));
        }
    }
    bool shown(const std::string& name) { return item(name).IsVisible(); }
    std::string mask(const std::string& row) { return slots().GetMaskForGroup(row); }
    std::vector<std::string> inventory() {
        std::vector<std::string> names;
        for (int n = 1; n <= 29; ++n)
            if (alice.inventory.IsItemExist("MONEY" + std::to_string(n))) names.push_back("MONEY" + std::to_string(n));
        return names;
    }
};

}  // namespace machine_test
