/*
 * Checks how a CSpyEventBase reads its keys from an ini section, logs required and unused ones,
 * and tests each condition in CheckEvent against a ContextStandIn and a CSpyEventsManager.
 * ConditionsKind lets a test set the table of key conditions the base reads by, and
 * EventBaseTest's read() mimics the manager by calling OneTimeInit and then ReadFromIniFile on a
 * fresh file. Further tests cover win and visibility item lists, finding items by name only when
 * items change, switching an event off over a missing visibility item, and the one-byte save
 * record. The last test, through LinesPersonage and LinesContext, checks that a personage's win
 * line is found once and looked up again only in a new personage.
 */
#include "game/events/CSpyEventBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "game/events/EventsFixture.h"
#include "game/save/SaveBytes.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "vorn/file/aOptionsFile.h"

namespace {

using events_test::ContextStandIn;
using CONDITION = CSpyEventBase::CONDITION;
// The three conditions a key can have: not used, optional or required.
constexpr CONDITION kNotUsed = CSpyEventBase::CEventProperty::kNotUsed;
constexpr CONDITION kOptional = CSpyEventBase::CEventProperty::kOptional;
constexpr CONDITION kRequired = CSpyEventBase::CEventProperty::kRequired;

// A kind that sets the key conditions it is given, as the kinds do in
// their OneTimeInit.
class ConditionsKind : public CSpyEventBase {
public:
    // The given table is kept here and applied only in OneTimeInit.
    explicit ConditionsKind(const CEventProperty& property) : m_given(property) {}
    static std::string GetClassStaticName() { return "TestKind"; }
    std::string GetClassName() const override { return GetClassStaticName(); }
    void OneTimeInit(CEventsContext* context, CSpyEventsManager* manager) override {
        CSpyEventBase::OneTimeInit(context, manager);
        // Copied after the base OneTimeInit, so this table is in force when ReadFromIniFile runs
        // next.
        m_property = m_given;
    }

private:
    CEventProperty m_given;
};

// Builds a property with all nine key conditions set to the same value c.
CSpyEventBase::CEventProperty all(CONDITION c) {
    CSpyEventBase::CEventProperty p;
    p.location = p.notInCloseUp = p.afterEvents = p.beforeEvents = p.winItemsList = p.waitCloseMessage =
        p.itemInInventory = p.visibilityItems = p.personage = c;
    return p;
}

// Every base key, each with a value whose test fails in the situation that
// failingSituation() sets up.
const std::string kEveryKey =
    "EventName = named\nLocation = Attic\nNotInCloseUp = 1\nAfterEvents = A\nBeforeEvents = B\n"
    "WinItemsList = Office:Safe\nWaitCloseMessage = 1\nItemInInventory = Key\nVisibilityItems = Office:Ghost\n"
    "Personage = Bob\n";
// The nine base keys in the order their log lines come out; EventName is left out because it is
// never required nor unused.
const char* const kKeyOrder[] = {"Location",        "NotInCloseUp",    "AfterEvents",
                                 "BeforeEvents",    "WinItemsList",    "WaitCloseMessage",
                                 "ItemInInventory", "VisibilityItems", "Personage"};

class EventBaseTest : public events_test::EventsTest {
protected:
    // Milestones A (not past) and B (past) for the after- and before-events.
    void milestones() {
        // A is left not past and B is marked past, so AfterEvents = A and BeforeEvents = B in
        // kEveryKey both fail.
        add("[EventBase]\nEventName = A\n[EventBase]\nEventName = B\n");
        manager.GetEvent("B")->MarkPast();
    }
    // With these, Office:Safe has not won, a close-up is open and a message box is shown; with the
    // default room Office and player Alice, every key in kEveryKey fails its test.
    void failingSituation() {
        context.rooms.add("Office", "Safe");
        context.closeUp = true;
        context.message = true;
    }
    // Reads one section into the event as the manager does.
    void read(CSpyEventBase& event, const std::string& section, const std::string& keys) {
        // The files counter gives each read its own file, so no read sees an earlier one's keys.
        const std::string name = "kind" + std::to_string(files++) + ".ini";
        dir.write(name, "[" + section + "]\n" + keys);
        aOptionsFile file(dir / name);
        // The event gets its context first; without one it reads nothing, as
        // AnEventWithoutContextNeitherReadsNorFires shows.
        event.OneTimeInit(&context, &manager);
        event.ReadFromIniFile(file);
    }
};

TEST_F(EventBaseTest, ReadingLogsRequiredAndUnusedKeysWithTheClassName) {
    std::vector<std::string> required, unused;
    for (const char* key : kKeyOrder) {
        // The exact log lines expected per key, built in kKeyOrder order.
        required.push_back(std::string("Event system: not found required key '") + key + "' in event 'TestKind'!");
        unused.push_back(std::string("Event system: warning, key '") + key + "' in event 'TestKind' not used.");
    }
    CSpyEventBase::CEventProperty mixed;
    mixed.location = kRequired;
    mixed.notInCloseUp = kNotUsed;
    const struct {
        const char* name;
        CSpyEventBase::CEventProperty property;
        std::string keys;
        std::vector<std::string> lines;
    } cases[] = {
        // EventName is never required nor unused.
        {"all required, none given", all(kRequired), "", required},
        {"all required, all given", all(kRequired), kEveryKey, {}},
        {"all unused, all given", all(kNotUsed), kEveryKey, unused},
        {"all unused, none given", all(kNotUsed), "EventName = x\n", {}},
        {"all optional, all given", all(kOptional), kEveryKey, {}},
        {"all optional, none given", all(kOptional), "", {}},
        {"mixed", mixed, "EventName = named\nNotInCloseUp = 0\nPersonage = Bob\n", {required[0], unused[1]}},
    };
    // Each case reads into a new event after clearing the log, so the lines compared are exactly
    // that read's. In "mixed", Location is required but absent and logs required[0], NotInCloseUp
    // is unused but given and logs unused[1], and the optional Personage logs nothing.
    for (const auto& c : cases) {
        log.clear();
        ConditionsKind event(c.property);
        read(event, "TestKind", c.keys);
        EXPECT_EQ(log.lines(), c.lines) << c.name;
    }
}

TEST_F(EventBaseTest, UnusedKeysAreKeptButNeverTested) {
    milestones();
    failingSituation();
    ConditionsKind unused(all(kNotUsed));
    read(unused, "TestKind", kEveryKey);
    EXPECT_EQ(unused.GetName(), "named");
    log.clear();
    // Every key fails its test in this situation, yet unused keys are never tested, so the event
    // is ready.
    EXPECT_TRUE(unused.CheckEvent());
    // The missing visibility item was not even looked at.
    EXPECT_FALSE(unused.IsPast());
    EXPECT_TRUE(log.lines().empty()) << log.raw();

    // The same keys tested: each of them alone would fail.
    ConditionsKind optional(all(kOptional));
    read(optional, "TestKind", kEveryKey);
    // The same keys as optional or required are tested, and the failing situation holds the event
    // back.
    EXPECT_FALSE(optional.CheckEvent());
    ConditionsKind required(all(kRequired));
    read(required, "TestKind", kEveryKey);
    EXPECT_FALSE(required.CheckEvent());
}

TEST_F(EventBaseTest, AnEventWithoutContextNeitherReadsNorFires) {
    // No OneTimeInit, so the event has no context: ReadFromIniFile leaves the name empty and
    // CheckEvent is false.
    CSpyEventBase event;
    dir.write("one.ini", "[EventBase]\nEventName = lost\n");
    aOptionsFile file(dir / "one.ini");
    event.ReadFromIniFile(file);
    EXPECT_EQ(event.GetName(), "");
    EXPECT_FALSE(event.CheckEvent());
    EXPECT_EQ(event.GetClassName(), "EventBase");
    EXPECT_EQ(CSpyEventBase::GetClassStaticName(), "EventBase");
    // Every condition starts optional.
    const auto& p = event.GetProperty();
    for (CONDITION c : {p.location, p.notInCloseUp, p.afterEvents, p.beforeEvents, p.winItemsList, p.waitCloseMessage,
                        p.itemInInventory, p.visibilityItems, p.personage})
        EXPECT_EQ(c, kOptional);
}

// Each case: the keys of the third event of a file whose first two are the
// milestones A and B, the situation, and whether the event is ready.
TEST_F(EventBaseTest, CheckEventTestsEachConditionInTurn) {
    using Setup = std::function<void(ContextStandIn&, CSpyEventsManager&)>;
    // Setups run after the events are loaded; past() builds one that marks the named events past
    // through the manager.
    const Setup none = [](ContextStandIn&, CSpyEventsManager&) {};
    const auto past = [](std::vector<std::string> names) {
        return [names](ContextStandIn&, CSpyEventsManager& m) {
            for (const auto& n : names) m.GetEvent(n)->MarkPast();
        };
    };
    const struct {
        const char* name;
        std::string keys;
        Setup setup;
        bool ready;
        bool pastAfter;
    } cases[] = {
        {"no keys", "", none, true, false},
        {"no keys, no room, no personage", "",
         [](ContextStandIn& c, CSpyEventsManager&) {
             c.room.reset();
             c.personage.reset();
         },
         true, false},
        {"waits for the message box", "WaitCloseMessage = 1\n",
         [](ContextStandIn& c, CSpyEventsManager&) { c.message = true; }, false, false},
        {"message box closed", "WaitCloseMessage = 1\n", none, true, false},
        {"message box shown, not waited for", "WaitCloseMessage = 0\n",
         [](ContextStandIn& c, CSpyEventsManager&) { c.message = true; }, true, false},
        {"Bob while Alice plays", "Personage = Bob\n", none, false, false},
        {"Bob while Bob plays", "Personage = Bob\n", [](ContextStandIn& c, CSpyEventsManager&) { c.personage = "Bob"; },
         true, false},
        {"Bob while nobody plays", "Personage = Bob\n",
         [](ContextStandIn& c, CSpyEventsManager&) { c.personage.reset(); }, false, false},
        {"in the Office", "Location = Office\n", none, true, false},
        {"Attic while in the Office", "Location = Attic\n", none, false, false},
        {"Office without a room", "Location = Office\n", [](ContextStandIn& c, CSpyEventsManager&) { c.room.reset(); },
         false, false},
        {"not in a close-up, one open", "NotInCloseUp = 1\n",
         [](ContextStandIn& c, CSpyEventsManager&) { c.closeUp = true; }, false, false},
        {"not in a close-up, none open", "NotInCloseUp = 1\n", none, true, false},
        {"after A and B, neither past", "AfterEvents = A, B\n", none, false, false},
        {"after A and B, A past", "AfterEvents = A, B\n", past({"A"}), false, false},
        {"after A and B, B past", "AfterEvents = A,B\n", past({"B"}), false, false},
        {"after A and B, both past", "AfterEvents = A B\n", past({"A", "B"}), true, false},
        {"after a misspelt name", "AfterEvents = a\n", none, true, false},
        {"before A, A not past", "BeforeEvents = A\n", none, true, false},
        {"before A, A past", "BeforeEvents = A\n", past({"A"}), false, false},
        {"before a name no event has", "BeforeEvents = C\n", past({"A", "B"}), true, false},
        {"key in the inventory", "ItemInInventory = Key\n",
         [](ContextStandIn& c, CSpyEventsManager&) { c.inventory.insert("Key"); }, true, false},
        {"key not in the inventory", "ItemInInventory = Key\n", none, false, false},
        {"key, nobody plays", "ItemInInventory = Key\n",
         [](ContextStandIn& c, CSpyEventsManager&) {
             c.inventory.insert("Key");
             c.personage.reset();
         },
         false, false},
        // An earlier failing test spares the visibility walk, which would
        // log the missing item and switch the event off.
        {"message box before a missing visibility item", "WaitCloseMessage = 1\nVisibilityItems = Office:Ghost\n",
         [](ContextStandIn& c, CSpyEventsManager&) { c.message = true; }, false, false},
        {"win items before a missing visibility item", "WinItemsList = Office:Safe\nVisibilityItems = Office:Ghost\n",
         none, false, false},
        {"a missing visibility item", "VisibilityItems = Office:Ghost\n", none, false, true},
    };
    // Each case gets a new context with Alice and Bob as personages and the Office holding Safe,
    // so no case leaks into the next; the shown cases pass with Location = Office and fail with
    // Personage = Bob, so the context starts in the Office with Alice playing.
    for (const auto& c : cases) {
        ContextStandIn ctx;
        ctx.personages["Alice"];
        ctx.personages["Bob"];
        ctx.rooms.add("Office", "Safe");
        CSpyEventsManager m;
        m.OneTimeInit(&ctx);
        const std::string name = "case" + std::to_string(files++) + ".ini";
        // The two milestones come first, so the event under test is at index 2; AfterEvents
        // accepts commas, a comma without space, or a space between names.
        dir.write(name, "[EventBase]\nEventName = A\n[EventBase]\nEventName = B\n[EventBase]\n" + c.keys);
        m.AddEvents(dir / name);
        ASSERT_EQ(m.GetEventsCount(), 3u) << c.name;
        // The setup runs after loading, so past() marks events the manager already holds.
        c.setup(ctx, m);
        CSpyEventBase& e = *m.GetEventAt(2);
        EXPECT_EQ(e.CheckEvent(), c.ready) << c.name;
        // Only the missing visibility item switches the event off; every other failure leaves it
        // not past.
        EXPECT_EQ(e.IsPast(), c.pastAfter) << c.name;
        // The test does not change what it tests.
        if (!c.pastAfter) {
            // A second check is skipped for an event switched off, whose result can differ after
            // it is past.
            EXPECT_EQ(e.CheckEvent(), c.ready) << c.name;
        }
    }
}

// NotInCloseUp is read as a number: 0 or no key leaves a close-up allowed, while any other value,
// 7 or -1, holds the event back while a close-up is open.
TEST_F(EventBaseTest, NotInCloseUpIsTrueForAnyNonZeroNumber) {
    context.closeUp = true;
    const struct {
        const char* keys;
        bool ready;
    } cases[] = {
        {"", true}, {"NotInCloseUp = 0\n", true}, {"NotInCloseUp = 7\n", false}, {"NotInCloseUp = -1\n", false}};
    for (const auto& c : cases) {
        CSpyEventBase event;
        read(event, "EventBase", c.keys);
        EXPECT_EQ(event.CheckEvent(), c.ready) << c.keys;
    }
}

// Each case: a list of entries, the situation of the items and personages,
// and the list's result, both as an event's WinItemsList (or
// VisibilityItems) and asked directly.
TEST_F(EventBaseTest, WinAndVisibilityItems) {
    using Setup = std::function<void(ContextStandIn&)>;
    const Setup none = [](ContextStandIn&) {};
    // Marks the safe's win action as done.
    const auto safeWon = [](ContextStandIn& c) { c.rooms.items.at({"Office", "Safe"})->winSuccess = true; };
    // Hides the lamp glow item for the visibility cases.
    const auto glowOff = [](ContextStandIn& c) { c.rooms.items.at({"Office", "LampGlow"})->visible = false; };
    // Returns Alice by reference, so setups change the personage the context hands out.
    const auto alice = [](ContextStandIn& c) -> events_test::PersonageStandIn& { return c.personages.at("Alice"); };
    const struct {
        const char* entries;
        bool visibility;
        Setup setup;
        bool result;
    } cases[] = {
        {"Office:Safe", false, none, false},
        {"Office:Safe", false, safeWon, true},
        {"!Office:Safe", false, none, true},
        {"!Office:Safe", false, safeWon, false},
        // An item no room has passes, negated or not.
        {"!Office:Nothing", false, none, true},
        {"Office:Nothing", false, none, true},
        {"Attic:Safe", false, none, true},
        {"@Alice:Office:TASK", false, none, false},
        {"@Alice:Office:TASK", false, [&](ContextStandIn& c) { alice(c).tasksDone.insert("Office"); }, true},
        {"!@Alice:Office:TASK", false, none, true},
        {"@Alice:Office:ISPY", false, none, false},
        {"@Alice:Office:ISPY", false, [&](ContextStandIn& c) { alice(c).ispyDone.insert("Office"); }, true},
        // The task word is read only with a personage: here it is an item.
        {"Office:TASK", false, [&](ContextStandIn& c) { alice(c).tasksDone.insert("Office"); }, true},
        // Used on itself: the success clicks count, not the accesses...
        {"@Alice:Office:Lamp", false,
         [&](ContextStandIn& c) {
             // The counters read {useOnClick, successClicks, accesses}, the order LinesPersonage's
             // test implies: used on itself with 0 success clicks, so the 5 accesses do not count.
             alice(c).counters[{"Office", "Lamp"}] = {true, 0, 5};
         },
         false},
        {"@Alice:Office:Lamp", false,
         [&](ContextStandIn& c) {
             // One success click with no accesses is enough for an item used on itself.
             alice(c).counters[{"Office", "Lamp"}] = {true, 1, 0};
         },
         true},
        // ...otherwise the accesses.
        {"@Alice:Office:Key", false,
         [&](ContextStandIn& c) {
             // Not used on itself, so the 5 success clicks do not count and 0 accesses fail.
             alice(c).counters[{"Office", "Key"}] = {false, 5, 0};
         },
         false},
        {"@Alice:Office:Key", false,
         [&](ContextStandIn& c) {
             alice(c).counters[{"Office", "Key"}] = {false, 0, 2};
         },
         true},
        // The room part keeps everything after its first colon.
        {"@Alice:Office:Safe:Door", false,
         [&](ContextStandIn& c) {
             // The room part is Office and the item part keeps the rest, Safe:Door, as one name.
             alice(c).counters[{"Office", "Safe:Door"}] = {false, 0, 1};
         },
         true},
        // A name no personage has asks the scene item.
        {"@Nobody:Office:Safe", false, none, false},
        {"@Nobody:Office:Safe", false, safeWon, true},
        {"@Nobody:Office:TASK", false, none, true},
        // Every entry must hold.
        {"Office:Safe, @Alice:Office:TASK", false, safeWon, false},
        {"Office:Safe, @Bob:Office:TASK", false,
         [&](ContextStandIn& c) {
             safeWon(c);
             c.personages.at("Bob").tasksDone.insert("Office");
         },
         true},
        // Each entry asks its own personage, also right after another's.
        {"@Alice:Office:TASK, @Bob:Office:TASK", false,
         [&](ContextStandIn& c) { alice(c).tasksDone.insert("Office"); }, false},
        {"@Bob:Office:TASK, @Alice:Office:TASK, @Bob:Office:ISPY", false,
         [&](ContextStandIn& c) {
             c.personages.at("Bob").tasksDone.insert("Office");
             alice(c).tasksDone.insert("Office");
             alice(c).ispyDone.insert("Office");
         },
         false},
        {"@Alice:Office:TASK, @Nobody:Office:Safe, @Alice:Office:ISPY", false,
         [&](ContextStandIn& c) {
             alice(c).tasksDone.insert("Office");
             safeWon(c);
         },
         false},
        {"Office:LampGlow", true, none, true},
        {"Office:LampGlow", true, glowOff, false},
        {"!Office:LampGlow", true, none, false},
        {"!Office:LampGlow", true, glowOff, true},
        {"Office:LampGlow, !Office:Safe", true, none, false},
        {"Office:LampGlow, !Office:Safe", true,
         [](ContextStandIn& c) {
             c.rooms.items.at({"Office", "Safe"})->visible = false;
         },
         true},
    };
    // Here the setup runs before the manager's OneTimeInit and the reading, so the items and
    // personages are as set before any lookup.
    for (const auto& c : cases) {
        ContextStandIn ctx;
        ctx.personages["Alice"];
        ctx.personages["Bob"];
        ctx.rooms.add("Office", "Safe");
        ctx.rooms.add("Office", "LampGlow");
        c.setup(ctx);
        CSpyEventsManager m;
        m.OneTimeInit(&ctx);
        const std::string name = "case" + std::to_string(files++) + ".ini";
        dir.write(name, std::string("[EventBase]\n") + (c.visibility ? "VisibilityItems = " : "WinItemsList = ") +
                            c.entries + "\n");
        log.clear();
        m.AddEvents(dir / name);
        // The event is read without EventName and is the only one in its file.
        CSpyEventBase& e = *m.GetEventAt(0);
        EXPECT_EQ(e.CheckEvent(), c.result) << c.entries;
        // The same entries are split as the reader would and asked directly, and must give the
        // same result as CheckEvent.
        std::list<std::string> list;
        aOptionsFile::keyToStringList(&list, c.entries);
        EXPECT_EQ(c.visibility ? e.CheckVisibilityItems(list) : e.CheckWinItems(list), c.result) << c.entries;
        // None of these cases switches the event off or writes a log line, missing items included.
        EXPECT_FALSE(e.IsPast()) << c.entries;
        EXPECT_TRUE(log.lines().empty()) << c.entries << "\n" << log.raw();
    }
}

TEST_F(EventBaseTest, WinItemsThatNameNoItemAreLoggedOnceAtReadingAndPass) {
    // Each entry lacks a personage name, a room or an item part, so none names an item.
    const char* const bad[] = {"@Alice", "!@Alice", "@:Office:Safe", "@Alice:Safe", "Safe", "Office:", ":Safe"};
    context.rooms.add("Office", "Safe");
    std::string entries;
    // Joined with ", " into one WinItemsList value.
    for (const char* b : bad) entries += std::string(entries.empty() ? "" : ", ") + b;
    add("[EventBase]\nWinItemsList = " + entries + "\n");
    // Each bad entry is logged exactly once, while reading, with the event's class name.
    for (const char* b : bad)
        EXPECT_EQ(
            log.count(std::string("CSpyEventBase::ReadFromIniFile(). Event 'EventBase', bad win item '") + b + "'"), 1u)
            << b << "\n"
            << log.raw();
    // No other line is logged, so the total equals the number of bad entries.
    EXPECT_EQ(log.lines().size(), std::size(bad)) << log.raw();
    // None of them asks Alice or the safe (whose win action failed).
    log.clear();
    // Ten checks all pass and log nothing, so the bad entries are not looked at again after
    // reading.
    for (int frame = 0; frame < 10; ++frame) EXPECT_TRUE(event(0).CheckEvent());
    EXPECT_TRUE(log.lines().empty()) << log.raw();
}

TEST_F(EventBaseTest, AMissingWinItemNeverLogs) {
    // The hidden safe holds the event back after its win items were walked.
    events_test::ItemStandIn& safe = context.rooms.add("Office", "Safe");
    safe.visible = false;
    // None of the three win items exists: one is absent from its room, one names a room with no
    // such item, and one names a personage nobody has.
    add("[EventBase]\nWinItemsList = Office:Nothing, !Attic:Safe, @Nobody:Cellar:Key\nVisibilityItems = Office:Safe\n");
    log.clear();
    // A hundred frames neither fire nor log, so the missing win items pass quietly and only the
    // hidden safe holds the event.
    for (int frame = 0; frame < 100; ++frame) EXPECT_EQ(manager.CheckForEvent(), nullptr);
    EXPECT_TRUE(log.lines().empty()) << log.raw();
    safe.visible = true;
    // Once the safe is visible the event is returned on the next check.
    EXPECT_EQ(manager.CheckForEvent(), &event(0));
    EXPECT_TRUE(log.lines().empty()) << log.raw();
}

// The items named by win items and visibility entries are found by name
// once, and again only after items were made or destroyed: a steady frame
// asks the rooms nothing, and a room that made its items anew is seen.
TEST_F(EventBaseTest, ItemsAreFoundByNameOnlyWhenItemsChange) {
    context.rooms.add("Office", "Safe");
    context.rooms.add("Office", "Cup").visible = false;
    add("[EventBase]\nWinItemsList = !Office:Safe, Office:Later, !@Nobody:Office:Safe\n"
        "VisibilityItems = Office:Safe, Office:Cup\n");
    // The first check finds the named items and counts lookups; the hidden cup holds the event.
    EXPECT_EQ(manager.CheckForEvent(), nullptr);
    const unsigned first = context.rooms.lookups;
    EXPECT_GT(first, 0u);
    for (int frame = 0; frame < 50; ++frame) EXPECT_EQ(manager.CheckForEvent(), nullptr);
    // Steady frames ask the rooms nothing.
    EXPECT_EQ(context.rooms.lookups, first);

    // The cup made anew, visible: the event sees the new one.
    context.rooms.add("Office", "Cup");
    EXPECT_EQ(manager.CheckForEvent(), &event(0));
    EXPECT_GT(context.rooms.lookups, first);

    // An item that was missing (and so passed) appears and holds the event.
    context.rooms.add("Office", "Later");
    // Office:Later was missing and so passed; now present and not won, it holds the event until
    // its win succeeds.
    EXPECT_EQ(manager.CheckForEvent(), nullptr);
    context.rooms.items.at({"Office", "Later"})->winSuccess = true;
    EXPECT_EQ(manager.CheckForEvent(), &event(0));

    // An item gone is missing again, with no dangling look at the old one.
    context.rooms.items.erase({"Office", "Later"});
    context.rooms.items.at({"Office", "Safe"})->winSuccess = true;
    // Office:Later is missing again and passes, while the won safe now fails !Office:Safe; once
    // the safe's win is cleared the event fires again.
    EXPECT_EQ(manager.CheckForEvent(), nullptr);
    context.rooms.items.at({"Office", "Safe"})->winSuccess = false;
    EXPECT_EQ(manager.CheckForEvent(), &event(0));
    EXPECT_TRUE(log.lines().empty()) << log.raw();
}

TEST_F(EventBaseTest, AMissingVisibilityItemSwitchesTheEventOffOnce) {
    context.rooms.add("Office", "LampGlow");
    // Two events, so the missing Office:Ghost switches off only the first while "other" still
    // fires.
    add("[EventBase]\nEventName = ghost\nVisibilityItems = Office:LampGlow, Office:Ghost\n[EventBase]\nEventName = "
        "other\n");
    log.clear();
    std::string fired;
    // Over 100 frames only "other" fires, and the missing item is logged once, not each frame.
    for (int frame = 0; frame < 100; ++frame) fired += fireAll();
    EXPECT_EQ(fired, "other");
    EXPECT_EQ(log.count("CSpyEventBase::CheckVisibilityItems(). Item 'Office:Ghost' not exist!"), 1u) << log.raw();
    EXPECT_EQ(log.lines().size(), 1u) << log.raw();
    EXPECT_TRUE(event(0).IsPast());

    SaveWriter out;
    event(0).SaveSelf(nullptr, out);
    // The record of the switched-off event is its past flag, 1.
    EXPECT_EQ(game_test::hex(game_test::written(out)), "01");
    manager.Reset();
    // The manager's Reset clears the past flag the missing item set.
    EXPECT_FALSE(event(0).IsPast());
}

TEST_F(EventBaseTest, TheRecordIsThePastFlag) {
    CSpyEventBase event;
    SaveWriter out;
    event.SaveSelf(nullptr, out);
    event.MarkPast();
    event.SaveSelf(nullptr, out);
    // One byte per save: 00 before MarkPast and 01 after.
    EXPECT_EQ(game_test::hex(game_test::written(out)), "00 01");

    const std::string record = game_test::bytes({1});
    SaveReader in = game_test::readerOver(record);
    CSpyEventBase loaded;
    // LoadSelf reads the single byte and consumes the whole record.
    loaded.LoadSelf(nullptr, in);
    EXPECT_TRUE(loaded.IsPast());
    EXPECT_TRUE(in.atEnd());
    // A record that ends early leaves the flag as it was.
    const std::string none;
    SaveReader empty = game_test::readerOver(none);
    // Reading from an empty record fails the reader and keeps the flag set.
    loaded.LoadSelf(nullptr, empty);
    EXPECT_TRUE(loaded.IsPast());
    EXPECT_TRUE(empty.failed());
}

}  // namespace

