/*
 * Runs a register book of pages named "PAGE1", "PAGE2" and so on, turned by "BACK" and "NEXT"
 * buttons in a page menu. Each turn fades the shown page, the buttons and an optional "TARGET"
 * out, and fades them in again with the new page. AfterLoadInit finds the items and reads [GAME]
 * "pagesCount" and "showAfterReset". Reset opens the book at page 1, and the turn handlers and
 * ExecuteAllAccessibleActions move m_currentPage while keeping each button's enabled state matched
 * to the ends of the book. SaveSelf writes the record in the order readPart reads it, and LoadSelf
 * reads and checks the register part on a copy of the reader before the base part is loaded.
 */
#include "game/puzzles/register/cReservationsRegisterRoom.h"

#include <cmath>
#include <string>
#include <vector>

#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"
#include "game/puzzles/kit/common/cPuzzleSettings.h"
#include "game/resources/CResManager.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyItemManager.h"
#include "vorn/kernel/aLog.h"

// Both fades are handed the adapter built on the room's position and zoom. Members are built in
// declaration order, so m_adapter must stay declared before the fades.
cReservationsRegisterRoom::cReservationsRegisterRoom()
    : m_adapter(m_position, m_zoom), m_fadeOut(m_adapter), m_fadeIn(m_adapter) {
    m_properties.m_solveButtonEnabled = true;
}

cReservationsRegisterRoom::~cReservationsRegisterRoom() = default;

std::string cReservationsRegisterRoom::PageName(int page) const { return "PAGE" + itos(page); }

void cReservationsRegisterRoom::AfterLoadInit() {
    if (!IsTimeToBuild(m_state, m_res)) return;
    CRoomBase::AfterLoadInit();
    // The items of an earlier build went with its resources.
    m_menu.Clear();
    m_menu.ClearItems();
    m_menu.m_background = nullptr;
    m_fadeOut.Clear();
    m_fadeIn.Clear();
    // Both buttons share the page-turn sound. A book missing either button is still built, but
    // HandleNext and HandleBack then refuse every turn.
    aSound* turn = GetSound("change_page");
    m_back = GetItem("BACK");
    if (m_back != nullptr)
        m_menu.AddButton(m_back, GUI::Subscriber(&cReservationsRegisterRoom::HandleBack, this), nullptr, turn);
    m_next = GetItem("NEXT");
    if (m_next != nullptr)
        m_menu.AddButton(m_next, GUI::Subscriber(&cReservationsRegisterRoom::HandleNext, this), nullptr, turn);
    if (m_back == nullptr || m_next == nullptr)
        a_log("cReservationsRegisterRoom <%s>: no \"BACK\" or no \"NEXT\": the pages do not turn", m_name.c_str());
    // TARGET is optional; when it is present, the menu shows it and every fade carries it along
    // with the page.
    m_target = nullptr;
    if (m_items.IsItemExist("TARGET")) {
        m_target = GetItem("TARGET");
        m_menu.AddItem(m_target);
    }
    cPuzzleSettings settings(m_settings, m_name);
    if (!settings.TryGoSection("GAME")) {
        a_log("cReservationsRegisterRoom <%s>: no section [GAME]: no pages", m_name.c_str());
    } else {
        // Stored in 16 bits: a count beyond would wrap round to another.
        const int count = settings.GetInt("pagesCount");
        // A pagesCount of 40000 is logged and read as 0. A count of 0 leaves page 1 as the only
        // page a record may open at, and HandleNext refuses to turn.
        if (count < 0 || count > INT16_MAX) {
            a_log("cReservationsRegisterRoom <%s>: section [GAME]: key \"pagesCount\" is %d, beyond 0..%d; read as 0",
                  m_name.c_str(), count, static_cast<int>(INT16_MAX));
            m_pagesCount = 0;
        } else {
            m_pagesCount = static_cast<int16_t>(count);
        }
        m_showAfterReset = settings.GetInt("showAfterReset") != 0;
    }
    // fadeOut takes an item from opaque white to transparent and fadeIn does the reverse, both
    // over kFadeTime.
    m_fadeOut.Init(kFadeTime, 0xFFFFFFFF, 0x00FFFFFF);
    m_fadeIn.Init(kFadeTime, 0x00FFFFFF, 0xFFFFFFFF);
}

