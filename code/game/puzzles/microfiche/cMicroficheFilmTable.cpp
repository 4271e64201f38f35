/*
 * Drives a tray of film pieces laid out in rows and columns, and a projector slot they can be
 * dragged into. A move-items manager carries them, and its put and get events, once Wire has run,
 * come back to HandleOnPutItem and HandleOnGetItem. PrepareTableToGame takes the reels from the
 * inventory or a named room, lays out one film per row and loads one of them into the slot. Each
 * put counts which rows and columns hold their own films, flashes and locks full lines, and checks
 * whether the slot holds the win year's film, telling the owner. The state is saved field by field
 * and read back into a Record that is checked against the room before TakeRecord applies it.
 */
#include "game/puzzles/microfiche/cMicroficheFilmTable.h"

#include <algorithm>

#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/puzzles/kit/common/cReSizeAndZoomAdapter.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomsManager.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "vorn/gui/EventArgs.h"
#include "vorn/locale/aLocaleServer.h"

// The adapter and the owner are held by reference and must outlive the table.
cMicroficheFilmTable::cMicroficheFilmTable(cReSizeAndZoomAdapter& adapter, Owner& owner)
    : m_adapter(adapter), m_owner(owner), m_mover(adapter) {}

void cMicroficheFilmTable::Clear() {
    // Both structs go back to their defaults, and the mover loses its items and rectangles.
    m_table = FILMSTABLE();
    m_proector = PROECTOR();
    m_mover.ClearItems();
    m_mover.ClearRects();
}

// Must run before the first drag; otherwise the mover's puts and gets and the timer's end reach no
// handler.
void cMicroficheFilmTable::Wire() {
    m_mover.SetOnPutItemEvent(GUI::Subscriber(&cMicroficheFilmTable::HandleOnPutItem, this));
    m_mover.SetOnGetItemEvent(GUI::Subscriber(&cMicroficheFilmTable::HandleOnGetItem, this));
    m_table.timer.SetEndEvent(GUI::Subscriber(&cMicroficheFilmTable::HandleOnEndTimer, this));
}

void cMicroficheFilmTable::FindSounds(CResManager* res, const std::string& roomName) {
    m_getSound.Find(res, roomName, "microfiche_get");
    m_putSound.Find(res, roomName, "microfiche_put");
    m_chargingSound.Find(res, roomName, "microfiche_charging");
}

// built says the projector items exist, and only then is the slot closed off. notPrepared keeps
// the owner notices in HandleOnPutItem off.
void cMicroficheFilmTable::Reset(bool built) {
    m_table.sorted = false;
    m_table.monitorOn = false;
    m_proector.rightLoaded = false;
    m_proector.won = false;
    m_proector.toFind = nullptr;
    m_mover.Reset();
    if (built) EnableProector(false);
    m_table.notPrepared = true;
}

// Rows and columns count from 1, and films are stored row by row: with 4 columns, row 2 column 3
// is index 6.
CSpyItem* cMicroficheFilmTable::Film(int r, int c) const {
    if (r < 1 || c < 1 || r > m_table.rows || c > m_table.cols) return nullptr;
    const size_t at = static_cast<size_t>((r - 1) * m_table.cols + (c - 1));
    return at < m_table.films.size() ? m_table.films[at] : nullptr;
}

// The first film whose year name matches, or null when none does.
CSpyItem* cMicroficheFilmTable::FilmOfYear(const std::string& year) const {
    for (const auto& [film, name] : m_proector.years)
        if (name == year) return film;
    return nullptr;
}

// An empty string for a film that has no year entry.
std::string cMicroficheFilmTable::YearOf(const CSpyItem* film) const {
    for (const auto& [f, name] : m_proector.years)
        if (f == film) return name;
    return "";
}

// ---- the tray

