/*
 * Runs a catch-the-crab close-up. A crab shows at one of five holes and walks a Bezier path from
 * the hole's start to its end and back over the show time. It then hides for the hide time and
 * comes up at another open hole drawn at random, turning by a small random angle now and then. The
 * player closes holes with inventory items, the cursor showing the hole's plug copy. Once
 * OnlyTargetClear holds, a click on the crab with "TWIG" puts PALKA1 on the cursor; moving it off
 * the target hole swaps it for PALKA2 and drops the crystal, and a click with PALKA2 runs
 * OnGameVin, which sends the crystal-less crab back into the target hole. AfterLoadInit builds the
 * holes and finds the items, and m_usable gates the room's own steps, while LoadSelf reads and
 * checks the saved part on a copy before anything changes.
 */
#include "game/puzzles/crab/cCrabPuzzleRoom.h"

#include <cmath>
#include <utility>

#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"
#include "game/puzzles/kit/common/cPuzzleSettings.h"
#include "game/puzzles/kit/paths/CUnitPath.h"
#include "game/resources/CResManager.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomPersonages.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyItemManager.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aLog.h"

namespace {

// The holes in list order, with their states.
struct HoleName {
    // The item name handed to cDyrka; the build log names the hole item as this name with "_DYR".
    const char* name;
    cCrabPuzzleRoom::CRABSTATE state;
};
// A hole's index here is its slot in m_holes and its place in the saved list of holes, so
// reordering moves saved geometry onto other holes; the state is the key into m_byState.
const HoleName kHoleNames[cCrabPuzzleRoom::kHoles] = {{"APPLE", cCrabPuzzleRoom::kApple},
                                                      {"ZIPPO", cCrabPuzzleRoom::kZippo},
                                                      {"SIGARETY", cCrabPuzzleRoom::kSigarety},
                                                      {"PROBKA", cCrabPuzzleRoom::kProbka},
                                                      {"TARGET", cCrabPuzzleRoom::kTarget}};
// The inventory items whose plug copy the cursor shows, by state.
const char* const kPlugItems[] = {"APPLE", "cork", "PACKET_OF_CIGARETTES", "LIGHTER"};
// Every one must exist, or the room is logged as having no crab and stays unusable.
const char* const kNeededItems[] = {"CRAB", "CRAB_BEZ_CRISTALA", "CRISTAL", "PALKA", "PALKA1", "PALKA2"};

// False as well when there is no input server.
bool buttonDownNow() {
    const aInputServer* input = aInputServer::GetInstance();
    return input != nullptr && input->isMouseButtonDownNow(0);
}

// The point (0, 0) when there is no input server.
POINT mouse() {
    POINT p{0, 0};
    if (const aInputServer* input = aInputServer::GetInstance()) {
        int x = 0, y = 0;
        input->getMouseCursorPos(x, y);
        p.x = x;
        p.y = y;
    }
    return p;
}

// A null item matches no name.
bool named(const CSpyItem* item, const char* name) { return item != nullptr && item->GetName() == name; }

}  // namespace

// Static, so every crab room shares this clock; nothing here resets it on build or Reset, and it
// only runs while a crab is current.
float cCrabPuzzleRoom::s_turnClock = 0;

// The adapter maps path coordinates to the screen through the room's place and zoom.
cCrabPuzzleRoom::cCrabPuzzleRoom() : m_adapter(m_position, m_zoom) { m_properties.m_solveButtonEnabled = true; }

cCrabPuzzleRoom::~cCrabPuzzleRoom() = default;

// The path's curve type is set once here; the knots are replaced each time the crab moves to a
// hole.
void cCrabPuzzleRoom::OneTimeInit(CRoomsManager* rooms, CRoomPersonages* personages, CRoomGui* gui) {
    CRoomBase::OneTimeInit(rooms, personages, gui);
    m_timer = 0;
    m_current = nullptr;
    m_path.SetType(CURVTYPE_BEZIER);
}

