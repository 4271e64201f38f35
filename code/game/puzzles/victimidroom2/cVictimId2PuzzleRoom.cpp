/*
 * Runs the records computer's victim identification: it builds the screens from the room's
 * settings, lets the name and missing-persons steps work only once the keys are held, matches the
 * typed name and wins the room. AfterLoadInit reads the accepted names, the key item and the
 * report, then rewires the menus so that only the name step and the result screen lead anywhere. A
 * matching name sets the name tick, and the next ShowMainMenu routes to OnPrintReport, whose
 * OnGameWin marks the room done. A saved record is read in one of the menu shapes, then checked
 * and taken by the base.
 */
#include "game/puzzles/victimidroom2/cVictimId2PuzzleRoom.h"

#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/resources/CResManager.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomPersonages.h"
#include "game/rooms/CRoomsManager.h"
#include "game/save/SaveReader.h"
#include "game/scene/CSpyItem.h"
#include "vorn/gui/EventArgs.h"
#include "vorn/kernel/aLog.h"
#include "vorn/locale/aLocaleServer.h"

// Solve is offered, but ExecuteAllAccessibleActions still does nothing until the keys are held and
// while the room is done.
cVictimId2PuzzleRoom::cVictimId2PuzzleRoom() { m_properties.m_solveButtonEnabled = true; }

cVictimId2PuzzleRoom::~cVictimId2PuzzleRoom() = default;

// ---- building

void cVictimId2PuzzleRoom::AfterLoadInit() {
    // Taken before the base call so the test sees the state as it was on entry; the settings below
    // are read only when the room was queued with its resources loaded.
    const bool builds = m_state == kQueued && m_res != nullptr && m_res->IsResourcesLoaded();
    cBaseVictimIdPuzzle::AfterLoadInit();
    if (!builds) return;

    // Cleared first so that a later build does not add to the names left by an earlier one.
    m_names.clear();
    if (m_settings.goSectionByName("editbox")) m_settings.getListFromCurrentSection(&m_names, "name");
    if (m_names.empty())
        a_log("cVictimId2PuzzleRoom <%s>: no accepted name ([editbox] name); no typed name matches", m_name.c_str());

    m_keyItemName.clear();
    if (m_settings.goSectionByName("Inventory")) m_keyItemName = m_settings.getFromCurrentSection("item");

    if (m_settings.goSectionByName("WinInfo")) {
        const std::string report = m_settings.getFromCurrentSection("Report");
        // An empty name skips the lookup and leaves no report, which OnGameWin and
        // IsHeldAtItsCentre then pass over.
        m_report = report.empty() ? nullptr : GetItem(report);
        if (m_report == nullptr)
            a_log("cVictimId2PuzzleRoom <%s>: [WinInfo] Report = \"%s\" names no item; no report is shown",
                  m_name.c_str(), report.c_str());
        _cMenu& result = m_menus.missingPersons;
        result.m_background = GetItem(m_settings.getFromCurrentSection("TestBack"));
        result.AddItem(GetItem("PROFILE_TITLE"));
        // With WinInfo the result screen loses its submit button, which gives the one-button
        // result menu of kButtonsPerMenuWithWinInfo.
        result.DelButton(m_submit);
    }

    // The look-ups and the database are not this computer's.
    const GUI::Subscriber empty(&cVictimId2PuzzleRoom::HandleEmpty, this);
    // The name and phone look-ups are swapped for grey copies whose handler only returns true, so
    // a click on them is taken and does nothing.
    m_menus.entry.DelButton(m_ticks.name.GetData());
    m_menus.entry.DelButton(m_ticks.phone.GetData());
    m_menus.entry.AddButton(GetItem("BTN_LOOKNAME_GRAYED"), empty);
    m_menus.entry.AddButton(GetItem("BTN_LOOKPHONE_GRAYED"), empty);
    m_menus.report.DelButton(m_ticks.database.GetData());
    m_menus.report.AddButton(GetItem("BTN_CHECK_ID_DATA_BASE_GRAYED"), empty);

    _cMenu& message = m_menus.message;
    // The message menu is rebuilt from nothing; both of its buttons, the escape one too, go back
    // to an empty name field through HandleOnMessageEnterName.
    message.Clear();
    const GUI::Subscriber back(&cVictimId2PuzzleRoom::HandleOnMessageEnterName, this);
    message.AddButton(GetItem("PERSON_NOT_FOUND"), back, nullptr, m_clickSound, m_hoverSound);
    message.AddButton(m_escape, back, nullptr, m_clickSound, m_hoverSound);

    m_completeSound.Find(m_res, m_name, "pc_result_complete");
    m_failedSound.Find(m_res, m_name, "pc_result_failed");
}

