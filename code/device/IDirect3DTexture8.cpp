#include "device/IDirect3DTexture8.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <bit>
#include <new>
#include <utility>

#include "device/IDirect3DDevice8.h"
#include "device/PictureDecoder.h"
#include "vorn/kernel/aLog.h"

namespace {

// The colour words are packed ARGB in the machine's byte order.
constexpr GLenum kPixelType =
    std::endian::native == std::endian::little ? GL_UNSIGNED_INT_8_8_8_8_REV : GL_UNSIGNED_INT_8_8_8_8;

// Whether OpenGL can hold a texture of this size. Without a context the
// limit is unknown and anything passes.
bool sizeFits(UINT width, UINT height) {
    GLint limit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    return limit <= 0 || (width <= static_cast<UINT>(limit) && height <= static_cast<UINT>(limit));
}

}  // namespace

IDirect3DTexture8::IDirect3DTexture8(IDirect3DDevice8* device) : m_device(device) { m_device->addReference(); }

IDirect3DTexture8::~IDirect3DTexture8() { m_device->dropReference(); }

bool IDirect3DTexture8::allocate(UINT width, UINT height, D3DPOOL pool) {
    try {
        m_pixels.assign(static_cast<size_t>(width) * height, 0u);
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_desc = D3DSURFACE_DESC{};
    m_desc.Width = width;
    m_desc.Height = height;
    m_desc.Pool = pool;
    m_desc.Size = width * height * 4;
    return true;
}

void IDirect3DTexture8::send(UINT width, UINT height, const uint32_t* pixels, UINT top, UINT rows, bool whole) {
    ++s_uploads;
    s_uploadedTexels += static_cast<unsigned long long>(width) * rows;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (whole) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0,
                     GL_BGRA, kPixelType, pixels);
        m_imageWidth = width;
        m_imageHeight = height;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, static_cast<GLint>(top), static_cast<GLsizei>(width),
                        static_cast<GLsizei>(rows), GL_BGRA, kPixelType, pixels + static_cast<size_t>(top) * width);
    }
}

void IDirect3DTexture8::giveUpCopy() {
    if (m_copyGivenUp || m_dirty || m_name == 0 || !m_imageIsCopy || m_device->window() == nullptr) return;
    if (m_imageWidth != m_desc.Width || m_imageHeight != m_desc.Height) return;
    std::vector<uint32_t>().swap(m_pixels);
    m_copyGivenUp = true;
}

bool IDirect3DTexture8::readImage(std::vector<uint32_t>& out) const {
    out.assign(static_cast<size_t>(m_desc.Width) * m_desc.Height, 0u);
    // Errors left by earlier calls are not this read's.
    while (glGetError() != GL_NO_ERROR) {}
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, m_name);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, kPixelType, out.data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    return glGetError() == GL_NO_ERROR;
}

bool IDirect3DTexture8::restoreCopy() {
    if (!m_copyGivenUp) return true;
    IDirect3DDevice8::Scope scope(m_device);
    // Sprites gathered on this thread are drawn before the binding moves.
    m_device->flushPending();
    std::vector<uint32_t> pixels;
    bool read = false;
    try {
        read = readImage(pixels);
    } catch (const std::bad_alloc&) {
    }
    if (!read) {
        a_log("IDirect3DTexture8. Cannot read back a %ux%u picture", m_desc.Width, m_desc.Height);
        return false;
    }
    m_pixels = std::move(pixels);
    m_copyGivenUp = false;
    return true;
}

void IDirect3DTexture8::upload(bool everything) {
    // OpenGL holds the very picture the given-up copy was.
    if (m_copyGivenUp) {
        m_dirty = false;
        return;
    }
    const UINT width = m_desc.Width, height = m_desc.Height;
    if (m_imageWidth != width || m_imageHeight != height) {
        send(width, height, m_pixels.data(), 0, height, true);
    } else {
        const UINT top = m_imageIsCopy && !everything ? std::min(m_changedFrom, m_lockedFrom) : 0;
        if (top < height) send(width, height, m_pixels.data(), top, height - top, false);
    }
    m_imageIsCopy = true;
    m_imagePending = false;
    m_changedFrom = height;
    m_dirty = false;
}

void IDirect3DTexture8::uploadFrom(const IDirect3DTexture8& source) {
    if (&source == this) {
        upload();
        return;
    }
    const UINT width = source.m_desc.Width, height = source.m_desc.Height;
    m_opaque = false;
    const bool sameSize = m_imageWidth == width && m_imageHeight == height;
    // A source without its copy lends OpenGL's picture and stays without.
    std::vector<uint32_t> lent;
    if (source.m_copyGivenUp && !source.readImage(lent)) return;
    send(width, height, source.m_copyGivenUp ? lent.data() : source.m_pixels.data(), 0, height, !sameSize);
    m_imageIsCopy = false;
    // The image made with the texture would have held an unwritten copy:
    // the source's picture takes its place and stays until the copy changes.
    if (m_imagePending) {
        m_imagePending = false;
        m_dirty = false;
    }
}

void IDirect3DTexture8::createImage(bool uploadNow) {
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    GLuint name = 0;
    glGenTextures(1, &name);
    m_name = name;
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Sampled at its edges as a rectangle texture is: the edge texels, never
    // the opposite side's.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    m_lockedFrom = m_desc.Height;
    if (uploadNow) {
        upload();
    } else {
        // The copy's contents are whatever comes before the first bind.
        m_changedFrom = 0;
        m_dirty = true;
        m_imagePending = true;
    }
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
}