// m_holes owns the hole, and m_byState only points at it, so both must be cleared together;
// makeCopy is false only for the target, which has no plug copy.
cDyrka* cCrabPuzzleRoom::MakeHole(int index, const char* name, CRABSTATE state, bool makeCopy,
                                  const cPuzzleSettings& settings) {
    m_holes[index] = std::make_unique<cDyrka>(name, m_items, settings, makeCopy);
    m_byState[state] = m_holes[index].get();
    return m_holes[index].get();
}

// Both hole tables are cleared before anything is built, so a failed build leaves no hole of an
// earlier one.
void cCrabPuzzleRoom::AfterLoadInit() {
    if (!IsTimeToBuild(m_state, m_res)) return;
    CRoomBase::AfterLoadInit();
    // The items of an earlier build went with its resources.
    for (int i = 0; i < kHoles; ++i) {
        m_holes[i].reset();
        m_byState[i] = nullptr;
    }
    m_current = nullptr;
    m_usable = false;
    m_noHoleLogged = false;
    cPuzzleSettings settings(m_settings, m_name);
    if (settings.TryGoSection("CrabPuzzleRoomOptions")) {
        m_showTime = settings.GetTime("DelayOfCrabShow");
        m_hideTime = settings.GetTime("DelayOfCrabHide");
        m_turnTime = settings.GetTime("DelayOfCrabRotate");
        // Each turn adds to the angle the crab is saved with: a range past
        // half a circle turns it no other way, and a huge one would carry
        // the angle past what a number holds.
        m_turnRange = settings.GetFloatIn("CrabRotateRange", 0, kMaxTurn, 0);
    }
    // A comma-separated list of what is missing; any entry at all leaves the room unusable.
    std::string missing;
    const auto lack = [&missing](const std::string& what) { missing += (missing.empty() ? "" : ", ") + what; };
    if (settings.TryGoSection("CrabPuzzleRoomCoords")) {
        // The tip is a screen point near the cursor that the hit test takes.
        m_tipDx = settings.GetIntIn("palkaScykaDx", -cDyrka::kMaxPlace, cDyrka::kMaxPlace, 0);
        m_tipDy = settings.GetIntIn("palkaScykaDy", -cDyrka::kMaxPlace, cDyrka::kMaxPlace, 0);
        // Any nonzero value draws the crab's path over the room in Render.
        m_drawPath = settings.GetInt("DrawCurve") != 0;
        for (int i = 0; i < kHoles; ++i) {
            const cDyrka* hole = MakeHole(i, kHoleNames[i].name, kHoleNames[i].state,
                                          kHoleNames[i].state != kTarget, settings);
            // An absent hole item is reported before any problem with the hole's numbers.
            if (hole->holeItem == nullptr) lack(std::string("item ") + kHoleNames[i].name + "_DYR");
            else if (!hole->IsValid()) lack(std::string("five integers in ") + kHoleNames[i].name);
        }
    } else {
        // Without this section no hole is built.
        a_log("Can not find page CrabPuzzleRoomCoords");
    }
    for (const char* name : kNeededItems)
        if (!m_items.IsItemExist(name)) lack(std::string("item ") + name);
    m_moveSound.Find(m_res, m_name, "crab_movement");
    m_catchSound.Find(m_res, m_name, "crab_catch");
    m_dropSound.Find(m_res, m_name, "crab_earring_drop");
    // No looped sound plays yet, so the saved flag starts off.
    m_crabSoundOn = false;
    // The holes are torn down as well, so GetHole finds nothing in a room that cannot be played.
    if (!missing.empty()) {
        a_log("cCrabPuzzleRoom. Room <%s> has no crab to catch: no %s", m_name.c_str(), missing.c_str());
        for (int i = 0; i < kHoles; ++i) {
            m_holes[i].reset();
            m_byState[i] = nullptr;
        }
        return;
    }
    m_usable = true;
    // All six names passed the existence check above, so these look-ups find their items.
    m_crabWithCrystal = GetItem("CRAB");
    m_crabWithout = GetItem("CRAB_BEZ_CRISTALA");
    m_crystal = GetItem("CRISTAL");
    m_twig = GetItem("PALKA");
    m_twigCrab = GetItem("PALKA1");
    m_twigDropped = GetItem("PALKA2");
    // The crab starts with its crystal; OnGameVin swaps in the crab without it.
    m_crab = m_crabWithCrystal;
    // Drawn as plain lines without knot markers, for checking the path's shape.
    if (m_drawPath) {
        m_path.SetDrawMode(CURVDRAWMODE_LINES);
        m_path.SetShowKnots(false);
    }
}

