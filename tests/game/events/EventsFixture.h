#pragma once

// The events of a small investigation "Demo": an events file written at test
// time and read by an events manager over stand-ins for the investigation
// (current room and personage, close-ups, message box), its rooms (scene
// items whose visibility and win action the test sets) and its personages
// (what they have found and used, room by room).

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "game/events/CEventPersonage.h"
#include "game/events/CEventsContext.h"
#include "game/events/CSpyEventBase.h"
#include "game/events/CSpyEventsManager.h"
#include "game/scene/CRoomItemsFinder.h"
#include "game/scene/CSpyItem.h"
#include "support/TestSupport.h"
#include "vorn/kernel/aLog.h"

namespace events_test {

class ItemStandIn : public CSpyItem {
public:
    bool IsVisible() const override { return visible; }
    bool IsWinActionSuccess() const override { return winSuccess; }

    bool visible = true;
    bool winSuccess = false;
};

// Logs a missing item as the rooms manager does, so that a test sees when
// it is asked for one.
class RoomItemsStandIn : public CRoomItemsFinder {
public:
    bool IsItemExistInRoom(const std::string& room, const std::string& item) const override {
        ++lookups;
        return items.count({room, item}) != 0;
    }
    CSpyItem* GetItemFromRoom(const std::string& room, const std::string& item) const override {
        ++lookups;
        const auto found = items.find({room, item});
        if (found == items.end()) {
            a_log("stand-in rooms: no item '%s:%s'", room.c_str(), item.c_str());
            return nullptr;
        }
        return found->second.get();
    }
    ItemStandIn& add(const std::string& room, const std::string& item) {
        auto& slot = items[{room, item}];
        slot = std::make_unique<ItemStandIn>();
        return *slot;
    }

    std::map<std::pair<std::string, std::string>, std::unique_ptr<ItemStandIn>> items;
    // Every question by name.
    mutable unsigned lookups = 0;
};

class PersonageStandIn : public CEventPersonage {
public:
    struct Counters {
        bool useOnClick = false;
        uint32_t successClicks = 0;
        uint32_t accesses = 0;
    };

    bool CheckRoomTaskCompleted(const std::string& room) const override { return tasksDone.count(room) != 0; }
    bool CheckFindedISpyItems(const std::string& room) const override { return ispyDone.count(room) != 0; }
    bool IsBeCanUseItemOnClick(const Key& key) const override { return of(key).useOnClick; }
    uint32_t GetCounterSuccessClickOnItem(const Key& key) const override { return of(key).successClicks; }
    uint32_t GetAllAccessItemCounter(const Key& key) const override { return of(key).accesses; }

    const Counters& of(const Key& key) const {
        static const Counters none;
        const auto found = counters.find(key);
        return found == counters.end() ? none : found->second;
    }

    std::set<std::string> tasksDone;
    std::set<std::string> ispyDone;
    std::map<Key, Counters> counters;
};

class ContextStandIn : public CEventsContext {
public:
    const std::string& GetInvestigationName() const override { return investigation; }
    const std::string* GetCurrentRoomName() const override { return room ? &*room : nullptr; }
    const std::string* GetCurrentPersonageName() const override { return personage ? &*personage : nullptr; }
    bool IsItemInCurrentInventory(const std::string& item) const override {
        return personage.has_value() && inventory.count(item) != 0;
    }
    bool IsCloseUpOpen() const override { return closeUp; }
    bool IsMessageShown() const override { return message; }
    const CRoomItemsFinder* GetRoomItems() const override { return &rooms; }
    const CEventPersonage* GetEventPersonage(const std::string& name) const override {
        const auto found = personages.find(name);
        return found == personages.end() ? nullptr : &found->second;
    }

    std::string investigation = "Demo";
    std::optional<std::string> room = std::string("Office");
    std::optional<std::string> personage = std::string("Alice");
    std::set<std::string> inventory;
    bool closeUp = false;
    bool message = false;
    RoomItemsStandIn rooms;
    std::map<std::string, PersonageStandIn> personages;
};

class EventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        context.personages["Alice"];
        context.personages["Bob"];
        manager.OneTimeInit(&context);
        log.clear();
    }

    // Writes the events file and appends its events to the manager.
    void add(const std::string& events) {
        const std::string name = "events" + std::to_string(files++) + ".ini";
        dir.write(name, events);
        manager.AddEvents(dir / name);
    }
    CSpyEventBase& event(size_t index) {
        CSpyEventBase* found = manager.GetEventAt(index);
        if (found == nullptr) throw std::runtime_error("no event " + std::to_string(index));
        return *found;
    }
    // The events fired by checking until none is ready, each marked past as
    // the investigation does, by name ("-" for an unnamed one).
    std::string fireAll() {
        std::string fired;
        while (CSpyEventBase* e = manager.CheckForEvent()) {
            e->MarkPast();
            if (!fired.empty()) fired += ',';
            const std::string name = e->GetName();
            fired += name.empty() ? "-" : name;
        }
        return fired;
    }

    vorn_test::TempDir dir;
    vorn_test::LogCapture log;
    ContextStandIn context;
    CSpyEventsManager manager;
    int files = 0;
};

}  // namespace events_test
