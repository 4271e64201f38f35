/*
 * Runs the clues room: card thumbnails grouped into pages, page buttons that show or hide a page,
 * and full card pictures loaded from disk on request. A card counts as opened while its
 * thumbnail's user data is non-empty. OpenNewCard writes the investigation's name there,
 * ShowCardsThumbs shows only such thumbnails, and Reset clears the marks of one investigation or
 * resets the whole room. A pressed quest thumbnail goes through the base pick, and
 * PutPickedItemToInventory then returns the room to play without moving the thumbnail. Three flags
 * are saved after the base record.
 */
#include "game/rooms/CInvCards.h"

#include "device/d3d8types.h"
#include "game/rooms/CRoomGui.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "game/scene/CSpyItem.h"
#include "vorn/file/aFileServer.h"
#include "vorn/gfx/aImage.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aLog.h"

namespace {

constexpr const char* kThumbPrefix = "ICO_";
constexpr const char* kOpenedSuffix = "_OPENED";
constexpr const char* kCloseButtonPrefix = "CLOSE";
constexpr const char* kCardsFolder = "InvCards/";
constexpr const char* kCardExtension = ".jng";

// The folder of a file name, with its closing separator (or the assign's
// colon); "" for a bare name.
std::string folderOf(const std::string& file) {
    // Example: "data/rooms/cards.ini" gives "data/rooms/", "DATA:cards.ini" gives "DATA:", and
    // "cards.ini" gives "".
    const size_t end = file.find_last_of("/\\:");
    return end == std::string::npos ? std::string() : file.substr(0, end + 1);
}

bool fileExists(const std::string& name) {
    const aFileServer* files = aFileServer::instance();
    // Without a file server, no file is reported as present.
    return files != nullptr && files->fileExists(name, true);
}

}  // namespace

CInvCards::CInvCards() { m_properties.m_inventoryEnabled = false; }

void CInvCards::LoadSelf(SaveLoadSystem* system, SaveReader& in) {
    CRoomBase::LoadSelf(system, in);
    bool newCard = false;
    bool resetFlag = false;
    bool cardsPresent = false;
    // All three flags are read before any of them is assigned, so a record cut short leaves every
    // flag as it was.
    if (!GetValue(in, newCard) || !GetValue(in, resetFlag) || !GetValue(in, cardsPresent)) return;
    m_newCard = newCard;
    m_resetFlag = resetFlag;
    m_cardsPresent = cardsPresent;
}

void CInvCards::SaveSelf(SaveLoadSystem* system, SaveWriter& out) {
    CRoomBase::SaveSelf(system, out);
    // Written in the same order that LoadSelf reads them.
    PutValue(out, m_newCard);
    PutValue(out, m_resetFlag);
    PutValue(out, m_cardsPresent);
}

void CInvCards::Entry(const std::string& investigationName, CSpyItem* entryItem) {
    if (!IsWorkState() && m_state != kReset) return;
    CRoomBase::Entry(investigationName, entryItem);
    if (m_gui != nullptr) {
        m_gui->EnableCluesButton(false);
        m_gui->EnableBackButton(true);
        m_gui->SetFlashInvCardsButton(false);
    }
    m_newCard = false;
}

void CInvCards::Exit() {
    if (!IsWorkState()) return;
    CRoomBase::Exit();
    if (m_gui != nullptr) m_gui->EnableCluesButton(true);
    // Only Exit clears the reset flag that a new-game Reset sets.
    m_resetFlag = false;
}

void CInvCards::PutPickedItemToInventory() {
    if (m_state != kPicked) return;
    // The picked pointer is dropped and play resumes; the thumbnail is not moved into any
    // inventory.
    m_pickedItem = nullptr;
    m_state = kPlaying;
}

void CInvCards::ActionWithoutItemOnCursor(float dt) {
    const aInputServer* input = aInputServer::GetInstance();
    CSpyItem* item = m_mouseOverItem;
    if (item != nullptr && input != nullptr && input->isMouseButtonDownNow(0) && !item->IsLocked()) {
        // The investigation sees the picked thumbnail next frame and shows
        // its card.
        if (item->IsQuestItem() && ActionPickItem(item, false)) return;
        // Also reached when a quest thumbnail's pick fails.
        if (item->OnMouseClick()) {
            // 5 is the length of "CLOSE". For example, "CLOSE_P1" hides the page named in its user
            // data, while "P1_BTN" shows it.
            const bool show = item->GetName().compare(0, 5, kCloseButtonPrefix) != 0;
            ShowCardsThumbs(item->GetUserData(), show);
            OnChangePersonage();
            return;
        }
    }
    CRoomBase::ActionWithoutItemOnCursor(dt);
}

