#pragma once

#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"

// Tells when a held key should repeat: a key counts in the frame it goes
// down, again once the period has run down, then every 0.05 s while it is
// held. It also runs a blink clock from minus the period to the period,
// set back to 0 whenever a key counts, for a caret that stays lit while
// the player types.
//
//   cAutoRepeater m_keys{0.5f};
//   m_keys.Update(dt);                 // once a frame
//   if (m_keys.CheckKey(code)) ...     // for each key the owner reads
//
// Keys are read from the input server; without one nothing counts.
class cAutoRepeater {
public:
    static constexpr float kRepeatSeconds = 0.05f;

    // The stored fields, as read from a record.
    struct Record {
        float blink = 0;
        float firstDelay = 0;
        float repeat = 0;
        int lastKey = -1;
    };
    // False, with the reader failed, when the record is cut short or a
    // clock is not a finite number.
    static bool ReadRecord(SaveReader& in, Record& record);

    explicit cAutoRepeater(float period) : m_period(period) { Reset(); }

    // The clocks and the last key; the period is the owner's.
    virtual void SaveSelf(SaveWriter& out, const cItemsSaver& saver) const;
    // ReadRecord, then TakeRecord: false, and nothing changed, when the
    // record is refused.
    virtual bool LoadSelf(SaveReader& in, const cItemsLoader& loader);
    // LoadSelf's second step, for an owner that reads its whole record
    // first: the repeater names no items, so every record ReadRecord read
    // is taken (true).
    bool TakeRecord(const Record& record, const cItemsLoader& loader, SaveReader& in);

    void Reset();
    void Update(float dt);
    // Whether the key counts in this frame.
    bool CheckKey(int code);

    float GetPeriod() const { return m_period; }
    float GetBlink() const { return m_blink; }
    int GetLastKey() const { return m_lastKey; }

private:
    float m_period;
    float m_blink = 0;
    float m_firstDelay = 0;
    float m_repeat = 0;
    int m_lastKey = -1;
};
