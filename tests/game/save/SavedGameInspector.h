#pragma once

// Runs the save inspector (the savedump tool) on a saved game holding one
// entity, for the rooms' tests of how their records are printed.

#include <gtest/gtest.h>

#include <string>

#include "game/save/SaveLoadEntity.h"
#include "game/save/SaveLoadSystem.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "support/TestSupport.h"

namespace game_test {

// A record of bytes given by the test.
class RawRecord : public SaveLoadEntity {
public:
    RawRecord(const std::string& name, const std::string& bytes) : SaveLoadEntity(name), bytes(bytes) {}
    void SaveSelf(SaveLoadSystem*, SaveWriter& out) override { out.putBytes(bytes.data(), bytes.size()); }
    void LoadSelf(SaveLoadSystem*, SaveReader&) override {}
    std::string bytes;
};

// The entity written alone into a saved game's file, and the account of it
// by the inspector at `savedump` (VORN_SAVEDUMP, which the build gives only
// to the sources that name it).
inline vorn_test::CommandRun inspect(const std::string& savedump, const std::string& file, SaveLoadEntity& entity) {
    SaveLoadSystem system;
    system.BeginSave(file, SaveLoadSystem::SAVED_GAME_VERSION);
    system.SaveEntity(&entity);
    EXPECT_TRUE(system.Finish());
    return vorn_test::capture("'" + savedump + "' '" + file + "' 2>/dev/null");
}

inline bool hasLine(const std::string& out, const std::string& line) {
    return out.find(line + "\n") != std::string::npos;
}

}  // namespace game_test
