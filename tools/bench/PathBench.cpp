// The path search benchmark, run by hand (scripts/pathbench.sh): the CPU
// time of one search of the maze rooms' grid and the heap allocations of a
// search after the first on the same engine and path.
//
//   vorn_pathbench [REPEATS [DUCT_MAP]]
//
// Maps:
//   ducts   the path map file DUCT_MAP (scripts/pathbench.sh gives the vent
//           maze's own, the demo's darkway.map); without it one at the
//           vent maze's scale, an 845 x 768 picture under 5-pixel cells
//           (169 x 153), ducts 5 cells wide branching as a maze with 3-cell
//           tin walls. A typical order (unit 3, from an open cell near the
//           middle to a duct cell about 30 cells along) and the worst one
//           (nine searches to closed cells, each visiting every reachable
//           cell).
//   open    one cell a pixel of a full scene, 845 x 768, all open.
//   maze    the same size as ducts 5 wide with 3-cell walls.
//   open4x  1690 x 1536 all open, where the 1000-layer bound stops the wave.
//   open/4  422 x 384 all open, a quarter of open's cells: open has four
//           times its cells and the wave reaches all of them within the
//           bound (a wave of 1000 layers holds at most about 2 000 000
//           cells, less than open4x's 2 595 840).
// Each search runs from the centre to a closed cell, so every reachable
// cell within the bound is visited; units 1 and 5.
#include "CountingAllocator.h"

#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "game/puzzles/kit/paths/CPathEngine.h"
#include "game/puzzles/kit/paths/CUnitPath.h"

namespace {

constexpr uint16_t kMaxSteps = 1000;

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Ducts `duct` cells wide on a lattice of `duct + wall` cells, joined as a
// maze (depth first from the top-left, a fixed seed); the rest closed.
void makeMaze(CPathEngine& engine, uint32_t width, uint32_t height, uint32_t duct, uint32_t wall) {
    engine.CreateNewPathMap(width, height);
    for (uint32_t x = 0; x < width; ++x)
        for (uint32_t y = 0; y < height; ++y) engine.SetCellStateClosed(static_cast<int32_t>(x), static_cast<int32_t>(y));
    const uint32_t pitch = duct + wall;
    const int cols = static_cast<int>((width - wall) / pitch);
    const int rows = static_cast<int>((height - wall) / pitch);
    const auto open = [&](int cx, int cy, int w, int h) {
        for (int x = cx; x < cx + w; ++x)
            for (int y = cy; y < cy + h; ++y) engine.SetCellStateOpen(x, y);
    };
    const auto corner = [&](int c) { return static_cast<int>(wall + static_cast<uint32_t>(c) * pitch); };
    std::vector<char> seen(static_cast<size_t>(cols * rows), 0);
    std::mt19937 random(12345);
    std::vector<std::pair<int, int>> stack{{0, 0}};
    seen[0] = 1;
    open(corner(0), corner(0), static_cast<int>(duct), static_cast<int>(duct));
    while (!stack.empty()) {
        const auto [c, r] = stack.back();
        std::vector<std::pair<int, int>> next;
        for (const auto& [dc, dr] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
            const int nc = c + dc;
            const int nr = r + dr;
            if (nc >= 0 && nr >= 0 && nc < cols && nr < rows && !seen[static_cast<size_t>(nr * cols + nc)])
                next.emplace_back(nc, nr);
        }
        if (next.empty()) {
            stack.pop_back();
            continue;
        }
        const auto [nc, nr] = next[random() % next.size()];
        seen[static_cast<size_t>(nr * cols + nc)] = 1;
        const int x0 = std::min(corner(c), corner(nc));
        const int y0 = std::min(corner(r), corner(nr));
        open(x0, y0, (nc != c ? static_cast<int>(pitch) : 0) + static_cast<int>(duct),
             (nr != r ? static_cast<int>(pitch) : 0) + static_cast<int>(duct));
        stack.emplace_back(nc, nr);
    }
}

// The open cell nearest to (x, y) on its row, searching right then left.
POINT openNear(const CPathEngine& engine, int32_t x, int32_t y, uint32_t unit) {
    for (int32_t d = 0; d < static_cast<int32_t>(engine.GetWidth()); ++d)
        for (const int32_t cx : {x + d, x - d})
            if (engine.IsPointInMap(cx, y) && (unit > 1 ? engine.GetRegionCellsState(cx, y, unit) : engine.GetCellState(cx, y)))
                return POINT{cx, y};
    return POINT{x, y};
}

// The closed cell nearest to (x, y) on its row.
POINT closedNear(const CPathEngine& engine, int32_t x, int32_t y) {
    for (int32_t d = 0; d < static_cast<int32_t>(engine.GetWidth()); ++d)
        for (const int32_t cx : {x + d, x - d})
            if (engine.IsPointInMap(cx, y) && !engine.GetCellState(cx, y)) return POINT{cx, y};
    return POINT{x, y};
}

// The cells the last search reached, and the farthest layer of its wave.
size_t reached(const CPathEngine& engine, int& layers) {
    size_t n = 0;
    layers = 0;
    for (uint32_t x = 0; x < engine.GetWidth(); ++x)
        for (uint32_t y = 0; y < engine.GetHeight(); ++y) {
            const auto wave = engine.GetWave(static_cast<int32_t>(x), static_cast<int32_t>(y));
            if (wave == CPathEngine::kNotVisited) continue;
            ++n;
            layers = std::max(layers, static_cast<int>(wave));
        }
    return n;
}

// The cells a unit of `unit` can stand on: on an open map, all of them are
// one region, and a wave from any of them that the bound does not stop
// reaches every one.
size_t standing(const CPathEngine& engine, uint32_t unit) {
    size_t n = 0;
    for (uint32_t x = 0; x < engine.GetWidth(); ++x)
        for (uint32_t y = 0; y < engine.GetHeight(); ++y) {
            const auto cx = static_cast<int32_t>(x);
            const auto cy = static_cast<int32_t>(y);
            n += unit > 1 ? engine.GetRegionCellsState(cx, cy, unit) : engine.GetCellState(cx, cy);
        }
    return n;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Runs `orders` (each a from and a to) as one order REPEATS times after one
// warming order; prints its median CPU time, the cells the last search
// reached, the cells the unit can stand on, and the allocations of the
// orders after the first.
void bench(const char* name, CPathEngine& engine, const std::vector<std::pair<POINT, POINT>>& orders, uint32_t unit,
           int repeats) {
    CUnitPath path;
    bool found = false;
    for (const auto& [from, to] : orders) found = engine.CalcUnitPath(from, to, path, unit, kMaxSteps);
    std::vector<double> times;
    unsigned long allocations = 0;
    for (int i = 0; i < repeats; ++i) {
        g_allocations.store(0);
        g_counting.store(true);
        const double start = cpuMs();
        for (const auto& [from, to] : orders) found = engine.CalcUnitPath(from, to, path, unit, kMaxSteps);
        const double end = cpuMs();
        g_counting.store(false);
        allocations += g_allocations.load();
        times.push_back(end - start);
    }
    int layers = 0;
    const size_t cells = reached(engine, layers);
    std::printf(
        "%-26s %5u x %-5u unit %u searches %zu found %u steps %u reached %zu layers %d cpu_ms %.3f min %.3f"
        " max %.3f allocations %lu standing %zu\n",
        name, engine.GetWidth(), engine.GetHeight(), unit, orders.size(), unsigned(found), path.GetStepsCount(), cells,
        layers, median(times), *std::min_element(times.begin(), times.end()),
        *std::max_element(times.begin(), times.end()), allocations, standing(engine, unit));
}

}  // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const std::string ductMap = argc > 2 ? argv[2] : "";
#if !defined(VORN_COUNTS_MALLOC)
    std::printf("allocations are not counted in this build\n");
#endif

