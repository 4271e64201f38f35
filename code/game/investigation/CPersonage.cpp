#include "game/investigation/CPersonage.h"

#include <algorithm>

#include "game/investigation/CPersonagesLookup.h"
#include "game/investigation/CPersonagesManager.h"
#include "game/rooms/CRoomBase.h"
#include "game/rooms/CRoomsManager.h"
#include "game/save/SaveLoadSystem.h"
#include "game/save/SaveValues.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyItemManager.h"
#include "vorn/file/aFile.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/kernel/aLog.h"
#include "vorn/kernel/a_random.h"

namespace {

const std::string kEntityPrefix = "<Personage:";
const std::string kAllPersonages = "ALL";
const std::string kRoomItem = "ROOM";
const std::string kClearValue = "CLS";
const std::string kOneself = "ONESELF";

// The level each remainder of a draw gives: a difficulty of d draws from the
// first d entries.
constexpr uint32_t kLevelTable[] = {0, 1, 1, 2, 2, 2};
// Lines above this level stay in the pool and are never drawn.
constexpr uint32_t kHighestDrawnLevel = 2;

uint32_t nextRandom() { return static_cast<uint32_t>(a_rand()); }

// The highest level at or below `level` with lines, else the lowest one above
// it and not above the highest drawn level; false when there is none.
bool findLevelWithLines(const CPersonagesManager::LevelMap& pool, uint32_t level, uint32_t& found) {
    const auto hasLines = [&pool](uint32_t l) {
        const auto it = pool.find(l);
        return it != pool.end() && !it->second.empty();
    };
    for (uint32_t l = level + 1; l-- > 0;)
        if (hasLines(l)) {
            found = l;
            return true;
        }
    for (uint32_t l = level + 1; l <= kHighestDrawnLevel; ++l)
        if (hasLines(l)) {
            found = l;
            return true;
        }
    return false;
}

// The standard library's old random shuffle, driven by the game's generator
// so a seeded run deals the same order.
void shuffleLines(std::vector<CFindItemsGroup>& lines) {
    for (size_t i = 1; i < lines.size(); ++i) {
        const size_t j = nextRandom() % (i + 1);
        if (i != j) std::swap(lines[i], lines[j]);
    }
}

// Lines of the same group name and entries, each with the same action.
bool sameLine(const CFindItemsGroup& a, const CFindItemsGroup& b) {
    const std::vector<CFindItem>& x = a.GetFindItems();
    const std::vector<CFindItem>& y = b.GetFindItems();
    return a.GetGroupName() == b.GetGroupName() &&
           std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const CFindItem& i, const CFindItem& j) {
               return i.GetItemName() == j.GetItemName() && i.GetRequiredAction() == j.GetRequiredAction();
           });
}

bool allCompleted(const std::vector<CFindItemsGroup>& lines) {
    return std::all_of(lines.begin(), lines.end(), [](const CFindItemsGroup& line) { return line.IsCompleted(); });
}

// A hidden-object difficulty above this is stored as this.
constexpr uint32_t kMaxDiffLevel = 5;
constexpr uint32_t kMissingDiffLevel = 3;

// The fewest bytes a stored item record takes: its key's two empty names,
// the two counters and five empty lines (UseTo is two).
constexpr size_t kMinStoredItem = 2 + 4 + 4 + 6;
// A stored room record: an empty name, the visits, three empty lines and
// two empty lists.
constexpr size_t kMinStoredRoom = 1 + 4 + 3 + 4 + 4;

// A key's value in the current section, or "" when the section has none
// (asked first, so a missing key logs nothing).
std::string valueOf(const aOptionsFile& file, const std::string& key) {
    return file.isKeyExistInCurrentSection(key) ? file.getFromCurrentSection(key) : std::string();
}

std::list<std::string> listOf(const aOptionsFile& file, const std::string& key) {
    std::list<std::string> pieces;
    if (file.isKeyExistInCurrentSection(key)) file.getListFromCurrentSection(&pieces, key);
    return pieces;
}

// One single-item line per name of the key's list, appended.
void appendLines(const aOptionsFile& file, const std::string& key, CFindItem::REQUIRED_ACTION action,
                 std::vector<CFindItemsGroup>& lines) {
    for (const std::string& name : listOf(file, key)) lines.emplace_back(name, action);
}

// The text after an opening mark up to the next ':' (or the end). `from`
// moves past that colon; without one it goes back to the entry's start, so
// the following parts are looked for again from there.
bool takePart(const std::string& entry, char mark, size_t& from, std::string& part) {
    const size_t open = entry.find(mark, from);
    if (open == std::string::npos) return false;
    const size_t colon = entry.find(':', open + 1);
    part = entry.substr(open + 1, colon == std::string::npos ? std::string::npos : colon - open - 1);
    from = colon == std::string::npos ? 0 : colon + 1;
    return true;
}

