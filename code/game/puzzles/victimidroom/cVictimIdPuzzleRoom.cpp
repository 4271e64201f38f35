/*
 * Builds the identification computer on the base screen: a missing-persons table of cells, a
 * fingerprint search driven by a timed progress bar, a message screen with one error button per
 * outcome, and a report that prints once the database and missing-persons ticks are both set.
 * AfterLoadInit finds the items, wires the bar's events and rebuilds the entry and message menus,
 * and DeleteRes drops them again. Each frame the bar advances first. Action turns a card dropped
 * on the scanner into a shown print, and the search then starts by itself. The room's record
 * follows the base's part. LoadSelf reads and checks the whole record before taking any of it.
 */
#include "game/puzzles/victimidroom/cVictimIdPuzzleRoom.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"
#include "game/resources/CResManager.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomPersonages.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "vorn/gui/EventArgs.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aLog.h"

namespace {

// The scanned print's item name, the name of the card looked for in the inventory and on the
// cursor, and the stem of the step prints FINGERPRINTS1 to FINGERPRINTS4.
constexpr const char* kCard = "FINGERPRINTS";
// With the unnumbered first print, a full room has 1 + 4 = 5 scanned prints.
constexpr int kPrintSteps = 4;
// The file prints are FINGERPRINTSR1 to FINGERPRINTSR12.
constexpr int kRandomPrints = 12;
// Put on the bar's GDI at each Reset.
constexpr uint32_t kBarColour = 0xFF00FF00;
// Where the report dropped onto the report screen lies.
constexpr short kReportDropX = 300;
constexpr short kReportDropY = 2;

// A time of the search: a number of seconds, 0 or more; anything else is
// logged and read as 0.
float SearchTime(aOptionsFile& options, const std::string& room, const char* key) {
    // Reads from the options' current section, so the caller must first move to "ProgressInfo".
    const std::string text = options.getFromCurrentSection(key);
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtof sets ERANGE on overflow but never clears errno, so a stale value would refuse a good
    // number.
    errno = 0;
    const float value = std::strtof(begin, &end);
    bool whole = end != begin && errno == 0;
    // Only blanks may follow the number: " 3 " reads 3, "2.5s" and "" read 0 and are logged, and
    // "-1" or "inf" fail the range test and read 0.
    for (const char* c = end; whole && c != nullptr && *c != '\0'; ++c)
        if (*c != ' ' && *c != '\t') whole = false;
    if (whole && std::isfinite(value) && value >= 0) return value;
    a_log("cVictimIdPuzzleRoom <%s>: [ProgressInfo] %s = \"%s\" is not a time in seconds; read as 0", room.c_str(), key,
          text.c_str());
    return 0;
}

}  // namespace

// Turns on the base room's solve button, which leads to ExecuteAllAccessibleActions.
cVictimIdPuzzleRoom::cVictimIdPuzzleRoom() { m_properties.m_solveButtonEnabled = true; }

cVictimIdPuzzleRoom::~cVictimIdPuzzleRoom() = default;

// ---- building

