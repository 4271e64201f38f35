/*
 * Maps picture rectangles and screen points onto the path engine's grid of fixed-size cells, and
 * back. CellRange turns a rectangle into a start cell and a count of whole columns and rows.
 * FillMapRect, GetMapRect and SetMapRect walk that range to close, copy or restore cells through
 * the engine. RenderMap and EditorStep serve map editing: the first draws the closed cells, the
 * second changes the cells under the mouse and writes the map file. The rectangle methods and
 * RenderMap do nothing until Init has given an engine and two nonzero cell sizes; EditorStep needs
 * only the engine.
 */
#include "game/puzzles/kit/paths/cMapBuilder.h"

#include <algorithm>

#include "game/puzzles/kit/paths/CPathEngine.h"
#include "game/puzzles/kit/common/cReSizeAndZoomAdapter.h"
#include "vorn/input/aInputServer.h"

namespace {

// The cell holding picture coordinate v; a point left of or above the
// picture lies in a cell before the first.
int64_t cellOf(int64_t v, int64_t size) { return v >= 0 ? v / size : -((-v + size - 1) / size); }

}  // namespace

// The start cell floors the corner and the counts drop partial cells. With 16-pixel cells, x = 20
// gives column 1 and x = -1 gives column -1. A width of 40 gives 2 columns (cells 1 and 2, pixels
// 16 to 47), though the rectangle reaches pixel 59.
cMapBuilder::Range cMapBuilder::CellRange(const aRect& rect) const {
    const int64_t w = m_cellWidth;
    const int64_t h = m_cellHeight;
    return Range{cellOf(rect.x, w), cellOf(rect.y, h), rect.w / w, rect.h / h};
}

void cMapBuilder::FillMapRect(const aRect& rect, bool closed) {
    if (!Usable()) return;
    const Range range = CellRange(rect);
    for (int64_t i = 0; i < range.columns; ++i)
        for (int64_t j = 0; j < range.rows; ++j) {
            // Cells beyond the map are skipped by the engine.
            const auto x = static_cast<int32_t>(range.column + i);
            const auto y = static_cast<int32_t>(range.row + j);
            if (closed)
                m_engine->SetCellStateClosed(x, y);
            else
                m_engine->SetCellStateOpen(x, y);
        }
}

void cMapBuilder::GetMapRect(CellTable& table, const aRect& rect) const {
    if (!Usable()) return;
    const Range range = CellRange(rect);
    // The table is sized to the whole range and filled closed first. Cells at negative indices or
    // off the map keep kClosed, and the table's shape always matches the range that SetMapRect
    // later clips against.
    table.assign(static_cast<size_t>(range.columns), std::vector<uint8_t>(static_cast<size_t>(range.rows), CPathEngine::kClosed));
    for (int64_t i = 0; i < range.columns; ++i)
        for (int64_t j = 0; j < range.rows; ++j) {
            const int64_t x = range.column + i;
            const int64_t y = range.row + j;
            if (x >= 0 && y >= 0 && m_engine->IsPointInMap(static_cast<int32_t>(x), static_cast<int32_t>(y)))
                table[static_cast<size_t>(i)][static_cast<size_t>(j)] =
                    m_engine->GetCellValue(static_cast<int32_t>(x), static_cast<int32_t>(y));
        }
}

void cMapBuilder::SetMapRect(const CellTable& table, const aRect& rect) {
    if (!Usable()) return;
    // A figure's frames differ in size by pose: the table handed back may
    // be smaller than the rectangle now covers.
    const Range range = CellRange(rect);
    // Each count is the smaller of the rectangle's and the table's, column by column. A table from
    // a smaller frame leaves the rest of the rectangle untouched, and one from a larger frame
    // writes only the part the rectangle now covers.
    const int64_t columns = std::min<int64_t>(range.columns, static_cast<int64_t>(table.size()));
    for (int64_t i = 0; i < columns; ++i) {
        const std::vector<uint8_t>& column = table[static_cast<size_t>(i)];
        const int64_t rows = std::min<int64_t>(range.rows, static_cast<int64_t>(column.size()));
        for (int64_t j = 0; j < rows; ++j) {
            const int64_t x = range.column + i;
            const int64_t y = range.row + j;
            if (x >= 0 && y >= 0 && m_engine->IsPointInMap(static_cast<int32_t>(x), static_cast<int32_t>(y)))
                m_engine->SetCellValue(static_cast<int32_t>(x), static_cast<int32_t>(y), column[static_cast<size_t>(j)]);
        }
    }
}