bool isItemType(const std::string& type) {
    return type == "About" || type == "ClickUse" || type == "BadUse" || type == "SuccessApply" || type == "UseTo";
}

bool isRoomType(const std::string& type) { return type == "FirstEnter" || type == "EnterToRoom" || type == "RoomTask"; }

// Same length, and equal wherever the pattern holds no '?'.
bool matchesPattern(const std::string& name, const std::string& pattern) {
    if (name.size() != pattern.size()) return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (pattern[i] != '?' && pattern[i] != name[i]) return false;
    return true;
}

bool readItemBody(SaveReader& in, CPersonage::Record::Item& item) {
    return GetValue(in, item.successCounter) && GetValue(in, item.accessCounter) && GetValue(in, item.about) &&
           GetValue(in, item.clickUse) && GetValue(in, item.useTo) && GetValue(in, item.successApply) &&
           GetValue(in, item.badUse);
}

void applyItemBody(const CPersonage::Record::Item& item, CPersonage::CItemInfo& info) {
    info.successCounter = item.successCounter;
    info.accessCounter = item.accessCounter;
    info.about = item.about;
    info.clickUse = item.clickUse;
    info.useTo = item.useTo;
    info.successApply = item.successApply;
    info.badUse = item.badUse;
}

bool readRoomBody(SaveReader& in, CPersonage::Record::Room& room) {
    return GetValue(in, room.visits) && GetValue(in, room.firstEnter) && GetValue(in, room.enterToRoom) &&
           GetValue(in, room.roomTask) && LoadListFindItemsGroups(nullptr, in, room.iSpyList) &&
           LoadListFindItemsGroups(nullptr, in, room.roomTaskList);
}

void applyRoomBody(CPersonage::Record::Room& room, CPersonage::CRoomInfo& info) {
    info.visits = room.visits;
    info.firstEnter = room.firstEnter;
    info.enterToRoom = room.enterToRoom;
    info.roomTask = room.roomTask;
    info.iSpyList = std::move(room.iSpyList);
    info.roomTaskList = std::move(room.roomTaskList);
}

}  // namespace

// ---- the records

void CPersonage::CItemInfo::Reset() {
    successCounter = 0;
    accessCounter = 0;
    about = aboutInitial;
    clickUse = clickUseInitial;
    useTo = useToInitial;
    successApply = successApplyInitial;
    badUse = badUseInitial;
}

void CPersonage::CItemInfo::SaveSelf(SaveLoadSystem*, SaveWriter& out) {
    PutValue(out, successCounter);
    PutValue(out, accessCounter);
    PutValue(out, about);
    PutValue(out, clickUse);
    PutValue(out, useTo);
    PutValue(out, successApply);
    PutValue(out, badUse);
}

void CPersonage::CItemInfo::LoadSelf(SaveLoadSystem*, SaveReader& in) {
    Record::Item item;
    if (readItemBody(in, item)) applyItemBody(item, *this);
}

void CPersonage::CRoomInfo::Reset() {
    visits = 0;
    firstEnter = firstEnterInitial;
    enterToRoom = enterToRoomInitial;
    roomTask = roomTaskInitial;
    for (CFindItemsGroup& line : iSpyList) line.Reset();
    for (CFindItemsGroup& line : roomTaskList) line.Reset();
}

void CPersonage::CRoomInfo::SaveSelf(SaveLoadSystem* system, SaveWriter& out) {
    PutValue(out, visits);
    PutValue(out, firstEnter);
    PutValue(out, enterToRoom);
    PutValue(out, roomTask);
    SaveListFindItemsGroups(system, out, iSpyList);
    SaveListFindItemsGroups(system, out, roomTaskList);
}

void CPersonage::CRoomInfo::LoadSelf(SaveLoadSystem*, SaveReader& in) {
    Record::Room room;
    if (readRoomBody(in, room)) applyRoomBody(room, *this);
}

void CPersonage::CInvestigationInfo::SaveSelf(SaveLoadSystem* system, SaveWriter& out) {
    SaveListFindItemsGroups(system, out, taskList);
}

void CPersonage::CInvestigationInfo::LoadSelf(SaveLoadSystem* system, SaveReader& in) {
    LoadListFindItemsGroups(system, in, taskList);
}

// ---- the personage

CPersonage::CPersonage(const std::string& name) : SaveLoadEntity(kEntityPrefix + name), m_name(name) {}

