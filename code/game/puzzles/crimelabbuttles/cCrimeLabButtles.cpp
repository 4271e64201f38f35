#include "game/puzzles/crimelabbuttles/cCrimeLabButtles.h"

#include <list>

#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"
#include "game/puzzles/kit/common/cPuzzleSettings.h"
#include "game/resources/CResManager.h"
#include "game/rooms/CRoomPersonage.h"
#include "game/rooms/CRoomPersonages.h"
#include "game/rooms/CRoomsManager.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "vorn/kernel/aLog.h"

namespace {

// Shuffle passes tried for an arrangement in which no place is right.
constexpr int kShufflePasses = 50;

}  // namespace

cCrimeLabButtles::cCrimeLabButtles() { m_properties.m_solveButtonEnabled = true; }

cCrimeLabButtles::~cCrimeLabButtles() = default;

void cCrimeLabButtles::AfterLoadInit() {
    if (!IsTimeToBuild(m_state, m_res)) return;
    // The items of an earlier build went with its resources.
    m_buttles.clear();
    m_selected = -1;
    m_rewardItem.clear();
    CRoomBase::AfterLoadInit();
    // The rooms manager logs a lab that is not there; the exchanges here
    // then go on without their mirror.
    m_crimeLab = m_rooms != nullptr ? m_rooms->GetRoom(kCrimeLabRoom) : nullptr;
    m_selectSound.Find(m_res, m_name, "buttles_select");
    m_swapSound.Find(m_res, m_name, "buttles_swap");
    m_winSound.Find(m_res, m_name, "buttles_win");
    cPuzzleSettings settings(m_settings, m_name);
    if (!settings.TryGoSection("Options")) return;
    m_rewardItem = settings.GetString("ItemToShow");
    std::list<std::string> names;
    settings.GetList(names, "Order");
    for (const std::string& name : names) {
        BUTTLE place;
        place.bottle = GetItem(name);
        place.label = GetItem("T" + name);
        m_buttles.push_back(place);
    }
}

void cCrimeLabButtles::Reset() {
    if (!HasBeenBuilt(m_state)) return;
    CRoomBase::Reset();
    UserReset();
}

void cCrimeLabButtles::UserReset() {
    for (BUTTLE& place : m_buttles) {
        if (place.bottle == nullptr) continue;
        place.bottle->SetHighlightOnCursorHover(true);
        place.bottle->SetSmoothFlash(false);
    }
    m_selected = -1;
    m_won = false;
}

CSpyItem* cCrimeLabButtles::LabItem(const CSpyItem* like) const {
    if (m_crimeLab == nullptr || like == nullptr) return nullptr;
    return m_crimeLab->GetItem(like->GetName());
}

void cCrimeLabButtles::SwapTexts(CSpyItem* a, CSpyItem* b) {
    if (a == nullptr || b == nullptr) return;
    const std::wstring textA = a->GetText();
    const std::wstring textB = b->GetText();
    a->SetText(textB);
    if (CSpyItem* mirror = LabItem(a)) mirror->SetText(textB);
    b->SetText(textA);
    if (CSpyItem* mirror = LabItem(b)) mirror->SetText(textA);
}

void cCrimeLabButtles::SwapPlaces(size_t a, size_t b) {
    if (a == b || a >= m_buttles.size() || b >= m_buttles.size()) return;
    SwapTexts(m_buttles[a].bottle, m_buttles[b].bottle);
    SwapTexts(m_buttles[a].label, m_buttles[b].label);
}

namespace {

std::wstring textOf(const CSpyItem* item) { return item != nullptr ? item->GetText() : std::wstring(); }

}  // namespace

