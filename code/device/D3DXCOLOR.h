#pragma once

#include <cstdint>

// A colour of four float channels, nominally 0..1. It converts to and from
// the colour word 0xAARRGGBB without clamping: only the low 8 bits of each
// scaled channel count.
class D3DXCOLOR {
public:
    float r;
    float g;
    float b;
    float a;

    // Opaque black.
    D3DXCOLOR() : r(0), g(0), b(0), a(1) {}
    D3DXCOLOR(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}

    D3DXCOLOR& operator=(const D3DXCOLOR&) = default;
    D3DXCOLOR(const D3DXCOLOR&) = default;
    D3DXCOLOR& operator=(uint32_t colour);
    operator uint32_t() const;

    D3DXCOLOR operator+(const D3DXCOLOR& c) const { return D3DXCOLOR(r + c.r, g + c.g, b + c.b, a + c.a); }
    D3DXCOLOR operator-(const D3DXCOLOR& c) const { return D3DXCOLOR(r - c.r, g - c.g, b - c.b, a - c.a); }
    D3DXCOLOR& operator+=(const D3DXCOLOR& c) {
        r += c.r;
        g += c.g;
        b += c.b;
        a += c.a;
        return *this;
    }
    D3DXCOLOR operator*(float f) const { return D3DXCOLOR(r * f, g * f, b * f, a * f); }
    D3DXCOLOR operator/(float f) const {
        const float inverse = 1.0f / f;
        return D3DXCOLOR(r * inverse, g * inverse, b * inverse, a * inverse);
    }
};
