#include "game/scene/CSpyObjManager.h"

#include <map>
#include <utility>
#include <vector>

#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "game/scene/CSpyObjFactory.h"
#include "game/scene/CSpyObject.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/kernel/aLog.h"

namespace {

// A name read from a damaged record may hold any bytes: those that are not
// printable are shown as \xNN in the log.
std::string printableName(const std::string& name) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            out += c;
        } else {
            out += "\\x";
            out += digits[byte >> 4];
            out += digits[byte & 15];
        }
    }
    return out;
}

}  // namespace

CSpyObjManager::~CSpyObjManager() = default;

CSpyObject* CSpyObjManager::CreateObject(const std::string& className) { return CSpyObjFactory::Create(className); }

void CSpyObjManager::CreateObjects(const std::string& roomName, const std::string& fileName) {
    SetEntityName("SpyObjManager : " + roomName);
    m_roomName = roomName;
    aOptionsFile file(fileName);
    for (file.firstSection(); !file.isEndOfSections(); file.nextSection()) {
        const std::string name = file.getCurrentSectionName();
        const std::string className = file.getFromCurrentSection("Class");
        std::shared_ptr<CSpyObject> object(CreateObject(className));
        if (!object) {
            a_log("CSpyObjManager::CreateObjects(). Not find class '%s' for object '%s'", className.c_str(),
                  name.c_str());
            continue;
        }
        object->Init(roomName, file, name);
        Append(object);
        if (object->GetClassName() != className)
            a_log("Warning, class '%s' return difference names in methods GetClassStaticName() and GetClassName().",
                  className.c_str());
    }
}

void CSpyObjManager::Append(std::shared_ptr<CSpyObject> object) {
    m_firstByName.emplace(object->GetName(), object.get());
    m_objects.push_back(std::move(object));
}

CSpyObject* CSpyObjManager::FindObject(const std::string& name) const {
    ++m_lookupSteps;
    const auto found = m_firstByName.find(name);
    return found != m_firstByName.end() ? found->second : nullptr;
}

bool CSpyObjManager::IsObjectExist(const std::string& name) const { return FindObject(name) != nullptr; }

CSpyObject* CSpyObjManager::GetObject(const std::string& name) const {
    CSpyObject* object = FindObject(name);
    if (object == nullptr) a_log("CSpyObjManager::GetObject(). Cannot find object: %s", name.c_str());
    return object;
}

CSpyObject* CSpyObjManager::CreateEmptyObject(const std::string& name, const std::string& group,
                                              const D3DXVECTOR2& coordinate, unsigned int width, unsigned int height) {
    auto object = std::make_shared<CSpyObject>();
    object->Init(name, group, coordinate, width, height);
    Append(object);
    return object.get();
}

CSpyObject* CSpyObjManager::CloneObject(const std::string& sourceName, const std::string& newName,
                                        const D3DXVECTOR2* coordinate, const unsigned int* colour) {
    const CSpyObject* source = GetObject(sourceName);
    if (source == nullptr) return nullptr;
    std::shared_ptr<CSpyObject> copy(CreateObject(source->GetClassName()));
    if (!copy) return nullptr;
    *copy = *source;
    copy->m_name = newName;
    copy->m_origCoord = coordinate != nullptr ? *coordinate : source->m_origCoord;
    copy->m_origColor = colour != nullptr ? *colour : source->m_origColor;
    Append(copy);
    return copy.get();
}

void CSpyObjManager::SaveSelf(SaveLoadSystem* system, SaveWriter& out) {
    PutValue(out, static_cast<unsigned int>(m_objects.size()));
    for (const auto& object : m_objects) {
        PutValue(out, object->GetName());
        object->SaveSelf(system, out);
    }
}

void CSpyObjManager::LoadSelf(SaveLoadSystem* system, SaveReader& in) {
    // First every name and record is read, on a copy of the reader, by a
    // scratch object of the kind that is to read it: a record that does not
    // fit its kind puts everything after it out of step, and is found here
    // before any object has taken a value from it.
    SaveReader probe = in;
    uint32_t count = 0;
    if (!probe.getCount(count, 1 + CSpyObject::kBaseRecordSize)) {
        in.fail("the number of saved objects does not fit: " + probe.error());
        return;
    }
    std::vector<std::pair<CSpyObject*, SaveReader>> records;
    // Objects may share a name (and differ in kind): the writer wrote them
    // in queue order, so the k-th record of a name is the k-th object of
    // that name, and is read by that object's kind.
    std::map<std::string, std::vector<CSpyObject*>> byName;
    for (const auto& object : m_objects) byName[object->GetName()].push_back(object.get());
    std::map<std::string, size_t> taken;
    // For the reasons below: the object read last, and the first saved name
    // that matched no object (with the object before it). Once the records
    // are out of step, names are read from inside records and rarely match,
    // so that first strange name points near the record at fault.
    std::string last;
    std::string firstStrange;
    std::string beforeStrange;
    const auto refuse = [&](const std::string& why) {
        std::string reason = why;
        if (!firstStrange.empty()) {
            reason += "; the first saved name that matched no object, read as a base record, was " + firstStrange;
            if (!beforeStrange.empty()) reason += " after " + beforeStrange;
        }
        in.fail(reason);
    };
    for (uint32_t i = 0; i < count; ++i) {
        std::string name;
        if (!GetValue(probe, name)) {
            refuse(last.empty()
                       ? "the first saved object's name does not end within the record"
                       : "the saved record of " + last + " is longer than its kind reads: no object name follows it");
            return;
        }
        CSpyObject* target = nullptr;
        if (const auto named = byName.find(name); named != byName.end()) {
            size_t& next = taken[name];
            if (next < named->second.size()) target = named->second[next++];
        }
        const std::string kind = target != nullptr ? target->GetClassName() : CSpyObject::GetClassStaticName();
        if (target == nullptr && firstStrange.empty()) {
            // Built in place: GCC 12's -Wrestrict misreads "'" + text + "'" here.
            firstStrange = '\'' + printableName(name);
            firstStrange += '\'';
            beforeStrange = last;
        }
        const std::unique_ptr<CSpyObject> scratch(CreateObject(kind));
        const SaveReader at = probe;
        scratch->LoadSelf(system, probe);
        last = "object '" + printableName(name) + "' (" + (target != nullptr ? kind : "a name no object has") + ")";
        if (probe.failed()) {
            // Too short for its kind, or a value no scene object can have.
            refuse("the saved record of " + last + (m_roomName.empty() ? "" : " in room '" + m_roomName + "'") +
                   ": " + probe.error());
            return;
        }
        records.emplace_back(target, at);
    }
    if (!probe.atEnd()) {
        const std::string left = std::to_string(probe.remaining()) + " bytes";
        refuse(last.empty() ? left + " follow a count of 0 saved objects"
                            : "the saved record of " + last + " is longer than its kind reads: " + left +
                                  " follow the last object");
        return;
    }
    for (auto& [object, at] : records) {
        if (object == nullptr) continue;
        SaveReader reader = at;
        object->LoadSelf(system, reader);
    }
    in.skip(probe.offset() - in.offset());
}
