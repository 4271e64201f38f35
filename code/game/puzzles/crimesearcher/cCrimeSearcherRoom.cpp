/*
 * Runs the police computer's two look-ups on top of the victim-identification base. AfterLoadInit
 * rewires the base's menus once. Each look-up button opens the name menu in name or phone mode,
 * and OnProgressEnd compares the edit box's text with the room's answers. A match fills the result
 * field or calls OnWin1 to OnWin3; each then tries to take a paper away, which TryOutPaper1 and
 * TryOutPaper2 do only once every look-up tied to that paper is found. The found flags, the two
 * ticks and IsMode2 together decide whether the phone button takes clicks, and ShowEnterMainMenu
 * rechecks that each time the entry menu returns. The found flags, the phone mode and the result
 * field's name are saved after the base's part, and they are taken on load only after CheckRecord
 * accepts them.
 */
#include "game/puzzles/crimesearcher/cCrimeSearcherRoom.h"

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
#include "vorn/locale/aLocaleServer.h"

namespace {

// Every answer AfterLoadInit checks for when the room is built; the name look-up tries the first
// three, as kNameKeys, in order.
const char* const kAnswerKeys[] = {"TRUE_NAME1",  "TRUE_NAME2",  "TRUE_NAME3",
                                   "TRUE_PHONE1", "TRUE_PHONE2", "TRUE_PHONE3"};
const char* const kNameKeys[] = {"TRUE_NAME1", "TRUE_NAME2", "TRUE_NAME3"};

}  // namespace

cCrimeSearcherRoom::cCrimeSearcherRoom() { m_properties.m_solveButtonEnabled = true; }

cCrimeSearcherRoom::~cCrimeSearcherRoom() = default;

// ---- building

void cCrimeSearcherRoom::AfterLoadInit() {
    // Judged before the base's call, which may change the state: the wiring below follows only a
    // call that found the room queued with its resources loaded.
    const bool builds = m_state == kQueued && m_res != nullptr && m_res->IsResourcesLoaded();
    cBaseVictimIdPuzzle::AfterLoadInit();
    if (!builds) return;

    _cMenu& message = m_menus.message;
    // The message menu has no background of its own, and both its buttons lead back to the entry
    // menu.
    message.m_background = nullptr;
    const GUI::Subscriber back(&cCrimeSearcherRoom::HandleOnBack, this);
    message.AddButton(GetItem("PERSON_NOT_FOUND"), back, nullptr, m_clickSound, m_hoverSound);
    message.AddButton(m_escape, back, nullptr, m_clickSound, m_hoverSound);

    // The missing-persons menu serves as the profile screen.
    _cMenu& profile = m_menus.missingPersons;
    profile.ClearItems();
    profile.Clear();
    profile.m_background = GetItem("PROFILE_TITLE");
    profile.AddItem(GetItem("MESSAGE"));
    profile.AddItem(GetItem("ANSWERDLG"));
    profile.AddButton(m_escape, back, nullptr, m_clickSound, m_hoverSound);

    m_resultField = GetItem("FIND_DLG");

    // The victim identification is not this computer's: a grey copy stands
    // in its place, so its tick never sets here.
    m_menus.entry.DelButton(m_ticks.victimId.GetData());
    // HandleEmpty does nothing and returns true, so a click on the grey copy is taken without
    // effect.
    m_menus.entry.AddButton(GetItem("BTN_VICTIMID_GRAYED"), GUI::Subscriber(&cCrimeSearcherRoom::HandleEmpty, this));

    m_nameCaption = GetItem("CAPT_ENTER_NAME");
    m_phoneCaption = GetItem("CAPT_ENTER_PHONE");
    m_phone1 = GetItem("PHONE1");
    m_twoNumbers = GetItem("TWO_NUMBERS");
    m_movieDetector = GetItem("MOVIE_DETECTOR");
    // Played by OnSucces after every Return or Submit, whether the text matched or not.
    m_completeSound.Find(m_res, m_name, "pc_result_complete");

    // A missing answer would otherwise be matched by an empty input.
    for (const char* key : kAnswerKeys)
        if (Answer(key).empty())
            a_log(
                "cCrimeSearcherRoom <%s>: the answer \"%s\" is missing from the room's text or empty; it matches "
                "nothing",
                m_name.c_str(), key);
}

void cCrimeSearcherRoom::Reset() {
    // Only a built room resets. All three ticks and all found flags are cleared, so both papers'
    // look-ups start over, and the entry menu is rebuilt with its buttons rechecked.
    if (!HasBeenBuilt(m_state)) return;
    cBaseVictimIdPuzzle::Reset();
    m_ticks.victimId = false;
    m_ticks.name = false;
    m_ticks.phone = false;
    m_phone1Found = false;
    m_phone2Found = false;
    m_phone3Found = false;
    m_phoneMode = false;
    ShowEnterMainMenu();
}

