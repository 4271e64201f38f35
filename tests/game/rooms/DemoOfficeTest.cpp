// The demo's first room, the Office of the investigation "Demo" in data/:
// it loads through the rooms manager and the loading queue as the game
// loads it, without a missing file in the log, with every item the game's
// lists and scripts rely on; and Alice's scripts for the investigation and
// the room read as the game reads them.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/investigation/CPersonage.h"
#include "game/investigation/CPuzzleRoomKinds.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomFactory.h"
#include "game/rooms/RoomFixture.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyItemContainer.h"
#include "game/scene/CSpyItemManager.h"
#include "game/scene/CSpyItemZoomRoom.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/file/aFileServer.h"
#include "vorn/gfx/aImageManager.h"
#include "vorn/locale/aLocaleServer.h"

namespace {

using rooms_test::RoomsTest;

const std::string kGameData = std::string(VORN_SOURCE_DIR) + "/data/GameData/";

class DemoOffice : public RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        // The data assigns as the game sets them for the English texts.
        aFileServer::instance()->setAssign("investigations", kGameData + "Investigations/");
        aFileServer::instance()->setAssign("language", kGameData + "Language/English/");
        aFileServer::instance()->setAssign("sounds", kGameData + "Sounds/");
        aFileServer::instance()->setAssign("images", kGameData + "Images/");
        aFileServer::instance()->setAssign("particles", kGameData + "Particles/");
        aFileServer::instance()->setAssign("fonts", "language:Fonts/");
        log.clear();
        // The global sounds, which every room takes, and the sparkles a
        // close-up's zoom item shows are loaded with the shell before any
        // investigation.
        res->GetSoundManager()->AddListToTask("sounds:_sounds.list", "");
        res->GetImageManager()->AddListToTask("images:Particles/_images.list", "Particles");
        res->GetParticleManager()->AddListToTask("particles:_particles.list", "");
        runQueue();
        // As the investigation does before it makes its rooms.
        CPuzzleRoomKinds::EnterIntoRoomFactory();
        rooms = std::make_unique<CRoomsManager>();
        rooms->OneTimeInit(&personages, &gui);
        rooms->AddInvestigationRooms("investigations:Demo/", "Demo");
        runQueue();
        rooms->AfterLoadInitForInvRooms("investigations:Demo/");
    }

    // The log lines of the loading, less those of rooms whose class this
    // build does not make yet (the special rooms of the investigation come
    // with their classes): such a room is left out whole, and once its class
    // is there its own complaints show here like any other room's.
    std::vector<std::string> lines() const {
        std::vector<std::string> kept;
        std::vector<std::string> waiting;  // the rooms left out
        const std::string notMade = "Not find class '", forRoom = "' for room '", noRoom = "Cannot find room: ";
        for (const std::string& line : log.lines()) {
            // The widget factory notes each widget it makes: a text object
            // (the terminal's screen) is one, and that is no complaint.
            if (line.find("Created new StaticText '") != std::string::npos) continue;
            const size_t at = line.find(notMade);
            if (at != std::string::npos) {
                const size_t from = at + notMade.size();
                const std::string className = line.substr(from, line.find('\'', from) - from);
                if (std::unique_ptr<CRoomBase>(CRoomFactory::Create(className)) == nullptr) {
                    const size_t room = line.find(forRoom, from) + forRoom.size();
                    waiting.push_back(line.substr(room, line.find('\'', room) - room));
                    continue;
                }
            }
            const size_t missing = line.find(noRoom);
            if (missing != std::string::npos &&
                std::find(waiting.begin(), waiting.end(), line.substr(missing + noRoom.size())) != waiting.end())
                continue;
            kept.push_back(line);
        }
        return kept;
    }

    // The log lines that tell of something missing.
    std::vector<std::string> complaints() const {
        std::vector<std::string> found;
        for (const std::string& line : lines())
            if (line.find("Cannot find") != std::string::npos || line.find("not found") != std::string::npos ||
                line.find("not exist") != std::string::npos || line.find("Error") != std::string::npos ||
                line.find("error") != std::string::npos || line.find("Not find") != std::string::npos)
                found.push_back(line);
        return found;
    }
};

