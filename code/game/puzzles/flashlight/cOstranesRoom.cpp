/*
 * Runs a dark room in which a held torch reveals a hidden item. AfterLoadInit builds the room once
 * per resource build and reads the OPTIONS section into the torch description, the hidden and
 * second items and the beam item. SetItemOnCursor picks the picture that follows the mouse.
 * FrameMove turns m_lightOn on or off as the pointer enters or leaves the room, with a sound.
 * ActionWithItemOnCursor tests the held torch against the hidden item and performs the win. The
 * saved part is the one light flag, read through ReadRecord on a copy of the reader before
 * anything is applied.
 */
#include "game/puzzles/flashlight/cOstranesRoom.h"

#include "game/puzzles/kit/common/PuzzleHelpers.h"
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

// The player finds the item by torchlight: no Solve.
cOstranesRoom::cOstranesRoom() = default;

cOstranesRoom::~cOstranesRoom() = default;

bool cOstranesRoom::IsTorch(const CSpyItem* item) const {
    // The match is by name alone. An empty name, as left by each build until OPTIONS is read,
    // matches nothing.
    return item != nullptr && !m_mouseItem.name.empty() && item->GetName() == m_mouseItem.name;
}

CSpyItem* cOstranesRoom::OptionItem(const std::string& key, const std::string& name) {
    CSpyItem* item = m_items.FindItem(name);
    // A null return makes later uses of that item skip: ActionWithItemOnCursor stops without
    // m_table, and no second item is shown.
    if (item == nullptr)
        a_log("cOstranesRoom <%s>: section [OPTIONS]: key \"%s\" names no item of the room (\"%s\"); left out",
              m_name.c_str(), key.c_str(), name.c_str());
    return item;
}

void cOstranesRoom::AfterLoadInit() {
    // Cleared before the build check, so every load starts dark, even one that does not rebuild.
    m_lightOn = false;
    if (!IsTimeToBuild(m_state, m_res)) return;
    // The items of an earlier build went with its resources.
    m_mouseItem = MOUSE_ITEM();
    m_hideOnWin = false;
    m_table = nullptr;
    m_second = nullptr;
    m_beam = nullptr;
    m_winMessage.clear();
    CRoomBase::AfterLoadInit();
    m_turnSound.Find(m_res, m_name, "flashlight_turn");

    cPuzzleSettings settings(m_settings, m_name);
    // Without the section the fields keep the cleared values set above, so the torch, the beam and
    // the hidden item stay unset.
    if (!settings.TryGoSection("OPTIONS")) return;
    m_winMessage = settings.GetString("VinMessage");
    m_table = OptionItem("ItemOnTable", settings.GetString("ItemOnTable"));
    m_second = OptionItem("ItemOnTable2", settings.GetString("ItemOnTable2"));
    m_mouseItem.name = settings.GetString("ItemOnCursor.name");
    m_mouseItem.roomName = settings.GetString("ItemOnCursor.roomName");
    // Looked up only when named; otherwise m_beam stays null and SetItemOnCursor draws the torch
    // itself.
    if (!m_mouseItem.roomName.empty()) m_beam = OptionItem("ItemOnCursor.roomName", m_mouseItem.roomName);
    // The drawing is placed at the mouse plus the offset, and its item's
    // record takes no place past the scene's range.
    m_mouseItem.offset = D3DXVECTOR2(settings.GetFloatIn("ItemOnCursor.dx", -kMaxOffset, kMaxOffset, 0),
                                     settings.GetFloatIn("ItemOnCursor.dy", -kMaxOffset, kMaxOffset, 0));
    // Any nonzero value turns hiding on, 2 or -1 as much as 1.
    m_hideOnWin = settings.GetInt("HideItemOnCursorOnVin") != 0;
}

void cOstranesRoom::Reset() {
    // Before the first build there is nothing to reset.
    if (!HasBeenBuilt(m_state)) return;
    CRoomBase::Reset();
    m_lightOn = false;
}