void cMicroficheFilmTable::SetHardLockToItem(CSpyItem* film, bool lock) {
    if (film == nullptr) return;
    // The film to find must stay free to reach the projector.
    if (film == m_proector.toFind) lock = false;
    film->SetHardLock(lock);
    film->SetColor(lock ? kLockedColour : film->GetOrigColor());
    m_mover.EnableItem(film, !lock);
    // The locked list holds each film at most once, with the most recently locked last.
    std::list<CSpyItem*>& locked = m_table.locked;
    locked.remove(film);
    if (lock) locked.push_back(film);
}

void cMicroficheFilmTable::EnableProector(bool enable) {
    // Needs both the slot and the projector; with either missing, nothing changes.
    if (m_proector.slot == nullptr || m_proector.projector == nullptr) return;
    m_mover.EnableRect(m_proector.slot->GetName(), enable);
    m_proector.slot->SetHardLock(!enable);
    m_proector.projector->SetHardLock(!enable);
}

bool cMicroficheFilmTable::IsFilmsSorted() {
    // Negative sizes count as zero, so the count vectors are never given a negative size.
    const size_t rows = static_cast<size_t>(std::max<int16_t>(m_table.rows, 0));
    const size_t cols = static_cast<size_t>(std::max<int16_t>(m_table.cols, 0));
    std::vector<unsigned short> rowCounts(rows, 0), colCounts(cols, 0);
    bool all = true;
    // A film counts as in place when the mover finds it in the rectangle named after the film
    // itself. With 4 columns, film 6 adds to row 1 and column 2, counted from zero.
    for (size_t k = 0; k < m_table.films.size() && cols > 0; ++k) {
        CSpyItem* film = m_table.films[k];
        if (m_mover.IsItemInRect(film, film->GetName())) {
            ++rowCounts[k / cols];
            ++colCounts[k % cols];
        } else {
            all = false;
        }
    }
    // A column is full at rows films and a row at cols films.
    DetectAnimation(m_table.colFlashes, colCounts, static_cast<unsigned short>(rows), m_table.flashVert);
    DetectAnimation(m_table.rowFlashes, rowCounts, static_cast<unsigned short>(cols), m_table.flashHoriz);
    // An empty tray never counts as sorted.
    return all && !m_table.films.empty();
}

void cMicroficheFilmTable::DetectAnimation(Flashes& flashes, const std::vector<unsigned short>& counts,
                                            unsigned short full, CSpyItem* flash) {
    if (flash == nullptr) return;
    // Flashes a line once each time it reaches full. The flag is set while the line is full and
    // cleared when it drops, so a line that fills again flashes again.
    for (size_t i = 0; i < flashes.size() && i < counts.size(); ++i) {
        if (counts[i] != full) {
            flashes[i].first = false;
            continue;
        }
        if (!flashes[i].first) {
            // The bar moves to the line's stored place, converted to the screen, and the timer's
            // end hides it again.
            flash->SetCoord(m_adapter.ToScreen(flashes[i].second));
            flash->SetVisible(true);
            m_table.timer.Start();
            const int line = static_cast<int>(i) + 1;
            // The horizontal bar locks the films of row i+1, and the vertical one locks those of
            // column i+1.
            if (flash == m_table.flashHoriz)
                for (int c = 1; c <= m_table.cols; ++c) SetHardLockToItem(Film(line, c), true);
            else
                for (int r = 1; r <= m_table.rows; ++r) SetHardLockToItem(Film(r, line), true);
        }
        flashes[i].first = true;
    }
}

bool cMicroficheFilmTable::HandleOnEndTimer(const GUI::EventArgs&) {
    if (m_table.flashVert != nullptr) m_table.flashVert->SetVisible(false);
    if (m_table.flashHoriz != nullptr) m_table.flashHoriz->SetVisible(false);
    return true;
}

