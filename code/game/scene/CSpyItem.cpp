/*
 * Runs one interactive scene item. It reads its settings from the current options-file section and
 * binds up to three display objects (main, hover and locked), each with a shadow object. Each
 * frame it animates them, ticks the restart and flash timers and re-evaluates its lock. The lock
 * opens only when the item is not hard-locked, has received its required item, and every
 * dependence on other items or groups, found locally or through the rooms finder, holds.
 * OneTimeInit must run before Reset, which resolves the objects by name; SaveSelf and LoadSelf
 * store the runtime state as a fixed field sequence.
 */
#include "game/scene/CSpyItem.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "game/resources/CResManager.h"
#include "game/save/SaveValues.h"
#include "game/scene/CRoomItemsFinder.h"
#include "game/scene/CSpyItemManager.h"
#include "game/scene/CSpyObjManager.h"
#include "game/scene/CSpyObjText.h"
#include "game/scene/CSpyObject.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/kernel/aLog.h"
#include "vorn/kernel/a_random.h"
#include "vorn/kernel/a_types.h"
#include "vorn/particles/aParticleSystem.h"

namespace {

// FindSound fills m_sounds in this order, entry i from key i, so this order fixes which sound each
// kSound index plays.
const char* const kSoundKeys[] = {"SoundOnClickUse",           "SoundOnBadClickUse", "SoundOnApplyItemToItem",
                                  "SoundOnBadApplyItemToItem", "SoundOnUnlock",      "SoundOnPick",
                                  "SoundOnStartAnim"};
// OneTimeInit reads m_dependences[i] from key i, so this order must match the kAccess, kVisible
// and kInvisible index constants.
const char* const kDependenceKeys[] = {"DependenceFromAccessItem",    "DependenceFromAccessGroup",
                                       "DependenceFromVisibleItem",   "DependenceFromVisibleGroup",
                                       "DependenceFromInvisibleItem", "DependenceFromInvisibleGroup"};

// The low 8 bits of the key's number, as ever; a number beyond a byte is
// logged, as its value then is not the one written.
uint8_t readByte(aOptionsFile& file, const char* key, const std::string& room, const std::string& item) {
    // Example: 300 is logged and read as 44 (300 & 0xFF); -1 is logged and read as 255.
    const int value = file.getIntFromCurrentSection(key);
    const auto byte = static_cast<uint8_t>(value & 0xFF);
    if (value < 0 || value > 0xFF)
        a_log("CSpyItem::OneTimeInit(). Room '%s', item '%s': %s = %d does not fit 0..255, read as %d", room.c_str(),
              item.c_str(), key, value, byte);
    return byte;
}

bool readBool(aOptionsFile& file, const char* key, bool& value) {
    // A missing key leaves value as it was, keeping its default; any nonzero number reads as true.
    if (!file.isKeyExistInCurrentSection(key)) return false;
    value = file.getIntFromCurrentSection(key) != 0;
    return true;
}

void readString(aOptionsFile& file, const char* key, std::string& value) {
    if (file.isKeyExistInCurrentSection(key)) value = file.getFromCurrentSection(key);
}

}  // namespace

CSpyItem::CSpyItem() = default;

CSpyItem::~CSpyItem() = default;

// --- set-up and reset ---------------------------------------------------------

