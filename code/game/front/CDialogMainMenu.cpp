/*
 * Drives the main menu. OneTimeInit finds the window's widgets once, wires each option button's
 * click to its state and its hover to the selector, and loads the fog and window-light particles
 * and, when allowed, the ambient sounds. Show starts the movie and the sounds, and Close stops
 * them. Update, called each frame, fades and slides the selector and advances the movie, particles
 * and sounds. While the background is drawn, its two render handlers make the movie's rectangle
 * the graph server's cover and then draw the movie and particles over the background.
 */
#include "game/front/CDialogMainMenu.h"

#include "game/resources/CResManager.h"
#include "game/settings/CGameIni.h"
#include "vorn/audio/aAmbientSoundSystem.h"
#include "vorn/file/aFile.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gui/Widget.h"
#include "vorn/particles/aParticleSystem.h"

namespace {

// The option buttons, which carry the selector, and their states.
struct OptionButton {
    const char* name;
    int state;
};
// A button missing from the window is skipped, so optionButtons can hold fewer entries than this
// table.
const OptionButton kOptionButtons[] = {
    {"Play", CDialogMainMenu::STATE_PLAY}, {"Options", CDialogMainMenu::STATE_OPTIONS},
    {"Help", CDialogMainMenu::STATE_HELP}, {"Credits", CDialogMainMenu::STATE_CREDITS},
    {"Exit", CDialogMainMenu::STATE_EXIT},
};

}  // namespace

CDialogMainMenu::CDialogMainMenu() = default;

CDialogMainMenu::~CDialogMainMenu() = default;

void CDialogMainMenu::OneTimeInit() {
    // Runs only while the dialog is new; a second call does nothing.
    if (GetState() != STATE_NEW) return;
    window = FindWindow(kWindow);
    if (window != nullptr) {
        window->SetRenderNotifyEnabled(true);
        // Each time the window is drawn, the state goes back to STATE_SHOWN, so a button's state
        // lasts for one frame.
        SubscribeToStateSwitcher(window, GUI::Widget::EventBeginRender, STATE_SHOWN);
    }
    userName = FindWidget(window, "UserName");
    selector = FindWidget(window, "Selector");
    for (const OptionButton& option : kOptionButtons) {
        GUI::Widget* button = FindWidget(window, option.name);
        if (button == nullptr) continue;
        optionButtons.push_back(button);
        SubscribeToStateSwitcher(button, GUI::Widget::EventClick, option.state);
        SubscribeToEvent(button, GUI::Widget::EventMouseEnter,
                         GUI::Subscriber(&CDialogMainMenu::HandleMouseOverOptions, this));
        SubscribeToEvent(button, GUI::Widget::EventMouseLeave,
                         GUI::Subscriber(&CDialogMainMenu::HandleMouseLeaveOptions, this));
    }
    SubscribeToStateSwitcher(FindWidget(window, "ChangeProfile"), GUI::Widget::EventClick, STATE_CHANGE_PROFILE);

    if (selector != nullptr) {
        // The selector starts still at its layout position and fully transparent, so the first
        // hover jumps it to a button.
        selectorY = selectorTargetY = static_cast<float>(selector->GetAreaRect().y);
        selector->SetAlpha(0);
    }
    hovering = false;

    background = FindWidget(window, "Background");
    if (background != nullptr) {
        background->SetRenderNotifyEnabled(true);
        SubscribeToEvent(background, GUI::Widget::EventBeginRender,
                         GUI::Subscriber(&CDialogMainMenu::HandleBeginBackRender, this));
        SubscribeToEvent(background, GUI::Widget::EventEndRender,
                         GUI::Subscriber(&CDialogMainMenu::HandleEndBackRender, this));
    }

    // The particle manager logs a system it lacks; the menu draws without it.
    if (CResManager* resources = CResManager::getSingletonPtr()) {
        fog = resources->GetParticle("Fog", "");
        windowsLight = resources->GetParticle("WindowsLight", "");
        if (fog != nullptr) {
            fog->Restart();
            // Each system is restarted before it is fired, so it begins from its start at its
            // fixed screen point.
            fog->FireAt(D3DXVECTOR2(700, 600));
        }
        if (windowsLight != nullptr) {
            windowsLight->Restart();
            windowsLight->FireAt(D3DXVECTOR2(730, 525));
        }
        const CGameIni* ini = CGameIni::getSingletonPtr();
        // Sounds exist only when the settings allow ambient sound and the file exists; otherwise
        // ambient stays null and Show, Close and Update skip it.
        if (ini != nullptr && ini->IsAmbientEnabled() && isFileExist(kAmbient))
            ambient = std::make_shared<aAmbientSoundSystem>(kAmbient, resources->GetSoundManager(), "Ambient");
    }
    CDialogBase::OneTimeInit();
}

void CDialogMainMenu::Show() {
    // Nothing plays before OneTimeInit has run or when the window was not found.
    if (GetState() == STATE_NEW || window == nullptr) return;
    video.Play(kVideo, true);
    video.Update(0);
    if (ambient != nullptr) ambient->Play();
    CDialogBase::Show();
}

void CDialogMainMenu::Close() {
    video.Stop();
    if (ambient != nullptr) ambient->Stop();
    // Hiding the selector here means that, after the menu reopens, the first hover jumps the
    // selector instead of sliding it.
    if (selector != nullptr) selector->SetAlpha(0);
    CDialogBase::Close();
}

