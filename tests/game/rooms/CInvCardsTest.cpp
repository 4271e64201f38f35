// The clues room: opening cards and their page markers, the page buttons,
// the card pictures and the folders they come from, the two resets, the
// side panel on entry and exit, the room's record and a thumbnail's pick.

#include "game/rooms/CInvCards.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/rooms/RoomPlayFixture.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "vorn/gfx/aImage.h"

namespace {

using rooms_test::RoomPlayTest;
using Strings = std::vector<std::string>;

// Page A is closed (its marker hidden), page B open; the thumbnails start
// hidden with no mark. Each item has a 16 x 16 square to be clicked.
const std::vector<rooms_test::Square> kSquares = {
    {"ticket", 4, 4},    {"letter", 24, 4}, {"photo", 44, 4},    {"a_opened", 64, 4},
    {"b_opened", 84, 4}, {"show_a", 4, 30}, {"close_a", 24, 30}, {"show_b", 44, 30},
};

// Three quest cards start hidden: ICO_Ticket and ICO_Letter in group A, ICO_Photo in group B.
// A_OPENED is hidden and B_OPENED has no Visible key, so page A counts as closed and page B as
// open. Each page button holds its page letter in UserData. The tests depend on this layout, for
// example Photo showing as soon as it is opened.
const char* const kItems =
    "[ICO_Ticket]\nObject = ticket\nIsQuestItem = 1\nGroup = A\nVisible = 0\n"
    "[ICO_Letter]\nObject = letter\nIsQuestItem = 1\nGroup = A\nVisible = 0\n"
    "[ICO_Photo]\nObject = photo\nIsQuestItem = 1\nGroup = B\nVisible = 0\n"
    "[A_OPENED]\nObject = a_opened\nVisible = 0\n"
    "[B_OPENED]\nObject = b_opened\n"
    "[SHOW_A]\nObject = show_a\nUserData = A\n"
    "[CLOSE_A]\nObject = close_a\nUserData = A\n"
    "[SHOW_B]\nObject = show_b\nUserData = B\n";

// Builds one cards room named "Cards" from kItems and kSquares. The helpers drive it through
// reset, entry, frames and mouse clicks, and read the room's saved record.
class InvCardsTest : public RoomPlayTest {
protected:
    // The two empty _rooms.list files are written before the rooms manager is set up. The cards
    // room is built after that, and alice is made the current personage, with her inventory as the
    // current one; the pick test checks that inventory.
    void SetUp() override {
        RoomPlayTest::SetUp();
        dir.write("inv/_rooms.list", "");
        dir.write("inv/_SharedRooms/_rooms.list", "");
        rooms = std::make_unique<CRoomsManager>();
        rooms->OneTimeInit(&personages, &gui);
        cards = makeCards("Cards", kItems);
        personages.currentPersonage = &alice;
        personages.current = &alice.inventory;
    }
    // The room is destroyed before the base fixture's TearDown, so the rooms manager, personages
    // and gui it got in OneTimeInit are still alive when it goes.
    void TearDown() override {
        cards.reset();
        RoomPlayTest::TearDown();
    }