    CPathEngine ducts;
    if (ductMap.empty()) {
        makeMaze(ducts, 845 / 5, 768 / 5, 5, 3);
    } else if (!ducts.LoadPathMap(ductMap)) {
        std::fprintf(stderr, "cannot read the map %s\n", ductMap.c_str());
        return 1;
    }
    {
        const int32_t cx = static_cast<int32_t>(ducts.GetWidth() / 2);
        const int32_t cy = static_cast<int32_t>(ducts.GetHeight() / 2);
        const POINT from = openNear(ducts, cx, cy, 3);
        // A typical order: a duct cell the wave reaches about 30 layers on.
        CUnitPath path;
        ducts.CalcUnitPath(from, POINT{-1, -1}, path, 3, kMaxSteps);
        POINT to = from;
        for (uint32_t x = 0; x < ducts.GetWidth(); ++x)
            for (uint32_t y = 0; y < ducts.GetHeight(); ++y)
                if (ducts.GetWave(static_cast<int32_t>(x), static_cast<int32_t>(y)) == 30)
                    to = POINT{static_cast<int32_t>(x), static_cast<int32_t>(y)};
        bench("ducts typical order", ducts, {{from, to}}, 3, repeats);
        // The worst order: a closed cell and its eight neighbours, all closed
        // or out of the unit's reach, each searched in vain.
        const POINT wall = closedNear(ducts, cx, cy);
        std::vector<std::pair<POINT, POINT>> nine;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) nine.push_back({from, POINT{wall.x + dx, wall.y + dy}});
        bench("ducts worst order (9)", ducts, nine, 3, repeats);
    }

    const auto centreToClosed = [&](const char* name, CPathEngine& engine, uint32_t unit, int times) {
        const POINT from = openNear(engine, static_cast<int32_t>(engine.GetWidth() / 2),
                                    static_cast<int32_t>(engine.GetHeight() / 2), unit);
        engine.SetCellStateClosed(0, 0);
        bench(name, engine, {{from, POINT{0, 0}}}, unit, times);
    };
    const int large = std::max(1, repeats / 3);
    CPathEngine quarter;
    quarter.CreateNewPathMap(422, 384);
    centreToClosed("open/4", quarter, 1, large);
    centreToClosed("open/4", quarter, 5, large);
    CPathEngine open;
    open.CreateNewPathMap(845, 768);
    centreToClosed("open", open, 1, large);
    centreToClosed("open", open, 5, large);
    CPathEngine maze;
    makeMaze(maze, 845, 768, 5, 3);
    centreToClosed("maze", maze, 1, large);
    centreToClosed("maze", maze, 5, large);
    CPathEngine open4x;
    open4x.CreateNewPathMap(1690, 1536);
    centreToClosed("open4x", open4x, 1, large);
    centreToClosed("open4x", open4x, 5, large);
    return 0;
}
