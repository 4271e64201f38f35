/*
 * Owns an investigation's events, builds them from an events file through the factory and, on each
 * check, returns the first unfired event whose conditions hold. m_generation rises whenever the
 * list is filled or cleared, which tells every event to look up its after and before names again.
 * m_byName keeps the first event of each name. The last returned event is held as a raw pointer
 * into m_events and saved as its index, after every event's past flag in list order.
 */
#include "game/events/CSpyEventsManager.h"

#include <cstdint>
#include <vector>

#include "game/events/CEventsContext.h"
#include "game/events/CSpyEventFactory.h"
#include "game/events/CSpyEventsCheck.h"
#include "game/events/EShowMessage.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "game/save/SaveWriter.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/kernel/aLog.h"

// Does nothing without a context. Events are appended, so a second file adds to the earlier ones.
// A section name that no kind has is logged and skipped.
void CSpyEventsManager::AddEvents(const std::string& path) {
    if (m_context == nullptr) return;
    const std::string& investigation = m_context->GetInvestigationName();
    SetEntityName("SpyEventsManager : " + investigation);

    aOptionsFile file(path);
    for (file.firstSection(); !file.isEndOfSections(); file.nextSection()) {
        const std::string section = file.getCurrentSectionName();
        std::shared_ptr<CSpyEventBase> event(CreateEvent(section));
        if (!event) {
            a_log("CSpyEventsManager::AddEvents(). Investigation '%s', not find class for event '%s'",
                  investigation.c_str(), section.c_str());
            continue;
        }
        // OneTimeInit must come before ReadFromIniFile, because reading does nothing without the
        // context it sets.
        event->OneTimeInit(m_context, this);
        event->ReadFromIniFile(file);
        m_events.push_back(event);
        // emplace keeps the first event of a name, which matches what CSpyEventsCheck reports.
        m_byName.emplace(event->GetName(), event.get());
        if (event->GetClassName() != section)
            a_log("Warning, class '%s' return difference names in methods GetClassStaticName() and GetClassName().",
                  section.c_str());
    }
    // Raised once after the whole file, so each event resolves its names again on its next check
    // and also finds events that appear later in the file.
    ++m_generation;
    CSpyEventsCheck::Report(investigation, m_events);
}

CSpyEventBase* CSpyEventsManager::CreateEvent(const std::string& className) {
    return CSpyEventFactory::Create(className);
}

CSpyEventBase* CSpyEventsManager::GetEvent(const std::string& name) const {
    const auto found = m_byName.find(name);
    return found == m_byName.end() ? nullptr : found->second;
}

// True when an unfired event that waits for the message to close waits after an EShowMessage event
// that has fired with this text key.
bool CSpyEventsManager::IsLineAwaited(const std::string& textKey) const {
    if (textKey.empty()) return false;
    for (const auto& waiting : m_events) {
        if (waiting->IsPast() || !waiting->WaitsForClosedMessage()) continue;
        for (const std::string& name : waiting->GetAfterEvents()) {
            const auto* shown = dynamic_cast<const SpyEvents::EShowMessage*>(GetEvent(name));
            if (shown != nullptr && shown->IsPast() && shown->GetShowMessage() == textKey) return true;
        }
    }
    return false;
}

CSpyEventBase* CSpyEventsManager::CheckForEvent() {
    // Two events ahead the object is asked for, one ahead its lists (their
    // addresses are in the object): each check then finds its data at hand.
    const size_t count = m_events.size();
    if (count > 0) m_events[0]->Fetch();
    if (count > 1) m_events[1]->Fetch();
    if (count > 0) m_events[0]->FetchLists();
    // The personage the events' win items name, looked up once a walk.
    CSpyEventBase::PersonageFound found;
    // Event i+2 gets its object fetched and event i+1 its lists, matching the priming above. With
    // 5 events, step 0 fetches object 2 and the lists of event 1.
    for (size_t i = 0; i < count; ++i) {
        if (i + 2 < count) m_events[i + 2]->Fetch();
        if (i + 1 < count) m_events[i + 1]->FetchLists();
        CSpyEventBase* event = m_events[i].get();
        // Past events are skipped. The first event that passes is returned but not marked past
        // here.
        if (event->IsPast() || !event->CheckEvent(&found)) continue;
        m_lastEvent = event;
        return m_lastEvent;
    }
    return nullptr;
}

void CSpyEventsManager::LogNoLastEvent(const std::string& className) const {
    if (m_lastEvent == nullptr)
        a_log("CSpyEventsManager::GetLastEvent(). No last event, asked for '%s'", className.c_str());
    else
        a_log("CSpyEventsManager::GetLastEvent(). Last event is '%s', asked for '%s'",
              m_lastEvent->GetClassName().c_str(), className.c_str());
}

void CSpyEventsManager::Reset() {
    for (const auto& event : m_events) event->Reset();
    m_lastEvent = nullptr;
}

void CSpyEventsManager::ClearEvents() {
    m_lastEvent = nullptr;
    m_byName.clear();
    m_events.clear();
    ++m_generation;
}

void CSpyEventsManager::LoadSelf(SaveLoadSystem* system, SaveReader& in) {
    // The whole record is checked before anything changes: the count must
    // leave room for its flags and the last fired index.
    uint32_t count = 0;
    if (!in.getCount(count, 1)) return;
    // Each base flag takes one byte and last takes 4, so a count of 10 needs at least 14 bytes
    // left.
    if (in.remaining() < static_cast<size_t>(count) + 4) {
        in.fail("an events count of " + std::to_string(count) + " with " + std::to_string(in.remaining()) +
                " bytes left");
        return;
    }
    if (count != m_events.size()) a_log("CSpyEventsManager::LoadSelf(). Saved events difference!");

    // Flags are restored by index: the record names no event.
    for (uint32_t i = 0; i < count; ++i) {
        if (i < m_events.size()) {
            m_events[i]->LoadSelf(system, in);
        } else {
            // Extra saved flags are read into a throwaway event so that last is then read from the
            // right place.
            CSpyEventBase scratch;
            scratch.LoadSelf(system, in);
        }
    }
    int last = -1;
    if (!GetValue(in, last)) return;
    // A negative or out-of-range index leaves no last event.
    m_lastEvent = last >= 0 && static_cast<size_t>(last) < m_events.size() ? m_events[last].get() : nullptr;
}

void CSpyEventsManager::SaveSelf(SaveLoadSystem* system, SaveWriter& out) {
    PutValue(out, static_cast<unsigned int>(m_events.size()));
    int last = -1;
    for (size_t i = 0; i < m_events.size(); ++i) {
        m_events[i]->SaveSelf(system, out);
        // last stays -1 when m_lastEvent is null or is not in the list.
        if (m_events[i].get() == m_lastEvent) last = static_cast<int>(i);
    }
    PutValue(out, last);
}
