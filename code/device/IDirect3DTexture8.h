#pragma once

#include <cstddef>
#include <vector>

#include "device/d3d8types.h"

class IDirect3DDevice8;

// A picture: a CPU copy of width x height colour words 0xAARRGGBB (rows top
// to bottom, pitch width x 4 bytes) plus an OpenGL 2D texture of the
// same size. A texture decoded from a file gives its copy up once OpenGL
// holds the picture (the driver keeps one already): most pictures are only
// drawn. The first pixel access (LockRect, pixels(), a copy to another
// texture) reads the picture back from OpenGL into a copy that then stays,
// so a picture whose pixels are read (hit tests) pays for that once.
// Pixel access goes to the copy; a copy changed through
// LockRect/UnlockRect is uploaded again the next time the texture is bound,
// one only read through a read-only lock is not. An upload sends only the
// rows that changed into the image OpenGL already holds; the image is made
// (and sized) once, with the first upload. A texture made empty gets its
// image when it is first bound, so filling it costs one upload.
// Whatever format a caller asks for, textures are stored this way.
class IDirect3DTexture8 {
public:
    // -1 for a level other than 0; otherwise copies the description (Width,
    // Height, Pool and Size = width x height x 4 filled, the rest 0).
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* description);
    // Hands out the copy: Pitch = width x 4, pBits = the copy or, with an
    // area, its top-left pixel. Nothing is locked; of the flags only
    // D3DLOCK_READONLY is used (see UnlockRect). The pointer stays valid
    // until the texture is released. A level other than 0 is logged and
    // level 0 handed out. -1 (and no pointer) without a record or when the
    // area's corner lies outside the picture.
    HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* area, DWORD flags);
    // Marks the copy changed, unless the last LockRect was read-only: pixel
    // reads (hit tests, every frame) then cost no upload. What changed is
    // taken to be the rows from the top of the writing locks' areas down
    // (all rows for a lock without an area).
    HRESULT UnlockRect(UINT level);
    // Deletes the OpenGL texture and frees the copy and the object.
    HRESULT Release();

    // --- For the device and the sprite batch of this layer ---

    // The OpenGL texture name; 0 for none.
    uint32_t name() const { return m_name; }
    UINT width() const { return m_desc.Width; }
    UINT height() const { return m_desc.Height; }
    bool isDirty() const { return m_dirty; }
    // The texture is sampled nearest (drawn 1:1 at whole pixels), or
    // bilinear as made. Setting it changes the bound texture's filters when
    // they differ; the caller has bound this texture and holds the lock.
    void sampleNearest(bool nearest);
    // Every pixel of the picture has alpha 255: known for a picture decoded
    // from a file and not written since, or marked so by its writer; false
    // for any other.
    bool isOpaque() const { return m_opaque; }
    // Its writer knows every pixel of the picture it has written (a whole
    // picture of a format without alpha) to have alpha 255: it counts as
    // opaque until the next writing lock.
    void markOpaque() { m_opaque = true; }
    // The copy, read back first when the texture has given it up (null when
    // that fails).
    const uint32_t* pixels() const { return const_cast<IDirect3DTexture8*>(this)->pixels(); }
    uint32_t* pixels() { return restoreCopy() ? m_pixels.data() : nullptr; }
    // Whether the texture holds its CPU copy now.
    bool hasCopy() const { return !m_copyGivenUp; }
    // Makes the texture's OpenGL image, bound now, the copy and clears the
    // changed mark: the rows changed since the last upload (and those of a
    // writing lock still open) go into the image OpenGL holds; the whole
    // copy goes when there is no image of the copy's size yet, when it holds
    // another texture's picture, or with `everything`. The caller holds the
    // device's lock with its context current.
    void upload(bool everything = false);
    // Gives the texture's OpenGL image, bound now, the picture of `source`
    // (at the source's size). Same caller's duties.
    void uploadFrom(const IDirect3DTexture8& source);

    // Uploads made so far by every texture and the texels they carried, for measuring.
    static unsigned long uploadCount() { return s_uploads; }
    static unsigned long long uploadedTexelCount() { return s_uploadedTexels; }
    static void resetUploadCounts() {
        s_uploads = 0;
        s_uploadedTexels = 0;
    }

