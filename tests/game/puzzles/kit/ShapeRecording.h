#pragma once

// The kit's room fixture on a device that writes down the filled shapes the
// 2D drawer asks it for, so that a test sees what a toolkit object draws.

#include <algorithm>
#include <vector>

#include "game/puzzles/kit/KitFixture.h"
#include "vorn/gfx/CapturedFrame.h"
#include "vorn/gfx/aGDI.h"

namespace kit_test {

// A filled shape as the device was asked to draw it: the box around its
// vertices and the colour of its first one.
struct Shape {
    float left, top, right, bottom;
    uint32_t colour;
};

inline std::vector<Shape>& shapes() {
    static std::vector<Shape> drawn;
    return drawn;
}

class ShapeRecordingDevice : public gfx_test::CapturingDevice {
public:
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT count, const void* data, UINT) override {
        const auto* v = static_cast<const aGDI::PointVertex*>(data);
        const UINT vertices = type == D3DPT_TRIANGLELIST ? 3 * count : count + 2;
        Shape s{v[0].x, v[0].y, v[0].x, v[0].y, v[0].color};
        for (UINT i = 1; i < vertices; ++i) {
            s.left = std::min(s.left, v[i].x);
            s.right = std::max(s.right, v[i].x);
            s.top = std::min(s.top, v[i].y);
            s.bottom = std::max(s.bottom, v[i].y);
        }
        shapes().push_back(s);
        return D3D_OK;
    }
};

// KitTest whose graph server draws on the recording device; the shapes are
// cleared once the room is up.
class ShapeRecordingTest : public KitTest {
protected:
    void SetUp() override {
        aGraphServer::s_createAdapter = [](UINT) -> IDirect3D8* {
            return new gfx_test::AdapterMaking<ShapeRecordingDevice>;
        };
        KitTest::SetUp();
        aGraphServer::s_createAdapter = &Direct3DCreate8;
        shapes().clear();
    }
};

}  // namespace kit_test
