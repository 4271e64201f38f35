/*
 * Draws untextured primitives. put writes positions into the fixed vertex buffer, draw stamps the
 * current colour on the vertices used, and send hands them to the device in one DrawPrimitiveUP
 * call. Rects writes its own colours and calls send directly, so the drawer's colour stays as it
 * was. Lines and points move the pen that LineTo starts from. The graph server is looked up once,
 * here in the constructor, while the device is asked for on every send.
 */
#include "vorn/gfx/aGDI.h"

#include <cmath>
#include <numbers>

#include "device/IDirect3DDevice8.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/kernel/aLog.h"
#include "vorn/kernel/a_types.h"

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

}  // namespace

aGDI::aGDI() {
    // An rhw of 1 with a z of 0 makes positions pre-transformed screen pixels. put changes only x
    // and y, so these values stay.
    for (PointVertex& v : m_vertices) v = PointVertex{0.0f, 0.0f, 0.0f, 1.0f, 0, 0.0f, 0.0f};
    m_graphServer = aGraphServer::GetInstance();
    if (m_graphServer == nullptr) a_log("aGDI. Error, aGraphServer object not created!");
}

// For example, a count of 2 becomes 4 and a count of 300 becomes 199.
void aGDI::SetSegCount(uint16_t count) { m_segCount = a_clamp(count, kMinSegments, kMaxSegments); }

void aGDI::MoveTo(float x, float y) { m_pen = D3DXVECTOR2(x, y); }

HRESULT aGDI::draw(D3DPRIMITIVETYPE type, unsigned primitiveCount, unsigned vertexCount) {
    // The colour is rewritten every time because Rects leaves per-rectangle colours in the buffer.
    for (unsigned i = 0; i < vertexCount; ++i) m_vertices[i].color = m_color;
    return send(type, primitiveCount);
}

HRESULT aGDI::send(D3DPRIMITIVETYPE type, unsigned primitiveCount) {
    // Without a graph server or device there is nothing to draw with.
    IDirect3DDevice8* device = m_graphServer != nullptr ? m_graphServer->getDevice() : nullptr;
    if (device == nullptr) return -1;
    device->SetVertexShader(kVertexFormat);
    // Clears stage 0's texture so the primitives are drawn untextured, whatever texture was bound
    // before.
    device->SetTexture(0, nullptr);
    return device->DrawPrimitiveUP(type, primitiveCount, m_vertices, sizeof(PointVertex));
}

HRESULT aGDI::Line(float x1, float y1, float x2, float y2) {
    put(0, x1, y1);
    put(1, x2, y2);
    m_pen = D3DXVECTOR2(x2, y2);
    return draw(D3DPT_LINELIST, 1, 2);
}

HRESULT aGDI::LineTo(float x, float y) { return Line(m_pen.x, m_pen.y, x, y); }

HRESULT aGDI::SetPixel(float x, float y) {
    put(0, x, y);
    m_pen = D3DXVECTOR2(x, y);
    return draw(D3DPT_POINTLIST, 1, 1);
}

HRESULT aGDI::SetPixel(const float* points, unsigned count) {
    if (points == nullptr || count == 0) return 0;
    HRESULT result = 0;
    // Example: 1000 points go as batches of 400, 400 and 200. Later batches are still drawn after
    // one fails.
    for (size_t start = 0; start < count; start += kMaxVertices) {
        const auto batch = static_cast<unsigned>(count - start < kMaxVertices ? count - start : kMaxVertices);
        for (unsigned i = 0; i < batch; ++i) put(i, points[2 * (start + i)], points[2 * (start + i) + 1]);
        const HRESULT r = draw(D3DPT_POINTLIST, batch, batch);
        if (r < 0 && result >= 0) result = r;
    }
    // points holds 2 * count floats, so the last pair starts at 2 * (count - 1).
    const size_t last = 2 * (static_cast<size_t>(count) - 1);
    m_pen = D3DXVECTOR2(points[last], points[last + 1]);
    return result;
}

