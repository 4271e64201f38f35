// The flashlight room: any held item drawn at the mouse in its scene form
// instead of the system cursor; the torch drawn as the room's beam, its
// sound as the beam comes in and goes out; the hidden item revealed by the
// torch moved over it, without a click; the settings' mends; the record's
// byte and what the save inspector prints of it. Played on a dark hold of
// the demo's shape.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/investigation/CPuzzleRoomKinds.h"
#include "game/puzzles/flashlight/cOstranesRoom.h"
#include "game/rooms/CRoomsManager.h"
#include "game/rooms/RoomPlayFixture.h"
#include "game/rooms/RoomRecordPart.h"
#include "game/save/SaveBytes.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "game/save/SavedGameInspector.h"
#include "game/scene/CSpyItem.h"
#include "platform/MacInput.h"
#include "support/TestSupport.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/aSoundManager.h"

namespace {

using game_test::bytes;
using game_test::hex;

const char* const kSounds[] = {"flashlight_turn"};
// The torch's beam hangs centred on the mouse.
const std::string kOptions =
    "[OPTIONS]\nVinMessage = MSG_FOUNDBILL\nItemOnTable = BILL\nItemOnTable2 = BILL_GLOW\n"
    "ItemOnCursor.name = TORCH\nItemOnCursor.roomName = TORCH_BEAM\nItemOnCursor.dx = -8\nItemOnCursor.dy = -8\n"
    "HideItemOnCursorOnVin = 1\n";
// Where the bill lies on the screen, and a dark spot away from it.
constexpr int kBillX = 58;
constexpr int kBillY = 48;
constexpr int kDarkX = 20;
constexpr int kDarkY = 80;

class DarkHold : public rooms_test::RoomPlayTestOf<cOstranesRoom> {
protected:
    // The room "Hall" of class OstranesRoom with `sections` in its
    // room.ini: the hidden BILL at (50, 40) and BILL_GLOW, the beam
    // TORCH_BEAM, all hidden; a CRATE; the TORCH and a PEN in Alice's
    // inventory. Entered at (0, 0), the mouse far outside.
    void play(const std::string& sections = kOptions) {
        addSounds("holdsounds", kSounds);
        (void)hall.release();
        for (const char* held : {"TORCH", "PEN"}) alice.inventory.PopItem(held);
        const std::vector<rooms_test::Square> squares = {{"bill", 50, 40}, {"glow", 50, 20}, {"beam", 0, 0},
                                                         {"crate", 90, 10}, {"torch", 90, 70}, {"pen", 70, 70}};
        const std::string items =
            "[BILL]\nObject = bill\nVisible = 0\n[BILL_GLOW]\nObject = glow\nVisible = 0\n"
            "[TORCH_BEAM]\nObject = beam\nVisible = 0\n[CRATE]\nObject = crate\n"
            "[TORCH]\nObject = torch\nIsQuestItem = 1\n[PEN]\nObject = pen\nIsQuestItem = 1\n";
        build(squares, items, sections);
        hall.reset();
        dir.write("inv/Hall/room.ini", "[Room]\nClass = OstranesRoom\n" + sections);
        log.clear();
        CPuzzleRoomKinds::EnterIntoRoomFactory();
        load("Hall\n");
        hall.reset(dynamic_cast<cOstranesRoom*>(&RoomsTest::room("Hall")));
        ASSERT_NE(hall, nullptr);
        moveTo(300, 300);
        enter();
        // Picked in another room: in the strip, out of the scene.
        for (const char* held : {"TORCH", "PEN"}) {
            item(held).SetPlaceInInventory(true);
            alice.inventory.AddItem(&item(held));
        }
        silence();
        turn().stop();
    }
    void TearDown() override {
        (void)hall.release();
        RoomPlayTestOf::TearDown();
    }

