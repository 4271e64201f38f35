/*
 * The police computer's screen: after a load it finds its room items and builds six menus, six
 * ticks and a name box from them, then drives them each frame. A click reaches a menu, whose
 * button calls a Handle method, which runs its step; here only the victim-ID and main-escape steps
 * move between the entry and report menus, and the others do nothing. The frame updates and draws
 * the box along with the room. The record saves every item reference by full name in one fixed
 * order; a load reads it, checks it against the screen as built, and only then takes it.
 */
#include "game/puzzles/victimid/cBaseVictimIdPuzzle.h"

#include <vector>

#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"
#include "game/resources/CResManager.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyItemManager.h"
#include "vorn/gui/EventArgs.h"

namespace {

// The caret of the box; the text item keeps its own colour.
constexpr uint32_t kCaretColour = 0xFF000000;

}  // namespace

cBaseVictimIdPuzzle::cBaseVictimIdPuzzle() { m_properties.m_solveButtonEnabled = true; }

cBaseVictimIdPuzzle::~cBaseVictimIdPuzzle() = default;

// ---- building

void cBaseVictimIdPuzzle::AfterLoadInit() {
    // Nothing is built unless the state and resources call for it; in that case the screen keeps
    // whatever items it already holds.
    if (!IsTimeToBuild(m_state, m_res)) return;
    // A room built again after its resources were released starts from
    // empty menus: the items of the earlier build went with them.
    DropScreenItems();
    CRoomBase::AfterLoadInit();

    m_submit = GetItem("SUBMIT");
    m_escape = GetItem("ESCAPE");

    // Each button is looked up before its tick.
    auto init = [this](Tick& tick, const char* button, const char* item) {
        CSpyItem* data = GetItem(button);
        // The tick's mark is the item and its button is the data; the menus below wire that data
        // as a clickable button, and each tick starts unset at a build.
        tick.Init(GetItem(item), data, false);
    };
    // The first three ticks belong to the entry menu and the last three to the report menu, as the
    // AddItem and button calls below show.
    init(m_ticks.victimId, "BTN_VICTIMID", "CHECK_VICKID");
    init(m_ticks.name, "BTN_LOOKNAME", "CHECK_LUN");
    init(m_ticks.phone, "BTN_LOOKPHONE", "CHECK_LUPN");
    init(m_ticks.nameEntered, "BTN_ENTER_NAME", "CHECK_EN");
    init(m_ticks.database, "BTN_CHECK_ID_DATA_BASE", "CHECK_CIDB");
    init(m_ticks.missingPersons, "BTN_CHECK_MISSING_PERSONS", "CHECK_CMP");

    // The sounds are set before the button lambda runs, because it reads these members at each
    // call and passes them to every button.
    m_clickSound = GetSound("pc_button_mouseclick");
    m_hoverSound = GetSound("pc_button_mouseover");

    // Each button binds a member handler of this room, with the click and hover sounds.
    auto button = [this](_cMenu& menu, CSpyItem* item, bool (cBaseVictimIdPuzzle::*handler)(const GUI::EventArgs&)) {
        menu.AddButton(item, GUI::Subscriber(handler, this), nullptr, m_clickSound, m_hoverSound);
    };

    // The entry menu holds its caption, the three tick marks, and one button on each tick's data
    // item.
    _cMenu& entry = m_menus.entry;
    entry.AddItem(GetItem("CAPTION_CRIME_COMPUTER"));
    entry.AddItem(m_ticks.victimId.GetItem());
    entry.AddItem(m_ticks.name.GetItem());
    entry.AddItem(m_ticks.phone.GetItem());
    button(entry, m_ticks.victimId.GetData(), &cBaseVictimIdPuzzle::HandleOnVictimID);
    button(entry, m_ticks.name.GetData(), &cBaseVictimIdPuzzle::HandleOnLookName);
    button(entry, m_ticks.phone.GetData(), &cBaseVictimIdPuzzle::HandleOnLookPhone);

    _cMenu& report = m_menus.report;
    report.AddItem(GetItem("CAPTION_VICTIMIDREPORT"));
    report.AddItem(m_ticks.nameEntered.GetItem());
    report.AddItem(m_ticks.database.GetItem());
    report.AddItem(m_ticks.missingPersons.GetItem());
    button(report, m_ticks.nameEntered.GetData(), &cBaseVictimIdPuzzle::HandleOnEnterName);
    button(report, m_ticks.missingPersons.GetData(), &cBaseVictimIdPuzzle::HandleOnEnterPhDescr);
    button(report, m_ticks.database.GetData(), &cBaseVictimIdPuzzle::HandleOnCheckIDinDB);
    // The escape item also serves the name, missing-persons and database menus; here it leads back
    // to the entry menu.
    button(report, m_escape, &cBaseVictimIdPuzzle::HandleOnMainEscape);

    _cMenu& name = m_menus.name;
    name.m_background = GetItem("CAPT_ENTER_NAME");
    name.AddItem(GetItem("FIND_DLG"));
    // The submit item is shared by three menus, and each menu binds it to its own return handler.
    button(name, m_submit, &cBaseVictimIdPuzzle::HandleOnEnterNameReturn);
    button(name, m_escape, &cBaseVictimIdPuzzle::HandleOnEnterNameEscape);

    _cMenu& missing = m_menus.missingPersons;
    missing.m_background = GetItem("TESTWINDOW");
    missing.AddItem(GetItem("MESSAGE"));
    button(missing, m_submit, &cBaseVictimIdPuzzle::HandleOnCheckMissingReturn);
    button(missing, m_escape, &cBaseVictimIdPuzzle::HandleOnCheckMissingEscape);

    _cMenu& database = m_menus.database;
    database.m_background = GetItem("FINGERPRINTS_MENU");
    // The database menu reuses the "MESSAGE" item that the missing-persons menu also holds.
    database.AddItem(GetItem("MESSAGE"));
    database.AddItem(GetItem("PROGRESS_BACK"));
    button(database, m_submit, &cBaseVictimIdPuzzle::HandleOnCheckIDinDBReturn);
    button(database, m_escape, &cBaseVictimIdPuzzle::HandleOnCheckIDinDBEscape);

    // Pressing return in the box fires the same step as the name menu's submit button.
    m_editBox.SetReturnEnvent(GUI::Subscriber(&cBaseVictimIdPuzzle::HandleOnEnterNameReturn, this));
    m_editBox.SetTryToUseWhenDisabledEnvent(GUI::Subscriber(&cBaseVictimIdPuzzle::HandleOnEditboxDisabled, this));

    m_report = GetItem("ID_REPORT");
}