void cVictimId2PuzzleRoom::Reset() {
    cBaseVictimIdPuzzle::Reset();
    ShowEnterMainMenu();
}

// ---- the keys

bool cVictimId2PuzzleRoom::IsKeysFound() {
    if (m_keyItemName.empty()) {
        // The managers log a missing room or item.
        CRoomBase* net = m_rooms != nullptr ? m_rooms->GetRoom(kNetRoom) : nullptr;
        CSpyItem* keys = net != nullptr ? net->GetItem(kNetKeys) : nullptr;
        return keys != nullptr && keys->IsPlaceInInventory();
    }
    CInventory* inventory = CurrentInventory();
    return inventory != nullptr && inventory->IsItemExist(m_keyItemName);
}

// ---- the name

void cVictimId2PuzzleRoom::ShowEditBoxDlg() {
    m_menus.report.Hide();
    m_menus.name.Show();
    // Each search starts from an empty field: an earlier try left in it
    // would run into the next one, and fill the field up.
    m_editBox.SetText("");
    m_editBox.Show();
}

void cVictimId2PuzzleRoom::OnEnterName() {
    if (IsKeysFound()) ShowEditBoxDlg();
}

void cVictimId2PuzzleRoom::OnEnterNameReturn() {
    // An empty list would let any text, the empty one too, match.
    const bool match = !m_names.empty() && CheckStrings({m_editBox.GetText()}, m_names);
    if (match) {
        m_ticks.nameEntered = true;
        m_editBox.Hide();
        m_menus.name.Hide();
        m_menus.missingPersons.Show();
        m_completeSound.Play();
        return;
    }
    m_failedSound.Play();
    // A wrong name first tries the room's own text; no locale server, no such string or an empty
    // one falls back to the person-not-found screen.
    const aLocaleServer* locale = m_res != nullptr ? m_res->GetLocaleServer() : nullptr;
    const std::wstring* text = locale != nullptr ? locale->isStringExist("MSG_ENTERWRONGNAME", m_name) : nullptr;
    if (text != nullptr && !text->empty()) {
        // The search stays open for the next try, in an empty field.
        ShowMessage("MSG_ENTERWRONGNAME");
        m_editBox.SetText("");
        return;
    }
    m_editBox.Hide();
    m_menus.name.Hide();
    m_menus.message.Show();
}

bool cVictimId2PuzzleRoom::HandleOnMessageEnterName(const GUI::EventArgs&) {
    m_menus.message.Hide();
    ShowEditBoxDlg();
    return true;
}

bool cVictimId2PuzzleRoom::HandleEmpty(const GUI::EventArgs&) { return true; }

void cVictimId2PuzzleRoom::OnEnterNameEscape() {
    m_menus.name.Hide();
    m_editBox.Hide();
    ShowMainMenu();
}

void cVictimId2PuzzleRoom::OnEditboxDisabled() {
    m_ticks.nameEntered = true;
    ShowMessage("MSG_EditboxDisabled");
}

// ---- the result screen and the report

void cVictimId2PuzzleRoom::OnCheckMissingReturn() {
    m_menus.missingPersons.Hide();
    ShowMainMenu();
}

void cVictimId2PuzzleRoom::OnCheckMissingEscape() { OnCheckMissingReturn(); }

void cVictimId2PuzzleRoom::OnEnterPhDescr() {
    if (!IsKeysFound()) return;
    m_ticks.missingPersons = true;
    ShowMainMenu();
    m_completeSound.Play();
}

