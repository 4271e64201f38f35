#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/dialogs/CDialogBase.h"
#include "vorn/video/aTheoraVideo.h"

class aAmbientSoundSystem;
class aParticleSystem;
namespace GUI {
class EventArgs;
class Widget;
}  // namespace GUI

// The main menu, the window "MainMenu": Play, Options, Help, Credits and
// Exit with a selector that fades in behind the button under the mouse and
// slides from button to button, a change-profile button, the player's name,
// the street picture with its looping movie and two particle systems drawn
// over it, and the menu's ambient sounds. Each button switches the dialog
// state to its number; the window's drawing sets it back to 2, so the owner
// sees a click in that frame only.
class CDialogMainMenu : public CDialogBase {
public:
    enum {
        STATE_PLAY = 3,
        STATE_OPTIONS = 4,
        STATE_HELP = 5,
        STATE_CREDITS = 6,
        STATE_EXIT = 7,
        STATE_CHANGE_PROFILE = 8,
    };
    static constexpr const char* kWindow = "MainMenu";
    static constexpr const char* kVideo = "video:waves.mov";
    static constexpr const char* kAmbient = "sounds:main_menu_ambient.ini";
    // How fast the selector fades (alpha per second) and closes in on its
    // target (the part of the distance per second).
    static constexpr float kSelectorFade = 7.0f;
    static constexpr float kSelectorSlide = 10.0f;
    // The movie's tint over the street.
    static constexpr unsigned long kVideoColour = 0xFFC0C0C0;

    CDialogMainMenu();
    ~CDialogMainMenu() override;

    void OneTimeInit() override;
    void Show() override;
    void Close() override;
    virtual void SetVisibleOptions(bool visible);
    virtual void SetVisibleProfilesPanel(bool visible);

    // The selector, unless skipped (while the credits roll), then the movie,
    // the particles and the ambient sounds.
    void Update(float dt, bool skipSelector);
    void SetCurrentUserName(const std::wstring& name);

    bool HandleMouseOverOptions(const GUI::EventArgs& args);
    bool HandleMouseLeaveOptions(const GUI::EventArgs& args);
    // Before the background: the movie's opaque picture becomes the graph
    // server's cover. After it: the cover goes, and the movie and the
    // particles are drawn over the background.
    bool HandleBeginBackRender(const GUI::EventArgs& args);
    bool HandleEndBackRender(const GUI::EventArgs& args);

    GUI::Widget* GetSelector() const { return selector; }
    float GetSelectorY() const { return selectorY; }
    float GetSelectorTargetY() const { return selectorTargetY; }
    bool HasAmbientSounds() const { return ambient != nullptr; }

private:
    void SetWidgetVisible(const char* name, bool visible);
    // Where the movie is drawn on the screen; false without a movie.
    bool GetVideoRect(aRect& area) const;

    std::vector<GUI::Widget*> optionButtons;
    GUI::Widget* background = nullptr;
    GUI::Widget* selector = nullptr;
    GUI::Widget* userName = nullptr;
    bool hovering = false;
    float selectorY = 0;
    float selectorTargetY = 0;
    aTheoraVideo video;
    // The movie's rectangle is the graph server's cover while the
    // background is drawn.
    bool videoCover = false;
    aParticleSystem* fog = nullptr;
    aParticleSystem* windowsLight = nullptr;
    std::shared_ptr<aAmbientSoundSystem> ambient;
};
