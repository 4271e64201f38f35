#pragma once

// A device whose drawing and state calls are counted and dropped, made by
// its adapter over the window's real context (for the textures a scene
// loads): drawing on it costs only what sits above the device.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "device/IDirect3D8.h"
#include "device/IDirect3DDevice8.h"
#include "device/IDirect3DIndexBuffer8.h"
#include "device/IDirect3DTexture8.h"
#include "device/IDirect3DVertexBuffer8.h"
#include "device/ID3DXSprite.h"

namespace bench {

// The calls the device has taken since the program started.
inline unsigned long recordedCalls = 0;
// The sprites a CountingSprite has been asked to draw since then.
inline unsigned long drawnSprites = 0;
// The draws OpenGL would be given: each of the device's draw calls, and
// each run of sprites of one texture that no device call interrupts (the
// real sprite batch draws such a run at once).
inline unsigned long drawSubmissions = 0;
// The pixels those draws cover: sprites and filled rectangles clipped to
// the viewport (turned sprites whole), other shapes of triangles by their
// area, unclipped.
inline double coveredPixels = 0;
// The viewport last set, as left, top, right, bottom.
inline float viewport[4] = {-1e9f, -1e9f, 1e9f, 1e9f};

// A sprite batch that only counts what it is asked to draw.
class CountingSprite : public ID3DXSprite {
public:
    using ID3DXSprite::ID3DXSprite;
    HRESULT Draw(IDirect3DTexture8* texture, const RECT* source, const D3DXVECTOR2* scaling, const D3DXVECTOR2*,
                 float rotation, const D3DXVECTOR2* translation, D3DCOLOR) override {
        ++drawnSprites;
        if (texture != m_lastTexture || recordedCalls != m_callsAtLast) ++drawSubmissions;
        m_lastTexture = texture;
        m_callsAtLast = recordedCalls;
        float w = source != nullptr ? static_cast<float>(source->right - source->left)
                                    : texture != nullptr ? static_cast<float>(texture->width()) : 0.0f;
        float h = source != nullptr ? static_cast<float>(source->bottom - source->top)
                                    : texture != nullptr ? static_cast<float>(texture->height()) : 0.0f;
        if (scaling != nullptr) {
            w *= std::fabs(scaling->x);
            h *= std::fabs(scaling->y);
        }
        if (rotation != 0.0f) {
            coveredPixels += static_cast<double>(w) * h;
        } else {
            const float x = translation != nullptr ? translation->x : 0.0f;
            const float y = translation != nullptr ? translation->y : 0.0f;
            const float cw = std::min(x + w, viewport[2]) - std::max(x, viewport[0]);
            const float ch = std::min(y + h, viewport[3]) - std::max(y, viewport[1]);
            if (cw > 0 && ch > 0) coveredPixels += static_cast<double>(cw) * ch;
        }
        return D3D_OK;
    }
    HRESULT End() override {
        m_lastTexture = nullptr;
        return D3D_OK;
    }

private:
    IDirect3DTexture8* m_lastTexture = nullptr;
    unsigned long m_callsAtLast = 0;
};

class CountingDevice : public IDirect3DDevice8 {
public:
    HRESULT Clear(DWORD, const RECT*, DWORD, D3DCOLOR, float, DWORD) override { return count(); }
    HRESULT BeginScene() override { return count(); }
    HRESULT Present(const RECT*, const RECT*, HWND, const void*) override { return count(); }
    HRESULT SetRenderState(D3DRENDERSTATETYPE, DWORD) override { return count(); }
    HRESULT SetTextureStageState(DWORD, D3DTEXTURESTAGESTATETYPE, DWORD) override { return count(); }
    HRESULT SetViewport(const D3DVIEWPORT8* v) override {
        if (v != nullptr) {
            viewport[0] = static_cast<float>(static_cast<int>(v->X));
            viewport[1] = static_cast<float>(static_cast<int>(v->Y));
            viewport[2] = viewport[0] + static_cast<float>(v->Width);
            viewport[3] = viewport[1] + static_cast<float>(v->Height);
        }
        return count();
    }
    // Only recorded: the real device merely notes the format.
    HRESULT SetVertexShader(DWORD format) override {
        m_format = format;
        return D3D_OK;
    }
    HRESULT SetTexture(DWORD, IDirect3DTexture8*) override { return count(); }
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitives, const void* data, UINT) override {
        ++drawSubmissions;
        coveredPixels += area(type, primitives, static_cast<const BYTE*>(data));
        return count();
    }
    // Recorded for the area of indexed draws, and handed on.
    HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride) override {
        m_stream = buffer;
        m_stride = stride;
        return IDirect3DDevice8::SetStreamSource(stream, buffer, stride);
    }
    HRESULT SetIndices(IDirect3DIndexBuffer8* indices, UINT baseVertexIndex) override {
        m_indices = indices;
        m_baseVertex = baseVertexIndex;
        return IDirect3DDevice8::SetIndices(indices, baseVertexIndex);
    }
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT, UINT, UINT startIndex, UINT primitives) override {
        ++drawSubmissions;
        coveredPixels += indexedArea(type, startIndex, primitives);
        return count();
    }

