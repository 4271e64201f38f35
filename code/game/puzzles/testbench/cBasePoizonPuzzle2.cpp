/*
 * Runs a poison test bench room: bottles named in the settings are shuffled onto a shelf, the
 * player carries liquid from them with a pipette onto a dish, then ticks the colour and effect
 * seen for each tested bottle in two result tables and submits. AfterLoadInit reads the settings
 * and items and turns the bench off on any missing piece, and Reset draws the bottle order and,
 * when a reshuffle is due, new reactions. The input handlers pass clicks to the cBenchReaction
 * member and to the tables in m_tables, and CheckCheckersState compares the ticks with the drawn
 * reactions both to guard bottle clicks and to judge a submit. SaveSelf writes a flat record that
 * LoadSelf reads on a copy and checks against what the build produced before applying any of it.
 */
#include "game/puzzles/testbench/cBasePoizonPuzzle2.h"

#include <algorithm>
#include <iterator>
#include <list>
#include <map>
#include <set>
#include <tuple>

#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"
#include "game/puzzles/kit/common/cPuzzleSettings.h"
#include "game/puzzles/testbench/cButtlesOrderTaker.h"
#include "game/resources/CResManager.h"
#include "game/rooms/CRoomsManager.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyObject.h"
#include "vorn/audio/aSound.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aLog.h"

// The bench reaction works over the room's item list and the room itself. The adapter uses the
// room's position and zoom to turn table cell points into screen points.
cBasePoizonPuzzle2::cBasePoizonPuzzle2() : m_reaction(m_items, *this), m_adapter(m_position, m_zoom) {
    m_properties.m_solveButtonEnabled = true;
}

cBasePoizonPuzzle2::~cBasePoizonPuzzle2() = default;

// Returns the index of name in m_colors as matched by compare, or kNoColor when it is absent. The
// count stops at kNoColor, so that value is never returned as a hit. With colours {red, green,
// blue}, "green" gives 1 and "pink" gives kNoColor.
uint16_t cBasePoizonPuzzle2::AsColor(const std::string& name) const {
    uint16_t at = 0;
    for (const std::string& colour : m_colors) {
        if (compare(colour, name)) return at;
        if (++at == kNoColor) break;
    }
    return kNoColor;
}

// An empty name gives nullptr without a lookup.
CSpyItem* cBasePoizonPuzzle2::FindOwnItem(const std::string& name) const {
    return name.empty() ? nullptr : m_items.FindItem(name);
}

// Looks the key up in the room's string section. With no resource manager every string is empty.
std::wstring cBasePoizonPuzzle2::LocaleString(const std::string& key) const {
    return m_res != nullptr ? m_res->GetString(key, m_name) : std::wstring();
}

// Each fault is logged on its own. Once cleared, the flag stays false until the next build sets it
// again. Meanwhile Reset, Entry and the click handlers keep to the plain room behaviour.
void cBasePoizonPuzzle2::Unusable(const std::string& fault) {
    a_log("cBasePoizonPuzzle2 <%s>: %s; the bench is left an ordinary room", m_name.c_str(), fault.c_str());
    m_usable = false;
}

