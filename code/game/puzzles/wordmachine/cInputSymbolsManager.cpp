/*
 * Keeps the word machine's named letter rows, each an owned GroupInfo with owned cInputSymbol
 * slots, in a map whose name order is also the order in which rows are drawn, hit-tested and
 * saved. One active row serves the index-based queries. The selected slot and the keyboard cursor
 * may lie in any row and point straight into the slots, so every call that deletes slots also
 * clears them through forgetSlots. Update runs each frame and reports through an ItemID the one
 * thing that happened: a letter typed, a slot clicked or an arrow step. Render batches underlines
 * and the cursor outline, and a load reads a whole Record before TakeRecord applies it.
 */
#include "game/puzzles/wordmachine/cInputSymbolsManager.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>

#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/puzzles/kit/common/cReSizeAndZoomAdapter.h"
#include "vorn/audio/aSound.h"
#include "vorn/gui/Server.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aKeyCodes.h"

namespace {

// Without a GUI server, keys are mapped with no modifier keys held.
unsigned systemKeysNow() {
    const GUI::Server* server = GUI::Server::getSingletonPtr();
    return server != nullptr ? server->GetSystemKeysState() : 0;
}

// Only ASCII letters and the space can go into a slot; every other character a key maps to is
// skipped.
bool isSlotChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ' '; }

// The slot a click on `clicked` selects: itself, or for a fixed letter of a
// row open to typing the next free slot after it, the fixed letters from
// the clicked one on going to `passed` as typing passes them, else the last
// free slot before it. The player who clicks a letter of the word means to
// type there.
std::vector<cInputSymbol*>::iterator slotForClick(std::vector<cInputSymbol*>& symbols,
                                                  std::vector<cInputSymbol*>::iterator clicked, std::string& passed) {
    const cInputSymbol* symbol = *clicked;
    // Example: in slots C (fixed), a free slot, T (fixed), a click on C collects "C" into fixed,
    // finds the free slot next, returns it and sets passed to "C". Update then treats a typed C as
    // the word's own letter and swallows it. A free, greyed or disabled slot is returned as
    // clicked.
    if (!symbol->IsReadOnly() || symbol->IsGrayed() || !symbol->IsEnabled()) return clicked;
    std::string fixed;
    for (auto it = clicked; it != symbols.end(); ++it) {
        if ((*it)->IsNotLocked()) {
            passed = fixed;
            return it;
        }
        fixed += (*it)->GetChar();
    }
    // With no free slot after the click, the nearest free one before it is taken; with none at
    // all, the clicked slot itself.
    for (auto it = clicked; it != symbols.begin();)
        if ((*--it)->IsNotLocked()) return it;
    return clicked;
}

// 1-based place of `wanted` in `items`, 0 when absent.
template <typename C, typename T>
uint32_t placeOf(const C& items, const T& wanted) {
    // Places start at 1, so a record can use 0 for "not in this row".
    uint32_t place = 1;
    for (const auto& item : items) {
        if (item == wanted) return place;
        ++place;
    }
    return 0;
}

}  // namespace

cInputSymbolsManager::cInputSymbolsManager(const std::string& fontFile, cReSizeAndZoomAdapter& adapter)
    : m_font(fontFile), m_adapter(adapter) {
    // A new manager starts with no row active, nothing selected and no keyboard cursor.
    Reset();
}

cInputSymbolsManager::~cInputSymbolsManager() { ClearAll(); }

// Only the cursor state is cleared; the rows and their slots stay.
void cInputSymbolsManager::Reset() {
    m_selected = nullptr;
    m_passedFixed.clear();
    m_active = nullptr;
    m_keyboard.group = nullptr;
    m_keyboard.symbol = nullptr;
    m_arrows.Reset();
}

cInputSymbolsManager::GroupInfo* cInputSymbolsManager::find(const std::string& name) const {
    const auto it = m_groups.find(name);
    return it != m_groups.end() ? it->second : nullptr;
}

// The row itself stays in the map with its name, position and mask. Callers must then clear the
// selection and cursor, which may point at the deleted slots.
void cInputSymbolsManager::deleteSymbols(GroupInfo& group) {
    for (cInputSymbol* symbol : group.symbols) delete symbol;
    group.symbols.clear();
}

