/*
 * Runs the closing picture as a state machine driven by elapsed time. Show starts the zoom-in, and
 * Update moves to hold at half the duration, to fade-out at the duration and to closed one fade
 * second later. Render draws a black veil and the centred, scaled picture with the alphas GetLooks
 * derives from the state and the timer. OneTimeInit must come first, since Show does nothing while
 * the state is new.
 */
#include "game/hud/CDialogWinMsg.h"

#include "game/resources/CResManager.h"
#include "vorn/audio/aMusicManager.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/gfx/aGDI.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gfx/aImage.h"
#include "vorn/gfx/aImageManager.h"
#include "vorn/kernel/aLog.h"

namespace {

const char* const kFanfare = "investigation_completed";

float Clamp01(float value) {
    if (!(value > 0)) return 0;  // NaN too
    return value < 1 ? value : 1;
}

// Truncates, so an alpha of 0.5 gives byte 127.
uint32_t AlphaByte(float alpha) { return static_cast<uint32_t>(255.0f * Clamp01(alpha)); }

}  // namespace

const D3DXVECTOR2 CDialogWinMsg::minZoom(0.5f, 0.5f);
const D3DXVECTOR2 CDialogWinMsg::maxZoom(1.8f, 1.8f);

CDialogWinMsg::CDialogWinMsg() = default;

void CDialogWinMsg::OneTimeInit() {
    if (state != STATE_NEW) return;
    resources = CResManager::getSingletonPtr();
    fanfare = nullptr;
    if (resources != nullptr && resources->GetSoundManager()->IsSoundExist(kFanfare, ""))
        fanfare = resources->GetSound(kFanfare, "");
    // A fanfare whose length cannot be read (or is none) would make the
    // zoom divide by zero: it lasts as long as no fanfare.
    const float length = fanfare != nullptr ? fanfare->getPlayLength() : 0.0f;
    duration = length > 0 ? length : kDefaultDuration;
    state = STATE_CLOSED;
}

void CDialogWinMsg::Show(bool endOfGame) {
    if (state == STATE_NEW) return;
    const char* name = endOfGame ? "The_end" : "Investigation_complete";
    picture = nullptr;
    if (resources != nullptr) {
        resources->GetSoundManager()->StopAll();
        resources->GetMusicManager()->StopCurrentMusic(false);
        if (resources->GetImageManager()->IsImageExist(name, "")) picture = resources->GetImage(name, "");
    }
    if (picture == nullptr) a_log("CDialogWinMsg: no picture \"%s\"; the veil is drawn alone", name);
    if (fanfare != nullptr) fanfare->play(false);
    timer = 0;
    state = STATE_ZOOM_IN;
}

void CDialogWinMsg::Close() {
    // A dialog still new stays new, so Show keeps refusing it until OneTimeInit has run.
    if (IsShow()) state = STATE_CLOSED;
}

void CDialogWinMsg::Update(float seconds) {
    if (!IsShow()) return;
    timer += seconds;
    // The checks have no else, so one long step can pass several states: with duration 7, a step
    // from 3 to 9 goes from zoom-in through hold to fade-out in one call.
    if (state == STATE_ZOOM_IN && timer > zoomTimePart * duration) state = STATE_HOLD;
    if (state == STATE_HOLD && timer > duration) state = STATE_FADE_OUT;
    if (state == STATE_FADE_OUT && timer > duration + kFadeSeconds) state = STATE_CLOSED;
}

CDialogWinMsg::Looks CDialogWinMsg::GetLooks() const {
    Looks looks;
    looks.zoom = maxZoom;
    looks.pictureAlpha = 1;
    looks.veilAlpha = 1;
    if (state == STATE_ZOOM_IN) {
        // t runs from 0 to 1 over the zoom-in: with duration 7 and timer 1.75, t is 0.5, the zoom
        // is 1.15, the picture alpha 0.8 and the veil alpha 0.5.
        const float t = timer / (zoomTimePart * duration);
        looks.zoom = minZoom + (maxZoom - minZoom) * t;
        looks.pictureAlpha = 0.6f + 0.4f * t;
        looks.veilAlpha = t;
    } else if (state == STATE_FADE_OUT) {
        // Falls from 1 at the end of the duration to 0 one fade second later, while the veil stays
        // opaque.
        looks.pictureAlpha = 1 - (timer - duration) / kFadeSeconds;
    }
    looks.pictureAlpha = Clamp01(looks.pictureAlpha);
    looks.veilAlpha = Clamp01(looks.veilAlpha);
    return looks;
}

void CDialogWinMsg::Render() {
    if (!IsShow() || resources == nullptr) return;
    const aGraphServer* graph = aGraphServer::GetInstance();
    if (graph == nullptr) return;
    const float screenWidth = graph->getScreenWidth();
    const float screenHeight = graph->getScreenHeight();
    const Looks looks = GetLooks();

    aGDI& gdi = resources->GetGDI();
    gdi.SetColor(AlphaByte(looks.veilAlpha) << 24);
    gdi.Rect(0, 0, screenWidth, screenHeight, true);

    if (picture == nullptr) return;
    // Centres the scaled picture: a 400-pixel-wide picture at zoom 1.8 on an 800-wide screen is
    // 720 wide and starts at x 40.
    const float x = (screenWidth - looks.zoom.x * static_cast<float>(picture->getWidth())) / 2;
    const float y = (screenHeight - looks.zoom.y * static_cast<float>(picture->getHeight())) / 2;
    // White tint, so only the alpha changes the picture.
    picture->drawf(x, y, (AlphaByte(looks.pictureAlpha) << 24) | 0x00FFFFFF, &looks.zoom);
}