void CSpyItem::OneTimeInit(CRoomItemsFinder* rooms, CSpyItemManager* items, CSpyObjManager* objects, const std::string&,
                           const std::string& roomName, aOptionsFile& file, const std::string& name) {
    // The first string argument is unused; every key below comes from the section already current
    // in file.
    m_rooms = rooms;
    m_items = items;
    m_objects = objects;
    m_name = name;
    m_roomName = roomName;

    readString(file, "Group", m_groupName);
    readString(file, "Object", m_objectName);
    if (file.isKeyExistInCurrentSection("DiffLevel")) m_diffLevel = readByte(file, "DiffLevel", roomName, name);
    readBool(file, "Visible", m_initiallyVisible);
    readBool(file, "IsISpyItem", m_isISpyItem);
    readString(file, "ISpyGroup", m_iSpyGroupName);
    const bool hasQuest = file.isKeyExistInCurrentSection("IsQuestItem");
    if (hasQuest) m_questBits = readByte(file, "IsQuestItem", roomName, name);
    readBool(file, "NotVanishOnApply", m_notVanishOnApply);
    readBool(file, "HighlightOnMouseHover", m_defHighlightOnHover);
    readBool(file, "Flash", m_defFlash);
    readBool(file, "SmoothFlash", m_defSmoothFlash);
    readBool(file, "MagicStars", m_defMagicStars);
    readBool(file, "HighlightForLocked", m_defHighlightForLocked);
    readBool(file, "AutoLockAfterOneUse", m_autoLockAfterOneUse);
    readBool(file, "AutoActivateOnUnlock", m_autoActivateOnUnlock);
    readBool(file, "AutoPickItem", m_autoPickItem);
    readString(file, "ObjectOnMouseHover", m_hoverObjectName);
    readString(file, "ObjectOnItemLocked", m_lockedObjectName);
    readString(file, "UsedItem", m_usedItemName);
    readString(file, "IsWinItem", m_winKind);
    for (int i = 0; i < kDependenceCount; ++i) readString(file, kDependenceKeys[i], m_dependences[i]);
    if (hasQuest && m_isISpyItem)
        a_log(
            "CSpyItem::OneTimeInit(). Error, item '%s' have two mutually exclusive flags - IsISpyItem and "
            "IsQuestItem!",
            m_name.c_str());
    if (file.isKeyExistInCurrentSection("AutoRestartAnim")) {
        float low = 0, high = 0;
        // Accepts "low/high" or a single number: "2/5" gives 2 and 5, and "3" gives 3 and 3. Text
        // that does not start with a number gives 0 and 0, which turns the restart clock off in
        // FrameMove.
        const int read = std::sscanf(file.getFromCurrentSection("AutoRestartAnim").c_str(), "%f/%f", &low, &high);
        if (read < 1) low = high = 0;
        if (read == 1) high = low;
        m_restartMin = low;
        m_restartMax = high;
    }
    readString(file, "UserData", m_initialUserData);
    for (int i = 0; i < kSoundCount; ++i) m_sounds[i] = FindSound(file, kSoundKeys[i], roomName);
}

void CSpyItem::OneTimeInit(CRoomItemsFinder* rooms, CSpyItemManager* items, CSpyObjManager* objects,
                           const std::string& name, const std::string& roomName, const std::string& objectName,
                           bool visible) {
    // Sets up an item without an options file; every setting not passed here keeps its default.
    m_rooms = rooms;
    m_items = items;
    m_objects = objects;
    m_name = name;
    m_roomName = roomName;
    m_objectName = objectName;
    m_initiallyVisible = visible;
}

aSound* CSpyItem::FindSound(aOptionsFile& file, const std::string& key, const std::string& roomName) {
    if (!file.isKeyExistInCurrentSection(key)) return nullptr;
    CResManager* res = CResManager::getSingletonPtr();
    if (res == nullptr) return nullptr;
    const std::string name = file.getFromCurrentSection(key);
    aSoundManager* sounds = res->GetSoundManager();
    // A sound defined for this room wins over one of the same name registered under an empty room
    // name.
    if (sounds->IsSoundExist(name, roomName)) return sounds->GetSound(name, roomName);
    return sounds->GetSound(name, "");
}

CSpyObject* CSpyItem::FindShadowForObject(CSpyObject* object) const {
    if (object == nullptr || m_objects == nullptr) return nullptr;
    // A shadow is the object named after the given one with a "#s_" prefix, so "door" has
    // "#s_door"; the result is null when no such object exists.
    const std::string name = "#s_" + object->GetName();
    return m_objects->IsObjectExist(name) ? m_objects->GetObject(name) : nullptr;
}

