#pragma once

// The part of a room's record that its own class writes, after the part
// every room writes, for the rooms' golden-byte tests.

#include <gtest/gtest.h>

#include <string>

#include "game/rooms/CRoomBase.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"

namespace rooms_test {

inline std::string ownPart(CRoomBase& room) {
    SaveWriter out;
    room.SaveSelf(nullptr, out);
    SaveReader in(out.data(), out.size());
    CRoomBase::Record base;
    EXPECT_TRUE(CRoomBase::ReadRecord(in, room.GetName(), base));
    return std::string(reinterpret_cast<const char*>(in.position()), in.remaining());
}

}  // namespace rooms_test
