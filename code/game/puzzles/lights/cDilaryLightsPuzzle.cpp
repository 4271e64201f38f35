/*
 * Runs a panel of holes into which bulbs are screwed. A table of bulb, hole and light rows tells
 * which light item shows a bulb burning in a hole, and a move-items manager carries bulbs between
 * place rectangles built over the holes. AfterLoadInit reads the bulb count and name prefixes and
 * checks that every hole and light exists. Entry then sets up the table and the mover once the
 * current personage holds all bulbs. Clicks reach the mover through Action, and its put event
 * shows lights, swaps displaced bulbs, and fixes and pulses bulbs in their own holes, winning once
 * every own light is locked. Saving writes the set-up part only after set-up, and loading reads it
 * on a copy of the reader and checks it against the table before changing anything.
 */
#include "game/puzzles/lights/cDilaryLightsPuzzle.h"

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
#include "game/rooms/CRoomsManager.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyItemManager.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aLog.h"

// ---- the table

void cDilaryLightsPuzzle::LAMPS_TABLE::AddLamp(CSpyItem* bulb, CSpyItem* hole, CSpyItem* light) {
    // A bulb and hole pair is kept once: adding it again only replaces its light, so repeating a
    // pair never adds a row.
    for (Lamp& lamp : lamps)
        if (lamp.bulb == bulb && lamp.hole == hole) {
            lamp.light = light;
            return;
        }
    lamps.push_back(Lamp{bulb, hole, light});
}

// Linear search; null when no row holds that bulb and hole.
CSpyItem* cDilaryLightsPuzzle::LAMPS_TABLE::GetLamp(CSpyItem* bulb, CSpyItem* hole) const {
    for (const Lamp& lamp : lamps)
        if (lamp.bulb == bulb && lamp.hole == hole) return lamp.light;
    return nullptr;
}

// Null is never a light, even if a row holds a null light.
bool cDilaryLightsPuzzle::LAMPS_TABLE::IsLight(CSpyItem* item) const {
    return item != nullptr &&
           std::any_of(lamps.begin(), lamps.end(), [item](const Lamp& lamp) { return lamp.light == item; });
}

// A locked light answers with no bulb, and this is how Action leaves a fixed bulb where it is.
CSpyItem* cDilaryLightsPuzzle::LAMPS_TABLE::GetLampToCursor(CSpyItem* light) const {
    if (light == nullptr || light->IsLocked()) return nullptr;
    for (const Lamp& lamp : lamps)
        if (lamp.light == light) return lamp.bulb;
    return nullptr;
}

// Same search as GetLampToCursor, but it yields the hole; HandleOnPutItem uses it to find where
// the remembered light burned.
CSpyItem* cDilaryLightsPuzzle::LAMPS_TABLE::GetHoleToCursor(CSpyItem* light) const {
    if (light == nullptr || light->IsLocked()) return nullptr;
    for (const Lamp& lamp : lamps)
        if (lamp.light == light) return lamp.hole;
    return nullptr;
}

// Rows are scanned in the order SetUp added them, bulb by bulb, so when several lights of one hole
// are shown, the lowest bulb number answers.
CSpyItem* cDilaryLightsPuzzle::LAMPS_TABLE::GetVisibleColorForHole(CSpyItem* hole) const {
    if (hole == nullptr) return nullptr;
    for (const Lamp& lamp : lamps)
        if (lamp.hole == hole && lamp.light != nullptr && lamp.light->IsVisible()) return lamp.light;
    return nullptr;
}

// ---- the room

cDilaryLightsPuzzle::cDilaryLightsPuzzle()
    : m_firstPulse(m_adapter), m_secondPulse(m_adapter), m_mover(m_adapter) {
    m_properties.m_solveButtonEnabled = true;
}

cDilaryLightsPuzzle::~cDilaryLightsPuzzle() = default;

std::string cDilaryLightsPuzzle::BulbName(int i) const {
    char number[16];
    // Two digits with a leading zero, so bulb 7 is the prefix plus 07; kMaxBulbs keeps every
    // number within two digits.
    std::snprintf(number, sizeof number, "%2.2d", i);
    return m_lamps.outsideLampPrefix + number;
}

// Holes carry no padding, so hole 7 is the prefix plus 7, unlike the bulbs.
std::string cDilaryLightsPuzzle::HoleName(int j) const { return m_lamps.holePrefix + itos(j); }