// m_active is kept, since deleting slots never deletes the GroupInfo it points at.
void cInputSymbolsManager::forgetSlots() {
    // Deleted slots must not stay referenced.
    m_selected = nullptr;
    m_passedFixed.clear();
    m_keyboard.group = nullptr;
    m_keyboard.symbol = nullptr;
}

void cInputSymbolsManager::AddGroup(const std::string& name, const D3DXVECTOR2& position, const std::string& text,
                                    bool alphabet) {
    // Reusing an existing row's GroupInfo keeps m_active valid when it points at that row. Each
    // character of text becomes one enabled, writable slot.
    GroupInfo* group = find(name);
    if (group != nullptr) {
        deleteSymbols(*group);
        forgetSlots();
    } else {
        group = new GroupInfo;
        m_groups[name] = group;
    }
    group->position = position;
    group->alphabet = alphabet;
    for (char c : text) group->symbols.push_back(new cInputSymbol(c, &m_font, &m_gdi));
}

void cInputSymbolsManager::SetMaskForGroup(const std::string& name, const std::string& mask) {
    GroupInfo* group = find(name);
    if (group == nullptr) return;
    deleteSymbols(*group);
    group->mask = mask;
    // A '#' becomes a free slot shown as a space. Every other character is a fixed read-only
    // letter, so mask "C#T" gives C, an empty slot and T. An unknown row name is ignored.
    for (char c : mask) {
        auto* symbol = new cInputSymbol(c == '#' ? ' ' : c, &m_font, &m_gdi);
        symbol->SetReadOnly(c != '#');
        group->symbols.push_back(symbol);
    }
    forgetSlots();
}

std::string cInputSymbolsManager::GetMaskForGroup(const std::string& name) const {
    const GroupInfo* group = find(name);
    if (group == nullptr) return {};
    std::string result;
    for (size_t i = 0; i < group->symbols.size(); ++i) {
        const char c = group->symbols[i]->GetChar();
        // A space turns back into '#' only where the mask had one, so "C#T" reads "CAT" once A is
        // typed and "C#T" before. Slots past the mask's end are copied unchanged.
        const bool hash = i < group->mask.size() && group->mask[i] == '#';
        result.push_back(c == ' ' && hash ? '#' : c);
    }
    return result;
}

// Leaves the row in the map with its position and mask, but with no slots.
void cInputSymbolsManager::ClearGroup(const std::string& name) {
    GroupInfo* group = find(name);
    if (group == nullptr) return;
    deleteSymbols(*group);
    forgetSlots();
}

// Unlike the other clearing calls, this one deletes the rows too, so the active row is dropped as
// well.
void cInputSymbolsManager::ClearAll() {
    for (auto& [name, group] : m_groups) {
        deleteSymbols(*group);
        delete group;
    }
    m_groups.clear();
    forgetSlots();
    m_active = nullptr;
}

void cInputSymbolsManager::SetGroupGrayed(const std::string& name, bool grayed) {
    GroupInfo* group = find(name);
    if (group == nullptr) return;
    for (cInputSymbol* symbol : group->symbols) symbol->SetGrayed(grayed);
}

void cInputSymbolsManager::SetGroupCoord(const std::string& name, const D3DXVECTOR2& position) {
    if (GroupInfo* group = find(name)) group->position = position;
}

D3DXVECTOR2 cInputSymbolsManager::GetGroupCoord(const std::string& name) const {
    const GroupInfo* group = find(name);
    return group != nullptr ? group->position : D3DXVECTOR2(0, 0);
}

// An unknown name leaves the active row unchanged.
bool cInputSymbolsManager::SetActiveGroup(const std::string& name) {
    GroupInfo* group = find(name);
    if (group == nullptr) return false;
    m_active = group;
    return true;
}

cInputSymbol* cInputSymbolsManager::activeSymbol(int index) const {
    // All index-based calls on the active row go through this check. With no active row or an
    // index out of range, setters do nothing and getters return their default.
    if (m_active == nullptr || index < 0 || static_cast<size_t>(index) >= m_active->symbols.size()) return nullptr;
    return m_active->symbols[static_cast<size_t>(index)];
}

