/*
 * Runs one room of the scene: its climb through build states, its frame and clicks, the picks of
 * its items, its hints, its drawing and its saved record. The states come in order: OneTimeInit
 * wires the room, CreateResLoadingLists queues its resource lists under the room's name,
 * AfterLoadInit builds it once they are loaded, Reset lays it out and Entry starts play; Exit
 * returns it to the reset state and DeleteRes to the wired one. In play, FrameMove reads the mouse
 * and turns a click into a pick, a use on click or an item applied from the cursor. A pick either
 * flies out of the scene or waits in kPicked until PutPickedItemToInventory hands it to the
 * evidence box, the cards room or the personage's inventory. Questions such as
 * IsBeCanPickFocusedItem concern the personage's focused item, so the code focuses each item
 * before asking them.
 */
#include "game/rooms/CRoomBase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <utility>
#include <vector>

#include "device/D3DXCOLOR.h"
#include "game/resources/CAnimManager.h"
#include "game/resources/CParticleManager.h"
#include "game/resources/CResManager.h"
#include "game/rooms/CEvidenceBox.h"
#include "game/rooms/CInvCards.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomGui.h"
#include "game/rooms/CRoomPersonage.h"
#include "game/rooms/CRoomPersonages.h"
#include "game/rooms/CRoomsManager.h"
#include "game/save/SaveLoadSystem.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyItemDoor.h"
#include "game/scene/CSpyItemZoomRoom.h"
#include "game/settings/CGameIni.h"
#include "game/tasks/CFindItemsGroup.h"
#include "vorn/audio/aAmbientSoundSystem.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/file/aFileServer.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gfx/aImage.h"
#include "vorn/gfx/aImageManager.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aLog.h"
#include "vorn/kernel/a_random.h"
#include "vorn/locale/aLocaleServer.h"

