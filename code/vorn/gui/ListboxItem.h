#pragma once

#include "device/D3DXVECTOR2.h"
#include "vorn/kernel/aRect.h"

namespace GUI {

// A row of a list box: it knows its size, draws itself into the rectangle
// the list box gives it, is updated every frame and compares with another
// item for sorting. The list box keeps its selected flag here.
class ListboxItem {
public:
    ListboxItem() = default;
    virtual ~ListboxItem() = default;
    ListboxItem(const ListboxItem&) = delete;
    ListboxItem& operator=(const ListboxItem&) = delete;

    // The y is the height of the item's content (whole pixels count).
    virtual D3DXVECTOR2 GetSize() const = 0;
    virtual void Render(const aRect& rect) = 0;
    virtual void Update(float dt) = 0;
    // Whether this item sorts after, or before, the other.
    virtual bool IsGreater(const ListboxItem* other) const = 0;
    virtual bool IsLess(const ListboxItem* other) const = 0;

    bool IsSelected() const { return selected; }
    void SetSelected(bool on) { selected = on; }

private:
    bool selected = false;
};

// The sort predicates of the list box.
inline bool lb_item_greater(const ListboxItem* a, const ListboxItem* b) { return a->IsGreater(b); }
inline bool lb_item_less(const ListboxItem* a, const ListboxItem* b) { return a->IsLess(b); }

}  // namespace GUI
