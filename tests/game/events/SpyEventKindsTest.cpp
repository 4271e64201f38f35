/*
 * Checks that each events-file section name builds its own event kind, what each kind logs while
 * reading its keys, which conditions make it ready, what defaults its record takes, how two list
 * keys are split, and that every kind's past flag survives a save and load. Tests write ini text
 * through the fixture's add, fetch events by index and compare captured log lines with messages
 * built by required and unused. Tests that add several files call ClearEvents first, so the event
 * under test is always at index 0.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/events/CSpyEventsManager.h"
#include "game/events/EChangePersonageInfo.h"
#include "game/events/EChangePersonages.h"
#include "game/events/EEventForComics.h"
#include "game/events/EEventForItem.h"
#include "game/events/EInvestigationClose.h"
#include "game/events/EInvestigationWin.h"
#include "game/events/ELocationFinish.h"
#include "game/events/EMagicStarsChanger.h"
#include "game/events/ENpcItemIdent.h"
#include "game/events/ESearchFinish.h"
#include "game/events/EShowMessage.h"
#include "game/events/EventsFixture.h"
#include "game/save/SaveBytes.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"

namespace {

using namespace SpyEvents;

// Twelve section names. Tests use a name's position as its event's index, so this order must match
// both the order in which the file lists them and the order of the is checks below.
const char* const kSections[] = {"EventBase",    "ChangePersonages",    "NpcItemIdent",     "ShowMessage",
                                 "EventForItem", "ChangePersonageInfo", "EventForComics",   "MagicStarsChanger",
                                 "SearchFinish", "LocationFinish",      "InvestigationWin", "InvestigationClose"};

// The exact log line for a missing required key. Tests compare whole lines, so this text must
// match the reader's message word for word.
std::string required(const std::string& key, const std::string& kind) {
    return "Event system: not found required key '" + key + "' in event '" + kind + "'!";
}
// The exact warning for a key the kind accepts in the file but does not use.
std::string unused(const std::string& key, const std::string& kind) {
    return "Event system: warning, key '" + key + "' in event '" + kind + "' not used.";
}

class SpyEventKindsTest : public events_test::EventsTest {
protected:
    // The only event of one section, of the kind asked for.
    template <class T>
    T& only(const std::string& keys) {
        // Builds a one-section file headed by the kind's static class name, expects exactly one
        // event, and returns it as T. It throws instead of returning null, so a wrong kind fails
        // the test at once rather than crashing later.
        add("[" + T::GetClassStaticName() + "]\n" + keys);
        EXPECT_EQ(manager.GetEventsCount(), 1u);
        // dynamic_cast yields null when the manager built a different kind for this section.
        T* kind = dynamic_cast<T*>(&event(0));
        if (kind == nullptr) throw std::runtime_error("not a " + T::GetClassStaticName());
        return *kind;
    }
};

TEST_F(SpyEventKindsTest, EverySectionNameMakesItsKind) {
    // One header per section and no keys, so every kind is read with all its defaults.
    std::string file;
    for (const char* section : kSections) file += std::string("[") + section + "]\n";
    add(file);
    ASSERT_EQ(manager.GetEventsCount(), std::size(kSections));
    for (size_t i = 0; i < std::size(kSections); ++i) EXPECT_EQ(event(i).GetClassName(), kSections[i]);
    // Only substrings are checked: other lines, such as missing-key messages, may appear, but none
    // from the factory about mismatched or unknown class names.
    EXPECT_FALSE(log.contains("return difference names"));
    EXPECT_FALSE(log.contains("not find class"));

    // Each kind is made by its own class, not by the plain event.
    const std::vector<std::function<bool(CSpyEventBase*)>> is = {
        [](CSpyEventBase* e) { return e != nullptr && e->GetClassName() == "EventBase"; },
        [](CSpyEventBase* e) { return dynamic_cast<EChangePersonages*>(e) != nullptr; },
        [](CSpyEventBase* e) { return dynamic_cast<ENpcItemIdent*>(e) != nullptr; },
        [](CSpyEventBase* e) { return dynamic_cast<EShowMessage*>(e) != nullptr; },
        [](CSpyEventBase* e) { return dynamic_cast<EEventForItem*>(e) != nullptr; },
        [](CSpyEventBase* e) { return dynamic_cast<EChangePersonageInfo*>(e) != nullptr; },
        [](CSpyEventBase* e) { return dynamic_cast<EEventForComics*>(e) != nullptr; },
        [](CSpyEventBase* e) { return dynamic_cast<EMagicStarsChanger*>(e) != nullptr; },
        [](CSpyEventBase* e) { return dynamic_cast<ESearchFinish*>(e) != nullptr; },
        [](CSpyEventBase* e) { return dynamic_cast<ELocationFinish*>(e) != nullptr; },
        [](CSpyEventBase* e) { return dynamic_cast<EInvestigationWin*>(e) != nullptr; },
        [](CSpyEventBase* e) { return dynamic_cast<EInvestigationClose*>(e) != nullptr; },
    };
    // The plain event is checked by class name, because every event is a CSpyEventBase and a
    // dynamic_cast to it would succeed for any kind.
    for (size_t i = 0; i < std::size(kSections); ++i) EXPECT_TRUE(is[i](&event(i))) << kSections[i];
}

TEST_F(SpyEventKindsTest, ReadingLogsAndConditionsOfEachKind) {
    // Registers the Office:Safe item that the stars, personage-info and item-ident cases name.
    context.rooms.add("Office", "Safe");
    const struct {
        const char* name;
        std::string section;
        std::string keys;
        std::vector<std::string> lines;
        // Whether the one event is ready in the Office with Alice playing.
        bool ready;
    } cases[] = {
        {"location finish without Location", "LocationFinish", "", {required("Location", "LocationFinish")}, true},
        {"location finish elsewhere", "LocationFinish", "Location = Attic\n", {}, false},
        {"search finish without Location", "SearchFinish", "", {required("Location", "SearchFinish")}, true},
        {"search finish: close-ups do not count",
         "SearchFinish",
         "Location = Office\nNotInCloseUp = 1\n",
         {unused("NotInCloseUp", "SearchFinish")},
         true},
        {"stars ignore Location",
         "MagicStarsChanger",
         "Location = Attic\nItems = Office:Safe\n",
         {unused("Location", "MagicStarsChanger")},
         true},
        {"stars without Items", "MagicStarsChanger", "", {required("Items", "MagicStarsChanger")}, true},
        {"stars ignore the message box",
         "MagicStarsChanger",
         "Items = Office:Safe\nWaitCloseMessage = 1\n",
         {unused("WaitCloseMessage", "MagicStarsChanger")},
         true},
        {"win ignores Personage",
         "InvestigationWin",
         "Personage = Bob\n",
         {unused("Personage", "InvestigationWin")},
         true},
        {"close ignores Location",
         "InvestigationClose",
         "Location = Attic\n",
         {unused("Location", "InvestigationClose")},
         true},
        {"personage info ignores the message box",
         "ChangePersonageInfo",
         "Item = Office:Safe\nTypeInfo = BadUse\nNewInfo = x\nWaitCloseMessage = 1\n",
         {unused("WaitCloseMessage", "ChangePersonageInfo")},
         true},
        {"personage info without its keys",
         "ChangePersonageInfo",
         "",
         {required("Item", "ChangePersonageInfo"), required("TypeInfo", "ChangePersonageInfo"),
          required("NewInfo", "ChangePersonageInfo")},
         true},
        {"personage info for Bob",
         "ChangePersonageInfo",
         "Personage = Bob\nItem = a:b\nTypeInfo = t\nNewInfo = n\n",
         {},
         false},
        {"item ident without ItemInInventory",
         "NpcItemIdent",
         "NPC_Image = i\nTextId = t\nShowItem = Office:Safe\n",
         {required("ItemInInventory", "NpcItemIdent")},
         true},
        {"item ident needs the item",
         "NpcItemIdent",
         "NPC_Image = i\nTextId = t\nShowItem = Office:Safe\nItemInInventory = Key\n",
         {},
         false},
        {"message without TextId", "ShowMessage", "", {required("TextId", "ShowMessage")}, true},
        {"message waits for the box", "ShowMessage", "TextId = t\nWaitCloseMessage = 1\n", {}, false},
        {"comics without ComicsName", "EventForComics", "", {required("ComicsName", "EventForComics")}, true},
        {"event for item: all optional", "EventForItem", "", {}, true},
        {"change personages: all optional", "ChangePersonages", "", {}, true},
    };
    for (const auto& c : cases) {
        // Clears both events and log so each case sees only its own event at index 0 and only its
        // own lines.
        manager.ClearEvents();
        log.clear();
        // Every case runs with the message box shown. "message waits for the box" is therefore not
        // ready, while the kinds that warn WaitCloseMessage as unused stay ready.
        context.message = true;
        add("[" + c.section + "]\n" + c.keys);
        ASSERT_EQ(manager.GetEventsCount(), 1u) << c.name;
        // Whole lines are compared, order included. An empty list means reading logged nothing.
        EXPECT_EQ(log.lines(), c.lines) << c.name;
        EXPECT_EQ(event(0).GetClassName(), c.section) << c.name;
        // Readiness is judged with Office as the current room and Alice playing. For example,
        // "location finish elsewhere" names Attic, so it is false, and "personage info for Bob"
        // names Bob, so it is also false.
        EXPECT_EQ(event(0).CheckEvent(), c.ready) << c.name;
    }
    context.message = false;
}

// With a close-up open, an absent key or "0" leaves a ShowMessage event ready, while "7" makes it
// wait.
TEST_F(SpyEventKindsTest, NotInCloseUpIsTestedByTheKindsThatUseIt) {
    context.closeUp = true;
    const struct {
        const char* value;  // null: no key
        bool ready;
    } cases[] = {{nullptr, true}, {"0", true}, {"7", false}};
    for (const auto& c : cases) {
        manager.ClearEvents();
        // The key line is left out entirely in the null case, rather than written with an empty
        // value.
        add(std::string("[ShowMessage]\nTextId = t\n") +
            (c.value ? std::string("NotInCloseUp = ") + c.value + "\n" : ""));
        EXPECT_EQ(event(0).CheckEvent(), c.ready) << (c.value ? c.value : "absent");
    }
}

TEST_F(SpyEventKindsTest, RecordsTakeTheirKeysAndDefaults) {
    {
        // No ClearEvents is needed here, since the fixture starts with no events.
        const auto& d = only<EChangePersonages>("").GetChangePersData();
        // For ChangePersonages, goToMap defaults to true when IsGoToMap is absent, and all four
        // lists start empty.
        EXPECT_TRUE(d.goToMap);
        EXPECT_TRUE(d.quitPersonages.empty() && d.newPersonages.empty() && d.sendItems.empty() &&
                    d.finishedTasks.empty());
        // Concatenating the four strings checks that all of them are empty at once.
        EXPECT_EQ(d.textId + d.leftImage + d.rightImage + d.ringtone, "");
    }
    {
        manager.ClearEvents();
        const auto& d = only<EChangePersonages>(
                            "QuitPersonages = Alice\nNewPersonages = Bob, Carol\nTextId = call\nLeftPersImage = l\n"
                            "RightPersImage = r\nRingtone = ring\nIsGoToMap = 0\nSendFinishedTasks = Bob:t1, Bob:t2\n")
                            .GetChangePersData();
        EXPECT_EQ(d.quitPersonages, (CSpyEventBase::StringList{"Alice"}));
        EXPECT_EQ(d.newPersonages, (CSpyEventBase::StringList{"Bob", "Carol"}));
        // SendFinishedTasks entries are kept whole, colon included. The list is split only at
        // commas, and the space after each comma is dropped.
        EXPECT_EQ(d.finishedTasks, (CSpyEventBase::StringList{"Bob:t1", "Bob:t2"}));
        EXPECT_EQ(d.textId, "call");
        EXPECT_EQ(d.leftImage, "l");
        EXPECT_EQ(d.rightImage, "r");
        EXPECT_EQ(d.ringtone, "ring");
        EXPECT_FALSE(d.goToMap);
    }
    {
        manager.ClearEvents();
        const auto& d = only<ESearchFinish>("Location = Office\n").GetSearchFinishData();
        // SearchFinish differs from ChangePersonages here: goToMap defaults to false. Below,
        // IsGoToMap = 2 reads as true.
        EXPECT_FALSE(d.goToMap);
        EXPECT_EQ(d.textId, "");
        manager.ClearEvents();
        const auto& e = only<ESearchFinish>("Location = Office\nIsGoToMap = 2\nTextId = done\n").GetSearchFinishData();
        EXPECT_TRUE(e.goToMap);
        EXPECT_EQ(e.textId, "done");
    }
    {
        const struct {
            std::string keys;
            bool disable, hide;
        } cases[] = {{"", true, false},
                     {"DisableOnMap = 0\nHideOnMap = 1\n", false, true},
                     {"DisableOnMap = 0\nHideOnMap = 0\n", false, false}};
        // Defaults are disable true and hide false, and each flag is read on its own. The last
        // case shows both can be false together.
        for (const auto& c : cases) {
            manager.ClearEvents();
            const auto& d = only<ELocationFinish>("Location = Office\nTextId = t\n" + c.keys).GetLocationFinishData();
            EXPECT_EQ(d.disableOnMap, c.disable) << c.keys;
            EXPECT_EQ(d.hideOnMap, c.hide) << c.keys;
            EXPECT_EQ(d.textId, "t");
        }
    }
    {
        manager.ClearEvents();
        // Both InvestigationWin flags default to false.
        const auto& d = only<EInvestigationWin>("").GetInvFinishData();
        EXPECT_FALSE(d.endGame);
        EXPECT_FALSE(d.goToMap);
        manager.ClearEvents();
        const auto& e = only<EInvestigationWin>("IsEndGame = 1\nIsGoToMap = 1\n").GetInvFinishData();
        EXPECT_TRUE(e.endGame);
        EXPECT_TRUE(e.goToMap);
    }
    {
        manager.ClearEvents();
        const auto& d =
            only<ENpcItemIdent>("NPC_Image = npc\nTextId = t\nItemInInventory = Key\nShowItem = Office:Safe\n")
                .GetItemIdentData();
        EXPECT_EQ(d.npcImage, "npc");
        EXPECT_EQ(d.textId, "t");
        EXPECT_EQ(d.inventoryItem, "Key");
        EXPECT_EQ(d.showItem, "Office:Safe");
        // deleteItem defaults to false and openItem to empty.
        EXPECT_FALSE(d.deleteItem);
        EXPECT_EQ(d.openItem, "");
        manager.ClearEvents();
        // A record is still built when NPC_Image, TextId and ShowItem are missing. Its log is not
        // checked here.
        const auto& e =
            only<ENpcItemIdent>("ItemInInventory = Key\nIsDelItem = 1\nOpenItem = Office:Box\n").GetItemIdentData();
        EXPECT_TRUE(e.deleteItem);
        EXPECT_EQ(e.openItem, "Office:Box");
    }
    {
        manager.ClearEvents();
        EXPECT_EQ(only<EShowMessage>("TextId = key_found\n").GetShowMessage(), "key_found");
        manager.ClearEvents();
        // With no TextId, the message text is empty.
        EXPECT_EQ(only<EShowMessage>("").GetShowMessage(), "");
    }
    {
        manager.ClearEvents();
        const auto& d = only<EEventForItem>("NPC_Image = n\nTextId = t\nHideItem = Office:A\nShowItem = Office:B\n")
                            .GetEventItemData();
        EXPECT_EQ(d.npcImage, "n");
        EXPECT_EQ(d.textId, "t");
        EXPECT_EQ(d.hideItem, "Office:A");
        EXPECT_EQ(d.showItem, "Office:B");
    }
    {
        manager.ClearEvents();
        const auto& d = only<EChangePersonageInfo>("Item = Office:ROOM\nTypeInfo = RoomTask\nNewInfo = new\n")
                            .GetChangePersInfoData();
        // Personage stays empty when the key is absent.
        EXPECT_EQ(d.personage, "");
        EXPECT_EQ(d.item, "Office:ROOM");
        EXPECT_EQ(d.typeInfo, "RoomTask");
        EXPECT_EQ(d.newInfo, "new");
        manager.ClearEvents();
        // Personage is read even though Item, TypeInfo and NewInfo are all missing.
        EXPECT_EQ(only<EChangePersonageInfo>("Personage = Bob\n").GetChangePersInfoData().personage, "Bob");
    }
    {
        manager.ClearEvents();
        const auto& d =
            only<EMagicStarsChanger>("Items = Office:Safe, Office:Ghost\nShowStars = 1\n").GetStarsChangerData();
        // Items entries are kept exactly as written, including Office:Ghost, which no room holds.
        EXPECT_EQ(d.items, (CSpyEventBase::StringList{"Office:Safe", "Office:Ghost"}));
        EXPECT_TRUE(d.showStars);
        manager.ClearEvents();
        // ShowStars defaults to false.
        EXPECT_FALSE(only<EMagicStarsChanger>("Items = Office:Safe\n").GetStarsChangerData().showStars);
    }
}

// ComicsMusic splits at its first colon. "a:b:c" gives group "a" and name "b:c". With no colon,
// the group is empty and the whole value is the name. An absent key leaves all three empty.
TEST_F(SpyEventKindsTest, ComicsMusicSplitsAtTheFirstColon) {
    const struct {
        const char* keys;
        const char *music, *group, *name;
    } cases[] = {
        {"ComicsMusic = Demo:theme\n", "Demo:theme", "Demo", "theme"},
        {"ComicsMusic = theme\n", "theme", "", "theme"},
        {"ComicsMusic = a:b:c\n", "a:b:c", "a", "b:c"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        manager.ClearEvents();
        // ComicsName is given every time, so only the music key varies between cases.
        const auto& e = only<EEventForComics>(std::string("ComicsName = intro\n") + c.keys);
        EXPECT_EQ(e.GetEventComicsData().comicsName, "intro");
        EXPECT_EQ(e.GetEventComicsData().comicsMusic, c.music) << c.keys;
        EXPECT_EQ(e.GetMusicGroup(), c.group) << c.keys;
        EXPECT_EQ(e.GetMusicName(), c.name) << c.keys;
    }
}

// Each comma-separated entry must have the form giver:item>receiver. "Alice:Office:Key>Bob" splits
// at the first colon and at the '>', giving giver Alice, item Office:Key and receiver Bob. An
// entry with no colon, no '>', or a '>' before the colon logs the error line with that entry and
// is skipped, while the valid entries around it are kept in order.
TEST_F(SpyEventKindsTest, SendItemsListIsParsedEntryByEntry) {
    using Item = EChangePersonages::ChangePersData::CSendItem;
    const std::string error = "EChangePersonages::ReadFromIniFile(). Error in expression: ";
    const struct {
        std::string list;
        std::vector<std::string> sent;  // giver|item|receiver
        std::vector<std::string> lines;
    } cases[] = {
        {"Alice:Key>Bob", {"Alice|Key|Bob"}, {}},
        {"Alice:Office:Key>Bob", {"Alice|Office:Key|Bob"}, {}},
        {"AliceKey>Bob", {}, {error + "AliceKey>Bob"}},
        {"Alice:KeyBob", {}, {error + "Alice:KeyBob"}},
        {"Alice>Bob:Key", {}, {error + "Alice>Bob:Key"}},
        {"Alice:Key>Bob, AliceKey>Bob, Alice:KeyBob, Alice>Bob:Key, Bob:Lamp>Alice",
         {"Alice|Key|Bob", "Bob|Lamp|Alice"},
         {error + "AliceKey>Bob", error + "Alice:KeyBob", error + "Alice>Bob:Key"}},
    };
    for (const auto& c : cases) {
        manager.ClearEvents();
        log.clear();
        const auto& data = only<EChangePersonages>("SendItemsList = " + c.list + "\n").GetChangePersData();
        std::vector<std::string> sent;
        // Joining the three fields with '|' lets one vector comparison check all of them.
        for (const Item& item : data.sendItems) sent.push_back(item.giver + "|" + item.item + "|" + item.receiver);
        EXPECT_EQ(sent, c.sent) << c.list;
        EXPECT_EQ(log.lines(), c.lines) << c.list;
    }
}

TEST_F(SpyEventKindsTest, EveryKindSavesAndRestoresItsPastFlag) {
    std::string file;
    for (const char* section : kSections) file += std::string("[") + section + "]\n";
    add(file);
    ASSERT_EQ(manager.GetEventsCount(), std::size(kSections));
    // Marks events 0, 2, 4, 6, 8 and 10 as past, so both flag values are saved across the kinds.
    for (size_t i = 0; i < std::size(kSections); i += 2) event(i).MarkPast();
    SaveWriter out;
    // Saves every event's state into one record through the writer.
    manager.SaveSelf(nullptr, out);
    const std::string record = game_test::written(out);

    // A fresh manager reads the same section list, so its restored events line up index for index
    // with the saved ones.
    CSpyEventsManager restored;
    restored.OneTimeInit(&context);
    const std::string name = "again.ini";
    dir.write(name, file);
    restored.AddEvents(dir / name);
    SaveReader in = game_test::readerOver(record);
    restored.LoadSelf(nullptr, in);
    // The load must consume the whole record, no more and no less than was written.
    EXPECT_TRUE(in.atEnd());
    for (size_t i = 0; i < std::size(kSections); ++i) {
        ASSERT_NE(restored.GetEventAt(i), nullptr);
        // Only even-indexed events come back past, which shows each kind restored its own flag and
        // not a neighbour's.
        EXPECT_EQ(restored.GetEventAt(i)->IsPast(), i % 2 == 0) << kSections[i];
    }
}

}  // namespace