void CSpyItem::Reset() {
    // Empty names and a missing object manager resolve to null, so each slot may be absent; only a
    // null m_main turns off drawing and frame moves.
    const auto find = [this](const std::string& name) -> CSpyObject* {
        return name.empty() || m_objects == nullptr ? nullptr : m_objects->GetObject(name);
    };
    m_main = find(m_objectName);
    m_mainShadow = FindShadowForObject(m_main);
    m_hover = find(m_hoverObjectName);
    m_hoverShadow = FindShadowForObject(m_hover);
    m_locked = find(m_lockedObjectName);
    m_lockedShadow = FindShadowForObject(m_locked);
    for (CSpyObject* object : {m_main, m_mainShadow, m_hover, m_hoverShadow, m_locked, m_lockedShadow})
        if (object != nullptr) object->Reset();

    m_inInventory = false;
    m_visible = m_initiallyVisible;
    m_highlight = false;
    m_highlightOnHover = m_defHighlightOnHover;
    m_flash = m_defFlash;
    m_smoothFlash = m_defSmoothFlash;
    m_flashTimer = 0;
    m_smoothLevel = 0;
    m_rising = true;
    SetMagicStars(m_defMagicStars);
    m_highlightForLocked = m_defHighlightForLocked;
    m_winSuccess = false;
    // An item that needs no other item starts as already used; one with a UsedItem name waits for
    // ApplyItem.
    m_used = m_usedItemName.empty();
    m_hardLock = false;
    // Every item starts locked. The first EvaluateLock, at the end of FrameMove, opens it when
    // CheckForUnlock holds, and that plays the unlock sound.
    m_lock = true;
    m_drawShadow = true;
    m_userData = m_initialUserData;
    m_restartTimer = RandomRestartTime();

    // A group dependence that names an unknown group is logged and cleared here, so the dependence
    // checks skip it.
    for (int i : {kAccessGroup, kVisibleGroup, kInvisibleGroup}) {
        std::string& group = m_dependences[i];
        if (group.empty() || (m_items != nullptr && m_items->GetItemsListFromGroup(group) != nullptr)) continue;
        a_log("Item '%s' - not exist dependence group with name '%s'", m_name.c_str(), group.c_str());
        group.clear();
    }
}

float CSpyItem::RandomRestartTime() const {
    // r scales a_rand() into a fraction of the range; with a minimum of 2, a maximum of 5 and r =
    // 0.5, the result is 3.5.
    const float r = static_cast<float>(a_rand()) / 2147483648.0f;
    return m_restartMin + (m_restartMax - m_restartMin) * r;
}

// --- the frame step -------------------------------------------------------------

void CSpyItem::FrameMove(float dt) {
    // Only a visible item with a main object animates, counts down or flashes; the lock is
    // evaluated either way.
    if (m_main != nullptr && m_visible) {
        for (CSpyObject* object : {m_main, m_mainShadow, m_hover, m_hoverShadow, m_locked, m_lockedShadow})
            if (object != nullptr) object->FrameMove(dt);
        // The restart clock runs only while the animation stands still.
        if (!m_main->IsAnimPlaying() && m_restartMax != 0.0f) {
            m_restartTimer -= dt;
            if (m_restartTimer <= 0.0f) {
                m_restartTimer = RandomRestartTime();
                RestartAnimation(CSpyObject::kKeepMode);
            }
        }
        // Stars and flash effects advance only while the item is unlocked, or while it is locked
        // with HighlightForLocked set.
        if (!IsLocked() || m_highlightForLocked) {
            if (m_stars && m_magicStars) m_stars->Update(dt);
            const bool hovered = m_highlightOnHover && m_mouseOver;
            // m_flashTimer cycles through [0, 1), and Render brightens while it is at least 0.5,
            // so the item blinks once per unit of time; hovering holds it at 0, the dark half.
            if (m_flash) {
                if (hovered) {
                    m_flashTimer = 0;
                } else {
                    m_flashTimer += dt;
                    if (m_flashTimer >= 1.0f) m_flashTimer = 0;
                }
            }
            // m_smoothLevel rises from 0 to 1 and falls back, a triangle wave with a period of 2.
            // Highlight or hover pins it at 0 with the next step rising.
            if (m_smoothFlash) {
                if (m_highlight || hovered) {
                    m_smoothLevel = 0;
                    m_rising = true;
                } else if (m_rising) {
                    m_smoothLevel += dt;
                    if (m_smoothLevel >= 1.0f) {
                        m_smoothLevel = 1;
                        m_rising = false;
                    }
                } else {
                    m_smoothLevel -= dt;
                    if (m_smoothLevel <= 0.0f) {
                        m_smoothLevel = 0;
                        m_rising = true;
                    }
                }
            }
        }
    }
    // The lock is re-evaluated even for hidden items, so dependences can unlock an item while it
    // is invisible.
    EvaluateLock();
    // The hover flag lasts only until the end of this call, so IsMouseOver must be called again
    // each frame to keep it set.
    m_mouseOver = false;
}

