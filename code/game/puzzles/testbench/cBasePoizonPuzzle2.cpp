#include "game/puzzles/testbench/cBasePoizonPuzzle2.h"

#include <algorithm>
#include <cmath>

#include "game/puzzles/kit/PuzzleHelpers.h"
#include "game/puzzles/kit/cItemsLoader.h"
#include "game/puzzles/kit/cItemsSaver.h"
#include "game/puzzles/kit/cPuzzleSettings.h"
#include "game/puzzles/testbench/cButtlesOrderTaker.h"
#include "game/resources/CResManager.h"
#include "game/rooms/CRoomsManager.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "vorn/audio/aSound.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aLog.h"

namespace {

const char* const kReactionSounds[] = {"lab_reaction_boil", "lab_reaction_fizz", "lab_reaction_smoke"};

// The caption grows from 1.3 to 9 times its glyph size in 6 s.
constexpr float kCaptionFrom = 1.3f;
constexpr float kCaptionTo = 9.0f;
constexpr float kCaptionTime = 6.0f;

}  // namespace

bool cBasePoizonPuzzle2::ACTIVE_BUTTLE::IsOnTable() const { return table != nullptr && table->IsVisible(); }

bool cBasePoizonPuzzle2::ACTIVE_BUTTLE::IsOnPolka() const { return shelf != nullptr && shelf->IsVisible(); }

cBasePoizonPuzzle2::cBasePoizonPuzzle2() : m_font(kFontFile), m_adapter(m_position, m_zoom) {
    m_active.Clear();
    m_properties.m_solveButtonEnabled = true;
}

cBasePoizonPuzzle2::~cBasePoizonPuzzle2() = default;

cBasePoizonPuzzle2::Effects cBasePoizonPuzzle2::AsEffect(const std::string& name) {
    if (compare(name, "FIZZ")) return kFizz;
    if (compare(name, "BOIL")) return kBoil;
    if (compare(name, "SMOKE")) return kSmoke;
    return kNone;
}

uint16_t cBasePoizonPuzzle2::AsColor(const std::string& name) const {
    uint16_t at = 0;
    for (const std::string& colour : m_colors) {
        if (compare(colour, name)) return at;
        if (++at == kNoColor) break;
    }
    return kNoColor;
}

CSpyItem* cBasePoizonPuzzle2::FindOwnItem(const std::string& name) const {
    return name.empty() ? nullptr : m_items.FindItem(name);
}

CSpyItem* cBasePoizonPuzzle2::CaptionOf(const CSpyItem* item) const {
    return item != nullptr ? m_items.FindItem("T" + item->GetName()) : nullptr;
}

std::wstring cBasePoizonPuzzle2::LocaleString(const std::string& key) const {
    return m_res != nullptr ? m_res->GetString(key, m_name) : std::wstring();
}

void cBasePoizonPuzzle2::Unusable(const std::string& fault) {
    a_log("cBasePoizonPuzzle2 <%s>: %s; the bench is left an ordinary room", m_name.c_str(), fault.c_str());
    m_usable = false;
}

void cBasePoizonPuzzle2::AfterLoadInit() {
    if (m_state != kQueued || m_res == nullptr || !m_res->IsResourcesLoaded()) return;
    CRoomBase::AfterLoadInit();
    // What an earlier build read went with its resources.
    m_reactions.clear();
    m_colorImages.clear();
    m_identities.clear();
    m_requiredOrder.clear();
    m_colorTickNames.clear();
    m_effectTickNames.clear();
    m_screenOrder.clear();
    m_names.clear();
    m_descriptions.clear();
    m_titles.clear();
    m_colors.clear();
    m_effects.clear();
    m_colorCells.clear();
    m_effectCells.clear();
    m_colorRows.clear();
    m_effectRows.clear();
    m_tarelka.tested.clear();
    m_active.Clear();
    m_cell = nullptr;
    m_usable = true;

    m_pipetka.empty = GetItem("PIPETKA");
    m_pipetka.table = GetItem("TABLE_PIPETKA");
    m_pipetka.full = GetItem("PIPETKA_FULL");

    cPuzzleSettings settings(m_settings, m_name);
    if (!settings.TryGoSection("settings")) {
        a_log("Can not find section \"settings\"!");
    } else {
        m_selectionLift = settings.GetFloat("Selection.deltaY");
        settings.GetList(m_screenOrder, "screenbuttleorder");
        std::list<std::string> bottles;
        settings.GetList(bottles, "CorrectOrder");
        settings.GetList(m_colors, "colors");
        settings.GetList(m_effects, "effects");
        if (m_colors.empty()) Unusable("section [settings] has no \"colors\"");
        if (m_effects.empty()) Unusable("section [settings] has no \"effects\"");
        for (const std::string& bottle : bottles) {
            if (!m_colors.empty() && !m_effects.empty())
                m_reactions[bottle] = Reaction(m_colors.front(), AsEffect(m_effects.front()));
            m_names.push_back(bottle);
            m_descriptions.push_back(LocaleString("MESSAGE_ABOUT_" + bottle));
            m_titles.push_back(LocaleString(bottle));
        }
    }

    if (m_settings.goSectionByName("ColorImages") && m_settings.firstKeyInCurrentSection()) {
        for (; !m_settings.isEndOfKeysInCurrentSection(); m_settings.nextKeyInCurrentSection()) {
            const std::string colour = m_settings.getCurrentKeyNameInCurrentSection();
            if (!colour.empty()) m_colorImages[colour] = m_settings.getCurrentKeyValueInCurrentSection();
        }
    }

    PrepareCells();

    if (settings.TryGoSection("ErrorEffect")) {
        m_errorEffect.color = settings.GetString("color");
        m_errorEffect.effect = settings.GetString("effect");
    }

    m_monitor = GetItem("MONITOR");
    m_captionAnim.Init(kCaptionFrom, kCaptionTo, kCaptionTime);
    m_caption.clear();
    m_bigButtle = GetItem("BIG_FS");
    m_selection = GetItem("SELECTION");

    // The rooms manager logs a room that is not there.
    m_buttlesRoom = nullptr;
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
    for (const std::string& bottle : m_names)
        if (m_items.FindItem(bottle) == nullptr) Unusable("bottle \"" + bottle + "\" has no item");
    const std::pair<const char*, CSpyItem*> required[] = {
        {"PIPETKA", m_pipetka.empty}, {"PIPETKA_FULL", m_pipetka.full}, {"TABLE_PIPETKA", m_pipetka.table},
        {"BIG_FS", m_bigButtle},      {"MONITOR", m_monitor},           {"SELECTION", m_selection},
        {"SUBMIT_ON", m_items.FindItem("SUBMIT_ON")}};
    for (const auto& [name, item] : required)
        if (item == nullptr) Unusable(std::string("item \"") + name + "\" is missing");
    // Placing a bottle copies its caption's text onto the big bottle's: a
    // bottle goes on the table without it.
    for (const std::string& name : m_names)
        if (m_items.FindItem(name) != nullptr && m_items.FindItem("T" + name) == nullptr)
            a_log("cBasePoizonPuzzle2 <%s>: bottle \"%s\" has no caption \"T%s\": its caption text is not copied",
                  m_name.c_str(), name.c_str(), name.c_str());
    if (m_bigButtle != nullptr && CaptionOf(m_bigButtle) == nullptr)
        a_log("cBasePoizonPuzzle2 <%s>: the big bottle has no caption \"T%s\": no caption text is copied",
              m_name.c_str(), m_bigButtle->GetName().c_str());
}

