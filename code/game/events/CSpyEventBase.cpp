/*
 * Reads an event's shared condition keys from its section of the events file, parses the win-item
 * and visibility entries once into cached structs, and tests every condition in CheckEvent.
 * OneTimeInit must come first, since ReadFromIniFile and CheckEvent do nothing without a context.
 * Look-ups that would otherwise cost a search on every check are cached together with a generation
 * number. These are the events named by AfterEvents and BeforeEvents, the scene items and a
 * personage's win line, and each is redone only when the manager's, the items' or the personages'
 * generation moves on, or when the rooms object changes. Fetch and FetchLists prefetch what
 * CheckEvent will read, and SaveSelf writes only the past flag.
 */
#include "game/events/CSpyEventBase.h"

#include "game/events/CEventsContext.h"
#include "game/events/CSpyEventsManager.h"
#include "game/save/SaveValues.h"
#include "game/scene/CRoomItemsFinder.h"
#include "game/scene/CSpyItem.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/kernel/aLog.h"

// A zero found generation makes the first CheckEvent look up the after and before names whenever
// the manager's generation is not zero.
void CSpyEventBase::OneTimeInit(CEventsContext* context, CSpyEventsManager* manager) {
    m_context = context;
    m_manager = manager;
    m_foundGeneration = 0;
}

// Each key's CONDITION comes from m_property, which a kind sets after OneTimeInit; EventName is
// read as optional for every kind.
void CSpyEventBase::ReadFromIniFile(aOptionsFile& file) {
    if (m_context == nullptr) return;
    m_eventName = ReadValueFromIni(file, "EventName", CEventProperty::kOptional, "");
    m_location = ReadValueFromIni(file, "Location", m_property.location, "");
    m_notInCloseUp = ReadIntFromIni(file, "NotInCloseUp", m_property.notInCloseUp, 0) != 0;
    ReadListValuesFromIni(file, "AfterEvents", m_property.afterEvents, m_afterEvents);
    ReadListValuesFromIni(file, "BeforeEvents", m_property.beforeEvents, m_beforeEvents);
    ReadListValuesFromIni(file, "WinItemsList", m_property.winItemsList, m_winItemsList);
    m_waitCloseMessage = ReadIntFromIni(file, "WaitCloseMessage", m_property.waitCloseMessage, 0) != 0;
    m_itemInInventory = ReadValueFromIni(file, "ItemInInventory", m_property.itemInInventory, "");
    ReadListValuesFromIni(file, "VisibilityItems", m_property.visibilityItems, m_visibilityItems);
    m_personage = ReadValueFromIni(file, "Personage", m_property.personage, "");

    // The entries are taken apart here once rather than in every frame.
    m_winItems.clear();
    // A malformed entry is still kept, so it passes when checked, but it is logged here once
    // rather than on every check.
    for (const std::string& entry : m_winItemsList) {
        m_winItems.push_back(ParseWinItem(entry));
        if (m_winItems.back().malformed)
            a_log("CSpyEventBase::ReadFromIniFile(). Event '%s', bad win item '%s': it names no item",
                  GetClassName().c_str(), entry.c_str());
    }
    m_visibility.clear();
    for (const std::string& entry : m_visibilityItems) m_visibility.push_back(ParseVisibilityItem(entry));

    // Sized here, so that finding the events in play allocates nothing.
    m_afterFound.assign(m_afterEvents.size(), nullptr);
    m_beforeFound.assign(m_beforeEvents.size(), nullptr);
    // Zero marks both caches as not yet built; the new entries start with found false, so until
    // ResolveItems runs they search the rooms on each check.
    m_foundGeneration = 0;
    m_itemsGeneration = 0;
}

// Every entry is marked found even when its item is null, so a missing item is not searched for
// again until the next resolve. A malformed win item or a null rooms pointer gives null. Recording
// the rooms and the items generation lets CheckEvent skip this until either one changes.
void CSpyEventBase::ResolveItems(const CRoomItemsFinder* rooms) {
    for (WinItem& entry : m_winItems) {
        entry.found = true;
        entry.item = rooms != nullptr && !entry.malformed ? rooms->FindItemInRoom(entry.key.first, entry.key.second)
                                                          : nullptr;
    }
    for (VisibilityItem& entry : m_visibility) {
        entry.found = true;
        entry.target = rooms != nullptr ? rooms->FindItemInRoom(entry.room, entry.item) : nullptr;
    }
    m_itemsFrom = rooms;
    m_itemsGeneration = CSpyItem::GetItemsGeneration();
}

