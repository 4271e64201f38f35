#pragma once

#include "device/D3DXVECTOR2.h"

class aFont;

// Puzzle layouts are written in pixels of the room's background picture;
// the room may be shifted and zoomed on the screen. The adapter turns one
// into the other, reading the room's screen position and zoom on every
// call, so a change of either takes effect at once. A room owns one, built
// in its constructor from its own position and zoom members, which must
// outlive it; toolkit objects that draw keep a reference to it.
class cReSizeAndZoomAdapter {
public:
    cReSizeAndZoomAdapter(const D3DXVECTOR2& position, const D3DXVECTOR2& zoom) : m_position(position), m_zoom(zoom) {}

    // Picture point to screen point, and back.
    D3DXVECTOR2 ToScreen(const D3DXVECTOR2& p) const {
        return D3DXVECTOR2(m_zoom.x * p.x + m_position.x, m_zoom.y * p.y + m_position.y);
    }
    D3DXVECTOR2 FromScreen(const D3DXVECTOR2& s) const {
        return D3DXVECTOR2((s.x - m_position.x) / m_zoom.x, (s.y - m_position.y) / m_zoom.y);
    }
    // Picture size (or zoom) to screen size, and back.
    D3DXVECTOR2 ZoomToScreen(const D3DXVECTOR2& size) const {
        return D3DXVECTOR2(size.x * m_zoom.x, size.y * m_zoom.y);
    }
    D3DXVECTOR2 ZoomFromScreen(const D3DXVECTOR2& size) const {
        return D3DXVECTOR2(size.x / m_zoom.x, size.y / m_zoom.y);
    }
    float ZoomX(float v) const { return v * m_zoom.x; }
    float ZoomY(float v) const { return v * m_zoom.y; }
    float UnZoomX(float v) const { return v / m_zoom.x; }
    float UnZoomY(float v) const { return v / m_zoom.y; }
    D3DXVECTOR2 GetZoom() const { return m_zoom; }

    // Sizes the font for text laid out at `size` in the picture, by the mean
    // of the two zoom factors.
    void PrepareFont(aFont& font, float size) const;

private:
    const D3DXVECTOR2& m_position;
    const D3DXVECTOR2& m_zoom;
};
