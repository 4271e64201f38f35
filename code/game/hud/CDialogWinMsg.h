#pragma once

#include <cstdint>

#include "device/D3DXVECTOR2.h"

class aImage;
class aSound;
class CResManager;

// The closing picture of an investigation: every sound and the music stop,
// the fanfare "investigation_completed" plays, and while the screen darkens
// to black the picture "Investigation_complete" ("The_end" after the last
// investigation) zooms in from small to large over half the fanfare's
// length, holds until its end and fades out in one more second. Not a GUI
// window: it draws itself, after the GUI.
//
// Without the fanfare, or when its length cannot be read, the show lasts
// as for a fanfare of 7 seconds. Without the picture the veil is drawn
// alone, for the same time.
class CDialogWinMsg {
public:
    enum { STATE_NEW = 0, STATE_ZOOM_IN = 1, STATE_HOLD = 2, STATE_FADE_OUT = 3, STATE_CLOSED = 4 };
    static const D3DXVECTOR2 minZoom;
    static const D3DXVECTOR2 maxZoom;
    // The part of the duration spent zooming in.
    static constexpr float zoomTimePart = 0.5f;
    static constexpr float kDefaultDuration = 7.0f;
    static constexpr float kFadeSeconds = 1.0f;

    // What one drawing shows: the picture's zoom and alpha and the veil's
    // alpha, each alpha within 0 to 1.
    struct Looks {
        D3DXVECTOR2 zoom;
        float pictureAlpha = 0;
        float veilAlpha = 0;
    };

    CDialogWinMsg();

    // The first call takes the resource manager and the fanfare's length.
    void OneTimeInit();
    // Once initialised: stops the sounds and the music, plays the fanfare
    // and starts the picture, "The_end" when `endOfGame`.
    void Show(bool endOfGame);
    bool IsShow() const { return state >= STATE_ZOOM_IN && state <= STATE_FADE_OUT; }
    void Close();
    void Update(float seconds);
    // Draws nothing unless shown.
    void Render();

    int GetState() const { return state; }
    float GetDuration() const { return duration; }
    float GetTimer() const { return timer; }
    aImage* GetPicture() const { return picture; }
    // The looks of the current state and time.
    Looks GetLooks() const;

private:
    int state = STATE_NEW;
    CResManager* resources = nullptr;
    aImage* picture = nullptr;
    aSound* fanfare = nullptr;
    float duration = kDefaultDuration;
    float timer = 0;
};