void cMicroficheFilmTable::PrepareTableToGame(CInventory* inventory, CRoomsManager* rooms,
                                              const std::string& reelsRoom) {
    // With no inventory, the tray stays unprepared.
    if (inventory == nullptr) {
        m_table.notPrepared = true;
        return;
    }
    cScreenInventaryPair& pairs = m_table.pairs;
    // Each reel comes from the inventory or, failing that, from reelsRoom, and is then added to
    // the inventory.
    for (const auto& [inventoryName, screenName] : pairs.GetInventoryNames()) {
        CSpyItem* reel = inventory->GetItem(inventoryName);
        if (reel == nullptr && rooms != nullptr) {
            reel = rooms->FindItemInRoom(reelsRoom, inventoryName);
            if (reel != nullptr) inventory->AddItem(reel);
        }
        if (reel == nullptr) {
            // Laid out at a later entry, once the reel is back.
            m_table.notPrepared = true;
            // Films whose reel is still held are hidden, and the pairs registered before the
            // missing reel stay registered.
            for (CSpyItem* film : m_table.films)
                if (inventory->GetItem(pairs.GetInventoryName(film->GetName())) != nullptr) film->SetVisible(false);
            return;
        }
        pairs.AddInventoryItem(inventoryName, reel);
    }
    m_table.locked.clear();
    const int cols = m_table.cols;
    std::vector<CSpyItem*> chosen(static_cast<size_t>(cols), nullptr);
    CSpyItem* toWin = FilmOfYear(m_proector.winYear);
    std::string name = toWin->GetName();
    // The win film's row is its name's trailing number divided by ten, so a name ending in 23
    // gives row 2.
    const int winRow = OutNumbersFromEndOfString(name) / 10;
    for (int r = 1; r <= m_table.rows; ++r) {
        // Row 1 and the win row trade sources: the win row's pick comes from row 1's films, and
        // row 1's pick comes from the win row's. Other rows draw from themselves.
        const int source = r == winRow ? 1 : (r == 1 ? winRow : r);
        int c = 0;
        do {
            // A random column, retried until no earlier row has used it and it is not the win
            // film, so no two rows share a column.
            c = static_cast<int>(a_rand(static_cast<unsigned>(cols))) + 1;
        } while (chosen[static_cast<size_t>(c - 1)] != nullptr || Film(source, c) == toWin);
        chosen[static_cast<size_t>(c - 1)] = Film(source, c);
        // Within the source row only the picked column is kept; the other films are unlocked,
        // hidden and moved to the origin.
        for (int cc = 1; cc <= cols; ++cc) {
            CSpyItem* film = Film(source, cc);
            if (cc != c) {
                SetHardLockToItem(film, false);
                film->SetVisible(false);
                film->SetCoord(D3DXVECTOR2(0, 0));
                continue;
            }
            const std::string reelName = pairs.GetInventoryName(film->GetName());
            // The shown film's reel leaves the inventory and is no longer placed or shown there.
            if (CSpyItem* reel = inventory->PopItem(reelName)) {
                reel->SetPlaceInInventory(false);
                reel->SetVisible(false);
            }
            // Shown again when an earlier layout waited for a reel.
            film->SetVisible(true);
            SetHardLockToItem(film, true);
        }
    }
    // One of the picked films, from a random column, is unlocked and moved onto the slot.
    CSpyItem* loaded = chosen[a_rand(static_cast<unsigned>(cols))];
    SetHardLockToItem(loaded, false);
    m_mover.EnableItem(loaded, true);
    loaded->SetCoord(m_proector.slot->GetCoord());
    // The mover's settings are filled as if the film had been dropped into the slot with no swap,
    // and the put handler then runs to count the lines and set the plate.
    m_mover.ChangeSettings().place = m_proector.slot->GetName();
    m_mover.ChangeSettings().partner = nullptr;
    m_mover.ChangeSettings().item = loaded;
    HandleOnPutItem(GUI::EventArgs());
}

// ---- dragging

