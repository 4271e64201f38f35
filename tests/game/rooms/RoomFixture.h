/*
 * Builds rooms of a small investigation on disk at test time and loads them through a
 * CRoomsManager. The personage list, the played personage and the room GUI are overrides that note
 * each call and answer from public fields the test sets. A test writes each room with writeRoom
 * and then calls load with the rooms list. load makes a new manager wired to personages and gui,
 * adds the investigation's rooms, drains the resource queue and only then runs the after-load
 * step. room fetches a built room by name.
 */
#pragma once

// Rooms of a small investigation written at test time, read by a rooms
// manager and loaded through the resource manager's queue: the folder
// "inv/" holds the investigation (assign "investigations"), "lang/" its
// texts (assign "language"). The personages and the message box are
// stand-ins that keep what the rooms ask of them.

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomBase.h"
#include "game/rooms/CRoomGui.h"
#include "game/rooms/CRoomPersonage.h"
#include "game/rooms/CRoomPersonages.h"
#include "game/rooms/CRoomsManager.h"
#include "game/rooms/PanelStandIn.h"
#include "game/scene/SceneFixture.h"
#include "game/settings/CGameIni.h"
#include "vorn/audio/AudioTestSupport.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/file/aFileServer.h"
#include "vorn/kernel/aRect.h"

namespace rooms_test {

class PersonagesStandIn : public CRoomPersonages {
public:
    CInventory* GetPersonageInventory(const std::string& name) override {
        const auto found = inventories.find(name);
        // A name with no entry gives nullptr; find is used, so no entry is inserted.
        return found == inventories.end() ? nullptr : found->second;
    }
    void EnterCurrentToRoom(const std::string& room) override { entered.push_back(room); }
    // The answer depends on how many entries there are: after exactly one EnterCurrentToRoom it is
    // "first_line", and before any entry or after two or more it is "entry_line".
    std::string GetCurrentSayAtEnterRoom() override { return entered.size() == 1 ? "first_line" : "entry_line"; }
    CInventory* GetCurrentInventory() override { return current; }
    CRoomPersonage* GetCurrentPersonage() override { return currentPersonage; }

    std::map<std::string, CInventory*> inventories;
    CInventory* current = nullptr;
    CRoomPersonage* currentPersonage = nullptr;
    std::vector<std::string> entered;
};

// The played personage as a room asks it: the answers come from a table of
// item lines that the test fills, and what the personage is told is noted
// ("pick:Cup", "click:Lamp", "use:Key>Door", "badUse:Safe", "about:Vase").
class PersonageStandIn : public CRoomPersonage {
public:
    // These are per-item answers. An item missing from the table answers as a default Lines: false
    // flags, empty texts and a default-made useTo key.
    struct Lines {
        bool pick = false;
        bool useOnClick = false;
        std::string badUse;
        std::string about;
        std::string clickUse;
        std::string successApply;
        Key useTo;
    };

    const std::string& GetName() const override { return name; }
    // The focus changes even for an item the table lacks. The result only tells whether the table
    // has that item, and later questions then get the default answers.
    bool SetFocusToItem(const std::string& item) override {
        focus = item;
        return lines.count(item) != 0;
    }
    bool IsBeCanPickFocusedItem() override { return of(focus).pick; }
    bool IsBeCanUseFocusedItemOnClick() const override { return of(focus).useOnClick; }
    std::string GetSayAtBadUseItem() override {
        // The call is noted before the answer is looked up, so it is counted even when the line is
        // empty.
        told.push_back("badUse:" + focus);
        return of(focus).badUse;
    }
    std::string GetThinkAboutItem() override {
        told.push_back("about:" + focus);
        return of(focus).about;
    }
    std::string GetSayAtClickUse() const override { return of(focus).clickUse; }
    // This overload looks the item up by key.second and ignores focus.
    std::string GetSayAtClickUse(const Key& key) const override { return of(key.second).clickUse; }
    std::string GetSayAtSuccessApplyItem(const std::string& item) const override { return of(item).successApply; }
    Key GetWhatUseToItem(const std::string& item) const override { return of(item).useTo; }
    void SetNewItemInfo(const Key& key, const std::string& type, const std::string& value) override {
        told.push_back("info:" + key.first + ":" + key.second + ":" + type + "=" + value);
    }
    void SetNewRoomInfo(const Key& key, const std::string& type, const std::string& value) override {
        // Only key.first goes into the note; the second half of the key is dropped.
        told.push_back("roomInfo:" + key.first + ":" + type + "=" + value);
    }
    void OnPickFocusedItem() override { told.push_back("pick:" + focus); }
    void OnOneClickUseFocusedItem() override { told.push_back("click:" + focus); }
    void OnUseInventoryItemToFocusedItem(const std::string& item) override {
        told.push_back("use:" + item + ">" + focus);
    }
    void EnterToRoom(const std::string& room) override { told.push_back("enter:" + room); }
    std::string GetRoomTask() override { return "task"; }
    std::vector<CFindItemsGroup>& GetMustFindItemsInRoom() override { return findList; }
    CInventory& GetInventory() override { return inventory; }

