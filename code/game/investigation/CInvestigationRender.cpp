/*
 * Draws the investigation for each play state, frames a close-up room that is smaller than the
 * game window over its darkened parent, runs the cheat keys, and saves and loads the
 * investigation's own record and its child entities. Render decides per state what is drawn and in
 * what order: the scene through RenderScene, then the GUI, then any item that must lie above the
 * dialogs. SaveSelf writes the state, previous state, location, current room name and close-up
 * stack names, and ReadRecord reads them back in that same order. LoadSelf changes nothing until
 * the record has been read and checked and its room names resolved. SaveChildren and LoadChildren
 * visit the same child entities in the same order.
 */
#include "game/investigation/CInvestigation.h"

#include <algorithm>

#include "game/hud/CPlayGameGui.h"
#include "game/investigation/CPersonage.h"
#include "game/investigation/CPersonagesManager.h"
#include "game/resources/CResManager.h"
#include "game/rooms/CRoomBase.h"
#include "game/rooms/CRoomsManager.h"
#include "game/save/SaveLoadSystem.h"
#include "game/save/SaveValues.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyItemManager.h"
#include "game/settings/CGameIni.h"
#include "vorn/app/aApplication.h"
#include "vorn/file/aFileServer.h"
#include "vorn/gfx/aFont.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gui/Server.h"
#include "vorn/gui/Style.h"
#include "vorn/gui/Window.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aLog.h"

namespace {

// GUI style for the close-up frame. It is looked up by name once; if it is missing, close-ups are
// drawn without a frame.
const char* const kCloseUpStyle = "didaz_style_gb";
// Font used only for the unknown-state message in Render's default case.
const char* const kStateFont = "sys_s";
// Black with alpha 176 over the parent of a close-up.
constexpr uint32_t kCloseUpShade = 0xB0000000;
constexpr uint32_t kStateErrorColour = 0xFFFF0000;
// Border of the close-up frame beyond the close-up, both sides together.
constexpr int kCloseUpBorder = 10;

// The platform's virtual key codes and mouse buttons of the cheat keys.
constexpr int kKeyControl = 59;
constexpr int kKeyQ = 12;
constexpr int kKeyZ = 6;
constexpr int kButtonRight = 1;
constexpr int kButtonMiddle = 2;

}  // namespace

