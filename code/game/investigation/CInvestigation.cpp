#include "game/investigation/CInvestigation.h"

#include <algorithm>

#include "game/hud/CPlayGameGui.h"
#include "game/investigation/CPersonage.h"
#include "game/investigation/CPersonagesManager.h"
#include "game/investigation/CPuzzleRoomKinds.h"
#include "game/profiles/Profile.h"
#include "game/resources/CResManager.h"
#include "game/rooms/CGlobalMap.h"
#include "game/rooms/CInvCards.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomBase.h"
#include "game/rooms/CRoomsManager.h"
#include "game/save/SaveLoadSystem.h"
#include "game/scene/CSpyItem.h"
#include "game/settings/CGameIni.h"
#include "vorn/audio/aMusicManager.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/file/aFileServer.h"
#include "vorn/gui/Server.h"
#include "vorn/gui/Window.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aLog.h"
#include "vorn/kernel/a_random.h"
#include "vorn/locale/aLocaleServer.h"

namespace {

// The game's screen is always 1024 pixels wide; the side panel takes its
// left part and the rooms the 845 pixels right of it.
constexpr short kScreenWidth = 1024;
constexpr unsigned short kGameWindowWidth = 845;
constexpr unsigned short kGameWindowHeight = 768;
const char* const kCommonText = "language:Text/Inv_common.txt";
const char* const kCloseUpStyle = "didaz_style_gb";

bool fileExists(const std::string& name) {
    const aFileServer* files = aFileServer::instance();
    return files != nullptr && files->fileExists(name, true);
}

// A sound of the investigation's that it may do without: null, and no log
// line, when it is not loaded.
aSound* optionalSound(CResManager* res, const char* name) {
    aSoundManager* sounds = res != nullptr ? res->GetSoundManager() : nullptr;
    return sounds != nullptr && sounds->IsSoundExist(name, "") ? sounds->GetSound(name, "") : nullptr;
}

// A room the investigation may do without: null, and no log line, when the
// rooms manager does not hold it.
CRoomBase* optionalRoom(const CRoomsManager* rooms, const std::string& name) {
    return rooms != nullptr && rooms->IsRoomExist(name) ? rooms->GetRoom(name) : nullptr;
}

}  // namespace

CInvestigation::CInvestigation() = default;

CInvestigation::~CInvestigation() {
    Delete();
    if (itemLog != nullptr) std::fclose(itemLog);
}

void CInvestigation::OneTimeInit(CPlayGameGui* gui, CRoomsManager* rooms, CPersonagesManager* personages) {
    if (state != STATE_NEW) return;
    this->gui = gui;
    this->rooms = rooms;
    this->personages = personages;
    res = CResManager::getSingletonPtr();
    // Before any room is made: the rooms of an investigation, and the
    // shared rooms, may be puzzle rooms.
    CPuzzleRoomKinds::EnterIntoRoomFactory();
    events.OneTimeInit(this);
    tipEvents.OneTimeInit(gui, this);
    // A line an event waits to see closed stays until the player closes it:
    // leaving the room and the rooms' own lines leave it in the box, and no
    // countdown closes it.
    if (gui != nullptr)
        gui->SetMessageKept([this] { return events.IsLineAwaited(this->gui->GetMessage().GetTextKey()); });
    gameWindow = aRect(static_cast<short>(kScreenWidth - kGameWindowWidth), 0, kGameWindowWidth, kGameWindowHeight);
    // The frame drawn around close-ups; its style comes with the loaded
    // resources.
    closeUpFrame = std::make_shared<GUI::Window>("");
    state = STATE_INITIALISED;
}

void CInvestigation::SetName(const std::string& name) {
    this->name = name;
    SetEntityName("Investigation : " + name);
    // Named with the investigation, so that its record is found also when
    // the investigation has no events file.
    events.SetEntityName("SpyEventsManager : " + name);
}

