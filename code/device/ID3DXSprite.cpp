#include "device/ID3DXSprite.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <new>

#include "device/IDirect3DDevice8.h"
#include "device/IDirect3DTexture8.h"
#include "vorn/kernel/aLog.h"

ID3DXSprite::ID3DXSprite(IDirect3DDevice8* device) : m_device(device) { m_device->addReference(); }

ID3DXSprite::~ID3DXSprite() { m_device->dropReference(); }

HRESULT ID3DXSprite::Release() {
    delete this;
    return D3D_OK;
}

HRESULT ID3DXSprite::Draw(IDirect3DTexture8* texture, const RECT* source, const D3DXVECTOR2* scaling,
                          const D3DXVECTOR2* centre, float rotation, const D3DXVECTOR2* translation,
                          D3DCOLOR colour) {
    if (texture == nullptr || texture->name() == 0) {
        a_log("ID3DXSprite::Draw(). Texture has no OpenGL name");
        return -1;
    }
    IDirect3DDevice8::Scope scope(m_device);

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
    // Whole pixels on the screen.
    const auto x = static_cast<float>(translation != nullptr ? static_cast<int>(translation->x) : 0);
    const auto y = static_cast<float>(translation != nullptr ? static_cast<int>(translation->y) : 0);
    float width = sourceWidth;
    float height = sourceHeight;
    if (scaling != nullptr) {
        width = static_cast<float>(static_cast<int>(scaling->x * sourceWidth));
        height = static_cast<float>(static_cast<int>(scaling->y * sourceHeight));
    }

    // All OpenGL state of one sprite is set here, between the matrix save
    // and restore.
    glPushMatrix();
    if (texture->isDirty())
        m_device->UpdateTexture(nullptr, texture);
    else
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, texture->name());
    // NaN counts as turned: it fails the comparison with 0.
    if (!(rotation == 0.0f)) {
        const float pivotX = x + (centre != nullptr ? centre->x : 0.0f);
        const float pivotY = y + (centre != nullptr ? centre->y : 0.0f);
        glTranslatef(pivotX, pivotY, 0);
        glRotatef(360.0f - rotation * 180.0f / 3.14159f, 0, 0, 1);
        glTranslatef(-pivotX, -pivotY, 0);
    }
    glColor4ub(static_cast<GLubyte>(colour >> 16), static_cast<GLubyte>(colour >> 8), static_cast<GLubyte>(colour),
               static_cast<GLubyte>(colour >> 24));
    IDirect3DDevice8::countDrawCall();
    glBegin(GL_QUADS);
    glTexCoord2f(left, top);
    glVertex2f(x, y);
    glTexCoord2f(left + sourceWidth, top);
    glVertex2f(x + width, y);
    glTexCoord2f(left + sourceWidth, top + sourceHeight);
    glVertex2f(x + width, y + height);
    glTexCoord2f(left, top + sourceHeight);
    glVertex2f(x, y + height);
    glEnd();
    glColor4f(1, 1, 1, 1);
    glPopMatrix();
    return D3D_OK;
}

HRESULT D3DXCreateSprite(IDirect3DDevice8* device, ID3DXSprite** sprite) {
    if (sprite != nullptr) *sprite = nullptr;
    if (device == nullptr || sprite == nullptr) return -1;
    *sprite = new (std::nothrow) ID3DXSprite(device);
    return *sprite != nullptr ? D3D_OK : -1;
}