void cBasePoizonPuzzle2::PrepareCells() {
    CreateTable("ColorCells", m_colorCells, m_colorTickNames, m_colorRows);
    CreateTable("EffectCells", m_effectCells, m_effectTickNames, m_effectRows);
}

void cBasePoizonPuzzle2::CreateTable(const std::string& section, Cells& positions, std::list<std::string>& tickNames,
                                     std::vector<LINE>& rows) {
    cPuzzleSettings settings(m_settings, m_name);
    if (!settings.TryGoSection(section)) {
        a_log("%s. Cannot load section \"%s\"", m_name.c_str(), section.c_str());
        return;
    }
    const std::string cellName = settings.GetString("cell");
    CSpyItem* cell = FindOwnItem(cellName);
    if (cell == nullptr) {
        Unusable("section [" + section + "]: cell item \"" + cellName + "\" is missing");
        return;
    }
    cell->Reset();
    const int cols = settings.GetInt("cols");
    const float dx = settings.GetFloat("dx");
    const float dy = settings.GetFloat("dy");
    if (cols < 1) {
        Unusable("section [" + section + "]: \"cols\" is " + std::to_string(cols) + ", below 1");
        return;
    }
    m_cell = cell;
    const size_t count = m_screenOrder.size();
    const float width = static_cast<float>(cell->GetWidth());
    const float height = static_cast<float>(cell->GetHeight());
    const D3DXVECTOR2 start = cell->GetCoord();
    const unsigned int colour = cell->GetColor();

    rows.assign(count, LINE());
    tickNames.clear();
    D3DXVECTOR2 at = start;
    for (size_t r = 0; r < count; ++r) {
        const std::string name = cell->GetName() + itos(static_cast<double>(r));
        tickNames.push_back(name);
        rows[r].tick = m_items.CloneItem(cell->GetName(), name, &at, &colour);
        rows[r].column = 0;
        at.y += height + dy;
    }
    positions.assign(count, std::vector<D3DXVECTOR2>());
    at = start;
    for (auto& row : positions) {
        row.resize(static_cast<size_t>(cols));
        at.x = start.x;
        for (D3DXVECTOR2& position : row) {
            position = at;
            at.x += width + dx;
        }
        at.y += height + dy;
    }
}

void cBasePoizonPuzzle2::HideCells() {
    for (std::vector<LINE>* rows : {&m_colorRows, &m_effectRows})
        for (LINE& line : *rows) {
            if (line.tick != nullptr) line.tick->SetVisible(false);
            line.column = -1;
        }
}

