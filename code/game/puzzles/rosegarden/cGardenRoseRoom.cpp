#include "game/puzzles/rosegarden/cGardenRoseRoom.h"

#include <algorithm>
#include <cmath>

#include "game/puzzles/kit/common/PuzzleHelpers.h"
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

const std::string cGardenRoseRoom::mBagPreffix = "LIST";

namespace {

// How far one insect weighs the leaf down, in picture units.
constexpr float kSinkPerInsect = 2.0f;

}  // namespace

cGardenRoseRoom::cGardenRoseRoom() : m_adapter(m_position, m_zoom), m_leaf(m_adapter) {
    m_properties.m_solveButtonEnabled = true;
}

cGardenRoseRoom::~cGardenRoseRoom() = default;

bool cGardenRoseRoom::IsOwn(const CSpyItem* item) const {
    return item != nullptr && m_items.FindItem(item->GetName()) == item;
}

bool cGardenRoseRoom::AddBody(const std::string& name) {
    CSpyItem* item = m_items.FindItem(name);
    if (item == nullptr) {
        a_log("cGardenRoseRoom <%s>: the body \"%s\" names no item: not added", m_name.c_str(), name.c_str());
        return false;
    }
    m_anim.physics.AddItem(name, m_settings);
    m_anim.items.push_back(name);
    m_flying.push_back({item, name, nullptr});
    return true;
}

void cGardenRoseRoom::FindBodies() {
    for (Flying& flying : m_flying) flying.body = m_anim.physics.GetItem(flying.name);
}

void cGardenRoseRoom::AfterLoadInit() {
    if (!IsTimeToBuild(m_state, m_res)) return;
    // The items of an earlier build went with its resources.
    m_leaf.leaf = nullptr;
    m_leaf.group.Clear();
    m_leaf.bugs.clear();
    m_anim.items.clear();
    m_anim.physics.ClearItems();
    m_rose = ROSE();
    m_flying.clear();
    m_usable = false;
    CRoomBase::AfterLoadInit();
    m_putSound.Find(m_res, m_name, "leaves_bug_put");
    m_anim.physics.SetRoomName(m_name);
    m_leaf.leaf = m_items.FindItem("LEAF");
    m_shadow = m_items.FindItem("LEAF_SHADOW");

    cPuzzleSettings settings(m_settings, m_name);
    if (settings.TryGoSection("BugsSettings")) {
        std::list<std::string> bugs;
        settings.GetList(bugs, "Items");
        // An insect without a place on the leaf can never be set, and would
        // keep the flight from ever starting.
        for (const std::string& name : bugs) {
            if (m_items.FindItem(mBagPreffix + name) != nullptr) {
                m_leaf.bugs.push_back(name);
                continue;
            }
            a_log("cGardenRoseRoom <%s>: section [BugsSettings]: key \"Items\" names \"%s\", which has no place "
                  "\"%s%s\" on the leaf; left out",
                  m_name.c_str(), name.c_str(), mBagPreffix.c_str(), name.c_str());
        }
    }
    const bool rose = settings.TryGoSection("Rose");
    if (rose) {
        settings.GetList(m_rose.pieces, "Items");
        m_rose.center = m_items.FindItem("CENTER");
        m_rose.rose = m_items.FindItem("ROSE");
        m_rose.blood = m_items.FindItem("BLOOD");
    }
    // The engine first: which laws the steps can integrate depends on it.
    m_anim.physics.ReadEngine(m_settings);
    m_anim.speed = 1;
    if (settings.TryGoSection("Animation")) {
        m_anim.speed = settings.GetFloatIn("speed", kMinSpeed, kMaxSpeed, 1);
        std::list<std::string> names;
        settings.GetList(names, "Items");
        for (const std::string& name : names) AddBody(name);
        for (const std::string& name : m_rose.pieces) AddBody(name);
        m_anim.physics.HoldUnsteppableLaws(PHYSICS::kLongestStep * m_anim.speed);
        // A name entered twice replaced its first body.
        FindBodies();
    } else {
        a_log("cGardenRoseRoom <%s>: no [Animation]: nothing flies and the flight never ends", m_name.c_str());
    }
    m_builtSpeed = m_anim.speed;
    m_builtBodies = m_anim.physics.GetRecord();

    // The flight reads all four in every frame: without them the room is an
    // ordinary one.
    std::string missing;
    if (!rose) missing = "section [Rose]";
    const std::pair<const char*, CSpyItem*> needed[] = {
        {"LEAF", m_leaf.leaf}, {"ROSE", m_rose.rose}, {"CENTER", m_rose.center}, {"BLOOD", m_rose.blood}};
    for (const auto& [name, item] : needed)
        if (missing.empty() && item == nullptr) missing = std::string("item \"") + name + "\"";
    if (!missing.empty())
        a_log("cGardenRoseRoom <%s>: no %s: the leaf takes no insects", m_name.c_str(), missing.c_str());
    m_usable = missing.empty();
    if (m_usable && m_shadow == nullptr) a_log("cGardenRoseRoom <%s>: no item \"LEAF_SHADOW\"", m_name.c_str());
}

