/*
 * Keeps one personage's inventory strip: an ordered list of items, of which a window of whole
 * cells starting at m_firstVisible is placed and drawn in the panel's area. OneTimeInit must come
 * first, because it sets the area, the cell count and the panel that every other method reads.
 * Every change to the list or the window goes through RecalcView, which clamps the window and sets
 * each shown item's position and the panel's arrows. FrameMove steps the arrow scrolling and eases
 * m_scrollOffset back to zero, so items slide one cell at a time. The save holds the items' full
 * names, which are resolved again through the room finder on load.
 */
#include "game/rooms/CInventory.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "device/D3DXVECTOR2.h"
#include "game/resources/CResManager.h"
#include "game/rooms/CInventoryPanel.h"
#include "game/save/SaveValues.h"
#include "game/scene/CRoomItemsFinder.h"
#include "game/scene/CSpyItem.h"
#include "vorn/audio/aSound.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gfx/aImage.h"
#include "vorn/kernel/aLog.h"

namespace {

// A stored scroll offset is believed only within one cell's pitch: the
// strip is never scrolled further, and the offset moves the items' x.
constexpr float kMaxStoredOffset = static_cast<float>(CInventory::kCellPitch);

// Entity names are this prefix followed by the personage's name; PersonageName strips the prefix
// back off.
const std::string kEntityPrefix = "Inventory : ";

// An item's x as a whole pixel, truncated; an x that no int16 screen
// position can hold is kept to that range (a float out of the range of the
// integer it is turned into is undefined).
int pixelX(float x) {
    if (!std::isfinite(x)) return 0;
    // Example: 40000.5 gives 32767, and -1.7 truncates toward zero to -1.
    return static_cast<int>(std::clamp(x, -32768.0f, 32767.0f));
}

}  // namespace

void CInventory::OneTimeInit(const std::string& personageName, CInventoryPanel* panel, CRoomItemsFinder* rooms) {
    SetEntityName(kEntityPrefix + personageName);
    m_panel = panel;
    m_rooms = rooms;
    m_area = panel != nullptr ? panel->GetInventoryArea() : aRect(0, 0, 0, 0);

    // Signed: an area narrower than the margins has no cell at all.
    const int inner = static_cast<int>(m_area.w) - 4;
    // Example with a 300-pixel area and a pitch of 60: inner is 296, which gives 4 cells and 56
    // spare pixels, so the first cell starts 3 + 28 pixels in.
    m_cellCount = inner >= kCellPitch ? inner / kCellPitch : 0;
    const int remainder = inner >= 0 ? inner % kCellPitch : 0;
    // The cells are centred in the area.
    m_firstCellX = m_area.x + 3 + static_cast<int>(remainder * 0.5);
    if (m_cellCount == 0)
        a_log("CInventory::OneTimeInit(). Inventory area of '%s' is %u pixels wide: no whole cell, no item is drawn",
              personageName.c_str(), unsigned(m_area.w));

    // Without a resource manager, the sounds and the shadow are not looked up.
    if (CResManager* res = CResManager::getSingletonPtr()) {
        m_putSound = res->GetSound("inventory_item_put", "");
        m_takeSound = res->GetSound("inventory_item_take", "");
        // Looked up here, once: a missing picture is logged once, not at
        // every draw.
        m_shadow = res->GetImage("Inventory_shadow", "GamePanel");
    }
}

std::string CInventory::PersonageName() const {
    const std::string& name = GetEntityName();
    // A name without the prefix is returned whole.
    return name.compare(0, kEntityPrefix.size(), kEntityPrefix) == 0 ? name.substr(kEntityPrefix.size()) : name;
}

void CInventory::Reset() {
    m_items.clear();
    m_firstVisible = 0;
    m_scrollOffset = 0;
    // With no items, RecalcView hides both arrows.
    RecalcView();
}

void CInventory::Enable(bool enable) {
    if (m_panel == nullptr) return;
    m_panel->SetInventoryEnable(enable);
    if (enable) {
        RecalcView();
    } else {
        m_panel->SetVisibleLeftArrow(false);
        m_panel->SetVisibleRightArrow(false);
    }
}

void CInventory::AddItem(CSpyItem* item) {
    if (item == nullptr) return;
    item->SetPlaceInInventory(true);
    m_items.push_back(item);
    const size_t count = m_items.size();
    // Scrolls so that the new last item is in the window. Example: with 5 cells, 7 items after the
    // push and firstVisible 0, firstVisible becomes 2, showing items 2 to 6.
    if (m_cellCount > 0 && m_firstVisible + static_cast<size_t>(m_cellCount) < count)
        m_firstVisible = static_cast<uint32_t>(count - static_cast<size_t>(m_cellCount));
    // No slide is shown: the window jumps.
    m_scrollOffset = 0;
    RecalcView();
}

