#include "game/puzzles/microfiche/cMicrofichePuzzleRoom.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "game/puzzles/kit/PuzzleHelpers.h"
#include "game/puzzles/kit/cItemsLoader.h"
#include "game/puzzles/kit/cItemsSaver.h"
#include "game/puzzles/kit/cPuzzleSettings.h"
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
#include "vorn/gfx/aFont.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aLog.h"
#include "vorn/locale/aLocaleServer.h"

cMicrofichePuzzleRoom::cMicrofichePuzzleRoom() : m_adapter(m_position, m_zoom), m_mover(m_adapter) {
    m_properties.m_solveButtonEnabled = true;
}

cMicrofichePuzzleRoom::~cMicrofichePuzzleRoom() = default;

CInventory* cMicrofichePuzzleRoom::CurrentInventory() const {
    return m_personages != nullptr ? m_personages->GetCurrentInventory() : nullptr;
}

CInventory* cMicrofichePuzzleRoom::TovahsInventory() const {
    CRoomPersonage* personage = m_personages != nullptr ? m_personages->GetCurrentPersonage() : nullptr;
    return personage != nullptr && personage->GetName() == kPersonage ? &personage->GetInventory() : nullptr;
}

void cMicrofichePuzzleRoom::Message(const char* id) { ShowMessage(id); }

CSpyItem* cMicrofichePuzzleRoom::Film(int r, int c) const {
    if (r < 1 || c < 1 || r > m_table.rows || c > m_table.cols) return nullptr;
    const size_t at = static_cast<size_t>((r - 1) * m_table.cols + (c - 1));
    return at < m_table.films.size() ? m_table.films[at] : nullptr;
}

aRect cMicrofichePuzzleRoom::PictureRect(const CSpyItem& item) const {
    // A room never reset has no zoom yet and lies at its natural size.
    const D3DXVECTOR2 zoom(m_zoom.x > 0 ? m_zoom.x : 1, m_zoom.y > 0 ? m_zoom.y : 1);
    const aRect screen = GetRect(item);
    const D3DXVECTOR2 corner((screen.x - m_position.x) / zoom.x, (screen.y - m_position.y) / zoom.y);
    return aRect(static_cast<short>(std::lround(corner.x)), static_cast<short>(std::lround(corner.y)),
                 static_cast<unsigned short>(std::lround(screen.w / zoom.x)),
                 static_cast<unsigned short>(std::lround(screen.h / zoom.y)));
}

CSpyItem* cMicrofichePuzzleRoom::FilmOfYear(const std::string& year) const {
    for (const auto& [film, name] : m_proector.years)
        if (name == year) return film;
    return nullptr;
}

std::string cMicrofichePuzzleRoom::YearOf(const CSpyItem* film) const {
    for (const auto& [f, name] : m_proector.years)
        if (f == film) return name;
    return "";
}

// ---- building

void cMicrofichePuzzleRoom::AfterLoadInit() {
    if (m_state != kQueued || m_res == nullptr || !m_res->IsResourcesLoaded()) return;
    // The items of an earlier build went with its resources.
    m_search = cMicroficheSearch();
    m_table = FILMSTABLE();
    m_proector = PROECTOR();
    m_mover.ClearItems();
    m_mover.ClearRects();
    m_broken = false;
    CRoomBase::AfterLoadInit();
    m_getSound.Find(m_res, m_name, "microfiche_get");
    m_putSound.Find(m_res, m_name, "microfiche_put");
    m_chargingSound.Find(m_res, m_name, "microfiche_charging");
    std::string fault;
    if (!Build(fault)) {
        a_log("cMicrofichePuzzleRoom <%s>: %s: the reader stays idle", m_name.c_str(), fault.c_str());
        m_broken = true;
        // The record says what the idle room holds: a tray of no films.
        m_table.rows = 0;
        m_table.cols = 0;
        m_mover.ClearItems();
        m_mover.ClearRects();
        m_table.films.clear();
        m_table.pairs = cScreenInventaryPair();
        m_proector.years.clear();
    }
}

int cMicrofichePuzzleRoom::Count(const cPuzzleSettings& settings, const char* section, const char* key) const {
    const int value = settings.GetInt(key);
    if (value >= 0 && value <= kMaxAnswers) return value;
    const int held = value < 0 ? 0 : kMaxAnswers;
    a_log("cMicrofichePuzzleRoom <%s>: section [%s] key \"%s\" is %d, outside 0 to %d: %d is taken", m_name.c_str(),
          section, key, value, kMaxAnswers, held);
    return held;
}

