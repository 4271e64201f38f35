#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "game/save/SaveLoadEntity.h"
#include "vorn/kernel/aRect.h"

class aImage;
class aSound;
class CInventoryPanel;
class CRoomItemsFinder;
class CSpyItem;

// The scene items a personage carries, shown as a strip of cells in the
// side panel. The panel's arrows scroll it one cell at a time, and the strip
// then slides into its new place. The items stay owned by their rooms' item
// managers; the inventory only holds them in strip order, left to right,
// and places them on screen in their inventory form.
class CInventory : public SaveLoadEntity {
public:
    // The distance from one cell to the next, and the width an item may
    // draw over within its cell.
    static constexpr int kCellPitch = 41;
    static constexpr int kCellWidth = 39;
    // Pixels a second at which a scrolled strip slides back into place.
    static constexpr float kSlideSpeed = 300.0f;

    CInventory() = default;
    CInventory(const CInventory&) = delete;
    CInventory& operator=(const CInventory&) = delete;
    ~CInventory() override = default;

    // Once per personage: names the record after the personage, keeps the
    // panel and the rooms (to find saved items by full name; either may be
    // null), takes the strip's rectangle from the panel, fits the cells into
    // it and takes the sounds and the shadow picture.
    void OneTimeInit(const std::string& personageName, CInventoryPanel* panel, CRoomItemsFinder* rooms);
    // Empties the strip and scrolls back to its start.
    void Reset();
    // Shows or covers the strip; covered, it hides both arrows.
    void Enable(bool enable);

    // Appends the item at the right end, marks it as held and scrolls so
    // that it stands in the last cell when it would be out of sight.
    void AddItem(CSpyItem* item);
    // Drops an item into the cell under the point (before the first visible
    // item left of the cells, after them right of the cells); false, and
    // nothing done, outside the strip.
    bool InsertItem(int x, int y, CSpyItem* item);
    // Takes the visible item under the point out of the strip, or null.
    CSpyItem* AttemptPickItem(int x, int y);
    // Takes out the first item of that own name (not the full name), or null.
    CSpyItem* PopItem(const std::string& name);
    // The first item of that own name, or null.
    CSpyItem* GetItem(const std::string& name) const;
    bool IsItemExist(const std::string& name) const;
    size_t GetItemsCount() const { return m_items.size(); }
    bool IsMouseOverInventory(int x, int y) const;

    // Runs the items' frames, scrolls on an arrow's click and slides.
    void FrameMove(float dt);
    // Draws the placed items, each clipped to its cell, and the shadow.
    void Render();
    // Places the items and shows the arrows that can scroll.
    void RecalcView();

    // The record: the item count, the count of the name list (the same
    // again), the items' full names, the first visible index and the scroll
    // offset. Counts that differ refuse the record.
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;

    // A record's values as stored, for the loader and the save inspector.
    struct Record {
        uint32_t count = 0;
        std::vector<std::string> fullNames;
        uint32_t firstVisible = 0;
        float scrollOffset = 0;
    };
    // Reads a whole record; false, with the reader failed, when it is cut
    // short or its two counts differ (the reason names the personage).
    static bool ReadRecord(SaveReader& in, const std::string& personageName, Record& record);
    // A stored scroll offset is used only when it is a finite number within
    // one cell's pitch either way; any other reads as 0.
    static bool IsUsableScrollOffset(float offset);

    // What the strip shows, for the panel and for tests.
    const aRect& GetArea() const { return m_area; }
    int GetCellCount() const { return m_cellCount; }
    int GetFirstCellX() const { return m_firstCellX; }
    uint32_t GetFirstVisibleIndex() const { return m_firstVisible; }
    float GetScrollOffset() const { return m_scrollOffset; }
    const std::deque<CSpyItem*>& GetItems() const { return m_items; }

private:
    // The personage's name, from the record's name.
    std::string PersonageName() const;

    CInventoryPanel* m_panel = nullptr;
    CRoomItemsFinder* m_rooms = nullptr;
    aRect m_area{0, 0, 0, 0};
    int m_cellCount = 0;
    int m_firstCellX = 0;
    aSound* m_putSound = nullptr;
    aSound* m_takeSound = nullptr;
    aImage* m_shadow = nullptr;
    size_t m_firstDrawn = 0;
    size_t m_endDrawn = 0;
    std::deque<CSpyItem*> m_items;
    uint32_t m_firstVisible = 0;
    float m_scrollOffset = 0;
};
