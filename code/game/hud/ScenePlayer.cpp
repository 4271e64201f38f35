/*
 * Drives a comic-strip scene. Initialize finds the window's buttons and picture, binds Skip and
 * Finish to stopping and Prev and Next to paging. PlayScene counts the page files and starts the
 * scene's music. Update, called every frame, fades the picture out, loads the target page and
 * fades it in, and fades the buttons by how long input has rested. Paging only sets targetPage and
 * Update carries the change out, so currentPage and targetPage differ while a page changes; a
 * target below zero ends the scene through Stop, which restores the music PlayScene saved.
 */
#include "game/hud/ScenePlayer.h"

#include "game/profiles/Profile.h"
#include "game/resources/CResManager.h"
#include "vorn/audio/aMusicManager.h"
#include "vorn/file/aFile.h"
#include "vorn/gfx/aImage.h"
#include "vorn/gui/StaticImage.h"
#include "vorn/gui/Widget.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aLog.h"

ScenePlayer::ScenePlayer() = default;

ScenePlayer::~ScenePlayer() {
    for (CDialogBase::CWidgetConnection& c : connections) c.UnsubscribeAll();
}

void ScenePlayer::Initialize() {
    resources = CResManager::getSingletonPtr();
    GUI::Widget* root = CDialogBase::RootWidget();
    window = root != nullptr ? root->GetChild(kWindow, false) : nullptr;
    const auto find = [this](const char* name) { return window != nullptr ? window->GetChild(name, true) : nullptr; };
    skip = find("skip");
    prev = find("prev");
    next = find("next");
    finish = find("finish");
    GUI::Widget* image = find("picture");
    // A widget named picture of another class is kept apart so MissingWidget reports it as the
    // wrong kind rather than as absent.
    pictureWrongClass = image != nullptr && !image->IsClassA("StaticImage");
    picture = image != nullptr && !pictureWrongClass ? image->GetPtrCast<GUI::StaticImage>() : nullptr;
    if (window != nullptr) window->SetVisible(false);

    // The first two buttons stop the scene; prev and next share one handler that moves by each
    // widget's tag, so the script's tags decide the step.
    GUI::Widget* buttons[4] = {skip, finish, prev, next};
    for (int i = 0; i < 4; ++i) {
        // Unsubscribing first lets Initialize run again without doubling the click handlers.
        connections[i].UnsubscribeAll();
        connections[i].widget = buttons[i];
        const GUI::Subscriber handler = i < 2 ? GUI::Subscriber(&ScenePlayer::HandleSkipClick, this)
                                              : GUI::Subscriber(&ScenePlayer::HandleNextClick, this);
        connections[i].Subscribe(GUI::Widget::EventClick, handler);
    }
    playing = false;
}

std::string ScenePlayer::MissingWidget() const {
    // Parts are checked in order and only the first missing one is reported.
    if (window == nullptr) return std::string("window '") + kWindow + "'";
    const struct {
        const GUI::Widget* widget;
        const char* name;
    } parts[] = {{skip, "skip"}, {prev, "prev"}, {next, "next"}, {finish, "finish"}};
    for (const auto& part : parts)
        if (part.widget == nullptr) return std::string("widget '") + part.name + "' of window '" + kWindow + "'";
    if (pictureWrongClass) return std::string("static image 'picture' of window '") + kWindow + "'";
    if (picture == nullptr) return std::string("widget 'picture' of window '") + kWindow + "'";
    return "";
}

std::string ScenePlayer::GetPageFileName(int page) const {
    // Built as a string: a long folder or scene name is never cut short,
    // so it can neither overflow nor name another file.
    return folder + sceneName + "_p" + std::to_string(page + 1) + ".jpg";
}

void ScenePlayer::PlayScene(const std::string& sceneFolder, const std::string& scene, bool canSkip,
                            const std::string& music, const std::string& group) {
    // Without its window the scene cannot show: the caller, seeing the
    // player stopped, goes on at once as for a scene without pages.
    const std::string missing = MissingWidget();
    if (!missing.empty()) {
        a_log("ScenePlayer::PlayScene - %s is missing, scene '%s' not played", missing.c_str(), scene.c_str());
        return;
    }
    folder = sceneFolder;
    sceneName = scene;
    musicName = music;
    musicGroup = group;
    pageCount = 0;
    while (isFileExist(GetPageFileName(pageCount))) ++pageCount;
    if (pageCount == 0) {
        a_log("ScenePlayer::PlayScene - scene '%s' has 0 pages!", sceneName.c_str());
        return;
    }

    playing = true;
    window->SetVisible(true);
    window->MoveToFront();
    skippable = canSkip;
    // currentPage -1 against targetPage 0 sends the first Update into the page-change branch; with
    // alpha already 0 it loads page 0 at once.
    currentPage = -1;
    targetPage = 0;
    idleTime = -1;
    picture->SetAlpha(0);
    UpdateButtons();

    if (!musicName.empty() && resources != nullptr) {
        aMusicManager* manager = resources->GetMusicManager();
        // The music playing now, and its group through the out parameter, are saved for Stop to
        // restore.
        savedMusicName = manager->GetCurrentMusicName(savedMusicGroup);
        manager->PauseCurrentMusic(true);
        manager->PlayMusic(musicName, musicGroup, true);
    }
}

