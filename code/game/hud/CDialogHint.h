#pragma once

#include <climits>
#include <memory>
#include <string>

#include "game/dialogs/CDialogBase.h"

class aSound;
namespace GUI {
class Widget;
}

// The hover balloon of play, the window "Hint" with its text "text": when
// the mouse has rested half a second over something that has a description,
// the caller shows a localized text above the cursor; the balloon fades in
// and closes as soon as the mouse moves or a button is held, or after 20
// seconds. A balloon shown at a point is not shown there again until the
// mouse has rested somewhere else.
//
// It is updated every frame, shown or not: the update measures how long the
// mouse has rested.
class CDialogHint : public CDialogBase {
public:
    static constexpr const char* kWindow = "Hint";
    // Below a point this near the top, the balloon goes under the cursor.
    static constexpr int kBelowCursor = 24;
    static constexpr int kAboveGap = 2;
    static constexpr float kRestSeconds = 0.5f;
    // The alpha gained per second: a fade of a fifth of a second.
    static constexpr float kFadeSpeed = 5.0f;
    static constexpr float kLifeSeconds = 20.0f;

    CDialogHint();
    // Puts the window back to the size the script gave it, unless the GUI
    // has deleted it already.
    ~CDialogHint() override;

    void OneTimeInit() override;
    // Not shown, the mouse at rest long enough, and not where the last
    // balloon was shown.
    bool CheckOneCanShowHint(int x, int y);
    bool CheckWithLastShowCoord(int x, int y) const;
    // Fits the balloon to the text of the key in the group, at least `width`
    // wide, places it near the point within the screen and fades it in.
    void SetAndShow(int x, int y, int width, const std::string& key, const std::string& group);
    void Update(float seconds);
    // Also forgets how long the mouse has rested.
    void Close() override;

    float GetAlpha() const { return alpha; }
    float GetLifeTime() const { return lifeTime; }
    float GetRestTime() const { return restTime; }
    std::wstring GetText() const;

private:
    GUI::Widget* text = nullptr;
    int scriptWidth = 0;
    int scriptHeight = 0;
    float alpha = 0;
    float lifeTime = 0;
    int lastShownX = INT_MIN;
    int lastShownY = INT_MIN;
    int lastMouseX = INT_MIN;
    int lastMouseY = INT_MIN;
    float restTime = 0;
    aSound* showSound = nullptr;
    std::weak_ptr<void> windowLife;
};