uint16_t cInputSymbolsManager::GetCount() const {
    // 0xFFFF marks "no active row", which keeps it apart from an empty row's 0.
    return m_active != nullptr ? static_cast<uint16_t>(m_active->symbols.size()) : 0xFFFF;
}

bool cInputSymbolsManager::IsEnabledSymbol(int index) const {
    const cInputSymbol* symbol = activeSymbol(index);
    return symbol != nullptr && symbol->IsEnabled();
}

void cInputSymbolsManager::SetEnabledSymbol(int index, bool enabled) {
    if (cInputSymbol* symbol = activeSymbol(index)) symbol->SetEnabled(enabled);
}

char cInputSymbolsManager::GetCharForItem(int index) const {
    const cInputSymbol* symbol = activeSymbol(index);
    return symbol != nullptr ? symbol->GetChar() : 0;
}

void cInputSymbolsManager::SetCharForItem(char c, int index, bool readOnly) {
    cInputSymbol* symbol = activeSymbol(index);
    if (symbol == nullptr) return;
    symbol->SetChar(c);
    if (readOnly) symbol->SetReadOnly(true);
}

// x and y are screen pixels. -2 means no active row and -1 means no hit. Each slot's hit box is
// 0.5 letter heights wide and 1.2 tall, and greyed slots cannot be hit.
int cInputSymbolsManager::GetItem(float x, float y) const {
    if (m_active == nullptr) return -2;
    const float h = letterHeight();
    D3DXVECTOR2 point = m_adapter.ToScreen(m_active->position);
    for (size_t i = 0; i < m_active->symbols.size(); ++i, point.x += FontWidthKf * h) {
        if (m_active->symbols[i]->IsGrayed()) continue;
        if (isPointInRect(point.x, point.y, 0.5f * h, 1.2f * h, x, y)) return static_cast<int>(i);
    }
    return -1;
}

D3DXVECTOR2 cInputSymbolsManager::GetItemCoord(int index) const {
    if (activeSymbol(index) == nullptr) return D3DXVECTOR2(-1, -1);
    // The answer is in the row's own unzoomed coordinates, so the screen pitch is unzoomed. An
    // invalid index gives (-1, -1).
    return D3DXVECTOR2(
        m_active->position.x + FontWidthKf * static_cast<float>(index) * m_adapter.UnZoomX(letterHeight()),
        m_active->position.y);
}

// Looks in the named row rather than the active one; a missing row or index gives -1.
int cInputSymbolsManager::GetCharForIndex(const std::string& name, int index) const {
    const GroupInfo* group = find(name);
    if (group == nullptr) return -1;
    if (index < 0 || static_cast<size_t>(index) >= group->symbols.size()) return -1;
    return group->symbols[static_cast<size_t>(index)]->GetChar();
}

int cInputSymbolsManager::GetFirstIndexOfChar(const std::string& name, char c) const {
    const GroupInfo* group = find(name);
    if (group == nullptr) return -1;
    for (size_t i = 0; i < group->symbols.size(); ++i)
        if (group->symbols[i]->GetChar() == c) return static_cast<int>(i);
    return -1;
}

// The selection is a bare slot pointer, so its row and place are found by searching every row.
void cInputSymbolsManager::GetSelectedInfo(ItemID& out) const {
    out.group.clear();
    out.index = -1;
    if (m_selected == nullptr) return;
    for (const auto& [name, group] : m_groups) {
        for (size_t i = 0; i < group->symbols.size(); ++i) {
            if (group->symbols[i] == m_selected) {
                out.group = name;
                out.index = static_cast<int>(i);
                return;
            }
        }
    }
}

void cInputSymbolsManager::SelectItem(Groups::iterator groupIt, std::vector<cInputSymbol*>::iterator symbolIt,
                                      ItemID& out, bool forced) {
    cInputSymbol* symbol = *symbolIt;
    // Only a free slot that is not already selected can be selected. Clicking the selected slot
    // again clears out and keeps the selection. A forced move (the arrows) drops the selection and
    // moves the keyboard cursor even onto a fixed slot, which then stays unselected.
    const bool selectable = symbol != m_selected && symbol->IsNotLocked();
    if (forced) m_selected = nullptr;
    if (selectable || forced) {
        m_keyboard.group = groupIt->second;
        m_keyboard.symbol = symbol;
        m_keyboard.groupIt = groupIt;
        m_keyboard.symbolIt = symbolIt;
    }
    if (selectable) {
        m_selected = symbol;
        // A fresh selection restarts the blink with its phase off.
        m_blinkTime = 0;
        m_blinkPhase = false;
    } else {
        out.group.clear();
        out.index = -1;
    }
}

