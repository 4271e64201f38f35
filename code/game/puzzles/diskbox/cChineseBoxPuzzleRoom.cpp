/*
 * Runs a box whose disks and elements are carried in from the inventory on the cursor, dropped
 * into their places and turned until each is upright; the cover and lights then fade and the open
 * box shows. AfterLoadInit checks that the needed items exist, reads the settings, and registers
 * each piece with its rotator, its placer or hole group, and the fade. The pulse zooms a piece
 * each time it comes to rest upright. FrameMove drives the pulse, disk dragging, the end check and
 * the fade, and after a Solve it picks the open box once the fade is over. The rotators, pulse,
 * fade and win flag are saved; loading reads and takes them on copies, so it takes all of them or
 * none.
 */
#include "game/puzzles/diskbox/cChineseBoxPuzzleRoom.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <utility>

#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"
#include "game/puzzles/kit/common/cPuzzleSettings.h"
#include "game/resources/CResManager.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomPersonages.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyItemManager.h"
#include "game/scene/CSpyObject.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aLog.h"

namespace {

// AfterLoadInit refuses the box when any of these is missing. The room's settings map each piece's
// name to the name of the item that carries it.
const char* const kDisks[] = {"DISK1", "DISK2", "DISK3", "DISK4", "DISK5"};
const char* const kElements[] = {"ELEMENT1", "ELEMENT2", "ELEMENT3", "ELEMENT4"};
// Alpha sits in the top byte, so the fade goes from fully shown to fully clear with the colour
// unchanged.
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
constexpr uint32_t kClearWhite = 0x00FFFFFFu;

// Only the first mouse button, and only in the frame it goes down.
bool buttonDownNow() {
    const aInputServer* input = aInputServer::GetInstance();
    return input != nullptr && input->isMouseButtonDownNow(0);
}

}  // namespace

// The pulse and the fade both take the adapter, which is built from the room's position and zoom.
cChineseBoxPuzzleRoom::cChineseBoxPuzzleRoom() : m_adapter(m_position, m_zoom), m_pulse(m_adapter), m_fade(m_adapter) {
    m_properties.m_solveButtonEnabled = true;
}

cChineseBoxPuzzleRoom::~cChineseBoxPuzzleRoom() = default;

// ---- building

