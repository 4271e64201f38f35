#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "device/D3DXVECTOR2.h"
#include "game/save/SaveLoadEntity.h"
#include "vorn/kernel/aRect.h"

class aFont;
class aOptionsFile;
class aParticleSystem;
class aSound;
class CRoomItemsFinder;
class CSpyItemManager;
class CSpyObjManager;
class CSpyObject;

// One thing of a room that the player can find, pick, click, use, apply an
// inventory item to, or find locked; itself the plain kind "Item". It is
// defined by a section of the room's items.ini and seen through up to three
// objects of the room (its main object, one shown while the mouse is over
// it, one shown while it is locked), each with an optional shadow object
// named "#s_" and the object's name. The objects belong to the room's object
// manager; the item only points at them, from its Reset on.
//
//   [Key]
//   Object               = key_obj       ; main object (empty: none)
//   ObjectOnMouseHover   = key_hover
//   ObjectOnItemLocked   = key_locked
//   Group / ISpyGroup    = name          ; the item manager's groups
//   DiffLevel            = 1             ; low 8 bits
//   Visible              = 1
//   IsISpyItem           = 0
//   IsQuestItem          = 0             ; bit 0 quest item, bit 1 picked onto the cursor
//   UsedItem             = name          ; the inventory item to apply to it
//   IsWinItem            = UNLOCKED | EXAMINE | IN_INVENTORY | CLICKUSE
//   DependenceFrom{Access,Visible,Invisible}{Item,Group} = name
//   AutoRestartAnim      = 2/6           ; seconds between restarts ("4": both)
//   UserData             = text
//   HighlightOnMouseHover, Flash, SmoothFlash, MagicStars, HighlightForLocked,
//   NotVanishOnApply, AutoActivateOnUnlock, AutoLockAfterOneUse, AutoPickItem = 0/1
//   SoundOnClickUse, SoundOnBadClickUse, SoundOnApplyItemToItem,
//   SoundOnBadApplyItemToItem, SoundOnUnlock, SoundOnPick, SoundOnStartAnim = sound
//
// An item is locked while its own lock or the hard lock from outside is set.
// Every frame step re-decides the own lock from the hard lock, the used item
// and the dependences; the item is saved inside its item manager's record.
class CSpyItem : public SaveLoadEntity {
public:
    // The alpha factor of the highlight pass.
    static constexpr float kMaxAddBright = 0.5f;
    // The bytes of a saved record before its user data.
    static constexpr size_t kRecordFixedSize = 28;

    CSpyItem();
    ~CSpyItem() override;
    CSpyItem(const CSpyItem&) = delete;
    // Copies every field, the object, manager and sound pointers and the
    // shared magic stars included: the copy shares the other's objects.
    CSpyItem& operator=(const CSpyItem& other) = default;

    // Moves on whenever an item is made, destroyed or assigned anywhere, or
    // a room puts another of its items first under a name: an item found by
    // name may be kept until then instead of being looked up every frame.
    // Never 0.
    static unsigned long GetItemsGeneration() { return s_itemsGeneration.load(std::memory_order_relaxed); }
    static void NoteItemsChanged() { s_itemsGeneration.fetch_add(1, std::memory_order_relaxed); }

    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;

    // The record's fields as stored, for the loader and the save inspector.
    struct Record {
        bool inInventory = false, visible = false, used = false, highlight = false, winSuccess = false;
        bool highlightOnHover = false, flash = false;
        float flashTimer = 0;
        bool smoothFlash = false;
        float smoothLevel = 0;
        bool rising = false, magicStars = false, highlightForLocked = false, mouseOver = false;
        // Stored twice; the second one counts.
        bool hardLock = false, hardLockAgain = false;
        bool lock = false, drawShadow = false;
        float restartTimer = 0;
        std::string userData;
    };
    // False when the record ends early.
    static bool ReadRecord(SaveReader& in, Record& record);

    static std::string GetClassStaticName() { return "Item"; }
    virtual std::string GetClassName() const { return GetClassStaticName(); }

    // Set-up from the definitions' current section.
    virtual void OneTimeInit(CRoomItemsFinder* rooms, CSpyItemManager* items, CSpyObjManager* objects,
                             const std::string& roomFolder, const std::string& roomName, aOptionsFile& definitions,
                             const std::string& name);
    // Set-up of an item made at run time: every flag at its default.
    void OneTimeInit(CRoomItemsFinder* rooms, CSpyItemManager* items, CSpyObjManager* objects, const std::string& name,
                     const std::string& roomName, const std::string& objectName, bool visible);
    virtual void Reset();
    virtual void FrameMove(float dt);
    virtual void FrameMoveForInventoryForm(float dt);
    virtual void Render();
    virtual void RenderInInventoryForm();

