#include "game/puzzles/kit/paths/CPathEngine.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

#include "game/puzzles/kit/paths/CUnitPath.h"
#include "vorn/file/aFile.h"
#include "vorn/kernel/aLog.h"

namespace {

uint32_t readU32(const unsigned char* at) {
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
           static_cast<uint32_t>(at[3]) << 24;
}

void writeU32(unsigned char* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

}  // namespace

void CPathEngine::CreateNewPathMap(uint32_t width, uint32_t height) {
    m_width = width;
    m_height = height;
    m_cells.assign(width, std::vector<uint8_t>(height, 0));
    ShapeWave();
}

void CPathEngine::ShapeWave() {
    m_wave.assign(static_cast<size_t>(m_width) * m_height, kNotVisited);
}

bool CPathEngine::LoadPathMap(const std::string& name) {
    uint32_t size = 0;
    std::unique_ptr<unsigned char[]> data(file_readFullAndMalloc(name, &size));
    // The header's size is checked against the file's before anything is
    // sized by it: a false header must not ask for gigabytes nor have the
    // cells read past the file.
    bool whole = data != nullptr && size >= kMapHeaderSize;
    uint32_t width = 0;
    uint32_t height = 0;
    if (whole) {
        width = readU32(data.get() + 1);
        height = readU32(data.get() + 5);
        // A side of 0 makes a length of 9 whatever the other side says.
        whole = width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
                static_cast<uint64_t>(size) == kMapHeaderSize + static_cast<uint64_t>(width) * height;
    }
    if (!whole) {
        a_log("Map with name \"%s\" not found", name.c_str());
        return false;
    }
    CreateNewPathMap(width, height);
    for (uint32_t x = 0; x < width; ++x)
        if (height > 0) std::memcpy(m_cells[x].data(), data.get() + kMapHeaderSize + static_cast<size_t>(x) * height, height);
    return true;
}

bool CPathEngine::SavePathMap(const std::string& name) const {
    const uint64_t size = kMapHeaderSize + static_cast<uint64_t>(m_width) * m_height;
    if (size > std::numeric_limits<uint32_t>::max()) {
        a_log("Map with name \"%s\" is too large to write", name.c_str());
        return false;
    }
    std::vector<unsigned char> bytes(static_cast<size_t>(size), 0);
    writeU32(bytes.data() + 1, m_width);
    writeU32(bytes.data() + 5, m_height);
    for (uint32_t x = 0; x < m_width; ++x)
        if (m_height > 0)
            std::memcpy(bytes.data() + kMapHeaderSize + static_cast<size_t>(x) * m_height, m_cells[x].data(), m_height);
    return file_writeFull(name, bytes.data(), static_cast<uint32_t>(size));
}

bool CPathEngine::SetCellStateClosed(int32_t x, int32_t y) {
    if (!IsPointInMap(x, y)) return false;
    m_cells[x][y] = kClosed;
    return true;
}

bool CPathEngine::SetCellStateOpen(int32_t x, int32_t y) {
    if (!IsPointInMap(x, y)) return false;
    m_cells[x][y] = 0;
    return true;
}

bool CPathEngine::GetRegionCellsState(int32_t x, int32_t y, uint32_t size) const {
    const int64_t half = size / 2;
    const int64_t reach = half + 1;
    const int64_t left = x - half;
    const int64_t top = y - half;
    const int64_t right = x + reach;
    const int64_t bottom = y + reach;
    if (left < 0 || top < 0 || right > m_width || bottom > m_height) return false;
    for (int64_t cx = left; cx < right; ++cx) {
        const std::vector<uint8_t>& column = m_cells[static_cast<size_t>(cx)];
        for (int64_t cy = top; cy < bottom; ++cy)
            if (column[static_cast<size_t>(cy)] == kClosed) return false;
    }
    return true;
}

bool CPathEngine::CalcUnitPath(POINT from, POINT to, CUnitPath& path, uint32_t unitSize, uint16_t maxSteps) {
    path.ClearPath();
    // The wave starts by writing the start's distance: a start beyond the
    // map (a click past a smaller map) has none.
    if (!IsPointInMap(from.x, from.y)) return false;
    // The table marks the closed cells before the wave starts, and the wave
    // then reads no other array: a unit of one cell fits wherever its cell
    // is unmarked, and a larger unit's square is judged on the marks too.
    const size_t height = m_height;
    uint16_t* marks = m_wave.data();
    for (const std::vector<uint8_t>& column : m_cells) {
        for (size_t y = 0; y < height; ++y) marks[y] = column[y] == kClosed ? kBlocked : kNotVisited;
        marks += height;
    }
    m_front.clear();
    m_front.push_back(from);
    m_wave[at(from.x, from.y)] = 0;
    bool found = false;

    // Whether a larger unit fits on the cell next to p, a cell of the wave.
    // Every such cell but the start was taken because the unit fits there,
    // and the square one cell on shares all but its leading edge with it.
    // The start's mark is its distance now, but a closed start holds the
    // wave there: every square one cell off covers it.
    const int64_t half = unitSize / 2;
    const bool startFits = unitSize <= 1 || GetRegionCellsState(from.x, from.y, unitSize);
    const auto fits = [&](const POINT& p, int32_t x, int32_t y) {
        if (!startFits && p.x == from.x && p.y == from.y) return GetRegionCellsState(x, y, unitSize);
        if (x != p.x) {
            const int64_t edge = x + (x > p.x ? half : -half);
            if (edge < 0 || edge >= m_width) return false;
            for (int64_t cy = y - half; cy <= y + half; ++cy)
                if (m_wave[at(static_cast<int32_t>(edge), static_cast<int32_t>(cy))] == kBlocked) return false;
            return true;
        }
        const int64_t edge = y + (y > p.y ? half : -half);
        if (edge < 0 || edge >= m_height) return false;
        for (int64_t cx = x - half; cx <= x + half; ++cx)
            if (m_wave[at(static_cast<int32_t>(cx), static_cast<int32_t>(edge))] == kBlocked) return false;
        return true;
    };

    uint16_t step = 1;
    while (step != maxSteps && !found && !m_front.empty()) {
        m_next.clear();
        for (const POINT p : m_front) {
            if (p.x == to.x && p.y == to.y) {
                found = true;
                break;
            }
            const auto take = [&](int32_t x, int32_t y) {
                uint16_t& wave = m_wave[at(x, y)];
                if (wave != kNotVisited || (unitSize > 1 && !fits(p, x, y))) return;
                wave = step;
                m_next.push_back(POINT{x, y});
            };
            if (p.x > 0) take(p.x - 1, p.y);
            if (static_cast<uint32_t>(p.x) + 1 < m_width) take(p.x + 1, p.y);
            if (p.y > 0) take(p.x, p.y - 1);
            if (static_cast<uint32_t>(p.y) + 1 < m_height) take(p.x, p.y + 1);
        }
        ++step;
        // The finished layer is dropped and the next taken in its place: the
        // two lists stop growing after the first searches.
        m_front.swap(m_next);
    }
    if (!found) return false;

    static constexpr int kOrder[8][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    POINT current = to;
    uint32_t best = step;
    while (current.x != from.x || current.y != from.y) {
        POINT candidate{0, 0};
        bool any = false;
        for (const auto& d : kOrder) {
            const int32_t x = current.x + d[0];
            const int32_t y = current.y + d[1];
            if (!IsPointInMap(x, y) || m_cells[x][y] == kClosed || m_wave[at(x, y)] >= best) continue;
            best = m_wave[at(x, y)];
            candidate = POINT{x, y};
            any = true;
        }
        if (!any) break;
        path.AppendPoint(candidate);
        current = candidate;
    }
    return true;
}

void CPathEngine::SaveSelf(SaveWriter& out) const {
    out.putU32(static_cast<uint32_t>(m_cells.size()));
    for (const std::vector<uint8_t>& column : m_cells) {
        out.putU32(static_cast<uint32_t>(column.size()));
        if (!column.empty()) out.putBytes(column.data(), column.size());
    }
    out.putU32(m_width);
    out.putU32(m_height);
}

bool CPathEngine::ReadRecord(SaveReader& in, Record& record) {
    uint32_t columns = 0;
    // A column is at least its 32-bit row count.
    if (!in.getCount(columns, 4)) return false;
    std::vector<std::vector<uint8_t>> cells(columns);
    for (std::vector<uint8_t>& column : cells) {
        uint32_t rows = 0;
        if (!in.getCount(rows, 1)) return false;
        column.resize(rows);
        if (rows > 0 && !in.getBytes(column.data(), rows)) return false;
    }
    uint32_t width = 0;
    uint32_t height = 0;
    if (!in.getU32(width) || !in.getU32(height)) return false;
    // Every cell access trusts the width and height: they must be the
    // columns' own, and every column as long as the height.
    bool even = width == columns;
    for (const std::vector<uint8_t>& column : cells) even = even && column.size() == height;
    if (!even || width > kMaxSide || height > kMaxSide || (width == 0) != (height == 0)) {
        in.fail("the path grid's " + std::to_string(columns) + " columns do not make a grid of " +
                std::to_string(width) + " x " + std::to_string(height) + " cells");
        return false;
    }
    record.cells.swap(cells);
    record.width = width;
    record.height = height;
    return true;
}

void CPathEngine::Take(Record& record) {
    m_cells.swap(record.cells);
    record.cells.clear();
    m_width = record.width;
    m_height = record.height;
    // The next search must find a distance table of the grid's shape.
    ShapeWave();
}

bool CPathEngine::LoadSelf(SaveReader& in) {
    Record record;
    if (!ReadRecord(in, record)) return false;
    Take(record);
    return true;
}