void cChineseBoxPuzzleRoom::AfterLoadInit() {
    if (!IsTimeToBuild(m_state, m_res)) return;
    CRoomBase::AfterLoadInit();
    // The items of an earlier build went with its resources.
    m_diskRotator = cAutoRotator();
    m_elementRotator = cAutoRotator();
    m_diskPlacer = cAutoAddFromCursor();
    m_elementHoles = cGroupOfCursorUnits();
    m_pieceNames.clear();
    m_pulse = cAnimateItems(m_adapter);
    m_fade = cAnimHidingByColor(m_adapter);
    // Both peaks keep the pulse's own value unless [AutoRotate] sets them; m_usable stays false
    // until every needed item is found.
    m_elementPeak = kPulsePeak;
    m_diskPeak = kPulsePeak;
    m_usable = false;
    m_markerCounter = 0;
    m_open = nullptr;
    m_takeOpenBySolve = false;
    m_pressedDisk = nullptr;
    m_validatedSound.Find(m_res, m_name, "chinbox_itemvalidated");
    m_clickSound.Find(m_res, m_name, "chinbox_clickitem");
    m_putSound.Find(m_res, m_name, "chinbox_putitem");
    m_openSound.Find(m_res, m_name, "chinbox_open");
    m_rotatingSound.Find(m_res, m_name, "chinbox_rotating");

    // Every step below turns, places, pulses or fades one of these.
    std::string missing;
    const auto need = [this, &missing](const char* name) {
        if (!m_items.IsItemExist(name)) missing += std::string(missing.empty() ? "" : ", ") + name;
    };
    for (const char* name : kDisks) need(name);
    for (const char* name : kElements) need(name);
    for (const char* name : {"COVER", "LIGHTS", "BOXISOPEN"}) need(name);
    // With an item missing, the room stays unusable: play, Reset and Solve leave the pieces alone,
    // and Solve falls back to the base's.
    if (!missing.empty()) {
        a_log("cChineseBoxPuzzleRoom. Room <%s> cannot be opened: no item %s", m_name.c_str(), missing.c_str());
        return;
    }
    m_usable = true;
    m_open = GetItem("BOXISOPEN");

    cPuzzleSettings settings(m_settings, m_name);
    if (settings.TryGoSection("Angles")) {
        const int disks = settings.GetInt("disks");
        const int elements = settings.GetInt("elements");
        // A refused count keeps the rotator's earlier steps, and the log line says which count was
        // kept.
        if (!m_diskRotator.SetSteps(disks))
            a_log("cChineseBoxPuzzleRoom. Room <%s>: [Angles] disks = %d is no step count; %d kept", m_name.c_str(),
                  disks, m_diskRotator.GetSteps());
        if (!m_elementRotator.SetSteps(elements))
            a_log("cChineseBoxPuzzleRoom. Room <%s>: [Angles] elements = %d is no step count; %d kept",
                  m_name.c_str(), elements, m_elementRotator.GetSteps());
    } else {
        a_log("Cann't find section \"Angles\" !");
    }
    if (settings.TryGoSection("Connections")) {
        // Without [Connections] no piece is registered, so the rotators, placer and holes stay
        // empty and only the cover and lights fade.
        for (const char* name : kDisks) RegisterItem(GetItem(name));
        for (const char* name : kElements) RegisterGroupItem(GetItem(name), nullptr);
    }
    m_pulse.Init(kPulseSeconds, 1.0f, kPulsePeak, 1.0f);
    // Without a time the box opens at once; the colours are always the
    // fade's, so a reset never tints the box with colours nobody set.
    float time = 0;
    if (settings.TryGoSection("Timer")) time = settings.GetTime("timeofhide");
    m_fade.Init(time, kOpaqueWhite, kClearWhite);
    if (settings.TryGoSection("AutoRotate")) {
        // The pulse zooms a piece to its peak and the record keeps that zoom:
        // a peak no saved item can hold would have the game refuse its own
        // save. A peak that is missing or no number is the pulse's own.
        const float most = CSpyObject::kMaxSavedZoom / std::max({1.0f, m_zoom.x, m_zoom.y});
        m_elementPeak = settings.GetFloatIn("zoom1", 0, most, kPulsePeak);
        m_diskPeak = settings.GetFloatIn("zoom2", 0, most, kPulsePeak);
    }
    m_fade.AddItem(GetItem("COVER"));
    m_fade.AddItem(GetItem("LIGHTS"));
    // Only disks get the rotating sound; elements turn by clicks.
    m_diskRotator.SetSound(m_rotatingSound.Get());
}

CSpyItem* cChineseBoxPuzzleRoom::MakeTarget(CSpyItem* piece, const char* prefix) {
    // Reset first, so the marker sits at the piece's starting coordinate.
    piece->Reset();
    const D3DXVECTOR2 at = piece->GetCoord();
    // The counter runs across both kinds and restarts at each build: DISK1 gets "rgroup1" and,
    // after five disks, ELEMENT1 gets "rect_group6".
    ++m_markerCounter;
    return m_items.CreateEmptyItem(prefix + std::to_string(m_markerCounter), m_name, at, 3, 3, false);
}

void cChineseBoxPuzzleRoom::RegisterItem(CSpyItem* disk) {
    if (disk == nullptr) return;
    CSpyItem* target = MakeTarget(disk, "rgroup");
    m_fade.AddItem(disk);
    m_diskRotator.AddItem(disk);
    const std::string name = cPuzzleSettings(m_settings, m_name).GetString(disk->GetName());
    m_pieceNames.push_back(name);
    // A disk is paired with its carried name and its target in one call; an element gets its hole
    // separately.
    m_diskPlacer.AddUnits(name, disk, target);
}

void cChineseBoxPuzzleRoom::RegisterGroupItem(CSpyItem* element, CSpyItem*) {
    if (element == nullptr) return;
    CSpyItem* target = MakeTarget(element, "rect_group");
    m_fade.AddItem(element);
    m_elementRotator.AddItem(element);
    const std::string name = cPuzzleSettings(m_settings, m_name).GetString(element->GetName());
    m_pieceNames.push_back(name);
    m_elementHoles.AddUnits(name, element);
    m_elementHoles.AddHole(element, target);
}