void cVictimIdPuzzleRoom::AfterLoadInit() {
    // Taken before the base call, so the choice rests on the state the room came in with.
    const bool builds = m_state == kQueued && m_res != nullptr && m_res->IsResourcesLoaded();
    cBaseVictimIdPuzzle::AfterLoadInit();
    if (!builds) return;

    int counter = 0;
    m_cells.Init(m_settings, "CellsManager", *this, counter);

    // Starts from empty lists so a room built again does not append the prints a second time.
    m_fingerPrints = FingerPrints();
    m_firstPrint = GetItem(kCard);
    // The list order (FINGERPRINTS, then 1 to 4) is the order the left events step through.
    if (m_firstPrint != nullptr) m_fingerPrints.prints.push_back(m_firstPrint);
    for (int i = 1; i <= kPrintSteps; ++i)
        if (CSpyItem* print = GetItem(kCard + itos(i))) m_fingerPrints.prints.push_back(print);
    for (int i = 1; i <= kRandomPrints; ++i)
        if (CSpyItem* print = GetItem("FINGERPRINTSR" + itos(i))) m_fingerPrints.randomPrints.push_back(print);
    // For example, a room lacking FINGERPRINTS3 keeps 4 prints and logs 1 of 5 missing; the search
    // just has one step fewer.
    if (m_fingerPrints.prints.size() != 1 + kPrintSteps || m_fingerPrints.randomPrints.size() != kRandomPrints)
        a_log(
            "cVictimIdPuzzleRoom <%s>: %zu of %d scanned prints and %zu of %d file prints are missing; they are "
            "left out",
            m_name.c_str(), 1 + kPrintSteps - m_fingerPrints.prints.size(), 1 + kPrintSteps,
            kRandomPrints - m_fingerPrints.randomPrints.size(), kRandomPrints);

    // A room built again after its resources were released sets its events
    // anew: added twice, each would fire twice a period.
    m_progress.ClearEvents();
    // Without this section the bar gets no end event and no times.
    if (m_settings.goSectionByName("ProgressInfo")) {
        // The end event shows the no-match message, and the right and left events swap the file
        // print and step the scanned print.
        m_progress.SetEndEnvent(GUI::Subscriber(&cVictimIdPuzzleRoom::HandleOnFingerPrintsProgressEnd, this));
        m_progress.Init(SearchTime(m_settings, m_name, "maintimer"));
        const float right = SearchTime(m_settings, m_name, "righttimer");
        const float left = SearchTime(m_settings, m_name, "lefttimer");
        m_progress.AddEvent(right, GUI::Subscriber(&cVictimIdPuzzleRoom::HandleOnFingerPrintsProgressRight, this));
        m_progress.AddEvent(left, GUI::Subscriber(&cVictimIdPuzzleRoom::HandleOnFingerPrintsProgressLeft, this));
    }

    m_searchFrame = GetItem("FINGERPRINTS_FIND");
    m_scannerButton = GetItem("BTN_ENTER_FINGERPRINTS");

    // The look-ups are not this computer's: inert grey copies stand in.
    _cMenu& entry = m_menus.entry;
    // Takes out the buttons held by the name and phone ticks, then adds grey items wired to
    // HandleEmpty, whose clicks are taken and do nothing.
    entry.DelButton(m_ticks.name.GetData());
    entry.DelButton(m_ticks.phone.GetData());
    entry.AddButton(GetItem("BTN_LOOKNAME_GRAYED"), GUI::Subscriber(&cVictimIdPuzzleRoom::HandleEmpty, this));
    entry.AddButton(GetItem("BTN_LOOKPHONE_GRAYED"), GUI::Subscriber(&cVictimIdPuzzleRoom::HandleEmpty, this));

    m_barArea = nullptr;
    // The bar draws into a fresh empty item at the slot's original place and size, not into the
    // slot itself.
    if (CSpyItem* slot = GetItem("FINGERPRINTS_PROGRESS")) {
        slot->Reset();
        m_barArea = m_items.CreateEmptyItem("_rect_item" + itos(1), m_name, slot->GetOrigCoord(), slot->GetWidth(),
                                            slot->GetHeight(), false);
        m_barArea->Reset();
    } else {
        a_log("cVictimIdPuzzleRoom <%s>: no \"FINGERPRINTS_PROGRESS\"; the search's bar draws nothing", m_name.c_str());
    }
    m_progress.SetRect(m_barArea, false);

    // Indexed by message state; the first slot holds no button.
    m_errorButtons = {nullptr, GetItem("ERR_NOT_ENOUGHT_INFO"), GetItem("ERR_NO_MISSING_PERSONS_MATCH"),
                      GetItem("ERR_NO_MATCH_IN_DB")};
    _cMenu& message = m_menus.message;
    // Rebuilt from scratch. The first button is the not-enough-info error item, which
    // SetMessageState swaps for the state's own, and the escape follows. Both close the message.
    message.Clear();
    const GUI::Subscriber onMessage(&cVictimIdPuzzleRoom::HandleOnMessage, this);
    message.AddButton(m_errorButtons[kNotEnoughInfo], onMessage, nullptr, m_clickSound, m_hoverSound);
    message.AddButton(m_escape, onMessage, nullptr, m_clickSound, m_hoverSound);
    // Tells SetMessageState whether the first button is an error item it may swap.
    m_messageHasErrorButton = m_errorButtons[kNotEnoughInfo] != nullptr;

    for (const auto& [item, what] : {std::pair{m_firstPrint, "\"FINGERPRINTS\" (the scanned print)"},
                                     std::pair{m_searchFrame, "\"FINGERPRINTS_FIND\" (the search frame)"},
                                     std::pair{m_scannerButton, "\"BTN_ENTER_FINGERPRINTS\" (the scanner)"}})
        if (item == nullptr) a_log("cVictimIdPuzzleRoom <%s>: no %s; it is skipped", m_name.c_str(), what);
    for (int state = kNotEnoughInfo; state <= kNoMatchInDb; ++state)
        if (m_errorButtons[state] == nullptr)
            a_log(
                "cVictimIdPuzzleRoom <%s>: the error button of message state %d is missing; the message screen "
                "keeps the button it shows",
                m_name.c_str(), state);

    // Sounds looked up by name in the room's resources.
    m_completeSound.Find(m_res, m_name, "pc_result_complete");
    m_failedSound.Find(m_res, m_name, "pc_result_failed");
    m_searchingSound.Find(m_res, m_name, "pc_searching_process");
}

