#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/events/CEventPersonage.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomPersonage.h"
#include "game/save/SaveLoadEntity.h"
#include "game/tasks/CFindItemsGroup.h"

class CPersonagesLookup;
class CPersonagesManager;

// One of the investigators the player controls, with what its script files
// (".ai") say about every room and scene item of the investigation: the
// lines it speaks, where an item is to be used, the entry lines and task of
// each room, its find lists, and the item scripts that change those lines
// as the story moves on. It also holds its focus (the room it is in, the
// item under the cursor) and its own inventory.
//
// Every line is kept twice: the initial value read from the scripts and the
// current value said now. Scripts change the current values only; Reset
// brings the initial ones back.
class CPersonage : public SaveLoadEntity, public CRoomPersonage, public CEventPersonage {
public:
    // A (room name, item name) pair: a use target, a focus, a record's key.
    using Key = CRoomPersonage::Key;

    // A scripted change of one line: [@personage:][#room:][$item:]type:value.
    struct CChangeInfoScript {
        // Empty: the personage running the script; "ALL": every personage;
        // otherwise a personage's name.
        std::string personage;
        // An empty part stands for the running personage's focus room or
        // focus item at the time the script runs.
        Key target;
        std::string type;
        std::string value;
    };

    // [@personage:]type:value, kept with its item and never applied: nothing
    // in the game reads the state values they would change.
    struct CChangeStateScript {
        std::string personage;
        std::string type;
        std::string value;
    };

    // The personage's record of one scene item.
    struct CItemInfo : public SaveLoadEntity {
        CItemInfo() { Reset(); }
        // Counters to 0, every current line back to its initial value.
        void Reset();

        // The item body of the personage's record: the counters and the
        // current lines. A failed read changes nothing.
        void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
        void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;

        uint32_t successCounter = 0;
        uint32_t accessCounter = 0;
        std::string about, aboutInitial;
        std::string clickUse, clickUseInitial;
        Key useTo, useToInitial;
        std::string successApply, successApplyInitial;
        std::string badUse, badUseInitial;
        std::vector<CChangeStateScript> stateScriptsAtUse;
        std::vector<CChangeInfoScript> scriptsAtUse;
        std::vector<CChangeInfoScript> scriptsAtPick;
        // Made by the scripts, not by play or a loaded game: only these
        // outlive the reset of a case's start.
        bool fromScripts = false;
    };

    // The personage's record of one room.
    struct CRoomInfo : public SaveLoadEntity {
        CRoomInfo() { Reset(); }
        // Visits to 0, the current lines back to the initial ones, every
        // line of the two drawn lists unmarked.
        void Reset();

        // The room body of the personage's record. A failed read changes
        // nothing.
        void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
        void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;

        std::string firstEnterInitial, enterToRoomInitial, roomTaskInitial;
        uint32_t iSpyDiffLevel = 2;
        uint32_t iSpyItemsCount = 0;
        std::list<std::string> questGroups;
        std::vector<CFindItemsGroup> questItems;
        std::vector<CFindItemsGroup> mustClickItems;
        std::vector<CFindItemsGroup> mustUseItems;
        uint32_t visits = 0;
        std::string firstEnter, enterToRoom, roomTask;
        std::vector<CFindItemsGroup> iSpyList;
        std::vector<CFindItemsGroup> roomTaskList;
        // Made by the scripts, not by play or a loaded game: only these
        // outlive the reset of a case's start.
        bool fromScripts = false;
    };

    // The personage's record of the investigation as a whole.
    struct CInvestigationInfo : public SaveLoadEntity {
        // The task list only; the task line comes from the scripts.
        void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
        void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;

        std::string invTask;
        std::vector<CFindItemsGroup> taskList;
    };

    // A personage's record as stored, for the loader and the save inspector.
    struct Record {
        struct Item {
            Key key;
            uint32_t successCounter = 0;
            uint32_t accessCounter = 0;
            std::string about, clickUse;
            Key useTo;
            std::string successApply, badUse;
        };
        struct Room {
            std::string name;
            uint32_t visits = 0;
            std::string firstEnter, enterToRoom, roomTask;
            std::vector<CFindItemsGroup> iSpyList;
            std::vector<CFindItemsGroup> roomTaskList;
        };
        Key focus;
        std::map<std::string, std::string> states;
        std::vector<Item> items;
        std::vector<Room> rooms;
        std::vector<CFindItemsGroup> invTaskList;
    };
    // Reads a whole record; false, with the reader failed, when it is cut
    // short or a count cannot fit in the rest of it.
    static bool ReadRecord(SaveReader& in, Record& record);

    explicit CPersonage(const std::string& name);
    CPersonage(const CPersonage&) = delete;
    CPersonage& operator=(const CPersonage&) = delete;
    ~CPersonage() override = default;