void cChineseBoxPuzzleRoom::Reset() {
    if (!HasBeenBuilt(m_state)) return;
    CRoomBase::Reset();
    m_won = false;
    m_takeOpenBySolve = false;
    m_pressedDisk = nullptr;
    // The base reset and the won flag always; the pieces' parts only when the build registered
    // them.
    if (!m_usable) return;
    m_elementHoles.Reset();
    m_diskRotator.Enable(true);
    m_elementRotator.Enable(true);
    m_pulse.Reset();
    m_fade.Reset();
}

// ---- play

void cChineseBoxPuzzleRoom::SetItemOnCursor(CSpyItem* item, CSpyItem* shownItem, const D3DXVECTOR2* offset) {
    if (m_usable && item != nullptr) {
        // Elements are tried first, then disks. A carried item that names a piece shows as that
        // piece, turned by a random angle between -2π and 2π and hung half its height below the
        // cursor point.
        cAutoRotator* rotator = &m_elementRotator;
        CSpyItem* piece = m_elementHoles.GetItemForCursor(item->GetName());
        if (piece == nullptr) {
            rotator = &m_diskRotator;
            piece = m_diskPlacer.GetItemForCursor(item->GetName());
        }
        if (piece != nullptr) {
            rotator->Rotate(piece, a_randf(-cAutoRotator::kTwoPi, cAutoRotator::kTwoPi));
            const D3DXVECTOR2 below(0, -static_cast<float>(piece->GetHeight()) / 2);
            CRoomBase::SetItemOnCursor(item, piece, &below);
            return;
        }
    }
    CRoomBase::SetItemOnCursor(item, shownItem, offset);
}

void cChineseBoxPuzzleRoom::ActionWithItemOnCursor(float dt) {
    CRoomBase::ActionWithItemOnCursor(dt);
    if (!m_usable || !buttonDownNow()) return;
    CSpyItem* disk = m_diskPlacer.Update(m_cursorItem, true);
    CSpyItem* element = m_elementHoles.Update(m_cursorItem, m_mouseOverItem);
    // A non-null result means the carried item was put in this click, so the cursor is emptied.
    if (disk == nullptr && element == nullptr) return;
    SetItemOnCursor(nullptr, nullptr, nullptr);
    m_putSound.Play();
    if (disk != nullptr) {
        CSpyItem* under = GetMouseOverItem();
        // A disk seated already upright pulses and is disabled, so it can no longer be turned.
        if (m_diskRotator.IsEnabled(under) && cAutoRotator::CheckAngle(under)) {
            m_pulse.SetMaxZoom(m_diskPeak);
            Animate(under);
            cAutoRotator::EnableItem(under, false);
        }
    }
    if (element != nullptr) {
        CSpyItem* under = GetMouseOverItem();
        // An element seated upright pulses; clicks on it are then ignored by
        // ActionWithoutItemOnCursor.
        if (under != nullptr && cAutoRotator::CheckAngle(under)) {
            m_pulse.SetMaxZoom(m_elementPeak);
            Animate(under);
        }
    }
    // The last piece seated: what is left is to turn them, which nothing on
    // the box says.
    if (AllSeated() && !(m_diskRotator.CheckAngles() && m_elementRotator.CheckAngles())) ShowMessage(kTurnLine);
}

bool cChineseBoxPuzzleRoom::AllSeated() const {
    const std::list<CSpyItem*>& disks = m_diskRotator.GetItems();
    // A disk counts as seated while its item shows.
    return std::all_of(disks.begin(), disks.end(), [](const CSpyItem* disk) { return disk->IsVisible(); }) &&
           m_elementHoles.CheckHoles();
}

void cChineseBoxPuzzleRoom::ActionWithoutItemOnCursor(float dt) {
    CRoomBase::ActionWithoutItemOnCursor(dt);
    if (!m_usable || !buttonDownNow()) return;
    CSpyItem* item = m_mouseOverItem;
    // Only an element that is not yet upright turns on a click; it pulses if this click brought it
    // upright.
    if (item == nullptr || !m_elementRotator.Find(item) || cAutoRotator::CheckAngle(item)) return;
    m_elementRotator.UpdateRotatingOnClick(item);
    m_clickSound.Play();
    if (cAutoRotator::CheckAngle(item)) {
        m_pulse.SetMaxZoom(m_elementPeak);
        Animate(item);
    }
}

