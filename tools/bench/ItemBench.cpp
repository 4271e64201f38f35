// The CPU time of one room frame of scene items, run by hand (not a test):
// 100 items over 200 image objects (each item a main picture, half of
// them with a hover picture, the other half with a shadow) are stepped,
// hit-tested back to front as the room does and drawn, on a device and a
// sprite batch that only count what they are sent and touch no OpenGL.
//
//   xvfb-run -a build/test/code/vorn_itembench [frames]
//
// The pictures are made with ImageMagick's convert in a temporary folder.
//
// First it builds rooms of 1 000 and 10 000 item sections (each naming an
// object of its own, every fourth without one) and prints the CPU time the
// build took and how far the process's peak memory rose.
//
// Then, for each room size given after the frame count (500, 2 000 and
// 8 000 items by default), a room of that many hidden objects played by a
// personage whose find list names every one of them on a line of its own:
// the CPU time of a steady room frame (the hint upkeep included), of the
// room's reset, and of the pass that solves the room (Control+Q).
//   build/.../vorn_itembench [frames] [items ...] [--no-solve-above=N]
// A solve pass on a room larger than N is left out.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "device/ID3DXSprite.h"
#include "device/IDirect3D8.h"
#include "device/IDirect3DDevice8.h"
#include "game/resources/CResManager.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomBase.h"
#include "game/rooms/CRoomGui.h"
#include "game/rooms/CRoomPersonage.h"
#include "game/rooms/CRoomPersonages.h"
#include "game/rooms/CRoomsManager.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyItemManager.h"
#include "vorn/app/aApplication.h"
#include "vorn/file/aFileServer.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gfx/aImageManager.h"

namespace {

unsigned long g_sprites = 0;
unsigned long g_primitives = 0;

// Counts the calls; no OpenGL context is made current or used.
class CountingDevice : public IDirect3DDevice8 {
public:
    HRESULT Reset(D3DPRESENT_PARAMETERS*) override { return D3D_OK; }
    HRESULT Clear(DWORD, const RECT*, DWORD, D3DCOLOR, float, DWORD) override { return D3D_OK; }
    HRESULT BeginScene() override { return D3D_OK; }
    HRESULT Present(const RECT*, const RECT*, HWND, const void*) override { return D3D_OK; }
    HRESULT SetRenderState(D3DRENDERSTATETYPE, DWORD) override { return D3D_OK; }
    HRESULT SetTextureStageState(DWORD, D3DTEXTURESTAGESTATETYPE, DWORD) override { return D3D_OK; }
    HRESULT SetViewport(const D3DVIEWPORT8*) override { return D3D_OK; }
    HRESULT SetTexture(DWORD, IDirect3DTexture8*) override { return D3D_OK; }
    HRESULT UpdateTexture(IDirect3DTexture8*, IDirect3DTexture8*) override { return D3D_OK; }
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE, UINT, const void*, UINT) override {
        ++g_primitives;
        return D3D_OK;
    }
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE, UINT, UINT, UINT, UINT) override {
        ++g_primitives;
        return D3D_OK;
    }
};

class CountingSprite : public ID3DXSprite {
public:
    using ID3DXSprite::ID3DXSprite;
    HRESULT End() override { return D3D_OK; }
    HRESULT Draw(IDirect3DTexture8*, const RECT*, const D3DXVECTOR2*, const D3DXVECTOR2*, float, const D3DXVECTOR2*,
                 D3DCOLOR) override {
        ++g_sprites;
        return D3D_OK;
    }
};

class CountingAdapter : public IDirect3D8 {
public:
    HRESULT CreateDevice(UINT, D3DDEVTYPE, HWND window, DWORD, D3DPRESENT_PARAMETERS* params,
                         IDirect3DDevice8** device) override {
        params->hDeviceWindow = window;
        *device = new CountingDevice;
        return D3D_OK;
    }
};

class BenchApp : public aApplication {
public:
    void DisplayErrorMsg(long) override {}
};

double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

size_t peakMemoryKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<size_t>(usage.ru_maxrss);
}