namespace {

// Every optional list and text file is checked through this before it is queued or dropped. With
// no file server, each file counts as absent, and only the unconditional image list is still
// handled.
bool fileExists(const std::string& name) {
    const aFileServer* files = aFileServer::instance();
    return files != nullptr && files->fileExists(name, true);
}

// A number in its shortest form, for the reasons a record is refused.
std::string numberText(float value) {
    // %g gives at most six significant digits and an exponent, so 32 characters hold any float,
    // infinities and NaN included.
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// For example, 1.5 and -2 give "(1.5, -2)".
std::string pairText(float x, float y) { return "(" + numberText(x) + ", " + numberText(y) + ")"; }

// The smallest zoom SetZoom gives and the largest a saved game may bring.
constexpr float kMinZoom = 0.01f;
// ReadRecord refuses a saved zoom outside kMinZoom to kMaxZoom, and SetZoom raises any smaller
// zoom to kMinZoom.
constexpr float kMaxZoom = 100.0f;
// A saved screen position fits the room rectangle's coordinates.
constexpr float kMinCoordinate = -32768.0f;
// These are the bounds of a short, the type that SetScrCoord casts the position to when it builds
// the room rectangle.
constexpr float kMaxCoordinate = 32767.0f;

}  // namespace

// The three flags are read into locals first, so a record cut short leaves the room's flags as
// they were. The order has to match SaveSelf.
void CRoomPropertys::LoadSelf(SaveLoadSystem*, SaveReader& in) {
    bool first = false, inventory = false, solve = false;
    if (!GetValue(in, first) || !GetValue(in, inventory) || !GetValue(in, solve)) return;
    m_firstFlag = first;
    m_inventoryEnabled = inventory;
    m_solveButtonEnabled = solve;
}

// The order here (first flag, inventory, solve button) is the one LoadSelf and
// CRoomBase::ReadRecord read back.
void CRoomPropertys::SaveSelf(SaveLoadSystem*, SaveWriter& out) {
    PutValue(out, m_firstFlag);
    PutValue(out, m_inventoryEnabled);
    PutValue(out, m_solveButtonEnabled);
}

CRoomBase::CRoomBase() = default;

// Releases the room's resource registrations; DeleteRes does nothing for a room that was never
// queued.
CRoomBase::~CRoomBase() { DeleteRes(); }

// Reads the fields in the order SaveSelf writes them into a local Record and moves it into record
// only when every value has been read and checked, so record is left untouched on failure. The
// checks after reading fail the reader with a reason that begins with the room's name.
bool CRoomBase::ReadRecord(SaveReader& in, const std::string& roomName, Record& record) {
    Record read;
    // The properties' own LoadSelf returns nothing, so a failure shows only as the reader's failed
    // flag.
    read.properties.LoadSelf(nullptr, in);
    if (in.failed()) return false;
    if (!(GetValue(in, read.state) && GetValue(in, read.position) && GetValue(in, read.zoom) &&
          GetValue(in, read.rect) && GetValue(in, read.cursorInside) && GetValue(in, read.cursorOutside) &&
          GetValue(in, read.cursorItem) && GetValue(in, read.entryItem) && GetValue(in, read.hintItem) &&
          GetValue(in, read.hintTime) && GetListValues(in, read.shownHints)))
        return false;
    // A flight is a time and a name: at least 5 bytes.
    uint32_t flights = 0;
    // The least size of one flight goes with the count, four bytes of time and at least one of
    // name, so that getCount can weigh the count before the reserve below allocates for it.
    if (!in.getCount(flights, 4 + 1)) return false;
    read.flights.reserve(flights);
    for (uint32_t i = 0; i < flights; ++i) {
        float time = 0;
        std::string name;
        if (!GetValue(in, time) || !GetValue(in, name)) return false;
        read.flights.emplace_back(time, std::move(name));
    }
    // The prefix of every reason below, for example "room 'Hall': ".
    const std::string room = "room '" + roomName + "': ";
    // Past kPlaying there is no room state, so the cast in LoadSelf would give a value the STATE
    // enum does not name.
    if (read.state > kPlaying) {
        in.fail(room + "state " + std::to_string(read.state) + " is not a room state (0 to 9)");
        return false;
    }
    // Only a reset room is saved: a room put back before its build takes no
    // Entry and would stay dead.
    if (read.state < kReset) {
        in.fail(room + "state " + std::to_string(read.state) +
                " is that of a room not yet built (a saved room is 4 to 9)");
        return false;
    }
    // The size and the rectangle are made from the zoom and the position as
    // integers at every frame: a value an integer cannot hold is undefined.
    const auto usableZoom = [](float z) { return std::isfinite(z) && z >= kMinZoom && z <= kMaxZoom; };
    // For example, a zoom of (0, 1) is refused because 0 is under 0.01, and a NaN fails isfinite
    // before any comparison is made.
    if (!usableZoom(read.zoom.x) || !usableZoom(read.zoom.y)) {
        in.fail(room + "zoom " + pairText(read.zoom.x, read.zoom.y) + " is not a zoom (" + numberText(kMinZoom) +
                " to " + numberText(kMaxZoom) + ")");
        return false;
    }
    const auto usableCoordinate = [](float c) {
        return std::isfinite(c) && c >= kMinCoordinate && c <= kMaxCoordinate;
    };
    // A position outside the short range, or not finite, would wrap when SetScrCoord casts it for
    // the room rectangle.
    if (!usableCoordinate(read.position.x) || !usableCoordinate(read.position.y)) {
        in.fail(room + "position " + pairText(read.position.x, read.position.y) + " is not a screen position");
        return false;
    }
    // Each flight ends in a pick: an item flying twice would be picked twice.
    std::set<std::string> flying;
    // std::set::insert reports false in its second member for a name it already holds, which marks
    // the second flight of that item.
    for (const auto& flight : read.flights)
        if (!flying.insert(flight.second).second) {
            in.fail(room + "item '" + flight.second + "' flies twice");
            return false;
        }
    // Only now does the caller's record change.
    record = std::move(read);
    return true;
}

// Copies a checked record into the room. Items are found by name again, since pointers are not
// stored. Nothing changes when ReadRecord refuses the record.
void CRoomBase::LoadSelf(SaveLoadSystem*, SaveReader& in) {
    Record record;
    if (!ReadRecord(in, m_name, record)) return;
    m_properties.m_firstFlag = record.properties.m_firstFlag;
    m_properties.m_inventoryEnabled = record.properties.m_inventoryEnabled;
    m_properties.m_solveButtonEnabled = record.properties.m_solveButtonEnabled;
    m_state = static_cast<STATE>(record.state);
    m_position = record.position;
    m_zoom = record.zoom;
    m_rect = record.rect;
    m_cursorInside = record.cursorInside;
    m_cursorOutside = record.cursorOutside;
    // The cursor and entry items may belong to any room.
    const auto byFullName = [this](const std::string& fullName) -> CSpyItem* {
        // An empty name means no item. Any other name is looked up across the rooms by its full
        // name and may still come back null.
        return fullName.empty() || m_rooms == nullptr ? nullptr : m_rooms->GetItemFromRoom(fullName);
    };
    m_cursorItem = byFullName(record.cursorItem);
    m_entryItem = byFullName(record.entryItem);
    // The hint item is always one of this room's own items, saved by its own name, so it is looked
    // up in this room's item manager.
    m_hintItem = record.hintItem.empty() ? nullptr : m_items.GetItem(record.hintItem);
    // A time that is not a number would keep the hint, and the Hints button
    // off, for good.
    m_hintTime = std::isfinite(record.hintTime) && record.hintTime >= 0 ? record.hintTime : 0;
    // A room restored during play is not entered again here, so its personage, its hint candidates
    // and its ambient sound are set up directly.
    if (IsWorkState()) {
        m_personage = m_personages != nullptr ? m_personages->GetCurrentPersonage() : nullptr;
        GenItemsListForHints();
        if (m_ambient) m_ambient->Play();
    }
    m_shownHints = std::move(record.shownHints);
    m_pickedISpy.clear();
    // Flights whose item this room no longer has are dropped. A time below the start is raised to
    // it: a saved 0.5 becomes 1.0, while a saved 2.4 is kept and its fade carries on.
    for (const auto& [time, name] : record.flights) {
        CSpyItem* item = m_items.GetItem(name);
        if (item == nullptr) continue;
        // A flight that never reaches its end would keep the item hidden for
        // good: it starts over instead.
        constexpr float kFlightStart = 1.0f;
        const float usable = std::isfinite(time) && time >= kFlightStart ? time : kFlightStart;
        m_pickedISpy.push_back(CPickedISpy{item, usable});
    }
}

// Writes the fields in the order ReadRecord reads them. The cursor and entry items may come from
// other rooms and go by full name; the hint item and the flying items are this room's own and go
// by their own names.
void CRoomBase::SaveSelf(SaveLoadSystem* system, SaveWriter& out) {
    m_properties.SaveSelf(system, out);
    PutValue(out, m_state);
    PutValue(out, m_position);
    PutValue(out, m_zoom);
    PutValue(out, m_rect);
    PutValue(out, m_cursorInside);
    PutValue(out, m_cursorOutside);
    PutValue(out, m_cursorItem != nullptr ? m_cursorItem->GetFullName() : std::string());
    PutValue(out, m_entryItem != nullptr ? m_entryItem->GetFullName() : std::string());
    PutValue(out, m_hintItem != nullptr ? m_hintItem->GetName() : std::string());
    PutValue(out, m_hintTime);
    PutListValues(out, m_shownHints);
    // The flight count is written as a 32-bit unsigned value, the form getCount reads back.
    PutValue(out, static_cast<uint32_t>(m_pickedISpy.size()));
    for (const CPickedISpy& flight : m_pickedISpy) {
        PutValue(out, flight.time);
        PutValue(out, flight.item->GetName());
    }
}

// The room's item manager is its own entity in the save system and is stored through it, not
// inside this record.
void CRoomBase::SaveChildren(SaveLoadSystem* system) { system->SaveEntity(&m_items); }

void CRoomBase::LoadChildren(SaveLoadSystem* system) { system->LoadEntity(&m_items); }

// Works only from the constructed state, so a second call is ignored. It keeps the rooms manager,
// the personages and the GUI, and takes the resource manager singleton that every later stage
// needs.
void CRoomBase::OneTimeInit(CRoomsManager* rooms, CRoomPersonages* personages, CRoomGui* gui) {
    if (m_state != kConstructed) return;
    m_rooms = rooms;
    m_personages = personages;
    m_gui = gui;
    m_res = CResManager::getSingletonPtr();
    m_state = kWired;
}

// Refused before OneTimeInit. It calls DeleteRes first, so a room queued again drops its earlier
// registrations before it registers new ones. It ends in the queued state, which is the one
// AfterLoadInit waits for.
void CRoomBase::CreateResLoadingLists(std::string path, const std::string& name, const aOptionsFile& settings,
                                      const std::string& localePath) {
    if (m_state == kConstructed) return;
    DeleteRes();
    m_folder = std::move(path);
    m_name = name;
    m_settings = settings;
    // For example, the class name followed by " : Hall" for a room named Hall.
    SetEntityName(GetClassName() + " : " + name);

    // A room is shared only when a rooms manager exists and reports it; every shared path below
    // stays empty otherwise.
    m_shared = m_rooms != nullptr && m_rooms->CheckExistRoomInShared(name);
    m_sharedFolder = m_shared ? m_rooms->GetPathToSharedRoom(name) : "";
    const std::string sharedLocale = m_shared ? m_rooms->GetExternalLocalePathForSharedRoom(name) : "";

    const CGameIni* ini = CGameIni::getSingletonPtr();
    // The room keeps its texts in its own Locale folder only when its InternalLanguage key equals
    // the game's language. Without the game ini it uses the external locale path.
    m_internalLanguage = m_settings.isKeyExist("Room", "InternalLanguage") && ini != nullptr &&
                         m_settings.get("Room", "InternalLanguage") == ini->GetLanguage();

    // The room text always comes from the room's own folders; a shared
    // room's other texts and localized pictures from the shared ones.
    if (m_internalLanguage) {
        m_roomTextFile = m_folder + "Locale/room.txt";
        const std::string base = m_shared ? m_sharedFolder : m_folder;
        m_sharedRoomTextFile = m_shared ? m_sharedFolder + "Locale/room.txt" : "";
        m_itemsTextFile = base + "Locale/items.txt";
        m_localizedImageList = base + "Locale/_images.list";
    } else {
        m_roomTextFile = localePath + "room.txt";
        const std::string base = m_shared ? sharedLocale : localePath;
        m_sharedRoomTextFile = m_shared ? sharedLocale + "room.txt" : "";
        m_itemsTextFile = base + "items.txt";
        m_localizedImageList = base + "_images.list";
    }

    // Pictures, particles, sounds, animations and ambience of a shared room all come from the
    // shared folder.
    const std::string source = m_shared ? m_sharedFolder : m_folder;
    m_imageList = source + "Images/_images.list";
    m_particleList = source + "Particles/_particles.list";
    m_soundList = source + "Sounds/_sounds.list";
    m_animationFile = source + "animations.ini";
    m_ambientFile = source + "Sounds/ambient.ini";

    // Every list is registered under the room's name, so DeleteRes can remove exactly these
    // entries. Only the main image list is queued without an existence check, and DeleteRes drops
    // it the same way.
    if (m_res != nullptr) {
        m_res->GetImageManager()->AddListToTask(m_imageList, m_name);
        if (fileExists(m_localizedImageList)) m_res->GetImageManager()->AddListToTask(m_localizedImageList, m_name);
        if (fileExists(m_animationFile)) m_res->GetAnimManager()->AddAnimToTask(m_animationFile, m_name);
        if (fileExists(m_particleList)) m_res->GetParticleManager()->AddListToTask(m_particleList, m_name);
        if (fileExists(m_soundList)) m_res->GetSoundManager()->AddListToTask(m_soundList, m_name);
        aLocaleServer* locale = m_res->GetLocaleServer();
        if (fileExists(localeRoomCommonTxtFile)) locale->addLocaleFile(localeRoomCommonTxtFile, m_name);
        if (m_shared && fileExists(m_sharedRoomTextFile)) locale->addLocaleFile(m_sharedRoomTextFile, m_name);
        if (fileExists(m_roomTextFile)) locale->addLocaleFile(m_roomTextFile, m_name);
        if (fileExists(m_itemsTextFile)) locale->addLocaleFile(m_itemsTextFile, m_name);
    }
    m_state = kQueued;
}

void CRoomBase::AfterLoadInit() {
    // Returns without change until the room is queued and its resources are loaded, so it may be
    // called each frame until then. The prefix opens each Room.ini complaint below.
    if (m_state != kQueued || m_res == nullptr || !m_res->IsResourcesLoaded()) return;
    const std::string prefix = "CRoomBase::AfterLoadInit(). Room '" + m_name + "', error in Room.ini,";

    // The items are created first, because the group and item checks below ask the item manager
    // about them.
    m_items.CreateItems(m_rooms, m_name, m_folder);

    // A room without a background still works: its size is 0 x 0 and no
    // background is drawn.
    aImageManager* images = m_res->GetImageManager();
    m_background = images->IsImageExist("background", m_name) ? images->GetImage("background", m_name) : nullptr;
    // The flag stays set for the life of the room object, so a missing background is logged once
    // however often the room is rebuilt.
    if (m_background == nullptr && !m_backgroundMissingLogged) {
        a_log("CRoomBase::AfterLoadInit(). Room '%s' has no picture \"background\".", m_name.c_str());
        m_backgroundMissingLogged = true;
    }
    // Only the size of the room rectangle changes here; its position is set by SetScrCoord.
    m_rect.w = m_background != nullptr ? m_background->getWidth() : 0;
    m_rect.h = m_background != nullptr ? m_background->getHeight() : 0;

    // Without a Room section the room is still built, with no room-specific sounds, shuffle
    // groups, auto-picks or ambience.
    if (!m_settings.goSectionByName("Room")) {
        m_state = kBuilt;
        return;
    }

    // Only groups the item manager knows are kept, so Reset shuffles known groups alone.
    m_shuffleGroups.clear();
    if (m_settings.isKeyExistInCurrentSection("ShuffleGroups")) {
        std::list<std::string> groups;
        m_settings.getListFromCurrentSection(&groups, "ShuffleGroups");
        for (const std::string& group : groups) {
            if (m_items.GetItemsListFromGroup(group) == nullptr) {
                a_log("%s ShuffleGroups - group '%s' not exist!", prefix.c_str(), group.c_str());
                continue;
            }
            m_shuffleGroups.push_back(group);
        }
    }

    m_autoPickItems.clear();
    // Each entry names a personage and an item, split by ExtractRoomAndItemNames. The items are
    // grouped by personage, and Reset later adds them to that personage's inventory.
    if (m_settings.isKeyExistInCurrentSection("AutoPickItems")) {
        std::list<std::string> entries;
        m_settings.getListFromCurrentSection(&entries, "AutoPickItems");
        for (const std::string& entry : entries) {
            std::string personage, item;
            CRoomItemsFinder::ExtractRoomAndItemNames(entry, personage, item);
            if (personage.empty() || item.empty()) {
                a_log("%s bad syntax in key 'AutoPickItems'!", prefix.c_str());
                continue;
            }
            if (!m_items.IsItemExist(item)) {
                a_log("%s AutoPickItems - not find auto pick item '%s'!", prefix.c_str(), item.c_str());
                continue;
            }
            m_autoPickItems[personage].push_back(item);
        }
    }

    // Any integer other than 0 turns the key on.
    m_everyFullReset = m_settings.isKeyExistInCurrentSection("EveryFullReset") &&
                       m_settings.getIntFromCurrentSection("EveryFullReset") != 0;

    // FindSound reads keys from the current section, which is still Room here. Only the bad click
    // has a room-specific form; the other sounds are common ones taken from the empty group.
    m_entrySound = FindSound(m_settings, "SoundOnEntry");
    m_backSound = FindSound(m_settings, "SoundOnBack");
    m_badClickSound = FindSound(m_settings, "SoundOnBadClick");
    aSoundManager* sounds = m_res->GetSoundManager();
    if (m_badClickSound == nullptr) m_badClickSound = sounds->GetSound("object_click_bad", "");
    m_goodClickSound = sounds->GetSound("object_click_good", "");
    m_questPickSound = sounds->GetSound("pick_quest_item", "");
    m_cursorPickSound = sounds->GetSound("pick_item_on_cursor", "");
    m_clueSound = sounds->GetSound("found_clue", "");
    m_cardSound = sounds->GetSound("found_inv_card", "");
    m_messageSound = sounds->GetSound("message_appear", "");

    const CGameIni* ini = CGameIni::getSingletonPtr();
    // The ambience is built only when the game ini allows it and the room has an ambient file.
    // Entry, Exit and FrameMove drive it only while it exists.
    if (ini != nullptr && ini->IsAmbientEnabled() && fileExists(m_ambientFile))
        m_ambient = std::make_shared<aAmbientSoundSystem>(m_ambientFile, sounds, "Ambient");

    m_state = kBuilt;
}

// Does nothing for a room that was never queued. Otherwise it undoes CreateResLoadingLists with
// the same existence checks and falls back to the wired state, so CreateResLoadingLists and
// AfterLoadInit must both run again before the room can be reset.
void CRoomBase::DeleteRes() {
    if (m_state == kConstructed || m_state == kWired) return;
    m_items.Clear();
    m_shuffleGroups.clear();
    m_autoPickItems.clear();
    if (m_res != nullptr) {
        if (fileExists(m_animationFile)) m_res->GetAnimManager()->DeleteAnim(m_animationFile, m_name);
        if (fileExists(m_particleList)) m_res->GetParticleManager()->DeleteParticles(m_particleList, m_name);
        if (fileExists(m_soundList)) m_res->GetSoundManager()->DeleteSounds(m_soundList, m_name);
        aLocaleServer* locale = m_res->GetLocaleServer();
        if (fileExists(localeRoomCommonTxtFile)) locale->delLocaleFile(localeRoomCommonTxtFile, m_name);
        if (m_shared && fileExists(m_sharedRoomTextFile)) locale->delLocaleFile(m_sharedRoomTextFile, m_name);
        if (fileExists(m_roomTextFile)) locale->delLocaleFile(m_roomTextFile, m_name);
        if (fileExists(m_itemsTextFile)) locale->delLocaleFile(m_itemsTextFile, m_name);
        m_res->GetImageManager()->DeleteImages(m_imageList, m_name);
        if (fileExists(m_localizedImageList)) m_res->GetImageManager()->DeleteImages(m_localizedImageList, m_name);
    }
    m_background = nullptr;
    m_state = kWired;
}

// Looks up a room by a fixed name and downcasts it to the special class; it returns null when the
// room is absent or of another class. The flag belongs to the caller, so each kind of misclassed
// room is logged once.
template <class Special>
Special* CRoomBase::specialRoom(const char* name, const char* role, bool& misclassLogged) const {
    if (m_rooms == nullptr || !m_rooms->IsRoomExist(name)) return nullptr;
    CRoomBase* room = m_rooms->GetRoom(name);
    auto* special = dynamic_cast<Special*>(room);
    // A room of that name and another class has none of the special room's
    // operations: it is left out, and said so, or what would have gone to
    // it (evidence, cards) would vanish without a word.
    if (special == nullptr && room != nullptr && !misclassLogged) {
        a_log("CRoomBase::Reset(). Room '%s' is of class '%s', not '%s': not taken as %s.", name,
              room->GetClassName().c_str(), Special::GetClassStaticName().c_str(), role);
        misclassLogged = true;
    }
    return special;
}

// Refused before the room is built. It lays the room out from scratch: the items are reset, the
// position is (0, 0) and the zoom is 1, the special rooms are looked up, the groups are shuffled,
// the auto-picks are handed out and all hint and pick progress is dropped.
void CRoomBase::Reset() {
    if (m_state == kConstructed || m_state == kWired || m_state == kQueued) return;
    StopAllLoopedSounds();
    m_items.ResetAll();

    m_position = D3DXVECTOR2(0, 0);
    m_zoom = D3DXVECTOR2(1, 1);
    m_cursorItem = nullptr;
    m_shownItem = nullptr;
    m_cursorInside = true;
    m_cursorOutside = true;
    // Entry finds the personage to serve.
    m_personage = nullptr;

    // Both rooms are looked up again at each Reset. A null one simply leaves its part of
    // PutPickedItemToInventory out.
    m_evidenceBox = specialRoom<CEvidenceBox>("Evidence_box", "the evidence box", m_evidenceBoxMisclassLogged);
    m_invCards =
        specialRoom<CInvCards>("_InvestigationCards", "the investigation cards room", m_invCardsMisclassLogged);
    m_entryItem = nullptr;

    // Each item swaps coordinates with a member of its group chosen by a_rand, possibly itself.
    // The set of places never changes, only which item stands on which.
    for (const std::string& group : m_shuffleGroups) {
        CSpyItemManager::ItemList* items = m_items.GetItemsListFromGroup(group);
        if (items == nullptr) continue;
        const unsigned n = static_cast<unsigned>(items->size());
        for (unsigned i = 0; i < n; ++i) {
            const unsigned j = a_rand(n);
            CSpyItem* a = (*items)[i];
            CSpyItem* b = (*items)[j];
            const D3DXVECTOR2 coordA = a->GetCoord();
            a->SetCoord(b->GetCoord());
            b->SetCoord(coordA);
        }
    }

    // A personage that is not found is logged at every Reset. An item the room no longer has is
    // skipped without a word.
    for (const auto& [personage, items] : m_autoPickItems) {
        CInventory* inventory = m_personages != nullptr ? m_personages->GetPersonageInventory(personage) : nullptr;
        if (inventory == nullptr) {
            a_log("CRoomBase::Reset(). AutoPickItems - personage '%s' not exist!", personage.c_str());
            continue;
        }
        for (const std::string& name : items)
            if (CSpyItem* item = m_items.GetItem(name)) inventory->AddItem(item);
    }

    m_shownHints.clear();
    m_hintItem = nullptr;
    m_hintTime = 0;
    // Flights still under way (read from a saved game whose load then
    // failed, say) would land as picks nobody made in the game that starts.
    m_pickedISpy.clear();
    m_pickedItem = nullptr;
    m_state = kReset;
}

// Accepts a reset room or one already in play. The personage is remembered before
// OnChangePersonage so that a Resume with the same personage skips the enter line, while a new
// personage or a fresh entry says it.
void CRoomBase::Entry(const std::string& investigationName, CSpyItem* entryItem) {
    if (m_state != kReset && !IsWorkState()) return;
    if (m_ambient) m_ambient->Play();
    m_investigationName = investigationName;
    m_entryItem = entryItem;
    const CRoomPersonage* played = m_personage;
    OnChangePersonage();
    if (m_personages != nullptr) {
        if (!m_resuming || m_personage != played) ShowMessage(m_personages->GetCurrentSayAtEnterRoom());
        // The current personage's inventory is shown or covered by the room's saved inventory
        // flag.
        if (CInventory* inventory = m_personages->GetCurrentInventory())
            inventory->Enable(m_properties.m_inventoryEnabled);
    }
    // A looping entry sound that is still playing is not started a second time.
    if (m_entrySound != nullptr && !m_entrySound->isPlaying()) m_entrySound->play(false);
    m_state = kPlaying;
}

// The flag is set only for this one Entry call, so the enter line is skipped only when the
// personage is the same.
void CRoomBase::Resume(const std::string& investigationName) {
    m_resuming = true;
    Entry(investigationName, nullptr);
    m_resuming = false;
}

// Only a room in play can be left. Looped sounds stop, the system cursor comes back, the hint ends
// and every flight is finished at once, so that picks made just before leaving still count.
void CRoomBase::Exit() {
    if (!IsWorkState()) return;
    StopAllLoopedSounds();
    if (aInputServer* input = aInputServer::GetInstance(); input != nullptr && !input->isCursorShowed())
        input->showMouseCursor();
    if (m_hintItem != nullptr) {
        m_hintItem->SetFlash(false);
        m_hintItem = nullptr;
    }
    // This may pass through kPicked and back to kPlaying on its way; the reset state is set only
    // after it.
    FinishPickedISpy();
    m_state = kReset;
}

// Empty text ids, which many personage lines can be, show nothing.
void CRoomBase::ShowMessage(const std::string& textId) {
    if (textId.empty() || m_gui == nullptr) return;
    m_gui->ShowMessage(textId, m_name, true);
}

void CRoomBase::StopAllLoopedSounds() {
    if (m_ambient) m_ambient->Stop();
    if (m_entrySound != nullptr && m_entrySound->isPlaying()) m_entrySound->stop();
}

CSpyItem* CRoomBase::GetItem(const std::string& name) { return m_items.GetItem(name); }

// ---- the frame and the click road

CRoomPersonage* CRoomBase::PlayedPersonage() {
    // Logged once until OnChangePersonage finds a personage again and clears the flag.
    if (m_personage == nullptr && !m_noPersonageLogged) {
        a_log("CRoomBase. Room '%s' has no personage to play: it takes no clicks.", m_name.c_str());
        m_noPersonageLogged = true;
    }
    return m_personage;
}

// The order matters. The ambience, a personage switch, the item frames and the staleness of the
// hints come first; then the cursor item follows the mouse; a pause stops here. The flights and
// the hint timer run next, and clicks are handled only in kPlaying with a personage. The returned
// state tells the caller about a door, a zoom or a pick.
CRoomBase::STATE CRoomBase::FrameMove(float dt, bool paused) {
    if (!IsWorkState()) return m_state;
    if (m_ambient) m_ambient->Update(dt);
    // A personage switched from outside is noticed here as a pointer that differs.
    if (m_personages != nullptr && m_personage != m_personages->GetCurrentPersonage()) OnChangePersonage();
    m_items.FrameMoveAll(dt);
    if (m_state == kPlaying && !paused && AreHintCandidatesStale()) GenItemsListForHints();

    int x = 0, y = 0;
    const aInputServer* input = aInputServer::GetInstance();
    if (input != nullptr) input->getMouseCursorPos(x, y);
    const bool inRoom = m_rect.isPointInRect(static_cast<short>(x), static_cast<short>(y));
    // Over the room, the shown item follows the cursor at the stored offset. It is visible only
    // for its own frame so the item manager never draws it. Elsewhere the cursor item moves in its
    // inventory form.
    if (inRoom && m_shownItem != nullptr) {
        m_shownItem->SetCoord(D3DXVECTOR2(static_cast<float>(x), static_cast<float>(y)) + m_cursorOffset);
        m_shownItem->SetVisible(true);
        m_shownItem->FrameMove(dt);
        m_shownItem->SetVisible(false);
    } else if (m_cursorItem != nullptr) {
        m_cursorItem->SetCoord(D3DXVECTOR2(static_cast<float>(x), static_cast<float>(y)));
        m_cursorItem->FrameMoveForInventoryForm(dt);
    }

    if (paused) return m_state;
    FrameMovePickedISpy(dt);
    FrameMoveHint(dt);
    if (m_state != kPlaying || PlayedPersonage() == nullptr) return m_state;
    // An auto-pick can move the room into kPicked or kPickFlight, so the state is checked once
    // more.
    CheckAutoPickItem();
    if (m_state != kPlaying) return m_state;
    // A click over the panel or the message box is theirs, not the room's.
    if (m_gui != nullptr && (m_gui->IsMouseOverMessage(x, y) || m_gui->IsMouseOverPanel(x, y))) return m_state;
    m_mouseOverItem = GetMouseOverItem();
    if (m_cursorItem != nullptr)
        ActionWithItemOnCursor(dt);
    else
        ActionWithoutItemOnCursor(dt);
    return m_state;
}

CSpyItem* CRoomBase::GetMouseOverItem() {
    if (m_state != kPlaying) return nullptr;
    int x = 0, y = 0;
    const aInputServer* input = aInputServer::GetInstance();
    if (input != nullptr) input->getMouseCursorPos(x, y);
    if (!m_rect.isPointInRect(static_cast<short>(x), static_cast<short>(y))) return nullptr;
    // Later items are drawn over earlier ones, so they are hit first.
    for (m_items.End(); !m_items.IsFirstOfMap();) {
        m_items.Prev();
        CSpyItem* item = m_items.GetCurrItem();
        if (item != m_cursorItem && item->IsVisible() && item->IsMouseOver(x, y)) return item;
    }
    return nullptr;
}

namespace {

// Fills x and y with the mouse position and reports whether the first button went down in this
// frame.
bool isClicked(int& x, int& y) {
    const aInputServer* input = aInputServer::GetInstance();
    if (input == nullptr) return false;
    input->getMouseCursorPos(x, y);
    return input->isMouseButtonDownNow(0);
}

void playOnce(aSound* sound) {
    if (sound != nullptr) sound->play(false);
}

// Compares exact class names, so only these two classes count as doors or close-ups here.
bool isDoorOrZoom(const CSpyItem& item) {
    const std::string kind = item.GetClassName();
    return kind == CSpyItemDoor::GetClassStaticName() || kind == CSpyItemZoomRoom::GetClassStaticName();
}

}  // namespace

// With no item under the mouse, a click inside the room only sounds bad. Over an item, a locked
// item gives the bad-use line. Next come a pick to the cursor, then an ordinary pick, then a use
// on click; a click that none of these takes sounds bad.
void CRoomBase::ActionWithoutItemOnCursor(float) {
    int x = 0, y = 0;
    const bool clicked = isClicked(x, y);
    CRoomPersonage* personage = m_personage;
    if (m_mouseOverItem == nullptr) {
        if (clicked && m_rect.isPointInRect(static_cast<short>(x), static_cast<short>(y))) playOnce(m_badClickSound);
        return;
    }
    if (!clicked || personage == nullptr) return;
    CSpyItem* item = m_mouseOverItem;
    personage->SetFocusToItem(item->GetName());
    if (item->IsLocked()) {
        ShowMessage(personage->GetSayAtBadUseItem());
        return;
    }
    if (personage->IsBeCanPickFocusedItem()) {
        // When both picks refuse, the click goes on to be tried as a use.
        if (item->IsPickItemOnCursor() && ActionPickItemOnCursor(item)) return;
        if (ActionPickItem(item, true)) return;
    }
    if (!personage->IsBeCanUseFocusedItemOnClick()) {
        if (!item->IsQuestItem()) ShowMessage(personage->GetThinkAboutItem());
    } else if (ActionOnClickItem()) {
        return;
    }
    // A click that did nothing; not over the sound of a message that has
    // just come up.
    aSound* bad = item->GetSoundOnBadClickUse() != nullptr ? item->GetSoundOnBadClickUse() : m_badClickSound;
    if (m_messageSound == nullptr || !m_messageSound->isPlaying()) playOnce(bad);
}

// The bad sound is the tool's own, or the room's if the tool has none. The hovered item is focused
// even without a click. A click applies the tool only when the personage's key for it names this
// room and this item; anything else gives the bad-use line and the sound.
void CRoomBase::ActionWithItemOnCursor(float) {
    aSound* bad = m_cursorItem->GetSoundOnBadApplyItemToItem() != nullptr ? m_cursorItem->GetSoundOnBadApplyItemToItem()
                                                                          : m_badClickSound;
    int x = 0, y = 0;
    const bool clicked = isClicked(x, y);
    if (m_mouseOverItem == nullptr) {
        if (clicked && m_rect.isPointInRect(static_cast<short>(x), static_cast<short>(y))) playOnce(bad);
        return;
    }
    CRoomPersonage* personage = m_personage;
    if (personage == nullptr) return;
    personage->SetFocusToItem(m_mouseOverItem->GetName());
    if (!clicked) return;
    const CRoomPersonage::Key target = personage->GetWhatUseToItem(m_cursorItem->GetName());
    // For example, a key whose use key is ("Hall", "door") works only when it is clicked on the
    // door in the room Hall.
    if (target.first == m_name && target.second == m_mouseOverItem->GetName() && ActionOnClickItemToItem()) return;
    ShowMessage(personage->GetSayAtBadUseItem());
    playOnce(bad);
}

// The item's OnMouseClick must accept the click first. A door or a close-up then records its
// target and moves the room to kDoor or kZoom, which FrameMove returns and GetNameJumpedRoom or
// GetNameZoomedArea reads. The personage is told, and the locks, the hints and any auto-pick are
// brought up to date.
bool CRoomBase::ActionOnClickItem() {
    CSpyItem* item = m_mouseOverItem;
    CRoomPersonage* personage = m_personage;
    if (item == nullptr || personage == nullptr || !item->OnMouseClick()) return false;
    const std::string kind = item->GetClassName();
    if (kind == CSpyItemDoor::GetClassStaticName()) {
        m_jumpTarget = static_cast<CSpyItemDoor*>(item)->GetJumpRoomName();
        m_state = kDoor;
    } else if (kind == CSpyItemZoomRoom::GetClassStaticName()) {
        m_jumpTarget = static_cast<CSpyItemZoomRoom*>(item)->GetZoomRoomName();
        m_state = kZoom;
    }
    ShowMessage(personage->GetSayAtClickUse());
    personage->OnOneClickUseFocusedItem();
    OnChangePersonage();
    CheckAutoPickItem();
    return true;
}

// The target's ApplyItem must accept the tool. The personage is told and speaks, and a tool marked
// not to vanish goes back into the inventory before the cursor is emptied.
bool CRoomBase::ActionOnClickItemToItem() {
    CSpyItem* target = m_mouseOverItem;
    CSpyItem* tool = m_cursorItem;
    CRoomPersonage* personage = m_personage;
    if (target == nullptr || tool == nullptr || personage == nullptr) return false;
    const std::string toolName = tool->GetName();
    if (!target->ApplyItem(toolName)) return false;
    personage->OnUseInventoryItemToFocusedItem(toolName);
    ShowMessage(personage->GetSayAtSuccessApplyItem(toolName));
    OnChangePersonage();
    // OnChangePersonage may have found no personage.
    personage = m_personage;
    if (tool->IsNotVanishOnApply() && personage != nullptr) personage->GetInventory().AddItem(tool);
    if (m_shownItem != nullptr) {
        m_cursorInside = true;
        m_shownItem = nullptr;
    }
    // An empty cursor also enables the panel again.
    SetItemOnCursor(nullptr, nullptr, nullptr);
    // A door or close-up that a key unlocks and that opens by itself leads
    // on in the same click.
    if (personage != nullptr && isDoorOrZoom(*target) && target->CheckForUnlock() && target->IsAutoActivateOnUnlock()) {
        personage->SetFocusToItem(target->GetName());
        if (personage->IsBeCanUseFocusedItemOnClick()) {
            target->Unlock();
            ActionOnClickItem();
        }
    }
    return true;
}

// The item goes straight to the cursor and never through the inventory. A hint that was flashing
// on it ends.
bool CRoomBase::ActionPickItemOnCursor(CSpyItem* item) {
    CRoomPersonage* personage = m_personage;
    if (m_state != kPlaying || item == nullptr || !item->IsPickItemOnCursor() || personage == nullptr) return false;
    personage->SetFocusToItem(item->GetName());
    personage->OnPickFocusedItem();
    playOnce(item->GetSoundOnPick() != nullptr ? item->GetSoundOnPick() : m_cursorPickSound);
    item->SetMagicStars(false);
    // The item leaves the scene for the cursor, as one taken out of the
    // inventory is: the room neither draws it nor lets it be clicked.
    item->SetPlaceInInventory(true);
    SetItemOnCursor(item, nullptr, nullptr);
    if (m_hintItem == item) m_hintItem = nullptr;
    return true;
}

// The panel is disabled while any item is on the cursor. With no offset given, the shown item sits
// at the cursor itself.
void CRoomBase::SetItemOnCursor(CSpyItem* item, CSpyItem* shownItem, const D3DXVECTOR2* offset) {
    if (m_gui != nullptr) m_gui->EnablePanel(item == nullptr);
    m_cursorItem = item;
    m_shownItem = shownItem;
    m_cursorOffset = offset != nullptr ? *offset : D3DXVECTOR2(0, 0);
}

// Answers only in kDoor. It leaves the room, which moves it to the reset state, so the target is
// handed out once per opened door; any other state gives an empty name.
std::string CRoomBase::GetNameJumpedRoom() {
    if (m_state != kDoor) return "";
    Exit();
    return m_jumpTarget;
}

std::string CRoomBase::GetNameZoomedArea() {
    if (m_state != kZoom) return "";
    Exit();
    return m_jumpTarget;
}

// Picks, without a click, the first auto-pick item in draw order that the personage may pick, one
// item per call. Items the personage may not pick are passed over.
bool CRoomBase::CheckAutoPickItem() {
    CRoomPersonage* personage = m_personage;
    if (m_state != kPlaying || personage == nullptr) return false;
    for (m_items.Begin(); !m_items.IsEndOfMap(); m_items.Next()) {
        CSpyItem* item = m_items.GetCurrItem();
        if (!item->IsAutoPickItemNow()) continue;
        personage->SetFocusToItem(item->GetName());
        if (personage->IsBeCanPickFocusedItem()) return ActionPickItem(item, false);
    }
    return false;
}

// Takes the current personage again. With none it stops after the one-time log. Otherwise it
// enters the personage into this room, gives the GUI its task, sets the hard locks and rebuilds
// the hint list.
void CRoomBase::OnChangePersonage() {
    m_personage = m_personages != nullptr ? m_personages->GetCurrentPersonage() : nullptr;
    CRoomPersonage* personage = PlayedPersonage();
    if (personage == nullptr) return;
    m_noPersonageLogged = false;
    // m_personages cannot be null here: a non-null personage only comes from it.
    m_personages->EnterCurrentToRoom(m_name);
    if (m_gui != nullptr) m_gui->SetRoomTask(personage->GetRoomTask(), &personage->GetMustFindItemsInRoom(), m_name);
    // A door or close-up the personage may not use stays shut whatever its
    // own lock says.
    for (m_items.Begin(); !m_items.IsEndOfMap(); m_items.Next()) {
        CSpyItem* item = m_items.GetCurrItem();
        personage->SetFocusToItem(item->GetName());
        if (isDoorOrZoom(*item)) item->SetHardLock(!personage->IsBeCanUseFocusedItemOnClick());
    }
    GenItemsListForHints();
}

// Solves the room. A room not in play only gets its personage refreshed. Each pass picks what may
// be picked and stops at the first click or apply that succeeds, so at most 16 clicks and applies
// are made. Each item is clicked at most once, and doors and close-ups are never clicked, so
// solving never leaves the room.
void CRoomBase::ExecuteAllAccessibleActions() {
    if (m_state != kPlaying) {
        OnChangePersonage();
        return;
    }
    CRoomPersonage* personage = PlayedPersonage();
    if (personage == nullptr) return;

    // The walk goes over a copy of the draw order: picking and placing
    // walk the item manager themselves.
    std::vector<CSpyItem*> items;
    items.reserve(m_items.GetItemsCount());
    for (m_items.Begin(); !m_items.IsEndOfMap(); m_items.Next()) items.push_back(m_items.GetCurrItem());

    std::set<CSpyItem*> clicked;
    bool changed = true;
    // The candidates are rebuilt once, by OnChangePersonage below.
    m_solving = true;
    for (int pass = 0; pass < 16 && changed; ++pass) {
        changed = false;
        for (CSpyItem* item : items) {
            // Each item gets a zero-length frame before it is judged.
            item->FrameMove(0);
            personage->SetFocusToItem(item->GetName());
            if (!item->IsVisible()) continue;
            // Any visible item the personage may pick is picked, whether or not the pass goes on.
            PickForSolve(item);
            if (clicked.count(item) == 0 && personage->IsBeCanUseFocusedItemOnClick() && !isDoorOrZoom(*item) &&
                item->OnMouseClick()) {
                clicked.insert(item);
                personage->OnOneClickUseFocusedItem();
                changed = true;
                break;
            }
            // An item that wants an inventory item the personage holds, and whose use key points
            // at this room and this item, takes it. A tool marked not to vanish goes back to the
            // inventory.
            const std::string used = item->GetUsedItem();
            CInventory& inventory = personage->GetInventory();
            if (!used.empty() && personage->GetWhatUseToItem(used) == CRoomPersonage::Key(m_name, item->GetName()) &&
                inventory.IsItemExist(used)) {
                CSpyItem* taken = inventory.PopItem(used);
                item->ApplyItem(used);
                personage->OnUseInventoryItemToFocusedItem(used);
                if (taken != nullptr && taken->IsNotVanishOnApply()) inventory.AddItem(taken);
                changed = true;
                break;
            }
        }
    }
    // The candidates are rebuilt here, once, after every pass is done.
    m_solving = false;
    OnChangePersonage();
}

// Picks an item without a click and hands a quest item on at once through
// PutPickedItemToInventory. It returns false for a null or hidden item, for no personage, or when
// the personage may not pick it.
bool CRoomBase::PickForSolve(CSpyItem* item) {
    CRoomPersonage* personage = m_personage;
    if (item == nullptr || personage == nullptr || !item->IsVisible()) return false;
    personage->SetFocusToItem(item->GetName());
    if (!personage->IsBeCanPickFocusedItem()) return false;
    // A quest item picked without a click has told the personage itself:
    // told once more, one pick would complete two entries of a list that
    // names the item twice. A hidden object is told here at once, so that
    // the pass and the hints see it found before its flight ends.
    if (!ActionPickItem(item, false) || item->IsISpyItem()) personage->OnPickFocusedItem();
    PutPickedItemToInventory();
    return true;
}

void CRoomBase::SolvePuzzle() { ExecuteAllAccessibleActions(); }

// True only when the personage has find lines and every one of them is complete; an empty list is
// never a win.
bool CRoomBase::IsWon() const {
    if (!IsWorkState() || m_personage == nullptr) return false;
    const std::vector<CFindItemsGroup>& lines = m_personage->GetMustFindItemsInRoom();
    return !lines.empty() &&
           std::all_of(lines.begin(), lines.end(), [](const CFindItemsGroup& line) { return line.IsCompleted(); });
}

// ---- picked items

bool CRoomBase::ActionPickItem(CSpyItem* item, bool byClick) {
    // Two ways to pick. A hidden-object item, or a quest item picked by a click, flies: it is
    // hidden, stored at time 1.0, and the personage is told when the flight ends. A quest item
    // picked without a click goes to kPicked at once. Other items are refused.
    CRoomPersonage* personage = m_personage;
    if (m_state != kPlaying || item == nullptr || !(item->IsQuestItem() || item->IsISpyItem()) || personage == nullptr)
        return false;
    personage->SetFocusToItem(item->GetName());
    // Both lines are read while the item is focused; they decide the pick dialog and the sound
    // below.
    const std::string clickUse = personage->GetSayAtClickUse();
    const std::string about = personage->GetThinkAboutItem();

    if (item->IsISpyItem() || (item->IsQuestItem() && byClick)) {
        item->SetVisible(false);
        item->SetRenderShadow(false);
        if (m_hintItem == item) m_hintItem = nullptr;
        // A flight starts at 1.0 and ends past 3.0 at 1.3 per second, so it lasts about 1.54
        // seconds.
        m_pickedISpy.push_back(CPickedISpy{item, 1.0f});
        if (item->IsQuestItem()) {
            m_pickedItem = item;
            item->SetMagicStars(false);
            // Without a line to say at once, the about line comes with the
            // pick dialog; the panel waits for the flight to end.
            if (clickUse.empty() && !about.empty()) {
                if (m_gui != nullptr) m_gui->EnablePanel(false);
                m_state = kPickFlight;
            }
        }
    } else {
        m_pickedItem = item;
        personage->OnPickFocusedItem();
        m_state = kPicked;
    }

    if (item->GetSoundOnPick() != nullptr) {
        playOnce(item->GetSoundOnPick());
    } else if (item->IsISpyItem()) {
        playOnce(m_goodClickSound);
    } else {
        aSound* sound = m_questPickSound;
        // The quest pick sound is used unless the click-use line is "EVIDENCE" or "INVCARD" and
        // the matching sound was loaded.
        if (clickUse == "EVIDENCE" && m_clueSound != nullptr)
            sound = m_clueSound;
        else if (clickUse == "INVCARD" && m_cardSound != nullptr)
            sound = m_cardSound;
        playOnce(sound);
    }
    m_cursorInside = true;
    m_cursorOutside = true;
    // While solving, the candidates are rebuilt once at the end, not after each pick.
    if (!m_solving) GenItemsListForHints();
    return true;
}

// Null outside kPicked, so the caller sees an item only while it waits to be handed on.
CSpyItem* CRoomBase::GetPickedItem() const { return m_state == kPicked ? m_pickedItem : nullptr; }

// Moves the room back to kPlaying and takes the item out of the scene. The evidence box is told of
// every item. When the personage's click-use line for the item is "INVCARD", the cards room may
// take it; otherwise it goes to the inventory unless its use key's item part is "NONE".
void CRoomBase::PutPickedItemToInventory() {
    if (m_state != kPicked) return;
    CSpyItem* item = m_pickedItem;
    m_pickedItem = nullptr;
    m_state = kPlaying;
    if (item == nullptr) return;
    const std::string name = item->GetName();
    item->SetPlaceInInventory(true);
    if (m_evidenceBox != nullptr) m_evidenceBox->AddNewEvidence(name);
    CRoomPersonage* personage = m_personage;
    if (personage == nullptr) return;
    if (m_invCards != nullptr && personage->GetSayAtClickUse(CRoomPersonage::Key(m_name, name)) == "INVCARD") {
        if (m_invCards->OpenNewCard(name, m_investigationName)) return;
        // A refused card would lose the item: it goes on to the inventory.
        a_log("CRoomBase::PutPickedItemToInventory(). Not open investigation card '%s'.", name.c_str());
    }
    // An item whose use key's item part is "NONE" stays only marked as placed, out of the scene
    // and out of the inventory.
    if (personage->GetWhatUseToItem(name).second != "NONE") personage->GetInventory().AddItem(item);
}

// Each flight's time grows by 1.3 a second. At or below 3.0 the item stays in flight, fading over
// its last third. Past 3.0 the flight ends: the personage is told of the pick, a quest item waits
// in kPicked with its colour and the panel restored, and any other item leaves the scene.
void CRoomBase::FrameMovePickedISpy(float dt) {
    for (auto entry = m_pickedISpy.begin(); entry != m_pickedISpy.end();) {
        CSpyItem* item = entry->item;
        entry->time += 1.3f * dt;
        if (entry->time <= 3.0f) {
            // The last third of the flight fades the item out.
            if (entry->time >= 2.0f) {
                // The top byte of the original colour is its alpha. For example, 255 at time 2.5
                // gives 127.5, stored as 127.
                const float alpha = static_cast<float>(item->GetOrigColor() >> 24) * (3.0f - entry->time);
                const unsigned int a = alpha > 0 ? static_cast<unsigned int>(alpha) : 0u;
                item->SetColor((a << 24) | (item->GetColor() & 0x00FFFFFFu));
            }
            ++entry;
            continue;
        }
        // erase returns the next flight, so the loop does not step again.
        entry = m_pickedISpy.erase(entry);
        if (m_personage != nullptr) {
            m_personage->SetFocusToItem(item->GetName());
            m_personage->OnPickFocusedItem();
        }
        if (item->IsQuestItem()) {
            m_state = kPicked;
            m_pickedItem = item;
            item->SetColor(item->GetOrigColor());
            if (m_gui != nullptr) m_gui->EnablePanel(true);
        } else {
            item->SetPlaceInInventory(true);
        }
    }
}

// Ends every flight at once in order. Quest items are handed on straight away through kPicked and
// PutPickedItemToInventory, so the room ends in kPlaying.
void CRoomBase::FinishPickedISpy() {
    while (!m_pickedISpy.empty()) {
        CSpyItem* item = m_pickedISpy.front().item;
        m_pickedISpy.pop_front();
        if (m_personage != nullptr) {
            m_personage->SetFocusToItem(item->GetName());
            m_personage->OnPickFocusedItem();
        }
        if (item->IsQuestItem()) {
            m_state = kPicked;
            m_pickedItem = item;
            item->SetColor(item->GetOrigColor());
            PutPickedItemToInventory();
        } else {
            item->SetPlaceInInventory(true);
        }
    }
}

// Each flying item is drawn at its scale and then has its visibility, zoom and coordinate
// restored, so the item manager never draws it.
void CRoomBase::RenderPickedISpy() {
    for (const CPickedISpy& entry : m_pickedISpy) {
        CSpyItem* item = entry.item;
        const float t = entry.time;
        // Pops up, shrinks, then swells while it fades.
        const float scale = t <= 1.25f ? t : t <= 1.75f ? 2.5f - t : t - 1.0f;
        const D3DXVECTOR2 zoom = item->GetZoom();
        const D3DXVECTOR2 coord = item->GetCoord();
        item->SetVisible(true);
        item->SetZoom(zoom * scale, true);
        item->Render();
        item->SetZoom(zoom, true);
        item->SetCoord(coord);
        item->SetVisible(false);
    }
}

// Rounds half up. For example, 801 pixels at zoom 0.5 give 400.5 + 0.5, stored as 401; with no
// background it is 0.
uint16_t CRoomBase::GetWidth() const {
    const float width = m_background != nullptr ? m_background->getWidth() : 0;
    return static_cast<uint16_t>(static_cast<int>(width * m_zoom.x + 0.5f));
}

uint16_t CRoomBase::GetHeight() const {
    const float height = m_background != nullptr ? m_background->getHeight() : 0;
    return static_cast<uint16_t>(static_cast<int>(height * m_zoom.y + 0.5f));
}

// Items still in the scene move with the room. For example, moving from (0, 0) to (100, 50) shifts
// each of them by (100, 50). The room rectangle is the one given, or the position with the zoomed
// size.
void CRoomBase::SetScrCoord(const D3DXVECTOR2& position, const aRect* rectangle) {
    const D3DXVECTOR2 delta = position - m_position;
    m_position = position;
    for (m_items.Begin(); !m_items.IsEndOfMap(); m_items.Next()) {
        CSpyItem* item = m_items.GetCurrItem();
        if (!item->IsPlaceInInventory()) item->SetCoord(item->GetCoord() + delta);
    }
    m_rect = rectangle != nullptr
                 ? *rectangle
                 : aRect(static_cast<short>(position.x), static_cast<short>(position.y), GetWidth(), GetHeight());
}

// Zooms below kMinZoom are raised to it. With keepCentre, the position moves by half the change in
// size: a background 800 wide going from zoom 1 to 2 moves x by (800 - 1600) / 2 = -400.
void CRoomBase::SetZoom(const D3DXVECTOR2& zoom, bool keepCentre) {
    // A room never reset has zoom 0 and its items at their natural size.
    const D3DXVECTOR2 oldZoom(m_zoom.x > 0 ? m_zoom.x : 1, m_zoom.y > 0 ? m_zoom.y : 1);
    const D3DXVECTOR2 oldPosition = m_position;
    m_zoom = D3DXVECTOR2(zoom.x > kMinZoom ? zoom.x : kMinZoom, zoom.y > kMinZoom ? zoom.y : kMinZoom);
    if (keepCentre) {
        const float width = m_background != nullptr ? m_background->getWidth() : 0;
        const float height = m_background != nullptr ? m_background->getHeight() : 0;
        m_position.x += (width * oldZoom.x - width * m_zoom.x) * 0.5f;
        m_position.y += (height * oldZoom.y - height * m_zoom.y) * 0.5f;
    }
    for (m_items.Begin(); !m_items.IsEndOfMap(); m_items.Next()) {
        CSpyItem* item = m_items.GetCurrItem();
        // Each item's zoom changes by the room's zoom change: an item at 0.5 in a room going from
        // 1 to 2 becomes 1.5. Items out of the scene get only this.
        item->SetZoom(item->GetZoom() + (m_zoom - oldZoom), false);
        if (item->IsPlaceInInventory()) continue;
        const D3DXVECTOR2 coord = item->GetCoord();
        // Keeps each item at the same place in the room. For example, with the old position 0,
        // zoom 1 and the item at 100, the new zoom 2 and position -400 put it at -400 + 100 * 2 =
        // -200.
        item->SetCoord(D3DXVECTOR2(m_position.x + (coord.x - oldPosition.x) / oldZoom.x * m_zoom.x,
                                   m_position.y + (coord.y - oldPosition.y) / oldZoom.y * m_zoom.y));
    }
}

// ---- hints, drawing and the record

template <typename F>
bool CRoomBase::ForEachOpenFindName(F&& f) {
    if (m_personage == nullptr) return true;
    for (const CFindItemsGroup& group : m_personage->GetMustFindItemsInRoom()) {
        if (group.IsCompleted()) continue;
        for (const CFindItem& find : group.GetFindItems())
            if (!find.IsPicked() && !f(find.GetItemName())) return false;
    }
    return true;
}

// One line is kept for each open name, in order, with its item (or null) and whether it can be
// hinted, that is, visible and not hard-locked. Only the hintable names become candidates. The
// item manager's change count is noted for AreHintCandidatesStale.
void CRoomBase::GenItemsListForHints() {
    m_hintCandidates.clear();
    m_hintLines.clear();
    m_hintQueueChanges = m_items.GetQueueChanges();
    ForEachOpenFindName([this](const std::string& name) {
        const CSpyItem* item = m_items.FindItem(name);
        // The list is rebuilt at every pick: a name the room lacks is told
        // once, not at each rebuild.
        if (item == nullptr && m_hintNamesMissing.insert(name).second)
            a_log("CRoomBase::GenItemsListForHints(). Room '%s' has no item '%s' of the find list", m_name.c_str(),
                  name.c_str());
        const bool candidate = item != nullptr && item->IsVisible() && !item->IsHardLocked();
        m_hintLines.push_back(HintLine{name, item, candidate});
        if (candidate) m_hintCandidates.push_back(name);
        return true;
    });
}

// Compares the stored lines with the present state without rebuilding. For example, an item
// turning invisible flips its candidacy, so the list counts as stale and FrameMove rebuilds it.
bool CRoomBase::AreHintCandidatesStale() {
    // Items added, moved or removed may change what a name finds.
    if (m_items.GetQueueChanges() != m_hintQueueChanges) return true;
    size_t index = 0;
    const bool same = ForEachOpenFindName([&](const std::string& name) {
        if (index >= m_hintLines.size() || m_hintLines[index].name != name) return false;
        const HintLine& line = m_hintLines[index++];
        const bool candidate = line.item != nullptr && line.item->IsVisible() && !line.item->IsHardLocked();
        return candidate == line.candidate;
    });
    // A line count that differs means fewer open names than stored lines.
    return !same || index != m_hintLines.size();
}

// The button stays off while a hint is flashing.
bool CRoomBase::IsEnableHintsBtn() const { return !m_hintCandidates.empty() && m_hintItem == nullptr; }

// Picks at random among candidates not yet shown. Once all have been shown, the round starts again
// from every candidate. The chosen name is marked as shown before its item is looked up.
void CRoomBase::ShowPlaceRandQuestItem() {
    if (m_hintCandidates.empty()) return;
    std::vector<const std::string*> fresh;
    for (const std::string& name : m_hintCandidates)
        if (m_shownHints.count(name) == 0) fresh.push_back(&name);
    std::string name;
    if (fresh.empty()) {
        // Every candidate has been shown once: start the round again.
        m_shownHints.clear();
        name = m_hintCandidates[a_rand(static_cast<unsigned>(m_hintCandidates.size()))];
    } else {
        name = *fresh[a_rand(static_cast<unsigned>(fresh.size()))];
    }
    m_shownHints.insert(name);
    CSpyItem* item = m_items.IsItemExist(name) ? m_items.GetItem(name) : nullptr;
    if (item == nullptr) return;
    m_hintItem = item;
    m_hintItem->SetFlash(true);
    m_hintTime = 0;
    if (aSound* sound = GetSound("show_hint")) sound->play(false);
}

void CRoomBase::FrameMoveHint(float dt) {
    if (m_hintItem == nullptr) return;
    m_hintTime += dt;
    // Written so that a time that is not a number ends the hint too.
    if (m_hintTime < kHintSeconds) return;
    m_hintItem->SetFlash(false);
    m_hintItem = nullptr;
}

namespace {

constexpr float kPi = 3.14159265358979f;
// The smallest radius of the hint's ring of stars.
constexpr float kHintRingMinRadius = 60.0f;
// The ring fades in and out over this many seconds at each end.
constexpr float kHintFade = 0.4f;

// Half-open on the right and bottom: with x = 0 and w = 800, 799 is inside and 800 is not. The
// width is widened to int before the sum.
bool isInside(const aRect& rect, int x, int y) {
    return x >= rect.x && x < rect.x + static_cast<int>(rect.w) && y >= rect.y && y < rect.y + static_cast<int>(rect.h);
}

}  // namespace

// Drawn in the reset state as well as in play. The background, the items, the flights and the hint
// stars are clipped to the room rectangle within the caller's clip, which is restored afterwards.
void CRoomBase::Render() {
    if (!IsWorkState() && m_state != kReset) return;
    aGraphServer* graph = aGraphServer::GetInstance();
    if (graph == nullptr) return;

    // The system cursor: shown off the screen (over the letterbox bars),
    // else as the room wants it over its rectangle and elsewhere.
    if (aInputServer* input = aInputServer::GetInstance()) {
        int x = 0, y = 0;
        input->getMouseCursorPos(x, y);
        const aRect screen(0, 0, graph->getScreenWidth(), graph->getScreenHeight());
        bool wanted = true;
        // Off the screen the cursor is always shown; on it, the room's inside or outside flag
        // decides.
        if (isInside(screen, x, y)) wanted = isInside(m_rect, x, y) ? m_cursorInside : m_cursorOutside;
        if (input->isCursorShowed() != wanted) {
            if (wanted)
                input->showMouseCursor();
            else
                input->hideMouseCursor();
        }
    }

    const aRect savedClip = graph->getClipRegion();
    graph->setClipRegion(savedClip.Intersection(m_rect));
    if (m_background != nullptr) m_background->drawf(m_position, 0xFFFFFFFF, &m_zoom, 0);
    RenderAllItems();
    RenderPickedISpy();
    RenderHintStars();
    graph->setClipRegion(savedClip);
}

// Gives the part of the screen the opaque background surely covers, 2 pixels in from its edges. It
// only answers in normal blending at full gamma alpha. For example, at x 10.7, zoom 1, a width of
// 800 and a rectangle and clip covering the screen, the area runs from 12 to 808.
bool CRoomBase::GetCoveredRect(aRect& area) const {
    // Pixels this far inside the background's edges are its own alone.
    constexpr long kEdge = 2;
    aGraphServer* graph = aGraphServer::GetInstance();
    if ((!IsWorkState() && m_state != kReset) || graph == nullptr || m_background == nullptr ||
        !m_background->isOpaque() || graph->getBlendMode() != 0 || graph->getGammaAlpha() != 255)
        return false;
    // Where the sprite batch puts it: whole pixels, size truncated.
    const float x = std::trunc(m_position.x), y = std::trunc(m_position.y);
    const float w = std::trunc(m_zoom.x * m_background->getWidth());
    const float h = std::trunc(m_zoom.y * m_background->getHeight());
    // Keeps the bounds within the short range before they are cast to long and then to the
    // rectangle's fields.
    if (!(x >= -32768.0f && y >= -32768.0f && w >= 0 && h >= 0 && x + w <= 32767.0f && y + h <= 32767.0f)) return false;
    const aRect clip = graph->getClipRegion();
    const long left = std::max({static_cast<long>(x), long{m_rect.x}, long{clip.x}}) + kEdge;
    const long top = std::max({static_cast<long>(y), long{m_rect.y}, long{clip.y}}) + kEdge;
    const long right = std::min({static_cast<long>(x + w), long{m_rect.x} + m_rect.w, long{clip.x} + clip.w}) - kEdge;
    const long bottom = std::min({static_cast<long>(y + h), long{m_rect.y} + m_rect.h, long{clip.y} + clip.h}) - kEdge;
    if (left >= right || top >= bottom) return false;
    area = aRect(static_cast<short>(left), static_cast<short>(top), static_cast<unsigned short>(right - left),
                 static_cast<unsigned short>(bottom - top));
    return true;
}

// The ring's radius is the hot spot's diagonal to the nearer edges, at least 60, and each 10
// pixels beyond 60 add a star to the base 9. For example, a = 80 and b = 60 give radius 100 and 13
// stars. Each star is centred on its point and turned with its angle.
void CRoomBase::RenderHintStars() {
    if (m_hintItem == nullptr || m_res == nullptr) return;
    aImageManager* images = m_res->GetImageManager();
    if (!images->IsImageExist("star", "")) {
        // Its manager tells the missing picture, once; the item still flashes.
        if (!m_hintStarMissingLogged) images->GetImage("star", "");
        m_hintStarMissingLogged = true;
        return;
    }
    aImage* star = images->GetImage("star", "");

    const float t = m_hintTime;
    const D3DXVECTOR2 hotSpot = m_hintItem->GetHotSpot();
    const D3DXVECTOR2 centre = m_hintItem->GetCoord() + hotSpot;
    const float a = std::min(hotSpot.x, static_cast<float>(m_hintItem->GetWidth()) - hotSpot.x);
    const float b = std::min(hotSpot.y, static_cast<float>(m_hintItem->GetHeight()) - hotSpot.y);
    const float radius = std::max(kHintRingMinRadius, std::sqrt(a * a + b * b));
    const int count = 9 + static_cast<int>((radius - kHintRingMinRadius) * 0.1f);
    const float step = 2 * kPi / static_cast<float>(count);

    // Fades in over the first 0.4 s and out over the last.
    float alpha = 1.0f;
    if (t < kHintFade)
        alpha = t / kHintFade;
    else if (t >= kHintSeconds - kHintFade)
        alpha = (kHintSeconds - t) / kHintFade;
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    // At full alpha plain white is used, with no colour built.
    const uint32_t colour = alpha >= 1.0f ? 0xFFFFFFFFu : static_cast<uint32_t>(D3DXCOLOR(1, 1, 1, alpha));

    // Integer halves of the star's size, so that each star is centred on its ring point.
    const float halfW = static_cast<float>(star->getWidth() / 2);
    const float halfH = static_cast<float>(star->getHeight() / 2);
    // The ring turns at one radian a second.
    for (int i = 0; i < count; ++i) {
        const float angle = t + static_cast<float>(i) * step;
        const D3DXVECTOR2 at(centre.x + std::cos(angle) * radius - halfW, centre.y + std::sin(angle) * radius - halfH);
        star->drawf(at, colour, nullptr, kPi - angle);
    }
}

void CRoomBase::RenderAllItems() { m_items.RenderAll(); }

// Over the room, a shown item is drawn in place of the cursor item, made visible only for that
// draw; elsewhere the cursor item is drawn in its inventory form.
void CRoomBase::RenderItemOnCursor() {
    if (!IsWorkState() || m_cursorItem == nullptr) return;
    const aInputServer* input = aInputServer::GetInstance();
    int x = 0, y = 0;
    if (input != nullptr) input->getMouseCursorPos(x, y);
    if (m_shownItem != nullptr && input != nullptr && isInside(m_rect, x, y)) {
        m_shownItem->SetVisible(true);
        m_shownItem->Render();
        m_shownItem->SetVisible(false);
    } else {
        m_cursorItem->RenderInInventoryForm();
    }
}

// True when every item of the group stands exactly at the room position plus its original
// coordinate. For example, a room at (100, 0) and an original (20, 30) require (120, 30). A
// missing group fails the assert and gives false.
bool CRoomBase::CheckItemsFoundInOrigPlace(const std::string& group) {
    const CSpyItemManager::ItemList* items = m_items.GetItemsListFromGroup(group);
    if (!a_assert_named(items != nullptr, "CheckItemsFoundInOrigPlace", "&listItems != NULL")) return false;
    for (const CSpyItem* item : *items) {
        const D3DXVECTOR2 wanted = m_position + item->GetOrigCoord();
        const D3DXVECTOR2 coord = item->GetCoord();
        if (coord.x != wanted.x || coord.y != wanted.y) return false;
    }
    return true;
}

// ----

aSound* CRoomBase::GetSound(const std::string& name) const {
    if (m_res == nullptr) return nullptr;
    aSoundManager* sounds = m_res->GetSoundManager();
    if (sounds->IsSoundExist(name, m_name)) return sounds->GetSound(name, m_name);
    if (sounds->IsSoundExist(name, "")) return sounds->GetSound(name, "");
    return nullptr;
}

// Reads the key from the settings' current section, so the caller must already stand in the right
// one, as AfterLoadInit does with Room. The common sound is taken without an existence check.
aSound* CRoomBase::FindSound(const aOptionsFile& settings, const std::string& key) const {
    if (m_res == nullptr || !settings.isKeyExistInCurrentSection(key)) return nullptr;
    const std::string name = settings.getFromCurrentSection(key);
    aSoundManager* sounds = m_res->GetSoundManager();
    if (sounds->IsSoundExist(name, m_name)) return sounds->GetSound(name, m_name);
    return sounds->GetSound(name, "");
}

// Reads a room record on a copy. On success only probe has moved past the record and in stays
// where it was; on failure the failed probe, with its reason, is copied back into in.
bool CRoomBase::ReadBaseOnCopy(SaveReader& in, SaveReader& probe) const {
    probe = in;
    Record base;
    if (ReadRecord(probe, m_name, base)) return true;
    in = probe;
    return false;
}

// Null when no personages are wired or there is no current inventory.
CInventory* CRoomBase::CurrentInventory() const {
    return m_personages != nullptr ? m_personages->GetCurrentInventory() : nullptr;
}