CRoomBase::STATE cChineseBoxPuzzleRoom::FrameMove(float dt, bool paused) {
    if (m_usable) {
        m_pulse.Update(dt);
        CSpyItem* under = GetMouseOverItem();
        // A press on an enabled disk records the disk and its angle; on release, an unchanged
        // angle means the press was a click, not a drag.
        if (buttonDownNow() && m_diskRotator.IsEnabled() && m_diskRotator.IsEnabled(under)) {
            m_pressedDisk = under;
            m_pressedRotation = under->GetRotate();
        }
        CSpyItem* released = m_diskRotator.Update(under);
        const aInputServer* input = aInputServer::GetInstance();
        // Released upright: the disk pulses and is locked.
        if (input != nullptr && input->isMouseButtonUpNow(0) && released != nullptr &&
            m_diskRotator.IsEnabled(released) && cAutoRotator::CheckAngle(released)) {
            m_pulse.SetMaxZoom(m_diskPeak);
            Animate(released);
            cAutoRotator::EnableItem(released, false);
        } else if (released != nullptr && released == m_pressedDisk && released->GetRotate() == m_pressedRotation) {
            // A click turns no disk: only a drag round its rim does.
            ShowMessage(kTurnLine);
        }
        // Any release ends the recorded press.
        if (released != nullptr) m_pressedDisk = nullptr;
        // The end is checked only while the button is up, so a win never lands in the middle of a
        // drag.
        if (input == nullptr || !input->isMouseButtonPressed(0)) CheckEndOfGame();
        const bool fading = m_fade.IsRunning();
        m_fade.Update(dt);
        // The open box appears in the frame the fade finishes, not while it runs.
        if (fading && !m_fade.IsRunning() && m_open != nullptr) m_open->SetVisible(true);
        // Taken in a frame of play, not under a dialog nor while another
        // thing picked waits to be put away.
        if (m_takeOpenBySolve && !m_fade.IsRunning() && !paused && m_state == kPlaying) {
            m_takeOpenBySolve = false;
            PickForSolve(m_open);
        }
    }
    return CRoomBase::FrameMove(dt, paused);
}

void cChineseBoxPuzzleRoom::Animate(CSpyItem* item) {
    // Only one piece pulses at a time: any running pulse is cleared and stopped before the new one
    // fires.
    m_pulse.Clear();
    m_pulse.Stop();
    m_pulse.AddItem(item);
    m_pulse.Fire();
    m_validatedSound.Play();
}

void cChineseBoxPuzzleRoom::CheckEndOfGame() {
    // OnGameVin disables both rotators, so after a win this test fails and the win is not
    // repeated.
    if (m_diskRotator.IsEnabled() && m_elementRotator.IsEnabled() && m_diskRotator.CheckAngles() &&
        m_elementRotator.CheckAngles() && m_elementHoles.CheckHoles())
        OnGameVin();
}

void cChineseBoxPuzzleRoom::OnGameVin() {
    // Each later call returns at once.
    if (m_won) return;
    m_diskRotator.Enable(false);
    m_elementRotator.Enable(false);
    m_fade.Fire();
    m_openSound.Play();
    m_won = true;
}

void cChineseBoxPuzzleRoom::ExecuteAllAccessibleActions() {
    if (!m_usable) {
        CRoomBase::ExecuteAllAccessibleActions();
        return;
    }
    // A won box does nothing here, not even the base's actions.
    if (m_won) return;
    // Without a personage there is no inventory to take the pieces from.
    if (CInventory* inventory = CurrentInventory())
        for (const std::string& name : m_pieceNames) inventory->PopItem(name);
    OnGameVin();
    // FrameMove picks the open box once the fade is over.
    m_takeOpenBySolve = true;
}

void cChineseBoxPuzzleRoom::StopAllLoopedSounds() {
    CRoomBase::StopAllLoopedSounds();
    // The disk rotator's rotating sound is the only loop of its own.
    m_diskRotator.StopLoopedSounds();
}

