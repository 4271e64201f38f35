#include <gtest/gtest.h>

#include <ostream>

#include "vorn/kernel/aRect.h"

namespace {

struct R {
    int x, y, w, h;
};

R fields(const aRect& r) { return R{r.x, r.y, r.w, r.h}; }

bool operator==(const R& a, const R& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

std::ostream& operator<<(std::ostream& os, const R& r) {
    return os << "(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
}

aRect make(const R& r) {
    return aRect(short(r.x), short(r.y), static_cast<unsigned short>(r.w), static_cast<unsigned short>(r.h));
}

}  // namespace

TEST(aRect, PointInRectIncludesLeftAndTopEdgesOnly) {
    struct Case {
        R rect;
        int px, py;
        bool inside;
    };
    const Case cases[] = {
        {{10, 20, 30, 40}, 10, 20, true},   // top-left corner
        {{10, 20, 30, 40}, 39, 59, true},   // last point inside
        {{10, 20, 30, 40}, 40, 20, false},  // right edge
        {{10, 20, 30, 40}, 10, 60, false},  // bottom edge
        {{10, 20, 30, 40}, 9, 30, false},
        {{10, 20, 30, 40}, 20, 19, false},
        {{-5, -5, 10, 10}, -5, -5, true},
        {{-5, -5, 10, 10}, 4, 4, true},
        {{-5, -5, 10, 10}, 5, 0, false},
        {{3, 3, 0, 0}, 3, 3, false},  // an empty rectangle holds nothing
        {{3, 3, 1, 1}, 3, 3, true},
        // x + w passes the 16-bit range: the sum is taken in 32 bits.
        {{32000, 0, 1000, 1}, 32767, 0, true},
        {{-32768, -32768, 65535, 65535}, 32766, 32766, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(make(c.rect).isPointInRect(short(c.px), short(c.py)), c.inside)
            << c.rect << " point " << c.px << "," << c.py;
}

TEST(aRect, Intersection) {
    struct Case {
        R a, b, result;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},      // contained
        {{0, 0, 10, 10}, {0, 0, 10, 10}, {0, 0, 10, 10}},  // equal
        {{0, 0, 10, 10}, {10, 0, 5, 5}, {10, 0, 0, 5}},    // touching at the right edge
        {{0, 0, 10, 10}, {0, 10, 10, 5}, {0, 10, 10, 0}},  // touching at the bottom edge
        {{0, 0, 10, 10}, {10, 10, 5, 5}, {10, 10, 0, 0}},  // touching at a corner
        {{0, 0, 10, 10}, {20, 20, 5, 5}, {0, 0, 0, 0}},
        {{0, 0, 10, 10}, {20, 0, 5, 5}, {0, 0, 0, 0}},  // apart in x only
        {{0, 0, 10, 10}, {0, 20, 5, 5}, {0, 0, 0, 0}},  // apart in y only
        {{-10, -10, 20, 20}, {-5, -20, 5, 15}, {-5, -10, 5, 5}},
        {{0, 0, 0, 0}, {0, 0, 10, 10}, {0, 0, 0, 0}},
        // Right and bottom are kept in 16 bits: past 32767 they wrap to
        // negative and the rectangles count as apart.
        {{30000, 0, 5000, 10}, {30000, 0, 5000, 10}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fields(make(c.a).Intersection(make(c.b))), c.result) << c.a << " and " << c.b;
        EXPECT_EQ(fields(make(c.b).Intersection(make(c.a))), c.result) << c.b << " and " << c.a;
    }
}

TEST(aRect, ToRECT) {
    struct Case {
        R rect;
        tagRECT out;
    };
    const Case cases[] = {
        {{1, 2, 3, 4}, {1, 2, 4, 6}},
        {{-3, -4, 0, 0}, {-3, -4, -3, -4}},
        {{32767, -32768, 65535, 65535}, {32767, -32768, 98302, 32767}},
    };
    for (const Case& c : cases) {
        const RECT r = make(c.rect).ToRECT();
        EXPECT_EQ(r.left, c.out.left) << c.rect;
        EXPECT_EQ(r.top, c.out.top) << c.rect;
        EXPECT_EQ(r.right, c.out.right) << c.rect;
        EXPECT_EQ(r.bottom, c.out.bottom) << c.rect;
    }
}
