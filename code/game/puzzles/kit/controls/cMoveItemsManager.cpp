/*
 * Moves managed scene items between named places on a click. Update works out the carried item,
 * then either puts it into an empty enabled place or swaps it with the item lying there, or else
 * takes the enabled item under the mouse. Put and Take record the action in the settings and mark
 * the moved item active, and each calls the room's handler. Render outlines the places and,
 * through RenderPlaceWhereCanPutItem, draws the ghost. SaveSelf writes the state in a fixed order.
 * ReadRecord, Misfit and TakeRecord read that record back in three steps, and a record that does
 * not fit changes nothing.
 */
#include "game/puzzles/kit/controls/cMoveItemsManager.h"

#include <cmath>

#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/puzzles/kit/common/cReSizeAndZoomAdapter.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "vorn/gfx/aGDI.h"
#include "vorn/gui/EventArgs.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aLog.h"

namespace {

// A point rounded as places are hit: 0.5 added, truncated toward zero. A
// point that no 32-bit integer holds lies in no place.
bool RoundPoint(const D3DXVECTOR2& p, int32_t& x, int32_t& y) {
    // Worked: 12.6 becomes 13.1 and truncates to 13, while -0.7 becomes -0.2 and truncates to 0,
    // not -1.
    const float rx = p.x + 0.5f, ry = p.y + 0.5f;
    constexpr float kLimit = 1.0e9f;
    // The negated less-than also rejects NaN, for which every comparison is false; the limit keeps
    // the casts below inside int32_t.
    if (!(std::fabs(rx) < kLimit) || !(std::fabs(ry) < kLimit)) return false;
    x = static_cast<int32_t>(rx);
    y = static_cast<int32_t>(ry);
    return true;
}

// Half-open: with x 10 and w 5, the columns 10 to 14 are in and 15 is out; rows work the same way.
bool InRect(const aRect& r, int32_t px, int32_t py) {
    return r.x <= px && px < int32_t(r.x) + r.w && r.y <= py && py < int32_t(r.y) + r.h;
}

}  // namespace

// With no items or places yet, Reset here only clears the active, carried and last-action
// references.
cMoveItemsManager::cMoveItemsManager(cReSizeAndZoomAdapter& adapter) : m_adapter(adapter) { Reset(); }

D3DXVECTOR2 cMoveItemsManager::PictureCoord(const CSpyItem& item) const {
    return m_adapter.FromScreen(item.GetCoord());
}

// The place rectangle is tried first; the hit rectangle counts only with hitToo, which
// IsItemInRect leaves off.
bool cMoveItemsManager::InPlace(const RECT_INFO& place, const D3DXVECTOR2& picturePoint, bool hitToo) const {
    int32_t x = 0, y = 0;
    if (!RoundPoint(picturePoint, x, y)) return false;
    return InRect(place.place, x, y) || (hitToo && InRect(place.hit, x, y));
}

// Linear search by pointer in the order the items were added; null never matches.
std::pair<CSpyItem*, bool>* cMoveItemsManager::Find(CSpyItem* item) {
    if (item == nullptr) return nullptr;
    for (auto& entry : m_items)
        if (entry.first == item) return &entry;
    return nullptr;
}

const std::pair<CSpyItem*, bool>* cMoveItemsManager::Find(CSpyItem* item) const {
    // Reuses the mutable search and hands back only a const pointer.
    return const_cast<cMoveItemsManager*>(this)->Find(item);
}

void cMoveItemsManager::AddRect(const std::string& name, const aRect& place, const aRect& hit) {
    // Names are unique: the first rectangles registered under a name stay.
    if (m_places.count(name) != 0) {
        a_log("cMoveItemsManager. cann't add: rect exsist %s", name.c_str());
        return;
    }
    RECT_INFO info;
    info.hit = hit;
    info.place = place;
    info.enabled = true;
    m_places.emplace(name, info);
}