void cBasePoizonPuzzle2::Reset() {
    if (m_state == kConstructed || m_state == kWired || m_state == kQueued) return;
    CRoomBase::Reset();
    if (!m_usable) return;

    const auto none = m_colorImages.find("NONE");
    m_colorImage = none != m_colorImages.end() ? FindOwnItem(none->second) : nullptr;
    CSpyItem* submit = m_items.FindItem("SUBMIT_ON");
    m_submit.Start(submit);
    if (submit != nullptr) submit->SetVisible(false);

    m_pipetka.source = nullptr;
    m_pipetka.inHand = false;
    m_tarelka.tested.clear();
    m_active.Clear();
    m_cursorInside = true;
    m_showEffect.timer = 0;

    // The draw is over the bottles themselves: the required order is
    // rebuilt from it below.
    const size_t count = m_names.size();
    if (m_reshuffle || m_order.size() != count)
        random_genorder(static_cast<unsigned>(count), static_cast<unsigned short>(count), m_order);

    m_requiredOrder.clear();
    m_identities.clear();
    for (uint16_t i = 0; i < count; ++i) {
        const std::string& name = m_names[m_order[i]];
        CSpyItem* item = m_items.FindItem(name);
        item->SetText(m_descriptions[i]);
        m_requiredOrder.push_back(item->GetName());
        m_identities[m_items.FindItem(m_names[i])] = item;
        if (CSpyItem* caption = CaptionOf(item)) {
            caption->SetCoord(item->GetCoord());
            caption->SetText(m_titles[m_order[i]]);
        }
    }

    if (m_reshuffle) {
        m_reshuffle = false;
        const unsigned rows = static_cast<unsigned>(m_screenOrder.size());
        std::vector<unsigned short> colourPicks, effectPicks;
        const std::list<unsigned short> excluded = {AsColor(m_errorEffect.color)};
        random_genorder(rows, static_cast<unsigned short>(std::min<size_t>(m_colors.size(), kNoColor)), colourPicks,
                        &excluded);
        random_genorder(rows, static_cast<unsigned short>(std::min<size_t>(m_effects.size(), kNoColor)), effectPicks);
        const std::vector<std::string> colours(m_colors.begin(), m_colors.end());
        const std::vector<std::string> effects(m_effects.begin(), m_effects.end());
        for (const std::string& row : m_screenOrder) {
            Reaction& reaction = m_reactions[row];
            // No colour left once the error colour is out: the reaction
            // keeps its colour (the draw has said so).
            if (!colourPicks.empty()) {
                reaction.first = colours[colourPicks.back()];
                colourPicks.pop_back();
            }
            if (!effectPicks.empty()) {
                reaction.second = AsEffect(effects[effectPicks.back()]);
                effectPicks.pop_back();
            }
        }
    }

    const std::vector<std::string> required(m_requiredOrder.begin(), m_requiredOrder.end());
    const int n = static_cast<int>(required.size());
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

    if (m_buttlesRoom != nullptr) m_buttlesRoom->SetButtlesOrder(m_order);

    HideCells();
    m_answerPending = false;
    m_won = false;
    m_effectItem = nullptr;
    m_font.setColor(0xFFFFFFFFu);
    m_reserved = false;
    m_finished = false;
    m_showEffect.reaction.second = kNone;
    m_unprepared = true;
    m_selection->SetVisible(false);
    m_captionAnim.Reset();
    m_caption.clear();
    m_pipetka.table->SetHardLock(true);
}

void cBasePoizonPuzzle2::Entry(const std::string& investigationName, CSpyItem* entryItem) {
    CRoomBase::Entry(investigationName, entryItem);
    if (!m_usable) return;
    if (m_unprepared) {
        const bool ready = CheckNeededToGameItems();
        m_unprepared = !ready;
        PrepareForGame(ready);
    }
    RunEffectSound(m_showEffect.reaction.second);
}

bool cBasePoizonPuzzle2::CheckNeededToGameItems() { return true; }

void cBasePoizonPuzzle2::PrepareForGame(bool show) {
    for (const std::string& name : m_requiredOrder) SetButtleVisible(m_items.FindItem(name), show);
    if (!show) SetButtleVisible(m_bigButtle, false);
    if (m_pipetka.table != nullptr) m_pipetka.table->SetVisible(show);
}

void cBasePoizonPuzzle2::SetButtleVisible(CSpyItem* item, bool visible) {
    if (item == nullptr) return;
    item->SetVisible(visible);
    if (CSpyItem* caption = CaptionOf(item)) {
        caption->SetVisible(visible);
        if (visible) caption->SetCoord(item->GetCoord());
    }
}

void cBasePoizonPuzzle2::RunEffectSound(Effects effect) {
    for (const char* name : kReactionSounds)
        if (aSound* sound = GetSound(name)) sound->stop();
    m_loopSound.clear();
    const char* name = effect == kFizz ? "lab_reaction_fizz"
                       : effect == kBoil ? "lab_reaction_boil"
                       : effect == kSmoke ? "lab_reaction_smoke"
                                          : nullptr;
    if (name == nullptr) return;
    if (aSound* sound = GetSound(name)) {
        sound->play(true);
        m_loopSound = name;
    }
}

void cBasePoizonPuzzle2::StopAllLoopedSounds() {
    CRoomBase::StopAllLoopedSounds();
    RunEffectSound(kNone);
}

// ---- bottles, pipette and reactions

bool cBasePoizonPuzzle2::IsSmallButtle(const CSpyItem* item) const {
    return item != nullptr && std::find(m_requiredOrder.begin(), m_requiredOrder.end(), item->GetName()) !=
                                  m_requiredOrder.end();
}

bool cBasePoizonPuzzle2::IsSubstance(const CSpyItem* item) const {
    if (item == nullptr) return false;
    for (const auto& [colour, image] : m_colorImages)
        if (image == item->GetName()) return true;
    return false;
}

void cBasePoizonPuzzle2::Action(float dt) {
    if (m_showEffect.timer > 0) m_showEffect.timer -= dt;
}

CRoomBase::STATE cBasePoizonPuzzle2::FrameMove(float dt, bool paused) {
    m_captionAnim.Update(dt);
    const aInputServer* input = aInputServer::GetInstance();
    if (m_usable && IsWorkState() && input != nullptr && input->isMouseButtonDownNow(0)) {
        CSpyItem* item = GetMouseOverItem();
        // Before a bottle moves, every tested bottle's row must be ticked
        // and right: the click is refused for this frame.
        if (CanUseToTest(item) && m_cursorItem == nullptr && !CheckersTest()) {
            m_pipetka.table->SetHardLock(true);
            return kPlaying;
        }
    }
    return CRoomBase::FrameMove(dt, paused);
}

