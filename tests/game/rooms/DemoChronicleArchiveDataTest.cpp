// The demo data of the Chronicle's archive, as the game loads it from data/:
// the microfilm reader and the Society's almanac are built whole, in the
// shapes their rooms need, and the newsroom holds the reels and medallions
// they take.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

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
#include "support/Picture.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/file/aFileServer.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/gfx/aFont.h"
#include "vorn/gui/Server.h"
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
        // The reader's screens take their type from the GUI server, as in
        // the game.
        fonts = std::make_unique<GUI::Server>(res->GetImageManager(), nullptr);
        dir.write("fonts.agui", "fontlist\n{\n  Terminal fonts:Terminal.ini\n}\n");
        fonts->LoadScript(dir / "fonts.agui");
        ASSERT_NE(fonts->GetFont("Terminal"), nullptr);
        CPuzzleRoomKinds::EnterIntoRoomFactory();
        rooms = std::make_unique<CRoomsManager>();
        rooms->OneTimeInit(&personages, &gui);
        rooms->AddInvestigationRooms("investigations:Demo2/", "Demo2");
        runQueue();
        rooms->AfterLoadInitForInvRooms("investigations:Demo2/");
    }
    void TearDown() override {
        RoomsTest::TearDown();
        fonts.reset();
    }

    std::unique_ptr<GUI::Server> fonts;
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
// the clock tower, its founder V. Ashdown, and the Clock Tower Society of
// the card Tovah holds, in either box and order; words of no story stay
// wrong, and the Society alone names no page.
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
    } cases[] = {{"clock", "tower", true},   {"ashdown", "tower", true},   {"tower", "Ashdown", true},
                 {"ashdown", "", true},      {"clock", "ashdown", true},   {"society", "ashdown", true},
                 {"belfry", "", true},       {"society", "clock", true},   {"Tower", "society", true},
                 {"clock", "Society", true}, {"harbour", "fire", false},   {"ashdown", "harbour", false},
                 {"society", "", false},     {"society", "harbour", false}};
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

// A wrong search fills the index's screen with the demo's wrong finds in
// its own font: a line more than the screen holds, and as many finds as
// lines, so none shows twice.
TEST_F(DemoChronicleArchiveData, TheIndexsWrongFindsFillItsScreenWithoutOneTwice) {
    auto* reader = dynamic_cast<cMicrofichePuzzleRoom*>(rooms->GetRoom("zoom_Microfiche"));
    ASSERT_NE(reader, nullptr);
    // A new game's reset gives the screen its type.
    reader->Reset();
    const CSpyItem* results = reader->GetSearch().GetResults();
    ASSERT_NE(results, nullptr);
    ASSERT_NE(results->GetFont(), nullptr);
    const auto lines = static_cast<size_t>(0.555f + results->GetHeight() / results->GetFont()->getFontHeight()) + 1;
    ASSERT_LE(lines, reader->GetSearch().GetWrongResults().size()) << "a find would come twice";
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::srand(seed);
        const std::wstring text = reader->GetSearch().WrongText();
        std::vector<std::wstring> shown;
        for (size_t from = 0, to; (to = text.find(L'\n', from)) != std::wstring::npos; from = to + 1)
            shown.push_back(text.substr(from, to - from));
        EXPECT_EQ(shown.size(), lines) << seed;
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(std::adjacent_find(shown.begin(), shown.end()), shown.end()) << "seed " << seed << ":\n"
                                                                               << WStringToString(text);
    }
}

// The reels are sorted by eye, a box into any cell: under each cell of the
// reader's tray a pale card stands out of the walnut with the cell's year
// in dark ink, below where a box lies; and each reel's picture in the strip
// shows its year across the box, eight pixels high or more.
TEST_F(DemoChronicleArchiveData, TheTrayAndTheStripShowTheYearsToSortTheReelsBy) {
    const auto luma = [](uint32_t p) {
        return (3 * static_cast<int>((p >> 16) & 0xFF) + 6 * static_cast<int>((p >> 8) & 0xFF) +
                static_cast<int>(p & 0xFF)) / 10;
    };
    const auto tray = vorn_test::Picture::load(kGameData + "Investigations/Demo2/zoom_Microfiche/Images/background.jpg");
    ASSERT_FALSE(tray.empty());
    // Boxes of 64 x 40 from (92, 170), columns 100 apart, rows 90; each
    // card 50 x 15 inside its holder, 12 pixels below its cell; the walnut
    // right of it, between the cells.
    for (int k = 0; k < 9; ++k) {
        SCOPED_TRACE("cell " + std::to_string(k / 3 + 1) + std::to_string(k % 3 + 1));
        const uint32_t x0 = 92 + 100 * (k % 3) + 7, y0 = 170 + 90 * (k / 3) + 40 + 12;
        std::vector<int> card;
        int walnut = 0;
        for (uint32_t y = y0; y < y0 + 15; ++y) {
            for (uint32_t x = x0; x < x0 + 50; ++x) card.push_back(luma(tray.at(x, y)));
            for (uint32_t x = x0 + 56; x < x0 + 80; ++x) walnut += luma(tray.at(x, y));
        }
        walnut /= 15 * 24;
        std::vector<int> sorted = card;
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
        const int paper = sorted[sorted.size() / 2];
        EXPECT_GT(paper, walnut + 40) << "a card paler than the walnut";
        EXPECT_GT(std::count_if(card.begin(), card.end(), [&](int l) { return l < paper - 50; }), 80)
            << "the year's ink";
    }
    for (const char* year : {"1883", "1886", "1889", "1893", "1896", "1899", "1903", "1906", "1909"}) {
        SCOPED_TRACE(year);
        const auto icon = vorn_test::Picture::load(kGameData + "Investigations/Demo2/room_ChronicleOffice/Images/fiche_" +
                                                   year + "_icon.png");
        ASSERT_FALSE(icon.empty());
        // The year's cream figures on the box's red label.
        uint32_t top = icon.height, bottom = 0, left = icon.width, right = 0;
        for (uint32_t y = 0; y < icon.height; ++y)
            for (uint32_t x = 0; x < icon.width; ++x) {
                const uint32_t p = icon.at(x, y);
                if ((p >> 24) != 0xFF || ((p >> 16) & 0xFF) <= 215 || (p & 0xFF) <= 160) continue;
                top = std::min(top, y), bottom = std::max(bottom, y);
                left = std::min(left, x), right = std::max(right, x);
            }
        ASSERT_LE(top, bottom);
        EXPECT_GE(bottom - top + 1, 8u) << "the year's height";
        EXPECT_GE(right - left + 1, 24u) << "the year's width";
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