    // Keeps the manager and the lookup of every personage, which item
    // scripts aimed at others go through (either may be null: without the
    // lookup a script reaches this personage only).
    void OneTimeInit(CPersonagesManager* manager, CPersonagesLookup* personages);

    const std::string& GetName() const override { return m_name; }
    CInventory& GetInventory() override { return m_inventory; }
    CPersonagesManager* GetManager() const { return m_manager; }

    // Reads folder + name + ".ai" into the records of `room`; false, and
    // nothing read or logged, for an empty name or a missing file.
    bool LoadRoomAiData(const std::string& folder, const std::string& room);
    // Splits a target text at its first ':' into room and item; without a
    // colon the room is empty and the item is the whole text.
    static Key ExtractRoomAndItemNames(const std::string& text);

    // Back to the start of play: every item and room record and the
    // investigation task list reset, the inventory emptied, the state values
    // back to their initial ones. With `drawLists`, a case's start, there is
    // no focus, the records that play or a loaded game made are gone, the
    // investigation task list is the scripts' again, and
    // every room's hidden-object list is drawn anew from the manager's pool
    // and its room task list rebuilt, room by room in name order.
    void Reset(bool drawLists);
    // Draws the room's hidden-object lines from the manager's pool (removing
    // them there) and builds its room task list: the quest items, quest
    // groups and drawn lines shuffled, then the must-click and must-use
    // lines. Without a manager nothing is drawn and no group is found.
    void GenItemsListToFind(const std::string& room, CRoomInfo& info);

    const std::string& GetInvestigationTask() const { return m_investigation.invTask; }
    const Key& GetFocus() const { return m_focus; }
    // The room reports the item under the cursor: it becomes the focus
    // item. True when the personage has a record of it in the focus room.
    bool SetFocusToItem(const std::string& item) override;

    // Enters the room: it becomes the focus room and counts one visit more.
    void EnterToRoom(const std::string& room) override;
    uint32_t GetCounterOfVisitsRoom();
    // FirstEnter at the first visit when there is such a line, otherwise
    // EnterToRoom.
    std::string GetSayAtEnterRoom();
    std::string GetRoomTask() override;

    std::string GetSayAtClickUse(const Key& key) const override;
    std::string GetSayAtClickUse() const override { return GetSayAtClickUse(m_focus); }
    // The lookups by item name alone serve inventory items, which travel
    // between rooms: the first record of that item name in (room, item)
    // order answers, whatever its room.
    std::string GetSayAtSuccessApplyItem(const std::string& item) const override;
    Key GetWhatUseToItem(const std::string& item) const override;

    // Item scripts. The parsers append one script per entry of a key's list.
    void ParseKey_ChangeItemInfo(const std::list<std::string>& entries, std::vector<CChangeInfoScript>& scripts) const;
    void ParseKey_ChangeState(const std::list<std::string>& entries, std::vector<CChangeStateScript>& scripts) const;
    // Sets one current line of the item record (About, ClickUse, BadUse,
    // SuccessApply, UseTo), creating the record; any other type does nothing.
    void SetNewItemInfo(const Key& key, const std::string& type, const std::string& value) override;
    // Sets one current line of the room record (FirstEnter, EnterToRoom,
    // RoomTask), creating the record; any other type does nothing.
    void SetNewRoomInfo(const Key& key, const std::string& type, const std::string& value) override;
    // The item "ROOM" changes a room line; an item name with '?' changes
    // every existing record of the room whose name matches it; any other
    // name changes that one item.
    void SetNewItemsInfo(const Key& key, const std::string& type, const std::string& value);
    // An event's change of her lines: the type "Done" changes no line but
    // offers the item to her lists as used, clicked and picked; with the
    // item "ROOM" a room line changes; otherwise the item's line.
    void TakeInfoChange(const Key& key, const std::string& type, const std::string& value);
    // Runs the scripts in order against this personage's focus.
    void ApplyItemScripts(const std::vector<CChangeInfoScript>& scripts);

    // ---- what the room asks about the item under the cursor