std::string cDilaryLightsPuzzle::LightName(int bulb, int hole) const {
    // Bulb number first, then the middle part, then the hole number: bulb 2 in hole 5 is 2, the
    // middle part and 5.
    return itos(bulb) + m_lamps.insideLampPrefix + itos(hole);
}

void cDilaryLightsPuzzle::AfterLoadInit() {
    // The table is read only once the room is queued and its resources are loaded; the pulses
    // below are set up on every call.
    if (m_state == kQueued && m_res != nullptr && m_res->IsResourcesLoaded()) {
        cReservationsRegisterRoom::AfterLoadInit();
        m_lamps.count = 0;
        if (SafeGoSectionByName(m_settings, "Table", m_name)) {
            cPuzzleSettings settings(m_settings, m_name);
            settings.TryGoSection("Table");
            const int count = settings.GetInt("count");
            // Out-of-range counts are clamped and logged: 120 is read as 99 and -3 as 0.
            m_lamps.count = std::clamp(count, 0, kMaxBulbs);
            if (m_lamps.count != count)
                a_log("cDilaryLightsPuzzle <%s>: section [Table]: key \"count\" is %d, beyond 0..%d; read as %d",
                      m_name.c_str(), count, kMaxBulbs, m_lamps.count);
            m_lamps.outsideLampPrefix = settings.GetString("outsideLamp");
            m_lamps.holePrefix = settings.GetString("hole");
            m_lamps.insideLampPrefix = settings.GetString("insideLamp");
            // Holes and lights are shown, hidden and locked by name: a room
            // that lacks one has no bulbs to set up at all.
            std::string missing;
            // Holes are checked before lights, and both loops stop at the first missing name, so
            // only one missing item is logged.
            for (int j = 1; j <= m_lamps.count && missing.empty(); ++j)
                if (!m_items.IsItemExist(HoleName(j))) missing = HoleName(j);
            for (int i = 1; i <= m_lamps.count && missing.empty(); ++i)
                for (int j = 1; j <= m_lamps.count && missing.empty(); ++j)
                    if (!m_items.IsItemExist(LightName(i, j))) missing = LightName(i, j);
            if (!missing.empty()) {
                a_log("cDilaryLightsPuzzle <%s>: no item \"%s\": no bulbs are set up", m_name.c_str(), missing.c_str());
                // With a count of zero, HeldBulbs succeeds on an empty list and SetUp registers
                // nothing, so the room has no bulbs.
                m_lamps.count = 0;
            }
        }
        // The mover's put and get events come back to this room, and HandleOnPutItem does all the
        // lighting.
        m_mover.SetOnPutItemEvent(GUI::Subscriber(&cDilaryLightsPuzzle::HandleOnPutItem, this));
        m_mover.SetOnGetItemEvent(GUI::Subscriber(&cDilaryLightsPuzzle::HandleOnGetItem, this));
        m_setupSound.Find(m_res, m_name, "bulb_setup");
    }
    m_firstPulse.Init(kPulseTime, 1.0f, kPulseZoom, 1.0f);
    m_secondPulse.Init(kPulseTime, 1.0f, kPulseZoom, 1.0f);
}

void cDilaryLightsPuzzle::Reset() {
    // A room never built has nothing to reset. The table and the set-up are kept; won, the pulses
    // and the remembered light are cleared.
    if (!HasBeenBuilt(m_state)) return;
    cReservationsRegisterRoom::Reset();
    m_won = false;
    m_mover.Reset();
    m_firstPulse.Reset();
    m_secondPulse.Reset();
    m_remembered = nullptr;
}

// Fills bulbs only when every bulb from 1 to count is in the inventory; on a missing bulb or no
// inventory, it returns false and leaves bulbs as it was.
bool cDilaryLightsPuzzle::HeldBulbs(std::vector<CSpyItem*>& bulbs) {
    CInventory* inventory = CurrentInventory();
    if (inventory == nullptr) return false;
    std::vector<CSpyItem*> held;
    for (int i = 1; i <= m_lamps.count; ++i) {
        CSpyItem* bulb = inventory->GetItem(BulbName(i));
        if (bulb == nullptr) return false;
        held.push_back(bulb);
    }
    bulbs.swap(held);
    return true;
}