void cBasePoizonPuzzle2::Render() {
    CRoomBase::Render();
    // The caption grows and fades over the dish; a room that never set its
    // dish has nowhere to draw it.
    if (!m_captionAnim.IsRunning() || m_tarelka.dish == nullptr) return;
    const float value = m_captionAnim.GetValue();
    const float from = m_captionAnim.GetMin(), to = m_captionAnim.GetMax();
    const auto alpha = static_cast<uint32_t>((to - value) * 255.0f / (to - from));
    m_font.setSize(value);
    m_font.setColor(alpha * 0x1000000u + 0x00FFFFFFu);
    const D3DXVECTOR2 centre = GetCenter(*m_tarelka.dish);
    m_font.print(centre.x, centre.y, m_caption, aFont::PF_CENTER_X | aFont::PF_CENTER_Y);
}

void cBasePoizonPuzzle2::SetItemOnCursor(CSpyItem* item, CSpyItem* shownItem, const D3DXVECTOR2* offset) {
    if (item == nullptr || (item != m_pipetka.empty && item != m_pipetka.full)) {
        CRoomBase::SetItemOnCursor(item, shownItem, offset);
        return;
    }
    // Measured in its scene form: the pipette hangs with its lower-left
    // corner (the tip) at the mouse.
    item->SetPlaceInInventory(false);
    const float height = static_cast<float>(item->GetHeight());
    item->SetPlaceInInventory(true);
    const D3DXVECTOR2 up(0, -height);
    CRoomBase::SetItemOnCursor(item, item, &up);
}

bool cBasePoizonPuzzle2::ActionOnClickItem() {
    if (m_finished) return false;
    const bool result = CRoomBase::ActionOnClickItem();
    if (!m_usable) return result;
    CSpyItem* clicked = m_mouseOverItem;
    CSpyItem* moved = nullptr;
    if (!CanUseToTest(clicked)) {
        if (clicked == m_pipetka.table && m_active.IsOnTable())
            Pipetka_Show();
        else
            m_pipetka.table->SetHardLock(true);
    }
    const auto place = [&](CSpyItem* shelf) {
        m_active.Set(m_bigButtle, shelf);
        m_bigButtle->SetText(shelf->GetText());
        CSpyItem* bigCaption = CaptionOf(m_bigButtle);
        const CSpyItem* caption = CaptionOf(shelf);
        if (bigCaption != nullptr && caption != nullptr) bigCaption->SetText(caption->GetText());
        SetButtleVisible(m_bigButtle, true);
        SetButtleVisible(shelf, false);
    };
    if (IsBigButtle(clicked)) {
        if (m_active.IsOnTable() && m_active.table == clicked) {
            SetButtleVisible(m_active.table, false);
            SetButtleVisible(m_active.shelf, true);
            moved = m_active.shelf;
        }
    } else if (IsSmallButtle(clicked)) {
        if (m_active.IsOnTable()) {
            SetButtleVisible(m_active.shelf, true);
            place(clicked);
            moved = m_bigButtle;
        } else if (!m_active.IsInited() || m_active.IsOnPolka()) {
            place(clicked);
            moved = m_bigButtle;
        }
    }
    CSpyItem* target = moved != nullptr ? moved : GetMouseOverItem();
    if (CanUseToTest(target) && m_cursorItem == nullptr) {
        if (aSound* sound = GetSound("lab_bottle_move")) sound->play(false);
        m_pipetka.table->SetHardLock(!m_active.IsOnTable());
    }
    return result;
}

void cBasePoizonPuzzle2::Pipetka_Show() {
    if (aSound* sound = GetSound("lab_dropper_take")) sound->play(false);
    m_pipetka.table->SetVisible(false);
    m_pipetka.takeUp = m_pipetka.table->GetCoord();
    m_pipetka.empty->SetCoord(m_pipetka.takeUp);
    SetItemOnCursor(m_pipetka.empty, nullptr, nullptr);
    m_pipetka.onCursor = m_pipetka.empty;
    m_pipetka.inHand = true;
    m_cursorInside = false;
}

void cBasePoizonPuzzle2::Pipetka_Hide() {
    SetItemOnCursor(nullptr, nullptr, nullptr);
    m_pipetka.table->SetVisible(true);
    m_pipetka.empty->SetVisible(false);
    m_pipetka.full->SetVisible(false);
    m_pipetka.source = nullptr;
    m_pipetka.inHand = false;
    m_cursorInside = true;
}

void cBasePoizonPuzzle2::ActionWithItemOnCursor(float dt) {
    Action(dt);
    const aInputServer* input = aInputServer::GetInstance();
    if (!m_usable || input == nullptr) {
        CRoomBase::ActionWithItemOnCursor(dt);
        return;
    }
    if (input->isMouseButtonDownNow(0) && m_active.IsOnTable()) {
        if (IsSubstance(m_mouseOverItem)) {
            if (m_pipetka.inHand && m_pipetka.source != nullptr) {
                OnAddFromPipetkaToTarelka();
                Pipetka_Hide();
                m_pipetka.source = nullptr;
                return;
            }
        } else if (m_mouseOverItem != nullptr && m_mouseOverItem == m_active.table && m_pipetka.inHand &&
                   m_pipetka.onCursor != m_pipetka.full) {
            if (aSound* sound = GetSound("lab_dropper_fill")) sound->play(false);
            m_pipetka.onCursor = m_pipetka.full;
            SetItemOnCursor(m_pipetka.full, nullptr, nullptr);
            m_pipetka.full->SetCoord(m_pipetka.empty->GetCoord());
            m_pipetka.source = m_active.shelf;
            CRoomBase::ActionWithItemOnCursor(dt);
            return;
        }
    } else if (input->isMouseButtonDownNow(1) && m_active.IsOnTable() && m_pipetka.inHand) {
        Pipetka_Hide();
        return;
    }
    CRoomBase::ActionWithItemOnCursor(dt);
}