bool cMicroficheFilmTable::HandleOnPutItem(const GUI::EventArgs&) {
    // sorted is recomputed on every put, and the owner hears OnFilmsSorted only the first time,
    // because monitorOn stays set.
    m_table.sorted = IsFilmsSorted();
    if (!m_table.monitorOn && m_table.sorted) {
        m_table.monitorOn = true;
        m_owner.OnFilmsSorted();
    }
    // rightLoaded stays false unless the slot is found below to hold the win year's film.
    m_proector.rightLoaded = false;
    const cMoveItemsManager::SETTINGS& last = m_mover.ReadSettings();
    const std::string slot = m_proector.slot->GetName();
    std::string place = last.place;
    // A put outside the slot with no swap plays the put sound and returns false; with a swap, the
    // partner's rectangle decides.
    if (place != slot) {
        if (last.partner == nullptr) {
            m_putSound.Play();
            return false;
        }
        // A film sent back by a swap may have gone into the slot.
        place = m_mover.GetRectForItem(last.partner);
    }
    if (place != slot) {
        m_putSound.Play();
        return true;
    }
    m_chargingSound.Play();
    if (m_proector.open != nullptr) m_proector.open->SetVisible(true);
    const std::string year = YearOf(m_mover.GetItemInRect(slot));
    if (m_proector.plate != nullptr) m_proector.plate->SetText(StringToWString(year));
    // The plate's year is compared with winYear; a film with no year entry gives an empty year.
    m_proector.rightLoaded = year == m_proector.winYear;
    // Owner notices only start once the tray is prepared. If the owner has searched, a right film
    // tells it; if not, the no-search message shows when FirstNoSearchNote allows it.
    if (!m_table.notPrepared) {
        if (m_owner.IsSearched()) {
            if (m_proector.rightLoaded) m_owner.OnRightFilmLoaded();
        } else if (m_owner.FirstNoSearchNote()) {
            m_owner.ShowTableMessage("MSG_NOFILMSEARCH");
        }
    }
    return true;
}

bool cMicroficheFilmTable::HandleOnGetItem(const GUI::EventArgs&) {
    // Taking the film out of the slot clears the plate and rightLoaded and hides the open view.
    if (m_mover.IsRectEmpty(m_proector.slot->GetName())) {
        if (m_proector.plate != nullptr) m_proector.plate->SetText(L"");
        m_proector.rightLoaded = false;
        if (m_proector.open != nullptr) m_proector.open->SetVisible(false);
    }
    m_getSound.Play();
    // Reruns the count for its flash flags, so lines that lost a film can flash again; sorted is
    // not updated here.
    IsFilmsSorted();
    return true;
}

// ---- the win

void cMicroficheFilmTable::Win(CInventory* inventory) {
    if (m_proector.report != nullptr) m_proector.report->SetVisible(true);
    m_proector.won = true;
    // Every reel named by the pairs leaves the inventory.
    if (inventory != nullptr)
        for (const auto& [inventoryName, screenName] : m_table.pairs.GetInventoryNames())
            inventory->PopItem(inventoryName);
}

void cMicroficheFilmTable::Solve() {
    // Every mover item goes back to its original place on screen, shown and locked, except the
    // film to find, which SetHardLockToItem leaves free.
    for (const auto& [item, enabled] : m_mover.GetItems()) {
        item->SetCoord(m_adapter.ToScreen(item->GetOrigCoord()));
        item->SetVisible(true);
        SetHardLockToItem(item, true);
    }
    if (m_proector.plate != nullptr) m_proector.plate->SetText(StringToWString(m_proector.winYear));
    // The win film is then moved onto the slot, and the slot is unlocked and shown; with no win
    // film, the slot is left as it was.
    if (CSpyItem* film = FilmOfYear(m_proector.winYear)) {
        SetHardLockToItem(m_proector.slot, false);
        m_proector.slot->SetVisible(true);
        film->SetCoord(m_proector.slot->GetCoord());
        if (m_proector.open != nullptr) m_proector.open->SetVisible(true);
    }
}

// ---- the record