void cDilaryLightsPuzzle::SetUp(const std::vector<CSpyItem*>& bulbs) {
    // Each place is given to the mover less the room's position.
    const int scrollX = static_cast<int>(m_position.x);
    const int scrollY = static_cast<int>(m_position.y);
    for (int i = 1; i <= m_lamps.count; ++i) {
        // bulbs must hold count entries in bulb order, and bulb i belongs to hole i, whose own
        // light is LightName(i, i).
        CSpyItem* bulb = bulbs[static_cast<size_t>(i - 1)];
        CSpyItem* hole = GetItem(HoleName(i));
        CSpyItem* own = GetItem(LightName(i, i));
        m_mover.AddItem(bulb, false, true);
        // The place covers the hole and the bulb burning in it.
        const aRect a = GetRect(*hole), b = GetRect(*own);
        // Union of the two rectangles: a 40x40 hole at (100,50) and a 60x60 light at (90,40) give
        // left 90, top 40, right 150 and bottom 100, a 60x60 place.
        const int left = std::min<int>(a.x, b.x), top = std::min<int>(a.y, b.y);
        const int right = std::max<int>(a.x + a.w, b.x + b.w), bottom = std::max<int>(a.y + a.h, b.y + b.h);
        const aRect place(static_cast<short>(left - scrollX), static_cast<short>(top - scrollY),
                          static_cast<unsigned short>(right - left), static_cast<unsigned short>(bottom - top));
        // The place is registered under the hole's name, which is the key that EnableRect and the
        // put event's place use later.
        m_mover.AddRect(hole->GetName(), place, place);
        // Bulb i gets a row for every hole, so a count of n fills n times n rows.
        for (int j = 1; j <= m_lamps.count; ++j) m_lamps.AddLamp(bulb, GetItem(HoleName(j)), GetItem(LightName(i, j)));
    }
    m_setupPending = false;
}

// Takes the room back to its state before SetUp, so that a later entry or a load can set it up
// again.
void cDilaryLightsPuzzle::UndoSetUp() {
    m_mover.ClearItems();
    m_mover.ClearRects();
    m_lamps.Clear();
    m_setupPending = true;
}

void cDilaryLightsPuzzle::Entry(const std::string& investigationName, CSpyItem* entryItem) {
    CRoomBase::Entry(investigationName, entryItem);
    // A bulb picked later could never be carried: the set-up waits for an
    // entry with every bulb held.
    std::vector<CSpyItem*> bulbs;
    // Until every bulb is held, each entry tries again and nothing is registered.
    if (m_setupPending && HeldBulbs(bulbs)) SetUp(bulbs);
}

CRoomBase::STATE cDilaryLightsPuzzle::FrameMove(float dt, bool paused) {
    // The pulses advance before the base room's frame.
    m_firstPulse.Update(dt);
    m_secondPulse.Update(dt);
    return cReservationsRegisterRoom::FrameMove(dt, paused);
}

void cDilaryLightsPuzzle::SetItemOnCursor(CSpyItem* item, CSpyItem* shownItem, const D3DXVECTOR2* offset) {
    // Dropping the cursor item also drops the mover's active bulb, so no bulb stays counted as
    // carried.
    if (item == nullptr) m_mover.ClearActive();
    CRoomBase::SetItemOnCursor(item, shownItem, offset);
}

void cDilaryLightsPuzzle::ActionWithItemOnCursor(float dt) {
    // Action sees the click first, and the base room handles it only when Action returns false.
    if (!Action(dt)) CRoomBase::ActionWithItemOnCursor(dt);
}

void cDilaryLightsPuzzle::ActionWithoutItemOnCursor(float dt) {
    if (!Action(dt)) cReservationsRegisterRoom::ActionWithoutItemOnCursor(dt);
}

