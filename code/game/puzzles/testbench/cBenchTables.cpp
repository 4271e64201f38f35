/*
 * Builds, hides and hit-tests the two tables of tick cells, and checks that the rows of tested
 * bottles show their ticks. Build reads one settings section and lays out a grid of cell places
 * starting at the cell item's own place. It then clones one tick per row onto column 0, and writes
 * to its outputs and to m_cell only after every check has passed. Hit depends on m_cell, so it
 * finds nothing before a successful Build or after Clear. Ticked and TestedRowsTicked are static
 * and read only the lines passed to them.
 */
#include "game/puzzles/testbench/cBenchTables.h"

#include <algorithm>
#include <utility>

#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/puzzles/kit/common/cPuzzleSettings.h"
#include "game/puzzles/kit/common/cReSizeAndZoomAdapter.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyItemManager.h"

void cBenchTables::Clear() {
    m_colorCells.clear();
    m_effectCells.clear();
    m_colorRows.clear();
    m_effectRows.clear();
    m_colorTickNames.clear();
    m_effectTickNames.clear();
    m_cell = nullptr;
}

std::string cBenchTables::Build(cPuzzleSettings& settings, const std::string& section, CSpyItemManager& items,
                                size_t rows, Cells& positions, std::list<std::string>& tickNames,
                                std::vector<Line>& lines) {
    // The section has to be entered first, because the GetString, GetInt and GetFloat calls below
    // read from whichever section is current.
    if (!settings.TryGoSection(section)) return "no section [" + section + "]";
    const std::string cellName = settings.GetString("cell");
    CSpyItem* cell = cellName.empty() ? nullptr : items.FindItem(cellName);
    if (cell == nullptr) return "section [" + section + "]: cell item \"" + cellName + "\" is missing";
    // The size, place and colour below are read only after Reset, so the grid starts from the
    // cell's reset state.
    cell->Reset();
    const int cols = settings.GetInt("cols");
    const float dx = settings.GetFloat("dx");
    const float dy = settings.GetFloat("dy");
    if (cols < 1) return "section [" + section + "]: \"cols\" is " + std::to_string(cols) + ", below 1";
    if (cols > kMaxColumns)
        return "section [" + section + "]: \"cols\" is " + std::to_string(cols) + ", above " +
               std::to_string(kMaxColumns);
    const float width = static_cast<float>(cell->GetWidth());
    const float height = static_cast<float>(cell->GetHeight());
    const D3DXVECTOR2 start = cell->GetCoord();
    const unsigned int colour = cell->GetColor();

    // Example: with start (100, 50), width 20, dx 4, height 10 and dy 2, row 0 sits at x 100, 124,
    // 148 and so on at y 50, and row 1 repeats those x values at y 62.
    Cells cells(rows, std::vector<D3DXVECTOR2>());
    D3DXVECTOR2 at = start;
    bool placed = true;
    for (auto& row : cells) {
        row.resize(static_cast<size_t>(cols));
        at.x = start.x;
        for (D3DXVECTOR2& position : row) {
            position = at;
            // Once any place falls outside the scene, placed stays false; the loop still finishes
            // and the whole build is refused after it.
            placed = placed && kit::inScene(position);
            at.x += width + dx;
        }
        at.y += height + dy;
    }
    // A tick goes onto its cell: the cell must be a place a scene holds.
    if (!placed) return "section [" + section + "]: \"dx\" or \"dy\" places a cell beyond -32768..32767";
    // Nothing outside this method has changed before this point, so each earlier return leaves the
    // table's cells, names and lines as they were.
    m_cell = cell;
    positions = std::move(cells);
    lines.assign(rows, Line());
    tickNames.clear();
    for (size_t r = 0; r < rows; ++r) {
        const std::string name = cell->GetName() + itos(static_cast<double>(r));
        tickNames.push_back(name);
        // Each tick is cloned onto its row's first cell with the cell's colour, and column 0 is
        // recorded as chosen.
        lines[r].tick = items.CloneItem(cell->GetName(), name, &positions[r][0], &colour);
        lines[r].column = 0;
    }
    return "";
}

void cBenchTables::HideTicks() {
    for (std::vector<Line>* rows : {&m_colorRows, &m_effectRows})
        for (Line& line : *rows) {
            if (line.tick != nullptr) line.tick->SetVisible(false);
            // A column of -1 makes Ticked false even if the tick were shown again.
            line.column = -1;
        }
}

bool cBenchTables::Hit(const Cells& positions, size_t rows, const cReSizeAndZoomAdapter& adapter, int x, int y,
                       size_t& row, size_t& column, D3DXVECTOR2& at) const {
    if (m_cell == nullptr) return false;
    const float width = static_cast<float>(m_cell->GetWidth());
    const float height = static_cast<float>(m_cell->GetHeight());
    // When the caller passes fewer rows than positions holds, the extra rows are never tested.
    for (size_t r = 0; r < positions.size() && r < rows; ++r)
        for (size_t c = 0; c < positions[r].size(); ++c) {
            const D3DXVECTOR2 place = adapter.ToScreen(positions[r][c]);
            // The cell's rectangle is widened by 5 on each side. Example: a 20 by 10 cell placed
            // at (100, 50) on screen is tested as the rectangle from (95, 45) of size 30 by 20.
            if (!isPointInRect(place.x - 5, place.y - 5, width + 10, height + 10, static_cast<float>(x),
                               static_cast<float>(y)))
                continue;
            // The first cell found in row-major order wins; when nothing is hit the outputs are
            // left untouched.
            row = r;
            column = c;
            at = place;
            return true;
        }
    return false;
}

bool cBenchTables::Ticked(const Line& line) { return line.tick != nullptr && line.tick->IsVisible() && line.column != -1; }

bool cBenchTables::TestedRowsTicked(const std::vector<Line>& lines, const std::list<std::string>& screenOrder,
                                    const std::list<CSpyItem*>& tested) {
    size_t i = 0;
    // The i-th name in the screen order belongs to lines[i], and the walk stops at whichever of
    // the two runs out first.
    for (auto name = screenOrder.begin(); name != screenOrder.end() && i < lines.size(); ++name, ++i) {
        const bool done = std::any_of(tested.begin(), tested.end(),
                                      [&](const CSpyItem* item) { return item->GetName() == *name; });
        // Only the rows of tested bottles are checked, and only for a tick that exists and is
        // visible, not for a chosen column. With no tested bottles the result is true.
        if (done && (lines[i].tick == nullptr || !lines[i].tick->IsVisible())) return false;
    }
    return true;
}