// Each case draws back to front, so the order of calls decides what covers what: scene, then GUI
// dialogs, then whatever must sit above the dialogs.
void CInvestigation::Render() {
    switch (state) {
        case STATE_ROOM_PLAY:
        case STATE_EVIDENCE_BOX:
        case STATE_CLUES_ROOM:
        case STATE_TIP:
        case STATE_WIN_PICTURE:
        case STATE_GLOBAL_MAP:
            RenderScene();
            if (gui != nullptr) gui->Render();
            // The item held on the cursor is drawn last so it stays above the HUD.
            if (currentRoom != nullptr) currentRoom->RenderItemOnCursor();
            break;
        case STATE_PHONE_CALL:
        case STATE_INV_CARD:
        case STATE_EVENT_FOR_ITEM:
        case STATE_PERSONAGES_HELP:
        case STATE_SEARCH_FINISH:
        case STATE_LOCATION_FINISH:
        case STATE_SOLVE_CONFIRM:
        case STATE_IN_GAME_MENU:
            RenderScene();
            if (gui != nullptr) gui->Render();
            break;
        case STATE_PICK_ITEM:
            // The item in its inventory form over its dialog.
            RenderScene();
            if (gui != nullptr) gui->Render();
            if (pickedItem != nullptr) pickedItem->RenderInInventoryForm();
            break;
        case STATE_PICK_EVIDENCE:
            // The evidence is drawn large over its dialog, not in the scene.
            if (pickedItem != nullptr) pickedItem->SetVisible(false);
            RenderScene();
            if (gui != nullptr) gui->Render();
            if (pickedItem != nullptr) {
                pickedItem->SetVisible(true);
                pickedItem->Render();
            }
            if (shownExhibit != nullptr && gui != nullptr) {
                // Centred in the dialog at its own size, then put back in
                // its bed.
                const D3DXVECTOR2 position = shownExhibit->GetCoord();
                const aRect area = gui->GetPickEvidence().GetEvidenceRect();
                // Both sizes are cast to int so the difference can go negative; an exhibit wider
                // than the area then starts left of it. Example: area x 100, w 200, exhibit width
                // 60 gives x = 100 + 140 / 2 = 170.
                const int x = area.x + (static_cast<int>(area.w) - static_cast<int>(shownExhibit->GetWidth())) / 2;
                const int y = area.y + (static_cast<int>(area.h) - static_cast<int>(shownExhibit->GetHeight())) / 2;
                shownExhibit->SetCoord(D3DXVECTOR2(static_cast<float>(x), static_cast<float>(y)));
                shownExhibit->Render();
                // The old position is restored so the exhibit keeps its place in the box's own
                // layout.
                shownExhibit->SetCoord(position);
            }
            break;
        case STATE_ITEM_IDENT:
            RenderScene();
            if (gui != nullptr) gui->Render();
            if (identifiedItem != nullptr && gui != nullptr) {
                // Shown at its own size in the dialog's frame, then put back
                // as the scene has it.
                const D3DXVECTOR2 position = identifiedItem->GetCoord();
                const D3DXVECTOR2 zoom = identifiedItem->GetZoom();
                const bool visible = identifiedItem->IsVisible();
                // Zoom is reset first so GetWidth and GetHeight give the size the item is drawn
                // at, which the centring below uses.
                identifiedItem->SetZoom(D3DXVECTOR2(1, 1), false);
                const aRect frame = gui->GetItemIdent().GetRectForIdentifiedItem();
                const int x = frame.x + (static_cast<int>(frame.w) - static_cast<int>(identifiedItem->GetWidth())) / 2;
                const int y = frame.y + (static_cast<int>(frame.h) - static_cast<int>(identifiedItem->GetHeight())) / 2;
                identifiedItem->SetCoord(D3DXVECTOR2(static_cast<float>(x), static_cast<float>(y)));
                // Forced visible for this one draw; the zoom, position and visibility the scene
                // had are all restored right after.
                identifiedItem->SetVisible(true);
                identifiedItem->Render();
                identifiedItem->SetZoom(zoom, false);
                identifiedItem->SetCoord(position);
                identifiedItem->SetVisible(visible);
            }
            break;
        case STATE_COMICS:
            // The scene player covers the screen.
            if (gui != nullptr) gui->Render();
            break;
        default: {
            // No play state: nothing of the investigation can be shown.
            if (!stateFontSought) {
                // Set before the lookup, so a missing font is sought and logged only once rather
                // than every frame.
                stateFontSought = true;
                GUI::Server* server = GUI::Server::getSingletonPtr();
                stateFont = server != nullptr ? server->GetFont(kStateFont) : nullptr;
                if (stateFont == nullptr)
                    a_log("CInvestigation::Render(). Font '%s' not found, the state error is not shown.", kStateFont);
            }
            if (stateFont != nullptr) {
                // The font's colour is saved and restored so other text drawn with the same font
                // keeps its colour.
                const uint32_t colour = stateFont->getColor();
                stateFont->setColor(kStateErrorColour);
                stateFont->print(0, 0, std::string("Error - unknown state!"), aFont::PF_PIXEL);
                stateFont->setColor(colour);
            }
            break;
        }
    }
}