// The crab's state and the holes' turned angles are kept; only the timer, the win flags and the
// crab item go back.
void cCrabPuzzleRoom::Reset() {
    if (!HasBeenBuilt(m_state)) return;
    CRoomBase::Reset();
    m_timer = 0;
    m_won = false;
    m_crystalSoundPlayed = false;
    m_crab = m_crabWithCrystal;
}

// ---- the holes

cDyrka* cCrabPuzzleRoom::GetHole(int state) const { return state >= 0 && state < kHoles ? m_byState[state] : nullptr; }

// The hole for a state only while it is open; null for a state outside 0..4, a hole not built, or
// a closed one.
cDyrka* cCrabPuzzleRoom::GetDyrka(int state) const { return GheckDyrka(GetHole(state)); }

// Passes the hole through only when it exists and IsOpen holds.
cDyrka* cCrabPuzzleRoom::GheckDyrka(cDyrka* hole) const { return hole != nullptr && hole->IsOpen() ? hole : nullptr; }

// A hole that was not built counts as closed: with two holes unbuilt and the rest open the count
// is 2.
int cCrabPuzzleRoom::GetLockedDyrkiCount() const {
    int closed = 0;
    for (int state = 0; state < kHoles; ++state) closed += GetDyrka(state) == nullptr ? 1 : 0;
    return closed;
}

// Chooses the crab's next hole and restarts its timer, path and moving sound there.
void cCrabPuzzleRoom::GenerateNewCrabPos() {
    if (!m_usable) return;
    int state = m_crabState;
    // Four closed holes leave the target open, unless an item of its name
    // plugs it too: then the draw below finds what is left.
    if (OnlyTargetClear() && GetDyrka(kTarget) != nullptr) {
        state = kTarget;
    } else {
        // True when some open hole other than the current one exists.
        bool another = false;
        for (int s = 0; s < kHoles; ++s) another = another || (s != m_crabState && GetDyrka(s) != nullptr);
        if (another) {
            // Draws only while an open hole other than the current one
            // exists, so the drawing ends.
            do {
                // When the current hole is the only open one, this loop is skipped and the crab
                // comes up at the same hole again.
                state = static_cast<int>(a_rand(5u));
            } while (state == m_crabState || GetDyrka(state) == nullptr);
        } else if (GetDyrka(m_crabState) == nullptr) {
            // No open hole at all: the crab stays in.
            if (!m_noHoleLogged)
                a_log("cCrabPuzzleRoom. Room <%s>: no open hole for the crab", m_name.c_str());
            // Logged once per build, not on every hide cycle.
            m_noHoleLogged = true;
            m_crab->SetVisible(false);
            m_current = nullptr;
            return;
        }
    }
    // The timer restarts at 0, so the show and hide times are counted from this moment.
    m_crabState = static_cast<CRABSTATE>(state);
    m_crab->SetVisible(true);
    m_timer = 0;
    m_current = GetHole(state);
    SetCentered(m_crab, m_current);
    StartCrabMoveSound();
}

// Three knots, start to end to start, so over one show time the crab walks out and back along the
// same line.
void cCrabPuzzleRoom::SetCentered(CSpyItem* item, cDyrka* hole) {
    if (item == nullptr || hole == nullptr) return;
    hole->LoadCoord();
    item->SetRotate(hole->angle);
    m_path.Clear();
    const int sx = static_cast<int>(hole->start.x), sy = static_cast<int>(hole->start.y);
    m_path.AddKnot(sx, sy);
    m_path.AddKnot(static_cast<int>(hole->end.x), static_cast<int>(hole->end.y));
    m_path.AddKnot(sx, sy);
    m_path.StartMove();
}

