/*
 * A puzzle room in which inventory signs are dropped onto hidden places of a book page, each place
 * taking one figure. AfterLoadInit reads from the settings which figure, place and inventory sign
 * belong together, how a figure's zoom follows its place's height, and where each place's centre
 * lies; Reset pairs place i with figure i. While a sign is carried over a free place, its figure
 * is drawn half-faded there as a preview; a click seats it, and a wrongly seated figure can be
 * clicked and carried off again. Once every place holds its own figure, the clasp fades in, and
 * when that fade ends FrameMove fades in the open page. The record is read and checked on copies,
 * and only taken once every item it names belongs to the room.
 */
#include "game/puzzles/zodiacbook/cZodiacBookPuzzleRoom.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"
#include "game/puzzles/kit/common/cPuzzleSettings.h"
#include "game/resources/CResManager.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomPersonages.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyItemManager.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aLog.h"

namespace {

// The alpha given to a previewed place and figure; seating either puts it back to 0xFF.
constexpr uint8_t kPreviewAlpha = 0xA0;

}  // namespace

// m_pulse and m_fade are given m_adapter, so they get a built adapter only if it is declared
// before them, since members are built in declaration order.
cZodiacBookPuzzleRoom::cZodiacBookPuzzleRoom()
    : m_adapter(m_position, m_zoom), m_pulse(m_adapter), m_fade(m_adapter) {
    m_properties.m_solveButtonEnabled = true;
}

cZodiacBookPuzzleRoom::~cZodiacBookPuzzleRoom() = default;

// A linear search; null is never a place. Only non-null items stay in m_places, because
// AfterLoadInit empties both lists when any item is missing.
bool cZodiacBookPuzzleRoom::IsPlace(const CSpyItem* item) const {
    return item != nullptr && std::find(m_places.begin(), m_places.end(), item) != m_places.end();
}

bool cZodiacBookPuzzleRoom::IsFigure(const CSpyItem* item) const {
    return item != nullptr && std::find(m_figures.begin(), m_figures.end(), item) != m_figures.end();
}

// The first win entry for the place, or null when the map is empty (before Reset, or in a room
// with no places).
cZodiacBookPuzzleRoom::WIN* cZodiacBookPuzzleRoom::WinOf(CSpyItem* place) {
    for (WIN& entry : m_winMap)
        if (entry.place == place) return &entry;
    return nullptr;
}

// The IsFigure test matters: without it, a null item would match the first entry that holds no
// figure yet.
cZodiacBookPuzzleRoom::WIN* cZodiacBookPuzzleRoom::EntryHolding(const CSpyItem* figure) {
    if (!IsFigure(figure)) return nullptr;
    for (WIN& entry : m_winMap)
        if (entry.placed == figure) return &entry;
    return nullptr;
}

// (0, 0) for an item that has no centre stored.
D3DXVECTOR2 cZodiacBookPuzzleRoom::CentreOf(CSpyItem* place) const {
    for (const auto& [p, centre] : m_centres)
        if (p == place) return centre;
    return D3DXVECTOR2(0, 0);
}

