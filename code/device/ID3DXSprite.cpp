#include "device/ID3DXSprite.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <new>
#include <numbers>

#include "device/IDirect3DDevice8.h"
#include "device/IDirect3DTexture8.h"
#include "vorn/kernel/aLog.h"

namespace {

// Whether truncating v toward zero gives an int: from -2^31 up to below
// 2^31, both exact floats (no float lies between -2^31 - 1 and -2^31).
// NaN fails both comparisons.
bool fitsInt(float v) { return v >= -2147483648.0f && v < 2147483648.0f; }

}  // namespace

ID3DXSprite::ID3DXSprite(IDirect3DDevice8* device) : m_device(device) { m_device->addReference(); }

ID3DXSprite::~ID3DXSprite() {
    flush();
    m_device->dropReference();
}

HRESULT ID3DXSprite::Release() {
    delete this;
    return D3D_OK;
}

HRESULT ID3DXSprite::End() {
    flush();
    return D3D_OK;
}

void ID3DXSprite::flush() {
    if (!m_vertices.empty()) {
        IDirect3DDevice8::Scope scope(m_device);
        // The shader where the context has one; the same picture through
        // the fixed-function state otherwise.
        const unsigned program = m_device->spriteProgram();
        const unsigned plain = m_device->plainProgram();
        unsigned current = 0;
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &m_vertices[0].x);
        glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &m_vertices[0].u);
        glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), &m_vertices[0].rgba[0]);
        for (size_t i = 0; i < m_runs.size(); ++i) {
            const size_t end = i + 1 < m_runs.size() ? m_runs[i + 1].first : m_vertices.size();
            const Run& run = m_runs[i];
            // The texture alone only for 1:1 runs: a filtered one keeps the
            // multiplication, whose rounding the rasteriser's quicker
            // routes for scaled rectangles do not share.
            const unsigned wanted = run.plain ? plain : program;
            if (wanted != current) {
                m_device->useProgram(wanted);
                current = wanted;
            }
            glBindTexture(GL_TEXTURE_2D, run.texture->name());
            run.texture->sampleNearest(run.exact);
            IDirect3DDevice8::countDrawCall();
            glDrawArrays(GL_QUADS, static_cast<GLint>(run.first), static_cast<GLsizei>(end - run.first));
        }
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        if (current != 0) m_device->useProgram(0);
        // The colour array leaves the current colour undefined.
        glColor4f(1, 1, 1, 1);
        m_vertices.clear();
        m_runs.clear();
    }
    if (m_device->pendingBatch() == this) m_device->setPendingBatch(nullptr);
    if (m_holding) {
        m_holding = false;
        IDirect3DDevice8::g_critical_region.Unlock();
    }
}

