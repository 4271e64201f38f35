#pragma once

#include "game/dialogs/CDialogBase.h"

class CResManager;
class aSound;
namespace GUI {
class Checkbox;
class EventArgs;
class Slider;
}  // namespace GUI

// The options window "OptionsMenu": sound and music volume sliders and the
// full-screen and show-tips check boxes of the current profile, with Apply
// (state 4) and Cancel (state 3). The music slider is heard while it moves;
// letting go of the sound slider plays the test sound at its level. Only
// Apply changes the profile.
class CDialogOptions : public CDialogBase {
public:
    enum { STATE_CANCEL = 3, STATE_APPLY = 4 };
    static constexpr const char* kWindow = "OptionsMenu";
    static constexpr const char* kTestSound = "test_volume";

    void OneTimeInit() override;
    // Loads the current profile into the controls, then shows the window.
    void Show() override;
    // The current profile's volumes, and its display mode when the graph
    // server's differs.
    void ApplySettings();

    bool HandleClickApply(const GUI::EventArgs& args);
    bool HandleClickCancel(const GUI::EventArgs& args);
    bool HandleMusicVolChange(const GUI::EventArgs& args);
    bool HandleSoundVolChange(const GUI::EventArgs& args);

    GUI::Slider* GetSoundSlider() const { return soundSlider; }
    GUI::Slider* GetMusicSlider() const { return musicSlider; }
    GUI::Checkbox* GetFullScreenBox() const { return fullScreenBox; }
    GUI::Checkbox* GetTipsBox() const { return tipsBox; }

private:
    CResManager* resManager = nullptr;
    aSound* testSound = nullptr;
    GUI::Slider* soundSlider = nullptr;
    GUI::Slider* musicSlider = nullptr;
    GUI::Checkbox* fullScreenBox = nullptr;
    GUI::Checkbox* tipsBox = nullptr;
};
