// The demo's rooms beyond the study, read as files from data/GameData: the
// workshop and its close-ups (two special rooms, three puzzles), the evidence
// box, the town map and the clue board. Their classes are made elsewhere, so the rooms are checked by
// what their files promise each other: every object's picture is in its
// room's image list and on disk, every item's object exists, every name an
// item, a room setting or a personage line gives is an item of that room,
// and the sounds and cards the rooms look up by name are there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/investigation/CPuzzleRoomKinds.h"
#include "game/rooms/CRoomBase.h"
#include "game/rooms/CRoomFactory.h"
#include "game/rooms/RoomFixture.h"
#include "vorn/file/aFileServer.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/gfx/aFontFile.h"

namespace {

namespace fs = std::filesystem;

const std::string kGameData = std::string(VORN_SOURCE_DIR) + "/data/GameData/";
const std::string kInvestigations = kGameData + "Investigations/";
const std::string kLocalized = kGameData + "Language/English/Investigations/";

// The first word of every line of a resource list.
std::set<std::string> listNames(const fs::path& file) {
    std::set<std::string> names;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const size_t end = line.find_first_of(" \t\r");
        if (!line.empty()) names.insert(line.substr(0, end));
    }
    return names;
}

std::string stem(const std::string& file) { return file.substr(0, file.rfind('.')); }

// The width and height of a PNG, from its header.
std::pair<uint32_t, uint32_t> pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    auto be = [&](int at) {
        return (uint32_t(head[at]) << 24) | (uint32_t(head[at + 1]) << 16) | (uint32_t(head[at + 2]) << 8) |
               head[at + 3];
    };
    return {be(16), be(20)};
}

std::vector<std::string> sections(aOptionsFile& file) {
    std::vector<std::string> out;
    for (file.firstSection(); !file.isEndOfSections(); file.nextSection()) out.push_back(file.getCurrentSectionName());
    return out;
}

// The texts of a localized text file by key (lines KEY "text"), the
// escaped line feeds left as written.
std::map<std::string, std::string> texts(const fs::path& file) {
    std::map<std::string, std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const size_t open = line.find('"'), close = line.rfind('"');
        if (open == std::string::npos || close <= open) continue;
        EXPECT_TRUE(
            out.emplace(line.substr(0, line.find_first_of(" \t")), line.substr(open + 1, close - open - 1)).second)
            << file << ": " << line;
    }
    return out;
}

std::list<std::string> listOf(aOptionsFile& file, const std::string& section, const std::string& key) {
    std::list<std::string> out;
    if (file.isKeyExist(section, key)) file.getList(&out, section, key);
    return out;
}

