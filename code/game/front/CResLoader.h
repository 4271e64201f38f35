#pragma once

#include "game/resources/CResManager.h"
#include "vorn/kernel/aRect.h"
#include "vorn/kernel/aSingleton.h"

namespace GUI {
class Widget;
}

// The loading screen: the window "LoadingScreen" of its own GUI script,
// shown while the resource manager's queue loads, each frame as many files
// as the frame's budget allows (at least one). Its
// progress bar grows outwards from the centre of the rectangle the script
// gives it and its coloured inlay fades in with the progress. The screen
// serves the load of the menu (with the menu's artwork) and the load of an
// investigation (with the investigation's number).
//
// The owner calls OneTimeInit once, then for every load
// BeginCreateLoadingList, queues its lists, StartLoading, and FrameMove
// once a frame until it returns STATE_FINISHED (exactly once), and Close
// when it has done with the screen.
//
// The widgets are looked up once, when the script is loaded; one that the
// script lacks is logged and the rest of the screen works without it.
class CResLoader : public aSingleton<CResLoader> {
public:
    enum {
        STATE_NEW = 0,
        STATE_IDLE,      // hidden, or still showing the last load
        STATE_PREPARED,  // shown with an empty bar, lists being queued
        STATE_LOADING,   // files until the frame's budget is spent
        STATE_FINISHED,  // loading ended; lasts one FrameMove
    };

    // The script and the window it must hold.
    static constexpr const char* kScript = "gui:LoadingScreen.agui";
    static constexpr const char* kWindow = "LoadingScreen";
    // The server font the investigation's number is written in.
    static constexpr const char* kNumberFont = "corwen";
    // A frame's loading by default: files for most of a frame of the frame
    // loop's 30 a second, leaving the rest to drawing the screen, so that
    // loading lasts what its work lasts rather than a frame a file.
    static constexpr float kFrameBudgetSeconds = 0.025f;

    CResLoader() = default;
    CResLoader(const CResLoader&) = delete;
    CResLoader& operator=(const CResLoader&) = delete;

    // Loads the screen's pictures and script and finds its widgets; the
    // window starts hidden. Only once, and only with the resource manager
    // and the GUI server alive.
    void OneTimeInit();
    // Shows the screen with an empty bar for the menu load (-1) or for the
    // load of the investigation of that number. Not while a load is
    // prepared or running.
    void BeginCreateLoadingList(int investigation);
    // Starts loading what was queued since BeginCreateLoadingList.
    void StartLoading();
    // How much each loading frame loads (kFrameBudgetSeconds until set).
    void SetBudget(const CResManager::LoadBudget& frameBudget) { budget = frameBudget; }
    const CResManager::LoadBudget& GetBudget() const { return budget; }
    // While loading: files (and the last batch) within the budget, and the
    // bar and inlay follow the progress. Returns the state after the step.
    int FrameMove(float dt);
    // Draws the window with its children while a load is prepared, running
    // or just finished.
    void Render();
    // Hides the window.
    void Close();

    int GetState() const { return state; }
    GUI::Widget* GetWindow() const { return window; }

    // The bar's rectangle at a progress (taken as 0 to 1) within its full
    // rectangle: as wide as that part of the full width, rounded, and
    // centred where the full bar is centred.
    static aRect BarRect(const aRect& full, float progress);

private:
    // A widget of the window, logged when the script lacks it.
    GUI::Widget* FindWidget(const char* name, bool recursive) const;

    int state = STATE_NEW;
    CResManager* resManager = nullptr;
    GUI::Widget* window = nullptr;
    GUI::Widget* progressBar = nullptr;
    GUI::Widget* inlay = nullptr;
    // The artwork of the menu load and of an investigation load, and the
    // investigation's number.
    GUI::Widget* loadMenu = nullptr;
    GUI::Widget* loadMenuBlood = nullptr;
    GUI::Widget* loadInvText = nullptr;
    GUI::Widget* invNumberFrame = nullptr;
    GUI::Widget* invNumber = nullptr;
    aRect barRect{0, 0, 0, 0};
    CResManager::LoadBudget budget = CResManager::LoadBudget::Time(kFrameBudgetSeconds);
};
