#pragma once

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>

#include "game/events/CSpyEventBase.h"
#include "game/save/SaveLoadEntity.h"

class CEventsContext;

// Holds the scripted events of the investigation played: reads its events
// file, one event per section in file order, answers which event fires now
// (the first in file order that is not past and whose conditions hold),
// remembers it for the investigation's reaction, finds events by name for
// the conditions of others, resets them, and saves their past flags.
class CSpyEventsManager : public SaveLoadEntity {
public:
    CSpyEventsManager() = default;
    ~CSpyEventsManager() override = default;
    CSpyEventsManager(const CSpyEventsManager&) = delete;
    CSpyEventsManager& operator=(const CSpyEventsManager&) = delete;

    void OneTimeInit(CEventsContext* context) { m_context = context; }
    // Reads the events file and appends its events; nothing without a context.
    void AddEvents(const std::string& path);
    // A new event of that exact class name, or null; the caller owns it.
    static CSpyEventBase* CreateEvent(const std::string& className);
    // The first event of that name in file order, or null.
    CSpyEventBase* GetEvent(const std::string& name) const;
    // The event that fires now, kept as the last fired one, or null (the
    // last fired one is then kept). The caller marks it past.
    CSpyEventBase* CheckForEvent();
    // The last fired event as the kind asked for; null with a log line when
    // none fired or it is of another kind.
    template <class T>
    T* GetLastEvent() const {
        if (m_lastEvent == nullptr || m_lastEvent->GetClassName() != T::GetClassStaticName()) {
            LogNoLastEvent(T::GetClassStaticName());
            return nullptr;
        }
        return static_cast<T*>(m_lastEvent);
    }
    // Whether a line of that text key in the message box is one that an
    // event waits to see closed: an event not yet past waits for the box to
    // be closed after a "ShowMessage" event it names among its AfterEvents,
    // which has fired with that text. Such a line is the story's: leaving a
    // room or another room's line must not take it away unread.
    bool IsLineAwaited(const std::string& textKey) const;
    // Every past flag cleared, and no last fired event.
    void Reset();
    void ClearEvents();

    size_t GetEventsCount() const { return m_events.size(); }
    // Changes whenever the list of events changes (AddEvents, ClearEvents),
    // so that what an event found by name can be kept until then; never 0.
    unsigned long GetEventsGeneration() const { return m_generation; }
    CSpyEventBase* GetEventAt(size_t index) const { return index < m_events.size() ? m_events[index].get() : nullptr; }

    // The count, each event's past flag in file order, and the index of the
    // last fired event or -1.
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;

private:
    void LogNoLastEvent(const std::string& className) const;

    CEventsContext* m_context = nullptr;
    std::deque<std::shared_ptr<CSpyEventBase>> m_events;
    // The first event of each name: the conditions of every event look up
    // others by name in every frame, and a walk of all events each time
    // grows with the square of their number.
    std::unordered_map<std::string, CSpyEventBase*> m_byName;
    CSpyEventBase* m_lastEvent = nullptr;
    unsigned long m_generation = 1;
};