void cBasePoizonPuzzle2::AfterLoadInit() {
    // Builds the bench from the "settings", "ColorImages", "ColorCells", "EffectCells" and
    // "ErrorEffect" sections and the room's items. It then checks that everything later code uses
    // without checking is present. It runs only when IsTimeToBuild allows it.
    if (!IsTimeToBuild(m_state, m_res)) return;
    CRoomBase::AfterLoadInit();
    // What an earlier build read went with its resources.
    m_reaction.Clear();
    m_tables.Clear();
    m_screenOrder.clear();
    m_names.clear();
    m_descriptions.clear();
    m_titles.clear();
    m_colors.clear();
    m_effects.clear();
    // Set back before the checks below, any of which can clear it again.
    m_usable = true;

    CSpyItem* empty = GetItem("PIPETKA");
    CSpyItem* table = GetItem("TABLE_PIPETKA");
    CSpyItem* full = GetItem("PIPETKA_FULL");

    cPuzzleSettings settings(m_settings, m_name);
    if (!settings.TryGoSection("settings")) {
        a_log("Can not find section \"settings\"!");
    } else {
        m_selectionLift = settings.GetFloat("Selection.deltaY");
        // The lift moves the selection frame: it must leave it in a scene.
        if (!kit::inScene(m_selectionLift)) {
            a_log("cBasePoizonPuzzle2 <%s>: section [settings] key \"Selection.deltaY\" is %g, beyond -32768..32767; "
                  "read as 0",
                  m_name.c_str(), static_cast<double>(m_selectionLift));
            m_selectionLift = 0;
        }
        // "screenbuttleorder" names the bottle of each table row, in row order; "CorrectOrder"
        // lists the bottles themselves.
        settings.GetList(m_screenOrder, "screenbuttleorder");
        std::list<std::string> bottles;
        settings.GetList(bottles, "CorrectOrder");
        settings.GetList(m_colors, "colors");
        settings.GetList(m_effects, "effects");
        if (m_colors.empty()) Unusable("section [settings] has no \"colors\"");
        if (m_effects.empty()) Unusable("section [settings] has no \"effects\"");
        // Each bottle starts with the first colour and first effect as a placeholder reaction, so
        // it has an entry in the reactions map; a reshuffle in Reset replaces those of the table
        // rows. With no colours or no effects, no reaction is set, but the name is still kept.
        for (const std::string& bottle : bottles) {
            if (!m_colors.empty() && !m_effects.empty())
                m_reaction.SetReaction(bottle, Reaction(m_colors.front(), cBenchReaction::AsEffect(m_effects.front())));
            m_names.push_back(bottle);
        }
        TakeTextsFromData();
    }

    // Each key of "ColorImages" is a colour name mapped to its value. Empty keys are skipped, and
    // a repeated key keeps its last value.
    std::map<std::string, std::string> colorImages;
    if (m_settings.goSectionByName("ColorImages") && m_settings.firstKeyInCurrentSection()) {
        for (; !m_settings.isEndOfKeysInCurrentSection(); m_settings.nextKeyInCurrentSection()) {
            const std::string colour = m_settings.getCurrentKeyNameInCurrentSection();
            if (!colour.empty()) colorImages[colour] = m_settings.getCurrentKeyValueInCurrentSection();
        }
    }

    // Built after the screen order is read, because the table builder is given its length.
    PrepareCells();

    // Without this section the error effect keeps its previous colour and effect.
    if (settings.TryGoSection("ErrorEffect")) {
        m_errorEffect.color = settings.GetString("color");
        m_errorEffect.effect = settings.GetString("effect");
    }

    m_monitor = GetItem("MONITOR");
    CSpyItem* bigButtle = GetItem("BIG_FS");
    m_selection = GetItem("SELECTION");
    // The pipettes, the big bottle and the colour images go to the bench. The map is moved in, so
    // the local is empty afterwards.
    m_reaction.Build(empty, full, table, bigButtle, std::move(colorImages));

    // The rooms manager logs a room that is not there.
    m_buttlesRoom = nullptr;
    // Only a room of class cButtlesOrderTaker receives the bottle order in Reset. A room of
    // another class is logged and left out.
    if (CRoomBase* room = m_rooms != nullptr ? m_rooms->GetRoom(kButtlesRoom) : nullptr) {
        m_buttlesRoom = dynamic_cast<cButtlesOrderTaker*>(room);
        if (m_buttlesRoom == nullptr)
            a_log("cBasePoizonPuzzle2 <%s>: room '%s' is of class '%s', which takes no bottle order: none is handed",
                  m_name.c_str(), kButtlesRoom, room->GetClassName().c_str());
    }

    // What Reset and the play look up without asking again.
    for (const std::string& row : m_screenOrder)
        if (std::find(m_names.begin(), m_names.end(), row) == m_names.end())
            Unusable("table row \"" + row + "\" of \"screenbuttleorder\" is no bottle of \"CorrectOrder\"");
    // Reset uses the item of each bottle name without a null check, so a bottle without an item
    // turns the bench off here.
    for (const std::string& bottle : m_names)
        if (m_items.FindItem(bottle) == nullptr) Unusable("bottle \"" + bottle + "\" has no item");
    // Items the bench needs in play. Any missing one turns the bench off at build time instead of
    // being met later.
    const std::pair<const char*, CSpyItem*> required[] = {
        {"PIPETKA", empty},    {"PIPETKA_FULL", full}, {"TABLE_PIPETKA", table},
        {"BIG_FS", bigButtle}, {"MONITOR", m_monitor}, {"SELECTION", m_selection},
        {"SUBMIT_ON", m_items.FindItem("SUBMIT_ON")}};
    for (const auto& [name, item] : required)
        if (item == nullptr) Unusable(std::string("item \"") + name + "\" is missing");
    // Placing a bottle copies its caption's text onto the big bottle's: a
    // bottle goes on the table without it.
    for (const std::string& name : m_names)
        if (m_items.FindItem(name) != nullptr && m_items.FindItem("T" + name) == nullptr)
            a_log("cBasePoizonPuzzle2 <%s>: bottle \"%s\" has no caption \"T%s\": its caption text is not copied",
                  m_name.c_str(), name.c_str(), name.c_str());
    // The big bottle's caption is looked up through the bench, as for a shelf bottle.
    if (bigButtle != nullptr && m_reaction.CaptionOf(bigButtle) == nullptr)
        a_log("cBasePoizonPuzzle2 <%s>: the big bottle has no caption \"T%s\": no caption text is copied",
              m_name.c_str(), bigButtle->GetName().c_str());
}

void cBasePoizonPuzzle2::PrepareCells() {
    // Each call fills one table's cells, tick names and rows inside m_tables.
    CreateTable("ColorCells", m_tables.ColorCells(), m_tables.ColorTickNames(), m_tables.ColorRows());
    CreateTable("EffectCells", m_tables.EffectCells(), m_tables.EffectTickNames(), m_tables.EffectRows());
}

void cBasePoizonPuzzle2::CreateTable(const std::string& section, Cells& positions, std::list<std::string>& tickNames,
                                     std::vector<LINE>& rows) {
    // Build returns an empty string on success and a fault text otherwise.
    cPuzzleSettings settings(m_settings, m_name);
    // Without either table the answer check could not judge that half of
    // a reaction: a bench without it is no bench, as one without its cell.
    const std::string fault =
        m_tables.Build(settings, section, m_items, m_screenOrder.size(), positions, tickNames, rows);
    if (!fault.empty()) Unusable(fault);
}

void cBasePoizonPuzzle2::HideCells() { m_tables.HideTicks(); }

// Descriptions and titles line up with m_names by index. Bottle "X" gets the strings for the keys
// "MESSAGE_ABOUT_X" and "X".
void cBasePoizonPuzzle2::TakeTextsFromData() {
    m_descriptions.clear();
    m_titles.clear();
    for (const std::string& bottle : m_names) {
        m_descriptions.push_back(LocaleString("MESSAGE_ABOUT_" + bottle));
        m_titles.push_back(LocaleString(bottle));
    }
}