    // A target elsewhere (or "NONE") makes an item pickable; otherwise it is
    // pickable while a drawn hidden-object line of the focus room still
    // waits for it.
    bool IsBeCanPickFocusedItem() override;
    // The item's current target is "ONESELF": it is used by clicking it.
    bool IsBeCanUseItemOnClick(const Key& key) const override;
    bool IsBeCanUseFocusedItemOnClick() const override { return IsBeCanUseItemOnClick(m_focus); }
    // The current About or BadUse line, "" without a record. Asking about an
    // item with a record counts as a click on it and as one access.
    std::string GetThinkAboutItem(const Key& key);
    std::string GetThinkAboutItem() override { return GetThinkAboutItem(m_focus); }
    std::string GetSayAtBadUseItem(const Key& key);
    std::string GetSayAtBadUseItem() override { return GetSayAtBadUseItem(m_focus); }
    // The focused item was picked: the lists are offered the pick, then the
    // item's at-pick scripts run.
    void OnPickFocusedItem() override;
    // An "ONESELF" item was used by clicking it: counted, offered to the
    // lists as a use and a click, then its at-use scripts run.
    void OnOneClickUseItem(const Key& key);
    void OnOneClickUseFocusedItem() override { OnOneClickUseItem(m_focus); }
    // The inventory item was applied to the focused item.
    void OnUseInventoryItemToFocusedItem(const std::string& inventoryItem) override;

    // ---- the lists

    // Offer an action on the key's item to the lists: in each list, from its
    // last line back, until one line reports a completed entry.
    void CheckTaskOnPickItem(const Key& key);
    void CheckTaskOnClickItem(const Key& key);
    void CheckTaskOnUseItem(const Key& key);
    // Completes the last investigation line of that task name; false when
    // no line has it.
    bool MarkInvTaskCompleted(const std::string& taskName);
    // True without a record of the room, or when every line is completed.
    bool CheckRoomTaskCompleted(const std::string& room) const override;
    bool CheckFindedISpyItems(const std::string& room) const override;
    uint32_t GetCounterSuccessClickOnItem(const Key& key) const override;
    uint32_t GetAllAccessItemCounter(const Key& key) const override;
    uint32_t GetWinItemCounter(const Key& key) const override;
    // The room's record for the two lists, the item's line otherwise.
    const WinLine* FindWinLine(const Key& key, WinAsk ask) const override;
    bool IsWinLineReached(const WinLine& line, WinAsk ask) const override;
    // The room task list of the focus room (its record made when missing).
    std::vector<CFindItemsGroup>& GetMustFindItemsInRoom() override { return RoomRecord(m_focus.first).roomTaskList; }
    std::vector<CFindItemsGroup>& GetMustFindEvidences() { return m_investigation.taskList; }

    // The records, for the lists and the tests.
    const std::map<Key, CItemInfo>& GetItems() const { return m_items; }
    const std::map<std::string, CRoomInfo>& GetRooms() const { return m_rooms; }
    const CInvestigationInfo& GetInvestigationInfo() const { return m_investigation; }
    const std::map<std::string, std::string>& GetStateValues() const { return m_states; }

    // The record: focus, state values, item bodies, room bodies and the
    // investigation task list. A damaged record changes nothing.
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;
    // The inventory, an entity of its own.
    void SaveChildren(SaveLoadSystem* system) override;
    void LoadChildren(SaveLoadSystem* system) override;

private:
    // The room record, created empty when missing.
    CRoomInfo& RoomRecord(const std::string& room) { return m_rooms[room]; }
    const CItemInfo* FindItem(const Key& key) const;
    CItemInfo* FindItem(const Key& key) { return const_cast<CItemInfo*>(std::as_const(*this).FindItem(key)); }
    // Offers the item name to the lines from the last to the first; stops
    // at the first line whose entry that completed.
    // The investigation task list from a loaded game: the scripts' lines,
    // with the marks of the saved lines that match them.
    void TakeTaskList(const std::vector<CFindItemsGroup>& saved);
    // Whether an entry of the item is done in a room's list.
    bool IsDoneInARoomsList(const std::string& item) const;
    // The entry marked by the action it requires.
    static void MarkEntry(CFindItemsGroup& line, const CFindItem& entry);
    static void OfferToList(std::vector<CFindItemsGroup>& lines, const std::string& item,
                            bool (CFindItemsGroup::*action)(const std::string&));
    // Appends the room's lines of one quest group; false, logged, when the
    // room or the group's first item is missing.
    bool AddQuestGroupLine(const std::string& room, const std::string& group, std::vector<CFindItemsGroup>& lines);
    // The first record of that item name in map order, or null.
    const CItemInfo* FindItemByName(const std::string& item) const;

    CPersonagesManager* m_manager = nullptr;
    CPersonagesLookup* m_personages = nullptr;
    std::string m_name;
    Key m_focus;
    std::map<std::string, std::string> m_states;
    std::map<std::string, std::string> m_statesInitial;
    std::map<Key, CItemInfo> m_items;
    CInventory m_inventory;
    CInvestigationInfo m_investigation;
    // The investigation task list as the scripts make it, unmarked: a
    // case's start takes it anew, and a saved list must have its lines.
    std::vector<CFindItemsGroup> m_taskListFromScripts;
    std::map<std::string, CRoomInfo> m_rooms;
    // The rooms whose difficulty of 0 has been reported.
    std::set<std::string> m_zeroDifficultyLogged;
};