bool cMicrofichePuzzleRoom::Build(std::string& fault) {
    cPuzzleSettings settings(m_settings, m_name);
    auto missing = [&](const std::string& name) {
        if (!m_items.IsItemExist(name)) a_log("cMicrofichePuzzleRoom <%s>: no item \"%s\"", m_name.c_str(), name.c_str());
        return m_items.FindItem(name);
    };
    std::vector<CSpyItem*> boxes;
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

    m_table.flashVert = m_items.FindItem("FLASH_VERT");
    m_table.flashHoriz = m_items.FindItem("FLASH_HORIZ");
    m_proector.projector = m_items.FindItem("PROECTOR");
    m_proector.slot = m_items.FindItem("TARGET");
    for (const char* name : {"FLASH_VERT", "FLASH_HORIZ", "PROECTOR", "TARGET"})
        if (m_items.FindItem(name) == nullptr) {
            fault = std::string("no item \"") + name + "\"";
            return false;
        }
    m_table.flashVert->Reset();
    m_table.flashHoriz->Reset();

    // The layout draws a free column for every row, and a film's row is
    // read back from the last two digits of its name: 2 to 9 of each, as
    // many rows as columns. The values are judged before they are stored in
    // 16 bits.
    int rows = 0, cols = 0;
    if (!settings.TryGoSection("Table"))
        return fault = "no section [Table]", false;
    m_table.prefix = settings.GetString("preffix");
    rows = settings.GetInt("rows");
    cols = settings.GetInt("cols");
    for (const auto& [key, value] : {std::pair{"rows", rows}, std::pair{"cols", cols}})
        if (value < kMinSide || value > kMaxSide)
            return fault = std::string("section [Table] key \"") + key + "\" is " + itos(value) + ", outside " +
                           itos(kMinSide) + " to " + itos(kMaxSide),
                   false;
    if (rows != cols)
        return fault = "a tray of " + itos(rows) + " rows and " + itos(cols) + " columns cannot be laid out", false;
    m_table.rows = static_cast<int16_t>(rows);
    m_table.cols = static_cast<int16_t>(cols);
    if (!m_table.prefix.empty() && std::isdigit(static_cast<unsigned char>(m_table.prefix.back())))
        return fault = "the film prefix \"" + m_table.prefix + "\" ends in a digit", false;
    float offset = 0;
    for (int r = 1; r <= m_table.rows; ++r)
        for (int c = 1; c <= m_table.cols; ++c) {
            const std::string name = m_table.prefix + itos(r) + itos(c);
            CSpyItem* film = m_items.FindItem(name);
            if (film == nullptr) return fault = "no film \"" + name + "\"", false;
            film->Reset();
            m_mover.AddItem(film, false, true);
            const aRect place = PictureRect(*film);
            const aRect hit(static_cast<short>(place.x - place.w / 5), static_cast<short>(place.y - place.h),
                            static_cast<unsigned short>(place.w + place.w / 5),
                            static_cast<unsigned short>(2 * place.h));
            m_mover.AddRect(name, place, hit);
            m_table.films.push_back(film);
            if (c == 1) {
                if (r == 1) offset = PictureRect(*m_table.flashVert).y - hit.y;
                m_table.rowFlashes.emplace_back(false, D3DXVECTOR2(PictureRect(*m_table.flashHoriz).x, hit.y + offset));
            }
            if (r == 1) m_table.colFlashes.emplace_back(false, D3DXVECTOR2(hit.x, PictureRect(*m_table.flashVert).y));
        }
    m_mover.SetOnPutItemEvent(GUI::Subscriber(&cMicrofichePuzzleRoom::HandleOnPutItem, this));
    m_mover.SetOnGetItemEvent(GUI::Subscriber(&cMicrofichePuzzleRoom::HandleOnGetItem, this));
    if (settings.TryGoSection("Table")) m_table.timer.Init(settings.GetTime("timer"), 0);
    m_table.timer.SetEndEvent(GUI::Subscriber(&cMicrofichePuzzleRoom::HandleOnEndTimer, this));

    // Without the reels' names no film ever reaches the tray.
    if (!settings.TryGoSection("KasesInfo")) return fault = "no section [KasesInfo]", false;
    {
        for (CSpyItem* film : m_table.films) {
            const std::string& name = film->GetName();
            if (!settings.HasKey(name)) continue;
            m_table.pairs.AddItem(name, settings.GetString(name));
            m_table.pairs.AddScreenItem(name, film);
        }
        if (!m_table.pairs.CheckSizes()) a_log("cMicrofichePuzzleRoom. identical names in screen or inventary!");
    }

    if (settings.TryGoSection("Proector")) {
        std::vector<std::string> years(m_table.films.size());
        for (int i = 1; settings.HasKey("lineYearNames" + itos(i)); ++i) {
            std::list<std::string> list;
            settings.GetList(list, "lineYearNames" + itos(i));
            int j = 1;
            for (const std::string& year : list) {
                if (i <= m_table.rows && j <= m_table.cols)
                    years[static_cast<size_t>((i - 1) * m_table.cols + (j - 1))] = year;
                ++j;
            }
        }
        for (size_t k = 0; k < years.size(); ++k)
            if (!years[k].empty()) m_proector.years.emplace_back(m_table.films[k], years[k]);
        m_proector.winYear = settings.GetString("windata");
        const std::string report = settings.GetString("finalReport");
        m_proector.report = missing(report);
    }
    if (FilmOfYear(m_proector.winYear) == nullptr)
        return fault = "the win year \"" + m_proector.winYear + "\" names no film", false;

    m_proector.open = missing("FIGURE_OPEN");
    m_proector.plate = missing("YEAR_NAME");
    m_proector.projector->Reset();
    m_proector.slot->Reset();
    m_mover.AddRect(m_proector.slot->GetName(), PictureRect(*m_proector.slot), PictureRect(*m_proector.projector));
    return true;
}

