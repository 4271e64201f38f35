/*
 * Loads the resources named by list files, one per line, through the subclass's LoadFile. m_lines
 * caches the lines of the last list read, keyed by its name. Load works through the lines at once.
 * AddListToTask stores each line in m_queue with its file name, folder and group, and First, Next,
 * IsEnd and LoadCurrent walk that queue with m_cursor. Prices give each queued file a weight for
 * progress display.
 */
#include "vorn/file/aBaseManager.h"

#include <algorithm>

#include "vorn/file/aFile.h"
#include "vorn/kernel/aLog.h"

// The cursor starts at end(), so IsEnd is true until First is called on a filled queue.
aBaseManager::aBaseManager() : m_cursor(m_queue.end()) {}

aBaseManager::~aBaseManager() = default;

void aBaseManager::LoadList(const std::string& list) {
    // The name is compared exactly, so a list edited on disk is not read again while it stays the
    // last one read.
    if (list == m_listName) return;
    m_lines.clear();
    m_lines.load(list);
    m_listName = list;
}

uint16_t aBaseManager::GetCountOfFilesInList(const std::string& list) {
    LoadList(list);
    return m_lines.size();
}

void aBaseManager::GetFileNamesList(const std::string& list, std::list<std::string>& names) {
    LoadList(list);
    const std::string folder = file_extractDir(list);
    for (m_lines.first(); !m_lines.isEnd(); m_lines.next())
        names.push_back(folder + ExtractFileName(m_lines.getCurrentElem()));
}

void aBaseManager::Load(const std::string& list, const std::string& group) {
    LoadList(list);
    const std::string folder = file_extractDir(list);
    // Same list as above, so this only reads the cached count.
    const uint16_t n = GetCountOfFilesInList(list);
    // A manager's LoadFile may read another list into m_lines; walk a copy.
    aStringList lines(m_lines);
    lines.first();
    for (uint16_t i = 0; i < n && !lines.isEnd(); ++i, lines.next()) LoadFile(folder, lines.getCurrentElem(), group);
}

// Pairs the i-th file name with the i-th line of the list; both come from the same cached lines.
void aBaseManager::AddListToTask(const std::string& list, const std::string& group) {
    std::list<std::string> names;
    GetFileNamesList(list, names);

    LoadList(list);
    const std::string folder = file_extractDir(list);
    const uint16_t n = GetCountOfFilesInList(list);
    auto name = names.begin();
    m_lines.first();
    for (uint16_t i = 0; i < n && !m_lines.isEnd(); ++i, m_lines.next()) {
        if (name == names.end()) {
            // Lines without a name cannot be queued: the rest of the list is
            // left out.
            a_log("aBaseManager::AddListToTask decode error! \"%s\"", list.c_str());
            return;
        }
        m_queue.push_back({group, *name, m_lines.getCurrentElem(), folder});
        ++name;
    }
}

void aBaseManager::First() { m_cursor = m_queue.begin(); }

void aBaseManager::Next() {
    if (m_cursor != m_queue.end()) ++m_cursor;
}

bool aBaseManager::IsEnd() const { return m_cursor == m_queue.end(); }

void aBaseManager::LoadCurrent() {
    if (m_cursor == m_queue.end()) return;
    // Copies: LoadFile may change the queue.
    const ITEMINFO item = *m_cursor;
    LoadFile(item.folder, item.line, item.group);
}

void aBaseManager::LoadTask() {
    for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
        const ITEMINFO item = *it;
        LoadFile(item.folder, item.line, item.group);
    }
    ClearTask();
}

void aBaseManager::ClearTask() {
    m_queue.clear();
    // Clearing the list invalidates the old cursor, so it is set to the new end().
    m_cursor = m_queue.end();
}

void aBaseManager::SetPrice(const std::string& ext, float weight, uint32_t minimum) {
    m_prices[ext] = {weight, minimum};
}

// Without a rule, the price is the size in bytes. With weight 0.5 and minimum 1000, a 400-byte
// file costs 500 and a 3000-byte file 1500. The extension must match the map key exactly, case
// included.
float aBaseManager::GetFilePrice(const std::string& file) const {
    // An unopenable file has size 0, so it costs either 0 or weight times the minimum.
    const uint32_t size = file_getSize(file);
    auto rule = m_prices.find(file_extractExt(file));
    if (rule == m_prices.end()) return static_cast<float>(size);
    return rule->second.first * static_cast<float>(std::max(size, rule->second.second));
}

void aBaseManager::GetItemsPrices(std::list<float>& prices) const {
    for (const ITEMINFO& item : m_queue) prices.push_back(GetFilePrice(item.file));
}