void cCrimeLabButtles::SetButtlesOrder(const std::vector<uint16_t>& order) {
    const size_t places = m_buttles.size();
    bool usable = order.size() == places;
    for (uint16_t index : order) usable = usable && index < places;
    if (!usable) {
        a_log("cCrimeLabButtles <%s>: a bottle order of %zu places for %zu places, or with a place beyond them, is "
              "refused",
              m_name.c_str(), order.size(), places);
        return;
    }
    m_order = order;
    for (BUTTLE& place : m_buttles) {
        if (place.label != nullptr)
            if (const CSpyItem* lab = LabItem(place.label)) place.label->SetText(lab->GetText());
        if (place.bottle != nullptr)
            if (const CSpyItem* lab = LabItem(place.bottle)) place.bottle->SetText(lab->GetText());
        if (place.label != nullptr && place.bottle != nullptr) place.label->SetCoord(place.bottle->GetCoord());
    }
    std::vector<std::wstring> expected;
    for (uint16_t index : m_order) expected.push_back(textOf(m_buttles[index].label));
    for (size_t i = 0; i < places; ++i) m_buttles[i].expected = expected[i];
    ShuffleButtles();
}

void cCrimeLabButtles::SortButtles() {
    const size_t places = m_buttles.size();
    for (size_t i = 0; i < places; ++i) {
        // Each exchange puts one tag home for good, so the walk ends.
        for (;;) {
            const std::wstring label = textOf(m_buttles[i].label);
            if (label == m_buttles[i].expected) break;
            size_t home = places;
            for (size_t j = 0; j < places; ++j)
                if (j != i && m_buttles[j].expected == label && textOf(m_buttles[j].label) != m_buttles[j].expected) {
                    home = j;
                    break;
                }
            // No place left that wants this tag: it stays.
            if (home == places) break;
            SwapPlaces(i, home);
        }
    }
}

void cCrimeLabButtles::ShuffleButtles() {
    SortButtles();
    const size_t places = m_buttles.size();
    if (places == 0) return;
    std::vector<unsigned short> drawn;
    for (int pass = 1; pass <= kShufflePasses; ++pass) {
        random_genorder(static_cast<unsigned>(places), static_cast<unsigned short>(places), drawn);
        for (size_t i = 0; i < drawn.size() && i < places; ++i) SwapPlaces(i, drawn[i]);
        bool anyRight = false;
        for (const BUTTLE& place : m_buttles) anyRight = anyRight || textOf(place.label) == place.expected;
        if (!anyRight) break;
    }
}

bool cCrimeLabButtles::CheckEndOfGame() const {
    for (const BUTTLE& place : m_buttles)
        if (textOf(place.label) != place.expected) return false;
    return true;
}

void cCrimeLabButtles::EndSelection() {
    if (m_selected >= 0 && static_cast<size_t>(m_selected) < m_buttles.size() &&
        m_buttles[m_selected].bottle != nullptr)
        m_buttles[m_selected].bottle->SetSmoothFlash(false);
    m_selected = -1;
}

bool cCrimeLabButtles::ActionOnClickItem() {
    if (m_won) return CRoomBase::ActionOnClickItem();
    for (size_t i = 0; i < m_buttles.size(); ++i) {
        if (m_mouseOverItem == nullptr || m_buttles[i].bottle != m_mouseOverItem) continue;
        if (m_selected < 0) {
            m_selected = static_cast<int>(i);
            m_buttles[i].bottle->SetSmoothFlash(true);
            m_selectSound.Play();
        } else {
            SwapPlaces(static_cast<size_t>(m_selected), i);
            EndSelection();
            m_swapSound.Play();
        }
        break;
    }
    if (CheckEndOfGame()) OnGameVin();
    return CRoomBase::ActionOnClickItem();
}

void cCrimeLabButtles::OnGameVin() {
    // The reward lies behind the bottles once: the lab's next sample shuffles
    // the row again, and its sort must neither bring back a reward already
    // taken nor say that something was behind them.
    bool rewardOut = false;
    if (!m_rewardItem.empty() && m_rooms != nullptr) {
        if (CSpyItem* reward = m_rooms->GetItemFromRoom(m_rewardItem)) {
            rewardOut = reward->IsPlaceInInventory();
            if (!rewardOut) {
                reward->SetVisible(true);
                reward->OnMouseClick();
            }
        }
    }
    if (CRoomPersonage* personage = m_personages != nullptr ? m_personages->GetCurrentPersonage() : nullptr)
        personage->SetNewRoomInfo(CRoomPersonage::Key(kCrimeLabRoom, "ROOM"), "RoomTask", "ROOM_TASKAFTERSORT");
    m_won = true;
    EndSelection();
    for (BUTTLE& place : m_buttles) {
        if (place.bottle == nullptr) continue;
        place.bottle->SetHighlightOnCursorHover(false);
        place.bottle->SetSmoothFlash(true);
    }
    if (!rewardOut) ShowMessage("MSG_WINORDER");
    m_winSound.Play();
}