void cInputSymbolsManager::moveOnAfterTyping(ItemID& out) {
    const auto groupIt = m_groups.find(out.group);
    if (groupIt == m_groups.end() || out.index < 0) return;
    std::vector<cInputSymbol*>& symbols = groupIt->second->symbols;
    std::string passed;
    // Example: after typing into slot 0 of "#A#", this passes the fixed A, selects slot 2 and
    // stores "A" as passed, so typing A next is swallowed instead of overwriting slot 2.
    for (size_t i = static_cast<size_t>(out.index) + 1; i < symbols.size(); ++i) {
        cInputSymbol* symbol = symbols[i];
        if (symbol->IsNotLocked()) {
            // Not SelectItem's report: out keeps the slot typed into.
            ItemID moved;
            SelectItem(groupIt, symbols.begin() + static_cast<std::ptrdiff_t>(i), moved, false);
            m_passedFixed = passed;
            return;
        }
        passed += symbol->GetChar();
    }
    // The row's last free slot keeps the selection: the next letter
    // replaces the one just typed, unless it is the fixed letter after it.
    m_passedFixed = passed;
}

bool cInputSymbolsManager::MoveByItems(int step, ItemID& out) {
    m_passedFixed.clear();
    // Runs only when a keyboard cursor exists (see Update), so m_keyboard.group is set. Stepping
    // past either end does nothing but still counts as handled.
    std::vector<cInputSymbol*>& symbols = m_keyboard.group->symbols;
    auto it = m_keyboard.symbolIt;
    if (step > 0) {
        if (it == symbols.end() || it + 1 == symbols.end()) return true;
        ++it;
    } else {
        // The left arrow works in every row, the first by name too.
        if (it == symbols.begin()) return true;
        --it;
    }
    // out holds the target before SelectItem, which clears it again when the target is a fixed
    // slot.
    out.group = m_keyboard.groupIt->first;
    out.index = static_cast<int>(it - symbols.begin());
    SelectItem(m_keyboard.groupIt, it, out, true);
    return true;
}

