/*
 * Shows a localized tooltip window near the mouse after the cursor has rested. Update keeps track
 * of how long the mouse has stayed still. A caller checks CheckOneCanShowHint and then calls
 * SetAndShow, which sizes the shared script window to the text, places it by the cursor and fades
 * it in. Update closes the hint on any mouse move, on a held button, or when its life time runs
 * out; the destructor gives the window back its scripted size.
 */
#include "game/hud/CDialogHint.h"

#include "game/resources/CResManager.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gui/StaticText.h"
#include "vorn/gui/Widget.h"
#include "vorn/input/aInputServer.h"
#include "vorn/locale/aLocaleServer.h"

CDialogHint::CDialogHint() = default;

CDialogHint::~CDialogHint() {
    // SetAndShow resizes the script's window, so the window's scripted size is restored here, but
    // only while the window's life token still holds.
    if (GetState() == STATE_NEW || window == nullptr || windowLife.expired()) return;
    window->SetSize(static_cast<unsigned>(scriptWidth), static_cast<unsigned>(scriptHeight));
}

void CDialogHint::OneTimeInit() {
    if (GetState() != STATE_NEW) return;
    window = FindWindow(kWindow);
    text = FindWidget(window, "text");
    if (window != nullptr) {
        window->SetRenderNotifyEnabled(true);
        SubscribeToStateSwitcher(window, GUI::Widget::EventBeginRender, STATE_SHOWN);
        // The scripted width is also the hint's smallest width.
        scriptWidth = window->GetWidth();
        scriptHeight = window->GetHeight();
        windowLife = window->GetLifeToken();
    }
    if (CResManager* resources = CResManager::getSingletonPtr())
        if (resources->GetSoundManager()->IsSoundExist("show_hint", ""))
            showSound = resources->GetSound("show_hint", "");
    CDialogBase::OneTimeInit();
}

bool CDialogHint::CheckWithLastShowCoord(int x, int y) const { return x == lastShownX && y == lastShownY; }

bool CDialogHint::CheckOneCanShowHint(int x, int y) {
    // Besides the resting time, a hint is not shown twice at the same resting point: the mouse has
    // to move to a new spot first.
    return !IsShow() && restTime >= kRestSeconds && !CheckWithLastShowCoord(x, y);
}

std::wstring CDialogHint::GetText() const { return text != nullptr ? text->GetText() : std::wstring(); }

void CDialogHint::SetAndShow(int x, int y, int width, const std::string& key, const std::string& group) {
    // These are recorded even when there is no window, so the same spot is refused again
    // afterwards.
    lastShownX = x;
    lastShownY = y;
    if (GetState() == STATE_NEW || window == nullptr) return;

    const int windowWidth = width > scriptWidth ? width : scriptWidth;
    window->SetWidth(static_cast<unsigned>(windowWidth));
    // The text's x is its margin on every side.
    const int margin = text != nullptr ? text->GetX() : 0;
    const std::wstring value = LocalizedText(key, group);
    if (text != nullptr) {
        const int textWidth = windowWidth - 2 * margin;
        text->SetWidth(static_cast<unsigned>(textWidth > 0 ? textWidth : 0));
        // The text is first given a tall box so that the whole text is laid out, then shrunk to
        // its measured height, rounded. For example, margin 8, width 200 and a measured 41.6 give
        // a text 184 wide and 42 high in a window 58 high.
        text->SetHeight(1000);
        text->SetText(value);
        const float measured =
            text->IsClassA("StaticText") ? text->GetPtrCast<GUI::StaticText>()->GetTextHeight() + 0.5f : 0.0f;
        const int textHeight = measured > 0 ? static_cast<int>(measured) : 0;
        text->SetHeight(static_cast<unsigned>(textHeight));
        window->SetHeight(static_cast<unsigned>(2 * margin + textHeight));
    }

    int screenWidth = 1024, screenHeight = 768;
    if (const aGraphServer* graph = aGraphServer::GetInstance()) {
        screenWidth = graph->getScreenWidth();
        screenHeight = graph->getScreenHeight();
    }
    const int windowHeight = window->GetHeight();
    // The hint goes above the cursor. If it would leave the top of the screen it goes below, and
    // it is then held inside the bottom edge.
    int top = y - windowHeight - kAboveGap;
    if (top < 0) {
        top = y + kBelowCursor;
        if (top + windowHeight > screenHeight) top = screenHeight - windowHeight;
    }
    // The hint is centred on x and kept inside the screen: at x 20 with width 200, left would be
    // -80 and becomes 0.
    int left = x - windowWidth / 2;
    if (left < 0)
        left = 0;
    else if (left + windowWidth > screenWidth)
        left = screenWidth - windowWidth;
    window->SetPosition(left, top);

    alpha = 0;
    lifeTime = 0;
    window->SetAlpha(0);
    if (showSound != nullptr) showSound->play(false);
    Show();
}

void CDialogHint::Update(float seconds) {
    const aInputServer* input = aInputServer::GetInstance();
    int x = lastMouseX, y = lastMouseY;
    if (input != nullptr) input->getMouseCursorPos(x, y);
    // Without an input server the position never changes, so every frame counts as rest.
    if (x == lastMouseX && y == lastMouseY)
        restTime += seconds;
    else
        restTime = 0;
    lastMouseX = x;
    lastMouseY = y;

    if (!IsShow()) return;
    const bool held = input != nullptr && (input->isMouseButtonPressed(0) || input->isMouseButtonPressed(1));
    // restTime is 0 only when the mouse moved in this frame, so any move closes the hint.
    if (restTime == 0 || held) {
        Close();
        return;
    }
    if (alpha < 1) {
        alpha += kFadeSpeed * seconds;
        if (alpha > 1) alpha = 1;
        window->SetAlpha(alpha);
    }
    lifeTime += seconds;
    if (lifeTime >= kLifeSeconds) Close();
}

void CDialogHint::Close() {
    CDialogBase::Close();
    // Clearing the rest time means a new hint needs a full rest period again.
    restTime = 0;
}