void CSpyItem::FrameMoveForInventoryForm(float dt) {
    // In the inventory only the main object animates; shadows, alternate objects and the lock are
    // left alone.
    if (m_main != nullptr) m_main->FrameMove(dt);
}

// --- locks, dependences and use ----------------------------------------------------

void CSpyItem::EvaluateLock() {
    // An open lock closes as soon as a condition fails, and a closed one opens when all of them
    // hold. With AutoActivateOnUnlock the opening also performs a click, which AutoLockAfterOneUse
    // may turn into an immediate relock.
    if (!IsLocked()) {
        if (!CheckForUnlock()) Lock();
    } else if (CheckForUnlock()) {
        Unlock();
        if (m_autoActivateOnUnlock) OnMouseClick();
    }
}

void CSpyItem::Lock() {
    if (m_lock) return;
    m_lock = true;
    // Relocking takes back the applied item, so ApplyItem must succeed again, and it revokes an
    // UNLOCKED win.
    if (!m_usedItemName.empty()) m_used = false;
    if (m_winKind == "UNLOCKED") m_winSuccess = false;
}

void CSpyItem::Unlock() {
    if (!m_lock) return;
    m_lock = false;
    Play(m_sounds[kSoundUnlock]);
    if (m_winKind == "UNLOCKED") m_winSuccess = true;
}

bool CSpyItem::CheckForUnlock() const {
    // All of these must hold; the dependence checks stop at the first item or group member that
    // fails.
    return !m_hardLock && m_used && CheckDependenceItemsIsUnlocked() && CheckDependenceItemsIsVisible() &&
           CheckDependenceItemsIsInvisible();
}

template <class Fails>
bool CSpyItem::CheckDependence(const std::string& item, const std::string& group, Fails fails) const {
    // The predicate says when another item breaks the dependence. A named item that cannot be
    // found, a missing group, or no item manager counts as satisfied; every member of a found
    // group must pass.
    if (!item.empty() && IsItemExistInRooms(item)) {
        const CSpyItem* other = GetItemFromRooms(item);
        if (other != nullptr && fails(*other)) return false;
    }
    if (group.empty() || m_items == nullptr) return true;
    const auto* members = m_items->GetItemsListFromGroup(group);
    if (members == nullptr) return true;
    for (const CSpyItem* member : *members)
        if (fails(*member)) return false;
    return true;
}

bool CSpyItem::CheckDependenceItemsIsUnlocked() const {
    return CheckDependence(m_dependences[kAccessItem], m_dependences[kAccessGroup],
                           [](const CSpyItem& other) { return other.IsLocked(); });
}

bool CSpyItem::CheckDependenceItemsIsVisible() const {
    return CheckDependence(m_dependences[kVisibleItem], m_dependences[kVisibleGroup],
                           [](const CSpyItem& other) { return !other.IsVisible(); });
}

bool CSpyItem::CheckDependenceItemsIsInvisible() const {
    return CheckDependence(m_dependences[kInvisibleItem], m_dependences[kInvisibleGroup],
                           [](const CSpyItem& other) { return other.IsVisible(); });
}

bool CSpyItem::OnMouseClick() {
    if (IsLocked()) return false;
    Play(m_sounds[kSoundClickUse]);
    if (m_winKind == "CLICKUSE") m_winSuccess = true;
    // With AutoLockAfterOneUse the item relocks right after use, which also resets m_used for
    // items that need an applied item.
    if (m_autoLockAfterOneUse) Lock();
    return true;
}

bool CSpyItem::ApplyItem(const std::string& itemName) {
    if (m_hardLock) return false;
    // Only the item named by UsedItem is accepted, and only once until Lock resets m_used. A soft
    // lock does not block it, so applying can be what unlocks the item at the next EvaluateLock.
    if (m_used || itemName != m_usedItemName) return false;
    Play(m_sounds[kSoundApply]);
    m_used = true;
    return true;
}

void CSpyItem::SetVisible(bool visible) {
    // Only a change counts, so an EXAMINE item wins when it turns visible, not on a repeated call.
    if (visible == m_visible) return;
    m_visible = visible;
    if (m_visible && m_winKind == "EXAMINE") m_winSuccess = true;
}