// The resize keeps one slot per name. GetEvent gives null for an unknown name, which CheckEvent
// then passes over. This is called only when m_manager is set.
void CSpyEventBase::ResolveEventNames() {
    m_afterFound.resize(m_afterEvents.size());
    m_beforeFound.resize(m_beforeEvents.size());
    size_t i = 0;
    for (const std::string& name : m_afterEvents) m_afterFound[i++] = m_manager->GetEvent(name);
    i = 0;
    for (const std::string& name : m_beforeEvents) m_beforeFound[i++] = m_manager->GetEvent(name);
    m_foundGeneration = m_manager->GetEventsGeneration();
}

// With kNotUsed, a present key is logged and still returned. With kRequired, a missing key is
// logged and def is returned. With kOptional, nothing is ever logged.
std::string CSpyEventBase::ReadValueFromIni(aOptionsFile& file, const std::string& key, CONDITION condition,
                                            const std::string& def) const {
    if (file.isKeyExistInCurrentSection(key)) {
        if (condition == CEventProperty::kNotUsed) WriteToLogErrorKey(key, condition);
        return file.getFromCurrentSection(key);
    }
    if (condition == CEventProperty::kRequired) WriteToLogErrorKey(key, condition);
    return def;
}

int CSpyEventBase::ReadIntFromIni(aOptionsFile& file, const std::string& key, CONDITION condition, int def) const {
    if (file.isKeyExistInCurrentSection(key)) {
        if (condition == CEventProperty::kNotUsed) WriteToLogErrorKey(key, condition);
        return file.getIntFromCurrentSection(key);
    }
    if (condition == CEventProperty::kRequired) WriteToLogErrorKey(key, condition);
    return def;
}

// The list is cleared first, so a missing key leaves it empty instead of keeping an earlier read.
void CSpyEventBase::ReadListValuesFromIni(aOptionsFile& file, const std::string& key, CONDITION condition,
                                          StringList& list) const {
    list.clear();
    if (file.isKeyExistInCurrentSection(key)) {
        if (condition == CEventProperty::kNotUsed) WriteToLogErrorKey(key, condition);
        file.getListFromCurrentSection(&list, key);
        return;
    }
    if (condition == CEventProperty::kRequired) WriteToLogErrorKey(key, condition);
}

void CSpyEventBase::WriteToLogErrorKey(const std::string& key, CONDITION condition) const {
    // The class name, not the event's: most events have no name.
    if (condition == CEventProperty::kRequired)
        a_log("Event system: not found required key '%s' in event '%s'!", key.c_str(), GetClassName().c_str());
    else if (condition == CEventProperty::kNotUsed)
        a_log("Event system: warning, key '%s' in event '%s' not used.", key.c_str(), GetClassName().c_str());
}

// Returns false without a context. The conditions are tested in turn and the method returns false
// at the first that fails. Each is skipped when its property is kNotUsed, and a string key is also
// skipped when its value is empty. When walkFound is given, it carries the last looked-up
// personage across the events of one walk.
bool CSpyEventBase::CheckEvent(PersonageFound* walkFound) {
    if (m_context == nullptr) return false;
    const CEventsContext& context = *m_context;

    if (WaitsForClosedMessage() && context.IsMessageShown()) return false;
    // Without a played personage or a current room a named one cannot match.
    if (m_property.personage != CEventProperty::kNotUsed && !m_personage.empty()) {
        const std::string* current = context.GetCurrentPersonageName();
        if (current == nullptr || *current != m_personage) return false;
    }
    if (m_property.location != CEventProperty::kNotUsed && !m_location.empty()) {
        const std::string* current = context.GetCurrentRoomName();
        if (current == nullptr || *current != m_location) return false;
    }
    if (m_property.notInCloseUp != CEventProperty::kNotUsed && m_notInCloseUp && context.IsCloseUpOpen()) return false;
    // The names are refreshed before the after and before tests, so the slots always match the
    // manager's current list of events.
    if (m_manager != nullptr && m_foundGeneration != m_manager->GetEventsGeneration()) ResolveEventNames();
    if (m_property.afterEvents != CEventProperty::kNotUsed && m_manager != nullptr) {
        // A null slot (a name no event has) does not block; any named event that has not yet fired
        // does.
        for (const CSpyEventBase* other : m_afterFound)
            if (other != nullptr && !other->IsPast()) return false;
    }
    // BeforeEvents fails as soon as any named event has fired.
    if (m_property.beforeEvents != CEventProperty::kNotUsed && m_manager != nullptr) {
        for (const CSpyEventBase* other : m_beforeFound)
            if (other != nullptr && other->IsPast()) return false;
    }
    if (m_property.itemInInventory != CEventProperty::kNotUsed && !m_itemInInventory.empty() &&
        !context.IsItemInCurrentInventory(m_itemInInventory))
        return false;
    if (m_property.winItemsList != CEventProperty::kNotUsed || m_property.visibilityItems != CEventProperty::kNotUsed) {
        const CRoomItemsFinder* rooms = context.GetRoomItems();
        // Both values are compared because a different rooms object with the same items generation
        // still needs a fresh look-up.
        if (m_itemsGeneration != CSpyItem::GetItemsGeneration() || m_itemsFrom != rooms) ResolveItems(rooms);
    }
    if (m_property.winItemsList != CEventProperty::kNotUsed) {
        PersonageFound ownFound;
        // Without a walk's cache, a local one serves this call only.
        PersonageFound& found = walkFound != nullptr ? *walkFound : ownFound;
        for (const WinItem& entry : m_winItems)
            if (!CheckWinItem(entry, found)) return false;
    }
    // A missing visibility item here marks the event past, so it stops being checked.
    if (m_property.visibilityItems != CEventProperty::kNotUsed) {
        for (const VisibilityItem& entry : m_visibility)
            if (!CheckVisibilityItem(entry)) return false;
    }
    return true;
}