void cInputSymbolsManager::Update(float dt, ItemID& out) {
    // Typing comes first, then the mouse, then the arrows. Each branch returns after its one
    // action, so at most one happens per frame, and out.character is set only when a letter is
    // typed.
    out.character = 0;
    // A selected slot that has since become fixed, disabled or greyed loses the selection before
    // any key is read.
    if (m_selected != nullptr && !m_selected->IsNotLocked()) m_selected = nullptr;

    m_blinkTime += dt;
    if (m_blinkTime > kBlinkSeconds) {
        m_blinkTime = 0;
        m_blinkPhase = !m_blinkPhase;
    }
    // The font is fitted to the current zoom every frame, before any letter height is measured.
    m_adapter.PrepareFont(m_font, m_fontScale);

    const aInputServer* input = aInputServer::GetInstance();
    if (input != nullptr && m_selected != nullptr) {
        const unsigned systemKeys = systemKeysNow();
        // The lowest key code that is down now and maps to a slot character wins; the others are
        // ignored this frame.
        for (int code = 0; code <= 254; ++code) {
            const char c = GUI::Server::ScanCodeToChar(code, systemKeys);
            if (!isSlotChar(c) || !input->isKeyDownNow(code)) continue;
            if (m_selected->IsNotLocked()) {
                // Clearing bit 0x20 upper-cases an ASCII letter. The slot stores the upper case,
                // while out.character keeps the case as typed.
                const char upper = c == ' ' ? c : static_cast<char>(c & ~0x20);
                if (m_sound != nullptr) m_sound->play(false);
                if (!m_passedFixed.empty() && m_passedFixed.front() == upper) {
                    // The word's own fixed letter, typed where it stands.
                    m_passedFixed.erase(0, 1);
                    out.group.clear();
                    out.index = -1;
                    return;
                }
                m_passedFixed.clear();
                // The slot typed into is reported before moveOnAfterTyping moves the selection on.
                GetSelectedInfo(out);
                out.character = c;
                m_selected->SetChar(upper);
                moveOnAfterTyping(out);
                return;
            }
            break;
        }
    }

    const float h = letterHeight();
    // A click tests every row in map order, not just the active one, and greyed slots too. The box
    // here is WidthKff heights wide, and the first slot hit wins.
    if (input != nullptr && input->isMouseButtonDownNow(0)) {
        m_passedFixed.clear();
        int mx = 0;
        int my = 0;
        input->getMouseCursorPos(mx, my);
        for (auto groupIt = m_groups.begin(); groupIt != m_groups.end(); ++groupIt) {
            std::vector<cInputSymbol*>& symbols = groupIt->second->symbols;
            D3DXVECTOR2 point = m_adapter.ToScreen(groupIt->second->position);
            for (auto it = symbols.begin(); it != symbols.end(); ++it, point.x += FontWidthKf * h) {
                if (!isPointInRect(point.x, point.y, WidthKff * h, 1.2f * h, static_cast<float>(mx),
                                   static_cast<float>(my)))
                    continue;
                const auto picked = slotForClick(symbols, it, m_passedFixed);
                out.group = groupIt->first;
                out.index = static_cast<int>(picked - symbols.begin());
                SelectItem(groupIt, picked, out, false);
                return;
            }
        }
    }

    m_arrows.Update(dt);
    // Arrows act only once a keyboard cursor exists. The auto-repeater lets a held arrow step
    // again.
    if (m_keyboard.symbol != nullptr) {
        bool acted = false;
        if (m_arrows.CheckKey(KeyCode::LeftArrow))
            acted = MoveByItems(-1, out);
        else if (m_arrows.CheckKey(KeyCode::RightArrow))
            acted = MoveByItems(+1, out);
        if (acted) return;
    }
    // Nothing happened this frame, so the caller sees an empty report.
    out.group.clear();
    out.index = -1;
    out.character = 0;
}

void cInputSymbolsManager::SetColor(uint32_t colour) {
    m_font.setColor(colour);
    m_gdi.SetColor(colour);
}

// The glass is given in row coordinates. It limits which slots renderGroup draws and how many
// slots SlotsThatFit counts.
void cInputSymbolsManager::SetGlass(const D3DXVECTOR2& topLeft, const D3DXVECTOR2& size) {
    m_hasGlass = true;
    m_glassAt = topLeft;
    m_glassSize = size;
}

size_t cInputSymbolsManager::SlotsThatFit(const D3DXVECTOR2& at) {
    // The letters' height in the picture: their size at a zoom of 1 (the
    // owner may not be placed yet); the font keeps the size it had.
    const float size = m_font.getSize();
    const D3DXVECTOR2 origin(0, 0), one(1, 1);
    cReSizeAndZoomAdapter(origin, one).PrepareFont(m_font, m_fontScale);
    const float h = letterHeight();
    m_font.setSize(size);
    // SIZE_MAX means "no limit": there is no glass, or the height is zero or NaN. A start point
    // left of or above the glass, or a box reaching below it, fits 0 slots.
    if (!m_hasGlass || !(h > 0) || !std::isfinite(h)) return SIZE_MAX;
    const float boxHeight = 1.2f * h;
    if (!(at.x >= m_glassAt.x && at.y >= m_glassAt.y && at.y + boxHeight <= m_glassAt.y + m_glassSize.y)) return 0;
    // Slot i spans x + i * pitch to that plus the box's width.
    const double room = static_cast<double>(m_glassAt.x) + m_glassSize.x - at.x - WidthKff * h;
    if (!(room >= 0)) return 0;
    // If the pitch came to 15 and the box to 13, a glass from x 100, 200 wide, with at.x 110 gives
    // room 177 and floor(177 / 15) + 1 = 12 slots. The last one starts at 275 and ends at 288,
    // inside 300.
    const double slots = std::floor(room / (FontWidthKf * h)) + 1;
    return slots >= static_cast<double>(SIZE_MAX) ? SIZE_MAX : static_cast<size_t>(slots);
}