void ScenePlayer::Stop() {
    if (!playing) return;
    playing = false;
    window->SetVisible(false);
    if (!musicName.empty() && resources != nullptr)
        resources->GetMusicManager()->ChangeCurrentMusic(savedMusicName, Profile::Current.musicVolume, false, true,
                                                         savedMusicGroup);
}

bool ScenePlayer::HadInput() {
    const aInputServer* input = aInputServer::GetInstance();
    if (input == nullptr) return false;
    return input->getMouseDx() != 0 || input->getMouseDy() != 0 || input->isMouseButtonDownNow() ||
           input->isKeyDownNow();
}

void ScenePlayer::Update(float dt) {
    if (!playing) return;
    // The fade state lives in the widget's alpha, read back each frame.
    float alpha = picture->GetAlpha(true);
    if (currentPage != targetPage) {
        const float fade = picture->GetFadeOutTime();
        // With a fade-out time of 0.5 s and dt 0.1, alpha drops 0.2 per frame, so from 1 the page
        // is swapped on about the fifth frame.
        if (fade != 0) alpha -= dt / fade;
        if (fade == 0 || alpha <= 0) {
            picture->SetAlpha(0);
            currentPage = targetPage;
            // A negative step from the first page makes targetPage -1, ending the scene once the
            // fade-out finishes.
            if (targetPage < 0) {
                Stop();
                return;
            }
            UpdateButtons();
            // Pages are opaque paintings: 16-bit textures in either display
            // depth keep their memory and upload time low.
            aImage page;
            page.load(GetPageFileName(targetPage), D3DFMT_R5G6B5, D3DFMT_R5G6B5);
            picture->SetNormalImage(&page, nullptr);
        } else {
            picture->SetAlpha(alpha);
        }
        // Buttons stay fully shown while pages change; the idle timer starts again once the new
        // page is in.
        idleTime = -1;
    } else {
        const float fade = picture->GetFadeInTime();
        if (fade != 0) alpha += dt / fade;
        if (fade == 0 || alpha > 1) alpha = 1;
        picture->SetAlpha(alpha);
        // Idle time grows only while the page is fully shown and no input arrives; any input sets
        // it back to 0.
        if (alpha < 1 || HadInput())
            idleTime = 0;
        else
            idleTime += dt;
    }

    // Buttons fade in at 2 alpha per second while input is recent and, 2 seconds after the last
    // input, fade out over half a second; ChangeAlpha clamps to 0..1.
    if (idleTime < 0)
        ChangeAlphaAllButtons(1);
    else if (idleTime < kIdleSeconds)
        ChangeAlphaAllButtons(dt / kButtonFadeSeconds);
    else
        ChangeAlphaAllButtons(-dt / kButtonFadeSeconds);
}

void ScenePlayer::UpdateButtons() {
    // On a one-page scene page 0 is already last, so Finish shows while Skip and Next stay hidden.
    const bool last = targetPage >= pageCount - 1;
    finish->SetVisible(last);
    skip->SetVisible(skippable && !last);
    prev->SetVisible(targetPage >= 1);
    next->SetVisible(!last);
}

void ScenePlayer::ChangeAlpha(GUI::Widget* widget, float delta) {
    float alpha = widget->GetAlpha(true) + delta;
    if (alpha < 0) alpha = 0;
    if (alpha > 1) alpha = 1;
    widget->SetAlpha(alpha);
}

void ScenePlayer::ChangeAlphaAllButtons(float delta) {
    for (GUI::Widget* button : {skip, prev, next, finish}) ChangeAlpha(button, delta);
}

bool ScenePlayer::HandleSkipClick(const GUI::EventArgs&) {
    Stop();
    return true;
}

bool ScenePlayer::HandleNextClick(const GUI::EventArgs& args) {
    // No paging while a page fades: the click is lost rather than queued.
    if (!playing || picture->GetAlpha(true) != 1) return true;
    const GUI::Widget* sender = CDialogBase::SenderOf(args);
    if (sender == nullptr) return false;
    // The step is added to currentPage, not targetPage, so two clicks before the next Update
    // replace each other rather than add up.
    const int target = currentPage + sender->GetTag();
    // A page button leads back before the first page (which ends the scene)
    // but never past the last one, which does not exist.
    if (target < pageCount) targetPage = target;
    return true;
}