    cOstranesRoom& room() { return *hall; }
    aSound& turn() { return *res->GetSoundManager()->GetSound("flashlight_turn", ""); }
    bool inInventory(const std::string& name) { return alice.inventory.GetItem(name) != nullptr; }
    // Taken from the strip onto the cursor, as the investigation does it.
    void take(const std::string& name) {
        CSpyItem* taken = alice.inventory.PopItem(name);
        ASSERT_NE(taken, nullptr);
        room().SetItemOnCursor(taken, nullptr, nullptr);
    }
    void hover(int x, int y, float dt = 0.02f) {
        moveTo(x, y);
        frame(dt);
    }
    static bool smoothFlash(CSpyItem& i) {
        SaveWriter out;
        i.SaveSelf(nullptr, out);
        SaveReader in(out.data(), out.size());
        CSpyItem::Record record;
        EXPECT_TRUE(CSpyItem::ReadRecord(in, record));
        return record.smoothFlash;
    }
};

TEST_F(DarkHold, IsBuiltFromItsOptionsWithoutSolve) {
    play();
    EXPECT_FALSE(room().IsEnableSolveBtn());
    EXPECT_EQ(room().GetClassName(), "OstranesRoom");
    EXPECT_EQ(room().GetMouseItem().name, "TORCH");
    EXPECT_EQ(room().GetMouseItem().roomName, "TORCH_BEAM");
    EXPECT_EQ(room().GetMouseItem().offset.x, -8);
    EXPECT_EQ(room().GetMouseItem().offset.y, -8);
    EXPECT_EQ(room().GetTableItem(), &item("BILL"));
    EXPECT_EQ(room().GetSecondItem(), &item("BILL_GLOW"));
    EXPECT_EQ(room().GetWinMessage(), "MSG_FOUNDBILL");
    EXPECT_TRUE(room().IsHideOnWin());
    EXPECT_FALSE(room().IsLightOn());
    EXPECT_EQ(log.raw(), "");
}

// Any item but the torch is drawn at the mouse as it lies in a scene, at
// the offset it was given; dropping it brings the system cursor back.
TEST_F(DarkHold, AnyHeldItemHidesTheSystemCursorAndShowsItsSceneForm) {
    play();
    take("PEN");
    EXPECT_FALSE(room().IsSystemCursorOverRoom());
    EXPECT_EQ(room().GetCursorPicture(), &item("PEN"));
    EXPECT_EQ(room().GetCursorOffset().x, 0);
    hover(30, 30);
    EXPECT_EQ(item("PEN").GetCoord().x, 30);
    EXPECT_EQ(item("PEN").GetCoord().y, 30);
    EXPECT_FALSE(turn().isPlaying());
    const D3DXVECTOR2 grab(-3, -4);
    room().SetItemOnCursor(&item("PEN"), nullptr, &grab);
    EXPECT_EQ(room().GetCursorOffset().y, -4);
    room().SetItemOnCursor(nullptr, nullptr, nullptr);
    EXPECT_TRUE(room().IsSystemCursorOverRoom());
    EXPECT_EQ(room().GetCursorPicture(), nullptr);
}

TEST_F(DarkHold, TheTorchShowsItsBeamAtTheMouseAndSoundsAsItComesAndGoes) {
    play();
    take("TORCH");
    EXPECT_FALSE(room().IsSystemCursorOverRoom());
    EXPECT_EQ(room().GetCursorPicture(), &item("TORCH_BEAM"));
    hover(300, 300);
    EXPECT_FALSE(turn().isPlaying()) << "taken outside the room";
    EXPECT_FALSE(room().IsLightOn());
    hover(kDarkX, kDarkY);
    EXPECT_TRUE(turn().isPlaying());
    EXPECT_TRUE(room().IsLightOn());
    EXPECT_EQ(item("TORCH_BEAM").GetCoord().x, kDarkX - 8);
    EXPECT_EQ(item("TORCH_BEAM").GetCoord().y, kDarkY - 8);
    EXPECT_FALSE(item("TORCH_BEAM").IsVisible()) << "drawn, never hit";
    turn().stop();
    hover(kDarkX + 10, kDarkY);
    EXPECT_FALSE(turn().isPlaying()) << "once as it comes in";
    hover(300, 300);
    EXPECT_TRUE(turn().isPlaying()) << "once more as it goes";
    EXPECT_FALSE(room().IsLightOn());
    // Taken again the beam starts dark.
    hover(kDarkX, kDarkY);
    ASSERT_TRUE(room().IsLightOn());
    take("PEN");
    room().SetItemOnCursor(&item("TORCH"), nullptr, nullptr);
    EXPECT_FALSE(room().IsLightOn());
}

TEST_F(DarkHold, WithoutABeamNameTheTorchIsDrawnItselfAtItsOffset) {
    std::string options = kOptions;
    options.replace(options.find("TORCH_BEAM"), 10, "");
    play(options);
    take("TORCH");
    EXPECT_EQ(room().GetCursorPicture(), &item("TORCH"));
    EXPECT_EQ(room().GetCursorOffset().x, -8);
    hover(kDarkX, kDarkY);
    EXPECT_TRUE(turn().isPlaying());
    EXPECT_EQ(item("TORCH").GetCoord().x, kDarkX - 8);
    EXPECT_EQ(log.raw(), "");
}

TEST_F(DarkHold, AMissLeavesTheBillTransparent) {
    play();
    take("TORCH");
    hover(kDarkX, kDarkY);
    EXPECT_EQ(item("BILL").GetColor(), 0u);
    EXPECT_FALSE(item("BILL").IsVisible());
    EXPECT_FALSE(item("BILL_GLOW").IsVisible());
    EXPECT_TRUE(gui.messages.empty());
}

// Moved over the bill, the torch reveals it in that frame, without a click:
// shown at full colour with a soft flash and stars, the glow shown, the
// message, and the torch gone or kept as the settings say. Then the torch
// does nothing more.
TEST_F(DarkHold, TheTorchOverTheBillRevealsIt) {
    struct Case {
        const char* what;
        std::string hide;
        std::string message;
        bool torchKept;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"the torch goes", "1", "MSG_FOUNDBILL", false, {"Hall:MSG_FOUNDBILL"}},
        {"the torch stays", "0", "MSG_FOUNDBILL", true, {"Hall:MSG_FOUNDBILL"}},
        {"no message", "1", "", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string options = kOptions;
        options.replace(options.find("OnVin = 1"), 9, "OnVin = " + c.hide);
        options.replace(options.find("MSG_FOUNDBILL"), 13, c.message);
        play(options);
        take("TORCH");
        hover(kDarkX, kDarkY);
        turn().stop();
        gui.messages.clear();
        hover(kBillX, kBillY);
        EXPECT_TRUE(item("BILL").IsVisible());
        EXPECT_EQ(item("BILL").GetColor(), 0xFFFFFFFFu);
        EXPECT_TRUE(smoothFlash(item("BILL")));
        EXPECT_TRUE(item("BILL").IsMagicStars());
        EXPECT_TRUE(item("BILL_GLOW").IsVisible());
        EXPECT_EQ(gui.messages, c.messages);
        EXPECT_FALSE(inInventory("TORCH"));
        if (c.torchKept) {
            EXPECT_EQ(room().GetItemOnCursor(), &item("TORCH"));
            EXPECT_FALSE(room().IsSystemCursorOverRoom());
        } else {
            EXPECT_EQ(room().GetItemOnCursor(), nullptr);
            EXPECT_TRUE(room().IsSystemCursorOverRoom());
            EXPECT_EQ(room().GetCursorPicture(), nullptr);
        }
        // Moved off and back, nothing more happens.
        hover(kDarkX, kDarkY);
        hover(kBillX, kBillY);
        EXPECT_EQ(item("BILL").GetColor(), 0xFFFFFFFFu);
        EXPECT_EQ(gui.messages, c.messages);
    }
}

// The torch still in the strip while held (another road onto the cursor):
// the win takes it out of the strip too.
TEST_F(DarkHold, TheWinTakesTheTorchOutOfTheStrip) {
    play();
    room().SetItemOnCursor(&item("TORCH"), nullptr, nullptr);
    ASSERT_TRUE(inInventory("TORCH"));
    hover(kBillX, kBillY);
    EXPECT_TRUE(item("BILL").IsVisible());
    EXPECT_FALSE(inInventory("TORCH"));
    EXPECT_TRUE(inInventory("PEN"));
}

TEST_F(DarkHold, WithoutOptionsNoItemIsTheTorch) {
    play("");
    EXPECT_EQ(room().GetMouseItem().name, "");
    take("TORCH");
    EXPECT_FALSE(room().IsSystemCursorOverRoom());
    EXPECT_EQ(room().GetCursorPicture(), &item("TORCH")) << "drawn as any held item";
    hover(kDarkX, kDarkY);
    hover(kBillX, kBillY);
    EXPECT_FALSE(turn().isPlaying());
    EXPECT_FALSE(room().IsLightOn());
    EXPECT_FALSE(item("BILL").IsVisible());
    EXPECT_NE(item("BILL").GetColor(), 0u) << "untouched";
}

// Items the options name and the room lacks are logged once when built and
// left out; a bad offset reads as 0, logged.
TEST_F(DarkHold, MissingItemsAndABadOffsetAreLoggedAndLeftOut) {
    struct Case {
        const char* what;
        std::string from;
        std::string to;
        const char* logged;
    };
    const Case cases[] = {
        {"no hidden item", "ItemOnTable = BILL", "ItemOnTable = LEDGER",
         "key \"ItemOnTable\" names no item of the room (\"LEDGER\")"},
        {"no second item", "ItemOnTable2 = BILL_GLOW", "ItemOnTable2 = GLARE",
         "key \"ItemOnTable2\" names no item of the room (\"GLARE\")"},
        {"no beam", "roomName = TORCH_BEAM", "roomName = LAMP",
         "key \"ItemOnCursor.roomName\" names no item of the room (\"LAMP\")"},
        // The drawing's item would be saved at a place its record refuses.
        {"an offset far off the screen", "ItemOnCursor.dy = -8", "ItemOnCursor.dy = 100000",
         "key \"ItemOnCursor.dy\" is 100000, outside -4096 to 4096; held at 4096"},
        {"an offset that is no number", "ItemOnCursor.dx = -8", "ItemOnCursor.dx = left",
         "key \"ItemOnCursor.dx\" is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string options = kOptions;
        options.replace(options.find(c.from), c.from.size(), c.to);
        play(options);
        EXPECT_EQ(log.count(c.logged), 1u) << log.raw();
        take("TORCH");
        for (int i = 0; i < 3; ++i) hover(kDarkX, kDarkY);
        hover(kBillX, kBillY);
        EXPECT_EQ(log.count(c.logged), 1u) << "once";
    }
    // What each left the room with, checked on the last room and by road.
    EXPECT_EQ(room().GetMouseItem().offset.x, 0);
    EXPECT_EQ(room().GetMouseItem().offset.y, -8);

    play(std::string(kOptions).replace(kOptions.find("= BILL\n"), 7, "= LEDGER\n"));
    take("TORCH");
    hover(kBillX, kBillY);
    EXPECT_FALSE(item("BILL").IsVisible()) << "nothing to find";

    play(std::string(kOptions).replace(kOptions.find("= BILL_GLOW"), 11, "= GLARE"));
    take("TORCH");
    hover(kBillX, kBillY);
    EXPECT_TRUE(item("BILL").IsVisible());
    EXPECT_FALSE(item("BILL_GLOW").IsVisible());

    play(std::string(kOptions).replace(kOptions.find("= TORCH_BEAM"), 12, "= LAMP"));
    take("TORCH");
    EXPECT_EQ(room().GetCursorPicture(), nullptr) << "the strip picture at the mouse";
    EXPECT_FALSE(room().IsSystemCursorOverRoom());
    hover(kDarkX, kDarkY);
    EXPECT_FALSE(room().IsLightOn());
    hover(kBillX, kBillY);
    EXPECT_TRUE(item("BILL").IsVisible());
}

// ---- the record

using rooms_test::ownPart;

TEST_F(DarkHold, TheRecordIsTheLightByte) {
    play();
    EXPECT_EQ(hex(ownPart(room())), hex(bytes({0})));
    take("TORCH");
    hover(kDarkX, kDarkY);
    const std::string part = ownPart(room());
    EXPECT_EQ(hex(part), hex(bytes({1})));
    cOstranesRoom::Record record;
    SaveReader read = game_test::readerOver(part);
    ASSERT_TRUE(cOstranesRoom::ReadRecord(read, record));
    EXPECT_TRUE(record.lightOn);

    SaveWriter out;
    room().SaveSelf(nullptr, out);
    hover(300, 300);
    ASSERT_FALSE(room().IsLightOn());
    SaveReader in(out.data(), out.size());
    room().LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    EXPECT_TRUE(in.atEnd());
    EXPECT_TRUE(room().IsLightOn());
    // A case started anew after a refused continue: as a fresh room.
    hall->Reset();
    EXPECT_EQ(hex(ownPart(room())), hex(bytes({0})));
    SaveReader again(out.data(), out.size());
    room().LoadSelf(nullptr, again);
    ASSERT_TRUE(room().IsLightOn());

    // Cut short: refused, the light as it was.
    room().SetItemOnCursor(&item("TORCH"), nullptr, nullptr);
    ASSERT_FALSE(room().IsLightOn());
    const std::string whole = game_test::written(out);
    const std::string shorter = whole.substr(0, whole.size() - 1);
    SaveReader cut(reinterpret_cast<const unsigned char*>(shorter.data()), shorter.size());
    room().LoadSelf(nullptr, cut);
    EXPECT_TRUE(cut.failed());
    EXPECT_FALSE(room().IsLightOn());
}

// ---- what the save inspector prints

TEST_F(DarkHold, TheSaveInspectorPrintsTheLightAndRefusesMoreBytes) {
    play();
    take("TORCH");
    hover(kDarkX, kDarkY);
    const std::string file = dir / "copy.dat";
    const vorn_test::CommandRun run = game_test::inspect(VORN_SAVEDUMP, file, *hall);
    EXPECT_EQ(run.status, 0) << run.out;
    for (const std::string line : {"  state 9 (playing) first-flag 1 inventory-enabled 1 solve-enabled 0",
                                   "  flashlight room: light on 1", "result: loads"})
        EXPECT_TRUE(game_test::hasLine(run.out, line)) << line << "\n" << run.out;

    SaveWriter out;
    room().SaveSelf(nullptr, out);
    game_test::RawRecord longer(hall->GetEntityName(), game_test::written(out) + bytes({0}));
    const vorn_test::CommandRun refused = game_test::inspect(VORN_SAVEDUMP, file, longer);
    EXPECT_EQ(refused.status, 1) << refused.out;
    EXPECT_NE(refused.out.find("  refused: 1 bytes after the flashlight room's part"), std::string::npos)
        << refused.out;
}

}  // namespace