void IDirect3DTexture8::sampleNearest(bool nearest) {
    if (nearest == m_nearest) return;
    m_nearest = nearest;
    const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

HRESULT IDirect3DTexture8::GetLevelDesc(UINT level, D3DSURFACE_DESC* description) {
    if (level != 0 || description == nullptr) return -1;
    *description = m_desc;
    return D3D_OK;
}

HRESULT IDirect3DTexture8::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* area, DWORD flags) {
    if (locked == nullptr) return -1;
    if (level != 0) a_log("IDirect3DTexture8::LockRect(). Unsupported level %u", level);
    locked->Pitch = static_cast<int>(m_desc.Width * 4);
    locked->pBits = nullptr;
    if (!restoreCopy()) return -1;
    size_t first = 0;
    UINT top = 0;
    if (area != nullptr) {
        if (area->left < 0 || area->top < 0 || static_cast<UINT>(area->left) >= m_desc.Width ||
            static_cast<UINT>(area->top) >= m_desc.Height)
            return -1;
        top = static_cast<UINT>(area->top);
        first = static_cast<size_t>(area->top) * m_desc.Width + static_cast<size_t>(area->left);
    }
    locked->pBits = m_pixels.data() + first;
    m_readOnlyLock = (flags & D3DLOCK_READONLY) != 0;
    if (!m_readOnlyLock) m_opaque = false;
    // The pointer reaches every pixel after the corner.
    if (!m_readOnlyLock) m_lockedFrom = std::min(m_lockedFrom, top);
    return D3D_OK;
}

HRESULT IDirect3DTexture8::UnlockRect(UINT) {
    // A writing lock taken while a read-only one is open ends the read-only
    // mark, so the copy is uploaded after the writer's unlock or the next.
    if (!m_readOnlyLock) {
        m_dirty = true;
        m_imagePending = false;
        m_changedFrom = std::min(m_changedFrom, m_lockedFrom);
        m_lockedFrom = m_desc.Height;
    }
    m_readOnlyLock = false;
    return D3D_OK;
}

HRESULT IDirect3DTexture8::Release() {
    {
        aCriticalSection::Mutex lock(&IDirect3DDevice8::g_critical_region);
        // Once the device's owner has let it go its window may be gone too;
        // the name then goes with the window's context.
        if (m_name != 0 && m_device->inUse()) {
            // Sprites gathered with this texture are drawn before it goes.
            m_device->flushPending();
            m_device->makeCurrent();
            const GLuint name = m_name;
            glDeleteTextures(1, &name);
        }
    }
    delete this;
    return D3D_OK;
}

HRESULT D3DXCreateTexture(IDirect3DDevice8* device, UINT width, UINT height, UINT, DWORD, D3DFORMAT, D3DPOOL pool,
                          IDirect3DTexture8** texture) {
    if (texture != nullptr) *texture = nullptr;
    if (device == nullptr || texture == nullptr) return -1;
    IDirect3DDevice8::Scope scope(device);
    if (!sizeFits(width, height)) return D3DXERR_TEXTURENOTMADE;
    auto* made = new (std::nothrow) IDirect3DTexture8(device);
    if (made == nullptr) return D3DXERR_TEXTURENOTMADE;
    if (!made->allocate(width, height, pool)) {
        delete made;
        return D3DXERR_TEXTURENOTMADE;
    }
    made->createImage(false);
    *texture = made;
    return D3D_OK;
}

HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice8* device, const void* data, UINT size, UINT, UINT, UINT,
                                            DWORD, D3DFORMAT, D3DPOOL pool, DWORD, DWORD, D3DCOLOR,
                                            D3DXIMAGE_INFO* info, PALETTEENTRY*, IDirect3DTexture8** texture) {
    if (texture != nullptr) *texture = nullptr;
    if (device == nullptr || texture == nullptr || data == nullptr) return -1;
    IDirect3DDevice8::Scope scope(device);
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t> pixels;
    if (!DecodePicture(data, size, width, height, pixels)) return -1;
    if (pixels.size() != static_cast<size_t>(width) * height || !sizeFits(width, height)) return -1;

    auto* made = new (std::nothrow) IDirect3DTexture8(device);
    if (made == nullptr) return -1;
    made->m_desc.Width = width;
    made->m_desc.Height = height;
    made->m_desc.Pool = pool;
    made->m_desc.Size = width * height * 4;
    made->m_pixels = std::move(pixels);
    // Told once here, while the decoded copy is at hand: a picture drawn
    // opaque lets what lies beneath it go undrawn.
    made->m_opaque = std::all_of(made->m_pixels.begin(), made->m_pixels.end(),
                                 [](uint32_t colour) { return colour >= 0xFF000000u; });
    if (info != nullptr) {
        *info = D3DXIMAGE_INFO{};
        info->Width = width;
        info->Height = height;
        info->Depth = 32;
        info->MipLevels = 0;
        info->Format = D3DFMT_A8R8G8B8;
        info->ResourceType = D3DRTYPE_TEXTURE;
    }
    made->createImage(true);
    made->giveUpCopy();
    *texture = made;
    return D3D_OK;
}
