/*
 * The microfiche puzzle room: a search terminal (cMicroficheSearch) and the film table
 * (cMicroficheFilmTable), which reports back through the room acting as its Owner. AfterLoadInit
 * builds both from the room's settings and items; a failed build leaves an idle room whose record
 * holds a tray of no films. Entry lays the tray out only for the personage named kPersonage, and
 * Action then feeds the film on the cursor to the table's mover each frame. A right search unlocks
 * the win year's film, and once that film is loaded the room wins. The record is written search
 * first, then table, and read back on a copy of the reader, checked, then taken, with the base
 * part last.
 */
#include "game/puzzles/microfiche/cMicrofichePuzzleRoom.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"
#include "game/puzzles/kit/common/cPuzzleSettings.h"
#include "game/resources/CResManager.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomPersonage.h"
#include "game/rooms/CRoomPersonages.h"
#include "game/rooms/CRoomsManager.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyItemManager.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aLog.h"
#include "vorn/locale/aLocaleServer.h"

// The film table reaches the room only through the Owner interface, so the room hands itself over
// together with the adapter built from its own position and zoom.
cMicrofichePuzzleRoom::cMicrofichePuzzleRoom() : m_adapter(m_position, m_zoom), m_films(m_adapter, *this) {
    m_properties.m_solveButtonEnabled = true;
}

cMicrofichePuzzleRoom::~cMicrofichePuzzleRoom() = default;

// Null when there are no personages, no current one, or a current one not named kPersonage; Entry
// treats that null as "leave the tray waiting".
CInventory* cMicrofichePuzzleRoom::TovahsInventory() const {
    CRoomPersonage* personage = m_personages != nullptr ? m_personages->GetCurrentPersonage() : nullptr;
    return personage != nullptr && personage->GetName() == kPersonage ? &personage->GetInventory() : nullptr;
}

void cMicrofichePuzzleRoom::Message(const char* id) { ShowMessage(id); }

// Takes the room's position off the item's screen rect and divides by the zoom, rounding each
// value. For example, screen x 300, position x 100 and zoom 2 give picture x 100, and a screen
// width of 50 gives 25.
aRect cMicrofichePuzzleRoom::PictureRect(const CSpyItem& item) const {
    // A room never reset has no zoom yet and lies at its natural size.
    const D3DXVECTOR2 zoom(m_zoom.x > 0 ? m_zoom.x : 1, m_zoom.y > 0 ? m_zoom.y : 1);
    const aRect screen = GetRect(item);
    const D3DXVECTOR2 corner((screen.x - m_position.x) / zoom.x, (screen.y - m_position.y) / zoom.y);
    return aRect(static_cast<short>(std::lround(corner.x)), static_cast<short>(std::lround(corner.y)),
                 static_cast<unsigned short>(std::lround(screen.w / zoom.x)),
                 static_cast<unsigned short>(std::lround(screen.h / zoom.y)));
}

// ---- building

void cMicrofichePuzzleRoom::AfterLoadInit() {
    // The search and the table are cleared before the base init, so no pointer to an earlier
    // build's items survives a rebuild.
    if (!IsTimeToBuild(m_state, m_res)) return;
    // The items of an earlier build went with its resources.
    m_search = cMicroficheSearch();
    m_films.Clear();
    m_usable = false;
    CRoomBase::AfterLoadInit();
    m_films.FindSounds(m_res, m_name);
    std::string fault;
    if (!Build(fault)) {
        a_log("cMicrofichePuzzleRoom <%s>: %s: the reader stays idle", m_name.c_str(), fault.c_str());
        // The record says what the idle room holds: a tray of no films.
        cMicroficheFilmTable::FILMSTABLE& table = m_films.ChangeTable();
        // With rows and columns at zero and no films, places, reels or years, SaveSelf writes a
        // tray of no cells, which ReadRecord accepts as one with no film places.
        table.rows = 0;
        table.cols = 0;
        m_films.GetMover().ClearItems();
        m_films.GetMover().ClearRects();
        table.films.clear();
        table.pairs = cScreenInventaryPair();
        m_films.ChangeProector().years.clear();
        return;
    }
    m_usable = true;
}

