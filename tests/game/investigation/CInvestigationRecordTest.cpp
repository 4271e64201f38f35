// The investigation's saved record: its exact bytes, the records it refuses,
// the close-up stack coming back, and the order of its child records.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/investigation/CTipEvents.h"
#include "game/investigation/InvestigationRenderFixture.h"
#include "game/rooms/CRoomBase.h"

namespace {

using investigation_test::record;

// Each test starts in room play in "Office" with an empty close-up stack; "zoom_Desk" and
// "zoom_Drawer" are the case's two other rooms, and records name them as close-ups or stacked
// parents.
class InvestigationRecord : public investigation_test::InvestigationRenderFixture {
protected:
    void SetUp() override {
        InvestigationRenderFixture::SetUp();
        writeCase("", "", {}, {{"Office", 300, 200, "white"}, {"zoom_Desk", 400, 300, "blue"},
                               {"zoom_Drawer", 100, 80, "red"}});
        startPlay();
    }
    // Reads the close-up stack in its own order, so a loaded stack compares directly with the name
    // list that was handed to record.
    std::vector<std::string> stackNames() {
        std::vector<std::string> names;
        for (CRoomBase* room : investigation().GetCloseUpStack()) names.push_back(room->GetName());
        return names;
    }
};

TEST_F(InvestigationRecord, TheRecordOfAGameSavedFromTheMenuIsTwentyBytes) {
    // The length 20 is passed explicitly because the bytes hold zeros that would otherwise end the
    // string at the first one.
    const std::string golden("\x17\0\0\0\x05\0\0\0\0Office\0\0\0\0\0", 20);
    // The same bytes are checked three ways: record must produce them, loading them must give the
    // in-game menu over room play in "Office", and saving again must reproduce them exactly.
    ASSERT_EQ(record(23, 5, "", "Office", {}), golden);
    ASSERT_TRUE(loadRecord(golden));
    EXPECT_EQ(investigation().GetState(), CInvestigation::STATE_IN_GAME_MENU);
    EXPECT_EQ(investigation().GetPreviousState(), CInvestigation::STATE_ROOM_PLAY);
    ASSERT_NE(investigation().GetCurrentRoom(), nullptr);
    EXPECT_EQ(investigation().GetCurrentRoom()->GetName(), "Office");
    std::string own;
    savedRecords(&own);
    EXPECT_EQ(own, golden);
}

TEST_F(InvestigationRecord, TwoStackedCloseUpsComeBack) {
    // "zoom_Drawer" is current and its two parents are stacked, with "Office" as the location;
    // saving afterwards must give back the same record.
    ASSERT_TRUE(loadRecord(record(5, 22, "Office", "zoom_Drawer", {"Office", "zoom_Desk"})));
    EXPECT_EQ(investigation().GetCurrentRoom()->GetName(), "zoom_Drawer");
    EXPECT_EQ(investigation().GetLocationName(), "Office");
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"Office", "zoom_Desk"}));
    std::string own;
    savedRecords(&own);
    EXPECT_EQ(own, record(5, 22, "Office", "zoom_Drawer", {"Office", "zoom_Desk"}));
}

TEST_F(InvestigationRecord, AStackedRoomTheInvestigationLacksIsDroppedWithALogLine) {
    // "Gone" is not a room of the case, so only that entry is dropped and logged once; "zoom_Desk"
    // stays stacked and the load still succeeds.
    ASSERT_TRUE(loadRecord(record(5, 4, "", "zoom_Drawer", {"Gone", "zoom_Desk"})));
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"zoom_Desk"}));
    EXPECT_EQ(countInLog("CInvestigation::LoadSelf(). Close-up parent room 'Gone' not found, dropped."), 1u);
}

TEST_F(InvestigationRecord, RefusedRecordsLeaveTheInvestigationAsItWas) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"a state past the last", record(24, 5, "", "Office", {})},
        {"a negative state", record(-1, 5, "", "Office", {})},
        {"a previous state past the last", record(5, 40, "", "Office", {})},
        {"a play state without a room", record(5, 4, "", "", {})},
        {"the menu without a room", record(23, 5, "", "", {})},
        {"a room the investigation lacks", record(5, 4, "", "Attic", {})},
        {"more close-ups counted than written", record(5, 4, "", "zoom_Desk", {"Office"}, 3)},
        {"a count that fits the bytes but lacks the names", record(5, 4, "", "zoom_Desk", {}, 2)},
        {"a byte left over", record(5, 4, "", "Office", {}) + std::string(1, '\0')},
    };
    // Taken before any load so that each refused record can be shown to keep this room, room play
    // and the empty stack.
    CRoomBase* room = investigation().GetCurrentRoom();
    for (const auto& c : cases) {
        // Every case must fail on its own. The case names show that the trailing 3 and 2 give a
        // close-up count that differs from the names actually written.
        EXPECT_FALSE(loadRecord(c.bytes)) << c.name;
        EXPECT_EQ(investigation().GetState(), CInvestigation::STATE_ROOM_PLAY) << c.name;
        EXPECT_EQ(investigation().GetCurrentRoom(), room) << c.name;
        EXPECT_TRUE(investigation().GetCloseUpStack().empty()) << c.name;
    }
    // A state that is not played in a room may stand without one.
    EXPECT_TRUE(loadRecord(record(4, -1, "", "", {})));
    // A record with state 4 and no room clears the current room rather than keeping "Office".
    EXPECT_EQ(investigation().GetCurrentRoom(), nullptr);
}