uint32_t cInputSymbolsManager::colourOf(const cInputSymbol* symbol) const {
    // Priority runs from selected to greyed, disabled, read-only and then normal, so a selected
    // greyed slot takes the selected colour.
    if (symbol == m_selected) return m_colorSelected;
    if (symbol->IsGrayed()) return m_colorGrayed;
    if (!symbol->IsEnabled()) return m_colorDisabled;
    if (symbol->IsReadOnly()) return m_colorReadOnly;
    return m_colorNormal;
}

// All rows are drawn first, then their underlines and the cursor outline in one batch.
void cInputSymbolsManager::Render() {
    for (const auto& [name, group] : m_groups) renderGroup(*group);
    finishRows();
}

void cInputSymbolsManager::RenderGroup(const std::string& name) {
    if (const GroupInfo* group = find(name)) {
        renderGroup(*group);
        finishRows();
    }
}

void cInputSymbolsManager::renderGroup(const GroupInfo& group) {
    const float h = letterHeight();
    // The glass on the screen; a slot is drawn when its letter (never wider
    // than it is high) reaches into it.
    float glassLeft = -INFINITY, glassRight = INFINITY;
    D3DXVECTOR2 point = m_adapter.ToScreen(group.position);
    if (m_hasGlass) {
        const D3DXVECTOR2 a = m_adapter.ToScreen(m_glassAt);
        const D3DXVECTOR2 b = m_adapter.ToScreen(m_glassAt + m_glassSize);
        // A row that lies wholly above or below the glass is skipped.
        if (!(point.y < b.y && point.y + 1.2f * h > a.y)) return;
        glassLeft = a.x;
        glassRight = b.x;
    }
    const cInputSymbol* last = nullptr;
    for (const cInputSymbol* symbol : group.symbols) {
        if (point.x >= glassRight) break;
        // A letter is never wider than its height, so a slot whose start plus h still reaches the
        // glass's left edge is drawn. The loop stops at the first slot past the right edge.
        if (point.x + h > glassLeft) {
            last = symbol;
            const uint32_t colour = colourOf(symbol);
            SetColor(colour);
            bool underline;
            if (symbol == m_selected)
                underline = m_blinkPhase || (group.alphabet && !symbol->IsEnabled());
            else
                underline = !(group.alphabet && symbol->IsEnabled());
            symbol->RenderWithoutCursor(point);
            if (underline && symbol->HasUnderline()) {
                float box[4];
                cInputSymbol::UnderlineBox(point, h, box);
                m_underlines.push_back(aGDI::FilledRect{box[0], box[1], box[2], box[3], colour});
            }
            // Only the cursor's place is remembered here; finishRows draws its outline once, over
            // everything.
            if (symbol == m_keyboard.symbol) {
                m_outlineWanted = true;
                m_outlineAt = point;
                m_outlineColour = colour;
            }
        }
        point.x += FontWidthKf * h;
    }
    // The colours are left as drawing every slot leaves them.
    if (!group.symbols.empty() && group.symbols.back() != last) SetColor(colourOf(group.symbols.back()));
}

// Draws the batched underlines in one call, then the cursor outline, and restores the drawer's
// colour, so the outline does not change it.
void cInputSymbolsManager::finishRows() {
    if (!m_underlines.empty()) {
        m_gdi.Rects(m_underlines.data(), m_underlines.size());
        m_underlines.clear();
    }
    if (m_outlineWanted) {
        m_outlineWanted = false;
        const uint32_t colour = m_gdi.GetColor();
        const float h = letterHeight();
        m_gdi.SetColor(m_outlineColour);
        m_gdi.Rect(m_outlineAt.x, m_outlineAt.y, WidthKff * h, 1.2f * h, false);
        m_gdi.SetColor(colour);
    }
}

// Draws at once and leaves the drawer's colour set to colour. AddRect queues a box instead, and
// RenderRects draws the queue.
void cInputSymbolsManager::RenderRect(const D3DXVECTOR2& position, uint32_t colour) {
    const float h = letterHeight();
    const D3DXVECTOR2 point = m_adapter.ToScreen(position);
    m_gdi.SetColor(colour);
    m_gdi.Rect(point.x, point.y, WidthKff * h, 1.2f * h, true);
}