void cReservationsRegisterRoom::Reset() {
    if (!HasBeenBuilt(m_state)) return;
    CRoomBase::Reset();
    m_fadeOut.Clear();
    m_fadeOut.Reset();
    m_fadeIn.Clear();
    m_fadeIn.Reset();
    m_menu.Reset();
    // The book opens with PAGE1 as the menu's background, set fully opaque whatever colour a fade
    // left it.
    m_menu.m_background = GetItem(PageName(1));
    if (m_menu.m_background != nullptr) m_menu.m_background->SetColor(0xFFFFFFFF);
    if (m_showAfterReset) m_menu.Show();
    m_currentPage = 1;
    // On page 1 only NEXT can turn, as the handlers expect.
    EnableButton(m_back, false);
    EnableButton(m_next, true);
}

CRoomBase::STATE cReservationsRegisterRoom::FrameMove(float dt, bool paused) {
    // Fades advance by dt whether or not the frame is paused.
    m_fadeOut.Update(dt);
    m_fadeIn.Update(dt);
    return CRoomBase::FrameMove(dt, paused);
}

void cReservationsRegisterRoom::ActionWithoutItemOnCursor(float dt) {
    CRoomBase::ActionWithoutItemOnCursor(dt);
    // No page turns and the menu does not open while either fade runs, so a click cannot start a
    // turn over one half done.
    if (m_mouseOverItem == nullptr || m_fadeOut.IsRunning() || m_fadeIn.IsRunning()) return;
    // A book without both buttons turns no page: only show after reset
    // opens it.
    if (!m_showAfterReset && m_back != nullptr && m_next != nullptr && m_next->IsVisible() && !m_menu.IsVisible())
        m_menu.Show();
    m_menu.Update(m_mouseOverItem);
}

void cReservationsRegisterRoom::ExecuteAllAccessibleActions() {
    // The book is read on its last page: a page turned by hand, or one
    // still fading in, goes straight on there in one turn. A book the
    // player could not open yet (its NEXT not shown) stays shut.
    if (m_state == kPlaying && m_back != nullptr && m_next != nullptr && m_currentPage < m_pagesCount &&
        (m_menu.IsVisible() || m_next->IsVisible())) {
        // Running fades are finished with an update of the whole kFadeTime before TurnTo prepares
        // them again. For example, a 5-page book open at page 2 ends on page 5 with BACK enabled
        // and NEXT disabled.
        for (cAnimHidingByColor* fade : {&m_fadeOut, &m_fadeIn})
            if (fade->IsRunning()) fade->Update(kFadeTime);
        if (!m_menu.IsVisible()) m_menu.Show();
        TurnTo(m_pagesCount);
        EnableButton(m_back, true);
        EnableButton(m_next, false);
    }
    CRoomBase::ExecuteAllAccessibleActions();
}

void cReservationsRegisterRoom::EnableButton(CSpyItem* button, bool enabled) {
    if (button == nullptr) return;
    m_menu.EnableButton(button, enabled);
    // The magic stars follow the button's enabled state.
    button->SetMagicStars(enabled);
}

void cReservationsRegisterRoom::PrepareAnimation(cAnimHidingByColor& fade) {
    fade.Clear();
    fade.AddItem(m_back);
    fade.AddItem(m_next);
    if (m_target != nullptr) fade.AddItem(m_target);
    // This uses m_currentPage, so TurnTo must call it before changing the page for the fade out
    // and after changing it for the fade in.
    fade.AddItem(GetItem(PageName(m_currentPage)));
    fade.Fire();
}

bool cReservationsRegisterRoom::TurnTo(int page) {
    PrepareAnimation(m_fadeOut);
    m_currentPage = static_cast<int16_t>(page);
    PrepareAnimation(m_fadeIn);
    m_menu.m_background = GetItem(PageName(m_currentPage));
    return true;
}

bool cReservationsRegisterRoom::HandleNext(const GUI::EventArgs&) {
    // This refuses on the last page and beyond. With 3 pages, page 2 turns to 3 and then disables
    // NEXT; with 0 pages, page 1 is already past 0 - 1.
    if (m_back == nullptr || m_next == nullptr || m_currentPage > m_pagesCount - 1) return false;
    TurnTo(m_currentPage + 1);
    EnableButton(m_back, true);
    if (m_currentPage == m_pagesCount) EnableButton(m_next, false);
    return true;
}