void cVictimIdPuzzleRoom::DeleteRes() {
    // A room still in kConstructed or kWired has none of these items, so only the base is
    // released.
    const bool built = m_state != kConstructed && m_state != kWired;
    cBaseVictimIdPuzzle::DeleteRes();
    if (!built) return;
    m_cells.ClearCells();
    // Every pointer into the released items is cleared, the bar's rectangle included, so nothing
    // points at freed items.
    m_fingerPrints = FingerPrints();
    m_shownPrint = nullptr;
    m_randomPrint = nullptr;
    m_searchFrame = nullptr;
    m_scannerButton = nullptr;
    m_firstPrint = nullptr;
    m_barArea = nullptr;
    m_progress.SetRect(nullptr, false);
    m_errorButtons = {};
    m_messageHasErrorButton = false;
}

void cVictimIdPuzzleRoom::Reset() {
    // Does nothing before the room is built.
    if (!HasBeenBuilt(m_state)) return;
    // The search restarts from the first scanned print, with no file print shown.
    m_shownPrint = m_firstPrint;
    m_randomPrint = nullptr;
    cBaseVictimIdPuzzle::Reset();
    m_cells.ResetSelection();
    m_cells.Hide();
    m_progress.Reset();
    m_progress.GetGDI().SetColor(kBarColour);
    ShowEnterMainMenu();
}

// ---- the frame

CRoomBase::STATE cVictimIdPuzzleRoom::FrameMove(float dt, bool paused) {
    // Advances the bar before the base frame, so a print swap or the end fires within this frame.
    m_progress.Update(dt);
    return cBaseVictimIdPuzzle::FrameMove(dt, paused);
}

void cVictimIdPuzzleRoom::Render() {
    cBaseVictimIdPuzzle::Render();
    m_progress.Render();
}

void cVictimIdPuzzleRoom::Action(float) {
    m_cells.Update();
    // Taken before the drop, so the start below fires only in the frame the print first shows.
    const bool wasShown = Shown(m_shownPrint);
    const aInputServer* input = aInputServer::GetInstance();
    const bool clicked = input != nullptr && input->isMouseButtonDownNow(0);
    // The drop counts only while the cursor holds the card over some item other than the escape,
    // the database menu is open, the scanner is shown (or absent) and the left button goes down
    // this frame.
    if (m_cursorItem != nullptr && compare(m_cursorItem->GetName(), kCard) && m_mouseOverItem != nullptr &&
        m_mouseOverItem != m_escape && m_menus.database.IsVisible() &&
        (m_scannerButton == nullptr || m_scannerButton->IsVisible()) && clicked) {
        // The card leaves the cursor and the scanner gives way to the print and its search frame.
        SetItemOnCursor(nullptr, nullptr, nullptr);
        Show(m_scannerButton, false);
        Show(m_shownPrint, true);
        Show(m_searchFrame, true);
    }
    // The search starts by itself in the frame the card is scanned.
    if (!wasShown && Shown(m_shownPrint) && !m_ticks.database()) OnCheckIDinDBReturn();
}

void cVictimIdPuzzleRoom::ActionWithItemOnCursor(float dt) {
    cBaseVictimIdPuzzle::ActionWithItemOnCursor(dt);
    // Dropping the report while the report menu is open puts it back into the scene at the drop
    // point, not the inventory.
    if (m_report == nullptr || m_cursorItem != m_report || !m_menus.report.IsVisible()) return;
    m_report->SetPlaceInInventory(false);
    m_report->SetVisible(true);
    m_report->SetCoord(kReportDropX, kReportDropY);
    SetItemOnCursor(nullptr, nullptr, nullptr);
}

// ---- the message screen

