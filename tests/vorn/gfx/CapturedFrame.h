#pragma once

// The real device, keeping a copy of each frame as it is presented, so that
// a test sees exactly what the graph server showed.

#include <GL/gl.h>

#include <vector>

#include "device/IDirect3D8.h"
#include "device/IDirect3DDevice8.h"
#include "vorn/gfx/GfxTestSupport.h"

namespace gfx_test {

struct PresentedFrame {
    std::vector<unsigned char> rgba;  // rows from the bottom, as OpenGL reads them
    int width = 0;
    int height = 0;
};

inline PresentedFrame& presentedFrame() {
    static PresentedFrame frame;
    return frame;
}

// The colour of the last presented frame at a screen point (from the top).
inline Rgba presentedAt(int x, int y) {
    const PresentedFrame& frame = presentedFrame();
    const size_t i = (static_cast<size_t>(frame.height - 1 - y) * frame.width + static_cast<size_t>(x)) * 4;
    return Rgba{frame.rgba[i], frame.rgba[i + 1], frame.rgba[i + 2], frame.rgba[i + 3]};
}

class CapturingDevice : public IDirect3DDevice8 {
public:
    HRESULT Present(const RECT* source, const RECT* destination, HWND window, const void* dirty) override {
        {
            Scope scope(this);
            PresentedFrame& frame = presentedFrame();
            frame.width = portWidth();
            frame.height = portHeight();
            frame.rgba.assign(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height) * 4, 0);
            glReadBuffer(GL_BACK);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE, frame.rgba.data());
        }
        return IDirect3DDevice8::Present(source, destination, window, dirty);
    }
};

// An adapter handing out real devices of class `Device` (a subclass of the
// device that watches what it is sent); put a lambda making one in
// aGraphServer::s_createAdapter.
template <class Device>
class AdapterMaking : public IDirect3D8 {
public:
    HRESULT CreateDevice(UINT, D3DDEVTYPE, HWND window, DWORD, D3DPRESENT_PARAMETERS* params,
                         IDirect3DDevice8** device) override {
        params->hDeviceWindow = window;
        auto* made = new Device;
        const HRESULT result = made->Reset(params);
        *device = made;
        return result;
    }
};

using CapturingAdapter = AdapterMaking<CapturingDevice>;

}  // namespace gfx_test