namespace {

// A personage that hands out its item counters as lines, counting how often
// it is asked for one.
class LinesPersonage : public events_test::PersonageStandIn {
public:
    // Each call counts one find; only item lines are answered, with the counters entry for the key
    // or null when there is none.
    const WinLine* FindWinLine(const Key& key, WinAsk ask) const override {
        ++finds;
        if (ask != WinAsk::kItemLine) return nullptr;
        const auto found = counters.find(key);
        return found == counters.end() ? nullptr : reinterpret_cast<const WinLine*>(&found->second);
    }
    bool IsWinLineReached(const WinLine& line, WinAsk) const override {
        const auto& c = reinterpret_cast<const Counters&>(line);
        // The line is reached when the count that applies is not zero: success clicks for an item
        // used on itself, accesses otherwise.
        return (c.useOnClick ? c.successClicks : c.accesses) != 0;
    }
    // Mutable so the const lookups can count themselves.
    mutable unsigned finds = 0;
};

class LinesContext : public events_test::ContextStandIn {
public:
    const CEventPersonage* GetEventPersonage(const std::string& name) const override {
        // Carol is the personage held in the carol pointer, so replacing the pointer gives the
        // context a new personage.
        return name == "Carol" ? carol.get() : ContextStandIn::GetEventPersonage(name);
    }
    std::unique_ptr<LinesPersonage> carol = std::make_unique<LinesPersonage>();
};

}  // namespace