TEST_F(DemoOffice, LoadsWholeWithItsBackgroundAndTexts) {
    CRoomBase& office = room("Office");
    EXPECT_EQ(office.GetState(), CRoomBase::kBuilt);
    office.Reset();
    EXPECT_EQ(office.GetWidth(), 845);
    EXPECT_EQ(office.GetHeight(), 768);
    // Every object names a picture of the list, every container name an item.
    EXPECT_TRUE(complaints().empty()) << log.raw();

    // The room's texts answer in its group, the investigation's are there
    // for the investigation to queue.
    aLocaleServer* locale = res->GetLocaleServer();
    for (const char* key :
         {"office_first", "office_enter", "office_task", "Cup",         "Pen",          "Hat",     "Magnifier",
          "Pipe",         "Books_1",      "Books_2",     "Books_3",     "Key",          "Letter",  "Lamp",
          "Safe",         "key_about",    "key_used",    "safe_locked", "letter_about", "lamp_on", "lamp_lit",
          "safe_locked_lit", "Ticket", "ticket_about"})
        EXPECT_NE(locale->isStringExist(key, "Office"), nullptr) << key;
    locale->addLocaleFile("language:Investigations/Demo/investigation.txt", "Demo");
    // The scripted events' messages and the evidence's names are looked up in
    // the investigation's group.
    for (const char* key : {"demo_task", "Letter", "Watch", "Ticket", "all_found", "key_found", "call_inspector",
                            "watch_ident", "office_done"})
        EXPECT_NE(locale->isStringExist(key, "Demo"), nullptr) << key;
    EXPECT_TRUE(lines().empty()) << log.raw();
}