HRESULT ID3DXSprite::Draw(IDirect3DTexture8* texture, const RECT* source, const D3DXVECTOR2* scaling,
                          const D3DXVECTOR2* centre, float rotation, const D3DXVECTOR2* translation, D3DCOLOR colour) {
    if (texture == nullptr || texture->name() == 0) {
        a_log("ID3DXSprite::Draw(). Texture has no OpenGL name");
        return -1;
    }
    // The part of the texture, in texels.
    float left = 0;
    float top = 0;
    float sourceWidth = static_cast<float>(texture->width());
    float sourceHeight = static_cast<float>(texture->height());
    if (source != nullptr) {
        left = static_cast<float>(source->left);
        top = static_cast<float>(source->top);
        sourceWidth = static_cast<float>(source->right - source->left);
        sourceHeight = static_cast<float>(source->bottom - source->top);
    }
    // Whole pixels on the screen. A position or size that is no int (far
    // off, or not a number) cannot be on the screen: such a sprite is left
    // out rather than turned into an undefined int.
    const float atX = translation != nullptr ? translation->x : 0.0f;
    const float atY = translation != nullptr ? translation->y : 0.0f;
    const float scaledWidth = scaling != nullptr ? scaling->x * sourceWidth : sourceWidth;
    const float scaledHeight = scaling != nullptr ? scaling->y * sourceHeight : sourceHeight;
    if (!fitsInt(atX) || !fitsInt(atY) || !fitsInt(scaledWidth) || !fitsInt(scaledHeight)) return D3D_OK;

    // Another sprite batch's rectangles come first. A changed texture is
    // uploaded now, which draws what was gathered with its old picture first.
    if (m_device->pendingBatch() != this) m_device->flushPending();
    if (texture->isDirty()) m_device->UpdateTexture(nullptr, texture);
    if (!m_holding) {
        // Held until the batch is drawn: no other thread touches OpenGL
        // (or this batch) in between, and no Draw needs to take it again.
        IDirect3DDevice8::g_critical_region.Lock();
        m_holding = true;
        m_device->setPendingBatch(this);
    }
    const auto x = static_cast<float>(static_cast<int>(atX));
    const auto y = static_cast<float>(static_cast<int>(atY));
    const auto width = static_cast<float>(static_cast<int>(scaledWidth));
    const auto height = static_cast<float>(static_cast<int>(scaledHeight));
    // Texel for pixel on the window: each pixel's centre falls on a
    // texel's centre, where the bilinear filter gives that texel alone.
    const bool exact = rotation == 0.0f && width == sourceWidth && height == sourceHeight &&
                       m_device->picture().width == static_cast<int>(m_device->logicalWidth()) &&
                       m_device->picture().height == static_cast<int>(m_device->logicalHeight());
    // Drawn by the texture alone (only 1:1, see flush).
    const bool plain = exact && colour == 0xFFFFFFFFu;
    if (m_runs.empty() || m_runs.back().texture != texture || m_runs.back().exact != exact ||
        m_runs.back().plain != plain)
        m_runs.push_back(Run{texture, m_vertices.size(), exact, plain});

    float corners[4][2] = {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
    // NaN counts as turned: it fails the comparison with 0.
    if (!(rotation == 0.0f)) {
        // Turned about the centre by 360 - degrees, as a rotation about the
        // screen's z axis: with y pointing down a positive rotation turns
        // the picture counter-clockwise. Single precision is ample for
        // positions on a screen.
        const float pivotX = x + (centre != nullptr ? centre->x : 0.0f);
        const float pivotY = y + (centre != nullptr ? centre->y : 0.0f);
        const float degrees = 360.0f - rotation * 180.0f / 3.14159f;
        const float radians = degrees * (std::numbers::pi_v<float> / 180.0f);
        const float c = std::cos(radians), s = std::sin(radians);
        for (auto& corner : corners) {
            const float dx = corner[0] - pivotX, dy = corner[1] - pivotY;
            corner[0] = pivotX + dx * c - dy * s;
            corner[1] = pivotY + dx * s + dy * c;
        }
    }
    const uint8_t rgba[4] = {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                             static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 24)};
    // Normalised texture coordinates of the texels' edges.
    const float textureWidth = static_cast<float>(texture->width());
    const float textureHeight = static_cast<float>(texture->height());
    const float u0 = textureWidth > 0 ? left / textureWidth : 0.0f;
    const float u1 = textureWidth > 0 ? (left + sourceWidth) / textureWidth : 0.0f;
    const float v0 = textureHeight > 0 ? top / textureHeight : 0.0f;
    const float v1 = textureHeight > 0 ? (top + sourceHeight) / textureHeight : 0.0f;
    const float u[4] = {u0, u1, u1, u0};
    const float v[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i)
        m_vertices.push_back(Vertex{corners[i][0], corners[i][1], u[i], v[i], {rgba[0], rgba[1], rgba[2], rgba[3]}});
    return D3D_OK;
}

HRESULT D3DXCreateSprite(IDirect3DDevice8* device, ID3DXSprite** sprite) {
    if (sprite != nullptr) *sprite = nullptr;
    if (device == nullptr || sprite == nullptr) return -1;
    *sprite = new (std::nothrow) ID3DXSprite(device);
    return *sprite != nullptr ? D3D_OK : -1;
}
