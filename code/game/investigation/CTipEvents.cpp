#include "game/investigation/CTipEvents.h"

#include "game/hud/CPlayGameGui.h"
#include "game/investigation/CInvestigation.h"
#include "game/investigation/CPersonage.h"
#include "game/investigation/CPersonagesManager.h"
#include "game/profiles/Profile.h"
#include "game/rooms/CEvidenceBox.h"
#include "game/rooms/CGlobalMap.h"
#include "game/rooms/CInvCards.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomBase.h"
#include "game/save/SaveValues.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyItemManager.h"

CTipEvents::CTipEvents() : SaveLoadEntity(kEntityName) {}

void CTipEvents::OneTimeInit(CPlayGameGui* gui, CInvestigation* investigation) {
    this->gui = gui;
    this->investigation = investigation;
    initialised = true;
}

void CTipEvents::Reset() { personagesHelpShown = false; }

bool CTipEvents::Offer(const std::string& tip, int x, int y) { return gui->ShowToolTip(tip, x, y, std::wstring()); }

bool CTipEvents::CheckForShowHint_Investigation(float dt) {
    if (!initialised || gui == nullptr || investigation == nullptr || Profile::Current.showTips == 0) return false;
    CRoomBase* room = investigation->GetCurrentRoom();
    if (room == nullptr) {
        // Between rooms nothing is due, and the crab room is left.
        crabTipWait = 0;
        return false;
    }
    const std::string& roomName = room->GetName();
    const std::string roomClass = room->GetClassName();
    CPersonagesManager* personages = investigation->GetPersonagesManager();
    CPersonage* personage = personages != nullptr ? personages->GetCurrent() : nullptr;
    CInventory* inventory = personage != nullptr ? &personage->GetInventory() : nullptr;

    // The map of the first investigation.
    if (investigation->GetName() == Content::kTutorialInvestigation && roomClass == CGlobalMap::GetClassStaticName() &&
        Offer("start_inv"))
        return true;

    // The help page about the personages, once a game, when the personage
    // it introduces first plays.
    if (!personagesHelpShown && personage != nullptr && personage->GetName() == Content::kHelpPersonage) {
        gui->GetPanel().Enable(false);
        gui->GetHelpPers().Show();
        personagesHelpShown = true;
        return true;
    }

    // The clues room: its help once a card is open; before that a tip that
    // says so, after which the help would explain cards the player skipped.
    if (roomClass == CInvCards::GetClassStaticName()) {
        const CInvCards* cards = dynamic_cast<const CInvCards*>(room);
        if (cards != nullptr && cards->IsPresentCards()) {
            if (Offer(cluesHelpTip)) return true;
        } else {
            // Leaves the panel enabled: the player may go on to the cards.
            CTipManager& tips = gui->GetTipManager();
            if (tips.ShowTip(notCluesTip, -1, -1, std::wstring())) {
                tips.SetTipEnabled(cluesHelpTip, false);
                return true;
            }
        }
    }

    if (roomClass == CEvidenceBox::GetClassStaticName() && Offer("evidences_help")) return true;

    if (room->IsEnableHintsBtn())
        for (const char* tip : {"room_task", "inv_task", "use_hints"})
            if (Offer(tip)) return true;

    // The crab puzzle's close-up with something to use in it: the photo of
    // the symbols is already there when the puzzle opens.
    if (roomName == Content::kCrabPuzzleZoom && inventory != nullptr) {
        const size_t needed = inventory->IsItemExist(Content::kCrabPuzzleStartItem) ? 2 : 1;
        if (inventory->GetItemsCount() >= needed && Offer("inventory")) return true;
    }

    // Lingering in the crab room with its task done: the puzzle is the way on.
    if (roomName == Content::kCrabRoom && personage != nullptr && personage->GetName() == Content::kCrabPersonage &&
        personage->CheckRoomTaskCompleted(Content::kCrabRoom)) {
        crabTipWait += dt;
        if (crabTipWait >= Content::kCrabTipDelay && Offer("crab_puzzle")) return true;
    } else {
        crabTipWait = 0;
    }

    if (gui->GetPanel().GetState() == CDialogRorAzirPanel::STATE_HINTS_DISABLED) {
        if (room->IsEnableSolveBtn() && Offer("click_disabled_hints")) return true;
        if ((roomClass == CEvidenceBox::GetClassStaticName() || roomClass == CInvCards::GetClassStaticName() ||
             roomClass == CGlobalMap::GetClassStaticName()) &&
            Offer("click_hints_on_map"))
            return true;
    }

    // The identification computer with its window open and the report in
    // hand: the tip points at the report.
    if (roomClass == Content::kVictimIdClass && inventory != nullptr) {
        const CSpyItem* window = room->GetSpyItemManager().FindItem(Content::kReportWindowItem);
        const CSpyItem* report = inventory->GetItem(Content::kReportItem);
        if (window != nullptr && window->IsVisible() && report != nullptr) {
            const D3DXVECTOR2 at = report->GetCoord();
            if (Offer("id_report_view", static_cast<int>(at.x) + Content::kReportTipDx,
                      static_cast<int>(at.y) + Content::kReportTipDy))
                return true;
        }
    }

    if (roomClass == Content::kChineseBoxClass && Offer("inventory2")) return true;
    if (roomName == Content::kOrphanageRoom && Offer("inventory3")) return true;
    return false;
}

void CTipEvents::SaveSelf(SaveLoadSystem*, SaveWriter& out) { PutValue(out, personagesHelpShown); }

void CTipEvents::LoadSelf(SaveLoadSystem*, SaveReader& in) {
    bool shown = false;
    if (GetValue(in, shown)) personagesHelpShown = shown;
}
