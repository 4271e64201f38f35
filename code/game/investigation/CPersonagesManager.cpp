/*
 * Makes the personages from the investigation's settings and keeps, beside them, three name lists
 * (all, start, active) and a pointer to the current personage. That pointer points into the owned
 * personages, and Delete clears both together. Reset first refills the pool of undrawn
 * hidden-object lines through GenerateUnusedISpyItems and BuildLevelMap, and only then resets the
 * personages. The record stores the current name, the active list and the pool, and the personages
 * are saved and loaded as children after it. LoadSelf reads the whole record into a separate
 * Record and applies it only when it is whole and every active name is a personage.
 */
#include "game/investigation/CPersonagesManager.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "game/hud/CPlayGameGui.h"
#include "game/investigation/CPersonage.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomBase.h"
#include "game/rooms/CRoomsManager.h"
#include "game/save/SaveLoadSystem.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyItemManager.h"
#include "vorn/file/aFolderNames.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/file/aStringList.h"
#include "vorn/kernel/aLog.h"

namespace {

// The one settings section that both PersonagesList and StartPersonages are read from.
const std::string kSection = "Personages";

// The fewest bytes a stored pool room takes: an empty name and a level
// count; a stored level: the level and an empty list's count.
constexpr size_t kMinStoredPoolRoom = 1 + 4;
constexpr size_t kMinStoredLevel = 4 + 4;

// An exact, case-sensitive match through std::find, used on both the name list and the active
// list.
bool contains(const std::list<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

CPersonagesManager::CPersonagesManager() : SaveLoadEntity("<PersonagesManager>") {}

CPersonagesManager::~CPersonagesManager() = default;

bool CPersonagesManager::CreatePersonages(aOptionsFile& settings, CPlayGameGui* gui, CRoomsManager* rooms) {
    // Kept for GenerateUnusedISpyItems, which walks these rooms when Reset runs.
    m_rooms = rooms;
    std::list<std::string> names;
    settings.getList(&names, kSection, "PersonagesList");
    // A name listed twice makes two personages and two entries in m_names, but GetPersonage only
    // ever finds the first of them.
    for (const std::string& name : names) {
        m_names.push_back(name);
        auto personage = std::make_shared<CPersonage>(name);
        personage->OneTimeInit(this, this);
        // Without a gui, the inventory is given a null panel.
        personage->GetInventory().OneTimeInit(name, gui != nullptr ? &gui->GetPanel() : nullptr, rooms);
        m_personages.push_back(std::move(personage));
    }
    std::list<std::string> start;
    settings.getList(&start, kSection, "StartPersonages");
    // Start names are checked only after every personage exists, so the check does not depend on
    // where a name appears in PersonagesList.
    for (const std::string& name : start) {
        // A start name that is no personage would leave none current.
        if (GetPersonage(name) == nullptr) {
            a_log("CPersonagesManager::CreatePersonages(). Start personage '%s' is not a personage", name.c_str());
            continue;
        }
        m_start.push_back(name);
    }
    // An empty or missing PersonagesList fails here, and the start list is only checked once there
    // are personages.
    if (!a_assert_named(!m_personages.empty(), "CreatePersonages", "!personages.empty()")) return false;
    return a_assert_named(!m_start.empty(), "CreatePersonages", "!startPersonages.empty()");
}

void CPersonagesManager::LoadRoomAI(const std::string& folder, const std::string& room) {
    for (const auto& personage : m_personages) personage->LoadRoomAiData(folder, room);
}

void CPersonagesManager::LoadInvestigationAI(const std::string& invFolder, const std::string& invName) {
    aStringList list(invFolder + "_rooms.list");
    // Each room once (the rooms manager logs a repeat: read again, a
    // script's lists would be appended twice), and only the rooms whose
    // folder may be there: the folder is listed once instead of searched
    // for each name.
    const aFolderNames folders(invFolder);
    std::vector<std::string> rooms;
    std::unordered_set<std::string> seen;
    // The vector keeps the list's order while the set drops repeats. For example, "hall, lab,
    // hall" gives hall, lab.
    for (list.first(); !list.isEnd(); list.next()) {
        const std::string& room = list.getCurrentElem();
        if (seen.insert(room).second && folders.mayHold(room)) rooms.push_back(room);
    }
    for (const auto& personage : m_personages) {
        // The path is built by plain concatenation, so invFolder has to end with its separator.
        for (const std::string& room : rooms) personage->LoadRoomAiData(invFolder + room + "/", room);
        // Each personage reads all of its room scripts before its investigation script.
        personage->LoadRoomAiData(invFolder, invName);
    }
}

CPersonage* CPersonagesManager::GetPersonage(const std::string& name) const {
    for (const auto& personage : m_personages)
        if (personage->GetName() == name) return personage.get();
    return nullptr;
}

void CPersonagesManager::SetCurrent(const std::string& name) {
    // A name that is not active is ignored, and the current personage stays as it was.
    if (!contains(m_active, name)) return;
    m_current = GetPersonage(name);
    if (m_current != nullptr) m_current->GetInventory().RecalcView();
}

// A name that is already active leaves the order unchanged and still returns true.
bool CPersonagesManager::AddPersonageToActiveList(const std::string& name) {
    if (!contains(m_names, name)) return false;
    if (!contains(m_active, name)) m_active.push_back(name);
    return true;
}

// If the removed name is the current personage, m_current keeps pointing at it.
bool CPersonagesManager::DelPersonageFromActiveList(const std::string& name) {
    const auto it = std::find(m_active.begin(), m_active.end(), name);
    if (it == m_active.end()) return false;
    m_active.erase(it);
    return true;
}

// A grouped line's level is the mean difficulty of its hidden-object items, rounded half up.
// Difficulties 1, 2, 2 give 5/3 + 0.5 = 2.17, which truncates to 2. Difficulties 1, 2 give 1.5 +
// 0.5 = 2. Items that are not hidden-object items add nothing to either the sum or the count.
void CPersonagesManager::BuildLevelMap(CRoomBase& room, LevelMap& levels) {
    levels.clear();
    CSpyItemManager& items = room.GetSpyItemManager();
    for (const auto& [name, group] : items.GetMapISpyGroupsItems()) {
        // The group's name is taken from its front item, so a group without one is skipped.
        if (group.empty() || group.front() == nullptr) continue;
        CFindItemsGroup line;
        line.SetGroupName(group.front()->GetISpyGroup());
        uint32_t sum = 0;
        for (const CSpyItem* item : group) {
            if (item == nullptr || !item->IsISpyItem()) continue;
            line.AddFindItem(item->GetName(), CFindItem::PICK);
            sum += item->GetDiffLevel();
        }
        // A group with no hidden-object item produces no line at all.
        if (line.GetCountInGroup() == 0) continue;
        // The mean difficulty, rounded half up.
        const float mean = static_cast<float>(sum) / static_cast<float>(line.GetCountInGroup()) + 0.5f;
        const uint32_t level = mean > 0.0f ? static_cast<uint32_t>(mean) : 0;
        levels[level].push_back(std::move(line));
    }
    // The second pass turns each ungrouped hidden-object item into a one-item line at its own
    // difficulty. Items that have a group name are left to the first pass.
    for (items.Begin(); !items.IsEndOfMap(); items.Next()) {
        const CSpyItem* item = items.GetCurrItem();
        if (item == nullptr || !item->IsISpyItem() || !item->GetISpyGroup().empty()) continue;
        levels[item->GetDiffLevel()].emplace_back(item->GetName(), CFindItem::PICK);
    }
}

void CPersonagesManager::GenerateUnusedISpyItems(bool full) {
    if (full) {
        m_pool.clear();
    } else {
        for (auto it = m_pool.begin(); it != m_pool.end();) {
            const std::string& name = it->first;
            // Without a rooms manager every room counts as gone, so a partial refill empties the
            // pool.
            const bool known = m_rooms != nullptr && m_rooms->IsRoomExist(name);
            const bool shared = m_rooms != nullptr && m_rooms->CheckExistRoomInShared(name);
            const bool gone = !known && !shared;
            // Because known is tested first, GetRoom is only called for a room the manager has. A
            // room that resets fully is dropped here and then rebuilt below.
            const bool resetsFully = known && m_rooms->GetRoom(name)->IsEveryFullReset();
            it = gone || resetsFully ? m_pool.erase(it) : std::next(it);
        }
    }
    // With no rooms manager the pool stays as it was pruned above: empty after a partial refill,
    // cleared after a full one.
    if (m_rooms == nullptr) return;
    for (m_rooms->Begin(); !m_rooms->IsEnd(); m_rooms->Next()) {
        CRoomBase* room = m_rooms->GetCurrentRoom();
        if (room == nullptr) continue;
        const std::string name = room->GetName();
        // A room new to the pool gets an empty map here, which then counts as empty and is built.
        LevelMap& levels = m_pool[name];
        // A map whose levels were all drawn empty still has its levels: a
        // shared room keeps it.
        if (full || !m_rooms->CheckExistRoomInShared(name) || levels.empty()) BuildLevelMap(*room, levels);
    }
}

void CPersonagesManager::Reset(bool nextInvestigation) {
    // A new game (nextInvestigation false) clears the whole pool. Moving on to the next
    // investigation keeps what the shared rooms have left.
    GenerateUnusedISpyItems(!nextInvestigation);
    for (const auto& personage : m_personages) personage->Reset(true);
    m_active = m_start;
    // The start names were checked when the personages were made, so the front name resolves
    // unless Delete has run since.
    m_current = m_active.empty() ? nullptr : GetPersonage(m_active.front());
}

void CPersonagesManager::Delete() {
    // m_pool and m_rooms are left as they are, so the pool outlives the personages.
    m_personages.clear();
    m_names.clear();
    m_start.clear();
    m_active.clear();
    m_current = nullptr;
}

// The result follows PersonagesList order, the order in which the personages were made.
std::vector<CPersonage*> CPersonagesManager::GetAllPersonages() const {
    std::vector<CPersonage*> all;
    all.reserve(m_personages.size());
    for (const auto& personage : m_personages) all.push_back(personage.get());
    return all;
}

CInventory* CPersonagesManager::GetPersonageInventory(const std::string& name) {
    CPersonage* personage = GetPersonage(name);
    return personage != nullptr ? &personage->GetInventory() : nullptr;
}

void CPersonagesManager::EnterCurrentToRoom(const std::string& room) {
    if (m_current != nullptr) m_current->EnterToRoom(room);
}

// With no current personage this gives an empty string.
std::string CPersonagesManager::GetCurrentSayAtEnterRoom() {
    return m_current != nullptr ? m_current->GetSayAtEnterRoom() : std::string();
}

CInventory* CPersonagesManager::GetCurrentInventory() {
    return m_current != nullptr ? &m_current->GetInventory() : nullptr;
}

// ---- the record

void CPersonagesManager::SaveSelf(SaveLoadSystem* system, SaveWriter& out) {
    // No current personage is stored as an empty name, which LoadSelf reads back as a null
    // current.
    PutValue(out, m_current != nullptr ? m_current->GetName() : std::string());
    PutListValues(out, m_active);
    // The layout is the room count, then for each room its name and level count, then for each
    // level the level and its lines. The map order stores rooms byte-wise and levels ascending.
    PutValue(out, static_cast<uint32_t>(m_pool.size()));
    for (auto& [room, levels] : m_pool) {
        PutValue(out, room);
        PutValue(out, static_cast<uint32_t>(levels.size()));
        for (auto& [level, lines] : levels) {
            PutValue(out, level);
            SaveListFindItemsGroups(system, out, lines);
        }
    }
}

bool CPersonagesManager::ReadRecord(SaveReader& in, Record& record) {
    // Everything is read into a local Record, so a failure leaves the caller's record untouched.
    Record read;
    if (!GetValue(in, read.current) || !GetListValues(in, read.active)) return false;
    uint32_t rooms = 0;
    // Each counted room needs at least kMinStoredPoolRoom bytes. For example, 5 rooms need 25
    // bytes, so a count of 5 with 20 bytes left is rejected before any room is read.
    if (!in.getCount(rooms, kMinStoredPoolRoom)) return false;
    for (uint32_t r = 0; r < rooms; ++r) {
        std::string name;
        uint32_t levels = 0;
        if (!GetValue(in, name) || !in.getCount(levels, kMinStoredLevel)) return false;
        LevelMap& map = read.pool[name];
        // If a room name is stored twice, the later entry replaces the earlier one rather than
        // merging with it.
        map.clear();
        for (uint32_t l = 0; l < levels; ++l) {
            uint32_t level = 0;
            if (!GetValue(in, level) || !LoadListFindItemsGroups(nullptr, in, map[level])) return false;
        }
    }
    record = std::move(read);
    return true;
}

void CPersonagesManager::LoadSelf(SaveLoadSystem*, SaveReader& in) {
    Record record;
    // A damaged record returns here with nothing changed.
    if (!ReadRecord(in, record)) return;
    // Switching to an active name that is no personage would leave play
    // with no current personage, and no click would reach anything.
    for (const std::string& name : record.active)
        if (GetPersonage(name) == nullptr) {
            in.fail("active personage '" + name + "' is not a personage");
            return;
        }
    if (record.current.empty()) {
        m_current = nullptr;
    } else if (CPersonage* current = GetPersonage(record.current)) {
        m_current = current;
    } else {
        // Keeping the reset's personage lets the rooms go on.
        a_log("CPersonagesManager::LoadSelf(). Current personage '%s' is not a personage", record.current.c_str());
    }
    // The active list is replaced whole. The current personage is not checked against it.
    m_active = std::move(record.active);
    // Rooms the record does not name keep the pool the reset built.
    for (auto& [room, levels] : record.pool) m_pool[room] = std::move(levels);
}

void CPersonagesManager::SaveChildren(SaveLoadSystem* system) {
    // Both walks follow m_personages order, so saving and loading visit the personages alike.
    for (const auto& personage : m_personages) system->SaveEntity(personage.get());
}

void CPersonagesManager::LoadChildren(SaveLoadSystem* system) {
    for (const auto& personage : m_personages) system->LoadEntity(personage.get());
}

// m_current converts implicitly, since CPersonage is a CRoomPersonage.
CRoomPersonage* CPersonagesManager::GetCurrentPersonage() { return m_current; }
