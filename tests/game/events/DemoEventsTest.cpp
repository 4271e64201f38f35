// The demo's scripted events, data/GameData/Investigations/Demo/_events.ini,
// read by the events manager as the investigation reads them and played
// through on the stand-ins: each fires when the Office's play reaches its
// moment, in the order the story needs, and none before.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/events/EChangePersonageInfo.h"
#include "game/events/EEventForItem.h"
#include "game/events/EMagicStarsChanger.h"
#include "game/events/EShowMessage.h"
#include "game/events/EventsFixture.h"

namespace {

using events_test::EventsTest;

const std::string kEventsFile = std::string(VORN_SOURCE_DIR) + "/data/GameData/Investigations/Demo/_events.ini";

class DemoEvents : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        for (const char* item : {"LampGlow", "Footprints", "Safe", "Key"}) context.rooms.add("Office", item);
        context.rooms.items.at({"Office", "LampGlow"})->visible = false;
        context.rooms.items.at({"Office", "Footprints"})->visible = false;
        manager.AddEvents(kEventsFile);
    }

    // The events that fire now, one check after another as the
    // investigation asks while play goes on, each marked past: the class
    // name, with the event's name or text after a colon.
    std::vector<std::string> fire() {
        std::vector<std::string> fired;
        while (CSpyEventBase* e = manager.CheckForEvent()) {
            e->MarkPast();
            std::string what = e->GetClassName();
            if (auto* message = dynamic_cast<SpyEvents::EShowMessage*>(e))
                what += ":" + message->GetShowMessage();
            else if (auto* stars = dynamic_cast<SpyEvents::EMagicStarsChanger*>(e))
                what += stars->GetStarsChangerData().showStars ? ":on" : ":off";
            else if (!e->GetName().empty())
                what += ":" + e->GetName();
            fired.push_back(what);
        }
        return fired;
    }
};

TEST_F(DemoEvents, ReadsTheSevenEventsWithTheirKeys) {
    EXPECT_TRUE(log.lines().empty()) << log.raw();
    ASSERT_EQ(manager.GetEventsCount(), 7u);
    std::vector<std::string> kinds;
    for (size_t i = 0; i < manager.GetEventsCount(); ++i) kinds.push_back(event(i).GetClassName());
    EXPECT_EQ(kinds, (std::vector<std::string>{"EventForItem", "ChangePersonageInfo", "ShowMessage", "ShowMessage",
                                               "MagicStarsChanger", "EventBase", "MagicStarsChanger"}));

    auto* reveal = dynamic_cast<SpyEvents::EEventForItem*>(manager.GetEvent("lamp_reveals"));
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->GetEventItemData().showItem, "Office:Footprints");
    EXPECT_EQ(reveal->GetEventItemData().hideItem, "");
    EXPECT_EQ(reveal->GetEventItemData().npcImage, "") << "the footprints appear at once, with no dialog";

    auto* info = dynamic_cast<SpyEvents::EChangePersonageInfo*>(&event(1));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetChangePersInfoData().item, "Office:Safe");
    EXPECT_EQ(info->GetChangePersInfoData().typeInfo, "BadUse");
    EXPECT_EQ(info->GetChangePersInfoData().newInfo, "safe_locked_lit");
    EXPECT_EQ(info->GetChangePersInfoData().personage, "") << "the current personage's line";

    for (size_t i : {4u, 6u}) {
        auto* stars = dynamic_cast<SpyEvents::EMagicStarsChanger*>(&event(i));
        ASSERT_NE(stars, nullptr);
        EXPECT_EQ(stars->GetStarsChangerData().items, (CSpyEventBase::StringList{"Office:Safe"}));
    }
    EXPECT_NE(manager.GetEvent("safe_open"), nullptr);
}

TEST_F(DemoEvents, FireAsThePlayOfTheOfficeReachesThem) {
    EXPECT_TRUE(fire().empty()) << "nothing at the start";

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
    EXPECT_EQ(fire(), (std::vector<std::string>{"MagicStarsChanger:on"}));
    context.message = false;
    EXPECT_EQ(fire(), (std::vector<std::string>{"ShowMessage:key_found"}));

    // The safe opened: the sparkle goes.
    context.inventory.clear();
    context.rooms.items.at({"Office", "Safe"})->winSuccess = true;
    EXPECT_EQ(fire(), (std::vector<std::string>{"EventBase:safe_open", "MagicStarsChanger:off"}));

    for (size_t i = 0; i < manager.GetEventsCount(); ++i) EXPECT_TRUE(event(i).IsPast()) << i;
    EXPECT_TRUE(log.lines().empty()) << log.raw();
}

}  // namespace