void cBasePoizonPuzzle2::OnAddFromPipetkaToTarelka() {
    if (m_tarelka.tested.size() >= m_requiredOrder.size()) return;
    const auto identity = m_identities.find(m_pipetka.source);
    if (identity == m_identities.end() || identity->second == nullptr) return;
    m_tarelka.tested.push_back(identity->second);
    auto tested = m_tarelka.tested.begin();
    for (auto required = m_requiredOrder.begin(); required != m_requiredOrder.end() && tested != m_tarelka.tested.end();
         ++required, ++tested) {
        if (!compare((*tested)->GetName(), *required)) {
            ShowMessage("WrongUseButtle");
            m_tarelka.tested.pop_back();
            return;
        }
    }
    if (m_bigButtle != nullptr) {
        SetButtleVisible(m_bigButtle, false);
        m_active.Clear();
    }
    // A tested bottle leaves the bench: its shelf item stays hidden.
    m_pipetka.source = identity->second;
    const std::string name = m_pipetka.source->GetName();
    const size_t row = static_cast<size_t>(
        std::distance(m_screenOrder.begin(), std::find(m_screenOrder.begin(), m_screenOrder.end(), name)));
    if (row < m_colorRows.size()) SelectCurrentLine(row);
    const auto reaction = m_reactions.find(name);
    if (reaction == m_reactions.end()) {
        a_log("OnAddFromPipetkaToTarelka can not find color %s", name.c_str());
        return;
    }
    StartEffect(reaction->second, true);
    m_pipetka.table->SetHardLock(true);
}

void cBasePoizonPuzzle2::StartEffect(const Reaction& reaction, bool caption) {
    if (m_effectItem != nullptr) m_effectItem->SetVisible(false);
    RunEffectSound(reaction.second);
    CSpyItem* steam = FindOwnItem("BOIL_SMOKE");
    const char* effect = reaction.second == kFizz    ? "FIZZ"
                         : reaction.second == kBoil  ? "BOIL"
                         : reaction.second == kSmoke ? "SMOKE"
                                                     : nullptr;
    m_effectItem = effect != nullptr ? FindOwnItem(effect) : nullptr;
    if (steam != nullptr) steam->SetVisible(reaction.second == kBoil);
    if (caption) m_captionAnim.Fire();
    if (m_effectItem == nullptr) {
        m_caption = LocaleString("NONE");
    } else {
        m_effectItem->RestartAnimation(0xFFFFFFFFu);
        m_effectItem->SetVisible(true);
        if (steam != nullptr) steam->RestartAnimation(0xFFFFFFFFu);
        m_caption = LocaleString(m_effectItem->GetName());
    }
    m_showEffect.reaction = reaction;
    m_showEffect.timer = 1.0f;
    if (m_colorImage != nullptr) m_colorImage->SetVisible(false);
    const auto image = m_colorImages.find(reaction.first);
    m_colorImage = image != m_colorImages.end() ? FindOwnItem(image->second) : nullptr;
    if (m_colorImage != nullptr) {
        m_colorImage->SetVisible(true);
        m_caption = LocaleString(m_colorImage->GetName()) + m_caption;
    } else {
        a_log("OnAddFromPipetkaToTarelka can not find image %s", reaction.first.c_str());
    }
}

void cBasePoizonPuzzle2::Show_ResetButton() {
    m_answerPending = true;
    if (aSound* sound = GetSound("lab_reaction_wrong")) sound->play(false);
    StartEffect(Reaction(m_errorEffect.color, AsEffect(m_errorEffect.effect)), true);
}

// ---- the result tables and the answer check

void cBasePoizonPuzzle2::ActionWithoutItemOnCursor(float dt) {
    Action(dt);
    CRoomBase::ActionWithoutItemOnCursor(dt);
    const aInputServer* input = aInputServer::GetInstance();
    if (!m_usable || m_finished || input == nullptr || !input->isMouseButtonDownNow(0)) return;
    int x = 0, y = 0;
    input->getMouseCursorPos(x, y);
    if (!m_won && !m_active.IsOnTable() && !CheckCheckerOnPC(x, y, m_colorCells, m_colorRows))
        CheckCheckerOnPC(x, y, m_effectCells, m_effectRows);
}

bool cBasePoizonPuzzle2::CheckCheckerOnPC(int x, int y, const Cells& positions, std::vector<LINE>& rows) {
    if (m_monitor != nullptr && m_monitor->IsVisible()) return false;
    if (m_screenOrder.empty()) {
        a_log("CheckCheckerOnPC. empty test order!!!");
        return false;
    }
    if (m_cell == nullptr) return false;
    const float width = static_cast<float>(m_cell->GetWidth());
    const float height = static_cast<float>(m_cell->GetHeight());
    auto name = m_screenOrder.begin();
    for (size_t r = 0; r < positions.size() && r < rows.size() && name != m_screenOrder.end(); ++r, ++name) {
        for (size_t c = 0; c < positions[r].size(); ++c) {
            const D3DXVECTOR2 at = m_adapter.ToScreen(positions[r][c]);
            if (!isPointInRect(at.x - 5, at.y - 5, width + 10, height + 10, static_cast<float>(x),
                               static_cast<float>(y)))
                continue;
            const auto tested = std::find_if(m_tarelka.tested.begin(), m_tarelka.tested.end(),
                                             [&](const CSpyItem* item) { return item->GetName() == *name; });
            if (tested == m_tarelka.tested.end()) {
                OnNotTested();
            } else if (std::next(tested) == m_tarelka.tested.end() && rows[r].tick != nullptr) {
                rows[r].tick->SetVisible(true);
                rows[r].tick->SetCoord(at);
                rows[r].column = static_cast<int32_t>(c);
                if (aSound* sound = GetSound("lab_pc_checkbox_set")) sound->play(false);
            }
            return true;
        }
    }
    return false;
}