void cVictimIdPuzzleRoom::SetMessageState(MESSAGE_STATE state) {
    m_messageState = state;
    // The state is kept even out of range, but only the three error states change a button.
    if (state < kNotEnoughInfo || state > kNoMatchInDb) return;
    CSpyItem* button = m_errorButtons[state];
    // A missing error button leaves the one shown; without any, the first
    // button is the escape, which must stay.
    if (button == nullptr || !m_messageHasErrorButton) return;
    m_menus.message.ChangeButtonItem(nullptr, button, nullptr);
}

bool cVictimIdPuzzleRoom::HandleOnMessage(const GUI::EventArgs&) {
    // Only the not-enough-info and no-match states hide the message menu themselves before the
    // report menu returns.
    if (m_messageState == kNotEnoughInfo || m_messageState == kNoMatchInDb) m_menus.message.Hide();
    ShowMainMenu();
    return true;
}

bool cVictimIdPuzzleRoom::HandleEmpty(const GUI::EventArgs&) { return true; }

// ---- the name

void cVictimIdPuzzleRoom::OnEnterName() {
    // Confirming a name ticks the step and shows the edit-box message, and the player stays on the
    // report menu.
    m_completeSound.Play();
    ShowMessage("MSG_EditboxDisabled");
    m_ticks.nameEntered = true;
    ShowMainMenu();
}

void cVictimIdPuzzleRoom::OnEnterNameReturn() {
    // The name step counts as taken even though the name leads nowhere: the message screen shows
    // not enough info.
    m_ticks.nameEntered = true;
    SetMessageState(kNotEnoughInfo);
    m_editBox.Hide();
    m_menus.name.Hide();
    m_menus.message.Show();
}

void cVictimIdPuzzleRoom::OnEditboxDisabled() {
    m_ticks.nameEntered = true;
    ShowMessage("MSG_EditboxDisabled");
}

void cVictimIdPuzzleRoom::OnEnterNameEscape() {
    m_menus.name.Hide();
    m_editBox.Hide();
    ShowMainMenu();
}

// ---- the missing persons

void cVictimIdPuzzleRoom::OnEnterPhDescr() {
    // Leaves the report menu for the missing-persons table and its cells.
    m_menus.report.Hide();
    OnCheckMissing();
}

void cVictimIdPuzzleRoom::OnCheckMissing() {
    m_menus.missingPersons.Show();
    m_cells.Show();
}

void cVictimIdPuzzleRoom::CheckMissingHide() {
    m_menus.missingPersons.Hide();
    m_cells.Hide();
}

void cVictimIdPuzzleRoom::OnCheckMissingReturn() {
    // A wrong table leaves the player on it with a message and the failed sound, and the tick
    // unchanged.
    if (!m_cells.CheckAnswer()) {
        ShowMessage("MSG_WRONGPHYSTABLE");
        m_failedSound.Play();
        return;
    }
    // A right table sets the tick and replaces the table and report with the no-match message.
    m_ticks.missingPersons = true;
    SetMessageState(kNoMissingPersonsMatch);
    ShowMessage("MSG_NOMISSINGPERSONMTD");
    CheckMissingHide();
    m_menus.report.Hide();
    m_menus.message.Show();
    m_completeSound.Play();
}

void cVictimIdPuzzleRoom::OnCheckMissingEscape() { ShowMainMenu(); }

// ---- the database

void cVictimIdPuzzleRoom::OnCheckIDinDB() {
    m_menus.report.Hide();
    m_menus.database.Show();
    m_progress.Show();
    // Once the search has run, reopening shows its results as left (print, frame, last file print)
    // instead of the scanner.
    if (m_ticks.database()) {
        Show(m_shownPrint, true);
        Show(m_searchFrame, true);
        Show(m_randomPrint, true);
        return;
    }
    // Without the card in the inventory the menu still opens, with a message saying so.
    Show(m_scannerButton, true);
    CInventory* inventory = CurrentInventory();
    if (inventory == nullptr || !inventory->IsItemExist(kCard)) ShowMessage("MSG_NOFINGERPRINTS");
}

void cVictimIdPuzzleRoom::CheckIDinDBHide() {
    Show(m_shownPrint, false);
    Show(m_searchFrame, false);
    Show(m_randomPrint, false);
    Show(m_scannerButton, false);
    m_progress.Hide();
    m_menus.database.Hide();
}