void cCrimeSearcherRoom::Entry(const std::string& investigationName, CSpyItem* entryItem) {
    cBaseVictimIdPuzzle::Entry(investigationName, entryItem);
    // The edit box is enabled again on every entry.
    m_editBox.SetEnabled(true);
    // Back with the second paper while its numbers are not both found: the
    // phone button takes clicks again.
    CInventory* inventory = CurrentInventory();
    if (inventory != nullptr && inventory->IsItemExist(mPaper2Name) && !(m_phone2Found && m_phone3Found) &&
        m_ticks.phone()) {
        m_ticks.phone = false;
        ShowEnterMainMenu();
    }
}

// ---- the look-ups

void cCrimeSearcherRoom::OnLookName() {
    HideAll();
    m_menus.name.m_background = m_nameCaption;
    SetResultText(L"");
    m_editBox.Show();
    m_editBox.SetText("");
    m_menus.name.Show();
    // Tells OnProgressEnd which answers the next Return compares with; it is also part of the
    // saved record.
    m_phoneMode = false;
}

void cCrimeSearcherRoom::OnLookPhone() {
    HideAll();
    // The same name menu as the name look-up; only its caption differs.
    m_menus.name.m_background = m_phoneCaption;
    SetResultText(L"");
    m_editBox.Show();
    m_menus.name.Show();
    m_editBox.SetText("");
    m_phoneMode = true;
}

void cCrimeSearcherRoom::OnEnterNameReturn() {
    // The comparison runs first; the complete sound then plays on any outcome.
    OnProgressEnd();
    OnSucces();
}

void cCrimeSearcherRoom::OnEnterNameEscape() { ShowEnterMainMenu(); }

void cCrimeSearcherRoom::ShowEnterMainMenu() {
    // The first number ticks the phone look-up; with the second paper at
    // hand its numbers are left to look up, so the button must answer.
    CInventory* inventory = CurrentInventory();
    const bool paperHeld = (inventory != nullptr && inventory->IsItemExist(mPaper2Name)) || CursorHolds(mPaper2Name);
    // Example: the first number is found (tick set), the second paper is in the inventory, and
    // only the second number is found. The tick clears and the button answers. Once the third
    // number is found too, TryOutPaper2 sets the tick again and takes the paper away.
    if (m_ticks.phone() && paperHeld && !(m_phone2Found && m_phone3Found)) m_ticks.phone = false;
    cBaseVictimIdPuzzle::ShowEnterMainMenu();
}

void cCrimeSearcherRoom::OnSucces() {
    m_completeSound.Play();
}

void cCrimeSearcherRoom::OnProgressEnd() {
    // The edit box gives narrow text, which is widened for the exact comparison with the wide
    // answers.
    const std::wstring typed = StringToWString(m_editBox.GetText());
    bool found = false;
    if (m_phoneMode) {
        // The first number is tried on every Return, even once found; OnWin1 then only shows the
        // profile again.
        if (Matches(typed, "TRUE_PHONE1")) {
            OnWin1();
            found = true;
        }
        // The further numbers count only after the first is found and while the second stage is
        // open; typed earlier, they fall through to the not-found screen.
        if (m_phone1Found && IsMode2()) {
            if (Matches(typed, "TRUE_PHONE2")) {
                OnWin2();
                found = true;
            } else if (Matches(typed, "TRUE_PHONE3")) {
                OnWin3();
                found = true;
            }
        }
    } else {
        // Any of the three names gives the same record; the loop stops at the first that matches.
        for (const char* key : kNameKeys) {
            if (!Matches(typed, key)) continue;
            ShowMessage("MSG_ABOUTNAME");
            std::wstring record;
            for (int i = 1; i <= kNameResLines; ++i) {
                // Each line is its number followed by that line's text, so the third line is "3"
                // followed by the text of "NameRes3".
                const std::string number = itos(i);
                record += StringToWString(number) + m_res->GetString("NameRes" + number, m_name) + L'\n';
            }
            SetResultText(record);
            m_ticks.name = true;
            // The first paper leaves only if the first number is found as well.
            TryOutPaper1();
            found = true;
            break;
        }
    }
    if (!found) {
        // Nothing matched: the person-not-found message menu shows, and its buttons return to the
        // entry menu.
        HideAll();
        m_menus.message.Show();
    }
}