private:
    static inline unsigned long s_uploads = 0;
    static inline unsigned long long s_uploadedTexels = 0;

    friend HRESULT D3DXCreateTexture(IDirect3DDevice8*, UINT, UINT, UINT, DWORD, D3DFORMAT, D3DPOOL,
                                     IDirect3DTexture8**);
    friend HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice8*, const void*, UINT, UINT, UINT, UINT, DWORD,
                                                       D3DFORMAT, D3DPOOL, DWORD, DWORD, D3DCOLOR, D3DXIMAGE_INFO*,
                                                       PALETTEENTRY*, IDirect3DTexture8**);

    explicit IDirect3DTexture8(IDirect3DDevice8* device);
    ~IDirect3DTexture8();
    IDirect3DTexture8(const IDirect3DTexture8&) = delete;
    IDirect3DTexture8& operator=(const IDirect3DTexture8&) = delete;

    // Sizes the description and the copy; false when the copy cannot be had.
    bool allocate(UINT width, UINT height, D3DPOOL pool);
    // A new OpenGL name, leaving the binding of the texture target as it
    // was; with `upload`, the copy becomes its image now, else it is marked
    // changed and gets its image when first bound. The caller holds the
    // device's lock.
    void createImage(bool upload);
    // Sends `rows` rows of `pixels` from row `top` into the bound image
    // (made anew at `width` x `height` when `whole`).
    void send(UINT width, UINT height, const uint32_t* pixels, UINT top, UINT rows, bool whole);
    // Frees the copy of a picture OpenGL holds unchanged; kept where there
    // is no context to read it back from (a stand-in device).
    void giveUpCopy();
    // Reads OpenGL's picture back into the copy when it was given up; false
    // (logged) when it cannot be had.
    bool restoreCopy();
    // OpenGL's picture of this texture into `out`, leaving the bindings as
    // they were; the caller holds the device's lock.
    bool readImage(std::vector<uint32_t>& out) const;

    bool m_dirty = false;
    bool m_opaque = false;
    bool m_nearest = false;
    // The last LockRect was read-only.
    bool m_readOnlyLock = false;
    // The first changed row not yet uploaded, and the first row of the
    // writing locks not yet unlocked (the height for none).
    UINT m_changedFrom = 0;
    UINT m_lockedFrom = 0;
    // The size of the OpenGL image (0 x 0 before the first upload), and
    // whether it shows this texture's copy rather than another's picture.
    UINT m_imageWidth = 0;
    UINT m_imageHeight = 0;
    bool m_imageIsCopy = false;
    // Made empty and neither written nor uploaded since: the changed mark
    // only stands for the image that creation leaves for the first bind.
    bool m_imagePending = false;
    // The copy was freed and OpenGL's image is the only picture.
    bool m_copyGivenUp = false;
    std::vector<uint32_t> m_pixels;
    uint32_t m_name = 0;
    D3DSURFACE_DESC m_desc{};
    IDirect3DDevice8* m_device;
};

// A texture of width x height; the copy's contents are undefined until
// written. Mip levels, usage and format are not used; the pool is recorded.
// 0, -1 without a device or out-pointer, or -108 when the texture cannot be made.
HRESULT D3DXCreateTexture(IDirect3DDevice8* device, UINT width, UINT height, UINT mipLevels, DWORD usage,
                          D3DFORMAT format, D3DPOOL pool, IDirect3DTexture8** texture);

// Decodes a PNG or JPEG file held in memory into a texture of the picture's
// natural size, filling `info` when given (Width, Height, Depth 32,
// MipLevels 0, Format A8R8G8B8, ResourceType texture). Only the pool of the
// remaining arguments is used. -1 (and no texture) when the data cannot be
// decoded.
HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice8* device, const void* data, UINT size, UINT width,
                                            UINT height, UINT mipLevels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                            DWORD filter, DWORD mipFilter, D3DCOLOR colourKey, D3DXIMAGE_INFO* info,
                                            PALETTEENTRY* palette, IDirect3DTexture8** texture);