bool cReservationsRegisterRoom::HandleBack(const GUI::EventArgs&) {
    // Page 1 is the first end of the book; BACK is disabled whenever it is reached.
    if (m_back == nullptr || m_next == nullptr || m_currentPage <= 1) return false;
    TurnTo(m_currentPage - 1);
    EnableButton(m_next, true);
    if (m_currentPage == 1) EnableButton(m_back, false);
    return true;
}

// ---- the record

void cReservationsRegisterRoom::SaveSelf(SaveLoadSystem* system, SaveWriter& out) {
    CRoomBase::SaveSelf(system, out);
    // The order of these writes must match readPart field for field, since the record holds no
    // names for its fields.
    const cItemsSaver saver(m_rooms);
    m_menu.SaveSelf(out, saver);
    m_fadeOut.SaveSelf(out, saver);
    m_fadeIn.SaveSelf(out, saver);
    saver.PutValue(out, m_target);
    saver.PutValue(out, m_next);
    saver.PutValue(out, m_back);
    saver.PutValue(out, m_currentPage);
    saver.PutValue(out, m_pagesCount);
    saver.PutValue(out, m_showAfterReset);
}

bool cReservationsRegisterRoom::CheckRegisterRecord(const Record& record, SaveReader& in) const {
    const cItemsLoader loader(m_rooms);
    const auto own = [](const CSpyItem* item) { return item != nullptr ? item->GetFullName() : std::string(); };
    const auto refuse = [&in](const std::string& why) {
        in.fail(why);
        return false;
    };
    // The page count is the settings': a record of a book of other pages
    // opens at its page of the book as it is now (checked below).
    // The buttons and the target are the room's items found when it was
    // built; the menu and the fades show only them and the pages.
    if (record.target != own(m_target) || record.next != own(m_next) || record.back != own(m_back))
        return refuse("the register's record names buttons or a target not the room's own");
    const std::vector<std::pair<std::string, std::string>>& buttons = record.menu.buttons;
    // The menu must hold the room's own buttons in the same order, each with an empty second name.
    bool sameButtons = buttons.size() == m_menu.GetButtons().size();
    for (size_t i = 0; sameButtons && i < buttons.size(); ++i)
        sameButtons = buttons[i].first == own(m_menu.GetButtons()[i].button) && buttons[i].second.empty();
    if (!sameButtons) return refuse("the register's page menu holds buttons other than the book's");
    const auto registerItem = [&](const std::string& name) {
        return name.empty() || IsRegisterItem(loader.Find(name));
    };
    bool shown = registerItem(record.menu.background);
    for (const std::string& decoration : record.menu.decorations) shown = shown && registerItem(decoration);
    if (!shown) return refuse("the register's page menu shows an item that is no page, button or target of the book");
    // The last hovered item must be written as "<room name>:<item>" and name an item of this room.
    if (!record.menu.lastItem.empty() && (record.menu.lastItem.rfind(m_name + ":", 0) != 0 ||
                                          m_items.FindItem(record.menu.lastItem.substr(m_name.size() + 1)) == nullptr))
        return refuse("the register's page menu was last over \"" + record.menu.lastItem + "\", no item of the room");
    for (const FadeRecord* fade : {&record.fadeOut, &record.fadeIn})
        for (const std::string& name : fade->items)
            if (!name.empty() && !IsRegisterItem(loader.Find(name)))
                return refuse("the register's record fades " + name + ", no page, button or target of the book");
    // A book of 0 pages may only be open at page 1; a book of 4 pages may be open at pages 1 to 4.
    const int last = m_pagesCount > 0 ? m_pagesCount : 1;
    if (record.currentPage < 1 || record.currentPage > last)
        return refuse("the register's record is open at page " + std::to_string(record.currentPage) +
                      ", outside 1 to " + std::to_string(last));
    return true;
}

void cReservationsRegisterRoom::TakeRegisterRecord(const Record& record, SaveReader& in) {
    const cItemsLoader loader(m_rooms);
    m_menu.TakeRecord(record.menu, loader, in);
    m_fadeOut.TakeRecord(record.fadeOut, loader, in);
    m_fadeIn.TakeRecord(record.fadeIn, loader, in);
    m_currentPage = record.currentPage;
    // The page count and the show after reset are the settings' as read
    // now. The buttons' records hold the ends of the book that was saved:
    // of another count, they are set for the open page of this one as the
    // reset and the turns leave them.
    if (record.pagesCount != m_pagesCount && m_back != nullptr && m_next != nullptr) {
        EnableButton(m_back, m_currentPage > 1);
        EnableButton(m_next, m_currentPage == 1 || m_currentPage < m_pagesCount);
    }
}