void cCrimeLabButtles::ExecuteAllAccessibleActions() {
    if (m_won) return;
    OnGameVin();
    SortButtles();
    // The note the sorted row brings out, taken as the walk takes a quest
    // item that shows.
    CRoomBase::ExecuteAllAccessibleActions();
}

// ---- the record

bool cCrimeLabButtles::ReadRecord(SaveReader& in, size_t places, Record& record) {
    Record read;
    if (!::GetValue(in, read.selected)) return false;
    read.expected.resize(places);
    for (std::wstring& text : read.expected)
        if (!::GetValue(in, text)) return false;
    if (!cItemsLoader(nullptr).GetValue(in, read.order) || !::GetValue(in, read.won) || !::GetValue(in, read.rewardItem)) return false;
    bool orderUsable = read.order.empty() || read.order.size() == places;
    for (uint16_t index : read.order) orderUsable = orderUsable && index < places;
    if (!orderUsable) {
        in.fail("the bottle room's order does not fit its " + std::to_string(places) + " places");
        return false;
    }
    record = std::move(read);
    return true;
}

void cCrimeLabButtles::SaveSelf(SaveLoadSystem* system, SaveWriter& out) {
    CRoomBase::SaveSelf(system, out);
    const cItemsSaver saver(m_rooms);
    saver.PutValue(out, static_cast<int32_t>(m_selected + 1));
    for (const BUTTLE& place : m_buttles) saver.PutValue(out, place.expected);
    saver.PutValue(out, m_order);
    saver.PutValue(out, m_won);
    saver.PutValue(out, m_rewardItem);
}

std::string cCrimeLabButtles::CheckRecord(const Record& record) const {
    // The reward is shown and clicked at the win: only the room's own.
    if (record.rewardItem != m_rewardItem)
        return "names the reward \"" + record.rewardItem + "\", not the room's \"" + m_rewardItem + "\"";
    // Until the bench hands an order in nothing is expected; after, every
    // expected text is a tag's (the exchanges only move the tags' texts, and
    // the tags' records are read before the room's): another one no
    // arrangement could ever show.
    for (size_t i = 0; i < record.expected.size(); ++i) {
        bool known = record.order.empty() ? record.expected[i].empty() : false;
        for (size_t j = 0; j < m_buttles.size() && !known && !record.order.empty(); ++j)
            known = textOf(m_buttles[j].label) == record.expected[i];
        if (!known)
            return "expects at place " + std::to_string(i + 1) + " a text that " +
                   (record.order.empty() ? "no order handed in gives" : "no tag of the row holds");
    }
    return "";
}

void cCrimeLabButtles::LoadSelf(SaveLoadSystem* system, SaveReader& in) {
    // Read on a copy first: a refused part leaves the room as it was.
    SaveReader probe = in;
    if (!ReadBaseOnCopy(in, probe)) return;
    Record record;
    if (!ReadRecord(probe, m_buttles.size(), record)) {
        in.fail(m_name + ": the bottle room's part of the record does not fit (" + probe.error() + ")");
        return;
    }
    if (const std::string why = CheckRecord(record); !why.empty()) {
        in.fail(m_name + ": the bottle room's part of the record " + why);
        return;
    }
    CRoomBase::LoadSelf(system, in);
    in = probe;
    // A game saved with no bottle selected loads with none; a selection
    // that is no place leaves the room's as it was: the game goes on.
    if (IsPlace(record.selected, m_buttles.size()))
        m_selected = record.selected - 1;
    else
        a_log("cCrimeLabButtles <%s>: the saved selection %d is no place of %zu: the selection is kept",
              m_name.c_str(), static_cast<int>(record.selected), m_buttles.size());
    for (size_t i = 0; i < m_buttles.size(); ++i) m_buttles[i].expected = record.expected[i];
    m_order = record.order;
    m_won = record.won;
    m_rewardItem = record.rewardItem;
}
