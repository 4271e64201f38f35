#pragma once

#include <vector>

#include "device/D3DXVECTOR2.h"
#include "device/d3d8types.h"

class IDirect3DDevice8;
class IDirect3DTexture8;

// Draws textured, tinted, scaled and rotated rectangles, through the
// device's sprite shader where it has one. Draws are gathered
// and drawn together, one submission for each run of the same texture, as
// soon as anything else would touch OpenGL (a state change, any other
// drawing, a changed texture's upload, End, Present); the picture is the
// same as drawing each at once. A sprite drawn 1:1 (its texels at the
// window's pixels: unturned, at its source's size, on a picture the size of
// the logical screen) samples its texture nearest, where the bilinear
// filter would give the same texel alone, and when tinted white it is drawn
// by the texture alone, without the multiplication by one. Both leave the picture
// as it was and let the software rasteriser take quicker routes (an opaque
// picture drawn 1:1 in white is copied). Gathering touches no OpenGL: the batch
// takes the device's lock with its first Draw and leaves it when it is
// drawn, so sprites are drawn on one thread between Begin and End.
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
    // name. A sprite whose position or drawn size is not a number that fits
    // an int is left out, without a word.
    virtual HRESULT Draw(IDirect3DTexture8* texture, const RECT* source, const D3DXVECTOR2* scaling,
                         const D3DXVECTOR2* centre, float rotation, const D3DXVECTOR2* translation, D3DCOLOR colour);
    // Deletes the sprite batch (drawing what is gathered first).
    virtual HRESULT Release();

    // Draws the gathered rectangles, one submission for each run of the
    // same texture, and leaves the device's lock.
    void flush();

private:
    struct Vertex {
        float x, y;
        float u, v;
        uint8_t rgba[4];
    };
    // Gathered vertices from `first` on, up to the next run, show
    // `texture`: all drawn 1:1 at whole pixels (`exact`) or not, all 1:1
    // and tinted white (`plain`) or not.
    struct Run {
        IDirect3DTexture8* texture;
        size_t first;
        bool exact;
        bool plain;
    };

    IDirect3DDevice8* m_device;
    // Both grow to the largest batch and keep their room.
    std::vector<Vertex> m_vertices;
    std::vector<Run> m_runs;
    // The batch holds the device's lock (from its first gathered Draw).
    bool m_holding = false;
};

// A sprite batch drawing with `device`. -1 without a device or out-pointer.
HRESULT D3DXCreateSprite(IDirect3DDevice8* device, ID3DXSprite** sprite);