namespace {

// Every cache line of [data, data + bytes), for reading.
void fetchBytes(const void* data, size_t bytes) {
    constexpr size_t kLine = 64;
    const char* at = static_cast<const char*>(data);
    // Each call is a read prefetch (0) with the highest locality (3), one per 64-byte step; for
    // 130 bytes that means offsets 0, 64 and 128.
    for (size_t offset = 0; offset < bytes; offset += kLine) __builtin_prefetch(at + offset, 0, 3);
}

template <class T>
void fetchVector(const std::vector<T>& items) {
    // An empty vector has no storage to fetch.
    if (!items.empty()) fetchBytes(items.data(), items.size() * sizeof(T));
}

}  // namespace

// Only the object's own bytes are fetched; the lists' heap storage is reached through pointers in
// the object, hence the separate FetchLists.
void CSpyEventBase::Fetch() const { fetchBytes(this, sizeof(*this)); }

void CSpyEventBase::FetchLists() const {
    fetchVector(m_afterFound);
    fetchVector(m_beforeFound);
    fetchVector(m_winItems);
    fetchVector(m_visibility);
}

// Parses "[!][@personage:]room:item". For example, "!@Guide:Hall:TASK" gives negated, personage
// "Guide", key (Hall, TASK) and asks kTaskList. An empty room or item, or an empty personage as in
// "@:Hall:Key", marks the entry malformed.
CSpyEventBase::WinItem CSpyEventBase::ParseWinItem(const std::string& entry) {
    WinItem parsed;
    size_t at = 0;
    if (at < entry.size() && entry[at] == '!') {
        parsed.negated = true;
        ++at;
    }
    if (at < entry.size() && entry[at] == '@') {
        // The personage name ends at the first colon after the '@'.
        const size_t colon = entry.find(':', at + 1);
        if (colon == std::string::npos) {
            // "@name" with nothing after it: no room and no item.
            parsed.malformed = true;
            return parsed;
        }
        parsed.withPersonage = true;
        parsed.personage = entry.substr(at + 1, colon - at - 1);
        at = colon + 1;
    }
    CRoomItemsFinder::ExtractRoomAndItemNames(entry.substr(at), parsed.key.first, parsed.key.second);
    // withPersonage is cleared so that a malformed entry never takes the personage branch.
    if (parsed.key.first.empty() || parsed.key.second.empty() || (parsed.withPersonage && parsed.personage.empty())) {
        parsed.malformed = true;
        parsed.withPersonage = false;
    }
    // The item names TASK and ISPY ask the personage about the room's task list or I-spy list
    // instead of an item line.
    if (parsed.key.second == "TASK")
        parsed.asks = CEventPersonage::WinAsk::kTaskList;
    else if (parsed.key.second == "ISPY")
        parsed.asks = CEventPersonage::WinAsk::kISpyList;
    return parsed;
}

CSpyEventBase::VisibilityItem CSpyEventBase::ParseVisibilityItem(const std::string& entry) {
    VisibilityItem parsed;
    size_t at = 0;
    // Only a leading '!' is recognised: "!Hall:Lamp" gives negated and fullName "Hall:Lamp".
    if (!entry.empty() && entry[0] == '!') {
        parsed.negated = true;
        at = 1;
    }
    parsed.fullName = entry.substr(at);
    CRoomItemsFinder::ExtractRoomAndItemNames(parsed.fullName, parsed.room, parsed.item);
    return parsed;
}

