#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "device/D3DXVECTOR2.h"
#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"
#include "vorn/gui/SubscriberTemplate.h"
#include "vorn/kernel/aRect.h"

class aGDI;
class cReSizeAndZoomAdapter;
class CSpyItem;

// Lets the player carry scene items between named places of a puzzle
// picture: a click on a managed item takes it onto the cursor, a click with
// a carried item over an empty place puts it there, and a click over an
// occupied place swaps it with the item lying there, which goes back to
// where the carried item was taken from. While an item is carried a faint
// copy of it (the ghost) may be drawn in the empty place under it.
//
// Places and item positions are compared in picture coordinates through
// the room's adapter. A place has a place rectangle (where a put item is
// set, at its top-left corner) and a hit rectangle; a point lies in the
// place when it lies in either. Items keep the order in which they were
// added, places are kept in name order: both orders decide which place or
// item is found first, and the order of the record.
//
// The room tells the manager the cursor item and the item under the mouse
// every frame (Update) and takes back the new cursor item; the manager
// calls the room back after each put and each take.
class cMoveItemsManager {
public:
    struct RECT_INFO {
        aRect hit{0, 0, 0, 0};
        aRect place{0, 0, 0, 0};
        bool enabled = true;
    };

    struct SETTINGS {
        enum STATE : uint32_t { NONE = 0, SWAP = 1, PUT = 2, TAKE = 3 };
        bool canSwap = true;
        bool canPut = true;
        bool canTake = true;
        // Draw the ghost in the empty place under the carried item.
        bool showPlace = true;
        // The item put or taken by the last action, the item a swap sent
        // back, and the place put into ("" after a take).
        CSpyItem* item = nullptr;
        CSpyItem* partner = nullptr;
        std::string place;
        uint32_t ghostColour = 0x40FFFFFF;
        STATE lastAction = NONE;
    };

    struct ACTIVE_ITEM {
        // Picture position of the item when it became active.
        D3DXVECTOR2 position{0, 0};
        CSpyItem* item = nullptr;
        // Became active by being put (false: by being taken).
        bool put = false;
    };

    // A record as stored, item references as full names ("" for none). The
    // record holds no counts: it is read for a manager of `items` items and
    // `places` places. The save inspector prints it.
    struct Record {
        std::vector<bool> itemsEnabled;
        struct Place {
            aRect hit{0, 0, 0, 0};
            aRect place{0, 0, 0, 0};
            bool enabled = false;
        };
        std::vector<Place> places;
        bool canTake = false;
        bool canPut = false;
        bool canSwap = false;
        uint32_t ghostColour = 0;
        uint32_t lastAction = 0;
        std::string lastPlace;
        std::string lastPartner;
        std::string lastItem;
        bool showPlace = false;
        D3DXVECTOR2 activePosition{0, 0};
        bool activePut = false;
        std::string active;
        std::string carried;
    };
    // False, with the reader failed, when the record is cut short, its last
    // action is beyond 0..3 or its active position is not finite.
    static bool ReadRecord(SaveReader& in, size_t items, size_t places, Record& record);

    explicit cMoveItemsManager(cReSizeAndZoomAdapter& adapter);
    virtual ~cMoveItemsManager() = default;
    cMoveItemsManager(const cMoveItemsManager&) = delete;
    cMoveItemsManager& operator=(const cMoveItemsManager&) = delete;

    // An enabled place; a name already held is logged and changes nothing.
    void AddRect(const std::string& name, const aRect& place, const aRect& hit);
    // Manages the item; with `ownRect` also a place named after it whose
    // place and hit rectangles are the item's own rectangle. An item already
    // managed is logged and changes nothing.
    void AddItem(CSpyItem* item, bool ownRect, bool enabled);
    // Items and names the manager does not hold are ignored.
    void EnableItem(CSpyItem* item, bool enabled);
    void EnableRect(const std::string& name, bool enabled);
    bool IsItemExsist(CSpyItem* item, bool onlyEnabled) const;

