#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "device/D3DXVECTOR2.h"
#include "vorn/gfx/aGDI.h"
#include "vorn/kernel/a_types.h"
#include "vorn/kernel/aRect.h"

class CPathEngine;
class cReSizeAndZoomAdapter;

// Lays a path grid over a room picture: every cell covers a fixed number of
// picture pixels. Turns picture rectangles into runs of cells, to close the
// cells under a standing unit or a shut gate, to copy cells away and put
// them back, and draws the closed cells for map editing.
//
// The cells of a rectangle start at the cell holding its top-left corner
// and are counted from its size alone: a rectangle covers width / cell
// width whole columns and height / cell height whole rows, so one narrower
// than a cell covers none.
//
// Nothing happens while no engine has been given, nor while a cell size is
// 0 (no cell could be found).
//
// The maze rooms also turn screen points into cells and back through it,
// each with its own coordinate adapter, and run its map editor step.
class cMapBuilder : public aGDI {
public:
    // Columns of cell bytes: table[i][j] is the cell i columns right of and
    // j rows below the first cell of a rectangle.
    using CellTable = std::vector<std::vector<uint8_t>>;

    // The largest cell side a maze room takes, in picture pixels.
    static constexpr int32_t kMaxCellSize = 256;
    // The first size is the height of a row, the second the width of a column.
    void Init(CPathEngine* engine, uint32_t cellHeight, uint32_t cellWidth) {
        m_engine = engine;
        m_cellHeight = cellHeight;
        m_cellWidth = cellWidth;
    }
    uint32_t GetCellWidth() const { return m_cellWidth; }
    uint32_t GetCellHeight() const { return m_cellHeight; }
    CPathEngine* GetEngine() const { return m_engine; }

    // Closes or opens every cell of the rectangle that lies in the map.
    void FillMapRect(const aRect& rect, bool closed);
    // The rectangle's cells into the table; a cell beyond the map reads as
    // closed.
    void GetMapRect(CellTable& table, const aRect& rect) const;
    // The table back over the rectangle's cells: only the cells that the
    // table, the rectangle and the map all hold are written.
    void SetMapRect(const CellTable& table, const aRect& rect);
    // Every closed cell as a filled rectangle in the drawing colour, cells
    // scaled by the zoom and placed from the position.
    void RenderMap(const D3DXVECTOR2& position, const D3DXVECTOR2& zoom);

    // The cell under a screen point: the adapter turns it into a picture
    // point, and a point left of or above the picture counts as the first
    // column or row. A point beyond every cell (or no number) gives a cell
    // no map holds; without a cell size, (0, 0).
    POINT ScreenToMap(const cReSizeAndZoomAdapter& adapter, const D3DXVECTOR2& screen) const;
    // The top-left corner of a cell, in screen pixels.
    D3DXVECTOR2 MapToScreen(const cReSizeAndZoomAdapter& adapter, const POINT& cell) const;

    // The editor's keys: Shift opens instead of closing, the release of F4
    // writes the map.
    static constexpr int kKeyShift = 56;
    static constexpr int kKeyF4 = 118;
    // One frame of the map editor, read from the input server: while the
    // right button is held, the square of 2 * brush + 1 cells centred on the
    // cell under the mouse is closed (opened while Shift is held); the
    // release of F4 writes the map to `mapFile`.
    void EditorStep(const cReSizeAndZoomAdapter& adapter, int brush, const std::string& mapFile);

    // The path of a room's map file `name` in its folder.
    static std::string MapFilePath(const std::string& folder, const std::string& name);

private:
    struct Range {
        int64_t column;
        int64_t row;
        int64_t columns;
        int64_t rows;
    };
    bool Usable() const { return m_engine != nullptr && m_cellWidth > 0 && m_cellHeight > 0; }
    Range CellRange(const aRect& rect) const;

    CPathEngine* m_engine = nullptr;
    uint32_t m_cellHeight = 0;
    uint32_t m_cellWidth = 0;
};