void cBaseVictimIdPuzzle::DropScreenItems() {
    // Fresh menus rather than cleared ones: clearing would touch the
    // buttons' items, which may be gone.
    m_menus = Menus();
    // The box forgets its text item and sound, and clearing m_boxBuilt makes the next Reset
    // initialise it again.
    m_editBox.Initialize(nullptr, nullptr);
    m_boxBuilt = false;
    // Each tick loses its items but keeps its flag, so work already done survives a rebuild.
    for (Tick* tick : {&m_ticks.victimId, &m_ticks.phone, &m_ticks.name, &m_ticks.database, &m_ticks.nameEntered,
                       &m_ticks.missingPersons})
        tick->Init(nullptr, nullptr, (*tick)());
    m_submit = nullptr;
    m_escape = nullptr;
    m_report = nullptr;
}

void cBaseVictimIdPuzzle::DeleteRes() {
    // The state is read before the base releases the resources. A room that never got past
    // kConstructed or kWired has no screen items to drop.
    const bool built = m_state != kConstructed && m_state != kWired;
    CRoomBase::DeleteRes();
    // The items went with the resources: nothing may keep them.
    if (built) DropScreenItems();
}

void cBaseVictimIdPuzzle::Reset() {
    // A room that has not been built has no menus or box to reset.
    if (!HasBeenBuilt(m_state)) return;
    CRoomBase::Reset();
    m_menus.entry.Reset();
    m_menus.report.Reset();
    m_menus.name.Hide();
    m_menus.missingPersons.Hide();
    m_menus.message.Hide();
    m_menus.database.Hide();
    // After HideAll no menu shows. The entry and report menus keep whatever their Reset restored,
    // but stay hidden until ShowEnterMainMenu or ShowMainMenu is called.
    HideAll();
    // Nothing of a loaded box may outlive the reset: a case started anew
    // is a fresh one. The box takes its caret's size and colour from the
    // text's font at the first reset of a build, when the text item has
    // just got its font and not yet laid a text out in it (which leaves the
    // font at the text's zoomed size); later resets give it back those.
    m_editBox.Reset();
    // Initialize runs once per build. DropScreenItems clears the flag, so a rebuild picks up the
    // new text item.
    if (!m_boxBuilt) {
        m_editBox.Initialize(GetItem("EDITBOXTEXT"), GetSound("pc_type_symbol"));
        m_boxBuilt = true;
    }
    m_editBox.Hide();
    m_editBox.SetText("");
    m_editBox.SetColor(kCaretColour);
    // All six ticks and m_done are cleared, so a reset case has none of its steps done.
    m_ticks.nameEntered = false;
    m_ticks.database = false;
    m_ticks.missingPersons = false;
    m_done = false;
    m_ticks.victimId = false;
    m_ticks.name = false;
    m_ticks.phone = false;
}

