#include "game/front/CResLoader.h"

#include "game/resources/CResManager.h"
#include "vorn/gfx/aImageManager.h"
#include "vorn/gui/Server.h"
#include "vorn/gui/Widget.h"
#include "vorn/kernel/aLog.h"

namespace {

// The screen's own pictures, loaded before anything else and kept for the
// whole run.
const char* const kImageLists[] = {"images:LoadingScreen/_images.list", "language:Images/LoadingScreen/_images.list"};
const char* const kImageGroup = "LoadingScreen";

// The progress taken as 0 to 1; one that is not a number shows nothing
// rather than a wild bar.
float clampProgress(float progress) {
    if (!(progress > 0)) return 0;
    return progress > 1 ? 1 : progress;
}

void setVisible(GUI::Widget* widget, bool visible) {
    if (widget != nullptr) widget->SetVisible(visible);
}

}  // namespace

aRect CResLoader::BarRect(const aRect& full, float progress) {
    progress = clampProgress(progress);
    const auto width = static_cast<unsigned>(full.w * progress + 0.5f);
    const int x = full.x + full.w / 2 - static_cast<int>(width / 2);
    return aRect(static_cast<short>(x), full.y, static_cast<unsigned short>(width), full.h);
}

GUI::Widget* CResLoader::FindWidget(const char* name, bool recursive) const {
    GUI::Widget* widget = window->GetChild(name, recursive);
    if (widget == nullptr)
        a_log("CResLoader - widget '%s' not found in window '%s' of GUI script '%s'", name, kWindow, kScript);
    return widget;
}

void CResLoader::OneTimeInit() {
    if (state != STATE_NEW) return;
    resManager = CResManager::getSingletonPtr();
    GUI::Server* server = GUI::Server::getSingletonPtr();
    if (resManager == nullptr || server == nullptr) {
        a_log("CResLoader::OneTimeInit - the resource manager and the GUI server must exist first");
        return;
    }

    aImageManager* images = resManager->GetImageManager();
    images->ClearTask();
    for (const char* list : kImageLists) images->AddListToTask(list, kImageGroup);
    images->LoadTask();
    images->ClearTask();

    server->LoadScript(kScript);
    server->Initialize();

    window = server->GetRoot() != nullptr ? server->GetRoot()->GetChild(kWindow, true) : nullptr;
    if (window == nullptr) {
        a_log("CResLoader - window '%s' not found in GUI script '%s'", kWindow, kScript);
    } else {
        progressBar = FindWidget("ProgressBar", true);
        inlay = FindWidget("ColoredInlay", true);
        // The artwork is switched among the window's own children.
        loadMenu = FindWidget("LoadMenu", false);
        loadMenuBlood = FindWidget("LoadMenuBlood", false);
        loadInvText = FindWidget("LoadInvText", false);
        invNumberFrame = FindWidget("InvNumberFrame", false);
        invNumber = FindWidget("InvNumber", true);
        if (progressBar != nullptr) barRect = progressBar->GetAreaRect();
        window->SetVisible(false);
    }
    state = STATE_IDLE;
}

void CResLoader::BeginCreateLoadingList(int investigation) {
    if (state != STATE_IDLE && state != STATE_FINISHED) return;
    const bool forInvestigation = investigation != -1;

    setVisible(loadInvText, forInvestigation);
    setVisible(invNumberFrame, forInvestigation);
    setVisible(loadMenu, !forInvestigation);
    setVisible(loadMenuBlood, !forInvestigation);
    // The number may sit outside its frame: the menu load must not show the
    // number of the investigation loaded before it.
    setVisible(invNumber, forInvestigation);

    if (progressBar != nullptr) progressBar->SetWidth(0);

    if (forInvestigation && invNumber != nullptr) {
        // Without the number font the script's own font stays, so that the
        // number is still written.
        GUI::Server* server = GUI::Server::getSingletonPtr();
        aFont* font = server != nullptr ? server->GetFont(kNumberFont) : nullptr;
        if (font != nullptr) invNumber->SetFont(font);
        invNumber->SetText(L"%d", investigation);
        // Laid out now, not at the next update of the GUI.
        invNumber->UpdateSelf(0);
    }

    setVisible(window, true);
    if (inlay != nullptr) inlay->SetAlpha(0);
    state = STATE_PREPARED;
}

void CResLoader::StartLoading() {
    if (state != STATE_PREPARED) return;
    resManager->LoadResourcesInit();
    state = STATE_LOADING;
}

int CResLoader::FrameMove(float) {
    switch (state) {
        case STATE_LOADING: {
            resManager->LoadWithin(budget);
            const float progress = clampProgress(resManager->GetApproxPercent());
            if (progressBar != nullptr) progressBar->SetAreaRect(BarRect(barRect, progress));
            if (inlay != nullptr) inlay->SetAlpha(progress);
            if (resManager->IsResourcesLoaded()) state = STATE_FINISHED;
            break;
        }
        case STATE_FINISHED: state = STATE_IDLE; break;
        default: break;
    }
    return state;
}

void CResLoader::Render() {
    if (window == nullptr) return;
    if (state == STATE_PREPARED || state == STATE_LOADING || state == STATE_FINISHED) window->Render();
}

void CResLoader::Close() { setVisible(window, false); }