TEST_F(DemoOffice, HasEveryItemWithItsKeys) {
    CRoomBase& office = room("Office");
    office.Reset();
    CSpyItemManager& itemsOf = office.GetSpyItemManager();
    CSpyItemManager* items = &itemsOf;

    // Hidden objects: five single ones and the group of three books, all at
    // level 1, none a quest item, each on a picture of its own in the room.
    struct Hidden {
        const char* name;
        const char* group;
    };
    for (const Hidden& h : std::vector<Hidden>{{"Cup", ""},
                                               {"Pen", ""},
                                               {"Hat", ""},
                                               {"Magnifier", ""},
                                               {"Pipe", ""},
                                               {"Book1", "Books"},
                                               {"Book2", "Books"},
                                               {"Book3", "Books"}}) {
        SCOPED_TRACE(h.name);
        CSpyItem* item = office.GetItem(h.name);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->IsISpyItem());
        EXPECT_FALSE(item->IsQuestItem());
        EXPECT_EQ(item->GetDiffLevel(), 1);
        EXPECT_EQ(item->GetISpyGroup(), h.group);
        EXPECT_TRUE(item->IsVisible());
        ASSERT_NE(item->GetMainObject(), nullptr);
        EXPECT_GT(item->GetWidth(), 0);
        EXPECT_LT(item->GetWidth(), 70);  // small: they hide in the scene
        const D3DXVECTOR2 at = item->GetCoord();
        EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x + item->GetWidth() <= 845 && at.y + item->GetHeight() <= 768);
    }
    ASSERT_NE(items->GetItemsListFromISpyGroup("Books"), nullptr);
    EXPECT_EQ(items->GetItemsListFromISpyGroup("Books")->size(), 3u);

    // The key is a quest item with its inventory picture.
    CSpyItem* key = office.GetItem("Key");
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->IsQuestItem());
    EXPECT_FALSE(key->IsISpyItem());
    EXPECT_TRUE(res->GetImageManager()->IsImageExist("key_icon", "Office"));
    const uint16_t sceneWidth = key->GetWidth();
    key->SetPlaceInInventory(true);
    EXPECT_NE(key->GetWidth(), sceneWidth);
    EXPECT_EQ(key->GetWidth(), CInventory::kCellWidth);

    // The safe opens with the key by itself and shows the open safe and the
    // letter, both hidden until then; the shut safe goes.
    auto* safe = dynamic_cast<CSpyItemContainer*>(office.GetItem("Safe"));
    ASSERT_NE(safe, nullptr);
    EXPECT_EQ(safe->GetUsedItem(), "Key");
    EXPECT_TRUE(safe->IsAutoActivateOnUnlock());
    EXPECT_EQ(safe->GetShowNames(), (std::vector<std::string>{"SafeOpen", "Letter"}));
    EXPECT_EQ(safe->GetHideNames(), (std::vector<std::string>{"Safe"}));
    ASSERT_NE(office.GetItem("SafeOpen"), nullptr);
    EXPECT_FALSE(office.GetItem("SafeOpen")->IsVisible());
    CSpyItem* letter = office.GetItem("Letter");
    ASSERT_NE(letter, nullptr);
    EXPECT_TRUE(letter->IsQuestItem());
    EXPECT_FALSE(letter->IsVisible());

    // The rail ticket on the desk waits, hidden, for the inspector's report
    // to open it; it goes into the inventory with a picture of its own.
    CSpyItem* ticket = office.GetItem("Ticket");
    ASSERT_NE(ticket, nullptr);
    EXPECT_TRUE(ticket->IsQuestItem());
    EXPECT_FALSE(ticket->IsVisible());
    ASSERT_NE(ticket->GetMainObject(), nullptr);
    EXPECT_TRUE(res->GetImageManager()->IsImageExist("ticket_icon", "Office"));

    // The lamp lights its glow, which lies under everything and takes no
    // click, so the lamp keeps its own.
    auto* lamp = dynamic_cast<CSpyItemContainer*>(office.GetItem("Lamp"));
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->GetShowNames(), (std::vector<std::string>{"LampGlow"}));
    EXPECT_TRUE(lamp->GetHideNames().empty());
    CSpyItem* glow = office.GetItem("LampGlow");
    ASSERT_NE(glow, nullptr);
    EXPECT_FALSE(glow->IsVisible());
    glow->SetVisible(true);
    const D3DXVECTOR2 hot = lamp->GetCoord() + lamp->GetHotSpot();
    EXPECT_FALSE(glow->IsMouseOver(static_cast<int>(hot.x), static_cast<int>(hot.y)));
    EXPECT_TRUE(lamp->IsMouseOver(static_cast<int>(hot.x), static_cast<int>(hot.y)));
    items->Begin();
    EXPECT_EQ(items->GetCurrItem(), glow) << "the light is drawn first";

    // The footprints, shown only by a scripted event, lie on the floor in
    // front of the safe: no list names them, and they cover no other
    // item's picture, so every click there still reaches that item.
    CSpyItem* steps = office.GetItem("Footprints");
    ASSERT_NE(steps, nullptr);
    EXPECT_FALSE(steps->IsVisible());
    EXPECT_FALSE(steps->IsISpyItem());
    EXPECT_FALSE(steps->IsQuestItem());
    ASSERT_NE(steps->GetMainObject(), nullptr);
    const D3DXVECTOR2 at = steps->GetCoord();
    EXPECT_GE(at.y, 614) << "on the floor";
    EXPECT_LE(at.y + steps->GetHeight(), 768);
    for (items->Begin(); !items->IsEndOfMap(); items->Next()) {
        const CSpyItem* other = items->GetCurrItem();
        if (other == steps || other == glow) continue;
        const D3DXVECTOR2 o = other->GetCoord();
        const bool apart = o.x >= at.x + steps->GetWidth() || at.x >= o.x + other->GetWidth() ||
                           o.y >= at.y + steps->GetHeight() || at.y >= o.y + other->GetHeight();
        EXPECT_TRUE(apart) << other->GetName();
    }

    EXPECT_EQ(items->GetItemsCount(), 17u);  // with the desk's zoom item, and no item of a stray object
    EXPECT_TRUE(complaints().empty()) << log.raw();
}