void CPersonage::OneTimeInit(CPersonagesManager* manager, CPersonagesLookup* personages) {
    m_manager = manager;
    m_personages = personages;
}

CPersonage::Key CPersonage::ExtractRoomAndItemNames(const std::string& text) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos) return {std::string(), text};
    return {text.substr(0, colon), text.substr(colon + 1)};
}

bool CPersonage::LoadRoomAiData(const std::string& folder, const std::string& room) {
    if (m_name.empty()) return false;
    const std::string path = folder + m_name + ".ai";
    if (!isFileExist(path)) return false;
    aOptionsFile file;
    file.load(path);

    for (file.firstSection(); !file.isEndOfSections(); file.nextSection()) {
        const std::string section = file.getCurrentSectionName();
        if (section == "INVESTIGATION") {
            if (file.isKeyExistInCurrentSection("InvTask"))
                m_investigation.invTask = file.getFromCurrentSection("InvTask");
            appendLines(file, "MustClickItems", CFindItem::CLICK, m_taskListFromScripts);
            appendLines(file, "MustUseItems", CFindItem::USE, m_taskListFromScripts);
            appendLines(file, "EvidencesToFind", CFindItem::PICK, m_taskListFromScripts);
            m_investigation.taskList = m_taskListFromScripts;
        } else if (section == "ROOM") {
            CRoomInfo& info = RoomRecord(room);
            info.fromScripts = true;
            if (file.isKeyExistInCurrentSection("FirstEnter"))
                info.firstEnterInitial = file.getFromCurrentSection("FirstEnter");
            if (file.isKeyExistInCurrentSection("EnterToRoom"))
                info.enterToRoomInitial = file.getFromCurrentSection("EnterToRoom");
            if (file.isKeyExistInCurrentSection("RoomTask"))
                info.roomTaskInitial = file.getFromCurrentSection("RoomTask");
            // Every [ROOM] section sets the count and the difficulty, also
            // when it leaves them out. Both go through an unsigned value, so
            // a negative count is huge and a negative difficulty is the
            // hardest.
            const int count =
                file.isKeyExistInCurrentSection("ISpyItemsCount") ? file.getIntFromCurrentSection("ISpyItemsCount") : 0;
            info.iSpyItemsCount = static_cast<uint32_t>(count);
            if (count < 0)
                a_log("CPersonage::LoadRoomAiData(). [%s] Room: %s. ISpyItemsCount %d is below 0, read as %u",
                      m_name.c_str(), room.c_str(), count, info.iSpyItemsCount);
            if (file.isKeyExistInCurrentSection("ISpyDiffLevel")) {
                const int level = file.getIntFromCurrentSection("ISpyDiffLevel");
                info.iSpyDiffLevel = std::min(static_cast<uint32_t>(level), kMaxDiffLevel);
                if (level < 0 || static_cast<uint32_t>(level) > kMaxDiffLevel)
                    a_log(
                        "CPersonage::LoadRoomAiData(). [%s] Room: %s. ISpyDiffLevel %d does not fit 0..%u, read as %u",
                        m_name.c_str(), room.c_str(), level, kMaxDiffLevel, info.iSpyDiffLevel);
            } else {
                info.iSpyDiffLevel = kMissingDiffLevel;
            }
            // Something to find without a task line leaves the side panel's
            // task empty while the list waits: the author forgot it.
            static const char* const kFindKeys[] = {"QuestItemsToFind", "QuestItemsGroupsToFind", "MustClickItems",
                                                    "MustUseItems"};
            bool findsSomething = count > 0;
            for (const char* key : kFindKeys) findsSomething = findsSomething || !listOf(file, key).empty();
            if (findsSomething && !file.isKeyExistInCurrentSection("RoomTask") && info.roomTaskInitial.empty())
                a_log(
                    "CPersonage::LoadRoomAiData(). [%s] Room: %s. Things to find but no RoomTask: the task is "
                    "shown empty (%s)",
                    m_name.c_str(), room.c_str(), path.c_str());
            appendLines(file, "QuestItemsToFind", CFindItem::PICK, info.questItems);
            for (const std::string& group : listOf(file, "QuestItemsGroupsToFind")) info.questGroups.push_back(group);
            appendLines(file, "MustClickItems", CFindItem::CLICK, info.mustClickItems);
            appendLines(file, "MustUseItems", CFindItem::USE, info.mustUseItems);
        } else {
            // An item section replaces the item's record whole: a key that
            // an earlier section had and this one has not is gone.
            CItemInfo info;
            info.aboutInitial = valueOf(file, "About");
            info.clickUseInitial = valueOf(file, "ClickUse");
            info.successApplyInitial = valueOf(file, "SuccessApply");
            info.badUseInitial = valueOf(file, "BadUse");
            info.useToInitial = file.isKeyExistInCurrentSection("UseTo")
                                    ? ExtractRoomAndItemNames(file.getFromCurrentSection("UseTo"))
                                    : Key();
            ParseKey_ChangeItemInfo(listOf(file, "ChangeItemInfoAtUse"), info.scriptsAtUse);
            ParseKey_ChangeItemInfo(listOf(file, "ChangeItemInfoAtPick"), info.scriptsAtPick);
            ParseKey_ChangeState(listOf(file, "ChangeStateAtUse"), info.stateScriptsAtUse);
            // The current lines stay empty until the personage is reset.
            info.about.clear();
            info.clickUse.clear();
            info.useTo = Key();
            info.successApply.clear();
            info.badUse.clear();
            info.fromScripts = true;
            m_items[Key(room, section)] = std::move(info);
        }
    }
    return true;
}