// ---- the record

bool cChineseBoxPuzzleRoom::ReadRecord(SaveReader& in, Record& record) {
    Record r;
    // The same order SaveSelf writes them in: disks, elements, pulse, fade, won.
    if (!cAutoRotator::ReadRecord(in, r.disks) || !cAutoRotator::ReadRecord(in, r.elements) ||
        !cAnimateItems::ReadRecord(in, r.pulse) || !cAnimHidingByColor::ReadRecord(in, r.fade) || !GetValue(in, r.won))
        return false;
    record = std::move(r);
    return true;
}

void cChineseBoxPuzzleRoom::SaveSelf(SaveLoadSystem* system, SaveWriter& out) {
    CRoomBase::SaveSelf(system, out);
    const cItemsSaver saver(m_rooms);
    m_diskRotator.SaveSelf(out, saver);
    m_elementRotator.SaveSelf(out, saver);
    m_pulse.SaveSelf(out, saver);
    m_fade.SaveSelf(out, saver);
    saver.PutValue(out, m_won);
}

std::string cChineseBoxPuzzleRoom::CheckRecord(const Record& record) const {
    const cItemsLoader loader(m_rooms);
    // The fade shows the box open: the cover, the lights and the pieces the
    // room registered when it was built, no other.
    std::list<CSpyItem*> faded;
    // Each name is resolved and compared with the fade's list entry by entry, order included.
    for (const std::string& name : record.fade.items) faded.push_back(loader.Find(name));
    if (faded != m_fade.GetItems()) return "its fade holds items other than the box's cover, lights and pieces";
    // The pulse zooms a piece that came to rest upright and puts it back.
    const auto piece = [&](const std::string& name) {
        // An empty name is an empty slot and passes.
        if (name.empty()) return true;
        const CSpyItem* item = loader.Find(name);
        return item != nullptr && (m_diskRotator.Find(item) || m_elementRotator.Find(item));
    };
    bool pieces = true;
    for (const std::string& name : record.pulse.items) pieces = pieces && piece(name);
    for (const cAnimateItems::Record::State& state : record.pulse.states) pieces = pieces && piece(state.item);
    if (!pieces) return "its pulse names an item that is not one of the box's pieces";
    // Where the pulse zooms and puts a piece is the pulse's own check, as it
    // takes the record.
    return "";
}

void cChineseBoxPuzzleRoom::LoadSelf(SaveLoadSystem* system, SaveReader& in) {
    // Read on a copy first, by the reader the save inspector uses too, then
    // checked against the box as built: a refused part leaves the room as
    // it was, base part and all.
    SaveReader probe = in;
    if (!ReadBaseOnCopy(in, probe)) return;
    Record record;
    // A failed read gives the reader's own error; a read that succeeds can still be refused by
    // CheckRecord.
    const std::string refused = ReadRecord(probe, record) ? CheckRecord(record) : probe.error();
    if (!refused.empty()) {
        in.fail(m_name + ": the box's part of the record does not fit (" + refused + ")");
        return;
    }
    const cItemsLoader loader(m_rooms);
    // Each part takes its record on a copy; the copies are moved in only when all four accept, so
    // one refusal leaves every part as it was.
    cAutoRotator disks = m_diskRotator;
    cAutoRotator elements = m_elementRotator;
    cAnimateItems pulse = m_pulse;
    cAnimHidingByColor fade = m_fade;
    if (!disks.TakeRecord(record.disks, loader, probe) || !elements.TakeRecord(record.elements, loader, probe) ||
        !pulse.TakeRecord(record.pulse, loader, probe) || !fade.TakeRecord(record.fade, loader, probe)) {
        in.fail(m_name + ": the box's part of the record does not fit (" + probe.error() + ")");
        return;
    }
    // The base loads from the original reader, which is then moved to where the probe stopped,
    // past the box's part.
    CRoomBase::LoadSelf(system, in);
    in = probe;
    m_diskRotator = disks;
    m_elementRotator = elements;
    m_pulse = pulse;
    m_fade = fade;
    m_won = record.won;
    // A pending pick after a Solve is not part of the record and is dropped.
    m_takeOpenBySolve = false;
}