    virtual bool IsVisible() const { return m_visible; }
    virtual void SetVisible(bool visible);
    virtual void SetPlaceInInventory(bool inInventory);
    virtual bool IsPlaceInInventory() const { return m_inInventory; }
    // The hit test on the locked object (when locked and it exists) or the
    // main object; remembers the answer for the drawing.
    virtual bool IsMouseOver(int x, int y);
    // Where Render, visible, paints its shown object's opaque rectangle
    // (CSpyObject::GetOpaqueRect); false when hidden or without one.
    bool GetOpaqueRect(aRect& area) const;
    virtual bool OnMouseClick();

    virtual D3DXVECTOR2 GetCoord() const;
    virtual D3DXVECTOR2 GetHotSpot() const;
    virtual D3DXVECTOR2 GetOrigCoord() const;
    // Moves every object, each keeping its offset from the main object.
    virtual void SetCoord(const D3DXVECTOR2& position);
    void SetCoord(short x, short y) { SetCoord(D3DXVECTOR2(x, y)); }
    virtual float GetRotate() const;
    virtual void SetRotate(float rotation);
    virtual D3DXVECTOR2 GetZoom() const;
    virtual D3DXVECTOR2 GetOrigZoom() const;
    virtual void SetZoom(const D3DXVECTOR2& zoom, bool keepCentre);

    virtual bool IsQuestItem() const { return (m_questBits & 1) != 0; }
    virtual bool IsPickItemOnCursor() const { return (m_questBits & 2) != 0; }
    virtual std::string GetUsedItem() const { return m_usedItemName; }
    // Accepts the used item once until the item is locked again.
    virtual bool ApplyItem(const std::string& itemName);
    virtual bool IsNotVanishOnApply() const { return m_notVanishOnApply; }

    virtual void SetHardLock(bool hardLock) { m_hardLock = hardLock; }
    virtual void Unlock();
    virtual void Lock();
    virtual bool CheckForUnlock() const;
    virtual bool IsAutoActivateOnUnlock() const { return m_autoActivateOnUnlock; }
    virtual bool IsLocked() const { return m_lock || m_hardLock; }
    virtual bool IsHardLocked() const { return m_hardLock; }

    virtual void SetHighlight(bool on) { m_highlight = on; }
    virtual bool IsHighlight() const { return m_highlight; }
    virtual void SetHighlightOnCursorHover(bool on) { m_highlightOnHover = on; }
    virtual void SetFlash(bool on) { m_flash = on; }
    virtual void SetSmoothFlash(bool on) { m_smoothFlash = on; }
    virtual void SetMagicStars(bool on);
    virtual void SetHiglightForLocked(bool on) { m_highlightForLocked = on; }
    virtual bool GetHiglightForLocked() const { return m_highlightForLocked; }

    virtual uint16_t GetWidth() const;
    virtual uint16_t GetHeight() const;
    // The colour of the object shown now; 0 without a main object.
    virtual unsigned int GetColor() const;
    virtual unsigned int GetOrigColor() const;
    virtual void SetColor(unsigned int colour);
    virtual bool IsWinActionSuccess() const { return m_winSuccess; }
    virtual std::string GetGroupName() const { return m_groupName; }
    virtual void SetText(const std::wstring& text);
    virtual std::wstring GetText() const;
    virtual aFont* GetFont() const;
    virtual void RestartAnimation(unsigned int mode);
    virtual bool IsAnimPlaying() const;
    virtual void SetAnimPause(bool pause);
    virtual unsigned int GetFramesCount() const;
    virtual void GoFrameByNumber(unsigned int frame);
    virtual bool IsAutoPickItemNow() const;

    const std::string& GetName() const { return m_name; }
    std::string GetFullName() const { return m_roomName + ":" + m_name; }
    bool IsNameEqual(const std::string& name) const { return m_name == name; }
    const std::string& GetRoomName() const { return m_roomName; }
    const std::string& GetObjectName() const { return m_objectName; }
    const std::string& GetISpyGroup() const { return m_iSpyGroupName; }
    bool IsISpyItem() const { return m_isISpyItem; }
    uint8_t GetDiffLevel() const { return m_diffLevel; }
    const std::string& GetUserData() const { return m_userData; }
    void SetUserData(const std::string& data) { m_userData = data; }
    void SetRenderShadow(bool on) { m_drawShadow = on; }
    aSound* GetSoundOnBadClickUse() const { return m_sounds[kSoundBadClickUse]; }
    aSound* GetSoundOnBadApplyItemToItem() const { return m_sounds[kSoundBadApply]; }
    aSound* GetSoundOnPick() const { return m_sounds[kSoundPick]; }
    CSpyObject* GetMainObject() const { return m_main; }
    const std::shared_ptr<aParticleSystem>& GetMagicStarsSystem() const { return m_stars; }
    bool IsMagicStars() const { return m_magicStars; }