void cBaseVictimIdPuzzle::Entry(const std::string& investigationName, CSpyItem* entryItem) {
    CRoomBase::Entry(investigationName, entryItem);
    // The box is enabled again at every entry into the room.
    m_editBox.SetEnabled(true);
}

// ---- the frame

CRoomBase::STATE cBaseVictimIdPuzzle::FrameMove(float dt, bool paused) {
    // The box advances every frame, whether or not the room is paused.
    m_editBox.Update(dt);
    return CRoomBase::FrameMove(dt, paused);
}

void cBaseVictimIdPuzzle::Render() {
    // The box is drawn after the room, so it lies over the room's items.
    CRoomBase::Render();
    m_editBox.Render();
}

bool cBaseVictimIdPuzzle::IsHeldAtItsCentre(const CSpyItem* item) const {
    // Only the item named "REPORT_TEXT" is held by its centre.
    return item != nullptr && item->IsNameEqual("REPORT_TEXT");
}

void cBaseVictimIdPuzzle::SetItemOnCursor(CSpyItem* item, CSpyItem* shownItem, const D3DXVECTOR2* offset) {
    // Every other item, and a null one, goes to the base unchanged.
    if (item == nullptr || !IsHeldAtItsCentre(item)) {
        CRoomBase::SetItemOnCursor(item, shownItem, offset);
        return;
    }
    // Its size in the scene, not in the inventory strip.
    item->SetPlaceInInventory(false);
    const float w = item->GetWidth();
    const float h = item->GetHeight();
    item->SetPlaceInInventory(true);
    // The offset places the item's centre on the cursor. For example, a 200 x 100 item gets (-100,
    // -50).
    const D3DXVECTOR2 centre(-w / 2, -h / 2);
    // The item is passed as its own shown item, so the cursor carries the scene-sized picture.
    CRoomBase::SetItemOnCursor(item, item, &centre);
}

void cBaseVictimIdPuzzle::ActionWithItemOnCursor(float dt) {
    // Both cursor cases run the base first and then the screen's Action.
    CRoomBase::ActionWithItemOnCursor(dt);
    Action(dt);
}

void cBaseVictimIdPuzzle::ActionWithoutItemOnCursor(float dt) {
    CRoomBase::ActionWithoutItemOnCursor(dt);
    Action(dt);
    // One click, one handler: a handler that shows a later menu holding the
    // clicked button (the submit and escape buttons are in several) must not
    // have that menu fire it again in the same frame.
    for (_cMenu* menu :
         {&m_menus.entry, &m_menus.report, &m_menus.name, &m_menus.message, &m_menus.database, &m_menus.missingPersons})
        if (menu->Update(m_mouseOverItem)) return;
}

// ---- the screens

void cBaseVictimIdPuzzle::LockDoneButtons(_cMenu& menu, std::initializer_list<Tick*> ticks) {
    // A tick that is set disables its button. For example, once the name tick is set, the
    // look-name button can no longer be pressed.
    for (Tick* tick : ticks) menu.EnableButton(tick->GetData(), !(*tick)());
}

void cBaseVictimIdPuzzle::ShowEnterMainMenu() {
    // HideAll runs first, so the entry menu and its marks are the only things shown.
    HideAll();
    m_menus.entry.Show();
    m_ticks.victimId.Show();
    m_ticks.name.Show();
    m_ticks.phone.Show();
    LockDoneButtons(m_menus.entry, {&m_ticks.victimId, &m_ticks.name, &m_ticks.phone});
}