CRoomBase::STATE cOstranesRoom::FrameMove(float dt, bool paused) {
    // Only while the torch is held: the light follows whether the mouse is inside the room's rect
    // with a picture shown, and the sound plays on each change, entering or leaving.
    if (IsTorch(m_cursorItem)) {
        int x = 0, y = 0;
        if (const aInputServer* input = aInputServer::GetInstance()) input->getMouseCursorPos(x, y);
        const bool over = m_shownItem != nullptr && m_rect.isPointInRect(static_cast<short>(x), static_cast<short>(y));
        if (over != m_lightOn) {
            m_lightOn = over;
            m_turnSound.Play();
        }
    }
    return CRoomBase::FrameMove(dt, paused);
}

void cOstranesRoom::SetItemOnCursor(CSpyItem* item, CSpyItem* shownItem, const D3DXVECTOR2* offset) {
    if (item == nullptr) {
        // A null item gives the system cursor back over the room.
        m_cursorInside = true;
        CRoomBase::SetItemOnCursor(item, shownItem, offset);
        return;
    }
    // Whatever is held is drawn at the mouse in place of the system cursor.
    m_cursorInside = false;
    // Other items are drawn as themselves with the caller's offset; the torch always uses the
    // configured offset, drawn as the beam when one is named.
    if (!IsTorch(item)) {
        CRoomBase::SetItemOnCursor(item, item, offset);
    } else if (!m_mouseItem.roomName.empty()) {
        CRoomBase::SetItemOnCursor(item, m_beam, &m_mouseItem.offset);
        // Taking up the torch starts dark; FrameMove turns the light on at the first frame the
        // mouse is over the room.
        m_lightOn = false;
    } else {
        CRoomBase::SetItemOnCursor(item, item, &m_mouseItem.offset);
    }
}

void cOstranesRoom::ActionWithItemOnCursor(float dt) {
    // The base handling runs first; the torch test comes after it.
    CRoomBase::ActionWithItemOnCursor(dt);
    CSpyItem* torch = m_cursorItem;
    if (!IsTorch(torch) || m_table == nullptr) return;
    // Found already: the torch has nothing more to show.
    if (m_table->IsVisible() && m_table->GetColor() != 0) return;
    const aInputServer* input = aInputServer::GetInstance();
    if (input == nullptr) return;
    int x = 0, y = 0;
    input->getMouseCursorPos(x, y);
    // Its hit test weighs the colour's alpha: tested at full colour.
    m_table->SetColor(0xFFFFFFFF);
    if (!m_table->IsMouseOver(x, y)) {
        // A miss puts the colour back to 0, so the found test above stays false on later frames.
        m_table->SetColor(0);
        return;
    }
    m_table->SetSmoothFlash(true);
    m_table->SetMagicStars(true);
    m_table->SetVisible(true);
    if (m_second != nullptr) m_second->SetVisible(true);
    ShowMessage(m_winMessage);
    if (!m_hideOnWin) return;
    // The cursor is cleared through this class's own SetItemOnCursor before the torch leaves the
    // inventory; torch still holds the pointer taken before clearing.
    SetItemOnCursor(nullptr, nullptr, nullptr);
    if (CInventory* inventory = CurrentInventory())
        inventory->PopItem(torch->GetName());
}

// ---- the record

bool cOstranesRoom::ReadRecord(SaveReader& in, Record& record) {
    // Read into a local, so a cut-short read leaves the caller's record untouched.
    Record r;
    if (!GetValue(in, r.lightOn)) return false;
    record = r;
    return true;
}

void cOstranesRoom::SaveSelf(SaveLoadSystem* system, SaveWriter& out) {
    CRoomBase::SaveSelf(system, out);
    const cItemsSaver saver(m_rooms);
    // Written after the base part; LoadSelf reads in the same order.
    saver.PutValue(out, m_lightOn);
}

void cOstranesRoom::LoadSelf(SaveLoadSystem* system, SaveReader& in) {
    SaveReader probe = in;
    // On false the room is left unchanged.
    if (!ReadBaseOnCopy(in, probe)) return;
    // By the reader the save inspector uses too.
    Record record;
    if (!ReadRecord(probe, record)) {
        in.fail(m_name + ": the flashlight room's part of the record does not fit (" + probe.error() + ")");
        return;
    }
    // The base applies its part from in only after both parts have read; in is then moved to where
    // probe stopped, past the room's own part.
    CRoomBase::LoadSelf(system, in);
    in = probe;
    m_lightOn = record.lightOn;
}
