#include "game/puzzles/slidingtiles/cPiatnashkiRoom.h"

#include <algorithm>
#include <utility>

#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"
#include "game/puzzles/kit/common/cPuzzleSettings.h"
#include "game/resources/CResManager.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aLog.h"

namespace {

// The box fades in from transparent white to opaque white.
constexpr uint32_t kFadeFrom = 0x00FFFFFF;
constexpr uint32_t kFadeTo = 0xFFFFFFFF;

std::string cellSuffix(int r, int c) { return std::to_string(r + 1) + std::to_string(c + 1); }

}  // namespace

cPiatnashkiRoom::cPiatnashkiRoom() : m_adapter(m_position, m_zoom), m_boxFade(m_adapter) {
    m_properties.m_solveButtonEnabled = true;
}

cPiatnashkiRoom::~cPiatnashkiRoom() = default;

// ---- building

CSpyItem* cPiatnashkiRoom::GetCell(int r, int c) { return m_items.FindItem(mCellPrefix + cellSuffix(r, c)); }

bool cPiatnashkiRoom::BuildGrid() {
    cPuzzleSettings settings(m_settings, m_name);
    const int rows = settings.GetInt("rows");
    const int cols = settings.GetInt("cols");
    if (rows < kMinSide || rows > kMaxSide || cols < kMinSide || cols > kMaxSide) {
        a_log("cPiatnashkiRoom <%s>: a grid of %d x %d cannot be played (rows and columns are 2 to 9); no grid",
              m_name.c_str(), rows, cols);
        return false;
    }
    Grid home(rows, std::vector<CSpyItem*>(cols, nullptr));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            home[r][c] = GetCell(r, c);
            if (home[r][c] == nullptr) {
                a_log("cPiatnashkiRoom <%s>: no tile \"%s%s\"; no grid", m_name.c_str(), mCellPrefix,
                      cellSuffix(r, c).c_str());
                return false;
            }
        }
    }
    std::list<std::string> entries;
    settings.GetList(entries, "win_order");
    // An empty winning set is won by any grid: the box would open at the
    // first slide.
    if (entries.empty()) {
        a_log("cPiatnashkiRoom <%s>: win_order gives no tile; no grid", m_name.c_str());
        return false;
    }
    std::list<CSpyItem*> order;
    for (const std::string& entry : entries) {
        CSpyItem* tile = m_items.FindItem(mCellPrefix + entry);
        const bool inGrid = tile != nullptr && std::any_of(home.begin(), home.end(), [tile](const auto& row) {
                                return std::find(row.begin(), row.end(), tile) != row.end();
                            });
        if (!inGrid) {
            a_log("cPiatnashkiRoom <%s>: win_order entry \"%s\" names no tile of the grid; no grid", m_name.c_str(),
                  entry.c_str());
            return false;
        }
        order.push_back(tile);
    }
    int others = 0;
    for (const auto& row : home)
        for (CSpyItem* tile : row)
            if (std::find(order.begin(), order.end(), tile) == order.end()) ++others;
    if (others == 0) {
        a_log("cPiatnashkiRoom <%s>: the winning set holds every tile, none is left for the empty cell; no grid",
              m_name.c_str());
        return false;
    }
    // The shuffle swaps tiles rather than sliding them, so half of its
    // orders cannot be slid back; with fewer than two free tiles beside the
    // empty cell there is little room to make up for it.
    if (others - 1 < 2)
        a_log(
            "cPiatnashkiRoom <%s>: warning: the winning set leaves %d tile(s) besides the empty cell; the "
            "shuffled grid may not be solvable",
            m_name.c_str(), others - 1);
    m_homeGrid = std::move(home);
    m_win.order = std::move(order);
    return true;
}

void cPiatnashkiRoom::AfterLoadInit() {
    if (m_state == kQueued && m_res != nullptr && m_res->IsResourcesLoaded()) {
        // The items of an earlier build went with its resources.
        m_grid.clear();
        m_homeGrid.clear();
        m_win = WIN_INFO{};
        m_lastHovered = nullptr;
        m_cardShown = false;
        m_boxFade.Clear();
        CRoomBase::AfterLoadInit();
        cPuzzleSettings settings(m_settings, m_name);
        if (settings.GoSection("Options")) {
            // A box or card the room does not hold is logged by the item
            // manager; the win then shows what there is.
            for (auto [key, item] : {std::pair{"win_box", &m_win.box}, std::pair{"win_card", &m_win.card}}) {
                if (settings.HasKey(key))
                    *item = GetItem(settings.GetString(key));
                else
                    a_log("cPiatnashkiRoom <%s>: no \"%s\" in [Options]", m_name.c_str(), key);
            }
            BuildGrid();
        }
        m_moveSound.Find(m_res, m_name, "heartbox_figure_move");
        m_openSound.Find(m_res, m_name, "heartbox_open");
    }
    m_boxFade.Init(kBoxFadeSeconds, kFadeFrom, kFadeTo);
}

