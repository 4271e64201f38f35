#include "game/events/CSpyEventsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/events/EventsFixture.h"
#include "game/save/SaveBytes.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"

namespace {

using game_test::bytes;
using game_test::hex;
using game_test::readerOver;
using game_test::u32;
using game_test::written;

// A kind the manager does not make, to ask GetLastEvent for.
class OtherKind : public CSpyEventBase {
public:
    static std::string GetClassStaticName() { return "OtherKind"; }
    std::string GetClassName() const override { return GetClassStaticName(); }
};

class EventsManagerTest : public events_test::EventsTest {
protected:
    // n plain events named e0, e1, ...
    void plain(int n) {
        std::string file;
        for (int i = 0; i < n; ++i) file += "[EventBase]\nEventName = e" + std::to_string(i) + "\n";
        add(file);
    }
    std::string flags() const {
        std::string out;
        for (size_t i = 0; i < manager.GetEventsCount(); ++i) out += manager.GetEventAt(i)->IsPast() ? '1' : '0';
        return out;
    }
    std::string saved() {
        SaveWriter out;
        manager.SaveSelf(nullptr, out);
        return hex(written(out));
    }
    // Loads a record; false when the reader refused it.
    bool load(const std::string& record) {
        SaveReader in = readerOver(record);
        manager.LoadSelf(nullptr, in);
        EXPECT_TRUE(in.failed() || in.atEnd());
        return !in.failed();
    }
    int lastIndex() const {
        for (size_t i = 0; i < manager.GetEventsCount(); ++i)
            if (manager.GetLastEvent<CSpyEventBase>() == manager.GetEventAt(i)) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(EventsManagerTest, SectionsBecomeEventsInFileOrder) {
    const std::unique_ptr<CSpyEventBase> made(manager.CreateEvent("EventBase"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetClassName(), "EventBase");
    EXPECT_EQ(manager.CreateEvent("eventbase"), nullptr);
    EXPECT_EQ(manager.CreateEvent(""), nullptr);

    add("[EventBase]\nEventName = first\n[eventbase]\nEventName = lost\n[Unknown]\n[EventBase]\nEventName = second\n");
    EXPECT_EQ(manager.GetEntityName(), "SpyEventsManager : Demo");
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  "CSpyEventsManager::AddEvents(). Investigation 'Demo', not find class for event 'eventbase'",
                  "CSpyEventsManager::AddEvents(). Investigation 'Demo', not find class for event 'Unknown'"}));
    ASSERT_EQ(manager.GetEventsCount(), 2u);
    EXPECT_EQ(event(0).GetName(), "first");
    EXPECT_EQ(event(1).GetName(), "second");
    EXPECT_EQ(manager.GetEvent("lost"), nullptr);

    // A second file appends.
    add("[EventBase]\nEventName = third\n[EventBase]\nEventName = first\n");
    ASSERT_EQ(manager.GetEventsCount(), 4u);
    EXPECT_EQ(event(2).GetName(), "third");
    // The earlier of two of one name.
    EXPECT_EQ(manager.GetEvent("first"), &event(0));
    EXPECT_EQ(manager.GetEvent("third"), &event(2));
    EXPECT_EQ(manager.GetEvent(""), nullptr);

    // A missing file adds nothing.
    manager.AddEvents(dir / "none.ini");
    EXPECT_EQ(manager.GetEventsCount(), 4u);

