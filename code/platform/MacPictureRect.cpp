#include "platform/MacPictureRect.h"

#include <algorithm>
#include <cstdint>

MacPictureRect MacFitPicture(int windowWidth, int windowHeight, int logicalWidth, int logicalHeight) {
    MacPictureRect r{0, 0, std::max(windowWidth, 0), std::max(windowHeight, 0)};
    if (windowWidth <= 0 || windowHeight <= 0 || logicalWidth <= 0 || logicalHeight <= 0) return r;
    // Compared as cross products, so that a window of exactly the picture's
    // shape gets no bars from rounding.
    const int64_t byWidth = static_cast<int64_t>(windowWidth) * logicalHeight;
    const int64_t byHeight = static_cast<int64_t>(windowHeight) * logicalWidth;
    if (byWidth <= byHeight) {
        // Narrower than the picture: full width, bars above and below.
        r.height = static_cast<int>((byWidth + logicalWidth / 2) / logicalWidth);
        r.y = (windowHeight - r.height) / 2;
    } else {
        // Wider: full height, bars left and right.
        r.width = static_cast<int>((byHeight + logicalHeight / 2) / logicalHeight);
        r.x = (windowWidth - r.width) / 2;
    }
    return r;
}

namespace {

// One axis of the window-to-logical mapping.
int toLogical(int at, int start, int size, int logical) {
    if (size <= 0 || logical <= 0) return at - start;
    const int inside = std::clamp(at - start, 0, size - 1);
    return static_cast<int>(static_cast<int64_t>(inside) * logical / size);
}

int toWindow(int at, int start, int size, int logical) {
    if (size <= 0 || logical <= 0) return start + at;
    return start + static_cast<int>(static_cast<int64_t>(size) * at / logical);
}

}  // namespace

void MacWindowToLogical(const MacPictureRect& picture, int logicalWidth, int logicalHeight, int windowX, int windowY,
                        int& x, int& y) {
    x = toLogical(windowX, picture.x, picture.width, logicalWidth);
    y = toLogical(windowY, picture.y, picture.height, logicalHeight);
}

void MacLogicalToWindow(const MacPictureRect& picture, int logicalWidth, int logicalHeight, int x, int y, int& windowX,
                        int& windowY) {
    windowX = toWindow(x, picture.x, picture.width, logicalWidth);
    windowY = toWindow(y, picture.y, picture.height, logicalHeight);
}