void cMoveItemsManager::AddItem(CSpyItem* item, bool ownRect, bool enabled) {
    if (item == nullptr) return;
    if (Find(item) != nullptr) {
        a_log("cMoveItemsManager. cann't add: item exsist %s", item->GetName().c_str());
        return;
    }
    m_items.emplace_back(item, enabled);
    // When a place with the item's name is already held, AddRect logs and skips it, but the item
    // stays managed.
    if (ownRect) {
        const aRect own = GetRect(*item);
        AddRect(item->GetName(), own, own);
    }
}

void cMoveItemsManager::EnableItem(CSpyItem* item, bool enabled) {
    if (auto* entry = Find(item)) entry->second = enabled;
}

void cMoveItemsManager::EnableRect(const std::string& name, bool enabled) {
    const auto it = m_places.find(name);
    if (it != m_places.end()) it->second.enabled = enabled;
}

// With onlyEnabled false any managed item counts; with it true a disabled entry does not.
bool cMoveItemsManager::IsItemExsist(CSpyItem* item, bool onlyEnabled) const {
    const auto* entry = Find(item);
    return entry != nullptr && (!onlyEnabled || entry->second);
}

std::string cMoveItemsManager::GetRectOnPos(const D3DXVECTOR2& picturePoint) const {
    // The map iterates in name order, so where places overlap the alphabetically first one wins.
    for (const auto& [name, place] : m_places)
        if (InPlace(place, picturePoint, true)) return name;
    return "";
}

std::string cMoveItemsManager::GetRectForItem(CSpyItem* item) const {
    return item == nullptr ? std::string() : GetRectOnPos(PictureCoord(*item));
}

bool cMoveItemsManager::IsItemInRect(CSpyItem* item, const std::string& name) const {
    const auto it = m_places.find(name);
    return item != nullptr && it != m_places.end() && InPlace(it->second, PictureCoord(*item), false);
}

CSpyItem* cMoveItemsManager::GetItemInRect(const std::string& name) const {
    const auto it = m_places.find(name);
    if (it == m_places.end()) return nullptr;
    // The enabled flag is not consulted, so a disabled item still occupies a place; an item in
    // inventory form, such as one taken onto the cursor, never does.
    for (const auto& [item, enabled] : m_items)
        if (!item->IsPlaceInInventory() && InPlace(it->second, PictureCoord(*item), true)) return item;
    return nullptr;
}

void cMoveItemsManager::GetListOfItems(std::list<CSpyItem*>& items) const {
    // Appends without clearing the caller's list.
    for (const auto& entry : m_items) items.push_back(entry.first);
}

void cMoveItemsManager::SetActive(CSpyItem* item, bool put) {
    m_active.item = item;
    m_active.put = put;
    // A null item keeps the previous position. The position is held in picture coordinates and
    // goes back through ToScreen when a swap uses it.
    if (item != nullptr) m_active.position = PictureCoord(*item);
}

void cMoveItemsManager::ClearActive() {
    // The position is kept; only SetActive overwrites it.
    m_active.item = nullptr;
    m_active.put = false;
}