// ---- lifecycle

void cMicrofichePuzzleRoom::Reset() {
    if (m_state == kConstructed || m_state == kWired || m_state == kQueued) return;
    CRoomBase::Reset();
    m_search.Reset();
    m_table.sorted = false;
    m_table.monitorOn = false;
    m_proector.rightLoaded = false;
    m_proector.won = false;
    m_proector.toFind = nullptr;
    m_mover.Reset();
    if (!m_broken) EnableProector(false);
    m_table.notPrepared = true;
}

void cMicrofichePuzzleRoom::Entry(const std::string& investigationName, CSpyItem* entryItem) {
    CRoomBase::Entry(investigationName, entryItem);
    // Only Tovah lays the tray out; with another personage it waits.
    if (m_broken || !m_table.notPrepared || TovahsInventory() == nullptr) return;
    m_table.notPrepared = false;
    PrepareTableToGame();
}

CRoomBase::STATE cMicrofichePuzzleRoom::FrameMove(float dt, bool paused) {
    if (m_table.monitorOn && !m_search.IsSearched()) m_search.GetBoxes().Update(dt);
    return CRoomBase::FrameMove(dt, paused);
}

void cMicrofichePuzzleRoom::RenderAllItems() {
    CRoomBase::RenderAllItems();
    m_search.GetBoxes().Render();
    m_mover.Render(nullptr);
}

bool cMicrofichePuzzleRoom::ActionOnClickItem() {
    m_search.GetBoxes().ActionOnClick(m_mouseOverItem);
    CSpyItem* submit = m_search.GetSubmit();
    if (m_mouseOverItem != nullptr && m_mouseOverItem == submit && !submit->IsHardLocked())
        HandleOnEnter(GUI::EventArgs());
    return CRoomBase::ActionOnClickItem();
}

// ---- the search

bool cMicrofichePuzzleRoom::HandleOnEnter(const GUI::EventArgs&) {
    bool almost = false;
    const auto text = [this](const std::string& key) { return WStringToString(m_res->GetString(key, m_name)); };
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
    if (m_search.GetResults() != nullptr) m_search.GetResults()->SetText(m_res->GetString("TRUE_ANSWER", m_name));
    Message(m_table.sorted ? "MSG_TRUESEARCHFILMSSORTED" : "MSG_NOFILMSSORTED");
    m_proector.toFind = FilmOfYear(m_proector.winYear);
    SetHardLockToItem(m_proector.toFind, false);
    if (m_table.monitorOn) EnableProector(true);
    if (m_proector.rightLoaded) OnGameVin();
}