// Clamps a count key to 0..kMaxAnswers and logs the change: -3 gives 0, and kMaxAnswers + 5 gives
// kMaxAnswers.
int cMicrofichePuzzleRoom::Count(const cPuzzleSettings& settings, const char* section, const char* key) const {
    const int value = settings.GetInt(key);
    if (value >= 0 && value <= kMaxAnswers) return value;
    const int held = value < 0 ? 0 : kMaxAnswers;
    a_log("cMicrofichePuzzleRoom <%s>: section [%s] key \"%s\" is %d, outside 0 to %d: %d is taken", m_name.c_str(),
          section, key, value, kMaxAnswers, held);
    return held;
}

// Order of the build: the terminal (its missing items only logged), then the bars, projector and
// slot (fatal if missing), the tray from [Table], reels from [KasesInfo], years from [Proector],
// and last the slot's place. Any false return leaves `fault` set, and AfterLoadInit idles the
// room.
bool cMicrofichePuzzleRoom::Build(std::string& fault) {
    cPuzzleSettings settings(m_settings, m_name);
    // Logs a missing item but still returns FindItem's result, which may be null, so every item
    // fetched this way can be null later.
    auto missing = [&](const std::string& name) {
        if (!m_items.IsItemExist(name)) a_log("cMicrofichePuzzleRoom <%s>: no item \"%s\"", m_name.c_str(), name.c_str());
        return m_items.FindItem(name);
    };
    std::vector<CSpyItem*> boxes;
    // Boxes EDITBOX1 to EDITBOXkMaxBoxes keep their positions in the list even when one is
    // missing.
    for (size_t i = 1; i <= kMaxBoxes; ++i) boxes.push_back(missing("EDITBOX" + itos(static_cast<int>(i))));
    cPuzzleSound typing;
    typing.Find(m_res, m_name, "microfiche_type_symbol");
    CSpyItem* results = missing("RESULTS");
    CSpyItem* submit = missing("BTN_SUBMIT");
    m_monitorOff = missing("MONIK_OFF");
    std::vector<std::wstring> wrongResults;
    std::list<std::string> trueAnswers;
    int extraSets = 0;
    if (settings.TryGoSection("Options")) {
        // Each count is a number of texts looked up while building or
        // searching: a typing slip must not hang the room.
        const int answers = Count(settings, "Options", "answerscount");
        for (int n = 1; n <= answers; ++n) wrongResults.push_back(m_res->GetString("ANSWER" + itos(n), m_name));
        const int trueCount = Count(settings, "Options", "trueanswerscount");
        for (int n = 1; n <= trueCount; ++n)
            trueAnswers.push_back(WStringToString(m_res->GetString("TRUE_ANSWER" + itos(n), m_name)));
        if (settings.HasKey("nExAnswers")) extraSets = Count(settings, "Options", "nExAnswers");
    }
    // A wrong search draws each line unlike the one before: that needs two.
    if (wrongResults.size() < 2)
        a_log("cMicrofichePuzzleRoom <%s>: %d wrong results: the lines cannot differ", m_name.c_str(),
              static_cast<int>(wrongResults.size()));
    if (trueAnswers.empty() && extraSets <= 0)
        a_log("cMicrofichePuzzleRoom <%s>: no true answers: no search is right", m_name.c_str());
    m_search.Build(boxes, results, submit, typing.Get(), std::move(wrongResults), std::move(trueAnswers), extraSets);
    m_search.GetBoxes().SetReturnEnvent(GUI::Subscriber(&cMicrofichePuzzleRoom::HandleOnEnter, this));
    // A player types both words of a set into one box as often as one into
    // each: a box cut short of the longest set would turn a right search
    // into a wrong one without a sign. Never below the boxes' own length.
    const size_t longest = m_search.LongestAnswer(
        [this](const std::string& key) { return WStringToString(m_res->GetString(key, m_name)); });
    // A longest set of 300 characters gives boxes of 300; one shorter than cEditBox's default
    // keeps the default; anything above UINT16_MAX is held there.
    m_search.SetBoxLength(static_cast<uint16_t>(std::clamp<size_t>(longest, cEditBox::kDefaultMaxLength, UINT16_MAX)));

    cMicroficheFilmTable::FILMSTABLE& table = m_films.ChangeTable();
    cMicroficheFilmTable::PROECTOR& proector = m_films.ChangeProector();
    cMoveItemsManager& mover = m_films.GetMover();
    table.flashVert = m_items.FindItem("FLASH_VERT");
    table.flashHoriz = m_items.FindItem("FLASH_HORIZ");
    proector.projector = m_items.FindItem("PROECTOR");
    proector.slot = m_items.FindItem("TARGET");
    // The four names are looked up again only to say which one is missing; after this loop the
    // stored pointers are used without further checks.
    for (const char* name : {"FLASH_VERT", "FLASH_HORIZ", "PROECTOR", "TARGET"})
        if (m_items.FindItem(name) == nullptr) {
            fault = std::string("no item \"") + name + "\"";
            return false;
        }
    table.flashVert->Reset();
    table.flashHoriz->Reset();

    // The layout draws a free column for every row, and a film's row is
    // read back from the last two digits of its name: 2 to 9 of each, as
    // many rows as columns. The values are judged before they are stored in
    // 16 bits.
    int rows = 0, cols = 0;
    if (!settings.TryGoSection("Table"))
        return fault = "no section [Table]", false;
    table.prefix = settings.GetString("preffix");
    rows = settings.GetInt("rows");
    cols = settings.GetInt("cols");
    // Both values are judged while still int, before the 16-bit stores below.
    for (const auto& [key, value] : {std::pair{"rows", rows}, std::pair{"cols", cols}})
        if (value < kMinSide || value > kMaxSide)
            return fault = std::string("section [Table] key \"") + key + "\" is " + itos(value) + ", outside " +
                           itos(kMinSide) + " to " + itos(kMaxSide),
                   false;
    if (rows != cols)
        return fault = "a tray of " + itos(rows) + " rows and " + itos(cols) + " columns cannot be laid out", false;
    table.rows = static_cast<int16_t>(rows);
    table.cols = static_cast<int16_t>(cols);
    // A film's name is prefix, row and column run together, so row 2, column 3 under prefix "FILM"
    // is "FILM23"; a prefix ending in a digit would blur where the row begins.
    if (!table.prefix.empty() && std::isdigit(static_cast<unsigned char>(table.prefix.back())))
        return fault = "the film prefix \"" + table.prefix + "\" ends in a digit", false;
    float offset = 0;
    for (int r = 1; r <= table.rows; ++r)
        for (int c = 1; c <= table.cols; ++c) {
            const std::string name = table.prefix + itos(r) + itos(c);
            CSpyItem* film = m_items.FindItem(name);
            if (film == nullptr) return fault = "no film \"" + name + "\"", false;
            film->Reset();
            mover.AddItem(film, false, true);
            const aRect place = PictureRect(*film);
            // The hit area reaches a fifth of the width to the left and a full height above the
            // picture. A place of 100,200 sized 50x40 gives a hit at 90,160 sized 60x80.
            const aRect hit(static_cast<short>(place.x - place.w / 5), static_cast<short>(place.y - place.h),
                            static_cast<unsigned short>(place.w + place.w / 5),
                            static_cast<unsigned short>(2 * place.h));
            mover.AddRect(name, place, hit);
            table.films.push_back(film);
            if (c == 1) {
                // The offset is measured once, from the first film's hit top to the vertical bar's
                // y. Each row's bar then sits at its row's hit top plus that offset, at the
                // horizontal bar's x, while each column's bar sits at its first-row film's hit x
                // and the vertical bar's y.
                if (r == 1) offset = PictureRect(*table.flashVert).y - hit.y;
                table.rowFlashes.emplace_back(false, D3DXVECTOR2(PictureRect(*table.flashHoriz).x, hit.y + offset));
            }
            if (r == 1) table.colFlashes.emplace_back(false, D3DXVECTOR2(hit.x, PictureRect(*table.flashVert).y));
        }
    if (settings.TryGoSection("Table")) table.timer.Init(settings.GetTime("timer"), 0);
    // The handlers are wired only now, after every film and place is in the mover.
    m_films.Wire();

    // Without the reels' names no film ever reaches the tray.
    if (!settings.TryGoSection("KasesInfo")) return fault = "no section [KasesInfo]", false;
    {
        // Only films with a key of their own name in [KasesInfo] get a reel; pairs maps each
        // screen film to that reel's inventory name.
        for (CSpyItem* film : table.films) {
            const std::string& name = film->GetName();
            if (!settings.HasKey(name)) continue;
            table.pairs.AddItem(name, settings.GetString(name));
            table.pairs.AddScreenItem(name, film);
        }
        // A clash of names is only logged; the build goes on.
        if (!table.pairs.CheckSizes()) a_log("cMicrofichePuzzleRoom. identical names in screen or inventary!");
    }

    if (settings.TryGoSection("Proector")) {
        std::vector<std::string> years(table.films.size());
        for (int i = 1; settings.HasKey("lineYearNames" + itos(i)); ++i) {
            std::list<std::string> list;
            settings.GetList(list, "lineYearNames" + itos(i));
            int j = 1;
            for (const std::string& year : list) {
                if (i <= table.rows && j <= table.cols)
                    years[static_cast<size_t>((i - 1) * table.cols + (j - 1))] = year;
                ++j;
            }
        }
        for (size_t k = 0; k < years.size(); ++k)
            if (!years[k].empty()) proector.years.emplace_back(table.films[k], years[k]);
        proector.winYear = settings.GetString("windata");
        const std::string report = settings.GetString("finalReport");
        proector.report = missing(report);
    }
    // The film carrying the win year is the one a right search later unlocks; the build fails when
    // no film carries it.
    if (FilmOfYear(proector.winYear) == nullptr)
        return fault = "the win year \"" + proector.winYear + "\" names no film", false;

    proector.open = missing("FIGURE_OPEN");
    proector.plate = missing("YEAR_NAME");
    proector.projector->Reset();
    proector.slot->Reset();
    // The slot's hit area is the projector's picture, so dropping a film over the projector puts
    // it in the slot.
    mover.AddRect(proector.slot->GetName(), PictureRect(*proector.slot), PictureRect(*proector.projector));
    return true;
}

