/*
 * Stores and restores the item list through the saver and loader, and turns each item's screen
 * position and zoom into picture terms with the adapter (FromScreen, ZoomFromScreen) and back
 * (ToScreen, ZoomToScreen). Every group move or zoom reads the first item's picture values before
 * it writes to any item, so offsets are measured against where the anchor stood when the call
 * began.
 */
#include "game/puzzles/kit/animation/cItemsAsOne.h"

#include "game/puzzles/kit/common/cReSizeAndZoomAdapter.h"
#include "game/scene/CSpyItem.h"

void cItemsAsOne::SaveSelf(SaveWriter& out, const cItemsSaver& saver) const { saver.PutValue(out, m_items); }

bool cItemsAsOne::LoadSelf(SaveReader& in, const cItemsLoader& loader) { return loader.GetValue(in, m_items); }

bool cItemsAsOne::IsVisible() const {
    const CSpyItem* first = First();
    // A null first item, as for a reference that did not load, also reads as hidden.
    return first != nullptr && first->IsVisible();
}

void cItemsAsOne::SetVisible(bool visible) {
    for (CSpyItem* item : m_items)
        if (item != nullptr) item->SetVisible(visible);
}

void cItemsAsOne::SetColor(unsigned int colour) {
    for (CSpyItem* item : m_items)
        if (item != nullptr) item->SetColor(colour);
}

D3DXVECTOR2 cItemsAsOne::PictureCoord(const CSpyItem& item) const { return m_adapter->FromScreen(item.GetCoord()); }

D3DXVECTOR2 cItemsAsOne::PictureZoom(const CSpyItem& item) const { return m_adapter->ZoomFromScreen(item.GetZoom()); }

void cItemsAsOne::SetPictureCoord(CSpyItem& item, const D3DXVECTOR2& position) const {
    item.SetCoord(m_adapter->ToScreen(position));
}

void cItemsAsOne::SetPictureZoom(CSpyItem& item, const D3DXVECTOR2& zoom) const {
    item.SetZoom(m_adapter->ZoomToScreen(zoom), false);
}

D3DXVECTOR2 cItemsAsOne::GetTrueCoord() const {
    const CSpyItem* first = First();
    // A null first item also gives (0, 0).
    return first != nullptr ? PictureCoord(*first) : D3DXVECTOR2(0, 0);
}

void cItemsAsOne::SetTrueCoord(const D3DXVECTOR2& position) {
    const CSpyItem* first = First();
    if (first == nullptr) return;
    // Read once, before the loop: the first item moves in the loop too (offset 0, so it lands on
    // the point), and the later items still measure against its old place. With the anchor at (10,
    // 10), another item at (15, 12) and the point (100, 50), the other item goes to (105, 52).
    const D3DXVECTOR2 anchor = PictureCoord(*first);
    for (CSpyItem* item : m_items)
        if (item != nullptr) SetPictureCoord(*item, position + (PictureCoord(*item) - anchor));
}

void cItemsAsOne::SetTrueZoom(const D3DXVECTOR2& wanted) {
    CSpyItem* first = First();
    if (first == nullptr) return;
    // A NaN factor fails the comparison and becomes 0.01 as well.
    const D3DXVECTOR2 zoom(wanted.x > 0.01f ? wanted.x : 0.01f, wanted.y > 0.01f ? wanted.y : 0.01f);

    const D3DXVECTOR2 oldZoom = PictureZoom(*first);
    const D3DXVECTOR2 anchor = PictureCoord(*first);
    // The first item's size at zoom 1, so that its centre stays put from
    // any zoom it has now (an axis of zoom 0 has no size to keep centred).
    const float width = oldZoom.x > 0 ? m_adapter->UnZoomX(first->GetWidth()) / oldZoom.x : 0.0f;
    const float height = oldZoom.y > 0 ? m_adapter->UnZoomY(first->GetHeight()) / oldZoom.y : 0.0f;
    // Moving by half the size times the zoom change keeps the centre. With width 40 at zoom 1, a
    // zoom going from 2 to 3 and x at 100, x becomes 100 + 0.5 * 40 * (2 - 3) = 80; the 80 wide
    // span 100..180 and the 120 wide span 80..200 both centre on 140.
    const D3DXVECTOR2 moved(anchor.x + 0.5f * width * (oldZoom.x - zoom.x),
                            anchor.y + 0.5f * height * (oldZoom.y - zoom.y));
    SetPictureCoord(*first, moved);

    // Zoom is added, not multiplied: an item at 0.5 while the first goes from 1 to 2 ends at 1.5,
    // and the first item ends exactly at the new zoom.
    for (CSpyItem* item : m_items)
        if (item != nullptr) SetPictureZoom(*item, PictureZoom(*item) + (zoom - oldZoom));

    // The offsets to the first item grow with its zoom.
    const float scaleX = oldZoom.x > 0 ? zoom.x / oldZoom.x : 1.0f;
    const float scaleY = oldZoom.y > 0 ? zoom.y / oldZoom.y : 1.0f;
    for (CSpyItem* item : m_items) {
        // The first item was moved before this loop, so its offset to the old anchor is no longer
        // 0 and would push it a second time.
        if (item == nullptr || item == first || item->IsPlaceInInventory()) continue;
        const D3DXVECTOR2 offset = PictureCoord(*item) - anchor;
        SetPictureCoord(*item, D3DXVECTOR2(moved.x + offset.x * scaleX, moved.y + offset.y * scaleY));
    }
}