void cBaseVictimIdPuzzle::ShowMainMenu() {
    // HideAll runs first, so the report menu and its three marks are the only things shown.
    HideAll();
    m_menus.report.Show();
    m_ticks.nameEntered.Show();
    m_ticks.database.Show();
    m_ticks.missingPersons.Show();
    LockDoneButtons(m_menus.report, {&m_ticks.nameEntered, &m_ticks.missingPersons, &m_ticks.database});
}

void cBaseVictimIdPuzzle::HideAll() {
    m_editBox.Hide();
    m_menus.database.Hide();
    m_menus.name.Hide();
    m_menus.message.Hide();
    m_menus.missingPersons.Hide();
    m_menus.report.Hide();
    m_menus.entry.Hide();
}

// ---- the steps

void cBaseVictimIdPuzzle::Action(float) {}
// The victim-ID step moves from the entry menu to the report menu, and the main escape moves back.
// Every other step does nothing here.
void cBaseVictimIdPuzzle::OnVictimID() { ShowMainMenu(); }
void cBaseVictimIdPuzzle::OnLookName() {}
void cBaseVictimIdPuzzle::OnLookPhone() {}
void cBaseVictimIdPuzzle::OnMainEscape() { ShowEnterMainMenu(); }
void cBaseVictimIdPuzzle::OnEditboxDisabled() {}
void cBaseVictimIdPuzzle::OnEnterName() {}
void cBaseVictimIdPuzzle::OnEnterNameReturn() {}
void cBaseVictimIdPuzzle::OnEnterNameEscape() {}
void cBaseVictimIdPuzzle::OnEnterPhDescr() {}
void cBaseVictimIdPuzzle::OnCheckMissing() {}
void cBaseVictimIdPuzzle::OnCheckMissingReturn() {}
void cBaseVictimIdPuzzle::OnCheckMissingEscape() {}
void cBaseVictimIdPuzzle::OnCheckIDinDB() {}
void cBaseVictimIdPuzzle::OnCheckIDinDBReturn() {}
void cBaseVictimIdPuzzle::OnCheckIDinDBEscape() {}
void cBaseVictimIdPuzzle::OnPrintReport() {}

// Every Handle method runs its step and then returns true.
bool cBaseVictimIdPuzzle::HandleOnVictimID(const GUI::EventArgs&) {
    OnVictimID();
    return true;
}
bool cBaseVictimIdPuzzle::HandleOnLookName(const GUI::EventArgs&) {
    OnLookName();
    return true;
}
bool cBaseVictimIdPuzzle::HandleOnLookPhone(const GUI::EventArgs&) {
    OnLookPhone();
    return true;
}
bool cBaseVictimIdPuzzle::HandleOnMainEscape(const GUI::EventArgs&) {
    OnMainEscape();
    return true;
}
bool cBaseVictimIdPuzzle::HandleOnEnterName(const GUI::EventArgs&) {
    OnEnterName();
    return true;
}
bool cBaseVictimIdPuzzle::HandleOnEnterNameReturn(const GUI::EventArgs&) {
    OnEnterNameReturn();
    return true;
}
bool cBaseVictimIdPuzzle::HandleOnEnterNameEscape(const GUI::EventArgs&) {
    OnEnterNameEscape();
    return true;
}
bool cBaseVictimIdPuzzle::HandleOnEnterPhDescr(const GUI::EventArgs&) {
    OnEnterPhDescr();
    return true;
}
bool cBaseVictimIdPuzzle::HandleOnCheckMissingReturn(const GUI::EventArgs&) {
    OnCheckMissingReturn();
    return true;
}
bool cBaseVictimIdPuzzle::HandleOnCheckMissingEscape(const GUI::EventArgs&) {
    OnCheckMissingEscape();
    return true;
}
bool cBaseVictimIdPuzzle::HandleOnCheckIDinDB(const GUI::EventArgs&) {
    OnCheckIDinDB();
    return true;
}
bool cBaseVictimIdPuzzle::HandleOnCheckIDinDBReturn(const GUI::EventArgs&) {
    OnCheckIDinDBReturn();
    return true;
}
bool cBaseVictimIdPuzzle::HandleOnCheckIDinDBEscape(const GUI::EventArgs&) {
    OnCheckIDinDBEscape();
    return true;
}
bool cBaseVictimIdPuzzle::HandleOnEditboxDisabled(const GUI::EventArgs&) {
    OnEditboxDisabled();
    return true;
}

