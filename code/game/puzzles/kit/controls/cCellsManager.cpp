/*
 * Builds a table of answer cells from a settings section and rebuilds it on the room's marker
 * items, carrying selections over. Init reads the gaps and the name and count pairs, plus each
 * group's accepted indexes, then Load makes one cCellsMenu per group. CheckAnswer pairs the menus
 * with the answer lists in order. Saving writes the gaps, groups, answers and each menu. Loading
 * reads the whole record, checks it against what was built, and only then lets each menu take its
 * part.
 */
#include "game/puzzles/kit/controls/cCellsManager.h"

#include <algorithm>

#include "game/rooms/CRoomBase.h"
#include "game/scene/CSpyItem.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/kernel/aLog.h"

void cCellsManager::Init(aOptionsFile& options, const std::string& section, CRoomBase& room, int& counter) {
    // Groups and answers are cleared so a repeated Init does not append to old ones. m_menus is
    // kept so that Load can carry their selections over.
    m_groups.clear();
    m_answers.clear();
    const std::string& roomName = room.GetName();
    if (!options.goSectionByName(section)) {
        a_log("cCellsManager <%s>: no section \"%s\"; the table has no answer cells and is never right",
              roomName.c_str(), section.c_str());
        // Load runs even without a section, so the old menus are cleared and none are built.
        Load(room, counter);
        return;
    }
    m_dx = static_cast<int16_t>(options.getIntFromCurrentSection("dx"));
    m_dy = static_cast<int16_t>(options.getIntFromCurrentSection("dy"));
    std::list<std::string> pairs;
    options.getListFromCurrentSection(&pairs, "groups");
    // The iterator moves twice per pair, once inside the body and once in the loop header. With
    // "EYES, 4, HAIR, 3" it goes from EYES to "4", then to HAIR. A trailing lone name breaks out
    // before it can step past the end.
    for (auto it = pairs.begin(); it != pairs.end(); ++it) {
        const std::string& name = *it;
        // An unpaired last name has no count.
        if (++it == pairs.end()) break;
        int count = 0;
        // Three tests must all pass: readInt must report a number, the value must fit int16_t (0
        // to 32767), and the text may hold only signs, digits and blanks. So "4x" is refused even
        // if readInt accepted it.
        if (aOptionsFile::readInt(*it, count) != aOptionsFile::IntText::kNumber || count < 0 || count > 32767 ||
            it->find_first_not_of("+-0123456789 \t") != std::string::npos) {
            a_log(
                "cCellsManager <%s>: the cell count \"%s\" of group \"%s\" is not a whole number from 0 to "
                "32767; read as 0",
                roomName.c_str(), it->c_str(), name.c_str());
            count = 0;
        }
        m_groups.emplace_back(name, static_cast<int16_t>(count));
        std::list<int> accepted;
        options.getIntListFromCurrentSection(&accepted, name);
        m_answers.push_back(std::move(accepted));
    }
    if (m_groups.empty())
        a_log("cCellsManager <%s>: section \"%s\" names no groups; the table is never right", roomName.c_str(),
              section.c_str());
    Load(room, counter);
}

void cCellsManager::Load(CRoomBase& room, int& counter) {
    std::vector<int16_t> selections;
    // Selections are matched by position. If two old menus held 1 and 0 and there are now three
    // groups, the third menu keeps its constructed selection.
    for (const cCellsMenu& menu : m_menus) selections.push_back(menu.GetSelected());
    m_menus.clear();
    size_t next = 0;
    for (const auto& [name, count] : m_groups) {
        CSpyItem* marker = room.GetItem(name);
        if (marker != nullptr)
            marker->Reset();
        else
            a_log("cCellsManager <%s>: the group \"%s\" has no marker item; it has no cells", room.GetName().c_str(),
                  name.c_str());
        // The counter is passed by reference and runs on across menus, so every new cell gets a
        // fresh number. A null marker still gets a menu, keeping the group count and the menu
        // count equal.
        cCellsMenu menu(marker, m_dx, m_dy, count, room, counter);
        if (next < selections.size()) menu.SetSelected(selections[next++]);
        m_menus.push_back(std::move(menu));
    }
}

void cCellsManager::Update() {
    for (cCellsMenu& menu : m_menus) menu.Update();
}

