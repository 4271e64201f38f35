/*
 * Implements the bench's bottle, pipette and dish play. Build gives it the found items and dish
 * looks, and Deal, SetReaction and Reset prepare a test. After that, OnClick moves bottles between
 * shelf and table, and OnClickWithItem fills the pipette from the table bottle and drops it into
 * the dish. OnAddFromPipetkaToTarelka checks the drop against the required order and hands the
 * reaction to StartEffect, which sets the dish look, the effect item, its looped sound and the
 * caption that Render draws. The active bottle, the pipette and the dish's tested list are shared
 * by all of these, and TakeRecord restores them from a save.
 */
#include "game/puzzles/testbench/cBenchReaction.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyItemManager.h"
#include "vorn/audio/aSound.h"
#include "vorn/kernel/aLog.h"

namespace {

// RunEffectSound stops every name listed here before it starts one, so each effect's loop must be
// listed or two loops could play at once.
const char* const kReactionSounds[] = {"lab_reaction_boil", "lab_reaction_fizz", "lab_reaction_smoke"};

}  // namespace

// The build fails if an effect is added here without the record's last effect moving too, so the
// casts in TakeRecord only ever meet values this enum names.
static_assert(cBenchReaction::kSmoke == cTestBenchRecord::kLastEffect, "the record takes every effect the bench knows");

// The active pair stays set after its bottle goes back to the shelf, so where the bottle stands is
// read from which of its two items is visible.
bool cBenchReaction::ACTIVE_BUTTLE::IsOnTable() const { return table != nullptr && table->IsVisible(); }

bool cBenchReaction::ACTIVE_BUTTLE::IsOnPolka() const { return shelf != nullptr && shelf->IsVisible(); }

cBenchReaction::cBenchReaction(CSpyItemManager& items, Owner& owner)
    : m_items(items), m_owner(owner), m_font(kFontFile) {}

cBenchReaction::Effects cBenchReaction::AsEffect(const std::string& name) {
    if (compare(name, "FIZZ")) return kFizz;
    if (compare(name, "BOIL")) return kBoil;
    if (compare(name, "SMOKE")) return kSmoke;
    return kNone;
}

// The empty name returns before any lookup, so optional items named by "" stay null.
CSpyItem* cBenchReaction::FindOwnItem(const std::string& name) const {
    return name.empty() ? nullptr : m_items.FindItem(name);
}

CSpyItem* cBenchReaction::CaptionOf(const CSpyItem* item) const {
    return item != nullptr ? m_items.FindItem("T" + item->GetName()) : nullptr;
}

void cBenchReaction::PlayOnce(const char* name) const {
    if (aSound* sound = m_owner.BenchSound(name)) sound->play(false);
}

void cBenchReaction::Clear() {
    m_reactions.clear();
    m_colorImages.clear();
    m_identities.clear();
    m_requiredOrder.clear();
    m_tarelka.tested.clear();
    m_active.Clear();
}

void cBenchReaction::Build(CSpyItem* empty, CSpyItem* full, CSpyItem* table, CSpyItem* bigButtle,
                           std::map<std::string, std::string> colorImages) {
    m_pipetka.empty = empty;
    m_pipetka.full = full;
    m_pipetka.table = table;
    m_bigButtle = bigButtle;
    m_colorImages = std::move(colorImages);
    m_captionAnim.Init(cTestBenchRecord::kCaptionFrom, cTestBenchRecord::kCaptionTo, cTestBenchRecord::kCaptionTime);
    m_caption.clear();
}

// This dereferences the table pipette, as LockPipette and both Pipetka methods do, so Build must
// have been given one before any of them runs.
void cBenchReaction::Reset() {
    const auto none = m_colorImages.find("NONE");
    m_colorImage = none != m_colorImages.end() ? FindOwnItem(none->second) : nullptr;
    m_pipetka.source = nullptr;
    m_pipetka.inHand = false;
    m_tarelka.tested.clear();
    m_active.Clear();
    m_showEffect = ShowEffectData();
    m_effectItem = nullptr;
    m_font.setColor(0xFFFFFFFFu);
    m_captionAnim.Reset();
    m_caption.clear();
    m_pipetka.table->SetHardLock(true);
}

