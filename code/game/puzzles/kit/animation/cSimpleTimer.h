#pragma once

#include <cstdint>
#include <optional>

#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"
#include "vorn/gui/SubscriberTemplate.h"

// A run of a set time that fires a work event a set number of times spread
// over it and an end event once it is over. The owner steps it from its
// frame:
//
//   m_print.Init(5, 10);                       // 5 s, 10 work events
//   m_print.SetWorkEvent(GUI::Subscriber(&Room::OnLine, this));
//   m_print.Start();
//   m_print.Update(dt);                        // every frame
//
// The first work event comes in the first update after Start, the next
// ones each time a further 1/steps of the time has passed, at most one a
// frame; so a run fires up to steps + 1 of them. The end event comes alone,
// in the update after the time has passed.
class cSimpleTimer {
public:
    // The stored fields, as read from a record.
    struct Record {
        bool running = false;
        uint16_t count = 0;
        uint16_t steps = 0;
        float duration = 0;
        float elapsed = 0;
    };
    // Reads a timer's record; false, with the reader failed, when it is cut
    // short or a time is not a finite number or is negative.
    static bool ReadRecord(SaveReader& in, Record& record);

    // The fields; the handlers are not stored (the owner sets them again).
    virtual void SaveSelf(SaveWriter& out, const cItemsSaver& saver) const;
    // ReadRecord, then TakeRecord: false, and nothing changed, when the
    // record is refused.
    virtual bool LoadSelf(SaveReader& in, const cItemsLoader& loader);
    // LoadSelf's second step, for an owner that reads its whole record
    // first: a timer names no items, so every record ReadRecord read is
    // taken (true).
    bool TakeRecord(const Record& record, const cItemsLoader& loader, SaveReader& in);
    // Takes the fields of a record ReadRecord read.
    void SetRecord(const Record& record);

    void Init(float duration, uint16_t steps) {
        m_duration = duration;
        m_steps = steps;
    }
    void Start() {
        m_count = 0;
        m_elapsed = 0;
        m_running = true;
    }
    // Count and elapsed time stay as they are.
    void Stop() { m_running = false; }
    void Reset() {
        m_count = 0;
        m_running = false;
        m_elapsed = 0;
    }
    bool Running() const { return m_running; }
    // The work events a run is set to fire (not how many have fired).
    uint16_t GetCount() const { return m_steps; }
    uint16_t GetFired() const { return m_count; }
    float GetElapsed() const { return m_elapsed; }
    float GetDuration() const { return m_duration; }

    void SetWorkEvent(const GUI::Subscriber& handler) { m_work = handler; }
    void SetEndEvent(const GUI::Subscriber& handler) { m_end = handler; }

    void Update(float dt);

private:
    bool m_running = false;
    uint16_t m_count = 0;
    uint16_t m_steps = 0;
    float m_duration = 0;
    float m_elapsed = 0;
    std::optional<GUI::Subscriber> m_end;
    std::optional<GUI::Subscriber> m_work;
};
