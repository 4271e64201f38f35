/*
 * Runs the torn-letter jigsaw. AfterLoadInit gathers the numbered pieces and their inventory pairs
 * from the settings. On the first entry after a reset, Entry fixes some pieces in place and
 * scatters the rest, and the two mouse handlers move a piece between the cursor and the screen. A
 * piece reaches the cursor as its paired inventory item, drawn as the piece itself, and a drop
 * either fixes it or leaves it inside the room. The saved part follows m_firstEntry, and LoadSelf
 * checks that part on copies before taking any of it.
 */
#include "game/puzzles/invitation/cAssembleInviationRoom.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aLog.h"

namespace {

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;

// A random place for a waiting piece on one axis: at least 50 pixels in
// from both sides, or the middle of a room too small for that.
int waitingAt(int size) { return size < 100 ? size / 2 : a_rand(50, size - 50); }

}  // namespace

// m_adapter is declared before m_pulse, so the pulse is handed an adapter that is already built.
cAssembleInviationRoom::cAssembleInviationRoom() : m_adapter(m_position, m_zoom), m_pulse(m_adapter) {
    m_properties.m_solveButtonEnabled = true;
}

cAssembleInviationRoom::~cAssembleInviationRoom() = default;

D3DXVECTOR2 cAssembleInviationRoom::PlaceOf(const CSpyItem& piece) const {
    // The piece's original coordinate, mapped to the screen by the adapter from the room's
    // position and zoom.
    return m_adapter.ToScreen(piece.GetOrigCoord());
}

void cAssembleInviationRoom::AfterLoadInit() {
    // Past this check every list is rebuilt from scratch, so running it again does not add pieces
    // twice.
    if (!IsTimeToBuild(m_state, m_res)) return;
    // The items of an earlier build went with its resources.
    m_pieces.clear();
    m_pulse.Clear();
    m_pairs = cScreenInventaryPair();
    CRoomBase::AfterLoadInit();
    m_grabSound.Find(m_res, m_name, "letter_assemble_grab");
    m_placeBackSound.Find(m_res, m_name, "letter_assemble_placeback");
    m_lockSound.Find(m_res, m_name, "letter_assemble_lock");
    m_rotateSound.Find(m_res, m_name, "letter_assemble_rotate");
    m_completedSound.Find(m_res, m_name, "letter_assemble_completed");
    m_pairs.InitFromIni(m_settings);
    int count = 0;
    m_piecesToLock = 0;
    m_prefix.clear();
    cPuzzleSettings settings(m_settings, m_name);
    if (settings.TryGoSection("OPTIONS")) {
        // Without an OPTIONS section, count stays 0 and the room has no pieces, so it can never
        // complete.
        count = settings.GetIntIn("count", 0, kMaxPieces, 0);
        if (settings.HasKey("prefix")) m_prefix = settings.GetString("prefix");
    }
    // Kept in the order of their numbers, so that the pieces laid in place
    // for a seed are the same from run to run.
    for (int i = 1; i <= count; ++i) {
        // With prefix "p", piece 7 is looked up as "p7" and then as "p07". A number found under
        // neither name is skipped, so m_pieces can be shorter than count.
        CSpyItem* piece = m_items.FindItem(m_prefix + itos(i));
        if (piece == nullptr) piece = m_items.FindItem(m_prefix + "0" + itos(i));
        if (piece != nullptr) m_pieces.push_back(piece);
    }
    // At least one piece is left for the player to put in.
    const int pieces = static_cast<int>(m_pieces.size());
    if (settings.TryGoSection("OPTIONS"))
        m_piecesToLock = static_cast<uint16_t>(settings.GetIntIn("mPiecesToLock", 0, std::max(0, pieces - 1), 0));
    m_pulse.Init(0.4f, 1.0f, 1.4f, 1.0f);
}

void cAssembleInviationRoom::Reset() {
    // Reset only rearms a built room. m_firstEntry makes the next Entry lay out the pieces again.
    if (!HasBeenBuilt(m_state)) return;
    CRoomBase::Reset();
    m_pulse.Reset();
    m_firstEntry = true;
    m_completed = false;
}

