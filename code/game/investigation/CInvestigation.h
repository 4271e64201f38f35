#pragma once

#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/events/CEventsContext.h"
#include "game/events/CSpyEventsManager.h"
#include "game/investigation/CJumpClickGuard.h"
#include "game/investigation/CTipEvents.h"
#include "game/save/SaveLoadEntity.h"
#include "vorn/app/aApplication.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/kernel/aRect.h"

class CDialogTextOk;
class CPlayGameGui;
class CPersonagesManager;
class CResManager;
class CRoomBase;
class CRoomsManager;
class CSpyItem;
class aFont;
class aImage;
class aSound;
namespace GUI {
class Style;
class Window;
}  // namespace GUI

// The investigation being played: one folder of the investigations tree
// with its definition file, rooms, personages, texts and scripted events.
// The play controller owns one for the whole run and reuses it for every
// investigation: it queues a chosen investigation's files (deleting the
// previous one), completes it after loading, resets and enters it, steps
// its state machine every frame and saves it. Its work is split by concern
// over several sources: loading and reset, states and navigation, the
// reactions to events, and drawing, cheat keys and the saved record.
class CInvestigation : public SaveLoadEntity, public CEventsContext {
public:
    enum STATE : int32_t {
        STATE_NEW = 0,
        STATE_INITIALISED = 1,
        STATE_LISTS_QUEUED = 2,
        STATE_LOADED = 3,
        STATE_RESET = 4,
        STATE_ROOM_PLAY = 5,
        STATE_PHONE_CALL = 6,
        STATE_PICK_ITEM = 7,
        STATE_PICK_EVIDENCE = 8,
        STATE_INV_CARD = 9,
        STATE_EVIDENCE_BOX = 10,
        STATE_CLUES_ROOM = 11,
        STATE_ITEM_IDENT = 12,
        STATE_EVENT_FOR_ITEM = 13,
        STATE_COMICS = 14,
        STATE_TIP = 15,
        STATE_PERSONAGES_HELP = 16,
        STATE_SEARCH_FINISH = 17,
        STATE_LOCATION_FINISH = 18,
        STATE_SOLVE_CONFIRM = 19,
        STATE_WIN_PICTURE = 20,
        STATE_CLOSED = 21,
        STATE_GLOBAL_MAP = 22,
        STATE_IN_GAME_MENU = 23,
    };
    static constexpr const char* kGlobalMapRoom = "_GlobalMap";
    static constexpr const char* kEvidenceBoxRoom = "Evidence_box";
    static constexpr const char* kInvCardsRoom = "_InvestigationCards";

    CInvestigation();
    ~CInvestigation() override;
    CInvestigation(const CInvestigation&) = delete;
    CInvestigation& operator=(const CInvestigation&) = delete;

    // ---- definition, loading and reset (CInvestigation.cpp)

    void OneTimeInit(CPlayGameGui* gui, CRoomsManager* rooms, CPersonagesManager* personages);
    // The name is the investigation's line of the investigations list.
    void SetName(const std::string& name);
    // Unloads the previous investigation, reads the definition file of
    // folder + name, queues the rooms and the investigation's texts, and
    // reads its events.
    void CreateResLoadingLists(const std::string& investigationsFolder, const std::string& name);
    // Once the queue is loaded: the personages and their scripts, the rooms,
    // the special rooms and the sounds.
    void AfterLoadInit();
    // Everything closed, personages, rooms and events reset, the rooms
    // centred in the game window, the panel enabled with 5 hints, the first
    // active personage selected and the investigation's music started.
    void Reset(bool nextInvestigation);
    // The panel shown with the buttons the investigation's rooms allow, the
    // start room (or the map) entered and the events checked once.
    void Entry();
    // Leaves the current room and stops the investigation's music.
    void Exit();
    // Unloads the investigation's rooms, personages, texts and events.
    void Delete();
    // Makes an active personage the current one and shows its tasks.
    void SelectPersonage(const std::string& name);

    // ---- states and navigation (CInvestigationStates.cpp)

    // One step of the state machine; the state after it.
    int FrameMove(float dt);
    void Update_PlayMode(float dt);
    void EntryToMap();
    void BackToParentRoom();
    bool EntryToInvCardsRoom();
    bool EntryToEvidenceBox();
    // Refreshes the panel after a change of the current room.
    void OnEnterToRoom();
    // The investigation-card dialog for the card of that name, with the
    // personage's line about it (empty for none); false, logged, when there
    // is no such card.
    bool ShowInvCard(const std::string& cardName, const std::wstring& line);
    // Back from the in-game menu to the state play had before it.
    void ResumeGame();
    // Play paused as the panel's Menu pauses it (the state a saved game
    // continues from); false in a dialog or an event on screen, whose
    // state a saved game cannot hold.
    bool PauseForSave();
    // Back to the state and previous state play had before PauseForSave
    // (nothing when it paused nothing).
    void EndPauseForSave();
    // A picked item's dialog (the item's, the evidence's, a card's), the
    // Solve confirmation or the tutorial's help or tip is closed as its
    // Continue (or No) closes it, the item put away on its way: play is
    // back where it was, and may be saved. False in any other state (an
    // event's dialog or scene stays).
    bool CloseDialogForSave();
    // Whether play shows an event's dialog or scene (a call, an
    // identification, an item's event, a comic, a finish, the win picture).
    bool IsInEventState() const;
    // Called before an event that may open a dialog or a scene is carried
    // out, while play still stands as it was: the controller keeps a save
    // of that moment, since the event's state cannot be saved.
    void SetBeforeDialogEvent(std::function<void()> hook) { beforeDialogEvent = std::move(hook); }