CSpyItem* cMoveItemsManager::Update(float, CSpyItem* cursorItem, CSpyItem* itemUnderMouse) {
    // Cleared every frame, so lastAction names an action only in the frame, and the handler call,
    // in which it happened.
    m_settings.lastAction = SETTINGS::NONE;
    // Only a managed, enabled and unlocked cursor item counts as carried, and Render draws the
    // ghost for it even on frames without a click.
    m_carried = cursorItem != nullptr && IsItemExsist(cursorItem, true) && !cursorItem->IsLocked() ? cursorItem
                                                                                                   : nullptr;
    const aInputServer* input = aInputServer::GetInstance();
    // Without a press this frame the cursor keeps its item.
    if (input == nullptr || !input->isMouseButtonDownNow(0)) return cursorItem;

    if (m_carried != nullptr) {
        // The place is found at the carried item's own position, not at the mouse point.
        const std::string name = GetRectOnPos(PictureCoord(*m_carried));
        const auto place = m_places.find(name);
        if (!name.empty() && place != m_places.end() && place->second.enabled) {
            CSpyItem* lying = GetItemInRect(name);
            if (lying == nullptr) {
                if (m_settings.canPut) {
                    m_settings.lastAction = SETTINGS::PUT;
                    return Put(m_carried, name, nullptr);
                }
            } else if (m_settings.canSwap && m_carried == m_active.item && !m_active.put) {
                // Only the item taken last can go back to where it came from.
                CSpyItem* partner = IsItemExsist(itemUnderMouse, true) ? itemUnderMouse : lying;
                // The item under the mouse wins when it is managed and enabled; otherwise the
                // lying item is used, and it must be enabled too, else the click ends with the
                // cursor unchanged.
                if (IsItemExsist(partner, true)) {
                    m_settings.lastAction = SETTINGS::SWAP;
                    CSpyItem* carried = m_carried;
                    // Read before the partner moves; the carried item holds this coordinate only
                    // until Put sets it to the place's corner.
                    const D3DXVECTOR2 partnerAt = partner->GetCoord();
                    // The partner goes back to where the carried item was when it was taken.
                    partner->SetCoord(m_adapter.ToScreen(m_active.position));
                    carried->SetCoord(partnerAt);
                    return Put(carried, name, partner);
                }
            }
        }
    }
    // Also reached when a put or swap was refused; a carried item implies a cursor item, so a take
    // happens only with an empty cursor.
    if (m_settings.canTake && cursorItem == nullptr && IsItemExsist(itemUnderMouse, true)) {
        m_settings.lastAction = SETTINGS::TAKE;
        return Take(itemUnderMouse);
    }
    return cursorItem;
}

CSpyItem* cMoveItemsManager::Put(CSpyItem* item, const std::string& place, CSpyItem* partner) {
    // Update passes only names found in m_places, so at() finds the entry.
    const RECT_INFO& info = m_places.at(place);
    // Stored before the handler runs, so the handler can read what was put, where, and which item
    // a swap sent back.
    m_settings.place = place;
    m_settings.item = item;
    m_settings.partner = partner;
    // The item's coordinate becomes the place rectangle's top-left, converted from picture to
    // screen coordinates.
    item->SetCoord(m_adapter.ToScreen(D3DXVECTOR2(info.place.x, info.place.y)));
    item->SetPlaceInInventory(false);
    item->SetVisible(true);
    // Active as put, the item cannot be swapped again until it has been taken once more.
    SetActive(item, true);
    if (m_onPut) {
        // The handler may set a new one: it runs from a copy.
        const GUI::Subscriber handler = *m_onPut;
        handler(GUI::EventArgs());
    }
    // Null empties the cursor.
    return nullptr;
}

CSpyItem* cMoveItemsManager::Take(CSpyItem* item) {
    // A take has no place, so the handler sees an empty place name.
    m_settings.place.clear();
    m_settings.item = item;
    m_settings.partner = nullptr;
    item->SetPlaceInInventory(true);
    // The item's picture position at this moment is where a later swap sends its partner.
    SetActive(item, false);
    if (m_onGet) {
        const GUI::Subscriber handler = *m_onGet;
        handler(GUI::EventArgs());
    }
    return item;
}

void cMoveItemsManager::Render(aGDI* gdi) const {
    if (gdi != nullptr) {
        for (const auto& [name, place] : m_places) {
            // Hit rectangles are in picture coordinates: the corner goes through ToScreen and the
            // size through the zoom.
            const D3DXVECTOR2 at = m_adapter.ToScreen(D3DXVECTOR2(place.hit.x, place.hit.y));
            gdi->Rect(at.x, at.y, m_adapter.ZoomX(place.hit.w), m_adapter.ZoomY(place.hit.h), false);
        }
    }
    // The ghost is drawn even without a drawing tool.
    if (m_settings.showPlace && m_carried != nullptr) RenderPlaceWhereCanPutItem();
}