// ---- the grid

void cPiatnashkiRoom::SwapItems(int r1, int c1, int r2, int c2) {
    CSpyItem*& first = m_grid[r1][c1];
    CSpyItem*& second = m_grid[r2][c2];
    std::swap(first, second);
    if (first == nullptr || second == nullptr || first == second) return;
    const D3DXVECTOR2 at = first->GetCoord();
    first->SetCoord(second->GetCoord());
    second->SetCoord(at);
}

bool cPiatnashkiRoom::GetPlaceWhereCanMoveCell(int r, int c, int& r2, int& c2) const {
    const int rows = static_cast<int>(m_grid.size());
    if (r < 0 || r >= rows) return false;
    const int cols = static_cast<int>(m_grid[r].size());
    const std::pair<int, int> around[] = {{r - 1, c}, {r, c - 1}, {r + 1, c}, {r, c + 1}};
    for (const auto& [nr, nc] : around) {
        if (nr < 0 || nr >= rows || nc < 0 || nc >= (nr == r ? cols : static_cast<int>(m_grid[nr].size()))) continue;
        const CSpyItem* tile = m_grid[nr][nc];
        if (tile != nullptr && !tile->IsVisible()) {
            r2 = nr;
            c2 = nc;
            return true;
        }
    }
    return false;
}

bool cPiatnashkiRoom::IsInWinSet(const CSpyItem* tile) const {
    return tile != nullptr && std::find(m_win.order.begin(), m_win.order.end(), tile) != m_win.order.end();
}

bool cPiatnashkiRoom::FindInGrid(const CSpyItem* tile, int& r, int& c) const {
    for (size_t i = 0; i < m_grid.size(); ++i) {
        const auto at = std::find(m_grid[i].begin(), m_grid[i].end(), tile);
        if (at != m_grid[i].end()) {
            r = static_cast<int>(i);
            c = static_cast<int>(at - m_grid[i].begin());
            return true;
        }
    }
    return false;
}

bool cPiatnashkiRoom::ScatterTest() const {
    std::vector<std::pair<int, int>> found;
    const size_t enough = m_win.order.empty() ? 0 : m_win.order.size() - 1;
    for (size_t r = 0; r < m_grid.size(); ++r) {
        for (size_t c = 0; c < m_grid[r].size(); ++c) {
            if (!IsInWinSet(m_grid[r][c])) continue;
            const bool shares = std::any_of(found.begin(), found.end(), [r, c](const auto& p) {
                return p.first == static_cast<int>(r) || p.second == static_cast<int>(c);
            });
            // Enough of the set lies apart already: the shuffle stands.
            if (found.size() >= enough) return true;
            found.emplace_back(static_cast<int>(r), static_cast<int>(c));
            if (shares) return false;
        }
    }
    return true;
}

void cPiatnashkiRoom::ShuffleCells() {
    m_shufflePasses = 0;
    const int rows = static_cast<int>(m_grid.size());
    if (rows == 0) return;
    for (int pass = 1; pass <= kMaxShufflePasses; ++pass) {
        m_shufflePasses = pass;
        for (int sweep = 0; sweep < rows * rows; ++sweep) {
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c < static_cast<int>(m_grid[r].size()); ++c) {
                    const int r2 = static_cast<int>(a_rand(static_cast<unsigned>(rows)));
                    // The partner's column is drawn until it differs from
                    // the partner's row.
                    const int c2 = gennewrandval<int>(static_cast<int>(m_grid[r2].size()), r2);
                    SwapItems(r, c, r2, c2);
                }
            }
        }
        if (ScatterTest()) return;
    }
}