// ---- lifecycle

void cMicrofichePuzzleRoom::Reset() {
    // A room never built has nothing to reset; m_usable tells the table whether its projector
    // exists to be closed.
    if (!HasBeenBuilt(m_state)) return;
    CRoomBase::Reset();
    m_search.Reset();
    m_films.Reset(m_usable);
}

void cMicrofichePuzzleRoom::Entry(const std::string& investigationName, CSpyItem* entryItem) {
    CRoomBase::Entry(investigationName, entryItem);
    // Only Tovah lays the tray out; with another personage it waits.
    if (!m_usable || !GetTable().notPrepared || TovahsInventory() == nullptr) return;
    m_films.ChangeTable().notPrepared = false;
    m_films.PrepareTableToGame(TovahsInventory(), m_rooms, kReelsRoom);
}

CRoomBase::STATE cMicrofichePuzzleRoom::FrameMove(float dt, bool paused) {
    // The boxes only run their typing while the terminal is lit and no right search has been made.
    if (GetTable().monitorOn && !m_search.IsSearched()) m_search.GetBoxes().Update(dt);
    return CRoomBase::FrameMove(dt, paused);
}

void cMicrofichePuzzleRoom::RenderAllItems() {
    CRoomBase::RenderAllItems();
    m_search.GetBoxes().Render();
    // The mover draws last, above the room's items and the boxes.
    m_films.GetMover().Render(nullptr);
}