// Starts a case: base reset, fresh texts, a bottle order, new reactions when a reshuffle is due,
// the filled-in bottle texts, and cleared ticks and flags. Nothing happens before the room is
// built. After the base reset, nothing more happens if the bench is unusable.
void cBasePoizonPuzzle2::Reset() {
    if (!HasBeenBuilt(m_state)) return;
    CRoomBase::Reset();
    if (!m_usable) return;
    // A loaded game brought the texts it was saved with: a case's start
    // shows the data's.
    TakeTextsFromData();

    m_reaction.Reset();
    CSpyItem* submit = m_items.FindItem("SUBMIT_ON");
    m_submit.Start(submit);
    if (submit != nullptr) submit->SetVisible(false);
    m_cursorInside = true;

    // The draw is over the bottles themselves: the required order is
    // rebuilt from it below.
    const size_t count = m_names.size();
    // Each m_order[i] indexes m_names for shelf position i. The order is drawn anew on a
    // reshuffle, or when its length no longer matches the number of bottles.
    if (m_reshuffle || m_order.size() != count)
        random_genorder(static_cast<unsigned>(count), static_cast<unsigned short>(count), m_order);

    std::list<std::string> requiredOrder;
    std::map<CSpyItem*, CSpyItem*> identities;
    // With bottles {A,B,C} and m_order {2,0,1}, position 0 holds C, 1 holds A and 2 holds B, so
    // the required order is C,A,B. The identities map A's item to C's, B's to A's and C's to B's.
    // Each moved bottle's caption goes to that bottle's place and takes that bottle's title.
    for (uint16_t i = 0; i < count; ++i) {
        const std::string& name = m_names[m_order[i]];
        CSpyItem* item = m_items.FindItem(name);
        item->SetText(m_descriptions[i]);
        requiredOrder.push_back(item->GetName());
        identities[m_items.FindItem(m_names[i])] = item;
        if (CSpyItem* caption = m_reaction.CaptionOf(item)) {
            caption->SetCoord(item->GetCoord());
            caption->SetText(m_titles[m_order[i]]);
        }
    }

    if (m_reshuffle) {
        m_reshuffle = false;
        const unsigned rows = static_cast<unsigned>(m_screenOrder.size());
        std::vector<unsigned short> colourPicks, effectPicks;
        // The error colour's index is passed as excluded to the colour draw; a name that is not
        // among the colours passes kNoColor. Both draw ranges are capped at kNoColor.
        const std::list<unsigned short> excluded = {AsColor(m_errorEffect.color)};
        random_genorder(rows, static_cast<unsigned short>(std::min<size_t>(m_colors.size(), kNoColor)), colourPicks,
                        &excluded);
        random_genorder(rows, static_cast<unsigned short>(std::min<size_t>(m_effects.size(), kNoColor)), effectPicks);
        const std::vector<std::string> colours(m_colors.begin(), m_colors.end());
        const std::vector<std::string> effects(m_effects.begin(), m_effects.end());
        // Picks are taken from the back, one colour and one effect per row. A row missing from the
        // reactions starts from an empty colour and kNone.
        for (const std::string& row : m_screenOrder) {
            const auto drawn = m_reaction.GetReactions().find(row);
            Reaction reaction = drawn != m_reaction.GetReactions().end() ? drawn->second : Reaction("", kNone);
            // No colour left once the error colour is out: the reaction
            // keeps its colour (the draw has said so).
            if (!colourPicks.empty()) {
                reaction.first = colours[colourPicks.back()];
                colourPicks.pop_back();
            }
            if (!effectPicks.empty()) {
                reaction.second = cBenchReaction::AsEffect(effects[effectPicks.back()]);
                effectPicks.pop_back();
            }
            m_reaction.SetReaction(row, reaction);
        }
    }

    // Copied to a vector because the list is moved into the bench on the next line, while the
    // captions below are indexed by position.
    const std::vector<std::string> required(requiredOrder.begin(), requiredOrder.end());
    m_reaction.Deal(std::move(requiredOrder), std::move(identities));
    const int n = static_cast<int>(required.size());
    // Each bottle's text is a template. Parameter k (1..n) becomes the caption text of the k-th
    // required bottle. Parameter 2n+k becomes the "BTL_UID_" string for the position j at which
    // m_order holds k-1. With m_order {2,0,1}, k=1 looks for 0 and finds it at j=1.
    for (const std::string& bottle : required) {
        CSpyItem* item = m_items.FindItem(bottle);
        m_template.setText(item->GetText());
        for (int k = 1; k <= n; ++k) {
            const CSpyItem* caption = m_items.FindItem("T" + required[k - 1]);
            m_template.setParam(k, caption != nullptr ? caption->GetText() : std::wstring());
            const auto found = std::find(m_order.begin(), m_order.end(), static_cast<uint16_t>(k - 1));
            const auto j = static_cast<double>(found - m_order.begin());
            m_template.setParam(2 * n + k, LocaleString("BTL_UID_" + itos(j)));
        }
        item->SetText(m_template.getText());
    }

    // The other room gets the same order the shelf shows.
    if (m_buttlesRoom != nullptr) m_buttlesRoom->SetButtlesOrder(m_order);

    HideCells();
    m_answerPending = false;
    m_won = false;
    m_reserved = false;
    m_finished = false;
    m_unprepared = true;
    // Used without a check because a missing SELECTION item made the bench unusable at build, and
    // an unusable bench returned above.
    m_selection->SetVisible(false);
}

