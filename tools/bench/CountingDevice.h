#pragma once

// A device whose drawing and state calls are counted and dropped, made by
// its adapter over the window's real context (for the textures a scene
// loads): drawing on it costs only what sits above the device.

#include "device/IDirect3D8.h"
#include "device/IDirect3DDevice8.h"
#include "device/ID3DXSprite.h"

namespace bench {

// The calls the device has taken since the program started.
inline unsigned long recordedCalls = 0;
// The sprites a CountingSprite has been asked to draw since then.
inline unsigned long drawnSprites = 0;

// A sprite batch that only counts what it is asked to draw.
class CountingSprite : public ID3DXSprite {
public:
    using ID3DXSprite::ID3DXSprite;
    HRESULT Draw(IDirect3DTexture8*, const RECT*, const D3DXVECTOR2*, const D3DXVECTOR2*, float, const D3DXVECTOR2*,
                 D3DCOLOR) override {
        ++drawnSprites;
        return D3D_OK;
    }
    HRESULT End() override { return D3D_OK; }
};

class CountingDevice : public IDirect3DDevice8 {
public:
    HRESULT Clear(DWORD, const RECT*, DWORD, D3DCOLOR, float, DWORD) override { return count(); }
    HRESULT BeginScene() override { return count(); }
    HRESULT Present(const RECT*, const RECT*, HWND, const void*) override { return count(); }
    HRESULT SetRenderState(D3DRENDERSTATETYPE, DWORD) override { return count(); }
    HRESULT SetTextureStageState(DWORD, D3DTEXTURESTAGESTATETYPE, DWORD) override { return count(); }
    HRESULT SetViewport(const D3DVIEWPORT8*) override { return count(); }
    HRESULT SetTexture(DWORD, IDirect3DTexture8*) override { return count(); }
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE, UINT, const void*, UINT) override { return count(); }
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE, UINT, UINT, UINT, UINT) override { return count(); }

private:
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