// Builds a room of `sections` item sections in `folder` and prints what the
// build cost.
void benchBuild(const std::string& folder, int sections) {
    {
        std::ofstream objects(folder + "objects.ini");
        std::ofstream items(folder + "items.ini");
        for (int i = 0; i < sections; ++i) {
            const std::string n = std::to_string(i);
            if (i % 4 != 3) objects << "[o" << n << "]\nClass = object\nX = " << i % 1000 << "\nWidth = 8\n";
            items << "[Item" << n << "]\n";
            if (i % 4 != 3) items << "Object = o" << n << "\n";
            items << "Group = g" << i % 50 << "\nFlash = 1\nUserData = item number " << n << "\n";
        }
    }
    const size_t peakBefore = peakMemoryKb();
    const double start = threadCpuMs();
    auto manager = std::make_unique<CSpyItemManager>();
    manager->CreateItems(nullptr, "Build", folder);
    const double cpu = threadCpuMs() - start;
    std::printf("build %d sections: %zu items, %.1f ms CPU (%.2f us a section), peak memory up %zu KB\n", sections,
                manager->GetItemsCount(), cpu, cpu * 1000 / sections, peakMemoryKb() - peakBefore);
    // Items and objects are found by name with a walk over the queue: the
    // reset after loading looks up each item's objects, and a script that
    // names every item once does as many walks.
    double at = threadCpuMs();
    manager->ResetAll();
    const double reset = threadCpuMs() - at;
    at = threadCpuMs();
    size_t found = 0;
    for (int i = 0; i < sections; ++i) found += manager->IsItemExist("Item" + std::to_string(i)) ? 1 : 0;
    std::printf("  name look-ups: the reset %.1f ms CPU, every item by name %.1f ms CPU (%zu found)\n", reset,
                threadCpuMs() - at, found);
}


// The played personage of the room bench: every item of the room may be
// picked, and its find list has a line per item; a pick marks its line.
class ListPersonage : public CRoomPersonage {
public:
    const std::string& GetName() const override { return m_name; }
    bool SetFocusToItem(const std::string& item) override {
        m_focus = item;
        return m_lineOf.count(item) != 0;
    }
    bool IsBeCanPickFocusedItem() override {
        const auto found = m_lineOf.find(m_focus);
        return found != m_lineOf.end() && !m_list[found->second].IsCompleted();
    }
    bool IsBeCanUseFocusedItemOnClick() const override { return false; }
    std::string GetSayAtBadUseItem() override { return ""; }
    std::string GetThinkAboutItem() override { return ""; }
    std::string GetSayAtClickUse() const override { return ""; }
    std::string GetSayAtClickUse(const Key&) const override { return ""; }
    std::string GetSayAtSuccessApplyItem(const std::string&) const override { return ""; }
    Key GetWhatUseToItem(const std::string&) const override { return {}; }
    void SetNewItemInfo(const Key&, const std::string&, const std::string&) override {}
    void SetNewRoomInfo(const Key&, const std::string&, const std::string&) override {}
    void OnPickFocusedItem() override {
        const auto found = m_lineOf.find(m_focus);
        if (found != m_lineOf.end()) m_list[found->second].OnPickItem(m_focus);
    }
    void OnOneClickUseFocusedItem() override {}
    void OnUseInventoryItemToFocusedItem(const std::string&) override {}
    void EnterToRoom(const std::string&) override {}
    std::string GetRoomTask() override { return ""; }
    std::vector<CFindItemsGroup>& GetMustFindItemsInRoom() override { return m_list; }
    CInventory& GetInventory() override { return m_inventory; }

    void AddLine(const std::string& item) {
        m_lineOf[item] = m_list.size();
        m_list.emplace_back(item, CFindItem::PICK);
    }
    void ResetLines() {
        for (CFindItemsGroup& line : m_list) line.Reset();
    }

private:
    std::string m_name = "Bench";
    std::string m_focus;
    std::map<std::string, size_t> m_lineOf;
    std::vector<CFindItemsGroup> m_list;
    CInventory m_inventory;
};

class BenchPersonages : public CRoomPersonages {
public:
    explicit BenchPersonages(ListPersonage* personage) : m_personage(personage) {}
    CInventory* GetPersonageInventory(const std::string&) override { return &m_personage->GetInventory(); }
    void EnterCurrentToRoom(const std::string&) override {}
    std::string GetCurrentSayAtEnterRoom() override { return ""; }
    CInventory* GetCurrentInventory() override { return &m_personage->GetInventory(); }
    CRoomPersonage* GetCurrentPersonage() override { return m_personage; }

private:
    ListPersonage* m_personage;
};