void CSpyItem::SetPlaceInInventory(bool inInventory) {
    m_inInventory = inInventory;
    if (m_main != nullptr) m_main->SetPlaceInInventory(inInventory);
    SetVisible(!inInventory);
    // The win flag is set from scratch here: true only when the item is placed in the inventory
    // and its kind is IN_INVENTORY, false in every other case.
    m_winSuccess = inInventory && m_winKind == "IN_INVENTORY";
}

bool CSpyItem::IsAutoPickItemNow() const {
    return m_autoPickItem && !m_inInventory && IsVisible() && IsQuestItem() && !IsLocked();
}

void CSpyItem::RestartAnimation(unsigned int mode) {
    Play(m_sounds[kSoundStartAnim]);
    for (CSpyObject* object : {m_main, m_mainShadow, m_hover, m_hoverShadow, m_locked, m_lockedShadow})
        if (object != nullptr) object->RestartAnimation(mode);
}

void CSpyItem::Play(aSound* sound) {
    if (sound != nullptr) sound->play(false, -1, -2);
}

bool CSpyItem::IsItemExistInRooms(const std::string& name) const {
    // Without a rooms finder the whole name, colon included, is looked up in this item's own
    // manager. With a finder, "hall:key" asks it for "key" in room "hall", while "key" or ":key"
    // is looked up locally as "key".
    if (name.empty()) return false;
    std::string room, item;
    if (m_rooms != nullptr) CRoomItemsFinder::ExtractRoomAndItemNames(name, room, item);
    if (room.empty()) return m_items != nullptr && m_items->IsItemExist(m_rooms != nullptr ? item : name);
    return m_rooms->IsItemExistInRoom(room, item);
}

CSpyItem* CSpyItem::GetItemFromRooms(const std::string& name) const {
    if (name.empty()) return nullptr;
    std::string room, item;
    if (m_rooms != nullptr) CRoomItemsFinder::ExtractRoomAndItemNames(name, room, item);
    if (room.empty()) return m_items != nullptr ? m_items->GetItem(m_rooms != nullptr ? item : name) : nullptr;
    return m_rooms->GetItemFromRoom(room, item);
}

// --- drawing and effects ----------------------------------------------------------

bool CSpyItem::GetOpaqueRect(aRect& area) const {
    // A hidden item, or one without a main object, has no opaque area; otherwise the area is that
    // of the object shown now.
    const CSpyObject* shown = m_visible && m_main != nullptr ? ShownObject() : nullptr;
    return shown != nullptr && shown->GetOpaqueRect(area);
}

CSpyObject* CSpyItem::ShownObject() const {
    // The locked object is shown while locked, then the hover object while hovered, else the main
    // object; a missing alternative falls through to the next choice.
    if (IsLocked() && m_locked != nullptr) return m_locked;
    if (m_mouseOver && m_hover != nullptr) return m_hover;
    return m_main;
}

CSpyObject* CSpyItem::ShownShadow() const {
    // Mirrors ShownObject so that each object is drawn with its own shadow; the shadow may be null
    // even when its object exists.
    if (IsLocked() && m_locked != nullptr) return m_lockedShadow;
    if (m_mouseOver && m_hover != nullptr) return m_hoverShadow;
    return m_mainShadow;
}

void CSpyItem::Render() {
    if (!m_visible || m_main == nullptr) return;
    CSpyObject* shown = ShownObject();
    CSpyObject* shadow = ShownShadow();
    if (m_drawShadow && shadow != nullptr) {
        shadow->Render();
        shadow->Render2();
    }
    shown->Render();
    const bool lit = !IsLocked() || m_highlightForLocked;
    if (lit) {
        float factor = 0;
        // Highlight or hover gives full brightness. Otherwise flash gives full brightness in the
        // second half of its cycle, and smooth flash, checked last, overrides it with a share
        // scaled by its level.
        if (m_highlight || (m_mouseOver && m_highlightOnHover)) {
            factor = kMaxAddBright;
        } else {
            if (m_flash && m_flashTimer >= 0.5f) factor = kMaxAddBright;
            if (m_smoothFlash) factor = kMaxAddBright * m_smoothLevel;
        }
        aGraphServer* graph = aGraphServer::GetInstance();
        // The second pass redraws the object in blend mode 1 with its alpha scaled by factor, then
        // restores the colour; for example, alpha 200 with factor 0.5 gives 100. The pass is
        // skipped while the hover object is shown.
        if (factor != 0.0f && shown != m_hover && graph != nullptr) {
            graph->setBlendMode(1);
            const unsigned int colour = shown->GetColor();
            const auto alpha = static_cast<unsigned int>(static_cast<float>(colour >> 24) * factor);
            shown->SetColor((colour & 0x00FFFFFFu) | (alpha << 24));
            shown->Render();
            shown->SetColor(colour);
            graph->setBlendMode(0);
        }
    }
    shown->Render2();
    if (lit && m_stars && m_magicStars) m_stars->Render();
}

