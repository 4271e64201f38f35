/*
 * Builds a room's scene items from its objects and items.ini, keeps them in a draw-ordered queue
 * with a first-of-name index, and saves and loads their state. CreateItems reduces each section to
 * a one-section view, decides which definitions exist, makes and sets up one item per definition
 * through the factory, then fills the group maps and reports unlock cycles. Append,
 * MoveToFrontItem and Clear are where the queue changes; each bumps the change counter and keeps
 * m_firstByName agreeing with the queue. LoadSelf checks the whole record on a copy of the reader
 * before any item loads.
 */
#include "game/scene/CSpyItemManager.h"

#include <algorithm>
#include <cctype>
#include <list>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/save/SaveLoadSystem.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "game/scene/CRoomItemsFinder.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyItemFactory.h"
#include "game/scene/CSpyObject.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/kernel/aLog.h"
#include "vorn/kernel/a_cycles.h"

namespace {

// Each byte goes through unsigned char so that bytes above 127 do not reach toupper as negative
// values.
std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The lower-case form gives the object names of empty and cloned items, so item Key gets object
// key.
std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A definition: one section of its own, so that writing a key into it
// never reaches another definition of the same name.
aOptionsFile definitionFrom(const std::string& name, const aOptionsFile& source, const std::string& objectName,
                            const std::string& iSpyGroup) {
    aOptionsFile definition;
    definition.setFileName(source.getFileName());
    definition.createSection(name);
    // Walking a copy gives this loop a cursor of its own and leaves the const source untouched.
    aOptionsFile keys = source;
    for (keys.firstKeyInCurrentSection(); !keys.isEndOfKeysInCurrentSection(); keys.nextKeyInCurrentSection()) {
        const std::string key = keys.getCurrentKeyNameInCurrentSection();
        // The first key of a name is the one a lookup finds.
        if (!definition.isKeyExist(name, key)) definition.set(name, key, keys.getCurrentKeyValueInCurrentSection());
    }
    // These keys are written after the copied ones, so for a section listing several objects this
    // definition's Object holds just the one object, and its ISpyGroup is the section's name.
    if (!objectName.empty()) definition.set(name, "Object", objectName);
    if (!iSpyGroup.empty()) definition.set(name, "ISpyGroup", iSpyGroup);
    // The cursor is put on the sole section because the Class lookup and OneTimeInit read from the
    // current section.
    definition.firstSection();
    return definition;
}

// The current section of the file as a file of its own, holding the first
// key of each name (the one every lookup finds), with the cursor on it.
// A definition copies such a view, never the whole file: copies of the
// whole file per section made the build of a large room quadratic in time
// and memory.
aOptionsFile sectionView(aOptionsFile& file) {
    const std::string name = file.getCurrentSectionName();
    aOptionsFile view;
    view.setFileName(file.getFileName());
    view.createSection(name);
    // A key name seen a second time is dropped, so Object=a followed by Object=b leaves only a in
    // the view.
    std::set<std::string> seen;
    for (file.firstKeyInCurrentSection(); !file.isEndOfKeysInCurrentSection(); file.nextKeyInCurrentSection()) {
        const std::string key = file.getCurrentKeyNameInCurrentSection();
        if (seen.insert(key).second) view.set(name, key, file.getCurrentKeyValueInCurrentSection());
    }
    view.firstSection();
    return view;
}

}  // namespace

CSpyItemManager::~CSpyItemManager() { Clear(); }

CSpyItem* CSpyItemManager::CreateItem(const std::string& className) { return CSpyItemFactory::Create(className); }