void cGardenRoseRoom::Reset() {
    if (!HasBeenBuilt(m_state)) return;
    CRoomBase::Reset();
    m_leaf.placed = 0;
    m_leaf.group.Clear();
    if (m_leaf.leaf != nullptr) {
        m_leaf.group.AddItem(m_leaf.leaf);
        for (const std::string& name : m_leaf.bugs)
            if (CSpyItem* place = m_items.FindItem(mBagPreffix + name)) m_leaf.group.AddItem(place);
    }
    m_anim.animating = false;
    m_anim.time = 0;
    // The speed and the bodies as built: a case started anew after a refused
    // continue keeps nothing of the file.
    m_anim.speed = m_builtSpeed;
    m_anim.physics.SetRecord(m_builtBodies);
    FindBodies();
    m_anim.physics.Reset();
}

CRoomBase::STATE cGardenRoseRoom::FrameMove(float dt, bool paused) {
    if (m_anim.animating) DoGameAnimation(dt);
    return CRoomBase::FrameMove(dt, paused);
}

void cGardenRoseRoom::SetItemOnCursor(CSpyItem* item, CSpyItem* shownItem, const D3DXVECTOR2* offset) {
    if (item != nullptr && item->GetName() == "TAMPON") {
        // The swab's own scene picture is drawn at the mouse.
        m_cursorInside = false;
        CRoomBase::SetItemOnCursor(item, item, offset);
        return;
    }
    m_cursorInside = true;
    CRoomBase::SetItemOnCursor(item, shownItem, offset);
}

void cGardenRoseRoom::ActionWithItemOnCursor(float dt) {
    const aInputServer* input = aInputServer::GetInstance();
    if (m_usable && input != nullptr && input->isMouseButtonDownNow(0) && m_mouseOverItem != nullptr &&
        m_mouseOverItem == m_leaf.leaf) {
        AddBugToLeaf(m_cursorItem);
        return;
    }
    CRoomBase::ActionWithItemOnCursor(dt);
}

void cGardenRoseRoom::AddBugToLeaf(CSpyItem* insect) {
    if (!m_usable || insect == nullptr) return;
    CSpyItem* place = m_items.FindItem(mBagPreffix + insect->GetName());
    if (place == nullptr) return;
    // Set once: Solve goes over every insect, also those set by hand.
    const std::list<CSpyItem*>& riding = m_leaf.group.GetItems();
    if (std::find(riding.begin(), riding.end(), insect) != riding.end()) return;
    m_putSound.Play();
    SetItemOnCursor(nullptr, nullptr, nullptr);
    // On the leaf the insect is a scene item: out of the strip's form and
    // out of the personage's inventory, where Solve may find it still.
    if (CInventory* inventory = CurrentInventory())
        if (inventory->GetItem(insect->GetName()) == insect) inventory->PopItem(insect->GetName());
    insect->SetPlaceInInventory(false);
    insect->SetCoord(place->GetCoord());
    insect->SetVisible(true);
    insect->SetHardLock(true);
    ++m_leaf.placed;
    m_leaf.group.AddItem(insect);
    m_leaf.group.SetTrueCoord(m_leaf.group.GetTrueCoord() + D3DXVECTOR2(0, kSinkPerInsect));
    CheckNeedInAnimation();
    GenItemsListForHints();
}

