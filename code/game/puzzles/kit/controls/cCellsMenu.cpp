/*
 * Builds and runs one group of clickable answer cells tied to a marker item. The constructor lays
 * hidden hit boxes out in the room from the marker's place and size, Update turns a left click
 * inside one of them into the selection, and SetSelected and SetVisible move and show the marker
 * to match. The selection index and the visible and refresh flags are the state these methods
 * share. Loading reads a whole record, checks it against the cells and marker already built, and
 * then takes only the selection and the flags.
 */
#include "game/puzzles/kit/controls/cCellsMenu.h"

#include <string>
#include <utility>

#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/rooms/CRoomBase.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyItemManager.h"
#include "vorn/input/aInputServer.h"

cCellsMenu::cCellsMenu(CSpyItem* marker, int16_t dx, int16_t dy, int16_t count, CRoomBase& room, int& counter)
    : m_marker(marker) {
    // Without a marker nothing is laid out, so m_cells stays empty and neither SetSelected nor
    // Update ever finds a cell.
    if (marker == nullptr) return;
    const D3DXVECTOR2 at = marker->GetCoord();
    auto x = static_cast<int16_t>(at.x);
    auto y = static_cast<int16_t>(at.y);
    const unsigned width = marker->GetWidth();
    const unsigned height = marker->GetHeight();
    for (int16_t i = 0; i < count; ++i) {
        // The counter is raised before the name is built. With a counter of 4 on entry, the first
        // cell is named with 5, and the caller's counter ends at 4 + count.
        ++counter;
        // Hit boxes only: kept hidden so that they never stand between the
        // mouse and the room's own items.
        CSpyItem* cell = room.GetSpyItemManager().CreateEmptyItem("_cellmenu_" + itos(counter), room.GetName(),
                                                                  D3DXVECTOR2(x, y), width, height, false);
        // Linked to its object, so that it has its place and size at once.
        cell->Reset();
        m_cells.push_back(cell);
        // A negative dx or dy keeps that axis fixed. For example, a marker at (100, 50) of width
        // 40 with dx 10 and dy -1 gives cells at x 100, 150 and 200, all on y 50. With both
        // negative, every cell lies on the marker.
        if (dx >= 0) x = static_cast<int16_t>(x + static_cast<int>(width) + dx);
        if (dy >= 0) y = static_cast<int16_t>(y + static_cast<int>(height) + dy);
    }
}

void cCellsMenu::SetSelected(int16_t index) {
    m_selected = index;
    if (m_marker == nullptr || m_cells.empty()) return;
    if (index == -1) {
        if (m_cells.front() != nullptr) m_marker->SetCoord(m_cells.front()->GetCoord());
        m_marker->SetVisible(false);
        return;
    }
    // Any other out-of-range index, or a null cell, keeps only m_selected and leaves the marker
    // where it was.
    if (index < 0 || static_cast<size_t>(index) >= m_cells.size() || m_cells[index] == nullptr) return;
    m_marker->SetCoord(m_cells[index]->GetCoord());
    m_marker->SetVisible(true);
}

void cCellsMenu::SetVisible(bool visible) {
    m_visible = visible;
    if (m_marker != nullptr) m_marker->SetVisible(visible && m_selected != -1);
}

void cCellsMenu::Update() {
    // The refresh applies the stored visibility to the marker again and uses up the frame, so a
    // click in that frame is not read.
    if (m_refreshPending) {
        SetVisible(m_visible);
        m_refreshPending = false;
        return;
    }
    const aInputServer* input = aInputServer::GetInstance();
    if (!m_visible || input == nullptr || !input->isMouseButtonDownNow(0)) return;
    int mx = 0, my = 0;
    input->getMouseCursorPos(mx, my);
    // Cells are tested in index order, so where they overlap the lowest index wins. The marker is
    // shown even if a -1 selection had hidden it.
    for (size_t i = 0; i < m_cells.size(); ++i) {
        CSpyItem* cell = m_cells[i];
        if (cell == nullptr || !GetRect(*cell).isPointInRect(static_cast<short>(mx), static_cast<short>(my))) continue;
        m_selected = static_cast<int16_t>(i);
        if (m_marker != nullptr) {
            m_marker->SetCoord(cell->GetCoord());
            m_marker->SetVisible(true);
        }
        return;
    }
}

// ---- the record

bool cCellsMenu::ReadRecord(SaveReader& in, Record& record) {
    // Fields are read into a local record in SaveSelf's order, so a short read leaves the caller's
    // record untouched.
    Record read;
    if (!GetListValues(in, read.cells) || !GetValue(in, read.marker) || !GetValue(in, read.selected) ||
        !GetValue(in, read.visible) || !GetValue(in, read.refreshPending))
        return false;
    record = std::move(read);
    return true;
}

void cCellsMenu::SaveSelf(SaveWriter& out, const cItemsSaver& saver) const {
    saver.PutValue(out, m_cells);
    saver.PutValue(out, m_marker);
    saver.PutValue(out, m_selected);
    saver.PutValue(out, m_visible);
    saver.PutValue(out, m_refreshPending);
}

bool cCellsMenu::LoadSelf(SaveReader& in, const cItemsLoader& loader) {
    Record read;
    return ReadRecord(in, read) && TakeRecord(read, loader, in);
}

bool cCellsMenu::CheckRecord(const Record& record, const cItemsLoader& loader, SaveReader& in) const {
    // The cells were made by this menu when the room was built: a record
    // of others would select items the menu does not own.
    bool own = record.cells.size() == m_cells.size();
    // Each stored name is looked up, and it must give the very item pointer held at the same
    // position.
    for (size_t i = 0; own && i < m_cells.size(); ++i) own = loader.Find(record.cells[i]) == m_cells[i];
    if (!own) {
        in.fail("an answer-cell group's cells are not those of the group built");
        return false;
    }
    if (loader.Find(record.marker) != m_marker) {
        in.fail("an answer-cell group's marker is not the group's own");
        return false;
    }
    if (record.selected < -1 || record.selected >= static_cast<int>(m_cells.size())) {
        in.fail("an answer-cell group's selection " + std::to_string(record.selected) + " is outside its " +
                std::to_string(m_cells.size()) + " cells");
        return false;
    }
    return true;
}

bool cCellsMenu::TakeRecord(const Record& record, const cItemsLoader& loader, SaveReader& in) {
    // Cells and marker are never replaced. Only the selection and the flags come from the record,
    // once CheckRecord has passed.
    if (!CheckRecord(record, loader, in)) return false;
    m_selected = record.selected;
    m_visible = record.visible;
    m_refreshPending = record.refreshPending;
    return true;
}