void cCrimeSearcherRoom::OnWin1() {
    ShowMessage("MSG_ABOUTPHONE");
    HideAll();
    m_menus.missingPersons.Show();
    // The profile shows on every match; the tick, the PHONE1 item and the first paper's removal
    // happen only on the first.
    if (m_phone1Found) return;
    m_phone1Found = true;
    // The number's own tick: the name is ticked by its own search alone.
    m_ticks.phone = true;
    if (m_phone1 != nullptr) m_phone1->SetVisible(true);
    TryOutPaper1();
}

void cCrimeSearcherRoom::OnWin2() {
    // Has no effect outside the second stage, whoever calls it.
    if (!IsMode2()) return;
    SetResultText(m_res->GetString("MSG_PHONE2INFO", m_name));
    ShowMessage("MSG_ABOUTPHONE2");
    if (m_phone2Found) return;
    m_phone2Found = true;
    TryOutPaper2();
}

void cCrimeSearcherRoom::OnWin3() {
    if (!IsMode2()) return;
    SetResultText(m_res->GetString("MSG_PHONE3INFO", m_name));
    const bool detectorShown = m_movieDetector != nullptr && m_movieDetector->IsVisible();
    // While MOVIE_DETECTOR shows, the fourth line takes the place of the third number's line.
    ShowMessage(detectorShown ? "MSG_ABOUTPHONE4" : "MSG_ABOUTPHONE3");
    if (m_phone3Found) return;
    m_phone3Found = true;
    TryOutPaper2();
}

bool cCrimeSearcherRoom::IsMode2() {
    CInventory* inventory = CurrentInventory();
    if (inventory != nullptr && inventory->IsItemExist(mPaper2Name)) return true;
    if (CursorHolds(mPaper2Name)) return true;
    // This last case keeps the stage open after TryOutPaper2 has taken the paper, so OnWin2 and
    // OnWin3 still answer with their lines.
    return m_ticks.phone() && m_phone2Found && m_phone3Found;
}

void cCrimeSearcherRoom::TryOutPaper1() {
    if (!m_ticks.name() || !m_phone1Found) return;
    if (CInventory* inventory = CurrentInventory()) inventory->PopItem(mPaper1Name);
    // The paper may be held on the cursor instead of in the inventory, so both places are emptied
    // of it.
    ClearCursorOf(mPaper1Name);
}

void cCrimeSearcherRoom::TryOutPaper2() {
    if (!m_phone2Found || !m_phone3Found) return;
    if (m_twoNumbers != nullptr) m_twoNumbers->SetVisible(true);
    if (CInventory* inventory = CurrentInventory()) inventory->PopItem(mPaper2Name);
    ClearCursorOf(mPaper2Name);
    // Set again here because ShowEnterMainMenu clears the tick while the second paper is held and
    // its numbers are not both found.
    m_ticks.phone = true;
}

// ---- the cursor and Solve

void cCrimeSearcherRoom::SetItemOnCursor(CSpyItem* item, CSpyItem* shownItem, const D3DXVECTOR2* offset) {
    if (item != nullptr && (item->IsNameEqual(mPaper1Name) || item->IsNameEqual(mPaper2Name))) {
        // Either paper shows as itself, with no offset, whatever shown item and offset the caller
        // passed.
        cBaseVictimIdPuzzle::SetItemOnCursor(item, item, nullptr);
        return;
    }
    cBaseVictimIdPuzzle::SetItemOnCursor(item, shownItem, offset);
}

void cCrimeSearcherRoom::ExecuteAllAccessibleActions() {
    // Every look-up still open, in the order the player has to make them,
    // whatever papers are held: the name and the note's number first (the
    // page's numbers are refused before that number), the note taken with
    // them; then, with the page at hand, its two numbers. A look-up made
    // already is not made again: its lines are not said twice.
    m_ticks.name = true;
    if (!m_phone1Found) OnWin1();
    TryOutPaper1();
    if (IsMode2()) {
        if (!m_phone2Found) OnWin2();
        if (!m_phone3Found) OnWin3();
    }
    // Shown after the look-ups, so the entry menu's buttons reflect the ticks just set; then the
    // base's own actions run.
    ShowEnterMainMenu();
    CRoomBase::ExecuteAllAccessibleActions();
}

// ---- a look-up button that takes no click

const char* cCrimeSearcherRoom::WhyLocked(const CSpyItem* button) const {
    // Only a locked button gets a reason, and only while the entry menu shows; in every other case
    // null is returned and the click goes on as usual.
    if (button == nullptr || !button->IsLocked() || !m_menus.entry.IsVisible()) return nullptr;
    if (button == m_ticks.name.GetData() && m_ticks.name()) return kNameDone;
    if (button == m_ticks.phone.GetData() && m_ticks.phone())
        return m_phone2Found && m_phone3Found ? kNumbersDone : kNumberWaits;
    return nullptr;
}

