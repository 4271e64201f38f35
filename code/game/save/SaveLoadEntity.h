#pragma once

#include <string>

class SaveLoadSystem;
class SaveReader;
class SaveWriter;

// The base of every object that keeps a record in a save file. The entity
// name is the key of its record and is unique within one file; the object
// writes and reads its own values, and hands the system its children so that
// their records are written before its own.
class SaveLoadEntity {
public:
    SaveLoadEntity() = default;
    explicit SaveLoadEntity(const std::string& name) : m_entityName(name) {}
    SaveLoadEntity(const SaveLoadEntity&) = default;
    SaveLoadEntity& operator=(const SaveLoadEntity&) = default;
    virtual ~SaveLoadEntity() = default;

    // Reads the entity's own values from its record with GetValue and its
    // kin. The reader stops at the record's end: when it fails, the system
    // refuses the record, so an entity should keep its old values unless
    // every read succeeded (read into locals, then assign).
    virtual void LoadSelf(SaveLoadSystem* system, SaveReader& in) = 0;
    // Writes the entity's own values with PutValue and its kin.
    virtual void SaveSelf(SaveLoadSystem* system, SaveWriter& out) = 0;
    // Calls the system's SaveEntity for each child, in the owner's order.
    virtual void SaveChildren(SaveLoadSystem* system) {}
    // Calls the system's LoadEntity for each child.
    virtual void LoadChildren(SaveLoadSystem* system) {}

    const std::string& GetEntityName() const { return m_entityName; }
    void SetEntityName(const std::string& name) { m_entityName = name; }

private:
    std::string m_entityName;
};
