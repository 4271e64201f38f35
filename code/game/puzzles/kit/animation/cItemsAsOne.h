#pragma once

#include <list>

#include "device/D3DXVECTOR2.h"
#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"

class CSpyItem;
class cReSizeAndZoomAdapter;

// Scene items moved, zoomed, coloured, shown and hidden as one, in picture
// coordinates through the room's adapter. The first item is the anchor:
// the group's position, zoom and visibility are its own. The items belong
// to the room; a null item (a reference that did not load) is passed over.
//
// A member of its room, built with it; copies share the adapter, so a room
// can read a record into a copy and keep it only when the read succeeded.
class cItemsAsOne {
public:
    explicit cItemsAsOne(cReSizeAndZoomAdapter& adapter) : m_adapter(&adapter) {}

    // The item list as a list of item references.
    virtual void SaveSelf(SaveWriter& out, const cItemsSaver& saver) const;
    // False, and nothing changed, when the record ends first.
    virtual bool LoadSelf(SaveReader& in, const cItemsLoader& loader);

    void AddItem(CSpyItem* item) { m_items.push_back(item); }
    void Clear() { m_items.clear(); }
    bool IsEmpty() const { return m_items.empty(); }
    const std::list<CSpyItem*>& GetItems() const { return m_items; }

    // The first item's; false for an empty group.
    bool IsVisible() const;
    void SetVisible(bool visible);
    void SetColor(unsigned int colour);
    // The first item's picture position; (0, 0) for an empty group.
    D3DXVECTOR2 GetTrueCoord() const;
    // Moves every item by the first item's move to the point.
    void SetTrueCoord(const D3DXVECTOR2& position);
    // Zooms the group about the first item's centre: every item's zoom
    // changes by the first item's change, and the offsets of the items to
    // the first one scale with it (an item in inventory form keeps its
    // place). Factors of 0.01 or less are 0.01.
    void SetTrueZoom(const D3DXVECTOR2& zoom);
    void SetTrueZoom(float zoom) { SetTrueZoom(D3DXVECTOR2(zoom, zoom)); }

protected:
    CSpyItem* First() const { return m_items.empty() ? nullptr : m_items.front(); }
    D3DXVECTOR2 PictureCoord(const CSpyItem& item) const;
    D3DXVECTOR2 PictureZoom(const CSpyItem& item) const;
    void SetPictureCoord(CSpyItem& item, const D3DXVECTOR2& position) const;
    void SetPictureZoom(CSpyItem& item, const D3DXVECTOR2& zoom) const;

    cReSizeAndZoomAdapter* m_adapter;
    std::list<CSpyItem*> m_items;
};
