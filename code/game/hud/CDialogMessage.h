#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/dialogs/CDialogBase.h"
#include "game/save/SaveLoadEntity.h"

class aSound;
namespace GUI {
class EventArgs;
class Widget;
}  // namespace GUI

// The message box of play, the window "Message": a localized line with the
// current personage's icon that slides up from below the screen while it
// fades in, and closes on a click or, when timed, fades out and slides away
// by itself. Play goes on while it is shown. An open message is saved with
// the game and comes back with it.
class CDialogMessage : public CDialogBase, public SaveLoadEntity {
public:
    enum ANIM_STATE : int32_t { ANIM_STILL = 0, ANIM_APPEAR = 1, ANIM_DISAPPEAR = 2 };
    static constexpr const char* kWindow = "Message";
    static constexpr const char* kEntityName = "<DialogMessage>";
    // The part of the slide done per second: a third of a second each way.
    static constexpr float kSlideSpeed = 3.0f;
    // The seconds a timed message of the interface stays.
    static constexpr float kTimedSeconds = 30.0f;

    CDialogMessage();
    // Puts the window back where the script put it, unless the GUI has
    // deleted it already.
    ~CDialogMessage() override;

    void OneTimeInit() override;
    // From below the screen, with the appear sound.
    void Show() override;
    // Shown, or still appearing.
    bool IsShow() override;
    void ShowWithAutoCloseTimer(float seconds);
    // Starts disappearing, only from a still, shown message.
    void FadeClose();
    // From now on only the player closes the box: no countdown, and a fade
    // that a countdown began turns back into the slide in.
    void KeepUntilClosed();
    // Closed at once with no text, key or timer, as built (the icon stays):
    // a case started anew keeps nothing of an earlier game's message.
    void Reset();

    void SetText(const std::wstring& text);
    void SetTextFromLocaleServer(const std::string& key, const std::string& group);
    // Nothing while the same key is shown.
    void SetTextFromLocaleServerAndShow(const std::string& key, const std::string& group);
    // While the same key is shown, only the countdown starts again.
    void SetTextFromLocaleServerAndShowWithTimer(const std::string& key, const std::string& group, float seconds);
    // The image NAME_icon of the group GamePanel, or none.
    void SetPersonageIcon(const std::string& name);
    bool IsMouseOver(int x, int y);
    // A click on the window or on Close closes it at once.
    bool HandleClickOnWindow(const GUI::EventArgs& args);

    void Update(float seconds);

    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;

    ANIM_STATE GetAnimState() const { return animState; }
    float GetProgress() const { return progress; }
    float GetAutoCloseTime() const { return autoCloseTime; }
    bool IsAutoClose() const { return autoClose; }
    const std::string& GetTextKey() const { return textKey; }
    const std::string& GetIconPersonage() const { return iconPersonage; }
    std::wstring GetText() const;

private:
    void PlaceWindow();

    std::weak_ptr<void> windowLife;
    GUI::Widget* text = nullptr;
    GUI::Widget* icon = nullptr;
    float autoCloseTime = 0;
    bool autoClose = false;
    int windowX = 0;
    int windowY = 0;
    float windowAlpha = 1;
    int hiddenY = 768;
    float progress = 0;
    ANIM_STATE animState = ANIM_STILL;
    std::string textKey;
    std::string iconPersonage;
    aSound* appearSound = nullptr;
};
