#include "game/puzzles/testbench/cBasePoizonPuzzle2.h"

#include <algorithm>
#include <cmath>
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

namespace {

const char* const kReactionSounds[] = {"lab_reaction_boil", "lab_reaction_fizz", "lab_reaction_smoke"};

}  // namespace

static_assert(cBasePoizonPuzzle2::kSmoke == cBasePoizonPuzzle2::Record::kLastEffect,
              "the record takes every effect the bench knows");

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
    if (!IsTimeToBuild(m_state, m_res)) return;
    CRoomBase::AfterLoadInit();
    // What an earlier build read went with its resources.
    m_reactions.clear();
    m_colorImages.clear();
    m_identities.clear();
    m_requiredOrder.clear();
    m_tables.Clear();
    m_screenOrder.clear();
    m_names.clear();
    m_descriptions.clear();
    m_titles.clear();
    m_colors.clear();
    m_effects.clear();
    m_tarelka.tested.clear();
    m_active.Clear();
    m_usable = true;

    m_pipetka.empty = GetItem("PIPETKA");
    m_pipetka.table = GetItem("TABLE_PIPETKA");
    m_pipetka.full = GetItem("PIPETKA_FULL");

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
    m_captionAnim.Init(Record::kCaptionFrom, Record::kCaptionTo, Record::kCaptionTime);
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
    CreateTable("ColorCells", m_tables.ColorCells(), m_tables.ColorTickNames(), m_tables.ColorRows());
    CreateTable("EffectCells", m_tables.EffectCells(), m_tables.EffectTickNames(), m_tables.EffectRows());
}

void cBasePoizonPuzzle2::CreateTable(const std::string& section, Cells& positions, std::list<std::string>& tickNames,
                                     std::vector<LINE>& rows) {
    cPuzzleSettings settings(m_settings, m_name);
    // Without either table the answer check could not judge that half of
    // a reaction: a bench without it is no bench, as one without its cell.
    const std::string fault =
        m_tables.Build(settings, section, m_items, m_screenOrder.size(), positions, tickNames, rows);
    if (!fault.empty()) Unusable(fault);
}

void cBasePoizonPuzzle2::HideCells() { m_tables.HideTicks(); }

void cBasePoizonPuzzle2::Reset() {
    if (!HasBeenBuilt(m_state)) return;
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
    m_showEffect.reaction = Reaction("", kNone);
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
    // A record holds the animator to the bench's values; the fading is kept
    // to 0..255 all the same, so that no value makes the cast undefined.
    const float fade = to != from ? (to - value) * 255.0f / (to - from) : 0.0f;
    const auto alpha = static_cast<uint32_t>(std::clamp(std::isfinite(fade) ? fade : 0.0f, 0.0f, 255.0f));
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
    if (row < m_tables.ColorRows().size()) SelectCurrentLine(row);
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
    if (!m_won && !m_active.IsOnTable() && !CheckCheckerOnPC(x, y, m_tables.ColorCells(), m_tables.ColorRows()))
        CheckCheckerOnPC(x, y, m_tables.EffectCells(), m_tables.EffectRows());
}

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
    const auto tested = std::find_if(m_tarelka.tested.begin(), m_tarelka.tested.end(),
                                     [&](const CSpyItem* item) { return item->GetName() == name; });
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

void cBasePoizonPuzzle2::SelectCurrentLine(size_t row) {
    if (m_selection == nullptr || row >= m_tables.ColorCells().size() || m_tables.ColorCells()[row].empty()) return;
    // The cells are kept in the picture's points; the frame is placed on the
    // screen, where the room stands.
    const float y = m_adapter.ToScreen(m_tables.ColorCells()[row][0]).y - m_adapter.ZoomY(m_selectionLift);
    m_selection->SetCoord(D3DXVECTOR2(m_selection->GetCoord().x, y));
    m_selection->SetVisible(true);
}

void cBasePoizonPuzzle2::OnNotTested() { ShowMessage("MESSAGE_NOTTESTEED"); }

void cBasePoizonPuzzle2::OnCheckInfoAboutTest() {}

bool cBasePoizonPuzzle2::IsLineCheckedForButtles(const std::vector<LINE>& rows) const {
    return cBenchTables::TestedRowsTicked(rows, m_screenOrder, m_tarelka.tested);
}

