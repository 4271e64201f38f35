// The demo's second case's scripted events,
// data/GameData/Investigations/Demo2/_events.ini, read by the events
// manager as the investigation reads them and played through on the
// stand-ins: the case is a story whose places open one after another on the
// map, each finished once everything of its close-ups is done, and it is won
// only with the last finding of the last place.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/events/EChangePersonageInfo.h"
#include "game/events/EEventForItem.h"
#include "game/events/EMagicStarsChanger.h"
#include "game/events/EShowMessage.h"
#include "game/events/EventsFixture.h"

namespace {

using events_test::EventsTest;
using events_test::PersonageStandIn;

const std::string kEventsFile = std::string(VORN_SOURCE_DIR) + "/data/GameData/Investigations/Demo2/_events.ini";

class Demo2Events : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        context.investigation = "Demo2";
        context.personage = std::string("Tovah");
        context.room = std::string("Warehouse");
        context.personages["Tovah"];
        for (const char* pin : {"Loc_Warehouse", "Loc_CrimeLab", "Loc_Garden", "Loc_ChronicleOffice"})
            context.rooms.add("_GlobalMap", pin);
        for (const auto& [room, items] : std::vector<std::pair<std::string, std::vector<std::string>>>{
                 {"Warehouse", {"Vent", "Crane", "Hatch", "Net"}},
                 {"Garden", {"Maze", "PuzzleBox", "Pavilion", "Fountain", "RoseBed", "RoseBedBare"}},
                 {"CrimeLab", {"Bottles", "Bench", "EvidenceTray", "IdBureau", "RecordsDesk"}},
                 {"room_ChronicleOffice", {"Blotter", "DeskDiary", "Microfiche", "ZodiacBook", "LightBox"}}})
            for (const std::string& item : items) context.rooms.add(room, item);
        context.rooms.items.at({"CrimeLab", "EvidenceTray"})->visible = false;
        context.rooms.add("zoom_RoseGarden", "ROSE");
        // what shows in the close-ups as their work is done
        for (const auto& [room, item] : std::vector<std::pair<std::string, std::string>>{
                 {"zoom_VentMaze", "FOTO_DRAGO"},
                 {"zoom_VentMaze", "FOTO_EXIT"},
                 {"zoom_Crane", "LASTWIN_ITEM"},
                 {"zoom_Invitation", "ASSEMBLE_COMPLETE"},
                 {"zoom_LightBox", "1_LIT_1"},
                 {"zoom_LightBox", "2_LIT_2"},
                 {"zoom_LightBox", "3_LIT_3"},
                 {"zoom_LightBox", "4_LIT_4"},
                 {"zoom_LightBox", "GLASS_LIT"},
                 {"zoom_LightBox", "NEXT"}})
            context.rooms.add(room, item).visible = false;
        // the register's ribbon and its last spread's mark, neither won
        // before the register has stepped
        for (const char* item : {"TARGET", "THURSDAY"}) context.rooms.add("zoom_Register", item).visible = false;
        manager.AddEvents(kEventsFile);
    }

    // The events that fire now, one check after another, each marked past:
    // the class, and the event's name, its message or its sparkles' items.
    // With `boxShowsLines` a message fired is then shown in the box, as play
    // shows it.
    std::vector<std::string> fire(bool boxShowsLines = false) {
        std::vector<std::string> fired;
        while (CSpyEventBase* e = manager.CheckForEvent()) {
            e->MarkPast();
            std::string what = e->GetClassName();
            if (auto* message = dynamic_cast<SpyEvents::EShowMessage*>(e)) {
                what += ":" + message->GetShowMessage();
                context.message = context.message || boxShowsLines;
            } else if (auto* stars = dynamic_cast<SpyEvents::EMagicStarsChanger*>(e)) {
                for (const std::string& item : stars->GetStarsChangerData().items) what += " " + item;
            } else if (auto* info = dynamic_cast<SpyEvents::EChangePersonageInfo*>(e)) {
                what += ":" + info->GetChangePersInfoData().item + "=" + info->GetChangePersInfoData().newInfo;
            } else if (auto* forItem = dynamic_cast<SpyEvents::EEventForItem*>(e)) {
                what += ":" + forItem->GetEventItemData().hideItem + "/" + forItem->GetEventItemData().showItem;
            } else if (!e->GetName().empty()) {
                what += ":" + e->GetName();
            }
            fired.push_back(what);
        }
        return fired;
    }

    PersonageStandIn& tovah() { return context.personages["Tovah"]; }
    void show(const std::string& room, const std::string& item, bool visible = true) {
        context.rooms.items.at({room, item})->visible = visible;
    }
    // Play in a close-up: its room, a close-up open.
    void in(const std::string& room, bool closeUp) {
        context.room = room;
        context.closeUp = closeUp;
    }
};