// The flag follows the looped sound so the record can restart it when loaded.
void cCrabPuzzleRoom::StartCrabMoveSound() {
    m_moveSound.Play(true);
    m_crabSoundOn = true;
}

// Clears the flag too, so a record saved after this does not restart the moving sound.
void cCrabPuzzleRoom::StopAllLoopedSounds() {
    CRoomBase::StopAllLoopedSounds();
    m_moveSound.Stop();
    m_crabSoundOn = false;
}

// ---- entering and leaving

void cCrabPuzzleRoom::Entry(const std::string& investigationName, CSpyItem* entryItem) {
    // Each entry before the win draws a fresh hole; the message shows on every entry while the
    // inventory holds all four items.
    CRoomBase::Entry(investigationName, entryItem);
    if (!m_usable) return;
    if (!m_won) GenerateNewCrabPos();
    const CInventory* inventory = CurrentInventory();
    if (inventory != nullptr && inventory->IsItemExist("CORK") && inventory->IsItemExist("APPLE") &&
        inventory->IsItemExist("PACKET_OF_CIGARETTES") && inventory->IsItemExist("LIGHTER"))
        ShowMessage("RAVELLE_ALLITEMSFIND");
}

// Stops the crab's moving sound as well as the base room's sounds.
void cCrabPuzzleRoom::Exit() {
    CRoomBase::Exit();
    StopAllLoopedSounds();
}

// ---- the frame

void cCrabPuzzleRoom::PlaceCrabOnPath() {
    // The path's angle is read and dropped: the crab's rotation comes from the hole's angle.
    float x = 0, y = 0, angle = 0;
    m_path.GetMoveCoord(&x, &y, &angle);
    m_crab->SetCoord(m_adapter.ToScreen(D3DXVECTOR2(x, y)));
}

// The item is first moved to the mouse so it is drawn there from the first frame on the cursor;
// the coordinates are narrowed to short.
void cCrabPuzzleRoom::PutOnCursor(CSpyItem* item) {
    const POINT at = mouse();
    item->SetCoord(static_cast<short>(at.x), static_cast<short>(at.y));
    SetItemOnCursor(item, nullptr, nullptr);
}