// The base entry always runs; the bench's own work runs only when it is usable. The setup runs
// once per case: m_unprepared stays set while CheckNeededToGameItems answers no, so a later entry
// tries again.
void cBasePoizonPuzzle2::Entry(const std::string& investigationName, CSpyItem* entryItem) {
    CRoomBase::Entry(investigationName, entryItem);
    if (!m_usable) return;
    m_reaction.ShowShelfTexts();
    if (m_unprepared) {
        const bool ready = CheckNeededToGameItems();
        m_unprepared = !ready;
        PrepareForGame(ready);
    }
    // Restarts the sound of the effect on show, whose reaction the bench keeps.
    m_reaction.RunEffectSound(m_reaction.GetShowEffect().reaction.second);
}

// This bench needs nothing beyond its build.
bool cBasePoizonPuzzle2::CheckNeededToGameItems() { return true; }

void cBasePoizonPuzzle2::PrepareForGame(bool show) { m_reaction.ShowBottles(show); }

void cBasePoizonPuzzle2::StopAllLoopedSounds() {
    CRoomBase::StopAllLoopedSounds();
    // Besides the base's loops, the bench's effect sound is set to kNone.
    m_reaction.RunEffectSound(kNone);
}

// ---- what the bench passes on to its bottles, pipette and dish

void cBasePoizonPuzzle2::Action(float dt) { m_reaction.CountDown(dt); }

CRoomBase::STATE cBasePoizonPuzzle2::FrameMove(float dt, bool paused) {
    // The caption animation advances on every frame, whether the bench is usable or not.
    m_reaction.AnimateCaption(dt);
    const aInputServer* input = aInputServer::GetInstance();
    if (m_usable && IsWorkState() && input != nullptr && input->isMouseButtonDownNow(0)) {
        CSpyItem* item = GetMouseOverItem();
        // Before a bottle moves, every tested bottle's row must be ticked
        // and right: the click is refused for this frame.
        if (m_reaction.CanUseToTest(item) && m_cursorItem == nullptr && !CheckersTest()) {
            // The pipette is locked and the base FrameMove is not run, so none of its handling of
            // this frame takes place.
            m_reaction.LockPipette(true);
            return kPlaying;
        }
    }
    return CRoomBase::FrameMove(dt, paused);
}

void cBasePoizonPuzzle2::Render() {
    CRoomBase::Render();
    m_reaction.Render();
}

void cBasePoizonPuzzle2::SetItemOnCursor(CSpyItem* item, CSpyItem* shownItem, const D3DXVECTOR2* offset) {
    // Any item other than the pipette takes the base placement.
    if (!m_reaction.IsPipette(item)) {
        CRoomBase::SetItemOnCursor(item, shownItem, offset);
        return;
    }
    // Measured in its scene form: the pipette hangs with its lower-left
    // corner (the tip) at the mouse.
    item->SetPlaceInInventory(false);
    const float height = static_cast<float>(item->GetHeight());
    item->SetPlaceInInventory(true);
    const D3DXVECTOR2 up(0, -height);
    // The pipette is shown as itself, lifted by its full scene height.
    CRoomBase::SetItemOnCursor(item, item, &up);
}

bool cBasePoizonPuzzle2::ActionOnClickItem() {
    // A finished bench takes no clicks and skips the base too. Otherwise the base handles the
    // click first and its result is returned. The bench then gets the item under the mouse; when
    // it reports a moved item, that item is checked instead. A testable bottle with nothing on the
    // cursor counts as moved.
    if (m_finished) return false;
    const bool result = CRoomBase::ActionOnClickItem();
    if (!m_usable) return result;
    CSpyItem* moved = m_reaction.OnClick(m_mouseOverItem);
    CSpyItem* target = moved != nullptr ? moved : GetMouseOverItem();
    if (m_reaction.CanUseToTest(target) && m_cursorItem == nullptr) m_reaction.OnBottleMoved();
    return result;
}

void cBasePoizonPuzzle2::ActionWithItemOnCursor(float dt) {
    Action(dt);
    const aInputServer* input = aInputServer::GetInstance();
    // The base handling of a held item runs only when the bench is unusable, no input server
    // exists, or OnClickWithItem returns true for this frame's left and right button state.
    // Otherwise the bench has taken the click.
    if (!m_usable || input == nullptr ||
        m_reaction.OnClickWithItem(m_mouseOverItem, input->isMouseButtonDownNow(0), input->isMouseButtonDownNow(1)))
        CRoomBase::ActionWithItemOnCursor(dt);
}

void cBasePoizonPuzzle2::OnBottleTested(const std::string& name) {
    // Finds the row of the tested bottle in the screen order. A name not in the order gives the
    // order's length. The selection frame moves only for an index inside the colour rows.
    const size_t row = static_cast<size_t>(
        std::distance(m_screenOrder.begin(), std::find(m_screenOrder.begin(), m_screenOrder.end(), name)));
    if (row < m_tables.ColorRows().size()) SelectCurrentLine(row);
}

void cBasePoizonPuzzle2::Show_ResetButton() {
    // Marks an answer as pending, which makes CheckersTest refuse until Reset clears it. It also
    // plays the wrong-reaction sound and starts the error effect.
    m_answerPending = true;
    if (aSound* sound = GetSound("lab_reaction_wrong")) sound->play(false);
    m_reaction.StartEffect(Reaction(m_errorEffect.color, cBenchReaction::AsEffect(m_errorEffect.effect)), true);
}

// ---- the result tables and the answer check