bool has(const std::vector<std::string>& fired, const std::string& what) {
    return std::find(fired.begin(), fired.end(), what) != fired.end();
}
bool anyWin(const std::vector<std::string>& fired) {
    return std::any_of(fired.begin(), fired.end(),
                       [](const std::string& f) { return f.rfind("InvestigationWin", 0) == 0; });
}

TEST_F(Demo2Events, TheCaseOpensItsPlacesInTurnAndIsWonOnlyWithTheLastFinding) {
    EXPECT_TRUE(fire().empty()) << "nothing at the start";

    // The warehouse: its hidden objects and its own list are not the case.
    tovah().ispyDone.insert("Warehouse");
    tovah().tasksDone.insert("Warehouse");
    std::vector<std::string> fired = fire();
    EXPECT_FALSE(anyWin(fired)) << "won on the warehouse's list";
    EXPECT_TRUE(fired.empty());

    // The crane: the sack bursts and her line points at the manifest; the
    // manifest taken, the crane stops sparkling.
    in("zoom_Crane", true);
    show("zoom_Crane", "LASTWIN_ITEM");
    EXPECT_EQ(fire(), (std::vector<std::string>{"ShowMessage:crane_fallen"}));
    tovah().tasksDone.insert("zoom_Crane");
    EXPECT_EQ(fire(), (std::vector<std::string>{"MagicStarsChanger Warehouse:Crane"}));
    tovah().tasksDone.insert("zoom_DarkHold");
    tovah().tasksDone.insert("zoom_NetPuzzle");
    EXPECT_EQ(fire(), (std::vector<std::string>{"MagicStarsChanger Warehouse:Hatch", "MagicStarsChanger Warehouse:Net"}));

    // The ducts: each snapshot goes once its line is closed.
    in("zoom_VentMaze", true);
    context.message = true;
    show("zoom_VentMaze", "FOTO_EXIT");
    EXPECT_TRUE(fire().empty()) << "the snapshot stays while its line is read";
    context.message = false;
    // Its line in the notepad is struck.
    EXPECT_EQ(fire(), (std::vector<std::string>{"EventForItem:zoom_VentMaze:FOTO_EXIT/",
                                                "ChangePersonageInfo:zoom_VentMaze:FOTO_EXIT=1"}));
    show("zoom_VentMaze", "FOTO_EXIT", false);
    show("zoom_VentMaze", "FOTO_DRAGO");
    fired = fire();
    EXPECT_TRUE(has(fired, "EventForItem:zoom_VentMaze:FOTO_DRAGO/")) << ::testing::PrintToString(fired);
    EXPECT_TRUE(has(fired, "ChangePersonageInfo:zoom_VentMaze:FOTO_DRAGO=1"));
    EXPECT_TRUE(has(fired, "ChangePersonageInfo:Warehouse:ROOM=warehouse_enter_done")) << "no more fan talk";
    EXPECT_TRUE(has(fired, "MagicStarsChanger Warehouse:Vent"));
    EXPECT_FALSE(has(fired, "LocationFinish:warehouse_done")) << "not in a close-up";

    // Back in the warehouse: done, and the laboratory's pin opens.
    in("Warehouse", false);
    EXPECT_EQ(fire(), (std::vector<std::string>{"LocationFinish:warehouse_done",
                                                "ChangePersonageInfo:_GlobalMap:Loc_CrimeLab=ONESELF"}));

    // The laboratory: the bureau, the records desk, the shelf and the bench
    // done, and its hidden objects: its first visit is complete and the
    // garden's pin opens; its own pin stays open, for the blood is still to
    // come.
    in("CrimeLab", false);
    for (const char* room : {"zoom_CrimeLabButtles", "zoom_CrimeLabMain", "zoom_IdBureau", "zoom_RecordsDesk"})
        tovah().tasksDone.insert(room);
    fired = fire();
    EXPECT_EQ(fired.size(), 4u) << ::testing::PrintToString(fired) << ": the four close-ups stop sparkling";
    tovah().ispyDone.insert("CrimeLab");
    EXPECT_EQ(fire(), (std::vector<std::string>{"LocationFinish:lab_found",
                                                "ChangePersonageInfo:_GlobalMap:Loc_Garden=ONESELF"}));

    // The garden: every close-up but the rose is not enough.
    in("Garden", false);
    tovah().ispyDone.insert("Garden");
    for (const char* room : {"zoom_GardenMaze", "zoom_PuzzleBox", "zoom_Figurines", "zoom_CrabPuzzle"})
        tovah().tasksDone.insert(room);
    fired = fire();
    EXPECT_EQ(fired.size(), 4u) << ::testing::PrintToString(fired);
    EXPECT_FALSE(has(fired, "LocationFinish:garden_done"));
    // The leaf blown off the rose: the garden shows the rose without it,
    // and the rose's line (the blood under the leaf) is struck.
    show("zoom_RoseGarden", "ROSE", false);
    EXPECT_EQ(fire(), (std::vector<std::string>{"EventForItem:Garden:RoseBed/Garden:RoseBedBare",
                                                "LocationFinish:garden_done", "EventForItem:/CrimeLab:EvidenceTray",
                                                "ChangePersonageInfo:zoom_RoseGarden:BLOOD=1",
                                                "MagicStarsChanger Garden:RoseBed Garden:RoseBedBare"}));

    // The laboratory again: the blood sampled; the newsroom's pin opens.
    in("CrimeLab", false);
    tovah().tasksDone.insert("zoom_BloodSample");
    EXPECT_EQ(fire(), (std::vector<std::string>{"LocationFinish:lab_done",
                                                "ChangePersonageInfo:_GlobalMap:Loc_ChronicleOffice=ONESELF",
                                                "MagicStarsChanger CrimeLab:EvidenceTray"}));

    // The newsroom: everything but the light box and the register is not
    // enough.
    in("room_ChronicleOffice", false);
    tovah().ispyDone.insert("room_ChronicleOffice");
    for (const char* room : {"room_ChronicleOffice", "zoom_AppointmentBook", "zoom_Microfiche", "zoom_ZodiacBook"})
        tovah().tasksDone.insert(room);
    show("zoom_Invitation", "ASSEMBLE_COMPLETE");
    fired = fire();
    EXPECT_FALSE(anyWin(fired)) << ::testing::PrintToString(fired);
    EXPECT_FALSE(has(fired, "ShowMessage:last_finding"));
    EXPECT_TRUE(has(fired, "ChangePersonageInfo:zoom_Invitation:ASSEMBLE_COMPLETE=1")) << "the card's line struck";
    // The bulbs all burning: the glass lights and her line on it shows,
    // and its line in the notepad is struck.
    context.message = true;
    for (const char* light : {"1_LIT_1", "2_LIT_2", "3_LIT_3", "4_LIT_4"}) show("zoom_LightBox", light);
    fired = fire();
    EXPECT_TRUE(has(fired, "ShowMessage:lightbox_lit")) << ::testing::PrintToString(fired);
    EXPECT_TRUE(has(fired, "ChangePersonageInfo:zoom_LightBox:GLASS_LIT=1")) << "the plates' line struck";
    EXPECT_FALSE(has(fired, "ShowMessage:last_finding")) << ::testing::PrintToString(fired);
    EXPECT_FALSE(anyWin(fired));
    // Her line closed: the register is still to be read, so no last finding.
    context.message = false;
    fired = fire();
    EXPECT_FALSE(has(fired, "ShowMessage:last_finding")) << ::testing::PrintToString(fired);
    EXPECT_FALSE(anyWin(fired));
    // The register: its ribbon won at its first step, then its last spread
    // open (the booking's mark locked with the NEXT tab): the booking's line
    // is struck, and with it the last finding comes; the register stops
    // sparkling. Not before the last spread.
    context.rooms.items.at({"zoom_Register", "TARGET"})->winSuccess = true;
    context.rooms.items.at({"zoom_Register", "THURSDAY"})->winSuccess = true;
    EXPECT_TRUE(fire().empty());
    context.rooms.items.at({"zoom_Register", "THURSDAY"})->winSuccess = false;
    EXPECT_EQ(fire(true), (std::vector<std::string>{"ChangePersonageInfo:zoom_Register:THURSDAY=1",
                                                    "ShowMessage:last_finding",
                                                    "MagicStarsChanger room_ChronicleOffice:Register"}));
    // The win waits for the finding to be read: no room's line (the
    // newsroom's on a return, say) may take its place in the box.
    EXPECT_TRUE(manager.IsLineAwaited("last_finding"));
    EXPECT_FALSE(manager.IsLineAwaited("chronicle_enter"));
    // Read, the case is won.
    context.message = false;
    EXPECT_EQ(fire(), (std::vector<std::string>{"InvestigationWin:win", "InvestigationClose"}));
    EXPECT_FALSE(manager.IsLineAwaited("last_finding"));
    EXPECT_TRUE(log.lines().empty()) << log.raw();
}

}  // namespace