// Runs the crab's timing and the twig steps around the base frame; an unusable room is the base
// room alone.
CRoomBase::STATE cCrabPuzzleRoom::FrameMove(float dt, bool paused) {
    if (!m_usable) return CRoomBase::FrameMove(dt, paused);
    // The crystal appears one frame after it is set pending; the drop sound plays once, however
    // often the flag is set again.
    if (m_crystalPending) {
        m_crystal->SetVisible(true);
        if (!m_crystalSoundPlayed) m_dropSound.Play();
        m_crystalPending = false;
        m_crystalSoundPlayed = true;
    }
    if (m_current != nullptr) {
        m_timer += dt;
        // With a show time of 2 and a hide time of 1 the crab shows until 2, is hidden until 3,
        // and after 3 comes up elsewhere unless the room is won.
        if (m_timer > m_showTime) {
            m_crab->SetVisible(false);
            if (m_timer > m_showTime + m_hideTime) {
                StopAllLoopedSounds();
                if (!m_won) GenerateNewCrabPos();
            }
        }
        // Without a show time the crab stands at its path's start.
        if (m_showTime > 0) m_path.UpdateMove(static_cast<float>(m_path.GetLength()) * dt / m_showTime);
        // The crab covers the whole path length in one show time: a length of 200 with a show time
        // of 2 moves it 100 per second.
        PlaceCrabOnPath();
        s_turnClock += dt;
        if (s_turnClock > m_turnTime && m_current != nullptr) {
            s_turnClock = 0;
            // The angle adds up turn after turn within the range each time, and the sum is saved
            // with the hole.
            m_current->angle += a_randf(-m_turnRange, m_turnRange);
            m_crab->SetRotate(m_current->angle);
        }
    }
    // Checked before the base frame, so the click that wins is taken in the same frame as the twig
    // reaches the cursor.
    if (named(m_cursorItem, "PALKA2") && buttonDownNow()) OnGameVin();

    // Counted again after the base frame, so a hole the base frame closed with an item now shows
    // as a change.
    const int closedBefore = GetLockedDyrkiCount();
    const STATE result = CRoomBase::FrameMove(dt, paused);
    if (m_won) return result;

    cDyrka* target = GetHole(kTarget);
    // The crab's hole counts as hit either under the mouse or under the twig's tip, the mouse
    // offset by the tip's dx and dy.
    if (buttonDownNow() && m_current != nullptr && m_current->holeItem != nullptr &&
        (m_current->holeItem == m_mouseOverItem ||
         m_current->holeItem ==
             GetCrabMouseOverItem(D3DXVECTOR2(static_cast<float>(m_tipDx), static_cast<float>(m_tipDy))))) {
        // Before only the target is clear, the twig drives the crab to another hole; after it, the
        // twig catches the crab.
        if (named(m_cursorItem, "TWIG")) {
            if (!OnlyTargetClear()) {
                GenerateNewCrabPos();
                ShowMessage("RAVELLE_FIRSTCLK_PALKA");
            } else {
                StopAllLoopedSounds();
                m_crab->SetVisible(false);
                m_current = nullptr;
                PutOnCursor(m_twigCrab);
                m_catchSound.Play();
            }
        } else if (OnlyTargetClear() && m_current->holeItem == m_mouseOverItem) {
            ShowMessage("RAVELLE_LASKHOLECLICK");
        }
    }
    // When a hole has just closed and it is the crab's own with its plug showing, the crab moves
    // on; otherwise PALKA1 carried off the target hole becomes PALKA2 and the crystal drops.
    if (GetLockedDyrkiCount() != closedBefore && m_current != nullptr && m_current->plug != nullptr &&
        m_current->plug->IsVisible()) {
        GenerateNewCrabPos();
    } else if (named(m_cursorItem, "PALKA1") && (target == nullptr || m_mouseOverItem != target->holeItem)) {
        PutOnCursor(m_twigDropped);
        m_crystalPending = true;
        ShowMessage("RAVELLE_CRISTAL_DOWN");
    }
    return result;
}

// Only while the room is playing and the point lies in the room's rectangle. Items are scanned
// from the map's end back to its start, so the first hit is the one latest in order, skipping the
// cursor item and hidden items.
CSpyItem* cCrabPuzzleRoom::GetCrabMouseOverItem(const D3DXVECTOR2& offset) {
    if (m_state != kPlaying) return nullptr;
    const POINT at = mouse();
    const int x = static_cast<int>(static_cast<float>(at.x) + offset.x);
    const int y = static_cast<int>(static_cast<float>(at.y) + offset.y);
    if (!m_rect.isPointInRect(static_cast<short>(x), static_cast<short>(y))) return nullptr;
    for (m_items.End(); !m_items.IsFirstOfMap();) {
        m_items.Prev();
        CSpyItem* item = m_items.GetCurrItem();
        if (item != m_cursorItem && item->IsVisible() && item->IsMouseOver(x, y)) return item;
    }
    return nullptr;
}

// A click with nothing on the cursor, while more than the target is open, only gives the message.
void cCrabPuzzleRoom::ActionWithoutItemOnCursor(float dt) {
    CRoomBase::ActionWithoutItemOnCursor(dt);
    if (m_usable && buttonDownNow() && !OnlyTargetClear()) ShowMessage("RAVELLE_BAD_CRAB");
}

// Over the room an item on the cursor hides the system cursor, and an empty cursor shows it.
void cCrabPuzzleRoom::SetItemOnCursor(CSpyItem* item, CSpyItem* shownItem, const D3DXVECTOR2* offset) {
    if (m_usable) {
        if (item == nullptr) {
            m_cursorInside = true;
        } else {
            m_cursorInside = false;
            // Only the four plug states are searched, kTarget excluded; a matching item whose hole
            // has no copy falls through to the base call with the caller's shown item.
            for (int state = 0; state < kTarget; ++state) {
                if (!compare(item->GetName(), kPlugItems[state])) continue;
                const cDyrka* hole = GetHole(state);
                if (hole == nullptr || hole->plugCopy == nullptr) break;
                // Offset by half the copy's size so it is centred on the mouse: a copy 40 wide and
                // 30 high gets (-20, -15).
                const D3DXVECTOR2 centred(-static_cast<float>(hole->plugCopy->GetWidth()) / 2,
                                          -static_cast<float>(hole->plugCopy->GetHeight()) / 2);
                CRoomBase::SetItemOnCursor(item, hole->plugCopy, &centred);
                return;
            }
        }
    }
    CRoomBase::SetItemOnCursor(item, shownItem, offset);
}