void cBasePoizonPuzzle2::ActionWithoutItemOnCursor(float dt) {
    // On a left click, while not won and with no bottle on the table, the colour table is tried
    // first. The effect table is tried only if the colour table did not take the click.
    Action(dt);
    CRoomBase::ActionWithoutItemOnCursor(dt);
    const aInputServer* input = aInputServer::GetInstance();
    if (!m_usable || m_finished || input == nullptr || !input->isMouseButtonDownNow(0)) return;
    int x = 0, y = 0;
    input->getMouseCursorPos(x, y);
    if (!m_won && !m_reaction.GetActiveButtle().IsOnTable() &&
        !CheckCheckerOnPC(x, y, m_tables.ColorCells(), m_tables.ColorRows()))
        CheckCheckerOnPC(x, y, m_tables.EffectCells(), m_tables.EffectRows());
}

// Returns true when the click hit a cell of a row, whether or not a tick was set. Returns false
// when the monitor is shown, the order is empty or no cell was hit. Only rows present in both the
// table and the screen order count.
bool cBasePoizonPuzzle2::CheckCheckerOnPC(int x, int y, const Cells& positions, std::vector<LINE>& rows) {
    if (m_monitor != nullptr && m_monitor->IsVisible()) return false;
    if (m_screenOrder.empty()) {
        a_log("CheckCheckerOnPC. empty test order!!!");
        return false;
    }
    size_t r = 0, c = 0;
    D3DXVECTOR2 at(0, 0);
    if (!m_tables.Hit(positions, std::min(rows.size(), m_screenOrder.size()), m_adapter, x, y, r, c, at)) return false;
    const std::string& name = *std::next(m_screenOrder.begin(), static_cast<std::ptrdiff_t>(r));
    const std::list<CSpyItem*>& testedList = m_reaction.GetTarelka().tested;
    const auto tested = std::find_if(testedList.begin(), testedList.end(),
                                     [&](const CSpyItem* item) { return item->GetName() == name; });
    // If row r's bottle is not yet tested, a message is shown. If it is the last bottle tested on
    // the dish, the row's tick is set at the cell point and the column is stored. A bottle tested
    // earlier changes nothing.
    if (tested == testedList.end()) {
        OnNotTested();
    } else if (std::next(tested) == testedList.end() && rows[r].tick != nullptr) {
        rows[r].tick->SetVisible(true);
        rows[r].tick->SetCoord(at);
        rows[r].column = static_cast<int32_t>(c);
        if (aSound* sound = GetSound("lab_pc_checkbox_set")) sound->play(false);
    }
    return true;
}

void cBasePoizonPuzzle2::SelectCurrentLine(size_t row) {
    // Rows past the colour cells, or rows without cells, leave the frame where it is.
    if (m_selection == nullptr || row >= m_tables.ColorCells().size() || m_tables.ColorCells()[row].empty()) return;
    // The cells are kept in the picture's points; the frame is placed on the
    // screen, where the room stands.
    const float y = m_adapter.ToScreen(m_tables.ColorCells()[row][0]).y - m_adapter.ZoomY(m_selectionLift);
    // Only the frame's y changes; its x stays.
    m_selection->SetCoord(D3DXVECTOR2(m_selection->GetCoord().x, y));
    m_selection->SetVisible(true);
}

void cBasePoizonPuzzle2::OnNotTested() { ShowMessage("MESSAGE_NOTTESTEED"); }

void cBasePoizonPuzzle2::OnCheckInfoAboutTest() {}

bool cBasePoizonPuzzle2::IsLineCheckedForButtles(const std::vector<LINE>& rows) const {
    // Passes both tables' row order and the dish's tested list to the table helper.
    return cBenchTables::TestedRowsTicked(rows, m_screenOrder, m_reaction.GetTarelka().tested);
}

void cBasePoizonPuzzle2::CheckCheckersState(bool& incomplete, bool& wrong) const {
    incomplete = false;
    wrong = false;
    // One table: each row of a bottle of the screen order against the
    // reaction expected of it, `right` judging a chosen column's name. A
    // column past the names (more "cols" than names) names nothing, and a
    // row without an expected reaction has no right answer: both wrong.
    const auto check = [&](const std::vector<LINE>& rows, const std::list<std::string>& names, const auto& right) {
        // With colours {red, green, blue}, a row ticked in column 1 whose bottle expects "green"
        // is right. Column 3, or a bottle that expects another colour, sets wrong. An unticked row
        // only sets incomplete.
        const std::vector<std::string> columns(names.begin(), names.end());
        auto name = m_screenOrder.begin();
        for (size_t r = 0; r < rows.size() && name != m_screenOrder.end(); ++r, ++name) {
            if (!cBenchTables::Ticked(rows[r])) {
                incomplete = true;
                continue;
            }
            const auto column = static_cast<size_t>(rows[r].column);
            const auto expected = m_reaction.GetReactions().find(*name);
            if (column >= columns.size() || expected == m_reaction.GetReactions().end() ||
                !right(columns[column], expected->second))
                wrong = true;
        }
    };
    check(m_tables.ColorRows(), m_colors,
          [](const std::string& colour, const Reaction& expected) { return colour == expected.first; });
    check(m_tables.EffectRows(), m_effects, [](const std::string& effect, const Reaction& expected) {
        return cBenchReaction::AsEffect(effect) == expected.second;
    });
}

