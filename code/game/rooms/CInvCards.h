#pragma once

#include <memory>
#include <string>

#include "game/rooms/CRoomBase.h"

class aImage;
class CSpyItem;

// The clues room: the cards the player collects, one thumbnail item per
// card, grouped in pages. Its items.ini names them:
//
//   ICO_<card>       the card's thumbnail, a quest item; its Group is its page
//   <page>_OPENED    the page's open marker: while it is visible, a card of
//                    that page shows as soon as it is opened
//   any item whose UserData names a page is that page's button; one whose
//   name begins with "CLOSE" hides the page instead of showing it
//
// A card is opened by writing the investigation's name into its thumbnail's
// user data, so the marks travel in the items' own records and the room
// keeps collecting cards from one investigation to the next. The full
// picture of a card is "<card>.jng" in the folder "InvCards/" beside the
// room's image list, else beside its localized image list.
class CInvCards : public CRoomBase {
public:
    // The personage's inventory is covered in the cards room.
    CInvCards();

    static std::string GetClassStaticName() { return "InvCards"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    // The room's record, then new card, reset flag and cards present, one
    // byte each.
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;

    // The side panel's Clues button is off while the player is in here.
    void Entry(const std::string& investigationName, CSpyItem* entryItem) override;
    void Exit() override;
    // The card of a picked thumbnail has been shown by the investigation:
    // the thumbnail stays where it is.
    void PutPickedItemToInventory() override;
    // A thumbnail is picked (the investigation shows its card); a page
    // button shows or hides its page; anything else takes the usual road.
    void ActionWithoutItemOnCursor(float dt) override;

    // A new investigation (true) takes back only the cards opened in the
    // named one, which is being played again; a new game (false) resets the
    // whole room.
    virtual void Reset(bool nextInvestigation, const std::string& investigationName);

    // Marks the card as opened in that investigation and calls the player to
    // the Clues button; false when the room is not in play or has no
    // thumbnail for the card (logged).
    virtual bool OpenNewCard(const std::string& cardName, const std::string& investigationName);
    // Shows the opened cards of the page (hides every card of it); nothing
    // for an empty page.
    void ShowCardsThumbs(const std::string& page, bool show);
    // The thumbnail of the card, or null (nothing logged).
    CSpyItem* FindThumbForCard(const std::string& cardName);
    // The card's full picture, made afresh for its holders; null when the
    // room is not in play or neither folder has the file. A thumbnail's name
    // ("ICO_" and the card) finds the card's picture too.
    virtual std::shared_ptr<aImage> GetInvCardImage(const std::string& cardName);
    // A card has been opened since the last new game.
    virtual bool IsPresentCards() const { return m_cardsPresent; }

private:
    // Each cards room looks into its own folders: two rooms in one process
    // (a test's, or a second room loaded later) must not share them.
    void FormCardFolders();

    bool m_newCard = false;
    bool m_resetFlag = false;
    bool m_cardsPresent = false;
    bool m_cardFoldersFormed = false;
    std::string m_cardFolder;
    std::string m_localizedCardFolder;
};
