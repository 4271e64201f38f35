// The demo data of the Chronicle's archive, as the game loads it from data/:
// the microfilm reader and the Society's almanac are built whole, in the
// shapes their rooms need, and the newsroom holds the reels and medallions
// they take.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "game/investigation/CPersonage.h"
#include "game/investigation/CPersonagesManager.h"
#include "game/investigation/CPuzzleRoomKinds.h"
#include "game/puzzles/appointmentbook/cAppointmentBookRoom.h"
#include "game/puzzles/microfiche/cMicrofichePuzzleRoom.h"
#include "game/resources/CResManager.h"
#include "game/puzzles/zodiacbook/cZodiacBookPuzzleRoom.h"
#include "game/rooms/CRoomsManager.h"
#include "game/rooms/RoomFixture.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyItemManager.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/file/aFileServer.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/locale/aLocaleServer.h"

namespace {

const std::string kGameData = std::string(VORN_SOURCE_DIR) + "/data/GameData/";

class DemoChronicleArchiveData : public rooms_test::RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        aFileServer* files = aFileServer::instance();
        files->setAssign("investigations", kGameData + "Investigations/");
        files->setAssign("language", kGameData + "Language/English/");
        // The rooms load their own fonts (the crime lab's caption) as the game does.
        files->setAssign("fonts", "language:Fonts/");
        // The sounds every room takes.
        files->setAssign("sounds", kGameData + "Sounds/");
        res->GetSoundManager()->AddListToTask("sounds:_sounds.list", "");
        CPuzzleRoomKinds::EnterIntoRoomFactory();
        rooms = std::make_unique<CRoomsManager>();
        rooms->OneTimeInit(&personages, &gui);
        rooms->AddInvestigationRooms("investigations:Demo2/", "Demo2");
        runQueue();
        rooms->AfterLoadInitForInvRooms("investigations:Demo2/");
    }
};

TEST_F(DemoChronicleArchiveData, TheReaderAndTheAlmanacAreBuiltWholeAndTheNewsroomHoldsWhatTheyTake) {
    auto* reader = dynamic_cast<cMicrofichePuzzleRoom*>(rooms->GetRoom("zoom_Microfiche"));
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(reader->IsUsable());
    EXPECT_EQ(reader->GetMover().GetRects().size(), 10u) << "nine cells and the slot";
    EXPECT_EQ(reader->FilmOfYear("1906"), reader->Film(3, 2));
    EXPECT_NE(reader->GetProector().report, nullptr);
    EXPECT_EQ(reader->GetSearch().GetWrongResults().size(), 6u);
    EXPECT_EQ(reader->GetSearch().GetTrueAnswers().size(), 2u);
    EXPECT_TRUE(reader->IsEnableSolveBtn());

    auto* book = dynamic_cast<cZodiacBookPuzzleRoom*>(rooms->GetRoom("zoom_ZodiacBook"));
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(book->IsUsable());
    EXPECT_EQ(book->GetPlaces().size(), 4u);
    EXPECT_EQ(book->GetFigures().size(), 4u);

    // What the rooms look up by name in the newsroom, and the close-ups'
    // doors there.
    for (const char* year : {"1883", "1886", "1889", "1893", "1896", "1899", "1903", "1906", "1909"})
        EXPECT_NE(rooms->FindItemInRoom(cMicrofichePuzzleRoom::kReelsRoom, std::string("FICHE_") + year), nullptr)
            << year;
    for (const char* item : {"SIGN01", "SIGN02", "SIGN03", "SIGN04", "Microfiche", "ZodiacBook"})
        EXPECT_NE(rooms->FindItemInRoom("room_ChronicleOffice", item), nullptr) << item;

    for (const std::string& line : log.lines())
        for (const char* fault : {"Cannot find", "cann't add", "identical names", "inventory error", "stays idle",
                                  "no item", "cannot be laid out", "is 0"})
            EXPECT_EQ(line.find(fault), std::string::npos) << line;
}

// The index finds the 1906 page by the words the story gives the player:
// the clock tower and its founder, V. Ashdown, in either box and order;
// words of no story stay wrong.
TEST_F(DemoChronicleArchiveData, TheIndexFindsThePageByTheWordsOfTheStory) {
    auto* reader = dynamic_cast<cMicrofichePuzzleRoom*>(rooms->GetRoom("zoom_Microfiche"));
    ASSERT_NE(reader, nullptr);
    const auto text = [&](const std::string& key) {
        return WStringToString(res->GetString(key, "zoom_Microfiche"));
    };
    const struct {
        const char* first;
        const char* second;
        bool right;
    } cases[] = {{"clock", "tower", true}, {"ashdown", "tower", true}, {"tower", "Ashdown", true}, {"ashdown", "", true},
                 {"clock", "ashdown", true}, {"society", "ashdown", true}, {"belfry", "", true},
                 {"harbour", "fire", false}, {"ashdown", "harbour", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " " + c.second);
        auto& boxes = reader->GetSearch().GetBoxes().Get();
        ASSERT_EQ(boxes.size(), 2u);
        boxes.front().SetText(c.first);
        boxes.back().SetText(c.second);
        bool almost = false;
        EXPECT_EQ(reader->GetSearch().Check(text, almost), c.right);
    }
}

