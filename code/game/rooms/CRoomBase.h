#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "device/D3DXVECTOR2.h"
#include "game/save/SaveLoadEntity.h"
#include "game/scene/CSpyItemManager.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/kernel/aRect.h"

class aAmbientSoundSystem;
class aImage;
class aSound;
class CEvidenceBox;
class CInventory;
class CInvCards;
class CResManager;
class CRoomGui;
class CRoomPersonage;
class CRoomPersonages;
class CRoomsManager;
class CSpyItem;

// The three flags of a room kind that the play reads, saved at the start of
// the room's record.
class CRoomPropertys : public SaveLoadEntity {
public:
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;

    bool m_firstFlag = true;
    // Entry enables or covers the personage's inventory by it.
    bool m_inventoryEnabled = true;
    // The room's kind offers the Solve button; a won room hides it all the
    // same (CRoomBase::IsEnableSolveBtn).
    bool m_solveButtonEnabled = false;
};

// The base of every room: one folder of the data tree with its room.ini,
// background, items and objects, texts and sounds. The rooms manager makes
// it by the Class of its room.ini, wires it (OneTimeInit) and queues its
// resources (CreateResLoadingLists); once the queue has run, AfterLoadInit
// builds the items and reads room.ini. The investigation then resets,
// enters and leaves it.
//
// States: 0 made, 1 wired or released, 2 queued, 3 built, 4 reset or left,
// 5 to 9 the work states (9: playing). Every step is ignored outside the
// states it is meant for.
//
// The room owns its item manager and its ambient sounds; pictures, sounds
// and texts belong to the resource managers under the room's name as group.
class CRoomBase : public SaveLoadEntity {
public:
    enum STATE : uint32_t {
        kConstructed = 0,
        kWired = 1,
        kQueued = 2,
        kBuilt = 3,
        kReset = 4,
        kDoor = 5,
        kZoom = 6,
        kPickFlight = 7,
        kPicked = 8,
        kPlaying = 9,
    };

    static constexpr const char* localeRoomCommonTxtFile = "language:Text/Room_common.txt";

    CRoomBase();
    ~CRoomBase() override;
    CRoomBase(const CRoomBase&) = delete;
    CRoomBase& operator=(const CRoomBase&) = delete;

    // A hidden-object or quest item picked by a click, on its way out of the
    // scene: its flight time starts at 1.0 and the flight ends past 3.0.
    struct CPickedISpy {
        CSpyItem* item = nullptr;
        float time = 1.0f;
    };

    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;
    void SaveChildren(SaveLoadSystem* system) override;
    void LoadChildren(SaveLoadSystem* system) override;

    static std::string GetClassStaticName() { return "RoomBase"; }
    virtual std::string GetClassName() const { return GetClassStaticName(); }

    virtual void OneTimeInit(CRoomsManager* rooms, CRoomPersonages* personages, CRoomGui* gui);
    virtual void AfterLoadInit();
    virtual void CreateResLoadingLists(std::string path, const std::string& name, const aOptionsFile& settings,
                                       const std::string& localePath);
    virtual void DeleteRes();
    virtual void Reset();
    virtual void Entry(const std::string& investigationName, CSpyItem* entryItem);
    virtual void Exit();
    // Entered again after a call, a comic or a picture that play showed
    // over the room: it was never left, so the personage does not say the
    // room's entry line again (the line shown before stays), unless another
    // personage now plays the room and sees it anew.
    void Resume(const std::string& investigationName);

    virtual const std::string& GetName() const { return m_name; }
    virtual STATE GetState() const { return m_state; }
    virtual CRoomPropertys& GetSpecialRoomPropertys() { return m_properties; }
    virtual void SetScrCoord(const D3DXVECTOR2& position, const aRect* rectangle);
    virtual D3DXVECTOR2 GetScrCoord() const { return m_position; }
    virtual uint16_t GetWidth() const;
    virtual uint16_t GetHeight() const;
    virtual void SetZoom(const D3DXVECTOR2& zoom, bool keepCentre);
    virtual D3DXVECTOR2 GetZoom() const { return m_zoom; }
    virtual CSpyItemManager& GetSpyItemManager() { return m_items; }
    // The item of that name, or null (the item manager logs it).
    virtual CSpyItem* GetItem(const std::string& name);
    virtual CSpyItem* GetItemOnCursor() const { return m_cursorItem; }
    virtual bool IsWorkState() const { return m_state >= kDoor && m_state <= kPlaying; }
    // The current personage enters the room.
    virtual void OnChangePersonage();
    // The line under the room's name as key prefix, in the message box with
    // its closing timer; nothing for an empty id.
    virtual void ShowMessage(const std::string& textId);
    // Stops the ambient sounds and a playing entry sound.
    virtual void StopAllLoopedSounds();