void cBasePoizonPuzzle2::CheckCheckersState(bool& incomplete, bool& wrong) const {
    incomplete = false;
    wrong = false;
    const std::vector<std::string> colours(m_colors.begin(), m_colors.end());
    const std::vector<std::string> effects(m_effects.begin(), m_effects.end());
    const auto ticked = &cBenchTables::Ticked;
    // A column past the names (more "cols" than names) names nothing, and
    // a row without an expected reaction has no right answer: both wrong.
    auto name = m_screenOrder.begin();
    for (size_t r = 0; r < m_tables.ColorRows().size() && name != m_screenOrder.end(); ++r, ++name) {
        if (!ticked(m_tables.ColorRows()[r])) {
            incomplete = true;
            continue;
        }
        const auto column = static_cast<size_t>(m_tables.ColorRows()[r].column);
        const auto expected = m_reactions.find(*name);
        if (column >= colours.size() || expected == m_reactions.end() || colours[column] != expected->second.first)
            wrong = true;
    }
    name = m_screenOrder.begin();
    for (size_t r = 0; r < m_tables.EffectRows().size() && name != m_screenOrder.end(); ++r, ++name) {
        if (!ticked(m_tables.EffectRows()[r])) {
            incomplete = true;
            continue;
        }
        const auto column = static_cast<size_t>(m_tables.EffectRows()[r].column);
        const auto expected = m_reactions.find(*name);
        if (column >= effects.size() || expected == m_reactions.end() ||
            AsEffect(effects[column]) != expected->second.second)
            wrong = true;
    }
}

bool cBasePoizonPuzzle2::CheckersTest() {
    if (m_answerPending) return false;
    if (!IsLineCheckedForButtles(m_tables.ColorRows()) || !IsLineCheckedForButtles(m_tables.EffectRows())) {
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
    saver.PutValue(out, m_tables.Cell());
    saver.PutValue(out, m_bigButtle);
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

struct cBasePoizonPuzzle2::Resolved {
    TARELKA tarelka;
    PIPETKA pipetka;
    std::map<CSpyItem*, CSpyItem*> identities;
    CSpyItem* colorImage = nullptr;
    ACTIVE_BUTTLE active;
    CSpyItem* selection = nullptr;
    CSpyItem* effectItem = nullptr;
    CSpyItem* submit = nullptr;
    std::vector<LINE> colorRows, effectRows;
};

CSpyItem* cBasePoizonPuzzle2::OwnItemByFullName(const std::string& fullName) const {
    const size_t colon = fullName.find(':');
    if (colon == std::string::npos || fullName.compare(0, colon, m_name) != 0) return nullptr;
    return m_items.FindItem(fullName.substr(colon + 1));
}

bool cBasePoizonPuzzle2::IsSubmitKey(const CSpyItem* item) const {
    return item != nullptr && item == m_items.FindItem("SUBMIT_ON");
}

std::string cBasePoizonPuzzle2::CheckRecord(const Record& r, Resolved& out) const {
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
    const auto sameShape = [](const Cells& a, const Cells& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].size() != b[i].size()) return false;
        return true;
    };
    if (!sameShape(r.colorCells, m_tables.ColorCells()) || !sameShape(r.effectCells, m_tables.EffectCells()))
        return "its cells are of another shape than the tables built";
    std::set<std::string> keys, builtKeys;
    for (const auto& entry : r.reactions) keys.insert(entry.first);
    for (const auto& entry : m_reactions) builtKeys.insert(entry.first);
    if (keys != builtKeys) return "its reactions are not one per bottle of the room";
    if (!m_usable && !r.order.empty()) return "it holds a bottle order, but the bench is an ordinary room";

    // Every item it names, each in its role.
    const auto own = [&](const std::string& name, CSpyItem*& item) {
        item = OwnItemByFullName(name);
        return name.empty() || item != nullptr;
    };
    std::set<const CSpyItem*> bottles;
    for (const std::string& name : m_names)
        if (const CSpyItem* bottle = m_items.FindItem(name)) bottles.insert(bottle);
    const auto bottle = [&](const CSpyItem* item) { return bottles.count(item) != 0; };
    const auto exactly = [&](const std::string& name, const CSpyItem* built) {
        return built == nullptr ? name.empty() : OwnItemByFullName(name) == built;
    };
    // The items the building took by their names.
    const auto built = [&](const char* name) { return m_items.FindItem(name); };
    CSpyItem *onCursor = nullptr, *full = nullptr, *empty = nullptr, *table = nullptr, *source = nullptr;
    if (!exactly(r.full, built("PIPETKA_FULL")) || !exactly(r.empty, built("PIPETKA")) ||
        !exactly(r.table, built("TABLE_PIPETKA")) || !own(r.full, full) || !own(r.empty, empty) ||
        !own(r.table, table))
        return "its pipettes are not the room's";
    if (!own(r.onCursor, onCursor) || (onCursor != nullptr && onCursor != full && onCursor != empty))
        return "the pipette it has in hand is none of the room's pipettes";
    if (!own(r.source, source) || (source != nullptr && !bottle(source)))
        return "the pipette's liquid is of no bottle of the room";
    if (!exactly(r.monitor, built("MONITOR")) || !exactly(r.cell, m_tables.Cell()) || !exactly(r.bigButtle, built("BIG_FS")) ||
        !exactly(r.selection, built("SELECTION")))
        return "its monitor, cell, big bottle or selection is not the room's";
    if (!own(r.dish, out.tarelka.dish)) return "its dish is no item of the room";
    for (const std::string& name : r.tested) {
        CSpyItem* item = nullptr;
        if (!own(name, item) || !bottle(item)) return "a tested bottle is no bottle of the room";
        out.tarelka.tested.push_back(item);
    }
    for (const auto& [shelfName, identityName] : r.identities) {
        CSpyItem *shelf = nullptr, *identity = nullptr;
        if (!own(shelfName, shelf) || !own(identityName, identity) || !bottle(shelf) || !bottle(identity))
            return "an identity is no bottle of the room";
        out.identities[shelf] = identity;
    }
    if (out.identities.size() != r.identities.size()) return "a bottle has two identities";
    if (!own(r.colorImage, out.colorImage) ||
        (out.colorImage != nullptr &&
         std::none_of(m_colorImages.begin(), m_colorImages.end(),
                      [&](const auto& image) { return image.second == out.colorImage->GetName(); })))
        return "its colour image is none of the room's";
    if (!own(r.activeTable, out.active.table) || !own(r.activeShelf, out.active.shelf) ||
        !((out.active.table == nullptr && out.active.shelf == nullptr) ||
          (out.active.table == built("BIG_FS") && out.active.table != nullptr && bottle(out.active.shelf))))
        return "the bottle on its table is none of the room's";
    if (!own(r.effectItem, out.effectItem) ||
        (out.effectItem != nullptr && AsEffect(out.effectItem->GetName()) == kNone))
        return "its effect on show is none of the room's";
    if (!own(r.submit, out.submit) || (out.submit != nullptr && !IsSubmitKey(out.submit)))
        return "its answer key is none of the room's";
    for (const auto& [rows, built, target] :
         {std::tuple{&r.colorRows, &m_tables.ColorRows(), &out.colorRows}, std::tuple{&r.effectRows, &m_tables.EffectRows(), &out.effectRows}}) {
        if (rows->size() != built->size()) return "its cells are of another shape than the tables built";
        for (size_t i = 0; i < rows->size(); ++i) {
            if (!exactly((*rows)[i].tick, (*built)[i].tick)) return "a tick of its tables is not the room's";
            target->push_back(LINE{(*built)[i].tick, (*rows)[i].column});
        }
    }
    out.pipetka = PIPETKA{empty, full, table, onCursor, source, r.takeUp, r.inHand};
    out.selection = built("SELECTION");
    return "";
}