// Runs only when a build is due. Every list that points at items is emptied before the base builds
// the items again, so no stale pointer outlives it.
void cZodiacBookPuzzleRoom::AfterLoadInit() {
    if (!IsTimeToBuild(m_state, m_res)) return;
    // The items of an earlier build went with its resources.
    m_figures.clear();
    m_places.clear();
    m_centres.clear();
    m_centreUnread.clear();
    m_winMap.clear();
    m_preview.Clear();
    m_pulse.Clear();
    m_fade.Clear();
    m_pairs = cScreenInventaryPair();
    m_usable = false;
    CRoomBase::AfterLoadInit();
    m_rightSound.Find(m_res, m_name, "zodiak_item_right");
    m_wrongSound.Find(m_res, m_name, "zodiak_item_wrong");
    m_openSound.Find(m_res, m_name, "zodiak_book_open");

    cPuzzleSettings settings(m_settings, m_name);
    std::string missing;
    if (!settings.TryGoSection("LISTS")) {
        a_log("cZodiacBookPuzzleRoom. LISTS section not exsist!");
    } else {
        // The count is held to 0..kMaxSigns. A missing key gives 0 signs.
        const int count = settings.GetIntIn("count", 0, kMaxSigns, 0);
        m_masks.placeMask = settings.GetString("roomBackMask");
        m_masks.figureMask = settings.GetString("roomFigMask");
        m_masks.invMask = settings.GetString("invMask");
        for (int i = 1; i <= count; ++i) {
            char number[16];
            // The inventory name takes the number zero-padded to two digits ("%2.2d" makes 3 into
            // "03"), while the figure and place names take itos(i).
            std::snprintf(number, sizeof number, "%2.2d", i);
            const std::string figureName = m_masks.figureMask + itos(i);
            const std::string placeName = m_masks.placeMask + itos(i);
            m_pairs.AddItem(figureName, m_masks.invMask + number);
            CSpyItem* figure = m_items.FindItem(figureName);
            CSpyItem* place = m_items.FindItem(placeName);
            // Only the first missing name is kept for the log. The lists still take the null
            // items, then lose them all below.
            if (missing.empty() && figure == nullptr) missing = figureName;
            if (missing.empty() && place == nullptr) missing = placeName;
            m_pairs.AddScreenItem(figureName, figure);
            m_figures.push_back(figure);
            m_places.push_back(place);
        }
        // Every preview and check reads places and figures: without all of
        // them the book is an ordinary room.
        if (!missing.empty()) {
            a_log("cZodiacBookPuzzleRoom <%s>: no item \"%s\": the book takes no figures", m_name.c_str(),
                  missing.c_str());
            m_figures.clear();
            m_places.clear();
            m_pairs = cScreenInventaryPair();
        }
    }
    // With no LISTS section, missing stays empty, so the room counts as usable even though it has
    // no places or figures.
    m_usable = missing.empty();

    // Put back to the defaults first, so a missing section or key never leaves the last build's
    // values.
    m_scaler = SCALER();
    if (!settings.TryGoSection("SCALER")) {
        a_log("cZodiacBookPuzzleRoom. SCALER section not exsist!");
    } else {
        // Heights are picture pixels; a zoom outside what an item's record
        // keeps would be saved and then refused.
        // A missing key or a text that is no number reads as 0 held to the
        // key's range.
        const auto held = [&](const char* key, float low, float high) {
            // The fallback is 0 held to the key's range. For minZoom, for instance, that gives
            // kMinZoom whenever kMinZoom is above 0.
            return settings.GetFloatIn(key, low, high, std::clamp(0.0f, low, high));
        };
        m_scaler.minY = held("minY", -kMaxPictureY, kMaxPictureY);
        m_scaler.minZoom = held("minZoom", kMinZoom, kMaxZoom);
        m_scaler.maxY = held("maxY", -kMaxPictureY, kMaxPictureY);
        m_scaler.maxZoom = held("maxZoom", kMinZoom, kMaxZoom);
        // ScaledZoom divides by maxY, so at 0 it gives minZoom instead.
        if (m_scaler.maxY == 0)
            a_log("cZodiacBookPuzzleRoom <%s>: SCALER maxY is 0: every figure takes minZoom", m_name.c_str());
    }

    // Centres are pushed in place order, so m_centres[i] and m_centreUnread[i] stay with
    // m_places[i]; LoadSelf and Reset depend on that order. A key's value must be two finite
    // numbers, such as "312 140".
    const bool centres = settings.TryGoSection("Centers");
    for (CSpyItem* place : m_places) {
        D3DXVECTOR2 centre(0, 0);
        bool read = false;
        if (centres && settings.HasKey(place->GetName())) {
            float x = 0, y = 0;
            read = std::sscanf(settings.GetString(place->GetName()).c_str(), "%f %f", &x, &y) == 2 &&
                   std::isfinite(x) && std::isfinite(y);
            centre = D3DXVECTOR2(x, y);
        }
        m_centreUnread.push_back(!read);
        if (!read) {
            // The items take their places at the reset: the middle is
            // taken then.
            a_log("cZodiacBookPuzzleRoom <%s>: no centre for \"%s\": its middle is taken", m_name.c_str(),
                  place->GetName().c_str());
        }
        m_centres.emplace_back(place, centre);
    }

    // Any of these three may be null. Every use below tests for that first.
    m_open = m_items.FindItem("OPEN");
    m_openLocks = m_items.FindItem("OPEN_LOCKS");
    m_fotos = m_items.FindItem("FOTOS");
    for (const char* name : {"OPEN", "OPEN_LOCKS", "FOTOS"})
        if (!m_items.IsItemExist(name)) a_log("cZodiacBookPuzzleRoom <%s>: no item \"%s\"", m_name.c_str(), name);
}