    // ---- reactions to events (CInvestigationReactions.cpp)

    // The event that fires now, if any: marked past and carried out. True
    // when an event of a kind with a reaction fired; a plain milestone
    // changes nothing and answers false.
    bool CheckEvents();
    void OnEventChangePersonages();
    // Hides and shows the scene items of the last fired item event.
    void OnEventForItem();
    // The localized text of the investigation with that id in the message
    // box, closing by itself; nothing for an empty id.
    void ShowMessage(const std::string& textId);

    // What the events ask of the investigation.
    const std::string& GetInvestigationName() const override { return name; }
    const std::string* GetCurrentRoomName() const override;
    const std::string* GetCurrentPersonageName() const override;
    bool IsItemInCurrentInventory(const std::string& item) const override;
    bool IsCloseUpOpen() const override { return !closeUpStack.empty(); }
    bool IsMessageShown() const override;
    const CRoomItemsFinder* GetRoomItems() const override;
    const CEventPersonage* GetEventPersonage(const std::string& name) const override;

    // ---- drawing, cheat keys and the saved record (CInvestigationRender.cpp)

    void Render();
    // The current room, or the framed close-up over its darkened parent.
    void RenderScene();
    long MsgProc(WindowRef window, unsigned message, unsigned wParam, long lParam);

    // State, previous state, location name, current room and the close-up
    // stack, after the child records.
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;
    // The tutorial tip events, the tip manager, the side panel, the message
    // box, the personages manager (after its personages and their
    // inventories), the rooms manager (after its rooms), then the events
    // manager.
    void SaveChildren(SaveLoadSystem* system) override;
    void LoadChildren(SaveLoadSystem* system) override;
    // The saved record as it lies in the file. ReadRecord reads it and
    // fails the reader for a state the investigation does not have; whether
    // the rooms it names exist is LoadSelf's check.
    struct Record {
        int32_t state = STATE_NEW;
        int32_t previousState = STATE_NEW;
        std::string locationName;
        std::string currentRoom;
        std::vector<std::string> closeUpStack;
    };
    static bool ReadRecord(SaveReader& in, Record& record);
    // Whether play in that state stands in a room (every state a game can
    // be played or paused in).
    static bool StateNeedsRoom(int32_t state);
    // The frame around a close-up drawn over its parent, as last placed.
    const GUI::Window* GetCloseUpFrame() const { return closeUpFrame.get(); }

    // ---- what the controller and tests read

    STATE GetState() const { return state; }
    STATE GetPreviousState() const { return previousState; }
    const std::string& GetName() const { return name; }
    const std::string& GetFolder() const { return folder; }
    CRoomBase* GetCurrentRoom() const { return currentRoom; }
    CPersonagesManager* GetPersonagesManager() const { return personages; }
    const aRect& GetGameWindow() const { return gameWindow; }
    const std::string& GetLocationName() const { return locationName; }
    CSpyItem* GetPickedItem() const { return pickedItem; }
    CSpyItem* GetIdentifiedItem() const { return identifiedItem; }
    CSpyItem* GetShownExhibit() const { return shownExhibit; }
    CRoomBase* GetGlobalMap() const { return globalMap; }
    CRoomBase* GetEvidenceBox() const { return evidenceBox; }
    CRoomBase* GetInvCardsRoom() const { return invCardsRoom; }
    CSpyEventsManager& GetEventsManager() { return events; }
    CTipEvents& GetTipEvents() { return tipEvents; }
    // The rooms whose close-ups are open over the current room, the
    // outermost first.
    std::vector<CRoomBase*>& GetCloseUpStack() { return closeUpStack; }
    const std::deque<CSpyItem*>& GetListedItems() const { return listedItems; }

private:
    // ---- states (CInvestigationStates.cpp)
    // The room reported a picked item: its dialog by the personage's lines
    // for it, or straight into the inventory when she has no comment.
    void OnPickedItem();
    // A piece clicked in the evidence box is shown again as when it was
    // taken: large in the evidence dialog, with the personage's line about
    // the quest item of that name (from the first room whose record has
    // one). The box stays as it is.
    void ShowExhibit(const std::string& itemName);
    // The personage's line about the quest item of that name, from the
    // first room whose record has one; empty when none has.
    std::wstring KeptItemLine(const std::string& itemName) const;
    // A modal state: the interface and the paused room step, and the
    // dialog's closing runs the state's actions.
    void UpdateModalState(float dt);
    // The dialog of a picked item (item, evidence or card) closed as its
    // Continue closes it: the item goes on its way into the strip.
    void ClosePickDialog();
    // The room reported a door or a close-up: the room it names is entered
    // (for a close-up above the reporting one). A name the rooms manager
    // lacks is logged and the reporting room entered again.
    void OnJumpReported(bool closeUp);
    // The room of that name entered as the current one, with the panel
    // refreshed.
    void EnterRoom(CRoomBase* room);