// ---- the record

bool cBaseVictimIdPuzzle::ReadRecord(SaveReader& in, const std::array<size_t, kMenuCount>& buttonsPerMenu,
                                     Record& record) {
    // The reading goes into a local, and the caller's record is replaced only when every part has
    // been read.
    Record read;
    if (!GetValue(in, read.submit) || !GetValue(in, read.escape) || !GetValue(in, read.report)) return false;
    // Each menu is read with the button count the caller gives, because the record does not store
    // that count.
    for (size_t i = 0; i < kMenuCount; ++i)
        if (!_cMenu::ReadRecord(in, buttonsPerMenu[i], read.menus[i])) return false;
    if (!cEditBox::ReadRecord(in, read.editBox)) return false;
    // Each tick is read as three values: its item, its button and its flag.
    for (TickRecord& tick : read.ticks)
        if (!GetValue(in, tick.item) || !GetValue(in, tick.button) || !GetValue(in, tick.flag)) return false;
    if (!GetValue(in, read.done)) return false;
    record = std::move(read);
    return true;
}

namespace {

// A reference as saved: empty, or "room:item".
bool isFullName(const std::string& name) { return name.empty() || name.find(':') != std::string::npos; }

// True when every name in the menu record is empty or holds a ':'; this is used to prune the
// shapes that are tried below.
bool namesAreFull(const _cMenu::Record& menu) {
    if (!isFullName(menu.background) || !isFullName(menu.lastItem)) return false;
    for (const std::string& decoration : menu.decorations)
        if (!isFullName(decoration)) return false;
    for (const auto& [button, pressed] : menu.buttons)
        if (!isFullName(button) || !isFullName(pressed)) return false;
    return true;
}

}  // namespace

bool cBaseVictimIdPuzzle::ReadRecordOfAnyShape(SaveReader& in, const std::array<size_t, kMenuCount>& usual,
                                               Record& record, const std::function<bool(SaveReader&)>& rest) {
    {
        // The attempt with the usual counts runs on a copy, so a failure leaves `in` where it was.
        // The attempt is taken only if `rest` reads too and no bytes are left.
        SaveReader probe = in;
        Record read;
        if (ReadRecord(probe, usual, read) && rest(probe) && probe.atEnd()) {
            in = probe;
            record = std::move(read);
            return true;
        }
    }
    // The menus one by one, each with every count its bytes allow; the
    // box, the ticks and what follows once all six are read.
    Record read;
    // This is a depth-first search over the button counts of each menu. Each menu tries counts
    // from 0 upward, stopping at the first count that fails to read. A count that reads but leads
    // to no ending is abandoned, and the next count is tried. For example, if the first menu reads
    // with 2 buttons but the rest fails, 3 is tried next.
    std::function<bool(SaveReader, size_t)> menusFrom = [&](SaveReader at, size_t menu) -> bool {
        if (menu == kMenuCount) {
            if (!cEditBox::ReadRecord(at, read.editBox) || !isFullName(read.editBox.item)) return false;
            for (TickRecord& tick : read.ticks)
                if (!GetValue(at, tick.item) || !GetValue(at, tick.button) || !GetValue(at, tick.flag) ||
                    !isFullName(tick.item) || !isFullName(tick.button))
                    return false;
            if (!GetValue(at, read.done) || !rest(at) || !at.atEnd()) return false;
            in = at;
            return true;
        }
        // read.menus[menu] is overwritten on each try. When the chain returns true no later try
        // runs, so each menu keeps the shape that reached the end.
        for (size_t buttons = 0; buttons <= kMaxButtons; ++buttons) {
            SaveReader probe = at;
            if (!_cMenu::ReadRecord(probe, buttons, read.menus[menu])) break;
            if (namesAreFull(read.menus[menu]) && menusFrom(probe, menu + 1)) return true;
        }
        return false;
    };
    // The three leading references are read from a copy of the reader and must be full names
    // before any menu shape is searched.
    SaveReader start = in;
    if (GetValue(start, read.submit) && GetValue(start, read.escape) && GetValue(start, read.report) &&
        isFullName(read.submit) && isFullName(read.escape) && isFullName(read.report) && menusFrom(start, 0)) {
        record = std::move(read);
        return true;
    }
    // No shape reads whole: as the usual shape reads, bytes over left to
    // the caller to tell.
    Record usualRead;
    // This last read works on `in` itself and advances it.
    if (!ReadRecord(in, usual, usualRead) || !rest(in)) return false;
    record = std::move(usualRead);
    return true;
}

