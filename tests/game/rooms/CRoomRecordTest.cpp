// The room's save record: its bytes, a round trip through a saved game with
// a flight, a hint and an item of another room on the cursor, and records
// the room refuses or mends.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "game/rooms/CRoomBase.h"
#include "game/rooms/RoomHintFixture.h"
#include "game/save/SaveLoadSystem.h"
#include "game/save/SaveValues.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/ItemFixture.h"

namespace {

using room_hint_test::RoomPeek;
using rooms_test::roomIni;
using scene_test::rect;

// A record of the given bytes under a name.
class Raw : public SaveLoadEntity {
public:
    Raw(const std::string& name, const SaveWriter& bytes)
        : SaveLoadEntity(name), bytes(bytes.data(), bytes.data() + bytes.size()) {}
    void SaveSelf(SaveLoadSystem*, SaveWriter& out) override { out.putBytes(bytes.data(), bytes.size()); }
    void LoadSelf(SaveLoadSystem*, SaveReader&) override {}
    std::vector<unsigned char> bytes;
};

// A record field by field, as the test wants it.
SaveWriter write(const CRoomBase::Record& r, bool cutCounts = false) {
    SaveWriter out;
    PutValue(out, r.properties.m_firstFlag);
    PutValue(out, r.properties.m_inventoryEnabled);
    PutValue(out, r.properties.m_solveButtonEnabled);
    PutValue(out, r.state);
    PutValue(out, r.position);
    PutValue(out, r.zoom);
    PutValue(out, r.rect);
    PutValue(out, r.cursorInside);
    PutValue(out, r.cursorOutside);
    PutValue(out, r.cursorItem);
    PutValue(out, r.entryItem);
    PutValue(out, r.hintItem);
    PutValue(out, r.hintTime);
    PutListValues(out, r.shownHints);
    PutValue(out, static_cast<uint32_t>(r.flights.size()));
    if (cutCounts) return out;
    for (const auto& [time, name] : r.flights) {
        PutValue(out, time);
        PutValue(out, name);
    }
    return out;
}

std::vector<std::pair<float, std::string>> flightsOf(CRoomBase& room) {
    std::vector<std::pair<float, std::string>> out;
    for (const CRoomBase::CPickedISpy& f : room.*RoomPeek::flights) out.emplace_back(f.time, f.item->GetName());
    return out;
}

class RoomRecord : public room_hint_test::RoomHintTest {
protected:
    // "Hall" (64 x 48) with Cup, Pen and Lamp, and "Attic" with its own
    // Lamp; Hall is entered at (179, 0) with Alice played.
    CRoomBase& enteredHall() {
        writeRoom("Hall", roomIni(), 64, 48, rect("cup", 1, 2) + rect("pen", 3, 4) + rect("lamp", 5, 6),
                  "[Cup]\nObject = cup\n[Pen]\nObject = pen\n[Lamp]\nObject = lamp\n");
        writeRoom("Attic", roomIni(), 32, 32, rect("lamp"), "[Lamp]\nObject = lamp\n");
        load("Attic\nHall\n");
        personages.currentPersonage = &alice;
        CRoomBase& hall = room("Hall");
        hall.Reset();
        hall.SetScrCoord(D3DXVECTOR2(179, 0), nullptr);
        hall.Entry("Case", nullptr);
        return hall;
    }
    std::string file() const { return dir / "game.save"; }
    bool save(std::initializer_list<SaveLoadEntity*> entities) {
        SaveLoadSystem system;
        system.BeginSave(file(), SaveLoadSystem::SAVED_GAME_VERSION);
        for (SaveLoadEntity* entity : entities) system.SaveEntity(entity);
        return system.Finish();
    }
    bool loadInto(CRoomBase& room) {
        SaveLoadSystem system;
        if (!system.BeginLoad(file(), SaveLoadSystem::SAVED_GAME_VERSION)) return false;
        const bool loaded = system.LoadEntity(&room);
        system.Finish();
        return loaded;
    }
    // The room's record as it saves it.
    static std::vector<unsigned char> bytesOf(CRoomBase& room) {
        SaveWriter out;
        room.SaveSelf(nullptr, out);
        return std::vector<unsigned char>(out.data(), out.data() + out.size());
    }
};

TEST_F(RoomRecord, AnEnteredRoomWithNothingUnderWayWrites48Bytes) {
    CRoomBase& hall = enteredHall();
    const std::vector<unsigned char> golden = {
        1,    1, 0,                              // first flag, inventory, solve button
        9,    0, 0,    0,                        // state: playing
        0,    0, 0x33, 0x43, 0,  0, 0,    0,     // position 179, 0
        0,    0, 0x80, 0x3F, 0,  0, 0x80, 0x3F,  // zoom 1, 1
        0xB3, 0, 0,    0,    64, 0, 48,   0,     // rectangle 179, 0, 64 x 48
        1,    1,                                 // cursor inside, outside
        0,    0, 0,                              // no cursor, entry or hint item
        0,    0, 0,    0,                        // hint time 0
        0,    0, 0,    0,                        // no shown hints
        0,    0, 0,    0,                        // no flights
    };
    EXPECT_EQ(bytesOf(hall), golden);
}

// Saved in the middle of things and loaded into the room after it was
// reset: the flights go on from their times, the hint from its time, the
// cursor holds the other room's lamp again, and the candidates are rebuilt
// for the played personage.
TEST_F(RoomRecord, ARoomSavedDuringAFlightAndAHintComesBackAsItWas) {
    CRoomBase& hall = enteredHall();
    CSpyItem* atticLamp = room("Attic").GetItem("Lamp");
    alice.line("Lamp");
    serve(hall);
    hall.ShowPlaceRandQuestItem();
    ASSERT_EQ(hall.GetHintItem(), hall.GetItem("Lamp"));
    hintStep(hall, 1.5f);
    (hall.*RoomPeek::flights).push_back({hall.GetItem("Cup"), 1.75f});
    (hall.*RoomPeek::flights).push_back({hall.GetItem("Pen"), 2.5f});
    hall.SetItemOnCursor(atticLamp, nullptr, nullptr);
    hall.GetSpecialRoomPropertys().m_solveButtonEnabled = true;
    const std::vector<unsigned char> saved = bytesOf(hall);
    ASSERT_TRUE(save({&hall}));

    hall.Reset();
    (hall.*RoomPeek::flights).clear();
    hall.GetSpecialRoomPropertys().m_solveButtonEnabled = false;
    hall.*RoomPeek::personage = nullptr;
    alice.mustFind.clear();
    alice.line("Pen");
    ASSERT_TRUE(loadInto(hall)) << log.raw();

    EXPECT_EQ(hall.GetState(), CRoomBase::kPlaying);
    EXPECT_EQ(flightsOf(hall), (std::vector<std::pair<float, std::string>>{{1.75f, "Cup"}, {2.5f, "Pen"}}));
    EXPECT_EQ(hall.GetHintItem(), hall.GetItem("Lamp"));
    EXPECT_FLOAT_EQ(hall.GetHintTime(), 1.5f);
    EXPECT_EQ(hall.GetShownHints(), std::set<std::string>{"Lamp"});
    EXPECT_EQ(hall.GetItemOnCursor(), atticLamp);
    EXPECT_TRUE(hall.IsEnableSolveBtn());
    EXPECT_EQ(hall.GetHintCandidates(), std::vector<std::string>{"Pen"});
    EXPECT_EQ(hall.GetRoomRect().x, 179);
    EXPECT_EQ(hall.GetRoomRect().w, 64);
    // Saved again, the record is the same.
    EXPECT_EQ(bytesOf(hall), saved);
}

// A record the room cannot take leaves the room as it was, and the save
// system's log line names the room's record and the fault.
TEST_F(RoomRecord, ARecordWithAStrangeStateOrCountIsRefused) {
    CRoomBase& hall = enteredHall();
    (hall.*RoomPeek::flights).push_back({hall.GetItem("Cup"), 2.0f});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    CRoomBase::Record good;
    good.state = CRoomBase::kReset;
    good.zoom = D3DXVECTOR2(1, 1);
    good.flights = {{1.5f, "Pen"}};
    good.shownHints = {"Cup"};
    const auto with = [&](auto change) {
        CRoomBase::Record r = good;
        change(r);
        return write(r);
    };
    const struct {
        const char* what;
        SaveWriter bytes;
        const char* why;
    } cases[] = {
        {"state 12", write([&] {
             auto r = good;
             r.state = 12;
             return r;
         }()),
         "room 'Hall': state 12 is not a room state (0 to 9)"},
        {"state 0xFFFFFFFF", write([&] {
             auto r = good;
             r.state = 0xFFFFFFFFu;
             return r;
         }()),
         "room 'Hall': state 4294967295 is not a room state (0 to 9)"},
        {"a flight count past the end",
         write(
             [&] {
                 auto r = good;
                 r.flights.resize(1000, {1.0f, "Pen"});
                 return r;
             }(),
             true),
         "a count of 1000"},
        {"a shown-hint count past the end",
         [&] {
             SaveWriter w = write(good);
             // The shown-hint count sits after the 40 fixed bytes.
             w.patchU32(40, 0x40000000u);
             return w;
         }(),
         "a count of 1073741824"},
        {"a byte short",
         [&] {
             SaveWriter w = write(good);
             SaveWriter cut;
             cut.putBytes(w.data(), w.size() - 1);
             return cut;
         }(),
         "refused"},
        // A room is saved only once it is built and reset.
        {"state 1", with([](auto& r) { r.state = CRoomBase::kWired; }),
         "room 'Hall': state 1 is that of a room not yet built (a saved room is 4 to 9)"},
        {"state 3", with([](auto& r) { r.state = CRoomBase::kBuilt; }), "room 'Hall': state 3 is that of a room"},
        // The size and the rectangle are made of the zoom and the position.
        {"zoom NaN", with([&](auto& r) { r.zoom.x = nan; }), "room 'Hall': zoom (nan, 1) is not a zoom (0.01 to 100)"},
        {"zoom +inf", with([&](auto& r) { r.zoom.y = inf; }), "room 'Hall': zoom (1, inf) is not a zoom"},
        {"zoom -inf", with([&](auto& r) { r.zoom.x = -inf; }), "room 'Hall': zoom (-inf, 1) is not a zoom"},
        {"zoom 0", with([](auto& r) { r.zoom = D3DXVECTOR2(0, 0); }), "room 'Hall': zoom (0, 0) is not a zoom"},
        {"zoom -1", with([](auto& r) { r.zoom = D3DXVECTOR2(-1, -1); }), "room 'Hall': zoom (-1, -1) is not a zoom"},
        {"zoom 1e30", with([](auto& r) { r.zoom.x = 1e30f; }), "room 'Hall': zoom (1e+30, 1) is not a zoom"},
        {"position NaN", with([&](auto& r) { r.position.x = nan; }),
         "room 'Hall': position (nan, 0) is not a screen position"},
        {"position 1e30", with([](auto& r) { r.position.y = -1e30f; }),
         "room 'Hall': position (0, -1e+30) is not a screen position"},
        // Each flight ends in a pick: the same item would be picked twice.
        {"an item flying twice", with([](auto& r) {
             r.flights = {{1.5f, "Pen"}, {2.0f, "Cup"}, {2.5f, "Pen"}};
         }),
         "room 'Hall': item 'Pen' flies twice"},
    };
    for (const auto& c : cases) {
        Raw record(hall.GetEntityName(), c.bytes);
        ASSERT_TRUE(save({&record}));
        log.clear();
        EXPECT_FALSE(loadInto(hall)) << c.what;
        EXPECT_TRUE(log.contains("record \"RoomBase : Hall\" refused: ")) << c.what << "\n" << log.raw();
        EXPECT_TRUE(log.contains(c.why)) << c.what << "\n" << log.raw();
        EXPECT_EQ(hall.GetState(), CRoomBase::kPlaying) << c.what;
        EXPECT_EQ(flightsOf(hall), (std::vector<std::pair<float, std::string>>{{2.0f, "Cup"}})) << c.what;
        EXPECT_TRUE(hall.GetShownHints().empty()) << c.what;
        EXPECT_EQ(hall.GetZoom().x, 1) << c.what;
        EXPECT_EQ(hall.GetZoom().y, 1) << c.what;
        EXPECT_EQ(hall.GetScrCoord().x, 179) << c.what;
        EXPECT_EQ(hall.GetScrCoord().y, 0) << c.what;
        EXPECT_EQ(hall.GetWidth(), 64) << c.what;
    }
    // The same record with a good state loads.
    Raw record(hall.GetEntityName(), write(good));
    ASSERT_TRUE(save({&record}));
    EXPECT_TRUE(loadInto(hall)) << log.raw();
    EXPECT_EQ(hall.GetState(), CRoomBase::kReset);
    EXPECT_EQ(flightsOf(hall), (std::vector<std::pair<float, std::string>>{{1.5f, "Pen"}}));
}

// Items that are gone give null or drop their flight; times that could
// never run out start again.
TEST_F(RoomRecord, GoneItemsAndTimesThatCannotRunOutAreMended) {
    CRoomBase& hall = enteredHall();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    CRoomBase::Record r;
    r.state = CRoomBase::kPlaying;
    r.zoom = D3DXVECTOR2(1, 1);
    r.cursorItem = "Nowhere:Thing";
    r.entryItem = "Attic:Ghost";
    r.hintItem = "Ghost";
    r.hintTime = nan;
    r.flights = {{nan, "Cup"}, {inf, "Pen"}, {-inf, "Lamp"}, {2.25f, "Ghost"}};
    Raw record(hall.GetEntityName(), write(r));
    ASSERT_TRUE(save({&record}));
    ASSERT_TRUE(loadInto(hall)) << log.raw();
    EXPECT_EQ(hall.GetItemOnCursor(), nullptr);
    EXPECT_EQ(hall.GetHintItem(), nullptr);
    EXPECT_EQ(flightsOf(hall),
              (std::vector<std::pair<float, std::string>>{{1.0f, "Cup"}, {1.0f, "Pen"}, {1.0f, "Lamp"}}));

    // A hint whose time is not a number still ends at its next step.
    r.hintItem = "Lamp";
    r.flights = {{-3.0f, "Cup"}, {2.75f, "Pen"}};
    Raw hinted(hall.GetEntityName(), write(r));
    ASSERT_TRUE(save({&hinted}));
    ASSERT_TRUE(loadInto(hall)) << log.raw();
    EXPECT_EQ(flightsOf(hall), (std::vector<std::pair<float, std::string>>{{1.0f, "Cup"}, {2.75f, "Pen"}}));
    ASSERT_EQ(hall.GetHintItem(), hall.GetItem("Lamp"));
    EXPECT_FLOAT_EQ(hall.GetHintTime(), 0);
    hintStep(hall, 4.0f);
    EXPECT_EQ(hall.GetHintItem(), nullptr);
}

}  // namespace