class DemoCaseRoomsData : public rooms_test::RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        aFileServer::instance()->setAssign("investigations", kInvestigations);
        aFileServer::instance()->setAssign("language", kGameData + "Language/English/");
    }

    // A room folder's files, read once: its items by name (with the keys
    // the checks need), its objects, its pictures and sounds.
    struct Room {
        std::string folder;
        std::map<std::string, std::map<std::string, std::string>> items;
        std::set<std::string> objects;
        std::set<std::string> images;
        std::set<std::string> sounds;
    };

    Room read(const std::string& folder) {
        Room room;
        room.folder = folder;
        const fs::path at = kInvestigations + folder;
        for (const std::string& image : listNames(at / "Images/_images.list")) {
            EXPECT_TRUE(fs::exists(at / "Images" / image)) << folder << ": " << image;
            room.images.insert(stem(image));
        }
        if (fs::exists(at / "Sounds/_sounds.list"))
            for (const std::string& sound : listNames(at / "Sounds/_sounds.list")) {
                EXPECT_TRUE(fs::exists(at / "Sounds" / sound)) << folder << ": " << sound;
                room.sounds.insert(stem(sound));
            }
        EXPECT_TRUE(room.images.count("background")) << folder;
        // The pictures with words on them, from the room's localized list.
        const fs::path localized = kLocalized + folder;
        if (fs::exists(localized / "_images.list"))
            for (const std::string& image : listNames(localized / "_images.list")) {
                EXPECT_TRUE(fs::exists(localized / image)) << folder << ": " << image;
                EXPECT_TRUE(room.images.insert(stem(image)).second) << folder << ": " << image << " twice";
            }

        aOptionsFile animations;
        const bool animated = fs::exists(at / "animations.ini");
        if (animated) animations.load("investigations:" + folder + "/animations.ini");
        aOptionsFile objects("investigations:" + folder + "/objects.ini");
        for (const std::string& name : sections(objects)) {
            SCOPED_TRACE(folder + ": object " + name);
            room.objects.insert(name);
            const std::string kind = objects.get(name, "Class");
            if (kind == "image") {
                EXPECT_TRUE(room.images.count(objects.get(name, "Image")));
            } else if (kind == "text") {
                // A text shows nothing without a font of the GUI scripts.
                EXPECT_TRUE(fs::exists(kGameData + "Language/English/Fonts/" + objects.get(name, "Font") + ".ini"));
            } else {
                EXPECT_EQ(kind, "animation");
                EXPECT_TRUE(animated);
                // The animation named like the object, and its inventory
                // form, cut from pictures of the list.
                for (const std::string& anim : {name, name + "_icon"}) {
                    EXPECT_TRUE(animated && animations.goSectionByName(anim)) << anim;
                    if (animated && animations.goSectionByName(anim)) {
                        EXPECT_TRUE(room.images.count(animations.get(anim, "TextureName"))) << anim;
                    }
                }
            }
        }
        aOptionsFile items("investigations:" + folder + "/items.ini");
        for (const std::string& name : sections(items)) {
            items.goSectionByName(name);
            for (items.firstKeyInCurrentSection(); !items.isEndOfKeysInCurrentSection();
                 items.nextKeyInCurrentSection())
                room.items[name][items.getCurrentKeyNameInCurrentSection()] =
                    items.getCurrentKeyValueInCurrentSection();
            EXPECT_TRUE(room.objects.count(room.items[name]["Object"])) << folder << ": item " << name;
        }
        for (const auto& [name, keys] : room.items)
            for (const char* key : {"ContainerShow", "ContainerHide"})
                if (keys.count(key)) {
                    std::list<std::string> names;
                    aOptionsFile::keyToStringList(&names, keys.at(key));
                    for (const std::string& shown : names) EXPECT_TRUE(room.items.count(shown)) << name << " " << shown;
                }
        return room;
    }

    // A room's files by the room's name, read at the first call.
    Room& files(const std::string& room) {
        if (!rooms_.count(room))
            rooms_[room] = read(room == "_GlobalMap" || room == "_InvestigationCards" ? room : "Demo/" + room);
        return rooms_[room];
    }

    bool hasItem(const std::string& room, const std::string& item) { return files(room).items.count(item) != 0; }

    // Whether a line is among a room's texts (its items' and its own): a
    // message is looked up in the texts of the room it shows in.
    static bool saysIn(const std::string& room, const std::string& key) {
        const std::string folder = kLocalized + (room == "_GlobalMap" ? room : "Demo/" + room) + "/";
        return texts(folder + "items.txt").count(key) != 0 || texts(folder + "room.txt").count(key) != 0;
    }

    // A personage's script of a room: every item section names an item of
    // the room, every list of the room section names items of it, every use
    // target names an item of its room, and the line of a successful use is
    // among the texts of the room where the use happens.
    void checkScript(const std::string& file, const std::string& room) {
        SCOPED_TRACE(file);
        aOptionsFile script("investigations:" + file);
        for (const std::string& section : sections(script)) {
            if (section == "ROOM") {
                for (const char* key : {"QuestItemsToFind", "MustClickItems", "MustUseItems"})
                    for (const std::string& item : listOf(script, section, key))
                        EXPECT_TRUE(hasItem(room, item)) << key << " " << item;
                continue;
            }
            EXPECT_TRUE(hasItem(room, section)) << section;
            if (!script.isKeyExist(section, "UseTo")) continue;
            const std::string target = script.get(section, "UseTo");
            const size_t colon = target.find(':');
            if (colon == std::string::npos) {
                EXPECT_TRUE(target == "ONESELF" || target == "NONE") << section << " " << target;
            } else {
                EXPECT_TRUE(hasItem(target.substr(0, colon), target.substr(colon + 1))) << section << " " << target;
            }
            if (script.isKeyExist(section, "SuccessApply") && colon != std::string::npos) {
                const std::string line = script.get(section, "SuccessApply");
                EXPECT_TRUE(saysIn(target.substr(0, colon), line)) << section << " " << line;
            }
        }
    }

    std::map<std::string, Room> rooms_;
};