void cGardenRoseRoom::CheckNeedInAnimation() {
    if (m_leaf.placed != static_cast<int>(m_leaf.bugs.size())) return;
    m_anim.animating = true;
    for (const Flying& flying : m_flying)
        m_anim.physics.SetItemCoord(flying.name, m_adapter.FromScreen(flying.item->GetCoord()));
    for (const std::string& name : m_rose.pieces) m_anim.physics.LockItem(name, true);
    if (m_shadow != nullptr) m_shadow->SetVisible(false);
}

bool cGardenRoseRoom::IsWon() const { return m_usable ? !m_rose.rose->IsVisible() : CRoomBase::IsWon(); }

bool cGardenRoseRoom::IsFlightOver() const {
    // Once the rose is gone no body is locked but by the engine, which holds
    // a body at the edge of the scene or whose step ran away: it flies no
    // further, and counts as gone.
    // Without bodies nothing flies, and nothing ends the flight.
    if (m_anim.physics.GetCount() == 0) return false;
    const float height = static_cast<float>(GetHeight());
    for (const std::string& name : m_anim.physics.GetNames()) {
        const PHYSICS::cPhysicsManager::ITEM_INFO* body = m_anim.physics.GetItem(name);
        if (!(body->current.coord.y > height) && !(body->locked && !m_rose.rose->IsVisible())) return false;
    }
    return true;
}

void cGardenRoseRoom::DoGameAnimation(float dt) {
    m_anim.time += dt;
    const D3DXVECTOR2 a = m_adapter.FromScreen(D3DXVECTOR2(PHYSICS::kMinCoord + 1, PHYSICS::kMinCoord + 1));
    const D3DXVECTOR2 b = m_adapter.FromScreen(D3DXVECTOR2(PHYSICS::kMaxCoord - 1, PHYSICS::kMaxCoord - 1));
    m_anim.physics.SetBounds(D3DXVECTOR2(std::min(a.x, b.x), std::min(a.y, b.y)),
                             D3DXVECTOR2(std::max(a.x, b.x), std::max(a.y, b.y)));
    m_anim.physics.Update(m_anim.speed * dt);
    for (const Flying& flying : m_flying)
        if (flying.body != nullptr) flying.item->SetCoord(m_adapter.ToScreen(flying.body->current.coord));
    if (!m_usable) return;
    // A leaf the engine held never passes the mark: the rose goes then.
    if (m_rose.rose->IsVisible() &&
        (m_leaf.leaf->GetCoord().y > m_rose.center->GetCoord().y || m_anim.physics.IsHeld(m_leaf.leaf->GetName()))) {
        for (const std::string& name : m_rose.pieces) m_anim.physics.LockItem(name, false);
        m_rose.rose->SetVisible(false);
    }
    if (IsFlightOver()) {
        m_anim.animating = false;
        m_rose.blood->SetFlash(true);
        ShowMessage("MSG_BLOOD");
    }
}

void cGardenRoseRoom::ExecuteAllAccessibleActions() {
    if (!m_usable) {
        CRoomBase::ExecuteAllAccessibleActions();
        return;
    }
    if (!m_rose.rose->IsVisible()) return;
    for (const std::string& name : m_leaf.bugs) AddBugToLeaf(m_items.FindItem(name));
    m_rose.rose->SetVisible(false);
    for (const std::string& name : m_rose.pieces) m_anim.physics.LockItem(name, false);
    m_rose.blood->SetVisible(true);
}

// ---- the record

void cGardenRoseRoom::SaveSelf(SaveLoadSystem* system, SaveWriter& out) {
    CRoomBase::SaveSelf(system, out);
    const cItemsSaver saver(m_rooms);
    saver.PutValue(out, m_leaf.leaf);
    saver.PutValue(out, static_cast<int32_t>(m_leaf.placed));
    m_leaf.group.SaveSelf(out, saver);
    saver.PutValue(out, m_anim.animating);
    saver.PutValue(out, m_anim.time);
    saver.PutValue(out, m_anim.speed);
    m_anim.physics.SaveSelf(out, saver);
}