void cCellsManager::SetVisible(bool visible) {
    for (cCellsMenu& menu : m_menus) menu.SetVisible(visible);
}

void cCellsManager::ResetSelection() {
    for (cCellsMenu& menu : m_menus) menu.SetSelected(-1);
}

bool cCellsManager::CheckAnswer() const {
    // With no menus the answer is false, so an empty table never passes.
    if (m_menus.empty()) return false;
    auto answers = m_answers.begin();
    // Pairs stop at the shorter list. Selections 1 and 2 checked against {1} and {0, 2} pass; a
    // selection of -1 is never in a list and fails.
    for (auto menu = m_menus.begin(); menu != m_menus.end() && answers != m_answers.end(); ++menu, ++answers)
        if (std::find(answers->begin(), answers->end(), menu->GetSelected()) == answers->end()) return false;
    return true;
}

// ---- the record

bool cCellsManager::ReadRecord(SaveReader& in, Record& record) {
    Record read;
    uint32_t count = 0;
    // The record order is dx, dy, then counted groups, then counted answer lists, then one menu
    // record per group.
    if (!GetValue(in, read.dx) || !GetValue(in, read.dy) || !in.getCount(count, 3)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        Group group;
        if (!GetValue(in, group.first) || !GetValue(in, group.second)) return false;
        read.groups.push_back(std::move(group));
    }
    if (!in.getCount(count, 4)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        std::list<int> accepted;
        if (!GetListValues(in, accepted)) return false;
        read.answers.push_back(std::move(accepted));
    }
    // One menu per group, with no count of their own.
    for (size_t i = 0; i < read.groups.size(); ++i) {
        cCellsMenu::Record menu;
        if (!cCellsMenu::ReadRecord(in, menu)) return false;
        read.menus.push_back(std::move(menu));
    }
    // The caller's record is replaced only after every part has been read, so a record that is cut
    // short leaves it unchanged.
    record = std::move(read);
    return true;
}

void cCellsManager::SaveSelf(SaveWriter& out, const cItemsSaver& saver) const {
    saver.PutValue(out, m_dx);
    saver.PutValue(out, m_dy);
    // The order must match ReadRecord. The menus follow with no count of their own and are read
    // back one per saved group.
    saver.PutValue(out, m_groups);
    saver.PutValue(out, m_answers);
    for (const cCellsMenu& menu : m_menus) menu.SaveSelf(out, saver);
}

bool cCellsManager::LoadSelf(SaveReader& in, const cItemsLoader& loader) {
    Record read;
    return ReadRecord(in, read) && TakeRecord(read, loader, in);
}

bool cCellsManager::CheckRecord(const Record& record, const cItemsLoader& loader, SaveReader& in) const {
    // The whole group list is compared, names and counts in order.
    if (record.groups != m_groups) {
        in.fail("the answer cells' groups are not those the table was built with");
        return false;
    }
    if (record.answers.size() != record.groups.size()) {
        in.fail("the answer cells hold " + std::to_string(record.answers.size()) + " answer lists for " +
                std::to_string(record.groups.size()) + " groups");
        return false;
    }
    // One menu per group; a table whose menus went with the room's items
    // has none to take them.
    if (record.menus.size() != m_menus.size()) {
        in.fail("the answer cells hold " + std::to_string(record.menus.size()) + " groups' cells for " +
                std::to_string(m_menus.size()) + " built");
        return false;
    }
    // Every menu is checked before any of them takes its record, so a refusal leaves all menus
    // unchanged.
    for (size_t i = 0; i < m_menus.size(); ++i)
        if (!m_menus[i].CheckRecord(record.menus[i], loader, in)) return false;
    return true;
}

bool cCellsManager::TakeRecord(const Record& record, const cItemsLoader& loader, SaveReader& in) {
    if (!CheckRecord(record, loader, in)) return false;
    // Each menu takes its record only after CheckRecord has passed for all of them.
    for (size_t i = 0; i < m_menus.size(); ++i) m_menus[i].TakeRecord(record.menus[i], loader, in);
    // The gaps and the accepted indexes are the settings' as read now: a
    // game saved before an answer was mended is judged by the mended one.
    return true;
}