bool CInventory::InsertItem(int x, int y, CSpyItem* item) {
    // On a refusal the item is left untouched and no sound plays.
    if (item == nullptr || !IsMouseOverInventory(x, y)) return false;
    item->SetPlaceInInventory(true);
    int cell = 0;
    // A drop in the left margin goes to cell 0, and one in the right margin goes to m_cellCount,
    // one past the last cell.
    if (x < m_area.x + 3)
        cell = 0;
    else if (x > m_area.x + static_cast<int>(m_area.w) - 3)
        cell = m_cellCount;
    else
        cell = (x - m_area.x - 3) / kCellPitch;
    // Example: firstVisible 2 and cell 1 insert at index 3, before the item shown there; an index
    // at or past the end appends instead.
    const size_t index = static_cast<size_t>(cell) + m_firstVisible;
    if (index < m_items.size())
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), item);
    else
        m_items.push_back(item);
    m_scrollOffset = 0;
    RecalcView();
    if (m_putSound != nullptr) m_putSound->play(false);
    return true;
}

CSpyItem* CInventory::AttemptPickItem(int x, int y) {
    if (!IsMouseOverInventory(x, y)) return nullptr;
    // Only the visible window is hit-tested, using the item's own x and width with the strip's
    // full top and height.
    const size_t end = std::min(m_items.size(), static_cast<size_t>(m_firstVisible) + static_cast<size_t>(m_cellCount));
    for (size_t i = m_firstVisible; i < end; ++i) {
        CSpyItem* item = m_items[i];
        const int left = pixelX(item->GetCoord().x);
        const int top = m_area.y;
        if (x >= left && x < left + static_cast<int>(item->GetWidth()) && y >= top &&
            y < top + static_cast<int>(m_area.h)) {
            // The item is removed and the window recomputed before the item is returned.
            m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
            RecalcView();
            if (m_takeSound != nullptr) m_takeSound->play(false);
            return item;
        }
    }
    return nullptr;
}

CSpyItem* CInventory::PopItem(const std::string& name) {
    // The first item with that name is taken out, with no hit test and no sound.
    const auto it =
        std::find_if(m_items.begin(), m_items.end(), [&name](const CSpyItem* item) { return item->GetName() == name; });
    if (it == m_items.end()) return nullptr;
    CSpyItem* item = *it;
    m_items.erase(it);
    RecalcView();
    return item;
}

CSpyItem* CInventory::GetItem(const std::string& name) const {
    for (CSpyItem* item : m_items)
        if (item->GetName() == name) return item;
    return nullptr;
}

bool CInventory::IsItemExist(const std::string& name) const { return GetItem(name) != nullptr; }

bool CInventory::IsMouseOverInventory(int x, int y) const {
    // The test is half-open: the right and bottom edges count as outside.
    return x >= m_area.x && x < m_area.x + static_cast<int>(m_area.w) && y >= m_area.y &&
           y < m_area.y + static_cast<int>(m_area.h);
}

void CInventory::FrameMove(float dt) {
    for (CSpyItem* item : m_items) item->FrameMoveForInventoryForm(dt);

    if (m_panel != nullptr && m_cellCount > 0) {
        // The arrow state is read every frame, so each frame that reports it moves the window one
        // more item and adds one more pitch to the offset.
        const int state = m_panel->GetState();
        if (state == CInventoryPanel::kStateArrowLeft && m_firstVisible > 0) {
            --m_firstVisible;
            // Going left, the items start one pitch to the left of their cells and slide right as
            // the offset returns to zero; going right is the reverse.
            m_scrollOffset -= kCellPitch;
            RecalcView();
        } else if (state == CInventoryPanel::kStateArrowRight &&
                   m_firstVisible + static_cast<size_t>(m_cellCount) < m_items.size()) {
            ++m_firstVisible;
            m_scrollOffset += kCellPitch;
            RecalcView();
        }
    }

    if (m_scrollOffset != 0) {
        // The offset moves toward zero by kSlideSpeed times dt and is clamped there, so it never
        // passes zero.
        const float step = kSlideSpeed * dt;
        if (m_scrollOffset > 0)
            m_scrollOffset = std::max(0.0f, m_scrollOffset - step);
        else
            m_scrollOffset = std::min(0.0f, m_scrollOffset + step);
        RecalcView();
    }
}