void CSpyItem::RenderInInventoryForm() {
    // Only quest items, those with a nonzero IsQuestItem value, draw in inventory form.
    if (m_main != nullptr && m_questBits != 0) m_main->RenderInInventoryType();
}

bool CSpyItem::IsMouseOver(int x, int y) {
    // An item whose name starts with "#s", the prefix FindShadowForObject looks for, never reports
    // hover.
    if (m_name.compare(0, 2, "#s") == 0) return false;
    bool over = false;
    if (m_main != nullptr)
        over = IsLocked() && m_locked != nullptr ? m_locked->IsMouseOver(x, y) : m_main->IsMouseOver(x, y);
    m_mouseOver = over;
    return over;
}

void CSpyItem::SetMagicStars(bool on) {
    m_magicStars = on;
    // Stars are created only once, and only for an item with a main object. Turning them off keeps
    // the system, which FrameMove and Render then skip.
    if (!on || m_stars || m_main == nullptr) return;
    CResManager* res = CResManager::getSingletonPtr();
    aParticleSystem* definition = res != nullptr ? res->GetParticle("MagicStars", "") : nullptr;
    if (definition == nullptr) return;
    // Each item gets its own copy of the MagicStars definition, so its position and rate do not
    // affect other items.
    m_stars = std::make_shared<aParticleSystem>(*definition);
    m_stars->Restart();
    // Re-applying the current position and zoom runs PlaceStars and SizeStars for the new system
    // before it fires.
    SetCoord(GetCoord());
    SetZoom(GetZoom(), false);
    m_stars->Fire();
}

void CSpyItem::PlaceStars() {
    if (m_main == nullptr || !m_stars) return;
    const D3DXVECTOR2 at = m_main->GetCoord();
    // Stars centre on the main object at its coordinate plus integer halves of its size: a 101 by
    // 60 object at (10, 20) gives (60, 50).
    m_stars->TransposeTo(
        D3DXVECTOR2(at.x + static_cast<float>(GetWidth() / 2), at.y + static_cast<float>(GetHeight() / 2)));
}

void CSpyItem::SizeStars() {
    if (m_main == nullptr || !m_stars) return;
    const int halfW = GetWidth() / 2;
    const int halfH = GetHeight() / 2;
    m_stars->emitterSize[0] = static_cast<float>(halfW);
    m_stars->emitterSize[1] = static_cast<float>(halfH);
    // The rate grows with the emitter area, with 12 as the floor: a 200 by 100 item gives 100 * 50
    // / 400 = 12, and a 400 by 300 item gives 75.
    const int rate = halfW * halfH / 400;
    m_stars->particlesPerSec = static_cast<uint32_t>(rate < 12 ? 12 : rate);
}

unsigned int CSpyItem::GetColor() const {
    const CSpyObject* shown = ShownObject();
    return shown != nullptr ? shown->GetColor() : 0;
}

unsigned int CSpyItem::GetOrigColor() const {
    const CSpyObject* shown = ShownObject();
    return shown != nullptr ? shown->GetOrigColor() : 0;
}

void CSpyItem::SetColor(unsigned int colour) {
    for (CSpyObject* object : {m_main, m_mainShadow, m_hover, m_hoverShadow, m_locked, m_lockedShadow})
        if (object != nullptr) object->SetColor(colour);
}

// --- geometry ------------------------------------------------------------------------

D3DXVECTOR2 CSpyItem::GetCoord() const { return m_main != nullptr ? m_main->GetCoord() : D3DXVECTOR2(0, 0); }