void cMicroficheFilmTable::SaveSelf(SaveWriter& out, const cItemsSaver& saver) const {
    // The order is fixed: ReadRecord reads the same fields in the same order.
    saver.PutValue(out, m_table.prefix);
    saver.PutValue(out, m_table.rows);
    saver.PutValue(out, m_table.cols);
    saver.PutValue(out, m_table.locked);
    saver.PutValue(out, m_table.sorted);
    saver.PutValue(out, m_table.monitorOn);
    saver.PutValue(out, m_table.notPrepared);
    saver.PutValue(out, m_table.flashHoriz);
    saver.PutValue(out, m_table.flashVert);
    // Each flash list is written as its count, then each line's flag and place.
    for (const Flashes* flashes : {&m_table.rowFlashes, &m_table.colFlashes}) {
        saver.PutValue(out, static_cast<uint32_t>(flashes->size()));
        for (const auto& [shown, position] : *flashes) {
            saver.PutValue(out, shown);
            saver.PutValue(out, position);
        }
    }
    m_table.timer.SaveSelf(out, saver);
    m_table.pairs.SaveSelf(out, saver);
    m_mover.SaveSelf(out, saver);
    saver.PutValue(out, m_proector.slot);
    saver.PutValue(out, m_proector.open);
    saver.PutValue(out, m_proector.projector);
    saver.PutValue(out, m_proector.plate);
    saver.PutValue(out, m_proector.toFind);
    saver.PutValue(out, m_proector.winYear);
    saver.PutValue(out, m_proector.rightLoaded);
    saver.PutValue(out, m_proector.won);
    saver.PutValue(out, m_proector.report);
}

namespace {

// A bar's places: where it shows over each full row (column).
bool ReadFlashes(SaveReader& in, std::vector<std::pair<bool, D3DXVECTOR2>>& flashes) {
    // flashes is replaced only when every entry reads and every place is finite; a non-finite
    // point fails the reader.
    uint32_t count = 0;
    if (!in.getCount(count, 1 + 8)) return false;
    std::vector<std::pair<bool, D3DXVECTOR2>> read;
    for (uint32_t i = 0; i < count; ++i) {
        std::pair<bool, D3DXVECTOR2> flash;
        if (!GetValue(in, flash.first) || !GetValue(in, flash.second)) return false;
        if (!kit::finite(flash.second)) {
            in.fail("a bar's place is not a finite point");
            return false;
        }
        read.push_back(flash);
    }
    flashes.swap(read);
    return true;
}

}  // namespace

// Sizes below zero or above maxSide fail the reader before anything else is read.
bool cMicroficheFilmTable::ReadRecord(SaveReader& in, int maxSide, Record& record) {
    Record r;
    if (!GetValue(in, r.prefix) || !GetValue(in, r.rows) || !GetValue(in, r.cols)) return false;
    if (r.rows < 0 || r.rows > maxSide || r.cols < 0 || r.cols > maxSide) {
        in.fail("a tray of " + std::to_string(r.rows) + " rows and " + std::to_string(r.cols) + " columns");
        return false;
    }
    // A 3 by 4 tray holds 12 films and 13 places, the extra one being the projector slot.
    const size_t films = static_cast<size_t>(r.rows) * static_cast<size_t>(r.cols);
    // A tray that was never built holds no places, not even the slot's.
    const size_t places = films == 0 ? 0 : films + 1;
    // Fields are read in SaveSelf's order, and the mover's part is read for films items and places
    // rectangles.
    if (!GetListValues(in, r.locked) || !GetValue(in, r.sorted) || !GetValue(in, r.monitorOn) ||
        !GetValue(in, r.notPrepared) || !GetValue(in, r.flashHoriz) || !GetValue(in, r.flashVert) ||
        !ReadFlashes(in, r.rowFlashes) || !ReadFlashes(in, r.colFlashes) || !cSimpleTimer::ReadRecord(in, r.timer) ||
        !cScreenInventaryPair::ReadRecord(in, r.pairs) || !cMoveItemsManager::ReadRecord(in, films, places, r.mover) ||
        !GetValue(in, r.slot) || !GetValue(in, r.open) || !GetValue(in, r.projector) || !GetValue(in, r.plate) ||
        !GetValue(in, r.toFind) || !GetValue(in, r.winYear) || !GetValue(in, r.rightLoaded) || !GetValue(in, r.won) ||
        !GetValue(in, r.report))
        return false;
    // record is replaced only when every field reads.
    record = std::move(r);
    return true;
}