// The base reset comes first: it leaves the room at (0, 0) and zoom 1, and the unread centres are
// then taken from each place's middle. The pulse and fade parameters are set on the first reset
// only. m_openPending is armed again, but the page opens only after a win.
void cZodiacBookPuzzleRoom::Reset() {
    if (!HasBeenBuilt(m_state)) return;
    CRoomBase::Reset();
    m_won = false;
    m_preview.Clear();
    m_pulse.Clear();
    m_pulse.Reset();
    m_fade.Clear();
    m_fade.Reset();
    GenerateRandomWinOrder();
    // The room lies at (0, 0) at zoom 1 after the base reset: screen pixels
    // are picture pixels.
    for (size_t i = 0; i < m_centres.size() && i < m_centreUnread.size(); ++i)
        if (m_centreUnread[i]) m_centres[i].second = GetCenter(*m_centres[i].first);
    m_openPending = true;
    if (m_firstReset) {
        m_pulse.Init(0.4f, 1.0f, 1.4f, 1.0f);
        m_fade.Init(1.0f, 0x00FFFFFF, 0xFFFFFFFF);
        m_firstReset = false;
    }
    if (m_open != nullptr) m_items.MoveToFrontItem(m_open->GetName());
}

// Every entry starts with nothing placed.
void cZodiacBookPuzzleRoom::GenerateRandomWinOrder() {
    // Place i takes figure i: nothing is drawn at random.
    m_winMap.clear();
    for (size_t i = 0; i < m_places.size(); ++i) m_winMap.push_back(WIN{m_places[i], m_figures[i], nullptr});
}

// True when every place holds its own figure. An empty map counts as solved.
bool cZodiacBookPuzzleRoom::CheckEndOfGame() const {
    return std::all_of(m_winMap.begin(), m_winMap.end(), [](const WIN& w) { return w.placed == w.win; });
}

// The zoom is linear in the place's picture y. For example, minY 100, maxY 400, minZoom 0.5,
// maxZoom 1.0 and y 300 give 0.5 + 0.5 * 200 / 400 = 0.75, which is then held to
// kMinZoom..kMaxZoom.
float cZodiacBookPuzzleRoom::ScaledZoom(float y) const {
    if (m_scaler.maxY == 0) return m_scaler.minZoom;
    // A place far below the scale's span would grow its figure past any
    // zoom an item keeps.
    return std::clamp(m_scaler.minZoom + (m_scaler.maxZoom - m_scaler.minZoom) * (y - m_scaler.minY) / m_scaler.maxY,
                      kMinZoom, kMaxZoom);
}

// Both animations advance before the checks. After a win, the open page starts fading in only once
// the clasp's fade has stopped; m_openPending is cleared even without the page, so this happens
// once. Each press while the page shows brings FOTOS to the front.
CRoomBase::STATE cZodiacBookPuzzleRoom::FrameMove(float dt, bool paused) {
    m_fade.Update(dt);
    m_pulse.Update(dt);
    if (m_won && m_openPending && !m_fade.IsRunning()) {
        if (m_open != nullptr) {
            m_items.MoveToFrontItem(m_open->GetName());
            m_open->SetVisible(true);
            m_fade.Clear();
            m_fade.AddItem(m_open);
            m_fade.Fire();
        }
        m_openPending = false;
    }
    const aInputServer* input = aInputServer::GetInstance();
    if (m_open != nullptr && m_fotos != nullptr && m_open->IsVisible() && input != nullptr &&
        input->isMouseButtonDownNow(0))
        m_items.MoveToFrontItem(m_fotos->GetName());
    return CRoomBase::FrameMove(dt, paused);
}

// A sign whose number has a "SCR_FIGURE_<n>" picture is carried as that picture, hung by its top
// middle (for a picture 80 wide, the grab is (-40, 0)). m_cursorInside is false then, and true for
// any other item.
void cZodiacBookPuzzleRoom::SetItemOnCursor(CSpyItem* item, CSpyItem* shownItem, const D3DXVECTOR2* offset) {
    // A preview belongs to the sign that made it: one put back in the strip
    // (where the room sees no mouse) must not stay drawn and saved, to be
    // taken by the next sign as already laid out.
    if (item != m_cursorItem || item == nullptr || !m_pairs.IsInventoryItem(item->GetName())) m_preview.Clear();
    if (item != nullptr) {
        std::string name = item->GetName();
        const int n = OutNumbersFromEndOfString(name);
        const std::string pictureName = "SCR_FIGURE_" + itos(n);
        if (m_items.IsItemExist(pictureName)) {
            CSpyItem* picture = m_items.FindItem(pictureName);
            // The picture hangs centred below the mouse in place of the
            // system cursor.
            const D3DXVECTOR2 grab(-static_cast<float>(picture->GetWidth()) / 2, 0);
            m_cursorInside = false;
            CRoomBase::SetItemOnCursor(item, picture, &grab);
            return;
        }
    }
    m_cursorInside = true;
    CRoomBase::SetItemOnCursor(item, shownItem, offset);
}

