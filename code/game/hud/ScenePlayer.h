#pragma once

#include <string>

#include "game/dialogs/CDialogBase.h"

class CResManager;
namespace GUI {
class EventArgs;
class StaticImage;
class Widget;
}  // namespace GUI

// Plays a comic-strip scene in the window "Comics": numbered full-screen
// pages (folder + scene + "_p" + number from 1 + ".jpg") that the player
// pages through with Prev and Next and leaves with Finish or, when the scene
// allows it, Skip. Pages cross-fade through the fade times of the window's
// picture; the buttons fade away while mouse and keyboard rest and return on
// any input. A scene may bring its own music, and the music that played
// before comes back when it ends.
//
// Not a dialog and not saved: its owner initialises it once, starts scenes,
// updates it every frame and waits until IsPlaying turns false. The window
// is drawn by the GUI like any other.
class ScenePlayer {
public:
    static constexpr const char* kWindow = "Comics";
    // The buttons fade in and out over this many seconds...
    static constexpr float kButtonFadeSeconds = 0.5f;
    // ...and start fading out after this many seconds without input.
    static constexpr float kIdleSeconds = 2.0f;

    ScenePlayer();
    // Ends the button subscriptions of widgets that still exist.
    ~ScenePlayer();
    ScenePlayer(const ScenePlayer&) = delete;
    ScenePlayer& operator=(const ScenePlayer&) = delete;

    // Finds the window and its widgets, hides the window and binds the
    // buttons. Call once the GUI script is loaded.
    void Initialize();
    // Counts the scene's pages and starts it at the first. Without a page,
    // or without the window or one of its widgets, it logs why and the
    // player stays stopped. An empty music name leaves the music alone.
    void PlayScene(const std::string& folder, const std::string& sceneName, bool skippable,
                   const std::string& musicName, const std::string& musicGroup);
    // Fading, paging and the buttons; nothing while stopped.
    void Update(float dt);
    // Hides the window and brings back the music that played before the
    // scene's own; nothing while stopped.
    void Stop();
    bool IsPlaying() const { return playing; }

    // folder + scene + "_p" + (page + 1) + ".jpg"
    std::string GetPageFileName(int page) const;

    int GetPageCount() const { return pageCount; }
    int GetCurrentPage() const { return currentPage; }
    int GetTargetPage() const { return targetPage; }
    float GetIdleTime() const { return idleTime; }

private:
    // The widget that the window lacks, for the log; empty when all are
    // there.
    std::string MissingWidget() const;
    void UpdateButtons();
    void ChangeAlpha(GUI::Widget* widget, float delta);
    void ChangeAlphaAllButtons(float delta);
    bool HandleSkipClick(const GUI::EventArgs& args);
    bool HandleNextClick(const GUI::EventArgs& args);
    // Whether the mouse moved or a mouse button or key went down this frame.
    static bool HadInput();

    CResManager* resources = nullptr;
    GUI::Widget* window = nullptr;
    GUI::Widget* skip = nullptr;
    GUI::Widget* prev = nullptr;
    GUI::Widget* next = nullptr;
    GUI::Widget* finish = nullptr;
    GUI::StaticImage* picture = nullptr;
    // Whether the widget found as "picture" is no static image.
    bool pictureWrongClass = false;
    CDialogBase::CWidgetConnection connections[4];

    std::string savedMusicName;
    std::string savedMusicGroup;
    std::string folder;
    std::string sceneName;
    std::string musicName;
    std::string musicGroup;
    bool playing = false;
    bool skippable = false;
    int pageCount = 0;
    int currentPage = -1;
    int targetPage = 0;
    // Seconds without input while a page is fully shown; -1 while pages
    // change.
    float idleTime = -1;
};
