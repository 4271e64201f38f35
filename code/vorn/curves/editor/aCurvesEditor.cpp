/*
 * Lets the mouse edit the inherited curve and drive a context menu. Update reads the pointer from
 * the input server once per frame and stores it; an open menu takes all input, the secondary
 * button selects the entry under the pointer and opens a menu for it, and the primary button
 * selects, drags or appends knots. The menu is a list of item ids built by MenuItemsFor when it
 * opens. GetMenuRect, GetItemRect and ItemAt share one layout that stacks rows and separators down
 * from menuX/menuY, so Update's hit testing and Render's drawing always agree. Commands go through
 * RunItem, which either edits the curve or leaves a request for TakeRequest.
 */
#include "vorn/curves/editor/aCurvesEditor.h"

#include "vorn/gfx/aFont.h"
#include "vorn/gfx/aGDI.h"
#include "vorn/input/aInputServer.h"
#include "vorn/locale/aLocaleServer.h"

namespace {

// Button numbers as the input server's mouse calls take them.
constexpr int kPrimary = 0;
constexpr int kSecondary = 1;

// Half-open on the right and bottom, so a point on the border between two stacked menu rows
// belongs only to the lower row.
bool inside(const aRect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

}  // namespace

// The drawer is owned here, while the font set by SetFont is not.
aCurvesEditor::aCurvesEditor() : drawer(std::make_unique<aGDI>()) {}

aCurvesEditor::~aCurvesEditor() = default;

// Separators and unknown ids get an empty label.
const char* aCurvesEditor::ItemLabel(int id) {
    switch (id) {
        case ITEM_SMOOTH: return "Smooth knot";
        case ITEM_STRAIGHT: return "Straight knot";
        case ITEM_CORNER: return "Corner knot";
        case ITEM_FIXED: return "Fixed";
        case ITEM_DELETE: return "Delete knot";
        case ITEM_ADD_SIMPLE: return "Add simple curve";
        case ITEM_ADD_BEZIER: return "Add Bezier curve";
        case ITEM_SHOW_ALL: return "Show all knots";
        case ITEM_SHOW_NONE: return "Show no knots";
        case ITEM_SHOW_SELECTED: return "Show selected knots";
        case ITEM_SHOW_PATH: return "Show path";
        case ITEM_CLOSED: return "Closed curve";
        case ITEM_CLEAR: return "Clear";
        case ITEM_SAVE: return "Save";
        case ITEM_LOAD: return "Load";
        case ITEM_EXIT: return "Exit";
        default: return "";
    }
}

// Reading clears the request, so the owner sees each one once: after Save the first call gives
// REQUEST_SAVE and the next REQUEST_NONE.
int aCurvesEditor::TakeRequest() {
    const int r = request;
    request = REQUEST_NONE;
    return r;
}

// The hit square spans X-3 to X+2 and Y-3 to Y+2; for a knot at (100, 50), x = 97 and x = 102 hit
// but x = 103 misses. Where squares overlap, the lowest index wins.
int aCurvesEditor::HitTest(int x, int y) const {
    for (size_t i = 0; i < knots.size(); ++i)
        if (x >= knots[i].X - 3 && x < knots[i].X + 3 && y >= knots[i].Y - 3 && y < knots[i].Y + 3)
            return static_cast<int>(i);
    return -1;
}

// An empty curve gets the add, load and exit items. A selected control point (kind 3) gets no
// items, so OpenMenu leaves the menu closed. A knot gets the kind choices only on a Bezier curve.
// With no selection, the whole-curve commands are offered.
std::vector<int> aCurvesEditor::MenuItemsFor() const {
    if (knots.empty()) return {ITEM_ADD_SIMPLE, ITEM_ADD_BEZIER, ITEM_SEPARATOR, ITEM_LOAD, ITEM_SEPARATOR, ITEM_EXIT};
    if (selected >= 0 && selected < GetSize()) {
        if (parameters[selected].kind == 3) return {};
        if (type == CURVTYPE_BEZIER)
            return {ITEM_SMOOTH, ITEM_STRAIGHT, ITEM_CORNER, ITEM_SEPARATOR, ITEM_FIXED, ITEM_DELETE};
        return {ITEM_FIXED, ITEM_DELETE};
    }
    return {ITEM_CLOSED,        ITEM_SHOW_PATH, ITEM_SEPARATOR, ITEM_SHOW_ALL,  ITEM_SHOW_NONE,
            ITEM_SHOW_SELECTED, ITEM_SEPARATOR, ITEM_CLEAR,     ITEM_SEPARATOR, ITEM_LOAD,
            ITEM_SAVE,          ITEM_SEPARATOR, ITEM_EXIT};
}

// The margin is added only once, above the first row. The empty-curve menu has four rows and two
// separators: 3 + 4*16 + 2*8 = 83 pixels.
aRect aCurvesEditor::GetMenuRect() const {
    int height = kMenuMargin;
    for (int id : menu) height += id == ITEM_SEPARATOR ? kSeparatorHeight : kRowHeight;
    return aRect(static_cast<int16_t>(menuX), static_cast<int16_t>(menuY), kMenuWidth, static_cast<uint16_t>(height));
}

// The top is the margin plus the heights of all earlier entries. For index 3 of the empty-curve
// menu, y = menuY + 3 + 16 + 16 + 8 = menuY + 43, with height 16.
aRect aCurvesEditor::GetItemRect(size_t index) const {
    int y = menuY + kMenuMargin;
    for (size_t i = 0; i < index && i < menu.size(); ++i)
        y += menu[i] == ITEM_SEPARATOR ? kSeparatorHeight : kRowHeight;
    const int h = index < menu.size() && menu[index] == ITEM_SEPARATOR ? kSeparatorHeight : kRowHeight;
    return aRect(static_cast<int16_t>(menuX), static_cast<int16_t>(y), kMenuWidth, static_cast<uint16_t>(h));
}

// The menu is pushed left and up to fit the 800 x 600 screen, then clamped at 0, so a menu taller
// than the screen sticks to the top. Opening the 83-pixel menu at (700, 590) moves it to (620,
// 517).
void aCurvesEditor::OpenMenu(int x, int y) {
    menu = MenuItemsFor();
    menuOpen = !menu.empty();
    if (!menuOpen) return;
    menuX = x;
    menuY = y;
    const aRect r = GetMenuRect();
    if (menuX + r.w > kScreenWidth) menuX = kScreenWidth - r.w;
    if (menuY + r.h > kScreenHeight) menuY = kScreenHeight - r.h;
    if (menuX < 0) menuX = 0;
    if (menuY < 0) menuY = 0;
}

// Separator rows are found too; RunItem ignores ITEM_SEPARATOR, so clicking one leaves the menu
// open.
int aCurvesEditor::ItemAt(int x, int y) const {
    for (size_t i = 0; i < menu.size(); ++i) {
        if (inside(GetItemRect(i), x, y)) return static_cast<int>(i);
    }
    return -1;
}

bool aCurvesEditor::IsItemChecked(int id) const {
    const bool knot = selected >= 0 && selected < GetSize();
    switch (id) {
        case ITEM_SMOOTH:
        case ITEM_STRAIGHT:
        // id - ITEM_SMOOTH maps items 1, 2 and 3 to kinds 0, 1 and 2, so the three kind items must
        // stay consecutive and in that order.
        case ITEM_CORNER: return knot && parameters[selected].kind == id - ITEM_SMOOTH;
        case ITEM_FIXED: return knot && parameters[selected].locked;
        case ITEM_SHOW_ALL: return knotDisplay == SHOW_ALL;
        case ITEM_SHOW_NONE: return knotDisplay == SHOW_NONE;
        case ITEM_SHOW_SELECTED: return knotDisplay == SHOW_SELECTED;
        case ITEM_SHOW_PATH: return GetDrawMode() == CURVDRAWMODE_LINES;
        case ITEM_CLOSED: return closed;
        default: return false;
    }
}

// Only the knot-display items keep the menu open, so their effect is visible at once; every other
// known command closes it. Unknown ids return before that step and change nothing.
void aCurvesEditor::RunItem(int id) {
    const bool knot = selected >= 0 && selected < GetSize();
    bool keepOpen = false;
    switch (id) {
        case ITEM_SMOOTH:
        case ITEM_STRAIGHT:
        case ITEM_CORNER:
            if (knot) parameters[selected].kind = id - ITEM_SMOOTH;
            break;
        case ITEM_FIXED:
            if (knot) parameters[selected].locked = !parameters[selected].locked;
            break;
        case ITEM_DELETE:
            if (knot) DelKnot(static_cast<unsigned>(selected));
            // The selection is cleared even when nothing valid was selected, because the deleted
            // index would otherwise name the next entry.
            selected = -1;
            break;
        case ITEM_ADD_SIMPLE:
        case ITEM_ADD_BEZIER:
            // Setting adding is what lets a primary click on an empty spot append knots while the
            // curve is still empty (see Update).
            SetType(id == ITEM_ADD_SIMPLE ? CURVTYPE_SIMPLE : CURVTYPE_BEZIER);
            adding = true;
            selected = -1;
            break;
        case ITEM_SHOW_ALL:
        case ITEM_SHOW_NONE:
        case ITEM_SHOW_SELECTED:
            // Items 8, 9 and 10 map onto SHOW_ALL, SHOW_NONE and SHOW_SELECTED, so both enums must
            // keep the same order.
            knotDisplay = static_cast<KnotDisplay>(id - ITEM_SHOW_ALL);
            keepOpen = true;
            break;
        case ITEM_SHOW_PATH:
            SetDrawMode(GetDrawMode() == CURVDRAWMODE_LINES ? CURVDRAWMODE_POINTS : CURVDRAWMODE_LINES);
            break;
        case ITEM_CLOSED: SetClosed(!closed); break;
        case ITEM_CLEAR:
            Clear();
            selected = -1;
            adding = false;
            break;
        case ITEM_SAVE: request = REQUEST_SAVE; break;
        case ITEM_LOAD:
            request = REQUEST_LOAD;
            selected = -1;
            break;
        case ITEM_EXIT: request = REQUEST_EXIT; break;
        default: return;
    }
    if (!keepOpen) menuOpen = false;
}

// A locked or out-of-range entry does nothing. The offset is taken before the entry is
// overwritten. Moving a Bezier knot from (100, 100) to (110, 95) gives dx = 10 and dy = -5, and
// each neighbouring control point shifts by the same amount. A control point itself moves alone.
void aCurvesEditor::MoveEntry(int entry, int x, int y) {
    if (entry < 0 || entry >= GetSize() || parameters[entry].locked) return;
    const int dx = x - knots[entry].X;
    const int dy = y - knots[entry].Y;
    if (type != CURVTYPE_BEZIER) {
        SetKnot(static_cast<unsigned>(entry), x, y);
        return;
    }
    // The knot list of a Bezier curve is not moved by SetKnot: the editor
    // moves the entries itself, a knot with the control points beside it.
    knots[entry] = Gdiplus::Point(x, y);
    if (parameters[entry].kind != 3)
        for (int side : {entry - 1, entry + 1})
            if (side >= 0 && side < GetSize() && parameters[side].kind == 3) {
                knots[side].X += dx;
                knots[side].Y += dy;
            }
    // The path is rebuilt here because the knots were written directly instead of through SetKnot.
    computePath();
}

// The checks run in this order: an open menu first, then the secondary press, the primary press,
// and finally a drag in progress. Only one of them acts per frame.
void aCurvesEditor::Update() {
    const aInputServer* input = aInputServer::GetInstance();
    if (input == nullptr) return;
    input->getMouseCursorPos(mouseX, mouseY);

    if (menuOpen) {
        // A press outside the menu closes it without running anything. The release runs the row
        // under the pointer, so the secondary press that opened the menu never runs a row by
        // itself.
        if (input->isMouseButtonDownNow(kPrimary) && !inside(GetMenuRect(), mouseX, mouseY)) {
            menuOpen = false;
        } else if (input->isMouseButtonUpNow(kPrimary)) {
            const int row = ItemAt(mouseX, mouseY);
            if (row >= 0) RunItem(menu[static_cast<size_t>(row)]);
        }
        return;
    }
    if (input->isMouseButtonDownNow(kSecondary)) {
        dragging = false;
        selected = HitTest(mouseX, mouseY);
        OpenMenu(mouseX, mouseY);
        return;
    }
    if (input->isMouseButtonDownNow(kPrimary)) {
        const int hit = HitTest(mouseX, mouseY);
        selected = hit;
        dragging = hit >= 0;
        if (dragging) {
            // The grab offset keeps the entry from jumping to the pointer. Pressing at (102, 48)
            // on a knot at (100, 50) gives (-2, 2), and the pointer at (120, 60) then places the
            // knot at (118, 62).
            dragDX = knots[hit].X - mouseX;
            dragDY = knots[hit].Y - mouseY;
        }
        // A press on an empty spot also clears the selection, because hit is -1. A knot is
        // appended only after an add command or while knots already exist.
        if (hit < 0 && (adding || !knots.empty())) AddKnot(mouseX, mouseY);
        return;
    }
    // Releasing the button, or losing it between frames, ends the drag.
    if (dragging && input->isMouseButtonPressed(kPrimary)) {
        MoveEntry(selected, mouseX + dragDX, mouseY + dragDY);
    } else {
        dragging = false;
    }
}

void aCurvesEditor::Render() {
    // The base Draw shows every knot only in SHOW_ALL. The highlight square below is drawn in both
    // SHOW_ALL and SHOW_SELECTED. It covers the same 6 x 6 area that HitTest tests.
    SetShowKnots(knotDisplay == SHOW_ALL);
    Draw();
    if (selected >= 0 && selected < GetSize() && knotDisplay != SHOW_NONE) {
        drawer->SetColor(0xFFFFFF00);
        drawer->Rect(
            aRect(static_cast<int16_t>(knots[selected].X - 3), static_cast<int16_t>(knots[selected].Y - 3), 6, 6),
            true);
    }
    if (!menuOpen) return;

    const aRect area = GetMenuRect();
    drawer->SetColor(0xF0303030);
    drawer->Rect(area, true);
    drawer->SetColor(0xFFA0A0A0);
    drawer->Rect(area, false);
    // Uses the pointer stored by the last Update, so Update should run before Render.
    const int hovered = ItemAt(mouseX, mouseY);
    for (size_t i = 0; i < menu.size(); ++i) {
        const aRect row = GetItemRect(i);
        if (menu[i] == ITEM_SEPARATOR) {
            drawer->SetColor(0xFF808080);
            const float y = row.y + kSeparatorHeight / 2.0f;
            drawer->Line(row.x + 4.0f, y, row.x + row.w - 4.0f, y);
            continue;
        }
        if (static_cast<int>(i) == hovered) {
            drawer->SetColor(0xFF2050A0);
            drawer->Rect(row, true);
        }
        if (IsItemChecked(menu[i])) {
            drawer->SetColor(0xFFFFFFFF);
            // The tick box sits in the first 14 pixels of the row, and the label starts after it.
            drawer->Rect(row.x + 4.0f, row.y + 5.0f, 6, 6, true);
        }
        if (font != nullptr) {
            font->setColor(0xFFFFFFFF);
            // The label is scaled to kRowHeight - 2 pixels of font height; a font that reports no
            // height is drawn at scale 1.
            const float scale = font->getFontHeight() > 0 ? (kRowHeight - 2) / font->getFontHeight() : 1;
            font->setSize(scale);
            font->print(row.x + 14.0f, row.y + 1.0f, StringToWString(ItemLabel(menu[i])), aFont::PF_PIXEL);
        }
    }
}