void cAssembleInviationRoom::Entry(const std::string& investigationName, CSpyItem* entryItem) {
    CRoomBase::Entry(investigationName, entryItem);
    // Later entries leave pieces where the player put them.
    if (!m_firstEntry) return;
    std::vector<unsigned short> chosen;
    if (m_piecesToLock > 0 && !m_pieces.empty())
        random_genorder(m_piecesToLock, static_cast<unsigned short>(std::min<size_t>(m_pieces.size(), 65535)), chosen);
    m_pulse.Clear();
    CInventory* inventory = CurrentInventory();
    const int width = GetWidth();
    const int height = GetHeight();
    for (size_t i = 0; i < m_pieces.size(); ++i) {
        CSpyItem* piece = m_pieces[i];
        const std::string& name = piece->GetName();
        const std::string inventoryName = m_pairs.GetInventoryName(name);
        m_pairs.AddScreenItem(name, piece);
        // Every piece is paired, fixed or not, so a later drag or Solve can find the piece from
        // either name.
        m_pairs.AddInventoryItem(inventoryName, inventory != nullptr ? inventory->GetItem(inventoryName) : nullptr);
        if (std::find(chosen.begin(), chosen.end(), static_cast<unsigned short>(i)) != chosen.end()) {
            piece->SetHardLock(true);
            piece->SetVisible(true);
            piece->SetColor(kFixedColour);
            m_pulse.AddItem(piece);
            // The fixed piece's inventory copy is taken away, so it cannot be placed a second
            // time.
            if (inventory != nullptr) inventory->PopItem(inventoryName);
        } else {
            piece->SetVisible(false);
            // A random whole number of quarter turns, so the player must turn the piece upright
            // before it fits.
            piece->SetRotate(static_cast<float>(a_rand(4u)) * kQuarterTurn);
            const int x = waitingAt(width);
            const int y = waitingAt(height);
            piece->SetCoord(D3DXVECTOR2(static_cast<float>(x), static_cast<float>(y)));
        }
    }
    // The pulse holds only the pieces fixed here, cleared above, so this plays them together.
    m_pulse.Fire();
    m_firstEntry = false;
    // Checked at once, in case every piece is already fixed after the layout.
    CompleteWhenAllLocked();
}

void cAssembleInviationRoom::CompleteWhenAllLocked() {
    // all_of is true on an empty list, so without the empty check a room with no pieces would
    // complete at once.
    if (m_completed || m_pieces.empty()) return;
    if (std::all_of(m_pieces.begin(), m_pieces.end(), [](const CSpyItem* p) { return p->IsHardLocked(); })) {
        SetCompleted();
        OnCompleteMessageAppear();
    }
}

CRoomBase::STATE cAssembleInviationRoom::FrameMove(float dt, bool paused) {
    m_pulse.Update(dt);
    // The pulse advances before the base frame, so this frame draws the pulse's new state.
    return CRoomBase::FrameMove(dt, paused);
}

void cAssembleInviationRoom::SetItemOnCursor(CSpyItem* item, CSpyItem* shownItem, const D3DXVECTOR2* offset) {
    if (item != nullptr && m_pairs.IsInventoryItem(item->GetName())) {
        if (CSpyItem* piece = m_items.FindItem(m_pairs.GetScreenName(item->GetName()))) {
            // The offset is minus half the piece's size, so the cursor holds it at its centre: a
            // 60 by 40 piece gets (-30, -20).
            const D3DXVECTOR2 centred(-static_cast<float>(piece->GetWidth()) / 2,
                                      -static_cast<float>(piece->GetHeight()) / 2);
            CRoomBase::SetItemOnCursor(item, piece, &centred);
            return;
        }
    }
    // Any other item, or none, is shown as the base decides.
    CRoomBase::SetItemOnCursor(item, shownItem, offset);
}

void cAssembleInviationRoom::ExecuteAllAccessibleActions() {
    if (m_completed) return;
    // Each piece's inventory item is removed, so none stays behind once Solve has laid the whole
    // letter.
    if (CInventory* inventory = CurrentInventory())
        for (CSpyItem* piece : m_pieces) inventory->PopItem(m_pairs.GetInventoryName(piece->GetName()));
    SetCompleted();
    OnCompleteMessageAppear();
}