TEST_F(DemoCaseRoomsData, EveryPictureItemAndScriptLineOfTheNewRoomsIsThere) {
    for (const char* room : {"Workshop", "zoom_ClockFace", "zoom_Plans", "zoom_ClockCase", "zoom_TileBox",
                             "zoom_Terminal", "zoom_WordMachine", "Evidence_box", "_GlobalMap", "_InvestigationCards"})
        EXPECT_FALSE(files(room).items.empty()) << room;
    for (const char* room :
         {"Workshop", "zoom_ClockFace", "zoom_Plans", "zoom_ClockCase", "zoom_TileBox", "zoom_Terminal"})
        checkScript(std::string("Demo/") + room + "/Alice.ai", room);
    checkScript("Demo/GlobalMap.AI/Alice.ai", "_GlobalMap");

    // Each room of the investigation has a folder, each listed room its
    // size: the workshop a whole scene, its close-ups smaller.
    const std::set<std::string> listed = listNames(kInvestigations + "Demo/_rooms.list");
    for (const char* room :
         {"Office", "zoom_Desk", "Evidence_box", "Workshop", "zoom_ClockFace", "zoom_Plans", "zoom_ClockCase"})
        EXPECT_TRUE(listed.count(room)) << room;
    EXPECT_FALSE(aOptionsFile("investigations:Demo/_investigation.ini").isKeyExist("Main", "StartRoom"))
        << "play starts on the map, so that the study is entered from it";
    // The zoom items and the map's doors lead to rooms of the investigation.
    // A close-up whose room class is not built yet is left out of the list
    // and its zoom item hidden; once the class is there, both must be in.
    CPuzzleRoomKinds::EnterIntoRoomFactory();
    for (const auto& [name, keys] : files("Workshop").items) {
        if (!keys.count("UseRoom")) continue;
        const std::string target = keys.at("UseRoom");
        if (listed.count(target)) continue;
        SCOPED_TRACE(name + " leads to the unlisted " + target);
        EXPECT_EQ(keys.count("Visible") ? keys.at("Visible") : "1", "0");
        const std::string className = aOptionsFile("investigations:Demo/" + target + "/room.ini").get("Room", "Class");
        EXPECT_EQ(std::unique_ptr<CRoomBase>(CRoomFactory::Create(className)), nullptr) << className;
    }
    // The map is shared by both cases: a door leads to a room of one of
    // them, or to a room still to come, and then no personage may use it.
    const std::set<std::string> listedLater = listNames(kInvestigations + "Demo2/_rooms.list");
    for (const auto& [name, keys] : files("_GlobalMap").items) {
        EXPECT_EQ(keys.at("Class"), "Door") << name;
        const std::string& target = keys.at("UseRoom");
        if (listed.count(target) || listedLater.count(target)) continue;
        for (const char* script : {"investigations:Demo/GlobalMap.AI/Alice.ai", "investigations:Demo2/GlobalMap.AI/Tovah.ai"})
            EXPECT_FALSE(aOptionsFile(script).isKeyExist(name, "UseTo")) << name << " leads to the unlisted " << target;
    }
    EXPECT_TRUE(files("_GlobalMap").sounds.count("cursor_hover_icon"));
    EXPECT_TRUE(files("zoom_ClockFace").sounds.count("sand_cleaning"));
    EXPECT_TRUE(files("zoom_Plans").sounds.count("clock_tick_loop"));
    // A puzzle's own clicks come after the ordinary ones, so each puzzle
    // room taps softly on a wrong click, with a sound of its own.
    std::set<std::string> taps;
    for (const char* room : {"zoom_ClockCase", "zoom_TileBox", "zoom_Terminal", "zoom_WordMachine"}) {
        aOptionsFile ini("investigations:Demo/" + std::string(room) + "/room.ini");
        EXPECT_TRUE(files(room).sounds.count(ini.get("Room", "SoundOnBadClick"))) << room;
        EXPECT_TRUE(taps.insert(ini.get("Room", "SoundOnBadClick")).second) << room;
    }
    for (const char* sound : {"heartbox_figure_move", "heartbox_open"})
        EXPECT_TRUE(files("zoom_TileBox").sounds.count(sound)) << sound;
    EXPECT_TRUE(log.lines().empty()) << log.raw();
}

TEST_F(DemoCaseRoomsData, ThePuzzleCloseUpsHoldWhatTheirOptionsName) {
    // The clock's case: the pendulum leads back and shows the drawer, which
    // is shut until then; Alice may set the pendulum going and says so.
    aOptionsFile clockCase("investigations:Demo/zoom_ClockCase/room.ini");
    EXPECT_EQ(clockCase.get("Room", "Class"), "BackMooverPuzzle");
    const std::string back = clockCase.get("Options", "BackItem"), shown = clockCase.get("Options", "ShowItem");
    EXPECT_EQ(back, "PENDULUM");
    EXPECT_EQ(shown, "DRAWER_OPEN");
    ASSERT_TRUE(hasItem("zoom_ClockCase", back));
    ASSERT_TRUE(hasItem("zoom_ClockCase", shown));
    EXPECT_EQ(files("zoom_ClockCase").items[shown]["Visible"], "0");
    aOptionsFile alice("investigations:Demo/zoom_ClockCase/Alice.ai");
    EXPECT_EQ(alice.get(back, "UseTo"), "ONESELF");
    EXPECT_FALSE(alice.get(back, "ClickUse").empty()) << "the ordinary click says a line, not the wrong-click sound";
    aOptionsFile workshop("investigations:Demo/Workshop/Alice.ai");
    for (const char* zoom : {"ClockCase", "TileBox"}) EXPECT_EQ(workshop.get(zoom, "UseTo"), "ONESELF") << zoom;

    // The tile box: a tile for every cell of its grid, a winning set of
    // tiles that leaves a corner for the empty cell, the box and the card
    // hidden until the win.
    aOptionsFile tiles("investigations:Demo/zoom_TileBox/room.ini");
    EXPECT_EQ(tiles.get("Room", "Class"), "PiatnashkiRoom");
    const int rows = aOptionsFile::toInt(tiles.get("Options", "rows"));
    const int cols = aOptionsFile::toInt(tiles.get("Options", "cols"));
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(cols, 3);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c)
            EXPECT_TRUE(hasItem("zoom_TileBox", "CELL" + std::to_string(r) + std::to_string(c))) << r << c;
    const std::list<std::string> win = listOf(tiles, "Options", "win_order");
    EXPECT_EQ(win, (std::list<std::string>{"12", "21", "22", "23", "32"}));
    for (const std::string& cell : win) EXPECT_TRUE(hasItem("zoom_TileBox", "CELL" + cell)) << cell;
    for (const char* key : {"win_box", "win_card"}) {
        const std::string item = tiles.get("Options", key);
        ASSERT_TRUE(hasItem("zoom_TileBox", item)) << key;
        EXPECT_EQ(files("zoom_TileBox").items[item]["Visible"], "0") << key;
    }
    EXPECT_EQ(files("zoom_TileBox").items[tiles.get("Options", "win_card")]["IsQuestItem"], "1");
    EXPECT_TRUE(log.lines().empty()) << log.raw();
}