void cMicrofichePuzzleRoom::OnFailSearch(bool almost) {
    if (m_search.GetResults() != nullptr) m_search.GetResults()->SetText(m_search.WrongText());
    Message(almost ? "MSG_ANSWERALMOSTTRUE" : "MSG_FAILDSEARCH");
}

// ---- the tray

void cMicrofichePuzzleRoom::SetHardLockToItem(CSpyItem* film, bool lock) {
    if (film == nullptr) return;
    // The film to find must stay free to reach the projector.
    if (film == m_proector.toFind) lock = false;
    film->SetHardLock(lock);
    film->SetColor(lock ? kLockedColour : film->GetOrigColor());
    m_mover.EnableItem(film, !lock);
    std::list<CSpyItem*>& locked = m_table.locked;
    locked.remove(film);
    if (lock) locked.push_back(film);
}

void cMicrofichePuzzleRoom::EnableProector(bool enable) {
    if (m_proector.slot == nullptr || m_proector.projector == nullptr) return;
    m_mover.EnableRect(m_proector.slot->GetName(), enable);
    m_proector.slot->SetHardLock(!enable);
    m_proector.projector->SetHardLock(!enable);
}

bool cMicrofichePuzzleRoom::IsFilmsSorted() {
    const size_t rows = static_cast<size_t>(std::max<int16_t>(m_table.rows, 0));
    const size_t cols = static_cast<size_t>(std::max<int16_t>(m_table.cols, 0));
    std::vector<unsigned short> rowCounts(rows, 0), colCounts(cols, 0);
    bool all = true;
    for (size_t k = 0; k < m_table.films.size() && cols > 0; ++k) {
        CSpyItem* film = m_table.films[k];
        if (m_mover.IsItemInRect(film, film->GetName())) {
            ++rowCounts[k / cols];
            ++colCounts[k % cols];
        } else {
            all = false;
        }
    }
    DetectAnimation(m_table.colFlashes, colCounts, static_cast<unsigned short>(rows), m_table.flashVert);
    DetectAnimation(m_table.rowFlashes, rowCounts, static_cast<unsigned short>(cols), m_table.flashHoriz);
    return all && !m_table.films.empty();
}

void cMicrofichePuzzleRoom::DetectAnimation(Flashes& flashes, const std::vector<unsigned short>& counts,
                                            unsigned short full, CSpyItem* flash) {
    if (flash == nullptr) return;
    for (size_t i = 0; i < flashes.size() && i < counts.size(); ++i) {
        if (counts[i] != full) {
            flashes[i].first = false;
            continue;
        }
        if (!flashes[i].first) {
            flash->SetCoord(m_adapter.ToScreen(flashes[i].second));
            flash->SetVisible(true);
            m_table.timer.Start();
            const int line = static_cast<int>(i) + 1;
            if (flash == m_table.flashHoriz)
                for (int c = 1; c <= m_table.cols; ++c) SetHardLockToItem(Film(line, c), true);
            else
                for (int r = 1; r <= m_table.rows; ++r) SetHardLockToItem(Film(r, line), true);
        }
        flashes[i].first = true;
    }
}

bool cMicrofichePuzzleRoom::HandleOnEndTimer(const GUI::EventArgs&) {
    if (m_table.flashVert != nullptr) m_table.flashVert->SetVisible(false);
    if (m_table.flashHoriz != nullptr) m_table.flashHoriz->SetVisible(false);
    return true;
}

