/*
 * Reads two comma-separated name lists from an item's definition at set-up, checks them against
 * the rooms on every reset, and on a successful click makes the named items visible or invisible.
 * OneTimeInit must run before Reset or a click, since both walk the lists it fills. In each of the
 * three methods, the base class's own step runs first.
 */
#include "game/scene/CSpyItemContainer.h"

#include "vorn/file/aOptionsFile.h"
#include "vorn/kernel/aLog.h"

// Cuts at each comma and trims blanks and tabs from both ends of every piece. Empty pieces are
// kept, so "A,,B" gives A, an empty name and B, and an empty value gives one empty name.
std::vector<std::string> CSpyItemContainer::SplitNames(const std::string& value) {
    std::vector<std::string> names;
    size_t start = 0;
    for (;;) {
        const size_t comma = value.find(',', start);
        std::string piece = value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const size_t first = piece.find_first_not_of(" \t");
        const size_t last = piece.find_last_not_of(" \t");
        // A piece of only blanks has no first non-blank and becomes the empty string; otherwise "
        // B " gives first 1 and last 1, so substr(1, 1) is "B".
        names.push_back(first == std::string::npos ? std::string() : piece.substr(first, last - first + 1));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return names;
}

void CSpyItemContainer::OneTimeInit(CRoomItemsFinder* rooms, CSpyItemManager* items, CSpyObjManager* objects,
                                    const std::string& roomFolder, const std::string& roomName,
                                    aOptionsFile& definitions, const std::string& name) {
    CSpyItem::OneTimeInit(rooms, items, objects, roomFolder, roomName, definitions, name);
    // Clearing first means a key missing from this definition leaves an empty list rather than
    // names from an earlier set-up.
    m_show.clear();
    m_hide.clear();
    if (definitions.isKeyExistInCurrentSection("ContainerShow")) {
        const std::string value = definitions.getFromCurrentSection("ContainerShow");
        if (!value.empty()) m_show = SplitNames(value);
    }
    if (definitions.isKeyExistInCurrentSection("ContainerHide")) {
        const std::string value = definitions.getFromCurrentSection("ContainerHide");
        if (!value.empty()) m_hide = SplitNames(value);
    }
}

void CSpyItemContainer::Reset() {
    CSpyItem::Reset();
    for (const auto* list : {&m_show, &m_hide})
        for (const std::string& name : *list)
            if (!IsItemExistInRooms(name))
                a_log("CSpyItemContainer::Reset(). Container '%s' names no item '%s'", m_name.c_str(), name.c_str());
}

bool CSpyItemContainer::OnMouseClick() {
    // A click the base class refuses changes nothing and returns false. Shows run before hides, so
    // a name in both lists ends hidden.
    if (!CSpyItem::OnMouseClick()) return false;
    for (const std::string& name : m_show) {
        CSpyItem* item = GetItemFromRooms(name);
        // A name that finds no item is passed over silently here; Reset is where such names are
        // logged.
        if (item != nullptr && !item->IsPlaceInInventory()) item->SetVisible(true);
    }
    for (const std::string& name : m_hide) {
        CSpyItem* item = GetItemFromRooms(name);
        if (item != nullptr && !item->IsPlaceInInventory()) item->SetVisible(false);
    }
    return true;
}