TEST_F(DemoCaseRoomsData, TheSpecialRoomsFindTheNamesTheyLookFor) {
    // The cleaning room: its dirt layers, the sand over the mark, and the
    // brush from the workshop, an animation of a few frames.
    aOptionsFile clock("investigations:Demo/zoom_ClockFace/room.ini");
    EXPECT_EQ(clock.get("Room", "Class"), "RoomCleaning");
    const std::list<std::string> dirt = listOf(clock, "Clearing", "ClearingItems");
    EXPECT_EQ(dirt, (std::list<std::string>{"Dust1", "Dust2"}));
    for (const std::string& item : dirt) EXPECT_TRUE(hasItem("zoom_ClockFace", item)) << item;
    for (const char* item : {"SAND", "TATU"}) EXPECT_TRUE(hasItem("zoom_ClockFace", item)) << item;
    aOptionsFile clockObjects("investigations:Demo/zoom_ClockFace/objects.ini");
    EXPECT_EQ(clockObjects.get("sand", "AlphaClick"), "255") << "the brush reaches the mark through the sand";
    ASSERT_TRUE(hasItem("Workshop", "BRUSH"));
    aOptionsFile anims("investigations:Demo/Workshop/animations.ini");
    std::list<int> rect;
    aOptionsFile::keyToIntList(&rect, anims.get("brush", "RectFirstSprite"));
    ASSERT_EQ(rect.size(), 4u);
    const int frames = aOptionsFile::toInt(anims.get("brush", "FramesCount"));
    EXPECT_GE(frames, 3) << "the close-up holds the brush on frame 2";
    const auto [stripWidth, stripHeight] = pngSize(kInvestigations + "Demo/Workshop/Images/brush_frames.png");
    EXPECT_EQ(stripWidth, static_cast<uint32_t>(*std::next(rect.begin(), 2) * frames));
    EXPECT_EQ(stripHeight, static_cast<uint32_t>(rect.back()));
    EXPECT_NE(aOptionsFile::toInt(anims.get("brush", "AnimMode")) & 1, 0) << "it scrubs for as long as it is held";

    // The cursor shower: the lens's big picture and the ticking item.
    aOptionsFile plans("investigations:Demo/zoom_Plans/room.ini");
    EXPECT_EQ(plans.get("Room", "Class"), "CursorRoomShower");
    EXPECT_TRUE(hasItem("Workshop", "Lens"));
    EXPECT_TRUE(hasItem("zoom_Plans", plans.get("CursorShower", "Lens")));
    EXPECT_TRUE(hasItem("zoom_Plans", plans.get("Options", "Item")));
    EXPECT_TRUE(files("zoom_Plans").sounds.count(plans.get("Options", "Sound")));
    EXPECT_EQ(files("zoom_Plans").items["LensBig"]["Visible"], "0");

    // The evidence box holds the seven pieces, all hidden, each a quest item
    // of the room it is found in, and nothing else: the wire, the prize
    // ticket and the bracket clock's note and key too, which Alice says she
    // keeps.
    EXPECT_EQ(aOptionsFile("investigations:Demo/Evidence_box/room.ini").get("Room", "Class"), "EvidenceBox");
    const std::map<std::string, std::string> foundIn = {
        {"Letter", "Office"}, {"Watch", "zoom_Desk"}, {"Ticket", "Office"}, {"REPORT", "zoom_Fax"},
        {"TICKET", "zoom_WordMachine"}, {"CLOCK_NOTE", "zoom_ClockCase"}, {"CLOCK_KEY", "zoom_ClockCase"}};
    ASSERT_TRUE(hasItem("Evidence_box", "Letter"));
    EXPECT_EQ(files("Evidence_box").items.size(), foundIn.size());
    for (const auto& [item, room] : foundIn) {
        SCOPED_TRACE(item);
        ASSERT_TRUE(files("Evidence_box").items.count(item));
        EXPECT_EQ(files("Evidence_box").items[item]["Visible"], "0");
        aOptionsFile source("investigations:Demo/" + room + "/items.ini");
        EXPECT_EQ(source.get(item, "IsQuestItem"), "1");
    }

    // The clue board: each card's thumbnail on a page with an open marker,
    // page buttons for that page, and the card's picture beside the list.
    EXPECT_EQ(aOptionsFile("investigations:_InvestigationCards/room.ini").get("Room", "Class"), "InvCards");
    ASSERT_TRUE(hasItem("_InvestigationCards", "ICO_Ticket"));
    for (const auto& [name, keys] : files("_InvestigationCards").items) {
        if (name.rfind("ICO_", 0) == 0) {
            SCOPED_TRACE(name);
            EXPECT_EQ(keys.at("IsQuestItem"), "1");
            EXPECT_EQ(keys.at("Visible"), "0");
            EXPECT_TRUE(files("_InvestigationCards").items.count(keys.at("Group") + "_OPENED"));
            EXPECT_TRUE(fs::exists(kInvestigations + "_InvestigationCards/Images/InvCards/" + name.substr(4) + ".jng"));
        } else if (keys.count("UserData")) {
            EXPECT_TRUE(files("_InvestigationCards").items.count(keys.at("UserData") + "_OPENED")) << name;
        }
    }
    // The page is open from the start: a card found shows on the board at
    // once, without a click on the page's tab.
    EXPECT_EQ(files("_InvestigationCards").items["Case_OPENED"].count("Visible"), 0u);
    EXPECT_EQ(files("_InvestigationCards").items["PageCase"]["ContainerShow"], "Case_OPENED");
    EXPECT_EQ(files("_InvestigationCards").items["CLOSE_Case"]["ContainerHide"], "Case_OPENED");
    EXPECT_TRUE(log.lines().empty()) << log.raw();
}