void cCrimeSearcherRoom::ActionWithoutItemOnCursor(float dt) {
    // Judged before the click is handled: what it shows may lock a button
    // under the mouse that was not locked when it was pressed.
    const aInputServer* input = aInputServer::GetInstance();
    const bool clicked = input != nullptr && input->isMouseButtonDownNow(0);
    const char* why = clicked ? WhyLocked(m_mouseOverItem) : nullptr;
    cBaseVictimIdPuzzle::ActionWithoutItemOnCursor(dt);
    if (why != nullptr) ShowMessage(why);
}

bool cCrimeSearcherRoom::HandleOnBack(const GUI::EventArgs&) {
    ShowEnterMainMenu();
    return true;
}

bool cCrimeSearcherRoom::HandleEmpty(const GUI::EventArgs&) { return true; }

// ---- helpers

std::wstring cCrimeSearcherRoom::Answer(const std::string& key) const {
    const aLocaleServer* locale = m_res != nullptr ? m_res->GetLocaleServer() : nullptr;
    // No locale server or no such string gives the empty text, which Matches never accepts.
    const std::wstring* text = locale != nullptr ? locale->isStringExist(key, m_name) : nullptr;
    return text != nullptr ? *text : std::wstring();
}

bool cCrimeSearcherRoom::Matches(const std::wstring& typed, const std::string& key) const {
    const std::wstring answer = Answer(key);
    return !answer.empty() && typed == answer;
}

void cCrimeSearcherRoom::SetResultText(const std::wstring& text) {
    if (m_resultField != nullptr) m_resultField->SetText(text);
}

bool cCrimeSearcherRoom::CursorHolds(const char* name) const {
    return m_cursorItem != nullptr && m_cursorItem->IsNameEqual(name);
}

void cCrimeSearcherRoom::ClearCursorOf(const char* name) {
    // Null drops the cursor's item through this room's own SetItemOnCursor.
    if (CursorHolds(name)) SetItemOnCursor(nullptr, nullptr, nullptr);
}

// ---- the record

bool cCrimeSearcherRoom::ReadRecord(SaveReader& in, Record& record) {
    // Read into a local record and moved out only on success, so a failed read leaves the caller's
    // record untouched.
    Record read;
    const auto searcher = [&read](SaveReader& at) {
        // The searcher's own fields, in the order SaveSelf writes them.
        return GetValue(at, read.resultField) && GetValue(at, read.phone1Found) && GetValue(at, read.phone2Found) &&
               GetValue(at, read.phone3Found) && GetValue(at, read.phoneMode);
    };
    if (!cBaseVictimIdPuzzle::ReadRecordOfAnyShape(in, kButtonsPerMenu, read.base, searcher)) return false;
    record = std::move(read);
    return true;
}

void cCrimeSearcherRoom::SaveSelf(SaveLoadSystem* system, SaveWriter& out) {
    cBaseVictimIdPuzzle::SaveSelf(system, out);
    const cItemsSaver saver(m_rooms);
    // The same order as ReadRecord's lambda reads them: result field, the three found flags, phone
    // mode. Changing one side needs the other changed too.
    saver.PutValue(out, m_resultField);
    saver.PutValue(out, m_phone1Found);
    saver.PutValue(out, m_phone2Found);
    saver.PutValue(out, m_phone3Found);
    saver.PutValue(out, m_phoneMode);
}

bool cCrimeSearcherRoom::CheckRecord(const Record& record, SaveReader& in) const {
    if (!CheckBaseRecord(record.base, in)) return false;
    // The results are written into the field the room was built with.
    const CSpyItem* field = m_items.FindItem("FIND_DLG");
    // A room built without FIND_DLG expects an empty name here.
    if (record.resultField != (field != nullptr ? field->GetFullName() : std::string())) {
        in.fail("it names a result field not the room's");
        return false;
    }
    return true;
}

void cCrimeSearcherRoom::LoadSelf(SaveLoadSystem* system, SaveReader& in) {
    LoadRecord<Record>(
        system, in, "the crime-database searcher's", [](SaveReader& at, Record& record) { return ReadRecord(at, record); },
        [this](const Record& record, SaveReader& at) { return CheckRecord(record, at); },
        [this](const Record& record, SaveReader& at) {
            TakeBaseRecord(record.base, at);
            // The result field is not taken from the record: CheckRecord has already required it
            // to name the room's own FIND_DLG.
            m_phone1Found = record.phone1Found;
            m_phone2Found = record.phone2Found;
            m_phone3Found = record.phone3Found;
            m_phoneMode = record.phoneMode;
        });
}