void cVictimIdPuzzleRoom::OnCheckIDinDBReturn() {
    // While the search runs, return and escape are ignored, so it can neither restart nor be left.
    if (m_progress.Running()) return;
    // The scanned print must be on show, which happens only by dropping the card in Action.
    if (!Shown(m_shownPrint) || m_fingerPrints.prints.empty()) {
        m_failedSound.Play();
        return;
    }
    Show(m_scannerButton, false);
    Show(m_shownPrint, false);
    // Every search starts at the first print; the left events step it on from there.
    m_shownPrint = m_fingerPrints.prints.front();
    Show(m_shownPrint, true);
    // The tick is set as the search starts, so OnCheckIDinDB later shows results rather than the
    // scanner.
    m_ticks.database = true;
    m_progress.Show();
    m_progress.Start();
    m_searchingSound.Play();
    m_completeSound.Play();
}

void cVictimIdPuzzleRoom::OnCheckIDinDBEscape() {
    if (m_progress.Running()) return;
    CheckIDinDBHide();
    ShowMainMenu();
}

bool cVictimIdPuzzleRoom::HandleOnFingerPrintsProgressRight(const GUI::EventArgs&) {
    const auto& prints = m_fingerPrints.randomPrints;
    if (prints.empty()) return true;
    Show(m_randomPrint, false);
    // A random file print replaces the one shown, tilted by a small random angle.
    m_randomPrint = prints[a_rand(static_cast<unsigned>(prints.size()))];
    m_randomPrint->SetRotate(a_randf(-0.1f, 0.1f));
    m_randomPrint->SetVisible(true);
    return true;
}

bool cVictimIdPuzzleRoom::HandleOnFingerPrintsProgressLeft(const GUI::EventArgs&) {
    const auto& prints = m_fingerPrints.prints;
    // Steps one print along: with 5 prints, four left events bring prints[0] to prints[4]. A
    // fifth, or a shown print not in the list, changes nothing.
    for (size_t i = 0; i + 1 < prints.size(); ++i) {
        if (prints[i] != m_shownPrint) continue;
        prints[i]->SetVisible(false);
        m_shownPrint = prints[i + 1];
        m_shownPrint->SetVisible(true);
        break;
    }
    return true;
}

bool cVictimIdPuzzleRoom::HandleOnFingerPrintsProgressEnd(const GUI::EventArgs&) {
    SetMessageState(kNoMatchInDb);
    ShowMessage("MSG_NOMATCHFOUNDINDB");
    CheckIDinDBHide();
    m_menus.report.Hide();
    m_menus.message.Show();
    // When the table is still undone, a second message points the player to it.
    if (!m_ticks.missingPersons()) ShowMessage("MSG_NOFILLPHYSTABLE");
    return true;
}

// ---- the report

void cVictimIdPuzzleRoom::ShowMainMenu() {
    // Returning to the report menu prints the report by itself once both ticks are set.
    if (m_ticks.database() && m_ticks.missingPersons() && !m_done) OnPrintReport();
    cBaseVictimIdPuzzle::ShowMainMenu();
}

void cVictimIdPuzzleRoom::OnPrintReport() {
    // The report needs the database and missing-persons ticks and may be printed once; anything
    // else only plays the failed sound.
    if (!m_ticks.database() || !m_ticks.missingPersons() || m_done) {
        m_failedSound.Play();
        return;
    }
    // The name step stays as the player left it: a tick says a step was
    // taken, and the report needs no name.
    m_ticks.victimId = true;
    m_done = true;
    // A report already in the inventory, or none at all, still marks the room done but is not
    // shown again.
    if (m_report == nullptr || m_report->IsPlaceInInventory()) return;
    m_report->SetVisible(true);
    m_completeSound.Play();
}

void cVictimIdPuzzleRoom::HideAll() {
    cBaseVictimIdPuzzle::HideAll();
    CheckMissingHide();
    CheckIDinDBHide();
}

void cVictimIdPuzzleRoom::ExecuteAllAccessibleActions() {
    // The skip runs only while no search runs and the player holds the card or has done the
    // search. It sets all three ticks, prints the report, closes every sub-screen and returns to
    // the entry menu.
    if (m_progress.Running() || !(HoldsCard() || m_ticks.database())) return;
    m_ticks.nameEntered = true;
    m_ticks.database = true;
    m_ticks.missingPersons = true;
    OnPrintReport();
    m_menus.name.Hide();
    m_menus.message.Hide();
    m_editBox.Hide();
    CheckIDinDBHide();
    CheckMissingHide();
    ShowEnterMainMenu();
    // The printed report, taken as the walk takes a quest item that shows.
    CRoomBase::ExecuteAllAccessibleActions();
}