void cMoveItemsManager::RenderPlaceWhereCanPutItem() const {
    // Saved so the carried item can sit at the place's corner just for the ghost and then return.
    const D3DXVECTOR2 at = m_carried->GetCoord();
    const std::string name = GetRectOnPos(PictureCoord(*m_carried));
    const auto place = m_places.find(name);
    // The same test as FindHoleToRenderItem: a named, enabled and empty place under the carried
    // item.
    if (name.empty() || place == m_places.end() || !place->second.enabled || !IsRectEmpty(name)) return;
    m_carried->SetCoord(m_adapter.ToScreen(D3DXVECTOR2(place->second.place.x, place->second.place.y)));
    RenderGhostItem(m_carried);
    m_carried->SetCoord(at);
}

std::string cMoveItemsManager::FindHoleToRenderItem() const {
    if (m_carried == nullptr) return "";
    const std::string name = GetRectOnPos(PictureCoord(*m_carried));
    const auto place = m_places.find(name);
    if (name.empty() || place == m_places.end() || !place->second.enabled || !IsRectEmpty(name)) return "";
    return name;
}

void cMoveItemsManager::RenderGhostItem(CSpyItem* item) const {
    if (item == nullptr) return;
    const unsigned int colour = item->GetColor();
    const bool visible = item->IsVisible();
    item->SetColor(m_settings.ghostColour);
    item->SetVisible(true);
    item->Render();
    item->SetColor(colour);
    item->SetVisible(visible);
}

void cMoveItemsManager::Reset() {
    // The can-flags, the ghost colour and showPlace keep their values.
    ClearActive();
    m_carried = nullptr;
    m_settings.item = nullptr;
    m_settings.partner = nullptr;
    m_settings.place.clear();
    for (auto& entry : m_items) entry.second = true;
    for (auto& [name, place] : m_places) place.enabled = true;
}

// ---- the record

void cMoveItemsManager::SaveSelf(SaveWriter& out, const cItemsSaver& saver) const {
    // No counts and no place names are written. The loader must have added the same items in the
    // same order and the same number of places, and every value must follow the order in which
    // ReadRecord reads it.
    for (const auto& entry : m_items) saver.PutValue(out, entry.second);
    for (const auto& [name, place] : m_places) {
        saver.PutValue(out, place.hit);
        saver.PutValue(out, place.place);
        saver.PutValue(out, place.enabled);
    }
    saver.PutValue(out, m_settings.canTake);
    saver.PutValue(out, m_settings.canPut);
    saver.PutValue(out, m_settings.canSwap);
    saver.PutValue(out, m_settings.ghostColour);
    // Written as uint32_t so ReadRecord can check its range before it becomes a STATE.
    saver.PutValue(out, static_cast<uint32_t>(m_settings.lastAction));
    saver.PutValue(out, m_settings.place);
    saver.PutValue(out, m_settings.partner);
    saver.PutValue(out, m_settings.item);
    saver.PutValue(out, m_settings.showPlace);
    saver.PutValue(out, m_active.position);
    saver.PutValue(out, m_active.put);
    // Item pointers go through the saver, and the record reads them back as names.
    saver.PutValue(out, m_active.item);
    saver.PutValue(out, m_carried);
}

