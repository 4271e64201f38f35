// The demo's scripted events, data/GameData/Investigations/Demo/_events.ini,
// read by the events manager as the investigation reads them and played
// through on the stand-ins: each fires when the play of the study and then
// of the workshop reaches its moment, in the order the story needs, and none
// before.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/events/EChangePersonageInfo.h"
#include "game/events/EChangePersonages.h"
#include "game/events/EEventForComics.h"
#include "game/events/EEventForItem.h"
#include "game/events/EInvestigationWin.h"
#include "game/events/ELocationFinish.h"
#include "game/events/EMagicStarsChanger.h"
#include "game/events/ENpcItemIdent.h"
#include "game/events/ESearchFinish.h"
#include "game/events/EShowMessage.h"
#include "game/events/EventsFixture.h"

namespace {

using events_test::EventsTest;

const std::string kEventsFile = std::string(VORN_SOURCE_DIR) + "/data/GameData/Investigations/Demo/_events.ini";

class DemoEvents : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        for (const char* item : {"LampGlow", "Footprints", "Safe", "Key", "Ticket"}) context.rooms.add("Office", item);
        context.rooms.add("zoom_Desk", "Watch");
        context.rooms.add("zoom_Desk", "WatchFace");
        context.rooms.items.at({"zoom_Desk", "WatchFace"})->visible = false;
        context.rooms.items.at({"Office", "LampGlow"})->visible = false;
        context.rooms.items.at({"Office", "Footprints"})->visible = false;
        context.rooms.items.at({"Office", "Ticket"})->visible = false;
        context.rooms.add("_GlobalMap", "Loc_Workshop");
        // The workshop's close-ups and what shows in them once their work
        // is done.
        for (const char* item : {"ClockZoom", "ClockZoomClean", "ClockCase", "TileBox", "WordMachine", "Fax", "Terminal"})
            context.rooms.add("Workshop", item);
        context.rooms.add("Office", "DeskZoom");
        context.rooms.items.at({"Workshop", "ClockZoomClean"})->visible = false;
        for (const auto& [room, item] : {std::pair<const char*, const char*>{"zoom_ClockCase", "DRAWER_OPEN"},
                                         {"zoom_TileBox", "BOX"},
                                         {"zoom_WordMachine", "TICKET"},
                                         {"zoom_Terminal", "PHONE1"},
                                         {"zoom_Terminal", "TWO_NUMBERS"}})
            context.rooms.add(room, item).visible = false;
        manager.AddEvents(kEventsFile);
    }

    // The events that fire now, one check after another as the
    // investigation asks while play goes on, each marked past: the class
    // name, with the event's name or text after a colon (a sparkle switch:
    // on or off, and the items it names).
    std::vector<std::string> fire() {
        std::vector<std::string> fired;
        while (CSpyEventBase* e = manager.CheckForEvent()) {
            e->MarkPast();
            std::string what = e->GetClassName();
            if (auto* message = dynamic_cast<SpyEvents::EShowMessage*>(e))
                what += ":" + message->GetShowMessage();
            else if (auto* stars = dynamic_cast<SpyEvents::EMagicStarsChanger*>(e)) {
                what += stars->GetStarsChangerData().showStars ? ":on" : ":off";
                for (const std::string& item : stars->GetStarsChangerData().items) what += " " + item;
            }
            else if (!e->GetName().empty())
                what += ":" + e->GetName();
            fired.push_back(what);
        }
        return fired;
    }
};