bool cBasePoizonPuzzle2::CheckersTest() {
    // Refuses while an answer is pending, while either table lacks the ticks the helper asks for,
    // and when any ticked row is wrong. A wrong row also shows a message and fires the caption.
    // Incomplete rows do not stop it here.
    if (m_answerPending) return false;
    if (!IsLineCheckedForButtles(m_tables.ColorRows()) || !IsLineCheckedForButtles(m_tables.EffectRows())) {
        OnCheckInfoAboutTest();
        return false;
    }
    bool incomplete = false, wrong = false;
    CheckCheckersState(incomplete, wrong);
    if (wrong) {
        ShowMessage("NOTCORRECTREACTION");
        m_reaction.FireCaption();
        return false;
    }
    return true;
}

void cBasePoizonPuzzle2::TryToSubmit() {
    bool incomplete = false, wrong = false;
    CheckCheckersState(incomplete, wrong);
    AfterTryToSubmit(wrong, incomplete);
}

// The incomplete flag is kept even when no verdict follows. A verdict comes only when at least as
// many bottles are tested as are required and every row is ticked. Then a wrong tick fails the
// game, and otherwise the win path runs.
void cBasePoizonPuzzle2::AfterTryToSubmit(bool wrong, bool incomplete) {
    m_incomplete = incomplete;
    if (m_reaction.GetTarelka().tested.size() < m_reaction.GetRequiredOrder().size() || incomplete) return;
    if (wrong)
        OnGameFailed();
    else
        OnTryToGameWin();
}

void cBasePoizonPuzzle2::OnGameFailed() {}

void cBasePoizonPuzzle2::OnTryToGameWin() { OnGameWin(); }

void cBasePoizonPuzzle2::OnGameWin() {
    // Hides the ticks and marks the win, which stops table clicks in ActionWithoutItemOnCursor.
    HideCells();
    m_won = true;
}

void cBasePoizonPuzzle2::ExecuteAllAccessibleActions() {
    // Plays the case out: shows the bottles, lets the bench test them all, and submits as right
    // with nothing incomplete, which reaches the win path when enough bottles were tested; the
    // bottles are then hidden again. It is skipped when the game is won, items are lacking or
    // something is on the cursor. An unusable bench uses the base behaviour.
    if (!m_usable) {
        CRoomBase::ExecuteAllAccessibleActions();
        return;
    }
    if (m_won || !CheckNeededToGameItems() || m_cursorItem != nullptr) return;
    PrepareForGame(CheckNeededToGameItems());
    m_reaction.TestAll();
    AfterTryToSubmit(false, false);
    PrepareForGame(false);
}

// ---- the record

namespace {

// The identities in the order of their shelf bottles' names, so that a
// record does not depend on where the items lie in memory.
std::vector<std::pair<CSpyItem*, CSpyItem*>> byName(const std::map<CSpyItem*, CSpyItem*>& identities) {
    std::vector<std::pair<CSpyItem*, CSpyItem*>> out(identities.begin(), identities.end());
    // A null key sorts as an empty name, ahead of every named one.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        const std::string na = a.first != nullptr ? a.first->GetName() : std::string();
        const std::string nb = b.first != nullptr ? b.first->GetName() : std::string();
        return na < nb;
    });
    return out;
}

}  // namespace

void cBasePoizonPuzzle2::SaveSelf(SaveLoadSystem* system, SaveWriter& out) {
    // The order of these writes is the record's layout. Adding, dropping or moving one write
    // changes the position of every later value. Items go through a cItemsSaver made over the
    // rooms manager.
    CRoomBase::SaveSelf(system, out);
    const cItemsSaver saver(m_rooms);
    // The bottles' part and the room's lie interleaved in the record.
    const cBenchReaction& bench = m_reaction;
    saver.PutValue(out, bench.GetTarelka().dish);
    saver.PutValue(out, bench.GetTarelka().tested);
    const cBenchReaction::PIPETKA& pipette = bench.GetPipetka();
    saver.PutValue(out, pipette.onCursor);
    saver.PutValue(out, pipette.full);
    saver.PutValue(out, pipette.empty);
    saver.PutValue(out, pipette.table);
    saver.PutValue(out, pipette.source);
    saver.PutValue(out, pipette.takeUp);
    saver.PutValue(out, pipette.inHand);
    // Identities are written sorted by shelf bottle name, through byName.
    saver.PutValue(out, byName(bench.GetIdentities()));
    saver.PutValue(out, bench.GetRequiredOrder());
    saver.PutValue(out, m_order);
    saver.PutValue(out, bench.GetColorImage());
    saver.PutValue(out, bench.GetActiveButtle().shelf);
    saver.PutValue(out, bench.GetActiveButtle().table);
    saver.PutValue(out, bench.GetShowEffect().reaction.first);
    saver.PutValue(out, bench.GetShowEffect().reaction.second);
    saver.PutValue(out, bench.GetShowEffect().timer);
    saver.PutValue(out, m_monitor);
    saver.PutValue(out, m_tables.Cell());
    saver.PutValue(out, bench.GetBigButtle());
    saver.PutValue(out, m_tables.ColorTickNames());
    saver.PutValue(out, m_tables.EffectTickNames());
    saver.PutValue(out, m_screenOrder);
    saver.PutValue(out, m_names);
    saver.PutValue(out, m_descriptions);
    saver.PutValue(out, m_titles);
    saver.PutValue(out, m_colors);
    saver.PutValue(out, m_effects);
    saver.PutValue(out, m_tables.ColorCells());
    saver.PutValue(out, m_tables.EffectCells());
    // Colour rows are written first, then effect rows; each row writes its tick, then its column.
    for (const std::vector<LINE>* rows : {&m_tables.ColorRows(), &m_tables.EffectRows()})
        for (const LINE& line : *rows) {
            saver.PutValue(out, line.tick);
            saver.PutValue(out, line.column);
        }
    saver.PutValue(out, m_answerPending);
    saver.PutValue(out, m_won);
    saver.PutValue(out, m_incomplete);
    saver.PutValue(out, m_selection);
    saver.PutValue(out, m_selectionLift);
    saver.PutValue(out, bench.GetCaption());
    saver.PutValue(out, bench.GetEffectItem());
    // The caption animator, and later the template, write their own parts at these points in the
    // sequence.
    bench.GetCaptionAnimator().SaveSelf(out, saver);
    saver.PutValue(out, m_reserved);
    saver.PutValue(out, m_finished);
    saver.PutValue(out, m_unprepared);
    saver.PutValue(out, m_errorEffect.color);
    saver.PutValue(out, m_errorEffect.effect);
    m_template.SaveSelf(out, saver);
    saver.PutValue(out, m_submit.GetItem());
    saver.PutValue(out, m_reshuffle);
    saver.PutValue(out, bench.GetReactions());
    saver.PutValue(out, bench.GetLoopSound());
}