    // ---- the frame and the click road
    // The room's step; answers the state after it (5: go to the target room,
    // 6: open the close-up, 8: a quest item waits to be placed). Paused
    // frames (a modal dialog open) move the cursor item but advance no
    // flight and no hint and take no click.
    virtual STATE FrameMove(float dt, bool paused);
    virtual CSpyItem* GetMouseOverItem();
    virtual void ActionWithoutItemOnCursor(float dt);
    virtual void ActionWithItemOnCursor(float dt);
    virtual bool ActionOnClickItem();
    virtual bool ActionOnClickItemToItem();
    virtual bool ActionPickItemOnCursor(CSpyItem* item);
    // Enables the side panel exactly when the item is null.
    virtual void SetItemOnCursor(CSpyItem* item, CSpyItem* shownItem, const D3DXVECTOR2* offset);
    // In state 5 (6): leaves the room and answers the target room (the
    // close-up); "" in any other state.
    virtual std::string GetNameJumpedRoom();
    virtual std::string GetNameZoomedArea();
    virtual bool CheckAutoPickItem();
    // The solve pass: every action the personage could take now.
    virtual void ExecuteAllAccessibleActions();
    virtual void SolvePuzzle();

protected:
    // The played personage the room serves, or null when none could be set
    // up: then the room takes no clicks and does not refresh, and says so
    // once in the log.
    CRoomPersonage* PlayedPersonage();
    bool m_noPersonageLogged = false;
    // The solve pass's pick of one item, for a room whose Solve shows a
    // thing to take without walking the rest of its items: a shown item the
    // played personage may pick now is picked and put away as the pass does
    // it. False when it is not picked.
    bool PickForSolve(CSpyItem* item);

public:
    // ---- picked items
    virtual bool ActionPickItem(CSpyItem* item, bool byClick);
    // The picked item in state 8, else null.
    virtual CSpyItem* GetPickedItem() const;
    virtual void PutPickedItemToInventory();
    bool IsWorkAnimPickQuestItem() const { return m_state == kPickFlight; }
    const std::list<CPickedISpy>& GetPickedISpyList() const { return m_pickedISpy; }

    // ---- hints and drawing
    virtual void GenItemsListForHints();
    virtual bool IsEnableHintsBtn() const;
    virtual void ShowPlaceRandQuestItem();
    virtual void Render();
    // The screen rectangle that Render will cover with opaque pixels of the
    // background (drawn first, whatever a room draws over it), as the graph
    // server stands now; false when it covers none for sure. A little
    // within the background's edges, where filtering may blend.
    bool GetCoveredRect(aRect& area) const;
    virtual void RenderAllItems();
    virtual void RenderItemOnCursor();
    virtual bool CheckItemsFoundInOrigPlace(const std::string& group);
    const std::vector<std::string>& GetHintCandidates() const { return m_hintCandidates; }
    CSpyItem* GetHintItem() const { return m_hintItem; }
    float GetHintTime() const { return m_hintTime; }
    const std::set<std::string>& GetShownHints() const { return m_shownHints; }
    // A hint shows its item this many seconds.
    static constexpr float kHintSeconds = 4.0f;