// The records terminal: every item its screens are built from, laid out so
// that no button of a screen hides another and each tick marks its own
// button's row; the lines the room says; answers the edit box can take
// (at most 12 of the characters it inserts), the same ones the papers'
// lines give the player; the papers quest items of the workshop.
TEST_F(DemoCaseRoomsData, TheTerminalHoldsItsScreensAndAnswersThePapersGive) {
    aOptionsFile ini("investigations:Demo/zoom_Terminal/room.ini");
    EXPECT_EQ(ini.get("Room", "Class"), "CrimeSearcherRoom");
    for (const char* item : {"SUBMIT",
                             "ESCAPE",
                             "ID_REPORT",
                             "EDITBOXTEXT",
                             "CHECK_VICKID",
                             "CHECK_LUPN",
                             "CHECK_LUN",
                             "CHECK_CIDB",
                             "CHECK_EN",
                             "CHECK_CMP",
                             "BTN_VICTIMID",
                             "BTN_VICTIMID_GRAYED",
                             "BTN_LOOKPHONE",
                             "BTN_LOOKNAME",
                             "BTN_CHECK_ID_DATA_BASE",
                             "BTN_ENTER_NAME",
                             "BTN_CHECK_MISSING_PERSONS",
                             "CAPTION_CRIME_COMPUTER",
                             "CAPTION_VICTIMIDREPORT",
                             "CAPT_ENTER_NAME",
                             "CAPT_ENTER_PHONE",
                             "FIND_DLG",
                             "TESTWINDOW",
                             "MESSAGE",
                             "FINGERPRINTS_MENU",
                             "PROGRESS_BACK",
                             "PERSON_NOT_FOUND",
                             "PROFILE_TITLE",
                             "ANSWERDLG",
                             "PHONE1",
                             "TWO_NUMBERS",
                             "MOVIE_DETECTOR"})
        EXPECT_TRUE(hasItem("zoom_Terminal", item)) << item;
    for (const char* sound : {"pc_button_mouseclick", "pc_button_mouseover", "pc_type_symbol", "pc_result_complete"})
        EXPECT_TRUE(files("zoom_Terminal").sounds.count(sound)) << sound;
    // What no menu of the room ever hides starts hidden: the replaced
    // button, the screens the room swaps out, the cards and the lamp.
    for (const char* item :
         {"BTN_VICTIMID", "TESTWINDOW", "CAPT_ENTER_PHONE", "PHONE1", "TWO_NUMBERS", "MOVIE_DETECTOR"})
        EXPECT_EQ(files("zoom_Terminal").items[item]["Visible"], "0") << item;
    aOptionsFile objects("investigations:Demo/zoom_Terminal/objects.ini");
    for (const char* item : {"FIND_DLG", "EDITBOXTEXT"})
        EXPECT_EQ(objects.get(files("zoom_Terminal").items[item]["Object"], "Class"), "text") << item;

    // The buttons shown together, each rectangle apart from the others.
    struct Box {
        std::string item;
        int x0, y0, x1, y1;
    };
    auto box = [&](const std::string& item) {
        const std::string object = files("zoom_Terminal").items[item]["Object"];
        const std::string image = objects.get(object, "Image");
        const auto [w, h] = pngSize(kLocalized + "Demo/zoom_Terminal/" + image + ".png");
        const int x = aOptionsFile::toInt(objects.get(object, "X")), y = aOptionsFile::toInt(objects.get(object, "Y"));
        return Box{item, x, y, x + static_cast<int>(w), y + static_cast<int>(h)};
    };
    const std::vector<std::vector<std::string>> screens = {
        {"BTN_VICTIMID_GRAYED", "BTN_LOOKNAME", "BTN_LOOKPHONE"},
        {"BTN_ENTER_NAME", "BTN_CHECK_MISSING_PERSONS", "BTN_CHECK_ID_DATA_BASE", "ESCAPE"},
        {"SUBMIT", "ESCAPE"},
        {"PERSON_NOT_FOUND", "ESCAPE"}};
    for (const auto& screen : screens)
        for (size_t i = 0; i < screen.size(); ++i)
            for (size_t j = i + 1; j < screen.size(); ++j) {
                const Box a = box(screen[i]), b = box(screen[j]);
                EXPECT_TRUE(a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0) << a.item << " " << b.item;
            }
    // Each tick in the box before its own button's row (the check mark is
    // 30 x 30): a tick on another row would mark the other search done.
    const std::pair<const char*, const char*> ticks[] = {{"CHECK_VICKID", "BTN_VICTIMID_GRAYED"},
                                                         {"CHECK_LUN", "BTN_LOOKNAME"},
                                                         {"CHECK_LUPN", "BTN_LOOKPHONE"},
                                                         {"CHECK_EN", "BTN_ENTER_NAME"},
                                                         {"CHECK_CMP", "BTN_CHECK_MISSING_PERSONS"},
                                                         {"CHECK_CIDB", "BTN_CHECK_ID_DATA_BASE"}};
    for (const auto& [tick, button] : ticks) {
        const std::string object = files("zoom_Terminal").items[tick]["Object"];
        const int x = aOptionsFile::toInt(objects.get(object, "X")), y = aOptionsFile::toInt(objects.get(object, "Y"));
        const Box row = box(button);
        EXPECT_TRUE(y >= row.y0 && y + 30 <= row.y1 && x + 30 <= row.x0) << tick << " beside " << button;
    }

    // The answers, and the lines of the papers that give them.
    const std::map<std::string, std::string> room = texts(kLocalized + "Demo/zoom_Terminal/room.txt");
    auto text = [&](const std::string& key) { return room.count(key) ? room.at(key) : std::string(); };
    for (const char* key : {"TRUE_NAME1", "TRUE_NAME2", "TRUE_NAME3", "TRUE_PHONE1", "TRUE_PHONE2", "TRUE_PHONE3"}) {
        SCOPED_TRACE(key);
        const std::string answer = text(key);
        EXPECT_FALSE(answer.empty());
        EXPECT_LE(answer.size(), 12u) << answer;
        const bool phone = std::string(key).find("PHONE") != std::string::npos;
        for (const char c : answer)
            EXPECT_TRUE(phone ? std::isdigit(static_cast<unsigned char>(c)) != 0
                              : std::isalnum(static_cast<unsigned char>(c)) != 0 || c == ' ' || c == '.')
                << answer;
    }
    for (int i = 1; i <= 10; ++i) EXPECT_FALSE(text("NameRes" + std::to_string(i)).empty()) << i;
    for (const char* key :
         {"MSG_PHONE2INFO", "MSG_PHONE3INFO", "MSG_ABOUTNAME", "MSG_ABOUTPHONE", "MSG_ABOUTPHONE2", "MSG_ABOUTPHONE3",
          "MSG_ABOUTPHONE4", "MSG_NAME_DONE", "MSG_NUMBER_WAITS", "MSG_NUMBERS_DONE"})
        EXPECT_FALSE(text(key).empty()) << key;

    aOptionsFile alice("investigations:Demo/Workshop/Alice.ai");
    EXPECT_EQ(alice.get("Terminal", "UseTo"), "ONESELF");
    EXPECT_EQ(files("Workshop").items["Terminal"]["UseRoom"], "zoom_Terminal");
    const std::map<std::string, std::string> workshop = texts(kLocalized + "Demo/Workshop/items.txt");
    const std::map<std::string, std::vector<std::string>> papers = {
        {"INFORMATION", {text("TRUE_NAME1"), text("TRUE_PHONE1")}},
        {"PHONE_NUMBER", {text("TRUE_PHONE2"), text("TRUE_PHONE3")}}};
    for (const auto& [paper, answers] : papers) {
        SCOPED_TRACE(paper);
        ASSERT_TRUE(hasItem("Workshop", paper));
        EXPECT_EQ(files("Workshop").items[paper]["IsQuestItem"], "1");
        EXPECT_EQ(alice.get(paper, "UseTo").rfind("zoom_Terminal:", 0), 0u);
        const std::string about =
            workshop.count(alice.get(paper, "About")) ? workshop.at(alice.get(paper, "About")) : "";
        for (const std::string& answer : answers) EXPECT_NE(about.find(answer), std::string::npos) << about;
    }
    EXPECT_TRUE(log.lines().empty()) << log.raw();
}