void cBasePoizonPuzzle2::SelectCurrentLine(size_t row) {
    if (m_selection == nullptr || row >= m_colorCells.size() || m_colorCells[row].empty()) return;
    // The cells are kept in the picture's points; the frame is placed on the
    // screen, where the room stands.
    const float y = m_adapter.ToScreen(m_colorCells[row][0]).y - m_adapter.ZoomY(m_selectionLift);
    m_selection->SetCoord(D3DXVECTOR2(m_selection->GetCoord().x, y));
    m_selection->SetVisible(true);
}

void cBasePoizonPuzzle2::OnNotTested() { ShowMessage("MESSAGE_NOTTESTEED"); }

void cBasePoizonPuzzle2::OnCheckInfoAboutTest() {}

bool cBasePoizonPuzzle2::IsLineCheckedForButtles(const std::vector<LINE>& rows) const {
    size_t i = 0;
    for (auto name = m_screenOrder.begin(); name != m_screenOrder.end() && i < rows.size(); ++name, ++i) {
        const bool tested = std::any_of(m_tarelka.tested.begin(), m_tarelka.tested.end(),
                                        [&](const CSpyItem* item) { return item->GetName() == *name; });
        if (tested && (rows[i].tick == nullptr || !rows[i].tick->IsVisible())) return false;
    }
    return true;
}

void cBasePoizonPuzzle2::CheckCheckersState(bool& incomplete, bool& wrong) const {
    incomplete = false;
    wrong = false;
    const std::vector<std::string> colours(m_colors.begin(), m_colors.end());
    const std::vector<std::string> effects(m_effects.begin(), m_effects.end());
    const auto ticked = [](const LINE& line) {
        return line.tick != nullptr && line.tick->IsVisible() && line.column != -1;
    };
    // A column past the names (more "cols" than names) names nothing, and
    // a row without an expected reaction has no right answer: both wrong.
    auto name = m_screenOrder.begin();
    for (size_t r = 0; r < m_colorRows.size() && name != m_screenOrder.end(); ++r, ++name) {
        if (!ticked(m_colorRows[r])) {
            incomplete = true;
            continue;
        }
        const auto column = static_cast<size_t>(m_colorRows[r].column);
        const auto expected = m_reactions.find(*name);
        if (column >= colours.size() || expected == m_reactions.end() || colours[column] != expected->second.first)
            wrong = true;
    }
    name = m_screenOrder.begin();
    for (size_t r = 0; r < m_effectRows.size() && name != m_screenOrder.end(); ++r, ++name) {
        if (!ticked(m_effectRows[r])) {
            incomplete = true;
            continue;
        }
        const auto column = static_cast<size_t>(m_effectRows[r].column);
        const auto expected = m_reactions.find(*name);
        if (column >= effects.size() || expected == m_reactions.end() ||
            AsEffect(effects[column]) != expected->second.second)
            wrong = true;
    }
}

bool cBasePoizonPuzzle2::CheckersTest() {
    if (m_answerPending) return false;
    if (!IsLineCheckedForButtles(m_colorRows) || !IsLineCheckedForButtles(m_effectRows)) {
        OnCheckInfoAboutTest();
        return false;
    }
    bool incomplete = false, wrong = false;
    CheckCheckersState(incomplete, wrong);
    if (wrong) {
        ShowMessage("NOTCORRECTREACTION");
        m_captionAnim.Fire();
        return false;
    }
    return true;
}

void cBasePoizonPuzzle2::TryToSubmit() {
    bool incomplete = false, wrong = false;
    CheckCheckersState(incomplete, wrong);
    AfterTryToSubmit(wrong, incomplete);
}

void cBasePoizonPuzzle2::AfterTryToSubmit(bool wrong, bool incomplete) {
    m_incomplete = incomplete;
    if (m_tarelka.tested.size() < m_requiredOrder.size() || incomplete) return;
    if (wrong)
        OnGameFailed();
    else
        OnTryToGameWin();
}

void cBasePoizonPuzzle2::OnGameFailed() {}

void cBasePoizonPuzzle2::OnTryToGameWin() { OnGameWin(); }

void cBasePoizonPuzzle2::OnGameWin() {
    HideCells();
    m_won = true;
}

void cBasePoizonPuzzle2::ExecuteAllAccessibleActions() {
    if (!m_usable) {
        CRoomBase::ExecuteAllAccessibleActions();
        return;
    }
    if (m_won || !CheckNeededToGameItems() || m_cursorItem != nullptr) return;
    PrepareForGame(CheckNeededToGameItems());
    m_tarelka.tested.clear();
    for (const std::string& name : m_requiredOrder) m_tarelka.tested.push_back(m_items.FindItem(name));
    AfterTryToSubmit(false, false);
    PrepareForGame(false);
}

// ---- the record

namespace {

// The identities in the order of their shelf bottles' names, so that a
// record does not depend on where the items lie in memory.
std::vector<std::pair<CSpyItem*, CSpyItem*>> byName(const std::map<CSpyItem*, CSpyItem*>& identities) {
    std::vector<std::pair<CSpyItem*, CSpyItem*>> out(identities.begin(), identities.end());
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        const std::string na = a.first != nullptr ? a.first->GetName() : std::string();
        const std::string nb = b.first != nullptr ? b.first->GetName() : std::string();
        return na < nb;
    });
    return out;
}