void cAssembleInviationRoom::ActionWithItemOnCursor(float dt) {
    CRoomBase::ActionWithItemOnCursor(dt);
    const aInputServer* input = aInputServer::GetInstance();
    if (input == nullptr || m_cursorItem == nullptr || !input->isMouseButtonDownNow()) return;
    CSpyItem* piece = m_pairs.GetScreenItemFromInventory(m_cursorItem->GetName());
    if (piece == nullptr) return;
    // The right button only turns the piece a quarter and keeps it on the cursor.
    if (input->isMouseButtonDownNow(1)) {
        piece->SetRotate(piece->GetRotate() + kQuarterTurn);
        m_rotateSound.Play();
        return;
    }
    if (!input->isMouseButtonDownNow(0)) return;
    const D3DXVECTOR2 place = PlaceOf(*piece);
    const D3DXVECTOR2 at = piece->GetCoord();
    const bool fits = std::fabs(at.x - place.x) < kSnap && std::fabs(at.y - place.y) < kSnap &&
                      std::cos(piece->GetRotate()) > 0.99f;
    if (fits) {
        piece->SetHardLock(true);
        piece->SetColor(kFixedColour);
        piece->SetCoord(place);
        piece->SetPlaceInInventory(false);
        m_pulse.Clear();
        // Only the piece just fixed pulses. Clearing first stops the pieces of an earlier pulse
        // from playing again.
        m_pulse.AddItem(piece);
        m_pulse.Fire();
        m_lockSound.Play();
    } else {
        // The room's top-left corner in screen pixels. For example, with the origin x at 0, a room
        // 800 wide and a piece 100 wide give a right bound of 700, so a drop at x 750 lands at
        // 700.
        const D3DXVECTOR2 origin(m_position.x * m_zoom.x, m_position.y * m_zoom.y);
        const float right = origin.x + static_cast<float>(GetWidth()) - static_cast<float>(piece->GetWidth());
        const float bottom = origin.y + static_cast<float>(GetHeight()) - static_cast<float>(piece->GetHeight());
        // A piece wider than the room keeps to its left (top) edge.
        piece->SetCoord(D3DXVECTOR2(std::max(origin.x, std::min(at.x, right)), std::max(origin.y, std::min(at.y, bottom))));
        m_placeBackSound.Play();
    }
    piece->SetVisible(true);
    // Brought to the front of the draw order, so the next pick-up loop finds it as the topmost
    // piece.
    m_items.MoveToFrontItem(piece->GetName());
    // The drop empties the cursor in both cases.
    SetItemOnCursor(nullptr, nullptr, nullptr);
    CompleteWhenAllLocked();
}

void cAssembleInviationRoom::ActionWithoutItemOnCursor(float dt) {
    CRoomBase::ActionWithoutItemOnCursor(dt);
    const aInputServer* input = aInputServer::GetInstance();
    if (input == nullptr || m_cursorItem != nullptr || !input->isMouseButtonDownNow(0)) return;
    int x = 0;
    int y = 0;
    input->getMouseCursorPos(x, y);
    // The topmost loose piece under the mouse: the last hit in draw order.
    CSpyItem* taken = nullptr;
    for (m_items.Begin(); !m_items.IsEndOfMap(); m_items.Next()) {
        CSpyItem* item = m_items.GetCurrItem();
        // Items that are not pieces of the letter cannot be picked up here.
        if (std::find(m_pieces.begin(), m_pieces.end(), item) == m_pieces.end()) continue;
        if (!item->IsLocked() && item->IsVisible() && item->IsMouseOver(x, y)) taken = item;
    }
    if (taken == nullptr) return;
    CSpyItem* inventoryItem = m_pairs.GetInventoryItemFromScreen(taken->GetName());
    if (inventoryItem == nullptr) return;
    // The inventory item is what goes on the cursor. The SetItemOnCursor override then shows the
    // piece under it, centred.
    SetItemOnCursor(inventoryItem, nullptr, nullptr);
    m_grabSound.Play();
}