// The word machine: every item its room looks up by name, hidden where the
// room shows it; puzzles whose rows fit the glass in the machine's letter
// font and whose free letters can all be drawn; the sounds it plays and the
// texts it shows; the tokens of the workshop and the coins it pays out,
// which Alice may put into its slot.
TEST_F(DemoCaseRoomsData, TheWordMachineHoldsWhatItsRoomLooksUp) {
    const std::string room = "zoom_WordMachine";
    aOptionsFile ini("investigations:Demo/zoom_WordMachine/room.ini");
    EXPECT_EQ(ini.get("Room", "Class"), "CapOJoePuzzleRoom");
    std::vector<std::string> named = {"TICKET",
                                      "TICKET_HOLE",
                                      "SOLVE",
                                      "SOLVE_PUSHED",
                                      "SOLVE_DISABLED",
                                      "MONEY_HOLE",
                                      "MONEY_HOLE_LEFT",
                                      "MONEY_HOLE_RIGHT",
                                      "ENTER_TOKEN",
                                      "MONEY1",
                                      "DISABLED_SCREEN",
                                      "LIGHT",
                                      "COUNT_INFO",
                                      "TEXT_BUY_A_LETTER",
                                      "TEXT_WORDS",
                                      "TEXT_COMMON_THEME",
                                      "MAINWINDOW_CAPTION"};
    const std::vector<std::string> hidden = {"INPUT_MESSAGE",
                                             "INPUT_STAR1",
                                             "INPUT_STAR2",
                                             "INPUT_CAPTION",
                                             "INPUT_CAPTION1",
                                             "BTN_CANCEL",
                                             "BTN_CANCEL_PRESSED",
                                             "BTN_ENTER_SOLUTION",
                                             "BTN_ENTER_SOLUTION_PRESSED",
                                             "BTN_CONCEDE_GAME",
                                             "BTN_CONCEDE_GAME_PRESSED",
                                             "MESSAGE_MENU",
                                             "TEXT_TOKEN_BONUS",
                                             "TEXT_5_FREE_LETTERS",
                                             "TEXT_OUT_OF_TOKENS",
                                             "DISABLED_SCREEN",
                                             "SOLVE_PUSHED",
                                             "SOLVE_DISABLED",
                                             "MONEY1",
                                             "TICKET"};
    for (const char* side : {"SL", "SR"})
        for (int i = 1; i <= 3; ++i) named.push_back(std::string("ENTER_TOKEN_") + side + std::to_string(i));
    named.insert(named.end(), hidden.begin(), hidden.end());
    for (const std::string& item : named) EXPECT_TRUE(hasItem(room, item)) << item;
    for (const std::string& item : hidden) EXPECT_EQ(files(room).items[item]["Visible"], "0") << item;
    // Paid-out coins are clones of MONEY1 and the ticket is taken: both
    // must be things a click picks up.
    for (const char* item : {"MONEY1", "TICKET"}) EXPECT_EQ(files(room).items[item]["IsQuestItem"], "1") << item;
    for (const char* sound : {"cupojoe_type_letter", "cupojoe_token_putting", "cupojoe_token_bonus", "cupojoe_solve",
                              "cupojoe_shuffling_letters", "cupojoe_5_free_letters", "cupojoe_close_msg",
                              "cupojoe_out_of_tockens", "cupojoe_lost", "cupojoe_won"})
        EXPECT_TRUE(files(room).sounds.count(sound)) << sound;

    // A picture item's rectangle in the close-up, from its object.
    aOptionsFile objects("investigations:Demo/zoom_WordMachine/objects.ini");
    struct Box {
        float x0, y0, x1, y1;
    };
    auto box = [&](const std::string& item) {
        const std::string object = files(room).items[item]["Object"], image = objects.get(object, "Image");
        const fs::path own = kInvestigations + "Demo/zoom_WordMachine/Images/" + image + ".png";
        const auto [w, h] =
            pngSize(fs::exists(own) ? own : fs::path(kLocalized + "Demo/zoom_WordMachine/" + image + ".png"));
        const float x = static_cast<float>(aOptionsFile::toInt(objects.get(object, "X")));
        const float y = static_cast<float>(aOptionsFile::toInt(objects.get(object, "Y")));
        return Box{x, y, x + static_cast<float>(w), y + static_cast<float>(h)};
    };

    // The letters: in a close-up at zoom 1 the slots draw the font at size
    // 1, so a slot is the font's height H high and 0.7 H apart; no glyph
    // may be wider than that pitch, or neighbours overlap.
    aFontFile font;
    ASSERT_TRUE(font.load(kGameData + "Language/English/Fonts/Font_CapOJoe.ini"));
    const float h = font.height, pitch = 0.7f * h, slot = 0.65f * h;
    for (const auto& [code, glyph] : font.chars) EXPECT_LE(glyph.rect.w, pitch) << code;
    const std::string alphabet = ini.get("GroupNames", "chars");
    for (const char c : alphabet) EXPECT_TRUE(font.chars.count(static_cast<uint16_t>(c))) << c;

    // The rows: seven names, five y values, every test giving each row a
    // word the font draws, and every word inside the glass (the sheen
    // DISABLED_SCREEN covers it).
    const std::list<std::string> names = listOf(ini, "GroupNames", "Names");
    ASSERT_EQ(names.size(), 7u);
    std::list<int> ys;
    aOptionsFile::keyToIntList(&ys, ini.get("GroupNames", "wordsy"));
    ASSERT_EQ(ys.size(), 5u);
    const std::vector<float> y(ys.begin(), ys.end());
    const float x = std::stof(ini.get("GroupNames", "wordsx")), dx = std::stof(ini.get("GroupNames", "wordsdx"));
    const Box glass = box("DISABLED_SCREEN");
    auto fits = [&](float left, float top, size_t letters, const Box& in) {
        const float right = left + pitch * static_cast<float>(letters - 1) + slot;
        return letters == 0 || (left >= in.x0 && right <= in.x1 && top >= in.y0 && top + 1.2f * h <= in.y1);
    };
    EXPECT_TRUE(fits(x, y[4], alphabet.size(), glass)) << "the alphabet row";
    const int freeLetters = aOptionsFile::toInt(ini.get("GroupNames", "OpenAtStartChars"));
    const Box entry = box("INPUT_MESSAGE");
    const float themeX = std::stof(ini.get("Options", "entertheme.x")),
                themeY = std::stof(ini.get("Options", "entertheme.y"));
    int tests = 0;
    for (; ini.goSectionByName("Test" + std::to_string(tests + 1)); ++tests) {
        const std::string test = "Test" + std::to_string(tests + 1);
        SCOPED_TRACE(test);
        std::set<char> letters;
        int row = 0;
        for (const std::string& name : names) {
            const std::string word = ini.get(test, name);
            EXPECT_FALSE(word.empty()) << name;
            for (const char c : word) {
                EXPECT_TRUE(c == ' ' || alphabet.find(c) != std::string::npos) << word;
                if (c != ' ') letters.insert(c);
            }
            if (row < 6)
                EXPECT_TRUE(fits(x + (row < 3 ? 0 : dx), y[row % 3], word.size(), glass)) << word;
            else {
                EXPECT_TRUE(fits(x, y[3], word.size(), glass)) << word;
                EXPECT_TRUE(fits(themeX, themeY, word.size(), entry)) << word << " in the entry panel";
            }
            ++row;
        }
        // The free letters are drawn until OpenAtStartChars of them are
        // found: there must be that many outside disabledStartGenWords.
        const std::string disabled =
            ini.isKeyExist(test, "disabledStartGenWords") ? ini.get(test, "disabledStartGenWords") : "";
        for (const char c : disabled) letters.erase(c);
        EXPECT_GE(static_cast<int>(letters.size()), freeLetters);
    }
    EXPECT_GE(tests, 2) << "the shuffle shows a different puzzle at each step";
    const int target = aOptionsFile::toInt(ini.get("Options", "nTargetTest"));
    EXPECT_TRUE(target >= 0 && target < tests) << target;
    // The first puzzle's fixed free letters are all found and none is in its
    // theme, so it starts with an empty theme row.
    const std::string shown = ini.get("Test1", "autoshowwords"), theme = ini.get("Test1", names.back());
    EXPECT_EQ(static_cast<int>(shown.size()), freeLetters);
    for (const char c : shown) {
        EXPECT_EQ(theme.find(c), std::string::npos) << c;
        bool found = false;
        for (const std::string& name : names) found = found || ini.get("Test1", name).find(c) != std::string::npos;
        EXPECT_TRUE(found) << c;
    }
    EXPECT_GT(std::stof(ini.get("Options", "Lights.dy")), 0.0f);
    EXPECT_LT(std::stof(ini.get("Options", "Lights.y0")), std::stof(ini.get("Options", "Lights.yN")));

    // The count text takes one integer and nothing else; the messages.
    const std::map<std::string, std::string> text = texts(kLocalized + "Demo/zoom_WordMachine/room.txt");
    ASSERT_TRUE(text.count("COUNTINFO"));
    const std::string count = text.at("COUNTINFO");
    EXPECT_EQ(std::count(count.begin(), count.end(), '%'), 1) << count;
    EXPECT_NE(count.find("%d"), std::string::npos) << count;
    for (const char* key : {"MSG_HaveACap", "MSG_NotFindSymbols", "MSG_NoManey", "MSG_WRONGANSWER", "MSG_LOST"})
        EXPECT_TRUE(text.count(key)) << key;

    // The workshop: the machine's zoom item and three tokens for its slot;
    // the coins it clones go into the slot too, and the ticket is evidence.
    EXPECT_EQ(files("Workshop").items["WordMachine"]["UseRoom"], room);
    aOptionsFile workshop("investigations:Demo/Workshop/Alice.ai");
    EXPECT_EQ(workshop.get("WordMachine", "UseTo"), "ONESELF");
    for (int i = 1; i <= 3; ++i) {
        const std::string token = "TOKEN" + std::to_string(i);
        EXPECT_EQ(files("Workshop").items[token]["IsQuestItem"], "1") << token;
        EXPECT_EQ(workshop.get(token, "UseTo"), room + ":MONEY_HOLE") << token;
    }
    aOptionsFile alice("investigations:Demo/zoom_WordMachine/Alice.ai");
    for (const std::string& section : sections(alice)) {
        SCOPED_TRACE(section);
        if (section == "ROOM") continue;  // the room's own lines: its task
        if (section.rfind("MONEY", 0) == 0) {
            const int n = aOptionsFile::toInt(section.substr(5));
            EXPECT_TRUE(n >= 2 && n <= 29);
            EXPECT_EQ(alice.get(section, "UseTo"), room + ":MONEY_HOLE");
        } else {
            EXPECT_TRUE(hasItem(room, section));
        }
    }
    for (int n = 2; n <= 29; ++n) EXPECT_TRUE(alice.isKeyExist("MONEY" + std::to_string(n), "UseTo")) << n;
    EXPECT_EQ(alice.get("TICKET", "ClickUse"), "EVIDENCE");
    EXPECT_TRUE(log.lines().empty()) << log.raw();
}

}  // namespace
