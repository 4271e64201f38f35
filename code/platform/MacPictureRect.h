#pragma once

// Where the logical picture lies in a window: at the largest scale that
// keeps its shape, centred, with black bars on the two sides it does not
// fill. The device draws into this rectangle and the mouse is mapped back
// through the same one, so the picture and the mouse always agree, in full
// screen as in a window of any size.
struct MacPictureRect {
    int x = 0;  // window pixels from the content's top-left
    int y = 0;
    int width = 0;
    int height = 0;
};

// The picture rectangle of a logical screen of `logicalWidth` x
// `logicalHeight` in a window of `windowWidth` x `windowHeight` pixels.
// Without a size on either side it is the whole window.
MacPictureRect MacFitPicture(int windowWidth, int windowHeight, int logicalWidth, int logicalHeight);

// A point of the window (pixels from the content's top-left) as a logical
// position. Points in the bars, or outside the window, clamp to the
// picture's edge. Without a picture the point is passed on unscaled.
void MacWindowToLogical(const MacPictureRect& picture, int logicalWidth, int logicalHeight, int windowX, int windowY,
                        int& x, int& y);
// A logical position as a point of the window: where the mouse is put to
// show that position.
void MacLogicalToWindow(const MacPictureRect& picture, int logicalWidth, int logicalHeight, int x, int y, int& windowX,
                        int& windowY);