    // The sound of that key, in the room's group or else without a group;
    // null when the section has no such key or no sound has the name.
    static aSound* FindSound(aOptionsFile& file, const std::string& key, const std::string& roomName);
    CSpyObject* FindShadowForObject(CSpyObject* object) const;
    // A plain name is an item of this room, a full name one of any room.
    bool IsItemExistInRooms(const std::string& name) const;
    CSpyItem* GetItemFromRooms(const std::string& name) const;

    bool CheckDependenceItemsIsUnlocked() const;
    bool CheckDependenceItemsIsVisible() const;
    bool CheckDependenceItemsIsInvisible() const;

protected:
    // The clone takes a new name, object name and main object.
    friend class CSpyItemManager;

    enum Sound {
        kSoundClickUse,
        kSoundBadClickUse,
        kSoundApply,
        kSoundBadApply,
        kSoundUnlock,
        kSoundPick,
        kSoundStartAnim,
        kSoundCount
    };
    enum Dependence {
        kAccessItem,
        kAccessGroup,
        kVisibleItem,
        kVisibleGroup,
        kInvisibleItem,
        kInvisibleGroup,
        kDependenceCount
    };

    // The object drawn this frame and its shadow.
    CSpyObject* ShownObject() const;
    CSpyObject* ShownShadow() const;
    // The frame step's decision on the own lock.
    void EvaluateLock();
    // A new restart time between the interval's ends.
    float RandomRestartTime() const;
    // One dependence check: false when the named item, or a member of the
    // named group, is in the failing state.
    template <class Fails>
    bool CheckDependence(const std::string& item, const std::string& group, Fails fails) const;
    // Places and sizes the magic stars on the main object.
    void PlaceStars();
    void SizeStars();
    static void Play(aSound* sound);

    // Definition.
    std::string m_name;
    std::string m_roomName;
    std::string m_objectName;
    std::string m_hoverObjectName;
    std::string m_lockedObjectName;
    std::string m_usedItemName;
    std::string m_winKind;
    std::string m_groupName;
    std::string m_iSpyGroupName;
    std::string m_dependences[kDependenceCount];
    std::string m_initialUserData;
    aSound* m_sounds[kSoundCount] = {};
    float m_restartMin = 0;
    float m_restartMax = 0;
    bool m_initiallyVisible = true;
    bool m_defHighlightOnHover = false;
    bool m_defFlash = false;
    bool m_defSmoothFlash = false;
    bool m_defMagicStars = false;
    bool m_defHighlightForLocked = false;
    uint8_t m_questBits = 0;
    bool m_notVanishOnApply = false;
    bool m_autoActivateOnUnlock = false;
    bool m_autoLockAfterOneUse = false;
    bool m_autoPickItem = false;
    bool m_isISpyItem = false;
    uint8_t m_diffLevel = 1;
    CSpyObjManager* m_objects = nullptr;
    CSpyItemManager* m_items = nullptr;
    CRoomItemsFinder* m_rooms = nullptr;

    // Objects, found by Reset.
    CSpyObject* m_main = nullptr;
    CSpyObject* m_mainShadow = nullptr;
    CSpyObject* m_hover = nullptr;
    CSpyObject* m_hoverShadow = nullptr;
    CSpyObject* m_locked = nullptr;
    CSpyObject* m_lockedShadow = nullptr;
    std::shared_ptr<aParticleSystem> m_stars;

    // Run-time state; all of it is saved.
    bool m_inInventory = false;
    bool m_visible = false;
    bool m_used = false;
    bool m_highlight = false;
    bool m_winSuccess = false;
    bool m_highlightOnHover = false;
    bool m_flash = false;
    float m_flashTimer = 0;
    bool m_smoothFlash = false;
    float m_smoothLevel = 0;
    bool m_rising = true;
    bool m_magicStars = false;
    bool m_highlightForLocked = false;
    bool m_mouseOver = false;
    bool m_hardLock = false;
    bool m_lock = true;
    bool m_drawShadow = true;
    float m_restartTimer = 0;
    std::string m_userData;

private:
    struct GenerationMark {
        GenerationMark() { NoteItemsChanged(); }
        GenerationMark(const GenerationMark&) { NoteItemsChanged(); }
        GenerationMark& operator=(const GenerationMark&) {
            NoteItemsChanged();
            return *this;
        }
        ~GenerationMark() { NoteItemsChanged(); }
    };
    static inline std::atomic<unsigned long> s_itemsGeneration{1};
    GenerationMark m_generationMark;
};
