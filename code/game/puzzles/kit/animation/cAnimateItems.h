#pragma once

#include <list>
#include <string>
#include <vector>

#include "game/puzzles/kit/animation/cItemsAsOne.h"

// A zoom pulse of an item group: from the start zoom up to the peak zoom at
// half the time and on to the end zoom; when it ends, every item gets back
// the position and zoom it had when the pulse started.
class cAnimateItems : public cItemsAsOne {
public:
    // An item's picture zoom and position as the pulse found it.
    struct ITEM_INFO {
        D3DXVECTOR2 zoom;
        D3DXVECTOR2 position;
        CSpyItem* item = nullptr;
    };

    // The record as stored, item references as their full names.
    struct Record {
        struct State {
            D3DXVECTOR2 zoom;
            D3DXVECTOR2 position;
            std::string item;
        };
        std::list<std::string> items;
        float duration = 0;
        float startZoom = 0;
        float peakZoom = 0;
        float endZoom = 0;
        float elapsed = 0;
        bool running = false;
        std::vector<State> states;
    };
    // False, with the reader failed, when it is cut short or a time, zoom
    // or position is not a finite number.
    static bool ReadRecord(SaveReader& in, Record& record);

    explicit cAnimateItems(cReSizeAndZoomAdapter& adapter) : cItemsAsOne(adapter) {}

    // The group, the pulse's times and zooms, whether it runs, and the
    // states it will restore.
    void SaveSelf(SaveWriter& out, const cItemsSaver& saver) const override;
    // Replaces the group and the saved states; false, with the reader
    // failed and nothing changed, when ReadRecord refuses the record or an
    // item named in it is not found (an empty name is no item, kept as
    // none).
    bool LoadSelf(SaveReader& in, const cItemsLoader& loader) override;
    // LoadSelf's second step, for an owner that reads its whole record
    // first: the items looked up; false, with the reader failed and nothing
    // changed, when one named is not found, or when a saved state, or a
    // zoom of the pulse (start, peak or end) with the place it takes its
    // items to, lies where a scene item's record cannot hold it (a zoom
    // below 0 or past CSpyObject::kMaxSavedZoom, a place off the scene),
    // through the room's adapter.
    bool TakeRecord(const Record& record, const cItemsLoader& loader, SaveReader& in);

    // Sets the pulse up as finished; whether it runs is left alone.
    void Init(float duration, float startZoom, float peakZoom, float endZoom);
    void SetMaxZoom(float peakZoom) { m_peakZoom = peakZoom; }
    // Keeps every item's state and zooms the group to the start zoom.
    void Fire();
    // One frame of a running pulse; the frame that reaches the duration
    // ends it. A pulse of no duration ends at its first frame.
    void Update(float dt);
    // Ends the pulse and puts every item back as it was at Fire.
    void Stop();
    // Finished and idle, the saved states dropped; the items stay.
    void Reset();

    bool IsRunning() const { return m_running; }
    float GetElapsed() const { return m_elapsed; }
    const std::list<ITEM_INFO>& GetSavedStates() const { return m_states; }

private:
    // Whether the record's states and zooms keep the items where their own
    // records can hold them (see TakeRecord).
    bool Holds(const Record& read, const std::list<CSpyItem*>& items, const std::list<ITEM_INFO>& states) const;

    float m_duration = 0;
    float m_startZoom = 0;
    float m_peakZoom = 0;
    float m_endZoom = 0;
    float m_elapsed = 0;
    bool m_running = false;
    std::list<ITEM_INFO> m_states;
};