bool cMicrofichePuzzleRoom::ActionOnClickItem() {
    m_search.GetBoxes().ActionOnClick(m_mouseOverItem);
    CSpyItem* submit = m_search.GetSubmit();
    // A click on the submit key works like Enter unless it is hard-locked: OnFilmsSorted unlocks
    // it, and a right search locks it again.
    if (m_mouseOverItem != nullptr && m_mouseOverItem == submit && !submit->IsHardLocked())
        HandleOnEnter(GUI::EventArgs());
    return CRoomBase::ActionOnClickItem();
}

// ---- the search

bool cMicrofichePuzzleRoom::HandleOnEnter(const GUI::EventArgs&) {
    bool almost = false;
    const auto text = [this](const std::string& key) { return WStringToString(m_res->GetString(key, m_name)); };
    // Check reports whether the words are right, and sets `almost`, which picks the failure
    // message.
    m_search.SetSearched(m_search.Check(text, almost));
    if (m_search.IsSearched()) {
        if (m_search.GetSubmit() != nullptr) m_search.GetSubmit()->SetHardLock(true);
        OnSuccessSearch();
    } else {
        OnFailSearch(almost);
    }
    return true;
}

void cMicrofichePuzzleRoom::OnSuccessSearch() {
    // Points the search at the win year's film and frees it. The projector is enabled only if the
    // monitor is lit, and a right film already loaded wins at once.
    if (m_search.GetResults() != nullptr) m_search.GetResults()->SetText(m_res->GetString("TRUE_ANSWER", m_name));
    Message(GetTable().sorted ? "MSG_TRUESEARCHFILMSSORTED" : "MSG_NOFILMSSORTED");
    cMicroficheFilmTable::PROECTOR& proector = m_films.ChangeProector();
    proector.toFind = FilmOfYear(proector.winYear);
    m_films.SetHardLockToItem(proector.toFind, false);
    if (GetTable().monitorOn) m_films.EnableProector(true);
    if (proector.rightLoaded) OnGameVin();
}

