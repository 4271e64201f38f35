#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "vorn/kernel/a_types.h"

class CUnitPath;

// The walking grid of a maze room: width columns of height cells, each open
// or closed (255; any other value is open), and the shortest-path search of
// a unit whose body covers a square of cells. Cells are (x, y), x the column
// from the left, y the row from the top; the engine knows no pixels.
//
// A path map file is one 0 byte, the width and the height (32-bit,
// little-endian), then the cells column after column, row 0 first: exactly
// 9 + width * height bytes.
//
// One search at a time: a search writes the engine's distance table and
// work lists, all kept between searches so that a search allocates nothing
// once the lists have grown to the size the map needs. The table is one
// block, column after column like the cells, and the wave reads nothing
// else: a wave over a scene-sized map outgrows a core's own cache, and
// with the cells read beside the table a cell cost more the larger the map.
class CPathEngine {
public:
    static constexpr uint8_t kClosed = 255;
    static constexpr uint16_t kNotVisited = 0xFFFF;
    static constexpr size_t kMapHeaderSize = 9;
    // The longest side a grid may have, in a file or a record: a grid is
    // laid over a room picture, and the distance table is sized by it.
    static constexpr uint32_t kMaxSide = 4096;
    // What the maze rooms take: a unit covers at most this many cells a
    // side, and a search of theirs stops at this layer (no path of theirs
    // is longer).
    static constexpr int32_t kMaxUnitSize = 32;
    static constexpr uint16_t kMazeSearchSteps = 1000;

    // Every cell open; the distance table takes the same shape.
    void CreateNewPathMap(uint32_t width, uint32_t height);
    // False, with the line `Map with name "NAME" not found` and the grid as
    // it was, for a missing or empty file, for one whose length is not that
    // of the size its header gives, and for a side of 0 or above kMaxSide.
    bool LoadPathMap(const std::string& name);
    // The whole-file writer's result.
    bool SavePathMap(const std::string& name) const;

    bool IsPointInMap(int32_t x, int32_t y) const {
        return static_cast<uint32_t>(x) < m_width && static_cast<uint32_t>(y) < m_height;
    }
    // The caller sees to it that (x, y) lies in the map.
    bool GetCellState(int32_t x, int32_t y) const { return m_cells[x][y] != kClosed; }
    bool GetCellStateSafe(int32_t x, int32_t y) const { return IsPointInMap(x, y) && GetCellState(x, y); }
    // Outside the map: false and nothing changes.
    bool SetCellStateClosed(int32_t x, int32_t y);
    bool SetCellStateOpen(int32_t x, int32_t y);
    // The raw byte of a cell in the map, for copying cells away and back.
    uint8_t GetCellValue(int32_t x, int32_t y) const { return m_cells[x][y]; }
    void SetCellValue(int32_t x, int32_t y, uint8_t value) { m_cells[x][y] = value; }

    // Whether a unit of `size` fits at (x, y): the square of 2 * (size / 2)
    // + 1 cells centred there lies in the map and is open.
    bool GetRegionCellsState(int32_t x, int32_t y, uint32_t size) const;

    // A breadth-first wave over the four side neighbours from `from`, one
    // layer a step, stopped at layer maxSteps; then a walk back from `to`
    // over the eight neighbours, always to the nearest-to-start one
    // (diagonals first on a tie, so the walk may cut a corner between two
    // closed cells). The target counts as found when its layer is taken
    // from the work list, so a target d steps away needs d <= maxSteps - 2.
    // from == to gives true and an empty path; a start outside the map
    // gives false and an empty path.
    bool CalcUnitPath(POINT from, POINT to, CUnitPath& path, uint32_t unitSize, uint16_t maxSteps);

    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }
    // The distance of a cell in the last search; kNotVisited when it was
    // not reached. The caller sees to it that (x, y) lies in the map.
    uint16_t GetWave(int32_t x, int32_t y) const {
        const uint16_t wave = m_wave[at(x, y)];
        return wave == kBlocked ? kNotVisited : wave;
    }

    struct Record {
        std::vector<std::vector<uint8_t>> cells;
        uint32_t width = 0;
        uint32_t height = 0;
    };
    // The column count, each column as its row count and cell bytes, then
    // the width and the height. The distance table is not kept.
    void SaveSelf(SaveWriter& out) const;
    // False, the reader failed and the grid unchanged when the record is cut
    // short, its columns differ in length, its width and height are not
    // those of the columns read, or a side is above kMaxSide or only one of
    // them is 0. A grid read reshapes the distance table.
    bool LoadSelf(SaveReader& in);
    static bool ReadRecord(SaveReader& in, Record& record);
    // A record read whole becomes the grid (its cells are moved out).
    void Take(Record& record);

private:
    void ShapeWave();
    size_t at(int32_t x, int32_t y) const { return static_cast<size_t>(x) * m_height + static_cast<size_t>(y); }

    // A closed cell: the table marks them before a wave starts, so that the
    // wave reads the table alone. No distance comes near it (a wave over the
    // largest map ends before 2 * kMaxSide).
    static constexpr uint16_t kBlocked = 0xFFFE;
    static_assert(2 * kMaxSide < kBlocked);

    uint32_t m_width = 0;
    uint32_t m_height = 0;
    std::vector<std::vector<uint8_t>> m_cells;
    std::vector<uint16_t> m_wave;
    std::vector<POINT> m_front;
    std::vector<POINT> m_next;
};
