/*
 * Keeps a vector of item pointers in sort order, with a running total of their row heights that
 * sets the scroll container's document height. The document's y position then decides the first
 * visible row and how far that row sticks out above the top. Adding, removing and re-bounding rows
 * update the total, the document size and the page in that order, then raise the contents event.
 * Clicks change the selection and scroll the clicked row into view, and rendering walks the rows
 * from the first visible one down to the bottom edge. Calls that raise events or move the document
 * are followed by a life-token check, since a handler may destroy the list box.
 */
#include "vorn/gui/Listbox.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "vorn/gfx/aGDI.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gui/Context.h"
#include "vorn/gui/Scrollbar.h"
#include "vorn/kernel/aLog.h"

namespace GUI {

namespace {

// Four hexadecimal numbers (as four colours are written), each a margin of
// at most 0xFFFF pixels; false for anything else.
bool readBounds(const std::string& text, int (&out)[4]) {
    // For example, "2 2 4 4" gives left 2, right 2, top 4 and bottom 4, while "10" gives 16.
    std::istringstream words(text);
    std::string word;
    int count = 0;
    while (words >> word) {
        // A fifth word fails the whole text, as do fewer than four.
        if (count == 4) return false;
        char* end = nullptr;
        const unsigned long value = std::strtoul(word.c_str(), &end, 16);
        // strtoul accepts a sign and would wrap "-1" to a huge value, so signs are rejected by
        // hand. A trailing character such as in "1g" is rejected through end.
        if (word[0] == '-' || word[0] == '+' || *end != '\0' || value > 0xFFFF) return false;
        out[count++] = static_cast<int>(value);
    }
    return count == 4;
}

}  // namespace

Listbox::Listbox(const std::string& name) : ScrollContainer(name) {
    // All list boxes share one drawing object, which is counted through this.
    ++s_listCount;
    AddProperty("Sorting", &propSorting);
    AddProperty("Multiselect", &propMultiselect);
    AddProperty("Bounds", &propBounds);
    AddProperty("SelectionColor", &propSelectionColor);
    AddEvent(EventListContentsChanged);
    AddEvent(EventSelectionChanged);
    AddEvent(EventSortingModeChanged);
    AddEvent(EventMultiselectModeChanged);
}

Listbox::~Listbox() {
    // Only the last list box to go deletes the shared drawing object, which RenderSelection
    // creates on first use.
    if (--s_listCount == 0) {
        delete s_gdi;
        s_gdi = nullptr;
    }
}

void Listbox::EndFillProperties() {
    const std::weak_ptr<void> alive = GetLifeToken();
    ScrollContainer::EndFillProperties();
    if (alive.expired()) return;
    // Each setter may raise an event whose handler destroys the list box, hence a token check
    // after each one.
    if (propSorting.IsModified()) SetSortingMode(StringToSortingMode(propSorting.Get().c_str()));
    if (alive.expired()) return;
    if (propMultiselect.IsModified()) SetMultiselectEnabled(propMultiselect.GetBool());
    if (alive.expired()) return;
    if (propBounds.IsModified()) {
        int bounds[4] = {0, 0, 0, 0};
        // Malformed bounds are logged and the old bounds stay.
        if (readBounds(propBounds.Get(), bounds))
            SetItemBounds(bounds[0], bounds[1], bounds[2], bounds[3]);
        else
            a_log(
                "Listbox::EndFillProperties - listbox '%s' has malformed Bounds '%s' (four hexadecimal numbers: "
                "left, right, top, bottom)",
                GetName().c_str(), propBounds.Get().c_str());
    }
    if (propSelectionColor.IsModified()) SetSelectionColor(propSelectionColor.GetColor());
}

void Listbox::Initialize() {
    ScrollContainer::Initialize();
    // A page shows exactly the list box's width and height.
    if (Scrollbar* bar = GetHorzScrollbar()) bar->SetPageSize(GetWidth());
    if (Scrollbar* bar = GetVertScrollbar()) bar->SetPageSize(GetHeight());
    UpdateDocumentSize();
}

Listbox::SortingMode Listbox::StringToSortingMode(const char* text) {
    if (strcasecmp(text, "ascend") == 0) return SM_ASCEND;
    if (strcasecmp(text, "descend") == 0) return SM_DESCEND;
    // Any other text, including an empty one, gives no sorting.
    return SM_NONE;
}

void Listbox::SetItemBounds(int left, int right, int top, int bottom) {
    boundLeft = left;
    boundRight = right;
    boundTop = top;
    boundBottom = bottom;
    // Every row's height changes with the bounds.
    rowsHeight = 0;
    // The total is rebuilt from scratch. For example, items 20 and 30 high with top 2 and bottom 3
    // give rows of 25 and 35, a total of 60.
    for (unsigned long i = 0; i < items.size(); ++i) rowsHeight += GetRowHeight(i);
    UpdateDocumentSize();
    KeepPage();
}

int Listbox::GetRowHeight(unsigned long index) const {
    if (index >= items.size()) return 0;
    return boundTop + boundBottom + static_cast<int>(items[index]->GetSize().y);
}

void Listbox::UpdateDocumentSize() {
    SetDocumentSize(D3DXVECTOR2(static_cast<float>(GetWidth()), static_cast<float>(rowsHeight)));
}

void Listbox::KeepPage() {
    const std::weak_ptr<void> alive = GetLifeToken();
    // Moving the document may raise events, so the widget is checked before the row fields are
    // touched.
    KeepDocumentPos();
    if (alive.expired()) return;
    // The fields are reset first, so with no rows the first row is 0 at offset 0.
    firstVisible = 0;
    firstRowOffset = 0;
    FindFirstVisibleRow();
}

void Listbox::FindFirstVisibleRow() {
    const float y = GetDocumentPos().y;
    int top = 0;
    for (unsigned long i = 0; i < items.size(); ++i) {
        const int bottom = top + GetRowHeight(i);
        // For example, with rows 25 high and y 30, row 0 ends at 25 and is passed, and row 1 ends
        // at 50, giving first row 1 and offset 25 - 30 = -5, 5 pixels hidden above the top.
        if (static_cast<float>(bottom) > y) {
            firstVisible = i;
            firstRowOffset = top - static_cast<int>(y);
            return;
        }
        top = bottom;
    }
}

void Listbox::Sort() {
    // With no sorting the present order stays; switching to none does not bring back the order of
    // adding.
    if (sortingMode == SM_ASCEND)
        std::sort(items.begin(), items.end(), lb_item_less);
    else if (sortingMode == SM_DESCEND)
        std::sort(items.begin(), items.end(), lb_item_greater);
}

void Listbox::SetSortingMode(SortingMode mode) {
    // Setting the same mode raises no event.
    if (mode == sortingMode) return;
    sortingMode = mode;
    Sort();
    WidgetEventArgs args(this);
    OnSortingModeChanged(args);
}

void Listbox::SetMultiselectEnabled(bool on) {
    if (on == multiselect) return;
    multiselect = on;
    WidgetEventArgs args(this);
    OnMultiselectModeChanged(args);
}

void Listbox::AddItem(ListboxItem* item) {
    if (item == nullptr) return;
    // The list is kept in order: the item goes after the ones that do not
    // sort after it, as a sort of the whole list would put it.
    auto place = items.end();
    // upper_bound needs the list already in this order, which adding and sorting keep. An item
    // equal to existing ones goes after them, so equal items keep the order they were added in.
    if (sortingMode == SM_ASCEND)
        place = std::upper_bound(items.begin(), items.end(), item, lb_item_less);
    else if (sortingMode == SM_DESCEND)
        place = std::upper_bound(items.begin(), items.end(), item, lb_item_greater);
    const auto inserted = items.insert(place, item);
    // The new row's height is counted at its final index, after the insert.
    rowsHeight += GetRowHeight(static_cast<unsigned long>(inserted - items.begin()));
    const std::weak_ptr<void> alive = GetLifeToken();
    UpdateDocumentSize();
    if (alive.expired()) return;
    KeepPage();
    if (alive.expired()) return;
    WidgetEventArgs args(this);
    OnListContentsChanged(args);
}

bool Listbox::RemoveItem(ListboxItem* item) {
    const auto found = std::find(items.begin(), items.end(), item);
    if (found == items.end()) return false;
    // The height is taken while the index is still valid, before the erase.
    rowsHeight -= GetRowHeight(static_cast<unsigned long>(found - items.begin()));
    items.erase(found);
    // Indices shift after a removal, so the shift-click anchor is dropped.
    anchor = kNone;
    const std::weak_ptr<void> alive = GetLifeToken();
    UpdateDocumentSize();
    if (alive.expired()) return true;
    KeepPage();
    if (alive.expired()) return true;
    WidgetEventArgs args(this);
    OnListContentsChanged(args);
    return true;
}

void Listbox::ClearItems() {
    if (items.empty()) return;
    // The items are only forgotten, not deleted.
    items.clear();
    rowsHeight = 0;
    anchor = kNone;
    firstVisible = 0;
    firstRowOffset = 0;
    UpdateDocumentSize();
    // An empty list scrolls back to the top.
    SetDocumentPos(D3DXVECTOR2(0, 0));
    WidgetEventArgs args(this);
    OnListContentsChanged(args);
}

void Listbox::SelectionChanged() {
    WidgetEventArgs args(this);
    OnSelectionChanged(args);
}

void Listbox::SetItemSelected(unsigned long index, bool selected) {
    if (index >= items.size()) {
        a_log("Listbox::SetItemSelected - item index %i is out of range", static_cast<int>(index));
        return;
    }
    // An unchanged state raises no event.
    if (items[index]->IsSelected() == selected) return;
    items[index]->SetSelected(selected);
    SelectionChanged();
}

bool Listbox::IsItemSelected(unsigned long index) const {
    if (index >= items.size()) {
        a_log("Listbox::IsItemSelected - item index %i is out of range", static_cast<int>(index));
        return false;
    }
    return items[index]->IsSelected();
}

unsigned long Listbox::GetSelectedCount() const {
    return static_cast<unsigned long>(
        std::count_if(items.begin(), items.end(), [](const ListboxItem* item) { return item->IsSelected(); }));
}

void Listbox::ClearSelection(bool notify) {
    bool any = false;
    for (ListboxItem* item : items) {
        // Whether any row was selected is noted before clearing, so the event is raised only when
        // something changed.
        any = any || item->IsSelected();
        item->SetSelected(false);
    }
    if (any && notify) SelectionChanged();
}

unsigned long Listbox::GetItemAtPos(int x, int y) const {
    // Points outside the list box give kNone without walking the rows.
    if (x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight()) return kNone;
    // The walk starts at the first visible row's top, which may be above 0. With offset -5 and
    // rows 25 high, y 19 ends in row first + 0 (bottom 20) and y 20 in the next row.
    int top = firstRowOffset;
    for (unsigned long i = firstVisible; i < items.size(); ++i) {
        const int bottom = top + GetRowHeight(i);
        if (bottom > y) return i;
        top = bottom;
    }
    return kNone;
}

void Listbox::ScrollRowIntoView(unsigned long row) {
    const D3DXVECTOR2 pos = GetDocumentPos();
    if (row != firstVisible) {
        // A row above the first visible one leaves the position unchanged.
        if (row < firstVisible) return;
        int bottom = firstRowOffset;
        for (unsigned long i = firstVisible; i <= row; ++i) bottom += GetRowHeight(i);
        // The page scrolls down just far enough for the row's bottom to meet the list box's
        // bottom. For example, rows 25 high, offset 0 and height 60 give a third row ending at 75,
        // so the page scrolls 15.
        if (bottom > GetHeight()) SetDocumentPos(D3DXVECTOR2(pos.x, pos.y + static_cast<float>(bottom - GetHeight())));
    } else if (firstRowOffset != 0) {
        // The offset is never above 0 here, so adding it scrolls up until the row's top meets the
        // list box's top.
        SetDocumentPos(D3DXVECTOR2(pos.x, pos.y + static_cast<float>(firstRowOffset)));
    }
}

void Listbox::OnMouseDown(MouseEventArgs& args) {
    const std::weak_ptr<void> alive = GetLifeToken();
    // Only button 0 picks a row; other buttons go straight to the container.
    const unsigned long row = args.button == 0 ? GetItemAtPos(args.x, args.y) : kNone;
    if (row != kNone) {
        const bool shift = (args.systemKeys & 1) != 0;
        const bool control = (args.systemKeys & 2) != 0;
        // Ctrl toggles the row, but the last selected row stays selected. Selecting a row also
        // makes it the anchor.
        if (multiselect && control) {
            if (items[row]->IsSelected()) {
                if (GetSelectedCount() > 1) {
                    SetItemSelected(row, false);
                    anchor = kNone;
                }
            } else {
                anchor = row;
                SetItemSelected(row, true);
            }
        } else if (multiselect && shift) {
            // An anchor dropped by a removal or a Ctrl-deselect falls back to the clicked row. The
            // inclusive range replaces the whole selection and raises one event even when nothing
            // changed.
            if (anchor == kNone || anchor >= items.size()) anchor = row;
            const unsigned long from = std::min(anchor, row), to = std::max(anchor, row);
            for (unsigned long i = 0; i < items.size(); ++i) items[i]->SetSelected(i >= from && i <= to);
            SelectionChanged();
        } else if (!items[row]->IsSelected() || GetSelectedCount() > 1) {
            ClearSelection(false);
            anchor = row;
            SetItemSelected(row, true);
        }
        if (alive.expired()) return;
        ScrollRowIntoView(row);
        if (alive.expired()) return;
    }
    // The container gets every mouse-down, whether or not it hit a row.
    ScrollContainer::OnMouseDown(args);
}

void Listbox::OnPositionChanged(WidgetEventArgs& args) {
    // The first row is found before the container's own handling and handlers see the new
    // position.
    FindFirstVisibleRow();
    ScrollContainer::OnPositionChanged(args);
}

void Listbox::RenderSelection(const aRect& rect) {
    if (s_gdi == nullptr) s_gdi = new aGDI();
    s_gdi->SetColor(selectionColour);
    s_gdi->Rect(rect, true);
}

void Listbox::RenderSelf() {
    aGraphServer* graph = Context::graphServer();
    // The clip is narrowed to the list box and restored afterwards; without a graph server the
    // rows are drawn unclipped.
    const aRect saved = graph != nullptr ? graph->getClipRegion() : aRect(0, 0, 0, 0);
    if (graph != nullptr) graph->setClipRegion(saved.Intersection(GetScreenRect()));
    // Rows move left by the horizontal scroll.
    const int x = ClientToScreenX() - static_cast<int>(GetDocumentPos().x);
    int y = ClientToScreenY() + firstRowOffset;
    const int bottomEdge = ClientToScreenY() + GetHeight();
    // Rows starting at or below the bottom edge are not drawn.
    for (unsigned long i = firstVisible; i < items.size() && y < bottomEdge; ++i) {
        const int height = GetRowHeight(i);
        const aRect row(static_cast<short>(x), static_cast<short>(y), GetWidth(), static_cast<unsigned short>(height));
        if (items[i]->IsSelected()) RenderSelection(row);
        // The selection band covers the whole row, while the item gets the row less the bounds,
        // with width and height held at 0 or more when the bounds exceed the row.
        items[i]->Render(aRect(static_cast<short>(x + boundLeft), static_cast<short>(y + boundTop),
                               static_cast<unsigned short>(std::max(0, GetWidth() - boundLeft - boundRight)),
                               static_cast<unsigned short>(std::max(0, height - boundTop - boundBottom))));
        y += height;
    }
    if (graph != nullptr) graph->setClipRegion(saved);
}

void Listbox::UpdateSelf(float dt) {
    ScrollContainer::UpdateSelf(dt);
    // Every item is updated, including ones scrolled out of view.
    for (ListboxItem* item : items) item->Update(dt);
}

void Listbox::OnListContentsChanged(WidgetEventArgs& args) { LaunchEvent(EventListContentsChanged, args); }

void Listbox::OnSelectionChanged(WidgetEventArgs& args) { LaunchEvent(EventSelectionChanged, args); }

void Listbox::OnSortingModeChanged(WidgetEventArgs& args) { LaunchEvent(EventSortingModeChanged, args); }

void Listbox::OnMultiselectModeChanged(WidgetEventArgs& args) { LaunchEvent(EventMultiselectModeChanged, args); }

}  // namespace GUI