// The order written here must match ReadRecord: submit, escape, report, the six menus, the box,
// the six ticks, then done.
void cBaseVictimIdPuzzle::SaveSelf(SaveLoadSystem* system, SaveWriter& out) {
    CRoomBase::SaveSelf(system, out);
    const cItemsSaver saver(m_rooms);
    saver.PutValue(out, m_submit);
    saver.PutValue(out, m_escape);
    saver.PutValue(out, m_report);
    // This menu order is the same as in RecordMenus, which the check and the load index against.
    for (const _cMenu* menu :
         {&m_menus.entry, &m_menus.report, &m_menus.name, &m_menus.missingPersons, &m_menus.message, &m_menus.database})
        menu->SaveSelf(out, saver);
    m_editBox.SaveSelf(out, saver);
    // This tick order is the same as in RecordTicks, not the order used in AfterLoadInit.
    for (const Tick* tick : {&m_ticks.victimId, &m_ticks.phone, &m_ticks.name, &m_ticks.database, &m_ticks.nameEntered,
                             &m_ticks.missingPersons})
        tick->SaveSelf(out, saver);
    saver.PutValue(out, m_done);
}

// The index of each menu here is its place in the record; both overloads must list the menus in
// the same order.
std::array<_cMenu*, cBaseVictimIdPuzzle::kMenuCount> cBaseVictimIdPuzzle::RecordMenus() {
    return {&m_menus.entry,          &m_menus.report,  &m_menus.name,
            &m_menus.missingPersons, &m_menus.message, &m_menus.database};
}

std::array<const _cMenu*, cBaseVictimIdPuzzle::kMenuCount> cBaseVictimIdPuzzle::RecordMenus() const {
    return {&m_menus.entry,          &m_menus.report,  &m_menus.name,
            &m_menus.missingPersons, &m_menus.message, &m_menus.database};
}

std::array<cBaseVictimIdPuzzle::Tick*, cBaseVictimIdPuzzle::kTickCount> cBaseVictimIdPuzzle::RecordTicks() {
    return {&m_ticks.victimId, &m_ticks.phone,       &m_ticks.name,
            &m_ticks.database, &m_ticks.nameEntered, &m_ticks.missingPersons};
}

std::array<const cBaseVictimIdPuzzle::Tick*, cBaseVictimIdPuzzle::kTickCount> cBaseVictimIdPuzzle::RecordTicks() const {
    return {&m_ticks.victimId, &m_ticks.phone,       &m_ticks.name,
            &m_ticks.database, &m_ticks.nameEntered, &m_ticks.missingPersons};
}

// For example, as AfterLoadInit builds the screen, this gives {3, 4, 2, 2, 0, 2}: the entry menu
// has three buttons and the report menu three plus escape.
std::array<size_t, cBaseVictimIdPuzzle::kMenuCount> cBaseVictimIdPuzzle::BuiltButtons() const {
    std::array<size_t, kMenuCount> buttons{};
    const auto menus = RecordMenus();
    for (size_t i = 0; i < kMenuCount; ++i) buttons[i] = menus[i]->GetButtons().size();
    return buttons;
}

namespace {

// A null item saves as an empty name.
std::string fullName(const CSpyItem* item) { return item != nullptr ? item->GetFullName() : std::string(); }

}  // namespace

