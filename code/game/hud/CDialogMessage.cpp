/*
 * A sliding message box: Show and FadeClose only set animState and progress, and Update, called
 * each frame, advances progress between 0 and 1. PlaceWindow turns that progress into alpha and a
 * y between hiddenY (below the screen) and the script's windowY. A timed message counts down in
 * Update and, once still, starts the fade that ends in Close. SaveSelf and LoadSelf write and read
 * the same values in the same order.
 */
#include "game/hud/CDialogMessage.h"

#include <cmath>

#include "game/resources/CResManager.h"
#include "game/save/SaveValues.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gfx/aImageManager.h"
#include "vorn/gui/StaticImage.h"
#include "vorn/gui/Widget.h"
#include "vorn/locale/aLocaleServer.h"

CDialogMessage::CDialogMessage() : SaveLoadEntity(kEntityName) {}

CDialogMessage::~CDialogMessage() {
    // An expired windowLife means the GUI has deleted the window, so the pointer must not be
    // touched.
    if (GetState() == STATE_NEW || window == nullptr || windowLife.expired()) return;
    window->SetPosition(windowX, windowY);
    window->SetAlpha(windowAlpha);
}

void CDialogMessage::OneTimeInit() {
    if (GetState() != STATE_NEW) return;
    window = FindWindow(kWindow);
    if (window != nullptr) {
        window->SetRenderNotifyEnabled(true);
        SubscribeToStateSwitcher(window, GUI::Widget::EventBeginRender, STATE_SHOWN);
        // The script's position and alpha are recorded once: they are the resting place of the
        // slide and what the destructor puts back.
        windowX = window->GetX();
        windowY = window->GetY();
        windowAlpha = window->GetAlpha(true);
        windowLife = window->GetLifeToken();
    }
    text = FindWidget(window, "text");
    icon = FindWidget(window, "PersIcon");
    // The hidden y is the screen height, so the box starts just below the bottom edge; without a
    // graph server it stays 768.
    if (const aGraphServer* graph = aGraphServer::GetInstance()) hiddenY = graph->getScreenHeight();
    SubscribeToEvent(FindWidget(window, "Close"), GUI::Widget::EventClick,
                     GUI::Subscriber(&CDialogMessage::HandleClickOnWindow, this));
    // A click on Close and a click on the window body both close the box at once.
    SubscribeToEvent(window, GUI::Widget::EventClick, GUI::Subscriber(&CDialogMessage::HandleClickOnWindow, this));
    if (CResManager* resources = CResManager::getSingletonPtr())
        if (resources->GetSoundManager()->IsSoundExist("message_appear", ""))
            appearSound = resources->GetSound("message_appear", "");
    CDialogBase::OneTimeInit();
}

void CDialogMessage::Show() {
    if (GetState() == STATE_NEW || window == nullptr) return;
    // The box starts hidden and transparent at progress 0; Update moves it from here.
    window->SetY(hiddenY);
    window->SetAlpha(0);
    animState = ANIM_APPEAR;
    progress = 0;
    if (appearSound != nullptr) appearSound->play(false);
    CDialogBase::Show();
}

// A box still appearing counts as shown, so the same key asked for again during the slide does not
// restart it.
bool CDialogMessage::IsShow() { return CDialogBase::IsShow() || animState == ANIM_APPEAR; }

void CDialogMessage::ShowWithAutoCloseTimer(float seconds) {
    autoClose = true;
    autoCloseTime = seconds;
    Show();
}

void CDialogMessage::Reset() {
    Close();
    autoCloseTime = 0;
    autoClose = false;
    progress = 0;
    animState = ANIM_STILL;
    SetText(std::wstring());
    textKey.clear();
}

void CDialogMessage::FadeClose() {
    // A box still appearing, or already fading, is left as it is.
    if (!CDialogBase::IsShow() || animState != ANIM_STILL) return;
    animState = ANIM_DISAPPEAR;
    // Progress starts at 1 and Update runs it down to 0.
    progress = 1;
}

void CDialogMessage::KeepUntilClosed() {
    autoClose = false;
    autoCloseTime = 0;
    // The fade turns around from its current progress: at 0.4 it climbs back to 1 in 0.2 seconds
    // at kSlideSpeed 3.
    if (animState == ANIM_DISAPPEAR) animState = ANIM_APPEAR;
}

void CDialogMessage::SetText(const std::wstring& value) {
    if (text != nullptr) text->SetText(value);
}

std::wstring CDialogMessage::GetText() const { return text != nullptr ? text->GetText() : std::wstring(); }

void CDialogMessage::SetTextFromLocaleServer(const std::string& key, const std::string& group) {
    textKey = key;
    SetText(LocalizedText(key, group));
}

void CDialogMessage::SetTextFromLocaleServerAndShow(const std::string& key, const std::string& group) {
    // The same key while shown does nothing: no text reset, no sound and no new slide.
    if (IsShow() && key == textKey) return;
    SetTextFromLocaleServer(key, group);
    Show();
}

void CDialogMessage::SetTextFromLocaleServerAndShowWithTimer(const std::string& key, const std::string& group,
                                                             float seconds) {
    // For the same key only the countdown is reset, e.g. to a fresh kTimedSeconds.
    if (IsShow() && key == textKey) {
        autoClose = true;
        autoCloseTime = seconds;
        return;
    }
    SetTextFromLocaleServer(key, group);
    ShowWithAutoCloseTimer(seconds);
}