// ---- helpers

bool cVictimIdPuzzleRoom::Shown(const CSpyItem* item) { return item != nullptr && item->IsVisible(); }

void cVictimIdPuzzleRoom::Show(CSpyItem* item, bool visible) {
    if (item != nullptr) item->SetVisible(visible);
}

bool cVictimIdPuzzleRoom::HoldsCard() {
    CInventory* inventory = CurrentInventory();
    return inventory != nullptr && inventory->IsItemExist(kCard);
}

// ---- the record

bool cVictimIdPuzzleRoom::ReadRecord(SaveReader& in, Record& record) {
    // Read into a local so `record` changes only when the whole record reads.
    Record read;
    // The room's own part, handed to the shape search as the rest of the record, so it also
    // decides the menus' button counts.
    const auto bureau = [&read](SaveReader& at) {
        return cCellsManager::ReadRecord(at, read.cells) && GetValue(at, read.shownPrint) &&
               GetValue(at, read.randomPrint) && GetValue(at, read.searchFrame) && GetValue(at, read.scannerButton) &&
               cProgressBar::ReadRecord(at, read.bar);
    };
    if (!cBaseVictimIdPuzzle::ReadRecordOfAnyShape(in, kButtonsPerMenu, read.base, bureau)) return false;
    record = std::move(read);
    return true;
}

// Writes in the order ReadRecord reads: base, cells, shown print, file print, search frame,
// scanner, bar.
void cVictimIdPuzzleRoom::SaveSelf(SaveLoadSystem* system, SaveWriter& out) {
    cBaseVictimIdPuzzle::SaveSelf(system, out);
    const cItemsSaver saver(m_rooms);
    m_cells.SaveSelf(out, saver);
    saver.PutValue(out, m_shownPrint);
    saver.PutValue(out, m_randomPrint);
    saver.PutValue(out, m_searchFrame);
    saver.PutValue(out, m_scannerButton);
    m_progress.SaveSelf(out, saver);
}

bool cVictimIdPuzzleRoom::CheckRecord(const Record& record, SaveReader& in) const {
    if (!CheckBaseRecord(record.base, in)) return false;
    const cItemsLoader loader(m_rooms);
    if (!m_cells.CheckRecord(record.cells, loader, in)) return false;
    const auto refuse = [&in](const std::string& why) {
        in.fail(why);
        return false;
    };
    const CSpyItem* shown = loader.Find(record.shownPrint);
    const CSpyItem* random = loader.Find(record.randomPrint);
    const auto& prints = m_fingerPrints.prints;
    const auto& randoms = m_fingerPrints.randomPrints;
    // The shown print must be one of the scanned prints, or name none in a room without a first
    // print. A file print may name none or one of the file prints.
    const bool shownFits = std::find(prints.begin(), prints.end(), shown) != prints.end() ||
                           (record.shownPrint.empty() && m_firstPrint == nullptr);
    const bool randomFits =
        record.randomPrint.empty() || std::find(randoms.begin(), randoms.end(), random) != randoms.end();
    const auto own = [](const CSpyItem* item) { return item != nullptr ? item->GetFullName() : std::string(); };
    if (!shownFits) return refuse("it shows a print that is not one of the scanned prints");
    if (!randomFits) return refuse("it shows a file print that is not one of the file prints");
    // Frame, scanner and bar item must name the room's own items, with "" standing for one the
    // room lacks.
    if (record.searchFrame != own(m_searchFrame) || record.scannerButton != own(m_scannerButton) ||
        record.bar.item != own(m_barArea))
        return refuse("it names a search frame, scanner or bar that is not the room's own");
    return true;
}

void cVictimIdPuzzleRoom::LoadSelf(SaveLoadSystem* system, SaveReader& in) {
    LoadRecord<Record>(
        system, in, "the identification computer's",
        [](SaveReader& at, Record& record) { return ReadRecord(at, record); },
        [this](const Record& record, SaveReader& at) { return CheckRecord(record, at); },
        [this](const Record& record, SaveReader& at) {
            // Search frame and scanner are not taken: the check has already found them equal to
            // the room's own.
            const cItemsLoader loader(m_rooms);
            TakeBaseRecord(record.base, at);
            m_cells.TakeRecord(record.cells, loader, at);
            m_shownPrint = loader.Find(record.shownPrint);
            m_randomPrint = loader.Find(record.randomPrint);
            m_progress.TakeRecord(record.bar, loader, at);
        });
}