TEST_F(InvestigationRecord, TheTipEventsComeFirstAndTheInvestigationLast) {
    // These are the saved records' names in writing order. The test looks up positions by name, so
    // it does not depend on how many records lie in between.
    const std::vector<std::string> names = savedRecords();
    ASSERT_GE(names.size(), 6u);
    // Returns -1 for a missing name. The comparisons that follow then fail instead of reading out
    // of range.
    const auto at = [&names](const std::string& name) {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return static_cast<int>(i);
        return -1;
    };
    EXPECT_EQ(names.front(), CTipEvents::kEntityName);
    EXPECT_EQ(names.back(), "Investigation : Case");
    const int tips = at("<tip_manager>"), panel = at("<RorAzirInterface>"), message = at("<DialogMessage>"),
              personages = at("<PersonagesManager>"), rooms = at("Inventory : Alice"),
              events = at("SpyEventsManager : Case");
    EXPECT_EQ(tips, 1);
    EXPECT_EQ(panel, 2);
    EXPECT_EQ(message, 3);
    EXPECT_GT(personages, message);
    EXPECT_LT(rooms, personages) << "the personages manager comes after its personages' inventories";
    // This is the index of the last room record, found by its prefix, so it holds however many
    // rooms the case has.
    int lastRoom = -1;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i].starts_with("RoomBase : ")) lastRoom = static_cast<int>(i);
    EXPECT_GT(lastRoom, personages);
    // The events manager must be second to last, directly before the investigation's own record.
    EXPECT_EQ(events, static_cast<int>(names.size()) - 2);
    EXPECT_GT(events, lastRoom);
}

TEST_F(InvestigationRecord, TheTipEventsKeepWhetherThePersonagesHelpWasShown) {
    // This object is separate from the investigation's tip events, so its flag starts unset.
    CTipEvents tips;
    EXPECT_FALSE(tips.IsInitialised());
    tips.OneTimeInit(&gui(), &investigation());
    EXPECT_TRUE(tips.IsInitialised());
    EXPECT_FALSE(tips.CheckForShowHint_Investigation(1));
    SaveWriter out;
    tips.SaveSelf(nullptr, out);
    // The record is a single byte holding the help-shown flag, which is 0 while the help has not
    // been shown.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out.data()[0], 0);
    const unsigned char shown = 1;
    SaveReader in(&shown, 1);
    tips.LoadSelf(nullptr, in);
    EXPECT_TRUE(tips.IsPersonagesHelpShown());
    // An empty reader makes the read fail. The flag keeps the value loaded just before rather than
    // falling back to unset.
    SaveReader empty(nullptr, 0);
    tips.LoadSelf(nullptr, empty);
    EXPECT_TRUE(empty.failed());
    EXPECT_TRUE(tips.IsPersonagesHelpShown()) << "a failed read keeps the flag";
    // Reset clears the flag that loading had set.
    tips.Reset();
    EXPECT_FALSE(tips.IsPersonagesHelpShown());
}

}  // namespace

namespace {

// The tutorial carries on from one investigation to the next and starts
// over for a new game.
TEST_F(InvestigationRecord, MovingOnKeepsTheTutorialAndANewGameStartsItOver) {
    // The flag is set by loading a one-byte record instead of through play, so only Reset's
    // argument decides whether it survives.
    CTipEvents& tips = investigation().GetTipEvents();
    const unsigned char shown = 1;
    SaveReader in(&shown, 1);
    tips.LoadSelf(nullptr, in);
    ASSERT_TRUE(tips.IsPersonagesHelpShown());
    investigation().Reset(true);
    EXPECT_TRUE(tips.IsPersonagesHelpShown());
    investigation().Reset(false);
    EXPECT_FALSE(tips.IsPersonagesHelpShown());
}

}  // namespace