    // ---- reactions (CInvestigationReactions.cpp)
    // The modal states an event opened (6, 12, 13, 14, 17, 18, 20): the
    // interface steps, and the closing of the dialog or the end of the
    // scene runs the state's actions.
    void UpdateEventState(float dt);
    void OnEventChangePersonageInfo();
    void OnEventMagicStarsChanger();
    // The reactions of the kinds, each on the last fired event: those that
    // open a dialog or a scene enter its state.
    void OnEventChangePersonagesFired();
    void OnEventNpcItemIdent();
    void OnEventShowMessage();
    void OnEventForItemFired();
    void OnEventForComics();
    void OnEventSearchFinish();
    void OnEventLocationFinish();
    void OnEventInvestigationWin();
    void OnEventInvestigationClose();
    void ShowFinishDialog(CDialogTextOk& dialog, const std::string& textId, STATE finishState);
    // The previous state keeps where play was.
    void OpenEventState(STATE eventState);
    // EntryToMap when the investigation has a map; true when play is now on
    // it.
    bool EnterMapIfAny();
    void PlayDialogShowSound();
    // Null for an empty name; a missing image is logged by the resources.
    aImage* ImageOrNull(const std::string& imageName) const;
    // The sound of that name when it is loaded, else null without a word.
    aSound* LoadedSound(const std::string& soundName) const;
    // The scene item of a full name "room:item", or null.
    CSpyItem* FindSceneItem(const std::string& fullName) const;

    // ---- cheat keys (CInvestigationRender.cpp)
    void CheckCheatKeys();
    // Tests reach the cheat keys, the identified item, the current room and
    // the name without the frames, events and data that lead there.
    friend class CInvestigationRenderProbe;

    // definition and loading
    aOptionsFile definition;
    std::string folder;
    std::string name;
    std::string startRoom;
    std::string music;
    bool internalLanguage = false;
    std::string localeFile;
    CResManager* res = nullptr;
    CPlayGameGui* gui = nullptr;
    CTipEvents tipEvents;
    // Where the rooms are shown: the screen right of the side panel.
    aRect gameWindow;
    CSpyItem* pickedItem = nullptr;
    // The item the identification dialog shows, or null.
    CSpyItem* identifiedItem = nullptr;
    // The evidence box's piece the evidence dialog shows again, or null.
    CSpyItem* shownExhibit = nullptr;
    CRoomBase* globalMap = nullptr;
    CRoomBase* evidenceBox = nullptr;
    CRoomBase* invCardsRoom = nullptr;
    // The frame drawn around a close-up smaller than the game window.
    GUI::Style* closeUpStyle = nullptr;
    std::shared_ptr<GUI::Window> closeUpFrame;
    aSound* dialogShowSound = nullptr;
    aSound* zoomInSound = nullptr;
    aSound* zoomOutSound = nullptr;
    // cheat keys: the listed items of the current room and the item log
    std::deque<CSpyItem*> listedItems;
    std::string itemLogPath;
    std::FILE* itemLog = nullptr;
    STATE state = STATE_NEW;
    STATE previousState = STATE_NEW;
    CRoomsManager* rooms = nullptr;
    // The room last entered from the global map.
    std::string locationName;
    CRoomBase* currentRoom = nullptr;
    // The second press of the double click that last changed the room.
    CJumpClickGuard jumpClickGuard;
    CSpyEventsManager events;
    std::vector<CRoomBase*> closeUpStack;
    CPersonagesManager* personages = nullptr;
    std::function<void()> beforeDialogEvent;
    // What PauseForSave changed, for EndPauseForSave.
    bool pausedForSave = false;
    STATE stateBeforePause = STATE_NEW;
    STATE previousBeforePause = STATE_NEW;

    // ---- states and navigation
    // The picture of the card the card dialog shows, held while it shows.
    std::shared_ptr<aImage> invCardImage;

    // ---- drawing, cheat keys and the record (CInvestigationRender.cpp)
    // The room the listed items were gathered in: a list left from another
    // room is emptied before it is used.
    CRoomBase* listedRoom = nullptr;
    // The close-up style and the font of the state error are looked for
    // once; a missing one is logged once and its drawing left out.
    bool closeUpStyleSought = false;
    bool stateFontSought = false;
    aFont* stateFont = nullptr;
};