void CInventory::RecalcView() {
    const size_t count = m_items.size();
    const size_t cells = static_cast<size_t>(m_cellCount);
    if (cells == 0) {
        // Without a cell nothing is placed or drawn, and nothing scrolls.
        m_firstVisible = 0;
        m_firstDrawn = m_endDrawn = 0;
    } else {
        // Scrolled to the right end, the strip may keep one empty cell.
        if (m_firstVisible + cells > count + 1) m_firstVisible = count >= cells ? uint32_t(count - cells) : 0;
        float x = static_cast<float>(m_firstCellX) + m_scrollOffset;
        m_firstDrawn = m_firstVisible;
        // The item sliding out at the left is still drawn.
        if (m_scrollOffset > 0 && m_firstDrawn > 0) {
            --m_firstDrawn;
            x -= kCellPitch;
        }
        // And so is the one sliding out at the right.
        m_endDrawn = std::min(count, m_firstVisible + cells + (m_scrollOffset != 0 ? 1 : 0));
        for (size_t i = m_firstDrawn; i < m_endDrawn; ++i) {
            CSpyItem* item = m_items[i];
            const int free = static_cast<int>(m_area.h) - static_cast<int>(item->GetHeight());
            // Rounded down, also when the item is taller than the strip.
            const int dy = free >= 0 ? free / 2 : -((-free + 1) / 2);
            item->SetCoord(D3DXVECTOR2(x, static_cast<float>(m_area.y + dy)));
            x += kCellPitch;
        }
    }
    if (m_panel != nullptr) {
        m_panel->SetVisibleLeftArrow(m_firstVisible != 0);
        // The right arrow shows only while some items lie past the window.
        m_panel->SetVisibleRightArrow(cells > 0 && m_firstVisible + cells < count);
    }
}

void CInventory::Render() {
    aGraphServer* graph = aGraphServer::GetInstance();
    if (graph == nullptr) return;
    // The caller's clip region is put back after the items are drawn.
    const aRect saved = graph->getClipRegion();
    const size_t end = std::min(m_endDrawn, m_items.size());
    for (size_t i = m_firstDrawn; i < end; ++i) {
        CSpyItem* item = m_items[i];
        // pixelX keeps x within the short range, so the cast keeps its value.
        const aRect cell(static_cast<short>(pixelX(item->GetCoord().x)), m_area.y, kCellWidth, m_area.h);
        // Each item is cut to its kCellWidth cell at its own x and to the area, so an item sliding
        // past either end is cut at the strip's edge.
        const aRect clip = m_area.Intersection(cell);
        // Nothing of an item whose cell lies outside the area can show.
        if (clip.w == 0 || clip.h == 0) continue;
        graph->setClipRegion(clip);
        item->RenderInInventoryForm();
    }
    graph->setClipRegion(saved);
    // The shadow is drawn over the items after the clip is restored, at the area's corner.
    if (m_shadow != nullptr) m_shadow->draw(m_area.x, m_area.y, 0xFFFFFFFF);
}

void CInventory::SaveSelf(SaveLoadSystem*, SaveWriter& out) {
    const uint32_t count = static_cast<uint32_t>(m_items.size());
    // The count is written alongside the names so that ReadRecord can check the list against it;
    // ReadRecord reads these four values in this order.
    PutValue(out, count);
    std::vector<std::string> names;
    names.reserve(m_items.size());
    for (const CSpyItem* item : m_items) names.push_back(item->GetFullName());
    PutListValues(out, names);
    PutValue(out, m_firstVisible);
    PutValue(out, m_scrollOffset);
}

bool CInventory::ReadRecord(SaveReader& in, const std::string& personageName, Record& record) {
    Record read;
    // Everything is read into a local record, and the caller's record is replaced only when all
    // fields read and agree.
    if (!(GetValue(in, read.count) && GetListValues(in, read.fullNames) && GetValue(in, read.firstVisible) &&
          GetValue(in, read.scrollOffset)))
        return false;
    if (read.fullNames.size() != read.count) {
        // A mismatch marks the reader as failed with this message.
        in.fail("inventory of '" + personageName + "': item count " + std::to_string(read.count) +
                " differs from the name list's count " + std::to_string(read.fullNames.size()));
        return false;
    }
    record = std::move(read);
    return true;
}

bool CInventory::IsUsableScrollOffset(float offset) {
    // Example: NaN, infinity, or an offset of more than one pitch either way is refused.
    return std::isfinite(offset) && std::fabs(offset) <= kMaxStoredOffset;
}

void CInventory::LoadSelf(SaveLoadSystem*, SaveReader& in) {
    Record record;
    // A record that fails to read leaves the current items and window unchanged.
    if (!ReadRecord(in, PersonageName(), record)) return;

    m_items.clear();
    if (m_rooms != nullptr) {
        for (const std::string& fullName : record.fullNames) {
            std::string room, name;
            CRoomItemsFinder::ExtractRoomAndItemNames(fullName, room, name);
            // Names whose room or item is not found are dropped; with no room finder, every name
            // is dropped.
            if (CSpyItem* item = m_rooms->GetItemFromRoom(room, name)) m_items.push_back(item);
        }
    }
    // Example: 6 names saved and 4 found log 2 as not found.
    if (m_items.size() < record.count)
        a_log("CInventory::LoadSelf(). Not found %u saved item(s)!", unsigned(record.count - m_items.size()));

    // The offset feeds the items' integer x.
    m_firstVisible = record.firstVisible;
    m_scrollOffset = IsUsableScrollOffset(record.scrollOffset) ? record.scrollOffset : 0;
    // A window starting past the loaded items goes back to the start, unscrolled, and RecalcView
    // clamps it further.
    if (m_firstVisible >= m_items.size()) {
        m_firstVisible = 0;
        m_scrollOffset = 0;
    }
    RecalcView();
}