// The case's personage scripts read as a new game reads them: every quest
// group a room's list names is a hidden-object group of that room, so the
// lists are drawn without a complaint; the newsroom's list holds the cup
// and the five hidden objects.
TEST_F(DemoChronicleArchiveData, EveryQuestGroupTheCaseNamesIsAGroupOfItsRoom) {
    aOptionsFile settings;
    ASSERT_TRUE(settings.load("investigations:Demo2/_investigation.ini"));
    CPersonagesManager manager;
    ASSERT_TRUE(manager.CreatePersonages(settings, nullptr, rooms.get()));
    manager.LoadRoomAI("investigations:Demo2/GlobalMap.AI/", "_GlobalMap");
    manager.LoadInvestigationAI("investigations:Demo2/", "Demo2");
    log.clear();
    manager.Reset(false);
    EXPECT_FALSE(log.contains("Not found quest group")) << log.raw();

    CPersonage* tovah = manager.GetPersonage("Tovah");
    ASSERT_NE(tovah, nullptr);
    const auto newsroom = tovah->GetRooms().find("room_ChronicleOffice");
    ASSERT_NE(newsroom, tovah->GetRooms().end());
    EXPECT_EQ(newsroom->second.roomTaskList.size(), 6u);
}

// Once the diary's page is rubbed, the lines brought up are taken by a click
// anywhere on their writing: no other item of the close-up lies over them.
TEST_F(DemoChronicleArchiveData, TheDiarysRubbedLinesAreTakenFromAnywhereOnTheirWriting) {
    auto* book = dynamic_cast<cAppointmentBookRoom*>(rooms->GetRoom("zoom_AppointmentBook"));
    ASSERT_NE(book, nullptr);
    book->Reset();
    CSpyItemManager& items = book->GetSpyItemManager();
    // The first pages turned to page 29, as their click does; then rubbed.
    CSpyItem* firstPages = items.FindItem("FIRST_PAGES");
    CSpyItem* page = items.FindItem("PAGE_29");
    ASSERT_TRUE(firstPages != nullptr && page != nullptr);
    firstPages->SetVisible(false);
    page->SetVisible(true);
    book->OnGameVin();
    CSpyItem* lines = items.FindItem("HIDDEN_TEXT");
    ASSERT_NE(lines, nullptr);
    ASSERT_TRUE(lines->IsVisible());
    // The writing on the lines' picture: where its alpha shows.
    aImage* picture = res->GetImageManager()->GetImage("hidden_text", "zoom_AppointmentBook");
    ASSERT_NE(picture, nullptr);
    int left = picture->getWidth(), top = picture->getHeight(), right = -1, bottom = -1;
    for (int v = 0; v < picture->getHeight(); ++v)
        for (int u = 0; u < picture->getWidth(); ++u)
            if ((picture->getColorAt(u, v) >> 24) != 0) {
                left = std::min(left, u), right = std::max(right, u);
                top = std::min(top, v), bottom = std::max(bottom, v);
            }
    ASSERT_GT(right - left, 100) << "the writing";
    const int x0 = static_cast<int>(lines->GetCoord().x), y0 = static_cast<int>(lines->GetCoord().y);
    int missed = 0, points = 0;
    std::string first;
    for (int v = top; v <= bottom; v += 3)
        for (int u = left; u <= right; u += 3) {
            ++points;
            // As the room finds the item under the mouse: the last drawn first.
            CSpyItem* hit = nullptr;
            for (items.End(); hit == nullptr && !items.IsFirstOfMap();) {
                items.Prev();
                CSpyItem* item = items.GetCurrItem();
                if (item->IsVisible() && item->IsMouseOver(x0 + u, y0 + v)) hit = item;
            }
            if (hit != lines) {
                ++missed;
                if (first.empty())
                    first = std::to_string(u) + ", " + std::to_string(v) + " (" +
                            (hit != nullptr ? hit->GetName() : std::string("nothing")) + ")";
            }
        }
    EXPECT_EQ(missed, 0) << "of " << points << " points on the writing; the first at " << first;
}

}  // namespace