void cMapBuilder::RenderMap(const D3DXVECTOR2& position, const D3DXVECTOR2& zoom) {
    if (!Usable()) return;
    // One cell's side on screen: with 16-pixel cells and zoom 2 each rectangle is 32 pixels, and
    // cell (3, 1) is drawn at position + (96, 32).
    const float w = zoom.x * static_cast<float>(m_cellWidth);
    const float h = zoom.y * static_cast<float>(m_cellHeight);
    const uint32_t width = m_engine->GetWidth();
    const uint32_t height = m_engine->GetHeight();
    for (uint32_t x = 0; x < width; ++x)
        for (uint32_t y = 0; y < height; ++y)
            if (!m_engine->GetCellState(static_cast<int32_t>(x), static_cast<int32_t>(y)))
                Rect(position.x + static_cast<float>(x) * w, position.y + static_cast<float>(y) * h, w, h, true);
}

POINT cMapBuilder::ScreenToMap(const cReSizeAndZoomAdapter& adapter, const D3DXVECTOR2& screen) const {
    const D3DXVECTOR2 p = adapter.FromScreen(screen);
    // The largest float below 2^31: anything from it up is no int.
    const auto cell = [](float v, uint32_t size) {
        // !(v > 0) also catches NaN. For example p.x = 100 with 16-pixel cells gives 6.25,
        // truncated to column 6.
        if (!(v > 0) || size == 0) return 0;
        const float c = v / static_cast<float>(size);
        return c < 2147483520.0f ? static_cast<int32_t>(c) : INT32_MAX;
    };
    return POINT{cell(p.x, m_cellWidth), cell(p.y, m_cellHeight)};
}

D3DXVECTOR2 cMapBuilder::MapToScreen(const cReSizeAndZoomAdapter& adapter, const POINT& cell) const {
    return adapter.ToScreen(D3DXVECTOR2(static_cast<float>(cell.x) * static_cast<float>(m_cellWidth),
                                        static_cast<float>(cell.y) * static_cast<float>(m_cellHeight)));
}

void cMapBuilder::EditorStep(const cReSizeAndZoomAdapter& adapter, int brush, const std::string& mapFile) {
    if (m_engine == nullptr) return;
    const aInputServer* input = aInputServer::GetInstance();
    if (input == nullptr) return;
    // Cells change on every frame the button stays down, so dragging paints a stroke.
    if (input->isMouseButtonPressed(1)) {
        int x = 0;
        int y = 0;
        input->getMouseCursorPos(x, y);
        const POINT cell = ScreenToMap(adapter, D3DXVECTOR2(static_cast<float>(x), static_cast<float>(y)));
        const bool open = input->isKeyPressed(kKeyShift);
        // The offsets run in int64 so that cell.x + dx cannot overflow near INT32_MAX. With brush
        // 1 the square is the 3 by 3 cells around the cursor; a negative brush changes nothing.
        for (int64_t dx = -brush; dx <= brush; ++dx)
            for (int64_t dy = -brush; dy <= brush; ++dy) {
                // A cell past the int range lies in no map.
                const int64_t cx = cell.x + dx;
                const int64_t cy = cell.y + dy;
                if (cx < 0 || cy < 0 || cx > INT32_MAX || cy > INT32_MAX) continue;
                if (open)
                    m_engine->SetCellStateOpen(static_cast<int32_t>(cx), static_cast<int32_t>(cy));
                else
                    m_engine->SetCellStateClosed(static_cast<int32_t>(cx), static_cast<int32_t>(cy));
            }
    }
    // The write is checked after painting, so cells changed on this frame are in the file.
    if (input->isKeyUpNow(kKeyF4)) m_engine->SavePathMap(mapFile);
}

std::string cMapBuilder::MapFilePath(const std::string& folder, const std::string& name) {
    // ("maps", "a.map") gives "maps/a.map"; "maps/" and "C:" take the name directly, giving
    // "maps/a.map" and "C:a.map"; an empty folder gives just "a.map".
    if (folder.empty() || folder.back() == '/' || folder.back() == ':') return folder + name;
    return folder + "/" + name;
}
