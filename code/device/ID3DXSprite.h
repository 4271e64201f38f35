#pragma once

#include <vector>

#include "device/D3DXVECTOR2.h"
#include "device/d3d8types.h"

class IDirect3DDevice8;
class IDirect3DTexture8;

// Draws textured, tinted, scaled and rotated rectangles. Consecutive Draws
// with the same texture are gathered and drawn in one submission, as soon
// as anything else would touch OpenGL (another texture, a state change, any
// other drawing, End, Present); the picture is the same as drawing each at once.
class ID3DXSprite {
public:
    explicit ID3DXSprite(IDirect3DDevice8* device);
    virtual ~ID3DXSprite();
    ID3DXSprite(const ID3DXSprite&) = delete;
    ID3DXSprite& operator=(const ID3DXSprite&) = delete;

    virtual HRESULT Begin() { return D3D_OK; }
    // Draws what is gathered.
    virtual HRESULT End();
    // Draws the `source` part of the texture (the whole texture when null)
    // with its top-left corner at the translation (truncated to whole
    // pixels; 0, 0 when null), `scaling` times its size (truncated), turned
    // by `rotation` radians counter-clockwise on the screen about `centre`
    // (relative to the drawn rectangle's top-left corner), and multiplied
    // by the 0xAARRGGBB colour. -1 (logged) for a texture without an OpenGL
    // name.
    virtual HRESULT Draw(IDirect3DTexture8* texture, const RECT* source, const D3DXVECTOR2* scaling,
                         const D3DXVECTOR2* centre, float rotation, const D3DXVECTOR2* translation, D3DCOLOR colour);
    // Deletes the sprite batch (drawing what is gathered first).
    virtual HRESULT Release();

    // Draws the gathered rectangles in one submission.
    void flush();

private:
    struct Vertex {
        float x, y;
        float u, v;
        uint8_t rgba[4];
    };

    IDirect3DDevice8* m_device;
    std::vector<Vertex> m_vertices;
    unsigned m_batchTexture = 0;
};

// A sprite batch drawing with `device`. -1 without a device or out-pointer.
HRESULT D3DXCreateSprite(IDirect3DDevice8* device, ID3DXSprite** sprite);