// Only while the game is open and a paired sign is carried. Only hidden places are searched, and a
// seated place is visible, so each place takes one figure at a time; where places overlap, the
// first in place order wins.
void cZodiacBookPuzzleRoom::ActionWithItemOnCursor(float dt) {
    CRoomBase::ActionWithItemOnCursor(dt);
    if (m_won || !m_usable) return;
    CSpyItem* sign = m_cursorItem;
    if (sign == nullptr || !m_pairs.IsInventoryItem(sign->GetName())) return;
    const aInputServer* input = aInputServer::GetInstance();
    if (input == nullptr) return;
    int x = 0, y = 0;
    input->getMouseCursorPos(x, y);
    CSpyItem* place = nullptr;
    for (CSpyItem* candidate : m_places)
        if (!candidate->IsVisible() && candidate->IsMouseOver(x, y)) {
            place = candidate;
            break;
        }
    // The sign's own figure, the same as the mask and its number for a
    // well-named sign.
    CSpyItem* figure = m_pairs.GetScreenItem(m_pairs.GetScreenName(sign->GetName()));
    if (place == nullptr || figure == nullptr) {
        m_preview.Clear();
        return;
    }
    // The preview is laid out only when the place or the figure changes. The figure is set to the
    // room zoom, centred on the place's stored centre in screen terms, then given the zoom that
    // the place's picture height calls for.
    if (place != m_preview.place || figure != m_preview.figure) {
        m_preview.place = place;
        m_preview.figure = figure;
        m_items.MoveToFrontItem(figure->GetName());
        figure->SetZoom(m_zoom, false);
        SetCenter(*figure, m_adapter.ToScreen(CentreOf(place)));
        const float zoom = ScaledZoom(m_adapter.FromScreen(place->GetCoord()).y);
        figure->SetZoom(m_adapter.ZoomToScreen(D3DXVECTOR2(zoom, zoom)), true);
        place->SetColor(SETA(place->GetColor(), kPreviewAlpha));
        figure->SetColor(SETA(figure->GetColor(), kPreviewAlpha));
    }
    // A click seats the figure whether or not it is right; the entry's placed figure tells the two
    // apart.
    if (!input->isMouseButtonDownNow(0)) return;
    WIN* entry = WinOf(place);
    if (entry == nullptr) return;
    entry->placed = figure;
    // A right figure pulses with its place and comes to the front, and the win check runs only
    // here.
    if (figure == entry->win) {
        m_rightSound.Play();
        m_pulse.Clear();
        m_pulse.AddItem(figure);
        m_pulse.AddItem(place);
        m_pulse.Fire();
        m_items.MoveToFrontItem(place->GetName());
        m_items.MoveToFrontItem(figure->GetName());
        if (CheckEndOfGame()) OnGameVin();
    } else {
        m_wrongSound.Play();
    }
    // Right or wrong, both items end up shown and opaque. The sign goes back to the strip hidden,
    // and emptying the cursor also clears the preview.
    figure->SetVisible(true);
    place->SetVisible(true);
    figure->SetColor(SETA(figure->GetColor(), 0xFF));
    place->SetColor(SETA(place->GetColor(), 0xFF));
    m_preview.Clear();
    m_pairs.AddInventoryItem(sign->GetName(), sign);
    sign->SetVisible(false);
    SetItemOnCursor(nullptr, nullptr, nullptr);
}

