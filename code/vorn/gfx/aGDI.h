#pragma once

#include <cstddef>
#include <cstdint>

#include "device/D3DXVECTOR2.h"
#include "device/d3d8types.h"
#include "vorn/kernel/aRect.h"
#include "vorn/kernel/aRoot.h"

class aGraphServer;

// Draws untextured 2D primitives in screen pixels, all in one colour:
// lines, points, rectangles and ellipses (filled or outlined) and rings
// between two ellipses. Each primitive is built in the drawer's own buffer
// of 400 pre-transformed vertices and sent to the graph server's device in
// one draw call; nothing is allocated while drawing.
//
// The drawing operations return the device's result. A drawer made while
// there is no application or no graph server, or whose graph server has no
// device, has nothing to draw with: its drawing operations draw nothing and
// return -1 (the pen still moves as it would).
class aGDI : public aRoot {
public:
    // One vertex as the device's format 0x144 lays it out: position with
    // reciprocal w, diffuse colour, one texture coordinate pair.
    struct PointVertex {
        float x;
        float y;
        float z;
        float rhw;
        uint32_t color;
        float u;
        float v;
    };
    static constexpr DWORD kVertexFormat = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
    static constexpr unsigned kMaxVertices = 400;
    static constexpr uint16_t kMinSegments = 4;
    // A ring of n segments needs 2n + 2 vertices, which must fit the buffer.
    static constexpr uint16_t kMaxSegments = 199;

    aGDI();
    ~aGDI() = default;
    aGDI(const aGDI&) = delete;
    aGDI& operator=(const aGDI&) = delete;

    void SetColor(uint32_t colour) { m_color = colour; }
    uint32_t GetColor() const { return m_color; }
    // The number of segments of ellipses and rings, kept within 4..199.
    void SetSegCount(uint16_t count);
    uint16_t GetSegCount() const { return m_segCount; }

    void MoveTo(float x, float y);
    D3DXVECTOR2 GetPenPos() const { return m_pen; }
    // One line; the pen moves to its end.
    HRESULT Line(float x1, float y1, float x2, float y2);
    // A line from the pen.
    HRESULT LineTo(float x, float y);
    // One point; the pen moves to it.
    HRESULT SetPixel(float x, float y);
    // `count` points from x, y pairs, sent in batches of at most 400; the pen
    // moves to the last one. The first failing batch's result is returned.
    HRESULT SetPixel(const float* points, unsigned count);
    // Filled: the area from (x, y) to (x + w, y + h) as two triangles.
    // Outlined: a closed strip through the outermost pixels, x .. x + w - 1
    // and y .. y + h - 1.
    HRESULT Rect(float x, float y, float w, float h, bool filled);
    HRESULT Rect(const aRect& rect, bool filled);
    // A filled rectangle in a colour of its own.
    struct FilledRect {
        float x;
        float y;
        float w;
        float h;
        uint32_t colour;
    };
    // Filled rectangles, each as Rect draws it but in its own colour, sent
    // as triangle lists of up to kRectsPerDraw rectangles a draw call (so
    // many rectangles cost a few draws, not one each). The drawer's colour
    // is left as it was. The first failing draw's result is returned.
    static constexpr unsigned kRectsPerDraw = kMaxVertices / 6;
    HRESULT Rects(const FilledRect* rects, size_t count);
    HRESULT Ellipse(float cx, float cy, float rx, float ry, bool filled);
    // The ring between two ellipses, each with its own centre and radii.
    HRESULT Donut(float x1, float y1, float rx1, float ry1, float x2, float y2, float rx2, float ry2);

private:
    // Sends the first vertices of the buffer, in the current colour.
    HRESULT draw(D3DPRIMITIVETYPE type, unsigned primitiveCount, unsigned vertexCount);
    // Sends them in the colours they hold.
    HRESULT send(D3DPRIMITIVETYPE type, unsigned primitiveCount);
    void put(unsigned index, float x, float y) {
        m_vertices[index].x = x;
        m_vertices[index].y = y;
    }

    aGraphServer* m_graphServer = nullptr;
    PointVertex m_vertices[kMaxVertices];
    uint32_t m_color = 0xFFFFFFFF;
    uint16_t m_segCount = 50;
    D3DXVECTOR2 m_pen;
};

static_assert(sizeof(aGDI::PointVertex) == 28, "the device reads 28-byte vertices");