void cPiatnashkiRoom::Reset() {
    if (!HasBeenBuilt(m_state)) return;
    CRoomBase::Reset();
    m_boxFade.Reset();
    m_cardShown = false;
    m_grid = m_homeGrid;
    m_lastHovered = nullptr;
    m_shufflePasses = 0;
    if (m_grid.empty()) return;
    // The empty cell is never a tile of the winning set; building made sure
    // there is one that is not.
    const unsigned rows = static_cast<unsigned>(m_grid.size());
    for (;;) {
        const unsigned r = a_rand(rows);
        const unsigned c = a_rand(static_cast<unsigned>(m_grid[r].size()));
        CSpyItem* tile = m_grid[r][c];
        if (IsInWinSet(tile)) continue;
        tile->SetVisible(false);
        break;
    }
    ShuffleCells();
}

// ---- play

void cPiatnashkiRoom::CheckEndOfGame() {
    for (size_t r = 0; r < m_grid.size(); ++r)
        for (size_t c = 0; c < m_grid[r].size(); ++c)
            if (IsInWinSet(m_grid[r][c]) && m_grid[r][c] != m_homeGrid[r][c]) return;
    OnGameVin();
}

void cPiatnashkiRoom::PutTilesHome() {
    // Each cell's place is where the tile on it stands now; the empty
    // cell's tile goes home hidden, as it moved with the others, so that a
    // corner of the lid stays open and tiles can still slide.
    std::vector<std::vector<D3DXVECTOR2>> places;
    for (size_t r = 0; r < m_grid.size(); ++r) {
        if (r >= m_homeGrid.size() || m_grid[r].size() != m_homeGrid[r].size()) return;
        places.emplace_back();
        for (const CSpyItem* tile : m_grid[r]) {
            if (tile == nullptr) return;
            places.back().push_back(tile->GetCoord());
        }
    }
    for (size_t r = 0; r < places.size(); ++r)
        for (size_t c = 0; c < places[r].size(); ++c) {
            m_homeGrid[r][c]->SetCoord(places[r][c]);
        }
    m_grid = m_homeGrid;
}

void cPiatnashkiRoom::OnGameVin() {
    // Won by the winning set or by Solve, the lid shows its picture in
    // order under the opening box, not the tiles as the shuffle or the
    // slides left them.
    if (!m_cardShown && (m_win.box == nullptr || !m_win.box->IsVisible())) PutTilesHome();
    if (m_win.box == nullptr) {
        // Without a box there is nothing to fade: the card shows at once.
        if (m_cardShown) return;
        if (m_win.card != nullptr) m_win.card->SetVisible(true);
        m_cardShown = true;
        m_openSound.Play();
        return;
    }
    if (m_win.box->IsVisible()) return;
    m_win.box->SetVisible(true);
    m_boxFade.Clear();
    m_boxFade.AddItem(m_win.box);
    m_boxFade.Fire();
    m_openSound.Play();
}

bool cPiatnashkiRoom::IsWon() const { return m_cardShown || (m_win.box != nullptr && m_win.box->IsVisible()); }

CRoomBase::STATE cPiatnashkiRoom::FrameMove(float dt, bool paused) {
    m_boxFade.Update(dt);
    if (!m_cardShown && m_win.box != nullptr && m_win.box->IsVisible() && !m_boxFade.IsRunning()) {
        if (m_win.card != nullptr) m_win.card->SetVisible(true);
        m_cardShown = true;
    }
    return CRoomBase::FrameMove(dt, paused);
}

void cPiatnashkiRoom::ExecuteAllAccessibleActions() {
    // A room left without a grid has no puzzle to solve: it is an ordinary
    // room then.
    if (m_homeGrid.empty()) {
        CRoomBase::ExecuteAllAccessibleActions();
        return;
    }
    OnGameVin();
}

void cPiatnashkiRoom::ActionWithoutItemOnCursor(float dt) {
    CRoomBase::ActionWithoutItemOnCursor(dt);
    if (m_boxFade.IsRunning() || m_mouseOverItem == nullptr) return;
    const aInputServer* input = aInputServer::GetInstance();
    const bool down = input != nullptr && input->isMouseButtonDownNow(0);
    if (m_mouseOverItem == m_lastHovered && !down) return;
    m_lastHovered = m_mouseOverItem;
    int r = 0, c = 0;
    if (!FindInGrid(m_mouseOverItem, r, c)) return;
    int r2 = 0, c2 = 0;
    const bool movable = GetPlaceWhereCanMoveCell(r, c, r2, c2);
    m_mouseOverItem->SetHighlightOnCursorHover(movable);
    if (!down || !movable) return;
    SwapItems(r, c, r2, c2);
    m_moveSound.Play();
    CheckEndOfGame();
}