// The desk's top left drawer stands open a little: a click on it opens the
// close-up zoom_Desk, where the clockmaker's watch lies to be taken, and the
// large drawing of its engraved case waits, hidden, for the inspector's
// identification, which lays it on the 200 x 130 tray of its dialog.
TEST_F(DemoOffice, TheDeskDrawerLeadsToTheCloseUpOfTheWatch) {
    CRoomBase& office = room("Office");
    office.Reset();
    auto* zoom = dynamic_cast<CSpyItemZoomRoom*>(office.GetItem("DeskZoom"));
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->GetZoomRoomName(), "zoom_Desk");
    EXPECT_TRUE(zoom->IsVisible());
    EXPECT_FALSE(zoom->IsQuestItem());
    EXPECT_FALSE(zoom->IsISpyItem());
    // Over the drawer painted in the study (228,596 to 376,650).
    const D3DXVECTOR2 drawer = zoom->GetCoord();
    EXPECT_TRUE(drawer.x <= 228 && drawer.y <= 596 && drawer.x + zoom->GetWidth() >= 376 &&
                drawer.y + zoom->GetHeight() >= 650)
        << drawer.x << "," << drawer.y;

    CRoomBase& desk = room("zoom_Desk");
    EXPECT_EQ(desk.GetState(), CRoomBase::kBuilt);
    desk.Reset();
    // Smaller than the game window both ways: drawn framed over the study.
    EXPECT_EQ(desk.GetWidth(), 520);
    EXPECT_EQ(desk.GetHeight(), 390);
    EXPECT_EQ(desk.GetSpyItemManager().GetItemsCount(), 2u);

    CSpyItem* watch = desk.GetItem("Watch");
    ASSERT_NE(watch, nullptr);
    EXPECT_TRUE(watch->IsQuestItem());
    EXPECT_TRUE(watch->IsVisible());
    // Clear of the rim that the close-up's frame covers.
    const D3DXVECTOR2 at = watch->GetCoord();
    EXPECT_TRUE(at.x >= 12 && at.y >= 12 && at.x + watch->GetWidth() <= 508 && at.y + watch->GetHeight() <= 378);
    const uint16_t watchWidth = watch->GetWidth();
    watch->SetPlaceInInventory(true);
    EXPECT_EQ(watch->GetWidth(), CInventory::kCellWidth) << "its inventory picture";

    CSpyItem* face = desk.GetItem("WatchFace");
    ASSERT_NE(face, nullptr);
    EXPECT_FALSE(face->IsVisible());
    EXPECT_FALSE(face->IsQuestItem());
    EXPECT_GT(face->GetWidth(), watchWidth + watchWidth / 2) << "drawn large";
    EXPECT_LE(face->GetWidth(), 200);
    EXPECT_LE(face->GetHeight(), 130);

    aLocaleServer* locale = res->GetLocaleServer();
    for (const char* key : {"desk_first", "desk_enter", "desk_task", "Watch", "watch_about"})
        EXPECT_NE(locale->isStringExist(key, "zoom_Desk"), nullptr) << key;
    EXPECT_TRUE(complaints().empty()) << log.raw();

    // Alice may open the drawer with a click, and is to take the watch.
    CPersonage alice("Alice");
    EXPECT_TRUE(alice.LoadRoomAiData("investigations:Demo/Office/", "Office"));
    EXPECT_TRUE(alice.LoadRoomAiData("investigations:Demo/zoom_Desk/", "zoom_Desk"));
    alice.Reset(false);
    EXPECT_TRUE(alice.IsBeCanUseItemOnClick(CPersonage::Key{"Office", "DeskZoom"}));
    ASSERT_EQ(alice.GetRooms().count("zoom_Desk"), 1u);
    const CPersonage::CRoomInfo& info = alice.GetRooms().at("zoom_Desk");
    ASSERT_EQ(info.questItems.size(), 1u);
    EXPECT_EQ(info.questItems[0].GetTaskName(), "Watch");
    EXPECT_EQ(info.roomTask, "desk_task");
    // Kept in the strip until the inspector takes it.
    EXPECT_EQ(alice.GetWhatUseToItem("Watch"), (CPersonage::Key{"Office", "Safe"}));
    alice.EnterToRoom("zoom_Desk");
    ASSERT_TRUE(alice.SetFocusToItem("Watch"));
    EXPECT_TRUE(alice.IsBeCanPickFocusedItem());
    EXPECT_EQ(alice.GetSayAtEnterRoom(), "desk_first");
}