TEST_F(DemoEvents, ReadsTheEventsWithTheirKeys) {
    EXPECT_TRUE(log.lines().empty()) << log.raw();
    ASSERT_EQ(manager.GetEventsCount(), 26u);
    std::vector<std::string> kinds;
    for (size_t i = 0; i < manager.GetEventsCount(); ++i) kinds.push_back(event(i).GetClassName());
    EXPECT_EQ(kinds, (std::vector<std::string>{"EventForComics", "EventForItem", "ChangePersonageInfo", "ShowMessage",
                                               "ShowMessage", "MagicStarsChanger", "EventBase", "MagicStarsChanger",
                                               "ChangePersonages", "NpcItemIdent", "LocationFinish",
                                               "ChangePersonageInfo", "InvestigationWin", "InvestigationClose",
                                               "EventForItem", "MagicStarsChanger", "MagicStarsChanger",
                                               "EventForItem", "EventForItem", "MagicStarsChanger",
                                               "MagicStarsChanger", "MagicStarsChanger", "MagicStarsChanger",
                                               "ChangePersonageInfo", "ChangePersonageInfo", "MagicStarsChanger"}));

    // The comic comes first in the file, so that it is the first thing of
    // the investigation.
    auto* comic = dynamic_cast<SpyEvents::EEventForComics*>(&event(0));
    ASSERT_NE(comic, nullptr);
    EXPECT_EQ(comic->GetEventComicsData().comicsName, "intro");

    auto* reveal = dynamic_cast<SpyEvents::EEventForItem*>(manager.GetEvent("lamp_reveals"));
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->GetEventItemData().showItem, "Office:Footprints");
    EXPECT_EQ(reveal->GetEventItemData().hideItem, "");
    EXPECT_EQ(reveal->GetEventItemData().npcImage, "") << "the footprints appear at once, with no dialog";

    auto* info = dynamic_cast<SpyEvents::EChangePersonageInfo*>(&event(2));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetChangePersInfoData().item, "Office:Safe");
    EXPECT_EQ(info->GetChangePersInfoData().typeInfo, "BadUse");
    EXPECT_EQ(info->GetChangePersInfoData().newInfo, "safe_locked_lit");
    EXPECT_EQ(info->GetChangePersInfoData().personage, "") << "the current personage's line";

    for (size_t i : {5u, 7u}) {
        auto* stars = dynamic_cast<SpyEvents::EMagicStarsChanger*>(&event(i));
        ASSERT_NE(stars, nullptr);
        EXPECT_EQ(stars->GetStarsChangerData().items, (CSpyEventBase::StringList{"Office:Safe"}));
    }
    EXPECT_NE(manager.GetEvent("safe_open"), nullptr);

    // The call to the inspector: Alice stays Alice, in the study.
    auto* call = dynamic_cast<SpyEvents::EChangePersonages*>(&event(8));
    ASSERT_NE(call, nullptr);
    const auto& callData = call->GetChangePersData();
    EXPECT_EQ(callData.textId, "call_inspector");
    EXPECT_EQ(callData.leftImage, "Alice_phone");
    EXPECT_EQ(callData.rightImage, "Inspector_phone");
    EXPECT_EQ(callData.ringtone, "phone_ring");
    EXPECT_EQ(callData.newPersonages, (CSpyEventBase::StringList{"Alice"}));
    EXPECT_TRUE(callData.quitPersonages.empty());
    EXPECT_TRUE(callData.sendItems.empty());
    EXPECT_FALSE(callData.goToMap);

    auto* ident = dynamic_cast<SpyEvents::ENpcItemIdent*>(&event(9));
    ASSERT_NE(ident, nullptr);
    const auto& identData = ident->GetItemIdentData();
    EXPECT_EQ(identData.npcImage, "Inspector_portrait");
    EXPECT_EQ(identData.textId, "watch_ident");
    EXPECT_EQ(identData.inventoryItem, "Watch");
    EXPECT_EQ(identData.showItem, "zoom_Desk:WatchFace");
    EXPECT_TRUE(identData.deleteItem);
    EXPECT_EQ(identData.openItem, "Office:Ticket") << "closing the report shows the ticket on the desk";

    // The study finished as a location: its pin stays on the map, locked.
    auto* done = dynamic_cast<SpyEvents::ELocationFinish*>(manager.GetEvent("office_done"));
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->GetLocationFinishData().textId, "office_done");
    EXPECT_TRUE(done->GetLocationFinishData().disableOnMap);
    EXPECT_FALSE(done->GetLocationFinishData().hideOnMap);

    // The ticket gives the workshop's pin the line that shows it on the map.
    auto* way = dynamic_cast<SpyEvents::EChangePersonageInfo*>(&event(11));
    ASSERT_NE(way, nullptr);
    EXPECT_EQ(way->GetChangePersInfoData().item, "_GlobalMap:Loc_Workshop");
    EXPECT_EQ(way->GetChangePersInfoData().typeInfo, "UseTo");
    EXPECT_EQ(way->GetChangePersInfoData().newInfo, "ONESELF");

    // The scrubbed wall clock takes the grimy one's place.
    auto* cleaned = dynamic_cast<SpyEvents::EEventForItem*>(manager.GetEvent("clock_cleaned"));
    ASSERT_NE(cleaned, nullptr);
    EXPECT_EQ(cleaned->GetEventItemData().hideItem, "Workshop:ClockZoom");
    EXPECT_EQ(cleaned->GetEventItemData().showItem, "Workshop:ClockZoomClean");
    EXPECT_EQ(cleaned->GetEventItemData().npcImage, "") << "the clocks change at once, with no dialog";

    auto* win = dynamic_cast<SpyEvents::EInvestigationWin*>(manager.GetEvent("win"));
    ASSERT_NE(win, nullptr);
    EXPECT_FALSE(win->GetInvFinishData().endGame) << "the case closed, play moves on to the next one";
    EXPECT_TRUE(win->GetInvFinishData().goToMap) << "the win picture shows over the map";
}

