// The side panel's Solve over every room kind of the demo's two cases, as
// the investigation builds them from data/GameData: a room whose kind
// offers Solve offers it until the room is won (by Solve itself, or by the
// room's own clicks where Solve alone does not win from a fresh start), and
// no longer once it is won: not after what the player does next in the won
// room, nor after the game is saved, started afresh and read back; a fresh
// start offers it again. A lit Solve tells the player something is left to
// do. The case's events run as the investigation runs them, for the rooms
// whose win waits on one.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <memory>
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
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomBase.h"
#include "game/rooms/CRoomsManager.h"
#include "game/rooms/RoomFixture.h"
#include "game/save/SaveLoadSystem.h"
#include "game/scene/CSpyItem.h"
#include "platform/MacInput.h"
#include "vorn/file/aFileServer.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/input/aInputServer.h"

namespace {

const std::string kGameData = std::string(VORN_SOURCE_DIR) + "/data/GameData/";

class DemoSolveOffer : public rooms_test::RoomsTest, public CEventsContext {
protected:
    void SetUp() override {
        MacResetInput();
        RoomsTest::SetUp();
        res.reset();
        graph.reset();
        graph = std::make_unique<aGraphServer>(1024, 768, false, true, "solve", 101, false, false);
        ASSERT_NE(graph->getDevice(), nullptr);
        res = std::make_unique<CResManager>();
        input = std::make_unique<aInputServer>();
        // The program's assigns, over the demo's data.
        aFileServer& files = *aFileServer::instance();
        files.setAssign("gamedata", kGameData);
        for (const char* folder : {"Images", "Sounds", "Music", "Particles", "Video", "Investigations"}) {
            std::string assign = folder;
            assign[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(assign[0])));
            files.setAssign(assign, kGameData + folder + "/");
        }
        files.setAssign("language", kGameData + "Language/English/");
        files.setAssign("fonts", kGameData + "Language/English/Fonts/");
        files.setAssign("gui", kGameData + "Language/English/GUI/");
        res->GetSoundManager()->AddListToTask("sounds:_sounds.list", "");
        runQueue();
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
    // personage's lines (a deed done strikes the item's task lines). The
    // others (lines, sparkles, a place finished) change nothing here.
    void fireEvents() {
        while (CSpyEventBase* event = events->CheckForEvent()) {
            event->MarkPast();
            if (const auto* forItem = dynamic_cast<const SpyEvents::EEventForItem*>(event)) {
                const auto& data = forItem->GetEventItemData();
                if (CSpyItem* hidden = sceneItem(data.hideItem)) hidden->SetVisible(false);
                if (CSpyItem* shown = sceneItem(data.showItem)) shown->SetVisible(true);
            } else if (const auto* change = dynamic_cast<const SpyEvents::EChangePersonageInfo*>(event)) {
                const auto& data = change->GetChangePersInfoData();
                CPersonage* personage =
                    data.personage.empty() ? people->GetCurrent() : people->GetPersonage(data.personage);
                if (personage == nullptr) continue;
                CPersonage::Key key;
                CRoomItemsFinder::ExtractRoomAndItemNames(data.item, key.first, key.second);
                if (data.typeInfo == "Done") {
                    personage->CheckTaskOnUseItem(key);
                    personage->CheckTaskOnClickItem(key);
                } else if (key.second == "ROOM") {
                    personage->SetNewRoomInfo(key, data.typeInfo, data.newInfo);
                } else {
                    personage->SetNewItemInfo(key, data.typeInfo, data.newInfo);
                }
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
    // The visible item of the room drawn on top at a point.
    CSpyItem* topAt(CRoomBase& room, int x, int y) {
        CSpyItemManager& items = room.GetSpyItemManager();
        CSpyItem* top = nullptr;
        for (items.Begin(); !items.IsEndOfMap(); items.Next()) {
            CSpyItem* item = items.GetCurrItem();
            if (item->IsVisible() && item->IsMouseOver(x, y)) top = item;
        }
        return top;
    }
    // A click (the button down in one frame, up in the next) where the
    // room's item shows nearest to its middle.
    void click(CRoomBase& room, const std::string& name) {
        CSpyItem* item = own(room, name);
        ASSERT_NE(item, nullptr) << name;
        const D3DXVECTOR2 at = item->GetCoord();
        const int w = item->GetWidth(), h = item->GetHeight();
        std::pair<int, int> found{-1, -1};
        long best = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int px = static_cast<int>(at.x) + x, py = static_cast<int>(at.y) + y;
                const long d = std::labs(2L * x - w) + std::labs(2L * y - h);
                if ((best < 0 || d < best) && topAt(room, px, py) == item) {
                    best = d;
                    found = {px, py};
                }
            }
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
    void frames(CRoomBase& room, int count) {
        for (int i = 0; i < count; ++i) frame(room);
    }

public:
    // ---- how each room is played to its win, and on after it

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
    // The clock's case: Solve never presses the pendulum, whose click lets
    // the drawer out and sends the player back; the case's events then put
    // the note and the key in the drawer, which Solve takes.
    void pendulumThenSolve(CRoomBase& room) {
        click(room, "PENDULUM");
        EXPECT_TRUE(shown(room, "DRAWER_OPEN"));
        EXPECT_EQ(room.GetNameJumpedRoom(), "_BACK");
        frame(room);
        enter(room);
        EXPECT_TRUE(shown(room, "CLOCK_NOTE"));
        EXPECT_TRUE(shown(room, "CLOCK_KEY"));
        solve(room);
    }
    // The records terminal: the note's name and number first, then the
    // torn page's two numbers, once the page is carried in.
    void noteThenPage(CRoomBase& room) {
        room.SolvePuzzle();
        frame(room);
        EXPECT_FALSE(room.IsWon());
        EXPECT_TRUE(room.IsEnableSolveBtn());
        carry("Workshop:PHONE_NUMBER");
        solve(room);
    }
    // The blood sample: the swab taken from its dish, held (as a click on
    // it in the strip takes it) and clicked on the stain; the sealed bag
    // shows.
    void swabOnTheStain(CRoomBase& room) {
        take(room, "TAMPON");
        CSpyItem* swab = people->GetCurrentInventory()->PopItem("TAMPON");
        ASSERT_NE(swab, nullptr);
        room.SetItemOnCursor(swab, nullptr, nullptr);
        EXPECT_TRUE(room.IsEnableSolveBtn());
        click(room, "BLOOD");
        EXPECT_TRUE(shown(room, "PAKET"));
    }
    // The sealed bag taken from the tray: won on its flight, in its
    // dialog and once put away.
    void takeBag(CRoomBase& room) {
        click(room, "PAKET");
        EXPECT_FALSE(shown(room, "PAKET"));
        bool offered = room.IsEnableSolveBtn();
        for (int i = 0; i < 200 && room.GetPickedItem() == nullptr; ++i) {
            frame(room);
            offered = offered || room.IsEnableSolveBtn();
        }
        ASSERT_NE(room.GetPickedItem(), nullptr);
        EXPECT_FALSE(offered) << "on its flight";
        EXPECT_FALSE(room.IsEnableSolveBtn()) << "in its dialog";
        room.PutPickedItemToInventory();
        frame(room);
    }
    // The bench: each sample answered by Solve, its report brought up; the
    // first one's continue starts the second. The last report shows
    // "ANALYSIS DONE" until its continue.
    void samplesBySolve(CRoomBase& room) {
        for (int sample = 0; sample < 2; ++sample) {
            SCOPED_TRACE(sample);
            if (sample > 0) click(room, "CONTINUE_ON");
            EXPECT_FALSE(room.IsWon());
            room.SolvePuzzle();
            frames(room, 2);
            EXPECT_TRUE(shown(room, "ANALYSIS_DONE"));
            EXPECT_TRUE(shown(room, "CONTINUE_ON"));
        }
    }
    void continueAfterTheLastReport(CRoomBase& room) {
        ASSERT_TRUE(shown(room, "ANALYSIS_DONE"));
        click(room, "CONTINUE_ON");
        EXPECT_TRUE(shown(room, "LAB_REPORT"));
    }
    // The register: its spreads turned by the NEXT tab to the last, where
    // the case's event reads the booking.
    void turnToTheLastSpread(CRoomBase& room) {
        for (int turn = 0; turn < 10 && !room.IsWon(); ++turn) {
            EXPECT_TRUE(room.IsEnableSolveBtn());
            click(room, "NEXT");
            frames(room, 30);
        }
    }
    // The crab's crystal, or the diary's writing, picked up.
    void takeCrystal(CRoomBase& room) { take(room, "CRISTAL"); }
    void takeWriting(CRoomBase& room) { take(room, "HIDDEN_TEXT"); }
    // The light box's plates turned on the lit glass.
    void turnThePlates(CRoomBase& room) {
        frames(room, 5);
        EXPECT_TRUE(shown(room, "GLASS_LIT"));
        click(room, "NEXT");
        frames(room, 30);
    }

protected:
    std::unique_ptr<aInputServer> input;
    std::unique_ptr<CPersonagesManager> people;
    std::unique_ptr<CSpyEventsManager> events;
    CRoomBase* playing = nullptr;
    std::string caseName;
};

TEST_F(DemoSolveOffer, AWonRoomOffersNoSolveAlsoAfterASaveAndALoad) {
    using Play = void (DemoSolveOffer::*)(CRoomBase&);
    // Each room with what the personage carries in, as play would have her
    // carry it ("room:item"), how it is played to its win (Solve pressed
    // again and again when none is named) and what the player does next in
    // the won room.
    const struct {
        const char* investigation;
        const char* room;
        bool offered;
        std::vector<const char*> carried;
        Play play = &DemoSolveOffer::solve;
        Play afterWin = nullptr;
    } cases[] = {
        {"Demo", "zoom_ClockCase", true, {}, &DemoSolveOffer::pendulumThenSolve},
        {"Demo", "zoom_ClockFace", true, {"Workshop:BRUSH"}},
        {"Demo", "zoom_Plans", true, {"Workshop:Lens"}},
        {"Demo", "zoom_Terminal", true, {"Workshop:INFORMATION"}, &DemoSolveOffer::noteThenPage},
        {"Demo", "zoom_TileBox", true, {}},
        {"Demo", "zoom_WordMachine", true, {}},
        {"Demo", "zoom_Fax", false, {}},
        {"Demo2", "zoom_AppointmentBook", true, {"room_ChronicleOffice:STAKANSKARAND"}, &DemoSolveOffer::solve,
         &DemoSolveOffer::takeWriting},
        {"Demo2", "zoom_BloodSample", true, {}, &DemoSolveOffer::swabOnTheStain, &DemoSolveOffer::takeBag},
        {"Demo2", "zoom_CrabPuzzle", true,
         {"Garden:APPLE", "Garden:CORK", "Garden:PACKET_OF_CIGARETTES", "Garden:LIGHTER", "Garden:TWIG"},
         &DemoSolveOffer::solve, &DemoSolveOffer::takeCrystal},
        {"Demo2", "zoom_Crane", false, {}},
        {"Demo2", "zoom_CrimeLabButtles", true, {}},
        {"Demo2", "zoom_CrimeLabMain", true, {}, &DemoSolveOffer::samplesBySolve,
         &DemoSolveOffer::continueAfterTheLastReport},
        {"Demo2", "zoom_DarkHold", false, {}},
        {"Demo2", "zoom_Figurines", true, {}},
        {"Demo2", "zoom_GardenMaze", true, {}},
        {"Demo2", "zoom_IdBureau", true, {"CrimeLab:FINGERPRINTS"}},
        {"Demo2", "zoom_Invitation", true, {}},
        {"Demo2", "zoom_LightBox", true,
         {"room_ChronicleOffice:BULB01", "room_ChronicleOffice:BULB02", "room_ChronicleOffice:BULB03",
          "room_ChronicleOffice:BULB04"},
         &DemoSolveOffer::solve, &DemoSolveOffer::turnThePlates},
        {"Demo2", "zoom_Microfiche", true, {}},
        {"Demo2", "zoom_NetPuzzle", true, {}},
        {"Demo2", "zoom_PuzzleBox", true, {}},
        {"Demo2", "zoom_RecordsDesk", true, {"zoom_NetPuzzle:PELLY_KEYS"}},
        {"Demo2", "zoom_Register", true, {}, &DemoSolveOffer::turnToTheLastSpread},
        {"Demo2", "zoom_RoseGarden", true, {}},
        {"Demo2", "zoom_VentMaze", true, {}},
        {"Demo2", "zoom_ZodiacBook", true, {}},
    };
    const std::string saved = dir / "solve.save";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.investigation) + "/" + c.room);
        if (caseName != c.investigation) open(c.investigation);
        CRoomBase& played = room(c.room);
        for (const char* name : c.carried) carry(name);
        enter(played);
        EXPECT_EQ(played.IsEnableSolveBtn(), c.offered);
        if (!c.offered) continue;

        (this->*c.play)(played);
        ASSERT_TRUE(played.IsWon());
        EXPECT_FALSE(played.IsEnableSolveBtn());

        // Won as the win leaves the room, and after what the player does
        // next in it; each kept through a save, a fresh start (which
        // offers Solve again) and a load.
        for (const bool after : {false, true}) {
            SCOPED_TRACE(after ? "after the steps past the win" : "at the win");
            if (after) {
                if (c.afterWin != nullptr) (this->*c.afterWin)(played);
                frames(played, 20);
                EXPECT_TRUE(played.IsWon());
                EXPECT_FALSE(played.IsEnableSolveBtn());
            }

            SaveLoadSystem save;
            save.BeginSave(saved, SaveLoadSystem::SAVED_GAME_VERSION);
            save.SaveEntity(people.get());
            save.SaveEntity(rooms.get());
            save.SaveEntity(events.get());
            ASSERT_TRUE(save.Finish());

            startAfresh();
            enter(played);
            EXPECT_FALSE(played.IsWon());
            EXPECT_TRUE(played.IsEnableSolveBtn());

            SaveLoadSystem load;
            ASSERT_TRUE(load.BeginLoad(saved, SaveLoadSystem::SAVED_GAME_VERSION));
            EXPECT_TRUE(load.LoadEntity(people.get()));
            EXPECT_TRUE(load.LoadEntity(rooms.get()));
            EXPECT_TRUE(load.LoadEntity(events.get()));
            load.Finish();
            EXPECT_EQ(load.GetRefusedRecords(), std::vector<std::string>{});
            frame(played);
            EXPECT_TRUE(played.IsWon());
            EXPECT_FALSE(played.IsEnableSolveBtn());
        }
        startAfresh();
    }
}

}  // namespace
