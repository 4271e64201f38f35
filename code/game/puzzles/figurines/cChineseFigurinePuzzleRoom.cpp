/*
 * Runs a row of figurines that the player puts in order by swapping them. The first click on a
 * figurine selects it and makes it flash, and the second click swaps the two places. After each
 * click, CheckRow reads the row left to right by whole x. It checks that each figurine's
 * right-hand code equals its neighbour's left-hand code and that men and women alternate. If so,
 * OnGameVin shows the reward item and ends the puzzle. AfterLoadInit builds m_figures from
 * room.ini, and the click handler, CheckRow and LoadSelf all search that list; m_selected carries
 * the selection between clicks and into the record.
 */
#include "game/puzzles/figurines/cChineseFigurinePuzzleRoom.h"

#include <cmath>
#include <utility>

#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/puzzles/kit/records/cItemsSaver.h"
#include "game/puzzles/kit/common/cPuzzleSettings.h"
#include "game/resources/CResManager.h"
#include "game/rooms/CRoomsManager.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"

namespace {

// The top of the byte range that counts and hand codes are held to.
constexpr int kMaxByte = 255;

}  // namespace

// The Solve button is enabled: ExecuteAllAccessibleActions lays out the row and wins.
cChineseFigurinePuzzleRoom::cChineseFigurinePuzzleRoom() { m_properties.m_solveButtonEnabled = true; }

cChineseFigurinePuzzleRoom::~cChineseFigurinePuzzleRoom() = default;

void cChineseFigurinePuzzleRoom::AfterLoadInit() {
    if (!IsTimeToBuild(m_state, m_res)) return;
    CRoomBase::AfterLoadInit();
    // The items of an earlier build went with its resources.
    m_figures.clear();
    m_selected = nullptr;
    m_rewardItem.clear();
    cPuzzleSettings settings(m_settings, m_name);
    // Without a [FIGURES] section, count stays 0 and no FIGURE_i section is read.
    int count = 0;
    if (settings.TryGoSection("FIGURES")) {
        m_rewardItem = settings.GetString("ItemToShow");
        // A code or count the data keeps in a byte: one beyond it is held
        // to the byte's range, not wrapped into another figurine's code.
        count = settings.GetIntIn("count", 0, kMaxByte, 0);
    }
    for (int i = 1; i <= count; ++i) {
        // A missing FIGURE_i section is skipped, so m_figures can hold fewer than count entries,
        // kept in section order.
        if (!settings.TryGoSection("FIGURE_" + std::to_string(i))) continue;
        STATUE statue;
        // Any isMan value other than 0 makes the figurine a man.
        statue.woman = settings.GetInt("isMan") == 0;
        statue.leftHand = static_cast<uint8_t>(settings.GetIntIn("leftHand", 0, kMaxByte, 0));
        statue.rightHand = static_cast<uint8_t>(settings.GetIntIn("rightHand", 0, kMaxByte, 0));
        // The item manager logs a name the room lacks; the figure is then
        // skipped as a missing section would be.
        statue.item = GetItem(settings.GetString("name"));
        if (statue.item != nullptr) m_figures.push_back(statue);
    }
    m_selectSound.Find(m_res, m_name, "chinfigure_select");
    m_swapSound.Find(m_res, m_name, "chinfigure_swap");
    m_winSound.Find(m_res, m_name, "chinfigure_win");
}

void cChineseFigurinePuzzleRoom::Reset() {
    if (!HasBeenBuilt(m_state)) return;
    CRoomBase::Reset();
    m_selected = nullptr;
    m_won = false;
}

// A linear search by item pointer. It returns null for an item that is no figurine, which is how
// clicks on other items are ignored.
const cChineseFigurinePuzzleRoom::STATUE* cChineseFigurinePuzzleRoom::FindFigure(const CSpyItem* item) const {
    for (const STATUE& statue : m_figures)
        if (statue.item == item) return &statue;
    return nullptr;
}

bool cChineseFigurinePuzzleRoom::CheckRow() const {
    const size_t n = m_figures.size();
    // Passes of "the next whole x to the right": a figurine that no pass
    // reaches (two at one x, or one outside 1..1023) leaves the row short.
    std::vector<const CSpyItem*> row;
    // lastX starts at 0, so the first pass takes the smallest x of at least 1, and each later pass
    // takes the smallest x above the previous one. Example: figurines at x 100, 300 and 300 give
    // the row 100, 300, and then no larger x is found, so the row is short and fails.
    int64_t lastX = 0;
    for (size_t pass = 0; pass < n; ++pass) {
        const CSpyItem* best = nullptr;
        int64_t bestX = 0;
        for (const STATUE& statue : m_figures) {
            const float fx = statue.item->GetCoord().x;
            // The range test comes before the cast, so a NaN or huge coordinate is never converted
            // to int64_t.
            if (!(fx > -1.0f && fx < 1024.0f)) continue;
            const int64_t x = static_cast<int64_t>(fx);
            if (x > lastX && x < 1024 && (best == nullptr || x < bestX)) {
                best = statue.item;
                bestX = x;
            }
        }
        if (best == nullptr) break;
        row.push_back(best);
        lastX = bestX;
    }
    if (row.size() != n) return false;
    // The record of the figurine at a place: the number its name ends in.
    const auto recordOf = [this](const CSpyItem* item) -> const STATUE* {
        std::string name = item->GetName();
        const int number = OutNumbersFromEndOfString(name);
        if (number < 1 || static_cast<size_t>(number) > m_figures.size()) return nullptr;
        return &m_figures[static_cast<size_t>(number) - 1];
    };
    // For each adjacent pair, the left figurine's right hand must equal the right figurine's left
    // hand. The figurine at odd position k must be a woman and the one at even position a man; the
    // first figurine's sex is not checked. For n = 3, row[1] must be a woman and row[2] a man.
    for (size_t k = 1; k < n; ++k) {
        const STATUE* a = recordOf(row[k - 1]);
        const STATUE* b = recordOf(row[k]);
        if (a == nullptr || b == nullptr) return false;
        if (a->rightHand != b->leftHand || b->woman != (k % 2 == 1)) return false;
    }
    return true;
}