bool cMoveItemsManager::ReadRecord(SaveReader& in, size_t items, size_t places, Record& record) {
    // Read into a local so the caller's record is untouched when any read fails.
    Record read;
    read.itemsEnabled.resize(items);
    for (size_t i = 0; i < items; ++i) {
        bool enabled = false;
        if (!GetValue(in, enabled)) return false;
        read.itemsEnabled[i] = enabled;
    }
    read.places.resize(places);
    for (Record::Place& place : read.places)
        if (!GetValue(in, place.hit) || !GetValue(in, place.place) || !GetValue(in, place.enabled)) return false;
    if (!GetValue(in, read.canTake) || !GetValue(in, read.canPut) || !GetValue(in, read.canSwap) ||
        !GetValue(in, read.ghostColour) || !GetValue(in, read.lastAction) || !GetValue(in, read.lastPlace) ||
        !GetValue(in, read.lastPartner) || !GetValue(in, read.lastItem) || !GetValue(in, read.showPlace) ||
        !GetValue(in, read.activePosition) || !GetValue(in, read.activePut) || !GetValue(in, read.active) ||
        !GetValue(in, read.carried))
        return false;
    // The record holds no counts: one written for other items or places
    // reads as some other values. These catch it.
    if (read.lastAction > SETTINGS::TAKE) {
        in.fail("the item mover's last action " + std::to_string(read.lastAction) + " is none of 0 to 3");
        return false;
    }
    // The active position goes back through ToScreen in a swap, so it must be a finite point.
    if (!std::isfinite(read.activePosition.x) || !std::isfinite(read.activePosition.y)) {
        in.fail("the item mover's active position is not a finite point");
        return false;
    }
    record = std::move(read);
    return true;
}

bool cMoveItemsManager::LoadSelf(SaveReader& in, const cItemsLoader& loader) {
    Record read;
    // The counts come from what has already been added, so items and places must be built before
    // loading.
    return ReadRecord(in, m_items.size(), m_places.size(), read) && TakeRecord(read, loader, in);
}

std::string cMoveItemsManager::Misfit(const Record& record, const cItemsLoader& loader) const {
    if (record.itemsEnabled.size() != m_items.size() || record.places.size() != m_places.size())
        return "the item mover's record is for " + std::to_string(record.itemsEnabled.size()) + " items and " +
               std::to_string(record.places.size()) + " places, not the " + std::to_string(m_items.size()) +
               " and " + std::to_string(m_places.size()) + " built";
    if (!record.lastPlace.empty() && m_places.count(record.lastPlace) == 0)
        return "the item mover's record names a place it does not hold: " + record.lastPlace;
    // A name that finds nothing is no "none": the mover would lose track of
    // an item the record says it holds.
    for (const std::string* name : {&record.lastItem, &record.lastPartner, &record.active, &record.carried}) {
        // An empty name means none and is not looked up.
        if (name->empty()) continue;
        CSpyItem* item = loader.Find(*name);
        if (item == nullptr) return "the item mover's record names an item that is not there: " + *name;
        // Existing in the scene is not enough; the item must be one this manager holds.
        if (Find(item) == nullptr) return "the item mover's record names an item it does not manage: " + *name;
    }
    return "";
}

bool cMoveItemsManager::TakeRecord(const Record& read, const cItemsLoader& loader, SaveReader& in) {
    // Checked before any member is touched, so a refused record changes nothing.
    if (const std::string why = Misfit(read, loader); !why.empty()) {
        in.fail(why);
        return false;
    }
    m_settings.canTake = read.canTake;
    m_settings.canPut = read.canPut;
    m_settings.canSwap = read.canSwap;
    m_settings.ghostColour = read.ghostColour;
    m_settings.lastAction = static_cast<SETTINGS::STATE>(read.lastAction);
    m_settings.place = read.lastPlace;
    // The loader turns each name into a pointer; Misfit has already checked every non-empty one.
    m_settings.partner = loader.Find(read.lastPartner);
    m_settings.item = loader.Find(read.lastItem);
    m_settings.showPlace = read.showPlace;
    m_active.item = loader.Find(read.active);
    m_active.position = read.activePosition;
    m_active.put = read.activePut;
    m_carried = loader.Find(read.carried);
    // Enabled flags are matched by position in the order items were added.
    for (size_t i = 0; i < m_items.size(); ++i) m_items[i].second = read.itemsEnabled[i];
    // Places are matched by position in name order, the i-th stored place going to the i-th
    // current name; Misfit's count check keeps this iterator inside the record.
    auto place = read.places.begin();
    for (auto& [name, info] : m_places) {
        info.hit = place->hit;
        info.place = place->place;
        info.enabled = place->enabled;
        ++place;
    }
    return true;
}
