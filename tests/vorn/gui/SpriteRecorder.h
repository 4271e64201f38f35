#pragma once

// The real sprite batch, recording every rectangle it is asked to draw, for
// the tests of the toolkit's drawing: a graph server made while
// RecordingGraphFixture sets up draws through it.

#include <cstdio>
#include <string>
#include <vector>

#include "device/ID3DXSprite.h"
#include "vorn/gfx/GfxTestSupport.h"

namespace gui_test {

// One rectangle as the sprite batch was asked to draw it.
struct SpriteDraw {
    RECT source;
    D3DXVECTOR2 scale;
    D3DXVECTOR2 pivot;
    float rotation;
    D3DXVECTOR2 position;
    uint32_t colour;

    // "x,y source-left,source-top,width,height scale-x,scale-y"
    std::string text() const {
        char b[128];
        std::snprintf(b, sizeof b, "%g,%g %d,%d,%d,%d %g,%g", position.x, position.y, source.left, source.top,
                      source.right - source.left, source.bottom - source.top, scale.x, scale.y);
        return b;
    }
};

inline std::vector<SpriteDraw>& spriteDraws() {
    static std::vector<SpriteDraw> draws;
    return draws;
}

class RecordingSprite : public ID3DXSprite {
public:
    using ID3DXSprite::ID3DXSprite;
    HRESULT Draw(IDirect3DTexture8* texture, const RECT* source, const D3DXVECTOR2* scaling, const D3DXVECTOR2* centre,
                 float rotation, const D3DXVECTOR2* translation, D3DCOLOR colour) override {
        spriteDraws().push_back(
            SpriteDraw{*source, *scaling, centre != nullptr ? *centre : D3DXVECTOR2(), rotation, *translation, colour});
        return ID3DXSprite::Draw(texture, source, scaling, centre, rotation, translation, colour);
    }
};

inline HRESULT makeRecordingSprite(IDirect3DDevice8* device, ID3DXSprite** sprite) {
    *sprite = new RecordingSprite(device);
    return D3D_OK;
}

// The rectangles drawn since the last call, as text; forgets them.
inline std::vector<std::string> drawn() {
    std::vector<std::string> out;
    for (const SpriteDraw& d : spriteDraws()) out.push_back(d.text());
    spriteDraws().clear();
    return out;
}

// A graph server of 128 x 96 on the real device whose sprite batch records.
class RecordingGraphFixture : public gfx_test::GraphFixture {
protected:
    void SetUp() override {
        aGraphServer::s_createSprite = &makeRecordingSprite;
        GraphFixture::SetUp();
        aGraphServer::s_createSprite = &D3DXCreateSprite;
        spriteDraws().clear();
    }
};

}  // namespace gui_test
