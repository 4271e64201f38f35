/*
 * Binds the options window's sliders and check boxes to the current profile. OneTimeInit looks up
 * the window and its four controls once and subscribes the handlers. Show copies the profile into
 * the controls. While the dialog is open, moving the music slider changes the music volume at
 * once, and releasing the sound slider plays the test sound. Apply writes the controls back into
 * Profile::Current, applies them and sets STATE_APPLY. Cancel puts the music volume back from the
 * profile and sets STATE_CANCEL. A control the window lacks stays null, and every method checks
 * for that.
 */
#include "game/front/CDialogOptions.h"

#include "game/profiles/Profile.h"
#include "game/profiles/ProfileSettings.h"
#include "game/resources/CResManager.h"
#include "vorn/audio/aMusicManager.h"
#include "vorn/audio/aSound.h"
#include "vorn/gui/Checkbox.h"
#include "vorn/gui/Slider.h"
#include "vorn/gui/Widget.h"
#include "vorn/kernel/aLog.h"

namespace {

// A widget of the window as the class the dialog drives; one of another
// class is logged and left alone.
template <class T>
T* findAs(CDialogBase& dialog, GUI::Widget* window, const char* name) {
    GUI::Widget* widget = dialog.FindWidget(window, name);
    T* typed = dynamic_cast<T*>(widget);
    // Logs only when the widget exists but has another class; a widget that is not found gives
    // null without a log here.
    if (widget != nullptr && typed == nullptr)
        a_log("CDialogOptions: widget \"%s\" is a %s, not the control the options need", name,
              widget->GetClassName().c_str());
    return typed;
}

}  // namespace

void CDialogOptions::OneTimeInit() {
    // Runs only from STATE_NEW, so a second call does nothing, including the base OneTimeInit at
    // the end.
    if (GetState() != STATE_NEW) return;
    resManager = CResManager::getSingletonPtr();
    // Without the resource manager, testSound stays null and HandleSoundVolChange does nothing.
    if (resManager != nullptr) testSound = resManager->GetSound(kTestSound, "");
    window = FindWindow(kWindow);
    if (window != nullptr) {
        // Render notification is switched on so that the window's begin-render event fires, and
        // the state switcher subscribed next relies on that event.
        window->SetRenderNotifyEnabled(true);
        SubscribeToStateSwitcher(window, GUI::Widget::EventBeginRender, STATE_SHOWN);
    }
    soundSlider = findAs<GUI::Slider>(*this, window, "sound_vol");
    musicSlider = findAs<GUI::Slider>(*this, window, "music_vol");
    fullScreenBox = findAs<GUI::Checkbox>(*this, window, "fullscreen");
    tipsBox = findAs<GUI::Checkbox>(*this, window, "show_tips");

    SubscribeToEvent(FindWidget(window, "btn_apply"), GUI::Widget::EventClick,
                     GUI::Subscriber(&CDialogOptions::HandleClickApply, this));
    // Position changes fire while the thumb is dragged, so the music volume follows the slider
    // live without touching the profile.
    SubscribeToEvent(musicSlider, GUI::Slider::EventPositionChanged,
                     GUI::Subscriber(&CDialogOptions::HandleMusicVolChange, this));
    // Subscribed to the end of a thumb drag, so the test sound plays once per release rather than
    // at every step.
    SubscribeToEvent(soundSlider, GUI::Slider::EventThumbTrackFinished,
                     GUI::Subscriber(&CDialogOptions::HandleSoundVolChange, this));
    SubscribeToEvent(FindWidget(window, "btn_cancel"), GUI::Widget::EventClick,
                     GUI::Subscriber(&CDialogOptions::HandleClickCancel, this));
    CDialogBase::OneTimeInit();
}

void CDialogOptions::Show() {
    const Profile& profile = Profile::Current;
    if (soundSlider != nullptr) soundSlider->SetPosition(profile.soundVolume);
    if (musicSlider != nullptr) musicSlider->SetPosition(profile.musicVolume);
    // The profile keeps these as integers; any nonzero value counts as checked, and Apply writes
    // back 1 or 0.
    if (fullScreenBox != nullptr) fullScreenBox->SetChecked(profile.fullScreen != 0);
    if (tipsBox != nullptr) tipsBox->SetChecked(profile.showTips != 0);
    CDialogBase::Show();
}

bool CDialogOptions::HandleMusicVolChange(const GUI::EventArgs&) {
    if (resManager != nullptr && musicSlider != nullptr)
        resManager->GetMusicManager()->SetVolumeAllMusic(musicSlider->GetPosition());
    return true;
}

bool CDialogOptions::HandleSoundVolChange(const GUI::EventArgs&) {
    if (testSound != nullptr && soundSlider != nullptr) {
        testSound->setVolume(soundSlider->GetPosition());
        testSound->play(false);
    }
    return true;
}

bool CDialogOptions::HandleClickApply(const GUI::EventArgs&) {
    Profile& profile = Profile::Current;
    if (soundSlider != nullptr) profile.soundVolume = soundSlider->GetPosition();
    if (musicSlider != nullptr) profile.musicVolume = musicSlider->GetPosition();
    if (fullScreenBox != nullptr) profile.fullScreen = fullScreenBox->IsChecked() ? 1 : 0;
    if (tipsBox != nullptr) profile.showTips = tipsBox->IsChecked() ? 1 : 0;
    // Runs after every field is copied, so the settings applied are the ones just chosen.
    ApplySettings();
    SetState(STATE_APPLY);
    return true;
}

// Only the music needs undoing, because the sound slider changes nothing but the test sound's
// level.
bool CDialogOptions::HandleClickCancel(const GUI::EventArgs&) {
    // Undo what the music slider let the player hear.
    if (resManager != nullptr && musicSlider != nullptr && musicSlider->GetPosition() != Profile::Current.musicVolume)
        resManager->GetMusicManager()->SetVolumeAllMusic(Profile::Current.musicVolume);
    SetState(STATE_CANCEL);
    return true;
}

void CDialogOptions::ApplySettings() { ProfileSettings::Apply(Profile::Current); }