// Returns why the record does not fit this room, or an empty string when it does.
std::string cMicroficheFilmTable::CheckRecord(const Record& r, const cItemsLoader& loader) const {
    // A null item fits only an empty name; otherwise the name must resolve to that very item.
    const auto same = [&](const std::string& name, const CSpyItem* item) {
        return item == nullptr ? name.empty() : loader.Find(name) == item;
    };
    if (r.prefix != m_table.prefix || r.rows != m_table.rows || r.cols != m_table.cols) return "holds another tray";
    if (r.rowFlashes.size() != m_table.rowFlashes.size() || r.colFlashes.size() != m_table.colFlashes.size())
        return "holds flashes of another tray";
    // Every locked name must resolve to a film of this tray.
    for (const std::string& name : r.locked) {
        CSpyItem* film = loader.Find(name);
        if (film == nullptr || std::find(m_table.films.begin(), m_table.films.end(), film) == m_table.films.end())
            return "locks " + name + ", no film of the tray";
    }
    // The win year is the room's data: the tray is laid out and won by it.
    if (r.winYear != m_proector.winYear)
        return "is won by the year \"" + r.winYear + "\", the room by \"" + m_proector.winYear + "\"";
    // A film to find, when named, must be the win year's film.
    if (!r.toFind.empty() && loader.Find(r.toFind) != FilmOfYear(m_proector.winYear))
        return "seeks a film other than the win year's";
    if (!same(r.flashHoriz, m_table.flashHoriz) || !same(r.flashVert, m_table.flashVert) ||
        !same(r.slot, m_proector.slot) || !same(r.open, m_proector.open) || !same(r.projector, m_proector.projector) ||
        !same(r.plate, m_proector.plate) || !same(r.report, m_proector.report))
        return "names an item not the room's own";
    // The reels and the mover are checked last, each by its own Misfit.
    if (const std::string why = m_table.pairs.Misfit(r.pairs); !why.empty()) return why;
    if (const std::string why = m_mover.Misfit(r.mover, loader); !why.empty()) return why;
    return "";
}

// Expects CheckRecord to have passed: the sizes, the win year and the named room items already
// match and are not copied.
bool cMicroficheFilmTable::TakeRecord(const Record& record, const cItemsLoader& loader, SaveReader& in) {
    // The reels are looked up on a copy: the only part that can still
    // refuse, and so the first.
    cScreenInventaryPair pairs = m_table.pairs;
    // If the reels refuse, the table is left untouched.
    if (!pairs.TakeRecord(record.pairs, loader, in)) return false;
    std::list<CSpyItem*> locked;
    // Names resolve through the loader, and CheckRecord has already made sure each one is a film
    // of the tray.
    for (const std::string& name : record.locked) locked.push_back(loader.Find(name));
    m_table.locked = std::move(locked);
    m_table.sorted = record.sorted;
    m_table.monitorOn = record.monitorOn;
    m_table.notPrepared = record.notPrepared;
    m_table.rowFlashes = record.rowFlashes;
    m_table.colFlashes = record.colFlashes;
    m_table.timer.TakeRecord(record.timer, loader, in);
    // The reels checked on the copy replace the table's only after the plain fields are set.
    m_table.pairs = std::move(pairs);
    m_mover.TakeRecord(record.mover, loader, in);
    m_proector.toFind = loader.Find(record.toFind);
    m_proector.rightLoaded = record.rightLoaded;
    m_proector.won = record.won;
    return true;
}