void cInputSymbolsManager::AddRect(const D3DXVECTOR2& position, uint32_t colour) {
    const float h = letterHeight();
    const D3DXVECTOR2 point = m_adapter.ToScreen(position);
    m_boxes.push_back(aGDI::FilledRect{point.x, point.y, WidthKff * h, 1.2f * h, colour});
}

void cInputSymbolsManager::RenderRects() {
    if (m_boxes.empty()) return;
    m_gdi.Rects(m_boxes.data(), m_boxes.size());
    // The colour RenderRect leaves behind, box by box.
    m_gdi.SetColor(m_boxes.back().colour);
    m_boxes.clear();
}

// Writes the font colour and size and the drawer colour, then each row in name order. After that
// come the blink state, the 1-based places of the active and keyboard rows (0 for none) and the
// arrows. No row count is written, so the reader must be told how many rows to expect.
void cInputSymbolsManager::SaveSelf(SaveWriter& out, const cItemsSaver& saver) const {
    saver.PutValue(out, m_font.getColor());
    saver.PutValue(out, m_font.getSize());
    saver.PutValue(out, m_gdi.GetColor());
    for (const auto& [name, group] : m_groups) {
        saver.PutValue(out, name);
        saver.PutValue(out, group->position.x);
        saver.PutValue(out, group->position.y);
        saver.PutValue(out, static_cast<uint32_t>(group->symbols.size()));
        for (const cInputSymbol* symbol : group->symbols) symbol->SaveSelf(out, saver);
        // The selected and keyboard slots are written as 1-based places in every row, which gives
        // 0 in each row that does not hold them.
        saver.PutValue(out, placeOf(group->symbols, static_cast<cInputSymbol*>(m_selected)));
        saver.PutValue(out, placeOf(group->symbols, static_cast<cInputSymbol*>(m_keyboard.symbol)));
        saver.PutValue(out, group->mask);
        saver.PutValue(out, group->alphabet);
    }
    saver.PutValue(out, m_blinkTime);
    saver.PutValue(out, m_blinkPhase);
    uint32_t active = 0;
    uint32_t keyboard = 0;
    uint32_t place = 1;
    for (const auto& [name, group] : m_groups) {
        if (group == m_active) active = place;
        if (group == m_keyboard.group) keyboard = place;
        ++place;
    }
    saver.PutValue(out, active);
    saver.PutValue(out, keyboard);
    m_arrows.SaveSelf(out, saver);
}

bool cInputSymbolsManager::readOwnPart(SaveReader& in, size_t groupCount, Record& record) {
    Record read;
    // Reads into a local Record and moves it out only when the reading succeeds, so a failed read
    // leaves record untouched.
    if (!GetValue(in, read.fontColour) || !GetValue(in, read.fontSize) || !GetValue(in, read.gdiColour)) return false;
    // The letters are drawn and measured at this size.
    if (!kit::finite(read.fontSize) || read.fontSize < 0) {
        in.fail("the letters' size is not a size");
        return false;
    }
    read.groups.resize(groupCount);
    for (GroupRecord& group : read.groups) {
        uint32_t count = 0;
        if (!GetValue(in, group.name) || !GetValue(in, group.position.x) || !GetValue(in, group.position.y) ||
            !in.getCount(count, 2))
            return false;
        group.slots.resize(count);
        for (SlotRecord& slot : group.slots)
            if (!GetValue(in, slot.character) || !GetValue(in, slot.flags)) return false;
        // A row read twice would be rebuilt over slots already chosen.
        for (const GroupRecord& earlier : read.groups) {
            if (&earlier == &group) break;
            if (earlier.name == group.name) {
                in.fail("a letter row is recorded twice");
                return false;
            }
        }
        if (!GetValue(in, group.selected) || !GetValue(in, group.keyboard) || !GetValue(in, group.mask) ||
            !GetValue(in, group.alphabet))
            return false;
        // The places are 1-based, so a place equal to count is the row's last slot.
        if (group.selected > count || group.keyboard > count) {
            in.fail("a letter row's selected or keyboard slot lies beyond its slots");
            return false;
        }
        // Every slot of the row is drawn and hit-tested from its place.
        if (!kit::finite(group.position)) {
            in.fail("a letter row's place is not a finite number");
            return false;
        }
    }
    if (!GetValue(in, read.blinkTime) || !GetValue(in, read.blinkPhase) || !GetValue(in, read.active) ||
        !GetValue(in, read.keyboardGroup))
        return false;
    // The row places count through the rows as read, just as SaveSelf counted them through the
    // map.
    if (read.active > groupCount || read.keyboardGroup > groupCount) {
        in.fail("a letter row's place lies beyond the rows");
        return false;
    }
    record = std::move(read);
    return true;
}

