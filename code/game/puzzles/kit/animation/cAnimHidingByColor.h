#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "game/puzzles/kit/animation/cItemsAsOne.h"

// The colour of an item group fading from one 0xAARRGGBB colour to another
// over a time, every byte on its own.
class cAnimHidingByColor : public cItemsAsOne {
public:
    // The record as stored, item references as their full names.
    struct Record {
        std::list<std::string> items;
        bool running = false;
        uint32_t from = 0;
        uint32_t to = 0;
        float duration = 0;
        float elapsed = 0;
    };
    // False, with the reader failed, when it is cut short or a time is not
    // a finite number.
    static bool ReadRecord(SaveReader& in, Record& record);

    explicit cAnimHidingByColor(cReSizeAndZoomAdapter& adapter) : cItemsAsOne(adapter) {}

    // The group, whether it runs, both colours, the duration and the time
    // run.
    void SaveSelf(SaveWriter& out, const cItemsSaver& saver) const override;
    // False, with the reader failed and nothing changed, when ReadRecord
    // refuses the record or an item named in it is not found (an empty name
    // is no item, kept as none).
    bool LoadSelf(SaveReader& in, const cItemsLoader& loader) override;
    // LoadSelf's second step, for an owner that reads its whole record
    // first: the items looked up; false, with the reader failed and nothing
    // changed, when one named is not found.
    bool TakeRecord(const Record& record, const cItemsLoader& loader, SaveReader& in);

    void Init(float duration, uint32_t fromColour, uint32_t toColour);
    // Starts the fade from the first colour.
    virtual void Fire();
    // One frame of a running fade; once the time has passed the group shows
    // the second colour and the fade stops. A fade of no duration does so at
    // its first frame.
    virtual void Update(float dt);
    // Stopped, showing the first colour.
    void Reset();
    bool IsRunning() const { return m_running; }

    uint32_t GetFromColor() const { return m_from; }
    uint32_t GetToColor() const { return m_to; }
    float GetElapsed() const { return m_elapsed; }

private:
    bool m_running = false;
    uint32_t m_from = 0;
    uint32_t m_to = 0;
    float m_duration = 0;
    float m_elapsed = 0;
};
