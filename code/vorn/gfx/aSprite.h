#pragma once

#include <cstdint>
#include <vector>

#include "device/D3DXVECTOR2.h"
#include "vorn/kernel/aRect.h"
#include "vorn/kernel/aRoot.h"

class aImage;

// A list of frames, each a rectangle of an image shown for a number of
// steps, with a current frame. Copies share the frame list: a copy costs a
// pointer and a count, never image data.
class aSprite : public aRoot {
public:
    struct FRAME {
        FRAME(uint16_t frameDelay, const aImage* frameImage, const aRect& frameRect, bool isHidden = false);
        FRAME(const FRAME& other);
        FRAME& operator=(const FRAME& other);
        ~FRAME();

        uint16_t delay;  // steps the frame stays current; 0 acts like 1
        aRect rect;
        bool hidden;    // skipped when drawing; still takes its steps
        aImage* image;  // own handle on the image's picture; null for none
    };

    struct FRAMELIST {
        std::vector<FRAME> frames;
        uint16_t referenceCount = 1;
    };

    aSprite();
    aSprite(const aSprite& other);
    aSprite& operator=(const aSprite& other);
    virtual ~aSprite();

    // Appends a frame and makes the first frame current again.
    void addFrame(uint16_t delay, const aImage* image, const aRect& rect);
    void addFrame(const aImage* image, const aRect& rect) { addFrame(1, image, rect); }
    // Empties this sprite's frames; sharers keep theirs.
    void clearFrames();

    uint16_t getFrameCount() const { return static_cast<uint16_t>(list->frames.size()); }
    bool isEmpty() const { return list->frames.empty(); }
    uint16_t getCurrentFrameNumber() const { return currentFrame; }
    uint16_t getCurrentDelay() const { return delayCounter; }
    uint16_t getCurrentFrameDelay() const;
    bool isFirstFrame() const { return currentFrame == 0; }
    bool isLastFrame() const { return !isEmpty() && currentFrame == lastFrame(); }
    uint16_t getWidth() const;
    uint16_t getHeight() const;
    // The current frame's pixel at (x, y) of its rectangle; 0 without one.
    uint32_t getColorAt(int x, int y) const;

    void goFirstFrame();
    void goLastFrame();
    // Makes `frame` current with `delay` steps left (the frame's own delay
    // for 0); a frame that does not exist is ignored.
    void goFrameByNumber(uint16_t frame, uint16_t delay);
    // One step forwards or backwards (wrapping round); true when the
    // current frame changed.
    bool goNextFrame();
    bool goPreviousFrame();

    void drawf(const D3DXVECTOR2& position, uint32_t colour = 0xFFFFFFFF, const D3DXVECTOR2* scale = nullptr,
               float angle = 0, const D3DXVECTOR2* centre = nullptr) const;
    void drawf(float x, float y, uint32_t colour = 0xFFFFFFFF, const D3DXVECTOR2* scale = nullptr, float angle = 0,
               const D3DXVECTOR2* centre = nullptr) const;
    void draw(short x, short y, uint32_t colour = 0xFFFFFFFF, const D3DXVECTOR2* scale = nullptr, float angle = 0,
              const D3DXVECTOR2* centre = nullptr) const;

protected:
    // Shares the other sprite's frame list (dropping this one's).
    void shareFrames(const aSprite& other);
    // Takes the other's current frame and delay counter.
    void copyObjectState(const aSprite& other);
    const FRAME* currentFrameRecord() const;
    uint16_t lastFrame() const { return isEmpty() ? 0 : static_cast<uint16_t>(list->frames.size() - 1); }
    void makeCurrent(uint16_t frame);

    FRAMELIST* list;
    uint16_t currentFrame = 0;
    uint16_t delayCounter = 0;

private:
    void dropFrames();
};