void CInvestigation::RenderScene() {
    // Without a current room nothing is drawn, not even a stacked close-up.
    if (currentRoom == nullptr) return;
    const int width = currentRoom->GetWidth();
    const int height = currentRoom->GetHeight();
    // Plain drawing is used when no close-up is stacked, when the top entry is null, or when the
    // close-up is as wide or as tall as the game window. Example: window 800x600, room 800x400
    // draws plainly.
    if (closeUpStack.empty() || closeUpStack.back() == nullptr || width >= static_cast<int>(gameWindow.w) ||
        height >= static_cast<int>(gameWindow.h)) {
        currentRoom->Render();
        return;
    }
    // A close-up smaller than the game window: framed over its darkened
    // parent. What its opaque background will hide of the parent and the
    // shade is left undrawn (llvmpipe pays for every pixel).
    aGraphServer* graph = aGraphServer::GetInstance();
    aRect covered;
    // If the room reports no covered rectangle, no cover is set and the parent is drawn in full.
    if (graph != nullptr && currentRoom->GetCoveredRect(covered)) graph->setCover(covered);
    // The top of closeUpStack is the parent room; it is drawn first so the shade and the close-up
    // land on top of it.
    closeUpStack.back()->Render();
    if (res != nullptr) {
        aGDI& gdi = res->GetGDI();
        // The GDI colour is saved and restored around the shade so later GDI drawing keeps its
        // colour.
        const uint32_t colour = gdi.GetColor();
        gdi.SetColor(kCloseUpShade);
        const float left = gameWindow.x, top = gameWindow.y;
        const float right = left + gameWindow.w, bottom = top + gameWindow.h;
        // drawUncovered gets the window bounds and a callback that fills the window. Without a
        // graph server the whole window is shaded.
        if (graph != nullptr)
            graph->drawUncovered(left, top, right, bottom, [&] { return gdi.Rect(gameWindow, true); });
        else
            gdi.Rect(gameWindow, true);
        gdi.SetColor(colour);
    }
    // The cover is cleared before the close-up itself draws, so the close-up is not subject to the
    // cover set for its parent.
    if (graph != nullptr) graph->setCover(aRect(0, 0, 0, 0));
    currentRoom->Render();

    // closeUpStyleSought limits the lookup and its log line to one attempt.
    if (!closeUpStyleSought && closeUpStyle == nullptr) {
        closeUpStyleSought = true;
        GUI::Server* server = GUI::Server::getSingletonPtr();
        closeUpStyle = server != nullptr ? server->GetStyle(kCloseUpStyle) : nullptr;
        if (closeUpStyle == nullptr)
            a_log("CInvestigation::RenderScene(). Style '%s' not found, close-ups are drawn without a frame.",
                  kCloseUpStyle);
    }
    // The frame window is created on first use and kept for later frames.
    if (!closeUpFrame) closeUpFrame = std::make_shared<GUI::Window>("");
    if (closeUpStyle != nullptr && closeUpFrame->GetNormalStyle() != closeUpStyle)
        closeUpFrame->SetNormalStyle(closeUpStyle);
    // The frame is the room plus the border, but no smaller than the style's minimum. Example:
    // room 300x200, style minimum 320x100 gives a 320x210 frame.
    const int frameWidth = std::max(width + kCloseUpBorder, closeUpStyle != nullptr ? closeUpStyle->GetMinWidth() : 0);
    const int frameHeight =
        std::max(height + kCloseUpBorder, closeUpStyle != nullptr ? closeUpStyle->GetMinHeight() : 0);
    const D3DXVECTOR2 at = currentRoom->GetScrCoord();
    // Centres the frame on the close-up: with the example above, x = at.x - 10 and y = at.y - 5.
    const int x = static_cast<int>(at.x) - (frameWidth - width) / 2;
    const int y = static_cast<int>(at.y) - (frameHeight - height) / 2;
    closeUpFrame->SetAreaRect(aRect(static_cast<short>(x), static_cast<short>(y), static_cast<unsigned short>(frameWidth),
                                    static_cast<unsigned short>(frameHeight)));
    // Without a style the frame rect is still set, but nothing is drawn.
    if (closeUpStyle != nullptr) closeUpFrame->RenderSelf();
}

// Handles no window messages; every call returns 0.
long CInvestigation::MsgProc(WindowRef, unsigned, unsigned, long) { return 0; }

