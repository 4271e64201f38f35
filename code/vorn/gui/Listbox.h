#pragma once

#include <cstdint>
#include <vector>

#include "vorn/gui/ListboxItem.h"
#include "vorn/gui/ScrollContainer.h"

class aGDI;

namespace GUI {

// A vertical list of rows, one per item, scrolled through the container's
// scroll bars (script class "listbox"). A click selects one row or, with
// multiselect, Ctrl adds and removes rows and Shift selects the range from
// the anchor row. Selected rows are drawn on a band of the selection colour;
// the items draw themselves inside the row less the item bounds. The list
// box does not own its items.
class Listbox : public ScrollContainer {
public:
    enum SortingMode { SM_ASCEND = 0, SM_DESCEND = 1, SM_NONE = 2 };
    static constexpr unsigned long kNone = ~0UL;

    explicit Listbox(const std::string& name);
    ~Listbox() override;

    static Widget* Create(const std::string& name) { return new Listbox(name); }

    void EndFillProperties() override;
    std::string GetClassName() const override { return "Listbox"; }
    bool IsClassA(const std::string& name) const override {
        return name == "Listbox" || ScrollContainer::IsClassA(name);
    }
    // The container's, then the scroll bars' pages become the list box's size.
    void Initialize() override;
    void RenderSelf() override;
    // The widget's update, then every item's.
    void UpdateSelf(float dt) override;
    bool CanReceiveInputFocus() const override { return true; }
    void OnMouseDown(MouseEventArgs& args) override;
    // Finds the first visible row for the new document position.
    void OnPositionChanged(WidgetEventArgs& args) override;

    virtual void RenderSelection(const aRect& rect);
    virtual void OnListContentsChanged(WidgetEventArgs& args);
    virtual void OnSelectionChanged(WidgetEventArgs& args);
    virtual void OnSortingModeChanged(WidgetEventArgs& args);
    virtual void OnMultiselectModeChanged(WidgetEventArgs& args);

    // The contents. An added item goes to the end, or to its place in a
    // sorted list; each change raises ListContentsChanged.
    void AddItem(ListboxItem* item);
    // Takes the item out (it is not deleted); false when it is not there.
    bool RemoveItem(ListboxItem* item);
    void ClearItems();
    ListboxItem* GetItem(unsigned long index) const { return index < items.size() ? items[index] : nullptr; }

    unsigned long GetItemsCount() const { return items.size(); }
    void SetItemSelected(unsigned long index, bool selected);
    bool IsItemSelected(unsigned long index) const;
    unsigned long GetSelectedCount() const;
    void ClearSelection(bool notify);
    // The row at a point relative to the list box, or kNone.
    unsigned long GetItemAtPos(int x, int y) const;
    // The height of a row: the item's and the top and bottom bounds.
    int GetRowHeight(unsigned long index) const;

    void SetSortingMode(SortingMode mode);
    SortingMode GetSortingMode() const { return sortingMode; }
    // "ascend" and "descend" in any case; anything else is none.
    static SortingMode StringToSortingMode(const char* text);
    void SetMultiselectEnabled(bool on);
    bool IsMultiselectEnabled() const { return multiselect; }
    void SetItemBounds(int left, int right, int top, int bottom);
    void SetSelectionColor(uint32_t colour) { selectionColour = colour; }
    unsigned long GetAnchor() const { return anchor; }
    unsigned long GetFirstVisibleRow() const { return firstVisible; }
    int GetFirstRowOffset() const { return firstRowOffset; }

    static constexpr const char* EventListContentsChanged = "ListContentsChanged";
    static constexpr const char* EventSelectionChanged = "SelectionChanged";
    static constexpr const char* EventSortingModeChanged = "SortingModeChanged";
    static constexpr const char* EventMultiselectModeChanged = "MultiselectModeChanged";

private:
    void Sort();
    // The document is as wide as the list box and as high as its rows.
    void UpdateDocumentSize();
    // After a change of the rows: the page stays at its position (held
    // within the document), and the first row and the thumbs are placed
    // for it.
    void KeepPage();
    // The first row reaching below the document position's y, and its
    // offset; unchanged when no row does.
    void FindFirstVisibleRow();
    void SelectionChanged();
    void ScrollRowIntoView(unsigned long row);

    std::vector<ListboxItem*> items;
    // The rows' heights added up, kept as rows come and go.
    long rowsHeight = 0;
    SortingMode sortingMode = SM_NONE;
    bool multiselect = false;
    int32_t boundRight = 0;
    int32_t boundLeft = 0;
    int32_t boundBottom = 0;
    int32_t boundTop = 0;
    unsigned long anchor = kNone;
    unsigned long firstVisible = 0;
    int32_t firstRowOffset = 0;
    uint32_t selectionColour = 0xFFFFFFFF;

    static inline aGDI* s_gdi = nullptr;
    static inline int s_listCount = 0;

    Property propSorting;
    Property propMultiselect;
    Property propBounds;
    Property propSelectionColor;
};

}  // namespace GUI