bool cInputSymbolsManager::ReadRecord(SaveReader& in, size_t groupCount, Record& record) {
    Record read;
    if (!readOwnPart(in, groupCount, read) || !cAutoRepeater::ReadRecord(in, read.arrows)) return false;
    record = std::move(read);
    return true;
}

bool cInputSymbolsManager::LoadSelf(SaveReader& in, const cItemsLoader& loader) {
    // Everything is read into a record first: a refused record leaves the
    // rows as they were.
    Record read;
    // The record must hold exactly as many rows as the manager has built now.
    return ReadRecord(in, m_groups.size(), read) && TakeRecord(read, loader, in);
}

bool cInputSymbolsManager::TakeRecord(const Record& read, const cItemsLoader& loader, SaveReader& in) {
    // The row places were checked against the count read, which must be
    // the rows this manager holds.
    if (read.groups.size() != m_groups.size()) {
        in.fail("the letter rows' record holds " + std::to_string(read.groups.size()) + " rows, the machine " +
                std::to_string(m_groups.size()));
        return false;
    }
    cAutoRepeater arrows{kArrowDelay};
    // The arrows are the only part that can still be refused, and they are taken into a local
    // first. Once past this point nothing can fail, so a refusal leaves the manager unchanged.
    if (!arrows.TakeRecord(read.arrows, loader, in)) return false;

    m_font.setColor(read.fontColour);
    m_font.setSize(read.fontSize);
    m_gdi.SetColor(read.gdiColour);
    forgetSlots();
    for (const GroupRecord& row : read.groups) {
        // Rows are matched by name, and their slots are rebuilt with the saved characters and
        // flags, so the saved read-only and enabled state returns as it was.
        GroupInfo* group = find(row.name);
        if (group != nullptr) {
            deleteSymbols(*group);
        } else {
            group = new GroupInfo;
            m_groups[row.name] = group;
        }
        group->position = row.position;
        for (const SlotRecord& slot : row.slots) {
            auto* symbol = new cInputSymbol(' ', &m_font, &m_gdi);
            symbol->SetChar(slot.character);
            symbol->SetFlags(slot.flags);
            group->symbols.push_back(symbol);
        }
        // If several rows name a selected or keyboard slot, the last one read wins.
        if (row.selected != 0) m_selected = group->symbols[row.selected - 1];
        if (row.keyboard != 0) {
            m_keyboard.symbol = group->symbols[row.keyboard - 1];
            m_keyboard.symbolIt = group->symbols.begin() + (row.keyboard - 1);
        }
        group->mask = row.mask;
        group->alphabet = row.alphabet;
    }
    m_blinkTime = read.blinkTime;
    m_blinkPhase = read.blinkPhase;
    // Turns a 1-based place into the map entry at that position; 0 gives end().
    auto placed = [this](uint32_t place) {
        auto it = m_groups.begin();
        if (place == 0) return m_groups.end();
        std::advance(it, place - 1);
        return it;
    };
    // The map holds at least as many rows as were read, so both places
    // were checked against it.
    m_active = read.active != 0 ? placed(read.active)->second : nullptr;
    if (read.keyboardGroup != 0) {
        m_keyboard.groupIt = placed(read.keyboardGroup);
        m_keyboard.group = m_keyboard.groupIt->second;
    } else {
        m_keyboard.group = nullptr;
    }
    // A keyboard slot belongs with its row: without both there is neither.
    if (m_keyboard.group == nullptr || placeOf(m_keyboard.group->symbols, m_keyboard.symbol) == 0) {
        m_keyboard.group = nullptr;
        m_keyboard.symbol = nullptr;
    }
    m_arrows = arrows;
    return true;
}