void cMicrofichePuzzleRoom::OnFailSearch(bool almost) {
    if (m_search.GetResults() != nullptr) m_search.GetResults()->SetText(m_search.WrongText());
    Message(almost ? "MSG_ANSWERALMOSTTRUE" : "MSG_FAILDSEARCH");
}

// ---- dragging

void cMicrofichePuzzleRoom::SetItemOnCursor(CSpyItem* item, CSpyItem* shownItem, const D3DXVECTOR2* offset) {
    cScreenInventaryPair& pairs = m_films.ChangeTable().pairs;
    // With a null item the mover drops its active film and the base only updates the shown item.
    if (item == nullptr) {
        m_films.GetMover().ClearActive();
        CRoomBase::SetItemOnCursor(nullptr, shownItem, offset);
        return;
    }
    const std::string& name = item->GetName();
    // A film on the tray is taken as its reel: the reel goes on the cursor and the film is shown
    // in its stead. A reel taken from the inventory likewise shows its film.
    if (pairs.IsScreenItem(name) && pairs.GetInventoryItem(pairs.GetInventoryName(name)) != nullptr) {
        item->SetPlaceInInventory(true);
        CRoomBase::SetItemOnCursor(pairs.GetInventoryItem(pairs.GetInventoryName(name)), item, offset);
        return;
    }
    if (pairs.IsInventoryItem(name) && pairs.GetScreenItem(pairs.GetScreenName(name)) != nullptr) {
        CSpyItem* film = pairs.GetScreenItem(pairs.GetScreenName(name));
        film->SetPlaceInInventory(true);
        CRoomBase::SetItemOnCursor(item, film, offset);
        return;
    }
    CRoomBase::SetItemOnCursor(item, shownItem, offset);
}

// True when the tray dealt with the frame. The timer runs on even after a win, so a bar's flash
// can finish.
bool cMicrofichePuzzleRoom::Action(float dt) {
    cMicroficheFilmTable::FILMSTABLE& table = m_films.ChangeTable();
    table.timer.Update(dt);
    if (GetProector().won) return true;
    // Until the tray is laid out a film's reel may not be known yet.
    if (!m_usable || table.notPrepared) return false;
    CSpyItem* film = nullptr;
    if (m_cursorItem != nullptr) {
        // Anything on the cursor that is not a reel of the tray belongs to the base room.
        if (!table.pairs.IsInventoryItem(m_cursorItem->GetName())) return false;
        film = table.pairs.GetScreenItemFromInventory(m_cursorItem->GetName());
    }
    // The mover gets the cursor's film (null with an empty cursor) and the item under the mouse,
    // and returns the film held afterwards; the same film back means nothing was taken or put.
    CSpyItem* result = m_films.GetMover().Update(dt, film, m_mouseOverItem);
    if (result == film) return false;
    SetItemOnCursor(result, nullptr, nullptr);
    return true;
}

// A won reader moves no more films, but the rest of the room still answers
// clicks: the report it has just shown must be taken. The click that wins
// is the tray's alone.
void cMicrofichePuzzleRoom::ActionWithItemOnCursor(float dt) {
    // Read before Action, so a drop that wins during this frame still counts as the tray's and
    // does not reach the base.
    const bool won = GetProector().won;
    if (!Action(dt) || won) CRoomBase::ActionWithItemOnCursor(dt);
}

void cMicrofichePuzzleRoom::ActionWithoutItemOnCursor(float dt) {
    const bool won = GetProector().won;
    // The same split applies without a cursor item; otherwise a press on a locked film says it
    // cannot be used before the base handles the click.
    if (Action(dt)) {
        if (won) CRoomBase::ActionWithoutItemOnCursor(dt);
        return;
    }
    const aInputServer* input = aInputServer::GetInstance();
    if (input != nullptr && input->isMouseButtonDownNow(0)) {
        int x = 0, y = 0;
        input->getMouseCursorPos(x, y);
        // Checked only on the frame the button goes down, and the message is given once even if
        // locked films overlap.
        for (CSpyItem* film : GetTable().locked) {
            const aRect r = GetRect(*film);
            if (isPointInRect(r.x, r.y, r.w, r.h, static_cast<float>(x), static_cast<float>(y))) {
                Message("MSG_NOCANUSE");
                break;
            }
        }
    }
    CRoomBase::ActionWithoutItemOnCursor(dt);
}

// ---- what the film table tells, and the win