// A personage's line that a win item reads is found once, read in every
// frame after, and found again in a personage made anew.
TEST(EventWinLines, ALineIsFoundOnceAndAgainInANewPersonage) {
    vorn_test::TempDir dir;
    LinesContext context;
    CSpyEventsManager manager;
    manager.OneTimeInit(&context);
    dir.write("events.ini", "[EventBase]\nWinItemsList = @Carol:Office:Lamp, !@Carol:Office:Vase\n");
    manager.AddEvents(dir / "events.ini");
    context.carol->counters[{"Office", "Lamp"}] = {true, 0, 3};
    // The lamp's line has no success click, so nothing fires, and over 20 frames its line is found
    // only once.
    for (int frame = 0; frame < 20; ++frame) EXPECT_EQ(manager.CheckForEvent(), nullptr);
    EXPECT_EQ(context.carol->finds, 1u);
    context.carol->counters[{"Office", "Lamp"}].successClicks = 1;
    // The found line is read again each frame, so the success click is seen without a new find.
    EXPECT_NE(manager.CheckForEvent(), nullptr);
    // The vase has no line: asked by name in each check, and it passes.
    const unsigned found = context.carol->finds;
    EXPECT_NE(manager.CheckForEvent(), nullptr);
    // The vase has no line, so it is looked up again in each check, and its negated entry passes.
    EXPECT_EQ(context.carol->finds, found + 1);
    context.carol->counters[{"Office", "Vase"}] = {false, 0, 1};
    // Now the vase has a line with one access, so !@Carol:Office:Vase fails and the event is held.
    EXPECT_EQ(manager.CheckForEvent(), nullptr);

    // A new personage: the old line is not used, and the lamp's line is found once in the new one.
    context.carol = std::make_unique<LinesPersonage>();
    context.carol->counters[{"Office", "Lamp"}] = {true, 0, 3};
    EXPECT_EQ(manager.CheckForEvent(), nullptr);
    EXPECT_EQ(manager.CheckForEvent(), nullptr);
    EXPECT_EQ(context.carol->finds, 1u);
    context.carol->counters[{"Office", "Lamp"}].successClicks = 2;
    // Two success clicks in the newly found line let the event fire.
    EXPECT_NE(manager.CheckForEvent(), nullptr);
}