void CDialogMainMenu::SetWidgetVisible(const char* name, bool visible) {
    if (GUI::Widget* widget = FindWidget(window, name)) widget->SetVisible(visible);
}

void CDialogMainMenu::SetVisibleOptions(bool visible) {
    if (selector != nullptr) selector->SetVisible(visible);
    for (GUI::Widget* button : optionButtons) button->SetVisible(visible);
    // The change-player button is a menu button too: left over the credits it
    // would show without reacting.
    SetWidgetVisible("ChangeProfile", visible);
    SetWidgetVisible("GameBrand", visible);
    SetWidgetVisible("GameName", visible);
    SetVisibleProfilesPanel(visible);
}

void CDialogMainMenu::SetVisibleProfilesPanel(bool visible) { SetWidgetVisible("Welcome", visible); }

void CDialogMainMenu::SetCurrentUserName(const std::wstring& name) {
    if (userName != nullptr) userName->SetText(name);
}

bool CDialogMainMenu::HandleMouseOverOptions(const GUI::EventArgs& args) {
    // The target is the top edge of the entered button.
    if (const GUI::Widget* button = SenderOf(args)) selectorTargetY = static_cast<float>(button->GetAreaRect().y);
    // An invisible selector jumps to the button instead of sliding there.
    if (selector != nullptr && selector->GetAlpha(true) == 0) selectorY = selectorTargetY;
    hovering = true;
    return true;
}

bool CDialogMainMenu::HandleMouseLeaveOptions(const GUI::EventArgs&) {
    hovering = false;
    return true;
}

void CDialogMainMenu::Update(float dt, bool skipSelector) {
    if (!skipSelector && selector != nullptr) {
        // At 60 frames a second (dt about 0.0167), alpha moves by about 0.117 a frame, so a full
        // fade takes about 0.14 s. The result is clamped to 0..1.
        float alpha = selector->GetAlpha(true) + (hovering ? kSelectorFade : -kSelectorFade) * dt;
        selector->SetAlpha(alpha > 1 ? 1 : (alpha < 0 ? 0 : alpha));
        if (selectorY != selectorTargetY) {
            const float before = selectorY;
            // Moves by a share of the remaining gap. With dt 0.0167 that share is 0.167, so a
            // selector 100 px away moves 16.7 px. When dt is above 0.1 s the step passes the
            // target, which the check below catches.
            selectorY += kSelectorSlide * (selectorTargetY - selectorY) * dt;
            // Reaching or passing the target ends the slide there.
            if ((before < selectorTargetY) != (selectorY < selectorTargetY) || selectorY == selectorTargetY)
                selectorY = selectorTargetY;
        }
        // Truncated to whole pixels.
        selector->SetY(static_cast<int>(selectorY));
    }
    // The movie, particles and sounds run on even while the selector is skipped.
    video.Update(dt);
    if (fog != nullptr) fog->Update(dt);
    if (windowsLight != nullptr) windowsLight->Update(dt);
    if (ambient != nullptr) ambient->Update(dt);
}

bool CDialogMainMenu::GetVideoRect(aRect& area) const {
    // There is no rectangle without the background or without a movie of positive size.
    if (background == nullptr || video.GetWidth() <= 0 || video.GetHeight() <= 0) return false;
    const aRect back = background->GetScreenRect();
    // The movie sits in the background's bottom-right corner. A 1024x768 background at 0,0 with a
    // 320x240 movie gives 704,528.
    area = aRect(static_cast<short>(back.x + back.w - video.GetWidth()),
                 static_cast<short>(back.y + back.h - video.GetHeight()), static_cast<unsigned short>(video.GetWidth()),
                 static_cast<unsigned short>(video.GetHeight()));
    return true;
}

bool CDialogMainMenu::HandleBeginBackRender(const GUI::EventArgs&) {
    // Cleared first, so that the end handler removes only a cover this handler set.
    videoCover = false;
    aGraphServer* graph = aGraphServer::GetInstance();
    aRect area;
    // The movie's picture, opaque and drawn as it is right after the
    // background, hides the background beneath it: that part is left out
    // (an earlier cover, a dialog's over all this, stays).
    if (graph == nullptr || !graph->canTakeCover() || !video.IsOpaque() || (kVideoColour >> 24) != 0xFF ||
        !GetVideoRect(area))
        return true;
    graph->setCover(area);
    videoCover = true;
    return true;
}

bool CDialogMainMenu::HandleEndBackRender(const GUI::EventArgs&) {
    if (videoCover) {
        videoCover = false;
        // The cover is removed before the movie is drawn, so that the movie is not itself left
        // out.
        if (aGraphServer* graph = aGraphServer::GetInstance()) graph->setCover(aRect(0, 0, 0, 0));
    }
    aRect area;
    // The movie is drawn first, then the window light, then the fog, so both particle systems lie
    // over the movie and the fog lies on top.
    if (GetVideoRect(area)) video.Draw(static_cast<float>(area.x), static_cast<float>(area.y), kVideoColour);
    if (windowsLight != nullptr) windowsLight->Render();
    if (fog != nullptr) fog->Render();
    return true;
}