    manager.ClearEvents();
    EXPECT_EQ(manager.GetEventsCount(), 0u);
    EXPECT_EQ(manager.GetEvent("first"), nullptr);
    EXPECT_EQ(manager.CheckForEvent(), nullptr);
}

TEST_F(EventsManagerTest, WithoutContextNothingIsRead) {
    CSpyEventsManager bare;
    dir.write("e.ini", "[EventBase]\n");
    bare.AddEvents(dir / "e.ini");
    EXPECT_EQ(bare.GetEventsCount(), 0u);
    EXPECT_EQ(bare.GetEntityName(), "");
}

TEST_F(EventsManagerTest, TheFirstReadyEventFiresUntilItIsPast) {
    add("[EventBase]\nEventName = late\nAfterEvents = gate\n[EventBase]\nEventName = a\n[EventBase]\nEventName = "
        "b\n[EventBase]\nEventName = gate\nLocation = Attic\n");
    // Not marked past, the same event is reported in every check.
    EXPECT_EQ(manager.CheckForEvent(), &event(1));
    EXPECT_EQ(manager.CheckForEvent(), &event(1));
    EXPECT_EQ(fireAll(), "a,b");
    EXPECT_EQ(manager.GetLastEvent<CSpyEventBase>(), &event(2));
    // None ready: the last fired one stays.
    EXPECT_EQ(fireAll(), "");
    EXPECT_EQ(manager.GetLastEvent<CSpyEventBase>(), &event(2));

    context.room = "Attic";
    EXPECT_EQ(fireAll(), "gate,late");

    // Fired events stay quiet until the reset, which also forgets the last.
    EXPECT_EQ(fireAll(), "");
    log.clear();
    manager.Reset();
    EXPECT_EQ(flags(), "0000");
    EXPECT_EQ(manager.GetLastEvent<CSpyEventBase>(), nullptr);
    EXPECT_EQ(log.count("CSpyEventsManager::GetLastEvent(). No last event, asked for 'EventBase'"), 1u) << log.raw();
    EXPECT_EQ(fireAll(), "a,b,gate,late");
}

// The events that AfterEvents and BeforeEvents name are found again after
// every change of the manager's list, not only at the first check.
TEST_F(EventsManagerTest, NamedEventsAreFoundInTheListAsItIsNow) {
    add("[EventBase]\nEventName = after\nAfterEvents = gate\n[EventBase]\nEventName = before\nBeforeEvents = "
        "gate\nLocation = Attic\n");
    // No "gate" yet: neither list blocks.
    EXPECT_EQ(manager.CheckForEvent(), &event(0));
    context.room = "Attic";
    EXPECT_TRUE(event(1).CheckEvent());

    // A second file brings a "gate" that is not past: the after-list now
    // waits for it.
    add("[EventBase]\nEventName = gate\nLocation = Cellar\n");
    EXPECT_FALSE(event(0).CheckEvent());
    event(2).MarkPast();
    EXPECT_TRUE(event(0).CheckEvent());
    EXPECT_FALSE(event(1).CheckEvent());

    // A new list: the old "gate" is gone with the events that named it, and
    // the new events find the new one.
    manager.ClearEvents();
    add("[EventBase]\nEventName = gate\nLocation = Cellar\n[EventBase]\nEventName = after\nAfterEvents = gate\n");
    EXPECT_FALSE(event(1).CheckEvent());
    event(0).MarkPast();
    EXPECT_TRUE(event(1).CheckEvent());
    manager.Reset();
    EXPECT_FALSE(event(1).CheckEvent());
}

TEST_F(EventsManagerTest, TheLastEventIsHandedOutOnlyAsItsOwnKind) {
    plain(1);
    ASSERT_EQ(manager.CheckForEvent(), &event(0));
    log.clear();
    EXPECT_EQ(manager.GetLastEvent<OtherKind>(), nullptr);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "CSpyEventsManager::GetLastEvent(). Last event is 'EventBase', asked for 'OtherKind'"}));
    EXPECT_EQ(manager.GetLastEvent<CSpyEventBase>(), &event(0));
}

TEST_F(EventsManagerTest, GoldenRecords) {
    EXPECT_EQ(saved(), "00 00 00 00 FF FF FF FF");

    // Flags 0, 1, 0 with the second the last fired: the first and the third
    // are held back by their location.
    context.room = "Attic";
    add("[EventBase]\nLocation = Office\n[EventBase]\n[EventBase]\nLocation = Office\n");
    ASSERT_EQ(manager.CheckForEvent(), &event(1));
    event(1).MarkPast();
    EXPECT_EQ(saved(), "03 00 00 00 00 01 00 01 00 00 00");

    // Read back into the same file's events after a reset.
    const std::string record = bytes({3, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0});
    manager.Reset();
    log.clear();
    EXPECT_TRUE(load(record));
    EXPECT_EQ(flags(), "010");
    EXPECT_EQ(lastIndex(), 1);
    EXPECT_TRUE(log.lines().empty()) << log.raw();
}

