#pragma once

#include <cstdint>
#include <list>
#include <optional>
#include <string>

#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"
#include "vorn/gfx/aGDI.h"
#include "vorn/gui/SubscriberTemplate.h"

class CSpyItem;

// A bar that fills a scene item's rectangle in proportion to the time run,
// left to right or top to bottom, in its drawing tool's colour. While it
// runs it fires periodic events, and an end event once it is full.
//
//   m_bar.SetRect(GetItem("BAR"), false);
//   m_bar.Init(4);                                         // 4 s to fill
//   m_bar.AddEvent(1, GUI::Subscriber(&Room::OnTick, this));
//   m_bar.Start();
//   m_bar.Show();
//   m_bar.Update(dt);                                      // every frame
//   m_bar.Render();                                        // when drawing
//
// The bar never draws outside its item, also in the frame in which it
// ends, and a bar of no duration draws full.
class cProgressBar {
public:
    // The stored fields, as read from a record (the item as its full name).
    struct Record {
        uint32_t colour = 0;
        std::string item;
        bool vertical = false;
        bool running = false;
        bool visible = false;
        int32_t reserved = 0;
        float duration = 0;
        float elapsed = 0;
    };
    // False, with the reader failed, when the record is cut short, a time
    // is not a finite number or the duration is negative.
    static bool ReadRecord(SaveReader& in, Record& record);

    cProgressBar() = default;
    cProgressBar(const cProgressBar&) = delete;
    cProgressBar& operator=(const cProgressBar&) = delete;

    // The colour, item, flags and times; the events and the end handler
    // are the owner's and keep their state.
    virtual void SaveSelf(SaveWriter& out, const cItemsSaver& saver) const;
    // False, and nothing changed, when the record is refused; the colour
    // read goes to the drawing tool. ReadRecord, then TakeRecord.
    virtual bool LoadSelf(SaveReader& in, const cItemsLoader& loader);
    // LoadSelf's second step, for an owner that reads and checks its whole
    // record first: the item looked up (a name that finds nothing is no
    // item: the bar then draws nothing) and every field taken. False, with
    // the reader failed and nothing changed, when a time is no usable time.
    bool TakeRecord(const Record& record, const cItemsLoader& loader, SaveReader& in);

    void SetRect(CSpyItem* item, bool vertical) {
        m_item = item;
        m_vertical = vertical;
    }
    void Init(float duration) { m_duration = duration; }
    // Fires the handler each time `period` seconds of running have passed.
    void AddEvent(float period, const GUI::Subscriber& handler) { m_events.push_back(Event{handler, period, 0}); }
    // Every periodic event gone, so that a room built again can add its own
    // anew without each firing twice.
    void ClearEvents() { m_events.clear(); }
    void SetEndEnvent(const GUI::Subscriber& handler) { m_end = handler; }
    void Start();
    void Reset();
    bool Running() const { return m_running; }
    void SetVisible(bool visible) { m_visible = visible; }
    void Show() { m_visible = true; }
    void Hide() { m_visible = false; }
    bool IsVisible() const { return m_visible; }

    void Update(float dt);
    void Render();

    // The drawing tool, whose colour the bar is drawn in.
    aGDI& GetGDI() { return m_gdi; }
    CSpyItem* GetItem() const { return m_item; }
    bool IsVertical() const { return m_vertical; }
    float GetDuration() const { return m_duration; }
    float GetElapsed() const { return m_elapsed; }

private:
    struct Event {
        GUI::Subscriber handler;
        float period;
        float accumulated;
    };

    aGDI m_gdi;
    CSpyItem* m_item = nullptr;
    bool m_vertical = false;
    bool m_running = false;
    bool m_visible = false;
    // Stored and cleared, read by nothing.
    int32_t m_reserved = 0;
    float m_duration = 0;
    float m_elapsed = 0;
    std::optional<GUI::Subscriber> m_end;
    std::list<Event> m_events;
};
