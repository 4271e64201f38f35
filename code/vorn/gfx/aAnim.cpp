/*
 * Plays a sprite's frames over time. update adds the elapsed seconds to timer and takes one frame
 * step for each whole frame time, in the direction set by workingMode. play copies workingMode
 * from mode, so a new mode only takes effect at the next play. Copies take the frames through the
 * base class and then copy the playback state.
 */
#include "vorn/gfx/aAnim.h"

#include "vorn/gfx/aImage.h"
#include "vorn/kernel/aLog.h"

aAnim::aAnim() = default;

aAnim::aAnim(const aAnim& other) : aSprite(other) { copyAnimState(other); }

aAnim& aAnim::operator=(const aAnim& other) {
    if (this == &other) return *this;
    shareFrames(other);
    copyAnimState(other);
    return *this;
}

aAnim::~aAnim() = default;

void aAnim::copyAnimState(const aAnim& other) {
    frameTime = other.frameTime;
    timer = other.timer;
    mode = other.mode;
    workingMode = other.workingMode;
    stopped = other.stopped;
    // The copy starts the source's frame afresh.
    currentFrame = other.currentFrame;
    delayCounter = other.getCurrentFrameDelay();
}

void aAnim::create(const aImage* image, const aRect* area, int frameWidth, int frameHeight, int count) {
    clearFrames();
    if (image == nullptr) return;
    const aRect whole = area != nullptr ? *area : aRect(0, 0, image->getWidth(), image->getHeight());
    if (frameWidth <= 0 || frameWidth > whole.w) {
        a_log("aAnim::create(). Frame width %d does not fit the area width %u", frameWidth, unsigned(whole.w));
        return;
    }
    if (frameHeight < 0) {
        a_log("aAnim::create(). Frame height %d is negative", frameHeight);
        return;
    }
    // For example, an area 100 wide with frames 30 wide gives 3 frames a row, so frame 4 sits at
    // whole.x + 30, one frame height down.
    const int perRow = whole.w / frameWidth;
    for (int i = 0; i < count && i < 0xFFFF; ++i) {
        const int x = whole.x + (i % perRow) * frameWidth;
        const int y = whole.y + (i / perRow) * frameHeight;
        addFrame(1, image,
                 aRect(static_cast<short>(x), static_cast<short>(y), static_cast<unsigned short>(frameWidth),
                       static_cast<unsigned short>(frameHeight)));
    }
}

void aAnim::play() {
    workingMode = mode;
    stopped = false;
    timer = 0;
}

void aAnim::setFrameTime(float seconds) {
    a_assert_named(seconds > 0, "setFrameTime", "t>0");
    frameTime = seconds;
}

void aAnim::update(float elapsed) {
    if (stopped) return;
    timer += elapsed;
    // A frame time that is not positive would never use the time up.
    if (!(frameTime > 0)) return;
    // Several steps can be taken in one call: a frame time of 0.025 with 0.06 elapsed takes two
    // steps and leaves 0.01 in the timer.
    while (timer >= frameTime) {
        timer -= frameTime;
        const bool backwards = (workingMode & MODE_BACKWARDS) != 0;
        // The end is the last frame when going forwards, or frame 0 when going backwards, and only
        // on that frame's final delay tick.
        const bool atEnd = !isEmpty() && currentFrame == (backwards ? 0 : lastFrame()) && delayCounter == 1;
        // In ping-pong, one frame time is spent turning round. Without looping, the ping-pong bit
        // is dropped, so the next end stops the animation.
        if (atEnd && (workingMode & MODE_PINGPONG) != 0) {
            workingMode ^= MODE_BACKWARDS;
            if ((workingMode & MODE_LOOP) == 0) workingMode &= ~MODE_PINGPONG;
            continue;
        }
        // The animation stops on its end frame and keeps the rest of the timer.
        if (atEnd && (workingMode & MODE_LOOP) == 0) {
            stop();
            break;
        }
        if (backwards)
            goPreviousFrame();
        else
            goNextFrame();
    }
}