void cBasePoizonPuzzle2::LoadSelf(SaveLoadSystem* system, SaveReader& in) {
    // Read and checked on a copy first: a refused record leaves the room as
    // it was.
    SaveReader probe = in;
    if (!ReadBaseOnCopy(in, probe)) return;
    Record r;
    Resolved resolved;
    const std::string fault = ReadRecord(probe, r) ? CheckRecord(r, resolved) : probe.error();
    if (!fault.empty()) {
        in.fail(m_name + ": the test bench's part of the record does not fit (" + fault + ")");
        return;
    }

    CRoomBase::LoadSelf(system, in);
    in = probe;
    m_tarelka = resolved.tarelka;
    m_pipetka = resolved.pipetka;
    m_identities = resolved.identities;
    m_requiredOrder.assign(r.requiredOrder.begin(), r.requiredOrder.end());
    m_order = r.order;
    m_colorImage = resolved.colorImage;
    m_active = resolved.active;
    m_showEffect.reaction = Reaction(r.shown.first, static_cast<Effects>(r.shown.second));
    m_showEffect.timer = r.timer;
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
    m_caption = r.caption;
    m_effectItem = resolved.effectItem;
    m_captionAnim = r.captionAnim;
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
    m_reactions.clear();
    for (const auto& [name, reaction] : r.reactions)
        m_reactions[name] = Reaction(reaction.first, static_cast<Effects>(reaction.second));
    m_loopSound.clear();
    if (!r.loopSound.empty()) {
        if (aSound* sound = GetSound(r.loopSound)) {
            sound->play(true);
            m_loopSound = r.loopSound;
        } else {
            a_log("cBasePoizonPuzzle2 <%s>: the saved reaction sound \"%s\" is none of the room's: not played",
                  m_name.c_str(), r.loopSound.c_str());
        }
    }
}
