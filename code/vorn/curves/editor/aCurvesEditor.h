#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vorn/curves/aCurve.h"
#include "vorn/kernel/aRect.h"

class aFont;
class aGDI;

// A developer tool for drawing curves with the mouse. The primary button
// picks a knot (or control point) under the mouse and drags it, or, on an
// empty spot, appends a knot once a kind of curve has been chosen; the
// secondary button opens a context menu of the commands that fit the knot
// under the mouse (or the whole curve when there is none). Saving, loading
// and leaving are requests for the owner, who reads them with TakeRequest.
class aCurvesEditor : public aCurve {
public:
    // Menu item ids; 0 is a separator.
    enum Item {
        ITEM_SEPARATOR = 0,
        ITEM_SMOOTH = 1,
        ITEM_STRAIGHT = 2,
        ITEM_CORNER = 3,
        ITEM_FIXED = 4,
        ITEM_DELETE = 5,
        ITEM_ADD_SIMPLE = 6,
        ITEM_ADD_BEZIER = 7,
        ITEM_SHOW_ALL = 8,
        ITEM_SHOW_NONE = 9,
        ITEM_SHOW_SELECTED = 10,
        ITEM_SHOW_PATH = 11,
        ITEM_CLOSED = 12,
        ITEM_CLEAR = 13,
        ITEM_SAVE = 14,
        ITEM_LOAD = 15,
        ITEM_EXIT = 16,
    };
    enum Request { REQUEST_NONE = 0, REQUEST_EXIT = 1, REQUEST_LOAD = 2, REQUEST_SAVE = 3 };
    enum KnotDisplay { SHOW_ALL = 0, SHOW_NONE = 1, SHOW_SELECTED = 2 };

    // The menu keeps inside this screen.
    static constexpr int kScreenWidth = 800;
    static constexpr int kScreenHeight = 600;
    static constexpr int kMenuWidth = 180;
    static constexpr int kRowHeight = 16;
    static constexpr int kSeparatorHeight = 8;
    static constexpr int kMenuMargin = 3;

    aCurvesEditor();
    ~aCurvesEditor();
    aCurvesEditor(const aCurvesEditor&) = delete;
    aCurvesEditor& operator=(const aCurvesEditor&) = delete;

    // The font of the menu's labels (not owned); without one the menu draws
    // its rows only.
    void SetFont(aFont* font) { this->font = font; }

    // Reads this frame's mouse from the input server and acts on it.
    void Update();
    // The curve, the selected knot and the open menu.
    void Render();

    // The owner's request left by the last command, then none.
    int TakeRequest();

    // The entry of the knot list under a point (its 6 x 6 square), or -1.
    int HitTest(int x, int y) const;
    // Opens the menu of the selected entry at a point; a menu without items
    // (a control point's) stays closed.
    void OpenMenu(int x, int y);
    void CloseMenu() { menuOpen = false; }
    // The menu's item ids for the current selection.
    std::vector<int> MenuItemsFor() const;
    // Runs a command as if chosen from the menu.
    void RunItem(int id);

    bool IsMenuOpen() const { return menuOpen; }
    const std::vector<int>& GetMenuItems() const { return menu; }
    aRect GetMenuRect() const;
    // The rectangle of the menu's row at an index of GetMenuItems.
    aRect GetItemRect(size_t index) const;
    int GetSelected() const { return selected; }
    void SetSelected(int entry) { selected = entry; }
    KnotDisplay GetKnotDisplay() const { return knotDisplay; }
    bool IsAdding() const { return adding; }

    // The label of an item as 8-bit text in code page 1251.
    static const char* ItemLabel(int id);
    // Whether an item is ticked now (the kind and lock of the selected
    // knot, the knot display, the path and closed switches).
    bool IsItemChecked(int id) const;

private:
    // Moves an entry of the knot list; a knot of a Bezier curve takes its
    // control points along. Locked entries stay.
    void MoveEntry(int entry, int x, int y);
    // The menu row under a point, or -1.
    int ItemAt(int x, int y) const;

    aFont* font = nullptr;
    std::unique_ptr<aGDI> drawer;
    std::vector<int> menu;
    int menuX = 0;
    int menuY = 0;
    bool menuOpen = false;
    int selected = -1;
    bool dragging = false;
    // The dragged entry's place relative to the pointer.
    int dragDX = 0;
    int dragDY = 0;
    bool adding = false;
    KnotDisplay knotDisplay = SHOW_ALL;
    int request = REQUEST_NONE;
    int mouseX = 0;
    int mouseY = 0;
};