void cCrabPuzzleRoom::Render() {
    CRoomBase::Render();
    // Drawn after the room so the path lies over the items.
    if (m_usable && m_drawPath) m_path.Draw();
}

void cCrabPuzzleRoom::RenderItemOnCursor() {
    // The twig pictures are drawn this way only when the cursor item's x lies past the room's left
    // edge; otherwise the base drawing is used.
    if (!m_usable || m_cursorItem == nullptr || !(m_cursorItem->GetCoord().x > m_position.x)) {
        CRoomBase::RenderItemOnCursor();
        return;
    }
    const D3DXVECTOR2 at = m_cursorItem->GetCoord();
    // Drawn shifted by the twig's tip scaled by the picture's zoom, so the tip sits at the mouse;
    // the coordinate and the hidden state are put back afterwards.
    const auto drawAt = [&at](CSpyItem& picture) {
        const D3DXVECTOR2 zoom = picture.GetZoom();
        picture.SetCoord(D3DXVECTOR2(at.x - kTwigTipX * zoom.x, at.y - kTwigTipY * zoom.y));
        picture.SetVisible(true);
        picture.Render();
        picture.SetCoord(at);
        picture.SetVisible(false);
    };
    if (named(m_cursorItem, "TWIG")) {
        drawAt(*m_twig);
    } else if (m_cursorItem == m_twigCrab || m_cursorItem == m_twigDropped) {
        // The in-inventory flag is off only while it draws, then set back.
        m_cursorItem->SetPlaceInInventory(false);
        drawAt(*m_cursorItem);
        m_cursorItem->SetPlaceInInventory(true);
    } else {
        CRoomBase::RenderItemOnCursor();
    }
}

// ---- the end

void cCrabPuzzleRoom::OnGameVin() {
    StartCrabMoveSound();
    m_twigDropped->SetVisible(false);
    SetItemOnCursor(nullptr, nullptr, nullptr);
    m_twig->SetVisible(false);
    m_crab = m_crabWithout;
    m_crab->SetVisible(true);
    cDyrka* target = GetHole(kTarget);
    m_path.Clear();
    if (target != nullptr) {
        m_path.AddKnot(static_cast<int>(target->end.x), static_cast<int>(target->end.y));
        m_path.AddKnot(static_cast<int>(target->start.x), static_cast<int>(target->start.y));
        m_path.StartMove();
        PlaceCrabOnPath();
    }
    m_won = true;
    m_crystalPending = true;
    m_timer = 0;
    m_current = target;
    if (target != nullptr) m_crabState = kTarget;
    m_crystal->SetVisible(false);
}

// Solve acts only once only the target is clear: it does the catch and the drop at once, takes the
// twig from the inventory and hides all three twig items before the second pass.
void cCrabPuzzleRoom::ExecuteAllAccessibleActions() {
    CRoomBase::ExecuteAllAccessibleActions();
    if (!m_usable || m_won || !OnlyTargetClear()) return;
    SetItemOnCursor(nullptr, nullptr, nullptr);
    m_crab->SetVisible(false);
    m_current = nullptr;
    ShowMessage("RAVELLE_CRISTAL_DOWN");
    OnGameVin();
    if (CInventory* inventory = CurrentInventory())
        inventory->PopItem("TWIG");
    for (CSpyItem* twig : {m_twig, m_twigCrab, m_twigDropped}) {
        twig->SetPlaceInInventory(false);
        twig->SetVisible(false);
    }
    SetItemOnCursor(nullptr, nullptr, nullptr);
    // The crystal drops now rather than in the next frame, and the walk
    // takes it: left pending, that frame would show it again once taken.
    m_crystalPending = false;
    m_crystalSoundPlayed = true;
    m_dropSound.Play();
    m_crystal->SetVisible(true);
    CRoomBase::ExecuteAllAccessibleActions();
}