// Returns true when the click belongs to the panel. It needs a press or release of the left button
// over an item, and it handles nothing after the win.
bool cDilaryLightsPuzzle::Action(float dt) {
    const aInputServer* input = aInputServer::GetInstance();
    if (input == nullptr) return false;
    if (m_won || m_mouseOverItem == nullptr || (!input->isMouseButtonDownNow(0) && !input->isMouseButtonUpNow(0))) {
        // No click: the mover is still told what the cursor carries, so
        // that a bulb taken from the strip shows its ghost over an empty
        // socket as one taken from a socket does.
        if (!input->isMouseButtonDownNow(0)) m_mover.Update(dt, m_cursorItem, nullptr);
        // false lets the base room handle the frame as usual.
        return false;
    }
    CSpyItem* light = m_mouseOverItem;
    // Over an unlocked light of the table, bulb is the bulb burning there; a fixed bulb's light,
    // or any other item, gives none.
    CSpyItem* bulb = m_lamps.GetLampToCursor(light);
    if (bulb == nullptr) {
        // A click on a hole beside the light burning in it.
        light = m_lamps.GetVisibleColorForHole(m_mouseOverItem);
        // A hole that shows a movable bulb swallows the click without moving anything. Otherwise
        // bulb stays null, and light is the hole's fixed light or null.
        if (m_lamps.GetLampToCursor(light) != nullptr) return true;
    }
    CSpyItem* cursor = m_cursorItem;
    CSpyItem* result = m_mover.Update(dt, cursor, bulb);
    // The mover handed back what the cursor already held, so nothing changed, yet the click is
    // still consumed.
    if (result == cursor) return true;
    // No partner in the mover's last settings means no swap took place. This is a plain pick-up:
    // the bulb item is shown, its light goes dark, and the light is kept for a later swap.
    if (result != nullptr && bulb != nullptr && light != nullptr && m_mover.ReadSettings().partner == nullptr) {
        // A bulb taken out of a hole.
        bulb->SetVisible(true);
        light->SetVisible(false);
        m_remembered = light;
    }
    // result may be null, and then SetItemOnCursor also clears the mover's active bulb.
    SetItemOnCursor(result, nullptr, nullptr);
    return true;
}

bool cDilaryLightsPuzzle::HandleOnPutItem(const GUI::EventArgs&) {
    // last describes the put just done: place is the rectangle's name, which SetUp made the hole's
    // name, and item is the bulb.
    const cMoveItemsManager::SETTINGS& last = m_mover.ReadSettings();
    CSpyItem* hole = m_items.IsItemExist(last.place) ? GetItem(last.place) : nullptr;
    CSpyItem* bulb = last.item;
    // A place that names no item leaves hole null and lights nothing, yet the bulb is still
    // hidden.
    if (CSpyItem* light = m_lamps.GetLamp(bulb, hole)) light->SetVisible(true);
    if (bulb != nullptr) bulb->SetVisible(false);
    if (m_remembered != nullptr && last.partner != nullptr) {
        // A swap: the bulb that lay here burns in the hole the carried one
        // came from.
        CSpyItem* previousHole = m_lamps.GetHoleToCursor(m_remembered);
        CSpyItem* partnerLight = m_lamps.GetLamp(last.partner, previousHole);
        // Hides the light shown in the hole under the cursor, or the item under the cursor itself
        // when that hole shows none.
        CSpyItem* shown = m_lamps.GetVisibleColorForHole(m_mouseOverItem);
        if (shown == nullptr) shown = m_mouseOverItem;
        if (partnerLight != nullptr && shown != nullptr) {
            shown->SetVisible(false);
            partnerLight->SetVisible(true);
        }
    }
    m_setupSound.Play();
    // Both pulses are emptied before the scan, so only bulbs fixed by this put pulse.
    m_firstPulse.Stop();
    m_firstPulse.Clear();
    m_secondPulse.Stop();
    m_secondPulse.Clear();
    bool complete = true;
    for (int j = 1; j <= m_lamps.count; ++j) {
        CSpyItem* own = GetItem(LightName(j, j));
        if (own == nullptr) continue;
        // A shown own light that is not yet locked is a bulb that has just reached its own hole.
        // It is locked, its place takes no more bulbs, and it pulses.
        if (!own->IsLocked() && own->IsVisible()) {
            own->SetHardLock(true);
            m_mover.EnableRect(HoleName(j), false);
            // The first bulb fixed by this put pulses in firstPulse, and any more fixed by the
            // same put share secondPulse.
            if (m_firstPulse.IsEmpty()) {
                m_firstPulse.AddItem(own);
                m_firstPulse.Fire();
            } else {
                m_secondPulse.AddItem(own);
                m_secondPulse.Fire();
            }
            m_mover.ClearActive();
        }
        // Every own light must be locked to win; own lights the room lacks are skipped and do not
        // hold the win back.
        if (!own->IsLocked()) complete = false;
    }
    if (complete) OnGameVin();
    return true;
}

bool cDilaryLightsPuzzle::HandleOnGetItem(const GUI::EventArgs&) { return true; }

void cDilaryLightsPuzzle::OnGameVin() {
    // Only sets won; Action and ExecuteAllAccessibleActions read it.
    if (!m_won) m_won = true;
}