void CDialogMessage::SetPersonageIcon(const std::string& name) {
    iconPersonage = name;
    if (icon == nullptr || !icon->IsClassA("StaticImage")) return;
    aImage* image = nullptr;
    if (CResManager* resources = CResManager::getSingletonPtr())
        if (resources->GetImageManager()->IsImageExist(name + "_icon", "GamePanel"))
            image = resources->GetImage(name + "_icon", "GamePanel");
    icon->GetPtrCast<GUI::StaticImage>()->SetNormalImage(image, nullptr);
}

bool CDialogMessage::IsMouseOver(int x, int y) {
    if (window == nullptr || !CDialogBase::IsShow()) return false;
    const aRect r = window->GetScreenRect();
    // The rectangle is half-open: x equal to r.x + r.w is outside.
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

bool CDialogMessage::HandleClickOnWindow(const GUI::EventArgs&) {
    Close();
    return true;
}

void CDialogMessage::PlaceWindow() {
    if (window == nullptr) return;
    window->SetAlpha(progress);
    // With hiddenY 768, windowY 500 and progress 0.5, y is 768 - 0.5 * 268 = 634.
    window->SetY(static_cast<int>(static_cast<float>(hiddenY) - progress * static_cast<float>(hiddenY - windowY)));
}

void CDialogMessage::Update(float seconds) {
    // The countdown runs only while the base dialog is shown.
    if (CDialogBase::IsShow() && autoClose) {
        autoCloseTime -= seconds;
        // A fade cannot start while the box still slides in: a time that
        // runs out before the slide ends waits for it, or the box would
        // never close.
        if (autoCloseTime <= 0 && animState != ANIM_APPEAR) {
            autoClose = false;
            FadeClose();
        }
    }
    if (animState == ANIM_APPEAR) {
        // At kSlideSpeed 3 and 60 frames a second, progress grows by 0.05 a frame, so the slide
        // takes about 20 frames.
        progress += kSlideSpeed * seconds;
        if (progress >= 1) {
            animState = ANIM_STILL;
            progress = 1;
        }
        PlaceWindow();
    } else if (animState == ANIM_DISAPPEAR) {
        progress -= kSlideSpeed * seconds;
        if (progress <= 0) {
            animState = ANIM_STILL;
            progress = 0;
            // The box is placed at progress 0, transparent and below the screen, before Close, so
            // it does not stay drawn part of the way along the slide.
            PlaceWindow();
            Close();
        } else {
            PlaceWindow();
        }
    }
}

// This order is the stored format, and LoadSelf must read the values in the same order.
void CDialogMessage::SaveSelf(SaveLoadSystem*, SaveWriter& out) {
    PutValue(out, GetState());
    PutValue(out, autoCloseTime);
    PutValue(out, autoClose);
    PutValue(out, progress);
    PutValue(out, static_cast<int>(animState));
    PutValue(out, GetText());
    PutValue(out, textKey);
    PutValue(out, iconPersonage);
    // The text widget's position is stored as plain ints, and as 0, 0 without the widget.
    PutValue(out, text != nullptr ? static_cast<int>(text->GetX()) : 0);
    PutValue(out, text != nullptr ? static_cast<int>(text->GetY()) : 0);
}

void CDialogMessage::LoadSelf(SaveLoadSystem*, SaveReader& in) {
    int state = 0, slide = 0, textX = 0, textY = 0;
    float time = 0, slideProgress = 0;
    bool timed = false;
    std::wstring value;
    std::string key, personage;
    GetValue(in, state);
    GetValue(in, time);
    GetValue(in, timed);
    GetValue(in, slideProgress);
    GetValue(in, slide);
    GetValue(in, value);
    GetValue(in, key);
    GetValue(in, personage);
    GetValue(in, textX);
    GetValue(in, textY);
    // A read that fails partway leaves the dialog exactly as it was.
    if (in.failed()) return;

    // The stored values come from a file: a slide state the box does not
    // know is still, and a time or progress that is not a number is 0 (the
    // progress, kept within 0 to 1, becomes the window's integer y).
    autoCloseTime = std::isfinite(time) ? time : 0;
    autoClose = timed;
    progress = std::isfinite(slideProgress) ? std::fmin(std::fmax(slideProgress, 0.0f), 1.0f) : 0;
    animState = slide >= ANIM_STILL && slide <= ANIM_DISAPPEAR ? static_cast<ANIM_STATE>(slide) : ANIM_STILL;
    SetText(value);
    textKey = key;
    SetPersonageIcon(personage);
    if (text != nullptr) text->SetPosition(textX, textY);
    // Only a saved STATE_SHOWN shows the box; any other saved state leaves the current window
    // state unchanged.
    if (state == STATE_SHOWN) {
        // A fully shown message stands where it stood when it was saved; a
        // slide under way goes on from its stored progress.
        if (animState == ANIM_STILL && window != nullptr) {
            window->SetY(windowY);
            window->SetAlpha(windowAlpha);
        } else {
            PlaceWindow();
        }
        // The base Show is used so the box is neither reset to hidden nor announced with the
        // appear sound.
        CDialogBase::Show();
    }
}
