#pragma once

// A police computer's room "Hall" (120 x 100) written at test time with
// every item of its screen as a 16 x 16 square, seven to a row, 17 pixels
// apart from (2, 2), in the order of kScreenItems and then the test's own;
// "EDITBOXTEXT" and "FIND_DLG" are text items. The room is made by the
// rooms manager from its class, so that item references of its record
// resolve by full name. The button and typing sounds are in the shared
// group; keys are typed through the input server.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/puzzles/kit/controls/_cMenu.h"
#include "game/rooms/CRoomFactory.h"
#include "game/rooms/RoomPlayFixture.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "platform/MacInput.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/gui/Server.h"
#include "vorn/kernel/aKeyCodes.h"

namespace computer_test {

inline const std::vector<std::string> kScreenItems = {"BTN_VICTIMID",
                                                      "BTN_LOOKNAME",
                                                      "BTN_LOOKPHONE",
                                                      "BTN_ENTER_NAME",
                                                      "BTN_CHECK_MISSING_PERSONS",
                                                      "BTN_CHECK_ID_DATA_BASE",
                                                      "SUBMIT",
                                                      "ESCAPE",
                                                      "CHECK_VICKID",
                                                      "CHECK_LUPN",
                                                      "CHECK_LUN",
                                                      "CHECK_CIDB",
                                                      "CHECK_EN",
                                                      "CHECK_CMP",
                                                      "CAPTION_CRIME_COMPUTER",
                                                      "CAPTION_VICTIMIDREPORT",
                                                      "CAPT_ENTER_NAME",
                                                      "FIND_DLG",
                                                      "TESTWINDOW",
                                                      "MESSAGE",
                                                      "FINGERPRINTS_MENU",
                                                      "PROGRESS_BACK",
                                                      "ID_REPORT",
                                                      "EDITBOXTEXT",
                                                      "REPORT_TEXT"};

inline const char* const kComputerSounds[] = {"pc_button_mouseclick", "pc_button_mouseover", "pc_type_symbol",
                                              "pc_result_complete",   "pc_result_failed",    "pc_searching_process"};

inline bool isTextItem(const std::string& name) { return name == "EDITBOXTEXT" || name == "FIND_DLG"; }

inline std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The main-row key that types the character without Shift.
inline int keyFor(char c) {
    for (int code = 0; code < 128; ++code)
        if (GUI::Server::ScanCodeToChar(code, 0) == c) return code;
    ADD_FAILURE() << "no key types '" << c << "'";
    return KeyCode::None;
}

template <class Room>
class ComputerTest : public rooms_test::RoomPlayTestOf<Room> {
protected:
    using Base = rooms_test::RoomPlayTestOf<Room>;
    using Base::dir;
    using Base::hall;
    using Base::log;

    void TearDown() override {
        // The rooms manager owns the room.
        (void)hall.release();
        Base::TearDown();
        fontServer.reset();
    }

    // A font "Main" for the text items of the rooms played after it, the
    // box's text then laid out in it (the GUI server keeps the font).
    void loadFont() {
        fontServer = std::make_unique<GUI::Server>(this->res->GetImageManager(), nullptr);
        vorn_test::makeDirs(dir / "font");
        vorn_test::run(dir / "font", "convert -size 64x32 xc:white PNG32:tex.png");
        dir.write("font/main.ini", "[General]\nFormat16 = 4444\nFormat32 = 8888\nTexture = tex.png\n"
                                   "[Charlist]\n61 = 0 0 10 20 1 2\n62 = 0 0 10 20 1 2\n63 = 0 0 10 20 1 2\n");
        dir.write("fonts.agui", "fontlist\n{\n  Main " + (dir / "font/main.ini") + "\n}\n");
        fontServer->LoadScript(dir / "fonts.agui");
        ASSERT_NE(fontServer->GetFont("Main"), nullptr);
        textFont = "Font = Main\n";
    }
    std::unique_ptr<GUI::Server> fontServer;
    std::string textFont;