bool cChineseFigurinePuzzleRoom::ActionOnClickItem() {
    if (m_won) return CRoomBase::ActionOnClickItem();
    CSpyItem* clicked = m_mouseOverItem;
    if (clicked != nullptr && FindFigure(clicked) != nullptr) {
        if (m_selected == nullptr) {
            m_selected = clicked;
            m_selected->SetFlash(true);
            m_selectSound.Play();
        } else {
            const D3DXVECTOR2 selectedAt = m_selected->GetCoord();
            m_selected->SetCoord(clicked->GetCoord());
            clicked->SetCoord(selectedAt);
            m_selected->SetFlash(false);
            m_selected = nullptr;
            m_swapSound.Play();
        }
    }
    // The row is checked after every click while the puzzle is unwon, including clicks on items
    // that are no figurine.
    if (CheckRow()) OnGameVin();
    return CRoomBase::ActionOnClickItem();
}

void cChineseFigurinePuzzleRoom::OnGameVin() {
    // The reward is found by name through the rooms manager. An empty ItemToShow, or a name that
    // is not found, shows nothing.
    if (m_rooms != nullptr && !m_rewardItem.empty())
        if (CSpyItem* reward = m_rooms->GetItemFromRoom(m_rewardItem)) reward->SetVisible(true);
    m_won = true;
    if (m_selected != nullptr) {
        m_selected->SetFlash(false);
        m_selected = nullptr;
    }
    for (const STATUE& statue : m_figures) {
        // Figurines stop highlighting on hover and flash smoothly to mark the finished row.
        statue.item->SetHighlightOnCursorHover(false);
        statue.item->SetSmoothFlash(true);
    }
    m_winSound.Play();
    ShowMessage("MSG_WINORDER");
}

void cChineseFigurinePuzzleRoom::ExecuteAllAccessibleActions() {
    if (m_won) return;
    std::vector<D3DXVECTOR2> places;
    for (const STATUE& statue : m_figures) places.push_back(statue.item->GetCoord());
    // Pairwise swaps sort the places by x, largest first. Place k then goes to the k-th figure in
    // list order.
    for (size_t i = 0; i < places.size(); ++i)
        for (size_t j = i + 1; j < places.size(); ++j)
            if (places[j].x > places[i].x) std::swap(places[i], places[j]);
    for (size_t k = 0; k < m_figures.size(); ++k) m_figures[k].item->SetCoord(places[k]);
    // OnGameVin runs whether or not the new layout passes CheckRow.
    OnGameVin();
    // The note the open drawer shows, taken as the walk takes a quest item
    // that shows.
    CRoomBase::ExecuteAllAccessibleActions();
}

// ---- the record

bool cChineseFigurinePuzzleRoom::ReadRecord(SaveReader& in, Record& record) {
    Record r;
    // The order matches SaveSelf: won, then the selection, read back as a name that LoadSelf takes
    // as none when empty.
    if (!GetValue(in, r.won) || !GetValue(in, r.selected)) return false;
    record = std::move(r);
    return true;
}

void cChineseFigurinePuzzleRoom::SaveSelf(SaveLoadSystem* system, SaveWriter& out) {
    CRoomBase::SaveSelf(system, out);
    const cItemsSaver saver(m_rooms);
    saver.PutValue(out, m_won);
    saver.PutValue(out, m_selected);
}

void cChineseFigurinePuzzleRoom::LoadSelf(SaveLoadSystem* system, SaveReader& in) {
    SaveReader probe = in;
    // The record is read ahead on the probe copy, so a refused record leaves the room unchanged.
    if (!ReadBaseOnCopy(in, probe)) return;
    Record record;
    if (!ReadRecord(probe, record)) {
        in.fail(m_name + ": the figurines' part of the record does not fit (" + probe.error() + ")");
        return;
    }
    CSpyItem* selected = nullptr;
    if (!record.selected.empty()) {
        // Only a figurine of this row can be the selection.
        for (const STATUE& statue : m_figures)
            if (statue.item->GetFullName() == record.selected) selected = statue.item;
        if (selected == nullptr) {
            in.fail(m_name + ": the figurines' part of the record does not fit (the selection \"" + record.selected +
                    "\" is no figurine of the row)");
            return;
        }
    }
    // The base state is read from in, then in moves on to probe's position, past this room's part.
    CRoomBase::LoadSelf(system, in);
    in = probe;
    m_won = record.won;
    m_selected = selected;
}