// Works only when the settings enable cheats and both input and a current room exist. Ctrl+Q runs
// every accessible action of the room, and Ctrl+Z toggles a list of the room's visible items. A
// right click on a listed item drops it, and a middle click on the listed item under the mouse
// appends "room:item" to a log file.
void CInvestigation::CheckCheatKeys() {
    const CGameIni* ini = CGameIni::getSingletonPtr();
    const aInputServer* input = aInputServer::GetInstance();
    if (ini == nullptr || !ini->IsCheatsEnabled() || input == nullptr || currentRoom == nullptr) return;
    // listedItems holds the current room's items, so the list is emptied as soon as the room
    // changes.
    if (listedRoom != currentRoom) {
        listedItems.clear();
        listedRoom = currentRoom;
    }
    const bool control = input->isKeyPressed(kKeyControl);
    if (control && input->isKeyDownNow(kKeyQ)) currentRoom->ExecuteAllAccessibleActions();
    if (control && input->isKeyDownNow(kKeyZ)) {
        // A second Ctrl+Z empties the list instead of filling it again.
        if (!listedItems.empty()) {
            listedItems.clear();
        } else {
            CSpyItemManager& items = currentRoom->GetSpyItemManager();
            for (items.Begin(); !items.IsEndOfMap(); items.Next()) {
                CSpyItem* item = items.GetCurrItem();
                // Leaves out items whose names start with '#', hidden items, and items placed in
                // the inventory.
                if (item == nullptr || item->GetName().starts_with("#") || !item->IsVisible() ||
                    item->IsPlaceInInventory())
                    continue;
                listedItems.push_back(item);
            }
        }
    }

    CSpyItem* over = currentRoom->GetMouseOverItem();
    int mouseX = 0, mouseY = 0;
    input->getMouseCursorPos(mouseX, mouseY);
    const bool rightDown = input->isMouseButtonDownNow(kButtonRight);
    const bool middleDown = input->isMouseButtonDownNow(kButtonMiddle);
    for (auto it = listedItems.begin(); it != listedItems.end(); ++it) {
        CSpyItem* item = *it;
        const D3DXVECTOR2 at = item->GetCoord();
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        // Hit test with half-open bounds. Example: an item at x 100 with width 40 is hit for
        // mouseX 100 to 139.
        if (rightDown && mouseX >= x && mouseX < x + item->GetWidth() && mouseY >= y &&
            mouseY < y + item->GetHeight()) {
            // erase invalidates the iterator, so the method returns at once; at most one item is
            // dropped per frame.
            listedItems.erase(it);
            return;
        }
        // Only the listed item that is also under the mouse is logged, and only on a middle press.
        if (item != over || !middleDown) continue;
        // The log lies beside the program's own log, in the player's data
        // folder: the game's data tree may not be writable.
        if (itemLogPath.empty()) {
            const aApplication* app = aApplication::GetInstance();
            const aFileServer* files = aFileServer::instance();
            if (app != nullptr && files != nullptr)
                itemLogPath = files->manglePath(app->getUserAppDataPath() + "items.log");
        }
        if (itemLog == nullptr && !itemLogPath.empty()) {
            // The file is opened once in append mode and kept open; each line is flushed at once
            // so it reaches the file even if the log is never closed.
            itemLog = std::fopen(itemLogPath.c_str(), "a+");
            if (itemLog != nullptr) std::fseek(itemLog, 0, SEEK_END);
        }
        if (itemLog == nullptr) continue;
        std::fprintf(itemLog, "%s:%s\n", currentRoom->GetName().c_str(), item->GetName().c_str());
        std::fflush(itemLog);
    }
}

bool CInvestigation::StateNeedsRoom(int32_t state) {
    // Relies on the enum's order: every state from STATE_ROOM_PLAY to STATE_IN_GAME_MENU needs a
    // room, except STATE_CLOSED.
    return state >= STATE_ROOM_PLAY && state <= STATE_IN_GAME_MENU && state != STATE_CLOSED;
}

bool CInvestigation::ReadRecord(SaveReader& in, Record& record) {
    // Fields are read into a local record and moved out only on success, so a failed read leaves
    // the caller's record untouched. The read order mirrors SaveSelf.
    Record read;
    if (!(GetValue(in, read.state) && GetValue(in, read.previousState) && GetValue(in, read.locationName) &&
          GetValue(in, read.currentRoom)))
        return false;
    // A name is at least its closing 0 byte.
    uint32_t count = 0;
    if (!in.getCount(count, 1)) return false;
    read.closeUpStack.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        std::string name;
        if (!GetValue(in, name)) return false;
        read.closeUpStack.push_back(std::move(name));
    }
    // Checked here, before anything is taken: the system's own check of
    // the record's end comes after the entity has read it.
    if (!in.atEnd()) {
        in.fail(std::to_string(in.remaining()) + " bytes follow the close-up stack");
        return false;
    }
    // Accepts STATE_NEW through STATE_IN_GAME_MENU; any other value fails the load with a message.
    const auto known = [](int32_t s) { return s >= STATE_NEW && s <= STATE_IN_GAME_MENU; };
    if (!known(read.state)) {
        in.fail("state " + std::to_string(read.state) + " is not an investigation state (0 to 23)");
        return false;
    }
    // -1 is the previous state of a game reset and not played since.
    if (read.previousState != -1 && !known(read.previousState)) {
        in.fail("previous state " + std::to_string(read.previousState) +
                " is not an investigation state (-1 to 23)");
        return false;
    }
    record = std::move(read);
    return true;
}