void cAssembleInviationRoom::SetCompleted() {
    for (CSpyItem* piece : m_pieces) {
        piece->SetHardLock(true);
        piece->SetColor(kWholeColour);
        // Every piece is moved to its place, turned upright and coloured white, including those
        // the player had fixed in grey.
        piece->SetCoord(PlaceOf(*piece));
        piece->SetRotate(0);
        piece->SetVisible(true);
    }
}

void cAssembleInviationRoom::OnCompleteMessageAppear() {
    m_completedSound.Play();
    if (CSpyItem* complete = m_items.GetItem("ASSEMBLE_COMPLETE")) complete->SetVisible(true);
    // From here on, CompleteWhenAllLocked and Solve do nothing, so completion plays once.
    m_completed = true;
}

// ---- the record

bool cAssembleInviationRoom::ReadRecord(SaveReader& in, Record& record) {
    // Read into a local, so the caller's record is left untouched when the read fails partway.
    Record read;
    if (!GetValue(in, read.firstEntry)) return false;
    // The rest exists only after the first entry, matching what SaveSelf writes.
    if (!read.firstEntry && (!cAnimateItems::ReadRecord(in, read.pulse) ||
                             !cScreenInventaryPair::ReadRecord(in, read.pairs) || !GetValue(in, read.completed)))
        return false;
    record = std::move(read);
    return true;
}

void cAssembleInviationRoom::SaveSelf(SaveLoadSystem* system, SaveWriter& out) {
    CRoomBase::SaveSelf(system, out);
    const cItemsSaver saver(m_rooms);
    // Written in the order ReadRecord reads: firstEntry first, and the pulse, pairs and completed
    // only when it is false.
    saver.PutValue(out, m_firstEntry);
    if (m_firstEntry) return;
    m_pulse.SaveSelf(out, saver);
    m_pairs.SaveSelf(out, saver);
    saver.PutValue(out, m_completed);
}

bool cAssembleInviationRoom::IsPiece(const CSpyItem* item) const {
    return item != nullptr && std::find(m_pieces.begin(), m_pieces.end(), item) != m_pieces.end();
}

void cAssembleInviationRoom::LoadSelf(SaveLoadSystem* system, SaveReader& in) {
    // Read on copies first: a refused part leaves the room as it was.
    SaveReader probe = in;
    // Stops before any change if the base's part is refused.
    if (!ReadBaseOnCopy(in, probe)) return;
    const cItemsLoader loader(m_rooms);
    // The pairs are checked against those built from the settings.
    cAnimateItems pulse = m_pulse;
    cScreenInventaryPair pairs = m_pairs;
    auto fail = [&](const std::string& why) { in.fail(m_name + ": the invitation's part of the record " + why); };
    Record record;
    if (!ReadRecord(probe, record) ||
        (!record.firstEntry &&
         (!pulse.TakeRecord(record.pulse, loader, probe) || !pairs.TakeRecord(record.pairs, loader, probe))))
        return fail("does not fit (" + probe.error() + ")");
    const bool firstEntry = record.firstEntry;
    if (!firstEntry) {
        // The pulse zooms pieces and the pairs hand pieces to the cursor:
        // anything else, or nothing, would be moved or dropped as a piece.
        for (CSpyItem* item : pulse.GetItems())
            if (!IsPiece(item)) return fail("pulses an item that is no piece of the letter");
        for (const cAnimateItems::ITEM_INFO& state : pulse.GetSavedStates())
            if (!IsPiece(state.item)) return fail("restores an item that is no piece of the letter");
        for (const auto& [name, item] : pairs.GetScreenItems())
            if (!IsPiece(item)) return fail("pairs \"" + name + "\" with no piece of the letter");
    }
    // Reached only when every check has passed. The base then loads from the reader, which is set
    // to the probe after this room's part.
    CRoomBase::LoadSelf(system, in);
    in = probe;
    m_firstEntry = firstEntry;
    // With firstEntry set, the pulse and pairs stay as built, and the next Entry lays out the
    // pieces again.
    m_completed = false;
    if (!m_firstEntry) {
        m_pulse = pulse;
        m_pairs = std::move(pairs);
        m_completed = record.completed;
    }
}