void CInvestigation::CreateResLoadingLists(const std::string& investigationsFolder, const std::string& name) {
    if (state == STATE_NEW) return;
    Delete();
    SetName(name);
    a_log("Load investigation: %s", name.c_str());
    folder = investigationsFolder + name + "/";
    definition.clear();
    definition.load(folder + "_investigation.ini");
    startRoom = definition.isKeyExist("Main", "StartRoom") ? definition.get("Main", "StartRoom") : std::string();
    if (definition.isKeyExist("Main", "Music")) music = definition.get("Main", "Music");
    if (rooms != nullptr) rooms->AddInvestigationRooms(folder, name);
    internalLanguage = false;
    if (definition.isKeyExist("Main", "InternalLanguage")) {
        const CGameIni* ini = CGameIni::getSingletonPtr();
        internalLanguage = ini != nullptr && definition.get("Main", "InternalLanguage") == ini->GetLanguage();
    }
    aLocaleServer* locale = res != nullptr ? res->GetLocaleServer() : nullptr;
    if (locale != nullptr && fileExists(kCommonText)) locale->addLocaleFile(kCommonText, name);
    localeFile = internalLanguage ? folder + "Locale/investigation.txt"
                                  : "language:Investigations/" + name + "/investigation.txt";
    if (locale != nullptr && fileExists(localeFile)) locale->addLocaleFile(localeFile, name);
    if (fileExists(folder + "_events.ini")) events.AddEvents(folder + "_events.ini");
    state = STATE_LISTS_QUEUED;
}

void CInvestigation::AfterLoadInit() {
    if (state != STATE_LISTS_QUEUED || (res != nullptr && !res->IsResourcesLoaded())) return;
    if (GUI::Server* server = GUI::Server::getSingletonPtr()) closeUpStyle = server->GetStyle(kCloseUpStyle);
    if (closeUpFrame) closeUpFrame->SetNormalStyle(closeUpStyle);
    if (personages != nullptr) {
        // Without its personages the investigation cannot be played: it is
        // unloaded, so that it is not taken for a loaded one.
        if (!personages->CreatePersonages(definition, gui, rooms)) {
            a_log("CInvestigation::AfterLoadInit(). Cannot create the personages of investigation '%s'.", name.c_str());
            Delete();
            return;
        }
        personages->LoadRoomAI(folder + "GlobalMap.AI/", kGlobalMapRoom);
        personages->LoadInvestigationAI(folder, name);
    }
    if (rooms != nullptr) rooms->AfterLoadInitForInvRooms(folder);
    globalMap = optionalRoom(rooms, kGlobalMapRoom);
    evidenceBox = optionalRoom(rooms, kEvidenceBoxRoom);
    invCardsRoom = optionalRoom(rooms, kInvCardsRoom);
    if (res != nullptr && res->GetSoundManager() != nullptr)
        res->GetSoundManager()->SetVolumeAll(Profile::Current.soundVolume);
    dialogShowSound = optionalSound(res, "dialog_show");
    zoomInSound = optionalSound(res, "closeup_zoomin");
    zoomOutSound = optionalSound(res, "closeup_zoomout");
    state = STATE_LOADED;
}

void CInvestigation::Reset(bool nextInvestigation) {
    if (gui == nullptr || state == STATE_NEW || state == STATE_INITIALISED || state == STATE_LISTS_QUEUED) return;
    // The case's draws (the personages' lists here, each room's as the
    // rooms manager resets it) follow from the run's seed and the case
    // alone: a case started anew after a refused continue is dealt as a
    // fresh start of it.
    a_seedFor(name);
    currentRoom = nullptr;
    locationName.clear();
    closeUpStack.clear();
    // The cheat list points into the rooms, which a reset or a reload may
    // replace.
    listedItems.clear();
    listedRoom = nullptr;
    gui->CloseAll();
    gui->GetMessage().Reset();
    if (personages != nullptr) personages->Reset(nextInvestigation);
    if (rooms != nullptr) rooms->ResetInvestigationRooms(folder);
    if (auto* cards = dynamic_cast<CInvCards*>(invCardsRoom)) cards->Reset(nextInvestigation, name);
    // The tutorial and the tips' counts start over for a new game and carry
    // on to the next investigation.
    gui->GetTipManager().Reset(!nextInvestigation);
    if (!nextInvestigation) tipEvents.Reset();
    if (rooms != nullptr) {
        for (rooms->Begin(); !rooms->IsEnd(); rooms->Next()) {
            CRoomBase* room = rooms->GetCurrentRoom();
            if (room == nullptr || room->GetClassName() == CGlobalMap::GetClassStaticName()) continue;
            // Signed: a room wider than the game window stands left of it.
            const int width = room->GetWidth(), height = room->GetHeight();
            const int x = gameWindow.x + (static_cast<int>(gameWindow.w) - width) / 2;
            const int y = gameWindow.y + (static_cast<int>(gameWindow.h) - height) / 2;
            const aRect area(static_cast<short>(x), static_cast<short>(y), static_cast<unsigned short>(width),
                             static_cast<unsigned short>(height));
            room->SetScrCoord(D3DXVECTOR2(static_cast<float>(x), static_cast<float>(y)), &area);
        }
    }
    events.Reset();
    gui->CloseAllWithoutGamePanel();
    gui->GetPanel().Reset();
    gui->GetPanel().Enable(true);
    gui->GetPanel().SetHintsCount(5);
    if (personages != nullptr && !personages->GetActivePersonages().empty())
        SelectPersonage(personages->GetActivePersonages().front());
    if (aInputServer* input = aInputServer::GetInstance(); input != nullptr && !input->isCursorShowed())
        input->showMouseCursor();
    // Without music of its own the investigation fades out what was playing.
    if (aMusicManager* musicManager = res != nullptr ? res->GetMusicManager() : nullptr)
        musicManager->ChangeCurrentMusic(music, Profile::Current.musicVolume, true, true, "");
    pickedItem = shownExhibit = nullptr;
    previousState = static_cast<STATE>(-1);
    state = STATE_RESET;
}