void CInvestigation::SaveSelf(SaveLoadSystem*, SaveWriter& out) {
    // Writes the fields in the order ReadRecord expects; a missing current room is written as an
    // empty name.
    PutValue(out, static_cast<int32_t>(state));
    PutValue(out, static_cast<int32_t>(previousState));
    PutValue(out, locationName);
    PutValue(out, currentRoom != nullptr ? currentRoom->GetName() : std::string());
    // The count is written before the names so the reader knows how many names follow.
    out.putU32(static_cast<uint32_t>(closeUpStack.size()));
    for (CRoomBase* room : closeUpStack) PutValue(out, room != nullptr ? room->GetName() : std::string());
}

void CInvestigation::LoadSelf(SaveLoadSystem*, SaveReader& in) {
    Record record;
    // A record that fails to read or check leaves the investigation exactly as it was.
    if (!ReadRecord(in, record)) return;
    const auto roomNamed = [this](const std::string& roomName) -> CRoomBase* {
        return rooms != nullptr && rooms->IsRoomExist(roomName) ? rooms->GetRoom(roomName) : nullptr;
    };
    // An empty name means no current room. A named room that cannot be found fails the load only
    // for states that need a room; otherwise it is logged and play goes on without one.
    CRoomBase* room = record.currentRoom.empty() ? nullptr : roomNamed(record.currentRoom);
    if (room == nullptr && StateNeedsRoom(record.state)) {
        in.fail(record.currentRoom.empty()
                    ? "state " + std::to_string(record.state) + " is played in a room, and the record names none"
                    : "the current room '" + record.currentRoom + "' is not a room of the investigation");
        return;
    }
    if (room == nullptr && !record.currentRoom.empty())
        a_log("CInvestigation::LoadSelf(). Room '%s' not found, no current room.", record.currentRoom.c_str());
    std::vector<CRoomBase*> stack;
    // Parents that are no longer rooms of the investigation are dropped, so the loaded stack can
    // be shorter than the saved one.
    for (const std::string& roomName : record.closeUpStack) {
        CRoomBase* parent = roomNamed(roomName);
        if (parent == nullptr) {
            a_log("CInvestigation::LoadSelf(). Close-up parent room '%s' not found, dropped.", roomName.c_str());
            continue;
        }
        stack.push_back(parent);
    }
    // Everything is assigned only after all lookups, so a failure above leaves no half-loaded
    // state.
    state = static_cast<STATE>(record.state);
    previousState = static_cast<STATE>(record.previousState);
    locationName = std::move(record.locationName);
    currentRoom = room;
    closeUpStack = std::move(stack);
    // The cheat list held items from before the load, so it is emptied and the next check starts a
    // new list.
    listedItems.clear();
    listedRoom = nullptr;

    CPersonage* personage = personages != nullptr ? personages->GetCurrent() : nullptr;
    if (personage == nullptr) return;
    // The name is copied: selecting may replace the personage's own.
    const std::string personageName = personage->GetName();
    SelectPersonage(personageName);
    // Fetched again because SelectPersonage may have changed which personage is current.
    personage = personages->GetCurrent();
    if (personage != nullptr && currentRoom != nullptr && gui != nullptr)
        gui->GetPanel().SetRoomTask(personage->GetRoomTask(), &personage->GetMustFindItemsInRoom(),
                                    currentRoom->GetName());
}

void CInvestigation::SaveChildren(SaveLoadSystem* system) {
    // Children are saved in the same order LoadChildren loads them; the three GUI entities are
    // visited only when a GUI exists.
    system->SaveEntity(&tipEvents);
    if (gui != nullptr) {
        system->SaveEntity(&gui->GetTipManager());
        system->SaveEntity(&gui->GetPanel());
        system->SaveEntity(&gui->GetMessage());
    }
    if (personages != nullptr) system->SaveEntity(personages);
    if (rooms != nullptr) system->SaveEntity(rooms);
    system->SaveEntity(&events);
}

void CInvestigation::LoadChildren(SaveLoadSystem* system) {
    system->LoadEntity(&tipEvents);
    if (gui != nullptr) {
        system->LoadEntity(&gui->GetTipManager());
        system->LoadEntity(&gui->GetPanel());
        system->LoadEntity(&gui->GetMessage());
    }
    if (personages != nullptr) system->LoadEntity(personages);
    if (rooms != nullptr) system->LoadEntity(rooms);
    system->LoadEntity(&events);
}
