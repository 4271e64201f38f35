#pragma once

#include "vorn/gfx/aSprite.h"

// A sprite played back in time: one step every frame time, looping,
// backwards or ping-pong. Copies share the frames and play on their own.
class aAnim : public aSprite {
public:
    enum { MODE_LOOP = 1, MODE_BACKWARDS = 2, MODE_PINGPONG = 4 };

    aAnim();
    aAnim(const aAnim& other);
    aAnim& operator=(const aAnim& other);
    ~aAnim() override;

    // Cuts `count` frames of frameWidth x frameHeight from the area (the whole
    // image when null), left to right and then row by row. A frame width of
    // 0 or one wider than the area cuts nothing (logged).
    void create(const aImage* image, const aRect* area, int frameWidth, int frameHeight, int count);

    // Starts playing in the mode set last, from the current frame.
    void play();
    void stop() { stopped = true; }
    bool isPlaying() const { return !stopped; }
    void setMode(int flags) { mode = flags; }
    int getMode() const { return mode; }
    void setFrameTime(float seconds);
    float getFrameTime() const { return frameTime; }
    float getTimer() const { return timer; }
    // Advances playback by `elapsed` seconds.
    void update(float elapsed);

private:
    void copyAnimState(const aAnim& other);

    bool stopped = true;
    float frameTime = 0.025f;
    float timer = 0;
    int mode = MODE_LOOP;
    int workingMode = 0;
};