void cBenchReaction::Deal(std::list<std::string> requiredOrder, std::map<CSpyItem*, CSpyItem*> identities) {
    m_requiredOrder = std::move(requiredOrder);
    m_identities = std::move(identities);
}

void cBenchReaction::SetReaction(const std::string& bottle, const Reaction& reaction) {
    m_reactions[bottle] = reaction;
}

// The tested list holds the items named by the required order, the same items a correct sequence
// of drops pushes through their identities.
void cBenchReaction::TestAll() {
    m_tarelka.tested.clear();
    for (const std::string& name : m_requiredOrder) m_tarelka.tested.push_back(m_items.FindItem(name));
}

// The timer only falls while positive, so it can end slightly below zero; for example 0.3 less a
// frame of 0.5 gives -0.2, and counting stops there.
void cBenchReaction::CountDown(float dt) {
    if (m_showEffect.timer > 0) m_showEffect.timer -= dt;
}

void cBenchReaction::Render() {
    // The caption grows and fades over the dish; a room that never set its
    // dish has nowhere to draw it.
    if (!m_captionAnim.IsRunning() || m_tarelka.dish == nullptr) return;
    // The caption is opaque at the animator's minimum and transparent at its maximum. For example,
    // from 20 to 60 at value 40 gives (60-40)*255/40 = 127.5, so alpha is 127 and the colour is
    // 0x7FFFFFFF, with alpha in the top byte.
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

// Showing the bottles leaves the big bottle as it is; only hiding touches it.
void cBenchReaction::ShowBottles(bool show) {
    for (const std::string& name : m_requiredOrder) SetButtleVisible(m_items.FindItem(name), show);
    if (!show) SetButtleVisible(m_bigButtle, false);
    if (m_pipetka.table != nullptr) m_pipetka.table->SetVisible(show);
}

// A shown caption is moved onto its bottle's current coordinate, so it follows the bottle between
// the shelf and the table.
void cBenchReaction::SetButtleVisible(CSpyItem* item, bool visible) {
    if (item == nullptr) return;
    item->SetVisible(visible);
    if (CSpyItem* caption = CaptionOf(item)) {
        caption->SetVisible(visible);
        if (visible) caption->SetCoord(item->GetCoord());
    }
}

// m_loopSound is emptied first, so kNone, or a sound the room lacks, leaves no loop name to save
// or resume.
void cBenchReaction::RunEffectSound(Effects effect) {
    for (const char* name : kReactionSounds)
        if (aSound* sound = m_owner.BenchSound(name)) sound->stop();
    m_loopSound.clear();
    const char* name = effect == kFizz    ? "lab_reaction_fizz"
                       : effect == kBoil  ? "lab_reaction_boil"
                       : effect == kSmoke ? "lab_reaction_smoke"
                                          : nullptr;
    if (name != nullptr) ResumeLoop(name);
}

// The name is kept only after the sound was found and started.
bool cBenchReaction::ResumeLoop(const std::string& name) {
    aSound* sound = m_owner.BenchSound(name);
    if (sound == nullptr) return false;
    sound->play(true);
    m_loopSound = name;
    return true;
}

bool cBenchReaction::IsSmallButtle(const CSpyItem* item) const {
    return item != nullptr &&
           std::find(m_requiredOrder.begin(), m_requiredOrder.end(), item->GetName()) != m_requiredOrder.end();
}

bool cBenchReaction::IsSubstance(const CSpyItem* item) const {
    if (item == nullptr) return false;
    for (const auto& [colour, image] : m_colorImages)
        if (image == item->GetName()) return true;
    return false;
}

void cBenchReaction::LockPipette(bool locked) { m_pipetka.table->SetHardLock(locked); }

CSpyItem* cBenchReaction::OnClick(CSpyItem* clicked) {
    CSpyItem* moved = nullptr;
    // A click on anything but a bottle takes the pipette up only when it is the table pipette and
    // a bottle stands on the table; any other non-bottle click, null included, locks the pipette.
    if (!CanUseToTest(clicked)) {
        if (clicked == m_pipetka.table && m_active.IsOnTable())
            Pipetka_Show();
        else
            LockPipette(true);
    }
    // The shelf texts are copied before the big bottle is shown, so its caption appears already
    // reading as the shelf bottle.
    const auto place = [&](CSpyItem* shelf) {
        m_active.Set(m_bigButtle, shelf);
        ShowShelfTexts();
        SetButtleVisible(m_bigButtle, true);
        SetButtleVisible(shelf, false);
    };
    // Clicking the big bottle on the table returns it to the shelf without clearing the pair,
    // which IsOnPolka then reports. A shelf bottle clicked while another is on the table swaps
    // with it.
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
    return moved;
}

void cBenchReaction::ShowShelfTexts() {
    if (!m_active.IsInited() || m_active.table == nullptr || m_active.shelf == nullptr) return;
    m_active.table->SetText(m_active.shelf->GetText());
    CSpyItem* bigCaption = CaptionOf(m_active.table);
    const CSpyItem* caption = CaptionOf(m_active.shelf);
    if (bigCaption != nullptr && caption != nullptr) bigCaption->SetText(caption->GetText());
}

// The pipette unlocks only while a bottle is on the table, so it cannot be taken up with nothing
// to fill from.
void cBenchReaction::OnBottleMoved() {
    PlayOnce("lab_bottle_move");
    LockPipette(!m_active.IsOnTable());
}

void cBenchReaction::Pipetka_Show() {
    PlayOnce("lab_dropper_take");
    m_pipetka.table->SetVisible(false);
    // The take-up point is remembered, and the empty pipette is placed there before it goes on the
    // cursor, so it starts where the table pipette stood.
    m_pipetka.takeUp = m_pipetka.table->GetCoord();
    m_pipetka.empty->SetCoord(m_pipetka.takeUp);
    m_owner.HoldOnCursor(m_pipetka.empty);
    m_pipetka.onCursor = m_pipetka.empty;
    m_pipetka.inHand = true;
    m_owner.SetCursorInside(false);
}

void cBenchReaction::Pipetka_Hide() {
    m_owner.HoldOnCursor(nullptr);
    m_pipetka.table->SetVisible(true);
    m_pipetka.empty->SetVisible(false);
    m_pipetka.full->SetVisible(false);
    m_pipetka.source = nullptr;
    m_pipetka.inHand = false;
    m_owner.SetCursorInside(true);
}

bool cBenchReaction::OnClickWithItem(CSpyItem* over, bool left, bool right) {
    // Left clicks count only while a bottle is on the table. A left click over a dish look with an
    // empty pipette falls through and returns true.
    if (left && m_active.IsOnTable()) {
        if (IsSubstance(over)) {
            if (m_pipetka.inHand && m_pipetka.source != nullptr) {
                OnAddFromPipetkaToTarelka();
                Pipetka_Hide();
                m_pipetka.source = nullptr;
                return false;
            }
        } else if (over != nullptr && over == m_active.table && m_pipetka.inHand &&
                   m_pipetka.onCursor != m_pipetka.full) {
            PlayOnce("lab_dropper_fill");
            m_pipetka.onCursor = m_pipetka.full;
            m_owner.HoldOnCursor(m_pipetka.full);
            // The full pipette takes the empty one's place, so the swap does not jump on screen.
            m_pipetka.full->SetCoord(m_pipetka.empty->GetCoord());
            m_pipetka.source = m_active.shelf;
        }
    } else if (right && m_active.IsOnTable() && m_pipetka.inHand) {
        Pipetka_Hide();
        return false;
    }
    return true;
}

void cBenchReaction::OnAddFromPipetkaToTarelka() {
    // Once every required bottle is tested, further drops are ignored.
    if (m_tarelka.tested.size() >= m_requiredOrder.size()) return;
    const auto identity = m_identities.find(m_pipetka.source);
    if (identity == m_identities.end() || identity->second == nullptr) return;
    // Earlier entries already matched, so only the new last one can fail. For example, with
    // required A,B,C and tested [A], a drop whose identity is C gives [A,C]; C against B fails,
    // the message shows and the list returns to [A].
    m_tarelka.tested.push_back(identity->second);
    auto tested = m_tarelka.tested.begin();
    for (auto required = m_requiredOrder.begin(); required != m_requiredOrder.end() && tested != m_tarelka.tested.end();
         ++required, ++tested) {
        if (!compare((*tested)->GetName(), *required)) {
            m_owner.ShowBenchMessage("WrongUseButtle");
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
    // The owner hears of the test before the reaction is looked up, so the row is selected even
    // when the reaction is missing. In that case the pipette is also left unlocked.
    m_owner.OnBottleTested(name);
    const auto reaction = m_reactions.find(name);
    if (reaction == m_reactions.end()) {
        a_log("OnAddFromPipetkaToTarelka can not find color %s", name.c_str());
        return;
    }
    StartEffect(reaction->second, true);
    LockPipette(true);
}

void cBenchReaction::StartEffect(const Reaction& reaction, bool caption) {
    // The previous effect item and dish look are hidden first, so exactly one of each shows. A
    // missing look for the colour leaves the dish with none, logged.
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
        m_caption = m_owner.BenchText("NONE");
    } else {
        m_effectItem->RestartAnimation(0xFFFFFFFFu);
        m_effectItem->SetVisible(true);
        if (steam != nullptr) steam->RestartAnimation(0xFFFFFFFFu);
        m_caption = m_owner.BenchText(m_effectItem->GetName());
    }
    m_showEffect.reaction = reaction;
    m_showEffect.timer = 1.0f;
    if (m_colorImage != nullptr) m_colorImage->SetVisible(false);
    const auto image = m_colorImages.find(reaction.first);
    m_colorImage = image != m_colorImages.end() ? FindOwnItem(image->second) : nullptr;
    if (m_colorImage != nullptr) {
        m_colorImage->SetVisible(true);
        // The colour's text goes in front of the effect's, so the caption reads colour then
        // effect, or colour then the "NONE" text.
        m_caption = m_owner.BenchText(m_colorImage->GetName()) + m_caption;
    } else {
        a_log("OnAddFromPipetkaToTarelka can not find image %s", reaction.first.c_str());
    }
}

// Build's items, the big bottle and the dish looks, are kept; the record supplies only the play
// state. The animator is copied whole, so a caption mid-growth resumes where it was.
void cBenchReaction::TakeRecord(const cTestBenchRecord& r, const Items& items, const std::string& roomName) {
    m_tarelka = items.tarelka;
    m_pipetka = items.pipetka;
    m_identities = items.identities;
    m_requiredOrder.assign(r.requiredOrder.begin(), r.requiredOrder.end());
    m_colorImage = items.colorImage;
    m_active = items.active;
    m_showEffect.reaction = Reaction(r.shown.first, static_cast<Effects>(r.shown.second));
    m_showEffect.timer = r.timer;
    m_caption = r.caption;
    m_effectItem = items.effectItem;
    m_captionAnim = r.captionAnim;
    m_reactions.clear();
    for (const auto& [name, reaction] : r.reactions)
        m_reactions[name] = Reaction(reaction.first, static_cast<Effects>(reaction.second));
    m_loopSound.clear();
    if (!r.loopSound.empty() && !ResumeLoop(r.loopSound))
        a_log("cBasePoizonPuzzle2 <%s>: the saved reaction sound \"%s\" is none of the room's: not played",
              roomName.c_str(), r.loopSound.c_str());
}
