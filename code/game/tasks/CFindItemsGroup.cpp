/*
 * Tracks a find-list line as a list of entries plus a stored remaining count. The pick, click and
 * use handlers all go through OnAction, which looks the entry up by name, sets one mark and takes
 * one off the count only when that mark completes the entry. LoadSelf reads into locals and a
 * temporary vector, then recomputes the count from the marks. The list functions write and read a
 * 32-bit count followed by each line.
 */
#include "game/tasks/CFindItemsGroup.h"

#include <algorithm>

#include "game/save/SaveValues.h"
#include "vorn/kernel/aLog.h"

CFindItemsGroup::CFindItemsGroup(const std::string& itemName, CFindItem::REQUIRED_ACTION action) {
    AddFindItem(itemName, action);
}

void CFindItemsGroup::AddFindItem(const std::string& itemName, CFindItem::REQUIRED_ACTION action) {
    m_items.emplace_back(itemName, action);
    ++m_remaining;
}

std::string CFindItemsGroup::GetTaskName() const {
    if (!m_groupName.empty()) return m_groupName;
    // A default-built line has no name and no entries; its task name is empty.
    if (m_items.empty()) return std::string();
    return m_items.front().GetItemName();
}

const CFindItem& CFindItemsGroup::GetFindItem() const {
    // A single shared entry with an empty name, PICK and no marks, which lives for the rest of the
    // program.
    static const CFindItem kEmpty;
    return m_items.empty() ? kEmpty : m_items.front();
}

CFindItem* CFindItemsGroup::GetFindItemIfExistInList(const std::string& itemName) {
    // Searched from the back, so of two unpicked entries with the same name the later one is
    // returned.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
        if (!it->IsPicked() && it->GetItemName() == itemName) return &*it;
    return nullptr;
}

bool CFindItemsGroup::OnAction(const std::string& itemName, Mark mark) {
    CFindItem* item = GetFindItemIfExistInList(itemName);
    // An entry already completed sets no mark and returns false, so a second action cannot take
    // the count down twice.
    if (item == nullptr || item->IsCompleted()) return false;
    switch (mark) {
        case Mark::PICKED: item->SetPicked(true); break;
        case Mark::CLICKED: item->SetClicked(true); break;
        case Mark::USED: item->SetUsed(true); break;
    }
    // A mark of another action is kept but completes nothing: clicking an entry that requires PICK
    // sets its clicked mark and returns false.
    if (!item->IsCompleted()) return false;
    if (m_remaining > 0) --m_remaining;
    return true;
}

bool CFindItemsGroup::OnPickItem(const std::string& itemName) { return OnAction(itemName, Mark::PICKED); }

bool CFindItemsGroup::OnClickItem(const std::string& itemName) { return OnAction(itemName, Mark::CLICKED); }

bool CFindItemsGroup::OnUseItem(const std::string& itemName) { return OnAction(itemName, Mark::USED); }

void CFindItemsGroup::Reset() {
    for (CFindItem& item : m_items) item.Reset();
    // The entry count is cut to 16 bits.
    m_remaining = static_cast<uint16_t>(m_items.size());
}

void CFindItemsGroup::LoadSelf(SaveLoadSystem* system, SaveReader& in) {
    std::string name;
    uint16_t remaining = 0;
    uint32_t count = 0;
    // getCount is given the least size of one entry, so it rejects a count the rest of the record
    // could not hold.
    if (!(GetValue(in, name) && GetValue(in, remaining) && in.getCount(count, CFindItem::kMinStoredSize))) return;
    // Entries are read into a temporary vector; returning on failure leaves this line unchanged.
    std::vector<CFindItem> items(count);
    for (CFindItem& item : items) {
        item.LoadSelf(system, in);
        if (in.failed()) return;
    }
    // Each find takes one off and the line is done at 0: only the entries
    // still open make a count that the finds bring to 0. A saved 0 is a
    // line marked completed, whatever its marks.
    const auto open =
        std::count_if(items.begin(), items.end(), [](const CFindItem& item) { return !item.IsCompleted(); });
    // Example: remaining 3 saved, four entries, two of them completed by their marks, gives open 2
    // and taken 2; the saved 3 is kept in m_recountedFrom and logged. A saved 0 stays 0.
    const uint16_t taken = remaining == 0 ? 0 : static_cast<uint16_t>(std::min<std::ptrdiff_t>(open, UINT16_MAX));
    m_groupName = std::move(name);
    m_remaining = taken;
    m_items.swap(items);
    // Cleared on every successful read, so it reflects only the latest one.
    m_recountedFrom.reset();
    if (taken != remaining) {
        m_recountedFrom = remaining;
        a_log(
            "CFindItemsGroup::LoadSelf(). Line '%s' saved with %u still to do reads as %u, the entries its marks "
            "leave open.",
            GetTaskName().c_str(), unsigned(remaining), unsigned(taken));
    }
}

void CFindItemsGroup::SaveSelf(SaveLoadSystem* system, SaveWriter& out) {
    PutValue(out, m_groupName);
    PutValue(out, m_remaining);
    out.putU32(static_cast<uint32_t>(m_items.size()));
    for (CFindItem& item : m_items) item.SaveSelf(system, out);
}

void SaveListFindItemsGroups(SaveLoadSystem* system, SaveWriter& out, std::vector<CFindItemsGroup>& lines) {
    out.putU32(static_cast<uint32_t>(lines.size()));
    for (CFindItemsGroup& line : lines) line.SaveSelf(system, out);
}

bool LoadListFindItemsGroups(SaveLoadSystem* system, SaveReader& in, std::vector<CFindItemsGroup>& lines) {
    uint32_t count = 0;
    // Each line takes at least kMinStoredSize bytes, which bounds the count against what is left.
    if (!in.getCount(count, CFindItemsGroup::kMinStoredSize)) return false;
    // Lines are read into a temporary list and swapped in only after all of them succeed.
    std::vector<CFindItemsGroup> read(count);
    for (CFindItemsGroup& line : read) {
        line.LoadSelf(system, in);
        if (in.failed()) return false;
    }
    lines.swap(read);
    return true;
}