bool finite(const D3DXVECTOR2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

void cBasePoizonPuzzle2::SaveSelf(SaveLoadSystem* system, SaveWriter& out) {
    CRoomBase::SaveSelf(system, out);
    const cItemsSaver saver(m_rooms);
    saver.PutValue(out, m_tarelka.dish);
    saver.PutValue(out, m_tarelka.tested);
    saver.PutValue(out, m_pipetka.onCursor);
    saver.PutValue(out, m_pipetka.full);
    saver.PutValue(out, m_pipetka.empty);
    saver.PutValue(out, m_pipetka.table);
    saver.PutValue(out, m_pipetka.source);
    saver.PutValue(out, m_pipetka.takeUp);
    saver.PutValue(out, m_pipetka.inHand);
    saver.PutValue(out, byName(m_identities));
    saver.PutValue(out, m_requiredOrder);
    saver.PutValue(out, m_order);
    saver.PutValue(out, m_colorImage);
    saver.PutValue(out, m_active.shelf);
    saver.PutValue(out, m_active.table);
    saver.PutValue(out, m_showEffect.reaction.first);
    saver.PutValue(out, m_showEffect.reaction.second);
    saver.PutValue(out, m_showEffect.timer);
    saver.PutValue(out, m_monitor);
    saver.PutValue(out, m_cell);
    saver.PutValue(out, m_bigButtle);
    saver.PutValue(out, m_colorTickNames);
    saver.PutValue(out, m_effectTickNames);
    saver.PutValue(out, m_screenOrder);
    saver.PutValue(out, m_names);
    saver.PutValue(out, m_descriptions);
    saver.PutValue(out, m_titles);
    saver.PutValue(out, m_colors);
    saver.PutValue(out, m_effects);
    saver.PutValue(out, m_colorCells);
    saver.PutValue(out, m_effectCells);
    for (const std::vector<LINE>* rows : {&m_colorRows, &m_effectRows})
        for (const LINE& line : *rows) {
            saver.PutValue(out, line.tick);
            saver.PutValue(out, line.column);
        }
    saver.PutValue(out, m_answerPending);
    saver.PutValue(out, m_won);
    saver.PutValue(out, m_incomplete);
    saver.PutValue(out, m_selection);
    saver.PutValue(out, m_selectionLift);
    saver.PutValue(out, m_caption);
    saver.PutValue(out, m_effectItem);
    m_captionAnim.SaveSelf(out, saver);
    saver.PutValue(out, m_reserved);
    saver.PutValue(out, m_finished);
    saver.PutValue(out, m_unprepared);
    saver.PutValue(out, m_errorEffect.color);
    saver.PutValue(out, m_errorEffect.effect);
    m_template.SaveSelf(out, saver);
    saver.PutValue(out, m_submit.GetItem());
    saver.PutValue(out, m_reshuffle);
    saver.PutValue(out, m_reactions);
    saver.PutValue(out, m_loopSound);
}

void cBasePoizonPuzzle2::LoadSelf(SaveLoadSystem* system, SaveReader& in) {
    // Read on a copy into scratch fields first: a refused record leaves the
    // room as it was.
    SaveReader probe = in;
    CRoomBase::Record base;
    if (!CRoomBase::ReadRecord(probe, m_name, base)) {
        in = probe;
        return;
    }
    const cItemsLoader loader(m_rooms);
    TARELKA tarelka;
    PIPETKA pipetka;
    std::vector<std::pair<CSpyItem*, CSpyItem*>> identities;
    std::list<std::string> requiredOrder, colorTickNames, effectTickNames, screenOrder, colors, effects;
    std::vector<uint16_t> order;
    CSpyItem *colorImage = nullptr, *monitor = nullptr, *cell = nullptr, *bigButtle = nullptr;
    ACTIVE_BUTTLE active;
    ShowEffectData showEffect;
    std::vector<std::string> names;
    std::vector<std::wstring> descriptions, titles;
    Cells colorCells, effectCells;
    std::vector<LINE> colorRows = m_colorRows, effectRows = m_effectRows;
    bool answerPending = false, won = false, incomplete = false, reserved = false, finished = false,
         unprepared = false, reshuffle = false;
    CSpyItem *selection = nullptr, *effectItem = nullptr, *submit = nullptr;
    float selectionLift = 0;
    std::wstring caption;
    cAnimValueChanger captionAnim;
    ErrorEffect errorEffect;
    cParametricWString descriptionTemplate;
    std::map<std::string, Reaction> reactions;
    std::string loopSound;

    bool read = loader.GetValue(probe, tarelka.dish) && loader.GetValue(probe, tarelka.tested) &&
                loader.GetValue(probe, pipetka.onCursor) && loader.GetValue(probe, pipetka.full) &&
                loader.GetValue(probe, pipetka.empty) && loader.GetValue(probe, pipetka.table) &&
                loader.GetValue(probe, pipetka.source) && loader.GetValue(probe, pipetka.takeUp) &&
                loader.GetValue(probe, pipetka.inHand) && loader.GetValue(probe, identities) &&
                loader.GetValue(probe, requiredOrder) && loader.GetValue(probe, order) &&
                loader.GetValue(probe, colorImage) && loader.GetValue(probe, active.shelf) &&
                loader.GetValue(probe, active.table) && loader.GetValue(probe, showEffect.reaction.first) &&
                loader.GetValue(probe, showEffect.reaction.second) && loader.GetValue(probe, showEffect.timer) &&
                loader.GetValue(probe, monitor) && loader.GetValue(probe, cell) && loader.GetValue(probe, bigButtle) &&
                loader.GetValue(probe, colorTickNames) && loader.GetValue(probe, effectTickNames) &&
                loader.GetValue(probe, screenOrder) && loader.GetValue(probe, names) &&
                loader.GetValue(probe, descriptions) && loader.GetValue(probe, titles) &&
                loader.GetValue(probe, colors) && loader.GetValue(probe, effects) &&
                loader.GetValue(probe, colorCells) && loader.GetValue(probe, effectCells);
    for (std::vector<LINE>* rows : {&colorRows, &effectRows})
        for (LINE& line : *rows) read = read && loader.GetValue(probe, line.tick) && loader.GetValue(probe, line.column);
    read = read && loader.GetValue(probe, answerPending) && loader.GetValue(probe, won) &&
           loader.GetValue(probe, incomplete) && loader.GetValue(probe, selection) &&
           loader.GetValue(probe, selectionLift) && loader.GetValue(probe, caption) &&
           loader.GetValue(probe, effectItem) && captionAnim.LoadSelf(probe, loader) &&
           loader.GetValue(probe, reserved) && loader.GetValue(probe, finished) &&
           loader.GetValue(probe, unprepared) && loader.GetValue(probe, errorEffect.color) &&
           loader.GetValue(probe, errorEffect.effect) && descriptionTemplate.LoadSelf(probe, loader) &&
           loader.GetValue(probe, submit) && loader.GetValue(probe, reshuffle) && loader.GetValue(probe, reactions) &&
           loader.GetValue(probe, loopSound);

    std::string fault;
    if (read) {
        const auto sameShape = [](const Cells& a, const Cells& b) {
            if (a.size() != b.size()) return false;
            for (size_t r = 0; r < a.size(); ++r)
                if (a[r].size() != b[r].size()) return false;
            return true;
        };
        const auto columnsFit = [](const std::vector<LINE>& rows, const Cells& cells) {
            for (size_t r = 0; r < rows.size(); ++r) {
                const int32_t cols = r < cells.size() ? static_cast<int32_t>(cells[r].size()) : 0;
                if (rows[r].column < -1 || rows[r].column >= std::max(cols, 0)) return false;
            }
            return true;
        };
        const auto cellsFinite = [](const Cells& cells) {
            for (const auto& row : cells)
                for (const D3DXVECTOR2& p : row)
                    if (!finite(p)) return false;
            return true;
        };
        const size_t count = m_names.size();
        std::vector<bool> seen(count, false);
        bool permutation = order.empty() || order.size() == count;
        for (uint16_t index : order) {
            permutation = permutation && index < count && !seen[index];
            if (index < count) seen[index] = true;
        }
        bool matching = permutation;
        if (matching && order.empty()) {
            matching = requiredOrder.empty() && identities.empty();
        } else if (matching) {
            matching = requiredOrder.size() == count && identities.size() == count;
            std::map<CSpyItem*, CSpyItem*> expected;
            size_t i = 0;
            for (const std::string& name : requiredOrder) {
                matching = matching && compare(name, m_names[order[i]]);
                expected[m_items.FindItem(m_names[i])] = m_items.FindItem(m_names[order[i]]);
                ++i;
            }
            for (const auto& [shelf, identity] : identities)
                matching = matching && expected.count(shelf) != 0 && expected[shelf] == identity;
        }
        if (!sameShape(colorCells, m_colorCells) || !sameShape(effectCells, m_effectCells))
            fault = "its cells are of another shape than the tables built";
        else if (!columnsFit(colorRows, m_colorCells) || !columnsFit(effectRows, m_effectCells))
            fault = "a chosen column lies outside its table";
        else if (!permutation)
            fault = "its bottle order is not an order of the bottles";
        else if (!matching)
            fault = "its required order or identities do not match its bottle order";
        else if (!finite(pipetka.takeUp) || !std::isfinite(showEffect.timer) || !std::isfinite(selectionLift) ||
                 !cellsFinite(colorCells) || !cellsFinite(effectCells))
            fault = "a place or time in it is not a finite number";
    } else {
        fault = probe.error();
    }
    if (!fault.empty()) {
        in.fail(m_name + ": the test bench's part of the record does not fit (" + fault + ")");
        return;
    }

    CRoomBase::LoadSelf(system, in);
    in = probe;
    m_tarelka = tarelka;
    m_pipetka = pipetka;
    m_identities = std::map<CSpyItem*, CSpyItem*>(identities.begin(), identities.end());
    m_requiredOrder = requiredOrder;
    m_order = order;
    m_colorImage = colorImage;
    m_active = active;
    m_showEffect = showEffect;
    m_monitor = monitor;
    m_cell = cell;
    m_bigButtle = bigButtle;
    m_colorTickNames = colorTickNames;
    m_effectTickNames = effectTickNames;
    m_screenOrder = screenOrder;
    m_names = names;
    m_descriptions = descriptions;
    m_titles = titles;
    m_colors = colors;
    m_effects = effects;
    m_colorCells = colorCells;
    m_effectCells = effectCells;
    m_colorRows = colorRows;
    m_effectRows = effectRows;
    m_answerPending = answerPending;
    m_won = won;
    m_incomplete = incomplete;
    m_selection = selection;
    m_selectionLift = selectionLift;
    m_caption = caption;
    m_effectItem = effectItem;
    m_captionAnim = captionAnim;
    m_reserved = reserved;
    m_finished = finished;
    m_unprepared = unprepared;
    m_errorEffect = errorEffect;
    m_template = descriptionTemplate;
    // The button takes its item back as the item's own record left it.
    m_submit = AnimButton();
    const bool submitShown = submit != nullptr && submit->IsVisible();
    m_submit.Start(submit);
    if (submit != nullptr) submit->SetVisible(submitShown);
    m_reshuffle = reshuffle;
    m_reactions = reactions;
    m_loopSound.clear();
    if (!loopSound.empty()) {
        if (aSound* sound = GetSound(loopSound)) {
            sound->play(true);
            m_loopSound = loopSound;
        } else {
            a_log("cBasePoizonPuzzle2 <%s>: the saved reaction sound \"%s\" is none of the room's: not played",
                  m_name.c_str(), loopSound.c_str());
        }
    }
}
