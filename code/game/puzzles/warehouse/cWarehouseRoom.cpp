#include "game/puzzles/warehouse/cWarehouseRoom.h"

#include <algorithm>

#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/puzzles/kit/records/cItemsSaver.h"
#include "game/puzzles/kit/common/cPuzzleSettings.h"
#include "game/puzzles/kit/common/cPuzzleSound.h"
#include "game/resources/CResManager.h"
#include "game/rooms/CRoomGui.h"
#include "game/rooms/CRoomsManager.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "vorn/audio/aSound.h"
#include "vorn/gfx/aImage.h"
#include "vorn/kernel/aLog.h"
#include "vorn/kernel/a_random.h"

// The player opens the panel and pulls the lever: no Solve.
cWarehouseRoom::cWarehouseRoom() : m_adapter(m_position, m_zoom), m_ray(m_adapter) {}

cWarehouseRoom::~cWarehouseRoom() = default;

void cWarehouseRoom::AfterLoadInit() {
    if (!IsTimeToBuild(m_state, m_res)) return;
    // The items of an earlier build went with its resources.
    m_ray.Clear();
    m_rayTimer = cSimpleTimer();
    m_winTimer = cSimpleTimer();
    m_minTime = m_maxTime = m_minLuchTime = m_maxLuchTime = 0;
    CRoomBase::AfterLoadInit();
    m_hook.physics.SetRoomName(m_name);

    m_panel = m_items.FindItem(kPanel);
    m_hook.item = m_items.FindItem(kHook);
    // Every frame reads the panel and the hook: without either nothing of
    // the crane runs.
    m_usable = m_panel != nullptr && m_hook.item != nullptr;
    if (!m_usable)
        a_log("cWarehouseRoom <%s>: no item \"%s\": the crane does not work", m_name.c_str(),
              m_panel == nullptr ? kPanel : kHook);
    // A missing light or reward is told once, here, and left out.
    for (const char* name : {"LUCH", "LIGHT_ON", "DUST"})
        if (CSpyItem* item = GetItem(name)) m_ray.AddItem(item);
    m_reward = GetItem(kReward);

    cPuzzleSettings settings(m_settings, m_name);
    m_hasTimers = settings.TryGoSection("Timers");
    if (m_hasTimers) {
        m_rayTimer.Init(1.0f, 1);
        m_rayTimer.SetEndEvent(GUI::Subscriber(&cWarehouseRoom::HandleOnEndTimer, this));
        m_minTime = settings.GetFloatIn("minTime", 0, kLongestTime, 0);
        m_maxTime = settings.GetFloatIn("maxTime", 0, kLongestTime, 0);
        m_minLuchTime = settings.GetFloatIn("minLuchTime", 0, kLongestTime, 0);
        m_maxLuchTime = settings.GetFloatIn("maxLuchTime", 0, kLongestTime, 0);
        m_winTimer.SetEndEvent(GUI::Subscriber(&cWarehouseRoom::HandleOnEndWinTimer, this));
    }
    // Without a landing height the hook lands at the picture's foot. The
    // hook's place goes into its item's record, which takes no place past
    // the scene's range.
    const float foot = m_background != nullptr ? static_cast<float>(m_background->getHeight()) : 0.0f;
    m_hook.miny = static_cast<int>(foot);
    if (settings.TryGoSection("Kruk"))
        m_hook.miny = static_cast<int>(settings.GetFloatIn("miny", 0, PHYSICS::kMaxCoord - 1, foot));
    m_hook.physics.ReadEngine(m_settings);
    cPuzzleSound fall;
    fall.Find(m_res, m_name, kFallSound);
    m_fallLength = fall.IsFound() ? fall.Get()->getPlayLength() : 0.0f;
}

void cWarehouseRoom::Reset() {
    if (!HasBeenBuilt(m_state)) return;
    CRoomBase::Reset();
    if (m_firstReset && m_usable) {
        m_hook.physics.AddItem(kHook, m_settings);
        m_hook.physics.HoldUnsteppableLaws(PHYSICS::kLongestStep);
        m_builtBodies = m_hook.physics.GetRecord();
    }
    m_firstReset = false;
    // Everything the record holds goes back to how the room was built: a
    // case started anew after a refused continue keeps nothing of the file.
    m_rayTimer.Reset();
    m_rayTimer.Init(m_hasTimers ? 1.0f : 0.0f, m_hasTimers ? 1 : 0);
    m_winTimer.Reset();
    m_hook.physics.SetRecord(m_builtBodies);
    m_hook.physics.Reset();
    // The body lives in picture pixels, where the hook is drawn now.
    if (m_hook.item != nullptr) m_hook.physics.SetItemCoord(kHook, m_adapter.FromScreen(m_hook.item->GetCoord()));
    m_flag = false;
    m_winTimer.Init(0.5f * m_fallLength, 1);
}

