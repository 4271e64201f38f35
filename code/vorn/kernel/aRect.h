/*
 * A 16-bit rectangle with a point test, intersection and conversion to tagRECT. Its right and
 * bottom edges are exclusive.
 */
#pragma once

#include <cstdint>

#include "vorn/kernel/aRoot.h"
#include "vorn/kernel/a_types.h"

// A rectangle as save files store it: signed 16-bit position, unsigned 16-bit size.
class aRect : public aRoot {
public:
    int16_t x;
    int16_t y;
    uint16_t w;
    uint16_t h;

    aRect() = default;  // fields left unset
    aRect(short px, short py, unsigned short pw, unsigned short ph) : x(px), y(py), w(pw), h(ph) {}

    bool isPointInRect(short px, short py) const {
        // The sums are taken in int32_t so that x + w does not wrap at 16 bits; x 10 with w 5
        // holds 10 through 14.
        return x <= px && px < int32_t(x) + w && y <= py && py < int32_t(y) + h;
    }

    aRect Intersection(const aRect& other) const {
        const int16_t left = x > other.x ? x : other.x;
        const int32_t r1 = int32_t(x) + w, r2 = int32_t(other.x) + other.w;
        const int16_t right = static_cast<int16_t>(static_cast<uint16_t>(r1 < r2 ? r1 : r2));
        const int16_t top = y > other.y ? y : other.y;
        const int32_t b1 = int32_t(y) + h, b2 = int32_t(other.y) + other.h;
        const int16_t bottom = static_cast<int16_t>(static_cast<uint16_t>(b1 < b2 ? b1 : b2));
        // Example: (0,0,10,10) with (5,5,10,10) gives left 5, right min(10,15)=10, top 5, bottom
        // 10, so (5,5,5,5). Disjoint rectangles give a negative span and return (0,0,0,0).
        if (right - left >= 0 && bottom - top >= 0)
            return aRect(left, top, static_cast<unsigned short>(right - left),
                         static_cast<unsigned short>(bottom - top));
        return aRect(0, 0, 0, 0);
    }

    // tagRECT takes left, top, right and bottom, so width and height become the exclusive far
    // edges.
    tagRECT ToRECT() const { return tagRECT{x, y, int32_t(x) + w, int32_t(y) + h}; }
};