void cVictimId2PuzzleRoom::ShowMainMenu() {
    // The missing-persons step stays as the player left it: a tick says a
    // step was taken, and the name alone identifies the victim.
    if (m_ticks.nameEntered() && !m_done) {
        OnPrintReport();
        return;
    }
    cBaseVictimIdPuzzle::ShowMainMenu();
}

void cVictimId2PuzzleRoom::OnPrintReport() {
    // Also reached from the report button; before a name is entered, or once the room is won, it
    // only plays the failed sound.
    if (!m_ticks.nameEntered() || m_done) {
        m_failedSound.Play();
        return;
    }
    m_ticks.victimId = true;
    OnGameWin();
    ShowMainMenu();
    m_completeSound.Play();
}

void cVictimId2PuzzleRoom::OnGameWin() {
    m_done = true;
    m_ticks.victimId = true;
    m_ticks.nameEntered = true;
    if (m_report != nullptr) {
        m_report->SetVisible(true);
        m_items.MoveToFrontItem(m_report->GetName());
    }
    // The key item leaves the inventory and, when it is held on the cursor, the cursor too, so it
    // is not carried on after the win.
    if (CInventory* inventory = CurrentInventory(); inventory != nullptr && !m_keyItemName.empty())
        inventory->PopItem(m_keyItemName);
    if (m_cursorItem != nullptr && !m_keyItemName.empty() && m_cursorItem->IsNameEqual(m_keyItemName))
        SetItemOnCursor(nullptr, nullptr, nullptr);
}

bool cVictimId2PuzzleRoom::IsHeldAtItsCentre(const CSpyItem* item) const {
    return item != nullptr && (item == m_report || (!m_keyItemName.empty() && item->IsNameEqual(m_keyItemName)));
}

void cVictimId2PuzzleRoom::ExecuteAllAccessibleActions() {
    // Solve needs the same keys as the buttons and does nothing once the room is done.
    if (!IsKeysFound() || m_done) return;
    // Solve takes every step.
    m_ticks.missingPersons = true;
    OnGameWin();
    m_menus.missingPersons.Hide();
    m_menus.name.Hide();
    m_editBox.Hide();
    ShowEnterMainMenu();
    // The printed identification, taken as the walk takes a quest item that
    // shows.
    CRoomBase::ExecuteAllAccessibleActions();
}

// ---- the record

bool cVictimId2PuzzleRoom::ReadRecord(SaveReader& in, cBaseVictimIdPuzzle::Record& record) {
    // Each exact shape is tried on a copy of the reader and kept only when it reads to the end, so
    // the real reader moves on only with the shape that fits.
    for (const auto* buttons : {&kButtonsPerMenuWithWinInfo, &kButtonsPerMenu}) {
        SaveReader probe = in;
        if (cBaseVictimIdPuzzle::ReadRecord(probe, *buttons, record) && probe.atEnd()) {
            in = probe;
            return true;
        }
    }
    // A data tree without one of the buttons gives another shape still.
    if (!cBaseVictimIdPuzzle::ReadRecordOfAnyShape(in, kButtonsPerMenu, record, [](SaveReader&) { return true; }))
        return false;
    // This shape reads on the real reader itself, so leftover bytes fail it with their count.
    if (in.atEnd()) return true;
    in.fail(std::to_string(in.remaining()) + " bytes after the identification computer's part");
    return false;
}

void cVictimId2PuzzleRoom::LoadSelf(SaveLoadSystem* system, SaveReader& in) {
    // Read, then checked against the base's record as built, then taken; the room adds no fields
    // of its own.
    LoadRecord<cBaseVictimIdPuzzle::Record>(
        system, in, "the records computer's",
        [](SaveReader& at, cBaseVictimIdPuzzle::Record& record) { return ReadRecord(at, record); },
        [this](const cBaseVictimIdPuzzle::Record& record, SaveReader& at) { return CheckBaseRecord(record, at); },
        [this](const cBaseVictimIdPuzzle::Record& record, SaveReader& at) { TakeBaseRecord(record, at); });
}