D3DXVECTOR2 CSpyItem::GetHotSpot() const {
    return D3DXVECTOR2(static_cast<float>(GetWidth() / 2), static_cast<float>(GetHeight() / 2));
}

D3DXVECTOR2 CSpyItem::GetOrigCoord() const { return m_main != nullptr ? m_main->GetOrigCoord() : D3DXVECTOR2(0, 0); }

void CSpyItem::SetCoord(const D3DXVECTOR2& position) {
    // The old position must be taken before m_main moves, since every other object keeps its
    // offset from it. Moving main from (10, 10) to (30, 15) shifts a hover object at (12, 8) to
    // (32, 13); without a main object, hover and locked objects go to position itself.
    const D3DXVECTOR2 old = GetCoord();
    const auto follow = [&](CSpyObject* object, CSpyObject* shadow) {
        if (object == nullptr) return;
        const D3DXVECTOR2 before = object->GetCoord();
        const D3DXVECTOR2 after =
            m_main != nullptr ? D3DXVECTOR2(before.x - old.x + position.x, before.y - old.y + position.y) : position;
        object->SetCoord(after);
        if (shadow != nullptr) {
            const D3DXVECTOR2 s = shadow->GetCoord();
            shadow->SetCoord(D3DXVECTOR2(s.x - before.x + after.x, s.y - before.y + after.y));
        }
    };
    if (m_main != nullptr) {
        m_main->SetCoord(position);
        if (m_mainShadow != nullptr) {
            const D3DXVECTOR2 s = m_mainShadow->GetCoord();
            m_mainShadow->SetCoord(D3DXVECTOR2(s.x - old.x + position.x, s.y - old.y + position.y));
        }
        PlaceStars();
    }
    follow(m_hover, m_hoverShadow);
    follow(m_locked, m_lockedShadow);
}

float CSpyItem::GetRotate() const { return m_main != nullptr ? m_main->GetRotate() : 0.0f; }

void CSpyItem::SetRotate(float rotation) {
    for (CSpyObject* object : {m_main, m_mainShadow, m_hover, m_hoverShadow, m_locked, m_lockedShadow})
        if (object != nullptr) object->SetRotate(rotation);
}

D3DXVECTOR2 CSpyItem::GetZoom() const { return m_main != nullptr ? m_main->GetZoom() : D3DXVECTOR2(0, 0); }

D3DXVECTOR2 CSpyItem::GetOrigZoom() const { return m_main != nullptr ? m_main->GetOrigZoom() : D3DXVECTOR2(0, 0); }

void CSpyItem::SetZoom(const D3DXVECTOR2& zoom, bool keepCentre) {
    // Only the main object resizes the stars; the hover and locked objects and their shadows take
    // the same zoom.
    if (m_main != nullptr) {
        m_main->SetZoom(zoom, keepCentre);
        if (m_mainShadow != nullptr) m_mainShadow->SetZoom(zoom, keepCentre);
        SizeStars();
    }
    for (CSpyObject* object : {m_hover, m_hoverShadow, m_locked, m_lockedShadow})
        if (object != nullptr) object->SetZoom(zoom, keepCentre);
}

uint16_t CSpyItem::GetWidth() const { return m_main != nullptr ? m_main->GetWidth() : 0; }

uint16_t CSpyItem::GetHeight() const { return m_main != nullptr ? m_main->GetHeight() : 0; }

void CSpyItem::SetText(const std::wstring& text) {
    for (CSpyObject* object : {m_main, m_mainShadow, m_hover, m_hoverShadow, m_locked, m_lockedShadow})
        if (object != nullptr) object->SetText(text);
}

std::wstring CSpyItem::GetText() const { return m_main != nullptr ? m_main->GetText() : std::wstring(); }

aFont* CSpyItem::GetFont() const {
    // The class name is checked before the static_cast, so only a text object yields a font.
    if (m_main == nullptr || m_main->GetClassName() != CSpyObjText::GetClassStaticName()) return nullptr;
    return static_cast<CSpyObjText*>(m_main)->GetFont();
}

bool CSpyItem::IsAnimPlaying() const { return m_main != nullptr && m_main->IsAnimPlaying(); }

void CSpyItem::SetAnimPause(bool pause) {
    for (CSpyObject* object : {m_main, m_mainShadow, m_hover, m_hoverShadow, m_locked, m_lockedShadow})
        if (object != nullptr) object->SetAnimPause(pause);
}