// ---- the record

bool cPiatnashkiRoom::ReadRecord(SaveReader& in, Record& record) {
    Record read;
    uint32_t rows = 0;
    // A row is at least its count.
    if (!in.getCount(rows, 4)) return false;
    for (uint32_t r = 0; r < rows; ++r) {
        uint32_t cols = 0;
        // A reference is at least the empty name's 0 byte.
        if (!in.getCount(cols, 1)) return false;
        std::vector<std::string> row(cols);
        for (std::string& name : row)
            if (!GetValue(in, name)) return false;
        read.grid.push_back(std::move(row));
    }
    if (!GetValue(in, read.lastHovered) || !GetValue(in, read.cardShown) ||
        !cAnimHidingByColor::ReadRecord(in, read.fade))
        return false;
    record = std::move(read);
    return true;
}

void cPiatnashkiRoom::SaveSelf(SaveLoadSystem* system, SaveWriter& out) {
    CRoomBase::SaveSelf(system, out);
    const cItemsSaver saver(m_rooms);
    saver.PutValue(out, m_grid);
    saver.PutValue(out, m_lastHovered);
    saver.PutValue(out, m_cardShown);
    m_boxFade.SaveSelf(out, saver);
}

std::string cPiatnashkiRoom::CheckRecord(const Record& record) const {
    const cItemsLoader loader(m_rooms);
    // The tiles' places were restored with the items; a grid that does not
    // name the room's own tiles, each once, in the room's shape would leave
    // tiles nobody can move or cells that hold two.
    bool sameShape = record.grid.size() == m_homeGrid.size();
    for (size_t r = 0; sameShape && r < record.grid.size(); ++r)
        sameShape = record.grid[r].size() == m_homeGrid[r].size();
    if (!sameShape) return "the saved tile grid's shape differs from the room's";
    std::vector<CSpyItem*> saved, home;
    for (size_t r = 0; r < record.grid.size(); ++r) {
        for (const std::string& name : record.grid[r]) saved.push_back(loader.Find(name));
        home.insert(home.end(), m_homeGrid[r].begin(), m_homeGrid[r].end());
    }
    std::sort(saved.begin(), saved.end());
    std::sort(home.begin(), home.end());
    if (saved != home) return "the saved tile grid does not hold the room's tiles each once";
    // The item last under the mouse is one of the room's, or none.
    if (!record.lastHovered.empty()) {
        const CSpyItem* hovered = loader.Find(record.lastHovered);
        if (hovered == nullptr || m_items.FindItem(hovered->GetName()) != hovered)
            return "the saved hovered item \"" + record.lastHovered + "\" is not the room's";
    }
    // The win fades the box in and nothing else.
    for (const std::string& name : record.fade.items)
        if (m_win.box == nullptr || loader.Find(name) != m_win.box)
            return "the saved fade holds \"" + name + "\", not the room's box";
    if (record.fade.items.size() > 1) return "the saved fade holds the box more than once";
    return "";
}

void cPiatnashkiRoom::LoadSelf(SaveLoadSystem* system, SaveReader& in) {
    // Read on a copy first, by the reader the save inspector uses too, then
    // checked against the room as built: a refused part leaves the room as
    // it was, base part and all.
    SaveReader probe = in;
    if (!ReadBaseOnCopy(in, probe)) return;
    Record record;
    if (!ReadRecord(probe, record)) {
        in.fail(m_name + ": the sliding tiles' part of the record is cut short or damaged (" + probe.error() + ")");
        return;
    }
    const std::string refused = CheckRecord(record);
    cAnimHidingByColor fade = m_boxFade;
    if (!refused.empty() || !fade.TakeRecord(record.fade, cItemsLoader(m_rooms), probe)) {
        in.fail(m_name + ": " + (refused.empty() ? probe.error() : refused));
        return;
    }
    const cItemsLoader loader(m_rooms);
    Grid grid;
    for (const std::vector<std::string>& names : record.grid) {
        grid.emplace_back();
        for (const std::string& name : names) grid.back().push_back(loader.Find(name));
    }
    CRoomBase::LoadSelf(system, in);
    in = probe;
    m_grid = std::move(grid);
    m_lastHovered = loader.Find(record.lastHovered);
    m_cardShown = record.cardShown;
    m_boxFade = fade;
}