// ---- the record

bool cCrabPuzzleRoom::ReadRecord(SaveReader& in, Record& record) {
    // Fields are read in the order SaveSelf writes them, and all of them are read before any range
    // is checked.
    Record r;
    uint32_t state = 0;
    if (!in.getU32(state) || !GetValue(in, r.timer) || !GetValue(in, r.won) || !GetValue(in, r.crystalPending) ||
        !GetValue(in, r.crystalSoundPlayed) || !GetValue(in, r.crab) || !GetValue(in, r.twig))
        return false;
    r.crabState = static_cast<int32_t>(state);
    for (HoleRecord& hole : r.holes)
        if (!GetValue(in, hole.reserved) || !GetValue(in, hole.start) || !GetValue(in, hole.end) ||
            !GetValue(in, hole.angle) || !GetValue(in, hole.baseAngle))
            return false;
    if (!in.getU32(r.currentHole) || !CUnitPath::ReadKnots(in, r.knots) || !GetValue(in, r.crabSoundOn)) return false;
    // States run from 0 to kTarget, so only a larger value is refused.
    if (state > kTarget) {
        in.fail("the crab's hole " + std::to_string(state) + " is none of its five");
        return false;
    }
    // 0 means no current hole, and 1 to 5 name a hole slot plus one.
    if (r.currentHole > static_cast<uint32_t>(kHoles)) {
        in.fail("the crab's current hole " + std::to_string(r.currentHole) + " is none of its five");
        return false;
    }
    // A single non-finite timer, point or angle refuses the whole record.
    bool finite = std::isfinite(r.timer);
    for (const HoleRecord& h : r.holes)
        for (const float v : {h.reserved.x, h.reserved.y, h.start.x, h.start.y, h.end.x, h.end.y, h.angle, h.baseAngle})
            finite = finite && std::isfinite(v);
    if (!finite) {
        in.fail("a time, point or angle of the crab is not a finite number");
        return false;
    }
    // The path runs between a hole's start and end, and the crab stands on
    // it: a place off the scene is one its own record cannot hold.
    for (const HoleRecord& h : r.holes)
        if (!kit::inScene(h.start) || !kit::inScene(h.end)) {
            in.fail("a hole's start or end of the crab lies outside the scene");
            return false;
        }
    if (!CUnitPath::CheckKnots(in, r.knots, "the crab's")) return false;
    record = std::move(r);
    return true;
}

// The base record comes first, then this room's part in the order ReadRecord reads it.
void cCrabPuzzleRoom::SaveSelf(SaveLoadSystem* system, SaveWriter& out) {
    CRoomBase::SaveSelf(system, out);
    const cItemsSaver saver(m_rooms);
    out.putU32(static_cast<uint32_t>(m_crabState));
    saver.PutValue(out, m_timer);
    saver.PutValue(out, m_won);
    saver.PutValue(out, m_crystalPending);
    saver.PutValue(out, m_crystalSoundPlayed);
    saver.PutValue(out, m_crab);
    saver.PutValue(out, m_twig);
    // The current hole is saved as its slot plus one: m_holes[2] is saved as 3, and no current
    // hole as 0.
    uint32_t current = 0;
    for (int i = 0; i < kHoles; ++i) {
        const cDyrka* hole = m_holes[i].get();
        // A hole that was not built keeps its place in the list as zeros.
        HoleRecord h;
        if (hole != nullptr) h = HoleRecord{hole->reserved, hole->start, hole->end, hole->angle, hole->baseAngle};
        for (const D3DXVECTOR2& point : {h.reserved, h.start, h.end}) saver.PutValue(out, point);
        saver.PutValue(out, h.angle);
        saver.PutValue(out, h.baseAngle);
        if (hole != nullptr && hole == m_current) current = static_cast<uint32_t>(i + 1);
    }
    out.putU32(current);
    saver.PutValue(out, m_path);
    saver.PutValue(out, m_crabSoundOn);
}