    // The room's own record, as read from a save before the room takes any
    // of it (the save inspector prints it the same way).
    struct Record {
        CRoomPropertys properties;
        uint32_t state = kConstructed;
        D3DXVECTOR2 position{0, 0};
        D3DXVECTOR2 zoom{0, 0};
        aRect rect{0, 0, 0, 0};
        bool cursorInside = true;
        bool cursorOutside = true;
        // Full names (room:item), "" for none.
        std::string cursorItem;
        std::string entryItem;
        // A name of this room, "" for none.
        std::string hintItem;
        float hintTime = 0;
        std::set<std::string> shownHints;
        // (time, item name) in flight order.
        std::vector<std::pair<float, std::string>> flights;
    };
    // Reads a whole record; false, with the reader failed, when it is cut
    // short, a count cannot fit in what is left, the state is not one of a
    // built room (4 to 9), the zoom or the position is not a finite value in
    // its range, or a flight names an item twice (the reason names the room).
    static bool ReadRecord(SaveReader& in, const std::string& roomName, Record& record);

    bool IsEveryFullReset() const { return m_everyFullReset; }
    bool IsExistSoundOnEntry() const { return m_entrySound != nullptr; }
    aSound* GetSoundOnClickBack() const { return m_backSound; }
    // The side panel offers Solve while the room's kind offers it and its
    // puzzle is not won: a lit Solve tells the player something is left to
    // do.
    bool IsEnableSolveBtn() const { return m_properties.m_solveButtonEnabled && !IsWon(); }
    // Nothing is left to solve here. A room without a puzzle of its own is
    // won once the played personage, playing it, has done every line of its
    // room task list (a list of no lines is never won); a puzzle room
    // answers by its own state, which its record keeps.
    virtual bool IsWon() const;

    // What the room read and found, for the investigation and for tests.
    bool IsSharedRoom() const { return m_shared; }
    bool IsInternalLanguage() const { return m_internalLanguage; }
    const std::string& GetRoomFolder() const { return m_folder; }
    const std::string& GetRoomTextFile() const { return m_roomTextFile; }
    const std::string& GetSharedRoomTextFile() const { return m_sharedRoomTextFile; }
    const std::string& GetItemsTextFile() const { return m_itemsTextFile; }
    const std::string& GetLocalizedImageList() const { return m_localizedImageList; }
    const std::string& GetImageList() const { return m_imageList; }
    const std::string& GetSoundList() const { return m_soundList; }
    const std::string& GetAmbientFile() const { return m_ambientFile; }
    const std::list<std::string>& GetShuffleGroups() const { return m_shuffleGroups; }
    const std::map<std::string, std::list<std::string>>& GetAutoPickItems() const { return m_autoPickItems; }
    aImage* GetBackground() const { return m_background; }
    const aRect& GetRoomRect() const { return m_rect; }
    const std::string& GetInvestigationName() const { return m_investigationName; }
    CEvidenceBox* GetEvidenceBox() const { return m_evidenceBox; }
    CInvCards* GetInvCards() const { return m_invCards; }
    aAmbientSoundSystem* GetAmbientSounds() const { return m_ambient.get(); }

protected:
    // A derived room's LoadSelf reads its whole record before it takes any
    // of it, so that a refused part leaves the room as it was, base part and
    // all: `probe` (a copy of `in`) is moved past the base part here, and the
    // room's own part is read from it next. False, with `in` carrying the
    // failure, when the base part is refused.
    bool ReadBaseOnCopy(SaveReader& in, SaveReader& probe) const;
    // The inventory the current personage carries; null in a room made
    // without personages.
    CInventory* CurrentInventory() const;
    // One step of every flight (the flight step of FrameMove) and their
    // drawing over the items (in Render).
    void FrameMovePickedISpy(float dt);
    void RenderPickedISpy();
    // Every flight finished at once, as leaving the room does.
    void FinishPickedISpy();
    // One step of a shown hint (in FrameMove).
    void FrameMoveHint(float dt);
    // Calls f with every find-list name not yet found, of lines not yet
    // completed, in list order, until f answers false; false when it did.
    template <typename F>
    bool ForEachOpenFindName(F&& f);
    // The candidates no longer match the items: an item's own step showed or
    // hid one (a container opened by a key shows what it holds a frame
    // later), or the find list changed. Reads the list and the items found
    // at the last rebuild, looking nothing up by name, so it may run every
    // frame.
    bool AreHintCandidatesStale();
    // The shown hint's ring of stars around its item (in Render).
    void RenderHintStars();