// Holds what CheckRecord resolves from a record's item names. It is kept apart so that LoadSelf
// applies it only after the whole record has passed.
struct cBasePoizonPuzzle2::Resolved {
    cBenchReaction::Items bench;
    CSpyItem* selection = nullptr;
    CSpyItem* submit = nullptr;
    std::vector<LINE> colorRows, effectRows;
};

CSpyItem* cBasePoizonPuzzle2::OwnItemByFullName(const std::string& fullName) const {
    // A full name is "<room>:<item>", and the part before the first colon must equal this room's
    // name. In room "lab", "lab:PIPETKA" finds PIPETKA, while "lab2:PIPETKA" or a name without a
    // colon gives nullptr.
    const size_t colon = fullName.find(':');
    if (colon == std::string::npos || fullName.compare(0, colon, m_name) != 0) return nullptr;
    return m_items.FindItem(fullName.substr(colon + 1));
}

bool cBasePoizonPuzzle2::ResolveOwn(const std::string& fullName, CSpyItem*& item) const {
    // An empty name resolves to nullptr and passes. A non-empty name passes only when it names an
    // item of this room.
    item = OwnItemByFullName(fullName);
    return fullName.empty() || item != nullptr;
}

bool cBasePoizonPuzzle2::IsSubmitKey(const CSpyItem* item) const {
    // Compared with the item named "SUBMIT_ON" at the time of the call.
    return item != nullptr && item == m_items.FindItem("SUBMIT_ON");
}