    // A cards room read from inv/<name>/, built (state 3).
    std::unique_ptr<CInvCards> makeCards(const std::string& name, const std::string& items,
                                         const std::vector<rooms_test::Square>& squares = kSquares) {
        // Each square becomes an image object that uses the picture "sq" at the square's x and y,
        // which gives every item a 16 x 16 area to click.
        std::string objects;
        for (const rooms_test::Square& s : squares)
            objects += "[" + s.name + "]\nClass = image\nImage = sq\nX = " + std::to_string(s.x) +
                       "\nY = " + std::to_string(s.y) + "\n";
        writeRoom(name, "[Room]\nClass = InvCards\n", 120, 100, objects, items);
        const std::string images = "inv/" + name + "/Images/";
        // ImageMagick makes the 16 x 16 white sq.png that every square object uses; the list also
        // names background.png.
        vorn_test::run(dir / images, "convert -size 16x16 xc:white PNG32:sq.png");
        dir.write(images + "_images.list", "background.png 8888 8888\nsq.png 8888 8888\n");
        auto room = std::make_unique<CInvCards>();
        room->OneTimeInit(rooms.get(), &personages, &gui);
        // The language path ends in Investigations/Case/<name>/. That is where writeCard's
        // lang/Investigations/Case/<name>/InvCards pictures are found, so each room looks only in
        // its own folders.
        room->CreateResLoadingLists("investigations:" + name + "/", name,
                                    aOptionsFile("investigations:" + name + "/room.ini"),
                                    "language:Investigations/Case/" + name + "/");
        // The queued loading work runs before AfterLoadInit, and only after both is the room
        // expected to be built. EXPECT is used here rather than ASSERT because this helper returns
        // a value.
        runQueue();
        room->AfterLoadInit();
        EXPECT_EQ(room->GetState(), CRoomBase::kBuilt);
        return room;
    }
    // A picture of that size as folder/name.jng under the test folder.
    void writeCard(const std::string& folder, const std::string& name, int width, int height) {
        // Makes a flat brown PNG of the given size, converts it to name.jng at quality 95, then
        // removes the PNG. Width is the only thing the tests read back, and it tells which folder
        // a picture came from.
        vorn_test::makeDirs(dir / folder);
        vorn_test::run(dir / folder, "convert -size " + std::to_string(width) + "x" + std::to_string(height) +
                                         " xc:'#996633' PNG32:card.png && convert card.png -quality 95 '" + name +
                                         ".jng' && rm card.png");
    }

    // Reset for a new game, placed at the top-left corner and entered.
    void enterCards() {
        // Reset(false, "") is the new-game reset. Placing the room at (0, 0) makes window mouse
        // coordinates match item coordinates for clickCards. One zero-length frame runs, then gui
        // messages and alice's told list are cleared, so each test sees only what it does itself.
        cards->Reset(false, "");
        cards->SetScrCoord(D3DXVECTOR2(0, 0), nullptr);
        cards->Entry("Case", nullptr);
        cardsFrame(0);
        gui.messages.clear();
        alice.told.clear();
    }
    CRoomBase::STATE cardsFrame(float dt = 0.02f) {
        // Input events are read before FrameMove, so a mouse position or button set just before is
        // seen in this same frame.
        input->readEvents();
        return cards->FrameMove(dt, false);
    }
    // A click takes two frames: one with the button down at the item's middle, then one after it
    // is released.
    void clickCards(const std::string& itemName) {
        CSpyItem& on = thumb(itemName);
        MacSetWindowMouse(midX(on), midY(on));
        MacSetMouseButtons(1);
        cardsFrame(0);
        MacSetMouseButtons(0);
        cardsFrame(0);
    }
    CSpyItem& thumb(const std::string& name) {
        CSpyItem* found = cards->GetItem(name);
        // Throws on an unknown name, so a missing item fails the test instead of being
        // dereferenced as null.
        if (found == nullptr) throw std::runtime_error("no item " + name);
        return *found;
    }
    // The three bytes after the room's own record.
    std::vector<unsigned char> recordTail() {
        SaveWriter out;
        cards->SaveSelf(nullptr, out);
        if (out.size() < 3) return {};
        return std::vector<unsigned char>(out.data() + out.size() - 3, out.data() + out.size());
    }