void cDilaryLightsPuzzle::RenderAllItems() {
    CRoomBase::RenderAllItems();
    // The mover names the hole that is due a ghost, and the ghost drawn is the carried bulb's
    // light in that hole; no ghost is drawn when that bulb and hole have no light.
    const std::string hole = m_mover.FindHoleToRenderItem();
    if (hole.empty() || !m_items.IsItemExist(hole)) return;
    if (CSpyItem* light = m_lamps.GetLamp(m_cursorItem, GetItem(hole))) m_mover.RenderGhostItem(light);
}

void cDilaryLightsPuzzle::ExecuteAllAccessibleActions() {
    // After the win, the base room's actions run instead.
    if (m_won) {
        CRoomBase::ExecuteAllAccessibleActions();
        return;
    }
    CInventory* inventory = CurrentInventory();
    for (int i = 1; i <= m_lamps.count; ++i) {
        // Each bulb leaves the inventory and its own light is shown, whether or not the room was
        // set up.
        if (inventory != nullptr) inventory->PopItem(BulbName(i));
        if (CSpyItem* own = GetItem(LightName(i, i))) own->SetVisible(true);
    }
    // A bulb left burning in a wrong hole would burn there beside the own
    // bulb.
    for (int i = 1; i <= m_lamps.count; ++i)
        for (int j = 1; j <= m_lamps.count; ++j)
            if (i != j)
                if (CSpyItem* wrong = GetItem(LightName(i, j))) wrong->SetVisible(false);
    OnGameVin();
}

// ---- the record

void cDilaryLightsPuzzle::SaveSelf(SaveLoadSystem* system, SaveWriter& out) {
    // The order here is the order ReadRecord reads: the register part, the pending flag, the
    // mover, the two pulses, won and the remembered light.
    cReservationsRegisterRoom::SaveSelf(system, out);
    const cItemsSaver saver(m_rooms);
    saver.PutValue(out, m_setupPending);
    // A room not set up writes only the flag, and ReadRecord reads nothing more for it, whatever
    // the count of bulbs.
    if (m_setupPending) return;
    m_mover.SaveSelf(out, saver);
    m_firstPulse.SaveSelf(out, saver);
    m_secondPulse.SaveSelf(out, saver);
    saver.PutValue(out, m_won);
    saver.PutValue(out, m_remembered);
}

CSpyItem* cDilaryLightsPuzzle::FindBulb(const std::string& name) {
    // The inventory comes first; the rooms are searched only when it lacks the name.
    CInventory* inventory = CurrentInventory();
    if (inventory != nullptr)
        if (CSpyItem* bulb = inventory->GetItem(name)) return bulb;
    if (m_rooms == nullptr) return nullptr;
    // Walks the rooms with the manager's own Begin and Next cursor and returns the first room's
    // item of that name.
    for (m_rooms->Begin(); !m_rooms->IsEnd(); m_rooms->Next()) {
        CRoomBase* room = m_rooms->GetCurrentRoom();
        if (room == nullptr) continue;
        if (CSpyItem* bulb = m_rooms->FindItemInRoom(room->GetName(), name)) return bulb;
    }
    return nullptr;
}