    // How often the personage was told that.
    size_t count(const std::string& entry) const {
        size_t n = 0;
        for (const std::string& t : told) n += t == entry ? 1 : 0;
        return n;
    }
    const Lines& of(const std::string& item) const {
        static const Lines none;
        const auto found = lines.find(item);
        return found == lines.end() ? none : found->second;
    }

    std::string name = "Alice";
    std::map<std::string, Lines> lines;
    std::string focus;
    std::vector<std::string> told;
    std::vector<CFindItemsGroup> findList;
    CInventory inventory;
};

// Notes what the room shows, switches and flashes. Panel and message hit tests are answered from
// rectangles the test sets.
class GuiStandIn : public CRoomGui {
public:
    void ShowMessage(const std::string& textKey, const std::string& group, bool withTimer) override {
        // For example, ShowMessage("hello", "Hall", false) notes "Hall:hello (untimed)"; a timed
        // message gets no suffix.
        messages.push_back(group + ":" + textKey + (withTimer ? "" : " (untimed)"));
    }
    void EnablePanel(bool enable) override { panelEnabled = enable; }
    bool IsPanelEnabled() override { return panelEnabled; }
    void SetRoomTask(const std::string& textKey, const std::vector<CFindItemsGroup>* list,
                     const std::string& group) override {
        roomTask = group + ":" + textKey;
        // Only the pointer is kept, not a copy, so the list must outlive any read of roomTaskList.
        roomTaskList = list;
    }
    bool IsMouseOverPanel(int x, int y) override { return panelArea.isPointInRect(static_cast<short>(x), static_cast<short>(y)); }
    bool IsMouseOverMessage(int x, int y) override { return messageArea.isPointInRect(static_cast<short>(x), static_cast<short>(y)); }
    void EnableMapButton(bool enable) override { buttons["Map"] = enable; }
    void EnableBackButton(bool enable) override { buttons["Back"] = enable; }
    void EnableCluesButton(bool enable) override { buttons["Clues"] = enable; }
    void EnableEvidencesButton(bool enable) override { buttons["Evidences"] = enable; }
    void SetFlashEvidencesButton(bool flash) override {
        // The flag follows every call, but the counter grows only when flashing is turned on, so
        // turning it off twice adds nothing.
        flashEvidences = flash;
        if (flash) ++evidenceFlashes;
    }
    void SetFlashInvCardsButton(bool flash) override {
        flashClues = flash;
        if (flash) ++clueFlashes;
    }
    bool CheckOneCanShowHint(int, int) override { return hintMayShow; }
    void ShowHint(int x, int y, int width, const std::string& key, const std::string& group) override {
        // For example, ShowHint(10, 20, 100, "k", "g") notes "g:k@10,20 w100".
        hints.push_back(group + ":" + key + "@" + std::to_string(x) + "," + std::to_string(y) + " w" +
                        std::to_string(width));
    }
    void CloseHint() override { ++hintCloses; }

    std::vector<std::string> messages;
    bool panelEnabled = true;
    std::string roomTask;
    const std::vector<CFindItemsGroup>* roomTaskList = nullptr;
    aRect panelArea{0, 0, 0, 0};
    aRect messageArea{0, 0, 0, 0};
    // The panel buttons as last switched ("Map", "Back", "Clues",
    // "Evidences"); absent while never switched.
    std::map<std::string, bool> buttons;
    bool flashEvidences = false;
    bool flashClues = false;
    int evidenceFlashes = 0;
    int clueFlashes = 0;
    bool hintMayShow = false;
    std::vector<std::string> hints;
    int hintCloses = 0;
};

class RoomsTest : public scene_test::SceneTest {
protected:
    void SetUp() override {
        // The scene fixture is set up first, because the steps below use its folder dir and its
        // resource manager res.
        SceneTest::SetUp();
        // With these assigns, "investigations:" and "language:" paths resolve into the test's inv/
        // and lang/ folders.
        aFileServer::instance()->setAssign("investigations", dir / "inv/");
        aFileServer::instance()->setAssign("language", dir / "lang/");
        dir.write("Game.ini", "[Graphics]\nHiColor = 0\n[Other]\nLanguage = English\nSplashScrEnabled = 0\n");
        ini.ReadFromFile(dir / "Game.ini");
        vorn_test::makeDirs(dir / "inv/_SharedRooms");
        log.clear();
    }
    void TearDown() override {
        // The rooms manager is destroyed before the scene fixture tears down, while everything it
        // was built with still exists.
        rooms.reset();
        SceneTest::TearDown();
    }