void cMicrofichePuzzleRoom::PrepareTableToGame() {
    CInventory* inventory = TovahsInventory();
    if (inventory == nullptr) {
        m_table.notPrepared = true;
        return;
    }
    cScreenInventaryPair& pairs = m_table.pairs;
    for (const auto& [inventoryName, screenName] : pairs.GetInventoryNames()) {
        CSpyItem* reel = inventory->GetItem(inventoryName);
        if (reel == nullptr && m_rooms != nullptr) {
            reel = m_rooms->FindItemInRoom(kReelsRoom, inventoryName);
            if (reel != nullptr) inventory->AddItem(reel);
        }
        if (reel == nullptr) {
            // Laid out at a later entry, once the reel is back.
            m_table.notPrepared = true;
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
    const int winRow = OutNumbersFromEndOfString(name) / 10;
    for (int r = 1; r <= m_table.rows; ++r) {
        const int source = r == winRow ? 1 : (r == 1 ? winRow : r);
        int c = 0;
        do {
            c = static_cast<int>(a_rand(static_cast<unsigned>(cols))) + 1;
        } while (chosen[static_cast<size_t>(c - 1)] != nullptr || Film(source, c) == toWin);
        chosen[static_cast<size_t>(c - 1)] = Film(source, c);
        for (int cc = 1; cc <= cols; ++cc) {
            CSpyItem* film = Film(source, cc);
            if (cc != c) {
                SetHardLockToItem(film, false);
                film->SetVisible(false);
                film->SetCoord(D3DXVECTOR2(0, 0));
                continue;
            }
            const std::string reelName = pairs.GetInventoryName(film->GetName());
            if (CSpyItem* reel = inventory->PopItem(reelName)) {
                reel->SetPlaceInInventory(false);
                reel->SetVisible(false);
            }
            // Shown again when an earlier layout waited for a reel.
            film->SetVisible(true);
            SetHardLockToItem(film, true);
        }
    }
    CSpyItem* loaded = chosen[a_rand(static_cast<unsigned>(cols))];
    SetHardLockToItem(loaded, false);
    m_mover.EnableItem(loaded, true);
    loaded->SetCoord(m_proector.slot->GetCoord());
    m_mover.ChangeSettings().place = m_proector.slot->GetName();
    m_mover.ChangeSettings().partner = nullptr;
    m_mover.ChangeSettings().item = loaded;
    HandleOnPutItem(GUI::EventArgs());
}

// ---- dragging

void cMicrofichePuzzleRoom::SetItemOnCursor(CSpyItem* item, CSpyItem* shownItem, const D3DXVECTOR2* offset) {
    cScreenInventaryPair& pairs = m_table.pairs;
    if (item == nullptr) {
        m_mover.ClearActive();
        CRoomBase::SetItemOnCursor(nullptr, shownItem, offset);
        return;
    }
    const std::string& name = item->GetName();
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

bool cMicrofichePuzzleRoom::Action(float dt) {
    m_table.timer.Update(dt);
    if (m_proector.won) return true;
    // Until the tray is laid out a film's reel may not be known yet.
    if (m_broken || m_table.notPrepared) return false;
    CSpyItem* film = nullptr;
    if (m_cursorItem != nullptr) {
        if (!m_table.pairs.IsInventoryItem(m_cursorItem->GetName())) return false;
        film = m_table.pairs.GetScreenItemFromInventory(m_cursorItem->GetName());
    }
    CSpyItem* result = m_mover.Update(dt, film, m_mouseOverItem);
    if (result == film) return false;
    SetItemOnCursor(result, nullptr, nullptr);
    return true;
}

// A won reader moves no more films, but the rest of the room still answers
// clicks: the report it has just shown must be taken. The click that wins
// is the tray's alone.
void cMicrofichePuzzleRoom::ActionWithItemOnCursor(float dt) {
    const bool won = m_proector.won;
    if (!Action(dt) || won) CRoomBase::ActionWithItemOnCursor(dt);
}

void cMicrofichePuzzleRoom::ActionWithoutItemOnCursor(float dt) {
    const bool won = m_proector.won;
    if (Action(dt)) {
        if (won) CRoomBase::ActionWithoutItemOnCursor(dt);
        return;
    }
    const aInputServer* input = aInputServer::GetInstance();
    if (input != nullptr && input->isMouseButtonDownNow(0)) {
        int x = 0, y = 0;
        input->getMouseCursorPos(x, y);
        for (CSpyItem* film : m_table.locked) {
            const aRect r = GetRect(*film);
            if (isPointInRect(r.x, r.y, r.w, r.h, static_cast<float>(x), static_cast<float>(y))) {
                Message("MSG_NOCANUSE");
                break;
            }
        }
    }
    CRoomBase::ActionWithoutItemOnCursor(dt);
}

bool cMicrofichePuzzleRoom::HandleOnPutItem(const GUI::EventArgs&) {
    m_table.sorted = IsFilmsSorted();
    if (!m_table.monitorOn && m_table.sorted) {
        m_table.monitorOn = true;
        if (m_search.GetSubmit() != nullptr) m_search.GetSubmit()->SetHardLock(false);
        if (m_monitorOff != nullptr) m_monitorOff->SetVisible(false);
        Message("MSG_FILMSSORTED");
    }
    m_proector.rightLoaded = false;
    const cMoveItemsManager::SETTINGS& last = m_mover.ReadSettings();
    const std::string slot = m_proector.slot->GetName();
    std::string place = last.place;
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
    m_proector.rightLoaded = year == m_proector.winYear;
    if (!m_table.notPrepared) {
        if (m_search.IsSearched()) {
            if (m_proector.rightLoaded) OnGameVin();
        } else if (m_search.FirstNoSearchNote()) {
            Message("MSG_NOFILMSEARCH");
        }
    }
    return true;
}

bool cMicrofichePuzzleRoom::HandleOnGetItem(const GUI::EventArgs&) {
    if (m_mover.IsRectEmpty(m_proector.slot->GetName())) {
        if (m_proector.plate != nullptr) m_proector.plate->SetText(L"");
        m_proector.rightLoaded = false;
        if (m_proector.open != nullptr) m_proector.open->SetVisible(false);
    }
    m_getSound.Play();
    IsFilmsSorted();
    return true;
}

// ---- the win

void cMicrofichePuzzleRoom::OnGameVin() {
    if (m_proector.won) return;
    Message("MSG_FINDFILM");
    if (m_proector.report != nullptr) m_proector.report->SetVisible(true);
    m_proector.won = true;
    if (CInventory* inventory = CurrentInventory())
        for (const auto& [inventoryName, screenName] : m_table.pairs.GetInventoryNames()) inventory->PopItem(inventoryName);
}

void cMicrofichePuzzleRoom::ExecuteAllAccessibleActions() {
    if (m_proector.won) return;
    if (m_broken) {
        CRoomBase::ExecuteAllAccessibleActions();
        return;
    }
    EnableProector(true);
    if (m_search.GetSubmit() != nullptr) m_search.GetSubmit()->SetHardLock(false);
    if (m_monitorOff != nullptr) m_monitorOff->SetVisible(false);
    Message("MSG_FILMSSORTED");
    for (const auto& [item, enabled] : m_mover.GetItems()) {
        item->SetCoord(m_adapter.ToScreen(item->GetOrigCoord()));
        item->SetVisible(true);
        SetHardLockToItem(item, true);
    }
    if (m_proector.plate != nullptr) m_proector.plate->SetText(StringToWString(m_proector.winYear));
    if (CSpyItem* film = FilmOfYear(m_proector.winYear)) {
        SetHardLockToItem(m_proector.slot, false);
        m_proector.slot->SetVisible(true);
        film->SetCoord(m_proector.slot->GetCoord());
        if (m_proector.open != nullptr) m_proector.open->SetVisible(true);
    }
    OnGameVin();
}

// ---- the record

void cMicrofichePuzzleRoom::SaveSelf(SaveLoadSystem* system, SaveWriter& out) {
    CRoomBase::SaveSelf(system, out);
    const cItemsSaver saver(m_rooms);
    m_search.SaveSelf(out, saver);
    saver.PutValue(out, m_table.prefix);
    saver.PutValue(out, m_table.rows);
    saver.PutValue(out, m_table.cols);
    saver.PutValue(out, m_table.locked);
    saver.PutValue(out, m_table.sorted);
    saver.PutValue(out, m_table.monitorOn);
    saver.PutValue(out, m_table.notPrepared);
    saver.PutValue(out, m_table.flashHoriz);
    saver.PutValue(out, m_table.flashVert);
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

bool cMicrofichePuzzleRoom::ReadRecord(SaveReader& in, size_t boxes, Record& record) {
    Record r;
    if (!cMicroficheSearch::ReadRecord(in, boxes, kMaxAnswers, r.search) || !GetValue(in, r.prefix) ||
        !GetValue(in, r.rows) || !GetValue(in, r.cols))
        return false;
    if (r.rows < 0 || r.rows > kMaxSide || r.cols < 0 || r.cols > kMaxSide) {
        in.fail("a tray of " + std::to_string(r.rows) + " rows and " + std::to_string(r.cols) + " columns");
        return false;
    }
    const size_t films = static_cast<size_t>(r.rows) * static_cast<size_t>(r.cols);
    // A tray that was never built holds no places, not even the slot's.
    const size_t places = films == 0 ? 0 : films + 1;
    if (!GetListValues(in, r.locked) || !GetValue(in, r.sorted) || !GetValue(in, r.monitorOn) ||
        !GetValue(in, r.notPrepared) || !GetValue(in, r.flashHoriz) || !GetValue(in, r.flashVert) ||
        !ReadFlashes(in, r.rowFlashes) || !ReadFlashes(in, r.colFlashes) || !cSimpleTimer::ReadRecord(in, r.timer) ||
        !cScreenInventaryPair::ReadRecord(in, r.pairs) || !cMoveItemsManager::ReadRecord(in, films, places, r.mover) ||
        !GetValue(in, r.slot) || !GetValue(in, r.open) || !GetValue(in, r.projector) || !GetValue(in, r.plate) ||
        !GetValue(in, r.toFind) || !GetValue(in, r.winYear) || !GetValue(in, r.rightLoaded) || !GetValue(in, r.won) ||
        !GetValue(in, r.report))
        return false;
    record = std::move(r);
    return true;
}

std::string cMicrofichePuzzleRoom::CheckRecord(const Record& r, const cItemsLoader& loader) const {
    const auto same = [&](const std::string& name, const CSpyItem* item) {
        return item == nullptr ? name.empty() : loader.Find(name) == item;
    };
    if (const std::string why = m_search.CheckRecord(r.search, loader); !why.empty()) return why;
    if (r.prefix != m_table.prefix || r.rows != m_table.rows || r.cols != m_table.cols) return "holds another tray";
    if (r.rowFlashes.size() != m_table.rowFlashes.size() || r.colFlashes.size() != m_table.colFlashes.size())
        return "holds flashes of another tray";
    for (const std::string& name : r.locked) {
        CSpyItem* film = loader.Find(name);
        if (film == nullptr || std::find(m_table.films.begin(), m_table.films.end(), film) == m_table.films.end())
            return "locks " + name + ", no film of the tray";
    }
    // The win year is the room's data: the tray is laid out and won by it.
    if (r.winYear != m_proector.winYear)
        return "is won by the year \"" + r.winYear + "\", the room by \"" + m_proector.winYear + "\"";
    if (!r.toFind.empty() && loader.Find(r.toFind) != FilmOfYear(m_proector.winYear))
        return "seeks a film other than the win year's";
    if (!same(r.flashHoriz, m_table.flashHoriz) || !same(r.flashVert, m_table.flashVert) ||
        !same(r.slot, m_proector.slot) || !same(r.open, m_proector.open) || !same(r.projector, m_proector.projector) ||
        !same(r.plate, m_proector.plate) || !same(r.report, m_proector.report))
        return "names an item not the room's own";
    if (const std::string why = m_table.pairs.Misfit(r.pairs); !why.empty()) return why;
    if (const std::string why = m_mover.Misfit(r.mover, loader); !why.empty()) return why;
    return "";
}

void cMicrofichePuzzleRoom::LoadSelf(SaveLoadSystem* system, SaveReader& in) {
    // Read on a copy first: a refused part leaves the room as it was.
    SaveReader probe = in;
    CRoomBase::Record base;
    if (!CRoomBase::ReadRecord(probe, m_name, base)) {
        in = probe;
        return;
    }
    const auto fail = [&](const std::string& why) { in.fail(m_name + ": the microfiche's part of the record " + why); };
    Record record;
    if (!ReadRecord(probe, m_search.GetBoxCount(), record)) return fail("does not fit (" + probe.error() + ")");
    const cItemsLoader loader(m_rooms);
    if (const std::string why = CheckRecord(record, loader); !why.empty()) return fail(why);
    // The reels are looked up on a copy: the only part that can still
    // refuse, and so the first.
    cScreenInventaryPair pairs = m_table.pairs;
    if (!pairs.TakeRecord(record.pairs, loader, probe)) return fail("does not fit (" + probe.error() + ")");

    CRoomBase::LoadSelf(system, in);
    in = probe;
    m_search.TakeRecord(record.search, loader, in);
    std::list<CSpyItem*> locked;
    for (const std::string& name : record.locked) locked.push_back(loader.Find(name));
    m_table.locked = std::move(locked);
    m_table.sorted = record.sorted;
    m_table.monitorOn = record.monitorOn;
    m_table.notPrepared = record.notPrepared;
    m_table.rowFlashes = std::move(record.rowFlashes);
    m_table.colFlashes = std::move(record.colFlashes);
    m_table.timer.TakeRecord(record.timer, loader, in);
    m_table.pairs = std::move(pairs);
    m_mover.TakeRecord(record.mover, loader, in);
    m_proector.toFind = loader.Find(record.toFind);
    m_proector.rightLoaded = record.rightLoaded;
    m_proector.won = record.won;
}