void cDilaryLightsPuzzle::LoadSelf(SaveLoadSystem* system, SaveReader& in) {
    // Read on a copy first: a refused part leaves the room as it was.
    SaveReader probe = in;
    // On false from ReadBaseOnCopy, nothing more is read here.
    if (!ReadBaseOnCopy(in, probe)) return;
    Record record;
    // The record is read for this room's own count of bulbs; the probe's error is failed on the
    // reader passed in.
    if (!ReadRecord(probe, static_cast<size_t>(m_lamps.count), record)) {
        in.fail(m_name + ": the lights' part of the record does not fit (" + probe.error() + ")");
        return;
    }
    if (!CheckRegisterRecord(record.base, probe)) {
        in.fail(m_name + ": " + probe.error());
        return;
    }
    const cItemsLoader loader(m_rooms);
    if (record.setupPending) {
        // A game saved before the set-up: it runs again at an entry with
        // every bulb held.
        CRoomBase::LoadSelf(system, in);
        in = probe;
        TakeRegisterRecord(record.base, in);
        // A room already set up is taken back to the pending state to match the record.
        if (!m_setupPending) UndoSetUp();
        m_won = false;
        m_remembered = nullptr;
        m_firstPulse.Reset();
        m_firstPulse.Clear();
        m_secondPulse.Reset();
        m_secondPulse.Clear();
        return;
    }
    // setUpHere marks a set-up done only by this load, so that a refusal below can undo it.
    const bool setUpHere = m_setupPending;
    if (setUpHere) {
        std::vector<CSpyItem*> bulbs;
        for (int i = 1; i <= m_lamps.count; ++i) {
            CSpyItem* bulb = FindBulb(BulbName(i));
            // A missing bulb fails the load before SetUp, which leaves the room pending.
            if (bulb == nullptr) {
                in.fail(m_name + ": the lights' record is set up, but the bulb " + BulbName(i) + " is nowhere");
                return;
            }
            bulbs.push_back(bulb);
        }
        SetUp(bulbs);
    }
    const auto refuse = [&](const std::string& why) {
        if (setUpHere) UndoSetUp();
        in.fail(m_name + ": " + why);
    };
    // The checks run after the set-up here, because they test names against the table that set-up
    // filled.
    if (const std::string why = CheckRecord(record, loader); !why.empty()) return refuse(why);
    CRoomBase::LoadSelf(system, in);
    in = probe;
    TakeRegisterRecord(record.base, in);
    m_mover.TakeRecord(record.mover, loader, in);
    m_firstPulse.TakeRecord(record.firstPulse, loader, in);
    m_secondPulse.TakeRecord(record.secondPulse, loader, in);
    m_won = record.won;
    // An unknown remembered name has already been refused by CheckRecord, unless it was empty.
    m_remembered = loader.Find(record.remembered);
}

std::string cDilaryLightsPuzzle::CheckRecord(const Record& record, const cItemsLoader& loader) const {
    // The pulses zoom the bulbs burning in their own holes.
    const auto light = [&](const std::string& name) { return m_lamps.IsLight(loader.Find(name)); };
    // An empty pulse passes, but each named item and each state's item must resolve to a light of
    // the table.
    for (const cAnimateItems::Record* pulse : {&record.firstPulse, &record.secondPulse}) {
        bool lights = true;
        for (const std::string& name : pulse->items) lights = lights && light(name);
        for (const cAnimateItems::Record::State& state : pulse->states) lights = lights && light(state.item);
        if (!lights) return "the lights' pulse holds an item that is no light of the table";
    }
    // An empty remembered name stands for no remembered light and fits.
    if (!record.remembered.empty() && !light(record.remembered))
        return "the lights' remembered light " + record.remembered + " is no light of the table";
    if (const std::string why = m_mover.Misfit(record.mover, loader); !why.empty())
        return "the lights' bulbs and holes do not fit the record (" + why + ")";
    return "";
}

// record is replaced only when every part reads, and it is left untouched on failure.
bool cDilaryLightsPuzzle::ReadRecord(SaveReader& in, size_t bulbs, Record& record) {
    Record read;
    if (!cReservationsRegisterRoom::ReadRecord(in, read.base) || !GetValue(in, read.setupPending)) return false;
    // The mover's record does not count its bulbs and holes: one of each a
    // bulb.
    if (!read.setupPending &&
        !(cMoveItemsManager::ReadRecord(in, bulbs, bulbs, read.mover) &&
          cAnimateItems::ReadRecord(in, read.firstPulse) && cAnimateItems::ReadRecord(in, read.secondPulse) &&
          GetValue(in, read.won) && GetValue(in, read.remembered)))
        return false;
    record = std::move(read);
    return true;
}

bool cDilaryLightsPuzzle::ReadRecord(SaveReader& in, Record& record) {
    // Tries the counts 0 to kMaxBulbs, each on a fresh copy, and keeps the first whose reading
    // ends exactly at the reader's end; a pending record therefore reads as count 0.
    for (size_t bulbs = 0; bulbs <= kMaxBulbs; ++bulbs) {
        SaveReader part = in;
        Record read;
        if (!ReadRecord(part, bulbs, read) || !part.atEnd()) continue;
        in = part;
        record = std::move(read);
        return true;
    }
    // A register's part that does not read says why itself.
    cReservationsRegisterRoom::Record book;
    // If the register part reads, the fault lies in the set-up part and is named here; otherwise
    // the register's reader has already failed in.
    if (cReservationsRegisterRoom::ReadRecord(in, book))
        in.fail("the light box's set-up part reads whole for no count of bulbs from 0 to " + std::to_string(kMaxBulbs));
    return false;
}