void cMicrofichePuzzleRoom::OnFilmsSorted() {
    // A sorted tray frees the submit key and hides the cover over the terminal.
    if (m_search.GetSubmit() != nullptr) m_search.GetSubmit()->SetHardLock(false);
    if (m_monitorOff != nullptr) m_monitorOff->SetVisible(false);
    Message("MSG_FILMSSORTED");
}

void cMicrofichePuzzleRoom::OnGameVin() {
    // The guard keeps a second call, from a search or a load, from winning twice; the reels leave
    // whichever inventory is current.
    if (GetProector().won) return;
    Message("MSG_FINDFILM");
    m_films.Win(CurrentInventory());
}

void cMicrofichePuzzleRoom::ExecuteAllAccessibleActions() {
    if (GetProector().won) return;
    // An idle reader has no tray to solve, so it falls back to the base pass.
    if (!m_usable) {
        CRoomBase::ExecuteAllAccessibleActions();
        return;
    }
    m_films.EnableProector(true);
    // A tray the player sorted has lit the terminal and said so already.
    if (!GetTable().monitorOn) OnFilmsSorted();
    m_films.Solve();
    OnGameVin();
    // The report the win shows is taken as the ordinary pass takes a thing;
    // the pass itself would click the typing boxes and the search key too.
    PickForSolve(GetProector().report);
}

// ---- the record

void cMicrofichePuzzleRoom::SaveSelf(SaveLoadSystem* system, SaveWriter& out) {
    // Search first, then table: ReadRecord reads the parts in this same order.
    CRoomBase::SaveSelf(system, out);
    const cItemsSaver saver(m_rooms);
    m_search.SaveSelf(out, saver);
    m_films.SaveSelf(out, saver);
}

bool cMicrofichePuzzleRoom::ReadRecord(SaveReader& in, size_t boxes, Record& record) {
    // Read into a local record, so `record` is left untouched when either part is refused.
    Record r;
    if (!cMicroficheSearch::ReadRecord(in, boxes, kMaxAnswers, r.search) ||
        !cMicroficheFilmTable::ReadRecord(in, kMaxSide, r.table))
        return false;
    record = std::move(r);
    return true;
}

void cMicrofichePuzzleRoom::LoadSelf(SaveLoadSystem* system, SaveReader& in) {
    // Read on a copy first: a refused part leaves the room as it was.
    SaveReader probe = in;
    if (!ReadBaseOnCopy(in, probe)) return;
    const auto fail = [&](const std::string& why) { in.fail(m_name + ": the microfiche's part of the record " + why); };
    Record record;
    // Both parts are checked against the room as built before anything in it changes.
    if (!ReadRecord(probe, m_search.GetBoxCount(), record)) return fail("does not fit (" + probe.error() + ")");
    const cItemsLoader loader(m_rooms);
    if (std::string why = m_search.CheckRecord(record.search, loader); !why.empty()) return fail(why);
    if (std::string why = m_films.CheckRecord(record.table, loader); !why.empty()) return fail(why);
    // Both parts are taken before the base part, each refusing before it
    // changes anything; the terminal goes back to what it was when the
    // film table's reels refuse theirs.
    const cItemsSaver saver(m_rooms);
    // A snapshot of the terminal in memory, kept to restore it if the table refuses its part.
    SaveWriter searchBefore;
    m_search.SaveSelf(searchBefore, saver);
    if (!m_search.TakeRecord(record.search, loader, probe)) return fail("does not fit (" + probe.error() + ")");
    if (!m_films.TakeRecord(record.table, loader, probe)) {
        SaveReader back(searchBefore.data(), searchBefore.size());
        cMicroficheSearch::Record before;
        // The snapshot is read back and retaken; if that read fails, the search stays as its
        // TakeRecord left it.
        if (cMicroficheSearch::ReadRecord(back, m_search.GetBoxCount(), kMaxAnswers, before))
            m_search.TakeRecord(before, loader, back);
        return fail("does not fit (" + probe.error() + ")");
    }
    // The base part is taken last from `in`, which then takes on the probe that read through the
    // microfiche parts, along with any failure the probe holds.
    CRoomBase::LoadSelf(system, in);
    in = probe;
    // The results screen's record holds the found page's line in the words
    // of the game that saved it: a right search shows it in the room's.
    if (m_search.IsSearched() && m_search.GetResults() != nullptr && m_res != nullptr)
        m_search.GetResults()->SetText(m_res->GetString("TRUE_ANSWER", m_name));
}