    std::unique_ptr<CInvCards> cards;
};

// Ticket is in group A, whose marker is hidden, so it stays hidden. Photo is in group B and shows
// at once. Either way the opening stamps the investigation name into the thumbnail's user data,
// adds exactly one clue flash and turns the clues flash on.
TEST_F(InvCardsTest, ACardShowsAtOnceOnlyWhenItsPageIsOpen) {
    const struct {
        const char* card;
        bool shownAtOnce;
    } cases[] = {{"Ticket", false}, {"Photo", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        enterCards();
        // The flash count is taken per case because enterCards does not reset it.
        const int flashes = gui.clueFlashes;
        EXPECT_TRUE(cards->OpenNewCard(c.card, "Case"));
        CSpyItem& icon = thumb(std::string("ICO_") + c.card);
        EXPECT_EQ(icon.GetUserData(), "Case");
        EXPECT_EQ(icon.IsVisible(), c.shownAtOnce);
        EXPECT_EQ(gui.clueFlashes, flashes + 1);
        EXPECT_TRUE(gui.flashClues);
        EXPECT_TRUE(cards->IsPresentCards());
        // Leaves the room so the next case's enterCards starts from a room that has been left.
        cards->Exit();
    }
}

TEST_F(InvCardsTest, ThePageButtonsShowTheOpenedCardsOfTheirPageAndCloseHidesThemAll) {
    enterCards();
    ASSERT_TRUE(cards->OpenNewCard("Ticket", "Case"));
    ASSERT_TRUE(cards->OpenNewCard("Photo", "Case"));
    CSpyItem& ticket = thumb("ICO_Ticket");
    CSpyItem& letter = thumb("ICO_Letter");
    CSpyItem& photo = thumb("ICO_Photo");
    // Ticket is opened but hidden, because page A's marker is hidden.
    ASSERT_FALSE(ticket.IsVisible());

    // SHOW_A shows only the opened cards of page A: Ticket becomes visible, Letter is not opened
    // yet, and Photo on page B is left alone.
    clickCards("SHOW_A");
    EXPECT_TRUE(ticket.IsVisible());
    EXPECT_FALSE(letter.IsVisible()) << "not opened yet";
    EXPECT_TRUE(photo.IsVisible()) << "another page is left as it is";

    // Opened later: the page's marker is still hidden, so it waits for the
    // button like the others.
    ASSERT_TRUE(cards->OpenNewCard("Letter", "Other"));
    // Letter was opened for the investigation "Other", not "Case", and the second SHOW_A still
    // shows it.
    EXPECT_FALSE(letter.IsVisible());
    clickCards("SHOW_A");
    EXPECT_TRUE(letter.IsVisible());

    // CLOSE_A hides every page-A card, opened or not, and leaves page B alone. The clicks also
    // keep the room playing and add no gui message.
    clickCards("CLOSE_A");
    EXPECT_FALSE(ticket.IsVisible());
    EXPECT_FALSE(letter.IsVisible());
    EXPECT_TRUE(photo.IsVisible());
    EXPECT_EQ(cards->GetState(), CRoomBase::kPlaying);
    EXPECT_TRUE(gui.messages.empty()) << "a page button is no bad click";

    // An empty page name touches nothing.
    cards->ShowCardsThumbs("", false);
    EXPECT_TRUE(photo.IsVisible());
}

// Umbrella has no thumbnail, and passing the thumbnail's own name is refused too; each of these
// logs one line. A room that was built but never reset refuses without logging. No refused case
// flashes the clues or leaves a card present.
TEST_F(InvCardsTest, ACardThatCannotBeOpenedIsRefused) {
    const struct {
        const char* what;
        bool entered;
        const char* card;
        size_t logged;
    } cases[] = {
        {"no thumbnail", true, "Umbrella", 1},
        {"the thumbnail's own name", true, "ICO_Ticket", 1},
        {"a room not reset yet", false, "Ticket", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.entered)
            enterCards();
        else
            cards = makeCards("Fresh", kItems);
        // The log is cleared per case, so each count covers only this case's call.
        log.clear();
        const int flashes = gui.clueFlashes;
        EXPECT_FALSE(cards->OpenNewCard(c.card, "Case"));
        EXPECT_EQ(
            log.count("CInvCards::OpenNewCard(). Not find thumbnail for card with name '" + std::string(c.card) + "'."),
            c.logged)
            << log.raw();
        EXPECT_EQ(gui.clueFlashes, flashes);
        EXPECT_FALSE(cards->IsPresentCards());
    }
}

TEST_F(InvCardsTest, TheCardPictureIsLookedForInTheImagesFolderThenTheLocalizedOne) {
    // Ticket exists in both folders, 8 wide in the images folder and 9 wide in the language one.
    // The result of 8 shows that the images folder is searched first. Letter exists only in the
    // language folder.
    writeCard("inv/Cards/Images/InvCards", "Ticket", 8, 6);
    writeCard("inv/Cards/Images/InvCards", "ICO_", 5, 5);
    writeCard("lang/Investigations/Case/Cards/InvCards", "Letter", 7, 3);
    writeCard("lang/Investigations/Case/Cards/InvCards", "Ticket", 9, 9);
    // Not in play yet: no picture.
    EXPECT_EQ(cards->GetInvCardImage("Ticket"), nullptr);
    enterCards();
    const struct {
        const char* name;
        int width;  // 0: none
    } cases[] = {
        {"Ticket", 8}, {"ICO_Ticket", 8}, {"ICO_", 5}, {"Letter", 7}, {"ICO_Letter", 7}, {"Photo", 0}, {"ICO_Photo", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<aImage> image = cards->GetInvCardImage(c.name);
        if (c.width == 0) {
            EXPECT_EQ(image, nullptr);
            continue;
        }
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->getWidth(), c.width);
        EXPECT_EQ(image.use_count(), 1) << "the room keeps no share of it";
    }
    // Each call makes its own picture.
    EXPECT_NE(cards->GetInvCardImage("Ticket"), cards->GetInvCardImage("Ticket"));
}

TEST_F(InvCardsTest, TwoCardsRoomsEachFindTheirOwnPictures) {
    // A second room, "Archive", is built from the same items, so both rooms have the same card
    // names in different folders.
    std::unique_ptr<CInvCards> other = makeCards("Archive", kItems);
    writeCard("inv/Cards/Images/InvCards", "Ticket", 8, 6);
    writeCard("inv/Archive/Images/InvCards", "Ticket", 3, 9);
    writeCard("lang/Investigations/Case/Archive/InvCards", "Letter", 7, 3);
    enterCards();
    // Reset alone, without Entry, is enough for this room to give pictures.
    other->Reset(false, "");
    const struct {
        CInvCards* room;
        const char* card;
        int width;
    } asks[] = {
        {cards.get(), "Ticket", 8}, {other.get(), "Ticket", 3}, {other.get(), "Letter", 7}, {cards.get(), "Letter", 0}};
    for (const auto& a : asks) {
        SCOPED_TRACE(std::string(a.room->GetName()) + " " + a.card);
        const std::shared_ptr<aImage> image = a.room->GetInvCardImage(a.card);
        if (a.width == 0) {
            EXPECT_EQ(image, nullptr);
        } else {
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->getWidth(), a.width);
        }
    }
}

TEST_F(InvCardsTest, ANextInvestigationTakesBackOnlyItsOwnCardsAndANewGameAllOfThem) {
    enterCards();
    ASSERT_TRUE(cards->OpenNewCard("Ticket", "A"));
    ASSERT_TRUE(cards->OpenNewCard("Letter", "B"));
    ASSERT_TRUE(cards->OpenNewCard("Photo", "B"));
    // SHOW_A makes Ticket visible, so the later checks can show that Reset leaves visibility
    // alone.
    clickCards("SHOW_A");
    cards->Exit();

    // Reset(true, "B") clears the user data only of cards opened for B. Ticket keeps "A", and
    // SHOW_A keeps its page letter.
    cards->Reset(true, "B");
    EXPECT_EQ(thumb("ICO_Ticket").GetUserData(), "A");
    EXPECT_EQ(thumb("ICO_Letter").GetUserData(), "");
    EXPECT_EQ(thumb("ICO_Photo").GetUserData(), "");
    EXPECT_EQ(thumb("SHOW_A").GetUserData(), "A") << "a page button is no card";
    EXPECT_TRUE(thumb("ICO_Ticket").IsVisible()) << "the room itself is not reset";
    EXPECT_EQ(cards->GetState(), CRoomBase::kReset);
    EXPECT_TRUE(cards->IsPresentCards());
    // Reset(true, ...) leaves the middle byte at 0, where Reset(false, ...) below sets it to 1.
    EXPECT_EQ(recordTail(), (std::vector<unsigned char>{0, 0, 1})) << "new card off";

    // The new-game reset clears Ticket's user data and hides it, so no card is present any more.
    cards->Reset(false, "A");
    EXPECT_EQ(thumb("ICO_Ticket").GetUserData(), "");
    EXPECT_FALSE(thumb("ICO_Ticket").IsVisible());
    EXPECT_FALSE(cards->IsPresentCards());
    EXPECT_EQ(recordTail(), (std::vector<unsigned char>{0, 1, 0}));
}

// Entry runs with no frames in between: it turns Clues off and Back on, stops the flash set by the
// card opened before, and sets the room playing. Exit turns Clues back on and returns the room to
// reset.
TEST_F(InvCardsTest, EnteringTurnsTheCluesButtonOffAndStopsItsFlashLeavingTurnsItOn) {
    cards->Reset(false, "");
    cards->SetScrCoord(D3DXVECTOR2(0, 0), nullptr);
    ASSERT_TRUE(cards->OpenNewCard("Ticket", "Case"));
    ASSERT_TRUE(gui.flashClues);
    cards->Entry("Case", nullptr);
    EXPECT_EQ(gui.buttons["Clues"], false);
    EXPECT_EQ(gui.buttons["Back"], true);
    EXPECT_FALSE(gui.flashClues);
    EXPECT_EQ(cards->GetState(), CRoomBase::kPlaying);
    cards->Exit();
    EXPECT_EQ(gui.buttons["Clues"], true);
    EXPECT_EQ(cards->GetState(), CRoomBase::kReset);

    // Left already: nothing is switched again.
    gui.buttons.clear();
    // The room is already in reset, so this second Exit touches no button.
    cards->Exit();
    EXPECT_TRUE(gui.buttons.empty());
}

// The steps run in order on one room, so each tail builds on the last. Reset gives 0,1,0. Opening
// a card sets the new-card and present flags: 1,1,1. Entry clears the new-card flag: 0,1,1. Exit
// clears the reset flag: 0,0,1.
TEST_F(InvCardsTest, TheRecordEndsWithNewCardResetFlagAndCardsPresent) {
    cards->Reset(false, "");
    const struct {
        const char* step;
        void (*run)(CInvCards&);
        std::vector<unsigned char> tail;
    } steps[] = {
        {"reset", [](CInvCards&) {}, {0, 1, 0}},
        {"card", [](CInvCards& r) { r.OpenNewCard("Ticket", "Case"); }, {1, 1, 1}},
        {"entry", [](CInvCards& r) { r.Entry("Case", nullptr); }, {0, 1, 1}},
        {"exit", [](CInvCards& r) { r.Exit(); }, {0, 0, 1}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.run(*cards);
        EXPECT_EQ(recordTail(), s.tail);
    }

    // Read back into a room after a new game.
    SaveWriter out;
    cards->SaveSelf(nullptr, out);
    const std::vector<unsigned char> saved(out.data(), out.data() + out.size());
    // A record saved by the room "Cards" is read into a separate room named "Fresh" that has only
    // just had its new-game reset.
    std::unique_ptr<CInvCards> fresh = makeCards("Fresh", kItems);
    fresh->Reset(false, "");
    ASSERT_FALSE(fresh->IsPresentCards());
    SaveReader in(saved.data(), saved.size());
    fresh->LoadSelf(nullptr, in);
    ASSERT_FALSE(in.failed()) << in.error();
    EXPECT_TRUE(fresh->IsPresentCards());
    SaveWriter again;
    fresh->SaveSelf(nullptr, again);
    // Saving again gives the very same bytes, so every field the record carries is read back.
    EXPECT_EQ(std::vector<unsigned char>(again.data(), again.data() + again.size()), saved);
}

TEST_F(InvCardsTest, AThumbnailClickPicksItAndPlacingItLeavesItInTheRoom) {
    enterCards();
    ASSERT_TRUE(cards->OpenNewCard("Photo", "Case"));
    CSpyItem& photo = thumb("ICO_Photo");
    ASSERT_TRUE(photo.IsVisible());
    // Clicking a visible thumbnail picks it. The room goes to picked, alice is told
    // "pick:ICO_Photo" exactly once, and the picked list is left empty.
    clickCards("ICO_Photo");
    EXPECT_EQ(cards->GetState(), CRoomBase::kPicked);
    EXPECT_EQ(cards->GetPickedItem(), &photo);
    EXPECT_EQ(alice.count("pick:ICO_Photo"), 1u);
    EXPECT_TRUE(cards->GetPickedISpyList().empty()) << "it does not fly";

    // Placing the picked card adds nothing to alice's inventory. The thumbnail stays visible in
    // the room with its user data, and is not marked as placed in an inventory.
    cards->PutPickedItemToInventory();
    EXPECT_EQ(cards->GetState(), CRoomBase::kPlaying);
    EXPECT_EQ(cards->GetPickedItem(), nullptr);
    EXPECT_EQ(alice.inventory.GetItemsCount(), 0u);
    EXPECT_FALSE(photo.IsPlaceInInventory());
    EXPECT_TRUE(photo.IsVisible());
    EXPECT_EQ(photo.GetUserData(), "Case");
    // Only a waiting thumbnail is placed.
    cards->PutPickedItemToInventory();
    EXPECT_EQ(cards->GetState(), CRoomBase::kPlaying);
}

}  // namespace
