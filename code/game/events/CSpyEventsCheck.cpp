/*
 * Runs once over an investigation's events after they are read and logs three kinds of authoring
 * mistake, changing no event. It first maps each non-empty name to its first index, so duplicates
 * are reported against the event a by-name look-up returns. It then turns every AfterEvents name
 * into an edge to that index, logging names that match nothing, and checks BeforeEvents names the
 * same way without adding edges. The after-edges then go to a_findCycles, whose callback logs each
 * cycle found.
 */
#include "game/events/CSpyEventsCheck.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "game/events/CSpyEventBase.h"
#include "vorn/kernel/aLog.h"
#include "vorn/kernel/a_cycles.h"

namespace {

using Property = CSpyEventBase::CEventProperty;

// "'name' (Class)", or for an event without a name its place in the file.
std::string describe(const CSpyEventBase& event, size_t index) {
    const std::string name = event.GetName();
    if (!name.empty()) return "'" + name + "' (" + event.GetClassName() + ")";
    // Unnamed events are numbered from 1 in file order, so the third event reads "#3 (Class)".
    return "#" + std::to_string(index + 1) + " (" + event.GetClassName() + ")";
}

}  // namespace

void CSpyEventsCheck::Report(const std::string& investigation,
                             const std::deque<std::shared_ptr<CSpyEventBase>>& events) {
    const char* const inv = investigation.c_str();
    // The first event of each name, as look-ups by name find it.
    std::unordered_map<std::string, size_t> first;
    for (size_t i = 0; i < events.size(); ++i) {
        const std::string name = events[i]->GetName();
        if (name.empty()) continue;
        // emplace leaves an existing entry alone, so when added is false, at points at the earlier
        // index.
        const auto [at, added] = first.emplace(name, i);
        if (!added)
            a_log(
                "CSpyEventsManager::AddEvents(). Investigation '%s', events %s and %s have one name: only the first "
                "is found by name",
                inv, describe(*events[at->second], at->second).c_str(), describe(*events[i], i).c_str());
    }

    // Names that name no event, and for each event the events it waits
    // after.
    std::vector<std::vector<size_t>> waitsAfter(events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        const CSpyEventBase& event = *events[i];
        const Property& property = event.GetProperty();
        // The lists of a kind that does not use the key are not checked.
        if (property.afterEvents != Property::kNotUsed) {
            for (const std::string& name : event.GetAfterEvents()) {
                const auto found = first.find(name);
                if (found != first.end()) {
                    waitsAfter[i].push_back(found->second);
                } else {
                    a_log(
                        "CSpyEventsManager::AddEvents(). Investigation '%s', event %s waits after '%s', which "
                        "names no event: the wait is passed over",
                        inv, describe(event, i).c_str(), name.c_str());
                }
            }
        }
        if (property.beforeEvents != Property::kNotUsed) {
            for (const std::string& name : event.GetBeforeEvents())
                if (first.count(name) == 0)
                    a_log(
                        "CSpyEventsManager::AddEvents(). Investigation '%s', event %s is held before '%s', which "
                        "names no event: the condition is passed over",
                        inv, describe(event, i).c_str(), name.c_str());
        }
    }

    // Only waits-after edges are searched; before-conditions add none.
    a_findCycles(
        events.size(), [&](size_t event) { return waitsAfter[event]; },
        [&](const std::vector<size_t>& cycle) {
            // Each member of a cycle is the target of some edge, and edges lead only to named
            // events, so every name printed here is non-empty.
            const std::string names = a_cycleText(cycle, [&](size_t event) { return events[event]->GetName(); });
            a_log(
                "CSpyEventsManager::AddEvents(). Investigation '%s', events %s wait after each other in a "
                "cycle: none of them can fire",
                inv, names.c_str());
        });
}