HRESULT aGDI::Rect(float x, float y, float w, float h, bool filled) {
    if (filled) {
        put(0, x, y);
        put(1, x + w, y);
        put(2, x, y + h);
        put(3, x + w, y + h);
        return draw(D3DPT_TRIANGLESTRIP, 2, 4);
    }
    // Example: x 10 and w 5 put the right edge at 14, the fifth pixel. Vertex 4 closes the strip,
    // giving 4 lines.
    const float right = x + w - 1.0f;
    const float bottom = y + h - 1.0f;
    put(0, x, y);
    put(1, right, y);
    put(2, right, bottom);
    put(3, x, bottom);
    put(4, x, y);
    return draw(D3DPT_LINESTRIP, 4, 5);
}

HRESULT aGDI::Rect(const aRect& rect, bool filled) {
    return Rect(static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w),
                static_cast<float>(rect.h), filled);
}

HRESULT aGDI::Rects(const FilledRect* rects, size_t count) {
    if (rects == nullptr) return 0;
    HRESULT result = 0;
    // 66 rectangles (396 vertices) fit the 400-vertex buffer, so 150 rectangles go as 66, 66 and
    // 18. A count of 0 draws nothing and returns 0.
    for (size_t start = 0; start < count; start += kRectsPerDraw) {
        const size_t batch = count - start < kRectsPerDraw ? count - start : kRectsPerDraw;
        for (size_t i = 0; i < batch; ++i) {
            const FilledRect& r = rects[start + i];
            // The two triangles of Rect's strip, in its vertex order.
            const auto at = static_cast<unsigned>(6 * i);
            put(at, r.x, r.y);
            put(at + 1, r.x + r.w, r.y);
            put(at + 2, r.x, r.y + r.h);
            put(at + 3, r.x, r.y + r.h);
            put(at + 4, r.x + r.w, r.y);
            put(at + 5, r.x + r.w, r.y + r.h);
            for (unsigned k = 0; k < 6; ++k) m_vertices[at + k].color = r.colour;
        }
        // send is used rather than draw, so the per-rectangle colours are kept.
        const HRESULT drawn = send(D3DPT_TRIANGLELIST, static_cast<unsigned>(2 * batch));
        if (drawn < 0 && result >= 0) result = drawn;
    }
    return result;
}

HRESULT aGDI::Ellipse(float cx, float cy, float rx, float ry, bool filled) {
    const unsigned n = m_segCount;
    if (filled) {
        // The centre, n - 1 points round the edge and the first one again.
        put(0, cx, cy);
        // Example: with 50 segments, 49 edge points at steps of 2π/49, plus the centre and the
        // repeated first point, make 51 vertices and 49 triangles.
        for (unsigned i = 0; i < n - 1; ++i) {
            const float angle = kTwoPi * static_cast<float>(i) / static_cast<float>(n - 1);
            put(1 + i, cx + std::cos(angle) * rx, cy + std::sin(angle) * ry);
        }
        m_vertices[n] = m_vertices[1];
        return draw(D3DPT_TRIANGLEFAN, n - 1, n + 1);
    }
    // The outline takes n points at steps of 2π/n, plus the first again, making n + 1 vertices and
    // n lines; at 199 segments that is 200 vertices.
    for (unsigned i = 0; i < n; ++i) {
        const float angle = kTwoPi * static_cast<float>(i) / static_cast<float>(n);
        put(i, cx + std::cos(angle) * rx, cy + std::sin(angle) * ry);
    }
    m_vertices[n] = m_vertices[0];
    return draw(D3DPT_LINESTRIP, n, n + 1);
}

HRESULT aGDI::Donut(float x1, float y1, float rx1, float ry1, float x2, float y2, float rx2, float ry2) {
    const unsigned n = m_segCount;
    // Even slots hold the second ellipse and odd slots the first, at the same angle, so the strip
    // zigzags between them.
    for (unsigned m = 0; m < n; ++m) {
        const float angle = kTwoPi * static_cast<float>(m) / static_cast<float>(n);
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        put(2 * m, x2 + c * rx2, y2 + s * ry2);
        put(2 * m + 1, x1 + c * rx1, y1 + s * ry1);
    }
    // The first pair is repeated to close the ring: 2n + 2 vertices and 2n triangles, which is
    // exactly 400 vertices at 199 segments.
    m_vertices[2 * n] = m_vertices[0];
    m_vertices[2 * n + 1] = m_vertices[1];
    return draw(D3DPT_TRIANGLESTRIP, 2 * n, 2 * n + 2);
}
