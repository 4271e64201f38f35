/*
 * Keeps a sprite's frames in a FRAMELIST that copies share by reference count, and keeps the
 * current frame and delay counter in each sprite object. Copying or assigning a sprite shares the
 * list and raises its count; dropFrames releases one reference and deletes the list with the last
 * one. clearFrames leaves a shared list to its other sharers and gives this sprite a new empty
 * one. Each FRAME owns a heap aImage made from the one it was given. The stepping methods are
 * meant to be called once per step: the counter runs down, and the frame changes when it reaches
 * zero.
 */
#include "vorn/gfx/aSprite.h"

#include "vorn/gfx/aImage.h"

// The frame builds its own aImage from the given one, so the caller's image need not outlive the
// frame; a null image stays null.
aSprite::FRAME::FRAME(uint16_t frameDelay, const aImage* frameImage, const aRect& frameRect, bool isHidden)
    : delay(frameDelay),
      rect(frameRect),
      hidden(isHidden),
      image(frameImage != nullptr ? new aImage(*frameImage) : nullptr) {}

aSprite::FRAME::FRAME(const FRAME& other)
    : delay(other.delay),
      rect(other.rect),
      hidden(other.hidden),
      image(other.image != nullptr ? new aImage(*other.image) : nullptr) {}

aSprite::FRAME& aSprite::FRAME::operator=(const FRAME& other) {
    if (this == &other) return *this;
    // The new image is built before the old one is deleted, so if the allocation throws, this
    // frame still holds its old image.
    aImage* copy = other.image != nullptr ? new aImage(*other.image) : nullptr;
    delete image;
    image = copy;
    delay = other.delay;
    rect = other.rect;
    hidden = other.hidden;
    return *this;
}

aSprite::FRAME::~FRAME() { delete image; }

aSprite::aSprite() : list(new FRAMELIST) {}

// The list is shared and its count raised; no frame is copied.
aSprite::aSprite(const aSprite& other) : aRoot(other), list(other.list) {
    ++list->referenceCount;
    copyObjectState(other);
}

aSprite& aSprite::operator=(const aSprite& other) {
    if (this == &other) return *this;
    shareFrames(other);
    copyObjectState(other);
    return *this;
}

aSprite::~aSprite() { dropFrames(); }

// With a null list nothing is released, so a second call does nothing.
void aSprite::dropFrames() {
    if (list != nullptr && --list->referenceCount == 0) delete list;
    list = nullptr;
}

void aSprite::shareFrames(const aSprite& other) {
    // The same list is already held, and releasing it then taking it again would leave its count
    // unchanged.
    if (list == other.list) return;
    dropFrames();
    list = other.list;
    ++list->referenceCount;
}

void aSprite::copyObjectState(const aSprite& other) {
    currentFrame = other.currentFrame;
    delayCounter = other.delayCounter;
}

void aSprite::addFrame(uint16_t delay, const aImage* image, const aRect& rect) {
    // The frame count is a 16-bit number.
    if (list->frames.size() >= 0xFFFF) return;
    list->frames.emplace_back(delay, image, rect);
    goFirstFrame();
}

// On a shared list the count is at least 2, so lowering it directly can never leave it at zero and
// the list never needs deleting here.
void aSprite::clearFrames() {
    if (list->referenceCount > 1) {
        --list->referenceCount;
        list = new FRAMELIST;
    } else {
        list->frames.clear();
    }
    currentFrame = 0;
    delayCounter = 0;
}

const aSprite::FRAME* aSprite::currentFrameRecord() const {
    // Null when there is no frame at the current number, for example after clearFrames.
    return currentFrame < list->frames.size() ? &list->frames[currentFrame] : nullptr;
}

uint16_t aSprite::getCurrentFrameDelay() const {
    const FRAME* frame = currentFrameRecord();
    return frame != nullptr ? frame->delay : 0;
}

uint16_t aSprite::getWidth() const {
    const FRAME* frame = currentFrameRecord();
    return frame != nullptr ? frame->rect.w : 0;
}

uint16_t aSprite::getHeight() const {
    const FRAME* frame = currentFrameRecord();
    return frame != nullptr ? frame->rect.h : 0;
}

uint32_t aSprite::getColorAt(int x, int y) const {
    const FRAME* frame = currentFrameRecord();
    if (frame == nullptr || frame->image == nullptr) return 0;
    // The point is taken relative to the frame's rectangle in the image.
    return frame->image->getColorAt(frame->rect.x + x, frame->rect.y + y);
}

void aSprite::makeCurrent(uint16_t frame) {
    currentFrame = frame;
    // Indexes without a range check, so the callers make sure the frame exists, for example
    // through isEmpty.
    delayCounter = list->frames[frame].delay;
}

void aSprite::goFirstFrame() {
    if (!isEmpty()) makeCurrent(0);
}

void aSprite::goLastFrame() {
    if (!isEmpty()) makeCurrent(lastFrame());
}

void aSprite::goFrameByNumber(uint16_t frame, uint16_t delay) {
    if (frame >= list->frames.size()) return;
    currentFrame = frame;
    delayCounter = delay != 0 ? delay : list->frames[frame].delay;
}

bool aSprite::goNextFrame() {
    if (isEmpty()) return false;
    // With a delay of 3, makeCurrent sets the counter to 3; the next steps leave 2 and 1 and
    // return false, and the third step reaches 0 and moves on. A counter already at 0 (a frame
    // with delay 0) moves on at every step.
    if (delayCounter > 0 && --delayCounter > 0) return false;
    // The last frame, or a number beyond the list, wraps round to frame 0.
    makeCurrent(currentFrame >= lastFrame() ? 0 : static_cast<uint16_t>(currentFrame + 1));
    return true;
}

bool aSprite::goPreviousFrame() {
    if (isEmpty()) return false;
    if (delayCounter > 0 && --delayCounter > 0) return false;
    // Frame 0, or a number beyond the list, wraps round to the last frame.
    makeCurrent(currentFrame == 0 || currentFrame > lastFrame() ? lastFrame()
                                                                : static_cast<uint16_t>(currentFrame - 1));
    return true;
}

void aSprite::drawf(const D3DXVECTOR2& position, uint32_t colour, const D3DXVECTOR2* scale, float angle,
                    const D3DXVECTOR2* centre) const {
    const FRAME* frame = currentFrameRecord();
    // A hidden frame draws nothing but still counts its steps in goNextFrame.
    if (frame == nullptr || frame->image == nullptr || frame->hidden) return;
    frame->image->drawRectf(position, frame->rect, colour, scale, angle, centre);
}

void aSprite::drawf(float x, float y, uint32_t colour, const D3DXVECTOR2* scale, float angle,
                    const D3DXVECTOR2* centre) const {
    drawf(D3DXVECTOR2(x, y), colour, scale, angle, centre);
}

void aSprite::draw(short x, short y, uint32_t colour, const D3DXVECTOR2* scale, float angle,
                   const D3DXVECTOR2* centre) const {
    drawf(D3DXVECTOR2(x, y), colour, scale, angle, centre);
}