TEST_F(EventsManagerTest, RecordsOfAnotherCountAreRestoredByIndex) {
    std::string twelve = u32(12);
    for (int i = 0; i < 12; ++i) twelve += bytes({i % 3 == 0 ? 1 : 0});
    twelve += u32(3);

    // Into 14 events: the first 12 restored, the last two kept as they are.
    plain(14);
    event(12).MarkPast();
    EXPECT_TRUE(load(twelve));
    EXPECT_EQ(flags(), "10010010010010");
    EXPECT_EQ(lastIndex(), 3);
    EXPECT_EQ(log.count("CSpyEventsManager::LoadSelf(). Saved events difference!"), 1u) << log.raw();

    // Into 10 events: the last two records read and dropped.
    manager.ClearEvents();
    plain(10);
    log.clear();
    EXPECT_TRUE(load(twelve));
    EXPECT_EQ(flags(), "1001001001");
    EXPECT_EQ(lastIndex(), 3);
    EXPECT_EQ(log.count("CSpyEventsManager::LoadSelf(). Saved events difference!"), 1u) << log.raw();
}

TEST_F(EventsManagerTest, ALastFiredIndexOutsideTheEventsGivesNone) {
    plain(10);
    for (const int index : {14, 10, -5, -1}) {
        ASSERT_NE(manager.CheckForEvent(), nullptr);
        std::string record = u32(10) + std::string(10, '\0') + u32(static_cast<uint32_t>(index));
        EXPECT_TRUE(load(record)) << index;
        EXPECT_EQ(lastIndex(), -1) << index;
    }
    const std::string record = u32(10) + std::string(10, '\0') + u32(9);
    EXPECT_TRUE(load(record));
    EXPECT_EQ(lastIndex(), 9);
}

TEST_F(EventsManagerTest, ACountPastTheRecordIsRefused) {
    plain(3);
    event(1).MarkPast();
    ASSERT_EQ(manager.CheckForEvent(), &event(0));
    const std::string before = saved();
    log.clear();
    const std::string records[] = {
        u32(4) + bytes({1, 1, 1, 1}) + bytes({0, 0, 0}),  // the last index cut short
        u32(3) + bytes({1, 1}),                           // a flag missing
        u32(0xFFFFFFFF) + bytes({1, 1, 1}) + u32(0),
        bytes({3, 0}),
    };
    for (const std::string& record : records) {
        EXPECT_FALSE(load(record)) << hex(record);
        EXPECT_EQ(saved(), before) << hex(record);
    }
    EXPECT_FALSE(log.contains("Saved events difference")) << log.raw();
}

}  // namespace

// A line in the message box is the story's while an event not yet past
// waits for the box to be closed after the "ShowMessage" event that showed
// it; waiting for that event alone, or for the box alone, or an event whose
// kind does not read the key, keeps no line.
TEST_F(EventsManagerTest, ALineIsAwaitedWhileAnEventWaitsForItToBeClosed) {
    add("[ShowMessage]\nEventName = finding\nTextId = found\n"
        "[EventBase]\nEventName = read\nAfterEvents = finding\nWaitCloseMessage = 1\nLocation = Attic\n"
        "[ShowMessage]\nEventName = aside\nTextId = aside\n"
        "[EventBase]\nAfterEvents = aside\nLocation = Attic\n"
        "[ShowMessage]\nEventName = remark\nTextId = remark\n"
        "[EventBase]\nWaitCloseMessage = 1\nLocation = Attic\n"
        "[ShowMessage]\nEventName = note\nTextId = note\n"
        "[ChangePersonageInfo]\nAfterEvents = note\nWaitCloseMessage = 1\nLocation = Attic\nItem = Office:Safe\n"
        "TypeInfo = BadUse\nNewInfo = x\n"
        "[EventBase]\nEventName = milestone\n"
        "[EventBase]\nAfterEvents = milestone\nWaitCloseMessage = 1\nLocation = Attic\n");
    const auto awaited = [&] {
        std::string keys;
        for (const char* key : {"found", "aside", "remark", "note", "milestone", ""})
            if (manager.IsLineAwaited(key)) keys += std::string(keys.empty() ? "" : ",") + key;
        return keys;
    };
    // Not yet shown, no line is awaited.
    EXPECT_EQ(awaited(), "");
    EXPECT_EQ(fireAll(), "finding,aside,remark,note,milestone");
    EXPECT_EQ(awaited(), "found");
    // The event that waited has fired: the line is a line like any other.
    event(1).MarkPast();
    EXPECT_EQ(awaited(), "");
}