    // A sound group in `folder` (below the test's folder): each name a short
    // plain sound, listed and queued for loading.
    void addSounds(const std::string& folder, std::span<const char* const> names) {
        // Each sound is a mono 44100 Hz wave listed as "name.wav 1". AddListToTask only queues the
        // list under the empty group, so nothing is loaded until runQueue.
        vorn_test::makeDirs(dir / folder);
        std::string list;
        for (const char* name : names) {
            vorn_test::writeWav(dir / (folder + "/" + name + ".wav"), 44100, 1,
                                vorn_test::constantFrames(1000, 8192));
            list += std::string(name) + ".wav 1\n";
        }
        dir.write(folder + "/_sounds.list", list);
        res->GetSoundManager()->AddListToTask(dir / (folder + "/_sounds.list"), "");
    }

    // A room folder: room.ini, the objects and items, and an image list
    // with a plain background of that size (none when the width is 0).
    void writeRoom(const std::string& name, const std::string& roomIni, int width = 64, int height = 48,
                   const std::string& objects = "", const std::string& items = "",
                   const std::string& imagesFolder = "") {
        const std::string folder = "inv/" + name + "/";
        dir.write(folder + "room.ini", roomIni);
        dir.write(folder + "objects.ini", objects);
        dir.write(folder + "items.ini", items);
        // An imagesFolder, relative to the test folder, puts the images elsewhere; for example,
        // "inv/Other/" gives "inv/Other/Images/".
        const std::string images = (imagesFolder.empty() ? folder : imagesFolder) + "Images/";
        vorn_test::makeDirs(dir / images);
        // The background is drawn by ImageMagick's convert, which must be on the path. A width of
        // 0 writes an empty image list instead.
        if (width > 0) {
            vorn_test::run(dir / images, "convert -size " + std::to_string(width) + "x" + std::to_string(height) +
                                             " xc:'#336699' PNG32:background.png");
            dir.write(images + "_images.list", "background.png 8888 8888\n");
        } else {
            dir.write(images + "_images.list", "");
        }
    }
    // The investigation's rooms list, then every listed room made, queued,
    // loaded and built.
    void load(const std::string& list, const std::string& shared = "") {
        // Both lists are rewritten on every call; an empty shared list gives no shared rooms.
        dir.write("inv/_rooms.list", list);
        dir.write("inv/_SharedRooms/_rooms.list", shared);
        // A new manager replaces any earlier one, together with its rooms. It gets the personages
        // and the GUI before any rooms are added.
        rooms = std::make_unique<CRoomsManager>();
        rooms->OneTimeInit(&personages, &gui);
        rooms->AddInvestigationRooms("investigations:", "Case");
        // The queue must be drained before the after-load step, which builds the rooms from the
        // loaded resources.
        runQueue();
        rooms->AfterLoadInitForInvRooms("investigations:");
    }
    void runQueue() {
        // The loop runs at most 1000 steps, so a stalled queue fails the assertion instead of
        // hanging. Because this is a gtest ASSERT inside a helper, it ends only runQueue, not the
        // calling test.
        res->LoadResourcesInit();
        for (int i = 0; i < 1000 && !res->IsResourcesLoaded(); ++i) res->LoadNext();
        ASSERT_TRUE(res->IsResourcesLoaded());
        // As the game does before it queues the next load.
        res->ClearLoadingLists();
    }
    CRoomBase& room(const std::string& name) {
        // An unknown name throws instead of returning null, so the failure names the room.
        CRoomBase* found = rooms->GetRoom(name);
        if (found == nullptr) throw std::runtime_error("no room " + name);
        return *found;
    }

    CGameIni ini;
    PersonagesStandIn personages;
    GuiStandIn gui;
    // Members are destroyed in reverse order, so rooms goes before gui and personages, whose
    // addresses the manager was given.
    std::unique_ptr<CRoomsManager> rooms;
};

// A room.ini of the base class with further keys of its "Room" section.
inline std::string roomIni(const std::string& keys = "") { return "[Room]\nClass = RoomBase\n" + keys; }

}  // namespace rooms_test