class QuietGui : public CRoomGui {
public:
    void ShowMessage(const std::string&, const std::string&, bool) override {}
    void EnablePanel(bool) override {}
    bool IsPanelEnabled() override { return true; }
    void SetRoomTask(const std::string&, const std::vector<CFindItemsGroup>*, const std::string&) override {}
    bool IsMouseOverPanel(int, int) override { return false; }
    bool IsMouseOverMessage(int, int) override { return false; }
    void EnableMapButton(bool) override {}
    void EnableBackButton(bool) override {}
    void EnableCluesButton(bool) override {}
    void EnableEvidencesButton(bool) override {}
    void SetFlashEvidencesButton(bool) override {}
    void SetFlashInvCardsButton(bool) override {}
    bool CheckOneCanShowHint(int, int) override { return false; }
    void ShowHint(int, int, int, const std::string&, const std::string&) override {}
    void CloseHint() override {}
};

// A room of `count` hidden objects (64 x 48 rectangles tiled over the
// 1024 x 768 room, each with a shadow object) in `folder`, played by a
// personage whose find list has a line per object: a steady frame, the
// reset and the solve pass, timed.
void benchRoom(const std::string& folder, int count, int frames, bool solve) {
    const std::string inv = folder + "room" + std::to_string(count) + "/";
    const std::string room = inv + "Hall/";
    if (std::system(("mkdir -p '" + room + "Images' '" + inv + "_SharedRooms' && cp '" + folder + "background.png' '" +
                     room + "Images/'")
                        .c_str()) != 0)
        return;
    std::ofstream(inv + "_rooms.list") << "Hall\n";
    std::ofstream(inv + "_SharedRooms/_rooms.list") << "";
    std::ofstream(room + "room.ini") << "[Room]\nClass = RoomBase\n";
    std::ofstream(room + "Images/_images.list") << "background.png 8888 8888\n";
    ListPersonage personage;
    {
        std::ofstream objects(room + "objects.ini");
        std::ofstream items(room + "items.ini");
        for (int i = 0; i < count; ++i) {
            const std::string n = std::to_string(i);
            const int x = (i % 16) * 64, y = (i / 16) % 16 * 48;
            objects << "[o" << n << "]\nClass = object\nX = " << x << "\nY = " << y << "\nWidth = 60\nHeight = 44\n";
            objects << "[#s_o" << n << "]\nClass = object\nX = " << x + 2 << "\nY = " << y + 2
                    << "\nWidth = 60\nHeight = 44\n";
            items << "[Item" << n << "]\nObject = o" << n << "\nIsISpyItem = 1\n";
            personage.AddLine("Item" + n);
        }
    }
    aFileServer::instance()->setAssign("investigations", inv);
    BenchPersonages personages(&personage);
    QuietGui gui;
    CResManager* res = CResManager::getSingletonPtr();
    auto rooms = std::make_unique<CRoomsManager>();
    rooms->OneTimeInit(&personages, &gui);
    rooms->AddInvestigationRooms("investigations:", "Case");
    res->LoadResourcesInit();
    while (!res->IsResourcesLoaded()) res->LoadNext();
    res->ClearLoadingLists();
    rooms->AfterLoadInitForInvRooms("investigations:");
    CRoomBase* hall = rooms->GetRoom("Hall");
    if (hall == nullptr) return;

    hall->Reset();
    hall->Entry("Case", nullptr);
    const float dt = 1.0f / 30;
    for (int n = 0; n < 10; ++n) hall->FrameMove(dt, false);
    aGraphServer* graph = aGraphServer::GetInstance();
    double at = threadCpuMs();
    for (int n = 0; n < frames; ++n) {
        hall->FrameMove(dt, false);
        if (graph->beginScene()) {
            hall->Render();
            graph->endScene();
        }
    }
    const double frame = (threadCpuMs() - at) / frames;
    const size_t candidates = hall->GetHintCandidates().size();

    at = threadCpuMs();
    hall->Reset();
    const double reset = threadCpuMs() - at;

    std::string solved = "left out";
    if (solve) {
        hall->Entry("Case", nullptr);
        at = threadCpuMs();
        hall->ExecuteAllAccessibleActions();
        char text[64];
        std::snprintf(text, sizeof text, "%.1f ms CPU", threadCpuMs() - at);
        solved = text;
    }
    std::printf("room of %d items, %zu hint candidates: a frame %.4f ms CPU, the reset %.1f ms CPU, Control+Q %s\n",
                count, candidates, frame, reset, solved.c_str());
    rooms.reset();
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 2000;
    std::vector<int> roomSizes;
    long solveLimit = -1;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--no-solve-above=", 0) == 0)
            solveLimit = std::atol(arg.c_str() + 17);
        else
            roomSizes.push_back(std::atoi(argv[i]));
    }
    if (roomSizes.empty()) roomSizes = {500, 2000, 8000};
    char folderTemplate[] = "/tmp/vorn-itembench-XXXXXX";
    const char* made = mkdtemp(folderTemplate);
    if (made == nullptr) return 1;
    const std::string folder = std::string(made) + "/";
    if (std::system(("cd '" + folder + "' && convert -size 48x32 xc:'#804020' PNG32:pic.png && convert -size 1024x768 " +
                     "xc:'#336699' PNG32:background.png")
                        .c_str()) != 0) {
        std::fprintf(stderr, "convert failed\n");
        return 1;
    }
    std::ofstream(folder + "images.list") << "pic.png 8888 8888\n";

    // 100 items: each a main picture; the even ones with a hover picture,
    // the odd ones with a shadow; a third of them flash, a third light up
    // under the mouse, every fifth is locked behind a key.
    std::ofstream objects(folder + "objects.ini");
    std::ofstream items(folder + "items.ini");
    for (int i = 0; i < 100; ++i) {
        const int x = (i % 20) * 50, y = (i / 20) * 60;
        const std::string n = std::to_string(i);
        objects << "[obj" << n << "]\nClass = image\nImage = pic\nX = " << x << "\nY = " << y << "\n";
        if (i % 2 == 0)
            objects << "[hov" << n << "]\nClass = image\nImage = pic\nX = " << x << "\nY = " << y
                    << "\nColor = FF80FF80\n";
        else
            objects << "[#s_obj" << n << "]\nClass = image\nImage = pic\nX = " << x + 3 << "\nY = " << y + 3
                    << "\nColor = 80000000\n";
        items << "[Item" << n << "]\nObject = obj" << n << "\n";
        if (i % 2 == 0) items << "ObjectOnMouseHover = hov" << n << "\n";
        if (i % 3 == 0) items << "Flash = 1\n";
        if (i % 3 == 1) items << "HighlightOnMouseHover = 1\nSmoothFlash = 1\n";
        if (i % 5 == 0) items << "UsedItem = Key\nDependenceFromVisibleItem = Item" << (i + 1) << "\n";
    }
    objects.close();
    items.close();

    BenchApp app;
    aGraphServer::s_createAdapter = [](UINT) -> IDirect3D8* { return new CountingAdapter; };
    aGraphServer::s_createSprite = [](IDirect3DDevice8* device, ID3DXSprite** sprite) -> HRESULT {
        *sprite = new CountingSprite(device);
        return D3D_OK;
    };
    auto graph = std::make_unique<aGraphServer>(1024, 768, false, true, "item bench", 101, false, false);
    auto res = std::make_unique<CResManager>();
    res->GetImageManager()->Load(folder + "images.list", "Bench");
    const std::string roomFolder = folder + "built/";
    if (std::system(("mkdir '" + roomFolder + "'").c_str()) != 0) return 1;
    for (const int sections : {1000, 10000}) benchBuild(roomFolder, sections);
    auto manager = std::make_unique<CSpyItemManager>();
    manager->CreateItems(nullptr, "Bench", folder);
    manager->ResetAll();
    std::printf("items %zu\n", manager->GetItemsCount());

    const float dt = 1.0f / 30;
    const auto frame = [&](int n) {
        // The mouse sweeps across the room.
        const int mx = (n * 7) % 1024, my = (n * 3) % 360;
        manager->FrameMoveAll(dt);
        for (manager->End(); !manager->IsFirstOfMap();) {
            manager->Prev();
            CSpyItem* item = manager->GetCurrItem();
            if (item->IsVisible() && item->IsMouseOver(mx, my)) break;
        }
        if (graph->beginScene()) {
            manager->RenderAll();
            graph->endScene();
        }
    };
    for (int n = 0; n < 100; ++n) frame(n);
    g_sprites = g_primitives = 0;
    const double start = threadCpuMs();
    const auto wallStart = std::chrono::steady_clock::now();
    for (int n = 0; n < frames; ++n) frame(n);
    const double cpu = threadCpuMs() - start;
    const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf("frames %d: %.4f ms CPU a frame (%.4f ms wall), %.1f sprites and %.1f primitives a frame\n", frames,
                cpu / frames, wall / frames, static_cast<double>(g_sprites) / frames,
                static_cast<double>(g_primitives) / frames);

    manager.reset();
    for (const int size : roomSizes) benchRoom(folder, size, 100, solveLimit < 0 || size <= solveLimit);
    res.reset();
    graph.reset();
    std::system(("rm -rf '" + folder + "'").c_str());
    return 0;
}
