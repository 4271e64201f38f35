#pragma once

#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"

// A value that runs linearly from a minimum over a duration once it is
// fired (a caption that grows and fades):
//
//   m_grow.Init(1.3f, 9.0f, 6.0f);   // from 1.3, by 7.7, in 6 s; not running
//   m_grow.Fire();                   // starts a run
//   m_grow.Update(dt);               // every frame
//   if (m_grow.IsRunning()) scale = m_grow.GetValue();
//
// The value always runs upward from the minimum by |maximum - minimum|,
// also when the maximum is the smaller one.
class cAnimValueChanger {
public:
    struct Record {
        float minimum = 0;
        float maximum = 0;
        float duration = 0;
        float time = 0;
    };
    // False, with the reader failed, when it is cut short, a value is not a
    // finite number, the duration or the time is negative, or the minimum
    // lies above the maximum (a run its owner never starts: the value would
    // leave the span its owner draws it in).
    static bool ReadRecord(SaveReader& in, Record& record);

    virtual ~cAnimValueChanger() = default;

    // Stores the values; not running.
    void Init(float minimum, float maximum, float duration) {
        m_min = minimum;
        m_max = maximum;
        m_duration = duration;
        m_time = duration;
    }
    virtual void Reset() { m_time = m_duration; }
    virtual void Fire() { m_time = 0; }
    virtual void Stop() { m_time = m_duration; }
    // While running, the time grows by dt; otherwise it stays at the end.
    virtual void Update(float dt);
    virtual bool IsRunning() const { return m_time < m_duration; }

    // A run of no duration is at its end at once.
    float GetValue() const;
    float GetMin() const { return m_min; }
    float GetMax() const { return m_max; }
    float GetTime() const { return m_time; }
    float GetDuration() const { return m_duration; }

    // Minimum, maximum, duration, time.
    void SaveSelf(SaveWriter& out, const cItemsSaver& saver) const;
    // False, with the reader failed and nothing changed, when the record is
    // refused.
    bool LoadSelf(SaveReader& in, const cItemsLoader& loader);
    // LoadSelf's second step, for an owner that reads its whole record
    // first: a record ReadRecord took is always taken.
    bool TakeRecord(const Record& record, const cItemsLoader& loader, SaveReader& in);

private:
    float m_min = 0;
    float m_max = 0;
    float m_time = 0;
    float m_duration = 0;
};
