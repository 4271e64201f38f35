#pragma once

#include <string>
#include <vector>

#include "game/events/CEventsContext.h"
#include "game/events/CSpyEventsManager.h"
#include "game/save/SaveLoadEntity.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/kernel/aRect.h"

class CPlayGameGui;
class CPersonagesManager;
class CResManager;
class CRoomBase;
class CRoomsManager;
class CSpyItem;

// The investigation being played: its definition file, its rooms and
// personages, queued, completed after loading, reset and entered at its
// start room; the play-mode frame (the hints button, the interface's
// update, the current personage's inventory and the panel's Menu), its
// scripted events and the reactions that keep play where it is, and the
// saved records of its interface, personages, rooms and events. Tips,
// music, the map and close-ups join it later and complete these steps.
class CInvestigation : public SaveLoadEntity, public CEventsContext {
public:
    enum STATE : int32_t {
        STATE_NEW = 0,
        STATE_INITIALISED = 1,
        STATE_LISTS_QUEUED = 2,
        STATE_LOADED = 3,
        STATE_RESET = 4,
        STATE_ROOM_PLAY = 5,
        STATE_PICK_ITEM = 7,
        STATE_PICK_EVIDENCE = 8,
        STATE_INV_CARD = 9,
        STATE_COMICS = 14,
        STATE_TIP = 15,
        STATE_IN_GAME_MENU = 23,
    };

    CInvestigation();
    ~CInvestigation() override;

    void OneTimeInit(CPlayGameGui* gui, CRoomsManager* rooms, CPersonagesManager* personages);
    // The name is the investigation's line of the investigations list.
    void SetName(const std::string& name);
    // Unloads the previous investigation, reads the definition file of
    // folder + name and queues the rooms and the investigation's texts.
    void CreateResLoadingLists(const std::string& investigationsFolder, const std::string& name);
    // Once the queue is loaded: the personages and their scripts, the rooms.
    void AfterLoadInit();
    // Everything closed, personages and rooms reset, the rooms centred in
    // the game window, the panel enabled with 5 hints and the first active
    // personage selected.
    void Reset(bool nextInvestigation);
    // The panel shown with the buttons of an investigation without a map,
    // an evidence box or a clues room, and the start room entered.
    void Entry();
    // Leaves the current room.
    void Exit();
    // Unloads the investigation's rooms, personages and texts.
    void Delete();
    // Makes an active personage the current one and shows its tasks.
    void SelectPersonage(const std::string& name);
    // Refreshes the panel after a change of the current room.
    void OnEnterToRoom();
    int FrameMove(float dt);
    void Update_PlayMode(float dt);
    // The room reported a picked item: its dialog by the personage's lines
    // for it, or straight into the inventory when she has no comment.
    void OnPickedItem();
    // The investigation-card dialog for the card of that name; false, logged,
    // when there is no such card.
    bool ShowInvCard(const std::string& cardName);
    // Back from the in-game menu to the state play had before it.
    void ResumeGame();
    // Leaves the room for the comic scene of that name in the
    // investigation's "Comics/" folder (Skip allowed, the music kept); the
    // room is entered again when the scene ends.
    void PlayComics(const std::string& sceneName);
    // Asks for the tip at its own point; while it is shown the room waits
    // paused behind it. False when the tip is not shown.
    bool ShowTip(const std::string& tipName);
    CSpyItem* GetPickedItem() const { return pickedItem; }

    // The event that fires now, if any: marked past and carried out. True
    // when an event of a kind with a reaction fired; a plain milestone
    // changes nothing and answers false.
    bool CheckEvents();
    // Hides and shows the scene items of the last fired item event.
    void OnEventForItem();
    // The localized text of the investigation with that id in the message
    // box, closing by itself; nothing for an empty id.
    void ShowMessage(const std::string& textId);
    CSpyEventsManager& GetEventsManager() { return events; }
    // The rooms whose close-ups are open over the current room, the
    // outermost first.
    std::vector<CRoomBase*>& GetCloseUpStack() { return closeUpStack; }

    // What the events ask of the investigation.
    const std::string& GetInvestigationName() const override { return name; }
    const std::string* GetCurrentRoomName() const override;
    const std::string* GetCurrentPersonageName() const override;
    bool IsItemInCurrentInventory(const std::string& item) const override;
    bool IsCloseUpOpen() const override { return !closeUpStack.empty(); }
    bool IsMessageShown() const override;
    const CRoomItemsFinder* GetRoomItems() const override;
    const CEventPersonage* GetEventPersonage(const std::string& name) const override;
    STATE GetPreviousState() const { return previousState; }
    // A modal state of a picked item: the interface and the paused room
    // step, and the dialog's closing puts the item away.
    void UpdatePickDialog(float dt);
    void Render();

    STATE GetState() const { return state; }
    const std::string& GetName() const { return name; }
    CRoomBase* GetCurrentRoom() const { return currentRoom; }
    const aRect& GetGameWindow() const { return gameWindow; }

    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;
    // The tip manager, the side panel, the message box, the personages
    // manager (after its personages and their inventories), the rooms
    // manager (after its rooms), then the events manager.
    void SaveChildren(SaveLoadSystem* system) override;
    void LoadChildren(SaveLoadSystem* system) override;

private:
    // The reactions that need no state of their own.
    void OnEventChangePersonageInfo();
    void OnEventMagicStarsChanger();

    aOptionsFile definition;
    std::string folder;
    std::string name;
    std::string startRoom;
    std::string localeFile;
    CResManager* res = nullptr;
    CPlayGameGui* gui = nullptr;
    CRoomsManager* rooms = nullptr;
    CPersonagesManager* personages = nullptr;
    CRoomBase* currentRoom = nullptr;
    CSpyEventsManager events;
    std::vector<CRoomBase*> closeUpStack;
    // The item the current room last reported as picked.
    CSpyItem* pickedItem = nullptr;
    // Where the rooms are shown: the screen right of the side panel.
    aRect gameWindow;
    STATE state = STATE_NEW;
    STATE previousState = STATE_NEW;
};