bool cReservationsRegisterRoom::ReadRegisterPart(SaveReader& in, SaveReader& probe, LoadedPart& part) {
    if (!ReadBaseOnCopy(in, probe)) return false;
    if (!ReadRecord(probe, part.record)) {
        in.fail(m_name + ": the register's part of the record is cut short (" + probe.error() + ")");
        return false;
    }
    if (!CheckRegisterRecord(part.record, probe)) {
        in.fail(m_name + ": " + probe.error());
        return false;
    }
    return true;
}

bool cReservationsRegisterRoom::IsRegisterItem(const CSpyItem* item) const {
    if (item == nullptr) return false;
    if (item == m_back || item == m_next || item == m_target) return true;
    const std::string& name = item->GetName();
    // Only "PAGE" followed by 1 to 5 digits passes, so stoi below cannot overflow; "PAGE" alone or
    // "PAGE123456" is refused.
    if (name.rfind("PAGE", 0) != 0 || name.size() > 9 || name.size() < 5) return false;
    for (size_t i = 4; i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    const int page = std::stoi(name.substr(4));
    // Comparing with PageName refuses leading zeros ("PAGE01" reads as page 1, but its name is not
    // "PAGE1"). The item must also be the room's own item of that name.
    return page >= 1 && page <= m_pagesCount && PageName(page) == name &&
           m_items.FindItem(name) == item;
}

void cReservationsRegisterRoom::TakeRegisterPart(LoadedPart& part) {
    // Checked when read: nothing is refused here.
    SaveReader unused(nullptr, 0);
    TakeRegisterRecord(part.record, unused);
}

void cReservationsRegisterRoom::LoadSelf(SaveLoadSystem* system, SaveReader& in) {
    // The register part is read and checked on a copy first; on failure this returns before the
    // base is loaded, with `in` failed.
    SaveReader probe = in;
    LoadedPart part(*this);
    if (!ReadRegisterPart(in, probe, part)) return;
    // The base part is read from `in`, and then `in` moves past the register part that probe has
    // already read.
    CRoomBase::LoadSelf(system, in);
    in = probe;
    TakeRegisterPart(part);
}

namespace {

bool readPart(SaveReader& in, size_t buttons, cReservationsRegisterRoom::Record& read) {
    // The fields are read in exactly the order SaveSelf writes them.
    return _cMenu::ReadRecord(in, buttons, read.menu) && cAnimHidingByColor::ReadRecord(in, read.fadeOut) &&
           cAnimHidingByColor::ReadRecord(in, read.fadeIn) && GetValue(in, read.target) && GetValue(in, read.next) &&
           GetValue(in, read.back) && GetValue(in, read.currentPage) && GetValue(in, read.pagesCount) &&
           GetValue(in, read.showAfterReset);
}

}  // namespace

bool cReservationsRegisterRoom::ReadRecord(SaveReader& in, Record& record) {
    // The page menu's record does not count its buttons: the book adds
    // "BACK", then "NEXT", each when it has it, and names both after the
    // menu. The count is the one whose buttons are the ones named.
    for (const size_t buttons : {size_t{2}, size_t{1}, size_t{0}}) {
        SaveReader probe = in;
        Record read;
        if (!readPart(probe, buttons, read)) continue;
        std::vector<std::string> named;
        for (const std::string* button : {&read.back, &read.next})
            if (!button->empty()) named.push_back(*button);
        bool same = named.size() == buttons;
        // The menu lists BACK before NEXT. A book with only NEXT matches at count 1 when the
        // menu's first button is the named NEXT.
        for (size_t i = 0; same && i < buttons; ++i) same = read.menu.buttons[i].first == named[i];
        if (!same) continue;
        // A book is open at one of its pages (the first when it has none).
        const int last = read.pagesCount > 0 ? read.pagesCount : 1;
        // A wrong page fails at the first count whose buttons agree; fewer buttons are not tried
        // after it.
        if (read.pagesCount < 0 || read.currentPage < 1 || read.currentPage > last) {
            in.fail("the register is open at page " + std::to_string(read.currentPage) + " of " +
                    std::to_string(read.pagesCount));
            return false;
        }
        in = probe;
        record = std::move(read);
        return true;
    }
    Record read;
    // When no count agrees but the 2-button layout parses, the failure names the mismatch.
    if (readPart(in, 2, read)) in.fail("the register's page menu holds buttons other than the ones it names");
    return false;
}