void CSpyItemManager::CreateItems(CRoomItemsFinder* rooms, const std::string& roomName, const std::string& roomFolder) {
    SetEntityName("SpyItemManager : " + roomName);
    m_roomName = roomName;
    m_rooms = rooms;
    // Objects come first because every later step asks m_objects which objects exist and walks
    // them in their order.
    m_objects.CreateObjects(roomName, roomFolder + "objects.ini");
    aOptionsFile file(roomFolder + "items.ini");
    std::vector<aOptionsFile> definitions;

    // Who names which object; the last section naming one wins.
    std::map<std::string, size_t> namedBy;
    std::vector<aOptionsFile> sections;
    // Each section is copied once into its own view; every later pass reads the views, not the
    // file.
    for (file.firstSection(); !file.isEndOfSections(); file.nextSection()) sections.push_back(sectionView(file));
    for (size_t s = 0; s < sections.size(); ++s) {
        aOptionsFile& section = sections[s];
        if (section.isKeyExistInCurrentSection("Object")) {
            std::list<std::string> names;
            section.getListFromCurrentSection(&names, "Object");
            for (const std::string& name : names) namedBy[name] = s;
        }
        // Hover and locked objects are recorded too, so the object loop can find them and make no
        // item of them.
        for (const char* key : {"ObjectOnMouseHover", "ObjectOnItemLocked"})
            if (section.isKeyExistInCurrentSection(key) && !section.getFromCurrentSection(key).empty())
                namedBy[section.getFromCurrentSection(key)] = s;
    }

    // A section whose objects are all missing makes no item: the author's
    // only clue is this line.
    for (aOptionsFile& section : sections) {
        if (!section.isKeyExistInCurrentSection("Object")) continue;
        std::list<std::string> listed;
        section.getListFromCurrentSection(&listed, "Object");
        for (const std::string& object : listed)
            if (!m_objects.IsObjectExist(object))
                a_log("CSpyItemManager::CreateItems(). Room '%s', item '%s': its Object '%s' names no scene object",
                      roomName.c_str(), section.getCurrentSectionName().c_str(), object.c_str());
    }

    // Items of objects, in the objects' order.
    for (m_objects.Begin(); !m_objects.IsEndOfMap(); m_objects.Next()) {
        const std::string n = m_objects.GetCurrObject()->GetName();
        const auto entry = namedBy.find(n);
        if (entry == namedBy.end()) {
            // An object no section names becomes a plain item of its own name unless it is a
            // shadow. compare(0, 3, ...) is 0 only for names starting with "#s_"; on a shorter
            // name it is simply non-zero.
            if (n.compare(0, 3, "#s_") == 0) continue;
            aOptionsFile plain;
            plain.createSection(n);
            plain.set(n, "Object", n);
            plain.firstSection();
            definitions.push_back(plain);
            continue;
        }
        aOptionsFile& section = sections[entry->second];
        const std::string sectionName = section.getCurrentSectionName();
        // True when this object is the section's image under the given key. Such an object makes
        // no item of its own.
        const auto shownInstead = [&](const char* key) {
            return section.isKeyExistInCurrentSection(key) && section.getFromCurrentSection(key) == n;
        };
        if (shownInstead("ObjectOnMouseHover") || shownInstead("ObjectOnItemLocked")) continue;
        std::list<std::string> listed;
        if (section.isKeyExistInCurrentSection("Object")) section.getListFromCurrentSection(&listed, "Object");
        // A section with at most one Object gives one item under the section's name. With several
        // objects, each listed object gives its own item in upper case: objects lamp and desk in
        // section LIGHTS give items LAMP and DESK, both with ISpyGroup LIGHTS.
        if (listed.size() <= 1) {
            definitions.push_back(definitionFrom(sectionName, section, "", ""));
        } else if (std::find(listed.begin(), listed.end(), n) != listed.end()) {
            definitions.push_back(definitionFrom(upper(n), section, n, sectionName));
        }
    }

    // Items without objects, in the file's order.
    for (aOptionsFile& section : sections)
        if (!section.isKeyExistInCurrentSection("Object") || section.getFromCurrentSection("Object").empty())
            definitions.push_back(definitionFrom(section.getCurrentSectionName(), section, "", ""));

    for (aOptionsFile& definition : definitions) {
        const std::string name = definition.getCurrentSectionName();
        // With no Class key, the definition is of the base kind.
        const std::string className = definition.isKeyExistInCurrentSection("Class")
                                          ? definition.getFromCurrentSection("Class")
                                          : CSpyItem::GetClassStaticName();
        // CreateItem hands over ownership; the unique_ptr holds the item until Append takes it,
        // and an unknown class name leaves it null.
        std::unique_ptr<CSpyItem> item(CreateItem(className));
        if (!item) {
            a_log("CSpyObjManager::CreateItems(). Not find class '%s' for item '%s'", className.c_str(), name.c_str());
            continue;
        }
        item->OneTimeInit(rooms, this, &m_objects, roomFolder, roomName, definition, name);
        // Copy, and so CloneItem, selects a kind by GetClassName, so it must agree with the table
        // name used here.
        if (item->GetClassName() != className)
            a_log("Warning, class '%s' return difference names in methods GetClassStaticName() and GetClassName().",
                  className.c_str());
        Append(std::move(item));
    }

    // Groups are rebuilt from scratch after every item exists and in queue order, so each list
    // holds its members in draw order.
    m_groups.clear();
    m_iSpyGroups.clear();
    for (const auto& item : m_items) {
        if (!item->GetGroupName().empty()) m_groups[item->GetGroupName()].push_back(item.get());
        if (!item->GetISpyGroup().empty()) m_iSpyGroups[item->GetISpyGroup()].push_back(item.get());
    }
    LogAccessCycles();
}