    // The room of that name when it is of the special class, else null; a
    // room of that name and another class is logged once per flag.
    template <class Special>
    Special* specialRoom(const char* name, const char* role, bool& misclassLogged) const;

    // The sound in the room's group, else in the global group, else null;
    // nothing is logged.
    aSound* GetSound(const std::string& name) const;
    // The sound named by the key of the current section: the room's own,
    // else the global one (the sound manager logs a missing name); null
    // without the key.
    aSound* FindSound(const aOptionsFile& settings, const std::string& key) const;

    CResManager* m_res = nullptr;
    bool m_shared = false;
    aOptionsFile m_settings;
    CRoomsManager* m_rooms = nullptr;
    CRoomPersonages* m_personages = nullptr;
    CRoomGui* m_gui = nullptr;
    // The personage the room last refreshed for; a change of the played
    // personage refreshes the room in its next step.
    CRoomPersonage* m_personage = nullptr;
    // Set while Resume enters the room.
    bool m_resuming = false;
    std::string m_name;
    std::string m_folder;
    std::string m_sharedFolder;
    bool m_internalLanguage = false;
    bool m_everyFullReset = false;
    std::list<std::string> m_shuffleGroups;
    std::map<std::string, std::list<std::string>> m_autoPickItems;
    std::string m_roomTextFile;
    std::string m_sharedRoomTextFile;
    std::string m_itemsTextFile;
    std::string m_localizedImageList;
    std::string m_imageList;
    std::string m_particleList;
    std::string m_animationFile;
    std::string m_soundList;
    std::string m_ambientFile;
    aImage* m_background = nullptr;
    // The missing background is told once per room.
    bool m_backgroundMissingLogged = false;
    std::string m_investigationName;
    CEvidenceBox* m_evidenceBox = nullptr;
    CInvCards* m_invCards = nullptr;
    // A room "Evidence_box" or "_InvestigationCards" of another class is
    // told once per room.
    bool m_evidenceBoxMisclassLogged = false;
    bool m_invCardsMisclassLogged = false;
    CSpyItem* m_shownItem = nullptr;
    std::shared_ptr<aAmbientSoundSystem> m_ambient;
    aSound* m_entrySound = nullptr;
    aSound* m_backSound = nullptr;
    aSound* m_badClickSound = nullptr;
    aSound* m_goodClickSound = nullptr;
    aSound* m_questPickSound = nullptr;
    aSound* m_cursorPickSound = nullptr;
    aSound* m_clueSound = nullptr;
    aSound* m_cardSound = nullptr;
    aSound* m_messageSound = nullptr;
    STATE m_state = kConstructed;
    CRoomPropertys m_properties;
    CSpyItemManager m_items;
    D3DXVECTOR2 m_position{0, 0};
    D3DXVECTOR2 m_zoom{0, 0};
    aRect m_rect{0, 0, 0, 0};
    bool m_cursorInside = true;
    bool m_cursorOutside = true;
    CSpyItem* m_cursorItem = nullptr;
    D3DXVECTOR2 m_cursorOffset{0, 0};
    CSpyItem* m_entryItem = nullptr;
    CSpyItem* m_mouseOverItem = nullptr;
    // The target room of state 5, the close-up of state 6.
    std::string m_jumpTarget;
    CSpyItem* m_pickedItem = nullptr;
    std::list<CPickedISpy> m_pickedISpy;
    std::vector<std::string> m_hintCandidates;
    // The open find-list names of the last rebuild of the candidates, in
    // list order, with the item each found (null for none) and whether it
    // was a candidate; the items are found again once the queue changes.
    struct HintLine {
        std::string name;
        const CSpyItem* item = nullptr;
        bool candidate = false;
    };
    std::vector<HintLine> m_hintLines;
    uint64_t m_hintQueueChanges = 0;
    // The solve pass picks item after item: the candidates are rebuilt once
    // at its end, not after every pick.
    bool m_solving = false;
    CSpyItem* m_hintItem = nullptr;
    float m_hintTime = 0;
    std::set<std::string> m_shownHints;
    // Find-list names the room has no item for, each told once.
    std::set<std::string> m_hintNamesMissing;
    // The missing star picture is told once.
    bool m_hintStarMissingLogged = false;
};
