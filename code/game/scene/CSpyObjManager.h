#pragma once

#include <cstddef>
#include <deque>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "device/D3DXVECTOR2.h"
#include "game/save/SaveLoadEntity.h"

class CSpyObject;

// The scene objects of one room, in creation order: the sections of the
// room's objects.ini in file order, then the objects made later. The
// manager is their only owner. Objects are found by exact name, the first
// of a name winning, through an index of names: a room resets each item's
// objects by name, and a walk per look-up made that grow as items times
// objects.
//
// Its save record (entity "SpyObjManager : " and the room's name) holds the
// number of objects, then each object's name followed at once by the
// object's own record, in queue order. The object records carry no
// lengths: each is as long as its kind reads. Records of one name go to the
// objects of that name in queue order, each read by its own object's kind.
// A record whose name matches no object (or one more record of a name than
// there are objects of it) is read as a base record and dropped.
class CSpyObjManager : public SaveLoadEntity {
public:
    CSpyObjManager() = default;
    ~CSpyObjManager() override;
    CSpyObjManager(const CSpyObjManager&) = delete;
    CSpyObjManager& operator=(const CSpyObjManager&) = delete;

    // Appends one object per section of the file, made by its Class and set
    // up from the section; a Class that names no kind is logged and skipped.
    void CreateObjects(const std::string& roomName, const std::string& fileName);
    // A new object of the kind of that exact name ("object", "image",
    // "animation", "particles", "text"), not set up and not held; null for
    // any other name, without a log line.
    static CSpyObject* CreateObject(const std::string& className);

    bool IsObjectExist(const std::string& name) const;
    // The first object of the name, or null (logged).
    CSpyObject* GetObject(const std::string& name) const;
    // A new invisible rectangle of that size, appended.
    CSpyObject* CreateEmptyObject(const std::string& name, const std::string& group, const D3DXVECTOR2& coordinate,
                                  unsigned int width, unsigned int height);
    // A copy of the source under the new name, with its own animation,
    // particle system or text widget, appended. Its initial coordinate and
    // colour are the given ones, or the source's; until it is reset it stands
    // where the source stands. Null when the source does not exist (logged).
    CSpyObject* CloneObject(const std::string& sourceName, const std::string& newName, const D3DXVECTOR2* coordinate,
                            const unsigned int* colour);

    // One walk over the objects in order.
    void Begin() { m_cursor = 0; }
    void Next() {
        if (m_cursor < m_objects.size()) ++m_cursor;
    }
    bool IsEndOfMap() const { return m_cursor >= m_objects.size(); }
    CSpyObject* GetCurrObject() const { return IsEndOfMap() ? nullptr : m_objects[m_cursor].get(); }

    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;
    // Reads the whole record before anything is applied. A record that does
    // not come out even (an object record shorter or longer than its kind
    // reads, so that the names and records after it would be read out of
    // step) fails the reader with a reason naming the object, and no object
    // changes.
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;

    // How many held names the look-ups by name have compared with so far
    // (one for a look-up through the index): the cost of finding objects,
    // for tests and benches.
    uint64_t GetLookupSteps() const { return m_lookupSteps; }

private:
    // The first object of the name, or null; no log.
    CSpyObject* FindObject(const std::string& name) const;
    // Appends the object; it becomes the one its name finds only when no
    // object of that name came before it.
    void Append(std::shared_ptr<CSpyObject> object);

    // The room whose objects these are, for the reasons a record is refused.
    std::string m_roomName;
    std::deque<std::shared_ptr<CSpyObject>> m_objects;
    // The first object of each name in queue order.
    std::unordered_map<std::string, CSpyObject*> m_firstByName;
    mutable uint64_t m_lookupSteps = 0;
    size_t m_cursor = 0;
};