CRoomBase::STATE cWarehouseRoom::FrameMove(float dt, bool paused) {
    if (m_usable && IsWorkState()) {
        m_winTimer.Update(dt);
        if (m_panel->IsVisible()) {
            if (m_hook.item->IsLocked()) {
                if (!m_ray.IsVisible()) m_ray.SetVisible(true);
            } else {
                // Nothing may take the player away while the hook falls.
                if (m_gui != nullptr && m_gui->IsPanelEnabled()) m_gui->EnablePanel(false);
                KeepInScene();
                m_hook.physics.Update(dt);
                const D3DXVECTOR2 body = m_hook.physics.GetItemCoord(kHook);
                m_hook.item->SetCoord(m_adapter.ToScreen(body));
                // A body the engine held (a law run away, or the edge of the
                // scene) falls no further: the fall ends there as a landing.
                if (body.y > static_cast<float>(m_hook.miny) || m_hook.physics.IsLocked(kHook)) {
                    m_winTimer.Start();
                    m_hook.item->SetHardLock(true);
                }
            }
        } else {
            m_rayTimer.Update(dt);
            if (!m_rayTimer.Running()) {
                const float time = m_ray.IsVisible() ? a_randf(m_minLuchTime, m_maxLuchTime)
                                                     : a_randf(m_minTime, m_maxTime);
                m_rayTimer.Init(time, 1);
                m_rayTimer.Start();
            }
        }
    }
    return CRoomBase::FrameMove(dt, paused);
}

void cWarehouseRoom::KeepInScene() {
    const D3DXVECTOR2 a = m_adapter.FromScreen(D3DXVECTOR2(PHYSICS::kMinCoord + 1, PHYSICS::kMinCoord + 1));
    const D3DXVECTOR2 b = m_adapter.FromScreen(D3DXVECTOR2(PHYSICS::kMaxCoord - 1, PHYSICS::kMaxCoord - 1));
    m_hook.physics.SetBounds(D3DXVECTOR2(std::min(a.x, b.x), std::min(a.y, b.y)),
                             D3DXVECTOR2(std::max(a.x, b.x), std::max(a.y, b.y)));
}

bool cWarehouseRoom::HandleOnEndTimer(const GUI::EventArgs&) {
    m_ray.SetVisible(!m_ray.IsVisible());
    // An item held on the cursor keeps the panel blocked: Back would carry
    // it off and lose it.
    if (m_gui != nullptr && m_cursorItem == nullptr) m_gui->EnablePanel(true);
    return false;
}

bool cWarehouseRoom::HandleOnEndWinTimer(const GUI::EventArgs&) {
    if (m_reward != nullptr) m_reward->SetVisible(true);
    return false;
}

// ---- the record

bool cWarehouseRoom::ReadRecord(SaveReader& in, Record& record) {
    Record read;
    if (!PHYSICS::cPhysicsManager::ReadRecord(in, read.physics) || !cSimpleTimer::ReadRecord(in, read.rayTimer) ||
        !GetValue(in, read.hook) || !GetValue(in, read.flag) || !cSimpleTimer::ReadRecord(in, read.winTimer))
        return false;
    record = std::move(read);
    return true;
}

void cWarehouseRoom::SaveSelf(SaveLoadSystem* system, SaveWriter& out) {
    CRoomBase::SaveSelf(system, out);
    const cItemsSaver saver(m_rooms);
    m_hook.physics.SaveSelf(out, saver);
    m_rayTimer.SaveSelf(out, saver);
    saver.PutValue(out, m_hook.item);
    saver.PutValue(out, m_flag);
    m_winTimer.SaveSelf(out, saver);
}

std::string cWarehouseRoom::CheckRecord(const Record& record) const {
    if (!m_hook.physics.HasBodiesOf(record.physics)) return "the crane's record holds bodies other than its hook's";
    // A reference resolves as the items loader resolves it: "" and a name
    // no item has give none.
    const CSpyItem* hook = record.hook.empty() || m_rooms == nullptr ? nullptr : m_rooms->GetItemFromRoom(record.hook);
    if (hook != m_hook.item) return "the crane's record names a hook not its own";
    // The hook is drawn where its body lies.
    for (const auto& body : record.physics.bodies) {
        const D3DXVECTOR2 at = m_adapter.ToScreen(body.current.coord);
        if (!(at.x >= PHYSICS::kMinCoord && at.x <= PHYSICS::kMaxCoord && at.y >= PHYSICS::kMinCoord &&
              at.y <= PHYSICS::kMaxCoord))
            return "the crane's record puts its hook outside the scene";
    }
    return "";
}

void cWarehouseRoom::LoadSelf(SaveLoadSystem* system, SaveReader& in) {
    // Read on a copy first, by the reader the save inspector uses too, then
    // checked against the room as built: a refused part leaves the room as
    // it was, base part and all.
    SaveReader probe = in;
    if (!ReadBaseOnCopy(in, probe)) return;
    Record record;
    if (!ReadRecord(probe, record)) {
        in.fail(m_name + ": the crane's part of the record does not fit (" + probe.error() + ")");
        return;
    }
    const std::string refused = CheckRecord(record);
    if (!refused.empty()) {
        in.fail(m_name + ": " + refused);
        return;
    }
    CRoomBase::LoadSelf(system, in);
    in = probe;
    m_hook.physics.SetRecord(record.physics);
    m_rayTimer.SetRecord(record.rayTimer);
    m_winTimer.SetRecord(record.winTimer);
    m_flag = record.flag;
    // Items keep no place in their records: a hook that fell is drawn
    // where its body lies.
    if (m_hook.item != nullptr && m_usable)
        m_hook.item->SetCoord(m_adapter.ToScreen(m_hook.physics.GetItemCoord(kHook)));
}
