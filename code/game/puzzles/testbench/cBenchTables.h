#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "device/D3DXVECTOR2.h"
#include "game/puzzles/testbench/cTestBenchRecord.h"

class CSpyItem;
class CSpyItemManager;
class cPuzzleSettings;
class cReSizeAndZoomAdapter;

// The test bench's computer screen: two tables of tick cells with one row
// per bottle of the screen order, the columns of the colour table being the
// colours and those of the effect table the effects. Each row has a tick, a
// clone of its table's cell item, shown on the column the player chose. The
// tables hold the cells (in the picture's points), the ticks and the chosen
// columns; which bottles are tested, and what each should show, is the
// bench's.
class cBenchTables {
public:
    using Cells = cTestBenchRecord::Cells;
    struct Line {
        CSpyItem* tick = nullptr;
        int32_t column = -1;
    };
    // The columns a table may have.
    static constexpr int kMaxColumns = 64;

    Cells& ColorCells() { return m_colorCells; }
    Cells& EffectCells() { return m_effectCells; }
    const Cells& ColorCells() const { return m_colorCells; }
    const Cells& EffectCells() const { return m_effectCells; }
    std::vector<Line>& ColorRows() { return m_colorRows; }
    std::vector<Line>& EffectRows() { return m_effectRows; }
    const std::vector<Line>& ColorRows() const { return m_colorRows; }
    const std::vector<Line>& EffectRows() const { return m_effectRows; }
    std::list<std::string>& ColorTickNames() { return m_colorTickNames; }
    std::list<std::string>& EffectTickNames() { return m_effectTickNames; }
    const std::list<std::string>& ColorTickNames() const { return m_colorTickNames; }
    const std::list<std::string>& EffectTickNames() const { return m_effectTickNames; }
    // The cell item of the table built last; null before any.
    CSpyItem* Cell() const { return m_cell; }

    // Everything an earlier build made forgotten.
    void Clear();
    // Builds a table from its section of the settings ("cell" (the top-left
    // cell's item of `items`), "cols", "dx", "dy") with `rows` rows into
    // `positions`, `tickNames` and `lines`: one tick per row cloned from the
    // cell, named after it with the row's number. The fault (the table is
    // then left as it was), or "" when built.
    std::string Build(cPuzzleSettings& settings, const std::string& section, CSpyItemManager& items, size_t rows,
                      Cells& positions, std::list<std::string>& tickNames, std::vector<Line>& lines);
    // Every tick hidden and no column chosen.
    void HideTicks();
    // The first cell of the first `rows` rows of `positions` whose place on
    // the screen (by `adapter`), widened by 5 pixels on every side, holds
    // (x, y): its row, column and screen place. False when none does or no
    // table was built.
    bool Hit(const Cells& positions, size_t rows, const cReSizeAndZoomAdapter& adapter, int x, int y, size_t& row,
             size_t& column, D3DXVECTOR2& at) const;
    // A tick shown on a chosen column.
    static bool Ticked(const Line& line);
    // Whether every row of a tested bottle (the screen order names the rows)
    // shows its tick.
    static bool TestedRowsTicked(const std::vector<Line>& lines, const std::list<std::string>& screenOrder,
                                 const std::list<CSpyItem*>& tested);

private:
    Cells m_colorCells;
    Cells m_effectCells;
    std::vector<Line> m_colorRows;
    std::vector<Line> m_effectRows;
    std::list<std::string> m_colorTickNames;
    std::list<std::string> m_effectTickNames;
    CSpyItem* m_cell = nullptr;
};