private:
    // The summed area of the triangles of a draw from memory.
    double area(D3DPRIMITIVETYPE type, UINT primitives, const BYTE* data) const {
        if (data == nullptr || (m_format & (D3DFVF_XYZRHW | D3DFVF_XYZ)) == 0) return 0;
        size_t size = (m_format & D3DFVF_XYZRHW) != 0 ? 16 : 12;
        if ((m_format & D3DFVF_NORMAL) != 0) size += 12;
        if ((m_format & D3DFVF_DIFFUSE) != 0) size += 4;
        if ((m_format & D3DFVF_SPECULAR) != 0) size += 4;
        if ((m_format & D3DFVF_TEX1) != 0) size += 8;
        const auto at = [&](size_t i, float& x, float& y) {
            std::memcpy(&x, data + i * size, 4);
            std::memcpy(&y, data + i * size + 4, 4);
        };
        const auto triangle = [&](size_t a, size_t b, size_t c) {
            float ax, ay, bx, by, cx, cy;
            at(a, ax, ay);
            at(b, bx, by);
            at(c, cx, cy);
            return std::fabs(static_cast<double>((bx - ax) * (cy - ay) - (cx - ax) * (by - ay))) / 2;
        };
        // A rectangle (aGDI's filled one) is clipped to the viewport, as
        // the scissor box clips it.
        if (type == D3DPT_TRIANGLESTRIP && primitives == 2) {
            float x[4], y[4];
            for (size_t i = 0; i < 4; ++i) at(i, x[i], y[i]);
            if (x[0] == x[2] && x[1] == x[3] && y[0] == y[1] && y[2] == y[3]) {
                const float w =
                    std::min(std::max(x[0], x[1]), viewport[2]) - std::max(std::min(x[0], x[1]), viewport[0]);
                const float h =
                    std::min(std::max(y[0], y[2]), viewport[3]) - std::max(std::min(y[0], y[2]), viewport[1]);
                return w > 0 && h > 0 ? static_cast<double>(w) * h : 0.0;
            }
        }
        double sum = 0;
        for (size_t p = 0; p < primitives; ++p) {
            if (type == D3DPT_TRIANGLELIST)
                sum += triangle(3 * p, 3 * p + 1, 3 * p + 2);
            else if (type == D3DPT_TRIANGLESTRIP)
                sum += triangle(p, p + 1, p + 2);
            else if (type == D3DPT_TRIANGLEFAN)
                sum += triangle(0, p + 1, p + 2);
        }
        return sum;
    }

    // The summed area of the triangles of a list drawn through the index
    // buffer (the particles' quads); 0 for what it cannot read.
    double indexedArea(D3DPRIMITIVETYPE type, UINT startIndex, UINT primitives) const {
        if (type != D3DPT_TRIANGLELIST || m_stream == nullptr || m_indices == nullptr || m_stride < 8 ||
            m_stream->data() == nullptr || m_indices->data() == nullptr)
            return 0;
        const size_t width = m_indices->indexSize();
        const auto index = [&](size_t i, size_t& out) {
            if ((i + 1) * width > m_indices->length()) return false;
            uint32_t value = 0;
            if (width == 2) {
                uint16_t v16 = 0;
                std::memcpy(&v16, m_indices->data() + i * 2, 2);
                value = v16;
            } else {
                std::memcpy(&value, m_indices->data() + i * 4, 4);
            }
            out = (static_cast<size_t>(value) + m_baseVertex) * m_stride;
            return out + 8 <= m_stream->length();
        };
        double sum = 0;
        for (size_t p = 0; p < primitives; ++p) {
            float x[3], y[3];
            for (size_t k = 0; k < 3; ++k) {
                size_t at = 0;
                if (!index(startIndex + 3 * p + k, at)) return sum;
                std::memcpy(&x[k], m_stream->data() + at, 4);
                std::memcpy(&y[k], m_stream->data() + at + 4, 4);
            }
            sum += std::fabs(static_cast<double>((x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]))) / 2;
        }
        return sum;
    }

    DWORD m_format = 0;
    IDirect3DVertexBuffer8* m_stream = nullptr;
    UINT m_stride = 0;
    IDirect3DIndexBuffer8* m_indices = nullptr;
    UINT m_baseVertex = 0;

    static HRESULT count() {
        ++recordedCalls;
        return D3D_OK;
    }
};

class CountingAdapter : public IDirect3D8 {
public:
    HRESULT CreateDevice(UINT, D3DDEVTYPE, HWND window, DWORD, D3DPRESENT_PARAMETERS* params,
                         IDirect3DDevice8** device) override {
        params->hDeviceWindow = window;
        auto* made = new CountingDevice;
        const HRESULT result = made->IDirect3DDevice8::Reset(params);
        *device = made;
        return result;
    }
};

}  // namespace bench