    // The room of class `className` with the screen's items and `extra`
    // ones, less those `leftOut`; `hidden` items start invisible; the
    // room's text is `roomText`; `settings` follow the room.ini's "Room"
    // section; `otherRooms` (lines of the rooms list, already written) are
    // loaded after it. Reset and entered by Alice.
    void play(const std::string& className, const std::vector<std::string>& extra = {},
              const std::set<std::string>& leftOut = {}, const std::set<std::string>& hidden = {},
              const std::string& roomText = "", const std::string& settings = "",
              const std::string& otherRooms = "") {
        std::vector<std::string> names = kScreenItems;
        names.insert(names.end(), extra.begin(), extra.end());
        std::string objects, items;
        int i = 0;
        for (const std::string& name : names) {
            const int x = 2 + 17 * (i % 7), y = 2 + 17 * (i / 7);
            ++i;
            if (leftOut.count(name) != 0) continue;
            const std::string object = lower(name);
            objects += "[" + object + "]\nX = " + std::to_string(x) + "\nY = " + std::to_string(y) + "\n";
            objects += isTextItem(name) ? "Class = text\nWidth = 16\nHeight = 16\n" + textFont : "Class = image\nImage = sq\n";
            items += "[" + name + "]\nObject = " + object + "\n" + (hidden.count(name) != 0 ? "Visible = 0\n" : "");
        }
        this->writeRoom("Hall", "[Room]\nClass = " + className + "\n" + settings, 120, 100, objects, items);
        vorn_test::run(dir / "inv/Hall/Images", "convert -size 16x16 xc:white PNG32:sq.png");
        dir.write("inv/Hall/Images/_images.list", "background.png 8888 8888\nsq.png 8888 8888\n");
        dir.write("lang/Investigations/Case/Hall/room.txt", roomText);
        vorn_test::makeDirs(dir / "sounds");
        std::string list;
        auto addSound = [&](const std::string& name) {
            vorn_test::writeWav(dir / ("sounds/" + name + ".wav"), 44100, 1, vorn_test::constantFrames(1000, 8192));
            list += name + ".wav 1\n";
        };
        for (const char* name : Base::kGlobalSounds) addSound(name);
        for (const char* name : kComputerSounds) addSound(name);
        dir.write("sounds/_sounds.list", list);
        this->res->GetSoundManager()->AddListToTask(dir / "sounds/_sounds.list", "");
        (void)hall.release();
        log.clear();
        this->load("Hall\n" + otherRooms);
        hall.reset(dynamic_cast<Room*>(&this->room("Hall")));
        ASSERT_NE(hall, nullptr) << log.raw();
        ASSERT_EQ(hall->GetState(), CRoomBase::kBuilt);
        this->enter();
    }

    Room& computer() { return *hall; }

    // Names of a menu's buttons, decorations and background ("" for none).
    static std::vector<std::string> buttons(const _cMenu& menu) {
        std::vector<std::string> out;
        for (const auto& b : menu.GetButtons()) out.push_back(b.button->GetName());
        return out;
    }
    static std::vector<std::string> decorations(const _cMenu& menu) {
        std::vector<std::string> out;
        for (const CSpyItem* d : menu.GetItems()) out.push_back(d->GetName());
        return out;
    }
    static std::string background(const _cMenu& menu) {
        return menu.m_background != nullptr ? menu.m_background->GetName() : "";
    }
    // The visible menus, in record order.
    std::string screens() {
        auto& m = computer().GetMenus();
        const std::pair<const char*, const _cMenu*> all[] = {{"entry", &m.entry},     {"report", &m.report},
                                                             {"name", &m.name},       {"missing", &m.missingPersons},
                                                             {"message", &m.message}, {"database", &m.database}};
        std::string out;
        for (const auto& [name, menu] : all)
            if (menu->IsVisible()) out += (out.empty() ? "" : " ") + std::string(name);
        return out;
    }
    bool shown(const std::string& name) { return this->item(name).IsVisible(); }

    void click(const std::string& name) { Base::click(this->item(name)); }
    void key(int code) {
        MacSetKeyDown(code, true);
        this->frame();
        MacSetKeyDown(code, false);
        this->frame();
    }
    void type(const std::string& text) {
        for (char c : text) key(keyFor(c));
    }
    void silenceComputer() {
        for (const char* name : kComputerSounds) this->sound(name)->stop();
    }
};

// Little-endian bytes of the save primitives, for golden records.
struct Bytes {
    std::vector<unsigned char> b;
    Bytes& u8(unsigned v) {
        b.push_back(static_cast<unsigned char>(v));
        return *this;
    }
    Bytes& u16(unsigned v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
    Bytes& u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) u8((v >> (8 * i)) & 0xFF);
        return *this;
    }
    Bytes& f32(float v) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, 4);
        return u32(bits);
    }
    Bytes& str(const std::string& s) {
        b.insert(b.end(), s.begin(), s.end());
        return u8(0);
    }
    // An item reference of the room "Hall".
    Bytes& ref(const std::string& item) { return str(item.empty() ? "" : "Hall:" + item); }
    Bytes& menu(bool visible, const std::string& bg, const std::string& last, const std::vector<std::string>& items,
                const std::vector<std::string>& buttons) {
        u8(visible).ref(bg).ref(last).u32(static_cast<uint32_t>(items.size()));
        for (const std::string& i : items) ref(i);
        for (const std::string& button : buttons) ref(button).ref("");
        return *this;
    }
    Bytes& tick(const std::string& item, const std::string& button, bool flag) {
        return ref(item).ref(button).u8(flag);
    }
};

// What follows the room base's part of a room's record.
template <class Room>
std::vector<unsigned char> ownPart(Room& room) {
    SaveWriter out;
    room.SaveSelf(nullptr, out);
    SaveReader in(out.data(), out.size());
    CRoomBase::Record base;
    EXPECT_TRUE(CRoomBase::ReadRecord(in, room.GetName(), base));
    return std::vector<unsigned char>(in.position(), in.position() + in.remaining());
}

}  // namespace computer_test
