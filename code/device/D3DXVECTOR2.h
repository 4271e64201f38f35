#pragma once

// A position or size on the screen, or a scaling factor pair.
class D3DXVECTOR2 {
public:
    float x;
    float y;

    D3DXVECTOR2() : x(0), y(0) {}
    D3DXVECTOR2(float px, float py) : x(px), y(py) {}
    ~D3DXVECTOR2() {}

    D3DXVECTOR2 operator+(const D3DXVECTOR2& v) const { return D3DXVECTOR2(x + v.x, y + v.y); }
    D3DXVECTOR2 operator-(const D3DXVECTOR2& v) const { return D3DXVECTOR2(x - v.x, y - v.y); }
    D3DXVECTOR2& operator+=(const D3DXVECTOR2& v) {
        x += v.x;
        y += v.y;
        return *this;
    }
    D3DXVECTOR2& operator-=(const D3DXVECTOR2& v) {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    D3DXVECTOR2 operator*(float f) const { return D3DXVECTOR2(x * f, y * f); }
    D3DXVECTOR2 operator/(float f) const { return D3DXVECTOR2(x / f, y / f); }
    // Exact comparison: a NaN component never equals itself.
    bool operator!=(const D3DXVECTOR2& v) const { return x != v.x || y != v.y; }
};