TEST_F(DemoOffice, AlicesScriptsGiveTheRoomAndTheInvestigationTheirLines) {
    CPersonage alice("Alice");
    EXPECT_TRUE(alice.LoadRoomAiData("investigations:Demo/Office/", "Office"));
    EXPECT_TRUE(alice.LoadRoomAiData("investigations:Demo/", "Demo"));
    alice.Reset(false);
    EXPECT_TRUE(lines().empty()) << log.raw();

    EXPECT_EQ(alice.GetInvestigationTask(), "demo_task");
    const auto& invList = alice.GetInvestigationInfo().taskList;
    // The case's list opens with the study's evidence, the box's first
    // three, before the workshop's pieces; each a piece to pick.
    ASSERT_GT(invList.size(), 3u);
    const char* evidence[] = {"Letter", "Watch", "Ticket"};
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(invList[i].GetTaskName(), evidence[i]);
    for (const CFindItemsGroup& line : invList)
        EXPECT_EQ(line.GetFindItem().GetRequiredAction(), CFindItem::PICK) << line.GetTaskName();

    ASSERT_EQ(alice.GetRooms().count("Office"), 1u);
    const CPersonage::CRoomInfo& office = alice.GetRooms().at("Office");
    EXPECT_EQ(office.roomTask, "office_task");
    EXPECT_EQ(office.iSpyItemsCount, 5u);
    EXPECT_EQ(office.iSpyDiffLevel, 1u);
    EXPECT_TRUE(office.questGroups.empty());
    auto names = [](const std::vector<CFindItemsGroup>& lines) {
        std::vector<std::string> out;
        for (const CFindItemsGroup& line : lines) out.push_back(line.GetTaskName());
        return out;
    };
    EXPECT_EQ(names(office.questItems), (std::vector<std::string>{"Key", "Letter", "Ticket"}));
    EXPECT_EQ(names(office.mustClickItems), (std::vector<std::string>{"Lamp"}));
    EXPECT_EQ(names(office.mustUseItems), (std::vector<std::string>{"Safe"}));

    // The first visit has its own line, the later ones the entry line.
    alice.EnterToRoom("Office");
    EXPECT_EQ(alice.GetSayAtEnterRoom(), "office_first");
    EXPECT_EQ(alice.GetRoomTask(), "office_task");
    alice.EnterToRoom("Office");
    EXPECT_EQ(alice.GetSayAtEnterRoom(), "office_enter");

    // The item lines.
    using Key = CPersonage::Key;
    EXPECT_EQ(alice.GetWhatUseToItem("Key"), (Key{"Office", "Safe"}));
    EXPECT_EQ(alice.GetSayAtSuccessApplyItem("Key"), "key_used");
    EXPECT_EQ(alice.GetWhatUseToItem("Letter"), (Key{"", "NONE"}));
    EXPECT_EQ(alice.GetSayAtClickUse(Key{"Office", "Letter"}), "EVIDENCE");
    EXPECT_EQ(alice.GetSayAtClickUse(Key{"Office", "Ticket"}), "INVCARD") << "picking it opens its card";
    EXPECT_EQ(alice.GetWhatUseToItem("Lamp"), (Key{"", "ONESELF"}));
    EXPECT_EQ(alice.GetSayAtClickUse(Key{"Office", "Lamp"}), "lamp_on");
    const auto& items = alice.GetItems();
    ASSERT_EQ(items.count(Key{"Office", "Key"}), 1u);
    EXPECT_EQ(items.at(Key{"Office", "Key"}).about, "key_about");
    ASSERT_EQ(items.count(Key{"Office", "Safe"}), 1u);
    EXPECT_EQ(items.at(Key{"Office", "Safe"}).badUse, "safe_locked");
    ASSERT_EQ(items.count(Key{"Office", "Letter"}), 1u);
    EXPECT_EQ(items.at(Key{"Office", "Letter"}).about, "letter_about");
    // Once lit, a click on the lamp tells that it is lit.
    const auto& lampScripts = items.at(Key{"Office", "Lamp"}).scriptsAtUse;
    ASSERT_EQ(lampScripts.size(), 1u);
    EXPECT_EQ(lampScripts[0].type, "ClickUse");
    EXPECT_EQ(lampScripts[0].value, "lamp_lit");
    ASSERT_TRUE(alice.SetFocusToItem("Lamp"));
    alice.ApplyItemScripts(lampScripts);
    EXPECT_EQ(alice.GetSayAtClickUse(Key{"Office", "Lamp"}), "lamp_lit");
    EXPECT_TRUE(lines().empty()) << log.raw();
}

}  // namespace