TEST_F(DemoEvents, FireAsThePlayOfTheOfficeReachesThem) {
    // The comic at once, and nothing else.
    EXPECT_EQ(fire(), (std::vector<std::string>{"EventForComics"}));
    EXPECT_TRUE(fire().empty());

    // The lamp lit: the footprints, and at once the safe's new refusal.
    context.rooms.items.at({"Office", "LampGlow"})->visible = true;
    EXPECT_EQ(fire(), (std::vector<std::string>{"EventForItem:lamp_reveals", "ChangePersonageInfo"}));

    // Every hidden object of Alice's list found.
    context.personages["Alice"].ispyDone.insert("Office");
    EXPECT_EQ(fire(), (std::vector<std::string>{"ShowMessage:all_found"}));

    // The key picked while its message box shows: the safe sparkles, the
    // key's own message waits for the box to close.
    context.inventory.insert("Key");
    context.message = true;
    EXPECT_EQ(fire(), (std::vector<std::string>{"MagicStarsChanger:on Office:Safe"}));
    context.message = false;
    EXPECT_EQ(fire(), (std::vector<std::string>{"ShowMessage:key_found"}));

    // The safe opened while a close-up is open: the sparkle goes, the call
    // waits until play is back in the study.
    context.inventory.clear();
    context.closeUp = true;
    context.rooms.items.at({"Office", "Safe"})->winSuccess = true;
    EXPECT_EQ(fire(), (std::vector<std::string>{"EventBase:safe_open", "MagicStarsChanger:off Office:Safe"}));
    context.closeUp = false;
    EXPECT_EQ(fire(), (std::vector<std::string>{"ChangePersonages"}));

    // The watch taken from the drawer: the inspector identifies it.
    context.room = std::string("zoom_Desk");
    context.closeUp = true;
    context.inventory.insert("Watch");
    EXPECT_EQ(fire(), (std::vector<std::string>{"NpcItemIdent"}));
    context.inventory.clear();

    // The ticket, shown by the report, looked at and picked: the workshop's
    // pin opens.
    context.room = std::string("Office");
    context.closeUp = false;
    context.personages["Alice"].counters[{"Office", "Ticket"}].accesses = 1;
    EXPECT_EQ(fire(), (std::vector<std::string>{"ChangePersonageInfo"}));

    // The study's tasks done, but the drawer's not yet: no finish. With both
    // done, the drawer stops sparkling at once, and the finish waits for
    // play in the study itself.
    context.personages["Alice"].tasksDone.insert("Office");
    EXPECT_TRUE(fire().empty());
    context.room = std::string("zoom_Desk");
    context.closeUp = true;
    context.personages["Alice"].tasksDone.insert("zoom_Desk");
    EXPECT_EQ(fire(), (std::vector<std::string>{"MagicStarsChanger:off Office:DeskZoom"})) << "no finish in the close-up";
    context.room = std::string("Office");
    context.closeUp = false;
    EXPECT_EQ(fire(), (std::vector<std::string>{"LocationFinish:office_done"}));

    // The workshop: its own tasks and one close-up's are not enough; the
    // wall clock scrubbed hangs clean and stops sparkling. The plans done
    // too, the case still waits on the workshop's five puzzles.
    context.room = std::string("Workshop");
    context.personages["Alice"].tasksDone.insert("Workshop");
    EXPECT_TRUE(fire().empty());
    context.personages["Alice"].tasksDone.insert("zoom_ClockFace");
    EXPECT_EQ(fire(), (std::vector<std::string>{"EventForItem:clock_cleaned",
                                                "MagicStarsChanger:off Workshop:ClockZoom Workshop:ClockZoomClean"}));
    context.room = std::string("zoom_Plans");
    context.closeUp = true;
    context.personages["Alice"].tasksDone.insert("zoom_Plans");
    EXPECT_TRUE(fire().empty()) << "won with the puzzles left";

    // The workshop's puzzles: each stops sparkling once its own work is
    // done, and only then; the win comes with the last of them, wherever
    // play is, and the close right after it.
    context.room = std::string("Workshop");
    context.closeUp = false;
    auto done = [&](const char* room) { context.personages["Alice"].tasksDone.insert(room); };
    struct Done {
        const char* what;
        std::function<void()> happen;
        std::vector<std::string> fired;
    };
    const Done puzzles[] = {
        // the drawer out shows its note and key; the clock sparkles on
        // until they are taken
        {"the pendulum swung and the drawer's note and key taken",
         [&] {
             context.rooms.items.at({"zoom_ClockCase", "DRAWER_OPEN"})->visible = true;
             EXPECT_EQ(fire(), (std::vector<std::string>{"EventForItem:clock_note_shown", "EventForItem:clock_key_shown"}));
             done("zoom_ClockCase");
         },
         {"MagicStarsChanger:off Workshop:ClockCase"}},
        {"the tile box opens and its card is taken",
         [&] {
             context.rooms.items.at({"zoom_TileBox", "BOX"})->visible = true;
             done("zoom_TileBox");
         },
         {"MagicStarsChanger:off Workshop:TileBox"}},
        {"the word machine pays out its ticket, which is taken",
         [&] {
             context.rooms.items.at({"zoom_WordMachine", "TICKET"})->visible = true;
             done("zoom_WordMachine");
         },
         {"MagicStarsChanger:off Workshop:WordMachine"}},
        // each card on the bezel strikes its line; the note's number alone
        // does not stop the sparkle: both cards do
        {"the terminal's numbers looked up",
         [&] {
             context.rooms.items.at({"zoom_Terminal", "PHONE1"})->visible = true;
             EXPECT_EQ(fire(), (std::vector<std::string>{"ChangePersonageInfo"})) << "one card";
             context.rooms.items.at({"zoom_Terminal", "TWO_NUMBERS"})->visible = true;
             done("zoom_Terminal");
         },
         {"ChangePersonageInfo", "MagicStarsChanger:off Workshop:Terminal"}},
        {"the fax's wire taken", [&] { done("zoom_Fax"); },
         {"InvestigationWin:win", "InvestigationClose", "MagicStarsChanger:off Workshop:Fax"}},
    };
    for (const Done& each : puzzles) {
        EXPECT_TRUE(fire().empty()) << "before " << each.what;
        each.happen();
        EXPECT_EQ(fire(), each.fired) << each.what;
    }

    for (size_t i = 0; i < manager.GetEventsCount(); ++i) EXPECT_TRUE(event(i).IsPast()) << i;
    EXPECT_TRUE(log.lines().empty()) << log.raw();
}

}  // namespace