void CPersonage::Reset(bool drawLists) {
    if (drawLists) {
        // A case's start keeps nothing of play or of a loaded game.
        m_focus = Key();
        // The events may hold a removed line: they are told to find theirs
        // again, and play makes the line anew where it needs one.
        const size_t removed = std::erase_if(m_items, [](const auto& entry) { return !entry.second.fromScripts; }) +
                               std::erase_if(m_rooms, [](const auto& entry) { return !entry.second.fromScripts; });
        if (removed != 0) NoteLinesRemoved();
    }
    for (auto& [key, info] : m_items) info.Reset();
    for (auto& [room, info] : m_rooms) info.Reset();
    if (drawLists)
        m_investigation.taskList = m_taskListFromScripts;
    else
        for (CFindItemsGroup& line : m_investigation.taskList) line.Reset();
    if (drawLists) {
        for (auto& [room, info] : m_rooms) GenItemsListToFind(room, info);
    } else {
        for (auto& [room, info] : m_rooms) info.Reset();
    }
    m_inventory.Reset();
    m_states = m_statesInitial;
}

void CPersonage::GenItemsListToFind(const std::string& room, CRoomInfo& info) {
    info.iSpyList.clear();
    if (info.iSpyItemsCount > 0 && m_manager != nullptr) {
        CPersonagesManager::LevelMap& pool = m_manager->GetUnusedISpyItemsList(room);
        uint32_t difficulty = info.iSpyDiffLevel;
        if (difficulty == 0) {
            // A difficulty without digits reads as 0; the draw divides by it.
            if (m_zeroDifficultyLogged.insert(room).second)
                a_log("CPersonage::GenItemsListToFind(). [%s] Room: %s. ISpy difficulty 0 is read as 1", m_name.c_str(),
                      room.c_str());
            difficulty = 1;
        }
        while (info.iSpyList.size() < info.iSpyItemsCount) {
            uint32_t level = 0;
            if (!findLevelWithLines(pool, kLevelTable[nextRandom() % difficulty], level)) {
                a_log("CPersonage::GenItemsListToFind(). Room: %s. Warning, scarce ISpy items!", room.c_str());
                break;
            }
            std::vector<CFindItemsGroup>& lines = pool[level];
            const size_t index = nextRandom() % lines.size();
            info.iSpyList.push_back(lines[index]);
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }

    info.roomTaskList = info.questItems;
    for (const std::string& group : info.questGroups) AddQuestGroupLine(room, group, info.roomTaskList);
    info.roomTaskList.insert(info.roomTaskList.end(), info.iSpyList.begin(), info.iSpyList.end());
    shuffleLines(info.roomTaskList);
    info.roomTaskList.insert(info.roomTaskList.end(), info.mustClickItems.begin(), info.mustClickItems.end());
    info.roomTaskList.insert(info.roomTaskList.end(), info.mustUseItems.begin(), info.mustUseItems.end());
}

bool CPersonage::AddQuestGroupLine(const std::string& room, const std::string& group,
                                   std::vector<CFindItemsGroup>& lines) {
    CRoomsManager* rooms = m_manager != nullptr ? m_manager->GetRoomsManager() : nullptr;
    CRoomBase* roomBase = rooms != nullptr && rooms->IsRoomExist(room) ? rooms->GetRoom(room) : nullptr;
    CSpyItemManager::ItemList* items =
        roomBase != nullptr ? roomBase->GetSpyItemManager().GetItemsListFromISpyGroup(group) : nullptr;
    if (items == nullptr || items->empty() || items->front() == nullptr) {
        a_log("CPersonage::GenItemsListToFind(). [%s] Room: %s. Not found quest group '%s'", m_name.c_str(),
              room.c_str(), group.c_str());
        return false;
    }
    CFindItemsGroup line;
    line.SetGroupName(items->front()->GetISpyGroup());
    for (const CSpyItem* item : *items)
        if (item != nullptr && (item->IsQuestItem() || item->IsPickItemOnCursor()))
            line.AddFindItem(item->GetName(), CFindItem::PICK);
    if (line.GetCountInGroup() > 0) lines.push_back(std::move(line));
    return true;
}

// ---- lines

void CPersonage::EnterToRoom(const std::string& room) {
    m_focus.first = room;
    ++RoomRecord(room).visits;
}

bool CPersonage::SetFocusToItem(const std::string& item) {
    m_focus.second = item;
    return FindItem(m_focus) != nullptr;
}

uint32_t CPersonage::GetCounterOfVisitsRoom() { return RoomRecord(m_focus.first).visits; }

std::string CPersonage::GetSayAtEnterRoom() {
    const CRoomInfo& info = RoomRecord(m_focus.first);
    if (info.visits == 1 && !info.firstEnter.empty()) return info.firstEnter;
    return info.enterToRoom;
}

std::string CPersonage::GetRoomTask() { return RoomRecord(m_focus.first).roomTask; }

const CPersonage::CItemInfo* CPersonage::FindItem(const Key& key) const {
    const auto it = m_items.find(key);
    return it == m_items.end() ? nullptr : &it->second;
}

const CPersonage::CItemInfo* CPersonage::FindItemByName(const std::string& item) const {
    for (const auto& [key, info] : m_items)
        if (key.second == item) return &info;
    return nullptr;
}

std::string CPersonage::GetSayAtClickUse(const Key& key) const {
    const CItemInfo* info = FindItem(key);
    return info != nullptr ? info->clickUse : std::string();
}

std::string CPersonage::GetSayAtSuccessApplyItem(const std::string& item) const {
    const CItemInfo* info = FindItemByName(item);
    return info != nullptr ? info->successApply : std::string();
}

CPersonage::Key CPersonage::GetWhatUseToItem(const std::string& item) const {
    const CItemInfo* info = FindItemByName(item);
    return info != nullptr ? info->useTo : Key();
}

// ---- what the room asks

bool CPersonage::IsBeCanPickFocusedItem() {
    if (const CItemInfo* info = FindItem(m_focus))
        if (!info->useTo.second.empty() && info->useTo.second != kOneself) return true;
    for (CFindItemsGroup& line : RoomRecord(m_focus.first).iSpyList)
        if (line.GetFindItemIfExistInList(m_focus.second) != nullptr) return true;
    return false;
}

bool CPersonage::IsBeCanUseItemOnClick(const Key& key) const {
    const CItemInfo* info = FindItem(key);
    return info != nullptr && info->useTo.second == kOneself;
}

std::string CPersonage::GetThinkAboutItem(const Key& key) {
    CItemInfo* info = FindItem(key);
    if (info == nullptr) return std::string();
    CheckTaskOnClickItem(key);
    ++info->accessCounter;
    return info->about;
}

std::string CPersonage::GetSayAtBadUseItem(const Key& key) {
    CItemInfo* info = FindItem(key);
    if (info == nullptr) return std::string();
    CheckTaskOnClickItem(key);
    ++info->accessCounter;
    return info->badUse;
}

void CPersonage::OnPickFocusedItem() {
    const Key focus = m_focus;
    CheckTaskOnPickItem(focus);
    // The record is made, empty, when the scripts never named the item.
    ApplyItemScripts(m_items[focus].scriptsAtPick);
}

void CPersonage::OnOneClickUseItem(const Key& key) {
    CItemInfo* info = FindItem(key);
    if (info == nullptr || info->useTo.second != kOneself) {
        a_log("CPersonage::OnClickAtFocusedItem(). [%s] Not specification use item '%s':'%s'", m_name.c_str(),
              key.first.c_str(), key.second.c_str());
        return;
    }
    ++info->successCounter;
    ++info->accessCounter;
    CheckTaskOnUseItem(key);
    CheckTaskOnClickItem(key);
    ApplyItemScripts(info->scriptsAtUse);
}

void CPersonage::OnUseInventoryItemToFocusedItem(const std::string& inventoryItem) {
    const auto found = std::find_if(m_items.begin(), m_items.end(),
                                    [&](const auto& entry) { return entry.first.second == inventoryItem; });
    if (found == m_items.end()) {
        a_log("CPersonage::OnUseInventoryItemToFocusedItem(). [%s] Not specification use item '%s' to '%s'",
              m_name.c_str(), inventoryItem.c_str(), m_focus.second.c_str());
        return;
    }
    if (found->second.useTo != m_focus) {
        a_log("CPersonage::OnUseInventoryItemToFocusedItem(). [%s] Error use item '%s' to '%s'", m_name.c_str(),
              inventoryItem.c_str(), m_focus.second.c_str());
        return;
    }
    const Key focus = m_focus;
    const Key used = found->first;
    CheckTaskOnUseItem(focus);
    CheckTaskOnClickItem(focus);
    // The inventory item's own scripts, aimed by default at the focus.
    ApplyItemScripts(found->second.scriptsAtUse);
    CItemInfo& target = m_items[focus];
    ++target.accessCounter;
    ++target.successCounter;
    ++m_items[used].accessCounter;
}

// ---- the lists

void CPersonage::OfferToList(std::vector<CFindItemsGroup>& lines, const std::string& item,
                             bool (CFindItemsGroup::*action)(const std::string&)) {
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        if (((*line).*action)(item)) return;
}

void CPersonage::CheckTaskOnPickItem(const Key& key) {
    OfferToList(m_investigation.taskList, key.second, &CFindItemsGroup::OnPickItem);
    CRoomInfo& info = RoomRecord(key.first);
    OfferToList(info.iSpyList, key.second, &CFindItemsGroup::OnPickItem);
    OfferToList(info.roomTaskList, key.second, &CFindItemsGroup::OnPickItem);
}

void CPersonage::CheckTaskOnClickItem(const Key& key) {
    OfferToList(m_investigation.taskList, key.second, &CFindItemsGroup::OnClickItem);
    CRoomInfo& info = RoomRecord(key.first);
    OfferToList(info.iSpyList, key.second, &CFindItemsGroup::OnClickItem);
    OfferToList(info.roomTaskList, key.second, &CFindItemsGroup::OnClickItem);
}

void CPersonage::CheckTaskOnUseItem(const Key& key) {
    OfferToList(m_investigation.taskList, key.second, &CFindItemsGroup::OnUseItem);
    OfferToList(RoomRecord(key.first).roomTaskList, key.second, &CFindItemsGroup::OnUseItem);
}

bool CPersonage::MarkInvTaskCompleted(const std::string& taskName) {
    std::vector<CFindItemsGroup>& lines = m_investigation.taskList;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        if (line->GetTaskName() == taskName) {
            line->MarkCompleted();
            return true;
        }
    return false;
}

bool CPersonage::CheckRoomTaskCompleted(const std::string& room) const {
    const auto it = m_rooms.find(room);
    return it == m_rooms.end() || allCompleted(it->second.roomTaskList);
}

bool CPersonage::CheckFindedISpyItems(const std::string& room) const {
    const auto it = m_rooms.find(room);
    return it == m_rooms.end() || allCompleted(it->second.iSpyList);
}

uint32_t CPersonage::GetCounterSuccessClickOnItem(const Key& key) const {
    const CItemInfo* info = FindItem(key);
    return info != nullptr ? info->successCounter : 0;
}

uint32_t CPersonage::GetAllAccessItemCounter(const Key& key) const {
    const CItemInfo* info = FindItem(key);
    return info != nullptr ? info->accessCounter : 0;
}

uint32_t CPersonage::GetWinItemCounter(const Key& key) const {
    const CItemInfo* info = FindItem(key);
    if (info == nullptr) return 0;
    return info->useTo.second == kOneself ? info->successCounter : info->accessCounter;
}

// A win line is the room's record or the item's line itself, handed out
// under the opaque type and taken back as what `ask` says it is.
const CPersonage::WinLine* CPersonage::FindWinLine(const Key& key, WinAsk ask) const {
    if (ask == WinAsk::kItemLine) return reinterpret_cast<const WinLine*>(FindItem(key));
    const auto it = m_rooms.find(key.first);
    return it == m_rooms.end() ? nullptr : reinterpret_cast<const WinLine*>(&it->second);
}

bool CPersonage::IsWinLineReached(const WinLine& line, WinAsk ask) const {
    if (ask == WinAsk::kItemLine) {
        const auto& info = reinterpret_cast<const CItemInfo&>(line);
        return (info.useTo.second == kOneself ? info.successCounter : info.accessCounter) != 0;
    }
    const auto& room = reinterpret_cast<const CRoomInfo&>(line);
    return allCompleted(ask == WinAsk::kTaskList ? room.roomTaskList : room.iSpyList);
}

// ---- item scripts

void CPersonage::ParseKey_ChangeItemInfo(const std::list<std::string>& entries,
                                         std::vector<CChangeInfoScript>& scripts) const {
    for (const std::string& entry : entries) {
        // An empty entry ends the key: it and every later entry are dropped.
        if (entry.empty()) break;
        CChangeInfoScript script;
        size_t from = 0;
        takePart(entry, '@', from, script.personage);
        takePart(entry, '#', from, script.target.first);
        takePart(entry, '$', from, script.target.second);
        const size_t colon = entry.find(':', from);
        if (colon == std::string::npos) {
            a_log("CPersonage::ParseKey_ChangeItemInfo(). [%s] Not found type in script '%s'", m_name.c_str(),
                  entry.c_str());
        } else {
            script.type = entry.substr(from, colon - from);
            from = colon + 1;
        }
        script.value = entry.substr(from);
        if (script.value == kClearValue) script.value.clear();
        // Kept also without a type: it then changes nothing when run.
        scripts.push_back(std::move(script));
    }
}

void CPersonage::ParseKey_ChangeState(const std::list<std::string>& entries,
                                      std::vector<CChangeStateScript>& scripts) const {
    for (const std::string& entry : entries) {
        CChangeStateScript script;
        size_t from = 0;
        takePart(entry, '@', from, script.personage);
        const size_t colon = entry.find(':', from);
        if (colon == std::string::npos) {
            a_log("CPersonage::ChangeState(). [%s] Not found type in script '%s'", m_name.c_str(), entry.c_str());
        } else {
            script.type = entry.substr(from, colon - from);
            from = colon + 1;
        }
        script.value = entry.substr(from);
        scripts.push_back(std::move(script));
    }
}

void CPersonage::SetNewItemInfo(const Key& key, const std::string& type, const std::string& value) {
    if (!isItemType(type)) return;
    CItemInfo& info = m_items[key];
    if (type == "About")
        info.about = value;
    else if (type == "ClickUse")
        info.clickUse = value;
    else if (type == "BadUse")
        info.badUse = value;
    else if (type == "SuccessApply")
        info.successApply = value;
    else
        info.useTo = ExtractRoomAndItemNames(value);
}

void CPersonage::TakeInfoChange(const Key& key, const std::string& type, const std::string& value) {
    if (type == "Done") {
        // Not a line but a deed: the item counts as found, used and clicked
        // in the personage's lists, so a task whose close-up ends without
        // anything to pick or click (a card pieced whole, a box lit) is
        // struck as the puzzle ends, in the room's list and among the
        // pieces the case's list waits on alike. The pick comes last: an
        // entry once picked takes no other action.
        CheckTaskOnUseItem(key);
        CheckTaskOnClickItem(key);
        CheckTaskOnPickItem(key);
    } else if (key.second == "ROOM") {
        SetNewRoomInfo(key, type, value);
    } else {
        SetNewItemInfo(key, type, value);
    }
}

void CPersonage::SetNewRoomInfo(const Key& key, const std::string& type, const std::string& value) {
    if (!isRoomType(type)) return;
    CRoomInfo& info = RoomRecord(key.first);
    if (type == "FirstEnter")
        info.firstEnter = value;
    else if (type == "EnterToRoom")
        info.enterToRoom = value;
    else
        info.roomTask = value;
}

void CPersonage::SetNewItemsInfo(const Key& key, const std::string& type, const std::string& value) {
    if (key.second == kRoomItem) {
        SetNewRoomInfo(key, type, value);
        return;
    }
    if (key.second.find('?') == std::string::npos) {
        SetNewItemInfo(key, type, value);
        return;
    }
    // A pattern changes only records that exist; it creates none.
    for (auto& [itemKey, info] : m_items)
        if (itemKey.first == key.first && matchesPattern(itemKey.second, key.second))
            SetNewItemInfo(itemKey, type, value);
}

void CPersonage::ApplyItemScripts(const std::vector<CChangeInfoScript>& scripts) {
    for (const CChangeInfoScript& script : scripts) {
        // The defaults are this personage's focus, also when the script
        // changes others.
        const Key target(script.target.first.empty() ? m_focus.first : script.target.first,
                         script.target.second.empty() ? m_focus.second : script.target.second);
        if (script.personage.empty()) {
            SetNewItemsInfo(target, script.type, script.value);
            continue;
        }
        const std::vector<CPersonage*> everyone =
            m_personages != nullptr ? m_personages->GetAllPersonages() : std::vector<CPersonage*>{this};
        bool reached = false;
        for (CPersonage* personage : everyone) {
            if (personage == nullptr) continue;
            if (script.personage != kAllPersonages && personage->GetName() != script.personage) continue;
            personage->SetNewItemsInfo(target, script.type, script.value);
            reached = true;
        }
        if (!reached)
            a_log("CPersonage::ApplyItemScripts(). [%s] Not found dest item '%s' for personage '%s'", m_name.c_str(),
                  script.target.second.c_str(), script.personage.c_str());
    }
}

// ---- the record

void CPersonage::SaveSelf(SaveLoadSystem* system, SaveWriter& out) {
    PutValue(out, m_focus);
    PutListValues(out, m_states);
    PutValue(out, static_cast<uint32_t>(m_items.size()));
    for (auto& [key, info] : m_items) {
        PutValue(out, key);
        info.SaveSelf(system, out);
    }
    PutValue(out, static_cast<uint32_t>(m_rooms.size()));
    for (auto& [name, info] : m_rooms) {
        PutValue(out, name);
        info.SaveSelf(system, out);
    }
    m_investigation.SaveSelf(system, out);
}

bool CPersonage::ReadRecord(SaveReader& in, Record& record) {
    Record read;
    if (!GetValue(in, read.focus) || !GetListValues(in, read.states)) return false;

    // Each count is believed only when that many records fit in what is
    // left, before anything is sized by it.
    uint32_t count = 0;
    if (!in.getCount(count, kMinStoredItem)) return false;
    read.items.resize(count);
    for (Record::Item& item : read.items)
        if (!GetValue(in, item.key) || !readItemBody(in, item)) return false;

    if (!in.getCount(count, kMinStoredRoom)) return false;
    read.rooms.resize(count);
    for (Record::Room& room : read.rooms)
        if (!GetValue(in, room.name) || !readRoomBody(in, room)) return false;

    if (!LoadListFindItemsGroups(nullptr, in, read.invTaskList)) return false;
    record = std::move(read);
    return true;
}

void CPersonage::LoadSelf(SaveLoadSystem*, SaveReader& in) {
    Record record;
    if (!ReadRecord(in, record)) return;
    m_focus = record.focus;
    m_states = std::move(record.states);
    // Records the save does not name keep their values; a saved one that
    // the scripts did not make is created without initial lines.
    for (const Record::Item& item : record.items) applyItemBody(item, m_items[item.key]);
    for (Record::Room& room : record.rooms) applyRoomBody(room, RoomRecord(room.name));
    TakeTaskList(record.invTaskList);
}

void CPersonage::TakeTaskList(const std::vector<CFindItemsGroup>& saved) {
    // The lines are the scripts', as a new game has them; what a save
    // keeps of them is what play marked. A saved line of the same entries
    // brings its marks, each saved line once. A game saved by an earlier
    // build of the case, before a line was added, goes on: the new line
    // takes as done each entry whose item a room's list of the loaded game
    // shows done, where play marked it too.
    std::vector<bool> used(saved.size(), false);
    std::vector<CFindItemsGroup> lines = m_taskListFromScripts;
    size_t kept = 0;
    for (CFindItemsGroup& line : lines) {
        line.Reset();
        size_t match = 0;
        while (match < saved.size() && (used[match] || !sameLine(saved[match], line))) ++match;
        if (match < saved.size()) {
            used[match] = true;
            line = saved[match];
            ++kept;
            continue;
        }
        for (const CFindItem& entry : std::vector<CFindItem>(line.GetFindItems()))
            if (IsDoneInARoomsList(entry.GetItemName())) MarkEntry(line, entry);
    }
    if (kept != saved.size() || kept != lines.size())
        a_log(
            "CPersonage::LoadSelf(). [%s] The saved investigation task list is not the scripts' (%zu lines saved, "
            "%zu in the scripts): the scripts' lines are taken, %zu of them with their saved marks.",
            m_name.c_str(), saved.size(), lines.size(), kept);
    m_investigation.taskList = std::move(lines);
}

bool CPersonage::IsDoneInARoomsList(const std::string& item) const {
    for (const auto& [name, room] : m_rooms)
        for (const std::vector<CFindItemsGroup>* list : {&room.roomTaskList, &room.iSpyList})
            for (const CFindItemsGroup& line : *list)
                for (const CFindItem& entry : line.GetFindItems())
                    if (entry.GetItemName() == item && entry.IsCompleted()) return true;
    return false;
}

void CPersonage::MarkEntry(CFindItemsGroup& line, const CFindItem& entry) {
    switch (entry.GetRequiredAction()) {
        case CFindItem::PICK: line.OnPickItem(entry.GetItemName()); break;
        case CFindItem::CLICK: line.OnClickItem(entry.GetItemName()); break;
        case CFindItem::USE: line.OnUseItem(entry.GetItemName()); break;
    }
}

void CPersonage::SaveChildren(SaveLoadSystem* system) { system->SaveEntity(&m_inventory); }

void CPersonage::LoadChildren(SaveLoadSystem* system) { system->LoadEntity(&m_inventory); }