bool cBaseVictimIdPuzzle::CheckBaseRecord(const Record& record, SaveReader& in) const {
    static const char* const kMenuNames[] = {"entry", "report", "name", "missing-persons", "message", "database"};
    const auto built = BuiltButtons();
    // The button counts must match the screen exactly; a different count would line up saved
    // buttons against the wrong built ones.
    for (size_t i = 0; i < kMenuCount; ++i)
        if (record.menus[i].buttons.size() != built[i]) {
            in.fail("its " + std::string(kMenuNames[i]) + " menu holds " +
                    std::to_string(record.menus[i].buttons.size()) + " buttons, the screen as built " +
                    std::to_string(built[i]));
            return false;
        }

    // Every reference an item of this room: the loader would take any other
    // as no item, and the computer would lose its box, its buttons or its
    // report without a word.
    std::vector<const std::string*> names = {&record.submit, &record.escape, &record.report, &record.editBox.item};
    // The pointers point into `record`, which outlives this check.
    for (const _cMenu::Record& menu : record.menus) {
        names.push_back(&menu.background);
        names.push_back(&menu.lastItem);
        for (const std::string& decoration : menu.decorations) names.push_back(&decoration);
        for (const auto& [button, pressed] : menu.buttons) {
            names.push_back(&button);
            names.push_back(&pressed);
        }
    }
    for (const TickRecord& tick : record.ticks) {
        names.push_back(&tick.item);
        names.push_back(&tick.button);
    }
    // For example, with a room named "lab", "lab:SUBMIT" passes only if the room has an item
    // "SUBMIT".
    const std::string prefix = m_name + ":";
    for (const std::string* name : names) {
        // Empty names are let through.
        if (name->empty()) continue;
        // rfind with position 0 tests whether the name starts with the prefix.
        if (name->rfind(prefix, 0) == 0 && m_items.FindItem(name->substr(prefix.size())) != nullptr) continue;
        in.fail("it names \"" + *name + "\", no item of the room");
        return false;
    }

    // The buttons the steps test for and the ticks are found when the
    // screen is built and never change: a record of others would wire the
    // screen's steps to the wrong items.
    if (record.submit != fullName(m_submit) || record.escape != fullName(m_escape) ||
        record.report != fullName(m_report)) {
        in.fail("its submit, escape or report item is not the screen's own");
        return false;
    }
    const auto ticks = RecordTicks();
    // The ticks are compared in RecordTicks order, which is the same order in which they were
    // saved.
    for (size_t i = 0; i < kTickCount; ++i)
        if (record.ticks[i].item != fullName(ticks[i]->GetItem()) ||
            record.ticks[i].button != fullName(ticks[i]->GetData())) {
            in.fail("its tick " + std::to_string(i + 1) + " names a mark or button not the tick's own");
            return false;
        }
    const cEditBox::Record& box = record.editBox;
    // An empty box item is accepted; any other name must be this room's "EDITBOXTEXT".
    if (!box.item.empty() && box.item != fullName(m_items.FindItem("EDITBOXTEXT"))) {
        in.fail("its edit box types into \"" + box.item + "\", not the screen's text item");
        return false;
    }
    return true;
}

void cBaseVictimIdPuzzle::TakeBaseRecord(const Record& record, SaveReader& in) {
    // The check has already passed, so every name here is empty or an item of this room.
    const cItemsLoader loader(m_rooms);
    m_submit = loader.Find(record.submit);
    m_escape = loader.Find(record.escape);
    m_report = loader.Find(record.report);
    const auto menus = RecordMenus();
    for (size_t i = 0; i < kMenuCount; ++i) menus[i]->TakeRecord(record.menus[i], loader, in);
    m_editBox.TakeRecord(record.editBox, loader, in);
    const auto ticks = RecordTicks();
    for (size_t i = 0; i < kTickCount; ++i)
        ticks[i]->Init(loader.Find(record.ticks[i].item), loader.Find(record.ticks[i].button), record.ticks[i].flag);
    m_done = record.done;
}

void cBaseVictimIdPuzzle::LoadSelf(SaveLoadSystem* system, SaveReader& in) {
    // The record is read with the counts of the screen as built, checked, and only then taken. A
    // record that fails to read or fails the check changes nothing.
    LoadRecord<Record>(
        system, in, "the police computer's",
        [this](SaveReader& at, Record& record) { return ReadRecord(at, BuiltButtons(), record); },
        [this](const Record& record, SaveReader& at) { return CheckBaseRecord(record, at); },
        [this](const Record& record, SaveReader& at) { TakeBaseRecord(record, at); });
}