void CInvestigation::SelectPersonage(const std::string& name) {
    if (personages == nullptr || gui == nullptr) return;
    const auto& active = personages->GetActivePersonages();
    if (std::find(active.begin(), active.end(), name) == active.end()) {
        a_log("CInvestigation:SelectPersonage: not find '%s' in active personages list!", name.c_str());
        return;
    }
    personages->SetCurrent(name);
    CPersonage* current = personages->GetCurrent();
    if (current == nullptr) return;
    gui->GetPanel().SetPersonage(name);
    gui->GetPanel().SetInventory(&current->GetInventory());
    gui->GetMessage().SetPersonageIcon(name);
    gui->GetPanel().SetInvestigationTask(current->GetInvestigationTask(), &current->GetMustFindEvidences(), this->name);
}

void CInvestigation::Entry() {
    if (state != STATE_RESET || gui == nullptr) return;
    closeUpStack.clear();
    CDialogRorAzirPanel& panel = gui->GetPanel();
    if (!panel.IsShow()) panel.Show();
    panel.EnableEvidencesButton(evidenceBox != nullptr);
    panel.EnableCluesButton(invCardsRoom != nullptr);
    panel.EnableMapButton(globalMap != nullptr);
    if (startRoom.empty()) {
        if (globalMap != nullptr)
            EntryToMap();
        else
            a_log("CInvestigation::Entry(). Not exist map and not define start room!");
    } else if (CRoomBase* room = optionalRoom(rooms, startRoom)) {
        currentRoom = room;
        currentRoom->Entry(name, nullptr);
        OnEnterToRoom();
        state = STATE_ROOM_PLAY;
    } else {
        a_log("CInvestigation::Entry(). Not find start room '%s'.", startRoom.c_str());
    }
    // Events whose conditions hold from the start fire at once.
    if (state != STATE_RESET) CheckEvents();
}

void CInvestigation::Exit() {
    if (state == STATE_NEW || state == STATE_INITIALISED || state == STATE_LISTS_QUEUED) return;
    if (currentRoom != nullptr) currentRoom->Exit();
    currentRoom = nullptr;
    // Only the investigation's own music: another may have replaced it.
    if (aMusicManager* musicManager = res != nullptr ? res->GetMusicManager() : nullptr) {
        std::string group;
        if (!music.empty() && musicManager->GetCurrentMusicName(group) == music) musicManager->StopCurrentMusic(true);
    }
    state = STATE_LOADED;
}

void CInvestigation::Delete() {
    if (state == STATE_NEW || state == STATE_INITIALISED) return;
    Exit();
    listedItems.clear();
    listedRoom = nullptr;
    if (rooms != nullptr) rooms->DeleteInvestigationRooms(folder);
    if (personages != nullptr) personages->Delete();
    if (gui != nullptr) gui->GetPanel().ResetAllTasks();
    aLocaleServer* locale = res != nullptr ? res->GetLocaleServer() : nullptr;
    if (locale != nullptr) {
        if (fileExists(kCommonText)) locale->delLocaleFile(kCommonText, name);
        if (!localeFile.empty()) locale->delLocaleFile(localeFile, name);
    }
    events.ClearEvents();
    closeUpStack.clear();
    currentRoom = nullptr;
    // Where the unloaded investigation was played means nothing now.
    previousState = static_cast<STATE>(-1);
    locationName.clear();
    // The investigation's rooms and sounds go with it.
    globalMap = evidenceBox = invCardsRoom = nullptr;
    pickedItem = identifiedItem = shownExhibit = nullptr;
    invCardImage.reset();
    dialogShowSound = zoomInSound = zoomOutSound = nullptr;
    name.clear();
    music.clear();
    state = STATE_INITIALISED;
}