    // The first place in name order whose hit or place rectangle holds the
    // point, rounded (0.5 added, truncated toward zero); "" when none.
    std::string GetRectOnPos(const D3DXVECTOR2& picturePoint) const;
    // The place holding the item's picture position, "" when none.
    std::string GetRectForItem(CSpyItem* item) const;
    // The named place's place rectangle (only) holds the item's position.
    bool IsItemInRect(CSpyItem* item, const std::string& name) const;
    // The first managed item, in the order added, not in inventory form,
    // lying in the place (either rectangle); null when none or no such place.
    CSpyItem* GetItemInRect(const std::string& name) const;
    bool IsRectEmpty(const std::string& name) const { return GetItemInRect(name) == nullptr; }
    // Appends every managed item, in the order added.
    void GetListOfItems(std::list<CSpyItem*>& items) const;

    void SetActive(CSpyItem* item, bool put);
    void ClearActive();
    const ACTIVE_ITEM& GetActive() const { return m_active; }
    CSpyItem* GetCarried() const { return m_carried; }

    void SetOnPutItemEvent(const GUI::Subscriber& handler) { m_onPut = handler; }
    void SetOnGetItemEvent(const GUI::Subscriber& handler) { m_onGet = handler; }

    const SETTINGS& ReadSettings() const { return m_settings; }
    SETTINGS& ChangeSettings() { return m_settings; }

    // One frame; the item that is to be on the cursor afterwards.
    CSpyItem* Update(float dt, CSpyItem* cursorItem, CSpyItem* itemUnderMouse);
    // With a drawing tool, the outline of every place's hit rectangle; then
    // the ghost, when it is to be shown.
    void Render(aGDI* gdi) const;
    // The empty, enabled place under the carried item; "" when none.
    std::string FindHoleToRenderItem() const;
    // Draws the item once in the ghost colour, shown, and gives it back its
    // colour and visibility.
    void RenderGhostItem(CSpyItem* item) const;

    void ClearItems() { m_items.clear(); }
    void ClearRects() { m_places.clear(); }
    // No active or carried item, the last action's item, partner and place
    // cleared (its code stays), every item and place enabled.
    void Reset();

    const std::vector<std::pair<CSpyItem*, bool>>& GetItems() const { return m_items; }
    const std::map<std::string, RECT_INFO>& GetRects() const { return m_places; }

    virtual void SaveSelf(SaveWriter& out, const cItemsSaver& saver) const;
    // ReadRecord for the items and places already added, then TakeRecord:
    // false, and nothing changed, when either refuses the record.
    virtual bool LoadSelf(SaveReader& in, const cItemsLoader& loader);
    // Why a record ReadRecord read does not fit the items and places
    // added, "" when it does: other counts of items or places, a last
    // place that is neither "" nor a place, or an item named that is not
    // there or not a managed item ("" is none).
    std::string Misfit(const Record& record, const cItemsLoader& loader) const;
    // LoadSelf's second step, for an owner that reads its whole record
    // first: false, with the reader failed and nothing changed, when
    // Misfit refuses it.
    bool TakeRecord(const Record& record, const cItemsLoader& loader, SaveReader& in);

private:
    D3DXVECTOR2 PictureCoord(const CSpyItem& item) const;
    bool InPlace(const RECT_INFO& place, const D3DXVECTOR2& picturePoint, bool hitToo) const;
    std::pair<CSpyItem*, bool>* Find(CSpyItem* item);
    const std::pair<CSpyItem*, bool>* Find(CSpyItem* item) const;
    CSpyItem* Put(CSpyItem* item, const std::string& place, CSpyItem* partner);
    CSpyItem* Take(CSpyItem* item);
    void RenderPlaceWhereCanPutItem() const;

    cReSizeAndZoomAdapter& m_adapter;
    std::optional<GUI::Subscriber> m_onPut;
    std::optional<GUI::Subscriber> m_onGet;
    std::vector<std::pair<CSpyItem*, bool>> m_items;
    std::map<std::string, RECT_INFO> m_places;
    SETTINGS m_settings;
    ACTIVE_ITEM m_active;
    CSpyItem* m_carried = nullptr;
};