// With nothing carried, a click on a wrongly seated figure or its place hides both and puts the
// figure's sign on the cursor. A right figure stays where it is.
void cZodiacBookPuzzleRoom::ActionWithoutItemOnCursor(float dt) {
    const aInputServer* input = aInputServer::GetInstance();
    if (!m_won && m_usable && input != nullptr && input->isMouseButtonDownNow(0) && m_cursorItem == nullptr) {
        // The figure set on a place covers most of it: a click on it is a
        // click on its place.
        WIN* entry = IsPlace(m_mouseOverItem) ? WinOf(m_mouseOverItem) : EntryHolding(m_mouseOverItem);
        if (entry != nullptr && entry->placed != nullptr && entry->placed != entry->win) {
            CSpyItem* figure = entry->placed;
            figure->SetVisible(false);
            entry->place->SetVisible(false);
            CSpyItem* sign = m_pairs.GetInventoryItemFromScreen(figure->GetName());
            if (sign == nullptr) {
                // Both items are already hidden by now, and the base action is skipped for this
                // frame.
                a_log("cZodiacBookPuzzleRoom. inventory error!");
                return;
            }
            sign->SetVisible(true);
            SetItemOnCursor(sign, nullptr, nullptr);
            return;
        }
    }
    CRoomBase::ActionWithoutItemOnCursor(dt);
}

// The preview is shown only while it is drawn. It stays hidden otherwise, so the place search,
// which wants hidden places, still takes the previewed place as free.
void cZodiacBookPuzzleRoom::RenderAllItems() {
    CRoomBase::RenderAllItems();
    // Drawn above everything, yet hidden from the hit tests.
    if (m_preview.place == nullptr || m_preview.figure == nullptr) return;
    for (CSpyItem* item : {m_preview.place, m_preview.figure}) {
        item->SetVisible(true);
        item->Render();
        item->SetVisible(false);
    }
}

// Runs once per game. The clasp fades in now, and m_openPending lets FrameMove open the page after
// that fade.
void cZodiacBookPuzzleRoom::OnGameVin() {
    if (m_won) return;
    if (m_openLocks != nullptr) {
        m_items.MoveToFrontItem(m_openLocks->GetName());
        m_openLocks->SetVisible(true);
        m_fade.Clear();
        m_fade.AddItem(m_openLocks);
        m_fade.Fire();
    }
    m_won = true;
    m_openPending = true;
    m_openSound.Play();
}

// The solve button: a usable book is won at once, and every paired sign is taken out of the
// inventory.
void cZodiacBookPuzzleRoom::ExecuteAllAccessibleActions() {
    if (m_won) return;
    if (m_usable) {
        OnGameVin();
        if (CInventory* inventory = CurrentInventory())
            for (const auto& [inventoryName, screenName] : m_pairs.GetInventoryNames()) inventory->PopItem(inventoryName);
    }
    CRoomBase::ExecuteAllAccessibleActions();
}

// ---- the record

void cZodiacBookPuzzleRoom::SaveSelf(SaveLoadSystem* system, SaveWriter& out) {
    // The order here is the order ReadRecord reads. A null item comes back as an empty name, which
    // LoadSelf accepts as null.
    CRoomBase::SaveSelf(system, out);
    const cItemsSaver saver(m_rooms);
    saver.PutValue(out, m_won);
    saver.PutValue(out, m_openPending);
    saver.PutValue(out, m_firstReset);
    m_pairs.SaveSelf(out, saver);
    saver.PutValue(out, m_preview.place);
    saver.PutValue(out, m_preview.figure);
    saver.PutValue(out, static_cast<uint32_t>(m_centres.size()));
    for (const auto& [place, centre] : m_centres) {
        saver.PutValue(out, place);
        saver.PutValue(out, centre);
    }
    saver.PutValue(out, static_cast<uint32_t>(m_winMap.size()));
    for (const WIN& entry : m_winMap) {
        saver.PutValue(out, entry.place);
        saver.PutValue(out, entry.win);
        saver.PutValue(out, entry.placed);
    }
    m_pulse.SaveSelf(out, saver);
    m_fade.SaveSelf(out, saver);
}

// The values are read into a local record, so the caller's record changes only when the whole part
// reads.
bool cZodiacBookPuzzleRoom::ReadRecord(SaveReader& in, Record& record) {
    Record r;
    uint32_t count = 0;
    if (!GetValue(in, r.won) || !GetValue(in, r.openPending) || !GetValue(in, r.firstReset) ||
        !cScreenInventaryPair::ReadRecord(in, r.pairs) || !GetValue(in, r.previewPlace) ||
        !GetValue(in, r.previewFigure) || !in.getCount(count, 1 + 8))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        std::pair<std::string, D3DXVECTOR2> centre;
        if (!GetValue(in, centre.first) || !GetValue(in, centre.second)) return false;
        r.centres.push_back(centre);
    }
    if (!in.getCount(count, 3)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        Record::Win win;
        if (!GetValue(in, win.place) || !GetValue(in, win.win) || !GetValue(in, win.placed)) return false;
        r.winMap.push_back(win);
    }
    if (!cAnimateItems::ReadRecord(in, r.pulse) || !cAnimHidingByColor::ReadRecord(in, r.fade)) return false;
    record = std::move(r);
    return true;
}