void CSpyItemManager::LogAccessCycles() const {
    // An item waits on the item and the group members its access
    // dependences name in this room.
    std::unordered_map<const CSpyItem*, size_t> index;
    // Maps each item's address to its queue position, since the cycle search works on indices.
    for (size_t i = 0; i < m_items.size(); ++i) index.emplace(m_items[i].get(), i);
    const auto waitsOn = [&](size_t at) {
        const CSpyItem& item = *m_items[at];
        std::vector<size_t> targets;
        std::string room, name;
        // An access item in another room cannot take part in a cycle here and is ignored; a name
        // without a room part counts as this room.
        CRoomItemsFinder::ExtractRoomAndItemNames(item.m_dependences[CSpyItem::kAccessItem], room, name);
        if (!name.empty() && (room.empty() || room == m_roomName)) {
            const auto found = m_firstByName.find(name);
            // Only the first item of the name is a target, the same one FindItem returns.
            if (found != m_firstByName.end()) targets.push_back(index.at(found->second));
        }
        const std::string& group = item.m_dependences[CSpyItem::kAccessGroup];
        // Every member of the access group is a target. If item A waits on group G holding B and
        // C, and B waits on A, then A and B form a cycle.
        const auto members = group.empty() ? m_groups.end() : m_groups.find(group);
        if (members != m_groups.end())
            for (const CSpyItem* member : members->second) targets.push_back(index.at(member));
        return targets;
    };
    a_findCycles(m_items.size(), waitsOn, [&](const std::vector<size_t>& cycle) {
        // Turns the cycle's indices back into item names for the log line.
        const std::string names = a_cycleText(cycle, [&](size_t at) { return m_items[at]->GetName(); });
        a_log(
            "CSpyItemManager::CreateItems(). Room '%s': items %s wait on each other to be unlocked: none of them "
            "ever unlocks",
            m_roomName.c_str(), names.c_str());
    });
}

void CSpyItemManager::Append(std::unique_ptr<CSpyItem> item) {
    // emplace leaves an existing entry alone, so the earlier item of a name keeps answering
    // look-ups, matching draw order.
    m_firstByName.emplace(item->GetName(), item.get());
    m_items.push_back(std::move(item));
    ++m_queueChanges;
}

CSpyItem* CSpyItemManager::FindItem(const std::string& name) const {
    ++m_lookupSteps;
    const auto found = m_firstByName.find(name);
    return found != m_firstByName.end() ? found->second : nullptr;
}

bool CSpyItemManager::IsItemExist(const std::string& name) const { return FindItem(name) != nullptr; }

CSpyItem* CSpyItemManager::GetItem(const std::string& name) const {
    CSpyItem* item = FindItem(name);
    if (item == nullptr) a_log("CSpyItemManager::GetItem(). Cannot find item: %s", name.c_str());
    return item;
}

// The pointer goes into the map and stays valid until that map is cleared, which both CreateItems
// and Clear do.
CSpyItemManager::ItemList* CSpyItemManager::PGetItemsListFromGroup(GroupMap& map, const std::string& name) {
    const auto found = map.find(name);
    return found != map.end() ? &found->second : nullptr;
}

void CSpyItemManager::ResetAll() {
    for (const auto& item : m_items) item->Reset();
}

void CSpyItemManager::FrameMoveAll(float dt) {
    for (const auto& item : m_items) item->FrameMove(dt);
}

void CSpyItemManager::RenderAll() {
    for (const auto& item : m_items) item->Render();
}

void CSpyItemManager::MoveToFrontItem(const std::string& name) {
    // Searches the queue with IsNameEqual rather than the index, so the item moved is the first of
    // the name in draw order.
    const auto found = std::find_if(m_items.begin(), m_items.end(),
                                    [&](const std::unique_ptr<CSpyItem>& item) { return item->IsNameEqual(name); });
    if (found == m_items.end()) return;
    // The owner is moved out before the erase, so the item survives and only its deque slot goes.
    std::unique_ptr<CSpyItem> item = std::move(*found);
    m_items.erase(found);
    m_items.push_back(std::move(item));
    ++m_queueChanges;
    CSpyItem::NoteItemsChanged();
    // A namesake that stood behind the moved item is now the first of the
    // name.
    for (const auto& other : m_items)
        if (other->IsNameEqual(name)) {
            // With queue A1, B, A2, moving A1 gives B, A2, A1, and the index now points at A2.
            m_firstByName[name] = other.get();
            break;
        }
}

CSpyItem* CSpyItemManager::CreateEmptyItem(const std::string& name, const std::string& roomName,
                                           const D3DXVECTOR2& coordinate, unsigned int width, unsigned int height,
                                           bool visible) {
    const std::string objectName = lower(name);
    m_objects.CreateEmptyObject(objectName, roomName, coordinate, width, height);
    auto item = std::make_unique<CSpyItem>();
    item->OneTimeInit(m_rooms, this, &m_objects, name, roomName, objectName, visible);
    Append(std::move(item));
    return m_items.back().get();
}