unsigned int CSpyItem::GetFramesCount() const { return m_main != nullptr ? m_main->GetFramesCount() : 0; }

void CSpyItem::GoFrameByNumber(unsigned int frame) {
    if (m_main != nullptr) m_main->GoFrameByNumber(frame);
}

// --- the save record ------------------------------------------------------------

void CSpyItem::SaveSelf(SaveLoadSystem*, SaveWriter& out) {
    // This order is the record layout. ReadRecord must read the same fields in the same order, and
    // any change breaks existing saves.
    PutValue(out, m_inInventory);
    PutValue(out, m_visible);
    PutValue(out, m_used);
    PutValue(out, m_highlight);
    PutValue(out, m_winSuccess);
    PutValue(out, m_highlightOnHover);
    PutValue(out, m_flash);
    PutValue(out, m_flashTimer);
    PutValue(out, m_smoothFlash);
    PutValue(out, m_smoothLevel);
    PutValue(out, m_rising);
    PutValue(out, m_magicStars);
    PutValue(out, m_highlightForLocked);
    PutValue(out, m_mouseOver);
    // Stored saves hold the hard lock twice; the layout stays.
    PutValue(out, m_hardLock);
    PutValue(out, m_hardLock);
    PutValue(out, m_lock);
    PutValue(out, m_drawShadow);
    PutValue(out, m_restartTimer);
    PutValue(out, m_userData);
}

bool CSpyItem::ReadRecord(SaveReader& in, Record& r) {
    // && stops at the first failed field and leaves the rest of r at its defaults; the reader then
    // stays failed for all later reads.
    return GetValue(in, r.inInventory) && GetValue(in, r.visible) && GetValue(in, r.used) &&
           GetValue(in, r.highlight) && GetValue(in, r.winSuccess) && GetValue(in, r.highlightOnHover) &&
           GetValue(in, r.flash) && GetValue(in, r.flashTimer) && GetValue(in, r.smoothFlash) &&
           GetValue(in, r.smoothLevel) && GetValue(in, r.rising) && GetValue(in, r.magicStars) &&
           GetValue(in, r.highlightForLocked) && GetValue(in, r.mouseOver) && GetValue(in, r.hardLock) &&
           GetValue(in, r.hardLockAgain) && GetValue(in, r.lock) && GetValue(in, r.drawShadow) &&
           GetValue(in, r.restartTimer) && GetValue(in, r.userData);
}

void CSpyItem::LoadSelf(SaveLoadSystem*, SaveReader& in) {
    Record r;
    // Fields go into a Record first, so a truncated or damaged save leaves the item entirely
    // unchanged.
    if (!ReadRecord(in, r)) return;
    m_inInventory = r.inInventory;
    m_visible = r.visible;
    m_used = r.used;
    m_highlight = r.highlight;
    m_winSuccess = r.winSuccess;
    m_highlightOnHover = r.highlightOnHover;
    m_flash = r.flash;
    // The timers and the level come from a file: a value that is not a
    // number starts from the reset state, one out of range is clamped (the
    // highlight pass turns the level into an alpha).
    m_flashTimer = a_clamp_or(r.flashTimer, 0.0f, 1.0f, 0.0f);
    m_smoothFlash = r.smoothFlash;
    m_smoothLevel = a_clamp_or(r.smoothLevel, 0.0f, 1.0f, 0.0f);
    m_rising = r.rising;
    m_magicStars = r.magicStars;
    m_highlightForLocked = r.highlightForLocked;
    m_mouseOver = r.mouseOver;
    // The second byte gives the hard lock the same value again.
    m_hardLock = r.hardLockAgain;
    m_lock = r.lock;
    m_drawShadow = r.drawShadow;
    // A saved timer that is not finite is replaced by a freshly drawn restart time.
    m_restartTimer = std::isfinite(r.restartTimer) ? r.restartTimer : RandomRestartTime();
    m_userData = r.userData;

    // Saved stars without a particle system get one now; otherwise re-applying position and zoom
    // re-places and re-sizes any existing stars for the loaded state.
    if (m_magicStars) {
        if (!m_stars) SetMagicStars(true);
    } else {
        SetCoord(GetCoord());
        SetZoom(GetZoom(), false);
    }
}