void CInvCards::Reset(bool nextInvestigation, const std::string& investigationName) {
    // Until the room has been reset once, both kinds of reset are ignored.
    if (m_state == kConstructed || m_state == kWired || m_state == kQueued) return;
    m_newCard = false;
    if (!nextInvestigation) {
        CRoomBase::Reset();
        m_resetFlag = true;
        m_cardsPresent = false;
        return;
    }
    // The investigation is played again: its cards are to be found anew,
    // while those of the others stay collected.
    for (m_items.Begin(); !m_items.IsEndOfMap(); m_items.Next()) {
        CSpyItem* item = m_items.GetCurrItem();
        // Example: when "Case2" is replayed, thumbnails marked "Case2" become unopened and those
        // marked "Case1" keep their mark. Visibility is left unchanged here.
        if (item->IsQuestItem() && item->GetUserData() == investigationName) item->SetUserData("");
    }
}

bool CInvCards::OpenNewCard(const std::string& cardName, const std::string& investigationName) {
    if (!IsWorkState() && m_state != kReset) return false;
    CSpyItem* thumb = FindThumbForCard(cardName);
    if (thumb == nullptr) {
        a_log("%s Not find thumbnail for card with name '%s'.", "CInvCards::OpenNewCard().", cardName.c_str());
        return false;
    }
    // Example: a thumbnail in group "P1" is shown at once only when an item "P1_OPENED" exists and
    // is visible.
    thumb->SetUserData(investigationName);
    // A page left open shows its new card at once; a closed one shows it
    // with the others the next time its button is pressed.
    if (CSpyItem* marker = m_items.GetItem(thumb->GetGroupName() + kOpenedSuffix);
        marker != nullptr && marker->IsVisible())
        thumb->SetVisible(true);
    // Opening the same card again flashes the button and sets the flags again.
    if (m_gui != nullptr) m_gui->SetFlashInvCardsButton(true);
    m_newCard = true;
    m_cardsPresent = true;
    return true;
}

void CInvCards::ShowCardsThumbs(const std::string& page, bool show) {
    if (page.empty()) return;
    for (m_items.Begin(); !m_items.IsEndOfMap(); m_items.Next()) {
        // Showing reveals only the opened items of the group; hiding hides all of them, opened or
        // not.
        CSpyItem* item = m_items.GetCurrItem();
        if (item->GetGroupName() == page) item->SetVisible(show && !item->GetUserData().empty());
    }
}

// Example: the card "knife" is looked up as "ICO_knife".
CSpyItem* CInvCards::FindThumbForCard(const std::string& cardName) { return m_items.FindItem(kThumbPrefix + cardName); }

void CInvCards::FormCardFolders() {
    // The folders are formed once, on first use, so image lists changed later are not followed.
    if (m_cardFoldersFormed) return;
    m_cardFolder = folderOf(GetImageList()) + kCardsFolder;
    m_localizedCardFolder = folderOf(GetLocalizedImageList()) + kCardsFolder;
    m_cardFoldersFormed = true;
}

std::shared_ptr<aImage> CInvCards::GetInvCardImage(const std::string& cardName) {
    if (!IsWorkState() && m_state != kReset) return nullptr;
    const std::string prefix = kThumbPrefix;
    // The prefix is stripped only when something follows it: "ICO_knife" and "knife" both give
    // "knife.jng", while a bare "ICO_" gives "ICO_.jng".
    const bool thumbName = cardName.size() > prefix.size() && cardName.compare(0, prefix.size(), prefix) == 0;
    const std::string file = (thumbName ? cardName.substr(prefix.size()) : cardName) + kCardExtension;
    FormCardFolders();
    // The room's own folder is tried before the localized one, and the first folder holding the
    // file wins; each call makes a new image, and nothing is cached.
    for (const std::string* folder : {&m_cardFolder, &m_localizedCardFolder})
        if (fileExists(*folder + file))
            return std::make_shared<aImage>(*folder + file, D3DFMT_A4R4G4B4, D3DFMT_A8R8G8B8);
    return nullptr;
}