CSpyItem* CSpyItemManager::CloneItem(const std::string& sourceName, const std::string& newName,
                                     const D3DXVECTOR2* coordinate, const unsigned int* colour) {
    // GetItem logs a missing source, so a null return here has already been reported.
    const CSpyItem* source = GetItem(sourceName);
    if (source == nullptr) return nullptr;
    CSpyObject* object = nullptr;
    // No object is cloned for a source without one or for an empty new name; the clone is then an
    // item without an object.
    if (!source->GetObjectName().empty() && !newName.empty())
        object = m_objects.CloneObject(source->GetObjectName(), lower(newName), coordinate, colour);
    // The kinds' own fields travel with the copy too.
    std::unique_ptr<CSpyItem> item(CSpyItemFactory::Copy(*source));
    if (!item) return nullptr;
    // The copy carries every field of the source, so only the name, object name and main object
    // are set here.
    item->m_name = newName;
    item->m_objectName = object != nullptr ? object->GetName() : std::string();
    item->m_main = object;
    // The clone goes at the end of the queue. If another item already has newName, FindItem keeps
    // returning that one.
    Append(std::move(item));
    return m_items.back().get();
}

void CSpyItemManager::Clear() {
    // Group lists and the index hold raw pointers to the items, so they are emptied together with
    // them.
    m_groups.clear();
    m_iSpyGroups.clear();
    m_firstByName.clear();
    m_items.clear();
    ++m_queueChanges;
    m_cursor = 0;
}

void CSpyItemManager::SaveSelf(SaveLoadSystem* system, SaveWriter& out) {
    // The count comes first, then each item's name and record in queue order. LoadSelf reads them
    // in the same order and finds each item again by name.
    PutValue(out, static_cast<unsigned int>(m_items.size()));
    // This walk moves the shared cursor, leaving it at the end of the queue.
    for (Begin(); !IsEndOfMap(); Next()) {
        CSpyItem* item = GetCurrItem();
        PutValue(out, item->GetName());
        item->SaveSelf(system, out);
    }
}

void CSpyItemManager::LoadSelf(SaveLoadSystem* system, SaveReader& in) {
    // Every name and record is read first on a copy of the reader by a
    // scratch item: a count or a record that does not fit shows up here,
    // before any item has taken a value from it.
    SaveReader probe = in;
    uint32_t count = 0;
    // A name is at least its 0 byte, a record its fixed part and the 0 byte
    // of its user data.
    if (!probe.getCount(count, 1 + CSpyItem::kRecordFixedSize + 1)) {
        in.fail("the number of saved items does not fit: " + probe.error());
        return;
    }
    // Each kept record pairs its target item with a reader copy positioned at the record's start,
    // replayed in the second pass.
    std::vector<std::pair<CSpyItem*, SaveReader>> records;
    for (uint32_t i = 0; i < count; ++i) {
        std::string name;
        if (!GetValue(probe, name)) {
            in.fail("saved item " + std::to_string(i + 1) + " of " + std::to_string(count) +
                    ": its name does not end within the record");
            return;
        }
        // A name that finds no item is not an error; its record is still read below so that the
        // probe moves past it.
        CSpyItem* target = FindItem(name);
        // The scratch item reads the record only to move the probe past it and check that it fits;
        // its values are thrown away.
        CSpyItem scratch;
        scratch.OneTimeInit(nullptr, nullptr, nullptr, "temporary", "", "", false);
        const SaveReader at = probe;
        scratch.LoadSelf(system, probe);
        if (probe.failed()) {
            in.fail("the saved record of item '" + name + "' does not end within the record: " + probe.error());
            return;
        }
        if (target == nullptr) {
            a_log("CSpyItemManager::LoadSelf(). Saved item '%s' is not in room '%s': its record is skipped",
                  name.c_str(), m_roomName.c_str());
            // Skipping still leaves the probe past this record, because the scratch item has
            // already read it.
            continue;
        }
        records.emplace_back(target, at);
    }
    // Bytes left over mean the count and the records disagree with what remains, so no item loads.
    if (!probe.atEnd()) {
        in.fail(std::to_string(probe.remaining()) + " bytes follow the last of " + std::to_string(count) +
                " saved items");
        return;
    }
    // Only now, with every record checked, do the real items read, each from its own reader copy.
    for (auto& [item, at] : records) {
        SaveReader reader = at;
        item->LoadSelf(system, reader);
    }
    // Moves the caller's reader to where the probe stopped, just past the last record, as if it
    // had read them itself.
    in.skip(probe.offset() - in.offset());
}

// The object manager is saved as its own entity rather than inside this record.
void CSpyItemManager::SaveChildren(SaveLoadSystem* system) { system->SaveEntity(&m_objects); }

void CSpyItemManager::LoadChildren(SaveLoadSystem* system) { system->LoadEntity(&m_objects); }