std::string cBasePoizonPuzzle2::CheckRecord(const Record& r, Resolved& out) const {
    // Returns an empty string when the record fits this room, having filled out, or else the text
    // of the first fault found. The shape is checked first. Then every list the build produced
    // must match exactly, and each named item must resolve to an item of this room in the role it
    // plays.
    std::string fault = CheckRecordShape(r);
    if (!fault.empty()) return fault;

    // What the building made from the data is the room's: the record must
    // hold the same.
    const auto same = [](const auto& list, const auto& built) {
        return list.size() == built.size() && std::equal(list.begin(), list.end(), built.begin());
    };
    if (!same(r.names, m_names) || !same(r.screenOrder, m_screenOrder))
        return "its bottles or table rows are not the room's";
    if (!same(r.colors, m_colors) || !same(r.effects, m_effects)) return "its colours or effects are not the room's";
    if (!same(r.colorTickNames, m_tables.ColorTickNames()) || !same(r.effectTickNames, m_tables.EffectTickNames()))
        return "its tick names are not the room's";
    // Cells are compared only by row count and row lengths; their points come from the record.
    const auto sameShape = [](const Cells& a, const Cells& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].size() != b[i].size()) return false;
        return true;
    };
    if (!sameShape(r.colorCells, m_tables.ColorCells()) || !sameShape(r.effectCells, m_tables.EffectCells()))
        return "its cells are of another shape than the tables built";
    // Only the keys are compared; the reactions' values come from the record.
    std::set<std::string> keys, builtKeys;
    for (const auto& entry : r.reactions) keys.insert(entry.first);
    for (const auto& entry : m_reaction.GetReactions()) builtKeys.insert(entry.first);
    if (keys != builtKeys) return "its reactions are not one per bottle of the room";
    if (!m_usable && !r.order.empty()) return "it holds a bottle order, but the bench is an ordinary room";

    // Every item it names, each in its role.
    std::set<const CSpyItem*> bottles;
    for (const std::string& name : m_names)
        if (const CSpyItem* bottle = m_items.FindItem(name)) bottles.insert(bottle);
    const auto bottle = [&](const CSpyItem* item) { return bottles.count(item) != 0; };
    // Where the build found no item, the record must name none. Where it found one, the record's
    // name must resolve to that very item.
    const auto exactly = [&](const std::string& name, const CSpyItem* built) {
        return built == nullptr ? name.empty() : OwnItemByFullName(name) == built;
    };
    // The items the building took by their names.
    const auto built = [&](const char* name) { return m_items.FindItem(name); };
    CSpyItem *onCursor = nullptr, *full = nullptr, *empty = nullptr, *table = nullptr, *source = nullptr;
    if (!exactly(r.full, built("PIPETKA_FULL")) || !exactly(r.empty, built("PIPETKA")) ||
        !exactly(r.table, built("TABLE_PIPETKA")) || !ResolveOwn(r.full, full) || !ResolveOwn(r.empty, empty) ||
        !ResolveOwn(r.table, table))
        return "its pipettes are not the room's";
    if (!ResolveOwn(r.onCursor, onCursor) || (onCursor != nullptr && onCursor != full && onCursor != empty))
        return "the pipette it has in hand is none of the room's pipettes";
    if (!ResolveOwn(r.source, source) || (source != nullptr && !bottle(source)))
        return "the pipette's liquid is of no bottle of the room";
    if (!exactly(r.monitor, built("MONITOR")) || !exactly(r.cell, m_tables.Cell()) || !exactly(r.bigButtle, built("BIG_FS")) ||
        !exactly(r.selection, built("SELECTION")))
        return "its monitor, cell, big bottle or selection is not the room's";
    cBenchReaction::Items& bench = out.bench;
    if (!ResolveOwn(r.dish, bench.tarelka.dish)) return "its dish is no item of the room";
    for (const std::string& name : r.tested) {
        CSpyItem* item = nullptr;
        if (!ResolveOwn(name, item) || !bottle(item)) return "a tested bottle is no bottle of the room";
        bench.tarelka.tested.push_back(item);
    }
    for (const auto& [shelfName, identityName] : r.identities) {
        CSpyItem *shelf = nullptr, *identity = nullptr;
        if (!ResolveOwn(shelfName, shelf) || !ResolveOwn(identityName, identity) || !bottle(shelf) || !bottle(identity))
            return "an identity is no bottle of the room";
        bench.identities[shelf] = identity;
    }
    // Two entries for the same shelf bottle collapse into one map key, which this count catches.
    if (bench.identities.size() != r.identities.size()) return "a bottle has two identities";
    if (!ResolveOwn(r.colorImage, bench.colorImage) ||
        (bench.colorImage != nullptr && !m_reaction.IsSubstance(bench.colorImage)))
        return "its colour image is none of the room's";
    // Either no bottle is on the table, or the table holds the big bottle and the shelf entry is a
    // bottle.
    if (!ResolveOwn(r.activeTable, bench.active.table) || !ResolveOwn(r.activeShelf, bench.active.shelf) ||
        !((bench.active.table == nullptr && bench.active.shelf == nullptr) ||
          (bench.active.table == built("BIG_FS") && bench.active.table != nullptr && bottle(bench.active.shelf))))
        return "the bottle on its table is none of the room's";
    // The effect item's name must map to an effect other than kNone through AsEffect.
    if (!ResolveOwn(r.effectItem, bench.effectItem) ||
        (bench.effectItem != nullptr && cBenchReaction::AsEffect(bench.effectItem->GetName()) == kNone))
        return "its effect on show is none of the room's";
    if (!ResolveOwn(r.submit, out.submit) || (out.submit != nullptr && !IsSubmitKey(out.submit)))
        return "its answer key is none of the room's";
    // Each tick must be the built one; only the column comes from the record.
    for (const auto& [rows, built, target] :
         {std::tuple{&r.colorRows, &m_tables.ColorRows(), &out.colorRows}, std::tuple{&r.effectRows, &m_tables.EffectRows(), &out.effectRows}}) {
        if (rows->size() != built->size()) return "its cells are of another shape than the tables built";
        for (size_t i = 0; i < rows->size(); ++i) {
            if (!exactly((*rows)[i].tick, (*built)[i].tick)) return "a tick of its tables is not the room's";
            target->push_back(LINE{(*built)[i].tick, (*rows)[i].column});
        }
    }
    // The pipette takes the resolved items together with the record's takeUp and inHand values.
    bench.pipetka = cBenchReaction::PIPETKA{empty, full, table, onCursor, source, r.takeUp, r.inHand};
    out.selection = built("SELECTION");
    return "";
}

void cBasePoizonPuzzle2::LoadSelf(SaveLoadSystem* system, SaveReader& in) {
    // Read and checked on a copy first: a refused record leaves the room as
    // it was.
    SaveReader probe = in;
    // The base part and the bench's record are both read on probe. If either is refused, nothing
    // is applied.
    if (!ReadBaseOnCopy(in, probe)) return;
    Record r;
    Resolved resolved;
    const std::string fault = ReadRecord(probe, r) ? CheckRecord(r, resolved) : probe.error();
    if (!fault.empty()) {
        in.fail(m_name + ": the test bench's part of the record does not fit (" + fault + ")");
        return;
    }

    // The base reads its own part from in. Then in is set to probe, which already stands past the
    // bench's part.
    CRoomBase::LoadSelf(system, in);
    in = probe;
    // The bottle order is taken as recorded.
    m_order = r.order;
    // The names, tables, monitor, cell and big bottle are the building's:
    // the record was checked to hold the same.
    m_descriptions = r.descriptions;
    m_titles = r.titles;
    m_tables.ColorCells() = r.colorCells;
    m_tables.EffectCells() = r.effectCells;
    m_tables.ColorRows() = resolved.colorRows;
    m_tables.EffectRows() = resolved.effectRows;
    m_answerPending = r.answerPending;
    m_won = r.won;
    m_incomplete = r.incomplete;
    m_selection = resolved.selection;
    m_selectionLift = r.selectionLift;
    m_reserved = r.reserved;
    m_finished = r.finished;
    m_unprepared = r.unprepared;
    m_errorEffect = ErrorEffect{r.errorColor, r.errorEffect};
    m_template = r.description;
    // The button takes its item back as the item's own record left it.
    CSpyItem* submit = resolved.submit;
    m_submit = AnimButton();
    const bool submitShown = submit != nullptr && submit->IsVisible();
    m_submit.Start(submit);
    if (submit != nullptr) submit->SetVisible(submitShown);
    m_reshuffle = r.reshuffle;
    // The bench takes its part of the record together with the resolved items.
    m_reaction.TakeRecord(r, resolved.bench, m_name);
}