// Nothing changes unless every part reads and every check passes. fail only marks the reader
// failed, with the reason.
void cZodiacBookPuzzleRoom::LoadSelf(SaveLoadSystem* system, SaveReader& in) {
    // Read on copies first: a refused part leaves the room as it was.
    SaveReader probe = in;
    if (!ReadBaseOnCopy(in, probe)) return;
    const cItemsLoader loader(m_rooms);
    auto fail = [&](const std::string& why) { in.fail(m_name + ": the zodiac book's part of the record " + why); };
    Record record;
    // The pairs are checked against those built from the settings.
    cScreenInventaryPair pairs = m_pairs;
    cAnimateItems pulse = m_pulse;
    cAnimHidingByColor fade = m_fade;
    if (!ReadRecord(probe, record) || !pairs.TakeRecord(record.pairs, loader, probe) ||
        !pulse.TakeRecord(record.pulse, loader, probe) || !fade.TakeRecord(record.fade, loader, probe))
        return fail("does not fit (" + probe.error() + ")");
    std::string lost;
    // An empty name stands for null. Any other name that is not found is kept, the first one only,
    // as the reason for refusing.
    const auto find = [&](const std::string& name) {
        CSpyItem* item = loader.Find(name);
        if (item == nullptr && !name.empty() && lost.empty()) lost = name;
        return item;
    };
    TARGET_ITEM preview;
    preview.place = find(record.previewPlace);
    preview.figure = find(record.previewFigure);
    std::vector<std::pair<CSpyItem*, D3DXVECTOR2>> centres;
    for (const auto& [place, centre] : record.centres) centres.emplace_back(find(place), centre);
    std::vector<WIN> winMap;
    for (const Record::Win& entry : record.winMap) winMap.push_back(WIN{find(entry.place), find(entry.win), find(entry.placed)});
    if (!lost.empty()) return fail("names \"" + lost + "\", which is not there");
    // Every place is read back as the room's own, in place order.
    if (centres.size() != m_places.size() || winMap.size() != m_places.size())
        return fail("holds other than one centre and one win entry per place");
    for (size_t i = 0; i < m_places.size(); ++i) {
        if (centres[i].first != m_places[i] || winMap[i].place != m_places[i])
            return fail("names a place not the room's own");
        if (!kit::finite(centres[i].second)) return fail("holds a centre that is not a number");
        if (!IsFigure(winMap[i].win) || (winMap[i].placed != nullptr && !IsFigure(winMap[i].placed)))
            return fail("names a figure not the room's own");
    }
    if ((preview.place != nullptr || preview.figure != nullptr) && (!IsPlace(preview.place) || !IsFigure(preview.figure)))
        return fail("previews an item not the room's own");
    // The pairs hand figures to the sockets; the pulse zooms a seated figure
    // with its socket, the fade shows the clasp and the open page.
    for (const auto& [name, figure] : pairs.GetScreenItems())
        if (!IsFigure(figure)) return fail("pairs \"" + name + "\" with no figure of the book");
    for (CSpyItem* item : pulse.GetItems())
        if (!IsPlace(item) && !IsFigure(item)) return fail("pulses an item that is no place or figure");
    for (const cAnimateItems::ITEM_INFO& state : pulse.GetSavedStates())
        if (!IsPlace(state.item) && !IsFigure(state.item)) return fail("restores an item that is no place or figure");
    for (CSpyItem* item : fade.GetItems())
        if (item == nullptr || (item != m_open && item != m_openLocks))
            return fail("fades an item that is not the clasp or the open page");

    // The base part is taken from the original reader, which is then moved past the whole part by
    // taking the probe's position.
    CRoomBase::LoadSelf(system, in);
    in = probe;
    m_won = record.won;
    m_openPending = record.openPending;
    m_firstReset = record.firstReset;
    m_pairs = std::move(pairs);
    m_preview = preview;
    m_centres = std::move(centres);
    m_winMap = std::move(winMap);
    m_pulse = pulse;
    m_fade = fade;
}