namespace {

bool finiteTimes(SaveReader& in, float time, float speed) {
    // Either would carry into every body's step.
    if (!std::isfinite(time) || !std::isfinite(speed)) {
        in.fail("the flight's time or speed is not a finite number");
        return false;
    }
    // As the settings give the speed, and as frames add up the time.
    if (!(time >= 0) || !(speed >= cGardenRoseRoom::kMinSpeed && speed <= cGardenRoseRoom::kMaxSpeed)) {
        in.fail("the flight's time is below 0 or its speed outside " + std::to_string(cGardenRoseRoom::kMinSpeed) +
                " to " + std::to_string(cGardenRoseRoom::kMaxSpeed));
        return false;
    }
    return true;
}

}  // namespace

bool cGardenRoseRoom::ReadRecord(SaveReader& in, Record& record) {
    Record r;
    if (!GetValue(in, r.leaf) || !GetValue(in, r.placed) || !GetListValues(in, r.group) ||
        !GetValue(in, r.animating) || !GetValue(in, r.time) || !GetValue(in, r.speed) ||
        !finiteTimes(in, r.time, r.speed) || !PHYSICS::cPhysicsManager::ReadRecord(in, r.physics))
        return false;
    record = std::move(r);
    return true;
}

CSpyItem* cGardenRoseRoom::Resolve(const std::string& fullName) const {
    // As the items loader resolves a reference: "" and a name no item has
    // give none.
    return fullName.empty() || m_rooms == nullptr ? nullptr : m_rooms->GetItemFromRoom(fullName);
}

std::string cGardenRoseRoom::CheckRecord(const Record& record) const {
    if (record.placed < 0 || record.placed > 2 * static_cast<int32_t>(m_leaf.bugs.size()))
        return "places " + std::to_string(record.placed) + " insects, not 0 to twice " +
               std::to_string(m_leaf.bugs.size());
    // A reference that names nothing reads as null: the flight reads the
    // leaf and moves every item of the group in every frame.
    if (Resolve(record.leaf) != m_leaf.leaf) return "names a leaf other than the room's \"LEAF\"";
    for (const std::string& name : record.group)
        if (!IsOwn(Resolve(name))) return "moves with the leaf an item that is not the room's own, or none";
    if (!m_anim.physics.HasBodiesOf(record.physics)) return "holds bodies other than the room's";
    // Every flying item is drawn where its body lies.
    for (const auto& body : record.physics.bodies) {
        const D3DXVECTOR2 at = m_adapter.ToScreen(body.current.coord);
        if (!(at.x >= PHYSICS::kMinCoord && at.x <= PHYSICS::kMaxCoord && at.y >= PHYSICS::kMinCoord &&
              at.y <= PHYSICS::kMaxCoord))
            return "puts the body \"" + body.name + "\" outside the scene";
    }
    return "";
}

void cGardenRoseRoom::LoadSelf(SaveLoadSystem* system, SaveReader& in) {
    // Read on a copy first, by the reader the save inspector uses too, then
    // checked against the room as built: a refused part leaves the room as
    // it was.
    SaveReader probe = in;
    if (!ReadBaseOnCopy(in, probe)) return;
    const std::string part = ": the rose garden's part of the record ";
    Record record;
    if (!ReadRecord(probe, record)) {
        in.fail(m_name + part + "does not fit (" + probe.error() + ")");
        return;
    }
    const std::string refused = CheckRecord(record);
    if (!refused.empty()) {
        in.fail(m_name + part + refused);
        return;
    }

    CRoomBase::LoadSelf(system, in);
    in = probe;
    m_leaf.leaf = Resolve(record.leaf);
    m_leaf.placed = record.placed;
    m_leaf.group.Clear();
    for (const std::string& name : record.group) m_leaf.group.AddItem(Resolve(name));
    m_anim.animating = record.animating;
    m_anim.time = record.time;
    m_anim.speed = record.speed;
    m_anim.physics.SetRecord(record.physics);
    FindBodies();
}