// An empty string accepts the record, and an unusable room accepts any well-formed one.
std::string cCrabPuzzleRoom::CheckRecord(const Record& record) const {
    if (!m_usable) return "";
    // The crab and the twig are the room's own items: a record naming
    // others would move items the room does not keep.
    const bool crabKnown =
        record.crab == m_crabWithCrystal->GetFullName() || record.crab == m_crabWithout->GetFullName();
    if (!crabKnown || record.twig != m_twig->GetFullName())
        return "the crab or the twig is not the room's CRAB, CRAB_BEZ_CRISTALA or PALKA";
    // A saved slot must still hold a built hole in this build.
    if (record.currentHole != 0 && m_holes[record.currentHole - 1] == nullptr)
        return "the crab's current hole was not built";
    // The crab is put on the path, and on a hole's path later, through the
    // room's place and zoom; a rebuilt path bends round its knots.
    const auto onScene = [this](float x, float y) { return kit::inScene(m_adapter.ToScreen(D3DXVECTOR2(x, y))); };
    for (int i = 0; i < kHoles; ++i) {
        const HoleRecord& h = record.holes[i];
        if (m_holes[i] != nullptr && (!onScene(h.start.x, h.start.y) || !onScene(h.end.x, h.end.y)))
            return "a hole's path would carry the crab off the scene";
    }
    // The path is rebuilt as a Bezier curve from the saved knots, and each of its points must stay
    // on the scene.
    aCurve path;
    path.SetType(CURVTYPE_BEZIER);
    CUnitPath::TakeKnots(path, record.knots);
    for (const aCurve::PointF& point : path.getPath())
        if (!onScene(point.X, point.Y)) return "its path would carry the crab off the scene";
    return "";
}

// The record is read and checked on a copy; a refused one fails the reader and leaves the room as
// it was.
void cCrabPuzzleRoom::LoadSelf(SaveLoadSystem* system, SaveReader& in) {
    SaveReader probe = in;
    if (!ReadBaseOnCopy(in, probe)) return;
    Record record;
    const std::string refused = ReadRecord(probe, record) ? CheckRecord(record) : probe.error();
    if (!refused.empty()) {
        in.fail(m_name + ": the crab's part of the record does not fit (" + refused + ")");
        return;
    }
    CRoomBase::LoadSelf(system, in);
    in = probe;
    // These scalar fields are taken even by an unusable room, which keeps no holes or items to
    // move.
    m_crabState = static_cast<CRABSTATE>(record.crabState);
    m_timer = record.timer;
    m_won = record.won;
    m_crystalPending = record.crystalPending;
    m_crystalSoundPlayed = record.crystalSoundPlayed;
    if (!m_usable) return;
    // CheckRecord accepted only the room's two crab names, so any name other than the crystal-less
    // crab's means the crab with its crystal.
    m_crab = record.crab == m_crabWithout->GetFullName() ? m_crabWithout : m_crabWithCrystal;
    for (int i = 0; i < kHoles; ++i) {
        cDyrka* hole = m_holes[i].get();
        // A slot that was not built keeps nothing of the zeros saved for it.
        if (hole == nullptr) continue;
        hole->reserved = record.holes[i].reserved;
        hole->start = record.holes[i].start;
        hole->end = record.holes[i].end;
        hole->angle = record.holes[i].angle;
        hole->baseAngle = record.holes[i].baseAngle;
    }
    m_current = record.currentHole == 0 ? nullptr : m_holes[record.currentHole - 1].get();
    CUnitPath::TakeKnots(m_path, record.knots);
    // The crab is set forward to where its timer puts it: a timer of 0.5 with a length of 200 and
    // a show time of 2 moves it 50 along the path.
    if (m_path.IsValid() && m_showTime > 0)
        m_path.UpdateMove(static_cast<float>(m_timer * m_path.GetLength() / m_showTime));
    m_crabSoundOn = record.crabSoundOn;
    // Restarts the looped moving sound only if it was playing when the record was saved.
    if (m_crabSoundOn) m_moveSound.Play(true);
}