// Returns the entry's value, inverted when negated. A malformed entry or a missing scene item
// counts as true whatever the negation.
bool CSpyEventBase::CheckWinItem(const WinItem& entry, PersonageFound& found) const {
    // A malformed entry names no item, and a missing item is passed over.
    if (entry.malformed) return true;
    bool value = false;
    const CEventPersonage* personage = nullptr;
    if (entry.withPersonage && m_context != nullptr) {
        // The walk's cache is reused while the name matches, so consecutive entries naming one
        // personage cost one look-up. The cache points at entry.personage, which is why
        // CheckWinItems clears it for each temporary entry.
        if (found.name == nullptr || *found.name != entry.personage) {
            found.name = &entry.personage;
            found.personage = m_context->GetEventPersonage(entry.personage);
        }
        personage = found.personage;
    }
    if (personage != nullptr) {
        // The line found before, while it is surely still the personage's;
        // one it does not have is asked by name each time.
        const unsigned long generation = CEventPersonage::GetPersonagesGeneration();
        // The line fields are mutable so that this const method can cache the line it found.
        if (entry.lineOf != personage || entry.lineGeneration != generation || entry.line == nullptr) {
            entry.line = personage->FindWinLine(entry.key, entry.asks);
            entry.lineOf = personage;
            entry.lineGeneration = generation;
        }
        if (entry.line != nullptr) {
            value = personage->IsWinLineReached(*entry.line, entry.asks);
        } else {
            // With no line, task and I-spy asks look up by the key's room alone, and an item ask
            // tests the counter for the whole key.
            switch (entry.asks) {
                case CEventPersonage::WinAsk::kTaskList:
                    value = personage->CheckRoomTaskCompleted(entry.key.first);
                    break;
                case CEventPersonage::WinAsk::kISpyList:
                    value = personage->CheckFindedISpyItems(entry.key.first);
                    break;
                case CEventPersonage::WinAsk::kItemLine: value = personage->GetWinItemCounter(entry.key) != 0; break;
            }
        }
    } else {
        // Found without a log line: a missing item, checked every frame,
        // never logs.
        const CSpyItem* item = entry.item;
        // An entry not yet resolved searches the current rooms every time; a resolved one uses its
        // cached item, where null means missing.
        if (!entry.found) {
            const CRoomItemsFinder* rooms = m_context != nullptr ? m_context->GetRoomItems() : nullptr;
            item = rooms != nullptr ? rooms->FindItemInRoom(entry.key.first, entry.key.second) : nullptr;
        }
        if (item == nullptr) return true;
        value = item->IsWinActionSuccess();
    }
    return entry.negated ? !value : value;
}

// Unlike a missing win item, a missing visibility item stops the event for good.
bool CSpyEventBase::CheckVisibilityItem(const VisibilityItem& entry) {
    const CSpyItem* item = entry.target;
    if (!entry.found) {
        const CRoomItemsFinder* rooms = m_context != nullptr ? m_context->GetRoomItems() : nullptr;
        item = rooms != nullptr ? rooms->FindItemInRoom(entry.room, entry.item) : nullptr;
    }
    if (item == nullptr) {
        // The event can never fire: switched off until the next reset.
        m_past = true;
        a_log("CSpyEventBase::CheckVisibilityItems(). Item '%s' not exist!", entry.fullName.c_str());
        return false;
    }
    // The negation inverts visibility, so "!room:item" holds while the item is hidden.
    return entry.negated ? !item->IsVisible() : item->IsVisible();
}

// Each string is parsed on the spot instead of using the cached entries. The parsed entry is
// unresolved (found false), so its item is searched in the current rooms each time.
bool CSpyEventBase::CheckWinItems(const StringList& list) const {
    PersonageFound found;
    for (const std::string& entry : list) {
        // The entry lives for this step only, so the personage is not kept.
        found = PersonageFound{};
        if (!CheckWinItem(ParseWinItem(entry), found)) return false;
    }
    return true;
}

// A parsed entry is never resolved, so each item is searched in the current rooms; a missing one
// still sets m_past.
bool CSpyEventBase::CheckVisibilityItems(const StringList& list) {
    for (const std::string& entry : list)
        if (!CheckVisibilityItem(ParseVisibilityItem(entry))) return false;
    return true;
}

// m_past changes only when the value is read successfully; otherwise the current flag stays.
void CSpyEventBase::LoadSelf(SaveLoadSystem*, SaveReader& in) {
    bool past = false;
    if (GetValue(in, past)) m_past = past;
}

void CSpyEventBase::SaveSelf(SaveLoadSystem*, SaveWriter& out) { PutValue(out, m_past); }
